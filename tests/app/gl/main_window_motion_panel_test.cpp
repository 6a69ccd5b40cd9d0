// The motion panel in the main window, as a person uses it: the Motion Capture command opens it,
// its Camera and Follow buttons start the simulated webcam and the stand-in tracking library, and
// the figure on the canvas moves with the performer while the panel's chips and status follow.
#include "app/main_window.h"

#include "app/command_table_checks.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/motion/motion_library_ops.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/layer.h"
#include "model/segment.h"
#include "motion/motion_binding.h"
#include "motion/motion_library.h"
#include "motion/motion_tracker.h"
#include "panels/motion_panel.h"
#include "platform/gamepad.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/library_gallery.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

struct NoPad final : GamepadSource
{
    GamepadRaw read() override { return {}; }
};

Segment panelFollowBone(int id, int parent, double degrees, double length)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.angle = degrees * 3.14159265358979323846 / 180.0;
    s.length = length;
    s.buildLocation();
    return s;
}

// A long arm lying flat from the origin, upper arm 160 and forearm 120 along x: figure 1 on key 0
// of the first layer, selected at the playhead.
void placeLongArm(Director& d)
{
    ASSERT_FALSE(d.layers.empty());
    d.activeLayer = 0;
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(0.0, 0.0);
    figure.addSegment(panelFollowBone(1, -1, 0.0, 160.0));
    figure.addSegment(panelFollowBone(2, 1, 0.0, 120.0));
    d.layers[0].frames.clear();
    d.layers[0].frames[0].figures.push_back(figure);
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {1};
}

// Runs the event loop and the motion timer's clock until `done`, for at most five seconds.
bool followUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        vktest::clock().advance(16);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

} // namespace

TEST(MotionPanelWindow, FollowingMovesTheFigureWhileThePanelFollows)
{
    // What the stand-in tracking library sees: both upper arms hang straight down.
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QString library = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/fake_tracking/full/libmediapipe.so");
    ASSERT_TRUE(QFile::copy(library, home.path() + QStringLiteral("/libmediapipe.so")))
        << library.toStdString();
    for (const auto& [name, text] :
         {std::pair{"pose_landmarker_lite.task",
                    QByteArray("landmark 11 0.6 0.3 0.9\nlandmark 13 0.6 0.5 0.9\n"
                               "landmark 12 0.4 0.3 0.9\nlandmark 14 0.4 0.5 0.9\n")},
          std::pair{"face_landmarker.task", QByteArray()}}) {
        QFile file(home.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    NoPad pad;
    GamepadSource* before = installGamepadSource(&pad);

    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    MotionTracker tracker(home.path());
    d.motion.tracker = &tracker;
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Desk camera");
    device.uniqueId = QStringLiteral("desk");
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    Webcam webcam(std::make_unique<SimulatedWebcamCapture>(std::vector{device}));
    d.motion.webcamSource = [&webcam] { return &webcam; };

    // A long arm lying flat, its figure selected at the playhead.
    ASSERT_NO_FATAL_FAILURE(placeLongArm(d));

    QAction* command = cmdtest::command("motion_capture");
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    MotionPanel* panel = window.motionPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    const MotionPanel::Controls& ui = panel->controls();
    // The panel opens beside the canvas: it hides none of the canvas's middle half.
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    QTest::qWait(50);
    const QRect canvas(viewer->mapToGlobal(QPoint(0, 0)), viewer->size());
    const QRect middle = canvas.adjusted(canvas.width() / 4, canvas.height() / 4,
                                         -canvas.width() / 4, -canvas.height() / 4);
    EXPECT_FALSE(panel->frameGeometry().intersects(middle))
        << "panel " << panel->frameGeometry().x() << "," << panel->frameGeometry().y() << " canvas "
        << canvas.x() << "," << canvas.y() << " " << canvas.width() << "x" << canvas.height();
    // The left upper arm is mapped as a person maps it: its chip arms it, then the segment's
    // button in the list takes it.
    QTest::mouseClick(ui.parts[MotionPartLeftUpperArm].chip, Qt::LeftButton);
    ASSERT_EQ(d.motion.armedPart, int(MotionPartLeftUpperArm));
    ASSERT_TRUE(ui.segmentBox->isVisible());
    QToolButton* segmentOne = nullptr;
    for (QToolButton* button : ui.segmentBox->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("Segment 1"))
            segmentOne = button;
    ASSERT_NE(segmentOne, nullptr);
    QTest::mouseClick(segmentOne, Qt::LeftButton);
    EXPECT_EQ(d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm], 1);
    EXPECT_EQ(ui.camera->currentText(), QStringLiteral("Desk camera"));
    EXPECT_EQ(ui.parts[MotionPartLeftUpperArm].chip->toolTip(),
              QStringLiteral("Left upper arm, from shoulder to elbow \u2014 Segment 1"));

    viewer->update();
    QTest::qWait(200);
    const QImage still = vktest::screenGrab(*viewer, QStringLiteral("motion-panel-still.png"));

    QTest::mouseClick(ui.cameraButton, Qt::LeftButton);
    ASSERT_TRUE(motionCameraOn(d));
    EXPECT_EQ(ui.cameraButton->text(), QStringLiteral("Camera on"));
    QTest::mouseClick(ui.follow, Qt::LeftButton);
    ASSERT_TRUE(motionFollowing(d));
    ASSERT_TRUE(followUntil([&] { return d.motion.drive.active && d.motion.drive.tracked; }));
    followUntil([&] {
        return ui.status->text() ==
               QStringLiteral(
                   "Following. Raise one arm and hold the other out to start recording.");
    });
    EXPECT_TRUE(ui.follow->isChecked());
    EXPECT_EQ(
        ui.status->text(),
        QStringLiteral("Following. Raise one arm and hold the other out to start recording."));
    // The mapped part is tracked, so its chip is not faded.
    EXPECT_FALSE(ui.parts[MotionPartLeftUpperArm].chip->property("faded").toBool());
    EXPECT_FALSE(ui.parts[MotionPartLeftUpperArm].chip->property("empty").toBool());

    const Frame shown = d.getFinalFrame(0, 0, false);
    ASSERT_FALSE(shown.figures.empty());
    EXPECT_NEAR(shown.figures[0].getSegment(1).angle, 3.14159265358979323846 / 2.0, 1e-6);
    viewer->update();
    QTest::qWait(200);
    const QImage moved = vktest::screenGrab(*viewer, QStringLiteral("motion-panel-following.png"));
    vktest::screenGrab(*panel, QStringLiteral("motion-panel-following-panel.png"));
    ASSERT_EQ(still.size(), moved.size());
    int changed = 0;
    for (int y = 0; y < still.height(); y += 2)
        for (int x = 0; x < still.width(); x += 2)
            changed += still.pixel(x, y) != moved.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 50) << "the figure did not move on the canvas";
    // The document is untouched.
    EXPECT_DOUBLE_EQ(d.layers[0].frames[0].figures[0].getSegment(1).angle, 0.0);

    QTest::mouseClick(ui.follow, Qt::LeftButton);
    EXPECT_FALSE(motionFollowing(d));
    command->trigger(); // hiding the panel turns the camera off
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(motionCameraOn(d));
    d.motion.tracker = nullptr;
    d.motion.webcamSource = nullptr;
    StopMotion::instance().setUsingWebcam(false);
    installGamepadSource(before);
}

