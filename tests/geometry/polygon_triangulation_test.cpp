// Rings made into triangles: cleaning, the single-ring ear clipper and its fallbacks, rings with
// holes, adaptive flattening and the splitting of rings that cross themselves.
#include "geometry/polygon_triangulation.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using namespace drawingtest;

double signedTriangleArea(const DrawingStrokeMesh& m, std::size_t t)
{
    const QPointF a = meshVertex(m, m.indices[3 * t]);
    const QPointF b = meshVertex(m, m.indices[3 * t + 1]);
    const QPointF c = meshVertex(m, m.indices[3 * t + 2]);
    return ((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

void expectValidMesh(const DrawingStrokeMesh& m)
{
    ASSERT_EQ(m.vertices.size() % 2, 0u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const std::uint32_t i : m.indices)
        ASSERT_LT(i, m.vertices.size() / 2);
}

ClipperUtil::Ring reversedRing(ClipperUtil::Ring r)
{
    return ClipperUtil::Ring(r.rbegin(), r.rend());
}

// An L of six corners: 4 triangles when fully clipped.
const ClipperUtil::Ring kLShape = {{0, 0}, {20, 0}, {20, 5}, {5, 5}, {5, 20}, {0, 20}};

// Two squares joined at a crossing point (5, 5): 0,0 → 10,10 → 10,0 → 0,10 → back.
const ClipperUtil::Ring kFigureEight = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};

} // namespace

TEST(PolygonTriangulation, CleaningDropsNearPointsAndTheClosingPoint)
{
    struct Case
    {
        const char* name;
        ClipperUtil::Ring in;
        ClipperUtil::Ring out;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"single point", {{1, 1}}, {{1, 1}}},
        {"0.25 is dropped, just above is kept",
         {{0, 0}, {0.25, 0}, {0.5, 0}, {0.76, 0}},
         {{0, 0}, {0.5, 0}, {0.76, 0}}},
        {"compares with the last kept point", {{0, 0}, {0.2, 0}, {0.4, 0}}, {{0, 0}, {0.4, 0}}},
        {"repeated closing point",
         {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
         {{0, 0}, {10, 0}, {10, 10}}},
        {"last point near the first", {{0, 0}, {10, 0}, {0, 0.25}}, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleanRingPoints(c.in), c.out);
    }
}

TEST(PolygonTriangulation, SquaresOfEitherWindingGiveTwoCounterClockwiseTriangles)
{
    for (const ClipperUtil::Ring& ring :
         {squareRing(0, 0, 10), reversedRing(squareRing(0, 0, 10))}) {
        DrawingStrokeMesh mesh;
        triangulatePolygonIntoMesh(ring, mesh);
        expectValidMesh(mesh);
        ASSERT_EQ(mesh.indices.size(), 6u);
        EXPECT_EQ(mesh.vertices.size(), 8u);
        EXPECT_GT(signedTriangleArea(mesh, 0), 0);
        EXPECT_GT(signedTriangleArea(mesh, 1), 0);
        EXPECT_DOUBLE_EQ(meshArea(mesh), 100.0);
    }
}

TEST(PolygonTriangulation, TooFewPointsAddNothing)
{
    for (const ClipperUtil::Ring& ring :
         {ClipperUtil::Ring{{0, 0}, {10, 0}}, ClipperUtil::Ring{{0, 0}, {10, 0}, {10, 0.2}}}) {
        DrawingStrokeMesh mesh;
        triangulatePolygonIntoMesh(ring, mesh);
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.indices.empty());
    }
}

TEST(PolygonTriangulation, CollinearRingFallsBackToAFanWithoutLeftovers)
{
    const ClipperUtil::Ring line = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    DrawingStrokeMesh direct;
    EXPECT_FALSE(earClipPolygonIntoMesh(line, direct));

    DrawingStrokeMesh mesh;
    mesh.vertices = {7, 7};
    triangulatePolygonIntoMesh(line, mesh);
    // One earlier vertex, then exactly the fan's four: the two failed attempts left nothing.
    ASSERT_EQ(mesh.vertices.size(), 2u + 8u);
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{1, 2, 3, 1, 3, 4}));
}

TEST(PolygonTriangulation, ConcaveRingIsClippedFully)
{
    DrawingStrokeMesh mesh;
    EXPECT_TRUE(earClipPolygonIntoMesh(kLShape, mesh));
    expectValidMesh(mesh);
    EXPECT_EQ(mesh.indices.size() / 3, kLShape.size() - 2);
    // 20×5 + 5×15
    EXPECT_DOUBLE_EQ(meshArea(mesh), 175.0);

    // A repeated closing point counts once.
    ClipperUtil::Ring closed = kLShape;
    closed.push_back(kLShape.front());
    DrawingStrokeMesh again;
    EXPECT_TRUE(earClipPolygonIntoMesh(closed, again));
    EXPECT_EQ(again.indices.size() / 3, 4u);
}

