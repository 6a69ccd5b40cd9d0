#pragma once

#include "model/gradient.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// The gradient element of the scene document: "type", "angle" and "direction" attributes and one
// "Stop" child per stop. Every paint slot of the document uses it under its own element name.

// Writes nothing for a paint without stops.
void writeGradientElement(QXmlStreamWriter& writer, const QString& name, const GradientData& paint);
// The attributes and stops alone, into the element the caller has started (the linked form puts
// its link attributes first).
void writeGradientContent(QXmlStreamWriter& writer, const GradientData& paint);

// Reads the element the reader stands on, up to and including its end tag. Without a "Stop" the
// paint is the built-in default background paint, whatever the attributes said; otherwise the
// stops are normalised (clamped, sorted, near-equal positions merged).
void readGradientElement(GradientData& paint, QXmlStreamReader& reader);
GradientData readGradientElement(QXmlStreamReader& reader);
