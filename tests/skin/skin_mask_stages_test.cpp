#include "geometry/ring_triangulation.h"
#include "skin/skin_mask_raster.h"

#include "skin/skin_mesh_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

SkinLoop stagesSquare(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
}

} // namespace

TEST(SkinMaskStagesTest, DistanceFieldIsTheExactSquaredDistance)
{
    // One source cell at (1, 1) of a 4 x 3 raster: dx² + dy² everywhere.
    std::vector<std::uint8_t> source(12, 0);
    source[1 * 4 + 1] = 1;
    const std::vector<float> field = skinSquaredDistanceField(source, 4, 3);
    ASSERT_EQ(field.size(), 12u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(field[std::size_t(y) * 4 + std::size_t(x)],
                      float((x - 1) * (x - 1) + (y - 1) * (y - 1)))
                << x << ", " << y;
    // Without any source every distance is the stand-in for infinity.
    for (float d : skinSquaredDistanceField(std::vector<std::uint8_t>(6, 0), 3, 2))
        EXPECT_EQ(d, float(1e12));

    const double in[] = {0.0, 1e12, 1e12, 1e12, 4.0};
    double out[5];
    int vertices[5];
    double bounds[6];
    skinDistanceTransform1d(in, 5, out, vertices, bounds);
    const double expected[] = {0.0, 1.0, 4.0, 5.0, 4.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

TEST(SkinMaskStagesTest, InteriorDepthIsCappedByTheRasterBorder)
{
    SkinMaskRaster raster;
    raster.columns = 5;
    raster.rows = 5;
    raster.mask.assign(25, 1);
    skinComputeInteriorDepth(raster);
    ASSERT_EQ(raster.depth.size(), 25u);
    EXPECT_EQ(raster.depth[0], 1.0f);
    EXPECT_EQ(raster.depth[2 * 5 + 2], 3.0f);
    EXPECT_EQ(raster.depth[1 * 5 + 2], 2.0f);

    raster.mask[2 * 5 + 2] = 0;
    skinComputeInteriorDepth(raster);
    EXPECT_EQ(raster.depth[2 * 5 + 2], 0.0f);
    EXPECT_EQ(raster.depth[1 * 5 + 2], 1.0f);
    EXPECT_EQ(raster.depth[1 * 5 + 1], std::sqrt(2.0f));
    EXPECT_EQ(raster.depth[0], 1.0f);
}

TEST(SkinMaskStagesTest, TracingGivesClockwiseOutersAndCounterClockwiseHoles)
{
    // A 3 x 3 ring of cells around an empty middle, scaled by 2.
    std::vector<std::uint8_t> mask(9, 1);
    mask[4] = 0;
    const SkinLoops loops = skinTraceMaskLoops(mask, 3, 3, 2.0);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_DOUBLE_EQ(skinLoopSignedArea(loops[0]), 36.0);
    EXPECT_DOUBLE_EQ(skinLoopSignedArea(loops[1]), -4.0);
    // Every boundary corner is kept, collinear ones included.
    EXPECT_EQ(loops[0].size(), 12u);
    EXPECT_EQ(loops[1].size(), 4u);

    EXPECT_TRUE(skinTraceMaskLoops({}, 0, 0, 1.0).empty());
    EXPECT_TRUE(skinTraceMaskLoops(std::vector<std::uint8_t>(4, 0), 2, 2, 1.0).empty());
}

TEST(SkinMaskStagesTest, CellsTouchingAtACornerTraceAsTwoLoops)
{
    const std::vector<std::uint8_t> mask = {1, 0, 0, 1};
    const SkinLoops loops = skinTraceMaskLoops(mask, 2, 2, 3.0);
    ASSERT_EQ(loops.size(), 2u);
    // Each loop starts at its first cell's left edge.
    const SkinLoop first = {QPointF(0, 3), QPointF(0, 0), QPointF(3, 0), QPointF(3, 3)};
    const SkinLoop second = {QPointF(3, 6), QPointF(3, 3), QPointF(6, 3), QPointF(6, 6)};
    EXPECT_EQ(loops[0], first);
    EXPECT_EQ(loops[1], second);
}

TEST(SkinMaskStagesTest, CleaningUnitesDropsSpecksAndStraightensStairs)
{
    // Two overlapping squares become one outline; a 1 x 1 speck is dropped; the collinear
    // corners of a traced side are simplified away.
    SkinLoops loops = {stagesSquare(0, 0, 10, 10), stagesSquare(5, 5, 15, 15),
                       stagesSquare(40, 40, 41, 41)};
    SkinLoops cleaned = skinCleanOutlines(loops, 2.0);
    ASSERT_EQ(cleaned.size(), 1u);
    EXPECT_NEAR(skinLoopSignedArea(cleaned[0]), 175.0, 1e-9);
    EXPECT_EQ(cleaned[0].size(), 8u);

    std::vector<std::uint8_t> mask(20 * 20, 1);
    cleaned = skinCleanOutlines(skinTraceMaskLoops(mask, 20, 20, 1.0), 2.0);
    ASSERT_EQ(cleaned.size(), 1u);
    EXPECT_EQ(cleaned[0].size(), 4u);
    EXPECT_DOUBLE_EQ(skinLoopSignedArea(cleaned[0]), 400.0);

    EXPECT_TRUE(skinCleanOutlines({stagesSquare(0, 0, 1.5, 1.5)}, 2.0).empty());
    EXPECT_TRUE(skinCleanOutlines({}, 2.0).empty());
}

// Thinning walks the loop taking away a corner within the tolerance of the line through its
// neighbours (the nearer of two such neighbours first), and measures again. Worked by hand for
// the loop below at 1.2: (8, 0) (0.22 from its chord) and (0, 0) (0.91) go, after which
// (1, -1) stands 7.1 from its new chord and stays. Splitting at the farthest point instead would
// keep (0, 0) and drop (1, -1).
TEST(SkinMaskStagesTest, CleaningThinsByTakingAwayTheCornersNearestTheirChords)
{
    const SkinLoop loop = {QPointF(0, 0),  QPointF(1, -1),  QPointF(8, 0),
                           QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)};
    const SkinLoops cleaned = skinCleanOutlines({loop}, 1.2);
    ASSERT_EQ(cleaned.size(), 1u);
    std::vector<std::pair<double, double>> corners;
    for (const QPointF& p : cleaned[0])
        corners.emplace_back(p.x(), p.y());
    std::sort(corners.begin(), corners.end());
    const std::vector<std::pair<double, double>> expected = {{0, 10}, {1, -1}, {10, 0}, {10, 10}};
    EXPECT_EQ(corners, expected);
}

TEST(SkinMaskStagesTest, VertexKeysMergePointsOnTheSameQuarterUnit)
{
    std::unordered_map<std::uint64_t, int> keys;
    std::vector<QPointF> vertices;
    EXPECT_EQ(skinFindOrAddVertex(keys, vertices, 1.0, 2.0), 0);
    EXPECT_EQ(skinFindOrAddVertex(keys, vertices, 1.1, 2.05), 0);
    EXPECT_EQ(skinFindOrAddVertex(keys, vertices, 1.2, 2.0), 1);
    EXPECT_EQ(skinFindOrAddVertex(keys, vertices, -1.0, -2.0), 2);
    ASSERT_EQ(vertices.size(), 3u);
    // The first point of a key keeps the place, unrounded.
    EXPECT_EQ(vertices[0], QPointF(1.0, 2.0));
    EXPECT_EQ(vertices[1], QPointF(1.2, 2.0));
}

// Outline samples that fall on one vertex give no constraint edge between them, and a
// triangulation needs three constraint edges. Edges shorter than E = 100 are not divided, and
// (10.1, 0.05) has the key of (10, 0): round(40.4) = 40, round(0.2) = 0.
TEST(SkinMaskStagesTest, SamplesMergedIntoOneVertexGiveNoConstraintEdge)
{
    // With a third corner the loop still closes: (0, 1), (1, 2), (2, 0).
    SkinMesh mesh;
    ASSERT_TRUE(skinTriangulateOutlines(
        {{QPointF(0, 0), QPointF(10, 0), QPointF(10.1, 0.05), QPointF(0, 10)}}, SkinMaskRaster(),
        mesh, 100.0));
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.triangles.size(), 3u);
    EXPECT_EQ(mesh.edges.size(), 6u);

    // Without it the loop is (0, 1) and (1, 0), and a loop whose three points share one key adds
    // a third vertex but no edge: two constraint edges over three vertices, refused before the
    // triangulation, so the mesh stays as it was.
    SkinMesh untouched;
    untouched.cellSize = 7.0;
    untouched.vertices = {QPointF(1, 1)};
    const SkinLoops merging = {{QPointF(0, 0), QPointF(10, 0), QPointF(10.1, 0.05)},
                               {QPointF(50, 50), QPointF(50.05, 50), QPointF(50, 50.05)}};
    EXPECT_FALSE(skinTriangulateOutlines(merging, SkinMaskRaster(), untouched, 100.0));
    EXPECT_EQ(untouched.cellSize, 7.0);
    EXPECT_EQ(untouched.vertices, (std::vector<QPointF>{QPointF(1, 1)}));
}

TEST(SkinMaskStagesTest, EdgeLengthGrowsWithTheCoveredArea)
{
    const SkinLoops small = {stagesSquare(0, 0, 10, 10)};
    EXPECT_EQ(skinEdgeLengthFromArea(small, 4.0), 4.0);
    // Holes subtract: 3000² minus 1000², over 2000·√6.
    const SkinLoops holed = {
        stagesSquare(0, 0, 3000, 3000),
        {QPointF(1000, 1000), QPointF(1000, 2000), QPointF(2000, 2000), QPointF(2000, 1000)}};
    EXPECT_NEAR(skinEdgeLengthFromArea(holed, 4.0),
                std::sqrt(8000000.0 / (2000.0 * std::sqrt(6.0))), 1e-9);
    EXPECT_EQ(skinClampMeshEdgeLength(std::nan("")), 4.0);
}

TEST(SkinMaskStagesTest, SliverTrianglesAreLeftOut)
{
    // A loop a ten-millionth of a unit thick: its triangles have doubled areas far below 0.0001.
    const SkinLoops sliver = {{QPointF(0.0, 0.0), QPointF(1000.0, 0.0000001), QPointF(2.0, 0.0)}};
    SkinMaskRaster raster;
    SkinMesh mesh;
    EXPECT_FALSE(skinTriangulateOutlines(sliver, raster, mesh, 4.0));
    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_TRUE(mesh.edges.empty());
    EXPECT_FALSE(mesh.vertices.empty());
    EXPECT_EQ(mesh.cellSize, 4.0);

    // The triangulator itself does make such a triangle: the builder is what leaves it out.
    std::vector<QPointF> vertices;
    std::vector<std::uint32_t> triangles;
    ASSERT_TRUE(
        triangulateConstrainedDomain(sliver[0], {{0, 1}, {1, 2}, {0, 2}}, vertices, triangles));
    EXPECT_EQ(triangles.size(), 3u);
}

TEST(SkinMaskStagesTest, TriangulationKeepsTheInsideOfLoopsAndLeavesHolesOpen)
{
    const SkinLoops loops = {stagesSquare(0, 0, 40, 40),
                             {QPointF(10, 10), QPointF(10, 30), QPointF(30, 30), QPointF(30, 10)}};
    SkinMaskRaster raster;
    SkinMesh mesh;
    ASSERT_TRUE(skinTriangulateOutlines(loops, raster, mesh, 4.0));
    skinmeshcheck::expectWellFormed(mesh);
    EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), 1600.0 - 400.0, 1e-9);
    EXPECT_FALSE(skinmeshcheck::covers(mesh, QPointF(20, 20)));
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(5, 20)));
    // The outline is sampled every 4 units: 40 per side of the outer loop, 20 of the hole.
    EXPECT_EQ(mesh.vertices.size(), 40u + 20u);
    EXPECT_EQ(mesh.cellSize, 4.0);
}

