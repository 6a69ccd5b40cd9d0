#pragma once

#include "model/gradient.h"

#include <QString>

// Qt's named gradients (QGradient::Preset), in value order, as the gradient direction lists show
// them after the six directions. A few carry a friendlier name than their enumerator.
namespace GradientPresets {

// How many named gradients there are (168 with Qt 6.4).
int count();
// The name listed for preset i (0-based, value order); empty out of range.
QString name(int i);
// The colour stops of preset i; empty out of range.
std::vector<GradientStop> stops(int i);

} // namespace GradientPresets
