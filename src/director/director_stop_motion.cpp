// Decoding of capture images near the playhead arrives with the stop-motion subsystem.
#include "director/director.h"

void Director::invalidateStopMotionImageWindow()
{}
void Director::manageStopMotionImages()
{}
void Director::cancelStopMotionDecodeWorkers()
{}

void Director::deleteLastStopMotionCapture()
{
    // There are no captures to delete until capture storage exists.
}

void Director::rebuildStopMotionFromFolder()
{
    // Building a timeline from stills arrives with capture storage.
}
