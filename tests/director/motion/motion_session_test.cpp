// The live motion session through the Director's operations: the camera with a simulated
// webcam, samples from the stand-in tracking library, the settings, the rest-position readout,
// morph scaling and following on input alone.
#include "director/motion_scene.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "model/group.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
#include "seams/manual_clock.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

using namespace vkmotion;

namespace {

// The program's folder for a tracker: the stand-in library and model files telling it what the
// camera sees.
struct TrackerHome
{
    // The folder starts empty and is deleted with this object, so a tracker built on it finds no
    // library until install() has run.
    QTemporaryDir dir{vktest::testTempDir() + QStringLiteral("/motion-XXXXXX")};

    void install(const QByteArray& pose)
    {
        const QString source = QCoreApplication::applicationDirPath() +
                               QStringLiteral("/fake_tracking/full/libmediapipe.so");
        ASSERT_TRUE(QFile::copy(source, dir.path() + QStringLiteral("/libmediapipe.so")))
            << source.toStdString();
        write(QStringLiteral("pose_landmarker_lite.task"), pose);
        write(QStringLiteral("face_landmarker.task"), {});
    }
    void write(const QString& name, const QByteArray& text)
    {
        // The file closes when it goes out of scope, so the text is on disk by the time write()
        // returns.
        QFile file(dir.path() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// Polls until the condition holds or about five real seconds have passed. The condition is tested
// before the time limit, so one that already holds returns true at once, without any event being
// processed.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        // Timers and queued calls on this thread run only while events are processed; with a plain
        // sleep the session would not advance and the wait would time out.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// What the session adds to a camera message while the tracking library is missing too.
const QString kAndNoLibrary = QStringLiteral(
    " Put libmediapipe next to the app, with pose_landmarker_lite.task and face_landmarker.task.");

// Describes a working device whose name and id both come from the given id: "a" gives "Cam a". Its
// picture is a uniform opaque grey, 64 by 48, with rows of 64 * 4 = 256 bytes.
SimulatedWebcamDevice camera(const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam ") + id;
    device.uniqueId = id;
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    return device;
}

// Gives every test a Director whose tracker and webcam the test can replace. The Director gets
// only a raw tracker pointer and a callback for the webcam, so the fixture must own both for as
// long as the session may use them. The folder is declared before the tracker and therefore
// outlives it.
struct Session : MotionScene
{
    TrackerHome home;
    std::unique_ptr<MotionTracker> tracker;
    std::unique_ptr<Webcam> webcam;
    // Points into the backend owned by webcam, so it is valid only until the next useCameras() or
    // the reset in TearDown().
    SimulatedWebcamCapture* sim = nullptr;

    // The defaults are a tracker without its library and a webcam with no devices; tests that need
    // more call install(), useTracker() or useCameras() themselves.
    void SetUp() override
    {
        MotionScene::SetUp();
        useTracker();
        useCameras({});
    }
    void TearDown() override
    {
        // The camera goes off first, while the tracker and webcam it works with still exist; they
        // are released only after the base fixture has finished.
        d.setMotionCamera(false);
        // StopMotion is a single shared instance, so a flag left set here would carry over into
        // later tests.
        StopMotion::instance().setUsingWebcam(false);
        MotionScene::TearDown();
        tracker.reset();
        webcam.reset();
    }
    // Replaces the tracker and points the Director at the new one in the same step, because
    // assigning the unique_ptr destroys the old tracker.
    void useTracker()
    {
        tracker = std::make_unique<MotionTracker>(home.dir.path());
        d.motion.tracker = tracker.get();
    }
    void useCameras(std::vector<SimulatedWebcamDevice> devices)
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(devices));
        // The pointer has to be taken before the move below, which leaves backend empty.
        sim = backend.get();
        webcam = std::make_unique<Webcam>(std::move(backend));
        // The callback reads the member each time it is called, so it returns the current webcam.
        // Setting it again here also undoes a test's own null source.
        d.motion.webcamSource = [this] { return webcam.get(); };
    }
};

TEST_F(Session, CameraWithoutADeviceStaysOnAndSaysSo)
{
    d.setMotionCamera(true);
    EXPECT_TRUE(d.motion.cameraOn);
    EXPECT_TRUE(d.motionCaptureRunning);
    // No camera and no tracking library either: both are said at once.
    EXPECT_EQ(d.motionStatus(), QStringLiteral("No camera found.") + kAndNoLibrary);
    // Only the files change between the two readings, so the message is worked out anew on each
    // call and drops the library part as soon as the files are there.
    home.install({});
    EXPECT_EQ(d.motionStatus(), QStringLiteral("No camera found."));
    ASSERT_NE(d.motion.timer, nullptr);
    EXPECT_TRUE(d.motion.timer->isActive());

    // Both flags are set by hand to show that turning the camera off clears them, along with
    // stopping the timer.
    d.motion.following = true;
    d.motion.drive.active = true;
    d.setMotionCamera(false);
    EXPECT_FALSE(d.motion.cameraOn);
    EXPECT_FALSE(d.motion.following);
    EXPECT_FALSE(d.motion.drive.active);
    EXPECT_FALSE(d.motion.timer->isActive());
    EXPECT_FALSE(d.motionCaptureRunning);
    EXPECT_EQ(d.motionStatus(), QStringLiteral("Camera is off."));
}

TEST_F(Session, WithoutAWebcamObjectNoCameraIsAvailable)
{
    // A source that returns null is a different case from a webcam with an empty device list, and
    // it has its own message.
    d.motion.webcamSource = [] { return static_cast<Webcam*>(nullptr); };
    d.setMotionCamera(true);
    EXPECT_EQ(d.motionStatus(), QStringLiteral("No camera is available.") + kAndNoLibrary);
}

TEST_F(Session, ACameraThatRefusesToOpenIsToldInWords)
{
    SimulatedWebcamDevice refusing = camera(QStringLiteral("a"));
    // The device is still listed, so the failure comes from opening it and not from finding no
    // camera; the session stays on all the same.
    refusing.refusesOpen = true;
    useCameras({refusing});
    d.setMotionCamera(true);
    EXPECT_TRUE(d.motion.cameraOn);
    EXPECT_EQ(d.motionStatus(), QStringLiteral("The camera did not open.") + kAndNoLibrary);
}

TEST_F(Session, TheStopMotionCameraIsBorrowedAndLeftOpen)
{
    // The borrowed camera sends no picture yet, so the message stays up.
    SimulatedWebcamDevice quiet = camera(QStringLiteral("b"));
    quiet.firstFrame = SimulatedWebcamFrame();
    useCameras({camera(QStringLiteral("a")), quiet});
    // Opened by the test before the session starts, as stop motion would have done, so the session
    // finds a camera already in use.
    ASSERT_TRUE(webcam->initWebcam(1));
    webcam->deviceId = QStringLiteral("b");
    StopMotion::instance().setUsingWebcam(true);
    d.setMotionCamera(true);
    EXPECT_EQ(d.motionStatus(), QStringLiteral("Using the stop-motion camera.") + kAndNoLibrary);
    // The index started at 0 and now follows the borrowed device: id "b" is second in the list,
    // which gives 1.
    EXPECT_EQ(d.motion.cameraIndex, 1);
    d.setMotionCamera(false);
    // The session closes only a camera it opened itself; closing this one would cut off stop
    // motion.
    EXPECT_TRUE(webcam->isOpen());
}

TEST_F(Session, ItsOwnCameraIsOpenedAndClosedAgain)
{
    useCameras({camera(QStringLiteral("a"))});
    d.setMotionCamera(true);
    EXPECT_TRUE(webcam->isOpen());
    EXPECT_EQ(sim->openCount(), 1);
    d.setMotionCamera(false);
    EXPECT_FALSE(webcam->isOpen());
    // The last picture is dropped too, so no stale image remains once the camera is off.
    EXPECT_TRUE(d.motion.cameraFrame.isNull());
}

TEST_F(Session, AMappedFigureMovesLiveAsSamplesArrive)
{
    // Both shoulders above their elbows: the upper arms point straight down, 90 degrees.
    home.install("landmark 11 0.6 0.3 0.9\nlandmark 13 0.6 0.5 0.9\n"
                 "landmark 12 0.4 0.3 0.9\nlandmark 14 0.4 0.5 0.9\n");
    // A fresh tracker is made after the files are in place, replacing the one SetUp() built on the
    // empty folder.
    useTracker();
    useCameras({camera(QStringLiteral("a"))});
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    // Only bone 1 is mapped. Bone 2 is its child and has no part of its own.
    d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm] = 1;
    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);

