/*
 * Checks the thinning of stroke points against hand-worked cases and two slower reference
 * versions, one recursive and one with an explicit stack. All of them start from the two ends,
 * find the inner point farthest from the chord and split there if its distance exceeds epsilon.
 * The random tests compare index lists exactly, so ties between equal distances must be settled
 * the same way on both sides. Other tests cover the fit settings derived from precision and what
 * becomes of pressures when points are dropped.
 */
#include "geometry/point_simplification.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

TEST(PointSimplification, FitParamsFromPrecision)
{
    struct Case
    {
        double precision;
        double simplify;
        double fitError;
        bool fit;
    };
    // The tolerances match 20 - precision below 20 and 1 / (precision - 19) from 20 on: 15 gives
    // 5, 40 gives 1/21. They step up at the switch, from 0.5 at 19.5 to 1 at 20. For 1000 the
    // quotient would be about 0.001, but 0.01 is expected, a lower bound.
    const Case cases[] = {
        {40, 1.0 / 21.0, 0.75, true}, {15, 5, 2.75, true},     {10, 10, 2, false},
        {1000, 0.01, 0.75, true},     {19.5, 0.5, 0.75, true}, {20, 1, 0.75, true},
    };
    for (const Case& c : cases) {
        const DrawStrokeFitParams p = drawStrokeFitParamsFromPrecision(c.precision);
        EXPECT_NEAR(p.simplifyTolerance, c.simplify, 1e-12) << c.precision;
        EXPECT_NEAR(p.fitError, c.fitError, 1e-12) << c.precision;
        EXPECT_EQ(p.fitCurves, c.fit) << c.precision;
    }
}

TEST(PointSimplification, FitParamsForTool)
{
    EXPECT_FALSE(drawStrokeFitParamsForTool(16, 40).fitCurves);
    // This call and the next differ only in their first argument, so that argument alone turns
    // fitting on or off here.
    EXPECT_TRUE(drawStrokeFitParamsForTool(4, 5).fitCurves);
    EXPECT_FALSE(drawStrokeFitParamsForTool(13, 5).fitCurves);
}

TEST(PointSimplification, PerpendicularDistance)
{
    EXPECT_DOUBLE_EQ(PerpendicularDistance({5, 3}, {0, 0}, {10, 0}), 3.0);
    EXPECT_DOUBLE_EQ(PerpendicularDistance({20, 3}, {0, 0}, {10, 0}), 3.0); // infinite line
    // Both line ends coincide, so there is no direction to measure across; the plain distance to
    // that point is expected, the root of 9 + 16.
    EXPECT_DOUBLE_EQ(PerpendicularDistance({3, 4}, {0, 0}, {0, 0}), 5.0);
}

TEST(PointSimplification, RamerDouglasPeucker)
{
    // One vector serves all the calls, so the exact comparisons also show that each call replaces
    // the earlier result instead of appending to it.
    std::vector<int> out;
    RamerDouglasPeucker({}, 1, out);
    EXPECT_TRUE(out.empty());
    RamerDouglasPeucker({{0, 0}, {1, 1}}, 1, out);
    EXPECT_EQ(out, (std::vector<int>{0, 1}));
    // A point exactly on the line goes even with epsilon 0 (strictly greater test).
    RamerDouglasPeucker({{0, 0}, {1, 0}, {2, 0}}, 0, out);
    EXPECT_EQ(out, (std::vector<int>{0, 2}));
    RamerDouglasPeucker({{0, 0}, {5, 1.5}, {10, 3}, {15, 0}, {20, 0}}, 1.0, out);
    // Point 2 is 3 away from the first chord and splits it. Point 1 lies on the line from 0 to 2
    // and goes. Point 3 is 15 / sqrt(109), about 1.44, from the line from 2 to 4 and stays.
    EXPECT_EQ(out, (std::vector<int>{0, 2, 3, 4}));
    // Equal distances: the lowest index wins.
    RamerDouglasPeucker({{0, 0}, {1, 2}, {2, 2}, {3, 0}}, 1.5, out);
    // Points 1 and 2 are both 2 away and 1 is taken. Point 2 is then about 0.71 from the line from
    // 1 to 3, below 1.5, and goes. Taking the later of the two would give 0, 2, 3.
    EXPECT_EQ(out, (std::vector<int>{0, 1, 3}));
}

