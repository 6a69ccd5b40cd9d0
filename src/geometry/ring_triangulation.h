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
#include <vector>

std::vector<std::uint32_t>
triangulateRingsWithHoles(const std::vector<std::vector<QPointF>>& rings);
