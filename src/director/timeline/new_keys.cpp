// New keys: Add Frame, Blank Frame and Duplicate Frame in both timelines, the Enter command and
// making a key position current.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"
#include "director/core/top_bar_sync.h"

#include "director/core/commands.h"
#include "director/timeline/key_spans.h"
#include "director/undo/key_shift_undo.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"

#include <QAction>

#include <algorithm>

namespace {

Layer* activeLayerOf(Director& d)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    return &d.layers[static_cast<std::size_t>(d.activeLayer)];
}

int keyPosition(const std::map<int, Frame>& frames, int key)
{
    return static_cast<int>(std::distance(frames.begin(), frames.find(key)));
}

// Classic Duplicate and Blank: a key right after the current one's span; every later key of the
// scene moves one frame on, and one Undo moves them all back. A clip-change diamond inside the
// span stays with the key it changes.
void insertAfterCurrentKey(Director& d, bool blank)
{
    Layer* layer = activeLayerOf(d);
    if (!layer)
        return;
    auto current = layer->frames.find(d.currentFrame);
    if (current == layer->frames.end())
        return;
    const int cur = d.currentFrame;
    const int k = frameAfterKeySpan(d, cur);
    const int tweenType = d.tweenTypeForNewLayerKeyframe(d.activeLayer, k, cur);
    Frame added = blank ? Frame() : current->second;
    added.tweenType = tweenType;

    std::vector<int> all;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i)
        all.push_back(i);
    const KeyShiftUndo record(d, all);
    d.shiftLayerFrameKeys(k, 1);
    d.shiftThumbnailKeys(k, 1);
    d.shiftPropKeyframeKeys(k, 1);
    layer->frames[k] = std::move(added);
    d.selectedFrames = {k};
    if (d.frameViewer)
        d.frameViewer->updateSize();
    d.updateThumbnail(k);
    record.commit(d);
    d.setCurrentFrame(keyPosition(layer->frames, k), false);
    d.invalidateFinalFrameCache();
    d.invalidateSoundTrackCache();
    d.setSceneDirty();
}

} // namespace

bool Director::advancedTimelineMode() const
{
    const QAction* action = registeredCommand("advanced_timeline");
    return action && action->isChecked() && advancedTimeline;
}

int Director::advancedTimelineTargetFrame() const
{
    const int selected = advancedTimeline ? advancedTimeline->getSelectedTotalFrame() : -1;
    const int length = getTotalLayerFrameCount();
    if (playhead < selected && selected >= length && length > 0)
        return selected;
    return playhead;
}

int Director::tweenTypeForNewLayerKeyframe(int layer, int newKey, int sourceKey) const
{
    if (layer >= 0 && sourceKey >= 0 && layer < static_cast<int>(layers.size())) {
        const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
        if (!frames.empty() && newKey <= frames.rbegin()->first) {
            auto it = frames.find(sourceKey);
            if (it != frames.end())
                return it->second.tweenType;
        }
    }
    return defaultEndFrameTweenType();
}

void Director::setCurrentFrame(int position, bool rapidStep)
{
    if (playing || layers.empty())
        return;
    const int longest = longestLayerKeyCount();
    if (longest == 0)
        return;
    const int p = std::clamp(position, 0, longest - 1);
    const std::vector<int> remembered = selectedFrames;
    setPlayheadAt(absFrameForKeyframeSeq(p, activeLayer), true, rapidStep);
    if (remembered.size() >= 2) {
        selectedFrames = remembered;
        if (frameViewer)
            frameViewer->repaintStrip();
        if (advancedTimeline)
            advancedTimeline->refresh();
        // The selection kept decides the rig scope again.
        followSelectionInTopBar(*this);
    }
}

void Director::newFrame(bool noUndo)
{
    if (refuseLockedCharacterClipEdit())
        return;
    if ((currentTool == 2 || currentTool == 3) && canvasPressInProgress())
        return;
    // An edit-tool drag still in progress settles its segment's length and angle first, so the
    // copy the new key takes holds the segment as the user sees it.
    if (currentTool == 1 && dragging && !selectedFigures.empty() && selectedSegment >= 0)
        Utilities::instance().finalizeEditTool();
    Layer* layer = activeLayerOf(*this);
    if (!layer)
        return;
    lastClicked = 0;
    // The key copied from is the layer's last; its picture is brought up to date first.
    if (!layer->frames.empty())
        updateThumbnail(layer->frames.rbegin()->first);
    const int k = layer->frames.empty() ? 0 : layer->frames.rbegin()->first + 1;
    Frame added = layer->frames.empty() ? Frame() : layer->frames.rbegin()->second;
    added.tweenType = defaultEndFrameTweenType();
    layer->frames[k] = added;
    selectedFrames = {k};
    updateThumbnail(k);
    if (frameViewer)
        frameViewer->updateSize();
    setCurrentFrame(keyPosition(layer->frames, k), false);
    if (!noUndo)
        Undo::instance().addNewFrameUndo(added, k, activeLayer);
    setSceneDirty();
}

