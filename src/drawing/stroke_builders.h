#pragma once

#include "drawing/cubic_curve.h"
#include "model/drawing_stroke.h"

#include <QPointF>
#include <QString>

#include <vector>

// How a closed contour becomes a stroke.
struct ClosedContourFitOptions
{
    int fitMode = 0;                // 1: fit cubic curves; anything else: straight polygon edges
    double fitError = 0.0;          // fit tolerance, used when above 0
    double simplifyTolerance = 0.0; // not above 0 means 0.5
};

// Straight spans through the points; pressures are index-aligned (missing ones count as 1).
DrawingStroke drawingStrokeFromPoints(const std::vector<QPointF>& points,
                                      const std::vector<double>& pressures);

// One span per fitted curve; the pressures recorded along the fitted polyline are resampled onto
// each span by its share of the chord length.
DrawingStroke drawingStrokeFromCurves(const std::vector<CubicCurve>& curves,
                                      const std::vector<double>& pressures);
// The same stroke carrying `id` when that is not empty (no fresh id is drawn for it).
DrawingStroke drawingStrokeFromCurves(const std::vector<CubicCurve>& curves,
                                      const std::vector<double>& pressures, const QString& id);

// Rewrites the pressures of every span from a polyline with one pressure per point.
void assignDrawingStrokePressuresFromPolyline(DrawingStroke& stroke,
                                              const std::vector<QPointF>& points,
                                              const std::vector<double>& pressures);

// A closed chain around the ring (first point not repeated). `closed` and `filled` are the
// caller's to set.
DrawingStroke drawingStrokeFromClosedPolygonContour(const std::vector<QPointF>& contour,
                                                    const ClosedContourFitOptions& options);

// Drops points within 0.25 of the last kept one, and a last point within 0.25 of the first.
std::vector<QPointF> dedupeClosedRing(const std::vector<QPointF>& contour);
