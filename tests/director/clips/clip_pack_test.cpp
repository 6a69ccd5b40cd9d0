// Writing the stage back into the edited clip (with and without re-basing it on its content) and
// completing the clip creation that waited for the edit.
#include "director/frame_edit_fixture.h"

#include "geometry/figure_bounding_box.h"
#include "model/group.h"

#include <QTemporaryDir>

namespace {

using vktest::frameOf;

constexpr int kClip = 9;
constexpr int kOtherClip = 4;

// An upright bone figure. A bone of thickness t and length L from p is drawn with round ends, so
// its artwork box (one unit of margin around the paint) is (p.x - t/2 - 1, p.y - t/2 - 1, t + 2,
// L + t + 2); a lying one swaps the sides.
Figure boneFigure(int id, const QPointF& at, double length, double thickness, bool lying = false)
{
    Figure figure;
    figure.id = id;
    figure.thickness = 1.0;
    figure.location = at;
    Segment bone;
    bone.id = 1;
    bone.thickness = thickness;
    bone.location = lying ? QPointF(length, 0.0) : QPointF(0.0, length);
    bone.setLengthAndAngle();
    figure.segments.push_back(bone);
    return figure;
}

// Two upright bones 2 thick whose artwork boxes make up (left, top, 12, 12).
std::vector<Figure> contentIn12Square(double left, double top)
{
    return {boneFigure(101, {left + 2.0, top + 2.0}, 8.0, 2.0),
            boneFigure(102, {left + 10.0, top + 2.0}, 8.0, 2.0)};
}

QRectF artworkBox(const std::vector<Figure>& figures)
{
    QRectF box;
    for (const Figure& figure : figures)
        box = box.united(Utilities::instance().getBoundingBox(figure, Utilities::Artwork).rect);
    return box;
}

// A figure whose one segment shows the clip with its handles at `start` and (0.5, 1).
Figure instanceFigure(int id, int clipId, const QPointF& start)
{
    Figure figure = boneFigure(id, {0.0, 0.0}, 20.0, 1.0);
    figure.segments[0].segGroupId = clipId;
    figure.segments[0].imageStartPoint = start;
    figure.segments[0].imageEndPoint = QPointF(0.5, 1.0);
    return figure;
}

Group emptyClip(int id, double side)
{
    Group clip;
    clip.id = id;
    clip.length = side;
    clip.width = side;
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = Frame();
    return clip;
}

} // namespace

// Opening and finishing an edit belong to the clip-editing session; these stand in for its
// steps around packing and placement: the scene waits aside, the clip's layers are the stage,
// and finishing packs with re-basing, returns to the scene and places the pending creation.
struct ClipPackFixture : vktest::FrameEditFixture
{
    ClipPackFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.groups.clear();
    }
    Group& clip(int id) { return d.groups[static_cast<std::size_t>(d.getGroupPosition(id))]; }
    void openEdit(int clipId)
    {
        ClipEditStackEntry entry;
        entry.parentClipId = d.editingClip ? d.editedClipGroupId : -1;
        entry.parentWasEditing = d.editingClip;
        entry.layers = d.layers;
        entry.pending = d.pendingClipCreate;
        d.clearPendingClipCreate();
        if (!d.editingClip)
            d.stashedSceneLayers = d.layers;
        d.clipEditStack.push_back(entry);
        d.editingClip = true;
        d.editedClipGroupId = clipId;
        d.layers = clip(clipId).layers;
        d.activeLayer = 0;
        d.currentFrame = 0;
    }
    void finishKeepingChanges()
    {
        d.packEditedMovieClip(true);
        const int index = d.getGroupPosition(d.editedClipGroupId);
        d.layers = d.clipEditStack.back().layers;
        d.clipEditStack.pop_back();
        d.editingClip = false;
        d.editedClipGroupId = -1;
        d.placePendingClipInstance(index, false);
        d.clearPendingClipCreate();
    }
    Frame& stageKey() { return d.layers[0].frames.at(0); }
    // New Clip: a figure showing the clip goes into key 0 of layer 0.
    void pendNewClip()
    {
        d.pendingClipCreate.addFigure = true;
        d.pendingClipCreate.clipId = kClip;
        d.pendingClipCreate.addFigureLayer = 0;
        d.pendingClipCreate.addFigureFrame = 0;
    }
    // Replace with Clip: segment 2 of figure 40 in key 0 of layer 0 becomes an instance.
    void pendReplace(double segmentLength)
    {
        d.pendingClipCreate.replaceSegment = true;
        d.pendingClipCreate.clipId = kClip;
        d.pendingClipCreate.layer = 0;
        d.pendingClipCreate.frame = 0;
        d.pendingClipCreate.figureId = 40;
        d.pendingClipCreate.segmentId = 2;
        d.pendingClipCreate.segmentLength = segmentLength;
    }
};

