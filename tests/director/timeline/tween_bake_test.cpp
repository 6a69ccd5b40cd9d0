// Baking every in-between of a range into keys across several layers: which layers take part,
// how the undo history holds the bake, and the Hold the keys get while motion content is laid.
#include "director/frame_edit_fixture.h"

namespace {

using vktest::KeyList;

constexpr int kBakeLinear = 1;
constexpr int kBakeHold = 0;

struct TweenBakeFixture : vktest::FrameEditFixture
{
    static KeyList every(int from, int to)
    {
        KeyList keys;
        for (int f = from; f <= to; ++f)
            keys.push_back(f);
        return keys;
    }
};

// Layer 0 keys {0, 5, 10}, layer 1 keys {0, 4}, layer 2 keys {0, 10} locked, layer 3 keys {0, 10}
// hidden. Baking 0..10 fills the in-betweens of layers 0 (1-4, 6-9) and 1 (1-3: past its last key
// nothing tweens), leaves the locked and the hidden layer alone, and is one step: one Undo brings
// both baked layers back, one Redo bakes both again.
TEST_F(TweenBakeFixture, BakingSeveralLayersIsOneStepAndSparesLockedAndHiddenOnes)
{
    setKeys({0, 5, 10}, 0);
    setKeys({0, 4}, 1);
    setKeys({0, 10}, 2);
    setKeys({0, 10}, 3);
    d.layers[2].locked = true;
    d.layers[3].visible = false;
    d.activeLayer = 1;
    d.currentFrame = 4;
    d.selectedFrames = {4};

    d.materializeTweenSlotsInAbsRange(0, 10);
    EXPECT_EQ(keysOf(0), every(0, 10));
    EXPECT_EQ(keysOf(1), every(0, 4));
    EXPECT_EQ(keysOf(2), (KeyList{0, 10})) << "a locked layer is left alone";
    EXPECT_EQ(keysOf(3), (KeyList{0, 10})) << "a hidden layer is left alone";
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_EQ(d.currentFrame, 4);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{4}));
    EXPECT_EQ(key(7, 0).tweenType, kBakeLinear) << "a baked key keeps its span's tween type";

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(0), (KeyList{0, 5, 10}));
    EXPECT_EQ(keysOf(1), (KeyList{0, 4})) << "one Undo takes back the whole bake";

    Undo::instance().redo();
    EXPECT_EQ(keysOf(0), every(0, 10));
    EXPECT_EQ(keysOf(1), every(0, 4)) << "one Redo bakes both layers again";
}

// Baking only the listed layers, in a range that starts inside a span.
TEST_F(TweenBakeFixture, BakingTheListedLayersStaysInTheRange)
{
    setKeys({0, 10}, 0);
    setKeys({0, 10}, 1);
    d.materializeTweenSlotsInAbsRangeForLayers(3, 6, {1});
    EXPECT_EQ(keysOf(0), (KeyList{0, 10})) << "an unlisted layer is left alone";
    EXPECT_EQ(keysOf(1), (KeyList{0, 3, 4, 5, 6, 10}));
    const int records = undoCount();
    d.materializeTweenSlotsInAbsRangeForLayers(6, 3, {0, 1});
    EXPECT_EQ(keysOf(0), (KeyList{0, 10})) << "a range that ends before it starts bakes nothing";
    EXPECT_EQ(undoCount(), records);
}

// While motion content is laid onto the timeline, keys {0, 3} baked over 0..3 become 0, 1, 2, 3;
// each of 0, 1 and 2 is followed by a key on the next frame and so holds, key 3 (nothing at 4)
// keeps its own type; no undo record is made.
TEST_F(TweenBakeFixture, BakingWhileMotionContentIsLaidHoldsEachKeyFollowedByAnother)
{
    setKeys({0, 3}, 0);
    const int records = undoCount();
    d.applyingMotionClip = true;
    d.materializeTweenSlotsInAbsRange(0, 3);
    d.applyingMotionClip = false;
    ASSERT_EQ(keysOf(0), every(0, 3));
    EXPECT_EQ(key(0).tweenType, kBakeHold);
    EXPECT_EQ(key(1).tweenType, kBakeHold);
    EXPECT_EQ(key(2).tweenType, kBakeHold);
    EXPECT_EQ(key(3).tweenType, kBakeLinear);
    EXPECT_EQ(undoCount(), records);
}

} // namespace
