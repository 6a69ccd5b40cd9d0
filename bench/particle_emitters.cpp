// What one Particles emitter costs per drawn frame: the settings of every built-in preset at
// frames 0, 500 and 20000 (the cost must not grow with the frame number), and a dense rain of
// 20000 particles onto a ground line with splashes. Evaluation only, no drawing. Target: at most
// 10 ms per emitter and frame. Reported: the steady state (the first pass paints the sprites).
#include <benchmark/benchmark.h>

#include "fx/scene_fx.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <functional>
#include <vector>

namespace {

ParticleCurve benchCurve(std::initializer_list<QPointF> points)
{
    return ParticleCurve{QList<QPointF>(points)};
}

const ParticleCurve kEaseOut = benchCurve({{0, 0}, {0.35, 0.7}, {1, 1}});
const ParticleCurve kEaseIn = benchCurve({{0, 0}, {0.65, 0.3}, {1, 1}});
const ParticleCurve kFadeInOut = benchCurve({{0, 1}, {0.15, 0}, {0.75, 0}, {1, 1}});
const ParticleCurve kHoldThenChange = benchCurve({{0, 0}, {0.6, 0}, {1, 1}});
const ParticleCurve kPulse = benchCurve({{0, 0}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1, 0}});

struct BenchPreset
{
    const char* name;
    std::function<void(SceneFx&)> set;
};

SceneFx presetEmitter(const BenchPreset& preset, const QString& sprite, QColor start, QColor end)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleSpriteRef = sprite;
    fx.particleColor = start;
    fx.particleColorEnd = end;
    fx.particleColorGradient = GradientData::solid(start);
    fx.particleColorEndGradient = GradientData::solid(end);
    preset.set(fx);
    return fx;
}

