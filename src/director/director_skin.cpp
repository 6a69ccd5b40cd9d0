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
