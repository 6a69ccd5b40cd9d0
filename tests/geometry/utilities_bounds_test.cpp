#include "geometry/drawing_ink_placement.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QSizeF>

#include <gtest/gtest.h>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::u;

namespace {
void expectRect(const QRectF& r, double x, double y, double w, double h, double eps = 1e-6)
{
    EXPECT_NEAR(r.x(), x, eps);
    EXPECT_NEAR(r.y(), y, eps);
    EXPECT_NEAR(r.width(), w, eps);
    EXPECT_NEAR(r.height(), h, eps);
}
} // namespace

TEST(FigureBounds, StrokedPathBoundsByCap)
{
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    expectRect(Utilities::strokedPathBounds(line, 10, 2), 0, -5, 100, 10, 1e-3);
    expectRect(Utilities::strokedPathBounds(line, 10, 1), -5, -5, 110, 10, 1e-3);
    expectRect(Utilities::strokedPathBounds(line, 10, 0), -5, -5, 110, 10, 1e-3);
    expectRect(Utilities::strokedPathBounds(line, 0, 0), 0, 0, 100, 0);
    EXPECT_TRUE(Utilities::strokedPathBounds(QPainterPath(), 10, 0).isNull());
}

TEST(FigureBounds, EmptyFigureIsItsLocation)
{
    Figure f = figureWith({}, {30, 40});
    const FigureBoundingBox geometry = u().getBoundingBox(f, Utilities::Geometry);
    expectRect(geometry.rect, 30, 40, 0, 0);
    EXPECT_EQ(geometry.originOffset, QPointF(-30, -40));
    expectRect(u().getBoundingBox(f, Utilities::Artwork).rect, 29, 39, 2, 2);
}

TEST(FigureBounds, SegmentsWithTheirStrokeWidths)
{
    // A horizontal bone of figure thickness 10 with round caps reaches 5 beyond both ends.
    Figure f = figureWith({bone(1, -1, {100, 0})});
    expectRect(u().getBoundingBox(f, Utilities::Geometry).rect, -5, -5, 110, 10, 1e-3);
    f.segments[0].capStyle = 2;
    expectRect(u().getBoundingBox(f, Utilities::Geometry).rect, 0, -5, 100, 10, 1e-3);

    // A long hair-thin second bone is left out; alone it would count.
    Figure hair = figureWith({bone(1, -1, {100, 0}), bone(2, -1, {0, 5000})});
    hair.segments[1].thickness = 0;
    EXPECT_LT(u().getBoundingBox(hair, Utilities::Geometry).rect.bottom(), 10);
    Figure alone = figureWith({bone(2, -1, {0, 5000})});
    alone.segments[0].thickness = 0;
    EXPECT_NEAR(u().getBoundingBox(alone, Utilities::Geometry).rect.bottom(), 5000, 1e-6);
}

