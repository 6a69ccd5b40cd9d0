// The clip the sound controls edit, the lengths of clips, and the mixed timeline track: every clip
// processed, placed at its start frame and mixed at its volume.
#include "director/core/director.h"

#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "model/frame.h"
#include "model/layer.h"
#include "sound/sound_fx.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A decoded source in the mix format: `count` frames of a ramp that starts at `first` and rises
// by `step` a frame, the same on both channels.
TSoundTrack* rampSource(int count, qint32 first = 1000, qint32 step = 1)
{
    TSoundTrack* track = TSoundTrack::create(44100, 32, 2, count, true, 1);
    auto* v = reinterpret_cast<qint32*>(track->getBuffer());
    for (int i = 0; i < count; ++i)
        v[2 * i] = v[2 * i + 1] = first + step * i;
    return track;
}

class TimelineSound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        setFrames(24);
        d.fps = 12;
        d.playhead = 0;
    }
    // One layer whose last key makes the timeline `frames` long.
    void setFrames(int frames)
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[frames - 1] = Frame();
        d.activeLayer = 0;
    }
    // A clip of a loaded source of `count` frames.
    int clipAt(int start, const QString& ref, int count, int volume = 100)
    {
        if (count > 0 && !d.checkSoundIsLoaded(ref))
            d.addLoadedSound(ref, rampSource(count));
        SoundKeyframe k;
        k.path = ref;
        k.volume = volume;
        return d.soundClips.insert(start, k);
    }
    const qint32* mixed() const { return d.soundTrack ? d.soundTrack->samples32() : nullptr; }

    Director& d = Director::instance();
};

// ---- which clip is edited, and the lengths ---------------------------------------------------

TEST_F(TimelineSound, WithoutASelectionTheEditedClipStartsAtThePlayhead)
{
    const int covering = clipAt(4, QStringLiteral("long.wav"), 44100 * 4);
    d.playhead = 10;
    ASSERT_EQ(d.soundClipsCoveringAbs(10), std::vector<int>{covering});
    EXPECT_EQ(d.soundEditClipId(), -1) << "a clip that merely covers the playhead is not edited";
    const int starting = clipAt(10, QStringLiteral("short.wav"), 4410);
    EXPECT_EQ(d.soundEditClipId(), starting);
    // A selected clip is edited wherever the playhead is.
    d.selectSoundClip(covering);
    EXPECT_EQ(d.soundEditClipId(), covering);
}

TEST_F(TimelineSound, LengthsOfBodiesInFramesAndTheFramesAClipCovers)
{
    d.fps = 24;
    const int tiny = clipAt(0, QStringLiteral("tiny.wav"), 441); // 10 ms
    EXPECT_EQ(d.soundClipBodyDurationMs(tiny), 10);
    EXPECT_EQ(d.soundClipBodyDurationFrames(tiny), 1);

    d.fps = 12;
    const int twoSeconds = clipAt(30, QStringLiteral("two.wav"), 2 * 44100);
    EXPECT_EQ(d.soundClipBodyDurationFrames(twoSeconds), 24);
    const auto covers = [&](int frame) {
        const std::vector<int> ids = d.soundClipsCoveringAbs(frame);
        return std::find(ids.begin(), ids.end(), twoSeconds) != ids.end();
    };
    EXPECT_FALSE(covers(29));
    EXPECT_TRUE(covers(30));
    EXPECT_TRUE(covers(30 + 23));
    EXPECT_FALSE(covers(30 + 24));
    EXPECT_TRUE(d.soundClipsCoveringAbs(-1).empty());

    // Trims are positions in the source; speed 200 halves the time.
    SoundKeyframe& k = d.soundClips.find(twoSeconds)->keyframe;
    k.trimStartMs = 500;
    k.trimEndMs = 1500;
    EXPECT_EQ(d.soundResolvedTrimStartMs(twoSeconds), 500);
    EXPECT_EQ(d.soundResolvedTrimEndMs(twoSeconds), 1500);
    EXPECT_EQ(d.soundClipBodyDurationMs(twoSeconds), 1000);
    k.speedPercent = 200;
    EXPECT_EQ(d.soundClipBodyDurationMs(twoSeconds), 500);
    k.trimEndMs = 9000; // past the source: its end
    EXPECT_EQ(d.soundResolvedTrimEndMs(twoSeconds), 2000);
}

