// Shapes drawn with the shape tool: the closed outline of each kind inside a rectangle, the
// stroke thickness a shape gets, and the figure that holds a finished shape.
#include "director/core/director.h"

#include "drawing/figure_drawing_strokes.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Bézier factors: the quarter ellipse, and the tighter quarter circle of rounded corners.
constexpr double kShapeEllipseKappa = 0.5522847498307936;
// Slightly below the ellipse factor, so the controls of a rounded corner sit a little nearer to
// the arc's ends.
constexpr double kShapeCornerKappa = 0.551915024494;

double shapeLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

// Sets only the four control points. Every other field keeps its ThickCubic default, so a caller
// that needs corner flags has to set them on the result, as shapePolygon does.
ThickCubic shapeCurve(const QPointF& a, const QPointF& c1, const QPointF& c2, const QPointF& b)
{
    ThickCubic curve;
    curve.p0 = a;
    curve.cp1 = c1;
    curve.cp2 = c2;
    curve.p3 = b;
    return curve;
}

// A straight edge written as a cubic: each control point lies on its own end, so the curve never
// leaves the line from a to b.
ThickCubic shapeLine(const QPointF& a, const QPointF& b)
{
    return shapeCurve(a, a, b, b);
}

// A quarter arc from a to b that bends around the corner point c.
ThickCubic shapeCornerArc(const QPointF& a, const QPointF& b, const QPointF& c)
{
    // Each control point goes about 0.552 of the way from its end toward c, so the arc leaves and
    // arrives along the two edges. With a (0, 0), c (10, 0) and b (10, 10) the controls are about
    // (5.52, 0) and (10, 4.48).
    return shapeCurve(a, a + kShapeCornerKappa * (c - a), b + kShapeCornerKappa * (c - b), b);
}

// `from` moved toward `to` by `distance`; `from` itself when the two (nearly) coincide.
QPointF shapeToward(const QPointF& from, const QPointF& to, double distance)
{
    const QPointF d = to - from;
    const double len = shapeLength(d);
    if (len <= 1e-6)
        return from;
    // Nothing limits `distance` to `len`, so a larger value lands beyond `to`. The corner radii
    // passed in here stay within half of an edge.
    return from + d * (distance / len);
}

std::vector<ThickCubic> shapePolygon(const std::vector<QPointF>& v)
{
    std::vector<ThickCubic> out;
    const std::size_t n = v.size();
    for (std::size_t i = 1; i <= n; ++i) {
        // The modulo closes the outline: with four vertices, i = 4 joins v[3] back to v[0]. An
        // empty list yields no curves.
        ThickCubic c = shapeLine(v[i - 1], v[i % n]);
        c.cornerP0 = true;
        c.cornerP3 = true;
        out.push_back(c);
    }
    return out;
}

// The polygon with its corners rounded by arcs whose radius is the shorter neighbouring edge
// times rounding x factor; with `sharpOdd`, the odd vertices (a star's inner points) stay sharp.
std::vector<ThickCubic> shapeRoundedPolygon(const std::vector<QPointF>& v, double rounding,
                                            double factor, bool sharpOdd)
{
    if (rounding <= 1e-6)
        return shapePolygon(v);
    const std::size_t n = v.size();
    std::vector<double> radius(n, 0.0);
    // All radii are worked out before any curve is made, because each edge is shortened at both of
    // its ends.
    for (std::size_t k = 0; k < n; ++k) {
        if (sharpOdd && k % 2 == 1)
            continue;
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: for k =
        // 0 it gives n - 1, the last vertex.
        const double gapPrev = shapeLength(v[k] - v[(k + n - 1) % n]);
        const double gapNext = shapeLength(v[k] - v[(k + 1) % n]);
        // A vertex that coincides with a neighbour has no edge direction to round along, so its
        // radius stays 0 and it is kept sharp.
        if (gapPrev <= 1e-6 || gapNext <= 1e-6)
            continue;
        // With rounding up to 1 and a factor up to 0.5, the cuts at both ends of an edge cannot
        // overlap. Edges of 40 and 60 with rounding 0.5 and factor 0.5 give a radius of 10.
        const double r = std::min(gapPrev, gapNext) * rounding * factor;
        if (r > 1e-6)
            radius[k] = r;
    }
    std::vector<ThickCubic> out;
    // Each pass emits the straight part of edge i and then the arc at its far vertex j, so the
    // last pass rounds vertex 0 and closes the outline.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const QPointF s = radius[i] > 0.0 ? shapeToward(v[i], v[j], radius[i]) : v[i];
        const QPointF e = radius[j] > 0.0 ? shapeToward(v[j], v[i], radius[j]) : v[j];
        // At full rounding and factor 0.5 the two cuts can meet in the middle of an edge; the
        // vanished straight part is left out.
        if (shapeLength(e - s) > 1e-4)
            out.push_back(shapeLine(s, e));
        if (radius[j] > 0.0) {
            const QPointF w = shapeToward(v[j], v[(j + 1) % n], radius[j]);
            if (shapeLength(w - e) > 1e-4)
                out.push_back(shapeCornerArc(e, w, v[j]));
        }
    }
    return out;
}

