// Undo and redo: replaying the records of the history into Director.
#include "director/undo/undo.h"

#include "director/clips/character_handles_preview.h"
#include "director/core/director.h"
#include "director/core/thumbnail_keys.h"
#include "director/physics/live_physics.h"
#include "director/timeline/layer_stack.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "tools/tool.h"

namespace {

bool validLayer(const Director& d, int index)
{
    return index >= 0 && index < static_cast<int>(d.layers.size());
}

Layer& layerAt(Director& d, int index)
{
    return d.layers[static_cast<std::size_t>(index)];
}

void writeFrame(Layer& layer, int key, const Frame& frame)
{
    auto it = layer.frames.find(key);
    if (it == layer.frames.end())
        layer.frames.emplace(key, frame);
    else
        it->second = frame;
}

void removeKey(Director& d, Layer& layer, int key)
{
    layer.frames.erase(key);
    d.thumbnails.erase(key);
}

void cameraSync(UndoReplayCalls& calls, int frame)
{
    calls.setStopMotionCameraAt(frame);
    calls.setStopMotionHostFrame(frame);
    calls.setPlayheadAt(frame, true, false);
}

// After a layer came, went or moved: nothing stays selected, the active layer's key under the
// playhead is read again (made the one selected frame when another layer became active, whose
// keys the old selection does not name), and everything drawn from the layer list is redone.
void layerListRefresh(Director& d, bool otherLayer)
{
    settleAfterLayerStackChange(d, otherLayer);
    d.updateLayerActions();
    d.invalidateFinalFrameCache();
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (d.advancedTimeline)
        d.advancedTimeline->refresh();
    d.updateViews(false);
}

void onionRefresh(Director& d)
{
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
}

int clampedActiveLayer(const Director& d, int active)
{
    if (active < 0)
        return 0;
    const int last = static_cast<int>(d.layers.size()) - 1;
    return std::max(0, std::min(active, last));
}

void moveLayer(Director& d, int from, int to)
{
    const int count = static_cast<int>(d.layers.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count)
        return;
    Layer moved = d.layers[static_cast<std::size_t>(from)];
    d.layers.erase(d.layers.begin() + from);
    d.layers.insert(d.layers.begin() + to, moved);
    if (d.advancedTimeline)
        d.advancedTimeline->layerMoved(from, to);
}

// Puts the record's layer back at its index; a shorter list takes it at its end rather than past
// it. Answers where it went, -1 for a record without an index.
int insertRecordedLayer(Director& d, const UndoItem& r)
{
    if (r.layerIndex < 0)
        return -1;
    const int at = std::min(r.layerIndex, static_cast<int>(d.layers.size()));
    d.layers.insert(d.layers.begin() + at, r.layer);
    if (d.advancedTimeline)
        d.advancedTimeline->layerInserted(at);
    return at;
}

bool eraseRecordedLayer(Director& d, const UndoItem& r)
{
    if (!validLayer(d, r.layerIndex))
        return false;
    d.layers.erase(d.layers.begin() + r.layerIndex);
    if (d.advancedTimeline)
        d.advancedTimeline->layerRemoved(r.layerIndex);
    return true;
}

// The layer stack change of a delete, a move or a duplicate, taken back (`before`) or made again.
// Undone, the layer active before the step is active again; redone, the same layer becomes active
// as the command made so. Answers whether the active layer is now another one than before.
bool replayLayerStackChange(Director& d, const UndoItem& r, bool before)
{
    const int active = d.activeLayer;
    int same = active; // where the layer active before stands afterwards
    switch (r.kind) {
    case UndoKind::DeleteLayer:
        if (before) {
            if (const int at = insertRecordedLayer(d, r); at >= 0) {
                same = layerIndexAfterInsert(active, at);
                d.activeLayer = clampedActiveLayer(d, r.activeLayerBefore);
            }
        } else if (eraseRecordedLayer(d, r)) {
            same = layerIndexAfterErase(active, r.layerIndex);
            d.activeLayer = activeLayerAfterErase(d, active);
        }
        break;
    case UndoKind::MoveLayer: {
        // The record holds the move's start in layerIndex and its end in fromPosition.
        const int count = static_cast<int>(d.layers.size());
        const int from = before ? r.fromPosition : r.layerIndex;
        const int to = before ? r.layerIndex : r.fromPosition;
        if (from == to || from < 0 || to < 0 || from >= count || to >= count)
            break;
        moveLayer(d, from, to);
        same = layerIndexAfterMove(active, from, to);
        d.activeLayer = before ? clampedActiveLayer(d, r.activeLayerBefore) : same;
        break;
    }
    case UndoKind::DuplicateLayer:
        if (before) {
            if (eraseRecordedLayer(d, r)) {
                same = layerIndexAfterErase(active, r.layerIndex);
                // Without a record of it, the layer the copy was made from.
                const int back = r.activeLayerBefore >= 0 ? r.activeLayerBefore
                                 : same >= 0              ? same
                                                          : r.layerIndex - 1;
                d.activeLayer = clampedActiveLayer(d, back);
            }
        } else if (const int at = insertRecordedLayer(d, r); at >= 0) {
            same = layerIndexAfterInsert(active, at);
            d.activeLayer = activeLayerAfterDuplicate(d, at, active);
        }
        break;
    default:
        break;
    }
    forgetLivePhysicsForLayerStack(d);
    return d.activeLayer != same;
}

// Shared by undo and redo of the kinds whose two directions differ only in the state used.
void applyFrameChange(Director& d, UndoReplayCalls& calls, const UndoItem& r, bool before)
{
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        writeFrame(layer, r.frameIndex, before ? r.frameBefore : r.frameAfter);
        if (r.includesLayerFxClips) {
            layer.fxClips = before ? r.layerFxClipsBefore : r.layerFxClipsAfter;
            layer.nextFxClipId = before ? r.layerFxNextClipIdBefore : r.layerFxNextClipIdAfter;
        }
        d.invalidateFinalFrameCacheForKeyChange(r.frameIndex);
        const std::vector<Frame>& extra = before ? r.changedFramesBefore : r.changedFramesAfter;
        const std::size_t count = std::min(extra.size(), r.changedFrameIndices.size());
        for (std::size_t i = 0; i < count; ++i) {
            const int key = r.changedFrameIndices[i];
            writeFrame(layer, key, extra[i]);
            d.updateThumbnail(key);
            d.invalidateFinalFrameCacheForKeyChange(key);
        }
        d.currentFrame = r.frameIndex;
    }
    d.verifyFigureSelection();
    // Both ways: the thumbnails are kept apart from the frames, so an undo that puts the frame
    // back leaves the changed picture in the strip otherwise.
    d.updateThumbnail(r.frameIndex);
    d.updateViews(false);
    const int camera = before ? r.fromPosition : r.toPosition;
    if (camera >= 0)
        cameraSync(calls, camera);
}

