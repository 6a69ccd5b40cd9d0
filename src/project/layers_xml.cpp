/*
 * Writes and reads the scene settings element and the lists of layers with their keyed frames and
 * effects. Figures are left to callbacks from the caller, which run inside each frame element. On
 * reading, names, frames and effects go straight into the Layer objects, while visibility, colour,
 * lock and role are collected in parallel lists of LayerLoadLists until applyTo copies them onto
 * the layers. The reading helpers share one convention: they start on an element's start tag and
 * leave the reader on its end tag, so a callback that stops elsewhere upsets the loops around it.
 */
#include "project/layers_xml.h"

#include "model/interpolation_options.h"
#include "morph/morph_legacy_handles.h"
#include "morph/morph_xml.h"
#include "project/fx_clips_xml.h"
#include "project/fx_stack_xml.h"
#include "project/scene_xml_values.h"

#include <QCoreApplication>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace SceneXmlValues;

namespace {

constexpr int kSceneInfoPrecision = 6;
constexpr int kStackOpacityPrecision = 16;
constexpr int kExplosionDecimals = 4;
// The number after these prefixes carries data: the position of a layer in the list, and the
// keyframe number of a frame.
const QString kLayerPrefix = QStringLiteral("Layer_");
const QString kFramePrefix = QStringLiteral("Frame_");

// Gives the exact words readTextIsTrue compares with.
QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The toolkit's fuzzy comparison, which treats zero as equal only to zero.
bool fuzzyEqual(double a, double b)
{
    // The allowed difference scales with the smaller magnitude: about 9e-11 next to 90, about
    // 1e-12 next to 1. Next to 0 it shrinks to nothing, so settings whose default is 0 are tested
    // against a fixed threshold instead.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

// An angle in [0, 360).
double wrapDegrees(double degrees)
{
    // fmod keeps the sign of its argument, so -90 stays -90 and becomes 270 after the shift, while
    // 450 gives 90 directly. A tiny negative angle such as -1e-20 rounds to exactly 360 when
    // shifted, which the last line turns into 0.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    return wrapped >= 360.0 ? 0.0 : wrapped;
}

double readTextReal(QXmlStreamReader& reader)
{
    return realFromText(reader.readElementText(QXmlStreamReader::SkipChildElements));
}

int readTextInt(QXmlStreamReader& reader)
{
    return intFromText(reader.readElementText(QXmlStreamReader::SkipChildElements));
}

// Any text but exactly "true" counts as false, including "1" and "True".
bool readTextIsTrue(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements) == QLatin1String("true");
}

// The fallback is for a missing attribute only. One that is present goes through intFromText
// whatever it holds.
int layersXmlIntAttribute(const QXmlStreamAttributes& attributes, const QString& name, int absent)
{
    if (!attributes.hasAttribute(name))
        return absent;
    return intFromText(attributes.value(name));
}

// Has no fallback of its own: a missing attribute reaches realFromText as empty text.
double layersXmlRealAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    return realFromText(attributes.value(name));
}

// The number after a name's prefix, or -1 when it names no usable position: a number that is
// negative or beyond the bound is refused, as the reader would grow lists to it.
int indexAfterPrefix(QStringView name, const QString& prefix, int bound)
{
    // The caller must have checked the prefix, as this simply cuts off that many characters:
    // "Frame_12" gives 12. The bound itself is still accepted.
    const int index = intFromText(name.mid(prefix.size()));
    return index < 0 || index > bound ? -1 : index;
}

