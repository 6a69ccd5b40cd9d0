// Sound clips added from a file, split in two, and split at the playhead with the chooser when
// several clips sound there: what each part keeps, what an undo puts back, and what a choice
// that cannot become a clip tells the user.
#include "director/core/director.h"

#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "platform/media_test_support.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <memory>

namespace {

// Plays until it is stopped, and counts the plays.
class HeldPreviewDevice : public TSoundOutputDevice
{
public:
    // Counts up over the device's whole life and is not reset by a stop, so two chooser rounds
    // read 1 and then 2.
    int plays = 0;
    bool playingNow = false;
    bool play(const TSoundTrack&, long long, long long, bool, bool) override
    {
        ++plays;
        playingNow = true;
        return true;
    }
    // Playback ends only here, so playingNow turning false proves that somebody asked for the
    // stop.
    void stopPlayback() override { playingNow = false; }
    bool isPlaying() const override { return playingNow; }
};

// Fixture around the one shared Director. Tests compare the undo count before and after an edit
// rather than its absolute value, so they don't depend on how many steps the stack already holds.
class SoundEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame and millisecond pairs in the tests rest on this rate: a frame is 1000 / 24 =
        // 41.67 ms, so 6 frames are 250 ms and 12 are 500 ms.
        d.fps = 24;
        d.playhead = 0;
        messages.clear();
    }
    // A clip at `start` of a loaded source `ms` long (in the mix format).
    int clipAt(int start, int ms, const QString& name = QStringLiteral("source"))
    {
        SoundKeyframe k;
        // Name and length together make the key, so clips of different lengths get different
        // sources even under one name. No file is written at this path; the track is registered
        // under it directly.
        k.path = QStringLiteral("/edits/%1-%2.wav").arg(name).arg(ms);
        k.label = name;
        // A source already loaded under the key is kept and shared. The sample count is integer
        // arithmetic, 2000 ms giving 88200 samples, and the product stays within int up to about
        // 48 seconds.
        if (!d.checkSoundIsLoaded(k.path))
            d.addLoadedSound(k.path, TSoundTrack::create(44100, 32, 2, 44100 * ms / 1000, true, 1));
        return d.soundClips.insert(start, k);
    }
    // The id must belong to a clip in the store, because the result of find is dereferenced
    // unchecked.
    const SoundClip& clip(int id) { return *d.soundClips.find(id); }
    std::size_t undos() { return Undo::instance().undos().size(); }
    // A WAV file of `ms` of 16-bit mono at 8 kHz.
    QString wavFile(const QString& name, int ms)
    {
        const QString path = QDir(mediatest::workDir()).filePath(name);
        // At 8 kHz a millisecond is 8 samples, so 500 ms make a track of 4000.
        std::unique_ptr<TSoundTrack> track(TSoundTrack::create(8000, 16, 1, 8 * ms, true, 1));
        // A fatal ASSERT needs a function returning void; this one returns the path, so a failed
        // save is recorded and the test goes on.
        EXPECT_TRUE(TSoundTrackWriter::save(path, track.get()));
        return path;
    }

    // Members are initialised in the order they are declared, so the rig is set up before the two
    // references below are bound.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
};

// ---- splitting a clip --------------------------------------------------------------------------

