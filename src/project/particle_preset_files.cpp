/*
 * Turns the settings of a particle or light emitter into a JSON document and back, and keeps such
 * documents as files in a folder of the user's. Two tables, one of settings and one of paints,
 * drive both the writer and the reader, so a row added to a table is carried in both directions.
 * Saving and exporting share one document builder and one whole-file write; listing and importing
 * share one size-limited read and one document reader, told by a flag what to do with an embedded
 * sprite set. A preset's id is its file name without the suffix, and deleting rebuilds the path
 * from it.
 */
#include "project/particle_preset_files.h"

#include "color/linked_color_resolver.h"
#include "particles/particle_emitter_bounds.h"
#include "particles/particle_sprites.h"
#include "project/layers_xml.h"
#include "project/scene_fx_xml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Says which member pointer of a PresetField row is set and how its text is converted. A new form
// needs a case in both switches, the one in readPresetDocument and the one in toJson.
enum class PresetForm { Integer, Decimal, Flag, Curve, Ref };

// One setting: its key and a pointer to the SceneFx member that holds it. Only the pointer that
// `form` stands for is set; the others are null, and using a null member pointer is undefined, so
// form and pointer must agree. The helpers below pair them.
struct PresetField
{
    // The name under "fields" in the document. It is part of the file format: after a rename,
    // files holding the old key would read as if the setting were absent.
    const char* key;
    PresetForm form;
    int SceneFx::*integer = nullptr;
    double SceneFx::*decimal = nullptr;
    bool SceneFx::*flag = nullptr;
    ParticleCurve SceneFx::*curve = nullptr;
    QString SceneFx::*ref = nullptr;
};

// The values are matched to PresetField's members by position, here and in the three helpers
// below, so reordering or inserting a member there means changing each of these lists.
constexpr PresetField presetInt(const char* key, int SceneFx::*m)
{
    return {key, PresetForm::Integer, m, nullptr, nullptr, nullptr, nullptr};
}
constexpr PresetField presetReal(const char* key, double SceneFx::*m)
{
    return {key, PresetForm::Decimal, nullptr, m, nullptr, nullptr, nullptr};
}
constexpr PresetField presetFlag(const char* key, bool SceneFx::*m)
{
    return {key, PresetForm::Flag, nullptr, nullptr, m, nullptr, nullptr};
}
constexpr PresetField presetCurveField(const char* key, ParticleCurve SceneFx::*m)
{
    return {key, PresetForm::Curve, nullptr, nullptr, nullptr, m, nullptr};
}

