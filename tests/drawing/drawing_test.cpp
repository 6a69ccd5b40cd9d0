#include "drawing/drawing.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Drawing, SetLiveStabilization)
{
    Drawing d;
    d.setLiveStabilization(1, 50);
    EXPECT_EQ(d.liveStabilizerKind, 1);
    EXPECT_DOUBLE_EQ(d.stringRadius, 20.0);
    d.setLiveStabilization(0, 100);
    EXPECT_EQ(d.liveStabilizerKind, 0);
    EXPECT_NEAR(d.lerpFactor, 0.08, 1e-12);
    d.setLiveStabilization(7, 1);
    EXPECT_EQ(d.liveStabilizerKind, 0);
    EXPECT_NEAR(d.lerpFactor, 0.9908, 1e-12);
    for (double off : {0.0, -4.0, 0.5}) {
        d.setLiveStabilization(1, off);
        EXPECT_EQ(d.liveStabilizerKind, -1) << off;
    }
}

TEST(Drawing, RawPointMinDistanceIsClamped)
{
    Drawing d;
    d.setRawPointMinDistance(100);
    EXPECT_DOUBLE_EQ(d.rawPointMinDistance, 64.0);
    d.setRawPointMinDistance(-1);
    EXPECT_DOUBLE_EQ(d.rawPointMinDistance, 0.0);
}

TEST(Drawing, StringStabilizedStroke)
{
    Drawing d;
    d.setLiveStabilization(1, 50);
    d.leftButtonDown(QPointF(0, 0), 0.5, 0);
    d.leftButtonDrag(QPointF(15, 0), 0.5, 0);
    EXPECT_EQ(d.points.size(), 1u);
    d.leftButtonDrag(QPointF(30, 0), 0.5, 0);
    ASSERT_EQ(d.points.size(), 2u);
    EXPECT_NEAR(d.points[1].x(), 10.0, 1e-12);
    // The release catches up to the release point.
    d.leftButtonUp(QPointF(30, 0), 0.5, false, 0);
    EXPECT_EQ(d.points.back(), QPointF(30, 0));
    EXPECT_FALSE(d.stringStabilizer.active);
}

TEST(Drawing, PointFilterWithoutStabilizer)
{
    Drawing d;
    d.setRawPointMinDistance(2);
    d.leftButtonDown(QPointF(0, 0), 1, 0);
    d.leftButtonDrag(QPointF(2, 0), 1, 0); // far enough
    d.leftButtonDrag(QPointF(3, 0), 1, 0); // straight and short: dropped
    EXPECT_EQ(d.points.size(), 2u);
    const double a = 10.0 * M_PI / 180.0;
    d.leftButtonDrag(QPointF(2 + std::cos(a), std::sin(a)), 1, 0); // short but turns 10 degrees
    EXPECT_EQ(d.points.size(), 3u);
}

TEST(Drawing, TouchDownPressureRepair)
{
    Drawing d;
    d.setRawPointMinDistance(1);
    d.leftButtonDown(QPointF(0, 0), 1.0, 0);
    d.leftButtonDrag(QPointF(5, 0), 0.3, 0);
    EXPECT_DOUBLE_EQ(d.pressures.front(), 0.3);
}

TEST(Drawing, StartPressureSpikeRepairAtTwentiethPressure)
{
    Drawing d;
    d.setRawPointMinDistance(1);
    d.leftButtonDown(QPointF(0, 0), 0.9, 0);
    for (int i = 1; i < 19; ++i)
        d.leftButtonDrag(QPointF(5 * i, 0), 0.4, 0);
    EXPECT_FALSE(d.pressuresSettled);
    EXPECT_DOUBLE_EQ(d.pressures.front(), 0.9);
    d.leftButtonDrag(QPointF(5 * 19, 0), 0.4, 0);
    EXPECT_TRUE(d.pressuresSettled);
    EXPECT_DOUBLE_EQ(d.pressures.front(), 0.4);
}

TEST(Drawing, LivePreviewPressures)
{
    Drawing d;
    d.addRawPoint(QPointF(0, 0), 0.5);
    d.addRawPoint(QPointF(1, 0), 0.3);
    d.addRawPoint(QPointF(2, 0), 0.7);
    EXPECT_EQ(d.getLivePreviewPressures(), (std::vector<double>{0.3, 0.3, 0.3}));
    d.pressuresSettled = true;
    EXPECT_EQ(d.getLivePreviewPressures(), (std::vector<double>{0.5, 0.3, 0.7}));
}