// Replaces the list of explosions but only ever raises nextExplosionId, so new ids stay clear of
// those read. Ids 4 and 2 bring a counter of 1 to 5.
void readExplosions(QXmlStreamReader& reader, SceneInfoSettings& settings)
{
    settings.explosions.clear();
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Explosion")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            PhysicsExplosion explosion;
            explosion.id = layersXmlIntAttribute(attributes, QStringLiteral("id"), 0);
            explosion.x = layersXmlRealAttribute(attributes, QStringLiteral("x"));
            explosion.y = layersXmlRealAttribute(attributes, QStringLiteral("y"));
            explosion.power = layersXmlRealAttribute(attributes, QStringLiteral("power"));
            explosion.radius = layersXmlRealAttribute(attributes, QStringLiteral("radius"));
            explosion.cutoff = layersXmlRealAttribute(attributes, QStringLiteral("cutoff"));
            // The presence of this attribute, not its value, makes the trigger absolute, and
            // frameOffset is then ignored. The file counts timeline frames from 1 and the member
            // from 0: 1 becomes 0, 25 becomes 24, and 0 or a negative number is first raised to 1.
            if (attributes.hasAttribute(QStringLiteral("timelineFrame"))) {
                explosion.absoluteTrigger = true;
                explosion.triggerFrame =
                    std::max(layersXmlIntAttribute(attributes, QStringLiteral("timelineFrame"), 0),
                             1) -
                    1;
            } else {
                explosion.absoluteTrigger = false;
                // Within the frame slider's reach past the simulation start: a larger or
                // negative offset from a file would be clamped by the page and written back as 0.
                explosion.triggerFrame = std::clamp(
                    layersXmlIntAttribute(attributes, QStringLiteral("frameOffset"), 0), 0, 999998);
            }
            settings.explosions.push_back(explosion);
            // The counter stays at the top of the range rather than wrapping past it.
            const int following = explosion.id < std::numeric_limits<int>::max()
                                      ? explosion.id + 1
                                      : std::numeric_limits<int>::max();
            settings.nextExplosionId = std::max(settings.nextExplosionId, following);
        }
        // Needed for "Explosion" too: reading attributes does not move the reader, and it must
        // reach the end tag before the next sibling can be found.
        reader.skipCurrentElement();
    }
}

// Stores one change. The value -2 stands for "not stored" in groupFrame and imageIndex, and
// readClipChange puts -2 back when the attribute is missing; -1 is therefore an ordinary value
// that is written.
void writeClipChange(QXmlStreamWriter& writer, const ClipChange& change)
{
    writer.writeStartElement(QStringLiteral("ClipChange"));
    writer.writeAttribute(QStringLiteral("figureId"), QString::number(change.figureId));
    writer.writeAttribute(QStringLiteral("segmentId"), QString::number(change.segmentId));
    if (change.groupFrame != -2)
        writer.writeAttribute(QStringLiteral("groupFrame"), QString::number(change.groupFrame));
    if (change.imageIndex != -2)
        writer.writeAttribute(QStringLiteral("imageIndex"), QString::number(change.imageIndex));
    if (change.hasLook) {
        writer.writeAttribute(QStringLiteral("lookX"), realText(change.lookX, kSceneInfoPrecision));
        writer.writeAttribute(QStringLiteral("lookY"), realText(change.lookY, kSceneInfoPrecision));
    }
    // Must follow the attributes: once a child element has been started, QXmlStreamWriter can no
    // longer add attributes to its parent.
    MorphXml::writeWeights(writer, change.morphWeights);
    writer.writeEndElement();
}

ClipChange readClipChange(QXmlStreamReader& reader)
{
    // Taken before the loop below, since the attributes are no longer available once the reader
    // moves to a child.
    const QXmlStreamAttributes attributes = reader.attributes();
    ClipChange change;
    change.figureId = layersXmlIntAttribute(attributes, QStringLiteral("figureId"), 0);
    change.segmentId = layersXmlIntAttribute(attributes, QStringLiteral("segmentId"), 0);
    change.groupFrame = layersXmlIntAttribute(attributes, QStringLiteral("groupFrame"), -2);
    change.imageIndex = layersXmlIntAttribute(attributes, QStringLiteral("imageIndex"), -2);
    // One coordinate is enough to count as a look; the missing one is then read from empty text.
    change.hasLook = attributes.hasAttribute(QStringLiteral("lookX")) ||
                     attributes.hasAttribute(QStringLiteral("lookY"));
    if (change.hasLook) {
        change.lookX = layersXmlRealAttribute(attributes, QStringLiteral("lookX"));
        change.lookY = layersXmlRealAttribute(attributes, QStringLiteral("lookY"));
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("MorphWeights"))
            MorphXml::readWeights(reader, change.morphWeights);
        else
            reader.skipCurrentElement();
    }
    return change;
}

