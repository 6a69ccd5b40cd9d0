#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_spine.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "model/render_item.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::lineStroke;
using geomtest::near;
using geomtest::u;

namespace {
// An arm: a rubber upper arm from the figure's location and a plain forearm ending the limb.
Figure arm()
{
    Segment upper = bone(1, -1, {0, -50});
    upper.rubber = true;
    return figureWith({upper, bone(2, 1, {40, 0})}, {10, 100});
}

// World ink along a bone, with the spine handles on the ink's ends (the handles are normalised
// to the ink's bounds), so the rubber source frame runs from a to b.
void inkAlongBone(Figure& f, Segment& s, const QPointF& a, const QPointF& b)
{
    s.drawingStrokes.push_back(lineStroke(a, b));
    const QRectF box = drawingInkBroadBounds(f, s.drawingStrokes, &s);
    auto normalised = [&](const QPointF& p) {
        return QPointF((p.x() - box.left()) / box.width(), (p.y() - box.top()) / box.height());
    };
    s.imageStartPoint = normalised(a);
    s.imageEndPoint = normalised(b);
}
} // namespace

TEST(RubberLimbs, ChainOfOneRubberSegmentAndItsEnd)
{
    Figure f = arm();
    RubberChain chain;
    ASSERT_TRUE(u().collectRubberChain(f, f.segments[1], chain));
    ASSERT_EQ(chain.points.size(), 3u);
    EXPECT_EQ(chain.points[0], QPointF(10, 100)); // a root rubber segment starts at location
    EXPECT_EQ(chain.points[1], QPointF(10, 50));
    EXPECT_EQ(chain.points[2], QPointF(50, 50));
    EXPECT_EQ(chain.bends, (std::vector<double>{1, 3, 1}));
    EXPECT_EQ(chain.segmentIds, (std::vector<int>{1, 2}));

    EXPECT_TRUE(u().shouldHideRubberSegment(f, f.segments[0]));
    EXPECT_FALSE(u().shouldHideRubberSegment(f, f.segments[1]));
    EXPECT_TRUE(u().segmentIsRubberChainMember(f, f.segments[0]));
    EXPECT_TRUE(u().segmentIsRubberChainMember(f, f.segments[1]));
    EXPECT_EQ(u().rubberChainAnchorSegment(f), &f.segments[1]);

    std::vector<QPointF> points;
    std::vector<double> params;
    ASSERT_TRUE(u().getRubberCenterlineSamples(f, f.segments[1], nullptr, &points, nullptr, nullptr,
                                               &params));
    std::vector<RubberClipSlab> slabs;
    ASSERT_TRUE(u().buildRubberClipSlabs(f, f.segments[1], points, params, slabs));
    ASSERT_EQ(slabs.size(), 2u);
    EXPECT_EQ(slabs[0].segmentId, 1);
    EXPECT_EQ(slabs[0].t0, 0.0);
    EXPECT_NEAR(slabs[0].t1, 0.5, 0.1); // the joint halfway along two spans of 50 and 40
    EXPECT_EQ(slabs[1].t0, slabs[0].t1);
    EXPECT_EQ(slabs[1].t1, 1.0);
}

