// Subdividing meshes for warps: which target length applies, how far subdivision goes, and that
// the result stays watertight with every old vertex in place.
#include "drawing/mesh_refinement.h"

#include <QPointF>

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

using namespace drawingtest;

DrawingStrokeMesh triangleMesh(std::vector<float> vertices, std::vector<std::uint32_t> indices)
{
    DrawingStrokeMesh m;
    m.vertices = std::move(vertices);
    m.indices = std::move(indices);
    return m;
}

double signedArea(const DrawingStrokeMesh& m, std::size_t t)
{
    const QPointF a = meshVertex(m, m.indices[t]);
    const QPointF b = meshVertex(m, m.indices[t + 1]);
    const QPointF c = meshVertex(m, m.indices[t + 2]);
    return ((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

double longestEdge(const DrawingStrokeMesh& m)
{
    double l = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const QPointF a = meshVertex(m, m.indices[t + k]);
            const QPointF b = meshVertex(m, m.indices[t + (k + 1) % 3]);
            l = std::max(l, std::hypot(a.x() - b.x(), a.y() - b.y()));
        }
    }
    return l;
}

// Every triangle keeps the parent's (counter-clockwise) turn, the area is unchanged, and no edge
// is used by more than two triangles or by two triangles in the same direction: a T-junction or
// a duplicated midpoint would show as a boundary longer than the parent's.
void expectWatertightRefinementOf(const DrawingStrokeMesh& refined, const DrawingStrokeMesh& input,
                                  double area, double perimeter)
{
    ASSERT_GE(refined.vertices.size(), input.vertices.size());
    for (std::size_t i = 0; i < input.vertices.size(); ++i)
        ASSERT_EQ(refined.vertices[i], input.vertices[i]);
    double sum = 0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (std::size_t t = 0; t + 2 < refined.indices.size(); t += 3) {
        ASSERT_GT(signedArea(refined, t), 0);
        sum += signedArea(refined, t);
        for (int k = 0; k < 3; ++k)
            ++directed[{refined.indices[t + k], refined.indices[t + (k + 1) % 3]}];
    }
    EXPECT_NEAR(sum, area, 1e-6 * area);
    double boundary = 0;
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1);
        if (!directed.count({edge.second, edge.first})) {
            const QPointF a = meshVertex(refined, edge.first);
            const QPointF b = meshVertex(refined, edge.second);
            boundary += std::hypot(a.x() - b.x(), a.y() - b.y());
        }
    }
    EXPECT_NEAR(boundary, perimeter, 1e-4 * perimeter);
}

} // namespace

TEST(MeshRefinement, MeshesThatNeedNothingComeBackIdentical)
{
    struct Case
    {
        const char* name;
        DrawingStrokeMesh mesh;
        bool automaticToo; // also unchanged with the automatic length
    };
    const std::vector<Case> cases = {
        // Edges up to 7.1 against a target of 10 (the automatic target, 4, would split it).
        {"short edges", triangleMesh({0, 0, 5, 0, 0, 5}, {0, 1, 2}), false},
        {"within 0.001", triangleMesh({0, 0, 0.0005f, 0, 0, 0.0005f}, {0, 1, 2}), true},
        {"two vertices", triangleMesh({0, 0, 500, 0}, {0, 1, 0}), true},
        {"two indices", triangleMesh({0, 0, 500, 0, 0, 500}, {0, 1}), true},
        {"empty", DrawingStrokeMesh(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refineFillMeshForWarp(c.mesh, 10), c.mesh);
        if (c.automaticToo) {
            EXPECT_EQ(refineFillMeshForWarp(c.mesh, 0), c.mesh);
        }
    }
}

TEST(MeshRefinement, ExplicitLengthSplitsLongEdgesUntilShortEnough)
{
    // Legs of 100, target 10: four passes split every edge (legs 50, 25, 12.5, 6.25), leaving 256
    // similar triangles and the 17-per-side grid of 153 points.
    const DrawingStrokeMesh input = triangleMesh({0, 0, 100, 0, 0, 100}, {0, 1, 2});
    const DrawingStrokeMesh refined = refineFillMeshForWarp(input, 10);
    EXPECT_EQ(refined.indices.size(), 3u * 256);
    EXPECT_EQ(refined.vertices.size(), 2u * 153);
    EXPECT_LE(longestEdge(refined), 10.0);
    expectWatertightRefinementOf(refined, input, 5000, 200 + 100 * std::sqrt(2.0));
}

// With an explicit length the splitting stops after six passes, and before any pass that would
// start above 59,999 indices. Legs of 1024 at the shortest target, 4, want more than six passes:
// the sixth leaves 4^6 = 4096 triangles with hypotenuses of 1024 sqrt 2 / 64. A thousand such
// triangles pass 3,000, 12,000 and 48,000 indices; the third pass gives 192,000 and there it
// stops, the hypotenuses 1024 sqrt 2 / 8.
TEST(MeshRefinement, ExplicitLengthSplittingStopsAtSixPassesOrTheIndexBudget)
{
    const double hypotenuse = 1024 * std::sqrt(2.0);
    const DrawingStrokeMesh one = triangleMesh({0, 0, 1024, 0, 0, 1024}, {0, 1, 2});
    const DrawingStrokeMesh six = refineFillMeshForWarp(one, 4);
    EXPECT_EQ(six.indices.size(), 3u * 4096);
    EXPECT_NEAR(longestEdge(six), hypotenuse / 64, 1e-3);

    DrawingStrokeMesh many;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        const float x = 2000.0f * float(i);
        many.vertices.insert(many.vertices.end(), {x, 0, x + 1024, 0, x, 1024});
        many.indices.insert(many.indices.end(), {3 * i, 3 * i + 1, 3 * i + 2});
    }
    const DrawingStrokeMesh three = refineFillMeshForWarp(many, 4);
    EXPECT_EQ(three.indices.size(), 3u * 64000);
    EXPECT_NEAR(longestEdge(three), hypotenuse / 8, 1e-2);
}

