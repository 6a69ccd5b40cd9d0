#include "drawing/drawing_stroke_edit.h"

#include "drawing/drawing_test_helpers.h"
#include "geometry/drawing_stroke_space_map.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using drawingtest::lineSpan;

// A chain of straight spans through the points, pressures 1.
std::vector<ThickCubic> polyChain(const std::vector<QPointF>& points)
{
    std::vector<ThickCubic> chain;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        chain.push_back(lineSpan(points[i], points[i + 1]));
    return chain;
}

Figure figureWithChain(std::vector<ThickCubic> chain, bool closed = false)
{
    Figure f;
    f.id = 7;
    f.thickness = 4.0;
    Segment ink;
    ink.id = 1;
    DrawingStroke stroke;
    stroke.curves = std::move(chain);
    stroke.closed = closed;
    ink.drawingStrokes.push_back(stroke);
    f.segments.push_back(ink);
    return f;
}

const std::vector<ThickCubic>& chainOf(const Figure& f)
{
    return std::as_const(f.segments)[0].drawingStrokes[0].curves;
}

DrawingStrokeEditTarget targetOf(int cubic, int kind)
{
    DrawingStrokeEditTarget t;
    t.segmentId = 1;
    t.strokeIndex = 0;
    t.cubicIndex = cubic;
    t.kind = kind;
    return t;
}

// ---- space mapping -----------------------------------------------------------------------------

TEST(DrawingStrokeSpaceMap, PlainInkMapsByTheIdentityAndAnUnknownSegmentFallsBackToTheInk)
{
    const Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}}));
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(f, 99);
    ASSERT_NE(map.segment, nullptr);
    EXPECT_EQ(map.segment->id, 1);
    EXPECT_FALSE(map.rubberActive);
    EXPECT_FALSE(map.placementActive);
    EXPECT_EQ(drawingStrokeStorageToScene(map, QPointF(3, 4)), QPointF(3, 4));
    EXPECT_EQ(drawingStrokeSceneToStorage(map, QPointF(3, 4)), QPointF(3, 4));
    EXPECT_EQ(drawingStrokeStorageDeltaForSceneDelta(f, 1, QPointF(1, 1), QPointF(5, -2)),
              QPointF(5, -2));
}

TEST(DrawingStrokeSpaceMap, NearestPointFindsTheEndsExactlyAndStaysInRange)
{
    const Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}}));
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(f, 1);
    const ThickCubic c = chainOf(f)[0];
    EXPECT_EQ(nearestPointOnCubicInScene(map, c, QPointF(0, 0)).first, 0.0);
    EXPECT_EQ(nearestPointOnCubicInScene(map, c, QPointF(30, 0)).first, 1.0);
    EXPECT_EQ(nearestPointOnCubicInScene(map, c, QPointF(-50, 3)).first, 0.0);
    // Straight span with handles at the thirds: x = 30 t. The grid of 1/32 puts 13/32 (x 12.1875)
    // nearest to x = 12; neither 13/32 - 1/64 nor 13/32 + 1/64 is nearer, so the search stops.
    const auto [t, d2] = nearestPointOnCubicInScene(map, c, QPointF(12, 10));
    EXPECT_DOUBLE_EQ(t, 13.0 / 32.0);
    EXPECT_DOUBLE_EQ(d2, 100.0 + 0.1875 * 0.1875);
    const auto [len, len2] = drawingStrokeCubicSceneChord(f, 1, c);
    EXPECT_DOUBLE_EQ(len, 30.0);
    EXPECT_DOUBLE_EQ(len2, 900.0);
}

// ---- joints and moving targets -----------------------------------------------------------------

