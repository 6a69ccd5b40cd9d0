/*
 * Writes and reads the MotionBindings element with Qt's XML stream classes. The writer first picks
 * the bindings to store, then writes the settings as attributes and one Binding per figure, each
 * with its mouth looks, parts, keys and channel sources as children. The reader walks the same
 * tree, starting each binding from a fresh MotionBinding. Many values are left out when they equal
 * a default, so the omission tests of the writing half and the fallbacks of the reading half must
 * change together. Reading helpers must leave the stream on the end tag of the element they were
 * given, because the loops above them continue from there.
 */
#include "project/motion_bindings_xml.h"

#include "brushes/stroke_brush_xml.h"
#include "model/mouth_setup.h"
#include "project/brush_overrides_xml.h"
#include "project/carried_stamp_refs.h"
#include "project/scene_xml_values.h"
#include "textures/brush_texture_ref.h"

#include <QDebug>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using SceneXmlValues::colorFromText;
using SceneXmlValues::colorText;
using SceneXmlValues::intFromText;
using SceneXmlValues::realFromText;
using SceneXmlValues::realText;

// The reading side compares flags with these exact texts through motionAttributeIs. Any other
// text, such as "true", counts as neither and gives the same result as a missing attribute.
QString motionFlagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString motionRealText(double value)
{
    return realText(value, 6);
}

// The condition is separate from the value because the number to omit differs from attribute to
// attribute: 0 for pads, 90 for speeds, below 2 for mouthHold. The reader has to supply the
// omitted number itself.
void writeMotionIntIf(QXmlStreamWriter& writer, const char* name, int value, bool when)
{
    if (when)
        writer.writeAttribute(QLatin1String(name), QString::number(value));
}

// The figure ids that occur in some keyframe of the layers.
std::set<int> figureIdsInLayers(const std::vector<Layer>& layers)
{
    // Figures are gathered over every keyframe, so a figure that is drawn in just one of them
    // still counts. The set collapses the repeats of an id from key to key.
    std::set<int> ids;
    for (const Layer& layer : layers) {
        for (const auto& [key, frame] : layer.frames) {
            for (const Figure& figure : frame.figures)
                ids.insert(figure.id);
        }
    }
    return ids;
}

void writeMouthLookElement(QXmlStreamWriter& writer, int style, const GeneratedMouthLook& look)
{
    // All attributes have to be written before the first child element, since QXmlStreamWriter
    // accepts attributes only directly after a start tag. The brush texture and override children
    // therefore come last.
    writer.writeStartElement(QStringLiteral("MouthLook"));
    writer.writeAttribute(QStringLiteral("style"), QString::number(style));
    writer.writeAttribute(QStringLiteral("thickness"), motionRealText(look.thickness));
    writer.writeAttribute(QStringLiteral("line"), colorText(look.line));
    writer.writeAttribute(QStringLiteral("fill"), colorText(look.fill));
    writer.writeAttribute(QStringLiteral("inside"), colorText(look.inside));
    writer.writeAttribute(QStringLiteral("teeth"), colorText(look.teeth));
    writer.writeAttribute(QStringLiteral("tongue"), colorText(look.tongue));
    writer.writeAttribute(QStringLiteral("exaggerate"), motionRealText(look.exaggerate));
    writer.writeAttribute(QStringLiteral("maxOpen"), motionRealText(look.maxOpen));
    writer.writeAttribute(QStringLiteral("upperLift"), motionRealText(look.upperLift));
    writer.writeAttribute(QStringLiteral("taper"), motionRealText(look.taper));
    if (look.accents)
        writer.writeAttribute(QStringLiteral("accents"), QStringLiteral("1"));
    writer.writeAttribute(QStringLiteral("smirk"), motionRealText(look.smirk));
    // A mood within 0.0001 of zero is treated as zero and left out, so 0.00005 writes nothing
    // while -0.3 is written. The reader then keeps the mood of the style's default look.
    if (std::abs(look.mood) > 0.0001)
        writer.writeAttribute(QStringLiteral("mood"), motionRealText(look.mood));
    // A negative index is written here as well, but gets no BrushTexture child, which needs an
    // index above 0.
    writeMotionIntIf(writer, "brush", look.brush.index, look.brush.index != 0);
    // The bare number names a stamp or tile for this run only: the reference beside it finds
    // the same brush where the numbers differ (another start, another machine).
    if (look.brush.index > 0)
        writeBrushTextureElement(writer, QStringLiteral("BrushTexture"), look.brush.index);
    writeBrushOverrideElements(writer, look.brush, QString());
    writer.writeEndElement();
}

