// Live view and capture through the Stop Motion workspace as a person drives it: the workspace
// switch, "Refresh", "Simulated camera" chosen in the camera list, "Start Live View" and
// "Capture", with the program's device hub over the simulated webcam.
#include "app/main_window.h"

#include "canvas_window_support.h"
#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/startup_dialog.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_controls.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/offset_scale_widget.h"
#include "widgets/segmented_toggle.h"
#include "widgets/value_wheel_widget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

namespace {

struct StopMotionLiveWindow : ::testing::Test
{
    StopMotion& hub = StopMotion::instance();
    StopMotionSession& session = StopMotionSession::instance();
    StopMotionHost& host = StopMotionHost::instance();
    RecordingUserMessages& messages = vktest::userMessages();

    StopMotionLiveWindow()
    {
        host.reset();
        session.reset();
        hub.webcam()->replaceBackend(SimulatedWebcamCapture::withDemoCamera());
    }
    ~StopMotionLiveWindow() override
    {
        hub.disconnectAllCameras();
        hub.setUsingWebcam(false);
        hub.liveViewState = 0;
        hub.liveFrame = QImage();
        hub.capturedImage = QImage();
        hub.webcam()->replaceBackend(Webcam::createBackend());
        host.reset();
        session.reset();
    }

    // The Stop Motion tab of the workspace switch, clicked.
    static void enterStopMotion(MainWindow& window)
    {
        auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
        ASSERT_NE(toggle, nullptr);
        const QPoint at =
            toggle->segmentRect(2, QRectF(toggle->contentsRect()).adjusted(0.5, 0.5, -0.5, -0.5))
                .center()
                .toPoint();
        QTest::mouseClick(toggle, Qt::LeftButton, {}, at);
        ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    }

    // Picks the entry of that text from the combo's open list, as a person does.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // On a busy machine the open list may still be settling when the click comes, and a
        // click that lands before the entry is laid out closes the list without choosing: the
        // list is opened and the entry clicked again, as a person would.
        for (int round = 0; round < 3 && combo->currentIndex() != index; ++round) {
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            for (int attempt = 0; attempt < 3 && list->window()->isVisible(); ++attempt) {
                const QModelIndex entry = combo->model()->index(index, 0);
                if (!QTest::qWaitFor([&] { return list->visualRect(entry).isValid(); }, 2000))
                    break;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(entry).center());
                if (QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 3000))
                    break;
            }
            if (list->window()->isVisible())
                combo->hidePopup();
            (void)QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 1000);
        }
        ASSERT_FALSE(combo->view()->window()->isVisible());
        ASSERT_EQ(combo->currentIndex(), index);
    }

    // Every picture the canvas paints from now on, read back from its frame buffer.
    static void recordPaints(Viewer& viewer, std::vector<QImage>& paints)
    {
        viewer.paintFinishedHook = [&viewer, &paints] {
            const QSize pixels = viewer.size() * viewer.devicePixelRatioF();
            QOpenGLFramebufferObject copy(pixels);
            auto* f = QOpenGLContext::currentContext()->extraFunctions();
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
            f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                                 pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
            paints.push_back(copy.toImage(true).convertToFormat(QImage::Format_RGB32));
        };
    }

    // Time passes on the program's clock in live-view ticks, the window handling what comes.
    static void runFor(int ms)
    {
        for (int elapsed = 0; elapsed < ms; elapsed += StopMotion::webcamLiveViewIntervalMs) {
            vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
            QTest::qWait(5);
        }
    }
};

