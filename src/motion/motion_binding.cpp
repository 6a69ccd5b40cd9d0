/*
 * Sets up a binding with nothing bound and converts its limb hold flags to and from their saved
 * mask.
 */
#include "motion/motion_binding.h"

MotionBinding::MotionBinding(const MotionBinding& other) = default;
MotionBinding::MotionBinding(MotionBinding&& other) noexcept = default;
MotionBinding& MotionBinding::operator=(const MotionBinding& other) = default;
MotionBinding& MotionBinding::operator=(MotionBinding&& other) noexcept = default;
MotionBinding::~MotionBinding() = default;

MotionBinding::MotionBinding()
{
    // Unbound must be -1, as 0 would pass the drives' `id < 0` tests as a segment.
    partSegment.fill(-1);
    partOffset.fill(0.0);
    limbHoldFlags.fill(true);
    partPad.fill(0);
    mouthFrames.fill(-1);
    for (int style = 0; style < kGeneratedMouthStyleCount; ++style)
        mouthLooks[static_cast<size_t>(style)] = defaultGeneratedMouthLook(style);
}

int MotionBinding::limbHoldMask() const
{
    int mask = 0;
    // Bits are inverted, so mask 0 means all flags on; flags 0 and 2 off give 5.
    for (int i = 0; i < kMotionLimbCount; ++i)
        if (!limbHoldFlags[static_cast<size_t>(i)])
            mask |= 1 << i;
    return mask;
}

void MotionBinding::setLimbHoldMask(int mask)
{
    for (int i = 0; i < kMotionLimbCount; ++i)
        limbHoldFlags[static_cast<size_t>(i)] = (mask & (1 << i)) == 0;
}
