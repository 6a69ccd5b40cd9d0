/*
 * Checks the code that keeps a bone and the ink drawn on it together: fitting an axis to strokes,
 * moving a bone onto its ink's end handle, converting world ink to local ink, and turning ink with
 * its bone. World ink stores its control points directly in world coordinates, with handles as
 * fractions of the ink's bounds, while local ink is stored in a rest box and reaches the world
 * through a placement. Where a test aligns, syncs and rotates, the order matters: handles are put
 * on the bone's root first, the bone is synced to them, and after a turn the figure's root point
 * must be turned too before syncing again. Expected points come from hand calculation or from a
 * separate rotation helper.
 */
#include "geometry/drawing_spine.h"

#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace drawingtest;

// Every control point of a segment's ink, placed in the world.
std::vector<QPointF> placedInk(const Figure& figure, const Segment& s)
{
    // Points come out in stroke, curve and control point order, so lists taken before and after a
    // conversion can be compared index by index. Local ink is mapped with the segment itself,
    // which brings in its thickness and taper, and world ink is returned as stored.
    std::vector<QPointF> out;
    const DrawingInkPlacement p = computeDrawingInkPlacement(figure, s, &Utilities::instance());
    for (const DrawingStroke& stroke : s.drawingStrokes) {
        for (const ThickCubic& c : stroke.curves) {
            for (const QPointF& q : {c.p0, c.cp1, c.cp2, c.p3})
                out.push_back(segmentUsesLocalInk(s) ? drawingInkLocalToWorld(p, q, &s) : q);
        }
    }
    return out;
}

} // namespace

TEST(DrawingSpine, SpineAxisOfStrokes)
{
    Figure figure;
    DrawingSpineAxis axis =
        computeDrawingSpineAxis(figure, {lineStroke(QPointF(0, 0), QPointF(100, 0))});
    // A single straight stroke gives its own end points as the axis.
    EXPECT_TRUE(axis.valid);
    EXPECT_EQ(axis.root, QPointF(0, 0));
    EXPECT_EQ(axis.tip, QPointF(100, 0));
    axis = computeDrawingSpineAxis(figure, {lineStroke(QPointF(0, 0), QPointF(100, 0)),
                                            lineStroke(QPointF(0, 20), QPointF(100, 20))});
    // Two parallel strokes at y = 0 and y = 20 give an axis half way between them, at y = 10. It
    // also reaches past the ink at both ends, so a caller can't assume that root and tip lie on a
    // stroke.
    EXPECT_EQ(axis.root.y(), 10.0);
    EXPECT_EQ(axis.tip.y(), 10.0);
    EXPECT_LT(axis.root.x(), 0.0);
    EXPECT_GT(axis.tip.x(), 100.0);
    // A figure without strokes has no axis, so valid has to be checked before root and tip are
    // used.
    EXPECT_FALSE(computeDrawingSpineAxis(figure).valid);
}

