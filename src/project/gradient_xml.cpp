#include "project/gradient_xml.h"

#include "model/scene_defaults.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

using namespace SceneXmlValues;

void writeGradientContent(QXmlStreamWriter& writer, const GradientData& paint)
{
    if (paint.stops.empty())
        return;
    writer.writeAttribute(QStringLiteral("type"), QString::number(paint.type));
    writer.writeAttribute(QStringLiteral("angle"), fixedText(paint.angle, 3));
    writer.writeAttribute(QStringLiteral("direction"), QString::number(paint.direction()));
    for (const GradientStop& stop : paint.stops) {
        writer.writeEmptyElement(QStringLiteral("Stop"));
        writer.writeAttribute(QStringLiteral("position"), fixedText(stop.position, 3));
        writer.writeAttribute(QStringLiteral("color"), colorText(stop.color));
    }
}

void writeGradientElement(QXmlStreamWriter& writer, const QString& name, const GradientData& paint)
{
    if (paint.stops.empty())
        return;
    writer.writeStartElement(name);
    writeGradientContent(writer, paint);
    writer.writeEndElement();
}

void readGradientElement(GradientData& paint, QXmlStreamReader& reader)
{
    GradientData working; // one opaque white stop at 0, linear, 90 degrees, preset 0
    const QXmlStreamAttributes attributes = reader.attributes();
    // A "type" that is there, even empty, marks the newer form: its numbers are read as numbers
    // are (0 when empty), and only a paint without one is given by its direction preset.
    if (attributes.hasAttribute(QStringLiteral("type"))) {
        working.setType(intFromText(attributes.value(QStringLiteral("type"))));
        if (attributes.hasAttribute(QStringLiteral("angle")))
            working.setAngle(realFromText(attributes.value(QStringLiteral("angle"))));
    } else {
        // Older files give the paint by its direction preset alone.
        working.setDirection(intFromText(attributes.value(QStringLiteral("direction"))));
    }

    std::vector<GradientStop> stops;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Stop")) {
            const QXmlStreamAttributes stopAttributes = reader.attributes();
            stops.push_back(
                GradientStop{realFromText(stopAttributes.value(QStringLiteral("position"))),
                             colorFromText(stopAttributes.value(QStringLiteral("color")))});
        }
        reader.skipCurrentElement();
    }

    if (stops.empty()) {
        paint = SceneDefaults::builtInDefaultBackgroundGradient();
        return;
    }
    working.setStops(stops);
    paint = working;
}

GradientData readGradientElement(QXmlStreamReader& reader)
{
    GradientData paint;
    readGradientElement(paint, reader);
    return paint;
}
