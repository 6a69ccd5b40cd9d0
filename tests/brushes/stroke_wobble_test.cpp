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

TEST(StrokeWobble, ClosedRingWobble)
{
    StrokeWobbleParams wobble;
    wobble.amount = 4.0;
    wobble.seed = 21;

    // A closing duplicate goes; the three points left are wobbled, point 0 staying put.
    std::vector<QPointF> ring = {{0, 0}, {100, 0}, {50, 80}, {0, 0.0005}};
    applyWobbleToClosedPointRing(ring, wobble, 0);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0], QPointF(0, 0));
    EXPECT_NE(ring[1], QPointF(100, 0));

    // Point 1 moves along the bisector normal of its corner, by the displacement at its share of
    // the perimeter (table entries between which it lies, interpolated).
    const std::vector<QPointF> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<QPointF> moved = square;
    applyWobbleToClosedPointRing(moved, wobble, 3);
    StrokeWobbleParams seeded = wobble;
    seeded.seed = 24;
    const double d = strokeWobbleDisplacementAt(0.25, seeded, 400.0);
    const QPointF normal(-std::sqrt(0.5), std::sqrt(0.5)); // (−(0 + 1), 1 + 0), normalised
    EXPECT_NEAR(moved[1].x(), 100 + d * normal.x(), 1e-9);
    EXPECT_NEAR(moved[1].y(), d * normal.y(), 1e-9);

    // Inactive wobble, too few points and a perimeter below 1 move nothing.
    const std::vector<QPointF> small = {{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0}}; // perimeter 0.68
    std::vector<QPointF> copy = small;
    applyWobbleToClosedPointRing(copy, wobble, 0);
    EXPECT_EQ(copy, std::vector<QPointF>(small.begin(), small.end() - 1));
    copy = square;
    applyWobbleToClosedPointRing(copy, StrokeWobbleParams(), 0);
    EXPECT_EQ(copy, square);
    std::vector<QPointF> two = {{0, 0}, {10, 0}};
    applyWobbleToClosedPointRing(two, wobble, 0);
    EXPECT_EQ(two, (std::vector<QPointF>{{0, 0}, {10, 0}}));
}
