// Decoding of capture images near the playhead arrives with the stop-motion subsystem.
#include "director/director.h"

void Director::invalidateStopMotionImageWindow()
{}
void Director::manageStopMotionImages()
{}
void Director::cancelStopMotionDecodeWorkers()
{}