    // Samples arrive some time after the camera opens, so the drive has to be waited for before
    // the pose is read.
    ASSERT_TRUE(waitFor([&] { return d.motion.drive.active; }));
    EXPECT_TRUE(d.motion.drive.tracked);
    const Frame shown = d.getFinalFrame(0, 0, false);
    // Strength is at its default of 100 and smoothing at 0, so the bone takes the full measured
    // angle, going from 0 to 90 degrees, with no easing.
    EXPECT_NEAR(angleOf(shown.figures[0], 1), deg(90), 1e-6);
    // The unmapped child reads 90 as well, since it turns along with its parent.
    EXPECT_NEAR(angleOf(shown.figures[0], 2), deg(90), 1e-6);
    EXPECT_FALSE(d.motion.cameraFrame.isNull());
    // The document is untouched.
    EXPECT_DOUBLE_EQ(angleOf(d.layers[0].frames[0].figures[0], 1), 0.0);
}

TEST_F(Session, StrengthAndSmoothingAreClamped)
{
    struct Case
    {
        int given, stored;
    };
    // Values outside 0 to 100 are stored as the nearer limit: 150 becomes 100 and -5 becomes 0,
    // while 40 is kept.
    for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{40, 40}}) {
        d.setMotionStrengthPercent(c.given);
        d.setMotionSmoothingPercent(c.given);
        EXPECT_EQ(d.motionSettings.strengthPercent, c.stored) << c.given;
        EXPECT_EQ(d.motionSettings.smoothingPercent, c.stored) << c.given;
    }
}

