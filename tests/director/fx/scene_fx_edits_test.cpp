/*
 * Checks edits of scene effects, which live in two places: filters in clips that span the scene,
 * and emitters in effect keys. Older scenes may still hold filters in the keys, and a stack set or
 * a filter edit moves those into a clip. Each emitter edit goes to the key that owns the emitter
 * at the edit frame. Tests set up the store, take a snapshot, run one Director command, and then
 * check the store, the number of undo steps and that undo and redo restore both snapshots. The
 * last test calls the merge and write helpers on a store of its own.
 */
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

SceneFx sceneEditGrain(double strength)
{
    SceneFx fx;
    fx.type = SceneFxGrain;
    fx.grainStrength = strength;
    return fx;
}

// Light effects use the same id field as particles, so the type can be swapped while the id keeps
// its meaning.
SceneFx sceneEditEmitter(int id, int type = SceneFxParticles)
{
    SceneFx fx;
    fx.type = type;
    fx.particleEmitterId = id;
    return fx;
}

// Turns a stack into numbers that show both its order and its kinds: emitters give their id, other
// effects their negated type. Grain followed by emitter 1 reads as {-SceneFxGrain, 1}. Emitter ids
// in these tests are positive, so the two cannot collide.
std::vector<int> emitterIdsOf(const std::vector<SceneFx>& stack)
{
    std::vector<int> ids;
    for (const SceneFx& fx : stack)
        ids.push_back(isSceneFxEmitterType(fx.type) ? fx.particleEmitterId : -fx.type);
    return ids;
}

// The clip list can also hold clips of another scope or scene emitters, so its plain size would
// not do as a count of filters.
int sceneFilterClipCount(const Director& d)
{
    int count = 0;
    for (const FxClip& clip : d.sceneKeys.sceneFxClips)
        count += clip.scope == FxClipScope::Scene && !clip.isSceneEmitter();
    return count;
}

// Layer 0 with key frames 0, 10, 20 and 50; no scene keys.
struct SceneFxEdits : ::testing::Test
{
    // Members are initialised in the order they are declared, so the rig is in place before the
    // references to the two singletons are taken.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    SceneFxEdits()
    {
        for (const int frame : {0, 10, 20, 50})
            d.layers[0].frames[frame] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0))});
        d.activeLayer = 0;
        // Edits apply at the playhead unless a test selects frames or a key.
        d.selectedFrames.clear();
        // Cleared after the setup, so a test that finds it set knows that an edit did it.
        d.sceneModified = false;
    }

    // Gives the live map. Writing through it bypasses the commands, so it records no undo step,
    // and tests that rewrite the store in a loop also drop the frame cache before they read the
    // display.
    std::map<int, std::vector<SceneFx>>& keys() { return d.sceneKeys.fxKeys; }
    std::size_t undoCount() const { return undo.undos().size(); }

    // Undoes exactly one step, so the whole change between the two snapshots must sit in the
    // newest step. The after snapshot is taken by the caller before the undo runs. On success the
    // scene is left in the redone state.
    void expectUndoRedo(const DirectorSnapshot& before, const DirectorSnapshot& after)
    {
        undo.undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        undo.redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }

    // A filter clip so that emitters alone live in the keys.
    void addFilterClip()
    {
        // This add is itself an undo step. Tests that count steps take their starting count after
        // calling this helper.
        d.addSceneFxEntry(sceneEditGrain(0.2));
        ASSERT_TRUE(hasSceneFilterClips(d.sceneKeys.sceneFxClips));
    }
};

