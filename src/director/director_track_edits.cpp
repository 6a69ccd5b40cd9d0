// Effect-clip and emitter trims, effect timeline key moves and the sound-clip edits of the
// advanced timeline.
#include "director/director_track_edits.h"

#include "director/director_links.h"
#include "director/undo.h"
#include "fx/figure_fx_clip_stamping.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx.h"
#include "model/prop_keyframe_store.h"
#include "sound/sound_clip_store.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Trims effect clips and emitters, moves effect keys on the timeline and edits sound clips, all on
// the Director passed in. A trim starts with an ensure function that turns an effect type and
// occurrence into a clip id; the set functions then write the span without recording undo. The
// caller keeps the state from before the trim and ends with a commit function, which records one
// undo step if something differs, or a restore function, which puts that state back. Key moves and
// volume changes record their own undo. Sound lengths come from one table shared by the whole
// process and keyed by sound path.
bool trackEditGuard(const Director& d)
{
    return d.editingClip || d.characterWorkspaceActive;
}

// The occurrence-th clip of the type among the clips that pass the filter, in stack order and
// then by id.
template <typename Pass>
int nthClipOfType(const std::vector<FxClip>& clips, int fxType, int occurrence, Pass pass)
{
    std::vector<const FxClip*> matching;
    for (const FxClip& clip : clips)
        if (clip.type == fxType && pass(clip))
            matching.push_back(&clip);
    // Clips given as stack 1 id 5, stack 0 id 9 and stack 1 id 2 are ordered 9, 2, 5, so
    // occurrence 1 returns id 2.
    std::stable_sort(matching.begin(), matching.end(), [](const FxClip* a, const FxClip* b) {
        return a->stack != b->stack ? a->stack < b->stack : a->id < b->id;
    });
    if (occurrence < 0 || occurrence >= int(matching.size()))
        return -1;
    return matching[std::size_t(occurrence)]->id;
}

// Counts matching entries in stack order from 0. The entry found may hold a negative clipId, so
// callers test the result before they use it.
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
    const int in = std::max(0, start);
    // A negative end is kept as it is, while any other end is held at or after the start. Start 10
    // with end 4 gives 10 to 10, and start -5 with end 3 gives 0 to 3.
    const int out = (end < 0 || end > in) ? end : in;
    // Reporting no change lets a drag that stays on the same frame skip the invalidation in
    // afterTrimChange.
    if (clip.in == in && clip.out == out)
        return false;
    clip.in = in;
    clip.out = out;
    return true;
}

// A live step drops the cached frames and onions but leaves the view update to the caller; the
// commit functions update the views for a recorded change.
void afterTrimChange(Director& d, bool live)
{
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (!live)
        d.updateViews(false);
}

SceneFx* emitterInKey(Director& d, int keyFrame, int emitterId)
{
    if (keyFrame < 0 || !d.sceneKeys.hasFxAt(keyFrame))
        return nullptr;
    // Only effects of type 6 or 7 can match, even if another one carries the same
    // particleEmitterId. The pointer leads into the stored key, so writes through it change the
    // scene, and it must not be kept once that list changes.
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
    // The key is copied because erase invalidates the iterator.
    Key moved = *it;
    keys.erase(it);
    moved.frame = to;
    // The search runs after the erase. With keys at 0, 10 and 20, moving 10 to 20 leaves 0 and 20
    // with the moved values at 20, while moving 10 to 30 gives 0, 20, 30 after the sort.
    auto there =
        std::find_if(keys.begin(), keys.end(), [to](const Key& k) { return k.frame == to; });
    if (there != keys.end()) {
        *there = moved;
    } else {
        keys.push_back(moved);
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Key& a, const Key& b) { return a.frame < b.frame; });
    }
    return true;
}

std::map<QString, int>& loadedSoundLengths()
{
    // The key is the sound path and not a clip id, so clips that use the same sound share one
    // length.
    static std::map<QString, int> lengths;
    return lengths;
}

} // namespace

