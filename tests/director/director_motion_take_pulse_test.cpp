// A take's voice from the system's real audio input: a private sound server whose default source
// is its sine generator, the take in a child process of its own (the audio layer looks for its
// sound server once per process).
#include "motion_scene.h"

#include "capture/simulated_webcam.h"
#include "capture/webcam.h"
#include "common/private_sound_server.h"
#include "motion/motion_tracker.h"
#include "seams/clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"

#include "common/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace vkmotion;

namespace {

constexpr const char* kTakePulseChild = "VK_TAKE_PULSE_CHILD";

bool inTakePulseChild()
{
    return qEnvironmentVariableIsSet(kTakePulseChild);
}

// A sound server on a socket in a temporary folder; its default source is a 440 Hz sine.
class SineServer
{
public:
    SineServer()
    {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty() || !dir.isValid())
            return;
        socket = dir.filePath("native");
        QFile script(dir.filePath("server.pa"));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(("load-module module-null-sink\n"
                      "load-module module-sine-source source_name=tone frequency=440 rate=44100\n"
                      "set-default-source tone\n"
                      "load-module module-native-protocol-unix socket=" +
                      socket + " auth-anonymous=1\n")
                         .toLocal8Bit());
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.remove("PULSE_SERVER");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(exe, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                            "--disable-shm=yes", "-F", script.fileName()});
        if (!process.waitForStarted(5000))
            return;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && !QFile::exists(socket))
            QThread::msleep(20);
        ready = QFile::exists(socket);
    }
    ~SineServer()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(3000)) {
                process.kill();
                process.waitForFinished();
            }
        }
    }

    QTemporaryDir dir;
    QProcess process;
    QString socket;
    bool ready = false;
};

// The tone's frequency from the rising zero crossings of the first channel.
double takeToneFrequency(const TSoundTrack& track)
{
    const auto* samples = reinterpret_cast<const qint32*>(track.getBuffer());
    const int channels = track.getChannelCount();
    const qint64 frames = track.getSampleCount();
    qint64 first = -1;
    qint64 last = -1;
    int crossings = 0;
    for (qint64 i = 1; i < frames; ++i)
        if (samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0) {
            if (first < 0)
                first = i;
            else
                ++crossings;
            last = i;
        }
    return crossings == 0 ? 0.0 : crossings * double(track.getSampleRate()) / double(last - first);
}

TEST(MotionTakePulse, TheVoiceOfATakeComesFromTheSoundServer)
{
    if (inTakePulseChild())
        GTEST_SKIP();
    SineServer server;
    VK_REQUIRE_OR_SKIP_AUDIO(server.ready, "no sound server could be started here");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kTakePulseChild, "1");
    env.insert("PULSE_SERVER", "unix:" + server.socket);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=MotionTakePulseChild.RecordsAVoice"});
    ASSERT_TRUE(child.waitForFinished(90000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                output.contains("[  PASSED  ] 1 test"))
        << "exit status " << int(child.exitStatus()) << ", exit code " << child.exitCode() << "\n"
        << output.toStdString();
}

struct MotionTakePulseChild : MotionScene
{};

TEST_F(MotionTakePulseChild, RecordsAVoice)
{
    if (!inTakePulseChild())
        GTEST_SKIP();
    // The voice is read on the real clock here.
    Clock* testClock = installClock(nullptr);
    {
        QTemporaryDir trackerDir;
        MotionTracker tracker(trackerDir.path());
        auto webcam = std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{}));
        d.motion.tracker = &tracker;
        d.motion.webcamSource = [&webcam] { return webcam.get(); };
        d.fps = 24;
        stage(elevenBoneStick(1));
        d.motionSettings.countdownEnabled = false;
        d.motionSettings.recordVoice = true;
        d.setMotionRecording(true);
        ASSERT_TRUE(d.motionRecording());
        ASSERT_TRUE(d.motion.voiceWriter) << "no voice input";
        // The server's source may start late on a loaded machine: the take runs for a second
        // and a half and on until a quarter second of voice has reached the file.
        const auto quarterSecond =
            quint64(d.motion.voiceWriter->audioFormat().bytesForDuration(250000));
        QElapsedTimer wall;
        wall.start();
        while (wall.elapsed() < 1500 || (wall.elapsed() < 30000 && d.motion.voiceWriter &&
                                         d.motion.voiceWriter->byteCount() < quarterSecond)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        const int reached = d.playhead;
        d.setMotionRecording(false);
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        const SoundClip& clip = d.soundClips.clips[0];
        EXPECT_EQ(clip.keyframe.label, QStringLiteral("Voice"));
        EXPECT_EQ(clip.start, 0);
        const TSoundTrack* sound = d.retrieveSound(clip.keyframe.path);
        ASSERT_NE(sound, nullptr);
        EXPECT_GT(sound->getSampleCount(), 44100 / 4);
        EXPECT_NEAR(takeToneFrequency(*sound), 440.0, 440.0 * 0.02);
        // The take followed the voice on. The server's sine source delivers its audio in bursts,
        // so the playhead may leap over frames; it must not stay on the first.
        EXPECT_GT(reached, 1);
        d.setMotionCamera(false);
        d.soundClips = SoundClipStore();
        d.motion.tracker = nullptr;
        d.motion.webcamSource = nullptr;
        d.fps = 12;
    }
    installClock(testClock);
}

} // namespace
