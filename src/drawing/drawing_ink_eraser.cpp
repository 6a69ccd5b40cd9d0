#include "drawing/drawing_ink_eraser.h"

#include "drawing/round_dab_outline.h"
#include "geometry/drawing_stroke_samples.h"

#include "brushes/stroke_geometry.h"
#include "drawing/blob_contours.h"
#include "geometry/clipper_util.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/fill_ring_local_cut.h"
#include "geometry/rubber_centerline.h"
#include "geometry/stroke_fill_rings.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/segment.h"

#include <QLineF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

double bernstein(double a, double b, double c, double d, double t)
{
    const double u = 1.0 - t;
    return u * u * u * a + 3.0 * u * u * t * b + 3.0 * u * t * t * c + t * t * t * d;
}

double pressureAt(const ThickCubic& c, double t)
{
    return bernstein(c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1, t);
}

// The pressure curve is a weighted mean of the control pressures, so it never passes the largest
// of them; its samples may by a few units in the last place, which the added billionth of the
// largest magnitude covers many times over.
double untaperedWidthBound(const ThickCubic& cubic, double width)
{
    const double controls[] = {cubic.pressure0, cubic.pressureCp1, cubic.pressureCp2,
                               cubic.pressure1};
    double largest = 0.0;
    double magnitude = 0.0;
    for (double c : controls) {
        largest = std::max(largest, c);
        magnitude = std::max(magnitude, std::fabs(c));
    }
    return std::max(0.5, width * (largest + 1e-9 * magnitude));
}

// Whether the strokes lie in a rest space that the placement maps to the scene. Ink there is
// drawn at its own width, and the map gives it the segment's cross factor and the placement's
// scale on the way out, so neither may count again here.
bool placedRestInk(const DrawingInkEraserContext* ctx)
{
    return ctx && ctx->localInk && ctx->placement && ctx->placement->active;
}

// The width a stroke is tested at: own thickness times the segment's cross factor, else the base
// width; then the width scale. Placed rest ink is tested at the width it is drawn with there.
double strokeWidth(const DrawingStroke& stroke, double baseWidth, double widthScale,
                   const DrawingInkEraserContext* ctx)
{
    const double k = ctx && ctx->segment && !placedRestInk(ctx)
                         ? drawingInkSegmentThicknessFactor(*ctx->segment)
                         : 1.0;
    const double w = stroke.hasThickness ? stroke.thickness * k : baseWidth;
    return w * widthScale;
}

// The ink widths along one cubic. Without a segment taper (the common case) the width is the
// pressure curve times the base width alone; `tapered` is looked up once per pass, not per cubic,
// and the untapered answers are worked out here the same way the general functions work them out.
struct CubicWidths
{
    const ThickCubic& cubic;
    const DrawingInkEraserContext* ctx;
    double width;
    bool tapered;

    double at(double t) const
    {
        if (!tapered)
            return std::max(width * std::max(pressureAt(cubic, std::clamp(t, 0.0, 1.0)), 0.0), 0.5);
        return drawingInkCubicWidthAt(cubic, ctx, ctx ? ctx->figure : nullptr,
                                      &Utilities::instance(), width, t);
    }
    double max() const
    {
        if (!tapered)
            return std::max(0.5, width * thickCubicMaxPressure(cubic));
        return drawingInkCubicMaxWidth(cubic, ctx, ctx ? ctx->figure : nullptr,
                                       &Utilities::instance(), width);
    }
    double bound() const
    {
        if (!tapered && width >= 0.0)
            return untaperedWidthBound(cubic, width);
        return drawingInkCubicMaxWidthBound(cubic, ctx, ctx ? ctx->figure : nullptr,
                                            &Utilities::instance(), width);
    }
};

// Whether the segment of the context narrows its ink along its spine.
bool contextTapers(const DrawingInkEraserContext* ctx)
{
    return ctx && ctx->segment && StrokeGeometry::segmentHasExplicitTaper(*ctx->segment);
}

// The box within which a dab acts (a round dab's square, a path's control box), for a first
// look at each span before the exact hit tests. Both of them rule a span out when its control box,
// grown by half its cheap width bound (at least 0.5), stays clear of this box (the round test by
// the distance to its centre, which is larger still); the first look asks a little more, a
// margin far above the rounding of either, so it never rules out a span they would keep.
struct DabReach
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    double margin = 0.0;
    bool valid = false;

    explicit DabReach(const QRectF& box)
    {
        if (!(box.width() >= 0.0 && box.height() >= 0.0) || !std::isfinite(box.left()) ||
            !std::isfinite(box.top()) || !std::isfinite(box.right()) ||
            !std::isfinite(box.bottom()))
            return;
        left = box.left();
        top = box.top();
        right = box.right();
        bottom = box.bottom();
        margin = 1e-6 * (1.0 + std::max({std::fabs(left), std::fabs(top), std::fabs(right),
                                         std::fabs(bottom)}));
        valid = true;
    }

    // True only for a span both exact tests surely rule out. The reach is the exact tests' reach
    // (half the cheap width bound, at least 0.5) or a hair more.
    bool clearlyMisses(const ThickCubic& c, const CubicWidths& widths) const
    {
        if (!valid || widths.tapered || !(widths.width >= 0.0))
            return false;
        const double hi =
            std::max(std::max(c.pressure0, c.pressureCp1), std::max(c.pressureCp2, c.pressure1));
        const double lo =
            std::min(std::min(c.pressure0, c.pressureCp1), std::min(c.pressureCp2, c.pressure1));
        const double magnitude = std::max(hi, -lo);
        const double reach =
            std::max(0.5, widths.width * (std::max(hi, 0.0) + 1e-9 * magnitude) * 0.5) *
                (1.0 + 1e-6) +
            margin;
        // The curve stays within its control points: all four beyond one side of the box.
        const double r = right + reach;
        if (c.p0.x() > r && c.cp1.x() > r && c.cp2.x() > r && c.p3.x() > r)
            return true;
        const double l = left - reach;
        if (c.p0.x() < l && c.cp1.x() < l && c.cp2.x() < l && c.p3.x() < l)
            return true;
        const double b = bottom + reach;
        if (c.p0.y() > b && c.cp1.y() > b && c.cp2.y() > b && c.p3.y() > b)
            return true;
        const double t = top - reach;
        return c.p0.y() < t && c.cp1.y() < t && c.cp2.y() < t && c.p3.y() < t;
    }
};

QRectF circleSquare(const EraserCircle& circle)
{
    return QRectF(QPointF(circle.center.x() - circle.radius, circle.center.y() - circle.radius),
                  QPointF(circle.center.x() + circle.radius, circle.center.y() + circle.radius));
}