// The settings of the sixteen built-in Particles presets, member for member. (The preset list
// itself lives with the preset chooser; the bench keeps its own copy of the values.)
std::vector<std::pair<const char*, SceneFx>> builtinPresetEmitters()
{
    std::vector<std::pair<const char*, SceneFx>> out;
    auto add = [&out](const char* name, const QString& sprite, QColor a, QColor b,
                      std::function<void(SceneFx&)> set) {
        out.emplace_back(name, presetEmitter({name, std::move(set)}, sprite, a, b));
    };
    add("Snow", "builtin:snowdot", {240, 246, 255, 235}, {225, 235, 255, 235}, [](SceneFx& f) {
        f.particleEmitRate = 1.3, f.particleMaxCount = 700, f.particlePosY = -0.3;
        f.particleAreaWidth = 1.4, f.particleAreaHeight = 1.4;
        f.particleSpeedMin = 1.0, f.particleSpeedMax = 2.0, f.particleSpreadDeg = 12.0;
        f.particleLifeMin = 320.0, f.particleLifeMax = 480.0, f.particleGravityY = 0.0;
        f.particleWindX = 0.25, f.particleSizeStart = 6.0, f.particleSizeEnd = 6.0;
        f.particleSizeVariance = 0.45, f.particleOpacityStart = 0.95, f.particleOpacityEnd = 0.0;
        f.particlePreWarmFrames = 420, f.particleSwayAmount = 14.0;
        f.particleSwayFrequency = 0.012, f.particleDepthVariance = 0.85;
        f.particleOpacityCurve = kFadeInOut;
    });
    add("Heavy Snow", "builtin:snowflake", {245, 249, 255, 245}, {230, 238, 255, 245},
        [](SceneFx& f) {
            f.particleEmitRate = 2.2, f.particleMaxCount = 1400, f.particlePosY = -0.3;
            f.particleAreaWidth = 1.4, f.particleAreaHeight = 1.4;
            f.particleSpeedMin = 1.8, f.particleSpeedMax = 3.4, f.particleSpreadDeg = 14.0;
            f.particleLifeMin = 260.0, f.particleLifeMax = 380.0, f.particleGravityY = 0.0;
            f.particleWindX = 0.9, f.particleSizeStart = 11.0, f.particleSizeEnd = 11.0;
            f.particleSizeVariance = 0.5, f.particleOpacityStart = 1.0;
            f.particleOpacityEnd = 0.0, f.particlePreWarmFrames = 380;
            f.particleRotationVariance = 180.0, f.particleSpinMin = -2.5;
            f.particleSpinMax = 2.5, f.particleSwayAmount = 20.0;
            f.particleSwayFrequency = 0.015, f.particleDepthVariance = 0.9;
            f.particleOpacityCurve = kFadeInOut;
        });
    auto rain = [](double rate, int max, double posX, double width, double speedLo, double speedHi,
                   double dir, double spread, double lifeLo, double lifeHi, double wind,
                   double streak, double size, double variance, double opacity, int preWarm,
                   double depth, bool ground, int splash, double splashSize) {
        return [=](SceneFx& f) {
            f.particleEmitRate = rate, f.particleMaxCount = max, f.particlePosX = posX;
            f.particlePosY = -1.15, f.particleAreaWidth = width, f.particleAreaHeight = 0.05;
            f.particleSpeedMin = speedLo, f.particleSpeedMax = speedHi;
            f.particleDirectionDeg = dir, f.particleSpreadDeg = spread;
            f.particleLifeMin = lifeLo, f.particleLifeMax = lifeHi, f.particleGravityY = 0.0;
            f.particleWindX = wind, f.particleStreakLength = streak;
            f.particleSizeStart = f.particleSizeEnd = size, f.particleSizeVariance = variance;
            f.particleOpacityStart = f.particleOpacityEnd = opacity;
            f.particlePreWarmFrames = preWarm, f.particleDepthVariance = depth;
            f.particleGroundEnabled = ground, f.particleGroundY = ground ? 0.85 : 0.9;
            f.particleSplashCount = splash, f.particleSplashSize = splashSize;
        };
    };
    add("Rain", "builtin:rainstreak", {190, 210, 235, 210}, {190, 210, 235, 210},
        rain(14.0, 900, 0.0, 1.4, 26.0, 34.0, 100.0, 3.0, 44.0, 52.0, 0.0, 14.0, 3.5, 0.3, 0.55, 60,
             0.7, true, 3, 3.0));
    add("Drizzle", "builtin:rainstreak", {200, 215, 235, 190}, {200, 215, 235, 190},
        rain(4.0, 400, 0.0, 1.4, 15.0, 19.0, 94.0, 2.0, 75.0, 85.0, 0.0, 9.0, 2.4, 0.25, 0.4, 90,
             0.6, false, 0, 2.0));
    add("Storm Rain", "builtin:rainstreak", {185, 200, 225, 220}, {185, 200, 225, 220},
        rain(32.0, 2000, -0.15, 1.7, 34.0, 44.0, 106.0, 4.0, 36.0, 42.0, 5.0, 16.0, 4.0, 0.35, 0.6,
             60, 0.8, true, 4, 4.0));
    add("Fire", "builtin:glow", {255, 160, 50, 235}, {190, 40, 0, 0}, [](SceneFx& f) {
        f.particleEmitRate = 22.0, f.particleMaxCount = 400, f.particlePosY = 0.8;
        f.particleAreaWidth = 0.1, f.particleSpeedMin = 1.0, f.particleSpeedMax = 3.0;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 35.0, f.particleLifeMin = 18.0;
        f.particleLifeMax = 36.0, f.particleGravityY = -0.06, f.particleTurbulence = 6.0;
        f.particleTurbulenceScale = 0.3, f.particleSizeStart = 34.0, f.particleSizeEnd = 6.0;
        f.particleSizeVariance = 0.35, f.particleColorVariance = 0.05;
        f.particleOpacityStart = 0.9, f.particleBlendMode = 1;
        f.particleSizeCurve = kEaseIn, f.particleOpacityCurve = kFadeInOut;
    });
    add("Embers", "builtin:glow", {255, 190, 80, 255}, {255, 70, 10, 0}, [](SceneFx& f) {
        f.particleEmitRate = 3.0, f.particleMaxCount = 200, f.particlePosY = 0.85;
        f.particleAreaWidth = 0.3, f.particleSpeedMin = 1.0, f.particleSpeedMax = 2.5;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 40.0, f.particleLifeMin = 50.0;
        f.particleLifeMax = 90.0, f.particleGravityY = -0.02, f.particleTurbulence = 3.0;
        f.particleTurbulenceScale = 0.15, f.particleSizeStart = 7.0, f.particleSizeEnd = 2.0;
        f.particleSizeVariance = 0.5, f.particleBlendMode = 1, f.particleSwayAmount = 10.0;
        f.particleSwayFrequency = 0.03, f.particleOpacityCurve = kHoldThenChange;
    });
    add("Smoke", "builtin:smokepuff", {120, 120, 125, 170}, {185, 185, 190, 0}, [](SceneFx& f) {
        f.particleEmitRate = 4.0, f.particleMaxCount = 200, f.particlePosY = 0.6;
        f.particleAreaWidth = 0.06, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 30.0, f.particleLifeMin = 80.0;
        f.particleLifeMax = 130.0, f.particleGravityY = -0.01, f.particleWindX = 0.3;
        f.particleTurbulence = 4.0, f.particleTurbulenceScale = 0.12;
        f.particleSizeStart = 34.0, f.particleSizeEnd = 120.0, f.particleSizeVariance = 0.35;
        f.particleOpacityStart = 0.5, f.particleRotationVariance = 180.0;
        f.particleSpinMin = -0.8, f.particleSpinMax = 0.8, f.particleDrag = 0.02;
        f.particleSizeCurve = kEaseOut, f.particleOpacityCurve = kFadeInOut;
    });
    add("Cartoon Smoke", "builtin:cartoonpuff", {245, 245, 248, 255}, {215, 215, 225, 255},
        [](SceneFx& f) {
            f.particleEmitRate = 3.0, f.particleMaxCount = 120, f.particlePosY = 0.6;
            f.particleAreaWidth = 0.05, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
            f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 50.0;
            f.particleLifeMin = 60.0, f.particleLifeMax = 90.0, f.particleGravityY = -0.01;
            f.particleTurbulence = 2.0, f.particleTurbulenceScale = 0.1;
            f.particleSizeStart = 26.0, f.particleSizeEnd = 80.0, f.particleSizeVariance = 0.3;
            f.particleRotationVariance = 180.0, f.particleDrag = 0.03;
            f.particleSizeCurve = kEaseOut, f.particleOpacityCurve = kHoldThenChange;
            f.particleMergeEnabled = true, f.particleMergeSoftness = 0.04;
            f.particleOutlineWidth = 3.0, f.particleShadeAmount = 0.35;
            f.particleShadeOffsetX = 4.0, f.particleShadeOffsetY = 6.0;
        });
    add("Explosion", "builtin:glow", {255, 200, 70, 255}, {255, 90, 10, 0}, [](SceneFx& f) {
        f.particleEmitRate = 0.0, f.particleBurstCount = 90, f.particleMaxCount = 200;
        f.particleSpeedMin = 4.0, f.particleSpeedMax = 16.0, f.particleDirectionDeg = 0.0;
        f.particleSpreadDeg = 360.0, f.particleLifeMin = 14.0, f.particleLifeMax = 32.0;
        f.particleGravityY = 0.05, f.particleTurbulence = 3.0, f.particleSizeStart = 36.0;
        f.particleSizeVariance = 0.45, f.particleColorVariance = 0.08;
        f.particleBlendMode = 1, f.particleDrag = 0.08, f.particleSizeCurve = kEaseIn;
    });
    add("Sparks", "builtin:line", {255, 235, 120, 255}, {255, 90, 0, 0}, [](SceneFx& f) {
        f.particleShape = 3, f.particleEmitRate = 15.0, f.particlePosY = 0.5;
        f.particleSpeedMin = 4.0, f.particleSpeedMax = 10.0, f.particleDirectionDeg = -90.0;
        f.particleSpreadDeg = 140.0, f.particleLifeMin = 10.0, f.particleLifeMax = 24.0;
        f.particleGravityY = 0.28, f.particleStreakLength = 2.5, f.particleSizeStart = 3.0;
        f.particleSizeEnd = 1.0, f.particleSizeVariance = 0.4, f.particleBlendMode = 1;
        f.particleStretchByVelocity = 0.8, f.particleDrag = 0.02;
    });
    add("Magic", "builtin:star", {210, 160, 255, 255}, {110, 210, 255, 0}, [](SceneFx& f) {
        f.particleEmitRate = 10.0, f.particleAreaWidth = 0.2, f.particleAreaHeight = 0.2;
        f.particleSpeedMin = 0.8, f.particleSpeedMax = 3.0, f.particleDirectionDeg = -90.0;
        f.particleSpreadDeg = 180.0, f.particleLifeMin = 24.0, f.particleLifeMax = 56.0;
        f.particleGravityY = -0.02, f.particleTurbulence = 6.0, f.particleSizeStart = 14.0;
        f.particleSizeVariance = 0.5, f.particleColorVariance = 0.2, f.particleBlendMode = 1;
        f.particleRotationVariance = 180.0, f.particleSpinMin = -6.0, f.particleSpinMax = 6.0;
        f.particleDrag = 0.03, f.particleOpacityCurve = kFadeInOut;
    });
    add("Fireflies", "builtin:glow", {220, 255, 120, 255}, {170, 255, 90, 255}, [](SceneFx& f) {
        f.particleEmitRate = 0.4, f.particleMaxCount = 60, f.particlePosY = 0.2;
        f.particleAreaWidth = 1.0, f.particleAreaHeight = 0.6, f.particleSpeedMin = 0.1;
        f.particleSpeedMax = 0.5, f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 360.0;
        f.particleLifeMin = 100.0, f.particleLifeMax = 160.0, f.particleGravityY = 0.0;
        f.particleTurbulence = 2.0, f.particleTurbulenceScale = 0.05;
        f.particleSizeStart = f.particleSizeEnd = 14.0, f.particleSizeVariance = 0.35;
        f.particleOpacityStart = 0.0, f.particleOpacityEnd = 1.0;
        f.particlePreWarmFrames = 160, f.particleBlendMode = 1, f.particleSwayAmount = 18.0;
        f.particleSwayFrequency = 0.01, f.particleDepthVariance = 0.5;
        f.particleOpacityCurve = kPulse;
    });
    add("Dust Motes", "builtin:softcircle", {255, 240, 210, 150}, {255, 240, 210, 150},
        [](SceneFx& f) {
            f.particleEmitRate = 0.6, f.particleMaxCount = 200, f.particleAreaWidth = 1.3;
            f.particleAreaHeight = 1.3, f.particleSpeedMin = 0.05, f.particleSpeedMax = 0.3;
            f.particleDirectionDeg = 0.0, f.particleSpreadDeg = 360.0;
            f.particleLifeMin = 180.0, f.particleLifeMax = 300.0, f.particleGravityY = 0.0;
            f.particleWindX = 0.08, f.particleTurbulence = 1.0, f.particleTurbulenceScale = 0.04;
            f.particleSizeStart = f.particleSizeEnd = 4.0, f.particleSizeVariance = 0.6;
            f.particleOpacityStart = 0.8, f.particlePreWarmFrames = 300;
            f.particleSwayAmount = 6.0, f.particleSwayFrequency = 0.008;
            f.particleDepthVariance = 0.8, f.particleOpacityCurve = kFadeInOut;
        });
    add("Confetti", "builtin:square", {255, 80, 180, 255}, {80, 200, 255, 255}, [](SceneFx& f) {
        f.particleShape = 1, f.particleEmitRate = 8.0, f.particleMaxCount = 500;
        f.particlePosY = -1.1, f.particleAreaWidth = 1.1, f.particleSpeedMin = 1.5;
        f.particleSpreadDeg = 40.0, f.particleLifeMin = 120.0, f.particleLifeMax = 180.0;
        f.particleGravityY = 0.05, f.particleSizeStart = f.particleSizeEnd = 9.0;
        f.particleSizeVariance = 0.4, f.particleColorVariance = 0.5;
        f.particleOpacityEnd = 1.0, f.particleRotationVariance = 180.0;
        f.particleSpinMin = -10.0, f.particleSpinMax = 10.0, f.particleDrag = 0.04;
        f.particleSwayAmount = 12.0, f.particleSwayFrequency = 0.025;
        f.particleStretchEnd = 0.15, f.particleStretchCurve = kPulse;
    });
    add("Bubbles", "builtin:circle", {120, 205, 255, 90}, {190, 235, 255, 0}, [](SceneFx& f) {
        f.particleEmitRate = 3.0, f.particleMaxCount = 120, f.particlePosY = 0.95;
        f.particleAreaWidth = 0.5, f.particleSpeedMin = 0.6, f.particleSpeedMax = 1.6;
        f.particleDirectionDeg = -90.0, f.particleSpreadDeg = 20.0, f.particleLifeMin = 70.0;
        f.particleLifeMax = 120.0, f.particleGravityY = -0.03, f.particleSizeStart = 8.0;
        f.particleSizeEnd = 18.0, f.particleSizeVariance = 0.5, f.particleOpacityStart = 0.8;
        f.particleDrag = 0.02, f.particleSwayAmount = 8.0, f.particleSwayFrequency = 0.02;
        f.particleOpacityCurve = kHoldThenChange;
    });
    return out;
}

void BM_BuiltinPresetEmitter(benchmark::State& state)
{
    static const auto presets = builtinPresetEmitters();
    const auto& [name, fx] = presets[std::size_t(state.range(0))];
    const int frame = int(state.range(1));
    state.SetLabel(name);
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
