/*
 * Stored handle offsets in a frame's morph stops are rewritten in place as angle and length
 * changes. Each stroke delta is matched by id to the stroke it was made for, each of its cubic
 * entries to a curve, and each handle is then measured on that curve. The drawing is only read.
 * Converted offsets are set to zero, so a second run skips them, while deltas that find no stroke
 * or curve keep theirs.
 */
#include "morph/morph_legacy_handles.h"

#include "geometry/stroke_model.h"
#include "model/frame.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLegacyZero = 1e-9;

bool legacyHasOffset(const MorphCubicDelta& d)
{
    // Written as a negated comparison so that NaN also counts as an offset.
    const auto nonZero = [](double v) { return !(std::fabs(v) < kLegacyZero); };
    return nonZero(d.cp1Offset.x()) || nonZero(d.cp1Offset.y()) || nonZero(d.cp2Offset.x()) ||
           nonZero(d.cp2Offset.y());
}

// The turn and stretch of one handle that, applied as the delta applies them, give the handle
// the offset asked for: the handle measured on the span (as applying measures it), the handle
// wanted is that one turned and stretched by the delta's own fields, plus the offset.
void legacyFoldHandle(const QPointF& handle, const QPointF& chord, const QPointF& movedChord,
                      double& angleChange, double& lengthChange, QPointF& offset)
{
    double angle = 0.0;
    double length = 0.0;
    thickCubicHandlePolar(handle, chord, angle, length);
    // Reads the old changes and the offset, so it must run before they are overwritten below. The
    // length stops at 0, as a negative one would flip the handle.
    const QPointF wanted =
        thickCubicHandleFromPolar(angle + angleChange, std::max(0.0, length + lengthChange)) +
        offset;
    double wantedAngle = 0.0;
    double wantedLength = 0.0;
    // Measured with the chord between the moved end points, because the wanted handle belongs to
    // the span after its ends have shifted.
    thickCubicHandlePolar(wanted, movedChord, wantedAngle, wantedLength);
    angleChange = shortestAngleDelta(angle, wantedAngle);
    // The change is relative to the undeformed handle: a length of 10 and a wanted length of 13
    // leave 3.
    lengthChange = wantedLength - length;
    offset = QPointF();
}

void legacyFoldCubic(const ThickCubic& span, MorphCubicDelta& d)
{
    const QPointF p0 = span.p0 + d.p0;
    const QPointF p3 = span.p3 + d.p3;
    // Each handle is taken from its own end point, with the chord pointing to the opposite end;
    // that is why the second call reverses every difference.
    legacyFoldHandle(span.cp1 - span.p0, span.p3 - span.p0, p3 - p0, d.cp1Angle, d.cp1Length,
                     d.cp1Offset);
    legacyFoldHandle(span.cp2 - span.p3, span.p0 - span.p3, p0 - p3, d.cp2Angle, d.cp2Length,
                     d.cp2Offset);
}

// The curve that entry i of a delta list changes, as applying places it (see
// morphApplyCubicDeltas), or -1 when it changes none.
long legacyCurveOf(std::size_t i, std::size_t entries, int recordedCount, std::size_t curves)
{
    const std::size_t n = curves;
    if (n == 0)
        return -1;
    // Without a recorded count, or with the same count as now, entries map one to one and those
    // past the last curve change nothing.
    if (recordedCount < 1 || std::size_t(recordedCount) == n)
        return i < n ? long(i) : -1;
    const std::size_t m = std::max(entries, std::size_t(recordedCount));
    // Counts more than a factor of two apart are not matched: 3 curves accept 6 entries but not 7.
    if (2 * std::min(n, m) < std::max(n, m))
        return -1;
    // Also keeps m - 1 below from being zero.
    if (m == 1 || n == 1)
        return 0;
    // Spreads the entries evenly, first to first and last to last. With 5 curves and 3 entries,
    // entry 1 goes to curve 2; with 3 curves and 5 entries, entries 1 and 2 both go to curve 1.
    return std::lround(double(i) * double(n - 1) / double(m - 1));
}

void legacyFoldList(const std::vector<ThickCubic>& curves, std::vector<MorphCubicDelta>& deltas,
                    int recordedCount)
{
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        if (!legacyHasOffset(deltas[i]))
            continue;
        const long curve = legacyCurveOf(i, deltas.size(), recordedCount, curves.size());
        if (curve >= 0)
            legacyFoldCubic(curves[std::size_t(curve)], deltas[i]);
    }
}

void legacyFoldStroke(const DrawingStroke& stroke, MorphStrokeDelta& k)
{
    legacyFoldList(stroke.curves, k.cubics, k.cubicCount);
    const std::size_t holes = std::min(k.holes.size(), stroke.holeContours.size());
    // Holes carry no recorded count, so the list's own length serves as one.
    for (std::size_t h = 0; h < holes; ++h)
        legacyFoldList(stroke.holeContours[h], k.holes[h], int(k.holes[h].size()));
}

bool legacyStrokeHasOffset(const MorphStrokeDelta& k)
{
    if (std::any_of(k.cubics.begin(), k.cubics.end(), legacyHasOffset))
        return true;
    return std::any_of(k.holes.begin(), k.holes.end(), [](const auto& hole) {
        return std::any_of(hole.begin(), hole.end(), legacyHasOffset);
    });
}

} // namespace

void morphConvertLegacyHandleOffsets(Frame& frame)
{
    const Frame& drawing = frame;
    for (MorphChannel& channel : frame.morphChannels) {
        for (MorphStop& stop : channel.stops) {
            for (MorphFigureDelta& f : stop.target.figures) {
                const Figure* figure = drawing.findFigure(f.id);
                if (!figure)
                    continue;
                for (MorphSegmentDelta& s : f.segments) {
                    const int at = figure->getSegmentPosition(s.id);
                    if (at < 0)
                        continue;
                    const Segment& segment = figure->segments[std::size_t(at)];
                    for (MorphStrokeDelta& k : s.strokes) {
                        // Skips the stroke search when there is nothing to fold; an empty id
                        // cannot identify a stroke.
                        if (k.id.isEmpty() || !legacyStrokeHasOffset(k))
                            continue;
                        for (const DrawingStroke& stroke : segment.drawingStrokes) {
                            if (stroke.id == k.id) {
                                legacyFoldStroke(stroke, k);
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
}