TEST(DrawingSpine, SyncMovesTheBoneOntoTheEndHandle)
{
    Figure figure;
    figure.scale = 2.0;
    figure.thickness = 3.0; // width 6 at scale 2: padding 3 + 2 = 5
    figure.location = QPointF(60, 20);
    Segment s = bone(1, -1, QPointF(10, 0));
    s.drawingStrokes = {lineStroke(QPointF(15, 25), QPointF(105, 65))};
    Segment& seg = figure.addSegment(s);
    // The line spans (15, 25) to (105, 65). Padding of 5 on each side makes that (10, 20) to (110,
    // 70). The end handle checked next is the bottom centre of this box: (10 + 50, 20 + 50) = (60,
    // 70).
    ASSERT_EQ(drawingSegmentInkBounds(figure, seg), QRectF(10, 20, 100, 50));
    EXPECT_EQ(drawingSegmentHandleWorldPoint(figure, seg, false), QPointF(60, 70));
    // Without utilities the bone cannot be placed: it stays where it was, though its handle has
    // moved.
    syncSegmentDrawingSpineFromHandles(figure, seg, nullptr);
    EXPECT_EQ(seg.location, QPointF(10, 0));
    EXPECT_DOUBLE_EQ(seg.length, s.length);
    EXPECT_EQ(seg.type, s.type);
    syncSegmentDrawingSpineFromHandles(figure, seg, &Utilities::instance());
    // From the root (60, 20) to the handle (60, 70) is (0, 50) in the world. Bones are stored
    // unscaled, so the figure's scale of 2 makes it (0, 25).
    EXPECT_EQ(seg.location, QPointF(0, 25));
    EXPECT_DOUBLE_EQ(seg.length, 25.0);
    EXPECT_EQ(seg.type, 0);

    // A bone of length 5 whose end handle lies on its root stays as it is.
    Figure g;
    g.location = QPointF(50, 50);
    Segment t = bone(1, -1, QPointF(5, 0));
    t.drawingStrokes = {lineStroke(QPointF(40, 40), QPointF(60, 60))};
    // The padded box is centred on (50, 50), so the fraction (0.5, 0.5) puts the end handle
    // exactly on the figure's root. The vector to it would have no length or direction, and the
    // old bone is kept.
    t.imageEndPoint = QPointF(0.5, 0.5);
    Segment& tseg = g.addSegment(t);
    syncSegmentDrawingSpineFromHandles(g, tseg, &Utilities::instance());
    EXPECT_EQ(tseg.location, QPointF(5, 0));
}

// A bent bone (bendy, curve 90) ends at its arc's end, not at the end of its straight vector:
// the sync puts that end on the handle. The ink of SyncMovesTheBoneOntoTheEndHandle runs its end
// handle 50 straight below the root (60, 20); the quarter circle on that chord has radius 50 /
// sqrt 2 and length 25 pi / sqrt 2 in the world, 25 pi / (2 sqrt 2) at scale 2. A positive curve
// turns to the left of travel, so the bone leaves the root 45 degrees to the right of the chord,
// along (-1, 1) / sqrt 2: its vector is (-25 pi / 4, 25 pi / 4).
TEST(DrawingSpine, SyncPutsABentBonesArcEndOnTheEndHandle)
{
    Figure figure;
    figure.scale = 2.0;
    figure.thickness = 3.0;
    figure.location = QPointF(60, 20);
    Segment s = bone(1, -1, QPointF(10, 0));
    s.bendy = true;
    s.curve = 90.0;
    s.drawingStrokes = {lineStroke(QPointF(15, 25), QPointF(105, 65))};
    Segment& seg = figure.addSegment(s);
    ASSERT_EQ(drawingSegmentHandleWorldPoint(figure, seg, false), QPointF(60, 70));
    Utilities& u = Utilities::instance();
    syncSegmentDrawingSpineFromHandles(figure, seg, &u);
    const double leg = 25.0 * M_PI / 4.0;
    EXPECT_NEAR(seg.location.x(), -leg, 1e-9);
    EXPECT_NEAR(seg.location.y(), leg, 1e-9);
    // The arc's end is read back through the utilities, since root plus scaled vector is a
    // different point here: (60 - 39.27, 20 + 39.27) = (20.73, 59.27).
    const QPointF tip = u.getOffset(figure, seg, false);
    EXPECT_NEAR(tip.x(), 60.0, 1e-9);
    EXPECT_NEAR(tip.y(), 70.0, 1e-9);
    // Synced again, with the arc's end already on the handle, the bone stays.
    const QPointF synced = seg.location;
    // This second sync would turn and resize the bone again if the straight vector's end were what
    // it compared with the handle.
    syncSegmentDrawingSpineFromHandles(figure, seg, &u);
    EXPECT_NEAR(seg.location.x(), synced.x(), 1e-9);
    EXPECT_NEAR(seg.location.y(), synced.y(), 1e-9);
}

