/*
 * Checks how single effect properties get keys on the Director: toggling animation, toggling a key
 * at the playhead, and stepping between keys, in scene, layer and figure effects. Several tests
 * begin with effects stored the older way, in scene keys, layer effect keys or the figures in
 * frames; the first property edit moves them into clips within the same undo step. Tests then read
 * the property back and often run one undo and one redo, comparing scene snapshots. The Director
 * and its undo history are shared instances. The last tests cover dragging the Energy handles and
 * the link used by the cards.
 */
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"

#include "director/fx/fx_panel_director.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "fx/fx_clips.h"
#include "model/fx_property_catalog.h"

#include <gtest/gtest.h>

namespace {

const QString kGrainStrength = QStringLiteral("grainStrength");
const QString kBlurRadius = QStringLiteral("blurRadius");
const QString kAuraEnergy = QStringLiteral("auraEnergy");

SceneFx propKeysGrain(double strength)
{
    SceneFx fx;
    fx.type = SceneFxGrain;
    fx.grainStrength = strength;
    return fx;
}

FigureFx propKeysBlur(double radius)
{
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurRadius = radius;
    return fx;
}

FigureFx propKeysEnergy(double energy)
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.auraEnergy = energy;
    return fx;
}

FxValue propKeysReal(double v)
{
    FxValue value;
    value.kind = FxValueReal;
    value.v = v;
    return value;
}

// Members are given in the order frame, value, tween. The result serves both as input and as the
// expected key in comparisons.
FxValueKey propKeysKey(int frame, double v, int tween)
{
    return FxValueKey{frame, propKeysReal(v), tween};
}

// A scene Grain clip at stack place 0 whose strength is animated with the given keys.
FxClip propKeysGrainClip(int id, std::vector<FxValueKey> keys, double staticValue = 1.0)
{
    FxClip clip;
    clip.id = id;
    clip.scope = FxClipScope::Scene;
    clip.type = SceneFxGrain;
    clip.stack = 0;
    FxProperty property;
    property.id = kGrainStrength;
    property.staticValue = propKeysReal(staticValue);
    // Must be read before the move on the next line, after which the contents of keys are
    // unspecified. An empty list thus gives a static property that shows staticValue.
    property.animated = !keys.empty();
    property.keys = std::move(keys);
    clip.properties.push_back(property);
    return clip;
}

// Layer 0 with key frames 0, 10 and 20 holding figure 1 (selected), playhead 0, no effects.
struct FxPropertyKeys : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    FxPropertyKeys()
    {
        // Figure 1 is put into each key frame so that an edit of its stack can be checked across
        // frames, not just at the playhead.
        for (const int frame : {0, 10, 20})
            d.layers[0].frames[frame] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0))});
        d.activeLayer = 0;
        d.selectedFigures = {1};
        d.selectedFrames.clear();
        d.playhead = 0;
    }

    Layer& layer() { return d.layers[0]; }
    std::size_t undoCount() const { return undo.undos().size(); }
    // Undoes and redoes exactly one step, so before must be the state just ahead of the last edit.
    // Callers pass a fresh snapshot as after; the argument is evaluated before the body runs, so
    // it holds the edited state. The scene is left redone.
    void expectUndoRedo(const DirectorSnapshot& before, const DirectorSnapshot& after)
    {
        undo.undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        undo.redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
    // Figure 1's stack (in every key frame) as an older project kept it.
    void keepFigureStackInFrames(const std::vector<FigureFx>& stack)
    {
        // Writes into the frames directly, past the Director's edits, so no undo step is recorded.
        for (auto& [frame, f] : layer().frames)
            f.findFigureMutable(1)->fxStack = stack;
    }
    // Looks the property up anew on each call, because an edit may replace the clip list and leave
    // an older pointer dangling.
    const FxProperty* sceneGrain() const { return d.sceneFxPropertyAt(0, kGrainStrength); }
};

