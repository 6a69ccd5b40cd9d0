// The rectangle the handle editor's picture of a drawing segment is cut to.
#include "drawing/drawing_ink_preview_bounds.h"

#include "brushes/stroke_wobble.h"
#include "drawing/drawing_stroke_meshes.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/stroke_fill_rings.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

using namespace drawingtest;

namespace {

void expectEveryVertexInside(const DrawingStrokeMesh& mesh, const QRectF& box)
{
    ASSERT_FALSE(mesh.indices.empty());
    for (std::size_t i = 0; i < mesh.vertices.size() / 2; ++i) {
        const QPointF v = meshVertex(mesh, i);
        EXPECT_TRUE(box.contains(v)) << v.x() << ", " << v.y() << " outside " << box.left() << ", "
                                     << box.top() << " .. " << box.right() << ", " << box.bottom();
    }
}

} // namespace

// A filled stroke of a wobbly figure wobbles its fill apart from its outline (the fill has a seed
// of its own): the picture draws that fill, so the box holds every point of it.
TEST(DrawingInkPreviewBounds, TheBoxHoldsTheWobblyFillOfAFilledStroke)
{
    for (const double amount : {40.0, 100.0}) {
        SCOPED_TRACE(amount);
        Figure figure;
        figure.id = 3;
        figure.thickness = 1.0;
        figure.wobble = true;
        figure.wobbleAmplitude = amount;
        DrawingStroke square;
        const std::vector<QPointF> corners = squareRing(0, 0, 60);
        for (std::size_t i = 0; i < corners.size(); ++i)
            square.curves.push_back(lineSpan(corners[i], corners[(i + 1) % corners.size()]));
        square.filled = true;
        square.id = QStringLiteral("f");
        const Segment s = segmentWith(1, {square});
        figure.segments = {s};
        const QRectF box = drawingSegmentAdjustHandlesPreviewBounds(figure, s, nullptr);
        // The fill as the handle editor draws it: its sampling options and the figure's wobble.
        const StrokeWobbleParams wobble{figure.wobbleAmplitude, figure.id * 1000 + 911, 0};
        expectEveryVertexInside(
            buildDrawingStrokeFillMeshFromRings(
                buildDrawingStrokeFillRings(figure, square, &s, 0.0, &wobble,
                                            drawingInkAdjustHandlesPreviewOptions(figure, s),
                                            DrawingStrokeFillDetailFine),
                false),
            box);
    }
}

// A mitred corner sticks out beyond the stroke's outline: the picture draws the ribbon, so the box
// holds its point. The turn at (100, 10) is sharp enough to reach far (about 5.8 half widths past
// the corner) and not so sharp that the mitre falls back to a bevel.
TEST(DrawingInkPreviewBounds, TheBoxHoldsAMitredCornerOfTheRibbon)
{
    Figure figure;
    figure.id = 3;
    figure.thickness = 20.0;
    figure.drawingStrokeSmoothing = 0.0;
    DrawingStroke zigzag = strokeOf({lineSpan({0, 0}, {100, 10}), lineSpan({100, 10}, {20, 30})});
    zigzag.joinStyle = StrokeJoinMiter;
    zigzag.id = QStringLiteral("z");
    const Segment s = segmentWith(1, {zigzag});
    figure.segments = {s};
    const QRectF box = drawingSegmentAdjustHandlesPreviewBounds(figure, s, nullptr);
    expectEveryVertexInside(
        buildDrawingStrokeMeshForStroke(figure, zigzag, 0.0, nullptr, &s,
                                        drawingInkAdjustHandlesPreviewOptions(figure, s), false),
        box);
}
