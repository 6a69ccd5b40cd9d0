/*
 * Turns a list of effects into XML and back. On writing, an FxStackWriter per effect compares it
 * with a default-built FigureFx to leave out unchanged parameters, with a few exceptions, and
 * picks the parameters by effect type. On reading, readOneFx starts from the same defaults and
 * finds each element's target through name tables of member pointers, so an omitted element keeps
 * its default. The two halves share no list of names: a name added to the writer also needs its
 * entry on the reading side, or it is passed over silently. Colours are written before their
 * paints because the reader lets the later element win.
 */
#include "project/fx_stack_xml.h"

#include "fx/aura_charge_sprite.h"
#include "model/fx_types.h"
#include "project/color_link_xml.h"
#include "project/gradient_xml.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>
#include <unordered_map>

using namespace SceneXmlValues;

namespace {

// Indexed by the type number in figureFxTypeName and figureFxTypeFromName, so the order must
// follow the type constants. The strings are also what files store: after changing one, stacks
// saved under the old string load as Blur unless figureFxTypeFromName accepts it as well. If the
// count grows without a new name here, the array still compiles and its last entry is a null
// pointer.
constexpr std::array<const char*, kFigureFxTypeCount> kFxTypeNames = {"Blur",
                                                                      "Glow",
                                                                      "Outline",
                                                                      "DropShadow",
                                                                      "Colorize",
                                                                      "DirectionalBlur",
                                                                      "LightHighlight",
                                                                      "ChromaKey",
                                                                      "TurbulentDisplace",
                                                                      "Pixelate",
                                                                      "Bloom",
                                                                      "Energy",
                                                                      "Wave"};

// The lightning colour given to an Energy effect that has no lightning element and whose main aura
// colour is not a valid QColor.
const QColor kFxDefaultAuraColor(140, 220, 255);

// A colour slot: the colour, its paint and (for most slots) a palette link.
struct FxColorSlot
{
    // These are pointers to members, not to values, so one description fits any FigureFx: slot()
    // applies it to both the effect and the defaults, readOneFx to the effect being filled.
    QColor FigureFx::*color;
    GradientData FigureFx::*paint;
    ColorLink FigureFx::*link; // null for the Energy slots, which carry none
};

// Writes a single effect. It keeps references to the XML writer and to the effect, so both must
// outlive it; writeFxStackElement uses it as a temporary within one statement.
class FxStackWriter
{
public:
    FxStackWriter(QXmlStreamWriter& writer, const FigureFx& fx) : w(writer), fx(fx) {}

    void text(const char* name, const QString& value)
    {
        w.writeTextElement(QLatin1String(name), value);
    }
    // One member pointer reads both the effect and the defaults. The comparison is exact, with no
    // tolerance, so the smallest departure from the default is written.
    void real(const char* name, double FigureFx::*member)
    {
        if (fx.*member != defaults.*member)
            text(name, realText(fx.*member, 6));
    }
    // Same rule as real(). The ids clipId and auraSegmentId do not come through here: they are
    // stored when they are 0 or above, whatever their default is.
    void integer(const char* name, int FigureFx::*member)
    {
        if (fx.*member != defaults.*member)
            text(name, QString::number(fx.*member));
    }
    // Looks at the effect alone, not at the defaults, so it suits flags that start out false. With
    // a flag that starts out true, a false value would be lost; enabled and turbPinEdges are
    // therefore written the other way round, as "false".
    void flagTrue(const char* name, bool FigureFx::*member)
    {
        if (fx.*member)
            text(name, QStringLiteral("true"));
    }
    // The colour unless it is the default or the paint follows a swatch; the paint when it is
    // not the default solid paint or when it is linked.
    void slot(const char* colorName, const char* paintName, const FxColorSlot& s)
    {
        const QColor defaultColor = defaults.*(s.color);
        // The link pointer must not be null here. The Energy slots have none, which is why write()
        // stores them by hand instead of calling slot().
        const ColorLink& link = fx.*(s.link);
        const bool linked = link.linked;
        // For a linked slot the colour element is left out, and readOneFx takes the colour from
        // the primary colour of the paint.
        if (fx.*(s.color) != defaultColor && !linked)
            text(colorName, colorText(fx.*(s.color)));
        // The comparison is with a solid paint of the default colour, not of the current one. For
        // a glow changed to plain blue, GlowColor is written and, as solid blue differs from the
        // solid default, GlowGradient too; reading both ends in the same blue. A linked paint is
        // written even when it looks like the default, because its element carries the link.
        if (fx.*(s.paint) != GradientData::solid(defaultColor) || linked) {
            ColorLinkXml::writeLinkedGradientElement(
                w, QLatin1String(paintName), fx.*(s.paint), link,
                [](QXmlStreamWriter& out, const QString& name, const GradientData& paint) {
                    writeGradientElement(out, name, paint);
                });
        }
    }

