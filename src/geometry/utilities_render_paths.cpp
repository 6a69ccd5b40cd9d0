// Render items of segments: handle points, the centre line and, for tapered segments, the filled
// outline. In a RenderItem the stroked path always holds the centre line (or a circle's ellipse)
// and the filled path holds the tapered outline when there is one.

#include "geometry/utilities.h"

#include "brushes/stroke_geometry.h"
#include "geometry/centerline_samples.h"
#include "geometry/rubber_centerline.h"
#include "geometry/segment_cubic_controls.h"
#include "geometry/utilities_internal.h"
#include "model/figure.h"
#include "model/render_item.h"
#include "model/segment.h"

#include <QLineF>

#include <cmath>
#include <cstring>

namespace geometry_detail {

// Returns a reference to a per-thread flag, so a caller both reads and sets it through this one
// function. While it is set, buildSegmentPath and buildBrushFigureRenderItem skip the rubber
// centre line cache, and whoever sets it has to clear it again or later renders on that thread
// stay without cached lines.
bool& rubberCenterlineBuildFlag()
{
    thread_local bool building = false;
    return building;
}

// The start of a segment is the offset of its parent. The parent field holds an id rather than an
// index, hence the lookup. A root segment, or one whose parent id is not found, starts at the
// figure's location.
QPointF segmentBase(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    if (segment.parent < 0)
        return figure.location;
    const int index = figure.getSegmentPosition(segment.parent);
    if (index < 0)
        return figure.location;
    return utilities.getOffset(figure, figure.segments[static_cast<size_t>(index)], false);
}

// The curve is compared with 0.0 exactly, so the smallest bend disqualifies a segment. Taper and
// curveGeometry play no part in the answer.
bool isPlainSegment(const Segment& segment)
{
    return segment.type == 0 && !segment.polyfillMarker && !segment.bendy && segment.curve == 0.0;
}

// The reference points into the item, so it must not outlive it. The outline wins whenever there
// is one.
const QPainterPath& renderItemDrawnPath(const RenderItem& item)
{
    return item.filledPath.isEmpty() ? item.strokedPath : item.filledPath;
}

// Prefers the opposite path to renderItemDrawnPath. Items without any path, such as hidden rubber
// segments, still give a usable straight line between their end points.
QPainterPath renderItemCenterLine(const RenderItem& item)
{
    if (!item.strokedPath.isEmpty())
        return item.strokedPath;
    if (!item.filledPath.isEmpty())
        return item.filledPath;
    QPainterPath line(item.startPoint);
    line.lineTo(item.endPoint);
    return line;
}

} // namespace geometry_detail

using namespace geometry_detail;

