// The motion panel, offscreen, on the real Director: the camera page's controls and what they
// read back, the part chips, the face and expression rows, the key capture, closing, and the
// camera preview window with its gesture ring.
#include "panels/motion_panel.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "director/motion/motion_queries.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "motion/motion_binding.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
#include "seams/manual_clock.h"
#include "seams/memory_settings_access.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace motionpaneltest {

// Figure, segment and clip ids lie in separate ranges (1, 10 to 14, 100 and up), so a segment id
// passed where a clip id belongs finds nothing. They also turn up in expected texts such as
// "Figure 1" and "Segment 12", so a new number means new texts.
constexpr int kFigure = 1;
constexpr int kFace = 10; // a clip with the channels Blink and Smile
constexpr int kHat = 11;  // a clip without channels
constexpr int kArm = 12;  // plain bones
constexpr int kLeg = 13;
constexpr int kTail = 14;
constexpr int kFaceClip = 100;
constexpr int kHatClip = 101;

// Blink comes first in the Face clip's channel list and Smile second. The tests on vanished
// channels rely on that order, since the first channel is the one that takes over.
const QString kBlink = QStringLiteral("Blink");
const QString kSmile = QStringLiteral("Smile");

// A controller that reads as connected or not, installed for its lifetime.
struct FakePad final : GamepadSource
{
    // Tests change this in place, and the next poll reads it. Left as it is, it reads as no
    // controller.
    GamepadRaw raw;
    GamepadSource* before = nullptr;
    // The source that was installed before is kept here and put back by the destructor. Two pads
    // alive together must therefore go in reverse order, or the later one would reinstall a pad
    // that is already gone.
    FakePad() { before = installGamepadSource(this); }
    ~FakePad() override { installGamepadSource(before); }
    GamepadRaw read() override { return raw; }
};

// Builds a clip of one layer with a single key at frame 0. The channels stand in the order of the
// list, and an empty list still gives a key, one without channels, which the panel shows as "No
// morphs".
Group clip(int id, const QString& name, QStringList channels)
{
    Group g;
    g.id = id;
    g.name = name;
    g.layers.assign(1, Layer());
    Frame key;
    for (const QString& c : channels) {
        MorphChannel channel;
        channel.name = c;
        key.morphChannels.push_back(channel);
    }
    // The key is copied into the layer, so its channels have to be complete before this line.
    g.layers[0].frames[0] = key;
    return g;
}

// Makes a segment without a parent. A clipId of -1 means no clip, and the panel then names the
// segment by its id ("Segment 12") and not by a clip ("Hat").
Segment segment(int id, int clipId = -1)
{
    Segment s;
    s.id = id;
    s.parent = -1;
    s.type = 1; // circles: nothing here looks like a stick figure to bind by shape
    s.length = 10.0;
    s.segGroupId = clipId;
    s.buildLocation();
    return s;
}

// The main window as the Director sees it: the user's settings, a parent for dialogs.
class PanelHost : public MainWindowLink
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

// The Director is one instance shared by every test in the process, so SetUp builds a small scene
// in it and TearDown takes that scene out again. A test that changes Director state outside what
// these two reset must put it back itself.
class MotionPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // While this flag is set the panel accepts being closed. One test sets it, so it is
        // cleared both here and in TearDown.
        Utilities::setApplicationQuitting(false);
        // Done before anything is put into d.motion, because it replaces the whole session, webcam
        // source included.
        resetSession();
        d.mainWindow = &host;
        d.groups = {clip(kFaceClip, QStringLiteral("Face"), {kBlink, kSmile}),
                    clip(kHatClip, QStringLiteral("Hat"), {})};
        // The figure is pushed into the frame as a copy, so its segments are added first. Their
        // order here is the order of the segment choices and the index used to reach kArm as
        // segments[2].
        Figure figure;
        figure.id = kFigure;
        figure.setLocation({100, 100});
        for (const Segment& s : {segment(kFace, kFaceClip), segment(kHat, kHatClip), segment(kArm),
                                 segment(kLeg), segment(kTail)})
            figure.addSegment(s);
        d.layers.assign(1, Layer());
        d.layers[0].frames[0].figures.push_back(figure);
        d.activeLayer = 0;
        d.playhead = 0;
        d.selectedFigures = {kFigure};
        MotionBinding binding;
        binding.figure = kFigure;
        // With nothing but the figure filled in, each test starts with no part, face target or
        // expression mapped and maps what it needs.
        d.motionBindings[kFigure] = binding;
        // The simulated webcam has to be in place before the panel is made, because showing a
        // panel lists the cameras through d.motion.webcamSource.
        useCameras({});
        makePanel();
    }
    void TearDown() override
    {
        // The Director drops its pointer before the panel is destroyed, otherwise it would hold
        // the address of a deleted widget.
        d.setMotionPanel(nullptr);
        panel.reset();
        // This also discards the webcam source, a lambda that captures the fixture and would
        // outlive it in the shared Director.
        resetSession();
        d.layers.clear();
        d.groups.clear();
        d.selectedFigures.clear();
        d.motionBindings.clear();
        d.motionSettings = MotionCaptureSettings();
        // The host is a member of the fixture and dies with it, so the Director must not keep its
        // address.
        d.mainWindow = nullptr;
        Utilities::setApplicationQuitting(false);
    }
    // Brings the capture session back to its initial state. Both SetUp and TearDown call it, so it
    // has to work on a session that was never started as well as on one in use.
    void resetSession()
    {
        // The assignment on the next line overwrites the timer pointer without freeing the timer.
        // Deleting a null pointer does nothing, so a session without a timer is fine.
        delete d.motion.timer;
        d.motion = MotionSession();
        // The running flag sits in the Director and not in the session, so the assignment above
        // does not reach it.
        d.motionCaptureRunning = false;
    }
    // Replaces any earlier panel. The old one is detached from the Director and destroyed before
    // the new one is built, so two of them are not registered in turn with one already dead.
    void makePanel()
    {
        d.setMotionPanel(nullptr);
        panel.reset();
        panel = std::make_unique<MotionPanel>();
        panel->resize(360, 900);
        d.setMotionPanel(panel.get());
        panel->show();
        // The explicit refresh makes the controls reflect the scene SetUp built before a test
        // reads them.
        panel->refreshFromSelection();
    }
    // Swaps the set of cameras. The name also serves as the unique id, so the names in one list
    // must differ. The panel is not told: a test calls refresh() to see the new list.
    void useCameras(const QStringList& names)
    {
        std::vector<SimulatedWebcamDevice> devices;
        for (const QString& name : names) {
            SimulatedWebcamDevice device;
            device.name = name;
            device.uniqueId = name;
            device.formats = {{64, 48, 30.0, false}};
            devices.push_back(device);
        }
        webcam =
            std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>(std::move(devices)));
        // The lambda looks up the member on each call and does not hold a pointer of its own, so
        // it stays right when the webcam is replaced.
        d.motion.webcamSource = [this] { return webcam.get(); };
    }
    // Indexing inserts an empty binding when there is none. A test that needs the Director to have
    // no bindings must not call this after clearing them.
    MotionBinding& binding() { return d.motionBindings[kFigure]; }
    // Tests fetch the controls anew for each check, because a refresh can change how many
    // expression rows there are. A reference to a row should not be kept across one.
    const MotionPanel::Controls& ui() const { return panel->controls(); }
    void refresh() { panel->refreshFromSelection(); }
    // Picks an entry by its stored data, as a user would by clicking it. Choosing the entry
    // already shown changes no index, so the combo reports nothing. On a missing entry the
    // assertion leaves this helper alone: the calling test is marked failed but runs on.
    static void choose(QComboBox* combo, int data)
    {
        const int at = combo->findData(data);
        ASSERT_GE(at, 0) << "no entry " << data;
        combo->setCurrentIndex(at);
    }
    // Asks whether the widget would show if its window did, so hidden parents count but the state
    // of the window itself does not. A null widget counts as not shown.
    static bool shown(const QWidget* w) { return w && w->isVisibleTo(w->window()); }

    Director& d = Director::instance();
    // Members are destroyed from the last to the first, so the panel and the webcam go before the
    // pad and the host they may still refer to.
    PanelHost host;
    FakePad pad;
    std::unique_ptr<Webcam> webcam;
    std::unique_ptr<MotionPanel> panel;
};

// ---- the camera page ---------------------------------------------------------------------------

TEST_F(MotionPanelTest, StoredCameraIndexIsClampedToTheList)
{
    useCameras({QStringLiteral("Front"), QStringLiteral("Side"), QStringLiteral("Top")});
    struct Case
    {
        int stored;
        int shown;
    };
    // With three cameras the valid indexes are 0 to 2: 7 is shown as 2, -4 as 0, and 1 stays. The
    // in-range case comes last, which the step after the loop depends on.
    for (const Case c : {Case{7, 2}, Case{-4, 0}, Case{1, 1}}) {
        d.motion.cameraIndex = c.stored;
        refresh();
        EXPECT_EQ(ui().camera->count(), 3);
        EXPECT_TRUE(ui().camera->isEnabled());
        EXPECT_EQ(ui().camera->currentIndex(), c.shown) << c.stored;
        // Showing the clamped index writes nothing back.
        EXPECT_EQ(d.motion.cameraIndex, c.stored);
    }
    // The user's choice goes to the Director.
    ui().camera->setCurrentIndex(0);
    // The loop ended with index 1 both stored and shown, so going to 0 is a real change. Setting
    // the index already shown would send no signal and prove nothing.
    EXPECT_EQ(d.motion.cameraIndex, 0);
}