void applyChangedFrames(Director& d, const UndoItem& r, bool before)
{
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        int strokeSegment = -1;
        QString strokeId;
        const bool onActive = r.layerIndex == d.activeLayer;
        if (onActive)
            strokeId = d.activeDrawingStrokeIdForUndo(&strokeSegment);
        const std::vector<Frame>& frames = before ? r.changedFramesBefore : r.changedFramesAfter;
        const std::size_t count = std::min(frames.size(), r.changedFrameIndices.size());
        std::vector<int> written;
        for (std::size_t i = 0; i < count; ++i) {
            const int key = r.changedFrameIndices[i];
            writeFrame(layer, key, frames[i]);
            // The in-betweens before the key tween toward it: a replay marks nothing dirty,
            // so they would keep the pose they were cached with.
            d.invalidateFinalFrameCacheForKeyChange(key);
            written.push_back(key);
        }
        // Many keys' thumbnails come from the event loop, as after the edit itself.
        if (written.size() == 1)
            d.updateThumbnail(written.front());
        else if (!written.empty())
            d.deferThumbnailUpdates(written);
        if (onActive && !strokeId.isNull())
            d.retargetActiveDrawingStrokeById(strokeSegment, strokeId);
        if (r.characterPartIndex >= 0)
            d.setCharacterPartOffset(r.characterPartIndex,
                                     before ? r.partOffsetBefore : r.partOffsetAfter);
        if (before) {
            for (int key : r.storedFrameIndices) {
                removeKey(d, layer, key);
                d.invalidateFinalFrameCacheForFrame(key);
            }
        } else {
            const std::size_t stored = std::min(r.storedFrames.size(), r.storedFrameIndices.size());
            for (std::size_t i = 0; i < stored; ++i)
                writeFrame(layer, r.storedFrameIndices[i], r.storedFrames[i]);
            for (int key : r.storedFrameIndices) {
                d.updateThumbnail(key);
                d.invalidateFinalFrameCacheForKeyChange(key);
            }
        }
    }
    if (r.libraryInsert) {
        d.playhead = r.frameIndex;
        d.currentFrame = r.frameIndex;
        d.displayFrame = r.frameIndex;
        // The selected key follows, as after a click on that frame: left on the key the person
        // had moved to, a Delete would remove that key and not the one shown.
        d.setPlayheadAt(r.frameIndex, true, false);
    }
    onionRefresh(d);
}

