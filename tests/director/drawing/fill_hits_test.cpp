/*
 * Checks how the director finds, measures and recolours a fill that already lies under a point.
 * Each test puts hand-built figures into the one key frame, asks findExistingFillHitAt for a hit,
 * and passes that hit to the area, bounds or recolour call. A hit holds ids and an index rather
 * than the fill itself, so it can outlive what it names. The recolour test relies on this to tell
 * a live hit from a stale one by the return value, the undo history and the modified flag.
 */
#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/ink_scene_fixture.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/geometry_test_figures.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

namespace {

using drawingtest::lineSpan;
using drawingtest::strokeOf;

std::vector<ThickCubic> squareSpans(double x, double y, double s, bool reversed = false)
{
    QPointF a(x, y), b(x + s, y), c(x + s, y + s), d(x, y + s);
    // Swapping b and d walks the same four corners the other way round, a, d, c, b, which gives a
    // hole the opposite winding to its outer square.
    if (reversed)
        std::swap(b, d);
    return {lineSpan(a, b), lineSpan(b, c), lineSpan(c, d), lineSpan(d, a)};
}

DrawingStroke filledSquare(double x, double y, double s)
{
    DrawingStroke st = strokeOf(squareSpans(x, y, s));
    st.closed = true;
    st.filled = true;
    return st;
}

Figure fillFigure(int id, std::vector<DrawingStroke> strokes)
{
    return drawingtest::inkSegmentFigure(id, 1.0, std::move(strokes));
}

struct FillHitFixture : vktest::OneLayerDirectorTest
{
    FillHitFixture()
    {
        d.currentTool = 11;
        // Starts from an empty key, so the figures a test adds are the only ones that can be hit.
        key().figures.clear();
    }
};

TEST_F(FillHitFixture, APolyfillOverAFilledStrokeOfTheSameFigureWins)
{
    // Bones from the root (0, 0) to (100, 0) and on to (100, 100): a triangle between them.
    Figure f = geomtest::figureWith({geomtest::bone(1, -1, {100, 0}), geomtest::bone(2, 1, {0, 100})});
    f.id = 4;
    Segment ink;
    ink.id = 3;
    // The square reaches 120 both ways and so covers the whole triangle: inside the triangle both
    // fills lie under the point.
    ink.drawingStrokes.push_back(filledSquare(0, 0, 120));
    f.segments.push_back(ink);
    Polyfill poly;
    poly.id = 8;
    // The corners in order: -1 is the root at (0, 0), 1 the end at (100, 0), 2 the end at (100,
    // 100).
    poly.segmentIds = {-1, 1, 2};
    f.polyfills.push_back(poly);
    key().figures.push_back(f);

    // The triangle's slanted side is y = x, so (80, 40) is inside it, while (20, 80) further down
    // is not.
    const Director::BucketExistingFillHit inTriangle = d.findExistingFillHitAt(QPointF(80, 40));
    EXPECT_EQ(inTriangle.figureId, 4);
    EXPECT_EQ(inTriangle.polyfillId, 8);
    EXPECT_EQ(inTriangle.segmentId, -1);
    EXPECT_TRUE(inTriangle.isValid());
    // Outside the triangle, the square's fill.
    const Director::BucketExistingFillHit inSquare = d.findExistingFillHitAt(QPointF(20, 80));
    EXPECT_EQ(inSquare.segmentId, 3);
    EXPECT_EQ(inSquare.strokeIndex, 0);
    EXPECT_EQ(inSquare.polyfillId, -1);
    // The triangle with legs 100: half of 100 × 100.
    EXPECT_NEAR(d.existingFillHitArea(inTriangle), 5000.0, 1.0);
    EXPECT_EQ(d.existingFillHitBounds(inTriangle), QRectF(0, 0, 100, 100));
}

TEST_F(FillHitFixture, TheUpperFigureWinsAndEmptySpaceHitsNothing)
{
    key().figures.push_back(fillFigure(1, {filledSquare(0, 0, 100)}));
    key().figures.push_back(fillFigure(2, {filledSquare(50, 50, 100)}));
    // The squares overlap from 50 to 100 both ways; there the figure later in the list wins.
    EXPECT_EQ(d.findExistingFillHitAt(QPointF(75, 75)).figureId, 2);
    EXPECT_EQ(d.findExistingFillHitAt(QPointF(25, 25)).figureId, 1);
    const Director::BucketExistingFillHit none = d.findExistingFillHitAt(QPointF(300, 300));
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.figureId, -1);
    // A hit on nothing can still be measured: it gives zero and an empty box.
    EXPECT_EQ(d.existingFillHitArea(none), 0.0);
    EXPECT_EQ(d.existingFillHitBounds(none), QRectF(0, 0, 0, 0));
}

TEST_F(FillHitFixture, AFilledStrokeWithAHoleMeasuresOuterLessHole)
{
    DrawingStroke s = filledSquare(0, 0, 100);
    // The hole spans 40 to 60 both ways, so the area is 10000 - 400 = 9600 and (50, 50) falls in
    // the hole.
    s.holeContours.push_back(squareSpans(40, 40, 20, true));
    key().figures.push_back(fillFigure(1, {s}));
    const Director::BucketExistingFillHit hit = d.findExistingFillHitAt(QPointF(10, 10));
    ASSERT_TRUE(hit.isValid());
    EXPECT_NEAR(d.existingFillHitArea(hit), 100.0 * 100.0 - 20.0 * 20.0, 1.0);
    const QRectF box = d.existingFillHitBounds(hit);
    EXPECT_NEAR(box.left(), 0.0, 0.01);
    EXPECT_NEAR(box.right(), 100.0, 0.01);
    EXPECT_FALSE(d.findExistingFillHitAt(QPointF(50, 50)).isValid());
}

TEST_F(FillHitFixture, RecolouringIsOneUndoStepAndAStaleHitRecordsNothing)
{
    key().figures.push_back(fillFigure(1, {filledSquare(0, 0, 100)}));
    // The new colour comes from the bucket's own brush, not from an argument of the recolour call.
    d.profile(BucketGroup).brush.fillGradient = GradientData(QColor(10, 200, 30));
    Director::BucketExistingFillHit hit = d.findExistingFillHitAt(QPointF(50, 50));
    ASSERT_TRUE(hit.isValid());

    Director::BucketExistingFillHit stale = hit;
    // The figure has one stroke, at index 0, so index 5 names nothing.
    stale.strokeIndex = 5;
    const std::size_t before = undo.undos().size();
    EXPECT_FALSE(d.recolorExistingFillHit(stale));
    EXPECT_EQ(undo.undos().size(), before);
    EXPECT_FALSE(undo.isPending());
    EXPECT_FALSE(d.sceneModified);
    Director::BucketExistingFillHit gone = hit;
    gone.figureId = 77;
    EXPECT_FALSE(d.recolorExistingFillHit(gone));
    EXPECT_EQ(undo.undos().size(), before);

    EXPECT_TRUE(d.recolorExistingFillHit(hit));
    EXPECT_EQ(undo.undos().size(), before + 1);
    EXPECT_FALSE(undo.isPending());
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(key().figures[0].segments[0].drawingStrokes[0].fillGradient.primaryColor(),
              QColor(10, 200, 30));
    undo.undoIt();
    EXPECT_NE(key().figures[0].segments[0].drawingStrokes[0].fillGradient.primaryColor(),
              QColor(10, 200, 30));
}

} // namespace
