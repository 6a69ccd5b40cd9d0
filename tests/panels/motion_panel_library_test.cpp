// The motion panel's library page, offscreen, on the real Director and the generated motion
// library: the galleries, the preview, Apply with its loop range, the viewing controls, removing a
// personal action, the status line and the action capture window.
#include "panels/motion_panel.h"

#include "app/startup.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "director/motion/motion_library_ops.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_binding.h"
#include "motion/motion_library.h"
#include "motion/motion_tracker.h"
#include "panels/motion_capture_window.h"
#include "seams/manual_clock.h"
#include "seams/memory_settings_access.h"
#include "seams/recording_user_messages.h"
#include "widgets/library_gallery.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace motionlibrarypagetest {

// Works the motion panel mostly through its own widgets, then compares three things: what the
// widgets show, what the Director holds and which key frames layer 0 ends up with. The Director,
// the motion library, the manual clock and the recorded user messages are shared by all tests, so
// the LibraryPage fixture sets up the state it needs before a test and clears it afterwards. A
// typical test prepares the library or the selection, opens the page, which fills the galleries,
// and then clicks, types or advances the clock. Work that depends on the panel's timers happens
// when a test advances that clock, while tracking results are waited for in real time.
constexpr double kPagePi = 3.14159265358979323846;
constexpr int kStick = 1;
constexpr int kWalk = 0;       // the first action, a loop
constexpr int kJumpStart = 16; // a one-shot

// Takes the angle in degrees and stores it in radians, so -90 becomes about -1.571. buildLocation
// runs last, once the parent, angle and length are in place.
Segment stickBone(int id, int parent, double degrees, double length = 10.0, int type = 0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.type = type;
    s.angle = degrees * kPagePi / 180.0;
    s.length = length;
    s.buildLocation();
    return s;
}

// Torso, neck and head; two arms from the neck; two legs as roots of their own.
Figure elevenBones()
{
    Figure f;
    f.id = kStick;
    f.setLocation({100, 100});
    // Parents come before their children, so addSegment is not handed a bone whose parent is still
    // to come; -1 marks a root. The ids matter: SetUp binds motion parts to them by number.
    // Segment 2, the neck, is the one bone bound to no part.
    for (const Segment& s :
         {stickBone(1, -1, -90, 30), stickBone(2, 1, -80, 8), stickBone(3, 2, -80, 10, 1),
          stickBone(4, 2, 150), stickBone(5, 4, 120), stickBone(6, 2, 30), stickBone(7, 6, 60),
          stickBone(8, -1, 100, 20), stickBone(9, 8, 90, 20), stickBone(10, -1, 80, 20),
          stickBone(11, 10, 90, 20)})
        f.addSegment(s);
    return f;
}

// A captured sway: one second, 25 samples, every angle of every view valid.
MotionLibraryClip swayClip()
{
    MotionLibraryClip clip;
    clip.duration = 1.0f;
    clip.loops = true;
    // Both ends are included: i = 0 gives time 0 and i = 24 gives exactly 1.0, the clip's
    // duration.
    for (int i = 0; i <= 24; ++i) {
        MotionLibrarySample s;
        s.time = float(i) / 24.0f;
        for (int v = 0; v < kLibraryViewCount; ++v)
            for (int k = 0; k < kLibraryLimbCount; ++k) {
                // The offsets keep limbs and views apart, so a mix-up between them shows. For i =
                // 0, k = 1 and v = 2 the angle is pi/2 + 0.1 + 0.8, about 2.47 radians.
                s.angle[v][k] = float(kPagePi / 2 + 0.3 * std::sin(i / 4.0) + 0.1 * k + 0.4 * v);
                s.angleValid[v][k] = true;
            }
        clip.samples.push_back(s);
    }
    return clip;
}

