// Effect-clip and emitter trims, effect timeline key moves and the sound-clip edits of the
// advanced timeline.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "director/core/links.h"
#include "director/core/thumbnail_keys.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/prop_keyframe_store.h"
#include "model/scene_fx.h"
#include "model/sound_clip_store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// True means refuse: callers return without changing anything while a clip is being edited or the
// character workspace is active.
bool trackEditGuard(const Director& d)
{
    return d.editingClip || d.characterWorkspaceActive;
}

// The id of the occurrence-th clip of the type among those the filter passes; -1 when there are
// fewer.
int nthClipOfType(const std::vector<FxClip>& clips, int fxType, int occurrence,
                  const std::function<bool(const FxClip&)>& pass = {})
{
    const FxClip* clip = findFxClipByTypeOccurrence(clips, fxType, occurrence, pass);
    return clip ? clip->id : -1;
}

// Occurrence counts from 0 and only among entries of the wanted type, since n++ runs only after
// the type matches. With types 3, 5, 3, occurrence 1 of type 3 is the third entry. A result of -1
// makes the callers look through the clip list instead.
template <typename Fx> int nthStackClipId(const std::vector<Fx>& stack, int fxType, int occurrence)
{
    int n = 0;
    for (const Fx& fx : stack)
        if (fx.type == fxType && n++ == occurrence)
            return fx.clipId;
    return -1;
}

// The clip's span by the trim rule; true when it changed.
bool applyClipTrim(FxClip& clip, int start, int end)
{
    // A negative start becomes 0. A negative end passes through unchanged, while any other end is
    // raised to the start if it lies before it: start 10 with end 4 gives 10 to 10, start -5 with
    // end 20 gives 0 to 20, and start 10 with end -1 keeps -1.
    const int in = std::max(0, start);
    const int out = (end < 0 || end > in) ? end : in;
    if (clip.in == in && clip.out == out)
        return false;
    clip.in = in;
    clip.out = out;
    return true;
}

// Shared tail of the trim setters and restore calls. A live step leaves out the view update, so
// the commit or restore that ends the drag has to do it.
void afterTrimChange(Director& d, bool live)
{
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (!live)
        d.updateViews(false);
}

// The key state the last ensure step kept for this trim's scope (-1 the scene), taken out of the
// Director; none when that step changed no keys, was for another scope, or the history moved on
// since (the state would no longer be the one before this trim).
std::optional<FxTrimEnsureKeys> takeFxTrimEnsureKeys(Director& d, int layer)
{
    // The state is taken out and the member reset before the checks, so it can be used once at
    // most: a state that fails them is dropped too and cannot reach a later trim.
    FxTrimEnsureKeys held = std::move(d.fxTrimEnsureKeys);
    d.fxTrimEnsureKeys = {};
    if (!held.held || held.layer != layer || held.serial != Undo::instance().historySerial())
        return std::nullopt;
    return held;
}

// Whether the key state an earlier ensure step kept still stands for this scope (nothing entered
// the history since): it is older than what a further ensure step would keep, so it stays.
// Anything else is dropped.
bool keepFxTrimEnsureKeys(Director& d, int layer)
{
    const FxTrimEnsureKeys& held = d.fxTrimEnsureKeys;
    if (held.held && held.layer == layer && held.serial == Undo::instance().historySerial())
        return true;
    d.fxTrimEnsureKeys = {};
    return false;
}

// Only entries of type 6 or 7 are matched by emitter id. The result points into the key's own
// effect list, so writing through it changes the key, and it must not be kept across a change to
// that list. Null for a negative frame or a frame without effects.
SceneFx* emitterInKey(Director& d, int keyFrame, int emitterId)
{
    if (keyFrame < 0 || !d.sceneKeys.hasFxAt(keyFrame))
        return nullptr;
    for (SceneFx& fx : d.sceneKeys.fxAt(keyFrame))
        if ((fx.type == 6 || fx.type == 7) && fx.particleEmitterId == emitterId)
            return &fx;
    return nullptr;
}

