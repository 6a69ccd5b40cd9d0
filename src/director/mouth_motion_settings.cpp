/*
 * Reads and edits the mouth settings in the motion binding of the first selected figure. Setters
 * leave the scene unmarked when the value is already stored, and the read path only searches, so
 * looking never adds a binding.
 */
#include "director/mouth_motion_settings.h"

#include "director/director.h"
#include "director/motion_queries.h"

namespace {

MotionBinding* bindingToEdit(Director& d)
{
    const int id = selectedMotionFigureId(d);
    // Points at the binding itself, so the setters' writes need no copying back.
    return id < 0 ? nullptr : &d.motionBindingFor(id);
}

} // namespace

const MotionBinding* motionBinding(const Director& d)
{
    const auto found = d.motionBindings.find(selectedMotionFigureId(d));
    return found == d.motionBindings.end() ? nullptr : &found->second;
}

void setMotionMouthOpenClosed(Director& d, bool on)
{
    MotionBinding* binding = bindingToEdit(d);
    if (!binding || binding->mouthOpenClosed == on)
        return;
    binding->mouthOpenClosed = on;
    d.setSceneDirty();
}

void setMotionMouthOpenButton(Director& d, int button)
{
    MotionBinding* binding = bindingToEdit(d);
    if (!binding || binding->mouthOpenButton == button)
        return;
    binding->mouthOpenButton = button;
    d.setSceneDirty();
}
