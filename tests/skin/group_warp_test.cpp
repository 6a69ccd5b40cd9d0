#include "skin/group_warp.h"

#include "brushes/stamp_brush_gpu.h"
#include "geometry/rubber_centerline.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "skin/skin_mesh_services.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>

namespace {

// A straight spine from `from` to `to` with `count` evenly spaced samples.
void setStraightSpine(GroupWarpData& warp, QPointF from, QPointF to, int count = 2)
{
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF t = d / len;
    warp.spinePoints.clear();
    warp.spineTangents.clear();
    warp.spineNormals.clear();
    warp.spineFractions.clear();
    for (int i = 0; i < count; ++i) {
        const double f = static_cast<double>(i) / (count - 1);
        warp.spinePoints.push_back(from + d * f);
        warp.spineTangents.push_back(t);
        warp.spineNormals.push_back(QPointF(-t.y(), t.x()));
        warp.spineFractions.push_back(f);
    }
    warp.targetLength = len;
}

// Source axis straight down from the origin (the record's default directions), 50 long, onto a
// horizontal spine (0,0)-(100,0): along 25 lands at x = 50, across 1 moves 1 along +y.
GroupWarpData horizontalSpineWarp()
{
    GroupWarpData warp;
    warp.active = true;
    warp.sourceOrigin = QPointF(0.0, 0.0);
    warp.sourceTangent = QPointF(0.0, 1.0);
    warp.sourceNormal = QPointF(-1.0, 0.0);
    warp.sourceLength = 50.0;
    setStraightSpine(warp, QPointF(0.0, 0.0), QPointF(100.0, 0.0));
    return warp;
}

void expectWarpNear(const QPointF& got, const QPointF& want, double tol = 1e-9)
{
    EXPECT_NEAR(got.x(), want.x(), tol) << "y " << got.y();
    EXPECT_NEAR(got.y(), want.y(), tol) << "x " << got.x();
}

int warpLineCount(const QPainterPath& path)
{
    int n = 0;
    for (int i = 0; i < path.elementCount(); ++i)
        n += path.elementAt(i).isLineTo() ? 1 : 0;
    return n;
}

} // namespace

TEST(GroupWarpTaper, QuarticThroughTheThreeValuesFlatAtBothEnds)
{
    EXPECT_EQ(GroupWarp::taperFactor(1.0, 1.0, 1.0, 0.37), 1.0);
    EXPECT_NEAR(GroupWarp::taperFactor(0.5, 1.0, 0.5, 0.0), 0.5, 1e-12);
    EXPECT_NEAR(GroupWarp::taperFactor(0.5, 1.0, 0.5, 0.5), 1.0, 1e-12);
    EXPECT_NEAR(GroupWarp::taperFactor(0.5, 1.0, 0.5, 1.0), 0.5, 1e-12);
    struct Case
    {
        double s, m, e;
    };
    for (const Case c : {Case{0.3, 1.7, 0.9}, Case{2.0, 0.0, 1.0}, Case{1.0, 1.0, 0.2}}) {
        auto f = [&](double t) { return GroupWarp::taperFactor(c.s, c.m, c.e, t); };
        EXPECT_NEAR(f(0.0), c.s, 1e-12);
        EXPECT_NEAR(f(0.5), c.m, 1e-12);
        EXPECT_NEAR(f(1.0), c.e, 1e-12);
        const double h = 1e-5;
        EXPECT_NEAR((f(h) - f(0.0)) / h, 0.0, 1e-3) << "slope at the start";
        EXPECT_NEAR((f(1.0) - f(1.0 - h)) / h, 0.0, 1e-3) << "slope at the end";
        // Outside [0, 1] the end values hold.
        EXPECT_NEAR(f(-0.4), c.s, 1e-12);
        EXPECT_NEAR(f(1.6), c.e, 1e-12);
    }
}