TEST(DrawingStrokeEditJoints, ShortHandlesAndCornerFlagsMakeCornersAndChainEndsAreCorners)
{
    std::vector<ThickCubic> chain = polyChain({{0, 0}, {30, 0}, {60, 0}});
    EXPECT_TRUE(drawingStrokeJointIsCornerAtInHandle(chain, 0, false));
    EXPECT_TRUE(drawingStrokeJointIsCornerAtOutHandle(chain, 2, false));
    EXPECT_FALSE(drawingStrokeJointIsCornerAtInHandle(chain, 1, false));
    EXPECT_FALSE(drawingStrokeJointIsCornerAtOutHandle(chain, 1, false));
    chain[0].cp2 = chain[0].p3 - QPointF(0.5, 0); // exactly 0.5 long: retracted
    EXPECT_TRUE(drawingStrokeJointIsCornerAtInHandle(chain, 1, false));
    EXPECT_FALSE(drawingStrokeJointIsCornerAtOutHandle(chain, 1, false));
    chain = polyChain({{0, 0}, {30, 0}, {60, 0}});
    chain[1].cornerP0 = true;
    EXPECT_TRUE(drawingStrokeJointIsCornerAtOutHandle(chain, 1, false));
    // On a closed chain the joint at 0 (and at n) lies between the last cubic and the first.
    const std::vector<ThickCubic> loop = polyChain({{0, 0}, {30, 0}, {30, 30}, {0, 0}});
    EXPECT_FALSE(drawingStrokeJointIsCornerAtInHandle(loop, 0, true));
    EXPECT_FALSE(drawingStrokeJointIsCornerAtInHandle(loop, 3, true));
}

TEST(DrawingStrokeEditTargets, MovingTheFirstAnchorOfAnOpenChainMovesOnlyItsOwnPoints)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    const std::vector<ThickCubic> before = chainOf(f);
    setDrawingStrokeEditTargetStoragePoint(f, targetOf(0, 0), QPointF(0, 6), false);
    const std::vector<ThickCubic>& after = chainOf(f);
    EXPECT_EQ(after[0].p0, QPointF(0, 6));
    EXPECT_EQ(after[0].cp1, before[0].cp1 + QPointF(0, 6));
    EXPECT_EQ(after[0].cp2, before[0].cp2);
    EXPECT_EQ(after[1], before[1]);
}

TEST(DrawingStrokeEditTargets, TheStartAnchorOfAClosedChainWrapsOnlyFromTwoCubicsOn)
{
    Figure one = figureWithChain({lineSpan({0, 0}, {30, 0})}, true);
    const ThickCubic single = chainOf(one)[0];
    setDrawingStrokeEditTargetStoragePoint(one, targetOf(0, 0), QPointF(-3, 0), false);
    EXPECT_EQ(chainOf(one)[0].p3, single.p3);
    EXPECT_EQ(chainOf(one)[0].cp2, single.cp2);

    // With three cubics the last one's end follows, and its in-handle (moved to (7, 10), 10√2
    // from the anchor) turns opposite the first cubic's out-handle, which points along +x.
    Figure loop = figureWithChain(polyChain({{0, 0}, {30, 0}, {30, 30}, {0, 0}}), true);
    setDrawingStrokeEditTargetStoragePoint(loop, targetOf(0, 0), QPointF(-3, 0), false);
    EXPECT_EQ(chainOf(loop)[2].p3, QPointF(-3, 0));
    EXPECT_NEAR(chainOf(loop)[2].cp2.x(), -3.0 - 10.0 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(chainOf(loop)[2].cp2.y(), 0.0, 1e-9);
}

TEST(DrawingStrokeEditTargets, AnOutHandleTurnsItsPartnerOppositeKeepingItsLength)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    // The partner (cubic 0's in-handle) is 10 long, pointing back along -x from (30, 0).
    setDrawingStrokeEditTargetStoragePoint(f, targetOf(1, 1), QPointF(30, 20), false);
    EXPECT_EQ(chainOf(f)[1].cp1, QPointF(30, 20));
    EXPECT_NEAR(chainOf(f)[0].cp2.x(), 30.0, 1e-9);
    EXPECT_NEAR(chainOf(f)[0].cp2.y(), -10.0, 1e-9);

    Figure independent = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    setDrawingStrokeEditTargetStoragePoint(independent, targetOf(1, 1), QPointF(30, 20), true);
    EXPECT_EQ(chainOf(independent)[0].cp2, QPointF(20, 0));

    Figure retracted = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    retracted.segments[0].drawingStrokes[0].curves[0].cp2 = QPointF(29.6, 0);
    setDrawingStrokeEditTargetStoragePoint(retracted, targetOf(1, 1), QPointF(30, 20), false);
    EXPECT_EQ(chainOf(retracted)[0].cp2, QPointF(29.6, 0));
}

