// Ribbons of sample chains: segment bodies, corner joins, caps and supplied normals, checked by
// triangle counts worked out by hand and by where the vertices land.
#include "drawing/stroke_ribbon_mesh.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

using Sample = StrokeGeometry::StrokeSample;

bool hasVertexNear(const DrawingStrokeMesh& m, QPointF p, double tolerance = 1e-5)
{
    for (std::size_t i = 0; i < m.vertices.size() / 2; ++i) {
        const QPointF v = meshVertex(m, i);
        if (std::hypot(v.x() - p.x(), v.y() - p.y()) <= tolerance)
            return true;
    }
    return false;
}

double farthestVertexFrom(const DrawingStrokeMesh& m, QPointF c)
{
    double d = 0;
    for (std::size_t i = 0; i < m.vertices.size() / 2; ++i) {
        const QPointF v = meshVertex(m, i);
        d = std::max(d, std::hypot(v.x() - c.x(), v.y() - c.y()));
    }
    return d;
}

std::size_t triangles(const DrawingStrokeMesh& m)
{
    return m.indices.size() / 3;
}

DrawingStrokeMesh ribbon(const std::vector<Sample>& samples, int join, bool closed = false,
                         const std::vector<QPointF>* normals = nullptr)
{
    DrawingStrokeMesh mesh;
    appendStrokeRibbonMesh(samples, mesh, normals, closed, join);
    for (const std::uint32_t i : mesh.indices)
        EXPECT_LT(i, mesh.vertices.size() / 2);
    return mesh;
}

// Right-angle corner at (10, 0), half width 1: turning left, so the outer side is below and right.
const std::vector<Sample> kRightAngle = {{{0, 0}, 2}, {{10, 0}, 2}, {{10, 10}, 2}};

} // namespace

TEST(StrokeRibbonMesh, StraightChainHasBodiesAndTwoCapsOnly)
{
    const DrawingStrokeMesh mesh = ribbon({{{0, 0}, 2}, {{10, 0}, 2}, {{20, 0}, 2}}, 0);
    // 2 segments × 4 triangles, no corner (no turn), two caps of 18.
    EXPECT_EQ(triangles(mesh), 44u);
    // 2 × 6 segment vertices, 2 × (centre, edge point, 18 arc points).
    EXPECT_EQ(mesh.vertices.size() / 2, 52u);
    // The start cap reaches behind the first sample, the end cap beyond the last.
    EXPECT_TRUE(hasVertexNear(mesh, {-1, 0}));
    EXPECT_TRUE(hasVertexNear(mesh, {21, 0}));
    EXPECT_TRUE(meshCovers(mesh, {15, 0.9}));
    EXPECT_FALSE(meshCovers(mesh, {15, 1.1}));
}

