/*
 * Decides whether morph deltas change anything and manages the stops along a channel's slider. The
 * zero tests nest: a figure asks its segments, a segment its strokes, and a stroke its cubics and
 * holes, stopping at the first real change. Stop lookup, creation and removal share one position
 * tolerance, and creation keeps the stops sorted. Activation measures a slider value against the
 * channel's rest position.
 */
#include "model/morph_channel.h"

#include <algorithm>
#include <cmath>

MorphStrokeDelta::MorphStrokeDelta() noexcept = default;
MorphStrokeDelta::MorphStrokeDelta(const MorphStrokeDelta& other) = default;
// The moves are noexcept so that a growing std::vector moves these records instead of copying
// their nested vectors.
MorphStrokeDelta::MorphStrokeDelta(MorphStrokeDelta&& other) noexcept = default;
MorphStrokeDelta& MorphStrokeDelta::operator=(const MorphStrokeDelta& other) = default;
MorphStrokeDelta& MorphStrokeDelta::operator=(MorphStrokeDelta&& other) noexcept = default;
MorphStrokeDelta::~MorphStrokeDelta() = default;

MorphSegmentDelta::MorphSegmentDelta() noexcept = default;
MorphSegmentDelta::MorphSegmentDelta(const MorphSegmentDelta& other) = default;
MorphSegmentDelta::MorphSegmentDelta(MorphSegmentDelta&& other) noexcept = default;
MorphSegmentDelta& MorphSegmentDelta::operator=(const MorphSegmentDelta& other) = default;
MorphSegmentDelta& MorphSegmentDelta::operator=(MorphSegmentDelta&& other) noexcept = default;
MorphSegmentDelta::~MorphSegmentDelta() = default;

MorphFigureDelta::MorphFigureDelta() noexcept = default;
MorphFigureDelta::MorphFigureDelta(const MorphFigureDelta& other) = default;
MorphFigureDelta::MorphFigureDelta(MorphFigureDelta&& other) noexcept = default;
MorphFigureDelta& MorphFigureDelta::operator=(const MorphFigureDelta& other) = default;
MorphFigureDelta& MorphFigureDelta::operator=(MorphFigureDelta&& other) noexcept = default;
MorphFigureDelta::~MorphFigureDelta() = default;

MorphChannel::MorphChannel() noexcept = default;
MorphChannel::MorphChannel(const MorphChannel& other) = default;
MorphChannel::MorphChannel(MorphChannel&& other) noexcept = default;
MorphChannel& MorphChannel::operator=(const MorphChannel& other) = default;
MorphChannel& MorphChannel::operator=(MorphChannel&& other) noexcept = default;
MorphChannel::~MorphChannel() = default;

namespace {

constexpr double kZero = 1e-9;
// Positions closer than this count as the same stop, so 0.5 and 0.50005 share one.
constexpr double kStopTolerance = 1e-4;

// NaN compares false, so a NaN never counts as zero.
bool isZeroValue(double v)
{
    return std::fabs(v) < kZero;
}

bool isZeroPoint(const QPointF& p)
{
    return isZeroValue(p.x()) && isZeroValue(p.y());
}

bool allZero(const std::vector<MorphCubicDelta>& cubics)
{
    return std::all_of(cubics.begin(), cubics.end(),
                       [](const MorphCubicDelta& c) { return c.isZero(); });
}

} // namespace

// Stops that exist but hold no change still count as zero, and so does an empty list, for which
// all_of is true.
bool MorphGradientDelta::isZero() const
{
    if (!isZeroValue(angle))
        return false;
    return std::all_of(stops.begin(), stops.end(), [](const MorphGradientStopDelta& s) {
        return isZeroValue(s.position) && s.color.isZero();
    });
}

bool MorphCubicDelta::isZero() const
{
    return isZeroPoint(p0) && isZeroPoint(p3) && isZeroValue(cp1Angle) && isZeroValue(cp1Length) &&
           isZeroValue(cp2Angle) && isZeroValue(cp2Length) && isZeroPoint(cp1Offset) &&
           isZeroPoint(cp2Offset) && isZeroValue(pressure0) && isZeroValue(pressureCp1) &&
           isZeroValue(pressureCp2) && isZeroValue(pressure1);
}

// The id and cubicCount are not changes and are left out. A new delta field must be tested here,
// or a stroke that changes only that field is reported as zero.
bool MorphStrokeDelta::isZero() const
{
    if (!isZeroValue(thickness) || !color.isZero() || !fillGradient.isZero())
        return false;
    // A choice counts by being present, not by its value: filled set to false is still a change.
    if (filled.present() || closed.present() || joinStyle.present() || fillPaintMode.present())
        return false;
    if (!allZero(cubics))
        return false;
    // Each hole is itself a list of cubics, so the list test is applied to each one.
    return std::all_of(holes.begin(), holes.end(), allZero);
}

