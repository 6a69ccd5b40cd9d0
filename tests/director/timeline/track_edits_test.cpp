
/*
 * Drives the shared Director through timeline edits of effect clips, particle and light emitters,
 * property keys and sound volume, then reads the model back to see what was stored. Trims run in
 * two phases: a setter changes the live model, and a commit or restore call receives the state
 * copied before the drag and either records one undo step or puts that state back. Retimes and
 * deletes do both in one call, the delete taking its target from the property selection. Undo
 * behaviour is checked by comparing the step count before and after an edit, and by undoing and
 * redoing through the shared Undo instance.
 */
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/fx_types.h"
#include "model/prop_keyframe_store.h"
#include "model/scene_fx.h"

#include <gtest/gtest.h>

namespace {

// Builds a scene-scope clip without properties. The id is what the trim and retime calls use to
// find it, and an out of -1 leaves the clip open-ended.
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

// Turns frame and value pairs into an animated property, adding keys in the order given without
// sorting, so callers list frames in ascending order. For example {{4, 1.0}, {9, 2.0}} gives a key
// at 4 holding 1.0 and a key at 9 holding 2.0.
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

// The fixture has no set-up or tear-down of its own and hands out the one Director instance, so a
// test must assign the model state it depends on before it edits.
struct TrackEdits : ::testing::Test
{
    Director& d = Director::instance();
    // The undo history is shared too, so tests compare this count with an earlier reading and do
    // not expect an absolute number.
    std::size_t undoCount() { return Undo::instance().undos().size(); }
};

TEST_F(TrackEdits, AClipTrimKeepsAtLeastOneFrameAndAnOpenEnd)
{
    d.sceneKeys.sceneFxClips = {trackEditsClip(4, 2, 8)};
    struct Case
    {
        // The first pair is passed to the trim, the second pair is what the clip must hold
        // afterwards.
        int in, out, storedIn, storedOut;
    };
    // The in frame is at least 0; an out of -1 stays open; an out not after in becomes in.
    for (const Case& c : {Case{10, 5, 10, 10}, Case{-4, 6, 0, 6}, Case{3, -1, 3, -1},
                          Case{5, 5, 5, 5}, Case{1, 2, 1, 2}}) {
        // The cases run on the same clip one after another. With {10, 5} the out of 5 lies before
        // 10 and is stored as 10, while {3, -1} keeps its -1 because the open end is exempt from
        // that rule.
        d.setSceneFxClipTrim(4, c.in, c.out, true);
        EXPECT_EQ(d.sceneKeys.sceneFxClips[0].in, c.storedIn) << c.in << " " << c.out;
        EXPECT_EQ(d.sceneKeys.sceneFxClips[0].out, c.storedOut) << c.in << " " << c.out;
    }
    // An unknown id or layer changes nothing.
    d.setSceneFxClipTrim(99, 0, 0, true);
    d.setLayerFxClipTrim(7, 4, 0, 0, true);
    // The last case left the clip at 1 to 2, so an in of 0 here would show that one of the two
    // unmatched calls had reached it.
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].in, 1);
}

TEST_F(TrackEdits, ACommittedTrimIsOneStepAndAnUnchangedOneNone)
{
    d.sceneKeys.sceneFxClips = {trackEditsClip(4, 2, 8)};
    d.sceneKeys.nextSceneFxClipId = 5;
    const std::vector<FxClip> before = d.sceneKeys.sceneFxClips;
    const std::size_t undos = undoCount();
    // Nothing has been trimmed yet, so the live clips and the counter of 5 equal the state handed
    // in and no step is recorded.
    d.commitSceneFxClipTrimUndo(before, 5);
    EXPECT_EQ(undoCount(), undos);

    // The same pre-drag copy is used again for the commit. The live trim and its commit together
    // add one step, which undo takes from 12 back to 8.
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
    // The copy must be taken before the first trim, since both the commits and the restore below
    // measure against it.
    const PropKeyframeFrameSnapshot before = d.sceneKeys.snapshotAt(10);
    const std::size_t undos = undoCount();

    // The key argument of -1 makes the Director look up the owning key itself. Start 12 and end -1
    // are the values the emitter already has, so the commit finds no difference.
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
    // The restore goes back to the copy taken at the start, so the result is 12 and -1, not the 14
    // and 14 of the trim committed in between.
    d.restoreSceneEmitterKey(10, before);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleStartFrame, 12);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleEndFrame, -1);
}