TEST(DrawingStrokeEditTargets, ACurveTargetMovesNothingButDropsTheOutlineCache)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}}));
    f.drawingStrokePathValid = true;
    const std::vector<ThickCubic> before = chainOf(f);
    setDrawingStrokeEditTargetStoragePoint(f, targetOf(0, 4), QPointF(9, 9), false);
    EXPECT_EQ(chainOf(f), before);
    EXPECT_FALSE(f.drawingStrokePathValid);
}

// ---- overlay and hit tests ---------------------------------------------------------------------

TEST(DrawingStrokeEditOverlay, AClosedChainShowsItsClosingAnchorTwiceAndUnfilledHolesNothing)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {30, 30}, {0, 0}}), true);
    f.segments[0].drawingStrokes[0].holeContours.push_back(polyChain({{5, 5}, {6, 5}, {5, 5}}));
    const std::vector<DrawingStrokeEditAnchor> anchors = collectDrawingStrokeEditAnchors(f);
    ASSERT_EQ(anchors.size(), 4u);
    EXPECT_EQ(anchors.front().point, anchors.back().point);
    EXPECT_EQ(anchors.back().target.kind, 3);
    f.segments[0].drawingStrokes[0].filled = true;
    EXPECT_EQ(collectDrawingStrokeEditAnchors(f).size(), 7u);
}

TEST(DrawingStrokeEditHits, AnchorsWithin16PixelsAndCurvesWithin12Units)
{
    const Figure f = figureWithChain(polyChain({{0, 0}, {100, 0}}));
    // No canvas: a screen pixel is a scene unit.
    EXPECT_TRUE(findNearestDrawingStrokeEditHit(f, QPointF(0, 15.9), nullptr, false).isValid());
    EXPECT_FALSE(findNearestDrawingStrokeEditHit(f, QPointF(0, 16.1), nullptr, false).isValid());
    const DrawingStrokeEditHit curve = findNearestDrawingStrokeSegmentHit(f, QPointF(50, 11.9));
    ASSERT_TRUE(curve.isValid());
    EXPECT_EQ(curve.target.kind, 4);
    EXPECT_NEAR(curve.target.curveParameter, 0.5, 1e-3);
    EXPECT_NEAR(curve.target.arcFraction, 0.5, 1e-3);
    EXPECT_FALSE(findNearestDrawingStrokeSegmentHit(f, QPointF(50, 12.5)).isValid());
    // resolve: the anchor first, then the curve.
    EXPECT_EQ(resolveDrawingStrokeEditHit(f, QPointF(2, 2), nullptr, false).target.kind, 0);
    EXPECT_EQ(resolveDrawingStrokeEditHit(f, QPointF(50, 5), nullptr, false).target.kind, 4);
}

TEST(DrawingStrokeEditHits, AHandleAtTheSameDistanceAsItsAnchorWins)
{
    std::vector<ThickCubic> chain = polyChain({{0, 0}, {30, 0}, {60, 0}});
    chain[1].cp1 = QPointF(34, 0); // 4 units from anchor 1
    const Figure f = figureWithChain(chain);
    const DrawingStrokeEditTarget current = targetOf(1, 0);
    const DrawingStrokeEditHit hit =
        findNearestDrawingStrokeEditHit(f, QPointF(32, 0), &current, true);
    ASSERT_TRUE(hit.isValid());
    EXPECT_EQ(hit.target.kind, 1);
    EXPECT_EQ(hit.target.cubicIndex, 1);
}

