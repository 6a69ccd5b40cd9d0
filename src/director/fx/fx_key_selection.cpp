// Selecting scene-effect, layer-effect and effect-clip keys and spans on the timeline rows, and
// the tween state those selections report to the playback bar.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "fx/fx_clips.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

bool fxselLayerValid(const std::vector<Layer>& layers, int layer)
{
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

// The scene's clips for a negative layer, the layer's for a valid one, none otherwise.
const std::vector<FxClip>* fxselClipsOf(const Director& d, int layer)
{
    // The pointers returned here refer to the live vectors, so they must not be kept across a
    // change to the layers or clips.
    if (layer < 0)
        return &d.sceneKeys.sceneFxClips;
    if (fxselLayerValid(d.layers, layer))
        return &d.layers[static_cast<std::size_t>(layer)].fxClips;
    return nullptr;
}

// The tween type of the first scene entry that tweens (filters other than Invert); 0 for none.
int fxselFirstTweenedSceneEntryType(const std::vector<SceneFx>& stack)
{
    // Entries that do not tween are passed over: for Invert, an emitter, then another filter, the
    // third entry's type is returned.
    for (const SceneFx& fx : stack)
        if (fx.type != SceneFxInvert && !isSceneFxEmitterType(fx.type))
            return fx.tweenType;
    return 0;
}

// Whether the stack holds an `occurrence`-th entry (from 0) of effect type `type`.
template <typename Fx>
bool fxselStackHoldsEntry(const std::vector<Fx>& stack, int type, int occurrence)
{
    // Unused selection slots hold -1, so a selection that names no effect type matches nothing.
    if (type < 0 || occurrence < 0)
        return false;
    int seen = 0;
    for (const Fx& fx : stack)
        if (fx.type == type && seen++ == occurrence)
            return true;
    return false;
}

// The tween type of the clip's key at the frame: of the named property, or of the first property
// with a key there; -1 when there is none.
int fxselClipKeyTweenAt(const FxClip& clip, const QString& propertyId, int frame)
{
    for (const FxProperty& property : clip.properties) {
        // An empty id accepts every property, so the first one in clip order with a key exactly at
        // this frame decides the tween type.
        if (!propertyId.isEmpty() && property.id != propertyId)
            continue;
        for (const FxValueKey& key : property.keys)
            if (key.f == frame)
                return key.tween;
    }
    return -1;
}

// The span (P, N) around a frame on an ordered key map: P the last key at or before it, N the
// first after it, the frame strictly between.
template <typename Map> bool fxselSpanAround(const Map& keys, int frame, int& start)
{
    // With keys at 0, 10 and 20, frame 14 finds 20 as the next key and 10 as the start. Frame 10
    // is rejected by the strict comparison below because it is a key itself, and frame 25 because
    // no key follows. The start is left untouched on failure.
    const auto next = keys.upper_bound(frame);
    if (next == keys.begin() || next == keys.end())
        return false;
    const int p = std::prev(next)->first;
    if (p < 0 || next->first < 0 || !(p < frame && frame < next->first))
        return false;
    start = p;
    return true;
}

} // namespace

// ---- clips of timeline keys ---------------------------------------------------------------------

const FxClip* Director::fxClipForTimelineKey(int clipId, int layer) const
{
    const std::vector<FxClip>* clips = fxselClipsOf(*this, layer);
    if (!clips)
        return nullptr;
    // An id that is negative or no longer found falls through to the lookup by type and
    // occurrence.
    if (clipId >= 0)
        if (const FxClip* clip = findFxClip(*clips, clipId))
            return clip;
    // This fallback describes the current selection, not the arguments, so it applies only while
    // an effect-timeline entry (kind 5) is selected.
    if (propSelectionKind == 5)
        return findFxClipByTypeOccurrence(*clips, propSelection[SelFxType],
                                          propSelection[SelFxOccurrence]);
    return nullptr;
}

FxClip* Director::fxClipForTimelineKey(int clipId, int layer)
{
    // std::as_const selects the const overload; without it this function would call itself
    // forever. Casting const away is valid because the object is non-const here.
    return const_cast<FxClip*>(std::as_const(*this).fxClipForTimelineKey(clipId, layer));
}

