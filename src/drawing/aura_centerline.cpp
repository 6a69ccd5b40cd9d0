/*
 * Turns a figure's segments into polylines measured by arc length, samples and projects onto them,
 * and works out where a shot leaving such a line ends. Measuring thins the gathered points and
 * fills the running distances that sampling relies on. The AuraCenterline form drops those
 * distances, so sampling or projecting one measures its points again on each call. The default
 * shot target runs the whole chain: build the lines, pick one, sample its origin, then aim from
 * the tangent there.
 */
#include "drawing/aura_centerline.h"

#include "model/stamp_centerline_sample.h"
#include "drawing/figure_brush_geometry.h"
#include "geometry/centerline_samples.h"
#include "geometry/figure_joint_table.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/figure_fx.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

double auraDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The line a brush follows along a line segment (StrokeGeometry::buildBrushCenterlinePath) with
// its joints read from the figure's joint table instead of walked up the chain for every
// segment: the same path, point for point.
QPainterPath auraSegmentRun(const Figure& figure, const Segment& segment, std::size_t index,
                            const FigureJointTable& joints, Utilities& u)
{
    QPainterPath rubber = StrokeGeometry::rubberChainCenterlinePath(figure, segment, u);
    if (!rubber.isEmpty())
        return rubber;
    // The segment's own centre line, from its start joint to its tip.
    QPointF start = figure.location;
    if (segment.parent != -1) {
        const int at = joints.parentIndex(index);
        if (at < 0)
            return QPainterPath();
        start = joints.tip(std::size_t(at));
    }
    return StrokeGeometry::buildSegmentCenterlineBetween(figure, segment, start, joints.tip(index),
                                                         u);
}

} // namespace

bool measureAuraCenterlinePath(const std::vector<QPointF>& points, bool closed, int segmentId,
                               AuraCenterlinePath& out)
{
    out = AuraCenterlinePath{};
    out.closed = closed;
    out.segmentId = segmentId;
    // Each point is compared with the last kept one, not with its neighbour in the input: of x =
    // 0, 0.3 and 0.5, the 0.3 is dropped and 0.5 stays. The final input point can be dropped too.
    for (const QPointF& p : points)
        if (out.points.empty() || auraDistance(out.points.back(), p) >= 0.45)
            out.points.push_back(p);
    if (out.points.size() < 2)
        return false;
    // The closing edge has no entry here and counts only in the length: a closed square of side 10
    // gives 0, 10, 20, 30 and a length of 40.
    out.cumulative.assign(out.points.size(), 0.0);
    for (std::size_t i = 1; i < out.points.size(); ++i)
        out.cumulative[i] = out.cumulative[i - 1] + auraDistance(out.points[i - 1], out.points[i]);
    out.length = out.cumulative.back();
    if (closed)
        out.length += auraDistance(out.points.back(), out.points.front());
    return out.length >= 3.0;
}

