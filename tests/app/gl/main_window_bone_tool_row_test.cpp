// The Bone tool as a person uses it in the shown window: bones drawn out on the canvas, joints
// and influence handles dragged, rigidity painted and bones deleted through the options bar, and
// a save taken while the tool shows the figure at rest. The canvas grabs are kept as artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "project/scene_load.h"
#include "seams/recording_user_messages.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using cmdtest::command;

// A 200 x 400 picture, red above and blue below its middle, on host 1, which runs from (0, -100)
// down to (0, 100): half a unit per picture pixel. `rigged` binds bone 2 (from the host's tip up
// to (0, 0)) and bone 3 (on up to (0, -80)) where the figure has them.
void putPicture(Director& d, bool rigged)
{
    QImage art(200, 400, QImage::Format_ARGB32);
    art.fill(Qt::red);
    {
        QPainter painter(&art);
        painter.fillRect(QRect(0, 200, 200, 200), Qt::blue);
    }
    canvaswin::putPicture(d, QPixmap::fromImage(art));
    d.layers.at(std::size_t(d.activeLayer))
        .frames[d.currentFrame]
        .figures.push_back(canvaswin::boneToolFigure(rigged));
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.invalidateFinalFrameCache();
}

const Figure& shownFigure(Director& d)
{
    const Figure* figure = d.currentKeyframeFrame()->findFigure(7);
    EXPECT_NE(figure, nullptr);
    return *figure;
}

const Segment* segmentOf(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[std::size_t(at)];
}

QImage canvasNow(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

// The reds and blues of the picture on a grab, also where blended at an edge, but not the
// orange and light blue of the tool's handles.
bool isRed(QColor c)
{
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}

bool isBlue(QColor c)
{
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

class BoneToolRow : public ::testing::Test
{
protected:
    void open(bool rigged)
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        putPicture(Director::instance(), rigged);
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        bar = window.topBarWidget();
        ASSERT_NE(bar, nullptr);
        command("bind_tool")->trigger();
        ASSERT_EQ(Director::instance().currentTool, 20);
        // A click on the picture arms it as the host; with Add Bone armed a click that does not
        // move draws nothing.
        click({25, 40});
        ASSERT_EQ(Director::instance().skinHostSegmentId, 1);
    }
    QPoint at(const QPointF& scene) const { return canvaswin::CanvasMap(*viewer).toWidget(scene); }
    void click(const QPointF& scene)
    {
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, at(scene));
        QTest::qWait(30);
    }
    void drag(const QPointF& from, const QPointF& to)
    {
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, at(from));
        for (int step = 1; step <= 6; ++step)
            QTest::mouseMove(viewer, at(from + (to - from) * step / 6.0));
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, at(to));
        QTest::qWait(30);
    }
    void clickBar(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::qWait(30);
    }
    static std::size_t undoCount() { return Undo::instance().undos().size(); }

    MainWindow window;
    Viewer* viewer = nullptr;
    TopBar* bar = nullptr;
};

