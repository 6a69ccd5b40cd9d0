/*
 * Drives the string and lerp stabilizers through their stroke cycle and checks the points and
 * pressures they produce. A stroke starts with begin, which sets position, pressure and settings;
 * update then appends smoothed samples to two parallel lists, and flush ends the stroke with
 * catch-up points that reach the release. Flush depends on the direction left by an earlier
 * update, so the order of calls decides the shape and number of its points. The last test runs the
 * string smoothing over a finished list in place.
 */
#include "drawing/incremental_stabilizer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(IncrementalStabilizer, StrengthMapping)
{
    EXPECT_DOUBLE_EQ(stringStabilizerRadiusForStrength(0), 0.0);
    EXPECT_DOUBLE_EQ(stringStabilizerRadiusForStrength(-5), 0.0);
    EXPECT_DOUBLE_EQ(stringStabilizerRadiusForStrength(50), 20.0);
    // The radius grows by 0.4 per unit of strength and stops at 40, so 300 gives the same as 100
    // would.
    EXPECT_DOUBLE_EQ(stringStabilizerRadiusForStrength(300), 40.0);
    EXPECT_DOUBLE_EQ(lerpStabilizerFactorForStrength(0), 1.0);
    EXPECT_NEAR(lerpStabilizerFactorForStrength(100), 0.08, 1e-12);
    // The factor falls linearly by 0.0092 per unit: 1 - 0.0092 = 0.9908, down to 0.08 at 100.
    EXPECT_NEAR(lerpStabilizerFactorForStrength(1), 0.9908, 1e-12);
}

TEST(StringStabilizer, SlackThenTrailsByRadius)
{
    StringStabilizer s;
    s.begin(QPointF(0, 0), 0.5, 20.0);
    EXPECT_TRUE(s.active);
    // The catch-up step starts at half the radius, 20 / 2 = 10.
    EXPECT_DOUBLE_EQ(s.catchUpStep, 10.0);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    // 15 is inside the radius of 20, so the string is slack and no sample comes out.
    s.update(QPointF(15, 0), 0.5, 0, pts, prs);
    EXPECT_TRUE(pts.empty());
    s.update(QPointF(30, 0), 1.0, 0, pts, prs);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_NEAR(pts[0].x(), 10.0, 1e-12);
    EXPECT_NEAR(pts[0].y(), 0.0, 1e-12);
    // The pressure moves by the same share as the position: (30 - 20) / 30.
    EXPECT_NEAR(prs[0], 0.5 + 0.5 / 3.0, 1e-12);
    EXPECT_EQ(s.direction, QPointF(1, 0));
}

TEST(StringStabilizer, ZeroRadiusFollowsExactly)
{
    StringStabilizer s;
    s.begin(QPointF(0, 0), 1.0, -3.0);
    EXPECT_DOUBLE_EQ(s.radius, 0.0);
    // Half of a zero radius would give a step of 0; the step has a floor of 2.
    EXPECT_DOUBLE_EQ(s.catchUpStep, 2.0);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    s.update(QPointF(0.5, 0), 0.3, 0, pts, prs);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0], QPointF(0.5, 0));
    EXPECT_DOUBLE_EQ(prs[0], 0.3);
}

TEST(LerpStabilizer, TinyMoveOnlySmoothsPressure)
{
    LerpStabilizer s;
    s.begin(QPointF(0, 0), 1.0, 0.5);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    s.update(QPointF(0.05, 0), 0.0, 0, pts, prs);
    EXPECT_TRUE(pts.empty());
    // Pressure still moves by the factor, 1 + (0 - 1) x 0.5 = 0.5, though the position stays put.
    EXPECT_DOUBLE_EQ(s.pressure, 0.5);
    EXPECT_EQ(s.position, QPointF(0, 0));
}

TEST(LerpStabilizer, FactorOutOfRangeMeansFollow)
{
    LerpStabilizer s;
    s.begin(QPointF(0, 0), 1.0, 0.0);
    // A factor of 0 would never leave the start, so begin replaces it with 1, full following.
    EXPECT_DOUBLE_EQ(s.factor, 1.0);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    s.update(QPointF(7, 0), 0.4, 0, pts, prs);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0], QPointF(7, 0));
}

TEST(LerpStabilizer, FasterMovesFollowCloser)
{
    LerpStabilizer s;
    s.begin(QPointF(0, 0), 1.0, 0.2);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    s.update(QPointF(10, 0), 1.0, 0, pts, prs);
    ASSERT_EQ(pts.size(), 1u);
    // The factor gains 0.005 per unit of distance: 0.2 + 0.05 = 0.25, so a move of 10 lands at
    // 2.5.
    EXPECT_NEAR(pts[0].x(), 10 * (0.2 + 10 * 0.005), 1e-12);
}