TEST_F(ClipPackFixture, ASaveWritesTheStageIntoTheClipWithoutRebasing)
{
    d.groups = {emptyClip(kClip, 10.0), emptyClip(kOtherClip, 10.0)};
    clip(kOtherClip).layers[0].frames[0] = frameOf({instanceFigure(300, kClip, QPointF(0.5, 0.0))});
    openEdit(kClip);
    // Content far outside the clip's square.
    stageKey().figures = contentIn12Square(40.0, 40.0);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    d.saveProjectTo(folder.filePath(QStringLiteral("edit.vkproj")));

    const Group& saved = clip(kClip);
    ASSERT_EQ(saved.layers.size(), 1u);
    EXPECT_EQ(saved.layers[0].frames.at(0).getFigureIds(), (std::vector<int>{101, 102}));
    EXPECT_EQ(saved.layers[0].frames.at(0).findFigure(101)->location, QPointF(42.0, 42.0));
    EXPECT_EQ(QPointF(saved.x, saved.y), QPointF(0.0, 0.0));
    EXPECT_EQ(saved.length, 10.0);
    EXPECT_EQ(saved.width, 10.0);
    EXPECT_EQ(clip(kOtherClip).layers[0].frames.at(0).figures[0].segments[0].imageStartPoint,
              QPointF(0.5, 0.0));
    EXPECT_TRUE(d.editingClip) << "saving keeps the edit open";
}

TEST_F(ClipPackFixture, ContentWithinOneUnitOfTheSquareIsNotRebased)
{
    d.groups = {emptyClip(kClip, 10.0)};
    openEdit(kClip);
    stageKey().figures = contentIn12Square(-6.0, -6.0);
    ASSERT_EQ(artworkBox(stageKey().figures.toStdVector()), QRectF(-6.0, -6.0, 12.0, 12.0));
    finishKeepingChanges();
    EXPECT_EQ(QPointF(clip(kClip).x, clip(kClip).y), QPointF(0.0, 0.0));
    EXPECT_EQ(clip(kClip).length, 10.0);
    EXPECT_EQ(clip(kClip).layers[0].frames.at(0).findFigure(101)->location, QPointF(-4.0, -4.0));
}

TEST_F(ClipPackFixture, DriftedContentIsCentredAndEveryInstanceFollows)
{
    d.groups = {emptyClip(kClip, 10.0), emptyClip(kOtherClip, 10.0)};
    clip(kOtherClip).layers[0].frames[0] = frameOf({instanceFigure(300, kClip, QPointF(0.5, 0.0))});
    d.layers[0].frames[0] = frameOf({instanceFigure(301, kClip, QPointF(0.5, 0.0))});
    openEdit(kClip);
    stageKey().figures = contentIn12Square(-6.5, -6.0);
    ASSERT_EQ(artworkBox(stageKey().figures.toStdVector()), QRectF(-6.5, -6.0, 12.0, 12.0));
    finishKeepingChanges();

    // The box's centre (-0.5, 0) becomes the clip's origin: the content moves by (0.5, 0).
    const Group& packed = clip(kClip);
    EXPECT_EQ(QPointF(packed.x, packed.y), QPointF(-0.5, 0.0));
    EXPECT_EQ(packed.length, 12.0);
    EXPECT_EQ(packed.width, 12.0);
    EXPECT_EQ(packed.layers[0].frames.at(0).findFigure(101)->location, QPointF(-4.0, -4.0));
    // ((0.5 - 0.5) * 10 + 0.5) / 12 + 0.5 and ((0 - 0.5) * 10 - 0) / 12 + 0.5.
    const QPointF expected(0.5 / 12.0 + 0.5, -5.0 / 12.0 + 0.5);
    const Segment& inClip = clip(kOtherClip).layers[0].frames.at(0).figures[0].segments[0];
    EXPECT_NEAR(inClip.imageStartPoint.x(), 0.5417, 1e-4);
    EXPECT_NEAR(inClip.imageStartPoint.y(), 0.0833, 1e-4);
    // The end point (0.5, 1): (0.5 / 12 + 0.5, 5 / 12 + 0.5).
    EXPECT_NEAR(inClip.imageEndPoint.x(), 0.5 / 12.0 + 0.5, 1e-12);
    EXPECT_NEAR(inClip.imageEndPoint.y(), 5.0 / 12.0 + 0.5, 1e-12);
    // The scene's instance, waiting aside during the edit, follows too.
    const Segment& inScene = stageKey().figures[0].segments[0];
    EXPECT_NEAR(inScene.imageStartPoint.x(), expected.x(), 1e-12);
    EXPECT_NEAR(inScene.imageStartPoint.y(), expected.y(), 1e-12);
}

