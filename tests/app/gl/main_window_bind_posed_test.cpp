// The Bone tool against a posed figure in the shown window: a guide drag the move tool holds when
// the Bone tool's key is pressed lands on the posed figure, and with the playhead between keys the
// bar's and the menu's rig commands change nothing. Every step is a real event: mouse on the
// canvas and the timeline, a key into the window, clicks on the bar's buttons.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director/undo/undo_item.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "panels/shortcut_store.h"
#include "panels/top_bar.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using cmdtest::command;

// Bone 3 rests straight up from (0, 0) to (0, -80); on key 0 it is posed leaning right.
const QPointF kRestBoneThree(0, -80);
const QPointF kPosedBoneThree(60, -50);

struct BindPosedWindow : ::testing::Test
{
    std::unique_ptr<MainWindow> window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;

    // Figure 7 of the canvas support on a curved chain on keys 0 and 10, bone 3 posed on key 0.
    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        window->resize(1400, 900);
        ASSERT_TRUE(cmdtest::showActive(*window));
        boneToolKeys = command("bind_tool")->shortcut();
        ASSERT_TRUE(window->applyAdvancedTimelineMode(true, false));
        viewer = window->viewerWidget();
        ASSERT_NE(viewer, nullptr);

        QPixmap picture(200, 400);
        picture.fill(QColor(90, 90, 90));
        canvaswin::putPicture(d, picture);
        Figure figure = canvaswin::boneToolFigure();
        figure.segments[0].curvedChain = true;
        auto& frames = d.layers.at(std::size_t(d.activeLayer)).frames;
        for (int key : {0, 10})
            frames[key].figures = {figure};
        bone(0, 3).setLocation(kPosedBoneThree);
        bone(0, 3).setLengthAndAngle();
        d.selectedFigures = {7};
        d.selectedSegment = 1;
        d.invalidateFinalFrameCache();
        timeline()->refresh();
        clickFrame(0);
        ASSERT_EQ(d.currentFrame, 0);
        command("move_tool")->trigger();
        d.selectedFigures = {7};
        d.selectedSegment = 1;
    }
    void TearDown() override
    {
        // The commands outlive the window: a key given here must not reach the next test.
        command("bind_tool")->setShortcut(boneToolKeys);
        window.reset();
    }
    QKeySequence boneToolKeys;

    Segment& bone(int key, int id)
    {
        Figure* figure =
            d.layers.at(std::size_t(d.activeLayer)).frames.at(key).findFigureMutable(7);
        EXPECT_NE(figure, nullptr) << key;
        return figure->segments.at(std::size_t(figure->getSegmentPosition(id)));
    }
    // Where the canvas shows bone 2's second guide handle outside the Bone tool.
    QPointF guideHandleOfBoneTwo()
    {
        for (const SkinGuideLine& line : d.skinPoseGuideLines())
            if (line.boneId == 2)
                return line.guideHandle2;
        ADD_FAILURE() << "no guide handle shown for bone 2";
        return {};
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    AdvancedTimeline* timeline() { return window->timelineWidget()->advancedTimelineWidget(); }
    // A click on the active layer's row at the frame (its upper part, clear of the effect strip).
    void clickFrame(int frame)
    {
        const std::vector<TimelineRow> rows = timelineRows(timeline());
        int row = -1;
        for (std::size_t i = 0; i < rows.size() && row < 0; ++i)
            if (rows[i].kind == TimelineRowKind::Layer && rows[i].layer == d.activeLayer)
                row = static_cast<int>(i);
        ASSERT_GE(row, 0);
        const int w = timelineFrameWidth();
        const QPoint pos(frame * w + w / 2, row * kTimelineRowHeight + 10);
        ATTrackContent* track = timeline()->trackContent();
        for (const auto& [type, button, buttons] :
             {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton,
                         Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons()}}) {
            QMouseEvent event(type, QPointF(pos), track->mapToGlobal(QPointF(pos)), button, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(track, &event);
            QCoreApplication::processEvents();
        }
    }
    // The scene as a save writes it.
    QByteArray document()
    {
        SceneSnapshot snapshot = d.buildSceneSnapshot(
            d.mainLayers(), false, QStringLiteral("scene.vkproj"), true, nullptr);
        snapshot.images = d.images;
        snapshot.imageGroups = d.imageGroups;
        return serializeSceneXml(snapshot, nullptr, nullptr, 1);
    }
};

