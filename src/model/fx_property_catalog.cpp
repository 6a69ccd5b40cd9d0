/*
 * Maps effect property ids onto members of the scene and figure effect records, so that a clip can
 * be filled from a record, keyed, and played back into it. Two static tables pair each id with an
 * effect type, a kind and a member pointer; they are indexed by type on first use, and a lookup
 * searches only the record's own type. Seeding and syncing carry values from record to clip.
 * Applying goes the other way: it evaluates each clip property at a frame and writes the result
 * through its entry.
 */
#include "model/fx_property_catalog.h"

#include "model/interpolation_options.h"

#include <QLatin1String>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

// One catalog entry: the member (or members) of the record that a property id maps onto. Exactly
// one of the member pointers of the entry's kind is set; a figure colour may name its paint.
template <typename Record> struct CatalogEntry
{
    // Also the index into the per-type lists, so it has to lie between 0 and the type count.
    int type = 0;
    // Not owned; the tables use string literals, which live as long as the program.
    const char* id = "";
    int kind = FxValueReal;
    double Record::*real = nullptr;
    int Record::*integer = nullptr;
    bool Record::*flag = nullptr;
    QColor Record::*color = nullptr;
    // Written together with `color`, but never read back: the value of the property is the plain
    // colour.
    GradientData Record::*paint = nullptr;
    QPointF Record::*point = nullptr;
};

// Sets the kind and its member pointer together, as do the helpers that follow. Reading and
// writing choose the pointer by the kind and dereference it, so the two must agree.
template <typename Record>
CatalogEntry<Record> realEntry(int type, const char* id, double Record::*member)
{
    CatalogEntry<Record> e;
    e.type = type;
    e.id = id;
    e.kind = FxValueReal;
    e.real = member;
    return e;
}

template <typename Record>
CatalogEntry<Record> intEntry(int type, const char* id, int Record::*member)
{
    CatalogEntry<Record> e;
    e.type = type;
    e.id = id;
    e.kind = FxValueInt;
    e.integer = member;
    return e;
}

template <typename Record>
CatalogEntry<Record> flagEntry(int type, const char* id, bool Record::*member)
{
    CatalogEntry<Record> e;
    e.type = type;
    e.id = id;
    e.kind = FxValueFlag;
    e.flag = member;
    return e;
}

template <typename Record>
CatalogEntry<Record> colorEntry(int type, const char* id, QColor Record::*member,
                                GradientData Record::*paint = nullptr)
{
    CatalogEntry<Record> e;
    e.type = type;
    e.id = id;
    e.kind = FxValueColor;
    e.color = member;
    e.paint = paint;
    return e;
}

// Point properties occur only in the figure table, so this helper needs no record parameter.
CatalogEntry<FigureFx> pointEntry(int type, const char* id, QPointF FigureFx::*member)
{
    CatalogEntry<FigureFx> e;
    e.type = type;
    e.id = id;
    e.kind = FxValuePoint;
    e.point = member;
    return e;
}

using SceneEntry = CatalogEntry<SceneFx>;
using FigureEntry = CatalogEntry<FigureFx>;