namespace {

void applyFigureSelectionForFxKey(Director& d, int clipId, int layer)
{
    const std::vector<FxClip>* clips = fxselClipsOf(d, layer);
    // Reached when the layer index is past the end of the layer list; the whole canvas selection
    // is dropped instead of keeping a figure that has nothing to do with the key.
    if (!clips) {
        d.clearCanvasSelectionForProps();
        return;
    }
    const FxClip* clip = findFxClip(*clips, clipId);
    if (!clip && d.propSelectionKind == 5)
        clip = findFxClipByTypeOccurrence(*clips, d.propSelection[Director::SelFxType],
                                          d.propSelection[Director::SelFxOccurrence]);
    // A locked layer gives nothing to pick: what is picked is what the keys then edit.
    if (clip && clip->scope == FxClipScope::Figure && clip->figure >= 0 && !layerLocked(d, layer)) {
        if (d.selectedFigures != std::vector<int>{clip->figure})
            d.selectedFigures = {clip->figure};
    } else {
        // Clips of any other scope, clips without a figure and locked layers all leave no figure
        // selected.
        d.selectedFigures.clear();
    }
    // Segment and polyfill picks are dropped in both cases, so at most the clip's figure stays
    // selected.
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    d.selectedPolyfill = -1;
}

} // namespace

// ---- previous and next layer effect keys
// ----------------------------------------------------------

int Director::getPreviousLayerFxFrame(int layer, int frame) const
{
    // The result includes the frame itself: with keys at 5 and 12, frame 12 returns 12, frame 8
    // returns 5 and frame 3 returns -1. An invalid layer also gives -1.
    if (!fxselLayerValid(layers, layer))
        return -1;
    const auto& keys = layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    const auto it = keys.upper_bound(frame);
    return it == keys.begin() ? -1 : std::prev(it)->first;
}

// Strictly after the frame, unlike getPreviousLayerFxFrame: with keys at 5 and 12, frame 5 returns
// 12 and frame 12 returns -1.
int Director::getNextLayerFxFrame(int layer, int frame) const
{
    if (!fxselLayerValid(layers, layer))
        return -1;
    const auto& keys = layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    const auto it = keys.upper_bound(frame);
    return it == keys.end() ? -1 : it->first;
}

// ---- span queries
// ---------------------------------------------------------------------------------

namespace {

// Outputs are written only on success. The tween type comes from the key that starts the span,
// since that key governs the frames up to the next one.
bool layerFxTweenSpanAt(const Director& d, int layer, int frame, int& start, int& tweenType)
{
    if (!fxselLayerValid(d.layers, layer))
        return false;
    const auto& keys = d.layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
    int s = -1;
    if (!fxselSpanAround(keys, frame, s))
        return false;
    start = s;
    tweenType = keys.at(s).stackTweenType;
    return true;
}

} // namespace

