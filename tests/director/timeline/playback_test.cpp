#include "director/core/director.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "director/sound/sound_state.h"
#include "seams/clock.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_track.h"
#include "sound/streaming_sound_output.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vktest::frameOf;
using vktest::inkFigure;

// A sound device whose played time moves only when the test ticks it.
class ScriptedSoundDevice : public TSoundOutputDevice
{
public:
    bool accepts = true;
    long long stepUs = 0;
    int failAfterTicks = -1; // the device fails after this many ticks (-1: never)
    long long lengthUs = -1; // the sound ends once this much has played (-1: never)
    bool playingNow = false;
    long long processed = 0;
    long long consumed = -1; // what the device has taken (-1: as much as it played)
    long long consumedStepUs = 0;
    int stops = 0;
    mutable int reads = 0; // how often the played time was read: once a turn of the run
    int ticks = 0;
    long long firstSample = -1;
    long long endSample = -1;
    bool looped = false;
    int trackSamples = -1;
    int firstSounding = -1; // the first frame of the track that is not silent

    bool play(const TSoundTrack& track, long long first, long long end, bool loop, bool) override
    {
        trackSamples = track.getSampleCount();
        firstSounding = -1;
        if (const qint32* v = track.samples32())
            for (int i = 0; i < trackSamples && firstSounding < 0; ++i)
                if (v[2 * i] != 0)
                    firstSounding = i;
        firstSample = first;
        endSample = end;
        looped = loop;
        playingNow = accepts;
        processed = 0;
        return accepts;
    }
    void stopPlayback() override
    {
        ++stops;
        playingNow = false;
    }
    bool isPlaying() const override { return playingNow; }
    long long processedUSecs() const override
    {
        ++reads;
        return processed;
    }
    long long consumedUSecs() const override { return consumed < 0 ? processed : consumed; }
    bool hasError() const override { return failAfterTicks >= 0 && ticks >= failAfterTicks; }

    void tick()
    {
        ++ticks;
        if (hasError())
            return;
        processed += stepUs;
        if (consumed >= 0)
            consumed += consumedStepUs;
        if (lengthUs >= 0 && processed >= lengthUs)
            playingNow = false;
    }
};

struct PlaybackFixture : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    std::vector<int> shown; // frames in the order a run showed them
    std::vector<bool> reportedPlaying;
    // Runs on every turn of the loop's event processing.
    std::function<void()> onTurn;
    QTimer turn;
    int frameMs = 0;

    PlaybackFixture()
    {
        d.layers.clear();
        d.activeLayer = 0;
        d.fps = 12;
        frameMs = 1000 / 12 + 1;
        QObject::connect(&d, &Director::playbackFpsUpdated, &d,
                         [this](double, double, bool on) { reportedPlaying.push_back(on); });
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [this] {
            if (!d.playing)
                return;
            if (shown.empty() || shown.back() != d.displayFrame)
                shown.push_back(d.displayFrame);
            if (onTurn)
                onTurn();
        });
    }
    ~PlaybackFixture() override { d.soundOutput = &d.audioDevice; }

    void setKeys(std::initializer_list<int> keys)
    {
        if (d.layers.empty())
            d.layers.emplace_back();
        for (int key : keys)
            d.layers[0].frames[key] = frameOf({inkFigure(key + 1, 1)});
    }

    // Plays with the frame clock: each turn moves the clock one frame on; the run is stopped
    // (as a second "play" would) once `frames` frames were shown, unless it ends by itself.
    void playFrames(std::size_t frames)
    {
        onTurn = [this, frames] {
            if (shown.size() >= frames) {
                d.togglePlay();
                return;
            }
            vktest::clock().advance(frameMs);
        };
        turn.start();
        d.togglePlay();
        turn.stop();
    }
};

