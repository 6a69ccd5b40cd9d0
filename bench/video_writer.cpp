// What exporting costs per frame on our side, before ffmpeg encodes it: turning a full-HD canvas
// frame into the raw RGBA rows the encoder reads.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

static void BM_CanvasFrameToRgba1080p(benchmark::State& state)
{
    QImage canvas(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter(&canvas).fillRect(100, 100, 800, 600, QColor(200, 40, 40, 180));
    for (auto _ : state) {
        QImage rgba = canvas.convertToFormat(QImage::Format_RGBA8888);
        benchmark::DoNotOptimize(rgba.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CanvasFrameToRgba1080p)->Unit(benchmark::kMillisecond);