// Two bones drawn down a plain picture from its top, then the lower one turned by 45 degrees
// outside the tool: the lower half swings with it and the upper half, bound to the first bone,
// stays where it was.
TEST_F(BoneToolRow, TheFirstRigDrawnBendsOnlyWhereItsBoneTurns)
{
    open(false);
    Director& d = Director::instance();
    EXPECT_TRUE(bar->bindAddBoneButton->isChecked());
    EXPECT_TRUE(bar->bindAddBoneButton->isEnabled());

    // Out of the host's top joint (a root's start, so pressed 40 below it) to the middle, and
    // out of that bone's tip down to near the bottom.
    const std::size_t undos = undoCount();
    drag({0, -60}, {0, 0});
    drag({0, 40}, {0, 95});
    EXPECT_EQ(undoCount(), undos + 2);
    const Figure& rigged = shownFigure(d);
    ASSERT_EQ(rigged.segments.size(), 3u);
    const Segment& first = std::as_const(rigged.segments)[1];
    const Segment& second = std::as_const(rigged.segments)[2];
    EXPECT_EQ(first.parent, -1);
    EXPECT_EQ(second.parent, first.id);
    const std::vector<SkinBone>& bones = std::as_const(rigged.segments)[0].skinBones;
    ASSERT_EQ(bones.size(), 3u);
    EXPECT_NEAR(bones[1].end.y(), 0.5, 0.01);
    EXPECT_NEAR(bones[2].end.y(), 0.975, 0.01);

    command("move_tool")->trigger();
    const QImage before = canvasNow(*viewer, QStringLiteral("bone_row_first_rig.png"));
    const QRect redBefore = canvaswin::extentOf(before, isRed).box;
    const QRect blueBefore = canvaswin::extentOf(before, isBlue).box;
    ASSERT_FALSE(redBefore.isEmpty());
    ASSERT_FALSE(blueBefore.isEmpty());

    // The second bone's tip, dragged round its start by 45 degrees towards the right.
    const int secondId = second.id;
    const double length = 95.0;
    drag({0, 95}, {length * std::sin(M_PI / 4), length * std::cos(M_PI / 4)});
    const Segment* turned = segmentOf(shownFigure(d), secondId);
    ASSERT_NE(turned, nullptr);
    const double degrees = std::atan2(turned->location.x(), turned->location.y()) * 180.0 / M_PI;
    ASSERT_NEAR(degrees, 45.0, 3.0);

    const QImage after = canvasNow(*viewer, QStringLiteral("bone_row_first_rig_bent.png"));
    const QRect redAfter = canvaswin::extentOf(after, isRed).box;
    const QRect blueAfter = canvaswin::extentOf(after, isBlue).box;
    // The upper half of the red, the quarter of the picture furthest from the turning joint,
    // stays put: 90 % of its pixels are red again, where its outline is about a twelfth of its
    // area, so its edges moved by a pixel at most. The top joint and the red's width stay too.
    int was = 0;
    int kept = 0;
    for (int y = redBefore.top(); y < redBefore.top() + redBefore.height() / 2; ++y)
        for (int x = redBefore.left(); x <= redBefore.right(); ++x)
            if (isRed(before.pixelColor(x, y))) {
                ++was;
                kept += isRed(after.pixelColor(x, y)) ? 1 : 0;
            }
    ASSERT_GT(was, 0);
    EXPECT_GE(kept, was * 9 / 10) << kept << " of " << was;
    EXPECT_NEAR(redAfter.top(), redBefore.top(), 4);
    EXPECT_NEAR(redAfter.width(), redBefore.width(), 6);
    // The lower half swings out to the right.
    EXPECT_GT(blueAfter.right(), blueBefore.right() + 20);
}

// Dragging the host's own end joint moves its bone on the picture; the picture stays where and
// as large as it was while the tool is on.
TEST_F(BoneToolRow, DraggingTheHostsJointLeavesThePictureInPlace)
{
    open(false);
    Director& d = Director::instance();
    const QImage before = canvasNow(*viewer, QStringLiteral("bone_row_host_joint_before.png"));
    const QRect redBefore = canvaswin::extentOf(before, isRed).box;
    const QRect blueBefore = canvaswin::extentOf(before, isBlue).box;
    const std::size_t undos = undoCount();
    drag({0, 100}, {0, 10});
    EXPECT_EQ(undoCount(), undos + 1);
    const std::vector<SkinBone>& bones = std::as_const(shownFigure(d).segments)[0].skinBones;
    ASSERT_EQ(bones.size(), 1u);
    EXPECT_NEAR(bones[0].end.y(), 0.55, 0.01);

    const QImage after = canvasNow(*viewer, QStringLiteral("bone_row_host_joint_after.png"));
    for (const auto& [was, now] : {std::pair{redBefore, canvaswin::extentOf(after, isRed).box},
                                   std::pair{blueBefore, canvaswin::extentOf(after, isBlue).box}}) {
        EXPECT_NEAR(now.top(), was.top(), 2);
        EXPECT_NEAR(now.bottom(), was.bottom(), 2);
        EXPECT_NEAR(now.width(), was.width(), 2);
    }
}

// The influence handle a bone draws is dragged, not drawn out as a bone: one undo step, no new
// segment, and the reach is where the pointer let go.
TEST_F(BoneToolRow, DraggingAnInfluenceHandleSetsTheBonesReach)
{
    open(true);
    Director& d = Director::instance();
    QPointF handle;
    for (const SkinOverlayBone& bone : d.skinBindOverlay())
        if (bone.segmentId == 2) {
            ASSERT_TRUE(bone.influenceShown);
            handle = bone.influenceCentre;
        }
    const std::size_t undos = undoCount();
    // Bone 2 runs from (0, 100) up to (0, 0); 30 units right of it is 60 picture pixels.
    drag(handle, {30, 50});
    EXPECT_EQ(undoCount(), undos + 1);
    const Figure& figure = shownFigure(d);
    EXPECT_EQ(figure.segments.size(), 3u);
    const std::vector<SkinBone>& bones = std::as_const(figure.segments)[0].skinBones;
    ASSERT_EQ(bones.size(), 3u); // the host bone, added in front by the edit, and bones 2 and 3
    EXPECT_EQ(bones[1].id, 2);
    EXPECT_NEAR(bones[1].strength, 60.0, 2.0);
}