// Whether putting the snapshot at the frame changes the background key there.
bool backgroundKeyDiffers(const Director& d, int frame, const PropKeyframeFrameSnapshot& snapshot)
{
    const auto held = d.sceneKeys.backgroundKeys.find(frame);
    if (held == d.sceneKeys.backgroundKeys.end())
        return snapshot.background.has_value();
    return !snapshot.background || !(*snapshot.background == held->second);
}

// The strip's thumbnails are drawn over the background: those the changed keys show behind are
// drawn again, once the keys are back.
void redrawBackgroundThumbnails(Director& d, const std::vector<int>& frames)
{
    for (int frame : frames)
        d.updateBackgroundAffectedThumbnails(frame);
}

void applyPropKeyframes(Director& d, const UndoItem& r, bool before)
{
    const auto& snapshots = before ? r.propKeysBefore : r.propKeysAfter;
    const std::size_t count = std::min(snapshots.size(), r.propKeyFrames.size());
    bool windChanged = false;
    std::vector<int> backgroundFrames;
    for (std::size_t i = 0; i < count; ++i) {
        if (backgroundKeyDiffers(d, r.propKeyFrames[i], snapshots[i]))
            backgroundFrames.push_back(r.propKeyFrames[i]);
        const auto shown = d.sceneKeys.windKeys.find(r.propKeyFrames[i]);
        const std::optional<WindKeyframe> windNow =
            shown == d.sceneKeys.windKeys.end() ? std::nullopt
                                                : std::optional<WindKeyframe>(shown->second);
        windChanged = windChanged || windNow != snapshots[i].wind;
        d.sceneKeys.applySnapshot(r.propKeyFrames[i], snapshots[i]);
        d.invalidateFinalFrameCacheForFrame(r.propKeyFrames[i]);
    }
    // A wind key reaches every frame from the wind key before it on, through the bone dynamics
    // that every later frame carries forward.
    if (windChanged)
        d.invalidateFinalFrameCache();
    if (r.includesSceneWind) {
        const SceneWindState& wind = before ? r.sceneWindBefore : r.sceneWindAfter;
        d.sceneWindAngle = wind.angle;
        d.sceneWindStrength = wind.strength;
        d.sceneWindTurbulence = wind.turbulence;
        d.invalidateFinalFrameCache();
    }
    if (r.includesSceneFxClips) {
        d.sceneKeys.sceneFxClips = before ? r.sceneFxClipsBefore : r.sceneFxClipsAfter;
        d.sceneKeys.nextSceneFxClipId =
            before ? r.sceneFxNextClipIdBefore : r.sceneFxNextClipIdAfter;
        d.invalidateFinalFrameCache();
    }
    d.invalidateSoundTrackCache();
    redrawBackgroundThumbnails(d, backgroundFrames);
    d.updateViews(false);
}

void applyMarkers(Director& d, const UndoItem& r, bool before)
{
    const auto& states = before ? r.markerStatesBefore : r.markerStatesAfter;
    for (std::size_t i = 0; i < r.markerFrames.size(); ++i) {
        const int frame = r.markerFrames[i];
        if (i < states.size() && states[i].has_value())
            d.timelineMarkers[frame] = *states[i];
        else
            d.timelineMarkers.erase(frame);
    }
    d.updateViews(false);
}

