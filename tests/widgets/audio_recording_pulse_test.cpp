#include "widgets/audio_recording_popup.h"

#include "common/private_sound_server.h"
#include "common/test_support.h"
#include "platform/media_export.h"
#include "seams/clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// The dialog over the real audio input, each case in a child process of its own: the audio layer
// looks for its sound server once per process.
namespace {

constexpr const char* kPulseChildVariable = "VK_RECORDING_PULSE_CHILD";

bool inPulseChild()
{
    return qEnvironmentVariableIsSet(kPulseChildVariable);
}

// Runs this executable on one child case with PULSE_SERVER set; true when it passed.
bool runPulseChild(const QString& testName, const QString& server, QString* output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kPulseChildVariable, "1");
    env.insert("PULSE_SERVER", server);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=AudioRecordingPulseChild." + testName});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        *output = QString::fromLocal8Bit(child.readAll()) +
                  QStringLiteral("\n[child did not finish in 60 s]");
        return false;
    }
    *output = QString::fromLocal8Bit(child.readAll());
    // How the child ended goes with its output, so a crash after its test passed is told from a
    // failed case.
    *output += QStringLiteral("\n[child %1, exit code %2]")
                   .arg(child.exitStatus() == QProcess::NormalExit ? "exited" : "crashed")
                   .arg(child.exitCode());
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output->contains("[  PASSED  ] 1 test");
}

