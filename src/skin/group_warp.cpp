/*
 * Bends points, frames, paths, brush stamps and render items through a chain of layers, and fills
 * in the spine layers that do the bending. Mapping of points is the base: mapLocalPoint and
 * mapLocalFrame take one layer, mapPoint and mapFrame go on through the outer layers, and the
 * path, ring and item functions sample outlines with them. buildRubberClipWarp or
 * applyDrawingRubberWarpParams has to fill a spine layer before applyRubberWarpSlab, which reads
 * the target length they set. Mapping takes its layers by const reference; the state shared
 * between calls is two atomic counters that number chains and skin warps.
 */
#include "skin/group_warp.h"

#include "brushes/stamp_brush_gpu.h"
#include "brushes/stroke_geometry.h"
#include "model/render_item.h"

#include <QLineF>
#include <QPolygonF>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

double warpDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double warpLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

bool warpTiny(const QPointF& v)
{
    return std::abs(v.x()) <= 1e-12 && std::abs(v.y()) <= 1e-12;
}

// Linear blend of two unit vectors, normalised; the later one as stored when the blend vanishes.
QPointF blendWarpDirection(const QPointF& a, const QPointF& b, double s)
{
    QPointF v = a + (b - a) * s;
    const double len = warpLength(v);
    // Opposite directions cancel halfway: (1, 0) and (-1, 0) at s = 0.5 give length 0. Dividing by
    // it would yield NaN, so zero stands in and the next line swaps it for b.
    v = len <= 1e-6 ? QPointF(0.0, 0.0) : v / len;
    return warpTiny(v) ? b : v;
}

QPointF skinPointThrough(const GroupWarpData& layer, const QPointF& q, bool interactive)
{
    // A mirrored clip turns over about its host, the last pose (a host of no length has none).
    const SkinBonePose* host = !layer.skinPoses.empty() && layer.skinPoses.back().isHost
                                   ? &layer.skinPoses.back()
                                   : nullptr;
    return skinDeformMeshPoint(q, layer.skinPoses, host, layer.flipAcross, layer.reverseAlong,
                               &layer.skinRigidity, &layer.skinArtSpace, interactive, layer.skinKey,
                               layer.skinMesh.get(), layer.skinSerial);
}

// A cubic Bezier in Bernstein form; at t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
QPointF cubicPointAt(const QPointF& a, const QPointF& c1, const QPointF& c2, const QPointF& b,
                     double t)
{
    const double u = 1.0 - t;
    return a * (u * u * u) + c1 * (3.0 * u * u * t) + c2 * (3.0 * u * t * t) + b * (t * t * t);
}

// Splits a source line until each piece is short enough and its mapped midpoint lies close to
// the mapped chord; at most eight levels deep (256 pieces).
struct WarpLineSubdivider
{
    const GroupWarpData& warp;
    bool interactive;
    // Measured on the source line, whereas tolerance is a distance between mapped points.
    double maxLength;
    double tolerance;

    // The caller passes the images of both ends, so each level maps just the new midpoint. The
    // sink receives the end of each final piece and never the image of u, which the caller has to
    // emit first.
    template <typename Emit>
    void run(const QPointF& u, const QPointF& v, const QPointF& mu, const QPointF& mv, int depth,
             Emit&& sink) const
    {
        const QPointF w = (u + v) * 0.5;
        const QPointF mw = GroupWarp::mapPoint(warp, w, interactive);
        const double deviation = warpLength(mw - (mu + mv) * 0.5);
        // The length test catches bends that the midpoint alone would miss, such as an S shape
        // crossing its chord in the middle. With maxLength 2 a 10 unit line halves to 5, 2.5 and
        // 1.25, giving at least 8 pieces.
        if (depth <= 7 && (warpLength(v - u) > maxLength || deviation > tolerance)) {
            // The first half has to run before the second, since the sink joins points in the
            // order they arrive.
            run(u, w, mu, mw, depth + 1, sink);
            run(w, v, mw, mv, depth + 1, sink);
            return;
        }
        sink(mv);
    }
};

struct WarpCurveSubdivider
{
    const GroupWarpData& warp;
    bool interactive;
    double maxLength;
    double tolerance;
    QPointF a, c1, c2, b;

    // Works on a parameter range of the curve instead of a pair of points; mu and mv must be the
    // images of the curve at t0 and t1. It draws to the end of each piece, so the path must
    // already stand at mu.
    void run(double t0, double t1, const QPointF& mu, const QPointF& mv, int depth,
             QPainterPath& out) const
    {
        const double tm = (t0 + t1) * 0.5;
        const QPointF mw = GroupWarp::mapPoint(warp, cubicPointAt(a, c1, c2, b, tm), interactive);
        const double deviation = warpLength(mw - (mu + mv) * 0.5);
        const double chord =
            warpLength(cubicPointAt(a, c1, c2, b, t1) - cubicPointAt(a, c1, c2, b, t0));
        if (depth <= 7 && (chord > maxLength || deviation > tolerance)) {
            run(t0, tm, mu, mw, depth + 1, out);
            run(tm, t1, mw, mv, depth + 1, out);
            return;
        }
        out.lineTo(mv);
    }
};