// The 99 settings of a preset document, in the order the emitter holds them.
const std::vector<PresetField>& presetFields()
{
    // Built on the first call and shared by each later one. The order of the rows does not show in
    // a document, because QJsonObject keeps its keys sorted.
    static const std::vector<PresetField> fields = {
        presetInt("ParticleEmitterId", &SceneFx::particleEmitterId),
        presetInt("ParticleStartFrame", &SceneFx::particleStartFrame),
        presetInt("ParticleEndFrame", &SceneFx::particleEndFrame),
        presetReal("ParticleEmitRate", &SceneFx::particleEmitRate),
        presetInt("ParticleBurstCount", &SceneFx::particleBurstCount),
        presetInt("ParticleMaxCount", &SceneFx::particleMaxCount),
        presetReal("ParticlePosX", &SceneFx::particlePosX),
        presetReal("ParticlePosY", &SceneFx::particlePosY),
        presetReal("ParticleAreaWidth", &SceneFx::particleAreaWidth),
        presetReal("ParticleAreaHeight", &SceneFx::particleAreaHeight),
        presetReal("ParticleSpeedMin", &SceneFx::particleSpeedMin),
        presetReal("ParticleSpeedMax", &SceneFx::particleSpeedMax),
        presetReal("ParticleDirectionDeg", &SceneFx::particleDirectionDeg),
        presetReal("ParticleSpreadDeg", &SceneFx::particleSpreadDeg),
        presetReal("ParticleLifeMin", &SceneFx::particleLifeMin),
        presetReal("ParticleLifeMax", &SceneFx::particleLifeMax),
        presetReal("ParticleGravityX", &SceneFx::particleGravityX),
        presetReal("ParticleGravityY", &SceneFx::particleGravityY),
        presetReal("ParticleWindX", &SceneFx::particleWindX),
        presetReal("ParticleWindY", &SceneFx::particleWindY),
        presetReal("ParticleTurbulence", &SceneFx::particleTurbulence),
        presetReal("ParticleTurbulenceScale", &SceneFx::particleTurbulenceScale),
        presetInt("ParticleShape", &SceneFx::particleShape),
        presetInt("ParticleRenderPlacement", &SceneFx::particleRenderPlacement),
        presetInt("ParticleRenderLayer", &SceneFx::particleRenderLayer),
        presetReal("ParticleStreakLength", &SceneFx::particleStreakLength),
        presetReal("ParticleSizeStart", &SceneFx::particleSizeStart),
        presetReal("ParticleSizeEnd", &SceneFx::particleSizeEnd),
        presetReal("ParticleSizeVariance", &SceneFx::particleSizeVariance),
        presetReal("ParticleColorVariance", &SceneFx::particleColorVariance),
        presetReal("ParticleOpacityStart", &SceneFx::particleOpacityStart),
        presetReal("ParticleOpacityEnd", &SceneFx::particleOpacityEnd),
        presetFlag("ParticleIsPerpetual", &SceneFx::particleIsPerpetual),
        presetInt("ParticlePerpetualDurationFrames", &SceneFx::particlePerpetualDurationFrames),
        presetInt("ParticlePreWarmFrames", &SceneFx::particlePreWarmFrames),
        {"ParticleSpriteRef", PresetForm::Ref, nullptr, nullptr, nullptr, nullptr,
         &SceneFx::particleSpriteRef},
        presetInt("ParticleFrameMode", &SceneFx::particleFrameMode),
        presetReal("ParticleFlipbookFps", &SceneFx::particleFlipbookFps),
        presetInt("ParticleFrame", &SceneFx::particleFrame),
        presetInt("ParticleTintMode", &SceneFx::particleTintMode),
        presetInt("ParticleBlendMode", &SceneFx::particleBlendMode),
        presetReal("ParticleRotationDeg", &SceneFx::particleRotationDeg),
        presetReal("ParticleRotationVariance", &SceneFx::particleRotationVariance),
        presetReal("ParticleSpinMin", &SceneFx::particleSpinMin),
        presetReal("ParticleSpinMax", &SceneFx::particleSpinMax),
        presetFlag("ParticleAlignToVelocity", &SceneFx::particleAlignToVelocity),
        presetReal("ParticleStretchByVelocity", &SceneFx::particleStretchByVelocity),
        presetReal("ParticleDrag", &SceneFx::particleDrag),
        presetReal("ParticleSwayAmount", &SceneFx::particleSwayAmount),
        presetReal("ParticleSwayFrequency", &SceneFx::particleSwayFrequency),
        presetReal("ParticleDepthVariance", &SceneFx::particleDepthVariance),
        presetFlag("ParticleGroundEnabled", &SceneFx::particleGroundEnabled),
        presetReal("ParticleGroundY", &SceneFx::particleGroundY),
        presetInt("ParticleSplashCount", &SceneFx::particleSplashCount),
        presetReal("ParticleSplashSize", &SceneFx::particleSplashSize),
        presetCurveField("ParticleSizeCurve", &SceneFx::particleSizeCurve),
        presetCurveField("ParticleOpacityCurve", &SceneFx::particleOpacityCurve),
        presetCurveField("ParticleColorCurve", &SceneFx::particleColorCurve),
        presetReal("ParticleStretchStart", &SceneFx::particleStretchStart),
        presetReal("ParticleStretchEnd", &SceneFx::particleStretchEnd),
        presetCurveField("ParticleStretchCurve", &SceneFx::particleStretchCurve),
        presetFlag("ParticleMergeEnabled", &SceneFx::particleMergeEnabled),
        presetReal("ParticleMergeThreshold", &SceneFx::particleMergeThreshold),
        presetReal("ParticleMergeSoftness", &SceneFx::particleMergeSoftness),
        presetReal("ParticleOutlineWidth", &SceneFx::particleOutlineWidth),
        presetReal("ParticleShadeAmount", &SceneFx::particleShadeAmount),
        presetReal("ParticleShadeOffsetX", &SceneFx::particleShadeOffsetX),
        presetReal("ParticleShadeOffsetY", &SceneFx::particleShadeOffsetY),
        presetInt("LightMode", &SceneFx::lightMode),
        presetReal("LightStartX", &SceneFx::lightStartX),
        presetReal("LightStartY", &SceneFx::lightStartY),
        presetReal("LightEndX", &SceneFx::lightEndX),
        presetReal("LightEndY", &SceneFx::lightEndY),
        presetInt("LightDetail", &SceneFx::lightDetail),
        presetReal("LightJaggedness", &SceneFx::lightJaggedness),
        presetInt("LightBranches", &SceneFx::lightBranches),
        presetReal("LightBranchLength", &SceneFx::lightBranchLength),
        presetInt("LightRegenFrames", &SceneFx::lightRegenFrames),
        presetInt("LightStrikeFrames", &SceneFx::lightStrikeFrames),
        presetInt("LightStrikeInterval", &SceneFx::lightStrikeInterval),
        presetReal("LightFlicker", &SceneFx::lightFlicker),
        presetFlag("LightArcCircle", &SceneFx::lightArcCircle),
        presetReal("LightArcRadius", &SceneFx::lightArcRadius),
        presetReal("LightPulseRadius", &SceneFx::lightPulseRadius),
        presetReal("LightRingWidth", &SceneFx::lightRingWidth),
        presetInt("LightPulsePeriod", &SceneFx::lightPulsePeriod),
        presetReal("LightOrbRadius", &SceneFx::lightOrbRadius),
        presetReal("LightOrbPulse", &SceneFx::lightOrbPulse),
        presetReal("LightCoreWidth", &SceneFx::lightCoreWidth),
        presetReal("LightGlowWidth", &SceneFx::lightGlowWidth),
        presetReal("LightIntensity", &SceneFx::lightIntensity),
        presetFlag("LightSparksEnabled", &SceneFx::lightSparksEnabled),
        presetInt("LightSparkCount", &SceneFx::lightSparkCount),
        presetReal("LightSparkSpeed", &SceneFx::lightSparkSpeed),
        presetReal("LightSparkLife", &SceneFx::lightSparkLife),
        presetReal("LightSparkSize", &SceneFx::lightSparkSize),
        presetFlag("LightFlashEnabled", &SceneFx::lightFlashEnabled),
        presetReal("LightFlashStrength", &SceneFx::lightFlashStrength),
        presetInt("LightFlashFrames", &SceneFx::lightFlashFrames),
    };
    return fields;
}

