// An animated GIF of 300 numbered 1920 x 1080 PNG frames, as the animation export hands them
// over. Reports the wall time of the export (target: under 60 s; the frames are written first and
// not counted), with progress on stderr, and the peak memory of the program and of the ffmpeg
// passes (flat: frames are streamed twice from disk, never all held).
// VK_BENCH_GIF_FRAMES=<n> runs another count.
#include <benchmark/benchmark.h>

#include "platform/media_export.h"
#include "support/process_memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

static void BM_GifExport1080p(benchmark::State& state)
{
    const int frames = benchmemory::framesFromEnvironment("VK_BENCH_GIF_FRAMES", 300);
    QTemporaryDir dir;
    const QString pattern = QDir(dir.path()).filePath("frame_%04d.png");
    QImage canvas(1920, 1080, QImage::Format_ARGB32);
    for (int n = 1; n <= frames; ++n) {
        canvas.fill(QColor(250, 250, 250));
        QPainter painter(&canvas);
        painter.setBrush(QColor::fromHsv((n * 5) % 360, 200, 230));
        painter.drawEllipse(QPoint((n * 11) % 1920, 540), 200, 160);
        painter.setBrush(QColor(40, 40, 60));
        painter.drawRect((n * 23) % 1700, 200 + (n * 7) % 500, 220, 120);
        painter.end();
        canvas.save(MediaExport::sequenceFramePath(pattern, n));
    }
    const double selfBefore = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM");
    double seconds = 0.0;
    double peakChildren = 0.0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        const bool ok = MediaExport::exportGifFromSequence(
            pattern, frames, 100, 12.0, true, false, QDir(dir.path()).filePath("bench.gif"), &error,
            [&](int done, int total) {
                if (done % std::max(1, total / 20) == 0 || done == total)
                    std::fprintf(stderr, "\r[gif] %d / %d frame passes", done, total);
                if (done % 25 == 0)
                    peakChildren = std::max(peakChildren, benchmemory::childrenResidentMiB());
            });
        std::fprintf(stderr, "\n");
        if (!ok) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        seconds = timer.nsecsElapsed() / 1e9;
    }
    state.counters["frames"] = frames;
    state.counters["seconds"] = seconds;
    state.counters["self_peak_MiB_before"] = selfBefore;
    state.counters["self_peak_MiB"] = benchmemory::statusMiB(QStringLiteral("self"), "VmHWM");
    state.counters["ffmpeg_peak_MiB"] = std::max(peakChildren, benchmemory::endedChildPeakMiB());
}
BENCHMARK(BM_GifExport1080p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
