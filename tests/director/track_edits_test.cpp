
/*
 * Checks edits to timeline tracks made through the one shared Director: trims of effect clips and
 * emitters, key moves, sound volume, and conversion between frames and source time. The tests put
 * their clips, emitters or sounds straight into the director's data, call an edit and read the
 * data back. For trims and volume the order of calls matters: live calls change the data at once,
 * and a closing commit or non-live call turns the whole series into one undo step.
 */
#include "director/director.h"
#include "director/undo.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx.h"
#include "model/prop_keyframe_store.h"

#include <gtest/gtest.h>

namespace {

FxClip trackEditsClip(int id, int in, int out)
{
    FxClip clip;
    clip.id = id;
    clip.scope = FxClipScope::Scene;
    clip.type = 3;
    clip.in = in;
    clip.out = out;
    return clip;
}

// Each pair is a frame and its value. The list is stored in the order given, without sorting or
// merging duplicate frames, so callers pass ascending, distinct frames.
FxProperty trackEditsProperty(const QString& id, std::initializer_list<std::pair<int, double>> keys)
{
    FxProperty p;
    p.id = id;
    p.animated = true;
    for (const auto& [f, v] : keys) {
        FxValueKey k;
        k.f = f;
        k.value.v = v;
        k.tween = 1;
        p.keys.push_back(k);
    }
    return p;
}

// Director and Undo are process-wide instances, so the tests compare the undo count with one taken
// earlier in the same test, not with a fixed number.
struct TrackEdits : ::testing::Test
{
    Director& d = Director::instance();
    std::size_t undoCount() { return Undo::instance().undos().size(); }
};

TEST_F(TrackEdits, AClipTrimKeepsAtLeastOneFrameAndAnOpenEnd)
{
    d.sceneKeys.sceneFxClips = {trackEditsClip(4, 2, 8)};
    struct Case
    {
        int in, out, storedIn, storedOut;
    };
    // The in frame is at least 0; an out of -1 stays open; an out not after in becomes in.
    for (const Case& c : {Case{10, 5, 10, 10}, Case{-4, 6, 0, 6}, Case{3, -1, 3, -1},
                          Case{5, 5, 5, 5}, Case{1, 2, 1, 2}}) {
        d.setSceneFxClipTrim(4, c.in, c.out, true);
        EXPECT_EQ(d.sceneKeys.sceneFxClips[0].in, c.storedIn) << c.in << " " << c.out;
        EXPECT_EQ(d.sceneKeys.sceneFxClips[0].out, c.storedOut) << c.in << " " << c.out;
    }
    // An unknown id or layer changes nothing.
    d.setSceneFxClipTrim(99, 0, 0, true);
    // The scene list does hold a clip 4, so a layer call that fell through to it would set its in
    // frame to 0 and fail the check below.
    d.setLayerFxClipTrim(7, 4, 0, 0, true);
    // The 1 is what the last case of the loop stored; reordering the cases changes this value.
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].in, 1);
}

TEST_F(TrackEdits, ACommittedTrimIsOneStepAndAnUnchangedOneNone)
{
    d.sceneKeys.sceneFxClips = {trackEditsClip(4, 2, 8)};
    d.sceneKeys.nextSceneFxClipId = 5;
    const std::vector<FxClip> before = d.sceneKeys.sceneFxClips;
    const std::size_t undos = undoCount();
    // The list still equals the copy taken before, so the commit has nothing to record.
    d.commitSceneFxClipTrimUndo(before, 5);
    EXPECT_EQ(undoCount(), undos);

    d.setSceneFxClipTrim(4, 2, 12, true);
    d.commitSceneFxClipTrimUndo(before, 5);
    EXPECT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].out, 8);
    Undo::instance().redo();
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].out, 12);
}

TEST_F(TrackEdits, AnEmitterTrimFindsItsOwningKeyAndRecordsOnlyAChange)
{
    SceneFx emitter;
    emitter.type = 6;
    emitter.particleEmitterId = 3;
    emitter.particleStartFrame = 12;
    d.sceneKeys.fxAt(10) = {emitter};
    d.playhead = 0; // before every key that holds the emitter: the key at or before 12 owns it
    const PropKeyframeFrameSnapshot before = d.sceneKeys.snapshotAt(10);
    const std::size_t undos = undoCount();

    // These are the values the emitter already has, start 12 and an open end of -1, so the commit
    // that follows sees no difference.
    d.setSceneEmitterTrim(3, -1, 12, -1, true);
    d.commitSceneEmitterTrimUndo(10, before);
    EXPECT_EQ(undoCount(), undos);

    d.setSceneEmitterTrim(3, -1, 14, 9, true); // an end before the start becomes the start
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleStartFrame, 14);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleEndFrame, 14);
    d.commitSceneEmitterTrimUndo(10, before);
    EXPECT_EQ(undoCount(), undos + 1);

    // A cancelled trim puts the key back as it was at the press.
    d.setSceneEmitterTrim(3, 10, 20, -1, true);
    // The snapshot predates both trims, so the start returns to 12, not to the 14 committed in
    // between.
    d.restoreSceneEmitterKey(10, before);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleStartFrame, 12);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleEndFrame, -1);
}