// Moves the key of one emitter list at from to to, replacing a key there; true when it moved.
template <typename Key> bool retimeEmitterList(std::vector<Key>& keys, int from, int to)
{
    auto it =
        std::find_if(keys.begin(), keys.end(), [from](const Key& k) { return k.frame == from; });
    if (it == keys.end())
        return false;
    // Copied before the erase, which invalidates the iterator. For the same reason the search for
    // a key at the target starts afresh afterwards. With keys at 10, 20 and 30, moving 10 to 30
    // leaves 20 and the moved key at 30; moving it to 25 leaves 20, 25, 30.
    Key moved = *it;
    keys.erase(it);
    moved.frame = to;
    auto there =
        std::find_if(keys.begin(), keys.end(), [to](const Key& k) { return k.frame == to; });
    if (there != keys.end()) {
        *there = moved;
    } else {
        // Only an added key can break the frame order. A replaced one takes the slot of a key with
        // the same frame, so it needs no sort.
        keys.push_back(moved);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.frame < b.frame; });
    }
    return true;
}

} // namespace

// ---- effect clip trims ----------------------------------------------------------------------

int Director::ensureSceneFxClipForTrim(int fxType, int occurrence)
{
    // Asked before the guard, so a state that no longer applies is dropped even when this trim is
    // then refused.
    const bool earlierHeld = keepFxTrimEnsureKeys(*this, -1);
    if (trackEditGuard(*this))
        return -1;
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    // The keys have to be captured before the filters are moved into clips, as the comparison
    // below tells from this copy whether the move changed them.
    snapshotSceneFxKeyFrames(sceneKeys, {}, frames, before);
    // The stack is a local copy. The move gets it by reference, and the clip ids read from it
    // further down are the ones it holds afterwards.
    std::vector<SceneFx> stack = getDisplayPropKeyframe(playhead).sceneFx;
    moveSceneFiltersIntoClips(*this, stack);
    if (!earlierHeld && snapshotPropKeyFrames(sceneKeys, frames) != before) {
        fxTrimEnsureKeys.held = true;
        fxTrimEnsureKeys.layer = -1;
        // The serial ties the kept state to this point of the history. Once another step is
        // entered the numbers differ, and takeFxTrimEnsureKeys returns none.
        fxTrimEnsureKeys.serial = Undo::instance().historySerial();
        // Moved only now, since the comparison above still reads both lists. They stay paired by
        // index: sceneBefore[i] belongs to sceneFrames[i].
        fxTrimEnsureKeys.sceneFrames = std::move(frames);
        fxTrimEnsureKeys.sceneBefore = std::move(before);
    }
    // Occurrence is counted in the stack shown at the playhead first. The scene's clip list is
    // searched only if that stack has too few effects of the type.
    int n = 0;
    for (const SceneFx& fx : stack)
        if (fx.type == fxType && n++ == occurrence)
            return fx.clipId;
    return nthClipOfType(sceneKeys.sceneFxClips, fxType, occurrence);
}

// Layer counterpart of the scene step. It gives the layer's resolved effects clip ids, empties the
// keys' own stacks and returns the id to trim, or -1 if the layer is out of range, locked or
// guarded.
int Director::ensureLayerFxClipForTrim(int layer, int fxType, int occurrence)
{
    const bool earlierHeld = keepFxTrimEnsureKeys(*this, layer);
    if (trackEditGuard(*this) || layer < 0 || layer >= int(layers.size()) ||
        refuseLockedLayerEdit(*this, layer))
        return -1;
    Layer& l = layers[std::size_t(layer)];
    // The whole map is copied because the loop below touches each key of the layer, not just the
    // one at the playhead.
    std::map<int, LayerFxKeyframe> keysBefore = l.layerFxKeyframes;
    std::vector<FigureFx> stack = getResolvedLayerFxStack(playhead, layer);
    stampLayerFxClipIds(stack, l.fxClips, l.nextFxClipId, layer, true);
    // The key entries stay in the map; only their stacks are emptied. keysBefore is what lets a
    // commit or a cancel bring the stacks back.
    for (auto& [frame, key] : l.layerFxKeyframes)
        key.fxStack.clear();
    if (!earlierHeld && l.layerFxKeyframes != keysBefore) {
        fxTrimEnsureKeys.held = true;
        fxTrimEnsureKeys.layer = layer;
        fxTrimEnsureKeys.serial = Undo::instance().historySerial();
        fxTrimEnsureKeys.layerKeysBefore = std::move(keysBefore);
    }
    const int fromStack = nthStackClipId(stack, fxType, occurrence);
    if (fromStack >= 0)
        return fromStack;
    // The layer's list also holds clips of figure scope, so without the filter a figure's effect
    // of the same type would be counted as the layer's.
    return nthClipOfType(l.fxClips, fxType, occurrence,
                         [](const FxClip& c) { return c.scope == FxClipScope::Layer; });
}

