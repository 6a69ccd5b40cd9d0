/*
 * Tabulates the curve's cumulative length at 17 equally spaced parameters during construction,
 * then answers fraction queries from that table. A query finds the interval holding the wanted
 * length, guesses the parameter by linear interpolation and refines it with quadrature started at
 * that interval's left end. Nothing changes the table afterwards, so queries can come in any
 * order.
 */
#include "geometry/cubic_arc_length.h"

#include <algorithm>
#include <cmath>

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                              0.9061798459386640};
// Paired by index with kNodes; they sum to 2, the width of [-1, 1], which is why lengthBetween
// multiplies by half the interval.
constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                0.2369268850561891, 0.2369268850561891};

} // namespace

CubicArcLength::CubicArcLength(const QPointF& p0, const QPointF& c1, const QPointF& c2,
                               const QPointF& p3)
    : m_p0(p0), m_c1(c1), m_c2(c2), m_p3(p3)
{
    m_degenerate = (p0 == c1 && c1 == c2 && c2 == p3);
    m_cumulative[0] = 0.0;
    for (int i = 0; i < kIntervals; ++i) {
        // Speeds and weights are never negative, so the entries never decrease, as the binary
        // search in parameterAtFraction requires.
        m_cumulative[size_t(i + 1)] =
            m_cumulative[size_t(i)] +
            lengthBetween(double(i) / kIntervals, double(i + 1) / kIntervals);
    }
}

QPointF CubicArcLength::pointAt(double t) const
{
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * u * u * t;
    const double b2 = 3.0 * u * t * t;
    const double b3 = t * t * t;
    return b0 * m_p0 + b1 * m_c1 + b2 * m_c2 + b3 * m_p3;
}

double CubicArcLength::speed(double t) const
{
    const double u = 1.0 - t;
    const QPointF d =
        3.0 * u * u * (m_c1 - m_p0) + 6.0 * u * t * (m_c2 - m_c1) + 3.0 * t * t * (m_p3 - m_c2);
    // Plain square root: hypot's overflow care costs more than all the rest of the quadrature.
    return std::sqrt(d.x() * d.x() + d.y() * d.y());
}

double CubicArcLength::lengthBetween(double t0, double t1) const
{
    const double half = 0.5 * (t1 - t0);
    const double mid = 0.5 * (t1 + t0);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += kWeights[i] * speed(mid + half * kNodes[i]);
    return sum * half;
}

double CubicArcLength::parameterAtFraction(double fraction) const
{
    if (fraction <= 0.0)
        return 0.0;
    if (fraction >= 1.0)
        return 1.0;
    const double total = length();
    if (total <= 0.0)
        return 0.0;
    const double target = fraction * total;
    const auto it = std::upper_bound(m_cumulative.begin(), m_cumulative.end(), target);
    // upper_bound gives the first entry above the target, so the interval starts one before it:
    // with entries 0, 2, 5 and target 2, it is interval 1. The clamp covers a target that rounds
    // up to the total, where 16 becomes 15.
    const int interval = std::clamp(int(it - m_cumulative.begin()) - 1, 0, kIntervals - 1);
    const double t0 = double(interval) / kIntervals;
    const double t1 = double(interval + 1) / kIntervals;
    const double base = m_cumulative[size_t(interval)];
    const double span = m_cumulative[size_t(interval + 1)] - base;
    const double local = target - base;
    double t = span > 0.0 ? t0 + (t1 - t0) * (local / span) : t0;
    // Newton on the arc length inside the interval; the bracket keeps a cusp from throwing the
    // step out.
    double lo = t0;
    double hi = t1;
    for (int iter = 0; iter < 4; ++iter) {
        // Both lengths are measured from t0, so each step integrates only part of one interval.
        const double err = lengthBetween(t0, t) - local;
        if (std::abs(err) <= 1e-9 * std::max(1.0, total))
            break;
        if (err > 0.0)
            hi = t;
        else
            lo = t;
        const double v = speed(t);
        // Near a cusp the speed approaches zero and the Newton quotient blows up, so the bracket
        // is halved instead.
        double next = v > 1e-12 ? t - err / v : 0.5 * (lo + hi);
        if (next <= lo || next >= hi)
            next = 0.5 * (lo + hi);
        t = next;
    }
    return t;
}

QPointF CubicArcLength::pointAtFraction(double fraction) const
{
    if (fraction <= 0.0)
        return m_p0;
    if (fraction >= 1.0)
        return m_p3;
    return pointAt(parameterAtFraction(fraction));
}