// nextKey is null for the last frame of a layer. What is left out below must be what a new Frame
// starts with, because readFrameElement leaves a member alone when its element is missing.
void writeFrameElement(QXmlStreamWriter& writer, int key, const Frame& frame, const int* nextKey,
                       const FrameFiguresWriter& writeFigures)
{
    writer.writeStartElement(kFramePrefix + QString::number(key));
    if (nextKey) {
        // Counts the frames strictly between two keys: keys 5 and 9 give 3, and neighbouring keys
        // give 0, which is not written. The subtraction is done in long long so that keys far
        // apart cannot overflow an int.
        const long long between = static_cast<long long>(*nextKey) - key - 1;
        if (between > 0)
            writer.writeTextElement(QStringLiteral("TweenFrames"), QString::number(between));
    }
    if (frame.tweenType != 0)
        writer.writeTextElement(QStringLiteral("TweenType"), QString::number(frame.tweenType));
    if (frame.tweenStepAmount != 1) {
        writer.writeTextElement(QStringLiteral("TweenStepAmount"),
                                QString::number(frame.tweenStepAmount));
    }
    // The element is written even with no changes inside, because its presence alone sets
    // clipOnlyChange on reading.
    if (frame.clipOnlyChange) {
        writer.writeStartElement(QStringLiteral("ClipOnlyChange"));
        for (const ClipChange& change : frame.clipChanges)
            writeClipChange(writer, change);
        writer.writeEndElement();
    }
    if (writeFigures)
        writeFigures(writer, frame);
    writer.writeEndElement();
}

// Builds one frame from its children in whatever order they come. Without a readFigure callback
// the figures are skipped and the rest of the frame is still read.
Frame readFrameElement(QXmlStreamReader& reader, const FigureElementReader& readFigure)
{
    Frame frame;
    while (reader.readNextStartElement()) {
        // This is a view into the reader, valid only until it moves. Each branch does its
        // comparing first and its reading last, so the name must not be used after a read.
        const QStringView name = reader.name();
        if (name == QLatin1String("TweenType")) {
            frame.tweenType = InterpolationOptions::clampTweenType(readTextInt(reader));
        } else if (name == QLatin1String("TweenStepAmount")) {
            bool ok = false;
            const int step = reader.readElementText(QXmlStreamReader::SkipChildElements).toInt(&ok);
            // Keeps the step within 1 to 10: 0 loads as 1, 25 as 10, and text that is no number as
            // 1.
            frame.tweenStepAmount = ok ? std::clamp(step, 1, 10) : 1;
        } else if (name == QLatin1String("ClipOnlyChange")) {
            frame.clipOnlyChange = true;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("ClipChange"))
                    frame.clipChanges.push_back(readClipChange(reader));
                else
                    reader.skipCurrentElement();
            }
        } else if (name == QLatin1String("Morphs")) {
            MorphXml::readChannels(reader, frame.morphChannels);
        } else if (name.contains(QLatin1String("Figure")) && readFigure) {
            readFigure(reader, frame);
        } else {
            // "TweenFrames" among them: the tween length follows from the keys.
            reader.skipCurrentElement();
        }
    }
    // The channels come before the figures they change: read both, then bring older handle
    // changes into the form that is written.
    morphConvertLegacyHandleOffsets(frame);
    return frame;
}

