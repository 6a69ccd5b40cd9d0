// The bind tool: its hit radius, joint and segment searches, arming a host, the drags it starts
// and the undo steps they leave, its context menu and its deactivation.
#include "tools/bind_tool.h"

#include "../geometry/zoomed_test_viewer.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/undo/undo_item.h"
#include "panels/top_bar.h"
#include "tool_test_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

namespace {

constexpr int kBindToolId = 20;

class ZoomViewer : public ZoomedTestViewer
{
public:
    explicit ZoomViewer(double z) : zoom(z) {}
    double sceneLengthFromScreenPixels(double px) const override
    {
        return px / std::max(zoom, 1e-6);
    }
    void resetPointerGestureState() override { ++gestureResets; }
    double zoom = 1.0;
    int gestureResets = 0;
};

Segment bindBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

// Figure 1 at the origin: an image host 10 from (0, 0) to (0, 100), and the bones 11 (to
// (100, 100)), 12 (to (100, 200)) and 13 (a short one, to (112.5, 200)), all listed on the host
// with joints on the picture where the figure has them, so that the rest pose the tool shows is
// the figure as it stands. The picture (1 x 1 without an image) spans 100 units along the host:
// a canvas point p lies at p / 100 + (0.5, 0) on it.
std::vector<Figure> bindFigures()
{
    Figure rigged;
    rigged.id = 1;
    Segment host = bindBone(10, -1, {0, 100});
    host.imageGroupId = 0;
    const struct
    {
        int id;
        QPointF start, end;
    } joints[] = {{10, {0.5, 0}, {0.5, 1}},
                  {11, {0.5, 1}, {1.5, 1}},
                  {12, {1.5, 1}, {1.5, 2}},
                  {13, {1.5, 2}, {1.625, 2}}};
    for (const auto& joint : joints) {
        SkinBone bone;
        bone.id = joint.id;
        bone.start = joint.start;
        bone.end = joint.end;
        host.skinBones.push_back(bone);
    }
    rigged.addSegment(host);
    rigged.addSegment(bindBone(11, 10, {100, 0}));
    rigged.addSegment(bindBone(12, 11, {0, 100}));
    rigged.addSegment(bindBone(13, 12, {10, 0}));
    Figure plain;
    plain.id = 2;
    plain.location = QPointF(500, 500);
    plain.addSegment(bindBone(20, -1, {100, 0}));
    return {rigged, plain};
}

class BindToolTest : public toolstest::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        setFigures(bindFigures());
        tool = static_cast<BindTool*>(d->tools.at(kBindToolId).get());
    }
    void TearDown() override { d->viewer = nullptr; }

    // Selects the figure and segment, then switches to the bind tool (which arms the host).
    void activateOn(int figureId, int segmentId)
    {
        d->selectedFigures = {figureId};
        d->selectedSegment = segmentId;
        d->setActiveTool(kBindToolId);
    }

    BindTool* tool = nullptr;
};

TEST_F(BindToolTest, TheHitRadiusIsFourteenScreenPixelsButNeverBelowEightUnits)
{
    EXPECT_DOUBLE_EQ(tool->hitRadius(), 14.0); // no canvas: zoom 1
    const struct
    {
        double zoom;
        double radius;
    } cases[] = {{1.0, 14.0}, {4.0, 8.0}, {0.5, 28.0}, {0.0, 14.0 / 0.001}, {-2.0, 14.0 / 0.001}};
    for (const auto& c : cases) {
        ZoomViewer viewer(c.zoom);
        d->viewer = &viewer;
        EXPECT_NEAR(tool->hitRadius(), c.radius, 1e-9) << "zoom " << c.zoom;
        d->viewer = nullptr;
    }
}

TEST_F(BindToolTest, ArmingFindsTheHostOfABoneAndRefusesAFigureWithoutOne)
{
    activateOn(1, 12);
    EXPECT_TRUE(d->skinAddBoneArmed);
    EXPECT_EQ(d->skinHostFigureId, 1);
    EXPECT_EQ(d->skinHostSegmentId, 10);
    EXPECT_EQ(d->skinSelectedBoneId, 12);
    EXPECT_EQ(d->selectedSegment, 10);
    EXPECT_TRUE(d->skinBindFrozen);
    EXPECT_TRUE(d->skinBindCanvas(1));
    EXPECT_FALSE(d->skinBindCanvas(2));

    QSignalSpy messages(d, &Director::transientStatusMessage);
    EXPECT_FALSE(d->skinArmHost(2, 20));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(),
              QStringLiteral("Select an image or clip to edit bones."));
    EXPECT_EQ(messages.at(0).at(1).toInt(), 4000);
    EXPECT_EQ(d->skinHostFigureId, 1);
}

