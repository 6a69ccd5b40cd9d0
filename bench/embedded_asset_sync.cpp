// What gathering the project's carried stamps and tiles costs on the GUI thread, before every
// save and autosave: 50 user stamps of 8 variants in 256-pixel cells and 20 user tiles of 512
// pixels, all used by the scene, plus the reference table the save thread writes from. Reported:
// time per gathering (steady state, files in the page cache).
#include <benchmark/benchmark.h>

#include "model/group.h"
#include "model/layer.h"
#include "model/stroke_brush_preset_store.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kEmbeddedAssetSyncStamps = 50;
constexpr int kEmbeddedAssetSyncVariants = 8;
constexpr int kTiles = 20;

// Fills a white picture whose alpha alone varies. The seed fixes the random sequence, so each run
// gets the same pixels, and the noise leaves PNG little to compress, which keeps the files large.
QImage noisyPicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int v = random.bounded(256);
            // The mask wraps the sum into the alpha range: x = 10, y = 30, v = 5 gives 305, stored
            // as 49.
            line[x] = qRgba(255, 255, 255, (x * y + v) & 0xFF);
        }
    }
    return image;
}

// Must stay at one address while the benchmark runs, because the constructor hands out pointers to
// four of its members.
struct AssetSyncScene
{
    QTemporaryDir folder;
    UserStampRegistry stamps;
    UserTileTextureRegistry tiles;
    ProjectEmbeddedStamps carriedStamps;
    ProjectEmbeddedTextures carriedTiles;
    StrokeBrushPresetStore presets;
    std::vector<Layer> layers = std::vector<Layer>(1);
    std::vector<Group> groups;

    AssetSyncScene()
    {
        // Affects only QSettings objects created later, so it comes before the registration work
        // below; user-scope INI settings then land in the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        setBrushTextureRegistries({&stamps, &carriedStamps, &tiles, &carriedTiles});
        for (int s = 0; s < kEmbeddedAssetSyncStamps; ++s) {
            UserStampEntry entry;
            entry.id = QStringLiteral("stamp-%1").arg(s);
            entry.name = entry.id;
            entry.cellSize = 256;
            QStringList paths;
            // QImage::save does not create missing folders, so the folder has to exist before the
            // first variant is written.
            QDir().mkpath(UserStampRegistry::stampAssetDir(entry.id));
            for (int v = 0; v < kEmbeddedAssetSyncVariants; ++v) {
                const QString path =
                    UserStampRegistry::stampAssetDir(entry.id) + QStringLiteral("/%1.png").arg(v);
                // Seeds run from 0 to 399 (stamp 2, variant 3 gives 19) and the tiles start at
                // 1000, so no two pictures share a seed.
                noisyPicture(256, 256, quint32(s * kEmbeddedAssetSyncVariants + v))
                    .save(path, "PNG");
                paths.append(path);
            }
            stamps.registerEntry(entry, paths);
            // The brush index is read back from the entry just registered, since the local one was
            // never given an index here.
            StrokeBrushSettings brush =
                StrokeBrushSettings::defaultsForIndex(stamps.entries.back().brushIndex);
            brush.hasSpacing = true;
            brush.spacing = 0.5;
            presets.setPreset(brush);
        }
        for (int t = 0; t < kTiles; ++t) {
            UserTileTextureEntry entry;
            entry.id = QStringLiteral("tile-%1").arg(t);
            entry.name = entry.id;
            const QString path = UserTileTextureRegistry::tileAssetPath(entry.id);
            QDir().mkpath(QFileInfo(path).absolutePath());
            noisyPicture(512, 512, quint32(1000 + t)).save(path, "PNG");
            tiles.registerEntry(entry, path);
            Figure figure;
            figure.fillTexture.index = tiles.entries().back().brushIndex;
            // Tile t fills a figure on frame t, so the references are spread over frames 0 to 19
            // of the single layer.
            layers[0].frames[t].figures.push_back(figure);
        }
    }
};

void BM_EmbeddedAssetSyncForSnapshot(benchmark::State& state)
{
    // Static because the library may call this function several times while choosing an iteration
    // count; the 420 PNG files are written only once, outside the timed loop.
    static auto* scene = new AssetSyncScene;
    for (auto _ : state) {
        scene->carriedStamps.syncForSnapshot(scene->layers, scene->presets, scene->groups,
                                             scene->stamps);
        scene->carriedTiles.syncForSnapshot(scene->layers, scene->groups, scene->tiles);
        const BrushTextureRefTable refs = brushTextureRefTableForSnapshot();
        benchmark::DoNotOptimize(refs.size());
    }
    // Read after the loop as a check on the work done: 50 stamps and 20 tiles when everything was
    // gathered.
    state.counters["stamps"] = double(scene->carriedStamps.records().size());
    state.counters["tiles"] = double(scene->carriedTiles.records().size());
}
BENCHMARK(BM_EmbeddedAssetSyncForSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
