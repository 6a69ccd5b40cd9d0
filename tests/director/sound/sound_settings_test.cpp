// The settings of the edited sound clip as the properties panel's sound tab sends them: each held
// to its range, one undo step per change and none for a change to the same value, a playing
// preview started again for what changes the sound it plays; and the undoable trim.
#include "director/core/director.h"

#include "director/sound/sound_processing.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A device that plays until it is stopped and counts the plays.
class SettingsPreviewDevice : public TSoundOutputDevice
{
public:
    int plays = 0;
    bool playingNow = false;
    bool play(const TSoundTrack&, long long, long long, bool, bool) override
    {
        ++plays;
        playingNow = true;
        return true;
    }
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
};

class SoundSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        d.setProperties(panel.get());
        d.fps = 24;
        d.playhead = 0;
    }
    void TearDown() override
    {
        d.soundOutput = &d.audioDevice;
        d.setProperties(nullptr);
        panel.reset();
    }
    // A clip at the playhead of a loaded source `ms` long.
    int clipOfMs(int ms)
    {
        SoundKeyframe k;
        k.path = QStringLiteral("/settings/%1.wav").arg(ms);
        if (!d.checkSoundIsLoaded(k.path))
            d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100 * ms / 1000, true, 1));
        return d.soundClips.insert(d.playhead, k);
    }
    const SoundKeyframe& stored(int id) { return d.soundClips.find(id)->keyframe; }
    std::size_t undos() { return Undo::instance().undos().size(); }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

struct SettingRow
{
    const char* name;
    int sourceMs;
    std::function<void(SoundKeyframe&)> before; // the clip before the change
    std::function<void(Properties&)> send;      // what the sound tab sends
    std::function<bool(const SoundKeyframe&)> stored;
};

TEST_F(SoundSettings, TheSoundTabsValuesAreHeldToTheirRangesInOneUndoStep)
{
    const SettingRow rows[] = {
        {"pitch 15 stores 12", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.pitchChangedSignal(15); },
         [](const SoundKeyframe& k) { return k.pitchSemitones == 12; }},
        {"reverb (50, 50, 10) stores size 50", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.reverbChangedSignal(50, 50, 10); },
         [](const SoundKeyframe& k) {
             return k.reverbMixPercent == 50 && k.reverbDecayPercent == 50 &&
                    k.reverbSizePercent == 50;
         }},
        {"reverb (120, -10, 200) stores 100, 0, 150", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.reverbChangedSignal(120, -10, 200); },
         [](const SoundKeyframe& k) {
             return k.reverbMixPercent == 100 && k.reverbDecayPercent == 0 &&
                    k.reverbSizePercent == 150;
         }},
        {"reverb (40, 70, 60) stores each as sent", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.reverbChangedSignal(40, 70, 60); },
         [](const SoundKeyframe& k) {
             return k.reverbMixPercent == 40 && k.reverbDecayPercent == 70 &&
                    k.reverbSizePercent == 60;
         }},
        {"fades at double speed fit the 500 ms body", 1000,
         [](SoundKeyframe& k) { k.speedPercent = 200; },
         [](Properties& p) { emit p.soundFadesChangedSignal(900, 800, 900, 800); },
         [](const SoundKeyframe& k) {
             return k.fadeInMs == 500 && k.fadeOutMs == 500 && k.fadeInRampMs == 500 &&
                    k.fadeOutRampMs == 500;
         }},
        {"delay (-5, 95, 120) stores 0, 90, 100", 1000, [](SoundKeyframe& k) { k.delayMs = 300; },
         [](Properties& p) { emit p.delayChangedSignal(-5, 95, 120); },
         [](const SoundKeyframe& k) {
             return k.delayMs == 0 && k.delayFeedbackPercent == 90 && k.delayMixPercent == 100;
         }},
        {"fades on a 1000 ms clip", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.soundFadesChangedSignal(1500, 200, 800, 300); },
         [](const SoundKeyframe& k) {
             return k.fadeInMs == 1000 && k.fadeOutMs == 200 && k.fadeInRampMs == 800 &&
                    k.fadeOutRampMs == 200;
         }},
        {"double speed brings the fades inside 2000 ms", 4000,
         [](SoundKeyframe& k) {
             k.fadeInMs = 3000;
             k.fadeInRampMs = 2500;
         },
         [](Properties& p) { emit p.speedChangedSignal(200); },
         [](const SoundKeyframe& k) {
             return k.speedPercent == 200 && k.fadeInMs == 2000 && k.fadeInRampMs == 2000;
         }},
        {"tone 20 stores 12", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.toneChangedSignal(20); },
         [](const SoundKeyframe& k) { return k.toneDb == 12; }},
        {"pan (-150, 40)", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.panChangedSignal(-150, 40); },
         [](const SoundKeyframe& k) { return k.panStart == -100 && k.panEnd == 40; }},
        {"volume 150 stores 120", 1000, [](SoundKeyframe&) {},
         [](Properties& p) { emit p.volumeChangedSignal(150); },
         [](const SoundKeyframe& k) { return k.volume == 120; }},
    };
    for (const SettingRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        const int id = clipOfMs(row.sourceMs);
        row.before(d.soundClips.find(id)->keyframe);
        const SoundClipStore before = d.soundClips;
        const std::size_t steps = undos();
        row.send(*panel);
        EXPECT_TRUE(row.stored(stored(id)));
        EXPECT_EQ(undos(), steps + 1);
        EXPECT_TRUE(d.sceneModified);
        // The same again changes nothing and records nothing.
        row.send(*panel);
        EXPECT_EQ(undos(), steps + 1);
        // One undo puts the whole clip back, the fades of a speed change with it.
        Undo::instance().undoIt();
        EXPECT_EQ(d.soundClips, before);
        TearDown();
    }
}

