// Editing a rig on the Director: guide-curve handles of curved chains (hit test, drags that keep
// the neighbour's curve smooth, resets) and the bind tool's bone edits (including segments,
// dragging joints and influences, adding bones), each one undo step.
#include "director/core/director.h"
#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_rest.h"
#include "director/undo/undo.h"
#include "director/undo/undo_item.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "skin/skin_rigidity.h"
#include "skin_rig_scene.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

constexpr int kEditBindTool = 20;

// Posed, bone 11 points down 300 long and bone 12 right 200 long, so that every guide handle
// lies far from the joints. A canvas point (x, y) at rest is UV ((x + 10) / 20, y / 100).
Figure editRiggedFigure()
{
    return skinrig::riggedFigure({0, 300}, {200, 0});
}

double editDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// A canvas at a chosen zoom: one screen pixel is 1 / zoom scene units.
class ZoomedViewer : public vktest::FakeViewer
{
public:
    double zoom = 1.0;
    double sceneLengthFromScreenPixels(double px) const override { return px / zoom; }
};

class SkinEditTest : public skinrig::RigTest
{
protected:
    void SetUp() override
    {
        Figure curved = editRiggedFigure();
        curved.segments[0].curvedChain = true;
        setUpRig({0, 5, 10}, {curved});
        Utilities::instance().setUsedFigureId(1);
        d->showDots = true;
        d->selectedFigures = {1};
    }
    void TearDown() override
    {
        d->setViewer(&rig->viewer);
        RigTest::TearDown();
    }

    Segment& hostAt(int k) { return segmentAt(k, 10); }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    const UndoItem& lastUndo() const { return Undo::instance().undos().back(); }
    // The guide of a bone as the canvas shows it outside the bind tool.
    SkinGuideLine guideOf(int boneId) const
    {
        for (const SkinGuideLine& line : d->skinPoseGuideLines())
            if (line.boneId == boneId)
                return line;
        ADD_FAILURE() << "no guide for bone " << boneId;
        return {};
    }
    // The bone's segment-local coordinates of a canvas point, by its frame on the canvas.
    QPointF localOf(int boneId, const QPointF& p)
    {
        const Figure& figure = figureAt(d->currentFrame);
        const QPointF o = skinrig::tipOf(figure, skinrig::segmentOf(figure, boneId).parent);
        const QPointF t = skinrig::tipOf(figure, boneId);
        const double world = editDistance(t, o);
        const double local = std::hypot(skinrig::segmentOf(figure, boneId).location.x(),
                                        skinrig::segmentOf(figure, boneId).location.y());
        const QPointF axis = (t - o) / world;
        const QPointF normal(-axis.y(), axis.x());
        return QPointF(QPointF::dotProduct(p - o, axis), QPointF::dotProduct(p - o, normal)) *
               (local / world);
    }
};

// ---- guide handles -----------------------------------------------------------------------------

// A bone whose curve is automatic on one key and authored on the next tweens from the handles
// the canvas shows on the first key. Those follow its cubic parent's smooth joint, which is
// turned as the rest bones meet on the picture: on the 40 x 200 picture bone 12 leaves bone 11
// at another angle than on a square art space, so only the picture's own space gives the
// canvas's handles.
TEST_F(SkinEditTest, AnInBetweenStartsFromTheAutomaticHandlesTheCanvasShows)
{
    for (int key : {0, 10}) {
        Segment& host = hostAt(key);
        host.skinBones[2].end = QPointF(6.5, 2.0); // rest bone 12 runs (40, 200) in art units
        Segment& parent = segmentAt(key, 11);
        parent.setCurveGeometry(2);
        parent.bezierCp1 = QPointF(30, -40);
        parent.bezierCp2 = QPointF(70, -40);
        parent.setBezierHandleMode(2);
    }
    Segment& authored = segmentAt(10, 12);
    authored.setCurveGeometry(2);
    authored.bezierCp1 = QPointF(60, 20);
    authored.bezierCp2 = QPointF(140, 20);
    d->invalidateFinalFrameCache();
    ASSERT_NE(skinrig::segmentOf(figureAt(0), 12).curveGeometry, 2);

    const SkinGuideLine shown = guideOf(12);
    const QPointF cp1 = localOf(12, shown.guideHandle1);
    const QPointF cp2 = localOf(12, shown.guideHandle2);
    const Figure between = d->tweenFigure(figureAt(0), figureAt(10), 0.0, true);
    const Segment& bone = skinrig::segmentOf(between, 12);
    ASSERT_EQ(bone.curveGeometry, 2);
    skinrig::expectNear(bone.bezierCp1, cp1, "start handle", 1e-6);
    skinrig::expectNear(bone.bezierCp2, cp2, "end handle", 1e-6);
}

TEST_F(SkinEditTest, GuideHandlesAreHitOnlyWithDotsShownAndWithinTheZoomedRadius)
{
    ZoomedViewer viewer;
    d->setViewer(&viewer);
    const SkinGuideLine guide = guideOf(11);
    ASSERT_GE(guide.points.size(), 2u);
    const QPointF h1 = guide.guideHandle1;
    // Across the bone (which points down), away from every joint.
    const QPointF across(1, 0);
    const struct
    {
        double zoom;
        double radius;
    } cases[] = {{1.0, 9.0}, {3.0, 6.0}, {0.5, 18.0}};
    for (const auto& c : cases) {
        viewer.zoom = c.zoom;
        int figure = -1, bone = -1;
        bool second = true;
        d->showDots = false;
        EXPECT_FALSE(d->skinGuideHandleAt(h1, figure, bone, second)) << c.zoom;
        EXPECT_EQ(bone, -1) << c.zoom;
        d->showDots = true;
        EXPECT_TRUE(d->skinGuideHandleAt(h1 + across * (c.radius - 0.01), figure, bone, second))
            << c.zoom;
        EXPECT_EQ(figure, 1);
        EXPECT_EQ(bone, 11);
        EXPECT_FALSE(second);
        bone = -1;
        EXPECT_FALSE(d->skinGuideHandleAt(h1 + across * (c.radius + 0.01), figure, bone, second))
            << c.zoom;
        EXPECT_EQ(bone, -1) << "a miss leaves the outputs alone";
    }
}

TEST_F(SkinEditTest, TheJointClearanceGrowsAsTheCanvasZoomsOut)
{
    ZoomedViewer viewer;
    d->setViewer(&viewer);
    const QPointF start = guideOf(11).points.front();
    const struct
    {
        double zoom;
        double clearance;
    } cases[] = {{1.0, 14.0}, {3.0, 8.0}, {0.5, 28.0}};
    for (const auto& c : cases) {
        viewer.zoom = c.zoom;
        // An authored first handle just past the clearance, straight down the bone from its start.
        Segment& bone = segmentAt(0, 11);
        bone.bezierCp1 = QPointF(c.clearance + 2.0, 0.0);
        bone.bezierCp2 = QPointF(200.0, 0.0);
        bone.curveGeometry = 2;
        bone.bezierHandleMode = 2;
        const QPointF h1 = guideOf(11).guideHandle1;
        ASSERT_NEAR(editDistance(h1, start), c.clearance + 2.0, 1e-6) << c.zoom;
        // Towards the handle, 2 units short of it and so well inside its radius.
        const QPointF towards = (h1 - start) / (c.clearance + 2.0);
        int figure = -1, bone11 = -1;
        bool second = false;
        // A hair inside the clearance, so that rounding cannot put the point just outside.
        EXPECT_FALSE(
            d->skinGuideHandleAt(start + towards * (c.clearance - 1e-9), figure, bone11, second))
            << "at the clearance the joint wins, zoom " << c.zoom;
        EXPECT_TRUE(
            d->skinGuideHandleAt(start + towards * (c.clearance + 0.01), figure, bone11, second))
            << c.zoom;
        EXPECT_EQ(bone11, 11);
    }
}