int sampleCount(const ThickCubic& cubic, double maxWidth)
{
    return thickCubicStepCount(cubic, std::max(0.35 * maxWidth, 2.0));
}

QRectF thickCubicControlBox(const ThickCubic& c)
{
    const double x0 = std::min({c.p0.x(), c.cp1.x(), c.cp2.x(), c.p3.x()});
    const double x1 = std::max({c.p0.x(), c.cp1.x(), c.cp2.x(), c.p3.x()});
    const double y0 = std::min({c.p0.y(), c.cp1.y(), c.cp2.y(), c.p3.y()});
    const double y1 = std::max({c.p0.y(), c.cp1.y(), c.cp2.y(), c.p3.y()});
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Whether two boxes overlap or touch, with a little slack so that rounding never rules out
// shapes the exact tests would find touching.
bool boxesMeet(const QRectF& a, const QRectF& b)
{
    constexpr double kSlack = 1e-6;
    return a.left() <= b.right() + kSlack && b.left() <= a.right() + kSlack &&
           a.top() <= b.bottom() + kSlack && b.top() <= a.bottom() + kSlack;
}

// The box of every point of rings of three or more points (the rings that make up a fill); false
// when there is no such ring.
bool ringsBox(const std::vector<std::vector<QPointF>>& rings, QRectF& box)
{
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    bool any = false;
    for (const std::vector<QPointF>& ring : rings) {
        if (ring.size() < 3)
            continue;
        for (const QPointF& p : ring) {
            if (!any) {
                x0 = x1 = p.x();
                y0 = y1 = p.y();
                any = true;
                continue;
            }
            x0 = std::min(x0, p.x());
            x1 = std::max(x1, p.x());
            y0 = std::min(y0, p.y());
            y1 = std::max(y1, p.y());
        }
    }
    box = QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return any;
}

bool thickCubicHitsEraserCircle(const ThickCubic& cubic, const EraserCircle& circle,
                                const CubicWidths& widths)
{
    // The curve stays inside the box of its control points: a dab that cannot reach the box
    // cannot reach the ink. Most cubics of a long stroke are ruled out by the cheap width bound
    // before the greatest width is worked out.
    const QRectF box = thickCubicControlBox(cubic);
    const double dx =
        std::max({box.left() - circle.center.x(), 0.0, circle.center.x() - box.right()});
    const double dy =
        std::max({box.top() - circle.center.y(), 0.0, circle.center.y() - box.bottom()});
    // Most cubics of a key lie far beyond the dab: their squared distance, well past the
    // squared reach, rules them out without the exact distance.
    const double reachBound = circle.effectiveRadius(widths.bound());
    if (dx * dx + dy * dy > reachBound * reachBound * (1.0 + 1e-9))
        return false;
    const double boxDistance = std::hypot(dx, dy);
    if (boxDistance > reachBound)
        return false;
    const double m = widths.max();
    if (boxDistance > circle.effectiveRadius(m))
        return false;
    // A hit is judged by the ink's own width where the dab meets it. The greatest width only
    // rules cubics out: taken as the reach of a hit, the width of a pressure peak elsewhere along
    // the cubic made a dab well clear of thin ink count as touching it.
    if (circle.containsPoint(cubic.p0, widths.at(0.0)) ||
        circle.containsPoint(cubic.p3, widths.at(1.0)))
        return true;
    const int n = sampleCount(cubic, m);
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        if (circle.containsPoint(evalThickCubic(cubic, t), widths.at(t)))
            return true;
    }
    const QPointF chord = cubic.p3 - cubic.p0;
    const double lengthSq = chord.x() * chord.x() + chord.y() * chord.y();
    QPointF closest = cubic.p0;
    double u = 0.0;
    if (lengthSq > 1e-12) {
        const QPointF d = circle.center - cubic.p0;
        u = std::clamp((d.x() * chord.x() + d.y() * chord.y()) / lengthSq, 0.0, 1.0);
        closest = cubic.p0 + u * chord;
    }
    return circle.containsPoint(closest, widths.at(u));
}

// The circle an eraser path outlines, when the path is exactly the four-cubic ellipse that
// QPainterPath::addEllipse builds on a square.
struct EraserPathCircle
{
    bool valid = false;
    QPointF center;
    double radius = 0.0;
};

EraserPathCircle eraserPathCircle(const QPainterPath& path)
{
    EraserPathCircle out;
    if (path.elementCount() != 13)
        return out;
    const QRectF box = path.controlPointRect();
    if (!(box.width() > 0.0) || box.width() != box.height())
        return out;
    QPainterPath ellipse;
    ellipse.addEllipse(box);
    if (ellipse.elementCount() != path.elementCount())
        return out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element a = path.elementAt(i);
        const QPainterPath::Element b = ellipse.elementAt(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return out;
    }
    out.valid = true;
    out.center = box.center();
    out.radius = box.width() / 2.0;
    return out;
}