TEST(GroupWarpMapping, SpinePointsAlongAcrossAndPastBothEnds)
{
    GroupWarpData warp = horizontalSpineWarp();
    struct Case
    {
        QPointF source;
        QPointF want;
    } cases[] = {
        {{0.0, 0.0}, {0.0, 0.0}},
        {{0.0, 25.0}, {50.0, 0.0}},
        {{0.0, 50.0}, {100.0, 0.0}},
        {{-3.0, 25.0}, {50.0, 3.0}},
        {{2.0, 12.5}, {25.0, -2.0}},
        // Before the start: f = -0.2, carried back along the first tangent by 0.2 * 100.
        {{0.0, -10.0}, {-20.0, 0.0}},
        // Past the end: f = 1.2.
        {{-1.0, 60.0}, {120.0, 1.0}},
    };
    for (const Case& c : cases)
        expectWarpNear(GroupWarp::mapPoint(warp, c.source, false), c.want);

    warp.widthScale = 2.0;
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(-3.0, 25.0), false), QPointF(50.0, 6.0));
    warp.taperStart = 0.5;
    warp.taperEnd = 0.5;
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(-3.0, 0.0), false), QPointF(0.0, 3.0));
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(-3.0, 25.0), false), QPointF(50.0, 6.0));
    EXPECT_NEAR(GroupWarp::mapFrame(warp, QPointF(0.0, 50.0), false).scale, 0.5, 1e-12);
}

TEST(GroupWarpMapping, FlipsStartFractionAndDegenerateSpans)
{
    GroupWarpData warp = horizontalSpineWarp();
    warp.reverseAlong = true;
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(0.0, 0.0), false), QPointF(100.0, 0.0));
    warp.reverseAlong = false;
    warp.flipAcross = true;
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(-3.0, 25.0), false), QPointF(50.0, -3.0));
    warp.flipAcross = false;
    warp.startFraction = 0.5;
    // f = 0.5 + (25 / 50) * 0.5 = 0.75.
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(0.0, 25.0), false), QPointF(75.0, 0.0));

    // Samples 1 and 2 lie 5e-7 apart in fraction: a point between them takes the later one.
    GroupWarpData degenerate = horizontalSpineWarp();
    degenerate.spinePoints = {{0.0, 0.0}, {40.0, 0.0}, {40.0, 30.0}, {100.0, 30.0}};
    degenerate.spineTangents = {{1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}, {1.0, 0.0}};
    degenerate.spineNormals = {{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}};
    degenerate.spineFractions = {0.0, 0.4, 0.4000005, 1.0};
    expectWarpNear(GroupWarp::mapPoint(degenerate, QPointF(0.0, 20.00001), false),
                   QPointF(40.0, 30.0));
}

TEST(GroupWarpMapping, UnusableLayersLeaveContentWhereTheLocalTransformPutIt)
{
    GroupWarpData few = horizontalSpineWarp();
    few.spinePoints.resize(1);
    few.spineTangents.resize(1);
    few.spineNormals.resize(1);
    few.spineFractions.resize(1);
    few.hasLocalTransform = true;
    few.localTransform = QTransform::fromTranslate(5.0, 7.0);
    expectWarpNear(GroupWarp::mapPoint(few, QPointF(1.0, 1.0), false), QPointF(6.0, 8.0));

    GroupWarpData shortAxis = horizontalSpineWarp();
    shortAxis.sourceLength = 1e-7;
    expectWarpNear(GroupWarp::mapPoint(shortAxis, QPointF(3.0, 4.0), false), QPointF(3.0, 4.0));
    QPainterPath path;
    path.moveTo(0.0, 0.0);
    path.cubicTo(10.0, 0.0, 10.0, 10.0, 0.0, 10.0);
    EXPECT_EQ(GroupWarp::mapPath(shortAxis, path, {}), path);

    // An inactive warp returns everything as given.
    GroupWarpData inactive;
    EXPECT_EQ(GroupWarp::mapPath(inactive, path, {}), path);
    EXPECT_EQ(GroupWarp::mapStrokePath(inactive, path, false, 0.0, false), path);
    StampPlacement stamp;
    stamp.position = QPointF(3.0, 4.0);
    stamp.size = 12.0f;
    stamp.angle = 33.0f;
    const StampPlacement same = GroupWarp::mapStampPlacement(inactive, stamp, false);
    EXPECT_EQ(same.position, stamp.position);
    EXPECT_EQ(same.size, stamp.size);
    EXPECT_EQ(same.angle, stamp.angle);
    RenderItem item;
    item.endPoint = QPointF(9.0, 9.0);
    item.center = QPointF(2.0, 2.0);
    item.angle = 30.0;
    const RenderItem kept = GroupWarp::mapRenderItem(inactive, item, {});
    EXPECT_EQ(kept.endPoint, item.endPoint);
    EXPECT_EQ(kept.center, item.center);
    EXPECT_EQ(kept.angle, item.angle);
}