TEST_F(BindToolTest, TheOverlayListsTheHostsBonesWithTheirJointsOnTheCanvas)
{
    activateOn(1, 10);
    const std::vector<SkinOverlayBone> bones = d->skinBindOverlay();
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[0].segmentId, 10);
    EXPECT_TRUE(bones[0].isRoot);
    EXPECT_EQ(bones[0].start, QPointF(0, 0));
    EXPECT_EQ(bones[0].end, QPointF(0, 100));
    EXPECT_EQ(bones[1].start, QPointF(0, 100));
    EXPECT_EQ(bones[1].end, QPointF(100, 100));
    EXPECT_FALSE(bones[1].isRoot);
    EXPECT_EQ(bones[3].start, QPointF(100, 200));
    EXPECT_EQ(bones[3].end, QPointF(112.5, 200));
}

TEST_F(BindToolTest, JointSearchPrefersEndJointsAndIgnoresTheLastStretchOfABody)
{
    activateOn(1, 10);
    const struct
    {
        QPointF point;
        bool endsOnly;
        int bone;
        bool atStart;
        QPointF at;
    } cases[] = {
        // Equally far from bone 13's start and end (and bone 12's end): the later end wins.
        {{106.25, 200}, true, 13, false, {112.5, 200}},
        // Bone 11's body at half its length, 5 below it.
        {{50, 105}, false, 11, false, {50, 100}},
        {{50, 105}, true, -1, false, {}},
        // At 80 % the body still counts; at 90 % (and out of the end joint's reach) it does not.
        {{80, 89}, false, 11, false, {80, 100}},
        {{90, 89}, false, -1, false, {}},
        // The root bone's start.
        {{3, -4}, true, 10, true, {0, 0}},
    };
    for (const auto& c : cases) {
        const BindJointHit hit = tool->jointAt(c.point, c.endsOnly);
        EXPECT_EQ(hit.boneId, c.bone) << c.point.x() << "," << c.point.y();
        if (c.bone < 0) {
            EXPECT_EQ(hit.gap, 1e9);
            continue;
        }
        EXPECT_EQ(hit.atStart, c.atStart) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(hit.point, c.at) << c.point.x() << "," << c.point.y();
    }
}

TEST_F(BindToolTest, ANewBoneGrowsFromTheNearestJointWithTheRootStartCountingCloser)
{
    activateOn(1, 10);
    // The root start is 67.1 away (48.3 weighted), bone 10's end 50.
    BindJointHit hit = tool->anchorForNewBone({-30, 60});
    EXPECT_EQ(hit.boneId, 10);
    EXPECT_TRUE(hit.atStart);
    EXPECT_EQ(hit.point, QPointF(0, 0));
    // Far beyond any radius a joint is still found: bone 13's end 187.5 away beats the root start
    // (360.6, weighted 259.6); further out the weighting makes the root start win.
    hit = tool->anchorForNewBone({300, 200});
    EXPECT_EQ(hit.boneId, 13);
    EXPECT_FALSE(hit.atStart);
    hit = tool->anchorForNewBone({1000, 200});
    EXPECT_EQ(hit.boneId, 10);
    EXPECT_TRUE(hit.atStart);
}

TEST_F(BindToolTest, SegmentSearchFindsTheNearestSpanOfTheHostFigure)
{
    activateOn(1, 10);
    EXPECT_EQ(tool->segmentAt({60, 108}), 11);
    EXPECT_EQ(tool->segmentAt({-5, 50}), 10);
    EXPECT_EQ(tool->segmentAt({300, 300}), -1);
}

TEST_F(BindToolTest, AJointDragIsOneUndoStepAndAPressWithoutMovingLeavesNone)
{
    activateOn(1, 10);
    const std::size_t before = undoCount();
    press({100, 100});
    EXPECT_EQ(tool->dragKind, BindDragKind::Joint);
    EXPECT_EQ(tool->dragBoneId, 11);
    EXPECT_FALSE(tool->rootJointDrag);
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    EXPECT_TRUE(d->skinGestureOpen);
    release({100, 100});
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(tool->dragKind, BindDragKind::None);
    EXPECT_EQ(undoCount(), before);

    drag({100, 100}, {120, 130});
    EXPECT_FALSE(d->skinGestureOpen);
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ChangedFrames);

    press({0, 0});
    EXPECT_EQ(tool->dragKind, BindDragKind::Joint);
    EXPECT_TRUE(tool->rootJointDrag);
    release({0, 0});
    EXPECT_FALSE(tool->rootJointDrag);
}

