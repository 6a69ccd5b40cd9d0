// Clearing one mapping of the selected figure's motion binding: a body part, an eye, a face
// drive or the mouth, and what each keeps.
#include "motion_scene.h"

#include "director/motion/motion_clear.h"

using namespace vkmotion;

using MotionClear = MotionScene;

TEST_F(MotionClear, APartLosesItsSegmentOffsetAndSource)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    struct Case
    {
        int segment;
        int source;
        bool changes;
    };
    // A segment or a source by itself is enough to make the clear act; -1 with 0 is the empty
    // state.
    for (const Case c :
         {Case{2, 3, true}, Case{-1, 2, true}, Case{2, 0, true}, Case{-1, 0, false}}) {
        binding.partSegment[MotionPartLeftHand] = c.segment;
        binding.partOffset[MotionPartLeftHand] = 0.25;
        binding.partPad[MotionPartLeftHand] = c.source;
        d.motion.armedPart = MotionPartLeftHand;
        // Reset every round: the flag left true by an earlier case would make the last one fail.
        d.sceneModified = false;
        clearMotionPart(d, MotionPartLeftHand);
        EXPECT_EQ(binding.partSegment[MotionPartLeftHand], -1);
        EXPECT_EQ(binding.partPad[MotionPartLeftHand], 0);
        EXPECT_EQ(d.sceneModified, c.changes) << c.segment << " " << c.source;
        // Nothing to clear leaves the offset and the armed part alone.
        EXPECT_EQ(binding.partOffset[MotionPartLeftHand], c.changes ? 0.0 : 0.25);
        EXPECT_EQ(d.motion.armedPart, c.changes ? -1 : int(MotionPartLeftHand));
    }
    // Out of range: nothing.
    binding.partSegment[0] = 1;
    // These two indexes lie just outside either end of the part range; slot 0 holds a 1 to show it
    // was not touched.
    clearMotionPart(d, -1);
    clearMotionPart(d, kMotionPartCount);
    EXPECT_EQ(binding.partSegment[0], 1);
}

TEST_F(MotionClear, FaceTargetsKeepTheirChannelsAndTheMouthItsKeys)
{
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));
    MotionBinding& binding = d.motionBindingFor(1);
    binding.blink = 2;
    binding.blinkPad = 9;
    binding.blinkChannel = QStringLiteral("Blink");
    binding.blinkSkew = 40;
    binding.leftEye = 1;
    binding.leftEyePad = -10;
    binding.mouth = 2;
    binding.mouthImage = true;
    binding.mouthOpenButton = 12;
    binding.mouthOpenClosed = true;
    binding.mouthButtons.push_back({0.5, 9});
    binding.mouthKeys.push_back({0.5, int(Qt::Key_M)});
    // Face targets count from 1 here, so the disarmed value is 0, where body parts use -1.
    d.motion.armedFace = 3;

    // Target 3 is the blink. The left eye is bound as well, to show that clearing one target
    // leaves its neighbour mapped.
    clearMotionFace(d, 3);
    EXPECT_EQ(binding.blink, -1);
    EXPECT_EQ(binding.blinkPad, 0);
    EXPECT_EQ(binding.blinkChannel, QStringLiteral("Blink"));
    EXPECT_EQ(binding.blinkSkew, 40);
    EXPECT_EQ(d.motion.armedFace, 0);
    EXPECT_EQ(binding.leftEye, 1);

    clearMotionFace(d, 1);
    EXPECT_EQ(binding.leftEye, -1);
    EXPECT_EQ(binding.leftEyePad, 0);

    clearMotionFace(d, 6);
    EXPECT_EQ(binding.mouth, -1);
    EXPECT_FALSE(binding.mouthImage);
    EXPECT_EQ(binding.mouthOpenButton, 0);
    EXPECT_FALSE(binding.mouthOpenClosed);
    EXPECT_TRUE(binding.mouthButtons.empty());
    // The controller's mouth entries go, but the keyboard entry stays.
    EXPECT_EQ(binding.mouthKeys.size(), 1u);

    // Nothing left to clear, or no such target: the scene stays as it is.
    d.sceneModified = false;
    // Targets 3 and 6 were cleared above, while 0 and 7 name none. The blink's leftover channel
    // and skew and the mouth's key must not count as something to clear.
    for (int target : {0, 3, 6, 7})
        clearMotionFace(d, target);
    EXPECT_FALSE(d.sceneModified);
}