TEST_F(StopMotionLiveWindow, TheChosenWebcamIsLiveOnTheCanvasAndCaptureMakesAKey)
{
    Director& d = Director::instance();
    MainWindow window;
    d.filePath = vktest::testTempDir() + QStringLiteral("/Live.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    enterStopMotion(window);

    // A new project's single empty layer became the stop-motion layer, and is current.
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].role, 1);
    EXPECT_EQ(d.activeLayer, 0);

    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    choose(panel->cameraListCombo, QStringLiteral("Simulated camera"));
    ASSERT_TRUE(hub.usingWebcam());
    if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    ASSERT_EQ(panel->liveViewToggleButton->text(), "Stop Live View");
    // "Stop Live View" stops it, "Start Live View" starts it again.
    QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    EXPECT_EQ(hub.liveViewState, 0);
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Start Live View");
    QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    EXPECT_GE(hub.liveViewState, 1);
    EXPECT_EQ(panel->liveViewToggleButton->text(), "Stop Live View");

    // The canvas repaints for each new live picture by itself: nothing else asks it to.
    Viewer* viewer = window.findChild<Viewer*>();
    ASSERT_NE(viewer, nullptr);
    std::vector<QImage> paints;
    recordPaints(*viewer, paints);
    runFor(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.empty(); }, 5000));
    ASSERT_EQ(hub.liveViewState, 2);
    const QImage first = paints.back();
    const std::size_t paintedBefore = paints.size();
    runFor(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.size() > paintedBefore; }, 5000));
    viewer->paintFinishedHook = nullptr;
    const QImage second = paints.back();
    EXPECT_NE(first, second) << "live view moves on the canvas";
    // The live picture, not empty paper: the canvas's centre holds the simulated camera's bars.
    const QColor centre = second.pixelColor(second.width() / 2, second.height() / 2);
    EXPECT_FALSE(centre.red() > 230 && centre.green() > 230 && centre.blue() > 230)
        << centre.name().toStdString();

    // "Capture" makes the first key from the live picture.
    messages.clear();
    StopMotionControls* controls = window.stopMotionControlsWidget();
    ASSERT_NE(controls, nullptr);
    QTest::mouseClick(controls->captureButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.stopMotionCaptureCount() == 1; }, 5000));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(
        session.captureStore()->pathFor(QStringLiteral("stopmo_0001.jpg"), CaptureStore::Images)));
    EXPECT_EQ(session.cameraAtAbs(), 1);
}

// "R" with a 640 x 480 camera live on the canvas fits the whole camera picture, which is laid
// over the scene at the scene's width: 1920 wide and 480 / 640 x 1920 = 1440 high in scene units,
// so the zoom is min((canvas height - 20) / 1440, (canvas width - 20) / 1920). With live view
// stopped "R" fits the scene of 1920 x 1080 again.
TEST_F(StopMotionLiveWindow, ResetViewFitsTheWholeLivePicture)
{
    Director& d = Director::instance();
    MainWindow window;
    d.filePath = vktest::testTempDir() + QStringLiteral("/LiveFit.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    enterStopMotion(window);
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    choose(panel->cameraListCombo, QStringLiteral("Simulated camera"));
    choose(panel->resolutionCombo, QStringLiteral("640 x 480"));
    if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    runFor(200);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return hub.liveViewState == 2 && hub.liveFrame.size() == QSize(640, 480); }, 5000));

    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
    ASSERT_EQ(viewer->sceneWidth(), 1920);
    ASSERT_EQ(viewer->sceneHeight(), 1080);
    const double availW = viewer->width() - 20;
    const double availH = viewer->height() - 20;
    const double sceneFit = std::min(availW / 1920.0, availH / 1080.0);
    const double liveFit = std::min(availH / 1440.0, availW / 1920.0);
    // The canvas is wider than the camera's 4:3, so the camera picture is the tighter fit.
    ASSERT_LT(liveFit, sceneFit - 0.01) << viewer->width() << " x " << viewer->height();

    // Fitted to the scene when the window opened, before the camera was live.
    ASSERT_NEAR(viewer->zoom, sceneFit, 1e-9);
    // The keys go to the canvas, as after a click on it, not to the camera lists last used.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The closed camera list can hold the focus a moment longer on a busy machine.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            viewer->setFocus(Qt::MouseFocusReason);
            return QApplication::focusWidget() == viewer;
        },
        5000));
    QTest::keySequence(&window, QKeySequence::fromString(QStringLiteral("R")));
    EXPECT_NEAR(viewer->zoom, liveFit, 1e-9);
    EXPECT_EQ(viewer->panOffset, QPointF());

    QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    ASSERT_EQ(hub.liveViewState, 0);
    QTest::keySequence(&window, QKeySequence::fromString(QStringLiteral("R")));
    EXPECT_NEAR(viewer->zoom, sceneFit, 1e-9);
}

