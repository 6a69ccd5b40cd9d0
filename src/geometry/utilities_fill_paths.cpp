// Painter paths of polyfills: the boundary through segment tips, following each segment's own
// shape where it runs along one, and a rubber limb's centre line where it runs along a chain.

#include "geometry/utilities.h"

#include "geometry/centerline_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/segment.h"

#include <algorithm>

using namespace geometry_detail;

namespace {

// The result points into the figure's own segment list, so it must not be kept across a change to
// that list. Negative ids, such as the -1 that stands for the figure's location, give null without
// a lookup.
const Segment* findSegment(const Figure& figure, int id)
{
    if (id < 0)
        return nullptr;
    const int index = figure.getSegmentPosition(id);
    return index < 0 ? nullptr : &figure.segments[static_cast<size_t>(index)];
}

// True when `child` names a segment whose parent is `parent` (-1: a root segment).
bool isParentOf(const Figure& figure, int parent, int child)
{
    const Segment* s = findSegment(figure, child);
    if (!s)
        return false;
    // Any negative parent stands for the root here, so a segment hanging directly from the figure
    // matches -1 and -2 alike.
    return parent < 0 ? s->parent < 0 : s->parent == parent;
}

// Expects at least one point, one parameter per point and parameters in rising order. With params
// 0, 0.4, 1 and t = 0.7 the loop stops at i = 2, where w = 0.3 / 0.6 = 0.5, the middle of the last
// two points.
QPointF pointAt(const std::vector<QPointF>& points, const std::vector<double>& params, double t)
{
    if (t <= 0.0)
        return points.front();
    if (t >= 1.0)
        return points.back();
    for (size_t i = 1; i < points.size(); ++i) {
        if (params[i] >= t) {
            const double span = params[i] - params[i - 1];
            // Samples with nearly equal parameters would make the division below blow up.
            if (span <= 1e-6)
                return points[i];
            const double w = (t - params[i - 1]) / span;
            return points[i - 1] + w * (points[i] - points[i - 1]);
        }
    }
    return points.back();
}

bool isPlainRubberBone(const Segment& s)
{
    return s.rubber && isPlainSegment(s) && s.imageGroupId == -1;
}

// The single non-static child of `s`, or null.
const Segment* onlyNonStaticChild(const Figure& figure, const Segment& s)
{
    const Segment* found = nullptr;
    for (const Segment& c : figure.segments) {
        if (c.polyfillMarker || c.isStatic || c.parent != s.id)
            continue;
        // A second candidate means the limb forks here, so there is no single continuation to
        // follow.
        if (found)
            return nullptr;
        found = &c;
    }
    return found;
}

} // namespace

void Utilities::appendCenterlineInterval(QPainterPath& path, const std::vector<QPointF>& points,
                                         const std::vector<double>& params, double a, double b)
{
    if (points.size() < 2 || points.size() != params.size())
        return;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    std::vector<QPointF> run;
    run.push_back(pointAt(points, params, lo));
    for (size_t i = 0; i < points.size(); ++i) {
        // The small margin keeps out a sample lying on either end, because pointAt already
        // supplies both ends.
        if (params[i] > lo + 1e-9 && params[i] < hi - 1e-9)
            run.push_back(points[i]);
    }
    run.push_back(pointAt(points, params, hi));
    if (b < a)
        std::reverse(run.begin(), run.end());
    // A path under way already stands at the interval's first point.
    if (path.elementCount() == 0)
        path.moveTo(run.front());
    for (size_t i = 1; i < run.size(); ++i)
        path.lineTo(run[i]);
}

