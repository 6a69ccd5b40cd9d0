// Skinning commands of the Director. Rigs are bound and copied once the skinning subsystem
// exists.
#include "director/director.h"

void Director::skinApplyRigTo(SkinRigScope)
{}