// With Add Bone turned off on the bar, a click on a bone selects it; Paint Rigid paints the
// picture where the stroke runs, and Delete Children takes the bone and the one below it, each
// one undo step; with no bone left the picture goes back to a plain segment.
TEST_F(BoneToolRow, SelectPaintAndDeleteWithChildrenThroughTheBar)
{
    open(true);
    Director& d = Director::instance();
    clickBar(bar->bindAddBoneButton);
    EXPECT_FALSE(d.skinAddBoneArmed);
    click({0, 70});
    EXPECT_EQ(d.skinSelectedBoneId, 2);

    clickBar(bar->bindPaintRigidButton);
    EXPECT_TRUE(d.skinPaintRigidArmed);
    EXPECT_TRUE(bar->bindPaintFlexButton->isVisible());
    EXPECT_TRUE(bar->bindPaintSizeSlider->isVisible());
    std::size_t undos = undoCount();
    drag({-30, -50}, {30, -50});
    EXPECT_EQ(undoCount(), undos + 1);
    const Segment& painted = std::as_const(shownFigure(d).segments)[0];
    ASSERT_FALSE(painted.rigidity.empty());
    canvasNow(*viewer, QStringLiteral("bone_row_painted.png"));
    clickBar(bar->bindPaintRigidButton);
    EXPECT_FALSE(d.skinPaintRigidArmed);

    undos = undoCount();
    clickBar(bar->bindDeleteChildrenButton);
    EXPECT_EQ(undoCount(), undos + 1);
    const Figure& left = shownFigure(d);
    ASSERT_EQ(left.segments.size(), 1u);
    EXPECT_TRUE(std::as_const(left.segments)[0].skinBones.empty());
    Undo::instance().undoIt();
    EXPECT_EQ(shownFigure(d).segments.size(), 3u);
}

// Through the real Director behind the bar: Paint Flex turns the brush to flexible paint, the
// size slider sets the brush radius and nothing else, and Delete takes the selected bone alone,
// leaving the one below it, as one undo step.
TEST_F(BoneToolRow, PaintFlexBrushSizeAndDeleteReachTheirOwnSettings)
{
    open(true);
    Director& d = Director::instance();
    clickBar(bar->bindAddBoneButton);
    click({0, 70});
    ASSERT_EQ(d.skinSelectedBoneId, 2);
    clickBar(bar->bindPaintRigidButton);
    ASSERT_TRUE(d.skinPaintRigidArmed);
    ASSERT_FALSE(d.skinPaintFlex);

    clickBar(bar->bindPaintFlexButton);
    EXPECT_TRUE(d.skinPaintFlex);
    EXPECT_TRUE(d.skinPaintRigidArmed);
    const double meshEdge = d.skinMeshEdge();
    const bool curved = d.skinChainCurved();
    const bool flexi = d.skinFlexiSolver();
    bar->bindPaintSizeSlider->setValueAndNotify(50);
    EXPECT_EQ(d.skinPaintRadius, 50.0);
    EXPECT_EQ(d.skinMeshEdge(), meshEdge);
    EXPECT_EQ(d.skinChainCurved(), curved);
    EXPECT_EQ(d.skinFlexiSolver(), flexi);
    clickBar(bar->bindPaintFlexButton);
    EXPECT_FALSE(d.skinPaintFlex);
    clickBar(bar->bindPaintRigidButton);
    ASSERT_FALSE(d.skinPaintRigidArmed);

    const std::size_t undos = undoCount();
    clickBar(bar->bindDeleteButton);
    EXPECT_EQ(undoCount(), undos + 1);
    const Figure& left = shownFigure(d);
    ASSERT_EQ(left.segments.size(), 2u);
    std::vector<int> bones;
    for (const SkinBone& bone : std::as_const(left.segments)[0].skinBones)
        bones.push_back(bone.id);
    EXPECT_EQ(std::count(bones.begin(), bones.end(), 2), 0);
    EXPECT_EQ(std::count(bones.begin(), bones.end(), 3), 1);
    Undo::instance().undoIt();
    EXPECT_EQ(shownFigure(d).segments.size(), 3u);
}

// Reset Curves on the bar puts back the automatic curve of every bone whose curve was drawn by
// hand, on the curved chain of the picture, as one undo step.
TEST_F(BoneToolRow, ResetCurvesPutsBackTheAutomaticCurveOfDrawnBones)
{
    open(true);
    Director& d = Director::instance();
    SegmentedToggle* chain = bar->bindChainModeToggle;
    QTest::mouseClick(chain, Qt::LeftButton, Qt::NoModifier,
                      QPoint(chain->width() * 3 / 4, chain->height() / 2));
    QTest::qWait(30);
    ASSERT_TRUE(d.skinChainCurved());
    ASSERT_TRUE(bar->bindResetCurvesButton->isVisible());
    Figure& figure = *d.currentKeyframeFrame()->findFigureMutable(7);
    Segment* drawn = nullptr;
    for (Segment& segment : figure.segments)
        if (segment.id == 2)
            drawn = &segment;
    ASSERT_NE(drawn, nullptr);
    drawn->setCurveGeometry(2);

    const std::size_t undos = undoCount();
    clickBar(bar->bindResetCurvesButton);
    EXPECT_EQ(undoCount(), undos + 1);
    EXPECT_EQ(shownFigure(d).getSegment(2).curveGeometry, 0);
}

