// What re-arming live physics costs.
// - RearmAndRebuild, EditAndRebuild: the whole rebuild of the preview cache of a 300-frame window
//   over 3 layers with 10 falling bodies and one ragdoll of 12 segments, after a re-arm or an
//   edit that leaves the bodies as they were (the rebuild runs a slice at a time from the event
//   loop; here it is run to its end).
// - BodyEditAndRebuild: the same after an edit that moves a body at the window's start, so that
//   the whole window is stepped again.
// - WorldStepsOfTheWindow: the rigid-body world's part of BodyEditAndRebuild alone: the same
//   bodies, walls and joints stepped through the 300 frames at the same 20 sub-steps a frame,
//   with nothing sampled or recorded; reports what one engine step costs.
// - BodyEditToShownFrame: what a person waits for after the edit of BodyEditAndRebuild: until
//   the frame at the playhead (the window's start, or its middle) is the new simulation's.
// - EditToShownFrame: what the display waits for after an edit on a 3,000-frame layer with 10
//   bodies: the frames of every layer at the playhead, as the canvas asks for them.
// - EditToPaintedFrame: the same edit until the canvas has painted through its real GL path,
//   with the rebuild going on from the event loop. Needs OpenGL: run with QT_QPA_PLATFORM=xcb
//   and a display.
// - BodyEditToPaintedFrame: BodyEditToShownFrame until the canvas has painted the new frame
//   through its real GL path, with the event loop run as the program runs it. Needs OpenGL as
//   EditToPaintedFrame.
#include "director/core/director.h"
#include "director/physics/live_physics.h"
#include "director/physics/physics_figure_bodies.h"
#include "director/physics/physics_frame_bake.h"
#include "director/physics/physics_simulation.h"
#include "geometry/utilities.h"
#include "physics/box2d_world.h"
#include "physics/physics_bodies.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <benchmark/benchmark.h>

#include "support/physics_bodies.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace {

// One layer of 3,000 frames with 10 falling bodies, live physics on, the playhead half way.
void buildLongLiveBenchScene(Director& d)
{
    d.fps = 24;
    d.physicsCanvasBounds = true;
    d.physicsEntireScene = true;
    d.physicsExplosions.clear();
    d.layers.assign(1, Layer());
    for (int i = 0; i < 10; ++i)
        d.layers[0].frames[0].figures.push_back(
            physicsBenchBody(i + 1, QPointF(-700.0 + 140.0 * i, -400.0 + 20.0 * i)));
    d.layers[0].frames[2999] = d.layers[0].frames[0];
    d.activeLayer = 0;
    d.playhead = 1500;
    d.invalidateFinalFrameCache();
    d.setLivePhysicsEnabled(true);
}

// Three layers over 300 frames, 10 falling bodies and a ragdoll of 12 segments, live physics on.
void buildLiveBenchScene(Director& d)
{
    d.fps = 24;
    d.physicsCanvasBounds = true;
    d.physicsEntireScene = true;
    d.physicsExplosions.clear();
    d.layers.assign(3, Layer());
    for (int i = 0; i < 10; ++i) {
        Frame& key = d.layers[std::size_t(i % 3)].frames[0];
        key.figures.push_back(
            physicsBenchBody(i + 1, QPointF(-700.0 + 140.0 * i, -400.0 + 20.0 * i)));
    }
    Figure ragdoll = physicsBenchBody(100, QPointF(600, -300));
    ragdoll.segments.clear();
    ragdoll.physicsRagdollAmount = 0.5;
    const int parents[12] = {-1, 1, 2, 3, 1, 5, 1, 7, 4, 9, 4, 11};
    const QPointF tips[12] = {{0, 30},  {0, 30},  {0, 30},   {0, 30}, {-35, 20}, {-30, 25},
                              {35, 20}, {30, 25}, {-15, 45}, {0, 45}, {15, 45},  {0, 45}};
    for (int i = 0; i < 12; ++i)
        ragdoll.addSegment(physicsBenchBone(i + 1, parents[i], tips[i]));
    d.layers[0].frames[0].figures.push_back(ragdoll);
    for (Layer& layer : d.layers)
        layer.frames[299] = layer.frames[0];
    d.invalidateFinalFrameCache();
    d.setLivePhysicsEnabled(true);
}

} // namespace

