#pragma once

// The tests that play or record through the system's real audio layer run against a private
// sound server. Where `./vk test` runs them (it sets VK_REQUIRE_AUDIO, and installs pulseaudio),
// a server that cannot start fails the test: the only checks of the real audio path must not go
// green unrun. Elsewhere they are skipped.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace vktest {

inline bool audioRequired()
{
    return qEnvironmentVariableIntValue("VK_REQUIRE_AUDIO") != 0;
}

// A pulseaudio server on a socket in a temporary folder, with a null sink named "null" (its
// monitor "null.monitor") and what `script` loads besides; stopped by its own process id. The
// sink never rewinds: a rewound null sink hands its monitor what it rendered twice, so a
// recording of it would not be what was played.
class PrivateSoundServer
{
public:
    explicit PrivateSoundServer(const QString& script = {})
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (exe.isEmpty() || !m_dir.isValid())
            return;
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QFile file(m_dir.filePath(QStringLiteral("server.pa")));
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(("load-module module-null-sink sink_name=null norewinds=1\n" + script +
                    "\nload-module module-native-protocol-unix socket=" + m_socket +
                    " auth-anonymous=1\n")
                       .toLocal8Bit());
        file.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(
            exe, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                  QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                  QStringLiteral("--disable-shm=yes"), QStringLiteral("-F"), file.fileName()});
        if (!m_process.waitForStarted(5000))
            return;
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() < 5000 && !QFile::exists(m_socket))
            QThread::msleep(20);
        m_ready = QFile::exists(m_socket);
    }
    ~PrivateSoundServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished();
            }
        }
    }
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool ready() const { return m_ready; }
    QString address() const { return QStringLiteral("unix:") + m_socket; }
    // What the server said, for a failure message.
    QString log() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_socket;
    bool m_ready = false;
};

} // namespace vktest

// Where audio is required a missing server fails the test, elsewhere it skips it.
#define VK_REQUIRE_OR_SKIP_AUDIO(ready, why)                                                       \
    do {                                                                                           \
        if (!(ready)) {                                                                            \
            if (vktest::audioRequired())                                                           \
                FAIL() << (why) << " (VK_REQUIRE_AUDIO is set: the audio path must be tested)";    \
            GTEST_SKIP() << (why);                                                                 \
        }                                                                                          \
    } while (false)
