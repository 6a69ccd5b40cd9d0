#pragma once

#include "model/figure_fx.h"
#include "model/gradient.h"

// The colour slots of a figure or layer effect: 0 glow, 1 outline, 2 shadow, 3 colorize,
// 4 light highlight, 5 bloom. Any other value addresses the glow slot.
enum FxColorSlot {
    FxColorSlotGlow = 0,
    FxColorSlotOutline = 1,
    FxColorSlotShadow = 2,
    FxColorSlotColorize = 3,
    FxColorSlotLight = 4,
    FxColorSlotBloom = 5,
};

const ColorLink& figureFxColorLink(const FigureFx& fx, int slot);
const GradientData& figureFxStoredGradient(const FigureFx& fx, int slot);
// The paint a slot draws: its stored paint (the slot's default when that has no stops) or, while
// linked to a swatch of the project palette that exists, that swatch's paint.
GradientData resolveFigureFxGradient(const FigureFx& fx, int slot);
