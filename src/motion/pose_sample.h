#ifndef VK_MOTION_POSE_SAMPLE_H
#define VK_MOTION_POSE_SAMPLE_H

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <vector>

// One landmark of the tracker's 33-point body model: x and y in 0..1 across the processed frame
// (y downwards), z as the tracking library gives it, and a confidence 0..1.
struct PoseLandmark
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float visibility = 0.0f;
};

constexpr int kPoseLandmarkCount = 33;

// What the tracker found in one camera frame. A default sample has every flag false, every number
// zero and every container empty.
struct PoseSample
{
    bool poseValid = false; // the first pose has 29 or more landmarks
    bool faceValid = false; // blendshapes, 468+ face landmarks or a head matrix were found
    int imageWidth = 0;     // size of the processed (downscaled) frame; 0 when not prepared
    int imageHeight = 0;
    std::array<PoseLandmark, kPoseLandmarkCount> landmarks{};
    std::array<PoseLandmark, kPoseLandmarkCount> worldLandmarks{};
    bool worldValid = false;
    std::map<QString, float> blendshapes; // by category name; the first occurrence wins
    bool hasPitch = false;
    float pitch = 0.0f; // head nod, radians
    bool hasYaw = false;
    float yaw = 0.0f; // head turn, radians
    bool lipsValid = false;
    std::vector<QPointF> outerLips; // 20 points: 0 and 10 the corners, 5 upper middle, 15 lower
    std::vector<QPointF> innerLips;
    // Detection time in milliseconds, rising strictly from one detection to the next (0 for the
    // first one and for frames that were not detected).
    qint64 timestampMs = 0;
};

#endif // VK_MOTION_POSE_SAMPLE_H