TEST(StrokeRibbonMesh, CornerJoinsByStyle)
{
    struct Case
    {
        const char* name;
        int join;
        std::size_t triangles;
        bool coversMiterTip; // (10.9, -0.9): outside the round corner, inside the miter
        bool coversRound;    // (10.6, -0.6): inside the quarter disc
    };
    // 8 body triangles and 36 cap triangles each, plus the inner corner triangle, plus the outer
    // side: ceil((π/2) / 0.18) = 9 round steps, 2 miter triangles or 1 bevel triangle.
    const std::vector<Case> cases = {
        {"round", 0, 44 + 1 + 9, false, true},
        {"miter", 1, 44 + 1 + 2, true, true},
        {"bevel", 2, 44 + 1 + 1, false, false},
        {"unknown style bevels", 7, 44 + 1 + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawingStrokeMesh mesh = ribbon(kRightAngle, c.join);
        EXPECT_EQ(triangles(mesh), c.triangles);
        EXPECT_EQ(meshCovers(mesh, {10.9, -0.9}), c.coversMiterTip);
        EXPECT_EQ(meshCovers(mesh, {10.6, -0.6}), c.coversRound);
        EXPECT_FALSE(meshCovers(mesh, {11.2, -1.2}));
    }
    // The miter point lies √2 from the corner on the outer side.
    EXPECT_TRUE(hasVertexNear(ribbon(kRightAngle, 1), {11, -1}));
}

TEST(StrokeRibbonMesh, HairpinMiterIsBevelled)
{
    // Turning back by almost 180°: the miter would lie ~40 half widths out.
    const std::vector<Sample> hairpin = {{{0, 0}, 2}, {{10, 0}, 2}, {{0, 0.5}, 2}};
    const DrawingStrokeMesh mesh = ribbon(hairpin, 1);
    EXPECT_EQ(triangles(mesh), 44u + 1 + 1);
    // Nothing beyond the far cap (about 11 from the corner); a miter point would be 40 out.
    EXPECT_LT(farthestVertexFrom(mesh, {10, 0}), 12.0);
    EXPECT_FALSE(meshCovers(mesh, {11.5, 0.25}));
}

TEST(StrokeRibbonMesh, ZeroAndNegativeWidthsCollapseOntoTheCentre)
{
    const DrawingStrokeMesh mesh = ribbon({{{0, 0}, 0}, {{10, 0}, -3}}, 0);
    // The body only: caps of radius 0 add nothing.
    EXPECT_EQ(triangles(mesh), 4u);
    for (std::size_t i = 0; i < mesh.vertices.size() / 2; ++i)
        EXPECT_EQ(meshVertex(mesh, i).y(), 0.0);
}

TEST(StrokeRibbonMesh, ShortChains)
{
    EXPECT_TRUE(ribbon({{{0, 0}, 2}}, 0).vertices.empty());
    // Two samples on one spot: the segment runs along (1, 0), so its sides are above and below.
    const DrawingStrokeMesh dot = ribbon({{{5, 5}, 2}, {{5, 5}, 2}}, 0);
    EXPECT_EQ(triangles(dot), 4u + 36u);
    EXPECT_TRUE(hasVertexNear(dot, {5, 6}));
    EXPECT_TRUE(hasVertexNear(dot, {5, 4}));
}

TEST(StrokeRibbonMesh, SuppliedNormalsAreFollowedAndMissingOnesDerived)
{
    const std::vector<Sample> chain = {{{0, 0}, 2}, {{10, 0}, 2}, {{20, 10}, 2}};
    const std::vector<QPointF> normals = {{0, -1}};
    const DrawingStrokeMesh mesh = ribbon(chain, 0, false, &normals);
    // Two quads of 2 triangles, two caps, no corners.
    EXPECT_EQ(triangles(mesh), 4u + 36u);
    // First sample: the supplied normal.
    EXPECT_TRUE(hasVertexNear(mesh, {0, -1}));
    EXPECT_TRUE(hasVertexNear(mesh, {0, 1}));
    // Inner sample: perpendicular to the bisector of 0° and 45°, i.e. at 112.5°.
    const double a = std::acos(-1.0) * 112.5 / 180.0;
    EXPECT_TRUE(hasVertexNear(mesh, {10 + std::cos(a), std::sin(a)}));
    // Last sample of an open chain: the last segment's normal, at 135°.
    EXPECT_TRUE(hasVertexNear(mesh, {20 - std::sqrt(0.5), 10 + std::sqrt(0.5)}));
}

TEST(StrokeRibbonMesh, ClosedChainHasACornerAtEverySampleAndNoCaps)
{
    const std::vector<Sample> triangle = {{{0, 0}, 2}, {{10, 0}, 2}, {{0, 10}, 2}};
    const DrawingStrokeMesh mesh = ribbon(triangle, 0, true);
    // 3 segments × 4; corners of 90° (9 steps) and two of 135° (ceil(2.356 / 0.18) = 14 steps),
    // each with its inner triangle.
    EXPECT_EQ(triangles(mesh), 12u + 10u + 15u + 15u);
    // Nothing reaches past a corner by more than the half width, as a cap would.
    EXPECT_FALSE(meshCovers(mesh, {-1.5, 0}));
    EXPECT_TRUE(meshCovers(mesh, {-0.5, -0.5}));
}

TEST(StrokeRibbonMesh, RoundCapIsAHalfDiscFromTheEdgePoint)
{
    DrawingStrokeMesh mesh;
    appendRoundCapFan({0, 0}, {0, 0}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    appendRoundCapFan({0, 0}, {0, -2}, mesh);
    EXPECT_EQ(triangles(mesh), 18u);
    EXPECT_EQ(mesh.vertices.size() / 2, 20u);
    // From (0, -2) through (-2, 0) to (0, 2).
    EXPECT_TRUE(hasVertexNear(mesh, {-2, 0}));
    EXPECT_TRUE(hasVertexNear(mesh, {0, 2}));
    EXPECT_TRUE(meshCovers(mesh, {-1, 0.5}));
    EXPECT_FALSE(meshCovers(mesh, {1, 0.5}));
}