TEST(DrawingStrokeEditHits, AStrokeWithoutWidthIsPickedWithin16Units)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {100, 0}}));
    f.thickness = 0.0;
    // 16 = max(max(0, 1), 12) + 4; the anchors are far away, the curve hit stops at 12.
    EXPECT_EQ(findNearestDrawingStrokePick(f, QPointF(50, 15.5)).strokeIndex, 0);
    EXPECT_EQ(findNearestDrawingStrokePick(f, QPointF(50, 16.5)).strokeIndex, -1);
}

TEST(DrawingStrokeEditHits, ArcLengthParameterOfAStraightEvenSpanIsItsParameter)
{
    const ThickCubic c = lineSpan({0, 0}, {90, 0});
    EXPECT_EQ(cubicArcLengthParameter(c, -1.0), 0.0);
    EXPECT_EQ(cubicArcLengthParameter(c, 2.0), 1.0);
    EXPECT_NEAR(cubicArcLengthParameter(c, 0.3), 0.3, 1e-9);
}

// ---- anchor commands ---------------------------------------------------------------------------

TEST(DrawingStrokeAnchorCommands, DraggingTheOnlyPieceResetsBothHandlesAndKeepsTheAnchors)
{
    Figure f = figureWithChain({lineSpan({0, 0}, {30, 0})});
    const DrawingStroke snapshot = std::as_const(f.segments)[0].drawingStrokes[0];
    DrawingStrokeEditTarget t = targetOf(0, 4);
    t.curveParameter = 0.5;
    t.arcFraction = 0.5;
    moveDrawingStrokeSegment(f, t, QPointF(0, 12), &snapshot);
    const ThickCubic& c = chainOf(f)[0];
    EXPECT_EQ(c.p0, QPointF(0, 0));
    EXPECT_EQ(c.p3, QPointF(30, 0));
    // Handles at 0.3 and 0.7 of the chord, then moved by the whole displacement.
    EXPECT_EQ(c.cp1, QPointF(9, 12));
    EXPECT_EQ(c.cp2, QPointF(21, 12));
}

TEST(DrawingStrokeAnchorCommands, DraggingAMiddlePieceAtItsMiddleMovesTheAnchorsByHalf)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}, {90, 0}}));
    const DrawingStroke snapshot = std::as_const(f.segments)[0].drawingStrokes[0];
    DrawingStrokeEditTarget t = targetOf(1, 4);
    t.curveParameter = 0.5;
    t.arcFraction = 0.5;
    moveDrawingStrokeSegment(f, t, QPointF(0, 10), &snapshot);
    const std::vector<ThickCubic>& c = chainOf(f);
    EXPECT_EQ(c[1].p0, QPointF(30, 5));
    EXPECT_EQ(c[1].p3, QPointF(60, 5));
    EXPECT_EQ(c[0].p3, QPointF(30, 5));
    EXPECT_EQ(c[2].p0, QPointF(60, 5));
    // The handles keep their offsets from the moved anchors and then take the other half, so they
    // move by the whole displacement.
    EXPECT_EQ(c[1].cp1, QPointF(40, 10));
    EXPECT_EQ(c[1].cp2, QPointF(50, 10));
}

