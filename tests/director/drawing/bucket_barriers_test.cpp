#include "director/core/director.h"
#include "director/drawing/bucket.h"

#include "common/test_support.h"
#include "director/bucket_clip_scene.h"
#include "director/director_fakes.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/utilities.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QPixmap>

namespace {

using drawingtest::lineSpan;
using drawingtest::lineStroke;
using drawingtest::strokeOf;

Figure inkFigure(int id, std::vector<DrawingStroke> strokes, double thickness = 4.0)
{
    return drawingtest::inkSegmentFigure(id, thickness, std::move(strokes));
}

// A closed square ring of four straight spans, corner (x, y), side s.
DrawingStroke squareRingStroke(double x, double y, double s)
{
    const QPointF a(x, y), b(x + s, y), c(x + s, y + s), d(x, y + s);
    DrawingStroke st = strokeOf({lineSpan(a, b), lineSpan(b, c), lineSpan(c, d), lineSpan(d, a)});
    st.closed = true;
    return st;
}

struct BucketBarrierFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    Frame frame;
    QPainterPath barriers;

    BucketBarrierFixture() { d.bucketHairlines = false; }

    bool gather(std::vector<Director::BucketInkOpenEndpoint>* ends = nullptr,
                std::vector<BlobContourSet>* chains = nullptr, std::vector<int>* ids = nullptr,
                const QRectF* rect = nullptr, bool* skipped = nullptr)
    {
        return d.gatherVectorBucketBarriers(frame, 0, barriers, ends, chains, ids, rect, skipped);
    }
};

TEST(BucketRingMeasures, SignedAreaAndBoundsFollowTheirDefinitions)
{
    const std::vector<QPointF> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_DOUBLE_EQ(polygonSignedArea(square), 100.0);
    EXPECT_DOUBLE_EQ(polygonSignedArea({square.rbegin(), square.rend()}), -100.0);
    EXPECT_DOUBLE_EQ(polygonSignedArea({{0, 0}, {5, 5}}), 0.0);
    // A right triangle with legs 6 and 4.
    EXPECT_DOUBLE_EQ(std::abs(polygonSignedArea({{1, 1}, {7, 1}, {1, 5}})), 12.0);

    EXPECT_EQ(pointsBoundingRect({}), QRectF(0, 0, 0, 0));
    EXPECT_EQ(pointsBoundingRect({{1, 5}, {-2, 3}, {4, -1}}), QRectF(-2, -1, 6, 6));
}

TEST(BucketRingMeasures, MappedPathsKeepPolygonsAndDropLines)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(0, 0, 10, 10);
    path.moveTo(50, 50);
    path.lineTo(60, 50); // two points: no area, dropped
    const QPainterPath mapped =
        mapPathThroughPointMapper(path, [](const QPointF& p) { return p + QPointF(100, 0); });
    EXPECT_EQ(mapped.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(mapped.contains(QPointF(105, 5)));
    EXPECT_FALSE(mapped.contains(QPointF(5, 5)));
    EXPECT_EQ(mapped.toSubpathPolygons().size(), 1);
}

TEST(BucketRingMeasures, AStampCentreLineOfOneSampleIsADot)
{
    Figure f;
    RenderItem item;
    EXPECT_TRUE(stampCenterlineClickEstimate(f, item).isEmpty());
    item.stampCenterline = {{QPointF(10, 10), 0.2}};
    // radius max(0.2 × 0.5, 0.25) = 0.25
    const QRectF box = stampCenterlineClickEstimate(f, item).boundingRect();
    EXPECT_NEAR(box.width(), 0.5, 1e-6);
    item.stampCenterline = {{QPointF(0, 0), 2.0}, {QPointF(20, 0), 6.0}};
    const QPainterPath line = stampCenterlineClickEstimate(f, item);
    // stroked with the larger width, 6: reaches 3 either side of the line
    EXPECT_TRUE(line.contains(QPointF(10, 2.8)));
    EXPECT_FALSE(line.contains(QPointF(10, 3.3)));
}

