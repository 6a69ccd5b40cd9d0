#pragma once

#include "model/stroke_brush_settings.h"

// The 18 overrides of a brush, in field order, with the name their JSON keys use and the value
// each resolves to when the override is absent. Shared by the library file and the packs.
namespace stroke_brush_fields {

using S = StrokeBrushSettings;

struct RealField
{
    const char* key;
    bool S::*present;
    double S::*value;
    double (S::*resolved)() const;
};

struct IntField
{
    const char* key;
    bool S::*present;
    int S::*value;
    int (S::*resolved)() const;
};

inline constexpr RealField kRealFields[] = {
    {"spacing", &S::hasSpacing, &S::spacing, &S::resolvedSpacing},
    {"angleOffset", &S::hasAngleOffset, &S::angleOffset, &S::resolvedAngleOffset},
    {"sizeMultiplier", &S::hasSizeMultiplier, &S::sizeMultiplier, &S::resolvedSizeMultiplier},
    {"tileScale", &S::hasTileScale, &S::tileScale, &S::resolvedTileScale},
    {"rotation", &S::hasRotation, &S::rotation, &S::resolvedRotation},
    {"scatterAmount", &S::hasScatterAmount, &S::scatterAmount, &S::resolvedScatterAmount},
    {"angleJitter", &S::hasAngleJitter, &S::angleJitter, &S::resolvedAngleJitter},
    {"scaleJitter", &S::hasScaleJitter, &S::scaleJitter, &S::resolvedScaleJitter},
    {"hueJitter", &S::hasHueJitter, &S::hueJitter, &S::resolvedHueJitter},
    {"lightnessJitter", &S::hasLightnessJitter, &S::lightnessJitter, &S::resolvedLightnessJitter},
    {"saturationJitter", &S::hasSaturationJitter, &S::saturationJitter,
     &S::resolvedSaturationJitter},
    {"alphaJitter", &S::hasAlphaJitter, &S::alphaJitter, &S::resolvedAlphaJitter},
    {"aspectRatio", &S::hasAspectRatio, &S::aspectRatio, &S::resolvedAspectRatio},
    {"endFade", &S::hasEndFade, &S::endFade, &S::resolvedEndFade},
    {"widthJitterAmount", &S::hasWidthJitterAmount, &S::widthJitterAmount,
     &S::resolvedWidthJitterAmount},
    {"widthJitterSpacing", &S::hasWidthJitterSpacing, &S::widthJitterSpacing,
     &S::resolvedWidthJitterSpacing},
};

inline constexpr IntField kIntFields[] = {
    {"countPerStep", &S::hasCountPerStep, &S::countPerStep, &S::resolvedCountPerStep},
    {"orientationMode", &S::hasOrientationMode, &S::orientationMode, &S::resolvedOrientationMode},
};

} // namespace stroke_brush_fields
