// Render items of figures drawn with a brush: outlines for ink and tile brushes, stamp centre
// lines for stamp brushes, built through buildRenderItems and reused while nothing changed.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

struct BrushItemsFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    BrushItemsFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
    }
    Frame& key() { return d.layers[0].frames[0]; }
    // A square of four bones 100 long from (0, 0), 8 wide, drawn with the brush.
    Figure& putSquare(int id, int brush)
    {
        Utilities::instance().setUsedFigureId(id);
        Figure f;
        f.id = id;
        f.thickness = 8.0;
        f.drawingStrokeSmoothing = 0.0;
        f.figureBrush = StrokeBrushSettings::defaultsForIndex(brush);
        const QPointF steps[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
        for (int i = 0; i < 4; ++i) {
            Segment s;
            s.id = i + 1;
            s.parent = i == 0 ? -1 : i;
            s.location = steps[i];
            s.setLengthAndAngle();
            f.addSegment(s);
        }
        key().figures.push_back(f);
        return key().figures.back();
    }
    Figure& figure(int id) { return *key().findFigureMutable(id); }
};

TEST_F(BrushItemsFixture, AnInkBrushFigureGetsOneOutlinePerBone)
{
    putSquare(3, 3);
    figure(3).segments[2].imageGroupId = 0; // a picture bone takes no part
    d.buildRenderItems(key(), 0, 3, false);
    const Figure& f = figure(3);
    for (const Segment& s : f.segments) {
        const RenderItem& item = s.renderItem;
        EXPECT_FALSE(item.hasStampCenterline);
        if (s.id == 3) {
            EXPECT_FALSE(d.segmentContributesToFigureBrush(f, s));
            EXPECT_FALSE(item.hasBrushOutline);
            continue;
        }
        EXPECT_TRUE(d.segmentContributesToFigureBrush(f, s));
        ASSERT_TRUE(item.hasBrushOutline) << s.id;
        EXPECT_EQ(item.brushOutline, StrokeGeometry::buildBrushSegmentOutline(
                                         f, s, f.figureBrush, 0.0, &Utilities::instance(), 0.0));
        // The canvas and the bucket ask the controller and get the same outline.
        EXPECT_EQ(d.buildBrushSegmentOutline(f, s), item.brushOutline);
    }
    // Bone 1 runs from (0, 0) to (100, 0), 8 wide.
    EXPECT_TRUE(f.segments[0].renderItem.brushOutline.contains(QPointF(50, 3.8)));
    EXPECT_FALSE(f.segments[0].renderItem.brushOutline.contains(QPointF(50, 4.3)));

    // Without a built item the controller builds the outline itself.
    Segment bare = f.segments[0];
    bare.renderItem = RenderItem();
    EXPECT_EQ(d.buildBrushSegmentOutline(f, bare), f.segments[0].renderItem.brushOutline);

    // A figure without a brush keeps plain items.
    figure(3).figureBrush = StrokeBrushSettings();
    d.buildRenderItems(key(), 0, 3, false);
    for (const Segment& s : figure(3).segments)
        EXPECT_FALSE(s.renderItem.hasBrushOutline);
}

TEST_F(BrushItemsFixture, UnchangedFiguresReuseTheirOutlines)
{
    putSquare(3, 3);
    putSquare(4, 52);
    d.buildRenderItems(key(), 0, 3, false);
    d.buildRenderItems(key(), 0, 4, false);
    const std::uint64_t first = d.brushOutlineBuilds;
    EXPECT_EQ(first, 8u);
    const QPainterPath kept = figure(3).segments[1].renderItem.brushOutline;
    d.buildRenderItems(key(), 0, 3, false);
    d.buildRenderItems(key(), 0, 4, false);
    EXPECT_EQ(d.brushOutlineBuilds, first);
    EXPECT_EQ(figure(3).segments[1].renderItem.brushOutline, kept);

    // Moving a bone, thickening the figure or changing the brush's jitter rebuilds its figure.
    figure(3).segments[0].location = QPointF(100, 20);
    d.buildRenderItems(key(), 0, 3, false);
    EXPECT_EQ(d.brushOutlineBuilds, first + 4);
    EXPECT_NE(figure(3).segments[1].renderItem.brushOutline, kept);
    figure(4).figureBrush.hasWidthJitterAmount = true;
    figure(4).figureBrush.widthJitterAmount = 0.6;
    d.buildRenderItems(key(), 0, 4, false);
    EXPECT_EQ(d.brushOutlineBuilds, first + 8);
    figure(4).thickness = 9.0;
    d.buildRenderItems(key(), 0, 4, false);
    EXPECT_EQ(d.brushOutlineBuilds, first + 12);
}

