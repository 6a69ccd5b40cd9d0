// What resolving the effect stacks of one frame costs: 100 figures with four keyed effect clips
// each, two keyed layer effects and eight keyed scene filters plus one emitter, resolved as the
// display path does for every frame drawn (figure stacks, layer stack, scene stack).
#include <benchmark/benchmark.h>

#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"

#include <vector>

namespace {

// Every property of the clip gets keys at 0, 30 and 60, so each value is tweened at the frame.
void keyEveryProperty(FxClip& clip)
{
    for (FxProperty& property : clip.properties) {
        const FxValue start = property.staticValue;
        FxValue end = start;
        end.v += 10.0;
        end.y += 5.0;
        end.intValue += 3;
        end.flag = !end.flag;
        end.color = QColor(200, 40, 90);
        setFxPropertyKey(property, 0, start, 1);
        setFxPropertyKey(property, 30, end, 4);
        setFxPropertyKey(property, 60, start, 1);
    }
}

struct FxResolutionScene
{
    static constexpr int kFigures = 100;
    std::vector<FxClip> layerClips;
    std::vector<FxClip> sceneClips;
    std::vector<SceneFx> storedEmitters;

    FxResolutionScene()
    {
        const int figureTypes[] = {FigureFxGlow, FigureFxDropShadow, FigureFxBlur, FigureFxOutline};
        int nextId = 1;
        for (int figure = 0; figure < kFigures; ++figure) {
            std::vector<FigureFx> stack;
            for (int type : figureTypes) {
                FigureFx fx;
                fx.type = type;
                stack.push_back(fx);
            }
            stampFigureFxClipIds(stack, layerClips, nextId, 0, figure, true);
        }
        std::vector<FigureFx> layerStack(2);
        layerStack[1].type = FigureFxColorize;
        stampLayerFxClipIds(layerStack, layerClips, nextId, 0, true);
        for (FxClip& clip : layerClips)
            keyEveryProperty(clip);

        const int sceneTypes[] = {SceneFxGrain,
                                  SceneFxNoise,
                                  SceneFxPixelate,
                                  SceneFxOldTv,
                                  SceneFxVhs,
                                  SceneFxColorAdjust,
                                  SceneFxChromaticAberration,
                                  SceneFxInvert};
        std::vector<SceneFx> sceneStack;
        for (int type : sceneTypes) {
            SceneFx fx;
            fx.type = type;
            sceneStack.push_back(fx);
        }
        int nextSceneId = 1;
        stampSceneFxClipIds(sceneStack, sceneClips, nextSceneId, true);
        for (FxClip& clip : sceneClips)
            keyEveryProperty(clip);
        SceneFx emitter;
        emitter.type = SceneFxParticles;
        storedEmitters.push_back(emitter);
    }
};

void BM_ResolveFrameFxStacks(benchmark::State& state)
{
    const FxResolutionScene scene;
    double frame = 17.5;
    for (auto _ : state) {
        std::size_t entries = 0;
        // The display path resolves into its own copy of the frame's figures; a figure with
        // clips replaces its stored stack, so one vector serves every figure here.
        std::vector<FigureFx> stack;
        for (int figure = 0; figure < FxResolutionScene::kFigures; ++figure) {
            resolveFigureFxStack(stack, scene.layerClips, frame, figure);
            entries += stack.size();
        }
        const std::vector<FigureFx> layer = layerFxStackFromClips(scene.layerClips, 0, frame);
        const std::vector<SceneFx> filters =
            sceneFxStackFromFilterClips(scene.sceneClips, scene.storedEmitters, frame);
        entries += layer.size() + filters.size();
        benchmark::DoNotOptimize(entries);
        frame = frame > 50 ? 17.5 : frame + 1.0;
    }
}
BENCHMARK(BM_ResolveFrameFxStacks)->Unit(benchmark::kMicrosecond);

} // namespace
