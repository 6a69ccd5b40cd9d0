#ifndef VK_FACE_MOUTH_POSE_H
#define VK_FACE_MOUTH_POSE_H

#include <QString>

// What shape a mouth makes at one moment. All zero is the rest mouth.
struct MouthPose
{
    double open = 0.0;     // 0..1
    double smile = 0.0;    // -1..1
    double round = 0.0;    // 0..1
    double smirk = 0.0;    // -1..1
    double tongue = 0.0;   // 0..1
    double press = 0.0;    // 0..1
    double lowerLip = 0.0; // 0..1
    double wide = 0.0;     // 0..1

    bool operator==(const MouthPose&) const = default;
};

// The pose of a lip-sync cue name, compared exactly (callers trim and lower-case first). False,
// with the pose untouched, for an unknown name or a null pose.
bool mouthPoseForCue(const QString& cue, MouthPose* pose);

// One frame of a generated mouth clip: the cue whose pose it draws, the key its mouth setup maps
// to that frame, and the caption shown under it.
struct MouthClipShape
{
    const char* poseCue;
    const char* setupKey;
    const char* label;
};

inline constexpr int kMouthClipShapeCount = 10;
// The ten frames of a generated mouth clip, in frame order; frame 9 is the rest mouth.
extern const MouthClipShape mouthClipShapes[kMouthClipShapeCount];

#endif // VK_FACE_MOUTH_POSE_H
