/*
 * Maps a slot number to its colour link and stored gradient in a FigureFx, then combines the two
 * into the gradient to paint.
 */
#include "fx/fx_color_slots.h"

#include "color/linked_color_resolver.h"

const ColorLink& figureFxColorLink(const FigureFx& fx, int slot)
{
    switch (slot) {
    case FxColorSlotOutline:
        return fx.outlineColorLink;
    case FxColorSlotShadow:
        return fx.dropColorLink;
    case FxColorSlotColorize:
        return fx.colorizeColorLink;
    case FxColorSlotLight:
        return fx.lightColorLink;
    case FxColorSlotBloom:
        return fx.bloomColorLink;
    default:
        return fx.glowColorLink;
    }
}

// Unknown slots must fall back to glow here and in figureFxColorLink alike, or a link would be
// resolved against another slot's gradient.
const GradientData& figureFxStoredGradient(const FigureFx& fx, int slot)
{
    switch (slot) {
    case FxColorSlotOutline:
        return fx.outlineGradient;
    case FxColorSlotShadow:
        return fx.dropGradient;
    case FxColorSlotColorize:
        return fx.colorizeGradient;
    case FxColorSlotLight:
        return fx.lightGradient;
    case FxColorSlotBloom:
        return fx.bloomGradient;
    default:
        return fx.glowGradient;
    }
}

GradientData resolveFigureFxGradient(const FigureFx& fx, int slot)
{
    // A copy, so putting the default in its place leaves the record untouched.
    GradientData paint = figureFxStoredGradient(fx, slot);
    if (paint.stops.empty()) {
        // The record's own default paint of the slot.
        static const FigureFx defaults;
        paint = figureFxStoredGradient(defaults, slot);
    }
    // The link is applied last, so it also acts on a default paint.
    return LinkedColorResolver::resolveGradient(figureFxColorLink(fx, slot), paint);
}