TEST(GroupWarpPaths, AdaptiveSubdivisionStopsAtEightLevels)
{
    GroupWarpData warp = horizontalSpineWarp();
    warp.sourceLength = 100000.0;
    setStraightSpine(warp, QPointF(0.0, 0.0), QPointF(100000.0, 0.0));
    // An identity outer layer puts the warp on the adaptive road.
    auto outer = std::make_shared<GroupWarpData>();
    outer->active = true;
    outer->affine = true;
    outer->hasLocalTransform = true;
    warp.outer = outer;
    QPainterPath line;
    line.moveTo(0.0, 0.0);
    line.lineTo(0.0, 100000.0);
    const QPainterPath mapped = GroupWarp::mapPath(warp, line, {});
    EXPECT_EQ(warpLineCount(mapped), 256);
    expectWarpNear(mapped.elementAt(mapped.elementCount() - 1), QPointF(100000.0, 0.0), 1e-6);

    // A short line needs no split at all; during playback the base length is 4, so a line of 3
    // stays whole where the still canvas splits it in two.
    QPainterPath shortLine;
    shortLine.moveTo(0.0, 0.0);
    shortLine.lineTo(0.0, 3.0);
    EXPECT_EQ(warpLineCount(GroupWarp::mapPath(warp, shortLine, {})), 2);
    GroupWarpMoment playing;
    playing.playing = true;
    EXPECT_EQ(warpLineCount(GroupWarp::mapPath(warp, shortLine, playing)), 1);

    QPainterPath curve;
    curve.moveTo(0.0, 0.0);
    curve.cubicTo(0.0, 30000.0, 0.0, 60000.0, 0.0, 100000.0);
    EXPECT_EQ(warpLineCount(GroupWarp::mapPath(warp, curve, {})), 256);
}

TEST(GroupWarpPaths, FrameTransportTurnsCurveControlsWithTheSpine)
{
    // A spine straight down from the origin with the source axis along +x: the warp is a turn by
    // 90 degrees, (x, y) -> (-y, x), so a curve's controls must turn the same way.
    GroupWarpData warp;
    warp.active = true;
    warp.sourceTangent = QPointF(1.0, 0.0);
    warp.sourceNormal = QPointF(0.0, 1.0);
    warp.sourceLength = 100.0;
    setStraightSpine(warp, QPointF(0.0, 0.0), QPointF(0.0, 100.0), 5);
    QPainterPath path;
    path.moveTo(0.0, 0.0);
    path.cubicTo(33.0, 20.0, 66.0, 20.0, 100.0, 0.0);
    const QPainterPath mapped = GroupWarp::mapPath(warp, path, {});
    ASSERT_EQ(mapped.elementCount(), 4);
    EXPECT_TRUE(mapped.elementAt(1).isCurveTo());
    expectWarpNear(mapped.elementAt(0), QPointF(0.0, 0.0));
    expectWarpNear(mapped.elementAt(1), QPointF(-20.0, 33.0));
    expectWarpNear(mapped.elementAt(2), QPointF(-20.0, 66.0));
    expectWarpNear(mapped.elementAt(3), QPointF(0.0, 100.0));
}

