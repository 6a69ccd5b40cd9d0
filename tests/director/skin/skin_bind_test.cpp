// The bind tool's host and rig on the Director: rest placement of a rig on its picture, arming a
// host and the pose held meanwhile, the rig scope and its one-step gestures, the overlay the
// canvas draws, and the chain, solver and mesh-edge settings as the tool options bar sets them.
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/skin/skin_rest.h"
#include "director/skin_rig_scene.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBindTool = 20;

// Posed away from rest: bone 11 points down 60 long, bone 12 right 40 long.
Figure riggedFigure()
{
    // Host 10 runs from (0, 0) to (0, 100), so the posed tips are (0, 160) for bone 11 and (40,
    // 160) for bone 12. At rest they are (100, 100) and (100, 200). One vector tells the two
    // states apart: bone 11 is (0, 60) posed and (100, 0) at rest.
    return skinrig::riggedFigure({0, 60}, {40, 0});
}

// Figure 2: a plain line no host lists. Figure 3: an image host 30 with no bones.
Figure plainFigure()
{
    Figure figure;
    figure.id = 2;
    figure.location = QPointF(500, 500);
    figure.addSegment(skinrig::segment(20, -1, {100, 0}));
    return figure;
}

Figure bareHostFigure()
{
    Figure figure;
    figure.id = 3;
    Segment host = skinrig::segment(30, -1, {0, 100});
    // The image group makes the segment a host; its bone list stays empty, which is the case the
    // tests need this figure for.
    host.imageGroupId = 0;
    figure.addSegment(host);
    return figure;
}

class SkinBindTest : public skinrig::RigTest
{
protected:
    void SetUp() override
    {
        setUpRig({0, 5, 10}, {riggedFigure(), plainFigure(), bareHostFigure()});
        // The figures got their ids by hand, so Utilities is told that these are in use.
        for (int id : {1, 2, 3})
            Utilities::instance().setUsedFigureId(id);
    }
    void TearDown() override
    {
        // Leaves the tool while the scene and the rig still exist, because leaving can edit the
        // scene: it unbinds a host whose only bone is itself.
        if (d->currentTool == kBindTool)
            d->setActiveTool(0);
        d->setTopBar(nullptr);
        RigTest::TearDown();
    }

