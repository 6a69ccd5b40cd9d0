#pragma once

#include "face/mouth_pose.h"
#include "face/mouth_setup_rules.h"

#include <QPointF>

#include <vector>

class Figure;
struct MotionBinding;
struct MotionFilter;
struct PoseSample;

// Moves the lip contours (image pixels) into a mouth-centred frame: origin at the outer centroid,
// x along the corner line, the mouth 72 units wide, y squashed into -32..32. `scale` remembers the
// mouth width between calls (jumps up at once, creeps down); null uses this call's width. False,
// with both outputs empty, when the outer contour has under 8 points or no width.
bool normalizeMouthContour(const std::vector<QPointF>& outer, const std::vector<QPointF>& inner,
                           std::vector<QPointF>& outerOut, std::vector<QPointF>& innerOut,
                           double* scale);

// The thirteen mouth signals from the sample's blendshape scores; `readMouthSignals` also keeps
// each raw value in the filter's channels under its name.
void mouthSignalsFromBlendshapes(MouthSignals& faceSignals, const PoseSample& sample);
void readMouthSignals(MouthSignals& faceSignals, const PoseSample& sample, MotionFilter& filter);

// The eight cartoon amounts from the blendshapes and the normalised contours, against the
// performer's resting mouth kept in the filter, each smoothed with `alpha`.
MouthPose trackCartoonMouth(const PoseSample& sample, const std::vector<QPointF>& outerNorm,
                            const std::vector<QPointF>& innerNorm, MotionFilter& filter,
                            double alpha);
// The cartoon amounts from the blendshapes alone, without baselines or smoothing.
void mouthPoseFromSignals(MouthPose& pose, const MouthSignals& faceSignals, float openFloor,
                          float frownFloor);
// The two below are the tracking's interface for callers that want one part of the pose: the
// program's own drive and meter read the whole of `trackCartoonMouth`.
MouthPose cameraMouthPose(const PoseSample& sample, float openFloor);
// The opening of the normalised contours alone, 0..1, against the filter's resting gap.
float generatedMouthOpen(const std::vector<QPointF>& outerNorm,
                         const std::vector<QPointF>& innerNorm, MotionFilter& filter);

// A controller button or keys play the figure's mouth, so the camera leaves it alone.
bool mouthOwnedByController(const MotionBinding& binding, const Figure& figure);
