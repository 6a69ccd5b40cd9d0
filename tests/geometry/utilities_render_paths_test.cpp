#include "geometry/centerline_samples.h"
#include "geometry/utilities.h"
#include "model/render_item.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <gtest/gtest.h>

#include <cmath>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::near;
using geomtest::u;

TEST(SegmentPositions, TipsOfStraightAndBendyChains)
{
    Figure f = figureWith({bone(1, -1, {10, 0})}, {100, 50});
    f.scale = 2;
    EXPECT_EQ(u().getOffset(f, f.segments[0], false), QPointF(120, 50));

    Figure chain = figureWith({bone(1, -1, {0, -50}), bone(2, 1, {30, 0})});
    EXPECT_TRUE(near(u().getOffset(chain, chain.segments[1], false), {30, -50}));
    chain.segments[0].bendy = true;
    chain.segments[0].curve = 90;
    EXPECT_TRUE(near(u().getOffset(chain, chain.segments[0], false), {-31.831, -31.831}));
    EXPECT_TRUE(near(u().getOffset(chain, chain.segments[1], false), {-1.831, -31.831}));
    EXPECT_TRUE(near(u().getOffset(chain, chain.segments[1], true), {-1.831, -31.831}));
}

TEST(SegmentPositions, BendyPointsBendLeftForPositiveCurve)
{
    struct Case
    {
        double curve;
        QPointF tip, mid;
    } cases[] = {
        {0, {100, 0}, {50, 0}},
        {90, {63.662, -63.662}, {45.016, -18.646}},
        {-90, {63.662, 63.662}, {45.016, 18.646}},
        {180, {0, -63.662}, {31.831, -31.831}},
    };
    for (const Case& c : cases) {
        Segment s = bone(1, -1, {100, 0});
        s.bendy = true;
        s.curve = c.curve;
        Figure f = figureWith({s});
        const auto [tip, mid] = u().getBendyPoints(f, f.segments[0]);
        EXPECT_TRUE(near(tip, c.tip)) << c.curve << " " << geomtest::str(tip);
        EXPECT_TRUE(near(mid, c.mid)) << c.curve << " " << geomtest::str(mid);
    }
}

TEST(SegmentRenderPaths, StraightUntaperedSegmentIsItsLine)
{
    Figure f = figureWith({bone(1, -1, {100, 0})}, {10, 10});
    const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
    EXPECT_EQ(item.startPoint, QPointF(10, 10));
    EXPECT_EQ(item.endPoint, QPointF(110, 10));
    EXPECT_EQ(item.midPoint, QPointF(60, 10));
    ASSERT_EQ(item.strokedPath.elementCount(), 2);
    EXPECT_EQ(QPointF(item.strokedPath.elementAt(1)), QPointF(110, 10));
    EXPECT_TRUE(item.filledPath.isEmpty());
    EXPECT_FALSE(item.rubberChain);
}

TEST(SegmentRenderPaths, AnyTaperOffOneGivesAClosedOutline)
{
    for (int which = 0; which < 3; ++which) {
        for (int curved = 0; curved < 3; ++curved) {
            Segment s = bone(1, -1, {100, 20});
            s.curve = curved ? 25 : 0;
            s.bendy = curved == 2;
            (which == 0 ? s.taperStart : which == 1 ? s.taperMiddle : s.taperEnd) = 0.999;
            Figure f = figureWith({s});
            const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
            EXPECT_FALSE(item.filledPath.isEmpty()) << which << curved;
            EXPECT_FALSE(item.strokedPath.isEmpty()) << which << curved;
            // The outline surrounds the centre line's middle.
            EXPECT_TRUE(item.filledPath.contains(item.midPoint)) << which << curved;
        }
    }
    Figure plain = figureWith({bone(1, -1, {100, 20})});
    EXPECT_TRUE(u().buildSegmentPath(plain, plain.segments[0]).filledPath.isEmpty());
}