TEST_F(BucketBarrierFixture, TextNeverBlocks)
{
    Figure f = inkFigure(1, {lineStroke(QPointF(0, 0), QPointF(100, 0))});
    f.text = QStringLiteral("Hello");
    frame.figures.push_back(f);
    std::vector<int> ids;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids));
    EXPECT_TRUE(barriers.isEmpty());
    EXPECT_TRUE(ids.empty());
}

TEST_F(BucketBarrierFixture, AZeroThicknessBoneBlocksOnlyWithHairlinesAtHalfAUnit)
{
    Figure f;
    f.id = 3;
    f.thickness = 10.0;
    Segment bone;
    bone.id = 0;
    bone.thickness = 0.0;
    bone.renderItem.strokedPath.moveTo(0, 0);
    bone.renderItem.strokedPath.lineTo(100, 0);
    f.segments.push_back(bone);
    frame.figures.push_back(f);

    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.isEmpty());

    d.bucketHairlines = true;
    std::vector<int> ids;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids));
    EXPECT_TRUE(barriers.contains(QPointF(50, 0.2))); // half width 0.25
    EXPECT_FALSE(barriers.contains(QPointF(50, 0.35)));
    EXPECT_EQ(ids, std::vector<int>{3});
}

TEST_F(BucketBarrierFixture, InkOfNoWidthBlocksOnlyWithHairlines)
{
    // A line stroke of no width: nothing without hairlines, a hairline under a unit wide with
    // them, as a segment of no thickness.
    frame.figures.push_back(inkFigure(1, {lineStroke(QPointF(0, 0), QPointF(100, 0))}, 0.0));
    std::vector<int> ids;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids));
    EXPECT_FALSE(barriers.contains(QPointF(50, 0)));
    EXPECT_TRUE(ids.empty());
    d.bucketHairlines = true;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids));
    EXPECT_TRUE(barriers.contains(QPointF(50, 0.2)));
    EXPECT_FALSE(barriers.contains(QPointF(50, 0.75)));
    EXPECT_EQ(ids, std::vector<int>{1});
}

TEST_F(BucketBarrierFixture, APlacedBoneIsStrokedWhereItIsDrawn)
{
    Figure f;
    f.id = 4;
    f.thickness = 2.0;
    Segment bone;
    bone.thickness = 1.0;
    bone.capStyle = 2; // flat
    bone.renderItem.strokedPath.moveTo(0, 0);
    bone.renderItem.strokedPath.lineTo(10, 0);
    bone.renderItem.center = QPointF(100, 100);
    bone.renderItem.angle = 90.0; // the local x axis points down the canvas
    f.segments.push_back(bone);
    frame.figures.push_back(f);
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(100, 105)));
    EXPECT_FALSE(barriers.contains(QPointF(105, 100)));
    EXPECT_FALSE(barriers.contains(QPointF(100, 99))); // flat cap: nothing before the start
}

TEST_F(BucketBarrierFixture, AStrokeThinningToNothingLeaksWithoutHairlinesAndHoldsWithThem)
{
    // Full pressure on the left half, none on the right.
    const DrawingStroke s = strokeOf({lineSpan(QPointF(0, 0), QPointF(50, 0), 1.0),
                                      lineSpan(QPointF(50, 0), QPointF(100, 0), 0.0)});
    frame.figures.push_back(inkFigure(1, {s}));
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(20, 0)));
    EXPECT_FALSE(barriers.contains(QPointF(80, 0)));

    d.bucketHairlines = true;
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(20, 0)));
    EXPECT_TRUE(barriers.contains(QPointF(80, 0)));
}