// Unlike the scene and layer steps, this one keeps no key state for the undo: it writes to the
// layer's clips and id counter, not to its effect keys.
int Director::ensureFigureFxClipForTrim(int layer, int figure, int fxType, int occurrence)
{
    if (layer < 0 || figure < 0 || layer >= int(layers.size()) ||
        refuseLockedLayerEdit(*this, layer))
        return -1;
    std::vector<FigureFx> stack;
    for (const Figure& f : getFiguresAtFinalFrame(playhead, layer))
        if (f.id == figure)
            stack = f.fxStack;
    Layer& l = layers[std::size_t(layer)];
    // When the final frame gives no effects for the figure, its stack is resolved from the layer's
    // active frame at the playhead instead.
    if (stack.empty()) {
        if (const Frame* frame = l.getActiveFrame(playhead))
            if (const Figure* f = frame->findFigure(figure)) {
                // Resolving writes into the figure it is given, so it works on a copy and the
                // figure stored in the frame stays as it was.
                Figure copy = *f;
                resolveFigureFxStack(copy, layer, playhead);
                stack = copy.fxStack;
            }
    }
    stampFigureFxClipIds(stack, l.fxClips, l.nextFxClipId, layer, figure, true);
    const int fromStack = nthStackClipId(stack, fxType, occurrence);
    if (fromStack >= 0)
        return fromStack;
    // Both tests are needed: the list is shared by the layer and all its figures, and several
    // figures may have an effect of the same type.
    return nthClipOfType(l.fxClips, fxType, occurrence, [figure](const FxClip& c) {
        return c.scope == FxClipScope::Figure && c.figure == figure;
    });
}

// Adds no undo step. The caller copies the clips and the id counter before the trim and hands them
// to commitSceneFxClipTrimUndo, or to restoreSceneFxClips to cancel. An unknown id or an unchanged
// span does nothing, so the scene is not marked dirty.
void Director::setSceneFxClipTrim(int clipId, int start, int end, bool live)
{
    FxClip* clip = findFxClip(sceneKeys.sceneFxClips, clipId);
    if (clip && applyClipTrim(*clip, start, end))
        afterTrimChange(*this, live);
}

// As for scene clips, with the range checked before the layer is used as an index and the lock
// asked again at each step of a drag.
void Director::setLayerFxClipTrim(int layer, int clipId, int start, int end, bool live)
{
    if (layer < 0 || layer >= int(layers.size()) || refuseLockedLayerEdit(*this, layer))
        return;
    FxClip* clip = findFxClip(layers[std::size_t(layer)].fxClips, clipId);
    if (clip && applyClipTrim(*clip, start, end))
        afterTrimChange(*this, live);
}

// An emitter's span is stored in its entry of a scene effect key, not in a clip. It follows the
// same rule as applyClipTrim, but its undo compares key snapshots.
void Director::setSceneEmitterTrim(int emitterId, int keyFrame, int start, int end, bool live)
{
    if (emitterId < 0 || trackEditGuard(*this))
        return;
    const int s = std::max(0, start);
    const int e = (end < 0 || end > s) ? end : s;
    // A negative key frame asks for a lookup: first the key owning the emitter at the playhead,
    // then one holding it for the new start. If neither is found, emitterInKey gets a negative
    // frame and returns null.
    if (keyFrame < 0) {
        keyFrame = findFxKeyframeOwningParticle(emitterId, playhead);
        if (keyFrame < 0)
            keyFrame = sceneFxKeyHoldingEmitter(*this, emitterId, s);
    }
    SceneFx* emitter = emitterInKey(*this, keyFrame, emitterId);
    if (!emitter || (emitter->particleStartFrame == s && emitter->particleEndFrame == e))
        return;
    emitter->particleStartFrame = s;
    emitter->particleEndFrame = e;
    afterTrimChange(*this, live);
}