// A paint with the palette link that goes with it. They share a row because writing resolves the
// link into colours and reading has to clear it.
struct PresetPaint
{
    const char* key;
    GradientData SceneFx::*paint;
    ColorLink SceneFx::*link;
};

// The size must equal the number of rows: too small does not compile, while too large leaves
// entries whose key and member pointers are null, which the loops over this table would then use.
constexpr std::array<PresetPaint, 5> kPresetPaints = {{
    {"ParticleColorGradient", &SceneFx::particleColorGradient, &SceneFx::particleColorLink},
    {"ParticleColorEndGradient", &SceneFx::particleColorEndGradient,
     &SceneFx::particleColorEndLink},
    {"ParticleOutlineGradient", &SceneFx::particleOutlineGradient, &SceneFx::particleOutlineLink},
    {"LightCoreGradient", &SceneFx::lightCoreGradient, &SceneFx::lightCoreLink},
    {"LightGlowGradient", &SceneFx::lightGlowGradient, &SceneFx::lightGlowLink},
}};

// A preset file larger than this is no preset: its sprite alone would be a huge picture.
constexpr qint64 kMaxPresetFileBytes = qint64(64) * 1024 * 1024;

// Includes the dot, as it is appended straight to an id. The listing in userPresets spells the
// same suffix out in its filter, so the two change together.
const QLatin1String kPresetSuffix(".vkparticle");

