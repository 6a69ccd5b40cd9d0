#include "seams/clock.h"
#include "sound/sound_sink.h"
#include "sound/sound_track.h"
#include "sound/streaming_sound_output.h"

#include "common/private_sound_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <memory>

// The real audio output, each case in a child process of its own: the audio layer looks for its
// server once per process, so one process cannot see both "no server" and "a server".
namespace {

constexpr const char* kChildVariable = "VK_SOUND_OUTPUT_CHILD";

bool inChild()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}

// Runs this executable on one child case with PULSE_SERVER set; true when it passed.
bool runChild(const QString& testName, const QString& server, QString* output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVariable, "1");
    env.insert("PULSE_SERVER", server);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SystemSoundOutputChild." + testName});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return false;
    }
    *output = QString::fromLocal8Bit(child.readAll());
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains("[  PASSED  ] 1 test");
}

std::unique_ptr<TSoundTrack> oneSecondTone()
{
    auto t = std::make_unique<TSoundTrackT<TStereo32Sample>>(44100, 44100);
    for (int i = 0; i < 44100; ++i) {
        const qint32 v = qint32(2e8 * std::sin(i * 2 * M_PI * 440.0 / 44100));
        t->values()[2 * i] = v;
        t->values()[2 * i + 1] = v;
    }
    return t;
}

// A private sound server on a socket in a temporary folder, stopped by its own id.
class PrivateServer
{
public:
    PrivateServer()
    {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty() || !m_dir.isValid())
            return;
        m_socket = m_dir.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.remove("PULSE_SERVER");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(exe,
                        {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                         "--disable-shm=yes", "-L", "module-null-sink", "-L",
                         "module-native-protocol-unix socket=" + m_socket + " auth-anonymous=1"});
        if (!m_process.waitForStarted(5000))
            return;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && !QFile::exists(m_socket))
            QThread::msleep(20);
        m_ready = QFile::exists(m_socket);
    }
    ~PrivateServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }
    bool ready() const { return m_ready; }
    QString address() const { return "unix:" + m_socket; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_socket;
    bool m_ready = false;
};

} // namespace

TEST(SystemSoundOutput, PlaysOneSecondThroughAPrivateServer)
{
    if (inChild())
        GTEST_SKIP();
    PrivateServer server;
    VK_REQUIRE_OR_SKIP_AUDIO(server.ready(), "no sound server could be started here");
    QString output;
    EXPECT_TRUE(runChild("PlaysOneSecond", server.address(), &output)) << output.toStdString();
}

TEST(SystemSoundOutput, WithoutAServerPlayFailsAtOnce)
{
    if (inChild())
        GTEST_SKIP();
    QTemporaryDir dir;
    QString output;
    EXPECT_TRUE(runChild("NoServer", "unix:" + dir.filePath("none"), &output))
        << output.toStdString();
}

TEST(SystemSoundOutputChild, PlaysOneSecond)
{
    if (!inChild())
        GTEST_SKIP();
    // The sink takes a second ahead of the device, whatever the device's own buffer, and
    // refuses what does not fit: the writer keeps that for later.
    SoundSinkFormat f{44100, 2, SoundSinkSampleFormat::Int32};
    std::unique_ptr<SoundSink> sink = makeSystemSoundSink(f);
    ASSERT_TRUE(sink);
    sink->setBufferSize(f.bytesForDuration(80000));
    ASSERT_TRUE(sink->start());
    EXPECT_EQ(sink->bufferSize(), f.bytesForDuration(1000000));
    const QByteArray twoSeconds(int(f.bytesForDuration(2000000)), '\0');
    const qint64 taken = sink->write(twoSeconds.constData(), twoSeconds.size());
    EXPECT_GE(taken, f.bytesForDuration(1000000));
    EXPECT_LT(taken, twoSeconds.size());
    // The device takes from the queue on the sink's own thread, while this one sleeps.
    QThread::msleep(300);
    EXPECT_GT(sink->consumedBytes(), 0);
    sink.reset();

    // The refills run on the real clock here.
    Clock* testClock = installClock(nullptr);
    auto track = oneSecondTone();
    StreamingSoundOutput device;
    ASSERT_TRUE(device.play(*track, 0, track->getSampleCount(), false, false));
    QElapsedTimer wall;
    wall.start();
    while (device.isPlaying() && wall.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    EXPECT_FALSE(device.isPlaying());
    EXPECT_FALSE(device.hasError());
    EXPECT_GE(device.processedUSecs(), 900000);
    EXPECT_GE(wall.elapsed(), 800);
    device.stopPlayback();
    installClock(testClock);
}

TEST(SystemSoundOutputChild, NoServer)
{
    if (!inChild())
        GTEST_SKIP();
    auto track = oneSecondTone();
    StreamingSoundOutput device;
    QElapsedTimer wall;
    wall.start();
    EXPECT_FALSE(device.play(*track, 0, track->getSampleCount(), false, false));
    // What this guards against is a wait for a server that will never answer, which takes
    // seconds; the bound leaves room for a loaded machine, where even an immediate refusal
    // can take tens of milliseconds to come back.
    EXPECT_LT(wall.elapsed(), 2000);
    EXPECT_FALSE(device.isPlaying());
}