// The re-arm alone: the timeline's own frames are still cached.
static void BM_LivePhysicsRearmAndRebuild(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    Frame shown;
    // The window as it was simulated before: a person edits a scene they have watched.
    getLivePhysicsPreviewFrame(d, 150, 0, shown);
    finishLivePhysicsPreviewBuild(d);
    for (auto _ : state) {
        d.markRuntimePhysicsDirty(false);
        benchmark::DoNotOptimize(getLivePhysicsPreviewFrame(d, 150, 0, shown));
        finishLivePhysicsPreviewBuild(d);
    }
    state.counters["cachedFrames"] =
        d.physicsPreview.valid ? double(d.physicsPreview.frames.at(0).size()) : 0.0;
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsRearmAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// An edit as the user makes one: the scene marked changed drops the timeline's frames as well, so
// the rebuild resolves every frame of the window again.
static void BM_LivePhysicsEditAndRebuild(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    Frame shown;
    // The window as it was simulated before: a person edits a scene they have watched.
    getLivePhysicsPreviewFrame(d, 150, 0, shown);
    finishLivePhysicsPreviewBuild(d);
    for (auto _ : state) {
        d.setSceneDirty();
        benchmark::DoNotOptimize(getLivePhysicsPreviewFrame(d, 150, 0, shown));
        finishLivePhysicsPreviewBuild(d);
    }
    state.counters["cachedFrames"] =
        d.physicsPreview.valid ? double(d.physicsPreview.frames.at(0).size()) : 0.0;
    state.counters["steppedFrames"] = double(d.physicsPreview.lastBuildSimulatedFrames);
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsEditAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// An edit of what the bodies meet: the first body's start moves a little each time, so nothing
// of the last simulation can be repeated and the whole window is stepped again.
static void BM_LivePhysicsBodyEditAndRebuild(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    Frame shown;
    getLivePhysicsPreviewFrame(d, 150, 0, shown);
    finishLivePhysicsPreviewBuild(d);
    double nudge = 0.0;
    for (auto _ : state) {
        nudge += 0.5;
        d.layers[0].frames[0].figures[0].setLocation(QPointF(-700.0 + nudge, -400.0));
        d.setSceneDirty();
        benchmark::DoNotOptimize(getLivePhysicsPreviewFrame(d, 150, 0, shown));
        finishLivePhysicsPreviewBuild(d);
    }
    state.counters["steppedFrames"] = double(d.physicsPreview.lastBuildSimulatedFrames);
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsBodyEditAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a person waits for after an edit that moves a body at the window's start: from the edit
// until the canvas's frame at the playhead (every layer, as the canvas asks for them) is the new
// simulation's, with the rebuild going on from the event loop. The argument is the playhead: the
// window's start, or its middle. The rest of the window is stepped after the timing.
static void BM_LivePhysicsBodyEditToShownFrame(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    d.activeLayer = 0;
    d.playhead = int(state.range(0));
    const auto showPlayhead = [&d] {
        for (int layer = 0; layer < int(d.layers.size()); ++layer)
            benchmark::DoNotOptimize(d.getFinalFrame(d.playhead, layer, false));
    };
    showPlayhead();
    finishLivePhysicsPreviewBuild(d);
    double nudge = 0.0;
    int turns = 0;
    bool right = true;
    for (auto _ : state) {
        nudge += 0.5;
        d.layers[0].frames[0].figures[0].setLocation(QPointF(-700.0 + nudge, -400.0));
        d.setSceneDirty();
        showPlayhead();
        while (!livePhysicsFrameSimulated(d, d.playhead)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            ++turns;
        }
        const Frame shown = d.getFinalFrame(d.playhead, 0, false);
        state.PauseTiming();
        // What was shown must be the frame of the whole simulation of the edited scene.
        finishLivePhysicsPreviewBuild(d);
        const Frame whole = d.getFinalFrame(d.playhead, 0, false);
        right =
            right && shown.figures.size() == whole.figures.size() &&
            std::as_const(shown.figures)[0].location == std::as_const(whole.figures)[0].location;
        state.ResumeTiming();
    }
    if (!right)
        state.SkipWithError("the frame shown was not the new simulation's");
    state.counters["eventTurns"] = double(turns) / double(state.iterations());
    state.counters["steppedFrames"] = double(d.physicsPreview.lastBuildSimulatedFrames);
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsBodyEditToShownFrame)
    ->Arg(0)
    ->Arg(150)
    ->ArgName("playhead")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The world of the window above, built as a rebuild builds it, stepped with nothing else.
static void BM_LivePhysicsWorldStepsOfTheWindow(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    d.setLivePhysicsEnabled(false);
    std::map<int, Frame> startFrames;
    std::vector<int> layers;
    std::vector<PhysicsBodyParams> bodies;
    for (int l = 0; l < int(d.layers.size()); ++l) {
        Frame frame = d.getFinalFrame(0, l, false);
        Utilities::instance().fixConnectedLocations(frame, l, false, true);
        for (const Figure& figure : std::as_const(frame.figures))
            bodies.push_back(physicsBodyParamsFor(l, figure));
        startFrames[l] = frame;
        layers.push_back(l);
    }
    constexpr double kPxPerMetre = 100.0;
    const QRectF canvas = d.getCanvasRect();
    const int frames = 300;
    const int subSteps = 20; // a ragdoll is among the bodies
    const double dt = 1.0 / d.fps;
    std::size_t ragdollCount = 0;
    qint64 stepping = 0; // ns
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        Box2DWorld world(d.physicsGravityPxPerSec2() / kPxPerMetre);
        const PhysicsBodyId ground = world.createBody(PhysicsBodyDef());
        const double l = canvas.left() / kPxPerMetre;
        const double r = canvas.right() / kPxPerMetre;
        const double t = canvas.top() / kPxPerMetre;
        const double b = canvas.bottom() / kPxPerMetre;
        world.createOffsetBox(ground, {}, (r - l) / 2, 0.02, {(l + r) / 2, b + 0.02}, 0.0);
        world.createOffsetBox(ground, {}, (r - l) / 2, 0.02, {(l + r) / 2, t - 0.02}, 0.0);
        world.createOffsetBox(ground, {}, 0.02, (b - t) / 2, {l - 0.02, (t + b) / 2}, 0.0);
        world.createOffsetBox(ground, {}, 0.02, (b - t) / 2, {r + 0.02, (t + b) / 2}, 0.0);
        std::vector<PhysicsFigureBody> figureBodies;
        std::vector<RagdollFigure> ragdolls;
        for (const PhysicsBodyParams& p : bodies) {
            const Frame& start = startFrames.at(p.layer);
            const Figure figure = start.getFigure(p.figureId);
            if (p.ragdollAmount > 0.0) {
                ragdolls.push_back(buildRagdollFigure(&d, world, ground, p, figure));
                continue;
            }
            if (auto body = buildFigureBody(&d, world, ground, p, figure, start))
                figureBodies.push_back(*body);
        }
        createAttachmentJoints(world, startFrames, layers, bodies, figureBodies, ragdolls);
        ragdollCount = ragdolls.size();
        state.ResumeTiming();
        timer.start();
        for (int i = 0; i < frames; ++i) {
            world.step(dt, subSteps);
            limitRagdollSpeeds(world, ragdolls);
        }
        stepping += timer.nsecsElapsed();
        benchmark::DoNotOptimize(world.position(figureBodies.front().body));
    }
    state.counters["ragdolls"] = double(ragdollCount);
    state.counters["engineSteps"] = double(frames * subSteps);
    state.counters["usPerEngineStep"] =
        double(stepping) / 1000.0 / (double(frames * subSteps) * double(state.iterations()));
}
BENCHMARK(BM_LivePhysicsWorldStepsOfTheWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

// The frames the canvas asks for right after an edit, while the rebuild has the rest to do.
static void BM_LivePhysicsEditToShownFrame(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLongLiveBenchScene(d);
    Frame shown;
    getLivePhysicsPreviewFrame(d, 0, 0, shown);
    finishLivePhysicsPreviewBuild(d);
    QElapsedTimer rebuild;
    rebuild.start();
    d.setSceneDirty();
    getLivePhysicsPreviewFrame(d, 0, 0, shown);
    finishLivePhysicsPreviewBuild(d);
    state.counters["whole_rebuild_ms"] = double(rebuild.nsecsElapsed()) / 1.0e6;
    for (auto _ : state) {
        d.setSceneDirty();
        for (int layer = 0; layer < int(d.layers.size()); ++layer)
            benchmark::DoNotOptimize(d.getFinalFrame(d.playhead, layer, false));
    }
    d.setLivePhysicsEnabled(false);
    d.layers.clear();
}
BENCHMARK(BM_LivePhysicsEditToShownFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A real GL canvas of the director's, shown and exposed; false (with the bench skipped) where
// there is no OpenGL display or the canvas did not show.
static bool showLiveBenchCanvas(benchmark::State& state, Director& d, Viewer& viewer)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return false;
    }
    d.setViewer(&viewer);
    viewer.setSceneSize(1920, 1080);
    viewer.resize(1280, 800);
    if (!showAndWaitForExposure(viewer)) {
        state.SkipWithError("the canvas was not shown");
        d.setViewer(nullptr);
        return false;
    }
    return true;
}

static void BM_LivePhysicsEditToPaintedFrame(benchmark::State& state)
{
    Director& d = Director::instance();
    Viewer viewer;
    if (!showLiveBenchCanvas(state, d, viewer))
        return;
    buildLongLiveBenchScene(d);
    int paints = 0;
    viewer.paintFinishedHook = [&paints] { ++paints; };
    QElapsedTimer wait;
    const auto paintOnce = [&] {
        const int before = paints;
        viewer.update();
        wait.restart();
        while (paints == before && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return paints != before;
    };
    // The first simulation of the window, and a paint of the frame it shows.
    paintOnce();
    finishLivePhysicsPreviewBuild(d);
    paintOnce();
    for (auto _ : state) {
        // Each edit comes after the last rebuild is done, as a person's next stroke would.
        state.PauseTiming();
        finishLivePhysicsPreviewBuild(d);
        state.ResumeTiming();
        d.setSceneDirty();
        if (!paintOnce()) {
            state.SkipWithError("the canvas did not paint");
            break;
        }
    }
    // For comparison: the same canvas repainted with nothing changed (the paint alone).
    finishLivePhysicsPreviewBuild(d);
    QElapsedTimer still;
    still.start();
    for (int i = 0; i < 5; ++i)
        paintOnce();
    state.counters["still_repaint_ms"] = double(still.nsecsElapsed()) / 1.0e6 / 5.0;
    viewer.paintFinishedHook = nullptr;
    d.setLivePhysicsEnabled(false);
    d.layers.clear();
    d.setViewer(nullptr);
}
// The edit of BodyEditToShownFrame until the canvas has painted, through its real GL path, the
// new simulation's frame at the playhead (the window's start, or its middle), with the rebuild
// going on from the event loop as it does in the program. Needs OpenGL as above.
static void BM_LivePhysicsBodyEditToPaintedFrame(benchmark::State& state)
{
    Director& d = Director::instance();
    Viewer viewer;
    if (!showLiveBenchCanvas(state, d, viewer))
        return;
    buildLiveBenchScene(d);
    d.activeLayer = 0;
    d.playhead = int(state.range(0));
    // Whether the frames just painted are the current simulation's: a paint takes them all at
    // once, with no slice of the rebuild in between.
    const auto simulationReachedPlayhead = [&d] {
        const PhysicsPreviewResult& cache = d.physicsPreview;
        return cache.valid ||
               (cache.pending && cache.pending->framesDone() > d.playhead - cache.pendingKey);
    };
    int paints = 0;
    bool paintedRight = false;
    QEventLoop* untilRight = nullptr;
    viewer.paintFinishedHook = [&] {
        ++paints;
        paintedRight = simulationReachedPlayhead();
        if (paintedRight && untilRight)
            untilRight->quit();
    };
    QElapsedTimer wait;
    const auto paintOnce = [&] {
        const int before = paints;
        viewer.update();
        wait.restart();
        while (paints == before && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    paintOnce();
    double nudge = 0.0;
    int paintsUntilRight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        finishLivePhysicsPreviewBuild(d);
        paintOnce();
        state.ResumeTiming();
        nudge += 0.5;
        d.layers[0].frames[0].figures[0].setLocation(QPointF(-700.0 + nudge, -400.0));
        d.setSceneDirty();
        paintedRight = false;
        const int paintsBefore = paints;
        viewer.update(); // as the edit's own refresh of the views asks
        // The program's own event loop, which sleeps until something is posted (the canvas's
        // paint, the rebuild's slices, its worker's answers): a loop that spins instead takes a
        // core from the worker.
        QEventLoop loop;
        untilRight = &loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        untilRight = nullptr;
        if (!paintedRight) {
            state.SkipWithError("the canvas never painted the new frame");
            break;
        }
        paintsUntilRight += paints - paintsBefore;
    }
    state.counters["paintsUntilRight"] = double(paintsUntilRight) / double(state.iterations());
    viewer.paintFinishedHook = nullptr;
    d.setLivePhysicsEnabled(false);
    d.layers.clear();
    d.setViewer(nullptr);
}
BENCHMARK(BM_LivePhysicsBodyEditToPaintedFrame)
    ->Arg(0)
    ->Arg(150)
    ->ArgName("playhead")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

BENCHMARK(BM_LivePhysicsEditToPaintedFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
