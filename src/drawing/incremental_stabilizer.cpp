/*
 * Smooths a pointer gesture sample by sample and leads the pen home at release. A gesture runs
 * begin, then update for each sample, then flush. The two stabilisers differ in how update moves
 * the pen; flush is shared and works from the position, pressure, direction and catchUpStep they
 * leave behind. The output lists are cleared on every call, so a caller must take its samples
 * before the next one. The batch function at the end drives the string variant through the same
 * sequence.
 */
#include "drawing/incremental_stabilizer.h"

#include <algorithm>
#include <cmath>

double norm(const QPointF& v)
{
    return std::sqrt(norm2(v));
}

double tdistance(const QPointF& a, const QPointF& b)
{
    return norm(b - a);
}

double tdistance2(const QPointF& a, const QPointF& b)
{
    return norm2(b - a);
}

double stringStabilizerRadiusForStrength(double strength)
{
    // The negated comparison also sends NaN to 0. Strength 50 gives a length of 20.
    if (!(strength > 0.0))
        return 0.0;
    return std::min(strength, 100.0) * 0.4;
}

double lerpStabilizerFactorForStrength(double strength)
{
    // Factor 1 means no smoothing. Strength 50 gives 1 - 0.46 = 0.54.
    if (!(strength > 0.0))
        return 1.0;
    return 1.0 - 0.92 * std::min(strength, 100.0) / 100.0;
}

void IncrementalStabilizer::reset()
{
    active = false;
    pressure = 1.0;
    direction = QPointF(0, 0);
    catchUpStep = 4.0;
}

void IncrementalStabilizer::flush(const QPointF& point, double releasePressure,
                                  std::vector<QPointF>& outPoints,
                                  std::vector<double>& outPressures)
{
    outPoints.clear();
    outPressures.clear();
    // Without a begin, or on a second flush, there is no pen to bring home and both lists stay
    // empty.
    if (!active)
        return;
    const QPointF v = point - position;
    const double d = norm(v);
    if (d > 1e-6) {
        // No recorded move means there is no tangent to leave along, so the pen jumps to the
        // release point in one sample.
        if (norm(direction) < 1e-6) {
            position = point;
            pressure = releasePressure;
            outPoints.push_back(point);
            outPressures.push_back(releasePressure);
        } else {
            // A Hermite curve leaves along the last stabilised direction and arrives along the
            // straight line to the release point, so the catch-up has no kink at either end.
            const QPointF t0 = direction * (0.8 * d);
            const QPointF t1 = v / d * (0.8 * d);
            // The distance sets the sample count: 30 units at a step of 4 give 7.5, rounded to 8,
            // while 200 units would give 50 and are held at 24. The floor of 2 on the step also
            // keeps the division away from zero.
            int n = int(std::round(d / std::max(catchUpStep, 2.0)));
            n = std::clamp(n, 2, 24);
            const QPointF start = position;
            const double startPressure = pressure;
            // The loop starts at 1 because the pen's own position is not emitted again. At s = 1
            // the four weights are 0, 0, 1 and 0, so the last sample is the release point.
            for (int i = 1; i <= n; ++i) {
                const double s = double(i) / n;
                const double s2 = s * s;
                const double s3 = s2 * s;
                const QPointF p = (2 * s3 - 3 * s2 + 1) * start + (s3 - 2 * s2 + s) * t0 +
                                  (-2 * s3 + 3 * s2) * point + (s3 - s2) * t1;
                outPoints.push_back(p);
                outPressures.push_back(startPressure + s * (releasePressure - startPressure));
            }
            position = point;
            pressure = releasePressure;
        }
    }
    active = false;
}

void StringStabilizer::begin(const QPointF& point, double startPressure, double stringRadius)
{
    position = point;
    pressure = startPressure;
    radius = std::max(stringRadius, 0.0);
    active = true;
    direction = QPointF(0, 0);
    catchUpStep = std::max(radius * 0.5, 2.0);
}