// ---- effect clip trims ----------------------------------------------------------------------

int ensureSceneFxClipForTrim(Director& d, int fxType, int occurrence)
{
    if (trackEditGuard(d))
        return -1;
    // Pending: scene filters still held by keys get their clips when the effects model moves
    // them into clips; until then the trim finds the clips that exist.
    const std::vector<SceneFx> stack = d.getDisplayPropKeyframe(d.playhead).sceneFx;
    // The stack at the playhead is asked first, so the occurrence matches what is shown there. Its
    // id counts only if a scene clip has it; otherwise the occurrence is taken among all stored
    // scene clips.
    const int fromStack = nthStackClipId(stack, fxType, occurrence);
    if (fromStack >= 0 && findFxClip(d.sceneKeys.sceneFxClips, fromStack))
        return fromStack;
    return nthClipOfType(d.sceneKeys.sceneFxClips, fxType, occurrence,
                         [](const FxClip&) { return true; });
}

int ensureLayerFxClipForTrim(Director& d, int layer, int fxType, int occurrence)
{
    if (trackEditGuard(d) || layer < 0 || layer >= int(d.layers.size()))
        return -1;
    // Pending: effects still held by the layer's keys get their clips when the effects model
    // stamps layer stacks; until then the trim finds the layer clips that exist.
    const Layer& l = d.layers[std::size_t(layer)];
    const int fromStack =
        nthStackClipId(d.getResolvedLayerFxStack(d.playhead, layer), fxType, occurrence);
    if (fromStack >= 0 && findFxClip(l.fxClips, fromStack))
        return fromStack;
    // The layer's list holds figure clips as well, so the fallback counts only those with layer
    // scope.
    return nthClipOfType(l.fxClips, fxType, occurrence,
                         [](const FxClip& c) { return c.scope == FxClipScope::Layer; });
}

int ensureFigureFxClipForTrim(Director& d, int layer, int figure, int fxType, int occurrence)
{
    if (layer < 0 || figure < 0 || layer >= int(d.layers.size()))
        return -1;
    std::vector<FigureFx> stack;
    for (const Figure& f : d.getFiguresAtFinalFrame(d.playhead, layer))
        if (f.id == figure)
            stack = f.fxStack;
    Layer& l = d.layers[std::size_t(layer)];
    // The figure may be absent from the final frame or have no effects there. The layer's active
    // keyframe is then tried instead.
    if (stack.empty()) {
        if (const Frame* frame = l.getActiveFrame(d.playhead))
            if (const Figure* f = frame->findFigure(figure)) {
                // The stack is resolved on a copy, which leaves the figure stored in the keyframe
                // untouched.
                Figure copy = *f;
                d.resolveFigureFxStack(copy, layer, d.playhead);
                stack = copy.fxStack;
            }
    }
    // Stamping must come before the lookup, because nthStackClipId reads the clip ids from the
    // entries of this local stack.
    stampFigureFxClipIds(stack, l.fxClips, l.nextFxClipId, layer, figure, true);
    const int fromStack = nthStackClipId(stack, fxType, occurrence);
    if (fromStack >= 0)
        return fromStack;
    // Clips of other figures on the layer share the list, so both the scope and the figure id have
    // to match.
    return nthClipOfType(l.fxClips, fxType, occurrence, [figure](const FxClip& c) {
        return c.scope == FxClipScope::Figure && c.figure == figure;
    });
}

// Records no undo. The caller must copy the clips and the id counter before the first step, for
// commitSceneFxClipTrimUndo or restoreSceneFxClips.
void setSceneFxClipTrim(Director& d, int clipId, int start, int end, bool live)
{
    FxClip* clip = findFxClip(d.sceneKeys.sceneFxClips, clipId);
    if (clip && applyClipTrim(*clip, start, end))
        afterTrimChange(d, live);
}

