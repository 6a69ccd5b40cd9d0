/*
 * Builds drawing strokes, chains of cubics with four pressures each, from raw points, fitted
 * curves or closed contours, and can rewrite the pressures of an existing stroke. Raw points get
 * linear pressures. For fitted curves and rewritten strokes the end pressures are sampled directly
 * and the two inner ones come from a least-squares fit, with linear thirds for degenerate spans.
 * Closed contours are cleaned and simplified first, then become fitted curves or straight edges at
 * full pressure.
 */
#include "drawing/stroke_builders.h"

#include "drawing/curve_fitting.h"
#include "drawing/drawing_ink_pressure_fit.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// The nine parameters at which the inner pressures are fitted to the sampled pressures.
constexpr std::array<double, 9> kFitParameters = {1.0 / 8, 1.0 / 4, 1.0 / 3, 3.0 / 8, 1.0 / 2,
                                                  5.0 / 8, 2.0 / 3, 3.0 / 4, 7.0 / 8};
// Sums of the Bernstein products over those parameters.
constexpr double kFitG = 0.9320484679422261;
constexpr double kFitI = 0.7121030077522184;
// Equals kFitG squared minus kFitI squared: 0.8687 - 0.5071 = 0.3616. kFitG is the sum of b1
// squared and also of b2 squared, as the parameters lie symmetrically about 1/2; kFitI is the sum
// of b1 * b2. Changing kFitParameters means recomputing all three.
constexpr double kFitDet = 0.3616236529436949;

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// Control values at thirds make the cubic blend linear: 0.2 to 0.8 gets the inner values 0.4 and
// 0.6.
void setLinearThirds(ThickCubic& c, double a, double b)
{
    c.pressure0 = a;
    c.pressureCp1 = a + (b - a) / 3.0;
    c.pressureCp2 = a + 2.0 * (b - a) / 3.0;
    c.pressure1 = b;
}

struct BernsteinAt
{
    double b0, b1, b2, b3;
};

BernsteinAt bernsteinAt(double u)
{
    const double v = 1.0 - u;
    return {v * v * v, 3 * u * v * v, 3 * u * u * v, u * u * u};
}

// Least-squares inner pressures for end pressures a and b and samples s(u), s already in [0, 1].
// Over the nine fixed parameters the matrix sums are constants; only the right-hand side varies.
void fitControlPressures(ThickCubic& c, double a, double b, const std::function<double(double)>& s)
{
    // The ends stay exactly a and b, so their share is subtracted from each sample and the inner
    // two are solved for. With a, b and all samples at 0.5, k and l are both about 0.822 and both
    // inner pressures come out as 0.5.
    double k = 0, l = 0;
    for (double u : kFitParameters) {
        const BernsteinAt bu = bernsteinAt(u);
        const double r = s(u) - bu.b0 * a - bu.b3 * b;
        k += bu.b1 * r;
        l += bu.b2 * r;
    }
    c.pressure0 = a;
    c.pressure1 = b;
    // The Bernstein weights are non-negative and sum to 1, so with all four values in 0 to 1 the
    // blend stays there too.
    c.pressureCp1 = clamp01((kFitG * k - kFitI * l) / kFitDet);
    c.pressureCp2 = clamp01((kFitG * l - kFitI * k) / kFitDet);
}

double builderLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

DrawingStroke drawingStrokeFromPoints(const std::vector<QPointF>& points,
                                      const std::vector<double>& pressures)
{
    DrawingStroke stroke;
    if (points.size() < 2)
        return stroke;
    auto pressureAt = [&](size_t i) { return i < pressures.size() ? clamp01(pressures[i]) : 1.0; };
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF a = points[i - 1];
        const QPointF b = points[i];
        ThickCubic c;
        c.p0 = a;
        c.cp1 = a + (b - a) / 3.0;
        c.cp2 = a + (b - a) * 2.0 / 3.0;
        c.p3 = b;
        setLinearThirds(c, pressureAt(i - 1), pressureAt(i));
        c.cornerP0 = c.cornerP3 = false;
        stroke.curves.push_back(c);
    }
    ensureDrawingStrokeId(stroke);
    return stroke;
}

DrawingStroke drawingStrokeFromCurves(const std::vector<CubicCurve>& curves,
                                      const std::vector<double>& pressures)
{
    return drawingStrokeFromCurves(curves, pressures, QString());
}