TEST_F(SkinEditTest, ADragThatNeverMovesRecordsNothing)
{
    const SkinGuideLine guide = guideOf(11);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t undos = undoCount();
    drag(guide.guideHandle2, {});
    EXPECT_FALSE(d->skinGuideDrag.active);
    EXPECT_EQ(undoCount(), undos);
    EXPECT_EQ(segmentAt(0, 11).curveGeometry, 0);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// A guide handle clicked without moving under the Bone tool, or a guide drag whose release comes
// during playback, ends the guide drag: the next drag with the move tool moves what it presses.
TEST_F(SkinEditTest, AGuideDragEndsAtEveryRelease)
{
    // Authored handles well off the bone, clear of both joints for either tool.
    Segment& bone = segmentAt(0, 11);
    bone.bezierCp1 = QPointF(40.0, 60.0);
    bone.bezierCp2 = QPointF(60.0, -60.0);
    bone.curveGeometry = 2;
    bone.bezierHandleMode = 2;
    const SkinGuideLine guide = guideOf(11);
    for (const bool playback : {false, true}) {
        SCOPED_TRACE(playback ? "released during playback" : "bone tool click");
        d->setActiveTool(playback ? 0 : 20);
        QPointF handle = guide.guideHandle2;
        if (!playback) {
            ASSERT_TRUE(d->skinArmHost(1, 10));
            // The Bone tool shows the guides of the bound pose.
            for (const SkinOverlayBone& shown : d->skinBindOverlay())
                if (shown.segmentId == 11)
                    handle = shown.guideHandle2;
        }
        d->handleMouseClick(handle, false, false, false, false, false, false, false, false, false);
        ASSERT_TRUE(d->skinGuideDrag.active);
        if (playback) {
            d->handleMouseMove(handle + QPointF(5, 5), false, false, false, false, false);
            d->playing = true;
        }
        d->handleMouseRelease(handle, false, false, false, false);
        d->playing = false;
        EXPECT_FALSE(d->skinGuideDrag.active);
    }
}

TEST_F(SkinEditTest, TheFirstMoveAuthorsBothHandlesInOneFrameChangeStep)
{
    const SkinGuideLine guide = guideOf(11);
    const QPointF untouched = localOf(11, guide.guideHandle1);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t undos = undoCount();
    const QPointF target = guide.guideHandle2 + QPointF(50, 0);
    drag(guide.guideHandle2, {guide.guideHandle2 + QPointF(20, 0), target});
    const Segment& bone = segmentAt(0, 11);
    EXPECT_EQ(bone.curveGeometry, 2);
    EXPECT_EQ(bone.bezierHandleMode, 2);
    skinrig::expectNear(bone.bezierCp1, untouched, "the untouched handle");
    // Bone 11 runs from (0, 100) straight down 300 long: its frame is the canvas turned a
    // quarter, x down the bone, y towards -x.
    const QPointF t = target - QPointF(0, 100);
    skinrig::expectNear(bone.bezierCp2, QPointF(t.y(), -t.x()), "the dragged handle");
    ASSERT_EQ(undoCount(), undos + 1);
    EXPECT_EQ(lastUndo().kind, UndoKind::FrameChange);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

TEST_F(SkinEditTest, TheOnlyAuthoredChildTurnsItsHandleThroughTheJoint)
{
    Segment& child = segmentAt(0, 12);
    child.bezierCp1 = QPointF(60, 30);
    child.bezierCp2 = QPointF(140, 0);
    child.curveGeometry = 2;
    child.bezierHandleMode = 2;
    const SkinGuideLine guide = guideOf(11);
    const SkinGuideLine childGuide = guideOf(12);
    const QPointF joint(0, 400);
    skinrig::expectNear(guide.points.back(), joint, "bone 11's tip");
    const double distance = editDistance(childGuide.guideHandle1, joint);
    const QPointF cp2 = localOf(12, childGuide.guideHandle2);
    // Dragged to the left of the joint: the child's handle goes the same distance to its right.
    drag(guide.guideHandle2, {joint + QPointF(-40, 0)});
    const Segment& turned = segmentAt(0, 12);
    // Bone 12 runs right from the joint, so its frame is the canvas moved to the joint.
    skinrig::expectNear(turned.bezierCp1, QPointF(distance, 0), "linked handle", 1e-6);
    skinrig::expectNear(turned.bezierCp2, cp2, "far handle", 1e-6);

    // With a second included child nothing is linked.
    setKeys({0}, {editRiggedFigure()});
    Figure& figure = figureAt(0);
    figure.segments[0].curvedChain = true;
    figure.addSegment(skinrig::segment(13, 11, {-50, 0}));
    figure.segments[0].skinBones.push_back(skinrig::bone(13, {5.5, 1}, {4, 1}));
    Segment& only = segmentAt(0, 12);
    only.bezierCp1 = QPointF(60, 30);
    only.bezierCp2 = QPointF(140, 0);
    only.curveGeometry = 2;
    const SkinGuideLine again = guideOf(11);
    drag(again.guideHandle2, {joint + QPointF(-40, 0)});
    EXPECT_EQ(segmentAt(0, 11).curveGeometry, 2);
    EXPECT_EQ(segmentAt(0, 12).bezierCp1, QPointF(60, 30));
}

// The host bone straight at key 0 and bent with its guide handle at key 10: the in-betweens
// start its curve from the thirds of the straight bone, not from the host's own pose.
TEST_F(SkinEditTest, AHostBoneBentAtTheNextKeyCurvesFromItsStraightThirds)
{
    Figure away = editRiggedFigure();
    away.segments[0].curvedChain = true;
    away.setLocation(QPointF(300, 200));
    setKeys({0, 10}, {away});
    d->layers[0].frames.at(0).tweenType = 1; // Linear
    d->setPlayheadAt(10, true, false);
    d->invalidateFinalFrameCache();

    const SkinGuideLine guide = guideOf(10);
    drag(guide.guideHandle2,
         {guide.guideHandle2 + QPointF(20, 0), guide.guideHandle2 + QPointF(40, 0)});
    const Segment& bent = hostAt(10);
    ASSERT_EQ(bent.curveGeometry, 2) << "the drag did not bend the host bone";
    ASSERT_EQ(hostAt(0).curveGeometry, 0);

    // The host runs 100 straight down from the figure's place: at key 0 its handles lie at a
    // third and two thirds of it, (100 / 3, 0) and (200 / 3, 0) in its own frame.
    const QPointF straight1(100.0 / 3.0, 0.0);
    const QPointF straight2(200.0 / 3.0, 0.0);
    skinrig::expectNear(bent.bezierCp1, straight1, "the untouched handle", 1e-6);
    ASSERT_GT(editDistance(bent.bezierCp2, straight2), 30.0);

    const Frame shown = d->getFinalFrame(5, 0, false);
    const Figure* figure = shown.findFigure(1);
    ASSERT_NE(figure, nullptr);
    const Segment& between = skinrig::segmentOf(*figure, 10);
    EXPECT_EQ(between.curveGeometry, 2);
    // Linear, five frames into nine in-betweens: half way, 5 / (9 + 1).
    skinrig::expectNear(between.bezierCp1, straight1, "first handle half way", 1e-6);
    skinrig::expectNear(between.bezierCp2, (straight2 + bent.bezierCp2) / 2.0,
                        "second handle half way", 1e-6);
}

TEST_F(SkinEditTest, ResettingAnAutomaticCurveOnlyReportsTheDoubleClick)
{
    const SkinGuideLine guide = guideOf(11);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t undos = undoCount();
    d->handleMouseClick(guide.guideHandle1, false, false, false, false, false, false, false, false,
                        true);
    d->handleMouseRelease(guide.guideHandle1, false, false, false, false);
    EXPECT_EQ(undoCount(), undos);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(d->takeSkinGuideDoubleClick());
    EXPECT_FALSE(d->takeSkinGuideDoubleClick());

    // An authored curve becomes automatic in one step.
    segmentAt(0, 11).curveGeometry = 2;
    segmentAt(0, 11).bezierCp1 = QPointF(100, 0);
    segmentAt(0, 11).bezierCp2 = QPointF(200, 0);
    const DirectorSnapshot authored = takeDirectorSceneSnapshot();
    d->skinResetGuideCurve(1, 11);
    EXPECT_EQ(segmentAt(0, 11).curveGeometry, 0);
    EXPECT_EQ(segmentAt(0, 11).bezierCp1, QPointF(100, 0));
    ASSERT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(authored, takeDirectorSceneSnapshot()));
}

TEST_F(SkinEditTest, ResetCurvesClearsEveryAuthoredBoneOfACurvedChainInOneStep)
{
    for (int k : {0, 5, 10})
        for (int id : {11, 12})
            segmentAt(k, id).curveGeometry = 2;
    d->setPlayheadAt(0, true, false);
    d->setFrameSelectionAbsKeys({5, 0}, false);
    const struct
    {
        const char* name;
        bool curved;
    } cases[] = {{"straight chain", false}, {"curved chain", true}};
    for (const auto& c : cases) {
        for (int k : {0, 5, 10})
            hostAt(k).curvedChain = c.curved;
        ASSERT_TRUE(d->skinArmHost(1, 10));
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t undos = undoCount();
        d->skinResetAllGuideCurves();
        for (int k : {0, 5})
            for (int id : {11, 12})
                EXPECT_EQ(segmentAt(k, id).curveGeometry, c.curved ? 0 : 2) << c.name;
        EXPECT_EQ(segmentAt(10, 11).curveGeometry, 2) << "outside the scope, " << c.name;
        EXPECT_EQ(undoCount(), undos + (c.curved ? 1 : 0)) << c.name;
        if (c.curved) {
            EXPECT_EQ(lastUndo().kind, UndoKind::ChangedFrames);
            Undo::instance().undoIt();
            EXPECT_EQ(segmentAt(0, 11).curveGeometry, 2);
            EXPECT_EQ(segmentAt(5, 12).curveGeometry, 2);
        }
        d->skinReleaseHeldPose();
    }
}

TEST_F(SkinEditTest, TheBindToolDragsAHandleAsPartOfItsGesture)
{
    d->setActiveTool(kEditBindTool);
    ASSERT_TRUE(d->skinArmHost(1, 10));
    // At rest bone 11 runs from (0, 100) to (100, 100) and bone 12 down to (100, 200).
    QPointF h1;
    for (const SkinOverlayBone& bone : d->skinBindOverlay())
        if (bone.segmentId == 11)
            h1 = bone.guideHandle1;
    const std::size_t undos = undoCount();
    int figure = -1, bone = -1;
    bool second = true;
    ASSERT_TRUE(d->skinGuideHandleAt(h1, figure, bone, second));
    EXPECT_EQ(bone, 11);
    EXPECT_FALSE(second);
    drag(h1, {h1 + QPointF(0, 30)});
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    ASSERT_EQ(undoCount(), undos + 1);
    EXPECT_EQ(lastUndo().kind, UndoKind::ChangedFrames);
    EXPECT_EQ(segmentAt(0, 11).curveGeometry, 2);
}

// The Bone tool chosen while the move tool drags a guide handle: the drag lands where the handle
// was at the switch, as the move tool's one step on the posed figure, before the Bone tool poses
// the figure at rest; nothing of it runs on under the Bone tool. The step used to stay open across
// the switch and close over the rest pose, so that Redo put the figure in its rest pose.
TEST_F(SkinEditTest, ChoosingTheBoneToolMidGuideDragLandsTheDragOnThePosedFigure)
{
    d->selectedSegment = 10;
    const SkinGuideLine guide = guideOf(11);
    const QPointF posedTip = skinrig::tipOf(figureAt(0), 12);
    const std::size_t undos = undoCount();
    const QPointF atSwitch = guide.guideHandle2 + QPointF(20, 0);
    const QPointF released = atSwitch + QPointF(40, 30);
    d->handleMouseClick(guide.guideHandle2, false, false, false, false, false, false, false, false,
                        false);
    ASSERT_TRUE(d->skinGuideDrag.active);
    d->handleMouseMove(atSwitch, false, false, false, false, false);
    d->setActiveTool(kEditBindTool);
    EXPECT_FALSE(d->skinGuideDrag.active) << "the drag runs on under the Bone tool";
    ASSERT_EQ(d->skinHostSegmentId, 10);
    d->handleMouseMove(released, false, false, false, false, false);
    d->handleMouseRelease(released, false, false, false, false);
    EXPECT_FALSE(d->skinGuideDrag.active);
    EXPECT_FALSE(d->pressOnSelection);
    ASSERT_EQ(undoCount(), undos + 1);
    EXPECT_EQ(lastUndo().kind, UndoKind::FrameChange);

    // Leaving the Bone tool gives the pose back; bone 11 runs from (0, 100) straight down, its
    // frame the canvas turned a quarter (x down the bone, y towards -x).
    d->setActiveTool(0);
    const QPointF t = atSwitch - QPointF(0, 100);
    const auto expectBentAndPosed = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(segmentAt(0, 11).curveGeometry, 2);
        skinrig::expectNear(segmentAt(0, 11).bezierCp2, QPointF(t.y(), -t.x()), "the handle");
        skinrig::expectNear(skinrig::tipOf(figureAt(0), 12), posedTip, "bone 12's posed tip");
    };
    expectBentAndPosed("after the drag");
    Undo::instance().undoIt();
    EXPECT_EQ(segmentAt(0, 11).curveGeometry, 0);
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 12), posedTip, "bone 12's tip after Undo");
    Undo::instance().redo();
    expectBentAndPosed("after Redo");
}

