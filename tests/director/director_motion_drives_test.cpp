// The face, mouth, controller and key drives through the live session the way a performer uses
// it: following on, a scripted controller, held keys, and the stand-in tracking library seeing a
// face through a simulated webcam.
#include "motion_scene.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "face/mouth_setup_rules.h"
#include "model/group.h"
#include "model/image_group.h"
#include "motion/motion_tracker.h"
#include "platform/gamepad.h"
#include "seams/manual_clock.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>

using namespace vkmotion;

namespace {

// A controller with the standard layout whose right stick is pushed fully right.
struct RightStickController final : GamepadSource
{
    GamepadRaw raw;
    GamepadSource* before;
    RightStickController() : before(installGamepadSource(this))
    {
        raw.connected = true;
        raw.mapped = true;
        raw.axes[2] = 1.0f;
    }
    ~RightStickController() override { installGamepadSource(before); }
    GamepadRaw read() override { return raw; }
};

bool waitForDrive(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// The head 2 turns with the right stick; the mouth 3 shows the frames of image group 60.
Figure headAndMouth()
{
    Figure figure = figureOf(1, {bone(1, -1, -90, 30), bone(2, 1, -90, 10, 1), bone(3, 2, 0, 4)});
    figure.segments[2].imageGroupId = 60;
    return figure;
}

void bindHeadAndMouth(MotionBinding& b)
{
    b.turn = 2;
    b.turnChannel = QStringLiteral("turn");
    b.turnPad = 2;
    b.mouth = 3;
    b.mouthImage = true;
}

// A Preston Blair mouth set of ten images, each cue on its own frame in the set's order.
ImageGroup prestonBlairMouth()
{
    ImageGroup group;
    group.GroupId = 60;
    group.mouthSetup.configured = true;
    group.mouthSetup.kind = MouthSetupKind::Cues;
    group.mouthSetup.shapeSet = MouthShapeSet::PrestonBlair;
    const QStringList keys = prestonBlairKeys();
    for (int i = 0; i < keys.size(); ++i) {
        group.ImageIds.push_back(500 + i);
        group.mouthSetup.cueFrames[keys[i].toLower()] = i;
    }
    return group;
}

struct MotionDrives : MotionScene
{
    void TearDown() override
    {
        d.setMotionCamera(false);
        StopMotion::instance().setUsingWebcam(false);
        MotionScene::TearDown();
        d.imageGroups.clear();
        tracker.reset();
        webcam.reset();
    }
    std::unique_ptr<MotionTracker> tracker;
    std::unique_ptr<Webcam> webcam;
};

TEST_F(MotionDrives, TheControllerAndKeysDriveTheFigureWithoutTheCamera)
{
    ManualClock clock(50'000);
    RightStickController controller;
    stage(headAndMouth());
    MotionBinding& b = d.motionBindingFor(1);
    bindHeadAndMouth(b);
    b.blink = 2;
    b.blinkChannel = QStringLiteral("blink");
    b.blinkPad = Qt::Key_B;
    b.frameKeys = {{4, Qt::Key_4}, {6, Qt::Key_6}};
    d.imageGroups.push_back(prestonBlairMouth());

    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    EXPECT_FALSE(d.motion.cameraOn);
    d.recomputeMotionDrive();
    EXPECT_TRUE(d.motion.drive.active);
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("turn")), 1.0);
    // The blink key is bound but up: the blink rests.
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink")), 0.0);

    // The blink key goes down on a tick of the motion timer; one tick later it has eased 16 ms of
    // its 30.
    clock.advance(kMotionTickMs);
    setMotionKeyHeld(d, Qt::Key_B, true);
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink")), 0.0);
    clock.advance(kMotionTickMs);
    EXPECT_NEAR(d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink")), kMotionTickMs / 30.0,
                1e-6);

    // Frame keys pick the mouth frame the canvas shows; the later entry wins.
    setMotionKeyHeld(d, Qt::Key_6, true);
    setMotionKeyHeld(d, Qt::Key_4, true);
    int shown = -1;
    ASSERT_TRUE(d.motionFrameOverride(0, 0, 1, 3, shown));
    EXPECT_EQ(shown, 6);
    setMotionKeyHeld(d, Qt::Key_6, false);
    ASSERT_TRUE(d.motionFrameOverride(0, 0, 1, 3, shown));
    EXPECT_EQ(shown, 4);
}

// With the camera on but giving no pictures (none found here), no tracker sample ever comes: the
// motion timer itself keeps the keys and the controller driving the figure.
TEST_F(MotionDrives, TheControllerAndKeysDriveTheFigureWhileTheCameraGivesNoPictures)
{
    ManualClock clock(50'000);
    RightStickController controller;
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-drives-XXXXXX"));
    tracker = std::make_unique<MotionTracker>(home.path());
    d.motion.tracker = tracker.get();
    webcam = std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
    d.motion.webcamSource = [this] { return webcam.get(); };
    stage(headAndMouth());
    MotionBinding& b = d.motionBindingFor(1);
    bindHeadAndMouth(b);
    b.blink = 2;
    b.blinkChannel = QStringLiteral("blink");
    b.blinkPad = Qt::Key_B;

    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.cameraOn);
    ASSERT_TRUE(d.motion.following);
    EXPECT_EQ(d.motionStatus().left(16), QStringLiteral("No camera found."));
    clock.advance(kMotionTickMs);
    ASSERT_TRUE(d.motion.drive.active);
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("turn")), 1.0);

    // The blink key goes down on a tick; one tick later it has eased 16 ms of its 30, and it goes
    // on closing with the ticks that follow.
    setMotionKeyHeld(d, Qt::Key_B, true);
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink")), 0.0);
    clock.advance(kMotionTickMs);
    const double eased = d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink"));
    EXPECT_NEAR(eased, kMotionTickMs / 30.0, 1e-6);
    clock.advance(2 * kMotionTickMs);
    const double later = d.motion.drive.morphWeights.at(2).at(QStringLiteral("blink"));
    EXPECT_GT(later, eased + 0.1);
    EXPECT_LE(later, 1.0);
    d.motion.webcamSource = nullptr;
    d.motion.tracker = nullptr;
}