// Grouped by type, in the order each type lists its ids.
const std::vector<SceneEntry>& sceneCatalog()
{
    using S = SceneFx;
    // Built on the first call and not changed afterwards, which lets the per-type index keep
    // pointers into it. The order within a type is the order in which ids are listed and new
    // properties are added to a clip.
    static const std::vector<SceneEntry> table = {
        realEntry(SceneFxGrain, "grainStrength", &S::grainStrength),
        realEntry(SceneFxNoise, "noiseStrength", &S::noiseStrength),
        realEntry(SceneFxNoise, "noiseSize", &S::noiseSize),
        realEntry(SceneFxNoise, "noiseColor", &S::noiseColor),
        realEntry(SceneFxNoise, "noiseEvolution", &S::noiseEvolution),
        realEntry(SceneFxNoise, "noiseEvolutionSpeed", &S::noiseEvolutionSpeed),
        realEntry(SceneFxPixelate, "pixelSize", &S::pixelSize),
        flagEntry(SceneFxPixelate, "pixelateHardAlpha", &S::pixelateHardAlpha),
        realEntry(SceneFxChromaticAberration, "chromaAmount", &S::chromaAmount),
        // The scanline phase is not keyable.
        realEntry(SceneFxOldTv, "crtScanlines", &S::crtScanlines),
        realEntry(SceneFxOldTv, "crtLineSpacing", &S::crtLineSpacing),
        realEntry(SceneFxOldTv, "crtCurvature", &S::crtCurvature),
        realEntry(SceneFxOldTv, "crtRgbFringe", &S::crtRgbFringe),
        colorEntry(SceneFxOldTv, "crtLineColor", &S::crtLineColor),
        realEntry(SceneFxOldTv, "crtStrength", &S::crtStrength),
        realEntry(SceneFxVhs, "vhsTracking", &S::vhsTracking),
        realEntry(SceneFxVhs, "vhsBand", &S::vhsBand),
        realEntry(SceneFxVhs, "vhsStagger", &S::vhsStagger),
        realEntry(SceneFxVhs, "vhsChroma", &S::vhsChroma),
        realEntry(SceneFxVhs, "vhsNoise", &S::vhsNoise),
        realEntry(SceneFxVhs, "vhsDropouts", &S::vhsDropouts),
        realEntry(SceneFxVhs, "vhsFade", &S::vhsFade),
        realEntry(SceneFxVhs, "vhsSpeed", &S::vhsSpeed),
        realEntry(SceneFxVhs, "vhsStrength", &S::vhsStrength),
        realEntry(SceneFxColorAdjust, "colorExposure", &S::colorExposure),
        realEntry(SceneFxColorAdjust, "colorBrightness", &S::colorBrightness),
        realEntry(SceneFxColorAdjust, "colorContrast", &S::colorContrast),
        realEntry(SceneFxColorAdjust, "colorGamma", &S::colorGamma),
        realEntry(SceneFxColorAdjust, "colorShadows", &S::colorShadows),
        realEntry(SceneFxColorAdjust, "colorHighlights", &S::colorHighlights),
        realEntry(SceneFxColorAdjust, "colorTemperature", &S::colorTemperature),
        realEntry(SceneFxColorAdjust, "colorTint", &S::colorTint),
        realEntry(SceneFxColorAdjust, "colorHue", &S::colorHue),
        realEntry(SceneFxColorAdjust, "colorSaturation", &S::colorSaturation),
        realEntry(SceneFxColorAdjust, "colorVibrance", &S::colorVibrance),
        realEntry(SceneFxColorAdjust, "colorFade", &S::colorFade),
        realEntry(SceneFxColorAdjust, "colorSplit", &S::colorSplit),
        realEntry(SceneFxColorAdjust, "colorStrength", &S::colorStrength),
    };
    return table;
}

