// A translucent rectangle outline drawn as four convex pieces. The OpenGL paint engine strokes a
// translucent pen through the stencil (its strip overlaps itself at the joins) and then blends a
// quad over the whole bounding box of the path: for a frame around most of the canvas, a pass
// over most of the canvas on every paint. The outline of a bevel-joined pen is the octagon the
// offset edges and their bevels make, less the inner rectangle; cut along the diagonals from the
// inner corners it is four convex pieces that do not overlap, which the engine fills directly.
#pragma once

#include <QPointF>
#include <QRectF>

#include <array>
#include <vector>

class QPainter;

// The four pieces (top and bottom hexagons, left and right quadrilaterals) of the outline a pen
// of half width `half` draws around `rect`, in the rectangle's own units; empty when the pen is
// as wide as the rectangle, which leaves no inner rectangle.
std::vector<std::vector<QPointF>> rectOutlinePieces(const QRectF& rect, double half);

// Draws `rect` as `painter.drawRect(rect)` would. A translucent solid bevel-joined pen, no brush
// and a transform that keeps axes upright go through the pieces; anything else draws the
// rectangle as it is.
void drawRectOutline(QPainter& painter, const QRectF& rect);