void writeBindingElement(QXmlStreamWriter& writer, int figureId, const MotionBinding& b)
{
    writer.writeStartElement(QStringLiteral("Binding"));
    // The id comes from the map's key, not from the binding's own figure field. Reading puts this
    // number in both places.
    writer.writeAttribute(QStringLiteral("figure"), QString::number(figureId));
    writer.writeAttribute(QStringLiteral("rest"), motionFlagText(b.rest));
    writeMotionIntIf(writer, "limbHold", b.limbHoldMask(), b.limbHoldMask() != 0);
    writer.writeAttribute(QStringLiteral("leftEye"), QString::number(b.leftEye));
    writer.writeAttribute(QStringLiteral("rightEye"), QString::number(b.rightEye));
    writeMotionIntIf(writer, "leftEyePad", b.leftEyePad, b.leftEyePad != 0);
    writeMotionIntIf(writer, "rightEyePad", b.rightEyePad, b.rightEyePad != 0);
    writer.writeAttribute(QStringLiteral("blink"), QString::number(b.blink));
    writer.writeAttribute(QStringLiteral("blinkChannel"), b.blinkChannel);
    writeMotionIntIf(writer, "blinkPad", b.blinkPad, b.blinkPad != 0);
    writer.writeAttribute(QStringLiteral("blinkSkew"), QString::number(b.blinkSkew));
    writer.writeAttribute(QStringLiteral("turn"), QString::number(b.turn));
    writer.writeAttribute(QStringLiteral("turnChannel"), b.turnChannel);
    writeMotionIntIf(writer, "turnPad", b.turnPad, b.turnPad != 0);
    // 90 is the speed the reader assumes when the attribute is missing, here and for nodSpeed and
    // an expression's speed. Changing it on one side only would alter bindings on a save and
    // reload.
    writeMotionIntIf(writer, "turnSpeed", b.turnSpeed, b.turnSpeed != 90);
    writer.writeAttribute(QStringLiteral("nod"), QString::number(b.nod));
    writer.writeAttribute(QStringLiteral("nodChannel"), b.nodChannel);
    writeMotionIntIf(writer, "nodPad", b.nodPad, b.nodPad != 0);
    writeMotionIntIf(writer, "nodSpeed", b.nodSpeed, b.nodSpeed != 90);
    writer.writeAttribute(QStringLiteral("mouth"), QString::number(b.mouth));
    writer.writeAttribute(QStringLiteral("mouthImage"), motionFlagText(b.mouthImage));
    writer.writeAttribute(QStringLiteral("mouthClip"), motionFlagText(b.mouthClip));
    writer.writeAttribute(QStringLiteral("mouthLips"), motionFlagText(b.mouthLips));
    writer.writeAttribute(QStringLiteral("mouthLipStyle"), QString::number(b.mouthLipStyle));
    // A hold of 1 or less is omitted, and reading then leaves the value a new MotionBinding has. A
    // written hold is limited to 1 to 3 on reading.
    writeMotionIntIf(writer, "mouthHold", b.mouthHold, b.mouthHold >= 2);
    if (b.mouthOpenClosed)
        writer.writeAttribute(QStringLiteral("mouthOpenClosed"), QStringLiteral("1"));
    writeMotionIntIf(writer, "mouthOpenButton", b.mouthOpenButton, b.mouthOpenButton != 0);

    // Only looks that differ from their style's default are stored. A later change to
    // defaultGeneratedMouthLook would therefore also change the look of documents that never
    // stored one for that style.
    for (int style = 0; style < kGeneratedMouthStyleCount; ++style) {
        const GeneratedMouthLook& look = b.mouthLooks[static_cast<size_t>(style)];
        if (!generatedMouthLookEquals(look, defaultGeneratedMouthLook(style)))
            writeMouthLookElement(writer, style, look);
    }
    // The array index itself is the id in the file, so reordering the parts would attach stored
    // segments to different parts. A negative segment marks a part with nothing to store.
    for (int part = 0; part < kMotionPartCount; ++part) {
        const auto i = static_cast<size_t>(part);
        if (b.partSegment[i] < 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("Part"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(part));
        writer.writeAttribute(QStringLiteral("segment"), QString::number(b.partSegment[i]));
        writer.writeAttribute(QStringLiteral("offset"), motionRealText(b.partOffset[i]));
        writeMotionIntIf(writer, "pad", b.partPad[i], b.partPad[i] != 0);
    }
    // The slot number is the stored shape and negative drawings are skipped. For example, drawing
    // 5 in slot 3 becomes shape 3, frame 5, while a slot holding -1 leaves no element.
    for (int slot = 0; slot < kMouthShapeSlotCount; ++slot) {
        const int frame = b.mouthFrames[static_cast<size_t>(slot)];
        if (frame < 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("MouthFrame"));
        writer.writeAttribute(QStringLiteral("shape"), QString::number(slot));
        writer.writeAttribute(QStringLiteral("frame"), QString::number(frame));
    }
    // A pad of 0 means the entry has no button. The reader drops such entries too, so they do not
    // survive a save.
    for (const MotionMouthButton& button : b.mouthButtons) {
        if (button.pad == 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("MouthButton"));
        writer.writeAttribute(QStringLiteral("pos"), motionRealText(button.pos));
        writer.writeAttribute(QStringLiteral("pad"), QString::number(button.pad));
    }
    for (const MotionMouthKey& key : b.mouthKeys) {
        if (key.key == 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("MouthKey"));
        writer.writeAttribute(QStringLiteral("pos"), motionRealText(key.pos));
        writer.writeAttribute(QStringLiteral("key"), QString::number(key.key));
    }
    for (const MotionFrameKey& key : b.frameKeys) {
        if (key.key == 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("FrameKey"));
        writer.writeAttribute(QStringLiteral("frame"), QString::number(key.frame));
        writer.writeAttribute(QStringLiteral("key"), QString::number(key.key));
    }
    // Unlike the keys and buttons above, expressions are written without a filter, including one
    // whose source is negative.
    for (const MotionExpression& expression : b.expressions) {
        writer.writeEmptyElement(QStringLiteral("Expression"));
        writer.writeAttribute(QStringLiteral("segment"), QString::number(expression.segment));
        writer.writeAttribute(QStringLiteral("channel"), expression.channel);
        writer.writeAttribute(QStringLiteral("source"), QString::number(expression.source));
        writeMotionIntIf(writer, "speed", expression.speed, expression.speed != 90);
    }
    // std::map<QString, …> orders by QString's operator<, which compares UTF-16 code units.
    for (const auto& [channel, source] : b.morphSources) {
        writer.writeEmptyElement(QStringLiteral("Morph"));
        writer.writeAttribute(QStringLiteral("channel"), channel);
        writer.writeAttribute(QStringLiteral("source"), QString::number(source));
    }
    writer.writeEndElement();
}

// An integer attribute that does not parse or does not fit reads as `fallback`.
int motionIntAttribute(const QXmlStreamAttributes& a, const char* name, int fallback = 0)
{
    // The fallback serves only an absent attribute. A present one goes through the parse below,
    // which can give a different number: without a turn attribute a binding gets -1, but turn="x"
    // gives 0.
    if (!a.hasAttribute(QLatin1String(name)))
        return fallback;
    bool ok = false;
    // toInt also fails on an empty text and on numbers outside the int range, so "3000000000"
    // reads as 0 rather than wrapping to a negative number.
    const int value = a.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : 0;
}

// Absent and different both return false, so the caller chooses the default by the text it tests:
// testing for "1" makes a missing flag off, and negating a test for "0" makes it on.
bool motionAttributeIs(const QXmlStreamAttributes& a, const char* name, const char* text)
{
    return a.hasAttribute(QLatin1String(name)) &&
           a.value(QLatin1String(name)) == QLatin1String(text);
}

void readMouthLookElement(QXmlStreamReader& reader, MotionBinding& binding)
{
    const QXmlStreamAttributes a = reader.attributes();
    // A missing or unreadable style reads 0, as every malformed number of a binding does.
    const int style = motionIntAttribute(a, "style");
    // The style indexes mouthLooks below, so one out of range must be refused. Skipping the
    // element still moves the reader to its end tag, as the normal path does.
    if (style < 0 || style >= kGeneratedMouthStyleCount) {
        reader.skipCurrentElement();
        return;
    }
    // Starting from the style's default means that an attribute missing from the file keeps the
    // default's value instead of zero.
    GeneratedMouthLook look = defaultGeneratedMouthLook(style);
    // The limits apply whether or not the attribute is present. A thickness of 100 becomes 40, and
    // a maxOpen of 0 becomes 0.05.
    const auto real = [&a](const char* name, double& value, double low, double high) {
        if (a.hasAttribute(QLatin1String(name)))
            value = realFromText(a.value(QLatin1String(name)));
        value = std::clamp(value, low, high);
    };
    real("thickness", look.thickness, 0.5, 40.0);
    real("exaggerate", look.exaggerate, 0.2, 3.0);
    real("maxOpen", look.maxOpen, 0.05, 1.0);
    real("upperLift", look.upperLift, 0.0, 1.0);
    real("taper", look.taper, 0.0, 1.0);
    real("smirk", look.smirk, 0.0, 2.0);
    real("mood", look.mood, -1.0, 1.0);
    look.accents = motionAttributeIs(a, "accents", "1");
    const auto colour = [&a](const char* name, QColor& value) {
        if (a.hasAttribute(QLatin1String(name)))
            value = colorFromText(a.value(QLatin1String(name)));
    };
    colour("line", look.line);
    colour("fill", look.fill);
    colour("inside", look.inside);
    colour("teeth", look.teeth);
    colour("tongue", look.tongue);
    // The brush defaults must be in place before the children are read, because each override
    // child changes just one part of them.
    look.brush = StrokeBrushSettings::defaultsForIndex(motionIntAttribute(a, "brush"));
    while (reader.readNextStartElement()) {
        // The name and attributes are copied out before readElementText, which moves the reader on
        // to the end tag, where they would no longer be those of this child.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        if (name == QLatin1String("BrushTexture")) {
            // A resolved reference replaces only the index; the other brush settings stay as the
            // defaults and overrides left them. A negative result keeps the number from the brush
            // attribute.
            if (const int index = resolveFileBrushTextureFromXml(attributes, text); index >= 0)
                look.brush.index = index;
            continue;
        }
        applyStrokeBrushOverrideElement(look.brush, name, text);
    }
    // The finished look replaces the whole entry, so if a style occurs twice the later element
    // wins and nothing from the earlier one is mixed in.
    binding.mouthLooks[static_cast<size_t>(style)] = look;
}

