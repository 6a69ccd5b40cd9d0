// Arbitrary edits of the frames the selection addresses and of the effect stacks at the playhead,
// each wrapped in the copies before and after, one undo step and the refresh of caches and views.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "director/core/thumbnail_keys.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "model/fx_types.h"

namespace {

bool anyShownEffectOn(const std::vector<SceneFx>& shown)
{
    return std::any_of(shown.begin(), shown.end(),
                       [](const SceneFx& fx) { return fx.enabled && fx.inRange; });
}

// The frames a scene effect edit lands on, as every scene effect edit picks them.
std::vector<int> sceneFxEditFrames(const Director& d)
{
    std::vector<int> frames;
    forEachSceneFxEditFrame(d, [&frames](int f) { frames.push_back(f); });
    return frames;
}

void refreshAfterEffectEdit(Director& d)
{
    d.setSceneDirty();
    ++d.stampPlacementGeneration;
    if (d.viewer)
        d.viewer->invalidateLiveInkPreviewGlCache();
    d.updateViews(false);
}

} // namespace

void Director::mutateSelectedFramesWithUndo(const std::function<void(Frame&)>& mutator)
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return;
    const std::vector<int> keys =
        selectedFrames.empty() ? std::vector<int>{currentFrame} : selectedFrames;
    std::vector<int> changed;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int k : keys) {
        auto it = layers[static_cast<std::size_t>(activeLayer)].frames.find(k);
        if (it == layers[static_cast<std::size_t>(activeLayer)].frames.end())
            continue;
        before.push_back(it->second);
        mutator(it->second);
        after.push_back(it->second);
        changed.push_back(k);
    }
    if (changed.empty())
        return;
    const std::vector<int> frames = changed;
    Undo::instance().addChangedFramesUndo(std::move(changed), std::move(before), std::move(after),
                                          activeLayer, -1, QPointF(), QPointF());
    if (keys.size() > 1 && viewer)
        viewer->invalidateOnions();
    invalidateFinalFrameCacheForFrames(frames);
    // One thumbnail renders at once; those of a many-key edit come from the event loop, so that
    // the edit does not wait for hundreds of renders.
    if (frames.size() == 1)
        updateThumbnail(frames.front());
    else
        deferThumbnailUpdates(frames);
    setSceneDirty();
    ++stampPlacementGeneration;
    if (viewer)
        viewer->invalidateLiveInkPreviewGlCache();
    updateViews(false);
    updateProperties();
    updateViews(false);
}

void Director::mutateSceneFxStackAtPlayhead(const std::function<void(SceneFx&)>& mutator)
{
    const int fxIndex = activeFxColorAddress.fxIndex;
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    for (int f : sceneFxEditFrames(*this)) {
        const DisplayPropKeyframe shown = getDisplayPropKeyframe(f);
        if (fxIndex < 0 || fxIndex >= static_cast<int>(shown.sceneFx.size()))
            continue;
        const SceneFx copy = shown.sceneFx[static_cast<std::size_t>(fxIndex)];
        const bool emitter = isSceneFxEmitterType(copy.type);
        if (emitter) {
            // An emitter lives in the key that made it; a key at the playhead would split it.
            const int owner = findFxKeyframeOwningParticle(copy.particleEmitterId, f);
            if (owner >= 0)
                f = owner;
        }
        const int editFrame = getSceneFxEditFrame(f);
        // Two selected frames may lead to one key (the playhead, an emitter's owner): a second
        // record of the same key would undo to the half-edited state.
        if (std::find(frames.begin(), frames.end(), editFrame) != frames.end())
            continue;
        const bool created = !sceneKeys.hasFxAt(editFrame);
        PropKeyframeFrameSnapshot was = sceneKeys.snapshotAt(editFrame);
        std::vector<SceneFx>& stack = sceneKeys.fxAt(editFrame);
        SceneFx* entry = nullptr;
        if (emitter) {
            for (SceneFx& fx : stack)
                if (isSceneFxEmitterType(fx.type) &&
                    fx.particleEmitterId == copy.particleEmitterId) {
                    entry = &fx;
                    break;
                }
            if (!entry) {
                stack.push_back(copy);
                entry = &stack.back();
            }
        } else {
            if (stack.empty() && anyShownEffectOn(shown.sceneFx))
                stack = shown.sceneFx;
            if (fxIndex >= static_cast<int>(stack.size())) {
                // Nothing is edited here, so no unrecorded empty key may stay behind to hide
                // the effects shown from an earlier key.
                if (created)
                    sceneKeys.eraseFxAt(editFrame);
                continue;
            }
            entry = &stack[static_cast<std::size_t>(fxIndex)];
        }
        frames.push_back(editFrame);
        before.push_back(std::move(was));
        mutator(*entry);
        after.push_back(sceneKeys.snapshotAt(editFrame));
    }
    if (frames.empty())
        return;
    Undo::instance().addChangedPropKeyframesUndo(std::move(frames), std::move(before),
                                                 std::move(after));
    refreshAfterEffectEdit(*this);
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
}

void Director::mutateActiveLayerFxStackAtPlayhead(
    const std::function<void(std::vector<FigureFx>&)>& mutator)
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()) ||
        refuseLockedLayerEdit(*this, activeLayer))
        return;
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::map<int, LayerFxKeyframe> before = layer.layerFxKeyframes;
    if (!layer.layerFxKeyframes.count(playhead)) {
        // The new key carries on what showed before it, so only the edited colour changes.
        LayerFxKeyframe key;
        if (const LayerFxKeyframe* earlier = layer.layerFxKeyframeAtOrBefore(playhead))
            key = *earlier;
        layer.layerFxKeyframes[playhead] = key;
    }
    mutator(layer.layerFxKeyframes[playhead].fxStack);
    Undo::instance().addChangedLayerFxStacksUndo(activeLayer, std::move(before),
                                                 layer.layerFxKeyframes);
    refreshAfterEffectEdit(*this);
    updateLayerFxKeyThumbnails(*this, activeLayer, playhead);
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
}