const std::vector<FigureEntry>& figureCatalog()
{
    using F = FigureFx;
    // An id must be unique within its type, because a lookup stops at the first match. It may
    // recur elsewhere: `pixelateHardAlpha` is also in the scene table, and the two never meet,
    // since each record type searches its own table.
    static const std::vector<FigureEntry> table = {
        realEntry(FigureFxBlur, "blurRadius", &F::blurRadius),
        realEntry(FigureFxBlur, "blurAngle", &F::blurAngle),
        realEntry(FigureFxBlur, "blurCenterX", &F::blurCenterX),
        realEntry(FigureFxBlur, "blurCenterY", &F::blurCenterY),
        flagEntry(FigureFxBlur, "blurDirectional", &F::blurDirectional),
        flagEntry(FigureFxBlur, "blurZoom", &F::blurZoom),
        flagEntry(FigureFxBlur, "blurSpin", &F::blurSpin),
        colorEntry(FigureFxGlow, "glowColor", &F::glowColor, &F::glowGradient),
        realEntry(FigureFxGlow, "glowBlurRadius", &F::glowBlurRadius),
        realEntry(FigureFxGlow, "glowStrength", &F::glowStrength),
        colorEntry(FigureFxBloom, "bloomColor", &F::bloomColor, &F::bloomGradient),
        realEntry(FigureFxBloom, "bloomRadius", &F::bloomRadius),
        realEntry(FigureFxBloom, "bloomStrength", &F::bloomStrength),
        realEntry(FigureFxBloom, "bloomThreshold", &F::bloomThreshold),
        flagEntry(FigureFxBloom, "bloomLimitOverflow", &F::bloomLimitOverflow),
        intEntry(FigureFxEnergy, "auraMode", &F::auraMode),
        intEntry(FigureFxEnergy, "auraSegmentId", &F::auraSegmentId),
        colorEntry(FigureFxEnergy, "auraColor", &F::auraColor, &F::auraGradient),
        colorEntry(FigureFxEnergy, "auraLightningColor", &F::auraLightningColor,
                   &F::auraLightningGradient),
        intEntry(FigureFxEnergy, "auraChargeSprite", &F::auraChargeSprite),
        realEntry(FigureFxEnergy, "auraColorVariance", &F::auraColorVariance),
        realEntry(FigureFxEnergy, "auraIntensity", &F::auraIntensity),
        realEntry(FigureFxEnergy, "auraEnergy", &F::auraEnergy),
        realEntry(FigureFxEnergy, "auraSpread", &F::auraSpread),
        realEntry(FigureFxEnergy, "auraLength", &F::auraLength),
        intEntry(FigureFxEnergy, "auraBranches", &F::auraBranches),
        realEntry(FigureFxEnergy, "auraOrigin", &F::auraOrigin),
        realEntry(FigureFxEnergy, "auraAngle", &F::auraAngle),
        pointEntry(FigureFxEnergy, "auraTarget", &F::auraTarget),
        flagEntry(FigureFxEnergy, "auraTargetSet", &F::auraTargetSet),
        colorEntry(FigureFxOutline, "outlineColor", &F::outlineColor, &F::outlineGradient),
        realEntry(FigureFxOutline, "outlineWidth", &F::outlineWidth),
        intEntry(FigureFxOutline, "outlinePosition", &F::outlinePosition),
        colorEntry(FigureFxDropShadow, "dropColor", &F::dropColor, &F::dropGradient),
        realEntry(FigureFxDropShadow, "dropXOffset", &F::dropXOffset),
        realEntry(FigureFxDropShadow, "dropYOffset", &F::dropYOffset),
        realEntry(FigureFxDropShadow, "dropBlurRadius", &F::dropBlurRadius),
        realEntry(FigureFxDropShadow, "dropSpread", &F::dropSpread),
        flagEntry(FigureFxDropShadow, "dropInner", &F::dropInner),
        colorEntry(FigureFxColorize, "colorizeColor", &F::colorizeColor, &F::colorizeGradient),
        realEntry(FigureFxColorize, "colorizeStrength", &F::colorizeStrength),
        // The keyed colour has no paint of its own.
        colorEntry(FigureFxChromaKey, "chromaKeyColor", &F::chromaKeyColor),
        realEntry(FigureFxChromaKey, "chromaKeyTolerance", &F::chromaKeyTolerance),
        realEntry(FigureFxChromaKey, "chromaKeySoftness", &F::chromaKeySoftness),
        realEntry(FigureFxDirectionalBlur, "motionBlurLength", &F::motionBlurLength),
        realEntry(FigureFxDirectionalBlur, "motionBlurAngle", &F::motionBlurAngle),
        colorEntry(FigureFxLightHighlight, "lightColor", &F::lightColor, &F::lightGradient),
        realEntry(FigureFxLightHighlight, "lightPosX", &F::lightPosX),
        realEntry(FigureFxLightHighlight, "lightPosY", &F::lightPosY),
        realEntry(FigureFxLightHighlight, "lightHeight", &F::lightHeight),
        realEntry(FigureFxLightHighlight, "lightIntensity", &F::lightIntensity),
        realEntry(FigureFxLightHighlight, "ambientStrength", &F::ambientStrength),
        realEntry(FigureFxLightHighlight, "specularStrength", &F::specularStrength),
        realEntry(FigureFxLightHighlight, "lightBevelRadius", &F::lightBevelRadius),
        realEntry(FigureFxLightHighlight, "lightCoverage", &F::lightCoverage),
        realEntry(FigureFxLightHighlight, "lightColorInfluence", &F::lightColorInfluence),
        realEntry(FigureFxTurbulentDisplace, "turbAmount", &F::turbAmount),
        realEntry(FigureFxTurbulentDisplace, "turbSize", &F::turbSize),
        realEntry(FigureFxTurbulentDisplace, "turbOffsetX", &F::turbOffsetX),
        realEntry(FigureFxTurbulentDisplace, "turbOffsetY", &F::turbOffsetY),
        realEntry(FigureFxTurbulentDisplace, "turbSpeedX", &F::turbSpeedX),
        realEntry(FigureFxTurbulentDisplace, "turbSpeedY", &F::turbSpeedY),
        realEntry(FigureFxTurbulentDisplace, "turbComplexity", &F::turbComplexity),
        realEntry(FigureFxTurbulentDisplace, "turbEvolution", &F::turbEvolution),
        realEntry(FigureFxTurbulentDisplace, "turbEvolutionSpeed", &F::turbEvolutionSpeed),
        flagEntry(FigureFxTurbulentDisplace, "turbPinEdges", &F::turbPinEdges),
        intEntry(FigureFxTurbulentDisplace, "turbSeed", &F::turbSeed),
        intEntry(FigureFxTurbulentDisplace, "turbType", &F::turbType),
        realEntry(FigureFxWave, "waveHeight", &F::waveHeight),
        realEntry(FigureFxWave, "waveWidth", &F::waveWidth),
        realEntry(FigureFxWave, "wavePhase", &F::wavePhase),
        realEntry(FigureFxWave, "waveSpeed", &F::waveSpeed),
        realEntry(FigureFxWave, "waveAngle", &F::waveAngle),
        realEntry(FigureFxPixelate, "pixelateSize", &F::pixelateSize),
        flagEntry(FigureFxPixelate, "pixelateHardAlpha", &F::pixelateHardAlpha),
    };
    return table;
}

