/*
 * Converts a list of effect clips to and from XML: a wrapping element holds Clip elements, a clip
 * holds Prop elements, and a property holds one Static value plus its Key elements. Values of both
 * sorts share one attribute encoding, a kind name with v and, for points, y, so
 * writeTypedValueAttributes and readTypedValueAttributes have to change together. Reading repairs
 * as it goes: frames are limited, keys are put in order, and the id counter is raised past the ids
 * read. Each reading function starts on its element's start tag and consumes it up to the end tag,
 * which lets the caller's loop go on with the next sibling.
 */
#include "project/fx_clips_xml.h"

#include "model/interpolation_options.h"
#include "project/layers_xml.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

using namespace SceneXmlValues;

namespace {

constexpr int kTypedValuePrecision = 16;

// The fallback applies only to a missing attribute; one that is present but empty or malformed
// gets whatever intFromText makes of it.
int intAttribute(const QXmlStreamAttributes& attributes, const QString& name, int absent)
{
    if (!attributes.hasAttribute(name))
        return absent;
    return intFromText(attributes.value(name));
}

FxProperty readFxClipProperty(QXmlStreamReader& reader)
{
    FxProperty property;
    // Taken before the loop, because the reader's attributes belong to its current element and are
    // gone once it moves to a child.
    const QXmlStreamAttributes attributes = reader.attributes();
    property.id = attributes.value(QStringLiteral("id")).toString();
    property.animated = attributes.value(QStringLiteral("animated")) == QLatin1String("1");
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes childAttributes = reader.attributes();
        if (reader.name() == QLatin1String("Static")) {
            property.staticValue = readTypedValueAttributes(childAttributes);
        } else if (reader.name() == QLatin1String("Key")) {
            FxValueKey key;
            // Limiting the frame can make keys collide: f="-5" and f="0" both land on frame 0, and
            // the merge below then keeps the later one in the file.
            key.f = std::clamp(intAttribute(childAttributes, QStringLiteral("f"), 0), 0,
                               kMaxDocumentKeyframe);
            key.tween = InterpolationOptions::clampTweenType(
                intAttribute(childAttributes, QStringLiteral("tween"), 0));
            key.value = readTypedValueAttributes(childAttributes);
            property.keys.push_back(key);
        }
        // Static and Key need this as much as unknown children: their attributes are read but the
        // reader still stands on the start tag. Without it the next readNextStartElement would
        // meet the child's end tag, return false and end the loop after one child.
        reader.skipCurrentElement();
    }
    // The value at a frame reads the keys in frame order: a file listing them otherwise is put in
    // order, the last of two keys on one frame kept.
    std::stable_sort(property.keys.begin(), property.keys.end(),
                     [](const FxValueKey& a, const FxValueKey& b) { return a.f < b.f; });
    // The stable sort keeps file order within a frame, so overwriting the back entry lets the
    // later key win. Keys read as 10 (A), 5 (B), 10 (C) sort to B, A, C and leave B, C.
    std::vector<FxValueKey> unique;
    for (const FxValueKey& key : property.keys) {
        if (!unique.empty() && unique.back().f == key.f)
            unique.back() = key;
        else
            unique.push_back(key);
    }
    property.keys = std::move(unique);
    return property;
}

FxClip readFxClip(QXmlStreamReader& reader)
{
    FxClip clip;
    const QXmlStreamAttributes attributes = reader.attributes();
    clip.id = intAttribute(attributes, QStringLiteral("id"), 0);
    clip.scope = static_cast<FxClipScope>(intAttribute(attributes, QStringLiteral("scope"), 0));
    clip.type = intAttribute(attributes, QStringLiteral("type"), 0);
    // A missing attribute means enabled, since only "0" turns the clip off; a property's animated
    // flag works the other way and needs an explicit "1".
    clip.enabled = attributes.value(QStringLiteral("enabled")) != QLatin1String("0");
    clip.stack = intAttribute(attributes, QStringLiteral("stack"), 0);
    clip.in =
        std::clamp(intAttribute(attributes, QStringLiteral("in"), 0), 0, kMaxDocumentKeyframe);
    const int out = intAttribute(attributes, QStringLiteral("out"), -1);
    // Every negative end is folded into the single value -1, which is also what a missing
    // attribute gives; the upper limit is the one used for key frames.
    clip.out = out < 0 ? -1 : std::min(out, kMaxDocumentKeyframe);
    clip.layer = intAttribute(attributes, QStringLiteral("layer"), -1);
    clip.figure = intAttribute(attributes, QStringLiteral("figure"), -1);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Prop"))
            clip.properties.push_back(readFxClipProperty(reader));
        else
            reader.skipCurrentElement();
    }
    return clip;
}

} // namespace