// A private sound server on a socket in a temporary folder whose default source plays a 440 Hz
// tone in real time, stopped by its own id. The server's own sine source renders two seconds at a
// time (a one-second capture of it holds two seconds), so the tone comes through a pipe source
// that this test feeds 10 ms at a time, as a microphone delivers.
class PacedToneServer
{
public:
    PacedToneServer()
    {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty() || !m_dir.isValid())
            return;
        m_socket = m_dir.filePath("native");
        const QString fifo = m_dir.filePath("tone.fifo");
        const QString script = m_dir.filePath("server.pa");
        QFile file(script);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(("load-module module-null-sink\n"
                    "load-module module-pipe-source source_name=tone file=" +
                    fifo +
                    " format=s16le rate=44100 channels=1\n"
                    "set-default-source tone\n"
                    "load-module module-native-protocol-unix socket=" +
                    m_socket + " auth-anonymous=1\n")
                       .toLocal8Bit());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.remove("PULSE_SERVER");
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(exe, {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                              "--disable-shm=yes", "-F", script});
        if (!m_process.waitForStarted(5000))
            return;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && !(QFile::exists(m_socket) && QFile::exists(fifo)))
            QThread::msleep(20);
        if (!QFile::exists(m_socket) || !QFile::exists(fifo))
            return;
        // The server holds the pipe open for reading, so this open does not wait.
        m_fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        // While nothing records, the server may leave the pipe unread: a small pipe keeps that
        // backlog to a few milliseconds of tone instead of most of a second.
        fcntl(m_fd, F_SETPIPE_SZ, 4096);
        m_feeder = std::thread([this] { feed(); });
        m_ready = true;
    }
    ~PacedToneServer()
    {
        m_stop = true;
        if (m_feeder.joinable())
            m_feeder.join();
        if (m_fd >= 0)
            ::close(m_fd);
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
    // 441 frames of the tone every 10 ms, the phase running on.
    void feed()
    {
        std::vector<qint16> block(441);
        qint64 frame = 0;
        auto due = std::chrono::steady_clock::now();
        while (!m_stop) {
            for (qint16& sample : block) {
                sample = qint16(12000 * std::sin(2 * M_PI * 440.0 * double(frame) / 44100.0));
                ++frame;
            }
            const ssize_t written = ::write(m_fd, block.data(), block.size() * sizeof(qint16));
            (void)written; // a full pipe (nobody reading) drops the block, as a live input would
            due += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(due);
        }
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_socket;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_feeder;
    bool m_ready = false;
};

// Runs the event loop on the real clock for `ms` milliseconds.
void runEventLoopFor(qint64 ms)
{
    QElapsedTimer wall;
    wall.start();
    while (wall.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// The tone's frequency from its rising zero crossings.
double toneFrequency(const TSoundTrack& track)
{
    const auto* samples = reinterpret_cast<const qint32*>(track.getBuffer());
    const int channels = track.getChannelCount();
    const qint64 frames = track.getSampleCount();
    qint64 first = -1;
    qint64 last = -1;
    int crossings = 0;
    for (qint64 i = 1; i < frames; ++i) {
        if (samples[(i - 1) * channels] < 0 && samples[i * channels] >= 0) {
            if (first < 0)
                first = i;
            else
                ++crossings;
            last = i;
        }
    }
    if (crossings == 0)
        return 0;
    return crossings * double(track.getSampleRate()) / double(last - first);
}

} // namespace

TEST(AudioRecordingPulse, RecordsOneSecondOfARealTimeTone)
{
    if (inPulseChild())
        GTEST_SKIP();
    PacedToneServer server;
    VK_REQUIRE_OR_SKIP_AUDIO(server.ready(), "no sound server could be started here");
    QString output;
    EXPECT_TRUE(runPulseChild("RecordsOneSecond", server.address(), &output))
        << output.toStdString();
}

TEST(AudioRecordingPulse, WithoutAServerTheDeviceBoxIsEmpty)
{
    if (inPulseChild())
        GTEST_SKIP();
    QTemporaryDir dir;
    QString output;
    EXPECT_TRUE(runPulseChild("NoServer", "unix:" + dir.filePath("none"), &output))
        << output.toStdString();
}

TEST(AudioRecordingPulseChild, RecordsOneSecond)
{
    if (!inPulseChild())
        GTEST_SKIP();
    // The input is drained on the real clock here.
    Clock* testClock = installClock(nullptr);
    {
        AudioRecordingPopup dialog;
        dialog.show();
        ASSERT_GE(dialog.deviceBox()->count(), 1);
        dialog.recordButton()->click();
        ASSERT_TRUE(dialog.isRecording()) << vktest::userMessages().texts().size();
        runEventLoopFor(1000);
        dialog.recordButton()->click();
        EXPECT_TRUE(vktest::userMessages().shown.empty());

        QFile file(dialog.recordingPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const qint64 dataBytes = file.size() - 44;
        // About one second of 44100 Hz mono 16-bit. The tone reaches the server through a small
        // pipe that drops blocks while a busy machine leaves it unread, so the take may come out
        // short; the bounds still tell a take of the right rate from a doubled or a starved one.
        EXPECT_GE(double(dataBytes), 88200.0 * 0.6);
        EXPECT_LE(double(dataBytes), 88200.0 * 1.4);

        TSoundTrack* read = nullptr;
        ASSERT_TRUE(TSoundTrackReader::load(dialog.recordingPath(), read));
        std::unique_ptr<TSoundTrack> track(read);
        EXPECT_EQ(track->getSampleRate(), 44100u);
        EXPECT_EQ(track->getSampleCount(), dataBytes / 2);
        EXPECT_NEAR(toneFrequency(*track), 440.0, 440.0 * 0.02);
        dialog.hide();
    }
    installClock(testClock);
}

TEST(AudioRecordingPulseChild, NoServer)
{
    if (!inPulseChild())
        GTEST_SKIP();
    AudioRecordingPopup dialog;
    EXPECT_EQ(dialog.deviceBox()->count(), 0);
    dialog.recordButton()->click();
    EXPECT_FALSE(dialog.isRecording());
    EXPECT_EQ(vktest::userMessages().texts(),
              std::vector<QString>{QStringLiteral(
                  "No microphone is available to Vellumkin. Connect one and check that it is "
                  "enabled and not muted in the system's sound settings.")});
}