TEST(Drawing, RawPointBudget)
{
    struct Case
    {
        int n;
        size_t kept;
    };
    for (const Case& c : {Case{2000, 2000}, Case{2001, 1001}, Case{2002, 1002}}) {
        Drawing d;
        for (int i = 0; i < c.n; ++i)
            d.addRawPoint(QPointF(i, 0), 0.5);
        d.enforceRawPointBudget();
        ASSERT_EQ(d.points.size(), c.kept) << c.n;
        EXPECT_EQ(d.pressures.size(), c.kept);
        EXPECT_EQ(d.points.back(), QPointF(c.n - 1, 0));
        if (c.n == 2001) {
            EXPECT_EQ(d.points[500], QPointF(1000, 0));
        }
    }
}

TEST(Drawing, ReleaseDoesNotRepeatLastPoint)
{
    Drawing d;
    d.leftButtonDown(QPointF(0, 0), 0.5, 0);
    d.leftButtonDrag(QPointF(10, 0), 0.5, 0);
    d.leftButtonUp(QPointF(10, 0), 0.5, false, 0);
    EXPECT_EQ(d.points.size(), 2u);
    d.clearPoints();
    d.leftButtonUp(QPointF(3, 3), 0.5, true, 0); // release with empty lists: one point
    EXPECT_EQ(d.points.size(), 1u);
}

TEST(Drawing, EndHookRemovedOnlyWithCleanup)
{
    for (bool cleanup : {true, false}) {
        Drawing d;
        d.setRawPointMinDistance(2);
        d.leftButtonDown(QPointF(0, 0), 0.5, 0);
        d.leftButtonDrag(QPointF(10, 0), 0.5, 0);
        d.leftButtonDrag(QPointF(20, 0), 0.5, 0);
        d.leftButtonDrag(QPointF(30, 0), 0.5, 0);
        const double a = 150.0 * M_PI / 180.0;
        d.leftButtonUp(QPointF(30 + 5 * std::cos(a), 5 * std::sin(a)), 0.5, cleanup, 0);
        EXPECT_EQ(d.points.size(), cleanup ? 4u : 5u) << cleanup;
        EXPECT_EQ(d.pressures.size(), d.points.size());
    }
}

TEST(Drawing, LiftOffTaperAndHeavyEndRuns)
{
    Drawing d;
    d.setRawPointMinDistance(1);
    d.leftButtonDown(QPointF(0, 0), 0.5, 0);
    for (int i = 1; i <= 30; ++i)
        d.leftButtonDrag(QPointF(3 * i, 0), i > 26 ? 0.9 : 0.5, 0);
    d.leftButtonUp(QPointF(93, 0), 0.1, true, 0);
    // The heavy tail is lowered to the pressure just before it.
    EXPECT_DOUBLE_EQ(d.pressures.back(), 0.5);
    EXPECT_EQ(d.points.back(), QPointF(93, 0));
}