// A sliver next to kept triangles: the outline A (0, 0), C (20, 0), D (10, 10) and a loop whose
// points all share the key of B (10, 0.000002), which so becomes a vertex just inside the edge
// A-C. The triangles are A B C (doubled area 20 x 0.000002 = 0.00004, below 0.0001, left out),
// A B D and B C D. The sliver's edges A-B and B-C stay, used by the kept triangles; A-C, its
// own, goes.
TEST(SkinMaskStagesTest, ASliversOwnEdgesGoAndItsSharedOnesStay)
{
    const SkinLoops loops = {
        {QPointF(0, 0), QPointF(20, 0), QPointF(10, 10)},
        {QPointF(10, 0.000002), QPointF(10.01, 0.000002), QPointF(10, 0.010002)}};
    SkinMesh mesh;
    ASSERT_TRUE(skinTriangulateOutlines(loops, SkinMaskRaster(), mesh, 100.0));
    ASSERT_EQ(mesh.vertices.size(), 4u); // A, C, D, B
    const auto sorted = [](std::vector<std::uint32_t> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    std::vector<std::vector<std::uint32_t>> triangles;
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        triangles.push_back(
            sorted({mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]}));
    std::sort(triangles.begin(), triangles.end());
    EXPECT_EQ(triangles, (std::vector<std::vector<std::uint32_t>>{{0, 2, 3}, {1, 2, 3}}));
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    for (std::size_t e = 0; e + 1 < mesh.edges.size(); e += 2)
        edges.emplace_back(mesh.edges[e], mesh.edges[e + 1]);
    std::sort(edges.begin(), edges.end());
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    EXPECT_EQ(edges, expected);
}

