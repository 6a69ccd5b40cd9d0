// Playback as a person hears it: a spoken sentence chosen on the Sound tab plays from the
// timeline of a scene whose canvas draws a new picture on every frame, through the system's real
// audio output into a private sound server's null sink, and what reaches the sink's monitor is
// recorded and compared with the sentence. A control run through `paplay` comes first, so that a
// recorder or server that cannot hear is a fault of the harness, not of the program. The window
// runs in a child process: the audio layer looks for its sound server once per process.
#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "seams/clock.h"

#include "common/private_sound_server.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kHeardChild = "VK_HEARD_PLAYBACK_CHILD";
constexpr int kRate = 44100;
constexpr int kWindow = kRate / 50; // the envelope: RMS over 20 ms ...
constexpr int kHop = kRate / 200;   // ... every 5 ms

QString tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

bool run(const QString& exe, const QStringList& args, QString* error)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(exe, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = exe + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                 QString::fromLocal8Bit(p.readAll());
        return false;
    }
    return true;
}

// Three seconds of speech as a 44.1 kHz stereo WAV, and the same as raw mono samples to measure.
bool makeSentence(const QString& folder, QString* wav, QVector<qint16>* mono, QString* error)
{
    const QString spoken = folder + QStringLiteral("/spoken.wav");
    *wav = folder + QStringLiteral("/sentence.wav");
    const QString raw = folder + QStringLiteral("/sentence.raw");
    if (!run(tool("espeak-ng"),
             {QStringLiteral("-s"), QStringLiteral("150"), QStringLiteral("-w"), spoken,
              QStringLiteral("Every frame is drawn while the sound goes on, and not one "
                             "word of this sentence may be lost on the way out.")},
             error))
        return false;
    if (!run(tool("sox"),
             {spoken, QStringLiteral("-r"), QString::number(kRate), QStringLiteral("-c"),
              QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), *wav,
              QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("3"),
              QStringLiteral("pad"), QStringLiteral("0"), QStringLiteral("0.5"),
              QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("3")},
             error))
        return false;
    if (!run(tool("sox"),
             {*wav, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
              QStringLiteral("signed"), QStringLiteral("-b"), QStringLiteral("16"),
              QStringLiteral("-c"), QStringLiteral("1"), raw},
             error))
        return false;
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    mono->resize(bytes.size() / 2);
    std::memcpy(mono->data(), bytes.constData(), std::size_t(mono->size()) * 2);
    return mono->size() >= 3 * kRate - kWindow;
}

// Records the null sink's monitor as raw 44.1 kHz mono until stopped.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(const QString& server)
    {
        QProcessEnvironment env = vktest::childTestEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server);
        m_process.setProcessEnvironment(env);
        m_process.start(tool("parec"),
                        {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                         QStringLiteral("--rate=44100"), QStringLiteral("--channels=1"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--latency-msec=20")});
        m_process.waitForStarted(5000);
        QThread::msleep(500); // the stream connects before anything plays
    }
    // Keeps the pipe drained while a long run records.
    void drain(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            m_process.waitForReadyRead(20);
            m_bytes.append(m_process.readAllStandardOutput());
        }
    }
    QVector<qint16> stopDrained()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
        m_bytes.append(m_process.readAllStandardOutput());
        QVector<qint16> samples(m_bytes.size() / 2);
        std::memcpy(samples.data(), m_bytes.constData(), std::size_t(samples.size()) * 2);
        return samples;
    }

private:
    QProcess m_process;
    QByteArray m_bytes;
};

void saveRaw(const QString& path, const QVector<qint16>& s)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(s.constData()), s.size() * 2);
}

std::vector<double> envelope(const QVector<qint16>& s)
{
    std::vector<double> e;
    for (qsizetype i = 0; i + kWindow <= s.size(); i += kHop) {
        double sum = 0;
        for (int k = 0; k < kWindow; ++k)
            sum += double(s[i + k]) * s[i + k];
        e.push_back(std::sqrt(sum / kWindow));
    }
    return e;
}

// The best Pearson correlation of the source's envelope with the recording's at any lag: the
// sink's start-up and latency delay what is heard, which is no fault; gaps and bursts are.
struct Match
{
    double correlation = 0;
    std::size_t lag = 0; // in envelope steps
};

// The best match at a lag in [fromLag, toLag).
Match bestMatch(const std::vector<double>& source, const std::vector<double>& heard,
                std::size_t fromLag = 0, std::size_t toLag = SIZE_MAX)
{
    const std::size_t n = source.size();
    Match match;
    if (n < 2 || heard.size() < n + fromLag)
        return match;
    double ms = 0;
    for (double v : source)
        ms += v;
    ms /= double(n);
    match.correlation = -1;
    for (std::size_t lag = fromLag; lag + n <= heard.size() && lag < toLag; ++lag) {
        double mh = 0;
        for (std::size_t i = 0; i < n; ++i)
            mh += heard[lag + i];
        mh /= double(n);
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = source[i] - ms;
            const double y = heard[lag + i] - mh;
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        if (sxx > 0 && syy > 0 && sxy / std::sqrt(sxx * syy) > match.correlation)
            match = {sxy / std::sqrt(sxx * syy), lag};
    }
    return match;
}

