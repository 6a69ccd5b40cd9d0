/*
 * Turns scene effects into XML elements and back. Tables pair an element name with a pointer to
 * the field it fills, and the writer and reader both walk them, so a row added there is saved and
 * loaded without further code. Writing goes from the stack to each effect, then to its filter rows
 * or emitter rows, and many fields equal to a default-constructed effect are left out. Reading
 * starts from such a default effect, takes child elements largely in any order, and bounds the
 * numbers once the whole element is in. Helpers that read an element must leave the reader on its
 * end tag, or the loops above them lose their place.
 */
#include "project/scene_fx_xml.h"

#include "model/interpolation_options.h"
#include "particles/particle_emitter_bounds.h"
#include "project/color_link_xml.h"
#include "project/gradient_xml.h"
#include "project/layers_xml.h"
#include "project/project_container.h"
#include "project/scene_xml_values.h"

#include <QCoreApplication>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

using namespace SceneXmlValues;

namespace {

// Used for the plain fields of an effect; key lists are written with 8 and curve points with 4
// instead.
constexpr int kSceneFxPrecision = 6;
// Applied on reading, after sorting, so what goes beyond it is the right-hand end of the curve.
constexpr int kMaxCurvePoints = 8;

// ---- value helpers ----

QString sfxText(QXmlStreamReader& reader)
{
    // Unexpected child elements are skipped instead of raising a reader error, and the reader ends
    // on this element's end tag, which the readNextStartElement loops rely on.
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

void writeSfxReal(QXmlStreamWriter& writer, const char* name, double value)
{
    writer.writeTextElement(QLatin1String(name), realText(value, kSceneFxPrecision));
}

void writeSfxInt(QXmlStreamWriter& writer, const char* name, int value)
{
    writer.writeTextElement(QLatin1String(name), QString::number(value));
}

void writeSfxFlag(QXmlStreamWriter& writer, const char* name, bool value)
{
    // The spelling matters: most flags are read back by comparing with exactly "true", so any
    // other text would load as false.
    writer.writeTextElement(QLatin1String(name),
                            value ? QStringLiteral("true") : QStringLiteral("false"));
}

using RealMember = double SceneFx::*;
using IntMember = int SceneFx::*;
using FlagMember = bool SceneFx::*;
using CurveMember = ParticleCurve SceneFx::*;

// One row serves both directions. Renaming an element here therefore also changes what is
// recognised on loading, and files holding the earlier name would have that element skipped as
// unknown.
struct RealParameter
{
    const char* name;
    RealMember member;
    bool always; // written whatever its value; else only when it differs from the default
};

// The filter parameters, by type, in write order.
const std::vector<RealParameter>& filterParameters(int type)
{
    // Returned for types without filter rows, such as the emitters and Invert, so that callers can
    // loop over the result without a special case.
    static const std::vector<RealParameter> none;
    static const std::vector<RealParameter> grain = {
        {"GrainStrength", &SceneFx::grainStrength, true}};
    static const std::vector<RealParameter> noise = {
        {"NoiseStrength", &SceneFx::noiseStrength, true},
        {"NoiseSize", &SceneFx::noiseSize, true},
        {"NoiseColor", &SceneFx::noiseColor, true},
        {"NoiseEvolution", &SceneFx::noiseEvolution, false},
        {"NoiseEvolutionSpeed", &SceneFx::noiseEvolutionSpeed, false}};
    static const std::vector<RealParameter> pixelate = {{"PixelSize", &SceneFx::pixelSize, true}};
    // The writer uses the phase row as the place to put the line colour and CrtStrength as well.
    // CrtStrength has no row of its own and is read by hand, so removing or renaming the phase row
    // affects more than the phase.
    static const std::vector<RealParameter> crt = {
        {"CrtScanlines", &SceneFx::crtScanlines, true},
        {"CrtLineSpacing", &SceneFx::crtLineSpacing, true},
        {"CrtCurvature", &SceneFx::crtCurvature, true},
        {"CrtRgbFringe", &SceneFx::crtRgbFringe, true},
        {"CrtPhase", &SceneFx::crtPhase, false}};
    static const std::vector<RealParameter> chroma = {
        {"ChromaAmount", &SceneFx::chromaAmount, true}};
    static const std::vector<RealParameter> vhs = {
        {"VhsTracking", &SceneFx::vhsTracking, true}, {"VhsBand", &SceneFx::vhsBand, true},
        {"VhsStagger", &SceneFx::vhsStagger, true},   {"VhsChroma", &SceneFx::vhsChroma, true},
        {"VhsNoise", &SceneFx::vhsNoise, true},       {"VhsDropouts", &SceneFx::vhsDropouts, true},
        {"VhsFade", &SceneFx::vhsFade, true},         {"VhsSpeed", &SceneFx::vhsSpeed, true},
        {"VhsStrength", &SceneFx::vhsStrength, true}};
    static const std::vector<RealParameter> color = {
        {"ColorExposure", &SceneFx::colorExposure, true},
        {"ColorBrightness", &SceneFx::colorBrightness, true},
        {"ColorContrast", &SceneFx::colorContrast, true},
        {"ColorGamma", &SceneFx::colorGamma, true},
        {"ColorShadows", &SceneFx::colorShadows, true},
        {"ColorHighlights", &SceneFx::colorHighlights, true},
        {"ColorTemperature", &SceneFx::colorTemperature, true},
        {"ColorTint", &SceneFx::colorTint, true},
        {"ColorHue", &SceneFx::colorHue, true},
        {"ColorSaturation", &SceneFx::colorSaturation, true},
        {"ColorVibrance", &SceneFx::colorVibrance, true},
        {"ColorFade", &SceneFx::colorFade, true},
        {"ColorSplit", &SceneFx::colorSplit, true},
        {"ColorStrength", &SceneFx::colorStrength, true}};
    switch (type) {
    case SceneFxGrain:
        return grain;
    case SceneFxNoise:
        return noise;
    case SceneFxPixelate:
        return pixelate;
    case SceneFxOldTv:
        return crt;
    case SceneFxChromaticAberration:
        return chroma;
    case SceneFxVhs:
        return vhs;
    case SceneFxColorAdjust:
        return color;
    // A new filter type needs a case here and a place in the type list inside readSceneFxElement;
    // with one of them missing its parameters are either not written or not read.
    default:
        return none;
    }
}

// The emitter parameters written always, in write order (the colours and the flag between them are
// written by hand).
struct EmitterParameter
{
    const char* name;
    // The alternative is picked by the type of the field the row points to, so a row needs no type
    // tag: an int field goes through the integer text functions and a double field through the
    // real ones.
    std::variant<IntMember, RealMember> member;
};

const EmitterParameter kEmitterHead[] = {
    {"ParticleEmitterId", &SceneFx::particleEmitterId},
    {"ParticleStartFrame", &SceneFx::particleStartFrame},
    {"ParticleEndFrame", &SceneFx::particleEndFrame},
    {"ParticleEmitRate", &SceneFx::particleEmitRate},
    {"ParticleBurstCount", &SceneFx::particleBurstCount},
    {"ParticleMaxCount", &SceneFx::particleMaxCount},
    {"ParticlePosX", &SceneFx::particlePosX},
    {"ParticlePosY", &SceneFx::particlePosY},
    {"ParticleAreaWidth", &SceneFx::particleAreaWidth},
    {"ParticleAreaHeight", &SceneFx::particleAreaHeight},
    {"ParticleSpeedMin", &SceneFx::particleSpeedMin},
    {"ParticleSpeedMax", &SceneFx::particleSpeedMax},
    {"ParticleDirectionDeg", &SceneFx::particleDirectionDeg},
    {"ParticleSpreadDeg", &SceneFx::particleSpreadDeg},
    {"ParticleLifeMin", &SceneFx::particleLifeMin},
    {"ParticleLifeMax", &SceneFx::particleLifeMax},
    {"ParticleGravityX", &SceneFx::particleGravityX},
    {"ParticleGravityY", &SceneFx::particleGravityY},
    {"ParticleWindX", &SceneFx::particleWindX},
    {"ParticleWindY", &SceneFx::particleWindY},
    {"ParticleTurbulence", &SceneFx::particleTurbulence},
    {"ParticleTurbulenceScale", &SceneFx::particleTurbulenceScale},
};

// Kept apart from the head rows because the colour elements are written between the two groups.
const EmitterParameter kEmitterLook[] = {
    {"ParticleShape", &SceneFx::particleShape},
    {"ParticleRenderPlacement", &SceneFx::particleRenderPlacement},
    {"ParticleRenderLayer", &SceneFx::particleRenderLayer},
    {"ParticleStreakLength", &SceneFx::particleStreakLength},
    {"ParticleSizeStart", &SceneFx::particleSizeStart},
    {"ParticleSizeEnd", &SceneFx::particleSizeEnd},
    {"ParticleSizeVariance", &SceneFx::particleSizeVariance},
    {"ParticleColorVariance", &SceneFx::particleColorVariance},
    {"ParticleOpacityStart", &SceneFx::particleOpacityStart},
    {"ParticleOpacityEnd", &SceneFx::particleOpacityEnd},
};

// Rows here must point to int fields: the writer takes them with std::get<IntMember>, which throws
// for a row holding a double member.
const EmitterParameter kEmitterTail[] = {
    {"ParticlePerpetualDurationFrames", &SceneFx::particlePerpetualDurationFrames},
    {"ParticlePreWarmFrames", &SceneFx::particlePreWarmFrames},
};

// A paint slot: its paint, its link, and for the two colour slots the plain colour beside it.
struct PaintSlot
{
    const char* name;
    GradientData SceneFx::*paint;
    ColorLink SceneFx::*link;
    QColor SceneFx::*color; // null for slots without a plain colour
};

// The two colour slots are not rows of the extended table. They are written by hand between the
// head and look rows, each right after its plain colour element.
const PaintSlot kStartColorSlot = {"ParticleColorGradient", &SceneFx::particleColorGradient,
                                   &SceneFx::particleColorLink, &SceneFx::particleColor};
const PaintSlot kEndColorSlot = {"ParticleColorEndGradient", &SceneFx::particleColorEndGradient,
                                 &SceneFx::particleColorEndLink, &SceneFx::particleColorEnd};

// The extended emitter elements, in write order.
using ExtendedMember =
    std::variant<IntMember, RealMember, FlagMember, CurveMember, const PaintSlot*>;

// Unlike the always-written rows, a row here can also stand for a flag, a curve or a whole paint
// slot; the writer and the reader each need a branch for every alternative of the variant.
struct ExtendedParameter
{
    const char* name;
    ExtendedMember member;
};

// The extended table stores the address of this slot and the two after it, so they have to outlive
// it. The null colour tells readPaintSlot that there is no plain colour to update.
const PaintSlot kOutlineSlot = {"ParticleOutlineGradient", &SceneFx::particleOutlineGradient,
                                &SceneFx::particleOutlineLink, nullptr};
const PaintSlot kCoreSlot = {"LightCoreGradient", &SceneFx::lightCoreGradient,
                             &SceneFx::lightCoreLink, nullptr};
const PaintSlot kGlowSlot = {"LightGlowGradient", &SceneFx::lightGlowGradient,
                             &SceneFx::lightGlowLink, nullptr};

// Each row is written only when its value differs from the default effect. A file therefore says
// nothing about values left at their default, and changing a default in SceneFx changes what
// already saved files load as.
const ExtendedParameter kEmitterExtended[] = {
    {"ParticleFrameMode", &SceneFx::particleFrameMode},
    {"ParticleFlipbookFps", &SceneFx::particleFlipbookFps},
    {"ParticleFrame", &SceneFx::particleFrame},
    {"ParticleTintMode", &SceneFx::particleTintMode},
    {"ParticleBlendMode", &SceneFx::particleBlendMode},
    {"ParticleRotationDeg", &SceneFx::particleRotationDeg},
    {"ParticleRotationVariance", &SceneFx::particleRotationVariance},
    {"ParticleSpinMin", &SceneFx::particleSpinMin},
    {"ParticleSpinMax", &SceneFx::particleSpinMax},
    {"ParticleAlignToVelocity", &SceneFx::particleAlignToVelocity},
    {"ParticleStretchByVelocity", &SceneFx::particleStretchByVelocity},
    {"ParticleDrag", &SceneFx::particleDrag},
    {"ParticleSwayAmount", &SceneFx::particleSwayAmount},
    {"ParticleSwayFrequency", &SceneFx::particleSwayFrequency},
    {"ParticleDepthVariance", &SceneFx::particleDepthVariance},
    {"ParticleGroundEnabled", &SceneFx::particleGroundEnabled},
    {"ParticleGroundY", &SceneFx::particleGroundY},
    {"ParticleSplashCount", &SceneFx::particleSplashCount},
    {"ParticleSplashSize", &SceneFx::particleSplashSize},
    {"ParticleSizeCurve", &SceneFx::particleSizeCurve},
    {"ParticleOpacityCurve", &SceneFx::particleOpacityCurve},
    {"ParticleColorCurve", &SceneFx::particleColorCurve},
    {"ParticleStretchStart", &SceneFx::particleStretchStart},
    {"ParticleStretchEnd", &SceneFx::particleStretchEnd},
    {"ParticleStretchCurve", &SceneFx::particleStretchCurve},
    {"ParticleMergeEnabled", &SceneFx::particleMergeEnabled},
    {"ParticleMergeThreshold", &SceneFx::particleMergeThreshold},
    {"ParticleMergeSoftness", &SceneFx::particleMergeSoftness},
    {"ParticleOutlineWidth", &SceneFx::particleOutlineWidth},
    {"ParticleShadeAmount", &SceneFx::particleShadeAmount},
    {"ParticleShadeOffsetX", &SceneFx::particleShadeOffsetX},
    {"ParticleShadeOffsetY", &SceneFx::particleShadeOffsetY},
    {"LightMode", &SceneFx::lightMode},
    {"LightStartX", &SceneFx::lightStartX},
    {"LightStartY", &SceneFx::lightStartY},
    {"LightEndX", &SceneFx::lightEndX},
    {"LightEndY", &SceneFx::lightEndY},
    {"LightDetail", &SceneFx::lightDetail},
    {"LightJaggedness", &SceneFx::lightJaggedness},
    {"LightBranches", &SceneFx::lightBranches},
    {"LightBranchLength", &SceneFx::lightBranchLength},
    {"LightRegenFrames", &SceneFx::lightRegenFrames},
    {"LightStrikeFrames", &SceneFx::lightStrikeFrames},
    {"LightStrikeInterval", &SceneFx::lightStrikeInterval},
    {"LightFlicker", &SceneFx::lightFlicker},
    {"LightArcCircle", &SceneFx::lightArcCircle},
    {"LightArcRadius", &SceneFx::lightArcRadius},
    {"LightPulseRadius", &SceneFx::lightPulseRadius},
    {"LightRingWidth", &SceneFx::lightRingWidth},
    {"LightPulsePeriod", &SceneFx::lightPulsePeriod},
    {"LightOrbRadius", &SceneFx::lightOrbRadius},
    {"LightOrbPulse", &SceneFx::lightOrbPulse},
    {"LightCoreWidth", &SceneFx::lightCoreWidth},
    {"LightGlowWidth", &SceneFx::lightGlowWidth},
    {"LightIntensity", &SceneFx::lightIntensity},
    {"LightSparksEnabled", &SceneFx::lightSparksEnabled},
    {"LightSparkCount", &SceneFx::lightSparkCount},
    {"LightSparkSpeed", &SceneFx::lightSparkSpeed},
    {"LightSparkLife", &SceneFx::lightSparkLife},
    {"LightSparkSize", &SceneFx::lightSparkSize},
    {"LightFlashEnabled", &SceneFx::lightFlashEnabled},
    {"LightFlashStrength", &SceneFx::lightFlashStrength},
    {"LightFlashFrames", &SceneFx::lightFlashFrames},
    {"ParticleOutlineGradient", &kOutlineSlot},
    {"LightCoreGradient", &kCoreSlot},
    {"LightGlowGradient", &kGlowSlot},
};

// Every always-written emitter parameter, for the reader.
const std::vector<EmitterParameter>& emitterParameters()
{
    // Built once, on the first call, from the 22 head, 10 look and 2 tail rows. The reader looks
    // rows up by name, so a row added to one of the three arrays is picked up here without further
    // work.
    static const std::vector<EmitterParameter> all = [] {
        std::vector<EmitterParameter> v(std::begin(kEmitterHead), std::end(kEmitterHead));
        v.insert(v.end(), std::begin(kEmitterLook), std::end(kEmitterLook));
        v.insert(v.end(), std::begin(kEmitterTail), std::end(kEmitterTail));
        return v;
    }();
    return all;
}

const SceneFx& defaultSceneFx()
{
    // The yardstick for leaving values out on writing. It matches reading because
    // readSceneFxStackElement fills a default-constructed effect too, so an absent element gives
    // back the same value.
    static const SceneFx fx;
    return fx;
}

void writePaintSlot(QXmlStreamWriter& writer, const SceneFx& fx, const PaintSlot& slot)
{
    ColorLinkXml::writeLinkedGradientElement(writer, QLatin1String(slot.name), fx.*slot.paint,
                                             fx.*slot.link, writeGradientElement);
}

bool paintSlotDiffers(const SceneFx& fx, const PaintSlot& slot)
{
    // A linked slot counts as different even when its paint equals the default, because the link
    // would otherwise be lost on saving.
    return fx.*slot.paint != defaultSceneFx().*slot.paint || (fx.*slot.link).linked;
}

void readPaintSlot(QXmlStreamReader& reader, SceneFx& fx, const PaintSlot& slot)
{
    // The link sits in the attributes of the start tag, so it is taken before reading the gradient
    // moves the reader on.
    const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
    GradientData paint = readGradientElement(reader);
    paint.normalize();
    fx.*slot.paint = paint;
    // An unlinked result is replaced by a fresh ColorLink, so nothing half-filled from the
    // attributes stays in the effect.
    fx.*slot.link = link.linked ? link : ColorLink();
    // The first stop is taken from the normalized paint, which keeps the plain colour in step with
    // what was stored. Slots without a plain colour and paints without stops leave the colour
    // fields alone.
    if (slot.color && !paint.stops.empty())
        fx.*slot.color = paint.stops.front().color;
}

// The plain colour of a colour slot: written when it differs from the default and is not linked.
void writePlainColor(QXmlStreamWriter& writer, const char* name, const SceneFx& fx,
                     const PaintSlot& slot)
{
    // Only for slots that have a plain colour, since the member pointer is used without a null
    // check. A linked slot needs no plain colour element: paintSlotDiffers is true for it, so its
    // paint element is written.
    if (fx.*slot.color != defaultSceneFx().*slot.color && !(fx.*slot.link).linked)
        writer.writeTextElement(QLatin1String(name), colorText(fx.*slot.color));
}

void readPlainColor(QXmlStreamReader& reader, SceneFx& fx, const PaintSlot& slot)
{
    const QColor color = colorFromText(sfxText(reader));
    fx.*slot.color = color;
    // The paint becomes a solid one of this colour. A gradient element that follows replaces both
    // again, which is why the writer puts the plain colour first; in the opposite order the
    // gradient would be flattened to one colour.
    fx.*slot.paint = GradientData::solid(color);
}

// A key stands in for plain fields of the effect at its frame, so its values are held in the
// ranges those fields are: they pass through the same bounds on a spare effect.
template <typename Key> using KeyValueField = std::pair<double Key::*, double SceneFx::*>;

// Key is deduced from the vector alone: type_identity_t keeps the braced list out of the
// deduction, which is what lets callers write the pairs as plain braces.
template <typename Key>
void boundKeysLikeTheirFields(
    std::vector<Key>& keys, std::initializer_list<std::type_identity_t<KeyValueField<Key>>> fields)
{
    // One spare effect serves all the keys. Each key overwrites the listed fields before they are
    // bounded, so no value is carried from one key to the next through them.
    SceneFx spare;
    for (Key& key : keys) {
        // All listed values of a key are copied in before the bounding and copied out after it, so
        // a bound that relates two fields sees both from the same key.
        for (const auto& [value, field] : fields)
            spare.*field = key.*value;
        boundEmitterSettings(spare);
        for (const auto& [value, field] : fields)
            key.*value = spare.*field;
    }
}

// Bounds only the values of the keys. Their frames were already limited when the key text was
// read, and changing a frame here could break the ascending order of the list.
void boundEmitterKeys(SceneFx& fx)
{
    // The start and end points of both emitter kinds share one range.
    boundKeysLikeTheirFields(fx.emitterMotion, {{&EmitterMotionKey::startX, &SceneFx::lightStartX},
                                                {&EmitterMotionKey::startY, &SceneFx::lightStartY},
                                                {&EmitterMotionKey::endX, &SceneFx::lightEndX},
                                                {&EmitterMotionKey::endY, &SceneFx::lightEndY}});
    boundKeysLikeTheirFields(fx.emitterSize,
                             {{&EmitterSizeKey::sizeStart, &SceneFx::particleSizeStart},
                              {&EmitterSizeKey::sizeEnd, &SceneFx::particleSizeEnd}});
    boundKeysLikeTheirFields(fx.emitterArea,
                             {{&EmitterAreaKey::width, &SceneFx::particleAreaWidth},
                              {&EmitterAreaKey::height, &SceneFx::particleAreaHeight}});
}

// Counts and frames an emitter takes from a file, held inside what the emitter can use.
void boundEmitterNumbers(SceneFx& fx)
{
    // Counts and the id are held between zero and their document limit, so a stored -5 becomes 0
    // and a number above the limit becomes the limit.
    fx.particleEmitterId = std::clamp(fx.particleEmitterId, 0, kMaxDocumentEmitterId);
    fx.particleMaxCount = std::clamp(fx.particleMaxCount, 0, kMaxDocumentParticleCount);
    fx.particleBurstCount = std::clamp(fx.particleBurstCount, 0, kMaxDocumentParticleBurst);
    fx.particlePreWarmFrames = std::clamp(fx.particlePreWarmFrames, 0, kMaxDocumentPreWarmFrames);
    // Start and end frames may be negative, so they are clamped on both sides of zero, unlike the
    // counts above.
    fx.particleStartFrame =
        std::clamp(fx.particleStartFrame, -kMaxDocumentKeyframe, kMaxDocumentKeyframe);
    fx.particleEndFrame =
        std::clamp(fx.particleEndFrame, -kMaxDocumentKeyframe, kMaxDocumentKeyframe);
    fx.particlePerpetualDurationFrames =
        std::clamp(fx.particlePerpetualDurationFrames, 0, kMaxDocumentKeyframe);
    // A finite but huge speed, size or subdivision would reach the evaluation as it is, whether
    // it is a plain field or a key standing in for one.
    boundEmitterSettings(fx);
    // Runs the same bounds on the keys as the line before does on the fields. A field added to a
    // key type has to be listed in boundEmitterKeys, or its value reaches the effect as it was
    // stored.
    boundEmitterKeys(fx);
}

// Splits "a,b,c;d,e,f" into entries of exactly `fields` numbers that all parse.
template <typename Take> void forEachNumberEntry(QStringView text, int fields, Take take)
{
    // Empty parts are dropped, so a trailing or doubled semicolon produces no entry, and an empty
    // text makes no call at all.
    for (QStringView part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty items are kept here on purpose of the count: "4,,7" has three items, and the empty
        // one then fails to parse, so the entry is dropped instead of its numbers moving up one
        // place.
        const QList<QStringView> items = part.split(QLatin1Char(','));
        if (items.size() != fields)
            continue;
        std::vector<double> numbers;
        bool ok = true;
        for (QStringView item : items) {
            bool parsed = false;
            const double value = item.trimmed().toDouble(&parsed);
            if (!parsed || !std::isfinite(value)) {
                ok = false;
                break;
            }
            numbers.push_back(value);
        }
        // A bad entry drops only itself: with three fields, "0,1,2;5,x,7;9,3,4" calls `take`
        // twice, for the entries starting with 0 and 9.
        if (ok)
            take(numbers);
    }
}

// A key frame from a key text: negative frames are frame 0; false for a frame no document uses.
bool emitterKeyFrame(double value, int* frame)
{
    // The limit is tested before the cast, because converting a double outside the range of int is
    // undefined. The value must be finite: a NaN would pass both comparisons. On false `frame` is
    // left untouched.
    if (value > kMaxDocumentKeyframe)
        return false;
    *frame = value < 0.0 ? 0 : static_cast<int>(value);
    // Fractions are cut off, so 12.9 gives frame 12, while -0.5 and -40 both give frame 0.
    return true;
}

template <typename Key> void insertEmitterKey(std::vector<Key>& keys, const Key& key)
{
    // The list is kept ascending by frame with one key per frame, and the binary search needs that
    // order, so keys read from text are added through here alone. With keys at 0 and 10, a key for
    // frame 5 goes between them.
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.frame,
                                     [](const Key& k, int frame) { return k.frame < frame; });
    // A second key for the same frame replaces the first, so the later entry of a text wins. This
    // also covers negative frames: keys stored at -3 and 0 both land on frame 0 and the last one
    // stays.
    if (at != keys.end() && at->frame == key.frame)
        *at = key;
    else
        keys.insert(at, key);
}

// A row is frame, first value, second value. The frame travels as a double, which holds every
// 32-bit int exactly, and is cast back so that it prints as a whole number.
QString pairKeysToText(const std::vector<std::array<double, 3>>& keys)
{
    QStringList parts;
    for (const auto& key : keys)
        parts << QStringLiteral("%1,%2,%3")
                     .arg(QString::number(static_cast<int>(key[0])), realText(key[1], 8),
                          realText(key[2], 8));
    return parts.join(QLatin1Char(';'));
}

} // namespace

