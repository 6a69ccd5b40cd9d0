#pragma once

#include "model/figure_fx.h"

#include <QString>

#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The effect-stack element of the scene document ("FxStack", "LayerFxStack"): one "Fx_<i>" child
// per effect, holding the type name and the parameters that differ from their defaults.

// Nothing for an empty list.
void writeFxStackElement(QXmlStreamWriter& writer, const std::vector<FigureFx>& stack,
                         const QString& name);
// The effects of the stack element the reader stands on, in document order; the reader ends on
// the element's end tag. Every parameter element is accepted in every effect.
std::vector<FigureFx> readFigureFxStackElement(QXmlStreamReader& reader);

// The stored name of a type ("Blur" for a value outside 1..12) and back (Blur for a name not
// known; "Aura" and "SegmentAura" are older names of Energy).
QString figureFxTypeName(int type);
int figureFxTypeFromName(const QString& name);