// Collects the frames that hold keys for the row, finds the neighbours around the given frame and
// reads the tween type at the earlier one. An empty propertyId stands for the row of the whole
// entry. The start and tweenType outputs change only when true is returned.
bool Director::fxPropertyTweenSpanAt(int clipId, int layer, const QString& propertyId, int frame,
                                     int& start, int& tweenType, int fxType, int fxOccurrence) const
{
    const std::vector<FxClip>* clips = fxselClipsOf(*this, layer);
    const FxClip* clip = nullptr;
    if (clips) {
        if (clipId >= 0)
            clip = findFxClip(*clips, clipId);
        // The fallback uses the type and occurrence passed in, not the current selection as
        // fxClipForTimelineKey does, so rows that are not selected can be queried too.
        if (!clip)
            clip = findFxClipByTypeOccurrence(*clips, fxType, fxOccurrence);
    }

    // The frames that hold a key of what the row shows.
    std::set<int> frames;
    if (clip)
        for (const FxProperty& property : clip->properties)
            if (propertyId.isEmpty() || property.id == propertyId)
                for (const FxValueKey& key : property.keys)
                    frames.insert(key.f);
    // A whole-entry row also shows keys stored as effect stacks, so those frames join the clip's
    // keys; the set merges a frame found in both. A single property's row counts clip keys only.
    if (propertyId.isEmpty()) {
        if (layer < 0) {
            for (const auto& [key, stack] : sceneKeys.fxKeys)
                if (fxselStackHoldsEntry(stack, fxType, fxOccurrence))
                    frames.insert(key);
        } else if (fxselLayerValid(layers, layer)) {
            for (const auto& [key, fxKey] :
                 layers[static_cast<std::size_t>(layer)].layerFxKeyframes)
                if (fxselStackHoldsEntry(fxKey.fxStack, fxType, fxOccurrence))
                    frames.insert(key);
        }
    }
    // A span needs a key at each end, so fewer than two frames can never form one.
    if (frames.size() < 2)
        return false;
    // With key frames 4, 10 and 18, frame 12 gives 18 as the key after it and 10 as the key before
    // it. The end checks must precede std::prev and the dereference, which are not valid at the
    // limits of the set.
    const auto after = frames.upper_bound(frame);
    auto before = frames.lower_bound(frame);
    if (after == frames.end() || before == frames.begin())
        return false;
    const int g = *std::prev(before);
    const int d = *after;
    if (g < 0 || d < 0 || !(g < frame && frame < d))
        return false;

    // The clip's own key decides first. If it has none at the start frame, a whole-entry row falls
    // back to the effect stack stored there, while a property row stays at -1 and the query fails.
    int type = clip ? fxselClipKeyTweenAt(*clip, propertyId, g) : -1;
    if (type < 0 && propertyId.isEmpty()) {
        if (layer < 0) {
            const auto key = sceneKeys.fxKeys.find(g);
            // A scene key has no tween type for its whole stack here, so the first tweening entry
            // speaks for it; a layer key carries stackTweenType instead.
            if (key != sceneKeys.fxKeys.end())
                type = fxselFirstTweenedSceneEntryType(key->second);
        } else if (fxselLayerValid(layers, layer)) {
            const auto& keys = layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
            const auto key = keys.find(g);
            if (key != keys.end())
                type = key->second.stackTweenType;
        }
    }
    if (type < 0)
        return false;
    start = g;
    tweenType = type;
    return true;
}

// ---- selections
// -----------------------------------------------------------------------------------

void Director::selectFxKeyframe(int frame)
{
    // Keep the shown emitter when the key owns it, else show the key's first one.
    const std::vector<int> owned = emittersOwnedByFxKeyframe(frame);
    if (owned.empty())
        selectedEmitterId = -1;
    else if (std::find(owned.begin(), owned.end(), selectedEmitterId) == owned.end())
        selectedEmitterId = owned.front();
    // Emitted even when the id did not change, unlike setSelectedEmitter, so listeners refresh
    // each time a key is picked.
    emit selectedEmitterChanged(selectedEmitterId);

    // Row 4 is the effects row, the same number forEachSceneFxEditFrame checks to send emitter
    // edits to the selected key.
    selectPropRowFrame(4, frame);
    movePlayheadForPropEdit(frame);
    syncKeyframeFromPlayhead();
    showFxRowTabFor(frame);
    updateProperties();
    updateViews(false);
}

// A click on a frame without a layer effect key is ignored before any selection state changes.
void Director::selectLayerFxKeyframe(int layer, int frame)
{
    if (!fxselLayerValid(layers, layer) ||
        !layers[static_cast<std::size_t>(layer)].layerFxKeyframes.count(frame))
        return;
    // Emitters are held by scene effect keys, so picking a layer's key deselects the current one.
    setSelectedEmitter(-1);
    clearCanvasSelectionForProps();
    selectedPropRow = -1;
    // Kind 3 marks a layer effect key, with the layer index in SelRow; emitPropTweenControlsState
    // uses the pair to find the key again. Clearing selectedPropRow keeps a scene row from staying
    // selected beside it.
    propSelectionKind = 3;
    propSelection[SelRow] = layer;
    propSelection[SelContentKey] = -1;
    propSelection[SelFrame] = frame;
    lastClicked = 0;
    movePlayheadForPropEdit(frame);
    syncKeyframeFromPlayhead();
    if (properties)
        properties->showFxFrameOnly();
    updateProperties();
    updateViews(false);
}

// Selects the key that starts the span but moves to the clicked frame: with keys at 10 and 20, a
// click at 14 stores 10 in SelFrame and passes 14 to the playhead move. Returns false, with
// nothing changed, when the frame is not strictly between two keys.
bool Director::selectLayerFxTweenSpan(int layer, int frame)
{
    int start = -1;
    int type = 0;
    if (!layerFxTweenSpanAt(*this, layer, frame, start, type))
        return false;
    clearCanvasSelectionForProps();
    selectedPropRow = -1;
    propSelectionKind = 3;
    propSelection[SelRow] = layer;
    propSelection[SelContentKey] = -1;
    propSelection[SelFrame] = start;
    lastClicked = 0;
    movePlayheadForPropEdit(frame);
    if (properties)
        properties->showFxFrameOnly();
    updateProperties();
    updateViews(false);
    return true;
}