// With the playhead between keys the bar's rig commands and the painted cells have no key to act
// on: each command changes nothing and records nothing, though the key before holds the host
// they would act on there, and no painted cell is drawn over the tweened picture. (Delete there
// used to take the bone out of the pose held for the key before, which then stayed at rest.)
TEST_F(SkinEditTest, BetweenKeysTheBarsRigCommandsChangeNothing)
{
    for (int k : {0, 5, 10})
        segmentAt(k, 12).curveGeometry = 2;
    skinRigidityStamp(hostAt(0).rigidity, 0.5, 0.5, 0.2, 0.2, true);
    ASSERT_TRUE(skinRigidityActive(hostAt(0).rigidity));
    const QPointF posedTip = skinrig::tipOf(figureAt(0), 12);
    d->setActiveTool(kEditBindTool);
    ASSERT_TRUE(d->skinArmHost(1, 12));
    ASSERT_FALSE(d->skinBindPaintOverlay().cellQuads.empty()) << "no painted cells on key 0";
    d->setPlayheadAt(3, true, false);
    ASSERT_TRUE(d->onTweenFrame);
    ASSERT_EQ(d->skinHostSegmentId, 10);
    d->skinSelectedBoneId = 12;
    EXPECT_TRUE(d->skinBindPaintOverlay().cellQuads.empty()) << "key 0's cells drawn between keys";

    QSignalSpy status(d, &Director::transientStatusMessage);
    const struct
    {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Delete", [&] { d->skinBindDeleteSelected(false); }},
        {"Delete Children", [&] { d->skinBindDeleteSelected(true); }},
        {"Reset Curves", [&] { d->skinResetAllGuideCurves(); }},
        {"Apply Rig to All Frames", [&] { d->skinApplyRigTo(Director::SkinRigScope::Layer); }},
        {"Apply Rig to Following Frames",
         [&] { d->skinApplyRigTo(Director::SkinRigScope::Following); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        d->skinSelectedBoneId = 12;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t undos = undoCount();
        c.run();
        EXPECT_EQ(undoCount(), undos);
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        EXPECT_GE(figureAt(0).getSegmentPosition(12), 0);
        EXPECT_EQ(segmentAt(0, 12).curveGeometry, 2);
    }
    EXPECT_TRUE(status.isEmpty()) << status.front().at(0).toString().toStdString();
    // Key 0's pose, held while the tool shows the rig at rest, comes back when the tool is left:
    // nothing above changed which bones it holds.
    d->setActiveTool(0);
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 12), posedTip, "bone 12's posed tip on key 0");
}

// ---- bone editing ------------------------------------------------------------------------------

class SkinBoneEditTest : public SkinEditTest
{
protected:
    void SetUp() override
    {
        SkinEditTest::SetUp();
        setKeys({0, 5}, {editRiggedFigure()});
        d->setActiveTool(kEditBindTool);
    }
};

