/*
 * Covers edits to the effect stacks of figures and layers on the Director: setting a whole stack,
 * changing one entry's values, and setting a layer's stack opacity. Setting a stack turns effects
 * into clips with ids, and the value edits then name an entry by its place in the stack. Results
 * are read through the resolved stack at a frame, because the effects no longer sit in frames or
 * layer keys. Calls flagged as dragging merge into one undo step until an unflagged call closes
 * it. Snapshots before and after, with one undo and redo, check that an edit is complete and
 * reversible.
 */
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "fx/fx_clips.h"
#include "model/fx_property_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace {

FigureFx stackEditBlur(double radius)
{
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurRadius = radius;
    return fx;
}

FigureFx stackEditGlow(double strength)
{
    FigureFx fx;
    fx.type = FigureFxGlow;
    fx.glowStrength = strength;
    return fx;
}

// The pointers lead into the layer's clip vector and stay valid until clips are added or removed.
// Order follows the vector.
std::vector<const FxClip*> clipsOfFigure(const Layer& layer, int figureId)
{
    std::vector<const FxClip*> found;
    for (const FxClip& clip : layer.fxClips)
        if (clip.scope == FxClipScope::Figure && clip.figure == figureId)
            found.push_back(&clip);
    return found;
}

// Works for const and non-const clips; the caller gets a pointer of matching constness, or null
// when the clip lacks the property.
template <typename Clip> auto* clipProperty(Clip& clip, const QString& id)
{
    for (auto& property : clip.properties)
        if (property.id == id)
            return &property;
    // Both returns must deduce the same pointer type, so null is cast to it. The call to front
    // sits inside decltype and is not evaluated, so an empty list does no harm.
    return static_cast<decltype(&clip.properties.front())>(nullptr);
}

// Layer 0 with key frames 0, 10, 20 and 50, each holding figures 1 and 2.
struct FxStackEdits : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Undo& undo = Undo::instance();

    FxStackEdits()
    {
        // Frame 50 is the last key frame; a playhead at 60 is past the layer's end. Two figures
        // let a test see that each gets clips of its own.
        for (const int frame : {0, 10, 20, 50})
            d.layers[0].frames[frame] = vktest::frameOf(
                {vktest::armFigure(1, QPointF(0, 0)), vktest::armFigure(2, QPointF(0, 100))});
        d.activeLayer = 0;
        d.selectedFigures = {1, 2};
        // Lowered after the setup so that a test can tell whether its own edit raised it.
        d.sceneModified = false;
    }

    Layer& layer() { return d.layers[0]; }
    std::size_t undoCount() const { return undo.undos().size(); }

    // Goes back one step and forward again, so before must be the state just ahead of the last
    // step. A snapshot taken in the argument list is made before the undo runs.
    void expectUndoRedo(const DirectorSnapshot& before, const DirectorSnapshot& after)
    {
        undo.undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        undo.redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
};

TEST_F(FxStackEdits, StackSetGivesEachSelectedFigureItsOwnSeededClips)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.figureFxStackSet({stackEditGlow(0.7), stackEditBlur(7.0)});

    std::set<int> ids;
    for (const int figure : {1, 2}) {
        const auto clips = clipsOfFigure(layer(), figure);
        ASSERT_EQ(clips.size(), 2u) << figure;
        for (const FxClip* clip : clips)
            ids.insert(clip->id);
        const std::vector<FigureFx> shown = figureFxStackAtPlayhead(d, figure);
        ASSERT_EQ(shown.size(), 2u) << figure;
        EXPECT_EQ(shown[0].type, FigureFxGlow);
        EXPECT_DOUBLE_EQ(shown[0].glowStrength, 0.7) << figure;
        EXPECT_EQ(shown[1].type, FigureFxBlur);
        EXPECT_DOUBLE_EQ(shown[1].blurRadius, 7.0) << figure;
    }
    EXPECT_EQ(ids.size(), 4u) << "every clip its own id";
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_TRUE(d.sceneModified);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, EmptyStackRemovesEveryFigureClipOfEachSelectedFigure)
{
    d.figureFxStackSet({stackEditGlow(0.7), stackEditBlur(7.0)});
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.figureFxStackSet({});
    EXPECT_TRUE(clipsOfFigure(layer(), 1).empty());
    EXPECT_TRUE(clipsOfFigure(layer(), 2).empty());
    EXPECT_EQ(undoCount(), 2u);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, UnchangedStackSetRecordsNothingButStillRefreshes)
{
    d.figureFxStackSet({stackEditBlur(3.0)});
    // The panel sends back the stack it shows, with the clip ids it read.
    const std::vector<FigureFx> shown = figureFxStackAtPlayhead(d, 1);
    // The stack was read from figure 1 and carries that figure's clip ids, so it is sent back to
    // figure 1 alone.
    d.selectedFigures = {1};
    d.sceneModified = false;
    const int refreshes = rig.timeline.refreshCount;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.figureFxStackSet(shown);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_GT(rig.timeline.refreshCount, refreshes);
}

