#pragma once

#include "model/gradient.h"

#include <QBrush>
#include <QIcon>
#include <QRect>
#include <QSize>

class QPainter;

// The light chequerboard drawn under paints so that transparency shows: a 12 by 12 tile of two
// greys. Needs a GUI application (it tiles a pixmap).
QBrush colorSwatchCheckerBrush();
// The colour widgets ask for the same board under this name.
inline QBrush makeCheckerBrush()
{
    return colorSwatchCheckerBrush();
}

// The chain-link badge of a colour that follows a project swatch, centred in `rect`; nothing for
// a rectangle under 4 pixels wide or high.
void drawColorLinkOverlay(QPainter& painter, const QRect& rect);

// A rounded tile of the paint over the chequerboard, outlined, with the link badge when `linked`.
QIcon colorSwatchPreviewIcon(const QSize& size, const GradientData& paint, bool linked);