// Release with cleanup on straight strokes of 3-unit steps, worked by hand. The lift-off taper
// raises the last pressure to 0.6 of the one before it and the one before that to 0.75 of its own
// predecessor; the end-run lowering brings a heavy start down to the pressure 16 units in (the
// sixth step), and a heavy finish likewise.
TEST(Drawing, ReleaseCleanupTapersTheLiftOffAndLowersAHeavyStart)
{
    struct Case
    {
        const char* name;
        double pressPressure;
        std::vector<double> dragPressures; // the drags at x = 3, 6, ...
        std::vector<double> expected;      // the pressures at the stroke's start and end
        bool atEnd;
    };
    const std::vector<double> steady(29, 0.8);
    auto with = [](std::vector<double> v, std::initializer_list<double> tail) {
        v.insert(v.end(), tail);
        return v;
    };
    const Case cases[] = {
        // One light last reading: 0.2 is raised to 0.6 x 0.8.
        {"one light lift-off", 0.8, with(steady, {0.2}), {0.8, 0.48}, true},
        // Two: the last stays 0.2 (0.6 x 0.2 is less), the one before becomes 0.75 x 0.8.
        {"two light lift-offs",
         0.8,
         with(std::vector<double>(28, 0.8), {0.2, 0.2}),
         {0.8, 0.6, 0.2},
         true},
        // A press at 0.6 over drags at 0.5: neither the touch-down repair (0.6 < 0.98) nor the
        // spike repair (0.6 <= 1.35 x 0.5 and <= 0.5 + 0.18) takes it, but 0.6 > 0.5 + 0.03 at
        // the sixth step: the first six points come down to 0.5.
        {"heavy start",
         0.6,
         std::vector<double>(20, 0.5),
         {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        d.setRawPointMinDistance(1);
        d.leftButtonDown(QPointF(0, 0), c.pressPressure, 0);
        for (std::size_t i = 0; i < c.dragPressures.size(); ++i)
            d.leftButtonDrag(QPointF(3.0 * double(i + 1), 0), c.dragPressures[i], 0);
        const QPointF end(3.0 * double(c.dragPressures.size()), 0);
        d.leftButtonUp(end, 0.05, true, 0);
        ASSERT_EQ(d.pressures.size(), c.dragPressures.size() + 1);
        const std::size_t n = c.expected.size();
        const std::vector<double> seen =
            c.atEnd ? std::vector<double>(d.pressures.end() - long(n), d.pressures.end())
                    : std::vector<double>(d.pressures.begin(), d.pressures.begin() + long(n));
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(seen[i], c.expected[i], 1e-12) << i;
    }
}

// The touch-down repair also lowers the stabiliser's pressure: with the string at strength 50
// (radius 20), a press at full pressure and drags at 0.3 give points at 0.3, not the 1.0 eased
// a third of the way towards 0.3 (0.767).
TEST(Drawing, TouchDownRepairLowersTheStabilisersPressureToo)
{
    for (const int kind : {1, 0}) {
        SCOPED_TRACE(kind == 1 ? "string" : "ease");
        Drawing d;
        d.setLiveStabilization(kind, 50);
        d.leftButtonDown(QPointF(0, 0), 1.0, 0);
        d.leftButtonDrag(QPointF(15, 0), 0.3, 0);
        d.leftButtonDrag(QPointF(30, 0), 0.3, 0);
        ASSERT_GE(d.pressures.size(), 2u);
        EXPECT_DOUBLE_EQ(d.pressures.front(), 0.3);
        for (std::size_t i = 1; i < d.pressures.size(); ++i)
            EXPECT_NEAR(d.pressures[i], 0.3, 1e-12) << i;
    }
}

TEST(Drawing, InputFilterSmoothsSlowMoves)
{
    Drawing d;
    d.liveFilterEnabled = true;
    d.setRawPointMinDistance(2);
    d.leftButtonDown(QPointF(0, 0), 0.5, 1000000);
    EXPECT_EQ(d.filterLiveInputPoint(QPointF(0, 0), 0), QPointF(0, 0)); // primes
    // 4 units in 1 s: slow, so the filter moves 18% of the way.
    const QPointF q = d.filterLiveInputPoint(QPointF(4, 0), 1.0);
    EXPECT_NEAR(q.x(), 0.72, 1e-12);
    // Within 0.55 m the filter holds still.
    EXPECT_EQ(d.filterLiveInputPoint(QPointF(1.5, 0), 1.0), q);
    // A jump is taken as is.
    EXPECT_EQ(d.filterLiveInputPoint(QPointF(100, 0), 1.0), QPointF(100, 0));
}

TEST(Drawing, StraightLineReplacesStroke)
{
    Drawing d;
    d.leftButtonDown(QPointF(0, 0), 0.5, 0);
    d.leftButtonDrag(QPointF(10, 5), 0.5, 0);
    d.updateStraightLineStroke(QPointF(0, 0), QPointF(50, 0), 0.0, 2.0);
    ASSERT_EQ(d.points.size(), 2u);
    EXPECT_TRUE(d.pressuresSettled);
    EXPECT_EQ(d.pressures, (std::vector<double>{0.05, 1.0}));
}

TEST(Drawing, CopyKeepsListsOnly)
{
    Drawing d;
    d.setLiveStabilization(1, 50);
    d.addRawPoint(QPointF(1, 2), 0.5);
    Drawing copy(d);
    EXPECT_EQ(copy.points, d.points);
    EXPECT_EQ(copy.pressures, d.pressures);
    EXPECT_EQ(copy.liveStabilizerKind, -1);
}

TEST(Drawing, BatchSmoothingKeepsEnds)
{
    Drawing d;
    for (int i = 0; i < 6; ++i)
        d.addRawPoint(QPointF(i * 10, (i % 2) * 10), 0.5);
    d.pressures.pop_back(); // mismatched: replaced by 1.0
    d.stabilizePoints(40);
    EXPECT_EQ(d.points.front(), QPointF(0, 0));
    EXPECT_EQ(d.points.back(), QPointF(50, 10));
    EXPECT_EQ(d.pressures.size(), d.points.size());
    EXPECT_DOUBLE_EQ(d.pressures[2], 1.0);
    EXPECT_LT(d.points[2].y(), 10.0);
}

TEST(Drawing, TrackPointsThroughSmoother)
{
    Drawing d;
    d.smoothStroke.beginStroke(2);
    for (int i = 0; i < 40; ++i)
        d.addTrackPoint(QPointF(i * 3, (i % 3) * 2.0), 0.5);
    d.flushTrackPoint();
    ASSERT_GE(d.trackPoints.size(), 10u);
    EXPECT_EQ(d.trackPoints.front(), QPointF(0, 0));
    // The zigzag between y 0 and 4 is smoothed towards its middle away from the ends: three box
    // passes keep the points well inside its swing, where unsmoothed ones would reach 0 and 4.
    for (const QPointF& p : d.trackPoints) {
        if (p.x() < 20.0 || p.x() > 96.0)
            continue;
        EXPECT_GT(p.y(), 0.5) << p.x();
        EXPECT_LT(p.y(), 3.5) << p.x();
    }
}

// The follow stabiliser's factor holds per 1/120 s, and a drag's time step is the time since the
// last sample in microseconds. At strength 50 the factor is 1 - 0.92 / 2 = 0.54; a drag of 10 from
// the press raises it by 10 x 0.005 to 0.59. With 25 ms between press and drag (3 steps of
// 1/120 s) the point moves 1 - 0.41^3 = 0.931079 of the way, to x 9.31079, and the pressure goes
// from 0.9 towards 0.4 by 1 - 0.46^3, to 0.448668. Without a time step (no timestamp, or one no
// later than the press's) one step is taken: x 5.9 and pressure 0.9 - 0.5 x 0.54 = 0.63.
TEST(Drawing, TheFollowStabiliserStepsWithTheTimeBetweenSamples)
{
    const struct
    {
        const char* name;
        quint64 press;
        quint64 drag;
        double x;
        double pressure;
    } rows[] = {
        {"25 ms apart", 1000000, 1025000, 9.31079, 0.448668},
        {"no timestamps", 0, 0, 5.9, 0.63},
        {"the same timestamp", 1000000, 1000000, 5.9, 0.63},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Drawing d;
        d.liveFilterEnabled = false;
        d.setLiveStabilization(0, 50);
        d.leftButtonDown(QPointF(0, 0), 0.9, row.press);
        d.leftButtonDrag(QPointF(10, 0), 0.4, row.drag);
        ASSERT_EQ(d.points.size(), 2u);
        EXPECT_NEAR(d.points[1].x(), row.x, 1e-5);
        EXPECT_NEAR(d.points[1].y(), 0.0, 1e-12);
        EXPECT_NEAR(d.pressures[1], row.pressure, 1e-6);
    }
}

TEST(Drawing, SmootherWithoutWindowPassesPointsThrough)
{
    SmoothStroke smoother;
    smoother.beginStroke(0);
    smoother.addPoint(QPointF(0, 0));
    smoother.addPoint(QPointF(0, 0)); // repeated: ignored
    smoother.addPoint(QPointF(5, 0));
    smoother.addPoint(QPointF(9, 3));
    smoother.endStroke();
    std::vector<QPointF> out;
    smoother.getSmoothPoints(out);
    EXPECT_EQ(out, (std::vector<QPointF>{{0, 0}, {5, 0}, {9, 3}}));
    // Nothing is handed out twice.
    smoother.getSmoothPoints(out);
    EXPECT_EQ(out.size(), 3u);
}
