#pragma once

// Painter paths as stroke meshes: outlines (overlaps merged by the path's fill rule) and clip
// masks (every subpath filled on its own), and the strict segment crossing test of the eraser.

#include "geometry/drawing_stroke_mesh.h"

#include <QPointF>

class QPainterPath;
class QPolygonF;

DrawingStrokeMesh buildMeshFromOutlinePath(const QPainterPath& path);
void appendOutlinePathMesh(const QPainterPath& path, DrawingStrokeMesh& mesh);
DrawingStrokeMesh buildClipMaskMeshFromPath(const QPainterPath& path);
// One polygon (Qt's repeated closing point allowed) through the single-ring triangulator.
void appendPolygonMesh(const QPolygonF& polygon, DrawingStrokeMesh& mesh);

// True when the segments a0–a1 and b0–b1 cross strictly inside both (parameters t on a, u on b
// within (1e-9, 0.999999999)). t and u are written unless the segments are parallel; the point
// only on a crossing.
bool segmentInteriorIntersection(const QPointF& a0, const QPointF& a1, const QPointF& b0,
                                 const QPointF& b1, QPointF& point, double& t, double& u);