// 48 frames at 24 fps are 2000 ms of source: 12 frames in, the cut lies at 500 ms.
TEST_F(SoundEdits, SplittingGivesTwoPartsThatPlayTheSourceBackToBack)
{
    const int id = clipAt(10, 2000);
    ASSERT_EQ(d.soundClipBodyDurationFrames(id), 48);
    SoundKeyframe& k = d.soundClips.find(id)->keyframe;
    // The fade values all differ, so a part that kept the wrong fade or swapped two of them would
    // fail the checks.
    k.fadeInMs = 200;
    k.fadeInRampMs = 100;
    k.fadeOutMs = 300;
    k.fadeOutRampMs = 150;
    k.volume = 60;
    k.pitchSemitones = 3;
    // A copy, because k refers to the stored clip, which the split rewrites into the first part.
    const SoundKeyframe original = k;
    // Taken after the fades, volume and pitch are set, so the undo has to bring back the edited
    // clip and not a plain one.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t steps = undos();

    ASSERT_TRUE(d.splitSoundClip(id, 22));

    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    const SoundClip& first = clip(id);
    EXPECT_EQ(first.start, 10);
    EXPECT_EQ(first.keyframe.trimStartMs, 0);
    // trimEndMs is a position in the source, not an amount cut off its end.
    EXPECT_EQ(first.keyframe.trimEndMs, 500);
    EXPECT_EQ(first.keyframe.fadeOutMs, 0);
    EXPECT_EQ(first.keyframe.fadeOutRampMs, 0);
    EXPECT_EQ(first.keyframe.fadeInMs, 200);
    EXPECT_EQ(first.keyframe.fadeInRampMs, 100);
    // The store held one clip before the split, so position 1 can only be the new part.
    const int secondId = d.soundClips.clips[1].id;
    EXPECT_NE(secondId, id);
    const SoundClip& second = clip(secondId);
    EXPECT_EQ(second.start, 22);
    EXPECT_EQ(second.keyframe.trimStartMs, 500);
    // Zero means up to the end of the source: 500 to 2000 ms is 1500 ms, the 36 frames checked
    // below.
    EXPECT_EQ(second.keyframe.trimEndMs, 0);
    EXPECT_EQ(second.keyframe.fadeInMs, 0);
    EXPECT_EQ(second.keyframe.fadeInRampMs, 0);
    EXPECT_EQ(second.keyframe.fadeOutMs, 300);
    EXPECT_EQ(second.keyframe.fadeOutRampMs, 150);
    for (const SoundClip* part : {&first, &second}) {
        EXPECT_EQ(part->keyframe.path, original.path);
        EXPECT_EQ(part->keyframe.label, original.label);
        EXPECT_EQ(part->keyframe.volume, 60);
        EXPECT_EQ(part->keyframe.pitchSemitones, 3);
    }
    // The parts cover the clip's frames: 12 and 36.
    EXPECT_EQ(d.soundClipBodyDurationFrames(id), 12);
    EXPECT_EQ(d.soundClipBodyDurationFrames(secondId), 36);
    EXPECT_EQ(d.selectedSoundClipId(), secondId);
    EXPECT_TRUE(d.sceneModified);

    EXPECT_EQ(undos(), steps + 1);
    // Taken before the undo, so that the redo has a state to be compared with.
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(SoundEdits, ASplitOutsideTheClipChangesNothing)
{
    struct Case
    {
        const char* name;
        int sourceMs;
        int speed;
        int trimStart;
        int at; // frame of the split; the clip starts at 10
        bool split;
        int firstTrimEnd; // when split
        int secondTrimStart;
    };
    // A clip of 48 frames from frame 10 covers 10 to 57. Frames 11 to 57 leave at least one frame
    // on both sides; 10 and 58 would leave one side empty. Cut positions are whole milliseconds,
    // rounded to the nearest: 41.67 becomes 42.
    const Case cases[] = {
        {"at its first frame", 2000, 100, 0, 10, false, 0, 0},
        {"before it", 2000, 100, 0, 4, false, 0, 0},
        {"one frame past its last", 2000, 100, 0, 58, false, 0, 0},
        // 47 frames: 1958.3 ms.
        {"at its last frame", 2000, 100, 0, 57, true, 1958, 1958},
        // 1 frame: 41.7 ms.
        {"at its second frame", 2000, 100, 0, 11, true, 42, 42},
        // 40 ms round to one frame at 24 fps.
        {"a clip one frame long", 40, 100, 0, 11, false, 0, 0},
        // At double speed 6 frames (250 ms) play 500 ms of source, after the trimmed 400.
        {"a trimmed clip at double speed", 2000, 200, 400, 16, true, 900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty store for each case keeps the two parts at positions 0 and 1. The undo stack is
        // not emptied, so its size is read again below.
        d.soundClips = SoundClipStore();
        const int id = clipAt(10, c.sourceMs);
        d.soundClips.find(id)->keyframe.speedPercent = c.speed;
        d.soundClips.find(id)->keyframe.trimStartMs = c.trimStart;
        const SoundClipStore before = d.soundClips;
        const std::size_t steps = undos();
        EXPECT_EQ(d.splitSoundClip(id, c.at), c.split);
        if (!c.split) {
            EXPECT_EQ(d.soundClips, before);
            EXPECT_EQ(undos(), steps);
            // The checks below index a second clip, which a refused split does not create.
            continue;
        }
        ASSERT_EQ(d.soundClips.clips.size(), 2u);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.trimStartMs, c.trimStart);
        EXPECT_EQ(d.soundClips.clips[0].keyframe.trimEndMs, c.firstTrimEnd);
        EXPECT_EQ(d.soundClips.clips[1].start, c.at);
        EXPECT_EQ(d.soundClips.clips[1].keyframe.trimStartMs, c.secondTrimStart);
        EXPECT_EQ(undos(), steps + 1);
    }
    // No such clip.
    const SoundClipStore before = d.soundClips;
    // Frame 12 lies inside the first part left by the last case, frames 10 to 15, so only the
    // unknown id can be the reason for the refusal.
    EXPECT_FALSE(d.splitSoundClip(999, 12));
    EXPECT_EQ(d.soundClips, before);
}

// ---- splitting at the playhead -----------------------------------------------------------------

TEST_F(SoundEdits, OneClipUnderThePlayheadSplitsWithoutAQuestion)
{
    const int id = clipAt(0, 2000);
    d.playhead = 6;
    d.splitSoundAtPlayhead();
    EXPECT_TRUE(rig.mainWindow.splitQuestions.empty());
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    EXPECT_EQ(clip(id).keyframe.trimEndMs, 250);
    EXPECT_EQ(d.soundClips.clips[1].start, 6);
}

TEST_F(SoundEdits, SeveralClipsUnderThePlayheadAskWhichToSplit)
{
    const int a = clipAt(0, 2000, QStringLiteral("a"));
    const int b = clipAt(3, 1000, QStringLiteral("b"));
    clipAt(40, 1000, QStringLiteral("later")); // not under the playhead
    // Clip a covers frames 0 to 47 and b covers 3 to 26, so frame 9 lies in both.
    d.playhead = 9;
    const std::vector<int> both{a, b};

    // The chooser's Play previews the clip selected in it, here the last one listed.
    HeldPreviewDevice device;
    d.soundOutput = &device;
    // A shared_ptr runs its deleter even for a null pointer, so this puts the real device back on
    // every way out, a failed ASSERT included. It is declared after device and therefore destroyed
    // first, before the Director's pointer could dangle.
    const std::shared_ptr<void> restore(nullptr, [this](void*) {
        d.soundOutput = &d.audioDevice;
        rig.mainWindow.duringSplitQuestion = nullptr;
    });
    rig.mainWindow.duringSplitQuestion = [this](const std::vector<int>& ids) {
        d.previewSoundAt(ids.back());
    };

    // Cancelled: nothing changes, and the preview heard from the chooser is stopped.
    SoundClipStore before = d.soundClips;
    std::size_t steps = undos();
    const int clears = rig.properties.previewPlayheadClears;
    // The chooser answers with a clip id; -1 stands for a cancel.
    rig.mainWindow.splitAnswer = -1;
    d.splitSoundAtPlayhead();
    ASSERT_EQ(rig.mainWindow.splitQuestions.size(), 1u);
    EXPECT_EQ(rig.mainWindow.splitQuestions[0], both);
    EXPECT_EQ(d.soundClips, before);
    EXPECT_EQ(undos(), steps);
    // Shows that the preview did start; without it, the stopped state checked next would prove
    // nothing.
    EXPECT_EQ(device.plays, 1);
    EXPECT_FALSE(device.playingNow);
    EXPECT_FALSE(d.isFrameSoundPreviewPlaying());
    EXPECT_GT(rig.properties.previewPlayheadClears, clears);

    // Chosen: only that clip splits, at the playhead, 6 frames (250 ms) into it; the preview
    // stops as well.
    rig.mainWindow.splitAnswer = b;
    d.splitSoundAtPlayhead();
    EXPECT_EQ(device.plays, 2);
    EXPECT_FALSE(device.playingNow);
    ASSERT_EQ(d.soundClips.clips.size(), 4u);
    EXPECT_EQ(clip(a).keyframe.trimEndMs, 0);
    EXPECT_EQ(clip(b).keyframe.trimEndMs, 250);
    // The new part goes to the end of the store: it starts at frame 9 yet stands after the clip
    // that starts at 40, so positions do not follow start frames.
    EXPECT_EQ(d.soundClips.clips[3].start, 9);
    EXPECT_EQ(d.soundClips.clips[3].keyframe.label, "b");
    // Counted from before the cancelled round, so the cancel added no step and the choice exactly
    // one.
    EXPECT_EQ(undos(), steps + 1);

    // During playback, and where no clip sounds, nothing is asked.
    before = d.soundClips;
    steps = undos();
    // The playhead is still at 9, where a and the second part of b both sound, so only the playing
    // flag can hold the question back.
    d.playing = true;
    d.splitSoundAtPlayhead();
    d.playing = false;
    // Past the end of every clip; the last one ends at frame 63.
    d.playhead = 100;
    d.splitSoundAtPlayhead();
    EXPECT_EQ(rig.mainWindow.splitQuestions.size(), 2u);
    EXPECT_EQ(d.soundClips, before);
    EXPECT_EQ(undos(), steps);
}

// ---- adding a sound from a file ----------------------------------------------------------------

TEST_F(SoundEdits, TheSameFileTwiceSharesOneDecodedSound)
{
    const QString wav = wavFile(QStringLiteral("Door Slam.wav"), 500);
    d.playhead = 2;
    d.setSound(wav);
    ASSERT_EQ(d.soundClips.clips.size(), 1u);
    // A copy, since the second setSound adds to the store and a reference into it might not
    // survive that.
    const SoundClip first = d.soundClips.clips[0];
    EXPECT_EQ(first.start, 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^vrel-asset:[0-9a-f]{40}$"))
                    .match(first.keyframe.path)
                    .hasMatch())
        << first.keyframe.path.toStdString();
    EXPECT_EQ(first.keyframe.label, "Door Slam.wav");
    // Decoded for the mix and the waveform: half a second at 24 fps is 12 frames.
    EXPECT_TRUE(d.checkSoundIsLoaded(first.keyframe.path));
    EXPECT_NE(d.getSoundClipWaveformTrack(first.id), nullptr);
    EXPECT_EQ(d.soundClipBodyDurationFrames(first.id), 12);
    const std::size_t loaded = d.soundState->loadedSounds.size();

    // The first clip covers frames 2 to 13, so no clip lies under the playhead here.
    d.playhead = 20;
    d.setSound(wav);
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    const SoundClip& second = d.soundClips.clips[1];
    EXPECT_EQ(second.start, 20);
    EXPECT_NE(second.id, first.id);
    EXPECT_EQ(second.keyframe.path, first.keyframe.path);
    // An unchanged count together with the equal path shows that the second clip uses the sound
    // already loaded.
    EXPECT_EQ(d.soundState->loadedSounds.size(), loaded);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SoundEdits, AnEmptySoundWithNoClipAtThePlayheadDoesNothing)
{
    // Gives the call a clip it could wrongly change, starting after the playhead.
    clipAt(5, 1000);
    d.playhead = 0;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t steps = undos();
    d.setSound(QString());
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undos(), steps);
    EXPECT_TRUE(messages.shown.empty());
}

