#pragma once

#include "face/generated_mouth.h"
#include "face/mouth_pose.h"

struct Segment;

// The per-style numbers of the parametric mouth (Line, Bean, Toothy, Grimfang, Triangle, Big,
// Stitched).
struct MouthShapeParams
{
    double smileScale = 1.0;
    int outlinePoints = 14;
    double scale = 1.0;
    double liftScale = 1.0;
    double jawScale = 1.0;
    double squareness = 0.0; // 0 rounds the jaw, 1 makes it a V
    double tongueWidth = 0.72;
    double tongueBase = 0.3;
    bool forceTeeth = false;
    bool forceTongue = false;
};

enum class ParametricMouthMode { Plain, Grimfang, Triangle, Stitched };

// What the parametric builders share: the look-adjusted pose and the outline's measures.
struct MouthGeometry
{
    MouthPose pose; // open, smile, round, smirk and wide adjusted by the look
    double halfWidth = 0.0;
    double lift = 0.0;
    double jawDrop = 0.0;
    double scale = 1.0;
    double squareness = 0.0;

    double curve(double t) const;
    double upper(double t) const; // the top of the opening
    double jaw(double t) const;   // the bottom of the opening
};

MouthShapeParams parametricMouthParams(int style);
ParametricMouthMode parametricMouthMode(int style);

void drawParametricMouth(Segment& segment, const MouthShapeParams& params, ParametricMouthMode mode,
                         const GeneratedMouthLook& look, const MouthPose& pose);
void drawCartoonLipsMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose);
void drawPixelMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose);
void drawLedMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose);
