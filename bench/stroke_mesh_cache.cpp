// The drawing-stroke mesh cache of the canvas: what a segment of 200 strokes costs when its
// meshes are reused (a hit), rebuilt whole (a stroke changed; also thinned for a view zoomed
// out), and when one stroke is inserted (only that stroke is meshed). Steady state: each figure is
// measured after a first build.
#include <benchmark/benchmark.h>

#include "model/figure.h"
#include "model/segment.h"
#include "viewer/viewer.h"
#include "viewer/viewer_stroke_meshes.h"

#include <QColor>

namespace {

constexpr int kStrokeMeshCacheStrokes = 200;

DrawingStroke benchStroke(int i)
{
    DrawingStroke s;
    const double y = 5.0 + 2.5 * i;
    ThickCubic c;
    c.p0 = {10.0, y};
    c.cp1 = {200.0, y - 40.0};
    c.cp2 = {400.0, y + 40.0};
    c.p3 = {600.0, y};
    s.curves = {c, c};
    s.curves[1].p0 = c.p3;
    s.curves[1].cp1 = {700.0, y - 30.0};
    s.curves[1].cp2 = {800.0, y + 30.0};
    s.curves[1].p3 = {900.0, y};
    s.id = QStringLiteral("bench-%1").arg(i);
    s.thickness = 6.0;
    s.hasThickness = true;
    return s;
}

struct MeshCacheRig
{
    Figure figure;
    Segment segment;
    Viewer viewer;
    Viewer::StrokeMeshRequest request;

    MeshCacheRig()
    {
        figure.id = 3;
        figure.thickness = 6.0;
        segment.id = 1;
        segment.thickness = 1.0;
        for (int i = 0; i < kStrokeMeshCacheStrokes; ++i)
            request.strokes.push_back(benchStroke(i));
        request.colours.assign(request.strokes.size(), QColor(0, 0, 0));
        request.figure = &figure;
        request.segment = &segment;
        request.cacheKey = Viewer::drawingStrokeGlCacheKey(figure.id, segment.id);
        viewer.getOrBuildSegmentStrokeMeshes(request);
    }
};

void BM_MeshCacheHit(benchmark::State& state)
{
    MeshCacheRig rig;
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.viewer.getOrBuildSegmentStrokeMeshes(rig.request));
    state.counters["pairs_built"] = rig.viewer.strokeMeshPairBuilds;
}
BENCHMARK(BM_MeshCacheHit)->Unit(benchmark::kMicrosecond);

void BM_MeshCacheRebuild(benchmark::State& state)
{
    MeshCacheRig rig;
    int flip = 0;
    for (auto _ : state) {
        // A changed stroke (one thickness) signs differently: everything is meshed again.
        rig.request.strokes[0].thickness = 6.0 + (++flip % 2);
        benchmark::DoNotOptimize(rig.viewer.getOrBuildSegmentStrokeMeshes(rig.request));
    }
}
BENCHMARK(BM_MeshCacheRebuild)->Unit(benchmark::kMillisecond);

// The same rebuild for a view zoomed out to between 25 and 50 %: the meshes thinned to the
// view's pixels. "triangles" is the segment's triangle count as built.
void BM_MeshCacheRebuildZoomedOut(benchmark::State& state)
{
    MeshCacheRig rig;
    rig.request.detailBucket = -2;
    int flip = 0;
    const Viewer::DrawingStrokeGlCacheEntry* entry = nullptr;
    for (auto _ : state) {
        rig.request.strokes[0].thickness = 6.0 + (++flip % 2);
        entry = rig.viewer.getOrBuildSegmentStrokeMeshes(rig.request);
        benchmark::DoNotOptimize(entry);
    }
    double triangles = 0.0;
    for (const DrawingStrokeMesh& m : entry->strokeMeshes)
        triangles += double(m.indices.size() / 3);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_MeshCacheRebuildZoomedOut)->Unit(benchmark::kMillisecond);

void BM_MeshCacheInsertOne(benchmark::State& state)
{
    MeshCacheRig rig;
    int serial = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawingStroke extra = benchStroke(kStrokeMeshCacheStrokes / 2);
        extra.id = QStringLiteral("extra-%1").arg(++serial);
        rig.request.strokes.insert(rig.request.strokes.begin() + kStrokeMeshCacheStrokes / 2,
                                   extra);
        rig.request.colours.push_back(QColor(0, 0, 0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(rig.viewer.getOrBuildSegmentStrokeMeshes(rig.request));
        state.PauseTiming();
        rig.request.strokes.erase(rig.request.strokes.begin() + kStrokeMeshCacheStrokes / 2);
        rig.request.colours.pop_back();
        rig.viewer.getOrBuildSegmentStrokeMeshes(rig.request); // back to the base (not timed)
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MeshCacheInsertOne)->Unit(benchmark::kMicrosecond);

} // namespace