TEST_F(BrushItemsFixture, AStampFigureKeepsItsPlacementsWhileItsGeometryHolds)
{
    putSquare(5, 100);
    d.buildRenderItems(key(), 0, 5, false);
    const Figure& f = figure(5);
    for (const Segment& s : f.segments) {
        ASSERT_TRUE(s.renderItem.hasStampCenterline);
        EXPECT_FALSE(s.renderItem.hasBrushOutline);
        std::vector<StampCenterlineSample> expected;
        StrokeGeometry::buildStampCenterlineSamples(f, s, 0.0, &Utilities::instance(), expected);
        ASSERT_EQ(s.renderItem.stampCenterline.size(), expected.size());
        EXPECT_EQ(s.renderItem.stampCenterline.size(), 19u);
        EXPECT_EQ(s.renderItem.stampCenterline[3].position, expected[3].position);
    }
    StampPlacementEntry* entry = d.getOrBuildStampPlacements(0, 0, 5, figure(5), Qt::black);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->hasAnchors);
    const std::uint64_t built = entry->useTick;
    ASSERT_EQ(d.stampFigurePlacementCache.size(), 1u);

    // Rebuilt with nothing changed: the placements stay and are found again.
    d.buildRenderItems(key(), 0, 5, false);
    EXPECT_EQ(d.stampFigurePlacementCache.size(), 1u);
    EXPECT_EQ(d.getOrBuildStampPlacements(0, 0, 5, figure(5), Qt::black)->useTick, built);

    // A bone moved: the signature changes and the placements go.
    figure(5).segments[1].location = QPointF(10, 100);
    d.buildRenderItems(key(), 0, 5, false);
    EXPECT_TRUE(d.stampFigurePlacementCache.empty());
    EXPECT_EQ(d.brushFigureGeometrySignatures.at({0, 5}),
              StrokeGeometry::figureBrushGeometrySignature(figure(5), &Utilities::instance()));
    // Switched to an ink brush, the figure forgets its signature.
    figure(5).figureBrush = StrokeBrushSettings::defaultsForIndex(3);
    d.buildRenderItems(key(), 0, 5, false);
    EXPECT_FALSE(d.brushFigureGeometrySignatures.count({0, 5}));
}

// An arm drawn with the brush: the upper arm from (0, -150) down to the elbow (0, 0) is a rubber
// piece, drawn by the chain of the forearm on to the hand (150, 0); 8 wide.
struct RubberBrushArm : BrushItemsFixture
{
    static constexpr int kArm = 7;
    Figure armWithBend(int brush, double bend)
    {
        Figure f;
        f.id = kArm;
        f.setLocation(QPointF(0.0, -150.0));
        f.thickness = 8.0;
        f.drawingStrokeSmoothing = 0.0;
        f.figureBrush = StrokeBrushSettings::defaultsForIndex(brush);
        f.figureBrush.hasWidthJitterAmount = true;
        f.figureBrush.widthJitterAmount = 0.0;
        f.figureBrush.hasSpacing = true;
        f.figureBrush.spacing = 0.2;
        Segment upper;
        upper.id = 1;
        upper.location = QPointF(0.0, 150.0);
        upper.setLengthAndAngle();
        upper.rubber = true;
        upper.rubberBend = bend;
        Segment fore;
        fore.id = 2;
        fore.parent = 1;
        fore.location = QPointF(150.0, 0.0);
        fore.setLengthAndAngle();
        f.addSegment(upper);
        f.addSegment(fore);
        return f;
    }
    // Keys at 0 and 10 that differ only in the bend, tweened in between.
    void putKeys(int brush, double bendAt0, double bendAt10)
    {
        Utilities::instance().setUsedFigureId(kArm);
        d.layers[0].frames.clear();
        for (const auto& [frame, bend] : {std::pair{10, bendAt10}, std::pair{0, bendAt0}}) {
            Frame& key = d.layers[0].frames[frame];
            key.tweenType = 1;
            key.figures.push_back(armWithBend(brush, bend));
            d.buildRenderItems(key, 0, kArm, false);
        }
        d.invalidateFinalFrameCache();
    }
    static const Segment& forearm(const Frame& frame) { return frame.figures.at(0).segments[1]; }
};

