/*
 * Runs the director's picture commands on small scenes built in memory, then checks the segments,
 * picture groups, image records, messages and undo records they leave behind. The helpers make
 * coloured pictures, groups and one-segment figures, and the fixture resets the shared director to
 * a known scene before each test. A test fills keys through at(), chooses a target with select(),
 * queues an answer where the command asks a question, and then calls the command. A segment
 * reaches its picture in two steps: its group id picks a group, and its index picks a place in
 * that group's list of image ids. Many checks therefore look at both the list and the index, and
 * again after an undo.
 */
#include "director/frame_edit_fixture.h"

#include "common/test_support.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QPainter>

#include <algorithm>

namespace {

Image solidImage(int id, const QColor& colour, int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(colour);
    Image image;
    image.buildFromPixmap(pixmap);
    image.ImageId = id;
    return image;
}

// The order of the ids matters, because a segment's imageIndex is a place in this list and not an
// image id: with {1, 2, 3}, index 2 shows image 3.
ImageGroup groupOf(int id, std::vector<int> ids)
{
    ImageGroup group;
    group.GroupId = id;
    group.ImageIds = std::move(ids);
    return group;
}

// A figure with one segment (id 1) showing group `group` at `index`.
Figure pictureFigure(int id, int group, int index)
{
    // A group of -1 makes a plain segment without a picture. The angle of a quarter turn and the
    // length of 10 are the values that later checks expect to find again after an undo.
    Figure figure;
    figure.id = id;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = group;
    segment.imageIndex = index;
    segment.angle = M_PI / 2.0;
    segment.length = 10.0;
    figure.segments.push_back(segment);
    return figure;
}

// Leaves one layer without keys, no clips, and one group with id 1 in which index i shows image i
// + 1. Tests add their own keys and selection, since neither is set here.
struct ImageCommandsFixture : vktest::FrameEditFixture
{
    RecordingUserMessages& messages = vktest::userMessages();

    ImageCommandsFixture()
    {
        d.layers.clear();
        d.layers.emplace_back();
        d.currentFrame = 0;
        d.playhead = 0;
        d.images = {solidImage(1, Qt::red, 4, 2), solidImage(2, Qt::green, 4, 2),
                    solidImage(3, Qt::blue, 4, 2)};
        d.imageGroups = {groupOf(1, {1, 2, 3})};
        d.groups.clear();
    }

    // Looking up a frame that has no key creates an empty one. Some tests use this to add keys,
    // but a check that a key is absent must use frames.count() instead, or the check itself would
    // make the key.
    Frame& at(int frame, int layer = 0)
    {
        return d.layers[static_cast<std::size_t>(layer)].frames[frame];
    }
    // The figure must exist on that key, as the pointer found is used without a test. The result
    // refers into the live scene, so look it up again after a command or an undo instead of
    // keeping it.
    const Segment& shownBy(int figureId, int frame = 0, int layer = 0)
    {
        return at(frame, layer).findFigure(figureId)->segments[0];
    }
    // Sets the single selection only; selectedSegments is left as it was. A segment id of -1
    // stands for a figure chosen without a segment.
    void select(int figureId, int segmentId, std::vector<int> frames = {0})
    {
        d.selectedFigures = {figureId};
        d.selectedSegment = segmentId;
        d.selectedFrames = std::move(frames);
    }
};

TEST_F(ImageCommandsFixture, RemovingAPictureRenumbersTheSegmentsThatShowItsGroup)
{
    // Figure 2 is the selected one and shows index 1, so image 2 is removed. Figure 1 moves from
    // index 2 to 1 and still shows image 3; figure 2 moves from 1 to 0 and now shows image 1.
    at(0).figures = {pictureFigure(1, 1, 2), pictureFigure(2, 1, 1)};
    select(2, 1);

    // Anything but Yes changes nothing.
    messages.yesNoAnswers = {false};
    d.removeImage(false);
    EXPECT_EQ(d.imageGroups[0].ImageIds, (std::vector<int>{1, 2, 3}));

    messages.yesNoAnswers = {true};
    d.removeImage(false);
    // The refused question counts too, so the accepted one is the second entry.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Vellumkin"));
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("This will affect any segments that use this image id across all "
                             "frames.\nDo you want to continue?"));
    EXPECT_TRUE(messages.shown[1].yesIsDefault);
    EXPECT_EQ(d.imageGroups[0].ImageIds, (std::vector<int>{1, 3}));
    EXPECT_EQ(shownBy(1).imageIndex, 1);
    EXPECT_EQ(shownBy(2).imageIndex, 0);
    EXPECT_EQ(d.images.size(), 3u) << "the image record stays";

