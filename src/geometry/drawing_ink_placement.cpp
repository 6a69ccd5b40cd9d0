/*
 * Carries a drawing segment's ink between its rest space and the world, where it follows the live
 * spine. The two normalized handles and the current spine give a placement; the point maps then
 * split a point into a part along the spine and a part across it, change each and rebuild the
 * point on the other spine. Cubics, strokes, paths and fill rings all go through these two point
 * maps. A placement is a plain value, so it goes stale once the pose, the handles or the rest
 * rectangle change. An inactive one makes the maps return their input. The cross warps and spine
 * parameters use the same split, and two signatures key meshes built before and after the mapping.
 */
#include "geometry/drawing_ink_placement.h"

#include "brushes/stroke_geometry.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "platform/content_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double placementDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double len(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// The geometric taper factor of the point maps and warps takes the middle value with its sign: a
// negative middle makes the factor dip below zero, and the ink crosses over the spine there, as
// it does on a bent limb. (Stroke widths use the middle's size instead, so they never turn
// negative.)
double geometricTaperFactor(const Segment& segment, double t)
{
    return StrokeGeometry::segmentTaperFactorAt(segment, t);
}

// A spine to measure against. It stays invalid when neither an active placement nor a figure with
// a service is at hand, and the callers then return their neutral result: factor 1 or the unmoved
// point.
struct Axis
{
    QPointF root;
    QPointF tip;
    bool valid = false;
};

// An active placement wins and gives its rest spine or its world spine as asked. Without one the
// spine is read from the figure's current pose, which is in world coordinates whatever
// useLocalAxis says.
Axis warpAxis(const Segment& segment, const DrawingInkPlacement* placement, const Figure* figure,
              const Utilities* constUtilities, bool useLocalAxis)
{
    // Reading segment positions changes nothing in the service.
    Utilities* utilities = const_cast<Utilities*>(constUtilities);
    Axis axis;
    if (placement && useLocalAxis && placement->active) {
        axis = {placement->sourceRoot, placement->sourceTip, true};
    } else if (placement && !useLocalAxis && placement->active) {
        axis = {placement->targetRoot, placement->targetTip, true};
    } else if (figure && utilities) {
        axis = {drawingSpineRoot(*figure, segment, utilities),
                drawingSpineTip(*figure, segment, *utilities), true};
    }
    return axis;
}

void mapChainInPlace(std::vector<ThickCubic>& chain, const DrawingInkPlacement& placement,
                     const Segment* segment, bool toWorld)
{
    for (ThickCubic& c : chain) {
        c = toWorld ? drawingInkCubicLocalToWorld(placement, c, segment)
                    : drawingInkCubicWorldToLocal(placement, c, segment);
    }
}

// Works on a copy. Hole contours go through the same map as the outline, otherwise they would stay
// behind in the old space. Only points change: the stroke's own thickness is not multiplied by the
// placement's scale.
DrawingStroke mapStroke(const DrawingInkPlacement& placement, const DrawingStroke& stroke,
                        const Segment* segment, bool toWorld)
{
    DrawingStroke out = stroke;
    mapChainInPlace(out.curves, placement, segment, toWorld);
    for (auto& hole : out.holeContours)
        mapChainInPlace(hole, placement, segment, toWorld);
    return out;
}

// Folds positions and all four pressures, so a change of pressure alone also gives a new key.
void foldCubic(std::uint64_t& h, const ThickCubic& c)
{
    for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3}) {
        foldSignatureDouble(h, p.x());
        foldSignatureDouble(h, p.y());
    }
    foldSignatureDouble(h, c.pressure0);
    foldSignatureDouble(h, c.pressureCp1);
    foldSignatureDouble(h, c.pressureCp2);
    foldSignatureDouble(h, c.pressure1);
}

} // namespace

bool segmentUsesLocalInk(const Segment& segment)
{
    return segment.inkLocalSpace && segment.inkRestBounds.width() > 1e-6 &&
           segment.inkRestBounds.height() > 1e-6;
}

// Goes through segments and strokes in stored order and takes the first curve's start. Segments
// with local ink are passed over because their points are rest coordinates, which do not change
// when the figure moves. Strokes without curves are skipped too.
std::optional<QPointF> firstSceneSpaceInkPoint(const Figure& figure)
{
    for (const Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty() || segmentUsesLocalInk(segment))
            continue;
        for (const DrawingStroke& stroke : segment.drawingStrokes)
            if (!stroke.curves.empty())
                return stroke.curves.front().p0;
    }
    return std::nullopt;
}

