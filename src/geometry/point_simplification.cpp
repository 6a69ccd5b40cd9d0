/*
 * Derives thinning and curve-fitting settings from a precision value, and thins strokes with the
 * Ramer-Douglas-Peucker method. The thinning yields indices rather than points, so that the stroke
 * function can pick the matching pressures with them. Ranges still to be examined wait on an
 * explicit stack, and a flag per point records what stays.
 */
#include "geometry/point_simplification.h"

#include <algorithm>
#include <cmath>
#include <utility>

DrawStrokeFitParams drawStrokeFitParamsFromPrecision(double precision)
{
    DrawStrokeFitParams params;
    // Precision 15 gives a tolerance of 5 and 25 gives 1/6; the floor of 0.01 keeps it above zero.
    const double t = precision >= 20.0 ? 1.0 / (precision - 19.0) : 20.0 - precision;
    params.simplifyTolerance = std::max(0.01, t);
    params.fitCurves = precision > 10.0;
    // At precision 15 the error is 0.55 × 5 = 2.75; at 25 the floor of 0.75 applies.
    params.fitError = params.fitCurves ? std::max(0.75, 0.55 * params.simplifyTolerance) : 2.0;
    return params;
}

DrawStrokeFitParams drawStrokeFitParamsForTool(int tool, double precision)
{
    DrawStrokeFitParams params = drawStrokeFitParamsFromPrecision(precision);
    // Only the flag is overridden: tool 4 at precision 10 fits curves with the error of 2.0 chosen
    // above for no fitting.
    if (tool == 4)
        params.fitCurves = true;
    else if (tool == 16)
        params.fitCurves = false;
    return params;
}

double PerpendicularDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double len = std::hypot(dx, dy);
    if (len <= 0.0)
        return std::hypot(p.x() - a.x(), p.y() - a.y());
    return std::abs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / len;
}

void RamerDouglasPeucker(const std::vector<QPointF>& points, double epsilon,
                         std::vector<int>& outIndices)
{
    outIndices.clear();
    const int n = int(points.size());
    if (n == 0)
        return;
    if (n <= 2) {
        for (int i = 0; i < n; ++i)
            outIndices.push_back(i);
        return;
    }
    // With a negative epsilon even points exactly on the line would be kept.
    epsilon = std::max(epsilon, 0.0);
    std::vector<bool> keep(size_t(n), false);
    keep[0] = true;
    keep[size_t(n - 1)] = true;

    std::vector<std::pair<int, int>> stack{{0, n - 1}};
    while (!stack.empty()) {
        // Copied, not referenced, because the pop destroys the entry.
        const auto [s, e] = stack.back();
        stack.pop_back();
        if (s + 1 >= e)
            continue;
        double best = -1.0;
        int index = s + 1;
        // The line is the same for every point of the range: its length is taken once, and each
        // distance is the one PerpendicularDistance gives.
        const QPointF& a = points[size_t(s)];
        const QPointF& b = points[size_t(e)];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double len = std::hypot(dx, dy);
        if (len <= 0.0) {
            // A closed outline starts with a range whose ends meet: the farthest point from them
            // is the first with the greatest root, and only points whose squared distance comes
            // within a hair of the greatest can have it.
            double most = -1.0;
            bool plain = true;
            for (int i = s + 1; i < e && plain; ++i) {
                const QPointF& p = points[size_t(i)];
                const double sq =
                    (p.x() - a.x()) * (p.x() - a.x()) + (p.y() - a.y()) * (p.y() - a.y());
                plain = std::isfinite(sq);
                most = std::max(most, sq);
            }
            // Squares of lengths near the smallest numbers lose their precision.
            plain = plain && most > 1e-200;
            // When the squares cannot be relied on, no point is skipped and each one gets its root
            // taken.
            const double floor = plain ? most * (1.0 - 1e-9) : -1.0;
            for (int i = s + 1; i < e; ++i) {
                const QPointF& p = points[size_t(i)];
                if (plain &&
                    (p.x() - a.x()) * (p.x() - a.x()) + (p.y() - a.y()) * (p.y() - a.y()) < floor)
                    continue;
                const double d = std::hypot(p.x() - a.x(), p.y() - a.y());
                if (d > best) {
                    best = d;
                    index = i;
                }
            }
        }
        // Skipped when the ends coincide, as the branch above has already found the farthest point
        // and len would divide by zero.
        for (int i = s + 1; i < e && !(len <= 0.0); ++i) {
            const QPointF& p = points[size_t(i)];
            const double d = std::abs(dy * (p.x() - a.x()) - dx * (p.y() - a.y())) / len;
            // The strict comparison keeps the first of several equally distant points, and a
            // distance that is not a number never wins.
            if (d > best) {
                best = d;
                index = i;
            }
        }
        // The farthest point becomes an end of both new ranges. If it lies within epsilon, so does
        // the rest of the range, and none of its inner points are kept.
        if (best > epsilon) {
            keep[size_t(index)] = true;
            stack.push_back({index, e});
            stack.push_back({s, index});
        }
    }
    // Reading the flags in order makes the indices ascend, whatever order the ranges were handled
    // in.
    for (int i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            outIndices.push_back(i);
    }
    if (outIndices.size() < 2)
        outIndices = {0, n - 1};
}

void simplifyOpenStrokePoints(std::vector<QPointF>& points, std::vector<double>& pressures,
                              double epsilon)
{
    if (points.size() < 3)
        return;
    std::vector<int> indices;
    RamerDouglasPeucker(points, epsilon, indices);
    std::vector<QPointF> keptPoints;
    std::vector<double> keptPressures;
    keptPoints.reserve(indices.size());
    for (int i : indices) {
        keptPoints.push_back(points[size_t(i)]);
        if (size_t(i) < pressures.size())
            keptPressures.push_back(pressures[size_t(i)]);
    }
    // The last point is always kept, so a pressure list shorter than the points comes up short
    // here, and then every pressure becomes 1.0 rather than some being paired with the wrong
    // point. Surplus pressures are dropped.
    if (keptPressures.size() != keptPoints.size())
        keptPressures.assign(keptPoints.size(), 1.0);
    points = std::move(keptPoints);
    pressures = std::move(keptPressures);
}
