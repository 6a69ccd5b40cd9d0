// The scene's sound as a person meets it in the whole window, over a sound device that records
// what it is asked to play: inside a clip edit or on the character stage, Play and a scrub of the
// ruler play nothing of the scene's sound; the classic strip's sound icon plays nothing with the
// sound switched off, and with it on stops whatever else plays.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/audio_library.h"
#include "panels/properties.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_controls.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/recording_take_player.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/frame_viewer.h"
#include "timeline/timeline.h"
#include "timeline/timeline_rows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

// Named, not anonymous: the folder's tests build in unity batches.
namespace scenesound {

// Plays nothing; counts what it is asked to play, and after three of the run's turns reports the
// sound over, as a short scene sound would be.
class CountingSoundDevice : public TSoundOutputDevice
{
public:
    int plays = 0;
    bool playingNow = false;
    long long processed = 0;
    int ticks = 0;

    bool play(const TSoundTrack&, long long, long long, bool, bool) override
    {
        ++plays;
        playingNow = true;
        processed = 0;
        ticks = 0;
        return true;
    }
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
    long long processedUSecs() const override { return processed; }
    void tick()
    {
        processed += 83333;
        if (++ticks >= 3)
            playingNow = false;
    }
};

// A preview player of the libraries that plays nothing and keeps its state.
class SilentPreviewPlayer : public TakePlayer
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

// The window with a scene of four keys whose first carries a sound clip, its sound device and
// its libraries' preview players replaced by the ones above.
struct SceneSoundWindow
{
    QString soundFile;
    std::unique_ptr<MainWindow> window;
    Director& d = Director::instance();
    CountingSoundDevice device;
    // One per library, in the order they first preview.
    std::vector<QPointer<SilentPreviewPlayer>> players;

    SceneSoundWindow()
    {
        vktest::runSingletonResets();
        vktest::installTestSeams();
        AudioLibrary::setPlayerFactory([this](QObject* parent) -> TakePlayer* {
            auto* player = new SilentPreviewPlayer(parent);
            players.push_back(player);
            return player;
        });
        // The libraries list what lies in the user's folder when they are made.
        QDir().mkpath(AudioLibrary::folder());
        soundFile = AudioLibrary::folder() + QStringLiteral("/line.wav");
        QFile f(soundFile);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vktest::silentWav(44100, 44100));
        f.close();
        window = std::make_unique<MainWindow>();
        EXPECT_TRUE(vktest::showWindow(*window));
        for (int i = 0; i < 3; ++i)
            run("new_frame");
        run("first_frame");
        d.setSound(soundFile); // as the sound tab's library hands over its choice
        d.soundOutput = &device;
    }
    ~SceneSoundWindow()
    {
        d.soundOutput = &d.audioDevice;
        StopMotionHost::instance().reset();
        window.reset();
        AudioLibrary::setPlayerFactory({});
        QDir(AudioLibrary::folder()).removeRecursively();
    }

    void run(const char* id)
    {
        QAction* action = Commands::instance().getActionById(QString::fromLatin1(id));
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
        QCoreApplication::processEvents();
    }
    // Play, until the run ends by itself: each turn moves the clock and the device a frame on.
    void play()
    {
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [this] {
            vktest::clock().advance(1000 / 12 + 1);
            device.tick();
        });
        turn.start();
        run("play");
        turn.stop();
    }
    // A press on the advanced timeline's ruler over `frame`, as a scrub begins.
    void scrubTo(int frame)
    {
        ATScrubBar* ruler = window->timelineWidget()->advancedTimelineWidget()->scrubBar();
        const int w = timelineFrameWidth();
        QTest::mousePress(ruler, Qt::LeftButton, {}, QPoint(frame * w + w / 2, 10));
        QTest::mouseRelease(ruler, Qt::LeftButton, {}, QPoint(frame * w + w / 2, 10));
    }
    // A press on the top band of the classic strip over the key at `index`, as a scrub there
    // begins.
    void scrubStripTo(int index)
    {
        FrameViewer* strip = window->timelineWidget()->frameViewerWidget();
        const QPoint top(strip->index2x(index) + 20, 10);
        QTest::mousePress(strip, Qt::LeftButton, {}, top);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, top);
    }
    // A click on the sound icon of the classic strip's first key.
    void clickStripSoundIcon()
    {
        FrameViewer* strip = window->timelineWidget()->frameViewerWidget();
        const QPoint icon(strip->index2x(0) + strip->cellWidthValue() - 32, 101);
        QTest::mousePress(strip, Qt::LeftButton, {}, icon);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, icon);
    }
    // Plays the sound's tile in `library`, as its Play button does.
    static void previewIn(AudioLibrary& library, const QString& file)
    {
        for (AudioItem* tile : library.audioTiles())
            if (tile->getPath() == file)
                QTest::mouseClick(tile->playButton(), Qt::LeftButton);
    }
};

