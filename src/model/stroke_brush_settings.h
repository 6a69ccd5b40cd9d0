#ifndef VK_MODEL_STROKE_BRUSH_SETTINGS_H
#define VK_MODEL_STROKE_BRUSH_SETTINGS_H

#include "model/metatype_out_of_line.h"

#include <QMetaType>

#include <cstdint>

// The brush of a stroke, a figure outline or a tool: a brush index plus up to 18 optional
// overrides of that brush's own defaults. Each override is a presence flag and a value; a value
// whose flag is clear means nothing and takes no part in equality or the signature.
struct StrokeBrushSettings
{
    int index = 0;

    bool hasSpacing = false;
    double spacing = 0.0;
    bool hasAngleOffset = false;
    double angleOffset = 0.0;
    bool hasSizeMultiplier = false;
    double sizeMultiplier = 0.0;
    bool hasTileScale = false;
    double tileScale = 0.0;
    bool hasRotation = false;
    double rotation = 0.0;
    bool hasScatterAmount = false;
    double scatterAmount = 0.0;
    bool hasAngleJitter = false;
    double angleJitter = 0.0;
    bool hasScaleJitter = false;
    double scaleJitter = 0.0;
    bool hasCountPerStep = false;
    int countPerStep = 1;
    bool hasOrientationMode = false;
    int orientationMode = 0; // 0 free, 1 follow the stroke, 2 locked to the stroke
    bool hasHueJitter = false;
    double hueJitter = 0.0;
    bool hasLightnessJitter = false;
    double lightnessJitter = 0.0;
    bool hasSaturationJitter = false;
    double saturationJitter = 0.0;
    bool hasAlphaJitter = false;
    double alphaJitter = 0.0;
    bool hasAspectRatio = false;
    double aspectRatio = 1.0;
    bool hasEndFade = false;
    double endFade = 0.0;
    bool hasWidthJitterAmount = false;
    double widthJitterAmount = 0.0;
    bool hasWidthJitterSpacing = false;
    double widthJitterSpacing = 0.0;

    // The given index with no override.
    static StrokeBrushSettings defaultsForIndex(int brushIndex);

    bool hasOverrides() const;

    // Equal index and, override by override, both absent or both present with equal values.
    bool operator==(const StrokeBrushSettings& other) const;
    bool operator!=(const StrokeBrushSettings& other) const { return !(*this == other); }
};

// Cache key of the settings: depends only on the index and the overrides that are present.
std::uint64_t strokeBrushSettingsSignature(const StrokeBrushSettings& settings);

VK_DECLARE_METATYPE(StrokeBrushSettings)

#endif // VK_MODEL_STROKE_BRUSH_SETTINGS_H
