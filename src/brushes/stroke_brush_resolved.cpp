/*
 * Works out the value in effect for each brush setting and builds on those values where a tile has
 * to be drawn. Each resolved function passes a presence flag, its value field and a registry
 * lookup to one shared template, which tries the sources in a fixed order. The tile transform
 * combines two resolved values with the repeat size from the registry. The list of built-in
 * indexes is separate and depends only on the counts the registry reports. Results are computed
 * anew on each call, so a change in the registry shows at once.
 */
#include "brushes/stroke_brush_resolved.h"

#include "textures/brush_textures.h"

namespace {

// The override when present, else the shipped preset's value when it has one, else the brush
// index's own default.
template <typename T, typename Fallback>
T resolveOverride(const StrokeBrushSettings& s, bool StrokeBrushSettings::*has,
                  T StrokeBrushSettings::*value, Fallback&& fallback)
{
    // The flag decides, not the value: an override of 0 is still an override and hides the
    // defaults.
    if (s.*has)
        return s.*value;
    StrokeBrushSettings preset;
    // Two conditions must hold: the index has a shipped preset, and that preset sets this very
    // field. A preset that sets only the spacing still leaves the rotation to the fallback.
    if (BrushTextures::bundledBrushDefaultSettings(preset, s.index) && preset.*has)
        return preset.*value;
    // The lookup runs only when both earlier sources are silent, and it runs before this function
    // returns, so the callers' lambdas may capture their settings by reference.
    return fallback();
}

} // namespace

double resolvedWidthJitterAmount(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasWidthJitterAmount,
                           &StrokeBrushSettings::widthJitterAmount, [&settings] {
                               return BrushTextures::widthJitterAmount(settings.index);
                           });
}

double resolvedWidthJitterSpacing(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasWidthJitterSpacing,
                           &StrokeBrushSettings::widthJitterSpacing, [&settings] {
                               return BrushTextures::widthJitterSpacing(settings.index);
                           });
}

// The value comes back as stored, without a lower limit. Code that walks a path by it needs its
// own floor, as the row preview has with 0.05.
double resolvedSpacing(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasSpacing,
                           &StrokeBrushSettings::spacing,
                           [&settings] { return BrushTextures::stampSpacing(settings.index); });
}

double resolvedAngleOffset(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasAngleOffset,
                           &StrokeBrushSettings::angleOffset,
                           [&settings] { return BrushTextures::stampAngleOffset(settings.index); });
}

// Nothing here keeps the result above zero, so a caller that derives a step from it has to check
// the step before looping.
double resolvedSizeMultiplier(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasSizeMultiplier, &StrokeBrushSettings::sizeMultiplier,
        [&settings] { return BrushTextures::stampSizeMultiplier(settings.index); });
}

double resolvedAngleJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasAngleJitter,
                           &StrokeBrushSettings::angleJitter,
                           [&settings] { return BrushTextures::stampAngleJitter(settings.index); });
}

double resolvedScaleJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasScaleJitter,
                           &StrokeBrushSettings::scaleJitter,
                           [&settings] { return BrushTextures::stampScaleJitter(settings.index); });
}

double resolvedScatterAmount(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasScatterAmount, &StrokeBrushSettings::scatterAmount,
        [&settings] { return BrushTextures::stampScatterAmount(settings.index); });
}

// The type of the member pointer makes the template return an int here, so the count is never
// passed through a double.
int resolvedCountPerStep(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasCountPerStep, &StrokeBrushSettings::countPerStep,
        [&settings] { return BrushTextures::stampCountPerStep(settings.index); });
}

int resolvedOrientationMode(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasOrientationMode, &StrokeBrushSettings::orientationMode,
        [&settings] { return BrushTextures::stampOrientationMode(settings.index); });
}

double resolvedHueJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasHueJitter,
                           &StrokeBrushSettings::hueJitter,
                           [&settings] { return BrushTextures::stampHueJitter(settings.index); });
}

double resolvedLightnessJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasLightnessJitter, &StrokeBrushSettings::lightnessJitter,
        [&settings] { return BrushTextures::stampLightnessJitter(settings.index); });
}

double resolvedSaturationJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasSaturationJitter, &StrokeBrushSettings::saturationJitter,
        [&settings] { return BrushTextures::stampSaturationJitter(settings.index); });
}

double resolvedAlphaJitter(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasAlphaJitter,
                           &StrokeBrushSettings::alphaJitter,
                           [&settings] { return BrushTextures::stampAlphaJitter(settings.index); });
}

double resolvedAspectRatio(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasAspectRatio,
                           &StrokeBrushSettings::aspectRatio,
                           [&settings] { return BrushTextures::stampAspectRatio(settings.index); });
}

double resolvedEndFade(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasEndFade,
                           &StrokeBrushSettings::endFade,
                           [&settings] { return BrushTextures::stampEndFade(settings.index); });
}

// Uses the tile's world scale from the registry as its last source, whereas the stamp settings
// above fall back to stamp values.
double resolvedTileScale(const StrokeBrushSettings& settings)
{
    return resolveOverride(
        settings, &StrokeBrushSettings::hasTileScale, &StrokeBrushSettings::tileScale,
        [&settings] { return BrushTextures::defaultTileWorldScale(settings.index); });
}

// The registry is not asked for a rotation of its own: with neither an override nor a preset
// value, the tile stays unrotated.
double resolvedRotation(const StrokeBrushSettings& settings)
{
    return resolveOverride(settings, &StrokeBrushSettings::hasRotation,
                           &StrokeBrushSettings::rotation, [] { return 0.0; });
}

QTransform tileBrushTransform(const StrokeBrushSettings& settings)
{
    const double s = resolvedTileScale(settings);
    // The divisor turns scene units per repeat into a factor for the picture. A tile scale of 100
    // over a repeat size of 50 draws the pattern at twice its size. The repeat size must not be 0.
    const double d = double(BrushTextures::tileRepeatDenominator(settings.index));
    QTransform t;
    // The scale is the same on both axes, so the pattern is not skewed, and rotating before or
    // after scaling gives the same result. With unequal factors this order would matter.
    t.rotate(resolvedRotation(settings));
    t.scale(s / d, s / d);
    return t;
}

// The number ranges carry meaning elsewhere: tapers start at 50 and stamps at 100. With 3 tapers,
// 4 generated textures counting index 0, no tiles and 2 stamp slots the list is 0, 50, 51, 52, 1,
// 2, 3, 100, 101.
std::vector<int> allBrushIndices()
{
    std::vector<int> indices{0};
    for (int k = 0; k < BrushTextures::taperCount(); ++k)
        indices.push_back(50 + k);
    // Starts at 1 because index 0 already heads the list.
    for (int i = 1; i < BrushTextures::count(); ++i)
        indices.push_back(i);
    for (const int tile : BrushTextures::bundledTileIndices())
        indices.push_back(tile);
    // Slots without a stamp are listed too, so a caller that shows the list has to cope with an
    // index that has no tip picture.
    for (int slot = 0; slot < BrushTextures::stampCount(); ++slot)
        indices.push_back(100 + slot);
    return indices;
}