// The messages keep the translation context of the class that first held them.
QString presetsTr(const char* text)
{
    // The context given here has to be the one in the QT_TRANSLATE_NOOP around each text: the
    // macro only marks the text for extraction, and the lookup finds it by context and text
    // together.
    return QCoreApplication::translate("ParticlePresets", text);
}

// Shown both for a file over the size limit and for one whose content is not a preset document.
QString notAPresetText()
{
    return presetsTr(
        QT_TRANSLATE_NOOP("ParticlePresets", "This file is not a Vellumkin particle preset."));
}

// Writes each stop as a pair of position and colour, the colour with its alpha first: opaque red
// at the start becomes [0, "#ffff0000"]. A plain "#rrggbb" name would lose the transparency.
QJsonObject paintToJson(const GradientData& paint)
{
    QJsonArray stops;
    for (const GradientStop& stop : paint.stops)
        stops.append(QJsonArray{stop.position, stop.color.name(QColor::HexArgb)});
    QJsonObject o;
    o.insert(QStringLiteral("type"), paint.type);
    o.insert(QStringLiteral("angle"), paint.angle);
    o.insert(QStringLiteral("direction"), paint.direction());
    o.insert(QStringLiteral("stops"), stops);
    return o;
}

// Starts from a plain white paint with one stop, so that an object without usable stops still
// gives a paint with a colour. Type and angle are set before the direction is looked at, because
// the comparison below needs the direction that follows from them.
GradientData paintFromJson(const QJsonObject& o)
{
    GradientData paint;
    paint.stops = {GradientStop{0.0, QColor(255, 255, 255)}};
    paint.type = 0;
    paint.angle = 90.0;
    paint.directionPreset = 0;
    paint.setType(o.value(QStringLiteral("type")).toInt(0));
    paint.setAngle(o.value(QStringLiteral("angle")).toDouble(0.0));
    // The writer stores the direction preset nearest a linear paint's angle beside the angle
    // itself: that pair keeps the angle, which the preset alone would round to a quarter turn.
    // Any other direction chooses the paint as the presets do.
    const int direction = o.value(QStringLiteral("direction")).toInt(0);
    // Both keys have to be present: a missing direction reads as 0 and could match the computed
    // one by chance. When the stored direction equals the one computed from a linear paint's
    // angle, an angle such as 37 degrees stays 37.
    const bool writtenWithItsAngle = paint.type == 0 && o.contains(QStringLiteral("angle")) &&
                                     o.contains(QStringLiteral("direction")) &&
                                     direction == paint.direction();
    if (!writtenWithItsAngle)
        paint.setDirection(direction);
    std::vector<GradientStop> stops;
    for (const QJsonValue& item : o.value(QStringLiteral("stops")).toArray()) {
        const QJsonArray pair = item.toArray();
        // An entry that is not a pair is dropped without failing the paint; the stops around it
        // still count.
        if (!item.isArray() || pair.size() != 2)
            continue;
        stops.push_back(
            GradientStop{pair.at(0).toDouble(0.0), QColor::fromString(pair.at(1).toString())});
    }
    // With no usable stop in the document, the white one set at the start stays.
    if (!stops.empty())
        paint.setStops(stops);
    paint.normalize();
    return paint;
}

