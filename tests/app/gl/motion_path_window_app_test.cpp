// View > "Motion Paths" as a person uses it: the window opens with its tool switch bound to the
// path commands, and its close button hides it and unchecks the command.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "panels/motion_path_window.h"
#include "stopmotion/stop_motion_host.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

QAction* pathWindowCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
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
