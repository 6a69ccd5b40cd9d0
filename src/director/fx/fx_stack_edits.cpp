// Editing the effects of figures and of a layer: replacing a stack, editing the values of one
// entry and the layer's effect opacity. The effects live as effect clips in the layer's clip list;
// stacks still kept in key frames or layer effect keys come from older projects and are moved out
// by the first edit.
#include "director/fx/fx_stack_edits.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/core/thumbnail_keys.h"
#include "director/edit/layer_lock.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

// Also turns away -1, so callers can cast the index to an unsigned type afterwards.
bool layerInRange(const std::vector<Layer>& layers, int layer)
{
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

} // namespace

// Writes one undo step from up to two records: changed key frames, then layer effect keys and
// clips. When both exist they are marked First and Last so that they are undone together; a single
// record gets no mark, and with neither nothing is written. The layer passed as now must already
// hold the new state.
void recordFigureFxEdit(Undo& undo, int layer, std::vector<int> frames, std::vector<Frame> before,
                        std::vector<Frame> after, bool withFx,
                        std::map<int, LayerFxKeyframe> keysBefore, const Layer& now,
                        std::vector<FxClip> clipsBefore, int nextBefore)
{
    // Kept in a variable because frames is moved away below, after which its emptiness says
    // nothing.
    const bool withFrames = !frames.empty();
    if (withFrames) {
        undo.addChangedFramesUndo(std::move(frames), std::move(before), std::move(after), layer, -1,
                                  QPointF(0, 0), QPointF(0, 0));
        if (withFx)
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::First));
    }
    if (withFx) {
        undo.addChangedLayerFxStacksUndo(layer, std::move(keysBefore), now.layerFxKeyframes,
                                         std::move(clipsBefore), nextBefore, now.fxClips,
                                         now.nextFxClipId);
        if (withFrames)
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
    }
}

// Prefers the figure as composed for the playhead. If it is not among those, the stack stored in
// the active key frame is used, with its clips resolved for the playhead. Empty means no such
// layer, frame or figure, or a figure without effects, so callers must check their index against
// the size.
std::vector<FigureFx> figureFxStackAtPlayhead(const Director& director, int figureId)
{
    if (!layerInRange(director.layers, director.activeLayer))
        return {};
    for (const Figure& figure :
         director.getFiguresAtFinalFrame(director.playhead, director.activeLayer))
        if (figure.id == figureId)
            return figure.fxStack;
    const Layer& layer = director.layers[static_cast<std::size_t>(director.activeLayer)];
    const Frame* frame = layer.getActiveFrame(director.playhead);
    const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
    if (!figure)
        return {};
    // A copy, because resolving writes the playhead's values into the stack and the stored key
    // frame must keep its own.
    std::vector<FigureFx> stack = figure->fxStack;
    resolveFigureFxStack(stack, layer.fxClips, director.playhead, figureId);
    return stack;
}

// Empties the figure's stack in each key frame of the layer and appends the frame's number, old
// state and new state to the three lists, which stay in step. The shown stack has to be read and
// stamped into clips before this, or its effects would be lost.
void clearFigureFxFromLayerKeys(Layer& layer, int figureId, std::vector<int>& frames,
                                std::vector<Frame>& before, std::vector<Frame>& after)
{
    for (auto& [number, frame] : layer.frames) {
        // Looks without write access first, so frames with nothing to clear are neither detached
        // nor recorded.
        const Figure* shown = std::as_const(frame).findFigure(figureId);
        if (!shown || shown->fxStack.empty())
            continue;
        frames.push_back(number);
        // The copy shares the figures with the frame until one of them is written: the figure
        // to clear is looked up after copying, so the write detaches the frame, not the copy.
        before.push_back(frame);
        frame.findFigureMutable(figureId)->fxStack.clear();
        after.push_back(frame);
    }
}

// Keeps a stored opacity within 0 to 1: 1.7 becomes 1, -0.2 becomes 0, and NaN becomes 0.
double clampLayerFxOpacity(double opacity)
{
    // std::clamp hands NaN through; a key must never hold one.
    if (std::isnan(opacity))
        return 0.0;
    return std::clamp(opacity, 0.0, 1.0);
}

