/*
 * Turns the id of an effect property into the text shown for it, by a linear search through one
 * constant table and a translation of the row it hits. The table holds untranslated literals, so
 * the lookup works before a translator is installed, and a language change takes effect at the
 * next call. An id the table lacks is handed back as it came. The result is meant for display:
 * several ids share one name, so a name need not lead back to a single id.
 */
#include "fx/fx_property_names.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// One row of the lookup table. Both members point at string literals, which live as long as the
// program, so a row owns nothing and needs no release. The two texts are independent: "auraLength"
// is shown as "Speed" and "auraMode" as "Style", so a name cannot be worked out from its id.
struct PropertyName
{
    // Compared byte for byte with the caller's id, so it must be spelled exactly alike, case
    // included. It must also be unique in the table, since a second row with the same id would
    // never be reached. Keep it plain ASCII, because the caller's id is converted to Latin-1
    // before the comparison.
    const char* id;
    // The English source text, which is also the key of the translation. Rows with equal text,
    // such as the "Strength" of grainStrength and glowStrength, share one translation because no
    // disambiguation is given. The context in a row's marker has to be the one passed to
    // translate() below; with another the translation would not be found and the English text
    // would show.
    const char* name;
};

// Scene properties first, then figure properties, then the emitter key rows of the timeline. Each
// name is marked where it stands: the translation tools do not expand macros.
const PropertyName kPropertyNames[] = {
    {"grainStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"noiseStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"noiseSize", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Size")},
    {"noiseColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"noiseEvolution", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Evolution")},
    {"noiseEvolutionSpeed", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Evolution Speed")},
    {"pixelSize", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Size")},
    {"pixelateHardAlpha", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Hard Alpha")},
    {"chromaAmount", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Amount")},
    {"crtScanlines", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Scanlines")},
    {"crtLineSpacing", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Line Spacing")},
    {"crtCurvature", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Curvature")},
    {"crtRgbFringe", QT_TRANSLATE_NOOP("FxPropertyCatalog", "RGB Fringe")},
    {"crtLineColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Line Color")},
    {"crtStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"vhsTracking", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Tracking")},
    {"vhsBand", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Band")},
    {"vhsStagger", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Stagger")},
    {"vhsChroma", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Chroma")},
    {"vhsNoise", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Noise")},
    {"vhsDropouts", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Dropouts")},
    {"vhsFade", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Fade")},
    {"vhsSpeed", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Speed")},
    {"vhsStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"colorExposure", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Exposure")},
    {"colorBrightness", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Brightness")},
    {"colorContrast", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Contrast")},
    {"colorGamma", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Gamma")},
    {"colorShadows", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Shadows")},
    {"colorHighlights", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Highlights")},
    {"colorTemperature", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Temperature")},
    {"colorTint", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Tint")},
    {"colorHue", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Hue")},
    {"colorSaturation", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Saturation")},
    {"colorVibrance", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Vibrance")},
    {"colorFade", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Fade")},
    {"colorSplit", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Split Tone")},
    {"colorStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"blurRadius", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Radius")},
    {"blurAngle", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Angle")},
    {"blurCenterX", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Center X")},
    {"blurCenterY", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Center Y")},
    {"glowColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"glowBlurRadius", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Blur")},
    {"glowStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"bloomColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"bloomRadius", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Radius")},
    {"bloomStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"bloomThreshold", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Threshold")},
    {"bloomLimitOverflow", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Limit Overflow")},
    {"auraMode", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Style")},
    {"auraSegmentId", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Segment")},
    {"auraColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Charge Color")},
    {"auraLightningColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Lightning Color")},
    {"auraChargeSprite", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Particle")},
    {"auraColorVariance", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color Var")},
    {"auraIntensity", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Intensity")},
    {"auraEnergy", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Energy")},
    {"auraSpread", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Spread")},
    {"auraLength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Speed")},
    {"auraBranches", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Branches")},
    {"auraOrigin", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Origin")},
    {"auraAngle", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Angle")},
    {"auraTarget", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Target")},
    {"outlineColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"outlineWidth", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Width")},
    {"dropColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"dropXOffset", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Offset X")},
    {"dropYOffset", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Offset Y")},
    {"dropBlurRadius", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Blur")},
    {"dropSpread", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Spread")},
    {"colorizeColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"colorizeStrength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Strength")},
    {"chromaKeyColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"chromaKeyTolerance", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Tolerance")},
    {"chromaKeySoftness", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Softness")},
    {"motionBlurLength", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Length")},
    {"motionBlurAngle", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Angle")},
    {"lightColor", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color")},
    {"lightHeight", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Height")},
    {"lightIntensity", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Intensity")},
    {"lightBevelRadius", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Bevel")},
    {"lightCoverage", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Coverage")},
    {"lightColorInfluence", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Color Influence")},
    {"turbAmount", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Amount")},
    {"turbSize", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Size")},
    {"turbOffsetX", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Offset X")},
    {"turbOffsetY", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Offset Y")},
    {"turbSpeedX", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Speed X")},
    {"turbSpeedY", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Speed Y")},
    {"turbComplexity", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Complexity")},
    {"turbEvolution", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Evolution")},
    {"turbEvolutionSpeed", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Evolution Speed")},
    {"turbPinEdges", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Pin Edges")},
    {"turbSeed", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Seed")},
    {"waveHeight", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Height")},
    {"waveWidth", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Width")},
    {"wavePhase", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Phase")},
    {"waveSpeed", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Speed")},
    {"waveAngle", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Angle")},
    {"pixelateSize", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Size")},
    {"location", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Position")},
    {"size", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Size")},
    {"area", QT_TRANSLATE_NOOP("FxPropertyCatalog", "Area")},
};

} // namespace

// For "dropXOffset" the scan stops at its row and gives the translation of "Offset X". For
// "dropxoffset" or an empty id no row matches, and the argument itself is returned. Nothing is
// remembered between calls.
QString fxPropertyDisplayName(const QString& id)
{
    // Converted once before the loop, so that a row costs no conversion of its own. The array has
    // to stay a named local, because constData() points into it and is read again at each row.
    const QByteArray key = id.toLatin1();
    // The ids are distinct, so at most one row can match and the table order has no effect on the
    // result; rows may be moved or inserted anywhere.
    for (const PropertyName& entry : kPropertyNames) {
        // Whole strings are compared, not endings: "size" passes over "noiseSize" and "pixelSize"
        // and matches just its own row near the end of the table.
        if (std::strcmp(entry.id, key.constData()) == 0 && key.size() == id.size())
            return QCoreApplication::translate("FxPropertyCatalog", entry.name);
    }
    // A property that gets no row in the table therefore shows under its raw, untranslated id
    // instead of a blank label.
    return id;
}
