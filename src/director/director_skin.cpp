// Skinning commands of the Director. Rigs are bound and copied once the skinning subsystem
// exists.
#include "director/director.h"

void Director::skinApplyRigTo(SkinRigScope)
{}

bool Director::takeSkinGuideDoubleClick()
{
    const bool taken = skinGuideDoubleClick;
    skinGuideDoubleClick = false;
    return taken;
}

// Pending: the painted rigidity and the pose guides come with the skinning engine.
SkinPaintOverlay Director::skinBindPaintOverlay() const
{
    return {};
}

std::vector<SkinGuideLine> Director::skinPoseGuideLines() const
{
    return {};
}
