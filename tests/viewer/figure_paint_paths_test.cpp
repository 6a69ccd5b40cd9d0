// The path and paint helpers of the figure pass: picture placement, wobble and dimmed paints.
#include "viewer/figure_paint_paths.h"

#include "model/gradient.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>

#include <cmath>

namespace {

Segment paintPathsPictureSegment()
{
    Segment s;
    s.imageStartPoint = QPointF(0.5, 0.0);
    s.imageEndPoint = QPointF(0.5, 1.0);
    return s;
}

bool pointsClose(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

TEST(SegmentImageTransform, ThePictureLineLiesOnTheSegmentLine)
{
    // A 40 x 20 picture, reference line (20, 0) -> (20, 20), on the segment (5, 5) -> (45, 5).
    Segment s = paintPathsPictureSegment();
    QTransform t;
    ASSERT_TRUE(segmentImageTransform(s, 40, 20, t, 5, 5, 45, 5));
    EXPECT_TRUE(pointsClose(t.map(QPointF(20, 0)), QPointF(5, 5)));
    EXPECT_TRUE(pointsClose(t.map(QPointF(20, 20)), QPointF(45, 5)));
    // Turned by -90 degrees and doubled: the picture's right edge lies 40 above the line.
    EXPECT_TRUE(pointsClose(t.map(QPointF(40, 0)), QPointF(5, -35)));

    // Thickness 2 doubles the picture across the line, not along it.
    s.thickness = 2.0;
    ASSERT_TRUE(segmentImageTransform(s, 40, 20, t, 5, 5, 45, 5));
    EXPECT_TRUE(pointsClose(t.map(QPointF(40, 0)), QPointF(5, -75)));
    EXPECT_TRUE(pointsClose(t.map(QPointF(20, 20)), QPointF(45, 5)));
}

TEST(SegmentImageTransform, AShortLineLeavesTheTransformUntouched)
{
    Segment s = paintPathsPictureSegment();
    const QTransform marker = QTransform::fromTranslate(7, 7);
    QTransform t = marker;
    EXPECT_FALSE(segmentImageTransform(s, 40, 20, t, 5, 5, 5, 5 + 1e-7)); // segment too short
    EXPECT_EQ(t, marker);
    s.imageEndPoint = s.imageStartPoint; // reference line of length 0
    EXPECT_FALSE(segmentImageTransform(s, 40, 20, t, 5, 5, 45, 5));
    EXPECT_EQ(t, marker);
}

TEST(WobblePaths, WobbleIsRepeatableAndOffWithoutAnAmount)
{
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(200, 0);
    EXPECT_EQ(wobbleBrushPath(line, 1001, 0, 0.0), line);
    const QPainterPath a = wobbleBrushPath(line, 1001, 3, 4.0);
    const QPainterPath b = wobbleBrushPath(line, 1001, 3, 4.0);
    EXPECT_EQ(a, b);
    // n = 0.25 x 200 = 50 steps: 51 points, the ends in place.
    EXPECT_EQ(a.elementCount(), 51);
    EXPECT_TRUE(pointsClose(a.elementAt(0), QPointF(0, 0)));
    EXPECT_TRUE(pointsClose(a.elementAt(50), QPointF(200, 0)));
    EXPECT_NE(wobbleBrushPath(line, 1001, 4, 4.0), a); // another phase moves it

    // The step count 0.25 x length is kept within 8 and 300: a line of 10 gets 8 steps (not
    // 2), one of 2000 gets 300 (not 500); either way the ends stay in place.
    const struct
    {
        double length;
        int points;
    } lengths[] = {{10.0, 9}, {40.0, 11}, {1200.0, 301}, {2000.0, 301}};
    for (const auto& c : lengths) {
        SCOPED_TRACE(c.length);
        QPainterPath straight;
        straight.moveTo(0, 0);
        straight.lineTo(c.length, 0);
        const QPainterPath wobbled = wobbleBrushPath(straight, 1001, 3, 4.0);
        ASSERT_EQ(wobbled.elementCount(), c.points);
        EXPECT_TRUE(pointsClose(wobbled.elementAt(0), QPointF(0, 0)));
        EXPECT_TRUE(pointsClose(wobbled.elementAt(c.points - 1), QPointF(c.length, 0)));
    }

    QPainterPath ribbon;
    ribbon.addRect(QRectF(0, -5, 200, 10));
    QPainterPath out;
    wobbleRibbonPath(out, ribbon, line, 1001, 0, 0.0);
    EXPECT_EQ(out, ribbon);
    wobbleRibbonPath(out, ribbon, line, 1001, 0, 4.0);
    QPainterPath again;
    wobbleRibbonPath(again, ribbon, line, 1001, 0, 4.0);
    EXPECT_EQ(out, again);
    EXPECT_NE(out, ribbon);
}

TEST(DimmedPaints, StopsAreCappedAtHalfOpacity)
{
    GradientData paint;
    paint.stops = {GradientStop{0.0, QColor(10, 20, 30, 255)},
                   GradientStop{1.0, QColor(1, 2, 3, 100)}};
    capGradientStopAlpha(paint);
    EXPECT_EQ(paint.stops[0].color.alpha(), 128);
    EXPECT_EQ(paint.stops[1].color.alpha(), 100);
    EXPECT_EQ(paint.stops[0].color.red(), 10);
}
