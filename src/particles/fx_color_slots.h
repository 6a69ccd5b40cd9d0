#pragma once

#include "model/color_link.h"
#include "model/figure_fx.h"
#include "model/gradient.h"
#include "model/scene_fx.h"

#include <QColor>
#include <QString>

#include <vector>

// The effect colours that can be bound to a swatch of the project palette: a stored paint, a link
// and, for most, a plain colour that mirrors the paint's first stop. Slots 0 to 5 belong to
// figure and layer effects, 6 to 10 to scene effects. The member accessors take any other value
// as the record's first slot (glow, particle start colour).
enum FxColorSlot {
    FxColorSlotGlow = 0,
    FxColorSlotOutline = 1,
    FxColorSlotShadow = 2,
    FxColorSlotColorize = 3,
    FxColorSlotLight = 4,
    FxColorSlotBloom = 5,
    FxColorSlotParticleStart = 6,
    FxColorSlotParticleEnd = 7,
    FxColorSlotParticleOutline = 8,
    FxColorSlotLightCore = 9,
    FxColorSlotLightGlow = 10,
};

// The member accessors of a slot. The stored-paint ones are offered to callers beside the
// resolve, link and materialize functions below, which the program uses instead.
const ColorLink& figureFxColorLink(const FigureFx& fx, int slot);
ColorLink& figureFxColorLinkMut(FigureFx& fx, int slot);
const GradientData& figureFxStoredGradient(const FigureFx& fx, int slot);
GradientData& figureFxStoredGradientMut(FigureFx& fx, int slot);

const ColorLink& sceneFxColorLink(const SceneFx& fx, int slot);
ColorLink& sceneFxColorLinkMut(SceneFx& fx, int slot);
const GradientData& sceneFxStoredGradient(const SceneFx& fx, int slot);
GradientData& sceneFxStoredGradientMut(SceneFx& fx, int slot);

// The paint a slot draws: its stored paint (the slot's default when that has no stops) or, while
// linked to a swatch of the project palette that exists, that swatch's paint.
GradientData resolveFigureFxGradient(const FigureFx& fx, int slot);
GradientData resolveSceneFxGradient(const SceneFx& fx, int slot);

// Binds the slot to a swatch: the link goes on, the stored paint becomes the given paint (the
// slot's default when it has no stops), normalised, and the plain colour, where the slot has one,
// its first stop. Returns that first-stop colour.
QColor applyLinkedFigureFxColor(FigureFx& fx, int slot, const QString& swatchId,
                                const GradientData& paint);
QColor applyLinkedSceneFxColor(SceneFx& fx, int slot, const QString& swatchId,
                               const GradientData& paint);
// The same with the link off: the slot keeps the given paint as its own (when a swatch is
// deleted, the swatch's paint) and loses the binding.
QColor materializeFigureFxColor(FigureFx& fx, int slot, const GradientData& paint);
QColor materializeSceneFxColor(SceneFx& fx, int slot, const GradientData& paint);

// The particle start (6) or end (7) colour follows the paint's first stop; other slots change
// nothing. Returns the first-stop colour. Offered to callers; the emitter panels and the preset
// reader set the plain colours from the resolved paint themselves.
QColor syncScenePrimaryColor(SceneFx& fx, int slot, const GradientData& paint);

// The colour slots an effect of the type draws with: one for Glow, Outline, Drop Shadow, Colorize,
// Light Highlight and Bloom; particle start, end and outline for Particles; light core and glow for
// Light Effects; none for the rest (their records may still hold stale links in those fields).
std::vector<int> figureFxTypeColorSlots(int type);
std::vector<int> sceneFxTypeColorSlots(int type);
// A deleted swatch: every slot of the effect's type bound to it keeps the given paint as its own
// and loses the link. Returns whether a slot was bound.
bool materializeFigureFxSlot(FigureFx& fx, const QString& swatchId, const GradientData& paint);
bool materializeSceneFxSlot(SceneFx& fx, const QString& swatchId, const GradientData& paint);
