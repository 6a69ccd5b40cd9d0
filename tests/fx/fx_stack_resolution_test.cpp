/*
 * Checks how effect clips and stored effect stacks are combined into the list of effects that
 * applies at a frame, and how edits to that list reach the clips again. Resolving and overlaying
 * go from clips to stack: an entry takes its clip's id, values and eye, plus a flag telling
 * whether the frame lies inside the clip. Stamping and the eye writers go the other way, creating,
 * pruning or updating clips to match a stack. Particle emitters are the exception throughout:
 * their values and span live in the stored entry, so they fill the slots that filter clips leave
 * free.
 */
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"

#include <gtest/gtest.h>

namespace {

// Sets only what pairing and ordering look at. Range, layer, figure, eye and properties keep their
// defaults, so a test states just the ones it depends on; a clip whose out is left unset has no
// end in these tests.
FxClip resolutionClip(int id, FxClipScope scope, int type, int stack)
{
    FxClip c;
    c.id = id;
    c.scope = scope;
    c.type = type;
    c.stack = stack;
    return c;
}

// An end before the start, such as -1, means the emitter never stops. The clip id is left unset,
// which reads back as -1.
SceneFx storedEmitter(int id, int start, int end)
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particleEmitterId = id;
    fx.particleStartFrame = start;
    fx.particleEndFrame = end;
    return fx;
}

std::vector<int> sceneTypes(const std::vector<SceneFx>& stack)
{
    std::vector<int> types;
    for (const SceneFx& fx : stack)
        types.push_back(fx.type);
    return types;
}

} // namespace

TEST(FxStackResolution, AFiguresClipsReplaceItsStoredStack)
{
    FxClip clip = resolutionClip(3, FxClipScope::Figure, FigureFxGlow, 0);
    clip.figure = 7;
    clip.layer = 0;
    clip.in = 10;
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowStrength = 2.5;
    seedFigureFxProperties(clip, glow);
    const std::vector<FxClip> clips = {clip};

    // Three entries shrinking to one shows that the clips replace the stack rather than being
    // appended or merged.
    std::vector<FigureFx> stack(3); // whatever was stored
    resolveFigureFxStack(stack, clips, 5, 7);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].type, FigureFxGlow);
    EXPECT_EQ(stack[0].clipId, 3);
    // Frame 5 lies before the clip's in of 10. The entry is still listed with its values and only
    // flagged, so callers must test inRange before drawing.
    EXPECT_FALSE(stack[0].inRange);
    EXPECT_EQ(stack[0].glowStrength, 2.5);
    // The previous result is passed back in, so resolving again must refresh the entry instead of
    // adding a second one. Frames may be fractional: 10.5 is past the in of 10.
    resolveFigureFxStack(stack, clips, 10.5, 7);
    EXPECT_TRUE(stack[0].inRange);

    // A figure without clips keeps its stored stack.
    std::vector<FigureFx> other(2);
    other[1].type = FigureFxWave;
    const std::vector<FigureFx> before = other;
    resolveFigureFxStack(other, clips, 5, 8);
    EXPECT_EQ(other, before);
    EXPECT_TRUE(other[0].inRange && other[1].inRange);
}

TEST(FxStackResolution, EnergyClipsWithoutALightningColourStrikeInTheChargePaint)
{
    FigureFx energy;
    energy.type = FigureFxEnergy;
    energy.auraColor = QColor(10, 20, 30);
    energy.auraGradient = GradientData(QColor(10, 20, 30));
    FxClip clip = resolutionClip(1, FxClipScope::Figure, FigureFxEnergy, 0);
    clip.figure = 2;
    seedFigureFxProperties(clip, energy);
    // With both ids gone the clip has no lightning colour of its own and no whole target point, so
    // the resolver has to take the colour from the charge paint and the target from its separate X
    // property.
    std::erase_if(clip.properties, [](const FxProperty& p) {
        return p.id == "auraLightningColor" || p.id == "auraTarget";
    });
    FxProperty x;
    x.id = "auraTargetX";
    x.animated = true;
    FxValue a, b;
    a.v = 0;
    b.v = 40;
    // The value runs from 0 at frame 0 to 40 at frame 10, so frame 5 is halfway and gives 20.
    // There is no matching Y property, and Y resolves to 0.
    x.keys = {{0, a, 1}, {10, b, 1}};
    clip.properties.push_back(x);

    std::vector<FigureFx> stack;
    resolveFigureFxStack(stack, {clip}, 5, 2);
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_EQ(stack[0].auraLightningColor, QColor(10, 20, 30));
    // The gradient has to follow the charge paint along with the plain colour, or the two would
    // disagree about the strike's paint.
    EXPECT_EQ(stack[0].auraLightningGradient, stack[0].auraGradient);
    EXPECT_EQ(stack[0].auraLightningGradient.primaryColor(), QColor(10, 20, 30));
    EXPECT_DOUBLE_EQ(stack[0].auraTarget.x(), 20.0);
    EXPECT_DOUBLE_EQ(stack[0].auraTarget.y(), 0.0);
}