void readBindingChild(QXmlStreamReader& reader, MotionBinding& b)
{
    // This is a view into the reader's own data, valid only until the reader advances. The
    // comparisons below therefore all come before the skip at the end.
    const QStringView name = reader.name();
    const QXmlStreamAttributes a = reader.attributes();
    // This branch returns early because readMouthLookElement already stands on the end tag.
    // Another skip from there would swallow the following siblings and the end of the Binding.
    if (name == QLatin1String("MouthLook")) {
        readMouthLookElement(reader, b);
        return;
    }
    if (name == QLatin1String("Part")) {
        const int part = motionIntAttribute(a, "id");
        // The id is checked before it indexes the three arrays, and a part out of range is
        // ignored. A missing id reads as 0 and so fills part 0.
        if (part >= 0 && part < kMotionPartCount) {
            const auto i = static_cast<size_t>(part);
            b.partSegment[i] = motionIntAttribute(a, "segment");
            b.partOffset[i] = realFromText(a.value(QStringLiteral("offset")));
            b.partPad[i] = motionIntAttribute(a, "pad");
        }
    } else if (name == QLatin1String("MouthFrame")) {
        const int slot = motionIntAttribute(a, "shape");
        const int frame = motionIntAttribute(a, "frame");
        // The drawing is tested before the slot, so a number that is too large is reported even
        // for an unknown shape. A negative drawing passes and is stored, and the writer later
        // skips it.
        if (frame > MouthSetup::kMaxRoleFrame)
            qWarning().noquote() << QStringLiteral(
                                        "[project] MouthFrame of shape %1 names drawing "
                                        "%2, past the last one a mouth can have: skipped")
                                        .arg(slot)
                                        .arg(frame);
        else if (slot >= 0 && slot < kMouthShapeSlotCount)
            b.mouthFrames[static_cast<size_t>(slot)] = frame;
    } else if (name == QLatin1String("MouthButton")) {
        // Buttons and keys are appended in file order, and repeats are kept. By contrast, a
        // repeated Part, MouthFrame shape or Morph channel overwrites the earlier one.
        const int pad = motionIntAttribute(a, "pad");
        if (pad != 0)
            b.mouthButtons.push_back({realFromText(a.value(QStringLiteral("pos"))), pad});
    } else if (name == QLatin1String("MouthKey")) {
        const int key = motionIntAttribute(a, "key");
        if (key != 0)
            b.mouthKeys.push_back({realFromText(a.value(QStringLiteral("pos"))), key});
    } else if (name == QLatin1String("FrameKey")) {
        const int key = motionIntAttribute(a, "key");
        if (key != 0)
            b.frameKeys.push_back({motionIntAttribute(a, "frame"), key});
    } else if (name == QLatin1String("Expression")) {
        MotionExpression expression;
        expression.segment = motionIntAttribute(a, "segment");
        expression.channel = a.value(QStringLiteral("channel")).toString();
        // A missing source reads -1 rather than 0, which keeps it distinct from a stored source 0.
        expression.source = motionIntAttribute(a, "source", -1);
        expression.speed = a.hasAttribute(QStringLiteral("speed"))
                               ? std::clamp(motionIntAttribute(a, "speed"), 0, 100)
                               : 90;
        b.expressions.push_back(expression);
    } else if (name == QLatin1String("Morph")) {
        b.morphSources[a.value(QStringLiteral("channel")).toString()] =
            motionIntAttribute(a, "source");
    }
    // Moves past the end of the child, whether its name was recognised or not, so elements unknown
    // to this code are ignored along with everything inside them.
    reader.skipCurrentElement();
}