// Listing cameras starts the media backend: a panel built with the window and kept hidden asks
// for none, and its first showing lists them, ready to choose from.
TEST_F(MotionPanelTest, CamerasAreListedWhenThePanelIsFirstShown)
{
    useCameras({QStringLiteral("Front"), QStringLiteral("Side")});
    int asked = 0;
    // Counts how often the cameras are asked for. The count is a local captured by reference, so
    // this source has to be replaced before the test returns.
    d.motion.webcamSource = [this, &asked] {
        ++asked;
        return webcam.get();
    };
    // A second panel, neither shown nor registered with the Director. The fixture's own panel is
    // already visible and so has had its first showing.
    MotionPanel later;
    later.refreshFromSelection();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(later.controls().camera->count(), 0);
    EXPECT_FALSE(later.controls().camera->isEnabled());
    // The microphone list offers the default until the real list is made.
    EXPECT_EQ(later.controls().microphone->currentText(), QStringLiteral("Default microphone"));

    later.show();
    // That the cameras were asked for matters here, not how many times, so the check leaves the
    // number open.
    EXPECT_GT(asked, 0);
    ASSERT_EQ(later.controls().camera->count(), 2);
    EXPECT_EQ(later.controls().camera->itemText(1), QStringLiteral("Side"));
    EXPECT_TRUE(later.controls().camera->isEnabled());
    // The stored index starts at another value, so this choice also shows that the list filled
    // during the first showing is connected to the Director.
    later.controls().camera->setCurrentIndex(1);
    EXPECT_EQ(d.motion.cameraIndex, 1);
    EXPECT_EQ(later.controls().microphone->itemText(0), QStringLiteral("Default microphone"));
    // Puts back a source that does not touch the local counter, because the session lives on until
    // TearDown.
    d.motion.webcamSource = [this] { return webcam.get(); };
}

TEST_F(MotionPanelTest, WithoutACameraTheComboIsEmptyAndDisabled)
{
    // SetUp leaves the list empty already. One camera is listed first, so that the empty combo
    // below is the result of a camera going away and not of the starting state.
    useCameras({QStringLiteral("Front")});
    refresh();
    ASSERT_EQ(ui().camera->count(), 1);
    useCameras({});
    refresh();
    EXPECT_EQ(ui().camera->count(), 0);
    EXPECT_FALSE(ui().camera->isEnabled());
}

TEST_F(MotionPanelTest, ControllerLine)
{
    refresh();
    EXPECT_EQ(ui().controller->text(), QStringLiteral("No controller"));
    pad.raw.connected = true;
    pad.raw.vendor = QStringLiteral("Pad Nine");
    // The status update alone has to pick up the change of controller, with no full refresh after
    // the pad is plugged in.
    panel->updateStatus();
    // The expected name comes from the same poll the panel can use, so the test does not fix how a
    // name is made from the vendor text. The check after it makes sure that name is not empty, as
    // an empty one would compare equal to very little.
    EXPECT_EQ(ui().controller->text(), QStringLiteral("Controller: ") + pollGamepad().name);
    EXPECT_FALSE(pollGamepad().name.isEmpty());
}

TEST_F(MotionPanelTest, StoredRecordButtonNotOfferedShowsNone)
{
    // 42 is not among the entries offered. The combo falls back to "None", yet the stored number
    // has to survive, since showing a setting must not change it.
    d.motionSettings.recordButton = 42;
    refresh();
    EXPECT_EQ(ui().recordButton->currentText(), QStringLiteral("None"));
    EXPECT_EQ(d.motionRecordButton(), 42);
    // The triggers follow the buttons and are stored by their source id.
    EXPECT_EQ(ui().recordButton->itemData(ui().recordButton->count() - 1).toInt(), 8);
    choose(ui().recordButton, 7);
    EXPECT_EQ(d.motionRecordButton(), 7);
}

TEST_F(MotionPanelTest, MissingMicrophoneShowsTheDefault)
{
    // No listed device has this id, so the combo goes to entry 0, whose data is an empty id. The
    // stored id stays as it was and is not replaced by that empty one.
    d.setMotionVoiceDeviceId(QByteArray("unplugged-usb-mic"));
    panel->fillVoiceDevices();
    EXPECT_EQ(ui().microphone->currentIndex(), 0);
    EXPECT_EQ(ui().microphone->currentText(), QStringLiteral("Default microphone"));
    EXPECT_TRUE(ui().microphone->currentData().toByteArray().isEmpty());
    EXPECT_EQ(d.motionVoiceDeviceId(), QByteArray("unplugged-usb-mic"));
}

TEST_F(MotionPanelTest, VoiceOffsetCloseToTheShownValueLeavesTheControlAlone)
{
    // The control joins a field and a slider. The slider inside is fetched so that the test can
    // move it apart from the value the control reports.
    SliderEdit* offset = ui().voiceOffset;
    QSlider* slider = offset->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    d.setMotionVoiceOffsetSeconds(0.3);
    refresh();
    EXPECT_NEAR(offset->getValue(), 0.3, 1e-9);
    const int position = slider->value();
    // Between two refreshes the slider stands elsewhere (as while a drag's value is on its
    // way): a refresh with the value the field shows does not set the control again.
    {
        // With its signals blocked the slider moves by itself: neither the field nor the Director
        // hears of it, and the mismatch lasts until the refresh.
        const QSignalBlocker block(slider);
        slider->setValue(slider->minimum());
    }
    // If 0.3 already sat at the slider's minimum, the check after the refresh would pass whether
    // or not the control had been set again.
    ASSERT_NE(slider->value(), position);
    refresh();
    // Had the refresh set the control, the slider would have gone back to the position for 0.3.
    EXPECT_EQ(slider->value(), slider->minimum());
    // A value that differs is set.
    d.setMotionVoiceOffsetSeconds(-0.75);
    refresh();
    EXPECT_DOUBLE_EQ(offset->getValue(), -0.75);
    EXPECT_NE(slider->value(), slider->minimum());
    // The control writes every change through.
    offset->setValueAndNotify(1.25);
    // The value goes from -0.75 to 1.25 through the control's own notification, with no refresh in
    // between.
    EXPECT_DOUBLE_EQ(d.motionVoiceOffsetSeconds(), 1.25);
}