void Director::newFrameAtPlayhead(bool duplicateKey, bool blank)
{
    if (refuseLockedCharacterClipEdit() || !advancedTimeline || playing)
        return;
    if (!advancedTimelineMode())
        return;
    Layer* layer = activeLayerOf(*this);
    if (!layer)
        return;
    if (layer->frames.empty()) {
        newFrame(false);
        setPlayheadAt(0, true, false);
        return;
    }
    ensureLayerOriginKeyframe(activeLayer);
    auto& frames = layer->frames;
    const int target = advancedTimelineTargetFrame();
    const int last = frames.rbegin()->first;
    Undo& undo = Undo::instance();
    int k = target;

    if (target > last) {
        const Frame before = frames.at(last);
        setTweenFrames(last, activeLayer, target - last - 1, false, false);
        Frame added = frames.at(last);
        if (blank)
            added.figures.clear();
        added.tweenType = defaultEndFrameTweenType();
        frames[target] = added;
        selectedFrames = {target};
        updateThumbnail(target);
        if (target == last + 1) {
            undo.addNewFrameUndo(added, target, activeLayer);
        } else {
            undo.addChangedFramesUndo({last}, {before}, {frames.at(last)}, activeLayer, -1,
                                      QPointF(), QPointF());
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::First));
            undo.addNewFrameUndo(added, target, activeLayer);
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
        }
    } else {
        const auto [base, offset] = getBaseFrameAndOffset(target, activeLayer, true);
        const int count = base >= 0 ? getTweenFrames(base, activeLayer) : 0;
        if (base < 0)
            return;
        if (base == last && offset == 0) {
            k = last + 1;
            Frame added = frames.at(last);
            if (blank)
                added.figures.clear();
            added.tweenType = defaultEndFrameTweenType();
            frames[k] = added;
            selectedFrames = {k};
            updateThumbnail(k);
            undo.addNewFrameUndo(added, k, activeLayer);
        } else if (offset > 0 || count > 0) {
            const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
            k = offset == 0 ? target + 1 : target;
            Frame added = getFinalFrame(k, activeLayer, true);
            if (blank)
                added.figures.clear();
            else if (duplicateKey)
                added = frames.at(base); // the whole key: its tween steps and morphs too
            else
                keepWhatTheFrameShows(*this, activeLayer, k, added);
            added.tweenType = frames.at(base).tweenType;
            frames[k] = added;
            selectedFrames = {k};
            updateThumbnail(base);
            updateThumbnail(k);
            commitLayerMapReplaceUndo(activeLayer, before);
        } else {
            // On a key whose next key follows at once: the later keys make room. Recording the
            // new key alone would leave every moved key a frame late after Undo, so the step
            // records everything that moves.
            k = base + 1;
            const int tweenType = tweenTypeForNewLayerKeyframe(activeLayer, k, base);
            const KeyShiftUndo record(*this, {activeLayer});
            shiftSingleLayerFrameKeys(activeLayer, k, 1);
            shiftThumbnailKeys(k, 1);
            shiftPropKeyframeKeys(k, 1);
            Frame added = frames.at(base);
            added.tweenType = tweenType;
            if (blank)
                added.figures.clear();
            frames[k] = added;
            selectedFrames = {k};
            updateThumbnail(k);
            record.commit(*this);
        }
    }

    if (frameViewer)
        frameViewer->updateSize();
    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    setSceneDirty();
    lastClicked = 1;
    setPlayheadAt(k, true, false);
}

namespace {

// A press or drag on the canvas edits the current key with its undo record open there: a key
// duplicated or added before the release would shift the keys under the gesture and move the
// playhead off the key it edits. Duplicate and Blank Frame wait for the release, as the pastes
// and the key moves do.
bool keyAddWaitsForCanvasGesture(const Director& d)
{
    return d.canvasPressInProgress();
}

} // namespace

void Director::duplicate()
{
    if (refuseLockedCharacterClipEdit() || keyAddWaitsForCanvasGesture(*this))
        return;
    if (advancedTimelineMode()) {
        newFrameAtPlayhead(true, false);
        return;
    }
    insertAfterCurrentKey(*this, false);
}

void Director::blankFrame(bool)
{
    if (refuseLockedCharacterClipEdit() || keyAddWaitsForCanvasGesture(*this))
        return;
    if (advancedTimelineMode()) {
        newFrameAtPlayhead(false, true);
        return;
    }
    insertAfterCurrentKey(*this, true);
}

void Director::enterPressed(bool)
{
    // Ending the typing of a number is the window's (the field has the focus there).
    if (currentTool == 17 && !(mainWindow && mainWindow->textEntryHasFocus()))
        finishPenStroke();
    if (currentTool == 5 && pendingFillActive && fillPoints.size() > 1)
        addPolyfill();
}
