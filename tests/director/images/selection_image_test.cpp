/*
 * Turns selected figures of key 0 into a single picture and checks what the scene holds
 * afterwards. The tests fill the key, set d.selectedFigures and call convertSelectionToImage, then
 * read the key, the images, the groups and the undo count; one test instead calls centerAndDraw
 * directly to check pixel sizes. Expected geometry comes from the figures' bounding boxes, which
 * have to be measured before the conversion removes those figures.
 */
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "geometry/figure_bounding_box.h"
#include "model/image.h"
#include "model/image_group.h"

#include <QSignalSpy>

#include <cmath>

namespace {

using vktest::inkFigure;

// Starts from one new layer with no images or groups, so the tests can compare exact counts.
struct SelectionImageFixture : vktest::FrameEditFixture
{
    SelectionImageFixture()
    {
        d.layers.clear();
        d.layers.emplace_back();
        d.currentFrame = 0;
        d.images.clear();
        d.imageGroups.clear();
    }

    Frame& keyZero() { return d.layers[0].frames[0]; }

    // Union of the figures' boxes. Each id must be in key 0: findFigure gives null for a missing
    // one, and the result is dereferenced unchecked.
    QRectF boundsOf(std::initializer_list<int> ids)
    {
        QRectF bounds;
        for (int id : ids)
            bounds =
                bounds.united(Utilities::instance()
                                  .getBoundingBox(*keyZero().findFigure(id), Utilities::Geometry)
                                  .rect);
        return bounds;
    }
};

TEST_F(SelectionImageFixture, TheSelectionBecomesOnePictureWhereTheLowestFigureWas)
{
    for (int id = 1; id <= 6; ++id)
        keyZero().figures.push_back(inkFigure(id, 2, QPointF(10.0 * id, 5.0 * id)));
    // Figure 6 hangs from figure 4, which is converted.
    keyZero().findFigureMutable(6)->attachedFigure = 4;
    const QRectF converted = boundsOf({4, 2});
    // Listed as 4 then 2, so taking the place of the first id selected would give position 3
    // instead of 1.
    d.selectedFigures = {4, 2, 77}; // 77 is not in the key
    const int records = undoCount();
    d.convertSelectionToImage(false);

    // Positions 1 and 3 held figures 2 and 4: the picture takes position 1.
    ASSERT_EQ(keyZero().figures.size(), 5u);
    // Refers into the key's own figures, so it is read only before undoIt() puts the old ones
    // back.
    const Figure& picture = keyZero().figures[1];
    EXPECT_EQ(keyZero().figures[0].id, 1);
    EXPECT_EQ(keyZero().figures[2].id, 3);
    EXPECT_EQ(keyZero().findFigure(4), nullptr);
    EXPECT_EQ(keyZero().findFigure(6)->attachedFigure, -1) << "stays, detached";
    ASSERT_EQ(picture.segments.size(), 1u);
    // Rounded up to whole units; the floor of 1 matters only for an empty extent. With x = 10 and
    // a width of 20.4, the width becomes 21 and the location's x 20.5, the middle of the top edge.
    const double width = std::max(std::ceil(converted.width()), 1.0);
    EXPECT_EQ(picture.location, QPointF(converted.x() + width / 2.0, converted.y()));
    EXPECT_DOUBLE_EQ(picture.segments[0].length, std::max(std::ceil(converted.height()), 1.0));
    EXPECT_DOUBLE_EQ(picture.segments[0].angle, M_PI / 2.0);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    EXPECT_EQ(picture.segments[0].imageGroupId, d.imageGroups[0].GroupId);
    ASSERT_EQ(d.images.size(), 1u);
    // Rendered at twice the drawn size.
    EXPECT_EQ(d.images[0].pixmap.width(), int(std::ceil(2.0 * converted.width())));
    // Doubling comes before rounding: a height of 10.2 gives 21 pixels, not 22.
    EXPECT_EQ(d.images[0].pixmap.height(), int(std::ceil(2.0 * converted.height())));
    EXPECT_EQ(d.selectedFigures, std::vector<int>{picture.id});
    EXPECT_EQ(d.selectedSegment, -1);

    // The whole conversion is one record, so a single undo brings back both figures, the
    // attachment and the absence of a group.
    EXPECT_EQ(undoCount(), records + 1);
    Undo::instance().undoIt();
    ASSERT_EQ(keyZero().figures.size(), 6u);
    EXPECT_EQ(keyZero().figures[1].id, 2);
    EXPECT_EQ(keyZero().figures[3].id, 4);
    EXPECT_EQ(keyZero().findFigure(6)->attachedFigure, 4);
    EXPECT_TRUE(d.imageGroups.empty());
}

TEST_F(SelectionImageFixture, TheSameDrawingTwiceSharesOnePicture)
{
    keyZero().figures.push_back(inkFigure(1, 2));
    d.selectedFigures = {1};
    d.convertSelectionToImage(false);
    Undo::instance().undoIt();
    // Selected anew, because the first conversion replaced the selection with the picture's id.
    d.selectedFigures = {1};
    d.convertSelectionToImage(false);
    ASSERT_EQ(d.imageGroups.size(), 1u) << "the first conversion's group went with its undo";
    EXPECT_EQ(d.images.size(), 1u);
}

// A locked layer keeps its drawing: the conversion is refused, says why, and records nothing.
TEST_F(SelectionImageFixture, ALockedLayerRefusesTheConversionAndSaysSo)
{
    keyZero().figures.push_back(inkFigure(1, 2));
    d.layers[0].locked = true;
    d.selectedFigures = {1};
    const int records = undoCount();
    // A spy records only signals emitted after it is constructed, so it has to precede the call.
    QSignalSpy status(&d, &Director::transientStatusMessage);
    d.convertSelectionToImage(false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    EXPECT_EQ(keyZero().figures[0].id, 1);
    EXPECT_TRUE(d.images.empty());
    EXPECT_TRUE(d.imageGroups.empty());
    EXPECT_EQ(undoCount(), records);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("This layer is locked."));
}

TEST_F(SelectionImageFixture, RenderFactorFollowsTheBoundsAndIsCapped)
{
    struct Case
    {
        QRectF bounds;
        // 0.0 leaves the factor to centerAndDraw: 800 by 600 units get 2, 1200 by 600 get 1. A
        // positive value requests that factor.
        double scale;
        QSize pixels;
        // Expected device pixel ratio. The capped case reports 1.0 although 2.0 was requested.
        double ratio;
    };
    // Partial pixels round up: 10.5 by 3.2 units at factor 2 make 21 by 6.4, hence 21 by 7.
    const Case cases[] = {
        {QRectF(-400, -300, 800, 600), 0.0, QSize(1600, 1200), 2.0},
        {QRectF(-600, -300, 1200, 600), 0.0, QSize(1200, 600), 1.0},
        {QRectF(0, 0, 10.5, 3.2), 2.0, QSize(21, 7), 2.0},
        // Twice 20,000 units would be a 40,000-pixel square; the side stops at 8192.
        {QRectF(0, 0, 20000, 20000), 2.0, QSize(8192, 8192), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.width());
        Frame scratch;
        scratch.figures.push_back(inkFigure(1, 1));
        const QPixmap pixmap = d.centerAndDraw(scratch, c.bounds, c.scale);
        EXPECT_EQ(pixmap.size(), c.pixels);
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
    }
}

TEST_F(SelectionImageFixture, BoundsUnderOneUnitGiveLengthOne)
{
    // A picture 0.5 units high: its segment is half a unit long.
    Image tiny;
    QPixmap pixel(10, 1);
    pixel.fill(Qt::red);
    tiny.buildFromPixmap(pixel);
    tiny.ImageId = 1;
    d.images = {tiny};
    // The segment finds its pixels through the group: imageGroupId 1 leads to this group, whose
    // only entry is image 1.
    ImageGroup group;
    group.GroupId = 1;
    group.ImageIds = {1};
    d.imageGroups = {group};
    Figure figure;
    figure.id = 1;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 1;
    segment.angle = M_PI / 2.0;
    segment.length = 0.5;
    figure.segments.push_back(segment);
    keyZero().figures.push_back(figure);
    const QRectF bounds = boundsOf({1});
    // With a height of one unit or more, the final check would no longer exercise rounding up from
    // a fraction.
    ASSERT_LT(bounds.height(), 1.0) << "the fixture must measure under one unit";
    d.selectedFigures = {1};
    d.convertSelectionToImage(false);
    ASSERT_EQ(keyZero().figures.size(), 1u);
    EXPECT_DOUBLE_EQ(keyZero().figures[0].segments[0].length, 1.0);
}

} // namespace