TEST_F(MotionPanelTest, StopFrameStoresOnlyPositiveWholeNumbers)
{
    struct Case
    {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Spaces around a number are accepted. Zero and negative numbers are refused, and so are "4.5"
    // and "1e3", although both are numbers. A refused or empty text stores 0, which means no stop
    // frame and shows as an empty field.
    const Case cases[] = {
        {"12", 12, "12"}, {" 7 ", 7, "7"}, {"0", 0, ""}, {"-3", 0, ""},
        {"abc", 0, ""},   {"4.5", 0, ""},  {"", 0, ""},  {"1e3", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts from 99, so a refused text has to clear the old stop frame and not
        // merely leave it alone.
        d.setMotionRecordStopFrame(99);
        refresh();
        ui().stopFrame->selectAll();
        // The selected 99 is removed by a key of its own because the empty case types nothing that
        // could replace it.
        QTest::keyClick(ui().stopFrame, Qt::Key_Backspace);
        // Sent as key presses and not with setText, so whatever the field does with typed input
        // takes part in the result.
        QTest::keyClicks(ui().stopFrame, QString::fromLatin1(c.typed));
        QTest::keyClick(ui().stopFrame, Qt::Key_Return);
        EXPECT_EQ(d.motionRecordStopFrame(), c.stored);
        EXPECT_EQ(ui().stopFrame->text().trimmed(), QString::fromLatin1(c.shown));
    }
}

TEST_F(MotionPanelTest, WithoutAFigureTheStatusAsksForOne)
{
    // A part is mapped before the figure is deselected, so the empty chips below come from the
    // missing selection and not from an empty binding.
    binding().partSegment[2] = kArm;
    d.selectedFigures.clear();
    refresh();
    EXPECT_EQ(ui().status->text(), QStringLiteral("Select a figure on the stage."));
    EXPECT_FALSE(ui().follow->isEnabled());
    EXPECT_FALSE(ui().record->isEnabled());
    EXPECT_FALSE(ui().addExpression->isEnabled());
    for (const MotionPanel::PartRow& row : ui().parts) {
        EXPECT_TRUE(row.chip->property("empty").toBool()) << row.name.toStdString();
        EXPECT_FALSE(shown(row.source));
    }

    d.selectedFigures = {kFigure};
    refresh();
    EXPECT_TRUE(ui().follow->isEnabled());
    EXPECT_TRUE(ui().record->isEnabled());
    EXPECT_EQ(ui().status->text(), QStringLiteral("Turn the camera on. Follow shows the mapping. "
                                                  "Record writes from the playhead."));
    EXPECT_EQ(ui().status->toolTip(), QStringLiteral("Figure 1"));
    // The mapping belongs to the figure's binding, which deselecting did not touch, so the chip is
    // filled again once the figure is selected.
    EXPECT_FALSE(ui().parts[2].chip->property("empty").toBool());
}

// The chips of camera-driven parts fade when the performer leaves the view, though the figure
// keeps its last pose; a part on the controller does not.
TEST_F(MotionPanelTest, ChipsOfCameraPartsFadeWhileThePerformerIsOutOfView)
{
    // Declared before the tracker that is given its path, so the directory is still there when the
    // tracker is destroyed.
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-panel-XXXXXX"));
    MotionTracker tracker(home.path()); // it has seen nobody
    // The session gets the address of a local, so it has to be cleared at the end of the test,
    // before TearDown works on the session.
    d.motion.tracker = &tracker;
    binding().partSegment[2] = kArm;
    binding().partSegment[5] = kLeg;
    // Source 1 is the left stick, which makes part 5 controller-driven. Part 2 keeps the default
    // 0, the camera, so the two chips differ in nothing but their source.
    binding().partPad[5] = 1;
    d.setMotionCamera(true);
    ASSERT_TRUE(d.motion.cameraOn);
    const auto faded = [&](int part) {
        return ui().parts[std::size_t(part)].chip->property("faded").toBool();
    };
    // The last sample had a body with both parts in it.
    d.motion.drive.active = true;
    d.motion.drive.tracked = true;
    d.motion.drive.partTracked[2] = 1.0f;
    // Both parts are given as tracked, so the different results further down cannot come from
    // different starting values.
    d.motion.drive.partTracked[5] = 1.0f;
    refresh();
    EXPECT_FALSE(faded(2));
    EXPECT_FALSE(faded(5));

    // The next has none: the pose stays, the camera part is no longer tracked.
    d.recomputeMotionDrive();
    // The tracker has seen nobody, so recomputing the drive clears the tracked flag that was set
    // by hand above.
    ASSERT_FALSE(d.motion.drive.tracked);
    refresh();
    EXPECT_TRUE(faded(2));
    EXPECT_FALSE(faded(5));
    // The camera is switched off while the tracker is still set, and the pointer is cleared after
    // that.
    d.setMotionCamera(false);
    d.motion.tracker = nullptr;
}

TEST_F(MotionPanelTest, RecordDuringTheCountdownStopsItWithoutATake)
{
    bool counting = false;
    bool recording = false;
    // Holds each request the panel makes, true for start and false for stop, so that a doubled
    // request shows as well as a wrong one.
    std::vector<bool> calls;
    // The four callbacks tell, in order, whether a take is recording, whether the countdown runs,
    // how many seconds are left (always 2 here), and what start or stop the button asks for. The
    // last one just notes the request, so the test moves the state on by hand.
    panel->setTakeControls({[&] { return recording; }, [&] { return counting; }, [] { return 2; },
                            [&](bool on) { calls.push_back(on); }});
    refresh();
    EXPECT_EQ(ui().record->text(), QStringLiteral("Record"));
    ui().record->click();
    EXPECT_EQ(calls, (std::vector<bool>{true}));

    // The click above changed no state, because the callback merely noted it. The countdown begins
    // here.
    counting = true;
    refresh();
    EXPECT_EQ(ui().record->text(), QStringLiteral("2"));
    EXPECT_TRUE(ui().record->isChecked());
    EXPECT_EQ(ui().status->text(), QStringLiteral("Get ready. Recording starts in 2."));
    EXPECT_FALSE(ui().countdown->isEnabled());
    EXPECT_FALSE(ui().stopFrame->isEnabled());
    // Emptied before each click so that the comparison covers the requests of that click alone.
    calls.clear();
    ui().record->click();
    // A click in the countdown asks for a stop. Asking for a start again would let the countdown
    // run on into a take.
    EXPECT_EQ(calls, (std::vector<bool>{false}));

    counting = false;
    recording = true;
    refresh();
    EXPECT_EQ(ui().record->text(), QStringLiteral("Stop"));
    calls.clear();
    ui().record->click();
    EXPECT_EQ(calls, (std::vector<bool>{false}));
}

// The status line takes the first rule that holds. Every case also makes the rules after its own
// hold, so a rule checked out of order shows up as the later text.
TEST_F(MotionPanelTest, TheStatusLineSaysTheFirstRuleThatHolds)
{
    // The clock starts far from zero because a home time of 0 stands for "not set". The moment
    // used below, 100 ms before now, is 49,900.
    ManualClock clock(50'000);
    binding().partSegment[2] = kArm;
    bool recording = false;
    panel->setTakeControls(
        {[&] { return recording; }, [] { return false; }, [] { return 0; }, [](bool) {}});
    // The cases below fill these fields by position, so the order here and the order of the values
    // in each case must stay the same. Inserting a field in the middle shifts many values that
    // would still compile.
    struct Case
    {
        const char* name;
        QString notice;
        bool cameraOn = true;
        bool tracked = true;
        bool homeJustSet = false;
        float recordProgress = 0.0f;
        bool followPosition = false;
        float homeProgress = 0.0f;
        bool recording = false;
        int stopFrame = 0;
        bool followsSound = false;
        bool following = false;
        bool homed = true;
        QString expected; // empty: the camera's tracking status
    };
    const QString notice = QStringLiteral("This layer is locked.");
    const QString fromPlayhead =
        QStringLiteral("Recording from the playhead. Unmapped parts stay as they are.");
    const QString following =
        QStringLiteral("Following. Raise one arm and hold the other out to start recording.");
    // The order under test: a notice unless recording, then the tracking status without a camera
    // or a performer, home just set, the record gesture unless recording, the home gesture when
    // the figure follows position, the recording texts, the following texts, and last the plain
    // camera text. The home gesture wins even during a recording, while the record gesture and a
    // notice do not.
    const std::vector<Case> cases{
        {"a notice", notice, false, false, true, 0.5f, true, 0.5f, false, 12, false, true, false,
         notice},
        {"a notice while recording", notice, true, true, false, 0.0f, false, 0.0f, true, 0, false,
         true, true, fromPlayhead},
        {"nobody seen", {}, true, false, true, 0.5f, true, 0.5f, false, 12, true, true, false, {}},
        {"home just set",
         {},
         true,
         true,
         true,
         0.5f,
         true,
         0.5f,
         false,
         12,
         true,
         true,
         false,
         QStringLiteral("Home set. The figure now moves from where you are standing.")},
        {"arms held to record",
         {},
         true,
         true,
         false,
         0.5f,
         true,
         0.5f,
         false,
         12,
         true,
         true,
         false,
         QStringLiteral("Keep one arm up and one arm out to start recording.")},
        {"arms held while recording",
         {},
         true,
         true,
         false,
         0.5f,
         false,
         0.0f,
         true,
         0,
         false,
         false,
         true,
         fromPlayhead},
        {"arms held for home",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.5f,
         true,
         12,
         true,
         true,
         false,
         QStringLiteral("Keep both arms up to set home.")},
        {"home progress without follow position",
         {},
         true,
         true,
         false,
         0.0f,
         false,
         0.5f,
         false,
         0,
         false,
         true,
         true,
         following},
        {"recording to a stop frame",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         true,
         12,
         false,
         true,
         false,
         QStringLiteral(
             "Recording from the playhead through frame 12. Unmapped parts stay as they are.")},
        {"recording with the sound to a stop frame",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         true,
         12,
         true,
         true,
         false,
         QStringLiteral("Recording in time with the scene audio, through frame 12. Unmapped "
                        "parts stay as they are.")},
        {"recording",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         true,
         0,
         false,
         true,
         false,
         fromPlayhead},
        {"recording with the sound",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         true,
         0,
         true,
         true,
         false,
         QStringLiteral("Recording in time with the scene audio. Unmapped parts stay as they "
                        "are.")},
        {"following without a home",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         false,
         12,
         true,
         true,
         false,
         QStringLiteral("Raise both arms to set the figure's place. Raise one arm and hold the "
                        "other out to start recording.")},
        {"following with follow position",
         {},
         true,
         true,
         false,
         0.0f,
         true,
         0.0f,
         false,
         12,
         true,
         true,
         true,
         QStringLiteral("Following. Raise both arms to put the figure back. Raise one arm and "
                        "hold the other out to record.")},
        {"camera on",
         {},
         true,
         true,
         false,
         0.0f,
         false,
         0.0f,
         false,
         12,
         true,
         false,
         true,
         QStringLiteral("Camera is on. Follow shows the mapping without writing keys.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round sets all the state the rules read, so nothing of one case leaks into the
        // next.
        d.motion.recordNotice = c.notice;
        d.motion.cameraOn = c.cameraOn;
        d.motion.drive.tracked = c.tracked;
        // A home set 100 ms ago still counts as just set on the manual clock, while 0 turns the
        // rule off.
        d.motion.filter.homeSetMs = c.homeJustSet ? clock.nowMs() - 100 : 0;
        d.motion.filter.recordProgress = c.recordProgress;
        d.motionSettings.followPosition = c.followPosition;
        d.motion.filter.homeProgress = c.homeProgress;
        recording = c.recording;
        // Stored zero-based, shown and offered one-based.
        d.motionSettings.recordStopFrame = c.stopFrame > 0 ? c.stopFrame - 1 : -1;
        d.motion.recordFollowsSound = c.followsSound;
        d.motion.following = c.following;
        d.motion.filter.homed = c.homed;
        // Checks the conversion before it is relied on: 12 is stored as 11 and read back as 12,
        // and no stop frame is stored as -1 and read back as 0.
        ASSERT_EQ(d.motionRecordStopFrame(), c.stopFrame);
        refresh();
        // An empty expectation stands for the Director's own tracking status, fetched now because
        // it depends on the state just set. The assertion after it keeps two empty texts from
        // passing as a match.
        const QString expected = c.expected.isEmpty() ? d.motionStatus() : c.expected;
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(ui().status->text(), expected);
    }
    d.motion.cameraOn = false;
}

TEST_F(MotionPanelTest, RecordOnALockedLayerIsRefusedBeforeTheCountdown)
{
    // Record needs a mapped part to be enabled, and the click below has to reach the refusal.
    binding().partSegment[2] = kArm;
    // With the countdown on, a refusal that came too late would show as a running countdown.
    d.motionSettings.countdownEnabled = true;
    d.layers[0].locked = true;
    refresh();
    // The lock does not disable the button. The click is accepted and answered with a notice, so
    // the user learns why nothing starts.
    ASSERT_TRUE(ui().record->isEnabled());
    ui().record->click();
    EXPECT_FALSE(d.motionCountdown());
    EXPECT_FALSE(d.motionRecording());
    EXPECT_EQ(d.motionRecordNotice(), QStringLiteral("This layer is locked."));
    EXPECT_EQ(ui().record->text(), QStringLiteral("Record"));
    // A click checks a checkable button by itself, so the refusal has to bring the button back to
    // unchecked.
    EXPECT_FALSE(ui().record->isChecked());
}

TEST_F(MotionPanelTest, SettingsControlsWriteThroughTheDirector)
{
    // A copy taken before any click. The toggles are compared with its opposite, so the test holds
    // whatever the defaults are.
    const MotionCaptureSettings before = d.motionSettings;
    // Every one of these settings is saved with the project, so changing it marks the scene
    // changed (a close then asks to save).
    struct Case
    {
        const char* name;
        std::function<void()> act;
        std::function<bool()> written;
    };
    // Each case pairs a user action with a check on the Director's value. The numbers 40 and 15
    // have to differ from what the sliders show, because setting a slider to its present value
    // sends no signal and would leave the scene unmodified.
    const std::vector<Case> cases = {
        {"mirror", [&] { ui().mirror->click(); },
         [&] { return motionMirror(d) == !before.mirror; }},
        {"countdown", [&] { ui().countdown->click(); },
         [&] { return d.motionCountdownEnabled() == !before.countdownEnabled; }},
        {"move the figure", [&] { ui().moveFigure->click(); },
         [&] { return d.motionFollowPosition() == !before.followPosition; }},
        {"record voice", [&] { ui().recordVoice->click(); },
         [&] { return d.motionRecordVoice() == !before.recordVoice; }},
        {"strength", [&] { ui().strength->setValue(40); },
         [&] {
             return motionStrengthPercent(d) == 40 &&
                    ui().strengthValue->text() == QStringLiteral("40%");
         }},
        {"smoothing", [&] { ui().smoothing->setValue(15); },
         [&] {
             return motionSmoothingPercent(d) == 15 &&
                    ui().smoothingValue->text() == QStringLiteral("15%");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the action so that the flag seen afterwards comes from this case and not
        // from the one before.
        d.sceneModified = false;
        c.act();
        EXPECT_TRUE(c.written());
        EXPECT_TRUE(d.sceneModified);
        // A refresh reads the values back without writing them again.
        d.sceneModified = false;
        refresh();
        EXPECT_FALSE(d.sceneModified);
    }
    // The other direction: the value changes in the Director, and the refresh has to bring both
    // the slider and its percentage text along.
    d.setMotionStrengthPercent(70);
    refresh();
    EXPECT_EQ(ui().strength->value(), 70);
    EXPECT_EQ(ui().strengthValue->text(), QStringLiteral("70%"));
}

// Settings set in the panel before any figure is bound are the scene's: they are saved with it and
// come back when it opens, and a new project starts from the defaults, in the panel as well.
TEST_F(MotionPanelTest, SettingsSetWithNoBoundFigureAreSavedAndNewStartsFromTheDefaults)
{
    // Removes the binding SetUp made. From here on the test must not use binding(), which would
    // insert a new one and spoil the case of no bound figure.
    d.motionBindings.clear();
    refresh();
    const MotionCaptureSettings defaults;
    d.sceneModified = false;
    ui().mirror->click();
    ui().strength->setValue(35);
    ui().stopFrame->setFocus();
    ui().stopFrame->selectAll();
    // Typing replaces the selected text, so the field holds 12 and not an earlier number with 12
    // behind it.
    QTest::keyClicks(ui().stopFrame, QStringLiteral("12"));
    QTest::keyClick(ui().stopFrame, Qt::Key_Return);
    ui().stopFrame->clearFocus();
    ASSERT_TRUE(d.sceneModified);
    // Changing the settings must not have created a binding on the way, or the file would no
    // longer test settings that stand alone.
    ASSERT_TRUE(d.motionBindings.empty());
    ASSERT_EQ(motionMirror(d), !defaults.mirror);
    ASSERT_EQ(motionStrengthPercent(d), 35);
    ASSERT_EQ(d.motionRecordStopFrame(), 12);

    const QString path = QDir(vktest::testTempDir()).filePath("unbound-motion-settings.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    // Saving clears the modified flag, which gives the checks after reopening a clean start.
    EXPECT_FALSE(d.sceneModified);

    // No refresh() follows here or after openProject: the panel has to take over the new values
    // without the test asking for it.
    d.clearProject(1920, 1080);
    EXPECT_TRUE(d.motionSettings == defaults);
    EXPECT_EQ(ui().mirror->isChecked(), defaults.mirror);
    EXPECT_EQ(ui().strength->value(), defaults.strengthPercent);
    EXPECT_EQ(ui().stopFrame->text(), QString());

    ASSERT_TRUE(d.openProject(path));
    // Filling the controls from the file sets sliders and boxes, and none of that may count as an
    // edit.
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(ui().mirror->isChecked(), !defaults.mirror);
    EXPECT_EQ(ui().strength->value(), 35);
    EXPECT_EQ(ui().strengthValue->text(), QStringLiteral("35%"));
    EXPECT_EQ(ui().stopFrame->text(), QStringLiteral("12"));

    // Opening a file that stores no motion settings does not keep those of the file before it.
    d.clearProject(1920, 1080);
    const QString plain = QDir(vktest::testTempDir()).filePath("default-motion-settings.vkproj");
    ASSERT_TRUE(d.saveProjectTo(plain));
    // The file with changed settings is opened first, so that mirror, strength and stop frame are
    // away from their defaults when the plain file is opened. Without this step, values left over
    // from the earlier file could not be told from the defaults.
    ASSERT_TRUE(d.openProject(path));
    ASSERT_TRUE(d.openProject(plain));
    EXPECT_TRUE(d.motionSettings == defaults);
    EXPECT_EQ(ui().mirror->isChecked(), defaults.mirror);
    EXPECT_EQ(ui().strength->value(), defaults.strengthPercent);
    EXPECT_EQ(ui().stopFrame->text(), QString());
}

// ---- part rows ---------------------------------------------------------------------------------

TEST_F(MotionPanelTest, NarrowChipElidesToAFloorOf72Pixels)
{
    // A clip name long enough to need eliding at the narrow widths. Its id 200 is clear of the two
    // clips from SetUp.
    d.groups.push_back(
        clip(200, QStringLiteral("An exceedingly long clip name for a forearm"), {}));
    d.layers[0].frames[0].figures[0].segments[2].segGroupId = 200; // kArm
    // The figure was edited in place inside the frame, so a final frame cached earlier would still
    // have the arm without its clip.
    d.invalidateFinalFrameCache();
    binding().partSegment[3] = kArm;
    refresh();
    QToolButton* chip = ui().parts[3].chip;
    const QString full =
        QStringLiteral("Left forearm  An exceedingly long clip name for a forearm");
    const QFontMetrics metrics = chip->fontMetrics();
    // At a width of 60 less 12 pixels, 48 would be left for the text. The test has a meaning only
    // if eliding to 48 and to 72 gives different texts in the font in use, so that is checked
    // first.
    ASSERT_NE(metrics.elidedText(full, Qt::ElideRight, 72),
              metrics.elidedText(full, Qt::ElideRight, 60 - 12));
    chip->setFixedWidth(60);
    // Resized directly as well, so the width is right at once and does not wait for a layout pass.
    chip->resize(60, chip->height());
    panel->updateChips();
    EXPECT_EQ(chip->text(), metrics.elidedText(full, Qt::ElideRight, 72));
    chip->setFixedWidth(900);
    chip->resize(900, chip->height());
    panel->updateChips();
    // At 900 pixels nothing is cut, and the part name and the clip name stand two spaces apart.
    EXPECT_EQ(chip->text(), full);
    EXPECT_EQ(chip->toolTip(),
              QStringLiteral("Left forearm, from elbow to wrist \u2014 An exceedingly long clip "
                             "name for a forearm"));
}

TEST_F(MotionPanelTest, ShowLimbsKeepsTheBodyGridForThePanelsLife)
{
    // Nothing is mapped, so the body grid is hidden and the box with the button to show it takes
    // its place.
    EXPECT_FALSE(shown(ui().bodyBox));
    EXPECT_TRUE(shown(ui().showLimbsBox));
    // A mapped limb brings the grid up without the button. Unmapping it hides the grid again,
    // since the button has not been pressed so far.
    binding().partSegment[8] = kLeg;
    refresh();
    EXPECT_TRUE(shown(ui().bodyBox));
    binding().partSegment[8] = -1;
    refresh();
    EXPECT_FALSE(shown(ui().bodyBox));

    ui().showLimbsButton->click();
    EXPECT_TRUE(shown(ui().bodyBox));
    EXPECT_FALSE(shown(ui().showLimbsBox));
    // After the click the grid has to stay, both with nothing selected and with the figure
    // selected again, although no limb is mapped.
    for (const std::vector<int>& selection : {std::vector<int>{}, std::vector<int>{kFigure}}) {
        d.selectedFigures = selection;
        refresh();
        EXPECT_TRUE(shown(ui().bodyBox));
        EXPECT_FALSE(shown(ui().showLimbsBox));
    }
    // Only the Head mapped: the body grid still shows.
    binding().partSegment[0] = kFace;
    refresh();
    EXPECT_TRUE(shown(ui().bodyBox));
}

TEST_F(MotionPanelTest, BodyGridPlacesLeftPartsLeftAndTheTorsoAcross)
{
    // The grid is found through the parent of one of its rows. The cast gives null for another
    // kind of layout, which stops the test here.
    auto* grid = qobject_cast<QGridLayout*>(ui().parts[2].row->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    struct Case
    {
        int part;
        int row, column, span;
    };
    // Each case gives part, row, column and span. Parts 14 and 1 reach over both columns, while
    // parts 2 and 5 share row 2 with one on the left and the other on the right.
    const Case cases[] = {{14, 0, 0, 2}, {1, 1, 0, 2},  {2, 2, 0, 1}, {5, 2, 1, 1},
                          {4, 4, 0, 1},  {10, 7, 0, 1}, {13, 7, 1, 1}};
    for (const Case& c : cases) {
        // indexOf gives -1 for a widget that is not in the layout, which the check below must
        // catch because getItemPosition needs a valid index.
        const int at = grid->indexOf(ui().parts[std::size_t(c.part)].row);
        ASSERT_GE(at, 0) << c.part;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, c.row) << c.part;
        EXPECT_EQ(column, c.column) << c.part;
        EXPECT_EQ(columnSpan, c.span) << c.part;
    }
    // The Head is not in the grid: it sits under "Face".
    EXPECT_LT(grid->indexOf(ui().parts[0].row), 0);
    EXPECT_EQ(ui().parts[0].chip->text(), QStringLiteral("Head"));
}

TEST_F(MotionPanelTest, SingleStickAxisShowsTheWholeStickAndIsStoredOnce)
{
    // Values 3 and 4 are single axes of the left stick and become 1, the whole stick. Values 5 and
    // 6 become 2 for the right one. Camera (0) and off (-1) stay as they are.
    struct Case
    {
        int stored;
        int folded;
        const char* text;
    };
    for (const Case c : {Case{3, 1, "L stick"}, Case{4, 1, "L stick"}, Case{5, 2, "R stick"},
                         Case{6, 2, "R stick"}, Case{0, 0, "Camera"}, Case{-1, -1, "Off"}}) {
        SCOPED_TRACE(c.stored);
        // Mapped because the source combo and the clear button are shown for mapped parts alone.
        binding().partSegment[2] = kArm;
        binding().partPad[2] = c.stored;
        d.sceneModified = false;
        refresh();
        EXPECT_TRUE(shown(ui().parts[2].source));
        EXPECT_TRUE(shown(ui().parts[2].clear));
        EXPECT_EQ(ui().parts[2].source->currentText(), QString::fromLatin1(c.text));
        // The refresh has written the folded value into the binding, so the single axis is gone
        // from there and not just from the display.
        EXPECT_EQ(binding().partPad[2], c.folded);
        // The widening is the same at every showing of the file: it marks nothing.
        EXPECT_FALSE(d.sceneModified);
        d.sceneModified = false;
        // The value is folded by now, so the second refresh has nothing left to change and must
        // leave the flag alone too.
        refresh();
        EXPECT_FALSE(d.sceneModified);
    }
    // Choosing a source stores it; the clear button unmaps the part.
    choose(ui().parts[2].source, 2);
    EXPECT_EQ(binding().partPad[2], 2);
    ui().parts[2].clear->click();
    EXPECT_EQ(binding().partSegment[2], -1);
    // Clearing also puts the source back to 0, the camera, so the next segment mapped to this part
    // does not inherit the stick.
    EXPECT_EQ(binding().partPad[2], 0);
    EXPECT_FALSE(shown(ui().parts[2].source));
}

TEST_F(MotionPanelTest, FiveSegmentChoicesLayOutInRowsOfTwo)
{
    EXPECT_FALSE(shown(ui().segmentBox));
    EXPECT_FALSE(shown(ui().segmentHint));
    ui().parts[2].chip->click(); // arms the part
    EXPECT_EQ(armedMotionPart(d), 2);
    EXPECT_TRUE(shown(ui().segmentBox));
    EXPECT_TRUE(shown(ui().segmentHint));
    QVBoxLayout* rows = ui().segmentLayout;
    // The figure has five segments: two full rows and a third with one button. That last row also
    // counts two items, because a spacer fills the second place.
    ASSERT_EQ(rows->count(), 3);
    QStringList texts;
    for (int r = 0; r < 3; ++r) {
        QLayout* row = rows->itemAt(r)->layout();
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->count(), 2) << r;
        for (int i = 0; i < row->count(); ++i)
            if (auto* button = qobject_cast<QToolButton*>(row->itemAt(i)->widget()))
                texts << button->text();
    }
    EXPECT_NE(rows->itemAt(2)->layout()->itemAt(1)->spacerItem(), nullptr);
    // The choices follow the order of the figure's segments. A segment with a clip has the clip's
    // name, a plain one its id.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Face"), QStringLiteral("Hat"),
                                  QStringLiteral("Segment 12"), QStringLiteral("Segment 13"),
                                  QStringLiteral("Segment 14")}));

    // A choice binds the armed part and disarms it.
    auto* tail = qobject_cast<QToolButton*>(rows->itemAt(2)->layout()->itemAt(0)->widget());
    ASSERT_NE(tail, nullptr);
    tail->click();
    EXPECT_EQ(binding().partSegment[2], kTail);
    // For parts -1 means that none is armed.
    EXPECT_EQ(armedMotionPart(d), -1);
    EXPECT_FALSE(shown(ui().segmentBox));
}

// ---- key capture and closing ---------------------------------------------------------------

class MotionKeyCapture : public MotionPanelTest
{
protected:
    // Adds a blink that is mapped and driven by the camera, so its source combo can be used, and a
    // separate window to send keys to. The base SetUp runs first because binding() needs the scene
    // it builds.
    void SetUp() override
    {
        MotionPanelTest::SetUp();
        binding().blink = kFace;
        binding().blinkChannel = kBlink;
        binding().blinkPad = 0;
        refresh();
        // A window outside the panel: its text tells whether a key was taken by the capture or
        // reached the widget it was sent to.
        other = std::make_unique<QLineEdit>();
        other->show();
    }
    void TearDown() override
    {
        other.reset();
        MotionPanelTest::TearDown();
    }
    // Row 3 of the face rows is the blink, and entry -20 is "Key…". Choosing that entry starts the
    // capture and stores nothing yet, so the old source remains until a key arrives.
    void startBlinkCapture() { choose(ui().face[3].source, -20); }
    std::unique_ptr<QLineEdit> other; // another widget of the application
};

TEST_F(MotionKeyCapture, ModifiedKeysPassThroughAndKeepTheCapture)
{
    startBlinkCapture();
    ASSERT_TRUE(panel->keyCaptureActive());
    // Runs what each camera frame runs, to show that it does not replace the prompt in the status
    // line.
    panel->updatePreview();
    EXPECT_EQ(ui().status->text(), QStringLiteral("Press a key for blink. Escape cancels."));
    // The camera's refresh leaves the blink's combo on "Key…" while the key is awaited.
    EXPECT_EQ(ui().face[3].source->currentData().toInt(), -20);
    QTest::keyClick(other.get(), Qt::Key_K, Qt::ShiftModifier);
    // Control+J reaches the line edit too but inserts no text, so the K is the one character there
    // afterwards.
    QTest::keyClick(other.get(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(panel->keyCaptureActive());
    // Compared in upper case because the letter sent along with a Shift click may come in either
    // case.
    EXPECT_EQ(other->text().toUpper(), QStringLiteral("K"));
    EXPECT_EQ(binding().blinkPad, 0);
}

TEST_F(MotionKeyCapture, AHeldKeyAssignsOnceAndItsRepeatsAreSwallowed)
{
    startBlinkCapture();
    // A key held from before the capture repeats: swallowed, the capture goes on.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    // Sent by hand because the last argument marks the event as an auto-repeat, which a simulated
    // click does not do.
    QApplication::sendEvent(other.get(), &repeat);
    EXPECT_TRUE(panel->keyCaptureActive());
    // Empty text shows that the repeat was swallowed. It neither ended the capture nor became the
    // blink's key.
    EXPECT_TRUE(other->text().isEmpty());
    EXPECT_EQ(binding().blinkPad, 0);

    // A fresh press without modifiers is what the capture waits for. It stores the key, ends the
    // capture and is kept from the line edit.
    QTest::keyClick(other.get(), Qt::Key_B);
    EXPECT_FALSE(panel->keyCaptureActive());
    EXPECT_EQ(binding().blinkPad, int(Qt::Key_B));
    EXPECT_TRUE(other->text().isEmpty());
    // The capture is over: B's own repeats reach the application again.
    QKeyEvent held(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true);
    // The same kind of event that was swallowed during the capture now arrives, and it leaves the
    // stored key as it was.
    QApplication::sendEvent(other.get(), &held);
    EXPECT_EQ(other->text(), QStringLiteral("b"));
    EXPECT_EQ(binding().blinkPad, int(Qt::Key_B));
}

TEST_F(MotionKeyCapture, EscapeEndsTheCaptureAndStoresNothing)
{
    // A source other than the default, so that one kept by Escape can be told from one reset to 0.
    // The refresh puts it on show before the capture begins.
    binding().blinkPad = 9;
    refresh();
    startBlinkCapture();
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->keyCaptureActive());
    EXPECT_EQ(binding().blinkPad, 9);
    // The combo shows the stored source again.
    EXPECT_EQ(ui().face[3].source->currentData().toInt(), 9);
}

TEST_F(MotionKeyCapture, BlinkKeyShowsAfterOffAndASecondKeyReplacesIt)
{
    startBlinkCapture();
    QTest::keyClick(other.get(), Qt::Key_B);
    QComboBox* combo = ui().face[3].source;
    // The key code itself is stored, in the same field as the controller sources: Qt::Key_B is 66.
    EXPECT_EQ(binding().blinkPad, 66);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Off"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("B"));
    EXPECT_EQ(combo->itemData(1).toInt(), 66);
    EXPECT_EQ(combo->currentIndex(), 1);

    // Started again with B still in the list, so C has to replace that entry and not join it.
    startBlinkCapture();
    QTest::keyClick(other.get(), Qt::Key_C);
    EXPECT_EQ(binding().blinkPad, int(Qt::Key_C));
    EXPECT_EQ(combo->findData(66), -1);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("C"));
    EXPECT_EQ(combo->currentIndex(), 1);
    // Counts the entries that are keys. Qt's codes for printable keys begin at 32 with the space,
    // so data above 31 is taken as a key.
    int keys = 0;
    for (int i = 0; i < combo->count(); ++i)
        keys += combo->itemData(i).toInt() > 31 ? 1 : 0;
    EXPECT_EQ(keys, 1);

    // Back to a controller source: the key entry goes.
    choose(combo, 7);
    // The refresh has to drop the key entry, since the binding no longer holds a key.
    refresh();
    EXPECT_EQ(combo->findData(int(Qt::Key_C)), -1);
}

TEST_F(MotionKeyCapture, ClosingIsRefusedUnlessTheApplicationQuits)
{
    QSignalSpy requested(panel.get(), &MotionPanel::closeRequested);
    // Set by hand so the refused close can be seen to end the library preview along with the key
    // capture.
    d.motion.libraryPreview = true;
    startBlinkCapture();
    // close() gives false when the widget turns the close event down. The panel asks through
    // closeRequested and stays visible.
    EXPECT_FALSE(panel->close());
    EXPECT_EQ(requested.count(), 1);
    EXPECT_FALSE(d.motion.libraryPreview);
    EXPECT_FALSE(panel->keyCaptureActive());
    EXPECT_TRUE(panel->isVisible());

    Utilities::setApplicationQuitting(true);
    d.motion.libraryPreview = true;
    EXPECT_TRUE(panel->close());
    // Still 1: when the application quits, the panel closes without asking. The library preview
    // flag, set again above, is left alone on this path.
    EXPECT_EQ(requested.count(), 1);
    EXPECT_TRUE(d.motion.libraryPreview);
}

// ---- face rows ---------------------------------------------------------------------------------

TEST_F(MotionPanelTest, TurnSpeedRowShowsForPressSources)
{
    // Row 4 of the face rows is the turn. Its source starts as the camera, which has no speed row.
    binding().turn = kFace;
    binding().turnChannel = kSmile;
    binding().turnSpeed = 40;
    refresh();
    EXPECT_TRUE(shown(ui().face[4].source));
    EXPECT_FALSE(shown(ui().face[4].speedRow));
    choose(ui().face[4].source, 9); // "A"
    EXPECT_EQ(binding().turnPad, 9);
    EXPECT_TRUE(shown(ui().face[4].speedRow));
    // The speed of 40 was stored before the row was visible and has to be there when it appears.
    EXPECT_EQ(ui().face[4].speed->value(), 40);
    ui().face[4].speed->setValue(70);
    EXPECT_EQ(binding().turnSpeed, 70);
    choose(ui().face[4].source, 0); // "Camera"
    EXPECT_EQ(binding().turnPad, 0);
    EXPECT_FALSE(shown(ui().face[4].speedRow));
    choose(ui().face[4].source, -14); // "A/D" is a key pair
    EXPECT_TRUE(shown(ui().face[4].speedRow));
}

// A channel the clip no longer has gives way to its first one. That is no change of the person's:
// a project just opened stays unmodified; a channel the person picks marks it.
TEST_F(MotionPanelTest, FaceChannelsFollowTheClip)
{
    // Two cases at once: the blink sits on a clip without channels, the nod on one whose channels
    // do not include the stored name.
    binding().blink = kHat;
    binding().nod = kFace;
    binding().nodChannel = QStringLiteral("Vanished");
    d.sceneModified = false;
    refresh();
    EXPECT_FALSE(d.sceneModified);
    QComboBox* blink = ui().face[3].channel;
    EXPECT_TRUE(shown(blink));
    EXPECT_EQ(blink->count(), 1);
    EXPECT_EQ(blink->currentText(), QStringLiteral("No morphs"));
    // The combo of a face row stays enabled with "No morphs" in it, while in the expression rows
    // the same text comes with a disabled combo.
    EXPECT_TRUE(blink->isEnabled());
    EXPECT_TRUE(shown(ui().skewRow));
    EXPECT_EQ(ui().face[3].chip->text(), QStringLiteral("Blink  Hat"));

    QComboBox* nod = ui().face[5].channel;
    EXPECT_EQ(nod->count(), 2);
    EXPECT_EQ(nod->currentText(), kBlink);
    // The refresh stored the clip's first channel in the binding, so the stored name and the shown
    // one agree again.
    EXPECT_EQ(binding().nodChannel, kBlink);
    EXPECT_FALSE(shown(ui().face[4].channel));
    nod->setCurrentIndex(1);
    EXPECT_EQ(binding().nodChannel, kSmile);
    // Same field, but this time changed by a choice in the combo, and that counts as an edit of
    // the scene.
    EXPECT_TRUE(d.sceneModified);
    d.sceneModified = false;
}

TEST_F(MotionPanelTest, MouthChipOpensTheMouthSetupOnlyForAMappedMouth)
{
    std::vector<bool> opened; // forSelection of each opening
    // The opener is shared by the whole process. It is kept here and put back at the end, because
    // the replacement captures a local of this test.
    const MouthWindowOpener before = mouthWindowOpener();
    mouthWindowOpener() = [&](Director&, bool forSelection) { opened.push_back(forSelection); };

    // Without a mouth the chip arms the mouth target.
    ui().face[6].chip->click();
    // Target 6 is the mouth. Face targets count 0 as "none armed", unlike parts and expressions,
    // which use -1.
    EXPECT_EQ(armedMotionFace(d), 6);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown(ui().segmentBox));
    // The next segment choice maps it (and the setup opens from there).
    assignMotionSegment(d, kHat);
    EXPECT_EQ(binding().mouth, kHat);
    EXPECT_EQ(armedMotionFace(d), 0);
    EXPECT_EQ(ui().face[6].chip->text(), QStringLiteral("Mouth  Hat"));
    EXPECT_TRUE(shown(ui().face[6].clear));
    // Mapping the mouth may have opened the setup already, so the list is emptied to count the
    // chip's own clicks.
    opened.clear();

    // With the mouth mapped the chip opens the setup for it at once and arms nothing.
    ui().face[6].chip->click();
    // The setup is opened with forSelection false.
    EXPECT_EQ(opened, (std::vector<bool>{false}));
    EXPECT_EQ(armedMotionFace(d), 0);
    // Armed already: the click disarms it on the way.
    d.motion.armedFace = 6;
    ui().face[6].chip->click();
    // The second click opens the setup again although the target was armed, and it must not stay
    // armed, or the next segment chosen would replace the mouth.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(armedMotionFace(d), 0);

    // A mouth segment the figure no longer has counts as none.
    binding().mouth = 77;
    refresh();
    ui().face[6].chip->click();
    // Still two openings. No segment has the id 77, so the click arms the target as it does for a
    // mouth that was never mapped.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(armedMotionFace(d), 6);

    binding().mouth = kHat;
    ui().face[6].clear->click();
    EXPECT_EQ(binding().mouth, -1);
    // Put back before the local list goes out of scope, since the installed lambda writes to it.
    mouthWindowOpener() = before;
}

// ---- expression rows ---------------------------------------------------------------------------

MotionExpression expression(int segment, const QString& channel, int source, int speed = 90)
{
    // A segment of -1 means no clip is chosen, and a source of -1 means off. The other values pass
    // through unchecked.
    MotionExpression e;
    e.segment = segment;
    e.channel = channel;
    e.source = source;
    e.speed = speed;
    return e;
}

TEST_F(MotionPanelTest, ExpressionKeyShowsJustBeforeKeyChoice)
{
    // 66 is Qt::Key_B. A key is not one of the fixed sources, so the combo needs an extra entry
    // for it.
    binding().expressions = {expression(kFace, kSmile, 66)};
    refresh();
    ASSERT_EQ(ui().expressions.size(), 1u);
    QComboBox* source = ui().expressions[0].source;
    const int key = source->findData(66);
    ASSERT_GE(key, 0);
    EXPECT_EQ(source->itemText(key), QStringLiteral("B"));
    // The entry for the stored key stands directly before "Key…", unlike in the blink's combo,
    // where it follows "Off".
    EXPECT_EQ(source->findData(-20), key + 1);
    EXPECT_EQ(source->currentIndex(), key);
    EXPECT_TRUE(shown(ui().expressions[0].speedRow));
    EXPECT_EQ(ui().expressions[0].morph->currentText(), kSmile);
}

TEST_F(MotionPanelTest, RemovingTheFirstOfTwoExpressionsLeavesRowZero)
{
    // The two expressions differ in clip, so the chip's text tells which of them is left.
    binding().expressions = {expression(kFace, kSmile, 3), expression(kHat, QString(), 9)};
    refresh();
    ASSERT_EQ(ui().expressions.size(), 2u);
    ui().expressions[0].remove->click();
    ASSERT_EQ(binding().expressions.size(), 1u);
    // Checked without a refresh by the test: removing the expression has to bring the rows into
    // line at once.
    ASSERT_EQ(ui().expressions.size(), 1u);
    EXPECT_EQ(ui().expressions[0].chip->text(), QStringLiteral("Hat"));
    // The row speaks for expression 0 now.
    ui().expressions[0].chip->click();
    // What used to be row 1 must now act on expression 0. An index remembered from before the
    // removal would arm or change an expression that no longer exists.
    EXPECT_EQ(armedMotionExpression(d), 0);
    ui().expressions[0].speed->setValue(33);
    EXPECT_EQ(binding().expressions[0].speed, 33);
}

TEST_F(MotionPanelTest, ExpressionRowsWithoutAClipOrMorphs)
{
    // Three states in one list: no clip, a clip without channels, and a clip without the stored
    // channel.
    binding().expressions = {expression(-1, QString(), -1), expression(kHat, QString(), 3),
                             expression(kFace, QStringLiteral("Vanished"), 3)};
    d.sceneModified = false;
    refresh();
    // The vanished channel's replacement below is no change of the person's.
    EXPECT_FALSE(d.sceneModified);
    ASSERT_EQ(ui().expressions.size(), 3u);
    const MotionPanel::ExpressionRow& none = ui().expressions[0];
    // Without a clip the chip and the combo show what belongs there, "Clip" and "Morph", and there
    // is nothing to clear.
    EXPECT_EQ(none.chip->text(), QStringLiteral("Clip"));
    EXPECT_TRUE(none.chip->property("empty").toBool());
    EXPECT_FALSE(shown(none.clear));
    EXPECT_EQ(none.morph->currentText(), QStringLiteral("Morph"));
    EXPECT_FALSE(none.morph->isEnabled());

    const MotionPanel::ExpressionRow& hat = ui().expressions[1];
    EXPECT_EQ(hat.morph->currentText(), QStringLiteral("No morphs"));
    EXPECT_FALSE(hat.morph->isEnabled());
    // A clip is mapped even though it has no morphs, so it can be cleared.
    EXPECT_TRUE(shown(hat.clear));

    // The vanished name gives way to Blink, the first channel of the clip, in the binding as well
    // as in the combo.
    EXPECT_EQ(binding().expressions[2].channel, kBlink);
    EXPECT_EQ(ui().expressions[2].morph->currentText(), kBlink);
}

TEST_F(MotionPanelTest, ExpressionSourceShowsTheSpeedOnlyForPresses)
{
    binding().expressions = {expression(kFace, kSmile, 3)};
    refresh();
    // Source 3 is not a press, so the speed has no use. Button 9 below is one and brings the row
    // up, and turning the source off hides it again.
    EXPECT_FALSE(shown(ui().expressions[0].speedRow));
    choose(ui().expressions[0].source, 9); // "A"
    EXPECT_EQ(binding().expressions[0].source, 9);
    EXPECT_TRUE(shown(ui().expressions[0].speedRow));
    choose(ui().expressions[0].source, -1); // "Off"
    EXPECT_EQ(binding().expressions[0].source, -1);
    EXPECT_FALSE(shown(ui().expressions[0].speedRow));
}

TEST_F(MotionPanelTest, ClickingTheArmedExpressionsChipDisarmsIt)
{
    // Adding an expression arms it right away, so the next segment chosen becomes its clip with no
    // click on the chip.
    ui().addExpression->click();
    ASSERT_EQ(binding().expressions.size(), 1u);
    EXPECT_EQ(armedMotionExpression(d), 0);
    ASSERT_EQ(ui().expressions.size(), 1u);
    EXPECT_TRUE(ui().expressions[0].chip->isChecked());
    ui().expressions[0].chip->click();
    // The chip works as a switch: it is checked while its expression is armed, and a click then
    // lets go without choosing a segment.
    EXPECT_EQ(armedMotionExpression(d), -1);
    EXPECT_FALSE(ui().expressions[0].chip->isChecked());
}

TEST_F(MotionKeyCapture, ExpressionKeyCaptureEscapeAndModifiers)
{
    // Button 9 is a press and would show the speed row, so a hidden row below is due to the
    // capture alone.
    binding().expressions = {expression(kFace, kSmile, 9)};
    refresh();
    choose(ui().expressions[0].source, -20);
    EXPECT_TRUE(panel->keyCaptureActive());
    EXPECT_FALSE(shown(ui().expressions[0].speedRow));
    EXPECT_EQ(ui().status->text(),
              QStringLiteral("Press a key for this expression. Escape cancels."));
    // The panel's refresh (each camera or Follow tick runs it) leaves the prompt up, and the row
    // still waits: no speed row, "Key…" in its box.
    panel->updatePreview();
    refresh();
    EXPECT_EQ(ui().status->text(),
              QStringLiteral("Press a key for this expression. Escape cancels."));
    EXPECT_TRUE(panel->keyCaptureActive());
    ASSERT_EQ(ui().expressions.size(), 1u);
    EXPECT_FALSE(shown(ui().expressions[0].speedRow));
    EXPECT_EQ(ui().expressions[0].source->currentData().toInt(), -20);
    QTest::keyClick(other.get(), Qt::Key_K, Qt::ShiftModifier);
    EXPECT_TRUE(panel->keyCaptureActive());
    QTest::keyClick(other.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->keyCaptureActive());
    // The stored source was not touched while the key was awaited, so Escape has it to go back to.
    EXPECT_EQ(binding().expressions[0].source, 9);
    EXPECT_EQ(ui().expressions[0].source->currentData().toInt(), 9);

    // A second capture on the same row shows that the cancelled one left nothing behind that
    // blocks it.
    choose(ui().expressions[0].source, -20);
    QTest::keyClick(other.get(), Qt::Key_G);
    EXPECT_EQ(binding().expressions[0].source, int(Qt::Key_G));
    EXPECT_EQ(ui().expressions[0].source->currentText(), QStringLiteral("G"));
}

// ---- the camera preview ------------------------------------------------------------------------

TEST(MotionPreviewGeometry, PictureSizeAndRingSize)
{
    // A width of 300 is raised to 320, and the height follows the picture: 320 * 480 / 640 = 240.
    // A width of 400 is used as it is and gives 300.
    EXPECT_EQ(MotionPanel::previewImageSize(QSize(640, 480), 300), QSize(320, 240));
    EXPECT_EQ(MotionPanel::previewImageSize(QSize(640, 480), 400), QSize(400, 300));
    EXPECT_EQ(MotionPanel::gestureRingSize(QSize(1280, 720)), 180);
    // The ring does not shrink in step with the picture: going from 720 rows to 120 would turn 180
    // into 30, but 48 is used.
    EXPECT_EQ(MotionPanel::gestureRingSize(QSize(160, 120)), 48);
}

// The colour on the ring's centre line at a clock angle (degrees clockwise from 12 o'clock).
QColor ringColourAt(const QImage& image, double clockDegrees)
{
    // Finds the ring as drawGestureRing places it: centred across, its box starting 8% down from
    // the top, s being the diameter. If the drawing is moved, this has to move with it, or the
    // tests sample the background.
    const int s = MotionPanel::gestureRingSize(image.size());
    const double cx = image.width() * 0.5;
    const double cy = image.height() * 0.08 + s * 0.5;
    const double a = clockDegrees * 3.14159265358979323846 / 180.0;
    // Sine gives x and cosine gives y because the angle starts at 12 o'clock, and the minus for y
    // is there because image rows run downwards. At 90 degrees the point lies s/2 to the right of
    // the centre.
    const int x = int(std::lround(cx + std::sin(a) * s * 0.5));
    const int y = int(std::lround(cy - std::cos(a) * s * 0.5));
    return image.pixelColor(x, y);
}

bool reddish(const QColor& c)
{
    // The limits are loose, so a blend with the background still counts. Grey and white fail
    // because their three channels are equal.
    return c.red() > 180 && c.green() < 120 && c.blue() < 120;
}

bool greenish(const QColor& c)
{
    return c.green() > 140 && c.red() < 120 && c.blue() < 160;
}

TEST(MotionPreviewRing, HomeJustSetDrawsAFullGreenRing)
{
    QImage black(640, 480, QImage::Format_RGB32);
    black.fill(Qt::black);
    // Both progress values are 0, so the full ring can come from nothing but the flag for a home
    // just set.
    const QImage ring = MotionPanel::drawGestureRing(black, 0.0, 0.0, true);
    for (double deg : {20.0, 135.0, 180.0, 225.0, 340.0}) // the label crosses 3 and 9
        EXPECT_TRUE(greenish(ringColourAt(ring, deg))) << deg;
    // The label is white text inside the ring's box.
    const int s = MotionPanel::gestureRingSize(black.size());
    int white = 0;
    // Scans the rows of the ring's box but leaves out a fifth of its width on each side, where the
    // ring itself runs.
    for (int y = int(480 * 0.08); y < int(480 * 0.08) + s; ++y)
        for (int x = 320 - s / 2 + s / 5; x < 320 + s / 2 - s / 5; ++x)
            white += ring.pixelColor(x, y).lightness() > 200 ? 1 : 0;
    // A low limit, since the number of white pixels depends on the font. It asks for some text,
    // not for a certain one.
    EXPECT_GT(white, 20);
}

TEST(MotionPreviewRing, HalfARecordGestureDrawsARedHalfRingClockwise)
{
    QImage black(640, 480, QImage::Format_RGB32);
    black.fill(Qt::black);
    // The record gesture stands at 0.5 and the home gesture at 0.8. The ring has to show the
    // first, in red and up to 6 o'clock, with no trace of the second.
    const QImage ring = MotionPanel::drawGestureRing(black, 0.5, 0.8, false);
    for (double deg : {30.0, 90.0, 150.0})
        EXPECT_TRUE(reddish(ringColourAt(ring, deg))) << deg;
    // The sampled angles keep 30 degrees away from both ends of the arc, so its caps and soft
    // edges do not matter.
    for (double deg : {210.0, 270.0, 330.0}) {
        const QColor c = ringColourAt(ring, deg);
        EXPECT_FALSE(reddish(c)) << deg;
        EXPECT_FALSE(greenish(c)) << deg;
        EXPECT_GT(c.lightness(), 40) << deg; // the faint white track
    }
}

TEST_F(MotionPanelTest, PreviewWindowFollowsShowCameraAndTheCamera)
{
    ManualClock clock(50'000);
    // The flag and the frame are set by hand. No camera is listed, so no other picture can arrive
    // during the test.
    d.motion.cameraOn = true;
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::black);
    d.motion.cameraFrame = frame;
    ui().showCamera->click();
    // The window is made on demand, so it may be null until the box is ticked with the camera on.
    ASSERT_NE(ui().preview, nullptr);
    EXPECT_TRUE(ui().preview->isVisible());
    EXPECT_EQ(ui().preview->windowTitle(), QStringLiteral("Camera"));
    panel->updatePreview();
    // The picture is as wide as the label but at least 320, and its height keeps the 480 to 640
    // shape of the frame.
    const QSize label(std::max(320, ui().previewLabel->width()),
                      std::max(320, ui().previewLabel->width()) * 480 / 640);
    EXPECT_EQ(ui().previewLabel->pixmap().size(), label);

    // A record gesture half held draws its ring; while recording it does not.
    d.motion.filter.recordProgress = 0.5f;
    panel->updatePreview();
    QImage shownImage = ui().previewLabel->pixmap().toImage();
    // The frame is black, so a red pixel can come from the ring alone. Every second row and column
    // is enough to find it.
    const auto anyRed = [](const QImage& image) {
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (reddish(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    // Shows that the search does find the ring. Without this the later check for no red could pass
    // on an empty picture.
    EXPECT_TRUE(anyRed(shownImage));
    // From here the panel is told that a take is recording, while the gesture progress stays at
    // 0.5.
    panel->setTakeControls(
        {[] { return true; }, [] { return false; }, [] { return 0; }, [](bool) {}});
    panel->updatePreview();
    EXPECT_FALSE(anyRed(ui().previewLabel->pixmap().toImage()));

    // The camera off: the next refresh hides the window, and the box stays checked.
    d.motion.cameraOn = false;
    refresh();
    EXPECT_FALSE(ui().preview->isVisible());
    EXPECT_TRUE(ui().showCamera->isChecked());
    // Nothing but the camera changes here: the box is still ticked, so the window has to come back
    // by itself.
    d.motion.cameraOn = true;
    refresh();
    EXPECT_TRUE(ui().preview->isVisible());
}

// "Mirror" turns the preview's picture over left to right, as the stage mirrors the performer.
TEST_F(MotionPanelTest, ThePreviewShowsTheCameraMirroredWhileMirrorIsOn)
{
    d.motion.cameraOn = true;
    // Red on the camera's left, blue on its right.
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    // The left 32 of 64 columns become red and the rest stay blue, so a flip from left to right
    // swaps the two colours exactly.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width() / 2; ++x)
            frame.setPixelColor(x, y, Qt::red);
    d.motion.cameraFrame = frame;
    ui().showCamera->click();
    ASSERT_NE(ui().preview, nullptr);
    ASSERT_TRUE(ui().preview->isVisible());
    const auto sides = [&] {
        panel->updatePreview();
        // The samples lie at one eighth and seven eighths of the width, far from the middle, where
        // scaling may blend red and blue.
        const QImage shown = ui().previewLabel->pixmap().toImage();
        const int y = shown.height() / 2;
        return std::pair{shown.pixelColor(shown.width() / 8, y).rgb(),
                         shown.pixelColor(shown.width() * 7 / 8, y).rgb()};
    };
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb blue = QColor(Qt::blue).rgb();
    // Starts from mirror off whatever the default is, so the three checks below always run in the
    // same order.
    if (ui().mirror->isChecked())
        ui().mirror->click();
    ASSERT_FALSE(d.motionSettings.mirror);
    EXPECT_EQ(sides(), std::pair(red, blue));
    ui().mirror->click();
    ASSERT_TRUE(d.motionSettings.mirror);
    EXPECT_EQ(sides(), std::pair(blue, red));
    // Switching back must give the first picture again, which would fail if the flip were kept in
    // the stored frame.
    ui().mirror->click();
    EXPECT_EQ(sides(), std::pair(red, blue));
}

TEST_F(MotionPanelTest, ClosingThePreviewUnchecksShowCameraOnly)
{
    d.motion.cameraOn = true;
    ui().showCamera->click();
    ASSERT_NE(ui().preview, nullptr);
    // Copies taken before closing, so that any setting or follow state changed along with the
    // preview shows up.
    const MotionCaptureSettings settings = d.motionSettings;
    const bool following = d.motion.following;
    // The box has to follow the window: if it stayed ticked, the next refresh with the camera on
    // would open the preview again.
    ui().preview->reject(); // the window's close button
    EXPECT_FALSE(ui().showCamera->isChecked());
    EXPECT_FALSE(ui().preview->isVisible());
    EXPECT_TRUE(d.motion.cameraOn);
    EXPECT_EQ(d.motion.following, following);
    EXPECT_TRUE(d.motionSettings == settings);
}

TEST_F(MotionPanelTest, CameraOffNeverOpensThePreview)
{
    ui().showCamera->click();
    EXPECT_TRUE(ui().showCamera->isChecked());
    // Both outcomes are allowed: the window was not made at all, or it was made and is kept
    // hidden.
    EXPECT_TRUE(ui().preview == nullptr || !ui().preview->isVisible());
}

// A key capture asked for and then left another way ends there: the next plain key pressed
// anywhere reaches its widget, and nothing is stored as a source.
TEST_F(MotionKeyCapture, GoingAnotherWayEndsTheCapture)
{
    // One way out of a capture, with what the binding has to hold afterwards. The last two fields
    // are checked only when remainingExpression is set.
    struct Branch
    {
        const char* name;
        std::function<void()> leave;
        int blinkAfter;              // the blink source afterwards
        QString remainingExpression; // the channel of the one expression left, if any
        int expressionSourceAfter;
    };
    const std::vector<Branch> branches = {
        {"another choice in the same combo", [&] { choose(ui().face[3].source, 9); }, 9, {}, 0},
        {"another choice in an expression's combo",
         [&] {
             // Branches on an expression start their own capture inside the step, since the shared
             // start below is for the blink.
             choose(ui().expressions[0].source, -20);
             choose(ui().expressions[0].source, 9);
         },
         0,
         {},
         0},
        {"the expression row removed",
         [&] {
             choose(ui().expressions[0].source, -20);
             ui().expressions[0].remove->click();
         },
         0, kBlink, 4},
        {"the panel put away", [&] { panel->hide(); }, 0, {}, 0},
        {"another figure chosen",
         [&] {
             d.selectedFigures = {99};
             refresh();
         },
         0,
         {},
         0},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.name);
        // Each round restores what the one before may have changed: the blink's source, both
        // expressions, the selection, and the panel, which one branch hides.
        binding().blinkPad = 0;
        binding().expressions = {expression(kFace, kSmile, 3), expression(kFace, kBlink, 4)};
        d.selectedFigures = {kFigure};
        panel->show();
        refresh();
        other->clear();
        // The branch's name decides here. One with "expression" in it is left to start its own
        // capture, so renaming a branch can change what it tests.
        if (std::string(b.name).find("expression") == std::string::npos)
            startBlinkCapture();
        b.leave();
        EXPECT_FALSE(panel->keyCaptureActive());
        QTest::keyClick(other.get(), Qt::Key_G);
        // The plain G arrives as a small letter in the other window, which proves that no capture
        // was left to take it.
        EXPECT_EQ(other->text(), QStringLiteral("g"));
        d.selectedFigures = {kFigure};
        EXPECT_EQ(binding().blinkPad, b.blinkAfter);
        if (!b.remainingExpression.isEmpty()) {
            // Removing row 0 leaves the second expression, Blink with source 4. A key stored by
            // mistake would show in that source.
            ASSERT_EQ(binding().expressions.size(), 1u);
            EXPECT_EQ(binding().expressions[0].channel, b.remainingExpression);
            EXPECT_EQ(binding().expressions[0].source, b.expressionSourceAfter);
        }
    }
}

// Ended by anything but a key, a capture leaves no control and no status waiting for one.
TEST_F(MotionKeyCapture, ACaptureEndedAnotherWayShowsTheStoredSourcesAgain)
{
    const QString blinkPrompt = QStringLiteral("Press a key for blink. Escape cancels.");
    const QString expressionPrompt =
        QStringLiteral("Press a key for this expression. Escape cancels.");
    struct Branch
    {
        const char* name;
        bool blinkCapture; // else the first expression's
        std::function<void()> leave;
        int blinkAfter;
    };
    // The stored blink source is 9 in each round. Just one branch picks another for it, 8, and the
    // others have to leave the 9 alone while they end the capture elsewhere.
    const std::vector<Branch> branches = {
        {"blink, then an expression's combo", true, [&] { choose(ui().expressions[1].source, 7); },
         9},
        {"an expression, then another expression's combo", false,
         [&] { choose(ui().expressions[1].source, 7); }, 9},
        {"an expression, then the blink combo", false, [&] { choose(ui().face[3].source, 8); }, 8},
        {"blink, then the panel put away and shown again", true,
         [&] {
             panel->hide();
             panel->show();
         },
         9},
    };
    for (const Branch& b : branches) {
        SCOPED_TRACE(b.name);
        binding().blinkPad = 9;
        // The first expression has button 9, a press, so its speed row is hidden during its
        // capture and due back afterwards.
        binding().expressions = {expression(kFace, kSmile, 9), expression(kFace, kBlink, 4)};
        d.selectedFigures = {kFigure};
        panel->show();
        refresh();
        if (b.blinkCapture)
            startBlinkCapture();
        else
            choose(ui().expressions[0].source, -20);
        // Makes sure a capture is really waiting, otherwise the checks after leaving would pass
        // without testing anything.
        ASSERT_EQ(ui().status->text(), b.blinkCapture ? blinkPrompt : expressionPrompt);
        b.leave();
        // No refresh comes between leaving and the checks, so ending the capture has to restore
        // the combos, the speed row and the status line by itself.
        ASSERT_FALSE(panel->keyCaptureActive());

        // Each combo reads what the binding holds, never "Key…".
        ASSERT_EQ(binding().expressions.size(), 2u);
        ASSERT_EQ(ui().expressions.size(), 2u);
        EXPECT_EQ(binding().blinkPad, b.blinkAfter);
        EXPECT_EQ(ui().face[3].source->currentData().toInt(), b.blinkAfter);
        EXPECT_EQ(ui().expressions[0].source->currentData().toInt(), 9);
        EXPECT_EQ(binding().expressions[0].source, 9);
        // The first expression's source is a press again: its speed row is back.
        EXPECT_TRUE(shown(ui().expressions[0].speedRow));
        // Both prompts are ruled out, as several branches move from one kind of capture to the
        // other's control.
        EXPECT_NE(ui().status->text(), blinkPrompt);
        EXPECT_NE(ui().status->text(), expressionPrompt);
    }
}

} // namespace motionpaneltest
