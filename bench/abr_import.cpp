// What importing a large .abr brush file costs: 200 sampled tips of 384 by 384 raw 8-bit samples
// (a 30 MB file), each decoded, saved as a PNG, prepared as a user stamp and added to the
// library. The time is the whole wait from the call to the last preset added; the CPU column is
// the calling (GUI) thread's own share, the tips being read and prepared side by side on workers.
// The counter peak_rss_mib is the process's peak resident size after the run (it includes the
// benchmark's own start-up).
#include <benchmark/benchmark.h>

#include "brushes/adobe_brush_import.h"
#include "brushes/stroke_brush_library.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/user_asset_pack_services.h"
#include "textures/user_stamp_registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/resource.h>

namespace {

constexpr int kAbrTips = 200;
constexpr int kAbrSide = 384;

void appendBe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

void appendBe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

QByteArray largeAbr()
{
    QByteArray samp;
    for (int t = 0; t < kAbrTips; ++t) {
        QByteArray item;
        const QByteArray key = QByteArray("tip") + QByteArray::number(t);
        item.append(char(key.size()));
        item.append(key);
        item.append(10, '\0');
        appendBe32(item, 0);
        appendBe32(item, 0);
        appendBe32(item, kAbrSide);
        appendBe32(item, kAbrSide);
        appendBe16(item, 8);
        item.append('\0');
        for (int y = 0; y < kAbrSide; ++y)
            for (int x = 0; x < kAbrSide; ++x) {
                const int dx = x - kAbrSide / 2, dy = y - kAbrSide / 2;
                const int r = (dx * dx + dy * dy) * 255 / (kAbrSide * kAbrSide / 4);
                item.append(char(std::max(0, 255 - r - (x * 7 + y * 13 + t) % 31)));
            }
        appendBe32(samp, quint32(item.size()));
        samp.append(item);
        samp.append((4 - item.size() % 4) % 4, '\0');
    }
    QByteArray file;
    appendBe16(file, 6);
    appendBe16(file, 1);
    file.append("8BIMsamp");
    appendBe32(file, quint32(samp.size()));
    file.append(samp);
    return file;
}

} // namespace

static void BM_AbrImportLargeFile(benchmark::State& state)
{
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    const QString path = folder.filePath(QStringLiteral("large.abr"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(largeAbr()) < 0) {
            state.SkipWithError("cannot write the brush file");
            return;
        }
    }
    for (auto _ : state) {
        UserStampRegistry stamps;
        StrokeBrushLibrary library;
        setBrushTextureRegistries({&stamps, nullptr, nullptr, nullptr});
        setUserAssetPackServices({&stamps, nullptr, nullptr, nullptr, {}, {}});
        const StrokeBrushImportResult result = importAdobeBrushPackFromFile(library, path);
        state.PauseTiming();
        if (result.importedCount != kAbrTips) {
            state.SkipWithError("import incomplete");
            break;
        }
        // The next iteration starts from an empty registry again.
        for (const UserStampEntry& entry : stamps.entries)
            QDir(UserStampRegistry::stampAssetDir(entry.id)).removeRecursively();
        BrushTextures::resetState();
        state.ResumeTiming();
    }
    setUserAssetPackServices({});
    setBrushTextureRegistries({});
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_mib"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_mib"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AbrImportLargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