void Utilities::connectFillBoundary(const Figure& figure, QPainterPath& path, int from, int to)
{
    if (from != to && (isParentOf(figure, from, to) || isParentOf(figure, to, from))) {
        // A segment runs from its parent's tip to its own, so the bone between two neighbouring
        // entries is the child of the pair. Going forward means travelling from its base to its
        // tip.
        const bool forward = isParentOf(figure, from, to);
        const Segment* joining = findSegment(figure, forward ? to : from);
        if (joining && segmentIsRubberChainMember(figure, *joining)) {
            const Segment* end = joining;
            RubberChain chain;
            // The centre line is stored for the whole chain under its end segment, so the walk
            // goes down from the joining bone until collectRubberChain accepts one as the end. The
            // guard stops it after at most one step more than there are segments, even if parent
            // links form a loop.
            for (size_t guard = 0; end && guard <= figure.segments.size(); ++guard) {
                if (collectRubberChain(figure, *end, chain))
                    break;
                const Segment* child =
                    isPlainRubberBone(*end) ? onlyNonStaticChild(figure, *end) : nullptr;
                // The walk passes on only to an unbent child of type 0; a rubber child that shows
                // an image ends it. With no end found, the straight line below is used.
                if (!child || child->type != 0 || child->polyfillMarker || child->bendy ||
                    child->curve != 0.0 || (child->rubber && child->imageGroupId != -1))
                    child = nullptr;
                end = child;
            }
            if (end && !chain.points.empty()) {
                const auto entry = findRubberCenterlineCacheEntry(figure, *end);
                std::vector<RubberClipSlab> slabs;
                if (entry && buildRubberClipSlabs(figure, *end, entry->centerline.points,
                                                  entry->centerline.params, slabs)) {
                    for (const RubberClipSlab& slab : slabs) {
                        // The slab holds the stretch t0 to t1 that the joining bone takes up on
                        // the chain's centre line; swapping the two walks it from tip to base.
                        if (slab.segmentId != joining->id)
                            continue;
                        const int before = path.elementCount();
                        appendCenterlineInterval(
                            path, entry->centerline.points, entry->centerline.params,
                            forward ? slab.t0 : slab.t1, forward ? slab.t1 : slab.t0);
                        // If nothing was appended, control falls through to the straight
                        // connection, so the boundary still reaches its next point.
                        if (path.elementCount() > before)
                            return;
                        break;
                    }
                }
            }
        }
    }
    if (to == -1) {
        path.lineTo(figure.location);
        return;
    }
    // An id that names no segment adds nothing to the path.
    if (const Segment* target = findSegment(figure, to))
        path.lineTo(getOffset(figure, *target, false));
}

QPainterPath Utilities::getFillPainterPath(const Figure& figure, std::vector<int> segmentIds)
{
    QPainterPath path;
    // Where a boundary crosses itself, areas wound twice in the same direction stay filled instead
    // of becoming holes.
    path.setFillRule(Qt::WindingFill);
    std::vector<int> ids;
    // Ids without a segment are dropped and their neighbours become adjacent, while -1 is kept as
    // the figure's location.
    for (int id : segmentIds) {
        if (id == -1 || findSegment(figure, id))
            ids.push_back(id);
    }
    if (ids.empty()) {
        // Equal ends skip the rubber branch and -2 matches neither the location nor a segment, so
        // this call adds no line.
        connectFillBoundary(figure, path, -2, -2);
        path.closeSubpath();
        return path;
    }
    auto boundaryPoint = [&](int id) {
        const Segment* s = findSegment(figure, id);
        return s ? getOffset(figure, *s, false) : figure.location;
    };
    // The edge from one boundary entry to the next: along a curved or bendy segment when the two
    // are its ends, else the straight or rubber connection.
    auto edge = [&](int from, int to) {
        const bool forward = isParentOf(figure, from, to);
        const bool backward = !forward && isParentOf(figure, to, from);
        const Segment* s = forward    ? findSegment(figure, to)
                           : backward ? findSegment(figure, from)
                                      : nullptr;
        // Tested before the curve value, since a bone with this geometry is drawn as a cubic
        // whatever its curve says.
        if (from != to && s && s->curveGeometry == 2) {
            // Along the cubic the bone is drawn as.
            const QPointF base = segmentBase(*this, figure, *s);
            const QPointF tip = getOffset(figure, *s, false);
            QPointF c1;
            QPointF c2;
            segmentCubicControls(*s, base, tip, c1, c2);
            if (forward)
                path.cubicTo(c1, c2, tip);
            else
                path.cubicTo(c2, c1, base);
            return;
        }
        if (from != to && s && s->curve != 0.0) {
            const QPointF base = segmentBase(*this, figure, *s);
            const QPointF tip = getOffset(figure, *s, false);
            if (!s->bendy) {
                path.quadTo(segmentCurveControlPoint(figure, *s, base, tip), forward ? tip : base);
            } else {
                const BendyInfo info = makeBendyInfo(figure, *s);
                // The arc has to be entered at its own start: the base when going forward, the tip
                // when going back.
                path.lineTo(forward ? base : tip);
                if (forward)
                    path.arcTo(info.rect, info.startAngle, info.sweep);
                else
                    path.arcTo(info.rect, info.startAngle + info.sweep, -info.sweep);
                // Ends exactly on the entry's own point, from which the next edge sets out,
                // whatever rounding the arc brought.
                path.lineTo(boundaryPoint(to));
            }
            return;
        }
        connectFillBoundary(figure, path, from, to);
    };
    path.moveTo(boundaryPoint(ids.front()));
    for (size_t i = 1; i < ids.size(); ++i)
        edge(ids[i - 1], ids[i]);
    // The closing edge goes through the same lambda, so it too follows a curved or rubber bone. A
    // single entry has no edge at all.
    if (ids.size() > 1)
        edge(ids.back(), ids.front());
    path.closeSubpath();
    return path;
}