// The edited clip's start, whether an id names a clip, and a clip's trimmed length (its trims
// resolved against a 2 s source, never below 0).
TEST_F(TimelineSound, TheEditedClipsStartAndATrimmedLength)
{
    d.playhead = 7;
    EXPECT_EQ(d.soundEditAbsFrame(), 7) << "no edited clip: the playhead";
    EXPECT_EQ(d.currentSoundWaveformCacheKey(), 0u);
    const int first = clipAt(10, QStringLiteral("first.wav"), 2 * 44100);
    const int second = clipAt(10, QStringLiteral("second.wav"), 4410);
    EXPECT_TRUE(d.hasSoundClip(first));
    EXPECT_FALSE(d.hasSoundClip(second + 1));
    d.playhead = 10;
    EXPECT_EQ(d.soundEditClipId(), first) << "the first clip that starts at the playhead";
    d.selectSoundClip(second);
    d.playhead = 3;
    EXPECT_EQ(d.soundEditAbsFrame(), 10) << "the selected clip's start, not the playhead";
    EXPECT_EQ(d.currentSoundWaveformCacheKey(), d.soundClipWaveformCacheKey(second));
    EXPECT_NE(d.currentSoundWaveformCacheKey(), 0u);

    struct Trim
    {
        int start, end, trimmedMs;
    };
    for (const Trim& t : {Trim{0, 0, 2000}, Trim{500, 1500, 1000}, Trim{-20, 9000, 2000},
                          Trim{1500, 500, 0}, Trim{2500, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << t.start << ".." << t.end);
        SoundKeyframe& k = d.soundClips.find(first)->keyframe;
        k.trimStartMs = t.start;
        k.trimEndMs = t.end;
        EXPECT_EQ(d.soundClipTrimmedSourceMs(first), t.trimmedMs);
    }
    EXPECT_EQ(d.soundClipTrimmedSourceMs(second + 1), 0);
}

TEST_F(TimelineSound, AClipWhoseSourceIsNotLoadedHasNoLengthAndCoversNothing)
{
    const int id = clipAt(2, QStringLiteral("/nowhere/gone.wav"), 0);
    d.soundClips.find(id)->keyframe.trimEndMs = 500;
    EXPECT_EQ(d.soundSourceDurationMs(id), 0);
    EXPECT_EQ(d.soundResolvedTrimStartMs(id), 0);
    EXPECT_EQ(d.soundResolvedTrimEndMs(id), 0);
    EXPECT_EQ(d.soundClipBodyDurationMs(id), 0);
    EXPECT_EQ(d.soundClipBodyDurationFrames(id), 0);
    for (int frame : {1, 2, 3})
        EXPECT_TRUE(d.soundClipsCoveringAbs(frame).empty()) << frame;
    EXPECT_EQ(d.getSoundClipWaveformTrack(id), nullptr);
}

// ---- the mixed track -------------------------------------------------------------------------

TEST_F(TimelineSound, ClipsArePlacedAtTheirStartFrameOnATrackAsLongAsTheTimeline)
{
    const int id = clipAt(6, QStringLiteral("a.wav"), 4410);
    d.buildSoundTrack();
    ASSERT_TRUE(d.hasSoundTrack);
    ASSERT_NE(d.soundTrack, nullptr);
    // 24 frames at 12 fps: 2 s.
    EXPECT_EQ(d.soundTrack->getFormat(), TSoundTrackFormat(44100, 32, 2, true, 1));
    EXPECT_EQ(d.soundTrack->getSampleCount(), 2 * 44100);
    // Frame 6 at 12 fps is 0.5 s: sample 22050. Volume 100 mixes the processed clip as it is.
    const TSoundTrack* processed = d.getSoundClipWaveformTrack(id);
    ASSERT_NE(processed, nullptr);
    ASSERT_EQ(processed->getSampleCount(), 4410);
    const qint32* m = mixed();
    const qint32* p = processed->samples32();
    EXPECT_EQ(m[2 * 22049], 0);
    EXPECT_EQ(m[2 * 22050], p[0]);
    EXPECT_NE(p[0], 0);
    EXPECT_EQ(m[2 * (22050 + 4409) + 1], p[2 * 4409 + 1]);
    EXPECT_EQ(m[2 * (22050 + 4410)], 0);
    EXPECT_FALSE(d.needsSoundTrackRebuild());
}

TEST_F(TimelineSound, AClipPastTheLastFrameIsCut)
{
    // Frame 20 is at 1.6667 s; a 1 s clip would end at 2.6667 s, past the 2 s timeline.
    const int id = clipAt(20, QStringLiteral("late.wav"), 44100);
    d.buildSoundTrack();
    ASSERT_NE(d.soundTrack, nullptr);
    EXPECT_EQ(d.soundTrack->getSampleCount(), 2 * 44100);
    const int offset = d.soundTrack->secondsToSamples(20.0 / 12.0);
    const qint32* p = d.getSoundClipWaveformTrack(id)->samples32();
    const int last = 2 * 44100 - 1;
    EXPECT_EQ(mixed()[2 * last], p[2 * (last - offset)]);
    // A clip that starts past the end adds nothing.
    setFrames(20);
    clipAt(30, QStringLiteral("later.wav"), 100);
    d.buildSoundTrack();
    ASSERT_NE(d.soundTrack, nullptr);
    EXPECT_EQ(d.soundTrack->getSampleCount(), d.soundTrack->secondsToSamples(20.0 / 12.0));
}

TEST_F(TimelineSound, NoClipWithASoundLeavesNoTrack)
{
    clipAt(0, QStringLiteral("/nowhere/gone.wav"), 0); // no loaded source
    SoundKeyframe silent;                              // no sound at all
    d.soundClips.insert(3, silent);
    d.buildSoundTrack();
    EXPECT_EQ(d.soundTrack, nullptr);
    EXPECT_FALSE(d.hasSoundTrack);
    EXPECT_FALSE(d.needsSoundTrackRebuild());
    // An earlier track goes when its clips are gone.
    const int id = clipAt(0, QStringLiteral("a.wav"), 100);
    d.invalidateSoundTrackCache();
    d.buildSoundTrack();
    ASSERT_TRUE(d.hasSoundTrack);
    d.soundClips.erase(id);
    d.invalidateSoundTrackCache();
    d.buildSoundTrack();
    EXPECT_EQ(d.soundTrack, nullptr);
    EXPECT_FALSE(d.hasSoundTrack);
}

TEST_F(TimelineSound, ANewFrameRateOrLengthMakesTheTrackStaleWithoutAnInvalidation)
{
    clipAt(0, QStringLiteral("a.wav"), 100);
    EXPECT_TRUE(d.needsSoundTrackRebuild()) << "stale until first built";
    d.buildSoundTrack();
    EXPECT_FALSE(d.needsSoundTrackRebuild());
    d.fps = 24;
    EXPECT_TRUE(d.needsSoundTrackRebuild());
    d.buildSoundTrack();
    EXPECT_EQ(d.soundTrack->getSampleCount(), 44100);
    setFrames(48);
    EXPECT_TRUE(d.needsSoundTrackRebuild());
    d.buildSoundTrack();
    EXPECT_EQ(d.soundTrack->getSampleCount(), 2 * 44100);
    d.invalidateSoundTrackCache();
    EXPECT_TRUE(d.needsSoundTrackRebuild());
    // The getter builds a stale track before it hands it over: 48 frames at 12 fps are 4 s.
    d.fps = 12;
    const TSoundTrack* track = d.getTimelineSoundTrack();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getSampleCount(), 4 * 44100);
    EXPECT_FALSE(d.needsSoundTrackRebuild());
    EXPECT_EQ(d.getTimelineSoundTrack(), track) << "a current track is not built again";
    d.soundClips.clear();
    d.invalidateSoundTrackCache();
    EXPECT_EQ(d.getTimelineSoundTrack(), nullptr) << "no clip: no track";
}