TEST_F(PlaybackFixture, LoopSwitchedOnDuringARunTakesEffectAtItsEnd)
{
    setKeys({0, 4});
    d.setPlayheadAt(0, true, false);
    d.looping = false;
    onTurn = [this] {
        if (shown.size() == 3)
            d.looping = true; // the "loop" command, pressed while frame 2 shows
        if (shown.size() >= 10) {
            d.togglePlay();
            return;
        }
        vktest::clock().advance(frameMs);
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    d.looping = false;
    // The scene's frames 0 .. 4 (the last key is one frame long), then from the start again.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
}

// Without sound the frame rate drives the picture. At 24 fps a frame lasts 1e9 / 24 =
// 41 666 666.7 ns; the clock moves 41 666 667 ns once per frame shown, so each frame is held that
// long and the rate reported is 24.0. Held in whole milliseconds the frame would wait for the
// clock to reach 42 and report 23.8 or less. (A turn that finds the frame still held moves the
// clock a millisecond after many turns, so such a run still ends.)
TEST_F(PlaybackFixture, WithoutSoundAFrameIsHeldAndMeasuredFinerThanWholeMilliseconds)
{
    d.fps = 24;
    setKeys({0, 60});
    d.setPlayheadAt(0, true, false);
    std::vector<double> reported;
    QObject::connect(&d, &Director::playbackFpsUpdated, &d, [&](double measured, double, bool on) {
        if (on)
            reported.push_back(measured);
    });
    std::size_t ticked = 0;
    int idle = 0;
    onTurn = [&] {
        if (shown.size() >= 40) {
            d.togglePlay();
            return;
        }
        if (shown.size() != ticked) {
            ticked = shown.size();
            idle = 0;
            vktest::clock().advanceNs(41'666'667);
        } else if (++idle >= 5000) {
            idle = 0;
            vktest::clock().advance(1);
        }
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    // One report every 100 ms of the run, the first before any frame was measured.
    ASSERT_GE(reported.size(), 6u);
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_NEAR(reported[i], 24.0, 0.01) << i;
}

TEST_F(PlaybackFixture, LoopingRunLoopsFromWhereItStartedAndStopsOnTheKeyShown)
{
    setKeys({0, 4, 8});
    d.setPlayheadAt(2, true, false);
    d.looping = true;
    playFrames(10);
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 2, 3, 4}));
    EXPECT_FALSE(d.playing);
    EXPECT_FALSE(d.inPlayLoop);
    EXPECT_EQ(d.playhead, 4) << "the key of the last frame shown";
    ASSERT_FALSE(reportedPlaying.empty());
    EXPECT_TRUE(reportedPlaying.front());
    EXPECT_FALSE(reportedPlaying.back());
}

TEST_F(PlaybackFixture, ShortPlayNeverLoopsAndEndsOnTheKeyOfItsStart)
{
    setKeys({0, 4, 8});
    d.setPlayheadAt(8, true, false);
    d.looping = true;
    onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
    turn.start();
    d.shortPlay();
    turn.stop();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(d.playhead, 8);
    EXPECT_EQ(d.shortPlayFrames, 0);
}

// A short run or a run of fifty asked for while a run goes on stops that run; no new one starts.
TEST_F(PlaybackFixture, ShortPlayOrPlayFiftyDuringARunStopsIt)
{
    const struct
    {
        const char* name;
        std::function<void(Director&)> ask;
    } commands[] = {
        {"short play", [](Director& d) { d.shortPlay(); }},
        {"play fifty", [](Director& d) { d.playFifty(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        shown.clear();
        setKeys({0, 4, 8});
        d.setPlayheadAt(0, true, false);
        d.looping = true; // the run would go on by itself
        int asked = 0;
        onTurn = [&] {
            if (shown.size() == 3 && asked == 0) {
                ++asked;
                c.ask(d);
                return;
            }
            if (shown.size() > 30) {
                d.togglePlay(); // a safety stop: the command did not stop the run
                return;
            }
            vktest::clock().advance(frameMs);
        };
        turn.start();
        d.togglePlay();
        turn.stop();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
        EXPECT_FALSE(d.playing);
        EXPECT_EQ(d.shortPlayFrames, 0);
        d.looping = false;
    }
}

TEST_F(PlaybackFixture, RunStartedInsideASpanEndsOnThatSpansKey)
{
    setKeys({0, 4, 8});
    d.setPlayheadAt(5, true, false);
    onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_EQ(shown, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(d.playhead, 4);
    EXPECT_EQ(d.currentFrame, 4);
}

TEST_F(PlaybackFixture, PlayRangeStartsAtThePlayheadAndLoopsFromItsStart)
{
    setKeys({0, 4, 8, 12});
    d.setPlayRange(2, 1); // keys 4 .. 8
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 2);
    d.setPlayheadAt(6, true, false);
    d.looping = true;
    // The end key's drawing holds its four frames, as the timelines draw the range: 4 .. 11.
    playFrames(8);
    EXPECT_EQ(shown, (std::vector<int>{6, 7, 8, 9, 10, 11, 4, 5}));
}

TEST_F(PlaybackFixture, PlayRangeEndsAreKeyPositionsEvenWhereAKeyLiesAtThatFrame)
{
    // Keys 0, 2, 5, 9: positions 1 .. 2 are the keys at frames 2 and 5, although a key lies at
    // frame 2 too.
    setKeys({0, 2, 5, 9});
    d.setPlayRange(1, 2);
    d.setPlayheadAt(2, true, false);
    d.looping = true;
    // The key at frame 5 holds until the next one: the range plays 2 .. 8.
    playFrames(8);
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 2}));
}

