// What morph weights cost a clip instance. A clip drawing of 20 figures x 10 segments x 20
// strokes x 30 spans (120,000 spans) carries 8 channels of 3 stops each; every channel's stops
// change the spans of its own part of the drawing (one segment's 20 strokes, 600 spans, or a
// whole figure, 6,000 spans), turning and stretching handles as a reshaped drawing does.
//
// BM_ApplyMorphWeightsToClipDrawing: all 8 channels between two of their stops, resolved and
// applied to the drawing's figures, as the clip display does for an instance whose weights are
// not in its cache (without the copy of the key drawing the display makes first).
// BM_MorphedClipInstancesOverFrames: 10 instances of the clip resolved as the canvas resolves
// them, frame after frame over 100 frames, with the hit ratio of the resolved clip frame cache
// (keyed by the weights' signature): the weights of every instance held (keyed once), or
// changing on every frame for half of them.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "morph/morph_evaluate.h"
#include "morph/morph_target_apply.h"

#include <QElapsedTimer>

namespace {

constexpr int kMorphWeightsFigures = 20;
constexpr int kMorphWeightsSegments = 10;
constexpr int kMorphWeightsStrokes = 20;
constexpr int kSpans = 30;
constexpr int kChannels = 8;
constexpr int kStopsPerChannel = 3;
constexpr int kMorphWeightsInstances = 10;
constexpr int kMorphWeightsFrames = 100;
constexpr int kMorphWeightsClipId = 5;

QString morphBenchStrokeId(int figure, int segment, int stroke)
{
    return QStringLiteral("f%1s%2k%3").arg(figure).arg(segment).arg(stroke);
}

Figure morphBenchFigure(int f)
{
    Figure figure;
    figure.id = f + 1;
    for (int s = 0; s < kMorphWeightsSegments; ++s) {
        Segment segment;
        segment.id = s + 1;
        segment.parent = s == 0 ? -1 : s;
        segment.location = QPointF(10.0, 0.0);
        segment.setLengthAndAngle();
        for (int k = 0; k < kMorphWeightsStrokes; ++k) {
            DrawingStroke stroke;
            stroke.id = morphBenchStrokeId(f, s, k);
            for (int i = 0; i < kSpans; ++i) {
                ThickCubic c;
                const double x = 3.0 * i;
                const double y = 2.0 * k + 25.0 * s;
                c.p0 = QPointF(x, y);
                c.cp1 = QPointF(x + 1.0, y + 0.5);
                c.cp2 = QPointF(x + 2.0, y - 0.5);
                c.p3 = QPointF(x + 3.0, y);
                stroke.curves.push_back(c);
            }
            segment.drawingStrokes.push_back(stroke);
        }
        figure.segments.push_back(segment);
    }
    return figure;
}

// A stop's change of one segment's strokes: every span moved, its handles turned and stretched.
MorphSegmentDelta morphBenchSegmentDelta(int f, int s, double amount)
{
    MorphSegmentDelta delta;
    delta.id = s + 1;
    for (int k = 0; k < kMorphWeightsStrokes; ++k) {
        MorphStrokeDelta stroke;
        stroke.id = morphBenchStrokeId(f, s, k);
        stroke.cubicCount = kSpans;
        stroke.cubics.resize(kSpans);
        for (int i = 0; i < kSpans; ++i) {
            MorphCubicDelta& c = stroke.cubics[static_cast<std::size_t>(i)];
            c.p0 = QPointF(0.0, amount * i);
            c.p3 = QPointF(0.0, amount * (i + 1));
            c.cp1Angle = 0.1 * amount;
            c.cp1Length = 0.5 * amount;
            c.cp2Angle = -0.1 * amount;
            c.cp2Length = 0.25 * amount;
        }
        delta.strokes.push_back(stroke);
    }
    return delta;
}

// Channel c changes figure c: one of its segments, or all of them.
Frame morphBenchDrawing(bool wholeFigures)
{
    Frame frame;
    for (int f = 0; f < kMorphWeightsFigures; ++f)
        frame.figures.push_back(morphBenchFigure(f));
    for (int c = 0; c < kChannels; ++c) {
        MorphChannel channel;
        channel.name = QStringLiteral("channel%1").arg(c);
        for (int p = 1; p <= kStopsPerChannel; ++p) {
            MorphFigureDelta figure;
            figure.id = c + 1;
            const int segments = wholeFigures ? kMorphWeightsSegments : 1;
            for (int s = 0; s < segments; ++s)
                figure.segments.push_back(morphBenchSegmentDelta(c, s, 0.2 * p));
            MorphStop stop;
            stop.position = double(p) / kStopsPerChannel;
            stop.target.figures.push_back(figure);
            channel.stops.push_back(stop);
        }
        frame.morphChannels.push_back(channel);
    }
    return frame;
}

// Every channel half-way between two of its stops (or between rest and its first).
MorphWeightMap morphBenchWeights(double shift)
{
    MorphWeightMap weights;
    for (int c = 0; c < kChannels; ++c)
        weights[QStringLiteral("channel%1").arg(c)] = std::fmod(0.5 + 0.07 * c + shift, 1.0);
    return weights;
}

void buildMorphBenchScene(bool wholeFigures, bool animated)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Group clip;
    clip.id = kMorphWeightsClipId;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = morphBenchDrawing(wholeFigures);
    d.groups = {clip};
    d.layers.assign(1, Layer());
    for (int i = 0; i < kMorphWeightsInstances; ++i) {
        Figure holder;
        holder.id = 100 + i;
        Segment shown;
        shown.id = 1;
        shown.location = QPointF(0.0, 100.0);
        shown.setLengthAndAngle();
        shown.segGroupId = kMorphWeightsClipId;
        shown.segGroupFrame = 0;
        shown.morphWeights = morphBenchWeights(0.03 * i);
        holder.segments.push_back(shown);
        d.layers[0].frames[0].figures.push_back(holder);
    }
    if (animated) {
        // Keys at 0 and the last frame with other weights: tweened, the weights of these
        // instances change on every frame.
        d.layers[0].frames[0].tweenType = 1; // linear
        d.layers[0].frames[kMorphWeightsFrames - 1] = d.layers[0].frames[0];
        for (int i = kMorphWeightsInstances / 2; i < kMorphWeightsInstances; ++i)
            d.layers[0]
                .frames[kMorphWeightsFrames - 1]
                .figures[std::size_t(i)]
                .segments[0]
                .morphWeights = morphBenchWeights(0.3 + 0.03 * i);
    }
    d.clearMorphCache();
}

} // namespace