TEST_F(FxPropertyKeys, AnimatingASceneFilterKeysItsShownValueAndMovesItIntoAClip)
{
    // An older project: the filter lives in the scene effect key at 0.
    d.sceneKeys.fxAt(0) = {propKeysGrain(0.5)};
    // The filter is stored at 0 and the playhead stands at 10, so the new key's frame shows that
    // it comes from the playhead.
    d.playhead = 10;
    EXPECT_FALSE(d.sceneFxEntryUsesPropertyKeys(0));
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.toggleSceneFxPropertyAnimated(0, kGrainStrength);

    const FxProperty* property = sceneGrain();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(property->animated);
    ASSERT_EQ(property->keys.size(), 1u);
    EXPECT_EQ(property->keys[0], propKeysKey(10, 0.5, 1));
    EXPECT_EQ(property->staticValue, propKeysReal(0.5));
    // Grain was the sole entry of the key at 0, so the key itself goes once the entry has moved.
    EXPECT_FALSE(d.sceneKeys.hasFxAt(0)) << "the filter left the scene effect key";
    EXPECT_TRUE(d.sceneFxEntryUsesPropertyKeys(0));
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("refreshFxKeyBars")));
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxPropertyKeys, SwitchingAnimationOffKeepsTheValueAtThePlayhead)
{
    struct Case
    {
        int playhead;
        double kept;
    };
    // Keys (0, 2.0, Linear) and (10, 4.0): halfway at 5; the first key's value before it, the
    // last key's after it.
    for (const Case& c : {Case{5, 3.0}, Case{0, 2.0}, Case{10, 4.0}, Case{14, 4.0}}) {
        d.sceneKeys.sceneFxClips = {
            propKeysGrainClip(1, {propKeysKey(0, 2.0, 1), propKeysKey(10, 4.0, 1)})};
        // Clips are written by hand with id 1, so the counter for new ids is set past it.
        d.sceneKeys.nextSceneFxClipId = 2;
        d.playhead = c.playhead;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        d.toggleSceneFxPropertyAnimated(0, kGrainStrength);
        const FxProperty* property = sceneGrain();
        ASSERT_NE(property, nullptr) << c.playhead;
        EXPECT_FALSE(property->animated) << c.playhead;
        EXPECT_TRUE(property->keys.empty()) << c.playhead;
        // At 5 the kept value is 2.0 + (4.0 - 2.0) * 5 / 10 = 3.0; at 14 it is 4.0, since nothing
        // follows the key at 10.
        EXPECT_EQ(property->staticValue, propKeysReal(c.kept)) << c.playhead;
        expectUndoRedo(before, takeDirectorSceneSnapshot());
    }
}

TEST_F(FxPropertyKeys, KeyToggleRemovesTheKeyThereOrKeysTheShownValue)
{
    // The static value 7.0 differs from both keys, so a result tells whether it came from the keys
    // or from the static value.
    d.sceneKeys.sceneFxClips = {
        propKeysGrainClip(1, {propKeysKey(0, 2.0, 1), propKeysKey(10, 4.0, 1)}, 7.0)};
    d.sceneKeys.nextSceneFxClipId = 2;

    d.playhead = 10;
    DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.toggleSceneFxPropertyKey(0, kGrainStrength);
    ASSERT_EQ(sceneGrain()->keys.size(), 1u);
    EXPECT_EQ(sceneGrain()->keys[0].f, 0);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
    // The check above ends with the edit redone; this undo brings back the key at 10 that the next
    // case needs.
    undo.undoIt();

    // At 5 the shown value is halfway between the keys.
    d.playhead = 5;
    before = takeDirectorSceneSnapshot();
    d.toggleSceneFxPropertyKey(0, kGrainStrength);
    ASSERT_EQ(sceneGrain()->keys.size(), 3u);
    // The new key lands at index 1, between 0 and 10, so the list stays in frame order.
    EXPECT_EQ(sceneGrain()->keys[1], propKeysKey(5, 3.0, 1));
    expectUndoRedo(before, takeDirectorSceneSnapshot());

    // A single key: removing it leaves the property static with its old static value.
    d.sceneKeys.sceneFxClips = {propKeysGrainClip(1, {propKeysKey(5, 3.0, 1)}, 7.0)};
    d.toggleSceneFxPropertyKey(0, kGrainStrength);
    EXPECT_FALSE(sceneGrain()->animated);
    EXPECT_TRUE(sceneGrain()->keys.empty());
    // Removing the last key brings back 7.0, not the key's 3.0; switching animation off keeps the
    // shown value instead.
    EXPECT_EQ(sceneGrain()->staticValue, propKeysReal(7.0));

    // On a property that is not animated the key toggle animates it.
    d.toggleSceneFxPropertyKey(0, kGrainStrength);
    ASSERT_EQ(sceneGrain()->keys.size(), 1u);
    EXPECT_EQ(sceneGrain()->keys[0], propKeysKey(5, 7.0, 1));
}

