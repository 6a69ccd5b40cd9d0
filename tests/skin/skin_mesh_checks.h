/*
 * Paints byte pictures and measures a SkinMesh by walking its index triples. Sides used by one
 * triangle form the boundary, and a union-find over vertex indices groups them into outlines; the
 * same union-find counts separate pieces. The measures index the vertices without a range check,
 * so expectWellFormed, which makes that check, belongs before them. The last two helpers are a
 * pair: junkMesh gives a non-default value to each field that expectReset compares.
 */
#pragma once

// Pictures and mesh measures for the tests of the picture meshes: the triangles themselves are
// the triangulator's choice, so the tests look at what they cover, where the holes are, how the
// edges are listed and how many outlines the mesh has.

#include "skin/skin_pose.h"

#include <QPointF>
#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

namespace skinmeshcheck {

// A coverage picture, one byte per pixel, row-major.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    // Both sides are widened before multiplying, so the product is formed in size_t, not int.
    // Neither may be negative.
    Picture(int w, int h, std::uint8_t value = 0)
        : width(w), height(h), bytes(std::size_t(w) * std::size_t(h), value)
    {}
    // Pixels x0 <= x < x1, y0 <= y < y1.
    void fill(int x0, int y0, int x1, int y1, std::uint8_t value)
    {
        // Rows and columns are clipped to the picture: fill(-2, 0, 3, 1, v) writes pixels 0 to 2
        // of row 0. After clipping, the left end must not lie beyond the right one, since
        // std::fill needs an ordered range.
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            std::fill(bytes.begin() + std::ptrdiff_t(y) * width + std::max(x0, 0),
                      bytes.begin() + std::ptrdiff_t(y) * width + std::min(x1, width), value);
    }
    // Pixels whose centres lie within radius of (cx, cy).
    void disc(double cx, double cy, double radius, std::uint8_t value)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The half moves from the pixel's corner to its centre. disc(2, 2, 1, v) thus sets
                // the four pixels around (2, 2), whose centres are about 0.71 away.
                const double dx = x + 0.5 - cx;
                const double dy = y + 0.5 - cy;
                if (dx * dx + dy * dy <= radius * radius)
                    bytes[std::size_t(y) * std::size_t(width) + std::size_t(x)] = value;
            }
    }
};

// Twice the signed area: (0, 0), (1, 0), (0, 1) give 1, swapping two points flips the sign, and
// collinear points give 0.
inline double doubledArea(const QPointF& a, const QPointF& b, const QPointF& c)
{
    return (c.y() - a.y()) * (b.x() - a.x()) - (c.x() - a.x()) * (b.y() - a.y());
}

