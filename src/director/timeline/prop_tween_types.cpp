// Tween types of the scene-property rows and moves of their keys, each one undo step.
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/edit/layer_lock.h"

#include "director/undo/undo.h"
#include "model/fx_types.h"
#include "model/interpolation_options.h"

#include <algorithm>
#include <iterator>
#include <set>

// Sends a chosen tween type to the key that the selection points at, and moves keys between
// frames. setInterpolationType decides first by propSelectionKind and only then by
// selectedPropRow, because several kinds name a key more exactly than a row does. The setters and
// moves share one shape: find the key, copy the old state, edit, record undo from the old and new
// state, then drop caches and refresh. The copy must come before the first edit and the undo after
// the last one. Edits that would change nothing return before undo is recorded.
void Director::setInterpolationType(int type)
{
    if (propSelectionKind == 3) {
        setLayerFxTweenType(type);
        return;
    }
    if (propSelectionKind == 6) {
        setWindTweenType(type);
        return;
    }
    if (propSelectionKind == 5) {
        setFxPropertyTweenType(type);
        return;
    }
    switch (selectedPropRow) {
    case 4: {
        // Row 4 holds both effect and wind keys. Wind gets the type only where the frame has a
        // wind key and no effect key; with both, or with neither, the effects take it.
        const int frame = propTweenEditAbsFrame();
        if (!sceneKeys.hasWindAt(frame) || sceneKeys.hasFxAt(frame))
            setSceneFxTweenType(type);
        else
            setWindTweenType(type);
        break;
    }
    case 3:
        setBackgroundTweenType(type);
        break;
    case 1:
        setCameraTweenType(type);
        break;
    default:
        // A property key selected on a row without tween types has nothing to set; the content
        // span takes the type otherwise.
        if (propSelectionKind != 2)
            setTweenType(type);
        break;
    }
}

void Director::setSceneFxTweenType(int type)
{
    const int frame = propTweenEditAbsFrame();
    // Taken before a key may be created below, so undoing also removes that key.
    const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    if (!sceneKeys.hasFxAt(frame)) {
        // A key made here holds the filters the frame showed, so they do not vanish from this
        // frame on. Emitters keyed on other frames stay with their own keys.
        std::set<int> ownEmitters;
        // No effect key sits on this frame, so the one before upper_bound is the key whose stack
        // is in force here.
        auto earlier = sceneKeys.fxKeys.upper_bound(frame);
        if (earlier != sceneKeys.fxKeys.begin())
            for (const SceneFx& fx : std::prev(earlier)->second)
                if (isSceneFxEmitterType(fx.type))
                    ownEmitters.insert(fx.particleEmitterId);
        std::vector<SceneFx> stack;
        // The displayed stack is already mixed for this frame, so the new key stores the
        // in-between values and the picture at this frame stays the same.
        for (SceneFx fx : getDisplayPropKeyframe(frame).sceneFx) {
            if (isSceneFxEmitterType(fx.type)) {
                // The displayed stack also contains emitters from other keys. Storing those here
                // would make this key their owner from this frame on, and later edits would land
                // here.
                if (!ownEmitters.count(fx.particleEmitterId))
                    continue;
                // The displayed flag tells whether the emitter is active on this one frame; the
                // stored entry must not inherit that passing state.
                fx.inRange = true;
            }
            stack.push_back(fx);
        }
        sceneKeys.fxKeys[frame] = std::move(stack);
    }
    for (SceneFx& fx : sceneKeys.fxAt(frame))
        if (fx.type != SceneFxInvert && !isSceneFxEmitterType(fx.type))
            fx.tweenType = type;
    // A key of emitters and Invert alone has nothing that tweens, and a key whose entries have
    // the type already stays as it was: neither is a step.
    if (sceneKeys.snapshotAt(frame) == before)
        return;
    recordPropFrameUndo(frame, before);
    invalidateFinalFrameCache();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}

void Director::setLayerFxTweenType(int type)
{
    // SelRow holds a layer index for this kind of selection, so the slots must not be read for
    // another kind.
    if (propSelectionKind != 3)
        return;
    const int layer = propSelection[SelRow];
    // A negative stored frame means none was chosen, and the playhead stands in for it.
    const int frame = propSelection[SelFrame] >= 0 ? propSelection[SelFrame] : playhead;
    // The lock is asked about last, once the layer index is known to be valid.
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || frame < 0 ||
        refuseLockedLayerEdit(*this, layer))
        return;
    auto& keys = layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    const auto key = keys.find(frame);
    if (key == keys.end() || key->second.stackTweenType == type)
        return;
    const std::map<int, LayerFxKeyframe> before = keys;
    key->second.stackTweenType = type;
    Undo::instance().addChangedLayerFxStacksUndo(layer, before, keys);
    invalidateFinalFrameCache();
    setSceneDirty();
    updateLayerFxKeyThumbnails(*this, layer, frame);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

