/*
 * Checks how segments of a figure are placed, bent, numbered, related and turned. Most tests build
 * a loose figure and query the shared Utilities instance, whose results come from walking parent
 * links and summing each segment's own vector or angle. Turning the children is checked on a
 * figure stored in a scene frame, and screen lengths and cache dropping go through the Director
 * and a recording canvas. Both singletons live on between tests, so whatever a test puts into the
 * Director has to be taken out again.
 */
#include "geometry/utilities.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "drawing/stamp_placement_entry.h"
#include "model/figure.h"
#include "model/segment.h"

#include "common/test_support.h"
#include "fake_utilities_scene.h"
#include "geometry/geometry_test_figures.h"
#include "zoomed_test_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// The default tolerance suits expected values written to three decimals; exact results pass a
// tighter one.
void expectNearPoint(const QPointF& actual, const QPointF& expected, double tolerance = 1e-3)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

// A canvas at zoom 4 that records which figures' GL caches were dropped.
class RecordingViewer : public ZoomedTestViewer
{
public:
    void invalidateDrawingStrokeGlCacheForFigure(int figureId) override
    {
        invalidated.push_back(figureId);
    }
    void clearStampGlCacheForFigure(int figureId) override { clearedStamps.push_back(figureId); }
    std::vector<int> invalidated;
    std::vector<int> clearedStamps;
};

// Const access for the queries; tests that change a segment take the instance itself.
const Utilities& segmentsUtil()
{
    return Utilities::instance();
}

} // namespace

TEST(UtilitiesSegments, OffsetOfRootSegment)
{
    Figure f;
    f.location = QPointF(100, 50);
    f.scale = 2;
    f.addSegment(geomtest::bone(1, -1, {10, 0}));
    // The scale applies to the bone and not to the location: 100 + 2 * 10 = 120. The distance from
    // the root leaves the location out, which gives 20.
    EXPECT_EQ(segmentsUtil().getOffset(f, f.segments[0], false), QPointF(120, 50));
    EXPECT_EQ(segmentsUtil().getDistanceFromRoot(f, f.segments[0], false), QPointF(20, 0));
}

TEST(UtilitiesSegments, ChainWithBendyRoot)
{
    Figure f;
    f.addSegment(geomtest::bone(1, -1, {0, -50}));
    f.addSegment(geomtest::bone(2, 1, {30, 0}));
    EXPECT_EQ(segmentsUtil().getOffset(f, f.segments[1], false), QPointF(30, -50));
    f.segments[0].bendy = true;
    f.segments[0].curve = 90;
    // Bending keeps the bone's length as arc length: 50 units over a quarter turn have radius 50 /
    // (pi / 2) = 31.831, so the tip lies that far along both axes.
    expectNearPoint(segmentsUtil().getOffset(f, f.segments[0], false), {-31.831, -31.831});
    // The child starts at the bent tip, not the straight one, and keeps its own direction: -31.831
    // + 30 = -1.831.
    expectNearPoint(segmentsUtil().getOffset(f, f.segments[1], false), {-1.831, -31.831});
    expectNearPoint(segmentsUtil().getOffset(f, f.segments[1], true), {-1.831, -31.831});
    // Straight applies to the segment itself only.
    expectNearPoint(segmentsUtil().getOffset(f, f.segments[0], true), {0, -50});
    expectNearPoint(segmentsUtil().getDistanceFromRoot(f, f.segments[1], false), {-1.831, -31.831});
}

TEST(UtilitiesSegments, BendyPoints)
{
    Figure f;
    Segment s = geomtest::bone(1, -1, {100, 0});
    s.bendy = true;
    struct Case
    {
        double curve;
        QPointF tip;
        QPointF middle;
    };
    for (const Case& c :
         {Case{0, {100, 0}, {50, 0}}, Case{90, {63.662, -63.662}, {45.016, -18.646}},
          Case{-90, {63.662, 63.662}, {45.016, 18.646}},
          Case{180, {0, -63.662}, {31.831, -31.831}}}) {
        s.curve = c.curve;
        const auto [tip, middle] = segmentsUtil().getBendyPoints(f, s);
        expectNearPoint(tip, c.tip);
        expectNearPoint(middle, c.middle);
    }
    // No length: no arc, both points at the base.
    Segment empty = geomtest::bone(2, -1, {0, 0});
    empty.curve = 45;
    EXPECT_EQ(segmentsUtil().getBendyPoints(f, empty).first, QPointF(0, 0));
}