void Director::commitSceneFxClipTrimUndo(const std::vector<FxClip>& before, int counterBefore)
{
    // The keys the ensure step emptied go into the same step as the clips they moved into: an
    // undo that removed the new clips alone would lose those effects.
    const std::optional<FxTrimEnsureKeys> ensured = takeFxTrimEnsureKeys(*this, -1);
    const PropKeyframeStore& keys = sceneKeys;
    // An ensured state alone is reason enough for a step: the keys were emptied even if the clips
    // now equal the earlier copy.
    if (keys.sceneFxClips == before && keys.nextSceneFxClipId == counterBefore && !ensured)
        return;
    // Without an ensured state these lists stay empty, and the step carries only the clips and the
    // id counter.
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> keysBefore;
    if (ensured) {
        frames = ensured->sceneFrames;
        keysBefore = ensured->sceneBefore;
    }
    // The later key state is read at the same frames as the earlier one, so the two lists match by
    // index. frames is passed without a move because a neighbouring argument reads it, and the
    // order in which arguments are evaluated is not fixed.
    Undo::instance().addChangedPropKeyframesUndo(
        frames, std::move(keysBefore), snapshotPropKeyFrames(keys, frames), before, counterBefore,
        keys.sceneFxClips, keys.nextSceneFxClipId);
    updateViews(false);
}

void Director::commitLayerFxClipTrimUndo(int layer, const std::vector<FxClip>& before,
                                         int counterBefore)
{
    if (layer < 0 || layer >= int(layers.size()))
        return;
    const std::optional<FxTrimEnsureKeys> ensured = takeFxTrimEnsureKeys(*this, layer);
    const Layer& l = layers[std::size_t(layer)];
    if (l.fxClips == before && l.nextFxClipId == counterBefore && !ensured)
        return;
    // With no ensured state the current keys serve as both before and after, so the step then
    // holds no key change.
    Undo::instance().addChangedLayerFxStacksUndo(
        layer, ensured ? ensured->layerKeysBefore : l.layerFxKeyframes, l.layerFxKeyframes, before,
        counterBefore, l.fxClips, l.nextFxClipId);
    updateViews(false);
}

// The snapshot must come from this same frame, before the first live trim. Only the effect lists
// are compared, so a drag that ends where it began adds no step.
void Director::commitSceneEmitterTrimUndo(int keyFrame, const PropKeyframeFrameSnapshot& before)
{
    if (keyFrame >= 0 && sceneKeys.hasFxAt(keyFrame)) {
        const PropKeyframeFrameSnapshot after = sceneKeys.snapshotAt(keyFrame);
        if (before.fx != after.fx)
            Undo::instance().addChangedPropKeyframesUndo({keyFrame}, {before}, {after});
    }
    // Runs even when no step was added, because the live steps left the views as they were.
    updateViews(false);
}

// Cancels a scene trim. The emptied keys are put back along with the clips; resetting the clips
// alone would drop the effects that the ensure step had moved into them.
void Director::restoreSceneFxClips(const std::vector<FxClip>& before, int counterBefore)
{
    if (const std::optional<FxTrimEnsureKeys> ensured = takeFxTrimEnsureKeys(*this, -1))
        for (std::size_t i = 0; i < ensured->sceneFrames.size(); ++i)
            sceneKeys.applySnapshot(ensured->sceneFrames[i], ensured->sceneBefore[i]);
    sceneKeys.sceneFxClips = before;
    // The counter goes back as well, so ids given out during the cancelled trim are free again.
    sceneKeys.nextSceneFxClipId = counterBefore;
    afterTrimChange(*this, false);
}

// Cancels a layer trim in the same way, with the layer's whole key map put back if the ensure step
// had emptied stacks in it.
void Director::restoreLayerFxClips(int layer, const std::vector<FxClip>& before, int counterBefore)
{
    if (layer < 0 || layer >= int(layers.size()))
        return;
    Layer& l = layers[std::size_t(layer)];
    if (const std::optional<FxTrimEnsureKeys> ensured = takeFxTrimEnsureKeys(*this, layer))
        l.layerFxKeyframes = ensured->layerKeysBefore;
    l.fxClips = before;
    l.nextFxClipId = counterBefore;
    afterTrimChange(*this, false);
}

// Puts back only the effect list of the key; whatever else is keyed at that frame is left alone.
// Does nothing if the snapshot has no effect list or the key is gone.
void Director::restoreSceneEmitterKey(int keyFrame, const PropKeyframeFrameSnapshot& before)
{
    if (keyFrame < 0 || !before.fx || !sceneKeys.hasFxAt(keyFrame))
        return;
    sceneKeys.fxAt(keyFrame) = *before.fx;
    afterTrimChange(*this, false);
}

// ---- effect timeline keys -------------------------------------------------------------------