// The entry of a menu of the window's menu bar, by the titles a person reads.
QAction* menuEntry(MainWindow& window, const QString& menuTitle, const QString& subMenuTitle,
                   const QString& entry)
{
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* top : bar->actions())
            if (top->menu() && top->text().remove(QLatin1Char('&')) == menuTitle)
                for (QAction* sub : top->menu()->actions())
                    if (sub->menu() && sub->text().remove(QLatin1Char('&')) == subMenuTitle)
                        for (QAction* action : sub->menu()->actions())
                            if (action->text() == entry)
                                return action;
    return nullptr;
}

TEST_F(StopMotionLiveWindow, FileImportRebuildsTheStopMotionLayerFromAFolderOfStills)
{
    Director& d = Director::instance();
    MainWindow window;
    d.filePath = vktest::testTempDir() + QStringLiteral("/Rebuilt.vkproj");
    ASSERT_TRUE(vktest::showWindow(window));
    const QString folder = vktest::testTempDir() + QStringLiteral("/Stills_StopMotion");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Images")));
    for (int n = 1; n <= 3; ++n) {
        QImage still(32, 18, QImage::Format_RGB32);
        still.fill(QColor(40 * n, 90, 160));
        ASSERT_TRUE(
            still.save(folder + QStringLiteral("/Images/stopmo_%1.jpg").arg(n, 4, 10, QChar('0'))));
    }
    QAction* rebuild = menuEntry(window, QStringLiteral("File"), QStringLiteral("Import"),
                                 QStringLiteral("Rebuild Stop Motion from Images Folder…"));
    ASSERT_NE(rebuild, nullptr);
    messages.clear();
    messages.fileAnswers = {folder};
    rebuild->trigger();
    EXPECT_EQ(d.stopMotionCaptureCount(), 3);
    EXPECT_EQ(session.cameraAtAbs(), 3);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.front().kind, RecordingUserMessages::Kind::FileQuestion);
}

TEST_F(StopMotionLiveWindow, NoCameraIsTouchedBeforeTheWorkspaceAndLookedForOnlyWhileItIsOpen)
{
    auto* sim = new SimulatedEdsBackend;
    Canon camera{std::unique_ptr<EdsBackend>(sim)};
    hub.setCanon(&camera);
    {
        MainWindow window;
        Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/Idle.vkproj");
        ASSERT_TRUE(vktest::showWindow(window));
        // A window open for a while without the Stop Motion workspace: no camera library, no
        // session, no poll.
        runFor(3000);
        EXPECT_EQ(sim->initializeCount, 0);
        EXPECT_EQ(sim->openCount, 0);
        EXPECT_FALSE(camera.eventTimer.isActive());
        EXPECT_FALSE(camera.cameraDetectionActive());

        enterStopMotion(window);
        EXPECT_EQ(sim->initializeCount, 1);
        EXPECT_TRUE(camera.cameraDetectionActive());
        EXPECT_TRUE(camera.eventTimer.isActive());
        // Listed by the name the library gives, without a session opened for it.
        EXPECT_EQ(sim->openCount, 0);
        StopMotionController* panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        EXPECT_GE(panel->cameraListCombo->findText(QStringLiteral("Canon EOS 90D")), 0);
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        EXPECT_EQ(sim->openCount, 0);

        // Back in the animation workspace, with no camera in use: the looking and the poll stop.
        window.setWorkspaceMode(MainWindow::Animation);
        EXPECT_FALSE(camera.cameraDetectionActive());
        EXPECT_FALSE(camera.eventTimer.isActive());
    }
    hub.setCanon(&Canon::instance());
}