// A parent id that is not found in the figure falls back to the figure's location, just as a root
// segment (parent -1) does.
QPointF drawingSpineRoot(const Figure& figure, const Segment& segment, Utilities* utilities)
{
    if (utilities && segment.parent != -1) {
        const int index = figure.getSegmentPosition(segment.parent);
        if (index >= 0)
            return utilities->getOffset(figure, figure.segments[size_t(index)], false);
    }
    return figure.location;
}

QPointF drawingSpineTip(const Figure& figure, const Segment& segment, Utilities& utilities)
{
    return utilities.getOffset(figure, segment, false);
}

// A segment that holds no strokes yet gets 1 whatever its thickness, so the same map can give
// another result before and after the strokes are stored in it. The lower limit also keeps the
// factor away from zero, as drawingInkWorldToLocal divides by it.
double drawingInkSegmentThicknessFactor(const Segment& segment)
{
    if (!segment.drawingStrokes.empty() && segment.thickness > 1e-6)
        return segment.thickness;
    return 1.0;
}

// The handles are fractions of the rest size, and the rectangle's own origin is not added: rest
// space starts at (0, 0). With a 200 x 100 rectangle, handles (0.5, 0.1) and (0.5, 0.9) become
// (100, 10) and (100, 90), a rest spine of 80; a world spine of 40 then gives a scale of 0.5.
DrawingInkPlacement computeDrawingInkPlacement(const Figure& figure, const Segment& segment,
                                               Utilities* utilities)
{
    DrawingInkPlacement p;
    if (!segmentUsesLocalInk(segment) || !utilities)
        return p;
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    p.sourceRoot = QPointF(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    p.sourceTip = QPointF(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    p.targetRoot = drawingSpineRoot(figure, segment, utilities);
    p.targetTip = drawingSpineTip(figure, segment, *utilities);
    const double ls = len(p.sourceTip - p.sourceRoot);
    const double lt = len(p.targetTip - p.targetRoot);
    // Both lengths are needed: a rest spine of no length would divide by zero, and a world spine
    // of no length would collapse the ink to a point that cannot be mapped back. In either case
    // the four points are still filled in, but the placement stays inactive with scale 1.
    if (ls > 1e-6 && lt > 1e-6) {
        p.uniformScale = lt / ls;
        p.flipH = segment.flippedH;
        p.flipV = segment.flippedV;
        p.active = true;
    }
    return p;
}

// Both normals are their tangent turned by the same quarter turn, (x, y) to (-y, x), so going from
// one pair of axes to the other is a pure rotation; mirroring comes only from the flips. If either
// spine has no length, both pairs become the plain x and y axes. sourceLength is set in that case
// too, and callers test it before dividing by it.
void drawingInkPlacementAxes(const DrawingInkPlacement& placement, QPointF& sourceTangent,
                             QPointF& sourceNormal, QPointF& targetTangent, QPointF& targetNormal,
                             double& sourceLength)
{
    const QPointF ds = placement.sourceTip - placement.sourceRoot;
    const QPointF dt = placement.targetTip - placement.targetRoot;
    const double ls = len(ds);
    const double lt = len(dt);
    sourceLength = ls;
    if (ls <= 1e-6 || lt <= 1e-6) {
        sourceTangent = targetTangent = QPointF(1.0, 0.0);
        sourceNormal = targetNormal = QPointF(0.0, 1.0);
        return;
    }
    sourceTangent = ds / ls;
    sourceNormal = QPointF(-sourceTangent.y(), sourceTangent.x());
    targetTangent = dt / lt;
    targetNormal = QPointF(-targetTangent.y(), targetTangent.x());
}

// Splits the point into a along and c across the rest spine, then rebuilds it on the world spine.
// For a rest spine (0, 0) to (100, 0) and a world spine (0, 0) to (0, 50) the scale is 0.5; point
// (20, 10) has a = 20 and c = 10 and lands at (-5, 10). With flipV a becomes 80 and the point
// lands at (-5, 40). A null segment leaves out both the cross factor and the taper.
QPointF drawingInkLocalToWorld(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment)
{
    if (!placement.active)
        return point;
    QPointF ts, ns, tt, nt;
    double ls = 0.0;
    drawingInkPlacementAxes(placement, ts, ns, tt, nt, ls);
    if (ls <= 1e-6)
        return point;
    const QPointF d = point - placement.sourceRoot;
    double a = placementDot(d, ts);
    double c = placementDot(d, ns);
    // The flips come before the taper, so the taper is read at the place where the ink ends up and
    // its start value stays at the world root even for reversed ink.
    if (placement.flipV)
        a = ls - a;
    if (placement.flipH)
        c = -c;
    if (segment) {
        c *= drawingInkSegmentThicknessFactor(*segment);
        // The position is clamped, so ink reaching past either end of the spine takes the factor
        // of that end.
        if (StrokeGeometry::segmentHasExplicitTaper(*segment))
            c *= geometricTaperFactor(*segment, std::clamp(a / ls, 0.0, 1.0));
    }
    return placement.targetRoot + (a * placement.uniformScale) * tt +
           (c * placement.uniformScale) * nt;
}

// Undoes drawingInkLocalToWorld step by step in reverse. It needs the same placement and a segment
// with the same thickness, taper and presence of strokes as the forward map, or the point does not
// come back to where it started.
QPointF drawingInkWorldToLocal(const DrawingInkPlacement& placement, const QPointF& point,
                               const Segment* segment)
{
    if (!placement.active)
        return point;
    QPointF ts, ns, tt, nt;
    double ls = 0.0;
    drawingInkPlacementAxes(placement, ts, ns, tt, nt, ls);
    const double m = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    // These values are divisors below. When one is too small the point is returned as it came,
    // still in world coordinates.
    if (ls <= 1e-6 || std::abs(placement.uniformScale) <= 1e-6 ||
        std::abs(m * placement.uniformScale) <= 1e-6)
        return point;
    const QPointF d = point - placement.targetRoot;
    double a = placementDot(d, tt) / placement.uniformScale;
    double c = placementDot(d, nt) / (m * placement.uniformScale);
    if (segment && StrokeGeometry::segmentHasExplicitTaper(*segment)) {
        // A negative factor is undone as exactly as a positive one; only one near zero, where
        // the forward map pinched every offset onto the spine, cannot be.
        const double f = geometricTaperFactor(*segment, std::clamp(a / ls, 0.0, 1.0));
        if (std::abs(f) > 1e-6)
            c /= f;
    }
    // The flips are undone last because the forward map applied them first; undoing them before
    // the taper would read it from the wrong end.
    if (placement.flipV)
        a = ls - a;
    if (placement.flipH)
        c = -c;
    return placement.sourceRoot + a * ts + c * ns;
}

namespace {
// A cubic with its four points sent through one point map; pressures and corners are kept.
template <typename PointMap> ThickCubic mapCubicPoints(const ThickCubic& cubic, PointMap map)
{
    ThickCubic out = cubic;
    out.p0 = map(cubic.p0);
    out.cp1 = map(cubic.cp1);
    out.cp2 = map(cubic.cp2);
    out.p3 = map(cubic.p3);
    return out;
}
} // namespace

// Without an explicit taper the map is affine, and moving the four control points gives exactly
// the mapped curve. With a taper the cross factor changes along the spine, so the result only
// approximates the mapped curve, less closely the more of the spine one cubic covers.
ThickCubic drawingInkCubicLocalToWorld(const DrawingInkPlacement& placement,
                                       const ThickCubic& cubic, const Segment* segment)
{
    return mapCubicPoints(
        cubic, [&](const QPointF& p) { return drawingInkLocalToWorld(placement, p, segment); });
}

ThickCubic drawingInkCubicWorldToLocal(const DrawingInkPlacement& placement,
                                       const ThickCubic& cubic, const Segment* segment)
{
    return mapCubicPoints(
        cubic, [&](const QPointF& p) { return drawingInkWorldToLocal(placement, p, segment); });
}

DrawingStroke drawingInkStrokeLocalToWorld(const DrawingInkPlacement& placement,
                                           const DrawingStroke& stroke, const Segment* segment)
{
    return mapStroke(placement, stroke, segment, true);
}

DrawingStroke drawingInkStrokeWorldToLocal(const DrawingInkPlacement& placement,
                                           const DrawingStroke& stroke, const Segment* segment)
{
    return mapStroke(placement, stroke, segment, false);
}

// No segment is passed on, so the result differs from drawingInkStrokeLocalToWorld when the
// segment has a taper or a cross factor other than 1. The way back that matches is
// transformDrawingStrokesInPlaceWorldToLocal with a null segment.
void transformDrawingStrokesInPlaceLocalToWorld(std::vector<DrawingStroke>& strokes,
                                                const DrawingInkPlacement& placement)
{
    if (!placement.active)
        return;
    for (DrawingStroke& s : strokes) {
        mapChainInPlace(s.curves, placement, nullptr, true);
        for (auto& hole : s.holeContours)
            mapChainInPlace(hole, placement, nullptr, true);
    }
}

void transformDrawingStrokesInPlaceWorldToLocal(std::vector<DrawingStroke>& strokes,
                                                const DrawingInkPlacement& placement,
                                                const Segment* segment)
{
    if (!placement.active)
        return;
    for (DrawingStroke& s : strokes) {
        mapChainInPlace(s.curves, placement, segment, false);
        for (auto& hole : s.holeContours)
            mapChainInPlace(hole, placement, segment, false);
    }
}

// Rebuilds the path element by element. Lines stay single straight lines and curves keep their
// control points, so a taper does not bend an edge between its ends;
// mapDrawingInkPlacementFillRing cuts the edges for that.
QPainterPath mapDrawingInkPlacementPath(const DrawingInkPlacement& placement,
                                        const QPainterPath& path, const Segment* segment)
{
    if (!placement.active || path.isEmpty())
        return path;
    QPainterPath out;
    // A new QPainterPath starts with the odd-even rule, so a winding path would fill differently
    // without this copy.
    out.setFillRule(path.fillRule());
    const int count = path.elementCount();
    auto map = [&](int i) {
        const QPainterPath::Element& e = path.elementAt(i);
        return drawingInkLocalToWorld(placement, QPointF(e.x, e.y), segment);
    };
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo()) {
            out.moveTo(map(i));
        } else if (e.isLineTo()) {
            out.lineTo(map(i));
        } else if (e.isCurveTo() && i + 2 < count) {
            // Qt stores a cubic as one curve element followed by two data elements. All three are
            // used here, and the index skips the two data elements.
            out.cubicTo(map(i), map(i + 1), map(i + 2));
            i += 2;
        }
        // A curve without its two data elements, or stray curve data, is dropped.
    }
    return out;
}