TEST(DrawingSpine, MigrationKeepsPlacedInkInPlace)
{
    Figure figure;
    figure.location = QPointF(30, 40);
    Segment root = bone(1, -1, QPointF(0, -60));
    root.drawingStrokes = {lineStroke(QPointF(10, 10), QPointF(50, -70)),
                           lineStroke(QPointF(0, 0), QPointF(20, 30))};
    Segment child = bone(2, 1, QPointF(40, 0));
    child.drawingStrokes = {lineStroke(QPointF(30, -20), QPointF(90, -40))};
    figure.addSegment(root);
    figure.addSegment(child);
    // Both the placed points and the child's bounds have to be recorded before the migration,
    // because it rewrites the strokes into rest coordinates. Until then the points are the stored
    // ones, and afterwards they are what the placement makes of the rest ink.
    std::vector<std::vector<QPointF>> before;
    for (const Segment& s : figure.segments)
        before.push_back(placedInk(figure, s));
    const QRectF childBounds =
        drawingInkBroadBounds(figure, figure.segments[1].drawingStrokes, &figure.segments[1]);

    migrateFigureDrawingInkToLocal(figure, &Utilities::instance());
    for (size_t i = 0; i < figure.segments.size(); ++i) {
        const Segment& s = figure.segments[i];
        EXPECT_TRUE(segmentUsesLocalInk(s));
        // The placement is computed afresh from the migrated segment, so this covers the rewritten
        // strokes, the rest box, the handles and the bone together. An error in one of them shows
        // up as a shifted point.
        const std::vector<QPointF> after = placedInk(figure, s);
        ASSERT_EQ(after.size(), before[i].size());
        for (size_t k = 0; k < after.size(); ++k)
            EXPECT_LT(dist(after[k], before[i][k]), 1e-9) << "segment " << i << " point " << k;
    }
    // The rest box starts at (0, 0) and keeps only the size of the old world bounds. Their
    // position is carried by the placement.
    EXPECT_EQ(figure.segments[1].inkRestBounds,
              QRectF(0, 0, childBounds.width(), childBounds.height()));
}

TEST(DrawingSpine, RewritingWorldInk)
{
    CowVector<DrawingStroke> strokes = {lineStroke(QPointF(10, 0), QPointF(20, 0))};
    // A positive angle turns +x towards +y, so a quarter turn takes the end point (20, 0) to (0,
    // 20).
    rotateDrawingStrokesAroundRoot(strokes, QPointF(0, 0), M_PI / 2);
    EXPECT_LT(dist(strokes[0].curves[0].p3, QPointF(0, 20)), 1e-9);
    // The spine vector goes from (0, 10) to (20, 0), a quarter turn back and twice the length. The
    // end point (0, 20) becomes (40, 0).
    transformDrawingStrokesForSpineChange(strokes, QPointF(0, 0), QPointF(0, 10), QPointF(20, 0));
    EXPECT_LT(dist(strokes[0].curves[0].p3, QPointF(40, 0)), 1e-9);

    const auto copy = strokes;
    // Mapping a spine onto itself must leave the ink where it is.
    transformDrawingStrokesForSpineMapping(strokes, QPointF(0, 0), QPointF(5, 5), QPointF(0, 0),
                                           QPointF(5, 5));
    EXPECT_LT(dist(strokes[0].curves[0].p3, copy[0].curves[0].p3), 1e-9);
    // A source spine of no length gives neither an angle nor a scale, so the ink is only shifted
    // by the difference of the roots, (4, 5) - (1, 1) = (3, 4). The target tip (100, 100) plays no
    // part.
    transformDrawingStrokesForSpineMapping(strokes, QPointF(1, 1), QPointF(1, 1), QPointF(4, 5),
                                           QPointF(100, 100));
    EXPECT_EQ(strokes[0].curves[0].p3, copy[0].curves[0].p3 + QPointF(3, 4));
}

