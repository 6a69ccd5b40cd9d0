// What one Particles emitter costs per drawn frame: the settings of every built-in preset at
// frames 0, 500 and 20000 (the cost must not grow with the frame number), and a dense rain of
// 20000 particles onto a ground line with splashes. Evaluation only, no drawing. Target: at most
// 10 ms per emitter and frame. Reported: the steady state (the first pass paints the sprites).
#include <benchmark/benchmark.h>

#include "model/scene_fx.h"
#include "particles/particle_presets.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <vector>

namespace {

void BM_BuiltinPresetEmitter(benchmark::State& state)
{
    const ParticlePreset& preset =
        ParticlePresets::builtins(SceneFxParticles)[std::size_t(state.range(0))];
    const SceneFx& fx = preset.fx;
    const int frame = int(state.range(1));
    state.SetLabel(preset.name.toStdString());
    std::vector<ParticleBatch> out;
    ParticleSim::appendEmitterBatches(fx, frame, 1920, 1080, 24.0, out); // sprites painted
    std::size_t drawn = 0;
    for (auto _ : state) {
        out.clear();
        ParticleSim::appendEmitterBatches(fx, frame, 1920, 1080, 24.0, out);
        drawn = 0;
        for (const ParticleBatch& b : out)
            drawn += b.instances.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(drawn);
}
BENCHMARK(BM_BuiltinPresetEmitter)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 15, 1), {0, 500, 20000}})
    ->Unit(benchmark::kMicrosecond);

// 20000 particles alive at once, all falling onto a ground line and splashing there; the second
// argument adds turbulence and sway, the dearest paths (three more sines a position, and the
// landing search takes up to 23 positions a particle).
void BM_GroundAndSplashEmitter(benchmark::State& state)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleSpriteRef = ParticleSprites::kRainStreak;
    fx.particleEmitRate = 400.0;
    fx.particleMaxCount = 20000;
    fx.particlePosY = -1.1;
    fx.particleAreaWidth = 1.6;
    fx.particleSpeedMin = 18.0;
    fx.particleSpeedMax = 30.0;
    fx.particleSpreadDeg = 6.0;
    fx.particleLifeMin = 40.0;
    fx.particleLifeMax = 60.0;
    fx.particleDepthVariance = 0.7;
    if (state.range(1) != 0) {
        fx.particleTurbulence = 1.0;
        fx.particleSwayAmount = 2.0;
    }
    fx.particleGroundEnabled = true;
    fx.particleGroundY = 0.85;
    fx.particleSplashCount = 4;
    fx.particlePreWarmFrames = 60;
    const int frame = int(state.range(0));
    std::vector<ParticleBatch> out;
    ParticleSim::appendEmitterBatches(fx, frame, 1920, 1080, 24.0, out);
    std::size_t drawn = 0;
    for (auto _ : state) {
        out.clear();
        ParticleSim::appendEmitterBatches(fx, frame, 1920, 1080, 24.0, out);
        drawn = 0;
        for (const ParticleBatch& b : out)
            drawn += b.instances.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(drawn);
}
BENCHMARK(BM_GroundAndSplashEmitter)
    ->ArgsProduct({{0, 500, 20000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
