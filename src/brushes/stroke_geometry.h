#pragma once

#include <QPainterPath>
#include <QPointF>

#include <vector>

struct Segment;

// Geometry of brushed segments and of sample runs: segment tapers and the filled outline of a run
// of (point, width) samples with round caps and rounded joints.
namespace StrokeGeometry {

struct StrokeSample
{
    QPointF point;
    double width = 0.0; // full width in scene units
};

// Appends samples along the path at the given full width: 8 to 196 steps by its length and the
// quality (0..1, finer when higher), the end point left out when `skipLast`; a point closer than
// 0.001 to the last sample held is not appended. An empty path adds nothing.
void appendCenterlineSamples(const QPainterPath& path, double width, double quality,
                             std::vector<StrokeSample>& samples, bool skipLast);
// Evens out the widths by weighted neighbour means (strength 0..1 sets the reach and the passes)
// and eases both ends towards their neighbours. Nothing for strength 0.001 or less or fewer than
// 3 samples.
void smoothSampleWidths(std::vector<StrokeSample>& samples, double strength);
// Multiplies every width by the segment's taper quartic at its place along the run.
void applySegmentTaperToSamples(std::vector<StrokeSample>& samples, const Segment& segment,
                                bool closed);
// The taper of the preset taper brushes: widths pulled towards their mean, and both ends eased
// down to `minFraction` over `fraction` of the run.
void applyTaperToSamples(std::vector<StrokeSample>& samples, double minFraction, double fraction);

// Any of the three taper values differs from 1 by more than 1e-9.
bool segmentHasExplicitTaper(const Segment& segment);
// The taper quartic at t (clamped to [0, 1]): start value at 0, middle value (with its sign) at
// 1/2, end value at 1, flat at both ends.
double segmentTaperFactorAt(const Segment& segment, double t);
// The same quartic for explicit values, t not clamped.
double taperQuartic(double start, double middle, double end, double t);

// The unit direction of an open run's end, measured over a reach of a few widths so that a tiny
// last edge does not decide it; (0, 0) for fewer than 2 samples or a degenerate reach.
QPointF stableOpenEndTangent(const std::vector<StrokeSample>& samples, bool atStart);
void stabilizeShortOpenEndTangents(const std::vector<StrokeSample>& samples,
                                   std::vector<QPointF>& tangents);

// The filled outline (winding fill) around the samples: an open run with round caps, or a closed
// band. Empty for fewer than 2 samples.
QPainterPath buildOutlineFromSamples(const std::vector<StrokeSample>& samples, bool closed);

} // namespace StrokeGeometry