    // Selects the keys as the timeline does, with the playhead left on key 0.
    void selectKeys(const std::vector<int>& keys)
    {
        // The playhead is set after the selection, so the test starts on key 0 whatever key the
        // selection call made current.
        d->setFrameSelectionAbsKeys(keys, false);
        d->currentFrame = 0;
    }
    Frame& key(int k) { return d->layers[0].frames.at(k); }
    Segment& hostAt(int k, int figureId = 1, int hostId = 10)
    {
        // The reference points into the key's segment list. Adding or erasing segments, or setting
        // the keys anew, ends its validity, so tests call this again after such a change. The host
        // has to exist in that key, as the position is used unchecked.
        Figure& figure = figureAt(k, figureId);
        return figure.segments[std::size_t(figure.getSegmentPosition(hostId))];
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
};

// ---- rest placement ----------------------------------------------------------------------------

TEST_F(SkinBindTest, PlacingBonesPutsParentsFirstWhateverTheListOrder)
{
    Figure& figure = figureAt(0);
    Segment& host = figure.segments[0];
    // The child is listed before its parent: placing in list order would hang bone 12 from bone
    // 11's posed tip, and it would move again when its parent is placed.
    host.skinBones = {skinrig::bone(12, {5.5, 1}, {5.5, 2}), skinrig::bone(11, {0.5, 1}, {5.5, 1})};
    const SkinArtSpace space = skinArtSpaceFor(*d, host);
    EXPECT_EQ(space.size, QPointF(40, 200));
    skinPlaceBoneSegments(figure, 10, space, &Utilities::instance());
    // Joints are fractions of the 40 x 200 picture, whose full height the host covers with 100
    // units, half a unit per pixel. Measured from the host's start at (0.5, 0), the joint (5.5, 1)
    // lies (5.5 - 0.5) x 40 x 0.5 = 100 to the right and 1 x 200 x 0.5 = 100 down.
    skinrig::expectNear(skinrig::tipOf(figure, 11), {100, 100}, "bone 11");
    skinrig::expectNear(skinrig::tipOf(figure, 12), {100, 200}, "bone 12");
    // The vector runs from bone 11's rest tip (100, 100) to (100, 200). Measured from the posed
    // tip (0, 160) it would have been (100, 40).
    skinrig::expectNear(skinrig::segmentOf(figure, 12).location, {0, 100}, "bone 12 vector");
    EXPECT_NEAR(skinrig::segmentOf(figure, 12).length, 100.0, 1e-9);

    // An excluded parent does not hold its child back; the parent itself stays where it is.
    Figure second = riggedFigure();
    // The last argument marks bone 11 as excluded. It keeps its posed tip at (0, 160), and bone 12
    // is laid from there, so its tip still reaches (100, 200).
    second.segments[0].skinBones = {skinrig::bone(12, {5.5, 1}, {5.5, 2}),
                                    skinrig::bone(11, {0.5, 1}, {5.5, 1}, false)};
    skinPlaceBoneSegments(second, 10, space, &Utilities::instance());
    skinrig::expectNear(skinrig::segmentOf(second, 11).location, {0, 60}, "excluded bone 11");
    skinrig::expectNear(skinrig::tipOf(second, 12), {100, 200}, "bone 12 under an excluded parent");
}

TEST_F(SkinBindTest, ClearingABindingPutsTheTipBackAtThePictureAndKeepsTheMeshEdge)
{
    const struct
    {
        const char* name;
        bool hasPicture;
        QPointF location;
    } cases[] = {{"with a picture frame", true, {0, 80}}, {"without one", false, {30, 40}}};
    for (const auto& c : cases) {
        Segment s = skinrig::segment(10, -1, {30, 40});
        s.imageGroupId = 0;
        s.hasPicture = c.hasPicture;
        // Filled in both cases, so that hasPicture alone decides whether the tip moves to it.
        s.picture = QPointF(0, 80);
        s.pictureOrigin = QPointF(3, 4);
        s.skinBones = {skinrig::bone(10, {0.5, 0}, {0.5, 1})};
        s.rigidity = {1, 0, 1};
        s.curvedChain = true;
        s.flexiSolver = true;
        // Differs from the default of 24, so a reset would be noticed.
        s.meshEdge = 18;
        skinClearBinding(s);
        EXPECT_EQ(s.location, c.location) << c.name;
        // The length has to follow the vector: 80 when the tip goes back to the picture, and 50
        // for the untouched (30, 40).
        EXPECT_NEAR(s.length, std::hypot(c.location.x(), c.location.y()), 1e-9) << c.name;
        EXPECT_TRUE(s.skinBones.empty()) << c.name;
        EXPECT_TRUE(s.rigidity.empty()) << c.name;
        EXPECT_FALSE(s.hasPicture) << c.name;
        EXPECT_EQ(s.picture, QPointF()) << c.name;
        EXPECT_EQ(s.pictureOrigin, QPointF()) << c.name;
        EXPECT_FALSE(s.curvedChain) << c.name;
        EXPECT_FALSE(s.flexiSolver) << c.name;
        EXPECT_EQ(s.meshEdge, 18.0) << c.name;
    }
}

TEST_F(SkinBindTest, TheHostBoneIsAddedFirstOnlyWhenTheListLacksIt)
{
    Segment host = skinrig::segment(10, -1, {0, 100});
    host.imageStartPoint = QPointF(0.25, 0.1);
    host.imageEndPoint = QPointF(0.75, 0.9);
    // The host's own entry is present, though second and excluded. That is enough: nothing is
    // added or reordered, and its joints stay as they are.
    host.skinBones = {skinrig::bone(11, {0, 0}, {1, 1}),
                      skinrig::bone(10, {0.1, 0.2}, {0.3, 0.4}, false)};
    skinEnsureHostBone(host);
    ASSERT_EQ(host.skinBones.size(), 2u);
    EXPECT_EQ(host.skinBones[1].start, QPointF(0.1, 0.2));
    // The picture frame is filled in all the same, from the host's present vector.
    EXPECT_TRUE(host.hasPicture);
    EXPECT_EQ(host.picture, QPointF(0, 100));

    // Now the entry for 10 is missing. The new one goes in front, takes its joints from the
    // segment's image handles, and starts included with strength 0.
    host.skinBones = {skinrig::bone(11, {0, 0}, {1, 1})};
    skinEnsureHostBone(host);
    ASSERT_EQ(host.skinBones.size(), 2u);
    EXPECT_EQ(host.skinBones[0].id, 10);
    EXPECT_EQ(host.skinBones[0].start, QPointF(0.25, 0.1));
    EXPECT_EQ(host.skinBones[0].end, QPointF(0.75, 0.9));
    EXPECT_TRUE(host.skinBones[0].included);
    EXPECT_EQ(host.skinBones[0].strength, 0.0);
    EXPECT_EQ(host.skinBones[1].id, 11);
}

TEST_F(SkinBindTest, OnlyBonesOtherThanTheHostAndItsParentThatExistCountAsBoneSegments)
{
    Figure figure = riggedFigure();
    // A copy, so that the new parent does not reach the figure.
    Segment host = skinrig::segmentOf(figure, 10);
    host.parent = 12;
    // None of the three counts: 10 is the host, 12 its parent, and 99 has no segment in the
    // figure.
    host.skinBones = {skinrig::bone(10, {}, {}), skinrig::bone(12, {}, {}),
                      skinrig::bone(99, {}, {})};
    EXPECT_FALSE(skinHostHasBoneSegments(figure, host));
    // An excluded bone still counts, since only its existence matters here.
    host.skinBones.push_back(skinrig::bone(11, {}, {}, false));
    EXPECT_TRUE(skinHostHasBoneSegments(figure, host));
}

// ---- arming and the held pose ------------------------------------------------------------------

TEST_F(SkinBindTest, ArmingPutsTheRigAtRestHoldsThePoseAndSyncsTheBar)
{
    TopBar bar;
    d->setTopBar(&bar);
    // All three settings differ from their defaults, so a bar that was not synced would fail the
    // checks at the end.
    hostAt(0).curvedChain = true;
    hostAt(0).flexiSolver = true;
    hostAt(0).meshEdge = 30;
    // The second argument may be a bone: the Director finds the host 10 that lists it, selects the
    // host and keeps 12 as the selected bone.
    ASSERT_TRUE(d->skinArmHost(1, 12));
    EXPECT_EQ(d->skinHostFigureId, 1);
    EXPECT_EQ(d->skinHostSegmentId, 10);
    EXPECT_EQ(d->skinSelectedBoneId, 12);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 10);
    ASSERT_EQ(d->selectedSegments.size(), 1u);