void applyReplaceLayer(Director& d, UndoReplayCalls& calls, const UndoItem& r, bool before)
{
    d.invalidateFinalFrameCache();
    const std::vector<int>& keys = before ? r.storedFrameIndices : r.changedFrameIndices;
    const std::vector<Frame>& frames = before ? r.storedFrames : r.changedFramesAfter;
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        layer.frames.clear();
        const std::size_t count = std::min(keys.size(), frames.size());
        for (std::size_t i = 0; i < count; ++i)
            writeFrame(layer, keys[i], frames[i]);
    }
    if (r.includesSceneKeys) {
        d.sceneKeys = before ? r.sceneKeysBefore : r.sceneKeysAfter;
        d.timelineMarkers = before ? r.markersBefore : r.markersAfter;
        d.thumbnails = before ? r.thumbnailsBefore : r.thumbnailsAfter;
    }
    if (r.includesSoundClips) {
        d.soundClips = before ? r.soundClipsBefore : r.soundClipsAfter;
        d.invalidateSoundTrackCache();
    }
    if (!r.includesSceneKeys && validLayer(d, r.layerIndex)) {
        for (int key : keys)
            d.updateThumbnail(key);
    }
    if (d.frameViewer)
        d.frameViewer->updateSize();
    const int camera = before ? r.fromPosition : r.toPosition;
    if (camera >= 0)
        cameraSync(calls, camera);
    d.updateViews(false);
}

void applyLayerFx(Director& d, const UndoItem& r, bool before)
{
    std::vector<int> changedKeys;
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        const std::map<int, LayerFxKeyframe>& target =
            before ? r.layerFxKeyframesBefore : r.layerFxKeyframesAfter;
        // The keys that come, go or change, for the thumbnails that show them.
        for (const auto& [frame, key] : layer.layerFxKeyframes) {
            const auto other = target.find(frame);
            if (other == target.end() || !(other->second == key))
                changedKeys.push_back(frame);
        }
        for (const auto& entry : target)
            if (!layer.layerFxKeyframes.count(entry.first))
                changedKeys.push_back(entry.first);
        layer.layerFxKeyframes = target;
        if (r.includesLayerFxClips) {
            layer.fxClips = before ? r.layerFxClipsBefore : r.layerFxClipsAfter;
            layer.nextFxClipId = before ? r.layerFxNextClipIdBefore : r.layerFxNextClipIdAfter;
        }
    }
    d.invalidateFinalFrameCache();
    for (int frame : changedKeys)
        updateLayerFxKeyThumbnails(d, r.layerIndex, frame);
    onionRefresh(d);
}

void applyClipHandles(Director& d, const UndoItem& r, bool before)
{
    if (r.includesClipFit) {
        if (before)
            d.setClipFit(r.clipGroupId, r.clipLengthBefore, r.clipWidthBefore, r.clipOriginBefore);
        else
            d.setClipFit(r.clipGroupId, r.clipLengthAfter, r.clipWidthAfter, r.clipOriginAfter);
    }
    if (before)
        d.setClipDefaultHandles(r.clipGroupId, r.handleStartBefore, r.handleEndBefore);
    else
        d.setClipDefaultHandles(r.clipGroupId, r.handleStartAfter, r.handleEndAfter);
}

void applySoundClips(Director& d, const UndoItem& r, bool before)
{
    d.soundClips = before ? r.soundClipsBefore : r.soundClipsAfter;
    d.invalidateSoundTrackCache();
    d.updateViews(false);
}

void applySceneKeyMove(Director& d, const UndoItem& r, bool before)
{
    const bool windMoved = r.sourceKeysBefore.wind || r.targetKeysBefore.wind ||
                           r.sourceKeysAfter.wind || r.targetKeysAfter.wind;
    const PropKeyframeFrameSnapshot& source = before ? r.sourceKeysBefore : r.sourceKeysAfter;
    const PropKeyframeFrameSnapshot& target = before ? r.targetKeysBefore : r.targetKeysAfter;
    std::vector<int> backgroundFrames;
    if (backgroundKeyDiffers(d, r.fromPosition, source))
        backgroundFrames.push_back(r.fromPosition);
    if (backgroundKeyDiffers(d, r.toPosition, target))
        backgroundFrames.push_back(r.toPosition);
    d.sceneKeys.applySnapshot(r.fromPosition, source);
    d.sceneKeys.applySnapshot(r.toPosition, target);
    d.invalidateFinalFrameCacheForFrame(r.fromPosition);
    d.invalidateFinalFrameCacheForFrame(r.toPosition);
    if (windMoved)
        d.invalidateFinalFrameCache();
    d.invalidateSoundTrackCache();
    redrawBackgroundThumbnails(d, backgroundFrames);
    d.updateViews(false);
}

