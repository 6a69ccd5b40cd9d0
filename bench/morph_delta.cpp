// What measuring a reshape and keeping stroke spans in step cost. A clip drawing of 200 strokes
// (4 figures x 5 segments x 10 strokes of 12 spans, 2,400 spans) with one channel whose stop
// reshapes 20 of its strokes; a sculpt gesture moved the spans of 10 strokes of the live drawing.
//
// BM_MorphRecordReshape: the engine's share of recording that gesture as a stop: the blend the
// sliders give and the recording baseline (two materialisations of the drawing), the check that
// the live drawing differs from the blend and the delta from the baseline (two deltas).
// BM_MorphComputeDelta: one delta of the live drawing against the rest drawing alone.
// BM_MorphAlignRedrawnStroke: a closed stroke of 30 spans redrawn with 41 spans, the other way
// round and from another point: the orientation search, the split plan and the splits of the
// rest stroke with the deltas of 8 stops kept in step.
#include <benchmark/benchmark.h>

#include "model/figure.h"
#include "model/frame.h"
#include "morph/morph_chain_align.h"
#include "morph/morph_delta.h"
#include "morph/morph_target_apply.h"

#include <cmath>

namespace {

constexpr int kFigures = 4;
constexpr int kSegments = 5;
constexpr int kMorphDeltaStrokes = 10;
constexpr int kSpans = 12;

QString deltaBenchStrokeId(int figure, int segment, int stroke)
{
    return QStringLiteral("f%1s%2k%3").arg(figure).arg(segment).arg(stroke);
}

Frame deltaBenchDrawing()
{
    Frame frame;
    for (int f = 0; f < kFigures; ++f) {
        Figure figure;
        figure.id = f + 1;
        for (int s = 0; s < kSegments; ++s) {
            Segment segment;
            segment.id = s + 1;
            segment.parent = s == 0 ? -1 : s;
            segment.location = QPointF(10.0, 0.0);
            segment.setLengthAndAngle();
            for (int k = 0; k < kMorphDeltaStrokes; ++k) {
                DrawingStroke stroke;
                stroke.id = deltaBenchStrokeId(f, s, k);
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
        frame.figures.push_back(figure);
    }
    // One channel, one stop reshaping the strokes of two segments of figure 1.
    MorphFigureDelta figure;
    figure.id = 1;
    for (int s = 0; s < 2; ++s) {
        MorphSegmentDelta segment;
        segment.id = s + 1;
        for (int k = 0; k < kMorphDeltaStrokes; ++k) {
            MorphStrokeDelta stroke;
            stroke.id = deltaBenchStrokeId(0, s, k);
            stroke.cubicCount = kSpans;
            stroke.cubics.resize(kSpans);
            for (int i = 0; i < kSpans; ++i) {
                stroke.cubics[std::size_t(i)].p0 = QPointF(0.0, 0.3 * i);
                stroke.cubics[std::size_t(i)].p3 = QPointF(0.0, 0.3 * (i + 1));
                stroke.cubics[std::size_t(i)].cp1Angle = 0.05;
            }
            segment.strokes.push_back(stroke);
        }
        figure.segments.push_back(segment);
    }
    MorphChannel channel;
    channel.name = QStringLiteral("Smile");
    channel.stops.push_back({1.0, MorphTarget{{figure}, {}}});
    frame.morphChannels.push_back(channel);
    return frame;
}

// The drawing after a sculpt drag over the strokes of one segment of figure 3.
Frame deltaBenchSculpted(const Frame& drawing)
{
    Frame live(drawing);
    Segment& segment = live.figures[2].segments[1];
    for (std::size_t k = 0; k < segment.drawingStrokes.size(); ++k) {
        DrawingStroke& stroke = segment.drawingStrokes[k];
        for (std::size_t i = 0; i < stroke.curves.size(); ++i) {
            const QPointF push(0.0, std::sin(0.4 * double(i)) * 2.0);
            stroke.curves[i].p0 += push;
            stroke.curves[i].cp1 += push;
            stroke.curves[i].p3 += push;
            stroke.curves[i].cp2 += push;
        }
    }
    return live;
}

void BM_MorphRecordReshape(benchmark::State& state)
{
    const Frame rest = deltaBenchDrawing();
    const MorphTarget sliders = rest.morphChannels[0].stops[0].target;
    const Frame live = deltaBenchSculpted(morphMaterialize(rest, sliders));
    for (auto _ : state) {
        const Frame blend = morphMaterialize(rest, sliders);
        const MorphTarget check = morphComputeDelta(blend, live);
        const Frame baseline = morphMaterialize(rest, MorphTarget{});
        const MorphTarget delta = morphComputeDelta(baseline, live);
        benchmark::DoNotOptimize(check);
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(BM_MorphRecordReshape)->Unit(benchmark::kMillisecond);

void BM_MorphComputeDelta(benchmark::State& state)
{
    const Frame rest = deltaBenchDrawing();
    const Frame live = deltaBenchSculpted(rest);
    for (auto _ : state) {
        const MorphTarget delta = morphComputeDelta(rest, live);
        benchmark::DoNotOptimize(delta);
    }
}
BENCHMARK(BM_MorphComputeDelta)->Unit(benchmark::kMillisecond);

std::vector<ThickCubic> deltaBenchCircle(int spans, double phase, bool clockwise)
{
    std::vector<ThickCubic> chain;
    const double step = 2.0 * M_PI / spans * (clockwise ? -1.0 : 1.0);
    const double h = 4.0 / 3.0 * std::tan(std::fabs(step) / 4.0) * 100.0;
    for (int i = 0; i < spans; ++i) {
        const double a = phase + step * i;
        const double b = a + step;
        const QPointF pa(100.0 * std::cos(a), 100.0 * std::sin(a));
        const QPointF pb(100.0 * std::cos(b), 100.0 * std::sin(b));
        const double dir = clockwise ? -1.0 : 1.0;
        ThickCubic c;
        c.p0 = pa;
        c.p3 = pb;
        c.cp1 = pa + dir * h * QPointF(-std::sin(a), std::cos(a));
        c.cp2 = pb - dir * h * QPointF(-std::sin(b), std::cos(b));
        chain.push_back(c);
    }
    return chain;
}

void BM_MorphAlignRedrawnStroke(benchmark::State& state)
{
    DrawingStroke rest;
    rest.id = QStringLiteral("k");
    rest.closed = true;
    rest.curves = deltaBenchCircle(30, 0.0, false);
    std::vector<MorphChannel> channels(8);
    for (int c = 0; c < 8; ++c) {
        MorphStrokeDelta k;
        k.id = rest.id;
        k.cubicCount = 30;
        k.cubics.resize(30);
        for (int i = 0; i < 30; ++i)
            k.cubics[std::size_t(i)].p0 = QPointF(0.1 * c, 0.2 * i);
        MorphSegmentDelta s;
        s.id = 1;
        s.strokes.push_back(k);
        MorphFigureDelta f;
        f.id = 1;
        f.segments.push_back(s);
        channels[std::size_t(c)].stops.push_back({1.0, MorphTarget{{f}, {}}});
    }
    const std::vector<ThickCubic> redrawn = deltaBenchCircle(41, 1.3, true);
    std::size_t spans = 0;
    for (auto _ : state) {
        DrawingStroke stroke = rest;
        std::vector<MorphChannel> stops = channels;
        std::vector<ThickCubic> live = redrawn;
        std::vector<MorphChainSplit> restSplits, liveSplits;
        int rotation = 0;
        bool reversed = false;
        morphPlanChainAlignment(stroke.curves, live, true, true, restSplits, liveSplits, rotation,
                                reversed);
        morphReorientChain(live, rotation, reversed);
        morphApplyStrokeSplits(stroke, stops, 1, 1, -1, restSplits);
        morphApplyChainSplits(live, liveSplits);
        spans = stroke.curves.size();
        benchmark::DoNotOptimize(live);
    }
    state.counters["spans"] = double(spans);
}
BENCHMARK(BM_MorphAlignRedrawnStroke)->Unit(benchmark::kMillisecond);

} // namespace
