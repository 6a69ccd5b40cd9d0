#pragma once

// Convex collider pieces from what a figure shows: the ink outline of its drawing, the fill rings
// of its filled strokes, or the opaque outline of a picture. Stateless; every degenerate input
// gives an empty result.
//
// Pieces come out with positive signed area (clockwise on screen, y pointing down), convex within
// a small tolerance, with 3 to maxVertices points and at least minArea square pixels. All
// clipping and offsetting runs on integer paths at 1000 units per pixel.

#include <QPointF>

#include <vector>

class QPainterPath;

namespace PhysicsCollision {

using Points = std::vector<QPointF>;

// Integer units per pixel of the clipping and offsetting.
constexpr double kClipScale = 1000.0;

// The union of the drawing's ink and of the outer rings minus the hole rings, simplified at the
// tolerance (pixels), cut into triangles and greedily merged into convex pieces.
std::vector<Points> convexPiecesFromDrawing(const QPainterPath& drawingPath,
                                            const std::vector<Points>& outerRings,
                                            const std::vector<Points>& holeRings,
                                            double simplifyTolerance, double minArea,
                                            int maxVertices);

std::vector<Points> convexPiecesFromOutline(const QPainterPath& outline, double simplifyTolerance,
                                            double minArea, int maxVertices);

// One closed polygon grown (positive distance) or shrunk (negative) with mitred corners. Fewer
// than 3 points, or a polygon that vanishes, give an empty result; a distance of (almost) zero
// gives the input back.
Points offsetClosedPolygon(const Points& polygon, double distance);

// Half the shoelace sum over the closed polygon; positive is clockwise on screen.
double signedArea(const Points& polygon);

} // namespace PhysicsCollision