TEST(IncrementalStabilizer, FlushCatchUpCounts)
{
    struct Case
    {
        double distance;
        size_t expected;
    };
    // The count is distance over step, held between 2 and 24: 40 / 4 = 10, 2 / 4 is raised to 2,
    // and 400 / 4 = 100 is cut to 24.
    for (const Case& c : {Case{40, 10}, Case{2, 2}, Case{400, 24}}) {
        StringStabilizer s;
        s.begin(QPointF(0, 0), 1.0, 0.0);
        std::vector<QPointF> pts;
        std::vector<double> prs;
        s.update(QPointF(1, 0), 1.0, 0, pts, prs); // sets the direction
        // Must come after begin, which sets the step itself (2 for a zero radius).
        s.catchUpStep = 4.0;
        s.flush(QPointF(1 + c.distance, 0), 0.5, pts, prs);
        // Flush empties the lists first, so the point from update is not counted.
        EXPECT_EQ(pts.size(), c.expected) << c.distance;
        EXPECT_EQ(pts.back(), QPointF(1 + c.distance, 0));
        EXPECT_DOUBLE_EQ(prs.back(), 0.5);
        EXPECT_FALSE(s.active);
    }
}

// The catch-up leaves along the last direction and arrives along the line to the release point:
// heading along x from (0, 0) with the release at (0, 40), both tangents are 0.8 x 40 = 32 long,
// and halfway (s = 1/2, the 5th of 10 points) the Hermite weights 1/2, 1/8, 1/2 and -1/8 give
// (0, 0) / 2 + (32, 0) / 8 + (0, 40) / 2 - (0, 32) / 8 = (4, 16); a straight catch-up would pass
// through (0, 20).
TEST(IncrementalStabilizer, TheCatchUpCurvesFromTheLastDirectionIntoTheRelease)
{
    StringStabilizer s;
    s.begin(QPointF(-1, 0), 1.0, 0.0);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    s.update(QPointF(0, 0), 1.0, 0, pts, prs); // heading along x, now at (0, 0)
    s.catchUpStep = 4.0;
    s.flush(QPointF(0, 40), 1.0, pts, prs);
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[4].x(), 4.0, 1e-9);
    EXPECT_NEAR(pts[4].y(), 16.0, 1e-9);
    EXPECT_EQ(pts.back(), QPointF(0, 40));
}

TEST(IncrementalStabilizer, FlushWithoutDirectionJumpsToRelease)
{
    StringStabilizer s;
    s.begin(QPointF(0, 0), 1.0, 20.0);
    std::vector<QPointF> pts;
    std::vector<double> prs;
    // No update has run, so there is no direction to curve from and the release is the single
    // point.
    s.flush(QPointF(5, 5), 0.7, pts, prs);
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0], QPointF(5, 5));
    EXPECT_FALSE(s.active);
    // Inactive: nothing more.
    s.flush(QPointF(50, 5), 0.7, pts, prs);
    // An inactive flush still clears the lists, so the earlier point is gone.
    EXPECT_TRUE(pts.empty());
}

TEST(IncrementalStabilizer, ResetKeepsPosition)
{
    StringStabilizer s;
    s.begin(QPointF(3, 4), 0.2, 10.0);
    s.reset();
    EXPECT_FALSE(s.active);
    EXPECT_DOUBLE_EQ(s.pressure, 1.0);
    // Reset restores a fixed step of 4, not the 5 that begin derived from the radius of 10.
    EXPECT_DOUBLE_EQ(s.catchUpStep, 4.0);
    EXPECT_EQ(s.position, QPointF(3, 4));
}

TEST(IncrementalStabilizer, ApplyStringStabilizationOverList)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= 100; i += 5)
        pts.push_back(QPointF(i, 0));
    std::vector<double> prs(pts.size(), 0.5);
    applyStringStabilization(pts, prs, 20.0);
    ASSERT_EQ(pts.size(), prs.size());
    EXPECT_EQ(pts.front(), QPointF(0, 0));
    // Trailing by 20 alone would end the line at 80; the catch-up carries it to the original end.
    EXPECT_EQ(pts.back(), QPointF(100, 0));
    // Too few points or no radius: unchanged.
    std::vector<QPointF> two{{0, 0}, {50, 0}};
    std::vector<double> none;
    applyStringStabilization(two, none, 20.0);
    EXPECT_EQ(two.size(), 2u);
}
