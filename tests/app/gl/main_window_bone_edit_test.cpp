// Rig edits with the Bone tool in the shown window: dragging a guide handle of a curved chain
// bends its guide on the canvas, a host bone bent at one key only tweens between its two shapes,
// and the tool's right-click menu copies the rig to the layer's other keys. The canvas grabs are
// kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/skin_rig_scene.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "skin/skin_overlay.h"
#include "tools/bind_tool.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <QLineF>

#include <cmath>
#include <optional>

namespace {

using cmdtest::command;

// A grey 200 x 400 picture on host 1 from (0, -100) to (0, 100), half a unit per picture pixel,
// with bone 2 from the host's tip up to (0, 0) and bone 3 on up to (0, -80), bound where the
// figure has them, on a curved chain; the same figure without a rig on keys 5 and 10.
void putCurvedPicture(Director& d)
{
    QPixmap picture(200, 400);
    picture.fill(QColor(90, 90, 90));
    canvaswin::putPicture(d, picture);

    Figure figure = canvaswin::boneToolFigure();
    figure.segments[0].curvedChain = true;
    Layer& layer = d.layers.at(std::size_t(d.activeLayer));
    layer.frames[d.currentFrame].figures.push_back(figure);
    Figure bare = figure;
    bare.segments[0].skinBones.clear();
    bare.segments[0].curvedChain = false;
    for (int key : {5, 10})
        layer.frames[key].figures.push_back(bare);
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.invalidateFinalFrameCache();
}

// What the screen shows of the canvas once it has painted the latest change.
QImage screenCanvas(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

// The columns of the canvas showing the grey picture (also where blended at an edge).
QRect greyBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - 90) <= 6 && std::abs(c.green() - 90) <= 6 &&
                std::abs(c.blue() - 90) <= 6)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

class MainWindowBoneEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        putCurvedPicture(Director::instance());
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        command("bind_tool")->trigger();
        ASSERT_EQ(Director::instance().currentTool, 20);
        const canvaswin::CanvasMap map(*viewer);
        // A click on the picture arms it as the host.
        QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({25, 40}));
        QTest::qWait(50);
        ASSERT_EQ(Director::instance().skinHostSegmentId, 1);
    }
    MainWindow window;
    Viewer* viewer = nullptr;
};

TEST_F(MainWindowBoneEdit, DraggingAGuideHandleBendsItsGuide)
{
    Director& d = Director::instance();
    const canvaswin::CanvasMap map(*viewer);
    QPointF handle;
    for (const SkinOverlayBone& bone : d.skinBindOverlay())
        if (bone.segmentId == 2)
            handle = bone.guideHandle2;
    const QImage before = screenCanvas(*viewer, QStringLiteral("bone_edit_straight.png"));
    const QRect straight = greyBox(before);
    ASSERT_FALSE(straight.isEmpty());
    const std::size_t undos = Undo::instance().undos().size();

    const QPoint from = map.toWidget(handle);
    const QPoint to = map.toWidget(handle + QPointF(60, 0));
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, from + (to - from) * step / 4);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);

    const Segment& bone = std::as_const(d.currentKeyframeFrame()->findFigure(7)->segments)[1];
    EXPECT_EQ(bone.curveGeometry, 2);
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    const QImage after = screenCanvas(*viewer, QStringLiteral("bone_edit_bent.png"));
    // The bone's guide is drawn as a curve out to the dragged handle, which shows where the
    // pointer let go (light blue over the canvas), right of the picture.
    bool curved = false;
    for (const SkinOverlayBone& overlay : d.skinBindOverlay())
        if (overlay.segmentId == 2)
            for (const QPointF& p : overlay.guidePoints)
                curved = curved || p.x() > 5.0;
    EXPECT_TRUE(curved) << "the guide is not bent";
    const QColor dot = after.pixelColor(to);
    EXPECT_GT(dot.blue(), dot.red() + 40) << "no handle drawn where it was dropped";
    const QColor was = before.pixelColor(to);
    EXPECT_LT(std::abs(was.blue() - was.red()), 20) << "a handle was there before the drag";
    EXPECT_FALSE(greyBox(after).isEmpty());

    // While the tool places bones the picture shows at rest; leaving it, the picture bends with
    // the guide: its lower half swings out to the right, where the handle was dragged.
    command("move_tool")->trigger();
    ASSERT_NE(d.currentTool, 20);
    const QRect bent = greyBox(screenCanvas(*viewer, QStringLiteral("bone_edit_bent_picture.png")));
    ASSERT_FALSE(bent.isEmpty());
    EXPECT_GT(bent.right(), straight.right() + 5) << "the picture does not bend with its guide";
}