TEST_F(SoundSettings, TheEditedClipsGettersAnswerItsSettingsOrANewClipsWithoutOne)
{
    using Getter = std::function<int(const Director&)>;
    struct Row
    {
        const char* name;
        Getter get;
        int withoutClip; // what a new clip has
        std::function<void(Properties&)> send;
        int afterSend;
    };
    const Row rows[] = {
        {"volume", [](const Director& x) { return x.getCurrentVolume(); }, -1,
         [](Properties& p) { emit p.volumeChangedSignal(40); }, 40},
        {"pitch", [](const Director& x) { return x.getCurrentSoundPitchSemitones(); }, 0,
         [](Properties& p) { emit p.pitchChangedSignal(-4); }, -4},
        {"speed", [](const Director& x) { return x.getCurrentSoundSpeedPercent(); }, 100,
         [](Properties& p) { emit p.speedChangedSignal(200); }, 200},
        {"tone", [](const Director& x) { return x.getCurrentSoundToneDb(); }, 0,
         [](Properties& p) { emit p.toneChangedSignal(5); }, 5},
        {"delay", [](const Director& x) { return x.getCurrentSoundDelayMs(); }, 0,
         [](Properties& p) { emit p.delayChangedSignal(300, 20, 10); }, 300},
        {"delay feedback",
         [](const Director& x) { return x.getCurrentSoundDelayFeedbackPercent(); }, 45,
         [](Properties& p) { emit p.delayChangedSignal(300, 20, 10); }, 20},
        {"delay mix", [](const Director& x) { return x.getCurrentSoundDelayMixPercent(); }, 35,
         [](Properties& p) { emit p.delayChangedSignal(300, 20, 10); }, 10},
        {"reverb mix", [](const Director& x) { return x.getCurrentSoundReverbMixPercent(); }, 0,
         [](Properties& p) { emit p.reverbChangedSignal(30, 60, 120); }, 30},
        {"reverb decay", [](const Director& x) { return x.getCurrentSoundReverbDecayPercent(); },
         50, [](Properties& p) { emit p.reverbChangedSignal(30, 60, 120); }, 60},
        {"reverb size", [](const Director& x) { return x.getCurrentSoundReverbSizePercent(); }, 100,
         [](Properties& p) { emit p.reverbChangedSignal(30, 60, 120); }, 120},
        {"pan start", [](const Director& x) { return x.getCurrentSoundPanStart(); }, 0,
         [](Properties& p) { emit p.panChangedSignal(-30, 70); }, -30},
        {"pan end", [](const Director& x) { return x.getCurrentSoundPanEnd(); }, 0,
         [](Properties& p) { emit p.panChangedSignal(-30, 70); }, 70},
        {"fade in", [](const Director& x) { return x.getCurrentSoundFadeInMs(); }, 0,
         [](Properties& p) { emit p.soundFadesChangedSignal(200, 300, 100, 150); }, 200},
        {"fade out", [](const Director& x) { return x.getCurrentSoundFadeOutMs(); }, 0,
         [](Properties& p) { emit p.soundFadesChangedSignal(200, 300, 100, 150); }, 300},
        {"fade in ramp", [](const Director& x) { return x.getCurrentSoundFadeInRampMs(); }, 0,
         [](Properties& p) { emit p.soundFadesChangedSignal(200, 300, 100, 150); }, 100},
        {"fade out ramp", [](const Director& x) { return x.getCurrentSoundFadeOutRampMs(); }, 0,
         [](Properties& p) { emit p.soundFadesChangedSignal(200, 300, 100, 150); }, 150},
        // A 2000 ms source trimmed to 400 .. 1600 ms: 1200 ms, 600 ms at double speed.
        {"trimmed source", [](const Director& x) { return x.getCurrentSoundClipDurationMs(); }, 0,
         [](Properties& p) { emit p.speedChangedSignal(200); }, 1200},
        {"body", [](const Director& x) { return x.getCurrentSoundClipBodyDurationMs(); }, 0,
         [](Properties& p) { emit p.speedChangedSignal(200); }, 600},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        EXPECT_EQ(row.get(d), row.withoutClip);
        const int id = clipOfMs(2000);
        d.setSoundTrim(id, 400, 1600, false);
        row.send(*panel);
        EXPECT_EQ(row.get(d), row.afterSend);
        // The clip that starts at the playhead is edited; away from it, none is.
        d.setPlayheadAt(10, true, false);
        EXPECT_EQ(row.get(d), row.withoutClip);
        TearDown();
    }
}