// `pathBox` is the path's control point box, taken once per pass.
bool thickCubicHitsEraserPath(const ThickCubic& cubic, const QPainterPath& path,
                              const QRectF& pathBox, const CubicWidths& widths,
                              const EraserPathCircle& circle = {})
{
    if (path.isEmpty())
        return false;
    const QRectF box = thickCubicControlBox(cubic);
    // A box grown by more reaches at least as far: ruled out by the cheap width bound, the cubic
    // is ruled out by its greatest width too.
    const double reachBound = std::max(0.5, widths.bound() / 2.0);
    if (!box.adjusted(-reachBound, -reachBound, reachBound, reachBound).intersects(pathBox))
        return false;
    const double m = widths.max();
    const double reach = std::max(0.5, m / 2.0);
    if (!box.adjusted(-reach, -reach, reach, reach).intersects(pathBox))
        return false;
    if (circle.valid) {
        // Ink with a point of its centre line well inside a round path surely meets it, and ink
        // whose control points all stay well beyond the rim cannot reach it; the outline test is
        // left for ink that only comes near the rim.
        constexpr double kMargin = 1e-3;
        const double grownReach = reach * (1.0 + 0.05);
        const double deep = circle.radius * (1.0 - kMargin) - grownReach - 1e-6;
        const auto isDeep = [&](const QPointF& p) {
            const QPointF d = p - circle.center;
            return deep > 0.0 && d.x() * d.x() + d.y() * d.y() < deep * deep;
        };
        if (isDeep(cubic.p0) || isDeep(cubic.p3))
            return true;
        // The path's cubics bulge a few parts in ten thousand beyond the true circle, the ink's
        // outline a little beyond half its width: the curve stays inside its control box.
        const double far = circle.radius * (1.0 + kMargin) + grownReach + 1e-6;
        const double dx =
            std::max({box.left() - circle.center.x(), 0.0, circle.center.x() - box.right()});
        const double dy =
            std::max({box.top() - circle.center.y(), 0.0, circle.center.y() - box.bottom()});
        if (dx * dx + dy * dy > far * far)
            return false;
        // A line through the dab passes deep inside it between its ends: the point of the curve
        // at the parameter of the centre's projection onto the chord, and a few evenly spaced
        // ones, are points of the centre line like any other.
        const QPointF chord = cubic.p3 - cubic.p0;
        const double lengthSq = chord.x() * chord.x() + chord.y() * chord.y();
        if (lengthSq > 1e-12) {
            const QPointF r = circle.center - cubic.p0;
            const double t =
                std::clamp((r.x() * chord.x() + r.y() * chord.y()) / lengthSq, 0.0, 1.0);
            if (isDeep(evalThickCubic(cubic, t)))
                return true;
        }
        for (int i = 1; i < 8; ++i) {
            if (isDeep(evalThickCubic(cubic, i / 8.0)))
                return true;
        }
    }
    // The ink's own width along it: one stroked chord per sample step, each as wide as the wider
    // of its ends. Stroked whole at the greatest width, ink thin where the path passes counted
    // as touching it.
    QPainterPathStroker stroker;
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    const int n = sampleCount(cubic, m);
    QPointF from = cubic.p0;
    double fromWidth = widths.at(0.0);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF to = evalThickCubic(cubic, t);
        const double toWidth = widths.at(t);
        const double width = std::max(fromWidth, toWidth);
        if (from == to) {
            // A dot: a stroked line of no length outlines nothing.
            QPainterPath dot;
            dot.addEllipse(from, width / 2.0, width / 2.0);
            if (dot.intersects(path))
                return true;
        } else {
            QPainterPath piece(from);
            piece.lineTo(to);
            stroker.setWidth(width);
            if (stroker.createStroke(piece).intersects(path))
                return true;
        }
        from = to;
        fromWidth = toWidth;
    }
    return false;
}

bool thickCubicsAlmostEqual(const ThickCubic& a, const ThickCubic& b)
{
    const double values[][2] = {
        {a.p0.x(), b.p0.x()},           {a.p0.y(), b.p0.y()},           {a.cp1.x(), b.cp1.x()},
        {a.cp1.y(), b.cp1.y()},         {a.cp2.x(), b.cp2.x()},         {a.cp2.y(), b.cp2.y()},
        {a.p3.x(), b.p3.x()},           {a.p3.y(), b.p3.y()},           {a.pressure0, b.pressure0},
        {a.pressureCp1, b.pressureCp1}, {a.pressureCp2, b.pressureCp2}, {a.pressure1, b.pressure1}};
    for (const auto& v : values) {
        if (std::fabs(v[0] - v[1]) > 1e-5)
            return false;
    }
    return true;
}

// The sub-cubic between two parameters, points and pressures alike.
ThickCubic subCubic(const ThickCubic& cubic, double t0, double t1)
{
    ThickCubic piece = cubic;
    ThickCubic unused;
    if (t0 > 0.0)
        splitThickCubic(ThickCubic(piece), t0, unused, piece);
    if (t1 < 1.0) {
        const double u = std::min((t1 - t0) / std::max(1.0 - t0, 1e-5), 1.0);
        splitThickCubic(ThickCubic(piece), u, piece, unused);
    }
    // A piece cut at either end has lost both of its corners.
    if (t0 > 0.0 || t1 < 1.0) {
        piece.cornerP0 = false;
        piece.cornerP3 = false;
    }
    return piece;
}

using ErasedAt = std::function<bool(double t)>;

// Appends what remains of a hit cubic; returns whether anything changed.
bool appendRemainingPieces(const ThickCubic& cubic, int n, const ErasedAt& erased,
                           std::vector<ThickCubic>& out)
{
    std::vector<bool> marks(std::size_t(n) + 1);
    bool any = false;
    bool all = true;
    for (int i = 0; i <= n; ++i) {
        marks[std::size_t(i)] = erased(double(i) / n);
        any = any || marks[std::size_t(i)];
        all = all && marks[std::size_t(i)];
    }
    if (!any) {
        out.push_back(cubic);
        return false;
    }
    if (all)
        return true;

    std::vector<std::pair<double, double>> intervals;
    bool open = !marks[0];
    double start = 0.0;
    for (int i = 1; i <= n; ++i) {
        const bool before = marks[std::size_t(i) - 1];
        const bool after = marks[std::size_t(i)];
        if (before == after)
            continue;
        double lo = double(i - 1) / n;
        double hi = double(i) / n;
        for (int step = 0; step < 12; ++step) {
            const double mid = 0.5 * (lo + hi);
            if (erased(mid) == before)
                lo = mid;
            else
                hi = mid;
        }
        const double boundary = 0.5 * (lo + hi);
        if (!before && after) {
            if (open)
                intervals.emplace_back(start, boundary);
            open = false;
        } else {
            start = boundary;
            open = true;
        }
    }
    if (open)
        intervals.emplace_back(start, 1.0);

    std::vector<ThickCubic> pieces;
    for (const auto& [t0, t1] : intervals) {
        if (t1 - t0 > 1e-5)
            pieces.push_back(subCubic(cubic, t0, t1));
    }
    if (pieces.size() == 1 && thickCubicsAlmostEqual(pieces[0], cubic)) {
        out.push_back(cubic);
        return false;
    }
    out.insert(out.end(), pieces.begin(), pieces.end());
    return true;
}

using CubicHit = std::function<bool(const ThickCubic&, const CubicWidths&)>;
using SampleErased = std::function<bool(const QPointF& point, double width)>;