// A figure that strokes its text outline widens every segment's pen by the text stroke: a bone
// (0, 0)-(100, 0) of pen 10 + 4 with round caps reaches 7 around it. A tapered bone keeps its
// outline, (0, -5)-(100, 5) with flat ends, and adds that outline stroked 4 wide with round
// joins: 2 further on every side.
TEST(FigureBounds, AStrokedTextOutlineWidensTheSegments)
{
    const struct
    {
        const char* name;
        double taperEnd;
        int capStyle;
        QRectF box;
    } cases[] = {{"plain", 1.0, 0, QRectF(-7, -7, 114, 14)},
                 {"tapered", 0.2, 2, QRectF(-2, -7, 104, 14)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Segment s = bone(1, -1, {100, 0});
        s.taperEnd = c.taperEnd;
        s.capStyle = c.capStyle;
        Figure f = figureWith({s});
        f.strokeText = true;
        f.textStrokeWidth = 4;
        const QRectF r = u().getBoundingBox(f, Utilities::Geometry).rect;
        expectRect(r, c.box.x(), c.box.y(), c.box.width(), c.box.height(), 1e-3);
    }
}

TEST(FigureBounds, CirclesTaperedBonesAndMarkers)
{
    Segment head = bone(1, -1, {0, -100});
    head.type = 1;
    head.ratio = 0.5;
    Figure f = figureWith({head});
    f.thickness = 2;
    // Ellipse of 100 along the bone and 50 across, widened by the pen of 2.
    expectRect(u().getBoundingBox(f, Utilities::Geometry).rect, -26, -101, 52, 102, 1e-3);

    Segment tapered = bone(1, -1, {100, 0});
    tapered.taperEnd = 0.2;
    tapered.capStyle = 2;
    Figure t = figureWith({tapered});
    const QRectF r = u().getBoundingBox(t, Utilities::Geometry).rect;
    EXPECT_NEAR(r.top(), -5, 1e-3); // the outline, not a stroke of it
    EXPECT_NEAR(r.right(), 100, 1e-3);

    Figure withMarker = figureWith({bone(1, -1, {100, 0})}, {500, 500});
    Polyfill fill;
    fill.id = 0;
    withMarker.polyfills.push_back(fill);
    withMarker.insertPolyfillMarker(0, 0);
    ASSERT_EQ(withMarker.segments.size(), 2u);
    expectRect(u().getBoundingBox(withMarker, Utilities::Geometry).rect, 495, 495, 110, 10, 1e-3);
}

TEST(FigureBounds, TextFigureTurnsAboutTheLocationItIsDrawnFrom)
{
    Figure f;
    f.text = QStringLiteral("Hello");
    f.font = QStringLiteral("Inter");
    f.location = QPointF(100, 200);
    QFont font(f.font);
    font.setPointSize(36);
    const QRectF plain = QRectF(QFontMetrics(font).boundingRect(f.text)).translated(f.location);
    const FigureBoundingBox upright = u().getBoundingBox(f, Utilities::Geometry);
    EXPECT_EQ(upright.rect.x(), static_cast<int>(plain.x()));
    EXPECT_EQ(upright.rect.width(), static_cast<int>(plain.width()));
    EXPECT_EQ(upright.originOffset, -plain.topLeft());

    // A quarter turn about the location the text is drawn from: (x, y) -> (-y, x) from there.
    f.rotation = 90;
    const FigureBoundingBox turned = u().getBoundingBox(f, Utilities::Geometry);
    EXPECT_NEAR(turned.rect.x(), f.location.x() - (plain.bottom() - f.location.y()), 1.0);
    EXPECT_NEAR(turned.rect.y(), f.location.y() + (plain.left() - f.location.x()), 1.0);
    EXPECT_NEAR(turned.rect.width(), plain.height(), 1.0);
    EXPECT_NEAR(turned.rect.height(), plain.width(), 1.0);
}

TEST(FigureBounds, DrawnInkWithAMargin)
{
    Segment s = bone(1, -1, {0, 10});
    DrawingStroke stroke;
    ThickCubic c;
    c.p0 = QPointF(0, 0);
    c.cp1 = QPointF(30, 0);
    c.cp2 = QPointF(60, 0);
    c.p3 = QPointF(90, 0);
    stroke.curves.push_back(c);
    stroke.thickness = 4;
    stroke.hasThickness = true;
    s.drawingStrokes.push_back(stroke);
    Figure f = figureWith({s});
    expectRect(u().getBoundingBox(f, Utilities::Geometry).rect, -3, -3, 96, 6, 1e-3);
}

// Ink of no width draws no outline, so the box falls back to the ink's own bounds: the span
// (0, 0)-(90, 0) padded by a quarter (half the least width of 0.5) and grown by 2, then the unit
// of margin.
TEST(FigureBounds, InkWithoutWidthIsMeasuredByItsInkBounds)
{
    Segment s = bone(1, -1, {0, 10});
    DrawingStroke stroke = geomtest::lineStroke({0, 0}, {90, 0});
    stroke.hasThickness = true;
    stroke.thickness = 0;
    s.drawingStrokes.push_back(stroke);
    Figure f = figureWith({s});
    expectRect(u().getBoundingBox(f, Utilities::Geometry).rect, -3.25, -3.25, 96.5, 6.5, 1e-9);
}

// A fill without outline (as the bucket and the blob brush make them) kept in its bone's own
// space. The bone runs from (100, 50) 160 to the right; the rest box is 20 x 80 with the spine
// down its middle, (10, 0) to (10, 80), so a rest point (x, y) lies at (100 + 2 y, 70 - 2 x).
// The rest square (2, 10)-(12, 20) is painted over (120, 46)-(140, 66).
TEST(FigureBounds, AnOutlineFreeFillOnItsBoneIsMeasuredWhereItIsPainted)
{
    Segment s = bone(1, -1, {160, 0});
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 20, 80);
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    DrawingStroke fill;
    const QPointF corners[4] = {{2, 10}, {12, 10}, {12, 20}, {2, 20}};
    for (int i = 0; i < 4; ++i) {
        const DrawingStroke edge = geomtest::lineStroke(corners[i], corners[(i + 1) % 4]);
        fill.curves.push_back(edge.curves.front());
    }
    fill.filled = true;
    fill.closed = true;
    fill.hasThickness = true;
    fill.thickness = 0;
    s.drawingStrokes.push_back(fill);
    Figure f = figureWith({s}, {100, 50});
    ASSERT_TRUE(segmentUsesLocalInk(f.segments[0]));
    expectRect(u().getBoundingBox(f, Utilities::Artwork).rect, 119, 45, 22, 22, 1e-3);
}