// The limb's centre line runs through two cubic spans whose elbow handle grows with the bend;
// worked by hand (see the window test of the same arm), the middles of the spans are at
//   bend 0: (-1.99, -67.61) and (67.61, 1.99)
//   bend 3: (-12.60, -78.22) and (78.22, 12.60)
// 11.8 and 10.8 from the other bend's line, farther than the brush's 4 either side.
const QPointF kRubberArmMiddlesBend0[] = {{-1.99, -67.61}, {67.61, 1.99}};
const QPointF kRubberArmMiddlesBend3[] = {{-12.60, -78.22}, {78.22, 12.60}};

TEST_F(RubberBrushArm, TheRubberBendCommandReshapesTheOutlineTheCanvasAndBucketRead)
{
    putKeys(52, 3.0, 3.0);
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.selectedFigures = {kArm};
    d.selectedSegment = 1;
    const std::uint64_t before = d.brushOutlineBuilds;
    d.setSegmentRubberBend(0.0, false);
    EXPECT_GT(d.brushOutlineBuilds, before);
    const Figure& f = *d.layers[0].frames[0].findFigure(kArm);
    ASSERT_DOUBLE_EQ(f.segments[0].rubberBend, 0.0);
    const QPainterPath outline = d.buildBrushSegmentOutline(f, f.segments[1]);
    for (const QPointF& p : kRubberArmMiddlesBend0)
        EXPECT_TRUE(outline.contains(p)) << p.x() << "," << p.y();
    for (const QPointF& p : kRubberArmMiddlesBend3)
        EXPECT_FALSE(outline.contains(p)) << p.x() << "," << p.y();
}

TEST_F(RubberBrushArm, AnInBetweenOfKeysDifferingOnlyInBendIsDrawnWithItsOwnBend)
{
    // Bends 0 and 6: halfway the bend is 3. Key 0 was built last, so its outlines are the ones
    // the figure last kept.
    putKeys(52, 0.0, 6.0);
    const Frame between = d.getFinalFrame(5, 0, false);
    ASSERT_DOUBLE_EQ(between.figures.at(0).segments[0].rubberBend, 3.0);
    const RenderItem& item = forearm(between).renderItem;
    ASSERT_TRUE(item.hasBrushOutline);
    for (const QPointF& p : kRubberArmMiddlesBend3)
        EXPECT_TRUE(item.brushOutline.contains(p)) << p.x() << "," << p.y();
    for (const QPointF& p : kRubberArmMiddlesBend0)
        EXPECT_FALSE(item.brushOutline.contains(p)) << p.x() << "," << p.y();
}

TEST_F(RubberBrushArm, AnInBetweenOfKeysDifferingOnlyInBendPlacesItsOwnStamps)
{
    putKeys(100, 0.0, 6.0);
    Frame& first = d.layers[0].frames[0];
    const StampPlacementEntry* atKey =
        d.getOrBuildStampPlacements(0, 0, kArm, *first.findFigureMutable(kArm), Qt::black);
    ASSERT_NE(atKey, nullptr);
    ASSERT_TRUE(atKey->hasAnchors);

    Frame between = d.getFinalFrame(5, 0, false);
    const StampPlacementEntry* entry =
        d.getOrBuildStampPlacements(5, 0, kArm, between.figures.at(0), Qt::black);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->hasAnchors);
    // Stamps 8 across, 0.2 of that apart or closer: one lies within 1 of any point of the line.
    const auto nearest = [&](const QPointF& p) {
        double best = 1e9;
        for (const StampAnchorGpu& a : entry->anchors)
            best = std::min(best, std::hypot(a.anchorPosX - p.x(), a.anchorPosY - p.y()));
        return best;
    };
    for (const QPointF& p : kRubberArmMiddlesBend3)
        EXPECT_LT(nearest(p), 1.0) << p.x() << "," << p.y();
    for (const QPointF& p : kRubberArmMiddlesBend0)
        EXPECT_GT(nearest(p), 10.0) << p.x() << "," << p.y();
}