TEST(FxStackResolution, LayerClipsGiveOneEntryEachAndOverlaysPairByPosition)
{
    // The clips are listed against their stack order, and clip 9 has Figure scope, so the result
    // shows both sorting by stack index and filtering by scope.
    std::vector<FxClip> clips = {resolutionClip(5, FxClipScope::Layer, FigureFxBlur, 1),
                                 resolutionClip(4, FxClipScope::Layer, FigureFxGlow, 0),
                                 resolutionClip(6, FxClipScope::Layer, FigureFxWave, 0),
                                 resolutionClip(9, FxClipScope::Figure, FigureFxBlur, 0)};
    clips[0].layer = 2;
    clips[1].layer = -1;
    clips[2].layer = 1;
    // A clip with in and out both at 3 has ended by frame 4, yet it keeps its entry and is only
    // marked out of range.
    clips[0].out = 3;
    clips[0].in = 3;
    // Layer 2 gets its own clip 5 and also clip 4, whose layer is -1 and so applies to any layer
    // asked for. Clip 6 belongs to layer 1 and is left out.
    const std::vector<FigureFx> stack = layerFxStackFromClips(clips, 2, 4);
    ASSERT_EQ(stack.size(), 2u);
    EXPECT_EQ(stack[0].clipId, 4);
    EXPECT_EQ(stack[1].clipId, 5);
    EXPECT_TRUE(stack[0].inRange);
    EXPECT_FALSE(stack[1].inRange);
    // Asking for layer -1 takes the clips of all layers. Clips 4 and 6 both have index 0 and both
    // stay, unlike scene filters, where one index yields one entry.
    EXPECT_EQ(layerFxStackFromClips(clips, -1, 4).size(), 3u);

    // Overlay of a keyed layer stack: the Glow at 0 pairs with clip 4 by type and position, the
    // Blur at 1 with clip 5; an entry of another type at 0 finds nothing and stays.
    std::vector<FigureFx> keyed(2);
    keyed[0].type = FigureFxGlow;
    keyed[1].type = FigureFxBlur;
    keyed[1].enabled = false;
    overlayFigureFxClipProperties(keyed, clips, -1, 4);
    EXPECT_EQ(keyed[0].clipId, 4);
    EXPECT_EQ(keyed[1].clipId, 5);
    EXPECT_TRUE(keyed[1].enabled) << "the clip's eye";
    EXPECT_FALSE(keyed[1].inRange);
}

TEST(FxStackResolution, FilterClipsAndStoredEntriesShareTheSlots)
{
    const SceneFx emitterA = storedEmitter(1, 0, -1);
    const SceneFx emitterB = storedEmitter(2, 0, -1);
    std::vector<FxClip> clips = {resolutionClip(1, FxClipScope::Scene, SceneFxGrain, 0),
                                 resolutionClip(2, FxClipScope::Scene, SceneFxVhs, 2),
                                 resolutionClip(3, FxClipScope::Scene, SceneFxParticles, 1)};
    // The filters hold slots 0 and 2, so the stored emitter drops into the gap at 1. The Particles
    // clip adds no entry itself, otherwise there would be four.
    EXPECT_EQ(sceneTypes(sceneFxStackFromFilterClips(clips, {emitterA}, 0)),
              (std::vector<int>{SceneFxGrain, SceneFxParticles, SceneFxVhs}));
    // Now the filters hold 0 and 1, leaving no gap, so both emitters follow at 2 and 3 in their
    // stored order.
    clips[1].stack = 1;
    const std::vector<SceneFx> ffee = sceneFxStackFromFilterClips(clips, {emitterA, emitterB}, 0);
    EXPECT_EQ(sceneTypes(ffee),
              (std::vector<int>{SceneFxGrain, SceneFxVhs, SceneFxParticles, SceneFxParticles}));
    EXPECT_EQ(ffee[2].particleEmitterId, 1);
    EXPECT_EQ(ffee[1].tweenType, 1);
    EXPECT_EQ(ffee[1].clipId, 2);

    // Two filter clips at one index: the higher id is drawn.
    const std::vector<FxClip> twins = {resolutionClip(9, FxClipScope::Scene, SceneFxNoise, 0),
                                       resolutionClip(4, FxClipScope::Scene, SceneFxInvert, 0)};
    const std::vector<SceneFx> drawn = sceneFxStackFromFilterClips(twins, {}, 0);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].clipId, 9);
}