double bestCorrelation(const std::vector<double>& source, const std::vector<double>& heard)
{
    return bestMatch(source, heard).correlation;
}

} // namespace

TEST(MainWindowHeardPlayback, ASpokenSentencePlaysFromTheTimelineWithoutDropouts)
{
    if (qEnvironmentVariableIsSet(kHeardChild))
        GTEST_SKIP();
    const QString keep = qEnvironmentVariable("VK_HEARD_KEEP"); // a folder for the recordings
    const bool tools = !tool("espeak-ng").isEmpty() && !tool("sox").isEmpty() &&
                       !tool("parec").isEmpty() && !tool("paplay").isEmpty();
    VK_REQUIRE_OR_SKIP_AUDIO(tools, "espeak-ng, sox, parec or paplay is missing");
    vktest::PrivateSoundServer server;
    VK_REQUIRE_OR_SKIP_AUDIO(server.ready(), "no sound server could be started here");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString wav, error;
    QVector<qint16> source;
    ASSERT_TRUE(makeSentence(dir.path(), &wav, &source, &error)) << error.toStdString();
    const std::vector<double> sourceEnvelope = envelope(source);

    // The control: the same sentence through the server's own player.
    {
        MonitorRecorder recorder(server.address());
        QProcess player;
        QProcessEnvironment env = vktest::childTestEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.address());
        player.setProcessEnvironment(env);
        player.start(tool("paplay"), {wav});
        ASSERT_TRUE(player.waitForStarted(5000));
        while (player.state() != QProcess::NotRunning) {
            player.waitForFinished(20);
            recorder.drain(30);
        }
        recorder.drain(2500);
        const QVector<qint16> heard = recorder.stopDrained();
        if (!keep.isEmpty())
            saveRaw(keep + QStringLiteral("/control.raw"), heard);
        const double control = bestCorrelation(sourceEnvelope, envelope(heard));
        ASSERT_GE(control, 0.9) << "harness fault: paplay through the same sink was not heard "
                                   "as played (correlation "
                                << control << ")";
    }

    MonitorRecorder recorder(server.address());
    QProcess child;
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(QString::fromLatin1(kHeardChild), wav);
    env.insert(QStringLiteral("PULSE_SERVER"), server.address());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MainWindowHeardPlaybackChild.*")});
    ASSERT_TRUE(child.waitForStarted(5000));
    QElapsedTimer wall;
    wall.start();
    while (child.state() != QProcess::NotRunning && wall.elapsed() < 120000) {
        child.waitForFinished(20);
        recorder.drain(30);
    }
    recorder.drain(2500);
    const QVector<qint16> heard = recorder.stopDrained();
    if (!keep.isEmpty())
        saveRaw(keep + QStringLiteral("/timeline.raw"), heard);
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(child.exitCode() == 0 && output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        << output.toStdString();
    // Two plays, one after the other: the first as heard, then the second after it (a device
    // that takes over a second to start must not leave the second play silent).
    const std::vector<double> heardEnvelope = envelope(heard);
    // The best match may be either play; the other lies wholly before or after it.
    const std::size_t n = sourceEnvelope.size();
    const Match best = bestMatch(sourceEnvelope, heardEnvelope);
    const Match before =
        best.lag >= n ? bestMatch(sourceEnvelope, heardEnvelope, 0, best.lag - n + 1) : Match{};
    const Match after = bestMatch(sourceEnvelope, heardEnvelope, best.lag + n);
    const double other = std::max(before.correlation, after.correlation);
    std::printf("[heard] envelope correlation %.3f and %.3f\n", best.correlation, other);
    EXPECT_GE(std::min(best.correlation, other), 0.9) << output.toStdString();
}

TEST(MainWindowHeardPlaybackChild, PlaysTheSentenceFromTheTimeline)
{
    const QString wav = qEnvironmentVariable(kHeardChild);
    if (wav.isEmpty())
        GTEST_SKIP();
    // The sound is fed and the picture clocked in real time here.
    Clock* testClock = installClock(nullptr);
    {
        MainWindow window;
        window.resize(1920, 1080);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Director& d = Director::instance();
        auto trigger = [](const char* id) {
            QAction* a = Commands::instance().getActionById(QString::fromLatin1(id));
            ASSERT_NE(a, nullptr) << id;
            a->trigger();
            QCoreApplication::processEvents();
        };
        // A figure that moves on every frame: each frame of the run draws a new picture.
        trigger("new_vrel");
        const int frames = 3 * d.fps + 1;
        for (int f = 1; f < frames; ++f) {
            trigger("new_frame");
            trigger("nudge_up");
        }
        trigger("first_frame");
        d.looping = false;
        window.propertiesPanel()->soundChanged(wav);
        ASSERT_FALSE(d.soundClips.empty());

        // The run plays to its end inside the command; then the person plays it again.
        for (int play = 0; play < 2; ++play) {
            QElapsedTimer wall;
            wall.start();
            trigger("play");
            std::printf("[heard] %d frames played in %lld ms; the device played %lld ms\n", frames,
                        wall.elapsed(), d.soundOutput->processedUSecs() / 1000);
            EXPECT_FALSE(d.playing);
            EXPECT_GE(wall.elapsed(), 2800);
            trigger("first_frame");
        }
    }
    installClock(testClock);
}
