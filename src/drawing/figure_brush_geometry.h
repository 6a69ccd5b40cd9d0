#pragma once

#include "brushes/stamp_centerline_sample.h"

#include <cstdint>
#include <vector>

class Figure;
class Utilities;
struct Segment;

// What a figure's brush geometry depends on, and the stamp centre lines of brushed segments.
namespace StrokeGeometry {

// A hash of everything the figure's brush outlines and stamps are built from; equal values mean
// cached placements still fit.
std::uint64_t figureBrushGeometrySignature(const Figure& figure, Utilities* utilities);
// Whether the segment is part of the figure's brush stroke.
bool segmentContributesToFigureBrush(const Figure& figure, const Segment& segment,
                                     Utilities* utilities);
// The stamp centre line of a brushed segment, cleared and filled.
void buildStampCenterlineSamples(const Figure& figure, const Segment& segment,
                                 double smoothingPercent, Utilities* utilities,
                                 std::vector<StampCenterlineSample>& samples);

} // namespace StrokeGeometry