TEST(DrawingSpine, RotatingDescendantsSkipsLocalInkAndTheSegmentItself)
{
    Figure figure;
    Segment a = bone(1, -1, QPointF(10, 0));
    a.drawingStrokes = {lineStroke(QPointF(0, 0), QPointF(10, 0))};
    Segment b = bone(2, 1, QPointF(10, 0));
    b.drawingStrokes = {lineStroke(QPointF(10, 0), QPointF(20, 0))};
    Segment c = bone(3, 2, QPointF(10, 0));
    c.drawingStrokes = {lineStroke(QPointF(0, 0), QPointF(5, 5))};
    // Local ink follows its bone through the placement. Turning its stored points as well would
    // apply the turn twice, so they must stay at their rest values.
    c.inkLocalSpace = true;
    c.inkRestBounds = QRectF(0, 0, 10, 10);
    figure.addSegment(a);
    figure.addSegment(b);
    figure.addSegment(c);
    // A half turn about the base of segment 1 takes the end of segment 2's ink from (20, 0) to
    // (-20, 0). Segment 1's own strokes are left alone, as only what hangs below the given id is
    // turned.
    rotateDescendantDrawingStrokes(figure, 1, M_PI, &Utilities::instance());
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves[0].p3, QPointF(10, 0));
    EXPECT_LT(dist(figure.segments[1].drawingStrokes[0].curves[0].p3, QPointF(-20, 0)), 1e-9);
    EXPECT_EQ(figure.segments[2].drawingStrokes[0].curves[0].p3, QPointF(5, 5));
}

// Rotates p about pivot by an angle in radians, with +x turning towards +y: (1, 0) turned by pi /
// 2 about (0, 0) is (0, 1). The tests use it as a reference that doesn't depend on the code being
// checked.
QPointF turned(QPointF p, QPointF pivot, double angle)
{
    const QPointF d = p - pivot;
    return pivot + QPointF(d.x() * std::cos(angle) - d.y() * std::sin(angle),
                           d.x() * std::sin(angle) + d.y() * std::cos(angle));
}

// Turning world ink keeps its handles on the same points of the ink, although the bounds they
// are measured in change shape, so that syncing afterwards finds the bone turned, not moved.
TEST(DrawingSpine, PlacingHandlesNeedsUtilities)
{
    Figure figure;
    figure.location = QPointF(10, 0);
    Segment s = bone(1, -1, QPointF(1, 0));
    s.drawingStrokes = {lineStroke(QPointF(10, 0), QPointF(70, 10))};
    s.imageStartPoint = QPointF(0.25, 0.75);
    s.imageEndPoint = QPointF(0.8, 0.1);
    Segment& seg = figure.addSegment(s);
    // Without utilities the root can't be located, and both fractions stay as they are. With them,
    // the end handle goes to the bottom centre, (0.5, 1.0), whatever it was before.
    alignDrawingSegmentHandlesToSpineRoot(figure, seg, nullptr);
    EXPECT_EQ(seg.imageStartPoint, QPointF(0.25, 0.75));
    EXPECT_EQ(seg.imageEndPoint, QPointF(0.8, 0.1));
    alignDrawingSegmentHandlesToSpineRoot(figure, seg, &Utilities::instance());
    EXPECT_EQ(seg.imageEndPoint, QPointF(0.5, 1.0));
}

