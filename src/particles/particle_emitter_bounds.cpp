/*
 * Forces an emitter's numeric settings into fixed ranges, in place. Two constant tables, one for
 * doubles and one for ints, pair a SceneFx member with its lowest and highest value, and a single
 * function walks both. Each entry is handled on its own, so a minimum above its maximum stays that
 * way; ParticlePath::build, for one, orders the two speeds itself. A setting in neither table
 * passes through unchanged.
 */
#include "particles/particle_emitter_bounds.h"

#include "model/scene_fx.h"

#include <algorithm>
#include <cmath>

namespace {

// low must not exceed high, because std::clamp has no defined result for a reversed pair.
struct EmitterRealRange
{
    // Picks out a field without an object; fx.*member joins it to the emitter at hand.
    double SceneFx::*member;
    double low;
    double high;
};

// Separate from the double rows because a pointer to member carries its member's type, so one row
// type cannot point at both.
struct EmitterIntRange
{
    int SceneFx::*member;
    int low;
    int high;
};

// The ranges of the emitter panels' controls. Choices (shape, modes, placement) are not held
// here: their readers already treat an unknown value as a known one.
constexpr EmitterRealRange kEmitterRealRanges[] = {
    {&SceneFx::particleEmitRate, 0.0, 200.0},
    {&SceneFx::particlePosX, -2.0, 2.0},
    {&SceneFx::particlePosY, -2.0, 2.0},
    {&SceneFx::particleAreaWidth, 0.0, 3.0},
    {&SceneFx::particleAreaHeight, 0.0, 3.0},
    {&SceneFx::particleSpeedMin, 0.0, 200.0},
    {&SceneFx::particleSpeedMax, 0.0, 200.0},
    {&SceneFx::particleDirectionDeg, -180.0, 180.0},
    {&SceneFx::particleSpreadDeg, 0.0, 360.0},
    {&SceneFx::particleLifeMin, 1.0, 2000.0},
    {&SceneFx::particleLifeMax, 1.0, 2000.0},
    {&SceneFx::particleGravityX, -50.0, 50.0},
    {&SceneFx::particleGravityY, -50.0, 50.0},
    {&SceneFx::particleWindX, -50.0, 50.0},
    {&SceneFx::particleWindY, -50.0, 50.0},
    {&SceneFx::particleTurbulence, 0.0, 100.0},
    {&SceneFx::particleTurbulenceScale, 0.01, 10.0},
    {&SceneFx::particleStreakLength, 0.1, 30.0},
    {&SceneFx::particleSizeStart, 0.1, 500.0},
    {&SceneFx::particleSizeEnd, 0.0, 500.0},
    {&SceneFx::particleSizeVariance, 0.0, 1.0},
    {&SceneFx::particleColorVariance, 0.0, 1.0},
    {&SceneFx::particleOpacityStart, 0.0, 1.0},
    {&SceneFx::particleOpacityEnd, 0.0, 1.0},
    {&SceneFx::particleFlipbookFps, 0.0, 120.0},
    {&SceneFx::particleRotationDeg, -180.0, 180.0},
    {&SceneFx::particleRotationVariance, 0.0, 180.0},
    {&SceneFx::particleSpinMin, -60.0, 60.0},
    {&SceneFx::particleSpinMax, -60.0, 60.0},
    {&SceneFx::particleStretchByVelocity, 0.0, 5.0},
    {&SceneFx::particleDrag, 0.0, 0.95},
    {&SceneFx::particleSwayAmount, 0.0, 200.0},
    {&SceneFx::particleSwayFrequency, 0.0, 0.5},
    {&SceneFx::particleDepthVariance, 0.0, 1.0},
    {&SceneFx::particleGroundY, -1.5, 1.5},
    {&SceneFx::particleSplashSize, 0.5, 30.0},
    {&SceneFx::particleStretchStart, 0.05, 10.0},
    {&SceneFx::particleStretchEnd, 0.05, 10.0},
    {&SceneFx::particleMergeThreshold, 0.02, 0.98},
    {&SceneFx::particleMergeSoftness, 0.0, 0.5},
    {&SceneFx::particleOutlineWidth, 0.0, 20.0},
    {&SceneFx::particleShadeAmount, 0.0, 1.0},
    {&SceneFx::particleShadeOffsetX, -40.0, 40.0},
    {&SceneFx::particleShadeOffsetY, -40.0, 40.0},
    {&SceneFx::lightStartX, -2.0, 2.0},
    {&SceneFx::lightStartY, -2.0, 2.0},
    {&SceneFx::lightEndX, -2.0, 2.0},
    {&SceneFx::lightEndY, -2.0, 2.0},
    {&SceneFx::lightJaggedness, 0.0, 1.0},
    {&SceneFx::lightBranchLength, 0.02, 1.0},
    {&SceneFx::lightFlicker, 0.0, 1.0},
    {&SceneFx::lightArcRadius, 0.01, 2.0},
    {&SceneFx::lightPulseRadius, 0.01, 3.0},
    {&SceneFx::lightRingWidth, 1.0, 120.0},
    {&SceneFx::lightOrbRadius, 1.0, 600.0},
    {&SceneFx::lightOrbPulse, 0.0, 1.0},
    {&SceneFx::lightCoreWidth, 0.5, 40.0},
    {&SceneFx::lightGlowWidth, 1.0, 200.0},
    {&SceneFx::lightIntensity, 0.0, 3.0},
    {&SceneFx::lightSparkSpeed, 0.1, 60.0},
    {&SceneFx::lightSparkLife, 1.0, 120.0},
    {&SceneFx::lightSparkSize, 0.5, 30.0},
    {&SceneFx::lightFlashStrength, 0.0, 1.0},
};

// Both ends are allowed values: a particleSplashCount of 15 becomes 12, and a lightDetail of 0
// becomes 2.
constexpr EmitterIntRange kEmitterIntRanges[] = {
    {&SceneFx::particleSplashCount, 0, 12}, {&SceneFx::lightDetail, 2, 9},
    {&SceneFx::lightBranches, 0, 12},       {&SceneFx::lightRegenFrames, 1, 60},
    {&SceneFx::lightStrikeFrames, 1, 120},  {&SceneFx::lightStrikeInterval, 0, 1000},
    {&SceneFx::lightPulsePeriod, 2, 600},   {&SceneFx::lightSparkCount, 1, 200},
    {&SceneFx::lightFlashFrames, 1, 30},
};

} // namespace

// Running it again on the same emitter changes nothing, since every limit maps to itself.
void boundEmitterSettings(SceneFx& fx)
{
    for (const EmitterRealRange& r : kEmitterRealRanges) {
        double& value = fx.*r.member;
        // Has to come before the clamp, which would hand a NaN straight back. Infinity becomes 0
        // as well, not the nearer limit, and that 0 is then clamped in its turn: an infinite
        // particleLifeMax ends as 1, not 2000.
        if (!std::isfinite(value))
            value = 0.0;
        value = std::clamp(value, r.low, r.high);
    }
    for (const EmitterIntRange& r : kEmitterIntRanges)
        fx.*r.member = std::clamp(fx.*r.member, r.low, r.high);
}
