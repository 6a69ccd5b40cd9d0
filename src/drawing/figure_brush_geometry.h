#pragma once

#include "model/stamp_centerline_sample.h"

#include <QPainterPath>

#include <cstdint>
#include <vector>

class Figure;
class Utilities;
struct Segment;
struct StrokeBrushSettings;

// What a figure's brush geometry depends on, and the stamp centre lines of brushed segments.
namespace StrokeGeometry {

// A hash of everything the figure's brush outlines and stamps are built from; equal values mean
// cached placements still fit.
std::uint64_t figureBrushGeometrySignature(const Figure& figure, Utilities* utilities);
// A plain line or ellipse bone: no polyfill marker, no picture or clip on it.
bool segmentSupportsFigureBrush(const Segment& segment);
// Whether the segment is part of the figure's brush stroke: it supports the brush and is not
// drawn by its rubber chain instead.
bool segmentContributesToFigureBrush(const Figure& figure, const Segment& segment,
                                     Utilities* utilities);
// The line a brush follows along the segment: its rubber chain's centre line where it has one,
// else its own centre line; empty for ellipses (sampled from their ellipse instead).
QPainterPath buildBrushCenterlinePath(const Figure& figure, const Segment& segment,
                                      Utilities* utilities);
// The segment's own centre line from its start joint to its tip: a line, quadratic bend, arc or
// cubic. Empty when its parent is missing from the figure.
QPainterPath buildSegmentCenterlinePath(const Figure& figure, const Segment& segment,
                                        Utilities* utilities);
// The same centre line between joints the caller already knows (a figure's joint table).
QPainterPath buildSegmentCenterlineBetween(const Figure& figure, const Segment& segment,
                                           const QPointF& start, const QPointF& end, Utilities& u);
// The centre line of the rubber chain the segment belongs to; empty when it belongs to none.
QPainterPath rubberChainCenterlinePath(const Figure& figure, const Segment& segment, Utilities& u);
// The filled outline (winding rule) of the segment painted with the brush: sampled, smoothed,
// tapered or jittered by the brush, with round caps. A segment of no width takes
// `fallbackWidth`; with none either, or without a centre line, the outline is empty.
QPainterPath buildBrushSegmentOutline(const Figure& figure, const Segment& segment,
                                      const StrokeBrushSettings& settings, double smoothingPercent,
                                      Utilities* utilities, double fallbackWidth);
// The stamp centre line of a brushed segment, cleared and filled.
void buildStampCenterlineSamples(const Figure& figure, const Segment& segment,
                                 double smoothingPercent, Utilities* utilities,
                                 std::vector<StampCenterlineSample>& samples);

} // namespace StrokeGeometry