// A tapered curved bone is outlined round its own centre line whichever way it points: the
// outline holds the centre line and nothing 8 units off it (the half width is 5).
TEST(SegmentRenderPaths, ATaperedCurvedBoneIsOutlinedRoundItsCentreLineEveryWay)
{
    for (const QPointF tip : {QPointF(100, 20), QPointF(-100, 20), QPointF(-100, -20),
                              QPointF(100, -20), QPointF(20, -100), QPointF(-20, 100)}) {
        SCOPED_TRACE(testing::Message() << tip.x() << "," << tip.y());
        Segment s = bone(1, -1, tip);
        s.curve = 25;
        s.taperEnd = 0.999;
        Figure f = figureWith({s});
        const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
        ASSERT_FALSE(item.filledPath.isEmpty());
        for (double t = 0.1; t < 0.95; t += 0.2) {
            const QPointF on = item.strokedPath.pointAtPercent(t);
            const double angle = item.strokedPath.angleAtPercent(t) * M_PI / 180.0;
            const QPointF across(std::sin(angle), std::cos(angle)); // screen y points down
            EXPECT_TRUE(item.filledPath.contains(on)) << t;
            EXPECT_TRUE(item.filledPath.contains(on + 4.0 * across)) << t;
            EXPECT_TRUE(item.filledPath.contains(on - 4.0 * across)) << t;
            EXPECT_FALSE(item.filledPath.contains(on + 8.0 * across)) << t;
            EXPECT_FALSE(item.filledPath.contains(on - 8.0 * across)) << t;
        }
        // A round cap leaves the curve's control point as the bend handle (the path keeps the
        // quadratic as a cubic whose first control lies two thirds of the way to it).
        const QPointF base = item.strokedPath.elementAt(0);
        const QPointF control = base + 1.5 * (QPointF(item.strokedPath.elementAt(1)) - base);
        EXPECT_TRUE(item.hasHandlePoint);
        EXPECT_TRUE(near(item.handlePoint, control, 1e-6));
    }
}

// The caps of a tapered straight bone along +x, half width 5 × 0.999 at the tip: round reaches
// the half width past the tip, square is a quadratic bulge whose control stands there (so it
// reaches half of it), flat stops at the tip. A bendy bone with a square or flat cap is drawn as
// the polyline that hides its arc's joins.
TEST(SegmentRenderPaths, EachCapStyleEndsWhereItsShapeReaches)
{
    const double h = 5 * 0.999;
    const struct
    {
        int cap;
        double right;
    } cases[] = {{0, 100 + h}, {1, 100 + h / 2}, {2, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cap);
        Segment s = bone(1, -1, {100, 0});
        s.taperEnd = 0.999;
        s.capStyle = c.cap;
        Figure f = figureWith({s});
        const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
        EXPECT_NEAR(item.filledPath.boundingRect().right(), c.right, 1e-6);
        // A curved tapered bone keeps its control point as the bend handle only with round caps.
        Segment curved = s;
        curved.curve = 25;
        Figure k = figureWith({curved});
        EXPECT_EQ(u().buildSegmentPath(k, k.segments[0]).hasHandlePoint, c.cap == 0);

        Segment bent = bone(1, -1, {100, 0});
        bent.bendy = true;
        bent.curve = 90;
        bent.capStyle = c.cap;
        Figure g = figureWith({bent});
        const RenderItem arc = u().buildSegmentPath(g, g.segments[0]);
        if (c.cap == 0)
            EXPECT_NE(arc.strokedPath.elementCount(), 51);
        else
            EXPECT_EQ(arc.strokedPath.elementCount(), 51);
    }
}