TEST_F(Session, TheRestPositionIsShownAsSetForUnderOneAndAHalfSeconds)
{
    ManualClock clock(10000);
    EXPECT_FALSE(d.motionHomeJustSet());
    // With the position set at 10000, the readout still holds at 11499 and ends at exactly 11500,
    // so the limit itself is excluded.
    d.motion.filter.homeSetMs = clock.nowMs();
    clock.advance(1499);
    EXPECT_TRUE(d.motionHomeJustSet());
    clock.advance(1);
    EXPECT_FALSE(d.motionHomeJustSet());
}

TEST_F(Session, MorphWeightsAreScaledIntoTheChannelsRange)
{
    struct Case
    {
        double minimum, maximum, weight, expected;
    };
    const Case cases[] = {
        {-1, 1, -0.5, -0.5}, {0, 1, -0.5, 0.0},  {0, 1, 1.7, 1.0},    {0.2, 0.8, 0.5, 0.5},
        {0.2, 0.8, -1, 0.2}, {0, 1, 0.25, 0.25}, {-2, 4, -0.5, -1.0}, {-2, 4, 0.5, 2.0},
    };
    // In the -2..4 range each sign is stretched by its own end: -0.5 * 2 = -1 and 0.5 * 4 = 2. In
    // the ranges lying within -1..1 the weight is not stretched, only clamped, so 0.5 stays 0.5 in
    // 0.2..0.8.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(scaleMotionMorphWeight(c.weight, c.minimum, c.maximum), c.expected)
            << c.minimum << ".." << c.maximum << " " << c.weight;
    }

    // Through a clip: its key holds the channel's range; a channel it lacks is 0..1.
    Group clip;
    clip.id = 77;
    clip.layers.assign(1, Layer());
    MorphChannel smile;
    smile.name = QStringLiteral("smile");
    smile.minimum = -1.0;
    clip.layers[0].frames[0].morphChannels.push_back(smile);
    d.groups.push_back(clip);
    Figure figure = figureOf(1, {bone(1, -1, 0)});
    figure.segments[0].segGroupId = 77;
    MotionDrive drive;
    // Weights are keyed by segment id and then by channel name. Segment 1 shows clip 77, which is
    // where the range is looked up.
    drive.morphWeights[1][QStringLiteral("smile")] = -0.5;
    drive.morphWeights[1][QStringLiteral("frown")] = -0.5;
    // The weights are changed in place. For "smile" the minimum of -1 lets -0.5 through, while
    // "frown" falls back to 0..1 and is raised to 0.
    scaleMotionMorphs(d, figure, drive);
    d.groups.pop_back();
    EXPECT_DOUBLE_EQ(drive.morphWeights[1][QStringLiteral("smile")], -0.5);
    EXPECT_DOUBLE_EQ(drive.morphWeights[1][QStringLiteral("frown")], 0.0);
}

