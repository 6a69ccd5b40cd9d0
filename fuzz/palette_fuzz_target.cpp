// The palette files inside the project fuzz target: every input is also read as a ".vkpalette"
// file and as the user palette library, the palettes found are written and read again, and their
// swatches are named as the store names them. Whatever comes in, the readers must neither crash
// nor allocate without bound. The scanning readers must read what the document readers read.
#include "color/color_palette_files.h"
#include "color/color_swatch_naming.h"

#include <QByteArray>

#include <cstdlib>

void fuzzPaletteFiles(const QByteArray& bytes)
{
    QList<ColorPalette> palettes;
    ColorPaletteFiles::readPaletteFile(bytes, &palettes);
    QList<ColorPalette> library;
    const ColorPaletteFiles::ReadStatus status = ColorPaletteFiles::readLibrary(bytes, &library);
    QList<ColorPalette> viaDocument;
    if (ColorPaletteFiles::readLibraryDocument(bytes, &viaDocument) != status ||
        viaDocument != library)
        std::abort();
    ColorPalette one;
    ColorPalette oneViaDocument;
    if (ColorPaletteFiles::readPaletteObject(bytes, &one) !=
            ColorPaletteFiles::readPaletteObjectDocument(bytes, &oneViaDocument) ||
        one != oneViaDocument)
        std::abort();
    palettes += library;
    QList<ColorPalette> again;
    ColorPaletteFiles::readLibrary(ColorPaletteFiles::envelope(palettes), &again);
    // A few swatches only: a list of many equal names costs up to 999 comparisons per swatch
    // for each swatch named.
    QList<PaletteSwatch> named;
    for (const ColorPalette& palette : again) {
        for (PaletteSwatch swatch : palette.swatches) {
            if (named.size() >= 64)
                return;
            swatch.name = swatch.name.isEmpty()
                              ? ColorSwatchNaming::suggestSwatchName(swatch.paint, named)
                              : ColorSwatchNaming::uniqueSwatchName(named, swatch.name);
            named.append(swatch);
        }
    }
}
