#include "drawing/round_dab_outline.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

bool qtDotMeetsPath(const QPainterPath& dab, const QPointF& centre, double radius)
{
    QPainterPath dot;
    dot.addEllipse(centre, radius, radius);
    return dab.intersects(dot);
}

// The distance along a ray from the dab's centre at which Qt's answer for the dot turns from
// meeting to missing, found by halving the interval 60 times.
double qtTurningDistance(const QPainterPath& dab, const QPointF& centre, const QPointF& direction,
                         double lo, double hi, double dotRadius)
{
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (qtDotMeetsPath(dab, centre + direction * mid, dotRadius))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

} // namespace

// The clipper flattens a cubic into more pieces the larger its box, from 2 up to 63.
TEST(RoundDabOutline, FlatteningPointsGrowWithTheBoxUpTo64)
{
    EXPECT_EQ(RoundDabOutline::flatteningPoints(0.5, 0.2), 3);
    EXPECT_EQ(RoundDabOutline::flatteningPoints(2.0, 2.5), 3);
    // 12 × 2π/6 (with π taken as 3.14) is 12.56: 12 points.
    EXPECT_EQ(RoundDabOutline::flatteningPoints(12.0, 3.0), 12);
    EXPECT_EQ(RoundDabOutline::flatteningPoints(1000.0, 10.0), 64);
}

TEST(RoundDabOutline, OnlyAPlainEllipseMakesAnOutline)
{
    QPainterPath round;
    round.addEllipse(QPointF(3, 4), 10, 10);
    EXPECT_TRUE(RoundDabOutline(round, QPointF(3, 4), 10).isValid());
    QPainterPath square;
    square.addRect(0, 0, 10, 10);
    EXPECT_FALSE(RoundDabOutline(square, QPointF(5, 5), 5).isValid());
    EXPECT_EQ(RoundDabOutline(square, QPointF(5, 5), 5).dotMeets(QPointF(5, 5), 1),
              RoundDabOutline::Unsure);
}

// Dots of every size around dabs of every size, most of them where the dot touches the rim, where
// the flattening decides: every answer given is the one QPainterPath::intersects gives, and almost
// every dot gets one.
TEST(RoundDabOutline, RandomDotsNearTheRimGetTheClippersAnswer)
{
    std::mt19937 rng(6262);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int answered = 0;
    int total = 0;
    int meets = 0;
    for (int round = 0; round < 4000; ++round) {
        const QPointF centre(2000.0 * unit(rng) - 1000.0, 2000.0 * unit(rng) - 1000.0);
        // Up to past the size at which each cubic flattens into its most pieces (about 61).
        const double radius = 0.5 + 90.0 * unit(rng) * unit(rng);
        const double dotRadius = 0.5 + 8.0 * unit(rng) * unit(rng);
        QPainterPath dab;
        dab.addEllipse(centre, radius, radius);
        const RoundDabOutline outline(dab, centre, radius);
        ASSERT_TRUE(outline.isValid());
        const double a = 2.0 * M_PI * unit(rng);
        const QPointF direction(std::cos(a), std::sin(a));
        const double reach = radius + dotRadius;
        // Where a bisection ends up: just either side of the turning distance. A dot within a
        // hair of touching (the last pair) may be left to the clipper.
        const double turn =
            qtTurningDistance(dab, centre, direction, 0.0, reach * 1.01 + 1.0, dotRadius);
        const double distances[] = {reach * (0.85 + 0.2 * unit(rng)),
                                    reach * unit(rng),
                                    turn - 1e-3,
                                    turn + 1e-3,
                                    turn - 1e-5,
                                    turn + 1e-5,
                                    turn - 1e-9,
                                    turn + 1e-9};
        for (const double d : distances) {
            const QPointF at = centre + direction * d;
            const bool qt = qtDotMeetsPath(dab, at, dotRadius);
            const RoundDabOutline::Answer answer = outline.dotMeets(at, dotRadius);
            ++total;
            meets += qt ? 1 : 0;
            if (answer == RoundDabOutline::Unsure)
                continue;
            ++answered;
            EXPECT_EQ(answer == RoundDabOutline::Meets, qt)
                << "dab " << radius << " dot " << dotRadius << " at " << d << " turn " << turn;
        }
    }
    // Both answers occur, and few dots beyond the last pair are left to the clipper.
    EXPECT_GT(meets, total / 4);
    EXPECT_LT(meets, 3 * total / 4);
    EXPECT_GT(answered, total * 3 / 4 - total / 50) << answered << " of " << total;
}
