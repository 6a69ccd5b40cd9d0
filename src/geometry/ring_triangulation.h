#pragma once

// Triangles of an outer ring with holes, as indices into the given points: the first ring is the
// outer boundary, every further ring a hole. No point is added, moved or merged: every index names
// one input point, counted over the rings in order (the first point of the second ring follows the
// last point of the first). Triangle order and winding are not promised. Where two input points
// coincide, either index may be used. Rings that cross each other where a new point would be
// needed are left out (a hole first, then the whole call gives nothing); an outer ring of fewer
// than 3 points or a non-finite coordinate gives nothing.

#include <QPointF>

#include <cstdint>
#include <utility>
#include <vector>

std::vector<std::uint32_t>
triangulateRingsWithHoles(const std::vector<std::vector<QPointF>>& rings);

// A constrained Delaunay triangulation of the points with the constraint edges (pairs of point
// indices), keeping only the triangles reached from outside across an odd number of constraints:
// inside outer loops, outside their holes. Constraints may cross each other: the library then adds
// a point where they cross. `vertices` receives the input points in order, followed by the points
// the library added; `triangles` holds three indices into it per triangle, in no promised order or
// winding. False, with both outputs empty, for a non-finite point, an index out of range or a
// failure inside the library.
bool triangulateConstrainedDomain(
    const std::vector<QPointF>& points,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& constraints,
    std::vector<QPointF>& vertices, std::vector<std::uint32_t>& triangles);
