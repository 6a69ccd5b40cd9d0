/*
 * Checks the starting values of two curve types, ThickCubic with its pressures and corner flags
 * and CubicCurve with its parameter range, and that chains of spans compare and copy by value.
 */
#include "drawing/cubic_curve.h"
#include "model/thick_cubic.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ThickCubicTest, DefaultSpanHasFullPressureAndNoCorners)
{
    const ThickCubic c;
    EXPECT_EQ(c.p0, QPointF(0, 0));
    EXPECT_EQ(c.p3, QPointF(0, 0));
    EXPECT_EQ(c.pressure0, 1.0);
    EXPECT_EQ(c.pressureCp1, 1.0);
    EXPECT_EQ(c.pressureCp2, 1.0);
    EXPECT_EQ(c.pressure1, 1.0);
    EXPECT_FALSE(c.cornerP0);
    EXPECT_FALSE(c.cornerP3);
}

TEST(ThickCubicTest, ChainsCopyByValue)
{
    std::vector<ThickCubic> chain(2);
    // Neighbouring spans store their shared joint twice, as p3 of one and p0 of the next.
    chain[0].p3 = QPointF(5, 5);
    chain[1].p0 = QPointF(5, 5);
    std::vector<ThickCubic> copy = chain;
    copy[0].pressure1 = 0.25;
    EXPECT_EQ(chain[0].pressure1, 1.0);
    EXPECT_FALSE(copy == chain);
    copy[0].pressure1 = 1.0;
    EXPECT_TRUE(copy == chain);
}

TEST(CubicCurveTest, DefaultCoversNothing)
{
    const CubicCurve c;
    // Start and end are equal, so the range is empty.
    EXPECT_EQ(c.tStart, 0.0);
    EXPECT_EQ(c.tEnd, 0.0);
    EXPECT_EQ(c.c1, QPointF(0, 0));
}