// Undo takes the run back from where it landed to where it stood; redo moves it again.
void applyMoveFrames(Director& d, UndoReplayCalls& calls, const UndoItem& r, bool before)
{
    if (!validLayer(d, r.layerIndex))
        return;
    d.activeLayer = r.layerIndex;
    d.selectedFrames.clear();
    const int a = r.fromPosition;
    const int b = r.toPosition;
    const int n = r.moveCount;
    int start = a;
    int target = b;
    if (before) {
        if (a < b) {
            start = std::max(0, b - n);
            target = a;
        } else {
            start = b;
            target = a + n;
        }
    }
    for (int k = 0; k < n; ++k)
        d.selectedFrames.push_back(d.keyframeAbsFromSeqIndex(r.layerIndex, start + k));
    calls.moveFrames(target, false);
}

void applyInsertFrames(Director& d, const UndoItem& r, bool before)
{
    d.invalidateFinalFrameCache();
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        if (before) {
            for (int key : r.storedFrameIndices)
                removeKey(d, layer, key);
            d.currentFrame = r.frameIndex;
        } else {
            const std::size_t count = std::min(r.storedFrames.size(), r.storedFrameIndices.size());
            for (std::size_t i = 0; i < count; ++i)
                writeFrame(layer, r.storedFrameIndices[i], r.storedFrames[i]);
        }
    }
    d.updateViews(false);
}

void undoDeletedFrames(Director& d, const UndoItem& r)
{
    d.invalidateFinalFrameCache();
    if (validLayer(d, r.layerIndex) && !r.storedFrameIndices.empty()) {
        Layer& layer = layerAt(d, r.layerIndex);
        const std::size_t count = std::min(r.storedFrames.size(), r.storedFrameIndices.size());
        for (std::size_t i = count; i-- > 0;)
            writeFrame(layer, r.storedFrameIndices[i], r.storedFrames[i]);
        d.selectedFrames = r.storedFrameIndices;
        d.currentFrame = r.storedFrameIndices.front();
        d.lastClicked = 1;
    }
    if (d.frameViewer)
        d.frameViewer->updateSize();
    d.updateViews(false);
}

void redoDeletedFrames(Director& d, UndoReplayCalls& calls, const UndoItem& r)
{
    if (!validLayer(d, r.layerIndex) || r.storedFrameIndices.empty())
        return;
    d.activeLayer = r.layerIndex;
    d.selectedFrames = r.storedFrameIndices;
    d.currentFrame = r.storedFrameIndices.front();
    d.lastClicked = 1;
    d.invalidateFinalFrameCache();
    calls.deleteSomething(true);
}

void undoNewFrame(Director& d, UndoReplayCalls& calls, const UndoItem& r)
{
    d.invalidateFinalFrameCache();
    if (validLayer(d, r.layerIndex)) {
        Layer& layer = layerAt(d, r.layerIndex);
        removeKey(d, layer, r.frameIndex);
        int next = 0;
        if (!layer.frames.empty()) {
            auto it = layer.frames.lower_bound(r.frameIndex);
            next = it == layer.frames.begin() ? layer.frames.begin()->first : std::prev(it)->first;
        }
        d.currentFrame = next;
        d.selectedFrames = {next};
    }
    if (r.fromPosition >= 0) {
        cameraSync(calls, r.fromPosition);
    } else if (d.frameViewer) {
        d.frameViewer->updateSize();
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    }
    if (d.frameViewer)
        d.frameViewer->updateSize();
    d.updateViews(false);
}

void redoNewFrame(Director& d, UndoReplayCalls& calls, const UndoItem& r)
{
    d.invalidateFinalFrameCache();
    if (validLayer(d, r.layerIndex)) {
        writeFrame(layerAt(d, r.layerIndex), r.frameIndex, r.frameAfter);
        d.currentFrame = r.frameIndex;
        d.selectedFrames = {r.frameIndex};
        if (d.frameViewer) {
            d.frameViewer->updateSize();
            d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(r.layerIndex, r.frameIndex));
        }
    }
    if (r.toPosition >= 0)
        cameraSync(calls, r.toPosition);
    d.updateViews(false);
}

