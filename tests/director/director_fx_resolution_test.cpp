/*
 * Checks how effect clips turn into the effects shown at a frame, for figures, layers and the
 * scene. The fixture stores plain effect stacks on two figures; each test then writes clips
 * straight into the layer or scene data and asks the Director for the resolved result. Values come
 * from a ramp keyed at frames 0 and 10, so frame 5 gives the midpoint. An effect outside its
 * clip's range stays in the stack and is only marked as not in range.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "geometry/geometry_test_figures.h"
#include "model/fx_property_catalog.h"

#include <gtest/gtest.h>

namespace {

Figure fxResolutionFigure(int id, std::vector<FigureFx> stack)
{
    Figure f = geomtest::figureWith({geomtest::bone(1, -1, QPointF(100, 0))}, QPointF(0, 0));
    f.id = id;
    f.fxStack = std::move(stack);
    return f;
}

// The keys sit on scene frames, not on offsets from a clip's start: the glow clip below begins at
// 10, yet its 0 to 4 ramp already reads 2.0 at frame 5.
FxProperty fxResolutionRamp(const char* id, double from, double to)
{
    FxProperty p;
    p.id = id;
    FxValue a, b;
    a.v = from;
    b.v = to;
    setFxPropertyKey(p, 0, a, 1);
    setFxPropertyKey(p, 10, b, 1);
    return p;
}

struct FxResolutionPath : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();

    void SetUp() override
    {
        d.layers.assign(1, Layer());
        Frame key;
        key.figures.push_back(fxResolutionFigure(1, std::vector<FigureFx>(3)));
        key.figures.push_back(fxResolutionFigure(2, std::vector<FigureFx>(2)));
        // The same key at 0 and 20 puts the frames asked for between two keys with equal figures
        // and stacks.
        d.layers[0].frames[0] = key;
        d.layers[0].frames[20] = key;
        d.invalidateFinalFrameCache();
    }
};

TEST_F(FxResolutionPath, TheShownFigureTakesItsStackFromItsClips)
{
    FxClip clip;
    clip.id = 3;
    clip.scope = FxClipScope::Figure;
    clip.type = FigureFxGlow;
    clip.layer = 0;
    clip.figure = 1;
    clip.in = 10;
    clip.properties.push_back(fxResolutionRamp("glowStrength", 0, 4));
    d.layers[0].fxClips.push_back(clip);
    // The clip was added to the layer directly, after SetUp had last cleared the cached frames.
    d.invalidateFinalFrameCache();

    const Frame early = d.getFinalFrame(5, 0, false);
    ASSERT_EQ(early.figures.size(), 2u);
    ASSERT_EQ(early.figures[0].fxStack.size(), 1u) << "the stored three give way to the clip";
    EXPECT_EQ(early.figures[0].fxStack[0].type, FigureFxGlow);
    EXPECT_FALSE(early.figures[0].fxStack[0].inRange);
    EXPECT_DOUBLE_EQ(early.figures[0].fxStack[0].glowStrength, 2.0);
    EXPECT_EQ(early.figures[1].fxStack.size(), 2u) << "a figure without clips keeps its stack";

    const Frame later = d.getFinalFrame(12, 0, false);
    EXPECT_TRUE(later.figures[0].fxStack[0].inRange);
    // Frame 12 lies past the ramp's last key at 10, so the last value holds.
    EXPECT_DOUBLE_EQ(later.figures[0].fxStack[0].glowStrength, 4.0);
}

TEST_F(FxResolutionPath, LayerClipsKeyTheirValues)
{
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Layer;
    clip.type = FigureFxBlur;
    clip.layer = 0;
    // Frame 5 lies inside the clip and reads halfway from 10 to 30; frame 9 is past the end, but
    // the entry can still be indexed.
    clip.out = 8;
    clip.properties.push_back(fxResolutionRamp("blurRadius", 10, 30));
    d.layers[0].fxClips.push_back(clip);
    const LayerFxResolved at5 = d.getResolvedLayerFxState(5, 0);
    ASSERT_EQ(at5.stack.size(), 1u);
    EXPECT_DOUBLE_EQ(at5.stack[0].blurRadius, 20.0);
    EXPECT_TRUE(at5.stack[0].inRange);
    EXPECT_FALSE(d.getResolvedLayerFxState(9, 0).stack[0].inRange);
}

TEST_F(FxResolutionPath, SceneFilterClipsAndKeyedEmittersShareTheShownStack)
{
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleEmitterId = 4;
    emitter.particleStartFrame = 10;
    // An end before the start means no end, which the check at frame 5000 relies on.
    emitter.particleEndFrame = 5;
    d.sceneKeys.fxKeys[0] = {emitter};
    FxClip grain;
    grain.id = 1;
    grain.scope = FxClipScope::Scene;
    grain.type = SceneFxGrain;
    // The clips ask for places 0 and 2 of the shown stack, which leaves place 1 to the keyed
    // emitter.
    grain.stack = 0;
    grain.properties.push_back(fxResolutionRamp("grainStrength", 0, 1));
    FxClip vhs = grain;
    vhs.id = 2;
    vhs.type = SceneFxVhs;
    vhs.stack = 2;
    // The copy brought the grain ramp along, and the second filter is meant to have no keyed
    // values.
    vhs.properties.clear();
    d.sceneKeys.sceneFxClips = {grain, vhs};

    const std::vector<SceneFx> shown = d.getDisplayPropKeyframe(5).sceneFx;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].type, SceneFxGrain);
    EXPECT_DOUBLE_EQ(shown[0].grainStrength, 0.5);
    EXPECT_EQ(shown[1].type, SceneFxParticles);
    EXPECT_FALSE(shown[1].inRange) << "the emitter starts at 10";
    EXPECT_EQ(shown[2].type, SceneFxVhs);
    EXPECT_TRUE(d.getDisplayPropKeyframe(5000).sceneFx[1].inRange) << "and runs for ever";
}

} // namespace