TEST(SkinMaskStagesTest, CrossingConstraintsAreSplitWhereTheyCross)
{
    // Two squares overlapping without a union: the triangulator adds the crossing points and
    // keeps what lies inside an odd number of outlines.
    const std::vector<QPointF> points = {QPointF(0, 0),   QPointF(10, 0), QPointF(10, 10),
                                         QPointF(0, 10),  QPointF(5, 5),  QPointF(15, 5),
                                         QPointF(15, 15), QPointF(5, 15)};
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> constraints = {
        {0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6}, {6, 7}, {4, 7}};
    std::vector<QPointF> vertices;
    std::vector<std::uint32_t> triangles;
    ASSERT_TRUE(triangulateConstrainedDomain(points, constraints, vertices, triangles));
    EXPECT_EQ(vertices.size(), 10u);
    SkinMesh mesh;
    mesh.vertices = vertices;
    mesh.triangles = triangles;
    EXPECT_NEAR(skinmeshcheck::coveredArea(mesh), 100.0 + 100.0 - 2.0 * 25.0, 1e-9);
    EXPECT_FALSE(skinmeshcheck::covers(mesh, QPointF(7.5, 7.5)));
    EXPECT_TRUE(skinmeshcheck::covers(mesh, QPointF(2.5, 2.5)));

    EXPECT_FALSE(triangulateConstrainedDomain({QPointF(0, 0), QPointF(std::nan(""), 1)}, {},
                                              vertices, triangles));
    EXPECT_FALSE(triangulateConstrainedDomain(points, {{0, 8}}, vertices, triangles));
}
