// Which emitter and which figure effect entry are selected, the frame at which emitter edits
// apply, and the emitter writes that the canvas handles and the emitter panels make.
#include "director/core/director.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"

#include <algorithm>
#include <functional>

namespace {

// The two edit paths divide on this test: applyParticleEmitterEdit refuses entries that fail it,
// applyNonTweenSceneFxEdit refuses entries that pass it.
bool isEmitterEntry(const SceneFx& fx)
{
    return isSceneFxEmitterType(fx.type);
}

// The type is tested along with the id, so a non-emitter entry whose particleEmitterId happens to
// match does not count as a holder.
bool holdsEmitter(const std::vector<SceneFx>& stack, int emitterId)
{
    return std::any_of(stack.begin(), stack.end(), [&](const SceneFx& fx) {
        return isEmitterEntry(fx) && fx.particleEmitterId == emitterId;
    });
}

} // namespace

// Picks the frames by priority: a selected key on the effects row wins and is the only frame
// visited, then the playhead, and only then the timeline's selected frames. The visitor runs
// synchronously, once per selected entry, so it may capture locals of its caller by reference.
void forEachSceneFxEditFrame(const Director& d, const std::function<void(int)>& visit)
{
    constexpr int kEffectsRow = 4;
    if (d.propSelectionKind == 2 && d.propSelection[Director::SelRow] == kEffectsRow &&
        d.propSelection[Director::SelFrame] >= 0) {
        visit(d.propSelection[Director::SelFrame]);
        return;
    }
    // Between keys the edit goes to the frame the canvas shows.
    if (d.selectedFrames.empty() || d.onTweenFrame) {
        visit(d.playhead);
        return;
    }
    for (const int entry : d.selectedFrames)
        visit(d.getFinalFrameNumber(entry, d.activeLayer));
}

// The || binds tighter than the conditional operator, so either condition alone is enough to
// choose displayFrame.
int Director::emitterEditFrame() const
{
    // While the timeline is scrubbed, or rests on an in-between frame of a tween span, the keys
    // are read and set at the frame it shows; otherwise at the playhead.
    return scrubbing || inBetweenFrameSelected() ? displayFrame : playhead;
}

void Director::setSelectedEmitter(int id)
{
    // Returning on an unchanged id keeps a slot that calls back with the same id from looping; the
    // member is written before the signal goes out for the same reason.
    if (id == selectedEmitterId)
        return;
    selectedEmitterId = id;
    if (id >= 0 && properties)
        properties->showFxFrameOnly();
    emit selectedEmitterChanged(id);
    updateViews(false);
}

// The entry is remembered together with the first selected figure. A negative index stores -1 for
// both, and with no figure selected the index is kept with figure -1.
void Director::setSelectedFigureFx(int index)
{
    const int figure = index >= 0 && !selectedFigures.empty() ? selectedFigures.front() : -1;
    const int entry = index >= 0 ? index : -1;
    // Both halves are compared: going from entry 1 of figure 3 to entry 1 of figure 8 is still a
    // change and must emit and redraw.
    if (entry == selectedFigureFxIndex && figure == selectedFigureFxFigureId)
        return;
    selectedFigureFxIndex = entry;
    selectedFigureFxFigureId = figure;
    emit selectedFigureFxChanged(entry);
    updateViews(false);
}

// Ids come back in stack order, and selectFxKeyframe relies on that when it falls back to the
// first one. A frame without an effect key gives an empty list.
std::vector<int> Director::emittersOwnedByFxKeyframe(int frame) const
{
    std::vector<int> ids;
    const auto key = sceneKeys.fxKeys.find(frame);
    if (key == sceneKeys.fxKeys.end())
        return ids;
    for (const SceneFx& fx : key->second)
        if (isEmitterEntry(fx))
            ids.push_back(fx.particleEmitterId);
    return ids;
}

