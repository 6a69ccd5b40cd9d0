// The stop-motion panel as the Stop Motion workspace shows it, reached by the workspace switch a
// person clicks: its start state read from the host, the session and the screen lights, its hold
// combo kept in step with the host, and its two "Test Shot" buttons.
#include "app/main_window.h"

#include "app/command_table_checks.h"

#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_light_windows.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// The process-wide stop-motion state this test changes, put back however the test ends.
struct StopMotionSingletonsReset
{
    StopMotionSingletonsReset() { reset(); }
    ~StopMotionSingletonsReset()
    {
        StopMotion& hub = StopMotion::instance();
        hub.setUsingWebcam(false);
        hub.liveViewState = 0;
        hub.liveFrame = QImage();
        hub.capturedImage = QImage();
        if (!testsRoot.isEmpty()) {
            QDir(testsRoot + QStringLiteral("Tests")).removeRecursively();
            QDir(testsRoot + QStringLiteral("TestsThumbs")).removeRecursively();
        }
        reset();
    }
    static void reset()
    {
        StopMotion::instance().light()->setBlackCapture(false);
        StopMotionHost::instance().reset();
        StopMotionSession::instance().reset();
    }
    QString testsRoot;
};

// The centre of a segment of the switch, as a person aims at it.
QPoint segmentCentre(const SegmentedToggle& toggle, int index)
{
    return toggle.segmentRect(index, QRectF(toggle.contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
        .center()
        .toPoint();
}

} // namespace

TEST(StopMotionWorkspacePanel, StartsFromTheHostSessionAndLightsAndAnswersItsButtons)
{
    StopMotionSingletonsReset singletons;
    // A black capture chosen before the window and its panel exist.
    StopMotion& hub = StopMotion::instance();
    hub.light()->setBlackCapture(true);
    MainWindow window;
    // Stop motion needs a saved project.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));

    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->segmentCount(), 3);
    ASSERT_TRUE(toggle->isVisible());
    // The capture panel is made when the workspace is first opened, not with the window.
    EXPECT_EQ(window.findChild<StopMotionController*>(), nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, segmentCentre(*toggle, 2));
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("WorkspaceStack"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentIndex(), 1);
    StopMotionController* panel = window.findChild<StopMotionController*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(window.stopMotionController(), panel);
    EXPECT_TRUE(panel->isVisible());

    EXPECT_EQ(panel->captureFramesCombo->currentText(), "1s");
    EXPECT_EQ(panel->cameraFrameEdit->text(), "1");
    EXPECT_TRUE(panel->blackScreenForCaptureCheck->isChecked());
    for (QGroupBox* group : {panel->screen1Group, panel->screen2Group, panel->screen3Group})
        EXPECT_FALSE(group->isEnabled()) << group->title().toStdString();

    auto& host = StopMotionHost::instance();
    panel->captureFramesCombo->setCurrentIndex(panel->captureFramesCombo->findText("3s"));
    EXPECT_EQ(host.framesPerCapture, 3);
    host.setCaptureNumberOfFrames(5);
    EXPECT_EQ(panel->captureFramesCombo->currentText(), "5s");

    // Both "Test Shot" buttons reach the one handler, once per click: with a webcam live, each
    // click stores one test shot.
    hub.light()->setBlackCapture(false);
    hub.setUsingWebcam(true);
    hub.liveFrame = QImage(64, 48, QImage::Format_RGB32);
    hub.liveFrame.fill(Qt::darkCyan);
    hub.liveViewState = 2;
    QSignalSpy asked(panel, &StopMotionController::testShotRequested);
    QSignalSpy stored(&hub, &StopMotion::updateTestShots);
    QTest::mouseClick(panel->dslrTestShotButton, Qt::LeftButton);
    singletons.testsRoot = hub.filePath;
    ASSERT_FALSE(hub.filePath.isEmpty());
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(stored.count(), 1);
    QTest::mouseClick(panel->testsPageTestButton, Qt::LeftButton);
    EXPECT_EQ(asked.count(), 2);
    EXPECT_EQ(stored.count(), 2);
    EXPECT_EQ(QDir(hub.filePath + QStringLiteral("Tests"))
                  .entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name),
              (QStringList{"stopmo_0000.jpg", "stopmo_0001.jpg"}));
}