// One record replayed in either direction: `before` restores the state the record began from
// (undo), otherwise the state it ended in (redo).
void replayRecord(Director& d, UndoReplayCalls& calls, const UndoItem& r, bool before)
{
    switch (r.kind) {
    case UndoKind::None:
        break;
    case UndoKind::FrameChange:
        applyFrameChange(d, calls, r, before);
        break;
    case UndoKind::DeletedFrames:
        if (before)
            undoDeletedFrames(d, r);
        else
            redoDeletedFrames(d, calls, r);
        break;
    case UndoKind::NewFrame:
        if (before)
            undoNewFrame(d, calls, r);
        else
            redoNewFrame(d, calls, r);
        break;
    case UndoKind::MoveFrames:
        applyMoveFrames(d, calls, r, before);
        break;
    case UndoKind::InsertFrames:
        applyInsertFrames(d, r, before);
        break;
    case UndoKind::MoveSoundOrCamera:
        applySceneKeyMove(d, r, before);
        break;
    case UndoKind::ChangedFrames:
        applyChangedFrames(d, r, before);
        break;
    case UndoKind::PropKeyframes:
        applyPropKeyframes(d, r, before);
        break;
    case UndoKind::TimelineMarkers:
        applyMarkers(d, r, before);
        break;
    case UndoKind::ReplaceLayer:
        applyReplaceLayer(d, calls, r, before);
        break;
    case UndoKind::DeleteLayer:
    case UndoKind::MoveLayer:
        layerListRefresh(d, replayLayerStackChange(d, r, before));
        break;
    case UndoKind::DuplicateLayer:
        layerListRefresh(d, replayLayerStackChange(d, r, before));
        if (const int camera = before ? r.fromPosition : r.toPosition; camera >= 0)
            cameraSync(calls, camera);
        break;
    case UndoKind::LayerFxStacks:
        applyLayerFx(d, r, before);
        break;
    case UndoKind::MorphRename:
        if (before)
            d.undoMorphChannelRename(r.oldChannelName, r.newChannelName);
        else
            d.redoMorphChannelRename(r.oldChannelName, r.newChannelName);
        d.invalidateFinalFrameCache();
        onionRefresh(d);
        break;
    case UndoKind::ClipDefaultHandles:
        applyClipHandles(d, r, before);
        break;
    case UndoKind::SoundClips:
        applySoundClips(d, r, before);
        break;
    case UndoKind::CharacterClips:
        restoreCharacterClips(d, before ? r.characterClipsBefore : r.characterClipsAfter);
        // Undone, the handles the clip handles tool worked out are shown again, as when it was
        // chosen; redone, the document holds them.
        if (d.characterWorkspaceActive && d.currentTool == kClipHandlesToolId)
            refreshCharacterHandlesPreview(d);
        break;
    }
}

} // namespace

void Undo::applyExtras(const UndoItem& r, bool before)
{
    Director& d = *director;
    // A record carries group lists when either side holds one: a scene without groups before
    // the change gets its empty list back.
    if (!r.imageGroupsBefore.empty() || !r.imageGroupsAfter.empty()) {
        d.imageGroups = before ? r.imageGroupsBefore : r.imageGroupsAfter;
        calls().invalidateStopMotionImageWindow();
        calls().manageStopMotionImages();
        calls().invalidateLinkedImageWindow();
        calls().manageLinkedImages();
    }
    if (!r.groupsBefore.empty() || !r.groupsAfter.empty()) {
        d.groups = before ? r.groupsBefore : r.groupsAfter;
        calls().clearMorphCache();
    }
    if (r.clearImageId >= 0) {
        const int position = d.getImagePosition(r.clearImageId);
        if (position >= 0)
            d.images[static_cast<std::size_t>(position)].ClearImage =
                before ? r.clearImageBefore : r.clearImageAfter;
    }
    if (r.includesCaptureRoot)
        calls().setStopMotionCaptureRoot(before ? r.captureRootBefore : r.captureRootAfter);
}

void Undo::refreshAfterReplay()
{
    // Its key cannot see every input a replay restores (a clip's handles, the clip shown).
    if (director->viewer)
        director->viewer->invalidateClipBodyHitCache();
    director->updateProperties();
    director->updateTopBar();
    calls().manageStopMotionImages();
    calls().manageLinkedImages();
}

void Undo::undoRecord(const UndoItem& r)
{
    replayRecord(*director, calls(), r, true);
}

