/*
 * Builds a dab from pen pressure and eraser size and tests points against it by squared distance,
 * which needs no square root.
 */
#include "drawing/eraser_circle.h"

#include <algorithm>

EraserCircle EraserCircle::fromPoint(const QPointF& center, double pressure, double size)
{
    EraserCircle dab;
    dab.center = center;
    // Pressure 0.5 at size 20 gives 5; pressure 0 still leaves 0.5.
    dab.radius = std::max(0.5, std::clamp(pressure, 0.0, 1.0) * size * 0.5);
    dab.radiusSq = dab.radius * dab.radius;
    return dab;
}

double EraserCircle::effectiveRadius(double strokeWidth) const
{
    return radius + std::max(0.5, strokeWidth * 0.5);
}

double EraserCircle::effectiveRadiusSq(double strokeWidth) const
{
    const double r = effectiveRadius(strokeWidth);
    return r * r;
}

bool EraserCircle::containsPoint(const QPointF& p, double strokeWidth) const
{
    const double dx = p.x() - center.x();
    const double dy = p.y() - center.y();
    return dx * dx + dy * dy <= effectiveRadiusSq(strokeWidth);
}
