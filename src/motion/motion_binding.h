#ifndef VK_MOTION_MOTION_BINDING_H
#define VK_MOTION_MOTION_BINDING_H

#include "face/generated_mouth.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

// The body parts a segment can be bound to; they index a binding's part arrays.
enum MotionPart : int {
    MotionPartHead = 0,
    MotionPartTorso = 1,
    MotionPartLeftUpperArm = 2,
    MotionPartLeftLowerArm = 3,
    MotionPartLeftHand = 4,
    MotionPartRightUpperArm = 5,
    MotionPartRightLowerArm = 6,
    MotionPartRightHand = 7,
    MotionPartLeftUpperLeg = 8,
    MotionPartLeftLowerLeg = 9,
    MotionPartLeftFoot = 10,
    MotionPartRightUpperLeg = 11,
    MotionPartRightLowerLeg = 12,
    MotionPartRightFoot = 13,
    MotionPartUpperTorso = 14,
};
constexpr int kMotionPartCount = 15;
// The head and the torso follow the camera; automatic binding leaves every other part it maps
// without a source.
constexpr bool motionPartFollowsCamera(int part)
{
    return part == MotionPartHead || part == MotionPartTorso;
}
constexpr int kMotionLimbCount = 6; // head, torso, left arm, right arm, left leg, right leg
constexpr int kGeneratedMouthStyleCount = 11;
constexpr int kMouthShapeSlotCount = 5; // rest, open, smile, round, closed

struct MotionMouthButton
{
    double pos = 0.0; // morph stop position
    int pad = 0;      // controller button
    bool operator==(const MotionMouthButton&) const = default;
};

struct MotionMouthKey
{
    double pos = 0.0;
    int key = 0;
    bool operator==(const MotionMouthKey&) const = default;
};

struct MotionFrameKey
{
    int frame = 0;
    int key = 0;
    bool operator==(const MotionFrameKey&) const = default;
};

struct MotionExpression
{
    int segment = -1;
    QString channel;
    int source = 0;
    int speed = 90;
    bool operator==(const MotionExpression&) const = default;
};

// How one figure is driven by motion capture, a game controller and keys.
struct MotionBinding
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MotionBinding(const MotionBinding& other);
    MotionBinding(MotionBinding&& other) noexcept;
    MotionBinding& operator=(const MotionBinding& other);
    MotionBinding& operator=(MotionBinding&& other) noexcept;
    ~MotionBinding();

    MotionBinding();

    int figure = -1;
    std::array<int, kMotionPartCount> partSegment;
    // The rest offset of each part (authored angle minus the performer's angle at rest), set by
    // matching the rest pose and kept in the file; the drive does not turn by it yet.
    std::array<double, kMotionPartCount> partOffset;
    std::array<bool, kMotionLimbCount> limbHoldFlags;
    std::array<int, kMotionPartCount> partPad;
    bool rest = false;
    int leftEye = -1;
    int rightEye = -1;
    int leftEyePad = 0;
    int rightEyePad = 0;
    int blink = -1;
    QString blinkChannel;
    int blinkPad = 0;
    int blinkSkew = 0;
    int turn = -1;
    QString turnChannel;
    int turnPad = 0;
    int turnSpeed = 90;
    int nod = -1;
    QString nodChannel;
    int nodPad = 0;
    int nodSpeed = 90;
    int mouth = -1;
    bool mouthImage = false;
    bool mouthClip = true;
    bool mouthLips = false;
    int mouthLipStyle = 0;
    int mouthHold = 1;
    bool mouthOpenClosed = false;
    int mouthOpenButton = 0;
    std::array<GeneratedMouthLook, kGeneratedMouthStyleCount> mouthLooks;
    std::map<QString, int> morphSources;
    std::array<int, kMouthShapeSlotCount> mouthFrames;
    std::vector<MotionMouthButton> mouthButtons;
    std::vector<MotionMouthKey> mouthKeys;
    std::vector<MotionFrameKey> frameKeys;
    std::vector<MotionExpression> expressions;

    // The saved form of the hold flags: bit k set when flag k is off.
    int limbHoldMask() const;
    void setLimbHoldMask(int mask);

    bool operator==(const MotionBinding&) const = default;
};

#endif // VK_MOTION_MOTION_BINDING_H