// File > New forgets the DSLR's live-view offset with the rest of the old project's camera: the
// new project's first save records the offset the camera now runs with, not the old project's,
// while the camera itself stays connected. The camera is given the person's shutter speed back
// with it, so that it is not left at the live-view speed and read back as their choice. File >
// Open of a project that records no camera does the same.
TEST_F(StopMotionLiveWindow, FileNewStartsTheDslrWithoutTheOldProjectsLiveViewOffset)
{
    Director& d = Director::instance();
    auto* sim = new SimulatedEdsBackend;
    Canon camera{std::unique_ptr<EdsBackend>(sim)};
    hub.setCanon(&camera);
    const QString first = vktest::testTempDir() + QStringLiteral("/Offset.vkproj");
    const QString next = vktest::testTempDir() + QStringLiteral("/Next.vkproj");
    {
        MainWindow window;
        d.filePath = first;
        ASSERT_TRUE(vktest::showWindow(window));
        enterStopMotion(window);
        StopMotionController* panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        choose(panel->cameraListCombo, QStringLiteral("Canon EOS 90D"));
        ASSERT_TRUE(camera.isSessionOpen());
        StopMotionControls* controls = window.stopMotionControlsWidget();
        ASSERT_NE(controls, nullptr);
        // A capture with the DSLR live, so that the project records its camera.
        const auto captureOne = [&](int before) {
            if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
                QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
            runFor(500);
            ASSERT_TRUE(QTest::qWaitFor([&] { return hub.liveViewState == 2; }, 5000));
            QTest::mouseClick(controls->captureButton, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    runFor(40);
                    return d.stopMotionCaptureCount() == before + 1;
                },
                20000));
        };

        // The offset chosen on the Settings page, as a person clicks it.
        QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(1).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->liveOffsetScale->isVisible(); }, 2000));
        QTest::mouseClick(panel->liveOffsetScale, Qt::LeftButton, {},
                          QPoint(int(std::round(panel->liveOffsetScale->xForIndex(2 + 15))), 14));
        ASSERT_EQ(camera.getCurrentLiveViewOffset(), 2);
        captureOne(0);
        ASSERT_TRUE(d.saveProjectTo(first));
        ASSERT_TRUE(canvaswin::savedDocument(first).contains("<LiveViewOffset>2</LiveViewOffset>"));

        // File > New, its size dialog accepted.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<NewScenePresetDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->accept();
        });
        Commands::instance().getActionById(QStringLiteral("new"))->trigger();
        EXPECT_EQ(camera.getCurrentLiveViewOffset(), 0);
        ASSERT_TRUE(camera.isSessionOpen()) << "the camera itself stays connected";
        // The simulated camera offers 1/30 (0x60), 1/60 (0x68), ...: 1/60 two steps towards the
        // start is 1/30, clamped. Without the offset the camera takes the chosen 1/60 again.
        EXPECT_EQ(sim->properties.value(eds::kPropTv), 0x68u);

        // A project saved before any capture records no camera.
        const QString plain = vktest::testTempDir() + QStringLiteral("/Plain.vkproj");
        ASSERT_TRUE(d.saveProjectTo(plain));
        ASSERT_FALSE(canvaswin::savedDocument(plain).contains("<CameraInfo>"));

        d.filePath = next;
        if (window.workspaceMode() != MainWindow::StopMotion)
            enterStopMotion(window);
        panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        // Refresh reads the camera again: it shows the chosen speed, not the live-view one.
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        runFor(100);
        EXPECT_EQ(panel->shutterSpeedWheel->currentText(), QStringLiteral("1/60"));
        captureOne(0);
        EXPECT_EQ(sim->properties.value(eds::kPropTv), 0x68u) << "the shot is taken at 1/60";
        ASSERT_TRUE(d.saveProjectTo(next));
        const QByteArray written = canvaswin::savedDocument(next);
        EXPECT_TRUE(written.contains("<CameraInfo>")) << "a DSLR project records its camera";
        EXPECT_TRUE(written.contains("<LiveViewOffset>0</LiveViewOffset>"));
        EXPECT_TRUE(written.contains("<ShutterSpeed>1/60</ShutterSpeed>"));

        // The offset again, then File > Open of the project that records no camera.
        QTest::mouseClick(panel->tabBar, Qt::LeftButton, {}, panel->tabBar->tabRect(1).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->liveOffsetScale->isVisible(); }, 2000));
        QTest::mouseClick(panel->liveOffsetScale, Qt::LeftButton, {},
                          QPoint(int(std::round(panel->liveOffsetScale->xForIndex(2 + 15))), 14));
        ASSERT_EQ(camera.getCurrentLiveViewOffset(), 2);
        ASSERT_EQ(sim->properties.value(eds::kPropTv), 0x60u);
        messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
        messages.fileAnswers = {plain};
        Commands::instance().getActionById(QStringLiteral("open"))->trigger();
        ASSERT_EQ(d.getFilePath(), plain);
        EXPECT_EQ(camera.getCurrentLiveViewOffset(), 0);
        EXPECT_EQ(sim->properties.value(eds::kPropTv), 0x68u);

        // The first project brings its offset back, and the camera its live-view speed.
        messages.fileAnswers = {first};
        Commands::instance().getActionById(QStringLiteral("open"))->trigger();
        ASSERT_EQ(d.getFilePath(), first);
        EXPECT_EQ(camera.getCurrentLiveViewOffset(), 2);
        EXPECT_EQ(sim->properties.value(eds::kPropTv), 0x60u);
    }
    hub.disconnectAllCameras();
    hub.setCanon(&Canon::instance());
}