// Finds the nearest key at or before the frame whose stack holds the emitter, passing over keys
// that lack it. With emitter 7 in the stacks at 0 and 20 but not at 10, frame 15 steps from 10
// back to 0 and returns 0, while frame 20 returns 20. The result is -1 when no such key exists.
int Director::findFxKeyframeOwningParticle(int emitterId, int frame) const
{
    const auto& keys = sceneKeys.fxKeys;
    // The iterator is decremented inside the body, after the test against begin(), so an empty map
    // or a frame before the first key ends the loop without stepping out of range.
    for (auto it = keys.upper_bound(frame); it != keys.begin();) {
        --it;
        if (holdsEmitter(it->second, emitterId))
            return it->first;
    }
    return -1;
}

// Unlike findFxKeyframeOwningParticle, this also looks past the frame: with the emitter held only
// at 12 and 30, frame 5 has no owner and the ordered scan returns 12.
int sceneFxKeyHoldingEmitter(const Director& d, int emitterId, int frame)
{
    const int owner = d.findFxKeyframeOwningParticle(emitterId, frame);
    if (owner >= 0)
        return owner;
    for (const auto& [f, stack] : d.sceneKeys.fxKeys)
        if (holdsEmitter(stack, emitterId))
            return f;
    return -1;
}

// Overwrites the emitter in the key that owns it at the playhead, and adds no key and no undo
// record. An emitter with no owning key there is left alone; creating a key is left to
// applyParticleEmitterEdit.
void Director::previewParticleEmitterEdit(const SceneFx& emitter)
{
    if (editingClip || characterWorkspaceActive)
        return;
    const int owner = findFxKeyframeOwningParticle(emitter.particleEmitterId, playhead);
    if (owner < 0 || !sceneKeys.hasFxAt(owner))
        return;
    for (SceneFx& fx : sceneKeys.fxAt(owner)) {
        if (isEmitterEntry(fx) && fx.particleEmitterId == emitter.particleEmitterId) {
            fx = emitter;
            break;
        }
    }
    invalidateFinalFrameCache();
    updateViews(false);
}

// For each edit frame this builds a complete replacement stack, writes it to the target key and
// notes the state on both sides. The notes are handed over once, after the loop, so an edit over
// several frames is finished as a whole.
void Director::applyParticleEmitterEdit(const SceneFx& emitter)
{
    if (editingClip || characterWorkspaceActive || !isEmitterEntry(emitter))
        return;
    invalidateFinalFrameCache();
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    std::vector<PropKeyframeFrameSnapshot> after;
    forEachSceneFxEditFrame(*this, [&](int f) {
        const int owner = findFxKeyframeOwningParticle(emitter.particleEmitterId, f);
        // The owning key is preferred to the visited frame: with the emitter held at 10 and an
        // edit at 14, getSceneFxEditFrame is given 10, so the change is aimed at the existing key.
        const int target = getSceneFxEditFrame(owner >= 0 ? owner : f);
        // A working copy is needed because the target may be the owner itself, and its old stack
        // has to be intact when the snapshot below is taken.
        std::vector<SceneFx> stack;
        if (owner >= 0) {
            stack = sceneKeys.fxKeys.at(owner);
        } else if (!hasSceneFilterClips(sceneKeys.sceneFxClips)) {
            // With no owner and no filter clips, the filters shown at this frame are carried into
            // the new stack; otherwise writing it would leave them out.
            for (const SceneFx& fx : getDisplayPropKeyframe(f).sceneFx)
                if (!isEmitterEntry(fx))
                    stack.push_back(fx);
        }
        auto same = std::find_if(stack.begin(), stack.end(), [&](const SceneFx& fx) {
            return isEmitterEntry(fx) && fx.particleEmitterId == emitter.particleEmitterId;
        });
        // Replacing in place keeps the emitter's position in the stack; an emitter not yet there
        // goes to the end.
        if (same != stack.end())
            *same = emitter;
        else
            stack.push_back(emitter);
        // Must come before the write on the next line, since it is the state undo returns to.
        PropKeyframeFrameSnapshot stateBefore = sceneKeys.snapshotAt(target);
        sceneKeys.fxAt(target) = std::move(stack);
        noteSceneKeyWrite(frames, before, after, target, std::move(stateBefore),
                          sceneKeys.snapshotAt(target));
    });
    finishSceneFxPropEdit(std::move(frames), std::move(before), std::move(after));
    updateProperties();
}

