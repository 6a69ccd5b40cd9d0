// The stop-motion panel's sound: chosen through the panel's own audio library, heard under the
// frames while they play at the volume the panel sets, cleared, and stopped with every other
// sound, through the program's streaming output over a sink that records what it is handed.
#include "panels/stop_motion_controller.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/audio_library.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/recording_take_player.h"
#include "sound/sound_sink.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"
#include "sound/streaming_sound_output.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/audio_recording_popup.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Takes everything it is handed and reports it played at once.
struct StopMotionRecordingSink : SoundSink
{
    SoundSinkFormat format;
    QByteArray pushed;
    double vol = -1;
    bool stopped = true;

    bool start() override
    {
        stopped = false;
        pushed.clear();
        return true;
    }
    void stop() override { stopped = true; }
    bool isStopped() const override { return stopped; }
    qint64 write(const char* data, qint64 bytes) override
    {
        pushed.append(data, bytes);
        return bytes;
    }
    qint64 bytesFree() const override { return stopped ? 0 : qint64(1) << 24; }
    qint64 bufferSize() const override { return 0; }
    void setBufferSize(qint64) override {}
    qint64 processedUSecs() const override { return 0; }
    void setVolume(double v) override { vol = v; }
    double volume() const override { return vol; }
    int error() const override { return kNoError; }
};

struct StopMotionSoundTest : ::testing::Test
{
    std::unique_ptr<StopMotion> hub;
    std::unique_ptr<StopMotionController> panel;
    std::vector<StopMotionRecordingSink*> sinks; // owned by the device
    StreamingSoundOutput speakers{[this](const SoundSinkFormat& f) -> std::unique_ptr<SoundSink> {
        auto sink = std::make_unique<StopMotionRecordingSink>();
        sink->format = f;
        sinks.push_back(sink.get());
        return sink;
    }};
    StopMotionHost& host = StopMotionHost::instance();
    RecordingUserMessages& messages = vktest::userMessages();

    StopMotionSoundTest()
    {
        Director::resetInstance();
        host.reset();
        StopMotionSession::instance().reset();
        host.setSoundOutput(&speakers);
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
        panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 1);
        panel->show();
    }
    ~StopMotionSoundTest() override
    {
        panel.reset();
        host.reset();
    }

    // Two seconds of 16-bit mono at 44100 Hz whose sample i is i mod 20000.
    static QString rampWav(const QString& name)
    {
        std::unique_ptr<TSoundTrack> track(TSoundTrack::create(44100, 16, 1, 2 * 44100, true, 1));
        auto* v = reinterpret_cast<qint16*>(track->getBuffer());
        for (int i = 0; i < 2 * 44100; ++i)
            v[i] = qint16(i % 20000);
        const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
        EXPECT_TRUE(TSoundTrackWriter::save(path, track.get()));
        return path;
    }
    // Types a volume into the panel's volume field, on the Options tab, and commits it with
    // Return.
    void typeVolume(const QString& text)
    {
        for (int i = 0; i < panel->tabBar->count(); ++i)
            if (panel->tabBar->tabToolTip(i) == QStringLiteral("Options"))
                QTest::mouseClick(panel->tabBar, Qt::LeftButton, {},
                                  panel->tabBar->tabRect(i).center());
        NumericLineEdit* field = panel->soundVolumeSlider->lineEdit();
        ASSERT_TRUE(field->isVisible());
        // Typing reaches the field of the window a person works in.
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Picks `path` with the library's Load button, as the user does.
    void choose(const QString& path)
    {
        QTest::mouseClick(panel->chooseSoundButton, Qt::LeftButton);
        ASSERT_TRUE(panel->audioLibrary()->isVisible());
        messages.fileAnswers.push_back(path);
        QTest::mouseClick(panel->audioLibrary()->getLoadButton(), Qt::LeftButton);
    }
};

