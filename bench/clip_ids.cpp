// What handing out a clip id costs: getNextGroupId rescans every clip and layer on each call, so
// a command that makes several clips pays the scan each time. 200 clips of 10 keys, each key
// holding three figures (one showing another clip), asked 100 times in a row.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"

namespace {

constexpr int kClips = 200;
constexpr int kClipIdsKeys = 10;
constexpr int kCalls = 100;

Figure idBenchFigure(int id, int showsClip)
{
    Figure figure;
    figure.id = id;
    for (int s = 0; s < 2; ++s) {
        Segment bone;
        bone.id = s + 1;
        bone.parent = s - 1;
        bone.location = QPointF(0.0, 20.0);
        bone.setLengthAndAngle();
        figure.segments.push_back(bone);
    }
    figure.segments[1].segGroupId = showsClip;
    return figure;
}

void buildIdScene()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.groups.resize(kClips);
    for (int c = 0; c < kClips; ++c) {
        Group& clip = d.groups[static_cast<std::size_t>(c)];
        clip.id = c;
        clip.layers.assign(1, Layer());
        for (int k = 0; k < kClipIdsKeys; ++k) {
            Frame& key = clip.layers[0].frames[k];
            key.figures.push_back(idBenchFigure(1, -1));
            key.figures.push_back(idBenchFigure(2, -1));
            key.figures.push_back(idBenchFigure(3, c > 0 ? c - 1 : -1));
        }
    }
}

} // namespace

static void BM_NextGroupIdOver200ClipsOf10Keys(benchmark::State& state)
{
    buildIdScene();
    Director& d = Director::instance();
    for (auto _ : state) {
        int id = 0;
        for (int i = 0; i < kCalls; ++i)
            id += d.getNextGroupId();
        benchmark::DoNotOptimize(id);
    }
    // The time of one call (the target is below 1 ms).
    state.counters["per_call"] = benchmark::Counter(
        kCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextGroupIdOver200ClipsOf10Keys)->Unit(benchmark::kMillisecond);