DrawingStroke drawingStrokeFromCurves(const std::vector<CubicCurve>& curves,
                                      const std::vector<double>& pressures, const QString& id)
{
    DrawingStroke stroke;
    stroke.curves.reserve(curves.size());
    const size_t n = pressures.size();
    // The pressures are spread evenly by index over the fitted polyline's parameter.
    auto sample = [&](double x) {
        // The path below needs two pressures, as n - 2 would wrap around for n = 1; for n = 0
        // sample is not called.
        if (n == 1)
            return clamp01(pressures[0]);
        const double pos = clamp01(x) * double(n - 1);
        // The cap at n - 2 keeps i + 1 valid at x = 1, where f becomes 1. Five pressures and x =
        // 0.6 give position 2.4, so entries 2 and 3 are mixed 0.6 to 0.4.
        const size_t i = std::min(size_t(std::floor(pos)), n - 2);
        const double f = pos - double(i);
        return clamp01((1.0 - f) * pressures[i] + f * pressures[i + 1]);
    };
    for (const CubicCurve& curve : curves) {
        ThickCubic c;
        c.p0 = curve.p0;
        c.cp1 = curve.c1;
        c.cp2 = curve.c2;
        c.p3 = curve.p3;
        c.cornerP0 = c.cornerP3 = false;
        if (n == 0) {
            c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 1.0;
        } else {
            const double a = sample(curve.tStart);
            const double b = sample(curve.tEnd);
            const double span = curve.tEnd - curve.tStart;
            if (span <= 1e-9)
                setLinearThirds(c, a, b);
            else
                fitControlPressures(c, a, b,
                                    [&](double u) { return sample(curve.tStart + span * u); });
        }
        stroke.curves.push_back(c);
    }
    stroke.id = id;
    ensureDrawingStrokeId(stroke);
    return stroke;
}

// Each curve gets the stretch of polyline arc length that matches its share of the summed chords,
// and its pressures are fitted to that stretch. The stroke is left untouched when it has no curves
// or no chord length, when there are fewer than two points, or when the counts differ.
void assignDrawingStrokePressuresFromPolyline(DrawingStroke& stroke,
                                              const std::vector<QPointF>& points,
                                              const std::vector<double>& pressures)
{
    const size_t n = points.size();
    if (stroke.curves.empty() || n < 2 || pressures.size() != n)
        return;
    std::vector<double> arc(n, 0.0);
    for (size_t i = 1; i < n; ++i)
        arc[i] = arc[i - 1] + builderLength(points[i] - points[i - 1]);
    const double total = arc.back();
    // The points practically coincide, so there is no arc to map onto and the last pressure is
    // used throughout.
    if (total <= 1e-9) {
        const double m = clamp01(pressures.back());
        for (ThickCubic& c : stroke.curves)
            c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = m;
        return;
    }
    std::vector<double> chord(stroke.curves.size() + 1, 0.0);
    for (size_t k = 0; k < stroke.curves.size(); ++k)
        chord[k + 1] = chord[k] + builderLength(stroke.curves[k].p3 - stroke.curves[k].p0);
    const double width = chord.back();
    if (width <= 1e-9)
        return;

    auto pressureAtArc = [&](double x) {
        x = std::clamp(x, 0.0, total);
        // arc never decreases, so this finds the end of the segment holding x: with arc 0, 10, 30
        // and x = 15, i is 2 and f is 0.25.
        const auto it = std::lower_bound(arc.begin(), arc.end(), x);
        if (it == arc.end())
            return pressures[n - 1];
        const size_t i = size_t(it - arc.begin());
        if (i == 0)
            return pressures[0];
        const double d = arc[i] - arc[i - 1];
        const double f = d > 1e-9 ? (x - arc[i - 1]) / d : 0.0;
        return (1.0 - f) * pressures[i - 1] + f * pressures[i];
    };
    for (size_t k = 0; k < stroke.curves.size(); ++k) {
        ThickCubic& c = stroke.curves[k];
        // Chords of 3 and 1 over a polyline of length 8 give the stretches 0 to 6 and 6 to 8.
        const double u = chord[k] / width * total;
        const double t = chord[k + 1] / width * total;
        const double a = clamp01(pressureAtArc(u));
        const double b = clamp01(pressureAtArc(t));
        if (t - u <= 1e-9) {
            setLinearThirds(c, a, b);
            continue;
        }
        // The sums are gathered per span, sample by sample, over the same polyline pressures.
        double s11 = 0, s12 = 0, s22 = 0, s1r = 0, s2r = 0;
        PressureFitAccumulator acc{a, b, s11, s12, s22, s1r, s2r, total, arc, pressures, u, t - u};
        for (double v : kFitParameters)
            accumulatePressureFitTerms(acc, v);
        // Determinant of the 2x2 normal equations, solved below by Cramer's rule; dividing by one
        // near zero would give meaningless pressures.
        const double det = s11 * s22 - s12 * s12;
        if (std::abs(det) < 1e-12) {
            setLinearThirds(c, a, b);
            continue;
        }
        c.pressure0 = a;
        c.pressure1 = b;
        c.pressureCp1 = clamp01((s22 * s1r - s12 * s2r) / det);
        c.pressureCp2 = clamp01((s11 * s2r - s12 * s1r) / det);
    }
}