// Takes the main window's place for the Director. Settings go to a store in memory that belongs to
// this one host, so what one test saves is not there for the next. The Director holds a plain
// pointer to it from SetUp until TearDown sets that back to null.
class PageHost : public MainWindowLink
{
public:
    QWidget window;
    MemorySettingsAccess store;
    SettingsAccess* settingsAccess() override { return &store; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
    QWidget* dialogParent() override { return &window; }
};

class LibraryPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Utilities::setApplicationQuitting(false);
        // Has to come before forgetPersonalPack, which deletes a whole folder: in test mode
        // QStandardPaths gives test locations instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        forgetPersonalPack();
        ASSERT_TRUE(library().ready());
        // Replaces the whole motion session, so it must run before webcamSource is set further
        // down, or the source would be lost again.
        resetSession();
        d.mainWindow = &host;
        d.fps = 24;
        d.motionLibrarySpeedPercent = 100;
        // The yaw that the turn slider shows as 0.
        d.motionLibraryYaw = kPagePi / 2;
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(elevenBones());
        d.activeLayer = 0;
        d.playhead = 0;
        d.selectedFigures = {kStick};
        d.utilities->setUsedFigureId(kStick); // as reading the scene would
        // Joins the figure to the library's body parts. The numbers are the segment ids given in
        // elevenBones, so the two lists must be changed together.
        MotionBinding& b = d.motionBindingFor(kStick);
        const std::pair<int, int> parts[] = {
            {MotionPartTorso, 1},          {MotionPartHead, 3},
            {MotionPartLeftUpperArm, 4},   {MotionPartLeftLowerArm, 5},
            {MotionPartRightUpperArm, 6},  {MotionPartRightLowerArm, 7},
            {MotionPartLeftUpperLeg, 8},   {MotionPartLeftLowerLeg, 9},
            {MotionPartRightUpperLeg, 10}, {MotionPartRightLowerLeg, 11}};
        for (const auto& [part, segment] : parts)
            b.partSegment[std::size_t(part)] = segment;
        // A webcam with no devices: the page tests need a source that answers, not a picture.
        webcam = std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
        // Looks the member up at each call instead of keeping a pointer, so the webcam that
        // LibraryPageCapture puts in later is found without setting the source again.
        d.motion.webcamSource = [this] { return webcam.get(); };
        vktest::userMessages().clear();
    }
    void TearDown() override
    {
        // The Director lets go of the panel before the panel is destroyed, so it is not left with
        // a dangling pointer. The preview is then switched off while the session and the layers
        // still exist.
        d.setMotionPanel(nullptr);
        panel.reset();
        setLibraryPreview(d, false, false, -1);
        resetSession();
        d.layers.clear();
        d.selectedFigures.clear();
        d.motionBindings.clear();
        d.motionSettings = MotionCaptureSettings();
        d.motionLibrarySpeedPercent = 100;
        d.motionLibraryYaw = kPagePi / 2;
        d.fps = 12;
        d.playhead = 0;
        d.mainWindow = nullptr;
        forgetPersonalPack();
        // Loads again after the pack's folder is gone, so a stored Sway or a failed load does not
        // reach the next test, whose SetUp asserts that the library is ready. In the other order
        // the personal actions would be read back in.
        library().load();
        vktest::userMessages().clear();
    }
    static MotionLibrary& library() { return MotionLibrary::instance(); }
    static void forgetPersonalPack()
    {
        // Removes the folder around the pack, not just the file. That also clears up when a test
        // has put a folder where the pack file belongs. The result is ignored, since there may be
        // nothing to remove.
        QDir(QFileInfo(MotionLibrary::personalPackPath()).absolutePath()).removeRecursively();
    }
    void resetSession()
    {
        // The timers are deleted by hand because the assignment below overwrites the pointers to
        // them. Deleting a null pointer does nothing, so a session without timers is fine. The
        // assignment also drops the webcam source and the tracker pointer.
        delete d.motion.timer;
        delete d.motion.libraryTimer;
        d.motion = MotionSession();
        d.motionCaptureRunning = false;
    }
    // Stores the sway as a personal action; its index in the action table.
    int storeSway()
    {
        // Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function that returns
        // void, and this one returns the index.
        QString error;
        EXPECT_TRUE(library().storeCaptured(swayClip(), QStringLiteral("Sway"), QString(), true,
                                            false, QString(), &error))
            << error.toStdString();
        // Personal actions follow the built-in ones, and the new one is taken to be the last: with
        // a single extra the index equals builtinActionCount().
        return library().builtinActionCount() + int(library().extras().size()) - 1;
    }
    // Stops short of opening the library page, so a test can look at the galleries while they are
    // still empty. Tests that click need the panel shown.
    void makePanel()
    {
        panel = std::make_unique<MotionPanel>();
        panel->resize(440, 900);
        d.setMotionPanel(panel.get());
        panel->show();
        panel->refreshFromSelection();
    }
    // The page opened the way a person opens it: the panel's Library tab.
    void openPage()
    {
        // A panel that already exists is kept. The pixel ratio test relies on this to open the
        // page of its own panel class, and a test that wants a fresh panel must reset the old one
        // first.
        if (!panel)
            makePanel();
        QTest::mouseClick(panel->controls().libraryTab, Qt::LeftButton);
    }
    const MotionPanel::LibraryControls& ui() const { return panel->libraryControls(); }
    // Checks first that a user could press the button, so a hidden or disabled one fails here
    // under its own text and not later as a missing effect. A failed ASSERT leaves this function
    // but not the test that called it.
    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisibleTo(panel.get())) << button->text().toStdString();
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Searches by key because the gallery also holds header cells, so a cell's position is not the
    // action's index. Returns null when the action is not listed. The pointer leads into the
    // gallery's own list: fetch it again after anything that refills the gallery.
    const LibraryGallery::Cell* actionCell(int key) const
    {
        for (const LibraryGallery::Cell& c : ui().actionGallery->cells())
            if (c.key == key)
                return &c;
        return nullptr;
    }
    // The frame numbers that have a key on layer 0. SetUp puts the figure on frame 0, so expected
    // lists start with 0 even when an action is written further along.
    std::vector<int> keyFrames() const
    {
        std::vector<int> out;
        for (const auto& [frame, key] : d.layers[0].frames)
            out.push_back(frame);
        return out;
    }
    // Asks for visibility relative to the window, so a widget counts as hidden when it or a parent
    // inside the window is hidden, whatever the state of the window itself. A null widget counts
    // as hidden.
    static bool shown(const QWidget* w) { return w && w->isVisibleTo(w->window()); }

    Director& d = Director::instance();
    ManualClock& clock = vktest::clock();
    PageHost host;
    std::unique_ptr<Webcam> webcam;
    // Declared after the host and the webcam, so it is destroyed before them.
    std::unique_ptr<MotionPanel> panel;
};