// Compares the edited entry with the one on show and writes only what differs. If one value of
// three was changed at frame 12, only that property is written there; the other two get no key
// from an edit that did not touch them.
void writeChangedFigureFxValues(FxClip& clip, const FigureFx& shown, const FigureFx& edited,
                                int frame)
{
    // Entries of different types do not share a list of properties to compare, so all the new
    // entry's values are written.
    if (shown.type != edited.type) {
        syncFigureFxPropertiesFromValues(clip, edited, frame);
        return;
    }
    // On and off belongs to the clip as a whole and is not keyed, so it is set without a frame.
    clip.enabled = edited.enabled;
    for (const QString& id : figureFxPropertyIds(edited.type)) {
        const FxValue value = readFigureFxProperty(edited, id);
        if (!(value == readFigureFxProperty(shown, id)))
            syncFxClipPropertyAt(clip, id, value, frame);
    }
}

// The scene counterpart of writeChangedFigureFxValues, with the same rule: unchanged values are
// left alone unless the type differs.
void writeChangedSceneFxValues(FxClip& clip, const SceneFx& shown, const SceneFx& edited, int frame)
{
    if (shown.type != edited.type) {
        syncSceneFxPropertiesFromValues(clip, edited, frame);
        return;
    }
    clip.enabled = edited.enabled;
    for (const QString& id : sceneFxPropertyIds(edited.type)) {
        const FxValue value = readSceneFxProperty(edited, id);
        if (!(value == readSceneFxProperty(shown, id)))
            syncFxClipPropertyAt(clip, id, value, frame);
    }
}

// Gives the panel's stack to each selected figure: clips are matched and stamped per figure, then
// old stacks are emptied out of the key frames, then views and undo follow. Values kept in clips
// stay as they are; this edit is about which effects there are, their order and whether they are
// on.
void Director::figureFxStackSet(const std::vector<FigureFx>& stack)
{
    if (selectedFigures.empty() || !layerInRange(layers, activeLayer))
        return;
    invalidateFinalFrameCache();
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<FxClip> clipsBefore = layer.fxClips;
    const int nextBefore = layer.nextFxClipId;

    // The panel's entries carry the clip ids of the figure it shows. Each other selected figure's
    // clip is the one of the same type at the place that clip had, so a moved entry keeps the
    // keys of every figure.
    std::vector<int> placeBefore(stack.size(), -1);
    // Noted before any stamping, which can change the places in the list. An entry keeps -1 when
    // it is new or its clip is of another type or scope.
    for (std::size_t i = 0; i < stack.size(); ++i)
        if (const FxClip* clip = findFxClip(std::as_const(layer.fxClips), stack[i].clipId))
            if (clip->scope == FxClipScope::Figure && clip->type == stack[i].type)
                placeBefore[i] = clip->stack;
    // Searches the list as it was before the edit, so stamping one figure cannot disturb the match
    // for the next. It gives -1 when the figure had no such clip.
    const auto ownClipAt = [&clipsBefore](int figureId, int type, int place) {
        for (const FxClip& clip : clipsBefore)
            if (clip.scope == FxClipScope::Figure && clip.figure == figureId && clip.type == type &&
                clip.stack == place)
                return clip.id;
        return -1;
    };

    // Every selected figure gets the same structure; clips that already exist keep their keys.
    for (const int figureId : selectedFigures) {
        std::vector<FigureFx> copy = stack;
        for (std::size_t i = 0; i < copy.size(); ++i) {
            const FxClip* shown = findFxClip(std::as_const(clipsBefore), copy[i].clipId);
            // Say the panel shows figure 3 and its clip 5 moved from place 0 to 1. Figure 3 keeps
            // id 5, while figure 8 gets the id of its own clip of that type at place 0, or -1.
            // Keeping 5 would tie figure 8 to a clip of figure 3.
            if (shown && shown->figure != figureId && placeBefore[i] >= 0)
                copy[i].clipId = ownClipAt(figureId, copy[i].type, placeBefore[i]);
        }
        stampFigureFxClipIds(copy, layer.fxClips, layer.nextFxClipId, activeLayer, figureId, true);
        // Comes after stamping, because the on and off state is written to clips through the ids
        // just given.
        writeFigureFxClipEnabled(layer.fxClips, copy);
    }

    std::vector<int> frames;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (auto& [number, frame] : layer.frames) {
        // Taken before write access is asked for, so it still holds the old stacks whatever is
        // cleared in the frame.
        Frame copy = frame;
        bool emptied = false;
        for (const int figureId : selectedFigures) {
            Figure* figure = frame.findFigureMutable(figureId);
            if (figure && !figure->fxStack.empty()) {
                figure->fxStack.clear();
                emptied = true;
            }
        }
        // A frame in which no selected figure had a stack stays out of the undo record.
        if (!emptied)
            continue;
        frames.push_back(number);
        before.push_back(std::move(copy));
        after.push_back(frame);
    }
    // Must be worked out here, as clipsBefore is moved into the undo record at the end.
    const bool clipsChanged = layer.fxClips != clipsBefore || layer.nextFxClipId != nextBefore;

    setSceneDirty();
    // The frame list is still needed for these updates, so recording, which moves it away, comes
    // last.
    for (const int number : frames)
        updateThumbnail(number);
    if ((!frames.empty() || clipsChanged) && viewer)
        viewer->invalidateOnions();
    updateViews(false);

    // The layer's effect keys are not touched by this edit, so the current ones also serve as the
    // state before.
    recordFigureFxEdit(Undo::instance(), activeLayer, std::move(frames), std::move(before),
                       std::move(after), clipsChanged, layer.layerFxKeyframes, layer,
                       std::move(clipsBefore), nextBefore);
}

