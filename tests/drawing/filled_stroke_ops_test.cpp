// Picking, merging and repairing filled strokes on a figure.
#include "drawing/blob_contours.h"
#include "drawing/fill_stroke_pick.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/clipper_util.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/fill_paint_data.h"

#include "common/test_support.h"

#include "drawing/drawing_test_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace drawingtest;

// Makes a closed, filled stroke with one straight span per polygon edge. The point order is kept,
// so a self-crossing list gives a self-crossing outline, which the repair tests rely on. A
// thickness above 0 gives the fill an outline as well.
DrawingStroke filledPolygon(const std::vector<QPointF>& pts, const QColor& fill, const QString& id,
                            double thickness = 0.0)
{
    DrawingStroke s;
    // The index wraps so that the last span returns to the first point: four points give four
    // spans, the last from point 3 to point 0.
    for (size_t i = 0; i < pts.size(); ++i)
        s.curves.push_back(lineSpan(pts[i], pts[(i + 1) % pts.size()]));
    s.filled = true;
    s.closed = true;
    s.thickness = thickness;
    // Marks the thickness as given even when it is 0, so 0 counts as a set value.
    s.hasThickness = true;
    s.id = id;
    setDrawingStrokeFillGradient(s, GradientData::solid(fill));
    return s;
}

// Builds the paint from the same GradientData::solid call as filledPolygon, so equal colours count
// as the same paint when blobs are merged.
FillPaintData solidPaint(const QColor& c)
{
    FillPaintData p;
    p.gradient = GradientData::solid(c);
    return p;
}

} // namespace

// Rings are combined by nonzero winding, so a hole has to run against its outer ring. At (5, 5)
// the opposed hole cancels the outer ring, 1 - 1 = 0, which is outside; a hole running the same
// way gives 2, which is still inside.
TEST(FillRingsContainScenePoint, WindingAndShortRings)
{
    const auto outer = squareRing(0, 0, 10);
    auto counterHole = squareRing(3, 3, 4);
    // Copied before the reversal below, so this ring keeps the direction of the outer one.
    const auto sameHole = counterHole;
    std::reverse(counterHole.begin(), counterHole.end());
    EXPECT_FALSE(fillRingsContainScenePoint({outer, counterHole}, {5, 5}));
    EXPECT_TRUE(fillRingsContainScenePoint({outer, sameHole}, {5, 5}));
    EXPECT_TRUE(fillRingsContainScenePoint({outer, counterHole}, {1, 1}));
    // Two points enclose no area, so the ring holds nothing even though (5, 5) lies on the line
    // between them.
    EXPECT_FALSE(fillRingsContainScenePoint({{{0, 0}, {10, 10}}}, {5, 5}));
    EXPECT_FALSE(fillRingsContainScenePoint({}, {5, 5}));
}

// A pick holds the segment's id and the stroke's index in that segment: the first segment sits at
// position 0 but is reported as 1. Later segments lie above earlier ones, and within a segment
// later strokes lie above earlier ones.
TEST(FillStrokePick, TopmostStrokeWins)
{
    Figure figure;
    // A closed outline without fill lies topmost over (60, 60): it encloses the point but has no
    // fill to pick, so the fill beneath it is picked.
    DrawingStroke line = filledPolygon(squareRing(55, 55, 20), Qt::black, "line", 2.0);
    line.filled = false;
    figure.segments.push_back(
        segmentWith(1, {filledPolygon(squareRing(0, 0, 100), Qt::red, "a"),
                        filledPolygon(squareRing(50, 50, 100), Qt::blue, "b"), line}));
    figure.segments.push_back(
        segmentWith(2, {filledPolygon(squareRing(90, 90, 100), Qt::green, "c")}));
    Utilities* u = &Utilities::instance();
    // All three strokes of segment 1 enclose (60, 60). The outline at index 2 is passed over for
    // want of a fill, and the blue square at index 1 lies above the red one at index 0.
    EXPECT_EQ(findTopmostDrawingFillStrokePick(figure, {60, 60}, nullptr, u),
              (DrawingStrokeFillPick{1, 1}));
    EXPECT_EQ(findTopmostDrawingFillStrokePick(figure, {10, 10}, nullptr, u),
              (DrawingStrokeFillPick{1, 0}));
    // The later segment is above, even over the earlier segment's later stroke.
    EXPECT_EQ(findTopmostDrawingFillStrokePick(figure, {95, 95}, nullptr, u),
              (DrawingStrokeFillPick{2, 0}));
    EXPECT_TRUE(findTopmostDrawingFillStrokePick(figure, {-5, 300}, nullptr, u).isEmpty());
    Figure empty;
    EXPECT_TRUE(findTopmostDrawingFillStrokePick(empty, {0, 0}, nullptr, u).isEmpty());
}