namespace {

// Halves the rest edge a-b while it is longer than maxLen in rest units, or while its mapped
// midpoint lies more than tol from the middle of the mapped chord. Only the end point is written,
// so neighbouring pieces share no duplicate; the caller has to write the first point. With maxLen
// 0.5 an edge of 10 is halved five times, down to 0.3125, giving 32 pieces.
void subdivideRingEdge(const DrawingInkPlacement& placement, const Segment* segment,
                       const QPointF& a, const QPointF& b, const QPointF& ma, const QPointF& mb,
                       int depth, double maxLen, double tol, std::vector<QPointF>& out)
{
    const QPointF mid = (a + b) / 2.0;
    const QPointF mm = drawingInkLocalToWorld(placement, mid, segment);
    const double restLength = len(b - a);
    const double deviation = len(mm - (ma + mb) / 2.0);
    // Splitting is allowed at depths 0 to 7, so one edge yields at most 256 pieces however long it
    // is.
    if (depth <= 7 && (restLength > maxLen || deviation > tol)) {
        subdivideRingEdge(placement, segment, a, mid, ma, mm, depth + 1, maxLen, tol, out);
        subdivideRingEdge(placement, segment, mid, b, mm, mb, depth + 1, maxLen, tol, out);
    } else {
        out.push_back(mb);
    }
}

} // namespace

