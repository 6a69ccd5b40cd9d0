/*
 * Turns ink and fill rings into convex polygons in four stages: integer clipping into one tree of
 * outlines and holes, thinning of the rings, triangulation, and greedy merging across shared
 * edges. convexPiecesFromDrawing runs them in that order, each on the output of the one before,
 * and nothing is kept between calls. From the triangulation on, polygons are lists of indices into
 * one vertex list per outline, so neighbours are found by comparing index pairs.
 * offsetClosedPolygon stands apart and shares only the integer scale and the area helper.
 */
#include "physics/physics_collision.h"

#include "geometry/clipper_util.h"
#include "geometry/point_simplification.h"
#include "geometry/ring_triangulation.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace PhysicsCollision {

namespace {

using ClipperUtil::Path64;
using ClipperUtil::Paths64;
using ClipperUtil::PolyTree64;

// One outer ring with the holes directly inside it.
struct ContourSet
{
    Points outer;
    std::vector<Points> holes;
};

Path64 collisionPath(const Points& ring)
{
    return ClipperUtil::pathFromRing(ring, kClipScale);
}

// A ring of at least 3 points turned to positive orientation, as an integer path.
void addPositiveRing(const Points& ring, Paths64& out)
{
    if (ring.size() < 3)
        return;
    Points oriented = ring;
    // Under the non-zero rule two overlapping rings of opposite winding sum to 0 and would cut a
    // hole in each other; wound alike they sum to 2 and stay filled.
    if (signedArea(oriented) < 0.0)
        std::reverse(oriented.begin(), oriented.end());
    out.push_back(collisionPath(oriented));
}

// Flattening the tree loses which hole belongs to which outline; the last union in
// convexPiecesFromDrawing rebuilds that nesting. A failed clip contributes no paths.
Paths64 unitePaths(const Paths64& subjects)
{
    PolyTree64 tree;
    if (!ClipperUtil::clipPaths(ClipperUtil::ClipType::Union, ClipperUtil::FillRule::NonZero,
                                subjects, {}, &tree))
        return {};
    return ClipperUtil::pathsFromPolyTree(tree);
}

// Thinned at the tolerance (integer units) with paths of fewer than 5 points left alone, back in
// pixels, without a closing point that repeats the first.
Points simplifiedRing(const Path64& path, double tolerance)
{
    std::vector<QPointF> integral;
    integral.reserve(path.size());
    for (const auto& p : path)
        integral.emplace_back(double(p.x), double(p.y));
    std::vector<int> kept;
    if (integral.size() < 5) {
        for (int i = 0; i < int(integral.size()); ++i)
            kept.push_back(i);
    } else {
        RamerDouglasPeucker(integral, tolerance, kept);
    }
    Points ring;
    ring.reserve(kept.size());
    for (int i : kept)
        ring.emplace_back(ClipperUtil::unscaledCoordinate(path[size_t(i)].x, kClipScale),
                          ClipperUtil::unscaledCoordinate(path[size_t(i)].y, kClipScale));
    if (ring.size() >= 2) {
        const QPointF gap = ring.back() - ring.front();
        // Distinct integer points lie at least 0.001 px apart, so this matches only an exact
        // repeat of the first point, which would leave an edge of no length.
        if (std::hypot(gap.x(), gap.y()) <= 1e-4)
            ring.pop_back();
    }
    return ring;
}

// An outer node with its holes; the islands inside those holes are emitted first.
void collectContourSets(const PolyTree64& outer, double tolerance, std::vector<ContourSet>& out)
{
    ContourSet set;
    set.outer = simplifiedRing(outer.polygon, tolerance);
    for (const PolyTree64& hole : outer.children) {
        Points ring = simplifiedRing(hole.polygon, tolerance);
        if (ring.size() >= 3)
            set.holes.push_back(std::move(ring));
        // An island is a solid outline of its own, so it starts a new set and may have holes
        // again.
        for (const PolyTree64& island : hole.children)
            collectContourSets(island, tolerance, out);
    }
    if (set.outer.size() >= 3)
        out.push_back(std::move(set));
}

double cross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

using Polygon = std::vector<int>;
using EdgeKey = std::pair<int, int>;

// With the smaller index first, the edge 7 to 3 of one polygon and 3 to 7 of its neighbour share
// one key.
EdgeKey edgeKey(int a, int b)
{
    return a < b ? EdgeKey(a, b) : EdgeKey(b, a);
}

// Drops, one at a time and always rescanning from the front, a vertex on the line through its
// neighbours, while 4 or more vertices remain.
void removeCollinear(Polygon& poly, const Points& v, double eps)
{
    bool removed = true;
    while (removed && poly.size() >= 4) {
        removed = false;
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF& p = v[size_t(poly[(i + n - 1) % n])];
            const QPointF& c = v[size_t(poly[i])];
            const QPointF& q = v[size_t(poly[(i + 1) % n])];
            // Twice the area of the triangle, not a distance: with eps 2, a vertex 0.1 px off a 10
            // px base is dropped and one 0.5 px off stays.
            const double area =
                (q.y() - p.y()) * (c.x() - p.x()) - (q.x() - p.x()) * (c.y() - p.y());
            if (std::abs(area) <= eps) {
                poly.erase(poly.begin() + std::ptrdiff_t(i));
                removed = true;
                break;
            }
        }
    }
}