TEST_F(PlaybackFixture, LastFramePlaysFromTheStart)
{
    setKeys({0, 3});
    d.setPlayheadAt(3, true, false);
    onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PlaybackFixture, EmptySceneDoesNotPlayAndPutsBackWhatItSet)
{
    d.layers.emplace_back();
    d.liveDynamicsActive = true;
    d.liveDynamicsTimer->stop();
    d.togglePlay();
    EXPECT_FALSE(d.playing);
    EXPECT_FALSE(d.inPlayLoop);
    ASSERT_FALSE(reportedPlaying.empty());
    EXPECT_FALSE(reportedPlaying.back()) << "the panels hear that nothing plays";
    EXPECT_TRUE(d.liveDynamicsTimer->isActive()) << "live dynamics ticks again";
    EXPECT_EQ(d.liveDynamicsTimer->interval(), 1000 / 12);
    d.liveDynamicsActive = false;
    d.liveDynamicsTimer->stop();
}

TEST_F(PlaybackFixture, NothingPlaysWhileDragging)
{
    setKeys({0, 4});
    d.dragging = true;
    d.shortPlayFrames = 10;
    d.togglePlay();
    EXPECT_FALSE(d.playing);
    EXPECT_EQ(d.shortPlayFrames, 0);
    EXPECT_TRUE(reportedPlaying.empty());
    d.dragging = false;

    // A tool's own drag (the line tool's here) holds the press without the drag flag.
    d.setActiveTool(2);
    d.handleMouseClick(QPointF(10, 10), false, false, false, false, false, false, false, false,
                       false);
    d.handleMouseMove(QPointF(60, 40), false, false, false, false, false);
    d.togglePlay();
    EXPECT_FALSE(d.playing);
    EXPECT_TRUE(reportedPlaying.empty());
    d.handleMouseRelease(QPointF(60, 40), false, false, false, false);

    // Nor while an erase stroke runs (a freehand press holds no canvas press of the mouse code).
    d.setActiveTool(12);
    d.startEraserGesture();
    d.togglePlay();
    EXPECT_FALSE(d.playing);
    EXPECT_TRUE(reportedPlaying.empty());
    d.finishEraserGesture(QPointF(60, 40), 1.0);
}

// The stop-motion panel's sound plays under the workspace's frames from the frame the run starts
// on, at the panel's volume, and stops when the run does; outside the workspace it stays quiet.
TEST_F(PlaybackFixture, TheStopMotionSoundPlaysUnderTheWorkspacesRun)
{
    struct RecordingSpeakers : TSoundOutputDevice
    {
        std::vector<long long> firsts;
        double volume = -1;
        bool playingNow = false;
        bool play(const TSoundTrack&, long long first, long long, bool, bool) override
        {
            firsts.push_back(first);
            playingNow = true;
            return true;
        }
        void stopPlayback() override { playingNow = false; }
        void setVolume(double v) override { volume = v; }
        bool isPlaying() const override { return playingNow; }
    } speakers;
    StopMotionHost& host = StopMotionHost::instance();
    host.reset();
    host.setSoundOutput(&speakers);
    host.setSound(
        vktest::writeTempFile(QStringLiteral("take.wav"), vktest::silentWav(44100, 44100)));
    host.setVolume(60);
    StopMotionSession& session = StopMotionSession::instance();
    for (const bool workspace : {true, false}) {
        SCOPED_TRACE(workspace);
        session.setWorkspaceActive(workspace);
        setKeys({0, 8});
        d.setPlayheadAt(2, true, false);
        speakers.firsts.clear();
        bool heardDuringRun = false;
        onTurn = [&] {
            heardDuringRun = heardDuringRun || speakers.playingNow;
            vktest::clock().advance(frameMs);
        };
        turn.start();
        d.togglePlay();
        turn.stop();
        if (workspace) {
            // Frame 2 at 12 fps is 1/6 s into the sound: sample 7350 of 44100 a second.
            EXPECT_EQ(speakers.firsts, std::vector<long long>{7350});
            EXPECT_DOUBLE_EQ(speakers.volume, 0.6);
            EXPECT_TRUE(heardDuringRun);
        } else {
            EXPECT_TRUE(speakers.firsts.empty());
        }
        EXPECT_FALSE(speakers.playingNow) << "the run ended, and the sound with it";
    }
    session.setWorkspaceActive(false);
    session.reset();
    host.reset();
}