MotionBinding readBindingElement(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    MotionBinding b;
    // A missing or malformed id becomes 0, so such a binding is filed under figure 0. Only a
    // negative id makes readMotionBindingsElement drop it.
    b.figure = motionIntAttribute(a, "figure");
    b.rest = motionAttributeIs(a, "rest", "1");
    if (a.hasAttribute(QStringLiteral("limbHold")))
        b.setLimbHoldMask(motionIntAttribute(a, "limbHold"));
    b.leftEye = motionIntAttribute(a, "leftEye");
    b.rightEye = motionIntAttribute(a, "rightEye");
    b.leftEyePad = motionIntAttribute(a, "leftEyePad");
    b.rightEyePad = motionIntAttribute(a, "rightEyePad");
    b.blink = motionIntAttribute(a, "blink");
    b.blinkChannel = a.value(QStringLiteral("blinkChannel")).toString();
    b.blinkPad = motionIntAttribute(a, "blinkPad");
    // Values beyond the range are pulled to its nearest end, so -250 reads as -100.
    b.blinkSkew = std::clamp(motionIntAttribute(a, "blinkSkew"), -100, 100);
    b.turn = motionIntAttribute(a, "turn", -1);
    b.turnChannel = a.value(QStringLiteral("turnChannel")).toString();
    b.turnPad = motionIntAttribute(a, "turnPad");
    b.turnSpeed = a.hasAttribute(QStringLiteral("turnSpeed"))
                      ? std::clamp(motionIntAttribute(a, "turnSpeed"), 0, 100)
                      : 90;
    b.nod = motionIntAttribute(a, "nod", -1);
    b.nodChannel = a.value(QStringLiteral("nodChannel")).toString();
    b.nodPad = motionIntAttribute(a, "nodPad");
    b.nodSpeed = a.hasAttribute(QStringLiteral("nodSpeed"))
                     ? std::clamp(motionIntAttribute(a, "nodSpeed"), 0, 100)
                     : 90;
    b.mouth = motionIntAttribute(a, "mouth");
    b.mouthImage = motionAttributeIs(a, "mouthImage", "1");
    // A missing mouthClip means on, whereas the mouthImage and mouthLips flags beside it are off
    // when missing.
    b.mouthClip = !motionAttributeIs(a, "mouthClip", "0");
    b.mouthLips = motionAttributeIs(a, "mouthLips", "1");
    if (a.hasAttribute(QStringLiteral("mouthLipStyle")))
        b.mouthLipStyle = std::clamp(motionIntAttribute(a, "mouthLipStyle"), 0, 10);
    if (a.hasAttribute(QStringLiteral("mouthHold"))) {
        // Parsed here rather than by motionIntAttribute so that text which is not a number gives
        // 1, the lowest hold. A stored 5 becomes 3 and a stored 0 becomes 1.
        bool ok = false;
        const int hold = a.value(QStringLiteral("mouthHold")).toInt(&ok);
        b.mouthHold = ok ? std::clamp(hold, 1, 3) : 1;
    }
    b.mouthOpenClosed = motionAttributeIs(a, "mouthOpenClosed", "1");
    b.mouthOpenButton = motionIntAttribute(a, "mouthOpenButton");
    // The loop ends on the Binding's own end tag, which holds only if readBindingChild fully
    // consumes each child.
    while (reader.readNextStartElement())
        readBindingChild(reader, b);
    return b;
}

} // namespace