// Expects positive orientation, where a convex polygon has no negative turn. Values down to -eps
// pass, so a slight dent still counts as convex.
bool isConvex(const Polygon& poly, const Points& v, double eps)
{
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        if (cross(v[size_t(poly[i])], v[size_t(poly[(i + 1) % n])], v[size_t(poly[(i + 2) % n])]) <
            -eps)
            return false;
    return true;
}

// Polygon a and b across the edge `key`, or nothing when the edge does not run opposite ways.
bool tryMerge(const Polygon& a, const Polygon& b, const EdgeKey& key, const Points& v, double eps,
              int maxVertices, Polygon& merged)
{
    const size_t n = a.size();
    const size_t m = b.size();
    size_t j = n;
    for (size_t i = 0; i < n; ++i) {
        if (edgeKey(a[i], a[(i + 1) % n]) == key) {
            j = i;
            break;
        }
    }
    if (j == n)
        return false;
    const int vIndex = a[j];
    const int uIndex = a[(j + 1) % n];
    size_t k = m;
    for (size_t i = 0; i < m; ++i) {
        // Neighbours of the same winding run along their shared edge in opposite directions. The
        // same direction would put both on one side of it, so that pair is refused.
        if (b[i] == uIndex && b[(i + 1) % m] == vIndex) {
            k = i;
            break;
        }
    }
    if (k == m)
        return false;
    merged.clear();
    merged.reserve(n + m - 2);
    // Walks all of a from u round to v, then b's vertices after v, without the shared two: {0, 1,
    // 2} and {0, 2, 3} across edge (0, 2) give {0, 1, 2, 3}.
    for (size_t t = 0; t < n; ++t)
        merged.push_back(a[(j + 1 + t) % n]);
    for (size_t t = 2; t < m; ++t)
        merged.push_back(b[(k + t) % m]);
    // A join can leave an end of the removed edge in the middle of a straight side; dropping it
    // first keeps it from counting against the vertex limit.
    removeCollinear(merged, v, eps);
    return merged.size() >= 3 && int(merged.size()) <= maxVertices && isConvex(merged, v, eps);
}

