#include "textures/brush_textures.h"

double BrushTextures::taperMinFraction(int index)
{
    return index == 51 ? 0.2 : 0.5;
}

double BrushTextures::widthJitterAmount(int index)
{
    return index == 52 ? 0.18 : 0.0;
}

double BrushTextures::widthJitterSpacing(int)
{
    return 8.0;
}