TEST_F(TrackEdits, RetimingMovesTheKeysOfTheRowAndReplacesAKeyAlreadyThere)
{
    FxClip clip = trackEditsClip(1, 0, -1);
    // Two properties share frame 4 and the third has its key at 6, so a retime that picks keys by
    // frame alone, or ignores the frame, would show up in the wrong property.
    clip.properties = {trackEditsProperty("amount", {{4, 1.0}, {9, 2.0}}),
                       trackEditsProperty("radius", {{4, 5.0}}),
                       trackEditsProperty("angle", {{6, 7.0}})};
    d.sceneKeys.sceneFxClips = {clip};
    const std::size_t undos = undoCount();

    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 4, 9);
    // This reference points into the clip list, so it is read only until the next edit; the later
    // checks index the list again.
    const FxClip& after = d.sceneKeys.sceneFxClips[0];
    // The key moved from 4 lands on the existing key at 9. One key remains and it carries the
    // moved value 1.0, not the 2.0 that stood there.
    ASSERT_EQ(after.properties[0].keys.size(), 1u);
    EXPECT_EQ(after.properties[0].keys[0].f, 9);
    EXPECT_DOUBLE_EQ(after.properties[0].keys[0].value.v, 1.0);
    EXPECT_EQ(after.properties[1].keys[0].f, 4); // another property stays
    EXPECT_EQ(undoCount(), undos + 1);

    // The empty key moves every property that has a key there; the others stay.
    d.retimeFxTimelineKeys(1, -1, -1, QString(), 9, 2);
    // Only the first property has a key at 9, so it alone moves to 2.
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys[0].f, 2);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[1].keys[0].f, 4);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[2].keys[0].f, 6);

    // An emitter key name moves no clip key; nothing moved records nothing.
    const std::size_t now = undoCount();
    // The second property does have a key at 4, so this call would move it if the unmatched name
    // were treated like the empty one.
    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("size"), 4, 5);
    d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 3, 3);
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[1].keys[0].f, 4);
    EXPECT_EQ(undoCount(), now);
}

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
    // Both lists have a key at 3, so only the name decides which one moves. The emitter is
    // addressed by its id 2, with -1 in place of a clip id.
    d.retimeFxTimelineKeys(-1, -1, 2, QStringLiteral("size"), 3, 8);
    EXPECT_EQ(d.sceneKeys.fxAt(0)[0].emitterSize[0].frame, 8);
    EXPECT_EQ(d.sceneKeys.fxAt(0)[0].emitterMotion[0].frame, 3);
}

TEST_F(TrackEdits, EnsuringTheClipOfAnOlderProjectsFilterUndoesWithTheTrim)
{
    // An older project: the Noise filter lives in the scene effect key at 0, without a clip.
    SceneFx noise;
    noise.type = SceneFxNoise;
    d.sceneKeys.fxAt(0) = {noise};
    d.playhead = 4;
    // The whole scene is captured, not only the clips, because making the clip also takes the
    // filter out of its effect key.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::vector<FxClip> clipsBefore = d.sceneKeys.sceneFxClips;
    const int counterBefore = d.sceneKeys.nextSceneFxClipId;

    // The clip list and counter were copied before this call, so the later commit covers both the
    // making of the clip and its trim in one step.
    const int clipId = d.ensureSceneFxClipForTrim(SceneFxNoise, 0);
    ASSERT_GE(clipId, 0);
    EXPECT_FALSE(d.sceneKeys.hasFxAt(0)) << "the filter moved into its clip";
    // The second argument counts filters of the same type from 0, so 1 asks for another Noise that
    // the scene does not have.
    EXPECT_EQ(d.ensureSceneFxClipForTrim(SceneFxNoise, 1), -1) << "no second Noise";
    EXPECT_EQ(d.ensureSceneFxClipForTrim(SceneFxNoise, 0), clipId) << "found again, not made";
    d.setSceneFxClipTrim(clipId, 3, 9, true);
    d.commitSceneFxClipTrimUndo(clipsBefore, counterBefore);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    // One undo brings the filter back into its key as well as removing the clip.
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    EXPECT_EQ(findFxClip(d.sceneKeys.sceneFxClips, clipId)->in, 3);
}

