// Lip sync and generated faces. The mouth and eye clips and the lip-sync window arrive with
// that subsystem.
#include "director/director.h"

void Director::createMouth(bool)
{}
void Director::createEyes(bool)
{}
void Director::openLipSyncPopup()
{}

void Director::migrateLegacyMouthSetups()
{
    // Placeholder: the motion bindings whose older mouth fields this moves into the image
    // groups and clips arrive with motion capture; until then no binding has any.
}