TEST_F(SceneFxEdits, FirstStackOrFilterEditMovesOldKeyFiltersIntoOneClip)
{
    for (const bool valueEdit : {false, true}) {
        SCOPED_TRACE(valueEdit ? "filter value edit" : "stack set");
        // The second pass starts from a fresh store, but the undo history of the first pass
        // remains. That is why steps are compared with a count taken inside the loop.
        d.sceneKeys = PropKeyframeStore();
        keys()[0] = {sceneEditGrain(0.3), sceneEditEmitter(1)};
        keys()[24] = {sceneEditGrain(0.6)};
        d.invalidateFinalFrameCache();
        const std::size_t steps = undoCount();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        // The edits take positions in the shown stack, which here lists the filter first. Index 0
        // is therefore the grain.
        std::vector<SceneFx> shown = d.getDisplayPropKeyframe(0).sceneFx;
        ASSERT_EQ(emitterIdsOf(shown), (std::vector<int>{-SceneFxGrain, 1}));
        if (valueEdit) {
            SceneFx grain = shown[0];
            grain.grainStrength = 0.45;
            d.applySceneFxPropertyEdit(0, grain);
        } else {
            d.sceneFxStackSet(shown);
        }

        // Key 24 held nothing but a filter, so it goes away once the filters move out. Key 0
        // survives with its emitter alone, and the grain of both keys ends up in a single clip.
        ASSERT_EQ(keys().size(), 1u);
        EXPECT_EQ(emitterIdsOf(keys().at(0)), std::vector<int>{1});
        EXPECT_FALSE(d.sceneKeys.hasAnyKeyAt(24));
        EXPECT_EQ(sceneFilterClipCount(d), 1);
        EXPECT_DOUBLE_EQ(d.getDisplayPropKeyframe(0).sceneFx[0].grainStrength,
                         valueEdit ? 0.45 : 0.3);
        // Moving the filters and making the edit must be one step, so that a single undo brings
        // back both old keys.
        EXPECT_EQ(undoCount(), steps + 1);
        expectUndoRedo(before, takeDirectorSceneSnapshot());
    }
}

