// What an in-between costs: one layer-frame of a figure holding 500 strokes of 50 cubics tweened
// between two keys (fitting for display and precise), the re-priming of a span after one edit of
// its key, and the memory the resolved-frame cache really takes against its own estimate.
//
// The refit of 500 strokes whose cubic counts differ (target under 5 ms an in-between): 4.7 to
// 5.6 ms for display and 7.0 to 7.3 ms precise under a load of 7, each stroke fitted in turn.
// With the fit's lengths taken by a plain root in place of hypot and the refits shared out with
// three kept threads, under a load of 5 to 10: 2.6 to 3.2 ms and 3.3 to 4.3 ms (each fitted in
// turn with the plain root, alternately: 2.4 to 5.1 ms and 3.6 to 6.4 ms).
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "support/ink_scene.h"

#include <cmath>

using benchscene::heapBytesInUse;

namespace {

constexpr int kStrokes = 500;
constexpr int kCubics = 50;
constexpr int kSpan = 10; // keys at 0 and 10

// One ink figure; `shift` moves and bends every stroke so the two keys differ everywhere.
Figure tweenInkFigure(double shift)
{
    Figure figure;
    figure.id = 1;
    Segment ink;
    ink.id = 1;
    ink.inkLocalSpace = true;
    ink.inkRestBounds = QRectF(0, 0, 2000, 2000);
    for (int i = 0; i < kStrokes; ++i) {
        DrawingStroke stroke;
        for (int s = 0; s < kCubics; ++s) {
            ThickCubic span;
            span.p0 = QPointF(s * 8.0 + shift, i * 3.0 + shift * 0.5);
            span.cp1 = span.p0 + QPointF(3.0, 1.0 + shift * 0.1);
            span.cp2 = span.p0 + QPointF(6.0, -1.0 - shift * 0.1);
            span.p3 = span.p0 + QPointF(8.0, 0.0);
            stroke.curves.push_back(span);
        }
        stroke.id = QStringLiteral("stroke-%1").arg(i);
        ink.drawingStrokes.push_back(stroke);
    }
    figure.segments.push_back(ink);
    return figure;
}

void resetTweenScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(tweenInkFigure(0.0));
    d.layers[0].frames[0].tweenType = 1;
    d.layers[0].frames[kSpan].figures.push_back(tweenInkFigure(12.0));
    d.invalidateFinalFrameCache();
}

} // namespace

// One in-between resolved from scratch (no cache): precise 0 is what the canvas asks for.
static void BM_InBetweenOf500x50Strokes(benchmark::State& state)
{
    resetTweenScene();
    Director& d = Director::instance();
    const bool precise = state.range(0) != 0;
    for (auto _ : state) {
        Frame f = d.tweenFrame(0, kSpan, 0.5, 0, false, precise);
        benchmark::DoNotOptimize(f);
    }
    state.counters["strokes"] = kStrokes;
}
BENCHMARK(BM_InBetweenOf500x50Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same when the end key drew every stroke with another number of cubics: each pair is
// resampled and refitted.
static void BM_InBetweenRefitOf500Strokes(benchmark::State& state)
{
    resetTweenScene();
    Director& d = Director::instance();
    Frame& end = d.layers[0].frames[kSpan];
    for (DrawingStroke& stroke : end.figures[0].segments[0].drawingStrokes)
        stroke.curves.pop_back();
    const bool precise = state.range(0) != 0;
    for (auto _ : state) {
        Frame f = d.tweenFrame(0, kSpan, 0.5, 0, false, precise);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_InBetweenRefitOf500Strokes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// An edit of the end key invalidates its frame, then the span is primed again as the canvas
// does after the edit.
static void BM_RePrimeAfterOneEdit(benchmark::State& state)
{
    resetTweenScene();
    Director& d = Director::instance();
    d.primeFinalFrameCache(0, kSpan);
    double dx = 1.0;
    for (auto _ : state) {
        Frame& key = d.layers[0].frames[kSpan];
        key.figures[0].segments[0].drawingStrokes[0].curves[0].p3 += QPointF(dx, 0.0);
        dx = -dx;
        d.invalidateFinalFrameCacheForKeyChange(kSpan);
        d.primeFinalFrameCache(0, kSpan);
    }
    state.counters["cached"] = double(d.finalFrameCache.size());
}
BENCHMARK(BM_RePrimeAfterOneEdit)->Unit(benchmark::kMillisecond);

// Heap growth of priming the span against the cache's own estimate (a ratio near or below 1
// means the budget is not understated).
static void BM_CacheMemoryAgainstEstimate(benchmark::State& state)
{
    resetTweenScene();
    Director& d = Director::instance();
    double real = 0.0;
    double estimate = 0.0;
    for (auto _ : state) {
        d.invalidateFinalFrameCache();
        const std::size_t before = heapBytesInUse();
        d.primeFinalFrameCache(0, kSpan);
        real = double(heapBytesInUse()) - double(before);
        estimate = double(d.finalFrameCacheBytes);
    }
    state.counters["realMiB"] = real / 1048576.0;
    state.counters["estimateMiB"] = estimate / 1048576.0;
    state.counters["real/estimate"] = estimate > 0.0 ? real / estimate : 0.0;
}
BENCHMARK(BM_CacheMemoryAgainstEstimate)->Iterations(5)->Unit(benchmark::kMillisecond);