// Call this straight after opening an element, before any text or child is written, because the
// attributes go to the element still open for them. A kind outside 1 to 4 is written as real.
void writeTypedValueAttributes(QXmlStreamWriter& writer, const FxValue& value)
{
    switch (value.kind) {
    case 1:
        writer.writeAttribute(QStringLiteral("kind"), QStringLiteral("int"));
        writer.writeAttribute(QStringLiteral("v"), QString::number(value.intValue));
        break;
    case 2:
        writer.writeAttribute(QStringLiteral("kind"), QStringLiteral("flag"));
        writer.writeAttribute(QStringLiteral("v"),
                              value.flag ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case 3:
        writer.writeAttribute(QStringLiteral("kind"), QStringLiteral("color"));
        writer.writeAttribute(QStringLiteral("v"), colorText(value.color));
        break;
    case 4:
        writer.writeAttribute(QStringLiteral("kind"), QStringLiteral("point"));
        writer.writeAttribute(QStringLiteral("v"), realText(value.v, kTypedValuePrecision));
        writer.writeAttribute(QStringLiteral("y"), realText(value.y, kTypedValuePrecision));
        break;
    default:
        writer.writeAttribute(QStringLiteral("kind"), QStringLiteral("real"));
        writer.writeAttribute(QStringLiteral("v"), realText(value.v, kTypedValuePrecision));
        break;
    }
}

// A missing or unknown kind is read as real, kind 0. Only the fields of the recognised kind are
// filled; the others keep the defaults of FxValue.
FxValue readTypedValueAttributes(const QXmlStreamAttributes& attributes)
{
    FxValue value;
    const QStringView kind = attributes.value(QStringLiteral("kind"));
    const QStringView v = attributes.value(QStringLiteral("v"));
    if (kind == QLatin1String("color")) {
        value.kind = 3;
        value.color = colorFromText(v);
    } else if (kind == QLatin1String("point")) {
        value.kind = 4;
        value.v = realFromText(v);
        value.y = realFromText(attributes.value(QStringLiteral("y")));
    } else if (kind == QLatin1String("flag")) {
        value.kind = 2;
        // Both spellings are accepted although the writer produces only "true" and "false"; any
        // other text reads as false.
        value.flag = v == QLatin1String("1") || v == QLatin1String("true");
    } else if (kind == QLatin1String("int")) {
        value.kind = 1;
        value.intValue = intFromText(v);
    } else {
        value.kind = 0;
        value.v = realFromText(v);
    }
    return value;
}

// An empty list writes no element at all, so nextId is not stored either.
void writeFxClipsElement(QXmlStreamWriter& writer, const QString& name,
                         const std::vector<FxClip>& clips, int nextId)
{
    if (clips.empty())
        return;
    writer.writeStartElement(name);
    writer.writeAttribute(QStringLiteral("nextId"), QString::number(nextId));
    for (const FxClip& clip : clips) {
        writer.writeStartElement(QStringLiteral("Clip"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(clip.id));
        writer.writeAttribute(QStringLiteral("scope"), QString::number(int(clip.scope)));
        writer.writeAttribute(QStringLiteral("type"), QString::number(clip.type));
        writer.writeAttribute(QStringLiteral("enabled"),
                              clip.enabled ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeAttribute(QStringLiteral("stack"), QString::number(clip.stack));
        writer.writeAttribute(QStringLiteral("in"), QString::number(clip.in));
        writer.writeAttribute(QStringLiteral("out"), QString::number(clip.out));
        // A negative layer or figure is left out, and the reader's fallback of -1 restores the
        // absence.
        if (clip.layer >= 0)
            writer.writeAttribute(QStringLiteral("layer"), QString::number(clip.layer));
        if (clip.figure >= 0)
            writer.writeAttribute(QStringLiteral("figure"), QString::number(clip.figure));
        for (const FxProperty& property : clip.properties) {
            writer.writeStartElement(QStringLiteral("Prop"));
            writer.writeAttribute(QStringLiteral("id"), property.id);
            writer.writeAttribute(QStringLiteral("animated"),
                                  property.animated ? QStringLiteral("1") : QStringLiteral("0"));
            // An empty element stays open for attributes until the next element is written, so the
            // value's attributes land on it and it needs no writeEndElement; the one after the
            // keys closes Prop.
            writer.writeEmptyElement(QStringLiteral("Static"));
            writeTypedValueAttributes(writer, property.staticValue);
            for (const FxValueKey& key : property.keys) {
                writer.writeEmptyElement(QStringLiteral("Key"));
                writer.writeAttribute(QStringLiteral("f"), QString::number(key.f));
                writer.writeAttribute(QStringLiteral("tween"), QString::number(key.tween));
                writeTypedValueAttributes(writer, key.value);
            }
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Appends to clips without clearing it. When the nextId attribute is missing, the caller's counter
// is the starting point, so it must hold a sensible value beforehand.
void readFxClipsElement(QXmlStreamReader& reader, std::vector<FxClip>& clips, int& nextId)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QStringLiteral("nextId"))) {
        const int stored = intFromText(attributes.value(QStringLiteral("nextId")));
        // The counter starts at 1 at the lowest. It is only a starting point: a stored 3 with
        // clips 2 and 7 ends at 8, so an outdated counter cannot hand out an id already read.
        nextId = stored > 1 ? stored : 1;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("Clip")) {
            reader.skipCurrentElement();
            continue;
        }
        FxClip clip = readFxClip(reader);
        // An id at the top of the int range has no successor; the counter stays where it is.
        if (clip.id < std::numeric_limits<int>::max())
            nextId = std::max(nextId, clip.id + 1);
        clips.push_back(std::move(clip));
    }
}
