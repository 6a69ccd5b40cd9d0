/*
 * Feeds point lists and hand-made cubics to the curve fitter and checks the cubics that come back.
 * Open runs are tested first, then the merging of neighbouring cubics, then closed outlines. The
 * two helpers at the top serve the open runs: one evaluates a cubic so that distances can be
 * measured, the other checks that a result forms an unbroken chain over the range 0 to 1.
 */
#include "drawing/curve_fitting.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

// Bernstein form of the cubic. Here u runs from 0 to 1 within this one curve; it is not a value
// between tStart and tEnd.
QPointF at(const CubicCurve& c, double u)
{
    const double v = 1 - u;
    return v * v * v * c.p0 + 3 * v * v * u * c.c1 + 3 * v * u * u * c.c2 + u * u * u * c.p3;
}

void expectCoversUnitInterval(const std::vector<CubicCurve>& curves)
{
    // A fatal assertion leaves only this helper, which keeps front() and back() off an empty list;
    // the calling test carries on.
    ASSERT_FALSE(curves.empty());
    EXPECT_DOUBLE_EQ(curves.front().tStart, 0.0);
    EXPECT_NEAR(curves.back().tEnd, 1.0, 1e-12);
    for (size_t i = 1; i < curves.size(); ++i) {
        EXPECT_DOUBLE_EQ(curves[i].tStart, curves[i - 1].tEnd);
        // QPointF compares with a small tolerance, so this asks for joined ends, not identical
        // bits.
        EXPECT_EQ(curves[i].p0, curves[i - 1].p3);
    }
}

} // namespace

TEST(CurveFitting, TooFewPoints)
{
    EXPECT_TRUE(fitBezierCurvesFromPoints({}, 1).empty());
    EXPECT_TRUE(fitBezierCurvesFromPoints({{1, 1}}, 1).empty());
}

TEST(CurveFitting, TwoPointsGiveStraightThirds)
{
    const auto curves = fitBezierCurvesFromPoints({{0, 0}, {30, 0}}, 1);
    ASSERT_EQ(curves.size(), 1u);
    // The chord is 30 long, so the handles sit at 30/3 = 10 and 2 x 30/3 = 20.
    EXPECT_EQ(curves[0].c1, QPointF(10, 0));
    EXPECT_EQ(curves[0].c2, QPointF(20, 0));
    EXPECT_DOUBLE_EQ(curves[0].tStart, 0.0);
    EXPECT_DOUBLE_EQ(curves[0].tEnd, 1.0);
}

TEST(CurveFitting, RightAngleNeverOneCurve)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= 100; i += 5)
        pts.push_back(QPointF(i, 0));
    // Starts at 5 because the first loop already ended on the corner (100, 0); starting at 0 would
    // enter it twice.
    for (int i = 5; i <= 100; i += 5)
        pts.push_back(QPointF(100, i));
    const auto curves = fitBezierCurvesFromPoints(pts, 1);
    EXPECT_GE(curves.size(), 2u);
    expectCoversUnitInterval(curves);
    DrawStrokeFitParams params;
    params.fitError = 1;
    EXPECT_GE(fitDrawingStrokeBezierCurves(pts, params).size(), 2u);
}

TEST(CurveFitting, FitStaysWithinErrorOfThePoints)
{
    std::vector<QPointF> pts;
    for (int i = 0; i <= 400; ++i)
        pts.push_back(QPointF(i, 40 * std::sin(i / 30.0)));
    const double error = 0.75;
    const auto curves = fitBezierCurvesFromPoints(pts, error);
    expectCoversUnitInterval(curves);
    // Every input point lies near some curve.
    for (const QPointF& p : pts) {
        // Larger than any distance here, so the first sample always replaces it.
        double best = 1e9;
        for (const CubicCurve& c : curves) {
            for (int k = 0; k <= 200; ++k)
                best = std::min(best, dist(at(c, k / 200.0), p));
        }
        // The distance is measured to one of 201 samples per curve, so it can only overstate the
        // true one; the extra 0.05 allows for the gaps between samples.
        EXPECT_LT(best, error + 0.05);
    }
}

