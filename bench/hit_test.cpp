// Hit testing on a busy frame: 910 stick figures of 11 segments (10,010 segments), the searches
// a pointer move runs (nearest tip or root, then the segment body under the pointer).
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <benchmark/benchmark.h>

#include <QPointF>

#include <vector>

namespace {

CowVector<Figure> busyFrame()
{
    CowVector<Figure> figures;
    Utilities& u = Utilities::instance();
    for (int i = 0; i < 910; ++i) {
        Figure f = u.makeVrel();
        f.location = QPointF((i % 35) * 60.0 - 1000.0, (i / 35) * 45.0 - 600.0);
        // A few bent and circular bones so that every body test runs.
        if (i % 7 == 0) {
            f.segments[2].curve = 20.0;
            f.segments[3].bendy = true;
            f.segments[3].curve = 45.0;
        }
        figures.push_back(f);
    }
    return figures;
}

// Pointer positions spread over the frame, on and off the figures.
std::vector<QPointF> pointerPath()
{
    std::vector<QPointF> points;
    for (int i = 0; i < 64; ++i)
        points.emplace_back(-1000.0 + i * 33.7, -600.0 + (i * 97 % 1200));
    return points;
}

void BM_PointerMoveHitTest(benchmark::State& state)
{
    const CowVector<Figure> figures = busyFrame();
    const std::vector<QPointF> points = pointerPath();
    Utilities& u = Utilities::instance();
    const FigureHitOptions options;
    size_t i = 0;
    for (auto _ : state) {
        const QPointF& p = points[i++ % points.size()];
        const FigureHit tip = u.findClosestPointAmong(figures, p, options);
        const FigureHit body = u.findClosestSegmentAmong(figures, p, options);
        benchmark::DoNotOptimize(tip);
        benchmark::DoNotOptimize(body);
    }
    state.counters["segments"] = 10010;
    state.SetLabel("one pointer move: nearest point and segment body, 10,010 segments; "
                   "target under 2 ms");
}
BENCHMARK(BM_PointerMoveHitTest)->Unit(benchmark::kMillisecond);

void BM_NearestPointOnly(benchmark::State& state)
{
    const CowVector<Figure> figures = busyFrame();
    const std::vector<QPointF> points = pointerPath();
    Utilities& u = Utilities::instance();
    const FigureHitOptions options;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            u.findClosestPointAmong(figures, points[i++ % points.size()], options));
}
BENCHMARK(BM_NearestPointOnly)->Unit(benchmark::kMillisecond);

void BM_SegmentBodyOnly(benchmark::State& state)
{
    const CowVector<Figure> figures = busyFrame();
    const std::vector<QPointF> points = pointerPath();
    Utilities& u = Utilities::instance();
    const FigureHitOptions options;
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            u.findClosestSegmentAmong(figures, points[i++ % points.size()], options));
}
BENCHMARK(BM_SegmentBodyOnly)->Unit(benchmark::kMillisecond);

} // namespace
