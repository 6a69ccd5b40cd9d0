/*
 * Compares two effect records and defines the special members of that record. Equality first
 * demands the same type and enabled flag, then hands both records to the helper for that type, so
 * a leftover value in an unused group does not count as a difference. A new field takes part only
 * once its group's helper lists it; until then, an edit to that field alone goes unnoticed by
 * operator==. A new effect type likewise needs its own helper and its own case in the switch.
 */
#include "model/figure_fx.h"

FigureFx::FigureFx() = default;
FigureFx::FigureFx(const FigureFx& other) = default;
// The noexcept matters to containers: a growing std::vector moves its elements only if the move
// cannot throw, and otherwise copies a copyable type, here with all its colours and gradients.
FigureFx::FigureFx(FigureFx&& other) noexcept = default;
// Assignment copies clipId and inRange as well, although equality ignores both. Code such as `if
// (a != b) a = b;` can therefore leave the old clip id in place.
FigureFx& FigureFx::operator=(const FigureFx& other) = default;
FigureFx& FigureFx::operator=(FigureFx&& other) noexcept = default;
FigureFx::~FigureFx() = default;

namespace {

// The angle and centre count even while the directional, zoom and spin flags are all off: two
// plain blurs with angles 0 and 45 are different.
bool blurEqual(const FigureFx& a, const FigureFx& b)
{
    return a.blurRadius == b.blurRadius && a.blurDirectional == b.blurDirectional &&
           a.blurZoom == b.blurZoom && a.blurSpin == b.blurSpin && a.blurAngle == b.blurAngle &&
           a.blurCenterX == b.blurCenterX && a.blurCenterY == b.blurCenterY;
}

// The colour, its paint and its palette link are compared separately, because a change to just one
// of them is still an edit to the slot.
bool glowEqual(const FigureFx& a, const FigureFx& b)
{
    return a.glowBlurRadius == b.glowBlurRadius && a.glowStrength == b.glowStrength &&
           a.glowColor == b.glowColor && a.glowGradient == b.glowGradient &&
           a.glowColorLink == b.glowColorLink;
}

bool outlineEqual(const FigureFx& a, const FigureFx& b)
{
    return a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
           a.outlineGradient == b.outlineGradient && a.outlineColorLink == b.outlineColorLink &&
           a.outlinePosition == b.outlinePosition;
}

bool dropShadowEqual(const FigureFx& a, const FigureFx& b)
{
    return a.dropXOffset == b.dropXOffset && a.dropYOffset == b.dropYOffset &&
           a.dropColor == b.dropColor && a.dropGradient == b.dropGradient &&
           a.dropColorLink == b.dropColorLink && a.dropBlurRadius == b.dropBlurRadius &&
           a.dropSpread == b.dropSpread && a.dropInner == b.dropInner;
}

bool colorizeEqual(const FigureFx& a, const FigureFx& b)
{
    return a.colorizeColor == b.colorizeColor && a.colorizeGradient == b.colorizeGradient &&
           a.colorizeColorLink == b.colorizeColorLink && a.colorizeStrength == b.colorizeStrength;
}

// Angles are compared as plain numbers, without wrapping: 180 and 540 degrees differ, though they
// point the same way.
bool directionalBlurEqual(const FigureFx& a, const FigureFx& b)
{
    return a.motionBlurLength == b.motionBlurLength && a.motionBlurAngle == b.motionBlurAngle;
}

bool lightHighlightEqual(const FigureFx& a, const FigureFx& b)
{
    return a.lightPosX == b.lightPosX && a.lightPosY == b.lightPosY &&
           a.lightHeight == b.lightHeight && a.lightColor == b.lightColor &&
           a.lightGradient == b.lightGradient && a.lightColorLink == b.lightColorLink &&
           a.lightIntensity == b.lightIntensity && a.ambientStrength == b.ambientStrength &&
           a.specularStrength == b.specularStrength && a.lightBevelRadius == b.lightBevelRadius &&
           a.lightCoverage == b.lightCoverage && a.lightColorInfluence == b.lightColorInfluence;
}

// The key colour is a bare QColor with neither paint nor link. QColor equality includes the colour
// spec, so an RGB colour and its HSV conversion count as different.
bool chromaKeyEqual(const FigureFx& a, const FigureFx& b)
{
    return a.chromaKeyColor == b.chromaKeyColor && a.chromaKeyTolerance == b.chromaKeyTolerance &&
           a.chromaKeySoftness == b.chromaKeySoftness;
}

// The offsets, speeds and seed count even when turbAmount is 0, so a change that moves nothing yet
// is still a change.
bool turbulenceEqual(const FigureFx& a, const FigureFx& b)
{
    return a.turbAmount == b.turbAmount && a.turbSize == b.turbSize &&
           a.turbOffsetX == b.turbOffsetX && a.turbOffsetY == b.turbOffsetY &&
           a.turbSpeedX == b.turbSpeedX && a.turbSpeedY == b.turbSpeedY &&
           a.turbComplexity == b.turbComplexity && a.turbEvolution == b.turbEvolution &&
           a.turbEvolutionSpeed == b.turbEvolutionSpeed && a.turbType == b.turbType &&
           a.turbPinEdges == b.turbPinEdges && a.turbSeed == b.turbSeed;
}

bool pixelateEqual(const FigureFx& a, const FigureFx& b)
{
    return a.pixelateSize == b.pixelateSize && a.pixelateHardAlpha == b.pixelateHardAlpha;
}

bool bloomEqual(const FigureFx& a, const FigureFx& b)
{
    return a.bloomRadius == b.bloomRadius && a.bloomStrength == b.bloomStrength &&
           a.bloomThreshold == b.bloomThreshold && a.bloomColor == b.bloomColor &&
           a.bloomGradient == b.bloomGradient && a.bloomColorLink == b.bloomColorLink &&
           a.bloomLimitOverflow == b.bloomLimitOverflow;
}

// There are two colour slots here, each with a colour and a paint but no palette link.
bool energyEqual(const FigureFx& a, const FigureFx& b)
{
    // QPointF's own equality is fuzzy; the target's coordinates compare exactly.
    return a.auraMode == b.auraMode && a.auraSegmentId == b.auraSegmentId &&
           a.auraColor == b.auraColor && a.auraGradient == b.auraGradient &&
           a.auraLightningColor == b.auraLightningColor &&
           a.auraLightningGradient == b.auraLightningGradient &&
           a.auraChargeSprite == b.auraChargeSprite && a.auraColorVariance == b.auraColorVariance &&
           a.auraIntensity == b.auraIntensity && a.auraEnergy == b.auraEnergy &&
           a.auraSpread == b.auraSpread && a.auraLength == b.auraLength &&
           a.auraBranches == b.auraBranches && a.auraOrigin == b.auraOrigin &&
           a.auraAngle == b.auraAngle && a.auraTarget.x() == b.auraTarget.x() &&
           a.auraTarget.y() == b.auraTarget.y() && a.auraTargetSet == b.auraTargetSet;
}

bool waveEqual(const FigureFx& a, const FigureFx& b)
{
    return a.waveHeight == b.waveHeight && a.waveWidth == b.waveWidth &&
           a.wavePhase == b.wavePhase && a.waveSpeed == b.waveSpeed && a.waveAngle == b.waveAngle;
}

} // namespace

