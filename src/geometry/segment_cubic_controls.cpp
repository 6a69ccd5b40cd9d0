/*
 * Turns a segment's stored curve controls onto its current chord, and finds the halfway point by
 * arc length of the cubic they give.
 */
#include "geometry/segment_cubic_controls.h"

#include "model/segment.h"

#include <QPainterPath>

#include <cmath>

void segmentCubicControls(const Segment& segment, const QPointF& base, const QPointF& tip,
                          QPointF& c1, QPointF& c2)
{
    // These plain offsets stand when either length is at most 1e-8, which also keeps the divisions
    // below away from zero.
    c1 = base + segment.bezierCp1;
    c2 = base + segment.bezierCp2;
    const double n = std::hypot(segment.location.x(), segment.location.y());
    const double c = std::hypot(tip.x() - base.x(), tip.y() - base.y());
    if (n > 1e-8 && c > 1e-8) {
        const QPointF u = (tip - base) / c;
        // Multiplying by u as a complex number turns the +x axis onto the chord. With a bone
        // length of 10, base (0,0) and tip (0,20), control (5,2) lands at (-4,10).
        auto map = [&](const QPointF& p) {
            return base +
                   (c / n) * QPointF(p.x() * u.x() - p.y() * u.y(), p.x() * u.y() + p.y() * u.x());
        };
        c1 = map(segment.bezierCp1);
        c2 = map(segment.bezierCp2);
    }
}

QPointF segmentCubicMiddle(const Segment& segment, const QPointF& base, const QPointF& tip)
{
    QPointF c1;
    QPointF c2;
    segmentCubicControls(segment, base, tip, c1, c2);
    QPainterPath path(base);
    path.cubicTo(c1, c2, tip);
    return cubicPathMiddle(path);
}

QPointF cubicPathMiddle(const QPainterPath& cubic)
{
    // percentAtLength turns half the length into the curve parameter pointAtPercent expects;
    // passing 0.5 directly would give the parameter midpoint.
    return cubic.pointAtPercent(cubic.percentAtLength(cubic.length() * 0.5));
}