// The workspace's frames played from frame 12 at 12 fps: the panel's sound from its second 1, at
// the volume typed into the panel, which moves the sound that plays at once; the run's end, and
// the program's stop-all, stop it. Keys 0 and 36 on the one layer.
TEST_F(StopMotionSoundTest, TheChosenSoundPlaysUnderTheFramesAtThePanelsVolume)
{
    const QString file = rampWav(QStringLiteral("voice take.wav"));
    choose(file);
    EXPECT_EQ(host.sound, file);
    EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("voice take.wav"));
    EXPECT_FALSE(panel->audioLibrary()->isVisible()) << "the library closes on a choice";
    EXPECT_TRUE(panel->clearSoundButton->isEnabled());

    typeVolume(QStringLiteral("40"));
    EXPECT_EQ(host.volume, 40);

    Director& d = Director::instance();
    d.fps = 12;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[36] = Frame();
    d.activeLayer = 0;
    d.invalidateFinalFrameCache();
    StopMotionSession::instance().setWorkspaceActive(true);
    // Plays from `frame`; `during` runs once with the second frame shown, and the run is stopped
    // as a second Play would once `frames` frames were shown.
    const auto play = [&](int frame, std::size_t frames, const std::function<void()>& during) {
        d.setPlayheadAt(frame, true, false);
        std::vector<int> shown;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (!d.playing)
                return;
            if (shown.empty() || shown.back() != d.displayFrame) {
                shown.push_back(d.displayFrame);
                if (shown.size() == 2 && during)
                    during();
            }
            if (shown.size() >= frames) {
                d.togglePlay();
                return;
            }
            vktest::clock().advance(1000 / 12 + 1);
        });
        turn.start();
        d.togglePlay();
        turn.stop();
        return shown;
    };

    // The file's 16-bit mono samples reach the output as 32-bit stereo (each value times 2^16 on
    // both channels).
    bool heard = false;
    double volumeHeard = -1;
    EXPECT_EQ(play(12, 4,
                   [&] {
                       heard = speakers.isPlaying();
                       ASSERT_EQ(sinks.size(), 1u);
                       volumeHeard = sinks[0]->vol;
                       // The volume moves a sound that plays at once.
                       typeVolume(QStringLiteral("75"));
                   }),
              (std::vector<int>{12, 13, 14, 15}));
    EXPECT_TRUE(heard);
    EXPECT_DOUBLE_EQ(volumeHeard, 0.4);
    ASSERT_EQ(sinks.size(), 1u);
    StopMotionRecordingSink& sink = *sinks[0];
    EXPECT_DOUBLE_EQ(sink.vol, 0.75);
    ASSERT_GE(sink.pushed.size(), 16);
    const auto frameValue = [&](int frame, int channel) {
        return qFromLittleEndian<qint32>(sink.pushed.constData() + 8 * frame + 4 * channel);
    };
    EXPECT_EQ(frameValue(0, 0), (44100 % 20000) * 65536);
    EXPECT_EQ(frameValue(0, 1), (44100 % 20000) * 65536);
    EXPECT_EQ(frameValue(1, 0), (44101 % 20000) * 65536);
    EXPECT_FALSE(speakers.isPlaying()) << "the run ended, and the sound with it";
    EXPECT_TRUE(sink.stopped);

    // Stopped with every other sound, which also ends the run.
    bool playingBeforeStop = false;
    play(0, 99, [&] {
        playingBeforeStop = speakers.isPlaying();
        d.stopAllSounds();
    });
    EXPECT_TRUE(playingBeforeStop);
    EXPECT_FALSE(d.playing);
    EXPECT_FALSE(speakers.isPlaying());

    // Past its end (frame 30 is second 2.5 of two) there is nothing to play.
    const std::size_t made = sinks.size();
    bool heardPastTheEnd = false;
    play(30, 3, [&] { heardPastTheEnd = speakers.isPlaying(); });
    EXPECT_FALSE(heardPastTheEnd);
    EXPECT_EQ(sinks.size(), made) << "nothing was handed to the output";
    StopMotionSession::instance().setWorkspaceActive(false);
}

TEST_F(StopMotionSoundTest, ClearOrAnotherChoiceStopsTheSound)
{
    const QString first = rampWav(QStringLiteral("first.wav"));
    const QString second = rampWav(QStringLiteral("second.wav"));
    choose(first);
    ASSERT_TRUE(host.playSoundFrom(0, 12));
    choose(second);
    EXPECT_FALSE(speakers.isPlaying()) << "the first sound stops when another is chosen";
    EXPECT_EQ(host.sound, second);
    EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("second.wav"));

    ASSERT_TRUE(host.playSoundFrom(0, 12));
    QTest::mouseClick(panel->clearSoundButton, Qt::LeftButton);
    EXPECT_FALSE(speakers.isPlaying());
    EXPECT_TRUE(host.sound.isEmpty());
    EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("No sound"));
    EXPECT_FALSE(panel->clearSoundButton->isEnabled());
    EXPECT_FALSE(host.playSoundFrom(0, 12)) << "no sound: nothing plays";
}

