// What one live motion sample costs until the canvas shows it, on a fifteen-part rig whose bones
// carry 5,000 ink curves in all.
// - MotionSampleToOverlay: the drive pass stored as the live drive, then the frame the canvas
//   resolves at the playhead with the drive laid over it (the undriven ink turns with its bones).
// - MotionSampleToRepaint: the live session as it runs: a simulated webcam, the stand-in tracking
//   library the tests build (build the tests first), the 16 ms tick, and the canvas painted
//   through its real GL path. Each figure is the time from a sample reaching the GUI thread to the
//   end of the canvas paint that shows it; "p95_ms" is the figure to hold under 33 ms (two
//   ticks), "resolutions_per_sample" how often a sample resolves the driven figure as authored.
//   Needs OpenGL: run with QT_QPA_PLATFORM=xcb and a display.
#include <benchmark/benchmark.h>

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "model/figure.h"
#include "motion/motion_drive.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"
#include "support/bench_gl_window.h"
#include "viewer/viewer.h"

#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLiveBones = 15;
constexpr int kLiveCurves = 5000;

Segment liveBenchBone(int id, int parent, double angle, double length, int curves)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.angle = angle;
    s.length = length;
    s.buildLocation();
    DrawingStroke stroke;
    for (int c = 0; c < curves; ++c) {
        ThickCubic span;
        span.p0 = QPointF(id * 20.0 + c * 0.5, c * 0.25);
        span.cp1 = span.p0 + QPointF(1.0, 0.5);
        span.cp2 = span.p0 + QPointF(2.0, -0.5);
        span.p3 = span.p0 + QPointF(3.0, 0.0);
        stroke.curves.push_back(span);
    }
    s.drawingStrokes.push_back(stroke);
    return s;
}

Figure liveBenchFigure()
{
    const double up = -M_PI / 2.0;
    const int perBone = kLiveCurves / kLiveBones;
    const int parents[kLiveBones] = {-1, 1, 2, 2, 4, 5, 2, 7, 8, -1, 10, 11, -1, 13, 14};
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(400.0, 300.0);
    for (int i = 0; i < kLiveBones; ++i)
        figure.addSegment(liveBenchBone(i + 1, parents[i], up + 0.2 * i, 30.0,
                                        perBone + (i < kLiveCurves % kLiveBones ? 1 : 0)));
    return figure;
}

// The landmarks of a performer standing with arms and legs apart (x, y in the picture).
constexpr double kLivePose[][3] = {
    {0, 0.50, 0.20},  {7, 0.47, 0.20},  {8, 0.53, 0.20},  {11, 0.56, 0.32}, {12, 0.44, 0.32},
    {13, 0.60, 0.45}, {14, 0.40, 0.45}, {15, 0.62, 0.56}, {16, 0.38, 0.56}, {19, 0.63, 0.60},
    {20, 0.37, 0.60}, {23, 0.54, 0.60}, {24, 0.46, 0.60}, {25, 0.55, 0.75}, {26, 0.45, 0.75},
    {27, 0.55, 0.90}, {28, 0.45, 0.90}, {31, 0.57, 0.92}, {32, 0.43, 0.92}};

} // namespace

static void BM_MotionSampleToOverlay(benchmark::State& state)
{
    ManualClock clock(1'000'000);
    const Figure figure = liveBenchFigure();
    MotionBinding binding;
    for (int part = 0; part < kMotionPartCount; ++part)
        binding.partSegment[part] = part + 1;

    PoseSample sample;
    sample.poseValid = true;
    sample.imageWidth = 480;
    sample.imageHeight = 270;
    for (const auto& p : kLivePose)
        sample.landmarks[int(p[0])] = PoseLandmark{float(p[1]), float(p[2]), 0.0f, 0.95f};

    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    d.motion.following = true;
    MotionFilter filter;
    double wiggle = 0.0;
    bool turned = false;
    for (auto _ : state) {
        // The performer moves a little every sample, so every pass turns the bones.
        wiggle = std::fmod(wiggle + 0.01, 0.1);
        sample.landmarks[15].x = float(0.62 + wiggle);
        const Figure authored = authoredMotionFigure(d);
        d.motion.drive =
            computeMotionDrive(sample, binding, authored, false, 1.0, 0.0, filter, false, {});
        const Frame shown = d.getFinalFrame(0, 0, false);
        turned = shown.figures[0].getSegment(4).angle != figure.getSegment(4).angle;
        benchmark::DoNotOptimize(shown.figures.size());
        clock.advance(16);
    }
    state.counters["curves"] = kLiveCurves;
    state.counters["overlaid"] = turned ? 1 : 0; // the canvas frame shows the drive
    d.motion = MotionSession();
    d.selectedFigures.clear();
    d.layers.clear();
}
BENCHMARK(BM_MotionSampleToOverlay)->Unit(benchmark::kMillisecond);

