// Timing paths: smoothing and fitting one long freehand drag as the release sees it, and what
// playing a path costs the processor while it waits between frames.
#include <benchmark/benchmark.h>

#include "stopmotion/motion_path.h"
#include "stopmotion/motion_path_playback.h"
#include "stopmotion/path_free_draw.h"
#include "stopmotion/stop_motion_host.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <ctime>
#include <vector>

namespace {

// A drag of `count` pointer positions: a wandering loop over about 1500 by 900 units.
std::vector<QPointF> longDrag(int count)
{
    std::vector<QPointF> drag;
    drag.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = i / double(count);
        drag.emplace_back(200 + 1500 * t + 80 * std::sin(t * 40), 500 + 400 * std::sin(t * 9));
    }
    return drag;
}

double motionPathsProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

// Every position through the smoother as it arrives, then the release's flush and fit.
static void BM_SmoothAndFitFiveThousandSampleDrag(benchmark::State& state)
{
    const std::vector<QPointF> drag = longDrag(5000);
    std::size_t samples = 0, knots = 0;
    for (auto _ : state) {
        PathFreeDraw draw;
        draw.leftButtonDown(drag.front());
        for (std::size_t i = 1; i < drag.size(); ++i)
            draw.leftButtonDrag(drag[i]);
        draw.leftButtonUp(drag.back());
        samples = draw.samples.size();
        knots = std::size_t(draw.fittedPoints.size()) / 3;
        benchmark::DoNotOptimize(draw.fittedPoints.data());
    }
    state.counters["samples"] = double(samples);
    state.counters["knots"] = double(knots);
    state.counters["target_ms"] = 20;
}
BENCHMARK(BM_SmoothAndFitFiveThousandSampleDrag)->Unit(benchmark::kMillisecond);

// The release's part alone: corners and the cubic fit of the drag's samples.
static void BM_FitTheSamplesOfAFiveThousandSampleDrag(benchmark::State& state)
{
    const std::vector<QPointF> drag = longDrag(5000);
    PathFreeDraw draw;
    draw.leftButtonDown(drag.front());
    for (std::size_t i = 1; i < drag.size(); ++i)
        draw.leftButtonDrag(drag[i]);
    draw.flushTrackPoint();
    for (auto _ : state) {
        const std::vector<int> corners = detectPathCorners(draw.samples, 0.0, 50.0, 10, 0.5);
        const QList<QPointF> chain = fitPathKnotChain(draw.samples, corners, 5.0);
        benchmark::DoNotOptimize(chain.data());
    }
    state.counters["samples"] = double(draw.samples.size());
}
BENCHMARK(BM_FitTheSamplesOfAFiveThousandSampleDrag)->Unit(benchmark::kMillisecond);

// Ten seconds of a looping path at 25 fps on the real clock: the processor time the run takes
// (nothing spins between frames) and the frames it showed.
static void BM_PlayAPathForTenSeconds(benchmark::State& state)
{
    StopMotionHost& host = StopMotionHost::instance();
    host.resetMotionPaths();
    host.setFrameRate(25);
    MotionPath path;
    path.type = MotionPath::Ellipse;
    path.points = {QPointF(100, 100), QPointF(900, 600)};
    path.stepCount = 40;
    host.addMotionPath(path);
    rebuildMotionPathGeometry(host.motionPaths[0]);
    MotionPath shown = host.motionPaths[0];
    double cpu = 0.0;
    int frames = 0;
    for (auto _ : state) {
        MotionPathPlayback playback(&shown);
        QObject::connect(&playback, &MotionPathPlayback::frameShown, [&] { ++frames; });
        QEventLoop loop;
        QTimer::singleShot(10000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        const double before = motionPathsProcessCpuSeconds();
        playback.loop();
        loop.exec();
        cpu = motionPathsProcessCpuSeconds() - before;
        playback.stop();
    }
    state.counters["cpu_ms"] = cpu * 1000.0;
    state.counters["cpu_percent"] = cpu / 10.0 * 100.0;
    state.counters["frames"] = frames;
    host.resetMotionPaths();
}
BENCHMARK(BM_PlayAPathForTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);