// These names are the stored form of the type. A type without a case is saved as "Invert" and
// loads as Invert, so a new type needs a case here and an entry in sceneFxTypeFromName.
QString sceneFxTypeName(int type)
{
    switch (type) {
    case SceneFxGrain:
        return QStringLiteral("Grain");
    case SceneFxNoise:
        return QStringLiteral("Noise");
    case SceneFxPixelate:
        return QStringLiteral("Pixelate");
    case SceneFxOldTv:
        return QStringLiteral("Crt");
    case SceneFxChromaticAberration:
        return QStringLiteral("ChromaticAberration");
    case SceneFxParticles:
        return QStringLiteral("Particles");
    case SceneFxLightEffects:
        return QStringLiteral("Light");
    case SceneFxVhs:
        return QStringLiteral("Vhs");
    case SceneFxColorAdjust:
        return QStringLiteral("ColorAdjust");
    default:
        return QStringLiteral("Invert");
    }
}

int sceneFxTypeFromName(QStringView name)
{
    // Holds more spellings than the writer produces, so that for example "CrtScanlines" and "Crt"
    // load as the same type. The comparison is case-sensitive, which is why "CRT" and "VHS" have
    // entries of their own.
    const std::pair<const char*, int> names[] = {
        {"Grain", SceneFxGrain},
        {"Noise", SceneFxNoise},
        {"Pixelate", SceneFxPixelate},
        {"Crt", SceneFxOldTv},
        {"CRT", SceneFxOldTv},
        {"CrtScanlines", SceneFxOldTv},
        {"ChromaticAberration", SceneFxChromaticAberration},
        {"Particles", SceneFxParticles},
        {"Light", SceneFxLightEffects},
        {"Vhs", SceneFxVhs},
        {"VHS", SceneFxVhs},
        {"ColorAdjust", SceneFxColorAdjust},
        {"Color", SceneFxColorAdjust}};
    for (const auto& [text, type] : names) {
        if (name == QLatin1String(text))
            return type;
    }
    // "Invert" has no entry and arrives here by the same way as an unknown name, so the two cannot
    // be told apart by the caller.
    return SceneFxInvert;
}

