// The fuzz target reads paints without a scene: linked colours resolve against an empty palette,
// as they would in a scene whose project palette has no swatch.
#include "color/color_palette.h"
#include "color/linked_color_resolver.h"

ColorPalette* LinkedColorResolver::activeProjectPalette()
{
    static ColorPalette palette;
    return &palette;
}
