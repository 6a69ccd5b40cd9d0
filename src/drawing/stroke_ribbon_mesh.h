#pragma once

// The ribbon of a stroke: a band of varying width around a chain of centre samples, with round,
// mitred or bevelled corners and round caps on open ends, appended to a stroke mesh. Every
// segment, corner and cap adds its own vertices.

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_stroke_mesh.h"

#include <QPointF>

#include <vector>

// Appends the ribbon of the samples (full widths; half widths below 0 count as 0). With a
// non-empty list of unit normals (one per sample from the first, possibly fewer) the band follows
// them and no corners are built; missing normals come from the neighbouring directions. joinStyle:
// 0 round, 1 miter, anything else bevel. Fewer than 2 samples add nothing. A positive tolerance
// (scene units) lets round caps and corners take fewer steps, as long as no chord lies further
// than the tolerance inside its arc; 0 builds every step.
void appendStrokeRibbonMesh(const std::vector<StrokeGeometry::StrokeSample>& samples,
                            DrawingStrokeMesh& mesh, const std::vector<QPointF>* normals,
                            bool closed, int joinStyle, double tolerance = 0.0);

// A half disc around the centre in 18 steps of 10°, starting at the edge point; nothing when the
// edge point lies within 1e-6 of the centre. With a positive tolerance, as few equal steps (at
// least 2) as keep every chord within the tolerance of the circle.
void appendRoundCapFan(const QPointF& centre, const QPointF& edgePoint, DrawingStrokeMesh& mesh,
                       double tolerance = 0.0);