TEST_F(MotionDrives, AScriptedFaceOpensThePrestonBlairMouthAndTheStickTurnsTheHead)
{
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-drives-XXXXXX"));
    const QString library = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/fake_tracking/full/libmediapipe.so");
    ASSERT_TRUE(QFile::copy(library, home.path() + QStringLiteral("/libmediapipe.so")));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(home.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("pose_landmarker_lite.task", "landmarks 33\n");
    write("face_landmarker.task", "blend jawOpen 0.95\n");
    tracker = std::make_unique<MotionTracker>(home.path());
    d.motion.tracker = tracker.get();
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam");
    device.uniqueId = QStringLiteral("cam");
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    auto backend =
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device});
    webcam = std::make_unique<Webcam>(std::move(backend));
    d.motion.webcamSource = [this] { return webcam.get(); };

    RightStickController controller;
    stage(headAndMouth());
    bindHeadAndMouth(d.motionBindingFor(1));
    const ImageGroup mouth = prestonBlairMouth();
    d.imageGroups.push_back(mouth);

    // The frame the mouth setup picks for a wide-open jaw.
    MouthSignals open;
    open.jawOpen = 0.95f;
    const int expected = mouthFrameForSignals(mouth.mouthSetup, open, 10);
    ASSERT_GE(expected, 0);
    ASSERT_NE(expected, mouth.mouthSetup.cueFrames.at(QStringLiteral("rest")));

    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    // A frame shows once two passes in a row chose it: the first sample is not shown yet; the
    // next drive pass (as the next picture would bring) shows it.
    ASSERT_TRUE(waitForDrive([&] { return d.motion.filter.mouthFrameRun >= 1; }));
    EXPECT_EQ(d.motion.drive.mouthFrame, -1);
    d.recomputeMotionDrive();
    EXPECT_EQ(d.motion.drive.mouthFrame, expected);
    EXPECT_TRUE(d.motion.drive.mouthFrameIsImage);
    int shown = -1;
    ASSERT_TRUE(d.motionFrameOverride(0, 0, 1, 3, shown));
    EXPECT_EQ(shown, expected);
    EXPECT_DOUBLE_EQ(d.motion.drive.morphWeights.at(2).at(QStringLiteral("turn")), 1.0);
}