TEST(PolygonTriangulation, AVertexOnTheCandidateEarsEdgeBlocksIt)
{
    // Corner 0 of this ring has neighbours (0,4) and (4,0); the ring's point (2,2) lies exactly on
    // the ear's closing edge, so the ear at corner 0 must not be cut: no triangle uses 4, 0 and 1
    // together (vertex numbers as appended, the ring being counter-clockwise already).
    const ClipperUtil::Ring ring = {{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}};
    DrawingStrokeMesh mesh;
    EXPECT_TRUE(earClipPolygonIntoMesh(ring, mesh));
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        std::vector<std::uint32_t> tri(mesh.indices.begin() + 3 * t,
                                       mesh.indices.begin() + 3 * t + 3);
        std::sort(tri.begin(), tri.end());
        EXPECT_NE(tri, (std::vector<std::uint32_t>{0, 1, 4}));
    }
    // 16 less the notch (4 × 2 / 2)
    EXPECT_DOUBLE_EQ(meshArea(mesh), 12.0);
}

TEST(PolygonTriangulation, EarcutPathOrientsAndSkipsDegenerateRings)
{
    const ClipperUtil::Ring outer = squareRing(0, 0, 30);
    const ClipperUtil::Ring hole = squareRing(10, 10, 10); // counter-clockwise: reversed as a hole

    DrawingStrokeMesh mesh;
    mesh.vertices = {1, 1, 2, 2};
    ASSERT_TRUE(earcutRingsIntoMesh({outer, hole}, mesh));
    expectValidMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u + 16u);
    for (const std::uint32_t i : mesh.indices)
        EXPECT_GE(i, 2u);
    EXPECT_NEAR(meshArea(mesh), 900.0 - 100.0, 1e-9);
    // The rings are stored as triangulated: the outer one with a positive signed area, the hole,
    // given the same way round, reversed to a negative one.
    auto run = [&](std::uint32_t first) {
        ClipperUtil::Ring r;
        for (std::uint32_t i = first; i < first + 4; ++i)
            r.emplace_back(mesh.vertices[2 * i], mesh.vertices[2 * i + 1]);
        return r;
    };
    ASSERT_GT(ClipperUtil::signedArea(outer), 0.0);
    ASSERT_GT(ClipperUtil::signedArea(hole), 0.0);
    EXPECT_NEAR(ClipperUtil::signedArea(run(2)), 900.0, 1e-9);
    EXPECT_NEAR(ClipperUtil::signedArea(run(6)), -100.0, 1e-9);

    DrawingStrokeMesh flat;
    EXPECT_FALSE(earcutRingsIntoMesh({{{0, 0}, {10, 0}, {20, 0}}, hole}, flat));
    EXPECT_TRUE(flat.vertices.empty());

    DrawingStrokeMesh flatHole;
    ASSERT_TRUE(earcutRingsIntoMesh({outer, {{1, 1}, {5, 1}, {9, 1}}}, flatHole));
    EXPECT_NEAR(meshArea(flatHole), 900.0, 1e-9);
    EXPECT_EQ(flatHole.vertices.size(), 8u);
}

TEST(PolygonTriangulation, SelfCrossingOuterRingWithHolesIsFilledRegionByRegion)
{
    // A bow tie of two 10×10 triangles meeting at (5, 5), a small hole in the left one.
    const ClipperUtil::Ring bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    const ClipperUtil::Ring hole = {{1, 4}, {2, 4}, {2, 6}, {1, 6}};
    DrawingStrokeMesh mesh;
    triangulatePolygonWithHoles({bowTie, hole}, mesh);
    expectValidMesh(mesh);
    // Two triangles of area 25 each, less the 1×2 hole.
    EXPECT_NEAR(meshArea(mesh), 50.0 - 2.0, 0.5);
    // Something lies in both lobes.
    bool left = false, right = false;
    for (std::size_t v = 0; v < mesh.vertices.size() / 2; ++v) {
        left = left || meshVertex(mesh, std::uint32_t(v)).x() < 1;
        right = right || meshVertex(mesh, std::uint32_t(v)).x() > 9;
    }
    EXPECT_TRUE(left && right);
}