// The library page as a person reaches it: the Motion Capture command opens the panel, its
// Library tab fills the two galleries with their thumbnails and, with a mapped figure selected,
// starts the preview of the current action at once, which plays on the canvas.
TEST(MotionPanelWindow, TheLibraryTabFillsTheGalleriesAndPreviewsTheAction)
{
    ASSERT_TRUE(MotionLibrary::instance().ready())
        << MotionLibrary::instance().error().toStdString();
    NoPad pad;
    GamepadSource* before = installGamepadSource(&pad);
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Webcam webcam(std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
    d.motion.webcamSource = [&webcam] { return &webcam; };

    // An arm lying flat, mapped as the left upper arm, its figure selected at the playhead.
    ASSERT_NO_FATAL_FAILURE(placeLongArm(d));
    d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm] = 1;

    QAction* command = cmdtest::command("motion_capture");
    ASSERT_NE(command, nullptr);
    command->trigger();
    MotionPanel* panel = window.motionPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    const MotionPanel::LibraryControls& lib = panel->libraryControls();
    EXPECT_TRUE(lib.actionGallery->cells().empty()) << "filled when the page first shows";

    QTest::mouseClick(panel->controls().libraryTab, Qt::LeftButton);
    EXPECT_EQ(panel->controls().pages->currentIndex(), 1);
    int poses = 0;
    libraryPoses(&poses);
    int actions = 0;
    libraryActions(&actions);
    ASSERT_EQ(int(lib.poseGallery->cells().size()), poses);
    int actionCells = 0;
    for (const LibraryGallery::Cell& cell : lib.actionGallery->cells()) {
        if (cell.header)
            continue;
        ++actionCells;
        EXPECT_FALSE(cell.frames.empty()) << cell.label.toStdString();
    }
    EXPECT_EQ(actionCells, actions);
    for (const LibraryGallery::Cell& cell : lib.poseGallery->cells())
        EXPECT_FALSE(cell.frames.empty()) << cell.label.toStdString();
    EXPECT_TRUE(lib.actionsButton->isChecked());
    EXPECT_TRUE(lib.playbackTimer->isActive());

    // The preview of the current action runs on the selected figure.
    const int current = lib.actionGallery->currentIndex();
    ASSERT_GE(current, 0);
    EXPECT_TRUE(lib.preview->isChecked());
    EXPECT_TRUE(lib.preview->isEnabled());
    ASSERT_TRUE(libraryPreviewing(d));
    EXPECT_FALSE(d.motion.libraryPreviewPose);
    EXPECT_EQ(d.motion.libraryPreviewIndex, current);
    EXPECT_TRUE(lib.status->text().isEmpty()) << lib.status->text().toStdString();
    const auto shownArm = [&d] {
        const Frame shown = d.getFinalFrame(0, 0, false);
        return shown.figures.empty() ? 0.0 : shown.figures[0].getSegment(1).angle;
    };
    const double first = shownArm();
    vktest::clock().advance(250);
    QCoreApplication::processEvents();
    EXPECT_GT(d.motion.libraryPreviewSeconds, 0.0);
    const double later = shownArm();
    EXPECT_GT(std::abs(later - first), 1e-4) << "the arm does not move with the action";
    // Nothing is written.
    EXPECT_DOUBLE_EQ(d.layers[0].frames[0].figures[0].getSegment(1).angle, 0.0);
    EXPECT_EQ(d.layers[0].frames.size(), 1u);
    vktest::screenGrab(*panel, QStringLiteral("motion-panel-library.png"));

    // Back to the camera page: the preview stops and the figure shows what is written.
    QTest::mouseClick(panel->controls().cameraTab, Qt::LeftButton);
    EXPECT_FALSE(libraryPreviewing(d));
    EXPECT_FALSE(lib.playbackTimer->isActive());
    EXPECT_DOUBLE_EQ(shownArm(), 0.0);

    command->trigger();
    EXPECT_FALSE(panel->isVisible());
    d.motion.webcamSource = nullptr;
    installGamepadSource(before);
}