namespace {

// The state before an edit of effect timeline keys, for its undo step.
struct FxTimelineKeyEdit
{
    // Negative for the scene. Callers set it before fxTimelineKeyClip, which picks the clip list
    // by it.
    int layer = -1;
    // The two flags decide what recordFxTimelineKeyEdit stores; with both false the callers return
    // without a step.
    bool clipChanged = false;
    bool emitterChanged = false;
    std::vector<FxClip> clipsBefore;
    int counterBefore = 0;
    // Filled for a layer edit only; a scene edit keeps the key it touches in ownerBefore.
    std::map<int, LayerFxKeyframe> layerKeysBefore;
    int ownerFrame = -1;
    PropKeyframeFrameSnapshot ownerBefore;
};

// The clip a timeline key names, in the scene's clips or its layer's, with copies of what the
// undo step needs taken first; null when there is no such clip.
FxClip* fxTimelineKeyClip(Director& d, int clipId, FxTimelineKeyEdit& edit)
{
    std::vector<FxClip>* clips = nullptr;
    if (edit.layer < 0) {
        clips = &d.sceneKeys.sceneFxClips;
        edit.counterBefore = d.sceneKeys.nextSceneFxClipId;
    } else if (edit.layer < int(d.layers.size())) {
        Layer& l = d.layers[std::size_t(edit.layer)];
        clips = &l.fxClips;
        edit.counterBefore = l.nextFxClipId;
        edit.layerKeysBefore = l.layerFxKeyframes;
    }
    if (!clips)
        return nullptr;
    // Copied before the pointer is handed out, as the caller edits the clip in place. The pointer
    // leads into the live list and holds only while that list is not resized.
    edit.clipsBefore = *clips;
    return findFxClip(*clips, clipId);
}

// The emitter entry of the scene effect key that owns it at the frame (or else at the playhead,
// or else its first key), with a snapshot of that key taken first; null when no key holds it.
SceneFx* fxTimelineKeyEmitter(Director& d, int emitterId, int frame, FxTimelineKeyEdit& edit)
{
    edit.ownerFrame = d.findFxKeyframeOwningParticle(emitterId, frame);
    if (edit.ownerFrame < 0)
        edit.ownerFrame = sceneFxKeyHoldingEmitter(d, emitterId, d.playhead);
    if (edit.ownerFrame < 0 || !d.sceneKeys.hasFxAt(edit.ownerFrame))
        return nullptr;
    // Taken before the caller can write to the entry, so it still holds the key lists as they
    // were.
    edit.ownerBefore = d.sceneKeys.snapshotAt(edit.ownerFrame);
    return emitterInKey(d, edit.ownerFrame, emitterId);
}

// One undo step for what changed: the scene's clips and the owning key together, or the layer's
// clips with its keys.
void recordFxTimelineKeyEdit(Director& d, const FxTimelineKeyEdit& edit)
{
    Undo& undo = Undo::instance();
    if (edit.layer < 0) {
        std::vector<int> frames;
        std::vector<PropKeyframeFrameSnapshot> before, after;
        if (edit.emitterChanged) {
            // Only the owning key goes into the step, with its current state as the later one. If
            // just a clip changed, the three lists stay empty.
            frames = {edit.ownerFrame};
            before = {edit.ownerBefore};
            after = {d.sceneKeys.snapshotAt(edit.ownerFrame)};
        }
        if (edit.clipChanged)
            undo.addChangedPropKeyframesUndo(frames, before, after, edit.clipsBefore,
                                             edit.counterBefore, d.sceneKeys.sceneFxClips,
                                             d.sceneKeys.nextSceneFxClipId);
        else
            undo.addChangedPropKeyframesUndo(frames, before, after);
    } else if (edit.clipChanged) {
        // Emitters are looked up for scene edits only, so a layer edit has nothing but clips to
        // record. Its keys go along in their earlier and current state.
        const Layer& l = d.layers[std::size_t(edit.layer)];
        undo.addChangedLayerFxStacksUndo(edit.layer, edit.layerKeysBefore, l.layerFxKeyframes,
                                         edit.clipsBefore, edit.counterBefore, l.fxClips,
                                         l.nextFxClipId);
    }
}

// The effect cards are reloaded, not only their key bars: a card keeps the values it shows and
// hands them back with its next edit, so a card still showing a deleted or moved key would write
// that key back.
void refreshAfterFxTimelineKeyEdit(Director& d)
{
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateProperties();
    d.updateViews(false);
}

// These three names belong to the emitter's own key lists. The clip loops skip them, so that a
// clip property with the same id is not changed by an emitter edit.
bool isEmitterKeyKind(const QString& propertyKey)
{
    return propertyKey == QLatin1String("location") || propertyKey == QLatin1String("size") ||
           propertyKey == QLatin1String("area");
}

// Removes the key at a frame from one emitter key list. The list's last key first hands its
// values to the emitter's plain ones, so that the emitter keeps showing them.
template <typename Key, typename KeepPlain>
bool removeEmitterKey(std::vector<Key>& keys, int frame, KeepPlain keepPlain)
{
    auto it =
        std::find_if(keys.begin(), keys.end(), [frame](const Key& k) { return k.frame == frame; });
    if (it == keys.end())
        return false;
    // Has to run before the erase, while the iterator is valid. With keys at 10 and 20, deleting
    // 10 just erases it; deleting 20 next finds one key left and hands over its values first.
    if (keys.size() == 1)
        keepPlain(*it);
    keys.erase(it);
    return true;
}

} // namespace

