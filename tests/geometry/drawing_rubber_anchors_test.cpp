/*
 * Checks how a drawing segment's two handles, stored as fractions of its ink box, become source
 * frames in rest and world space, and how a snapshot taken before a re-parent is written back onto
 * the renumbered segment. The tests build one- or two-bone figures so that the expected points can
 * be worked out by hand. The restore cases share one snapshot and vary where the new spine root
 * lies relative to the old root and tip.
 */
#include "geometry/drawing_rubber_anchors.h"

#include "geometry/drawing_spine.h"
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

Segment inkedBone(int id, int parent, QPointF location)
{
    Segment s = bone(id, parent, location);
    s.drawingStrokes = {lineStroke(QPointF(0, 0), QPointF(10, 10))};
    return s;
}

} // namespace

TEST(DrawingRubberAnchors, LegacyAnchors)
{
    Segment s;
    s.imageStartPoint = QPointF(0, 0);
    s.imageEndPoint = QPointF(1, 1);
    // Handles on opposite corners of the box count as legacy anchors. The pair (-0.1, 0.5) and
    // (0.5, 1) does not, and neither do two handles on the same point.
    EXPECT_TRUE(drawingSegmentStoresLegacyRubberClipAnchors(s));
    s.imageStartPoint = QPointF(-0.1, 0.5);
    s.imageEndPoint = QPointF(0.5, 1);
    EXPECT_FALSE(drawingSegmentStoresLegacyRubberClipAnchors(s));
    s.imageStartPoint = s.imageEndPoint;
    EXPECT_FALSE(drawingSegmentStoresLegacyRubberClipAnchors(s));
}

TEST(DrawingRubberAnchors, SourceFramesFromTheHandles)
{
    Figure figure;
    Segment s = inkedBone(1, -1, QPointF(50, 0));
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 20, 40);
    s.imageStartPoint = QPointF(0.5, 0.0);
    s.imageEndPoint = QPointF(0.5, 1.0);
    figure.addSegment(s);
    QPointF root, tip;
    // The rest frame is each fraction times the rest box: 0.5 x 20 = 10 across for both handles,
    // and 0 x 40 = 0 and 1 x 40 = 40 down.
    ASSERT_TRUE(buildDrawingRubberRestSourceFrame(figure, figure.segments[0], &root, &tip));
    EXPECT_EQ(root, QPointF(10, 0));
    EXPECT_EQ(tip, QPointF(10, 40));
    // The world frame follows the bone instead of the box, from the root at (0, 0) to the tip at
    // (50, 0). It needs the utilities and reports failure without them.
    ASSERT_TRUE(buildDrawingRubberWorldSourceFrame(figure, figure.segments[0],
                                                   &Utilities::instance(), &root, &tip));
    EXPECT_LT(std::hypot(root.x(), root.y()), 1e-9);
    EXPECT_LT(std::hypot(tip.x() - 50, tip.y()), 1e-9);
    EXPECT_FALSE(
        buildDrawingRubberWorldSourceFrame(figure, figure.segments[0], nullptr, &root, &tip));
    // Handles at the rest box edge get the box grown around them.
    EXPECT_TRUE(freezeDrawingRubberRestAnchors(figure, figure.segments[0], &Utilities::instance()));
    // The start handle sat at fraction 0. Once the box reaches beyond it, the same handle has a
    // fraction above 0.
    EXPECT_GT(figure.segments[0].imageStartPoint.y(), 0.0);
}

TEST(DrawingRubberAnchors, ReparentRestoresHandlesAndBones)
{
    Figure figure;
    figure.location = QPointF(0, 0);
    figure.addSegment(inkedBone(1, -1, QPointF(0, 10)));
    figure.addSegment(inkedBone(7, 1, QPointF(30, 0)));

    DrawingReparentInkSnapshot snap;
    snap.segmentId = 2; // renumbered to 7 by the re-parent
    snap.spineRoot = QPointF(0, 10);
    snap.spineTip = QPointF(40, 10);
    snap.imageStartPoint = QPointF(0.25, 0.5);
    snap.imageEndPoint = QPointF(0.75, 0.5);
    snap.inkLocalSpace = true;
    snap.inkRestBounds = QRectF(0, 0, 12, 12);
    snap.thickness = std::nan("");
    figure.segments[1].thickness = 2.0;
    syncDrawingInkAfterReparent(figure, &Utilities::instance(), {snap}, {{2, 7}});
    const Segment& s = figure.segments[1];
    EXPECT_EQ(s.imageStartPoint, QPointF(0.25, 0.5));
    EXPECT_TRUE(s.inkLocalSpace);
    EXPECT_EQ(s.inkRestBounds, QRectF(0, 0, 12, 12));
    EXPECT_EQ(s.thickness, 2.0); // a non-finite stored thickness is not restored
    // Segment 7 starts at its parent's tip (0, 10). Reaching the stored tip (40, 10) from there
    // takes the vector (40, 0), which replaces (30, 0).
    EXPECT_EQ(s.location, QPointF(40, 0));

    // The new spine root on the old end-handle point: the bone points back to the old root.
    Segment t = inkedBone(3, -1, QPointF(5, 5));
    Figure g;
    g.location = QPointF(40, 10);
    Segment& tref = g.addSegment(t);
    // The figure now sits on the stored tip (40, 10), so aiming at that tip would give a bone of
    // no length. The vector to the stored root (0, 10) is (-40, 0).
    restoreDrawingSpineAfterReparent(g, tref, &Utilities::instance(), snap);
    EXPECT_EQ(tref.location, QPointF(-40, 0));
    // The old root there too: the old spine vector.
    DrawingReparentInkSnapshot both = snap;
    both.spineRoot = QPointF(40, 10);
    both.spineTip = QPointF(40, 10);
    // With root and tip both on the new root there is no other point to aim at. The stored vector,
    // tip minus root, is (0, 0) and overwrites the (-40, 0) left by the call before.
    restoreDrawingSpineAfterReparent(g, tref, &Utilities::instance(), both);
    EXPECT_EQ(tref.location, QPointF(0, 0));
}