    ASSERT_TRUE(d->skinHeldPose.active);
    EXPECT_EQ(d->skinHeldPose.boneIds, (std::vector<int>{10, 11, 12}));
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 11), {100, 100}, "bone 11 at rest");
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 12), {100, 200}, "bone 12 at rest");
    // The freeze keeps the host's two ends, which the rest placement does not move.
    skinrig::expectNear(d->skinFreezeStart, {0, 0}, "freeze start");
    skinrig::expectNear(d->skinFreezeEnd, {0, 100}, "freeze end");
    // The other keyframes keep their pose.
    EXPECT_EQ(skinrig::segmentOf(figureAt(5), 11).location, QPointF(0, 60));

    EXPECT_EQ(bar.bindChainModeToggle->currentIndex(), 1);
    EXPECT_EQ(bar.bindSolverToggle->currentIndex(), 1); // "Image": the flexi flag
    EXPECT_EQ(bar.bindMeshEdgeSlider->getValue(), 30.0);
}

TEST_F(SkinBindTest, ArmingWithoutAHostShowsTheMessageAndChangesNothing)
{
    // Arms a valid host first, so that the refused call has a host, a selection and a held pose to
    // leave alone.
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const Figure before = figureAt(0);
    QSignalSpy status(d, &Director::transientStatusMessage);
    // Segment 20 carries no picture and no host lists it.
    EXPECT_FALSE(d->skinArmHost(2, 20));
    ASSERT_EQ(status.size(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(),
              QStringLiteral("Select an image or clip to edit bones."));
    EXPECT_EQ(status.at(0).at(1).toInt(), 4000);
    EXPECT_EQ(d->skinHostFigureId, 1);
    EXPECT_EQ(d->skinHostSegmentId, 10);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->skinHeldPose.figureId, 1);
    EXPECT_TRUE(d->skinHeldPose.active);
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location,
              skinrig::segmentOf(before, 11).location);

    // Between keyframes nothing happens and nothing is said.
    d->setPlayheadAt(3, true, false);
    // Segment 30 is a valid host, so the refusal comes from the playhead alone, at frame 3 between
    // keys 0 and 5.
    EXPECT_FALSE(d->skinArmHost(3, 30));
    EXPECT_EQ(status.size(), 1);
    EXPECT_EQ(d->skinHostFigureId, 1);
}

TEST_F(SkinBindTest, AHostWithoutBonesIsFrozenButNeitherHeldNorPosed)
{
    const Figure before = figureAt(0, 3);
    ASSERT_TRUE(d->skinArmHost(3, 30));
    // With no bones there is no rest placement to show and so no pose to keep; only the host's
    // ends are frozen.
    EXPECT_FALSE(d->skinHeldPose.active);
    EXPECT_TRUE(d->skinBindFrozen);
    skinrig::expectNear(d->skinFreezeEnd, {0, 100}, "freeze end");
    const Segment& host = skinrig::segmentOf(figureAt(0, 3), 30);
    // Arming by itself gives the segment no picture frame, so picking a bare host leaves it as it
    // was.
    EXPECT_FALSE(host.hasPicture);
    EXPECT_EQ(host.location, skinrig::segmentOf(before, 30).location);
}

TEST_F(SkinBindTest, ArmingTwiceOnOneHostAndKeyKeepsTheFirstPoseAndFreeze)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const QPointF freezeEnd = d->skinFreezeEnd;
    figureAt(0).location = QPointF(7, 9); // would be the held location of a second pose
    // Another bone of the same host at the same key changes the selected bone only. Holding the
    // pose again would save the rest placement as if it were the pose, and the real pose would be
    // lost.
    ASSERT_TRUE(d->skinArmHost(1, 11));
    EXPECT_EQ(d->skinHeldPose.figureLocation, QPointF(0, 0));
    EXPECT_EQ(d->skinFreezeEnd, freezeEnd);
    EXPECT_EQ(d->skinSelectedBoneId, 11);
}

TEST_F(SkinBindTest, ReleasingStampsThePoseBackUnlessTheBoneSetChanged)
{
    // Only a joint changed: every vector, the figure's location and the PictureOrigin come back.
    hostAt(0).pictureOrigin = QPointF(2, 3);
    ASSERT_TRUE(d->skinArmHost(1, 10));
    // Moves a joint but keeps the same bone ids, so the held pose still fits the rig and can be
    // put back.
    hostAt(0).skinBones[2].end = QPointF(4, 2);
    hostAt(0).pictureOrigin = QPointF(9, 9);
    figureAt(0).location = QPointF(50, 50);
    d->skinReleaseHeldPose();
    EXPECT_FALSE(d->skinHeldPose.active);
    EXPECT_EQ(figureAt(0).location, QPointF(0, 0));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(0, 60));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 12).location, QPointF(40, 0));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 10).location, QPointF(0, 100));
    EXPECT_EQ(hostAt(0).pictureOrigin, QPointF(2, 3));

    // A bone added meanwhile: the figure keeps its rest placement.
    for (bool deleted : {false, true}) {
        setKeys({0, 5, 10}, {riggedFigure(), plainFigure(), bareHostFigure()});
        // Drops what the earlier arming froze, since setKeys has just replaced the figures it was
        // taken from.
        d->skinClearBindFreeze();
        ASSERT_TRUE(d->skinArmHost(1, 10));
        if (deleted) {
            // The segments are stored in the order 10, 11, 12, which makes index 2 bone 12.
            figureAt(0).segments.erase(figureAt(0).segments.begin() + 2); // bone 12
        } else {
            // A new bone needs both a segment in the figure and an entry in the host's list.
            figureAt(0).addSegment(skinrig::segment(13, 12, {5, 5}));
            hostAt(0).skinBones.push_back(skinrig::bone(13, {5.5, 2}, {6, 2}));
        }
        d->skinReleaseHeldPose();
        // (100, 0) is bone 11's rest vector, from the host's tip (0, 100) to (100, 100). Had the
        // pose been put back, it would be (0, 60).
        EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(100, 0))
            << (deleted ? "deleted" : "added");
    }
}

