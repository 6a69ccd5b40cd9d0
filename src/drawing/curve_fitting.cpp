#include "drawing/curve_fitting.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Drawn coordinates are far from where x² + y² could overflow, so the plain root serves; hypot's
// care for that costs several times as much, and a fit measures every step of its polyline.
double length(const QPointF& v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

double dot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPointF unitOrX(const QPointF& v)
{
    const double l = length(v);
    return l <= 1e-8 ? QPointF(1, 0) : v / l;
}

QPointF bezier(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3, double u)
{
    const double v = 1.0 - u;
    return v * v * v * p0 + 3 * v * v * u * c1 + 3 * v * u * u * c2 + u * u * u * p3;
}

QPointF bezier(const CubicCurve& c, double u)
{
    return bezier(c.p0, c.c1, c.c2, c.p3, u);
}

// What a fit of one polyline keeps between its recursive steps: the distance of each point to
// the next, measured once for the whole polyline, and one parameter and four Bernstein weights
// per point of the range being fitted (a step's own, rewritten by the steps it splits into).
struct FitScratch
{
    std::vector<double> step;
    std::vector<double> u;
    std::vector<double> weights;
};

// Appends the fit of points[first..last] to `out`, splitting at the worst point until every part
// is within the error. A range of two points always ends the recursion.
void fitCubicSpan(const std::vector<QPointF>& pts, int first, int last, QPointF t1, QPointF t2,
                  double errorSq, double tStart, double tSpan, FitScratch& scratch,
                  std::vector<CubicCurve>& out)
{
    if (first >= last)
        return;
    const double tEnd = tStart + tSpan;
    const QPointF& pf = pts[size_t(first)];
    const QPointF& pl = pts[size_t(last)];
    if (last == first + 1) {
        const QPointF d = pl - pf;
        const double a = length(d) / 3.0;
        const QPointF dir = a <= 1e-8 ? QPointF(1, 0) : d / length(d);
        out.push_back({pf, pf + a * dir, pl - a * dir, pl, tStart, tEnd});
        return;
    }

    const int count = last - first + 1;
    double* u = scratch.u.data();
    double* w = scratch.weights.data();
    const double* step = scratch.step.data() + first;
    u[0] = 0.0;
    for (int i = 1; i < count; ++i)
        u[i] = u[i - 1] + step[i - 1];
    const double total = u[count - 1];
    if (total > 0.0) {
        for (int i = 0; i < count; ++i)
            u[i] /= total;
    }

    double c11 = 0, c12 = 0, c22 = 0, x1 = 0, x2 = 0;
    for (int i = 0; i < count; ++i) {
        const double t = u[i];
        const double s = 1.0 - t;
        const double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
        double* wi = w + 4 * i;
        wi[0] = b0;
        wi[1] = b1;
        wi[2] = b2;
        wi[3] = b3;
        const QPointF a1 = t1 * b1;
        const QPointF a2 = t2 * b2;
        const QPointF tmp = pts[size_t(first + i)] - (pf * (b0 + b1) + pl * (b2 + b3));
        c11 += dot(a1, a1);
        c12 += dot(a1, a2);
        c22 += dot(a2, a2);
        x1 += dot(a1, tmp);
        x2 += dot(a2, tmp);
    }
    const double det = c11 * c22 - c12 * c12;
    const double chord = length(pl - pf);
    double alpha1, alpha2;
    if (std::abs(det) < 1e-10) {
        alpha1 = alpha2 = chord / 3.0;
    } else {
        alpha1 = (c22 * x1 - c12 * x2) / det;
        alpha2 = (c11 * x2 - c12 * x1) / det;
    }
    const double upper = chord <= 1e-6 ? 1.0 : chord;
    alpha1 = std::clamp(alpha1, 1e-6 * chord, upper);
    alpha2 = std::clamp(alpha2, 1e-6 * chord, upper);
    const QPointF c1 = pf + alpha1 * t1;
    const QPointF c2 = pl + alpha2 * t2;

    // The cubic at each point's parameter, from the weights the fit used (the same products in
    // the same order as a fresh evaluation).
    double worst = 0.0;
    int split = first + (last - first) / 2;
    for (int i = first + 1; i < last; ++i) {
        const double* wi = w + 4 * (i - first);
        const QPointF diff = wi[0] * pf + wi[1] * c1 + wi[2] * c2 + wi[3] * pl - pts[size_t(i)];
        const double e = dot(diff, diff);
        if (e > worst) {
            worst = e;
            split = i;
        }
    }
    if (errorSq >= worst) {
        out.push_back({pf, c1, c2, pl, tStart, tEnd});
        return;
    }
    const QPointF tc = unitOrX(pts[size_t(split + 1)] - pts[size_t(split)]);
    const double q = u[split - first];
    fitCubicSpan(pts, first, split, t1, -tc, errorSq, tStart, tSpan * q, scratch, out);
    fitCubicSpan(pts, split, last, tc, t2, errorSq, tStart + tSpan * q, tSpan * (1.0 - q), scratch,
                 out);
}

void fitOpen(const std::vector<QPointF>& pts, double errorSq, std::vector<CubicCurve>& out)
{
    const int n = int(pts.size());
    if (n < 2)
        return;
    // Kept per thread for the polylines of everyday size: fits run on workers too, and a fit
    // never starts another while it runs. A longer polyline has a scratch of its own.
    constexpr int kKeptScratchPoints = 4096;
    thread_local FitScratch kept;
    FitScratch own;
    FitScratch& scratch = n <= kKeptScratchPoints ? kept : own;
    if (scratch.u.size() < size_t(n)) {
        scratch.step.resize(size_t(n));
        scratch.u.resize(size_t(n));
        scratch.weights.resize(4 * size_t(n));
    }
    for (int i = 0; i + 1 < n; ++i)
        scratch.step[size_t(i)] = length(pts[size_t(i + 1)] - pts[size_t(i)]);
    const QPointF t1 = unitOrX(pts[1] - pts[0]);
    const QPointF t2 = unitOrX(pts[size_t(n - 2)] - pts[size_t(n - 1)]);
    fitCubicSpan(pts, 0, n - 1, t1, t2, errorSq, 0.0, 1.0, scratch, out);
}

// One cubic for p followed by c, or nothing when one cubic cannot follow both closely enough.
bool mergePair(const CubicCurve& p, const CubicCurve& c, double tolerance, CubicCurve& merged)
{
    std::vector<QPointF> samples;
    samples.reserve(17);
    for (int k = 0; k <= 8; ++k)
        samples.push_back(bezier(p, k / 8.0));
    for (int k = 1; k <= 8; ++k)
        samples.push_back(bezier(c, k / 8.0));
    std::vector<CubicCurve> fit;
    fitOpen(samples, tolerance * tolerance, fit);
    if (fit.size() != 1)
        return false;
    const CubicCurve& f = fit.front();
    const double limit = std::max(0.5, 0.85 * tolerance);
    for (int k = 0; k <= 8; ++k) {
        if (length(bezier(p, k / 8.0) - bezier(f, k / 16.0)) > limit)
            return false;
        if (length(bezier(c, k / 8.0) - bezier(f, (8 + k) / 16.0)) > limit)
            return false;
    }
    merged = f;
    merged.tStart = p.tStart;
    merged.tEnd = c.tEnd;
    return true;
}

} // namespace

