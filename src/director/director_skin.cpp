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

// Pending: the rig, its rigidity map and the live poses come with the skinning subsystem; until
// then no host is armed and no picture is skinned, so there is nothing to show.
std::vector<SkinOverlayBone> Director::skinBindOverlay() const
{
    return {};
}

SkinPaintOverlay Director::skinBindPaintOverlay() const
{
    return {};
}

std::vector<SkinGuideLine> Director::skinPoseGuideLines() const
{
    return {};
}