TEST_F(BucketBarrierFixture, TheSearchRectangleDropsOnlyStrokesWithAnAreaFarAway)
{
    frame.figures.push_back(inkFigure(1, {lineStroke(QPointF(0, 0), QPointF(100, 0))}));
    frame.figures.push_back(inkFigure(2, {lineStroke(QPointF(0, 20), QPointF(100, 60))}));
    const QRectF rect(500, 500, 10, 10);
    bool skipped = false;
    std::vector<int> ids;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids, &rect, &skipped));
    EXPECT_TRUE(skipped);
    EXPECT_EQ(ids, std::vector<int>{1}); // the flat horizontal box is never dropped
    EXPECT_TRUE(barriers.contains(QPointF(50, 0)));
    EXPECT_FALSE(barriers.contains(QPointF(50, 40)));

    // A rectangle within the margin (4 wide stroke + 4) of the diagonal keeps it.
    const QRectF near(105, 65, 5, 5);
    EXPECT_FALSE(gather(nullptr, nullptr, &ids, &near, &skipped));
    EXPECT_FALSE(skipped);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST_F(BucketBarrierFixture, AnOpenStrokeGivesTwoEndsPointingOutward)
{
    frame.figures.push_back(inkFigure(1, {lineStroke(QPointF(0, 0), QPointF(100, 0))}, 0.05));
    std::vector<Director::BucketInkOpenEndpoint> ends;
    std::vector<BlobContourSet> chains;
    EXPECT_FALSE(gather(&ends, &chains));
    EXPECT_TRUE(chains.empty());
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].point.x(), 0.0, 1e-9);
    EXPECT_NEAR(ends[0].direction.x(), -1.0, 1e-9);
    EXPECT_NEAR(ends[1].point.x(), 100.0, 1e-9);
    EXPECT_NEAR(ends[1].direction.x(), 1.0, 1e-9);
    for (const auto& e : ends) {
        EXPECT_GE(e.halfWidth, 0.1); // the ink is 0.05 wide
        EXPECT_NEAR(std::hypot(e.direction.x(), e.direction.y()), 1.0, 1e-9);
    }
}

TEST_F(BucketBarrierFixture, AClosedRingGivesItsOutlineAndAnEnclosedRegion)
{
    frame.figures.push_back(inkFigure(7, {squareRingStroke(0, 0, 100)}));
    std::vector<Director::BucketInkOpenEndpoint> ends;
    std::vector<BlobContourSet> chains;
    std::vector<int> ids;
    EXPECT_FALSE(gather(&ends, &chains, &ids));
    EXPECT_TRUE(ends.empty());
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_GE(polygonSignedArea(chains[0].outer), 0.0);
    EXPECT_NEAR(polygonSignedArea(chains[0].outer), 100.0 * 100.0, 100.0);
    EXPECT_TRUE(chains[0].holes.empty());
    EXPECT_EQ(ids, std::vector<int>{7});
    EXPECT_TRUE(barriers.contains(QPointF(0, 50)));
    EXPECT_TRUE(barriers.contains(QPointF(50, 100)));
    EXPECT_FALSE(barriers.contains(QPointF(50, 50)));
}

TEST_F(BucketBarrierFixture, StampOnlyContentStopsTheVectorSearch)
{
    Figure f;
    f.id = 2;
    Segment bone;
    bone.renderItem.hasStampCenterline = true;
    bone.renderItem.stampCenterline = {{QPointF(0, 0), 4.0}, {QPointF(10, 0), 4.0}};
    f.segments.push_back(bone);
    frame.figures.push_back(inkFigure(1, {lineStroke(QPointF(0, 0), QPointF(100, 0))}));
    frame.figures.push_back(f);
    EXPECT_TRUE(gather());

    // Clip content may estimate it from the centre line instead.
    QPainterPath own;
    EXPECT_FALSE(d.gatherFigureBarrierOutlines(f, 0, own, nullptr, nullptr, nullptr, false, nullptr,
                                               nullptr, true));
    EXPECT_TRUE(own.contains(QPointF(5, 1.5)));
}