TEST_F(TrackEdits, AnEnsuredDragThatEndsWhereItBeganStillRecordsTheMove)
{
    // A layer whose key holds its effect: the ensure step stamps a clip and empties the key.
    FigureFx blur;
    blur.type = FigureFxBlur;
    LayerFxKeyframe key;
    key.fxStack = {blur};
    key.stackOpacity = 0.4;
    d.layers.assign(1, Layer());
    // The bare subscript is enough to create an empty drawing key at frame 0.
    d.layers[0].frames[0];
    d.layers[0].layerFxKeyframes[0] = key;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::vector<FxClip> clipsBefore = d.layers[0].fxClips;
    const int counterBefore = d.layers[0].nextFxClipId;
    const int clipId = d.ensureLayerFxClipForTrim(0, FigureFxBlur, 0);
    ASSERT_GE(clipId, 0);
    // Only the effect stack leaves the key; the key itself stays because it still carries the
    // stack opacity.
    EXPECT_TRUE(d.layers[0].layerFxKeyframes.at(0).fxStack.empty());
    EXPECT_DOUBLE_EQ(d.layers[0].layerFxKeyframes.at(0).stackOpacity, 0.4);
    // Counted after the clip was made, so the one new step comes from the commit. No trim was
    // made: the clip missing from the earlier copy is the whole difference.
    const std::size_t undos = undoCount();
    d.commitLayerFxClipTrimUndo(0, clipsBefore, counterBefore);
    EXPECT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    // A cancelled trim puts the key's stack back with the clips.
    const int again = d.ensureLayerFxClipForTrim(0, FigureFxBlur, 0);
    ASSERT_GE(again, 0);
    d.setLayerFxClipTrim(0, again, 5, 8, true);
    d.restoreLayerFxClips(0, clipsBefore, counterBefore);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    // A clip that already existed: a drag ending where it began records nothing.
    const int made = d.ensureLayerFxClipForTrim(0, FigureFxBlur, 0);
    // Committing first makes the clip part of the recorded state, so the copy taken next already
    // contains it and a later drag is judged on its range alone.
    d.commitLayerFxClipTrimUndo(0, clipsBefore, counterBefore);
    const std::vector<FxClip> existing = d.layers[0].fxClips;
    const std::size_t now = undoCount();
    d.setLayerFxClipTrim(0, made, 6, 9, true);
    // The drag wanders to 6 to 9 and ends at 0 with an open end. The commit compares only the
    // final state with the copy, so the detour leaves no step.
    d.setLayerFxClipTrim(0, made, 0, -1, true);
    d.commitLayerFxClipTrimUndo(0, existing, d.layers[0].nextFxClipId);
    EXPECT_EQ(undoCount(), now);
}

