#pragma once

#include "model/figure_fx.h"

#include <vector>

class QXmlStreamReader;

// Older project files kept a figure's energy auras in a "FigureAura" element of "Aura" children
// (kind, colour, energy, intensity, enabled). Reads that element, the reader standing on its
// start tag, into Energy effects in document order; the reader ends on its end tag. Never fails:
// unknown children are skipped, numbers that do not parse read as 0 and a missing or unreadable
// colour gives the default aura blue.
std::vector<FigureFx> readLegacyFigureAuraXml(QXmlStreamReader& reader);
