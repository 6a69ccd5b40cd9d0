#pragma once

#include "drawing/drawing_ink_bounds.h"
#include "drawing/drawing_stroke_samples.h"
#include "model/drawing_stroke.h"

#include <QPainterPath>
#include <QRectF>

#include <vector>

class Figure;
class Utilities;
struct Segment;

// Ink queries the figure geometry needs of the stroke sampler, the outliner and the rest-space
// code. Their bodies here are interim: they measure the strokes' spans widened by the resolved
// stroke width, without sampling, wobble or placement of local ink on its spine.

// The outline of all drawing strokes of the figure (winding fill); empty without strokes.
QPainterPath buildDrawingOutlineFromFigure(const Figure& figure, double smoothing);

// World bounds of a filled stroke's paint.
QRectF filledDrawingStrokeWorldPaintBounds(const Figure& figure, const Segment& segment,
                                           const DrawingStroke& stroke, double smoothing,
                                           Utilities* utilities);
