#include "fx/fx_clips.h"

#include <gtest/gtest.h>

TEST(FxClips, ShiftMovesRangeAndKeys)
{
    FxClip clip;
    clip.in = 10;
    clip.out = 20;
    shiftFxClipFrames(clip, 15, -30);
    EXPECT_EQ(clip.in, 10);
    EXPECT_EQ(clip.out, 0);

    FxClip open;
    open.in = 10;
    open.out = -1;
    shiftFxClipFrames(open, 0, 5);
    EXPECT_EQ(open.in, 15);
    EXPECT_EQ(open.out, -1);

    FxClip keyed;
    FxProperty p;
    p.id = "blurRadius";
    FxValue a, b;
    a.v = 1;
    b.v = 2;
    p.keys = {{5, a, 1}, {10, b, 3}};
    keyed.properties = {p, FxProperty{}};
    FxClip unchanged = keyed;
    shiftFxClipFrames(unchanged, 0, 0);
    EXPECT_TRUE(unchanged == keyed);

    shiftFxClipFrames(keyed, 10, -5);
    ASSERT_EQ(keyed.properties[0].keys.size(), 1u);
    EXPECT_EQ(keyed.properties[0].keys[0].f, 5);
    EXPECT_EQ(keyed.properties[0].keys[0].value.v, 2);
    EXPECT_EQ(keyed.properties[0].keys[0].tween, 3);
    EXPECT_TRUE(keyed.properties[0].animated);
    EXPECT_FALSE(keyed.properties[1].animated);
}

TEST(FxClips, TheNthClipOfATypeCountsInStackOrderThenByIdAmongThoseTheFilterPasses)
{
    auto clip = [](int id, int type, int stack, FxClipScope scope, int figure) {
        FxClip c;
        c.id = id;
        c.type = type;
        c.stack = stack;
        c.scope = scope;
        c.figure = figure;
        return c;
    };
    // Type 2 in (stack, id) order: 3, 4, 5, 1.
    const std::vector<FxClip> clips = {
        clip(5, 2, 1, FxClipScope::Layer, -1), clip(3, 2, 0, FxClipScope::Figure, 7),
        clip(4, 2, 1, FxClipScope::Layer, -1), clip(9, 3, 0, FxClipScope::Layer, -1),
        clip(1, 2, 2, FxClipScope::Figure, 8)};
    const std::function<bool(const FxClip&)> layerOnly = [](const FxClip& c) {
        return c.scope == FxClipScope::Layer;
    };
    const std::function<bool(const FxClip&)> figure8 = [](const FxClip& c) {
        return c.scope == FxClipScope::Figure && c.figure == 8;
    };
    struct Case
    {
        int type;
        int occurrence;
        std::function<bool(const FxClip&)> pass;
        int id; // -1: none
    };
    const Case cases[] = {{2, 0, {}, 3},        {2, 1, {}, 4},         {2, 2, {}, 5},
                          {2, 3, {}, 1},        {2, 4, {}, -1},        {3, 0, {}, 9},
                          {-1, 0, {}, -1},      {2, -1, {}, -1},       {2, 0, layerOnly, 4},
                          {2, 1, layerOnly, 5}, {2, 2, layerOnly, -1}, {2, 0, figure8, 1},
                          {3, 0, figure8, -1}};
    for (const Case& c : cases) {
        const FxClip* found = findFxClipByTypeOccurrence(clips, c.type, c.occurrence, c.pass);
        EXPECT_EQ(found ? found->id : -1, c.id) << c.type << " " << c.occurrence;
    }
}

TEST(FxClips, RetimingAKeyMovesItsValueAndTweenAndReplacesAKeyThere)
{
    FxValue one, two, three;
    one.v = 1;
    two.v = 2;
    three.v = 3;
    FxProperty p;
    p.animated = true;
    p.keys = {{2, one, 1}, {5, two, 2}, {9, three, 3}};

    // Between two keys: the list stays in frame order.
    ASSERT_TRUE(retimeFxPropertyKey(p, 2, 7));
    ASSERT_EQ(p.keys.size(), 3u);
    EXPECT_EQ(p.keys[0].f, 5);
    EXPECT_EQ(p.keys[1].f, 7);
    EXPECT_EQ(p.keys[1].value.v, 1);
    EXPECT_EQ(p.keys[1].tween, 1);
    EXPECT_EQ(p.keys[2].f, 9);

    // Onto a key: that key is replaced.
    ASSERT_TRUE(retimeFxPropertyKey(p, 5, 9));
    ASSERT_EQ(p.keys.size(), 2u);
    EXPECT_EQ(p.keys[1].f, 9);
    EXPECT_EQ(p.keys[1].value.v, 2);
    EXPECT_EQ(p.keys[1].tween, 2);

    // The only key left moves and the property stays animated.
    FxProperty single;
    single.animated = true;
    single.keys = {{4, one, 0}};
    ASSERT_TRUE(retimeFxPropertyKey(single, 4, 0));
    ASSERT_EQ(single.keys.size(), 1u);
    EXPECT_EQ(single.keys[0].f, 0);
    EXPECT_TRUE(single.animated);

    // Refused: no key at from, equal frames, a negative frame; nothing changes.
    const std::vector<FxValueKey> before = p.keys;
    EXPECT_FALSE(retimeFxPropertyKey(p, 3, 4));
    EXPECT_FALSE(retimeFxPropertyKey(p, 7, 7));
    EXPECT_FALSE(retimeFxPropertyKey(p, 7, -1));
    EXPECT_FALSE(retimeFxPropertyKey(p, -1, 7));
    EXPECT_EQ(p.keys, before);
}