// The whole text must be a decimal integer that fits an int: "12" gives 12, while "12.5", "0x10"
// and "99999999999" give 0.
int presetIntFromText(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

double presetRealFromText(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" read as numbers; they would pass every later comparison unnoticed.
    return ok && std::isfinite(value) ? value : 0.0;
}

// Frames and counts held to what the project reader allows, so a preset asks no more of the
// evaluation than a project can.
void boundPresetNumbers(SceneFx& fx)
{
    fx.particleEmitterId = std::clamp(fx.particleEmitterId, 0, kMaxDocumentEmitterId);
    fx.particleMaxCount = std::clamp(fx.particleMaxCount, 0, kMaxDocumentParticleCount);
    fx.particleBurstCount = std::clamp(fx.particleBurstCount, 0, kMaxDocumentParticleBurst);
    fx.particlePreWarmFrames = std::clamp(fx.particlePreWarmFrames, 0, kMaxDocumentPreWarmFrames);
    // Start and end frames may be negative, unlike the counts and durations here, whose floor is
    // 0. Each is held on its own, so their order relative to one another stays as read.
    fx.particleStartFrame =
        std::clamp(fx.particleStartFrame, -kMaxDocumentKeyframe, kMaxDocumentKeyframe);
    fx.particleEndFrame =
        std::clamp(fx.particleEndFrame, -kMaxDocumentKeyframe, kMaxDocumentKeyframe);
    fx.particlePerpetualDurationFrames =
        std::clamp(fx.particlePerpetualDurationFrames, 0, kMaxDocumentKeyframe);
}

// Matters only for a set whose reference begins with "project:" once adoptEmbedded has returned
// it; any other reference is kept as it is under both values.
enum class PresetSprite {
    Promote,  // an embedded set that is new here is copied into the user library
    InMemory, // it is only registered for this run (listing writes nothing)
};

// Builds a fresh emitter and moves it into `fx` at the very end, so a refused document leaves `fx`
// and `name` untouched. Only the format and type checks can refuse; past them, bad values are
// replaced rather than reported. On success the whole emitter is replaced, including settings the
// document does not mention.
bool readPresetDocument(const QJsonObject& doc, SceneFx& fx, QString* name, PresetSprite sprite)
{
    // Also catches bytes that are not JSON: the callers then pass an empty object, whose format
    // reads as empty text.
    if (doc.value(QStringLiteral("format")).toString() != QLatin1String("vkparticle"))
        return false;
    const int type = sceneFxTypeFromName(doc.value(QStringLiteral("type")).toString());
    if (type != SceneFxParticles && type != SceneFxLightEffects)
        return false;

    // Not a copy of `fx`: a setting missing from the document must take the default of a new
    // emitter, not whatever the caller's emitter held before.
    SceneFx read;
    read.type = type;
    read.tweenType = 0;
    const QJsonObject fields = doc.value(QStringLiteral("fields")).toObject();
    for (const PresetField& f : presetFields()) {
        const auto found = fields.constFind(QLatin1String(f.key));
        // An absent key and an unreadable value differ. Without "ParticleDrag" the default drag
        // stays; with "ParticleDrag" set to "abc" the drag becomes 0.
        if (found == fields.constEnd())
            continue;
        // Every value is text; anything else reads as empty text.
        const QString text = found->toString();
        // The form decides which of the row's pointers may be used; the others are null.
        switch (f.form) {
        case PresetForm::Integer:
            read.*f.integer = presetIntFromText(text);
            break;
        case PresetForm::Decimal:
            read.*f.decimal = presetRealFromText(text);
            break;
        case PresetForm::Flag:
            // Only the exact lower-case word counts, which is what toJson writes: "True" and "1"
            // read as false.
            read.*f.flag = text == QLatin1String("true");
            break;
        case PresetForm::Curve:
            read.*f.curve = particleCurveFromText(text);
            break;
        case PresetForm::Ref:
            read.*f.ref = text;
            break;
        }
    }
    // Runs after the loop so that the zeros put in for unreadable text are bounded too, not just
    // the numbers that were read.
    boundEmitterSettings(read);
    boundPresetNumbers(read);

    const QJsonObject colors = doc.value(QStringLiteral("colors")).toObject();
    for (const PresetPaint& p : kPresetPaints) {
        const auto found = colors.constFind(QLatin1String(p.key));
        if (found == colors.constEnd())
            continue;
        read.*p.paint = paintFromJson(found->toObject());
        // The stored colours are already resolved. A link left here would let the palette of the
        // project now open replace them the next time the paint is resolved.
        read.*p.link = ColorLink();
    }
    // These two colours are not in the document; they are taken from the gradients, so this has to
    // follow the loop that reads the gradients or they would disagree with the paints.
    read.particleColor = read.particleColorGradient.primaryColor();
    read.particleColorEnd = read.particleColorEndGradient.primaryColor();

    const QString sprite64 = doc.value(QStringLiteral("sprite")).toString();
    if (!sprite64.isEmpty()) {
        // Needs the reference read in the loop above, since adoptEmbedded takes it along with the
        // packed set. The reference it returns may be another one, and that is what the emitter
        // must keep.
        const QByteArray bytes = QByteArray::fromBase64(sprite64.toLatin1());
        QString ref = ParticleSprites::adoptEmbedded(read.particleSpriteRef, bytes);
        // Promotion changes the reference again, from the one registered for this run to the one
        // in the user library. When listing, the "project:" reference stays.
        if (sprite == PresetSprite::Promote && ref.startsWith(QLatin1String("project:")))
            ref = ParticleSprites::promoteToUserSet(ref);
        read.particleSpriteRef = ref;
    }

    // Nothing after this point can fail, so the caller's emitter changes only on the way to
    // returning true.
    fx = std::move(read);
    // A document without a name gives an empty string; userPresets and importPreset then fall back
    // on the file's name.
    if (name)
        *name = doc.value(QStringLiteral("name")).toString();
    return true;
}

// A preset id names one file directly in the folder.
QString presetFileOf(const QString& id)
{
    // Refuses whatever would make the path lead elsewhere than to a file in the folder, with both
    // kinds of slash refused on every platform. The empty result is the sign of refusal: "../x"
    // gives an empty path, "a1b2" gives "a1b2.vkparticle" in the folder.
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..") ||
        id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('\\')) || id.contains(QChar(0)))
        return QString();
    return ParticlePresetFiles::userPresetDir() + QLatin1Char('/') + id + kPresetSuffix;
}