void setLayerFxClipTrim(Director& d, int layer, int clipId, int start, int end, bool live)
{
    if (layer < 0 || layer >= int(d.layers.size()))
        return;
    FxClip* clip = findFxClip(d.layers[std::size_t(layer)].fxClips, clipId);
    if (clip && applyClipTrim(*clip, start, end))
        afterTrimChange(d, live);
}

void setSceneEmitterTrim(Director& d, int emitterId, int keyFrame, int start, int end, bool live)
{
    if (emitterId < 0 || trackEditGuard(d))
        return;
    const int s = std::max(0, start);
    // The same rule as in applyClipTrim: a negative end is kept and other ends do not fall before
    // the start.
    const int e = (end < 0 || end > s) ? end : s;
    // A negative keyFrame asks for a search: first the key that owns the emitter at the playhead,
    // then the one at the new start. A given keyFrame is used as it is, with no search if the
    // emitter is not in it.
    if (keyFrame < 0) {
        keyFrame = d.findFxKeyframeOwningParticle(emitterId, d.playhead);
        if (keyFrame < 0)
            keyFrame = d.findFxKeyframeOwningParticle(emitterId, s);
    }
    SceneFx* emitter = emitterInKey(d, keyFrame, emitterId);
    if (!emitter || (emitter->particleStartFrame == s && emitter->particleEndFrame == e))
        return;
    emitter->particleStartFrame = s;
    emitter->particleEndFrame = e;
    afterTrimChange(d, live);
}

void commitSceneFxClipTrimUndo(Director& d, const std::vector<FxClip>& before, int counterBefore)
{
    const PropKeyframeStore& keys = d.sceneKeys;
    // The counter is compared too, so a changed counter is recorded even when the clip lists are
    // equal.
    if (keys.sceneFxClips == before && keys.nextSceneFxClipId == counterBefore)
        return;
    // The three empty lists say that no scene key takes part in this step.
    Undo::instance().addChangedPropKeyframesUndo({}, {}, {}, before, counterBefore,
                                                 keys.sceneFxClips, keys.nextSceneFxClipId);
    d.updateViews(false);
}

void commitLayerFxClipTrimUndo(Director& d, int layer, const std::vector<FxClip>& before,
                               int counterBefore)
{
    if (layer < 0 || layer >= int(d.layers.size()))
        return;
    const Layer& l = d.layers[std::size_t(layer)];
    if (l.fxClips == before && l.nextFxClipId == counterBefore)
        return;
    // A trim does not touch the layer's effect keys, so the same keys are passed as before and
    // after.
    Undo::instance().addChangedLayerFxStacksUndo(layer, l.layerFxKeyframes, l.layerFxKeyframes,
                                                 before, counterBefore, l.fxClips, l.nextFxClipId);
    d.updateViews(false);
}

void commitSceneEmitterTrimUndo(Director& d, int keyFrame, const PropKeyframeFrameSnapshot& before)
{
    if (keyFrame >= 0 && d.sceneKeys.hasFxAt(keyFrame)) {
        const PropKeyframeFrameSnapshot after = d.sceneKeys.snapshotAt(keyFrame);
        // Only the effects part of the two snapshots is compared.
        if (before.fx != after.fx)
            Undo::instance().addChangedPropKeyframesUndo({keyFrame}, {before}, {after});
    }
    // Runs even when nothing is recorded, because the live steps did not update the views.
    d.updateViews(false);
}

void restoreSceneFxClips(Director& d, const std::vector<FxClip>& before, int counterBefore)
{
    // Clips and counter go back together, as they were taken together; restoring only one could
    // leave the counter out of step with the ids in the list.
    d.sceneKeys.sceneFxClips = before;
    d.sceneKeys.nextSceneFxClipId = counterBefore;
    afterTrimChange(d, false);
}