TEST(GroupWarpPaths, StrokeResamplingAndClosedPolygons)
{
    GroupWarpData warp = horizontalSpineWarp();
    QPainterPath ten;
    ten.moveTo(0.0, 0.0);
    ten.lineTo(0.0, 10.0);
    const QPainterPath pieces = GroupWarp::mapStrokePath(warp, ten, false, 4.0, false);
    EXPECT_EQ(pieces.elementCount(), 4);
    expectWarpNear(pieces.elementAt(3), QPointF(20.0, 0.0), 1e-6);
    QPainterPath tiny;
    tiny.moveTo(0.0, 0.0);
    tiny.lineTo(0.0, 0.5);
    EXPECT_EQ(GroupWarp::mapStrokePath(warp, tiny, false, 4.0, false).elementCount(), 3);
    // Without a step: 4, or 8 when coarse.
    QPainterPath forty;
    forty.moveTo(0.0, 0.0);
    forty.lineTo(0.0, 40.0);
    EXPECT_EQ(warpLineCount(GroupWarp::mapStrokePath(warp, forty, false, 0.0, false)), 10);
    EXPECT_EQ(warpLineCount(GroupWarp::mapStrokePath(warp, forty, true, 0.0, false)), 5);

    // A ring whose last point repeats the first is four corners; the closing edge comes back to
    // the first. A long step keeps edges whole on this straight, undistorted spine.
    const std::vector<QPointF> square = {
        {0.0, 0.0}, {0.0, 10.0}, {-10.0, 10.0}, {-10.0, 0.0}, {0.0, 0.0}};
    const std::vector<QPointF> ring = GroupWarp::mapFillRing(warp, square, false, 1000.0, false);
    ASSERT_EQ(ring.size(), 5u);
    expectWarpNear(ring[0], QPointF(0.0, 0.0));
    expectWarpNear(ring[1], QPointF(20.0, 0.0));
    expectWarpNear(ring[2], QPointF(20.0, 10.0));
    expectWarpNear(ring[3], QPointF(0.0, 10.0));
    expectWarpNear(ring[4], QPointF(0.0, 0.0));
    const std::vector<QPointF> two = {{0.0, 0.0}, {1.0, 1.0}};
    EXPECT_EQ(GroupWarp::mapFillRing(warp, two, false, 4.0, false), two);

    QPainterPath box;
    box.addRect(-10.0, 0.0, 10.0, 10.0);
    const QPainterPath filled = GroupWarp::mapFilledPath(warp, box, false, 4.0, false);
    EXPECT_EQ(filled.fillRule(), Qt::WindingFill);
    // Twice as long along the spine: 20 by 10.
    EXPECT_NEAR(filled.boundingRect().width(), 20.0, 1e-9);
    EXPECT_NEAR(filled.boundingRect().height(), 10.0, 1e-9);
}

TEST(GroupWarpPaths, RenderItemsArePlacedThenMapped)
{
    GroupWarpData warp = horizontalSpineWarp();
    RenderItem item;
    item.startPoint = QPointF(0.0, 0.0);
    item.endPoint = QPointF(0.0, 50.0);
    item.center = QPointF(0.0, 10.0);
    item.angle = 90.0;
    // Local (10, 0) turned by 90 degrees is (0, 10), then moved by the centre to (0, 20).
    item.strokedPath.moveTo(0.0, 0.0);
    item.strokedPath.lineTo(10.0, 0.0);
    const RenderItem mapped = GroupWarp::mapRenderItem(warp, item, {});
    expectWarpNear(mapped.endPoint, QPointF(100.0, 0.0));
    EXPECT_EQ(mapped.center, QPointF(0.0, 0.0));
    EXPECT_EQ(mapped.angle, 0.0);
    const QPainterPath& s = mapped.strokedPath;
    expectWarpNear(s.elementAt(0), QPointF(20.0, 0.0), 1e-6);
    expectWarpNear(s.elementAt(s.elementCount() - 1), QPointF(40.0, 0.0), 1e-6);
}