// Reads a file of at most kMaxPresetFileBytes. `error` may be null. When it returns false, `bytes`
// may hold part of the file and is not to be used.
bool readSmallFile(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // In pieces up to the limit: a read with the limit as its size would reserve the whole limit
    // for every file, and a device reports no size to check first.
    bytes.clear();
    // The comparison lets the loop step past the limit, by at most one 1 MiB piece, so that a file
    // too large can be told from one that just fits. A file of exactly 64 MiB is full after 64
    // pieces, reads an empty one and passes; a single byte more makes the size exceed the limit.
    while (bytes.size() <= kMaxPresetFileBytes) {
        const QByteArray piece = file.read(qint64(1) << 20);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > kMaxPresetFileBytes) {
        if (error)
            *error = notAPresetText();
        return false;
    }
    return true;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so until then a file
// already at the path keeps its content. The order of the conditions matters: after a short write,
// commit is not reached and the temporary file is discarded.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// Shared by saving and exporting, so a preset in the folder and an exported one have the same form
// and either can be imported.
QByteArray presetDocumentBytes(const QString& name, const SceneFx& fx)
{
    return QJsonDocument(ParticlePresetFiles::toJson(name, fx)).toJson(QJsonDocument::Indented);
}

} // namespace

// The result depends on more than the arguments: linked paints take their colours from the active
// project palette, and the packed sprite comes from the sets ParticleSprites can find at the time
// of the call.
QJsonObject ParticlePresetFiles::toJson(const QString& name, const SceneFx& fx)
{
    QJsonObject doc;
    doc.insert(QStringLiteral("format"), QStringLiteral("vkparticle"));
    // Written for the record; readPresetDocument decides by format and type and does not look at
    // it.
    doc.insert(QStringLiteral("version"), 1);
    doc.insert(QStringLiteral("name"), name);
    doc.insert(QStringLiteral("type"), sceneFxTypeName(fx.type));

    QJsonObject fields;
    for (const PresetField& f : presetFields()) {
        QString text;
        switch (f.form) {
        case PresetForm::Integer:
            text = QString::number(fx.*f.integer);
            break;
        case PresetForm::Decimal:
            // Six significant digits, with a decimal point in any locale: 0.1234567 is stored as
            // "0.123457" and 1234567 as "1.23457e+06". A setting can therefore come back slightly
            // rounded.
            text = QString::number(fx.*f.decimal, 'g', 6);
            break;
        case PresetForm::Flag:
            text = fx.*f.flag ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case PresetForm::Curve:
            text = particleCurveToText(fx.*f.curve);
            break;
        case PresetForm::Ref:
            text = fx.*f.ref;
            break;
        }
        fields.insert(QLatin1String(f.key), text);
    }
    doc.insert(QStringLiteral("fields"), fields);

    // The colours the emitter shows now: a preset travels without the palette it was made in.
    QJsonObject colors;
    for (const PresetPaint& p : kPresetPaints) {
        const GradientData shown = LinkedColorResolver::resolveGradient(
            fx.*p.link, fx.*p.paint, LinkedColorResolver::activeProjectPalette());
        colors.insert(QLatin1String(p.key), paintToJson(shown));
    }
    doc.insert(QStringLiteral("colors"), colors);

    const QString& ref = fx.particleSpriteRef;
    // A built-in set travels by its reference alone. For a set that cannot be found, the "sprite"
    // key is left out and the document still carries the reference, which the reader then keeps as
    // it is.
    if (!ref.isEmpty() && !ref.startsWith(QLatin1String("builtin:"))) {
        if (const ParticleSpriteSet* set = ParticleSprites::find(ref))
            doc.insert(QStringLiteral("sprite"),
                       QString::fromLatin1(ParticleSprites::packSet(*set).toBase64()));
    }
    return doc;
}

