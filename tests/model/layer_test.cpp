/*
 * Checks a layer's defaults, how it finds the key that governs a frame, and that copies are
 * independent. Figure keys and effect keys are both looked up by the last key at or before the
 * frame, with null before the first one.
 */
#include "model/layer.h"

#include "model_test_scene.h"

#include <gtest/gtest.h>

TEST(Layer, Defaults)
{
    const Layer layer;
    EXPECT_TRUE(layer.visible);
    EXPECT_FALSE(layer.locked);
    EXPECT_EQ(layer.role, 0);
    EXPECT_EQ(layer.color, QColor(53, 208, 239));
    EXPECT_TRUE(layer.name.isEmpty());
    EXPECT_TRUE(layer.frames.empty());
    EXPECT_TRUE(layer.layerFxKeyframes.empty());
    EXPECT_TRUE(layer.fxClips.empty());
    EXPECT_EQ(layer.nextFxClipId, 1);
    EXPECT_EQ(LayerFxKeyframe().stackOpacity, 1.0);
}

TEST(Layer, KeyInEffectAtAnyFrame)
{
    Layer layer;
    for (int frame : {-5, 0, 3, 100})
        EXPECT_EQ(layer.getActiveFrame(frame), nullptr);
    layer.frames[0] = vktest::frameWith({vktest::figureWith(1)});
    layer.frames[10] = vktest::frameWith({vktest::figureWith(2)});
    EXPECT_EQ(layer.getActiveFrame(-1), nullptr);
    // A key holds until the next one, so frame 9 still shows key 0. Addresses are compared, which
    // means the lookup has to return the stored frame itself and not a copy.
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(layer.getActiveFrame(frame), &layer.frames.at(0)) << frame;
    for (int frame : {10, 11, 5000})
        EXPECT_EQ(layer.getActiveFrame(frame), &layer.frames.at(10)) << frame;
    const Layer& constLayer = layer;
    EXPECT_EQ(constLayer.getActiveFrame(12), &layer.frames.at(10));
    EXPECT_EQ(layer.getKeyframePositions(), (std::vector<int>{0, 10}));
}

TEST(Layer, EffectKeys)
{
    Layer layer;
    layer.layerFxKeyframes[4] = LayerFxKeyframe();
    LayerFxKeyframe withStack;
    withStack.fxStack.push_back(FigureFx());
    layer.layerFxKeyframes[8] = withStack;
    EXPECT_EQ(layer.layerFxKeyframeAtOrBefore(3), nullptr);
    EXPECT_EQ(layer.layerFxKeyframeAtOrBefore(6), &layer.layerFxKeyframes.at(4));
    // The key at 4 is in effect on frame 6 but its stack is empty, and the stack lookup reports
    // that as null, just as if there were no key.
    EXPECT_EQ(layer.layerFxStackAtAbsFrame(6), nullptr);
    EXPECT_EQ(layer.layerFxStackAtAbsFrame(9), &layer.layerFxKeyframes.at(8).fxStack);
}

TEST(Layer, CopiesAreDeep)
{
    Layer source;
    source.name = "Ink";
    source.locked = true;
    source.role = 1;
    source.nextFxClipId = 4;
    source.frames[2] = vktest::frameWith({vktest::figureWith(1)});
    source.fxClips.push_back(FxClip());
    Layer copy(source);
    EXPECT_EQ(copy.name, "Ink");
    EXPECT_TRUE(copy.locked);
    EXPECT_EQ(copy.role, 1);
    EXPECT_EQ(copy.nextFxClipId, 4);
    EXPECT_EQ(copy.fxClips.size(), 1u);
    // Editing a figure through the copy must leave the source at id 1, so the two cannot share
    // frame data.
    copy.frames.at(2).figures[0].id = 50;
    EXPECT_EQ(source.frames.at(2).figures[0].id, 1);

    std::vector<Layer> layers{source, copy};
    // Erasing the first element moves the second into its place by assignment, so this covers
    // assignment as well as the copy constructor used above.
    layers.erase(layers.begin());
    EXPECT_EQ(layers[0].frames.at(2).figures[0].id, 50);
}
