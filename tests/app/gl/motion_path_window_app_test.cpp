// View > "Motion Paths" as a person uses it: the window opens with its tool switch bound to the
// path commands, and its close button hides it and unchecks the command.
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "app/quit_watcher.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "geometry/utilities.h"
#include "model/interpolation_options.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/motion_path_window.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "widgets/graph_widget.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace {

QAction* pathWindowCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

// Opens the Motion Paths window over `window` with `count` straight timing paths, the first
// selected and the Bypass tool on, makes it the active window and gives its graph.
GraphWidget* openTimingGraph(MainWindow& window, int count)
{
    StopMotionHost& host = StopMotionHost::instance();
    pathWindowCommand("motion_path_panel_toggle")->trigger();
    MotionPathWindow* paths = window.motionPathWindowWidget();
    EXPECT_TRUE(paths->isVisible());
    MotionPath path;
    path.type = MotionPath::Line;
    path.points = {QPointF(0, 0), QPointF(100, 0)};
    path.interpolationPoints = InterpolationOptions::motionPathInterpolationPoints(
        InterpolationOptions::Preset::Telegraph);
    for (int i = 0; i < count; ++i)
        host.addMotionPath(path);
    host.setActivePathTool(StopMotionHost::Bypass);
    host.setSelectedPath(0);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(paths));
    paths->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([paths] { return QApplication::activeWindow() == paths; }));
    GraphWidget* graph = paths->pathPanel()->graphWidget();
    EXPECT_TRUE(graph->isVisible());
    return graph;
}

} // namespace

TEST(MotionPathsWindow, TheViewCommandShowsItAndItsCloseButtonHidesItAndUnchecksTheCommand)
{
    StopMotionHost::instance().reset();
    StopMotionHost::instance().resetMotionPaths();
    MainWindow window;
    QAction* view = pathWindowCommand("motion_path_panel_toggle");
    ASSERT_NE(view, nullptr);
    view->trigger();
    MotionPathWindow* paths = window.motionPathWindowWidget();
    ASSERT_NE(paths, nullptr);
    EXPECT_TRUE(paths->isVisible());
    EXPECT_TRUE(view->isChecked());
    EXPECT_TRUE(StopMotionHost::instance().pathsOverlayVisible);

    // The tool switch picks the commands' tools.
    SegmentedToggle* tools = paths->pathPanel()->toolsToggleWidget();
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->isEnabled());
    EXPECT_EQ(tools->currentIndex(), 0) << "the bypass tool comes with the paths";
    tools->setCurrentIndex(4);
    EXPECT_EQ(StopMotionHost::instance().activePathTool(), StopMotionHost::Rect);
    EXPECT_TRUE(pathWindowCommand("stopmotion_path_rect")->isChecked());
    pathWindowCommand("stopmotion_path_move")->trigger();
    EXPECT_EQ(tools->currentIndex(), 1);

    EXPECT_TRUE(paths->close() == false) << "the close is refused";
    EXPECT_FALSE(paths->isVisible());
    EXPECT_FALSE(view->isChecked());
    view->trigger();
    EXPECT_TRUE(window.motionPathWindowWidget()->isVisible()) << "the same window again";
    StopMotionHost::instance().reset();
}

// Outside the animation workspace the window is never shown, and its command stays unchecked
// however it is asked for.
TEST(MotionPathsWindow, AskedForInTheCharacterWorkspaceItStaysHiddenAndUnchecked)
{
    StopMotionHost::instance().reset();
    StopMotionHost::instance().resetMotionPaths();
    MainWindow window;
    window.setWorkspaceMode(MainWindow::Character);
    ASSERT_EQ(window.workspaceMode(), MainWindow::Character);
    window.setMotionPathWindowVisible(true);
    EXPECT_FALSE(window.motionPathWindowWidget()->isVisible());
    EXPECT_FALSE(pathWindowCommand("motion_path_panel_toggle")->isChecked());
    StopMotionHost::instance().reset();
}

// Hide Panels takes the motion-path window away, and with it the paths on the canvas and the
// presses their tools take; showing the panels brings all three back.
TEST(MotionPathsWindow, HidePanelsTakesThePathsOffTheCanvasWithTheWindow)
{
    StopMotionHost::instance().reset();
    StopMotionHost::instance().resetMotionPaths();
    MainWindow window;
    pathWindowCommand("motion_path_panel_toggle")->trigger();
    ASSERT_TRUE(window.motionPathWindowWidget()->isVisible());
    ASSERT_TRUE(StopMotionHost::instance().pathsOverlayVisible);
    QAction* hide = pathWindowCommand("hide_panels");
    ASSERT_NE(hide, nullptr);
    hide->trigger();
    EXPECT_FALSE(window.motionPathWindowWidget()->isVisible());
    EXPECT_FALSE(StopMotionHost::instance().pathsOverlayVisible);
    hide->trigger();
    EXPECT_TRUE(window.motionPathWindowWidget()->isVisible());
    EXPECT_TRUE(StopMotionHost::instance().pathsOverlayVisible);
    StopMotionHost::instance().reset();
}

