#pragma once

#include "model/stroke_brush_settings.h"
#include "model/drawing_stroke.h"
#include "model/gradient.h"

#include <QColor>

// The values in effect for a drawing stroke: its own override where it has one (or its palette
// link), else what its owner gives. These are the only readers of the override flags.

// The linked swatch's colour while the colour link is on (the stored colour when the swatch is
// gone), else the stroke's colour when it has its own, else the fallback.
QColor drawingStrokeResolvedColor(const DrawingStroke& stroke, const QColor& fallback);
StrokeBrushSettings drawingStrokeResolvedBrushSettings(const DrawingStroke& stroke,
                                                       const StrokeBrushSettings& figureBrush);
int drawingStrokeResolvedBrushTexture(const DrawingStroke& stroke,
                                      const StrokeBrushSettings& figureBrush);
double drawingStrokeResolvedThickness(const DrawingStroke& stroke, double fallback);
// The own fill (through its link) while the link or the own-fill flag is on; else, for a filled
// stroke, the fallback: a real gradient as it is, a plain one as its primary colour; else (an
// unfilled stroke) opaque black.
GradientData drawingStrokeResolvedFillGradient(const DrawingStroke& stroke,
                                               const GradientData& fallback);
QColor drawingStrokeResolvedFillColor(const DrawingStroke& stroke, const GradientData& fallback);