TEST(UtilitiesSegments, NextIds)
{
    Figure f;
    EXPECT_EQ(segmentsUtil().getNextSegmentId(f), 1);
    Segment marker;
    marker.polyfillMarker = true;
    // ~7 is -8, so the marker's id is negative and must not pull the next id away from 1.
    marker.id = ~7;
    f.segments.push_back(marker);
    EXPECT_EQ(segmentsUtil().getNextSegmentId(f), 1);
    f.addSegment(geomtest::bone(4, -1, {1, 0}));
    // One past the largest id in use, even though 1 to 3 are free; free ids are searched for just
    // when the largest can't be raised.
    EXPECT_EQ(segmentsUtil().getNextSegmentId(f), 5);
    EXPECT_EQ(segmentsUtil().getNextPolyfillId(f), 1);
    // A file can hold the largest id; the next one is the smallest free id, never an overflow.
    f.addSegment(geomtest::bone(std::numeric_limits<int>::max(), -1, {1, 0}));
    f.addSegment(geomtest::bone(1, -1, {1, 0}));
    // Ids 1, 4 and the largest int are taken, so 2 is the first gap.
    EXPECT_EQ(segmentsUtil().getNextSegmentId(f), 2);
    Polyfill top;
    top.id = std::numeric_limits<int>::max();
    f.polyfills.push_back(top);
    EXPECT_EQ(segmentsUtil().getNextPolyfillId(f), 1);
}

// The possible ancestor comes first and the descendant second. Grandparents count, and a parent id
// that no segment has ends the walk without a match.
TEST(UtilitiesSegments, Ancestry)
{
    Figure f;
    f.addSegment(geomtest::bone(1, -1, {0, -10}));
    f.addSegment(geomtest::bone(2, 1, {0, -10}));
    f.addSegment(geomtest::bone(3, 2, {0, -10}));
    f.addSegment(geomtest::bone(4, 99, {0, -10})); // names a missing parent
    EXPECT_TRUE(segmentsUtil().isChildOf(f, f.segments[0], f.segments[2]));
    EXPECT_TRUE(segmentsUtil().isChildOf(f, f.segments[1], f.segments[2]));
    EXPECT_FALSE(segmentsUtil().isChildOf(f, f.segments[2], f.segments[0]));
    EXPECT_FALSE(segmentsUtil().isChildOf(f, f.segments[0], f.segments[3]));

    EXPECT_FALSE(segmentsUtil().isStaticChildOf(f, f.segments[0], f.segments[2]));
    f.segments[1].isStatic = true;
    // The static segment is the one between: segment 3 is not static yet, but it hangs from 1
    // through static segment 2.
    EXPECT_TRUE(segmentsUtil().isStaticChildOf(f, f.segments[0], f.segments[2]));
    f.segments[2].isStatic = true;
    EXPECT_TRUE(segmentsUtil().isStaticChildOf(f, f.segments[1], f.segments[2]));
    EXPECT_FALSE(segmentsUtil().isStaticChildOf(f, f.segments[0], f.segments[0]));

    f.segments[0].angle = 0.5;
    f.segments[1].angle = 0.25;
    f.segments[2].angle = 0.125;
    // Angles are relative to the parent, so they add up along the chain: 0.5 + 0.25 + 0.125.
    EXPECT_DOUBLE_EQ(segmentsUtil().getCumulativeAngle(f, f.segments[2]), 0.875);
}

// Segments 1 and 2 name each other as parent, so a walk to the root never reaches one. Bone 5 is
// not in the figure, so the ancestry walks can't end by finding it and have to stop on their own.
TEST(UtilitiesSegments, CyclicParentsDoNotHang)
{
    Figure f;
    f.addSegment(geomtest::bone(1, 2, {10, 0}));
    f.addSegment(geomtest::bone(2, 1, {10, 0}));
    const QPointF tip = segmentsUtil().getOffset(f, f.segments[0], false);
    EXPECT_TRUE(std::isfinite(tip.x()));
    EXPECT_FALSE(segmentsUtil().isChildOf(f, geomtest::bone(5, -1, {}), f.segments[0]));
    EXPECT_FALSE(segmentsUtil().isStaticChildOf(f, geomtest::bone(5, -1, {}), f.segments[0]));
    (void)segmentsUtil().getCumulativeAngle(f, f.segments[0]);
}