// The merge works in two directions: it returns the united regions and takes the strokes it
// absorbed out of the segment. A caller has to add the returned regions back as strokes, or the
// absorbed ink is lost.
TEST(MergeNewBlobContours, OverlappingSamePaintFillsAreUnited)
{
    Figure figure;
    Segment segment =
        segmentWith(1, {filledPolygon(squareRing(0, 0, 50), Qt::red, "a"),
                        filledPolygon(squareRing(100, 0, 50), Qt::red, "b"),
                        filledPolygon(squareRing(0, 100, 50), Qt::blue, "other paint"),
                        filledPolygon(squareRing(100, 100, 50), Qt::red, "outlined", 2)});
    // A bar across both red squares merges them; the blue and the outlined fill are left alone.
    const BlobContourSet bar{{{40, 20}, {110, 20}, {110, 30}, {40, 30}}, {}};
    const auto regions =
        mergeNewBlobContoursWithSegmentStrokes({bar}, figure, segment, solidPaint(Qt::red), 35);
    ASSERT_EQ(regions.size(), 1u);
    // The bar adds only the part between the squares, x 50 to 100 and 10 high. Its ends overlap
    // the red squares and must not be counted twice: 2500 + 2500 + 500 = 5500.
    EXPECT_NEAR(ClipperUtil::absoluteArea(regions[0].outer), 2500 * 2 + 50 * 10, 1e-6);
    ASSERT_EQ(segment.drawingStrokes.size(), 2u);
    EXPECT_EQ(segment.drawingStrokes[0].id, "other paint");
    EXPECT_EQ(segment.drawingStrokes[1].id, "outlined");

    // A region over another paint or over nothing passes through unmerged.
    const BlobContourSet blueBar{{{0, 120}, {20, 120}, {20, 130}, {0, 130}}, {}};
    const auto untouched =
        mergeNewBlobContoursWithSegmentStrokes({blueBar}, figure, segment, solidPaint(Qt::red), 35);
    ASSERT_EQ(untouched.size(), 1u);
    // The region must come back point for point, not merely with an equal area, because nothing
    // was united with it.
    EXPECT_EQ(untouched[0], blueBar);
    EXPECT_EQ(segment.drawingStrokes.size(), 2u);
}

TEST(MergeNewBlobContours, TouchingASamePaintRingKeepsItsHole)
{
    // A ring-shaped fill (outer with a hole) and a blob overlapping its band: the union keeps the
    // hole open.
    Figure figure;
    DrawingStroke ring = filledPolygon(squareRing(0, 0, 100), Qt::red, "ring");
    std::vector<ThickCubic> hole;
    const auto h = squareRing(30, 30, 40);
    // Walks the corners backwards, 3 to 2 to 1 to 0 and back to 3, so the hole runs against the
    // outer ring and stays open under nonzero winding.
    for (int i = 3; i >= 0; --i)
        hole.push_back(lineSpan(h[size_t(i)], h[size_t((i + 3) % 4)]));
    ring.holeContours = {hole};
    Segment segment = segmentWith(1, {ring});
    // The blob overlaps the band for x 90 to 100 and sticks out by 30 x 20. It stays clear of the
    // hole, which spans 30 to 70.
    const BlobContourSet blob{{{90, 40}, {130, 40}, {130, 60}, {90, 60}}, {}};
    const auto regions =
        mergeNewBlobContoursWithSegmentStrokes({blob}, figure, segment, solidPaint(Qt::red), 35);
    ASSERT_EQ(regions.size(), 1u);
    // The old ring stroke is gone because its whole area, hole included, is now carried by the
    // returned region.
    EXPECT_TRUE(segment.drawingStrokes.empty());
    ASSERT_EQ(regions[0].holes.size(), 1u);
    EXPECT_TRUE(ClipperUtil::pointInRing({50, 50}, regions[0].holes[0]));
    // Outer area less hole area is the painted area: 10000 - 1600 + 600 = 9000.
    EXPECT_NEAR(ClipperUtil::absoluteArea(regions[0].outer) -
                    ClipperUtil::absoluteArea(regions[0].holes[0]),
                10000 - 1600 + 30 * 20, 1e-6);
}

