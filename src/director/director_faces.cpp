// Lip sync and generated faces. The mouth and eye clips and the lip-sync window arrive with
// that subsystem.
#include "director/director.h"

void Director::createMouth(bool)
{}
void Director::createEyes(bool)
{}
void Director::openLipSyncPopup()
{}