// Pixels that turned white from one canvas picture to the next, and the box round them; a line
// of one pixel between two rows of the canvas's samples shows whitish, not pure white.
struct WhiteChange
{
    int count = 0;
    QRect box;
};

WhiteChange whiteningBetween(const QImage& before, const QImage& after)
{
    WhiteChange change;
    const auto white = [](QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() > 150; };
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (white(after.pixelColor(x, y)) && !white(before.pixelColor(x, y))) {
                ++change.count;
                change.box |= QRect(x, y, 1, 1);
            }
    return change;
}

// "Pick Focus" and the focus check on the DSLR's panel show on the canvas at once, while no new
// live-view picture comes (the program's clock stands still): picking draws the white box round
// the focus point, which starts in the middle of the camera picture, and ending it takes the box
// away; the focus check repaints the canvas too.
TEST_F(StopMotionLiveWindow, PickFocusShowsAndHidesItsBoxWithoutANewLivePicture)
{
    auto* sim = new SimulatedEdsBackend;
    Canon camera{std::unique_ptr<EdsBackend>(sim)};
    hub.setCanon(&camera);
    {
        // Outlives the window, whose canvas records into it.
        std::vector<QImage> paints;
        MainWindow window;
        Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/Focus.vkproj");
        ASSERT_TRUE(vktest::showWindow(window));
        enterStopMotion(window);
        StopMotionController* panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        choose(panel->cameraListCombo, QStringLiteral("Canon EOS 90D"));
        ASSERT_TRUE(camera.isSessionOpen());
        if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
            QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
        runFor(500);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return hub.liveViewState == 2 && !hub.liveFrame.isNull(); }, 5000));

        Viewer* viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        recordPaints(*viewer, paints);
        viewer->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.empty(); }, 5000));
        QTest::qWait(200);
        const QImage live = paints.back();
        // Where the camera picture's middle lands: the middle of the scene on the canvas.
        const QPoint middle = viewer->canvasPointToWidget(QPointF(0.0, 0.0)).toPoint();

        // Each click must bring a paint of its own.
        const auto clickAndAwaitPaint = [&](QPushButton* button) {
            const std::size_t before = paints.size();
            QTest::mouseClick(button, Qt::LeftButton);
            return QTest::qWaitFor([&] { return paints.size() > before; }, 2000);
        };
        ASSERT_TRUE(clickAndAwaitPaint(panel->pickFocusButton));
        ASSERT_TRUE(camera.isPickingZoomPoint());
        const WhiteChange shown = whiteningBetween(live, paints.back());
        EXPECT_GT(shown.count, 100);
        EXPECT_LE(std::abs(shown.box.center().x() - middle.x()), 3) << middle.x();
        EXPECT_LE(std::abs(shown.box.center().y() - middle.y()), 3) << middle.y();

        ASSERT_TRUE(clickAndAwaitPaint(panel->pickFocusButton));
        ASSERT_FALSE(camera.isPickingZoomPoint());
        EXPECT_EQ(whiteningBetween(live, paints.back()).count, 0);

        ASSERT_TRUE(clickAndAwaitPaint(panel->zoomFocusButton));
        EXPECT_TRUE(camera.isZoomed());
        viewer->paintFinishedHook = nullptr;
    }
    hub.disconnectAllCameras();
    hub.setCanon(&Canon::instance());
}

