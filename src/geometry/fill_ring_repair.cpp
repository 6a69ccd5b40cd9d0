/*
 * Decides whether a fill's outer ring is a simple polygon and rebuilds the rings when it is not.
 * Two independent tests feed the repair: a union that counts the separate polygons the ring
 * yields, and a left-to-right sweep that looks for edges crossing or touching. If neither finds
 * anything the rings go back as they came; otherwise they are cleaned into regions and the largest
 * one is returned. Only the outer ring is tested.
 */
#include "geometry/fill_ring_repair.h"

#include "geometry/bucket_regions.h"

#include <algorithm>
#include <cmath>

namespace ClipperUtil {

double cross2d(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y());
}

bool onSegment(const QPointF& a, const QPointF& b, const QPointF& p)
{
    constexpr double eps = 1e-9;
    return std::min(a.x(), b.x()) - eps <= p.x() && p.x() <= std::max(a.x(), b.x()) + eps &&
           std::min(a.y(), b.y()) - eps <= p.y() && p.y() <= std::max(a.y(), b.y()) + eps;
}

bool segmentsIntersectProper(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                             const QPointF& p4)
{
    // Each value tells on which side of one segment an end of the other lies. For (0,0)–(2,2)
    // against (0,2)–(2,0) they are -4, 4, 4 and -4: both pairs have opposite signs, so the
    // segments cross.
    const double d1 = cross2d(p3, p4, p1);
    const double d2 = cross2d(p3, p4, p2);
    const double d3 = cross2d(p1, p2, p3);
    const double d4 = cross2d(p1, p2, p4);
    const auto opposite = [](double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); };
    if (opposite(d1, d2) && opposite(d3, d4))
        return true;
    // This eps bounds a cross product, not a distance: on a segment 10 long it admits points up to
    // 1e-10 off the line.
    constexpr double eps = 1e-9;
    if (std::fabs(d1) <= eps && onSegment(p3, p4, p1))
        return true;
    if (std::fabs(d2) <= eps && onSegment(p3, p4, p2))
        return true;
    if (std::fabs(d3) <= eps && onSegment(p1, p2, p3))
        return true;
    if (std::fabs(d4) <= eps && onSegment(p1, p2, p4))
        return true;
    return false;
}

bool fillRingHasNonAdjacentSelfIntersection(const Ring& ring)
{
    // A repeated point would make an edge of no length, and the edges before and after it would
    // then touch without being neighbours by index.
    const Ring r = dedupeConsecutiveRingPoints(ring);
    const std::size_t n = r.size();
    if (n < 4)
        return false;
    // Edges sorted by their left end; an edge is tested only against the earlier edges whose box
    // reaches it, so a ring of a thousand points costs thousands of tests, not half a million.
    // Touching counts within 1e-9, so boxes are widened by more than that.
    constexpr double margin = 1e-6;
    struct EdgeBox
    {
        double minX, maxX, minY, maxY;
        std::size_t index;
    };
    std::vector<EdgeBox> boxes(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& a = r[i];
        const QPointF& b = r[(i + 1) % n];
        boxes[i] = {std::min(a.x(), b.x()) - margin, std::max(a.x(), b.x()) + margin,
                    std::min(a.y(), b.y()) - margin, std::max(a.y(), b.y()) + margin, i};
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const EdgeBox& a, const EdgeBox& b) { return a.minX < b.minX; });
    std::vector<const EdgeBox*> active;
    for (const EdgeBox& box : boxes) {
        // Boxes come in order of minX, so an edge that ends left of this one cannot reach a later
        // one either.
        std::erase_if(active, [&](const EdgeBox* e) { return e->maxX < box.minX; });
        for (const EdgeBox* other : active) {
            if (other->maxY < box.minY || box.maxY < other->minY)
                continue;
            // With i the smaller index, i + 1 stays below n; only j + 1 has to wrap.
            const std::size_t i = std::min(box.index, other->index);
            const std::size_t j = std::max(box.index, other->index);
            // Neighbouring edges share a point; edge n − 1 is the neighbour of edge 0.
            if (j < i + 2 || (i == 0 && j == n - 1))
                continue;
            if (segmentsIntersectProper(r[i], r[i + 1], r[j], r[(j + 1) % n]))
                return true;
        }
        active.push_back(&box);
    }
    return false;
}

bool fillRingNeedsTopologyRepair(const Ring& ring)
{
    const Path64 p = prepareBucketRing(ring, 0.0);
    if (p.size() < 4)
        return false;
    PolyTree64 tree;
    // A failed union reads as no repair needed, which leaves the decision to the edge test.
    if (!clipPaths(ClipType::Union, FillRule::NonZero, {p}, {}, &tree, true))
        return false;
    return tree.children.size() > 1;
}

FillRings sanitizeFillRingsForTriangulation(const FillRings& rings, double simplifyTolerance,
                                            double minArea)
{
    if (rings.empty() || rings.front().size() < 3)
        return {};
    const Ring& outer = rings.front();
    // The second test catches what the union hides: a ring that loops over itself in the same
    // direction merges into one polygon under the non-zero rule.
    if (!fillRingNeedsTopologyRepair(outer) && !fillRingHasNonAdjacentSelfIntersection(outer))
        return rings;
    std::vector<Ring> holes;
    for (std::size_t i = 1; i < rings.size(); ++i) {
        if (rings[i].size() >= 3)
            holes.push_back(rings[i]);
    }
    const std::vector<BlobContourSet> sets =
        cleanBucketContourSets(outer, holes, simplifyTolerance, minArea);
    if (sets.empty())
        return {};
    std::size_t best = 0;
    double bestArea = absoluteArea(sets[0].outer);
    for (std::size_t i = 1; i < sets.size(); ++i) {
        const double area = absoluteArea(sets[i].outer);
        // On equal areas the earlier region stays.
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    FillRings out{sets[best].outer};
    for (const Ring& hole : sets[best].holes) {
        if (hole.size() >= 3)
            out.push_back(hole);
    }
    return out;
}

} // namespace ClipperUtil