// A closed polygon's mapped outline: the first point, then every edge (the closing one too)
// subdivided. A last point repeating the first (within 1e-4) is dropped when more than three.
std::vector<QPointF> mapWarpPolygon(const GroupWarpData& warp, const QPolygonF& polygon,
                                    double step, double tolerance, bool interactive)
{
    std::vector<QPointF> out;
    int n = static_cast<int>(polygon.size());
    if (n <= 2)
        return out;
    const bool closed = warpLength(polygon.front() - polygon.back()) <= 1e-4;
    // The repeated point would otherwise form an edge of no length between the last point and the
    // first.
    if (n > 3 && closed)
        --n;
    const WarpLineSubdivider subdivider{warp, interactive, step, tolerance};
    // Each corner belongs to two edges, so the corners are mapped once up front and looked up
    // below.
    std::vector<QPointF> mapped(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        mapped[static_cast<std::size_t>(i)] = GroupWarp::mapPoint(warp, polygon[i], interactive);
    out.push_back(mapped[0]);
    for (int i = 0; i < n; ++i) {
        // The edge from the last corner wraps to corner 0 and emits its image, so the result ends
        // on a repeat of its first point: a triangle gives at least four points.
        const int j = (i + 1) % n;
        subdivider.run(polygon[i], polygon[j], mapped[static_cast<std::size_t>(i)],
                       mapped[static_cast<std::size_t>(j)], 0,
                       [&out](const QPointF& p) { out.push_back(p); });
    }
    return out;
}

// A positive step from the caller wins; zero or less selects the default for the coarse flag.
double warpFillStep(bool coarse, double step)
{
    if (step > 0.0)
        return step;
    return coarse ? 8.0 : 4.0;
}

QPainterPath mapPathAdaptively(const GroupWarpData& warp, const QPainterPath& path,
                               const GroupWarpMoment& moment)
{
    const bool interactive = moment.interactivePass();
    const double baseLength = moment.coarse() ? 4.0 : 2.0;
    // With the two base lengths above this gives 1.4 in a coarse pass and 0.7 in a fine one.
    const double tolerance = std::max(0.25, 0.35 * baseLength);
    QPainterPath out;
    out.setFillRule(path.fillRule());
    const WarpLineSubdivider lines{warp, interactive, baseLength, tolerance};
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out.moveTo(GroupWarp::mapPoint(warp, e, interactive));
        } else if (e.isLineTo()) {
            if (i == 0)
                continue;
            // The element before is the current position in each case: after a curve it is the
            // curve's last element, which holds its end point.
            const QPointF a = path.elementAt(i - 1);
            const QPointF b = e;
            lines.run(a, b, GroupWarp::mapPoint(warp, a, interactive),
                      GroupWarp::mapPoint(warp, b, interactive), 0,
                      [&out](const QPointF& p) { out.lineTo(p); });
        } else if (e.isCurveTo()) {
            // A curve spans three elements (first control, second control, end) and also needs the
            // point before it; one that lacks any of them is skipped, which keeps elementAt within
            // range.
            if (i == 0 || i + 2 >= count)
                continue;
            WarpCurveSubdivider curve{
                warp, interactive,           baseLength,           tolerance, path.elementAt(i - 1),
                e,    path.elementAt(i + 1), path.elementAt(i + 2)};
            curve.run(0.0, 1.0, GroupWarp::mapPoint(warp, curve.a, interactive),
                      GroupWarp::mapPoint(warp, curve.b, interactive), 0, out);
            // Steps over the second control and the end point, which the curve has already used.
            i += 2;
        }
    }
    return out;
}

