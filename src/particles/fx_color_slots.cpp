/*
 * Reads and writes the colour slots of figure and scene effects, where a slot is a paint, a link
 * to a swatch and, for some slots, a plain colour. Two lookup functions turn a slot number into
 * pointers to the record's members, so one template can write both kinds of record. Binding a slot
 * to a swatch and turning it back into an unlinked paint both go through that template, which
 * keeps the plain colour equal to the paint's primary colour. The last functions find the slots an
 * effect type uses and release those bound to a given swatch.
 */
#include "particles/fx_color_slots.h"

#include "color/linked_color_resolver.h"
#include "model/fx_types.h"

namespace {

// Holds pointers to members, not values, so one result serves any record of the type. The paint
// and link pointers are set for every slot and used without a test; the colour pointer needs one.
template <typename Record> struct SlotMembers
{
    QColor Record::*color; // null where the slot has no plain colour
    GradientData Record::*paint;
    ColorLink Record::*link;
};

SlotMembers<FigureFx> figureSlot(int slot)
{
    switch (slot) {
    case FxColorSlotOutline:
        return {&FigureFx::outlineColor, &FigureFx::outlineGradient, &FigureFx::outlineColorLink};
    case FxColorSlotShadow:
        return {&FigureFx::dropColor, &FigureFx::dropGradient, &FigureFx::dropColorLink};
    case FxColorSlotColorize:
        return {&FigureFx::colorizeColor, &FigureFx::colorizeGradient,
                &FigureFx::colorizeColorLink};
    case FxColorSlotLight:
        return {&FigureFx::lightColor, &FigureFx::lightGradient, &FigureFx::lightColorLink};
    case FxColorSlotBloom:
        return {&FigureFx::bloomColor, &FigureFx::bloomGradient, &FigureFx::bloomColorLink};
    default:
        // Also the answer for an unknown slot number: the lookup never fails, so a wrong number
        // reads or writes the glow.
        return {&FigureFx::glowColor, &FigureFx::glowGradient, &FigureFx::glowColorLink};
    }
}

SlotMembers<SceneFx> sceneSlot(int slot)
{
    switch (slot) {
    case FxColorSlotParticleEnd:
        return {&SceneFx::particleColorEnd, &SceneFx::particleColorEndGradient,
                &SceneFx::particleColorEndLink};
    case FxColorSlotParticleOutline:
        // The outline and both light slots have no plain colour, so bindSlot writes just their
        // paint and link.
        return {nullptr, &SceneFx::particleOutlineGradient, &SceneFx::particleOutlineLink};
    case FxColorSlotLightCore:
        return {nullptr, &SceneFx::lightCoreGradient, &SceneFx::lightCoreLink};
    case FxColorSlotLightGlow:
        return {nullptr, &SceneFx::lightGlowGradient, &SceneFx::lightGlowLink};
    // The particle start colour, and the fallback for any number not listed above.
    default:
        return {&SceneFx::particleColor, &SceneFx::particleColorGradient,
                &SceneFx::particleColorLink};
    }
}

// The stored paint, or the record's own default paint of the slot when it has no stops.
template <typename Record>
GradientData paintOrDefault(const GradientData& paint, const SlotMembers<Record>& members)
{
    if (!paint.stops.empty())
        return paint;
    // One default record per record type, built on first use. The paint is returned by value, so
    // callers can change their copy.
    static const Record defaults;
    return defaults.*members.paint;
}

// The common write path. An empty paint is replaced by the slot's default before it is stored, and
// the returned colour is the primary colour of what was stored, not of the argument.
template <typename Record>
QColor bindSlot(Record& fx, const SlotMembers<Record>& members, bool linked,
                const QString& swatchId, const GradientData& paint)
{
    ColorLink& link = fx.*members.link;
    link.linked = linked;
    // An unlinked slot keeps no swatch id, so no old id is left behind.
    link.swatchId = linked ? swatchId : QString();
    GradientData& stored = fx.*members.paint;
    stored = paintOrDefault(paint, members);
    // Must come before primaryColor, so that the plain colour is taken from the stops as they are
    // stored.
    stored.normalize();
    const QColor primary = stored.primaryColor();
    if (members.color)
        fx.*members.color = primary;
    return primary;
}

} // namespace

const ColorLink& figureFxColorLink(const FigureFx& fx, int slot)
{
    return fx.*figureSlot(slot).link;
}

ColorLink& figureFxColorLinkMut(FigureFx& fx, int slot)
{
    return fx.*figureSlot(slot).link;
}

// Returns the paint as stored, which may have no stops; the resolve functions put the slot's
// default in its place.
const GradientData& figureFxStoredGradient(const FigureFx& fx, int slot)
{
    return fx.*figureSlot(slot).paint;
}

// Writing through this reference neither normalizes the paint nor updates the plain colour, as
// bindSlot does.
GradientData& figureFxStoredGradientMut(FigureFx& fx, int slot)
{
    return fx.*figureSlot(slot).paint;
}

