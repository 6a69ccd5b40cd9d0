// The project's brush presets, the forwards to the user libraries, and snapping to strokes.
#include "director/core/director.h"

#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_snap.h"
#include "model/figure.h"
#include "textures/brush_textures.h"

// Resolves brush settings by index, edits the project's own presets, forwards library loading and
// saving, and finds the nearest snap point on drawing strokes. A lookup tries the project preset,
// then the bundled brush's settings, then the built-in defaults. The setter uses that same lookup
// to recognise a preset that would change nothing. The preset edits here mark the scene dirty only
// when the stored presets change, while the library forwards leave that flag alone and just pass
// on the success result.
StrokeBrushSettings Director::strokeBrushPresetForIndex(int brushIndex) const
{
    if (brushIndex < 0)
        return StrokeBrushSettings::defaultsForIndex(0);
    if (strokeBrushPresets.hasPreset(brushIndex))
        return strokeBrushPresets.presetForIndex(brushIndex);
    StrokeBrushSettings shipped;
    shipped.index = 0;
    if (BrushTextures::bundledBrushDefaultSettings(shipped, brushIndex))
        return shipped;
    return StrokeBrushSettings::defaultsForIndex(brushIndex);
}

void Director::setStrokeBrushPreset(const StrokeBrushSettings& settings)
{
    if (settings.index < 0)
        return;
    // A brush picked as it ships (a shipped preset with nothing tuned) is what the index gives
    // already: storing it would change nothing drawn, yet mark the scene modified.
    if (!strokeBrushPresets.hasPreset(settings.index)) {
        StrokeBrushSettings inForce = strokeBrushPresetForIndex(settings.index);
        // The index is aligned first, so the comparison turns on the brush settings alone.
        inForce.index = settings.index;
        if (inForce == settings)
            return;
    }
    // Both values are read back from the store, so the scene is marked dirty only for a change the
    // store really kept.
    const StrokeBrushSettings before = strokeBrushPresets.presetForIndex(settings.index);
    strokeBrushPresets.setPreset(settings);
    const StrokeBrushSettings after = strokeBrushPresets.presetForIndex(settings.index);
    if (before != after)
        setSceneDirty();
}

void Director::clearStrokeBrushPreset(int brushIndex)
{
    if (!strokeBrushPresets.hasPreset(brushIndex))
        return;
    strokeBrushPresets.removePreset(brushIndex);
    setSceneDirty();
}

void Director::clearStrokeBrushPresets()
{
    if (strokeBrushPresets.isEmpty())
        return;
    strokeBrushPresets.clear();
    setSceneDirty();
}

bool Director::loadStrokeBrushLibrary()
{
    return strokeBrushLibrary.loadFromUserConfig();
}
bool Director::saveStrokeBrushLibrary()
{
    return strokeBrushLibrary.saveToUserConfig();
}
bool Director::loadUserStampRegistry()
{
    return userStampRegistry.loadFromUserConfig();
}
bool Director::saveUserStampRegistry()
{
    return userStampRegistry.saveToUserConfig();
}
bool Director::loadUserTileTextureRegistry()
{
    return userTileTextureRegistry.loadFromUserConfig();
}
bool Director::saveUserTileTextureRegistry()
{
    return userTileTextureRegistry.saveToUserConfig();
}
bool Director::loadFillTextureLibrary()
{
    return fillTextureLibrary.loadFromUserConfig();
}
bool Director::saveFillTextureLibrary()
{
    return fillTextureLibrary.saveToUserConfig();
}

DrawingStrokeSnapHit Director::findSceneDrawingStrokeSnap(const QPointF& point, double limit) const
{
    DrawingStrokeSnapHit result;
    // The negated test also turns away a NaN limit, which a plain "limit <= 0" would let through.
    if (!(limit > 0.0))
        return result;
    const int frame = timelineAbsForUi();
    for (int index = 0; index < static_cast<int>(layers.size()); ++index) {
        const Layer& layer = layers[static_cast<std::size_t>(index)];
        if (!layer.visible || layer.locked || layer.role == 1)
            continue;
        const auto [base, offset] = getBaseFrameAndOffset(frame, index, true);
        Frame resolved;
        const Frame* searched = nullptr;
        auto it = layer.frames.find(base);
        // A layer standing exactly on a key frame is searched in place. Otherwise the frame is
        // computed into resolved, which is declared outside the branch so that the pointer stays
        // valid during the search.
        if (offset == 0 && it != layer.frames.end()) {
            searched = &it->second;
        } else {
            resolved = getFinalFrame(frame, index, false);
            searched = &resolved;
        }
        for (const Figure& figure : searched->figures) {
            if (!figureHasDrawingStrokes(figure))
                continue;
            // The limit is in squared units, like distanceSquared. With a limit of 100 and a hit
            // at 36, later figures are searched only within 36.
            const double bound = result.found ? std::min(limit, result.distanceSquared) : limit;
            const DrawingStrokeSnapHit hit = findNearestDrawingStrokeSnap(figure, point, bound);
            if (hit.found && (!result.found || hit.distanceSquared < result.distanceSquared))
                result = hit;
        }
    }
    return result;
}
