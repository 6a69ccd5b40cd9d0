#pragma once

#include "model/stroke_brush_settings.h"
#include "model/drawing_stroke.h"
#include "model/gradient.h"
#include "model/fill_paint_data.h"
#include "model/fill_texture_settings.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

class Figure;

// Setting a stroke's own colour, fill, brush and thickness, and linking its colours to palette
// swatches. A link always stores the swatch's paint as well, so the stroke keeps a sensible paint
// when the swatch disappears; setting an own paint removes the link.

void setDrawingStrokeColor(DrawingStroke& stroke, const QColor& color);
void applyDrawingStrokeColorLink(DrawingStroke& stroke, const QString& swatchId,
                                 const GradientData& swatchGradient);
// Turns the colour link into a fixed own colour (the gradient's primary colour).
void materializeDrawingStrokeColor(DrawingStroke& stroke, const GradientData& gradient);

void setDrawingStrokeFillGradient(DrawingStroke& stroke, const GradientData& gradient);
void applyDrawingStrokeFillPaintLink(DrawingStroke& stroke, const QString& swatchId,
                                     const GradientData& swatchGradient);
void materializeDrawingStrokeFillPaint(DrawingStroke& stroke, const GradientData& gradient);
void setDrawingStrokeFillTexture(DrawingStroke& stroke, const FillTextureSettings& settings);
void setDrawingStrokeFillPaintMode(DrawingStroke& stroke, int mode);
// Mode, texture and paint in effect for the stroke inside its figure, normalised.
FillPaintData drawingStrokeResolvedFillPaintData(const DrawingStroke& stroke, const Figure& figure);

void setDrawingStrokeBrushSettings(DrawingStroke& stroke, const StrokeBrushSettings& settings);
// Stores only the brush index; the stroke's other brush values stay.
void setDrawingStrokeBrushTexture(DrawingStroke& stroke, int index);
// Negative and NaN widths store 0 (the stroke still has its own width).
void setDrawingStrokeThickness(DrawingStroke& stroke, double width);

void setDrawingStrokeFilled(DrawingStroke& stroke, bool filled);
void setDrawingStrokeClosed(DrawingStroke& stroke, bool closed);
void setDrawingStrokeJoinStyle(DrawingStroke& stroke, int joinStyle);
bool drawingStrokeHasFill(const DrawingStroke& stroke);
bool drawingStrokeIsClosed(const DrawingStroke& stroke);

// Translucency: whether the stroke's resolved colour is not opaque, and a signature of the
// resolved alphas of a list of strokes.
bool drawingStrokeNeedsSilhouetteMesh(const DrawingStroke& stroke, const QColor& fallback);
std::uint64_t drawingStrokeSilhouetteCacheSignature(const std::vector<DrawingStroke>& strokes,
                                                    const QColor& fallback);
