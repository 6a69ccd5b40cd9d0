/*
 * Picks the value in effect for each stroke property by testing the stroke's flags and falling
 * back to what the caller passes in. Colour and fill can also come from a palette link, which is
 * resolved against the active project's palette at the time of the call.
 */
#include "geometry/stroke_overrides.h"

#include "color/linked_color_resolver.h"

QColor drawingStrokeResolvedColor(const DrawingStroke& stroke, const QColor& fallback)
{
    // The link is tested first, so it wins even when hasColor is set.
    if (stroke.colorLink.linked) {
        return LinkedColorResolver::resolveColor(stroke.colorLink, stroke.color,
                                                 LinkedColorResolver::activeProjectPalette());
    }
    return stroke.hasColor ? stroke.color : fallback;
}

StrokeBrushSettings drawingStrokeResolvedBrushSettings(const DrawingStroke& stroke,
                                                       const StrokeBrushSettings& figureBrush)
{
    // The brush is replaced as a whole; single settings are not merged with the figure's.
    return stroke.hasBrush ? stroke.brush : figureBrush;
}

int drawingStrokeResolvedBrushTexture(const DrawingStroke& stroke,
                                      const StrokeBrushSettings& figureBrush)
{
    return stroke.hasBrush ? stroke.brush.index : figureBrush.index;
}

double drawingStrokeResolvedThickness(const DrawingStroke& stroke, double fallback)
{
    // The flag decides, not the number, so an own thickness of 0 is honoured.
    return stroke.hasThickness ? stroke.thickness : fallback;
}

GradientData drawingStrokeResolvedFillGradient(const DrawingStroke& stroke,
                                               const GradientData& fallback)
{
    if (stroke.fillLink.linked || stroke.hasFillGradient) {
        return LinkedColorResolver::resolveGradient(stroke.fillLink, stroke.fillGradient,
                                                    LinkedColorResolver::activeProjectPalette());
    }
    // A filled stroke without a fill of its own shows its owner's paint, a plain colour as well
    // as a gradient: black is only what an unfilled stroke reports.
    if (stroke.filled)
        return fallback.hasGradient() ? fallback : GradientData::solid(fallback.primaryColor());
    return GradientData::solid(QColor(0, 0, 0));
}

QColor drawingStrokeResolvedFillColor(const DrawingStroke& stroke, const GradientData& fallback)
{
    // Going through the gradient keeps the order of precedence the same for both readers.
    return drawingStrokeResolvedFillGradient(stroke, fallback).primaryColor();
}