TEST_F(Session, FollowingOnInputAlone)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, -1, 0, 10, 1)}));
    MotionBinding& binding = d.motionBindingFor(1);
    // Only controller sticks drive the parts, and no controller is connected.
    d.motion.controllerConnected = [] { return false; };
    binding.partSegment[MotionPartTorso] = 1;
    binding.partPad[MotionPartTorso] = 1;
    // With its only input missing, following is refused, and the camera is not switched on as a
    // substitute.
    d.setMotionFollowing(true);
    EXPECT_FALSE(d.motion.following);
    EXPECT_FALSE(d.motion.cameraOn);

    // The head turns on the A and D keys: following runs without the camera.
    binding.turn = 2;
    binding.turnPad = -14;
    // Keys need no controller, so this one usable input is enough even though the torso's stick is
    // still absent.
    d.setMotionFollowing(true);
    EXPECT_TRUE(d.motion.following);
    EXPECT_FALSE(d.motion.cameraOn);
    ASSERT_NE(d.motion.timer, nullptr);
    EXPECT_TRUE(d.motion.timer->isActive());

    d.setMotionFollowing(false);
    EXPECT_FALSE(d.motion.following);
    // The same timer serves the camera and following; with the camera off too, nothing needs it
    // any more.
    EXPECT_FALSE(d.motion.timer->isActive());
}

// A controller whose left stick the test holds.
class StickPad : public GamepadSource
{
public:
    // Installs itself as the gamepad source and keeps the previous one, which the destructor puts
    // back. Declared as a local, it therefore affects only the test that holds it.
    StickPad() { before = installGamepadSource(this); }
    ~StickPad() override { installGamepadSource(before); }
    GamepadRaw read() override
    {
        GamepadRaw raw;
        raw.connected = true;
        raw.mapped = true;
        // Axis 0 is the left stick's sideways position; the other axes keep their default values.
        raw.axes[0] = stickX;
        return raw;
    }
    float stickX = 0.0f;
    GamepadSource* before = nullptr;
};