    void write(int index);

private:
    QXmlStreamWriter& w;
    const FigureFx& fx;
    // readOneFx fills an equally built FigureFx, which is what lets a default value be left out
    // without loss. It also means that changing a default in FigureFx changes how files saved
    // without that element load.
    const FigureFx defaults{};
};

void FxStackWriter::write(int index)
{
    w.writeStartElement(QStringLiteral("Fx_%1").arg(index));
    // Stored even for the default type. A type outside the known range is written as "Blur", in
    // step with the default branch of the switch below, so it comes back as a Blur.
    text("Type", figureFxTypeName(fx.type));
    if (fx.clipId >= 0)
        text("ClipId", QString::number(fx.clipId));
    if (!fx.enabled)
        text("Enabled", QStringLiteral("false"));
    // Parameters are stored for the effect's current type alone. A glow radius still held by an
    // effect that is now an Outline is not written and returns as the default after loading.
    switch (fx.type) {
    case FigureFxGlow:
        real("GlowBlurRadius", &FigureFx::glowBlurRadius);
        real("GlowStrength", &FigureFx::glowStrength);
        slot("GlowColor", "GlowGradient",
             {&FigureFx::glowColor, &FigureFx::glowGradient, &FigureFx::glowColorLink});
        break;
    case FigureFxOutline:
        real("OutlineWidth", &FigureFx::outlineWidth);
        slot("OutlineColor", "OutlineGradient",
             {&FigureFx::outlineColor, &FigureFx::outlineGradient, &FigureFx::outlineColorLink});
        // The position is stored as a word rather than a number. Any value but 1 and 2 writes no
        // element; the reader maps the same two words back and takes any other text as 0.
        if (fx.outlinePosition == 1)
            text("OutlinePosition", QStringLiteral("Inside"));
        else if (fx.outlinePosition == 2)
            text("OutlinePosition", QStringLiteral("Center"));
        break;
    case FigureFxDropShadow:
        real("DropXOffset", &FigureFx::dropXOffset);
        real("DropYOffset", &FigureFx::dropYOffset);
        slot("DropColor", "DropGradient",
             {&FigureFx::dropColor, &FigureFx::dropGradient, &FigureFx::dropColorLink});
        real("DropBlurRadius", &FigureFx::dropBlurRadius);
        real("DropSpread", &FigureFx::dropSpread);
        flagTrue("DropInner", &FigureFx::dropInner);
        break;
    case FigureFxColorize:
        slot("ColorizeColor", "ColorizeGradient",
             {&FigureFx::colorizeColor, &FigureFx::colorizeGradient, &FigureFx::colorizeColorLink});
        real("ColorizeStrength", &FigureFx::colorizeStrength);
        break;
    case FigureFxDirectionalBlur:
        real("MotionBlurLength", &FigureFx::motionBlurLength);
        real("MotionBlurAngle", &FigureFx::motionBlurAngle);
        break;
    case FigureFxLightHighlight:
        slot("LightColor", "LightGradient",
             {&FigureFx::lightColor, &FigureFx::lightGradient, &FigureFx::lightColorLink});
        real("LightPosX", &FigureFx::lightPosX);
        real("LightPosY", &FigureFx::lightPosY);
        real("LightHeight", &FigureFx::lightHeight);
        real("LightIntensity", &FigureFx::lightIntensity);
        // The names of this element and the next differ from their members; fxRealParams must keep
        // the same pairing.
        real("LightAmbient", &FigureFx::ambientStrength);
        real("LightSpecular", &FigureFx::specularStrength);
        real("LightBevelRadius", &FigureFx::lightBevelRadius);
        real("LightCoverage", &FigureFx::lightCoverage);
        real("LightColorInfluence", &FigureFx::lightColorInfluence);
        break;
    case FigureFxChromaKey:
        // This colour has no paint and no link, so it bypasses slot() and has its own branch in
        // readOneFx.
        if (fx.chromaKeyColor != defaults.chromaKeyColor)
            text("ChromaKeyColor", colorText(fx.chromaKeyColor));
        real("ChromaKeyTolerance", &FigureFx::chromaKeyTolerance);
        real("ChromaKeySoftness", &FigureFx::chromaKeySoftness);
        break;
    case FigureFxTurbulentDisplace:
        real("TurbAmount", &FigureFx::turbAmount);
        real("TurbSize", &FigureFx::turbSize);
        real("TurbOffsetX", &FigureFx::turbOffsetX);
        real("TurbOffsetY", &FigureFx::turbOffsetY);
        real("TurbSpeedX", &FigureFx::turbSpeedX);
        real("TurbSpeedY", &FigureFx::turbSpeedY);
        real("TurbComplexity", &FigureFx::turbComplexity);
        real("TurbEvolution", &FigureFx::turbEvolution);
        real("TurbEvolutionSpeed", &FigureFx::turbEvolutionSpeed);
        integer("TurbType", &FigureFx::turbType);
        // Stored only when off, matching fxFalseFlags, where any text but "false" means on.
        if (!fx.turbPinEdges)
            text("TurbPinEdges", QStringLiteral("false"));
        integer("TurbSeed", &FigureFx::turbSeed);
        break;
    case FigureFxPixelate:
        real("PixelateSize", &FigureFx::pixelateSize);
        flagTrue("PixelateHardAlpha", &FigureFx::pixelateHardAlpha);
        break;
    case FigureFxBloom:
        real("BloomRadius", &FigureFx::bloomRadius);
        real("BloomStrength", &FigureFx::bloomStrength);
        real("BloomThreshold", &FigureFx::bloomThreshold);
        slot("BloomColor", "BloomGradient",
             {&FigureFx::bloomColor, &FigureFx::bloomGradient, &FigureFx::bloomColorLink});
        flagTrue("BloomLimitOverflow", &FigureFx::bloomLimitOverflow);
        break;
    case FigureFxEnergy:
        integer("AuraMode", &FigureFx::auraMode);
        // Despite the element's name this fills auraSegmentId and is independent of the
        // AuraTargetX and AuraTargetY pair below.
        if (fx.auraSegmentId >= 0)
            text("AuraTargetId", QString::number(fx.auraSegmentId));
        if (fx.auraColor != defaults.auraColor)
            text("AuraColor", colorText(fx.auraColor));
        // Unlike in slot(), the paint is compared with the effect's current colour, since reading
        // AuraColor already sets a solid paint of that colour. A plain red aura thus needs
        // AuraColor alone. A real gradient adds this element, which has to follow AuraColor,
        // because reading the colour resets the paint.
        if (fx.auraGradient != GradientData::solid(fx.auraColor))
            writeGradientElement(w, QStringLiteral("AuraGradient"), fx.auraGradient);
        // Written even when it equals the default. readOneFx takes the absence of both lightning
        // elements as a request to copy the main aura's look, so leaving out a default lightning
        // colour on a red aura would bring the lightning back red.
        text("AuraLightningColor", colorText(fx.auraLightningColor));
        if (fx.auraLightningGradient != GradientData::solid(fx.auraLightningColor))
            writeGradientElement(w, QStringLiteral("AuraLightningGradient"),
                                 fx.auraLightningGradient);
        // The file holds the reference text from auraChargeSpriteRef, not the number; the reader
        // turns it back with auraChargeSpriteIndex. Sprite 0 is expressed by the missing element.
        if (fx.auraChargeSprite != 0)
            text("AuraChargeSprite", auraChargeSpriteRef(fx.auraChargeSprite));
        real("AuraColorVariance", &FigureFx::auraColorVariance);
        real("AuraIntensity", &FigureFx::auraIntensity);
        real("AuraEnergy", &FigureFx::auraEnergy);
        real("AuraSpread", &FigureFx::auraSpread);
        real("AuraLength", &FigureFx::auraLength);
        integer("AuraBranches", &FigureFx::auraBranches);
        real("AuraOrigin", &FigureFx::auraOrigin);
        real("AuraAngle", &FigureFx::auraAngle);
        // The flag decides, not the coordinates, so a target set at (0, 0) is stored and is still
        // set after loading.
        if (fx.auraTargetSet) {
            text("AuraTargetX", realText(fx.auraTarget.x(), 6));
            text("AuraTargetY", realText(fx.auraTarget.y(), 6));
        }
        break;
    case FigureFxWave:
        real("WaveHeight", &FigureFx::waveHeight);
        real("WaveWidth", &FigureFx::waveWidth);
        real("WavePhase", &FigureFx::wavePhase);
        real("WaveSpeed", &FigureFx::waveSpeed);
        real("WaveAngle", &FigureFx::waveAngle);
        break;
    default: // Blur, and any value outside the known types
        real("BlurRadius", &FigureFx::blurRadius);
        flagTrue("BlurZoom", &FigureFx::blurZoom);
        flagTrue("BlurSpin", &FigureFx::blurSpin);
        flagTrue("BlurDirectional", &FigureFx::blurDirectional);
        // The angle is stored only along with its flag, and the centre below only with zoom or
        // spin; otherwise they load as defaults even if the members had been changed.
        if (fx.blurDirectional)
            real("BlurAngle", &FigureFx::blurAngle);
        if (fx.blurZoom || fx.blurSpin) {
            real("BlurCenterX", &FigureFx::blurCenterX);
            real("BlurCenterY", &FigureFx::blurCenterY);
        }
        break;
    }
    w.writeEndElement();
}

// ---- reading ------------------------------------------------------------------------------

const std::unordered_map<QString, double FigureFx::*>& fxRealParams()
{
    // Built on the first call and shared from then on. A name may stand in just one of these
    // tables: readOneFx tries them in turn and stops at the first match, so a second entry
    // elsewhere would never be reached.
    static const std::unordered_map<QString, double FigureFx::*> table = {
        {QStringLiteral("BlurRadius"), &FigureFx::blurRadius},
        {QStringLiteral("BlurAngle"), &FigureFx::blurAngle},
        {QStringLiteral("BlurCenterX"), &FigureFx::blurCenterX},
        {QStringLiteral("BlurCenterY"), &FigureFx::blurCenterY},
        {QStringLiteral("GlowBlurRadius"), &FigureFx::glowBlurRadius},
        {QStringLiteral("GlowStrength"), &FigureFx::glowStrength},
        {QStringLiteral("OutlineWidth"), &FigureFx::outlineWidth},
        {QStringLiteral("DropXOffset"), &FigureFx::dropXOffset},
        {QStringLiteral("DropYOffset"), &FigureFx::dropYOffset},
        {QStringLiteral("DropBlurRadius"), &FigureFx::dropBlurRadius},
        {QStringLiteral("DropSpread"), &FigureFx::dropSpread},
        {QStringLiteral("ColorizeStrength"), &FigureFx::colorizeStrength},
        {QStringLiteral("MotionBlurLength"), &FigureFx::motionBlurLength},
        {QStringLiteral("MotionBlurAngle"), &FigureFx::motionBlurAngle},
        {QStringLiteral("LightPosX"), &FigureFx::lightPosX},
        {QStringLiteral("LightPosY"), &FigureFx::lightPosY},
        {QStringLiteral("LightHeight"), &FigureFx::lightHeight},
        {QStringLiteral("LightIntensity"), &FigureFx::lightIntensity},
        {QStringLiteral("LightAmbient"), &FigureFx::ambientStrength},
        {QStringLiteral("LightSpecular"), &FigureFx::specularStrength},
        {QStringLiteral("LightBevelRadius"), &FigureFx::lightBevelRadius},
        {QStringLiteral("LightCoverage"), &FigureFx::lightCoverage},
        {QStringLiteral("LightColorInfluence"), &FigureFx::lightColorInfluence},
        {QStringLiteral("ChromaKeyTolerance"), &FigureFx::chromaKeyTolerance},
        {QStringLiteral("ChromaKeySoftness"), &FigureFx::chromaKeySoftness},
        {QStringLiteral("TurbAmount"), &FigureFx::turbAmount},
        {QStringLiteral("TurbSize"), &FigureFx::turbSize},
        {QStringLiteral("TurbOffsetX"), &FigureFx::turbOffsetX},
        {QStringLiteral("TurbOffsetY"), &FigureFx::turbOffsetY},
        {QStringLiteral("TurbSpeedX"), &FigureFx::turbSpeedX},
        {QStringLiteral("TurbSpeedY"), &FigureFx::turbSpeedY},
        {QStringLiteral("TurbComplexity"), &FigureFx::turbComplexity},
        {QStringLiteral("TurbEvolution"), &FigureFx::turbEvolution},
        {QStringLiteral("TurbEvolutionSpeed"), &FigureFx::turbEvolutionSpeed},
        {QStringLiteral("WaveHeight"), &FigureFx::waveHeight},
        {QStringLiteral("WaveWidth"), &FigureFx::waveWidth},
        {QStringLiteral("WavePhase"), &FigureFx::wavePhase},
        {QStringLiteral("WaveSpeed"), &FigureFx::waveSpeed},
        {QStringLiteral("WaveAngle"), &FigureFx::waveAngle},
        {QStringLiteral("PixelateSize"), &FigureFx::pixelateSize},
        {QStringLiteral("BloomRadius"), &FigureFx::bloomRadius},
        {QStringLiteral("BloomStrength"), &FigureFx::bloomStrength},
        {QStringLiteral("BloomThreshold"), &FigureFx::bloomThreshold},
        {QStringLiteral("AuraColorVariance"), &FigureFx::auraColorVariance},
        {QStringLiteral("AuraIntensity"), &FigureFx::auraIntensity},
        {QStringLiteral("AuraEnergy"), &FigureFx::auraEnergy},
        {QStringLiteral("AuraSpread"), &FigureFx::auraSpread},
        {QStringLiteral("AuraLength"), &FigureFx::auraLength},
        {QStringLiteral("AuraOrigin"), &FigureFx::auraOrigin},
        {QStringLiteral("AuraAngle"), &FigureFx::auraAngle},
    };
    return table;
}

// Besides the names passed to integer(), this holds ClipId and AuraTargetId, which write() stores
// with its own tests.
const std::unordered_map<QString, int FigureFx::*>& fxIntParams()
{
    static const std::unordered_map<QString, int FigureFx::*> table = {
        {QStringLiteral("ClipId"), &FigureFx::clipId},
        {QStringLiteral("TurbType"), &FigureFx::turbType},
        {QStringLiteral("TurbSeed"), &FigureFx::turbSeed},
        {QStringLiteral("AuraMode"), &FigureFx::auraMode},
        {QStringLiteral("AuraTargetId"), &FigureFx::auraSegmentId},
        {QStringLiteral("AuraBranches"), &FigureFx::auraBranches},
    };
    return table;
}

// Set only by the exact text "true".
const std::unordered_map<QString, bool FigureFx::*>& fxTrueFlags()
{
    // "1", "True" or an empty text therefore load as false, even over a default of true.
    static const std::unordered_map<QString, bool FigureFx::*> table = {
        {QStringLiteral("BlurZoom"), &FigureFx::blurZoom},
        {QStringLiteral("BlurSpin"), &FigureFx::blurSpin},
        {QStringLiteral("BlurDirectional"), &FigureFx::blurDirectional},
        {QStringLiteral("DropInner"), &FigureFx::dropInner},
        {QStringLiteral("PixelateHardAlpha"), &FigureFx::pixelateHardAlpha},
        {QStringLiteral("BloomLimitOverflow"), &FigureFx::bloomLimitOverflow},
    };
    return table;
}

// Set unless the text is exactly "false".
const std::unordered_map<QString, bool FigureFx::*>& fxFalseFlags()
{
    // "0" or an empty text therefore load as true; only the exact word switches these off.
    static const std::unordered_map<QString, bool FigureFx::*> table = {
        {QStringLiteral("Enabled"), &FigureFx::enabled},
        {QStringLiteral("TurbPinEdges"), &FigureFx::turbPinEdges},
    };
    return table;
}

// Colour elements and paint elements of the colour slots.
const std::unordered_map<QString, FxColorSlot>& fxColorElements()
{
    // The entry names the whole slot because a colour element also replaces the paint with a solid
    // one.
    static const std::unordered_map<QString, FxColorSlot> table = {
        {QStringLiteral("GlowColor"),
         {&FigureFx::glowColor, &FigureFx::glowGradient, &FigureFx::glowColorLink}},
        {QStringLiteral("OutlineColor"),
         {&FigureFx::outlineColor, &FigureFx::outlineGradient, &FigureFx::outlineColorLink}},
        {QStringLiteral("DropColor"),
         {&FigureFx::dropColor, &FigureFx::dropGradient, &FigureFx::dropColorLink}},
        {QStringLiteral("ColorizeColor"),
         {&FigureFx::colorizeColor, &FigureFx::colorizeGradient, &FigureFx::colorizeColorLink}},
        {QStringLiteral("LightColor"),
         {&FigureFx::lightColor, &FigureFx::lightGradient, &FigureFx::lightColorLink}},
        {QStringLiteral("BloomColor"),
         {&FigureFx::bloomColor, &FigureFx::bloomGradient, &FigureFx::bloomColorLink}},
        {QStringLiteral("AuraColor"), {&FigureFx::auraColor, &FigureFx::auraGradient, nullptr}},
        {QStringLiteral("AuraLightningColor"),
         {&FigureFx::auraLightningColor, &FigureFx::auraLightningGradient, nullptr}},
    };
    return table;
}

// The slots of fxColorElements, keyed by their paint elements; a new slot needs an entry in both
// tables with the same members. A null link makes the reader ignore link attributes on that
// element.
const std::unordered_map<QString, FxColorSlot>& fxPaintElements()
{
    static const std::unordered_map<QString, FxColorSlot> table = {
        {QStringLiteral("GlowGradient"),
         {&FigureFx::glowColor, &FigureFx::glowGradient, &FigureFx::glowColorLink}},
        {QStringLiteral("OutlineGradient"),
         {&FigureFx::outlineColor, &FigureFx::outlineGradient, &FigureFx::outlineColorLink}},
        {QStringLiteral("DropGradient"),
         {&FigureFx::dropColor, &FigureFx::dropGradient, &FigureFx::dropColorLink}},
        {QStringLiteral("ColorizeGradient"),
         {&FigureFx::colorizeColor, &FigureFx::colorizeGradient, &FigureFx::colorizeColorLink}},
        {QStringLiteral("LightGradient"),
         {&FigureFx::lightColor, &FigureFx::lightGradient, &FigureFx::lightColorLink}},
        {QStringLiteral("BloomGradient"),
         {&FigureFx::bloomColor, &FigureFx::bloomGradient, &FigureFx::bloomColorLink}},
        {QStringLiteral("AuraGradient"), {&FigureFx::auraColor, &FigureFx::auraGradient, nullptr}},
        {QStringLiteral("AuraLightningGradient"),
         {&FigureFx::auraLightningColor, &FigureFx::auraLightningGradient, nullptr}},
    };
    return table;
}

// Either element counts as the effect having a lightning look of its own, which turns off the
// fallback at the end of readOneFx.
bool isLightningElement(QStringView name)
{
    return name == QLatin1String("AuraLightningColor") ||
           name == QLatin1String("AuraLightningGradient");
}

// One "Fx_" element, read up to its end tag.
FigureFx readOneFx(QXmlStreamReader& reader)
{
    // Starts from the defaults, so elements that are missing need no handling. Elements may come
    // in any order and a repeated one replaces the earlier value, but a colour read after its
    // paint wipes that paint.
    FigureFx fx;
    bool lightningRead = false;
    while (reader.readNextStartElement()) {
        // Copied into a QString because name() returns a view that does not outlast the reader's
        // next step, while this name is still compared after readElementText has moved on.
        const QString name = reader.name().toString();
        if (isLightningElement(name))
            lightningRead = true;

        // Paints are looked up before any text is read: their content is "Stop" children, which
        // readElementText would skip.
        if (const auto paint = fxPaintElements().find(name); paint != fxPaintElements().end()) {
            const FxColorSlot& slot = paint->second;
            // The link attributes belong to the start tag, so they must be taken before
            // readGradientElement moves the reader past it.
            const ColorLink link =
                slot.link ? ColorLinkXml::readLinkAttributes(reader.attributes()) : ColorLink{};
            GradientData read;
            readGradientElement(read, reader);
            read.normalize();
            fx.*(slot.paint) = read;
            if (slot.link && link.linked)
                fx.*(slot.link) = link;
            // The colour follows the paint, replacing one read earlier. This is also how a linked
            // slot, stored without its colour element, gets its colour.
            fx.*(slot.color) = read.primaryColor();
            continue; // the gradient reader ended on the element's end tag
        }

        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (name == QLatin1String("Type")) {
            fx.type = figureFxTypeFromName(text);
        } else if (const auto r = fxRealParams().find(name); r != fxRealParams().end()) {
            fx.*(r->second) = realFromText(text);
        } else if (const auto i = fxIntParams().find(name); i != fxIntParams().end()) {
            fx.*(i->second) = intFromText(text);
        } else if (const auto t = fxTrueFlags().find(name); t != fxTrueFlags().end()) {
            fx.*(t->second) = text == QLatin1String("true");
        } else if (const auto f = fxFalseFlags().find(name); f != fxFalseFlags().end()) {
            fx.*(f->second) = text != QLatin1String("false");
        } else if (const auto c = fxColorElements().find(name); c != fxColorElements().end()) {
            // Sets colour and paint together, so that a file with GlowColor and no GlowGradient
            // gives a solid glow of that colour rather than the default paint.
            const QColor color = colorFromText(text);
            fx.*(c->second.color) = color;
            fx.*(c->second.paint) = GradientData::solid(color);
        } else if (name == QLatin1String("ChromaKeyColor")) {
            fx.chromaKeyColor = colorFromText(text);
        } else if (name == QLatin1String("OutlinePosition")) {
            fx.outlinePosition = text == QLatin1String("Inside")   ? 1
                                 : text == QLatin1String("Center") ? 2
                                                                   : 0;
        } else if (name == QLatin1String("AuraChargeSprite")) {
            fx.auraChargeSprite = auraChargeSpriteIndex(text);
        } else if (name == QLatin1String("AuraTargetX")) {
            // Either coordinate alone marks the target as set; the other one then keeps its
            // default.
            fx.auraTarget.setX(realFromText(text));
            fx.auraTargetSet = true;
        } else if (name == QLatin1String("AuraTargetY")) {
            fx.auraTarget.setY(realFromText(text));
            fx.auraTargetSet = true;
        }
        // Anything else has been passed over with its content by readElementText.
    }
    // Done after the loop because it needs the final type and aura colour, wherever they stood in
    // the element. With AuraColor red and no lightning element, the lightning becomes red with the
    // same solid paint. The paint is copied as it is even when the colour falls back to the fixed
    // default.
    if (fx.type == FigureFxEnergy && !lightningRead) {
        fx.auraLightningColor = fx.auraColor.isValid() ? fx.auraColor : kFxDefaultAuraColor;
        fx.auraLightningGradient = fx.auraGradient;
    }
    return fx;
}

} // namespace