TEST(MeshRefinement, ExplicitLengthIsClampedToFourToThirtyTwo)
{
    // Legs 40, hypotenuse 56.6.
    const DrawingStrokeMesh input = triangleMesh({0, 0, 40, 0, 0, 40}, {0, 1, 2});
    struct Case
    {
        double length;
        std::size_t triangles;
    };
    const std::vector<Case> cases = {
        // Raised to 4: four full passes (legs 2.5, hypotenuse 3.5); 2 would need a fifth.
        {2, 256},
        // Lowered to 32: one pass splits all three edges (legs 20, hypotenuse 28.3); at 50 only
        // the hypotenuse would split.
        {50, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const DrawingStrokeMesh refined = refineFillMeshForWarp(input, c.length);
        EXPECT_EQ(refined.indices.size() / 3, c.triangles);
        expectWatertightRefinementOf(refined, input, 800, 80 + 40 * std::sqrt(2.0));
    }
}

TEST(MeshRefinement, TrianglesSharingALongEdgeShareItsMidpoint)
{
    const DrawingStrokeMesh square = triangleMesh({0, 0, 40, 0, 40, 40, 0, 40}, {0, 1, 2, 0, 2, 3});
    const DrawingStrokeMesh refined = refineFillMeshForWarp(square, 30);
    // One pass: 8 triangles, one midpoint per side and a single one on the diagonal.
    EXPECT_EQ(refined.indices.size() / 3, 8u);
    EXPECT_EQ(refined.vertices.size() / 2, 4u + 5u);
    expectWatertightRefinementOf(refined, square, 1600, 160);
}

TEST(MeshRefinement, AutomaticLengthFollowsTheMeshSize)
{
    struct Case
    {
        const char* name;
        DrawingStrokeMesh mesh;
        std::size_t triangles;
    };
    const std::vector<Case> cases = {
        // Bounds 60 × 80 (diagonal 100): target 2.5 raised to 4; edges up to 30, and 4 ≥ 30 / 8
        // gives 3 levels: 2 × 64. At 2.5 it would take 4 levels.
        {"diagonal 100",
         triangleMesh({0, 0, 24, 0, 0, 18, 36, 62, 60, 62, 36, 80}, {0, 1, 2, 3, 4, 5}), 2 * 64},
        // Bounds 1200 × 1600 (diagonal 2000): target 50 lowered to 24; edges up to 60, and
        // 24 ≥ 60 / 4 gives 2 levels: 2 × 16. At 50 it would take 1.
        {"diagonal 2000",
         triangleMesh({0, 0, 48, 0, 0, 36, 1152, 1564, 1200, 1564, 1152, 1600}, {0, 1, 2, 3, 4, 5}),
         2 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawingStrokeMesh refined = refineFillMeshForWarp(c.mesh, 0);
        EXPECT_EQ(refined.indices.size() / 3, c.triangles);
        for (std::size_t i = 0; i < c.mesh.vertices.size(); ++i)
            EXPECT_EQ(refined.vertices[i], c.mesh.vertices[i]);
    }
}

TEST(MeshRefinement, AutomaticLevelsStayWithinTheTriangleBudget)
{
    // 1,000 thin triangles fanned from the origin to x = 800 over a height of 100: the longest
    // edge equals the bounding diagonal, so it is 40 targets long and would want 5 levels
    // (1,024,000 triangles). The budget allows 2 (16,000); 3 would make 64,000.
    DrawingStrokeMesh fan;
    fan.vertices = {0, 0};
    for (int i = 0; i <= 1000; ++i) {
        fan.vertices.push_back(800);
        fan.vertices.push_back(float(0.1 * i));
    }
    for (std::uint32_t i = 0; i < 1000; ++i) {
        fan.indices.push_back(0);
        fan.indices.push_back(i + 1);
        fan.indices.push_back(i + 2);
    }
    const DrawingStrokeMesh refined = refineFillMeshForWarp(fan, 0);
    EXPECT_EQ(refined.indices.size() / 3, 16000u);

    // A single triangle needing 5 levels gets them all: 1,024.
    const DrawingStrokeMesh big = triangleMesh({0, 0, 1000, 0, 0, 1000}, {0, 1, 2});
    EXPECT_EQ(refineFillMeshForWarp(big, 0).indices.size() / 3, 1024u);
}