std::vector<AuraCenterlinePath> buildAuraCenterlinePaths(const Figure& figure, bool includeStatic)
{
    std::vector<AuraCenterlinePath> paths;
    Utilities& utilities = Utilities::instance();
    // Built once per figure and read by position, so the loop index must stay the index into
    // figure.segments.
    const FigureJointTable joints(utilities, figure);
    for (std::size_t index = 0; index < figure.segments.size(); ++index) {
        const Segment& segment = figure.segments[index];
        if (segment.polyfillMarker || (segment.isStatic && !includeStatic) ||
            utilities.shouldHideRubberSegment(figure, segment))
            continue;
        std::vector<QPointF> points;
        bool closed = false;
        if (segment.type == 1) {
            std::vector<StampCenterlineSample> samples;
            StrokeGeometry::buildStampCenterlineSamples(figure, segment, 40.0, &utilities, samples);
            for (const StampCenterlineSample& s : samples)
                points.push_back(s.position);
            closed = points.size() > 5;
        } else {
            const QPainterPath run = auraSegmentRun(figure, segment, index, joints, utilities);
            const double length = run.isEmpty() ? 0.0 : run.length();
            if (length < 3.0)
                continue;
            // One interval per 5 units, capped at 79: a length of 12 gives 3 intervals and 4
            // points. Past 395 the spacing grows beyond 5, so a long line never has more than 80
            // points.
            const int g = static_cast<int>(std::ceil(length / 5.0));
            const int n = g > 0 ? std::min(g, 79) + 1 : 2;
            for (int i = 0; i < n; ++i)
                points.push_back(run.pointAtPercent(static_cast<double>(i) / (n - 1)));
        }
        AuraCenterlinePath path;
        // The length is tested again in here, because chords between samples and the thinning can
        // bring a curved run below 3.
        if (measureAuraCenterlinePath(points, closed, segment.id, path))
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<AuraCenterline> figureAuraCenterlines(const Figure& figure, bool includeStatic)
{
    std::vector<AuraCenterline> lines;
    for (AuraCenterlinePath& path : buildAuraCenterlinePaths(figure, includeStatic))
        lines.push_back({path.segmentId, path.length, path.closed, std::move(path.points)});
    return lines;
}

void sampleAuraCenterlinePath(const AuraCenterlinePath& path, double d, QPointF& point,
                              QPointF& tangent)
{
    tangent = QPointF(1.0, 0.0);
    if (path.points.size() < 2 || path.length < 0.0001) {
        point = path.points.empty() ? QPointF() : path.points.front();
        return;
    }
    // A closed line wraps and an open one stops at its ends. With a closed length of 40, a
    // distance of 45 becomes 5 and -5 becomes 35; the second step is needed because fmod keeps the
    // sign of its input.
    if (path.closed) {
        d = std::fmod(d, path.length);
        if (d < 0.0)
            d += path.length;
    } else {
        d = std::clamp(d, 0.0, path.length);
    }
    const std::size_t n = path.points.size();
    // The extra edge of a closed line runs from the last point back to the first, which i % n
    // reaches.
    const std::size_t edges = path.closed ? n : n - 1;
    std::size_t i = 1;
    for (; i <= edges; ++i) {
        const QPointF& a = path.points[i - 1];
        const QPointF& b = path.points[i % n];
        const double e = std::max(auraDistance(a, b), 0.000001);
        // A distance exactly on an inner point belongs to the edge ending there, which decides the
        // tangent at corners. The last edge takes whatever remains, so rounding cannot push i past
        // the end.
        if (d <= path.cumulative[i - 1] + e || i == edges)
            break;
    }
    const QPointF& a = path.points[i - 1];
    const QPointF& b = path.points[i % n];
    const double edge = auraDistance(a, b);
    const double e = std::max(edge, 0.000001);
    const double t = std::clamp((d - path.cumulative[i - 1]) / e, 0.0, 1.0);
    point = a + (b - a) * t;
    if (edge > 0.000001)
        tangent = (b - a) / edge;
}

void sampleAuraCenterline(const AuraCenterline& line, double distance, QPointF& point,
                          QPointF& tangent)
{
    AuraCenterlinePath path;
    if (!measureAuraCenterlinePath(line.points, line.closed, line.segmentId, path)) {
        point = line.points.empty() ? QPointF() : line.points.front();
        tangent = QPointF(1.0, 0.0);
        return;
    }
    sampleAuraCenterlinePath(path, distance, point, tangent);
}

// Tries every edge, keeps the nearest foot point and turns it into a distance along the line. On a
// tie the earlier edge wins, because only a strictly smaller distance replaces the best. A line
// too short to measure returns 0 with its first point.
double projectAuraCenterline(const AuraCenterline& line, const QPointF& q, QPointF& point,
                             QPointF& tangent)
{
    AuraCenterlinePath path;
    if (!measureAuraCenterlinePath(line.points, line.closed, line.segmentId, path)) {
        point = line.points.empty() ? QPointF() : line.points.front();
        tangent = QPointF(1.0, 0.0);
        return 0.0;
    }
    const std::size_t n = path.points.size();
    const std::size_t edges = path.closed ? n : n - 1;
    double best = 1e30;
    double along = 0.0;
    for (std::size_t i = 1; i <= edges; ++i) {
        const QPointF& a = path.points[i - 1];
        const QPointF v = path.points[i % n] - a;
        const double len2 = v.x() * v.x() + v.y() * v.y();
        // For the edge (0,0) to (10,0) and a query at (4,3), t is 40 / 100 = 0.4, the foot is
        // (4,0) and the squared distance 9. The clamp holds the foot on the edge; a near-zero edge
        // uses its start instead of dividing by zero.
        const double t =
            len2 <= 0.00000001
                ? 0.0
                : std::clamp(((q.x() - a.x()) * v.x() + (q.y() - a.y()) * v.y()) / len2, 0.0, 1.0);
        const QPointF c = a + v * t;
        const double d2 = (q.x() - c.x()) * (q.x() - c.x()) + (q.y() - c.y()) * (q.y() - c.y());
        if (d2 < best) {
            best = d2;
            along = path.cumulative[i - 1] + std::sqrt(len2) * t;
        }
    }
    sampleAuraCenterlinePath(path, along, point, tangent);
    return path.length <= 0.0001 ? 0.0 : std::clamp(along / path.length, 0.0, 1.0);
}

void auraShootAim(const QPointF& tangent, double origin, double angleDegrees, QPointF& direction)
{
    // Near the line's start the tangent is reversed, so the shot leaves away from the line rather
    // than along it: tangent (1,0) with origin 0 and angle 0 aims at (-1,0).
    const QPointF t = origin < 0.05 ? -tangent : tangent;
    const double a = std::atan2(t.y(), t.x()) + angleDegrees * std::numbers::pi / 180.0;
    direction = QPointF(std::cos(a), std::sin(a));
}

QPointF auraShootTarget(const FigureFx& fx, const QPointF& originPoint, const QPointF& tangent)
{
    if (fx.auraTargetSet)
        return fx.auraTarget;
    QPointF direction;
    auraShootAim(tangent, fx.auraOrigin, fx.auraAngle, direction);
    return originPoint + direction * std::clamp(fx.auraLength, 8.0, 4000.0);
}

bool auraDefaultShootTarget(const Figure& figure, const FigureFx& fx, QPointF& target)
{
    const std::vector<AuraCenterlinePath> paths = buildAuraCenterlinePaths(figure, false);
    if (paths.empty())
        return false;
    const AuraCenterlinePath* picked = nullptr;
    // A negative id means the first line built. An id whose segment is hidden, static or too short
    // matches nothing, and the function returns false with target untouched.
    if (fx.auraSegmentId < 0) {
        picked = &paths.front();
    } else {
        for (const AuraCenterlinePath& path : paths) {
            if (path.segmentId == fx.auraSegmentId) {
                picked = &path;
                break;
            }
        }
    }
    // A line this short has no room for the handles of a shot.
    if (!picked || picked->length < 4.0)
        return false;
    QPointF origin;
    QPointF tangent;
    sampleAuraCenterlinePath(*picked, picked->length * std::clamp(fx.auraOrigin, 0.0, 1.0), origin,
                             tangent);
    target = auraShootTarget(fx, origin, tangent);
    return true;
}