// Stores the keyed effect stacks of a layer. A key with an empty stack still gets its "LayerFx"
// element with tween type and opacity, because writeFxStackElement merely leaves out the inner
// element.
void writeLayerFxStacks(QXmlStreamWriter& writer, const Layer& layer)
{
    if (layer.layerFxKeyframes.empty())
        return;
    writer.writeStartElement(QStringLiteral("LayerFxStacks"));
    for (const auto& [key, fxKey] : layer.layerFxKeyframes) {
        writer.writeStartElement(QStringLiteral("LayerFx"));
        writer.writeAttribute(QStringLiteral("key"), QString::number(key));
        writer.writeTextElement(QStringLiteral("StackTweenType"),
                                QString::number(fxKey.stackTweenType));
        writer.writeTextElement(QStringLiteral("StackOpacity"),
                                realText(fxKey.stackOpacity, kStackOpacityPrecision));
        writeFxStackElement(writer, fxKey.fxStack, QStringLiteral("FxStack"));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void readLayerFxStacks(QXmlStreamReader& reader, Layer& layer)
{
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("LayerFx")) {
            reader.skipCurrentElement();
            continue;
        }
        // Read before the children, while the reader still stands on the start tag. A missing key
        // counts as 0.
        const int key = layersXmlIntAttribute(reader.attributes(), QStringLiteral("key"), 0);
        LayerFxKeyframe fxKey;
        while (reader.readNextStartElement()) {
            const QStringView name = reader.name();
            if (name == QLatin1String("StackTweenType"))
                fxKey.stackTweenType = InterpolationOptions::clampTweenType(readTextInt(reader));
            else if (name == QLatin1String("StackOpacity"))
                fxKey.stackOpacity = std::clamp(readTextReal(reader), 0.0, 1.0);
            else if (name == QLatin1String("FxStack"))
                fxKey.fxStack = readFigureFxStackElement(reader);
            else
                reader.skipCurrentElement();
        }
        // The range is checked after the children have been consumed, so a refused key costs only
        // its own entry and the reader is in place for the next one. A repeated key replaces the
        // earlier keyframe.
        if (key >= 0 && key <= kMaxDocumentKeyframe)
            layer.layerFxKeyframes[key] = fxKey;
    }
}

void readFramesElement(QXmlStreamReader& reader, Layer& layer,
                       const FigureElementReader& readFigure)
{
    while (reader.readNextStartElement()) {
        if (!reader.name().startsWith(kFramePrefix)) {
            reader.skipCurrentElement();
            continue;
        }
        const int key = indexAfterPrefix(reader.name(), kFramePrefix, kMaxDocumentKeyframe);
        // The frame is read even when its key was refused, which brings the reader to the end tag;
        // its figures still pass through readFigure before the frame is dropped. When two elements
        // have the same key, the later one stays.
        Frame frame = readFrameElement(reader, readFigure);
        if (key >= 0)
            layer.frames[key] = frame;
    }
}