TEST_F(Session, FollowingAgainStartsTheEasedStickAtRest)
{
    StickPad pad;
    stage(figureOf(1, {bone(1, -1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    d.motion.controllerConnected = [] { return true; };
    binding.partSegment[MotionPartTorso] = 1;
    binding.partPad[MotionPartTorso] = 1; // the left stick
    // Full smoothing makes any eased value left over from the first run show up clearly in the
    // second.
    d.setMotionSmoothingPercent(100);
    pad.stickX = 1.0f;
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    // The tick is called directly, so the result does not depend on when the timer fires.
    d.onMotionTick();
    ASSERT_TRUE(d.motion.drive.active); // the stick turns the torso

    // Let go of the stick while following is off: following again starts from rest, not
    // easing back from the held stick.
    d.setMotionFollowing(false);
    pad.stickX = 0.0f;
    d.setMotionFollowing(true);
    d.onMotionTick();
    EXPECT_FALSE(d.motion.drive.active);
}

TEST_F(Session, FollowingACameraPartTurnsTheCameraOn)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    d.motionBindingFor(1).partSegment[MotionPartTorso] = 1;
    d.setMotionFollowing(true);
    // The fixture has no camera device here, yet the session counts as on, just as when it is
    // switched on by hand.
    EXPECT_TRUE(d.motion.cameraOn);
    EXPECT_TRUE(d.motion.following);
}

TEST_F(Session, PartSegmentNames)
{
    Figure figure = figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)});
    stage(figure);
    MotionBinding& binding = d.motionBindingFor(1);
    EXPECT_EQ(binding.figure, 1);
    binding.partSegment[MotionPartHead] = 2;
    // The figure has no segment 9. A mapping to a lost segment reads "Missing", while a part that
    // was never mapped gives a null string.
    binding.partSegment[MotionPartTorso] = 9;
    EXPECT_EQ(d.motionPartSegmentName(MotionPartHead), QStringLiteral("Segment 2"));
    EXPECT_EQ(d.motionPartSegmentName(MotionPartTorso), QStringLiteral("Missing"));
    EXPECT_TRUE(d.motionPartSegmentName(MotionPartLeftHand).isNull());
    // Parts run from 0 to 14, so 15 is the first index past the end; it and -1 give a null string
    // instead of reading outside the array.
    EXPECT_TRUE(d.motionPartSegmentName(15).isNull());
    EXPECT_TRUE(d.motionPartSegmentName(-1).isNull());
}

TEST_F(Session, ReadoutsAndTheCameraList)
{
    SimulatedWebcamDevice unnamed = camera(QStringLiteral("b"));
    // A device without a name is listed by its position counted from one, so the second becomes
    // "Camera 2".
    unnamed.name.clear();
    useCameras({camera(QStringLiteral("a")), unnamed});
    EXPECT_EQ(motionCameraNames(d),
              (QStringList{QStringLiteral("Cam a"), QStringLiteral("Camera 2")}));
    d.motion.webcamSource = [] { return static_cast<Webcam*>(nullptr); };
    EXPECT_TRUE(motionCameraNames(d).isEmpty());
    // Restores a working source after the null one, with two devices to choose between.
    useCameras({camera(QStringLiteral("a")), camera(QStringLiteral("b"))});

    // A new session reads as a new Director's.
    EXPECT_FALSE(motionCameraOn(d));
    EXPECT_TRUE(motionMirror(d));
    EXPECT_FALSE(motionFollowing(d));
    EXPECT_EQ(motionStrengthPercent(d), 100);
    EXPECT_EQ(motionSmoothingPercent(d), 0);
    EXPECT_EQ(armedMotionPart(d), -1);
    EXPECT_EQ(armedMotionFace(d), 0);
    EXPECT_EQ(armedMotionExpression(d), -1);
    EXPECT_EQ(motionCameraIndex(d), 0);
    EXPECT_FALSE(motionDrive(d).active);
    EXPECT_TRUE(motionCameraFrame(d).isNull());

    // Choosing another camera while the camera is off only stores it; while on it opens it.
    setMotionCameraIndex(d, 1);
    EXPECT_FALSE(webcam->isOpen());
    d.setMotionCamera(true);
    EXPECT_EQ(webcam->deviceId, QStringLiteral("b"));
    // The session is running, so the switch takes effect at once: device "a" replaces "b" and the
    // camera stays on.
    setMotionCameraIndex(d, 0);
    EXPECT_EQ(motionCameraIndex(d), 0);
    EXPECT_EQ(webcam->deviceId, QStringLiteral("a"));
    EXPECT_TRUE(motionCameraOn(d));
}

