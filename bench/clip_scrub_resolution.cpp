// What resolving clip instances costs while the playhead is scrubbed: 30 instances playing on,
// each showing a clip of 3 layers with 200 keys, resolved for every instance at every new frame
// as the canvas does, with the ratio of resolutions the 16-entry cache of resolved clip frames
// answered. The instances share 2 clips, or show 28 (two characters of 14 parts) or 30 distinct
// ones: more distinct clips than cache entries leave nothing to hit.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"

namespace {

constexpr int kInstances = 30;
constexpr int kClipLayers = 3;
constexpr int kClipScrubResolutionClipKeys = 200;

Figure scrubBone(int id, double length)
{
    Figure figure;
    figure.id = id;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(length, 0.0);
    bone.setLengthAndAngle();
    figure.segments.push_back(bone);
    return figure;
}

void buildScrubScene(int distinctClips)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    for (int c = 0; c < distinctClips; ++c) {
        Group clip;
        clip.id = c;
        clip.layers.assign(kClipLayers, Layer());
        for (int l = 0; l < kClipLayers; ++l)
            for (int k = 0; k < kClipScrubResolutionClipKeys; ++k)
                clip.layers[static_cast<std::size_t>(l)].frames[k].figures.push_back(
                    scrubBone(10 * l + 1, 10.0 + k));
        d.groups.push_back(clip);
    }
    d.layers.assign(1, Layer());
    Frame& key = d.layers[0].frames[0];
    for (int i = 0; i < kInstances; ++i) {
        Figure holder = scrubBone(100 + i, 50.0);
        holder.segments[0].segGroupId = i % distinctClips;
        holder.segments[0].segGroupFrame = -1; // plays on
        key.figures.push_back(holder);
    }
    d.clearMorphCache();
}

} // namespace

static void BM_ScrubResolving30ClipInstances(benchmark::State& state)
{
    const int distinct = static_cast<int>(state.range(0));
    buildScrubScene(distinct);
    Director& d = Director::instance();
    const int buildsBefore = d.resolvedClipFrameBuilds;
    long long lookups = 0;
    int frame = 0;
    Frame shown;
    for (auto _ : state) {
        frame = (frame + 1) % kClipScrubResolutionClipKeys;
        for (int i = 0; i < kInstances; ++i) {
            int clipFrame = 0;
            d.resolveClipInstanceDisplay(0, 0, frame, 100 + i, 1, i % distinct, shown, clipFrame,
                                         -1);
            ++lookups;
        }
        benchmark::DoNotOptimize(shown);
    }
    const double builds = d.resolvedClipFrameBuilds - buildsBefore;
    state.counters["distinct_clips"] = distinct;
    state.counters["cache_hit_ratio"] = lookups > 0 ? 1.0 - builds / double(lookups) : 0.0;
}
BENCHMARK(BM_ScrubResolving30ClipInstances)
    ->Arg(2)
    ->Arg(28)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond);