// The edges cross at (45, 30), which leaves a left lobe of 60 x 45 / 2 = 1350 and a right lobe of
// 20 x 15 / 2 = 150. The repair turns each lobe into a stroke of its own, so no ink is dropped.
TEST(RepairAfterSculpt, TangledFillKeepsEveryPiece)
{
    Figure figure;
    // A figure-eight outline: two lobes of different sizes.
    const std::vector<QPointF> eight{{0, 0}, {60, 40}, {60, 20}, {0, 60}};
    DrawingStroke tangled = filledPolygon(eight, Qt::red, "tangled");
    DrawingStroke clean = filledPolygon(squareRing(200, 0, 10), Qt::red, "clean");
    figure.segments.push_back(segmentWith(1, {tangled, clean}));
    // Set beforehand so that the check at the end can see the repair clear it. A path cached from
    // the tangled outline would no longer match the strokes.
    figure.drawingStrokePathValid = true;

    repairFilledDrawingStrokesAfterSculpt(figure, &Utilities::instance());
    const auto& strokes = figure.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 3u);
    // The larger piece comes first and keeps the id, so references to the stroke still find most
    // of its ink. The smaller piece gets a fresh id and goes in directly behind it, which keeps
    // the stacking order against the clean stroke.
    EXPECT_EQ(strokes[0].id, "tangled");
    EXPECT_FALSE(strokes[1].id.isEmpty());
    EXPECT_NE(strokes[1].id, "tangled");
    EXPECT_EQ(strokes[2].id, "clean");
    EXPECT_EQ(strokes[2].curves, clean.curves);
    EXPECT_GT(fillRingsArea(strokes[0]), fillRingsArea(strokes[1]));
    EXPECT_EQ(strokes[0].fillGradient.primaryColor(), QColor(Qt::red));
    // Both lobes are still ink: the big one around (10, 30), the small one around (55, 30).
    EXPECT_NEAR(fillRingsArea(strokes[0]) + fillRingsArea(strokes[1]), 1350 + 150, 0.5);
    Utilities* u = &Utilities::instance();
    EXPECT_FALSE(findTopmostDrawingFillStrokePick(figure, {10, 30}, nullptr, u).isEmpty());
    EXPECT_FALSE(findTopmostDrawingFillStrokePick(figure, {55, 30}, nullptr, u).isEmpty());
    EXPECT_FALSE(figure.drawingStrokePathValid);
}

// The path flag shows whether the figure was touched: with no tangle it must stay true, so the
// cached path is not thrown away for nothing. A null service is accepted as well and leaves the
// stroke in place.
TEST(RepairAfterSculpt, UntangledFillsAreLeftAlone)
{
    Figure figure;
    figure.segments.push_back(segmentWith(1, {filledPolygon(squareRing(0, 0, 10), Qt::red, "a")}));
    figure.drawingStrokePathValid = true;
    repairFilledDrawingStrokesAfterSculpt(figure, &Utilities::instance());
    EXPECT_TRUE(figure.drawingStrokePathValid);
    repairFilledDrawingStrokesAfterSculpt(figure, nullptr);
    EXPECT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
}