// The Bone tool has no key of its own; a person gives it one on the shortcut pages. Pressed while
// the move tool drags a guide handle, the drag lands where the handle was, on the posed figure, as
// one step: Undo and Redo never bring the figure back at rest.
TEST_F(BindPosedWindow, TheBoneToolsKeyMidGuideDragLeavesTheFigurePosedThroughUndoAndRedo)
{
    QAction* boneTool = command("bind_tool");
    const QKeySequence key(Qt::CTRL | Qt::ALT | Qt::Key_F7);
    ShortcutStore::applyToCommands(
        &Commands::instance(),
        {{QStringLiteral("bind_tool"), key.toString(QKeySequence::PortableText)}});
    ASSERT_EQ(boneTool->shortcut(), key);

    const QPointF handle = guideHandleOfBoneTwo();
    const std::size_t undos = undoCount();
    const canvaswin::CanvasMap map(*viewer);
    const QPoint from = map.toWidget(handle);
    const QPoint atSwitch = from + QPoint(20, 0);
    const QPoint released = atSwitch + QPoint(40, 30);
    QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
    ASSERT_TRUE(d.skinGuideDrag.active);
    QTest::mouseMove(viewer, from + QPoint(10, 0));
    QTest::mouseMove(viewer, atSwitch);
    const QPointF shownAtSwitch = guideHandleOfBoneTwo();
    QTest::keyClick(window.get(), Qt::Key_F7, Qt::ControlModifier | Qt::AltModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.currentTool, 20);
    EXPECT_FALSE(d.skinGuideDrag.active) << "the drag runs on under the Bone tool";
    QTest::mouseMove(viewer, released);
    QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, released);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.skinGuideDrag.active);
    ASSERT_EQ(undoCount(), undos + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::FrameChange);

    // Back on the move tool the figure is posed again, bent where the canvas showed the handle at
    // the switch; the moves after it reached no one.
    command("move_tool")->trigger();
    const auto expectBentAndPosed = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(bone(0, 2).curveGeometry, 2);
        EXPECT_EQ(bone(0, 3).location, kPosedBoneThree);
        const QPointF shown = guideHandleOfBoneTwo();
        EXPECT_LT(std::hypot(shown.x() - shownAtSwitch.x(), shown.y() - shownAtSwitch.y()), 1e-6)
            << "handle at (" << shown.x() << ", " << shown.y() << "), at the switch ("
            << shownAtSwitch.x() << ", " << shownAtSwitch.y() << ")";
    };
    expectBentAndPosed("after the drag");
    command("undo")->trigger();
    EXPECT_NE(bone(0, 2).curveGeometry, 2);
    EXPECT_EQ(bone(0, 3).location, kPosedBoneThree) << "after Undo";
    command("redo")->trigger();
    expectBentAndPosed("after Redo");
}