// Accepts the ring with or without a repeated closing point and returns it closed: the last edge
// wraps round to index 0 and writes the first mapped point again. An inactive placement or fewer
// than three points gives the ring back as it came.
std::vector<QPointF> mapDrawingInkPlacementFillRing(const DrawingInkPlacement& placement,
                                                    const Segment* segment,
                                                    const std::vector<QPointF>& ring,
                                                    double maxEdgeLength)
{
    if (!placement.active || ring.size() < 3)
        return ring;
    const double maxLen = maxEdgeLength > 0.0 ? maxEdgeLength : 0.5;
    // The tolerance is a quarter of the edge length but at least 0.2: a length of 2 gives 0.5,
    // while 0.5 would give 0.125 and is raised to 0.2.
    const double tol = std::max(0.2, maxLen / 4.0);
    size_t n = ring.size();
    // A repeated closing point would add an edge of almost no length between the last point and
    // the first.
    if (n >= 4 && len(ring.front() - ring.back()) <= 1e-4)
        --n;
    std::vector<QPointF> mapped(n);
    for (size_t i = 0; i < n; ++i)
        mapped[i] = drawingInkLocalToWorld(placement, ring[i], segment);
    std::vector<QPointF> out;
    out.reserve(n * 2 + 1);
    out.push_back(mapped[0]);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        subdivideRingEdge(placement, segment, ring[i], ring[j], mapped[i], mapped[j], 0, maxLen,
                          tol, out);
    }
    return out.size() > 2 ? out : ring;
}