// Changes the values of one entry of the first selected figure at the playhead. Repeated calls
// during a drag are folded into one undo record where possible.
void Director::applyFigureFxPropertyEdit(int index, const FigureFx& fx, bool dragging)
{
    if (selectedFigures.empty() || selectedFigures.front() < 0 ||
        !layerInRange(layers, activeLayer))
        return;
    const int figureId = selectedFigures.front();
    std::vector<FigureFx> stack = figureFxStackAtPlayhead(*this, figureId);
    if (index < 0 || index >= static_cast<int>(stack.size()))
        return;
    // Copied before stamping, as the reference for finding which values the edit changed.
    const FigureFx shown = stack[static_cast<std::size_t>(index)];
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    // Keys, clips and id counter are copied before the first write; together they are what undo
    // goes back to.
    std::map<int, LayerFxKeyframe> keysBefore = layer.layerFxKeyframes;
    std::vector<FxClip> clipsBefore = layer.fxClips;
    const int nextBefore = layer.nextFxClipId;

    stampFigureFxClipIds(stack, layer.fxClips, layer.nextFxClipId, activeLayer, figureId, true);
    std::vector<int> frames;
    std::vector<Frame> before;
    std::vector<Frame> after;
    clearFigureFxFromLayerKeys(layer, figureId, frames, before, after);
    // Read after stamping, since an entry from an old key frame may have had no clip before.
    const int clipId = stack[static_cast<std::size_t>(index)].clipId;
    if (FxClip* clip = findFxClip(layer.fxClips, clipId))
        writeChangedFigureFxValues(*clip, shown, fx, playhead);

    Undo& undo = Undo::instance();
    // Names the edit by history position, kind (0 for a figure, 1 for a layer), layer, figure and
    // clip. If any of them differs from the last edit, a new record is started.
    const FxValueEditStep step{undo.historySerial(), 0, activeLayer, figureId, clipId};
    // Extending covers only layer keys, clips and the id counter. If key frames were emptied as
    // well, a full record is needed or undo could not bring their stacks back, so that test comes
    // first.
    const bool extended = frames.empty() && lastFxValueEdit == step &&
                          undo.extendLastLayerFxStacks(activeLayer, layer.layerFxKeyframes,
                                                       layer.fxClips, layer.nextFxClipId);
    if (!extended)
        recordFigureFxEdit(undo, activeLayer, std::move(frames), std::move(before),
                           std::move(after), true, std::move(keysBefore), layer,
                           std::move(clipsBefore), nextBefore);
    // The serial is read again because recording may have moved it; the next call of the drag
    // compares against the new one.
    lastFxValueEdit = fxValueEditLeftOpen(step, dragging, undo.historySerial());

    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    if (properties)
        properties->refreshFxPropertyKeyBars();
    updateViews(false);
    // The value tweens over the effect's whole run: every key that shows the figure has changed.
    if (!dragging) {
        std::vector<int> showing;
        for (const auto& [number, frame] : layer.frames)
            if (frame.findFigure(figureId))
                showing.push_back(number);
        updateThumbnails(*this, showing);
    }
}

