// What the Energy figure effect and the Light Effects emitter cost per drawn frame: both are
// rebuilt from scratch for every frame shown or exported. Batch building only, no drawing.
// Target: below 2 ms per frame each. Reported: the steady state (the first pass warms the
// caches and the allocator).
#include <benchmark/benchmark.h>

#include "fx/figure_aura_batches.h"
#include "model/figure.h"
#include "model/fx_types.h"
#include "model/scene_fx.h"
#include "model/segment.h"
#include "particles/light_fx.h"

#include <cmath>
#include <vector>

namespace {

std::size_t countInstances(const std::vector<ParticleBatch>& batches)
{
    std::size_t n = 0;
    for (const ParticleBatch& b : batches)
        n += b.instances.size();
    return n;
}

// The dearest settings of every mode: 9 splits a bolt (513 points), 8 branches, 200 sparks a
// burst living 30 frames, the flash on; frame 400 of a running emitter.
void BM_WorstLightEmitter(benchmark::State& state)
{
    SceneFx fx;
    fx.type = SceneFxLightEffects;
    fx.particleEmitterId = 7;
    fx.lightMode = int(state.range(0));
    fx.lightDetail = 20;
    fx.lightBranches = 8;
    fx.lightBranchLength = 0.6;
    fx.lightStrikeFrames = 6;
    fx.lightStrikeInterval = 0;
    fx.lightArcCircle = state.range(1) != 0;
    fx.lightSparksEnabled = true;
    fx.lightSparkCount = 200;
    fx.lightSparkLife = 30.0;
    fx.lightFlashEnabled = true;
    fx.lightPulsePeriod = 10;
    fx.lightPulseRadius = 2.0;
    static const char* const kModes[] = {"lightning", "arc line", "pulse", "orb"};
    state.SetLabel(std::string(kModes[fx.lightMode]) + (fx.lightArcCircle ? " ring" : ""));
    std::vector<ParticleBatch> out;
    LightFx::appendBatches(fx, 400, 1920, 1080, out);
    for (auto _ : state) {
        out.clear();
        LightFx::appendBatches(fx, 400, 1920, 1080, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(countInstances(out));
}
BENCHMARK(BM_WorstLightEmitter)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMicrosecond);

// A figure of 100 segments of 40 units, with one Energy effect over every segment in each style
// (the shot leaves all 100 segments). Second argument 0: one chain 100 deep, the dearest shape
// for the figure geometry (every joint is found by walking up the chain); 1: ten limbs of ten
// from the figure's root.
void BM_EnergyFigure100Segments(benchmark::State& state)
{
    const bool limbs = state.range(1) != 0;
    Figure figure;
    figure.id = 1;
    for (int i = 0; i < 100; ++i) {
        Segment s;
        s.id = i + 1;
        const bool limbRoot = limbs && i % 10 == 0;
        s.parent = i == 0 || limbRoot ? -1 : i;
        const double a = limbRoot ? 0.628 * (i / 10) : 0.35 * std::sin(i * 0.7);
        s.setLocation(QPointF(40.0 * std::cos(a), 40.0 * std::sin(a)));
        s.setLengthAndAngle();
        figure.addSegment(s);
    }
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.auraMode = int(state.range(0));
    fx.auraSegmentId = -1;
    fx.auraBranches = 8;
    fx.auraColorVariance = 0.3;
    static const char* const kStyles[] = {"charge", "lightning", "shoot", "charge + lightning"};
    state.SetLabel(std::string(kStyles[fx.auraMode]) + (limbs ? ", ten limbs" : ", one chain"));
    const std::vector<FigureFx> stack{fx};
    std::vector<ParticleBatch> out;
    appendFigureAuraBatches(figure, 12, stack, out);
    for (auto _ : state) {
        out.clear();
        appendFigureAuraBatches(figure, 12, stack, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = double(countInstances(out));
}
BENCHMARK(BM_EnergyFigure100Segments)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