// A chosen file that will play nothing says why under the panel's Sound, where its name is shown,
// and a run then plays nothing. Among the reasons, one the file reading alone does not give: a low
// rate in mono that grows past what one sound holds once in the 44,100 Hz stereo 32-bit format
// every output plays.
TEST_F(StopMotionSoundTest, ASoundThatCannotBePlayedSaysWhy)
{
    // A 16-bit PCM header (format code 1) for `channels`, `rate` and `dataBytes` of samples.
    const auto header = [](int channels, int rate, qint64 dataBytes) {
        QByteArray h("RIFF");
        const auto u32 = [&](quint32 v) {
            h.append(4, 0);
            qToLittleEndian(v, h.data() + h.size() - 4);
        };
        const auto u16 = [&](quint16 v) {
            h.append(2, 0);
            qToLittleEndian(v, h.data() + h.size() - 2);
        };
        const int align = channels * 2;
        u32(quint32(36 + dataBytes));
        h.append("WAVEfmt ");
        u32(16);
        u16(1);
        u16(quint16(channels));
        u32(quint32(rate));
        u32(quint32(rate * align));
        u16(quint16(align));
        u16(16);
        h.append("data");
        u32(quint32(dataBytes));
        return h;
    };
    const struct
    {
        const char* name;
        QByteArray header;
        qint64 dataBytes;
        QString label;
    } cases[] = {
        // 6,100,000 frames at 1,000 Hz are 269,010,000 stereo frames of 8 bytes at 44,100 Hz,
        // past the 2^31 - 1 bytes of one track.
        {"slow talk.wav", header(1, 1000, 12200000), 12200000,
         QStringLiteral("slow talk.wav cannot be played: it is too long, the program holds at "
                        "most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)")},
        {"three.wav", header(3, 44100, 600), 600,
         QStringLiteral("three.wav cannot be played: it has 3 channels; only mono and stereo "
                        "sounds are read")},
        {"notes.wav", QByteArray("these are notes, not a sound"), 0,
         QStringLiteral("notes.wav cannot be played: it is not a WAV file the program reads")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = vktest::testTempDir() + QLatin1Char('/') + QString::fromUtf8(c.name);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.header), c.header.size());
            ASSERT_TRUE(f.resize(c.header.size() + c.dataBytes));
        }
        choose(path);
        EXPECT_EQ(host.sound, path);
        EXPECT_EQ(panel->soundNameLabel->text(), c.label);
        EXPECT_FALSE(host.playSoundFrom(0, 12));
        EXPECT_TRUE(sinks.empty()) << "nothing was handed to the output";
        QFile::remove(path);
    }
    // A sound that plays shows its name alone again.
    choose(rampWav(QStringLiteral("voice take.wav")));
    EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("voice take.wav"));

    // A file mended after it was refused and chosen again is read again, and plays.
    const QString mended = vktest::testTempDir() + QStringLiteral("/mended.wav");
    {
        QFile f(mended);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not yet a sound");
    }
    choose(mended);
    ASSERT_NE(panel->soundNameLabel->text(), QStringLiteral("mended.wav"));
    ASSERT_EQ(rampWav(QStringLiteral("mended.wav")), mended);
    // The file is read when it is chosen, not again at each Play.
    EXPECT_FALSE(host.playSoundFrom(0, 12));
    choose(mended);
    EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("mended.wav"));
    EXPECT_TRUE(host.playSoundFrom(0, 12));
    host.stopAllSounds();
}