TEST_F(ClipPackFixture, AnInstanceOnAnEnclosingLevelFollowsANestedRebase)
{
    // Clip 4 is edited from the scene and clip 9 inside it; the instance of 9 in 4 was placed
    // during the edit of 4, so only the stack's copy of 4's stage holds it.
    d.groups = {emptyClip(kClip, 10.0), emptyClip(kOtherClip, 10.0)};
    openEdit(kOtherClip);
    stageKey().figures = {instanceFigure(300, kClip, QPointF(0.5, 0.0))};
    openEdit(kClip);
    stageKey().figures = contentIn12Square(-6.5, -6.0);
    finishKeepingChanges();
    const Segment& onStage = stageKey().figures[0].segments[0];
    EXPECT_NEAR(onStage.imageStartPoint.x(), 0.5 / 12.0 + 0.5, 1e-12);
    EXPECT_NEAR(onStage.imageStartPoint.y(), -5.0 / 12.0 + 0.5, 1e-12);
}

TEST_F(ClipPackFixture, APendingNewClipIsAlwaysRebasedAndNoInstanceIsRemapped)
{
    d.groups = {emptyClip(kClip, 10.0), emptyClip(kOtherClip, 10.0)};
    clip(kOtherClip).layers[0].frames[0] = frameOf({instanceFigure(300, kClip, QPointF(0.5, 0.0))});
    openEdit(kClip);
    pendNewClip();
    // A box (-5, -6, 12, 12) lies within the tolerance and is centred at (1, 0).
    stageKey().figures = contentIn12Square(-5.0, -6.0);
    d.packEditedMovieClip(true);
    EXPECT_EQ(QPointF(clip(kClip).x, clip(kClip).y), QPointF(1.0, 0.0));
    EXPECT_EQ(clip(kClip).length, 12.0);
    EXPECT_EQ(clip(kClip).layers[0].frames.at(0).findFigure(101)->location, QPointF(-4.0, -4.0));
    EXPECT_EQ(clip(kOtherClip).layers[0].frames.at(0).figures[0].segments[0].imageStartPoint,
              QPointF(0.5, 0.0));
}

TEST_F(ClipPackFixture, EmptyContentAndDeletedLookTargets)
{
    d.groups = {emptyClip(kClip, 10.0)};
    clip(kClip).lookTargets = {1, 7};
    openEdit(kClip);
    // Only a figure whose segment 1 remains; segment 7 was deleted during the edit.
    stageKey().figures = {boneFigure(101, {30.0, 30.0}, 8.0, 2.0)};
    d.packEditedMovieClip(false);
    EXPECT_EQ(clip(kClip).lookTargets, std::vector<int>{1});

    // A stage without figures is written and nothing is re-based.
    stageKey().figures.clear();
    d.packEditedMovieClip(true);
    EXPECT_EQ(clip(kClip).layers[0].frames.at(0).figures.size(), 0u);
    EXPECT_EQ(clip(kClip).length, 10.0);
    EXPECT_EQ(QPointF(clip(kClip).x, clip(kClip).y), QPointF(0.0, 0.0));
}

TEST_F(ClipPackFixture, WithoutAnEditNothingIsWritten)
{
    // The clip flagged as edited while the stage still shows the scene (no edit was opened):
    // the scene must not land in the clip.
    d.groups = {emptyClip(kClip, 10.0)};
    d.layers[0].frames[0] = frameOf(contentIn12Square(0.0, 0.0));
    d.editingClip = true;
    d.editedClipGroupId = kClip;
    d.packEditedMovieClip(true);
    EXPECT_EQ(clip(kClip).layers[0].frames.at(0).figures.size(), 0u);
}