void restoreLayerFxClips(Director& d, int layer, const std::vector<FxClip>& before,
                         int counterBefore)
{
    if (layer < 0 || layer >= int(d.layers.size()))
        return;
    Layer& l = d.layers[std::size_t(layer)];
    l.fxClips = before;
    l.nextFxClipId = counterBefore;
    afterTrimChange(d, false);
}

void restoreSceneEmitterKey(Director& d, int keyFrame, const PropKeyframeFrameSnapshot& before)
{
    // Only an existing key is written back. Without effects in the snapshot, or with the key gone,
    // nothing is restored and no key is created.
    if (keyFrame < 0 || !before.fx || !d.sceneKeys.hasFxAt(keyFrame))
        return;
    d.sceneKeys.fxAt(keyFrame) = *before.fx;
    afterTrimChange(d, false);
}

// ---- effect timeline keys -------------------------------------------------------------------

bool retimeFxPropertyKey(FxProperty& property, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return false;
    auto it = std::find_if(property.keys.begin(), property.keys.end(),
                           [from](const FxValueKey& k) { return k.f == from; });
    if (it == property.keys.end())
        return false;
    FxValueKey moved = *it;
    property.keys.erase(it);
    moved.f = to;
    // One search serves both cases: the first key at or after the target is either replaced or
    // marks the insertion point. This relies on keys sorted by frame. With 0, 10 and 20, moving 0
    // to 15 leaves 10 and 20, finds 20 and inserts before it, giving 10, 15, 20.
    auto there = std::find_if(property.keys.begin(), property.keys.end(),
                              [to](const FxValueKey& k) { return k.f >= to; });
    if (there != property.keys.end() && there->f == to)
        *there = moved;
    else
        property.keys.insert(there, moved);
    property.animated = true;
    return true;
}

