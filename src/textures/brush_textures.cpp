#include "textures/brush_textures.h"

bool BrushTextures::bundledBrushDefaultSettings(StrokeBrushSettings&, int)
{
    return false;
}