std::vector<CubicCurve> fitBezierCurvesFromPoints(const std::vector<QPointF>& points, double error)
{
    std::vector<CubicCurve> curves;
    fitOpen(points, error * error, curves);
    return curves;
}

std::vector<CubicCurve> mergeAdjacentCubicCurves(const std::vector<CubicCurve>& curves,
                                                 double tolerance)
{
    std::vector<CubicCurve> current = curves;
    if (current.size() < 2)
        return current;
    bool mergedAny = true;
    while (mergedAny) {
        mergedAny = false;
        std::vector<CubicCurve> next;
        next.reserve(current.size());
        for (const CubicCurve& c : current) {
            CubicCurve merged;
            if (!next.empty() && length(next.back().p3 - c.p0) <= 0.25 &&
                mergePair(next.back(), c, tolerance, merged)) {
                next.back() = merged;
                mergedAny = true;
            } else {
                next.push_back(c);
            }
        }
        current = std::move(next);
    }
    return current;
}

std::vector<CubicCurve> fitDrawingStrokeBezierCurves(const std::vector<QPointF>& points,
                                                     const DrawStrokeFitParams& params)
{
    std::vector<CubicCurve> curves = fitBezierCurvesFromPoints(points, params.fitError);
    if (curves.size() >= 2)
        curves = mergeAdjacentCubicCurves(curves, params.fitError);
    return curves;
}