// Can write to the user sprite library as a side effect, because it asks for promotion. Code that
// only looks at presets should take the route of userPresets, which does not.
bool ParticlePresetFiles::fromJson(const QJsonObject& doc, SceneFx& fx, QString* name)
{
    return readPresetDocument(doc, fx, name, PresetSprite::Promote);
}

QString ParticlePresetFiles::userPresetDir()
{
    // AppDataLocation is built from the organisation and application names set on
    // QCoreApplication, so the folder moves if those change or are not yet set at the time of the
    // call.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/particle_presets");
}

// Reads and decodes each matching file again on every call, keeping nothing between calls. Files
// that cannot be read, hold no preset or hold one of another type are passed over silently, so one
// bad file does not spoil the list.
std::vector<ParticlePreset> ParticlePresetFiles::userPresets(SceneFxType type)
{
    std::vector<ParticlePreset> presets;
    const QDir dir(userPresetDir());
    if (!dir.exists())
        return presets;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.vkparticle")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
        QByteArray bytes;
        if (!readSmallFile(info.filePath(), bytes, nullptr))
            continue;
        ParticlePreset preset;
        // The read has to come first: only after it returns true does preset.fx hold the type
        // compared next.
        if (!readPresetDocument(QJsonDocument::fromJson(bytes).object(), preset.fx, &preset.name,
                                PresetSprite::InMemory) ||
            preset.fx.type != type)
            continue;
        // Cuts at the last dot only, so "my.snow.vkparticle" gets the id "my.snow", from which
        // presetFileOf makes the same file name again. Cutting at the first dot would lose the
        // file.
        preset.id = info.completeBaseName();
        preset.builtin = false;
        if (preset.name.isEmpty())
            preset.name = preset.id;
        presets.push_back(std::move(preset));
    }
    // Strictly less, as std::sort requires: equal names must compare false both ways.
    std::sort(presets.begin(), presets.end(), [](const ParticlePreset& a, const ParticlePreset& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return presets;
}

// Makes a new file on each call, even for a name already in use, so it does not replace an earlier
// preset. Two presets may share a display name; the id tells them apart.
QString ParticlePresetFiles::saveUserPreset(const QString& name, const SceneFx& fx, QString* error)
{
    const QString dir = userPresetDir();
    // mkpath also succeeds when the folder is already there, so this fails only if the folder
    // cannot be had at all.
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = presetsTr(QT_TRANSLATE_NOOP("ParticlePresets",
                                                 "The folder %1 could not be created."))
                         .arg(dir);
        return QString();
    }
    // Id128 gives 32 hexadecimal digits without braces or dashes, and the first 16 name the file.
    // The display name stays inside the document, since it may hold characters a file name cannot,
    // and an id of this kind passes the checks of presetFileOf.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(16);
    if (!writeWhole(dir + QLatin1Char('/') + id + kPresetSuffix, presetDocumentBytes(name, fx),
                    error))
        return QString();
    return id;
}