TEST(SegmentRenderPaths, TranslucentBendyArcBecomesPolyline)
{
    Segment s = bone(1, -1, {100, 0});
    s.bendy = true;
    s.curve = 90;
    Figure f = figureWith({s});
    const RenderItem opaque = u().buildSegmentPath(f, f.segments[0]);
    EXPECT_NE(opaque.strokedPath.elementCount(), 52);
    EXPECT_TRUE(near(opaque.endPoint, {63.662, -63.662}));

    f.color = QColor(0, 0, 0, 128);
    const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
    // The base, fifty samples from 0 % to 98 % and the tip; the sample at 0 % is the base
    // itself, which QPainterPath does not repeat.
    ASSERT_EQ(item.strokedPath.elementCount(), 51);
    EXPECT_TRUE(near(item.strokedPath.elementAt(0), {0, 0}));
    EXPECT_TRUE(near(item.strokedPath.elementAt(50), {63.662, -63.662}));
    EXPECT_TRUE(item.strokedPath.elementAt(49).isLineTo());
}

TEST(SegmentRenderPaths, BendyArcFollowsTheBendyPointsBothWays)
{
    for (double curve : {90.0, -90.0, 45.0, -135.0}) {
        for (QPointF loc : {QPointF(100, 0), QPointF(-100, 0), QPointF(30, -80)}) {
            Segment s = bone(1, -1, loc);
            s.bendy = true;
            s.curve = curve;
            Figure f = figureWith({s}, {5, 5});
            const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
            const QPointF tip = QPointF(5, 5) + u().getBendyPoints(f, f.segments[0]).first;
            EXPECT_TRUE(near(item.strokedPath.pointAtPercent(1.0), tip, 0.05))
                << curve << " " << geomtest::str(loc) << " "
                << geomtest::str(item.strokedPath.pointAtPercent(1.0)) << geomtest::str(tip);
        }
    }
}

TEST(SegmentRenderPaths, LeftPointingTaperedCapsBulgeIntoTheSegment)
{
    Segment s = bone(1, -1, {-100, 0});
    s.taperStart = 0.5;
    s.capStyle = 0;
    Figure f = figureWith({s}, {100, 0});
    const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
    const QRectF box = item.filledPath.boundingRect();
    EXPECT_GE(box.left(), -1e-6);
    EXPECT_LE(box.right(), 100 + 1e-6);

    // Pointing right the same caps bulge outwards.
    Segment r = bone(1, -1, {100, 0});
    r.taperStart = 0.5;
    Figure g = figureWith({r});
    const QRectF out = u().buildSegmentPath(g, g.segments[0]).filledPath.boundingRect();
    EXPECT_LT(out.left(), -1.0);
    EXPECT_GT(out.right(), 101.0);
}

TEST(SegmentRenderPaths, TaperedOutlineNeedsWidth)
{
    Segment s = bone(1, -1, {100, 0});
    s.taperEnd = 0.5;
    QPainterPath line(QPointF(0, 0));
    line.lineTo(100, 0);
    const CenterlineSamples c = Utilities::sampleCenterline(line);
    EXPECT_TRUE(Utilities::buildTaperedOutline(1, 0, c.points, c.tangents, c.normals, c.params, s)
                    .isEmpty());
    const QPainterPath outline =
        Utilities::buildTaperedOutline(1, 10, c.points, c.tangents, c.normals, c.params, s);
    ASSERT_FALSE(outline.isEmpty());
    // Half width 5 at the base, 2.5 at the tip, round caps beyond both ends.
    EXPECT_TRUE(outline.contains(QPointF(1, 4.5)));
    EXPECT_FALSE(outline.contains(QPointF(99, 3)));
    EXPECT_NEAR(outline.boundingRect().left(), -5, 0.01);
    EXPECT_NEAR(outline.boundingRect().right(), 102.5, 0.01);
}