// The move tool drags bone 2's second guide handle with real mouse events. Its handles join bone
// 3's smoothly, so the canvas shows the stored handle turned about the joint by the turn of the
// bisector of the two bones from rest: none at rest, where the handle sits under the pointer, and
// half of bone 3's pose turn when bone 3 is posed and bone 2 is not.
TEST_F(BindPosedWindow, ADraggedGuideHandleFollowsThePointerAroundTheSmoothJoint)
{
    const struct
    {
        const char* name;
        QPointF boneThree;
    } figures[] = {{"at rest", kRestBoneThree}, {"posed", kPosedBoneThree}};
    for (const auto& f : figures) {
        SCOPED_TRACE(f.name);
        bone(0, 3).setLocation(f.boneThree);
        bone(0, 3).setLengthAndAngle();
        bone(0, 2).setCurveGeometry(0);
        d.invalidateFinalFrameCache();
        d.selectedFigures = {7};
        d.selectedSegment = 1;
        d.updateViews(false);
        QCoreApplication::processEvents();
        ASSERT_EQ(d.currentTool, 0);
        const double turn = (std::atan2(f.boneThree.y(), f.boneThree.x()) -
                             std::atan2(kRestBoneThree.y(), kRestBoneThree.x())) /
                            2.0;

        const canvaswin::CanvasMap map(*viewer);
        const QPoint from = map.toWidget(guideHandleOfBoneTwo());
        QTest::mousePress(viewer, Qt::LeftButton, Qt::NoModifier, from);
        ASSERT_TRUE(d.skinGuideDrag.active);
        for (const QPoint step : {QPoint(10, 0), QPoint(20, 0), QPoint(40, 30), QPoint(-15, 25)}) {
            const QPoint pointer = from + step;
            QTest::mouseMove(viewer, pointer);
            QCoreApplication::processEvents();
            QPointF joint;
            for (const SkinGuideLine& line : d.skinPoseGuideLines())
                if (line.boneId == 2)
                    joint = line.points.back();
            const QPointF v = viewer->eventScenePoint(QPointF(pointer)) - joint;
            const QPointF turned(v.x() * std::cos(turn) - v.y() * std::sin(turn),
                                 v.x() * std::sin(turn) + v.y() * std::cos(turn));
            const QPoint expected = map.toWidget(joint + turned);
            const QPoint shown = map.toWidget(guideHandleOfBoneTwo());
            EXPECT_LE((shown - expected).manhattanLength(), 2)
                << "pointer moved by (" << step.x() << ", " << step.y() << "), handle shown at ("
                << shown.x() - from.x() << ", " << shown.y() - from.y() << ") from the press, ("
                << expected.x() - from.x() << ", " << expected.y() - from.y() << ") expected";
        }
        QTest::mouseRelease(viewer, Qt::LeftButton, Qt::NoModifier, from + QPoint(-15, 25));
        QCoreApplication::processEvents();
        EXPECT_FALSE(d.skinGuideDrag.active);
        EXPECT_EQ(bone(0, 2).curveGeometry, 2);
    }
}

// With the playhead moved onto frame 3, between keys 0 and 10, the bar's Delete and Delete
// Children and the Apply Rig commands of the Edit menu have no key to act on: the scene stays as
// it was, no step is recorded, and key 0's figure comes back posed when the tool is left.
TEST_F(BindPosedWindow, BetweenKeysTheBarsDeleteAndTheApplyRigCommandsChangeNothing)
{
    command("bind_tool")->trigger();
    ASSERT_EQ(d.currentTool, 20);
    const canvaswin::CanvasMap map(*viewer);
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({25, 40}));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.skinHostSegmentId, 1);
    ASSERT_EQ(bone(0, 3).location, kRestBoneThree) << "the tool shows the rig at rest";
    // Bone 3 picked by a click on its middle.
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({0, -40}));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.skinSelectedBoneId, 3);

    clickFrame(3);
    ASSERT_EQ(d.playhead, 3);
    ASSERT_TRUE(d.onTweenFrame);
    TopBar* bar = window->topBarWidget();
    QSignalSpy status(&d, &Director::transientStatusMessage);
    const struct
    {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"Delete", [&] { QTest::mouseClick(bar->bindDeleteButton, Qt::LeftButton); }},
        {"Delete Children",
         [&] { QTest::mouseClick(bar->bindDeleteChildrenButton, Qt::LeftButton); }},
        {"Apply Rig to All Frames", [&] { command("apply_rig_layer")->trigger(); }},
        {"Apply Rig to Following Frames", [&] { command("apply_rig_following")->trigger(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        const QByteArray before = document();
        const std::size_t undos = undoCount();
        c.run();
        QCoreApplication::processEvents();
        EXPECT_EQ(undoCount(), undos);
        EXPECT_TRUE(document() == before) << "the scene changed";
        EXPECT_GE(d.layers.at(std::size_t(d.activeLayer))
                      .frames.at(0)
                      .findFigure(7)
                      ->getSegmentPosition(3),
                  0);
    }
    EXPECT_TRUE(status.isEmpty()) << status.front().at(0).toString().toStdString();

    command("move_tool")->trigger();
    EXPECT_EQ(bone(0, 3).location, kPosedBoneThree) << "key 0's pose after leaving the tool";
}

} // namespace
