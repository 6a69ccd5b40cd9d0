/*
 * Writes drawing strokes as XML elements and reads them back. Values equal to a default are left
 * out, and the reader leaves the field of a missing element as it stands, so the defaults on both
 * sides must agree. Spans have two ways out, through the element writer or as raw bytes to its
 * device, and both take their names, order and omissions from one shared routine. The reader
 * dispatches on element names, ignores the numbers in them and appends spans and contours in
 * document order.
 */
#include "project/drawing_strokes_xml.h"

#include "brushes/stroke_brush_xml.h"
#include "project/brush_overrides_xml.h"
#include "project/carried_stamp_refs.h"
#include "project/color_link_xml.h"
#include "project/gradient_xml.h"
#include "project/scene_xml_values.h"
#include "textures/brush_texture_ref.h"

#include <QIODevice>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

using namespace SceneXmlValues;

namespace {

// Both ways of writing and storedStrokeReal format with this precision. If they differed, a
// pressure could be judged by another text than the one that lands in the file.
constexpr int kStrokePrecision = 6;

void writeStrokeReal(QXmlStreamWriter& writer, const char* name, double value)
{
    writer.writeTextElement(QLatin1String(name), realText(value, kStrokePrecision));
}

void writeStrokeTrue(QXmlStreamWriter& writer, const char* name)
{
    writer.writeTextElement(QLatin1String(name), QStringLiteral("true"));
}

// What the reader makes of control pressures that are not in the file: the pressure then runs
// evenly from the start pressure to the end pressure.
double derivedFirstControlPressure(const ThickCubic& c)
{
    // End pressures of 0.4 and 1 give 0.4 + 0.6 / 3 = 0.6 here and 0.8 for the second control
    // point. The writer calls the same two functions to foresee what the reader will derive.
    return c.pressure0 + (c.pressure1 - c.pressure0) / 3.0;
}

double derivedSecondControlPressure(const ThickCubic& c)
{
    return c.pressure0 + 2.0 * (c.pressure1 - c.pressure0) / 3.0;
}

// The number the reader gets back for a value written as stroke text. A pressure left out for
// being 1 must be 1 as written, not merely close to it: a pressure a hair under 1 is written as
// "1", read back as 1 and then left out, so the second save of a scene would differ from the first.
double storedStrokeReal(double value)
{
    // A value of exactly 1 needs no trip through text and back.
    if (value == 1.0)
        return value;
    char text[kRealTextCapacity];
    const int length = realTextAscii(value, kStrokePrecision, text);
    // The byte array only refers to the local buffer and does not own it, which is enough because
    // the conversion ends within this statement.
    return QByteArray::fromRawData(text, length).toDouble();
}

// The children of a span's element in their order: `real` for each number, `flag` for each set
// corner. Hole contours write the points alone.
template <typename Real, typename Flag>
void forEachSpanChild(const ThickCubic& c, bool pointsOnly, Real real, Flag flag)
{
    // The eight coordinates are written without exception, zero included. The callbacks decide
    // where the output goes, so a change made here reaches both ways of writing at once.
    real("P0X", c.p0.x());
    real("P0Y", c.p0.y());
    real("CP1X", c.cp1.x());
    real("CP1Y", c.cp1.y());
    real("CP2X", c.cp2.x());
    real("CP2Y", c.cp2.y());
    real("P3X", c.p3.x());
    real("P3Y", c.p3.y());
    if (pointsOnly)
        return;
    // The choices below are made on the pressures as the file will hold them.
    ThickCubic stored = c;
    // The rounded copy serves the tests alone; the callbacks are given the original values, which
    // they round by the same rule when they write them.
    stored.pressure0 = storedStrokeReal(c.pressure0);
    stored.pressureCp1 = storedStrokeReal(c.pressureCp1);
    stored.pressureCp2 = storedStrokeReal(c.pressureCp2);
    stored.pressure1 = storedStrokeReal(c.pressure1);
    // An end pressure that rounds to 1 is left out, since a span that is being read starts with
    // pressures of 1.
    if (stored.pressure0 != 1.0)
        real("Pressure0", c.pressure0);
    // A control pressure of 1 is left out only where the reader derives 1 for it again; beside
    // end pressures that are not 1 it is written, or it would come back as a blend of the ends.
    if (stored.pressureCp1 != 1.0 || derivedFirstControlPressure(stored) != 1.0)
        real("PressureCp1", c.pressureCp1);
    // With end pressures of 0.4 and 1 the reader would derive 0.8 here, so a control pressure of 1
    // has to be written. With both ends at 1 it derives 1 and the element can go.
    if (stored.pressureCp2 != 1.0 || derivedSecondControlPressure(stored) != 1.0)
        real("PressureCp2", c.pressureCp2);
    if (stored.pressure1 != 1.0)
        real("Pressure1", c.pressure1);
    if (c.cornerP0)
        flag("CornerP0");
    if (c.cornerP3)
        flag("CornerP3");
}

void writeSpanChildren(QXmlStreamWriter& writer, const ThickCubic& c, bool pointsOnly)
{
    forEachSpanChild(
        c, pointsOnly,
        [&writer](const char* name, double value) { writeStrokeReal(writer, name, value); },
        [&writer](const char* name) { writeStrokeTrue(writer, name); });
}

// The element writer's form of a full span, used when there is no device to take bytes. Its result
// must stay the same as that of appendSpanElement with pointsOnly false.
void writeCubicElement(QXmlStreamWriter& writer, const ThickCubic& c, int position)
{
    writer.writeStartElement(QStringLiteral("Cubic") + QString::number(position));
    writeSpanChildren(writer, c, false);
    writer.writeEndElement();
}

// The spans of a stroke are nearly the whole of a drawing's document. Where the writer has a
// device, they are appended as bytes, exactly those the element writer makes (no text in them
// needs escaping), and handed to the device at once, without the writer's work per element.
void appendTextElement(QByteArray& out, const char* name, const char* text, int length)
{
    out += '<';
    out += name;
    out += '>';
    out.append(text, length);
    out += "</";
    out += name;
    out += '>';
}

void appendStrokeReal(QByteArray& out, const char* name, double value)
{
    char text[kRealTextCapacity];
    // The call that fills the buffer is an argument of the call that reads it. Arguments are
    // evaluated first, so the text is complete when it is appended.
    appendTextElement(out, name, text, realTextAscii(value, kStrokePrecision, text));
}

void appendStrokeTrue(QByteArray& out, const char* name)
{
    appendTextElement(out, name, "true", 4);
}

// `open` is the tag's opening characters, with or without the slash, so one routine makes both
// ends: name "Cubic" and number 3 give the tags of Cubic3. The same number must be passed for
// both.
void appendNumberedTag(QByteArray& out, const char* open, const char* name, std::size_t number)
{
    out += open;
    out += name;
    out += QByteArray::number(qulonglong(number));
    out += '>';
}

void appendSpanElement(QByteArray& out, const ThickCubic& c, std::size_t position, bool pointsOnly)
{
    appendNumberedTag(out, "<", "Cubic", position);
    forEachSpanChild(
        c, pointsOnly,
        [&out](const char* name, double value) { appendStrokeReal(out, name, value); },
        [&out](const char* name) { appendStrokeTrue(out, name); });
    appendNumberedTag(out, "</", "Cubic", position);
}

// What writeCubicElement writes, and the hole contours after the spans.
void appendStrokeSpans(QByteArray& out, const DrawingStroke& stroke)
{
    for (std::size_t i = 0; i < stroke.curves.size(); ++i)
        appendSpanElement(out, stroke.curves[i], i, false);
    for (std::size_t i = 0; i < stroke.holeContours.size(); ++i) {
        const std::vector<ThickCubic>& contour = stroke.holeContours[i];
        // An empty contour writes nothing but still uses up its number. With contours 0 and 2
        // filled and 1 empty, the file holds HoleContour0 and HoleContour2, which the reader
        // appends as the first and second contour.
        if (contour.empty())
            continue;
        appendNumberedTag(out, "<", "HoleContour", i);
        for (std::size_t k = 0; k < contour.size(); ++k)
            appendSpanElement(out, contour[k], k, true);
        appendNumberedTag(out, "</", "HoleContour", i);
    }
}

void writeFillTextureElements(QXmlStreamWriter& writer, const FillTextureSettings& texture)
{
    // The caller has checked that the index is above 0. The index element goes first and the
    // settings follow, each left out at its default; the scale's default is 128, while those of
    // the two axis scales are 1.
    writeBrushTextureElement(writer, QStringLiteral("FillTexture"), texture.index);
    if (texture.scale != 128.0)
        writeStrokeReal(writer, "FillTextureScale", texture.scale);
    if (texture.scaleX != 1.0)
        writeStrokeReal(writer, "FillTextureScaleX", texture.scaleX);
    if (texture.scaleY != 1.0)
        writeStrokeReal(writer, "FillTextureScaleY", texture.scaleY);
    if (texture.rotation != 0.0)
        writeStrokeReal(writer, "FillTextureRotation", texture.rotation);
    if (texture.tintWithFillColor)
        writeStrokeTrue(writer, "FillTextureTintWithFillColor");
    const std::pair<const char*, double> adjustments[] = {
        {"FillTextureBrightness", texture.brightness},
        {"FillTextureContrast", texture.contrast},
        {"FillTextureSaturation", texture.saturation},
        {"FillTextureStrength", texture.strength}};
    for (const auto& [name, value] : adjustments) {
        // These four are compared with a tolerance, unlike the values above: 1.0000005 counts as 1
        // and is left out, 1.00001 is written.
        if (std::abs(value - 1.0) > 1e-6)
            writeStrokeReal(writer, name, value);
    }
}

QString strokeText(QXmlStreamReader& reader)
{
    // Unexpected child elements are skipped instead of raising a reader error. The call leaves the
    // reader on the element's end tag, as the loops over readNextStartElement need.
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

double strokeReal(QXmlStreamReader& reader)
{
    return realFromText(strokeText(reader));
}

// Set only for "true" in any letter case.
bool strokeTrueTest(QXmlStreamReader& reader)
{
    return strokeText(reader).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Tries the element as one of the eight coordinates. When `known` comes back true the element has
// been read to its end tag; when false nothing was consumed, and the caller must read or skip the
// element itself, or the loop would descend into it.
void readCubicPoint(QStringView name, QXmlStreamReader& reader, ThickCubic& c, bool* known)
{
    *known = true;
    if (name == QLatin1String("P0X"))
        c.p0.setX(strokeReal(reader));
    else if (name == QLatin1String("P0Y"))
        c.p0.setY(strokeReal(reader));
    else if (name == QLatin1String("CP1X"))
        c.cp1.setX(strokeReal(reader));
    else if (name == QLatin1String("CP1Y"))
        c.cp1.setY(strokeReal(reader));
    else if (name == QLatin1String("CP2X"))
        c.cp2.setX(strokeReal(reader));
    else if (name == QLatin1String("CP2Y"))
        c.cp2.setY(strokeReal(reader));
    else if (name == QLatin1String("P3X"))
        c.p3.setX(strokeReal(reader));
    else if (name == QLatin1String("P3Y"))
        c.p3.setY(strokeReal(reader));
    else
        *known = false;
}

ThickCubic readCubicElement(QXmlStreamReader& reader)
{
    ThickCubic c;
    bool hasCp1 = false;
    bool hasCp2 = false;
    while (reader.readNextStartElement()) {
        // A view of the reader's own name: it is only compared before the element is read.
        const QStringView name = reader.name();
        bool point = false;
        readCubicPoint(name, reader, c, &point);
        // Reading the coordinate moved the reader on, so the name view must not be compared any
        // more.
        if (point)
            continue;
        if (name == QLatin1String("Pressure0")) {
            c.pressure0 = strokeReal(reader);
        } else if (name == QLatin1String("PressureCp1")) {
            c.pressureCp1 = strokeReal(reader);
            // The flag is needed because a control pressure of 1 given in the file looks the same
            // as the value the span started with.
            hasCp1 = true;
        } else if (name == QLatin1String("PressureCp2")) {
            c.pressureCp2 = strokeReal(reader);
            hasCp2 = true;
        } else if (name == QLatin1String("Pressure1")) {
            c.pressure1 = strokeReal(reader);
        } else if (name == QLatin1String("CornerP0")) {
            c.cornerP0 = strokeTrueTest(reader);
        } else if (name == QLatin1String("CornerP3")) {
            c.cornerP3 = strokeTrueTest(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    // Deriving waits until all children are read: Pressure1 comes after the control pressures in
    // the file, and the blend needs both ends. With Pressure0 at 0.4 and nothing else given, the
    // control pressures become 0.6 and 0.8.
    if (!hasCp1)
        c.pressureCp1 = derivedFirstControlPressure(c);
    if (!hasCp2)
        c.pressureCp2 = derivedSecondControlPressure(c);
    return c;
}

// A hole contour's spans carry points only: pressures stay 1 and corners unset.
std::vector<ThickCubic> readHoleContourElement(QXmlStreamReader& reader)
{
    std::vector<ThickCubic> contour;
    while (reader.readNextStartElement()) {
        if (!reader.name().startsWith(QLatin1String("Cubic"))) {
            reader.skipCurrentElement();
            continue;
        }
        ThickCubic c;
        while (reader.readNextStartElement()) {
            bool point = false;
            readCubicPoint(reader.name(), reader, c, &point);
            // Pressures and corners found in a contour's span are passed over, in keeping with
            // what the writer puts there.
            if (!point)
                reader.skipCurrentElement();
        }
        contour.push_back(c);
    }
    return contour;
}

} // namespace

// Writes the stroke's own settings first and its geometry last. The settings go through the
// element writer in both cases; only the spans and contours may bypass it.
void writeDrawingStrokeElement(QXmlStreamWriter& writer, const DrawingStroke& stroke, int position)
{
    writer.writeStartElement(QStringLiteral("DrawingStroke") + QString::number(position));
    if (!stroke.id.isEmpty())
        writer.writeTextElement(QStringLiteral("StrokeId"), stroke.id);
    // A linked stroke gets its colour element even without the colour flag, because the link has
    // no other place in the file. On reading, the flag is set again whenever the colour text is
    // valid.
    if (stroke.hasColor || stroke.colorLink.linked)
        ColorLinkXml::writeLinkedColorElement(writer, QStringLiteral("Color"), stroke.color,
                                              stroke.colorLink);
    if (stroke.hasBrush) {
        writeBrushTextureElement(writer, QStringLiteral("BrushTexture"), stroke.brush.index);
        writeBrushOverrideElements(writer, stroke.brush, QStringLiteral("Brush"));
    }
    if (stroke.hasThickness)
        writeStrokeReal(writer, "Thickness", stroke.thickness);
    if (stroke.filled)
        writeStrokeTrue(writer, "Filled");
    if (stroke.closed)
        writeStrokeTrue(writer, "Closed");
    if (stroke.joinStyle != 0)
        writer.writeTextElement(QStringLiteral("JoinStyle"), QString::number(stroke.joinStyle));
    if (stroke.hasFillGradient || stroke.fillLink.linked)
        ColorLinkXml::writeLinkedGradientElement(writer, QStringLiteral("FillGradient"),
                                                 stroke.fillGradient, stroke.fillLink,
                                                 writeGradientElement);
    if (stroke.hasFillPaintMode && stroke.fillPaintMode != 0)
        writer.writeTextElement(QStringLiteral("FillPaintMode"),
                                QString::number(stroke.fillPaintMode));
    if (stroke.hasFillTexture && stroke.fillTexture.index > 0)
        writeFillTextureElements(writer, stroke.fillTexture);
    // A writer that works on a string has no device, and then the element writer does the whole
    // stroke further down.
    if (QIODevice* device = writer.device()) {
        QByteArray spans;
        appendStrokeSpans(spans, stroke);
        // With no spans and no filled contours there is nothing to put between the tags, so the
        // start tag is left to the writer.
        if (!spans.isEmpty()) {
            // Empty characters close the stroke's start tag, as the first span element would.
            writer.writeCharacters(QString());
            device->write(spans);
        }
        // The writer knows nothing of the bytes that bypassed it, but the stroke's element is
        // still the innermost open one for it, because the spans closed all they opened.
        writer.writeEndElement();
        return;
    }
    // From here on the result must match appendStrokeSpans: spans first, then contours with points
    // only, with the same names and numbers.
    for (std::size_t i = 0; i < stroke.curves.size(); ++i)
        writeCubicElement(writer, stroke.curves[i], static_cast<int>(i));
    for (std::size_t i = 0; i < stroke.holeContours.size(); ++i) {
        const std::vector<ThickCubic>& contour = stroke.holeContours[i];
        if (contour.empty())
            continue; // keeps its number: the numbers may have gaps
        writer.writeStartElement(QStringLiteral("HoleContour") + QString::number(i));
        for (std::size_t k = 0; k < contour.size(); ++k) {
            writer.writeStartElement(QStringLiteral("Cubic") + QString::number(k));
            writeSpanChildren(writer, contour[k], true);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeDrawingStrokeElements(QXmlStreamWriter& writer, const CowVector<DrawingStroke>& strokes)
{
    int position = 0;
    for (const DrawingStroke& stroke : strokes)
        writeDrawingStrokeElement(writer, stroke, position++);
}

bool readDrawingStrokeElement(QXmlStreamReader& reader, DrawingStroke& stroke)
{
    while (reader.readNextStartElement()) {
        // A copy, unlike the view in readCubicElement: the name and the remainder cut from it are
        // still used after the element's text has been read.
        const QString name = reader.name().toString();
        if (name == QLatin1String("Color")) {
            // The attributes belong to the start tag, so they are taken before the text is read
            // and the reader moves on.
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            stroke.color = colorFromText(strokeText(reader));
            // An unreadable colour leaves the stroke without a colour of its own, while a link on
            // the same element is still kept.
            stroke.hasColor = stroke.color.isValid();
            if (link.linked)
                stroke.colorLink = link;
        } else if (name == QLatin1String("StrokeId")) {
            stroke.id = strokeText(reader);
        } else if (name == QLatin1String("Filled")) {
            stroke.filled = strokeTrueTest(reader);
        } else if (name == QLatin1String("Closed")) {
            stroke.closed = strokeTrueTest(reader);
        } else if (name == QLatin1String("JoinStyle")) {
            stroke.joinStyle = intFromText(strokeText(reader));
        } else if (name == QLatin1String("FillGradient")) {
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            stroke.fillGradient = readGradientElement(reader);
            stroke.hasFillGradient = true;
            if (link.linked)
                stroke.fillLink = link;
        } else if (name == QLatin1String("FillPaintMode")) {
            stroke.fillPaintMode = intFromText(strokeText(reader));
            stroke.hasFillPaintMode = true;
        } else if (name.startsWith(QLatin1String("FillTexture"))) {
            FillTextureSettings& texture = stroke.fillTexture;
            // 11 is the length of "FillTexture". What follows names the setting, as "ScaleX" in
            // "FillTextureScaleX", and an empty remainder is the element that holds the index.
            const QStringView rest = QStringView(name).mid(11);
            if (rest.isEmpty()) {
                const QXmlStreamAttributes attributes = reader.attributes();
                texture.index = resolveFileFillTextureFromXml(attributes, strokeText(reader));
            } else if (rest == QLatin1String("Scale"))
                texture.scale = strokeReal(reader);
            else if (rest == QLatin1String("ScaleX"))
                texture.scaleX = strokeReal(reader);
            else if (rest == QLatin1String("ScaleY"))
                texture.scaleY = strokeReal(reader);
            else if (rest == QLatin1String("Rotation"))
                texture.rotation = strokeReal(reader);
            else if (rest == QLatin1String("TintWithFillColor"))
                texture.tintWithFillColor = strokeText(reader) != QLatin1String("false");
            else if (rest == QLatin1String("Brightness"))
                texture.brightness = strokeReal(reader);
            else if (rest == QLatin1String("Contrast"))
                texture.contrast = strokeReal(reader);
            else if (rest == QLatin1String("Saturation"))
                texture.saturation = strokeReal(reader);
            else if (rest == QLatin1String("Strength"))
                texture.strength = strokeReal(reader);
            else {
                reader.skipCurrentElement();
                // An unknown setting must not reach the line that marks the stroke as having a
                // fill texture.
                continue;
            }
            stroke.hasFillTexture = true;
        } else if (name == QLatin1String("BrushTexture")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // This exact name has to be tested before the "Brush" prefix below, which would also
            // match it and hand it to the override reader.
            stroke.brush.index = resolveFileBrushTextureFromXml(attributes, strokeText(reader));
            stroke.hasBrush = true;
        } else if (name.startsWith(QLatin1String("Brush"))) {
            // A malformed element is passed over: an earlier good one of the name still holds.
            StrokeBrushSettings tried = stroke.brush;
            if (applyStrokeBrushOverrideElement(tried, name, strokeText(reader))) {
                stroke.brush = tried;
                stroke.hasBrush = true;
            }
        } else if (name == QLatin1String("Thickness")) {
            // A thickness that is not finite is no thickness: the stroke keeps its figure's.
            bool ok = false;
            // Text that is no number converts to 0 and sets a thickness of 0. "nan", "inf" and a
            // number too large for a double are not finite, and the element is then ignored.
            const double value = strokeText(reader).toDouble(&ok);
            if (std::isfinite(value)) {
                stroke.thickness = ok ? value : 0.0;
                stroke.hasThickness = true;
            }
        } else if (name.startsWith(QLatin1String("Cubic"))) {
            // The number after "Cubic" is not looked at: the order in the document is the order of
            // the spans.
            stroke.curves.push_back(readCubicElement(reader));
        } else if (name.startsWith(QLatin1String("HoleContour"))) {
            std::vector<ThickCubic> contour = readHoleContourElement(reader);
            if (!contour.empty())
                stroke.holeContours.push_back(std::move(contour));
        } else {
            reader.skipCurrentElement();
        }
    }
    // A stroke without spans still keeps the settings read into it; the result leaves it to the
    // caller whether to use it.
    return !stroke.curves.empty();
}