// Both ends are included, so frameRun(9, 80) has 72 numbers; a last below first gives an empty
// list.
std::vector<int> frameRun(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

// ---- opening the page
// ----------------------------------------------------------------------------

TEST_F(LibraryPage, OpeningThePageFillsTheGalleriesAndStartsThePreview)
{
    makePanel();
    EXPECT_TRUE(panel->controls().libraryTab->isEnabled());
    EXPECT_TRUE(ui().actionGallery->cells().empty()) << "filled only once the page is shown";
    openPage();
    EXPECT_EQ(panel->controls().pages->currentIndex(), 1);
    EXPECT_TRUE(panel->controls().libraryTab->isChecked());
    EXPECT_FALSE(panel->controls().cameraTab->isChecked());

    int poses = 0;
    libraryPoses(&poses);
    // An exact match, so the pose gallery has no header cells, unlike the action gallery, whose
    // first cell is one.
    EXPECT_EQ(int(ui().poseGallery->cells().size()), poses);
    ASSERT_FALSE(ui().actionGallery->cells().empty());
    EXPECT_TRUE(ui().actionGallery->cells()[0].header);
    EXPECT_EQ(ui().actionGallery->cells()[0].label, QStringLiteral("Move"));
    EXPECT_EQ(ui().actionGallery->currentIndex(), kWalk);
    // An action's thumbnail is a short animation of ten pictures, while a pose has a single still
    // one.
    EXPECT_EQ(actionCell(kWalk)->frames.size(), 10u);
    EXPECT_EQ(ui().poseGallery->cells()[0].frames.size(), 1u);

    EXPECT_TRUE(libraryPreviewing(d));
    EXPECT_FALSE(d.motion.libraryPreviewPose);
    EXPECT_EQ(d.motion.libraryPreviewIndex, kWalk);
    EXPECT_TRUE(ui().preview->isChecked());
    EXPECT_TRUE(ui().apply->isEnabled());
    EXPECT_TRUE(ui().status->text().isEmpty());
    EXPECT_TRUE(ui().playbackTimer->isActive());

    // Back to the camera page: the preview and the thumbnail playback stop.
    QTest::mouseClick(panel->controls().cameraTab, Qt::LeftButton);
    EXPECT_FALSE(libraryPreviewing(d));
    EXPECT_FALSE(ui().playbackTimer->isActive());
}

TEST_F(LibraryPage, ThumbnailsPlayAtTheSpeedOnlyWhileTheActionsShow)
{
    openPage();
    const double before = ui().actionGallery->playbackTime();
    // Three ticks of 33 ms, of which the first sets the starting point, so two are counted: 66 ms
    // at 100 percent is 0.066 s.
    clock.advance(33 * 3);
    EXPECT_NEAR(ui().actionGallery->playbackTime() - before, 0.066, 1e-9) << "the first tick "
                                                                             "starts the count";
    click(ui().posesButton);
    EXPECT_FALSE(ui().playbackTimer->isActive());
    click(ui().actionsButton);
    EXPECT_TRUE(ui().playbackTimer->isActive());
}

// The action thumbnails play at the chosen speed: the playback time moves at the speed percent
// over 100, kept within 25 to 400 percent. Each case types a speed into the speed field, then
// lets three 33 ms ticks pass: 99 ms of clock time times the rate.
TEST_F(LibraryPage, ThumbnailsPlayAtTheChosenSpeedWithinItsLimits)
{
    openPage();
    panel->activateWindow(); // the field commits what was typed when it gives up the focus
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    clock.advance(33); // the first tick only starts the count
    NumericLineEdit* field = ui().speed->lineEdit();
    struct Case
    {
        const char* typed;
        int percent;     // what the field then shows and the Director holds
        double advanced; // thumbnail seconds after 99 ms
    };
    // Worked through: 250 percent gives 0.099 x 2.5 = 0.2475 s. 800 is brought down to 400 and
    // gives 0.396 s, and 10 is raised to 25 and gives 0.02475 s.
    const Case cases[] = {
        {"25", 25, 0.099 * 0.25},  {"50", 50, 0.099 * 0.5},   {"100", 100, 0.099},
        {"250", 250, 0.099 * 2.5}, {"400", 400, 0.099 * 4.0}, {"800", 400, 0.099 * 4.0},
        {"10", 25, 0.099 * 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        // Selects the old number so that the typed digits replace it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QTest::keyClick(field, Qt::Key_Return);
        // Stops the test on a mismatch, since the times below mean nothing if the speed was not
        // taken.
        ASSERT_EQ(librarySpeedPercent(d), c.percent);
        EXPECT_EQ(ui().speed->getValue(), double(c.percent));
        const double before = ui().actionGallery->playbackTime();
        clock.advance(99);
        EXPECT_NEAR(ui().actionGallery->playbackTime() - before, c.advanced, 1e-9);
    }

    // Whatever percent the Director holds, the thumbnails keep within the same limits.
    for (const auto& [held, advanced] :
         {std::pair{1000, 0.099 * 4.0}, std::pair{5, 0.099 * 0.25}}) {
        SCOPED_TRACE(held);
        // Written straight to the Director, past the speed field and its limits, so this checks
        // the limit applied where the playback rate is worked out.
        d.motionLibrarySpeedPercent = held;
        const double before = ui().actionGallery->playbackTime();
        clock.advance(99);
        EXPECT_NEAR(ui().actionGallery->playbackTime() - before, advanced, 1e-9);
    }
}

// ---- a looping action
// ----------------------------------------------------------------------------

TEST_F(LibraryPage, AOneSecondLoopSetsItsDetailCyclesAndWrittenRange)
{
    // Stored before the page opens, so that filling the galleries already includes it.
    const int sway = storeSway();
    openPage();
    ui().actionGallery->setCurrentIndex(sway);
    ASSERT_EQ(ui().actionGallery->currentIndex(), sway);

    // 24 frames a second, at 100 percent: 24 frames, looping.
    EXPECT_EQ(actionCell(sway)->detail, QStringLiteral("24 \u21bb"));
    EXPECT_EQ(actionCell(sway)->toolTip, QStringLiteral("Sway \u2014 24 frames at this frame "
                                                        "rate."));
    ASSERT_TRUE(shown(ui().loopRow));
    // The whole loop has to fit in 2000 frames: 83 cycles of 24 are 1992, and 84 would be 2016.
    EXPECT_EQ(ui().loopCycles->maximum(), 2000 / 24); // 83
    EXPECT_EQ(ui().loopStart->value(), 1);            // the playhead, counted from 1
    // One cycle from frame 1: 1 + 1 x 24 - 1 = 24.
    EXPECT_EQ(ui().loopEnd->text(), QStringLiteral("Ends on 24"));

    ui().loopStart->selectAll();
    QTest::keyClicks(ui().loopStart, QStringLiteral("10"));
    ui().loopCycles->selectAll();
    QTest::keyClicks(ui().loopCycles, QStringLiteral("3"));
    EXPECT_EQ(ui().loopEnd->text(), QStringLiteral("Ends on 81")); // 10 + 3 x 24 - 1
    // A refresh keeps what the user typed.
    panel->refreshFromSelection();
    EXPECT_EQ(ui().loopStart->value(), 10);
    EXPECT_EQ(ui().loopCycles->value(), 3);

    click(ui().apply);
    // The fields count frames from 1 and the layer counts from 0, so 10 to 81 on the panel is 9 to
    // 80 here. The leading 0 is the key the figure stood on from the start.
    std::vector<int> written = {0};
    for (int f : frameRun(9, 80))
        written.push_back(f);
    EXPECT_EQ(keyFrames(), written); // 72 frames from frame 9
    // Applying ends the preview, and the button has to follow.
    EXPECT_FALSE(libraryPreviewing(d));
    EXPECT_FALSE(ui().preview->isChecked());

    // Twice the speed halves the cycle.
    ui().speed->setValueAndNotify(200);
    EXPECT_EQ(librarySpeedPercent(d), 200);
    EXPECT_EQ(actionCell(sway)->detail, QStringLiteral("12 \u21bb"));
    // A cycle is now 24 / 2 = 12 frames, so 166 cycles fit: 166 x 12 = 1992.
    EXPECT_EQ(ui().loopCycles->maximum(), 2000 / 12);
}

TEST_F(LibraryPage, AOneShotHidesTheRangeAndIsWrittenOnceFromThePlayhead)
{
    openPage();
    d.playhead = 5;
    ui().actionGallery->setCurrentIndex(kJumpStart);
    EXPECT_FALSE(shown(ui().loopRow));
    // Hidden and also squeezed to no height, so the row leaves no gap.
    EXPECT_EQ(ui().loopRow->maximumHeight(), 0);
    EXPECT_FALSE(actionCell(kJumpStart)->detail.endsWith(QStringLiteral("\u21bb")));
    click(ui().apply);
    // Kept now, because the layer is emptied below for the comparison.
    const std::vector<int> onPanel = keyFrames();

    // The same action written directly, once from the playhead.
    d.layers[0].frames.clear();
    // The same figure on a fresh frame 0, so both writes start from equal scenes. The playhead is
    // still 5.
    d.layers[0].frames[0].figures.push_back(elevenBones());
    ASSERT_TRUE(applyLibraryItem(d, false, kJumpStart, -1, -1));
    EXPECT_EQ(onPanel, keyFrames());
    // Stops here if too few keys were written, because the next check reads element 1. Element 0
    // is the figure's original key on frame 0, so element 1 is the first one the action wrote.
    ASSERT_GE(onPanel.size(), 3u);
    EXPECT_EQ(onPanel[1], 5);
}

// ---- poses -------------------------------------------------------------------------------------

TEST_F(LibraryPage, ThePosesTabUsesOnePoseAtThePlayhead)
{
    openPage();
    d.playhead = 7;
    click(ui().posesButton);
    EXPECT_TRUE(panel->libraryPoseTab());
    EXPECT_EQ(ui().stack->currentIndex(), 1);
    EXPECT_EQ(ui().apply->text(), QStringLiteral("Use pose"));
    EXPECT_FALSE(shown(ui().movesFigure));
    EXPECT_FALSE(shown(ui().speedRow));
    EXPECT_FALSE(shown(ui().loopRow));
    // The running preview follows to the pose tab's current pose.
    EXPECT_TRUE(libraryPreviewing(d));
    EXPECT_TRUE(d.motion.libraryPreviewPose);
    // The pose tab has its own current item, so the index is counted among the poses and is not
    // the action's.
    EXPECT_EQ(d.motion.libraryPreviewIndex, 0);

    click(ui().apply);
    EXPECT_EQ(keyFrames(), (std::vector<int>{0, 7}));

    click(ui().actionsButton);
    EXPECT_EQ(ui().apply->text(), QStringLiteral("Apply"));
    EXPECT_TRUE(shown(ui().movesFigure));
    EXPECT_TRUE(shown(ui().speedRow));
}

// ---- viewing -----------------------------------------------------------------------------------

TEST_F(LibraryPage, TheHeightSliderCatchesAtTheMiddleOnlyWhileDragged)
{
    openPage();
    QSlider* slider = ui().pitchSlider;
    struct Case
    {
        int dragged;
        int kept;
    };
    slider->setSliderDown(true); // what a press on the handle does
    // A value 5 away from 90 is caught (95 becomes 90) and one 6 away is left alone (96 and 84
    // stay). The last case comes straight from 84, so the catch also works for a jump from the
    // other side.
    for (const Case c : {Case{93, 90}, Case{87, 90}, Case{96, 96}, Case{84, 84}, Case{95, 90}}) {
        slider->setValue(c.dragged);
        EXPECT_EQ(slider->value(), c.kept) << c.dragged;
        // The Director has to get the caught value, not the dragged one, or the view would
        // disagree with the slider.
        EXPECT_NEAR(libraryPitch(d), libraryPitchFromTilt(c.kept), 1e-12) << c.dragged;
    }
    slider->setSliderDown(false);
    slider->setValue(93); // typed: no catch
    EXPECT_EQ(slider->value(), 93);
    slider->setValue(90);
    slider->setFocus();
    // One key step from 90 lands well inside the catching range. If the catch worked here too, the
    // arrow keys could not leave the middle.
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 91);
    EXPECT_NEAR(libraryPitch(d), libraryPitchFromTilt(91), 1e-12);
}

TEST_F(LibraryPage, TurnAndHeightAreRememberedPerTab)
{
    openPage();
    ui().yawSlider->setValue(45);
    ui().pitchSlider->setValue(120);
    click(ui().posesButton);
    // The poses tab still has its own starting view, turn 0 and height 90, which the Director
    // holds as yaw pi/2 and pitch 0.
    EXPECT_EQ(ui().yawSlider->value(), 0);
    EXPECT_EQ(ui().pitchSlider->value(), 90);
    EXPECT_NEAR(libraryYaw(d), kPagePi / 2, 1e-9);
    EXPECT_NEAR(libraryPitch(d), 0.0, 1e-9);
    click(ui().actionsButton);
    EXPECT_EQ(ui().yawSlider->value(), 45);
    EXPECT_EQ(ui().pitchSlider->value(), 120);
    EXPECT_NEAR(libraryYaw(d), libraryYawFromTurn(45), 1e-9);
    EXPECT_NEAR(libraryPitch(d), libraryPitchFromTilt(120), 1e-9);
}

TEST_F(LibraryPage, SliderMovesRenderTheThumbnailsOncePausedAndOnlyWhenTheViewChanged)
{
    openPage();
    // A pixmap gets a new cache key when it is drawn anew, so comparing keys tells whether a
    // thumbnail was rendered again even if it looks the same.
    const auto firstFrameKey = [this] { return ui().poseGallery->cells()[0].frames[0].cacheKey(); };
    const qint64 start = firstFrameKey();
    ui().yawSlider->setValue(30);
    ui().yawSlider->setValue(60);
    // The clock stands still during both slider moves, so the pause of 40 ms is tested on either
    // side: nothing at 39, the redraw at 40.
    clock.advance(39);
    EXPECT_EQ(firstFrameKey(), start) << "still dragging";
    clock.advance(1);
    const qint64 turned = firstFrameKey();
    EXPECT_NE(turned, start);
    // Compared with a picture rendered directly for turn 60, so it is the last slider position
    // that gets drawn and not the 30 passed on the way.
    EXPECT_EQ(ui().poseGallery->cells()[0].frames[0].toImage(),
              renderLibraryThumbnails(true, 0, libraryYawFromTurn(60), 0.0, false,
                                      std::max(panel->devicePixelRatioF(), 1.0))[0]);

    // There and back before the pause: the view is what the thumbnails show already.
    ui().yawSlider->setValue(70);
    ui().yawSlider->setValue(60);
    clock.advance(40);
    EXPECT_EQ(firstFrameKey(), turned);
}

TEST_F(LibraryPage, AFlatCapturedActionOffersOnlyTheTwoSides)
{
    const int sway = storeSway();
    openPage();
    // A height other than the middle, so that choosing the flat action has something to override.
    // The slider's 130 is expected back at the end.
    ui().pitchSlider->setValue(130);
    ASSERT_GT(std::abs(libraryPitch(d)), 0.1);
    ui().actionGallery->setCurrentIndex(sway);

    EXPECT_FALSE(shown(ui().yawRow));
    EXPECT_FALSE(shown(ui().pitchRow));
    EXPECT_FALSE(shown(ui().foreshorten));
    // Of the five view buttons just the first and the last, the two sides, stay on offer.
    for (int id = 0; id < 5; ++id)
        EXPECT_EQ(shown(ui().viewButtons[std::size_t(id)]), id == 0 || id == 4) << id;
    EXPECT_DOUBLE_EQ(libraryPitch(d), 0.0);
    EXPECT_EQ(libraryView(d), 0);

    const double ratio = std::max(panel->devicePixelRatioF(), 1.0);
    const QImage left = renderLibraryThumbnails(false, sway, libraryViewYaw(0), 0, false, ratio)[0];
    const QImage right =
        renderLibraryThumbnails(false, sway, libraryViewYaw(4), 0, false, ratio)[0];
    // Makes sure the sides can be told apart; with equal pictures the comparisons below would
    // prove nothing.
    ASSERT_NE(left, right);
    EXPECT_EQ(actionCell(sway)->frames[0].toImage(), left);

    click(ui().viewButtons[4]);
    EXPECT_EQ(libraryView(d), 4);
    EXPECT_NEAR(libraryYaw(d), -kPagePi / 2, 1e-12);
    EXPECT_TRUE(libraryPreviewing(d)) << "the preview follows the new side";
    EXPECT_EQ(d.motion.libraryPreviewIndex, sway);
    EXPECT_EQ(actionCell(sway)->frames[0].toImage(), right);

    // Back on a built-in action the turn and height come back.
    ui().actionGallery->setCurrentIndex(kWalk);
    EXPECT_TRUE(shown(ui().yawRow));
    EXPECT_EQ(ui().pitchSlider->value(), 130);
    EXPECT_NEAR(libraryPitch(d), libraryPitchFromTilt(130), 1e-9);
}

// ---- the status line ---------------------------------------------------------------------------

TEST_F(LibraryPage, AFilterHidingEveryActionAsksForOne)
{
    openPage();
    ui().search->setFocus();
    QTest::keyClicks(ui().search, QStringLiteral("no such action"));
    // -1 means that no action is current. The status text, the buttons and the preview all follow
    // from that.
    EXPECT_EQ(ui().actionGallery->currentIndex(), -1);
    EXPECT_EQ(ui().status->text(), QStringLiteral("Choose an action."));
    EXPECT_FALSE(ui().preview->isEnabled());
    EXPECT_FALSE(ui().apply->isEnabled());
    EXPECT_FALSE(libraryPreviewing(d));

    ui().search->clear();
    // Clearing the filter makes an action current again without a click.
    EXPECT_EQ(ui().actionGallery->currentIndex(), kWalk);
    EXPECT_TRUE(ui().apply->isEnabled());
}

TEST_F(LibraryPage, WithoutAFigureTheLimbsWaitAndTheStatusAsksForOne)
{
    // Cleared before the page opens, so the page starts without a figure; the second half selects
    // it again and refreshes by hand.
    d.selectedFigures.clear();
    openPage();
    for (QCheckBox* box : ui().limbs)
        EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();
    EXPECT_EQ(ui().status->text(), QStringLiteral("Select a character."));
    EXPECT_FALSE(ui().preview->isEnabled());
    EXPECT_FALSE(ui().apply->isEnabled());

    d.selectedFigures = {kStick};
    panel->refreshFromSelection();
    for (QCheckBox* box : ui().limbs)
        EXPECT_TRUE(box->isEnabled());
    // A limb box writes the figure's flag.
    QTest::mouseClick(ui().limbs[2], Qt::LeftButton, {}, QPoint(6, ui().limbs[2]->height() / 2));
    EXPECT_FALSE(libraryLimbIncluded(d, 2));
    // The neighbouring limb stays included, so the box changed its own flag alone.
    EXPECT_TRUE(libraryLimbIncluded(d, 3));
}

TEST_F(LibraryPage, ALockedLayerRefusesApplyAndSaysSo)
{
    d.layers[0].locked = true;
    openPage();
    EXPECT_EQ(ui().status->text(), QStringLiteral("This layer is locked."));
    // Previewing stays possible; it is the writing to the layer that is refused.
    EXPECT_TRUE(ui().preview->isEnabled());
    EXPECT_FALSE(ui().apply->isEnabled());
}

TEST_F(LibraryPage, ALibraryThatDidNotLoadShowsWhyWithEmptyGalleries)
{
    std::vector<MotionLibraryEntry> clips;
    // Reading a path that does not exist is a simple way to put the shared library into its failed
    // state. The load in TearDown brings it back for the tests that follow.
    ASSERT_FALSE(library().readLibraryGlb(QStringLiteral("/no/such/library.glb"), clips, true));
    ASSERT_FALSE(library().ready());
    ASSERT_FALSE(library().error().isEmpty());
    openPage();
    EXPECT_EQ(ui().status->text(), library().error());
    EXPECT_TRUE(ui().actionGallery->cells().empty());
    EXPECT_TRUE(ui().poseGallery->cells().empty());
    EXPECT_FALSE(ui().preview->isEnabled());
    EXPECT_FALSE(ui().apply->isEnabled());
    EXPECT_FALSE(libraryPreviewing(d));
}

// ---- removal -----------------------------------------------------------------------------------

TEST_F(LibraryPage, RemoveShowsForPersonalActionsAndAsksFirst)
{
    const int sway = storeSway();
    // The clip name identifies the action: it must be unchanged after a "no" and empty once the
    // index leads to nothing.
    const QString key = library().actionClipName(sway);
    openPage();
    EXPECT_FALSE(shown(ui().remove)) << "a built-in action";
    ui().actionGallery->setCurrentIndex(sway);
    ASSERT_TRUE(shown(ui().remove));

    RecordingUserMessages& messages = vktest::userMessages();
    // The reply the recorded messages give to the next yes/no question. The "no" comes first,
    // while there is still an action to keep.
    messages.yesNoAnswers = {false};
    click(ui().remove);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Remove action"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Remove this action from your library?"));
    // "No" is the default, so pressing Return by habit does not delete the action.
    EXPECT_FALSE(messages.shown[0].yesIsDefault);
    EXPECT_EQ(library().actionClipName(sway), key);
    EXPECT_NE(actionCell(sway), nullptr);

    messages.yesNoAnswers = {true};
    click(ui().remove);
    EXPECT_TRUE(library().actionClipName(sway).isEmpty());
    EXPECT_EQ(actionCell(sway), nullptr);
    EXPECT_FALSE(shown(ui().remove));
    // Gone from the pack on disk too: a fresh read does not bring it back.
    library().load();
    EXPECT_TRUE(library().actionClipName(sway).isEmpty());
}

