// What importing a large layered document costs: 50 layers of 4096 x 4096 at 16 bits, stored the
// way 16-bit documents keep their layers (an "Lr16" block, ZIP with prediction), each layer a
// 1024 x 1024 opaque part on a transparent plane. Reported: wall time of the import by path
// (target: under 1 s, the layers composed on several threads) and the peak resident memory it adds
// (target: the file, the trimmed results and the working buffers of the few layers the workers'
// memory budget lets through at once, not every layer at full depth). The first run meets fresh
// memory, the second one memory the allocator already holds; both are reported.
#include <benchmark/benchmark.h>

#include "media/psd_import.h"
#include "support/process_memory.h"
#include "support/psd_document.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <ctime>
#include <vector>

namespace {

constexpr int kLayers = 50;
constexpr int kSide = 4096;
constexpr int kPart = 1024;
constexpr int kVariants = 5;

QByteArray benchDocument()
{
    using benchpsd::predictedPlane;
    const benchpsd::Plane red =
        predictedPlane(kSide, kSide, 16, [](int x, int) { return uint16_t(x * 16); });
    const benchpsd::Plane green =
        predictedPlane(kSide, kSide, 16, [](int, int y) { return uint16_t(y * 16); });
    const benchpsd::Plane blue =
        predictedPlane(kSide, kSide, 16, [](int x, int y) { return uint16_t((x ^ y) * 8); });
    std::vector<benchpsd::Plane> alphas;
    for (int v = 0; v < kVariants; ++v) {
        const int x0 = 300 + v * 600, y0 = 200 + v * 500;
        alphas.push_back(predictedPlane(kSide, kSide, 16, [=](int x, int y) {
            return uint16_t(x >= x0 && x < x0 + kPart && y >= y0 && y < y0 + kPart ? 0xFFFF : 0);
        }));
    }
    std::vector<benchpsd::CanvasLayer> layers;
    for (int i = 0; i < kLayers; ++i)
        layers.push_back(
            {QByteArray("Layer ") + QByteArray::number(i + 10),
             {&alphas[size_t(i % kVariants)].bytes, &red.bytes, &green.bytes, &blue.bytes}});
    return benchpsd::layeredDocument(kSide, 16, layers);
}

// CPU time of this process: on a shared, busy machine it says more than the wall time alone.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Forgets the process's resident peak, so that VmHWM shows the peak of what follows.
void resetResidentPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

static void BM_ImportPsd50Layers16Bit(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("parts.psd"));
    double fileMiB = 0.0;
    {
        const QByteArray bytes = benchDocument();
        fileMiB = double(bytes.size()) / (1024.0 * 1024.0);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("the document could not be written");
            return;
        }
    }
    double seconds[2] = {0.0, 0.0};
    double cpuSeconds[2] = {0.0, 0.0};
    double addedPeakMiB[2] = {0.0, 0.0};
    double resultsMiB = 0.0;
    int imported = 0;
    for (auto _ : state) {
        for (int run = 0; run < 2; ++run) {
            const double before = benchmemory::selfResidentMiB();
            resetResidentPeak();
            QElapsedTimer timer;
            const double cpuBefore = processCpuSeconds();
            timer.start();
            PsdImportResult result = importPsdLayers(path);
            seconds[run] = timer.elapsed() / 1000.0;
            cpuSeconds[run] = processCpuSeconds() - cpuBefore;
            addedPeakMiB[run] = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM") - before;
            imported = int(result.pixels.size());
            resultsMiB = 0.0;
            for (const auto& pixel : result.pixels)
                resultsMiB += double(pixel.image.sizeInBytes() + pixel.png.size() +
                                     pixel.thumbnail.sizeInBytes()) /
                              (1024.0 * 1024.0);
            if (!result.errorText.isEmpty())
                state.SkipWithError(qPrintable(result.errorText));
        }
    }
    state.counters["layers"] = imported;
    state.counters["cold_s"] = seconds[0];
    state.counters["warm_s"] = seconds[1];
    state.counters["cold_cpu_s"] = cpuSeconds[0];
    state.counters["warm_cpu_s"] = cpuSeconds[1];
    state.counters["target_s"] = 1.0;
    state.counters["file_MiB"] = fileMiB;
    state.counters["results_MiB"] = resultsMiB;
    // One layer's working buffers: four 16-bit planes and the composed 8-bit ARGB image.
    state.counters["one_layer_MiB"] = double(kSide) * kSide * (4 * 2 + 4) / (1024.0 * 1024.0);
    state.counters["peak_added_cold_MiB"] = addedPeakMiB[0];
    state.counters["peak_added_warm_MiB"] = addedPeakMiB[1];
}
BENCHMARK(BM_ImportPsd50Layers16Bit)->Iterations(1)->Unit(benchmark::kSecond);
