// What the first display after an edit costs with bone dynamics: frame 1000 of a layer whose
// figure swings a chain of six dynamic segments, simulated from frame 0 (with the two-second
// warm-up), as the canvas pays it when the animation has just changed.
#include "director/core/director.h"
#include "model/interpolation_options.h"

#include <benchmark/benchmark.h>

namespace {

Segment dynamicsBenchBone(int id, int parent, QPointF location, bool dynamic)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    s.dynamics = dynamic;
    return s;
}

Frame dynamicsBenchKey(double x)
{
    Figure f;
    f.id = 1;
    f.location = QPointF(x, 0);
    f.addSegment(dynamicsBenchBone(1, -1, QPointF(0, -60), false));
    f.addSegment(dynamicsBenchBone(2, 1, QPointF(-40, 30), false));
    f.addSegment(dynamicsBenchBone(3, 1, QPointF(40, 30), false));
    // Two tails of three dynamic segments each.
    for (int i = 0; i < 6; ++i) {
        const int id = 10 + i;
        const int parent = i % 3 == 0 ? 1 : id - 1;
        f.addSegment(dynamicsBenchBone(id, parent, QPointF(i < 3 ? -20 : 20, 25), true));
    }
    Frame key;
    key.figures.push_back(f);
    key.tweenType = InterpolationOptions::EaseInOut;
    return key;
}

} // namespace

static void BM_BoneDynamicsFrameAfterEdit(benchmark::State& state)
{
    Director& d = Director::instance();
    d.fps = 24;
    d.layers.assign(1, Layer());
    for (int k = 0; k <= 10; ++k)
        d.layers[0].frames[k * 100] = dynamicsBenchKey(k % 2 == 0 ? -300.0 : 300.0);
    d.invalidateFinalFrameCache();
    for (auto _ : state) {
        d.invalidateFinalFrameCache();
        benchmark::DoNotOptimize(d.getFinalFrame(1000, 0, false));
    }
    state.counters["simulatedFrames"] = double(d.liveDynamics.layerEntries.at(0).states.size());
    d.layers.clear();
    d.invalidateFinalFrameCache();
}
BENCHMARK(BM_BoneDynamicsFrameAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(5);
