#include "director/core/director.h"

#include "common/ink_shapes.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/drawing/stamp_placements.h"
#include "drawing/drawing_test_helpers.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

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
        // The Director outlives each test: what earlier tests placed is not this scene's.
        d.stampFigurePlacementCache.clear();
        d.stampSegmentPlacementCache.clear();
        d.stampFigurePlacementIndex.clear();
        d.stampSegmentPlacementIndex.clear();
    }
    Frame& key(int k = 0) { return d.layers[0].frames[k]; }
    // Asks for every figure's stamps at a key as the canvas does: stroke by stroke when the
    // strokes are styled one by one, else for the whole figure.
    void paintStamps(int frame = 0)
    {
        Utilities& u = Utilities::instance();
        for (Figure& f : key(frame).figures) {
            const QColor colour = f.getColor();
            if (!d.figureDrawingUsesPerStrokeStampStyle(f)) {
                d.getOrBuildStampPlacements(frame, 0, f.id, f, colour);
                continue;
            }
            const std::uint64_t geometry = StrokeGeometry::figureBrushGeometrySignature(f, &u);
            for (const Segment& segment : std::as_const(f.segments))
                for (std::size_t i = 0; i < segment.drawingStrokes.size(); ++i)
                    d.getOrBuildStampPlacementsForDrawingStroke(frame, 0, f.id, segment.id, int(i),
                                                                f, colour, geometry);
        }
    }
    // Figure 3 with one stamp stroke (placed as a whole) and figure 4 with two (placed stroke by
    // stroke); figure 3's stroke is the active one.
    void putTwoStampFigures()
    {
        putStampFigure(3, 1);
        putStampFigure(4, 2);
        d.selectedFigures = {3};
        d.selectedFrames = {0};
        d.activeInkSegmentId = 1;
        d.activeDrawingStrokeIndex = 0;
    }
    // What the canvas needs for that scene at one frame: one whole-figure entry and two stroke
    // entries, each found again by its content.
    void expectOnlyTheShownPlacements()
    {
        EXPECT_EQ(d.stampFigurePlacementCache.size(), 1u);
        EXPECT_EQ(d.stampFigurePlacementIndex.size(), 1u);
        EXPECT_EQ(d.stampSegmentPlacementCache.size(), 2u);
        EXPECT_EQ(d.stampSegmentPlacementIndex.size(), 2u);
    }
    bool noPlacementsHeld() const
    {
        return d.stampFigurePlacementCache.empty() && d.stampSegmentPlacementCache.empty() &&
               d.stampFigurePlacementIndex.empty() && d.stampSegmentPlacementIndex.empty();
    }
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

// A boiling figure's stamps take a new scatter with each hold of frames, whatever its wobble
// amplitude (a file may hold 0, below anything the slider offers).
TEST_F(StampFixture, ABoilingBrushFiguresStampsFollowEachHoldOfFrames)
{
    for (const double amplitude : {0.0, 1.5}) {
        SCOPED_TRACE(amplitude);
        d.stampFigurePlacementCache.clear();
        d.stampSegmentPlacementCache.clear();
        d.stampFigurePlacementIndex.clear();
        d.stampSegmentPlacementIndex.clear();
        d.layers[0].frames.clear();
        Utilities::instance().setUsedFigureId(5);
        Figure f;
        f.id = 5;
        f.figureBrush = stampBrushSettings();
        f.wobble = true;
        f.wobbleBoil = true;
        f.wobbleBoilHoldFrames = 2;
        f.wobbleAmplitude = amplitude;
        Segment bone;
        bone.id = 1;
        bone.renderItem.hasStampCenterline = true;
        bone.renderItem.stampCenterline = {{QPointF(0, 0), 4.0}, {QPointF(30, 0), 4.0}};
        f.segments.push_back(bone);
        key(0).figures.push_back(f);
        key(8) = Frame(); // the key at 0 covers frames 0 to 7
        Figure& live = key(0).figures.back();
        const Segment& segment = std::as_const(live.segments)[0];
        // Frames 0 and 1 are one hold, frame 4 the third: the seed is the figure's (5 x 1000 +
        // 911) with the hold number times 31337 mixed in.
        for (const int frame : {0, 1, 4}) {
            SCOPED_TRACE(frame);
            StampPlacementEntry* entry =
                d.getOrBuildStampPlacementsForSegment(frame, 0, 5, 1, live, segment, Qt::black, 77);
            ASSERT_NE(entry, nullptr);
            const std::uint32_t hold = std::uint32_t(frame / 2);
            EXPECT_EQ(std::uint32_t(entry->gpuParams.rngSeed),
                      (5u * 1000u + 911u) ^ (hold * 31337u));
        }
    }
}

