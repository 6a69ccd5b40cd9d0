/*
 * Compares effect records by the fields their type uses, and samples the emitter key lists at a
 * frame. Equality first checks what all types share, then switches on the type to one or more
 * group comparisons; both emitter types take the full set of emitter groups. Sampling goes from
 * the public overloads into one template, which finds the keys around the frame and picks the
 * blend by key type. The lists must be sorted by frame, since the search walks them forward and
 * trusts the first and last entries as the ends.
 */
#include "model/scene_fx.h"

#include <algorithm>
#include <cmath>

SceneFx::SceneFx() = default;
// A copy takes clipId and inRange along, while operator== ignores them, so two records can compare
// equal and still differ in these.
SceneFx::SceneFx(const SceneFx& other) = default;
SceneFx::SceneFx(SceneFx&& other) noexcept = default;
SceneFx& SceneFx::operator=(const SceneFx& other) = default;
SceneFx& SceneFx::operator=(SceneFx&& other) noexcept = default;
SceneFx::~SceneFx() = default;

namespace {

// This and the following helpers each cover one group of fields. A new field has to join its
// group's helper, or two records that differ only in it compare equal and the edit goes unnoticed.
// Doubles are compared exactly, without a tolerance.
bool grainEqual(const SceneFx& a, const SceneFx& b)
{
    return a.grainStrength == b.grainStrength;
}

bool noiseEqual(const SceneFx& a, const SceneFx& b)
{
    return a.noiseStrength == b.noiseStrength && a.noiseSize == b.noiseSize &&
           a.noiseColor == b.noiseColor && a.noiseEvolution == b.noiseEvolution &&
           a.noiseEvolutionSpeed == b.noiseEvolutionSpeed;
}

bool pixelateEqual(const SceneFx& a, const SceneFx& b)
{
    return a.pixelSize == b.pixelSize && a.pixelateHardAlpha == b.pixelateHardAlpha;
}

bool crtEqual(const SceneFx& a, const SceneFx& b)
{
    // QColor's == compares the colour model as well as the components, so the same line colour
    // held once as RGB and once as HSV counts as different.
    return a.crtScanlines == b.crtScanlines && a.crtLineSpacing == b.crtLineSpacing &&
           a.crtCurvature == b.crtCurvature && a.crtRgbFringe == b.crtRgbFringe &&
           a.crtPhase == b.crtPhase && a.crtLineColor == b.crtLineColor &&
           a.crtStrength == b.crtStrength;
}

bool chromaEqual(const SceneFx& a, const SceneFx& b)
{
    return a.chromaAmount == b.chromaAmount;
}

bool vhsEqual(const SceneFx& a, const SceneFx& b)
{
    return a.vhsTracking == b.vhsTracking && a.vhsBand == b.vhsBand &&
           a.vhsStagger == b.vhsStagger && a.vhsChroma == b.vhsChroma && a.vhsNoise == b.vhsNoise &&
           a.vhsDropouts == b.vhsDropouts && a.vhsFade == b.vhsFade && a.vhsSpeed == b.vhsSpeed &&
           a.vhsStrength == b.vhsStrength;
}

bool colorAdjustEqual(const SceneFx& a, const SceneFx& b)
{
    return a.colorExposure == b.colorExposure && a.colorBrightness == b.colorBrightness &&
           a.colorContrast == b.colorContrast && a.colorGamma == b.colorGamma &&
           a.colorShadows == b.colorShadows && a.colorHighlights == b.colorHighlights &&
           a.colorTemperature == b.colorTemperature && a.colorTint == b.colorTint &&
           a.colorHue == b.colorHue && a.colorSaturation == b.colorSaturation &&
           a.colorVibrance == b.colorVibrance && a.colorFade == b.colorFade &&
           a.colorSplit == b.colorSplit && a.colorStrength == b.colorStrength;
}

bool emissionEqual(const SceneFx& a, const SceneFx& b)
{
    // Stored values are compared, not their effect: with a start frame of 0, end frames of -1 and
    // -5 both mean an endless run, yet the records are unequal.
    return a.particleEmitterId == b.particleEmitterId &&
           a.particleStartFrame == b.particleStartFrame &&
           a.particleEndFrame == b.particleEndFrame && a.particleEmitRate == b.particleEmitRate &&
           a.particleBurstCount == b.particleBurstCount &&
           a.particleMaxCount == b.particleMaxCount && a.particlePosX == b.particlePosX &&
           a.particlePosY == b.particlePosY && a.particleAreaWidth == b.particleAreaWidth &&
           a.particleAreaHeight == b.particleAreaHeight &&
           a.particleSpeedMin == b.particleSpeedMin && a.particleSpeedMax == b.particleSpeedMax &&
           a.particleDirectionDeg == b.particleDirectionDeg &&
           a.particleSpreadDeg == b.particleSpreadDeg && a.particleLifeMin == b.particleLifeMin &&
           a.particleLifeMax == b.particleLifeMax && a.particleGravityX == b.particleGravityX &&
           a.particleGravityY == b.particleGravityY && a.particleWindX == b.particleWindX &&
           a.particleWindY == b.particleWindY && a.particleTurbulence == b.particleTurbulence &&
           a.particleTurbulenceScale == b.particleTurbulenceScale;
}

bool lookEqual(const SceneFx& a, const SceneFx& b)
{
    // Settings of a switched-off feature take part too. With particleGroundEnabled false in both
    // records, a particleGroundY of 0.9 against 0.8 still makes them unequal, so values set while
    // the feature is off are not lost as "no change".
    return a.particleShape == b.particleShape &&
           a.particleRenderPlacement == b.particleRenderPlacement &&
           a.particleRenderLayer == b.particleRenderLayer &&
           a.particleStreakLength == b.particleStreakLength &&
           a.particleSizeStart == b.particleSizeStart && a.particleSizeEnd == b.particleSizeEnd &&
           a.particleSizeVariance == b.particleSizeVariance &&
           a.particleColorVariance == b.particleColorVariance &&
           a.particleOpacityStart == b.particleOpacityStart &&
           a.particleOpacityEnd == b.particleOpacityEnd &&
           a.particleIsPerpetual == b.particleIsPerpetual &&
           a.particlePerpetualDurationFrames == b.particlePerpetualDurationFrames &&
           a.particlePreWarmFrames == b.particlePreWarmFrames &&
           a.particleSpriteRef == b.particleSpriteRef &&
           a.particleFrameMode == b.particleFrameMode &&
           a.particleFlipbookFps == b.particleFlipbookFps && a.particleFrame == b.particleFrame &&
           a.particleTintMode == b.particleTintMode && a.particleBlendMode == b.particleBlendMode &&
           a.particleRotationDeg == b.particleRotationDeg &&
           a.particleRotationVariance == b.particleRotationVariance &&
           a.particleSpinMin == b.particleSpinMin && a.particleSpinMax == b.particleSpinMax &&
           a.particleAlignToVelocity == b.particleAlignToVelocity &&
           a.particleStretchByVelocity == b.particleStretchByVelocity &&
           a.particleDrag == b.particleDrag && a.particleSwayAmount == b.particleSwayAmount &&
           a.particleSwayFrequency == b.particleSwayFrequency &&
           a.particleDepthVariance == b.particleDepthVariance &&
           a.particleGroundEnabled == b.particleGroundEnabled &&
           a.particleGroundY == b.particleGroundY &&
           a.particleSplashCount == b.particleSplashCount &&
           a.particleSplashSize == b.particleSplashSize &&
           a.particleStretchStart == b.particleStretchStart &&
           a.particleStretchEnd == b.particleStretchEnd &&
           a.particleMergeEnabled == b.particleMergeEnabled &&
           a.particleMergeThreshold == b.particleMergeThreshold &&
           a.particleMergeSoftness == b.particleMergeSoftness &&
           a.particleOutlineWidth == b.particleOutlineWidth &&
           a.particleShadeAmount == b.particleShadeAmount &&
           a.particleShadeOffsetX == b.particleShadeOffsetX &&
           a.particleShadeOffsetY == b.particleShadeOffsetY;
}

bool curvesEqual(const SceneFx& a, const SceneFx& b)
{
    return a.particleSizeCurve == b.particleSizeCurve &&
           a.particleOpacityCurve == b.particleOpacityCurve &&
           a.particleColorCurve == b.particleColorCurve &&
           a.particleStretchCurve == b.particleStretchCurve;
}

bool lightEqual(const SceneFx& a, const SceneFx& b)
{
    // The fields of all light modes are compared whatever lightMode says: two pulses (mode 2) with
    // an lightOrbRadius of 40 and 50 are unequal.
    return a.lightMode == b.lightMode && a.lightStartX == b.lightStartX &&
           a.lightStartY == b.lightStartY && a.lightEndX == b.lightEndX &&
           a.lightEndY == b.lightEndY && a.lightDetail == b.lightDetail &&
           a.lightJaggedness == b.lightJaggedness && a.lightBranches == b.lightBranches &&
           a.lightBranchLength == b.lightBranchLength && a.lightRegenFrames == b.lightRegenFrames &&
           a.lightStrikeFrames == b.lightStrikeFrames &&
           a.lightStrikeInterval == b.lightStrikeInterval && a.lightFlicker == b.lightFlicker &&
           a.lightArcCircle == b.lightArcCircle && a.lightArcRadius == b.lightArcRadius &&
           a.lightPulseRadius == b.lightPulseRadius && a.lightRingWidth == b.lightRingWidth &&
           a.lightPulsePeriod == b.lightPulsePeriod && a.lightOrbRadius == b.lightOrbRadius &&
           a.lightOrbPulse == b.lightOrbPulse && a.lightCoreWidth == b.lightCoreWidth &&
           a.lightGlowWidth == b.lightGlowWidth && a.lightIntensity == b.lightIntensity &&
           a.lightSparksEnabled == b.lightSparksEnabled && a.lightSparkCount == b.lightSparkCount &&
           a.lightSparkSpeed == b.lightSparkSpeed && a.lightSparkLife == b.lightSparkLife &&
           a.lightSparkSize == b.lightSparkSize && a.lightFlashEnabled == b.lightFlashEnabled &&
           a.lightFlashStrength == b.lightFlashStrength && a.lightFlashFrames == b.lightFlashFrames;
}

bool keyListsEqual(const SceneFx& a, const SceneFx& b)
{
    // Vector equality needs the same number of keys and equal keys in the same order, frames
    // included. Two lists that sample to the same values everywhere can therefore still differ,
    // for example when one has an extra key on the straight line between two others.
    return a.emitterMotion == b.emitterMotion && a.emitterSize == b.emitterSize &&
           a.emitterArea == b.emitterArea;
}

bool colourSlotsEqual(const SceneFx& a, const SceneFx& b)
{
    // A slot's link counts beside its paint: the same colours with different links are different
    // settings.
    return a.particleColor == b.particleColor &&
           a.particleColorGradient == b.particleColorGradient &&
           a.particleColorLink == b.particleColorLink && a.particleColorEnd == b.particleColorEnd &&
           a.particleColorEndGradient == b.particleColorEndGradient &&
           a.particleColorEndLink == b.particleColorEndLink &&
           a.particleOutlineGradient == b.particleOutlineGradient &&
           a.particleOutlineLink == b.particleOutlineLink &&
           a.lightCoreGradient == b.lightCoreGradient && a.lightCoreLink == b.lightCoreLink &&
           a.lightGlowGradient == b.lightGlowGradient && a.lightGlowLink == b.lightGlowLink;
}

bool emitterEqual(const SceneFx& a, const SceneFx& b)
{
    // No type is looked at here, so a light effect is also compared by its particle fields: two
    // light effects that differ only in particleDrag are unequal.
    return emissionEqual(a, b) && lookEqual(a, b) && curvesEqual(a, b) && lightEqual(a, b) &&
           keyListsEqual(a, b) && colourSlotsEqual(a, b);
}

} // namespace