TEST_F(SkinBoneEditTest, ClickingAnotherPictureOfTheFigureSwitchesTheHost)
{
    for (int k : {0, 5}) {
        Segment other = skinrig::segment(14, 12, {0, 50});
        other.imageGroupId = 0;
        figureAt(k).addSegment(other);
    }
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t undos = undoCount();
    EXPECT_TRUE(d->skinSelectOrInclude(14));
    EXPECT_EQ(d->skinHostSegmentId, 14);
    EXPECT_EQ(undoCount(), undos);
    EXPECT_EQ(hostAt(0).skinBones.size(), 3u);
}

TEST_F(SkinBoneEditTest, ASegmentHangingFromABoneStartsOnItsParentsTip)
{
    for (int k : {0, 5})
        figureAt(k).addSegment(skinrig::segment(13, 12, {40, 40}));
    d->setPlayheadAt(0, true, false);
    d->setFrameSelectionAbsKeys({5, 0}, false);
    const DirectorSnapshot posed = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t undos = undoCount();
    ASSERT_TRUE(d->skinSelectOrInclude(13));
    ASSERT_EQ(undoCount(), undos + 1);
    for (int k : {0, 5}) {
        const std::vector<SkinBone>& bones = hostAt(k).skinBones;
        ASSERT_EQ(bones.size(), 4u) << k;
        EXPECT_EQ(bones[3].id, 13);
        EXPECT_TRUE(bones[3].included);
        EXPECT_EQ(bones[3].start, QPointF(5.5, 2)); // bone 12's end
        // At rest bone 12 ends at (100, 200); the segment reaches (140, 240): UV (7.5, 2.4).
        skinrig::expectNear(bones[3].end, QPointF(7.5, 2.4), "end", 1e-9);
    }
    EXPECT_EQ(d->skinSelectedBoneId, 13);
    // Undone, the rig is the one armed again: leaving the tool gives the pose back.
    Undo::instance().undoIt();
    EXPECT_EQ(hostAt(0).skinBones.size(), 3u);
    EXPECT_EQ(hostAt(5).skinBones.size(), 3u);
    d->skinReleaseHeldPose();
    EXPECT_TRUE(sameDirectorState(posed, takeDirectorSceneSnapshot()));
}

TEST_F(SkinBoneEditTest, TheRootSegmentOfABareHostAddsTheHostBoneFirst)
{
    for (int k : {0, 5}) {
        Figure& figure = figureAt(k);
        figure.segments[0].skinBones.clear();
        figure.segments.resize(1);
        // A second root segment, drawn from the figure's location to the right.
        figure.addSegment(skinrig::segment(15, -1, {60, 0}));
    }
    ASSERT_TRUE(d->skinArmHost(1, 10));
    ASSERT_TRUE(d->skinSelectOrInclude(15));
    const std::vector<SkinBone>& bones = hostAt(0).skinBones;
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0].id, 10);
    EXPECT_EQ(bones[1].id, 15);
    // From the origin (UV (0.5, 0)) to (60, 0) (UV (3.5, 0)).
    skinrig::expectNear(bones[1].start, QPointF(0.5, 0), "start");
    skinrig::expectNear(bones[1].end, QPointF(3.5, 0), "end");
}

TEST_F(SkinBoneEditTest, AnExcludedBoneComesBackInOneStepAnIncludedOneIsOnlySelected)
{
    for (int k : {0, 5})
        hostAt(k).skinBones[2].included = false;
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::size_t undos = undoCount();
    ASSERT_TRUE(d->skinSelectOrInclude(11));
    EXPECT_EQ(undoCount(), undos);
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    ASSERT_TRUE(d->skinSelectOrInclude(12));
    EXPECT_EQ(undoCount(), undos + 1);
    EXPECT_TRUE(hostAt(0).skinBones[2].included);
    EXPECT_EQ(hostAt(0).skinBones.size(), 3u);
    EXPECT_EQ(d->skinSelectedBoneId, 12);
}

TEST_F(SkinBoneEditTest, DraggingATipTakesAttachedChildrenAlong)
{
    for (int k : {0, 5}) {
        figureAt(k).addSegment(skinrig::segment(13, 11, {0, 50}));
        // Bone 13 hangs from bone 11 but starts 0.002 (L1) away from its end joint.
        hostAt(k).skinBones.push_back(skinrig::bone(13, {5.499, 1.001}, {5.5, 1.5}));
    }
    ASSERT_TRUE(d->skinArmHost(1, 10));
    d->skinBeginGesture();
    d->skinDragJoint(11, QPointF(90, 120), false);
    d->skinEndGesture();
    const std::vector<SkinBone>& bones = hostAt(0).skinBones;
    const QPointF moved(5.0, 1.2); // ((90 + 10) / 20, 120 / 100)
    skinrig::expectNear(bones[1].end, moved, "the dragged tip");
    skinrig::expectNear(bones[2].start, moved, "the attached child");
    EXPECT_EQ(bones[3].start, QPointF(5.499, 1.001));
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 11), QPointF(90, 120), "bone 11's segment");
    // The other key of the scope gets the rig when the gesture closes, not the scope here.
    EXPECT_EQ(hostAt(5).skinBones[1].end, QPointF(5.5, 1));
}

TEST_F(SkinBoneEditTest, DraggingTheRootJointMovesTheFigureAndKeepsRootTips)
{
    for (int k : {0, 5}) {
        figureAt(k).location = QPointF(10, 20);
        figureAt(k).addSegment(skinrig::segment(16, -1, {30, 0}));
        Segment framed = skinrig::segment(17, 16, {0, 10});
        framed.hasPicture = true;
        framed.pictureOrigin = QPointF(1, 1);
        figureAt(k).addSegment(framed);
    }
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const Figure at = figureAt(0);
    const QPointF hostTip = skinrig::tipOf(at, 10);
    const QPointF otherTip = skinrig::tipOf(at, 16);
    const QPointF hostOrigin = skinrig::segmentOf(at, 10).pictureOrigin;
    d->skinBeginGesture();
    d->skinDragJoint(10, QPointF(16, 28), true);
    d->skinEndGesture();
    const Figure& moved = figureAt(0);
    EXPECT_EQ(moved.location, QPointF(16, 28));
    skinrig::expectNear(skinrig::tipOf(moved, 10), hostTip, "host tip");
    skinrig::expectNear(skinrig::tipOf(moved, 16), otherTip, "other root's tip");
    const QPointF offset(6, 8);
    skinrig::expectNear(skinrig::segmentOf(moved, 10).pictureOrigin, hostOrigin - offset,
                        "host picture");
    skinrig::expectNear(skinrig::segmentOf(moved, 17).pictureOrigin, QPointF(1, 1) - offset,
                        "other picture");
}

TEST_F(SkinBoneEditTest, InfluenceIsKeptBetweenFourAndTwiceThePicturesLargerSide)
{
    // The rest picture: one pixel is half a canvas unit, so 1 canvas unit is 2 art units.
    const struct
    {
        const char* name;
        QSize picture;
        double away;
        double stored;
    } cases[] = {
        {"two art units", {40, 200}, 1.0, 4.0},
        {"twenty art units", {40, 200}, 10.0, 20.0},
        {"far on a 40 x 200 image", {40, 200}, 1000.0, 400.0},
        {"far on a 100 x 60 image", {100, 60}, 5000.0, 200.0},
        {"far on a 10 x 10 image", {10, 10}, 5000.0, 32.0},
    };
    for (const auto& c : cases) {
        setKeys({0}, {editRiggedFigure()});
        d->images[0].pixmap = QPixmap(c.picture);
        ASSERT_TRUE(d->skinArmHost(1, 10));
        // Bone 11 lies at rest from (0, 100) to (100, 100) on a 40 x 200 picture.
        d->skinBeginGesture();
        skinDragInfluence(*d, 11, QPointF(50, 100 + c.away));
        d->skinEndGesture();
        EXPECT_NEAR(hostAt(0).skinBones[1].strength, c.stored, 1e-6) << c.name;
        d->skinReleaseHeldPose();
        d->skinClearBindFreeze();
    }
}