TEST_F(SkinBindTest, PaintRadiusIsKeptBetweenEightAndOneHundredSixty)
{
    // One value below the range, one above it and one inside, which passes unchanged.
    for (const auto& [given, kept] : {std::pair{4.0, 8.0}, {500.0, 160.0}, {50.0, 50.0}}) {
        d->setSkinBindPaintRadius(given);
        EXPECT_EQ(d->skinPaintRadius, kept) << given;
    }
}

TEST_F(SkinBindTest, ArmingOneModeDisarmsTheOtherAndHidesItsMarks)
{
    TopBar bar;
    d->setTopBar(&bar);
    d->setSkinBindAddBoneArmed(true);
    // Checks the button, so that disarming the mode has something to uncheck.
    bar.syncBindAddBone(true);
    d->skinSetPreview(true, {0, 0}, {10, 10});
    // Created after the button is checked, so it counts only what the next call emits. The bar has
    // to be synced without a toggled signal, which would look like a click by the user.
    QSignalSpy toggled(bar.bindAddBoneButton, &QPushButton::toggled);
    d->setSkinBindPaintRigidArmed(true);
    EXPECT_FALSE(d->skinAddBoneArmed);
    EXPECT_FALSE(d->skinPreviewShown);
    EXPECT_FALSE(bar.bindAddBoneButton->isChecked());
    EXPECT_EQ(toggled.size(), 0);
    EXPECT_TRUE(bar.bindPaintRigidButton->isChecked());

    d->skinBindPaintHover({5, 5});
    // The mark has to be there first, or its absence after the switch would prove nothing.
    ASSERT_TRUE(d->skinPaintHoverValid);
    d->setSkinBindAddBoneArmed(true);
    EXPECT_FALSE(d->skinPaintRigidArmed);
    EXPECT_FALSE(d->skinPaintHoverValid);
    EXPECT_FALSE(bar.bindPaintRigidButton->isChecked());
}

// ---- scope and gestures -------------------------------------------------------------------------

TEST_F(SkinBindTest, TheScopeIsThePlayheadKeyOrTheSelectedKeysInOrder)
{
    // A playhead key outside the selection is the whole scope. Inside it, the scope is the
    // selected keys that are keyframes, sorted: {10, 7, 0} gives {0, 10}, as 7 is none. Between
    // keys the scope is empty whatever is selected.
    const struct
    {
        const char* name;
        int current;
        std::vector<int> selected;
        std::vector<int> scope;
    } cases[] = {
        {"unselected key", 0, {5, 10}, {0}},
        {"selected key", 10, {10, 7, 0}, {0, 10}},
        {"between keys", 3, {0, 5}, {}},
        {"between keys, nothing selected", 3, {}, {}},
    };
    for (const auto& c : cases) {
        d->setPlayheadAt(c.current, true, false);
        // Assigned after the playhead has moved, so that the row's own selection is the one in
        // force.
        d->selectedFrames = c.selected;
        EXPECT_EQ(d->skinScopeKeys(), c.scope) << c.name;
    }
}

TEST_F(SkinBindTest, AGestureBetweenKeyframesRecordsNothing)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    d->setPlayheadAt(3, true, false);
    const std::size_t before = undoCount();
    // The scope is empty at frame 3, so the gesture collects no keys and closing it has nothing to
    // record.
    d->skinBeginGesture();
    EXPECT_TRUE(d->skinGestureKeys.empty());
    d->skinEndGesture();
    EXPECT_EQ(undoCount(), before);
}

TEST_F(SkinBindTest, ClosingAGestureSpreadsTheRigOverTheSelectedKeys)
{
    selectKeys({0, 5, 10});
    // Key 10 stays in the scope and in the gesture's keys; it is skipped only when the rig is
    // spread.
    figureAt(10).segments.clear(); // a key whose figure lost the host gets nothing
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t before = undoCount();
    d->skinBeginGesture();
    ASSERT_EQ(d->skinGestureKeys, (std::vector<int>{0, 5, 10}));
    // Edits the playhead's host directly between begin and end, as a tool would; closing the
    // gesture then copies the rig from this key to the others.
    Segment& host = hostAt(0);
    host.skinBones[1].strength = 14;
    host.rigidity = {0, 1, 1};
    host.picture = QPointF(0, 90);
    host.pictureOrigin = QPointF(1, 2);
    host.curvedChain = true;
    host.flexiSolver = true;
    // Written past the setter's upper limit of 32, which the spread applies as well: key 5
    // receives 32.
    host.meshEdge = 40;
    const std::vector<SkinBone> bones = host.skinBones;
    d->skinEndGesture();
    ASSERT_EQ(undoCount(), before + 1);
    const Segment& spread = hostAt(5);
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(spread.skinBones.size(), bones.size());
    EXPECT_EQ(spread.skinBones[1].strength, 14.0);
    EXPECT_EQ(spread.skinBones[2].end, bones[2].end);
    EXPECT_EQ(spread.rigidity, (std::vector<std::uint8_t>{0, 1, 1}));
    EXPECT_TRUE(spread.hasPicture);
    EXPECT_EQ(spread.picture, QPointF(0, 90));
    EXPECT_EQ(spread.pictureOrigin, QPointF(1, 2));
    EXPECT_TRUE(spread.curvedChain);
    EXPECT_TRUE(spread.flexiSolver);
    EXPECT_EQ(spread.meshEdge, 32.0);
    EXPECT_TRUE(figureAt(10).segments.empty());
    // The bones keep their pose on the other key: only the rig travels.
    EXPECT_EQ(skinrig::segmentOf(figureAt(5), 11).location, QPointF(0, 60));
}