    Undo::instance().undoIt();
    EXPECT_EQ(d.imageGroups[0].ImageIds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownBy(1).imageIndex, 2);
    EXPECT_EQ(shownBy(2).imageIndex, 1);
}

// The strip shows the active layer's keys as pictures of the whole scene: a key of another layer
// renumbered by the removal shows in those of the active layer's keys that fall in its span.
TEST_F(ImageCommandsFixture, RemovingAPictureDrawsTheActiveKeysThatShowAnotherLayersKeyAgain)
{
    // The lookup alone creates the three empty keys of the active layer.
    for (int key : {0, 4, 8})
        at(key);
    at(0).figures = {pictureFigure(1, 1, 1)};
    // Layer 1's key 6 shows from frame 1 to the end: over the active keys 4 and 8.
    d.layers.emplace_back();
    at(0, 1);
    at(6, 1).figures = {pictureFigure(7, 1, 2)};
    d.activeLayer = 0;
    select(1, 1);
    messages.yesNoAnswers = {true};
    // Forget earlier drawing, so that the list holds only what the removal causes.
    rig.viewer.renderedFrames.clear();
    d.removeImage(false);
    ASSERT_EQ(shownBy(7, 6, 1).imageIndex, 1);
    // The clock moves only when told to. Advancing by zero lets work that is due now run, and
    // several turns leave room for work that queues more work.
    for (int turn = 0; turn < 4; ++turn)
        vktest::clock().advance(0);
    // The order of drawing is left open, but the sorted list must match exactly, so a key drawn
    // twice fails as well as one left out. Key 0 changed itself; 4 and 8 show the other layer's
    // key 6.
    std::vector<int> drawn = rig.viewer.renderedFrames;
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 4, 8}));
}

TEST_F(ImageCommandsFixture, RemovingTheOnlyPictureClearsItsSegmentsEverywhereClipsIncluded)
{
    // The picture's id is 2 while its index is 0, so a mix-up of the two would show.
    d.imageGroups = {groupOf(1, {2})};
    d.layers.emplace_back();
    at(0).figures = {pictureFigure(1, 1, 0)};
    at(5, 1).figures = {pictureFigure(7, 1, 0)};
    // A clip whose own layer shows the group: its segment must not keep index 0 of an empty
    // group.
    Group clip;
    clip.id = 40;
    clip.layers.emplace_back();
    clip.layers[0].frames[0].figures = {pictureFigure(9, 1, 0)};
    d.groups.push_back(clip);
    select(1, 1);
    messages.yesNoAnswers = {true};
    d.removeImage(false);

    EXPECT_TRUE(d.imageGroups[0].ImageIds.empty()) << "the group stays, empty";
    // These pointers are taken after the removal and used only before the undo; the checks that
    // follow the undo look the segments up afresh.
    const Segment* segments[] = {&shownBy(1), &shownBy(7, 5, 1),
                                 &d.groups[0].layers[0].frames[0].figures[0].segments[0]};
    for (const Segment* segment : segments) {
        EXPECT_EQ(segment->imageGroupId, -1);
        EXPECT_EQ(segment->imageIndex, 0);
    }
    // One undo brings back both layers, the clip and the group.
    Undo::instance().undoIt();
    EXPECT_EQ(d.imageGroups[0].ImageIds, std::vector<int>{2});
    EXPECT_EQ(shownBy(1).imageGroupId, 1);
    EXPECT_EQ(shownBy(7, 5, 1).imageGroupId, 1);
    EXPECT_EQ(d.groups[0].layers[0].frames[0].figures[0].segments[0].imageGroupId, 1);
}

