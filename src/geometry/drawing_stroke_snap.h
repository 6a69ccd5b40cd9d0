#ifndef VK_GEOMETRY_DRAWING_STROKE_SNAP_H
#define VK_GEOMETRY_DRAWING_STROKE_SNAP_H

#include "geometry/drawing_stroke_samples.h" // figureHasDrawingStrokes

#include <QPointF>

class Figure;

// A snap point on drawing strokes: the point, its squared distance from the query point, and
// whether anything was found. Distances are compared squared; no square root is taken.
struct DrawingStrokeSnapHit
{
    QPointF point{0.0, 0.0};
    double distanceSquared = 0.0;
    bool found = false;
};

// The nearest point on the figure's drawing strokes whose squared distance from the point does
// not exceed the limit; empty (zeros, not found) when none does or the limit is 0 or less.
DrawingStrokeSnapHit findNearestDrawingStrokeSnap(const Figure& figure, const QPointF& point,
                                                  double limit);

#endif // VK_GEOMETRY_DRAWING_STROKE_SNAP_H