// Evenly spaced points on a straight line are followed exactly by the cubic with its controls at
// the thirds (at chord-length parameters it is x = L u): whatever the thread fitted before, a
// longer or a shorter polyline, leaves nothing behind in the next fit.
TEST(CurveFitting, StraightRunFitsThirdsWhateverWasFittedBefore)
{
    // 301 points against the 61 of the line, while the short run has 5, so leftovers from both a
    // larger and a smaller fit would show.
    std::vector<QPointF> wiggle;
    for (int i = 0; i <= 300; ++i)
        wiggle.push_back(QPointF(i, 25 * std::sin(i / 7.0)));
    std::vector<QPointF> shortRun;
    for (int i = 0; i <= 4; ++i)
        shortRun.push_back(QPointF(i * 2.0, -i * 3.0));
    struct Case
    {
        const char* before;
        const std::vector<QPointF>* points;
    };
    for (const Case c : {Case{"nothing", nullptr}, Case{"a longer wiggle", &wiggle},
                         Case{"a shorter run", &shortRun}}) {
        if (c.points) {
            ASSERT_FALSE(fitBezierCurvesFromPoints(*c.points, 0.5).empty());
        }
        std::vector<QPointF> line;
        for (int i = 0; i <= 60; ++i)
            line.push_back(QPointF(10 + 3.0 * i, 5 + 4.0 * i)); // 5 units apart, L = 300
        const auto curves = fitBezierCurvesFromPoints(line, 0.25);
        ASSERT_EQ(curves.size(), 1u) << "after " << c.before;
        // The line runs (180, 240) from (10, 5); a third of that is (60, 80), which puts the
        // handle at (70, 85).
        EXPECT_LT(dist(curves[0].c1, QPointF(10 + 60, 5 + 80)), 1e-9) << "after " << c.before;
        EXPECT_LT(dist(curves[0].c2, QPointF(10 + 120, 5 + 160)), 1e-9) << "after " << c.before;
        EXPECT_EQ(curves[0].p3, line.back());
    }
}

TEST(CurveFitting, MergeJoinsHalvesOfAStraightCubic)
{
    // A straight cubic with handles on the thirds, split at its middle.
    const CubicCurve a{{0, 0}, {5, 0}, {10, 0}, {15, 0}, 0.0, 0.4};
    // The parameter ranges meet at 0.4 although the lengths are equal; the merged curve must span
    // both ranges, 0 to 1.
    const CubicCurve b{{15, 0}, {20, 0}, {25, 0}, {30, 0}, 0.4, 1.0};
    const auto merged = mergeAdjacentCubicCurves({a, b}, 1.0);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_DOUBLE_EQ(merged[0].tStart, 0.0);
    EXPECT_DOUBLE_EQ(merged[0].tEnd, 1.0);
    EXPECT_EQ(merged[0].p0, QPointF(0, 0));
    EXPECT_EQ(merged[0].p3, QPointF(30, 0));
}

TEST(CurveFitting, MergeNeedsTouchingEnds)
{
    const CubicCurve a{{0, 0}, {5, 0}, {10, 0}, {15, 0}, 0.0, 0.5};
    // The gap of 0.3 is smaller than the error of 1.0, yet the pair must stay separate: the
    // tolerance does not bridge a gap.
    const CubicCurve b{{15.3, 0}, {20, 0}, {25, 0}, {30, 0}, 0.5, 1.0};
    EXPECT_EQ(mergeAdjacentCubicCurves({a, b}, 1.0).size(), 2u);
    EXPECT_EQ(mergeAdjacentCubicCurves({a}, 1.0).size(), 1u);
}

TEST(CurveFitting, MergeKeepsCorners)
{
    const CubicCurve a{{0, 0}, {10, 0}, {20, 0}, {30, 0}, 0.0, 0.5};
    // The ends touch at (30, 0), but the direction turns by 90 degrees there, which alone must
    // prevent a merge.
    const CubicCurve b{{30, 0}, {30, 10}, {30, 20}, {30, 30}, 0.5, 1.0};
    EXPECT_EQ(mergeAdjacentCubicCurves({a, b}, 1.0).size(), 2u);
}

TEST(CurveFitting, ClosedSquareStartsAtFirstCorner)
{
    // The first corner is not repeated at the end; the fitter itself has to add the side from (0,
    // 10) back to (0, 0).
    const std::vector<QPointF> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const auto curves = fitClosedBezierCurvesFromPoints(square, 0.5);
    ASSERT_GE(curves.size(), 2u);
    EXPECT_EQ(curves.front().p0, QPointF(0, 0));
    EXPECT_EQ(curves.back().p3, QPointF(0, 0));
    // A zero error or fewer than three points yields no curves at all.
    EXPECT_TRUE(fitClosedBezierCurvesFromPoints(square, 0).empty());
    EXPECT_TRUE(fitClosedBezierCurvesFromPoints({{0, 0}, {1, 1}}, 1).empty());
}

TEST(CurveFitting, ClosedRingStartsAtSharpestCorner)
{
    // A rounded ring with one sharp corner at index 5.
    std::vector<QPointF> ring;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Index 5 lies at 150 degrees, three times as far out as the rest.
        const double r = i == 5 ? 30 : 10;
        ring.push_back(QPointF(r * std::cos(a), r * std::sin(a)));
    }
    const auto curves = fitClosedBezierCurvesFromPoints(ring, 0.5);
    ASSERT_FALSE(curves.empty());
    // The loop must begin and end at the spike, not at index 0 where the input starts.
    EXPECT_EQ(curves.front().p0, ring[5]);
    EXPECT_EQ(curves.back().p3, ring[5]);
}
