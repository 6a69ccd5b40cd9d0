#include "brushes/stroke_wobble.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(StrokeWobble, DisplacementFadesAtTheEndsAndIsRepeatable)
{
    StrokeWobbleParams p;
    EXPECT_FALSE(strokeWobbleIsActive(p));
    EXPECT_EQ(strokeWobbleDisplacementAt(0.5, p, 100), 0.0);
    p.amount = 6.0;
    p.seed = 12;
    EXPECT_TRUE(strokeWobbleIsActive(p));
    EXPECT_EQ(strokeWobbleDisplacementAt(0.0, p, 100), 0.0);
    EXPECT_EQ(strokeWobbleDisplacementAt(1.0, p, 100), 0.0);
    EXPECT_EQ(strokeWobbleDisplacementAt(0.5, p, 0), 0.0);
    EXPECT_LE(std::abs(strokeWobbleDisplacementAt(0.5, p, 100)), 3.0);
    EXPECT_EQ(strokeWobbleDisplacementAt(0.37, p, 100), strokeWobbleDisplacementAt(0.37, p, 100));
    StrokeWobbleParams next = p;
    next.phaseKey = 1;
    EXPECT_NE(strokeWobbleDisplacementAt(0.37, p, 100),
              strokeWobbleDisplacementAt(0.37, next, 100));
}

TEST(StrokeWobble, FillSeedAndSignature)
{
    StrokeWobbleParams p;
    p.amount = 2;
    p.seed = 2147483647;
    EXPECT_LT(strokeWobbleParamsForFill(p).seed, 0);
    EXPECT_EQ(strokeWobbleCacheSignature(StrokeWobbleParams()), 0u);
    EXPECT_NE(strokeWobbleCacheSignature(p), 0u);
    EXPECT_EQ(strokeWobblePerpendicularFromTangent(QPointF(0, 0)), QPointF(0, 1));
    EXPECT_EQ(strokeWobblePerpendicularFromTangent(QPointF(3, 0)), QPointF(0, 1));
}