TEST(GroupWarpChains, OuterLayersScalesAndMatrices)
{
    GroupWarpData warp = horizontalSpineWarp(); // 50 onto 100: pen scale 2
    auto outer = std::make_shared<GroupWarpData>();
    outer->active = true;
    outer->affine = true;
    outer->hasLocalTransform = true;
    outer->localTransform = QTransform::fromScale(3.0, 3.0);
    warp.outer = outer;
    EXPECT_NEAR(GroupWarp::penScale(warp), 6.0, 1e-12);
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(-1.0, 25.0), false), QPointF(150.0, 3.0));
    const WarpFrame frame = GroupWarp::mapFrame(warp, QPointF(-1.0, 25.0), false);
    expectWarpNear(frame.pos, QPointF(150.0, 3.0));
    expectWarpNear(frame.xAxis, QPointF(3.0, 0.0));
    EXPECT_NEAR(frame.scale, 3.0, 1e-12);
    warp.stampScale = 2.0;
    EXPECT_NEAR(GroupWarp::stampScale(warp, QPointF(0.0, 25.0), 10.0, false), 6.0, 1e-12);

    // A stamp keeps its direction relative to the spine: along the source axis (angle 270,
    // straight down in y-down terms) becomes along +x (angle 0).
    GroupWarpData plain = horizontalSpineWarp();
    StampPlacement stamp;
    stamp.position = QPointF(0.0, 10.0);
    stamp.size = 20.0f;
    stamp.angle = 270.0f;
    const StampPlacement placed = GroupWarp::mapStampPlacement(plain, stamp, false);
    expectWarpNear(placed.position, QPointF(20.0, 0.0));
    EXPECT_NEAR(placed.angle, 0.0, 1e-3);
    EXPECT_NEAR(placed.size, 20.0, 1e-4);

    // Outermost first; a point meets the innermost entry first.
    GroupInstanceTransform moved;
    moved.translation = QPointF(100.0, 0.0);
    GroupInstanceTransform doubled;
    doubled.scaleX = 2.0;
    doubled.scaleY = 2.0;
    const QTransform m = GroupWarp::outerGroupMatrix({moved, doubled});
    expectWarpNear(m.map(QPointF(1.0, 1.0)), QPointF(102.0, 2.0));
    GroupInstanceTransform turned;
    turned.rotationDegrees = 90.0; // rotate(-90): +x goes to -y
    expectWarpNear(turned.matrix().map(QPointF(1.0, 0.0)), QPointF(0.0, -1.0), 1e-12);
    GroupInstanceTransform thin;
    thin.scaleY = 2.0;
    thin.thicknessScale = -0.25;
    EXPECT_NEAR(GroupWarp::effectScale({doubled}, thin), 2.0, 1e-12);
    GroupInstanceTransform zero;
    zero.scaleX = 0.0;
    zero.scaleY = 0.0;
    EXPECT_EQ(GroupWarp::effectScale({}, zero), 1.0);
}

