/*
 * Writes paint and shape settings into a stroke and works out the fill paint in effect within its
 * figure. Most settings are a value plus a has-flag; while the flag is unset the figure's value
 * applies, so the setters write both together. Colour and fill also carry a swatch link, which the
 * plain and materialize functions clear and the link functions set. The last functions reduce
 * resolved colours to their alpha, for telling when translucency changes.
 */
#include "drawing/stroke_paint_edits.h"

#include "geometry/stroke_overrides.h"
#include "model/figure.h"

#include <cmath>

namespace {

void clearLink(ColorLink& link)
{
    link.linked = false;
    link.swatchId = QString();
}

GradientData opaqueBlack()
{
    return GradientData::solid(QColor(0, 0, 0, 255));
}

} // namespace

void setDrawingStrokeColor(DrawingStroke& stroke, const QColor& color)
{
    clearLink(stroke.colorLink);
    stroke.color = color;
    stroke.hasColor = true;
}

// A stroke's colour is a single colour, so of the swatch's gradient only the primary colour is
// kept.
void applyDrawingStrokeColorLink(DrawingStroke& stroke, const QString& swatchId,
                                 const GradientData& swatchGradient)
{
    stroke.colorLink.linked = true;
    stroke.colorLink.swatchId = swatchId;
    stroke.color = swatchGradient.primaryColor();
    stroke.hasColor = true;
}

void materializeDrawingStrokeColor(DrawingStroke& stroke, const GradientData& gradient)
{
    clearLink(stroke.colorLink);
    stroke.color = gradient.primaryColor();
    stroke.hasColor = true;
}

void setDrawingStrokeFillGradient(DrawingStroke& stroke, const GradientData& gradient)
{
    clearLink(stroke.fillLink);
    // A gradient without stops has no colour to show, so opaque black stands in before
    // normalising.
    stroke.fillGradient = gradient.stops.empty() ? opaqueBlack() : gradient;
    stroke.fillGradient.normalize();
    stroke.hasFillGradient = true;
}

void applyDrawingStrokeFillPaintLink(DrawingStroke& stroke, const QString& swatchId,
                                     const GradientData& swatchGradient)
{
    stroke.fillLink.linked = true;
    stroke.fillLink.swatchId = swatchId;
    // A swatch without stops keeps the primary colour of the fill the stroke already had, unlike
    // the plain setter, which turns to black.
    if (swatchGradient.stops.empty())
        stroke.fillGradient = GradientData::solid(stroke.fillGradient.primaryColor());
    else
        stroke.fillGradient = swatchGradient;
    stroke.fillGradient.normalize();
    stroke.hasFillGradient = true;
}

// Going through the setter gives a gradient without stops the same black fallback.
void materializeDrawingStrokeFillPaint(DrawingStroke& stroke, const GradientData& gradient)
{
    clearLink(stroke.fillLink);
    setDrawingStrokeFillGradient(stroke, gradient);
}

void setDrawingStrokeFillTexture(DrawingStroke& stroke, const FillTextureSettings& settings)
{
    stroke.fillTexture = settings;
    stroke.hasFillTexture = true;
}

void setDrawingStrokeFillPaintMode(DrawingStroke& stroke, int mode)
{
    stroke.fillPaintMode = mode;
    stroke.hasFillPaintMode = true;
}

// Mode, texture and gradient are resolved one by one, so a stroke with only its own mode still
// shows the figure's texture. Normalising works on the local result; stroke and figure stay as
// they are.
FillPaintData drawingStrokeResolvedFillPaintData(const DrawingStroke& stroke, const Figure& figure)
{
    FillPaintData data;
    data.mode = stroke.hasFillPaintMode ? stroke.fillPaintMode : figure.fillPaintMode;
    data.texture = stroke.hasFillTexture ? stroke.fillTexture : figure.fillTexture;
    data.gradient = drawingStrokeResolvedFillGradient(stroke, figure.getFillGradient());
    normalizeFillPaintData(data);
    return data;
}

void setDrawingStrokeBrushSettings(DrawingStroke& stroke, const StrokeBrushSettings& settings)
{
    stroke.brush = settings;
    stroke.hasBrush = true;
}

void setDrawingStrokeBrushTexture(DrawingStroke& stroke, int index)
{
    stroke.brush.index = index;
    // One flag covers the whole brush, not just the index.
    stroke.hasBrush = true;
}

void setDrawingStrokeThickness(DrawingStroke& stroke, double width)
{
    stroke.thickness = width > 0.0 ? width : 0.0; // NaN fails the test too
    stroke.hasThickness = true;
}

// Filled, closed and join style have no has-flag: the stroke's value is the one in effect, with no
// figure value behind it.
void setDrawingStrokeFilled(DrawingStroke& stroke, bool filled)
{
    stroke.filled = filled;
}

void setDrawingStrokeClosed(DrawingStroke& stroke, bool closed)
{
    stroke.closed = closed;
}

void setDrawingStrokeJoinStyle(DrawingStroke& stroke, int joinStyle)
{
    stroke.joinStyle = joinStyle;
}

bool drawingStrokeHasFill(const DrawingStroke& stroke)
{
    return stroke.filled;
}

bool drawingStrokeIsClosed(const DrawingStroke& stroke)
{
    return stroke.closed;
}

bool drawingStrokeNeedsSilhouetteMesh(const DrawingStroke& stroke, const QColor& fallback)
{
    return drawingStrokeResolvedColor(stroke, fallback).alpha() < 255;
}

// Order counts: alphas 255, 128 give (2 * 131 + 255) * 131 + 128 = 67855, while 128, 255 give
// 51345. A colour change that keeps the alpha leaves the result alone, and an empty list gives 0.
// Overflow wraps, as the arithmetic is unsigned.
std::uint64_t drawingStrokeSilhouetteCacheSignature(const std::vector<DrawingStroke>& strokes,
                                                    const QColor& fallback)
{
    std::uint64_t h = strokes.size();
    for (const DrawingStroke& stroke : strokes)
        h = h * 131u + std::uint64_t(drawingStrokeResolvedColor(stroke, fallback).alpha());
    return h;
}
