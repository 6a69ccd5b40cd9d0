/*
 * Carries a palette link between a ColorLink and the attributes of an element. Reading and writing
 * apply the same test, the linked flag together with a non-empty swatch id, so half a link is
 * neither taken in nor put out. The element writers add those attributes and then the stored
 * colour or paint.
 */
#include "project/color_link_xml.h"

#include "project/gradient_xml.h"
#include "project/scene_xml_values.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace ColorLinkXml {

namespace {

bool linkIsSet(const ColorLink& link)
{
    return link.linked && !link.swatchId.isEmpty();
}

} // namespace

ColorLink readLinkAttributes(const QXmlStreamAttributes& attributes)
{
    ColorLink link;
    const QString swatchId = attributes.value(QStringLiteral("swatchId")).toString();
    if (attributes.value(QStringLiteral("linked")) == QLatin1String("true") &&
        !swatchId.isEmpty()) {
        link.linked = true;
        link.swatchId = swatchId;
    }
    return link;
}

void writeLinkAttributes(QXmlStreamWriter& writer, const ColorLink& link)
{
    if (!linkIsSet(link))
        return;
    writer.writeAttribute(QStringLiteral("linked"), QStringLiteral("true"));
    writer.writeAttribute(QStringLiteral("swatchId"), link.swatchId);
}

void writeLinkedColorElement(QXmlStreamWriter& writer, const QString& name, const QColor& color,
                             const ColorLink& link)
{
    // Attributes can only follow the start tag directly, so the link goes before the colour text.
    writer.writeStartElement(name);
    writeLinkAttributes(writer, link);
    writer.writeCharacters(SceneXmlValues::colorText(color));
    writer.writeEndElement();
}

void writeLinkedGradientElement(QXmlStreamWriter& writer, const QString& name,
                                const GradientData& paint, const ColorLink& link,
                                const GradientWriter& plainWriter)
{
    // The flag alone decides here: a linked paint with an empty swatch id still skips the plain
    // writer and gets no link attributes.
    if (!link.linked) {
        plainWriter(writer, name, paint);
        return;
    }
    writer.writeStartElement(name);
    writeLinkAttributes(writer, link);
    writeGradientContent(writer, paint);
    writer.writeEndElement();
}

} // namespace ColorLinkXml