// A fill the sculpt tangled is kept as it is when there is no service to repair it with, and while
// a clip with morph data holds the strokes' spans fixed: the repair would add strokes behind the
// morph data's back.
TEST(RepairAfterSculpt, ATangledFillWaitsWithoutTheServiceAndWhileTheSpansAreHeld)
{
    // Each pass blocks the repair in one way only: the first passes a null service with no lock
    // set, the second a working service with a lock that reports true.
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "spans held" : "no service");
        Figure figure;
        const DrawingStroke tangled =
            filledPolygon({{0, 0}, {60, 40}, {60, 20}, {0, 60}}, Qt::red, "tangled");
        figure.segments.push_back(segmentWith(1, {tangled}));
        figure.drawingStrokePathValid = true;
        if (frozen)
            setDrawingStrokeTopologyLock([] { return true; });
        repairFilledDrawingStrokesAfterSculpt(figure, frozen ? &Utilities::instance() : nullptr);
        // The lock is held outside the figure and would carry over into later tests. It is cleared
        // before the assertions because a failing ASSERT leaves the test at once.
        setDrawingStrokeTopologyLock({});
        ASSERT_EQ(figure.segments[0].drawingStrokes.size(), 1u);
        EXPECT_EQ(figure.segments[0].drawingStrokes[0].curves, tangled.curves);
        EXPECT_TRUE(figure.drawingStrokePathValid);
    }
}

// The stroke's points are in rest-box coordinates, and the placement maps them onto the bone.
// Picking takes a scene point, so it has to go through the same placement as the drawing does.
TEST(FillStrokePick, LocalInkIsPickedWhereItIsDrawn)
{
    Figure figure;
    figure.location = {100, 100};
    Segment segment = segmentWith(1, {filledPolygon(squareRing(3, 8, 4), Qt::red, "local")});
    segment.location = {50, 0};
    segment.setLengthAndAngle();
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(0, 0, 10, 20);
    // Start and end are fractions of the rest box: on a 10 x 20 box they give a spine from (5, 0)
    // to (5, 20), which is laid on the bone from (100, 100) to (150, 100).
    segment.imageStartPoint = {0.5, 0.0};
    segment.imageEndPoint = {0.5, 1.0};
    figure.segments.push_back(segment);
    Utilities* u = &Utilities::instance();
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, figure.segments[0], u);
    ASSERT_TRUE(placement.active);
    const QPointF world = drawingInkLocalToWorld(placement, {5, 10}, &figure.segments[0]);
    EXPECT_EQ(findTopmostDrawingFillStrokePick(figure, world, nullptr, u),
              (DrawingStrokeFillPick{1, 0}));
    // Makes sure that the mapped point is well away from the raw one. Otherwise the last check,
    // that nothing is found at the unmapped (5, 10), would prove nothing.
    ASSERT_GT((world - QPointF(5, 10)).manhattanLength(), 5);
    EXPECT_TRUE(findTopmostDrawingFillStrokePick(figure, {5, 10}, nullptr, u).isEmpty());
}

// Regions a and b share the square from 10 to 20 and have the same paint, but new regions are
// united only with strokes already in the segment. The two-point region has no area and is
// dropped, so the result has two entries, in input order. The distant fill meets neither and stays
// in the segment.
TEST(MergeNewBlobContours, NewRegionsAreNotMergedWithEachOther)
{
    Figure figure;
    Segment segment = segmentWith(1, {filledPolygon(squareRing(500, 500, 10), Qt::red, "far")});
    const BlobContourSet a{squareRing(0, 0, 20), {}};
    const BlobContourSet b{squareRing(10, 10, 20), {}};
    const BlobContourSet degenerate{{{0, 0}, {1, 1}}, {}};
    const auto regions = mergeNewBlobContoursWithSegmentStrokes({a, degenerate, b}, figure, segment,
                                                                solidPaint(Qt::red), 35);
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0], a);
    EXPECT_EQ(regions[1], b);
    EXPECT_EQ(segment.drawingStrokes.size(), 1u);
}