TEST_F(Session, ThePanelFigureAndTheRestPositionNeed)
{
    stage(figureOf(1, {bone(1, -1, 0)}));
    EXPECT_EQ(motionPanelFigureId(d), 1);
    d.motion.recording = true;
    // Figure 4 is not on stage, which shows that a take's own figure is used ahead of the staged
    // one; -1 falls back to figure 1.
    d.motion.recordFigure = 4;
    EXPECT_EQ(motionPanelFigureId(d), 4);
    d.motion.recordFigure = -1;
    EXPECT_EQ(motionPanelFigureId(d), 1);
    d.motion.recording = false;

    struct Case
    {
        bool followPosition, following, recording, homed, needs;
    };
    const Case cases[] = {{true, true, false, false, true},
                          {true, false, true, false, true},
                          {true, false, false, false, false},
                          {false, true, false, false, false},
                          {true, true, false, true, false}};
    // The rest position is needed only when position following is on, the session is following or
    // recording, and no rest position is set yet. Each false row breaks one of these conditions.
    for (const Case& c : cases) {
        d.motionSettings.followPosition = c.followPosition;
        d.motion.following = c.following;
        d.motion.recording = c.recording;
        d.motion.filter.homed = c.homed;
        EXPECT_EQ(motionPositionNeedsHome(d), c.needs)
            << c.followPosition << c.following << c.recording << c.homed;
    }
    d.motion.recording = false;
    d.motion.following = false;
}

struct CountingMotionPanel : MotionPanelLink
{
    int refreshes = 0;
    void refreshFromSelection() override { ++refreshes; }
};

TEST_F(Session, MatchingTheRestPose)
{
    CountingMotionPanel panel;
    // The Director keeps a pointer to this local panel, so it is cleared at the end of the test,
    // before the panel is destroyed.
    d.setMotionPanel(&panel);
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));

    // Nothing mapped: no refresh at all.
    d.motionBindingFor(1);
    matchMotionRestPose(d);
    EXPECT_EQ(panel.refreshes, 0);

    // The tracker sees nobody: nothing changes, the panel still refreshes.
    MotionBinding& binding = d.motionBindingFor(1);
    binding.partSegment[MotionPartLeftUpperArm] = 1;
    // A copy, not a reference, so that the comparison below would notice a change to the stored
    // binding.
    const MotionBinding before = binding;
    d.sceneModified = false;
    matchMotionRestPose(d);
    EXPECT_EQ(panel.refreshes, 1);
    EXPECT_EQ(d.motionBindingFor(1), before);
    EXPECT_FALSE(d.sceneModified);

    // The performer's upper arm hangs straight down (90 degrees) while the bone points at 0: the
    // rest offset turns the one into the other, and the filter starts over.
    home.install("landmark 11 0.6 0.3 0.9\nlandmark 13 0.6 0.5 0.9\n"
                 "landmark 12 0.4 0.3 0.9\nlandmark 14 0.4 0.5 0.9\n");
    // The tracker and webcam are both replaced before the camera is turned on, so the session
    // starts with the files just installed.
    useTracker();
    useCameras({camera(QStringLiteral("a"))});
    d.setMotionCamera(true);
    ASSERT_TRUE(waitFor([&] { return tracker->latestSample().poseValid; }));
    // Set by hand so that the check below can tell that matching really reset the filter.
    d.motion.filter.homed = true;
    matchMotionRestPose(d);
    // One refresh from the earlier match, one from turning the camera on and one from this match
    // make three.
    EXPECT_EQ(panel.refreshes, 3); // turning the camera on refreshed once too
    EXPECT_TRUE(d.motionBindingFor(1).rest);
    // The offset is the bone's angle minus the performer's: 0 - 90 degrees, or -pi/2. Added to the
    // measured 90 it gives 0 again, so the figure keeps its pose while the performer stands at
    // rest.
    EXPECT_NEAR(d.motionBindingFor(1).partOffset[MotionPartLeftUpperArm], -kPi / 2, 1e-6);
    EXPECT_FALSE(d.motion.filter.homed);
    EXPECT_TRUE(d.sceneModified);
    d.setMotionPanel(nullptr);
}

} // namespace
