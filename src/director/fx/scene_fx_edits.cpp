// Editing the scene's effects: replacing the stack, editing a filter's values, adding and removing
// entries. Filters live as scene effect clips; emitters live in the scene effect keys, each owned
// by the latest key at or before a frame that holds it. Keys of older projects also hold filters,
// which the first stack or filter edit moves into clips.
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_types.h"

#include <algorithm>
#include <set>

namespace {

bool isSceneEmitter(const SceneFx& fx)
{
    return isSceneFxEmitterType(fx.type);
}

// The sign is tested before the size is cast to int, so a negative index and any index into an
// empty stack are both rejected.
bool validStackIndex(const std::vector<SceneFx>& stack, int index)
{
    return index >= 0 && index < static_cast<int>(stack.size());
}

} // namespace

// Call this before the edit, because the edit can erase keys and their frames could then no longer
// be collected. The set does the joining: given frames 12 and 5 with effect keys at 5 and 20
// produce 5, 12, 20. A given frame without a key gets a snapshot too, which lets undo cover a key
// the edit creates there.
void snapshotSceneFxKeyFrames(const PropKeyframeStore& keys, const std::vector<int>& given,
                              std::vector<int>& frames,
                              std::vector<PropKeyframeFrameSnapshot>& snapshots)
{
    std::set<int> all(given.begin(), given.end());
    for (const auto& [frame, stack] : keys.fxKeys)
        all.insert(frame);
    frames.assign(all.begin(), all.end());
    snapshots.clear();
    snapshots.reserve(frames.size());
    for (const int frame : frames)
        snapshots.push_back(keys.snapshotAt(frame));
}

// One snapshot per listed frame, in list order, so entry i lines up with entry i of a list taken
// earlier for the same frames. A frame whose key was erased in between keeps its place.
std::vector<PropKeyframeFrameSnapshot> snapshotPropKeyFrames(const PropKeyframeStore& keys,
                                                             const std::vector<int>& frames)
{
    std::vector<PropKeyframeFrameSnapshot> snapshots;
    snapshots.reserve(frames.size());
    for (const int frame : frames)
        snapshots.push_back(keys.snapshotAt(frame));
    return snapshots;
}

void keepSceneEmitterEntries(std::vector<SceneFx>& stack)
{
    std::erase_if(stack, [](const SceneFx& fx) { return !isSceneEmitter(fx); });
}

// The caller must pass the complete stack it wants to keep, not just the changed entry, since a
// filter missing from it loses its clip. Adding and removing a filter both rest on this: they
// change a copy of the shown stack and hand it over.
void moveSceneFiltersIntoClips(Director& director, std::vector<SceneFx>& stack)
{
    PropKeyframeStore& keys = director.sceneKeys;
    stampSceneFxClipIds(stack, keys.sceneFxClips, keys.nextSceneFxClipId, true);
    std::vector<int> emptied;
    for (auto& [frame, keyStack] : keys.fxKeys) {
        keepSceneEmitterEntries(keyStack);
        if (keyStack.empty())
            emptied.push_back(frame);
    }
    // Erasing waits until the loop above has ended, because removing the current map element would
    // invalidate the iterator the range loop still advances.
    for (const int frame : emptied) {
        keys.eraseFxAt(frame);
        director.cleanupEmptyPropKeyframe(frame);
    }
}

