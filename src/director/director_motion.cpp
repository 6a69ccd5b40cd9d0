// Clearing the live motion state with the project.
#include "director/director.h"

#include "motion/motion_tracker.h"
#include "seams/clock.h"

void Director::clearMotionCapture()
{
    // The whole live state goes back to that of a fresh session; the motion settings stay until
    // a project brings its own.
    motion.recording = false;
    motion.following = false;
    motion.cameraOn = false;
    closeMotionWebcam();
    motion.armedPart = -1;
    motion.armedFace = 0;
    motionBindings.clear();
    motion.drive = MotionDrive();
    motion.filter = MotionFilter();
    motion.takeSnapshot.clear();
    motion.heldKeys.clear();
    if (motion.tracker || motionCaptureRunning)
        (motion.tracker ? *motion.tracker : MotionTracker::instance()).setRunning(false);
    if (motion.timer)
        motion.timer->stop();
    motionCaptureRunning = false;
}
