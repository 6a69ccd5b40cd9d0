// Opening the sprite chooser with 40 user sets of 512 x 512 pixels: every row gets a tinted
// thumbnail. Target: under 150 ms an opening. Reported: the opening with the tinted frames
// already made (as for every card after the first) and the first opening after the sets were
// registered again, which tints every sheet anew.
#include <benchmark/benchmark.h>

#include "panels/particle_sprite_combo.h"
#include "particles/particle_sprites.h"

#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>

namespace {

ParticleSpriteSet chooserSprite(int i)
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
    painter.end();
    set.hasColor = i % 2 == 0;
    return set;
}

struct SpriteLibrary
{
    QTemporaryDir home;
    SpriteLibrary()
    {
        // The library folder lives under the home folder: never the user's own.
        qputenv("HOME", QFile::encodeName(home.path()));
        for (int i = 0; i < 40; ++i)
            ParticleSprites::saveUserSet(chooserSprite(i));
    }
};

// One library for both measurements.
void ensureSpriteLibrary()
{
    static SpriteLibrary library;
}

void BM_OpenSpriteChooser(benchmark::State& state)
{
    ensureSpriteLibrary();
    int rows = 0;
    for (auto _ : state) {
        ParticleSpriteCombo combo;
        rows = combo.count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenSpriteChooser)->Unit(benchmark::kMillisecond);

void BM_OpenSpriteChooserFirstTime(benchmark::State& state)
{
    ensureSpriteLibrary();
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Registering the sets again gives them new serials: no tinted frame of theirs is cached.
        std::vector<ParticleSpriteSet> sets;
        for (const QString& ref : ParticleSprites::refsWithPrefix(QStringLiteral("user:")))
            if (const ParticleSpriteSet* set = ParticleSprites::find(ref))
                sets.push_back(*set);
        for (ParticleSpriteSet& set : sets)
            ParticleSprites::registerSet(set);
        state.ResumeTiming();
        ParticleSpriteCombo combo;
        rows = combo.count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenSpriteChooserFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