namespace {

// The textbook recursion over PerpendicularDistance, for comparison with the iterative thinning.
void referenceThinning(const std::vector<QPointF>& points, int s, int e, double epsilon,
                       std::vector<bool>& keep)
{
    // Neighbouring indices have no point between them. The ends s and e are never marked here, so
    // the caller must have marked them.
    if (s + 1 >= e)
        return;
    double best = -1.0;
    int index = s + 1;
    for (int i = s + 1; i < e; ++i) {
        const double d =
            PerpendicularDistance(points[size_t(i)], points[size_t(s)], points[size_t(e)]);
        // Strictly greater, so the first of several equally far points stays chosen. With >= the
        // last would win and the lists would differ.
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (best > epsilon) {
        keep[size_t(index)] = true;
        referenceThinning(points, s, index, epsilon, keep);
        referenceThinning(points, index, e, epsilon, keep);
    }
}

} // namespace

// Random strokes, closed ones (first point repeated last) among them, keep the very points the
// textbook recursion keeps.
TEST(PointSimplification, RamerDouglasPeuckerKeepsWhatTheRecursionKeeps)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::uniform_int_distribution<int> count(3, 300);
    for (int round = 0; round < 200; ++round) {
        std::vector<QPointF> points(size_t(count(rng)));
        for (QPointF& p : points)
            p = QPointF(coordinate(rng), coordinate(rng));
        // The whole stroke's chord now has zero length, so the first split goes by distance from
        // the shared end point.
        if (round % 3 == 0)
            points.back() = points.front();
        // Runs through 0 to 3 in steps of 0.5; the rounds with 0 drop only points whose computed
        // distance is exactly 0.
        const double epsilon = 0.5 * (round % 7);
        std::vector<bool> keep(points.size(), false);
        keep.front() = keep.back() = true;
        referenceThinning(points, 0, int(points.size()) - 1, epsilon, keep);
        std::vector<int> expected;
        for (size_t i = 0; i < keep.size(); ++i) {
            if (keep[i])
                expected.push_back(int(i));
        }
        std::vector<int> out;
        RamerDouglasPeucker(points, epsilon, out);
        EXPECT_EQ(out, expected) << round;
    }
}

TEST(PointSimplification, LongStrokeDoesNotOverflowTheStack)
{
    std::vector<QPointF> zigzag;
    // The heights alternate between 0 and 5, so every point must stay. Splits take points near an
    // end of the range instead of halving it, so plain recursion would go nearly as deep as there
    // are points.
    for (int i = 0; i < 5000; ++i)
        zigzag.push_back(QPointF(i, (i % 2) * 5.0));
    std::vector<int> out;
    RamerDouglasPeucker(zigzag, 1.0, out);
    EXPECT_EQ(out.size(), zigzag.size());
}

TEST(PointSimplification, SimplifyOpenStrokePoints)
{
    std::vector<QPointF> pts;
    for (int i = 0; i < 10; ++i)
        pts.push_back(QPointF(i, 0));
    // Five pressures for ten points: the lists do not match, so the survivors get pressure 1.0
    // instead of values from the wrong points.
    std::vector<double> prs{0.1, 0.2, 0.3, 0.4, 0.5};
    simplifyOpenStrokePoints(pts, prs, 0.5);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(prs, (std::vector<double>{1.0, 1.0}));

    // The corner is about 3.5 from the line between the ends, so nothing is dropped, and the
    // matching pressures must come through unchanged.
    std::vector<QPointF> bend{{0, 0}, {5, 0}, {5, 5}};
    std::vector<double> bendPressures{0.2, 0.5, 0.9};
    simplifyOpenStrokePoints(bend, bendPressures, 0.5);
    EXPECT_EQ(bend.size(), 3u);
    EXPECT_EQ(bendPressures, (std::vector<double>{0.2, 0.5, 0.9}));

    std::vector<QPointF> two{{0, 0}, {1, 0}};
    std::vector<double> p2{0.3};
    simplifyOpenStrokePoints(two, p2, 0.5);
    EXPECT_EQ(p2.size(), 1u); // fewer than 3 points: untouched
}