TEST_F(ImageCommandsFixture, NextAndPreviousCycleThroughTheGroupAndTheUnfixedState)
{
    // Index 2 is the last of three pictures. Next goes 2, -1, 0 and Previous goes back 0, -1, 2,
    // so -1 is a stop of its own between the last picture and the first, with the group still set.
    at(0).figures = {pictureFigure(1, 1, 2)};
    select(1, 1);
    const int records = undoCount();
    d.nextImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, -1);
    d.nextImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, 0);
    d.previousImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, -1);
    d.previousImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, 2);
    EXPECT_EQ(undoCount(), records + 4);
    // Takes back only the last press, from 2 to -1, which leaves three of the four records.
    Undo::instance().undoIt();
    EXPECT_EQ(shownBy(1).imageIndex, -1);

    // A group of one picture is left alone and records nothing.
    d.imageGroups = {groupOf(1, {1})};
    d.nextImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, -1);
    EXPECT_EQ(undoCount(), records + 3);
}

// Of two selected keys only key 0 shows a picture on the picked segment; key 5 holds the figure
// with a plain segment. One press steps key 0 alone, in one record of that key only.
TEST_F(ImageCommandsFixture, NextOverTwoSelectedKeysRecordsOnlyTheKeyItChanged)
{
    at(0).figures = {pictureFigure(1, 1, 0)};
    at(5).figures = {pictureFigure(1, -1, 0)};
    select(1, 1, {0, 5});
    const int records = undoCount();
    d.nextImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, 1);
    EXPECT_EQ(shownBy(1, 5).imageGroupId, -1);
    ASSERT_EQ(undoCount(), records + 1);
    // The count is asserted first because back() needs a record to exist.
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, std::vector<int>{0});
    Undo::instance().undoIt();
    EXPECT_EQ(shownBy(1).imageIndex, 0);
    EXPECT_EQ(shownBy(1, 5).imageGroupId, -1);
}

TEST_F(ImageCommandsFixture, NextInsideATweenSpanStepsAtThePlayhead)
{
    at(0).figures = {pictureFigure(1, 1, 0)};
    // The tween type on key 0 makes the frames up to key 10 a tween span. The playhead at 5 then
    // lies inside it while the selection still names key 0.
    at(0).tweenType = 1;
    at(10).figures = {pictureFigure(1, 1, 0)};
    select(1, 1, {0});
    d.playhead = 5;
    const int records = undoCount();
    d.nextImage(false);
    EXPECT_EQ(shownBy(1).imageIndex, 0) << "the selected key is left alone";
    EXPECT_EQ(undoCount(), records + 1) << "the step at the playhead was recorded";
}

TEST_F(ImageCommandsFixture, NextInsideATweenSpanWithTwoSegmentsSelectedIsOneStep)
{
    // Two picture figures between keys 0 and 10, both segments selected, the playhead on 5: one
    // press steps both pictures from 0 to 1 in a new diamond at 5; one Undo takes the press back
    // whole, the diamond with it; one Redo brings it back.
    for (int frame : {0, 10})
        at(frame).figures = {pictureFigure(1, 1, 0), pictureFigure(2, 1, 0)};
    at(0).tweenType = 1;
    d.selectedFigures = {1, 2};
    // Each pair is a figure id and a segment id. Both figures use segment id 1, so only the figure
    // id tells the two apart.
    d.selectedSegments = {{1, 1}, {2, 1}};
    d.selectedFrames = {0};
    d.playhead = 5;
    // Asks the director what shows at the playhead instead of reading at(5), which would create
    // the very key whose presence is tested below.
    const auto shownAt5 = [this](int figureId) {
        return d.currentSegmentClipSettingAtPlayhead(0, figureId, 1, true);
    };
    ASSERT_EQ(shownAt5(1), 0);
    ASSERT_EQ(shownAt5(2), 0);

    d.nextImage(false);
    EXPECT_EQ(shownAt5(1), 1);
    EXPECT_EQ(shownAt5(2), 1);
    EXPECT_TRUE(d.layers[0].frames.count(5)) << "a diamond holds the step";

    Undo::instance().undoIt();
    EXPECT_EQ(shownAt5(1), 0);
    EXPECT_EQ(shownAt5(2), 0);
    EXPECT_FALSE(d.layers[0].frames.count(5));

    Undo::instance().redo();
    EXPECT_EQ(shownAt5(1), 1);
    EXPECT_EQ(shownAt5(2), 1);
}