int SceneFx::usualTweenType(int type)
{
    // 0 is Hold and 1 is Linear. A type number that is neither Invert nor accepted as an emitter
    // gets Linear.
    return (type == SceneFxInvert || isSceneFxEmitterType(type)) ? 0 : 1;
}

bool SceneFx::operator==(const SceneFx& other) const
{
    const SceneFx& a = *this;
    const SceneFx& b = other;
    // Once the types match, switching on one of them is enough for both records. Fields outside
    // the chosen group are ignored: two grain entries with different noiseSize values are equal.
    if (a.type != b.type || a.enabled != b.enabled || a.tweenType != b.tweenType)
        return false;
    switch (a.type) {
    // Invert has no parameters of its own, so the three shared fields have already decided.
    case SceneFxInvert:
        return true;
    case SceneFxGrain:
        return grainEqual(a, b);
    case SceneFxNoise:
        return noiseEqual(a, b);
    case SceneFxPixelate:
        return pixelateEqual(a, b);
    case SceneFxOldTv:
        return crtEqual(a, b);
    case SceneFxChromaticAberration:
        return chromaEqual(a, b);
    case SceneFxParticles:
    case SceneFxLightEffects:
        return emitterEqual(a, b);
    case SceneFxVhs:
        return vhsEqual(a, b);
    case SceneFxColorAdjust:
        return colorAdjustEqual(a, b);
    default:
        // A type this build does not know (a newer file) has no known group of fields, so
        // every field takes part. Such a record still equals its own copy, so the undo history
        // and the panels do not see a change where there is none.
        return grainEqual(a, b) && noiseEqual(a, b) && pixelateEqual(a, b) && crtEqual(a, b) &&
               chromaEqual(a, b) && emitterEqual(a, b) && vhsEqual(a, b) && colorAdjustEqual(a, b);
    }
}