TEST(RubberLimbs, ChainEndAndHiddenMembersInRenderItems)
{
    Figure f = arm();
    const RenderItem hidden = u().buildSegmentPath(f, f.segments[0]);
    EXPECT_TRUE(hidden.rubberChain);
    EXPECT_TRUE(hidden.strokedPath.isEmpty());
    const RenderItem end = u().buildSegmentPath(f, f.segments[1]);
    EXPECT_TRUE(end.rubberChain);
    EXPECT_TRUE(near(end.startPoint, {10, 100}));
    EXPECT_TRUE(near(end.endPoint, {50, 50}));
    EXPECT_EQ(end.strokedPath.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_TRUE(end.strokedPath.elementAt(1).isCurveTo()); // the smooth chain, not its polyline
}

TEST(RubberLimbs, BrokenChains)
{
    struct Case
    {
        const char* name;
        Figure figure;
        int endIndex;
    };
    Segment upper = bone(1, -1, {0, -50});
    upper.rubber = true;
    Segment curvedEnd = bone(2, 1, {40, 0});
    curvedEnd.curve = 10;
    Segment staticChild = bone(3, 1, {0, -20});
    staticChild.isStatic = true;
    Segment imageUpper = upper;
    imageUpper.imageGroupId = 4;
    std::vector<Case> cases;
    cases.push_back(
        {"two children", figureWith({upper, bone(2, 1, {40, 0}), bone(3, 1, {0, 9})}), 1});
    cases.push_back({"curved end", figureWith({upper, curvedEnd}), 1});
    cases.push_back(
        {"no rubber parent", figureWith({bone(1, -1, {0, -50}), bone(2, 1, {40, 0})}), 1});
    cases.push_back({"image on rubber", figureWith({imageUpper, bone(2, 1, {40, 0})}), 1});
    for (Case& c : cases) {
        RubberChain chain;
        EXPECT_FALSE(u().collectRubberChain(c.figure, c.figure.segments[c.endIndex], chain))
            << c.name;
        EXPECT_TRUE(chain.points.empty()) << c.name;
        EXPECT_FALSE(u().shouldHideRubberSegment(c.figure, c.figure.segments[0])) << c.name;
    }
    // A static child is not counted.
    Figure withStatic = figureWith({upper, bone(2, 1, {40, 0}), staticChild});
    RubberChain chain;
    EXPECT_TRUE(u().collectRubberChain(withStatic, withStatic.segments[1], chain));
    EXPECT_TRUE(u().shouldHideRubberSegment(withStatic, withStatic.segments[0]));
}

TEST(RubberLimbs, HandleFactorsAndSampling)
{
    const QPointF right(1, 0), down(0, 1);
    EXPECT_NEAR(Utilities::rubberHandleFactor(0, right, right), 0.15, 1e-12);
    EXPECT_NEAR(Utilities::rubberHandleFactor(2, right, right), 0.85, 1e-12);
    EXPECT_NEAR(Utilities::rubberHandleFactor(3, right, right), 0.95, 1e-12);
    EXPECT_NEAR(Utilities::rubberHandleFactor(7, right, right), 1.15, 1e-12);
    EXPECT_NEAR(Utilities::rubberHandleFactor(7, right, down), 1.4, 1e-12);
    EXPECT_NEAR(Utilities::rubberHandleFactor(-4, right, right), 0.15, 1e-12);
    EXPECT_EQ(Utilities::rubberSpanIntervals(40), 11);
    EXPECT_EQ(Utilities::rubberSpanIntervals(12), 8);
    EXPECT_EQ(Utilities::rubberSpanIntervals(1000), 48);

    Figure f = arm();
    std::vector<QPointF> points;
    ASSERT_TRUE(u().getRubberCenterlineSamples(f, f.segments[1], nullptr, &points));
    // Spans of 50 and 40 units: 6 + 6 and 5 + 6 intervals, the joint not repeated.
    EXPECT_EQ(points.size(), 1u + 12u + 11u);
}

TEST(RubberLimbs, CacheEntryIsReusedAndRebuiltWhenTheLimbMoves)
{
    Figure f = arm();
    const RubberCenterlineEntryPtr first = u().findRubberCenterlineCacheEntry(f, f.segments[1]);
    ASSERT_TRUE(first);
    EXPECT_EQ(u().findRubberCenterlineCacheEntry(f, f.segments[1]), first);
    EXPECT_EQ(u().rubberCenterlineCache.size(), 1u);

    f.location += QPointF(5, 0);
    const RubberCenterlineEntryPtr moved = u().findRubberCenterlineCacheEntry(f, f.segments[1]);
    ASSERT_TRUE(moved);
    EXPECT_NE(moved, first);
    EXPECT_TRUE(near(moved->centerline.points.front(), {15, 100}));
    EXPECT_TRUE(near(first->centerline.points.front(), {10, 100}));
    EXPECT_EQ(u().rubberCenterlineCache.size(), 1u);
}

TEST(RubberLimbs, WarpKeepsItsCenterlineWhileTheCacheRebuilds)
{
    Figure f = arm();
    // World ink along the forearm's bone with its handles on the ink's ends: the source frame
    // runs from the bone's base to its tip.
    inkAlongBone(f, f.segments[1], {10, 50}, {50, 50});
    DrawingRubberWarpParams warp;
    ASSERT_TRUE(u().buildDrawingRubberWarpParams(f, f.segments[1], warp));
    EXPECT_TRUE(warp.active);
    EXPECT_NEAR(warp.sourceLength, 40, 1e-9);
    const QPointF before = Utilities::mapDrawingRubberWarpPoint(warp, {30, 52});

    // Moving and bending the limb rebuilds its entry many times; the warp still holds its own.
    for (int i = 0; i < 50; ++i) {
        f.location += QPointF(1, 0.5);
        f.segments[0].rubberBend = 3 + i % 4;
        ASSERT_TRUE(u().findRubberCenterlineCacheEntry(f, f.segments[1]));
    }
    u().resetState();
    EXPECT_EQ(Utilities::mapDrawingRubberWarpPoint(warp, {30, 52}), before);
}

TEST(RubberLimbs, WarpMapsAlongTheCenterlineAndExtrapolates)
{
    Figure f = arm();
    inkAlongBone(f, f.segments[1], {10, 50}, {50, 50});
    DrawingRubberWarpParams warp;
    ASSERT_TRUE(u().buildDrawingRubberWarpParams(f, f.segments[1], warp));
    const auto& c = warp.centerlineEntry->centerline;
    // The source root lands on the chain's start (the attach point is the first sample).
    EXPECT_DOUBLE_EQ(warp.startFraction, 0.0);
    EXPECT_TRUE(near(Utilities::mapDrawingRubberWarpPoint(warp, {10, 50}), c.points.front()));
    EXPECT_TRUE(near(Utilities::mapDrawingRubberWarpPoint(warp, {50, 50}), c.points.back()));
    // Beyond the tip the line continues straight along the last tangent.
    const QPointF beyond = Utilities::mapDrawingRubberWarpPoint(warp, {70, 50});
    const QPointF expected = c.points.back() + warp.centerlineLength * 0.5 * c.tangents.back();
    EXPECT_TRUE(near(beyond, expected)) << geomtest::str(beyond) << geomtest::str(expected);
    // Before the root, straight back along the first tangent.
    const QPointF before = Utilities::mapDrawingRubberWarpPoint(warp, {0, 50});
    EXPECT_TRUE(near(before, c.points.front() - warp.centerlineLength * 0.25 * c.tangents.front()));

    DrawingRubberWarpParams inactive;
    EXPECT_EQ(Utilities::mapDrawingRubberWarpPoint(inactive, {3, 4}), QPointF(3, 4));
}

TEST(RubberLimbs, NearestFractionIgnoresTheLastPercent)
{
    RubberCenterlineCacheEntry entry;
    for (int i = 0; i <= 200; ++i) {
        entry.centerline.points.push_back(QPointF(i, 0));
        entry.centerline.params.push_back(i / 200.0);
    }
    EXPECT_DOUBLE_EQ(Utilities::nearestRubberCenterlineFraction(entry, {100, 3}), 0.5);
    EXPECT_DOUBLE_EQ(Utilities::nearestRubberCenterlineFraction(entry, {199.5, 0}), 0.0);
    entry.centerline.params.pop_back();
    EXPECT_DOUBLE_EQ(Utilities::nearestRubberCenterlineFraction(entry, {100, 0}), 0.0);
}

TEST(RubberLimbs, BentSegmentWithArtworkUsesItsOwnCurve)
{
    Segment s = bone(1, -1, {100, 0});
    s.bendy = true;
    s.curve = 90;
    s.drawingStrokes.push_back(geomtest::lineStroke({0, 0}, {100, 0}));
    Figure f = figureWith({s});
    const RubberCenterlineEntryPtr entry = u().findRubberCenterlineCacheEntry(f, f.segments[0]);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->centerline.points.size(), 41u);
    EXPECT_TRUE(near(entry->centerline.points.back(), {63.662, -63.662}, 0.05));
    EXPECT_NEAR(entry->length, 100, 0.5); // the arc keeps the bone's length

    // Without artwork there is no entry, but the path is still the bent shape.
    f.segments[0].drawingStrokes.clear();
    EXPECT_FALSE(u().findRubberCenterlineCacheEntry(f, f.segments[0]));
    EXPECT_FALSE(u().getRubberCenterlinePath(f, f.segments[0]).isEmpty());
    f.segments[0].bendy = false;
    f.segments[0].curve = 0;
    EXPECT_TRUE(u().getRubberCenterlinePath(f, f.segments[0]).isEmpty());
}