bool eraseLineStrokes(std::vector<DrawingStroke>& strokes, double baseWidth, double widthScale,
                      const DrawingInkEraserContext* ctx, const DabReach& reach,
                      const CubicHit& hits, const SampleErased& sampleErased)
{
    std::vector<DrawingStroke> result;
    result.reserve(strokes.size());
    bool anyChanged = false;
    const bool tapered = contextTapers(ctx);
    // The input is replaced by the result, so strokes are moved over rather than copied: a long
    // chain would otherwise be copied whole on every dab.
    for (DrawingStroke& stroke : strokes) {
        if (stroke.filled) {
            result.push_back(std::move(stroke));
            continue;
        }
        if (stroke.curves.empty())
            continue;
        const double w = strokeWidth(stroke, baseWidth, widthScale, ctx);
        // Most strokes of a key are nowhere near the dab: they move over whole, not span by span.
        // The spans before the first one hit are known to be missed, so the erasing below does
        // not ask again for them (a long outline would be tested twice over).
        const auto firstHit =
            std::find_if(stroke.curves.begin(), stroke.curves.end(), [&](const ThickCubic& c) {
                const CubicWidths widths{c, ctx, w, tapered};
                return !reach.clearlyMisses(c, widths) && hits(c, widths);
            });
        if (firstHit == stroke.curves.end()) {
            result.push_back(std::move(stroke));
            continue;
        }
        const std::size_t firstHitIndex = std::size_t(firstHit - stroke.curves.begin());
        const std::vector<ThickCubic> source = std::move(stroke.curves);
        DrawingStroke rebuilt = std::move(stroke);
        rebuilt.curves.clear();
        rebuilt.curves.reserve(source.size());
        bool changed = false;
        for (std::size_t index = 0; index < source.size(); ++index) {
            const ThickCubic& cubic = source[index];
            const CubicWidths widths{cubic, ctx, w, tapered};
            if (index < firstHitIndex ||
                (index > firstHitIndex &&
                 (reach.clearlyMisses(cubic, widths) || !hits(cubic, widths)))) {
                rebuilt.curves.push_back(cubic);
                continue;
            }
            const int n = sampleCount(cubic, widths.max());
            const ErasedAt erased = [&](double t) {
                return sampleErased(evalThickCubic(cubic, t), widths.at(t));
            };
            changed = appendRemainingPieces(cubic, n, erased, rebuilt.curves) || changed;
        }
        anyChanged = anyChanged || changed;
        if (rebuilt.curves.empty())
            continue;
        if (changed && rebuilt.closed)
            rebuilt.closed = false;
        result.push_back(std::move(rebuilt));
    }
    strokes = std::move(result);
    return anyChanged;
}

// Settles a dot against a circular eraser path without a path clip where the answer is plain:
// the path's cubics stay within a few parts in ten thousand outside the true circle (never
// inside it), so a dot well inside the circle is erased and one clearly apart from it is not.
// Returns -1 when the dot is near enough to the outline that only the exact test can tell.
int dotAgainstEraserPathCircle(const EraserPathCircle& circle, const QPointF& p, double dotRadius)
{
    constexpr double kMargin = 1e-3;
    const QPointF d = p - circle.center;
    const double distance = std::sqrt(d.x() * d.x() + d.y() * d.y());
    if (distance < circle.radius * (1.0 - kMargin))
        return 1;
    if (distance > (circle.radius + dotRadius) * (1.0 + kMargin) + 1e-6)
        return 0;
    return -1;
}

// Whether a point lies clearly outside a circular eraser path, which the path then cannot
// contain: its cubics stay within a few parts in ten thousand of the true circle.
bool centreBeyondEraserPathCircle(const EraserPathCircle& circle, const QPointF& p)
{
    constexpr double kMargin = 1e-3;
    const QPointF d = p - circle.center;
    const double limit = circle.radius * (1.0 + kMargin) + 1e-6;
    return d.x() * d.x() + d.y() * d.y() > limit * limit;
}

RoundDabOutline roundDabOutlineOf(const QPainterPath& path)
{
    const EraserPathCircle circle = eraserPathCircle(path);
    return circle.valid ? RoundDabOutline(path, circle.center, circle.radius)
                        : RoundDabOutline(QPainterPath(), QPointF(), 0.0);
}

using SharedFillRings = std::shared_ptr<const std::vector<std::vector<QPointF>>>;

// A dab flattens the same fill twice, once to find what it hits and once to erase it, and a
// large fill flattens into tens of thousands of points. The last flattened fill is kept so the
// second pass reuses it; the rings depend on the stroke's contours alone.
SharedFillRings fillRingsForEraser(const DrawingStroke& stroke, double width)
{
    struct LastFlattened
    {
        std::vector<ThickCubic> curves;
        std::vector<std::vector<ThickCubic>> holes;
        SharedFillRings rings;
    };
    thread_local LastFlattened last;
    if (last.rings && sameSpansExactly(last.curves, stroke.curves) &&
        last.holes.size() == stroke.holeContours.size() &&
        std::equal(last.holes.begin(), last.holes.end(), stroke.holeContours.begin(),
                   sameSpansExactly))
        return last.rings;
    last.rings = std::make_shared<const std::vector<std::vector<QPointF>>>(
        restFillRingsFromDrawingStroke(stroke, width));
    last.curves = stroke.curves;
    last.holes = stroke.holeContours;
    return last.rings;
}

bool samePathExactly(const QPainterPath& a, const QPainterPath& b)
{
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount())
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element x = a.elementAt(i);
        const QPainterPath::Element y = b.elementAt(i);
        if (x.type != y.type || x.x != y.x || x.y != y.y)
            return false;
    }
    return true;
}

bool filledDrawingStrokeHitsPath(const DrawingStroke& stroke, const QPainterPath& path,
                                 double width, SharedFillRings* ringsOut)
{
    if (!stroke.filled || path.isEmpty())
        return false;
    const SharedFillRings shared = fillRingsForEraser(stroke, width);
    const std::vector<std::vector<QPointF>>& rings = *shared;
    // Every test below needs the fill's box to meet the path's: a dab away from the fill is
    // settled without building the fill's outline.
    QRectF box;
    if (!ringsBox(rings, box) || !boxesMeet(box, path.controlPointRect())) {
        if (ringsOut)
            *ringsOut = shared;
        return false;
    }
    // A dab asks twice of the same fill and path (to find what it hits, then to erase): the last
    // answer is kept with the rings and the path it was for.
    struct LastAnswer
    {
        SharedFillRings rings;
        QPainterPath path;
        bool hit = false;
    };
    thread_local LastAnswer last;
    if (ringsOut)
        *ringsOut = shared;
    if (last.rings == shared && samePathExactly(last.path, path))
        return last.hit;
    // A ring point well inside a round dab settles it without the outline test: the ring either
    // crosses the dab's outline or lies wholly inside it, and the fill meets the dab either way.
    // A dab on a fill's edge is mostly such a dab, and the outline of a large fill is costly.
    if (const EraserPathCircle round = eraserPathCircle(path); round.valid) {
        constexpr double kMargin = 1e-3;
        const double deep = round.radius * (1.0 - kMargin);
        for (const std::vector<QPointF>& ring : rings) {
            if (ring.size() < 3)
                continue;
            for (const QPointF& p : ring) {
                const QPointF d = p - round.center;
                if (d.x() * d.x() + d.y() * d.y() < deep * deep) {
                    last = {shared, path, true};
                    return true;
                }
            }
        }
    }
    QPainterPath area;
    area.setFillRule(Qt::OddEvenFill);
    for (const std::vector<QPointF>& ring : rings) {
        if (ring.size() < 3)
            continue;
        QPolygonF polygon(ring.begin(), ring.end());
        polygon.append(ring.front());
        area.addPolygon(polygon);
    }
    const bool hit = !area.isEmpty() && (area.intersects(path) || path.intersects(area));
    last = {shared, path, hit};
    return hit;
}