// The scene as a save writes it, the stop-motion layer and its captures included.
QByteArray liveSavedScene()
{
    Director& d = Director::instance();
    return serializeSceneXml(
        d.buildSceneSnapshot(d.mainLayers(), false, QStringLiteral("scene.vkproj"), true, nullptr),
        nullptr, nullptr, 1);
}

QAction* liveCommand(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

// The first "Capture Frame" of a scene is one step: one "Undo" gives back the scene exactly, with
// no stop-motion layer or capture left over.
TEST_F(StopMotionLiveWindow, OneUndoOfTheFirstCaptureGivesBackTheScene)
{
    struct Row
    {
        const char* name;
        bool figureFirst; // the scene's only layer holds a figure before the workspace opens
    };
    const Row rows[] = {{"a new scene", false}, {"a scene whose only layer holds a figure", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.reset();
        session.reset();
        hub.webcam()->replaceBackend(SimulatedWebcamCapture::withDemoCamera());
        Director& d = Director::instance();
        MainWindow window;
        d.filePath = vktest::testTempDir() +
                     QStringLiteral("/FirstCapture%1.vkproj").arg(row.figureFirst ? 1 : 0);
        ASSERT_TRUE(vktest::showWindow(window));
        if (row.figureFirst) {
            liveCommand("new_vrel")->trigger();
            ASSERT_FALSE(d.layers[0].frames.at(0).figures.empty());
        }
        enterStopMotion(window);
        StopMotionController* panel = window.stopMotionController();
        ASSERT_NE(panel, nullptr);
        QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
        choose(panel->cameraListCombo, QStringLiteral("Simulated camera"));
        if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
            QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
        runFor(200);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.liveFrame.isNull(); }, 5000));

        const QByteArray scene = liveSavedScene();
        const std::size_t layersBefore = d.layers.size();
        QAction* capture = liveCommand("stopmotion_capture");
        ASSERT_NE(capture, nullptr);
        ASSERT_TRUE(capture->isEnabled());
        capture->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.stopMotionCaptureCount() == 1; }, 5000));
        ASSERT_NE(liveSavedScene(), scene);

        QAction* undo = liveCommand("undo");
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(d.stopMotionCaptureCount(), 0);
        EXPECT_EQ(d.layers.size(), layersBefore);
        EXPECT_EQ(liveSavedScene(), scene);
        hub.disconnectAllCameras();
        hub.setUsingWebcam(false);
        hub.liveViewState = 0;
        hub.liveFrame = QImage();
    }
}

// Where the scene's layers stand at the first capture.
struct OrdinaryLayersRow
{
    const char* name;
    // The stop-motion layer the workspace added is deleted again before the capture.
    bool layerDeleted;
};

void PrintTo(const OrdinaryLayersRow& row, std::ostream* out)
{
    *out << row.name;
}

struct StopMotionOverOrdinaryLayers : StopMotionLiveWindow,
                                      ::testing::WithParamInterface<OrdinaryLayersRow>
{};