TEST(RubberLimbs, TaperedCircleCenterlineLiesOnTheCircle)
{
    Segment s = bone(1, -1, {100, 0});
    s.type = 1;
    s.taperEnd = 0.5;
    s.imageGroupId = 3;
    Figure f = figureWith({s}, {200, 200});
    const RubberCenterlineEntryPtr entry = u().findRubberCenterlineCacheEntry(f, f.segments[0]);
    ASSERT_TRUE(entry);
    for (const QPointF& p : entry->centerline.points)
        EXPECT_NEAR(std::hypot(p.x() - 250, p.y() - 200), 50, 0.5) << geomtest::str(p);

    // Flattened to half its height the circle is an ellipse of half-axes 50 along the bone and
    // 25 across it, and its centre line follows at the next look-up.
    f.segments[0].ratio = 0.5;
    const RubberCenterlineEntryPtr flat = u().findRubberCenterlineCacheEntry(f, f.segments[0]);
    ASSERT_TRUE(flat);
    ASSERT_GT(flat->centerline.points.size(), 1u);
    for (const QPointF& p : flat->centerline.points) {
        const double x = (p.x() - 250) / 50;
        const double y = (p.y() - 200) / 25;
        EXPECT_NEAR(x * x + y * y, 1, 0.02) << geomtest::str(p);
    }
}