// A single spine layer carries curve control points through local frames instead of
// subdividing: each control keeps its offset from its end point, turned into the spine's frame.
QPainterPath mapPathByFrames(const GroupWarpData& warp, const QPainterPath& path, bool interactive)
{
    // Without two samples and a usable source length there is no spine to take frames from, so the
    // path comes back as it was.
    if (warp.sampleCount() < 2 || warp.sourceLength <= 1e-6)
        return path;
    QPainterPath out;
    QPointF prevSource(0.0, 0.0);
    QPointF prevMapped(0.0, 0.0);
    QPointF tangent = warp.sourceTangent;
    QPointF normal = warp.sourceNormal;
    double scale = 1.0;
    // Stands in for axes that vanished: the source tangent for the first, and a quarter turn of
    // the first for the second.
    auto axesOf = [&warp](const WarpFrame& f, QPointF& t, QPointF& n) {
        t = warpTiny(f.xAxis) ? warp.sourceTangent : f.xAxis;
        n = warpTiny(f.yAxis) ? QPointF(-t.y(), t.x()) : f.yAxis;
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() || e.isLineTo()) {
            const WarpFrame f = GroupWarp::mapFrame(warp, e, interactive);
            if (e.isMoveTo())
                out.moveTo(f.pos);
            else
                out.lineTo(f.pos);
            // The frame at this point is kept as the start frame of a curve that may follow;
            // position, axes and scale have to be updated together.
            axesOf(f, tangent, normal);
            scale = f.scale;
            prevSource = e;
            prevMapped = f.pos;
        } else if (e.isCurveTo()) {
            if (i + 2 >= count)
                continue;
            const QPointF c1 = e;
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF b = path.elementAt(i + 2);
            const WarpFrame f = GroupWarp::mapFrame(warp, b, interactive);
            QPointF endTangent, endNormal;
            axesOf(f, endTangent, endNormal);
            // The offset is split along the source tangent and normal, then rebuilt on the mapped
            // axes. An offset of 3 along and 2 across, with widthScale 1.5 and taper 0.5, becomes
            // 3 along the spine and 2 * 1.5 * 0.5 = 1.5 across it.
            const QPointF d1 = c1 - prevSource;
            const QPointF m1 = prevMapped + tangent * warpDot(d1, warp.sourceTangent) +
                               normal * (scale * warpDot(d1, warp.sourceNormal) * warp.widthScale);
            // The second control hangs on the curve's end, so it takes the end frame and the taper
            // found there, not those of the start.
            const QPointF d2 = c2 - b;
            const QPointF m2 =
                f.pos + endTangent * warpDot(d2, warp.sourceTangent) +
                endNormal * (warpDot(d2, warp.sourceNormal) * warp.widthScale * f.scale);
            out.cubicTo(m1, m2, f.pos);
            // The end of this curve is the start of the next, so its frame is handed on without
            // mapping the point again.
            tangent = endTangent;
            normal = endNormal;
            scale = f.scale;
            prevSource = b;
            prevMapped = f.pos;
            i += 2;
        }
    }
    // A new path starts with Qt's odd-even rule, so the source's rule has to be copied.
    out.setFillRule(path.fillRule());
    return out;
}

std::atomic<std::uint64_t> groupWarpChainCounter{0};

} // namespace

const std::vector<QPointF>& GroupWarpData::points() const
{
    return sharedSpine ? sharedSpine->centerline.points : spinePoints;
}

const std::vector<QPointF>& GroupWarpData::tangents() const
{
    return sharedSpine ? sharedSpine->centerline.tangents : spineTangents;
}

const std::vector<QPointF>& GroupWarpData::normals() const
{
    return sharedSpine ? sharedSpine->centerline.normals : spineNormals;
}

const std::vector<double>& GroupWarpData::fractions() const
{
    return sharedSpine ? sharedSpine->centerline.params : spineFractions;
}

std::size_t GroupWarpData::sampleCount() const
{
    // mapLocalFrame indexes the four vectors with one index; an equal size for all of them is what
    // keeps that in range.
    const std::size_t n = points().size();
    if (tangents().size() != n || normals().size() != n || fractions().size() != n)
        return 0; // a layer whose vectors disagree maps nothing
    return n;
}

// Qt's calls prepend, so a point meets them from the last to the first: it is turned by -axis,
// scaled, turned back, rotated and finally moved. With axisDegrees 90 and scaleX 2, (0, 1) turns
// to (1, 0), scales to (2, 0) and turns back to (0, 2), so scaleX acts along the axis.
QTransform GroupInstanceTransform::matrix() const
{
    QTransform t;
    t.translate(translation.x(), translation.y());
    t.rotate(-rotationDegrees);
    t.rotate(axisDegrees);
    // The sign of scaleY is dropped, so a mirror image can come from thicknessScale here but not
    // from scaleY.
    t.scale(scaleX, std::abs(scaleY) * thicknessScale);
    t.rotate(-axisDegrees);
    return t;
}