void writeMotionBindingsElement(QXmlStreamWriter& writer,
                                const std::map<int, MotionBinding>& bindings,
                                const MotionCaptureSettings& settings,
                                const std::vector<Layer>* layers)
{
    // With null layers this set stays empty and is not consulted, so every binding is kept. With
    // layers that hold no figures it is empty too, but then it excludes every binding.
    std::set<int> present;
    if (layers)
        present = figureIdsInLayers(*layers);
    // The pointers refer to values inside the bindings map, which is not changed while they are in
    // use. Walking the map also puts the elements in ascending order of figure id.
    std::vector<std::pair<int, const MotionBinding*>> written;
    for (const auto& [figureId, binding] : bindings) {
        if (!layers || present.count(figureId) > 0)
            written.emplace_back(figureId, &binding);
    }
    // The scene's motion settings travel in this element: a scene with no binding yet whose
    // settings a person changed still writes it, so they are there when the file opens again.
    if (written.empty() && (layers || settings == MotionCaptureSettings()))
        return;

    writer.writeStartElement(QStringLiteral("MotionBindings"));
    if (!layers) {
        writer.writeAttribute(QStringLiteral("mirror"), motionFlagText(settings.mirror));
        writer.writeAttribute(QStringLiteral("followPosition"),
                              motionFlagText(settings.followPosition));
        writer.writeAttribute(QStringLiteral("strength"),
                              QString::number(settings.strengthPercent));
        writer.writeAttribute(QStringLiteral("smooth"), QString::number(settings.smoothingPercent));
        writer.writeAttribute(QStringLiteral("recordVoice"), motionFlagText(settings.recordVoice));
        writer.writeAttribute(QStringLiteral("countdown"),
                              motionFlagText(settings.countdownEnabled));
        writeMotionIntIf(writer, "recordButton", settings.recordButton, settings.recordButton != 0);
        // The frame is stored one higher, so frame 0 is written as 1 and 0 is free to mean no stop
        // frame. A negative value writes nothing.
        writeMotionIntIf(writer, "stopFrame", settings.recordStopFrame + 1,
                         settings.recordStopFrame >= 0);
    }
    for (const auto& [figureId, binding] : written)
        writeBindingElement(writer, figureId, *binding);
    writer.writeEndElement();
}