// The button coming up where the tool does not hear it (the canvas has stopped taking input and
// only ends the gesture) ends a joint drag as its release would: the move is one step that undo
// takes back, and a later press that only selects, then drags, moves no joint.
TEST_F(BindToolTest, AJointDragEndedWithoutItsReleaseIsOneStepAndLeavesNothingArmed)
{
    activateOn(1, 10);
    d->setSkinBindAddBoneArmed(false);
    const auto rig = [&] {
        const Figure& f = *d->currentKeyframeFrame()->findFigure(1);
        std::vector<QPointF> points;
        for (const SkinBone& b : f.segments[0].skinBones)
            points.insert(points.end(), {b.start, b.end});
        // The bones on either side of the dragged joint at (100, 100); the short bone 13 is
        // held in its shown pose while the tool is on.
        for (const int id : {11, 12})
            points.push_back(f.getSegment(id).location);
        return points;
    };
    const std::vector<QPointF> atRest = rig();
    const std::size_t before = undoCount();
    press({100, 100});
    ASSERT_EQ(tool->dragKind, BindDragKind::Joint);
    move({110, 115});
    move({120, 130});
    const std::vector<QPointF> moved = rig();
    ASSERT_NE(moved, atRest);
    d->finishMouseRelease();
    EXPECT_EQ(tool->dragKind, BindDragKind::None);
    EXPECT_FALSE(d->skinGestureOpen);
    ASSERT_EQ(undoCount(), before + 1);

    // On bone 11's body: it selects the bone and starts no drag.
    press({50, 105});
    move({60, 140});
    release({60, 140});
    EXPECT_EQ(rig(), moved);
    EXPECT_EQ(undoCount(), before + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(rig(), atRest);
}

TEST_F(BindToolTest, ADrawnOutBoneMustBeLongerThanAThirdOfTheRadius)
{
    activateOn(1, 10);
    const std::size_t before = undoCount();
    // Far from every joint with add-bone armed: the bone grows from the nearest joint (13's end).
    press({200, 300});
    EXPECT_EQ(tool->dragKind, BindDragKind::AddBone);
    EXPECT_EQ(tool->dragBoneId, 13);
    EXPECT_FALSE(tool->addFromStart);
    EXPECT_EQ(tool->addBoneStart, QPointF(112.5, 200));
    EXPECT_TRUE(d->skinPreviewShown);
    EXPECT_EQ(d->skinPreviewStart, QPointF(112.5, 200));
    EXPECT_EQ(d->skinPreviewEnd, QPointF(200, 300));

    // Up to 0.35 × 14 = 4.9 long a bone is refused.
    move({112.5, 204.8});
    release({112.5, 204.8});
    EXPECT_FALSE(d->skinPreviewShown);
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(undoCount(), before);

    press({200, 300});
    move({110, 220});
    release({110, 220});
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(d->skinPreviewEnd, QPointF());
}

// A bone that cannot be placed on its picture (the picture's handles meet, so it has no
// direction) adds nothing, and leaves no step in the history that would undo nothing.
TEST_F(BindToolTest, ABoneThatCannotBePlacedLeavesNoUndoStep)
{
    activateOn(1, 10);
    const std::size_t before = undoCount();
    press({200, 300});
    ASSERT_EQ(tool->dragKind, BindDragKind::AddBone);
    Figure& figure = *d->currentKeyframeFrame()->findFigureMutable(1);
    Segment& host = figure.segments[std::size_t(figure.getSegmentPosition(10))];
    host.imageEndPoint = host.imageStartPoint;
    const std::size_t segments = figure.segments.size();
    move({110, 220});
    release({110, 220});
    EXPECT_EQ(d->currentKeyframeFrame()->findFigure(1)->segments.size(), segments);
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(undoCount(), before);
}

// Add Bone is armed when the tool is chosen; a click on the bar's button disarms it, and a press
// then selects the bone whose body it hits, includes an excluded bone clicked on the last
// stretch of its segment, where the body does not count, or switches to another picture clicked.
TEST_F(BindToolTest, WithAddBoneTurnedOffOnTheBarAPressSelectsOrIncludes)
{
    TopBar bar;
    d->setTopBar(&bar);
    activateOn(1, 10);
    bar.showBindToolOptions();
    ASSERT_TRUE(d->skinAddBoneArmed);
    EXPECT_TRUE(bar.bindAddBoneButton->isChecked());
    ASSERT_TRUE(bar.bindAddBoneButton->isEnabled());
    bar.bindAddBoneButton->click();
    EXPECT_FALSE(d->skinAddBoneArmed);

    press({50, 105});
    EXPECT_EQ(tool->dragKind, BindDragKind::None);
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    EXPECT_EQ(d->selectedSegment, 11);
    release({50, 105});

    // Bone 12, from (100, 100) to (100, 200), is taken off the rig; a click 16 units short of
    // its tip includes it again, in one step.
    d->currentKeyframeFrame()->findFigureMutable(1)->segments[0].skinBones[2].included = false;
    const std::size_t before = undoCount();
    press({100, 184});
    release({100, 184});
    EXPECT_TRUE(
        std::as_const(d->currentKeyframeFrame()->findFigure(1)->segments)[0].skinBones[2].included);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(d->skinSelectedBoneId, 12);

    // A click on another picture of the figure, hanging from bone 12's tip down to (100, 250),
    // makes it the host, and records nothing.
    Segment other = bindBone(14, 12, {0, 50});
    other.imageGroupId = 0;
    d->currentKeyframeFrame()->findFigureMutable(1)->addSegment(other);
    const std::size_t switched = undoCount();
    press({100, 240});
    release({100, 240});
    EXPECT_EQ(d->skinHostSegmentId, 14);
    EXPECT_EQ(undoCount(), switched);
    d->setTopBar(nullptr);
}

TEST_F(BindToolTest, DraggingAnInfluenceHandleSetsTheReachInOneStepAndAddsNoBone)
{
    activateOn(1, 10);
    ASSERT_TRUE(d->skinAddBoneArmed);
    QPointF handle;
    for (const SkinOverlayBone& bone : d->skinBindOverlay())
        if (bone.segmentId == 11) {
            ASSERT_TRUE(bone.influenceShown);
            handle = bone.influenceCentre;
        }
    const std::size_t segments = d->currentKeyframeFrame()->findFigure(1)->segments.size();
    const std::size_t before = undoCount();
    // The 1 x 1 picture spans 100 canvas units along the host: an art unit is 100 canvas units.
    // Bone 11 runs from (0, 100) to (100, 100); the pointer lets go 1000 units off its middle,
    // 10 art units, inside the kept range of 4 to 32.
    press(handle);
    EXPECT_EQ(tool->dragKind, BindDragKind::Influence);
    move(QPointF(50, 600));
    move(QPointF(50, 1100));
    release(QPointF(50, 1100));
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_EQ(d->currentKeyframeFrame()->findFigure(1)->segments.size(), segments);
    EXPECT_NEAR(
        std::as_const(d->currentKeyframeFrame()->findFigure(1)->segments)[0].skinBones[1].strength,
        10.0, 1e-6);
    for (const SkinOverlayBone& overlay : d->skinBindOverlay()) {
        if (overlay.segmentId == 11) {
            EXPECT_NEAR(overlay.influenceRadius, 1000.0, 1e-6);
        }
    }
}

TEST_F(BindToolTest, APressWithNoHostArmsOneFromTheSegmentUnderThePointer)
{
    d->selectedFigures = {1};
    d->selectedSegment = -1;
    d->setActiveTool(kBindToolId);
    EXPECT_EQ(d->skinHostFigureId, -1);
    press({60, 108});
    EXPECT_EQ(d->skinHostFigureId, 1);
    EXPECT_EQ(d->skinHostSegmentId, 10);
    release({60, 108});
}

TEST_F(BindToolTest, RigidityPaintingAndPressesThatAreNotTheToolsFallThroughToTheirOwnHandling)
{
    activateOn(1, 10);
    // Far off the picture nothing is stamped, so the gesture is dropped. The picture is 1 x 1
    // without an image, so the 36-pixel brush is 3600 units wide: the press is well beyond it.
    d->setSkinBindPaintRigidArmed(true);
    EXPECT_FALSE(d->skinAddBoneArmed);
    const std::size_t before = undoCount();
    press({20000, 20000});
    EXPECT_EQ(tool->dragKind, BindDragKind::PaintRigidity);
    EXPECT_FALSE(tool->rigidityStamped);
    move({20010, 20000});
    release({20010, 20000});
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(undoCount(), before);
    // On the picture the stroke paints, as one step.
    press({0, 50});
    EXPECT_TRUE(tool->rigidityStamped);
    release({0, 50});
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(undoCount(), before + 1);
    // Hovering while armed follows the pointer.
    move({40, 40});
    EXPECT_TRUE(d->skinPaintHoverValid);
    EXPECT_EQ(d->skinPaintHoverPoint, QPointF(40, 40));

    ToolInputEvent context;
    context.contextRequest = true;
    EXPECT_FALSE(tool->onMousePress(context));
    EXPECT_FALSE(tool->onMouseRelease(ToolInputEvent{}));
}

TEST_F(BindToolTest, TheContextMenuOffersTheRegisteredRigCommandsButNeverDuringADrag)
{
    activateOn(1, 10);
    ZoomViewer viewer(1.0);
    d->viewer = &viewer;
    auto applyLayer = std::make_unique<QAction>();
    Commands::instance().addAction(applyLayer.get(), "apply_rig_layer", ShortcutCategory::Editing);
    std::vector<std::vector<CanvasMenuEntry>> shown;
    d->showCanvasContextMenu = [&](const std::vector<CanvasMenuEntry>& entries, const QPoint&) {
        shown.push_back(entries);
    };

    EXPECT_TRUE(tool->onContextMenu(ToolInputEvent{{5, 5}, {}, true, false}));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 1u);
    EXPECT_EQ(shown[0][0].commandId, QStringLiteral("apply_rig_layer"));
    EXPECT_EQ(viewer.gestureResets, 2);

    press({100, 100});
    EXPECT_TRUE(tool->onContextMenu(ToolInputEvent{{5, 5}, {}, true, false}));
    EXPECT_EQ(shown.size(), 1u);
    release({100, 100});
}