namespace GroupWarp {

double taperFactor(double s, double m, double e, double t)
{
    if (s == 1.0 && m == 1.0 && e == 1.0)
        return 1.0;
    // The clamp holds the end widths on the straight runs past the spine: t = 1.2 gives the same
    // factor as t = 1.
    return StrokeGeometry::taperQuartic(s, m, e, std::clamp(t, 0.0, 1.0));
}

// The kind of layer picks the route: affine is tested first, then skin, and what remains is
// treated as a spine.
WarpFrame mapLocalFrame(const GroupWarpData& layer, const QPointF& p, bool interactive)
{
    const QPointF q = layer.hasLocalTransform ? layer.localTransform.map(p) : p;
    WarpFrame frame;
    frame.pos = q;
    frame.xAxis = layer.sourceTangent;
    frame.yAxis = layer.sourceNormal;
    frame.scale = 1.0;

    if (layer.isAffineLayer()) {
        const QTransform& t = layer.localTransform;
        // Subtracting the image of the origin takes out the translation, which must not enter
        // directions.
        const QPointF origin = t.map(QPointF(0.0, 0.0));
        frame.pos = t.map(p);
        frame.xAxis = t.map(QPointF(1.0, 0.0)) - origin;
        frame.yAxis = t.map(QPointF(0.0, 1.0)) - origin;
        // The square root of the area factor, a single size for uneven scales: 2 by 8 gives 4.
        frame.scale = std::sqrt(std::abs(t.determinant()));
        return frame;
    }
    if (layer.isSkinLayer()) {
        const QPointF d = skinPointThrough(layer, q, interactive);
        frame.pos = d;
        // The axes are differences over one unit of source distance, so a skin frame costs three
        // warps.
        frame.xAxis = skinPointThrough(layer, q + QPointF(1.0, 0.0), interactive) - d;
        frame.yAxis = skinPointThrough(layer, q + QPointF(0.0, 1.0), interactive) - d;
        frame.scale = (warpLength(frame.xAxis) + warpLength(frame.yAxis)) * 0.5;
        return frame;
    }
    const std::size_t n = layer.sampleCount();
    // An inactive or unusable spine yields the frame prepared above: the point after the local
    // transform, with the source axes and scale 1.
    if (!layer.active || n < 2 || layer.sourceLength <= 1e-6)
        return frame;

    const QPointF d = q - layer.sourceOrigin;
    double along = warpDot(d, layer.sourceTangent);
    double across = warpDot(d, layer.sourceNormal);
    if (layer.reverseAlong)
        along = layer.sourceLength - along;
    if (layer.flipAcross)
        across = -across;
    // Squeezes the source axis into the part of the spine after startFraction. With startFraction
    // 0.25 a point halfway along lands at 0.25 + 0.5 * 0.75 = 0.625, while the far end still
    // reaches 1.
    const double f =
        layer.startFraction + (along / layer.sourceLength) * (1.0 - layer.startFraction);

    const std::vector<QPointF>& points = layer.points();
    const std::vector<QPointF>& tangents = layer.tangents();
    const std::vector<QPointF>& normals = layer.normals();
    const std::vector<double>& fractions = layer.fractions();
    QPointF point, tangent, normal;
    // Content before the start runs on straight along the first tangent: f = -0.1 with a target
    // length of 200 lies 20 units ahead of the first sample. The branch for f >= 1 does the same
    // past the last one.
    if (f <= 0.0) {
        tangent = tangents.front();
        normal = normals.front();
        point = points.front() + tangent * (f * layer.targetLength);
    } else if (f >= 1.0) {
        tangent = tangents.back();
        normal = normals.back();
        point = points.back() + tangent * ((f - 1.0) * layer.targetLength);
    } else {
        // Finds the first sample at or after f, which needs the fractions in ascending order. The
        // clamp keeps k - 1 and k valid even when the samples do not quite cover 0 to 1.
        std::size_t k = static_cast<std::size_t>(
            std::lower_bound(fractions.begin(), fractions.end(), f) - fractions.begin());
        k = std::clamp<std::size_t>(k, 1, n - 1);
        const double span = fractions[k] - fractions[k - 1];
        // Samples that share a fraction would divide by zero; 1 picks the later of the two.
        const double s = span <= 1e-6 ? 1.0 : (f - fractions[k - 1]) / span;
        point = points[k - 1] + (points[k] - points[k - 1]) * s;
        tangent = blendWarpDirection(tangents[k - 1], tangents[k], s);
        normal = blendWarpDirection(normals[k - 1], normals[k], s);
    }
    const double factor = taperFactor(layer.taperStart, layer.taperMiddle, layer.taperEnd, f);
    frame.pos = point + normal * (across * layer.widthScale * factor);
    frame.xAxis = tangent;
    // The source normal's image is the spine normal at this point (turned over when the layer
    // flips across): control points carried by frames then bend with the spine.
    frame.yAxis = layer.flipAcross ? -normal : normal;
    // This is the taper alone, without widthScale; mapPathByFrames and stampScale multiply the
    // width in themselves, so including it here would count it twice.
    frame.scale = factor;
    return frame;
}

QPointF mapLocalPoint(const GroupWarpData& layer, const QPointF& p, bool interactive)
{
    // A skinned layer's point goes straight through the warp, mesh or not: its frame would warp
    // two more points for axes a point does not use.
    if (layer.isSkinLayer()) {
        const QPointF q = layer.hasLocalTransform ? layer.localTransform.map(p) : p;
        return skinPointThrough(layer, q, interactive);
    }
    return mapLocalFrame(layer, p, interactive).pos;
}

QPointF mapPoint(const GroupWarpData& layer, const QPointF& p, bool interactive)
{
    QPointF out = mapLocalPoint(layer, p, interactive);
    // Each outer layer works on the previous layer's output, so the order of the chain matters; a
    // null outer pointer ends it.
    for (const GroupWarpData* o = layer.outer.get(); o; o = o->outer.get())
        out = mapLocalPoint(*o, out, interactive);
    return out;
}

WarpFrame mapFrame(const GroupWarpData& warp, const QPointF& p, bool interactive)
{
    WarpFrame f = mapLocalFrame(warp, p, interactive);
    if (!warp.outer)
        return f;
    const GroupWarpData& o = *warp.outer;
    // The outer layers are sampled around the point this layer produced, since that is the space
    // they take as input.
    const QPointF p0 = mapPoint(o, f.pos, interactive);
    const QPointF jx = mapPoint(o, f.pos + QPointF(1.0, 0.0), interactive) - p0;
    const QPointF jy = mapPoint(o, f.pos + QPointF(0.0, 1.0), interactive) - p0;
    WarpFrame out;
    out.pos = p0;
    // The two differences are the columns of the outer chain's Jacobian, so this is that matrix
    // applied to the layer's own axes.
    out.xAxis = jx * f.xAxis.x() + jy * f.xAxis.y();
    out.yAxis = jx * f.yAxis.x() + jy * f.yAxis.y();
    out.scale = f.scale * std::sqrt(std::abs(jx.x() * jy.y() - jx.y() * jy.x()));
    return out;
}

double stampScale(const GroupWarpData& layer, const QPointF& p, double stampSize, bool interactive)
{
    double scale;
    if (layer.isSkinLayer()) {
        // A central difference over a quarter of the stamp to each side measures the stretch under
        // its body instead of at one spot: a stamp of size 40 uses h = 10 and spans 20 units. The
        // floor of 1 avoids dividing by a tiny or zero step.
        const double h = std::max(1.0, stampSize / 4.0);
        const QPointF jx = (mapLocalPoint(layer, p + QPointF(h, 0.0), interactive) -
                            mapLocalPoint(layer, p - QPointF(h, 0.0), interactive)) /
                           (2.0 * h);
        const QPointF jy = (mapLocalPoint(layer, p + QPointF(0.0, h), interactive) -
                            mapLocalPoint(layer, p - QPointF(0.0, h), interactive)) /
                           (2.0 * h);
        scale = std::sqrt(std::abs(jx.x() * jy.y() - jx.y() * jy.x()));
    } else if (layer.isAffineLayer()) {
        scale = std::sqrt(std::abs(layer.localTransform.determinant()));
    } else {
        // The frame holds just the taper, so the layer's own stamp factor is multiplied in here.
        scale = mapLocalFrame(layer, p, interactive).scale * layer.stampScale;
    }
    // The outer layers are measured where this layer puts the point, with stampSize handed on as
    // it was given.
    if (layer.outer)
        scale *=
            stampScale(*layer.outer, mapLocalPoint(layer, p, interactive), stampSize, interactive);
    return scale;
}

StampPlacement mapStampPlacement(const GroupWarpData& warp, const StampPlacement& placement,
                                 bool interactive)
{
    if (!warp.active)
        return placement;
    StampPlacement out = placement;
    const double size = placement.size;
    const WarpFrame f0 = mapFrame(warp, placement.position, interactive);
    // The probe keeps at least 4 units away so that the angle does not rest on two nearly equal
    // points; a stamp of size 200 uses 10.
    const double arm = std::max(0.05 * size, 4.0);
    const double a = placement.angle * M_PI / 180.0;
    // The sine is negated because angles count counter-clockwise while y points down, which
    // matches QLineF::angle below.
    const QPointF probe = placement.position + QPointF(std::cos(a), -std::sin(a)) * arm;
    const WarpFrame f1 = mapFrame(warp, probe, interactive);
    out.position = f0.pos;
    out.angle = static_cast<float>(QLineF(f0.pos, f1.pos).angle());
    out.size = static_cast<float>(size * stampScale(warp, placement.position, size, interactive));
    return out;
}

QPainterPath mapPath(const GroupWarpData& warp, const QPainterPath& path,
                     const GroupWarpMoment& moment)
{
    if (path.isEmpty() || !warp.active)
        return path;
    // Control points carried by frames fit one spine only; a skin or a chain can bend a curve
    // between its ends, so those paths are subdivided.
    if (warp.isSkinLayer() || warp.outer)
        return mapPathAdaptively(warp, path, moment);
    return mapPathByFrames(warp, path, moment.interactivePass());
}

QPainterPath mapStrokePath(const GroupWarpData& warp, const QPainterPath& path, bool coarse,
                           double step, bool interactive)
{
    if (!warp.active || path.isEmpty())
        return path;
    const double length = path.length();
    // Too short to divide into steps, so the path is returned unmapped.
    if (length <= 1e-6)
        return path;
    step = warpFillStep(coarse, step);
    // Rounding up keeps the pieces no longer than step: length 10 at step 4 gives 3 pieces of
    // about 3.33.
    const int count = std::max(2, static_cast<int>(std::ceil(length / step)));
    QPainterPath out;
    // Qt's percent follows the Bezier parameter inside a curve, not the distance, so the arc
    // length is converted first to space the samples evenly.
    auto at = [&](double arc) {
        return mapPoint(warp, path.pointAtPercent(path.percentAtLength(arc)), interactive);
    };
    out.moveTo(at(0.0));
    for (int i = 1; i <= count; ++i)
        out.lineTo(at(i * length / count));
    return out;
}

QPainterPath mapFilledPath(const GroupWarpData& warp, const QPainterPath& path, bool coarse,
                           double step, bool interactive)
{
    if (!warp.active || path.isEmpty())
        return path;
    step = warpFillStep(coarse, step);
    // The tolerance follows the step but stops at 0.2: step 4 allows 1, step 0.5 still allows 0.2.
    const double tolerance = std::max(0.2, step / 4.0);
    const QList<QPolygonF> polygons = path.toFillPolygons(QTransform());
    // A path that yields no fill polygon is mapped as a line instead of vanishing.
    if (polygons.isEmpty())
        return mapStrokePath(warp, path, coarse, step, interactive);
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const QPolygonF& polygon : polygons) {
        const std::vector<QPointF> mapped =
            mapWarpPolygon(warp, polygon, step, tolerance, interactive);
        // mapWarpPolygon returns nothing for a polygon of two points or fewer, which is left out
        // here.
        if (mapped.size() > 2)
            out.addPolygon(QPolygonF(QList<QPointF>(mapped.begin(), mapped.end())));
    }
    return out;
}

