#include "project/brush_overrides_xml.h"

#include "brushes/stroke_brush_resolved.h"
#include "model/stroke_brush_settings.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamWriter>

#include <cmath>

namespace {

constexpr double kOverrideTolerance = 1e-6;

void writeRealOverride(QXmlStreamWriter& writer, const QString& prefix, const char* name,
                       bool present, double value, double defaultValue)
{
    if (present && std::abs(value - defaultValue) > kOverrideTolerance)
        writer.writeTextElement(prefix + QLatin1String(name), SceneXmlValues::realText(value, 16));
}

void writeIntOverride(QXmlStreamWriter& writer, const QString& prefix, const char* name,
                      bool present, int value, int defaultValue)
{
    if (present && value != defaultValue)
        writer.writeTextElement(prefix + QLatin1String(name), QString::number(value));
}

} // namespace

void writeBrushOverrideElements(QXmlStreamWriter& writer, const StrokeBrushSettings& b,
                                const QString& prefix)
{
    // An override is left out only when the brush draws the same without it. Without it the
    // brush takes its shipped preset's value where it has one, so the registry default alone is
    // not the test: an override that restores the registry value over a preset must be written,
    // or the stroke reopens with the preset's value. A tile without a preset resolves its scale
    // to the tile's own repeat size, so an explicit 128 on a large tile is written too.
    const StrokeBrushSettings p = StrokeBrushSettings::defaultsForIndex(b.index);
    writeRealOverride(writer, prefix, "Spacing", b.hasSpacing, b.spacing, resolvedSpacing(p));
    writeRealOverride(writer, prefix, "AngleOffset", b.hasAngleOffset, b.angleOffset,
                      resolvedAngleOffset(p));
    writeRealOverride(writer, prefix, "SizeMultiplier", b.hasSizeMultiplier, b.sizeMultiplier,
                      resolvedSizeMultiplier(p));
    writeRealOverride(writer, prefix, "TileScale", b.hasTileScale, b.tileScale,
                      resolvedTileScale(p));
    writeRealOverride(writer, prefix, "Rotation", b.hasRotation, b.rotation, resolvedRotation(p));
    writeRealOverride(writer, prefix, "ScatterAmount", b.hasScatterAmount, b.scatterAmount,
                      resolvedScatterAmount(p));
    writeRealOverride(writer, prefix, "AngleJitter", b.hasAngleJitter, b.angleJitter,
                      resolvedAngleJitter(p));
    writeRealOverride(writer, prefix, "ScaleJitter", b.hasScaleJitter, b.scaleJitter,
                      resolvedScaleJitter(p));
    writeIntOverride(writer, prefix, "CountPerStep", b.hasCountPerStep, b.countPerStep,
                     resolvedCountPerStep(p));
    writeIntOverride(writer, prefix, "OrientationMode", b.hasOrientationMode, b.orientationMode,
                     resolvedOrientationMode(p));
    writeRealOverride(writer, prefix, "HueJitter", b.hasHueJitter, b.hueJitter,
                      resolvedHueJitter(p));
    writeRealOverride(writer, prefix, "LightnessJitter", b.hasLightnessJitter, b.lightnessJitter,
                      resolvedLightnessJitter(p));
    writeRealOverride(writer, prefix, "SaturationJitter", b.hasSaturationJitter, b.saturationJitter,
                      resolvedSaturationJitter(p));
    writeRealOverride(writer, prefix, "AlphaJitter", b.hasAlphaJitter, b.alphaJitter,
                      resolvedAlphaJitter(p));
    writeRealOverride(writer, prefix, "AspectRatio", b.hasAspectRatio, b.aspectRatio,
                      resolvedAspectRatio(p));
    writeRealOverride(writer, prefix, "EndFade", b.hasEndFade, b.endFade, resolvedEndFade(p));
    writeRealOverride(writer, prefix, "WidthJitterAmount", b.hasWidthJitterAmount,
                      b.widthJitterAmount, resolvedWidthJitterAmount(p));
    writeRealOverride(writer, prefix, "WidthJitterSpacing", b.hasWidthJitterSpacing,
                      b.widthJitterSpacing, resolvedWidthJitterSpacing(p));
}
