/*
 * Implements the brush settings record: its comparison, its signature and the values in effect
 * once defaults are filled in. One visitor function lists the overrides as pairs of flag and
 * value, and the check for overrides, the equality test and the signature all walk that list, so
 * they cover the same fields in the same order. The resolved methods go another way: each names
 * its flag, field and registry lookup and leaves the choice to one template. A new override needs
 * an entry in the visitor list as well as a resolved method, or comparisons and signatures will
 * overlook it.
 */
#include "model/stroke_brush_settings.h"

#include "platform/content_signature.h"
#include "textures/brush_textures.h"

#include <bit>

namespace {

// Visits the 18 overrides in field order with their presence flag and value.
template <typename Visitor> bool forEachOverride(const StrokeBrushSettings& s, Visitor&& visit)
{
    // The chain stops at the first visit that returns false, and the result is true only when all
    // visits returned true. Values arrive as double or int, so visitors take them as auto. The
    // order matters to callers: the equality test matches two walks by position, and the signature
    // folds values in this sequence.
    return visit(s.hasSpacing, s.spacing) && visit(s.hasAngleOffset, s.angleOffset) &&
           visit(s.hasSizeMultiplier, s.sizeMultiplier) && visit(s.hasTileScale, s.tileScale) &&
           visit(s.hasRotation, s.rotation) && visit(s.hasScatterAmount, s.scatterAmount) &&
           visit(s.hasAngleJitter, s.angleJitter) && visit(s.hasScaleJitter, s.scaleJitter) &&
           visit(s.hasCountPerStep, s.countPerStep) &&
           visit(s.hasOrientationMode, s.orientationMode) && visit(s.hasHueJitter, s.hueJitter) &&
           visit(s.hasLightnessJitter, s.lightnessJitter) &&
           visit(s.hasSaturationJitter, s.saturationJitter) &&
           visit(s.hasAlphaJitter, s.alphaJitter) && visit(s.hasAspectRatio, s.aspectRatio) &&
           visit(s.hasEndFade, s.endFade) && visit(s.hasWidthJitterAmount, s.widthJitterAmount) &&
           visit(s.hasWidthJitterSpacing, s.widthJitterSpacing);
}

// Takes the exact bit pattern instead of rounding, so even a change in the last digit of a value
// feeds something different into the signature.
std::uint64_t bitsOf(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Widens with the sign kept, so -1 becomes 64 one bits. The overload lets the signature visitor
// treat int and double fields alike.
std::uint64_t bitsOf(int v)
{
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
}

// The override when present, else the shipped preset's value when it has one, else the brush
// index's own default.
template <typename T, typename Fallback>
T resolveOverride(const StrokeBrushSettings& s, bool StrokeBrushSettings::*has,
                  T StrokeBrushSettings::*value, Fallback&& fallback)
{
    // An override wins even when its value is 0 or equals the default, because only the flag is
    // looked at.
    if (s.*has)
        return s.*value;
    StrokeBrushSettings preset;
    // The preset starts out as a fresh record for the registry to fill. A field it leaves unset
    // does not count, and the search moves on to the fallback.
    if (BrushTextures::bundledBrushDefaultSettings(preset, s.index) && preset.*has)
        return preset.*value;
    return fallback();
}

} // namespace

// Sets the index and no override, so each resolved method of the result reports the preset's or
// the registry's value.
StrokeBrushSettings StrokeBrushSettings::defaultsForIndex(int brushIndex)
{
    StrokeBrushSettings s;
    s.index = brushIndex;
    return s;
}

// The visitor returns true each time to keep the walk going, so the answer is gathered in the
// captured variable and the walk's own result is ignored. An override that repeats the default
// value counts as one.
bool StrokeBrushSettings::hasOverrides() const
{
    bool any = false;
    forEachOverride(*this, [&any](bool present, auto) {
        any = any || present;
        return true;
    });
    return any;
}

bool StrokeBrushSettings::operator==(const StrokeBrushSettings& other) const
{
    // Settings of different brushes are unequal even when their overrides match, since an open
    // field would resolve differently.
    if (index != other.index)
        return false;
    // Walk both records in step: collect the other side's overrides first.
    struct Slot
    {
        bool present;
        double value;
    };
    // The size must equal the number of visits in forEachOverride. An override added there without
    // enlarging this array would be written past its end.
    Slot theirs[18];
    int n = 0;
    forEachOverride(other, [&](bool present, auto value) {
        // An int fits into a double exactly, so one slot type can hold both kinds of value without
        // a false match.
        theirs[n++] = Slot{present, static_cast<double>(value)};
        return true;
    });
    int i = 0;
    // Returning false ends the walk at the first difference, and that false is the result of the
    // comparison. The counter i relies on both walks visiting fields in the same order.
    return forEachOverride(*this, [&](bool present, auto value) {
        const Slot& t = theirs[i++];
        if (present != t.present)
            return false;
        // The value behind an absent override is ignored. Two records with spacing switched off
        // are equal in that field even if one still holds 0.2 and the other 0.5.
        return !present || static_cast<double>(value) == t.value;
    });
}

// Starts from the index and folds in the present overrides in visiting order. Values left behind
// by absent overrides have no influence, in line with the equality test. Reordering the visitor
// list can change the signature of the same settings.
std::uint64_t strokeBrushSettingsSignature(const StrokeBrushSettings& settings)
{
    std::uint64_t h = bitsOf(settings.index);
    forEachOverride(settings, [&h](bool present, auto value) {
        if (present)
            foldSignature(h, bitsOf(value));
        return true;
    });
    return h;
}

// This and the methods below take the same sources in the same order as the free functions of the
// same names in stroke_brush_resolved.cpp. A change to a lookup has to be made in both places, or
// callers of the two will see different values.
double StrokeBrushSettings::resolvedWidthJitterAmount() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasWidthJitterAmount,
                           &StrokeBrushSettings::widthJitterAmount,
                           [this] { return BrushTextures::widthJitterAmount(index); });
}