// Moves a clip's keys and an emitter's keys in one call. A negative layer means the scene, a
// negative clipId or emitterId leaves that part out, and an empty propertyKey moves all the keys
// found at the from frame.
void retimeFxTimelineKeys(Director& d, int clipId, int layer, int emitterId,
                          const QString& propertyKey, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return;
    // The guard applies to scene effects only; layer clips can still be retimed.
    if (layer < 0 && trackEditGuard(d))
        return;
    // These three names stand for key lists on the emitter itself, so the clip part passes over
    // them.
    const bool emitterKey = propertyKey == QLatin1String("location") ||
                            propertyKey == QLatin1String("size") ||
                            propertyKey == QLatin1String("area");

    // Clip part.
    bool clipChanged = false;
    std::vector<FxClip>* clips = nullptr;
    std::vector<FxClip> clipsBefore;
    int counterBefore = 0;
    std::map<int, LayerFxKeyframe> layerKeysBefore;
    if (clipId >= 0) {
        if (layer < 0) {
            clips = &d.sceneKeys.sceneFxClips;
            counterBefore = d.sceneKeys.nextSceneFxClipId;
        } else if (layer < int(d.layers.size())) {
            Layer& l = d.layers[std::size_t(layer)];
            clips = &l.fxClips;
            counterBefore = l.nextFxClipId;
            layerKeysBefore = l.layerFxKeyframes;
        }
        // Undo needs the whole list as it was, so it is copied before any key moves.
        if (clips)
            clipsBefore = *clips;
        if (FxClip* clip = clips ? findFxClip(*clips, clipId) : nullptr) {
            if (propertyKey.isEmpty()) {
                // The call stands to the left of the or, so it runs for every property. The other
                // way round, the first success would skip the rest.
                for (FxProperty& property : clip->properties)
                    clipChanged = retimeFxPropertyKey(property, from, to) || clipChanged;
            } else if (!emitterKey) {
                for (FxProperty& property : clip->properties)
                    if (property.id == propertyKey)
                        clipChanged = retimeFxPropertyKey(property, from, to) || clipChanged;
            }
        }
    }

    // Emitter part.
    bool emitterChanged = false;
    int ownerFrame = -1;
    PropKeyframeFrameSnapshot ownerBefore;
    if (layer < 0 && emitterId >= 0) {
        // The key owning the emitter at the moved key's frame is preferred, and the playhead is
        // the fallback.
        ownerFrame = d.findFxKeyframeOwningParticle(emitterId, from);
        if (ownerFrame < 0)
            ownerFrame = d.findFxKeyframeOwningParticle(emitterId, d.playhead);
        if (ownerFrame >= 0 && d.sceneKeys.hasFxAt(ownerFrame)) {
            // The snapshot has to be taken before the lists below are edited in place.
            ownerBefore = d.sceneKeys.snapshotAt(ownerFrame);
            if (SceneFx* emitter = emitterInKey(d, ownerFrame, emitterId)) {
                const bool all = propertyKey.isEmpty();
                if (all || propertyKey == QLatin1String("location"))
                    emitterChanged =
                        retimeEmitterList(emitter->emitterMotion, from, to) || emitterChanged;
                if (all || propertyKey == QLatin1String("size"))
                    emitterChanged =
                        retimeEmitterList(emitter->emitterSize, from, to) || emitterChanged;
                if (all || propertyKey == QLatin1String("area"))
                    emitterChanged =
                        retimeEmitterList(emitter->emitterArea, from, to) || emitterChanged;
            }
        }
    }
    // If no key was at the from frame, there is no undo step and the scene is not marked dirty.
    if (!clipChanged && !emitterChanged)
        return;

    Undo& undo = Undo::instance();
    if (layer < 0) {
        std::vector<int> frames;
        std::vector<PropKeyframeFrameSnapshot> before, after;
        // The frame lists stay empty when only the clip changed. When both parts changed, clip and
        // emitter go into the same undo step.
        if (emitterChanged) {
            frames = {ownerFrame};
            before = {ownerBefore};
            after = {d.sceneKeys.snapshotAt(ownerFrame)};
        }
        if (clipChanged)
            undo.addChangedPropKeyframesUndo(frames, before, after, clipsBefore, counterBefore,
                                             d.sceneKeys.sceneFxClips,
                                             d.sceneKeys.nextSceneFxClipId);
        else
            undo.addChangedPropKeyframesUndo(frames, before, after);
    } else if (clipChanged) {
        // Only the clip can have changed here, since the emitter part runs for a negative layer
        // alone.
        const Layer& l = d.layers[std::size_t(layer)];
        undo.addChangedLayerFxStacksUndo(layer, layerKeysBefore, l.layerFxKeyframes, clipsBefore,
                                         counterBefore, l.fxClips, l.nextFxClipId);
    }
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
}

// ---- sound clips ----------------------------------------------------------------------------

bool replaceSoundClipLive(Director& d, int id, int start, const SoundKeyframe& clip)
{
    SoundClip* stored = d.soundClips.find(id);
    // All checks come before the first write, so a rejected call leaves the clip as it was. An
    // accepted one drops the sound cache but records no undo, which is left to the caller.
    if (!stored || start < 0 || clip.path.isEmpty())
        return false;
    stored->start = start;
    stored->keyframe = clip;
    d.invalidateSoundTrackCache();
    return true;
}

int timelineFramesToSourceMs(const Director& d, int frames, int speed)
{
    if (frames <= 0 || d.fps <= 0)
        return 0;
    // At 24 fps and speed 150, 48 frames last 2000 ms on the timeline and use 3000 ms of the
    // source. A positive frame count gives at least 1 ms.
    const double ms = frames * 1000.0 / d.fps;
    return std::max(1, int(std::lround(std::max(speed, 1) * ms / 100.0)));
}

int sourceMsToTimelineFrames(const Director& d, int ms, int speed)
{
    if (ms <= 0 || d.fps <= 0)
        return 0;
    const int s = std::max(speed, 1);
    // Rounds to whole audible milliseconds first and to frames second, as
    // Director::soundClipBodyDurationFrames does, so both agree on a length. At 24 fps and speed
    // 150, 3000 ms of source become 2000 ms and then 48 frames.
    const double audible =
        s == 100 ? double(ms) : double(std::lround(ms * 100.0 / std::clamp(s, 50, 200)));
    return std::max(1, int(std::lround(d.fps * audible / 1000.0)));
}