TEST_F(TrackEdits, EmitterEndBeforeItsStartBecomesTheStart)
{
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleEmitterId = 3;
    d.sceneKeys.fxAt(0) = {emitter};
    struct Case
    {
        int start, end, storedStart, storedEnd;
    };
    for (const Case& c :
         {Case{8, 5, 8, 8}, Case{8, -1, 8, -1}, Case{-2, 4, 0, 4}, Case{2, 2, 2, 2}}) {
        // Key 0 is named explicitly here, so no lookup takes place. A start of -2 is stored as 0,
        // and an end equal to the start is kept.
        d.setSceneEmitterTrim(3, 0, c.start, c.end, false);
        EXPECT_EQ(d.sceneKeys.fxAt(0)[0].particleStartFrame, c.storedStart) << c.start;
        EXPECT_EQ(d.sceneKeys.fxAt(0)[0].particleEndFrame, c.storedEnd) << c.end;
    }
}

TEST_F(TrackEdits, RetimingTheWholeRowMovesEveryEmitterList)
{
    SceneFx emitter;
    emitter.type = SceneFxLightEffects;
    emitter.particleEmitterId = 2;
    EmitterMotionKey motion;
    motion.frame = 3;
    EmitterSizeKey size;
    size.frame = 3;
    EmitterAreaKey area;
    area.frame = 3;
    EmitterAreaKey otherArea;
    otherArea.frame = 6;
    emitter.emitterMotion = {motion};
    emitter.emitterSize = {size};
    emitter.emitterArea = {area, otherArea};
    d.sceneKeys.fxAt(0) = {emitter};
    d.retimeFxTimelineKeys(-1, -1, 2, QString(), 3, 9);
    const SceneFx& moved = d.sceneKeys.fxAt(0)[0];
    EXPECT_EQ(moved.emitterMotion[0].frame, 9);
    EXPECT_EQ(moved.emitterSize[0].frame, 9);
    ASSERT_EQ(moved.emitterArea.size(), 2u);
    // Moving the area key from 3 to 9 carries it past the one at 6, and the list must stay in
    // frame order, so the untouched key is now first.
    EXPECT_EQ(moved.emitterArea[0].frame, 6);
    EXPECT_EQ(moved.emitterArea[1].frame, 9);
}

// Deleting the only motion key keeps the emitter where it showed it.
TEST_F(TrackEdits, DeletingTheOnlyMotionKeyKeepsItsPointsAsTheEmittersOwn)
{
    // The two types keep their own position in different fields: a light has start and end points,
    // particles have a single position that takes the key's start point.
    for (const int type : {int(SceneFxLightEffects), int(SceneFxParticles)}) {
        SceneFx emitter;
        emitter.type = type;
        emitter.particleEmitterId = 5;
        emitter.particlePosX = -1.0;
        emitter.particlePosY = -1.0;
        // Every own position starts at -1.0, so a field that the delete should not touch can be
        // told from one that received a point of the key.
        emitter.lightStartX = emitter.lightStartY = emitter.lightEndX = emitter.lightEndY = -1.0;
        EmitterMotionKey motion;
        motion.frame = 4;
        motion.startX = 0.2;
        motion.startY = 0.3;
        motion.endX = 0.5;
        motion.endY = 0.6;
        emitter.emitterMotion = {motion};
        // Clears the emitter left by the previous pass, which uses the same id 5.
        d.sceneKeys.fxKeys.clear();
        d.sceneKeys.fxAt(0) = {emitter};
        d.propSelectionKind = 5;
        d.propSelection.fill(-1);
        // The delete takes no arguments. The selection names its target: the rest is reset to -1,
        // then the frame and emitter id are filled in, with the list name in the text.
        d.propSelection[Director::SelFrame] = 4;
        d.propSelection[Director::SelEmitterId] = 5;
        d.propSelectionText = QStringLiteral("location");
        d.deleteFxTimelineKeys();
        const SceneFx& left = d.sceneKeys.fxAt(0)[0];
        EXPECT_TRUE(left.emitterMotion.empty()) << type;
        EXPECT_EQ(d.propSelectionKind, 0) << "the delete clears the selection";
        if (type == SceneFxLightEffects) {
            EXPECT_EQ(left.lightStartX, 0.2);
            EXPECT_EQ(left.lightStartY, 0.3);
            EXPECT_EQ(left.lightEndX, 0.5);
            EXPECT_EQ(left.lightEndY, 0.6);
            EXPECT_EQ(left.particlePosX, -1.0);
        } else {
            EXPECT_EQ(left.particlePosX, 0.2);
            EXPECT_EQ(left.particlePosY, 0.3);
            EXPECT_EQ(left.lightStartX, -1.0);
            EXPECT_EQ(left.lightEndY, -1.0);
        }
    }
}

