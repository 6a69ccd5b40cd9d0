// The settings of a tween span (its length, tween type and step amount), and the undo step that
// puts back everything a shift of keys moved.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "director/undo/key_shift_undo.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"

#include <algorithm>
#include <functional>
#include <optional>

KeyShiftUndo::KeyShiftUndo(const Director& d, std::vector<int> layers)
    : sceneKeysBefore(d.sceneKeys), markersBefore(d.timelineMarkers),
      thumbnailsBefore(d.thumbnails), soundBefore(d.soundClips)
{
    for (int index : layers) {
        if (index < 0 || index >= static_cast<int>(d.layers.size()))
            continue;
        const Layer& layer = d.layers[static_cast<std::size_t>(index)];
        layersBefore.push_back({index, d.captureLayerMapSnapshot(index), layer.layerFxKeyframes,
                                layer.fxClips, layer.nextFxClipId});
    }
}

KeyShiftUndo::KeyShiftUndo(const std::vector<Layer>& layers, const PropKeyframeStore& sceneKeys,
                           const std::map<int, TimelineMarker>& markers,
                           const std::map<int, QPixmap>& thumbnails, const SoundClipStore& sound)
    : sceneKeysBefore(sceneKeys), markersBefore(markers), thumbnailsBefore(thumbnails),
      soundBefore(sound)
{
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const Layer& layer = layers[index];
        Director::LayerMapSnapshot map;
        map.keys.reserve(layer.frames.size());
        map.frames.reserve(layer.frames.size());
        for (const auto& [key, frame] : layer.frames) {
            map.keys.push_back(key);
            map.frames.push_back(frame);
        }
        layersBefore.push_back({static_cast<int>(index), std::move(map), layer.layerFxKeyframes,
                                layer.fxClips, layer.nextFxClipId});
    }
}

void KeyShiftUndo::commit(Director& d) const
{
    Undo& undo = Undo::instance();
    int records = 0;
    // The first record also carries the scene-wide items; the later ones only their layer.
    for (const LayerBefore& before : layersBefore) {
        if (before.index >= static_cast<int>(d.layers.size()))
            continue;
        const Layer& layer = d.layers[static_cast<std::size_t>(before.index)];
        Director::LayerMapSnapshot after = d.captureLayerMapSnapshot(before.index);
        const bool first = records == 0;
        if (!first && after.keys == before.map.keys && layer.fxClips == before.fxClips)
            continue;
        undo.addReplaceLayerUndo(before.map.keys, before.map.frames, std::move(after.keys),
                                 std::move(after.frames), before.index, sceneKeysBefore,
                                 d.sceneKeys, first, first ? markersBefore : d.timelineMarkers,
                                 d.timelineMarkers, first ? thumbnailsBefore : d.thumbnails,
                                 d.thumbnails, soundBefore, d.soundClips, first);
        undo.setUndoPosition(records == 0 ? static_cast<int>(UndoStepPosition::First)
                                          : static_cast<int>(UndoStepPosition::Middle));
        ++records;
        if (layer.fxClips != before.fxClips) {
            undo.addChangedLayerFxStacksUndo(before.index, before.fxKeys, layer.layerFxKeyframes,
                                             before.fxClips, before.nextFxClipId, layer.fxClips,
                                             layer.nextFxClipId);
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Middle));
            ++records;
        }
    }
    if (records == 1)
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::Alone));
    else if (records > 1)
        undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
}