// Clip content goes through a mapper: its outlines and closed chains are carried to where the
// clip shows them, but its open ends are not bridged. The open line beside the ring has its two
// ends without a mapper.
TEST_F(BucketBarrierFixture, AMapperCarriesOutlinesAndSkipsOpenEnds)
{
    const Figure f = inkFigure(1, {squareRingStroke(0, 0, 10), lineStroke({20, 0}, {40, 0}, "o")});
    const std::function<QPointF(const QPointF&)> shift = [](const QPointF& p) {
        return p + QPointF(1000, 0);
    };
    QPainterPath unmapped;
    std::vector<Director::BucketInkOpenEndpoint> ends;
    EXPECT_FALSE(d.gatherFigureBarrierOutlines(f, 0, unmapped, &ends, nullptr, nullptr, false,
                                               nullptr, nullptr, false));
    EXPECT_EQ(ends.size(), 2u);

    ends.clear();
    QPainterPath out;
    std::vector<BlobContourSet> chains;
    EXPECT_FALSE(d.gatherFigureBarrierOutlines(f, 0, out, &ends, &shift, &chains, false, nullptr,
                                               nullptr, false));
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(out.contains(QPointF(1030, 0)));
    EXPECT_TRUE(out.contains(QPointF(1000, 5)));
    EXPECT_FALSE(out.contains(QPointF(0, 5)));
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_GE(pointsBoundingRect(chains[0].outer).left(), 999.0);
}

TEST_F(BucketBarrierFixture, AnEmptyFrameLeavesEveryOutputEmpty)
{
    std::vector<int> ids{9};
    bool skipped = true;
    barriers.addRect(0, 0, 5, 5);
    EXPECT_FALSE(gather(nullptr, nullptr, &ids, nullptr, &skipped));
    EXPECT_TRUE(barriers.isEmpty());
    EXPECT_EQ(barriers.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(skipped);
}

using buckettest::clipHost;
using buckettest::ringClip;

struct ClipBarrierFixture : BucketBarrierFixture
{
    ClipBarrierFixture()
    {
        d.groups.clear();
        d.images.clear();
        d.imageGroups.clear();
    }
};

TEST_F(ClipBarrierFixture, AClipsContentBlocksWhereTheClipShowsIt)
{
    d.groups.push_back(ringClip(7));
    frame.figures.push_back(clipHost(7, -1));
    std::vector<int> ids;
    EXPECT_FALSE(gather(nullptr, nullptr, &ids));
    // The ring's right side, local x 20, lies at world x 50, 4 wide; its inside stays open.
    EXPECT_TRUE(barriers.contains(QPointF(50, 110)));
    EXPECT_TRUE(barriers.contains(QPointF(51.5, 110)));
    EXPECT_FALSE(barriers.contains(QPointF(53, 110)));
    EXPECT_FALSE(barriers.contains(QPointF(10, 110)));
    EXPECT_TRUE(barriers.contains(QPointF(10, 70))); // top side, local y -20
    EXPECT_EQ(ids, std::vector<int>{20});
}

// A clip segment whose Factor is 0 still shows its clip at full width, and fences the bucket there.
TEST_F(ClipBarrierFixture, AClipOnASegmentOfNoThicknessBlocksWhereItIsDrawn)
{
    d.groups.push_back(ringClip(7));
    Figure host = clipHost(7, -1);
    host.segments[0].thickness = 0.0;
    frame.figures.push_back(host);
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(50, 110)));
    EXPECT_FALSE(barriers.contains(QPointF(53, 110)));
    EXPECT_TRUE(barriers.contains(QPointF(10, 70)));
}

// Between two keys of the clip the barrier follows the pose the canvas draws there, tweened: a
// ring moved 40 to the left by the key at clip frame 10 has, at clip frame 5, its right side at
// local x 0, world x 10 under the host's map (10 + 2x, 110 + 2y), not at the first key's 50.
TEST_F(ClipBarrierFixture, BetweenClipKeysTheBarrierFollowsTheTweenedPose)
{
    Group clip = ringClip(7);
    Frame first = clip.layers[0].frames[0];
    first.tweenType = 1;
    clip.layers[0].frames[0] = first;
    // The same ring drawn 40 to the left.
    using drawingtest::lineSpan;
    const QPointF a(-60, -20), b(-20, -20), c(-20, 20), e(-60, 20);
    DrawingStroke ring =
        drawingtest::strokeOf({lineSpan(a, b), lineSpan(b, c), lineSpan(c, e), lineSpan(e, a)});
    ring.closed = true;
    Frame moved = first;
    moved.figures[0] = drawingtest::inkSegmentFigure(30, 2.0, {ring});
    clip.layers[0].frames[10] = moved;
    d.groups.push_back(clip);
    Figure host = clipHost(7, -1);
    host.segments[0].segGroupFrame = 5;
    frame.figures.push_back(host);
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(10, 110))) << "the tweened right side";
    EXPECT_FALSE(barriers.contains(QPointF(50, 110))) << "the first key's right side";
}