namespace {

// Whether v is longer than limit, as builderLength(v) > limit says. Most steps of a ring are
// clearly longer or shorter, which their squared length tells without the exact length; a large
// eraser-cut fill runs through here point by point on every dab.
bool ringStepLongerThan(const QPointF& v, double limit)
{
    // The 1e-9 band is far wider than double rounding, so the two shortcuts agree with the exact
    // test and just steps very near the limit reach hypot.
    const double lengthSq = v.x() * v.x() + v.y() * v.y();
    const double limitSq = limit * limit;
    if (lengthSq > limitSq * (1.0 + 1e-9))
        return true;
    if (lengthSq < limitSq * (1.0 - 1e-9))
        return false;
    return builderLength(v) > limit;
}

} // namespace

std::vector<QPointF> dedupeClosedRing(const std::vector<QPointF>& contour)
{
    std::vector<QPointF> ring;
    ring.reserve(contour.size());
    for (const QPointF& p : contour) {
        // Distance is measured from the last kept point, so small steps add up: x = 0, 0.1, 0.2,
        // 0.3 keeps 0 and 0.3.
        if (ring.empty() || ringStepLongerThan(p - ring.back(), 0.25))
            ring.push_back(p);
    }
    if (ring.size() > 1 && !ringStepLongerThan(ring.back() - ring.front(), 0.25))
        ring.pop_back();
    return ring;
}

DrawingStroke drawingStrokeFromClosedPolygonContour(const std::vector<QPointF>& contour,
                                                    const ClosedContourFitOptions& options)
{
    std::vector<QPointF> ring = dedupeClosedRing(contour);
    if (ring.size() > 2) {
        const double tolerance = options.simplifyTolerance > 0.0 ? options.simplifyTolerance : 0.5;
        ring = dedupeClosedRing(Utilities::instance().simplifyClosedContour(ring, tolerance));
        if (ring.size() < 3)
            ring.clear();
    }
    if (ring.size() < 3)
        return DrawingStroke();

    if (options.fitMode == 1 && options.fitError > 0.0) {
        const std::vector<CubicCurve> curves =
            fitClosedBezierCurvesFromPoints(ring, options.fitError);
        const bool anyReal = std::any_of(curves.begin(), curves.end(), [](const CubicCurve& c) {
            return builderLength(c.p3 - c.p0) > 1e-4;
        });
        // anyReal is false for an empty result, which keeps back() and front() from being called
        // on it. A fit whose ends lie more than 0.5 apart is not used, and the straight edges
        // below take over.
        if (anyReal && builderLength(curves.back().p3 - curves.front().p0) <= 0.5)
            return drawingStrokeFromCurves(curves, {});
    }

    DrawingStroke stroke;
    const size_t count = ring.size();
    for (size_t i = 1; i <= count; ++i) {
        const QPointF a = ring[i - 1];
        // The modulo closes the ring: with four points, the last edge runs from ring[3] to
        // ring[0].
        const QPointF b = ring[i % count];
        if (builderLength(b - a) <= 1e-4)
            continue;
        ThickCubic c;
        c.p0 = c.cp1 = a;
        c.cp2 = c.p3 = b;
        c.pressure0 = c.pressureCp1 = c.pressureCp2 = c.pressure1 = 1.0;
        c.cornerP0 = c.cornerP3 = true;
        stroke.curves.push_back(c);
    }
    ensureDrawingStrokeId(stroke);
    return stroke;
}