static void BM_ApplyMorphWeightsToClipDrawing(benchmark::State& state)
{
    const bool wholeFigures = state.range(0) != 0;
    const Frame drawing = morphBenchDrawing(wholeFigures);
    const MorphWeightMap weights = morphBenchWeights(0.0);
    for (auto _ : state) {
        // The figures are shared until changed, as a resolved clip frame holds them; the channels
        // stay with the key drawing.
        Frame shown;
        shown.figures = drawing.figures;
        morphApplyTarget(shown, morphResolveFrameTarget(drawing, weights));
        benchmark::DoNotOptimize(shown);
    }
    state.counters["spans_changed_per_channel"] =
        wholeFigures ? kMorphWeightsSegments * kMorphWeightsStrokes * kSpans
                     : kMorphWeightsStrokes * kSpans;
}
BENCHMARK(BM_ApplyMorphWeightsToClipDrawing)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("whole_figures");

static void BM_MorphedClipInstancesOverFrames(benchmark::State& state)
{
    const bool animated = state.range(0) != 0;
    buildMorphBenchScene(false, animated);
    Director& d = Director::instance();
    long long lookups = 0;
    long long builds = 0;
    double elapsedMs = 0.0;
    Frame shown;
    for (auto _ : state) {
        // 100 frames from a cold cache.
        state.PauseTiming();
        d.clearMorphCache();
        const int before = d.resolvedClipFrameBuilds;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        for (int frame = 0; frame < kMorphWeightsFrames; ++frame) {
            for (int i = 0; i < kMorphWeightsInstances; ++i) {
                int clipFrame = 0;
                d.resolveClipInstanceDisplay(0, 0, frame, 100 + i, 1, kMorphWeightsClipId, shown,
                                             clipFrame, -1);
                ++lookups;
            }
        }
        elapsedMs += timer.nsecsElapsed() / 1e6;
        builds += d.resolvedClipFrameBuilds - before;
        benchmark::DoNotOptimize(shown);
    }
    state.counters["cache_hit_ratio"] = lookups > 0 ? 1.0 - double(builds) / double(lookups) : 0.0;
    state.counters["ms_per_instance_frame"] = lookups > 0 ? elapsedMs / double(lookups) : 0.0;
}
BENCHMARK(BM_MorphedClipInstancesOverFrames)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("animated");
