#include "director/core/director.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStampBrush = 150;

StrokeBrushSettings stampBrushSettings()
{
    StrokeBrushSettings brush;
    brush.index = kStampBrush;
    return brush;
}

struct StampFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    StampFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = 4;
    }
    Frame& key(int k = 0) { return d.layers[0].frames[k]; }
    // A drawing figure with one segment of stamp-brushed strokes.
    Figure& putStampFigure(int id, int strokes)
    {
        Utilities::instance().setUsedFigureId(id);
        Figure f;
        f.id = id;
        f.thickness = 6.0;
        f.figureBrush = stampBrushSettings();
        Segment ink;
        ink.id = 1;
        for (int i = 0; i < strokes; ++i)
            ink.drawingStrokes.push_back(drawingtest::lineStroke(
                QPointF(0, 20.0 * i), QPointF(80, 20.0 * i), QStringLiteral("s%1").arg(i)));
        f.segments.push_back(ink);
        key().figures.push_back(f);
        return key().figures.back();
    }
};

TEST_F(StampFixture, APolylineEntryNeedsAStampBrushAndTwoPoints)
{
    StampPlacementEntry entry;
    StrokeBrushSettings round;
    round.index = 3;
    EXPECT_FALSE(d.buildStampPlacementEntryFromPolyline(entry, {QPointF(0, 0), QPointF(50, 0)}, {},
                                                        4.0, 1.0, round, Qt::black, 1, 0, nullptr));
    EXPECT_FALSE(d.buildStampPlacementEntryFromPolyline(
        entry, {QPointF(0, 0)}, {}, 4.0, 1.0, stampBrushSettings(), Qt::black, 1, 0, nullptr));
    ASSERT_TRUE(d.buildStampPlacementEntryFromPolyline(entry, {QPointF(0, 0), QPointF(50, 0)}, {},
                                                       0.1, 1.0, stampBrushSettings(), Qt::red, 7,
                                                       42, nullptr));
    EXPECT_TRUE(entry.hasAnchors);
    EXPECT_TRUE(entry.paramsPacked);
    EXPECT_EQ(entry.gpuParams.brushIndex, kStampBrush);
    EXPECT_EQ(entry.gpuParams.figureId, 7);
    EXPECT_EQ(entry.gpuParams.rngSeed, 42);
    // Widths that sample below 0.5 still place stamps 0.5 wide.
    for (const StampAnchorGpu& a : entry.anchors)
        EXPECT_GE(a.tipDiameter, 0.5f);
}

TEST_F(StampFixture, AStrokeSeededWhileDrawingIsFoundByTheFirstPerStrokeRequest)
{
    Figure& f = putStampFigure(3, 1);
    d.selectedFigures = {3};
    d.seedStampPlacementsForNewestDrawingStrokeFromPolyline({QPointF(0, 0), QPointF(80, 0)}, {},
                                                            6.0, 1.0, -1, -1, false);
    ASSERT_EQ(d.stampSegmentPlacementCache.size(), 1u);
    const std::uint64_t tick = d.stampPlacementUseTick;
    const QColor colour = f.getColor();
    const std::uint64_t geometry =
        StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
    StampPlacementEntry* entry =
        d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 1, 0, f, colour, geometry);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->useTick, tick); // not built again
    EXPECT_EQ(d.stampPlacementUseTick, tick);

    // Invalidating the figure drops the entry and its content index.
    d.invalidateStampPlacementCacheForFigure(0, 3);
    EXPECT_TRUE(d.stampSegmentPlacementCache.empty());
    EXPECT_TRUE(d.stampSegmentPlacementIndex.empty());
}