TEST_F(FxPropertyKeys, GoingToKeysStopsAtTheEnds)
{
    d.sceneKeys.sceneFxClips = {propKeysGrainClip(
        1, {propKeysKey(0, 1.0, 1), propKeysKey(5, 2.0, 1), propKeysKey(10, 3.0, 1)})};
    struct Case
    {
        int from, direction, to;
    };
    // Starting on a key, the search skips it; between keys, 7 goes to 5 or 10; with no key further
    // on, the playhead stays where it is instead of wrapping round.
    for (const Case& c : {Case{5, 1, 10}, Case{5, -1, 0}, Case{0, -1, 0}, Case{10, 1, 10},
                          Case{7, -1, 5}, Case{7, 1, 10}}) {
        d.playhead = c.from;
        d.gotoSceneFxPropertyKey(0, kGrainStrength, c.direction);
        EXPECT_EQ(d.playhead, c.to) << c.from << " " << c.direction;
    }
    // An id the clip lacks goes nowhere.
    d.playhead = 5;
    d.gotoSceneFxPropertyKey(0, QStringLiteral("noSuchProperty"), 1);
    EXPECT_EQ(d.playhead, 5);
}

TEST_F(FxPropertyKeys, EmittersNeverUsePropertyKeys)
{
    for (const int type : {int(SceneFxParticles), int(SceneFxLightEffects)}) {
        SceneFx emitter;
        emitter.type = type;
        emitter.particleEmitterId = 4;
        d.sceneKeys.fxAt(0) = {emitter};
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        d.toggleSceneFxPropertyAnimated(0, QStringLiteral("particleRate"));
        d.toggleSceneFxPropertyKey(0, QStringLiteral("particleRate"));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << type;
        EXPECT_FALSE(d.sceneFxEntryUsesPropertyKeys(0)) << type;
        EXPECT_EQ(undoCount(), 0u) << type;
    }
}

TEST_F(FxPropertyKeys, TheGuardStopsSceneTogglesAndTheLayerAnimationToggleOnly)
{
    d.sceneKeys.fxAt(0) = {propKeysGrain(0.5)};
    layer().layerFxKeyframes[0].fxStack = {propKeysBlur(3.0)};
    keepFigureStackInFrames({propKeysBlur(5.0)});
    d.toggleLayerFxPropertyAnimated(0, kBlurRadius); // before the guard: animated
    ASSERT_NE(d.layerFxPropertyAt(0, kBlurRadius), nullptr);
    // Counted after the allowed toggle, so the loop can show that the blocked calls add nothing.
    const std::size_t undos = undoCount();

    // Editing a movie clip and the character workspace each hold the guard on their own.
    for (bool Director::*flag : {&Director::editingClip, &Director::characterWorkspaceActive}) {
        d.*flag = true;
        d.toggleSceneFxPropertyAnimated(0, kGrainStrength);
        d.toggleSceneFxPropertyKey(0, kGrainStrength);
        EXPECT_EQ(sceneGrain(), nullptr);
        d.toggleLayerFxPropertyAnimated(0, kBlurRadius);
        EXPECT_TRUE(d.layerFxPropertyAt(0, kBlurRadius)->animated);
        EXPECT_EQ(undoCount(), undos);
        // Clip editing is lowered so the second round tests the other flag alone; the character
        // flag stays raised for the calls below the loop.
        if (flag == &Director::editingClip)
            d.*flag = false;
    }

    // The layer key toggle on an animated property and the figure operations still work.
    d.playhead = 10;
    // The first key was made at 0 before the guard, so toggling at 10 gives two.
    d.toggleLayerFxPropertyKey(0, kBlurRadius);
    EXPECT_EQ(d.layerFxPropertyAt(0, kBlurRadius)->keys.size(), 2u);
    d.toggleFigureFxPropertyAnimated(0, kBlurRadius);
    ASSERT_NE(d.figureFxPropertyAt(0, kBlurRadius), nullptr);
    EXPECT_EQ(d.figureFxPropertyAt(0, kBlurRadius)->keys.size(), 1u);
    // The Director outlives the test, so the flag kept raised since the loop is lowered here.
    d.characterWorkspaceActive = false;
}

