// Importing a layered image of 30 layers of 4096 x 4096 pixels into a character: composing the
// parts, encoding every layer for the project (on worker threads) and building the clips. The
// layers are already decoded (the reader's own cost is measured elsewhere); each holds a soft
// gradient with fine noise, which encodes like painted artwork rather than a flat fill.
// Reported: wall time per import, the process's peak resident memory and what the import adds to
// it beyond the document, what stays resident once the import is done (the document is gone by
// then: the parts took its pixels), and the longest stretch the GUI thread went without turning
// its event loop (a 5 ms timer counts its own lateness).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "media/psd_import.h"
#include "model/image.h"
#include "support/process_memory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

constexpr int kLayers = 30;
constexpr int kSide = 4096;

QImage artworkLayer(int seed)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    quint32 state = 2166136261u ^ static_cast<quint32>(seed);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSide; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 29); // 0..7
            const int alpha = (x + y) / 32 >= 255 ? 255 : (x + y) / 32;
            row[x] = qRgba((x / 16 + seed * 8 + noise) & 255, (y / 16 + noise) & 255,
                           (seed * 40 + noise) & 255, alpha);
        }
    }
    return image;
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

} // namespace