// A mapped ring ends on a repeat of its first point, while a ring returned unchanged does not gain
// one.
std::vector<QPointF> mapFillRing(const GroupWarpData& warp, const std::vector<QPointF>& ring,
                                 bool coarse, double step, bool interactive)
{
    if (!warp.active || ring.size() < 3)
        return ring;
    step = warpFillStep(coarse, step);
    const double tolerance = std::max(0.2, step / 4.0);
    const std::vector<QPointF> mapped = mapWarpPolygon(
        warp, QPolygonF(QList<QPointF>(ring.begin(), ring.end())), step, tolerance, interactive);
    return mapped.size() < 3 ? ring : mapped;
}

RenderItem mapRenderItem(const GroupWarpData& warp, const RenderItem& item,
                         const GroupWarpMoment& moment)
{
    if (!warp.active)
        return item;
    RenderItem out = item;
    const bool interactive = moment.interactivePass();
    const bool coarse = moment.coarse();
    const double step = coarse ? 4.0 : 2.0;
    out.startPoint = mapPoint(warp, item.startPoint, interactive);
    out.endPoint = mapPoint(warp, item.endPoint, interactive);
    out.midPoint = mapPoint(warp, item.midPoint, interactive);
    out.handlePoint = mapPoint(warp, item.handlePoint, interactive);
    // The placement is worked into the paths below, so it is cleared here; otherwise it would
    // still stand in the item beside paths that already contain it.
    out.center = QPointF(0.0, 0.0);
    out.angle = 0.0;
    QPainterPath stroked = item.strokedPath;
    QPainterPath filled = item.filledPath;
    const bool placed = !(warpTiny(item.center) && item.angle == 0.0);
    if (placed) {
        // The placement has to come before the warp, because a bend depends on where the point
        // lies. A point is rotated first and then moved to the centre.
        QTransform t;
        t.translate(item.center.x(), item.center.y());
        t.rotate(item.angle);
        stroked = t.map(stroked);
        filled = t.map(filled);
    }
    out.strokedPath = mapStrokePath(warp, stroked, coarse, step, interactive);
    out.filledPath = mapFilledPath(warp, filled, coarse, step, interactive);
    return out;
}

