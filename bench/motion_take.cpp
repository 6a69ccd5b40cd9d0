// What a take and a placement cost: a 60 s take at 24 fps recorded on a manual clock that moves
// 16 ms a tick (one key frame per frame, each written within a frame's time of when it was due,
// counted), and a 300 s captured clip placed as a stick figure (2000 key frames; the thumbnails
// are drawn four per event-loop pass afterwards and are not part of the figure).
#include "director/core/director.h"
#include "director/motion/motion_library_ops.h"
#include "director/motion/motion_queries.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "motion/motion_library.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace {

Figure takeBenchStick()
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(200, 200);
    for (int i = 0; i < 11; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : i;
        s.angle = 0.3 * i;
        s.length = 20;
        s.buildLocation();
        figure.addSegment(s);
    }
    return figure;
}

void takeBenchStage(Director& d)
{
    d.layers.assign(1, Layer());
    Frame key;
    key.figures.push_back(takeBenchStick());
    d.layers[0].frames[0] = key;
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    d.fps = 24;
}

void BM_RecordSixtySecondTake(benchmark::State& state)
{
    Director& d = Director::instance();
    QTemporaryDir trackerDir;
    MotionTracker tracker(trackerDir.path());
    auto webcam = std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
    d.motion.tracker = &tracker;
    d.motion.webcamSource = [&webcam] { return webcam.get(); };
    d.motionSettings.countdownEnabled = false;
    int frames = 0;
    int onTime = 0;
    for (auto _ : state) {
        state.PauseTiming();
        takeBenchStage(d);
        ManualClock clock(0);
        state.ResumeTiming();
        d.setMotionRecording(true);
        const qint64 startMs = clock.nowMs();
        frames = 0;
        onTime = 0;
        int written = 1; // the first frame is written as the take begins
        for (int tick = 0; tick < 60'000 / 16 + 1; ++tick) {
            clock.advance(16);
            while (written < d.playhead) {
                // Frame `written` was due at written / 24 s into the take.
                const double dueMs = written * 1000.0 / 24.0;
                if (double(clock.nowMs() - startMs) - dueMs < 1000.0 / 24.0)
                    ++onTime;
                ++written;
            }
        }
        d.setMotionRecording(false);
        frames = int(d.layers[0].frames.size());
        ++onTime; // the first frame
        state.PauseTiming();
        d.setMotionCamera(false);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["within_a_frame"] = onTime;
    d.motion.tracker = nullptr;
    d.motion.webcamSource = nullptr;
    d.layers.clear();
}
BENCHMARK(BM_RecordSixtySecondTake)->Unit(benchmark::kMillisecond)->Iterations(3);

MotionLibraryClip takeBenchClip()
{
    MotionLibraryClip clip;
    clip.duration = 300.0f;
    for (int i = 0; i <= 300; ++i) {
        MotionLibrarySample s;
        s.time = float(i);
        for (int v = 0; v < kLibraryViewCount; ++v)
            for (int p = 0; p < kLibraryLimbCount; ++p) {
                s.angle[v][p] = float(0.01 * (i % 50) + 0.1 * p);
                s.angleValid[v][p] = true;
            }
        clip.samples.push_back(s);
    }
    return clip;
}

void BM_PlaceTwoThousandFrames(benchmark::State& state)
{
    Director& d = Director::instance();
    MotionLibrary::instance().ready();
    const MotionLibraryClip clip = takeBenchClip();
    int keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        takeBenchStage(d);
        state.ResumeTiming();
        QString error;
        sendClipToTimeline(d, clip, true, &error);
        keys = int(d.layers[0].frames.size());
    }
    state.counters["keys"] = keys;
    d.layers.clear();
    d.selectedFigures.clear();
}
BENCHMARK(BM_PlaceTwoThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