// The entries of one type, found once: resolving a frame looks properties up many times over.
template <typename Record>
std::vector<std::vector<const CatalogEntry<Record>*>>
indexByType(const std::vector<CatalogEntry<Record>>& table, int typeCount)
{
    // One list per type, in table order and empty for a type without entries. The lists point into
    // `table`, so it must outlive them and its elements must not move.
    std::vector<std::vector<const CatalogEntry<Record>*>> byType(
        static_cast<std::size_t>(typeCount));
    for (const CatalogEntry<Record>& entry : table)
        byType[static_cast<std::size_t>(entry.type)].push_back(&entry);
    return byType;
}

const std::vector<const SceneEntry*>& sceneEntriesOf(int type)
{
    // Initialised once, on the first call; later calls cost only an index.
    static const auto byType = indexByType(sceneCatalog(), kSceneFxTypeCount);
    // Static because the function returns a reference to it.
    static const std::vector<const SceneEntry*> none;
    // A type out of range gets the empty list, so every lookup for it finds nothing: reads give a
    // default value and writes do nothing.
    return type >= 0 && type < kSceneFxTypeCount ? byType[static_cast<std::size_t>(type)] : none;
}

const std::vector<const FigureEntry*>& figureEntriesOf(int type)
{
    static const auto byType = indexByType(figureCatalog(), kFigureFxTypeCount);
    static const std::vector<const FigureEntry*> none;
    return type >= 0 && type < kFigureFxTypeCount ? byType[static_cast<std::size_t>(type)] : none;
}

// Looks for an exact, case-sensitive match among one type's entries. The result points into a
// static table and stays valid; null means the type has no such property.
template <typename Record>
const CatalogEntry<Record>* findEntry(const std::vector<const CatalogEntry<Record>*>& entries,
                                      const QString& id)
{
    for (const CatalogEntry<Record>* entry : entries)
        if (id == QLatin1String(entry->id))
            return entry;
    return nullptr;
}