TEST_F(StampFixture, ANewOrOpenedProjectHoldsNoPlacementsOfTheOneBefore)
{
    // The project opened below: one empty key, saved before the stamp figures are drawn.
    const QString folder = vktest::testTempDir();
    ASSERT_TRUE(d.saveProjectTo(folder + QStringLiteral("/saved.vkproj")));
    // The project being edited is not opened again over itself: a copy of it is.
    const QString saved = folder + QStringLiteral("/no_stamps.vkproj");
    QFile::remove(saved);
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/saved.vkproj"), saved));
    const std::vector<std::pair<const char*, std::function<void()>>> replacements{
        {"open",
         [&] {
             vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
             EXPECT_TRUE(d.openProject(saved));
         }},
        {"new", [&] { d.clearProject(640, 480); }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        putTwoStampFigures();
        paintStamps();
        ASSERT_FALSE(noPlacementsHeld());
        replace();
        EXPECT_TRUE(noPlacementsHeld());
    }
}

// Scrubbing over two keys places their stamps at each; an edit makes them all stale, and the
// canvas then shows one frame again.
TEST_F(StampFixture, StrokeEditsLeaveOnlyThePlacementsTheCanvasShows)
{
    putTwoStampFigures();
    key(4) = key(0);
    for (Figure& f : key(4).figures)
        f.setLocation(f.location + QPointF(30, 0));
    paintStamps();
    expectOnlyTheShownPlacements();
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        paintStamps(0);
        paintStamps(4);
        ASSERT_EQ(d.stampFigurePlacementCache.size(), 2u);
        ASSERT_EQ(d.stampSegmentPlacementCache.size(), 4u);
        // Each width is a new shape for figure 3's stamps at the key being edited.
        d.setDrawingStrokeThickness(2.0 + step, false);
        ASSERT_DOUBLE_EQ(key().findFigure(3)->segments[0].drawingStrokes[0].thickness, 2.0 + step);
        paintStamps();
        expectOnlyTheShownPlacements();
        const Figure& edited = *key().findFigure(3);
        EXPECT_EQ(d.stampFigurePlacementCache.begin()->second.geometrySignature,
                  StrokeGeometry::figureBrushGeometrySignature(edited, &Utilities::instance()));
        // Drawn again unchanged, nothing is built again.
        const std::uint64_t ticks = d.stampPlacementUseTick;
        paintStamps();
        EXPECT_EQ(d.stampPlacementUseTick, ticks);
    }
}

// A swatch edit recolours the figures linked to it without clearing the scene's caches: the
// recoloured stamps replace the old ones under their frame, and so must their content index.
TEST_F(StampFixture, SwatchEditsLeaveOnlyThePlacementsTheCanvasShows)
{
    putTwoStampFigures();
    const QString swatch = d.addProjectLinkedSwatch(GradientData::solid(QColor(200, 0, 0)), {});
    for (Figure& f : key().figures)
        f.colorLink = ColorLink{true, swatch};
    paintStamps();
    expectOnlyTheShownPlacements();
    for (int step = 1; step <= 8; ++step) {
        SCOPED_TRACE(step);
        const QColor colour(200 - 20 * step, 10 * step, 0);
        ASSERT_TRUE(d.updateProjectLinkedSwatch(swatch, GradientData::solid(colour), {}));
        ASSERT_EQ(key().findFigure(3)->getColor().rgba(), colour.rgba());
        paintStamps();
        expectOnlyTheShownPlacements();
        EXPECT_EQ(d.stampFigurePlacementCache.begin()->second.rgba, colour.rgba());
    }
}

// A stamp stroke in a file may hold a span far longer than any stage: opened, it is sampled with
// a bounded count that still runs evenly from one end of the span to the other, and its stamps
// are placed without the canvas stalling. An ordinary span keeps one step per 4 units.
TEST_F(StampFixture, AnOpenedStampStrokeWithAVastSpanIsSampledWithinBounds)
{
    Figure& drawn = putStampFigure(3, 0);
    drawn.segments[0].drawingStrokes.push_back(
        drawingtest::lineStroke(QPointF(0, 0), QPointF(82, 0), QStringLiteral("near")));
    drawn.segments[0].drawingStrokes.push_back(
        drawingtest::lineStroke(QPointF(0, 40), QPointF(4.0e6, 40), QStringLiteral("far")));
    const QString folder = vktest::testTempDir();
    ASSERT_TRUE(d.saveProjectTo(folder + QStringLiteral("/vast_saved.vkproj")));
    const QString file = folder + QStringLiteral("/vast.vkproj");
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/vast_saved.vkproj"), file));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    ASSERT_TRUE(d.openProject(file));

    const Figure* figure = std::as_const(d.layers[0].frames[0]).findFigure(3);
    ASSERT_NE(figure, nullptr);
    ASSERT_EQ(figure->segments.size(), 1u);
    const Segment& segment = figure->segments[0];
    ASSERT_EQ(segment.drawingStrokes.size(), 2u);
    Utilities& u = Utilities::instance();
    const DrawingInkSampleOptions options =
        buildDrawingInkSegmentSampleContext(*figure, segment, &u).options;
    const struct
    {
        double length;
        double y;
        std::size_t steps; // 82 / 4 rounded up for the near span; the bound for the far one
    } rows[] = {{82.0, 0.0, 21}, {4.0e6, 40.0, 4096}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].length);
        const std::vector<DrawingStrokeSample> samples = collectDrawingStrokeSamplesForStroke(
            *figure, segment.drawingStrokes[i], &segment, &u, options);
        ASSERT_EQ(samples.size(), rows[i].steps + 1);
        const double step = rows[i].length / double(rows[i].steps);
        for (std::size_t k = 0; k < samples.size(); ++k) {
            EXPECT_NEAR(samples[k].point.x(), step * double(k), 1e-6 * rows[i].length);
            EXPECT_NEAR(samples[k].point.y(), rows[i].y, 1e-6);
        }
    }

    paintStamps();
    ASSERT_EQ(d.stampSegmentPlacementCache.size(), 2u);
    for (const auto& [key, entry] : d.stampSegmentPlacementCache)
        EXPECT_TRUE(entry.hasAnchors);
}

