#pragma once

#include <QPointF>

// One cubic produced by the curve fitter. tStart and tEnd are the normalised chord-length
// parameters (0..1) of the fitted polyline at p0 and p3; the curves of one fit cover [0, 1] in
// order, so the pressures recorded along the polyline can be resampled onto each curve.
struct CubicCurve
{
    QPointF p0;
    QPointF c1;
    QPointF c2;
    QPointF p3;
    double tStart = 0.0;
    double tEnd = 0.0;

    friend bool operator==(const CubicCurve&, const CubicCurve&) = default;
};