// The stop-motion panel's sound that no output takes is named once in a session, as the timeline's
// sound is; a run with nothing to play under it says nothing.
TEST_F(PlaybackFixture, TheStopMotionSoundWithoutAnOutputSaysSoOnce)
{
    struct RefusingSpeakers : TSoundOutputDevice
    {
        bool present = true;
        bool installed() const override { return present; }
        bool play(const TSoundTrack&, long long, long long, bool, bool) override { return false; }
        void stopPlayback() override {}
        bool isPlaying() const override { return false; }
    } speakers;
    StopMotionHost& host = StopMotionHost::instance();
    StopMotionSession& session = StopMotionSession::instance();
    const QString take =
        vktest::writeTempFile(QStringLiteral("take.wav"), vktest::silentWav(44100, 44100));
    struct Case
    {
        const char* what;
        bool machineHasOutput;
        QString sound;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"no output device on the machine", false, take, 1},
        {"a device that refuses the stream", true, take, 1},
        {"no sound chosen", false, QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        speakers.present = c.machineHasOutput;
        host.reset();
        host.setSoundOutput(&speakers);
        host.setSound(c.sound);
        session.setWorkspaceActive(true);
        d.soundState->noOutputReported = false; // a new session
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        setKeys({0, 4});
        for (int run = 0; run < 2; ++run) {
            shown.clear();
            d.setPlayheadAt(1, true, false);
            onTurn = [this] { vktest::clock().advance(frameMs); };
            turn.start();
            d.togglePlay();
            turn.stop();
            EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4})) << "the frames play all the same";
        }
        ASSERT_EQ(messages.shown.size(), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
            EXPECT_EQ(messages.shown[0].text,
                      "The sound cannot be played: no sound output device was found.");
        }
    }
    session.setWorkspaceActive(false);
    session.reset();
    host.reset();
}

// The stop-motion panel's sound is part of the run's sound: it stays quiet with the sound switched
// off, starts on the frame the run shows first (the range start when the timeline's sound clocks
// the run, also with the playhead elsewhere in the range) and starts there again each time a
// looping run wraps. Keys 0, 2, 4, 6, 8; the range is the keys at positions 1 and 2, frames 2 to
// 5 (the end key holds two frames); the playhead stands on frame 3, between keys 2 and 4. At
// 12 fps frame f begins at sample f * 44100 / 12 of the panel's sound: frame 2 at 7350, frame 3
// at 11025.
TEST_F(PlaybackFixture, TheStopMotionSoundHeedsTheSoundSwitchTheLoopAndTheFrameShownFirst)
{
    struct RecordingSpeakers : TSoundOutputDevice
    {
        std::vector<long long> firsts;
        bool playingNow = false;
        bool play(const TSoundTrack&, long long first, long long, bool, bool) override
        {
            firsts.push_back(first);
            playingNow = true;
            return true;
        }
        void stopPlayback() override { playingNow = false; }
        bool isPlaying() const override { return playingNow; }
    } speakers;
    StopMotionHost& host = StopMotionHost::instance();
    host.reset();
    host.setSoundOutput(&speakers);
    host.setSound(
        vktest::writeTempFile(QStringLiteral("take.wav"), vktest::silentWav(44100, 2 * 44100)));
    StopMotionSession& session = StopMotionSession::instance();
    session.setWorkspaceActive(true);
    setKeys({0, 2, 4, 6, 8});
    const long long frameUs = 83333; // trunc(1e6 / 12 + 0.5)

    struct Case
    {
        const char* what;
        bool soundOn;
        bool looping;
        bool timelineSound; // a mixed track clocks the run
        std::size_t framesBeforeStop;
        std::vector<int> shown;
        std::vector<long long> panelFirsts;
    };
    const Case cases[] = {
        {"sound switched off", false, false, false, 99, {3, 4, 5}, {}},
        {"sound switched off, timeline sound", false, false, true, 99, {3, 4, 5}, {}},
        {"frame clock from inside the range", true, false, false, 99, {3, 4, 5}, {11025}},
        {"frame clock loop", true, true, false, 8, {3, 4, 5, 2, 3, 4, 5, 2}, {11025, 7350, 7350}},
        {"audio clock from inside the range", true, false, true, 99, {2, 3, 4, 5}, {7350}},
        {"audio clock loop", true, true, true, 7, {2, 3, 4, 5, 2, 3, 4}, {7350, 7350}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSoundDevice device;
        device.stepUs = frameUs;
        device.lengthUs = 4 * frameUs;
        if (c.timelineSound) {
            d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 44100, true, 1));
            d.hasSoundTrack = true;
            d.soundOutput = &device;
        }
        d.soundOn = c.soundOn; // what the "mute" command sets
        d.looping = c.looping;
        d.setPlayRange(1, 2);
        d.setPlayheadAt(3, true, false);
        shown.clear();
        speakers.firsts.clear();
        // One step of the device's time (or of the clock) a frame shown.
        std::size_t stepped = 0;
        onTurn = [&] {
            if (shown.size() >= c.framesBeforeStop) {
                d.togglePlay();
                return;
            }
            if (shown.size() == stepped)
                return;
            stepped = shown.size();
            if (c.timelineSound && c.soundOn)
                device.tick();
            else
                vktest::clock().advance(frameMs);
        };
        turn.start();
        d.togglePlay();
        turn.stop();
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(speakers.firsts, c.panelFirsts);
        EXPECT_FALSE(speakers.playingNow) << "the run ended, and the panel's sound with it";
        d.soundOutput = &d.audioDevice;
        d.soundTrack.reset();
        d.hasSoundTrack = false;
    }
    d.soundOn = true;
    d.looping = false;
    d.playRangeStart = d.playRangeEnd = -1;
    session.setWorkspaceActive(false);
    session.reset();
    host.reset();
}