// The mix equals what mixing timeline-long placed copies of every clip one after the other gives
// (volumes above 100 sounding as 100), without making those copies.
TEST_F(TimelineSound, TheMixSumsEveryClipAtItsVolume)
{
    const int a = clipAt(2, QStringLiteral("a.wav"), 30000, 100);
    const int b = clipAt(5, QStringLiteral("b.wav"), 30000, 50);
    const int c = clipAt(5, QStringLiteral("a.wav"), 30000, 120);
    d.soundClips.find(b)->keyframe.toneDb = 6;
    d.buildSoundTrack();
    ASSERT_NE(d.soundTrack, nullptr);

    std::unique_ptr<TSoundTrack> expected(TSoundTrack::create(44100, 32, 2, 2 * 44100, true, 1));
    for (int id : {a, b, c}) {
        const SoundClip& clip = *d.soundClips.find(id);
        std::unique_ptr<TSoundTrack> placed(TSoundTrack::create(44100, 32, 2, 2 * 44100, true, 1));
        placed->copy(d.getSoundClipWaveformTrack(id), clip.start / 12.0);
        expected.reset(TSop::mix(expected.get(), placed.get(), 1.0,
                                 SoundFx::volumeToGain(clip.keyframe.volume)));
    }
    const qint32* want = expected->samples32();
    const qint32* got = mixed();
    int differing = 0;
    for (int i = 0; i < 2 * 2 * 44100; ++i)
        differing += want[i] != got[i];
    EXPECT_EQ(differing, 0);
}