TEST(SegmentRenderPaths, SampledCenterlineHasUnitTangentsAndOneSidedNormals)
{
    QPainterPath path(QPointF(0, 0));
    path.quadTo(50, -60, 100, 0);
    const CenterlineSamples c = Utilities::sampleCenterline(path);
    ASSERT_EQ(c.points.size(), 41u);
    EXPECT_DOUBLE_EQ(c.params.front(), 0.0);
    EXPECT_DOUBLE_EQ(c.params.back(), 1.0);
    for (size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_NEAR(std::hypot(c.tangents[i].x(), c.tangents[i].y()), 1.0, 1e-9);
        if (i > 0) { // all on one side of the line
            EXPECT_GT(QPointF::dotProduct(c.normals[i], c.normals[i - 1]), 0.9);
        }
    }
    EXPECT_EQ(c.polylinePath.elementCount(), 41);

    const CenterlineSamples dot = Utilities::sampleCenterline(QPainterPath(QPointF(3, 3)));
    EXPECT_EQ(dot.tangents.front(), QPointF(1, 0));
    EXPECT_DOUBLE_EQ(dot.params.back(), 0.0);
}

TEST(SegmentRenderPaths, CircleEllipseItem)
{
    Segment s = bone(1, -1, {100, 0});
    s.type = 1;
    s.ratio = 0.5;
    Figure f = figureWith({s});
    const RenderItem item = u().getRenderItem(f, f.segments[0]);
    EXPECT_TRUE(near(item.center, {50, 0}, 1e-5));
    EXPECT_NEAR(item.radius, 50, 1e-9);
    EXPECT_NEAR(item.angle, 180, 1e-9);
    EXPECT_TRUE(near(item.midPoint, {50, -25}, 1e-5));
    EXPECT_TRUE(near(item.handlePoint, {50, 25}, 1e-5));
    const QRectF box = item.strokedPath.boundingRect();
    EXPECT_NEAR(box.left(), -50, 1e-6);
    EXPECT_NEAR(box.top(), -25, 1e-6);
    EXPECT_NEAR(box.width(), 100, 1e-6);
    EXPECT_NEAR(box.height(), 50, 1e-6);
}

TEST(SegmentRenderPaths, CubicGeometryMapsControlPointsOntoTheBone)
{
    Segment s = bone(1, -1, {0, 100});
    s.curveGeometry = 2;
    s.bezierCp1 = QPointF(25, 10);
    s.bezierCp2 = QPointF(75, 10);
    Figure f = figureWith({s});
    f.scale = 2;
    const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
    ASSERT_EQ(item.strokedPath.elementCount(), 4);
    // Turned by 90 degrees onto the bone and scaled by 200 / 100.
    EXPECT_TRUE(near(item.strokedPath.elementAt(1), {-20, 50}));
    EXPECT_TRUE(near(item.strokedPath.elementAt(2), {-20, 150}));
    EXPECT_TRUE(near(item.endPoint, {0, 200}));
}

// A lopsided cubic's middle is the point at half its length, where the curve is drawn: for the
// controls (0, -80) and (10, -80) over (0, 0) to (100, 0) that is (33.479, -53.688), found by
// summing 200000 chords; the curve's parameter one half, (16.25, -60), lies 17 units away.
TEST(SegmentRenderPaths, ALopsidedCubicsMiddleIsHalfwayAlongIt)
{
    Segment s = bone(1, -1, {100, 0});
    s.curveGeometry = 2;
    s.bezierCp1 = QPointF(0, -80);
    s.bezierCp2 = QPointF(10, -80);
    Figure f = figureWith({s});
    const RenderItem item = u().buildSegmentPath(f, f.segments[0]);
    EXPECT_TRUE(near(item.midPoint, {33.479, -53.688}, 0.01));
}

TEST(SegmentRenderPaths, BrushFigureItemOfCircleHasNoPath)
{
    Segment s = bone(1, -1, {100, 0});
    s.type = 1;
    Figure f = figureWith({s});
    const RenderItem item = u().buildBrushFigureRenderItem(f, f.segments[0]);
    EXPECT_TRUE(item.strokedPath.isEmpty());
    EXPECT_TRUE(near(item.center, {50, 0}));
    EXPECT_FALSE(item.rubberChain);

    Figure orphan = figureWith({bone(1, 7, {10, 0})});
    EXPECT_EQ(u().buildBrushFigureRenderItem(orphan, orphan.segments[0]).startPoint,
              QPointF(-1, -1));
}
