// What the user's brush library costs: a library pack of 200 presets drawing with 50 custom
// stamps, exported and imported by a user who does not have those stamps yet (their tips are
// decoded, prepared and written again); and a brush library of 1,000 entries saved and loaded.
// Steady state: the files sit in the page cache after the first iteration.
#include <benchmark/benchmark.h>

#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_pack.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

namespace {

constexpr int kStamps = 50;
constexpr int kPresets = 200;
constexpr int kLibraryEntries = 1000;

// Settings, and so the libraries and stamps beside them, in a folder of the benchmark's own.
void useFolder(const QTemporaryDir& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}

QString stampSource(const QTemporaryDir& folder, int n)
{
    // A 96-pixel blot of its own shape: the tips land in 128-pixel cells.
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(8 + n % 7, 10, 60 + n % 20, 70));
    painter.end();
    const QString path = folder.filePath(QStringLiteral("source-%1.png").arg(n));
    image.save(path, "PNG");
    return path;
}

StrokeBrushSettings presetFor(int index, int n)
{
    StrokeBrushSettings s = StrokeBrushSettings::defaultsForIndex(index);
    s.hasSpacing = true;
    s.spacing = 0.2 + 0.01 * n;
    if (n % 2) {
        s.hasAngleJitter = true;
        s.angleJitter = 5.0 * n;
    }
    return s;
}

} // namespace

static void BM_BrushLibraryPackExportImport(benchmark::State& state)
{
    QTemporaryDir folder;
    useFolder(folder);
    UserStampRegistry source;
    StrokeBrushLibrary library;
    std::vector<int> indexes;
    for (int n = 0; n < kStamps; ++n) {
        const UserStampImportResult r =
            source.importFromPngFiles({stampSource(folder, n)}, QStringLiteral("Stamp %1").arg(n));
        if (!r.error.isEmpty()) {
            state.SkipWithError("cannot make the stamps");
            return;
        }
        indexes.push_back(r.brushIndex);
    }
    for (int n = 0; n < kPresets; ++n)
        library.addEntry(presetFor(indexes[n % kStamps], n), QStringLiteral("Preset %1").arg(n));
    const QString pack = folder.filePath(QStringLiteral("library.vkbrush"));

    for (auto _ : state) {
        setBrushTextureRegistries({&source, nullptr, nullptr, nullptr});
        setUserAssetPackServices({&source, nullptr, nullptr, nullptr, {}, {}});
        if (!exportStrokeBrushLibraryToFile(library, pack)) {
            state.SkipWithError("export failed");
            break;
        }
        // The receiver knows none of the stamps: each is read, prepared and written again.
        state.PauseTiming();
        for (const UserStampEntry& entry : source.entries)
            QDir(UserStampRegistry::stampAssetDir(entry.id) + QStringLiteral("-moved"))
                .removeRecursively();
        for (const UserStampEntry& entry : source.entries)
            QDir().rename(UserStampRegistry::stampAssetDir(entry.id),
                          UserStampRegistry::stampAssetDir(entry.id) + QStringLiteral("-moved"));
        UserStampRegistry receiver;
        StrokeBrushLibrary received;
        setBrushTextureRegistries({&receiver, nullptr, nullptr, nullptr});
        setUserAssetPackServices({&receiver, nullptr, nullptr, nullptr, {}, {}});
        state.ResumeTiming();

        const StrokeBrushImportResult result = importStrokeBrushPackFromFile(received, pack);

        state.PauseTiming();
        if (result.importedCount != kPresets || int(receiver.entries.size()) != kStamps) {
            state.SkipWithError("import incomplete");
            break;
        }
        // Back to the sender's files; the receiver's stamp slots stay as holes.
        for (const UserStampEntry& entry : receiver.entries) {
            BrushTextures::unregisterUserStamp(entry.brushIndex);
            QDir(UserStampRegistry::stampAssetDir(entry.id)).removeRecursively();
            QDir().rename(UserStampRegistry::stampAssetDir(entry.id) + QStringLiteral("-moved"),
                          UserStampRegistry::stampAssetDir(entry.id));
        }
        state.ResumeTiming();
    }
    setUserAssetPackServices({});
    setBrushTextureRegistries({});
    state.counters["pack_kib"] = double(QFileInfo(pack).size()) / 1024.0;
}
// Each iteration leaves 50 stamp slots as holes: a bounded number of iterations.
BENCHMARK(BM_BrushLibraryPackExportImport)->Unit(benchmark::kMillisecond)->Iterations(20);

static void BM_BrushLibrarySaveLoad(benchmark::State& state)
{
    QTemporaryDir folder;
    useFolder(folder);
    StrokeBrushLibrary library;
    for (int n = 0; n < kLibraryEntries; ++n)
        library.addEntry(presetFor(100 + n % 13, n), QStringLiteral("Brush %1").arg(n % 300));
    for (auto _ : state) {
        if (!library.saveToUserConfig()) {
            state.SkipWithError("save failed");
            break;
        }
        StrokeBrushLibrary reopened;
        if (!reopened.loadFromUserConfig() || reopened.entries.size() != kLibraryEntries) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(reopened.entries.data());
    }
}
BENCHMARK(BM_BrushLibrarySaveLoad)->Unit(benchmark::kMillisecond);