QString particleCurveToText(const ParticleCurve& curve)
{
    QStringList parts;
    for (const QPointF& point : curve.points)
        parts << realText(point.x(), 4) + QLatin1Char(',') + realText(point.y(), 4);
    return parts.join(QLatin1Char(';'));
}

// Gives a curve whose points lie in the unit square and ascend in x, or a default-constructed
// curve when the text has too little to use.
ParticleCurve particleCurveFromText(QStringView text)
{
    std::vector<QPointF> points;
    forEachNumberEntry(text, 2, [&points](const std::vector<double>& n) {
        points.emplace_back(std::clamp(n[0], 0.0, 1.0), std::clamp(n[1], 0.0, 1.0));
    });
    // The stable sort keeps points with equal x in the order of the text, so a step such as
    // "0.5,0.2;0.5,0.9" still goes from 0.2 to 0.9 after a save and a load.
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // Cutting after the sort drops the points with the highest x: of ten points the two rightmost
    // go, wherever they stood in the text.
    if (points.size() > static_cast<std::size_t>(kMaxCurvePoints))
        points.resize(kMaxCurvePoints);
    ParticleCurve curve;
    // One point does not make a curve, so "0.5,1" returns the same as an empty text.
    if (points.size() >= 2)
        curve.points = QList<QPointF>(points.begin(), points.end());
    return curve;
}

