// Whether an entry of the effect stacks the panel shows follows the keys of an effect clip: its
// edits then become keys at the playhead rather than a new stack.
#include "director/director.h"

#include "fx/fx_clips.h"
#include "fx/fx_types.h"

// Judges the entry by the first selected figure alone, as it stands on the current key; other
// selected figures are not consulted.
bool Director::figureFxEntryUsesPropertyKeys(int stackIndex) const
{
    if (stackIndex < 0 || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return false;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(selectedFigures.front()) : nullptr;
    // The figure may be absent from this key, or its stack may be shorter than the index the panel
    // holds; either way there is no entry to pair.
    if (!figure || stackIndex >= static_cast<int>(figure->fxStack.size()))
        return false;
    const FigureFx& entry = figure->fxStack[static_cast<std::size_t>(stackIndex)];
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    // A result of 0 or more means that a clip was paired with the entry, so 0 is a match and must
    // not be read as false.
    return pairFxClip(layer.fxClips, FxClipPairing::Figure, entry.clipId, entry.type, stackIndex,
                      activeLayer, figure->id) >= 0;
}

bool Director::layerFxEntryUsesPropertyKeys(int stackIndex) const
{
    if (stackIndex < 0 || activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return false;
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<FigureFx> stack;
    // Rebuilds the stack in effect at the playhead, so that stackIndex is checked against it.
    // Effect clips win over layer effect keys; the latest key at or before the playhead counts
    // only when the layer has no such clips. With neither, the stack stays empty and every index
    // gives false.
    if (hasLayerFxClips(layer.fxClips, activeLayer))
        stack = layerFxStackFromClips(layer.fxClips, activeLayer, playhead);
    else if (const LayerFxKeyframe* key = layer.layerFxKeyframeAtOrBefore(playhead))
        stack = key->fxStack;
    if (stackIndex >= static_cast<int>(stack.size()))
        return false;
    const FigureFx& entry = stack[static_cast<std::size_t>(stackIndex)];
    return pairFxClip(layer.fxClips, FxClipPairing::Layer, entry.clipId, entry.type, stackIndex,
                      activeLayer) >= 0;
}

bool Director::sceneFxEntryUsesPropertyKeys(int stackIndex) const
{
    if (stackIndex < 0)
        return false;
    const std::vector<SceneFx> stack = getDisplayPropKeyframe(playhead).sceneFx;
    if (stackIndex >= static_cast<int>(stack.size()))
        return false;
    const SceneFx& entry = stack[static_cast<std::size_t>(stackIndex)];
    // Emitter entries are refused before pairing, because the search below looks for scene filter
    // clips.
    if (isSceneFxEmitterType(entry.type))
        return false;
    return pairFxClip(sceneKeys.sceneFxClips, FxClipPairing::SceneFilter, entry.clipId, entry.type,
                      stackIndex) >= 0;
}