// A removal whose pack cannot be written says why and leaves the galleries as they were, the
// action still listed, current and removable.
TEST_F(LibraryPage, ARemovalThatCannotBeSavedSaysWhyAndKeepsTheLists)
{
    const int sway = storeSway();
    const QString key = library().actionClipName(sway);
    openPage();
    ui().actionGallery->setCurrentIndex(sway);
    ASSERT_TRUE(shown(ui().remove));
    // Cache keys from before the attempt. Refilled galleries would carry new pixmaps with other
    // keys, even if the pictures looked alike.
    const qint64 poseFrame = ui().poseGallery->cells()[0].frames[0].cacheKey();
    const qint64 swayFrame = actionCell(sway)->frames[0].cacheKey();

    // The pack's name taken by a folder: it cannot be saved.
    const QString pack = MotionLibrary::personalPackPath();
    // The file has to go first, because a folder cannot be made where a file of that name stands.
    // Asserting the removal also shows that the pack really was on disk.
    ASSERT_TRUE(QFile::remove(pack));
    ASSERT_TRUE(QDir().mkpath(pack));
    vktest::userMessages().yesNoAnswers = {true};
    click(ui().remove);
    EXPECT_EQ(ui().status->text(), QStringLiteral("The captured actions could not be saved."));
    EXPECT_EQ(library().actionClipName(sway), key);
    ASSERT_NE(actionCell(sway), nullptr);
    EXPECT_EQ(ui().actionGallery->currentIndex(), sway);
    EXPECT_EQ(ui().poseGallery->cells()[0].frames[0].cacheKey(), poseFrame) << "refilled";
    EXPECT_EQ(actionCell(sway)->frames[0].cacheKey(), swayFrame) << "refilled";
    EXPECT_TRUE(shown(ui().remove));

    // Once the pack can be written, the same button removes it.
    ASSERT_TRUE(QDir(pack).removeRecursively());
    vktest::userMessages().yesNoAnswers = {true};
    click(ui().remove);
    EXPECT_TRUE(library().actionClipName(sway).isEmpty());
    EXPECT_EQ(actionCell(sway), nullptr);
}