TEST_F(SkinBindTest, UndoingAGestureMadeWhileAPoseIsHeldRestoresThePosedFigure)
{
    // Taken before arming, so it holds the pose and not the rest placement that arming shows.
    const DirectorSnapshot posed = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d->skinArmHost(1, 11));
    ASSERT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(100, 0)); // shown at rest
    // The gesture opens while the figure stands at rest. Its record still has to carry the held
    // pose, or the undo would leave the figure in the rest placement.
    d->skinBeginGesture();
    hostAt(0).skinBones[2].end = QPointF(6, 2);
    d->skinEndGesture();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(posed, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_EQ(hostAt(0).skinBones[2].end, QPointF(6, 2));
    // The redo brings back the moved joint together with the pose; (100, 0) here would mean that
    // the rest placement had been recorded.
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(0, 60));
}

TEST_F(SkinBindTest, LeavingTheToolUnbindsAHostWhoseOnlyBoneIsItself)
{
    for (int k : {0, 5}) {
        Segment& host = hostAt(k);
        // A list with nothing but the host has no bone that could bend the picture, so leaving the
        // tool clears the binding.
        host.skinBones = {skinrig::bone(10, {0.5, 0}, {0.5, 1})};
        // Turns the host away from its picture's vector (0, 100), so that its return there can be
        // seen. Length and angle are computed again because the vector is written directly.
        host.location = QPointF(50, 50);
        host.setLengthAndAngle();
    }
    selectKeys({0, 5});
    d->selectedFigures = {1};
    d->selectedSegment = 10;
    const std::size_t before = undoCount();
    // Choosing the tool arms the selected host, and leaving it below does the unbinding for both
    // selected keys in one step.
    d->setActiveTool(kBindTool);
    ASSERT_EQ(d->skinHostSegmentId, 10);
    d->setActiveTool(0);
    for (int k : {0, 5}) {
        const Segment& host = hostAt(k);
        EXPECT_TRUE(host.skinBones.empty()) << k;
        EXPECT_FALSE(host.hasPicture) << k;
        EXPECT_EQ(host.location, QPointF(0, 100)) << k;
    }
    EXPECT_EQ(undoCount(), before + 1);
    // The key outside the scope keeps its binding.
    EXPECT_EQ(hostAt(10).skinBones.size(), 3u);
}

// ---- overlay and guides -------------------------------------------------------------------------

TEST_F(SkinBindTest, AHostWithoutBonesShowsItselfWithAnInfluenceFromItsPicture)
{
    ASSERT_TRUE(d->skinArmHost(3, 30));
    const std::vector<SkinOverlayBone> bones = d->skinBindOverlay();
    // The host's bone list is empty, yet the overlay gives one entry standing for the host itself.
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_EQ(bones[0].segmentId, 30);
    EXPECT_TRUE(bones[0].included);
    EXPECT_TRUE(bones[0].isRoot);
    // At rest the host is 200 picture pixels long and 2 thick (1 unit over half a unit per pixel):
    // the automatic influence is 0.18 x 200 = 36 pixels, 18 units on the canvas, to the left of
    // the downward bone.
    EXPECT_TRUE(bones[0].influenceShown);
    EXPECT_NEAR(bones[0].influenceRadius, 18.0, 1e-9);
    // The middle of the host, (0, 50), moved left by the radius of 18.
    skinrig::expectNear(bones[0].influenceCentre, {-18, 50}, "influence centre");
}

TEST_F(SkinBindTest, ExcludedAndPointLikeBonesAreListedWithoutAnInfluence)
{
    // Bone 11 is excluded and bone 12 gets both ends on one point, which leaves only the host's
    // bone with an influence.
    hostAt(0).skinBones[1].included = false;
    hostAt(0).skinBones[2].start = hostAt(0).skinBones[2].end = QPointF(5.5, 1.5);
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::vector<SkinOverlayBone> bones = d->skinBindOverlay();
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_TRUE(bones[0].influenceShown);
    // The overlay keeps the order of the list, so entry i is bone 10 + i.
    for (int i : {1, 2}) {
        EXPECT_EQ(bones[std::size_t(i)].segmentId, 10 + i);
        EXPECT_FALSE(bones[std::size_t(i)].influenceShown) << i;
        EXPECT_EQ(bones[std::size_t(i)].influenceRadius, 0.0) << i;
        EXPECT_EQ(bones[std::size_t(i)].influenceCentre, QPointF()) << i;
    }
    EXPECT_FALSE(bones[1].included);
    EXPECT_TRUE(bones[2].included);
}