// The first "Capture Frame" where the scene has only ordinary layers: the capture goes onto a
// stop-motion layer (named "Stop Motion", after the ordinary ones), as its one figure on the key
// at frame 0, and the camera moves one frame on; one "Undo" gives back the scene exactly, also
// where the capture itself had to add that layer.
TEST_P(StopMotionOverOrdinaryLayers, TheFirstCaptureIsOneStepOntoAStopMotionLayer)
{
    const OrdinaryLayersRow& row = GetParam();
    Director& d = Director::instance();
    MainWindow window;
    d.filePath = vktest::testTempDir() +
                 QStringLiteral("/OrdinaryLayers%1.vkproj").arg(row.layerDeleted ? 1 : 0);
    ASSERT_TRUE(vktest::showWindow(window));
    liveCommand("new_vrel")->trigger();
    d.addContentLayer();
    liveCommand("new_vrel")->trigger();
    ASSERT_EQ(d.layers.size(), 2u);
    for (const Layer& layer : d.layers) {
        ASSERT_NE(layer.role, 1);
        ASSERT_FALSE(layer.frames.at(0).figures.empty());
    }
    enterStopMotion(window);
    ASSERT_EQ(d.layers.size(), 3u);
    ASSERT_EQ(d.layers[2].role, 1);
    if (row.layerDeleted) {
        // As "Delete Layer" on the layer's row does.
        d.deleteContentLayer(2);
        QCoreApplication::processEvents();
        ASSERT_EQ(d.layers.size(), 2u);
    }
    StopMotionController* panel = window.stopMotionController();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->refreshCamerasButton, Qt::LeftButton);
    choose(panel->cameraListCombo, QStringLiteral("Simulated camera"));
    if (panel->liveViewToggleButton->text() == QLatin1String("Start Live View"))
        QTest::mouseClick(panel->liveViewToggleButton, Qt::LeftButton);
    runFor(200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub.liveFrame.isNull(); }, 5000));

    const QByteArray scene = liveSavedScene();
    const std::size_t layersBefore = d.layers.size();
    const std::size_t steps = Undo::instance().undos().size();
    std::vector<std::size_t> figuresBefore;
    for (const Layer& layer : d.layers)
        figuresBefore.push_back(layer.frames.at(0).figures.size());
    QAction* capture = liveCommand("stopmotion_capture");
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(capture->isEnabled());
    capture->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.stopMotionCaptureCount() == 1; }, 5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(d.layers.size(), 3u);
    const Layer& stopMotion = d.layers[2];
    EXPECT_EQ(stopMotion.role, 1);
    EXPECT_EQ(stopMotion.name, QStringLiteral("Stop Motion"));
    ASSERT_TRUE(stopMotion.frames.count(0));
    EXPECT_EQ(stopMotion.frames.at(0).figures.size(), 1u);
    for (std::size_t l = 0; l < 2; ++l)
        EXPECT_EQ(d.layers[l].frames.at(0).figures.size(), figuresBefore[l]);
    EXPECT_EQ(session.cameraAtAbs(), 1);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    const QByteArray captured = liveSavedScene();

    QAction* undo = liveCommand("undo");
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.stopMotionCaptureCount(), 0);
    EXPECT_EQ(d.layers.size(), layersBefore);
    EXPECT_EQ(liveSavedScene(), scene) << "one undo did not give the scene back";

    QAction* redo = liveCommand("redo");
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(d.stopMotionCaptureCount(), 1);
    EXPECT_EQ(liveSavedScene(), captured) << "redo did not give the capture back";
}

INSTANTIATE_TEST_SUITE_P(StopMotionLiveWindow, StopMotionOverOrdinaryLayers,
                         ::testing::Values(OrdinaryLayersRow{"TwoLayersWithFigures", false},
                                           OrdinaryLayersRow{"NoStopMotionLayerLeftWhenCapturing",
                                                             true}),
                         [](const ::testing::TestParamInfo<OrdinaryLayersRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
