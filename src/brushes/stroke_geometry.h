#pragma once

struct Segment;

// Segment taper shapes shared by the stroke sampler, the ink placement and the eraser.
namespace StrokeGeometry {

// True when any of the segment's start, middle or end taper differs from 1 by more than 1e-9.
bool segmentHasExplicitTaper(const Segment& segment);

// The taper factor at t (clamped to 0..1): taperStart at 0, taperMiddle at ½ (with its sign),
// taperEnd at 1, with zero slope at both ends.
double segmentTaperFactorAt(const Segment& segment, double t);

} // namespace StrokeGeometry
