// The live preview builders: the enclosed-area fill of a stroke being drawn, the meshes made
// through a temporary stroke, the shape preview, and what too little input gives.
#include "viewer/viewer_live_meshes.h"

#include "model/stroke_brush_settings.h"
#include "director/options/tool_settings_profile.h"
#include "model/thick_cubic.h"
#include "model/drawing_stroke.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Vertices are a flat list of x, y pairs, so vertex i sits at 2i and 2i + 1: vertex 3 is read from
// entries 6 and 7. The index is widened before the doubling so that a large 32-bit value can't
// wrap. There is no bounds check; i must come from the mesh's own index list.
QPointF liveBuilderVertex(const DrawingStrokeMesh& mesh, quint32 i)
{
    return QPointF(mesh.vertices[2 * std::size_t(i)], mesh.vertices[2 * std::size_t(i) + 1]);
}

// Adds up half the absolute cross product of each index triple, so the winding of a triangle
// doesn't matter. Where triangles overlap, the shared area counts once for each of them, so the
// sum equals the covered area only for a mesh without overlaps.
double liveBuilderMeshArea(const DrawingStrokeMesh& mesh)
{
    double area = 0.0;
    // Written as t + 2 < size because size() - 2 would wrap on an empty mesh; an incomplete last
    // triple is skipped.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const QPointF a = liveBuilderVertex(mesh, mesh.indices[t]);
        const QPointF b = liveBuilderVertex(mesh, mesh.indices[t + 1]);
        const QPointF c = liveBuilderVertex(mesh, mesh.indices[t + 2]);
        area += std::abs((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
    }
    return area;
}

// A point is covered when it lies on the same side of all three edges of some triangle. Both signs
// are accepted, so either winding works, and a point exactly on an edge counts as covered.
bool liveBuilderMeshCovers(const DrawingStrokeMesh& mesh, QPointF p)
{
    auto side = [](QPointF a, QPointF b, QPointF q) {
        return (b.x() - a.x()) * (q.y() - a.y()) - (b.y() - a.y()) * (q.x() - a.x());
    };
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const QPointF a = liveBuilderVertex(mesh, mesh.indices[t]);
        const QPointF b = liveBuilderVertex(mesh, mesh.indices[t + 1]);
        const QPointF c = liveBuilderVertex(mesh, mesh.indices[t + 2]);
        const double s1 = side(a, b, p), s2 = side(b, c, p), s3 = side(c, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
            return true;
    }
    return false;
}

// Control points at one and two thirds make the cubic a straight line travelled at even speed:
// from (0,0) to (100,0) they lie at x = 33.3 and 66.7.
ThickCubic liveBuilderLine(QPointF a, QPointF b)
{
    ThickCubic c;
    c.p0 = a;
    c.cp1 = a + (b - a) / 3.0;
    c.cp2 = a + (b - a) * 2.0 / 3.0;
    c.p3 = b;
    return c;
}

} // namespace

TEST(LiveBuilders, OnePointGivesEveryFreehandBuilderNothing)
{
    // Thickness and pressure are ordinary non-zero values, so the empty results below come from
    // the point count alone.
    const std::vector<QPointF> one{{3, 4}};
    const std::vector<double> pressure{1.0};
    const StrokeBrushSettings brush;
    const ToolBrushSettings tool;
    const ToolInkSettings ink;
    EXPECT_TRUE(buildLiveStrokePreviewSamples(one, pressure, 5, brush, true, 1).empty());
    EXPECT_TRUE(buildLiveStrokePreviewMesh(one, pressure, 5, brush, true, 1).indices.empty());
    EXPECT_TRUE(
        buildLiveStrokeSilhouettePreviewMesh(one, pressure, 5, brush, true, 1).indices.empty());
    EXPECT_TRUE(
        buildLiveStrokeSequentialFillPreviewMesh(one, pressure, 5, brush, true, 1).indices.empty());
    EXPECT_TRUE(buildLiveDrawStrokePreviewMeshFromPoints(one, pressure, tool, ink, 1, false, {})
                    .indices.empty());
    EXPECT_TRUE(buildLiveFilledDrawStrokePreviewMeshFromPoints(one, pressure, tool, ink,
                                                               DrawingStrokeFillDetailFine, 1, {})
                    .indices.empty());
    // No curves at all, with the fill asked for.
    EXPECT_TRUE(buildLiveShapePreviewMeshes({}, 4, 0, true).stroke.indices.empty());
}

// A straight stroke gets its midpoint and is filled as one three-point loop. Worked by hand for
// (0,0)-(10,0) at width 4 (half width 2): the start moves to (0,-2), the midpoint to (5,-2) and
// the end to (10,2), a triangle of area 10.
TEST(LiveBuilders, TheSequentialFillOfAStraightStrokeIsOneThreePointLoop)
{
    // With pressure off and a scale of 1, the width stays 4 at both points.
    const DrawingStrokeMesh mesh = buildLiveStrokeSequentialFillPreviewMesh(
        {{0, 0}, {10, 0}}, {}, 4.0, StrokeBrushSettings(), false, 1.0);
    ASSERT_EQ(mesh.indices.size(), 3u);
    // From (0,-2) the other corners are (5,0) and (10,4) away: |5 x 4 - 10 x 0| / 2 = 10.
    EXPECT_NEAR(liveBuilderMeshArea(mesh), 10.0, 1e-9);
}