// Greedy merging of neighbouring polygons, edge keys visited in ascending order and restarting
// after every accepted merge. A key whose two polygons are unchanged since it was refused would
// be refused again (positions only shift, keeping their order), so only the keys touched by a
// merge are looked at again: the same result as a full restart, without its quadratic cost.
std::vector<Polygon> mergeConvex(std::vector<Polygon> polys, const Points& v, double eps,
                                 int maxVertices)
{
    std::vector<bool> alive(polys.size(), true);
    std::map<EdgeKey, std::vector<int>> edges; // polygon ids ascending: their list order
    auto addEdges = [&](int id, std::set<EdgeKey>* touched) {
        const Polygon& p = polys[size_t(id)];
        for (size_t i = 0; i < p.size(); ++i) {
            const EdgeKey key = edgeKey(p[i], p[(i + 1) % p.size()]);
            std::vector<int>& owners = edges[key];
            // Sorted insertion keeps the lower id first, and that one becomes a in the merge,
            // whatever the order in which edges were added.
            owners.insert(std::lower_bound(owners.begin(), owners.end(), id), id);
            if (touched)
                touched->insert(key);
        }
    };
    auto removeEdges = [&](int id, std::set<EdgeKey>& touched) {
        const Polygon& p = polys[size_t(id)];
        for (size_t i = 0; i < p.size(); ++i) {
            const EdgeKey key = edgeKey(p[i], p[(i + 1) % p.size()]);
            auto it = edges.find(key);
            if (it == edges.end())
                continue;
            auto& owners = it->second;
            owners.erase(std::remove(owners.begin(), owners.end(), id), owners.end());
            touched.insert(key);
            if (owners.empty())
                edges.erase(it);
        }
    };
    for (int id = 0; id < int(polys.size()); ++id)
        addEdges(id, nullptr);
    std::set<EdgeKey> due;
    for (const auto& entry : edges)
        due.insert(entry.first);

    Polygon merged;
    // A refused key stays out until a merge touches it again, and every merge removes one polygon,
    // so the loop ends.
    while (!due.empty()) {
        const EdgeKey key = *due.begin();
        due.erase(due.begin());
        const auto it = edges.find(key);
        // A single owner means there is no polygon across the edge; a missing key belonged to an
        // edge that a merge dissolved.
        if (it == edges.end() || it->second.size() != 2)
            continue;
        const int a = it->second[0];
        const int b = it->second[1];
        if (!tryMerge(polys[size_t(a)], polys[size_t(b)], key, v, eps, maxVertices, merged))
            continue;
        // Both calls must come before polys changes, because removeEdges finds the keys from the
        // old vertices. The result takes a's slot and b's is only emptied, so the other ids stay
        // valid.
        removeEdges(a, due);
        removeEdges(b, due);
        polys[size_t(a)] = merged;
        polys[size_t(b)].clear();
        alive[size_t(b)] = false;
        addEdges(a, &due);
        // Keys no longer present fall out at their turn.
    }
    std::vector<Polygon> result;
    for (size_t i = 0; i < polys.size(); ++i)
        if (alive[i])
            result.push_back(std::move(polys[i]));
    return result;
}

void decomposeSet(const ContourSet& set, double minArea, double eps, int maxVertices,
                  std::vector<Points>& out)
{
    std::vector<Points> rings;
    Points outer = set.outer;
    if (signedArea(outer) < 0.0)
        std::reverse(outer.begin(), outer.end());
    rings.push_back(std::move(outer));
    for (const Points& hole : set.holes) {
        if (hole.size() <= 2)
            continue;
        Points h = hole;
        if (signedArea(h) > 0.0)
            std::reverse(h.begin(), h.end());
        rings.push_back(std::move(h));
    }
    if (rings.front().size() <= 2)
        return;
    // Must hold the rings in the order and winding passed to the triangulation, because its
    // indices count through all of them as one list.
    Points v;
    for (const Points& ring : rings)
        v.insert(v.end(), ring.begin(), ring.end());
    const std::vector<std::uint32_t> indices = triangulateRingsWithHoles(rings);
    if (indices.size() < 3)
        return;
    std::vector<Polygon> polys;
    polys.reserve(indices.size() / 3);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Polygon tri{int(indices[i]), int(indices[i + 1]), int(indices[i + 2])};
        // tryMerge needs shared edges to run opposite ways and isConvex needs positive turns, so a
        // triangle wound the other way is flipped.
        if (cross(v[size_t(tri[0])], v[size_t(tri[1])], v[size_t(tri[2])]) < 0.0)
            std::swap(tri[0], tri[2]);
        polys.push_back(std::move(tri));
    }
    for (const Polygon& poly : mergeConvex(std::move(polys), v, eps, maxVertices)) {
        if (poly.size() < 3)
            continue;
        Points piece;
        piece.reserve(poly.size());
        for (int index : poly)
            piece.push_back(v[size_t(index)]);
        // Tested after merging, so a sliver survives as part of a larger piece and only what is
        // still small on its own is dropped.
        if (std::abs(signedArea(piece)) >= minArea)
            out.push_back(std::move(piece));
    }
}

} // namespace

// The modulo closes the ring from the last point to the first. (0, 0), (10, 0), (10, 10), (0, 10)
// sums to 200 and gives 100; the reverse order gives -100.
double signedArea(const Points& polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % n];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum * 0.5;
}

