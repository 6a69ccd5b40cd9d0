#include "geometry/clipper_util.h"

#include "common/test_support.h"
#include "geometry/test_rings.h"

#include <QPainterPath>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace ClipperUtil;

using namespace testrings;

TEST(ClipperUtilScale, RoundsHalvesAwayFromZeroAndDividesBack)
{
    EXPECT_EQ(scaledCoordinate(0.00005), 1);
    EXPECT_EQ(scaledCoordinate(-0.00005), -1);
    EXPECT_EQ(unscaledCoordinate(1), 0.0001);
    EXPECT_EQ(unscaledCoordinate(3), 3.0 / 10000.0);
    EXPECT_NE(unscaledCoordinate(3), 3 * 0.0001);
    // Another scale for other callers.
    EXPECT_EQ(scaledCoordinate(1.2345, 1000.0), 1235);
    EXPECT_EQ(unscaledCoordinate(1235, 1000.0), 1.235);
}

TEST(ClipperUtilScale, NonFiniteAndHugeValuesStayInRange)
{
    EXPECT_EQ(scaledCoordinate(std::nan("")), 0);
    EXPECT_GT(scaledCoordinate(1e300), 0);
    EXPECT_LT(scaledCoordinate(-INFINITY), 0);
    // A clip over such points fails cleanly or succeeds, never crashes.
    PolyTree64 tree;
    Paths64 paths{pathFromRing({{0, 0}, {1e300, 0}, {0, std::nan("")}})};
    clipPaths(ClipType::Union, FillRule::NonZero, paths, {}, &tree);
}

TEST(ClipperUtilConversions, ShortRingsAreSkippedAndNoPointDropped)
{
    const FillRings rings{{{0, 0}, {1, 1}}, square(0, 0, 1), {{5, 5}}};
    const Paths64 paths = pathsFromFillRings(rings);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].size(), 4u);
    EXPECT_EQ(ringFromPath(paths[0]), square(0, 0, 1));

    QPainterPath painter;
    painter.addRect(0, 0, 10, 10);
    painter.moveTo(20, 20);
    painter.lineTo(30, 30);
    const Paths64 fromPainter = pathsFromQPainterPath(painter);
    ASSERT_EQ(fromPainter.size(), 1u);
    EXPECT_EQ(fromPainter[0].size(), 5u); // closing point kept
}

TEST(ClipperUtilDedupe, DropsPointsWithinQuarterUnit)
{
    struct Case
    {
        Ring in;
        size_t expected;
    };
    const Case cases[] = {
        {{}, 0},
        {{{0, 0}, {0.25, 0}, {1, 0}, {1, 1}}, 3}, // exactly 0.25 is dropped
        {{{0, 0}, {0.26, 0}, {1, 0}, {1, 1}}, 4},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0.25}}, 3}, // last exactly 0.25 from first removed
        {{{0, 0}, {1, 0}, {1, 1}, {0, 0.3}}, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dedupeConsecutiveRingPoints(c.in).size(), c.expected);
}

TEST(ClipperUtilRings, AreaMeanAndContainment)
{
    const Ring sq = square(0, 0, 10);
    EXPECT_DOUBLE_EQ(signedArea(sq), 100.0);
    Ring reversed(sq.rbegin(), sq.rend());
    EXPECT_DOUBLE_EQ(signedArea(reversed), -100.0);
    EXPECT_EQ(signedArea({{0, 0}, {1, 1}}), 0.0);
    EXPECT_EQ(vertexMean(sq), QPointF(5, 5));
    EXPECT_TRUE(pointInRing({5, 5}, sq));
    EXPECT_FALSE(pointInRing({15, 5}, sq));
    EXPECT_FALSE(pointInRing({0, 0}, {{0, 0}, {1, 1}}));
}

TEST(ClipperUtilPruneHoles, KeepsLargestOfNestedHolesAndOrdersByArea)
{
    std::vector<Ring> holes{square(4, 4, 2), square(0, 0, 10), square(20, 20, 3), {{1, 1}, {2, 2}}};
    pruneNestedHoles(holes);
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_DOUBLE_EQ(absoluteArea(holes[0]), 100.0);
    EXPECT_DOUBLE_EQ(absoluteArea(holes[1]), 9.0);
}