std::vector<ThickCubic> shapeEllipse(double x, double y, double w, double h)
{
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    const double kx = kShapeEllipseKappa * rx, ky = kShapeEllipseKappa * ry;
    // The quarters run from the top middle through right, bottom and left, each starting where the
    // previous one ends.
    return {
        shapeCurve({cx, y}, {cx + kx, y}, {x + w, cy - ky}, {x + w, cy}),
        shapeCurve({x + w, cy}, {x + w, cy + ky}, {cx + kx, y + h}, {cx, y + h}),
        shapeCurve({cx, y + h}, {cx - kx, y + h}, {x, cy + ky}, {x, cy}),
        shapeCurve({x, cy}, {x, cy - ky}, {cx - kx, y}, {cx, y}),
    };
}

std::vector<ThickCubic> shapeRectangle(double x, double y, double w, double h, double rounding)
{
    // The radius is at most half the shorter side. A 100 x 40 rectangle gets 10 at rounding 0.5
    // and 20 at rounding 1, where the left and right edges shrink to nothing and `edge` skips
    // them.
    const double u = rounding * std::min(w, h) / 2.0;
    if (u <= 1e-6)
        return shapePolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
    std::vector<ThickCubic> out;
    auto edge = [&out](const QPointF& a, const QPointF& b) {
        if (shapeLength(b - a) >= 1e-4)
            out.push_back(shapeLine(a, b));
    };
    edge({x + u, y}, {x + w - u, y});
    out.push_back(shapeCornerArc({x + w - u, y}, {x + w, y + u}, {x + w, y}));
    edge({x + w, y + u}, {x + w, y + h - u});
    out.push_back(shapeCornerArc({x + w, y + h - u}, {x + w - u, y + h}, {x + w, y + h}));
    edge({x + w - u, y + h}, {x + u, y + h});
    out.push_back(shapeCornerArc({x + u, y + h}, {x, y + h - u}, {x, y + h}));
    edge({x, y + h - u}, {x, y + u});
    out.push_back(shapeCornerArc({x, y + u}, {x + u, y}, {x, y}));
    return out;
}

std::vector<ThickCubic> shapeStar(double x, double y, double w, double h, double rounding,
                                  int points, double indent)
{
    const int n = std::clamp(points, 3, 12);
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    const double depth = std::min(indent, 90.0) / 90.0;
    std::vector<QPointF> v;
    const double toRad = std::numbers::pi / 180.0;
    // Without an indent the shape is a regular polygon of n vertices. The -90 degrees put the
    // first vertex at the top.
    if (indent < 0.0 || depth <= 1e-6) {
        for (int i = 0; i < n; ++i) {
            const double a = (i * 360.0 / n - 90.0) * toRad;
            v.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
        }
    } else {
        // Inner points shrink to between 1.0 and 0.1 of the outer radius, so they never reach the
        // centre. An indent of 45 gives depth 0.5 and inner points at 0.55.
        const double inner = 1.0 - 0.9 * depth;
        for (int i = 0; i < 2 * n; ++i) {
            const double a = (i * 360.0 / (2 * n) - 90.0) * toRad;
            const double f = i % 2 == 0 ? 1.0 : inner;
            v.emplace_back(cx + f * rx * std::cos(a), cy + f * ry * std::sin(a));
        }
    }
    return shapeRoundedPolygon(v, rounding, 0.45, indent > 1e-6);
}