int selectedSoundClipId(const Director& d)
{
    const int kind = d.propSelectionKind;
    const int id = d.propSelection[Director::SelSoundClipId];
    if (kind == 7 && d.soundClips.find(id))
        return id;
    const int frame = d.propSelection[Director::SelFrame];
    // Reached when the selection's id finds no clip for kind 7, or when row 2 is selected with
    // kind 2. The first clip at the selected frame then stands in, if there is one.
    if ((kind == 7 || (kind == 2 && d.propSelection[Director::SelRow] == 2)) && frame >= 0) {
        if (d.soundClips.find(id))
            return id;
        if (const SoundClip* clip = d.soundClips.findFirstAt(frame))
            return clip->id;
    }
    return -1;
}

int selectedSoundAbsFrame(const Director& d)
{
    const SoundClip* clip = d.soundClips.find(selectedSoundClipId(d));
    return clip ? clip->start : -1;
}

int getCurrentVolume(const Director& d)
{
    // This reads the clip being edited, not the timeline selection. The result -1 means no clip,
    // as 0 is a valid volume.
    const SoundClip* clip = d.soundClips.find(d.soundEditClipId);
    return clip ? clip->keyframe.volume : -1;
}

void setSoundClipVolume(Director& d, int id, int volume, bool live)
{
    SoundClip* clip = d.soundClips.find(id);
    if (!clip)
        return;
    // Clamping comes before the comparison below, so asking for 150 on a clip already at 120 adds
    // no undo step.
    volume = std::clamp(volume, 0, 120);
    Undo& undo = Undo::instance();
    // Only a pending step of the sound clip kind counts as this drag; another kind must not be
    // finalized here.
    const bool pending = undo.isPending() && undo.pendingItem().kind == UndoKind::SoundClips;
    if (live) {
        // The first live step opens the undo item before the volume is written, so it starts from
        // the old value. Later steps find it pending and only write.
        if (!pending)
            undo.startChangedSoundClipsUndo(d.soundClips);
        d.soundClips.find(id)->keyframe.volume = volume;
    } else if (pending) {
        // The end of a drag writes the final value first and then closes the pending item with the
        // store as it now stands.
        clip->keyframe.volume = volume;
        undo.finalizeChangedSoundClipsUndo(d.soundClips);
    } else {
        if (clip->keyframe.volume == volume)
            return;
        // Without a drag the whole store is copied before the write, to serve as the before state.
        const SoundClipStore before = d.soundClips;
        clip->keyframe.volume = volume;
        undo.addChangedSoundClipsUndo(before, d.soundClips);
    }
    d.invalidateSoundTrackCache();
    d.setSceneDirty();
    d.updateViews(false);
    d.updateProperties();
}

void setLoadedSoundDurationMs(const QString& soundRef, int ms)
{
    // A length of zero or less removes the entry, so the sound counts as unknown again.
    if (ms > 0)
        loadedSoundLengths()[soundRef] = ms;
    else
        loadedSoundLengths().erase(soundRef);
}

void clearLoadedSoundDurations()
{
    loadedSoundLengths().clear();
}

int Director::soundSourceDurationMs(int id) const
{
    // Pending: the sound loader records each decoded sound's length; until sound files are
    // decoded only the lengths given to setLoadedSoundDurationMs are known.
    const SoundClip* clip = soundClips.find(id);
    if (!clip || clip->keyframe.path.isEmpty())
        return 0;
    // An unknown length gives 0, and soundClipBodyDurationFrames then also returns 0 for the clip.
    const auto it = loadedSoundLengths().find(clip->keyframe.path);
    return it == loadedSoundLengths().end() ? 0 : it->second;
}