// With the Move tool and the bent bone's segment selected, a double-click on its guide handle
// straightens the guide and keeps the selection, so the guides stay shown.
TEST_F(MainWindowBoneEdit, DoubleClickingAGuideHandleWithTheMoveToolKeepsTheSelection)
{
    Director& d = Director::instance();
    const canvaswin::CanvasMap map(*viewer);
    QPointF handle;
    for (const SkinOverlayBone& bone : d.skinBindOverlay())
        if (bone.segmentId == 2)
            handle = bone.guideHandle2;
    const QPoint from = map.toWidget(handle);
    const QPoint to = map.toWidget(handle + QPointF(60, 0));
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, from + (to - from) * step / 4);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
    command("move_tool")->trigger();
    ASSERT_EQ(d.currentTool, 0);
    auto bone = [&]() -> const Segment& {
        return std::as_const(d.currentKeyframeFrame()->findFigure(7)->segments)[1];
    };
    ASSERT_EQ(bone().curveGeometry, 2);

    d.selectedFigures = {7};
    d.selectedSegment = 2;
    d.selectedSegments = {{7, 2}};
    d.updateViews(false);
    QTest::qWait(50);
    QPointF shownHandle;
    bool shown = false;
    for (const SkinGuideLine& line : d.skinPoseGuideLines())
        if (line.boneId == 2) {
            shownHandle = line.guideHandle2;
            shown = true;
        }
    ASSERT_TRUE(shown) << "no guide shown for the selected bone";
    QTest::mouseDClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget(shownHandle));
    QTest::qWait(50);
    EXPECT_NE(bone().curveGeometry, 2) << "the guide was not reset";
    EXPECT_EQ(d.selectedFigures, std::vector<int>{7});
    bool still = false;
    for (const SkinGuideLine& line : d.skinPoseGuideLines())
        still = still || line.boneId == 2;
    EXPECT_TRUE(still) << "the guides vanished";
}

// A grey 40 x 200 picture on host 10, which is its own first bone, from (700, 300) 100 straight
// down, with bones 11 and 12 hanging on below it, on a curved chain; the same figure on keys 0
// and 10, key 0 tweening linearly.
void putHostBonePicture(Director& d)
{
    QPixmap picture(40, 200);
    picture.fill(QColor(90, 90, 90));
    Image image;
    image.ImageId = 7;
    image.pixmap = picture;
    d.images.push_back(image);
    ImageGroup group;
    group.GroupId = 0;
    group.ImageIds = {7};
    d.imageGroups.push_back(group);
    Figure figure = skinrig::riggedFigure({0, 100}, {0, 100});
    figure.segments[0].curvedChain = true;
    figure.setLocation(QPointF(700, 300));
    Layer& layer = d.layers.at(std::size_t(d.activeLayer));
    for (int key : {0, 10}) {
        layer.frames[key].figures = {figure};
        layer.frames[key].tweenType = 1;
    }
    d.selectedFigures = {1};
    d.selectedSegment = 10;
    d.invalidateFinalFrameCache();
}

// Where the canvas shows the grey picture, faded or blended too: every grey clearly darker than
// the scene's light ground (the bones' black lines only where they fade at an edge).
QRect fadedGreyBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - c.green()) <= 12 && std::abs(c.green() - c.blue()) <= 12 &&
                c.red() >= 40 && c.red() <= 215)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

TEST(MainWindowHostBoneTween, AHostBoneBentAtOneKeyTweensBetweenItsTwoShapes)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    // The picture is measured alone: no onion skin of the other key beside it.
    d.setOnionSkinEnabled(false);
    putHostBonePicture(d);
    d.setCurrentFrame(10, false);
    const canvaswin::CanvasMap map(*viewer);

    // At key 10 the Bone tool bends the host bone: its end handle dragged 40 to the right.
    command("bind_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({700, 350}));
    QTest::qWait(50);
    ASSERT_EQ(d.skinHostSegmentId, 10);
    QPointF handle;
    bool found = false;
    for (const SkinOverlayBone& bone : d.skinBindOverlay())
        if (bone.segmentId == 10) {
            handle = bone.guideHandle2;
            found = true;
        }
    ASSERT_TRUE(found) << "no guide handles on the host bone";
    const QPoint from = map.toWidget(handle);
    const QPoint to = map.toWidget(handle + QPointF(40, 0));
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(viewer, from + (to - from) * step / 4);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
    QTest::qWait(50);
    const Layer& layer = d.layers.at(std::size_t(d.activeLayer));
    ASSERT_EQ(std::as_const(layer.frames.at(10).figures[0].segments)[0].curveGeometry, 2)
        << "the drag did not bend the host bone";
    ASSERT_EQ(std::as_const(layer.frames.at(0).figures[0].segments)[0].curveGeometry, 0);

    command("move_tool")->trigger();
    ASSERT_NE(d.currentTool, 20);
    const QRect bent = fadedGreyBox(screenCanvas(*viewer, QStringLiteral("host_bone_key10.png")));
    d.setCurrentFrame(0, false);
    const QRect straight =
        fadedGreyBox(screenCanvas(*viewer, QStringLiteral("host_bone_key0.png")));
    ASSERT_FALSE(bent.isEmpty());
    ASSERT_FALSE(straight.isEmpty());
    ASSERT_GT(bent.right(), straight.right() + 3) << "the picture does not bend at key 10";

    // Half way the picture lies between its two shapes, not swung out to either side.
    d.setCurrentFrame(5, false);
    const QRect between =
        fadedGreyBox(screenCanvas(*viewer, QStringLiteral("host_bone_frame5.png")));
    ASSERT_FALSE(between.isEmpty());
    EXPECT_GE(between.left(), std::min(straight.left(), bent.left()) - 3);
    EXPECT_LE(between.right(), std::max(straight.right(), bent.right()) + 3);
    EXPECT_GE(between.top(), std::min(straight.top(), bent.top()) - 3);
    EXPECT_LE(between.bottom(), std::max(straight.bottom(), bent.bottom()) + 3);
}