// The repair must write its pieces back in rest-box coordinates. The outline crosses itself at
// (6.5, 7), so (3, 7) lies in the large lobe and (7.6, 7) in the small one.
TEST(RepairAfterSculpt, LocalInkPiecesStayInRestSpace)
{
    Figure figure;
    figure.location = {100, 100};
    Segment segment =
        segmentWith(1, {filledPolygon({{2, 4}, {8, 8}, {8, 6}, {2, 10}}, Qt::red, "local-tangle")});
    segment.location = {50, 0};
    segment.setLengthAndAngle();
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(0, 0, 10, 20);
    segment.imageStartPoint = {0.5, 0.0};
    segment.imageEndPoint = {0.5, 1.0};
    figure.segments.push_back(segment);
    Utilities* u = &Utilities::instance();
    // Taken before the repair, because the repair may change the rest box and the old local points
    // would then map elsewhere. The scene points found here stay valid for the picks at the end.
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, figure.segments[0], u);
    ASSERT_TRUE(placement.active);
    const QPointF bigLobe = drawingInkLocalToWorld(placement, {3, 7}, &figure.segments[0]);
    const QPointF smallLobe = drawingInkLocalToWorld(placement, {7.6, 7}, &figure.segments[0]);

    repairFilledDrawingStrokesAfterSculpt(figure, u);
    const auto& strokes = figure.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].id, "local-tangle");
    for (const DrawingStroke& s : strokes) {
        for (const ThickCubic& c : s.curves) {
            // The limits are the 10 x 20 rest box with 1 unit of slack. Pieces left in scene
            // coordinates, around x = 100, would fall outside.
            EXPECT_GT(c.p0.x(), -1);
            EXPECT_LT(c.p0.x(), 11);
            EXPECT_GT(c.p0.y(), -1);
            EXPECT_LT(c.p0.y(), 21);
        }
    }
    // Both lobes are still found where they were drawn on screen (repacking the rest box does not
    // move the ink).
    EXPECT_FALSE(findTopmostDrawingFillStrokePick(figure, bigLobe, nullptr, u).isEmpty());
    EXPECT_FALSE(findTopmostDrawingFillStrokePick(figure, smallLobe, nullptr, u).isEmpty());
}

// A tangle well inside a large rest box: after the repair the box is the pieces' padded union,
// not the old larger one, and the pieces are still found where they were drawn.
TEST(RepairAfterSculpt, TheRestBoxIsTightenedToTheRepairedPieces)
{
    Figure figure;
    figure.location = {100, 100};
    Segment segment = segmentWith(
        1, {filledPolygon({{30, 20}, {60, 40}, {60, 30}, {30, 50}}, Qt::red, "inner-tangle")});
    segment.location = {50, 0};
    segment.setLengthAndAngle();
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(0, 0, 100, 100);
    segment.imageStartPoint = {0.5, 0.0};
    segment.imageEndPoint = {0.5, 1.0};
    figure.segments.push_back(segment);
    Utilities* u = &Utilities::instance();
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, figure.segments[0], u);
    // (35, 35) lies in the large lobe, left of the crossing at (52.5, 35). It is turned into a
    // scene point while the 100 x 100 box still applies, since the same local point may name
    // another place once the box has shrunk.
    const QPointF bigLobe = drawingInkLocalToWorld(placement, {35, 35}, &figure.segments[0]);

    repairFilledDrawingStrokesAfterSculpt(figure, u);
    const Segment& repaired = figure.segments[0];
    ASSERT_EQ(repaired.drawingStrokes.size(), 2u);
    // The tightened box still starts at the origin, as a rest box does before the repair.
    EXPECT_EQ(repaired.inkRestBounds.topLeft(), QPointF(0, 0));
    // The ink spans 30 x 30 rest units; with its padding the box stays well below 100 x 100.
    EXPECT_LT(repaired.inkRestBounds.width(), 70.0);
    EXPECT_LT(repaired.inkRestBounds.height(), 70.0);
    // Shrinking the box changes the size that the placement works from, so the ink could shift or
    // rescale on screen. Finding the lobe at its earlier scene point shows that the placement was
    // adjusted along with the box.
    EXPECT_FALSE(findTopmostDrawingFillStrokePick(figure, bigLobe, nullptr, u).isEmpty());
}
