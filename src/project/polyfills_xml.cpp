/*
 * Writes a figure's polyfills as numbered XML elements in draw order and reads them back. Reading
 * takes two steps: readPolyfillElement turns one element into a pending entry without touching a
 * figure, and placePendingPolyfills then sorts the collected entries, appends them to the figure
 * and brings its markers in line. The reading loops rely on each branch consuming its element to
 * the end tag. Elements are applied in document order, so the writer puts the full gradients after
 * the simpler colour values they overlap with.
 */
#include "project/polyfills_xml.h"

#include "project/color_link_xml.h"
#include "project/gradient_xml.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace SceneXmlValues;

namespace {

// Moves the reader to the element's end tag, so the calling loop goes on with the next sibling.
// Child elements are skipped; by default readElementText would raise an error on them and end the
// reading of the document.
QString polyfillText(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

int polyfillInt(QXmlStreamReader& reader)
{
    return intFromText(polyfillText(reader));
}

// A real truncated toward zero; values beyond the int range are held at its ends.
int polyfillTruncatedInt(QXmlStreamReader& reader)
{
    // "2.9" gives 2, "-2.9" gives -2 and "1e12" gives 2147483647. The clamp has to come before the
    // cast, because converting a double outside the int range is undefined.
    const double value = std::trunc(realFromText(polyfillText(reader)));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

// Sets the plain outline colour and the outline paint together, so the two agree.
void setPolyfillOutlineColor(Polyfill& polyfill, const QColor& read)
{
    // The outline paint cannot hold an invalid colour (it would show white): a colour that cannot
    // be read leaves the polyfill's own, so that what is drawn is what is stored.
    const QColor color = read.isValid() ? read : Polyfill().strokeColor;
    polyfill.strokeColor = color;
    // A paint without stops has no primary colour to change, so a one-colour paint is made;
    // otherwise only the primary colour changes and the rest of the paint stays.
    if (polyfill.strokeGradient.stops.empty())
        polyfill.strokeGradient = GradientData::solid(color);
    else
        polyfill.strokeGradient.setPrimaryColor(color);
}

// Reads one numbered FillId element and adds the segment id of each Id child to the polyfill.
void readFillIdElement(QXmlStreamReader& reader, Polyfill& polyfill)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Id"))
            polyfill.addSegmentId(polyfillInt(reader));
        else
            reader.skipCurrentElement();
    }
}

} // namespace

// The number in an element's name is the place in the draw order, not the index in
// figure.polyfills: with an order of 2, 0, 1 the polyfill at index 2 is written as Polyfill0.
void writeFigurePolyfills(QXmlStreamWriter& writer, const Figure& figure)
{
    const std::vector<int> order = figure.getPolyfillIndicesInDrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Polyfill& polyfill = figure.polyfills[static_cast<std::size_t>(order[i])];
        writer.writeStartElement(QStringLiteral("Polyfill") + QString::number(i));
        writer.writeTextElement(QStringLiteral("Id"), QString::number(polyfill.id));
        // The stored paints, never the live palette, which the save thread must not read: a linked
        // paint is written with its link, which the open resolves against the saved palette.
        const GradientData& fill = polyfill.gradient;
        writer.writeTextElement(QStringLiteral("Color"), colorText(fill.primaryColor()));
        writer.writeTextElement(QStringLiteral("StrokeColor"), colorText(polyfill.strokeColor));
        writer.writeTextElement(QStringLiteral("StrokeWidth"),
                                QString::number(polyfill.strokeWidth));
        writer.writeTextElement(QStringLiteral("DrawOrder"),
                                QString::number(figure.getPolyfillDrawOrder(polyfill.id)));
        writer.writeTextElement(QStringLiteral("StackPosition"),
                                QString::number(figure.getPolyfillMarkerPosition(polyfill.id)));
        writer.writeTextElement(QStringLiteral("StrokePath"), polyfill.strokePath
                                                                  ? QStringLiteral("true")
                                                                  : QStringLiteral("false"));
        // Each id gets its own numbered wrapper, FillId0, FillId1 and so on, in the order
        // getSegmentIds gives them.
        const QList<int> ids = polyfill.getSegmentIds();
        for (qsizetype k = 0; k < ids.size(); ++k) {
            writer.writeStartElement(QStringLiteral("FillId") + QString::number(k));
            writer.writeTextElement(QStringLiteral("Id"), QString::number(ids[k]));
            writer.writeEndElement();
        }
        const bool gradient = fill.hasGradient();
        if (gradient)
            writer.writeTextElement(QStringLiteral("UseGradient"), QStringLiteral("true"));
        // The last stop for a gradient, otherwise the second colour the polyfill keeps while it is
        // plain. Opaque black is left out, and the reader then leaves the colour of a new polyfill
        // as it is.
        const QColor second = gradient ? fill.stops.back().color : polyfill.gradientColor;
        if (second != QColor(0, 0, 0))
            writer.writeTextElement(QStringLiteral("GradientColor"), colorText(second));
        if (fill.direction() != 0)
            writer.writeTextElement(QStringLiteral("GradientDirection"),
                                    QString::number(fill.direction()));
        // A linked plain paint needs this element too, because the link is read from its
        // attributes and the Color element has no place for it.
        if (gradient || polyfill.gradientLink.linked)
            ColorLinkXml::writeLinkedGradientElement(writer, QStringLiteral("PolyfillGradient"),
                                                     fill, polyfill.gradientLink,
                                                     writeGradientElement);
        const GradientData& outline = polyfill.strokeGradient;
        // An unlinked outline of one stop is left to StrokeColor, from which the reader builds a
        // one-colour paint.
        if (outline.stops.size() > 1 || polyfill.strokeLink.linked)
            ColorLinkXml::writeLinkedGradientElement(
                writer, QStringLiteral("PolyfillStrokeGradient"), outline, polyfill.strokeLink,
                writeGradientElement);
        writer.writeEndElement();
    }
}