// Mended: the key held the volume, so each step of a volume drag processed the clip again.
TEST_F(TimelineSound, AVolumeDragProcessesTheClipOnce)
{
    const int id = clipAt(0, QStringLiteral("a.wav"), 4410, 100);
    d.soundClips.find(id)->keyframe.pitchSemitones = 3;
    d.buildSoundTrack();
    const TSoundTrack* processed = d.getSoundClipWaveformTrack(id);
    ASSERT_NE(processed, nullptr);
    const qint32 loud = mixed()[2 * 2000];
    ASSERT_NE(loud, 0);
    for (int volume : {90, 80, 70})
        d.setSoundClipVolume(id, volume, true);
    d.setSoundClipVolume(id, 60, false);
    EXPECT_TRUE(d.needsSoundTrackRebuild());
    d.buildSoundTrack();
    EXPECT_EQ(d.getSoundClipWaveformTrack(id), processed) << "the same processed track";
    EXPECT_LT(std::abs(mixed()[2 * 2000]), std::abs(loud));
    // An effect change processes it again; moving it does not.
    d.soundClips.find(id)->start = 3;
    EXPECT_EQ(d.getSoundClipWaveformTrack(id), processed);
    d.soundClips.find(id)->keyframe.pitchSemitones = 0;
    EXPECT_NE(d.soundClipWaveformCacheKey(id), 0u);
    const TSoundTrack* again = d.getSoundClipWaveformTrack(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSampleCount(), 4410) << "pitch 0 leaves the clip as long as it was";
}

TEST_F(TimelineSound, AWaveformTrackIsMadeOnlyForAClipThatExists)
{
    EXPECT_EQ(d.getSoundClipWaveformTrack(42), nullptr);
    EXPECT_TRUE(d.soundState->processed.empty());
    const int id = clipAt(0, QStringLiteral("/nowhere/gone.wav"), 0);
    EXPECT_EQ(d.getSoundClipWaveformTrack(id), nullptr);
    EXPECT_EQ(d.soundState->processed.size(), 1u);
}

// A track put in place by hand (as the export tests do) is kept by a build.
TEST_F(TimelineSound, ABuildKeepsATrackGivenToIt)
{
    clipAt(0, QStringLiteral("a.wav"), 100);
    TSoundTrack* given = TSoundTrack::create(44100, 32, 2, 10, true, 1);
    d.soundTrack.reset(given);
    d.hasSoundTrack = true;
    d.buildSoundTrack();
    EXPECT_EQ(d.soundTrack.get(), given);
    EXPECT_TRUE(d.hasSoundTrack);
}

} // namespace