TEST_F(FxStackEdits, LegacyFigureStacksMoveOutAndComeBackInOneUndo)
{
    // Frames 0, 10 and 20 get a stack, with radii 1, 11 and 21; figure 2 and frame 50 stay
    // without.
    for (const int frame : {0, 10, 20})
        layer().frames[frame].findFigureMutable(1)->fxStack = {stackEditBlur(frame + 1.0)};
    d.selectedFigures = {1};
    // The log is emptied so that the counts below belong to this edit. Each frame that lost its
    // stack must be drawn again for its thumbnail.
    rig.viewer.renderedFrames.clear();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.figureFxStackSet({stackEditBlur(4.0)});
    for (const int frame : {0, 10, 20})
        EXPECT_TRUE(layer().frames[frame].findFigure(1)->fxStack.empty()) << frame;
    EXPECT_EQ(clipsOfFigure(layer(), 1).size(), 1u);
    for (const int frame : {0, 10, 20})
        EXPECT_GE(
            std::count(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.end(), frame),
            1)
            << "thumbnail of " << frame;
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    // One user step: the frames and the clips come back together, and redo stays available.
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    // An empty history after one undo shows that clearing the frames and making the clip were
    // recorded as a single step.
    EXPECT_TRUE(undo.undos().empty());
    undo.redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(undo.redos().empty());
}

TEST_F(FxStackEdits, ValueEditOutsideTheStackDoesNothing)
{
    d.figureFxStackSet({stackEditBlur(1.0), stackEditBlur(2.0), stackEditGlow(0.5)});
    rig.properties.calls.clear();
    d.sceneModified = false;
    const DirectorSnapshot before = takeDirectorSnapshot();
    // Valid places are 0 to 2, so 3 and -1 lie just outside on either side.
    for (const int index : {3, -1})
        d.applyFigureFxPropertyEdit(index, stackEditBlur(9.0));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_FALSE(rig.properties.calls.contains(QStringLiteral("refreshFxKeyBars")));
}