// World ink on a rubber limb is bent, widened and tapered by the limb's warp when it is drawn:
// its stamps are placed without the segment's thickness, which the warp applies, as the limb's
// ink meshes are. Off the rubber limb the thickness widens the stamps itself.
TEST_F(StampFixture, WorldInkOnARubberLimbLeavesItsWidthToTheLimb)
{
    Utilities& u = Utilities::instance();
    u.setUsedFigureId(3);
    Figure f;
    f.id = 3;
    f.thickness = 6.0;
    f.figureBrush = stampBrushSettings();
    f.setLocation(QPointF(0.0, -150.0));
    Segment upper = vktest::boneAlong(1, -1, {0.0, 150.0});
    upper.rubber = true;
    f.addSegment(upper);
    // The forearm, twice as thick as a plain segment, from the elbow (0, 0) to the hand
    // (150, 0), its ink a line along it in world space.
    Segment forearm = vktest::boneAlong(2, 1, {150.0, 0.0});
    forearm.thickness = 2.0;
    forearm.imageStartPoint = QPointF(0.0, 0.5);
    forearm.imageEndPoint = QPointF(1.0, 0.5);
    forearm.drawingStrokes.push_back(drawingtest::lineStroke({5, 0}, {145, 0}, "arm"));
    f.addSegment(forearm);
    key().figures.push_back(f);
    Figure& placed = key().figures.back();
    ASSERT_TRUE(u.drawingSegmentHasRubberWarp(placed, placed.segments[1]));

    auto firstDiameter = [&]() {
        const std::uint64_t geometry = StrokeGeometry::figureBrushGeometrySignature(placed, &u);
        const StampPlacementEntry* entry =
            d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 2, 0, placed, Qt::black, geometry);
        EXPECT_TRUE(entry && entry->hasAnchors);
        return entry && !entry->anchors.empty() ? double(entry->anchors.front().tipDiameter) : 0.0;
    };
    const double onRubber = firstDiameter();
    placed.segments[0].rubber = false;
    d.invalidateStampPlacementCacheForFigure(0, 3);
    ASSERT_FALSE(u.drawingSegmentHasRubberWarp(placed, placed.segments[1]));
    const double plain = firstDiameter();
    ASSERT_GT(onRubber, 0.0);
    EXPECT_NEAR(plain / onRubber, 2.0, 1e-6);
}

TEST_F(StampFixture, ANewGenerationMakesEveryEntryStale)
{
    Figure& f = putStampFigure(3, 1);
    const std::uint64_t geometry =
        StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
    StampPlacementEntry* first =
        d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 1, 0, f, Qt::black, geometry);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->hasAnchors);
    const std::uint64_t built = first->useTick;
    EXPECT_EQ(
        d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 1, 0, f, Qt::black, geometry)->useTick,
        built);
    ++d.stampPlacementGeneration;
    EXPECT_GT(
        d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 1, 0, f, Qt::black, geometry)->useTick,
        built);
    // A stroke index out of range, or a brush that does not stamp, gives nothing.
    EXPECT_EQ(d.getOrBuildStampPlacementsForDrawingStroke(0, 0, 3, 1, 5, f, Qt::black, geometry),
              nullptr);
}

TEST_F(StampFixture, TwoStampStrokesSwitchToPerStrokePlacements)
{
    Figure& one = putStampFigure(3, 1);
    EXPECT_FALSE(d.figureDrawingUsesPerStrokeStampStyle(one));
    Figure& two = putStampFigure(4, 2);
    EXPECT_TRUE(d.figureDrawingUsesPerStrokeStampStyle(two));
    Figure plain;
    EXPECT_FALSE(d.figureDrawingUsesPerStrokeStampStyle(plain));
}

TEST_F(StampFixture, ABrushFigureAfterItsKeyReusesTheKeysPlacements)
{
    // A brush figure without drawing strokes: its segment's render item carries the centre line.
    Utilities::instance().setUsedFigureId(5);
    Figure f;
    f.id = 5;
    f.figureBrush = stampBrushSettings();
    Segment bone;
    bone.id = 1;
    bone.renderItem.hasStampCenterline = true;
    bone.renderItem.stampCenterline = {{QPointF(0, 0), 4.0}, {QPointF(30, 0), 4.0}};
    f.segments.push_back(bone);
    key(0).figures.push_back(f);
    key(6) = Frame(); // the key at 0 covers frames 0 to 5
    Figure& live = key(0).figures.back();
    const Segment& segment = std::as_const(live.segments)[0];
    StampPlacementEntry* atKey =
        d.getOrBuildStampPlacementsForSegment(0, 0, 5, 1, live, segment, Qt::black, 77);
    ASSERT_NE(atKey, nullptr);
    ASSERT_TRUE(atKey->hasAnchors);
    const std::uint64_t ticks = d.stampPlacementUseTick;
    StampPlacementEntry* later =
        d.getOrBuildStampPlacementsForSegment(3, 0, 5, 1, live, segment, Qt::black, 77);
    EXPECT_EQ(later, atKey);
    EXPECT_EQ(d.stampPlacementUseTick, ticks);
}

} // namespace