// A new or opened project starts without the last one's sound: nothing of it plays under the next
// project's frames, and the panel shows none.
TEST_F(StopMotionSoundTest, ANewOrOpenedProjectStartsWithoutTheLastOnesSound)
{
    Director& d = Director::instance();
    const QString project = vktest::testTempDir() + QStringLiteral("/Plain.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));
    const struct
    {
        const char* what;
        std::function<bool()> replace;
    } cases[] = {
        {"File > New",
         [&] {
             d.clearProject(640, 480);
             return true;
         }},
        {"Open",
         [&] {
             d.sceneModified = false;
             return d.openProject(project);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        choose(rampWav(QStringLiteral("take.wav")));
        ASSERT_EQ(panel->soundNameLabel->text(), QStringLiteral("take.wav"));
        ASSERT_TRUE(host.playSoundFrom(0, 12));

        ASSERT_TRUE(c.replace());
        EXPECT_FALSE(speakers.isPlaying());
        EXPECT_TRUE(host.sound.isEmpty());
        EXPECT_EQ(panel->soundNameLabel->text(), QStringLiteral("No sound"));
        EXPECT_FALSE(panel->clearSoundButton->isEnabled());
        EXPECT_FALSE(host.playSoundFrom(0, 12)) << "nothing plays under the next frames";
        EXPECT_FALSE(d.sceneModified);
    }
}

// Plays nothing: keeps its state and reports changes, as a preview player does.
class StopMotionPreviewPlayer : public TakePlayer
{
public:
    using TakePlayer::TakePlayer;
    void setSource(const QUrl& url) override
    {
        moveTo(QMediaPlayer::StoppedState);
        source = url;
    }
    bool hasMedia() const override { return !source.isEmpty(); }
    QMediaPlayer::PlaybackState playbackState() const override { return state; }
    void play() override { moveTo(QMediaPlayer::PlayingState); }
    void pause() override { moveTo(QMediaPlayer::PausedState); }
    void stop() override { moveTo(QMediaPlayer::StoppedState); }

    QUrl source;
    QMediaPlayer::PlaybackState state = QMediaPlayer::StoppedState;

private:
    void moveTo(QMediaPlayer::PlaybackState next)
    {
        if (state == next)
            return;
        state = next;
        emit playbackStateChanged(next);
    }
};

// The panel's library keeps one sound at a time with the rest of the program: its preview stops
// when another sound starts (a preview in the sound tab's own library, the scene's Play) and when
// its recorder opens, so that the microphone does not take it in.
TEST_F(StopMotionSoundTest, AnotherSoundStartedStopsThePanelsLibraryPreview)
{
    std::vector<QPointer<StopMotionPreviewPlayer>> players;
    AudioLibrary::setPlayerFactory([&players](QObject* parent) -> TakePlayer* {
        auto* player = new StopMotionPreviewPlayer(parent);
        players.push_back(player);
        return player;
    });
    // The libraries list what lies in the user's folder when they are made.
    const QString user = AudioLibrary::folder();
    QDir().mkpath(user);
    ASSERT_TRUE(
        QFile::copy(rampWav(QStringLiteral("bell.wav")), user + QStringLiteral("/bell.wav")));
    panel = std::make_unique<StopMotionController>(hub.get(), nullptr, 1);
    panel->show();
    AudioLibrary soundTab;
    const auto bellOf = [&user](const AudioLibrary& library) -> AudioItem* {
        for (AudioItem* tile : library.audioTiles())
            if (tile->getPath() == user + QStringLiteral("/bell.wav"))
                return tile;
        return nullptr;
    };
    const struct
    {
        const char* what;
        std::function<void()> start;
    } cases[] = {
        {"a preview in the sound tab's library",
         [&] {
             soundTab.show();
             QTest::mouseClick(bellOf(soundTab)->playButton(), Qt::LeftButton);
         }},
        {"the library's own recorder",
         [&] {
             QTimer::singleShot(0, [] {
                 if (QWidget* dialog = QApplication::activeModalWidget())
                     dialog->close();
             });
             QTest::mouseClick(panel->audioLibrary()->getRecordButton(), Qt::LeftButton);
         }},
        {"the scene's Play",
         [] {
             // The run's frames pass on the test's clock.
             QTimer frames;
             frames.setInterval(0);
             QObject::connect(&frames, &QTimer::timeout, [] { vktest::clock().advance(100); });
             frames.start();
             Director::instance().togglePlay();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::mouseClick(panel->chooseSoundButton, Qt::LeftButton);
        AudioItem* bell = bellOf(*panel->audioLibrary());
        ASSERT_NE(bell, nullptr);
        QTest::mouseClick(bell->playButton(), Qt::LeftButton);
        auto* preview =
            static_cast<StopMotionPreviewPlayer*>(panel->audioLibrary()->previewPlayer());
        ASSERT_EQ(preview->state, QMediaPlayer::PlayingState);

        c.start();
        EXPECT_EQ(preview->state, QMediaPlayer::StoppedState) << "two sounds play at once";
        EXPECT_FALSE(bell->playButton()->isHidden()) << "the tile still shows its stop button";
    }
    AudioLibrary::setPlayerFactory({});
    QDir(user).removeRecursively();
}

// The library's Record button is the panel's recorder: it opens the recording dialog modally.
TEST_F(StopMotionSoundTest, TheLibraryOfThePanelRecords)
{
    QTest::mouseClick(panel->chooseSoundButton, Qt::LeftButton);
    bool modal = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        modal = dialog && dialog == panel->audioLibrary()->getRecordingPopup();
        if (dialog)
            dialog->close();
    });
    QTest::mouseClick(panel->audioLibrary()->getRecordButton(), Qt::LeftButton);
    EXPECT_TRUE(modal);
}

} // namespace