TEST_F(FxPropertyKeys, FirstFigureToggleMovesTheFramesStacksIntoClipsAsOneStep)
{
    keepFigureStackInFrames({propKeysBlur(5.0)});
    d.playhead = 10;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.toggleFigureFxPropertyAnimated(0, kBlurRadius);

    const FxProperty* property = d.figureFxPropertyAt(0, kBlurRadius);
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->keys.size(), 1u);
    EXPECT_EQ(property->keys[0], propKeysKey(10, 5.0, 1));
    // The stack leaves the frames at 0, 10 and 20 alike, although the toggle was made at 10 alone.
    for (const auto& [frame, f] : layer().frames)
        EXPECT_TRUE(f.findFigure(1)->fxStack.empty()) << frame;
    EXPECT_TRUE(d.figureFxEntryUsesPropertyKeys(0));
    // One undo brings back the frames' stacks and removes the clip together.
    expectUndoRedo(before, takeDirectorSceneSnapshot());

    // The key toggle and go-to on the figure's property.
    d.playhead = 20;
    d.toggleFigureFxPropertyKey(0, kBlurRadius);
    EXPECT_EQ(d.figureFxPropertyAt(0, kBlurRadius)->keys.size(), 2u);
    // Keys are at 10 and 20; from 20 the step back lands on 10.
    d.gotoFigureFxPropertyKey(0, kBlurRadius, -1);
    EXPECT_EQ(d.playhead, 10);

    // Without a selected figure nothing is found or changed.
    d.selectedFigures.clear();
    EXPECT_EQ(d.figureFxPropertyAt(0, kBlurRadius), nullptr);
    EXPECT_FALSE(d.figureFxEntryUsesPropertyKeys(0));
}