QString figureFxTypeName(int type)
{
    // Keeps the index inside the name table: 0, negative numbers and anything from
    // kFigureFxTypeCount up end as Blur.
    if (type < 1 || type >= kFigureFxTypeCount)
        type = FigureFxBlur;
    return QString::fromLatin1(kFxTypeNames[static_cast<size_t>(type)]);
}

int figureFxTypeFromName(const QString& name)
{
    // Tested apart because the table has just one name per type. These names are accepted but not
    // written, so a stack read with them is saved as "Energy".
    if (name == QLatin1String("Aura") || name == QLatin1String("SegmentAura"))
        return FigureFxEnergy;
    // The match is exact, including case. An effect with an unknown name is kept as a Blur with
    // whatever parameters were read, not dropped.
    for (int i = 0; i < kFigureFxTypeCount; ++i) {
        if (name == QLatin1String(kFxTypeNames[static_cast<size_t>(i)]))
            return i;
    }
    return FigureFxBlur;
}

void writeFxStackElement(QXmlStreamWriter& writer, const std::vector<FigureFx>& stack,
                         const QString& name)
{
    if (stack.empty())
        return;
    writer.writeStartElement(name);
    // The position goes into the element name and nowhere else. The reader does not use it, so the
    // order of the elements is what preserves the order of the stack.
    for (size_t i = 0; i < stack.size(); ++i)
        FxStackWriter(writer, stack[i]).write(static_cast<int>(i));
    writer.writeEndElement();
}

// The reader must stand on the stack's start tag. On malformed XML readNextStartElement returns
// false, so the effects gathered so far are returned and the error stays in the reader for the
// caller to check.
std::vector<FigureFx> readFigureFxStackElement(QXmlStreamReader& reader)
{
    std::vector<FigureFx> stack;
    while (reader.readNextStartElement()) {
        // The number after the prefix is not looked at: "Fx_3" followed by "Fx_1" loads in that
        // order.
        if (reader.name().startsWith(QLatin1String("Fx_")))
            stack.push_back(readOneFx(reader));
        else
            reader.skipCurrentElement();
    }
    return stack;
}