TEST(ClipperUtilTrim, RemovesCollinearAndDegenerate)
{
    const Path64 square5{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(trimCollinear(square5).size(), 4u);
    EXPECT_TRUE(trimCollinear(Path64{{0, 0}, {5, 0}, {10, 0}}).empty());
    // A collinear point at the seam (first point) is removed too.
    const Path64 seam{{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(trimCollinear(seam).size(), 4u);
    // Open paths keep their ends.
    EXPECT_EQ(trimCollinear(Path64{{0, 0}, {5, 0}, {10, 0}}, true).size(), 2u);
}

TEST(ClipperUtilSimplify, RemovesPointsWithinEpsilonOnly)
{
    Path64 path{{0, 0}, {50, 2}, {100, 0}, {100, 100}, {0, 100}};
    EXPECT_EQ(simplifyPath(path, 5).size(), 4u);
    EXPECT_EQ(simplifyPath(path, 1).size(), 5u);
    EXPECT_EQ(simplifyPath(Path64{{0, 0}, {1, 0}, {1, 1}}, 100).size(), 3u);
}

TEST(ClipperUtilCleanRing, AreaLimitsAndLongRingSimplification)
{
    const Path64 small = pathFromRing(square(0, 0, 0.9));
    EXPECT_TRUE(cleanRingFromPath(small, {}, 1.0, 0, 0).empty());
    EXPECT_EQ(cleanRingFromPath(pathFromRing(square(0, 0, 2)), {}, 1.0, 0, 0).size(), 4u);

    int calls = 0;
    const ClosedContourSimplifier counting = [&](const Ring& r, double tolerance) {
        ++calls;
        EXPECT_DOUBLE_EQ(tolerance, 0.4); // min(max(0.08 × 5, 0.35), 1.5)
        return r;
    };
    cleanRingFromPath(pathFromRing(circle({0, 0}, 100, 129)), counting, 1.0, 5.0, 1.5);
    EXPECT_EQ(calls, 1);
    cleanRingFromPath(pathFromRing(circle({0, 0}, 100, 128)), counting, 1.0, 5.0, 1.5);
    cleanRingFromPath(pathFromRing(circle({0, 0}, 100, 129)), counting, 1.0, 5.0, 0.0);
    EXPECT_EQ(calls, 1);
}

TEST(ClipperUtilEraserDifference, DegenerateInputs)
{
    EXPECT_TRUE(
        differenceFillRingsWithEraser({{{0, 0}, {1, 1}}}, circlePath({0, 0}, 5), 1.0).empty());

    // An eraser without a usable polygon returns the rings unchanged; short holes left out.
    QPainterPath line;
    line.moveTo(0, 0);
    line.lineTo(5, 5);
    const FillRings rings{square(0, 0, 10), {{1, 1}, {2, 2}}, square(2, 2, 2)};
    const auto same = differenceFillRingsWithEraser(rings, line, 1.0);
    ASSERT_EQ(same.size(), 1u);
    EXPECT_EQ(same[0].outer, rings[0]);
    ASSERT_EQ(same[0].holes.size(), 1u);
    EXPECT_EQ(same[0].holes[0], rings[2]);

    QPainterPath all;
    all.addRect(-5, -5, 30, 30);
    EXPECT_TRUE(differenceFillRingsWithEraser({square(0, 0, 10)}, all, 1.0).empty());
}

TEST(ClipperUtilEraserDifference, DabInsideLeavesHoleWoundAgainstOuter)
{
    const auto sets =
        differenceFillRingsWithEraser({square(0, 0, 100)}, circlePath({50, 50}, 10), 1.0);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].holes.size(), 1u);
    EXPECT_LT(signedArea(sets[0].outer) * signedArea(sets[0].holes[0]), 0.0);
    EXPECT_NEAR(regionArea(sets[0]), 10000 - flattenedArea(circlePath({50, 50}, 10)), 0.05);
    EXPECT_FALSE(anyContains(sets, {50, 50}));
    EXPECT_TRUE(anyContains(sets, {5, 5}));
}

TEST(ClipperUtilEraserDifference, HoleOfTheFillKeepsItsAreaOut)
{
    // The fill's own hole wound against the outer ring stays empty after a dab elsewhere.
    Ring hole = square(40, 40, 20);
    std::reverse(hole.begin(), hole.end());
    const auto sets =
        differenceFillRingsWithEraser({square(0, 0, 100), hole}, circlePath({10, 10}, 5), 1.0);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_FALSE(anyContains(sets, {50, 50}));
    EXPECT_FALSE(anyContains(sets, {10, 10}));
    EXPECT_TRUE(anyContains(sets, {80, 80}));
    EXPECT_NEAR(regionArea(sets[0]), 10000 - 400 - flattenedArea(circlePath({10, 10}, 5)), 0.05);
}

TEST(ClipperUtilEraserDifference, CutInTwoGivesTwoRegionsLargestFirst)
{
    QPainterPath band;
    band.addRect(30, -10, 10, 120);
    const auto sets = differenceFillRingsWithEraser({square(0, 0, 100)}, band, 1.0);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_NEAR(absoluteArea(sets[0].outer), 6000, 1e-6);
    EXPECT_NEAR(absoluteArea(sets[1].outer), 3000, 1e-6);
}

TEST(ClipperUtilEraserDifference, ErasingARingAroundTheCentreKeepsTheCentre)
{
    // The untouched centre stands inside the erased annulus: it is an island inside a hole of the
    // clipping result and must survive as a region of its own.
    QPainterPath annulus;
    annulus.addEllipse(QPointF(50, 50), 30, 30);
    annulus.addPath(circlePath({50, 50}, 15).toReversed());
    const auto sets = differenceFillRingsWithEraser({square(0, 0, 100)}, annulus, 1.0);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(anyContains(sets, {50, 50}));
    EXPECT_FALSE(anyContains(sets, {50, 72}));
    EXPECT_TRUE(anyContains(sets, {5, 5}));
    EXPECT_NEAR(totalArea(sets),
                10000 - flattenedArea(circlePath({50, 50}, 30)) +
                    flattenedArea(circlePath({50, 50}, 15)),
                0.05);
    // The centre is not punched out of the big region as a hole.
    EXPECT_EQ(sets[0].holes.size(), 1u);
}

TEST(ClipperUtilEraserDifference, SeparatePieceWhoseMeanFallsInsideTheLargerStaysInk)
{
    // A square body joined by a short neck to a U-shaped band that wraps round it. Cutting the
    // neck leaves the band as a piece whose vertex mean lies inside the body: it is still ink and
    // must neither vanish nor punch a hole into the body.
    auto rect = [](double x0, double y0, double x1, double y1) {
        return pathFromRing({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    PolyTree64 shape;
    ASSERT_TRUE(clipPaths(ClipType::Union, FillRule::NonZero,
                          {rect(0, 0, 100, 100), rect(40, 100, 60, 120), rect(-30, -30, -20, 130),
                           rect(120, -30, 130, 130), rect(-30, 120, 130, 130)},
                          {}, &shape));
    ASSERT_EQ(shape.children.size(), 1u);
    const Ring fill = ringFromPath(shape.children[0].polygon);
    const double before = absoluteArea(fill);

    QPainterPath cut;
    cut.addRect(30, 105, 40, 10);
    const auto sets = differenceFillRingsWithEraser({fill}, cut, 1.0);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_TRUE(pointInRing(vertexMean(sets[1].outer), sets[0].outer));
    EXPECT_NEAR(totalArea(sets), before - 20 * 10, 1e-6);
    EXPECT_TRUE(anyContains(sets, {50, 50}));
    EXPECT_TRUE(anyContains(sets, {-25, 50}));
    EXPECT_TRUE(anyContains(sets, {50, 125}));
}

TEST(ClipperUtilEraserDifference, SmallResultsAreDropped)
{
    QPainterPath nearlyAll;
    nearlyAll.addRect(0.5, -1, 20, 20);
    // The sliver left is 0.5 × 10 = 5 square units: kept with minimum area 1, dropped with 10.
    EXPECT_EQ(differenceFillRingsWithEraser({square(0, 0, 10)}, nearlyAll, 1.0).size(), 1u);
    EXPECT_TRUE(differenceFillRingsWithEraser({square(0, 0, 10)}, nearlyAll, 10.0).empty());
}

TEST(ClipperUtilPolyTree, SmallHolesAreDropped)
{
    // Every result ring is cleaned against the minimum area before the holes' own (half) limit
    // is applied, so in effect a hole needs the full minimum area too.
    PolyTree64 tree;
    Ring holeRing = square(10, 10, 1.5); // area 2.25
    ASSERT_TRUE(clipPaths(ClipType::Difference, FillRule::NonZero, {pathFromRing(square(0, 0, 50))},
                          {pathFromRing(holeRing)}, &tree));
    EXPECT_EQ(contourSetsFromPolyTree(tree, 2.0, 0, 0)[0].holes.size(), 1u);
    EXPECT_EQ(contourSetsFromPolyTree(tree, 4.0, 0, 0)[0].holes.size(), 0u);
}

TEST(ClipperUtilClip, CollinearPointsArePreserved)
{
    PolyTree64 tree;
    const Ring ring{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(clipPaths(ClipType::Union, FillRule::NonZero, {pathFromRing(ring)}, {}, &tree));
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].polygon.size(), 5u);
}
