#ifndef VK_DIRECTOR_OPTIONS_TOOL_SETTINGS_PROFILE_H
#define VK_DIRECTOR_OPTIONS_TOOL_SETTINGS_PROFILE_H

#include "model/stroke_brush_settings.h"
#include "model/gradient.h"
#include "model/fill_texture_settings.h"

#include <QColor>

// The profile a tool's stroke and fill options come from; several tools share one.
enum ToolSettingsGroup : int {
    DrawGroup = 0,
    PencilGroup = 1,
    BlobGroup = 2,
    SegmentGroup = 3,
    PolyfillGroup = 4,
    BucketGroup = 5,
    PenGroup = 6,
};

// Thickness, colour and fill of new strokes and segments.
struct ToolBrushSettings
{
    double thickness = 10.0;
    QColor color{0, 0, 0};
    bool filled = false;
    GradientData fillGradient = GradientData::solid(QColor(0, 0, 0));
    int fillPaintMode = 0; // 0 solid colour, 1 gradient
    FillTextureSettings fillTexture;

    bool operator==(const ToolBrushSettings& other) const = default;
};

// How freehand ink is captured and placed.
struct ToolInkSettings
{
    double precision = 40.0;
    double strokeSmoothing = 0.0; // 0..100
    int stabilization = 20;       // 0..100
    StrokeBrushSettings brush;
    bool isStatic = true;
    bool pressure = true;
    bool behind = false;
    bool autoCurve = true;           // pen tool only
    double autoCurveStrength = 50.0; // pen tool only, 0..100

    bool operator==(const ToolInkSettings& other) const = default;
};

struct ToolSettingsProfile
{
    ToolBrushSettings brush;
    ToolInkSettings ink;

    bool operator==(const ToolSettingsProfile& other) const = default;
};

// The live keyboard modifiers handed to tools.
struct ToolModifiers
{
    bool control = false; // the primary command modifier
    bool alt = false;
    bool shift = false;
};

#endif // VK_DIRECTOR_OPTIONS_TOOL_SETTINGS_PROFILE_H