TEST_F(SkinBindTest, OnlyABentCurvedChainGivesGuidePoints)
{
    // The posed L-shaped chain, and the same chain laid out in one straight line, posed and at
    // rest (bone 11 from (0, 100) to (0, 160), bone 12 on to (0, 200)).
    const auto line = [](Figure figure) {
        figure.segments[1].location = QPointF(0, 60);
        figure.segments[2].location = QPointF(0, 40);
        // The host's 100 units are one picture height, so a joint 60 units below its tip lies at
        // 160 / 100 = 1.6 and the last one at 2.0. Pose and rest are then the same straight line.
        figure.segments[0].skinBones[1].end = QPointF(0.5, 1.6);
        figure.segments[0].skinBones[2].start = QPointF(0.5, 1.6);
        figure.segments[0].skinBones[2].end = QPointF(0.5, 2.0);
        return figure;
    };
    const struct
    {
        const char* name;
        bool curved;
        bool straightLine;
        bool guided;
    } cases[] = {
        {"straight chain", false, false, false},
        {"curved chain of collinear bones", true, true, false},
        {"curved bent chain", true, false, true},
    };
    for (const auto& c : cases) {
        Figure figure = c.straightLine ? line(riggedFigure()) : riggedFigure();
        figure.segments[0].curvedChain = c.curved;
        setKeys({0}, {figure});
        d->selectedFigures = {1};
        bool anyGuide = false;
        for (const SkinGuideLine& guide : d->skinPoseGuideLines()) {
            // A curved guide comes as 17 points and a straight one as its 2 ends, so the count
            // tells them apart.
            if (guide.points.size() == 17)
                anyGuide = true;
            else
                EXPECT_EQ(guide.points.size(), 2u) << c.name;
        }
        EXPECT_EQ(anyGuide, c.guided) << c.name;

        // The bind tool's overlay of the same rig, shown at rest.
        ASSERT_TRUE(d->skinArmHost(1, 10));
        // The overlay differs from the pose guides here: without a curve it leaves the points
        // empty instead of giving two ends.
        bool anyOverlayGuide = false;
        for (const SkinOverlayBone& bone : d->skinBindOverlay()) {
            EXPECT_EQ(bone.curvedChain, c.curved) << c.name;
            if (bone.guidePoints.size() == 17)
                anyOverlayGuide = true;
            else
                EXPECT_TRUE(bone.guidePoints.empty()) << c.name;
        }
        EXPECT_EQ(anyOverlayGuide, c.guided) << c.name;
        // The held pose belongs to this row's figure, so it is released before the next row
        // replaces the keys.
        d->skinReleaseHeldPose();
    }
}

TEST_F(SkinBindTest, GuideEndsNeedASelectedFigureOutsideTheTool)
{
    Figure figure = riggedFigure();
    figure.segments[0].curvedChain = true;
    setKeys({0, 5}, {figure});
    // (-1, -1) is not an end of any bone here, so a refused call that wrote to its outputs would
    // show.
    QPointF start(-1, -1), end(-1, -1), h1(-1, -1), h2(-1, -1);
    d->selectedFigures = {};
    EXPECT_FALSE(d->skinGuideEnds(1, 11, start, end, h1, h2));
    EXPECT_EQ(start, QPointF(-1, -1));
    d->selectedFigures = {1};
    ASSERT_TRUE(d->skinGuideEnds(1, 11, start, end, h1, h2));
    skinrig::expectNear(start, {0, 100}, "guide start"); // bone 11 hangs from the host's tip
    // The guide's start (0, 100) plus bone 11's posed vector (0, 60).
    skinrig::expectNear(end, {0, 160}, "guide end");
}

TEST_F(SkinBindTest, BetweenKeyframesBothListsAreEmpty)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    figureAt(0).segments[0].curvedChain = true;
    // Both lists need content on the key first, otherwise finding them empty at frame 3 would
    // prove nothing.
    ASSERT_FALSE(d->skinBindOverlay().empty());
    ASSERT_FALSE(d->skinPoseGuideLines().empty());
    d->setPlayheadAt(3, true, false);
    EXPECT_TRUE(d->skinBindOverlay().empty());
    EXPECT_TRUE(d->skinPoseGuideLines().empty());
}

// ---- settings through the bar ------------------------------------------------------------------

class SkinBindSettingsTest : public SkinBindTest
{
protected:
    void SetUp() override
    {
        SkinBindTest::SetUp();
        bar = std::make_unique<TopBar>();
        d->setTopBar(bar.get());
    }
    void TearDown() override
    {
        // Detached before it is destroyed and before the base class leaves the tool, so nothing
        // there can reach a bar that is gone.
        d->setTopBar(nullptr);
        bar.reset();
        SkinBindTest::TearDown();
    }
    // Chooses a segment of one of the bar's toggles, as a person can only when it is usable.
    static void pick(SegmentedToggle* toggle, int index)
    {
        // Checked first, since a call from code is not held back the way a click on a disabled
        // widget is. A failed ASSERT ends this helper only, not the test that called it.
        ASSERT_TRUE(toggle->isEnabled()) << toggle->objectName().toStdString();
        toggle->setCurrentIndex(index);
    }
    // Holds the slider's handle, moves it through the values and lets go.
    void dragEdge(const std::vector<double>& values)
    {
        ASSERT_TRUE(bar->bindMeshEdgeSlider->isEnabled());
        ASSERT_TRUE(bar->bindMeshEdgeSlider->slider()->isEnabled());
        QSlider* slider = bar->bindMeshEdgeSlider->slider();
        // Marks the handle as held, so the values that follow arrive as a drag and not as separate
        // choices.
        slider->setSliderDown(true);
        for (double v : values) {
            // Positions and values are on different scales, so the search steps up to the first
            // position whose value reaches v. The ASSERT then insists on an exact hit; a value
            // between two positions fails it.
            int position = slider->minimum();
            while (position < slider->maximum() &&
                   bar->bindMeshEdgeSlider->sliderPositionToValue(position) < v)
                ++position;
            ASSERT_EQ(bar->bindMeshEdgeSlider->sliderPositionToValue(position), v);
            slider->setValue(position);
        }
        // Letting go is what commits the drag and closes its gesture.
        slider->setSliderDown(false);
    }
    std::unique_ptr<TopBar> bar;
};