namespace {

constexpr double kRenderDegreesPerRadian = 57.295779513;

QPointF pad(const QPointF& p, double slope, double distance)
{
    return Utilities::getPointAtDistance(p, slope, distance);
}

double slope(const QPointF& a, const QPointF& b)
{
    return Utilities::getSlope(a, b);
}

double length(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

QPointF unit(const QPointF& v)
{
    const double l = length(v);
    return l > 0.0 ? v / l : QPointF(0.0, 0.0);
}

// The three factors multiply the half width, so 1.0 in all of them means constant width and no
// filled outline is needed.
bool isTapered(const Segment& segment)
{
    return segment.taperStart != 1.0 || segment.taperMiddle != 1.0 || segment.taperEnd != 1.0;
}

// Outward direction at the end `to` of the line from `from`; an exactly horizontal line always
// gets +x at a tip and -x at a base, whichever way it points.
QPointF outwardDirection(const QPointF& from, const QPointF& to, bool atTip)
{
    // Both ends are called with the same argument order. With atTip false the vector runs from
    // `to` back past `from`, which is outward at the base.
    if (to.y() == from.y())
        return atTip ? QPointF(1.0, 0.0) : QPointF(-1.0, 0.0);
    return atTip ? unit(to - from) : unit(from - to);
}

// The cap from side point s1 to side point s2 around `end`, half width h, outward u.
void addCap(QPainterPath& path, int capStyle, const QPointF& end, const QPointF& s1,
            const QPointF& s2, double h, const QPointF& u)
{
    // The path must already stand at s1. The round cap is two cubics meeting at the apex, with
    // control points half of h away. With end (0,0), h = 2, u = (1,0) and s1 = (0,2), the apex is
    // (2,0) and the first controls are (1,2) and (2,1).
    if (capStyle == 0) {
        const QPointF apex = end + h * u;
        const QPointF side1 = unit(s1 - end);
        const QPointF side2 = unit(s2 - end);
        path.cubicTo(s1 + (h / 2.0) * u, apex + (h / 2.0) * side1, apex);
        path.cubicTo(apex + (h / 2.0) * side2, s2 + (h / 2.0) * u, s2);
    } else if (capStyle == 1) {
        // The control point lies h beyond the end, but a quadratic only gets halfway to it, so
        // this cap sticks out by h / 2.
        path.quadTo(end + h * u, s2);
    } else {
        path.lineTo(s2);
    }
}

// The point at parameter 0.5 of a sampled centre line.
QPointF middleOfSamples(const CenterlineSamples& samples)
{
    // Needs at least one point, because the fallback reads the last one, and expects params in
    // ascending order. Between params 0.4 and 0.6 the weight is (0.5 - 0.4) / 0.2 = 0.5, halfway
    // between the two points.
    const auto& pts = samples.points;
    const auto& params = samples.params;
    for (size_t i = 1; i < pts.size() && i < params.size(); ++i) {
        if (params[i] >= 0.5) {
            const double span = params[i] - params[i - 1];
            // Two samples with almost the same parameter would make the division below blow up, so
            // the later point is taken as it is.
            if (span <= 1e-6)
                return pts[i];
            const double w = (0.5 - params[i - 1]) / span;
            return pts[i - 1] + w * (pts[i] - pts[i - 1]);
        }
    }
    return pts.back();
}

QPointF quadraticControl(const Figure& figure, const Segment& segment, const QPointF& base,
                         const QPointF& tip)
{
    // The curve value is in figure units and is scaled here. The sign flips when the tip lies left
    // of the base, because a slope is the same for both directions of a line. The finished
    // quadratic passes halfway between the chord's middle and this control point.
    double k = segment.curve * figure.scale;
    if (tip.x() < base.x())
        k = -k;
    return pad((base + tip) / 2.0, 1.0 / slope(base, tip), k);
}

} // namespace

QPointF Utilities::segmentCurveControlPoint(const Figure& figure, const Segment& segment,
                                            const QPointF& base, const QPointF& tip)
{
    return quadraticControl(figure, segment, base, tip);
}

// Turns a bend into the rectangle and angles that QPainterPath::arcTo takes. segment.curve is the
// sweep in degrees and must not be zero, since the radius is divided by it; buildSegmentPath calls
// this only for a non-zero curve.
BendyInfo Utilities::makeBendyInfo(Figure figure, Segment segment)
{
    BendyInfo info;
    const QPointF a = segmentBase(*this, figure, segment);
    const QPointF c = getOffset(figure, segment, true);
    const double l = length(c - a);
    double curve = segment.curve;
    if (c.x() < a.x())
        curve = -curve;
    // The distance l is used as the arc's length, so the radius is length over sweep in radians: l
    // = 100 and curve = 90 give 100 / 1.571, about 63.7. The radius is negative when either the
    // curve is negative or the end lies to the left, but not when both hold.
    const double r = l / (curve * 2.0 * M_PI / 360.0);
    const double s = slope(a, c);
    // A large finite number stands in for the reciprocal of a zero slope, which keeps the centre
    // finite.
    const double g = s == 0.0 ? 1e7 : 1.0 / s;
    const QPointF o = pad(a, g, r);
    // The angle is negated because Qt counts arc angles counter-clockwise while y grows downwards.
    double start = -kRenderDegreesPerRadian * std::atan2(a.y() - o.y(), a.x() - o.x()) + 360.0;
    // A negative radius gives a rectangle of negative size, which mirrors arc points through the
    // centre, and a half turn makes up for that. If both conditions hold the radius is positive
    // again and the two half turns cancel out.
    if (a.x() > c.x())
        start -= 180.0;
    if (segment.curve < 0.0)
        start -= 180.0;
    info.startAngle = start;
    info.sweep = segment.curve;
    info.rect = QRectF(o.x() - r, o.y() - r, 2.0 * r, 2.0 * r);
    info.radius = r;
    info.center = o;
    return info;
}

// Only the rectangle matters; both angles are ignored. For a rectangle from makeBendyInfo this
// gives back the arc's centre, even when its size is negative.
QPointF Utilities::reverseBendyInfo(const QRectF& rect, double, double)
{
    return QPointF(rect.x() + rect.width() / 2.0, rect.y() + rect.height() / 2.0);
}

// Takes 41 points along the path and derives a tangent, a normal and a parameter for each. Equal
// steps of pointAtPercent need not be equally far apart, so the parameters are rebuilt from the
// summed distances between points.
CenterlineSamples Utilities::sampleCenterline(const QPainterPath& path)
{
    CenterlineSamples out;
    constexpr int kIntervals = 40;
    std::vector<QPointF> pts;
    std::vector<double> distance;
    pts.reserve(kIntervals + 1);
    distance.reserve(kIntervals + 1);
    double running = 0.0;
    for (int i = 0; i <= kIntervals; ++i) {
        const QPointF p = path.pointAtPercent(static_cast<double>(i) / kIntervals);
        if (!pts.empty())
            running += length(p - pts.back());
        pts.push_back(p);
        distance.push_back(running);
    }
    const size_t n = pts.size();
    std::vector<QPointF> tangents(n);
    // Inner points use the direction between their two neighbours, which smooths the tangent; the
    // end points have only one neighbour to use.
    for (size_t j = 0; j < n; ++j) {
        QPointF d;
        if (j == 0)
            d = pts[1] - pts[0];
        else if (j + 1 < n)
            d = pts[j + 1] - pts[j - 1];
        else
            d = pts[j] - pts[j - 1];
        const double l = length(d);
        QPointF t = l > 1e-6 ? d / l : QPointF(0.0, 0.0);
        // Coinciding points give no direction. Falling back to +x keeps every tangent at unit
        // length, which the normals and the outline widths rely on.
        if (std::abs(t.x()) <= 1e-12 && std::abs(t.y()) <= 1e-12)
            t = QPointF(1.0, 0.0);
        tangents[j] = t;
    }
    out.path = QPainterPath(pts.front());
    for (size_t j = 1; j < n; ++j)
        out.path.lineTo(pts[j]);
    out.polylinePath = out.path;

    std::vector<QPointF> normals(n);
    normals[0] = QPointF(-tangents[0].y(), tangents[0].x());
    for (size_t j = 1; j < n; ++j) {
        QPointF t = tangents[j];
        // A tangent that points against its predecessor is reversed, so neighbouring tangents do
        // not flip along the line.
        if (QPointF::dotProduct(t, tangents[j - 1]) < 0.0)
            t = -t;
        tangents[j] = t;
        const QPointF& prevNormal = normals[j - 1];
        // The sign tells on which side of the tangent the previous normal lay, and the new normal
        // is put on that side. For t = (1,0) and a previous normal (0,1) the cross is 1 and the
        // result is (0,1). Without this the left and right edges of an outline could swap and
        // cross.
        const double cross = t.x() * prevNormal.y() - t.y() * prevNormal.x();
        normals[j] = cross < 0.0 ? QPointF(t.y(), -t.x()) : QPointF(-t.y(), t.x());
    }
    // A path of practically no length divides by 1.0 instead, leaving all parameters near 0.
    // Otherwise they run from 0 to 1.
    const double total = running <= 1e-6 ? 1.0 : running;
    out.params.reserve(n);
    for (size_t j = 0; j < n; ++j)
        out.params.push_back(distance[j] / total);
    out.points = std::move(pts);
    out.tangents = std::move(tangents);
    out.normals = std::move(normals);
    return out;
}

// Walks along the left edge, around the end cap, back along the right edge and around the start
// cap. Only as many samples are used as the shortest list holds. Fewer than two samples, or a half
// width that is not positive, yield an empty path, which renderItemDrawnPath treats as no outline.
QPainterPath Utilities::buildTaperedOutline(double figureScale, double figureThickness,
                                            const std::vector<QPointF>& points,
                                            const std::vector<QPointF>& tangents,
                                            const std::vector<QPointF>& normals,
                                            const std::vector<double>& params,
                                            const Segment& segment)
{
    QPainterPath path;
    const size_t n = std::min({points.size(), tangents.size(), normals.size(), params.size()});
    const double w = segment.thickness * figureThickness * figureScale * 0.5;
    if (n < 2 || !(w > 0.0))
        return path;
    std::vector<QPointF> centre(points.begin(), points.begin() + static_cast<long>(n));
    std::vector<double> half(n);
    for (size_t i = 0; i < n; ++i)
        half[i] = StrokeGeometry::taperQuartic(segment.taperStart, segment.taperMiddle,
                                               segment.taperEnd, params[i]) *
                  w;
    // This cap style lengthens the line by its own half width at each end. The points were copied
    // into centre so that the caller's samples stay unchanged.
    if (segment.capStyle == 1) {
        centre.front() -= half.front() * tangents.front();
        centre[n - 1] += half[n - 1] * tangents[n - 1];
    }
    auto left = [&](size_t i) { return centre[i] + half[i] * normals[i]; };
    auto right = [&](size_t i) { return centre[i] - half[i] * normals[i]; };

    // At tight bends the outline can overlap itself; the winding rule keeps such overlaps filled
    // where the default odd-even rule would leave holes.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(left(0));
    for (size_t i = 1; i < n; ++i)
        path.lineTo(left(i));
    const size_t last = n - 1;
    if (segment.capStyle == 0 && half[last] > 0.0) {
        const QPointF& p = centre[last];
        const QPointF& t = tangents[last];
        const QPointF& q = normals[last];
        // A half circle in 32 steps: it leaves from the left edge, passes straight ahead along the
        // tangent at step 16 and arrives at the right edge at step 32.
        for (int i = 1; i <= 32; ++i) {
            const double a = i * M_PI / 32.0;
            path.lineTo(p + half[last] * (std::sin(a) * t + std::cos(a) * q));
        }
    } else {
        path.lineTo(right(last));
    }
    for (size_t i = n; i-- > 0;)
        path.lineTo(right(i));
    if (segment.capStyle == 0 && half[0] > 0.0) {
        const QPointF& p = centre[0];
        const QPointF& t = tangents[0];
        const QPointF& q = normals[0];
        // The same half circle at the start, from the right edge through the point behind the
        // start and back to the left edge where the path began.
        for (int i = 1; i <= 32; ++i) {
            const double a = i * M_PI / 32.0;
            path.lineTo(p - half[0] * (std::cos(a) * q + std::sin(a) * t));
        }
    }
    path.closeSubpath();
    return path;
}

// Sources are tried in a fixed order: a hidden rubber segment returns with points but no paths,
// then a cached rubber centre line is used, and only then is the line built from the segment's own
// geometry. The outline is derived last, from whichever centre line was chosen.
RenderItem Utilities::buildSegmentPath(const Figure& figure, const Segment& segment)
{
    RenderItem item;
    const QPointF base = segmentBase(*this, figure, segment);
    const QPointF tip = getOffset(figure, segment, false);
    item.startPoint = base;
    item.endPoint = tip;
    item.midPoint = (base + tip) / 2.0;

    if (shouldHideRubberSegment(figure, segment)) {
        item.rubberChain = true;
        return item;
    }
    const bool tapered = isTapered(segment);
    if (!rubberCenterlineBuildFlag()) {
        const RubberCenterlineEntryPtr entry = findRubberCenterlineCacheEntry(figure, segment);
        // An entry with fewer than two points cannot form a line, so the segment then falls
        // through to its own geometry.
        if (entry && entry->centerline.points.size() >= 2) {
            const CenterlineSamples& samples = entry->centerline;
            item.startPoint = samples.points.front();
            item.endPoint = samples.points.back();
            item.midPoint = middleOfSamples(samples);
            item.rubberChain = true;
            if (tapered) {
                item.filledPath =
                    buildTaperedOutline(figure.scale, figure.thickness, samples.points,
                                        samples.tangents, samples.normals, samples.params, segment);
                item.strokedPath = samples.polylinePath;
            } else {
                item.strokedPath = samples.path;
            }
            return item;
        }
    }

    QPainterPath centre(base);
    QPointF control;
    bool curved = false;
    // curveGeometry is tested before curve, so a cubic is built even when curve is 0.
    if (segment.curveGeometry == 2) {
        QPointF c1;
        QPointF c2;
        segmentCubicControls(segment, base, tip, c1, c2);
        centre.cubicTo(c1, c2, tip);
        item.midPoint = cubicPathMiddle(centre);
    } else if (segment.curve == 0.0) {
        centre.lineTo(tip);
    } else if (!segment.bendy) {
        control = quadraticControl(figure, segment, base, tip);
        centre.quadTo(control, tip);
        item.midPoint = centre.pointAtPercent(0.5);
        curved = true;
    } else {
        const BendyInfo info = makeBendyInfo(figure, segment);
        centre.arcTo(info.rect, info.startAngle, info.sweep);
        item.midPoint = centre.pointAtPercent(0.5);
        // The middle and end are read from the true arc, before it may be replaced by the polyline
        // below.
        item.endPoint = centre.pointAtPercent(1.0);
        if (figure.getColor().alpha() < 255 || segment.capStyle != 0) {
            // Translucent strokes and non-round caps show the joins of an arc's Bezier pieces;
            // a fine polyline hides them.
            QPainterPath poly(base);
            // The samples stop at 0.98, and the last line goes to the tip itself so that the
            // polyline ends exactly there.
            for (int i = 0; i < 50; ++i)
                poly.lineTo(centre.pointAtPercent(i * 0.02));
            poly.lineTo(tip);
            centre = poly;
        }
    }

    // An arc has no control point for the quadratic outline further down, so its taper is built
    // from samples.
    if (segment.bendy) {
        item.strokedPath = centre;
        if (tapered) {
            const CenterlineSamples s = sampleCenterline(centre);
            item.filledPath = buildTaperedOutline(figure.scale, figure.thickness, s.points,
                                                  s.tangents, s.normals, s.params, segment);
        }
        return item;
    }
    item.strokedPath = centre;
    if (!tapered)
        return item;
    if (segment.curveGeometry == 2 && segment.curve != 0.0) {
        // A cubic has no single control point to build the curved outline from: outline its
        // sampled centre line instead.
        const CenterlineSamples s = sampleCenterline(centre);
        item.filledPath = buildTaperedOutline(figure.scale, figure.thickness, s.points, s.tangents,
                                              s.normals, s.params, segment);
        return item;
    }

    // Half the stroke width in scaled units. Thicknesses 2 and 3 at scale 1 give w = 3, and a
    // middle taper of 0.5 then gives wM = 1.5.
    const double w = segment.thickness * figure.thickness * figure.scale * 0.5;
    double wS = segment.taperStart * w;
    double wM = segment.taperMiddle * w;
    double wE = segment.taperEnd * w;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    if (!curved) {
        const double g = 1.0 / slope(base, tip);
        // Each side is one quadratic whose control point sits wM from the middle. The side is only
        // pulled towards it, so the real half width there is (wS + 2 wM + wE) / 4: with 4, 2 and 4
        // it is 3, not 2.
        const QPointF m = (base + tip) / 2.0;
        const QPointF p1 = pad(base, g, wS), p2 = pad(base, g, -wS);
        const QPointF p3 = pad(tip, g, wE), p4 = pad(tip, g, -wE);
        const QPointF pm1 = pad(m, g, wM), pm2 = pad(m, g, -wM);
        outline.moveTo(p1);
        outline.quadTo(pm1, p3);
        // addCap must start at the current point, so p3 comes first here and p2 at the base. It
        // takes an absolute half width because the direction is carried by the outward vector.
        addCap(outline, segment.capStyle, tip, p3, p4, std::abs(wE),
               outwardDirection(base, tip, true));
        outline.quadTo(pm2, p2);
        addCap(outline, segment.capStyle, base, p2, p1, std::abs(wS),
               outwardDirection(base, tip, false));
    } else {
        const QPointF q = control;
        // A quadratic leaves its base towards the control point and reaches its tip from there, so
        // each end is widened across its own leg and the middle across the chord.
        const double gB = 1.0 / slope(base, q);
        const double gT = 1.0 / slope(tip, q);
        const double g = 1.0 / slope(base, tip);
        // Slopes do not tell left from right, so a leg that runs leftwards has its width negated
        // to keep p1, pm1 and p3 on one side. The legs are tested separately: with x values 0, 10
        // and 5 for base, control and tip, only wE flips.
        if (q.x() < base.x())
            wS = -wS;
        if (tip.x() < q.x())
            wE = -wE;
        if (tip.x() < base.x())
            wM = -wM;
        const QPointF p1 = pad(base, gB, wS), p2 = pad(base, gB, -wS);
        const QPointF p3 = pad(tip, gT, wE), p4 = pad(tip, gT, -wE);
        const QPointF pm1 = pad(q, g, wM), pm2 = pad(q, g, -wM);
        outline.moveTo(p1);
        outline.quadTo(pm1, p3);
        addCap(outline, segment.capStyle, tip, p3, p4, std::abs(wE),
               outwardDirection(q, tip, true));
        outline.quadTo(pm2, p2);
        addCap(outline, segment.capStyle, base, p2, p1, std::abs(wS),
               outwardDirection(base, q, false));
        if (segment.capStyle == 0) {
            item.handlePoint = q;
            item.hasHandlePoint = true;
        }
    }
    outline.closeSubpath();
    item.filledPath = outline;
    return item;
}

// The path is centred on the origin and not rotated; placing it takes the item's center and angle.
// For base (0,0), tip (10,0) and ratio 0.5, a is 5, b is 2.5 and the angle is 180 degrees.
RenderItem Utilities::buildEllipsePath(const Figure& figure, const Segment& segment)
{
    RenderItem item;
    const QPointF base = segmentBase(*this, figure, segment);
    const QPointF tip = getOffset(figure, segment, false);
    const QPointF c = (base + tip) / 2.0;
    const double a = length(tip - base) / 2.0;
    const double b = segment.ratio * a;
    item.startPoint = base;
    item.endPoint = tip;
    item.center = c;
    item.radius = a;
    item.angle = kRenderDegreesPerRadian * std::atan2(base.y() - tip.y(), base.x() - tip.x());
    const double g = 1.0 / slope(base, tip);
    // The middle and handle points are the two opposite ends of the axis that crosses the base-tip
    // line.
    item.midPoint = pad(c, g, b);
    item.handlePoint = pad(c, g, -b);
    item.hasHandlePoint = true;
    item.strokedPath.addEllipse(QRectF(-a, -b, 2.0 * a, 2.0 * b));
    return item;
}

RenderItem Utilities::buildBrushFigureRenderItem(const Figure& figure, const Segment& segment)
{
    RenderItem item;
    // Unlike segmentBase, which falls back to the figure's location, an unknown parent here gives
    // an untouched default item.
    if (segment.parent >= 0 && figure.getSegmentPosition(segment.parent) < 0)
        return item;
    const QPointF base = segmentBase(*this, figure, segment);
    const QPointF tip = getOffset(figure, segment, false);
    item.startPoint = base;
    item.endPoint = tip;
    item.midPoint = (base + tip) / 2.0;
    if (shouldHideRubberSegment(figure, segment)) {
        item.rubberChain = true;
        return item;
    }
    // The points and angle are copied from the ellipse but its path is left out: items from this
    // function carry no paths.
    if (segment.type == 1) {
        const RenderItem ellipse = buildEllipsePath(figure, segment);
        item.startPoint = ellipse.startPoint;
        item.endPoint = ellipse.endPoint;
        item.center = ellipse.center;
        item.midPoint = ellipse.midPoint;
        item.handlePoint = ellipse.handlePoint;
        item.hasHandlePoint = ellipse.hasHandlePoint;
        item.angle = ellipse.angle;
        item.radius = ellipse.radius;
        return item;
    }
    if (rubberCenterlineBuildFlag())
        return item;
    const RubberCenterlineEntryPtr entry = findRubberCenterlineCacheEntry(figure, segment);
    if (!entry || entry->centerline.points.size() < 2)
        return item;
    const CenterlineSamples& samples = entry->centerline;
    item.startPoint = samples.points.front();
    // Interpolating at 0.5 needs one parameter per point; otherwise the point in the middle of the
    // list is used.
    if (samples.params.size() == samples.points.size())
        item.midPoint = middleOfSamples(samples);
    else
        item.midPoint = samples.points[samples.points.size() / 2];
    item.rubberChain = true;
    return item;
}