// Fills position n, which the caller has already checked to be from 0 to kMaxDocumentLayers - 1.
// Reading the same position twice continues on the same Layer, so frames with different keys from
// both elements are kept.
void readLayerElement(QXmlStreamReader& reader, LayerLoadLists& lists, int n,
                      const FigureElementReader& readFigure)
{
    // Each list is tested separately because reset() gives them different lengths. They only grow:
    // "Layer_4" on empty lists makes five entries in each, with positions 0 to 3 holding a default
    // layer, visible, without a colour, unlocked and with role 0.
    const size_t count = static_cast<size_t>(n) + 1;
    if (lists.layers.size() < count)
        lists.layers.resize(count);
    if (lists.visible.size() < count)
        lists.visible.resize(count, true);
    if (lists.colors.size() < count)
        lists.colors.resize(count, QColor());
    if (lists.locked.size() < count)
        lists.locked.resize(count, false);
    if (lists.roles.size() < count)
        lists.roles.resize(count, 0);
    // Taken after the resize, which could otherwise move the layers and leave this reference
    // dangling.
    Layer& layer = lists.layers[static_cast<size_t>(n)];
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        // Visible, Locked, Color and Role go into the side lists, not into the Layer, and take
        // effect when applyTo runs.
        if (name == QLatin1String("Visible")) {
            lists.visible[n] = readTextIsTrue(reader);
        } else if (name == QLatin1String("Locked")) {
            lists.locked[n] = readTextIsTrue(reader);
        } else if (name == QLatin1String("Name")) {
            layer.name = reader.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (name == QLatin1String("Color")) {
            lists.colors[n] =
                colorFromText(reader.readElementText(QXmlStreamReader::SkipChildElements));
        } else if (name == QLatin1String("Role")) {
            lists.roles[n] = reader.readElementText(QXmlStreamReader::SkipChildElements) ==
                                     QLatin1String("StopMotion")
                                 ? 1
                                 : 0;
        } else if (name == QLatin1String("LayerFxStacks")) {
            readLayerFxStacks(reader, layer);
        } else if (name == QLatin1String("LayerFxStack")) {
            // A single stack without keys becomes a keyframe at 0, with the tween type and opacity
            // a new LayerFxKeyframe has. It replaces a keyframe 0 read before it; an empty one
            // changes nothing.
            std::vector<FigureFx> stack = readFigureFxStackElement(reader);
            if (!stack.empty()) {
                LayerFxKeyframe fxKey;
                fxKey.fxStack = std::move(stack);
                layer.layerFxKeyframes[0] = fxKey;
            }
        } else if (name == QLatin1String("LayerFxClips")) {
            readFxClipsElement(reader, layer.fxClips, layer.nextFxClipId);
        } else if (name == QLatin1String("Frames")) {
            readFramesElement(reader, layer, readFigure);
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

// Writes the settings, then lets the optional writeTail add its own children before the element is
// closed. The five values compared below are stored only when they differ from the number they are
// tested against. nextExplosionId is not written here, since readExplosions rebuilds it from the
// ids.
void writeSceneInfoElement(QXmlStreamWriter& writer, const SceneInfoSettings& settings,
                           const SceneInfoTailWriter& writeTail)
{
    writer.writeStartElement(QStringLiteral("SceneInfo"));
    writer.writeTextElement(QStringLiteral("Speed"), QString::number(settings.frameRate));
    writer.writeTextElement(QStringLiteral("Width"), QString::number(settings.width));
    writer.writeTextElement(QStringLiteral("Height"), QString::number(settings.height));
    writer.writeTextElement(QStringLiteral("PhysicsCanvasBounds"), boolText(settings.canvasBounds));
    if (!fuzzyEqual(settings.gravityAngle, 90.0)) {
        writer.writeTextElement(QStringLiteral("PhysicsGravityAngle"),
                                realText(settings.gravityAngle, kSceneInfoPrecision));
    }
    if (!fuzzyEqual(settings.gravityStrength, 1.0)) {
        writer.writeTextElement(QStringLiteral("PhysicsGravityStrength"),
                                realText(settings.gravityStrength, kSceneInfoPrecision));
    }
    // Uses a fixed threshold because fuzzyEqual against 0 would hold for an exact 0 alone, so a
    // rounding remnant such as 1e-15 would be written.
    if (std::abs(settings.windAngle) > 1e-12) {
        writer.writeTextElement(QStringLiteral("WindAngle"),
                                realText(settings.windAngle, kSceneInfoPrecision));
    }
    if (std::abs(settings.windStrength) > 1e-12) {
        writer.writeTextElement(QStringLiteral("WindStrength"),
                                realText(settings.windStrength, kSceneInfoPrecision));
    }
    if (!fuzzyEqual(settings.windTurbulence, 3.0)) {
        writer.writeTextElement(QStringLiteral("WindTurbulence"),
                                realText(settings.windTurbulence, kSceneInfoPrecision));
    }
    if (!settings.explosions.empty()) {
        writer.writeStartElement(QStringLiteral("PhysicsExplosions"));
        for (const PhysicsExplosion& explosion : settings.explosions) {
            // The attributes written after this call still belong to the empty element;
            // QXmlStreamWriter closes it when the next element or end tag is written.
            writer.writeEmptyElement(QStringLiteral("Explosion"));
            writer.writeAttribute(QStringLiteral("id"), QString::number(explosion.id));
            writer.writeAttribute(QStringLiteral("x"), fixedText(explosion.x, kExplosionDecimals));
            writer.writeAttribute(QStringLiteral("y"), fixedText(explosion.y, kExplosionDecimals));
            writer.writeAttribute(QStringLiteral("power"),
                                  fixedText(explosion.power, kExplosionDecimals));
            writer.writeAttribute(QStringLiteral("radius"),
                                  fixedText(explosion.radius, kExplosionDecimals));
            writer.writeAttribute(QStringLiteral("cutoff"),
                                  fixedText(explosion.cutoff, kExplosionDecimals));
            // The reverse of readExplosions: frame 0 is stored as 1. The sum is made in long long
            // so that the largest int does not overflow.
            if (explosion.absoluteTrigger) {
                writer.writeAttribute(
                    QStringLiteral("timelineFrame"),
                    QString::number(static_cast<long long>(explosion.triggerFrame) + 1));
            }
            // Written for absolute triggers as well. The reader tests timelineFrame first, so
            // there this value has no effect on loading.
            writer.writeAttribute(QStringLiteral("frameOffset"),
                                  QString::number(explosion.triggerFrame));
        }
        writer.writeEndElement();
    }
    if (writeTail)
        writeTail(writer);
    writer.writeEndElement();
}

// Handles one child of the settings element and returns true once it has consumed it. On false the
// reader has not moved and still stands on the start tag, so the caller can offer the element to
// another reader or skip it.
bool readSceneInfoChild(QXmlStreamReader& reader, SceneInfoSettings& settings)
{
    {
        const QStringView name = reader.name();
        // Numbers from the file are brought into range before they are stored: sizes and rate are
        // clamped, while the two angles are wrapped, so that -90 becomes 270 rather than 0.
        if (name == QLatin1String("Speed"))
            settings.frameRate =
                std::clamp(readTextInt(reader), kMinSceneFrameRate, kMaxSceneFrameRate);
        else if (name == QLatin1String("Width"))
            settings.width = std::clamp(readTextInt(reader), kMinSceneSide, kMaxSceneSide);
        else if (name == QLatin1String("Height"))
            settings.height = std::clamp(readTextInt(reader), kMinSceneSide, kMaxSceneSide);
        else if (name == QLatin1String("PhysicsCanvasBounds"))
            settings.canvasBounds = readTextIsTrue(reader);
        else if (name == QLatin1String("PhysicsGravityAngle"))
            settings.gravityAngle = wrapDegrees(readTextReal(reader));
        else if (name == QLatin1String("WindAngle"))
            settings.windAngle = wrapDegrees(readTextReal(reader));
        else if (name == QLatin1String("PhysicsGravityStrength"))
            settings.gravityStrength = std::clamp(readTextReal(reader), 0.0, 10.0);
        else if (name == QLatin1String("WindStrength"))
            settings.windStrength = std::clamp(readTextReal(reader), 0.0, 10.0);
        else if (name == QLatin1String("WindTurbulence") || name == QLatin1String("WindGust"))
            settings.windTurbulence = std::clamp(readTextReal(reader), 0.0, 10.0);
        else if (name == QLatin1String("PhysicsExplosions"))
            readExplosions(reader, settings);
        else
            return false;
    }
    return true;
}

void readSceneInfoElement(QXmlStreamReader& reader, SceneInfoSettings& settings,
                          const SceneInfoChildReader& readOther)
{
    while (reader.readNextStartElement()) {
        if (readSceneInfoChild(reader, settings))
            continue;
        // readOther may be empty. It must return true only after consuming the element, and false
        // only without having moved; otherwise an element would be skipped by mistake or entered
        // halfway.
        if (!readOther || !readOther(reader))
            reader.skipCurrentElement();
    }
}

namespace {

// A clip's layers carry neither a role nor effect stacks.
void writeLayerList(QXmlStreamWriter& writer, const QString& element,
                    const std::vector<Layer>& layers, const FrameFiguresWriter& writeFigures,
                    bool clipLayers)
{
    writer.writeStartElement(element);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        // Numbered by position, from which readLayersElement restores the order whatever the order
        // of the elements.
        writer.writeStartElement(kLayerPrefix + QString::number(i));
        writer.writeTextElement(QStringLiteral("Visible"), boolText(layer.visible));
        if (!layer.name.isEmpty())
            writer.writeTextElement(QStringLiteral("Name"), layer.name);
        // An invalid colour writes nothing, and on loading applyTo leaves the layer's colour
        // alone. QColor::name() gives the "#rrggbb" form, so alpha is not stored.
        if (layer.color.isValid())
            writer.writeTextElement(QStringLiteral("Color"), layer.color.name());
        if (layer.locked)
            writer.writeTextElement(QStringLiteral("Locked"), QStringLiteral("true"));
        if (!clipLayers && layer.role == 1)
            writer.writeTextElement(QStringLiteral("Role"), QStringLiteral("StopMotion"));
        writer.writeStartElement(QStringLiteral("Frames"));
        for (auto it = layer.frames.begin(); it != layer.frames.end(); ++it) {
            // writeFrameElement needs the following key to work out the tween length, which relies
            // on the frames being walked in ascending key order.
            const auto next = std::next(it);
            writeFrameElement(writer, it->first, it->second,
                              next == layer.frames.end() ? nullptr : &next->first, writeFigures);
        }
        writer.writeEndElement();
        if (!clipLayers)
            writeLayerFxStacks(writer, layer);
        // Effect clips are written for both kinds of layer, unlike the role and the stacks.
        writeFxClipsElement(writer, QStringLiteral("LayerFxClips"), layer.fxClips,
                            layer.nextFxClipId);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

} // namespace

void writeLayersElement(QXmlStreamWriter& writer, const std::vector<Layer>& layers,
                        const FrameFiguresWriter& writeFigures)
{
    writeLayerList(writer, QStringLiteral("Layers"), layers, writeFigures, false);
}

void writeClipLayersElement(QXmlStreamWriter& writer, const std::vector<Layer>& layers,
                            const FrameFiguresWriter& writeFigures)
{
    writeLayerList(writer, QStringLiteral("ClipLayers"), layers, writeFigures, true);
}

// Prepares for a load with one default layer but three entries in each side list. The lengths need
// not agree: readLayerElement grows each list by itself, and applyTo checks the bounds of each.
void LayerLoadLists::reset()
{
    layers.assign(1, Layer());
    visible.assign(3, true);
    colors.assign(3, QColor());
    locked.assign(3, false);
    roles.assign(3, 0);
}

void LayerLoadLists::clear()
{
    layers.clear();
    visible.clear();
    colors.clear();
    locked.clear();
    roles.clear();
}

// Copies the side lists onto the target by position and ignores surplus entries. Where an entry is
// missing, visibility becomes true and role 0, but colour and lock keep what the target has. The
// layers held in this object are not copied here.
void LayerLoadLists::applyTo(std::vector<Layer>& target) const
{
    for (size_t i = 0; i < target.size(); ++i) {
        target[i].visible = i < visible.size() ? visible[i] : true;
        if (i < colors.size() && colors[i].isValid())
            target[i].color = colors[i];
        if (i < locked.size())
            target[i].locked = locked[i];
        target[i].role = i < roles.size() && roles[i] == 1 ? 1 : 0;
    }
}

void readLayersElement(QXmlStreamReader& reader, LayerLoadLists& lists,
                       const FigureElementReader& readFigure, ClipLayerAllowance* clipLayers)
{
    while (reader.readNextStartElement()) {
        if (!reader.name().startsWith(kLayerPrefix)) {
            reader.skipCurrentElement();
            continue;
        }
        // The bound is the last legal position, one below the layer limit.
        const int n = indexAfterPrefix(reader.name(), kLayerPrefix, kMaxDocumentLayers - 1);
        if (n < 0) {
            // A negative or huge position names no layer: it would index or grow the list.
            reader.skipCurrentElement();
            continue;
        }
        // With an allowance given, this limits how many layers may be created in relation to the
        // text read so far. The budget is kFirstLayers plus one layer for every
        // kCharactersPerLayer characters, and used adds up over all calls sharing the allowance.
        // With null there is only the limit on n.
        if (clipLayers) {
            // Counts just the layers this element would add: with 1 layer in the list, "Layer_4"
            // adds 4, and a position that already exists adds 0. It must be worked out before
            // readLayerElement, which does the growing.
            const std::int64_t growth =
                std::max<std::int64_t>(0, std::int64_t(n) + 1 - std::int64_t(lists.layers.size()));
            if (clipLayers->used + growth >
                ClipLayerAllowance::kFirstLayers +
                    reader.characterOffset() / ClipLayerAllowance::kCharactersPerLayer) {
                // The error ends the whole read, not this list alone: after raiseError,
                // readNextStartElement returns false in the surrounding loops as well. Layers read
                // before this point stay in the lists.
                reader.raiseError(QCoreApplication::translate(
                    "LayersXml", "The clips name more layers than the file holds."));
                return;
            }
            clipLayers->used += growth;
        }
        readLayerElement(reader, lists, n, readFigure);
    }
}
