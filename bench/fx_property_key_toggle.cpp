// What one key toggle of an effect property costs when the entry's clip already holds 500 keys:
// a scene Grain clip whose strength is keyed at every second frame, toggled at a frame without a
// key (adds one) and back (removes it), each with its own undo step (target under 5 ms). The
// figure family on a layer of 100 key frames is measured the same way.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/fx_property_catalog.h"

namespace {

constexpr int kPropertyKeys = 500;

FxValue benchReal(double v)
{
    FxValue value;
    value.v = v;
    return value;
}

void keyEverySecondFrame(FxProperty& property)
{
    for (int k = 0; k < kPropertyKeys; ++k)
        setFxPropertyKey(property, k * 2, benchReal(0.001 * k), 1);
}

void buildSceneClip()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    SceneFx grain;
    grain.type = SceneFxGrain;
    d.sceneKeys.fxAt(0) = {grain};
    d.playhead = 0;
    d.toggleSceneFxPropertyAnimated(0, QStringLiteral("grainStrength"));
    FxClip& clip = d.sceneKeys.sceneFxClips.at(0);
    keyEverySecondFrame(*findFxProperty(clip, QStringLiteral("grainStrength")));
    Undo::instance().clearAll();
    d.invalidateFinalFrameCache();
}

void buildFigureClip()
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    Figure figure;
    figure.id = 1;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(40.0, 0.0);
    bone.setLengthAndAngle();
    figure.addSegment(bone);
    FigureFx blur;
    blur.type = FigureFxBlur;
    figure.fxStack = {blur};
    for (int key = 0; key < 100; ++key)
        d.layers[0].frames[key * 10].figures = {figure};
    d.activeLayer = 0;
    d.selectedFigures = {1};
    d.playhead = 0;
    d.toggleFigureFxPropertyAnimated(0, QStringLiteral("blurRadius"));
    FxClip& clip = d.layers[0].fxClips.at(0);
    keyEverySecondFrame(*findFxProperty(clip, QStringLiteral("blurRadius")));
    Undo::instance().clearAll();
    d.invalidateFinalFrameCache();
}

} // namespace

static void BM_SceneFxKeyToggleOn500Keys(benchmark::State& state)
{
    buildSceneClip();
    Director& d = Director::instance();
    d.playhead = 501; // between the keys at 500 and 502
    for (auto _ : state)
        d.toggleSceneFxPropertyKey(0, QStringLiteral("grainStrength"));
    state.counters["keys"] =
        double(findFxProperty(d.sceneKeys.sceneFxClips.at(0), QStringLiteral("grainStrength"))
                   ->keys.size());
}
BENCHMARK(BM_SceneFxKeyToggleOn500Keys)->Unit(benchmark::kMillisecond);

static void BM_FigureFxKeyToggleOn500Keys(benchmark::State& state)
{
    buildFigureClip();
    Director& d = Director::instance();
    d.playhead = 501;
    for (auto _ : state)
        d.toggleFigureFxPropertyKey(0, QStringLiteral("blurRadius"));
    state.counters["keys"] = double(
        findFxProperty(d.layers[0].fxClips.at(0), QStringLiteral("blurRadius"))->keys.size());
}
BENCHMARK(BM_FigureFxKeyToggleOn500Keys)->Unit(benchmark::kMillisecond);
