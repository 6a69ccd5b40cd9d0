// The figure structure commands: static, anchor and fill toggles, the temporary root, the change
// of root (with its question) and the rip-off, and the forwards of the colour commands.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/image_group.h"
#include "model/polyfill.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"

#include <gtest/gtest.h>

namespace {

constexpr int kMoveTool = 0;
constexpr int kEditTool = 1;
constexpr int kDrawTool = 4;
constexpr int kIkTool = 9;

// Keys 0 and 10 each hold an arm (figure 1, bones 1 to 4 in a chain) and, in key 0, a loose
// arm (figure 2). Key 10's arm is bent, so that only ids and links, not places, match key 0's.
class StructureToggles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf(
            {vktest::armFigure(1, QPointF(0, 0)), vktest::armFigure(2, QPointF(0, 200))});
        d.layers[0].frames[10] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0), 4, 0.3)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        d.selectedSegment = 3;
        d.selectedSegments.clear();
        d.currentTool = kMoveTool;
    }

    Figure& figure(int key, int id) { return *d.layers[0].frames.at(key).findFigureMutable(id); }
    Segment& segment(int key, int figureId, int segmentId)
    {
        Figure& f = figure(key, figureId);
        return f.segments[static_cast<std::size_t>(f.getSegmentPosition(segmentId))];
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    // (id, parent) of every bone in drawing order.
    std::vector<std::pair<int, int>> links(int key, int id)
    {
        std::vector<std::pair<int, int>> out;
        for (const Segment& s : figure(key, id).segments)
            out.emplace_back(s.id, s.parent);
        return out;
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(StructureToggles, StaticOverTwoListedSegmentsReadsTheFirstAndGivesBothItsOpposite)
{
    segment(0, 1, 2).setStatic(true);
    d.selectedSegments = {{1, 2}, {1, 3}};
    d.toggleStatic();
    EXPECT_FALSE(segment(0, 1, 2).isStatic);
    EXPECT_FALSE(segment(0, 1, 3).isStatic);
    d.selectedSegments = {{1, 3}, {1, 2}};
    d.toggleStatic();
    EXPECT_TRUE(segment(0, 1, 2).isStatic);
    EXPECT_TRUE(segment(0, 1, 3).isStatic);
}

TEST_F(StructureToggles, StaticAndAnchorWithoutASegmentDoNothing)
{
    d.selectedSegment = -1;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.toggleStatic();
    d.toggleAnchor();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), count);
}

TEST_F(StructureToggles, AnchorTogglesTheSelectedSegmentAsOneStep)
{
    const std::size_t count = undoCount();
    d.toggleAnchor();
    EXPECT_TRUE(segment(0, 1, 3).anchor);
    EXPECT_EQ(undoCount(), count + 1);
    d.toggleAnchor();
    EXPECT_FALSE(segment(0, 1, 3).anchor);
}

TEST_F(StructureToggles, FillWithoutASegmentTogglesTheFigureAndWithOneFromThatSegment)
{
    d.selectedSegment = -1;
    d.toggleFillCommand();
    EXPECT_TRUE(figure(0, 1).filled);
    d.toggleFillCommand();
    EXPECT_FALSE(figure(0, 1).filled);
    // Nothing selected at all: nothing happens.
    d.selectedFigures.clear();
    const std::size_t count = undoCount();
    d.toggleFillCommand();
    EXPECT_EQ(undoCount(), count);
}