const ColorLink& sceneFxColorLink(const SceneFx& fx, int slot)
{
    return fx.*sceneSlot(slot).link;
}

ColorLink& sceneFxColorLinkMut(SceneFx& fx, int slot)
{
    return fx.*sceneSlot(slot).link;
}

const GradientData& sceneFxStoredGradient(const SceneFx& fx, int slot)
{
    return fx.*sceneSlot(slot).paint;
}

GradientData& sceneFxStoredGradientMut(SceneFx& fx, int slot)
{
    return fx.*sceneSlot(slot).paint;
}

// Leaves the record unchanged: the default for an empty paint goes to the resolver and is not
// stored.
GradientData resolveFigureFxGradient(const FigureFx& fx, int slot)
{
    const SlotMembers<FigureFx> members = figureSlot(slot);
    return LinkedColorResolver::resolveGradient(fx.*members.link,
                                                paintOrDefault(fx.*members.paint, members));
}

GradientData resolveSceneFxGradient(const SceneFx& fx, int slot)
{
    const SlotMembers<SceneFx> members = sceneSlot(slot);
    return LinkedColorResolver::resolveGradient(fx.*members.link,
                                                paintOrDefault(fx.*members.paint, members));
}

QColor applyLinkedFigureFxColor(FigureFx& fx, int slot, const QString& swatchId,
                                const GradientData& paint)
{
    return bindSlot(fx, figureSlot(slot), true, swatchId, paint);
}

QColor applyLinkedSceneFxColor(SceneFx& fx, int slot, const QString& swatchId,
                               const GradientData& paint)
{
    return bindSlot(fx, sceneSlot(slot), true, swatchId, paint);
}

QColor materializeFigureFxColor(FigureFx& fx, int slot, const GradientData& paint)
{
    return bindSlot(fx, figureSlot(slot), false, QString(), paint);
}

QColor materializeSceneFxColor(SceneFx& fx, int slot, const GradientData& paint)
{
    return bindSlot(fx, sceneSlot(slot), false, QString(), paint);
}

// Updates the plain colour alone, leaving paint and link as they are, with no default for an empty
// paint. Slots without a plain colour, and unknown ones, change nothing and just return the
// colour.
QColor syncScenePrimaryColor(SceneFx& fx, int slot, const GradientData& paint)
{
    const QColor primary = paint.primaryColor();
    if (slot == FxColorSlotParticleStart)
        fx.particleColor = primary;
    else if (slot == FxColorSlotParticleEnd)
        fx.particleColorEnd = primary;
    return primary;
}

std::vector<int> figureFxTypeColorSlots(int type)
{
    switch (type) {
    case FigureFxGlow:
        return {FxColorSlotGlow};
    case FigureFxOutline:
        return {FxColorSlotOutline};
    case FigureFxDropShadow:
        return {FxColorSlotShadow};
    case FigureFxColorize:
        return {FxColorSlotColorize};
    case FigureFxLightHighlight:
        return {FxColorSlotLight};
    case FigureFxBloom:
        return {FxColorSlotBloom};
    default:
        // A type without colour slots gives an empty list, so loops over it do nothing.
        return {};
    }
}

std::vector<int> sceneFxTypeColorSlots(int type)
{
    switch (type) {
    case SceneFxParticles:
        return {FxColorSlotParticleStart, FxColorSlotParticleEnd, FxColorSlotParticleOutline};
    case SceneFxLightEffects:
        return {FxColorSlotLightCore, FxColorSlotLightGlow};
    default:
        return {};
    }
}

namespace {

bool boundTo(const ColorLink& link, const QString& swatchId)
{
    // The flag counts as well as the id: an unlinked slot never matches, even if the ids are
    // equal.
    return link.linked && link.swatchId == swatchId;
}

} // namespace

bool materializeFigureFxSlot(FigureFx& fx, const QString& swatchId, const GradientData& paint)
{
    bool any = false;
    for (int slot : figureFxTypeColorSlots(fx.type)) {
        if (!boundTo(figureFxColorLink(fx, slot), swatchId))
            continue;
        // Resets the whole link to its defaults, while bindSlot sets just the flag and the id.
        figureFxColorLinkMut(fx, slot) = ColorLink();
        materializeFigureFxColor(fx, slot, paint);
        any = true;
    }
    return any;
}

// Checks only the slots of the effect's own type. If a particle effect has its start and outline
// bound to the swatch and its end to another, the first two are released, the end stays linked and
// the result is true.
bool materializeSceneFxSlot(SceneFx& fx, const QString& swatchId, const GradientData& paint)
{
    bool any = false;
    for (int slot : sceneFxTypeColorSlots(fx.type)) {
        if (!boundTo(sceneFxColorLink(fx, slot), swatchId))
            continue;
        sceneFxColorLinkMut(fx, slot) = ColorLink();
        materializeSceneFxColor(fx, slot, paint);
        any = true;
    }
    return any;
}