bool Director::retimeFxTimelineKeys(int clipId, int layer, int emitterId,
                                    const QString& propertyKey, int from, int to)
{
    // Negative frames are refused, and so is a move onto the same frame, which would otherwise
    // count as an edit and add an empty step.
    if (from < 0 || to < 0 || from == to)
        return false;
    // The guard stops scene edits only; a layer's keys can be moved while it is active, if the
    // layer is not locked.
    if ((layer < 0 && trackEditGuard(*this)) || refuseLockedLayerEdit(*this, layer))
        return false;
    FxTimelineKeyEdit edit;
    edit.layer = layer;
    if (clipId >= 0) {
        if (FxClip* clip = fxTimelineKeyClip(*this, clipId, edit)) {
            // An empty property key stands for all properties with a key at the frame. The retime
            // call comes first in the or, so that it still runs for the remaining properties once
            // one has changed.
            for (FxProperty& property : clip->properties)
                if (propertyKey.isEmpty() ||
                    (!isEmitterKeyKind(propertyKey) && property.id == propertyKey))
                    edit.clipChanged = retimeFxPropertyKey(property, from, to) || edit.clipChanged;
        }
    }
    if (layer < 0 && emitterId >= 0) {
        // The owning key is looked up by the frame the emitter key is moved from, before anything
        // has moved.
        if (SceneFx* emitter = fxTimelineKeyEmitter(*this, emitterId, from, edit)) {
            const bool all = propertyKey.isEmpty();
            if (all || propertyKey == QLatin1String("location"))
                edit.emitterChanged =
                    retimeEmitterList(emitter->emitterMotion, from, to) || edit.emitterChanged;
            if (all || propertyKey == QLatin1String("size"))
                edit.emitterChanged =
                    retimeEmitterList(emitter->emitterSize, from, to) || edit.emitterChanged;
            if (all || propertyKey == QLatin1String("area"))
                edit.emitterChanged =
                    retimeEmitterList(emitter->emitterArea, from, to) || edit.emitterChanged;
        }
    }
    // Nothing has been written if both flags are false, so no step is added and the caller learns
    // that no key moved.
    if (!edit.clipChanged && !edit.emitterChanged)
        return false;
    recordFxTimelineKeyEdit(*this, edit);
    refreshAfterFxTimelineKeyEdit(*this);
    return true;
}