TEST_F(TrackEdits, RetimingMovesTheKeysOfTheRowAndReplacesAKeyAlreadyThere)
{
    FxClip clip = trackEditsClip(1, 0, -1);
    clip.properties = {trackEditsProperty("amount", {{4, 1.0}, {9, 2.0}}),
                       trackEditsProperty("radius", {{4, 5.0}}),
                       trackEditsProperty("angle", {{6, 7.0}})};
    d.sceneKeys.sceneFxClips = {clip};
    const std::size_t undos = undoCount();

    // The first argument picks the clip and the third an emitter, with -1 for the one not meant.
    // Both the moved key and the one in its way belong to "amount": the key from 4 lands on 9 with
    // its value 1.0, and the 2.0 that stood there is gone.
    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 4, 9);
    const FxClip& after = d.sceneKeys.sceneFxClips[0];
    ASSERT_EQ(after.properties[0].keys.size(), 1u);
    EXPECT_EQ(after.properties[0].keys[0].f, 9);
    EXPECT_DOUBLE_EQ(after.properties[0].keys[0].value.v, 1.0);
    EXPECT_EQ(after.properties[1].keys[0].f, 4); // another property stays
    EXPECT_EQ(undoCount(), undos + 1);

    // The empty key moves every property that has a key there; the others stay.
    d.retimeFxTimelineKeys(1, -1, -1, QString(), 9, 2);
    // Only "amount" has a key at 9 after the first move, so it alone goes to 2.
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].f, 2);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[1].keys[0].f, 4);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[2].keys[0].f, 6);

    // An emitter key name moves no clip key; nothing moved records nothing.
    const std::size_t now = undoCount();
    // "radius" does have a key at 4, so a move that ignored the name would take it to 5.
    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("size"), 4, 5);
    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 3, 3);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[1].keys[0].f, 4);
    EXPECT_EQ(undoCount(), now);
}

// Both lists hold a key at frame 3, so only the name passed to the retime can decide which one
// moves.
TEST_F(TrackEdits, RetimingAnEmitterMovesOnlyTheChosenList)
{
    SceneFx emitter;
    emitter.type = 7;
    emitter.particleEmitterId = 2;
    EmitterSizeKey size;
    size.frame = 3;
    EmitterMotionKey motion;
    motion.frame = 3;
    emitter.emitterSize = {size};
    emitter.emitterMotion = {motion};
    d.sceneKeys.fxAt(0) = {emitter};
    d.retimeFxTimelineKeys(-1, -1, 2, QStringLiteral("size"), 3, 8);
    EXPECT_EQ(d.sceneKeys.fxAt(0)[0].emitterSize[0].frame, 8);
    EXPECT_EQ(d.sceneKeys.fxAt(0)[0].emitterMotion[0].frame, 3);
}

TEST_F(TrackEdits, ALiveVolumeSeriesEndedOnceIsOneStep)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/v.wav");
    const int id = d.soundClips.insert(0, k);
    const std::size_t undos = undoCount();
    for (int v : {60, 200, 30})
        d.setSoundClipVolume(id, v, true);
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 30);
    d.setSoundClipVolume(id, 40, false);
    EXPECT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    // One undo goes back past the whole series to 85, the volume the clip had before the first
    // live call, and not to the last live value of 30.
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 85);
    // A non-live call with the volume it has and nothing pending records nothing; 120 is the top.
    const std::size_t now = undoCount();
    d.setSoundClipVolume(id, 85, false);
    EXPECT_EQ(undoCount(), now);
    d.setSoundClipVolume(id, 500, false);
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 120);
}

// At 24 fps one frame lasts 41.67 ms, which is expected as 42. In the other direction 1 ms is only
// 0.024 of a frame yet must give 1. Speed 400 counts as 200, so 2000 ms gives 24 x 2000 x 100 /
// 200 / 1000 = 24 frames, where 400 itself would give 12.
TEST_F(TrackEdits, FramesAndSourceMillisecondsConvertAtTheClipSpeed)
{
    d.fps = 24;
    struct Case
    {
        // Both loops share this struct: the first expects ms from frames, the second expects
        // frames from ms.
        int frames, speed, ms;
    };
    // ms = speed x frames x 1000 / fps / 100.
    for (const Case& c :
         {Case{24, 100, 1000}, Case{12, 200, 1000}, Case{1, 100, 42}, Case{0, 100, 0}})
        EXPECT_EQ(d.timelineFramesToSourceMs(c.frames, c.speed), c.ms) << c.frames;
    // frames = fps x ms x 100 / speed / 1000, the speed held in 50 .. 200.
    for (const Case& c : {Case{24, 100, 1000}, Case{12, 200, 1000}, Case{24, 400, 2000},
                          Case{48, 50, 1000}, Case{1, 100, 1}})
        EXPECT_EQ(d.sourceMsToTimelineFrames(c.ms, c.speed), c.frames) << c.ms;
}

} // namespace