TEST(RubberClipWarp, CentreLineSamplesAndSourceAxis)
{
    Segment segment;
    segment.imageStartPoint = QPointF(0.5, 0.0);
    segment.imageEndPoint = QPointF(0.5, 1.0);
    struct Case
    {
        double length;
        std::size_t samples;
    };
    for (const Case c : {Case{60.0, 25}, Case{3000.0, 241}, Case{120.0, 29}}) {
        // A curved line of the given length: a cubic drawn straight, controls on the line.
        QPainterPath line;
        line.moveTo(0.0, 0.0);
        line.cubicTo(c.length / 3.0, 0.0, 2.0 * c.length / 3.0, 0.0, c.length, 0.0);
        GroupWarpData warp;
        ASSERT_TRUE(GroupWarp::buildRubberClipWarp(line, segment, 100.0, 1.0, warp));
        EXPECT_EQ(warp.spinePoints.size(), c.samples) << c.length;
        EXPECT_NEAR(warp.targetLength, c.length, 1e-6);
        EXPECT_EQ(warp.spineFractions.front(), 0.0);
        EXPECT_NEAR(warp.spineFractions.back(), 1.0, 1e-12);
    }

    QPainterPath polyline;
    polyline.moveTo(0.0, 0.0);
    polyline.lineTo(30.0, 0.0);
    polyline.lineTo(30.0, 40.0);
    segment.thickness = 2.0;
    segment.flippedH = true;
    GroupWarpData warp;
    ASSERT_TRUE(GroupWarp::buildRubberClipWarp(polyline, segment, 200.0, 1.0, warp));
    ASSERT_EQ(warp.spinePoints.size(), 3u);
    EXPECT_NEAR(warp.spineFractions[1], 30.0 / 70.0, 1e-12);
    expectWarpNear(warp.sourceOrigin, QPointF(0.0, -100.0));
    expectWarpNear(warp.sourceTangent, QPointF(0.0, 1.0));
    expectWarpNear(warp.sourceNormal, QPointF(-1.0, 0.0));
    EXPECT_NEAR(warp.sourceLength, 200.0, 1e-12);
    EXPECT_NEAR(warp.widthScale, 70.0 / 200.0 * 2.0, 1e-12);
    EXPECT_EQ(warp.stampScale, warp.widthScale);
    EXPECT_TRUE(warp.flipAcross);
    // The middle tangent is the neighbours' difference: (30, 40) over 50.
    expectWarpNear(warp.spineTangents[1], QPointF(0.6, 0.8));
    // The source axis' far end lands on the spine's far end.
    expectWarpNear(GroupWarp::mapPoint(warp, QPointF(0.0, 100.0), false), QPointF(30.0, 40.0));

    GroupWarpData thumb;
    ASSERT_TRUE(GroupWarp::buildRubberClipWarp(polyline, segment, 200.0, 0.5, thumb));
    EXPECT_NEAR(thumb.widthScale, warp.widthScale * 2.0, 1e-12);

    segment.imageEndPoint = segment.imageStartPoint;
    GroupWarpData none;
    none.active = true;
    EXPECT_FALSE(GroupWarp::buildRubberClipWarp(polyline, segment, 200.0, 1.0, none));
    EXPECT_FALSE(none.active);
    EXPECT_FALSE(GroupWarp::buildRubberClipWarp(QPainterPath(), segment, 200.0, 1.0, none));
}

TEST(RubberClipWarp, SlabMarginsAndBentRings)
{
    GroupWarpData warp;
    warp.targetLength = 100.0;
    GroupWarp::applyRubberWarpSlab(warp, RubberClipSlab{3, 0.0, 0.5}, false);
    EXPECT_TRUE(warp.slabActive);
    EXPECT_FALSE(warp.slabRepeatPass);
    EXPECT_FLOAT_EQ(warp.slabMin, -10.0f);
    EXPECT_FLOAT_EQ(warp.slabMax, 0.52f);
    warp.targetLength = 1000.0;
    GroupWarp::applyRubberWarpSlab(warp, RubberClipSlab{4, 0.5, 1.0}, true);
    EXPECT_TRUE(warp.slabRepeatPass);
    EXPECT_FLOAT_EQ(warp.slabMin, 0.496f);
    EXPECT_FLOAT_EQ(warp.slabMax, 10.0f);
    GroupWarp::clearRubberWarpSlab(warp);
    EXPECT_FALSE(warp.slabActive);
    EXPECT_FALSE(warp.slabRepeatPass);
    EXPECT_EQ(warp.slabMin, 0.0f);
    EXPECT_EQ(warp.slabMax, 1.0f);

    // Inactive parameters map every point to itself, which leaves the count to check.
    DrawingRubberWarpParams params;
    std::vector<std::vector<QPointF>> rings;
    appendRubberWarpedRing(params, rings, {{0.0, 0.0}, {3.0, 0.0}, {3.0, 3.0}});
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), 1u + 1u + 2u); // edges of 3, 3 and 4.24
    appendRubberWarpedRing(params, rings, {{0.0, 0.0}, {1000.0, 0.0}, {0.0, 1.0}});
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[1].size(), 64u + 64u + 1u);
    appendRubberWarpedRing(params, rings, {{0.0, 0.0}, {1.0, 0.0}});
    EXPECT_EQ(rings.size(), 2u) << "two points make no ring";
}