TEST_F(SkinBoneEditTest, ANewBoneHangsFromTheJointItWasDrawnFrom)
{
    const struct
    {
        const char* name;
        int from;
        bool fromStart;
        int parent;
        QPointF start;
    } cases[] = {
        {"from a tip", 11, false, 11, {5.5, 1}},
        {"from a start joint", 12, true, 11, {5.5, 1}},
        {"from a root's start", 10, true, -1, {0.5, 0}},
    };
    for (const auto& c : cases) {
        setKeys({0, 5}, {editRiggedFigure()});
        d->setPlayheadAt(0, true, false);
        d->setFrameSelectionAbsKeys({5, 0}, false);
        ASSERT_TRUE(d->skinArmHost(1, 10));
        const std::size_t undos = undoCount();
        d->skinBeginGesture();
        // (50, 150) at rest is UV (3, 1.5).
        ASSERT_TRUE(d->skinCommitAddBone(c.from, QPointF(50, 150), c.fromStart)) << c.name;
        d->skinEndGesture();
        EXPECT_EQ(undoCount(), undos + 1) << c.name;
        for (int k : {0, 5}) {
            const Figure& figure = figureAt(k);
            ASSERT_GE(figure.getSegmentPosition(13), 0) << c.name << " key " << k;
            EXPECT_EQ(skinrig::segmentOf(figure, 13).parent, c.parent) << c.name;
            const SkinBone& added = hostAt(k).skinBones.back();
            EXPECT_EQ(added.id, 13) << c.name;
            EXPECT_EQ(added.start, c.start) << c.name;
            skinrig::expectNear(added.end, QPointF(3, 1.5), c.name);
        }
        skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), QPointF(50, 150), c.name);
        EXPECT_EQ(d->skinSelectedBoneId, 13);
        d->skinReleaseHeldPose();
        d->skinClearBindFreeze();
    }
}

// The first bone drawn on a bare picture takes over from the picture's own full-length bone,
// which stays listed but excluded; a bone drawn off the picture, or a host bone already moved on
// its picture, leaves the host bone bound. The picture spans x -10 to 10 and y 0 to 100.
TEST_F(SkinBoneEditTest, TheFirstBoneDrawnOnThePictureTakesOverFromTheHostBone)
{
    const struct
    {
        const char* name;
        bool hostBoneMoved;
        bool fromStart;
        QPointF tip;
        bool hostBoneBound;
    } cases[] = {
        {"on the picture from its top", false, true, {0, 50}, false},
        {"on the picture from its tip, back up", false, false, {5, 40}, false},
        {"off the picture", false, false, {0, 150}, true},
        {"on the picture, the host bone moved", true, true, {0, 50}, true},
    };
    for (const auto& c : cases) {
        Figure bare = editRiggedFigure();
        bare.segments.resize(1);
        bare.segments[0].skinBones.clear();
        if (c.hostBoneMoved)
            bare.segments[0].skinBones = {skinrig::bone(10, {0.5, 0}, {0.5, 0.8})};
        setKeys({0}, {bare});
        d->setPlayheadAt(0, true, false);
        ASSERT_TRUE(d->skinArmHost(1, 10));
        d->skinBeginGesture();
        ASSERT_TRUE(d->skinCommitAddBone(10, c.tip, c.fromStart)) << c.name;
        d->skinEndGesture();
        const std::vector<SkinBone>& bones = hostAt(0).skinBones;
        ASSERT_EQ(bones.size(), 2u) << c.name;
        EXPECT_EQ(bones[0].id, 10) << c.name;
        EXPECT_EQ(bones[0].included, c.hostBoneBound) << c.name;
        EXPECT_TRUE(bones[1].included) << c.name;
        d->skinReleaseHeldPose();
        d->skinClearBindFreeze();
    }

    // A second bone on the picture keeps the host bone out; a click on the host includes it.
    Figure bare = editRiggedFigure();
    bare.segments.resize(1);
    bare.segments[0].skinBones.clear();
    setKeys({0}, {bare});
    ASSERT_TRUE(d->skinArmHost(1, 10));
    d->skinBeginGesture();
    ASSERT_TRUE(d->skinCommitAddBone(10, QPointF(0, 50), true));
    d->skinEndGesture();
    const int first = hostAt(0).skinBones.back().id;
    d->skinBeginGesture();
    ASSERT_TRUE(d->skinCommitAddBone(first, QPointF(0, 95), false));
    d->skinEndGesture();
    ASSERT_EQ(hostAt(0).skinBones.size(), 3u);
    EXPECT_FALSE(hostAt(0).skinBones[0].included);
    const std::size_t undos = undoCount();
    ASSERT_TRUE(d->skinSelectOrInclude(10));
    EXPECT_TRUE(hostAt(0).skinBones[0].included);
    EXPECT_EQ(undoCount(), undos + 1);
}

} // namespace

// ---- deleting bones ----------------------------------------------------------------------------

namespace {

// The rig of every key grown by bone 13 below bone 12 (posed 0 across, 100 down; at rest from
// (100, 200) to (100, 300)), a plain segment 14 below 13 and a plain root segment 16.
class SkinDeleteTest : public SkinBoneEditTest
{
protected:
    void SetUp() override
    {
        SkinBoneEditTest::SetUp();
        for (int k : {0, 5}) {
            figureAt(k).addSegment(skinrig::segment(13, 12, {0, 100}));
            figureAt(k).addSegment(skinrig::segment(14, 13, {30, 0}));
            figureAt(k).addSegment(skinrig::segment(16, -1, {-40, 0}));
            hostAt(k).skinBones.push_back(skinrig::bone(13, {5.5, 2}, {5.5, 3}));
        }
        d->setPlayheadAt(0, true, false);
        d->setFrameSelectionAbsKeys({5, 0}, false);
    }
    bool has(int k, int id) { return figureAt(k).getSegmentPosition(id) >= 0; }
    std::vector<int> listed(int k)
    {
        std::vector<int> ids;
        for (const SkinBone& bone : hostAt(k).skinBones)
            ids.push_back(bone.id);
        return ids;
    }
};

TEST_F(SkinDeleteTest, ABoneGoesOnEveryKeyAndItsChildHangsFromItsParentInPlace)
{
    const DirectorSnapshot posed = takeDirectorSceneSnapshot();
    ASSERT_TRUE(d->skinArmHost(1, 12));
    const QPointF restTip = skinrig::tipOf(figureAt(0), 13);
    const QPointF posedTip = skinrig::tipOf(figureAt(5), 13);
    const std::size_t undos = undoCount();
    d->skinBindDeleteSelected(false);
    ASSERT_EQ(undoCount(), undos + 1);
    for (int k : {0, 5}) {
        EXPECT_FALSE(has(k, 12)) << k;
        EXPECT_EQ(skinrig::segmentOf(figureAt(k), 13).parent, 11) << k;
        EXPECT_EQ(listed(k), (std::vector<int>{10, 11, 13})) << k;
    }
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), restTip, "tip at rest", 1e-9);
    skinrig::expectNear(skinrig::tipOf(figureAt(5), 13), posedTip, "posed tip", 1e-9);
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    EXPECT_EQ(d->selectedSegment, 10);

    Undo::instance().undoIt();
    d->skinReleaseHeldPose();
    EXPECT_TRUE(sameDirectorState(posed, takeDirectorSceneSnapshot()));
}

TEST_F(SkinDeleteTest, WithDescendantsEveryBoneBelowGoesAndAPlainSegmentStays)
{
    ASSERT_TRUE(d->skinArmHost(1, 11));
    const QPointF plainTip = skinrig::tipOf(figureAt(0), 14);
    d->skinBindDeleteSelected(true);
    for (int id : {11, 12, 13})
        EXPECT_FALSE(has(0, id)) << id;
    ASSERT_TRUE(has(0, 14));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 14).parent, 10);
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 14), plainTip, "plain segment", 1e-9);
    // Only the host is left: the binding goes on both keys.
    for (int k : {0, 5}) {
        EXPECT_TRUE(hostAt(k).skinBones.empty()) << k;
        EXPECT_FALSE(hostAt(k).hasPicture) << k;
    }
    EXPECT_EQ(d->skinSelectedBoneId, 10);
}