std::vector<Points> convexPiecesFromDrawing(const QPainterPath& drawingPath,
                                            const std::vector<Points>& outerRings,
                                            const std::vector<Points>& holeRings,
                                            double simplifyTolerance, double minArea,
                                            int maxVertices)
{
    const int limit = maxVertices >= 4 ? maxVertices : 3;
    // Compared with cross products, which are twice an area: a minArea of 40 gives eps 2, a
    // triangle of 1 square pixel. The floor leaves room for rounding when minArea is 0.
    const double eps = std::max(0.05 * minArea, 1e-6);

    Paths64 shapes;
    if (!drawingPath.isEmpty()) {
        const Paths64 ink = ClipperUtil::pathsFromQPainterPath(drawingPath, kClipScale);
        if (!ink.empty())
            for (Path64& p : unitePaths(ink))
                shapes.push_back(std::move(p));
    }
    Paths64 outers;
    for (const Points& ring : outerRings)
        addPositiveRing(ring, outers);
    if (!outers.empty()) {
        // Holes are taken from the fills alone: ink lying over a hole stays solid, and without an
        // outer ring the holes have no effect.
        Paths64 holes;
        for (const Points& ring : holeRings)
            addPositiveRing(ring, holes);
        if (holes.empty()) {
            for (Path64& p : unitePaths(outers))
                shapes.push_back(std::move(p));
        } else {
            PolyTree64 tree;
            if (ClipperUtil::clipPaths(ClipperUtil::ClipType::Difference,
                                       ClipperUtil::FillRule::NonZero, outers, holes, &tree))
                for (Path64& p : ClipperUtil::pathsFromPolyTree(tree))
                    shapes.push_back(std::move(p));
        }
    }
    if (shapes.empty())
        return {};
    // Ink and fills may overlap, so they are joined once more; otherwise pieces of both would
    // cover the shared area.
    PolyTree64 tree;
    if (!ClipperUtil::clipPaths(ClipperUtil::ClipType::Union, ClipperUtil::FillRule::NonZero,
                                shapes, {}, &tree))
        return {};

    // The thinning works on integer units: 1.5 px becomes 1500. A negative tolerance counts as 0.
    const double tolerance = std::max(simplifyTolerance, 0.0) * kClipScale;
    std::vector<ContourSet> sets;
    for (const PolyTree64& outer : tree.children)
        collectContourSets(outer, tolerance, sets);

    std::vector<Points> pieces;
    for (const ContourSet& set : sets)
        decomposeSet(set, minArea, eps, limit, pieces);
    return pieces;
}

std::vector<Points> convexPiecesFromOutline(const QPainterPath& outline, double simplifyTolerance,
                                            double minArea, int maxVertices)
{
    return convexPiecesFromDrawing(outline, {}, {}, simplifyTolerance, minArea, maxVertices);
}

Points offsetClosedPolygon(const Points& polygon, double distance)
{
    if (polygon.size() < 3)
        return {};
    if (std::abs(distance) <= 1e-9)
        return polygon;
    Path64 path = collisionPath(polygon);
    if (path.size() >= 2 && path.back() == path.front())
        path.pop_back();
    if (path.size() < 3)
        return {};
    if (signedArea(ClipperUtil::ringFromPath(path, 1.0)) < 0.0)
        std::reverse(path.begin(), path.end());

    ClipperUtil::OffsetOptions options;
    options.joinType = ClipperUtil::JoinType::Miter;
    options.endType = ClipperUtil::EndType::Polygon;
    // Corners of 60 degrees or more stay pointed, as their mitre reaches at most twice the
    // distance (1.41 times at a right angle); sharper ones are cut off instead of growing long
    // spikes.
    options.miterLimit = 2.0;
    options.arcTolerance = 0.0;
    PolyTree64 tree;
    if (!ClipperUtil::offsetPaths({path}, distance * kClipScale, options, &tree))
        return {};
    const Paths64 results = ClipperUtil::pathsFromPolyTree(tree);
    const Path64* best = nullptr;
    double bestArea = 0.0;
    // Shrinking can split a polygon at a narrow waist; only the largest part is returned.
    for (const Path64& candidate : results) {
        const double area = std::abs(signedArea(ClipperUtil::ringFromPath(candidate, 1.0)));
        if (!best || area > bestArea) {
            best = &candidate;
            bestArea = area;
        }
    }
    // Measured in integer units: 1000 of them are 0.001 square pixel, so a smaller remnant counts
    // as vanished.
    if (!best || bestArea < 1000.0)
        return {};
    Points ring = ClipperUtil::ringFromPath(*best, kClipScale);
    if (ring.size() >= 2) {
        const QPointF gap = ring.back() - ring.front();
        if (std::hypot(gap.x(), gap.y()) <= 1e-4)
            ring.pop_back();
    }
    if (ring.size() < 3)
        return {};
    return ring;
}

} // namespace PhysicsCollision