TEST(PolygonTriangulation, AdaptiveFlatteningStopsWhenFlatAndNeverRepeatsAPoint)
{
    // Short and flat: only p3.
    ClipperUtil::Ring points = {{0, 0}};
    flattenThickCubicAdaptive(points, lineSpan({0, 0}, {8, 0}), 0);
    EXPECT_EQ(points, (ClipperUtil::Ring{{0, 0}, {8, 0}}));

    // A straight span of 64 halves until its pieces are 8 long: 8 pieces.
    points = {{0, 0}};
    flattenThickCubicAdaptive(points, lineSpan({0, 0}, {64, 0}), 0);
    ASSERT_EQ(points.size(), 9u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(points[i].x(), 8.0 * double(i), 1e-9);

    // A long span stops at eight levels: at most 256 points.
    points = {{0, 0}};
    flattenThickCubicAdaptive(points, lineSpan({0, 0}, {100000, 0}), 0);
    EXPECT_EQ(points.size(), 257u);

    // Two spans meeting at one point do not repeat it; a point within 0.001 is skipped.
    points = {{0, 0}};
    flattenThickCubicAdaptive(points, lineSpan({0, 0}, {5, 0}), 0);
    flattenThickCubicAdaptive(points, lineSpan({5, 0}, {5.0005, 0}), 0);
    EXPECT_EQ(points, (ClipperUtil::Ring{{0, 0}, {5, 0}}));
}

TEST(PolygonTriangulation, FigureEightSplitsIntoTwoLoopsAtTheCrossing)
{
    const ClipperUtil::FillRings loops = splitSelfIntersectingRing(kFigureEight);
    ASSERT_EQ(loops.size(), 2u);
    for (const ClipperUtil::Ring& loop : loops) {
        ASSERT_EQ(loop.size(), 3u);
        EXPECT_NEAR(loop.front().x(), 5.0, 1e-12);
        EXPECT_NEAR(loop.front().y(), 5.0, 1e-12);
        EXPECT_NEAR(std::abs(ClipperUtil::signedArea(loop)), 25.0, 1e-9);
    }
    EXPECT_TRUE(splitSelfIntersectingRing({{1, 1}}).empty());
    // A simple ring comes back as it is (cleaned).
    EXPECT_EQ(splitSelfIntersectingRing(squareRing(0, 0, 10)),
              ClipperUtil::FillRings{squareRing(0, 0, 10)});
}

TEST(PolygonTriangulation, SplitterStopsAfterThirtyTwoSplits)
{
    // A zig-zag band crossing itself at every tooth: far more than 32 crossings.
    ClipperUtil::Ring ring;
    for (int i = 0; i <= 60; ++i)
        ring.emplace_back(10.0 * i, i % 2 == 0 ? 0.0 : 10.0);
    for (int i = 60; i >= 0; --i)
        ring.emplace_back(10.0 * i, i % 2 == 0 ? 10.0 : 0.0);
    const ClipperUtil::FillRings loops = splitSelfIntersectingRing(ring);
    // Each split turns one ring into two, and the 32nd split is the last: 33 rings come back.
    EXPECT_EQ(loops.size(), 33u);
}

// Only edges up to the one before the last are tested: a ring whose one crossing is that of its
// closing edge (here (10, 10) to (0, 0) across (10, 0) to (0, 10)) comes back whole.
TEST(PolygonTriangulation, SplitterLeavesACrossingOfTheClosingEdge)
{
    const ClipperUtil::Ring ring = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    EXPECT_EQ(splitSelfIntersectingRing(ring), ClipperUtil::FillRings{ring});
    // The same crossing between two inner edges is split at (5, 5).
    const ClipperUtil::Ring turned = {{10, 0}, {0, 10}, {10, 10}, {0, 0}};
    const ClipperUtil::FillRings loops = splitSelfIntersectingRing(turned);
    ASSERT_EQ(loops.size(), 2u);
    for (const ClipperUtil::Ring& loop : loops)
        EXPECT_NE(std::find(loop.begin(), loop.end(), QPointF(5, 5)), loop.end());
}

TEST(PolygonTriangulation, OuterRingIsReplacedOnlyByTwoOrMoreUsableLoops)
{
    const ClipperUtil::Ring hole = squareRing(2, 2, 1);
    ClipperUtil::FillRings rings = {kFigureEight, hole};
    EXPECT_FALSE(replaceOuterRingWithLoops(rings, {squareRing(0, 0, 5)}));
    EXPECT_FALSE(replaceOuterRingWithLoops(rings, {squareRing(0, 0, 5), {{0, 0}, {1, 1}}}));
    EXPECT_EQ(rings, (ClipperUtil::FillRings{kFigureEight, hole}));

    ClipperUtil::Ring closedLoop = squareRing(20, 0, 5);
    closedLoop.push_back(closedLoop.front());
    ASSERT_TRUE(replaceOuterRingWithLoops(rings, {squareRing(0, 0, 5), closedLoop}));
    EXPECT_EQ(rings, (ClipperUtil::FillRings{squareRing(0, 0, 5), squareRing(20, 0, 5), hole}));
}
