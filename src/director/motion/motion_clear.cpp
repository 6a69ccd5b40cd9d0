// Removing one mapping of the selected figure's motion binding, as the motion panel's clear
// buttons do.
#include "director/motion/motion_clear.h"

#include "director/core/director.h"
#include "director/motion/motion_queries.h"

namespace {

// Empties one row of the selected figure's stored binding, either a body part or a face target.
// Both entry points find the binding by the selected figure's id and return before the refresh
// when the row is already empty. They also disarm the row if it was waiting for a source. The
// scene mark and the panel refresh come last, so the panel reads the cleared state.
void refreshAfterClear(Director& d)
{
    d.setSceneDirty();
    if (d.motionPanel)
        d.motionPanel->refreshFromSelection();
}

} // namespace

void clearMotionPart(Director& d, int part)
{
    if (part < 0 || part >= kMotionPartCount)
        return;
    // An edit acts on the binding the panel shows, the automatic one included.
    ensureMotionAutoAssign(d);
    const int id = selectedMotionFigureId(d);
    const auto found = id < 0 ? d.motionBindings.end() : d.motionBindings.find(id);
    if (found == d.motionBindings.end())
        return;
    MotionBinding& binding = found->second;
    const std::size_t at = std::size_t(part);
    // A part can hold a source without a segment, so both must be empty before the call counts as
    // a no-op.
    if (binding.partSegment[at] < 0 && binding.partPad[at] == 0)
        return;
    binding.partSegment[at] = -1;
    binding.partOffset[at] = 0.0;
    binding.partPad[at] = 0;
    if (d.motion.armedPart == part)
        d.motion.armedPart = -1;
    refreshAfterClear(d);
}

void clearMotionFace(Director& d, int target)
{
    if (target < 1 || target > 6)
        return;
    const int id = selectedMotionFigureId(d);
    const auto found = id < 0 ? d.motionBindings.end() : d.motionBindings.find(id);
    if (found == d.motionBindings.end())
        return;
    MotionBinding& b = found->second;
    if (target == 6) {
        if (b.mouth < 0 && b.mouthButtons.empty() && b.mouthOpenButton == 0 && !b.mouthOpenClosed)
            return;
        b.mouth = -1;
        b.mouthImage = false;
        b.mouthButtons.clear();
        b.mouthOpenButton = 0;
        b.mouthOpenClosed = false;
    } else {
        // Both arrays are indexed by target - 1 and must keep the same order: target 4 clears turn
        // together with turnPad.
        int* segment[] = {&b.leftEye, &b.rightEye, &b.blink, &b.turn, &b.nod};
        int* source[] = {&b.leftEyePad, &b.rightEyePad, &b.blinkPad, &b.turnPad, &b.nodPad};
        const int k = target - 1;
        if (*segment[k] == -1 && *source[k] == 0)
            return;
        *segment[k] = -1;
        *source[k] = 0;
    }
    if (d.motion.armedFace == target)
        d.motion.armedFace = 0;
    refreshAfterClear(d);
}
