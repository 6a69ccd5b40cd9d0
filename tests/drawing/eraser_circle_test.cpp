/*
 * Checks how a dab turns pressure and size into a radius, and how a stroke's width then widens the
 * dab's reach.
 */
#include "drawing/eraser_circle.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(EraserCircleTest, RadiusFollowsClampedPressure)
{
    struct Case
    {
        double pressure;
        double size;
        double radius;
    };
    const Case cases[] = {
        {2.0, 10.0, 5.0}, // pressure clamped to 1
        {0.0, 10.0, 0.5}, // never below half a unit
        {0.5, 10.0, 2.5},
        {-1.0, 10.0, 0.5},
    };
    for (const Case& c : cases) {
        const EraserCircle dab = EraserCircle::fromPoint(QPointF(1, 2), c.pressure, c.size);
        EXPECT_DOUBLE_EQ(dab.radius, c.radius) << c.pressure;
        EXPECT_DOUBLE_EQ(dab.radiusSq, c.radius * c.radius);
        EXPECT_EQ(dab.center, QPointF(1, 2));
    }
}

TEST(EraserCircleTest, EffectiveRadiusAddsHalfTheStrokeWidth)
{
    const EraserCircle dab = EraserCircle::fromPoint(QPointF(0, 0), 1.0, 10.0);
    // Half the stroke width is added to the radius of 5, but at least 0.5: width 0 gives 5.5,
    // width 4 gives 7.
    EXPECT_DOUBLE_EQ(dab.effectiveRadius(0.0), 5.5);
    EXPECT_DOUBLE_EQ(dab.effectiveRadius(4.0), 7.0);
    EXPECT_DOUBLE_EQ(dab.effectiveRadiusSq(4.0), 49.0);
    // A point exactly at the effective radius still counts as inside.
    EXPECT_TRUE(dab.containsPoint(QPointF(7.0, 0.0), 4.0));
    EXPECT_FALSE(dab.containsPoint(QPointF(7.01, 0.0), 4.0));
    EXPECT_TRUE(dab.containsPoint(QPointF(3.0, 4.0), 0.0));
}
