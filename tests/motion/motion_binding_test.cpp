/*
 * Pins the state of a freshly built MotionBinding, so unbound parts, eyes and mouth frames read -1
 * rather than a valid id 0. The other tests turn the hold flags into a mask and back, and compare
 * the starting mouth looks with their style defaults.
 */
#include "motion/motion_binding.h"

#include <gtest/gtest.h>

TEST(MotionBinding, Defaults)
{
    const MotionBinding binding;
    EXPECT_EQ(binding.figure, -1);
    for (int part = 0; part < kMotionPartCount; ++part) {
        EXPECT_EQ(binding.partSegment[part], -1);
        EXPECT_EQ(binding.partOffset[part], 0.0);
        EXPECT_EQ(binding.partPad[part], 0);
    }
    for (int slot = 0; slot < kMouthShapeSlotCount; ++slot)
        EXPECT_EQ(binding.mouthFrames[slot], -1);
    for (int id : {binding.leftEye, binding.rightEye, binding.blink, binding.turn, binding.nod,
                   binding.mouth})
        EXPECT_EQ(id, -1);
    EXPECT_EQ(binding.turnSpeed, 90);
    EXPECT_EQ(binding.nodSpeed, 90);
    EXPECT_TRUE(binding.mouthClip);
    EXPECT_EQ(binding.mouthHold, 1);
    EXPECT_EQ(binding.limbHoldMask(), 0);
    EXPECT_TRUE(binding.morphSources.empty());
    EXPECT_EQ(MotionExpression().speed, 90);
}

TEST(MotionBinding, LimbHoldMask)
{
    MotionBinding binding;
    binding.limbHoldFlags[0] = false;
    binding.limbHoldFlags[5] = false;
    // A cleared flag sets its bit: flags 0 and 5 give 1 + 32 = 33, and nothing cleared gives 0.
    EXPECT_EQ(binding.limbHoldMask(), 33);
    MotionBinding read;
    read.setLimbHoldMask(33);
    // Comparing whole bindings also shows that reading the mask back changes no other compared
    // field.
    EXPECT_TRUE(read == binding);
}

TEST(MotionBinding, MouthLooksStartAtTheirStyleDefaults)
{
    const MotionBinding binding;
    for (int style = 0; style < kGeneratedMouthStyleCount; ++style)
        EXPECT_TRUE(binding.mouthLooks[style] == defaultGeneratedMouthLook(style)) << style;
    EXPECT_EQ(binding.mouthLooks[1].fill.alpha(), 0);
    EXPECT_EQ(binding.mouthLooks[10].line.alpha(), 0);
}
