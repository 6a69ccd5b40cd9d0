#include "brushes/stroke_brush_settings.h"

#include "textures/brush_textures.h"

// Shipped pack presets have no registry yet, so resolution goes from the override straight to
// the per-index default.
double StrokeBrushSettings::resolvedWidthJitterAmount() const
{
    return hasWidthJitterAmount ? widthJitterAmount : BrushTextures::widthJitterAmount(index);
}

double StrokeBrushSettings::resolvedWidthJitterSpacing() const
{
    return hasWidthJitterSpacing ? widthJitterSpacing : BrushTextures::widthJitterSpacing(index);
}
