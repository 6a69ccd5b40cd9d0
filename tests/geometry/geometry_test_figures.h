#pragma once

#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPointF>

#include <cmath>
#include <string>

// Small figures for the geometry tests.
namespace geomtest {

inline Segment bone(int id, int parent, const QPointF& location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    return s;
}

inline Figure figureWith(std::initializer_list<Segment> segments, const QPointF& at = {0, 0})
{
    Figure f;
    f.id = 1;
    f.location = at;
    for (const Segment& s : segments)
        f.addSegment(s);
    return f;
}

// A stroke of one straight span from a to b, its control points at the thirds.
inline DrawingStroke lineStroke(const QPointF& a, const QPointF& b)
{
    DrawingStroke stroke;
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + 2.0 * (b - a) / 3.0;
    c.p3 = b;
    stroke.curves.push_back(c);
    return stroke;
}

inline bool near(const QPointF& a, const QPointF& b, double eps = 1e-3)
{
    return std::abs(a.x() - b.x()) <= eps && std::abs(a.y() - b.y()) <= eps;
}

inline std::string str(const QPointF& p)
{
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

} // namespace geomtest
