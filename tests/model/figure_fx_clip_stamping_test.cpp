/*
 * Follows the effect stack of one figure and its clips through stamping, removing an effect and
 * remounting, with clipId tying each effect to its clip.
 */
#include "model/figure_fx_clip_stamping.h"

#include <gtest/gtest.h>

namespace {

TEST(FigureFxClips, StampsRemountsAndFinds)
{
    std::vector<FxClip> clips(1);
    clips[0].id = 4;
    clips[0].figure = 3;
    clips[0].stack = 0;
    clips[0].type = 1;
    EXPECT_TRUE(hasFigureFxClips(clips, 3));
    EXPECT_FALSE(hasFigureFxClips(clips, -1));
    EXPECT_FALSE(hasFigureFxClips(clips, 5));

    std::vector<FigureFx> stack(2);
    stack[0].type = 1;
    stack[1].type = 2;
    int next = 10;
    // Effect 0 matches clip 4 and takes its id; effect 1 has no clip, so one is made with id 10.
    stampFigureFxClipIds(stack, clips, next, 0, 3, true);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(stack[0].clipId, 4);
    EXPECT_EQ(stack[1].clipId, 10);
    EXPECT_EQ(next, 11);
    EXPECT_EQ(clips[1].stack, 1);

    stack.erase(stack.begin());
    // The remaining effect keeps id 10, so its clip moves to stack 0 and clip 4 is dropped.
    stampFigureFxClipIds(stack, clips, next, 0, 3, true);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].id, 10);
    EXPECT_EQ(clips[0].stack, 0);

    remountFigureFxClips(clips, 3, 8);
    EXPECT_EQ(clips[0].figure, 8);
    // A negative target leaves the clips where they are.
    remountFigureFxClips(clips, 8, -1);
    EXPECT_EQ(clips[0].figure, 8);
}

} // namespace
