#pragma once

#include <QPointF>

#include <vector>

struct DrawingStroke;

// The polygon rings that bound a stroke's fill area, flattened, in the stroke's own coordinates
// (no wobble, taper or placement): the ring of its curves, closed onto its first point when the
// stroke is closed or filled or its ends nearly meet, then one ring per hole contour. Rings of
// fewer than three points are left out.
std::vector<std::vector<QPointF>> restFillRingsFromDrawingStroke(const DrawingStroke& stroke,
                                                                 double thickness);
