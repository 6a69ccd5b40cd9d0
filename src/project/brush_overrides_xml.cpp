#include "project/brush_overrides_xml.h"

#include "model/stroke_brush_settings.h"
#include "project/scene_xml_values.h"
#include "textures/brush_textures.h"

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
    const int i = b.index;
    using T = BrushTextures;
    writeRealOverride(writer, prefix, "Spacing", b.hasSpacing, b.spacing, T::stampSpacing(i));
    writeRealOverride(writer, prefix, "AngleOffset", b.hasAngleOffset, b.angleOffset,
                      T::stampAngleOffset(i));
    writeRealOverride(writer, prefix, "SizeMultiplier", b.hasSizeMultiplier, b.sizeMultiplier,
                      T::stampSizeMultiplier(i));
    // A large user tile repeats at its own size: 128 would leave an explicit 128 unwritten, and
    // the stroke would reopen at the tile's size.
    writeRealOverride(writer, prefix, "TileScale", b.hasTileScale, b.tileScale,
                      T::defaultTileWorldScale(i));
    writeRealOverride(writer, prefix, "Rotation", b.hasRotation, b.rotation, 0.0);
    writeRealOverride(writer, prefix, "ScatterAmount", b.hasScatterAmount, b.scatterAmount,
                      T::stampScatterAmount(i));
    writeRealOverride(writer, prefix, "AngleJitter", b.hasAngleJitter, b.angleJitter,
                      T::stampAngleJitter(i));
    writeRealOverride(writer, prefix, "ScaleJitter", b.hasScaleJitter, b.scaleJitter,
                      T::stampScaleJitter(i));
    writeIntOverride(writer, prefix, "CountPerStep", b.hasCountPerStep, b.countPerStep,
                     T::stampCountPerStep(i));
    writeIntOverride(writer, prefix, "OrientationMode", b.hasOrientationMode, b.orientationMode,
                     T::stampOrientationMode(i));
    writeRealOverride(writer, prefix, "HueJitter", b.hasHueJitter, b.hueJitter,
                      T::stampHueJitter(i));
    writeRealOverride(writer, prefix, "LightnessJitter", b.hasLightnessJitter, b.lightnessJitter,
                      T::stampLightnessJitter(i));
    writeRealOverride(writer, prefix, "SaturationJitter", b.hasSaturationJitter, b.saturationJitter,
                      T::stampSaturationJitter(i));
    writeRealOverride(writer, prefix, "AlphaJitter", b.hasAlphaJitter, b.alphaJitter,
                      T::stampAlphaJitter(i));
    writeRealOverride(writer, prefix, "AspectRatio", b.hasAspectRatio, b.aspectRatio,
                      T::stampAspectRatio(i));
    writeRealOverride(writer, prefix, "EndFade", b.hasEndFade, b.endFade, T::stampEndFade(i));
    writeRealOverride(writer, prefix, "WidthJitterAmount", b.hasWidthJitterAmount,
                      b.widthJitterAmount, T::widthJitterAmount(i));
    writeRealOverride(writer, prefix, "WidthJitterSpacing", b.hasWidthJitterSpacing,
                      b.widthJitterSpacing, T::widthJitterSpacing(i));
}
