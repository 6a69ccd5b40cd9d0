#include "textures/brush_textures.h"

bool BrushTextures::bundledBrushDefaultSettings(StrokeBrushSettings&, int)
{
    return false;
}

double BrushTextures::taperMinFraction(int index)
{
    return index == 51 ? 0.2 : 0.5;
}

double BrushTextures::widthJitterAmount(int index)
{
    return index == 52 ? 0.18 : 0.0;
}

double BrushTextures::widthJitterSpacing(int /*index*/)
{
    return 8.0;
}

bool BrushTextures::isBundledTile(int /*index*/)
{
    return false;
}

bool BrushTextures::isUserTile(int /*index*/)
{
    return false;
}

bool BrushTextures::isBundledFillTexture(int /*index*/)
{
    return false;
}

QString BrushTextures::bundledFillTextureCategoryFolder(int /*index*/)
{
    return QString();
}

bool BrushTextures::isProjectEmbeddedTile(int /*index*/)
{
    return false;
}
