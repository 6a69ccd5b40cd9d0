#pragma once

#include "model/gradient.h"

#include <QColor>

// Mixing two key values at a tween progress. A progress may lie outside 0..1 where a curve
// overshoots (Back, Elastic Out).

// The difference of two angles brought within one half turn (pi, or 180 for degrees) by adding
// or taking away whole turns; a difference of exactly a half turn stays as it is.
double shorterTurn(double difference, double halfTurn);

// Each of red, green, blue and alpha in 8-bit steps: a + (b - a) * t, cut toward zero and held
// within 0..255, so an overshooting curve saturates a channel instead of giving an invalid colour
// (which would paint as white and could be stored into a key).
QColor mixBackgroundColors(const QColor& a, const QColor& b, double t);

// A paint with a stop wherever either paint has one (stops within a thousandth merge), each
// stop's colour mixed from both paints sampled there; linear paints turn the shorter way, and a
// radial one keeps a's angle. Paints without stops mix their primary colours into a solid paint.
GradientData mixBackgroundPaints(const GradientData& a, const GradientData& b, double t);