namespace {

bool spanLayerValid(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

// Gives one key n in-between frames by moving everything behind its span; false when it had
// them already, and for the layer's last key, whose span nothing follows to move.
bool resizeSpan(Director& d, int key, int layer, int n)
{
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    if (frames.upper_bound(key) == frames.end())
        return false;
    const int current = d.getTweenFrames(key, layer);
    if (current == n)
        return false;
    d.shiftSingleLayerFrameKeys(layer, key + current + 1, n - current);
    d.shiftThumbnailKeys(key + current + 1, n - current);
    return true;
}

// The span one selected frame names: the current key, except where the two have come apart
// (a drag select leaves the current key on the selected key, and the next refresh of the options
// bar puts it back on the playhead's key while the selected key stays drawn selected). Then the
// key drawn selected is the one the person aims at, as Delete acts on it. A frame selected on
// the sound row is not a content key, whatever its number.
int singleSelectedSpanKey(const Director& d)
{
    const int selected = d.selectedFrames.front();
    if (selected != d.currentFrame && d.propSelectionKind != 2 && d.activeLayer >= 0 &&
        d.activeLayer < static_cast<int>(d.layers.size()) &&
        d.layers[static_cast<std::size_t>(d.activeLayer)].frames.count(selected) > 0)
        return selected;
    return d.currentFrame;
}

// Selected frames (several) that are keys of the layer, or the selected span's key when one
// frame is selected.
std::vector<int> keysToSet(const Director& d)
{
    std::vector<int> keys;
    if (d.selectedFrames.size() == 1) {
        keys.push_back(singleSelectedSpanKey(d));
        return keys;
    }
    for (int frame : d.selectedFrames)
        keys.push_back(frame);
    return keys;
}

// Writes a span setting into the keys to set; whether any of them held another value.
bool setSpanField(Director& d, int Frame::*field, int value)
{
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    bool changed = false;
    for (int key : keysToSet(d)) {
        auto it = frames.find(key);
        if (it == frames.end() || it->second.*field == value)
            continue;
        it->second.*field = value;
        changed = true;
    }
    return changed;
}

} // namespace

void Director::setTweenFrames(int key, int layer, int count, bool allSelected, bool withUndo)
{
    invalidateFinalFrameCache();
    // A step of its own is what a person's edit asks for (the Properties field, the strip's
    // drag); the holds other commands reset on their way passed their own gate.
    if (!spanLayerValid(*this, layer) || (withUndo && refuseLockedLayerEdit(*this, layer)))
        return;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(key);
    if (it == frames.end() || std::next(it) == frames.end())
        return;
    const int n = std::max(count, 0);

    std::optional<KeyShiftUndo> record;
    if (withUndo)
        record.emplace(*this, std::vector<int>{layer});

    bool moved = false;
    if (allSelected && selectedFrames.size() > 1) {
        // Latest first, so that moving the keys behind one never moves a selected key to come.
        std::vector<int> selected;
        for (int frame : selectedFrames) {
            if (frames.count(frame) > 0)
                selected.push_back(frame);
        }
        std::sort(selected.begin(), selected.end(), std::greater<int>());
        selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
        for (int s : selected)
            moved = resizeSpan(*this, s, layer, n) || moved;
    } else {
        moved = resizeSpan(*this, key, layer, n);
    }

    // Spans that already had that length are no step and leave the scene unmodified.
    if (record && moved)
        record->commit(*this);
    updateProperties();
    updateViews(false);
    if (moved)
        setSceneDirty();
    invalidateSoundTrackCache();
}

void Director::tweenFramesChanged(int count)
{
    setTweenFrames(currentFrame, activeLayer, count, true, true);
}

void Director::setTweenType(int type)
{
    // Rows 1 (camera), 3 (background) and 4 (scene effects) and the effect rows keep their own
    // keys; their tween types change with those keys, not the layer's.
    const bool propertyRow = (propSelectionKind == 2 && selectedPropRow != 2) ||
                             propSelectionKind == 3 || propSelectionKind == 5 ||
                             propSelectionKind == 6;
    if (propertyRow) {
        setInterpolationType(type);
        return;
    }
    if (!spanLayerValid(*this, activeLayer) || refuseLockedLayerEdit(*this, activeLayer))
        return;
    const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
    // Keys that already had the type, or a selection without keys, are no step and no change.
    if (!setSpanField(*this, &Frame::tweenType, type)) {
        updateViews(false);
        return;
    }
    commitLayerMapReplaceUndo(activeLayer, before);
    invalidateFinalFrameCacheForFrames(selectedFrames);
    updateViews(false);
    setSceneDirty();
    invalidateSoundTrackCache();
}

void Director::setTweenStepAmount(int amount, bool dragging)
{
    if (!spanLayerValid(*this, activeLayer) || refuseLockedLayerEdit(*this, activeLayer))
        return;
    LayerMapSnapshot before;
    if (dragging) {
        if (!tweenStepDragBefore)
            tweenStepDragBefore = captureLayerMapSnapshot(activeLayer);
    } else if (tweenStepDragBefore) {
        before = std::move(*tweenStepDragBefore);
        tweenStepDragBefore.reset();
    } else {
        before = captureLayerMapSnapshot(activeLayer);
    }

    const bool changed = setSpanField(*this, &Frame::tweenStepAmount, std::clamp(amount, 1, 10));
    // A release that leaves every key as the drag found it is no step and no change.
    const bool recorded = !dragging && commitLayerMapReplaceUndo(activeLayer, before);
    invalidateFinalFrameCacheForFrames(selectedFrames);
    updateViews(dragging);
    if (dragging ? changed : recorded)
        setSceneDirty();
    invalidateSoundTrackCache();
}