// A run started on the capture camera past the last frame comes back to the camera only while
// its live view runs; with the camera closed it ends like any other run, on the key where it
// began (key 0 for a frame past the layer).
TEST_F(PlaybackFixture, ARunFromTheCaptureCameraReturnsThereOnlyWhileTheLiveViewRuns)
{
    StopMotionSession& session = StopMotionSession::instance();
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live);
        session.reset();
        session.setWorkspaceActive(true);
        setKeys({0, 3});
        SimulatedWebcamDevice device;
        device.name = "Desk camera";
        device.uniqueId = "cam-desk";
        device.formats = {{640, 360, 30.0, true}};
        device.firstFrame =
            SimulatedWebcamFrame::bgra(640, 360, 640 * 4, [](int, int) { return 0xFF808080u; });
        StopMotion hub(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
        {
            SessionCaptureLink link(hub);
            if (live) {
                hub.changeCameras(1);
                vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
                ASSERT_TRUE(session.isLiveViewActive());
            } else {
                ASSERT_FALSE(session.isLiveViewActive());
            }
            session.placeCaptureCameraAt(4);
            ASSERT_EQ(d.playhead, 4);
            shown.clear();
            onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
            turn.start();
            d.togglePlay();
            turn.stop();
            EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
            EXPECT_EQ(d.playhead, live ? 4 : 0);
            EXPECT_EQ(session.cameraAtAbs(), 4);
            if (live)
                EXPECT_TRUE(d.selectedFrames.empty());
            else
                EXPECT_EQ(d.currentFrame, 0);
            hub.changeCameras(0);
        }
        session.setWorkspaceActive(false);
        session.reset();
    }
}

// ---- the audio clock
// -----------------------------------------------------------------------------

struct AudioPlaybackFixture : PlaybackFixture
{
    ScriptedSoundDevice device;

    AudioPlaybackFixture()
    {
        d.soundTrack.reset(TSoundTrack::create(44100, 32, 2, 0, true, 1));
        d.hasSoundTrack = true;
        d.soundOutput = &device;
    }
    ~AudioPlaybackFixture() override
    {
        d.soundTrack.reset();
        d.hasSoundTrack = false;
    }
};

TEST_F(AudioPlaybackFixture, FramesFollowTheDevicesPlayedTime)
{
    setKeys({0, 4, 8});
    d.setPlayheadAt(2, true, false);
    const long long frameUs = 83333; // trunc(1e6 / 12 + 0.5)
    device.stepUs = frameUs;
    device.lengthUs = 7 * frameUs;
    onTurn = [this] { device.tick(); };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_EQ(device.firstSample, std::llround(2.0 / 12.0 * 44100));
    EXPECT_EQ(device.endSample, std::llround(9.0 / 12.0 * 44100));
    EXPECT_FALSE(device.looped);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 2);
    EXPECT_EQ(shown.back(), 8) << "the last frame is shown when the sound ends";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(d.playhead, 0) << "ended by itself: the key of the start frame";
    EXPECT_FALSE(d.playing);
}

