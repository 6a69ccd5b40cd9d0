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

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdint>
#include <ctime>
#include <vector>

namespace {

constexpr int kLayers = 50;
constexpr int kSide = 4096;
constexpr int kPart = 1024;
constexpr int kVariants = 5;

struct BigEndianBytes
{
    QByteArray data;
    void u8(uint8_t v) { data.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v >> 8));
        u8(uint8_t(v));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v >> 16));
        u16(uint16_t(v));
    }
    void tag(const char* k) { data.append(k, 4); }
};

// One 16-bit plane, ZIP with prediction: row deltas of big-endian samples, then deflate.
QByteArray predictedPlane(const std::function<uint16_t(int, int)>& sample)
{
    std::vector<uint8_t> rows(size_t(kSide) * kSide * 2);
    for (int y = 0; y < kSide; ++y) {
        uint8_t* row = rows.data() + size_t(y) * kSide * 2;
        uint16_t previous = 0;
        for (int x = 0; x < kSide; ++x) {
            const uint16_t v = sample(x, y);
            const uint16_t d = x == 0 ? v : uint16_t(v - previous);
            previous = v;
            row[2 * x] = uint8_t(d >> 8);
            row[2 * x + 1] = uint8_t(d);
        }
    }
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray out(qsizetype(size) + 2, '\0');
    out[0] = 0;
    out[1] = 3;
    compress2(reinterpret_cast<Bytef*>(out.data() + 2), &size, rows.data(), uLong(rows.size()), 1);
    out.resize(qsizetype(size) + 2);
    return out;
}

QByteArray benchDocument()
{
    const QByteArray red = predictedPlane([](int x, int) { return uint16_t(x * 16); });
    const QByteArray green = predictedPlane([](int, int y) { return uint16_t(y * 16); });
    const QByteArray blue = predictedPlane([](int x, int y) { return uint16_t((x ^ y) * 8); });
    std::vector<QByteArray> alphas;
    for (int v = 0; v < kVariants; ++v) {
        const int x0 = 300 + v * 600, y0 = 200 + v * 500;
        alphas.push_back(predictedPlane([=](int x, int y) {
            return uint16_t(x >= x0 && x < x0 + kPart && y >= y0 && y < y0 + kPart ? 0xFFFF : 0);
        }));
    }

    BigEndianBytes info;
    info.u16(kLayers);
    for (int i = 0; i < kLayers; ++i) {
        const QByteArray* planes[4] = {&alphas[size_t(i % kVariants)], &red, &green, &blue};
        info.u32(0);
        info.u32(0);
        info.u32(kSide);
        info.u32(kSide);
        info.u16(4);
        const int16_t types[4] = {-1, 0, 1, 2};
        for (int c = 0; c < 4; ++c) {
            info.u16(uint16_t(types[c]));
            info.u32(uint32_t(planes[c]->size()));
        }
        info.tag("8BIM");
        info.tag("norm");
        info.u8(255);
        info.u8(0);
        info.u8(0);
        info.u8(0);
        const QByteArray name = QByteArray("Layer ") + QByteArray::number(i + 10);
        info.u32(4 + 4 + 12);
        info.u32(0); // mask
        info.u32(0); // blending ranges
        info.u8(uint8_t(name.size()));
        info.data.append(name);
        for (int pad = 1 + int(name.size()); pad < 12; ++pad)
            info.u8(0);
    }
    for (int i = 0; i < kLayers; ++i) {
        info.data.append(alphas[size_t(i % kVariants)]);
        info.data.append(red);
        info.data.append(green);
        info.data.append(blue);
    }
    while (info.data.size() % 4)
        info.u8(0);

    BigEndianBytes doc;
    doc.tag("8BPS");
    doc.u16(1);
    for (int i = 0; i < 6; ++i)
        doc.u8(0);
    doc.u16(3);
    doc.u32(kSide);
    doc.u32(kSide);
    doc.u16(16);
    doc.u16(3);
    doc.u32(0); // colour mode data
    doc.u32(0); // image resources
    doc.u32(uint32_t(4 + 4 + 12 + info.data.size()));
    doc.u32(0); // layer information of the 8-bit reader: empty
    doc.u32(0); // global layer mask
    doc.tag("8BIM");
    doc.tag("Lr16");
    doc.u32(uint32_t(info.data.size()));
    doc.data.append(info.data);
    doc.u16(0); // merged image: not read by the layer import
    return doc.data;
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
                resultsMiB += double(pixel.image.sizeInBytes()) / (1024.0 * 1024.0);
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