TEST_F(SoundSettings, TheEditedClipsSoundLabelAndTracksAreWhatThePanelShows)
{
    EXPECT_EQ(d.getCurrentSoundPath(), QString());
    EXPECT_EQ(d.getCurrentSoundLabel(), QString());
    EXPECT_EQ(d.getCurrentSoundTrack(), nullptr);
    EXPECT_EQ(d.getCurrentSoundWaveformTrack(), nullptr);
    EXPECT_EQ(d.getCurrentSoundProcessedDurationMs(), 0);

    const int id = clipOfMs(1000);
    EXPECT_EQ(d.getCurrentSoundPath(), QStringLiteral("/settings/1000.wav"));
    // Without a label, the file name of its sound.
    EXPECT_EQ(d.getCurrentSoundLabel(), QStringLiteral("1000.wav"));
    d.soundClips.find(id)->keyframe.label = QStringLiteral("Voice");
    EXPECT_EQ(d.getCurrentSoundLabel(), QStringLiteral("Voice"));
    ASSERT_NE(d.getCurrentSoundTrack(), nullptr);
    EXPECT_EQ(d.getCurrentSoundTrack(), d.retrieveSound(QStringLiteral("/settings/1000.wav")));
    EXPECT_EQ(d.getCurrentSoundTrack()->getSampleCount(), 44100);
    // Until its processed sound arrives the length is the body's; a 300 ms delay then adds its
    // tail to what the waveform shows.
    emit panel->delayChangedSignal(300, 0, 50);
    EXPECT_EQ(d.getCurrentSoundProcessedDurationMs(), 1000);
    ASSERT_NE(d.getCurrentSoundWaveformTrack(), nullptr);

    // The panel shows the edited clip through them.
    emit panel->pitchChangedSignal(-3);
    d.updateProperties();
    EXPECT_EQ(panel->tabControls().pitch->getValue(), -3.0);
    EXPECT_EQ(panel->tabControls().delayTime->getValue(), 300.0);
}

TEST_F(SoundSettings, ASliderOfTheTabReachesTheEditedClip)
{
    const int id = clipOfMs(1000);
    d.updateProperties();
    panel->tabControls().pitch->setValueAndNotify(-4);
    EXPECT_EQ(stored(id).pitchSemitones, -4);
    panel->tabControls().volume[1]->setValueAndNotify(40);
    EXPECT_EQ(stored(id).volume, 40);
    // Without a clip at the playhead there is nothing to edit.
    d.playhead = 30;
    const std::size_t steps = undos();
    emit panel->pitchChangedSignal(2);
    EXPECT_EQ(undos(), steps);
}

// The speed slider's release at the clip's own speed changes nothing: fades that reach into the
// delay's tail stay as they are, and no undo step is left.
TEST_F(SoundSettings, TheSpeedSliderReleasedAtTheSameSpeedChangesNothing)
{
    const int id = clipOfMs(1000);
    d.soundClips.find(id)->keyframe.delayMs = 400;
    d.soundClips.find(id)->keyframe.fadeOutMs = 1200;
    d.soundClips.find(id)->keyframe.fadeOutRampMs = 1200;
    d.updateProperties();
    const SoundClipStore before = d.soundClips;
    const std::size_t steps = undos();
    panel->tabControls().speed->setValueAndNotify(100);
    EXPECT_EQ(d.soundClips, before);
    EXPECT_EQ(undos(), steps);
    // A trim to what it already is leaves no step either.
    d.setSoundTrim(id, 0, 0, false);
    EXPECT_EQ(undos(), steps);
    EXPECT_EQ(d.soundClips, before);
}

