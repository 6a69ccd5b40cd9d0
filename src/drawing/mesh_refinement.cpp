/*
 * Refines a triangle mesh by adding vertices at edge midpoints, either on long edges only or on
 * every edge. The entry point checks the mesh, derives the length limit and picks the mode, then
 * runs its passes on a copy. Each pass reads the current index list, appends midpoints to the
 * vertices and builds a new index list. A midpoint table that lives for one pass lets the
 * triangles on an edge use the same new vertex.
 */
#include "drawing/mesh_refinement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// Midpoints of one pass: one per edge, whichever triangle asks first.
class EdgeMidpoints
{
public:
    EdgeMidpoints(DrawingStrokeMesh& mesh, std::size_t indexCount) : mesh_(mesh)
    {
        // Three indices ask for at most three midpoints, so this many entries last the whole pass
        // without a rehash.
        map_.max_load_factor(1.0f);
        map_.reserve(indexCount);
    }

    std::uint32_t at(std::uint32_t p, std::uint32_t q)
    {
        // The larger index goes in the high half, so neighbours that walk the edge in opposite
        // directions, as (2, 7) and (7, 2), get the same key.
        const std::uint64_t key = (std::uint64_t(std::max(p, q)) << 32) | std::min(p, q);
        const auto found = map_.find(key);
        if (found != map_.end())
            return found->second;
        // Both coordinates are computed before anything is appended, because growing the vector
        // can move its storage.
        const float x =
            (mesh_.vertices[2 * std::size_t(p)] + mesh_.vertices[2 * std::size_t(q)]) * 0.5f;
        const float y =
            (mesh_.vertices[2 * std::size_t(p) + 1] + mesh_.vertices[2 * std::size_t(q) + 1]) *
            0.5f;
        // Vertices are flat x, y pairs, so half the size is the next free number: 10 floats hold
        // vertices 0 to 4 and the midpoint becomes 5.
        const std::uint32_t index = std::uint32_t(mesh_.vertices.size() / 2);
        mesh_.vertices.push_back(x);
        mesh_.vertices.push_back(y);
        map_.emplace(key, index);
        return index;
    }

private:
    DrawingStrokeMesh& mesh_;
    std::unordered_map<std::uint64_t, std::uint32_t> map_;
};

double refineEdgeLength(const DrawingStrokeMesh& mesh, std::uint32_t p, std::uint32_t q)
{
    const double dx =
        double(mesh.vertices[2 * std::size_t(p)]) - double(mesh.vertices[2 * std::size_t(q)]);
    const double dy = double(mesh.vertices[2 * std::size_t(p) + 1]) -
                      double(mesh.vertices[2 * std::size_t(q) + 1]);
    return std::hypot(dx, dy);
}

void pushRefineTriangle(std::vector<std::uint32_t>& out, std::uint32_t a, std::uint32_t b,
                        std::uint32_t c)
{
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// One adaptive pass; false when no triangle had a long edge (the mesh is left as it was).
bool splitLongEdgesOnce(DrawingStrokeMesh& mesh, double h)
{
    // One or two trailing indices that form no triangle are ignored, and they are gone once a new
    // list replaces the old one.
    const std::size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    EdgeMidpoints mid(mesh, count);
    std::vector<std::uint32_t> out;
    out.reserve(count * 2);
    bool split = false;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        // The choice rests on edge length alone, so two triangles sharing an edge decide alike and
        // no midpoint ends up on a neighbour's unsplit edge. A warp could otherwise open a crack
        // there.
        const bool ab = refineEdgeLength(mesh, a, b) > h;
        const bool bc = refineEdgeLength(mesh, b, c) > h;
        const bool ca = refineEdgeLength(mesh, c, a) > h;
        if (!ab && !bc && !ca) {
            pushRefineTriangle(out, a, b, c);
            continue;
        }
        split = true;
        // All cases below keep the winding order of a, b, c. With three long edges the triangle
        // becomes three corner triangles and one in the middle.
        if (ab && bc && ca) {
            const std::uint32_t mab = mid.at(a, b);
            const std::uint32_t mbc = mid.at(b, c);
            const std::uint32_t mca = mid.at(c, a);
            pushRefineTriangle(out, a, mab, mca);
            pushRefineTriangle(out, mab, b, mbc);
            pushRefineTriangle(out, mca, mbc, c);
            pushRefineTriangle(out, mab, mbc, mca);
        } else if (ab && bc) {
            // Two long edges: the corner between them is cut off as one triangle, and the
            // remaining four-sided piece is divided by a diagonal, here from mab to c.
            const std::uint32_t mab = mid.at(a, b);
            const std::uint32_t mbc = mid.at(b, c);
            pushRefineTriangle(out, a, mab, c);
            pushRefineTriangle(out, mab, mbc, c);
            pushRefineTriangle(out, mab, b, mbc);
        } else if (ab && ca) {
            const std::uint32_t mab = mid.at(a, b);
            const std::uint32_t mca = mid.at(c, a);
            pushRefineTriangle(out, mab, b, c);
            pushRefineTriangle(out, mab, c, mca);
            pushRefineTriangle(out, a, mab, mca);
        } else if (bc && ca) {
            const std::uint32_t mbc = mid.at(b, c);
            const std::uint32_t mca = mid.at(c, a);
            pushRefineTriangle(out, a, b, mbc);
            pushRefineTriangle(out, a, mbc, mca);
            pushRefineTriangle(out, mbc, c, mca);
        } else if (ab) {
            // One long edge: a cut from its midpoint to the opposite corner gives two triangles.
            const std::uint32_t mab = mid.at(a, b);
            pushRefineTriangle(out, a, mab, c);
            pushRefineTriangle(out, mab, b, c);
        } else if (bc) {
            const std::uint32_t mbc = mid.at(b, c);
            pushRefineTriangle(out, a, b, mbc);
            pushRefineTriangle(out, a, mbc, c);
        } else {
            const std::uint32_t mca = mid.at(c, a);
            pushRefineTriangle(out, a, b, mca);
            pushRefineTriangle(out, b, c, mca);
        }
    }
    // Without a split no midpoint was requested either, so the vertices are unchanged as well.
    if (split)
        mesh.indices = std::move(out);
    return split;
}