TEST(LiveBuilders, TheSequentialFillOfAFigureEightFillsBothLoopsInset)
{
    // A bow tie over the 40-unit square: lobes left and right of the crossing at (20, 20).
    const std::vector<QPointF> points{{0, 0}, {40, 40}, {40, 0}, {0, 40}};
    const DrawingStrokeMesh mesh = buildLiveStrokeSequentialFillPreviewMesh(
        points, {}, 2.0, StrokeBrushSettings(), false, 1.0);
    // The left lobe has no drawn outer edge: it is closed by the implied line from the last point
    // (0,40) back to the first.
    EXPECT_TRUE(liveBuilderMeshCovers(mesh, {6, 20}));
    EXPECT_TRUE(liveBuilderMeshCovers(mesh, {34, 20}));
    EXPECT_FALSE(liveBuilderMeshCovers(mesh, {20, 4}));   // between the lobes
    EXPECT_FALSE(liveBuilderMeshCovers(mesh, {0.3, 20})); // inside the left edge's inset
    // Each lobe has area 400 and loses a band of about its perimeter times the half width 1.
    const double area = liveBuilderMeshArea(mesh);
    EXPECT_LT(area, 800.0);
    // A lobe's perimeter is 40 + 2 x 28.3 = 96.6, and 1.5 leaves slack over the half width 1. The
    // bound is about 510, more than the 400 of a single lobe, so filling just one of them fails.
    EXPECT_GT(area, 800.0 - 2 * (40 + 2 * 28.3) * 1.5);
}

TEST(LiveBuilders, ATemporaryStrokeTakesTheToolSettingsAndTheLivePreviewId)
{
    ToolBrushSettings tool;
    tool.color = QColor(10, 20, 30);
    tool.fillPaintMode = 1;
    ToolInkSettings ink;
    ink.brush.index = 51;
    DrawingStroke stroke;
    // The thickness is passed in directly instead of through the tool settings, and the empty id
    // selects the fixed preview id.
    applyLiveDrawStrokeSettings(stroke, tool, ink, true, QString(), 7.0);
    EXPECT_EQ(stroke.id, "live-draw-preview");
    EXPECT_EQ(stroke.color, QColor(10, 20, 30));
    EXPECT_EQ(stroke.brush.index, 51);
    EXPECT_DOUBLE_EQ(stroke.thickness, 7.0);
    EXPECT_TRUE(stroke.filled);
    EXPECT_EQ(stroke.fillPaintMode, 1);
    // The same stroke is reused, so a given id must replace the one left by the first call.
    applyLiveDrawStrokeSettings(stroke, tool, ink, false, "abc", 7.0);
    EXPECT_EQ(stroke.id, "abc");
}

TEST(LiveBuilders, AStrokeThroughATemporaryStrokeCoversItsPath)
{
    ToolBrushSettings tool;
    tool.thickness = 6.0;
    const ToolInkSettings ink;
    const DrawingStrokeMesh mesh = buildLiveDrawStrokePreviewMeshFromPoints(
        {{0, 0}, {50, 0}, {100, 0}}, {}, tool, ink, 1.0, false, {});
    ASSERT_FALSE(mesh.indices.empty());
    // Half of the tool's thickness 6 is 3, so y = 2 is inside the stroke and y = 5 outside.
    EXPECT_TRUE(liveBuilderMeshCovers(mesh, {50, 2}));
    EXPECT_FALSE(liveBuilderMeshCovers(mesh, {50, 5}));
}

TEST(LiveBuilders, TheShapePreviewFillsOnlyWhenAskedTo)
{
    // Each side starts where the one before ends and the last returns to (0,0), giving the fill a
    // closed outline.
    const std::vector<ThickCubic> square{
        liveBuilderLine({0, 0}, {100, 0}), liveBuilderLine({100, 0}, {100, 100}),
        liveBuilderLine({100, 100}, {0, 100}), liveBuilderLine({0, 100}, {0, 0})};
    const LiveShapePreviewMeshes open = buildLiveShapePreviewMeshes(square, 4.0, 0.0, false);
    EXPECT_FALSE(open.stroke.indices.empty());
    EXPECT_TRUE(open.fill.indices.empty());
    EXPECT_TRUE(liveBuilderMeshCovers(open.stroke, {50, 1}));
    // The centre is 50 from every side and the stroke reaches only 2, so only a fill can cover it.
    EXPECT_FALSE(liveBuilderMeshCovers(open.stroke, {50, 50}));
    const LiveShapePreviewMeshes filled = buildLiveShapePreviewMeshes(square, 4.0, 0.0, true);
    EXPECT_TRUE(liveBuilderMeshCovers(filled.fill, {50, 50}));
}
