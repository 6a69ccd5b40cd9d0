// Takes and New or Open during a take, driven through the live motion session as a performer
// drives it: the simulated webcam feeds the stand-in tracking library, whose pose file the test
// rewrites as the performer moves, and the manual clock runs the motion timer.
#include "motion_scene.h"
#include "one_microphone.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/undo/undo.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"
#include "sound/recording_audio_inputs.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace vkmotion;

namespace {

// A pose seen by the stand-in tracker: nose, shoulders, elbows, wrists and hips, shifted by dx
// across the picture, arms raised over the head or hanging down.
QByteArray performerPose(double dx, bool armsUp)
{
    const auto mark = [&](int index, double x, double y) {
        return QByteArray("landmark ") + QByteArray::number(index) + ' ' +
               QByteArray::number(x + dx) + ' ' + QByteArray::number(y) + " 0.95\n";
    };
    QByteArray pose("reread\n");
    pose += mark(0, 0.5, 0.2);
    pose += mark(11, 0.6, 0.3) + mark(12, 0.4, 0.3);
    if (armsUp)
        pose +=
            mark(13, 0.62, 0.12) + mark(14, 0.38, 0.12) + mark(15, 0.63, 0.0) + mark(16, 0.37, 0.0);
    else
        pose +=
            mark(13, 0.62, 0.45) + mark(14, 0.38, 0.45) + mark(15, 0.63, 0.6) + mark(16, 0.37, 0.6);
    pose += mark(23, 0.55, 0.6) + mark(24, 0.45, 0.6);
    return pose;
}

SimulatedWebcamDevice grayCamera()
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam");
    device.uniqueId = QStringLiteral("cam");
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    return device;
}

// A microphone that is always there and never says anything: enough for a take's voice file.
// `live` tells whether a stream of it is open.
class QuietMicStream : public AudioCaptureStream
{
public:
    explicit QuietMicStream(bool* live) : live(live) {}
    ~QuietMicStream() override { *live = false; }
    QIODevice* start() override
    {
        buffer.open(QIODevice::ReadOnly);
        *live = true;
        return &buffer;
    }
    void stop() override
    {
        buffer.close();
        *live = false;
    }
    void suspend() override {}
    void resume() override {}
    QAudio::State state() const override { return QAudio::ActiveState; }
    QAudio::Error error() const override { return QAudio::NoError; }
    QBuffer buffer;
    bool* live;
};

class QuietMics : public OneMicrophone
{
public:
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray&, const QAudioFormat&) override
    {
        ++opened;
        return std::make_unique<QuietMicStream>(&live);
    }
    int opened = 0;
    bool live = false;
};

struct PerformerTake : MotionScene
{
    ManualClock& clock = vktest::clock();
    QTemporaryDir home{vktest::testTempDir() + QStringLiteral("/performer-XXXXXX")};
    std::unique_ptr<MotionTracker> tracker;
    std::unique_ptr<Webcam> webcam;
    QuietMics mics;
    vktest::FakeMainWindow mainWindow;

    void SetUp() override
    {
        MotionScene::SetUp();
        const QString library = QCoreApplication::applicationDirPath() +
                                QStringLiteral("/fake_tracking/full/libmediapipe.so");
        ASSERT_TRUE(QFile::copy(library, home.filePath(QStringLiteral("libmediapipe.so"))));
        pose(performerPose(0.0, false));
        write(QStringLiteral("face_landmarker.task"), {});
        tracker = std::make_unique<MotionTracker>(home.path());
        d.motion.tracker = tracker.get();
        webcam = std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector{grayCamera()}));
        d.motion.webcamSource = [this] { return webcam.get(); };
        d.motion.voiceInputs = &mics;
        d.setMainWindow(&mainWindow);
        d.fps = 24;
        stage(elevenBoneStick(1));
        MotionBinding& binding = d.motionBindingFor(1);
        binding.partSegment[MotionPartLeftUpperArm] = 4;
    }
    void TearDown() override
    {
        d.setMotionCamera(false);
        StopMotion::instance().setUsingWebcam(false);
        d.mainWindow = nullptr;
        MotionScene::TearDown();
        d.motion.voiceInputs = nullptr;
        tracker.reset();
        webcam.reset();
        d.fps = 12;
    }
    // Put in place whole: the stand-in tracker reads the pose file again before every detection
    // on its own thread, and a file read half-written is another pose.
    void write(const QString& name, const QByteArray& text)
    {
        QSaveFile file(home.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        ASSERT_TRUE(file.commit());
    }
    void pose(const QByteArray& text) { write(QStringLiteral("pose_landmarker_lite.task"), text); }
    // Runs the motion timer on the manual clock, letting the tracker's samples come back.
    void run(int ms)
    {
        for (int t = 0; t < ms; t += 16) {
            clock.advance(16);
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
                QThread::usleep(300);
            }
        }
    }
    QPointF keyedLocation(int frame) const
    {
        const auto key = d.layers[0].frames.find(frame);
        if (key == d.layers[0].frames.end() || !key->second.findFigure(1))
            return QPointF(qQNaN(), qQNaN());
        return key->second.findFigure(1)->location;
    }
};