// At 24 fps each frame lasts 41.667 ms: the reported rate is about 24, not the 24.4 or 23.8 of a
// frame time counted in whole milliseconds.
TEST_F(AudioPlaybackFixture, TheMeasuredRateCountsFractionsOfAMillisecond)
{
    d.fps = 24;
    setKeys({0, 60});
    d.setPlayheadAt(0, true, false);
    device.stepUs = 41667; // trunc(1e6 / 24 + 0.5)
    std::vector<double> reported;
    QObject::connect(&d, &Director::playbackFpsUpdated, &d, [&](double measured, double, bool on) {
        if (on)
            reported.push_back(measured);
    });
    // One frame of sound and of time for each frame shown.
    std::size_t ticked = 0;
    onTurn = [&] {
        if (shown.size() >= 40) {
            d.togglePlay();
            return;
        }
        if (shown.size() != ticked) {
            ticked = shown.size();
            device.tick();
            vktest::clock().advanceNs(41'667'000);
        }
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    // The run's start reports no rate yet; then one report every 100 ms of the run.
    ASSERT_GE(reported.size(), 6u);
    EXPECT_EQ(reported.front(), 0.0);
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_NEAR(reported[i], 24.0, 0.1) << i;
}

TEST_F(AudioPlaybackFixture, AMutedLoopingRunStoppedFromOutsideLeavesNoSoundPlaying)
{
    // Loop on, Play with sound; M mutes it; then a save ends the run (stopPlaying): the device,
    // left looping by the run, is stopped with it.
    setKeys({0, 3});
    d.looping = true;
    d.soundOn = true;
    d.setPlayheadAt(0, true, false);
    device.stepUs = 83333;
    int ticks = 0;
    onTurn = [&] {
        device.tick();
        if (++ticks == 3)
            d.soundOn = false;
        if (ticks == 6)
            d.stopPlaying();
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    d.soundOn = true;
    EXPECT_FALSE(d.playing);
    EXPECT_FALSE(device.isPlaying()) << "the soundtrack plays on after the run";
}

TEST_F(AudioPlaybackFixture, LoopingSoundWrapsTheFrames)
{
    setKeys({0, 3});
    d.looping = true;
    d.setPlayheadAt(0, true, false);
    device.stepUs = 83333;
    // One tick a frame shown: the picture keeps up with the sound.
    std::size_t ticked = 0;
    onTurn = [this, &ticked] {
        if (shown.size() >= 6)
            d.togglePlay();
        if (shown.size() != ticked) {
            ticked = shown.size();
            device.tick();
        }
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_TRUE(device.looped);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1}));
}

// Playing builds a stale mixed track from the clips first, and plays it on the device.
TEST_F(PlaybackFixture, PlayingBuildsAStaleTrackFirstAndPlaysItOnTheDevice)
{
    ScriptedSoundDevice device;
    d.soundOutput = &device;
    setKeys({0, 4, 8}); // 9 frames at 12 fps: 0.75 s
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/run.wav");
    k.volume = 100;
    TSoundTrack* source = TSoundTrack::create(44100, 32, 2, 4410, true, 1);
    std::fill_n(reinterpret_cast<qint32*>(source->getBuffer()), 2 * 4410, 1 << 20);
    d.addLoadedSound(k.path, source);
    const int id = d.soundClips.insert(0, k);
    ASSERT_EQ(d.soundTrack, nullptr);
    for (int start : {0, 3}) {
        SCOPED_TRACE(start);
        d.soundClips.find(id)->start = start;
        d.invalidateSoundTrackCache();
        d.setPlayheadAt(0, true, false);
        device.stepUs = 83333;
        device.lengthUs = 9 * 83333;
        onTurn = [&device] { device.tick(); };
        turn.start();
        d.togglePlay();
        turn.stop();
        EXPECT_EQ(device.trackSamples, 33075); // 0.75 s at 44100 Hz
        EXPECT_EQ(device.firstSounding, start * 44100 / 12);
        EXPECT_TRUE(d.hasSoundTrack);
    }
    d.soundOutput = &d.audioDevice;
}

// A timeline too long for one mixed track (past 2^31 bytes of 44.1 kHz stereo 32-bit sound:
// 268,435,455 samples, 6,087 s, 73,045 frames at 12 fps) plays without sound, and says so once.
TEST_F(PlaybackFixture, ATimelineTooLongToMixPlaysWithoutSoundAndSaysSo)
{
    ScriptedSoundDevice device;
    d.soundOutput = &device;
    setKeys({0, 73100});
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/long.wav");
    d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 4410, true, 1));
    d.soundClips.insert(0, k);
    d.invalidateSoundTrackCache();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    for (int run = 0; run < 2; ++run) {
        d.setPlayheadAt(20, true, false);
        onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
        turn.start();
        d.shortPlay();
        turn.stop();
    }
    EXPECT_FALSE(d.hasSoundTrack);
    EXPECT_EQ(device.firstSample, -1) << "nothing was played";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The timeline is too long for its sound to be mixed (more than about 1 hour 40 "
              "minutes): it plays without sound.");
    d.soundOutput = &d.audioDevice;
}

