// What the library fuzz targets' readers reach outside them, without the controller: linked
// colours resolve against a palette of their own.
#include "color/linked_color_resolver.h"

ColorPalette* LinkedColorResolver::activeProjectPalette()
{
    static ColorPalette palette;
    return &palette;
}