// The order frame, start x, start y, end x, end y is what emitterLocationKeysFromText indexes by
// position, so the two functions have to change together.
QString emitterLocationKeysToText(const std::vector<EmitterMotionKey>& keys)
{
    QStringList parts;
    for (const EmitterMotionKey& key : keys)
        parts << QStringLiteral("%1,%2,%3,%4,%5")
                     .arg(QString::number(key.frame), realText(key.startX, 8),
                          realText(key.startY, 8), realText(key.endX, 8), realText(key.endY, 8));
    return parts.join(QLatin1Char(';'));
}

std::vector<EmitterMotionKey> emitterLocationKeysFromText(QStringView text)
{
    std::vector<EmitterMotionKey> keys;
    forEachNumberEntry(text, 5, [&keys](const std::vector<double>& n) {
        EmitterMotionKey key;
        // A frame beyond the document limit drops the whole key and reading goes on with the next
        // entry. The four positions are taken as stored; their range is applied later by
        // boundEmitterKeys.
        if (!emitterKeyFrame(n[0], &key.frame))
            return;
        key.startX = n[1];
        key.startY = n[2];
        key.endX = n[3];
        key.endY = n[4];
        insertEmitterKey(keys, key);
    });
    return keys;
}

QString emitterSizeKeysToText(const std::vector<EmitterSizeKey>& keys)
{
    std::vector<std::array<double, 3>> rows;
    for (const EmitterSizeKey& key : keys)
        rows.push_back({double(key.frame), key.sizeStart, key.sizeEnd});
    return pairKeysToText(rows);
}