TEST(SceneSound, InsideAClipEditOrOnTheCharacterStageNothingOfTheScenesSoundPlays)
{
    SceneSoundWindow w;
    Director& d = w.d;
    ASSERT_TRUE(w.window->applyAdvancedTimelineMode(true, false));
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    // In the scene the sound plays, and a scrub sounds its slice.
    w.play();
    ASSERT_EQ(w.device.plays, 1);
    w.scrubTo(2);
    ASSERT_EQ(w.device.plays, 2);
    ASSERT_FALSE(d.needsSoundTrackRebuild());

    const struct
    {
        const char* what;
        std::function<void()> enter;
        std::function<void()> leave;
        bool* mode;
    } cases[] = {
        {"a clip edit", [&] { w.run("new_blank_clip"); },
         [&] { w.window->propertiesPanel()->controls().cancelClipEdit->click(); }, &d.editingClip},
        {"the character stage", [&] { w.window->setWorkspaceMode(MainWindow::Character); },
         [&] { w.window->setWorkspaceMode(MainWindow::Animation); }, &d.characterWorkspaceActive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.enter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(*c.mode);
        w.device.plays = 0;
        w.play();
        EXPECT_EQ(w.device.plays, 0) << "Play sounded the scene's track";
        w.scrubTo(1);
        EXPECT_EQ(w.device.plays, 0) << "the scrub sounded the scene's track";
        c.leave();
        QCoreApplication::processEvents();
        ASSERT_FALSE(*c.mode);
        // Nothing was mixed for the clip: the scene's track is still the current one.
        EXPECT_FALSE(d.needsSoundTrackRebuild());
    }
}

// The strip's sound icon plays the clip's file through the media player: nothing with the sound
// switched off; with it on, it is the one sound heard, whatever played before.
TEST(SceneSound, TheStripsSoundIconHeedsTheSoundSwitchAndPlaysAlone)
{
    SceneSoundWindow w;
    Director& d = w.d;
    ASSERT_TRUE(w.window->applyAdvancedTimelineMode(false, false));
    ASSERT_TRUE(d.hasSound(0));
    const auto iconPlayed = [&] { return d.mediaPlayer && !d.mediaPlayer->source().isEmpty(); };
    const auto forgetPlayed = [&] {
        if (d.mediaPlayer)
            d.mediaPlayer->setSource(QUrl());
    };

    w.run("mute");
    ASSERT_FALSE(d.soundOn);
    w.clickStripSoundIcon();
    EXPECT_FALSE(iconPlayed()) << "the icon played with the sound switched off";
    w.run("mute");
    ASSERT_TRUE(d.soundOn);

    // The stop-motion panel's sound, on speakers of its own.
    struct Speakers : TSoundOutputDevice
    {
        bool playingNow = false;
        bool play(const TSoundTrack&, long long, long long, bool, bool) override
        {
            return playingNow = true;
        }
        void stopPlayback() override { playingNow = false; }
        bool isPlaying() const override { return playingNow; }
    } speakers;
    StopMotionHost& host = StopMotionHost::instance();
    host.setSoundOutput(&speakers);
    host.setSound(w.soundFile);
    StopMotionController* capturePanel = w.window->stopMotionController();
    ASSERT_NE(capturePanel, nullptr);

    const struct
    {
        const char* what;
        std::function<void()> start;
        std::function<bool()> playing;
    } cases[] = {
        {"a scrub slice on the timeline's device", [&] { w.scrubStripTo(1); },
         [&] { return w.device.isPlaying(); }},
        {"the stop-motion panel's sound", [&] { host.playSoundFrom(0, 12); },
         [&] { return speakers.playingNow; }},
        {"a preview in the sound tab's library",
         [&] {
             QTest::mouseClick(w.window->propertiesPanel()->tabControls().chooseSound[1],
                               Qt::LeftButton);
             SceneSoundWindow::previewIn(*w.window->propertiesPanel()->audioLibrary(), w.soundFile);
         },
         [&] {
             auto* player = static_cast<SilentPreviewPlayer*>(
                 w.window->propertiesPanel()->audioLibrary()->previewPlayer());
             return player->state == QMediaPlayer::PlayingState;
         }},
        {"a preview in the stop-motion panel's library",
         [&] {
             capturePanel->showAudioLibrary();
             SceneSoundWindow::previewIn(*capturePanel->audioLibrary(), w.soundFile);
         },
         [&] {
             auto* player =
                 static_cast<SilentPreviewPlayer*>(capturePanel->audioLibrary()->previewPlayer());
             return player->state == QMediaPlayer::PlayingState;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetPlayed();
        c.start();
        ASSERT_TRUE(c.playing());
        w.clickStripSoundIcon();
        EXPECT_TRUE(iconPlayed()) << "the icon did not reach the player";
        EXPECT_FALSE(c.playing()) << "it plays on under the icon's sound";
    }
}

// The stop-motion workspace's control bar: its mute button silences the panel's sound under the
// run, and with its loop button on the sound starts again with the loop. Keys 0, 2, 4, 6, 8 on
// the stop-motion layer, the play range over the keys at positions 1 and 2 (frames 2 to 5), the
// playhead on frame 3: at 12 fps frame f begins at sample f * 44100 / 12 of the sound.
TEST(SceneSound, TheStopMotionBarsMuteAndLoopReachThePanelsSound)
{
    SceneSoundWindow w;
    Director& d = w.d;
    d.filePath = vktest::testTempDir() + QStringLiteral("/stop motion.vkproj");
    w.window->setWorkspaceMode(MainWindow::StopMotion);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.window->workspaceMode(), MainWindow::StopMotion);
    StopMotionControls* bar = w.window->stopMotionControlsWidget();
    ASSERT_NE(bar, nullptr);
    const auto button = [bar](const char* id) -> QToolButton* {
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->property("vkCommandId").toString() == QLatin1String(id))
                return b;
        return nullptr;
    };
    for (const char* id : {"mute", "loop", "play"})
        ASSERT_NE(button(id), nullptr) << id;

    struct Speakers : TSoundOutputDevice
    {
        std::vector<long long> firsts;
        bool playingNow = false;
        bool play(const TSoundTrack&, long long first, long long, bool, bool) override
        {
            firsts.push_back(first);
            return playingNow = true;
        }
        void stopPlayback() override { playingNow = false; }
        bool isPlaying() const override { return playingNow; }
    } speakers;
    StopMotionHost& host = StopMotionHost::instance();
    host.setSoundOutput(&speakers);
    host.setSound(w.soundFile);
    // The scene's own sound clip goes: the frames are clocked by the frame rate.
    d.soundClips = SoundClipStore();
    d.invalidateSoundTrackCache();
    Layer& layer = d.layers[std::size_t(d.activeLayer)];
    layer.frames.clear();
    for (int key : {0, 2, 4, 6, 8})
        layer.frames[key] = Frame();
    d.invalidateFinalFrameCache();
    d.setPlayRange(1, 2);

    const auto playFor = [&](std::size_t frames) {
        std::vector<int> shown;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (!d.playing)
                return;
            if (shown.empty() || shown.back() != d.displayFrame)
                shown.push_back(d.displayFrame);
            if (shown.size() > frames) {
                button("play")->click();
                return;
            }
            vktest::clock().advance(1000 / 12 + 1);
        });
        d.setPlayheadAt(3, true, false);
        turn.start();
        button("play")->click();
        turn.stop();
        return shown;
    };

    QTest::mouseClick(button("mute"), Qt::LeftButton);
    ASSERT_FALSE(d.soundOn);
    EXPECT_EQ(playFor(99), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(speakers.firsts.empty()) << "the panel's sound played with the sound off";

    QTest::mouseClick(button("mute"), Qt::LeftButton);
    QTest::mouseClick(button("loop"), Qt::LeftButton);
    ASSERT_TRUE(d.soundOn);
    ASSERT_TRUE(d.looping);
    EXPECT_EQ(playFor(7), (std::vector<int>{3, 4, 5, 2, 3, 4, 5, 2}));
    EXPECT_EQ(speakers.firsts, (std::vector<long long>{11025, 7350, 7350}));
    EXPECT_FALSE(speakers.playingNow);
    QTest::mouseClick(button("loop"), Qt::LeftButton);
    w.window->setWorkspaceMode(MainWindow::Animation);
}