template <typename Record>
std::vector<QString> idsOf(const std::vector<const CatalogEntry<Record>*>& entries)
{
    std::vector<QString> ids;
    ids.reserve(entries.size());
    for (const CatalogEntry<Record>* entry : entries)
        ids.push_back(QString::fromLatin1(entry->id));
    return ids;
}

// Fills only the fields that the entry's kind uses. The others keep their defaults, which the
// comparison of two values of that kind ignores.
template <typename Record> FxValue readEntry(const Record& fx, const CatalogEntry<Record>& entry)
{
    FxValue value;
    value.kind = entry.kind;
    switch (entry.kind) {
    case FxValueReal:
        value.v = fx.*entry.real;
        break;
    case FxValueInt:
        value.intValue = fx.*entry.integer;
        break;
    case FxValueFlag:
        value.flag = fx.*entry.flag;
        break;
    case FxValueColor:
        value.color = fx.*entry.color;
        break;
    case FxValuePoint:
        value.v = (fx.*entry.point).x();
        value.y = (fx.*entry.point).y();
        break;
    default:
        break;
    }
    return value;
}

// The entry's kind, not the value's, decides which field is taken, so callers must pass a value of
// the matching kind. An int value of 7 written to a real property would store the untouched real
// field, 0.
template <typename Record>
void writeEntry(Record& fx, const CatalogEntry<Record>& entry, const FxValue& value)
{
    switch (entry.kind) {
    case FxValueReal:
        fx.*entry.real = value.v;
        break;
    case FxValueInt:
        fx.*entry.integer = value.intValue;
        break;
    case FxValueFlag:
        fx.*entry.flag = value.flag;
        break;
    case FxValueColor:
        fx.*entry.color = value.color;
        // The paint's first stop mirrors the colour, so a keyed colour also recolours the paint.
        if (entry.paint)
            (fx.*entry.paint).setPrimaryColor(value.color);
        break;
    case FxValuePoint:
        fx.*entry.point = QPointF(value.v, value.y);
        break;
    default:
        break;
    }
}

// Overwrites only the members the clip has properties for; the rest keep what the record held.
// `fx.type` selects the entries and is not changed here, so it must be set beforehand. `entriesOf`
// supplies the per-type lookup for the record, which lets scene and figure effects share this
// code.
template <typename Record, typename EntriesOf>
void applyClip(Record& fx, const FxClip& clip, double frame, EntriesOf entriesOf)
{
    fx.enabled = clip.enabled;
    fx.clipId = clip.id;
    const auto& entries = entriesOf(fx.type);
    for (const FxProperty& property : clip.properties) {
        // A property whose id the record's type does not know is skipped.
        if (const auto* entry = findEntry(entries, property.id))
            writeEntry(fx, *entry, fxPropertyValueAt(property, frame));
    }
}

// Halves round away from zero: 0 to 255 at 0.5 is 127.5 and gives 128.
int roundedChannel(int a, int b, double t)
{
    const double v = a + (b - a) * t;
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

} // namespace

// The ids come in table order; a type out of range gives an empty list.
std::vector<QString> sceneFxPropertyIds(int sceneFxType)
{
    return idsOf(sceneEntriesOf(sceneFxType));
}

std::vector<QString> figureFxPropertyIds(int figureFxType)
{
    return idsOf(figureEntriesOf(figureFxType));
}

// An id the type lacks gives a default value, a real 0, which looks the same as a real property
// that holds 0.
FxValue readSceneFxProperty(const SceneFx& fx, const QString& id)
{
    const SceneEntry* entry = findEntry(sceneEntriesOf(fx.type), id);
    return entry ? readEntry(fx, *entry) : FxValue();
}

FxValue readFigureFxProperty(const FigureFx& fx, const QString& id)
{
    const FigureEntry* entry = findEntry(figureEntriesOf(fx.type), id);
    return entry ? readEntry(fx, *entry) : FxValue();
}