namespace {

// Gives the clip's keys at the frame the tween type: of the named property, or of every property.
// Returns whether a key changed.
bool setFxClipKeyTweenAt(FxClip& clip, const QString& propertyId, int frame, int type)
{
    // The loops run to the end because several properties can have a key on this frame. Keys that
    // already have the type do not count as a change, so a repeated choice leaves no undo step.
    bool changed = false;
    for (FxProperty& property : clip.properties) {
        if (!propertyId.isEmpty() && property.id != propertyId)
            continue;
        for (FxValueKey& key : property.keys)
            if (key.f == frame && key.tween != type) {
                key.tween = type;
                changed = true;
            }
    }
    return changed;
}

// The `occurrence`-th entry of effect type `fxType` in a stack; null when there is none.
template <typename Fx>
Fx* stackEntryByOccurrence(std::vector<Fx>& stack, int fxType, int occurrence)
{
    // The pointer refers into the stack itself, so it must be used before the vector is resized.
    // In Grain, Vhs, Grain, occurrence 1 of Grain is the third entry.
    if (fxType < 0 || occurrence < 0)
        return nullptr;
    int seen = 0;
    for (Fx& fx : stack)
        if (fx.type == fxType && seen++ == occurrence)
            return &fx;
    return nullptr;
}

} // namespace

