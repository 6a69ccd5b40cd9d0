#ifndef VK_MODEL_FILL_PAINT_DATA_H
#define VK_MODEL_FILL_PAINT_DATA_H

#include "model/fill_texture_settings.h"
#include "model/gradient.h"

#include <QColor>

// The fill paint mode. Automatic is resolved by normalizeFillPaintData; stored data may hold
// any of the three.
enum FillPaintMode {
    FillPaintSolid = 0,
    FillPaintGradient = 1,
    FillPaintAutomatic = 2, // gradient when the paint has more than one stop, else solid
};

// How an area is painted: a colour or gradient, a mode and an optional texture.
struct FillPaintData
{
    GradientData gradient{QColor(0, 0, 0)};
    int mode = FillPaintSolid;
    FillTextureSettings texture;
};

// Resolves the mode in place: automatic becomes gradient or solid by the stop count, and a
// gradient mode over a one-stop paint becomes solid. Other values are left alone.
void normalizeFillPaintData(FillPaintData& data);

#endif // VK_MODEL_FILL_PAINT_DATA_H
