#include "fx/fx_property_names.h"

#include <QCoreApplication>

#include <cstring>

namespace {

struct PropertyName
{
    const char* id;
    const char* name;
};

#define VK_FXNAME(id, name)                                                                        \
    {                                                                                              \
        id, QT_TRANSLATE_NOOP("FxPropertyCatalog", name)                                           \
    }

// Scene properties first, then figure properties, then the emitter key rows of the timeline.
const PropertyName kPropertyNames[] = {
    VK_FXNAME("grainStrength", "Strength"),
    VK_FXNAME("noiseStrength", "Strength"),
    VK_FXNAME("noiseSize", "Size"),
    VK_FXNAME("noiseColor", "Color"),
    VK_FXNAME("noiseEvolution", "Evolution"),
    VK_FXNAME("noiseEvolutionSpeed", "Evolution Speed"),
    VK_FXNAME("pixelSize", "Size"),
    VK_FXNAME("pixelateHardAlpha", "Hard Alpha"),
    VK_FXNAME("chromaAmount", "Amount"),
    VK_FXNAME("crtScanlines", "Scanlines"),
    VK_FXNAME("crtLineSpacing", "Line Spacing"),
    VK_FXNAME("crtCurvature", "Curvature"),
    VK_FXNAME("crtRgbFringe", "RGB Fringe"),
    VK_FXNAME("crtLineColor", "Line Color"),
    VK_FXNAME("crtStrength", "Strength"),
    VK_FXNAME("vhsTracking", "Tracking"),
    VK_FXNAME("vhsBand", "Band"),
    VK_FXNAME("vhsStagger", "Stagger"),
    VK_FXNAME("vhsChroma", "Chroma"),
    VK_FXNAME("vhsNoise", "Noise"),
    VK_FXNAME("vhsDropouts", "Dropouts"),
    VK_FXNAME("vhsFade", "Fade"),
    VK_FXNAME("vhsSpeed", "Speed"),
    VK_FXNAME("vhsStrength", "Strength"),
    VK_FXNAME("colorExposure", "Exposure"),
    VK_FXNAME("colorBrightness", "Brightness"),
    VK_FXNAME("colorContrast", "Contrast"),
    VK_FXNAME("colorGamma", "Gamma"),
    VK_FXNAME("colorShadows", "Shadows"),
    VK_FXNAME("colorHighlights", "Highlights"),
    VK_FXNAME("colorTemperature", "Temperature"),
    VK_FXNAME("colorTint", "Tint"),
    VK_FXNAME("colorHue", "Hue"),
    VK_FXNAME("colorSaturation", "Saturation"),
    VK_FXNAME("colorVibrance", "Vibrance"),
    VK_FXNAME("colorFade", "Fade"),
    VK_FXNAME("colorSplit", "Split Tone"),
    VK_FXNAME("colorStrength", "Strength"),
    VK_FXNAME("blurRadius", "Radius"),
    VK_FXNAME("blurAngle", "Angle"),
    VK_FXNAME("blurCenterX", "Center X"),
    VK_FXNAME("blurCenterY", "Center Y"),
    VK_FXNAME("glowColor", "Color"),
    VK_FXNAME("glowBlurRadius", "Blur"),
    VK_FXNAME("glowStrength", "Strength"),
    VK_FXNAME("bloomColor", "Color"),
    VK_FXNAME("bloomRadius", "Radius"),
    VK_FXNAME("bloomStrength", "Strength"),
    VK_FXNAME("bloomThreshold", "Threshold"),
    VK_FXNAME("bloomLimitOverflow", "Limit Overflow"),
    VK_FXNAME("auraMode", "Style"),
    VK_FXNAME("auraSegmentId", "Segment"),
    VK_FXNAME("auraColor", "Charge Color"),
    VK_FXNAME("auraLightningColor", "Lightning Color"),
    VK_FXNAME("auraChargeSprite", "Particle"),
    VK_FXNAME("auraColorVariance", "Color Var"),
    VK_FXNAME("auraIntensity", "Intensity"),
    VK_FXNAME("auraEnergy", "Energy"),
    VK_FXNAME("auraSpread", "Spread"),
    VK_FXNAME("auraLength", "Speed"),
    VK_FXNAME("auraBranches", "Branches"),
    VK_FXNAME("auraOrigin", "Origin"),
    VK_FXNAME("auraAngle", "Angle"),
    VK_FXNAME("auraTarget", "Target"),
    VK_FXNAME("outlineColor", "Color"),
    VK_FXNAME("outlineWidth", "Width"),
    VK_FXNAME("dropColor", "Color"),
    VK_FXNAME("dropXOffset", "Offset X"),
    VK_FXNAME("dropYOffset", "Offset Y"),
    VK_FXNAME("dropBlurRadius", "Blur"),
    VK_FXNAME("dropSpread", "Spread"),
    VK_FXNAME("colorizeColor", "Color"),
    VK_FXNAME("colorizeStrength", "Strength"),
    VK_FXNAME("chromaKeyColor", "Color"),
    VK_FXNAME("chromaKeyTolerance", "Tolerance"),
    VK_FXNAME("chromaKeySoftness", "Softness"),
    VK_FXNAME("motionBlurLength", "Length"),
    VK_FXNAME("motionBlurAngle", "Angle"),
    VK_FXNAME("lightColor", "Color"),
    VK_FXNAME("lightHeight", "Height"),
    VK_FXNAME("lightIntensity", "Intensity"),
    VK_FXNAME("lightBevelRadius", "Bevel"),
    VK_FXNAME("lightCoverage", "Coverage"),
    VK_FXNAME("lightColorInfluence", "Color Influence"),
    VK_FXNAME("turbAmount", "Amount"),
    VK_FXNAME("turbSize", "Size"),
    VK_FXNAME("turbOffsetX", "Offset X"),
    VK_FXNAME("turbOffsetY", "Offset Y"),
    VK_FXNAME("turbSpeedX", "Speed X"),
    VK_FXNAME("turbSpeedY", "Speed Y"),
    VK_FXNAME("turbComplexity", "Complexity"),
    VK_FXNAME("turbEvolution", "Evolution"),
    VK_FXNAME("turbEvolutionSpeed", "Evolution Speed"),
    VK_FXNAME("turbPinEdges", "Pin Edges"),
    VK_FXNAME("turbSeed", "Seed"),
    VK_FXNAME("waveHeight", "Height"),
    VK_FXNAME("waveWidth", "Width"),
    VK_FXNAME("wavePhase", "Phase"),
    VK_FXNAME("waveSpeed", "Speed"),
    VK_FXNAME("waveAngle", "Angle"),
    VK_FXNAME("pixelateSize", "Size"),
    VK_FXNAME("location", "Position"),
    VK_FXNAME("size", "Size"),
    VK_FXNAME("area", "Area"),
};

#undef VK_FXNAME

} // namespace

QString fxPropertyDisplayName(const QString& id)
{
    const QByteArray key = id.toLatin1();
    for (const PropertyName& entry : kPropertyNames) {
        if (std::strcmp(entry.id, key.constData()) == 0 && key.size() == id.size())
            return QCoreApplication::translate("FxPropertyCatalog", entry.name);
    }
    return id;
}