void StringStabilizer::update(const QPointF& point, double samplePressure, double /*dt*/,
                              std::vector<QPointF>& outPoints, std::vector<double>& outPressures)
{
    outPoints.clear();
    outPressures.clear();
    const QPointF v = point - position;
    const double d = norm(v);
    const double r = radius;
    // Without a string each sample is echoed, even a repeated one. A repeated point keeps the
    // former direction, since v / d would be 0 / 0.
    if (r <= 0.0) {
        if (d > 1e-6)
            direction = v / d;
        position = point;
        pressure = samplePressure;
        outPoints.push_back(point);
        outPressures.push_back(samplePressure);
        return;
    }
    // In the slack neither position nor pressure changes. With a positive radius this also stops d
    // = 0 before the division below.
    if (r >= d)
        return;
    // The share of the way that leaves the pen one radius behind: with r = 20 and d = 50, k is
    // 0.6, so the pen moves 30 and takes 60% of the pressure change.
    const double k = (d - r) / d;
    position += k * v;
    pressure += (samplePressure - pressure) * k;
    if (d > 1e-6)
        direction = v / d;
    outPoints.push_back(position);
    outPressures.push_back(pressure);
}

void LerpStabilizer::begin(const QPointF& point, double startPressure, double followFactor)
{
    position = point;
    pressure = startPressure;
    // A factor outside (0, 1], NaN included, falls back to following at once.
    factor = (followFactor > 0.0 && followFactor <= 1.0) ? followFactor : 1.0;
    active = true;
    direction = QPointF(0, 0);
    catchUpStep = 4.0;
}

void LerpStabilizer::update(const QPointF& point, double samplePressure, double dt,
                            std::vector<QPointF>& outPoints, std::vector<double>& outPressures)
{
    outPoints.clear();
    outPressures.clear();
    // The factor is defined per 1/120 s, so a slow event rate does not make the pen lag more.
    const double g = dt > 0.0 ? 1.0 - std::pow(1.0 - factor, dt * 120.0) : factor;
    // Pressure eases before the distance test, so it keeps adapting while the pen rests. At factor
    // 0.5 and dt = 1/60 s, g is 1 - 0.5^2 = 0.75.
    pressure += (samplePressure - pressure) * std::clamp(g, 0.0, 1.0);

    const QPointF v = point - position;
    const double d = norm(v);
    // The position stays put here, so small pointer moves add up until they reach the threshold.
    if (d < minMove)
        return;
    // Full follow overrides the eased pressure with the sample's own.
    if (factor >= 1.0) {
        direction = v / d;
        position = point;
        pressure = samplePressure;
        outPoints.push_back(point);
        outPressures.push_back(samplePressure);
        return;
    }
    // Distance raises the weight before the time correction: factor 0.2 and d = 40 give 0.4 with
    // the default gain.
    double w = std::min(factor + d * speedGain, 1.0);
    if (dt > 0.0)
        w = std::clamp(1.0 - std::pow(1.0 - w, dt * 120.0), 0.0, 1.0);
    const QPointF next = position + v * w;
    const QPointF move = next - position;
    const double moved = norm(move);
    if (moved > 1e-6)
        direction = move / moved;
    position = next;
    outPoints.push_back(position);
    outPressures.push_back(pressure);
}

void applyStringStabilization(std::vector<QPointF>& points, std::vector<double>& pressures,
                              double radius)
{
    if (!(radius > 0.0) || points.size() < 3)
        return;
    // When the counts differ, every pressure reads as 1 and the caller's pressure list is left as
    // it is.
    const bool usePressures = pressures.size() == points.size();
    auto pressureAt = [&](size_t i) { return usePressures ? pressures[i] : 1.0; };

    StringStabilizer stabilizer;
    stabilizer.begin(points.front(), pressureAt(0), radius);
    std::vector<QPointF> resultPoints{points.front()};
    std::vector<double> resultPressures{pressureAt(0)};
    std::vector<QPointF> outPoints;
    std::vector<double> outPressures;
    // The last point is held back for flush, which makes the smoothed stroke end on it.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        stabilizer.update(points[i], pressureAt(i), 0.0, outPoints, outPressures);
        resultPoints.insert(resultPoints.end(), outPoints.begin(), outPoints.end());
        resultPressures.insert(resultPressures.end(), outPressures.begin(), outPressures.end());
    }
    stabilizer.flush(points.back(), pressureAt(points.size() - 1), outPoints, outPressures);
    resultPoints.insert(resultPoints.end(), outPoints.begin(), outPoints.end());
    resultPressures.insert(resultPressures.end(), outPressures.begin(), outPressures.end());

    if (resultPoints.size() > 1) {
        points = std::move(resultPoints);
        if (usePressures)
            pressures = std::move(resultPressures);
    }
}
