#pragma once

#include "motion/motion_library.h"
#include "motion/pose_sample.h"

#include <vector>

// An action acted out in front of the camera: one reduced pose per tracker result, turned on
// request into a library clip (two side views of 2D limb angles, root motion in metres).

// The 17 joints a take tracks, each from one landmark of the tracker's body model. "Left" and
// "right" are the performer's own sides.
enum TakeJoint : int {
    TakeNose = 0,
    TakeLeftShoulder = 1,
    TakeRightShoulder = 2,
    TakeLeftElbow = 3,
    TakeRightElbow = 4,
    TakeLeftWrist = 5,
    TakeRightWrist = 6,
    TakeLeftIndex = 7,
    TakeRightIndex = 8,
    TakeLeftHip = 9,
    TakeRightHip = 10,
    TakeLeftKnee = 11,
    TakeRightKnee = 12,
    TakeLeftAnkle = 13,
    TakeRightAnkle = 14,
    TakeLeftFootIndex = 15,
    TakeRightFootIndex = 16,
};
constexpr int kTakeJointCount = 17;

// One reduced tracked pose.
struct TakeFrame
{
    float time = 0.0f;       // seconds since the recording started
    bool valid = false;      // the tracker reported a body pose
    bool facesLeft = true;   // the nose is well left of the hip centre in the image
    bool frontal = false;    // the shoulders are wide against the torso: facing the camera
    float rootOffset[2]{};   // metres from the take's first hip position, x right, y up (build)
    bool hipsSeen = false;   // a hip was visible
    float hipCentre[2]{};    // hip centre in image pixels, y down
    float legReach = 0.0f;   // longest hip-to-foot distance in pixels
    float legLength = 0.85f; // leg length in metres from the world landmarks
    double joints[kTakeJointCount][2]{}; // normalized image position (0..1, y down)
    bool visible[kTakeJointCount]{};
    // The picture's width over its height: limb angles are measured in the picture's pixels, as
    // the live drive measures them, not in the stretched 0..1 units.
    float aspect = 1.0f;
};

// The body regions a captured action drives.
struct CaptureRegions
{
    bool head = true;
    bool torso = true;
    bool leftArm = true;
    bool rightArm = true;
    bool leftLeg = true;
    bool rightLeg = true;

    bool operator==(const CaptureRegions&) const = default;
};

// The pose of one tracker result, for the live stick figure (time 0; only `valid`, `joints` and
// `visible` are filled).
TakeFrame captureFrame(const PoseSample& sample);

// A frame at any time between the frames (sorted by time): joints seen in both neighbours are
// blended, the rest come from the nearer one; outside the range the end frame.
TakeFrame sampleTakeFrames(const std::vector<TakeFrame>& frames, float time);

class CaptureTake
{
public:
    void clear() { frames_.clear(); }
    // Keeps at most one frame every 0.03 s: a sample sooner after the last one is dropped.
    void append(const PoseSample& sample, float seconds);
    // Stores a frame as it is, without the timing rule (a take put together elsewhere).
    void appendFrame(const TakeFrame& frame) { frames_.push_back(frame); }

    // Frames first..last (both included) as a library clip, only `samples` and `duration`
    // filled; empty for a bad range or fewer than two posed frames spanning any time. The facing
    // is decided by majority and written through `facesLeft` (when given), or read from it when
    // `useGivenFacing` is set.
    MotionLibraryClip build(int first, int last, bool loop, float seamSeconds,
                            const CaptureRegions& regions, bool* facesLeft,
                            bool useGivenFacing) const;

    int count() const { return int(frames_.size()); }
    bool empty() const { return frames_.empty(); }
    const std::vector<TakeFrame>& frames() const { return frames_; }

private:
    std::vector<TakeFrame> frames_;
};