TEST_F(PerformerTake, WithMoveTheFigureAStepAsideMovesTheFigureOnceAndItStays)
{
    const QPointF start = d.layers[0].frames[0].figures[0].location;
    d.setMotionFollowPosition(true);
    d.setMotionCamera(true);
    d.setMotionFollowing(true);
    ASSERT_TRUE(d.motion.following);
    // Both arms over the head for half a second sets the rest position where the performer stands.
    pose(performerPose(0.0, true));
    run(1500);
    ASSERT_TRUE(d.motion.filter.homed) << "the rest-position gesture was not seen";
    // The performer steps a tenth of the picture aside and stays there.
    pose(performerPose(0.1, false));
    run(2500);
    ASSERT_TRUE(d.motion.drive.hasLocation);
    const QPointF shown = d.motion.drive.location - start;
    // A tenth of the picture past the 0.008 dead zone, at 800 pixels a picture width.
    EXPECT_NEAR(std::abs(shown.x()), (0.1 - 0.008) * 800.0, 2.0);
    EXPECT_NEAR(shown.y(), 0.0, 2.0);

    d.motionSettings.countdownEnabled = false;
    d.setMotionRecording(true);
    ASSERT_TRUE(d.motionRecording());
    run(1000);
    d.setMotionRecording(false);
    ASSERT_FALSE(d.motionRecording());
    // A second at 24 fps keyed frames 0 to 24: each holds the figure displaced once.
    for (int frame = 0; frame <= 23; ++frame) {
        const QPointF at = keyedLocation(frame) - start;
        EXPECT_NEAR(at.x(), shown.x(), 2.0) << "frame " << frame;
        EXPECT_NEAR(at.y(), shown.y(), 2.0) << "frame " << frame;
    }
}

// File > New and File > Open, as the Director runs them.
enum class LeaveBy { New, Open };

struct LeaveCase
{
    const char* name;
    LeaveBy by;
};
constexpr LeaveCase kLeaveCases[] = {{"New", LeaveBy::New}, {"Open", LeaveBy::Open}};

struct PerformerLeaves : PerformerTake
{
    QString saved;
    void SetUp() override
    {
        PerformerTake::SetUp();
        saved = home.filePath(QStringLiteral("other.vkproj"));
        ASSERT_TRUE(d.saveProjectTo(saved));
        d.filePath = QStringLiteral("Untitled");
        stage(elevenBoneStick(1));
        d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm] = 4;
    }
    void leave(LeaveBy by)
    {
        d.sceneModified = false;
        if (by == LeaveBy::New)
            d.clearProject(640, 480);
        else
            ASSERT_TRUE(d.openProject(saved));
    }
};

TEST_F(PerformerLeaves, DuringACountdownItEndsAndNoTakeStartsLater)
{
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(c.name);
        stage(elevenBoneStick(1));
        d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm] = 4;
        d.filePath = QStringLiteral("Untitled");
        d.motionSettings.countdownEnabled = true;
        d.setMotionRecording(true);
        ASSERT_TRUE(d.motionCountdown());
        run(1100);
        ASSERT_EQ(d.motionCountdownNumber(), 2);
        leave(c.by);
        EXPECT_FALSE(d.motionCountdown());
        EXPECT_EQ(d.motionCountdownNumber(), 0);
        EXPECT_FALSE(d.motion.cameraOn);
        // In the new scene the camera is turned on again: no take starts by itself.
        const std::size_t keys = d.layers[0].frames.size();
        stage(elevenBoneStick(1));
        d.setMotionCamera(true);
        run(4000);
        EXPECT_FALSE(d.motionRecording());
        EXPECT_EQ(d.layers[0].frames.size(), 1u) << keys;
        d.setMotionCamera(false);
    }
}

TEST_F(PerformerLeaves, DuringATakeWithTheVoiceTheMicrophoneClosesAndNothingIsLeft)
{
    for (const LeaveCase& c : kLeaveCases) {
        SCOPED_TRACE(c.name);
        stage(elevenBoneStick(1));
        d.motionBindingFor(1).partSegment[MotionPartLeftUpperArm] = 4;
        d.filePath = QStringLiteral("Untitled");
        d.motionSettings.countdownEnabled = false;
        d.setMotionRecordVoice(true);
        d.setMotionRecording(true);
        ASSERT_TRUE(d.motionRecording());
        run(500);
        ASSERT_TRUE(mics.live) << "the take records the voice";
        const QString voice = d.motion.voicePath;
        ASSERT_FALSE(voice.isEmpty());
        ASSERT_TRUE(QFileInfo::exists(voice));
        const QString folder = QFileInfo(voice).absolutePath();

        leave(c.by);
        EXPECT_FALSE(d.motionRecording());
        EXPECT_FALSE(mics.live) << "the microphone is closed";
        EXPECT_FALSE(QFileInfo::exists(voice)) << "the partial voice is deleted";
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_FALSE(d.motion.recordStartKnown);
        EXPECT_TRUE(d.motion.takeKeysBefore.empty());
        EXPECT_EQ(d.motion.recordLayer, -1);
        // A stop afterwards pushes no undo step of the old scene's keys onto the new scene.
        const quint64 history = Undo::instance().historySerial();
        const auto keysNow = d.layers[0].frames.size();
        d.setMotionRecording(false);
        d.finishMotionRecord();
        EXPECT_EQ(Undo::instance().historySerial(), history);
        EXPECT_EQ(d.layers[0].frames.size(), keysNow);
    }
}

} // namespace