// The same tapered bone with a picture, first drawn straight and then made a circle: the centre
// line leaves the bone's line for the circle round its middle.
TEST(RubberLimbs, TaperedBoneMadeACircleTakesTheCircleAsItsCenterline)
{
    Segment s = bone(1, -1, {100, 0});
    s.taperEnd = 0.5;
    s.imageGroupId = 3;
    Figure f = figureWith({s}, {200, 200});
    const RubberCenterlineEntryPtr straight = u().findRubberCenterlineCacheEntry(f, f.segments[0]);
    ASSERT_TRUE(straight);
    for (const QPointF& p : straight->centerline.points)
        EXPECT_NEAR(p.y(), 200, 1e-9) << geomtest::str(p);

    f.segments[0].type = 1;
    const RubberCenterlineEntryPtr circle = u().findRubberCenterlineCacheEntry(f, f.segments[0]);
    ASSERT_TRUE(circle);
    ASSERT_GT(circle->centerline.points.size(), 1u);
    for (const QPointF& p : circle->centerline.points)
        EXPECT_NEAR(std::hypot(p.x() - 250, p.y() - 200), 50, 0.5) << geomtest::str(p);
}

namespace {

// A closed chain of straight spans through the corners, with pressures that tell them apart.
std::vector<ThickCubic> rubberTestLoop(const std::vector<QPointF>& corners, double pressure)
{
    std::vector<ThickCubic> loop;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        ThickCubic c;
        c.p0 = corners[i];
        c.p3 = corners[(i + 1) % corners.size()];
        c.cp1 = c.p0 + (c.p3 - c.p0) / 3.0;
        c.cp2 = c.p0 + (c.p3 - c.p0) * 2.0 / 3.0;
        c.pressure0 = pressure;
        c.pressure1 = pressure + 0.1;
        c.cornerP0 = i == 0;
        loop.push_back(c);
    }
    return loop;
}

QPainterPath rubberTestRing(const std::vector<ThickCubic>& loop)
{
    QPainterPath ring(loop.front().p0);
    for (const ThickCubic& c : loop)
        ring.cubicTo(c.cp1, c.cp2, c.p3);
    ring.closeSubpath();
    return ring;
}

} // namespace

