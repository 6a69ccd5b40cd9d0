/*
 * Settles a paint's mode from its gradient, so that a gradient mode always has a gradient behind
 * it.
 */
#include "model/fill_paint_data.h"

void normalizeFillPaintData(FillPaintData& data)
{
    if (data.mode == FillPaintAutomatic)
        data.mode = data.gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    if (data.mode == FillPaintGradient && !data.gradient.hasGradient())
        data.mode = FillPaintSolid;
}
