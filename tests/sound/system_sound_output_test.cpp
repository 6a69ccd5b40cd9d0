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

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
    // The C library scribbles over what is freed, so that a use after free fails at once.
    env.insert("MALLOC_PERTURB_", "165");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=SystemSoundOutputChild." + testName});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        *output = QString::fromLocal8Bit(child.readAll()) + "\n(the case did not end in 30 s)";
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

// Stands between the sound server and its clients. Once armed, it notes the client's next
// request to drain a playback stream and holds back what the server says from then on for a
// while, as a busy machine's audio thread may be late to take it; what the client sends reaches
// the server at once.
class DrainHoldingProxy
{
public:
    DrainHoldingProxy(const QString& serverSocket, std::chrono::milliseconds hold)
        : m_server(serverSocket.toStdString()), m_hold(hold)
    {
        if (!m_dir.isValid())
            return;
        m_socket = m_dir.filePath("held");
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = unixAddress(m_socket.toStdString());
        if (m_listener < 0 ||
            ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 8) != 0)
            return;
        m_ready = true;
        m_acceptor = std::thread([this] { serve(); });
    }
    ~DrainHoldingProxy()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            for (int fd : m_fds)
                ::shutdown(fd, SHUT_RDWR);
        }
        m_changed.notify_all();
        if (m_listener >= 0)
            ::shutdown(m_listener, SHUT_RDWR);
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (std::thread& t : m_pumps)
            t.join();
        for (int fd : m_fds)
            ::close(fd);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    DrainHoldingProxy(const DrainHoldingProxy&) = delete;
    DrainHoldingProxy& operator=(const DrainHoldingProxy&) = delete;

    bool ready() const { return m_ready; }
    QString address() const { return "unix:" + m_socket; }
    void arm()
    {
        std::lock_guard lock(m_mutex);
        m_armed = true;
        m_drainAsked = false;
    }
    // True once the armed proxy has seen the client ask for a drain.
    bool waitForDrainRequest(std::chrono::milliseconds within)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, within, [&] { return m_drainAsked; });
    }

