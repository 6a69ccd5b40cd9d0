#pragma once

// The numbers the effect passes derive from an effect's stored values, kept apart from GL so that
// they can be checked without a context.

// Samples around a ring of `widthPx` pixels: one per pixel of circumference, 16 to 512.
int fxRingSampleCount(double widthPx);
// Trail samples of a directional blur `lengthPx` long: the nearest integer (halves away from
// zero), 0 below 1, at most 64.
int fxDirectionalBlurSampleCount(double lengthPx);

// Where a gaussian blur of `radius` pixels runs: tier 0 full, 1 half, 2 quarter size (a tier is
// taken only when its targets exist), and the radius of each pass there (at most 64).
struct FxGaussianTier
{
    int tier = 0;
    double passRadius = 0.0;
};
FxGaussianTier fxGaussianTier(double radius, bool halfReady, bool quarterReady);

// Seconds at a frame for the animated effects: a rate below 2 counts as 1.
double fxSecondsAtFrame(int frame, int framesPerSecond);