// The context and width scale of the rest-space variants: the strokes' own segment and
// placement. Under an active placement the ink is drawn at its rest width whatever the figure's
// scale, so no scale applies to it; without one, the figure's scale does as on world ink.
struct LocalEraser
{
    DrawingInkEraserContext ctx;
    double widthScale = 1.0;

    LocalEraser(const DrawingInkPlacement& placement, double scale, const Segment* segment)
    {
        ctx.segment = segment;
        ctx.placement = &placement;
        ctx.localInk = true;
        widthScale = placement.active ? 1.0 : scale;
    }
    LocalEraser(const LocalEraser&) = delete;
    LocalEraser& operator=(const LocalEraser&) = delete;

    // No context at all when no segment is given.
    const DrawingInkEraserContext* context() const { return ctx.segment ? &ctx : nullptr; }
};

} // namespace

// ---- Widths -----------------------------------------------------------------------------------

double drawingInkCubicWidthAt(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                              const Figure* figure, const Utilities* utilities, double width,
                              double t)
{
    const double w =
        std::max(width * std::max(pressureAt(cubic, std::clamp(t, 0.0, 1.0)), 0.0), 0.5);
    if (!ctx || !ctx->segment)
        return w;
    return w * drawingInkSegmentTaperAtPoint(*ctx->segment, ctx->placement, figure, utilities,
                                             evalThickCubic(cubic, t), ctx->localInk);
}

double drawingInkCubicMaxWidth(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                               const Figure* figure, const Utilities* utilities, double width)
{
    if (ctx && ctx->segment && StrokeGeometry::segmentHasExplicitTaper(*ctx->segment)) {
        double m = 0.5;
        for (int i = 0; i <= 8; ++i)
            m = std::max(m, drawingInkCubicWidthAt(cubic, ctx, figure, utilities, width, i / 8.0));
        return m;
    }
    // The largest control pressure bounds the pressure curve everywhere, also between samples:
    // the hit tests use this width to rule a cubic out, so it must never fall short of the ink.
    return std::max(0.5, width * thickCubicMaxPressure(cubic));
}

double drawingInkCubicMaxWidthBound(const ThickCubic& cubic, const DrawingInkEraserContext* ctx,
                                    const Figure* figure, const Utilities* utilities, double width)
{
    if (!(width >= 0.0) ||
        (ctx && ctx->segment && StrokeGeometry::segmentHasExplicitTaper(*ctx->segment)))
        return drawingInkCubicMaxWidth(cubic, ctx, figure, utilities, width);
    return untaperedWidthBound(cubic, width);
}

int thickCubicStepCount(const ThickCubic& cubic, double step)
{
    QPainterPath path(cubic.p0);
    path.cubicTo(cubic.cp1, cubic.cp2, cubic.p3);
    const double length = path.length();
    if (!(length > 0.0))
        return 8;
    const double n = std::ceil(length / std::max(step, 1.0));
    return int(std::clamp(n, 8.0, 96.0));
}

// ---- Line strokes -----------------------------------------------------------------------------