// A clip shown inside a clip's content is not followed: only the outer content fences. The inner
// host stands at (200, 10) in the outer clip, so the inner ring lies there at x 160..240 and
// y 70..150, and in the world, through the outer host's map (10 + 2x, 110 + 2y), at x 330..490
// and y 250..410.
TEST_F(ClipBarrierFixture, AClipInsideAClipsContentIsNotFollowed)
{
    Group outer = ringClip(7);
    Figure innerHost = clipHost(8, -1);
    innerHost.location = QPointF(200, 10);
    outer.layers[0].frames[0].figures.push_back(innerHost);
    d.groups.push_back(outer);
    d.groups.push_back(ringClip(8));
    frame.figures.push_back(clipHost(7, -1));
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(50, 110))) << "the outer ring";
    EXPECT_FALSE(barriers.contains(QPointF(490, 330))) << "the inner ring's right side";
    EXPECT_FALSE(barriers.contains(QPointF(240, 110))) << "the inner ring, placed in no clip";
}

TEST_F(ClipBarrierFixture, ClipsThatCannotBeOutlinedStopTheVectorSearch)
{
    struct Case
    {
        const char* name;
        bool addClip;
        bool keyed;
        bool rubber;
    };
    const Case cases[] = {
        {"no such clip", false, true, false},
        {"a clip without keys", true, false, false},
        {"a rubber limb", true, true, true},
    };
    for (const Case& c : cases) {
        d.groups.clear();
        if (c.addClip) {
            Group g = ringClip(7);
            if (!c.keyed)
                g.layers[0].frames.clear();
            d.groups.push_back(g);
        }
        frame.figures.clear();
        Figure host = clipHost(7, -1);
        host.segments[0].bendy = c.rubber;
        frame.figures.push_back(host);
        EXPECT_TRUE(gather()) << c.name;
    }
}

TEST_F(ClipBarrierFixture, AClipFrameOutsideTheClipShowsItsFirstFrame)
{
    // Key 0 holds the ring; key 1 is empty. Frame 1 shows nothing, -1 and 5 fall back to 0.
    Group g = ringClip(7);
    g.layers[0].frames[1] = Frame();
    d.groups.push_back(g);
    const std::pair<int, bool> cases[] = {{-1, true}, {5, true}, {1, false}, {0, true}};
    for (const auto& [clipFrame, blocks] : cases) {
        frame.figures.clear();
        Figure host = clipHost(7, -1);
        host.segments[0].segGroupFrame = clipFrame;
        frame.figures.push_back(host);
        EXPECT_FALSE(gather());
        EXPECT_EQ(barriers.contains(QPointF(50, 110)), blocks) << clipFrame;
    }
}

TEST_F(ClipBarrierFixture, AnImageBlocksWithItsOpaqueShapePlacedOnTheSegment)
{
    // A 10 × 20 opaque picture whose handle axis, 20 long, lies along a segment 200 long: every
    // picture point (x, y) lands at (10 + 10 (x - 5), 10 + 10 y), x spanning -40..60.
    QPixmap pixmap(10, 20);
    pixmap.fill(Qt::red);
    Image image;
    image.ImageId = 50;
    image.pixmap = pixmap;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 4;
    group.ImageIds = {50};
    d.imageGroups.push_back(group);

    frame.figures.push_back(clipHost(-1, 4));
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(55, 100)));
    EXPECT_TRUE(barriers.contains(QPointF(-35, 200)));
    EXPECT_FALSE(barriers.contains(QPointF(70, 100)));

    // The thickness stretches it across the axis: x spans -90..110.
    frame.figures[0].segments[0].thickness = 2.0;
    EXPECT_FALSE(gather());
    EXPECT_TRUE(barriers.contains(QPointF(100, 100)));
    EXPECT_FALSE(barriers.contains(QPointF(120, 100)));

    // A rubber limb cannot carry a rigid outline.
    frame.figures[0].segments[0].bendy = true;
    EXPECT_TRUE(gather());
}