TEST_F(BindToolTest, LeavingTheToolClosesTheGestureAndDisarmsEverything)
{
    activateOn(1, 10);
    const std::size_t before = undoCount();
    press({100, 100});
    move({120, 120});
    d->setActiveTool(0);
    EXPECT_EQ(tool->dragKind, BindDragKind::None);
    EXPECT_FALSE(d->skinGestureOpen);
    EXPECT_EQ(undoCount(), before + 1);
    EXPECT_FALSE(d->skinAddBoneArmed);
    EXPECT_FALSE(d->skinPreviewShown);
    EXPECT_FALSE(d->skinBindFrozen);
    EXPECT_FALSE(d->skinHeldPose.active);
    // The host still has bones, so its binding stays and the dragged bone stays selected.
    EXPECT_EQ(d->skinSelectedBoneId, 11);
    EXPECT_EQ(frame().findFigure(1)->segments[0].skinBones.size(), 4u);
    EXPECT_FALSE(d->skinBindCanvas(1));
}

TEST_F(BindToolTest, TheHeldPoseIsStampedBackWhenItIsReleased)
{
    activateOn(1, 10);
    ASSERT_TRUE(d->skinHeldPose.active);
    Figure* figure = frame().findFigureMutable(1);
    figure->location = QPointF(40, 40);
    figure->segments[1].location = QPointF(50, 0);
    d->skinReleaseHeldPose();
    const Figure* back = frame().findFigure(1);
    EXPECT_EQ(back->location, QPointF(0, 0));
    EXPECT_EQ(std::as_const(back->segments)[1].location, QPointF(100, 0));
    EXPECT_FALSE(d->skinHeldPose.active);
}

