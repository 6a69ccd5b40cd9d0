// Motion capture arrives with the motion subsystem.
#include "director/director.h"

void Director::clearMotionCapture()
{
    motionCaptureRunning = false;
}