// The record's own type decides which ids are known; any other id leaves the record as it was.
void writeSceneFxProperty(SceneFx& fx, const QString& id, const FxValue& value)
{
    if (const SceneEntry* entry = findEntry(sceneEntriesOf(fx.type), id))
        writeEntry(fx, *entry, value);
}

void writeFigureFxProperty(FigureFx& fx, const QString& id, const FxValue& value)
{
    if (const FigureEntry* entry = findEntry(figureEntriesOf(fx.type), id))
        writeEntry(fx, *entry, value);
}

// Gives the clip a property for each entry of the record's type. One that is already there takes
// the record's value as its static value, unless it is animated, in which case it is left alone.
// The clip's own `type` is not consulted.
void seedSceneFxProperties(FxClip& clip, const SceneFx& fx)
{
    for (const SceneEntry* entry : sceneEntriesOf(fx.type))
        upsertFxClipProperty(clip, QString::fromLatin1(entry->id), readEntry(fx, *entry));
}

void seedFigureFxProperties(FxClip& clip, const FigureFx& fx)
{
    for (const FigureEntry* entry : figureEntriesOf(fx.type))
        upsertFxClipProperty(clip, QString::fromLatin1(entry->id), readEntry(fx, *entry));
}

// Sets the static value of the first property with this id, or appends a new, unanimated one. An
// animated property is left untouched here; syncFxClipPropertyAt goes on to key it.
void upsertFxClipProperty(FxClip& clip, const QString& id, const FxValue& value)
{
    for (FxProperty& property : clip.properties) {
        if (property.id != id)
            continue;
        if (!property.animated)
            property.staticValue = value;
        return;
    }
    FxProperty property;
    property.id = id;
    property.staticValue = value;
    clip.properties.push_back(std::move(property));
}

// Carries the record's values back into the clip, the reverse of applying. The whole type is
// synced, not just what was edited: each animated property gains or updates a key at `frame`, even
// if its value did not change, and the others take a new static value.
void syncSceneFxPropertiesFromValues(FxClip& clip, const SceneFx& fx, int frame)
{
    clip.enabled = fx.enabled;
    for (const SceneEntry* entry : sceneEntriesOf(fx.type))
        syncFxClipPropertyAt(clip, QString::fromLatin1(entry->id), readEntry(fx, *entry), frame);
}

void syncFigureFxPropertiesFromValues(FxClip& clip, const FigureFx& fx, int frame)
{
    clip.enabled = fx.enabled;
    for (const FigureEntry* entry : figureEntriesOf(fx.type))
        syncFxClipPropertyAt(clip, QString::fromLatin1(entry->id), readEntry(fx, *entry), frame);
}

void syncFxClipPropertyAt(FxClip& clip, const QString& id, const FxValue& value, int frame)
{
    // After this the property is sure to exist, and a static one already has its value, so the
    // loop only has work left for an animated one.
    upsertFxClipProperty(clip, id, value);
    for (FxProperty& property : clip.properties) {
        if (property.id != id)
            continue;
        if (!property.animated)
            return;
        // A key already at the frame keeps its tween; a new one borrows the first key's, or uses 1
        // when there are no keys. With keys at 0 (tween 3) and 10 (tween 5), frame 10 keeps 5 and
        // frame 6 gets 3.
        int tween = 1;
        const auto here = std::find_if(property.keys.begin(), property.keys.end(),
                                       [frame](const FxValueKey& k) { return k.f == frame; });
        if (here != property.keys.end())
            tween = here->tween;
        else if (!property.keys.empty())
            tween = property.keys.front().tween;
        setFxPropertyKey(property, frame, value, tween);
        return;
    }
}

// Replaces the key at `frame` or adds one, so that this call never puts two keys on one frame. The
// property becomes animated; its static value stays stored but is not read while there are keys.
void setFxPropertyKey(FxProperty& property, int frame, const FxValue& value, int tween)
{
    property.animated = true;
    for (FxValueKey& key : property.keys) {
        if (key.f == frame) {
            key.value = value;
            key.tween = tween;
            return;
        }
    }
    property.keys.push_back(FxValueKey{frame, value, tween});
    // Evaluation relies on ascending frames: keys 0 and 10 with 5 appended become 0, 5, 10.
    std::stable_sort(property.keys.begin(), property.keys.end(),
                     [](const FxValueKey& a, const FxValueKey& b) { return a.f < b.f; });
}

