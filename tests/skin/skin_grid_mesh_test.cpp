// The grid mesh over a rectangle of art space, and the draw order of a mesh's triangles.
#include "skin/skin_mesh_services.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

std::set<std::pair<int, int>> edgeSet(const SkinMesh& mesh)
{
    std::set<std::pair<int, int>> set;
    for (std::size_t i = 0; i + 1 < mesh.edges.size(); i += 2)
        set.insert(std::minmax(mesh.edges[i], mesh.edges[i + 1]));
    return set;
}

} // namespace

TEST(SkinGridMesh, TooFewCellsGiveOneCell)
{
    SkinMesh mesh;
    mesh.stamp = 77;
    skinMakeGridMesh(10.0, 20.0, 30.0, 40.0, 0, -3, nullptr, nullptr, mesh);
    EXPECT_TRUE(mesh.isGrid);
    EXPECT_EQ(mesh.stamp, 0u);
    EXPECT_EQ(mesh.columns, 1);
    EXPECT_EQ(mesh.rows, 1);
    EXPECT_DOUBLE_EQ(mesh.cellSize, 30.0);
    const std::vector<QPointF> vertices{{10, 20}, {40, 20}, {10, 60}, {40, 60}};
    EXPECT_EQ(mesh.vertices, vertices);
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(mesh.edges, (std::vector<std::int32_t>{0, 1, 0, 2, 0, 3, 1, 3, 2, 3}));
}

TEST(SkinGridMesh, NoWidthBecomesAThousandth)
{
    SkinMesh mesh;
    skinMakeGridMesh(0.0, 0.0, 0.0, 8.0, 4, 2, nullptr, nullptr, mesh);
    EXPECT_DOUBLE_EQ(mesh.width, 0.001);
    EXPECT_DOUBLE_EQ(mesh.height, 8.0);
    EXPECT_DOUBLE_EQ(mesh.cellSize, 0.001 / 4);
    EXPECT_DOUBLE_EQ(mesh.vertices[4].x(), 0.001);
    skinMakeGridMesh(0.0, 0.0, 5.0, -1.0, 1, 1, nullptr, nullptr, mesh);
    EXPECT_DOUBLE_EQ(mesh.height, 0.001);
    EXPECT_DOUBLE_EQ(mesh.cellSize, 0.001);
}

TEST(SkinGridMesh, EveryGridLineAndDiagonalIsOneEdge)
{
    // 3 columns, 2 rows: 12 vertices, 12 triangles, R(3C + 1) + C = 23 edges.
    SkinMesh mesh;
    skinMakeGridMesh(0.0, 0.0, 3.0, 2.0, 3, 2, nullptr, nullptr, mesh);
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.vertices[5], QPointF(1.0, 1.0)); // row 1, column 1
    EXPECT_EQ(mesh.triangles.size(), 36u);
    ASSERT_EQ(mesh.edges.size(), 46u);
    // Expected independently: neighbours across, down and down-right on the grid.
    std::set<std::pair<int, int>> want;
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 3; ++c) {
            const int v = r * 4 + c;
            if (c < 3)
                want.insert({v, v + 1});
            if (r < 2)
                want.insert({v, v + 4});
            if (c < 3 && r < 2)
                want.insert({v, v + 5});
        }
    EXPECT_EQ(edgeSet(mesh), want);
    // Every triangle is one half of a cell, turning the same way.
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const QPointF a = mesh.vertices[mesh.triangles[t]];
        const QPointF b = mesh.vertices[mesh.triangles[t + 1]];
        const QPointF c = mesh.vertices[mesh.triangles[t + 2]];
        const double doubled =
            (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
        EXPECT_DOUBLE_EQ(doubled, 1.0) << t / 3;
    }
}

TEST(SkinGridMesh, MasksThinTrianglesAndEdgesOnly)
{
    const std::vector<std::uint8_t> noVertexZero{0, 1, 1, 1};
    SkinMesh mesh;
    skinMakeGridMesh(0.0, 0.0, 1.0, 1.0, 1, 1, &noVertexZero, nullptr, mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{0, 1, 3, 0, 3, 2}));
    EXPECT_EQ(mesh.edges, (std::vector<std::int32_t>{1, 3, 2, 3}));

    // 2 by 1 cells: leaving out the left cell keeps every vertex at its index.
    const std::vector<std::uint8_t> rightCell{0, 1};
    skinMakeGridMesh(0.0, 0.0, 2.0, 1.0, 2, 1, nullptr, &rightCell, mesh);
    EXPECT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.triangles, (std::vector<std::uint32_t>{1, 2, 5, 1, 5, 4}));
    // The edges do not follow the cell mask: R(3C + 1) + C = 9.
    EXPECT_EQ(mesh.edges.size(), 18u);

    // Masks of the wrong length are ignored.
    const std::vector<std::uint8_t> shortMask{0, 0};
    const std::vector<std::uint8_t> longMask(7, 0);
    skinMakeGridMesh(0.0, 0.0, 2.0, 1.0, 2, 1, &longMask, &longMask, mesh);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    EXPECT_EQ(mesh.edges.size(), 18u);
    skinMakeGridMesh(0.0, 0.0, 1.0, 1.0, 1, 1, &shortMask, &shortMask, mesh);
    EXPECT_EQ(mesh.triangles.size(), 6u);
    EXPECT_EQ(mesh.edges.size(), 10u);
}