// Example: the key holds emitters 3 and 7, the stack is filter, 7, 5. With adoptEmitterId 5 the
// result is filter, 7, 5, 3; with -1 it is filter, 7, 3, as the key does not own 5. Emitter values
// come from the stack where it has them, otherwise from the key.
std::vector<SceneFx> mergeSceneEmitterKey(const PropKeyframeStore& keys, int frame,
                                          const std::vector<SceneFx>& stack, int adoptEmitterId)
{
    const auto key = keys.fxKeys.find(frame);
    const bool hasKey = key != keys.fxKeys.end();
    std::set<int> owned;
    if (hasKey)
        for (const SceneFx& fx : key->second)
            if (isSceneEmitter(fx))
                owned.insert(fx.particleEmitterId);
    if (adoptEmitterId >= 0)
        owned.insert(adoptEmitterId);

    std::vector<SceneFx> result;
    std::set<int> placed;
    for (const SceneFx& fx : stack) {
        if (!isSceneEmitter(fx)) {
            // An emitter the key does not own is passed over, since storing it would make this key
            // its owner from here on. An id that occurs twice in the stack is taken once, with the
            // values of its first entry.
            result.push_back(fx);
        } else if (owned.count(fx.particleEmitterId) && !placed.count(fx.particleEmitterId)) {
            result.push_back(fx);
            placed.insert(fx.particleEmitterId);
        }
    }
    // Without a key there is nothing to carry over, and `key` is the end iterator, which must not
    // be dereferenced below.
    if (!hasKey)
        return result;
    // The key's own emitters that the stack lacks follow the last emitter of the result.
    std::size_t insertAt = 0;
    // If the result has no emitter, the position stays 0 and the key's emitters go in front of the
    // filters.
    for (std::size_t i = 0; i < result.size(); ++i)
        if (isSceneEmitter(result[i]))
            insertAt = i + 1;
    for (const SceneFx& fx : key->second) {
        if (!isSceneEmitter(fx) || placed.count(fx.particleEmitterId))
            continue;
        // Moving the position along with each insertion keeps the added emitters in the key's own
        // order.
        result.insert(result.begin() + static_cast<std::ptrdiff_t>(insertAt), fx);
        ++insertAt;
        placed.insert(fx.particleEmitterId);
    }
    return result;
}

// This cannot remove an emitter: one that is missing from the stack is put back from the key by
// the merge. A frame without a key stays without one unless an adopted emitter is in the stack.
void writeSceneEmitterKey(PropKeyframeStore& keys, int frame, const std::vector<SceneFx>& stack,
                          int adoptEmitterId)
{
    std::vector<SceneFx> emitters = stack;
    keepSceneEmitterEntries(emitters);
    std::vector<SceneFx> result = mergeSceneEmitterKey(keys, frame, emitters, adoptEmitterId);
    keepSceneEmitterEntries(result);
    if (result.empty())
        keys.eraseFxAt(frame);
    else
        keys.fxAt(frame) = std::move(result);
}

void noteSceneKeyWrite(std::vector<int>& frames, std::vector<PropKeyframeFrameSnapshot>& before,
                       std::vector<PropKeyframeFrameSnapshot>& after, int frame,
                       PropKeyframeFrameSnapshot stateBefore, PropKeyframeFrameSnapshot stateAfter)
{
    // A replay applies the snapshots in list order: a second entry of the frame would put back
    // the state between the two writes.
    const auto it = std::find(frames.begin(), frames.end(), frame);
    // The three lists run in parallel, so the index in `frames` also finds the snapshot. If edit
    // frames 12 and 15 both write key 10, taking it from A to B and then to C, the entry keeps A
    // as before and replaces B with C.
    if (it != frames.end()) {
        after[static_cast<std::size_t>(it - frames.begin())] = std::move(stateAfter);
        return;
    }
    frames.push_back(frame);
    before.push_back(std::move(stateBefore));
    after.push_back(std::move(stateAfter));
}