TEST_F(StructureToggles, TheTemporaryRootTogglesWithoutAStepOrAModifiedScene)
{
    d.sceneModified = false;
    const std::size_t count = undoCount();
    d.toggleTempRoot();
    EXPECT_EQ(figure(0, 1).tempRootSegment, 3);
    d.toggleTempRoot();
    EXPECT_EQ(figure(0, 1).tempRootSegment, -1);
    EXPECT_EQ(undoCount(), count);
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(StructureToggles, OnAnAttachedFigureTheTemporaryRootIsOnlyCleared)
{
    figure(0, 1).attachedFigure = 2;
    d.toggleTempRoot();
    EXPECT_EQ(figure(0, 1).tempRootSegment, -1) << "never set";
    figure(0, 1).tempRootSegment = 2;
    d.toggleTempRoot();
    EXPECT_EQ(figure(0, 1).tempRootSegment, -1);
}

TEST_F(StructureToggles, ChangeRootWithTheEditToolDoesNothingAndAsksNothing)
{
    d.currentTool = kEditTool;
    const DirectorSnapshot before = takeDirectorSnapshot();
    d.changeFigureRoot();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(StructureToggles, ChangeRootAnsweredCancelChangesNothing)
{
    vktest::userMessages().yesNoAnswers = {false};
    const DirectorSnapshot before = takeDirectorSnapshot();
    const std::size_t count = undoCount();
    d.changeFigureRoot();
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    const auto& asked = vktest::userMessages().shown.front();
    EXPECT_EQ(asked.title, QStringLiteral("Change Root"));
    EXPECT_TRUE(asked.text.endsWith(QStringLiteral("still line up.\n\nContinue?")));
    EXPECT_FALSE(asked.yesIsDefault) << "Cancel is the default";
    EXPECT_EQ(asked.buttons, RecordingUserMessages::Buttons::YesCancel)
        << "the question offers Yes and Cancel";
    EXPECT_TRUE(asked.noIcon) << "the box shows no icon";
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_EQ(undoCount(), count);
}

TEST_F(StructureToggles, ChangeRootAnsweredYesIsOneStepThatLeavesOnlyTheRebuiltFigureSelected)
{
    d.currentTool = kIkTool;
    vktest::userMessages().yesNoAnswers = {true};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.changeFigureRoot();
    EXPECT_EQ(undoCount(), count + 1);
    EXPECT_EQ(d.selectedSegment, -1);
    EXPECT_EQ(d.selectedFigures, (std::vector<int>{1}));
    // Segment 3's joint is the root now: the bone that hung from it is a root bone.
    const Figure& rebuilt = figure(0, 1);
    int roots = 0;
    for (const Segment& s : rebuilt.segments)
        roots += s.parent == -1 ? 1 : 0;
    EXPECT_GE(roots, 1);
    EXPECT_NE(links(0, 1), (std::vector<std::pair<int, int>>{{1, -1}, {2, 1}, {3, 2}, {4, 3}}));
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(StructureToggles, ChangeRootRenumbersTheFiguresOtherKeysAlike)
{
    vktest::userMessages().yesNoAnswers = {true};
    d.changeFigureRoot();
    // The same bones carry the same ids and hang from the same bones in both keys, so an edit
    // over both keys reaches the same bone in each.
    EXPECT_EQ(links(10, 1), links(0, 1));
    // The loose arm of key 0 is untouched.
    EXPECT_EQ(links(0, 2), (std::vector<std::pair<int, int>>{{1, -1}, {2, 1}, {3, 2}, {4, 3}}));
}

TEST_F(StructureToggles, RipOffWithTheDrawToolDoesNothingAndWithTheMoveToolIsOneStep)
{
    d.currentTool = kDrawTool;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.ripOffSelectedSegment();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), count);

    d.currentTool = kMoveTool;
    d.ripOffSelectedSegment();
    EXPECT_EQ(undoCount(), count + 1);
    EXPECT_EQ(d.layers[0].frames.at(0).figures.size(), 3u) << "a new figure";
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// Change Root at the third bone's tip turns the chain round, and each bone moves one entry up: the
// second bone, which shows a picture sequence, is now carried by the first entry. The picture
// changes on the diamonds after both keys still reach that bone, and undo brings them back.
TEST_F(StructureToggles, ChangeRootTakesTheFollowingImageChangesToTheirBones)
{
    ImageGroup mouths;
    mouths.GroupId = 5;
    mouths.ImageIds = {501, 502, 503};
    d.imageGroups = {mouths};
    for (int key : {0, 10})
        segment(key, 1, 2).imageGroupId = 5;
    const auto diamondChanging = [](int imageIndex) {
        Frame diamond;
        diamond.clipOnlyChange = true;
        ClipChange change;
        change.figureId = 1;
        change.segmentId = 2;
        change.imageIndex = imageIndex;
        diamond.clipChanges.push_back(change);
        return diamond;
    };
    d.layers[0].frames[2] = diamondChanging(2);
    d.layers[0].frames[12] = diamondChanging(1);
    ASSERT_EQ(d.getImageIndex(2, 0, 0, 1, 2, -1), 2);
    ASSERT_EQ(d.getImageIndex(12, 0, 0, 1, 2, -1), 1);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    vktest::userMessages().yesNoAnswers = {true};
    d.changeFigureRoot();

    for (int key : {0, 10}) {
        SCOPED_TRACE(key);
        const Figure& rerooted = figure(key, 1);
        int shows = -1;
        for (const Segment& s : rerooted.segments)
            if (s.imageGroupId == 5)
                shows = s.id;
        ASSERT_NE(shows, -1);
        EXPECT_EQ(d.getImageIndex(key, 0, 0, 1, shows, -1), 0) << "at the key";
        EXPECT_EQ(d.getImageIndex(key + 2, 0, 0, 1, shows, -1), key == 0 ? 2 : 1)
            << "at the diamond";
    }
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// Split Figure on the arm's second bone: the image change on the diamond two frames on goes with
// the bone it changes, so the split-off bone still shows it there; undo brings the diamond's
// record back to the arm.
TEST_F(StructureToggles, RipOffTakesTheFollowingImageChangesAlong)
{
    ImageGroup mouths;
    mouths.GroupId = 5;
    mouths.ImageIds = {501, 502, 503};
    d.imageGroups = {mouths};
    segment(0, 1, 3).imageGroupId = 5;
    segment(0, 1, 3).imageIndex = 0;
    Frame diamond;
    diamond.clipOnlyChange = true;
    ClipChange change;
    change.figureId = 1;
    change.segmentId = 3;
    change.imageIndex = 2;
    diamond.clipChanges.push_back(change);
    d.layers[0].frames[2] = diamond;
    Utilities::instance().setUsedFigureId(2);
    ASSERT_EQ(d.getImageIndex(2, 0, 0, 1, 3, -1), 2);
    ASSERT_EQ(d.getImageIndex(0, 0, 0, 1, 3, -1), 0);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.selectedSegment = 2;
    d.ripOffSelectedSegment();
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 3u);
    const int split = d.layers[0].frames.at(0).figures.back().id;
    EXPECT_EQ(d.getImageIndex(2, 0, 0, split, 3, -1), 2) << "at the diamond";
    EXPECT_EQ(d.getImageIndex(0, 0, 0, split, 3, -1), 0) << "at the key";
    ASSERT_EQ(d.layers[0].frames.at(2).clipChanges.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.at(2).clipChanges[0].figureId, split);
    EXPECT_EQ(d.layers[0].frames.at(2).clipChanges[0].segmentId, 3);

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(d.layers[0].frames.at(2).clipChanges[0].figureId, 1);
}

// A fill over the shoulder joint, the elbow and the hand, and a temporary root on the forearm;
// Split Figure on the upper arm: the fill goes with the arm to the new figure, each corner where
// it was, and the old figure, which no longer holds the forearm, has no temporary root left.
TEST_F(StructureToggles, RipOffKeepsTheFillOnTheJointTheArmHungFrom)
{
    Figure& arm = figure(0, 1);
    Polyfill fill;
    fill.id = 1;
    fill.segmentIds = {1, 2, 3};
    arm.polyfills.push_back(fill);
    Utilities::instance().setUsedFigureId(2);
    d.toggleTempRoot();
    ASSERT_EQ(figure(0, 1).tempRootSegment, 3);
    Utilities& u = Utilities::instance();
    const auto corners = [&u](const Figure& f, const Polyfill& p) {
        std::vector<QPointF> points;
        for (int id : p.segmentIds)
            points.push_back(id == -1 ? f.location : u.getOffset(f, f.getSegment(id), false));
        return points;
    };
    const std::vector<QPointF> shown = corners(figure(0, 1), figure(0, 1).polyfills[0]);
    ASSERT_EQ(shown, (std::vector<QPointF>{{40, 0}, {80, 0}, {120, 0}}));

    d.selectedSegment = 2;
    d.ripOffSelectedSegment();
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 3u);
    const Figure& split = d.layers[0].frames.at(0).figures.back();
    ASSERT_EQ(split.polyfills.size(), 1u);
    EXPECT_EQ(corners(split, split.polyfills[0]), shown);
    EXPECT_TRUE(figure(0, 1).polyfills.empty()) << "one corner is left on the arm";
    EXPECT_EQ(figure(0, 1).tempRootSegment, -1);
}

TEST_F(StructureToggles, TheColourCommandsForwardToThePanel)
{
    d.pickColor();
    d.pickGradientColor();
    EXPECT_EQ(rig.properties.calls, (QStringList{"pickColor", "pickGradientColor"}));
}

} // namespace
