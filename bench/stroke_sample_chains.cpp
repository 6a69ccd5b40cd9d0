// What sampling a drawn figure into ribbon chains costs: every outline, mesh and hit-test rebuild
// of a figure starts here. A figure of 500 spans (50 strokes of 10 joined spans, 40 to 80 units
// each); the target is a few milliseconds per figure. The second case measures resampling the
// same spans through a painter path per sample, for comparison.
#include "geometry/drawing_stroke_samples.h"

#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <benchmark/benchmark.h>

#include <QPainterPath>

#include <cmath>

namespace {

Figure figureOf500Spans()
{
    Figure figure;
    Segment segment;
    segment.id = 1;
    for (int s = 0; s < 50; ++s) {
        DrawingStroke stroke;
        QPointF p(20.0 * s, 10.0 * (s % 7));
        for (int k = 0; k < 10; ++k) {
            const double angle = 0.37 * (s + 3 * k);
            const double length = 40.0 + 40.0 * (0.5 + 0.5 * std::sin(1.3 * k + s));
            const QPointF d(length * std::cos(angle), length * std::sin(angle));
            ThickCubic c;
            c.p0 = p;
            c.cp1 = p + d / 3.0 + QPointF(-d.y(), d.x()) * 0.2;
            c.cp2 = p + 2.0 * d / 3.0 - QPointF(-d.y(), d.x()) * 0.15;
            c.p3 = p + d;
            c.pressure0 = 0.6;
            c.pressureCp1 = 0.9;
            c.pressureCp2 = 0.8;
            c.pressure1 = 0.7;
            stroke.curves.push_back(c);
            p = c.p3;
        }
        segment.drawingStrokes.push_back(stroke);
    }
    figure.addSegment(segment);
    return figure;
}

} // namespace

static void BM_SampleChainsOfA500SpanFigure(benchmark::State& state)
{
    const Figure figure = figureOf500Spans();
    size_t samples = 0;
    for (auto _ : state) {
        const auto chains = buildDrawingStrokeSampleChains(figure, figure.drawingStrokeSmoothing,
                                                           &Utilities::instance());
        samples = 0;
        for (const auto& chain : chains)
            samples += chain.size();
        benchmark::DoNotOptimize(chains.data());
    }
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_SampleChainsOfA500SpanFigure)->Unit(benchmark::kMillisecond);

static void BM_SampleChainsPerStrokeWithOptions(benchmark::State& state)
{
    const Figure figure = figureOf500Spans();
    const Segment& segment = figure.segments[0];
    for (auto _ : state) {
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            std::vector<bool> closed;
            const auto chains = buildDrawingStrokeSampleChainsForStroke(
                figure, stroke, figure.drawingStrokeSmoothing, &segment, DrawingInkSampleOptions(),
                &closed);
            benchmark::DoNotOptimize(chains.data());
        }
    }
}
BENCHMARK(BM_SampleChainsPerStrokeWithOptions)->Unit(benchmark::kMillisecond);

// The same sample positions through a painter path searched per sample.
static void BM_PainterPathPerSampleReference(benchmark::State& state)
{
    const Figure figure = figureOf500Spans();
    for (auto _ : state) {
        double sum = 0.0;
        for (const DrawingStroke& stroke : figure.segments[0].drawingStrokes) {
            for (const ThickCubic& c : stroke.curves) {
                QPainterPath path;
                path.moveTo(c.p0);
                path.cubicTo(c.cp1, c.cp2, c.p3);
                const int n = std::clamp(int(std::ceil(path.length() / 2.5)), 8, 196);
                for (int k = 0; k <= n; ++k)
                    sum += path.pointAtPercent(double(k) / n).x();
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PainterPathPerSampleReference)->Unit(benchmark::kMillisecond);