// An open effect card hands back every value it shows with its next edit: after a key moves or
// goes, the panel is given the stack as it now is, not only new key bars.
TEST_F(TrackEdits, MovingOrDeletingAnEmitterKeyReloadsTheOpenEffectCards)
{
    // Stands in for an open effect panel and stores a copy of emitter 5's motion keys each time a
    // stack is handed over, so the test sees what the cards would show.
    struct OpenFxPage : vktest::FakeProperties
    {
        std::vector<std::vector<EmitterMotionKey>> shown;
        bool isFxOpen() const override { return true; }
        void updateSceneFxStack(const std::vector<SceneFx>& stack) override
        {
            for (const SceneFx& fx : stack)
                if (fx.particleEmitterId == 5)
                    shown.push_back(fx.emitterMotion);
        }
    } page;
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleEmitterId = 5;
    EmitterMotionKey first;
    first.frame = 0;
    EmitterMotionKey second = first;
    second.frame = 4;
    second.startX = 0.5;
    emitter.emitterMotion = {first, second};
    d.sceneKeys.fxAt(0) = {emitter};
    d.setProperties(&page);

    d.retimeFxTimelineKeys(-1, -1, 5, QStringLiteral("location"), 4, 7);
    ASSERT_FALSE(page.shown.empty()) << "the cards kept what they showed before the move";
    // Only the last stack received is checked, so the panel may be reloaded more than once per
    // edit.
    ASSERT_EQ(page.shown.back().size(), 2u);
    EXPECT_EQ(page.shown.back()[1].frame, 7);

    page.shown.clear();
    d.propSelectionKind = 5;
    d.propSelection.fill(-1);
    // The key now lies at 7 after the retime. The record was cleared first, so anything in it
    // comes from the delete.
    d.propSelection[Director::SelFrame] = 7;
    d.propSelection[Director::SelEmitterId] = 5;
    d.propSelectionText = QStringLiteral("location");
    d.deleteFxTimelineKeys();
    ASSERT_FALSE(page.shown.empty()) << "the cards kept the deleted key";
    ASSERT_EQ(page.shown.back().size(), 1u);
    EXPECT_EQ(page.shown.back()[0].frame, 0);
    // The Director holds a pointer to the page, which is a local of this test, so it is detached
    // before the test ends.
    d.setProperties(nullptr);
}

TEST_F(TrackEdits, DeletingTheOnlyKeyOfAClipPropertyLeavesItStatic)
{
    FxClip clip = trackEditsClip(1, 0, -1);
    FxProperty only = trackEditsProperty("amount", {{4, 2.0}});
    // The static value 6.0 differs from the key's 2.0, which shows that the delete keeps the
    // property's own value and does not take over the key's, unlike an emitter's motion key.
    only.staticValue.v = 6.0;
    clip.properties = {only};
    d.sceneKeys.sceneFxClips = {clip};
    // Writes the complete selection each time, so no call depends on what an earlier delete left
    // in it.
    auto select = [&](int kind, int frame) {
        d.propSelectionKind = kind;
        d.propSelection.fill(-1);
        d.propSelection[Director::SelFrame] = frame;
        d.propSelection[Director::SelClipId] = 1;
        d.propSelectionText = QStringLiteral("amount");
    };
    // Another selection kind, or a frame below 0, deletes nothing.
    const std::size_t undos = undoCount();
    select(3, 4);
    d.deleteFxTimelineKeys();
    select(5, -1);
    d.deleteFxTimelineKeys();
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys.size(), 1u);
    EXPECT_EQ(undoCount(), undos);

    select(5, 4);
    d.deleteFxTimelineKeys();
    const FxProperty& left = d.sceneKeys.sceneFxClips[0].properties[0];
    EXPECT_FALSE(left.animated);
    EXPECT_TRUE(left.keys.empty());
    EXPECT_EQ(left.staticValue.v, 6.0);
    EXPECT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    // Read through the list again, not through the reference taken before the undo.
    EXPECT_EQ(d.sceneKeys.sceneFxClips[0].properties[0].keys.size(), 1u);
}

