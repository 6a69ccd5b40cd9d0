#pragma once

#include "color/color_palette.h"

#include <QByteArray>
#include <QList>

// Reads palette JSON straight from the bytes, without building a JSON document first: at start-up
// the store reads the built-in palettes and the user's library, and the document's nodes cost more
// than the palettes themselves.
//
// The scanner reads what the document reader (`ColorPaletteJson::paletteFromJson` over
// `QJsonDocument`) reads, or it gives up: on anything outside plain, well-formed JSON of the usual
// shape (a repeated member, an escaped or non-ASCII member name, a surrogate escape, a number
// that overflows or underflows, deep nesting, more than `maxSwatches` swatches) it returns false
// and the caller reads the bytes with the document reader, which then decides.
namespace ColorPaletteScan {

// A library {"palettes": [...], ...}: one palette per element of "palettes", in order, read as
// `paletteFromJson` reads it (an element that is no object gives an empty palette). Nothing is
// filtered. `swatchCount` is the number of elements of the "swatches" arrays of those elements.
bool scanLibrary(const QByteArray& bytes, QList<ColorPalette>* palettes, qint64* swatchCount,
                 qint64 maxSwatches);

// One palette object, as `paletteFromJson` reads the document's root object.
bool scanPalette(const QByteArray& bytes, ColorPalette* palette);

} // namespace ColorPaletteScan
