// What one bucket click costs on the raster path for a full-HD barrier mask: flood from the
// click, dilate by 2, trace the outline, simplify it, and collect the enclosed holes.
#include "geometry/bucket_raster_search.h"
#include "geometry/utilities.h"
#include "support/bucket_mask.h"

#include <benchmark/benchmark.h>

using benchscene::bucketBarrierMask;

// Times the whole bucket click twice, once through Utilities with a separate QImage for each step
// and once through BucketRasterSearch, then times the flood, dilation, trace and hole steps alone.
// The benchmarks share one barrier mask and one click at (960, 150), and the mask is built before
// the timed loop. In both full passes the traced contour feeds two steps: simplification, after
// conversion to floating-point points, and the hole search. The single-step benchmarks prepare
// their inputs ahead of the loop, so only the named step is measured. Results go to DoNotOptimize
// or a counter so the work is not discarded.
static void BM_BucketRasterRegion1080p(benchmark::State& state)
{
    const QImage barrier = bucketBarrierMask();
    const Utilities& utilities = Utilities::instance();
    size_t outlinePoints = 0;
    size_t holes = 0;
    for (auto _ : state) {
        const QImage region = utilities.floodFillRegionMask(barrier, QPoint(960, 150));
        const bool open = utilities.regionTouchesBoundary(region);
        const QImage grown = utilities.dilateRegionMask(region, 2);
        const std::vector<QPoint> contour = utilities.traceRegionContour(grown);
        std::vector<QPointF> outline(contour.begin(), contour.end());
        const std::vector<QPointF> simple = utilities.simplifyClosedContour(outline, 1.0);
        const auto holeContours = utilities.collectEnclosedHoleContours(region, barrier, contour);
        outlinePoints = simple.size();
        holes = holeContours.size();
        benchmark::DoNotOptimize(open);
    }
    state.counters["outline"] = double(outlinePoints);
    state.counters["holes"] = double(holes);
}
BENCHMARK(BM_BucketRasterRegion1080p)->Unit(benchmark::kMillisecond);

// The same steps as the bucket click runs them now: one byte plane, within the region's bounds.
static void BM_BucketRasterSearch1080p(benchmark::State& state)
{
    const QImage barrier = bucketBarrierMask();
    const Utilities& utilities = Utilities::instance();
    size_t outlinePoints = 0;
    size_t holes = 0;
    for (auto _ : state) {
        // A new object per iteration makes its setup part of the measured cost and lets no flood
        // result carry over into the next click.
        BucketRasterSearch search;
        // This has to come first: the calls below take no mask and work from what the flood left
        // in the object.
        search.flood(barrier, QPoint(960, 150));
        const bool open = search.touchesBoundary();
        // The 2 matches the dilation radius of the Utilities pass, just as the 1.0 tolerance below
        // does, so both passes do comparable work.
        const std::vector<QPoint> contour = search.outerContour(2);
        std::vector<QPointF> outline(contour.begin(), contour.end());
        const std::vector<QPointF> simple = utilities.simplifyClosedContour(outline, 1.0);
        const auto holeContours = search.holeContours(contour);
        outlinePoints = simple.size();
        holes = holeContours.size();
        benchmark::DoNotOptimize(open);
    }
    // These are the sizes from the last iteration; set beside the counters of the Utilities pass,
    // they show whether both routes found the same amount of outline and holes.
    state.counters["outline"] = double(outlinePoints);
    state.counters["holes"] = double(holes);
}
BENCHMARK(BM_BucketRasterSearch1080p)->Unit(benchmark::kMillisecond);

static void BM_BucketTraceOnly1080p(benchmark::State& state)
{
    const QImage barrier = bucketBarrierMask();
    const Utilities& utilities = Utilities::instance();
    // Flood and dilation run once here, outside the loop, which leaves only the trace in the time.
    const QImage grown =
        utilities.dilateRegionMask(utilities.floodFillRegionMask(barrier, QPoint(960, 150)), 2);
    size_t points = 0;
    for (auto _ : state) {
        const std::vector<QPoint> contour = utilities.traceRegionContour(grown);
        points = contour.size();
        benchmark::DoNotOptimize(contour.data());
    }
    state.counters["points"] = double(points);
}
BENCHMARK(BM_BucketTraceOnly1080p)->Unit(benchmark::kMillisecond);

static void BM_BucketFloodOnly1080p(benchmark::State& state)
{
    const QImage barrier = bucketBarrierMask();
    for (auto _ : state) {
        const QImage region = Utilities::instance().floodFillRegionMask(barrier, QPoint(960, 150));
        benchmark::DoNotOptimize(region.constBits());
    }
}
BENCHMARK(BM_BucketFloodOnly1080p)->Unit(benchmark::kMillisecond);

static void BM_BucketDilateOnly1080p(benchmark::State& state)
{
    const QImage region =
        Utilities::instance().floodFillRegionMask(bucketBarrierMask(), QPoint(960, 150));
    for (auto _ : state) {
        const QImage grown = Utilities::instance().dilateRegionMask(region, 2);
        benchmark::DoNotOptimize(grown.constBits());
    }
}
BENCHMARK(BM_BucketDilateOnly1080p)->Unit(benchmark::kMillisecond);

static void BM_BucketHolesOnly1080p(benchmark::State& state)
{
    const QImage barrier = bucketBarrierMask();
    const QImage region = Utilities::instance().floodFillRegionMask(barrier, QPoint(960, 150));
    // Traced from the region as flooded, without the dilation by 2 that the full passes apply
    // before tracing.
    const auto contour = Utilities::instance().traceRegionContour(region);
    for (auto _ : state) {
        const auto holes =
            Utilities::instance().collectEnclosedHoleContours(region, barrier, contour);
        benchmark::DoNotOptimize(holes.data());
    }
}
BENCHMARK(BM_BucketHolesOnly1080p)->Unit(benchmark::kMillisecond);
