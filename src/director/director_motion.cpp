// Motion capture arrives with the motion subsystem.
#include "director/director.h"

void Director::clearMotionCapture()
{
    motionCaptureRunning = false;
    // The bindings belong to the scene being left; the motion settings stay until a project
    // brings its own.
    motionBindings.clear();
}

void Director::saveTimelineAction()
{
    // Actions are saved to the motion library once it exists.
}

bool Director::tryMotionAssignAt(const QPointF&)
{
    // No motion binding waits for a segment pick until motion capture exists.
    return false;
}
