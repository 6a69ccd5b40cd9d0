// Painter paths as meshes, and the strict segment crossing test.
#include "drawing/path_meshes.h"

#include <QPainterPath>
#include <QPolygonF>

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace drawingtest;

TEST(PathMeshes, EmptyPathsGiveEmptyMeshes)
{
    EXPECT_EQ(buildMeshFromOutlinePath(QPainterPath()), DrawingStrokeMesh());
    EXPECT_EQ(buildClipMaskMeshFromPath(QPainterPath()), DrawingStrokeMesh());
    DrawingStrokeMesh mesh;
    // Two points enclose no area, so the append has to leave the mesh empty rather than add
    // vertices without triangles.
    appendPolygonMesh(QPolygonF({QPointF(0, 0), QPointF(5, 5)}), mesh);
    EXPECT_EQ(mesh, DrawingStrokeMesh());
}

TEST(PathMeshes, DisjointSquaresGiveTwoTrianglesEach)
{
    QPainterPath path;
    path.addRect(0, 0, 10, 10);
    path.addRect(20, 0, 10, 10);
    for (const DrawingStrokeMesh& mesh :
         {buildMeshFromOutlinePath(path), buildClipMaskMeshFromPath(path)}) {
        // Two triangles for each of the two squares, at three indices a triangle: 2 × 2 × 3 = 12.
        EXPECT_EQ(mesh.indices.size(), 12u);
        EXPECT_DOUBLE_EQ(meshArea(mesh), 200.0);
    }
}

TEST(PathMeshes, ClipMaskFillsNestedSubpathsEachOnItsOwn)
{
    QPainterPath path;
    path.addRect(0, 0, 30, 30);
    path.addRect(10, 10, 10, 10);
    // The clip mask does not cut the inner square out: both squares are filled whole.
    const DrawingStrokeMesh mask = buildClipMaskMeshFromPath(path);
    EXPECT_EQ(mask.indices.size(), 12u);
    // The triangle areas are summed, so the overlap counts twice; cutting the inner square out
    // would give 900 - 100 = 800.
    EXPECT_DOUBLE_EQ(meshArea(mask), 900.0 + 100.0);
    // A polygon given with Qt's closing point loses that point.
    DrawingStrokeMesh one;
    appendPolygonMesh(QPolygonF(QRectF(0, 0, 4, 4)), one);
    // The polygon made from a rectangle has five points, the last repeating the first. Four
    // corners at two coordinates each make 8 entries; keeping the repeat would give 10.
    EXPECT_EQ(one.vertices.size(), 8u);
}

TEST(PathMeshes, SegmentInteriorIntersection)
{
    struct Case
    {
        const char* name;
        QPointF a0, a1, b0, b1;
        bool crosses;
        // Position of the meeting point along a0-a1 (t) and along b0-b1 (u). In "uneven split" the
        // lines meet at (1, 0): 1/4 of the first segment and (0 + 1) / 4 of the second.
        double t, u; // expected when the segments are not parallel
        bool parallel;
    };
    const std::vector<Case> cases = {
        {"diagonals of a square", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 0.5, 0.5, false},
        {"uneven split", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, 0.25, 0.25, false},
        {"touch at an end point", {0, 0}, {2, 0}, {2, -1}, {2, 1}, false, 1.0, 0.5, false},
        {"start on the other segment", {1, 0}, {1, 5}, {0, 0}, {2, 0}, false, 0.0, 0.5, false},
        {"apart", {0, 0}, {1, 0}, {3, -1}, {3, 1}, false, 3.0, 0.5, false},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0, true},
        {"collinear", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -7 is a marker that no case produces, so a value still at -7 after the call was not
        // written.
        QPointF point(-7, -7);
        double t = -7, u = -7;
        EXPECT_EQ(segmentInteriorIntersection(c.a0, c.a1, c.b0, c.b1, point, t, u), c.crosses);
        if (c.parallel) {
            EXPECT_EQ(t, -7);
            EXPECT_EQ(u, -7);
        } else {
            // Both parameters are written even without a crossing, as long as the segments are not
            // parallel: "apart" reports t = 3, past the end of the first segment. The point is
            // written only for a real crossing.
            EXPECT_NEAR(t, c.t, 1e-12);
            EXPECT_NEAR(u, c.u, 1e-12);
        }
        if (c.crosses) {
            const QPointF expected = c.a0 + (c.a1 - c.a0) * c.t;
            EXPECT_NEAR(point.x(), expected.x(), 1e-12);
            EXPECT_NEAR(point.y(), expected.y(), 1e-12);
        } else {
            EXPECT_EQ(point, QPointF(-7, -7));
        }
    }
}
