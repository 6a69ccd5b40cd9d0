#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

// The seventeen tween types that keys store as an int (0 Hold .. 16 Wiggle): their labels, their
// eased progress and their timing curves for the motion-path editor. No state.
namespace InterpolationOptions {

enum Preset {
    Hold = 0,
    Linear = 1,
    EaseIn = 2,
    EaseOut = 3,
    EaseInOut = 4,
    FastEaseIn = 5,
    FastEaseOut = 6,
    FastEaseInOut = 7,
    BounceOut = 8,
    BackOut = 9,
    BackIn = 10,
    BackInOut = 11,
    ElasticOut = 12,
    Stepped = 13,
    Telegraph = 14,
    Shake = 15,
    Wiggle = 16,
};

constexpr int kPresetCount = 17;

// The 17 untranslated labels in id order.
QStringList poseInterpolationLabels();
int clampTweenType(int id);
// True for the presets the motion-path editor offers (0..8 and 13..15).
bool isMotionPathInterpolationPreset(int id);
// Eased progress of a preset at t (clamped to 0..1, NaN counts as 0).
double progressAt(double t, int id);
// The one evaluation of the seventeen curves, on t as given: a tween may ask for a curve before its
// start or past its end, and the curves are evaluated there as written (only Shake clamps). The
// type goes through clampTweenType, so a negative type holds like Hold, as the tween-type combo
// boxes show it, and a type above Wiggle is Wiggle (linear). NaN counts as 0.
double easedProgress(double t, int id);
// The eased progress of the frame `offset` frames after a key whose span has `frames` in-between
// frames: with a step amount of 2 or more each pose is held for that many frames; a span without
// in-betweens gives the curve's middle.
double stepProgress(int frames, int offset, int id, int step);
// The preset's timing curve in a 1000 by 1000 box as a chain of cubic segments: a start point
// followed by groups of (control, control, end point), with flat lead-in and lead-out segments.
QList<QPointF> motionPathInterpolationPoints(int id);

} // namespace InterpolationOptions