// Area keys share the text form of the size keys, with width and height as the second and third
// number. The overload is chosen by the type of the vector, and nothing in the text tells the two
// apart; the element name does.
QString emitterSizeKeysToText(const std::vector<EmitterAreaKey>& keys)
{
    std::vector<std::array<double, 3>> rows;
    for (const EmitterAreaKey& key : keys)
        rows.push_back({double(key.frame), key.width, key.height});
    return pairKeysToText(rows);
}

// The keys come back through a parameter because overloads cannot differ by return type alone.
void emitterSizeKeysFromText(QStringView text, std::vector<EmitterSizeKey>& keys)
{
    // Cleared first, so a repeated element replaces the keys of the earlier one instead of merging
    // with them, even when the new text has no usable entry.
    keys.clear();
    forEachNumberEntry(text, 3, [&keys](const std::vector<double>& n) {
        EmitterSizeKey key;
        if (!emitterKeyFrame(n[0], &key.frame))
            return;
        key.sizeStart = n[1];
        key.sizeEnd = n[2];
        insertEmitterKey(keys, key);
    });
}

void emitterSizeKeysFromText(QStringView text, std::vector<EmitterAreaKey>& keys)
{
    keys.clear();
    forEachNumberEntry(text, 3, [&keys](const std::vector<double>& n) {
        EmitterAreaKey key;
        if (!emitterKeyFrame(n[0], &key.frame))
            return;
        key.width = n[1];
        key.height = n[2];
        insertEmitterKey(keys, key);
    });
}