static void BM_MotionSampleToRepaint(benchmark::State& state)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        state.SkipWithError("needs OpenGL: QT_QPA_PLATFORM=xcb with a display");
        return;
    }
    // The stand-in tracking library reads what the camera "sees" from its pose model file.
    QTemporaryDir home;
    const QString library = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/../tests/fake_tracking/full/libmediapipe.so");
    if (!QFile::copy(library, home.path() + QStringLiteral("/libmediapipe.so"))) {
        state.SkipWithError("needs the stand-in tracking library: build the tests first");
        return;
    }
    QByteArray pose;
    for (const auto& p : kLivePose)
        pose += QStringLiteral("landmark %1 %2 %3 0.95\n").arg(p[0]).arg(p[1]).arg(p[2]).toUtf8();
    for (const auto& [name, text] : {std::pair{"pose_landmarker_lite.task", pose},
                                     std::pair{"face_landmarker.task", QByteArray()}}) {
        QFile file(home.path() + u'/' + QLatin1String(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            state.SkipWithError("could not write the tracking models");
            return;
        }
    }
    MotionTracker tracker(home.path());
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Bench camera");
    device.uniqueId = QStringLiteral("bench");
    device.formats = {{640, 480, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(640, 480, 640 * 4, [](int x, int) { return 0xff000000u | x; });
    Webcam webcam(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device}));

    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.setSceneSize(1920, 1080);
    viewer.resize(1280, 800);
    if (!showAndWaitForExposure(viewer)) {
        state.SkipWithError("the canvas was not shown");
        return;
    }
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(liveBenchFigure());
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    MotionBinding& binding = d.motionBindingFor(1);
    for (int part = 0; part < kMotionPartCount; ++part)
        binding.partSegment[part] = part + 1;
    d.motion.tracker = &tracker;
    d.motion.webcamSource = [&webcam] { return &webcam; };

    // Connected before the session's own connection, so the stamp precedes the drive pass.
    QElapsedTimer clock;
    clock.start();
    qint64 sampleAt = -1;
    std::uint64_t samples = 0;
    std::vector<double> latenciesMs;
    QObject::connect(&tracker, &MotionTracker::sampleReady, &tracker, [&] {
        ++samples;
        if (sampleAt < 0)
            sampleAt = clock.nsecsElapsed();
    });
    viewer.paintFinishedHook = [&] {
        if (sampleAt < 0 || !d.motion.drive.active)
            return;
        latenciesMs.push_back(double(clock.nsecsElapsed() - sampleAt) / 1.0e6);
        sampleAt = -1;
    };
    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    // The first paints build the ink's meshes: leave them out.
    QElapsedTimer wait;
    wait.start();
    while (latenciesMs.size() < 5 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (latenciesMs.size() < 5) {
        state.SkipWithError("no sample reached the canvas");
    } else {
        latenciesMs.clear();
        const std::uint64_t resolutionsBefore = d.motion.authoredFigureResolutions;
        const std::uint64_t samplesBefore = samples;
        for (auto _ : state) {
            const std::size_t before = latenciesMs.size();
            wait.restart();
            while (latenciesMs.size() == before && wait.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (latenciesMs.size() == before) {
                state.SkipWithError("a sample did not reach the canvas");
                break;
            }
        }
        if (!latenciesMs.empty()) {
            std::vector<double> sorted = latenciesMs;
            std::sort(sorted.begin(), sorted.end());
            state.counters["p50_ms"] = sorted[sorted.size() / 2];
            state.counters["p95_ms"] =
                sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
            state.counters["resolutions_per_sample"] =
                double(d.motion.authoredFigureResolutions - resolutionsBefore) /
                double(std::max<std::uint64_t>(samples - samplesBefore, 1));
            state.counters["curves"] = kLiveCurves;
        }
    }
    d.setMotionFollowing(false);
    d.setMotionCamera(false);
    // For comparison: the same canvas repainted with nothing changed (the GL draw alone).
    {
        int paints = 0;
        viewer.paintFinishedHook = [&paints] { ++paints; };
        QElapsedTimer repaint;
        repaint.start();
        for (int i = 0; i < 20; ++i) {
            const int before = paints;
            viewer.update();
            wait.restart();
            while (paints == before && wait.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        state.counters["still_repaint_ms"] = double(repaint.nsecsElapsed()) / 1.0e6 / 20.0;
    }
    viewer.paintFinishedHook = nullptr;
    delete d.motion.timer;
    d.motion = MotionSession();
    d.motionBindings.clear();
    d.selectedFigures.clear();
    d.layers.clear();
    d.setViewer(nullptr);
}
BENCHMARK(BM_MotionSampleToRepaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