// Before, a missing file was dropped without a word.
TEST_F(SoundEdits, AFileThatCannotBeASoundIsNamedAndAddsNothing)
{
    // The name ends in .wav, so only the content can give it away.
    const QString noSound = QDir(mediatest::workDir()).filePath("words.wav");
    mediatest::writeFile(noSound, "these are words, not a sound");
    const struct
    {
        QString path;
        QString text;
    } cases[] = {
        {QDir(mediatest::workDir()).filePath("gone.wav"),
         QStringLiteral("\"gone.wav\" was not found. It was not added.")},
        {noSound, QStringLiteral("\"words.wav\" is not a sound file that can be read. It was not "
                                 "added.")},
    };
    // This clip lies under the playhead at frame 0, so a failed add must also leave an existing
    // clip there as it was.
    clipAt(0, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages.clear();
        const SoundClipStore before = d.soundClips;
        const std::map<QString, QByteArray> audio = d.embeddedAudio;
        const std::size_t steps = undos();
        const int repaints = rig.frameViewer.stripRepaints;
        const int refreshes = rig.properties.soundUpdates;
        d.setSound(c.path);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].title, "Sound");
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(d.soundClips, before);
        EXPECT_EQ(d.embeddedAudio, audio);
        EXPECT_EQ(undos(), steps);
        // The strip and the sound properties are refreshed even though nothing was added.
        EXPECT_GT(rig.frameViewer.stripRepaints, repaints);
        EXPECT_GT(rig.properties.soundUpdates, refreshes);
    }
}

} // namespace