namespace {

// A key or tween span of an effect-clip property: the selection names the entry and the first
// frame of what was picked; the playhead goes to the frame clicked.
void selectFxTimelineEntry(Director& d, int clipId, int layer, int emitterId,
                           const QString& propertyId, int selectedFrame, int clickedFrame,
                           int fxType, int fxOccurrence)
{
    // A negative id means the entry names no emitter, and the current emitter selection is then
    // left as it is.
    if (emitterId >= 0) {
        d.selectedEmitterId = emitterId;
        emit d.selectedEmitterChanged(emitterId);
    }
    applyFigureSelectionForFxKey(d, clipId, layer);
    d.selectedPropRow = -1;
    d.propSelectionKind = 5;
    // All slots are reset first, so nothing from a previous selection of another kind survives in
    // a slot that is not set below.
    d.propSelection.fill(-1);
    d.propSelection[Director::SelRow] = layer;
    d.propSelection[Director::SelContentKey] = -1;
    d.propSelection[Director::SelFrame] = selectedFrame;
    d.propSelection[Director::SelClipId] = clipId;
    d.propSelection[Director::SelEmitterId] = emitterId;
    d.propSelection[Director::SelFxType] = fxType;
    d.propSelection[Director::SelFxOccurrence] = fxOccurrence;
    // An empty text means the whole entry was picked and not one property; the tween state lookup
    // treats the two differently.
    d.propSelectionText = propertyId;
    d.lastClicked = 0;
    // The selection is complete before the playhead moves, and the panels and views are refreshed
    // after both.
    d.movePlayheadForPropEdit(clickedFrame);
    d.syncKeyframeFromPlayhead();
    d.updateProperties();
    d.updateViews(false);
}

} // namespace

void Director::selectFxTimelineKey(int clipId, int layer, int emitterId, const QString& propertyId,
                                   int frame, int fxType, int fxOccurrence)
{
    // Only indexes past the last layer are rejected; a negative layer is valid and stands for the
    // scene's own effects.
    if (layer >= static_cast<int>(layers.size()))
        return;
    selectFxTimelineEntry(*this, clipId, layer, emitterId, propertyId, frame, frame, fxType,
                          fxOccurrence);
}

// The span query runs first, so a click outside any span returns false and leaves the selection
// alone. On success the entry is selected at the span's first key, where its tween type is stored,
// while the clicked frame drives the playhead.
bool Director::selectFxPropertyTweenSpan(int clipId, int layer, int emitterId,
                                         const QString& propertyId, int frame, int fxType,
                                         int fxOccurrence)
{
    int start = -1;
    int type = 0;
    if (!fxPropertyTweenSpanAt(clipId, layer, propertyId, frame, start, type, fxType, fxOccurrence))
        return false;
    selectFxTimelineEntry(*this, clipId, layer, emitterId, propertyId, start, frame, fxType,
                          fxOccurrence);
    return true;
}

// ---- tween state for the playback bar
// -------------------------------------------------------------

