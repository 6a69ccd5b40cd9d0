/*
 * These tests edit frames and effect stacks through the Director singleton and check which key
 * receives the edit, whether a key is created, and what the undo stack holds afterwards. The
 * shared fixture builds one layer with three keys and empties the undo stack, so each test counts
 * steps from zero. An edit goes in either as a callback given the frame or effect, or as a linked
 * swatch applied to the active effect colour. Several tests take a scene snapshot before the edit,
 * and some another after it, to prove that undo and redo restore the whole state.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "model/fx_types.h"
#include "particles/fx_color_slots.h"

#include <gtest/gtest.h>

namespace {

using Target = LinkedColorTarget;

// The id alone is set, so the colour stays at its default, which the tests below expect to be
// black on an unedited or undone key.
Figure mutationFigure(int id)
{
    Figure figure;
    figure.id = id;
    return figure;
}

// Keys 0, 5 and 12 of the one layer, figure 1 in each; a swatch "Moss" in the palette.
class FrameMutations : public ::testing::Test
{
protected:
    // Also called by hand from a loop below, so it must work on a scene that is already set up. It
    // does not touch sceneKeys; a test that reruns it has to clear those itself.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        for (int key : {0, 5, 12})
            d.layers[0].frames[key] = vktest::frameOf({mutationFigure(1)});
        d.activeLayer = 0;
        d.currentFrame = 5;
        d.playhead = 5;
        d.selectedFrames.clear();
        d.selectedFigures.clear();
        d.setActiveTool(0);
        // The returned string identifies the swatch: the tests expect it back inside ColorLink.
        // Its colour, 60, 120, 30, is what an unlinked slot must keep later.
        moss = d.addProjectLinkedSwatch(GradientData(QColor(60, 120, 30)), QStringLiteral("Moss"));
        // Recorded viewer calls and undo steps are cleared last, so nothing the setup did above
        // can count towards a test's totals.
        rig.viewer.calls.clear();
        Undo::instance().clearAll();
    }

    // Members initialise in declaration order, so the rig exists before the Director instance is
    // fetched and outlives the other members.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    QString moss;
};

TEST_F(FrameMutations, WithoutASelectionTheCurrentKeyAloneIsOneStep)
{
    std::vector<int> seen;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // With selectedFrames empty, the edit falls back to the current key, 5. The callback notes
    // each visit, so a second visited frame would show up in the size of seen.
    d.mutateSelectedFramesWithUndo([&](Frame& frame) {
        seen.push_back(static_cast<int>(frame.figures.size()));
        frame.figures[0].color = QColor(1, 2, 3);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.at(5).figures[0].color, QColor(1, 2, 3));
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].color, QColor(0, 0, 0));
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    EXPECT_EQ(rig.viewer.count(QStringLiteral("invalidateOnions")), 0);
    EXPECT_TRUE(d.sceneModified);
    // Taken before the undo, since redo has to reproduce exactly this state.
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(FrameMutations, SelectedFramesThatAreNotKeysAreSkipped)
{
    // Frames 0 and 12 are keys and 7 is not, so the callback must run twice, and both edits must
    // share one undo step.
    d.selectedFrames = {0, 7, 12};
    int calls = 0;
    d.mutateSelectedFramesWithUndo([&](Frame& frame) {
        ++calls;
        frame.figures[0].color = QColor(9, 9, 9);
    });
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    EXPECT_GE(rig.viewer.count(QStringLiteral("invalidateOnions")), 1);
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].color, QColor(0, 0, 0));
    EXPECT_EQ(d.layers[0].frames.at(12).figures[0].color, QColor(0, 0, 0));
    // Nothing at all to edit records nothing.
    d.selectedFrames = {3};
    // A selection that holds no key does not fall back to the current key: frame 5 is a key here,
    // yet the count stays at 2. The undo above already emptied the stack, so any step found next
    // would come from this call.
    d.mutateSelectedFramesWithUndo([&](Frame&) { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Undo::instance().undos().empty());
}

TEST_F(FrameMutations, ALayerEffectColourBetweenKeysMakesAKeyAtThePlayhead)
{
    FigureFx glow;
    glow.type = FigureFxGlow;
    LayerFxKeyframe first;
    // The two keys hold stacks of different sizes, one effect here and two at frame 12, so the
    // size of the new key's stack shows which one it was copied from.
    first.fxStack = {glow};
    first.stackTweenType = 2;
    first.stackOpacity = 0.5;
    LayerFxKeyframe last;
    last.fxStack = {glow, glow};
    d.layers[0].layerFxKeyframes = {{0, first}, {12, last}};
    d.playhead = 5;
    // The swatch call names just FxColor as its target, so the effect and slot it writes to must
    // be set here first.
    d.setActiveFxColorAddress(FxColorAddress{1, 0, FxColorSlotGlow});
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.applyProjectLinkedSwatch(moss, Target::FxColor);

    ASSERT_EQ(d.layers[0].layerFxKeyframes.size(), 3u);
    // This reference points into the map and is valid only while key 5 exists; the undo further
    // down removes that key, so it must not be read after that.
    const LayerFxKeyframe& made = d.layers[0].layerFxKeyframes.at(5);
    ASSERT_EQ(made.fxStack.size(), 1u);
    EXPECT_EQ(made.stackTweenType, 2);
    EXPECT_EQ(made.stackOpacity, 0.5);
    EXPECT_EQ(made.fxStack[0].glowColorLink, (ColorLink{true, moss}));
    // The link belongs to the new key alone; the key it was copied from must stay unchanged.
    EXPECT_TRUE(d.layers[0].layerFxKeyframes.at(0) == first);
    EXPECT_EQ(d.activeColorLinkForTarget(Target::FxColor), (ColorLink{true, moss}));
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].layerFxKeyframes.count(5), 0u);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

// The colours that link live in emitters, which their own key holds (below); any other edit of
// a scene effect at a frame without a key makes one there.
TEST_F(FrameMutations, ASceneEffectEditAtAFrameWithoutAKeyMakesOne)
{
    SceneFx grain;
    grain.type = SceneFxGrain;
    d.sceneKeys.fxKeys[0] = {grain};
    d.playhead = 5;
    d.setActiveFxColorAddress(FxColorAddress{2, 0, FxColorSlotParticleStart});
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    int calls = 0;

    // At frame 5 the stack of key 0 still applies, so the new key starts with that one grain
    // effect and the callback edits it there.
    d.mutateSceneFxStackAtPlayhead([&](SceneFx& fx) {
        ++calls;
        fx.grainStrength = 0.25;
    });

    EXPECT_EQ(calls, 1);
    ASSERT_EQ(d.sceneKeys.fxKeys.count(5), 1u);
    ASSERT_EQ(d.sceneKeys.fxKeys.at(5).size(), 1u);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(5)[0].grainStrength, 0.25);
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(d.sceneKeys.fxKeys.count(5), 0u);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// At a frame without a key whose shown stack has no effect switched on and in range there is
// nothing to carry on: no key is left behind, nothing is edited and no step is recorded.
TEST_F(FrameMutations, ASceneEffectEditWhereNothingShowsLeavesNoKey)
{
    // Each case turns off one flag and leaves the other on, showing that either one alone is
    // enough to block the edit.
    const struct
    {
        const char* name;
        bool enabled;
        bool inRange;
    } cases[] = {{"switched off", false, true}, {"out of range", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh layer and an empty undo stack; without it a step left by one
        // case would fail the next.
        SetUp();
        SceneFx grain;
        grain.type = SceneFxGrain;
        grain.enabled = c.enabled;
        grain.inRange = c.inRange;
        d.sceneKeys.fxKeys.clear();
        d.sceneKeys.fxKeys[0] = {grain};
        d.playhead = 5;
        d.setActiveFxColorAddress(FxColorAddress{2, 0, FxColorSlotParticleStart});
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        int calls = 0;
        d.mutateSceneFxStackAtPlayhead([&](SceneFx&) { ++calls; });
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(d.sceneKeys.fxKeys.count(5), 0u);
        EXPECT_TRUE(Undo::instance().undos().empty());
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    }
}

// The playhead is at 9 and the emitter's key at 2. Applying the swatch must write to key 2 and
// create nothing at 9, and reading the link back from frame 9 must find that same key.
TEST_F(FrameMutations, AnEmittersColourEditsTheKeyThatOwnsIt)
{
    SceneFx particles;
    particles.type = SceneFxParticles;
    particles.particleEmitterId = 4;
    d.sceneKeys.fxKeys[2] = {particles};
    d.playhead = 9;
    d.setActiveFxColorAddress(FxColorAddress{2, 0, FxColorSlotParticleEnd});

    d.applyProjectLinkedSwatch(moss, Target::FxColor);

    EXPECT_EQ(d.sceneKeys.fxKeys.size(), 1u);
    EXPECT_EQ(d.sceneKeys.fxKeys.at(2)[0].particleColorEndLink, (ColorLink{true, moss}));
    EXPECT_EQ(d.activeColorLinkForTarget(Target::FxColor), (ColorLink{true, moss}));
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::FxColor));
    EXPECT_FALSE(d.sceneKeys.fxKeys.at(2)[0].particleColorEndLink.linked);
    // Unlinking drops the link but keeps the colour the swatch had given, so the emitter's look
    // does not change.
    EXPECT_EQ(d.sceneKeys.fxKeys.at(2)[0].particleColorEnd, QColor(60, 120, 30));
}

// Three candidates compete: the selected timeline frames 0, 5 and 12, the playhead at 5, and the
// selected effect key at 8. Key 0 would change if the timeline selection counted, and a third key
// would appear if the playhead did.
TEST_F(FrameMutations, TheSelectedSceneEffectsKeyIsTheOnlyFrameEdited)
{
    SceneFx grain;
    grain.type = SceneFxGrain;
    d.sceneKeys.fxKeys[0] = {grain};
    d.sceneKeys.fxKeys[8] = {grain};
    d.selectedFrames = {0, 5, 12};
    d.propSelectionKind = 2;
    d.selectedPropRow = 4;
    d.propSelection[Director::SelRow] = 4;
    d.propSelection[Director::SelFrame] = 8;
    d.setActiveFxColorAddress(FxColorAddress{2, 0, FxColorSlotParticleStart});
    d.mutateSceneFxStackAtPlayhead([&](SceneFx& fx) { fx.grainStrength = 0.75; });
    std::vector<int> edited;
    // Scans every scene effect key rather than just 8, so a stray edit elsewhere is caught too.
    // Reading stack[0] relies on no key having an empty stack.
    for (const auto& [frame, stack] : d.sceneKeys.fxKeys)
        if (stack[0].grainStrength == 0.75)
            edited.push_back(frame);
    EXPECT_EQ(edited, std::vector<int>{8});
    EXPECT_EQ(d.sceneKeys.fxKeys.size(), 2u);
}

} // namespace