namespace {

// The simplification written plainly: every distance taken as a root, the first farthest point
// kept.
std::vector<int> plainRamerDouglasPeucker(const std::vector<QPointF>& points, double epsilon)
{
    const int n = int(points.size());
    std::vector<bool> keep(size_t(n), false);
    keep[0] = keep[size_t(n - 1)] = true;
    std::vector<std::pair<int, int>> ranges{{0, n - 1}};
    while (!ranges.empty()) {
        // Copied out of the vector, since pop_back ends the life of the stored pair.
        const auto [s, e] = ranges.back();
        ranges.pop_back();
        if (s + 1 >= e)
            continue;
        const QPointF a = points[size_t(s)];
        const QPointF b = points[size_t(e)];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        double best = -1.0;
        int index = s + 1;
        for (int i = s + 1; i < e; ++i) {
            const QPointF p = points[size_t(i)];
            const double d = len <= 0.0 ? std::hypot(p.x() - a.x(), p.y() - a.y())
                                        : std::abs((b.y() - a.y()) * (p.x() - a.x()) -
                                                   (b.x() - a.x()) * (p.y() - a.y())) /
                                              len;
            if (d > best) {
                best = d;
                index = i;
            }
        }
        if (best > epsilon) {
            keep[size_t(index)] = true;
            // The order of the two halves does not affect the result: each only sets marks within
            // its own range, and the indices are gathered in ascending order afterwards.
            ranges.push_back({index, e});
            ranges.push_back({s, index});
        }
    }
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        if (keep[size_t(i)])
            out.push_back(i);
    return out;
}

} // namespace

// Closed outlines (the first point repeated at the end) keep the same points as the plain
// simplification: wobbly rings, regular polygons whose points lie at equal distances from the
// start (the first of them must win), and rings with repeated points.
TEST(PointSimplification, ClosedOutlinesKeepThePlainChoice)
{
    std::mt19937 rng(909);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 300; ++round) {
        const int count = 3 + int(unit(rng) * 400);
        // Every third ring is tiny. At a radius of 0.1 no point is more than about 0.21 from the
        // start, so an epsilon of 0.5 leaves just the two ends.
        const double radius = round % 3 == 0 ? 1e-3 + unit(rng) : 1.0 + 500.0 * unit(rng);
        // Without wobble, points i and count - i are equally far from the start apart from
        // rounding; in a pentagon, 2 and 3 tie as farthest.
        const double wobble = round % 4 == 0 ? 0.0 : radius * 0.05 * unit(rng);
        const QPointF centre(2000.0 * unit(rng) - 1000.0, 2000.0 * unit(rng) - 1000.0);
        std::vector<QPointF> ring;
        for (int i = 0; i < count; ++i) {
            const double a = 2.0 * M_PI * i / count;
            const double r = radius + wobble * std::sin(a * 7.0 + unit(rng));
            ring.push_back(centre + QPointF(std::cos(a), std::sin(a)) * r);
            // Index 0 is among the doubled points, so such a ring starts with two equal points as
            // well as ending on one.
            if (round % 5 == 0 && i % 9 == 0)
                ring.push_back(ring.back());
        }
        ring.push_back(ring.front());
        const double epsilon = round % 2 == 0 ? 0.5 : radius * 0.01;
        std::vector<int> fast;
        RamerDouglasPeucker(ring, epsilon, fast);
        EXPECT_EQ(fast, plainRamerDouglasPeucker(ring, epsilon)) << round;
    }
}
