/*
 * Checks how a layer's effect stack and stack opacity are worked out for a frame. Most tests write
 * effect keys straight into layer 0 and then ask the Director for the resolved state; one makes
 * its keys through the edit commands. Between two keys the progress is the offset from the earlier
 * key divided by the key distance plus one, then eased. Content keys can coarsen that progress
 * with a step amount, and layer clips can replace the keyed stack while the keyed opacity stays in
 * force.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "model/interpolation_options.h"

#include <gtest/gtest.h>

namespace {

FigureFx layerBlur(double radius)
{
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurRadius = radius;
    return fx;
}

// Only the type is set, so a resolved glow can be compared for equality with a fresh one to prove
// that blending left it untouched.
FigureFx layerGlow()
{
    FigureFx fx;
    fx.type = FigureFxGlow;
    return fx;
}

struct LayerFxState : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    // Writes the key directly, without a command or an undo step, and replaces any key already at
    // that frame. The tween type governs the span that starts at this key, so the type given to
    // the last key has no span to shape.
    void setFxKey(int frame, std::vector<FigureFx> stack, double opacity, int tweenType)
    {
        LayerFxKeyframe key;
        key.fxStack = std::move(stack);
        key.stackOpacity = opacity;
        key.stackTweenType = tweenType;
        d.layers[0].layerFxKeyframes[frame] = key;
    }
};

TEST_F(LayerFxState, KeyedStacksFollowTheEasedProgressOverTheKeyDistance)
{
    using namespace InterpolationOptions;
    setFxKey(0, {layerBlur(0)}, 1.0, EaseIn);
    setFxKey(10, {layerBlur(10)}, 0.5, Linear);
    for (int frame : {1, 5, 9}) {
        // The curve runs over the distance between the keys: t = frame / 11 with EaseIn.
        const double t = frame / 11.0;
        // EaseIn squares the progress. At frame 5, t is 5/11 and p is about 0.207, so the blur is
        // about 2.07 and the opacity about 0.897.
        const double p = t * t;
        const LayerFxResolved state = d.getResolvedLayerFxState(frame, 0);
        ASSERT_EQ(state.stack.size(), 1u);
        EXPECT_NEAR(state.stack[0].blurRadius, 10.0 * p, 1e-12) << frame;
        EXPECT_NEAR(state.opacity, 1.0 - 0.5 * p, 1e-12) << frame;
    }
    // From the last key onward its values hold exactly. Frame 10 must give the key itself, not
    // 10/11 of the way to it.
    for (int frame : {10, 12}) {
        const LayerFxResolved state = d.getResolvedLayerFxState(frame, 0);
        EXPECT_DOUBLE_EQ(state.stack[0].blurRadius, 10.0) << frame;
        EXPECT_DOUBLE_EQ(state.opacity, 0.5) << frame;
    }
    // The stack-only getter has to agree with the full state, since callers may use either one.
    EXPECT_EQ(d.getResolvedLayerFxStack(5, 0), d.getResolvedLayerFxState(5, 0).stack);

    // The canvas and the panels may ask through the meta-object system.
    LayerFxResolved invoked;
    // A direct connection runs the call at once in this thread, which a return value needs. The
    // call fails if the method is not invokable or if the names of the argument or return types do
    // not match.
    ASSERT_TRUE(QMetaObject::invokeMethod(&d, "getResolvedLayerFxState", Qt::DirectConnection,
                                          Q_RETURN_ARG(LayerFxResolved, invoked), Q_ARG(int, 5),
                                          Q_ARG(int, 0)));
    EXPECT_DOUBLE_EQ(invoked.opacity, d.getResolvedLayerFxState(5, 0).opacity);
}

TEST_F(LayerFxState, StepAmountOfTheLayersKeyHoldsPoses)
{
    setFxKey(0, {layerBlur(0)}, 1.0, InterpolationOptions::Linear);
    // A target blur of 11 over a divisor of 11 makes the blur equal to the stepped offset, so the
    // expected value reads as the offset itself.
    setFxKey(10, {layerBlur(11)}, 1.0, InterpolationOptions::Linear);
    // The step amount belongs to the content key at frame 0, not to the effect key there.
    d.layers[0].frames[0].tweenStepAmount = 3;
    // Offset 5 with step 3 becomes 3; the span is 10, so t = 3 / 11.
    EXPECT_NEAR(d.getResolvedLayerFxState(5, 0).stack[0].blurRadius, 3.0, 1e-12);
}

// Two opacity keys made by the layer effect commands, as the Effects tab makes them: the stack
// set at frame 0 with a linear tween, the opacity set to 0.4 at frame 10. The in-betweens take
// the opacity of the linear progress over the key distance, t = offset / 11.
TEST_F(LayerFxState, OpacityKeysMadeByTheCommandsBlendOnTheInBetweens)
{
    d.layers[0].frames.clear();
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[10] = Frame();
    d.activeLayer = 0;
    d.playhead = 0;
    // The commands work on the active layer and the playhead, so both must be set before each
    // call.
    d.layerFxStackSet({layerBlur(4)}, InterpolationOptions::Linear, 1.0);
    d.playhead = 10;
    d.layerFxOpacitySet(0, 0.4, false);
    // Each command should leave one key, at 0 and at 10. Without the second key there would be no
    // span to blend over.
    ASSERT_EQ(d.layers[0].layerFxKeyframes.size(), 2u);
    for (int frame : {2, 5, 9}) {
        const LayerFxResolved state = d.getResolvedLayerFxState(frame, 0);
        EXPECT_NEAR(state.opacity, 1.0 - 0.6 * frame / 11.0, 1e-12) << frame;
        ASSERT_EQ(state.stack.size(), 1u) << frame;
        // The blur stays at 4 through the whole span, so changing the opacity at frame 10 must not
        // disturb the stack. At frame 5 the opacity is 1 - 0.6 * 5/11, about 0.727.
        EXPECT_DOUBLE_EQ(state.stack[0].blurRadius, 4.0) << frame;
    }
    EXPECT_DOUBLE_EQ(d.getResolvedLayerFxState(10, 0).opacity, 0.4);
}

// Effect keys at a clip-only diamond take no step amount from it (a file may give a diamond one):
// keys at 4 and 14 over the content key at 0, the diamond at 4 holding step 3. Frame 5 is offset
// 1 of the span, t = 1 / 11, not held at the key's value.
TEST_F(LayerFxState, AnEffectKeyOnADiamondTweensWithoutTheDiamondsStep)
{
    d.layers[0].frames.clear();
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[20] = Frame();
    Frame diamond;
    // This flag is what sets the diamond apart from a content key. If its step of 3 were applied,
    // offset 1 would round down to 0 and the result would be opacity 1 and blur 0.
    diamond.clipOnlyChange = true;
    diamond.tweenStepAmount = 3;
    d.layers[0].frames[4] = diamond;
    setFxKey(4, {layerBlur(0)}, 1.0, InterpolationOptions::Linear);
    setFxKey(14, {layerBlur(11)}, 0.0, InterpolationOptions::Linear);
    const LayerFxResolved state = d.getResolvedLayerFxState(5, 0);
    EXPECT_NEAR(state.opacity, 1.0 - 1.0 / 11.0, 1e-12);
    ASSERT_EQ(state.stack.size(), 1u);
    EXPECT_NEAR(state.stack[0].blurRadius, 1.0, 1e-12);
}

TEST_F(LayerFxState, HoldAndBeforeTheFirstKey)
{
    setFxKey(2, {layerBlur(0)}, 0.8, InterpolationOptions::Hold);
    setFxKey(10, {layerBlur(10)}, 0.5, InterpolationOptions::Linear);
    // Before the first key the layer has no effects and full opacity; the first key's 0.8 does not
    // reach backwards.
    EXPECT_TRUE(d.getResolvedLayerFxState(1, 0).stack.empty());
    EXPECT_DOUBLE_EQ(d.getResolvedLayerFxState(1, 0).opacity, 1.0);
    // Hold keeps the earlier key's blur and opacity up to frame 9, the last one before the next
    // key.
    for (int frame : {2, 6, 9}) {
        const LayerFxResolved state = d.getResolvedLayerFxState(frame, 0);
        EXPECT_DOUBLE_EQ(state.stack[0].blurRadius, 0.0) << frame;
        EXPECT_DOUBLE_EQ(state.opacity, 0.8) << frame;
    }
}

TEST_F(LayerFxState, UnpairedEffectsAndEmptyStacks)
{
    // The blur is second in this key and first in the next, so the two must be paired by type
    // rather than by position. The glow has no partner and stays unchanged until the next key
    // drops it.
    setFxKey(0, {layerGlow(), layerBlur(0)}, 1.0, InterpolationOptions::Linear);
    setFxKey(10, {layerBlur(10)}, 1.0, InterpolationOptions::Linear);
    const LayerFxResolved between = d.getResolvedLayerFxState(5, 0);
    ASSERT_EQ(between.stack.size(), 2u);
    EXPECT_EQ(between.stack[0], layerGlow());
    EXPECT_GT(between.stack[1].blurRadius, 0.0);
    EXPECT_EQ(d.getResolvedLayerFxState(10, 0).stack.size(), 1u);

    d.layers[0].layerFxKeyframes.clear();
    // An empty stack at the first key gives the effect nothing to blend from. The glow therefore
    // appears in full from frame 1, while frame 0 still shows the key's own empty stack.
    setFxKey(0, {}, 1.0, InterpolationOptions::Linear);
    setFxKey(10, {layerGlow()}, 1.0, InterpolationOptions::Linear);
    EXPECT_TRUE(d.getResolvedLayerFxState(0, 0).stack.empty());
    for (int frame : {1, 9})
        EXPECT_EQ(d.getResolvedLayerFxState(frame, 0).stack, std::vector<FigureFx>{layerGlow()})
            << "no fade in";
}

TEST_F(LayerFxState, ClipsGiveTheStackAndKeysOnlyTheOpacity)
{
    // The clip covers frame 5, so its glow replaces the keyed blur and carries the clip's id. The
    // opacity still comes from the keys: 1 - 5/11, about 0.545.
    FxClip clip;
    clip.id = 4;
    clip.scope = FxClipScope::Layer;
    clip.type = FigureFxGlow;
    clip.layer = 0;
    clip.in = 0;
    clip.out = 20;
    d.layers[0].fxClips.push_back(clip);
    setFxKey(0, {layerBlur(0)}, 1.0, InterpolationOptions::Linear);
    setFxKey(10, {layerBlur(10)}, 0.0, InterpolationOptions::Linear);
    const LayerFxResolved state = d.getResolvedLayerFxState(5, 0);
    ASSERT_EQ(state.stack.size(), 1u);
    EXPECT_EQ(state.stack[0].type, FigureFxGlow);
    EXPECT_EQ(state.stack[0].clipId, 4);
    EXPECT_NEAR(state.opacity, 1.0 - 5.0 / 11.0, 1e-12);
}

TEST_F(LayerFxState, BadLayerGivesAnEmptyStackAtFullOpacity)
{
    // The key on layer 0 has a distinct opacity and blur, so falling back to layer 0 for a bad
    // index would show up. Index 1 is just past the only layer.
    setFxKey(0, {layerBlur(3)}, 0.3, InterpolationOptions::Hold);
    for (int layer : {-1, 1, 9}) {
        const LayerFxResolved state = d.getResolvedLayerFxState(0, layer);
        EXPECT_TRUE(state.stack.empty()) << layer;
        EXPECT_DOUBLE_EQ(state.opacity, 1.0) << layer;
        EXPECT_TRUE(d.getResolvedLayerFxStack(0, layer).empty());
    }
    // With no layers left, even index 0 is out of range and must give the same defaults.
    d.layers.clear();
    EXPECT_DOUBLE_EQ(d.getResolvedLayerFxState(0, 0).opacity, 1.0);
}

} // namespace