// ---- the capture window ------------------------------------------------------------------------

TEST_F(LibraryPage, CaptureOpensOneRealWindowWhoseCapturesReachTheGalleries)
{
    openPage();
    EXPECT_EQ(panel->captureWindow(), nullptr);
    EXPECT_FALSE(panel->captureWindowOpen());
    click(ui().captureButton);
    MotionCaptureWindow* window = panel->captureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(panel->captureWindowOpen());
    window->hide();
    click(ui().captureButton);
    // The same pointer as before: the panel keeps its window when it is hidden and shows it again,
    // rather than making a second one.
    EXPECT_EQ(panel->captureWindow(), window);
    EXPECT_TRUE(window->isVisible());

    // Stored captures reach the galleries.
    const int sway = storeSway();
    // Sent by hand because storeSway writes to the library directly, without the window. The
    // signal is what makes the panel fill its galleries again.
    emit window->capturesChanged();
    EXPECT_NE(actionCell(sway), nullptr);
    window->close();
}

// The capture window the panel opens, with the stand-in tracking library seeing a performer:
// a take recorded there and sent with "Edit in Timeline" lands on the scene as a new figure.
class LibraryPageCapture : public LibraryPage
{
protected:
    void SetUp() override
    {
        // The base goes first, because it replaces the whole session and would wipe out the
        // tracker set below.
        LibraryPage::SetUp();
        ASSERT_TRUE(home.isValid());
        const QString source = QCoreApplication::applicationDirPath() +
                               QStringLiteral("/fake_tracking/full/libmediapipe.so");
        // The library is placed in the same folder as the model files, and that folder is what the
        // tracker is given.
        ASSERT_TRUE(QFile::copy(source, home.path() + QStringLiteral("/libmediapipe.so")));
        writeModel(QStringLiteral("pose_landmarker_lite.task"),
                   "reread\n"
                   "landmark 0 0.45 0.2 0.9\n"
                   "landmark 11 0.5 0.3 0.9\nlandmark 12 0.5 0.3 0.9\n"
                   "landmark 13 0.55 0.45 0.9\nlandmark 14 0.45 0.45 0.9\n"
                   "landmark 15 0.58 0.6 0.9\nlandmark 16 0.42 0.6 0.9\n"
                   "landmark 23 0.5 0.6 0.9\nlandmark 24 0.5 0.6 0.9\n"
                   "landmark 25 0.48 0.75 0.9\nlandmark 26 0.52 0.75 0.9\n"
                   "landmark 27 0.46 0.9 0.9\nlandmark 28 0.54 0.9 0.9\n");
        // An empty file: the performer seen in these tests comes from the landmark lines in the
        // pose model.
        writeModel(QStringLiteral("face_landmarker.task"), {});
        tracker = std::make_unique<MotionTracker>(home.path());
        // The session gets a plain pointer; the fixture stays the owner.
        d.motion.tracker = tracker.get();
        SimulatedWebcamDevice camera;
        camera.name = QStringLiteral("Cam");
        camera.uniqueId = QStringLiteral("cam");
        camera.formats = {{64, 48, 30.0, false}};
        camera.firstFrame =
            SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
        auto backend =
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{camera});
        backend->setFrameSource([] {
            return SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
        });
        // Replaces the empty webcam from the base SetUp. The source set there reads the member, so
        // it hands out this one from now on.
        webcam = std::make_unique<Webcam>(std::move(backend));
    }
    void TearDown() override
    {
        // The window goes first, while the panel, the webcam and the tracker it works with still
        // exist. Closing it with an unsaved take asks a question, so the answer has to be ready
        // before the call.
        if (panel && panel->captureWindow()) {
            vktest::userMessages().yesNoAnswers = {true}; // discard the unsaved take
            panel->captureWindow()->close();
            delete panel->captureWindow();
        }
        LibraryPage::TearDown();
        // Comes after the base TearDown, which resets the session and with it the plain pointer to
        // this tracker.
        tracker.reset();
    }
    void writeModel(const QString& name, const QByteArray& text)
    {
        QFile file(home.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written out and closed when the QFile goes out of scope, so the file is complete before
        // the tracker is made.
        file.write(text);
    }
    // One camera tick and the tracker's result for it.
    void tick(QSignalSpy& results)
    {
        // Counted before the clock moves, so a result that arrives during the advance is not
        // missed.
        const qsizetype before = results.count();
        clock.advance(33);
        QElapsedTimer waited;
        waited.start();
        // The manual clock does not hurry the tracker, so this waits in real time and keeps the
        // event loop running for the result to be delivered. After 5 seconds the wait ends and the
        // ASSERT below fails, instead of the test hanging.
        while (results.count() <= before && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        ASSERT_GT(results.count(), before);
        QCoreApplication::processEvents();
    }

    // Qt replaces the XXXXXX with characters that make the name unique and removes the folder on
    // destruction. It is declared before the tracker, so it outlives it.
    QTemporaryDir home{vktest::testTempDir() + QStringLiteral("/library-capture-XXXXXX")};
    std::unique_ptr<MotionTracker> tracker;
};

TEST_F(LibraryPageCapture, ATakeSentFromTheCaptureWindowLandsOnTheTimeline)
{
    openPage();
    click(ui().captureButton);
    MotionCaptureWindow* window = panel->captureWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(panel->captureWindowOpen());
    // Attached before the first tick, so the count covers every result from there on.
    QSignalSpy results(tracker.get(), &MotionTracker::sampleReady);
    tick(results);

    window->recordButton()->click();
    // With the tracker stopped, the clock can jump past the countdown in one step without results
    // piling up from the camera ticks in between.
    tracker->setRunning(false); // the countdown, without results
    clock.advance(3100);
    tracker->setRunning(true);
    ASSERT_TRUE(window->isRecording());
    // Six ticks, each waited for, so the take has samples in it before the same button stops the
    // recording.
    for (int i = 0; i < 6; ++i)
        tick(results);
    window->recordButton()->click();
    ASSERT_TRUE(window->isReviewing());

    // One figure before sending, so the second one, at index 1, must be the one that was placed.
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 1u);
    window->timelineButton()->click();
    EXPECT_EQ(window->statusText(), QStringLiteral("Placed on the timeline."));
    ASSERT_EQ(d.layers[0].frames[0].figures.size(), 2u);
    const int placed = d.layers[0].frames[0].figures[1].id;
    EXPECT_NE(placed, kStick);
    // The selection moves to the new figure, away from the one SetUp selected.
    EXPECT_EQ(d.selectedFigures, std::vector<int>{placed});
}

