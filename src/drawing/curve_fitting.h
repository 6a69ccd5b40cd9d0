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

// Fits a closed ring (first point not repeated), starting and ending at its sharpest corner;
// `startIndex`, when given, receives that corner's index in the ring.
std::vector<CubicCurve> fitClosedBezierCurvesFromPoints(const std::vector<QPointF>& ring,
                                                        double error, int* startIndex = nullptr);

// The ring vertex a closed fit starts and ends its curves at: the sharpest corner (vertex 0 when
// no vertex has two edges of length).
int closedFitStartIndex(const std::vector<QPointF>& ring);

// A closed stroke's samples run from where it was drawn from; its closed fit runs from ring vertex
// `start`. Turns them to run from that vertex round and back to it, so each curve reads the
// pressures drawn along it: `pressures` is index-aligned with the ring (entries past the ring are
// dropped), and the recorded polyline `rawPoints` with `rawPressures` is turned at its point on
// that vertex.
void turnClosedStrokeSamplesToVertex(const std::vector<QPointF>& ring, int start,
                                     std::vector<double>& pressures,
                                     std::vector<QPointF>& rawPoints,
                                     std::vector<double>& rawPressures);