TEST_F(ImageCommandsFixture, ScaleToCanvasCoversTheCanvas)
{
    // 1920 x 1080 canvas: L = h * max(1080 / h, 1920 / w), the side that overflows cut off.
    const struct
    {
        int width, height;
        double length;
    } cases[] = {
        {100, 100, 1920.0}, // 100 * max(10.8, 19.2): the width decides
        {100, 10, 1080.0},  // 10 * max(108, 19.2): the height decides
        {10, 100, 19200.0}, // 100 * max(10.8, 192)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        d.images = {solidImage(1, Qt::red, c.width, c.height)};
        d.imageGroups = {groupOf(1, {1})};
        Figure figure = pictureFigure(1, 1, 0);
        // Every value set here differs from the one expected after scaling, so each check proves
        // that the command wrote that value.
        figure.scale = 3.0;
        figure.location = QPointF(40, 50);
        figure.segments[0].thickness = 4.0;
        figure.segments[0].angle = 0.3;
        figure.segments[0].imageStartPoint = QPointF(0.2, 0.1);
        figure.segments[0].imageEndPoint = QPointF(0.7, 0.9);
        at(0).figures = {figure};
        select(1, 1);
        d.scaleImageToCanvas(false);
        const Segment& scaled = shownBy(1);
        EXPECT_DOUBLE_EQ(scaled.length, c.length);
        // The rounded constant is intended: EXPECT_DOUBLE_EQ allows only a few units in the last
        // place, and M_PI / 2.0 is about 3e-9 away, so it would fail here.
        EXPECT_DOUBLE_EQ(scaled.angle, 1.57079633);
        EXPECT_DOUBLE_EQ(scaled.thickness, 1.0);
        // Anchors are fractions of the picture: the middle of its top edge and the middle of its
        // bottom edge.
        EXPECT_EQ(scaled.imageStartPoint, QPointF(0.5, 0.0));
        EXPECT_EQ(scaled.imageEndPoint, QPointF(0.5, 1.0));
        // Starting half a length above the origin centres the upright bone on it: a length of 1920
        // runs from y = -960 to 960.
        EXPECT_EQ(at(0).findFigure(1)->location, QPointF(0, -c.length / 2.0));
        EXPECT_DOUBLE_EQ(at(0).findFigure(1)->scale, 1.0);
        Undo::instance().undoIt();
        EXPECT_DOUBLE_EQ(shownBy(1).length, 10.0);
        EXPECT_DOUBLE_EQ(shownBy(1).thickness, 4.0);
        EXPECT_EQ(at(0).findFigure(1)->location, QPointF(40, 50));
    }
}

TEST_F(ImageCommandsFixture, RotatingMakesANewPictureThatUndoTakesBack)
{
    QImage halves(4, 2, QImage::Format_ARGB32);
    halves.fill(Qt::blue);
    // One red corner in a blue picture gives away the direction of the turn, which the swapped
    // size alone would not.
    halves.setPixelColor(0, 0, Qt::red);
    Image picture;
    picture.buildFromPixmap(QPixmap::fromImage(halves));
    picture.ImageId = 5;
    d.images = {picture};
    d.imageGroups = {groupOf(1, {5})};
    at(0).figures = {pictureFigure(1, 1, 0)};
    select(1, 1);
    messages.yesNoAnswers = {true};
    d.rotateImageCW(false);
    ASSERT_EQ(d.images.size(), 2u);
    const Image& rotated = d.images[1];
    EXPECT_EQ(d.imageGroups[0].ImageIds, std::vector<int>{rotated.ImageId});
    // The new id follows the largest one in use, 5.
    EXPECT_EQ(rotated.ImageId, 6);
    EXPECT_EQ(rotated.pixmap.size(), QSize(2, 4));
    // A quarter turn clockwise takes the top-left corner to the top-right.
    EXPECT_EQ(rotated.pixmap.toImage().pixelColor(1, 0), QColor(Qt::red));
    EXPECT_FALSE(rotated.ImageData.isEmpty());

    Undo::instance().undoIt();
    EXPECT_EQ(d.imageGroups[0].ImageIds, std::vector<int>{5});
    EXPECT_EQ(d.images.size(), 2u) << "the rotated record stays";
}

TEST_F(ImageCommandsFixture, RotatingALinkedPictureWhoseFileIsGoneChangesNothing)
{
    // No pixmap is built, so the picture could come only from the file, and no such file exists.
    Image linked;
    linked.ImageId = 5;
    linked.LinkedExternal = true;
    linked.ImagePath = vktest::testTempDir() + "/gone.png";
    d.images = {linked};
    d.imageGroups = {groupOf(1, {5})};
    at(0).figures = {pictureFigure(1, 1, 0)};
    select(1, 1);
    messages.yesNoAnswers = {true};
    const int records = undoCount();
    d.rotateImageCW(false);
    EXPECT_EQ(d.images.size(), 1u) << "no empty picture was stored";
    EXPECT_EQ(d.imageGroups[0].ImageIds, std::vector<int>{5});
    EXPECT_EQ(undoCount(), records);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Message);
}

