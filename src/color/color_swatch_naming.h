#pragma once

#include "color/color_palette.h"

#include <QColor>
#include <QList>
#include <QString>

// Readable English names for colours and paints, and swatch names kept unique inside a palette.
namespace ColorSwatchNaming {

// "White" ... "Black" for greys; otherwise a hue word, "Brown" for dull dark oranges, with
// "Light" or "Dark" for very bright or very dark colours. An invalid colour is "Color".
QString describeColor(const QColor& color);
// The first stop's name, "... gradient" when the paint has more than one stop.
QString describePaint(const GradientData& paint);
// The trimmed wanted name (or "Color" when blank), numbered "Name 2", "Name 3", ... while a swatch
// of the list has it, ignoring letter case. The caller leaves out the swatch being renamed.
QString uniqueSwatchName(const QList<PaletteSwatch>& swatches, const QString& wanted);
QString suggestSwatchName(const GradientData& paint, const QList<PaletteSwatch>& swatches);

} // namespace ColorSwatchNaming