namespace {

// The scene as a save writes it, the limb mapping of its figures included.
QByteArray motionPanelSavedScene()
{
    Director& d = Director::instance();
    return serializeSceneXml(
        d.buildSceneSnapshot(d.mainLayers(), false, QStringLiteral("scene.vkproj"), true, nullptr),
        nullptr, nullptr, 1);
}

void motionPanelPress(const char* id)
{
    QAction* action = cmdtest::command(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

} // namespace

// Looking at the panel maps nothing, and an action save that is refused or cancelled leaves the
// scene, its limb mapping and its modified mark as they were.
TEST(MotionPanelWindow, OpeningThePanelOrARefusedActionSaveLeavesTheSceneAsItWas)
{
    struct Row
    {
        const char* name;
        bool openPanel;          // the Motion Capture command, else Save Action from Frames
        std::vector<int> frames; // the timeline frames chosen before the save
        const char* refusal;     // the message the save answers with; none for a cancel
    };
    const Row rows[] = {
        {"opening the panel", true, {}, nullptr},
        {"one frame chosen", false, {0}, "Select the frames that make up the action."},
        {"the name question cancelled", false, {0, 1, 2}, nullptr},
    };
    NoPad pad;
    GamepadSource* before = installGamepadSource(&pad);
    Webcam webcam(std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MainWindow window;
        ASSERT_TRUE(vktest::showWindow(window));
        Director& d = Director::instance();
        d.motion.webcamSource = [&webcam] { return &webcam; };
        int questions = 0;
        d.motion.saveActionAnswer = [&questions](QString&, bool&, bool&) {
            ++questions;
            return false;
        };
        // A stick figure on three keys, selected on the first, as the commands make it.
        motionPanelPress("new_vrel");
        for (int key = 1; key < 3; ++key) {
            motionPanelPress("new_frame");
            motionPanelPress("nudge_up");
        }
        motionPanelPress("first_frame");
        ASSERT_FALSE(d.selectedFigures.empty());
        d.selectedFrames = row.frames;

        const QByteArray scene = motionPanelSavedScene();
        d.sceneModified = false;
        vktest::userMessages().clear();
        motionPanelPress(row.openPanel ? "motion_capture" : "save_timeline_action");

        EXPECT_EQ(motionPanelSavedScene(), scene);
        EXPECT_FALSE(d.sceneModified);
        if (row.openPanel) {
            EXPECT_TRUE(window.motionPanelWidget()->isVisible());
            // It still shows the stick's limbs as the automatic binding maps them by shape: the
            // arms, legs and upper torso, not the hands and feet.
            const auto& parts = window.motionPanelWidget()->controls().parts;
            // The body grid holding those chips shows, not the "Show limbs" button.
            EXPECT_TRUE(window.motionPanelWidget()->controls().bodyBox->isVisible());
            EXPECT_FALSE(window.motionPanelWidget()->controls().showLimbsBox->isVisible());
            for (int part = 2; part < 15; ++part) {
                SCOPED_TRACE(part);
                const bool handOrFoot = part == 4 || part == 7 || part == 10 || part == 13;
                EXPECT_EQ(parts[std::size_t(part)].chip->property("empty").toBool(), handOrFoot);
            }
            // Choosing a shown part's source keeps the mapping it showed, now stored.
            QComboBox* source = parts[2].source;
            ASSERT_GE(source->findData(0), 0);
            source->setCurrentIndex(source->findData(0));
            const int figure = d.selectedFigures.front();
            ASSERT_EQ(d.motionBindings.count(figure), 1u);
            EXPECT_GE(d.motionBindings[figure].partSegment[2], 0);
            EXPECT_EQ(d.motionBindings[figure].partPad[2], 0);
            EXPECT_FALSE(parts[2].chip->property("empty").toBool());
        } else if (row.refusal) {
            ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
            EXPECT_EQ(vktest::userMessages().shown.front().text, QString::fromUtf8(row.refusal));
            EXPECT_EQ(questions, 0);
        } else {
            // The figure was mapped and the question reached: the cancel is what refused.
            EXPECT_EQ(questions, 1);
            EXPECT_TRUE(vktest::userMessages().shown.empty());
        }
        d.motion.saveActionAnswer = nullptr;
        d.motion.webcamSource = nullptr;
    }
    installGamepadSource(before);
}

// The default stick, mapped only by the automatic binding the Camera page shows, is one the
// Library page previews and applies; looking leaves the scene as it was, Apply stores the binding
// and writes the keys as one step.
TEST(MotionPanelWindow, TheLibraryPageTakesTheFigureTheCameraPageShowsMapped)
{
    ASSERT_TRUE(MotionLibrary::instance().ready())
        << MotionLibrary::instance().error().toStdString();
    NoPad pad;
    GamepadSource* before = installGamepadSource(&pad);
    Webcam webcam(std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    d.motion.webcamSource = [&webcam] { return &webcam; };
    motionPanelPress("new_vrel");
    ASSERT_FALSE(d.selectedFigures.empty());
    const int figure = d.selectedFigures.front();
    ASSERT_EQ(d.motionBindings.count(figure), 0u);
    const QByteArray scene = motionPanelSavedScene();
    d.sceneModified = false;
    const std::size_t framesBefore = d.layers[std::size_t(d.activeLayer)].frames.size();

    motionPanelPress("motion_capture");
    MotionPanel* panel = window.motionPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_FALSE(panel->controls().parts[2].chip->property("empty").toBool());
    QTest::mouseClick(panel->controls().libraryTab, Qt::LeftButton);
    const MotionPanel::LibraryControls& lib = panel->libraryControls();
    EXPECT_TRUE(lib.status->text().isEmpty()) << lib.status->text().toStdString();
    EXPECT_TRUE(lib.preview->isEnabled());
    EXPECT_TRUE(lib.preview->isChecked());
    EXPECT_TRUE(libraryPreviewing(d));
    EXPECT_TRUE(lib.apply->isEnabled());
    EXPECT_EQ(motionPanelSavedScene(), scene);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.motionBindings.count(figure), 0u);

    const std::size_t undos = Undo::instance().undos().size();
    QTest::mouseClick(lib.apply, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Undo::instance().undos().size(), undos + 1);
    EXPECT_GT(d.layers[std::size_t(d.activeLayer)].frames.size(), framesBefore);
    EXPECT_EQ(d.motionBindings.count(figure), 1u);
    EXPECT_TRUE(d.sceneModified);

    d.motion.webcamSource = nullptr;
    installGamepadSource(before);
}

// A key held for the motion drive is let go when the application loses the keyboard: its release
// goes to the other application, and the head it turns would stay turned.
TEST(MotionPanelWindow, LeavingTheApplicationLetsGoOfHeldMotionKeys)
{
    NoPad pad;
    GamepadSource* before = installGamepadSource(&pad);
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Figure figure;
    figure.id = 1;
    figure.addSegment(panelFollowBone(1, -1, 0.0, 40.0));
    d.layers[0].frames.clear();
    d.layers[0].frames[0].figures.push_back(figure);
    d.activeLayer = 0;
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {1};
    MotionBinding& binding = d.motionBindingFor(1);
    binding.turn = 1;
    binding.turnPad = -14; // the A and D keys
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);

    QTest::keyPress(window.viewerWidget(), Qt::Key_D);
    ASSERT_TRUE(motionKeyHeld(d, Qt::Key_D));
    QApplicationStateChangeEvent away(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &away);
    EXPECT_FALSE(motionKeyHeld(d, Qt::Key_D));

    // A key held while its source changes to one without it is still let go on its release.
    QApplicationStateChangeEvent back(Qt::ApplicationActive);
    QCoreApplication::sendEvent(qApp, &back);
    binding.turnPad = -10; // W, A, S and D
    QTest::keyPress(window.viewerWidget(), Qt::Key_W);
    ASSERT_TRUE(motionKeyHeld(d, Qt::Key_W));
    binding.turnPad = -14;
    ASSERT_FALSE(motionClaimsKey(d, Qt::Key_W));
    QTest::keyRelease(window.viewerWidget(), Qt::Key_W);
    EXPECT_FALSE(motionKeyHeld(d, Qt::Key_W));

    d.setMotionFollowing(false);
    installGamepadSource(before);
}

// An armed part takes the segment a person presses on the canvas, with the pick's reach in
// screen pixels whatever the zoom: 13 pixels from a joint picks that joint's bone, 15 pixels from
// everything picks nothing, and 4 pixels off a bone picks the bone. The press moves nothing.
TEST(MotionPanelWindow, AnArmedPartTakesTheSegmentPressedOnTheZoomedCanvas)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    ASSERT_NO_FATAL_FAILURE(placeLongArm(d));
    cmdtest::command("motion_capture")->trigger();
    MotionPanel* panel = window.motionPanelWidget();
    ASSERT_TRUE(panel->isVisible());
    const MotionPanel::Controls& ui = panel->controls();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    cmdtest::command("zoom_in")->trigger();
    QCoreApplication::processEvents();
    // Screen pixels per scene unit now, read off the canvas's own mapping.
    const double scale = QLineF(viewer->canvasPointToWidget(QPointF(0, 0)),
                                viewer->canvasPointToWidget(QPointF(100, 0)))
                             .length() /
                         100.0;
    ASSERT_GT(std::abs(scale - 1.0), 0.1) << "one pixel is one scene unit";
    const auto pressAt = [&](QPointF scenePoint, QPointF screenOffset) {
        const QPointF at = viewer->canvasPointToWidget(scenePoint) + screenOffset;
        // Presses apart in time, so that none reads as the second of a double click.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mousePress(viewer, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, at.toPoint());
        QCoreApplication::processEvents();
    };
    const Frame before = d.layers[0].frames.at(0);

