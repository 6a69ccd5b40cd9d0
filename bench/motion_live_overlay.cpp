// What one live motion sample costs until the canvas can draw it: the drive pass of a
// fifteen-part rig whose bones carry 5,000 ink curves in all, stored as the live drive, then the
// frame the canvas resolves at the playhead with the drive laid over it (the undriven ink turns
// with its bones).
#include <benchmark/benchmark.h>

#include "director/director.h"
#include "director/motion_queries.h"
#include "model/figure.h"
#include "motion/motion_drive.h"
#include "seams/manual_clock.h"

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

} // namespace

static void BM_MotionSampleToOverlay(benchmark::State& state)
{
    ManualClock clock(1'000'000);
    const double up = -M_PI / 2.0;
    const int perBone = kLiveCurves / kLiveBones;
    const int parents[kLiveBones] = {-1, 1, 2, 2, 4, 5, 2, 7, 8, -1, 10, 11, -1, 13, 14};
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(400.0, 300.0);
    for (int i = 0; i < kLiveBones; ++i)
        figure.addSegment(liveBenchBone(i + 1, parents[i], up + 0.2 * i, 30.0,
                                        perBone + (i < kLiveCurves % kLiveBones ? 1 : 0)));
    MotionBinding binding;
    for (int part = 0; part < kMotionPartCount; ++part)
        binding.partSegment[part] = part + 1;

    PoseSample sample;
    sample.poseValid = true;
    sample.imageWidth = 480;
    sample.imageHeight = 270;
    const double points[][3] = {
        {0, 0.50, 0.20},  {7, 0.47, 0.20},  {8, 0.53, 0.20},  {11, 0.56, 0.32}, {12, 0.44, 0.32},
        {13, 0.60, 0.45}, {14, 0.40, 0.45}, {15, 0.62, 0.56}, {16, 0.38, 0.56}, {19, 0.63, 0.60},
        {20, 0.37, 0.60}, {23, 0.54, 0.60}, {24, 0.46, 0.60}, {25, 0.55, 0.75}, {26, 0.45, 0.75},
        {27, 0.55, 0.90}, {28, 0.45, 0.90}, {31, 0.57, 0.92}, {32, 0.43, 0.92}};
    for (const auto& p : points)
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