std::vector<ThickCubic> shapeHeart(double x, double y, double w, double h)
{
    // Maps fractions of the rectangle to points. The lobes reach 5% and 95% of the width and the
    // tip touches the bottom edge, so the heart is narrower than its rectangle.
    auto at = [&](double u, double v) { return QPointF(x + u * w, y + v * h); };
    return {
        shapeCurve(at(0.5, 0.25), at(0.6, 0.05), at(0.95, 0.05), at(0.95, 0.35)),
        shapeCurve(at(0.95, 0.35), at(0.95, 0.55), at(0.635, 0.815), at(0.5, 1.0)),
        shapeCurve(at(0.5, 1.0), at(0.365, 0.815), at(0.05, 0.55), at(0.05, 0.35)),
        shapeCurve(at(0.05, 0.35), at(0.05, 0.05), at(0.4, 0.05), at(0.5, 0.25)),
    };
}

} // namespace

// Takes rounding as a percentage and clamps it to 0 to 1 for the helpers; only kinds 1 to 3 use
// it. An unknown kind falls through to the ellipse.
std::vector<ThickCubic> Director::buildShapeOutline(int kind, const QRectF& rect,
                                                    double rounding) const
{
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    const double r = std::clamp(rounding, 0.0, 100.0) / 100.0;
    switch (kind) {
    case 1:
        return shapeRectangle(x, y, w, h, r);
    case 2:
        return shapeRoundedPolygon(
            {{x + w / 2.0, y}, {x + w, y + h / 2.0}, {x + w / 2.0, y + h}, {x, y + h / 2.0}}, r,
            0.5, false);
    case 3:
        return shapeStar(x, y, w, h, r, shapeStarPoints, shapeStarIndent);
    case 4:
        return shapeHeart(x, y, w, h);
    default:
        return shapeEllipse(x, y, w, h);
    }
}

std::vector<ThickCubic> Director::buildShapeOutline(int kind, const QRectF& rect) const
{
    return buildShapeOutline(kind, rect, shapePointRounding);
}

double Director::shapeStrokeThicknessForRect(const QRectF& rect) const
{
    // The thickness comes from the same tool profile that createShapeFigure reads.
    const double t = profile(SegmentGroup).brush.thickness;
    if (!shapeRelativeThickness)
        return t;
    // The floor of 1 keeps a flat or empty rectangle from giving a thickness of zero.
    const double w = std::max(rect.width(), 1.0);
    const double h = std::max(rect.height(), 1.0);
    // Relative thickness is a percentage of the geometric mean of the sides: 400 x 100 has a mean
    // of 200, so a setting of 5 gives 10.
    return std::sqrt(w * h) / 100.0 * t;
}

// Wraps a finished stroke in a new figure. The figure gets its id, thickness, colour and brush
// before the stroke is added, and it joins the drawing only once complete.
void Director::createShapeFigure(DrawingStroke stroke)
{
    const ToolSettingsProfile& p = profile(SegmentGroup);
    Utilities& u = Utilities::instance();
    Figure figure;
    figure.id = u.getNextFigureId();
    figure.thickness = drawingStrokeResolvedThickness(stroke, p.brush.thickness);
    applyToolStrokeColorToFigure(figure, SegmentGroup);
    // Smoothing and "Draw behind" are the Draw tool's: the shape tool shows neither.
    figure.drawingStrokeSmoothing = getDrawStrokeSmoothing();
    figure.figureBrush = p.ink.brush;
    addDrawingStrokeToFigure(figure, stroke, &u, -1, false, -1);
    addFigure(figure, false, -1, true, getDrawBehind(), false, false, -1);
}