TEST_F(ClipPackFixture, DoneAfterNewClipAddsAFigureShowingTheClip)
{
    d.groups = {emptyClip(kClip, 10.0)};
    openEdit(kClip);
    pendNewClip();
    // One bone 38 thick and 60 long from (5, -10): a drawing 40 wide and 100 high centred at
    // (5, 20).
    stageKey().figures = {boneFigure(101, {5.0, -10.0}, 60.0, 38.0)};
    ASSERT_EQ(artworkBox({stageKey().figures[0]}), QRectF(-15.0, -30.0, 40.0, 100.0));
    finishKeepingChanges();

    const Group& made = clip(kClip);
    EXPECT_EQ(made.layers[0].frames.at(0).findFigure(101)->location, QPointF(0.0, -30.0))
        << "moved by (-5, -20)";
    EXPECT_EQ(QPointF(made.x, made.y), QPointF(5.0, 20.0));
    EXPECT_EQ(made.length, 100.0);
    EXPECT_EQ(made.width, 40.0);
    ASSERT_EQ(stageKey().figures.size(), 1u);
    const Figure& added = stageKey().figures[0];
    EXPECT_EQ(added.location, QPointF(5.0, -30.0));
    ASSERT_EQ(added.segments.size(), 1u);
    EXPECT_EQ(added.segments[0].location, QPointF(0.0, 100.0)) << "100 long, pointing down";
    EXPECT_DOUBLE_EQ(added.segments[0].length, 100.0);
    EXPECT_EQ(added.segments[0].segGroupId, kClip);
    EXPECT_EQ(added.segments[0].imageStartPoint, made.handleStart);
    EXPECT_EQ(added.segments[0].imageEndPoint, made.handleEnd);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{added.id});
    EXPECT_EQ(d.activeFigureId, added.id);
}

TEST_F(ClipPackFixture, ASmallNewClipGetsASegmentAsLongAsItsWiderSide)
{
    d.groups = {emptyClip(kClip, 10.0)};
    openEdit(kClip);
    pendNewClip();
    // A lying bone 2 thick and 2 long: a drawing 6 wide and 4 high.
    stageKey().figures = {boneFigure(101, {0.0, 0.0}, 2.0, 2.0, true)};
    ASSERT_EQ(artworkBox({stageKey().figures[0]}).size(), QSizeF(6.0, 4.0));
    finishKeepingChanges();
    EXPECT_EQ(clip(kClip).length, 4.0);
    EXPECT_EQ(clip(kClip).width, 6.0);
    ASSERT_EQ(stageKey().figures.size(), 1u);
    EXPECT_DOUBLE_EQ(stageKey().figures[0].segments[0].length, 6.0);
}

TEST_F(ClipPackFixture, DoneAfterReplaceWithClipShowsTheClipOnTheSegment)
{
    // The scene's figure 40 has a 30-long segment 2 that becomes the clip's instance.
    Figure replaced = boneFigure(40, {70.0, 70.0}, 30.0, 1.0);
    replaced.segments[0].id = 2;
    replaced.segments[0].imageGroupId = 5;
    d.layers[0].frames[0] = frameOf({replaced});
    d.groups = {emptyClip(kClip, 10.0)};
    openEdit(kClip);
    pendReplace(30.0);
    stageKey().figures = contentIn12Square(14.0, -2.0); // centred at (20, 4)
    finishKeepingChanges();

    ASSERT_EQ(QPointF(clip(kClip).x, clip(kClip).y), QPointF(20.0, 4.0));
    const Figure& figure = *stageKey().findFigure(40);
    EXPECT_EQ(figure.location, QPointF(20.0, 4.0 - 15.0));
    const Segment& segment = figure.segments[0];
    EXPECT_EQ(segment.segGroupId, kClip);
    EXPECT_EQ(segment.segGroupFrame, 0);
    EXPECT_EQ(segment.imageGroupId, -1) << "the picture gives way to the clip";
    EXPECT_NEAR(segment.length, 30.0, 1e-9);
    EXPECT_EQ(d.getGroupFrameIndex(0, 5, 0, 40, 2, -1), 0);
    EXPECT_EQ(stageKey().figures.size(), 1u) << "no new figure";
}

TEST_F(ClipPackFixture, APlacementWhoseTargetIsGoneIsSkipped)
{
    d.groups = {emptyClip(kClip, 10.0)};
    openEdit(kClip);
    pendReplace(30.0); // figure 40 is not in the key
    stageKey().figures = contentIn12Square(0.0, 0.0);
    finishKeepingChanges();
    EXPECT_EQ(stageKey().figures.size(), 0u);
    EXPECT_EQ(d.getGroupPosition(kClip), 0) << "the clip stays";

    // New Clip into a key that no longer exists adds nothing.
    d.pendingClipCreate.addFigure = true;
    d.pendingClipCreate.addFigureLayer = 0;
    d.pendingClipCreate.addFigureFrame = 8;
    d.placePendingClipInstance(0, false);
    EXPECT_EQ(d.layers[0].frames.size(), 1u);
    EXPECT_EQ(stageKey().figures.size(), 0u);
}
