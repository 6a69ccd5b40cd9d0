#pragma once

#include <QPointF>

#include <vector>

// How a finished freehand stroke is thinned and fitted, derived from the tool's precision.
struct DrawStrokeFitParams
{
    double simplifyTolerance = 0.0;
    double fitError = 0.0;
    bool fitCurves = false;
};

// Higher precision keeps more detail; below 11 no curves are fitted.
DrawStrokeFitParams drawStrokeFitParamsFromPrecision(double precision);
// The same, with the draw tool (4) always fitting curves and the pencil (16) never.
DrawStrokeFitParams drawStrokeFitParamsForTool(int tool, double precision);

// Distance from p to the infinite line through a and b (|p - a| when they coincide).
double PerpendicularDistance(const QPointF& p, const QPointF& a, const QPointF& b);

// Indices of the points to keep, ascending. Iterative, so long strokes cannot overflow the stack.
void RamerDouglasPeucker(const std::vector<QPointF>& points, double epsilon,
                         std::vector<int>& outIndices);

// Thins the points and their index-aligned pressures in place.
void simplifyOpenStrokePoints(std::vector<QPointF>& points, std::vector<double>& pressures,
                              double epsilon);