namespace {

// A mesh of one small triangle per centroid (three vertices each, centroid exact).
SkinMesh centroidMesh(const std::vector<QPointF>& centroids, std::vector<std::uint32_t>& order)
{
    SkinMesh mesh;
    order.clear();
    for (const QPointF& q : centroids) {
        const auto first = std::uint32_t(mesh.vertices.size());
        mesh.vertices.push_back(q + QPointF(-1.0, -1.0));
        mesh.vertices.push_back(q + QPointF(1.0, -1.0));
        mesh.vertices.push_back(q + QPointF(0.0, 2.0));
        order.insert(order.end(), {first, first + 1, first + 2});
    }
    mesh.triangles = order;
    return mesh;
}

SkinBonePose restBone(int segmentIndex, QPointF a, QPointF b)
{
    SkinBonePose pose;
    pose.segmentId = 100 + segmentIndex;
    pose.segmentIndex = segmentIndex;
    pose.restStart = pose.liveStart = a;
    pose.restEnd = pose.liveEnd = b;
    skinFinalizePose(pose);
    return pose;
}

// The triangle numbers of an index list built by centroidMesh, in list order.
std::vector<int> triangleNumbers(const std::vector<std::uint32_t>& order)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < order.size(); i += 3)
        numbers.push_back(int(order[i] / 3));
    return numbers;
}

} // namespace

TEST(SkinTriangleOrder, OnlyTheHostLeavesTheOrder)
{
    std::vector<std::uint32_t> order;
    const SkinMesh mesh = centroidMesh({{5, 1}, {0, 2}, {-3, 0}}, order);
    SkinBonePose host = restBone(-1, {0, 0}, {10, 0});
    host.isHost = true;
    skinOrderTrianglesForOverlap(mesh, {host}, order);
    EXPECT_EQ(order, mesh.triangles);
    // Nor does a bone of no rest length.
    skinOrderTrianglesForOverlap(mesh, {restBone(2, {0, 0}, {0, 0}), host}, order);
    EXPECT_EQ(order, mesh.triangles);
    skinOrderTrianglesForOverlap(mesh, {}, order);
    EXPECT_EQ(order, mesh.triangles);
}

TEST(SkinTriangleOrder, ByBoneThenAlongItClampedToItsEnds)
{
    std::vector<std::uint32_t> order;
    SkinMesh mesh = centroidMesh(
        {
            {5, 1},   // 0: bone 3, halfway
            {0, 2},   // 1: bone 3, exactly at its start
            {-3, 0},  // 2: bone 3, before its start: position 0, after triangle 1
            {14, 0},  // 3: bone 3, past its end: position 1, before triangle 4
            {10, -2}, // 4: bone 3, exactly at its end
            {5, 99},  // 5: bone 1, drawn below everything of bone 3
            {500, 0}, // 6: an index out of range: first of all
            {5, 50},  // 7: equally near both: the earlier pose (bone 3) wins
        },
        order);
    order[3 * 6 + 1] = 999;
    const std::vector<std::uint32_t> before = order;
    SkinBonePose host = restBone(-1, {0, 0}, {0, 100});
    host.isHost = true;
    skinOrderTrianglesForOverlap(
        mesh, {restBone(3, {0, 0}, {10, 0}), restBone(1, {0, 100}, {10, 100}), host}, order);
    EXPECT_EQ(triangleNumbers(order), (std::vector<int>{6, 5, 1, 2, 0, 7, 3, 4}));
    // Each triangle keeps its own indices in their order.
    ASSERT_EQ(order.size(), before.size());
    EXPECT_EQ(std::vector<std::uint32_t>(order.begin(), order.begin() + 3),
              std::vector<std::uint32_t>(before.begin() + 18, before.begin() + 21));
}
