// An MP4 export at 1920 x 1080: a stand-in renderer paints each frame (drawn at 1919 x 1079 like
// an odd render size rounded up by the export, so the edge fill runs too), the session edge-fills
// it and pipes it to the H.264 encoder. Reports frames per second (target: 20 or more) and the
// resident memory of the program and of the encoder once the encoder is full (after a tenth of the
// frames, at least 60) and at the end (flat: frames are streamed, nothing piles up). 120 frames by
// default; VK_BENCH_MP4_FRAMES=1000 ./build/bench/mp4_export_bench runs the full thousand.
#include <benchmark/benchmark.h>

#include "platform/media_export.h"
#include "support/process_memory.h"
#include "support/stand_in_frames.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

static void BM_Mp4Export1080p(benchmark::State& state)
{
    const int frames = benchmemory::framesFromEnvironment("VK_BENCH_MP4_FRAMES", 120);
    QTemporaryDir dir;
    QImage canvas(1919, 1079, QImage::Format_ARGB32_Premultiplied);
    double fps = 0.0;
    double earlySelf = 0.0, lateSelf = 0.0, earlyEncoder = 0.0, lateEncoder = 0.0;
    for (auto _ : state) {
        MediaExport::Mp4Session session;
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!session.start(1920, 1080, 24.0, QString(), dir.filePath("bench.mp4"), &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        // Once the encoder's look-ahead is full (about 60 frames), and at the end.
        const int sample = std::min(frames - 1, std::max(frames / 10, 60));
        for (int n = 0; n < frames; ++n) {
            benchframes::renderStandIn(canvas, n);
            if (!session.addFrame(canvas, &error)) {
                state.SkipWithError(error.toStdString().c_str());
                return;
            }
            if (n == sample) {
                earlySelf = benchmemory::selfResidentMiB();
                earlyEncoder = benchmemory::childrenResidentMiB();
            }
            if ((n + 1) % std::max(1, frames / 10) == 0)
                std::fprintf(stderr, "\r[mp4] %d / %d frames", n + 1, frames);
        }
        lateSelf = benchmemory::selfResidentMiB();
        lateEncoder = benchmemory::childrenResidentMiB();
        if (!session.finish(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        fps = frames / (timer.nsecsElapsed() / 1e9);
        std::fprintf(stderr, "\n");
    }
    state.counters["frames"] = frames;
    state.counters["frames/s"] = fps;
    state.counters["self_MiB_early"] = earlySelf;
    state.counters["self_MiB_end"] = lateSelf;
    state.counters["encoder_MiB_early"] = earlyEncoder;
    state.counters["encoder_MiB_end"] = lateEncoder;
}
BENCHMARK(BM_Mp4Export1080p)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