// A deleted bone leaves the list of every host of the figure that binds it, and a bone hanging
// from a plain segment hands the selection to the host, as its parent is no bone.
TEST_F(SkinDeleteTest, ADeletedBoneLeavesEveryHostsListAndAPlainParentSelectsTheHost)
{
    for (int k : {0, 5}) {
        Segment second = skinrig::segment(20, 16, {0, -50});
        second.imageGroupId = 0;
        second.skinBones = {skinrig::bone(11, {0.5, 1}, {5.5, 1}),
                            skinrig::bone(12, {5.5, 1}, {5.5, 2})};
        figureAt(k).addSegment(second);
        figureAt(k).addSegment(skinrig::segment(17, 16, {0, 40}));
        hostAt(k).skinBones.push_back(skinrig::bone(17, {0.5, 0}, {0.5, -1}));
    }
    ASSERT_TRUE(d->skinArmHost(1, 12));
    d->skinBindDeleteSelected(false);
    for (int k : {0, 5}) {
        std::vector<int> second;
        for (const SkinBone& bone : segmentAt(k, 20).skinBones)
            second.push_back(bone.id);
        EXPECT_EQ(second, std::vector<int>{11}) << k;
    }

    ASSERT_TRUE(d->skinArmHost(1, 17));
    d->skinBindDeleteSelected(false);
    EXPECT_FALSE(has(0, 17));
    EXPECT_EQ(d->skinSelectedBoneId, 10) << "the host, as bone 17 hung from a plain segment";
}

TEST_F(SkinDeleteTest, TheHostAndARootCannotBeDeletedAlone)
{
    for (int selected : {10, 16}) {
        ASSERT_TRUE(d->skinArmHost(1, 10));
        d->skinSelectedBoneId = selected;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t undos = undoCount();
        QSignalSpy status(d, &Director::transientStatusMessage);
        d->skinBindDeleteSelected(false);
        ASSERT_EQ(status.size(), 1) << selected;
        EXPECT_EQ(status.at(0).at(0).toString(),
                  QStringLiteral("The image or clip host and root bone cannot be deleted."));
        EXPECT_EQ(status.at(0).at(1).toInt(), 4000);
        EXPECT_EQ(undoCount(), undos) << selected;
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << selected;
    }
}

TEST_F(SkinDeleteTest, TheDeleteKeyDeletesTheSelectedBoneWhileTheToolIsArmed)
{
    ASSERT_TRUE(d->skinArmHost(1, 13));
    d->deleteSomething(false);
    EXPECT_FALSE(has(0, 13));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 14).parent, 12);
    EXPECT_EQ(d->skinSelectedBoneId, 12);
}

TEST_F(SkinDeleteTest, LeavingTheToolAfterADeletionGivesBackThePoseWithoutTheBone)
{
    const QPointF posedTip = skinrig::tipOf(figureAt(0), 13);
    ASSERT_TRUE(d->skinArmHost(1, 12));
    d->skinBindDeleteSelected(false);
    d->skinReleaseHeldPose();
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), posedTip, "posed tip of the child", 1e-9);
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(0, 300));
}

// The deletion's undo step keeps the pose on both sides: undone, the posed figure with its bone;
// redone, the posed figure without it (not the rest placement shown while the tool edits).
TEST_F(SkinDeleteTest, UndoAndRedoOfADeletionKeepThePose)
{
    const QPointF posedTip = skinrig::tipOf(figureAt(0), 13);
    const QPointF posedBone12 = skinrig::segmentOf(figureAt(0), 12).location;
    d->selectedFigures = {1};
    d->selectedSegment = 12;
    d->setActiveTool(kEditBindTool);
    ASSERT_TRUE(d->skinHeldPose.active);
    d->deleteSomething(false); // the Delete key
    ASSERT_FALSE(has(0, 12));
    d->setActiveTool(0);
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), posedTip, "left the tool", 1e-9);

    Undo::instance().undoIt();
    ASSERT_TRUE(has(0, 12));
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 12).location, posedBone12);
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), posedTip, "undone", 1e-9);
    Undo::instance().redo();
    EXPECT_FALSE(has(0, 12));
    skinrig::expectNear(skinrig::tipOf(figureAt(0), 13), posedTip, "redone", 1e-9);
    EXPECT_EQ(skinrig::segmentOf(figureAt(0), 11).location, QPointF(0, 300));
}

} // namespace

// ---- rigs across keyframes ---------------------------------------------------------------------