void readMotionBindingsElement(QXmlStreamReader& reader, std::map<int, MotionBinding>& bindings,
                               MotionCaptureSettings& settings)
{
    // Old bindings go first, so an element without children leaves the map empty.
    bindings.clear();
    const QXmlStreamAttributes a = reader.attributes();
    // These flags are set even when their attributes are absent. An element written for a library
    // item carries no settings, so reading it turns mirror on and followPosition and recordVoice
    // off; a caller must pass settings that may be overwritten.
    settings.mirror = !motionAttributeIs(a, "mirror", "0");
    settings.followPosition = motionAttributeIs(a, "followPosition", "1");
    const auto percent = [&a](const char* name, int& value) {
        // An absent or empty attribute keeps the current percentage, while text that is not a
        // number reads as 0. A stored 130 becomes 100.
        if (a.hasAttribute(QLatin1String(name)) && !a.value(QLatin1String(name)).isEmpty())
            value = std::clamp(motionIntAttribute(a, name), 0, 100);
    };
    percent("strength", settings.strengthPercent);
    percent("smooth", settings.smoothingPercent);
    settings.recordVoice = motionAttributeIs(a, "recordVoice", "1");
    if (a.hasAttribute(QStringLiteral("countdown")))
        settings.countdownEnabled = !motionAttributeIs(a, "countdown", "0");
    // Reset first, because the writer omits the attribute when no button is set. Numbers outside 7
    // to 18 count as none too, so 20 reads as 0.
    settings.recordButton = 0;
    if (a.hasAttribute(QStringLiteral("recordButton"))) {
        const int button = motionIntAttribute(a, "recordButton");
        settings.recordButton = button >= 7 && button <= 18 ? button : 0;
    }
    if (a.hasAttribute(QStringLiteral("stopFrame"))) {
        const int stop = motionIntAttribute(a, "stopFrame");
        // Undoes the writer's shift: 1 becomes frame 0, and 0 or less becomes -1. Without the
        // attribute the caller's value stays.
        settings.recordStopFrame = stop >= 1 ? stop - 1 : -1;
    }

    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Binding")) {
            reader.skipCurrentElement();
            continue;
        }
        MotionBinding binding = readBindingElement(reader);
        // If a figure has several Binding elements, the last one replaces the earlier ones
        // completely. A negative id is read through to its end tag but not stored.
        if (binding.figure >= 0)
            bindings[binding.figure] = std::move(binding);
    }
}