int closedFitStartIndex(const std::vector<QPointF>& ring)
{
    const int n = int(ring.size());
    int corner = 0;
    double best = 2.0; // above every cosine
    for (int i = 0; i < n; ++i) {
        const QPointF a = ring[size_t(i)] - ring[size_t((i + n - 1) % n)];
        const QPointF b = ring[size_t((i + 1) % n)] - ring[size_t(i)];
        const double la = length(a);
        const double lb = length(b);
        if (la <= 1e-6 || lb <= 1e-6)
            continue;
        const double c = dot(a, b) / (la * lb);
        if (c < best) {
            best = c;
            corner = i;
        }
    }
    return corner;
}

std::vector<CubicCurve> fitClosedBezierCurvesFromPoints(const std::vector<QPointF>& ring,
                                                        double error, int* startIndex)
{
    const int n = int(ring.size());
    if (!(error > 0.0) || n < 3)
        return {};
    const int corner = closedFitStartIndex(ring);
    if (startIndex)
        *startIndex = corner;
    std::vector<QPointF> polyline;
    polyline.reserve(size_t(n) + 1);
    for (int k = 0; k <= n; ++k)
        polyline.push_back(ring[size_t((corner + k) % n)]);
    std::vector<CubicCurve> curves = fitBezierCurvesFromPoints(polyline, error);
    if (curves.size() >= 2)
        curves = mergeAdjacentCubicCurves(curves, error);
    return curves;
}

void turnClosedStrokeSamplesToVertex(const std::vector<QPointF>& ring, int start,
                                     std::vector<double>& pressures,
                                     std::vector<QPointF>& rawPoints,
                                     std::vector<double>& rawPressures)
{
    const size_t n = ring.size();
    if (start <= 0 || size_t(start) >= n)
        return;
    const size_t s = size_t(start);
    if (pressures.size() >= n) {
        std::vector<double> turned(pressures.begin() + std::ptrdiff_t(s),
                                   pressures.begin() + std::ptrdiff_t(n));
        turned.insert(turned.end(), pressures.begin(), pressures.begin() + std::ptrdiff_t(s) + 1);
        pressures = std::move(turned);
    }
    const size_t m = rawPoints.size();
    if (m < 2 || rawPressures.size() != m)
        return;
    // The ring's vertices are recorded points, so the nearest recorded point is the vertex itself.
    size_t r = 0;
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < m; ++i) {
        const double d = length(rawPoints[i] - ring[s]);
        if (d < nearest) {
            nearest = d;
            r = i;
        }
    }
    if (r == 0)
        return;
    std::vector<QPointF> points(rawPoints.begin() + std::ptrdiff_t(r), rawPoints.end());
    points.insert(points.end(), rawPoints.begin(), rawPoints.begin() + std::ptrdiff_t(r) + 1);
    std::vector<double> values(rawPressures.begin() + std::ptrdiff_t(r), rawPressures.end());
    values.insert(values.end(), rawPressures.begin(), rawPressures.begin() + std::ptrdiff_t(r) + 1);
    rawPoints = std::move(points);
    rawPressures = std::move(values);
}