TEST(DrawingStrokeAnchorCommands, DeletingAnchors)
{
    // The last anchor of an open chain of three: the target moves to the new last cubic's start.
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}, {90, 0}}));
    DrawingStrokeAnchorDeletion r = deleteDrawingStrokeEditAnchor(f, targetOf(2, 3));
    EXPECT_TRUE(r.deleted);
    EXPECT_EQ(chainOf(f).size(), 2u);
    EXPECT_EQ(r.nextTarget.cubicIndex, 1);
    EXPECT_EQ(r.nextTarget.kind, 0);
    // An inner anchor: the cubic before takes over the far end.
    Figure g = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    deleteDrawingStrokeEditAnchor(g, targetOf(1, 0));
    ASSERT_EQ(chainOf(g).size(), 1u);
    EXPECT_EQ(chainOf(g)[0].p0, QPointF(0, 0));
    EXPECT_EQ(chainOf(g)[0].p3, QPointF(60, 0));
    // Any anchor of a closed chain of two cubics removes the stroke.
    Figure loop = figureWithChain(polyChain({{0, 0}, {30, 0}, {0, 0}}), true);
    r = deleteDrawingStrokeEditAnchor(loop, targetOf(1, 3));
    EXPECT_TRUE(r.strokeRemoved);
    EXPECT_TRUE(std::as_const(loop.segments)[0].drawingStrokes.empty());
    // Handles are not anchors.
    Figure h = figureWithChain(polyChain({{0, 0}, {30, 0}}));
    EXPECT_FALSE(deleteDrawingStrokeEditAnchor(h, targetOf(0, 1)).deleted);
    // A hole of two cubics in a filled square: deleting one of its anchors removes the hole, not
    // the stroke, and leaves no next target.
    Figure holed = figureWithChain(polyChain({{0, 0}, {90, 0}, {90, 90}, {0, 90}, {0, 0}}), true);
    holed.segments[0].drawingStrokes[0].filled = true;
    holed.segments[0].drawingStrokes[0].holeContours = {polyChain({{30, 30}, {60, 30}, {30, 30}})};
    DrawingStrokeEditTarget inHole = targetOf(1, 0);
    inHole.contourIndex = 0;
    r = deleteDrawingStrokeEditAnchor(holed, inHole);
    EXPECT_TRUE(r.deleted);
    EXPECT_TRUE(r.contourRemoved);
    EXPECT_FALSE(r.strokeRemoved);
    EXPECT_FALSE(r.nextTarget.isValid());
    const DrawingStroke& kept = std::as_const(holed.segments)[0].drawingStrokes[0];
    EXPECT_TRUE(kept.holeContours.empty());
    EXPECT_EQ(kept.curves.size(), 4u);
}

TEST(DrawingStrokeAnchorCommands, InsertingNeedsAParameterInsideTheEdgesAndMakesASmoothAnchor)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {100, 0}}));
    DrawingStrokeEditTarget inserted;
    EXPECT_FALSE(insertDrawingStrokeAnchorOnSegment(f, targetOf(0, 4), QPointF(4, 0), &inserted));
    EXPECT_FALSE(insertDrawingStrokeAnchorOnSegment(f, targetOf(0, 4), QPointF(96, 0), &inserted));
    EXPECT_TRUE(insertDrawingStrokeAnchorOnSegment(f, targetOf(0, 4), QPointF(50, 3), &inserted));
    ASSERT_EQ(chainOf(f).size(), 2u);
    EXPECT_EQ(inserted.cubicIndex, 1);
    EXPECT_EQ(inserted.kind, 0);
    EXPECT_NEAR(chainOf(f)[1].p0.x(), 50.0, 1e-6);
    EXPECT_FALSE(drawingStrokeJointIsCornerAtInHandle(chainOf(f), 1, false));
}

TEST(DrawingStrokeAnchorCommands, SharpSmoothAndBreak)
{
    // Make sharp on the first anchor of an open chain retracts only its out-handle.
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    EXPECT_TRUE(applyDrawingStrokeAnchorCommand(f, targetOf(0, 0), AnchorMakeSharp));
    EXPECT_EQ(chainOf(f)[0].cp1, QPointF(0, 0));
    EXPECT_EQ(chainOf(f)[0].cp2, QPointF(20, 0));
    // Make smooth on an end anchor fails and reports no change.
    EXPECT_FALSE(applyDrawingStrokeAnchorCommand(f, targetOf(1, 3), AnchorMakeSmooth));
    // Break handles twice: the second press changes nothing.
    EXPECT_TRUE(applyDrawingStrokeAnchorCommand(f, targetOf(1, 0), AnchorBreakHandles));
    EXPECT_FALSE(applyDrawingStrokeAnchorCommand(f, targetOf(1, 0), AnchorBreakHandles));
}