// Tries the exact path of the id first and searches the folder only when nothing is there.
bool ParticlePresetFiles::deleteUserPreset(const QString& id, QString* error)
{
    const QString path = presetFileOf(id);
    // A refused id is an error, unlike an id whose file is already gone, which counts as success
    // below.
    if (path.isEmpty()) {
        if (error)
            *error = presetsTr(QT_TRANSLATE_NOOP("ParticlePresets", "There is no such preset."));
        return false;
    }
    QFile file(path);
    if (!file.exists()) {
        // The listing takes any case of the suffix (a preset copied into the folder by hand
        // as "Name.VKPARTICLE"), so the file of a listed id is looked up the same way.
        const QFileInfoList listed =
            QDir(userPresetDir())
                .entryInfoList({QStringLiteral("*") + kPresetSuffix}, QDir::Files, QDir::Name);
        for (const QFileInfo& info : listed)
            if (info.completeBaseName() == id) {
                // Points `file` at the name as it really is on disk. Without a match it keeps the
                // path that does not exist, and the check below reports success.
                file.setFileName(info.filePath());
                break;
            }
    }
    // Existence is asked again because the loop may have changed the file's name, and before
    // remove, which returns false for a missing file.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// The path is the caller's and gets no suffix added here; a file already at that path is replaced
// once the new one is complete.
bool ParticlePresetFiles::exportPreset(const QString& path, const QString& name, const SceneFx& fx,
                                       QString* error)
{
    return writeWhole(path, presetDocumentBytes(name, fx), error);
}

// Decodes the file and writes it anew rather than copying its bytes, so the stored preset holds
// settings already bounded, the name chosen here and the sprite reference as it stands after
// promotion. The source file is only read.
QString ParticlePresetFiles::importPreset(const QString& path, QString* error)
{
    QByteArray bytes;
    if (!readSmallFile(path, bytes, error))
        return QString();
    SceneFx fx;
    QString name;
    // Reading here, once, copies a sprite the preset carries into the user library; the stored
    // copy then names that set, so listing it later finds the set and copies nothing.
    if (!fromJson(QJsonDocument::fromJson(bytes).object(), fx, &name)) {
        if (error)
            *error = notAPresetText();
        return QString();
    }
    // Stored in the new document, because the new file's own name is a random id: importing
    // "snow.vkparticle" without a name inside gives a preset called "snow".
    if (name.isEmpty())
        name = QFileInfo(path).completeBaseName();
    return saveUserPreset(name, fx, error);
}
