/*
 * Builds simple shapes whose areas are easy to work out and measures regions made of an outer ring
 * and its holes. Rings are bare point lists that do not repeat the first point at the end. The
 * helpers for lists of sets apply the single-set ones to each entry, and nothing is kept between
 * calls.
 */
#pragma once

// Small ring builders and region measures shared by the geometry tests.

#include "geometry/clipper_util.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace testrings {

inline ClipperUtil::Ring square(double x, double y, double size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

// The corners are not sorted: swapping only x0 and x1 reverses the winding.
inline ClipperUtil::Ring rect(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The points lie on the circle, so the polygon is slightly smaller than the disc: r = 10 with 64
// points covers about 313.7, not 314.2.
inline ClipperUtil::Ring circle(QPointF c, double r, int n = 64)
{
    ClipperUtil::Ring ring;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        ring.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return ring;
}

// A star of n tips: every other point pulled in, so half the corners are reflex.
inline ClipperUtil::Ring star(QPointF c, double outer, double inner, int tips)
{
    ClipperUtil::Ring ring;
    for (int i = 0; i < 2 * tips; ++i) {
        // Five tips give ten points 36 degrees apart, the first being a tip at angle 0.
        const double a = std::numbers::pi * i / tips;
        const double r = i % 2 == 0 ? outer : inner;
        ring.emplace_back(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return ring;
}

inline ClipperUtil::Ring reversed(ClipperUtil::Ring ring)
{
    return ClipperUtil::Ring(ring.rbegin(), ring.rend());
}

// A 10 by 10 square with a 4 by 4 hole gives 84. Holes must lie inside the outer ring and not
// overlap, or too much is subtracted.
inline double regionArea(const BlobContourSet& set)
{
    double area = ClipperUtil::absoluteArea(set.outer);
    for (const ClipperUtil::Ring& h : set.holes)
        area -= ClipperUtil::absoluteArea(h);
    return area;
}

// Where sets overlap, the shared part is counted once for each of them.
inline double totalArea(const std::vector<BlobContourSet>& sets)
{
    double area = 0;
    for (const BlobContourSet& s : sets)
        area += regionArea(s);
    return area;
}

inline bool regionContains(const BlobContourSet& set, QPointF p)
{
    if (!ClipperUtil::pointInRing(p, set.outer))
        return false;
    for (const ClipperUtil::Ring& h : set.holes) {
        if (ClipperUtil::pointInRing(p, h))
            return false;
    }
    return true;
}

inline bool anyContains(const std::vector<BlobContourSet>& sets, QPointF p)
{
    for (const BlobContourSet& s : sets) {
        if (regionContains(s, p))
            return true;
    }
    return false;
}

// Qt builds the ellipse from cubic curves, so this gives curved input where circle() gives
// straight edges.
inline QPainterPath circlePath(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

// The area of a painter path's flattened polygon, as the clipper sees it.
inline double flattenedArea(const QPainterPath& path)
{
    // All subpaths end up in one polygon, which is then measured as a single ring.
    const QPolygonF polygon = path.toFillPolygon();
    return ClipperUtil::absoluteArea(ClipperUtil::Ring(polygon.begin(), polygon.end()));
}

} // namespace testrings