// Editing a movie clip or the character workspace stops the scene's timeline edits: no clip is
// made for an older filter, no emitter is trimmed, no scene key is moved or deleted.
TEST_F(TrackEdits, TheGuardStopsTheScenesTrimsRetimesAndDeletes)
{
    SceneFx noise;
    noise.type = SceneFxNoise;
    SceneFx emitter;
    emitter.type = 6;
    emitter.particleEmitterId = 3;
    emitter.particleStartFrame = 12;
    d.sceneKeys.fxAt(0) = {noise, emitter};
    FxClip clip = trackEditsClip(1, 0, -1);
    clip.properties = {trackEditsProperty("amount", {{4, 1.0}, {9, 2.0}})};
    d.sceneKeys.sceneFxClips = {clip};
    d.playhead = 4;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t undos = undoCount();

    // Pointers to the two flags let one body test each guard alone; the flag is lowered before the
    // next pass.
    for (bool Director::*flag : {&Director::editingClip, &Director::characterWorkspaceActive}) {
        SCOPED_TRACE(flag == &Director::editingClip ? "editing a clip" : "character workspace");
        d.*flag = true;
        EXPECT_EQ(d.ensureSceneFxClipForTrim(SceneFxNoise, 0), -1);
        EXPECT_EQ(d.ensureLayerFxClipForTrim(0, FigureFxBlur, 0), -1);
        d.setSceneEmitterTrim(3, 0, 20, 30, false);
        EXPECT_FALSE(d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 4, 6));
        d.propSelectionKind = 5;
        d.propSelection.fill(-1);
        // The clip really has a key at 9, so an unguarded delete would change the scene and fail
        // the comparison below.
        d.propSelection[Director::SelFrame] = 9;
        d.propSelection[Director::SelClipId] = 1;
        d.propSelectionText = QStringLiteral("amount");
        d.deleteFxTimelineKeys();
        d.*flag = false;
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        EXPECT_EQ(undoCount(), undos);
    }
    // Without the guard the same retime goes through.
    EXPECT_TRUE(d.retimeFxTimelineKeys(1, -1, -1, QStringLiteral("amount"), 4, 6));
}

TEST_F(TrackEdits, ALiveVolumeSeriesEndedOnceIsOneStep)
{
    SoundKeyframe k;
    k.path = QStringLiteral("/sounds/v.wav");
    const int id = d.soundClips.insert(0, k);
    const std::size_t undos = undoCount();
    // Live calls change the clip at once but leave the step open. The series ends at 30, and 200
    // on the way is above the top value.
    for (int v : {60, 200, 30})
        d.setSoundClipVolume(id, v, true);
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 30);
    d.setSoundClipVolume(id, 40, false);
    EXPECT_EQ(undoCount(), undos + 1);
    Undo::instance().undoIt();
    // The step goes back to 85, the volume the clip had before the series, and not to 30, the last
    // live value.
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 85);
    // A non-live call with the volume it has and nothing pending records nothing; 120 is the top.
    const std::size_t now = undoCount();
    d.setSoundClipVolume(id, 85, false);
    EXPECT_EQ(undoCount(), now);
    d.setSoundClipVolume(id, 500, false);
    EXPECT_EQ(d.soundClips.find(id)->keyframe.volume, 120);
}

TEST_F(TrackEdits, FramesAndSourceMillisecondsConvertAtTheClipSpeed)
{
    d.fps = 24;
    struct Case
    {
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
