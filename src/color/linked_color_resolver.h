#pragma once

#include "model/color_link.h"
#include "color/color_palette.h"
#include "model/gradient.h"

#include <QColor>

// Turns a colour slot (its own paint plus a palette link) into the paint that is shown: the
// linked swatch's paint while the link is on and the swatch exists, else the slot's own paint.
// Resolution is lazy and keeps no cache, so a swatch edit shows on the next read.
namespace LinkedColorResolver {

// The project palette of the scene: the scene controller's own palette, which a new project
// resets (there is no second copy). Never null; reaching it constructs the controller when it
// does not exist yet. Defined beside the controller's palette operations.
ColorPalette* activeProjectPalette();

// First swatch whose id equals the given one exactly; null for an empty id or no match.
const PaletteSwatch* findSwatch(const QString& swatchId, const ColorPalette& palette);

// A null palette means the project palette; a given palette is searched alone.
GradientData resolveGradient(const ColorLink& link, const GradientData& stored,
                             const ColorPalette* palette = nullptr);
// Valid only until the palette's swatches or the slot change; read it at once.
const GradientData& resolveGradientRef(const ColorLink& link, const GradientData& stored,
                                       const ColorPalette* palette = nullptr);
QColor resolveColor(const ColorLink& link, const QColor& stored,
                    const ColorPalette* palette = nullptr);

} // namespace LinkedColorResolver