// One factor for the whole warp, independent of position, unlike stampScale. A spine from 100 to
// 150 inside an affine layer of scale 2 gives 1.5 * 2 = 3.
double penScale(const GroupWarpData& warp)
{
    double scale = 1.0;
    for (const GroupWarpData* layer = &warp; layer; layer = layer->outer.get()) {
        // An inactive layer adds nothing, but the walk goes on to the layers outside it.
        if (!layer->active)
            continue;
        if (layer->isAffineLayer())
            scale *= std::sqrt(std::abs(layer->localTransform.determinant()));
        else if (layer->isSkinLayer())
            continue;
        else if (layer->sourceLength > 0.0)
            scale *= layer->targetLength / layer->sourceLength;
    }
    return scale;
}

QTransform outerGroupMatrix(const std::vector<GroupInstanceTransform>& outerStack)
{
    QTransform m;
    // In Qt the left factor of a product acts first, so each further inner entry goes on the left.
    // An empty stack gives the identity.
    for (const GroupInstanceTransform& entry : outerStack)
        m = entry.matrix() * m;
    return m;
}

double effectScale(const std::vector<GroupInstanceTransform>& outerStack,
                   const GroupInstanceTransform& current)
{
    double product = 1.0;
    auto take = [&product](const GroupInstanceTransform& t) {
        // The larger of the two directions counts, signs aside: scaleX 2, scaleY 3 and thickness
        // -0.5 give max(2, 1.5) = 2.
        product *= std::max(std::abs(t.scaleX), std::abs(t.scaleY * t.thicknessScale));
    };
    for (const GroupInstanceTransform& t : outerStack)
        take(t);
    take(current);
    // An instance squashed to nothing would bring effects down to size zero, so 1 is used instead.
    return product > 1e-9 ? product : 1.0;
}