// The scene playing is one of the sounds: a preview started while it plays, in the sound tab or
// in its library, ends the run and plays on after it, and nothing says the output failed.
TEST(SceneSound, APreviewStartedWhileTheScenePlaysEndsTheRunAndPlaysOn)
{
    SceneSoundWindow w;
    Director& d = w.d;
    RecordingUserMessages& messages = vktest::userMessages();
    Properties* tab = w.window->propertiesPanel();
    QTest::mouseClick(tab->tabControls().chooseSound[1], Qt::LeftButton);
    AudioLibrary* library = tab->audioLibrary();
    const struct
    {
        const char* what;
        std::function<void()> start;
        std::function<bool()> playing;
    } cases[] = {
        {"the sound tab's Play", [&] { tab->tabControls().playSound[1]->click(); },
         [&] { return d.isFrameSoundPreviewPlaying(); }},
        {"a preview in the library", [&] { SceneSoundWindow::previewIn(*library, w.soundFile); },
         [&] {
             return static_cast<SilentPreviewPlayer*>(library->previewPlayer())->state ==
                    QMediaPlayer::PlayingState;
         }},
    };
    w.run("loop");
    ASSERT_TRUE(d.looping);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        int turns = 0;
        int turnsAfterPreview = 0;
        QTimer turn;
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (!d.playing)
                return;
            vktest::clock().advance(1000 / 12 + 1);
            w.device.tick();
            if (++turns == 4)
                c.start();
            else if (turns > 4 && ++turnsAfterPreview > 50)
                w.run("play"); // the run went on: stopped here
        });
        turn.start();
        w.run("play");
        turn.stop();
        EXPECT_FALSE(d.playing);
        EXPECT_EQ(turnsAfterPreview, 0) << "the run played on under the preview";
        EXPECT_TRUE(c.playing()) << "the run's end stopped the preview";
        EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
        d.stopAllSounds();
    }
    w.run("loop");
}

} // namespace scenesound