bool FigureFx::operator==(const FigureFx& other) const
{
    const FigureFx& a = *this;
    const FigureFx& b = other;
    // Past this check both types are equal, so the switch can look at a.type alone and each helper
    // may assume that its group is the one in use for both records.
    if (a.type != b.type || a.enabled != b.enabled)
        return false;
    // The type is a plain int, so the compiler cannot warn about an effect type that lacks a case;
    // it would silently land in the default branch, where differences in unrelated groups count
    // too.
    switch (a.type) {
    case FigureFxBlur:
        return blurEqual(a, b);
    case FigureFxGlow:
        return glowEqual(a, b);
    case FigureFxOutline:
        return outlineEqual(a, b);
    case FigureFxDropShadow:
        return dropShadowEqual(a, b);
    case FigureFxColorize:
        return colorizeEqual(a, b);
    case FigureFxDirectionalBlur:
        return directionalBlurEqual(a, b);
    case FigureFxLightHighlight:
        return lightHighlightEqual(a, b);
    case FigureFxChromaKey:
        return chromaKeyEqual(a, b);
    case FigureFxTurbulentDisplace:
        return turbulenceEqual(a, b);
    case FigureFxPixelate:
        return pixelateEqual(a, b);
    case FigureFxBloom:
        return bloomEqual(a, b);
    case FigureFxEnergy:
        return energyEqual(a, b);
    case FigureFxWave:
        return waveEqual(a, b);
    default:
        // A type this build does not know (a newer file) has no known group of fields, so
        // every field takes part. Such a record still equals its own copy, so the undo history
        // and the panels do not see a change where there is none.
        return blurEqual(a, b) && glowEqual(a, b) && outlineEqual(a, b) && dropShadowEqual(a, b) &&
               colorizeEqual(a, b) && directionalBlurEqual(a, b) && lightHighlightEqual(a, b) &&
               chromaKeyEqual(a, b) && turbulenceEqual(a, b) && pixelateEqual(a, b) &&
               bloomEqual(a, b) && energyEqual(a, b) && waveEqual(a, b);
    }
}

// Counterpart of the VK_DECLARE_METATYPE line in the header; both must name the same type.
VK_DEFINE_METATYPE(FigureFx)