void Undo::redoRecord(const UndoItem& r)
{
    replayRecord(*director, calls(), r, false);
}

// Each record of a chained step goes through every step of an undo, from the morph check on, as
// if undo were called once per record; only the end of a chain (a record that begins the step, or
// one standing alone) resynchronises the morph session, and a chain that runs out of records
// simply stops.
// Undo and Redo wait for a press held on the canvas to be released: the drag's record stays open
// on the key as it was pressed, and closing it after a replay would write that key back.
void Undo::undoIt()
{
    if (director && director->canvasPressInProgress())
        return;
    ++serial;
    Director& d = *director;
    for (;;) {
        if (d.morphSessionActive && d.morphAuthoring.undoReachesBeforeSession(*this))
            calls().commitMorphShapeEdit();
        if (d.currentTool == 5 && d.selectedPolyfill == -1 && !d.fillPoints.empty()) {
            calls().deleteLastFillPoint(true);
            clearRedo();
            return;
        }
        if (undoList.empty())
            return;
        UndoItem record = std::move(undoList.back());
        undoList.pop_back();
        if (record.kind == UndoKind::None)
            return;
        applyExtras(record, true);
        undoRecord(record);
        const UndoStepPosition position = record.stepPosition;
        redoList.push_back(std::move(record));
        refreshAfterReplay();
        if (position != UndoStepPosition::Last && position != UndoStepPosition::Middle) {
            calls().resyncMorphSessionAfterHistory();
            return;
        }
    }
}

void Undo::redo()
{
    if (director && director->canvasPressInProgress())
        return;
    ++serial;
    for (;;) {
        if (redoList.empty())
            return;
        UndoItem record = std::move(redoList.back());
        redoList.pop_back();
        if (record.kind == UndoKind::None)
            return;
        applyExtras(record, false);
        redoRecord(record);
        const UndoStepPosition position = record.stepPosition;
        // Back onto the undo list the way every push goes, without clearing the records still
        // to redo.
        addUndo(std::move(record));
        refreshAfterReplay();
        if (position != UndoStepPosition::Middle && position != UndoStepPosition::First) {
            calls().resyncMorphSessionAfterHistory();
            return;
        }
    }
}

// ---- what a replay asks of other subsystems -----------------------------------------------------

UndoReplayCalls& Undo::calls()
{
    static UndoReplayCalls direct;
    return replayCalls ? *replayCalls : direct;
}

void UndoReplayCalls::commitMorphShapeEdit()
{
    Director::instance().commitMorphShapeEdit();
}

void UndoReplayCalls::resyncMorphSessionAfterHistory()
{
    Director::instance().resyncMorphSessionAfterHistory();
}

void UndoReplayCalls::clearMorphCache()
{
    Director::instance().clearMorphCache();
}

void UndoReplayCalls::deleteLastFillPoint(bool fromHistory)
{
    Director::instance().deleteLastFillPoint(fromHistory);
}

void UndoReplayCalls::invalidateStopMotionImageWindow()
{
    Director::instance().invalidateStopMotionImageWindow();
}

void UndoReplayCalls::manageStopMotionImages()
{
    Director::instance().manageStopMotionImages();
}

void UndoReplayCalls::invalidateLinkedImageWindow()
{
    Director::instance().invalidateLinkedImageWindow();
}

void UndoReplayCalls::manageLinkedImages()
{
    Director::instance().manageLinkedImages();
}

void UndoReplayCalls::setStopMotionCameraAt(int frame)
{
    StopMotionSession::instance().setCameraAtAbs(frame);
}

void UndoReplayCalls::setStopMotionCaptureRoot(const QString& root)
{
    if (CaptureStore* store = StopMotionSession::instance().captureStore())
        store->setRootPath(root);
}

void UndoReplayCalls::setStopMotionHostFrame(int frame)
{
    StopMotionHost::instance().currentFrame = frame;
}

void UndoReplayCalls::setPlayheadAt(int frame, bool fromHistory, bool fromPlayback)
{
    Director::instance().setPlayheadAt(frame, fromHistory, fromPlayback);
}

void UndoReplayCalls::moveFrames(int targetSequenceIndex, bool record)
{
    Director::instance().moveFrames(targetSequenceIndex, record);
}

void UndoReplayCalls::deleteSomething(bool fromHistory)
{
    Director::instance().deleteSomething(fromHistory);
}
