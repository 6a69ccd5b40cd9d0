#pragma once

#include "model/color_link.h"
#include "model/gradient.h"

#include <QColor>
#include <QString>

#include <functional>

class QXmlStreamAttributes;
class QXmlStreamWriter;

// A palette link as attributes of the element of the colour or paint it binds.
namespace ColorLinkXml {

using GradientWriter =
    std::function<void(QXmlStreamWriter&, const QString& name, const GradientData& paint)>;

// A set link only for linked="true" with a non-empty swatchId.
ColorLink readLinkAttributes(const QXmlStreamAttributes& attributes);
// "linked" and "swatchId" for a set link with a swatch id; nothing otherwise.
void writeLinkAttributes(QXmlStreamWriter& writer, const ColorLink& link);
void writeLinkedColorElement(QXmlStreamWriter& writer, const QString& name, const QColor& color,
                             const ColorLink& link);
// An unset link hands the paint to the plain writer; a set one writes the element even for a
// paint without stops, with the link attributes first.
void writeLinkedGradientElement(QXmlStreamWriter& writer, const QString& name,
                                const GradientData& paint, const ColorLink& link,
                                const GradientWriter& plainWriter);

} // namespace ColorLinkXml