// Opening a project (or starting a new one) ends the bind session of the document it replaces:
// the held pose and freeze belong to the old figures, even where the new ones share their ids.
TEST_F(BindToolTest, OpeningAProjectEndsTheBindSessionOfTheOldOne)
{
    // The file holds bone 11 bent down; the open document has it bent up when the tool arms.
    frame().findFigureMutable(1)->segments[1].setLocation(QPointF(80, 40));
    frame().findFigureMutable(1)->segments[1].setLengthAndAngle();
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("bind_open.vrel"));
    ASSERT_TRUE(d->saveProjectTo(path));
    // Another file of the same content: the document's own path would not open again.
    const QString copy = QDir(vktest::testTempDir()).filePath(QStringLiteral("bind_copy.vrel"));
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(path, copy));
    frame().findFigureMutable(1)->segments[1].setLocation(QPointF(60, -60));
    frame().findFigureMutable(1)->segments[1].setLengthAndAngle();
    activateOn(1, 10);
    ASSERT_TRUE(d->skinHeldPose.active);
    ASSERT_TRUE(d->skinBindFrozen);

    ASSERT_TRUE(d->openProject(copy));
    EXPECT_FALSE(d->skinHeldPose.active);
    EXPECT_FALSE(d->skinBindFrozen);
    EXPECT_EQ(d->skinHostFigureId, -1);
    EXPECT_FALSE(d->skinBindCanvas(1));
    // Leaving the tool stamps nothing onto the opened figure: it keeps the file's pose.
    d->setActiveTool(0);
    const QPointF bent = std::as_const(frame().findFigure(1)->segments)[1].location;
    EXPECT_NEAR(bent.x(), 80.0, 1e-3); // the file keeps length and angle
    EXPECT_NEAR(bent.y(), 40.0, 1e-3);
}

} // namespace