void Director::deleteFxTimelineKeys()
{
    // The key to delete comes from the selection, which must be of kind 5. Its slots name the
    // frame, the layer (negative for the scene), the clip and the emitter, and the text names the
    // property, empty for all.
    const int frame = propSelection[SelFrame];
    if (propSelectionKind != 5 || frame < 0)
        return;
    FxTimelineKeyEdit edit;
    edit.layer = propSelection[SelRow];
    if ((edit.layer < 0 && trackEditGuard(*this)) || refuseLockedLayerEdit(*this, edit.layer))
        return;
    const int clipId = propSelection[SelClipId];
    const int emitterId = propSelection[SelEmitterId];
    const QString propertyKey = propSelectionText;
    if (clipId >= 0) {
        // As in the retime, the removal comes first in each or, so one success does not stop the
        // others.
        if (FxClip* clip = fxTimelineKeyClip(*this, clipId, edit)) {
            for (FxProperty& property : clip->properties)
                if (propertyKey.isEmpty() ||
                    (!isEmitterKeyKind(propertyKey) && property.id == propertyKey))
                    edit.clipChanged = removeFxPropertyKey(property, frame) || edit.clipChanged;
        }
    }
    if (edit.layer < 0 && emitterId >= 0) {
        if (SceneFx* emitter = fxTimelineKeyEmitter(*this, emitterId, frame, edit)) {
            const bool all = propertyKey.isEmpty();
            if (all || propertyKey == QLatin1String("location"))
                edit.emitterChanged =
                    removeEmitterKey(emitter->emitterMotion, frame,
                                     [emitter](const EmitterMotionKey& k) {
                                         // A light emitter keeps a plain start and end point. For
                                         // the others only the start of the last motion key is
                                         // kept as their position.
                                         if (emitter->type == SceneFxLightEffects) {
                                             emitter->lightStartX = k.startX;
                                             emitter->lightStartY = k.startY;
                                             emitter->lightEndX = k.endX;
                                             emitter->lightEndY = k.endY;
                                         } else {
                                             emitter->particlePosX = k.startX;
                                             emitter->particlePosY = k.startY;
                                         }
                                     }) ||
                    edit.emitterChanged;
            if (all || propertyKey == QLatin1String("size"))
                edit.emitterChanged = removeEmitterKey(emitter->emitterSize, frame,
                                                       [emitter](const EmitterSizeKey& k) {
                                                           emitter->particleSizeStart = k.sizeStart;
                                                           emitter->particleSizeEnd = k.sizeEnd;
                                                       }) ||
                                      edit.emitterChanged;
            if (all || propertyKey == QLatin1String("area"))
                edit.emitterChanged = removeEmitterKey(emitter->emitterArea, frame,
                                                       [emitter](const EmitterAreaKey& k) {
                                                           emitter->particleAreaWidth = k.width;
                                                           emitter->particleAreaHeight = k.height;
                                                       }) ||
                                      edit.emitterChanged;
        }
    }
    if (!edit.clipChanged && !edit.emitterChanged)
        return;
    recordFxTimelineKeyEdit(*this, edit);
    // Comes before the refresh, so that the properties are reloaded without a selection pointing
    // at the deleted key.
    deselectPropKeyframe();
    refreshAfterFxTimelineKeyEdit(*this);
}

