// Importing a layered image of 30 layers of 4096 x 4096 pixels into a character: composing the
// parts, encoding every layer for the project (on worker threads) and building the clips. The
// layers are already decoded (the reader's own cost is measured elsewhere); each holds a soft
// gradient with fine noise, which encodes like painted artwork rather than a flat fill.
// Reported: wall time per import, the process's peak resident memory and what the import adds to
// it beyond the document, what stays resident once the import is done (the document is gone by
// then: the parts took its pixels), and the longest stretch the GUI thread went without turning
// its event loop (a 5 ms timer counts its own lateness). A second bench reads the same layers
// from a real file first, as a person's import does, and reports the read and the build apart.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "media/psd_import.h"
#include "model/image.h"
#include "platform/allocator_tuning.h"
#include "support/process_memory.h"
#include "support/psd_document.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <future>

namespace {

constexpr int kLayers = 30;
constexpr int kSide = 4096;

// The fine noise of one layer, a sample 0..7 per pixel in row order.
void fillArtworkNoise(int seed, quint8* noise)
{
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (std::size_t i = 0; i < std::size_t(kSide) * kSide; ++i) {
        state = state * 1664525u + 1013904223u;
        noise[i] = quint8(state >> 29);
    }
}

int artworkAlpha(int x, int y)
{
    return (x + y) / 32 >= 255 ? 255 : (x + y) / 32;
}
int artworkRed(int x, int seed, int noise)
{
    return (x / 16 + seed * 8 + noise) & 255;
}
int artworkGreen(int y, int noise)
{
    return (y / 16 + noise) & 255;
}
int artworkBlue(int seed, int noise)
{
    return (seed * 40 + noise) & 255;
}

QImage artworkLayer(int seed)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    std::vector<quint8> noise(std::size_t(kSide) * kSide);
    fillArtworkNoise(seed, noise.data());
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            const int n = noise[std::size_t(y) * kSide + std::size_t(x)];
            row[x] = qRgba(artworkRed(x, seed, n), artworkGreen(y, n), artworkBlue(seed, n),
                           artworkAlpha(x, y));
        }
    }
    return image;
}

// The same 30 layers as a real 8-bit document on disk, written once for the process. The first
// record of the file is the bottom layer, so the reader lists them in the order of the document
// above.
QString thirtyLayerFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("thirty.psd"));
        using Planes = std::array<benchpsd::Plane, 4>;
        std::vector<std::future<Planes>> planes;
        for (int i = 0; i < kLayers; ++i) {
            const int seed = kLayers - 1 - i;
            planes.push_back(std::async(std::launch::async, [seed] {
                benchpsd::Scratch noise(std::size_t(kSide) * kSide);
                if (!noise.size())
                    return Planes();
                fillArtworkNoise(seed, noise.data());
                const auto at = [&](int x, int y) {
                    return int(noise.data()[std::size_t(y) * kSide + std::size_t(x)]);
                };
                using benchpsd::predictedPlane;
                return Planes{
                    predictedPlane(kSide, kSide, 8,
                                   [](int x, int y) { return uint16_t(artworkAlpha(x, y)); }),
                    predictedPlane(
                        kSide, kSide, 8,
                        [&](int x, int y) { return uint16_t(artworkRed(x, seed, at(x, y))); }),
                    predictedPlane(
                        kSide, kSide, 8,
                        [&](int x, int y) { return uint16_t(artworkGreen(y, at(x, y))); }),
                    predictedPlane(kSide, kSide, 8, [&](int x, int y) {
                        return uint16_t(artworkBlue(seed, at(x, y)));
                    })};
            }));
        }
        std::vector<Planes> held;
        for (auto& layer : planes)
            held.push_back(layer.get());
        std::vector<benchpsd::CanvasLayer> layers;
        for (int i = 0; i < kLayers; ++i) {
            const Planes& p = held[std::size_t(i)];
            for (const benchpsd::Plane& plane : p)
                if (plane.bytes.isEmpty())
                    return QString();
            layers.push_back({QByteArray("Layer ") + QByteArray::number(kLayers - i),
                              {&p[0].bytes, &p[1].bytes, &p[2].bytes, &p[3].bytes}});
        }
        bool written = false;
        {
            const QByteArray bytes = benchpsd::layeredDocument(kSide, 8, layers);
            QFile out(file);
            written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        }
        // The planes and the document go before anything is measured.
        held.clear();
        returnFreedHeapToSystem();
        return written ? file : QString();
    }();
    return path;
}

PsdImportResult thirtyLayerDocument()
{
    PsdImportResult result;
    result.canvasWidth = kSide;
    result.canvasHeight = kSide;
    for (int i = 0; i < kLayers; ++i) {
        PsdPixelLayer layer;
        layer.id = i;
        layer.recordIndex = kLayers - i;
        layer.name = QStringLiteral("Layer %1").arg(i + 1);
        layer.image = artworkLayer(i);
        layer.bounds = QRect(0, 0, kSide, kSide);
        result.pixels.push_back(layer);
        result.rootPixelIds.push_back(i);
        result.stackOrder.push_back({0, i});
    }
    return result;
}

