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