std::uint64_t nextChainId()
{
    // The atomic increment gives concurrent callers different numbers. Should the counter wrap to
    // 0, which is also the default chainId of a layer, a second increment moves past it.
    std::uint64_t id = ++groupWarpChainCounter;
    if (id == 0)
        id = ++groupWarpChainCounter;
    return id;
}

} // namespace GroupWarp

#include "geometry/utilities.h"
#include "model/segment.h"

namespace {
// Kept apart from the chain counter, so the two series advance independently and may hold equal
// numbers.
std::atomic<std::uint64_t> groupWarpSkinSerialCounter{0};
} // namespace

namespace GroupWarp {

std::uint64_t nextSkinSerial()
{
    std::uint64_t serial = ++groupWarpSkinSerialCounter;
    if (serial == 0)
        serial = ++groupWarpSkinSerialCounter;
    return serial;
}

bool buildRubberClipWarp(const QPainterPath& centerline, const Segment& segment, double clipExtent,
                         double thumbnailScale, GroupWarpData& warp)
{
    // Cleared before the first check, so that each early return leaves an inactive default layer.
    warp = GroupWarpData();
    if (centerline.isEmpty())
        return false;
    std::vector<QPointF> points;
    bool curved = false;
    for (int i = 0; i < centerline.elementCount(); ++i)
        curved = curved || centerline.elementAt(i).isCurveTo();
    if (curved) {
        // About one sample per 6 units, held between 16 and 232, plus 8 more intervals. A line of
        // 300 units gives 50, so 58 intervals and 59 points; the extremes are 25 and 241 points.
        int n = static_cast<int>(std::floor(centerline.length() / 6.0));
        if (n < 17)
            n = 16;
        if (n > 232)
            n = 232;
        points.reserve(static_cast<std::size_t>(n + 9));
        for (int t = 0; t <= n + 8; ++t)
            points.push_back(centerline.pointAtPercent(static_cast<double>(t) / (n + 8)));
    } else {
        // Without curves the path's own vertices describe the line exactly, so no sampling is
        // needed.
        for (int i = 0; i < centerline.elementCount(); ++i)
            points.push_back(centerline.elementAt(i));
    }
    const std::size_t n = points.size();
    std::vector<double> arc(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        arc[i] = arc[i - 1] + warpLength(points[i] - points[i - 1]);
    if (n < 2 || arc.back() <= 1e-6)
        return false;
    const double total = arc.back();

    std::vector<QPointF> tangents(n), normals(n);
    std::vector<double> fractions(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The ends look at their one neighbour and inner samples at both, which smooths the
        // direction at corners. The check for two points above makes these indices valid.
        QPointF t = i == 0       ? points[1] - points[0]
                    : i == n - 1 ? points[n - 1] - points[n - 2]
                                 : points[i + 1] - points[i - 1];
        const double len = warpLength(t);
        t = len <= 1e-6 ? QPointF(0.0, 0.0) : t / len;
        // Neighbours that coincide, as where the line doubles back on itself, leave no direction,
        // so a fixed one is used to keep a unit vector.
        if (warpTiny(t))
            t = QPointF(0.0, 1.0);
        tangents[i] = t;
        normals[i] = QPointF(-t.y(), t.x());
        // Running sums of lengths never decrease, so the fractions rise from 0 to 1 in the order
        // that the search in mapLocalFrame relies on.
        fractions[i] = arc[i] / total;
    }

    const QPointF centre(0.5, 0.5);
    // Moves the origin to the picture's centre: the fraction (0.5, 0) with an extent of 200
    // becomes (0, -100).
    const QPointF start = (segment.imageStartPoint - centre) * clipExtent;
    const QPointF end = (segment.imageEndPoint - centre) * clipExtent;
    const QPointF d = end - start;
    const double axis = warpLength(d);
    if (axis <= 1e-6)
        return false;

    // The layer is filled once no check can fail any more, so a false result never leaves it half
    // built.
    warp.active = true;
    warp.spinePoints = std::move(points);
    warp.spineTangents = std::move(tangents);
    warp.spineNormals = std::move(normals);
    warp.spineFractions = std::move(fractions);
    warp.sourceOrigin = start;
    warp.sourceTangent = d / axis;
    // The same quarter turn as for the spine normals above; turning the other way would mirror the
    // content across the line.
    warp.sourceNormal = QPointF(-warp.sourceTangent.y(), warp.sourceTangent.x());
    warp.sourceLength = axis;
    warp.targetLength = total;
    // Width grows with the stretch along the line: a 100 unit axis on a 150 unit line with
    // thickness 2 gives 1.5 * 2 = 3.
    double width = (total / axis) * segment.thickness;
    if (std::abs(thumbnailScale - 1.0) > 1e-6 && thumbnailScale != 0.0)
        width /= thumbnailScale;
    warp.widthScale = width;
    warp.stampScale = width;
    warp.flipAcross = segment.flippedH;
    warp.reverseAlong = segment.flippedV;
    warp.taperStart = segment.taperStart;
    warp.taperMiddle = segment.taperMiddle;
    warp.taperEnd = segment.taperEnd;
    return true;
}

// Unlike buildRubberClipWarp this does not clear the layer first: skin, local transform, outer and
// slab fields keep what they held.
void applyDrawingRubberWarpParams(const DrawingRubberWarpParams& params, GroupWarpData& warp)
{
    if (!params.active || !params.centerlineEntry)
        return;
    warp.active = true;
    // Once set, the shared spine takes precedence over the layer's own sample vectors, which are
    // left as they are.
    warp.sharedSpine = params.centerlineEntry;
    warp.sourceOrigin = params.sourceRoot;
    warp.sourceTangent = params.sourceAxis;
    warp.sourceNormal = params.sourceNormal;
    warp.sourceLength = params.sourceLength;
    warp.targetLength = params.centerlineLength;
    warp.flipAcross = params.flipH;
    warp.reverseAlong = params.flipV;
    warp.taperStart = params.taperStart;
    warp.taperMiddle = params.taperMiddle;
    warp.taperEnd = params.taperEnd;
    warp.startFraction = params.startFraction;
    warp.widthScale = params.lengthRatio * params.crossFactor;
    warp.stampScale = warp.widthScale;
}

void applyRubberWarpSlab(GroupWarpData& warp, const RubberClipSlab& slab, bool repeatPass)
{
    warp.slabActive = true;
    warp.slabRepeatPass = repeatPass;
    // Four units expressed as a fraction of the line, at most 0.02: a length of 400 gives 0.01, a
    // length of 100 would give 0.04 and is capped. The max avoids dividing by a zero length.
    const double margin = std::min(4.0 / std::max(1.0, warp.targetLength), 0.02);
    // Content may hang over the ends of the chain, where fractions fall below 0 or above 1; the
    // wide bounds keep it from being cut there.
    const double low = slab.t0 <= 0.0001 ? -10.0 : slab.t0 - margin;
    const double high = slab.t1 >= 0.9999 ? 10.0 : slab.t1 + margin;
    warp.slabMin = static_cast<float>(low);
    warp.slabMax = static_cast<float>(high);
}

void clearRubberWarpSlab(GroupWarpData& warp)
{
    warp.slabActive = false;
    warp.slabRepeatPass = false;
    // These are the same bounds a new layer starts with.
    warp.slabMin = 0.0f;
    warp.slabMax = 1.0f;
}

} // namespace GroupWarp

void appendRubberWarpedRing(const DrawingRubberWarpParams& params,
                            std::vector<std::vector<QPointF>>& rings,
                            const std::vector<QPointF>& ring)
{
    std::vector<QPointF> out;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = ring[i];
        // The modulo adds the closing edge, so the ring should come without its first point
        // repeated.
        const QPointF b = ring[(i + 1) % n];
        // An edge of 10 units gives 3 pieces. Points that coincide give 0, which is raised to 1 so
        // that the corner is still emitted.
        int k = static_cast<int>(std::ceil(warpLength(b - a) / 4.0));
        if (k < 2)
            k = 1;
        k = std::min(k, 64);
        // Stops before b, which the next edge emits as its own start; unlike mapWarpPolygon, the
        // result does not repeat its first point at the end.
        for (int j = 0; j < k; ++j)
            out.push_back(Utilities::mapDrawingRubberWarpPoint(
                params, a + (b - a) * (static_cast<double>(j) / k)));
    }
    if (out.size() > 2)
        rings.push_back(std::move(out));
}