TEST(FxStackResolution, AHugeStoredStackIndexCostsNoEmptySlots)
{
    // A damaged file may store any index: the walk must not visit two billion empty slots.
    std::vector<FxClip> clips = {resolutionClip(1, FxClipScope::Scene, SceneFxGrain, 0),
                                 resolutionClip(2, FxClipScope::Scene, SceneFxNoise, 2000000000),
                                 resolutionClip(3, FxClipScope::Scene, SceneFxInvert, -5),
                                 resolutionClip(4, FxClipScope::Scene, SceneFxVhs, 2147483647)};
    const std::vector<SceneFx> stack =
        sceneFxStackFromFilterClips(clips, {storedEmitter(1, 0, -1)}, 3);
    EXPECT_EQ(sceneTypes(stack),
              (std::vector<int>{SceneFxGrain, SceneFxParticles, SceneFxNoise, SceneFxVhs}))
        << "a negative index names no slot";
}

TEST(FxStackResolution, StoredEmittersAreLiveByTheirSpan)
{
    struct Case
    {
        int start, end;
        bool perpetual;
        int duration;
        double frame;
        bool live;
    };
    // An end before the start leaves the span open, while a real end is inclusive: 20 is live, 21
    // is not. A perpetual emitter with a duration lives from start up to, but not including, start
    // plus duration: 10 + 20 = 30, so 29.7 is live and 30 is not. A duration of 0 sets no limit.
    const Case cases[] = {
        {10, 5, false, 0, 9, false},    {10, 5, false, 0, 10, true},   {10, 5, false, 0, 1e6, true},
        {10, 20, false, 0, 20, true},   {10, 20, false, 0, 21, false}, {10, -1, true, 20, 29, true},
        {10, -1, true, 20, 29.7, true}, {10, -1, true, 20, 30, false}, {10, -1, true, 0, 900, true},
        {0, -1, false, 0, 0, true},     {0, -1, false, 0, -1, false},
    };
    for (const Case& c : cases) {
        SceneFx fx = storedEmitter(1, c.start, c.end);
        fx.particleIsPerpetual = c.perpetual;
        fx.particlePerpetualDurationFrames = c.duration;
        EXPECT_EQ(storedSceneFxInRange(fx, c.frame), c.live) << c.start << " " << c.frame;
        // The filter takes slot 0, which puts the emitter last, so back() reads the emitter's
        // flag. Both routes must agree on the span.
        const std::vector<FxClip> filter = {resolutionClip(1, FxClipScope::Scene, 1, 0)};
        EXPECT_EQ(sceneFxStackFromFilterClips(filter, {fx}, c.frame).back().inRange, c.live);
    }
}

TEST(FxStackResolution, SceneOverlayWritesFiltersAndMarksEveryPairedEntry)
{
    FxClip grain = resolutionClip(1, FxClipScope::Scene, SceneFxGrain, 0);
    SceneFx g;
    g.type = SceneFxGrain;
    g.grainStrength = 0.8;
    seedSceneFxProperties(grain, g);
    grain.in = 5;
    FxClip emitterClip = resolutionClip(2, FxClipScope::Scene, SceneFxParticles, 1);
    emitterClip.in = 20;
    std::vector<SceneFx> stack(3);
    stack[0].type = SceneFxGrain;
    stack[1] = storedEmitter(1, 0, -1);
    stack[1].clipId = 2;
    stack[2].type = SceneFxNoise; // no clip
    const SceneFx emitterBefore = stack[1];
    // Grain has no clip id yet and pairs by type and position. At frame 6 its clip, starting at 5,
    // is running, while the emitter's clip, starting at 20, is not.
    overlaySceneFxClipProperties(stack, {grain, emitterClip}, 6);
    EXPECT_EQ(stack[0].grainStrength, 0.8);
    EXPECT_TRUE(stack[0].inRange);
    EXPECT_EQ(stack[1], emitterBefore) << "emitters take no clip values";
    EXPECT_FALSE(stack[1].inRange);
    EXPECT_EQ(stack[2].clipId, -1);
    EXPECT_TRUE(stack[2].inRange);
}

