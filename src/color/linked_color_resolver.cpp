/*
 * The resolve functions share one lookup, swatchOf, which yields a swatch when the link is on, has
 * an id and matches one in the chosen palette. Otherwise the slot's stored paint comes back as it
 * is. While the program loads, LinkedPaint is also given a lookup tied to the project palette, so
 * paints read through it follow the same rule.
 */
#include "color/linked_color_resolver.h"

#include "model/linked_paint.h"

namespace LinkedColorResolver {

namespace {

const PaletteSwatch* swatchOf(const ColorLink& link, const ColorPalette* palette)
{
    if (!link.linked || link.swatchId.isEmpty())
        return nullptr;
    // Tested after the link, so an unlinked slot does not reach for the project palette, which
    // could construct the scene controller.
    const ColorPalette& chosen = palette ? *palette : *activeProjectPalette();
    if (chosen.swatches.isEmpty())
        return nullptr;
    return findSwatch(link.swatchId, chosen);
}

const GradientData* projectSwatchPaint(const ColorLink& link)
{
    const PaletteSwatch* swatch = swatchOf(link, nullptr);
    return swatch ? &swatch->paint : nullptr;
}

// The records' linked slots resolve against the project palette from the moment the program
// loads: nothing reads a paint before every static initialiser has run.
[[maybe_unused]] const bool kProjectPaintLookupInstalled = [] {
    LinkedPaint::setLookup(&projectSwatchPaint);
    return true;
}();

} // namespace

const PaletteSwatch* findSwatch(const QString& swatchId, const ColorPalette& palette)
{
    if (swatchId.isEmpty())
        return nullptr;
    for (const PaletteSwatch& swatch : palette.swatches) {
        if (swatch.id == swatchId)
            return &swatch;
    }
    return nullptr;
}

GradientData resolveGradient(const ColorLink& link, const GradientData& stored,
                             const ColorPalette* palette)
{
    if (const PaletteSwatch* swatch = swatchOf(link, palette)) {
        GradientData paint = swatch->paint;
        // Normalising a copy leaves the swatch unaltered; resolveGradientRef returns the paint as
        // the palette stores it.
        paint.normalize();
        return paint;
    }
    return stored;
}

const GradientData& resolveGradientRef(const ColorLink& link, const GradientData& stored,
                                       const ColorPalette* palette)
{
    if (const PaletteSwatch* swatch = swatchOf(link, palette))
        return swatch->paint;
    return stored;
}

QColor resolveColor(const ColorLink& link, const QColor& stored, const ColorPalette* palette)
{
    if (const PaletteSwatch* swatch = swatchOf(link, palette))
        return swatch->paint.primaryColor();
    return stored;
}

} // namespace LinkedColorResolver