TEST_F(ClipBarrierFixture, AMissingOrUnusableImageAddsNothing)
{
    QPixmap pixmap(10, 20);
    pixmap.fill(Qt::red);
    Image image;
    image.ImageId = 50;
    image.pixmap = pixmap;
    ImageGroup group;
    group.GroupId = 4;
    group.ImageIds = {50};

    struct Case
    {
        const char* name;
        bool withGroup;
        bool withImage;
        int imageIndex;
        QPointF handleEnd;
    };
    const Case cases[] = {
        {"no image group", false, true, 0, QPointF(0.5, 1)},
        {"no image", true, false, 0, QPointF(0.5, 1)},
        {"an index past the group", true, true, 1, QPointF(0.5, 1)},
        {"an index below -1", true, true, -2, QPointF(0.5, 1)},
        {"coinciding handles", true, true, 0, QPointF(0.5, 0)},
    };
    for (const Case& c : cases) {
        d.images.clear();
        d.imageGroups.clear();
        if (c.withGroup)
            d.imageGroups.push_back(group);
        if (c.withImage)
            d.images.push_back(image);
        frame.figures.clear();
        Figure host = clipHost(-1, 4);
        host.segments[0].imageIndex = c.imageIndex;
        host.segments[0].imageEndPoint = c.handleEnd;
        frame.figures.push_back(host);
        EXPECT_FALSE(gather()) << c.name;
        EXPECT_TRUE(barriers.isEmpty()) << c.name;
    }
    // -1 picks the first picture.
    d.images.assign(1, image);
    d.imageGroups.assign(1, group);
    frame.figures[0].segments[0].imageIndex = -1;
    frame.figures[0].segments[0].imageEndPoint = QPointF(0.5, 1);
    EXPECT_FALSE(gather());
    EXPECT_FALSE(barriers.isEmpty());
}

// A figure of one filled circle of radius 8 about c in clip space, drawn with no line: a
// circle spans its segment, here from 8 left of c to 8 right of it.
Figure filledCircle(int id, const QPointF& c, const QColor& fill)
{
    Segment s;
    s.id = 1;
    s.parent = -1;
    s.type = 1;
    s.filled = true;
    s.thickness = 0.0;
    s.setFillColor(fill);
    s.setLocation(QPointF(16, 0));
    s.setLengthAndAngle();
    Figure f;
    f.id = id;
    f.thickness = 0.0;
    f.location = c - QPointF(8, 0);
    f.addSegment(s);
    return f;
}

TEST_F(ClipBarrierFixture, TheClipSilhouetteHoldsItsInkAndVisibleFillsInClipSpace)
{
    Group g = ringClip(7);
    g.layers[0].frames[0].figures.push_back(filledCircle(31, QPointF(0, 0), QColor(0, 200, 0)));
    g.layers[0].frames[0].figures.push_back(filledCircle(32, QPointF(70, 0), QColor(0, 0, 0, 0)));
    d.groups.push_back(g);
    const Figure host = clipHost(7, -1);

    QPainterPath inkOnly;
    EXPECT_FALSE(d.gatherGroupContentLocalOutline(host, host.segments[0], 0, inkOnly, false));
    EXPECT_TRUE(inkOnly.contains(QPointF(20, 0)));
    EXPECT_FALSE(inkOnly.contains(QPointF(0, 0)));

    QPainterPath withFills;
    EXPECT_FALSE(d.gatherGroupContentLocalOutline(host, host.segments[0], 0, withFills, true));
    EXPECT_TRUE(withFills.contains(QPointF(20, 0)));
    EXPECT_TRUE(withFills.contains(QPointF(5, 0)));
    EXPECT_FALSE(withFills.contains(QPointF(10, 0)));
    EXPECT_FALSE(withFills.contains(QPointF(70, 0))); // the transparent fill adds nothing

    QPainterPath none;
    d.groups.clear();
    EXPECT_TRUE(d.gatherGroupContentLocalOutline(host, host.segments[0], 0, none, true));
}

} // namespace