void writeParticleEmitterElements(QXmlStreamWriter& writer, const SceneFx& fx,
                                  ProjectAssets* assets, const SpriteSetBytes* spriteSets)
{
    const SceneFx& d = defaultSceneFx();
    if (fx.particleSpriteRef != d.particleSpriteRef)
        writer.writeTextElement(QStringLiteral("ParticleSpriteRef"), fx.particleSpriteRef);
    for (const ExtendedParameter& p : kEmitterExtended) {
        // `m` points at the member pointer stored inside the variant, so `fx.**m` first takes that
        // member pointer and then applies it to the effect.
        if (const auto* m = std::get_if<IntMember>(&p.member)) {
            if (fx.**m != d.**m)
                writeSfxInt(writer, p.name, fx.**m);
        } else if (const auto* m = std::get_if<RealMember>(&p.member)) {
            if (!(fx.**m == d.**m))
                writeSfxReal(writer, p.name, fx.**m);
        } else if (const auto* m = std::get_if<FlagMember>(&p.member)) {
            if (fx.**m != d.**m)
                writeSfxFlag(writer, p.name, fx.**m);
        } else if (const auto* m = std::get_if<CurveMember>(&p.member)) {
            if (fx.**m != d.**m)
                writer.writeTextElement(QLatin1String(p.name), particleCurveToText(fx.**m));
        } else if (const auto* slot = std::get_if<const PaintSlot*>(&p.member)) {
            // The row holds a pointer to the slot, hence the double dereference.
            if (paintSlotDiffers(fx, **slot))
                writePaintSlot(writer, fx, **slot);
        }
    }
    if (!fx.emitterMotion.empty())
        writer.writeTextElement(QStringLiteral("EmitterMotion"),
                                emitterLocationKeysToText(fx.emitterMotion));
    if (!fx.emitterSize.empty())
        writer.writeTextElement(QStringLiteral("EmitterSize"),
                                emitterSizeKeysToText(fx.emitterSize));
    if (!fx.emitterArea.empty())
        writer.writeTextElement(QStringLiteral("EmitterArea"),
                                emitterSizeKeysToText(fx.emitterArea));
    // User and project sprite sets travel with the project; the bytes were packed on the GUI
    // thread with the rest of the save's copy of the scene.
    const QString& ref = fx.particleSpriteRef;
    // Other references are written as the reference alone. Without a set of packed bytes, user and
    // project sprites are treated the same way.
    if (spriteSets &&
        (ref.startsWith(QLatin1String("user:")) || ref.startsWith(QLatin1String("project:")))) {
        const auto found = spriteSets->find(ref);
        // When no bytes were packed for the reference, the element is left out and the file keeps
        // just the reference written above.
        if (found != spriteSets->end() && !found->second.isEmpty()) {
            // With an asset table the bytes go there and the element holds the key under which
            // they are found again; without one they are put into the element itself as base64.
            // The reader accepts both forms.
            if (assets)
                writer.writeTextElement(QStringLiteral("ParticleSpriteAsset"),
                                        registerProjectAsset(*assets, found->second));
            else
                writer.writeTextElement(QStringLiteral("ParticleSpriteData"),
                                        QString::fromLatin1(found->second.toBase64()));
        }
    }
}