// The point is projected onto the axis, so its distance from the spine does not matter: on an axis
// (0, 0) to (100, 0), point (25, 40) reads the taper at 0.25. Points past the ends read the end
// values.
double drawingInkSegmentTaperAtPoint(const Segment& segment, const DrawingInkPlacement* placement,
                                     const Figure* figure, const Utilities* utilities,
                                     const QPointF& point, bool useLocalAxis)
{
    if (!StrokeGeometry::segmentHasExplicitTaper(segment))
        return 1.0;
    const Axis axis = warpAxis(segment, placement, figure, utilities, useLocalAxis);
    if (!axis.valid)
        return 1.0;
    const QPointF d = axis.tip - axis.root;
    // This is a squared length, so the limit 1e-12 stands for the 1e-6 used for lengths elsewhere.
    const double l2 = placementDot(d, d);
    const double t =
        l2 <= 1e-12 ? 0.0 : std::clamp(placementDot(point - axis.root, d) / l2, 0.0, 1.0);
    return StrokeGeometry::taperQuartic(segment.taperStart, std::abs(segment.taperMiddle),
                                        segment.taperEnd, t);
}

// Keeps the coordinate along the axis and multiplies the one across it. On a horizontal axis
// through the origin a factor of 0.5 moves (30, 8) to (30, 4), and a negative factor puts the
// point on the other side.
QPointF applySegmentTaperCrossWarp(const QPointF& point, const Segment& segment,
                                   const DrawingInkPlacement* placement, const Figure* figure,
                                   const Utilities* utilities, bool useLocalAxis)
{
    if (!StrokeGeometry::segmentHasExplicitTaper(segment))
        return point;
    const Axis axis = warpAxis(segment, placement, figure, utilities, useLocalAxis);
    if (!axis.valid)
        return point;
    const double l = len(axis.tip - axis.root);
    if (l <= 1e-6)
        return point;
    const QPointF u = (axis.tip - axis.root) / l;
    const QPointF n(-u.y(), u.x());
    const QPointF d = point - axis.root;
    const double a = placementDot(d, u);
    const double c = placementDot(d, n);
    const double f = geometricTaperFactor(segment, std::clamp(a / l, 0.0, 1.0));
    return axis.root + a * u + (f * c) * n;
}

// Like the taper warp it leaves the coordinate along the axis alone, so on the same axis the two
// can be applied in either order with the same result up to rounding. A factor of about 1 returns
// the point itself, free of rounding.
QPointF applyDrawingSegmentCrossFactorWarp(const QPointF& point, const Segment& segment,
                                           const DrawingInkPlacement* placement,
                                           const Figure* figure, const Utilities* utilities,
                                           bool useLocalAxis)
{
    const double k = drawingInkSegmentThicknessFactor(segment);
    if (std::abs(k - 1.0) <= 1e-6)
        return point;
    const Axis axis = warpAxis(segment, placement, figure, utilities, useLocalAxis);
    if (!axis.valid)
        return point;
    const double l = len(axis.tip - axis.root);
    if (l <= 1e-6)
        return point;
    const QPointF u = (axis.tip - axis.root) / l;
    const QPointF n(-u.y(), u.x());
    const QPointF d = point - axis.root;
    return axis.root + placementDot(d, u) * u + (k * placementDot(d, n)) * n;
}

namespace {

// Position of the nearest point of the spine as a fraction from root (0) to tip (1). A spine
// without length gives 0.
double spineParameter(const QPointF& root, const QPointF& tip, const QPointF& p)
{
    const QPointF d = tip - root;
    const double l2 = placementDot(d, d);
    if (l2 <= 1e-12)
        return 0.0;
    return std::clamp(placementDot(p - root, d) / l2, 0.0, 1.0);
}

} // namespace

// Measured from the start handle without regard to flipV: with that flip, ink at 0.2 here lies at
// 0.8 on the world spine.
double drawingInkSpineParameterLocal(const DrawingInkPlacement& placement, const QPointF& point)
{
    if (!placement.active)
        return 0.0;
    return spineParameter(placement.sourceRoot, placement.sourceTip, point);
}

