/*
 * Turns rings into triangles appended to a mesh, and readies curves and self-crossing rings for
 * that. A single ring is cut ear by ear, with a fan as the last resort. Rings with holes are
 * cleaned, wound in opposite directions and triangulated together, after being rebuilt into
 * separate regions if the outer ring crosses itself. Vertices are stored as x, y pairs, so a
 * vertex's index is half its float offset. New data goes on the end, which lets one mesh collect
 * several shapes and lets a failed attempt be cut off again.
 */
#include "geometry/polygon_triangulation.h"

#include "geometry/bucket_regions.h"
#include "geometry/fill_ring_repair.h"
#include "geometry/ring_triangulation.h"
#include "geometry/stroke_model.h"

#include <algorithm>
#include <cmath>

namespace {

// A plain square root: ring coordinates are far from overflow, and hypot's extra care costs
// several times as much on rings of tens of thousands of points.
double triangulationDistance(const QPointF& a, const QPointF& b)
{
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

double triangulationCross(const QPointF& u, const QPointF& v)
{
    return u.x() * v.y() - u.y() * v.x();
}

bool triangulationRingFinite(const ClipperUtil::Ring& ring)
{
    for (const QPointF& p : ring) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return true;
}

// Drops a last point within 0.001 of the first (a closing duplicate), for rings of 2 or more.
void dropClosingDuplicate(ClipperUtil::Ring& ring)
{
    if (ring.size() >= 2 && triangulationDistance(ring.front(), ring.back()) <= 0.001)
        ring.pop_back();
}

// Undoes an attempt by restoring the sizes noted before it. This works because attempts only
// append, so whatever the mesh held earlier is untouched.
void cutMeshBack(DrawingStrokeMesh& mesh, std::size_t vertexFloats, std::size_t indexCount)
{
    mesh.vertices.resize(vertexFloats);
    mesh.indices.resize(indexCount);
}

} // namespace

ClipperUtil::Ring cleanRingPoints(const ClipperUtil::Ring& ring)
{
    ClipperUtil::Ring out;
    if (ring.empty())
        return out;
    out.reserve(ring.size());
    out.push_back(ring.front());
    for (std::size_t i = 1; i < ring.size(); ++i) {
        // Measured from the last point kept, not from the previous one, so small steps add up: of
        // points at 0, 0.2 and 0.4 along a line, 0 and 0.4 stay.
        if (triangulationDistance(ring[i], out.back()) > 0.25)
            out.push_back(ring[i]);
    }
    if (out.size() >= 2 && triangulationDistance(out.front(), out.back()) <= 0.25)
        out.pop_back();
    return out;
}

std::uint32_t appendMeshVertex(DrawingStrokeMesh& mesh, const QPointF& point)
{
    // Taken before the push: with 10 floats stored the new vertex gets index 5.
    const std::uint32_t index = std::uint32_t(mesh.vertices.size() / 2);
    mesh.vertices.push_back(float(point.x()));
    mesh.vertices.push_back(float(point.y()));
    return index;
}

void appendMeshTriangle(DrawingStrokeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    mesh.indices.push_back(a);
    mesh.indices.push_back(b);
    mesh.indices.push_back(c);
}

// Repeatedly cuts off a convex corner whose triangle contains no other corner. The vertices and
// the triangles found so far stay in the mesh even when it returns false, so the caller has to cut
// them back. Each cut may test every corner against every other, which makes large rings slow.
bool earClipPolygonIntoMesh(const ClipperUtil::Ring& points, DrawingStrokeMesh& mesh)
{
    const std::size_t trianglesBefore = mesh.indices.size() / 3;
    if (points.size() < 3)
        return false;
    ClipperUtil::Ring work = points;
    const bool closedTwice = work.front() == work.back();
    if (closedTwice)
        work.pop_back();
    if (work.size() > 2) {
        // The ear test below takes a positive turn as convex, so the ring has to run in the
        // positive direction.
        if (ClipperUtil::signedArea(work) < 0.0)
            std::reverse(work.begin(), work.end());
        const std::size_t n = work.size();
        std::vector<std::uint32_t> vertexOf(n);
        for (std::size_t i = 0; i < n; ++i)
            vertexOf[i] = appendMeshVertex(mesh, work[i]);
        // Holds positions in work of the corners not yet cut; vertexOf turns them into mesh
        // indices.
        std::vector<std::size_t> corners(n);
        for (std::size_t i = 0; i < n; ++i)
            corners[i] = i;
        const std::size_t passLimit = n * n;
        std::size_t passes = 0;
        while (corners.size() >= 3 && passes < passLimit) {
            const std::size_t count = corners.size();
            bool clipped = false;
            for (std::size_t j = 0; j < count; ++j) {
                const std::size_t prev = corners[(j + count - 1) % count];
                const std::size_t cur = corners[j];
                const std::size_t next = corners[(j + 1) % count];
                const QPointF& p = work[prev];
                const QPointF& c = work[cur];
                const QPointF& nx = work[next];
                // Twice the signed area of the corner's triangle: (0,0), (4,0), (4,4) gives 16.
                // Reflex and straight corners come out at or below the limit and are no ears.
                const double convex =
                    (nx.y() - p.y()) * (c.x() - p.x()) - (nx.x() - p.x()) * (c.y() - p.y());
                if (convex <= 1e-9)
                    continue;
                bool blocked = false;
                for (const std::size_t other : corners) {
                    if (other == prev || other == cur || other == next)
                        continue;
                    const QPointF& q = work[other];
                    const double d1 = triangulationCross(c - p, q - p);
                    const double d2 = triangulationCross(nx - c, q - c);
                    const double d3 = triangulationCross(p - nx, q - nx);
                    const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
                    const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
                    // The point is outside only if the signs are mixed. For the triangle (0,0),
                    // (4,0), (4,4), the point (3,1) gives 4, 4 and 8 and blocks the ear, while
                    // (1,3) gives 12, 12 and -8 and does not. A point on an edge gives a zero and
                    // blocks as well.
                    if (!(hasNegative && hasPositive)) {
                        blocked = true;
                        break;
                    }
                }
                if (blocked)
                    continue;
                appendMeshTriangle(mesh, vertexOf[prev], vertexOf[cur], vertexOf[next]);
                corners.erase(corners.begin() + std::ptrdiff_t(j));
                ++passes;
                clipped = true;
                // The erase has shifted the positions and made count stale, so the search starts
                // afresh.
                break;
            }
            if (!clipped)
                break;
        }
        // The loop normally cuts the last three corners too. They are left over when they form a
        // flat triangle, which is added all the same to reach the expected count.
        if (corners.size() == 3)
            appendMeshTriangle(mesh, vertexOf[corners[0]], vertexOf[corners[1]],
                               vertexOf[corners[2]]);
    }
    // A simple ring of m corners makes m - 2 triangles, so a square needs 2; fewer means the
    // clipping got stuck. A repeated closing point is not counted as a corner.
    const std::size_t m = points.size() - (closedTwice ? 1 : 0);
    const std::size_t wanted = m >= 3 ? m - 2 : 0;
    return mesh.indices.size() / 3 - trianglesBefore >= wanted;
}

void triangulatePolygonIntoMesh(const ClipperUtil::Ring& ring, DrawingStrokeMesh& mesh)
{
    ClipperUtil::Ring clean = cleanRingPoints(ring);
    if (clean.size() < 3)
        return;
    if (ClipperUtil::signedArea(clean) < 0.0)
        std::reverse(clean.begin(), clean.end());
    const std::size_t vertexFloats = mesh.vertices.size();
    const std::size_t indexCount = mesh.indices.size();
    if (earClipPolygonIntoMesh(clean, mesh))
        return;
    cutMeshBack(mesh, vertexFloats, indexCount);
    ClipperUtil::Ring reversed(clean.rbegin(), clean.rend());
    if (earClipPolygonIntoMesh(reversed, mesh))
        return;
    cutMeshBack(mesh, vertexFloats, indexCount);
    // A fan always gives some result: 6 points make 4 triangles around the first. It is exact for
    // a convex ring; for others the triangles may overlap or reach outside the outline.
    std::vector<std::uint32_t> fan;
    fan.reserve(clean.size());
    for (const QPointF& p : clean)
        fan.push_back(appendMeshVertex(mesh, p));
    for (std::size_t i = 2; i < fan.size(); ++i)
        appendMeshTriangle(mesh, fan[0], fan[i - 1], fan[i]);
}

// Every return of false comes before the first append, so the mesh is then unchanged and needs no
// cutting back.
bool earcutRingsIntoMesh(const ClipperUtil::FillRings& rings, DrawingStrokeMesh& mesh)
{
    if (rings.empty() || rings.front().size() < 3)
        return false;
    ClipperUtil::FillRings kept;
    kept.reserve(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        ClipperUtil::Ring ring = cleanRingPoints(rings[i]);
        dropClosingDuplicate(ring);
        if (ring.size() < 3)
            continue;
        // A ring with an infinite or undefined coordinate is given area 0, so the check below
        // rejects it along with flat ones. An outer ring that fails ends the call, while a hole
        // that fails is merely left out.
        const double area = triangulationRingFinite(ring) ? ClipperUtil::signedArea(ring) : 0.0;
        if (std::abs(area) < 1e-6) {
            if (i == 0)
                return false;
            continue;
        }
        // Outer rings end up with positive area and holes with negative: a hole of area 12 is
        // reversed to -12.
        if ((i == 0 && area < 0.0) || (i > 0 && area > 0.0))
            std::reverse(ring.begin(), ring.end());
        kept.push_back(std::move(ring));
    }
    if (kept.empty() || kept.front().size() < 3)
        return false;
    const std::vector<std::uint32_t> indices = triangulateRingsWithHoles(kept);
    if (indices.size() < 3)
        return false;
    const std::uint32_t base = std::uint32_t(mesh.vertices.size() / 2);
    std::size_t pointCount = 0;
    for (const ClipperUtil::Ring& ring : kept)
        pointCount += ring.size();
    mesh.vertices.reserve(mesh.vertices.size() + 2 * pointCount);
    // The indices count points through the rings in the order of kept, so the vertices must be
    // appended in that same order.
    for (const ClipperUtil::Ring& ring : kept) {
        for (const QPointF& p : ring)
            appendMeshVertex(mesh, p);
    }
    mesh.indices.reserve(mesh.indices.size() + indices.size());
    for (const std::uint32_t index : indices)
        mesh.indices.push_back(index + base);
    return true;
}

void triangulatePolygonWithHoles(const ClipperUtil::FillRings& rings, DrawingStrokeMesh& mesh)
{
    if (rings.empty() || rings.front().size() < 3)
        return;
    const ClipperUtil::Ring& outer = rings.front();
    if (!ClipperUtil::fillRingNeedsTopologyRepair(outer) &&
        !ClipperUtil::fillRingHasNonAdjacentSelfIntersection(outer)) {
        earcutRingsIntoMesh(rings, mesh);
        return;
    }
    std::vector<ClipperUtil::Ring> holes;
    for (std::size_t i = 1; i < rings.size(); ++i) {
        if (rings[i].size() > 2)
            holes.push_back(rings[i]);
    }
    // The 0.35 is the simplify tolerance and the 1.0 the smallest area.
    const std::vector<BlobContourSet> sets =
        ClipperUtil::cleanBucketContourSets(outer, holes, 0.35, 1.0);
    // Every region is drawn, unlike in sanitizeFillRingsForTriangulation, which keeps the largest
    // alone.
    for (const BlobContourSet& set : sets) {
        if (set.outer.size() <= 2)
            continue;
        ClipperUtil::FillRings list{set.outer};
        for (const ClipperUtil::Ring& hole : set.holes) {
            if (hole.size() > 2)
                list.push_back(hole);
        }
        earcutRingsIntoMesh(list, mesh);
    }
}

void appendRingPointIfDistinct(ClipperUtil::Ring& points, const QPointF& point)
{
    // Compares with the last point only; a point may still coincide with an earlier one.
    if (!points.empty() && triangulationDistance(points.back(), point) < 0.001)
        return;
    points.push_back(point);
}

// Appends the curve's points except p0, which the caller has to have added. The depth limit stops
// the halving after eight levels, so one cubic yields at most 256 points.
void flattenThickCubicAdaptive(ClipperUtil::Ring& points, const ThickCubic& cubic, int depth)
{
    const QPointF mid = evalThickCubic(cubic, 0.5);
    const double chord = triangulationDistance(cubic.p0, cubic.p3);
    const double bow = triangulationDistance(mid, (cubic.p0 + cubic.p3) * 0.5);
    // The chord limit also splits straight pieces, and symmetric S-shapes whose middle lies on the
    // chord and so shows no bow. An evenly spaced straight cubic 20 long is halved to 10 and then
    // to 5, giving four pieces.
    if (depth <= 7 && (chord > 8.0 || bow > 1.5)) {
        // De Casteljau at the middle; both halves keep the parent's pressures.
        const QPointF ab = (cubic.p0 + cubic.cp1) * 0.5;
        const QPointF bc = (cubic.cp1 + cubic.cp2) * 0.5;
        const QPointF cd = (cubic.cp2 + cubic.p3) * 0.5;
        const QPointF abc = (ab + bc) * 0.5;
        const QPointF bcd = (bc + cd) * 0.5;
        const QPointF m = (abc + bcd) * 0.5;
        ThickCubic first = cubic;
        first.cp1 = ab;
        first.cp2 = abc;
        first.p3 = m;
        ThickCubic second = cubic;
        second.p0 = m;
        second.cp1 = bcd;
        second.cp2 = cd;
        // The first half must go first so that the points run from p0 to p3.
        flattenThickCubicAdaptive(points, first, depth + 1);
        flattenThickCubicAdaptive(points, second, depth + 1);
        return;
    }
    appendRingPointIfDistinct(points, cubic.p3);
}

// Takes a ring off the stack, cuts it in two at the first crossing found and puts both loops back,
// until a ring shows no more crossings and goes into the result.
ClipperUtil::FillRings splitSelfIntersectingRing(const ClipperUtil::Ring& ring)
{
    ClipperUtil::FillRings result;
    if (ring.size() < 2)
        return result;
    ClipperUtil::FillRings stack{cleanRingPoints(ring)};
    int splits = 0;
    // Stops after 32 splits, which bounds the work on badly tangled rings.
    while (!stack.empty() && splits <= 31) {
        const ClipperUtil::Ring r = cleanRingPoints(stack.back());
        stack.pop_back();
        if (r.size() <= 1)
            continue;
        const std::size_t n = r.size();
        bool crossed = false;
        for (std::size_t k = 0; k + 1 < n && !crossed; ++k) {
            const QPointF d = r[k + 1] - r[k];
            // Starts two edges on, because neighbouring edges share a point.
            for (std::size_t m = k + 2; m + 1 < n; ++m) {
                const QPointF e = r[m + 1] - r[m];
                const double denom = triangulationCross(d, e);
                // Parallel edges, overlapping ones included, have no single crossing point and
                // would divide by almost zero.
                if (std::abs(denom) <= 1e-12)
                    continue;
                const QPointF w = r[m] - r[k];
                const double t = triangulationCross(w, e) / denom;
                const double u = triangulationCross(w, d) / denom;
                // The ends are left out on purpose: the crossing becomes a corner of both loops,
                // and counting it again would split them without end.
                if (!(t > 1e-9 && t < 0.999999999 && u > 1e-9 && u < 0.999999999))
                    continue;
                const QPointF x = r[k] + d * t;
                // For (0,0), (4,4), (0,4), (4,0) edges 0 and 2 cross at t = u = 0.5, so x is
                // (2,2). One loop is x, (4,4), (0,4), the other x, (4,0), (0,0); both keep the
                // ring's order of points.
                ClipperUtil::Ring a{x};
                a.insert(a.end(), r.begin() + std::ptrdiff_t(k + 1),
                         r.begin() + std::ptrdiff_t(m + 1));
                ClipperUtil::Ring b{x};
                b.insert(b.end(), r.begin() + std::ptrdiff_t(m + 1), r.end());
                b.insert(b.end(), r.begin(), r.begin() + std::ptrdiff_t(k + 1));
                stack.push_back(std::move(a));
                stack.push_back(std::move(b));
                ++splits;
                crossed = true;
                break;
            }
        }
        if (!crossed)
            result.push_back(r);
    }
    // Rings still waiting when the limit was reached are passed on uncut, so no part of the
    // outline is lost.
    for (const ClipperUtil::Ring& left : stack) {
        if (left.size() >= 2)
            result.push_back(left);
    }
    return result;
}

bool replaceOuterRingWithLoops(ClipperUtil::FillRings& rings, const ClipperUtil::FillRings& loops)
{
    if (loops.size() < 2)
        return false;
    // Built aside so that rings stays as it was whenever fewer than two loops survive the
    // cleaning.
    ClipperUtil::FillRings kept;
    for (const ClipperUtil::Ring& loop : loops) {
        if (loop.size() <= 2)
            continue;
        ClipperUtil::Ring clean = cleanRingPoints(loop);
        dropClosingDuplicate(clean);
        if (clean.size() > 2)
            kept.push_back(std::move(clean));
    }
    if (kept.size() < 2)
        return false;
    // The former holes follow the loops in their old order, and the old outer ring is dropped.
    for (std::size_t i = 1; i < rings.size(); ++i)
        kept.push_back(rings[i]);
    rings = std::move(kept);
    return true;
}
