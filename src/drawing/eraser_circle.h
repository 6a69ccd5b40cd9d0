#ifndef VK_DRAWING_ERASER_CIRCLE_H
#define VK_DRAWING_ERASER_CIRCLE_H

#include <QPointF>

// One eraser dab. A stroke is hit when its centre line comes within half its width of the dab,
// so the tests widen the dab by half the stroke width (at least 0.5).
struct EraserCircle
{
    QPointF center;
    double radius = 0.5; // never below 0.5 when made by fromPoint
    double radiusSq = 0.25;

    // radius = max(0.5, clamp(pressure, 0, 1) * size / 2).
    static EraserCircle fromPoint(const QPointF& center, double pressure, double size);

    double effectiveRadius(double strokeWidth) const;
    double effectiveRadiusSq(double strokeWidth) const;
    bool containsPoint(const QPointF& p, double strokeWidth) const;
};

#endif // VK_DRAWING_ERASER_CIRCLE_H