void Director::finishSceneFxPropEdit(std::vector<int> frames,
                                     std::vector<PropKeyframeFrameSnapshot> before,
                                     std::vector<PropKeyframeFrameSnapshot> after)
{
    // Read before the call below moves the list away.
    const bool framesWritten = !frames.empty();
    if (!after.empty())
        Undo::instance().addChangedPropKeyframesUndo(std::move(frames), std::move(before),
                                                     std::move(after));
    setSceneDirty();
    if (framesWritten && viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

void Director::sceneFxStackSet(const std::vector<SceneFx>& stack)
{
    if (editingClip || characterWorkspaceActive)
        return;
    invalidateFinalFrameCache();
    std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
    const int nextBefore = sceneKeys.nextSceneFxClipId;
    std::vector<int> editFrames;
    // The target frames are settled while the old keys still exist, as the move into clips may
    // erase some of them. Repeats do no harm: the snapshot list drops them, and writing the same
    // stack into a key twice gives the same key.
    forEachSceneFxEditFrame(*this, [&](int f) { editFrames.push_back(getSceneFxEditFrame(f)); });
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    snapshotSceneFxKeyFrames(sceneKeys, editFrames, frames, before);

    std::vector<SceneFx> copy = stack;
    moveSceneFiltersIntoClips(*this, copy);
    // This has to follow the move, which creates the clips and writes their ids into the copy.
    writeSceneFxClipEnabled(sceneKeys.sceneFxClips, copy);
    // With -1 no emitter is adopted, so each key takes new values just for emitters it already
    // holds, and those shown from another key stay with that key.
    for (const int frame : editFrames)
        writeSceneEmitterKey(sceneKeys, frame, copy, -1);

    std::vector<PropKeyframeFrameSnapshot> after = snapshotPropKeyFrames(sceneKeys, frames);
    const bool framesCovered = !frames.empty();
    if (!after.empty())
        Undo::instance().addChangedPropKeyframesUndo(
            std::move(frames), std::move(before), std::move(after), std::move(clipsBefore),
            nextBefore, sceneKeys.sceneFxClips, sceneKeys.nextSceneFxClipId);
    setSceneDirty();
    if (framesCovered && viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

// Writes values for filters only; an emitter entry gets clip id -1 and changes no clip here. The
// index refers to the stack shown at the playhead, and `shown` stays unmodified as the reference
// for finding which values the user changed.
void Director::applySceneFxPropertyEdit(int index, const SceneFx& fx, bool dragging)
{
    if (editingClip || characterWorkspaceActive)
        return;
    const std::vector<SceneFx> shown = getDisplayPropKeyframe(playhead).sceneFx;
    if (!validStackIndex(shown, index))
        return;
    std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
    const int nextBefore = sceneKeys.nextSceneFxClipId;
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    snapshotSceneFxKeyFrames(sceneKeys, {}, frames, before);

    std::vector<SceneFx> copy = shown;
    // The whole shown stack goes in, so the other filters keep their clips, and the edited filter
    // has a clip to write to even if it was stored in a key until now.
    moveSceneFiltersIntoClips(*this, copy);
    const SceneFx& entry = copy[static_cast<std::size_t>(index)];
    // Emitters never pair with a clip; their id field says nothing about the clip list.
    const int clipId = isSceneEmitter(entry) ? -1 : entry.clipId;
    if (FxClip* clip = clipId >= 0 ? findFxClip(sceneKeys.sceneFxClips, clipId) : nullptr)
        writeChangedSceneFxValues(*clip, shown[static_cast<std::size_t>(index)], fx, playhead);

    std::vector<PropKeyframeFrameSnapshot> after = snapshotPropKeyFrames(sceneKeys, frames);
    Undo& undo = Undo::instance();
    // The step is compared with the one left open by the previous edit. On a match the last undo
    // record is extended with the new after state alone, so it keeps the state from before the
    // first change.
    const FxValueEditStep step{undo.historySerial(), 2, -1, -1, clipId};
    const bool extended = clipId >= 0 && lastFxValueEdit == step &&
                          undo.extendLastPropKeyframes(frames, after, sceneKeys.sceneFxClips,
                                                       sceneKeys.nextSceneFxClipId);
    // The lists are moved only here, after the attempt to extend has read `frames` and `after`.
    if (!extended)
        undo.addChangedPropKeyframesUndo(std::move(frames), std::move(before), std::move(after),
                                         std::move(clipsBefore), nextBefore, sceneKeys.sceneFxClips,
                                         sceneKeys.nextSceneFxClipId);
    // The serial is read again because adding a record above may have changed it since `step` was
    // built.
    lastFxValueEdit = fxValueEditLeftOpen(step, dragging, undo.historySerial());

    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    if (properties)
        properties->refreshFxPropertyKeyBars();
    updateViews(false);
}

// A filter is added once, as a clip for the scene, whatever frames are selected. An emitter is
// written into the key of each edit frame.
void Director::addSceneFxEntry(const SceneFx& entry)
{
    if (editingClip || characterWorkspaceActive)
        return;
    invalidateFinalFrameCache();
    if (!isSceneEmitter(entry)) {
        std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
        const int nextBefore = sceneKeys.nextSceneFxClipId;
        std::vector<int> frames;
        std::vector<PropKeyframeFrameSnapshot> before;
        snapshotSceneFxKeyFrames(sceneKeys, {}, frames, before);
        std::vector<SceneFx> stack = getDisplayPropKeyframe(playhead).sceneFx;
        stack.push_back(entry);
        moveSceneFiltersIntoClips(*this, stack);
        std::vector<PropKeyframeFrameSnapshot> after = snapshotPropKeyFrames(sceneKeys, frames);
        Undo::instance().addChangedPropKeyframesUndo(
            std::move(frames), std::move(before), std::move(after), std::move(clipsBefore),
            nextBefore, sceneKeys.sceneFxClips, sceneKeys.nextSceneFxClipId);
        setSceneDirty();
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        updateProperties();
        return;
    }

    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    // The stack is read inside the loop and so reflects earlier writes. With edit frames 5 and 9,
    // the emitter written at 5 may already be shown at 9, and the pushed entry is then a duplicate
    // that the merge drops. Passing the emitter's id for adoption is essential, because a key that
    // does not own it yet would leave it out.
    forEachSceneFxEditFrame(*this, [&](int f) {
        const int frame = getSceneFxEditFrame(f);
        std::vector<SceneFx> stack = getDisplayPropKeyframe(frame).sceneFx;
        stack.push_back(entry);
        PropKeyframeFrameSnapshot stateBefore = sceneKeys.snapshotAt(frame);
        if (hasSceneFilterClips(sceneKeys.sceneFxClips)) {
            writeSceneEmitterKey(sceneKeys, frame, stack, entry.particleEmitterId);
        } else {
            // Until the filters move into clips, a key also keeps the filters shown at its frame.
            std::vector<SceneFx> merged =
                mergeSceneEmitterKey(sceneKeys, frame, stack, entry.particleEmitterId);
            sceneKeys.fxAt(frame) = std::move(merged);
        }
        noteSceneKeyWrite(frames, before, after, frame, std::move(stateBefore),
                          sceneKeys.snapshotAt(frame));
    });
    finishSceneFxPropEdit(std::move(frames), std::move(before), std::move(after));
    updateProperties();
}

void Director::removeSceneFxEntry(int index)
{
    if (editingClip || characterWorkspaceActive)
        return;
    const std::vector<SceneFx> shown = getDisplayPropKeyframe(playhead).sceneFx;
    if (!validStackIndex(shown, index)) {
        updateProperties();
        return;
    }
    invalidateFinalFrameCache();
    const SceneFx& entry = shown[static_cast<std::size_t>(index)];
    if (!isSceneEmitter(entry)) {
        std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
        const int nextBefore = sceneKeys.nextSceneFxClipId;
        std::vector<int> frames;
        std::vector<PropKeyframeFrameSnapshot> before;
        snapshotSceneFxKeyFrames(sceneKeys, {}, frames, before);
        std::vector<SceneFx> stack = shown;
        stack.erase(stack.begin() + index);
        // The erased filter no longer has an entry to pair with, so this call drops its clip,
        // which removes it from the scene and not just at the playhead.
        moveSceneFiltersIntoClips(*this, stack);
        std::vector<PropKeyframeFrameSnapshot> after = snapshotPropKeyFrames(sceneKeys, frames);
        Undo::instance().addChangedPropKeyframesUndo(
            std::move(frames), std::move(before), std::move(after), std::move(clipsBefore),
            nextBefore, sceneKeys.sceneFxClips, sceneKeys.nextSceneFxClipId);
        setSceneDirty();
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        updateProperties();
        return;
    }

    // The frames below are searched by id, since the index is valid only for the stack shown at
    // the playhead.
    const int emitterId = entry.particleEmitterId;
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    forEachSceneFxEditFrame(*this, [&](int f) {
        // The emitter may be held by an earlier key than the edit frame, so the owning key is the
        // one changed. Its stack is edited directly, as writeSceneEmitterKey would put the emitter
        // back.
        const int owner = findFxKeyframeOwningParticle(emitterId, f);
        // Leaves just this frame and goes on with the next; the check also keeps the `at` below
        // from throwing.
        if (owner < 0 || !sceneKeys.hasFxAt(owner))
            return;
        std::vector<SceneFx> stack = sceneKeys.fxKeys.at(owner);
        std::erase_if(stack, [&](const SceneFx& fx) {
            return isSceneEmitter(fx) && fx.particleEmitterId == emitterId;
        });
        PropKeyframeFrameSnapshot stateBefore = sceneKeys.snapshotAt(owner);
        if (stack.empty())
            sceneKeys.eraseFxAt(owner);
        else
            sceneKeys.fxAt(owner) = std::move(stack);
        noteSceneKeyWrite(frames, before, after, owner, std::move(stateBefore),
                          sceneKeys.snapshotAt(owner));
        cleanupEmptyPropKeyframe(owner);
    });
    finishSceneFxPropEdit(std::move(frames), std::move(before), std::move(after));
    updateProperties();
}