TEST_F(SceneFxEdits, EmitterEditWritesTheKeyThatOwnsIt)
{
    keys()[12] = {sceneEditEmitter(5)};
    // The playhead is past the owner key at 12. The edit must change that key and leave frame 30
    // without one.
    d.playhead = 30;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    SceneFx edited = sceneEditEmitter(5);
    edited.particleEmitRate = 77;
    d.applyParticleEmitterEdit(edited);
    ASSERT_EQ(keys().size(), 1u);
    EXPECT_DOUBLE_EQ(keys().at(12)[0].particleEmitRate, 77);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

// An emitter that no key holds yet gets a new key at the edit frame. Once the filters live in
// clips that key holds the emitter alone; in an older project, whose filters still live in the
// keys, it also keeps the filters shown there, so they do not vanish from that frame on.
TEST_F(SceneFxEdits, AnEmitterNoKeyHoldsGoesIntoANewKeyAtTheEditFrame)
{
    for (const bool filterClips : {true, false}) {
        SCOPED_TRACE(filterClips ? "filters in clips" : "filters in the keys");
        d.sceneKeys = PropKeyframeStore();
        if (filterClips)
            addFilterClip();
        else
            keys()[0] = {sceneEditGrain(0.3)};
        d.invalidateFinalFrameCache();
        d.playhead = 30;
        const std::size_t steps = undoCount();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        SceneFx edited = sceneEditEmitter(7);
        edited.particleEmitRate = 42;
        d.applyParticleEmitterEdit(edited);

        ASSERT_EQ(keys().count(30), 1u);
        const std::vector<SceneFx>& written = keys().at(30);
        if (filterClips) {
            EXPECT_EQ(emitterIdsOf(written), std::vector<int>{7});
            EXPECT_EQ(sceneFilterClipCount(d), 1);
        } else {
            // The shown filter is copied in front of the new emitter with its strength of 0.3.
            // Without the copy, key 30 would take over from key 0 and the grain would end there.
            ASSERT_EQ(emitterIdsOf(written), (std::vector<int>{-SceneFxGrain, 7}));
            EXPECT_DOUBLE_EQ(written[0].grainStrength, 0.3);
            EXPECT_EQ(keys().at(0).size(), 1u) << "the older key stays as it was";
        }
        EXPECT_DOUBLE_EQ(written.back().particleEmitRate, 42);
        EXPECT_EQ(undoCount(), steps + 1);
        expectUndoRedo(before, takeDirectorSceneSnapshot());
    }
}

// An emitter two keys hold is shown at each frame from the key that owns it there, the key its
// edits write: the latest key at or before the frame that holds it, or before its first key the
// earliest one. Also where a later key holds only filters, and once the filters live in clips.
TEST_F(SceneFxEdits, AnEmitterTwoKeysHoldIsShownFromItsOwnerAndEditsThereShow)
{
    for (const bool filterClips : {false, true}) {
        SCOPED_TRACE(filterClips ? "filters in clips" : "filters in the keys");
        d.sceneKeys = PropKeyframeStore();
        // Starts each pass with an empty history, since the store is replaced without going
        // through a command.
        undo.clearAll();
        SceneFx early = sceneEditEmitter(5);
        early.particleEmitRate = 10;
        SceneFx later = sceneEditEmitter(5);
        later.particleEmitRate = 12;
        if (filterClips) {
            addFilterClip();
            keys()[5] = {early};
            keys()[20] = {later};
        } else {
            keys()[5] = {sceneEditGrain(0.3), early};
            keys()[20] = {sceneEditGrain(0.3), later};
            // Key 25 is the latest key before frame 30 but holds no emitter. Frame 30 must look
            // past it to key 20 and show rate 12.
            keys()[25] = {sceneEditGrain(0.5)};
        }
        d.invalidateFinalFrameCache();
        auto shownRate = [&](int frame) {
            for (const SceneFx& fx : d.getDisplayPropKeyframe(frame).sceneFx)
                if (fx.type == SceneFxParticles && fx.particleEmitterId == 5)
                    return fx.particleEmitRate;
            // No emitter here has a negative rate, so -1 marks a frame where emitter 5 is not
            // shown at all.
            return -1.0;
        };
        EXPECT_DOUBLE_EQ(shownRate(2), 10) << "before both keys: the earliest";
        EXPECT_DOUBLE_EQ(shownRate(10), 10);
        EXPECT_DOUBLE_EQ(shownRate(20), 12);
        EXPECT_DOUBLE_EQ(shownRate(30), 12);

        d.playhead = 30;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        SceneFx edited;
        // Starts from the emitter as it is displayed, as a panel would, so that only the rate
        // differs from the owner key.
        for (const SceneFx& fx : d.getDisplayPropKeyframe(30).sceneFx)
            if (fx.type == SceneFxParticles)
                edited = fx;
        ASSERT_EQ(edited.particleEmitterId, 5);
        edited.particleEmitRate = 40;
        d.applyParticleEmitterEdit(edited);
        EXPECT_DOUBLE_EQ(shownRate(30), 40) << "the edit shows where it was made";
        // The edit at 30 went to key 20, so frame 10, which belongs to key 5, keeps its rate of
        // 10.
        EXPECT_DOUBLE_EQ(shownRate(10), 10);
        expectUndoRedo(before, takeDirectorSceneSnapshot());
    }
}

TEST_F(SceneFxEdits, EmitterEditFromTwoFramesOwnedByOneKeyUndoesToTheStart)
{
    keys()[0] = {sceneEditEmitter(5)};
    // Both selected frames lead back to key 0. The step has to list that key once and keep its
    // state from before the first write, or undo would stop at a half-edited emitter.
    d.selectedFrames = {10, 20};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    SceneFx edited = sceneEditEmitter(5);
    edited.particleEmitRate = 33;
    d.applyParticleEmitterEdit(edited);
    ASSERT_EQ(undoCount(), 1u);
    EXPECT_EQ(undo.undos().back().propKeyFrames, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(keys().at(0)[0].particleEmitRate, 33);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(SceneFxEdits, AddedEmitterWithFilterClipsKeysOnlyItself)
{
    addFilterClip();
    keys()[20] = {sceneEditEmitter(1)};
    d.playhead = 40;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.addSceneFxEntry(sceneEditEmitter(2));
    // Emitter 1 is still shown at frame 40 but belongs to key 20. Copying it into the new key
    // would give it a second owner and split later edits.
    EXPECT_EQ(emitterIdsOf(keys().at(40)), std::vector<int>{2});
    EXPECT_EQ(emitterIdsOf(keys().at(20)), std::vector<int>{1});
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(SceneFxEdits, AddedEmitterFollowsTheKeysOwnEmitters)
{
    addFilterClip();
    keys()[20] = {sceneEditEmitter(1), sceneEditEmitter(2)};
    d.playhead = 20;
    // An emitter added at a frame that already has a key goes after the key's own emitters, also
    // when its type differs from theirs.
    d.addSceneFxEntry(sceneEditEmitter(3, SceneFxLightEffects));
    EXPECT_EQ(emitterIdsOf(keys().at(20)), (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneFxEdits, AddedEmitterWithoutClipsKeepsTheShownFilters)
{
    keys()[0] = {sceneEditGrain(0.3)};
    d.playhead = 10;
    d.addSceneFxEntry(sceneEditEmitter(4));
    // Adding an emitter does not move old filters into a clip. The new key therefore carries the
    // grain shown at frame 10 ahead of the emitter.
    EXPECT_EQ(emitterIdsOf(keys().at(10)), (std::vector<int>{-SceneFxGrain, 4}));
}

TEST_F(SceneFxEdits, RemovingAKeysOnlyEmitterErasesTheKey)
{
    addFilterClip();
    keys()[10] = {sceneEditEmitter(3)};
    d.playhead = 10;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // Kept in a local copy because both iterators must come from the same vector. The position is
    // searched for, as the filter clip also takes a place in the shown stack.
    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(10).sceneFx;
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [](const SceneFx& fx) { return fx.particleEmitterId == 3; });
    ASSERT_NE(at, shown.end());
    d.removeSceneFxEntry(static_cast<int>(at - shown.begin()));
    // An emptied key must be erased rather than left behind as a key without effects.
    EXPECT_FALSE(d.sceneKeys.hasAnyKeyAt(10));
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(SceneFxEdits, RemovingAFilterDropsItsClip)
{
    addFilterClip();
    // A second grain gets a clip of its own instead of changing the first, so one removal leaves
    // one filter.
    d.addSceneFxEntry(sceneEditGrain(0.5));
    ASSERT_EQ(sceneFilterClipCount(d), 2);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.removeSceneFxEntry(0);
    EXPECT_EQ(sceneFilterClipCount(d), 1);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(SceneFxEdits, RemovalWithTheOwnerAfterTheEditFrameRecordsNothing)
{
    keys()[30] = {sceneEditEmitter(3)};
    d.playhead = 30;
    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(30).sceneFx;
    // The frame selection makes 10 the edit frame, which lies before the owner key.
    d.selectedFrames = {10};
    d.sceneModified = false;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.removeSceneFxEntry(0);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_TRUE(d.sceneModified);
    ASSERT_EQ(shown.size(), 1u);
}

TEST_F(SceneFxEdits, SelectedEffectKeyIsTheOnlyEditFrame)
{
    addFilterClip();
    keys()[48] = {sceneEditEmitter(1)};
    d.playhead = 5;
    d.selectedFrames = {10, 20};
    // These writes select the effect key at 48. It takes precedence over both the selected frames
    // and the playhead, so the edit visits 48 alone.
    d.propSelectionKind = 2;
    d.propSelection[Director::SelRow] = 4;
    d.propSelection[Director::SelFrame] = 48;
    std::vector<int> visited;
    forEachSceneFxEditFrame(d, [&](int f) { visited.push_back(f); });
    EXPECT_EQ(visited, std::vector<int>{48});

    d.addSceneFxEntry(sceneEditEmitter(2));
    // The new emitter joins the one already in the selected key, and neither the playhead at 5 nor
    // the selected frame 10 gets a key.
    EXPECT_EQ(emitterIdsOf(keys().at(48)), (std::vector<int>{1, 2}));
    EXPECT_FALSE(d.sceneKeys.hasFxAt(5));
    EXPECT_FALSE(d.sceneKeys.hasFxAt(10));
}

TEST_F(SceneFxEdits, OneAddOverTwoSelectedFramesIsOneStep)
{
    addFilterClip();
    d.selectedFrames = {10, 20};
    const std::size_t steps = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.addSceneFxEntry(sceneEditEmitter(6));
    // Each selected frame gets its own key with the emitter, but a single undo must remove both.
    EXPECT_EQ(emitterIdsOf(keys().at(10)), std::vector<int>{6});
    EXPECT_EQ(emitterIdsOf(keys().at(20)), std::vector<int>{6});
    EXPECT_EQ(undoCount(), steps + 1);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(SceneFxEdits, StackSetReordersOwnEmittersOnlyAndCreatesNoKey)
{
    addFilterClip();
    keys()[0] = {sceneEditEmitter(3)};
    keys()[10] = {sceneEditEmitter(1), sceneEditEmitter(2)};
    d.playhead = 10;
    std::vector<SceneFx> shown = d.getDisplayPropKeyframe(10).sceneFx;
    // The shown stack also holds the filter and emitter 3, which key 0 owns. Reversing it swaps 2
    // and 1 inside key 10, while emitter 3 stays where it is and is not copied over.
    std::reverse(shown.begin(), shown.end());
    d.sceneFxStackSet(shown);
    EXPECT_EQ(emitterIdsOf(keys().at(10)), (std::vector<int>{2, 1}));
    EXPECT_EQ(emitterIdsOf(keys().at(0)), std::vector<int>{3});

    d.playhead = 15;
    // Setting the stack exactly as shown at a frame without a key must not create one there.
    d.sceneFxStackSet(d.getDisplayPropKeyframe(15).sceneFx);
    EXPECT_FALSE(d.sceneKeys.hasFxAt(15));

    // An empty stack drops every filter clip; the emitters stay in their keys.
    d.sceneFxStackSet({});
    EXPECT_EQ(sceneFilterClipCount(d), 0);
    EXPECT_EQ(keys().size(), 2u);
}

TEST_F(SceneFxEdits, FilterValueDragIsOneStepAndIndexOutsideOnlyRefreshesOnRemoval)
{
    addFilterClip();
    const std::size_t steps = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    SceneFx grain = d.getDisplayPropKeyframe(0).sceneFx[0];
    for (const double strength : {0.3, 0.4, 0.5, 0.6}) {
        grain.grainStrength = strength;
        // The last argument is true while the drag goes on and false for the final value. The
        // strengths 0.3, 0.4 and 0.5 keep the step open and 0.6 closes it, so four calls make one
        // step.
        d.applySceneFxPropertyEdit(0, grain, strength < 0.6);
    }
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_DOUBLE_EQ(d.getDisplayPropKeyframe(0).sceneFx[0].grainStrength, 0.6);
    expectUndoRedo(before, takeDirectorSceneSnapshot());

    const DirectorSnapshot now = takeDirectorSceneSnapshot();
    // The shown stack has a single entry, so index 7 is out of range. Neither call may change the
    // scene or add a step.
    d.applySceneFxPropertyEdit(7, grain);
    d.removeSceneFxEntry(7);
    EXPECT_TRUE(sameDirectorState(now, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), steps + 1);
}

// Two gestures on one scene filter (a drag, then a typed value) are two undo steps.
TEST_F(SceneFxEdits, TwoGesturesOnOneFilterAreTwoSteps)
{
    addFilterClip();
    const std::size_t steps = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    SceneFx grain = d.getDisplayPropKeyframe(0).sceneFx[0];
    for (const double strength : {0.3, 0.4}) {
        grain.grainStrength = strength;
        d.applySceneFxPropertyEdit(0, grain, strength < 0.4);
    }
    const DirectorSnapshot dragged = takeDirectorSceneSnapshot();
    grain.grainStrength = 0.8;
    // The drag ended with false at 0.4, so this edit opens a new step. The first undo goes back to
    // 0.4 and the second to the starting 0.2.
    d.applySceneFxPropertyEdit(0, grain, false);
    EXPECT_EQ(undoCount(), steps + 2);
    EXPECT_DOUBLE_EQ(d.getDisplayPropKeyframe(0).sceneFx[0].grainStrength, 0.8);

    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(dragged, takeDirectorSceneSnapshot()));
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

TEST_F(SceneFxEdits, GuardStopsEverySceneOperation)
{
    addFilterClip();
    keys()[0] = {sceneEditEmitter(1)};
    const std::size_t steps = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // Editing a movie clip and the character workspace each hold the guard on their own.
    for (bool Director::*flag : {&Director::characterWorkspaceActive, &Director::editingClip}) {
        d.*flag = true;
        d.sceneFxStackSet({});
        d.applySceneFxPropertyEdit(0, sceneEditGrain(0.9));
        d.applyParticleEmitterEdit(sceneEditEmitter(1));
        d.addSceneFxEntry(sceneEditEmitter(2));
        d.removeSceneFxEntry(0);
        // The flag is reset before the snapshots are compared, so that the flag itself cannot
        // count as a difference.
        d.*flag = false;
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        EXPECT_EQ(undoCount(), steps);
    }
}

TEST(SceneEmitterMerge, KeepsOwnedEmittersAndAdoptsOnlyTheNamedOne)
{
    PropKeyframeStore store;
    store.fxKeys[10] = {sceneEditEmitter(1), sceneEditEmitter(2)};
    // Shown at 10: a filter, emitter 2, an emitter 9 owned by an earlier key, and new emitter 4.
    const std::vector<SceneFx> shown = {sceneEditGrain(0.1), sceneEditEmitter(2),
                                        sceneEditEmitter(9), sceneEditEmitter(4)};
    // The grain and emitter 2 keep their shown order, emitter 4 is adopted because it is named,
    // and emitter 9 is left out. Emitter 1 belongs to the key but is not shown, so it is put at
    // the end instead of being lost.
    EXPECT_EQ(emitterIdsOf(mergeSceneEmitterKey(store, 10, shown, 4)),
              (std::vector<int>{-SceneFxGrain, 2, 4, 1}));
    // Frame 11 has no key and no emitter is named, so only the filter remains.
    EXPECT_EQ(emitterIdsOf(mergeSceneEmitterKey(store, 11, shown, -1)),
              std::vector<int>{-SceneFxGrain});
    // When the shown stack has no emitter at all, the key's own emitters come first, in their old
    // order, ahead of the filter.
    EXPECT_EQ(emitterIdsOf(mergeSceneEmitterKey(store, 10, {sceneEditGrain(0.1)}, -1)),
              (std::vector<int>{1, 2, -SceneFxGrain}));

    // An empty shown stack does not remove emitters; the key keeps 1 and 2.
    writeSceneEmitterKey(store, 10, {}, -1);
    EXPECT_EQ(emitterIdsOf(store.fxKeys.at(10)), (std::vector<int>{1, 2}));
    store.fxKeys[12] = {};
    // Key 12 owns no emitter and -1 names none to adopt. Although the shown stack includes a
    // filter, the write leaves no effect key at 12.
    writeSceneEmitterKey(store, 12, shown, -1);
    EXPECT_FALSE(store.hasFxAt(12));
}

} // namespace