TEST(GroupWarpSerials, NeverZero)
{
    EXPECT_NE(GroupWarp::nextSkinSerial(), 0u);
    const std::uint64_t a = GroupWarp::nextChainId();
    const std::uint64_t b = GroupWarp::nextChainId();
    EXPECT_NE(a, 0u);
    EXPECT_GT(b, a);
}

TEST(GroupWarpSkin, AMirroredClipTurnsOverAboutItsHostNotItsFirstBone)
{
    // The host runs down the line x = 0 of the art square, a bone beside it down x = 30; both are
    // carried 50 down, unbent. Mirrored across the host, an art point (x, y) lands at (-x, y + 50);
    // mirrored across the bone it would land at (60 - x, y + 50).
    const auto pose = [](QPointF restStart, QPointF restEnd, bool host) {
        SkinBonePose p;
        p.segmentId = host ? 1 : 2;
        p.isHost = host;
        p.restStart = restStart;
        p.restEnd = restEnd;
        p.liveStart = restStart + QPointF(0.0, 50.0);
        p.liveEnd = restEnd + QPointF(0.0, 50.0);
        skinFinalizePose(p);
        return p;
    };
    auto mesh = std::make_shared<SkinMesh>();
    skinMakeGridMesh(-50.0, -50.0, 100.0, 100.0, 10, 10, nullptr, nullptr, *mesh);
    mesh->stamp = 0x6A17;
    GroupWarpData warp;
    warp.active = true;
    warp.skinActive = true;
    warp.skinKey = 0x5E00000001ULL;
    warp.skinSerial = GroupWarp::nextSkinSerial();
    warp.skinPoses = {pose({30.0, -50.0}, {30.0, 0.0}, false),
                      pose({0.0, -50.0}, {0.0, 50.0}, true)};
    warp.skinArtSpace.mode = 1;
    warp.skinArtSpace.side = 100.0;
    warp.skinMesh = mesh;
    warp.flipAcross = true;
    for (const QPointF q : {QPointF(10.0, 5.0), QPointF(-22.5, 31.0), QPointF(40.0, -45.0)})
        expectWarpNear(GroupWarp::mapPoint(warp, q, false), QPointF(-q.x(), q.y() + 50.0), 1e-6);
}

// A stamp's direction is read from a probe a short arm ahead of it, max(0.05 x size, 4) source
// units: 4 for a stamp of 20, 10 for one of 200. The spine turns a right angle at (50, 0), 50
// along its 100, so a probe that crosses the corner sees it: the stamp at along 24 lies at
// (48, 0); the probe at along 28 lands at (50, 6), at along 34 at (50, 18).
TEST(GroupWarpMapping, AStampsDirectionIsProbedAShortArmAhead)
{
    GroupWarpData warp = horizontalSpineWarp();
    warp.spinePoints.clear();
    warp.spineTangents.clear();
    warp.spineNormals.clear();
    warp.spineFractions.clear();
    for (int i = 0; i <= 100; ++i) {
        const bool first = i <= 50;
        const QPointF t = first ? QPointF(1.0, 0.0) : QPointF(0.0, 1.0);
        warp.spinePoints.push_back(first ? QPointF(i, 0.0) : QPointF(50.0, i - 50.0));
        warp.spineTangents.push_back(t);
        warp.spineNormals.push_back(QPointF(-t.y(), t.x()));
        warp.spineFractions.push_back(i / 100.0);
    }
    warp.targetLength = 100.0;
    const struct
    {
        float size;
        QPointF probe;
    } cases[] = {{20.0f, QPointF(50.0, 6.0)}, {200.0f, QPointF(50.0, 18.0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        StampPlacement stamp;
        stamp.position = QPointF(0.0, 24.0);
        stamp.size = c.size;
        stamp.angle = 270.0f; // along the source axis
        const StampPlacement placed = GroupWarp::mapStampPlacement(warp, stamp, false);
        expectWarpNear(placed.position, QPointF(48.0, 0.0), 1e-6);
        EXPECT_NEAR(placed.angle, QLineF(QPointF(48.0, 0.0), c.probe).angle(), 1e-3);
    }
}