// Scalars and choices are tested before the strokes, so the nested walk runs only when the
// segment's own fields are zero. The id only addresses the segment and is not tested.
bool MorphSegmentDelta::isZero() const
{
    if (!isZeroPoint(location) || !isZeroValue(length) || !isZeroValue(angle) ||
        !isZeroValue(thickness) || !isZeroValue(ratio) || !isZeroValue(curve) ||
        !isZeroValue(rubberBend) || !isZeroPoint(bezierCp1) || !isZeroPoint(bezierCp2))
        return false;
    if (bezierHandleMode.present())
        return false;
    if (!isZeroValue(taperStart) || !isZeroValue(taperMiddle) || !isZeroValue(taperEnd))
        return false;
    if (!strokeColor.isZero() || !fillColor.isZero() || !strokeGradient.isZero() ||
        !isZeroPoint(imageStartPoint) || !isZeroPoint(imageEndPoint))
        return false;
    if (strokeOrder.present() || groupFrame.present() || imageIndex.present())
        return false;
    return std::all_of(strokes.begin(), strokes.end(),
                       [](const MorphStrokeDelta& s) { return s.isZero(); });
}

bool MorphFigureDelta::isZero() const
{
    if (!isZeroPoint(location) || !isZeroValue(scale) || !isZeroValue(rotation) ||
        !isZeroValue(thickness) || !isZeroValue(wobble) || !isZeroValue(textStrokeWidth))
        return false;
    if (!strokeColor.isZero() || !fillColor.isZero() || !fillGradient.isZero() ||
        !textStrokeColor.isZero() || !textStrokeGradient.isZero() || !textGradient.isZero())
        return false;
    // A present order counts as a change even if its list is empty.
    if (segmentOrder.present())
        return false;
    return std::all_of(segments.begin(), segments.end(),
                       [](const MorphSegmentDelta& s) { return s.isZero(); });
}

// Returns the first match in list order, not the nearest: with stops at 0.5 and 0.50015, position
// 0.50008 gives 0.5. The pointer refers into the stops vector and is invalid once stops are
// inserted or removed before it.
const MorphStop* MorphChannel::stopAt(double position) const
{
    for (const MorphStop& stop : stops)
        if (std::fabs(stop.position - position) < kStopTolerance)
            return &stop;
    return nullptr;
}

MorphStop* MorphChannel::stopAt(double position)
{
    // Casting const away is valid here because this overload runs only on a non-const channel.
    return const_cast<MorphStop*>(std::as_const(*this).stopAt(position));
}

// A range of 0.2..1 rests at 0.2, -1..-0.3 at -0.3, and -1..1 at 0.
double MorphChannel::restPosition() const
{
    if (minimum > 0.0)
        return minimum;
    if (maximum < 0.0)
        return maximum;
    return 0.0;
}

MorphStop& morphChannelEnsureStop(MorphChannel& channel, double position)
{
    // The argument order matters for NaN: both comparisons are false, so it ends at maximum.
    // Unlike std::clamp, this stays defined even when minimum exceeds maximum.
    const double p =
        position < channel.minimum ? channel.minimum : std::min(channel.maximum, position);
    // Looked up with the clamped position, so in a 0..1 channel a request for 1.5 reuses the stop
    // at 1.
    if (MorphStop* existing = channel.stopAt(p))
        return *existing;
    // The binary search relies on the stops being ascending, and inserting at its result keeps
    // them so.
    auto it = std::lower_bound(channel.stops.begin(), channel.stops.end(), p,
                               [](const MorphStop& s, double v) { return s.position < v; });
    MorphStop stop;
    stop.position = p;
    return *channel.stops.insert(it, stop);
}

// Does nothing when no stop is close enough. In a 0..1 channel, 1.5 removes nothing, although
// creating at 1.5 gives the stop at 1.
void morphChannelRemoveStop(MorphChannel& channel, double position)
{
    auto it = std::find_if(channel.stops.begin(), channel.stops.end(), [&](const MorphStop& s) {
        return std::fabs(s.position - position) < kStopTolerance;
    });
    if (it != channel.stops.end())
        channel.stops.erase(it);
}

double morphChannelActivation(const MorphChannel& channel, double value)
{
    const double rest = channel.restPosition();
    // The longer side of the range sets the scale for both directions: for -1..2 the rest is 0 and
    // the span 2, so -1 gives 0.5 and 2 gives 1.
    const double span =
        std::max(std::fabs(channel.minimum - rest), std::fabs(channel.maximum - rest));
    // A range with practically no width has no activation; returning here also avoids dividing by
    // zero below.
    if (span < kZero)
        return 0.0;
    const double v = value < channel.minimum ? channel.minimum : std::min(channel.maximum, value);
    return std::min(1.0, std::fabs(v - rest) / span);
}
