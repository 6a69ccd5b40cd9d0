// What exporting costs per frame on our side, before ffmpeg encodes it: fitting a full-HD canvas
// frame to the video (premultiplied ARGB32, the bytes the encoder reads), at the video's own size
// and at an odd render size that is edge-filled to the even one.
#include <benchmark/benchmark.h>

#include "platform/video_writer.h"

#include <QImage>
#include <QPainter>

static void BM_CanvasFrameToVideo1080p(benchmark::State& state)
{
    const QSize video(1920, 1080);
    QImage canvas(int(state.range(0)), int(state.range(1)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter(&canvas).fillRect(100, 100, 800, 600, QColor(200, 40, 40, 180));
    for (auto _ : state) {
        QImage frame = fitFrameToSize(canvas, video);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 1920 * 1080 * 4);
    state.counters["frames/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CanvasFrameToVideo1080p)
    ->Args({1920, 1080})
    ->Args({1919, 1079})
    ->Unit(benchmark::kMillisecond);