// Here t is the position of the triangle's first index, so it advances in threes. A point is
// outside when it lies on different sides of two edges; zeros count for neither sign, so borders
// belong to the triangle and both windings work.
inline bool triangleContains(const SkinMesh& mesh, std::size_t t, const QPointF& p)
{
    const QPointF& a = mesh.vertices[mesh.triangles[t]];
    const QPointF& b = mesh.vertices[mesh.triangles[t + 1]];
    const QPointF& c = mesh.vertices[mesh.triangles[t + 2]];
    const double d1 = doubledArea(a, b, p);
    const double d2 = doubledArea(b, c, p);
    const double d3 = doubledArea(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

inline bool covers(const SkinMesh& mesh, const QPointF& p)
{
    // Adding to t instead of subtracting from the size keeps an empty list from wrapping round,
    // and skips an incomplete last triple.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        if (triangleContains(mesh, t, p))
            return true;
    return false;
}

// Overlapping triangles count twice here, so comparing with the expected area reveals overlaps
// that covers cannot show. The absolute value stops opposite windings from cancelling.
inline double coveredArea(const SkinMesh& mesh)
{
    double area = 0.0;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        area += std::fabs(doubledArea(mesh.vertices[mesh.triangles[t]],
                                      mesh.vertices[mesh.triangles[t + 1]],
                                      mesh.vertices[mesh.triangles[t + 2]])) /
                2.0;
    return area;
}

inline QRectF vertexBounds(const SkinMesh& mesh)
{
    // Without vertices these start values remain and the rectangle comes out inverted. Vertices
    // that no triangle uses count too.
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const QPointF& p : mesh.vertices) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// Triangle sides used by exactly one triangle.
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> boundaryEdges(const SkinMesh& mesh)
{
    // Ordering each pair lets neighbours that run along a side in opposite directions count the
    // same key. Triangles 0 1 2 and 0 2 3 both use {0, 2}, which drops out and leaves four
    // boundary sides.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> uses;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = mesh.triangles[t + k];
            const std::uint32_t b = mesh.triangles[t + (k + 1) % 3];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (const auto& [edge, count] : uses)
        if (count == 1)
            out.push_back(edge);
    return out;
}

// Follows parents to the root, pointing visited entries at their grandparents to shorten later
// searches. Each entry must start as its own parent.
inline std::uint32_t findRoot(std::vector<std::uint32_t>& parent, std::uint32_t i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

// The boundary edges grouped into connected outlines, each as its set of vertices.
inline std::vector<std::set<std::uint32_t>> boundaryLoops(const SkinMesh& mesh)
{
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto edges = boundaryEdges(mesh);
    std::set<std::uint32_t> onBoundary;
    for (const auto& [a, b] : edges) {
        // Joining the ends of each edge merges whole outlines, so two that touch at one vertex
        // come out as one.
        parent[findRoot(parent, a)] = findRoot(parent, b);
        onBoundary.insert(a);
        onBoundary.insert(b);
    }
    std::map<std::uint32_t, std::set<std::uint32_t>> groups;
    // Only boundary vertices are grouped; an inner vertex is still its own root and would appear
    // as an outline of its own.
    for (std::uint32_t v : onBoundary)
        groups[findRoot(parent, v)].insert(v);
    std::vector<std::set<std::uint32_t>> out;
    // The order follows the root indices, so the outer outline need not come first.
    for (auto& [root, group] : groups)
        out.push_back(std::move(group));
    return out;
}

inline QRectF boundsOf(const SkinMesh& mesh, const std::set<std::uint32_t>& vertices)
{
    SkinMesh part;
    for (std::uint32_t v : vertices)
        part.vertices.push_back(mesh.vertices[v]);
    return vertexBounds(part);
}

// Pieces of the mesh connected through shared triangle vertices.
inline int componentCount(const SkinMesh& mesh)
{
    std::vector<std::uint32_t> parent(mesh.vertices.size());
    std::iota(parent.begin(), parent.end(), 0u);
    std::set<std::uint32_t> used;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        // Two joins tie all three corners together. Pieces that meet in position but use different
        // indices stay apart.
        parent[findRoot(parent, mesh.triangles[t])] = findRoot(parent, mesh.triangles[t + 1]);
        parent[findRoot(parent, mesh.triangles[t + 1])] = findRoot(parent, mesh.triangles[t + 2]);
        used.insert(mesh.triangles.begin() + std::ptrdiff_t(t),
                    mesh.triangles.begin() + std::ptrdiff_t(t) + 3);
    }
    std::set<std::uint32_t> roots;
    // Vertices outside all triangles are left out, or each would count as a piece.
    for (std::uint32_t v : used)
        roots.insert(findRoot(parent, v));
    return int(roots.size());
}

// What every built mesh promises: indices in range, no sliver below 0.0001 doubled area, and the
// edge list holding each triangle side exactly once, smaller index first.
inline void expectWellFormed(const SkinMesh& mesh)
{
    ASSERT_EQ(mesh.triangles.size() % 3, 0u);
    ASSERT_EQ(mesh.edges.size() % 2, 0u);
    std::set<std::pair<std::uint32_t, std::uint32_t>> sides;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        // The range check must precede the area, which reads the vertices. A failed ASSERT leaves
        // only this helper, not the calling test.
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(mesh.triangles[t + k], mesh.vertices.size());
        EXPECT_GE(std::fabs(doubledArea(mesh.vertices[mesh.triangles[t]],
                                        mesh.vertices[mesh.triangles[t + 1]],
                                        mesh.vertices[mesh.triangles[t + 2]])),
                  0.0001);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = mesh.triangles[t + k];
            const std::uint32_t b = mesh.triangles[t + (k + 1) % 3];
            sides.insert({std::min(a, b), std::max(a, b)});
        }
    }
    std::set<std::pair<std::uint32_t, std::uint32_t>> listed;
    for (std::size_t e = 0; e + 1 < mesh.edges.size(); e += 2) {
        EXPECT_LT(mesh.edges[e], mesh.edges[e + 1]);
        EXPECT_TRUE(
            listed.insert({std::uint32_t(mesh.edges[e]), std::uint32_t(mesh.edges[e + 1])}).second)
            << "edge listed twice";
    }
    // Equality catches both a side missing from the list and a listed edge that no triangle has.
    EXPECT_EQ(listed, sides);
}

inline void expectReset(const SkinMesh& mesh)
{
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_TRUE(mesh.edges.empty());
    EXPECT_EQ(mesh.cellSize, 1.0);
    EXPECT_EQ(mesh.columns, 0);
    EXPECT_EQ(mesh.rows, 0);
    EXPECT_EQ(mesh.originX, 0.0);
    EXPECT_EQ(mesh.originY, 0.0);
    EXPECT_EQ(mesh.width, 1.0);
    EXPECT_EQ(mesh.height, 1.0);
    EXPECT_FALSE(mesh.isGrid);
    EXPECT_EQ(mesh.stamp, 0u);
}

// A mesh that is anything but reset, to show that a builder resets it.
inline SkinMesh junkMesh()
{
    // A field added to SkinMesh needs a line here and in expectReset. Only one of the triangle's
    // three sides is listed, so this mesh would fail expectWellFormed.
    SkinMesh mesh;
    mesh.vertices = {QPointF(1, 2), QPointF(3, 4), QPointF(5, 7)};
    mesh.triangles = {0, 1, 2};
    mesh.edges = {0, 1};
    mesh.cellSize = 9.0;
    mesh.columns = 3;
    mesh.rows = 4;
    mesh.originX = 7.0;
    mesh.originY = 8.0;
    mesh.width = 20.0;
    mesh.height = 30.0;
    mesh.isGrid = true;
    mesh.stamp = 42;
    return mesh;
}

} // namespace skinmeshcheck