// Expects the reader on the polyfill's start tag and leaves it at the matching end tag. The
// element's own name is not looked at, and the stack position is kept beside the polyfill, since
// it only has meaning once all of the figure's polyfills are read.
PendingPolyfill readPolyfillElement(QXmlStreamReader& reader)
{
    PendingPolyfill pending;
    Polyfill& polyfill = pending.polyfill;
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("Id")) {
            polyfill.id = polyfillInt(reader);
        } else if (name == QLatin1String("Color")) {
            polyfill.setColor(colorFromText(polyfillText(reader)));
        } else if (name == QLatin1String("StrokeColor")) {
            setPolyfillOutlineColor(polyfill, colorFromText(polyfillText(reader)));
        } else if (name == QLatin1String("StrokeWidth")) {
            polyfill.strokeWidth = polyfillTruncatedInt(reader);
        } else if (name == QLatin1String("DrawOrder")) {
            polyfill.drawOrder = polyfillInt(reader);
        } else if (name == QLatin1String("StackPosition")) {
            pending.stackPosition = polyfillInt(reader);
        } else if (name == QLatin1String("StrokePath")) {
            // Anything but the exact text "false" counts as true, here and for UseGradient.
            polyfill.strokePath = polyfillText(reader) != QLatin1String("false");
        } else if (name.contains(QLatin1String("FillId"))) {
            // Matched by a part of the name, because the writer numbers these elements.
            readFillIdElement(reader, polyfill);
        } else if (name == QLatin1String("UseGradient")) {
            polyfill.setUseGradient(polyfillText(reader) != QLatin1String("false"));
        } else if (name == QLatin1String("GradientColor")) {
            polyfill.setGradientColor(colorFromText(polyfillText(reader)));
        } else if (name == QLatin1String("GradientDirection")) {
            polyfill.setGradientDirection(polyfillInt(reader));
        } else if (name == QLatin1String("PolyfillGradient")) {
            // The attributes are taken before readGradientElement moves the reader past the start
            // tag, after which they are no longer available. The same holds for the outline below.
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            polyfill.setGradient(readGradientElement(reader));
            if (link.linked)
                polyfill.gradientLink = link;
        } else if (name == QLatin1String("PolyfillStrokeGradient")) {
            const ColorLink link = ColorLinkXml::readLinkAttributes(reader.attributes());
            polyfill.setStrokeGradient(readGradientElement(reader));
            if (link.linked)
                polyfill.strokeLink = link;
        } else {
            // Without this, the children of an unknown element would come up in the loop as if
            // they belonged to the polyfill.
            reader.skipCurrentElement();
        }
    }
    return pending;
}

// Call it once per figure, after its last polyfill has been read, as positions are compared only
// among the entries passed in. It reorders `pending` in place and appends to whatever the figure
// already holds.
void placePendingPolyfills(Figure& figure, std::vector<PendingPolyfill>& pending)
{
    // When no entry has a position, the document order stands as the draw order.
    const bool anyPosition =
        std::any_of(pending.begin(), pending.end(),
                    [](const PendingPolyfill& p) { return p.stackPosition >= 0; });
    if (anyPosition) {
        // Polyfills without a position follow the placed ones, in document order. The writer
        // puts a polyfill without a marker last and writes its position as -1, so sorting -1
        // first would reorder every such figure each time it is saved and opened.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const PendingPolyfill& a, const PendingPolyfill& b) {
                             // Two entries without a position compare false both ways, so the
                             // stable sort keeps them as they came: positions 2, -1, 0, -1 end up
                             // as 0, 2, -1, -1 with the two -1 entries in document order.
                             if (a.stackPosition < 0 || b.stackPosition < 0)
                                 return a.stackPosition >= 0 && b.stackPosition < 0;
                             return a.stackPosition < b.stackPosition;
                         });
    }
    for (PendingPolyfill& entry : pending)
        figure.polyfills.push_back(entry.polyfill);
    // Comes after the loop because it has to see the complete list of polyfills.
    figure.syncPolyfillMarkersFromDrawOrder();
}
