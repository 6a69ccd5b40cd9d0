/*
 * Applies one XML text element to a brush's settings by looking its name up in two tables, one for
 * real overrides and one for whole numbers. A table row pairs the name with member pointers to a
 * presence flag and a value, so one loop can write whichever field matched. A match writes flag
 * and value together, so the two stay in step even when the text is bad.
 */
#include "brushes/stroke_brush_xml.h"

#include "model/stroke_brush_settings.h"

#include <QLatin1String>

#include <cmath>

namespace {

struct RealOverrideSlot
{
    const char* name;
    bool StrokeBrushSettings::*present;
    double StrokeBrushSettings::*value;
};

struct IntOverrideSlot
{
    const char* name;
    bool StrokeBrushSettings::*present;
    int StrokeBrushSettings::*value;
};

using S = StrokeBrushSettings;

constexpr RealOverrideSlot kRealOverrides[] = {
    {"Spacing", &S::hasSpacing, &S::spacing},
    {"AngleOffset", &S::hasAngleOffset, &S::angleOffset},
    {"SizeMultiplier", &S::hasSizeMultiplier, &S::sizeMultiplier},
    {"TileScale", &S::hasTileScale, &S::tileScale},
    {"Rotation", &S::hasRotation, &S::rotation},
    {"ScatterAmount", &S::hasScatterAmount, &S::scatterAmount},
    {"AngleJitter", &S::hasAngleJitter, &S::angleJitter},
    {"ScaleJitter", &S::hasScaleJitter, &S::scaleJitter},
    {"HueJitter", &S::hasHueJitter, &S::hueJitter},
    {"LightnessJitter", &S::hasLightnessJitter, &S::lightnessJitter},
    {"SaturationJitter", &S::hasSaturationJitter, &S::saturationJitter},
    {"AlphaJitter", &S::hasAlphaJitter, &S::alphaJitter},
    {"AspectRatio", &S::hasAspectRatio, &S::aspectRatio},
    {"EndFade", &S::hasEndFade, &S::endFade},
    {"WidthJitterAmount", &S::hasWidthJitterAmount, &S::widthJitterAmount},
    {"WidthJitterSpacing", &S::hasWidthJitterSpacing, &S::widthJitterSpacing},
};

constexpr IntOverrideSlot kIntOverrides[] = {
    {"CountPerStep", &S::hasCountPerStep, &S::countPerStep},
    {"OrientationMode", &S::hasOrientationMode, &S::orientationMode},
};

} // namespace

bool applyStrokeBrushOverrideElement(StrokeBrushSettings& settings, QStringView name,
                                     QStringView text)
{
    // At most one prefix comes off: "FigureBrushSpacing" becomes "Spacing", while
    // "BrushBrushSpacing" becomes "BrushSpacing" and matches no row.
    if (name.startsWith(QLatin1String("FigureBrush"))) {
        name = name.mid(11);
    } else if (name.startsWith(QLatin1String("Brush"))) {
        if (name == QLatin1String("BrushTexture"))
            return false;
        name = name.mid(5);
    }
    for (const RealOverrideSlot& slot : kRealOverrides) {
        if (name != QLatin1String(slot.name))
            continue;
        bool ok = false;
        const double value = text.toDouble(&ok);
        // An infinity or NaN from a damaged file would pass every later clamp unnoticed.
        ok = ok && std::isfinite(value);
        // Bad text also wipes an earlier value: "0.5" followed by "abc" for the same name leaves
        // 0.0 with the flag false.
        settings.*slot.value = ok ? value : 0.0;
        settings.*slot.present = ok;
        return ok;
    }
    for (const IntOverrideSlot& slot : kIntOverrides) {
        if (name != QLatin1String(slot.name))
            continue;
        bool ok = false;
        // Whole numbers only: "3" is taken, "3.0" fails and leaves the override absent.
        const int value = text.toInt(&ok);
        settings.*slot.value = ok ? value : 0;
        settings.*slot.present = ok;
        return ok;
    }
    return false;
}