TEST_F(ImageCommandsFixture, ClearImagesIsUndone)
{
    at(0).figures = {pictureFigure(1, 1, 2)};
    at(4).figures = {pictureFigure(1, 1, 1)};
    // No segment is chosen, and both keys are selected, so the command must clear the figure on
    // each of them.
    select(1, -1, {0, 4});
    d.clearImages(false);
    EXPECT_EQ(shownBy(1).imageGroupId, -1);
    EXPECT_EQ(shownBy(1, 4).imageGroupId, -1);
    EXPECT_EQ(d.imageGroups.size(), 1u) << "groups are not touched";
    Undo::instance().undoIt();
    EXPECT_EQ(shownBy(1).imageGroupId, 1);
    EXPECT_EQ(shownBy(1).imageIndex, 2);
    EXPECT_EQ(shownBy(1, 4).imageIndex, 1);
}

TEST_F(ImageCommandsFixture, ToggleBackgroundFlipsThePictureOfASingleSegmentFigure)
{
    // The copy shows the same picture under its own segment id, which makes a figure with two
    // picture segments.
    Figure two = pictureFigure(1, 1, 0);
    Segment second = two.segments[0];
    second.id = 2;
    two.segments.push_back(second);
    at(0).figures = {two, pictureFigure(2, 1, 1)};
    select(1, 1);
    d.removeImageBackground(false);
    EXPECT_FALSE(d.images[0].ClearImage) << "two segments: nothing happens";
    select(2, 1);
    // Figure 2 shows index 1, which is image 2 at position 1 of the image list. The flag belongs
    // to the image record, not to the segment.
    d.removeImageBackground(false);
    EXPECT_TRUE(d.images[1].ClearImage);
    EXPECT_FALSE(d.images[0].ClearImage);
}

// Removing the background changes the picture's shape for physics at once, before the canvas has
// drawn the knocked-out picture: the subject alone, not nothing and not the whole picture.
TEST_F(ImageCommandsFixture, RemovingTheBackgroundGivesPhysicsTheSubjectAtOnce)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::white);
    {
        // The painter has its own block so that it has finished with the pixmap before the picture
        // is built from it.
        QPainter painter(&pixmap);
        painter.fillRect(QRect(15, 15, 10, 10), Qt::red);
    }
    Image picture;
    picture.buildFromPixmap(pixmap);
    picture.ImageId = 1;
    d.images = {picture};
    d.imageGroups = {groupOf(1, {1})};
    at(0).figures = {pictureFigure(1, 1, 0)};
    // The anchors (20, 0) and (20, 40) laid on a bone between the same points: picture pixels are
    // scene points.
    const auto shapeBounds = [this] {
        // Starts as a null rectangle, which adds nothing to the union. If no polygon comes back,
        // the result stays null and the comparison fails.
        QRectF united;
        for (const QPolygonF& polygon :
             d.imageSegmentColliderPolygons(shownBy(1), QPointF(20, 0), QPointF(20, 40)))
            united |= polygon.boundingRect();
        return united;
    };
    const auto expectNear = [](const QRectF& got, const QRectF& expected) {
        EXPECT_NEAR(got.left(), expected.left(), 1e-6);
        EXPECT_NEAR(got.top(), expected.top(), 1e-6);
        EXPECT_NEAR(got.right(), expected.right(), 1e-6);
        EXPECT_NEAR(got.bottom(), expected.bottom(), 1e-6);
    };
    // Asking for the shape before the removal matters: a whole-picture shape kept from this call
    // would be caught below.
    expectNear(shapeBounds(), QRectF(0, 0, 40, 40));

    select(1, 1);
    d.removeImageBackground(false);
    ASSERT_TRUE(d.images[0].ClearImage);
    expectNear(shapeBounds(), QRectF(15, 15, 10, 10));
    // Asked again on purpose: a repeated request must give the same subject as the first one.
    expectNear(shapeBounds(), QRectF(15, 15, 10, 10));
}

} // namespace
