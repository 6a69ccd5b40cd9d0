// Building a Particles emitter card and loading an emitter into it, as the scene stack does on
// every selection and every playhead move. Target: under 50 ms a card. Reported: the steady state
// (built-in sprites, presets and thumbnails already made by an earlier card, as for every card
// after the first) and, separately, loading alone into a card that already exists.
#include <benchmark/benchmark.h>

#include "fx/fx_type_registry.h"
#include "model/scene_fx.h"
#include "panels/particle_scene_fx_widget.h"
#include "particles/particle_presets.h"

#include <memory>

namespace {

// The Snow preset with a few keys, so the keyed rows do their work too.
SceneFx benchEmitter()
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    for (const ParticlePreset& preset : ParticlePresets::builtins(SceneFxParticles))
        if (preset.name == QStringLiteral("Snow"))
            fx = preset.fx;
    fx.tweenType = 0;
    fx.emitterMotion = {{0, 0.0, -1.0, 0, 0}, {24, 0.5, -0.5, 0, 0}, {48, 0.0, -1.0, 0, 0}};
    fx.emitterSize = {{0, 6, 0}, {48, 12, 2}};
    return fx;
}

void BM_BuildAndLoadParticleCard(benchmark::State& state)
{
    const SceneFx fx = benchEmitter();
    { // warm the process-wide sprite registry, preset lists and thumbnails
        ParticleSceneFxWidget warm(nullptr);
        warm.setFx(fx);
    }
    for (auto _ : state) {
        auto card = std::make_unique<ParticleSceneFxWidget>(nullptr);
        card->setFx(fx);
        card->setTitleSwatch(sceneFxSwatch(SceneFxParticles, {36, 18}));
        benchmark::DoNotOptimize(card.get());
    }
}
BENCHMARK(BM_BuildAndLoadParticleCard)->Unit(benchmark::kMillisecond);

void BM_LoadParticleCard(benchmark::State& state)
{
    const SceneFx fx = benchEmitter();
    ParticleSceneFxWidget card(nullptr);
    for (auto _ : state) {
        card.setFx(fx);
        benchmark::DoNotOptimize(card.getFx());
    }
}
BENCHMARK(BM_LoadParticleCard)->Unit(benchmark::kMillisecond);

} // namespace