// While a take records, or counts down to recording, Capture is refused: in the status line
// when the library page shows, else (the Capture Action command with the panel on its camera
// page, or put away) in a message.
TEST_F(LibraryPage, CaptureIsRefusedWhileATakeRecordsOrCountsDown)
{
    const QString refusal =
        QStringLiteral("Stop the timeline recording before capturing an action.");
    struct Case
    {
        const char* name;
        bool recording;
        bool countingDown;
    };
    for (const Case c : {Case{"recording", true, false}, Case{"counting down", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case needs a new panel, because openPage would go on with the old one. The
        // Director's pointer is cleared before the panel is destroyed.
        d.setMotionPanel(nullptr);
        panel.reset();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        openPage();
        MotionTakeControls take;
        // Captured by value: c ends with this pass of the loop, while the panel may call the
        // functions for as long as it lives.
        take.recording = [c] { return c.recording; };
        take.countingDown = [c] { return c.countingDown; };
        panel->setTakeControls(take);

        click(ui().captureButton);
        EXPECT_EQ(ui().status->text(), refusal);
        // The status line was enough, so no message appeared. This also makes the count of 2 below
        // belong entirely to the two calls that follow.
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(panel->captureWindow(), nullptr);

        // The status line is out of sight on the camera page and with the panel put away.
        QTest::mouseClick(panel->controls().cameraTab, Qt::LeftButton);
        ASSERT_EQ(panel->controls().pages->currentIndex(), 0);
        panel->openCaptureWindow();
        panel->hide();
        // The second call, now with the panel hidden; the first was made with the camera page
        // showing. One message is expected for each.
        panel->openCaptureWindow();
        ASSERT_EQ(messages.shown.size(), 2u);
        for (const RecordingUserMessages::Shown& shown : messages.shown) {
            EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Information);
            EXPECT_EQ(shown.title, QStringLiteral("Capture action"));
            EXPECT_EQ(shown.text, refusal);
        }
        EXPECT_EQ(panel->captureWindow(), nullptr);
    }
}

} // namespace motionlibrarypagetest