// Forgets the process's resident peak, so that VmHWM shows the peak of what follows.
void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void BM_ImportThirtyLayers(benchmark::State& state)
{
    double longestStallMs = 0.0;
    double addedPeakMiB = 0.0;
    double encodedMiB = 0.0;
    double residentAfterMiB = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        // A document of its own each time, handed over as the file import hands over what it
        // read: the parts may take its pixels.
        PsdImportResult document = thirtyLayerDocument();
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestStallMs = std::max(longestStallMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        const double before = benchmemory::selfResidentMiB();
        resetResidentPeak();
        ticker.start();
        sinceTick.start();
        state.ResumeTiming();

        d.importPsdResultToActiveCharacter(std::move(document), QStringLiteral("bench.psd"));

        state.PauseTiming();
        ticker.stop();
        addedPeakMiB = std::max(addedPeakMiB,
                                benchmemory::statusMiB(QStringLiteral("self"), "VmHWM") - before);
        residentAfterMiB = std::max(residentAfterMiB, benchmemory::selfResidentMiB());
        encodedMiB = 0.0;
        for (const Image& image : d.images)
            encodedMiB += double(image.ImageData.size()) / (1024.0 * 1024.0);
        if (d.images.size() != static_cast<std::size_t>(kLayers))
            state.SkipWithError("not every layer was imported");
        Director::resetInstance();
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM");
    // Beyond the document itself: what the build adds while it runs, the parts' encoded files
    // and the workers' buffers. The parts' pixels, 30 x 64 MiB, are the document's own.
    state.counters["peak_added_MiB"] = addedPeakMiB;
    state.counters["pixels_MiB"] = double(kLayers) * kSide * kSide * 4 / (1024.0 * 1024.0);
    // What the parts keep of their files: the PNG text each image record holds for the project.
    state.counters["encoded_MiB"] = encodedMiB;
    // The parts as the import leaves them: their files, and decoded pixels only where kept.
    state.counters["resident_after_MiB"] = residentAfterMiB;
    state.counters["gui_stall_ms"] = longestStallMs;
    state.counters["layers"] = kLayers;
}
BENCHMARK(BM_ImportThirtyLayers)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// What a person waits for and holds: the same 30 layers read from a real file, then built into
// the character. Reported, as medians of the rounds: the read's and the build's wall times, the
// process's resident peak over both (VmHWM, reset before the read; the first round is a fresh
// process's import, later ones start from the memory the allocator kept) and what the import adds
// to the resident memory before it, what the later rounds start from, and the longest GUI stall
// of the build.
void BM_ReadAndBuildThirtyLayers(benchmark::State& state)
{
    const QString path = thirtyLayerFile();
    if (path.isEmpty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    const double fileMiB = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    std::vector<double> readSeconds, buildSeconds, peaks, addedPeaks, stalls, laterStarts;
    double firstPeak = 0.0;
    double firstStart = 0.0;
    for (auto _ : state) {
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        double longestStallMs = 0.0;
        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            longestStallMs = std::max(longestStallMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        // What the last round freed is handed back: each round starts as a fresh import would.
        returnFreedHeapToSystem();
        const double before = benchmemory::selfResidentMiB();
        if (peaks.empty())
            firstStart = before;
        else
            laterStarts.push_back(before);
        resetResidentPeak();
        QElapsedTimer timer;
        timer.start();
        PsdImportResult result = importPsdLayers(path);
        readSeconds.push_back(timer.nsecsElapsed() / 1e9);
        if (!result.errorText.isEmpty()) {
            state.SkipWithError(qPrintable(result.errorText));
            return;
        }
        ticker.start();
        sinceTick.start();
        timer.restart();
        d.importPsdResultToActiveCharacter(std::move(result), QStringLiteral("thirty.psd"));
        buildSeconds.push_back(timer.nsecsElapsed() / 1e9);
        ticker.stop();
        stalls.push_back(longestStallMs);
        const double peak = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM");
        if (peaks.empty())
            firstPeak = peak;
        peaks.push_back(peak);
        addedPeaks.push_back(peak - before);
        if (d.images.size() != static_cast<std::size_t>(kLayers))
            state.SkipWithError("not every layer was imported");
        Director::resetInstance();
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["read_s"] = median(readSeconds);
    state.counters["build_s"] = median(buildSeconds);
    state.counters["first_peak_MiB"] = firstPeak;
    state.counters["peak_MiB"] = median(peaks);
    state.counters["peak_added_MiB"] = median(addedPeaks);
    // What a later round starts from once the earlier import is gone and the freed heap was
    // handed back: anything above the first round's start stayed behind.
    state.counters["first_start_MiB"] = firstStart;
    state.counters["later_start_MiB"] = median(laterStarts);
    state.counters["gui_stall_ms"] = median(stalls);
    state.counters["file_MiB"] = fileMiB;
    state.counters["target_build_s"] = 5.0;
    state.counters["target_peak_MiB"] = 1.5 * 1024.0;
}
BENCHMARK(BM_ReadAndBuildThirtyLayers)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