namespace {

EmitterMotionKey blendEmitterKeys(const EmitterMotionKey& a, const EmitterMotionKey& b, double s)
{
    // The key's frame stays at its default here; sampleKeys sets it afterwards. The blend is
    // linear in s: startX 0.2 and 0.6 with s = 0.25 give 0.2 + 0.4 * 0.25 = 0.3.
    EmitterMotionKey k;
    k.startX = a.startX + (b.startX - a.startX) * s;
    k.startY = a.startY + (b.startY - a.startY) * s;
    k.endX = a.endX + (b.endX - a.endX) * s;
    k.endY = a.endY + (b.endY - a.endY) * s;
    return k;
}

EmitterSizeKey blendEmitterKeys(const EmitterSizeKey& a, const EmitterSizeKey& b, double s)
{
    EmitterSizeKey k;
    k.sizeStart = a.sizeStart + (b.sizeStart - a.sizeStart) * s;
    k.sizeEnd = a.sizeEnd + (b.sizeEnd - a.sizeEnd) * s;
    return k;
}

EmitterAreaKey blendEmitterKeys(const EmitterAreaKey& a, const EmitterAreaKey& b, double s)
{
    EmitterAreaKey k;
    k.width = a.width + (b.width - a.width) * s;
    k.height = a.height + (b.height - a.height) * s;
    return k;
}

template <typename Key> Key sampleKeys(const std::vector<Key>& keys, double frame)
{
    Key result;
    if (!keys.empty()) {
        // The ends are tested first, so a frame outside the list holds the nearest end key and
        // nothing is extrapolated. A list with one key at frame 20 gives that key's values at
        // frame 3 and at frame 50 alike.
        if (keys.front().frame >= frame) {
            result = keys.front();
        } else if (frame >= keys.back().frame) {
            result = keys.back();
        } else {
            // Finds the first key at or after the frame; the one before it starts the segment.
            // With keys at 0, 10 and 20, frame 12.5 gives j = 2, the pair 10 and 20, while frame
            // 10 stops at j = 1 and lands exactly on that key. The bound on j keeps the search
            // from passing the last key.
            std::size_t j = 1;
            while (j + 1 < keys.size() && frame > keys[j].frame)
                ++j;
            const Key& a = keys[j - 1];
            const Key& b = keys[j];
            const int span = b.frame - a.frame;
            // For the pair 10 and 20 at frame 12.5, s is 2.5 / 10 = 0.25. A span below 1 would
            // divide by zero or run backwards, so s = 1 takes the later key instead.
            const double s = span >= 1 ? (frame - a.frame) / span : 1.0;
            result = blendEmitterKeys(a, b, s);
        }
    }
    // Replaces the frame copied from an end key or left by the blend, and is set for an empty list
    // as well. Floor rather than a plain cast matters below zero: -0.5 becomes -1, not 0. The
    // clamp comes before the cast because converting a double outside the range of int is
    // undefined; an infinite frame is reported as 0.
    result.frame =
        std::isfinite(frame)
            ? static_cast<int>(std::floor(std::clamp(frame, -2147483648.0, 2147483647.0)))
            : 0;
    return result;
}

} // namespace

// The template stays private to this file, and these three overloads are its only instantiations.
// A new key type needs its own blendEmitterKeys as well as an overload here.
EmitterMotionKey sampleEmitterKeys(const std::vector<EmitterMotionKey>& keys, double frame)
{
    return sampleKeys(keys, frame);
}

EmitterSizeKey sampleEmitterKeys(const std::vector<EmitterSizeKey>& keys, double frame)
{
    // Both sizes move together: keys 6 to 0 at frame 0 and 10 to 4 at frame 10 give 8 to 2 at
    // frame 5.
    return sampleKeys(keys, frame);
}

EmitterAreaKey sampleEmitterKeys(const std::vector<EmitterAreaKey>& keys, double frame)
{
    return sampleKeys(keys, frame);
}

VK_DEFINE_METATYPE(SceneFx)
