// What the canvas pays on every paint for the scene's own properties: one resolution of the
// background, camera, effect stack and wind on a scene with 200 keys of each kind and five scene
// effects per effect key, at a frame between two keys (tweened) and on a key. Steady state: the
// same scene is read again and again, nothing is cached between reads.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/undo/undo.h"

namespace {

constexpr int kScenePropsAtFrameKeys = 200;
constexpr int kScenePropsAtFrameKeySpacing = 5;

std::vector<SceneFx> benchEffectStack(int key)
{
    std::vector<SceneFx> stack;
    for (int type :
         {SceneFxGrain, SceneFxNoise, SceneFxVhs, SceneFxColorAdjust, SceneFxParticles}) {
        SceneFx fx;
        fx.type = type;
        fx.tweenType = 1;
        fx.grainStrength = 0.1 + (key % 7) * 0.05;
        fx.noiseStrength = 0.2 + (key % 5) * 0.05;
        fx.vhsStrength = 0.5 + (key % 3) * 0.1;
        fx.colorHue = (key * 37) % 360 - 180.0;
        fx.particleEmitterId = 1;
        stack.push_back(fx);
    }
    return stack;
}

void buildPropScene(Director& d)
{
    d.sceneKeys.clear();
    for (int i = 0; i < kScenePropsAtFrameKeys; ++i) {
        const int frame = i * kScenePropsAtFrameKeySpacing;
        BackgroundKeyframe& background = d.sceneKeys.backgroundAt(frame);
        GradientData paint(QColor(i % 256, (i * 3) % 256, (i * 7) % 256));
        paint.stops.push_back(GradientStop{0.4 + (i % 3) * 0.1, QColor(20, 40, i % 256)});
        paint.stops.push_back(GradientStop{1.0, QColor(200, 100, 50)});
        background.paint = paint;
        background.tweenType = 1;
        CameraKeyframe& camera = d.sceneKeys.cameraAt(frame);
        camera.rotation = i % 90;
        camera.tweenType = 1;
        d.sceneKeys.fxAt(frame) = benchEffectStack(i);
        WindKeyframe& wind = d.sceneKeys.windAt(frame);
        wind.angle = (i * 13) % 360;
        wind.strength = i % 10;
    }
}

void BM_DisplayPropKeyframe(benchmark::State& state)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    buildPropScene(d);
    // Arg 0: a frame inside a span in the middle of the scene; 1: exactly on a key.
    const int frame =
        (kScenePropsAtFrameKeys / 2) * kScenePropsAtFrameKeySpacing + (state.range(0) == 0 ? 2 : 0);
    for (auto _ : state) {
        DisplayPropKeyframe shown = d.getDisplayPropKeyframe(frame);
        benchmark::DoNotOptimize(shown);
    }
    Director::resetInstance();
    Undo::resetInstance();
}
BENCHMARK(BM_DisplayPropKeyframe)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
