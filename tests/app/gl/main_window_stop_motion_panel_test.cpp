// The stop-motion panel as the Stop Motion workspace shows it: its start state read from the
// host and the session, and its hold combo kept in step with the host.
#include "app/main_window.h"

#include "common/test_support.h"
#include "director/director.h"
#include "panels/stop_motion_controller.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QComboBox>

TEST(StopMotionWorkspacePanel, StartsFromTheHostAndSessionAndFollowsTheHold)
{
    StopMotionHost::instance().reset();
    StopMotionSession::instance().reset();
    MainWindow window;
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(panel->captureFramesCombo->currentText(), "1s");
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");

    auto& host = StopMotionHost::instance();
    panel->captureFramesCombo->setCurrentIndex(panel->captureFramesCombo->findText("3s"));
    EXPECT_EQ(host.framesPerCapture, 3);
    host.setCaptureNumberOfFrames(5);
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "5s");
    host.reset();
}
