#pragma once

#include <QPointF>

#include <array>

// Arc-length parametrisation of one cubic Bezier curve, for resampling a span at even distances.
// A painter path would search its whole element list and re-measure the curve for every sample;
// this measures the curve once (Gauss-Legendre quadrature over fixed parameter intervals) and
// inverts the length per sample with a few Newton steps inside one interval.
class CubicArcLength
{
public:
    CubicArcLength(const QPointF& p0, const QPointF& c1, const QPointF& c2, const QPointF& p3);

    // Whether the curve has no extent at all (every control point on the start point), as a
    // painter path drops such a curve.
    bool isDegenerate() const { return m_degenerate; }
    double length() const { return m_cumulative.back(); }
    // The curve parameter at the given fraction (0..1) of the arc length.
    double parameterAtFraction(double fraction) const;
    // The point at the given fraction of the arc length; exactly the end points at 0 and 1.
    QPointF pointAtFraction(double fraction) const;
    QPointF pointAt(double t) const;

private:
    static constexpr int kIntervals = 16;

    double speed(double t) const;
    double lengthBetween(double t0, double t1) const;

    QPointF m_p0, m_c1, m_c2, m_p3;
    bool m_degenerate = false;
    std::array<double, kIntervals + 1> m_cumulative{};
};
