/*
 * Drives the Director's position, angle, length and image-handle setters on a figure held by two
 * selected keyframes, and reads the results back from the model. The position, angle and length
 * setters take a value and a bool: true while a scrub goes on, which keeps one undo record
 * pending, and false to commit it. Those edits change the current keyframe, while the image
 * handles go to every selected one. Undo is judged by record counts and by scene snapshots taken
 * around the edit. The Director and Undo are shared instances, so the fixture rebuilds the layer
 * and the selection before a test runs.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/drawing_ink_preview_bounds.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/utilities.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Figure 1 at (100, 50): segment 1 (length 40, pointing right) with child segment 2.
Figure armFigure()
{
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(100, 50);
    Segment upper;
    upper.id = 1;
    // A segment's location is its vector from the joint it hangs on, so this tip lies at (100 +
    // 40, 50) = (140, 50) in the scene. The length is written by hand and has to match the vector.
    upper.location = QPointF(40, 0);
    upper.length = 40;
    Segment lower;
    lower.id = 2;
    // Hangs this segment on segment 1's tip, which puts its own tip at (140, 50 + 30) = (140, 80),
    // scene y growing downwards.
    lower.parent = 1;
    lower.location = QPointF(0, 30);
    lower.length = 30;
    figure.segments = {upper, lower};
    return figure;
}

// Keyframes 0 and 6, both selected; the current keyframe is 0.
class TransformSetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        for (int key : {0, 6})
            d.layers[0].frames[key] = vktest::frameOf({armFigure()});
        d.activeLayer = 0;
        d.currentFrame = 0;
        // Both keys are selected while the playhead is on 0, so a test can tell an edit of the
        // current keyframe from an edit of the whole selection.
        d.selectedFrames = {0, 6};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
    }

    // The reference points into the keyframe, so it is fetched afresh on each use: adding a figure
    // or replacing the frame would leave an older one dangling.
    Figure& figure(int key) { return *d.layers[0].frames.at(key).findFigureMutable(1); }
    Segment& segment(int key, int id)
    {
        // A negative position would become a huge index in the cast, and at() would throw rather
        // than read outside the list.
        return figure(key).segments.at(
            static_cast<std::size_t>(figure(key).getSegmentPosition(id)));
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(TransformSetters, TypingTheShownPositionRecordsNothingAndYGrowsUpwards)
{
    // The y field shows the scene coordinate negated. For a figure at (100, 50) the fields read
    // 100 and -50, so the first two calls change nothing.
    const std::size_t count = undoCount();
    d.xChanged(100, false);
    d.yChanged(-50, false);
    EXPECT_EQ(undoCount(), count);
    EXPECT_FALSE(d.sceneModified);

    // Typing 100 stores -100, which differs from the stored 50, so this call does record a step.
    d.yChanged(100, false);
    EXPECT_DOUBLE_EQ(figure(0).location.y(), -100);
    EXPECT_EQ(figure(6).location, QPointF(100, 50)) << "only the current keyframe";
    EXPECT_EQ(undoCount(), count + 1);
}

TEST_F(TransformSetters, AScrubOfXIsOneCurrentKeyStep)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    for (double x : {110.0, 120.0, 130.0})
        d.xChanged(x, true);
    EXPECT_TRUE(Undo::instance().isPending());
    // Repeats the last scrubbed value: the commit has to close the pending record even when x no
    // longer changes.
    d.xChanged(130.0, false);
    EXPECT_FALSE(Undo::instance().isPending()) << "the commit closes the scrub";
    // An ASSERT, because back() on the next line needs a record to be there.
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::FrameChange);
    EXPECT_DOUBLE_EQ(figure(0).location.x(), 130.0);
    // Taken before the undo, as the state that the redo has to reach again. The undo itself must
    // go back to x = 100, not to the scrub's 110 or 120.
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(TransformSetters, AngleNinetyPointsDownTheScreen)
{
    // The vector (40, 0) turned to 90 degrees is (40 cos 90, 40 sin 90) = (0, 40), and a positive
    // y is below the root on the screen.
    d.angleChanged(90, false);
    EXPECT_NEAR(segment(0, 1).location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment(0, 1).location.y(), 40.0, 1e-9);
    // getUpdatedAngle answers in radians; the factor is 180 / pi.
    EXPECT_NEAR(segment(0, 1).getUpdatedAngle() * 57.295779513, 90.0, 1e-6);
    EXPECT_EQ(segment(6, 1).location, QPointF(40, 0));
}

// Figure 2 hangs on segment 1's tip (140, 50) with one segment of 20 pointing right. Typing 90
// turns the arm down: the tip is 40 below the root, at (100, 90), and figure 2 turns with it.
TEST_F(TransformSetters, AFigureHungOnTheTurnedTipFollowsIt)
{
    Figure hung;
    hung.id = 2;
    // Set by hand to the tip the figure is attached to, so the scene is consistent before the
    // edit.
    hung.location = QPointF(140, 50);
    hung.attachedFigure = 1;
    hung.attachedSegment = 1;
    Segment s;
    s.id = 1;
    s.location = QPointF(20, 0);
    s.length = 20;
    hung.segments = {s};
    d.layers[0].frames[0].figures.push_back(hung);
    d.angleChanged(90, false);
    const Figure* moved = d.layers[0].frames.at(0).findFigure(2);
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->location.x(), 100.0, 1e-9);
    EXPECT_NEAR(moved->location.y(), 90.0, 1e-9);
    // The turn also reaches the hung figure's own vector: (20, 0) becomes (0, 20).
    EXPECT_NEAR(moved->segments[0].location.x(), 0.0, 1e-9);
    EXPECT_NEAR(moved->segments[0].location.y(), 20.0, 1e-9);
}

// Typing a Length of 80 for segment 1 moves its tip from (140, 50) to (180, 50): figure 2, hung
// on that tip, moves there with it.
TEST_F(TransformSetters, AFigureHungOnTheLengthenedTipFollowsIt)
{
    Figure hung;
    hung.id = 2;
    hung.location = QPointF(140, 50);
    hung.attachedFigure = 1;
    hung.attachedSegment = 1;
    Segment s;
    s.id = 1;
    s.location = QPointF(20, 0);
    s.length = 20;
    hung.segments = {s};
    d.layers[0].frames[0].figures.push_back(hung);
    d.lengthChanged(80, false);
    EXPECT_NEAR(segment(0, 1).location.x(), 80.0, 1e-9);
    const Figure* moved = d.layers[0].frames.at(0).findFigure(2);
    ASSERT_NE(moved, nullptr);
    EXPECT_NEAR(moved->location.x(), 180.0, 1e-9);
    EXPECT_NEAR(moved->location.y(), 50.0, 1e-9);
    // A change of length has no turn to pass on, so this vector is compared without a tolerance.
    EXPECT_EQ(moved->segments[0].location, QPointF(20, 0)) << "moved, not turned";
}

// The key's thumbnail is drawn again when the change is undone, as when it is redone: the strip
// shows the pose the key is back in.
TEST_F(TransformSetters, UndoAndRedoOfAChangeDrawTheKeysThumbnailAgain)
{
    d.angleChanged(90, false);
    // An absolute count: the test relies on the undo list being empty when it starts.
    ASSERT_EQ(undoCount(), 1u);
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "undo" : "redo");
        // Cleared on each pass, so that a drawing made by the edit or by the undo cannot satisfy
        // the check that follows.
        rig.viewer.renderedFrames.clear();
        if (undo)
            Undo::instance().undoIt();
        else
            Undo::instance().redo();
        EXPECT_NE(std::find(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.end(), 0),
                  rig.viewer.renderedFrames.end());
    }
}

TEST_F(TransformSetters, DontRotateChildrenKeepsTheDescendantsAbsoluteAngles)
{
    // With the flag set, the child's root moves with the tip but its vector stays (0, 30).
    segment(0, 1).dontRotateChildren = true;
    d.angleChanged(45, false);
    EXPECT_NEAR(segment(0, 2).location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment(0, 2).location.y(), 30.0, 1e-9);

    // The arm now stands at 45, so typing 135 turns it by 90 and takes the child along: (0, 30)
    // becomes (-30, 0).
    segment(0, 1).dontRotateChildren = false;
    d.angleChanged(135, false);
    EXPECT_NEAR(segment(0, 2).location.x(), -30.0, 1e-9) << "turned with its parent by 90";
    EXPECT_NEAR(segment(0, 2).location.y(), 0.0, 1e-9);
}

TEST_F(TransformSetters, LengthKeepsTheDirectionAndNeedsASegment)
{
    d.lengthChanged(80, false);
    EXPECT_NEAR(segment(0, 1).location.x(), 80.0, 1e-9);
    EXPECT_NEAR(segment(0, 1).location.y(), 0.0, 1e-9);
    // With -1 no segment is selected, and both setters leave the undo list alone although figure 1
    // is still selected. The count is taken after the first edit, so it measures only these two
    // calls.
    d.selectedSegment = -1;
    const std::size_t count = undoCount();
    d.lengthChanged(10, false);
    d.angleChanged(10, false);
    EXPECT_EQ(undoCount(), count);
}

// ---- image handles -----------------------------------------------------------------------------

Image imageOf(int id, int width)
{
    Image image;
    image.ImageId = id;
    QPixmap pixmap(width, 10);
    // Qt leaves the content of a pixmap made from a size undefined until it is filled.
    pixmap.fill(Qt::red);
    image.pixmap = pixmap;
    return image;
}

TEST_F(TransformSetters, AnIndexPastTheGroupShowsItsFirstImage)
{
    // Ids 100, 101 and 102 get widths 11, 12 and 13, so the width tells which picture the getter
    // chose.
    for (int i = 0; i < 3; ++i)
        d.images.push_back(imageOf(100 + i, 11 + i));
    ImageGroup group;
    group.GroupId = 50;
    group.ImageIds = {100, 101, 102};
    d.imageGroups.push_back(group);
    segment(0, 1).imageGroupId = 50;
    // The group has indexes 0 to 2. For 5 the getter falls back to the first entry, image 100 with
    // width 11, and still succeeds.
    segment(0, 1).imageIndex = 5;
    segment(0, 1).imageStartPoint = QPointF(0.25, 0.5);
    QPixmap picture;
    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.getSelectedImageSegmentHandleData(picture, start, end));
    EXPECT_EQ(picture.width(), 11);
    EXPECT_EQ(start, QPointF(0.25, 0.5));

    segment(0, 1).imageGroupId = -1;
    EXPECT_FALSE(d.getSelectedImageSegmentHandleData(picture, start, end)) << "a plain segment";
}

TEST_F(TransformSetters, HandlesAreStoredExactlyInEverySelectedKey)
{
    for (int key : {0, 6})
        segment(key, 1).imageGroupId = 50;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // Nine decimals, so that rounding to fewer places on the way to the model would show.
    const QPointF start(0.123456789, 0.987654321);
    const QPointF end(0.3, 0.7);
    d.changeImageHandles(start, end);
    for (int key : {0, 6}) {
        EXPECT_EQ(segment(key, 1).imageStartPoint, start);
        EXPECT_EQ(segment(key, 1).imageEndPoint, end);
    }
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// A canvas that draws a drawing segment's ink as a plain square.
class InkPreviewViewer : public vktest::FakeViewer
{
public:
    // Ignores the figure and the segment: the getter only needs some picture to hand out, and the
    // tests measure the boxes, not the pixels.
    QPixmap renderDrawingSegmentToPixmap(const Figure&, const Segment&, int size) override
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::blue);
        return pixmap;
    }
};

TEST_F(TransformSetters, InkHandlesFromTheDialogReachTheSegmentItShowedThroughItsBox)
{
    InkPreviewViewer viewer;
    d.setViewer(&viewer);
    Figure ink = vktest::inkFigure(1, 3);
    Segment& s = ink.segments.front();
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 20, 8);
    // Packs the box before the ink enters the scene, so that applying the handles finds it tight
    // and keeps its size. The scene gets a copy, so changes through s have to come before frameOf.
    repackLocalInkRestBoundsToStrokeUnion(ink, s, &Utilities::instance(), true);
    d.layers[0].frames[0] = vktest::frameOf({ink});
    d.selectedFrames = {0};
    d.selectedSegment = -1;

    QPixmap picture;
    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.getSelectedImageSegmentHandleData(picture, start, end));
    const Segment& shown = segment(0, 1);
    const QRectF box =
        drawingSegmentAdjustHandlesPreviewBounds(figure(0), shown, &Utilities::instance());
    // Kept as numbers, because shown refers to the very segment that changeImageHandles is about
    // to edit.
    const double w = shown.inkRestBounds.width();
    const double h = shown.inkRestBounds.height();
    const QPointF movedStart(0.1, 0.2);
    const QPointF movedEnd(0.9, 0.8);
    d.changeImageHandles(movedStart, movedEnd);

    // Where the dialog put each handle, in the segment's rest box: both through the box it showed.
    const auto rest = [&](const QPointF& uv) {
        // A handle is a fraction of the preview box. Size and corner turn it into a rest-space
        // point, and the division makes that a fraction of the rest box: with a box 10 wide
        // starting at -1 and w = 8, 0.1 gives (1 - 1) / 8 = 0.
        return QPointF((uv.x() * box.width() + box.left()) / w,
                       (uv.y() * box.height() + box.top()) / h);
    };
    const Segment& stored = segment(0, 1);
    ASSERT_EQ(stored.inkRestBounds.size(), QSizeF(w, h)) << "the ink was already tight";
    EXPECT_NEAR(stored.imageStartPoint.x(), rest(movedStart).x(), 1e-9);
    EXPECT_NEAR(stored.imageStartPoint.y(), rest(movedStart).y(), 1e-9);
    EXPECT_NEAR(stored.imageEndPoint.x(), rest(movedEnd).x(), 1e-9);
    EXPECT_NEAR(stored.imageEndPoint.y(), rest(movedEnd).y(), 1e-9);
    // The viewer is a local, so the rig's own is put back before it is destroyed.
    d.setViewer(&rig.viewer);
}

// Ink loose in a large rest box is packed tight when the handles are applied, which moves the rest
// space's origin: the handles still land where the dialog showed them on the ink, each the same
// offset from the ink's first point as in the picture.
TEST_F(TransformSetters, InkHandlesFromTheDialogStayOnTheInkWhenItsLooseBoxIsPacked)
{
    InkPreviewViewer viewer;
    d.setViewer(&viewer);
    Figure ink = vktest::inkFigure(1, 3);
    Segment& s = ink.segments.front();
    s.inkLocalSpace = true;
    s.inkRestBounds = QRectF(0, 0, 20, 8);
    repackLocalInkRestBoundsToStrokeUnion(ink, s, &Utilities::instance(), true);
    // Loosen it: the same ink 30 and 40 in from the corner of a box far larger than it.
    const QSizeF tight = s.inkRestBounds.size();
    // Every control point gets the same offset, so the ink keeps its shape and only its place in
    // the box changes.
    for (DrawingStroke& stroke : s.drawingStrokes)
        for (ThickCubic& c : stroke.curves)
            for (QPointF* p : {&c.p0, &c.cp1, &c.cp2, &c.p3})
                *p += QPointF(30, 40);
    s.inkRestBounds = QRectF(0, 0, tight.width() + 200, tight.height() + 150);
    s.imageStartPoint = QPointF(0.5, 0.3);
    s.imageEndPoint = QPointF(0.5, 0.6);
    d.layers[0].frames[0] = vktest::frameOf({ink});
    d.selectedFrames = {0};
    d.selectedSegment = -1;

    QPixmap picture;
    QPointF start;
    QPointF end;
    ASSERT_TRUE(d.getSelectedImageSegmentHandleData(picture, start, end));
    const Segment& shown = segment(0, 1);
    const QRectF box =
        drawingSegmentAdjustHandlesPreviewBounds(figure(0), shown, &Utilities::instance());
    // A copy of the ink's first point in the old rest space; packing moves the stored one.
    const QPointF inkPoint = shown.drawingStrokes[0].curves[0].p0;
    const QPointF movedStart(0.1, 0.2);
    const QPointF movedEnd(0.9, 0.8);
    // Subtracting the ink point makes the result independent of the origin, so it can be compared
    // with one taken after the packing.
    const auto inPicture = [&](const QPointF& uv) {
        return QPointF(uv.x() * box.width() + box.left(), uv.y() * box.height() + box.top()) -
               inkPoint;
    };
    const QPointF startOffset = inPicture(movedStart);
    const QPointF endOffset = inPicture(movedEnd);
    d.changeImageHandles(movedStart, movedEnd);

    const Segment& stored = segment(0, 1);
    // Guards the premise: in a box that had not shrunk, the origin would not have been put to the
    // test.
    ASSERT_LT(stored.inkRestBounds.width(), tight.width() + 200) << "the box was packed";
    const double w = stored.inkRestBounds.width();
    const double h = stored.inkRestBounds.height();
    const QPointF storedInk = stored.drawingStrokes[0].curves[0].p0;
    // The stored handles are fractions of the new box, so they are scaled by its size and measured
    // from the moved ink point.
    const auto onInk = [&](const QPointF& handle) {
        return QPointF(handle.x() * w, handle.y() * h) - storedInk;
    };
    EXPECT_NEAR(onInk(stored.imageStartPoint).x(), startOffset.x(), 1e-6);
    EXPECT_NEAR(onInk(stored.imageStartPoint).y(), startOffset.y(), 1e-6);
    EXPECT_NEAR(onInk(stored.imageEndPoint).x(), endOffset.x(), 1e-6);
    EXPECT_NEAR(onInk(stored.imageEndPoint).y(), endOffset.y(), 1e-6);
    d.setViewer(&rig.viewer);
}

} // namespace