// Replaces the active layer's whole effect stack, and sets the tween type and effect opacity at
// the playhead. The effects go into clips, while the layer key is left holding only those two
// values.
void Director::layerFxStackSet(const std::vector<FigureFx>& stack, int tweenType, double opacity)
{
    // A negative first value means there is no key frame at or before this point to carry the
    // edit. The lock is asked last, once the edit is otherwise possible.
    if (editingClip || characterWorkspaceActive || !layerInRange(layers, activeLayer) ||
        getBaseFrameAndOffset(playhead, activeLayer, true).first < 0 ||
        refuseLockedLayerEdit(*this, activeLayer))
        return;
    invalidateFinalFrameCache();
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::map<int, LayerFxKeyframe> keysBefore = layer.layerFxKeyframes;
    std::vector<FxClip> clipsBefore = layer.fxClips;
    const int nextBefore = layer.nextFxClipId;

    std::vector<FigureFx> copy = stack;
    stampLayerFxClipIds(copy, layer.fxClips, layer.nextFxClipId, activeLayer, true);
    // Empties all the keys, not just the one at the playhead: a stack left in another key would be
    // a second copy of effects that now live in clips.
    for (auto& [frame, key] : layer.layerFxKeyframes)
        key.fxStack.clear();
    writeFigureFxClipEnabled(layer.fxClips, copy);
    // Makes a key at the playhead if there is none and otherwise overwrites its tween type and
    // opacity.
    LayerFxKeyframe& key = layer.layerFxKeyframes[playhead];
    key.fxStack.clear();
    key.stackTweenType = tweenType;
    key.stackOpacity = clampLayerFxOpacity(opacity);

    // Each call gets its own record; unlike the value edits, it is not merged with the one before.
    Undo::instance().addChangedLayerFxStacksUndo(activeLayer, std::move(keysBefore),
                                                 layer.layerFxKeyframes, std::move(clipsBefore),
                                                 nextBefore, layer.fxClips, layer.nextFxClipId);
    setSceneDirty();
    // The stack is the whole layer's: every key's picture changes.
    updateThumbnailsBetween(*this, INT_MIN, INT_MAX);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
}