TEST(FxStackResolution, StampingPairsMakesAndPrunes)
{
    // The figure case: the second entry's id names another figure's clip, so it pairs by type and
    // position or gets a clip of its own; the other figure's clip stays.
    std::vector<FxClip> clips = {resolutionClip(4, FxClipScope::Figure, FigureFxGlow, 0),
                                 resolutionClip(5, FxClipScope::Figure, FigureFxBlur, 1)};
    clips[0].figure = 3;
    clips[1].figure = 8;
    std::vector<FigureFx> stack(2);
    stack[0].type = FigureFxGlow;
    stack[1].type = FigureFxBlur;
    stack[1].clipId = 5;
    stack[1].blurRadius = 33;
    int next = 10;
    // The Glow pairs with clip 4, which is moved to layer 1. The Blur finds no clip of figure 3,
    // so it gets id 10 from the counter, which advances to 11 so that ids stay unique.
    stampFigureFxClipIds(stack, clips, next, 1, 3, true);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(stack[0].clipId, 4);
    EXPECT_EQ(stack[1].clipId, 10);
    EXPECT_EQ(next, 11);
    EXPECT_EQ(clips[0].layer, 1);
    EXPECT_EQ(clips[2].figure, 3);
    EXPECT_EQ(clips[2].stack, 1);
    EXPECT_EQ(readFigureFxProperty(stack[1], "blurRadius"), clips[2].properties[0].staticValue)
        << "new clips are seeded";
    EXPECT_EQ(clips[1].id, 5) << "another figure's clip is never removed";

    // An empty figure stack without createMissing drops that figure's clips only.
    std::vector<FigureFx> empty;
    stampFigureFxClipIds(empty, clips, next, 1, 3, false);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].id, 5);

    // An empty scene stack without createMissing removes nothing; emitters never get clips.
    std::vector<FxClip> scene = {resolutionClip(1, FxClipScope::Scene, SceneFxGrain, 0)};
    std::vector<SceneFx> none;
    int sceneNext = 2;
    // Unlike the figure case above, an empty scene stack is not taken as a request to delete.
    stampSceneFxClipIds(none, scene, sceneNext, false);
    EXPECT_EQ(scene.size(), 1u);
    // The emitter still counts as a position, so the default entry after it, an Invert, gets a
    // clip at stack index 1.
    std::vector<SceneFx> sceneStack = {storedEmitter(1, 0, -1), SceneFx()};
    stampSceneFxClipIds(sceneStack, scene, sceneNext, true);
    ASSERT_EQ(scene.size(), 1u) << "the Grain clip is pruned, the Invert one made";
    EXPECT_EQ(scene[0].id, 2);
    EXPECT_EQ(scene[0].stack, 1);
    EXPECT_EQ(sceneStack[0].clipId, -1);
    EXPECT_EQ(sceneStack[1].clipId, 2);

    // Layer case: clips of other layers stay; the layer's unmatched clips go.
    std::vector<FxClip> layerClips = {resolutionClip(1, FxClipScope::Layer, FigureFxBlur, 0),
                                      resolutionClip(2, FxClipScope::Layer, FigureFxGlow, 0),
                                      resolutionClip(3, FxClipScope::Layer, FigureFxWave, 1)};
    layerClips[0].layer = 0;
    layerClips[1].layer = 1;
    layerClips[2].layer = -1;
    std::vector<FigureFx> layerStack(1); // a Blur
    int layerNext = 4;
    // Clip 3 has layer -1, which counts as belonging to layer 0 here, so it is pruned for want of
    // a Wave entry. Clip 2 is on layer 1 and is left alone.
    stampLayerFxClipIds(layerStack, layerClips, layerNext, 0, false);
    ASSERT_EQ(layerClips.size(), 2u);
    EXPECT_EQ(layerClips[0].id, 1);
    EXPECT_EQ(layerClips[1].id, 2);
    EXPECT_EQ(layerStack[0].clipId, 1);
}

TEST(FxStackResolution, EyesAreWrittenBackToTheirClips)
{
    std::vector<FxClip> clips = {resolutionClip(1, FxClipScope::Layer, FigureFxBlur, 0),
                                 resolutionClip(2, FxClipScope::Scene, SceneFxParticles, 0),
                                 resolutionClip(3, FxClipScope::Scene, SceneFxGrain, 1)};
    std::vector<FigureFx> figures(1);
    figures[0].clipId = 1;
    figures[0].enabled = false;
    writeFigureFxClipEnabled(clips, figures);
    EXPECT_FALSE(clips[0].enabled);
    std::vector<SceneFx> scene = {storedEmitter(1, 0, -1), SceneFx()};
    scene[0].clipId = 2;
    scene[0].enabled = false;
    // This entry is an Invert while clip 3 is a Grain, so the eye is written by clip id alone,
    // without comparing types.
    scene[1].clipId = 3;
    scene[1].enabled = false;
    writeSceneFxClipEnabled(clips, scene);
    EXPECT_TRUE(clips[1].enabled) << "emitters are skipped";
    EXPECT_FALSE(clips[2].enabled);
}
