#pragma once

#include "model/stroke_brush_settings.h"

#include <QTransform>

#include <vector>

// What a brush's settings come to once the brush registry fills in what they leave open. Every
// value in effect is the override when present, else the shipped preset's value for the index
// (BrushTextures::bundledBrushDefaultSettings), else the brush index's own default.

// The width jitter in effect: the override when present, else the brush's default.
double resolvedWidthJitterAmount(const StrokeBrushSettings& settings);
double resolvedWidthJitterSpacing(const StrokeBrushSettings& settings);
// Scene units per repeat of a tiled texture, and its rotation in degrees: the override, else the
// shipped preset's value, else the tile's repeat size and 0.
double resolvedTileScale(const StrokeBrushSettings& settings);
double resolvedRotation(const StrokeBrushSettings& settings);
double resolvedSpacing(const StrokeBrushSettings& settings);
double resolvedAngleOffset(const StrokeBrushSettings& settings);
double resolvedSizeMultiplier(const StrokeBrushSettings& settings);
double resolvedAngleJitter(const StrokeBrushSettings& settings);
double resolvedScaleJitter(const StrokeBrushSettings& settings);
double resolvedScatterAmount(const StrokeBrushSettings& settings);
int resolvedCountPerStep(const StrokeBrushSettings& settings);
int resolvedOrientationMode(const StrokeBrushSettings& settings);
double resolvedHueJitter(const StrokeBrushSettings& settings);
double resolvedLightnessJitter(const StrokeBrushSettings& settings);
double resolvedSaturationJitter(const StrokeBrushSettings& settings);
double resolvedAlphaJitter(const StrokeBrushSettings& settings);
double resolvedAspectRatio(const StrokeBrushSettings& settings);
double resolvedEndFade(const StrokeBrushSettings& settings);

// The pattern transform of a tiled brush texture: rotated by the resolved rotation, then scaled by
// the resolved tile scale over the tile's repeat size (identity without overrides).
QTransform tileBrushTransform(const StrokeBrushSettings& settings);
// The built-in brush indexes in the order brush lists offer them: 0, the tapers, the generated
// textures, the shipped tiles, then every stamp slot (holes included).
std::vector<int> allBrushIndices();