TEST(FigureBounds, PictureOnItsBone)
{
    Segment s = bone(1, -1, {0, 100});
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    Figure f = figureWith({s});
    // The handle axis of 200 pixels lands on a bone of 100: half size, start handle on the base.
    expectRect(u().imageSegmentBoundsForPicture(f, f.segments[0], QSizeF(100, 200)), -25, 0, 50,
               100, 1e-6);
    f.segments[0].thickness = 2; // stretches across the bone only
    expectRect(u().imageSegmentBoundsForPicture(f, f.segments[0], QSizeF(100, 200)), -50, 0, 100,
               100, 1e-6);
    EXPECT_TRUE(u().imageSegmentBoundsForPicture(f, f.segments[0], QSizeF(0, 200)).isNull());
}

TEST(FigureBounds, ClipContentsOnTheirSegment)
{
    Segment s = bone(1, -1, {0, 200});
    s.segGroupId = 7;
    s.imageStartPoint = QPointF(0.5, 0);
    s.imageEndPoint = QPointF(0.5, 1);
    Figure host = figureWith({s}, {10, 10});

    Group empty;
    empty.id = 7;
    empty.length = 0;
    empty.width = 0;
    EXPECT_TRUE(u().groupSegmentContentBoundsForGroup(host, host.segments[0], empty).isNull());

    // Without content the clip's square of side 100 is laid on the bone, scaled by 2.
    Group square;
    square.id = 7;
    square.length = 100;
    square.width = 100;
    expectRect(u().groupSegmentContentBoundsForGroup(host, host.segments[0], square), -90, 10, 200,
               200, 1e-6);

    // A figure inside the clip: a bone from (0, 0) to (20, 0) of width 10, margin 1.
    Layer layer;
    Frame frame;
    Figure inner = figureWith({bone(1, -1, {20, 0})});
    inner.segments[0].capStyle = 2;
    frame.figures.push_back(inner);
    layer.frames[0] = frame;
    square.layers.push_back(layer);
    const QRectF content = u().groupSegmentContentBoundsForGroup(host, host.segments[0], square);
    // Local (-1, -6, 22, 12) doubled and moved so that the local point (0, -50) is (10, 10).
    expectRect(content, 8, 98, 44, 24, 1e-6);
}