TEST(DrawingSpine, TurningWorldInkCarriesItsHandles)
{
    struct Case
    {
        double angle;
        QPointF pivot;
    };
    // The pivots cover the figure's root point (10, 0) and a point away from the bone, and the
    // angles cover both directions and a turn beyond a right angle.
    for (const Case& c : {Case{M_PI / 2, QPointF(10, 0)}, Case{0.3, QPointF(-20, 15)},
                          Case{-2.5, QPointF(10, 0)}}) {
        Figure figure;
        figure.location = QPointF(10, 0);
        Segment s = bone(1, -1, QPointF(1, 0));
        s.drawingStrokes = {lineStroke(QPointF(10, 0), QPointF(70, 10)),
                            lineStroke(QPointF(20, -15), QPointF(40, 25))};
        Segment& seg = figure.addSegment(s);
        // The bone's tip on the ink's bottom centre, as new ink gets it.
        alignDrawingSegmentHandlesToSpineRoot(figure, seg, &Utilities::instance());
        // The sync has to follow the alignment, because it reads the end handle that the alignment
        // has just placed. The two assertions below confirm the starting state: handles exactly on
        // the bone's root and tip.
        syncSegmentDrawingSpineFromHandles(figure, seg, &Utilities::instance());
        const QPointF bone = seg.location;
        const QPointF start = drawingSegmentHandleWorldPoint(figure, seg, true);
        const QPointF end = drawingSegmentHandleWorldPoint(figure, seg, false);
        ASSERT_LT(dist(start, figure.location), 1e-9);
        ASSERT_LT(dist(end, figure.location + bone), 1e-9);
        const QPointF inkEnd = seg.drawingStrokes[0].curves[0].p3;

        // The fractions have to change for the handles to stay on the ink. After the quarter turn
        // the bottom centre of the old box is the middle of the new box's left side, so (0.5, 1)
        // becomes about (0, 0.5).
        rotateSegmentDrawingStrokes(figure, seg, c.pivot, c.angle);
        EXPECT_LT(dist(seg.drawingStrokes[0].curves[0].p3, turned(inkEnd, c.pivot, c.angle)), 1e-9);
        EXPECT_EQ(seg.location, bone); // the bone is the caller's to turn
        EXPECT_LT(dist(drawingSegmentHandleWorldPoint(figure, seg, true),
                       turned(start, c.pivot, c.angle)),
                  1e-9)
            << c.angle;
        EXPECT_LT(
            dist(drawingSegmentHandleWorldPoint(figure, seg, false), turned(end, c.pivot, c.angle)),
            1e-9)
            << c.angle;

        // With the root point turned along, syncing puts the bone on the turned handles.
        figure.location = turned(figure.location, c.pivot, c.angle);
        syncSegmentDrawingSpineFromHandles(figure, seg, &Utilities::instance());
        // The bone is a vector from its root, so the expected value is turned about (0, 0) and not
        // about the pivot, which affects only positions.
        EXPECT_LT(dist(seg.location, turned(bone, QPointF(0, 0), c.angle)), 1e-9) << c.angle;
    }
}

TEST(DrawingSpine, RotatingDescendantsLeavesBonesAndSkippedSubtrees)
{
    // Two branches hang from segment 1: 2 with 3 below it, and 4 with 5 below it. The ids in the
    // last argument of the call are left out of the turn.
    Figure figure;
    figure.addSegment(bone(1, -1, QPointF(10, 0)));
    Segment b = bone(2, 1, QPointF(10, 0));
    b.drawingStrokes = {lineStroke(QPointF(10, 0), QPointF(20, 5))};
    figure.addSegment(b);
    Segment c = bone(3, 2, QPointF(10, 0));
    c.drawingStrokes = {lineStroke(QPointF(20, 0), QPointF(30, 5))};
    figure.addSegment(c);
    Segment d = bone(4, 1, QPointF(0, 10));
    d.drawingStrokes = {lineStroke(QPointF(10, 0), QPointF(10, 10))};
    figure.addSegment(d);
    Segment e = bone(5, 4, QPointF(0, 10));
    e.drawingStrokes = {lineStroke(QPointF(10, 10), QPointF(10, 20))};
    figure.addSegment(e);

    rotateDescendantDrawingStrokes(figure, 1, M_PI / 2, &Utilities::instance(), {4});
    // Turned about the base of segment 1, the figure's root point (0, 0).
    EXPECT_LT(dist(figure.segments[1].drawingStrokes[0].curves[0].p3, QPointF(-5, 20)), 1e-9);
    // Segment 3's ink turns about the same base as segment 2's, not about its own joint: (30, 5)
    // becomes (-5, 30). That keeps the whole branch rigid.
    EXPECT_LT(dist(figure.segments[2].drawingStrokes[0].curves[0].p3, QPointF(-5, 30)), 1e-9);
    // Segment 4 is skipped, and with it segment 5 below it.
    EXPECT_EQ(figure.segments[3].drawingStrokes[0].curves[0].p3, QPointF(10, 10));
    EXPECT_EQ(figure.segments[4].drawingStrokes[0].curves[0].p3, QPointF(10, 20));
    // No bone moves.
    const QPointF bones[] = {{10, 0}, {10, 0}, {10, 0}, {0, 10}, {0, 10}};
    for (size_t i = 0; i < figure.segments.size(); ++i)
        EXPECT_EQ(figure.segments[i].location, bones[i]) << "segment " << i + 1;
}

