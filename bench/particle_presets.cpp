// Listing the user's Particles presets: 50 preset files, each carrying a 512 x 512 sprite set of
// the user library. Every emitter card lists them when it is built, so the target is under
// 100 ms a listing. Reported: the steady state (the user sprite library already read, as after
// the first card); the first listing of a run also reads the sprite library once.
#include <benchmark/benchmark.h>

#include "model/scene_fx.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "project/particle_preset_files.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

namespace {

// A soft, coloured 512 x 512 sprite: a realistic PNG, not a flat one that packs to nothing.
ParticleSpriteSet benchSprite(int i)
{
    ParticleSpriteSet set;
    set.name = QStringLiteral("Sprite %1").arg(i);
    set.sheet = QImage(512, 512, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(Qt::transparent);
    QPainter painter(&set.sheet);
    QRadialGradient gradient(256, 256, 256);
    gradient.setColorAt(0.0, QColor::fromHsv((i * 37) % 360, 200, 255, 255));
    gradient.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(set.sheet.rect(), gradient);
    for (int k = 0; k < 40; ++k)
        painter.fillRect((k * 97 + i * 13) % 480, (k * 53 + i * 7) % 480, 24, 24,
                         QColor::fromHsv((k * 29) % 360, 255, 255, 160));
    painter.end();
    set.hasColor = true;
    return set;
}

struct PresetFolder
{
    QTemporaryDir home;
    PresetFolder()
    {
        // The library folders live under the home folder: never the user's own.
        qputenv("HOME", QFile::encodeName(home.path()));
        for (int i = 0; i < 50; ++i) {
            SceneFx fx;
            fx.type = SceneFxParticles;
            fx.particleEmitRate = 1.0 + i;
            fx.particleSpriteRef = ParticleSprites::saveUserSet(benchSprite(i));
            ParticlePresetFiles::saveUserPreset(QStringLiteral("Preset %1").arg(i), fx);
        }
    }
};

void BM_ListUserPresets(benchmark::State& state)
{
    static PresetFolder folder;
    std::size_t listed = 0;
    for (auto _ : state) {
        const std::vector<ParticlePreset> presets =
            ParticlePresetFiles::userPresets(SceneFxParticles);
        listed = presets.size();
        benchmark::DoNotOptimize(presets.data());
    }
    state.counters["presets"] = double(listed);
}
BENCHMARK(BM_ListUserPresets)->Unit(benchmark::kMillisecond);

} // namespace