namespace {

Figure rigWithBones(const std::vector<int>& ids)
{
    Figure figure = editRiggedFigure();
    figure.segments[0].skinBones.clear();
    for (int id : ids)
        figure.segments[0].skinBones.push_back(skinrig::bone(id, {0.5, 0}, {0.5, 1}));
    return figure;
}

using SkinRigTest = SkinEditTest;

TEST_F(SkinRigTest, RigsDifferOnlyByTheIdsTheirHostsBind)
{
    const struct
    {
        const char* name;
        std::vector<int> a;
        std::vector<int> b;
        bool differ;
    } cases[] = {
        {"same ids in another order", {10, 11, 12}, {12, 10, 11}, false},
        {"a repeated id", {3, 3}, {3}, true},
        {"empty against some", {}, {3}, true},
        {"both empty", {}, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(d->skinRigsDiffer(rigWithBones(c.a), rigWithBones(c.b)), c.differ) << c.name;
        EXPECT_EQ(d->skinRigsDiffer(rigWithBones(c.b), rigWithBones(c.a)), c.differ) << c.name;
    }
}

TEST_F(SkinRigTest, MergingIntoABareHostCopiesTheRigAndItsSettings)
{
    const struct
    {
        double edge;
        double expected;
    } cases[] = {{40, 32}, {5, 10}, {20, 20}};
    for (const auto& c : cases) {
        Figure source = editRiggedFigure();
        Segment& from = source.segments[0];
        from.curvedChain = true;
        from.flexiSolver = true;
        from.rigidity = {0, 200, 7};
        from.meshEdge = c.edge;
        Figure target = editRiggedFigure();
        target.segments.resize(1);
        Segment& bare = target.segments[0];
        bare.skinBones.clear();
        bare.hasPicture = false;
        bare.picture = QPointF();
        bare.location = QPointF(0, 80);
        bare.setLengthAndAngle();
        ASSERT_TRUE(d->skinMergeRigAtRest(target, source)) << c.edge;
        const Segment& host = skinrig::segmentOf(target, 10);
        EXPECT_EQ(skinSortedBoneIds(host), (std::vector<int>{10, 11, 12}));
        EXPECT_TRUE(host.curvedChain);
        EXPECT_TRUE(host.flexiSolver);
        EXPECT_EQ(host.rigidity, (std::vector<std::uint8_t>{0, 200, 7}));
        EXPECT_EQ(host.meshEdge, c.expected);
        EXPECT_TRUE(host.hasPicture);
        EXPECT_EQ(host.picture, QPointF(0, 80));
        EXPECT_EQ(host.pictureOrigin, QPointF(0, 0));
        // The picture's centre line ends where the host bone's entry ends: the host keeps its tip.
        skinrig::expectNear(skinrig::tipOf(target, 10), QPointF(0, 80), "host tip", 1e-9);
        // At rest on the picture, now 80 long: bone 11 ends at (80, 80) and bone 12 at (80, 160).
        skinrig::expectNear(skinrig::tipOf(target, 11), QPointF(80, 80), "bone 11", 1e-9);
        skinrig::expectNear(skinrig::tipOf(target, 12), QPointF(80, 160), "bone 12", 1e-9);
        // Nothing left to merge the second time, and the figure is left as it is.
        const Figure merged = target;
        EXPECT_FALSE(d->skinMergeRigAtRest(target, source));
        ASSERT_EQ(target.segments.size(), merged.segments.size());
        for (std::size_t i = 0; i < target.segments.size(); ++i) {
            const Segment& now = std::as_const(target.segments)[i];
            const Segment& was = std::as_const(merged.segments)[i];
            EXPECT_EQ(now.id, was.id);
            EXPECT_EQ(now.location, was.location) << now.id;
            EXPECT_EQ(skinSortedBoneIds(now), skinSortedBoneIds(was)) << now.id;
            EXPECT_EQ(now.picture, was.picture) << now.id;
        }
        EXPECT_EQ(target.location, merged.location);
    }
}

TEST_F(SkinRigTest, ANewBoneUnderAPosedParentTurnsAndStretchesWithIt)
{
    // The target's bone 11 is posed a quarter turn from its rest on the picture and three times
    // as long: (0, 300) where it rests as (100, 0). Bone 12, which rests 100 straight down from
    // bone 11's end, comes in turned and stretched the same: 300 to the left of bone 11's tip.
    Figure source = editRiggedFigure();
    Figure target = skinrig::riggedFigure({0, 300}, {200, 0});
    target.segments.resize(2);
    target.segments[0].skinBones.resize(2);
    ASSERT_TRUE(d->skinMergeRigAtRest(target, source));
    ASSERT_GE(target.getSegmentPosition(12), 0);
    skinrig::expectNear(skinrig::tipOf(target, 11), QPointF(0, 400), "bone 11 stays", 1e-9);
    skinrig::expectNear(skinrig::tipOf(target, 12), QPointF(-300, 400), "bone 12", 1e-6);
}

TEST_F(SkinRigTest, ANewBoneHangingFromANewBoneWaitsForItsParent)
{
    Figure source = editRiggedFigure();
    std::swap(source.segments[0].skinBones[1], source.segments[0].skinBones[2]); // 12 before 11
    Figure target = editRiggedFigure();
    target.segments.resize(1);
    target.segments[0].skinBones.resize(1);
    target.segments[0].skinBones[0].strength = 9; // the target's entry wins
    source.segments[0].skinBones[0].strength = 50;
    ASSERT_TRUE(d->skinMergeRigAtRest(target, source));
    ASSERT_EQ(target.segments.size(), 3u);
    EXPECT_EQ(target.segments[1].id, 11);
    EXPECT_EQ(target.segments[2].id, 12);
    EXPECT_EQ(target.segments[0].skinBones[0].strength, 9.0);
    skinrig::expectNear(skinrig::tipOf(target, 11), QPointF(100, 100), "B", 1e-9);
    skinrig::expectNear(skinrig::tipOf(target, 12), QPointF(100, 200), "C", 1e-9);
}

TEST_F(SkinRigTest, ATweenBetweenKeysWithDifferentRigsCarriesTheUnion)
{
    Figure a = editRiggedFigure();
    a.segments.resize(2);
    a.segments[0].skinBones.resize(2); // bones 10 and 11; b adds 12
    const Figure b = editRiggedFigure();
    const Figure mid = d->tweenFigure(a, b, 0.5, false);
    ASSERT_GE(mid.getSegmentPosition(12), 0);
    EXPECT_EQ(skinSortedBoneIds(skinrig::segmentOf(mid, 10)), (std::vector<int>{10, 11, 12}));
    // Keys with the same bones tween as they are.
    const Figure same = d->tweenFigure(b, b, 0.5, false);
    EXPECT_EQ(same.segments.size(), b.segments.size());
}

class SkinApplyTest : public SkinEditTest
{
protected:
    void SetUp() override
    {
        SkinEditTest::SetUp();
        setKeys({0, 5, 10, 15}, {editRiggedFigure()});
        d->selectedFigures = {1};
        d->selectedSegment = 10;
    }
    QString lastMessage(const QSignalSpy& spy) const
    {
        return spy.isEmpty() ? QString() : spy.back().at(0).toString();
    }
};

TEST_F(SkinApplyTest, EachScopeSaysWhyThereIsNothingToApplyTo)
{
    QSignalSpy status(d, &Director::transientStatusMessage);
    const std::size_t undos = undoCount();
    d->setPlayheadAt(15, true, false);
    d->skinApplyRigTo(Director::SkinRigScope::Following);
    EXPECT_EQ(lastMessage(status), QStringLiteral("No other frames have this image or clip."));
    d->setFrameSelectionAbsKeys({15}, false);
    d->skinApplyRigTo(Director::SkinRigScope::Selection);
    EXPECT_EQ(lastMessage(status), QStringLiteral("Select other frames to apply the rig to."));
    d->selectedFigures.clear();
    d->skinApplyRigTo(Director::SkinRigScope::Layer);
    EXPECT_EQ(lastMessage(status), QStringLiteral("Select an image or clip to apply its rig."));
    ASSERT_EQ(status.size(), 3);
    for (const auto& args : status)
        EXPECT_EQ(args.at(1).toInt(), 4000);
    EXPECT_EQ(undoCount(), undos);
}

TEST_F(SkinApplyTest, ThreeTargetsTakeTheRigInOneStep)
{
    hostAt(0).skinBones[1].strength = 33;
    hostAt(0).curvedChain = true;
    hostAt(0).meshEdge = 14;
    for (int k : {5, 10, 15})
        hostAt(k).skinBones.resize(2); // bone 12 unbound there
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    QSignalSpy status(d, &Director::transientStatusMessage);
    d->skinApplyRigTo(Director::SkinRigScope::Layer);
    EXPECT_EQ(lastMessage(status), QStringLiteral("Applied the rig to 3 frame(s)."));
    for (int k : {5, 10, 15}) {
        EXPECT_EQ(skinSortedBoneIds(hostAt(k)), (std::vector<int>{10, 11, 12})) << k;
        EXPECT_EQ(hostAt(k).skinBones[1].strength, 33.0) << k;
        EXPECT_TRUE(hostAt(k).curvedChain) << k;
        EXPECT_EQ(hostAt(k).meshEdge, 14.0) << k;
    }
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

TEST_F(SkinApplyTest, AnEmptyRigClearsTheTargetsAndAMissingBoneIsDeleted)
{
    // The playhead key lacks bone 12's segment: the targets lose it, their child 13 stays put.
    Figure& source = figureAt(0);
    source.segments.resize(2);
    source.segments[0].skinBones.resize(2);
    for (int k : {5, 10})
        figureAt(k).addSegment(skinrig::segment(13, 12, {0, 50}));
    const QPointF childTip = skinrig::tipOf(figureAt(5), 13);
    d->setPlayheadAt(0, true, false);
    d->setFrameSelectionAbsKeys({5, 10, 0}, false);
    d->skinApplyRigTo(Director::SkinRigScope::Selection);
    for (int k : {5, 10}) {
        EXPECT_LT(figureAt(k).getSegmentPosition(12), 0) << k;
        EXPECT_EQ(skinrig::segmentOf(figureAt(k), 13).parent, 11) << k;
        EXPECT_EQ(skinSortedBoneIds(hostAt(k)), (std::vector<int>{10, 11})) << k;
    }
    skinrig::expectNear(skinrig::tipOf(figureAt(5), 13), childTip, "child of the deleted bone",
                        1e-9);
    EXPECT_EQ(skinSortedBoneIds(hostAt(15)), (std::vector<int>{10, 11, 12}));

    hostAt(0).skinBones.clear();
    d->skinApplyRigTo(Director::SkinRigScope::Layer);
    for (int k : {5, 10, 15}) {
        EXPECT_TRUE(hostAt(k).skinBones.empty()) << k;
        EXPECT_FALSE(hostAt(k).hasPicture) << k;
    }
}

} // namespace

// ---- rigidity painting -------------------------------------------------------------------------

namespace {

bool paintedCell(const Segment& host, int column, int row)
{
    return host.rigidity.size() == 2304 && host.rigidity[std::size_t(row * 48 + column)] != 0;
}

class SkinPaintTest : public SkinEditTest
{
protected:
    void SetUp() override
    {
        SkinEditTest::SetUp();
        d->setActiveTool(kEditBindTool);
    }
    // A press, moves and release of the bind tool with the rigidity brush armed.
    void paintStroke(const QPointF& from, const std::vector<QPointF>& moves = {})
    {
        d->setSkinBindPaintRigidArmed(true);
        drag(from, moves);
    }
};

TEST_F(SkinPaintTest, A36PixelBrushOnAWidePicturePaintsAnEllipseInUv)
{
    d->images[0].pixmap = QPixmap(720, 360);
    // Only the host bone: the picture lies undeformed on the host.
    hostAt(0).skinBones.resize(1);
    ASSERT_TRUE(d->skinArmHost(1, 10));
    // The host bone's entry runs down the picture's centre line, art (360, 0) to (360, 360), onto
    // the host from (0, 0) to (0, 100): the picture's centre shows at (0, 50).
    d->setSkinBindPaintRadius(36);
    const std::size_t undos = undoCount();
    paintStroke(QPointF(0, 50));
    ASSERT_EQ(undoCount(), undos + 1);
    const Segment& host = hostAt(0);
    int painted = 0;
    for (int r = 0; r < 48; ++r)
        for (int c = 0; c < 48; ++c) {
            const double du = ((c + 0.5) / 48 - 0.5) / 0.05;
            const double dv = ((r + 0.5) / 48 - 0.5) / 0.1;
            const bool inside = du * du + dv * dv <= 1.0;
            EXPECT_EQ(paintedCell(host, c, r), inside) << c << ", " << r;
            painted += inside ? 1 : 0;
        }
    EXPECT_GT(painted, 0);
}

TEST_F(SkinPaintTest, APressOffThePictureReachesOnlyANearbyLatticePoint)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    // The 40 x 200 picture spans x -10 to 10 and y 0 to 100 at rest; a 36-pixel brush is 18
    // canvas units, so lattice points count within 22.5.
    const std::size_t undos = undoCount();
    paintStroke(QPointF(-33, 0));
    EXPECT_EQ(undoCount(), undos) << "23 from the nearest corner: nothing";
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_TRUE(hostAt(0).rigidity.empty());
    paintStroke(QPointF(-30, 0));
    EXPECT_EQ(undoCount(), undos + 1);
    EXPECT_TRUE(paintedCell(hostAt(0), 0, 0)) << "20 from the corner: painted there";
}

TEST_F(SkinPaintTest, TheBentPictureIsPaintedWhereItIsDrawn)
{
    // A picture whose lower half follows bone 11, bent a quarter turn to the right at (0, 50).
    Figure figure = editRiggedFigure();
    figure.segments.resize(2);
    Segment& host = figure.segments[0];
    host.location = QPointF(0, 50);
    host.setLengthAndAngle();
    host.picture = QPointF(0, 100);
    host.skinBones = {skinrig::bone(10, {0.5, 0}, {0.5, 0.5}),
                      skinrig::bone(11, {0.5, 0.5}, {0.5, 1})};
    figure.segments[1].location = QPointF(50, 0);
    figure.segments[1].setLengthAndAngle();
    setKeys({0}, {figure});
    // The rig is painted as it is drawn: the host is taken without putting it at rest.
    d->skinHostFigureId = 1;
    d->skinHostSegmentId = 10;
    d->selectedFigures = {1};
    d->setSkinBindPaintRadius(8); // 0.2 by 0.04 in UV
    paintStroke(QPointF(25, 55));
    // 25 along the bent bone lies the picture's (0.5, 0.75); unbent, (25, 55) is off the
    // picture, 15 from its edge at v 0.55.
    EXPECT_TRUE(paintedCell(hostAt(0), 24, 36));
    EXPECT_FALSE(paintedCell(hostAt(0), 47, 26));
}

TEST_F(SkinPaintTest, TheFlexBrushOnAnEmptyMapLeavesItEmptyWithNoQuads)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    d->setSkinBindPaintFlex(true);
    paintStroke(QPointF(0, 50));
    EXPECT_TRUE(hostAt(0).rigidity.empty());
    EXPECT_TRUE(d->skinBindPaintOverlay().cellQuads.empty());

    d->setSkinBindPaintFlex(false);
    paintStroke(QPointF(0, 50));
    const std::size_t quads = d->skinBindPaintOverlay().cellQuads.size();
    EXPECT_GT(quads, 0u);
    EXPECT_EQ(quads % 4, 0u);
}

// The painted cells show on the picture where it is drawn: on a keyframe where the figure
// stands elsewhere (the same map spread over the rig), they are not served from the last one.
TEST_F(SkinPaintTest, ThePaintedCellsFollowTheFigureToAnotherKeyframe)
{
    for (int key : {0, 5, 10})
        segmentAt(key, 10).skinBones.resize(1); // the picture lies undeformed on the host
    figureAt(5).setLocation(QPointF(30, 0));
    ASSERT_TRUE(d->skinArmHost(1, 10));
    paintStroke(QPointF(0, 50));
    const std::vector<QPointF> here = d->skinBindPaintOverlay().cellQuads;
    ASSERT_FALSE(here.empty());
    // What the rig spread gives: the same rigidity map on key 5.
    segmentAt(5, 10).rigidity = hostAt(0).rigidity;
    d->setPlayheadAt(5, true, false);
    ASSERT_EQ(d->currentFrame, 5);
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const std::vector<QPointF> there = d->skinBindPaintOverlay().cellQuads;
    ASSERT_EQ(there.size(), here.size());
    for (std::size_t i = 0; i < here.size(); ++i) {
        EXPECT_NEAR(there[i].x(), here[i].x() + 30.0, 1e-6) << i;
        EXPECT_NEAR(there[i].y(), here[i].y(), 1e-6) << i;
    }
}

// The painted cells the canvas asks for on every repaint are kept while nothing changes, and
// drawn again when the figure moves on the same key or more cells are painted: moved 30 to the
// right, an undeformed picture's cells move exactly 30 with it; painted again, every painted cell
// of the map has its quad.
TEST_F(SkinPaintTest, ThePaintedCellsAreDrawnAgainWhenTheFigureMovesOrMoreIsPainted)
{
    for (int key : {0, 5, 10})
        segmentAt(key, 10).skinBones.resize(1); // the picture lies undeformed on the host
    ASSERT_TRUE(d->skinArmHost(1, 10));
    const auto paintedCells = [&] {
        std::size_t cells = 0;
        for (const std::uint8_t cell : hostAt(0).rigidity)
            cells += cell ? 1 : 0;
        return cells;
    };
    paintStroke(QPointF(0, 50));
    const std::vector<QPointF> first = d->skinBindPaintOverlay().cellQuads;
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), 4 * paintedCells());
    EXPECT_EQ(d->skinBindPaintOverlay().cellQuads, first) << "the same picture drawn otherwise";

    figureAt(0).setLocation(figureAt(0).location + QPointF(30, 0));
    d->buildRenderItems(d->layers[0].frames.at(0), 0, 1, false);
    const std::vector<QPointF> moved = d->skinBindPaintOverlay().cellQuads;
    ASSERT_EQ(moved.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(moved[i].x(), first[i].x() + 30.0, 1e-6) << i;
        EXPECT_NEAR(moved[i].y(), first[i].y(), 1e-6) << i;
    }

    const std::size_t before = paintedCells();
    paintStroke(QPointF(30, 25)); // higher on the moved picture, clear of the joint at its top
    ASSERT_GT(paintedCells(), before);
    EXPECT_EQ(d->skinBindPaintOverlay().cellQuads.size(), 4 * paintedCells());
}

TEST_F(SkinPaintTest, TheBrushCircleShowsOnlyWhileArmedAfterAPointerPosition)
{
    ASSERT_TRUE(d->skinArmHost(1, 10));
    EXPECT_FALSE(d->skinBindPaintOverlay().showBrush);
    d->setSkinBindPaintRigidArmed(true);
    EXPECT_FALSE(d->skinBindPaintOverlay().showBrush) << "no pointer position yet";
    d->handleMouseMove(QPointF(3, 40), false, false, false, false, false);
    const SkinPaintOverlay shown = d->skinBindPaintOverlay();
    EXPECT_TRUE(shown.showBrush);
    EXPECT_EQ(shown.brushCentre, QPointF(3, 40));
    EXPECT_NEAR(shown.brushRadius, 18.0, 1e-9); // 36 pixels at half a unit each
    d->setSkinBindPaintRigidArmed(false);
    EXPECT_FALSE(d->skinBindPaintOverlay().showBrush);
}

} // namespace