// Without a sound output the run plays by the frame rate, and says why once in a session: the
// program's device either finds no output device on the machine or cannot open a stream on it.
TEST_F(AudioPlaybackFixture, NoDeviceFallsBackToTheFrameClockAndSaysSoOnce)
{
    setKeys({0, 4});
    for (const bool machineHasOutput : {false, true}) {
        SCOPED_TRACE(machineHasOutput);
        StreamingSoundOutput speakers(
            [](const SoundSinkFormat&) { return std::unique_ptr<SoundSink>(); },
            [machineHasOutput] { return machineHasOutput; });
        d.soundOutput = &speakers;
        d.soundState->noOutputReported = false; // a new session
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            shown.clear();
            d.setPlayheadAt(1, true, false);
            onTurn = [] { vktest::clock().advance(1000 / 12 + 1); };
            turn.start();
            d.togglePlay();
            turn.stop();
            EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].text,
                  "The sound cannot be played: no sound output device was found.");
    }
    d.soundOutput = &d.audioDevice;
}

TEST_F(AudioPlaybackFixture, DeviceErrorHandsTheRunToTheFrameClock)
{
    setKeys({0, 8});
    d.setPlayheadAt(0, true, false);
    device.stepUs = 83333;
    device.failAfterTicks = 3;
    onTurn = [this] {
        device.tick();
        vktest::clock().advance(1000 / 12 + 1);
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 8) << "the run still reaches its end";
    EXPECT_FALSE(d.playing);
}

TEST_F(AudioPlaybackFixture, DeviceWhoseTimeStandsStillIsLeftForTheFrameClock)
{
    setKeys({0, 3});
    d.setPlayheadAt(0, true, false);
    device.stepUs = 0; // accepted, never plays
    onTurn = [] { vktest::clock().advance(250); };
    turn.start();
    d.togglePlay();
    turn.stop();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 3);
}

// A device lost during a run (it reports an error, or its time stands still) hands the run to the
// frame clock, and the user is told once in a session why the sound went.
TEST_F(AudioPlaybackFixture, ADeviceLostDuringARunIsToldOnce)
{
    struct Case
    {
        const char* name;
        long long stepUs;
        int failAfterTicks;
        int msPerTurn;
    };
    for (const Case& c :
         {Case{"error", 83333, 3, 1000 / 12 + 1}, Case{"stands still", 0, -1, 250}}) {
        SCOPED_TRACE(c.name);
        d.soundState->outputLostReported = false; // a new session
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run);
            d.layers.clear();
            setKeys({0, 8});
            d.setPlayheadAt(0, true, false);
            shown.clear();
            device.ticks = 0;
            device.processed = 0;
            device.stepUs = c.stepUs;
            device.failAfterTicks = c.failAfterTicks;
            onTurn = [this, &c] {
                device.tick();
                vktest::clock().advance(c.msPerTurn);
            };
            turn.start();
            d.togglePlay();
            turn.stop();
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.back(), 8) << "the picture goes on to the end";
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].text,
                  "The sound stopped: the sound output device failed or stopped responding. "
                  "Playback goes on without sound.");
    }
}

// A device may sit still for a while and still be working: while it starts (a null sink takes
// up to two seconds before it takes or plays anything) and while it plays out what it took (its
// latency). The run stays on the sound's clock through both; a device that takes and plays
// nothing once it ran is left for the frame clock.
TEST_F(AudioPlaybackFixture, StallIsMeasuredByWhatTheDeviceTookAllowingItsLatency)
{
    struct Case
    {
        const char* name;
        long long consumedAtStart; // what the device took at once
        int stillMs;               // how long it then takes and plays nothing
        long long consumedStep;    // while it stands still, what it takes per tick of 100 ms
        bool keepsTheSound;
    };
    for (const Case& c : {
             Case{"starting, 2 s", 45000, 2000, 0, true},
             Case{"starting, 1.4 s", 60000, 1400, 0, true},
             Case{"taking, not yet playing", 0, 3000, 100000, true},
             Case{"1.4 s of latency played out", 1500000, 1300, 0, true},
             Case{"dead after it ran", 300000, 3000, 0, false},
         }) {
        SCOPED_TRACE(c.name);
        d.layers.clear();
        setKeys({0, 11}); // one second at 12 fps
        d.setPlayheadAt(0, true, false);
        shown.clear();
        device.stops = 0;
        device.ticks = 0;
        device.lengthUs = 12 * 83333;
        int stillLeft = c.stillMs;
        bool started = false;
        int readsSeen = -1;
        // 100 ms pass on each turn of the run's loop.
        int stopsInRun = 0;
        onTurn = [&] {
            stopsInRun = device.stops;
            if (device.stops >= 2) {
                // Left for the frame clock, which reads no device.
                vktest::clock().advance(100);
                return;
            }
            if (device.reads == readsSeen)
                return;
            readsSeen = device.reads;
            if (!started) {
                started = true;
                device.consumed = c.consumedAtStart;
                device.processed = c.consumedAtStart > 0 ? 30000 : 0;
            }
            vktest::clock().advance(100);
            if (stillLeft > 0) {
                stillLeft -= 100;
                device.consumed += c.consumedStep;
                return;
            }
            if (c.keepsTheSound) {
                device.processed += 50000;
                device.consumed += 50000;
            }
            if (device.processed >= device.lengthUs)
                device.playingNow = false;
        };
        turn.start();
        d.togglePlay();
        turn.stop();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), 11);
        // Only the stop before the play: the frame clock never took over.
        EXPECT_EQ(stopsInRun == 1, c.keepsTheSound) << stopsInRun;
    }
}