TEST(UtilitiesSegments, ChangeLengthAndAngle)
{
    Utilities& u = Utilities::instance();
    Figure f;
    f.addSegment(geomtest::bone(1, -1, {3, 4}));
    // The direction stays and the vector is rescaled: (3, 4) has length 5, so length 10 doubles
    // it.
    u.changeLength(f, f.segments[0], 10);
    expectNearPoint(f.segments[0].location, {6, 8}, 1e-9);
    EXPECT_DOUBLE_EQ(f.segments[0].length, 10);

    f.segments[0].dontRotateChildren = true;
    f.addSegment(geomtest::bone(2, 1, {5, 0}));
    // The angle is a target, not an amount to add: the bone goes from (6, 8) to point straight
    // along y with its length of 10 kept.
    u.changeAngle(f, f.segments[0], M_PI / 2);
    expectNearPoint(f.segments[0].location, {0, 10}, 1e-9);
    EXPECT_DOUBLE_EQ(f.segments[0].angle, M_PI / 2);
    EXPECT_EQ(f.segments[1].location, QPointF(5, 0));
}

using SegmentsInScene = UtilitiesSceneTest;

// Turning a bone of a figure on a key turns its children with it, unless the bone keeps its
// children's angles.
TEST_F(SegmentsInScene, ChangeAngleTurnsTheChildrenUnlessTheBoneKeepsThem)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keeps its children" : "turns its children");
        // Both passes use figure id 1, so the first pass's figure has to go before the look-up by
        // id.
        scene.frame().figures.clear();
        Figure f = makeFigure(1);
        addSegment(f, 1, -1, {10, 0});
        addSegment(f, 2, 1, {5, 0});
        f.segments[0].dontRotateChildren = keep;
        Figure& onKey = add(f);
        utilities().changeAngle(onKey, seg(onKey, 1), M_PI / 2);
        // Read back from the scene by id, so the test covers the stored figure and not the local
        // f.
        expectNear(seg(stored(1), 1).location, {0, 10}, 1e-9);
        expectNear(seg(stored(1), 2).location, keep ? QPointF(5, 0) : QPointF(0, 5), 1e-9);
    }
}

TEST(UtilitiesSegments, ScreenLengthsAndCachesThroughTheCanvas)
{
    Director& director = Director::instance();
    Utilities& u = Utilities::instance();
    // The canvas is reached through the host, so the pixel scale below depends on this link.
    ASSERT_EQ(u.host, &director);
    EXPECT_DOUBLE_EQ(u.sceneLengthFromScreenPixels(8), 8); // no canvas yet
    RecordingViewer viewer;
    director.viewer = &viewer;
    // 8 pixels at zoom 4 are 2 scene units.
    EXPECT_DOUBLE_EQ(u.sceneLengthFromScreenPixels(8), 2);
    EXPECT_EQ(director.getCanvasRect(), QRectF(-400, -300, 800, 600));

    Figure f;
    f.id = 7;
    f.drawingStrokePathValid = true;
    // The scene's stamp pictures and stamp placements of figure 7 on the active layer go; those
    // of figure 8 stay.
    const int layer = director.activeLayer;
    // The keys differ in the figure id alone, so clearing too much would show as a lost entry for
    // figure 8.
    director.stampCache[{0, layer, 7}] = QPixmap(2, 2);
    director.stampCache[{0, layer, 8}] = QPixmap(2, 2);
    director.stampFigurePlacementCache[{0, 0, layer, 7}] = StampPlacementEntry();
    director.stampFigurePlacementCache[{0, 0, layer, 8}] = StampPlacementEntry();
    invalidateFigureDrawingCaches(f, &director);
    EXPECT_FALSE(f.drawingStrokePathValid);
    EXPECT_EQ(viewer.invalidated, (std::vector<int>{7}));
    // all_of is true for an empty list, so the list must first be shown to have entries. Their
    // number is left open, as the stamps may be dropped more than once.
    ASSERT_FALSE(viewer.clearedStamps.empty());
    EXPECT_TRUE(std::all_of(viewer.clearedStamps.begin(), viewer.clearedStamps.end(),
                            [](int id) { return id == 7; }));
    EXPECT_EQ(director.stampCache.count({0, layer, 7}), 0u);
    EXPECT_EQ(director.stampCache.count({0, layer, 8}), 1u);
    EXPECT_EQ(director.stampFigurePlacementCache.count({0, 0, layer, 7}), 0u);
    EXPECT_EQ(director.stampFigurePlacementCache.count({0, 0, layer, 8}), 1u);
    // The Director outlives the test, so the entries left for figure 8 are removed.
    director.stampCache.clear();
    director.stampFigurePlacementCache.clear();
    f.drawingStrokePathValid = true;
    // Without a director there are no scene caches to reach, but the figure's own path must still
    // be marked stale.
    invalidateFigureDrawingCaches(f, nullptr);
    EXPECT_FALSE(f.drawingStrokePathValid);
    // The viewer is a local, so the Director must let go of it before it is destroyed.
    director.viewer = nullptr;
}