    // The elbow, the tip of segment 1, is at (160, 0): 13 pixels below it.
    QTest::mouseClick(ui.parts[MotionPartLeftUpperArm].chip, Qt::LeftButton);
    ASSERT_EQ(d.motion.armedPart, int(MotionPartLeftUpperArm));
    pressAt(QPointF(160, 0), QPointF(0, 13));
    EXPECT_EQ(d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm], 1);
    // The forearm runs from (160, 0) to (280, 0): 4 pixels off its middle picks it.
    QTest::mouseClick(ui.parts[MotionPartLeftLowerArm].chip, Qt::LeftButton);
    ASSERT_EQ(d.motion.armedPart, int(MotionPartLeftLowerArm));
    pressAt(QPointF(220, 0), QPointF(0, 4));
    EXPECT_EQ(d.motionBindingFor(1).partSegment[MotionPartLeftLowerArm], 2);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].location, before.figures[0].location);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[1].angle,
              before.figures[0].segments[1].angle);
    // 15 pixels past the forearm's tip is out of every reach (a reach of 14 scene units would
    // take it when zoomed in): the part stays armed and unbound.
    QTest::mouseClick(ui.parts[MotionPartRightUpperArm].chip, Qt::LeftButton);
    ASSERT_EQ(d.motion.armedPart, int(MotionPartRightUpperArm));
    pressAt(QPointF(280, 0), QPointF(15, 0));
    EXPECT_EQ(d.motionBindingFor(1).partSegment[MotionPartRightUpperArm], -1);
    EXPECT_EQ(d.motion.armedPart, int(MotionPartRightUpperArm));
}