namespace motionlibrarypagetest {

// Under the program's look, Preview is drawn as the pill beside Apply that the camera page's
// transport buttons are (its own name is given a look in the sheet), and the camera window,
// which the sheet does not name, is a dialog like any other.
TEST_F(LibraryPage, PreviewHasTheTransportLookAndTheCameraWindowThePlainDialogs)
{
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The style sheet belongs to the whole application, so the old one is kept and put back at the
    // end for the tests that follow.
    const QString old = app->styleSheet();
    app->setStyleSheet(programStyleSheet());
    openPage();
    ASSERT_TRUE(ui().preview->isChecked());
    // Opening the page starts the preview, which leaves the button checked. It is switched off so
    // that its plain face is measured.
    click(ui().preview);
    ASSERT_FALSE(ui().preview->isChecked());
    QApplication::processEvents();
    const QImage button = ui().preview->grab().toImage();
    // Half-way along the top, inside the one-pixel border: the button's face, plain or hovered.
    const QColor face = button.pixelColor(button.width() / 2, 3);
    // Two colours are accepted because the click can leave the button hovered. QColor ignores the
    // alpha of a plain number, so 0x3a3a3a is an opaque grey.
    EXPECT_TRUE(face == QColor(0x3a3a3a) || face == QColor(0x4a4a4a)) << face.name().toStdString();

    QDialog* window = panel->ensurePreviewWindow();
    window->show();
    QApplication::processEvents();
    const QImage shown = window->grab().toImage();
    // A point close to the corner, where the dialog's own background shows.
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(0x303030));
    window->hide();
    app->setStyleSheet(old);
}

} // namespace motionlibrarypagetest

