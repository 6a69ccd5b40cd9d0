/*
 * Tests the outlines that fills are painted from. A boundary is a list of bone ids, with -1 for
 * the figure's location; getFillPainterPath turns it into a closed path through those tips that
 * follows each bone's own shape, whether straight, curved, bendy, cubic or rubber. Straight
 * outlines are compared point by point, bulging ones by probing points on either side of the
 * expected edge. The last test feeds appendCenterlineInterval directly with sampled points and
 * their parameters.
 */
#include "geometry/utilities.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::near;
using geomtest::u;

namespace {
// Drops the element types, so a cubic would show up as three points including its controls. The
// exact comparisons below therefore use straight pieces.
std::vector<QPointF> elements(const QPainterPath& path)
{
    std::vector<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out.push_back(path.elementAt(i));
    return out;
}
} // namespace

TEST(FillPaths, ThroughTheTipsAndBackToTheRoot)
{
    Figure f = figureWith({bone(1, -1, {100, 0}), bone(2, 1, {0, 100})}, {10, 10});
    const QPainterPath path = u().getFillPainterPath(f, {-1, 1, 2});
    const std::vector<QPointF> expected{{10, 10}, {110, 10}, {110, 110}, {10, 10}};
    EXPECT_EQ(elements(path), expected);
    // A new QPainterPath uses the odd-even rule, so the winding rule has to be set on purpose; it
    // keeps areas filled where an outline overlaps itself in the same direction.
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(path.contains(QPointF(80, 40)));

    // Unknown ids are skipped without breaking the outline.
    EXPECT_EQ(elements(u().getFillPainterPath(f, {-1, 1, 99, 2})), expected);
    EXPECT_TRUE(u().getFillPainterPath(f, {}).isEmpty());
}

TEST(FillPaths, CurvedAndBendyBonesBulgeTheFill)
{
    Segment top = bone(1, -1, {100, 0});
    Figure straight = figureWith({top, bone(2, -1, {0, 100})});
    EXPECT_FALSE(u().getFillPainterPath(straight, {-1, 1, 2}).contains(QPointF(50, -5)));

    for (bool bendy : {false, true}) {
        Figure f = straight;
        // The two values differ in kind: a plain curve is a distance, a bendy one an angle in
        // degrees. Both carry the edge past the probe 5 above the bone.
        f.segments[0].curve = bendy ? 60 : 30; // bends to the left of travel: upwards
        f.segments[0].bendy = bendy;
        const QPainterPath forward = u().getFillPainterPath(f, {-1, 1, 2});
        EXPECT_TRUE(forward.contains(QPointF(50, -5))) << bendy;
        EXPECT_TRUE(forward.contains(QPointF(30, 30))) << bendy;
        // Walked the other way round the boundary passes the same bone from tip to base.
        const QPainterPath backward = u().getFillPainterPath(f, {2, -1, 1});
        EXPECT_TRUE(backward.contains(QPointF(50, -5))) << bendy;
        // Starts at the tip (100, 0) and goes back to the base, so the bulge must stay on the same
        // side although the bone is run in reverse.
        const QPainterPath reversed = u().getFillPainterPath(f, {1, -1, 2});
        EXPECT_TRUE(reversed.contains(QPointF(50, -5))) << bendy;
        EXPECT_TRUE(reversed.contains(QPointF(30, 30))) << bendy;
    }
}

// A bone drawn as a cubic (its skin-guide curve): controls (33, -40) and (66, -40) in its own
// frame put the curve's middle 30 above the line, (50, -30); the fill follows it there, walked
// either way.
TEST(FillPaths, ACubicBoneBulgesTheFillAlongItsCurve)
{
    Segment top = bone(1, -1, {100, 0});
    top.curveGeometry = 2;
    top.bezierCp1 = QPointF(33, -40);
    top.bezierCp2 = QPointF(66, -40);
    const Figure f = figureWith({top, bone(2, -1, {0, 100})});
    for (const std::vector<int>& order :
         {std::vector<int>{-1, 1, 2}, std::vector<int>{2, -1, 1}, std::vector<int>{1, -1, 2}}) {
        const QPainterPath path = u().getFillPainterPath(f, order);
        EXPECT_TRUE(path.contains(QPointF(50, -20))) << order[0];
        // The two probes enclose the curve's middle at -30: a straight edge would miss (50, -20),
        // and an edge drawn through the controls at -40 would take in (50, -35).
        EXPECT_FALSE(path.contains(QPointF(50, -35))) << order[0];
        EXPECT_TRUE(path.contains(QPointF(30, 30))) << order[0];
    }
}

TEST(FillPaths, RubberLimbBoundaryFollowsTheCenterline)
{
    Segment upper = bone(1, -1, {0, -50});
    upper.rubber = true;
    Figure f = figureWith({upper, bone(2, 1, {50, 0})});
    const QPainterPath path = u().getFillPainterPath(f, {-1, 1, 2});
    // A straight outline here would have four elements; more than ten shows that the limb was
    // sampled.
    ASSERT_GT(path.elementCount(), 10);
    EXPECT_TRUE(near(path.elementAt(0), {0, 0}));
    // The smooth limb swings out beside the straight upper arm (the line x = 0).
    EXPECT_TRUE(path.contains(QPointF(-2, -35)));
    // Without rubber on the upper arm the fill is the triangle (0, 0), (0, -50), (50, -50), which
    // has nothing left of x = 0.
    Figure stiff = f;
    stiff.segments[0].rubber = false;
    EXPECT_FALSE(u().getFillPainterPath(stiff, {-1, 1, 2}).contains(QPointF(-2, -35)));
}

TEST(FillPaths, CenterlineIntervalBothWays)
{
    const std::vector<QPointF> points{{0, 0}, {10, 0}, {20, 0}, {30, 0}};
    const std::vector<double> params{0, 1.0 / 3, 2.0 / 3, 1};
    QPainterPath forward;
    Utilities::appendCenterlineInterval(forward, points, params, 0.25, 0.75);
    // The ends are interpolated, 0.25 x 30 = 7.5 and 0.75 x 30 = 22.5, and the samples between
    // them are kept as they are.
    EXPECT_EQ(elements(forward), (std::vector<QPointF>{{7.5, 0}, {10, 0}, {20, 0}, {22.5, 0}}));
    // The path already stands at the interval's start, and that point must not appear twice in the
    // result.
    QPainterPath backward(QPointF(22.5, 0));
    Utilities::appendCenterlineInterval(backward, points, params, 0.75, 0.25);
    EXPECT_EQ(elements(backward), (std::vector<QPointF>{{22.5, 0}, {20, 0}, {10, 0}, {7.5, 0}}));
    QPainterPath none;
    // Four points with two parameters do not match up, so nothing is appended.
    Utilities::appendCenterlineInterval(none, points, {0, 1}, 0, 1);
    EXPECT_TRUE(none.isEmpty());
}