// ---- saves asked for during a run
// ------------------------------------------------------------------

TEST_F(PlaybackFixture, SaveDuringARunRunsAfterIt)
{
    setKeys({0, 8});
    d.setPlayheadAt(0, true, false);
    QStringList messages;
    QObject::connect(&d, &Director::transientStatusMessage, &d,
                     [&](const QString& text, int) { messages << text; });
    bool savedInsideRun = false;
    bool closed = false;
    d.closeMainWindow = [&closed] { closed = true; };
    // A folder stands where the project file should go, so the save that runs fails.
    const QString blocked = vktest::testTempDir() + QStringLiteral("/blocked.vkproj");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    d.filePath = blocked;
    vktest::userMessages().clear();
    onTurn = [&] {
        if (shown.size() == 2 && d.inPlayLoop && !savedInsideRun) {
            d.closeAfterSave = true;
            EXPECT_FALSE(d.saveProject());
            savedInsideRun = true;
            EXPECT_TRUE(messages.isEmpty()) << "nothing is written while the loop runs";
        }
        vktest::clock().advance(1000 / 12 + 1);
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_TRUE(savedInsideRun);
    EXPECT_EQ(shown.size(), 2u) << "the save stops the run";
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u) << "the save ran once the loop had ended";
    EXPECT_EQ(vktest::userMessages().shown[0].title, QStringLiteral("Save Failed"));
    EXPECT_FALSE(d.saveAfterPlay);
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed) << "a failed save keeps the window open";
    EXPECT_FALSE(d.closeAfterSave);
    d.closeMainWindow = nullptr;
}

TEST_F(PlaybackFixture, AutosaveDuringARunWaitsAndTheRunGoesOn)
{
    setKeys({0, 3});
    d.setPlayheadAt(0, true, false);
    bool asked = false;
    onTurn = [&] {
        if (!asked) {
            d.autosave();
            asked = true;
            EXPECT_TRUE(d.autosaveAfterPlay);
        }
        vktest::clock().advance(1000 / 12 + 1);
    };
    turn.start();
    d.togglePlay();
    turn.stop();
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(d.autosaveAfterPlay) << "it ran after the run";
}

TEST_F(PlaybackFixture, FrameRateChangeReachesTheTimersAndTheRememberedRate)
{
    d.setMainWindow(&rig.mainWindow); // the settings
    d.rememberLastFrameRate = true;
    d.liveDynamicsTimer->start(1000);
    ASSERT_NE(d.livePhysicsRefreshTimer, nullptr);
    d.livePhysicsRefreshTimer->start(1000);
    d.sceneModified = false;
    d.onFpsChanged(24);
    EXPECT_EQ(d.fps, 24);
    EXPECT_EQ(d.lastFps, 24);
    EXPECT_EQ(rig.mainWindow.store.getSettingValueInt(QStringLiteral("settings/lastfps")), 24);
    EXPECT_TRUE(d.sceneModified);
    // Both timers tick once a frame at the new rate: 1000 / 24 ms, whole milliseconds.
    EXPECT_EQ(d.liveDynamicsTimer->interval(), 41);
    EXPECT_EQ(d.livePhysicsRefreshTimer->interval(), 41);

    // Without the setting to remember it, the rate is the scene's only.
    d.rememberLastFrameRate = false;
    d.onFpsChanged(0);
    EXPECT_EQ(d.fps, 1) << "at least one frame a second";
    EXPECT_EQ(d.lastFps, 24);
    EXPECT_EQ(rig.mainWindow.store.getSettingValueInt(QStringLiteral("settings/lastfps")), 24);
    EXPECT_EQ(d.liveDynamicsTimer->interval(), 1000);
    d.liveDynamicsTimer->stop();
    d.livePhysicsRefreshTimer->stop();
    d.mainWindow = nullptr;
}

} // namespace