// A shift below 0.0001 on both axes is no move: the stamps laid out for the figure stay where
// they are and the answer tells the caller to lay them out again. A shift of 0.001 moves them.
TEST_F(StampFixture, AShiftTooSmallToSeeMovesNoStamp)
{
    Figure& f = putStampFigure(3, 1);
    paintStamps();
    ASSERT_EQ(d.stampFigurePlacementCache.size(), 1u);
    const auto anchorsNow = [this] {
        std::vector<QPointF> out;
        for (const auto& [key, entry] : d.stampFigurePlacementCache)
            for (const StampAnchorGpu& a : entry.anchors)
                out.emplace_back(a.anchorPosX, a.anchorPosY);
        return out;
    };
    const std::vector<QPointF> laidOut = anchorsNow();
    ASSERT_FALSE(laidOut.empty());
    const std::uint64_t geometry =
        StrokeGeometry::figureBrushGeometrySignature(f, &Utilities::instance());
    for (const QPointF delta : {QPointF(0.00005, 0.0), QPointF(0.00009, -0.00009)}) {
        EXPECT_FALSE(translateStampPlacementsOfFigure(d, 0, 3, geometry, geometry, delta));
        EXPECT_EQ(anchorsNow(), laidOut);
    }
    EXPECT_TRUE(translateStampPlacementsOfFigure(d, 0, 3, geometry, geometry, {0.001, 0.0}));
    const std::vector<QPointF> moved = anchorsNow();
    ASSERT_EQ(moved.size(), laidOut.size());
    for (std::size_t i = 0; i < moved.size(); ++i)
        EXPECT_NEAR(moved[i].x() - laidOut[i].x(), 0.001, 1e-5) << i;
}

// A figure's brush outlines are dropped from the current key only, and only when the figure is
// there: on a frame that is not a key, or for a figure the key lacks, they stay.
TEST_F(StampFixture, BrushOutlinesAreDroppedForTheFigureOnTheCurrentKeyAlone)
{
    putStampFigure(3, 1);
    QPainterPath outline;
    outline.addRect(0, 0, 10, 10);
    const auto giveOutlines = [&] {
        Segment& segment = key().figures[0].segments[0];
        segment.renderItem.brushOutline = outline;
        segment.renderItem.hasBrushOutline = true;
        d.brushOutlineCache[{0, 3}] = BrushOutlineCacheEntry();
    };
    const auto kept = [&] {
        return key().figures[0].segments[0].renderItem.hasBrushOutline &&
               d.brushOutlineCache.count({0, 3}) == 1;
    };
    giveOutlines();
    d.currentFrame = 5;
    d.invalidateBrushSegmentOutlineCacheForFigure(0, 3);
    EXPECT_TRUE(kept()) << "frame 5 is no key";
    d.currentFrame = 0;
    d.invalidateBrushSegmentOutlineCacheForFigure(0, 9);
    EXPECT_TRUE(kept()) << "figure 9 is not on the key";
    d.invalidateBrushSegmentOutlineCacheForFigure(1, 3);
    EXPECT_TRUE(kept()) << "there is no layer 1";

    paintStamps();
    ASSERT_FALSE(d.stampFigurePlacementCache.empty());
    d.invalidateBrushSegmentOutlineCacheForFigure(0, 3);
    EXPECT_FALSE(key().figures[0].segments[0].renderItem.hasBrushOutline);
    EXPECT_TRUE(key().figures[0].segments[0].renderItem.brushOutline.isEmpty());
    EXPECT_EQ(d.brushOutlineCache.count({0, 3}), 0u);
    EXPECT_TRUE(d.stampFigurePlacementCache.empty()) << "its stamps are laid out again too";
}

} // namespace
