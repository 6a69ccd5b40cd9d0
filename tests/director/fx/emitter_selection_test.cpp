/*
 * Drives the shared Director through selecting, previewing, editing and deleting scene and layer
 * effects, and checks what each call leaves behind. The tests write keys straight into the scene
 * or layer stores, set the selection and playhead by hand, then call the Director method under
 * test. Results are read from three places: the stores themselves, the signals and panel calls,
 * and whole-scene snapshots taken before and after. Undo counts show whether a call recorded a
 * step or was ignored.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "fx/fx_clips.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Fields other than type and enabled keep their defaults, so two filters of one type and flag
// differ only by their position in the stack.
SceneFx selectionFilter(int type, bool enabled = true)
{
    SceneFx fx;
    fx.type = type;
    fx.enabled = enabled;
    return fx;
}

WindKeyframe selectionWind()
{
    WindKeyframe wind;
    wind.strength = 0.5;
    return wind;
}

struct EmitterSelection : ::testing::Test
{
    // Declared first, so it is constructed before the references below are bound and before the
    // constructor body writes to layer 0.
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    EmitterSelection()
    {
        d.layers[0].frames[0] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0))});
        d.activeLayer = 0;
        d.playhead = 0;
    }

    // Writes the selection fields directly and leaves the playhead and propSelectionText alone.
    // Every slot is reset to -1 first, so a test that needs another slot, such as SelClipId, must
    // set it after this call.
    void selectKey(int kind, int row, int frame)
    {
        d.propSelectionKind = kind;
        d.propSelection.fill(-1);
        d.propSelection[Director::SelRow] = row;
        d.propSelection[Director::SelFrame] = frame;
    }
    // The enabled flag of each scene filter clip, in stack order.
    std::vector<bool> clipEyes() const
    {
        // Sorting pointers leaves the store's own clip order untouched. The result is well defined
        // only while the stack values differ, because std::sort does not keep the order of equal
        // elements.
        std::vector<const FxClip*> clips;
        for (const FxClip& clip : d.sceneKeys.sceneFxClips)
            clips.push_back(&clip);
        std::sort(clips.begin(), clips.end(),
                  [](const FxClip* a, const FxClip* b) { return a->stack < b->stack; });
        std::vector<bool> eyes;
        for (const FxClip* clip : clips)
            eyes.push_back(clip->enabled);
        return eyes;
    }
};

TEST_F(EmitterSelection, SelectingTheCurrentEmitterAgainEmitsNothing)
{
    QSignalSpy spy(&d, &Director::selectedEmitterChanged);
    d.setSelectedEmitter(4);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("showFxFrameOnly")));
    // Without this the entry logged by the first selection would still be there, and the last
    // check of the test would fail.
    rig.properties.calls.clear();
    d.setSelectedEmitter(4);
    EXPECT_EQ(spy.count(), 1);
    // -1 clears without switching the tab.
    d.setSelectedEmitter(-1);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(rig.properties.calls.contains(QStringLiteral("showFxFrameOnly")));
}

TEST_F(EmitterSelection, FigureEffectSelectionTakesThePrimaryFigureWhenThereIsOne)
{
    QSignalSpy spy(&d, &Director::selectedFigureFxChanged);
    d.selectedFigures.clear();
    d.setSelectedFigureFx(2);
    EXPECT_EQ(d.selectedFigureFxIndex, 2);
    EXPECT_EQ(d.selectedFigureFxFigureId, -1);
    d.setSelectedFigureFx(2);
    EXPECT_EQ(spy.count(), 1);
    d.selectedFigures = {7};
    // The index is still 2, but the owner changes from -1 to figure 7, so this counts as a new
    // selection and the signal fires again.
    d.setSelectedFigureFx(2);
    EXPECT_EQ(d.selectedFigureFxFigureId, 7);
    EXPECT_EQ(spy.count(), 2);
    // -5 is stored as plain -1, and the figure id is dropped too, although figure 7 is still
    // selected.
    d.setSelectedFigureFx(-5);
    EXPECT_EQ(d.selectedFigureFxIndex, -1);
    EXPECT_EQ(d.selectedFigureFxFigureId, -1);
}

TEST_F(EmitterSelection, OnlyTheKeyExactlyAtTheFrameNamesItsEmittersAndAPreviewNeedsAnOwner)
{
    SceneFx emitter = selectionFilter(SceneFxParticles);
    emitter.particleEmitterId = 3;
    SceneFx light = selectionFilter(SceneFxLightEffects);
    light.particleEmitterId = 8;
    // The grain filter between the two owners adds no id, so the expected list is 3, 8 in stack
    // order. Light effects count as owners as well as particles.
    d.sceneKeys.fxAt(10) = {emitter, selectionFilter(SceneFxGrain), light};
    d.sceneKeys.fxAt(15) = {selectionFilter(SceneFxGrain)};
    EXPECT_TRUE(d.emittersOwnedByFxKeyframe(12).empty());
    EXPECT_EQ(d.emittersOwnedByFxKeyframe(10), (std::vector<int>{3, 8}));

    // An emitter no key at or before the playhead holds: nothing changes, nothing is recorded.
    d.playhead = 12;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    SceneFx stranger = emitter;
    stranger.particleEmitterId = 99;
    d.previewParticleEmitterEdit(stranger);
    // Emitter 3 does exist, but its key at 10 lies after frame 5, so this preview finds no owner
    // either.
    d.playhead = 5;
    d.previewParticleEmitterEdit(emitter);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    // Its owner at 10 takes the preview, without a record.
    d.playhead = 12;
    // Changes only the local copy; the key at 10 keeps the old rate until the preview writes it.
    emitter.particleEmitRate = 123.0;
    d.previewParticleEmitterEdit(emitter);
    EXPECT_EQ(d.sceneKeys.fxAt(10)[0].particleEmitRate, 123.0);
    EXPECT_TRUE(undo.undos().empty());
}

TEST_F(EmitterSelection, AnInvertEditReplacesTheSameOccurrenceAndReachesOnlyItsClip)
{
    struct Case
    {
        int index;
        std::vector<bool> eyes;
    };
    // Grain, Invert, Noise, Invert: at index 3 one Invert lies before, so the second one is
    // replaced; at index 1 none, so the first.
    for (const Case& c : {Case{3, {true, true, true, false}}, Case{1, {true, false, true, true}}}) {
        // The previous case left its filters as clips, so each case starts from an empty store.
        d.sceneKeys = PropKeyframeStore();
        d.sceneKeys.fxAt(0) = {selectionFilter(SceneFxGrain), selectionFilter(SceneFxInvert),
                               selectionFilter(SceneFxNoise), selectionFilter(SceneFxInvert)};
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        d.applyNonTweenSceneFxEdit(c.index, selectionFilter(SceneFxInvert, false));
        EXPECT_EQ(clipEyes(), c.eyes) << c.index;
        EXPECT_FALSE(d.sceneKeys.hasFxAt(0)) << "the filters moved into clips";
        // The key is gone, so the stack is read as displayed at frame 0, where the clips must
        // still give four filters in the old order.
        const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(0).sceneFx;
        // Stops the test on a wrong size, because the next lines index into the list.
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[static_cast<std::size_t>(c.index)].type, SceneFxInvert);
        EXPECT_FALSE(shown[static_cast<std::size_t>(c.index)].enabled);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        undo.undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        undo.redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }

    // No Invert in the stack: the edit appends one. Emitters and the guard change nothing.
    d.sceneKeys = PropKeyframeStore();
    d.sceneKeys.fxAt(0) = {selectionFilter(SceneFxGrain)};
    // Index 5 lies past the end of a one-filter stack; the edit still adds the Invert, giving two.
    d.applyNonTweenSceneFxEdit(5, selectionFilter(SceneFxInvert));
    EXPECT_EQ(d.getDisplayPropKeyframe(0).sceneFx.size(), 2u);
    // Counted after the append, so one comparison covers both ignored edits below.
    const std::size_t undos = undo.undos().size();
    d.applyNonTweenSceneFxEdit(0, selectionFilter(SceneFxParticles));
    d.editingClip = true;
    d.applyNonTweenSceneFxEdit(0, selectionFilter(SceneFxInvert, false));
    d.editingClip = false;
    EXPECT_EQ(undo.undos().size(), undos);
}

TEST_F(EmitterSelection, DeleteOnTheEffectsRowPrefersTheSceneEffectKey)
{
    // Only a wind key at the frame: it goes.
    d.sceneKeys.windAt(6) = selectionWind();
    selectKey(2, 4, 6);
    d.playhead = 6;
    d.clearFxRowSelection();
    EXPECT_FALSE(d.sceneKeys.hasWindAt(6));

    // Both keys: only the scene effect key goes, as one undoable step.
    d.sceneKeys.windAt(6) = selectionWind();
    d.sceneKeys.fxAt(6) = {selectionFilter(SceneFxGrain)};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // The selection is not set again: this call works from what the first one left, with the
    // playhead still at 6.
    d.clearFxRowSelection();
    EXPECT_FALSE(d.sceneKeys.hasFxAt(6));
    EXPECT_TRUE(d.sceneKeys.hasWindAt(6));
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    // Nothing at the frame: nothing recorded.
    d.playhead = 2;
    // Both keys at 6 exist again after the undo, but neither the selected frame -1 nor the
    // playhead at 2 points to them.
    selectKey(2, 4, -1);
    const std::size_t undos = undo.undos().size();
    d.clearFxRowSelection();
    EXPECT_EQ(undo.undos().size(), undos);
}

TEST_F(EmitterSelection, LayerEffectKeyClearingNeedsALayerEffectKeySelection)
{
    d.layers[0].layerFxKeyframes[4].stackOpacity = 0.5;
    // Row and frame match the key, but the kind is 2 instead of 3, so the key must stay.
    selectKey(2, 0, 4);
    d.clearLayerFxFrame();
    selectKey(3, 3, 4); // no such layer
    d.clearLayerFxFrame();
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(4), 1u);
    selectKey(3, 0, 4);
    d.clearLayerFxFrame();
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(4), 0u);
    // A successful clear also resets the selection kind, so it no longer refers to the removed
    // key.
    EXPECT_EQ(d.propSelectionKind, 0);
}

// The Delete command reaches each key removal through the program's own dispatch.
TEST_F(EmitterSelection, TheDeleteCommandReachesEachEffectKeyRemoval)
{
    // A scene effect key selected on the effects row, the playhead elsewhere.
    d.sceneKeys.fxAt(8) = {selectionFilter(SceneFxGrain)};
    selectKey(2, 4, 8);
    // Frame 1 holds no effect key, so the delete must take its frame from the selection.
    d.playhead = 1;
    d.deleteDispatch(false);
    EXPECT_FALSE(d.sceneKeys.hasFxAt(8));

    // A wind key.
    d.sceneKeys.windAt(3) = selectionWind();
    selectKey(6, 4, 3);
    d.deleteDispatch(false);
    EXPECT_FALSE(d.sceneKeys.hasWindAt(3));

    // A layer effect key.
    d.layers[0].layerFxKeyframes[5].stackOpacity = 0.3;
    selectKey(3, 0, 5);
    d.deleteDispatch(false);
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(5), 0u);

    // An effect timeline key.
    FxClip clip;
    clip.id = 2;
    clip.scope = FxClipScope::Scene;
    clip.type = SceneFxGrain;
    FxProperty strength;
    strength.id = QStringLiteral("grainStrength");
    strength.animated = true;
    strength.keys = {FxValueKey{7, FxValue(), 1}};
    clip.properties = {strength};
    d.sceneKeys.sceneFxClips = {clip};
    selectKey(5, -1, 7);
    // Must follow selectKey, which resets this slot. The row stays -1: clip id 2, the property id
    // and frame 7 together name the key.
    d.propSelection[Director::SelClipId] = 2;
    d.propSelectionText = strength.id;
    d.deleteDispatch(false);
    // Only the value key goes; the clip and its property must remain, as both are indexed here.
    EXPECT_TRUE(d.sceneKeys.sceneFxClips[0].properties[0].keys.empty());
}

} // namespace