TEST_F(SoundSettings, TrimsKeepTheClipAFrameLong)
{
    // 24 fps at speed 100: a frame is 41.67 ms, at least 42 ms of source.
    struct Case
    {
        int start;
        int end;
        int storedStart;
        int storedEnd;
    };
    for (const Case& c : {Case{900, 910, 900, 942}, Case{990, 1000, 958, 0}, Case{-20, 500, 0, 500},
                          Case{100, 5000, 100, 0}}) {
        SCOPED_TRACE(c.start);
        SetUp();
        const int id = clipOfMs(1000);
        d.setSoundTrim(id, c.start, c.end, false);
        EXPECT_EQ(stored(id).trimStartMs, c.storedStart);
        EXPECT_EQ(stored(id).trimEndMs, c.storedEnd);
        TearDown();
    }
}

// A trim brings the fades inside the trimmed body (at the clip's speed), in the trim's one step.
TEST_F(SoundSettings, ATrimBringsTheFadesInsideTheTrimmedBody)
{
    struct Case
    {
        int speed;
        int in, inRamp, out, outRamp; // stored after the trim
    };
    // 400 .. 900 ms of a 1000 ms source: 500 ms at speed 100, 250 ms at double speed.
    for (const Case& c : {Case{100, 500, 300, 500, 500}, Case{200, 250, 250, 250, 250}}) {
        SCOPED_TRACE(c.speed);
        SetUp();
        const int id = clipOfMs(1000);
        SoundKeyframe& k = d.soundClips.find(id)->keyframe;
        k.speedPercent = c.speed;
        k.fadeInMs = 800;
        k.fadeInRampMs = 300;
        k.fadeOutMs = 700;
        k.fadeOutRampMs = 650;
        const SoundClipStore before = d.soundClips;
        const std::size_t steps = undos();
        d.setSoundTrim(id, 400, 900, false);
        EXPECT_EQ(stored(id).trimStartMs, 400);
        EXPECT_EQ(stored(id).trimEndMs, 900);
        EXPECT_EQ(stored(id).fadeInMs, c.in);
        EXPECT_EQ(stored(id).fadeInRampMs, c.inRamp);
        EXPECT_EQ(stored(id).fadeOutMs, c.out);
        EXPECT_EQ(stored(id).fadeOutRampMs, c.outRamp);
        EXPECT_EQ(undos(), steps + 1);
        Undo::instance().undoIt();
        EXPECT_EQ(d.soundClips, before);
        TearDown();
    }
}

// Once the processed sound of the clip's settings is there, the fades reach into its reverb tail:
// at double speed the 1000 ms source plays 500 ms, and a decay of 50 adds 0.4 + 3.6 x 0.5 = 2.2 s
// of tail, so fades of 2600 and 2400 ms fit, where the body alone would hold them to 500 ms.
TEST_F(SoundSettings, FadesReachIntoTheProcessedTailOnceItIsThere)
{
    const int id = clipOfMs(1000);
    emit panel->speedChangedSignal(200);
    emit panel->reverbChangedSignal(30, 50, 100);
    ASSERT_TRUE(finishSoundProcessing(d));
    emit panel->soundFadesChangedSignal(2600, 2400, 2600, 2500);
    EXPECT_EQ(stored(id).fadeInMs, 2600);
    EXPECT_EQ(stored(id).fadeInRampMs, 2600);
    EXPECT_EQ(stored(id).fadeOutMs, 2400);
    EXPECT_EQ(stored(id).fadeOutRampMs, 2400);
}

TEST_F(SoundSettings, AVolumeDragOfTenMovesIsOneStep)
{
    const int id = clipOfMs(1000);
    const SoundClipStore before = d.soundClips;
    const std::size_t steps = undos();
    for (int v = 60; v < 70; ++v)
        d.setSoundClipVolume(id, v, true);
    d.setSoundClipVolume(id, 69, false);
    EXPECT_EQ(stored(id).volume, 69);
    EXPECT_EQ(undos(), steps + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.soundClips, before);
}

TEST_F(SoundSettings, APitchChangeRestartsARunningPreviewAFadeChangeDoesNot)
{
    SettingsPreviewDevice device;
    d.soundOutput = &device;
    clipOfMs(1000);
    d.previewCurrentFrameSound();
    ASSERT_EQ(device.plays, 1);
    emit panel->pitchChangedSignal(5);
    EXPECT_EQ(device.plays, 2) << "heard again with the new pitch";
    emit panel->soundFadesChangedSignal(100, 100, 0, 0);
    EXPECT_EQ(device.plays, 2);
    EXPECT_TRUE(device.playingNow);
    // Nothing plays: nothing starts.
    d.stopFrameSoundPreview();
    emit panel->toneChangedSignal(3);
    EXPECT_EQ(device.plays, 2);
}

} // namespace