void writeSceneFxElement(QXmlStreamWriter& writer, const SceneFx& fx, int position,
                         ProjectAssets* assets, const SpriteSetBytes* spriteSets)
{
    // The number in the name only tells the elements apart: on reading the prefix is checked and
    // the order in the document decides the place in the stack.
    writer.writeStartElement(QStringLiteral("SceneFx_") + QString::number(position));
    // Must come before TweenType, because reading the type resets the tween type to the usual one
    // for that type and would undo a value read earlier.
    writer.writeTextElement(QStringLiteral("Type"), sceneFxTypeName(fx.type));
    if (fx.clipId >= 0)
        writeSfxInt(writer, "ClipId", fx.clipId);
    if (!fx.enabled)
        writer.writeTextElement(QStringLiteral("Enabled"), QStringLiteral("false"));
    // Left out when it is the usual one, which the reader sets by itself from the type.
    if (fx.tweenType != SceneFx::usualTweenType(fx.type))
        writeSfxInt(writer, "TweenType", fx.tweenType);
    const SceneFx& d = defaultSceneFx();
    for (const RealParameter& p : filterParameters(fx.type)) {
        // The old TV line colour sits between the phase and the strength.
        if (fx.type == SceneFxOldTv && p.member == &SceneFx::crtPhase) {
            // Handles the phase row completely, with the line colour and strength behind it, so
            // the `continue` below has to skip the general write or the phase could appear twice.
            if (fx.crtPhase != 0.0)
                writeSfxReal(writer, p.name, fx.crtPhase);
            if (fx.crtLineColor != QColor(0, 0, 0))
                writer.writeTextElement(QStringLiteral("CrtLineColor"), fx.crtLineColor.name());
            writeSfxReal(writer, "CrtStrength", fx.crtStrength);
            continue;
        }
        if (p.always || !(fx.*p.member == d.*p.member))
            writeSfxReal(writer, p.name, fx.*p.member);
        // Sits inside the loop because Pixelate has a single row, which puts the flag right after
        // PixelSize. A second row in that table would write the flag twice.
        if (fx.type == SceneFxPixelate && fx.pixelateHardAlpha)
            writer.writeTextElement(QStringLiteral("PixelateHardAlpha"), QStringLiteral("true"));
    }
    if (isSceneFxEmitterType(fx.type)) {
        for (const EmitterParameter& p : kEmitterHead) {
            if (const auto* m = std::get_if<IntMember>(&p.member))
                writeSfxInt(writer, p.name, fx.**m);
            else
                writeSfxReal(writer, p.name, fx.*std::get<RealMember>(p.member));
        }
        // Plain colour first, gradient second: reading the plain colour turns the paint into a
        // solid one, so the gradient has to have the last word.
        writePlainColor(writer, "ParticleColor", fx, kStartColorSlot);
        if (paintSlotDiffers(fx, kStartColorSlot))
            writePaintSlot(writer, fx, kStartColorSlot);
        writePlainColor(writer, "ParticleColorEnd", fx, kEndColorSlot);
        if (paintSlotDiffers(fx, kEndColorSlot))
            writePaintSlot(writer, fx, kEndColorSlot);
        for (const EmitterParameter& p : kEmitterLook) {
            if (const auto* m = std::get_if<IntMember>(&p.member))
                writeSfxInt(writer, p.name, fx.**m);
            else
                writeSfxReal(writer, p.name, fx.*std::get<RealMember>(p.member));
        }
        writeSfxFlag(writer, "ParticleIsPerpetual", fx.particleIsPerpetual);
        for (const EmitterParameter& p : kEmitterTail)
            writeSfxInt(writer, p.name, fx.*std::get<IntMember>(p.member));
        writeParticleEmitterElements(writer, fx, assets, spriteSets);
    }
    writer.writeEndElement();
}

void writeSceneFxStackElement(QXmlStreamWriter& writer, const std::vector<SceneFx>& stack,
                              ProjectAssets* assets, const SpriteSetBytes* spriteSets)
{
    // An empty stack leaves no element behind, not even an empty one.
    if (stack.empty())
        return;
    writer.writeStartElement(QStringLiteral("SceneFxStack"));
    for (std::size_t i = 0; i < stack.size(); ++i)
        writeSceneFxElement(writer, stack[i], static_cast<int>(i), assets, spriteSets);
    writer.writeEndElement();
}

// True means the element was consumed up to its end tag. False means the reader still stands on
// the start tag, and the caller has to skip or read the element itself. `assets` and `spriteBytes`
// may be null; sprite elements are then consumed without a result.
bool readParticleEmitterElements(QXmlStreamReader& reader, SceneFx& fx, const ProjectAssets* assets,
                                 QByteArray* spriteBytes)
{
    // A view into the reader's current token, so it may be compared only until a branch reads on.
    // Each branch below therefore returns or leaves the chain without looking at it again.
    const QStringView name = reader.name();
    if (name == QLatin1String("ParticleSpriteRef")) {
        fx.particleSpriteRef = sfxText(reader);
        return true;
    }
    for (const ExtendedParameter& p : kEmitterExtended) {
        if (name != QLatin1String(p.name))
            continue;
        if (const auto* m = std::get_if<IntMember>(&p.member))
            fx.** m = intFromText(sfxText(reader));
        else if (const auto* m = std::get_if<RealMember>(&p.member))
            fx.** m = realFromText(sfxText(reader));
        else if (const auto* m = std::get_if<FlagMember>(&p.member))
            fx.** m = sfxText(reader) == QLatin1String("true");
        else if (const auto* m = std::get_if<CurveMember>(&p.member))
            fx.** m = particleCurveFromText(sfxText(reader));
        else if (const auto* slot = std::get_if<const PaintSlot*>(&p.member))
            readPaintSlot(reader, fx, **slot);
        return true;
    }
    if (name == QLatin1String("EmitterMotion")) {
        fx.emitterMotion = emitterLocationKeysFromText(sfxText(reader));
    } else if (name == QLatin1String("EmitterSize")) {
        emitterSizeKeysFromText(sfxText(reader), fx.emitterSize);
    } else if (name == QLatin1String("EmitterArea")) {
        emitterSizeKeysFromText(sfxText(reader), fx.emitterArea);
    } else if (name == QLatin1String("ParticleSpriteData")) {
        const QByteArray bytes = QByteArray::fromBase64(sfxText(reader).toLatin1());
        // Data that decodes to nothing leaves the caller's bytes as they were, so it does not
        // erase what an earlier sprite element gave.
        if (spriteBytes && !bytes.isEmpty())
            *spriteBytes = bytes;
    } else if (name == QLatin1String("ParticleSpriteAsset")) {
        const QString key = sfxText(reader);
        if (assets && spriteBytes) {
            const auto found = assets->find(key);
            // A key that is not in the table leaves the bytes unchanged, and the effect then
            // depends on its sprite reference alone.
            if (found != assets->end())
                *spriteBytes = found->second;
        }
    } else if (name == QLatin1String("EmitterAttach")) {
        // Recognised but not kept: the content is passed over and the element reported as handled.
        reader.skipCurrentElement();
    } else {
        return false;
    }
    return true;
}