// Writing a rubber limb's bend into world ink: a filled square on the forearm with a square hole
// in it. Every control point of the outline and of the hole is carried by the limb's warp, the
// pressures and corner flags stay, so the hole stays inside the bent outline.
TEST(RubberLimbs, WritingTheBendIntoAFilledStrokeMovesItsHoleWithTheOutline)
{
    Figure f = arm();
    f.segments[0].rubberBend = 5;
    Segment& forearm = f.segments[1];
    DrawingStroke square;
    square.curves = rubberTestLoop({{10, 40}, {50, 40}, {50, 60}, {10, 60}}, 0.5);
    square.holeContours = {rubberTestLoop({{20, 45}, {20, 55}, {40, 55}, {40, 45}}, 0.7)};
    square.filled = true;
    square.closed = true;
    forearm.drawingStrokes.push_back(square);
    const QRectF box = drawingInkBroadBounds(f, forearm.drawingStrokes, &forearm);
    auto normalised = [&](const QPointF& p) {
        return QPointF((p.x() - box.left()) / box.width(), (p.y() - box.top()) / box.height());
    };
    forearm.imageStartPoint = normalised({10, 50});
    forearm.imageEndPoint = normalised({50, 50});
    DrawingRubberWarpParams warp;
    ASSERT_TRUE(u().buildDrawingRubberWarpParams(f, forearm, warp));

    u().syncDrawingInkAfterRubberChange(f);

    const DrawingStroke& bent = f.segments[1].drawingStrokes[0];
    ASSERT_EQ(bent.curves.size(), square.curves.size());
    ASSERT_EQ(bent.holeContours.size(), 1u);
    ASSERT_EQ(bent.holeContours[0].size(), square.holeContours[0].size());
    const auto expectCarried = [&](const ThickCubic& was, const ThickCubic& now) {
        const QPointF before[4] = {was.p0, was.cp1, was.cp2, was.p3};
        const QPointF after[4] = {now.p0, now.cp1, now.cp2, now.p3};
        for (int k = 0; k < 4; ++k) {
            const QPointF expected = Utilities::mapDrawingRubberWarpPoint(warp, before[k]);
            EXPECT_TRUE(near(after[k], expected)) << geomtest::str(after[k]);
        }
        EXPECT_EQ(now.pressure0, was.pressure0);
        EXPECT_EQ(now.pressure1, was.pressure1);
        EXPECT_EQ(now.cornerP0, was.cornerP0);
        EXPECT_EQ(now.cornerP3, was.cornerP3);
    };
    double holeMoved = 0.0;
    for (std::size_t i = 0; i < square.curves.size(); ++i)
        expectCarried(square.curves[i], bent.curves[i]);
    for (std::size_t i = 0; i < square.holeContours[0].size(); ++i) {
        const ThickCubic& was = square.holeContours[0][i];
        const ThickCubic& now = bent.holeContours[0][i];
        expectCarried(was, now);
        holeMoved =
            std::max(holeMoved, std::hypot(now.p0.x() - was.p0.x(), now.p0.y() - was.p0.y()));
    }
    EXPECT_GT(holeMoved, 1.0) << "the bend carries the hole somewhere";
    const QPainterPath outline = rubberTestRing(bent.curves);
    for (const ThickCubic& c : bent.holeContours[0])
        EXPECT_TRUE(outline.contains(c.p0)) << geomtest::str(c.p0);
}

// Turning a segment's descendants turns their world ink with them, except ink bent along a rubber
// limb: the limb's warp places that ink, and turning it too would turn it twice. The same arm with
// a plain upper arm shows the ink does turn otherwise.
TEST(RubberLimbs, TurningDescendantsLeavesInkTheLimbWarps)
{
    for (const bool rubber : {true, false}) {
        SCOPED_TRACE(rubber ? "rubber upper arm" : "plain upper arm");
        Figure f = arm();
        f.segments[0].rubber = rubber;
        inkAlongBone(f, f.segments[1], {10, 50}, {50, 50});
        ASSERT_EQ(u().drawingSegmentHasRubberWarp(f, f.segments[1]), rubber);
        const std::vector<ThickCubic> before = f.segments[1].drawingStrokes[0].curves;
        rotateDescendantDrawingStrokes(f, 1, M_PI / 2, &u());
        const ThickCubic& after = f.segments[1].drawingStrokes[0].curves[0];
        if (rubber) {
            EXPECT_EQ(after, before[0]);
        } else {
            // A quarter turn about the arm's root (10, 100): (50, 50) goes to (60, 140).
            EXPECT_TRUE(near(after.p3, {60, 140}, 1e-9)) << after.p3.x() << ", " << after.p3.y();
        }
    }
}
