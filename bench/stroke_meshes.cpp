// What the ink meshes cost: the ribbon of one sample chain, rebuilding every stroke mesh of a
// figure, and the fill of the live preview's ring. The ear clipper (cubic at worst) and the ring
// splitter (quadratic) are measured on their own: the live fill goes through neither unless its
// ring crosses itself, so they are not part of its budget.
#include "drawing/drawing_stroke_meshes.h"
#include "drawing/stroke_ribbon_mesh.h"
#include "geometry/polygon_triangulation.h"
#include "geometry/stroke_fill_rings.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

// A wavy chain of n samples, 2 units apart, with a varying width.
std::vector<StrokeGeometry::StrokeSample> wavyChain(int n)
{
    std::vector<StrokeGeometry::StrokeSample> samples;
    samples.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double x = 2.0 * i;
        samples.push_back({QPointF(x, 40.0 * std::sin(x / 37.0)), 3.0 + 2.0 * std::sin(x / 11.0)});
    }
    return samples;
}

// A hand-drawn-like stroke: six curved spans, about 120 units long.
DrawingStroke curvedStroke(double x0, double y0)
{
    DrawingStroke s;
    for (int i = 0; i < 6; ++i) {
        ThickCubic c;
        c.p0 = QPointF(x0 + 20.0 * i, y0);
        c.cp1 = c.p0 + QPointF(6, 8);
        c.cp2 = c.p0 + QPointF(14, -8);
        c.p3 = c.p0 + QPointF(20, 0);
        c.pressure0 = 0.4;
        c.pressureCp1 = 0.9;
        c.pressureCp2 = 0.9;
        c.pressure1 = 0.4;
        s.curves.push_back(c);
    }
    s.thickness = 4.0;
    s.hasThickness = true;
    return s;
}

// A closed, simple, wavy ring of n points about 400 units across.
ClipperUtil::Ring wavyRing(int n)
{
    ClipperUtil::Ring ring;
    ring.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = 200.0 + 15.0 * std::sin(a * 23.0);
        ring.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return ring;
}

// A figure-eight of n points: a lemniscate crossing itself once in the middle.
ClipperUtil::Ring figureEightRing(int n)
{
    ClipperUtil::Ring ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        ring.emplace_back(300.0 * std::sin(a), 150.0 * std::sin(a) * std::cos(a));
    }
    return ring;
}

} // namespace

static void BM_RibbonMesh(benchmark::State& state)
{
    const auto samples = wavyChain(int(state.range(0)));
    for (auto _ : state) {
        DrawingStrokeMesh mesh;
        appendStrokeRibbonMesh(samples, mesh, nullptr, false, 0);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RibbonMesh)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Every stroke mesh of a figure, as the ink renderer rebuilds them when its cache is stale.
static void BM_FigureStrokeMeshRebuild(benchmark::State& state)
{
    const int strokes = int(state.range(0));
    Figure figure;
    figure.segments.resize(4);
    for (int i = 0; i < strokes; ++i)
        figure.segments[std::size_t(i % 4)].drawingStrokes.push_back(
            curvedStroke(10.0 * (i % 30), 12.0 * (i / 30)));
    for (auto _ : state) {
        DrawingStrokeMeshBuildInfo info;
        auto meshes =
            buildDrawingStrokeMeshes(figure, figure.drawingStrokeSmoothing, &info, nullptr);
        benchmark::DoNotOptimize(meshes.data());
    }
    state.SetItemsProcessed(state.iterations() * strokes);
}
BENCHMARK(BM_FigureStrokeMeshRebuild)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The live fill preview's mesh of a simple ring (the repair checks included).
static void BM_LiveFillPreviewMesh(benchmark::State& state)
{
    const ClipperUtil::FillRings rings{wavyRing(int(state.range(0)))};
    for (auto _ : state) {
        auto mesh = buildDrawingStrokeFillMeshFromRings(rings, false);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
}
BENCHMARK(BM_LiveFillPreviewMesh)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same when the ring crosses itself: split into loops, each filled.
static void BM_LiveFillPreviewMeshCrossing(benchmark::State& state)
{
    const ClipperUtil::FillRings rings{figureEightRing(int(state.range(0)))};
    for (auto _ : state) {
        auto mesh = buildDrawingStrokeFillMeshFromRings(rings, false);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
}
BENCHMARK(BM_LiveFillPreviewMeshCrossing)->Arg(1000)->Unit(benchmark::kMillisecond);

// Off the live budget: the single-ring ear clipper and the ring splitter.
static void BM_EarClipRing(benchmark::State& state)
{
    const ClipperUtil::Ring ring = wavyRing(int(state.range(0)));
    for (auto _ : state) {
        DrawingStrokeMesh mesh;
        triangulatePolygonIntoMesh(ring, mesh);
        benchmark::DoNotOptimize(mesh.indices.data());
    }
}
BENCHMARK(BM_EarClipRing)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

static void BM_SplitSelfIntersectingRing(benchmark::State& state)
{
    const ClipperUtil::Ring ring = figureEightRing(int(state.range(0)));
    for (auto _ : state) {
        auto loops = splitSelfIntersectingRing(ring);
        benchmark::DoNotOptimize(loops.data());
    }
}
BENCHMARK(BM_SplitSelfIntersectingRing)->Arg(1000)->Unit(benchmark::kMillisecond);