// Delete and Backspace reach Edit > Delete from the timing graph: a clicked key of the curve goes
// and the path takes the graph's timing without it; after a click on an empty part of the graph,
// which keeps the focus there, the selected path goes.
TEST(MotionPathsWindow, DeleteOrBackspaceOnTheGraphRemovesTheClickedKeyOrThePath)
{
    StopMotionHost& host = StopMotionHost::instance();
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        SCOPED_TRACE(key == Qt::Key_Delete ? "Delete" : "Backspace");
        host.reset();
        host.resetMotionPaths();
        MainWindow window;
        ASSERT_TRUE(cmdtest::showActive(window));
        GraphWidget* graph = openTimingGraph(window, 2);
        MotionPathWindow* paths = window.motionPathWindowWidget();

        // The middle key of the curve, at (600, 80) in curve units.
        const QPointF local = graph->convertPointToLocal(QPointF(600, 80));
        const QPoint middleKey = QPointF(local.x() + 1.0, graph->height() - local.y()).toPoint();
        QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier, middleKey);
        const qsizetype before = graph->getPoints().size();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : paths, key);
        EXPECT_EQ(graph->getPoints().size(), before - 3);
        EXPECT_EQ(host.motionPaths.at(0).interpolationPoints.size(), before - 3);

        // (300, 700) lies far from the curve, nearer to the middle key than to the end keys.
        const QPointF empty = graph->convertPointToLocal(QPointF(300, 700));
        QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier,
                          QPointF(empty.x() + 1.0, graph->height() - empty.y()).toPoint());
        ASSERT_EQ(host.deleteTarget, StopMotionHost::DeleteMotionPath);
        ASSERT_TRUE(graph->hasFocus());
        QTest::keyClick(graph, key);
        EXPECT_EQ(host.motionPaths.size(), 1u);
    }
    host.reset();
    host.resetMotionPaths();
}

// A key added with a press on the curve is the one Delete removes (not the whole path), and a
// second Delete, with no key left chosen on the graph, removes nothing else: not the path, not
// the figure selected on the canvas.
TEST(MotionPathsWindow, DeleteAfterAddingAKeyOnTheCurveRemovesThatKeyAndNothingMore)
{
    StopMotionHost& host = StopMotionHost::instance();
    host.reset();
    host.resetMotionPaths();
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    d.layers[std::size_t(d.activeLayer)].frames[0].figures = {
        vktest::armFigure(1, QPointF(0.0, 0.0))};
    Utilities::instance().setUsedFigureId(1);
    d.selectedFigures = {1};
    GraphWidget* graph = openTimingGraph(window, 1);
    MotionPathWindow* paths = window.motionPathWindowWidget();

    // A point of the drawn curve a third of the way along, away from its keys.
    const qsizetype before = graph->getPoints().size();
    const QPointF onCurve = graph->getPainterPath().pointAtPercent(0.3);
    QTest::mouseClick(graph, Qt::LeftButton, Qt::NoModifier,
                      QPointF(onCurve.x(), graph->height() - onCurve.y()).toPoint());
    ASSERT_EQ(graph->getPoints().size(), before + 3) << "the press added a key";
    const auto pressDelete = [&] {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : paths,
                        Qt::Key_Delete);
    };
    pressDelete();
    EXPECT_EQ(host.motionPaths.size(), 1u) << "the path stays";
    EXPECT_EQ(graph->getPoints().size(), before) << "the added key went";
    pressDelete();
    EXPECT_EQ(host.motionPaths.size(), 1u);
    EXPECT_EQ(d.layers[std::size_t(d.activeLayer)].frames[0].figures.size(), 1u)
        << "the figure on the canvas stays";
    host.reset();
    host.resetMotionPaths();
}

// The application asked to quit and the save question answered Cancel: the window stays, and
// so do the tool windows whose commands are checked, the motion paths and the frame picker.
TEST(MotionPathsWindow, ACancelledQuitLeavesTheCheckedToolWindowsShown)
{
    StopMotionHost::instance().reset();
    StopMotionHost::instance().resetMotionPaths();
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    pathWindowCommand("motion_path_panel_toggle")->trigger();
    QAction* picker = pathWindowCommand("keyframe_caddy_toggle");
    if (!picker->isChecked())
        picker->trigger();
    MotionPathWindow* paths = window.motionPathWindowWidget();
    ASSERT_TRUE(paths->isVisible());
    Director::instance().sceneModified = true;
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Cancel};

    QuitWatcher watcher;
    qApp->installEventFilter(&watcher);
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    qApp->removeEventFilter(&watcher);

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Utilities::isApplicationQuitting());
    EXPECT_TRUE(paths->isVisible());
    EXPECT_TRUE(window.keyframeCaddyPanel()->isVisible());
    Director::instance().sceneModified = false;
    StopMotionHost::instance().reset();
}