void Director::applyLayerFxPropertyEdit(int index, const FigureFx& fx, bool dragging)
{
    // Like the other layer operations, nothing past the layer's last frame: there is no key
    // frame there for the edit to show on.
    if (editingClip || characterWorkspaceActive || !layerInRange(layers, activeLayer) ||
        getBaseFrameAndOffset(playhead, activeLayer, true).first < 0 ||
        refuseLockedLayerEdit(*this, activeLayer))
        return;
    // Resolved before the keys are emptied below, because an older project's effects may still be
    // in them.
    std::vector<FigureFx> stack = getResolvedLayerFxStack(playhead, activeLayer);
    if (index < 0 || index >= static_cast<int>(stack.size()))
        return;
    const FigureFx shown = stack[static_cast<std::size_t>(index)];
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::map<int, LayerFxKeyframe> keysBefore = layer.layerFxKeyframes;
    std::vector<FxClip> clipsBefore = layer.fxClips;
    const int nextBefore = layer.nextFxClipId;

    stampLayerFxClipIds(stack, layer.fxClips, layer.nextFxClipId, activeLayer, true);
    // Emptied only after stamping has put the effects into clips.
    for (auto& [frame, key] : layer.layerFxKeyframes)
        key.fxStack.clear();
    const int clipId = stack[static_cast<std::size_t>(index)].clipId;
    if (FxClip* clip = findFxClip(layer.fxClips, clipId))
        writeChangedFigureFxValues(*clip, shown, fx, playhead);

    Undo& undo = Undo::instance();
    // The kind 1 and figure -1 keep a layer edit from being merged with a figure edit on the same
    // layer.
    const FxValueEditStep step{undo.historySerial(), 1, activeLayer, -1, clipId};
    // No test for emptied key frames is needed as in the figure version: this edit touches only
    // layer keys and clips, which extending covers.
    const bool extended =
        lastFxValueEdit == step && undo.extendLastLayerFxStacks(activeLayer, layer.layerFxKeyframes,
                                                                layer.fxClips, layer.nextFxClipId);
    if (!extended)
        undo.addChangedLayerFxStacksUndo(activeLayer, std::move(keysBefore), layer.layerFxKeyframes,
                                         std::move(clipsBefore), nextBefore, layer.fxClips,
                                         layer.nextFxClipId);
    lastFxValueEdit = fxValueEditLeftOpen(step, dragging, undo.historySerial());

    invalidateFinalFrameCache();
    setSceneDirty();
    if (viewer)
        viewer->invalidateOnions();
    if (properties)
        properties->refreshFxPropertyKeyBars();
    updateViews(false);
    // The layer's effect shows on each of its frames.
    if (!dragging)
        updateThumbnailsBetween(*this, INT_MIN, INT_MAX);
}

// Sets the effect opacity of the given layer, which need not be the active one, in the key at the
// playhead. Calls with dragging set change the key and redraw lightly; the last call, without it,
// closes the undo record and does the full update.
void Director::layerFxOpacitySet(int layer, double opacity, bool dragging)
{
    if (editingClip || characterWorkspaceActive || !layerInRange(layers, layer) ||
        getBaseFrameAndOffset(playhead, layer, true).first < 0 ||
        refuseLockedLayerEdit(*this, layer))
        return;
    Layer& target = layers[static_cast<std::size_t>(layer)];
    Undo& undo = Undo::instance();
    // Only the first call of a drag starts a record, so it holds the keys from before the drag and
    // the whole drag undoes at once.
    if (!undo.isPending())
        undo.startChangedLayerFxStacksUndo(layer, target.layerFxKeyframes);
    invalidateFinalFrameCache();

    // A new key carries on the tween of the key in effect here, and its stack too while the
    // layer's effects still live in its keys.
    LayerFxKeyframe prepared;
    // With keys at 0 and 20 and the playhead on 12, the new key takes its tween from 0. On 20 the
    // key found is the one about to be written, so its tween and stack are copied out first.
    if (const LayerFxKeyframe* earlier = target.layerFxKeyframeAtOrBefore(playhead)) {
        prepared.stackTweenType = earlier->stackTweenType;
        // Once the layer has effect clips the new key's stack stays empty, so the effects are not
        // held twice.
        if (!hasLayerFxClips(target.fxClips, layer))
            prepared.fxStack = earlier->fxStack;
    }
    const double clamped = clampLayerFxOpacity(opacity);
    LayerFxKeyframe& key = target.layerFxKeyframes[playhead];
    key.fxStack = std::move(prepared.fxStack);
    key.stackTweenType = prepared.stackTweenType;
    key.stackOpacity = clamped;
    // The panel gets the clamped value, so it shows what was stored rather than what was typed.
    if (properties)
        properties->updateLayerFxOpacity(clamped);
    setSceneDirty();
    if (dragging) {
        updateViews(true);
        if (advancedTimeline)
            advancedTimeline->repaintTracks();
        // Leaves the undo record open for the calls that follow.
        return;
    }
    // The kind is checked because startChangedLayerFxStacksUndo is skipped when some other edit
    // was already pending; that edit must not be closed with layer keys.
    if (undo.isPending() && undo.pendingItem().kind == UndoKind::LayerFxStacks)
        undo.finalizeChangedLayerFxStacksUndo(target.layerFxKeyframes);
    updateLayerFxKeyThumbnails(*this, layer, playhead);
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
}