TEST_F(SkinBindSettingsTest, MeshEdgeIsKeptBetweenTenAndThirtyTwoAndTinyChangesAreIgnored)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    // The last row also brings the edge back from 32 to 24, the value the tiny change below starts
    // from.
    for (const auto& [given, kept] : {std::pair{5.0, 10.0}, {100.0, 32.0}, {24.0, 24.0}}) {
        d->setSkinMeshEdge(given, false);
        EXPECT_EQ(hostAt(0).meshEdge, kept) << given;
    }
    const std::size_t before = undoCount();
    // Only 0.005 away from the stored value, which the setter takes as no change: it stores
    // nothing and opens no gesture.
    d->setSkinMeshEdge(24.005, false);
    EXPECT_EQ(hostAt(0).meshEdge, 24.0);
    EXPECT_EQ(undoCount(), before);
    EXPECT_FALSE(d->skinGestureOpen);
}

TEST_F(SkinBindSettingsTest, ASliderDragAndItsReleaseAreOneStepOverEveryScopeKey)
{
    selectKeys({0, 5, 10});
    // Taken before arming, while the figure is posed, because the undo has to restore the pose
    // along with the edge.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t records = undoCount();
    double minimum = 0, maximum = 0;
    bar->bindMeshEdgeSlider->getRange(minimum, maximum);
    ASSERT_EQ(minimum, 10.0);
    // Three moves and the release: the three keys end at the last value, 30, with a single record.
    dragEdge({20, 26, 30});
    EXPECT_FALSE(d->skinGestureOpen);
    ASSERT_EQ(undoCount(), records + 1);
    for (int k : {0, 5, 10})
        EXPECT_EQ(hostAt(k).meshEdge, 30.0) << k;
    Undo::instance().undoIt();
    for (int k : {0, 5, 10})
        EXPECT_EQ(hostAt(k).meshEdge, 24.0) << k;
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// Between keys there is no keyframe at the playhead: the settings are the defaults (edge 24,
// straight, the image solver) and a choice on the bar falls back, recording nothing and leaving
// the key before as it was. So on a key that does not hold the host.
TEST_F(SkinBindSettingsTest, BetweenKeyframesTheSettingsAreTheDefaultsAndTheBarFallsBack)
{
    hostAt(0).curvedChain = true;
    hostAt(0).meshEdge = 30.0;
    ASSERT_TRUE(d->skinArmHost(1, 10));
    ASSERT_TRUE(d->skinChainCurved());
    d->setPlayheadAt(3, true, false);
    // At frame 3 the current frame is still the key before, 0, and only onTweenFrame tells the
    // difference. A getter that looked at the current frame alone would report key 0's curved
    // chain and its edge of 30.
    ASSERT_EQ(d->currentFrame, 0);
    ASSERT_TRUE(d->onTweenFrame);
    EXPECT_FALSE(d->skinChainCurved());
    EXPECT_FALSE(d->skinFlexiSolver());
    EXPECT_EQ(d->skinMeshEdge(), 24.0);
    {
        const std::size_t before = undoCount();
        d->setSkinChainCurved(true);
        // The choice cannot be stored, so the toggle returns to what the getter reports, the
        // straight chain at index 0.
        EXPECT_EQ(bar->bindChainModeToggle->currentIndex(), 0);
        EXPECT_EQ(undoCount(), before);
        EXPECT_EQ(hostAt(0).meshEdge, 30.0);
        EXPECT_TRUE(hostAt(0).curvedChain);
    }

    // Frame 3 made a key of its own without the host figure (it was deleted there).
    Frame withoutHost = key(0);
    // Removes figure 1 and leaves the other two, so the key exists but the armed host is not in
    // it.
    withoutHost.figures.erase(std::remove_if(withoutHost.figures.begin(), withoutHost.figures.end(),
                                             [](const Figure& f) { return f.id == 1; }),
                              withoutHost.figures.end());
    d->layers[0].frames[3] = withoutHost;
    // The frame was written into the layer directly, so the cached frames have to be dropped by
    // hand before the playhead moves.
    d->invalidateFinalFrameCache();
    d->setPlayheadAt(3, true, false);
    // Frame 3 is a key now, so the defaults below come from the absent host and no longer from a
    // playhead between keys.
    ASSERT_EQ(d->currentFrame, 3);
    EXPECT_EQ(d->skinMeshEdge(), 24.0);
    EXPECT_FALSE(d->skinChainCurved());
    EXPECT_FALSE(d->skinFlexiSolver());
    const std::size_t before = undoCount();
    pick(bar->bindChainModeToggle, 0);
    pick(bar->bindChainModeToggle, 1); // "Curved"
    EXPECT_EQ(bar->bindChainModeToggle->currentIndex(), 0);
    EXPECT_EQ(undoCount(), before);
    EXPECT_TRUE(hostAt(0).curvedChain);
    EXPECT_FALSE(hostAt(5).curvedChain);
}

TEST_F(SkinBindSettingsTest, TheChainFollowsEveryScopeKeyButTheSolverOnlyThePlayhead)
{
    for (int k : {0, 5, 10}) {
        // Key 0 is curved without the flexi solver and the others are the reverse, so both
        // settings differ between the playhead and the rest of the scope.
        hostAt(k).curvedChain = k == 0;
        hostAt(k).flexiSolver = k != 0;
    }
    selectKeys({0, 5, 10});
    ASSERT_TRUE(d->skinArmHost(1, 10));
    ASSERT_EQ(bar->bindChainModeToggle->currentIndex(), 1);
    std::size_t before = undoCount();
    // A click on "Curved": only the other keys change, in one step.
    bar->bindChainModeToggle->applyCurrentIndex(0, false);
    // The playhead's key is curved already. The step is recorded because the chain setter looks at
    // every key in the scope, not only at that one.
    pick(bar->bindChainModeToggle, 1);
    EXPECT_EQ(undoCount(), before + 1);
    for (int k : {0, 5, 10})
        EXPECT_TRUE(hostAt(k).curvedChain) << k;
    // Now that every key is curved, curving again records nothing.
    d->setSkinChainCurved(true);
    EXPECT_EQ(undoCount(), before + 1);

    // Closing the chain's step spread the playhead's plastic solver to the other keys; give them
    // the flexi one again. Choosing the playhead's solver ("Flexi") then changes nothing.
    hostAt(5).flexiSolver = hostAt(10).flexiSolver = true;
    // Counted again after the direct writes above, which record nothing themselves.
    before = undoCount();
    bar->bindSolverToggle->applyCurrentIndex(1, false);
    pick(bar->bindSolverToggle, 0);
    // Keys 5 and 10 differ from the choice, but the solver setter compares it with the playhead's
    // key alone and so stops here.
    EXPECT_EQ(undoCount(), before);
    EXPECT_TRUE(hostAt(5).flexiSolver);
    EXPECT_EQ(bar->bindSolverToggle->currentIndex(), 0);
    pick(bar->bindSolverToggle, 1); // "Image": the flexi solver
    // This choice does change the playhead's key, and closing the step spreads it over the whole
    // scope.
    EXPECT_EQ(undoCount(), before + 1);
    for (int k : {0, 5, 10})
        EXPECT_TRUE(hostAt(k).flexiSolver) << k;
}

TEST_F(SkinBindSettingsTest, CurvingOnlyTheOtherKeysIsOneStep)
{
    for (int k : {0, 5, 10})
        hostAt(k).curvedChain = k == 0;
    selectKeys({0, 5, 10});
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t before = undoCount();
    // Key 0 has the value already, so the whole change lies in keys 5 and 10. The record has to
    // cover them, or the undo below could not make them straight again.
    d->setSkinChainCurved(true);
    EXPECT_EQ(undoCount(), before + 1);
    for (int k : {0, 5, 10})
        EXPECT_TRUE(hostAt(k).curvedChain) << k;
    Undo::instance().undoIt();
    EXPECT_FALSE(hostAt(5).curvedChain);
    EXPECT_FALSE(hostAt(10).curvedChain);
}

TEST_F(SkinBindSettingsTest, TheSavedFileReadsTheSettingsBack)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    pick(bar->bindChainModeToggle, 1);
    pick(bar->bindSolverToggle, 1); // "Image": the flexi solver
    dragEdge({17});
    // Leaves the tool before saving, so that the figure is no longer held at rest when the file is
    // written.
    d->setActiveTool(0);
    const QString path = vktest::testTempDir() + QStringLiteral("/settings.vkproj");
    ASSERT_TRUE(d->saveProjectTo(path));
    d->setTopBar(nullptr);
    // The rig goes before the Director it was built with. The pointer is then fetched again, since
    // the old instance is gone, and a new rig is built for the new one before the file is opened.
    rig.reset();
    Director::resetInstance();
    d = &Director::instance();
    rig = std::make_unique<vktest::DirectorRig>();
    ASSERT_TRUE(d->openProject(path));
    const Segment& host = hostAt(0);
    EXPECT_TRUE(host.curvedChain);
    EXPECT_TRUE(host.flexiSolver);
    EXPECT_EQ(host.meshEdge, 17.0);
    EXPECT_FALSE(d->sceneModified);
}