// Turns each triangle into four of half the edge length, whatever its size. Every edge is split,
// so neighbours always match.
void subdivideUniformlyOnce(DrawingStrokeMesh& mesh)
{
    const std::size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    EdgeMidpoints mid(mesh, count);
    std::vector<std::uint32_t> out;
    out.reserve(count * 4);
    for (std::size_t n = 0; n < count; n += 3) {
        const std::uint32_t i = mesh.indices[n];
        const std::uint32_t j = mesh.indices[n + 1];
        const std::uint32_t k = mesh.indices[n + 2];
        const std::uint32_t f = mid.at(i, j);
        const std::uint32_t g = mid.at(j, k);
        const std::uint32_t e = mid.at(k, i);
        pushRefineTriangle(out, i, f, e);
        pushRefineTriangle(out, f, j, g);
        pushRefineTriangle(out, e, g, k);
        pushRefineTriangle(out, f, g, e);
    }
    mesh.indices = std::move(out);
}

} // namespace

DrawingStrokeMesh refineFillMeshForWarp(const DrawingStrokeMesh& mesh, double maxEdgeLength)
{
    const std::size_t vertexCount = mesh.vertices.size() / 2;
    if (mesh.indices.size() < 3 || vertexCount < 3)
        return mesh;
    // An index past the vertices would read outside them; such a mesh is left alone.
    for (const std::uint32_t index : mesh.indices) {
        if (index >= vertexCount)
            return mesh;
    }
    double minX = mesh.vertices[0], maxX = minX, minY = mesh.vertices[1], maxY = minY;
    for (std::size_t v = 1; v < vertexCount; ++v) {
        const double x = mesh.vertices[2 * v];
        const double y = mesh.vertices[2 * v + 1];
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double diagonal = std::hypot(maxX - minX, maxY - minY);
    // Rejects meshes collapsed to a point, and NaN extents through the negated comparison.
    if (!(diagonal > 0.001))
        return mesh;
    const bool explicitLength = maxEdgeLength > 0.0;
    // In the automatic mode a diagonal of 400 gives a limit of 10.
    const double h = explicitLength ? std::clamp(maxEdgeLength, 4.0, 32.0)
                                    : std::clamp(0.025 * diagonal, 4.0, 24.0);
    const std::size_t count = mesh.indices.size() - mesh.indices.size() % 3;
    double longest = 0.0;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        longest = std::max({longest, refineEdgeLength(mesh, a, b), refineEdgeLength(mesh, b, c),
                            refineEdgeLength(mesh, c, a)});
    }
    if (h >= longest)
        return mesh;

    DrawingStrokeMesh out = mesh;
    if (explicitLength) {
        // With a limit of 8, an edge of 100 shrinks to 50, 25, 12.5 and 6.25 in four passes, and
        // the loop ends once a pass finds nothing long.
        for (int pass = 0; pass < 6; ++pass) {
            // The size is tested before a pass, not after it, so the last pass can overshoot:
            // 19,999 triangles may still grow to 79,996.
            if (out.indices.size() > 59999)
                break;
            if (!splitLongEdgesOnce(out, h))
                break;
        }
        return out;
    }
    // Picks how many halvings bring the longest edge down to h: 100 against a limit of 10 needs
    // four, ending at 6.25. Five is the cap, so edges more than 32 times h stay above the limit.
    int levels = 5;
    if (h >= longest / 2)
        levels = 1;
    else if (h >= longest / 4)
        levels = 2;
    else if (h >= longest / 8)
        levels = 3;
    else if (h >= longest / 16)
        levels = 4;
    const double triangles = double(mesh.indices.size() / 3);
    const int wanted = levels;
    // Each level multiplies the triangles by four, so levels are dropped until the result fits:
    // 1,000 triangles at four levels would be 256,000, at three 64,000, and at two 16,000 is
    // accepted.
    while (levels > 0 && triangles * std::pow(4.0, levels) >= 60001.0 && wanted - levels < 4)
        --levels;
    // When not even one level fits, as with 20,000 triangles becoming 80,000, the mesh is returned
    // unrefined.
    if (levels <= 0 || triangles * std::pow(4.0, levels) >= 60001.0)
        return mesh;
    for (int pass = 0; pass < levels; ++pass)
        subdivideUniformlyOnce(out);
    return out;
}