double StrokeBrushSettings::resolvedWidthJitterSpacing() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasWidthJitterSpacing,
                           &StrokeBrushSettings::widthJitterSpacing,
                           [this] { return BrushTextures::widthJitterSpacing(index); });
}

double StrokeBrushSettings::resolvedSpacing() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasSpacing, &StrokeBrushSettings::spacing,
                           [this] { return BrushTextures::stampSpacing(index); });
}

double StrokeBrushSettings::resolvedAngleOffset() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasAngleOffset,
                           &StrokeBrushSettings::angleOffset,
                           [this] { return BrushTextures::stampAngleOffset(index); });
}

// The result is not limited to positive numbers, so code that multiplies a stamp size by it must
// handle 0 and below.
double StrokeBrushSettings::resolvedSizeMultiplier() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasSizeMultiplier,
                           &StrokeBrushSettings::sizeMultiplier,
                           [this] { return BrushTextures::stampSizeMultiplier(index); });
}

double StrokeBrushSettings::resolvedAngleJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasAngleJitter,
                           &StrokeBrushSettings::angleJitter,
                           [this] { return BrushTextures::stampAngleJitter(index); });
}

double StrokeBrushSettings::resolvedScaleJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasScaleJitter,
                           &StrokeBrushSettings::scaleJitter,
                           [this] { return BrushTextures::stampScaleJitter(index); });
}

double StrokeBrushSettings::resolvedScatterAmount() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasScatterAmount,
                           &StrokeBrushSettings::scatterAmount,
                           [this] { return BrushTextures::stampScatterAmount(index); });
}

// Stays an int throughout, because the template takes its return type from the field.
int StrokeBrushSettings::resolvedCountPerStep() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasCountPerStep,
                           &StrokeBrushSettings::countPerStep,
                           [this] { return BrushTextures::stampCountPerStep(index); });
}

int StrokeBrushSettings::resolvedOrientationMode() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasOrientationMode,
                           &StrokeBrushSettings::orientationMode,
                           [this] { return BrushTextures::stampOrientationMode(index); });
}

double StrokeBrushSettings::resolvedHueJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasHueJitter,
                           &StrokeBrushSettings::hueJitter,
                           [this] { return BrushTextures::stampHueJitter(index); });
}

double StrokeBrushSettings::resolvedLightnessJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasLightnessJitter,
                           &StrokeBrushSettings::lightnessJitter,
                           [this] { return BrushTextures::stampLightnessJitter(index); });
}

double StrokeBrushSettings::resolvedSaturationJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasSaturationJitter,
                           &StrokeBrushSettings::saturationJitter,
                           [this] { return BrushTextures::stampSaturationJitter(index); });
}

double StrokeBrushSettings::resolvedAlphaJitter() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasAlphaJitter,
                           &StrokeBrushSettings::alphaJitter,
                           [this] { return BrushTextures::stampAlphaJitter(index); });
}

double StrokeBrushSettings::resolvedAspectRatio() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasAspectRatio,
                           &StrokeBrushSettings::aspectRatio,
                           [this] { return BrushTextures::stampAspectRatio(index); });
}

double StrokeBrushSettings::resolvedEndFade() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasEndFade, &StrokeBrushSettings::endFade,
                           [this] { return BrushTextures::stampEndFade(index); });
}

// Falls back to a world scale that depends on the tile, so two tiles without overrides can resolve
// to different scales.
double StrokeBrushSettings::resolvedTileScale() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasTileScale,
                           &StrokeBrushSettings::tileScale,
                           [this] { return BrushTextures::defaultTileWorldScale(index); });
}

// The fallback needs no capture: the last resort is 0 degrees for all indexes.
double StrokeBrushSettings::resolvedRotation() const
{
    return resolveOverride(*this, &StrokeBrushSettings::hasRotation, &StrokeBrushSettings::rotation,
                           [] { return 0.0; });
}

QTransform StrokeBrushSettings::tileBrushTransform(const StrokeBrushSettings& settings)
{
    const double s = settings.resolvedTileScale();
    const double d = double(BrushTextures::tileRepeatDenominator(settings.index));
    QTransform t;
    t.rotate(settings.resolvedRotation());
    // With a resolved scale of 256 and a repeat size of 512 the factor is 0.5, so the picture is
    // drawn at half size. The repeat size has to be non-zero for this division.
    t.scale(s / d, s / d);
    return t;
}

std::vector<int> StrokeBrushSettings::allBrushIndices()
{
    // Index 0 is placed by hand, which is why the loop over the generated textures starts at 1.
    // With 2 tapers and a count of 3 the list begins 0, 50, 51, 1, 2.
    std::vector<int> indices{0};
    for (int k = 0; k < BrushTextures::taperCount(); ++k)
        indices.push_back(50 + k);
    for (int i = 1; i < BrushTextures::count(); ++i)
        indices.push_back(i);
    for (const int tile : BrushTextures::bundledTileIndices())
        indices.push_back(tile);
    // A stamp's slot is its index minus 100. Empty slots are not skipped here, so the caller has
    // to filter them if it wants only stamps that can be drawn.
    for (int slot = 0; slot < BrushTextures::stampCount(); ++slot)
        indices.push_back(100 + slot);
    return indices;
}

VK_DEFINE_METATYPE(StrokeBrushSettings)