TEST(DrawingStrokeAnchorCommands, TogglingTheClosingAnchorOfALoopWithRetractedHandles)
{
    std::vector<ThickCubic> loop = polyChain({{0, 0}, {30, 0}, {30, 30}, {0, 0}});
    for (ThickCubic& c : loop) {
        c.cp1 = c.p0;
        c.cp2 = c.p3;
    }
    Figure f = figureWithChain(loop, true);
    toggleDrawingStrokeAnchorSmoothCorner(f, targetOf(0, 0));
    // Its two copies coincide: direction +x, handles 0.25 long.
    EXPECT_EQ(chainOf(f)[0].cp1, QPointF(0.25, 0));
    EXPECT_EQ(chainOf(f)[2].cp2, QPointF(-0.25, 0));

    // The same anchor addressed as the end of the last cubic, (30, 30) to (0, 0), takes that
    // cubic's chord: d = (0, 0) - (30, 30), |d| = 30 sqrt 2, handles a quarter of it, 7.5 sqrt 2
    // long along d: (7.5, 7.5) behind the anchor and (-7.5, -7.5) ahead of it.
    Figure g = figureWithChain(loop, true);
    toggleDrawingStrokeAnchorSmoothCorner(g, targetOf(2, 3));
    EXPECT_NEAR(chainOf(g)[2].cp2.x(), 7.5, 1e-9);
    EXPECT_NEAR(chainOf(g)[2].cp2.y(), 7.5, 1e-9);
    EXPECT_NEAR(chainOf(g)[0].cp1.x(), -7.5, 1e-9);
    EXPECT_NEAR(chainOf(g)[0].cp1.y(), -7.5, 1e-9);
}

TEST(DrawingStrokeAnchorCommands, TogglingASmoothAnchorMakesItACornerAndBackAgain)
{
    Figure f = figureWithChain(polyChain({{0, 0}, {30, 0}, {60, 0}}));
    toggleDrawingStrokeAnchorSmoothCorner(f, targetOf(0, 3));
    EXPECT_TRUE(chainOf(f)[0].cornerP3);
    EXPECT_TRUE(chainOf(f)[1].cornerP0);
    // The handle of a corner turns freely; toggling back clears the flags and lines them up.
    f.segments[0].drawingStrokes[0].curves[1].cp1 = QPointF(30, 10);
    toggleDrawingStrokeAnchorSmoothCorner(f, targetOf(1, 1));
    EXPECT_FALSE(chainOf(f)[0].cornerP3);
    EXPECT_FALSE(chainOf(f)[1].cornerP0);
    EXPECT_NEAR(chainOf(f)[0].cp2.x(), 30.0, 1e-9);
    EXPECT_NEAR(chainOf(f)[0].cp2.y(), -10.0, 1e-9);
}

TEST(DrawingStrokeAnchorCommands, AutoSmoothGivesHandlesAlongTheNeighbourChords)
{
    std::vector<ThickCubic> chain = polyChain({{0, 0}, {30, 0}, {30, 30}});
    ASSERT_TRUE(autoSmoothDrawingStrokeAnchor(chain, 1, false, false));
    // Unit bisector of (1, 0) and (0, 1); length min(30, 30) / 3 = 10.
    const double k = 10.0 / std::sqrt(2.0);
    EXPECT_NEAR(chain[0].cp2.x(), 30 - k, 1e-9);
    EXPECT_NEAR(chain[0].cp2.y(), -k, 1e-9);
    EXPECT_NEAR(chain[1].cp1.x(), 30 + k, 1e-9);
    EXPECT_NEAR(chain[1].cp1.y(), k, 1e-9);
    EXPECT_FALSE(autoSmoothDrawingStrokeAnchor(chain, 0, false, false));
}

} // namespace
