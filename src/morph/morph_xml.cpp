#include "morph/morph_xml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace MorphXml {

void writeWeights(QXmlStreamWriter& writer, const std::map<QString, double>& weights)
{
    if (weights.empty())
        return;
    writer.writeStartElement(QStringLiteral("MorphWeights"));
    for (const auto& [name, weight] : weights) {
        writer.writeEmptyElement(QStringLiteral("W"));
        writer.writeAttribute(QStringLiteral("name"), name);
        writer.writeAttribute(QStringLiteral("v"), QString::number(weight, 'g', 10));
    }
    writer.writeEndElement();
}

void readWeights(QXmlStreamReader& reader, std::map<QString, double>& weights)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("W")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString name = attributes.value(QLatin1String("name")).toString();
            if (!name.isEmpty()) {
                bool ok = false;
                const double weight = attributes.value(QLatin1String("v")).toDouble(&ok);
                weights[name] = ok && std::isfinite(weight) ? weight : 0.0;
            }
        }
        reader.skipCurrentElement();
    }
}

} // namespace MorphXml