// Rigidity painted on a bent picture shows when the tool is left: the picture is solved again
// with the painted cells, although its pose is the one it had before.
TEST_F(BoneToolRow, PaintedRigidityBendsThePictureOnceTheToolIsLeft)
{
    Director& d = Director::instance();
    ASSERT_TRUE(vktest::showActiveWindow(window));
    putPicture(d, true);
    Figure& posed = *d.currentKeyframeFrame()->findFigureMutable(7);
    // The picture frame and the host bone the tool would add: the paint changes nothing else.
    posed.segments[0].hasPicture = true;
    posed.segments[0].picture = QPointF(0, 200);
    SkinBone hostBone;
    hostBone.id = 1;
    hostBone.start = QPointF(0.5, 0.0);
    hostBone.end = QPointF(0.5, 1.0);
    posed.segments[0].skinBones.insert(posed.segments[0].skinBones.begin(), hostBone);
    posed.segments[2].location = QPointF(60, -40);
    posed.segments[2].setLengthAndAngle();
    viewer = window.viewerWidget();
    bar = window.topBarWidget();
    canvasNow(*viewer, QStringLiteral("bone_row_rigidity_before.png"));
    const int solvedBent = skinImageMeshCounters().solves;
    ASSERT_GT(solvedBent, 0) << "the bent picture is drawn through its mesh";

    command("bind_tool")->trigger();
    click({25, 40});
    ASSERT_EQ(d.skinHostSegmentId, 1);
    clickBar(bar->bindPaintRigidButton);
    drag({-40, -20}, {40, -20});
    ASSERT_FALSE(std::as_const(shownFigure(d).segments)[0].rigidity.empty());
    command("move_tool")->trigger();
    EXPECT_NEAR(segmentOf(shownFigure(d), 3)->location.x(), 60.0, 1e-6);
    const int solvedBefore = skinImageMeshCounters().solves;
    canvasNow(*viewer, QStringLiteral("bone_row_rigidity_after.png"));
    EXPECT_GT(skinImageMeshCounters().solves, solvedBefore)
        << "the picture is drawn with the solve from before the paint";
}

// A save while the tool shows a posed figure at rest writes the pose, the one the figure goes
// back to when the tool is left.
TEST_F(BoneToolRow, SavingWhileTheToolHoldsThePoseWritesThePose)
{
    Director& d = Director::instance();
    ASSERT_TRUE(vktest::showActiveWindow(window));
    putPicture(d, true);
    // Bone 3 posed a quarter turn to the right of where it is bound.
    Figure& posed = *d.currentKeyframeFrame()->findFigureMutable(7);
    posed.segments[2].location = QPointF(80, 0);
    posed.segments[2].setLengthAndAngle();
    viewer = window.viewerWidget();
    command("bind_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier,
                      canvaswin::CanvasMap(*viewer).toWidget({25, 40}));
    QTest::qWait(30);
    ASSERT_TRUE(d.skinHeldPose.active);
    // At rest while the tool is on.
    EXPECT_NEAR(segmentOf(shownFigure(d), 3)->location.y(), -80.0, 1e-6);

    const QString path = vktest::testTempDir() + QStringLiteral("/held_pose.vkproj");
    vktest::userMessages().fileAnswers.push_back(path);
    command("save")->trigger();
    d.joinSaveThread();
    QTest::qWait(30);
    SceneLoad load;
    QString error;
    ASSERT_TRUE(d.loadXml(path, load, &error)) << error.toStdString();
    const Layer& layer = load.layers.layers.at(std::size_t(d.activeLayer));
    const Figure* saved = layer.frames.at(d.currentFrame).findFigure(7);
    ASSERT_NE(saved, nullptr);
    const Segment* bone = segmentOf(*saved, 3);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(bone->location.x(), 80.0, 1e-6);
    EXPECT_NEAR(bone->location.y(), 0.0, 1e-6);

    // Leaving the tool shows that same pose.
    command("move_tool")->trigger();
    EXPECT_NEAR(segmentOf(shownFigure(d), 3)->location.x(), 80.0, 1e-6);
}

} // namespace