private:
    struct Answer
    {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };
    // The sound protocol's packets: a header of five big-endian 32-bit words (the payload's
    // length and its channel among them), then the payload. A command's payload starts with
    // its number, tagged 'L'; commands travel on channel ~0.
    static constexpr size_t kHeaderBytes = 20;
    static constexpr uint32_t kCommandChannel = 0xffffffffu;
    static constexpr uint32_t kDrainPlaybackStream = 12;

    static uint32_t bigEndian(const char* p)
    {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | u[3];
    }
    static sockaddr_un unixAddress(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        return address;
    }
    static bool writeAll(int fd, const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    // Reads whole packets off what the client sent and notes a drain request.
    void notice(std::string& pending)
    {
        while (pending.size() >= kHeaderBytes) {
            const size_t length = bigEndian(pending.data());
            if (pending.size() < kHeaderBytes + length)
                return;
            const char* payload = pending.data() + kHeaderBytes;
            if (bigEndian(pending.data() + 4) == kCommandChannel && length >= 5 &&
                payload[0] == 'L' && bigEndian(payload + 1) == kDrainPlaybackStream) {
                std::lock_guard lock(m_mutex);
                if (m_armed) {
                    m_armed = false;
                    m_drainAsked = true;
                    m_heldUntil = std::chrono::steady_clock::now() + m_hold;
                    m_changed.notify_all();
                }
            }
            pending.erase(0, kHeaderBytes + length);
        }
    }

    // Each client connection gets one to the server, and three threads: what the client sends,
    // what the server says, and its delivery when due.
    void serve()
    {
        for (;;) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address = unixAddress(m_server);
            std::lock_guard lock(m_mutex);
            m_fds.push_back(client);
            if (server < 0)
                continue;
            m_fds.push_back(server);
            if (m_closing ||
                ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                continue;
            auto answers = std::make_shared<std::deque<Answer>>();
            m_pumps.emplace_back([this, client, server] {
                char buffer[65536];
                std::string pending;
                ssize_t n;
                while ((n = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
                    pending.append(buffer, size_t(n));
                    notice(pending);
                    if (!writeAll(server, buffer, size_t(n)))
                        break;
                }
                ::shutdown(server, SHUT_WR);
            });
            m_pumps.emplace_back([this, server, answers] {
                char buffer[65536];
                ssize_t n;
                while ((n = ::recv(server, buffer, sizeof buffer, 0)) > 0) {
                    std::lock_guard lock(m_mutex);
                    auto due = std::max(std::chrono::steady_clock::now(), m_heldUntil);
                    if (!answers->empty())
                        due = std::max(due, answers->back().due);
                    answers->push_back({due, std::string(buffer, size_t(n))});
                    m_changed.notify_all();
                }
                std::lock_guard lock(m_mutex);
                answers->push_back({{}, {}});
                m_changed.notify_all();
            });
            m_pumps.emplace_back([this, client, answers] {
                std::unique_lock lock(m_mutex);
                for (;;) {
                    m_changed.wait(lock, [&] { return m_closing || !answers->empty(); });
                    if (m_closing)
                        return;
                    Answer next = std::move(answers->front());
                    answers->pop_front();
                    if (next.bytes.empty()) {
                        ::shutdown(client, SHUT_WR);
                        return;
                    }
                    if (m_changed.wait_until(lock, next.due, [&] { return m_closing; }))
                        return;
                    lock.unlock();
                    const bool sent = writeAll(client, next.bytes.data(), next.bytes.size());
                    lock.lock();
                    if (!sent)
                        return;
                }
            });
        }
    }

    QTemporaryDir m_dir;
    std::string m_server;
    std::chrono::milliseconds m_hold;
    QString m_socket;
    int m_listener = -1;
    bool m_ready = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closing = false;
    bool m_armed = false;
    bool m_drainAsked = false;
    std::chrono::steady_clock::time_point m_heldUntil;
    std::vector<int> m_fds;
    std::thread m_acceptor;
    std::vector<std::thread> m_pumps;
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

TEST(SystemSoundOutput, ASinkThatRanDryCanGoBeforeTheServerHasAnswered)
{
    if (inChild())
        GTEST_SKIP();
    PrivateServer server;
    VK_REQUIRE_OR_SKIP_AUDIO(server.ready(), "no sound server could be started here");
    QString output;
    EXPECT_TRUE(runChild("RanDryThenGone", server.address(), &output)) << output.toStdString();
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

TEST(SystemSoundOutputChild, RanDryThenGone)
{
    if (!inChild())
        GTEST_SKIP();
    // A device that runs dry asks the server to drain its stream. Here the server's answer
    // reaches this process late, and the sink goes before it does: it must not reach the sink
    // that is gone.
    using std::chrono::milliseconds;
    DrainHoldingProxy proxy(qEnvironmentVariable("PULSE_SERVER").mid(5), milliseconds(800));
    ASSERT_TRUE(proxy.ready());
    qputenv("PULSE_SERVER", proxy.address().toLocal8Bit());
    SoundSinkFormat f{44100, 2, SoundSinkSampleFormat::Int16};
    const QByteArray sound(int(f.bytesForDuration(200000)), '\x10');
    std::unique_ptr<SoundSink> sink = makeSystemSoundSink(f);
    ASSERT_TRUE(sink);
    proxy.arm();
    ASSERT_TRUE(sink->start());
    ASSERT_EQ(sink->write(sound.constData(), sound.size()), sound.size());
    ASSERT_TRUE(proxy.waitForDrainRequest(milliseconds(5000)));
    // Long enough for the server to have played what it held and answered.
    QThread::msleep(400);
    sink.reset();
    // What the server said meanwhile reaches this process now.
    QThread::msleep(600);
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
