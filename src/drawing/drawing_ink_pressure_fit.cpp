/*
 * Adds one sample to the sums of a cubic pressure fit: it looks up the wanted pressure by arc
 * length, takes off what the fixed ends contribute, and weights the rest by the two inner
 * Bernstein terms.
 */
#include "drawing/drawing_ink_pressure_fit.h"

#include <algorithm>

namespace {

double pressureFitTarget(const PressureFitAccumulator& acc, double t)
{
    const std::size_t n = std::min(acc.cumulativeLengths.size(), acc.pressures.size());
    if (n == 0)
        return acc.pressure0;
    const double s =
        std::clamp(acc.spanStart + t * acc.spanLength, 0.0, std::max(acc.totalLength, 0.0));
    const auto begin = acc.cumulativeLengths.begin();
    // The first point at or past s closes the interval. With lengths 0 and 10 and pressures 0.2
    // and 0.6, s = 5 gives k = 1, f = 0.5 and a pressure of 0.4.
    const std::size_t k =
        std::size_t(std::lower_bound(begin, begin + std::ptrdiff_t(n), s) - begin);
    if (k == 0)
        return acc.pressures.front();
    if (k >= n)
        return acc.pressures[n - 1];
    const double previous = acc.cumulativeLengths[k - 1];
    const double difference = acc.cumulativeLengths[k] - previous;
    // Points closer than this count as one, which avoids dividing by almost nothing.
    const double f = difference > 1e-9 ? (s - previous) / difference : 0.0;
    return acc.pressures[k - 1] + (acc.pressures[k] - acc.pressures[k - 1]) * f;
}

} // namespace

void accumulatePressureFitTerms(PressureFitAccumulator& acc, double t)
{
    if (t <= 1e-6 || t >= 0.999999)
        return;
    const double a = std::clamp(pressureFitTarget(acc, t), 0.0, 1.0);
    const double v = 1.0 - t;
    const double b1 = 3.0 * v * v * t;
    const double b2 = 3.0 * v * t * t;
    const double r = a - v * v * v * acc.pressure0 - t * t * t * acc.pressure1;
    acc.s11 += b1 * b1;
    acc.s12 += b1 * b2;
    acc.s22 += b2 * b2;
    acc.s1r += b1 * r;
    acc.s2r += b2 * r;
}
