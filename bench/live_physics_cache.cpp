// What re-arming live physics costs: the re-arm after an edit and the rebuild of the preview
// cache of a 300-frame window over 3 layers with 10 falling bodies and one ragdoll of 12
// segments, as the first displayed frame after the edit pays it.
#include "director/director.h"
#include "director/live_physics.h"

#include <benchmark/benchmark.h>

namespace {

Segment liveBenchBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    return s;
}

Figure liveBenchBody(int id, QPointF at)
{
    Figure f;
    f.id = id;
    f.location = at;
    f.physicsEnabled = true;
    f.physicsBodyType = 1;
    f.addSegment(liveBenchBone(1, -1, QPointF(60, 0)));
    f.addSegment(liveBenchBone(2, 1, QPointF(0, 40)));
    return f;
}

// Three layers over 300 frames, 10 falling bodies and a ragdoll of 12 segments, live physics on.
void buildLiveBenchScene(Director& d)
{
    d.fps = 24;
    d.physicsCanvasBounds = true;
    d.physicsEntireScene = true;
    d.physicsExplosions.clear();
    d.layers.assign(3, Layer());
    for (int i = 0; i < 10; ++i) {
        Frame& key = d.layers[std::size_t(i % 3)].frames[0];
        key.figures.push_back(liveBenchBody(i + 1, QPointF(-700.0 + 140.0 * i, -400.0 + 20.0 * i)));
    }
    Figure ragdoll = liveBenchBody(100, QPointF(600, -300));
    ragdoll.segments.clear();
    ragdoll.physicsRagdollAmount = 0.5;
    const int parents[12] = {-1, 1, 2, 3, 1, 5, 1, 7, 4, 9, 4, 11};
    const QPointF tips[12] = {{0, 30},  {0, 30},  {0, 30},   {0, 30}, {-35, 20}, {-30, 25},
                              {35, 20}, {30, 25}, {-15, 45}, {0, 45}, {15, 45},  {0, 45}};
    for (int i = 0; i < 12; ++i)
        ragdoll.addSegment(liveBenchBone(i + 1, parents[i], tips[i]));
    d.layers[0].frames[0].figures.push_back(ragdoll);
    for (Layer& layer : d.layers)
        layer.frames[299] = layer.frames[0];
    d.invalidateFinalFrameCache();
    d.setLivePhysicsEnabled(true);
}

} // namespace

// The re-arm alone: the timeline's own frames are still cached.
static void BM_LivePhysicsRearmAndRebuild(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    Frame shown;
    for (auto _ : state) {
        d.markRuntimePhysicsDirty(false);
        benchmark::DoNotOptimize(getLivePhysicsPreviewFrame(d, 150, 0, shown));
    }
    state.counters["cachedFrames"] =
        d.physicsPreview.valid ? double(d.physicsPreview.frames.at(0).size()) : 0.0;
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsRearmAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// An edit as the user makes one: the scene marked changed drops the timeline's frames as well, so
// the rebuild resolves every frame of the window again.
static void BM_LivePhysicsEditAndRebuild(benchmark::State& state)
{
    Director& d = Director::instance();
    buildLiveBenchScene(d);
    Frame shown;
    for (auto _ : state) {
        d.setSceneDirty();
        benchmark::DoNotOptimize(getLivePhysicsPreviewFrame(d, 150, 0, shown));
    }
    state.counters["cachedFrames"] =
        d.physicsPreview.valid ? double(d.physicsPreview.frames.at(0).size()) : 0.0;
    d.setLivePhysicsEnabled(false);
}
BENCHMARK(BM_LivePhysicsEditAndRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);