namespace {

// The hit tests read the strokes one by one; they take the segment's own list as well as a copy,
// so the broad phase of a dab need not copy every stroke of a figure first.
template <typename Strokes>
bool strokesHitCircle(const Strokes& strokes, const EraserCircle& circle, double baseWidth,
                      double widthScale, const DrawingInkEraserContext* ctx, bool skipFilled)
{
    const bool tapered = contextTapers(ctx);
    const DabReach reach(circleSquare(circle));
    for (const DrawingStroke& stroke : strokes) {
        if (skipFilled && stroke.filled)
            continue;
        const double w = strokeWidth(stroke, baseWidth, widthScale, ctx);
        for (const ThickCubic& cubic : stroke.curves) {
            const CubicWidths widths{cubic, ctx, w, tapered};
            if (!reach.clearlyMisses(cubic, widths) &&
                thickCubicHitsEraserCircle(cubic, circle, widths))
                return true;
        }
    }
    return false;
}

template <typename Strokes>
bool strokesHitPath(const Strokes& strokes, const QPainterPath& path, double baseWidth,
                    double widthScale, const DrawingInkEraserContext* ctx, bool skipFilled)
{
    if (path.isEmpty())
        return false;
    const EraserPathCircle pathCircle = eraserPathCircle(path);
    const QRectF pathBox = path.controlPointRect();
    const bool tapered = contextTapers(ctx);
    const DabReach reach(pathBox);
    for (const DrawingStroke& stroke : strokes) {
        if (skipFilled && stroke.filled)
            continue;
        const double w = strokeWidth(stroke, baseWidth, widthScale, ctx);
        for (const ThickCubic& cubic : stroke.curves) {
            const CubicWidths widths{cubic, ctx, w, tapered};
            if (!reach.clearlyMisses(cubic, widths) &&
                thickCubicHitsEraserPath(cubic, path, pathBox, widths, pathCircle))
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::size_t> lineStrokesUnderEraser(const CowVector<DrawingStroke>& strokes,
                                                const QPainterPath& path,
                                                const EraserCircle* circle, double baseWidth,
                                                double widthScale,
                                                const DrawingInkEraserContext* ctx)
{
    std::vector<std::size_t> out;
    const bool usePath = !path.isEmpty();
    const EraserPathCircle pathCircle = usePath ? eraserPathCircle(path) : EraserPathCircle{};
    const QRectF pathBox = usePath ? path.controlPointRect() : QRectF();
    const DabReach pathReach(usePath ? pathBox : QRectF(0, 0, -1, -1));
    const DabReach circleReach(circle ? circleSquare(*circle) : QRectF(0, 0, -1, -1));
    const bool tapered = contextTapers(ctx);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const DrawingStroke& stroke = strokes[i];
        // Filled strokes and strokes without spans are passed over by the trimming (the latter
        // are dropped when anything else changes, which the caller sees to).
        if (stroke.filled || stroke.curves.empty())
            continue;
        const double w = strokeWidth(stroke, baseWidth, widthScale, ctx);
        for (const ThickCubic& cubic : stroke.curves) {
            const CubicWidths widths{cubic, ctx, w, tapered};
            if ((usePath && !pathReach.clearlyMisses(cubic, widths) &&
                 thickCubicHitsEraserPath(cubic, path, pathBox, widths, pathCircle)) ||
                (circle && !circleReach.clearlyMisses(cubic, widths) &&
                 thickCubicHitsEraserCircle(cubic, *circle, widths))) {
                out.push_back(i);
                break;
            }
        }
    }
    return out;
}

bool drawingStrokesHitCircle(const std::vector<DrawingStroke>& strokes, const EraserCircle& circle,
                             double baseWidth, double widthScale,
                             const DrawingInkEraserContext* ctx, bool skipFilled)
{
    return strokesHitCircle(strokes, circle, baseWidth, widthScale, ctx, skipFilled);
}

bool drawingStrokesHitCircle(const CowVector<DrawingStroke>& strokes, const EraserCircle& circle,
                             double baseWidth, double widthScale,
                             const DrawingInkEraserContext* ctx, bool skipFilled)
{
    return strokesHitCircle(strokes, circle, baseWidth, widthScale, ctx, skipFilled);
}

bool drawingStrokesHitPath(const std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                           double baseWidth, double widthScale, const DrawingInkEraserContext* ctx,
                           bool skipFilled)
{
    return strokesHitPath(strokes, path, baseWidth, widthScale, ctx, skipFilled);
}

bool drawingStrokesHitPath(const CowVector<DrawingStroke>& strokes, const QPainterPath& path,
                           double baseWidth, double widthScale, const DrawingInkEraserContext* ctx,
                           bool skipFilled)
{
    return strokesHitPath(strokes, path, baseWidth, widthScale, ctx, skipFilled);
}

bool eraseDrawingStrokes(std::vector<DrawingStroke>& strokes, const EraserCircle& circle,
                         double baseWidth, double widthScale, const DrawingInkEraserContext* ctx)
{
    return eraseLineStrokes(
        strokes, baseWidth, widthScale, ctx, DabReach(circleSquare(circle)),
        [&](const ThickCubic& c, const CubicWidths& w) {
            return thickCubicHitsEraserCircle(c, circle, w);
        },
        [&](const QPointF& p, double width) { return circle.containsPoint(p, width); });
}

bool eraseDrawingStrokes(std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                         double baseWidth, double widthScale, const DrawingInkEraserContext* ctx)
{
    if (path.isEmpty())
        return false;
    return eraseLineStrokes(
        strokes, baseWidth, widthScale, ctx, DabReach(path.controlPointRect()),
        [&, pathCircle = eraserPathCircle(path),
         pathBox = path.controlPointRect()](const ThickCubic& c, const CubicWidths& w) {
            return thickCubicHitsEraserPath(c, path, pathBox, w, pathCircle);
        },
        [&, pathBox = path.controlPointRect(), pathCircle = eraserPathCircle(path),
         outline = roundDabOutlineOf(path)](const QPointF& p, double width) {
            const double r = std::max(width / 2.0, 0.5);
            // A dot whose box stays clear of the path's control box can neither lie in the path
            // nor touch it; most samples of a long stroke are ruled out here without a clip.
            if (!boxesMeet(QRectF(p.x() - r, p.y() - r, 2.0 * r, 2.0 * r), pathBox))
                return false;
            bool centreMayBeInside = true;
            if (pathCircle.valid) {
                const int plain = dotAgainstEraserPathCircle(pathCircle, p, r);
                if (plain >= 0)
                    return plain == 1;
                centreMayBeInside = !centreBeyondEraserPathCircle(pathCircle, p);
            }
            if (centreMayBeInside && path.contains(p))
                return true;
            // Dots near a round path's rim are the bisection's lot: the clipper's answer is
            // worked out from the path's flattened ring unless it hangs on a rounding.
            if (outline.isValid()) {
                const RoundDabOutline::Answer settled = outline.dotMeets(p, r);
                if (settled != RoundDabOutline::Unsure)
                    return settled == RoundDabOutline::Meets;
            }
            QPainterPath dot;
            dot.addEllipse(p, r, r);
            return path.intersects(dot);
        });
}

EraserCircle mapEraserCircleWorldToLocal(const DrawingInkPlacement& placement,
                                         const EraserCircle& circle, const Segment* segment)
{
    if (!placement.active)
        return circle;
    const double s = std::max(placement.uniformScale, 1e-6);
    const double k = segment ? drawingInkSegmentThicknessFactor(*segment) : 1.0;
    EraserCircle local = circle;
    local.center = drawingInkWorldToLocal(placement, circle.center, segment);
    local.radius = circle.radius / std::max(k * s, s);
    local.radiusSq = local.radius * local.radius;
    return local;
}

QPainterPath mapDrawingInkPathWorldToLocal(const DrawingInkPlacement& placement,
                                           const QPainterPath& path, const Segment* segment)
{
    if (path.isEmpty() || !placement.active)
        return path;
    QPainterPath out;
    out.setFillRule(path.fillRule());
    const auto map = [&](const QPainterPath::Element& e) {
        return drawingInkWorldToLocal(placement, QPointF(e.x, e.y), segment);
    };
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out.moveTo(map(e));
            break;
        case QPainterPath::LineToElement:
            out.lineTo(map(e));
            break;
        case QPainterPath::CurveToElement:
            if (i + 2 < count && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement &&
                path.elementAt(i + 2).type == QPainterPath::CurveToDataElement) {
                out.cubicTo(map(e), map(path.elementAt(i + 1)), map(path.elementAt(i + 2)));
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return out;
}

namespace {

template <typename Strokes>
bool strokesHitCircleLocal(const Strokes& strokes, const DrawingInkPlacement& placement,
                           const EraserCircle& circle, double baseWidth, double widthScale,
                           const Segment* segment, bool skipFilled)
{
    const LocalEraser local(placement, widthScale, segment);
    return drawingStrokesHitCircle(strokes, mapEraserCircleWorldToLocal(placement, circle, segment),
                                   baseWidth, local.widthScale, local.context(), skipFilled);
}

template <typename Strokes>
bool strokesHitPathLocal(const Strokes& strokes, const DrawingInkPlacement& placement,
                         const QPainterPath& path, double baseWidth, double widthScale,
                         const Segment* segment, bool skipFilled)
{
    const LocalEraser local(placement, widthScale, segment);
    return drawingStrokesHitPath(strokes, mapDrawingInkPathWorldToLocal(placement, path, segment),
                                 baseWidth, local.widthScale, local.context(), skipFilled);
}

} // namespace

bool drawingStrokesHitCircleLocal(const std::vector<DrawingStroke>& strokes,
                                  const DrawingInkPlacement& placement, const EraserCircle& circle,
                                  double baseWidth, double widthScale, const Segment* segment,
                                  bool skipFilled)
{
    return strokesHitCircleLocal(strokes, placement, circle, baseWidth, widthScale, segment,
                                 skipFilled);
}

bool drawingStrokesHitCircleLocal(const CowVector<DrawingStroke>& strokes,
                                  const DrawingInkPlacement& placement, const EraserCircle& circle,
                                  double baseWidth, double widthScale, const Segment* segment,
                                  bool skipFilled)
{
    return strokesHitCircleLocal(strokes, placement, circle, baseWidth, widthScale, segment,
                                 skipFilled);
}

bool drawingStrokesHitPathLocal(const std::vector<DrawingStroke>& strokes,
                                const DrawingInkPlacement& placement, const QPainterPath& path,
                                double baseWidth, double widthScale, const Segment* segment,
                                bool skipFilled)
{
    return strokesHitPathLocal(strokes, placement, path, baseWidth, widthScale, segment,
                               skipFilled);
}

bool drawingStrokesHitPathLocal(const CowVector<DrawingStroke>& strokes,
                                const DrawingInkPlacement& placement, const QPainterPath& path,
                                double baseWidth, double widthScale, const Segment* segment,
                                bool skipFilled)
{
    return strokesHitPathLocal(strokes, placement, path, baseWidth, widthScale, segment,
                               skipFilled);
}

bool eraseDrawingStrokesLocal(std::vector<DrawingStroke>& strokes,
                              const DrawingInkPlacement& placement, const QPainterPath& path,
                              const EraserCircle* circle, double baseWidth, double widthScale,
                              const Segment* segment)
{
    const LocalEraser local(placement, widthScale, segment);
    bool changed = false;
    if (!path.isEmpty()) {
        changed =
            eraseDrawingStrokes(strokes, mapDrawingInkPathWorldToLocal(placement, path, segment),
                                baseWidth, local.widthScale, local.context());
    }
    if (circle) {
        changed =
            eraseDrawingStrokes(strokes, mapEraserCircleWorldToLocal(placement, *circle, segment),
                                baseWidth, local.widthScale, local.context()) ||
            changed;
    }
    return changed;
}

// ---- Filled strokes ---------------------------------------------------------------------------

namespace {

template <typename Strokes>
bool filledStrokesHitPath(const Strokes& strokes, const QPainterPath& path, double baseWidth,
                          double widthScale, const DrawingInkEraserContext* ctx)
{
    if (path.isEmpty())
        return false;
    for (const DrawingStroke& stroke : strokes) {
        if (filledDrawingStrokeHitsPath(stroke, path,
                                        strokeWidth(stroke, baseWidth, widthScale, ctx), nullptr))
            return true;
    }
    return false;
}

template <typename Strokes>
bool filledStrokesHitPathLocal(const Strokes& strokes, const DrawingInkPlacement& placement,
                               const QPainterPath& path, double baseWidth, double widthScale,
                               const Segment* segment)
{
    const QPainterPath mapped = mapDrawingInkPathWorldToLocal(placement, path, segment);
    if (mapped.isEmpty())
        return false;
    const LocalEraser local(placement, widthScale, segment);
    return filledStrokesHitPath(strokes, mapped, baseWidth, local.widthScale, local.context());
}

} // namespace

bool filledDrawingStrokesHitPath(const std::vector<DrawingStroke>& strokes,
                                 const QPainterPath& path, double baseWidth, double widthScale,
                                 const DrawingInkEraserContext* ctx)
{
    return filledStrokesHitPath(strokes, path, baseWidth, widthScale, ctx);
}

bool filledDrawingStrokesHitPath(const CowVector<DrawingStroke>& strokes, const QPainterPath& path,
                                 double baseWidth, double widthScale,
                                 const DrawingInkEraserContext* ctx)
{
    return filledStrokesHitPath(strokes, path, baseWidth, widthScale, ctx);
}

bool filledDrawingStrokesHitPathLocal(const std::vector<DrawingStroke>& strokes,
                                      const DrawingInkPlacement& placement,
                                      const QPainterPath& path, double baseWidth, double widthScale,
                                      const Segment* segment)
{
    return filledStrokesHitPathLocal(strokes, placement, path, baseWidth, widthScale, segment);
}

bool filledDrawingStrokesHitPathLocal(const CowVector<DrawingStroke>& strokes,
                                      const DrawingInkPlacement& placement,
                                      const QPainterPath& path, double baseWidth, double widthScale,
                                      const Segment* segment)
{
    return filledStrokesHitPathLocal(strokes, placement, path, baseWidth, widthScale, segment);
}

bool eraseFilledDrawingStrokes(std::vector<DrawingStroke>& strokes, const QPainterPath& path,
                               double baseWidth, double widthScale,
                               const DrawingInkEraserContext* ctx)
{
    if (path.isEmpty())
        return false;
    std::vector<DrawingStroke> result;
    result.reserve(strokes.size() + 4);
    bool changed = false;
    ClosedContourFitOptions fit;
    fit.fitMode = 0;
    fit.fitError = 1.0;
    fit.simplifyTolerance = 0.5;
    // The input is replaced by the result: strokes left alone are moved over, not copied.
    for (DrawingStroke& stroke : strokes) {
        if (!stroke.filled) {
            result.push_back(std::move(stroke));
            continue;
        }
        SharedFillRings rings;
        const double w = strokeWidth(stroke, baseWidth, widthScale, ctx);
        if (!filledDrawingStrokeHitsPath(stroke, path, w, &rings) || !rings || rings->empty()) {
            result.push_back(std::move(stroke));
            continue;
        }
        changed = true;
        const double outlineWidth = stroke.hasThickness ? stroke.thickness : baseWidth;
        const bool keepOutline = outlineWidth > 1e-6;
        bool first = true;
        for (const BlobContourSet& region :
             ClipperUtil::cutFillRingsWithEraser(*rings, path, 1.0)) {
            DrawingStroke piece = drawingStrokeFromBlobContourSet(region, stroke, fit);
            if (piece.curves.empty())
                continue;
            if (keepOutline) {
                piece.thickness = 0.0;
                piece.hasThickness = true;
            }
            if (first && !keepOutline)
                piece.id = stroke.id;
            else
                piece.id = newDrawingStrokeId();
            first = false;
            result.push_back(std::move(piece));
        }
        if (keepOutline) {
            // The stroke itself is not read again: its curves move into the outline.
            DrawingStroke outline = std::move(stroke);
            outline.filled = false;
            outline.holeContours.clear();
            result.push_back(std::move(outline));
        }
    }
    strokes = std::move(result);
    return changed;
}

bool eraseFilledDrawingStrokesLocal(std::vector<DrawingStroke>& strokes,
                                    const DrawingInkPlacement& placement, const QPainterPath& path,
                                    double baseWidth, double widthScale, const Segment* segment)
{
    const LocalEraser local(placement, widthScale, segment);
    return eraseFilledDrawingStrokes(strokes,
                                     mapDrawingInkPathWorldToLocal(placement, path, segment),
                                     baseWidth, local.widthScale, local.context());
}

// ---- Local ink bent along a rubber limb ---------------------------------------------------------

namespace {

DrawingStrokeSpaceMap rubberEraserSpaceMap(const DrawingRubberWarpParams& rubber)
{
    DrawingStrokeSpaceMap map;
    map.rubberActive = rubber.active;
    map.rubber = rubber;
    return map;
}

// The longest piece of a scene path that is mapped back through a bend by its end and control
// points: short against the bends of a limb, so the mapped piece stays close to the bent one.
constexpr double kRubberEraserPieceLength = 4.0;

int rubberEraserPieceCount(double length)
{
    if (!(length > kRubberEraserPieceLength))
        return 1;
    return std::min(int(std::ceil(length / kRubberEraserPieceLength)), 64);
}

QPointF rubberEraserLerp(const QPointF& a, const QPointF& b, double t)
{
    return a + (b - a) * t;
}

// The control points of the part of the cubic q between the parameters t0 < t1.
std::array<QPointF, 4> rubberEraserCubicPiece(const std::array<QPointF, 4>& q, double t0, double t1)
{
    // The cubic split at t (de Casteljau): the part before t and the part after it.
    const auto split = [](const std::array<QPointF, 4>& c, double t) {
        const QPointF a = rubberEraserLerp(c[0], c[1], t);
        const QPointF b = rubberEraserLerp(c[1], c[2], t);
        const QPointF d = rubberEraserLerp(c[2], c[3], t);
        const QPointF ab = rubberEraserLerp(a, b, t);
        const QPointF bd = rubberEraserLerp(b, d, t);
        const QPointF mid = rubberEraserLerp(ab, bd, t);
        return std::pair{std::array<QPointF, 4>{c[0], a, ab, mid},
                         std::array<QPointF, 4>{mid, bd, d, c[3]}};
    };
    // The part before t1, then the part of that after t0 / t1.
    const std::array<QPointF, 4> head = t1 >= 1.0 ? q : split(q, t1).first;
    return t0 <= 0.0 ? head : split(head, t0 / t1).second;
}

// The bend's greatest stretch at a rest point: the larger singular value of its Jacobian, taken
// by differences along the rest axis and across it.
double rubberEraserGreatestStretch(const DrawingRubberWarpParams& rubber, const QPointF& rest)
{
    const double eps = std::max(rubber.sourceLength * 1e-4, 1e-3);
    const QPointF f = Utilities::mapDrawingRubberWarpPoint(rubber, rest);
    const QPointF ju =
        (Utilities::mapDrawingRubberWarpPoint(rubber, rest + rubber.sourceAxis * eps) - f) / eps;
    const QPointF jv =
        (Utilities::mapDrawingRubberWarpPoint(rubber, rest + rubber.sourceNormal * eps) - f) / eps;
    const double a = QPointF::dotProduct(ju, ju);
    const double b = QPointF::dotProduct(ju, jv);
    const double c = QPointF::dotProduct(jv, jv);
    const double half = 0.5 * (a - c);
    return std::sqrt(0.5 * (a + c) + std::sqrt(half * half + b * b));
}

} // namespace

EraserCircle mapEraserCircleSceneToRubberRest(const DrawingRubberWarpParams& rubber,
                                              const EraserCircle& circle)
{
    if (!rubber.active)
        return circle;
    EraserCircle rest = circle;
    rest.center = drawingStrokeSceneToStorage(rubberEraserSpaceMap(rubber), circle.center);
    const double stretch = rubberEraserGreatestStretch(rubber, rest.center);
    if (stretch > 1e-6 && std::isfinite(stretch)) {
        rest.radius = circle.radius / stretch;
        rest.radiusSq = rest.radius * rest.radius;
    }
    return rest;
}

QPainterPath mapDrawingInkPathSceneToRubberRest(const DrawingRubberWarpParams& rubber,
                                                const QPainterPath& path)
{
    if (path.isEmpty() || !rubber.active)
        return path;
    const DrawingStrokeSpaceMap map = rubberEraserSpaceMap(rubber);
    const auto back = [&](const QPointF& p) { return drawingStrokeSceneToStorage(map, p); };
    QPainterPath out;
    out.setFillRule(path.fillRule());
    QPointF at;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QPointF p(e.x, e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out.moveTo(back(p));
            at = p;
            break;
        case QPainterPath::LineToElement: {
            const int n = rubberEraserPieceCount(QLineF(at, p).length());
            for (int k = 1; k <= n; ++k)
                out.lineTo(back(k == n ? p : rubberEraserLerp(at, p, double(k) / n)));
            at = p;
            break;
        }
        case QPainterPath::CurveToElement:
            if (i + 2 < count && path.elementAt(i + 1).type == QPainterPath::CurveToDataElement &&
                path.elementAt(i + 2).type == QPainterPath::CurveToDataElement) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element end = path.elementAt(i + 2);
                const std::array<QPointF, 4> q{at, p, QPointF(c2.x, c2.y), QPointF(end.x, end.y)};
                const int n = rubberEraserPieceCount(QLineF(q[0], q[1]).length() +
                                                     QLineF(q[1], q[2]).length() +
                                                     QLineF(q[2], q[3]).length());
                for (int k = 0; k < n; ++k) {
                    const std::array<QPointF, 4> piece =
                        rubberEraserCubicPiece(q, double(k) / n, double(k + 1) / n);
                    out.cubicTo(back(piece[1]), back(piece[2]), back(k + 1 == n ? q[3] : piece[3]));
                }
                at = q[3];
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return out;
}

bool eraseDrawingStrokesRubber(std::vector<DrawingStroke>& strokes,
                               const DrawingRubberWarpParams& rubber, const QPainterPath& path,
                               const EraserCircle* circle, double baseWidth)
{
    bool changed = false;
    if (!path.isEmpty())
        changed = eraseDrawingStrokes(strokes, mapDrawingInkPathSceneToRubberRest(rubber, path),
                                      baseWidth, 1.0, nullptr);
    if (circle) {
        changed = eraseDrawingStrokes(strokes, mapEraserCircleSceneToRubberRest(rubber, *circle),
                                      baseWidth, 1.0, nullptr) ||
                  changed;
    }
    return changed;
}

bool eraseFilledDrawingStrokesRubber(std::vector<DrawingStroke>& strokes,
                                     const DrawingRubberWarpParams& rubber,
                                     const QPainterPath& path, double baseWidth)
{
    return eraseFilledDrawingStrokes(strokes, mapDrawingInkPathSceneToRubberRest(rubber, path),
                                     baseWidth, 1.0, nullptr);
}