namespace {

// Enables the control only if the selected layer has a key exactly at the selected frame, or at
// the playhead when no frame is stored. Anything else reports disabled with type 0.
void emitLayerFxTweenControlsState(Director& d)
{
    const int layer = d.propSelection[Director::SelRow];
    const int w =
        d.propSelection[Director::SelFrame] >= 0 ? d.propSelection[Director::SelFrame] : d.playhead;
    if (d.propSelectionKind == 3 && fxselLayerValid(d.layers, layer)) {
        const auto& keys = d.layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
        const auto key = keys.find(w);
        if (key != keys.end()) {
            emit d.propTweenStateUpdated(true, key->second.stackTweenType);
            return;
        }
    }
    emit d.propTweenStateUpdated(false, 0);
}

void emitFxTimelineKeyTweenControlsState(Director& d)
{
    if (d.propSelectionKind != 5) {
        emit d.propTweenStateUpdated(false, 0);
        return;
    }
    const int layer = d.propSelection[Director::SelRow];
    const int w =
        d.propSelection[Director::SelFrame] >= 0 ? d.propSelection[Director::SelFrame] : d.playhead;
    const int fxType = d.propSelection[Director::SelFxType];
    const int occurrence = d.propSelection[Director::SelFxOccurrence];
    // A clip key at exactly this frame has priority over stack keys. A property row without such a
    // key ends up disabled, because the stack lookup below is for whole-entry rows only.
    if (const FxClip* clip = d.fxClipForTimelineKey(d.propSelection[Director::SelClipId], layer)) {
        const int type = fxselClipKeyTweenAt(*clip, d.propSelectionText, w);
        if (type >= 0) {
            emit d.propTweenStateUpdated(true, type);
            return;
        }
    }
    if (d.propSelectionText.isEmpty()) {
        if (layer < 0) {
            const auto key = d.sceneKeys.fxKeys.find(w);
            // The key must also hold the selected entry, since a stack at this frame may contain
            // only other effects.
            if (key != d.sceneKeys.fxKeys.end() &&
                fxselStackHoldsEntry(key->second, fxType, occurrence)) {
                const int type = fxselFirstTweenedSceneEntryType(key->second);
                emit d.propTweenStateUpdated(true, std::max(type, 0));
                return;
            }
        } else if (fxselLayerValid(d.layers, layer)) {
            const auto& keys = d.layers[static_cast<std::size_t>(layer)].layerFxKeyframes;
            const auto key = keys.find(w);
            if (key != keys.end() && key->second.stackTweenType >= 0) {
                emit d.propTweenStateUpdated(true, key->second.stackTweenType);
                return;
            }
        }
    }
    emit d.propTweenStateUpdated(false, 0);
}

} // namespace

// The selection kind is examined before the row: kinds 3, 5 and 6 each report for their own key
// and return, and only then does selectedPropRow choose among camera, background and the shared
// effects and wind row.
void Director::emitPropTweenControlsState()
{
    if (propSelectionKind == 3) {
        emitLayerFxTweenControlsState(*this);
        return;
    }
    if (propSelectionKind == 5) {
        emitFxTimelineKeyTweenControlsState(*this);
        return;
    }
    if (propSelectionKind == 6) {
        const int w = propSelection[SelFrame] >= 0 ? propSelection[SelFrame] : playhead;
        const auto key = sceneKeys.windKeys.find(w);
        if (key != sceneKeys.windKeys.end())
            emit propTweenStateUpdated(true, key->second.tweenType);
        else
            emit propTweenStateUpdated(false, 0);
        return;
    }
    // Other rows emit nothing, so the playback bar keeps the state it was last given.
    if (selectedPropRow != 1 && selectedPropRow != 3 && selectedPropRow != 4)
        return;
    const bool atSelection =
        (propSelectionKind == 2 || propSelectionKind == 3 || propSelectionKind == 5) &&
        propSelection[SelFrame] >= 0;
    const int e = atSelection ? propSelection[SelFrame] : playhead;
    // The camera and background rows keep the control enabled even without a key at the frame,
    // reporting type 0 in that case.
    if (selectedPropRow == 1) {
        const auto key = sceneKeys.cameraKeys.find(e);
        emit propTweenStateUpdated(true,
                                   key != sceneKeys.cameraKeys.end() ? key->second.tweenType : 0);
        return;
    }
    if (selectedPropRow == 3) {
        const auto key = sceneKeys.backgroundKeys.find(e);
        emit propTweenStateUpdated(
            true, key != sceneKeys.backgroundKeys.end() ? key->second.tweenType : 0);
        return;
    }
    // Effect and wind keys share row 4, so both are looked up at the same frame before deciding
    // which one to report.
    const auto wind = sceneKeys.windKeys.find(e);
    const auto fx = sceneKeys.fxKeys.find(e);
    const bool hasWind = wind != sceneKeys.windKeys.end();
    // On the playhead itself only a wind key enables the control.
    if (e == playhead && !hasWind) {
        emit propTweenStateUpdated(false, 0);
        return;
    }
    // An effect key takes precedence when both exist: with an effect tween type of 2 and a wind
    // type of 1, the bar receives 2.
    if (fx != sceneKeys.fxKeys.end())
        emit propTweenStateUpdated(true, fxselFirstTweenedSceneEntryType(fx->second));
    else if (hasWind)
        emit propTweenStateUpdated(true, wind->second.tweenType);
    else
        emit propTweenStateUpdated(true, 0);
}