double drawingInkSpineParameterWorld(const DrawingInkPlacement& placement, const QPointF& point)
{
    if (!placement.active)
        return 0.0;
    return spineParameter(placement.targetRoot, placement.targetTip, point);
}

// Needs no placement, so it also works for ink stored in scene space. A null service is replaced
// by the shared instance.
double drawingInkSpineParameterForSegment(const Figure& figure, const Segment& segment,
                                          Utilities* utilities, const QPointF& worldPoint)
{
    Utilities& u = utilities ? *utilities : Utilities::instance();
    return spineParameter(drawingSpineRoot(figure, segment, &u),
                          drawingSpineTip(figure, segment, u), worldPoint);
}

QTransform drawingInkPlacementPreviewTransform(const DrawingInkPlacement& placement,
                                               const Segment* segment)
{
    if (!placement.active)
        return QTransform();
    QPointF ts, ns, tt, nt;
    double ls = 0.0;
    drawingInkPlacementAxes(placement, ts, ns, tt, nt, ls);
    if (ls <= 1e-6)
        return QTransform();
    QPointF u = ts;
    QPointF n = ns;
    if (len(placement.targetTip - placement.targetRoot) <= 1e-6) {
        u = QPointF(1.0, 0.0);
        n = QPointF(0.0, 1.0);
    }
    const double s = std::max(placement.uniformScale, 0.0);
    const double k = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    // M = s u u^T + k s n n^T, about the source root.
    const double m11 = s * u.x() * u.x() + k * s * n.x() * n.x();
    const double m12 = s * u.x() * u.y() + k * s * n.x() * n.y();
    const double m22 = s * u.y() * u.y() + k * s * n.y() * n.y();
    const QPointF r = placement.sourceRoot;
    // Qt maps row vectors: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy (M is symmetric).
    const double dx = r.x() - (m11 * r.x() + m12 * r.y());
    const double dy = r.y() - (m12 * r.x() + m22 * r.y());
    return QTransform(m11, m12, m12, m22, dx, dy);
}

// Anything that comes to shape the rest mesh must be folded here as well, or a cache using this
// key would keep an outdated mesh. The counts mark where outline and holes end, so the same cubics
// grouped differently fold a different sequence.
std::uint64_t drawingStrokeRestLocalMeshSignature(const Figure& figure,
                                                  const std::vector<DrawingStroke>& strokes)
{
    std::uint64_t h = kSignatureStart;
    foldSignatureDouble(h, figure.thickness);
    foldSignatureDouble(h, figure.drawingStrokeSmoothing);
    for (const DrawingStroke& s : strokes) {
        foldSignature(h, std::uint64_t(s.curves.size()));
        foldSignature(h, std::uint64_t(s.holeContours.size()));
        foldSignature(h, s.closed ? 1 : 0);
        // A stroke without its own brush or thickness folds the figure's value, so changing the
        // figure's default changes the key of strokes that inherit it.
        foldSignature(h, strokeBrushSettingsSignature(s.hasBrush ? s.brush : figure.figureBrush));
        foldSignatureDouble(h, s.hasThickness ? s.thickness : figure.thickness);
        for (const ThickCubic& c : s.curves)
            foldCubic(h, c);
        for (const auto& hole : s.holeContours) {
            foldSignature(h, std::uint64_t(hole.size()));
            for (const ThickCubic& c : hole)
                foldCubic(h, c);
        }
    }
    return h;
}

// Holds nothing of the strokes themselves, so it tells two placements apart but not two drawings.
std::uint64_t drawingInkPlacementFillCacheSignature(const DrawingInkPlacement& placement,
                                                    const Segment& segment)
{
    std::uint64_t h = kSignatureStart;
    // The point maps ignore the segment while the placement is inactive, so its thickness and
    // taper are left out of the key here.
    if (!placement.active)
        return h;
    for (const QPointF& p :
         {placement.sourceRoot, placement.sourceTip, placement.targetRoot, placement.targetTip}) {
        foldSignatureDouble(h, p.x());
        foldSignatureDouble(h, p.y());
    }
    foldSignatureDouble(h, placement.uniformScale);
    foldSignature(h, placement.flipH ? 1 : 0);
    foldSignature(h, placement.flipV ? 1 : 0);
    foldSignatureDouble(h, segment.thickness);
    foldSignatureDouble(h, segment.taperStart);
    foldSignatureDouble(h, segment.taperMiddle);
    foldSignatureDouble(h, segment.taperEnd);
    return h;
}