TEST(DrawingSpine, Predicates)
{
    Figure onlyMarker;
    Segment marker;
    marker.polyfillMarker = true;
    marker.id = ~3;
    onlyMarker.addSegment(marker);
    // A marker doesn't count as a standard vector segment, and a figure with no segments fails as
    // well, so the predicate needs at least one real segment to hold.
    EXPECT_FALSE(figureIsOnlyStandardVectorSegments(onlyMarker));
    EXPECT_FALSE(figureIsOnlyStandardVectorSegments(Figure()));

    Figure figure;
    Segment plain = bone(1, -1, QPointF(1, 0));
    figure.addSegment(plain);
    EXPECT_TRUE(figureIsOnlyStandardVectorSegments(figure));
    Segment ink = bone(2, 1, QPointF(1, 0));
    DrawingStroke s = lineStroke(QPointF(0, 0), QPointF(1, 1));
    s.hasColor = true;
    s.color = QColor(0, 0, 0, 128);
    ink.drawingStrokes = {s};
    figure.addSegment(ink);
    // One inked segment is enough to break the "only" predicate, while the "has" predicate still
    // holds because of the plain bone.
    EXPECT_FALSE(figureIsOnlyStandardVectorSegments(figure));
    EXPECT_TRUE(figureHasStandardVectorSegments(figure));
    EXPECT_TRUE(figureDrawingStrokesHavePartialAlpha(figure));
    EXPECT_FALSE(figureHasStampBrushDrawingStroke(figure));
    figure.figureBrush.index = 120;
    // The figure's brush alone changes this answer, as the stroke is the same as in the check
    // before.
    EXPECT_TRUE(figureHasStampBrushDrawingStroke(figure));
    EXPECT_EQ(figureDrawingSegment(figure, 1)->id, 1);
    // No segment has the id 7, so the lookup falls back to the inked segment 2 instead of failing.
    // An existing id wins even without ink, as id 1 shows, and a figure with nothing but a marker
    // gives null, which callers have to handle.
    EXPECT_EQ(figureDrawingSegment(figure, 7)->id, 2);
    EXPECT_EQ(figureDrawingSegment(onlyMarker, -1), nullptr);
    EXPECT_TRUE(segmentThicknessIsInheritable(plain));
    EXPECT_FALSE(segmentContributesToFigureFill(ink));
    EXPECT_DOUBLE_EQ(drawingInkBaseThickness(figure, ink, 0.5), 5.0);
}

TEST(DrawingSpine, WritingThroughTheDrawingSegmentLeavesACopyOfTheFigureAlone)
{
    Figure figure;
    figure.id = 1;
    figure.segments.push_back(
        drawingtest::segmentWith(1, {drawingtest::lineStroke(QPointF(0, 0), QPointF(10, 0), "a"),
                                     drawingtest::lineStroke(QPointF(0, 5), QPointF(10, 5), "b")}));
    const Figure copy = figure; // an undo record holds such a copy
    // The pointer is taken after the copy was made, when the two figures may still share storage.
    // The lookup therefore has to hand out a segment that belongs to this figure alone, or the
    // erase below would also remove the stroke from the copy.
    Segment* segment = figureDrawingSegment(figure, 1);
    ASSERT_NE(segment, nullptr);
    segment->drawingStrokes.erase(segment->drawingStrokes.begin());
    // Reading through as_const picks the const access, so the check itself doesn't ask for a
    // writable segment.
    EXPECT_EQ(std::as_const(figure.segments)[0].drawingStrokes.size(), 1u);
    EXPECT_EQ(copy.segments[0].drawingStrokes.size(), 2u);
    // The fallback for an unknown id also returns the address of the figure's own element, so
    // writes through it reach the figure.
    EXPECT_EQ(figureDrawingSegment(figure, 99), &figure.segments[0]);
}