namespace motionlibrarypagetest {

// A panel whose screen's pixel ratio the test chooses, as a move to another screen changes it.
class RatioPanel : public MotionPanel
{
public:
    double ratio = 1.0;

protected:
    // Answers the two queries behind the pixel ratio and leaves the rest to the panel. The scaled
    // one is a fixed-point number, the ratio times devicePixelRatioFScale(), so fractions survive;
    // the whole-number one rounds up, so 1.5 would give 2.
    int metric(PaintDeviceMetric m) const override
    {
        if (m == PdmDevicePixelRatioScaled)
            return int(ratio * devicePixelRatioFScale());
        if (m == PdmDevicePixelRatio)
            return int(std::ceil(ratio));
        return MotionPanel::metric(m);
    }
};

// The thumbnails are drawn for the screen the panel is on: a move to a screen of ratio 2 draws
// them again twice as fine, with the same view.
TEST_F(LibraryPage, AMoveToAScreenOfAnotherPixelRatioDrawsTheThumbnailsAgain)
{
    auto* ratioPanel = new RatioPanel;
    // Takes the steps of makePanel with this class instead; openPage then finds the panel and uses
    // it. The separate pointer is kept because ratio is not part of MotionPanel.
    panel.reset(ratioPanel);
    panel->resize(440, 900);
    d.setMotionPanel(panel.get());
    panel->show();
    panel->refreshFromSelection();
    openPage();
    const LibraryGallery::Cell* walk = actionCell(kWalk);
    ASSERT_NE(walk, nullptr);
    ASSERT_FALSE(walk->frames.empty());
    EXPECT_EQ(walk->frames[0].devicePixelRatio(), 1.0);
    // 64 pixels a side at ratio 1, ceil(64 × 2) at ratio 2.
    EXPECT_EQ(walk->frames[0].width(), 64);

    ratioPanel->ratio = 2.0;
    // Changing ratio alone notifies nobody. This is the event by which Qt tells a widget that its
    // screen has changed, sent directly since there is no second screen.
    QEvent moved(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(panel.get(), &moved);
    // Fetched again, because the redraw may have replaced the cells the old pointer led to.
    walk = actionCell(kWalk);
    ASSERT_NE(walk, nullptr);
    ASSERT_FALSE(walk->frames.empty());
    EXPECT_EQ(walk->frames[0].devicePixelRatio(), 2.0);
    EXPECT_EQ(walk->frames[0].width(), 128);
}

} // namespace motionlibrarypagetest