// Works in three modes. Live calls write clips straight away under one open undo record, a
// non-live call with a record open closes it, and a non-live call with none open is a plain
// one-off edit through applyFigureFxPropertyEdit.
void Director::applySegmentAuraCanvasEdit(int fxIndex, const FigureFx& fx, bool live)
{
    if (selectedFigures.empty() || selectedFigures.front() < 0 || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    const int figureId = selectedFigures.front();
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    Undo& undo = Undo::instance();
    auto inRange = [](const std::vector<FigureFx>& stack, int index) {
        return index >= 0 && index < static_cast<int>(stack.size());
    };

    if (live) {
        // Read before anything is cleared. The index and the effect type are both checked against
        // this stack, so a stale index ends the call before any undo record is opened.
        std::vector<FigureFx> stack = figureFxStackAtPlayhead(*this, figureId);
        if (!inRange(stack, fxIndex) ||
            stack[static_cast<std::size_t>(fxIndex)].type != FigureFxEnergy)
            return;
        if (!undo.isPending()) {
            // The first move of a drag: the figure's stacks leave its key frames, and one open
            // record keeps the layer's effect keys and clips until the release.
            std::vector<int> frames;
            std::vector<Frame> before;
            std::vector<Frame> after;
            clearFigureFxFromLayerKeys(layer, figureId, frames, before, after);
            auraCanvasDragClearedFrames = !frames.empty();
            if (auraCanvasDragClearedFrames)
                undo.addChangedFramesUndo(std::move(frames), std::move(before), std::move(after),
                                          activeLayer, -1, QPointF(), QPointF());
            // Opened before the stamp and the property sync below, because both of them write to
            // the layer's clips.
            undo.startChangedLayerFxStacksUndo(activeLayer, layer.layerFxKeyframes);
            // The stack stays the one shown before the frames were emptied: for a figure whose
            // effects had no clips yet it is all that is left of them, and the stamp below gives
            // them their clips.
        }
        // The clip lookup that follows uses the clipId of the stacked entry, so ids have to be
        // stamped first.
        stampFigureFxClipIds(stack, layer.fxClips, layer.nextFxClipId, activeLayer, figureId, true);
        if (FxClip* clip =
                findFxClip(layer.fxClips, stack[static_cast<std::size_t>(fxIndex)].clipId)) {
            // Type and clip id are forced on a copy, so the values from the canvas cannot retarget
            // the clip or change its kind, whatever those two fields held.
            FigureFx copy = fx;
            copy.type = FigureFxEnergy;
            copy.clipId = clip->id;
            syncFigureFxPropertiesFromValues(*clip, copy, playhead);
        }
        if (properties)
            properties->syncFigureFxWidget(fxIndex, fx);
        invalidateFinalFrameCache();
        setSceneDirty();
        updateViews(true);
        return;
    }

    if (undo.isPending()) {
        // Only a layer-effect record is finalized here. Another kind of pending record stays open,
        // though the drag flag is still reset and the views refreshed.
        if (undo.pendingItem().kind == UndoKind::LayerFxStacks) {
            const bool chained = auraCanvasDragClearedFrames;
            // The First mark is set while the layer record is still open and the Last mark after
            // it is finalized; swapping these steps would break the pairing.
            if (chained)
                undo.setUndoPosition(static_cast<int>(UndoStepPosition::First));
            undo.finalizeChangedLayerFxStacksUndo(layer.layerFxKeyframes);
            // The frames the drag emptied and the clips it wrote undo as one step.
            if (chained)
                undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
        }
        // Reset on each release, so a later drag that empties no frames is not chained to an
        // earlier step.
        auraCanvasDragClearedFrames = false;
        if (properties)
            properties->refreshFxPropertyKeyBars();
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        return;
    }
    applyFigureFxPropertyEdit(fxIndex, fx);
    if (properties)
        properties->syncFigureFxWidget(fxIndex, fx);
}

void Director::applyNonTweenSceneFxEdit(int index, const SceneFx& entry)
{
    if (editingClip || characterWorkspaceActive || isEmitterEntry(entry))
        return;
    invalidateFinalFrameCache();
    // The clips and the next clip id are saved before moveSceneFiltersIntoClips can alter them;
    // undo needs both to put the scene back.
    std::vector<FxClip> clipsBefore = sceneKeys.sceneFxClips;
    const int nextBefore = sceneKeys.nextSceneFxClipId;
    std::vector<int> frames;
    std::vector<PropKeyframeFrameSnapshot> before;
    snapshotSceneFxKeyFrames(sceneKeys, {}, frames, before);

    // The entry names its place by type: the n-th entry of its type, counting those before the
    // index, so that a card keeps editing its own filter when others come and go.
    std::vector<SceneFx> stack = getDisplayPropKeyframe(playhead).sceneFx;
    // Clamping keeps the counted range inside the stack: with three entries, index -1 becomes 0
    // and index 9 becomes 3. For types A, B, A and an A edit at index 2, one A comes before, so n
    // is 1 and the second A is replaced.
    const int limit = std::min(std::max(index, 0), static_cast<int>(stack.size()));
    const int n =
        static_cast<int>(std::count_if(stack.begin(), stack.begin() + limit,
                                       [&](const SceneFx& fx) { return fx.type == entry.type; }));
    int seen = 0;
    bool replaced = false;
    for (SceneFx& fx : stack) {
        if (fx.type != entry.type)
            continue;
        if (seen++ == n) {
            fx = entry;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        stack.push_back(entry);
    // Clips are brought up to date with the stack first, then the enabled flags are written onto
    // those clips.
    moveSceneFiltersIntoClips(*this, stack);
    writeSceneFxClipEnabled(sceneKeys.sceneFxClips, stack);

    // Taken in its own statement because the call below moves the frame list away.
    std::vector<PropKeyframeFrameSnapshot> after = snapshotPropKeyFrames(sceneKeys, frames);
    Undo::instance().addChangedPropKeyframesUndo(
        std::move(frames), std::move(before), std::move(after), std::move(clipsBefore), nextBefore,
        sceneKeys.sceneFxClips, sceneKeys.nextSceneFxClipId);
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

void Director::clearSceneFxFrame()
{
    const int frame = playhead;
    if (!sceneKeys.hasFxAt(frame))
        return;
    PropKeyframeFrameSnapshot before = sceneKeys.snapshotAt(frame);
    sceneKeys.eraseFxAt(frame);
    // The second snapshot is taken after the erase, so the record holds the frame with and without
    // its effect key. cleanupEmptyPropKeyframe runs only once both states are recorded.
    Undo::instance().addChangedPropKeyframesUndo({frame}, {std::move(before)},
                                                 {sceneKeys.snapshotAt(frame)});
    cleanupEmptyPropKeyframe(frame);
    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}

void Director::clearFxRowSelection()
{
    const int frame = propSelection[SelFrame] >= 0 ? propSelection[SelFrame] : playhead;
    // A frame holding both keys loses its effect key first; the wind key takes a second Delete.
    if (!sceneKeys.hasWindAt(frame) || sceneKeys.hasFxAt(frame))
        clearSceneFxFrame();
    else
        clearWindFrame();
}