TEST_F(FxStackEdits, ValueEditKeysOnlyWhatChanged)
{
    d.selectedFigures = {1};
    d.figureFxStackSet({stackEditGlow(0.5)});
    FxClip& clip = *findFxClip(layer().fxClips, figureFxStackAtPlayhead(d, 1)[0].clipId);
    // Strength and blur radius are both animated with a key at 0.
    for (const QString& id : {QStringLiteral("glowStrength"), QStringLiteral("glowBlurRadius")})
        setFxPropertyKey(*clipProperty(clip, id), 0, readFigureFxProperty(stackEditGlow(0.5), id),
                         1);
    // The keys above were written straight into the clip, so frames the Director has cached are
    // dropped before the stack is read again.
    d.invalidateFinalFrameCache();
    d.playhead = 12;
    // Starting from the stack as shown leaves the blur radius equal to its current value, so
    // strength is the one difference the edit finds.
    FigureFx edited = figureFxStackAtPlayhead(d, 1)[0];
    edited.glowStrength = 0.9;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.applyFigureFxPropertyEdit(0, edited);

    // The clip is looked up again by its id, since the edit may have replaced the one referenced
    // earlier.
    const FxClip& now = *findFxClip(layer().fxClips, edited.clipId);
    const FxProperty& strength = *clipProperty(now, QStringLiteral("glowStrength"));
    ASSERT_EQ(strength.keys.size(), 2u);
    EXPECT_EQ(strength.keys[1].f, 12);
    EXPECT_DOUBLE_EQ(strength.keys[1].value.v, 0.9);
    EXPECT_EQ(strength.keys[1].tween, 1) << "a new key takes the first key's tween";
    EXPECT_EQ(clipProperty(now, QStringLiteral("glowBlurRadius"))->keys.size(), 1u)
        << "an untouched animated value gets no key";
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("refreshFxKeyBars")));
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, SliderDragOfOneEntryIsOneStep)
{
    d.selectedFigures = {1};
    d.figureFxStackSet({stackEditGlow(0.1), stackEditBlur(1.0)});
    const std::size_t steps = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    FigureFx glow = figureFxStackAtPlayhead(d, 1)[0];
    // Nineteen steps of the drag, then the release.
    for (int i = 1; i <= 20; ++i) {
        glow.glowStrength = 0.1 + i * 0.04;
        // The flag is true for i from 1 to 19 and false at 20, which closes the step at 0.1 + 20 *
        // 0.04 = 0.9.
        d.applyFigureFxPropertyEdit(0, glow, i < 20);
    }
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_DOUBLE_EQ(figureFxStackAtPlayhead(d, 1)[0].glowStrength, 0.1 + 20 * 0.04);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    // Another entry starts a step of its own.
    FigureFx blur = figureFxStackAtPlayhead(d, 1)[1];
    blur.blurRadius = 6.0;
    d.applyFigureFxPropertyEdit(1, blur);
    EXPECT_EQ(undoCount(), steps + 2);
    // The first undo takes back the blur alone, the second the whole drag from 0.1 to 0.9.
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    // After an undo the next edit records anew instead of extending a step that is gone.
    d.applyFigureFxPropertyEdit(0, glow);
    EXPECT_EQ(undoCount(), steps + 1);
    undo.undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// A drag of an entry's control, then a value typed into it, then another of its properties:
// three gestures of one entry, three undo steps, each undone on its own. For a figure's entry
// and for a layer's.
TEST_F(FxStackEdits, EachGestureOnOneEntryIsAStepOfItsOwn)
{
    d.playhead = 10;
    d.selectedFigures = {1};
    d.figureFxStackSet({stackEditGlow(0.2)});
    d.layerFxStackSet({stackEditGlow(0.2)}, 1, 1.0);
    // Each row reads entry 0 and edits it with the same signature, so one sequence of gestures
    // runs for both scopes. The lambdas capture by reference and see the current Director state.
    const struct
    {
        const char* scope;
        std::function<FigureFx()> shown;
        std::function<void(const FigureFx&, bool)> edit;
    } scopes[] = {
        {"figure", [&] { return figureFxStackAtPlayhead(d, 1)[0]; },
         [&](const FigureFx& fx, bool dragging) { d.applyFigureFxPropertyEdit(0, fx, dragging); }},
        {"layer", [&] { return d.getResolvedLayerFxStack(10, 0)[0]; },
         [&](const FigureFx& fx, bool dragging) { d.applyLayerFxPropertyEdit(0, fx, dragging); }},
    };
    for (const auto& scope : scopes) {
        SCOPED_TRACE(scope.scope);
        const std::size_t steps = undoCount();
        // states[0] is the start, 1 follows the drag, 2 the typed value and 3 the blur radius.
        std::vector<DirectorSnapshot> states{takeDirectorSceneSnapshot()};
        FigureFx glow = scope.shown();

        // The drag: its steps, then the release.
        for (const double strength : {0.3, 0.4, 0.5}) {
            glow.glowStrength = strength;
            scope.edit(glow, strength < 0.5);
        }
        states.push_back(takeDirectorSceneSnapshot());
        // A typed value of the same property: one change, closed at once.
        glow.glowStrength = 0.9;
        scope.edit(glow, false);
        states.push_back(takeDirectorSceneSnapshot());
        // Another property of the same entry.
        glow.glowBlurRadius = 12.0;
        scope.edit(glow, false);
        states.push_back(takeDirectorSceneSnapshot());

        EXPECT_EQ(undoCount(), steps + 3);
        const FigureFx now = scope.shown();
        EXPECT_DOUBLE_EQ(now.glowStrength, 0.9);
        EXPECT_DOUBLE_EQ(now.glowBlurRadius, 12.0);
        // The scene is at state 3 here, so the first undo must give state 2, and the third the
        // start.
        for (int back = 2; back >= 0; --back) {
            undo.undoIt();
            EXPECT_TRUE(sameDirectorState(states[std::size_t(back)], takeDirectorSceneSnapshot()))
                << "after undoing down to state " << back;
        }
        // Leave the entry as it was for the next scope, with the history as it was.
        EXPECT_EQ(undoCount(), steps);
    }
}

TEST_F(FxStackEdits, LayerStackSetKeysThePlayheadAndEmptiesTheOtherKeys)
{
    for (const int frame : {20, 40}) {
        LayerFxKeyframe key;
        key.fxStack = {stackEditBlur(frame)};
        key.stackTweenType = 1;
        key.stackOpacity = 0.5;
        layer().layerFxKeyframes[frame] = key;
    }
    // 30 lies between the keys at 20 and 40, so a third key is made there; the old ones keep tween
    // type and opacity and lose their stacks.
    d.playhead = 30;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.layerFxStackSet({stackEditGlow(0.4)}, 2, 0.8);

    const auto& keys = layer().layerFxKeyframes;
    ASSERT_EQ(keys.size(), 3u);
    for (const int frame : {20, 40}) {
        EXPECT_TRUE(keys.at(frame).fxStack.empty()) << frame;
        EXPECT_EQ(keys.at(frame).stackTweenType, 1) << frame;
        EXPECT_DOUBLE_EQ(keys.at(frame).stackOpacity, 0.5) << frame;
    }
    EXPECT_TRUE(keys.at(30).fxStack.empty());
    EXPECT_EQ(keys.at(30).stackTweenType, 2);
    EXPECT_DOUBLE_EQ(keys.at(30).stackOpacity, 0.8);
    const std::vector<FigureFx> shown = d.getResolvedLayerFxStack(30, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_DOUBLE_EQ(shown[0].glowStrength, 0.4);
    EXPECT_EQ(undoCount(), 1u);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, LayerOperationsPastTheLastFrameDoNothing)
{
    d.playhead = 60;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.layerFxStackSet({stackEditGlow(0.4)}, 1, 1.0);
    d.applyLayerFxPropertyEdit(0, stackEditGlow(0.4));
    d.layerFxOpacitySet(0, 0.3, false);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_FALSE(d.sceneModified);
}

TEST_F(FxStackEdits, GuardStopsLayerOperationsButNotFigureOnes)
{
    d.playhead = 10;
    // Entry 0 must exist before the guard is raised, or the value edit would do nothing for lack
    // of an entry.
    d.layerFxStackSet({stackEditGlow(0.4)}, 1, 1.0);
    for (const bool clipEdit : {false, true}) {
        SCOPED_TRACE(clipEdit ? "clip edited" : "character workspace");
        // Only the flag matters here; the clip edit's own state is not involved.
        bool& flag = clipEdit ? d.editingClip : d.characterWorkspaceActive;
        const std::size_t steps = undoCount();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        flag = true;
        d.layerFxStackSet({stackEditBlur(2.0)}, 1, 1.0);
        d.applyLayerFxPropertyEdit(0, stackEditGlow(0.9));
        d.layerFxOpacitySet(0, 0.3, false);
        // Lowered before the comparison, so both snapshots are taken with the flag down.
        flag = false;
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        EXPECT_EQ(undoCount(), steps);

        flag = true;
        // Blur is set in the first round and Glow in the second, so the stack really changes each
        // time and records a step; the edit that follows makes the second.
        d.figureFxStackSet({clipEdit ? stackEditGlow(0.3) : stackEditBlur(3.0)});
        FigureFx edited = figureFxStackAtPlayhead(d, 1)[0];
        edited.blurRadius = 8.0;
        edited.glowStrength = 0.8;
        d.applyFigureFxPropertyEdit(0, edited);
        flag = false;
        const FigureFx shown = figureFxStackAtPlayhead(d, 1)[0];
        EXPECT_DOUBLE_EQ(clipEdit ? shown.glowStrength : shown.blurRadius, clipEdit ? 0.8 : 8.0);
        EXPECT_EQ(undoCount(), steps + 2);
    }
}

TEST_F(FxStackEdits, LayerValueEditWritesTheClipAndMergesADrag)
{
    d.playhead = 10;
    d.layerFxStackSet({stackEditGlow(0.2)}, 1, 1.0);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    FigureFx glow = d.getResolvedLayerFxStack(10, 0)[0];
    for (const double strength : {0.3, 0.4, 0.5}) {
        glow.glowStrength = strength;
        d.applyLayerFxPropertyEdit(0, glow, strength < 0.5);
    }
    EXPECT_DOUBLE_EQ(d.getResolvedLayerFxStack(10, 0)[0].glowStrength, 0.5);
    EXPECT_EQ(undoCount(), 2u);
    EXPECT_TRUE(rig.properties.calls.contains(QStringLiteral("refreshFxKeyBars")));
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, OpacityIsClampedAndNaNBecomesZero)
{
    d.playhead = 10;
    // NaN compares false with either bound, so a plain clamp could let it through; here it has to
    // be stored as 0.
    const std::vector<std::pair<double, double>> cases = {
        {1.7, 1.0}, {-0.2, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {0.25, 0.25}};
    for (const auto& [given, stored] : cases) {
        d.layerFxOpacitySet(0, given, false);
        EXPECT_DOUBLE_EQ(layer().layerFxKeyframes.at(10).stackOpacity, stored) << given;
        EXPECT_DOUBLE_EQ(rig.properties.shownLayerFxOpacities.back(), stored) << given;
    }
}

TEST_F(FxStackEdits, OpacityDragIsOneStep)
{
    d.playhead = 10;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // Opacity falls from 1.0 to 0.22 in steps of 0.02, and the unflagged 0.2 after the loop is the
    // release.
    for (int i = 0; i < 40; ++i)
        d.layerFxOpacitySet(0, 1.0 - i / 50.0, true);
    // One track repaint per move, counted before the release can add another.
    EXPECT_EQ(rig.timeline.trackRepaints, 40);
    d.layerFxOpacitySet(0, 0.2, false);
    EXPECT_EQ(undoCount(), 1u);
    EXPECT_FALSE(undo.isPending());
    EXPECT_DOUBLE_EQ(layer().layerFxKeyframes.at(10).stackOpacity, 0.2);
    expectUndoRedo(before, takeDirectorSceneSnapshot());
}

TEST_F(FxStackEdits, OpacityKeyCarriesTheStackOnlyWhileEffectsLiveInKeys)
{
    LayerFxKeyframe key;
    key.fxStack = {stackEditBlur(5.0)};
    key.stackTweenType = 3;
    layer().layerFxKeyframes[10] = key;
    d.playhead = 20;
    // While the effects still live in the keys, a new key with an empty stack would end the Blur
    // at frame 20, so it takes the stack and tween type of the key at 10.
    d.layerFxOpacitySet(0, 0.6, false);
    EXPECT_EQ(layer().layerFxKeyframes.at(20).fxStack, key.fxStack);
    EXPECT_EQ(layer().layerFxKeyframes.at(20).stackTweenType, 3);

    d.layerFxStackSet({stackEditBlur(5.0)}, 3, 1.0);
    d.playhead = 50;
    // The stack now lives in a clip, so the key at 50 gets no effects and takes over just the
    // tween type 3.
    d.layerFxOpacitySet(0, 0.6, false);
    EXPECT_TRUE(layer().layerFxKeyframes.at(50).fxStack.empty());
    EXPECT_EQ(layer().layerFxKeyframes.at(50).stackTweenType, 3);
}

} // namespace
