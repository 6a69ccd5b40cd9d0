#pragma once

#include "drawing/cubic_curve.h"
#include "geometry/point_simplification.h"

#include <QPointF>

#include <vector>

// Least-squares cubic fit with chord-length parameters, split recursively at the worst point.
std::vector<CubicCurve> fitBezierCurvesFromPoints(const std::vector<QPointF>& points, double error);

// Replaces neighbouring curves that one cubic follows within the tolerance by that cubic.
std::vector<CubicCurve> mergeAdjacentCubicCurves(const std::vector<CubicCurve>& curves,
                                                 double tolerance);

// The fit of a finished freehand stroke: fit, then merge.
std::vector<CubicCurve> fitDrawingStrokeBezierCurves(const std::vector<QPointF>& points,
                                                     const DrawStrokeFitParams& params);

// Fits a closed ring (first point not repeated), starting and ending at its sharpest corner.
std::vector<CubicCurve> fitClosedBezierCurvesFromPoints(const std::vector<QPointF>& ring,
                                                        double error);
