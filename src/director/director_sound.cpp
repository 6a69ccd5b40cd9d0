// The mixed sound track and sound previews arrive with the sound subsystem.
#include "director/director.h"

void Director::invalidateSoundTrackCache()
{}
void Director::updateSoundPreviewPlayhead()
{}
