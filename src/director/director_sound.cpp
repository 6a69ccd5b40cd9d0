// The mixed sound track and sound previews arrive with the sound subsystem.
#include "director/director.h"

void Director::invalidateSoundTrackCache()
{}
void Director::playTimelineSoundAtAbs(int)
{}
void Director::stopAllSounds()
{}
void Director::updateSoundPreviewPlayhead()
{}

void Director::splitSoundAtPlayhead()
{
    // Sound clips are split once the sound subsystem keeps them.
}