TEST(StopMotionWorkspacePanel, TheScreenLightsWindowsGoWithTheMainWindow)
{
    StopMotionSingletonsReset singletons;
    StopMotion& hub = StopMotion::instance();
    hub.light()->setBlackCapture(true);
    QPointer<QDialog> lit;
    {
        MainWindow window;
        Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
        ASSERT_TRUE(vktest::showWindow(window));
        window.setWorkspaceMode(MainWindow::StopMotion);
        StopMotionController* panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        // "Test" on the Light page puts the lights up.
        QTest::mouseClick(panel->tabBar, Qt::LeftButton, {},
                          panel->tabBar->tabRect(panel->tabBar->count() - 1).center());
        ASSERT_TRUE(panel->testLightsButton->isEnabled());
        QTest::mouseClick(panel->testLightsButton, Qt::LeftButton);
        auto* windows = dynamic_cast<StopMotionLightWindowSet*>(hub.light()->windows());
        ASSERT_NE(windows, nullptr);
        lit = windows->window(0);
        ASSERT_FALSE(lit.isNull());
        EXPECT_TRUE(lit->isVisible());
    }
    // Gone while the application still stands, not at static destruction after it.
    EXPECT_TRUE(lit.isNull());
    EXPECT_EQ(hub.light()->windows(), nullptr);
}

// The panel's camera-frame buttons place the capture camera, which brings the stop-motion layer
// back as a layer switch does: the figure picked on the drawing layer is no longer selected (it
// is not on the stop-motion layer), the layer buttons show the stop-motion layer, and no frame
// stays selected.
TEST(StopMotionWorkspacePanel, PlacingTheCameraSwitchesToTheStopMotionLayerAsALayerSwitchDoes)
{
    StopMotionSingletonsReset singletons;
    MainWindow window;
    Director& d = Director::instance();
    d.filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    window.setWorkspaceMode(MainWindow::StopMotion);
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    // The new project's one empty layer became the stop-motion layer.
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.layers[0].role, 1);
    ASSERT_EQ(d.activeLayer, 0);

    // A drawing layer with a figure on its first key, picked on the canvas.
    Layer drawing;
    Figure stroke;
    stroke.id = 4242;
    drawing.frames[0].figures.push_back(stroke);
    d.layers.push_back(drawing);
    d.updateLayerActions();
    ASSERT_TRUE(d.switchLayer(1));
    d.selectedFigures = {stroke.id};
    d.setFrameSelectionAbsKeys({0}, false);
    QAction* stopMotionLayerButton = registeredCommand("layer0");
    QAction* drawingLayerButton = registeredCommand("layer1");
    ASSERT_NE(stopMotionLayerButton, nullptr);
    ASSERT_NE(drawingLayerButton, nullptr);
    ASSERT_TRUE(drawingLayerButton->isChecked());

    QTest::mouseClick(panel->cameraFrameForwardButton, Qt::LeftButton);
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 1);
    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.selectedFrames.empty());
    EXPECT_TRUE(stopMotionLayerButton->isChecked());
    EXPECT_FALSE(drawingLayerButton->isChecked());
}

// Ctrl+O opens a project from the Stop Motion workspace as from the others: right after the switch
// and with the keyboard focus in the panel's camera-frame field.
TEST(StopMotionWorkspacePanel, CtrlOOpensAProjectThereAsInTheOtherWorkspaces)
{
    StopMotionSingletonsReset singletons;
    MainWindow window;
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    ASSERT_TRUE(vktest::showActiveWindow(window));
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, segmentCentre(*toggle, 2));
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    QAction* open = registeredCommand("open");
    ASSERT_NE(open, nullptr);
    QSignalSpy opened(open, &QAction::triggered);
    // No file is picked: the open ends without replacing the scene.
    vktest::userMessages().clear();

    // Typed as a person types, through the window: the focused widget gets the key first.
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 1) << "after the switch";

    panel->cameraFrameEdit->setFocus();
    ASSERT_TRUE(panel->cameraFrameEdit->hasFocus());
    QTest::keyClick(window.windowHandle(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened.count(), 2) << "from the camera-frame field";
}
