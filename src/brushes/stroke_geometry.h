#pragma once

struct Segment;

namespace StrokeGeometry {

// True when any of the segment's three taper factors differs from 1 by more than 1e-9.
bool segmentHasExplicitTaper(const Segment& segment);

// The segment's taper at t (clamped to [0, 1]): a quartic through taperStart at 0, taperMiddle
// at 1/2 and taperEnd at 1, flat at both ends. The middle value keeps its sign.
double segmentTaperFactorAt(const Segment& segment, double t);

// The same quartic for explicit factors, t not clamped.
double taperQuartic(double start, double middle, double end, double t);

} // namespace StrokeGeometry