// ---- picture frames of older bindings
// ------------------------------------------------------------

TEST_F(SkinBindTest, OpeningAnOlderBindingGivesItsPictureItsFrameAndLeavesTheProjectUnmodified)
{
    for (int k : {0, 5, 10}) {
        // Takes away the picture frame but keeps the bones, which is how an older binding looks.
        hostAt(k).hasPicture = false;
        hostAt(k).picture = QPointF();
    }
    // Gives key 5 a host vector of its own, so a repair that copied one key's frame to all the
    // others would be caught.
    hostAt(5).location = QPointF(30, 40);
    hostAt(5).setLengthAndAngle();
    const QString path = vktest::testTempDir() + QStringLiteral("/older.vkproj");
    ASSERT_TRUE(d->saveProjectTo(path));
    rig.reset();
    Director::resetInstance();
    d = &Director::instance();
    rig = std::make_unique<vktest::DirectorRig>();
    ASSERT_TRUE(d->openProject(path));
    EXPECT_FALSE(d->sceneModified) << "a repair made the same way at every open";
    // Each key's frame is its own host vector, so the picture shows where it showed before; the
    // pose is left alone.
    for (const auto& [k, vector] :
         {std::pair{0, QPointF(0, 100)}, {5, QPointF(30, 40)}, {10, QPointF(0, 100)}}) {
        EXPECT_TRUE(hostAt(k).hasPicture) << k;
        // Compared with the loaded vector directly, while the numbers below allow 1e-3 for what
        // saving and loading may round.
        EXPECT_EQ(hostAt(k).picture, hostAt(k).location) << k;
        EXPECT_NEAR(hostAt(k).picture.x(), vector.x(), 1e-3) << k;
        EXPECT_NEAR(hostAt(k).picture.y(), vector.y(), 1e-3) << k;
        // Bone 11 still points 60 down, so the repair has filled in the frame without moving the
        // rig to rest.
        EXPECT_NEAR(skinrig::segmentOf(figureAt(k), 11).location.y(), 60.0, 1e-3) << k;
    }
    // A picture without bones gets none.
    EXPECT_FALSE(skinrig::segmentOf(figureAt(0, 3), 30).hasPicture);
}

} // namespace