// Erases the whole effect key of the selected layer at the selected frame, unlike the trim step,
// which empties a key's stack but keeps its entry.
void Director::clearLayerFxFrame()
{
    const int layer = propSelection[SelRow];
    const int frame = propSelection[SelFrame];
    if (propSelectionKind != 3 || layer < 0 || layer >= int(layers.size()) || frame < 0 ||
        refuseLockedLayerEdit(*this, layer))
        return;
    // A reference to the layer's own map: after the erase it is the later state for the undo step,
    // which is why the earlier one has to be a real copy.
    std::map<int, LayerFxKeyframe>& keys = layers[std::size_t(layer)].layerFxKeyframes;
    if (!keys.count(frame))
        return;
    const std::map<int, LayerFxKeyframe> before = keys;
    keys.erase(frame);
    Undo::instance().addChangedLayerFxStacksUndo(layer, before, keys);
    // Layer and frame were copied from the selection at the top, as the thumbnail update below
    // still needs them after this clears it.
    deselectPropKeyframe();
    invalidateFinalFrameCache();
    setSceneDirty();
    updateLayerFxKeyThumbnails(*this, layer, frame);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

// ---- sound clips ----------------------------------------------------------------------------

void Director::deleteSoundClip(int id)
{
    if (!hasSoundClip(id))
        return;
    // Asked before the erase, because selectedSoundClipId looks the id up in the store and could
    // not answer with it afterwards.
    const bool selected = selectedSoundClipId() == id;
    const SoundClipStore before = soundClips;
    soundClips.erase(id);
    Undo::instance().addChangedSoundClipsUndo(before, soundClips);
    if (selected) {
        // The sound row stays selected, without a key.
        selectedPropRow = 2;
        propSelectionKind = 2;
        // All slots are cleared before the row is set again. With the frame at -1,
        // selectedSoundClipId then returns -1 instead of picking another clip.
        propSelection.fill(-1);
        propSelectionText.clear();
        propSelection[SelRow] = 2;
    }
    if (frameViewer)
        frameViewer->repaintStrip();
    updateProperties();
    setSceneDirty();
    invalidateSoundTrackCache();
    updateViews(false);
}

// Replaces start and contents while keeping the id, so a selection by id still finds the clip. It
// adds no undo step, marks nothing dirty and updates no view; only the sound cache is dropped.
// Returns false for an unknown id, a negative start or an empty path.
bool Director::replaceSoundClipLive(int id, int start, const SoundKeyframe& clip)
{
    SoundClip* stored = soundClips.find(id);
    if (!stored || start < 0 || clip.path.isEmpty())
        return false;
    stored->start = start;
    stored->keyframe = clip;
    invalidateSoundTrackCache();
    return true;
}

int Director::timelineFramesToSourceMs(int frames, int speed) const
{
    if (frames <= 0 || fps <= 0)
        return 0;
    // Speed is a percentage of source time per timeline time: at 24 fps, 48 frames last 2000 ms
    // and at speed 150 use 3000 ms of the source. Any positive length gives at least 1 ms.
    const double ms = frames * 1000.0 / fps;
    return std::max(1, int(std::lround(std::max(speed, 1) * ms / 100.0)));
}

int Director::sourceMsToTimelineFrames(int ms, int speed) const
{
    if (ms <= 0 || fps <= 0)
        return 0;
    const int s = std::max(speed, 1);
    // The reverse: 3000 ms at speed 150 are heard for 2000 ms, which is 48 frames at 24 fps. Speed
    // is held to 50 to 200 here, so 400 is timed like 200. Speed 100 skips the division and its
    // rounding.
    const double audible =
        s == 100 ? double(ms) : double(std::lround(ms * 100.0 / std::clamp(s, 50, 200)));
    // A positive length never shrinks to nothing: 10 ms at 24 fps is 0.24 frames, which rounds to
    // 0 and is raised to 1.
    return std::max(1, int(std::lround(fps * audible / 1000.0)));
}

int Director::selectedSoundClipId() const
{
    const int kind = propSelectionKind;
    const int id = propSelection[Director::SelSoundClipId];
    // The stored id wins for kind 7, even without a frame.
    if (kind == 7 && soundClips.find(id))
        return id;
    const int frame = propSelection[Director::SelFrame];
    // This also serves a selection on the sound row, kind 2 with row 2. A known id is still
    // preferred; if it is not in the store, the first clip found at the frame stands in for it.
    if ((kind == 7 || (kind == 2 && propSelection[Director::SelRow] == 2)) && frame >= 0) {
        if (soundClips.find(id))
            return id;
        if (const SoundClip* clip = soundClips.findFirstAt(frame))
            return clip->id;
    }
    return -1;
}

// The track area tells the selected clip by its id, as two clips in two lanes may start on one
// frame; this query of the sound clip services stays for a caller that wants the frame alone.
int Director::selectedSoundAbsFrame() const
{
    const SoundClip* clip = soundClips.find(selectedSoundClipId());
    return clip ? clip->start : -1;
}

int Director::getCurrentVolume() const
{
    // Asks soundEditClipId, not the selection query above. The result -1 means no clip and cannot
    // be mistaken for a volume set below, which is at least 0.
    const SoundClip* clip = soundClips.find(soundEditClipId());
    return clip ? clip->keyframe.volume : -1;
}

// A drag becomes one undo step: the first live call opens a pending step, further ones only write
// the volume, and the call with live false closes it. Going from 80 over 90 to 100 and releasing
// there gives a single step from 80 to 100.
void Director::setSoundClipVolume(int id, int volume, bool live)
{
    SoundClip* clip = soundClips.find(id);
    if (!clip)
        return;
    volume = std::clamp(volume, 0, 120);
    Undo& undo = Undo::instance();
    // The kind is tested too, so a pending step of another sort is not taken for this drag.
    const bool pending = undo.isPending() && undo.pendingItem().kind == UndoKind::SoundClips;
    if (live) {
        // Must come before the volume is written, as the pending step is started from the store as
        // it stands.
        if (!pending)
            undo.startChangedSoundClipsUndo(soundClips);
        soundClips.find(id)->keyframe.volume = volume;
    } else if (pending) {
        // Written even if equal to the last live value, and before the finalize call, which takes
        // the store as the later state. Returning early here would leave the step pending.
        clip->keyframe.volume = volume;
        undo.finalizeChangedSoundClipsUndo(soundClips);
    } else {
        // A single edit, with no drag before it, adds no step when the clamped volume is the one
        // already stored.
        if (clip->keyframe.volume == volume)
            return;
        const SoundClipStore before = soundClips;
        clip->keyframe.volume = volume;
        undo.addChangedSoundClipsUndo(before, soundClips);
    }
    invalidateSoundTrackCache();
    setSceneDirty();
    // The advanced timeline is the control a live drag moves: refreshing it at every step would
    // lay it out and scroll it to the playhead under the pointer. It catches up on the release.
    updateViews(live);
    updateProperties();
}
