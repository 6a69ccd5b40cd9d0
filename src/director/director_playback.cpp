// Playback itself (timers, sound, frame pacing) arrives with the playback subsystem; until then
// the play commands only flip the playing state so the controls reflect it.
#include "director/director.h"

void Director::togglePlay()
{
    playing = !playing;
    playFrameLimit = 0;
}

void Director::shortPlay()
{
    playing = true;
    playFrameLimit = 10;
}

void Director::playFifty()
{
    playing = true;
    playFrameLimit = 50;
}