TEST_F(FxPropertyKeys, FirstLayerToggleKeepsTheKeysWithoutTheirStacks)
{
    LayerFxKeyframe key;
    key.fxStack = {propKeysBlur(3.0)};
    // Tween type and opacity belong to the key and not to its effects, so they have to survive
    // when the stack moves out.
    key.stackTweenType = 2;
    key.stackOpacity = 0.7;
    layer().layerFxKeyframes[0] = key;
    layer().layerFxKeyframes[20] = key;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.toggleLayerFxPropertyAnimated(0, kBlurRadius);

    ASSERT_EQ(layer().layerFxKeyframes.size(), 2u);
    for (const auto& [frame, k] : layer().layerFxKeyframes) {
        EXPECT_TRUE(k.fxStack.empty()) << frame;
        EXPECT_EQ(k.stackTweenType, 2) << frame;
        EXPECT_DOUBLE_EQ(k.stackOpacity, 0.7) << frame;
    }
    const FxProperty* property = d.layerFxPropertyAt(0, kBlurRadius);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->keys.size(), 1u);
    EXPECT_TRUE(d.layerFxEntryUsesPropertyKeys(0));
    EXPECT_EQ(undoCount(), 1u);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxPropertyKeys, AnEnergyDragIsOneStepAndAPressEditsAtOnce)
{
    keepFigureStackInFrames({propKeysEnergy(1.0)});
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    // The last argument is true while dragging. The first move opens a pending step that stays
    // open until a call with false.
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(2.0), true);
    EXPECT_TRUE(undo.isPending());
    const std::size_t afterFirstMove = undoCount();
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(3.0), true);
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(4.0), true);
    EXPECT_EQ(undoCount(), afterFirstMove) << "later moves add no record";
    EXPECT_EQ(figureFxStackAtPlayhead(d, 1).at(0).auraEnergy, 4.0);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("syncFigureFxWidget:0")));

    // Releasing at the same 4.0 still closes the step. The single undo below also restores the
    // stacks that the first move took out of the frames.
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(4.0), false);
    EXPECT_FALSE(undo.isPending());
    for (const auto& [frame, f] : layer().frames)
        EXPECT_TRUE(f.findFigure(1)->fxStack.empty()) << frame;
    EXPECT_EQ(figureFxStackAtPlayhead(d, 1).at(0).auraEnergy, 4.0);
    expectUndoRedo(before, takeDirectorSceneSnapshot());

    // A press without a drag edits through the value edit: one step of its own.
    const DirectorSnapshot beforePress = takeDirectorSceneSnapshot();
    const std::size_t undos = undoCount();
    rig.properties.calls.clear();
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(6.0), false);
    EXPECT_EQ(figureFxStackAtPlayhead(d, 1).at(0).auraEnergy, 6.0);
    EXPECT_EQ(undoCount(), undos + 1);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("syncFigureFxWidget:0")));
    expectUndoRedo(beforePress, takeDirectorSceneSnapshot());

    // Another entry type is never moved by the Energy handles.
    keepFigureStackInFrames({});
    // Both stores are emptied, the frames and the clips, so the Blur set next is the entry at
    // place 0 and an Energy edit meets another type there.
    layer().fxClips.clear();
    keepFigureStackInFrames({propKeysBlur(2.0)});
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(9.0), true);
    EXPECT_FALSE(undo.isPending());
}

TEST_F(FxPropertyKeys, AnEnergyDragOnAKeyedPropertyKeysThePlayhead)
{
    d.toggleFigureFxPropertyAnimated(0, kAuraEnergy); // no entry yet: nothing
    EXPECT_TRUE(layer().fxClips.empty());
    keepFigureStackInFrames({propKeysEnergy(1.0)});
    d.toggleFigureFxPropertyAnimated(0, kAuraEnergy); // key (0, 1.0)
    d.playhead = 10;
    // The drag and its release both fall on frame 10 and leave one key there, next to the key at
    // 0.
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(5.0), true);
    d.applySegmentAuraCanvasEdit(0, propKeysEnergy(5.0), false);
    const FxProperty* property = d.figureFxPropertyAt(0, kAuraEnergy);
    ASSERT_NE(property, nullptr);
    ASSERT_EQ(property->keys.size(), 2u);
    EXPECT_EQ(property->keys[1].f, 10);
    EXPECT_EQ(property->keys[1].value, propKeysReal(5.0));
}

TEST_F(FxPropertyKeys, TheCardsReachTheDirectorUnlessADoubleIsInstalled)
{
    // No double installed: the key bars' calls land on the Director.
    d.sceneKeys.fxAt(0) = {propKeysGrain(0.5)};
    d.playhead = 3;
    FxPanelDirector& link = fxPanelDirector();
    // On a property without animation the key toggle animates it, moves the filter into a clip and
    // sets the key at 3.
    link.toggleSceneFxPropertyKey(0, kGrainStrength);
    const FxProperty* property = link.sceneFxPropertyAt(0, kGrainStrength);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->keys.size(), 1u);
    EXPECT_TRUE(link.sceneFxEntryUsesPropertyKeys(0));
    d.playhead = 9;
    link.gotoSceneFxPropertyKey(0, kGrainStrength, -1);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(link.playheadFrame(), 3);
}

} // namespace