// Holds the first key's value before it and the last key's after it, and interpolates in between.
// `frame` may be fractional, although keys sit on whole frames.
FxValue fxPropertyValueAt(const FxProperty& property, double frame)
{
    const std::vector<FxValueKey>& keys = property.keys;
    // An animated property that has no keys falls back to its static value.
    if (!property.animated || keys.empty())
        return property.staticValue;
    if (frame <= keys.front().f)
        return keys.front().value;
    if (frame >= keys.back().f)
        return keys.back().value;
    // For a frame strictly between the first and last key, the loop stops at the first key at or
    // after it, which has a key before it. With keys 0, 10 and 20, frame 12 stops at i = 2,
    // between 10 and 20.
    std::size_t i = 1;
    while (i < keys.size() && frame > keys[i].f)
        ++i;
    const FxValueKey& later = keys[i];
    // Exactly on a key, its value is returned as stored, with no easing applied.
    if (frame == later.f)
        return later.value;
    const FxValueKey& earlier = keys[i - 1];
    const double span = later.f - earlier.f;
    // Frames are whole numbers, so a span below 1 means both keys share a frame; taking the later
    // one avoids a division by zero. Between keys 10 and 20, frame 12 gives 0.2.
    const double t = span < 1.0 ? 1.0 : (frame - earlier.f) / span;
    // The tween stored on a key governs the span that starts at it.
    const double eased = InterpolationOptions::progressAt(t, earlier.tween);
    return interpolateFxValue(earlier.value, later.value, eased);
}

// `fx.type` should already match the clip, because ids are looked up by the record's type and the
// clip's `type` is not checked.
void applySceneFxClipProperties(SceneFx& fx, const FxClip& clip, double frame)
{
    applyClip(fx, clip, frame, sceneEntriesOf);
}

void applyFigureFxClipProperties(FigureFx& fx, const FxClip& clip, double frame)
{
    applyClip(fx, clip, frame, figureEntriesOf);
}

// Blends reals, points and colours linearly. Ints and flags have no blend and switch to the second
// value at the halfway point: 0.49 still gives the first, 0.5 the second.
FxValue interpolateFxValue(const FxValue& a, const FxValue& b, double t)
{
    // NaN is tested separately because a clamp would let it through; it counts as the start.
    // Progress outside 0..1 is cut off, so an eased 1.2 gives the second value, not one beyond it.
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    // Different kinds keep their data in different fields, so the whole value switches at the
    // halfway point.
    if (a.kind != b.kind)
        return t < 0.5 ? a : b;
    FxValue result;
    result.kind = a.kind;
    switch (a.kind) {
    case FxValueReal:
        // From 2 to 10 at 0.25 this gives 4.
        result.v = a.v + (b.v - a.v) * t;
        break;
    case FxValueInt:
        result.intValue = t < 0.5 ? a.intValue : b.intValue;
        break;
    case FxValueFlag:
        result.flag = t < 0.5 ? a.flag : b.flag;
        break;
    case FxValueColor:
        // Each channel is blended on its own as an 8-bit RGB value, alpha included, so the result
        // is an RGB colour even if the inputs were specified in another colour model.
        result.color = QColor(roundedChannel(a.color.red(), b.color.red(), t),
                              roundedChannel(a.color.green(), b.color.green(), t),
                              roundedChannel(a.color.blue(), b.color.blue(), t),
                              roundedChannel(a.color.alpha(), b.color.alpha(), t));
        break;
    case FxValuePoint:
        result.v = a.v + (b.v - a.v) * t;
        result.y = a.y + (b.y - a.y) * t;
        break;
    default:
        // For an unknown kind `result` holds nothing but the kind, so the first value is returned
        // whole, whatever `t` is.
        return a;
    }
    return result;
}
