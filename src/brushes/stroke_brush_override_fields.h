/*
 * Lets one loop handle every override by pairing its JSON key with pointers to its flag, its value
 * and the function that resolves it. The pack code walks both tables to snapshot, write and read
 * brushes, so a new row takes part in all three.
 */
#pragma once

#include "brushes/stroke_brush_resolved.h"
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
    // Takes the whole settings, since the result depends on the brush index too when the override
    // is absent.
    double (*resolved)(const S&);
};

// Kept apart from RealField because a pointer to an int member cannot be stored as a pointer to a
// double member.
struct IntField
{
    const char* key;
    bool S::*present;
    int S::*value;
    int (*resolved)(const S&);
};

// The keys end up in saved files: after renaming one, older files no longer match it and that
// override falls back to its default on reading.
inline constexpr RealField kRealFields[] = {
    {"spacing", &S::hasSpacing, &S::spacing, &resolvedSpacing},
    {"angleOffset", &S::hasAngleOffset, &S::angleOffset, &resolvedAngleOffset},
    {"sizeMultiplier", &S::hasSizeMultiplier, &S::sizeMultiplier, &resolvedSizeMultiplier},
    {"tileScale", &S::hasTileScale, &S::tileScale, &resolvedTileScale},
    {"rotation", &S::hasRotation, &S::rotation, &resolvedRotation},
    {"scatterAmount", &S::hasScatterAmount, &S::scatterAmount, &resolvedScatterAmount},
    {"angleJitter", &S::hasAngleJitter, &S::angleJitter, &resolvedAngleJitter},
    {"scaleJitter", &S::hasScaleJitter, &S::scaleJitter, &resolvedScaleJitter},
    {"hueJitter", &S::hasHueJitter, &S::hueJitter, &resolvedHueJitter},
    {"lightnessJitter", &S::hasLightnessJitter, &S::lightnessJitter, &resolvedLightnessJitter},
    {"saturationJitter", &S::hasSaturationJitter, &S::saturationJitter, &resolvedSaturationJitter},
    {"alphaJitter", &S::hasAlphaJitter, &S::alphaJitter, &resolvedAlphaJitter},
    {"aspectRatio", &S::hasAspectRatio, &S::aspectRatio, &resolvedAspectRatio},
    {"endFade", &S::hasEndFade, &S::endFade, &resolvedEndFade},
    {"widthJitterAmount", &S::hasWidthJitterAmount, &S::widthJitterAmount,
     &resolvedWidthJitterAmount},
    {"widthJitterSpacing", &S::hasWidthJitterSpacing, &S::widthJitterSpacing,
     &resolvedWidthJitterSpacing},
};

inline constexpr IntField kIntFields[] = {
    {"countPerStep", &S::hasCountPerStep, &S::countPerStep, &resolvedCountPerStep},
    {"orientationMode", &S::hasOrientationMode, &S::orientationMode, &resolvedOrientationMode},
};

} // namespace stroke_brush_fields
