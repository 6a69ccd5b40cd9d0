// Motion capture arrives with the motion subsystem.
#include "director/director.h"

void Director::clearMotionCapture()
{
    motionCaptureRunning = false;
}

void Director::saveTimelineAction()
{
    // Actions are saved to the motion library once it exists.
}

bool Director::motionSkipsAnchors(int) const
{
    // Motion capture drives no figure until the motion subsystem exists.
    return false;
}
