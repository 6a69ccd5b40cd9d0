/*
 * Pins the default state of a DrawingStroke and checks that writes to a copy, at several depths of
 * nesting, leave the source unchanged.
 */
#include "model/drawing_stroke.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(DrawingStrokeTest, DefaultTakesEverythingFromItsOwner)
{
    const DrawingStroke s;
    EXPECT_TRUE(s.curves.empty());
    EXPECT_FALSE(s.hasColor);
    EXPECT_FALSE(s.hasBrush);
    EXPECT_FALSE(s.hasThickness);
    EXPECT_FALSE(s.hasFillGradient);
    EXPECT_FALSE(s.hasFillTexture);
    EXPECT_FALSE(s.hasFillPaintMode);
    EXPECT_FALSE(s.color.isValid());
    EXPECT_FALSE(s.colorLink.linked);
    EXPECT_FALSE(s.fillLink.linked);
    EXPECT_EQ(s.joinStyle, StrokeJoinRound);
    EXPECT_TRUE(s.id.isEmpty());
    EXPECT_FALSE(s.filled);
    EXPECT_FALSE(s.closed);
    // The gradient holds black although hasFillGradient is false, so the flag has to be asked
    // before the value is taken as the stroke's own.
    EXPECT_EQ(s.fillGradient, GradientData(QColor(0, 0, 0)));
    EXPECT_EQ(s.fillTexture, FillTextureSettings());
    EXPECT_EQ(s.fillPaintMode, FillPaintSolid);
    EXPECT_TRUE(s.holeContours.empty());

    EXPECT_EQ(s.brush.index, 0);
    EXPECT_FALSE(s.brush.hasOverrides());
    EXPECT_EQ(s.brush.countPerStep, 1);
    EXPECT_EQ(s.brush.aspectRatio, 1.0);
}

TEST(DrawingStrokeTest, CopiesAreDeep)
{
    DrawingStroke s;
    s.id = "a";
    s.curves.resize(2);
    // Three contours of two cubics each, so that one can be edited and another emptied in the
    // copy.
    s.holeContours.resize(3, std::vector<ThickCubic>(2));
    s.brush.hasSpacing = true;
    s.fillGradient = GradientData::twoColor(Qt::red, Qt::blue, 0);

    DrawingStroke copy = s;
    ASSERT_EQ(copy.holeContours.size(), 3u);
    // The writes reach a point within a contour, a whole contour, a curve and a gradient stop;
    // storage shared at one of these levels would show in s.
    copy.holeContours[1][0].p0 = QPointF(7, 7);
    copy.holeContours[2].clear();
    copy.curves[0].pressure0 = 0.5;
    copy.fillGradient.stops[0].color = Qt::green;
    EXPECT_EQ(s.holeContours[1][0].p0, QPointF(0, 0));
    EXPECT_EQ(s.holeContours[2].size(), 2u);
    EXPECT_EQ(s.curves[0].pressure0, 1.0);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(copy.id, "a");
    EXPECT_TRUE(copy.brush.hasSpacing);
}