void readSceneFxElement(QXmlStreamReader& reader, SceneFx& fx, const ProjectAssets* assets,
                        QByteArray* spriteBytes)
{
    // The type is also accepted as an attribute. A Type element met later in the loop overrides
    // it, together with the tween type derived from it.
    const QStringView typeAttribute = reader.attributes().value(QStringLiteral("type"));
    if (!typeAttribute.isNull()) {
        fx.type = sceneFxTypeFromName(typeAttribute);
        fx.tweenType = SceneFx::usualTweenType(fx.type);
    }
    while (reader.readNextStartElement()) {
        // Copied to a string, because the branches read on before the comparisons are over and a
        // view would then no longer name this element.
        const QString name = reader.name().toString();
        if (name == QLatin1String("Type")) {
            fx.type = sceneFxTypeFromName(sfxText(reader));
            fx.tweenType = SceneFx::usualTweenType(fx.type);
            continue;
        }
        if (name == QLatin1String("TweenType")) {
            fx.tweenType = InterpolationOptions::clampTweenType(intFromText(sfxText(reader)));
            continue;
        }
        if (name == QLatin1String("ClipId")) {
            fx.clipId = intFromText(sfxText(reader));
            continue;
        }
        if (name == QLatin1String("Enabled")) {
            // Compared the other way round from the other flags: anything but "false" leaves the
            // effect enabled, matching the writer, which stores this flag only when it is off.
            fx.enabled = sfxText(reader) != QLatin1String("false");
            continue;
        }
        if (name == QLatin1String("PixelateHardAlpha")) {
            fx.pixelateHardAlpha = sfxText(reader) == QLatin1String("true");
            continue;
        }
        if (name == QLatin1String("ParticleIsPerpetual")) {
            fx.particleIsPerpetual = sfxText(reader) == QLatin1String("true");
            continue;
        }
        if (name == QLatin1String("CrtLineColor")) {
            fx.crtLineColor = colorFromText(sfxText(reader));
            continue;
        }
        if (name == QLatin1String("CrtStrength")) {
            fx.crtStrength = realFromText(sfxText(reader));
            continue;
        }
        if (name == QLatin1String("ParticleColor")) {
            readPlainColor(reader, fx, kStartColorSlot);
            continue;
        }
        if (name == QLatin1String("ParticleColorEnd")) {
            readPlainColor(reader, fx, kEndColorSlot);
            continue;
        }
        if (name == QLatin1String(kStartColorSlot.name)) {
            readPaintSlot(reader, fx, kStartColorSlot);
            continue;
        }
        if (name == QLatin1String(kEndColorSlot.name)) {
            readPaintSlot(reader, fx, kEndColorSlot);
            continue;
        }
        bool done = false;
        // The rows of all these types are tried whatever the type of the effect is, so a parameter
        // is kept even when it stands before the Type element. This relies on element names being
        // unique across the tables.
        for (int type : {SceneFxGrain, SceneFxNoise, SceneFxPixelate, SceneFxOldTv,
                         SceneFxChromaticAberration, SceneFxVhs, SceneFxColorAdjust}) {
            for (const RealParameter& p : filterParameters(type)) {
                if (name == QLatin1String(p.name)) {
                    fx.*p.member = realFromText(sfxText(reader));
                    done = true;
                    break;
                }
            }
            if (done)
                break;
        }
        // Emitter rows are likewise matched without a look at the type; an effect of another type
        // simply keeps the values in its fields.
        if (!done) {
            for (const EmitterParameter& p : emitterParameters()) {
                if (name != QLatin1String(p.name))
                    continue;
                if (const auto* m = std::get_if<IntMember>(&p.member))
                    fx.** m = intFromText(sfxText(reader));
                else
                    fx.*std::get<RealMember>(p.member) = realFromText(sfxText(reader));
                done = true;
                break;
            }
        }
        if (done)
            continue;
        // The last reader to be asked. What it does not know is skipped with all its children, so
        // unknown elements do not stop the loading.
        if (!readParticleEmitterElements(reader, fx, assets, spriteBytes))
            reader.skipCurrentElement();
    }
    // Done after the loop, since the elements may come in any order and the keys have to be
    // complete before they are bounded. It runs for filters too, whose emitter fields are then
    // usually still the defaults.
    boundEmitterNumbers(fx);
}

std::vector<SceneFx> readSceneFxStackElement(QXmlStreamReader& reader, const ProjectAssets* assets,
                                             const SpriteAdopter& adoptSprites)
{
    std::vector<SceneFx> stack;
    // 64 bits wide, because the sum of several int counts can pass the range of int before the
    // limit is compared.
    qint64 particles = 0;
    while (reader.readNextStartElement()) {
        if (!reader.name().startsWith(QLatin1String("SceneFx_"))) {
            reader.skipCurrentElement();
            continue;
        }
        // A fresh effect and fresh bytes for each element: absent elements must mean the default,
        // and a sprite must not carry over from the effect before.
        SceneFx fx;
        QByteArray spriteBytes;
        readSceneFxElement(reader, fx, assets, &spriteBytes);
        // Only particle emitters add to the total, and it is taken after the element has been
        // read, when the count is already bounded. Light effects do not count, even though they
        // have the same field.
        if (fx.type == SceneFxParticles) {
            particles += std::max(0, fx.particleMaxCount);
            // A total exactly at the limit still passes. With a limit of 100, effects of 60 and 40
            // load, and a further effect of 1 raises the error.
            if (particles > kMaxDocumentStackParticles) {
                reader.raiseError(
                    QCoreApplication::translate("SceneFxXml",
                                                "An effect stack asks for more than %1 particles.")
                        .arg(kMaxDocumentStackParticles));
                // Returns the effects read before the one that went over. The raised error also
                // ends the readNextStartElement loops of the callers, so they have to look at the
                // reader's error state to tell this from a complete stack.
                return stack;
            }
        }
        if (!spriteBytes.isEmpty() && adoptSprites) {
            const QString adopted = adoptSprites(fx.particleSpriteRef, spriteBytes);
            // An empty answer means no replacement, and the effect keeps the reference stored in
            // the file.
            if (!adopted.isEmpty())
                fx.particleSpriteRef = adopted;
        }
        stack.push_back(std::move(fx));
    }
    // Also reached when the XML itself breaks off, since readNextStartElement returns false on an
    // error as well as at the end tag.
    return stack;
}