// The camera's morph mouth is placed in its channel's own range (0.2 to 0.8 here): the drive's
// position is what the figure shows, not scaled into the range a second time.
TEST_F(MotionDrives, TheCamerasMorphMouthRestsAtItsChannelsRest)
{
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-drives-XXXXXX"));
    const QString library = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/fake_tracking/full/libmediapipe.so");
    ASSERT_TRUE(QFile::copy(library, home.path() + QStringLiteral("/libmediapipe.so")));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(home.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("pose_landmarker_lite.task", "landmarks 33\n");
    write("face_landmarker.task", "blend jawOpen 0\n"); // the performer's mouth closed
    tracker = std::make_unique<MotionTracker>(home.path());
    d.motion.tracker = tracker.get();
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam");
    device.uniqueId = QStringLiteral("cam");
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    webcam = std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device}));
    d.motion.webcamSource = [this] { return webcam.get(); };

    const QString open = QStringLiteral("open");
    Group clip;
    clip.id = 80;
    clip.layers.assign(1, Layer());
    MorphChannel channel;
    channel.name = open;
    channel.minimum = 0.2;
    channel.maximum = 0.8;
    clip.layers[0].frames[0].morphChannels.push_back(channel);
    clip.mouthSetup.configured = true;
    clip.mouthSetup.kind = MouthSetupKind::Morph;
    clip.mouthSetup.morphChannel = open;
    d.groups.push_back(clip);
    Figure figure = figureOf(1, {bone(1, -1, -90, 30), bone(2, 1, -90, 10, 1), bone(3, 2, 0, 4)});
    figure.segments[2].segGroupId = 80;
    stage(figure);
    MotionBinding& binding = d.motionBindingFor(1);
    binding.mouth = 3;
    const double rest = d.morphChannelRest(80, open);
    ASSERT_DOUBLE_EQ(rest, 0.2);

    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    ASSERT_TRUE(waitForDrive([&] {
        const auto at = d.motion.drive.morphWeights.find(3);
        return at != d.motion.drive.morphWeights.end() && at->second.count(open) > 0;
    }));
    // No opening: w = rest + 0 x (0.8 - rest) = 0.2, not 0.2 + 0.2 x 0.6 = 0.32.
    EXPECT_NEAR(d.motion.drive.morphWeights.at(3).at(open), rest, 1e-6);

    // An expression on the same channel, its key held to the full: on its own it would carry the
    // channel from 0.2 to 0.8, so on the mouth at rest it opens it to 0.8.
    binding.expressions = {MotionExpression{3, open, int(Qt::Key_E), 100}};
    setMotionKeyHeld(d, Qt::Key_E, true);
    double shown = 0.0;
    EXPECT_TRUE(waitForDrive([&] {
        d.recomputeMotionDrive();
        shown = d.motion.drive.morphWeights.at(3).at(open);
        return d.motion.filter.expressionValues.size() == 1 &&
               d.motion.filter.expressionValues[0] >= 1.0f;
    }));
    EXPECT_NEAR(shown, 0.8, 1e-6);
    setMotionKeyHeld(d, Qt::Key_E, false);
    d.setMotionFollowing(false);
    d.setMotionCamera(false);
    d.groups.pop_back();
}

// A morph mouth whose setup names stops (the lip-sync window's Morph page): the performer's open
// jaw carries the channel toward the stop keyed to it, by how open the jaw is, and the figure's
// strength draws it back toward the rest.
TEST_F(MotionDrives, TheCamerasMorphMouthWithStopsMovesTowardTheOpenJawsStop)
{
    QTemporaryDir home(vktest::testTempDir() + QStringLiteral("/motion-drives-XXXXXX"));
    const QString library = QCoreApplication::applicationDirPath() +
                            QStringLiteral("/fake_tracking/full/libmediapipe.so");
    ASSERT_TRUE(QFile::copy(library, home.path() + QStringLiteral("/libmediapipe.so")));
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(home.path() + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("pose_landmarker_lite.task", "landmarks 33\n");
    write("face_landmarker.task", "blend jawOpen 0.4\n");
    tracker = std::make_unique<MotionTracker>(home.path());
    d.motion.tracker = tracker.get();
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam");
    device.uniqueId = QStringLiteral("cam");
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    webcam = std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device}));
    d.motion.webcamSource = [this] { return webcam.get(); };

    const QString mouth = QStringLiteral("mouth");
    Group clip;
    clip.id = 80;
    clip.layers.assign(1, Layer());
    MorphChannel channel;
    channel.name = mouth;
    channel.minimum = 0.2;
    channel.maximum = 1.0;
    clip.layers[0].frames[0].morphChannels.push_back(channel);
    clip.mouthSetup.configured = true;
    clip.mouthSetup.kind = MouthSetupKind::Morph;
    clip.mouthSetup.morphChannel = mouth;
    clip.mouthSetup.morphStops = {{0.4, QStringLiteral("mouthSmile")},
                                  {0.6, QStringLiteral("jawOpen")}};
    d.groups.push_back(clip);
    Figure figure = figureOf(1, {bone(1, -1, -90, 30), bone(2, 1, -90, 10, 1), bone(3, 2, 0, 4)});
    figure.segments[2].segGroupId = 80;
    stage(figure);
    d.motionBindingFor(1).mouth = 3;
    d.motionSettings.strengthPercent = 50;
    const double rest = d.morphChannelRest(80, mouth);
    ASSERT_DOUBLE_EQ(rest, 0.2);

    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    ASSERT_TRUE(waitForDrive([&] {
        const auto at = d.motion.drive.morphWeights.find(3);
        return at != d.motion.drive.morphWeights.end() && at->second.count(mouth) > 0;
    }));
    // The open jaw's activation is (0.4 - 0.08) / 0.42 and beats the unsmiling mouth's stop;
    // the stop at 0.6 is reached by that much from the rest, and half strength halves the way.
    const double activation = (0.4 - 0.08) / 0.42;
    const double expected = rest + (0.6 - rest) * activation * 0.5;
    EXPECT_NEAR(d.motion.drive.morphWeights.at(3).at(mouth), expected, 1e-5);
    EXPECT_EQ(d.motion.drive.mouthLabel, QStringLiteral("Open"));
    d.setMotionFollowing(false);
    d.setMotionCamera(false);
    d.groups.pop_back();
}

} // namespace
