#ifndef VK_MOTION_MOTION_CAPTURE_SETTINGS_H
#define VK_MOTION_MOTION_CAPTURE_SETTINGS_H

// The live motion and take settings a project carries beside its motion bindings.
struct MotionCaptureSettings
{
    bool mirror = true;
    bool followPosition = false;
    int strengthPercent = 100; // 0 to 100
    int smoothingPercent = 0;  // 0 to 100
    bool recordVoice = false;
    bool countdownEnabled = true;
    int recordButton = 0;     // 0 none, else a controller control 7 to 18
    int recordStopFrame = -1; // zero-based frame index, -1 none

    bool operator==(const MotionCaptureSettings&) const = default;
};

#endif // VK_MOTION_MOTION_CAPTURE_SETTINGS_H