TEST_F(MainWindowBoneEdit, TheRightClickMenuAppliesTheRigToAllFrames)
{
    Director& d = Director::instance();
    const canvaswin::CanvasMap map(*viewer);
    bool picked = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Apply Rig to All Frames")) {
                picked = true;
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
    });
    answerer.start(20);
    QTest::mouseClick(viewer, Qt::RightButton, Qt::NoModifier, map.toWidget({60, 60}));
    const bool pickedInTime = QTest::qWaitFor([&] { return picked; }, 3000);
    answerer.stop();
    QTest::qWait(50);
    ASSERT_TRUE(pickedInTime && picked) << "no menu with the command";
    for (int key : {5, 10}) {
        const Figure* figure = d.layers[std::size_t(d.activeLayer)].frames.at(key).findFigure(7);
        ASSERT_NE(figure, nullptr);
        const Segment& host = std::as_const(figure->segments)[0];
        ASSERT_EQ(host.skinBones.size(), 2u) << key;
        EXPECT_EQ(host.skinBones[1].end, QPointF(0.5, 0.1)) << key;
        EXPECT_TRUE(host.curvedChain) << key;
    }
    d.setCurrentFrame(5, false);
    screenCanvas(*viewer, QStringLiteral("bone_edit_applied_key5.png"));
}

// A tool key pressed while a joint is dragged with the Bone tool: the drag goes on under the
// Bone tool and lands as one step where it was released, as the same drag without the key does;
// after the release nothing of it is left running (no open gesture, no held press, no preview),
// so the next press starts afresh. Switching there used to hand the rest of the drag to the new
// tool (a second step) or leave the canvas press held for good.
TEST_F(MainWindowBoneEdit, AToolKeyDuringAJointDragLetsTheDragLandAndEndsIt)
{
    Director& d = Director::instance();
    const canvaswin::CanvasMap map(*viewer);
    const auto boneEnd = [&d](int id) {
        for (const SkinOverlayBone& bone : d.skinBindOverlay())
            if (bone.segmentId == id)
                return bone.end;
        return QPointF(1e9, 1e9);
    };
    const QPointF rest = boneEnd(3);
    ASSERT_LT(QLineF(rest, QPointF(0, -80)).length(), 1.0);
    // Bone 3's tip pulled 40 to the right in four steps, with `key` typed half way.
    const auto drag = [&](std::optional<Qt::Key> key) {
        const QPoint from = map.toWidget(rest);
        const QPoint to = map.toWidget(rest + QPointF(40, 0));
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(viewer, from + (to - from) / 4);
        QTest::mouseMove(viewer, from + (to - from) / 2);
        if (key) {
            QTest::keyClick(viewer, *key);
            QTest::qWait(20);
        }
        QTest::mouseMove(viewer, from + (to - from) * 3 / 4);
        QTest::mouseMove(viewer, to);
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, to);
        QTest::qWait(30);
    };

    std::size_t undos = Undo::instance().undos().size();
    drag(std::nullopt);
    const QPointF landed = boneEnd(3);
    ASSERT_GT(landed.x(), rest.x() + 20.0) << "the plain drag did not move the tip";
    ASSERT_EQ(Undo::instance().undos().size(), undos + 1);
    command("undo")->trigger();
    QTest::qWait(30);
    ASSERT_LT(QLineF(boneEnd(3), rest).length(), 1e-6);

    const struct
    {
        const char* name;
        Qt::Key key;
    } keys[] = {{"move tool", Qt::Key_V},
                {"brush", Qt::Key_B},
                {"line tool", Qt::Key_L},
                {"IK tool", Qt::Key_I}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        undos = Undo::instance().undos().size();
        drag(k.key);
        EXPECT_EQ(d.currentTool, 20);
        EXPECT_LT(QLineF(boneEnd(3), landed).length(), 1e-6) << "the drag did not land";
        EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
        auto* bind = dynamic_cast<BindTool*>(d.activeToolObject);
        ASSERT_NE(bind, nullptr);
        EXPECT_EQ(bind->dragKind, BindDragKind::None);
        EXPECT_FALSE(d.skinGestureOpen);
        EXPECT_FALSE(d.skinPreviewShown);
        EXPECT_FALSE(d.canvasPressInProgress());
        EXPECT_FALSE(d.pressOnSelection);
        // One Undo puts the tip back where it was pressed.
        command("undo")->trigger();
        QTest::qWait(30);
        EXPECT_LT(QLineF(boneEnd(3), rest).length(), 1e-6);
        if (d.currentTool != 20) {
            // Back to the Bone tool on the armed picture for the next row.
            command("bind_tool")->trigger();
            QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({25, 40}));
            QTest::qWait(30);
        }
    }
}

} // namespace
