// What the eraser and the blob brush cost in polygon work: one circular eraser dab cut out of a
// large fill, and the filled outline of a long variable-width chain.
#include "drawing/drawing_ink_eraser.h"
#include "geometry/blob_polygon_ops.h"
#include "geometry/clipper_util.h"

#include <benchmark/benchmark.h>

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A wavy closed outline of n vertices, roughly 400 units across.
ClipperUtil::Ring wavyFill(int n)
{
    ClipperUtil::Ring ring;
    ring.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = 200.0 + 12.0 * std::sin(a * 37.0) + 5.0 * std::cos(a * 113.0);
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return ring;
}

} // namespace

static void BM_EraserDabOnLargeFill(benchmark::State& state)
{
    const ClipperUtil::FillRings rings{wavyFill(int(state.range(0)))};
    QPainterPath dab;
    dab.addEllipse(QPointF(195.0, 10.0), 12.0, 12.0);
    for (auto _ : state) {
        auto sets = ClipperUtil::differenceFillRingsWithEraser(rings, dab, 1.0);
        benchmark::DoNotOptimize(sets.data());
    }
    state.counters["dabs/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EraserDabOnLargeFill)->Arg(5000)->Unit(benchmark::kMillisecond);

// The whole eraser step on a filled stroke whose outline flattens to about n vertices: hit test,
// fill rings, difference and the pieces rebuilt as strokes.
static void BM_EraserDabOnFilledStroke(benchmark::State& state)
{
    const ClipperUtil::Ring ring = wavyFill(int(state.range(0)) / 16 * 3);
    DrawingStroke fill;
    for (std::size_t i = 0; i + 3 <= ring.size(); i += 3) {
        ThickCubic c;
        c.p0 = ring[i];
        c.cp1 = ring[i + 1];
        c.cp2 = ring[i + 2];
        c.p3 = ring[(i + 3) % ring.size()];
        fill.curves.push_back(c);
    }
    fill.filled = true;
    fill.closed = true;
    fill.hasThickness = true;
    fill.thickness = 0.0;
    QPainterPath dab;
    dab.addEllipse(QPointF(195.0, 10.0), 12.0, 12.0);
    for (auto _ : state) {
        std::vector<DrawingStroke> strokes{fill};
        benchmark::DoNotOptimize(eraseFilledDrawingStrokes(strokes, dab, 2.0, 1.0, nullptr));
    }
    state.counters["dabs/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EraserDabOnFilledStroke)->Arg(5000)->Unit(benchmark::kMillisecond);

static void chainOutline(benchmark::State& state, bool variable)
{
    const int n = int(state.range(0));
    std::vector<QPointF> points;
    std::vector<double> widths;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        points.emplace_back(1000.0 * t, 80.0 * std::sin(t * 12.0));
        widths.push_back(variable ? 4.0 + 6.0 * (0.5 + 0.5 * std::sin(t * 40.0)) : 7.0);
    }
    for (auto _ : state) {
        auto sets = ClipperUtil::strokeSilhouetteFromSampleChain(points, widths, false, 0);
        benchmark::DoNotOptimize(sets.data());
    }
}

static void BM_VariableWidthChainOutline(benchmark::State& state)
{
    chainOutline(state, true);
}
BENCHMARK(BM_VariableWidthChainOutline)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same chain at one width, for comparison: the clipper's own offsetting.
static void BM_ConstantWidthChainOutline(benchmark::State& state)
{
    chainOutline(state, false);
}
BENCHMARK(BM_ConstantWidthChainOutline)->Arg(2000)->Unit(benchmark::kMillisecond);