void Director::setFxPropertyTweenType(int type)
{
    if (propSelectionKind != 5)
        return;
    // Effect-clip keys take only the curves there are.
    type = InterpolationOptions::clampTweenType(type);
    const int layer = propSelection[SelRow];
    const int frame = propSelection[SelFrame] >= 0 ? propSelection[SelFrame] : playhead;
    const QString& propertyId = propSelectionText;
    const int fxType = propSelection[SelFxType];
    const int occurrence = propSelection[SelFxOccurrence];
    bool changed = false;

    // A negative layer stands for the scene's own effects; any other value indexes `layers`.
    if (layer < 0) {
        // Clips, next clip id and the frame's keys are all copied before the clip is looked up for
        // editing, so one undo step can restore them together.
        const std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
        const int nextIdBefore = sceneKeys.nextSceneFxClipId;
        const PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
        if (FxClip* clip = fxClipForTimelineKey(propSelection[SelClipId], layer))
            changed = setFxClipKeyTweenAt(*clip, propertyId, frame, type);
        // An empty property id means that the whole effect is selected, so the matching entry in
        // the frame's key stack gets the type along with the clip's keys.
        if (propertyId.isEmpty()) {
            auto key = sceneKeys.fxKeys.find(frame);
            if (key != sceneKeys.fxKeys.end())
                if (SceneFx* fx = stackEntryByOccurrence(key->second, fxType, occurrence))
                    if (fx->type != SceneFxInvert && !isSceneFxEmitterType(fx->type) &&
                        fx->tweenType != type) {
                        fx->tweenType = type;
                        changed = true;
                    }
        }
        if (changed)
            Undo::instance().addChangedPropKeyframesUndo(
                {frame}, {before}, {sceneKeys.snapshotAt(frame)}, clipsBefore, nextIdBefore,
                sceneKeys.sceneFxClips, sceneKeys.nextSceneFxClipId);
    } else if (layer < static_cast<int>(layers.size()) && !refuseLockedLayerEdit(*this, layer)) {
        Layer& target = layers[static_cast<std::size_t>(layer)];
        const std::map<int, LayerFxKeyframe> keysBefore = target.layerFxKeyframes;
        const std::vector<FxClip> clipsBefore = target.fxClips;
        const int nextIdBefore = target.nextFxClipId;
        if (FxClip* clip = fxClipForTimelineKey(propSelection[SelClipId], layer))
            changed = setFxClipKeyTweenAt(*clip, propertyId, frame, type);
        if (propertyId.isEmpty()) {
            auto key = target.layerFxKeyframes.find(frame);
            // A layer key has one tween type for its whole stack, so fxType and occurrence play no
            // part here.
            if (key != target.layerFxKeyframes.end() && key->second.stackTweenType != type) {
                key->second.stackTweenType = type;
                changed = true;
            }
        }
        if (changed)
            Undo::instance().addChangedLayerFxStacksUndo(layer, keysBefore, target.layerFxKeyframes,
                                                         clipsBefore, nextIdBefore, target.fxClips,
                                                         target.nextFxClipId);
    }
    // An invalid index, a locked layer, a missing key and an unchanged type all end here, with no
    // undo and no refresh.
    if (!changed)
        return;
    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

// Returns true only if a key was moved; each refusal comes before the first change.
bool Director::moveLayerFxKeyframe(int layer, int from, int to)
{
    if (from == to || layer < 0 || from < 0 || to < 0 || layer >= static_cast<int>(layers.size()) ||
        refuseLockedLayerEdit(*this, layer))
        return false;
    auto& keys = layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    const auto key = keys.find(from);
    if (key == keys.end())
        return false;
    const std::map<int, LayerFxKeyframe> before = keys;
    // The contents are moved out first because erasing the entry invalidates `key`.
    LayerFxKeyframe moved = std::move(key->second);
    keys.erase(key);
    // A key already at the target is overwritten. Undo can bring it back because `before` holds
    // the whole map.
    keys[to] = std::move(moved);
    Undo::instance().addChangedLayerFxStacksUndo(layer, before, keys);
    invalidateFinalFrameCache();
    setSceneDirty();
    updateLayerFxKeyThumbnails(*this, layer, from);
    updateLayerFxKeyThumbnails(*this, layer, to);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    return true;
}

void Director::movePropKeyframe(int row, int from, int to, bool withWind)
{
    // Row 2 works on sound clips, which have their own store and undo call, so it is finished here
    // and never reaches the key snapshots below.
    if (row == 2) {
        // A clip dragged before the scene's start starts at frame 0.
        to = std::max(to, 0);
        // Compared after clamping: a clip at 0 dragged to -5 ends at 0, equals `from` and records
        // nothing.
        if (from < 0 || from == to)
            return;
        SoundClip* clip = soundClips.findFirstAt(from);
        if (!clip)
            return;
        const SoundClipStore before = soundClips;
        clip->start = to;
        // The id is copied while the pointer is fresh, so the selection below does not depend on
        // it.
        const int id = clip->id;
        Undo::instance().addChangedSoundClipsUndo(before, soundClips);
        selectSoundClip(id);
        invalidateSoundTrackCache();
        invalidateFinalFrameCache();
        setSceneDirty();
        updateViews(false);
        updateProperties();
        return;
    }
    // Unlike a sound clip, a key dragged to a negative frame is refused instead of clamped.
    if (from < 0 || to < 0 || from == to)
        return;
    // Both frames are captured because the move can also change what the target frame held.
    const PropKeyframeFrameSnapshot fromBefore = sceneKeys.snapshotAt(from);
    const PropKeyframeFrameSnapshot toBefore = sceneKeys.snapshotAt(to);
    switch (row) {
    case 4: {
        // Effects and wind move independently: one of them is enough for the move to go ahead.
        // With withWind false, a wind key stays at `from`.
        const bool fx = sceneKeys.hasFxAt(from);
        const bool wind = withWind && sceneKeys.hasWindAt(from);
        if (!fx && !wind)
            return;
        if (fx) {
            // The copy reads the key at `from`, so it must come before the erase.
            sceneKeys.copyFxTo(from, to);
            sceneKeys.eraseFxAt(from);
        }
        if (wind) {
            sceneKeys.copyWindTo(from, to);
            sceneKeys.eraseWindAt(from);
        }
        break;
    }
    case 1:
        // Returning here leaves the scene untouched and skips the undo step recorded after the
        // switch.
        if (!sceneKeys.hasCameraAt(from))
            return;
        sceneKeys.copyCameraTo(from, to);
        sceneKeys.eraseCameraAt(from);
        invalidateCameraPreviewOnions();
        break;
    case 3:
        if (!sceneKeys.hasBackgroundAt(from))
            return;
        sceneKeys.copyBackgroundTo(from, to);
        sceneKeys.eraseBackgroundAt(from);
        break;
    default:
        return;
    }
    Undo::instance().addMoveSoundOrCameraUndo(fromBefore, toBefore, sceneKeys.snapshotAt(from),
                                              sceneKeys.snapshotAt(to), from, to);
    invalidateFinalFrameCache();
    if (row == 3) {
        // The thumbnails are drawn over the background: the stretch the key left now shows the
        // key before it, the stretch it reaches shows the moved key.
        updateBackgroundAffectedThumbnails(from);
        updateBackgroundAffectedThumbnails(to);
    }
    setSceneDirty();
    updateViews(false);
    updateProperties();
}
