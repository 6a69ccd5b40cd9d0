// Clip-only change diamonds: keys that change only clip settings between two drawing keys. The
// user selects, deletes and drags them on the timeline; deleting figures or segments drops the
// changes that named them, and a diamond left without changes goes.
#include "director/core/director.h"
#include "director/core/top_bar_sync.h"

#include "director/edit/layer_lock.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "stopmotion/stop_motion_session.h"

namespace {

bool diamondLayerValid(const std::vector<Layer>& layers, int layer)
{
    // The test comes before the index is cast to std::size_t: a negative layer would become a huge
    // index after the cast.
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

// One replace-layer record of the layer's keys, nothing else.
void recordDiamondLayerEdit(int layer, const Director::LayerMapSnapshot& before,
                            const Director::LayerMapSnapshot& after)
{
    Undo::instance().addReplaceLayerUndo(before.keys, before.frames, after.keys, after.frames,
                                         layer, PropKeyframeStore(), PropKeyframeStore(), false, {},
                                         {}, {}, {}, SoundClipStore(), SoundClipStore(), false);
}

void clearDiamondSelection(Director& d)
{
    // Kind 4 is what selectClipOnlyDiamond sets. A timeline selection of another kind is left as
    // it is.
    if (d.propSelectionKind == 4)
        d.clearTimelineSelection();
}

} // namespace

bool Director::isClipOnlyDiamondAt(int layer, int frame) const
{
    if (!diamondLayerValid(layers, layer))
        return false;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(frame);
    // A drawing key at this frame answers false as well as an empty frame, so the delete and move
    // below can't take a drawing key for a diamond.
    return it != frames.end() && it->second.clipOnlyChange;
}

void Director::movePlayheadForPropEdit(int frame)
{
    if (playing)
        return;
    playhead = std::max(frame, 0);
    displayFrame = playhead;
    holdDisplayFrame = false;
    // A scrub ends here: its pause of the stop-motion live view ends with it.
    if (scrubbing) {
        scrubbing = false;
        StopMotionSession::instance().setLiveViewSuspended(false);
    }
    // The result stays -1 when the playhead stands past the last frame, and the selected frames
    // are then left alone: with 10 frames in total, playhead 9 is looked up and playhead 10 is
    // not.
    const int base = getTotalFrameCount() > 0 && playhead < getTotalFrameCount()
                         ? getBaseFrameAndOffset(playhead, activeLayer, true).first
                         : -1;
    syncKeyframeFromPlayhead();
    if (base >= 0) {
        selectedFrames = {base};
        if (frameViewer)
            frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, base));
    }
    if (viewer)
        viewer->invalidateOnions();
    if (advancedTimeline) {
        advancedTimeline->refresh();
        advancedTimeline->scrollToTotalFrame(playhead);
    }
    followSelectionInTopBar(*this);
}

bool Director::selectClipOnlyDiamond(int layer, int frame)
{
    if (!isClipOnlyDiamondAt(layer, frame))
        return false;
    selectedFigures.clear();
    selectedSegments.clear();
    selectedSegment = -1;
    selectedPolyfill = -1;
    selectedPropRow = -1;
    // Has to run before the kind and the row and frame are set: it is also what
    // clearDiamondSelection uses to drop a diamond selection, so running it afterwards would undo
    // the new one.
    clearTimelineSelection();
    propSelectionKind = 4;
    propSelection[SelRow] = layer;
    propSelection[SelFrame] = frame;
    // Copy and cut act on frames at 1 and on figures at 2 or 3. At 0 they take neither while a
    // diamond is selected.
    lastClicked = 0;
    // Does nothing during playback, so the diamond is then selected without the playhead moving to
    // it.
    movePlayheadForPropEdit(frame);
    updateProperties();
    updateViews(false);
    return true;
}

void Director::deleteClipOnlyDiamond(int layer, int frame)
{
    // The diamond may already be gone while the selection still names it; the selection is dropped
    // and no undo step is recorded.
    if (!isClipOnlyDiamondAt(layer, frame)) {
        clearDiamondSelection(*this);
        return;
    }
    if (refuseLockedLayerEdit(*this, layer))
        return;
    // Taken after the lock check and before the erase, so that a refused edit records nothing and
    // undo gets the layer with the diamond still in it.
    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    layers[static_cast<std::size_t>(layer)].frames.erase(frame);
    // The thumbnails are the active layer's keys.
    if (layer == activeLayer)
        thumbnails.erase(frame);
    recordDiamondLayerEdit(layer, before, captureLayerMapSnapshot(layer));
    clearDiamondSelection(*this);
    invalidateFinalFrameCacheForFrame(frame);
    if (layer == activeLayer) {
        syncKeyframeFromPlayhead();
        // The erased frame must not stay selected, so the selection falls back to the current key,
        // read after the sync above.
        selectedFrames = {currentFrame};
        lastClicked = 1;
    }
    if (viewer)
        viewer->invalidateOnions();
    if (advancedTimeline)
        advancedTimeline->refresh();
    updateProperties();
    updateViews(false);
    setSceneDirty();
}

bool Director::moveClipOnlyDiamond(int layer, int fromFrame, int toFrame)
{
    if (fromFrame == toFrame || layer < 0 || toFrame < 0 || !diamondLayerValid(layers, layer))
        return false;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // A frame that holds any key, drawing or diamond, refuses the drop, so a move never replaces
    // another key.
    if (frames.empty() || !isClipOnlyDiamondAt(layer, fromFrame) || frames.count(toFrame) > 0)
        return false;
    const int prev = prevContentKeyframeAbs(layer, fromFrame);
    const int next = nextContentKeyframeAbs(layer, fromFrame);
    // A diamond stays strictly between its neighbouring drawing keys. With drawing keys at 10 and
    // 20, one at 14 can go to 11 through 19. A neighbour equal to fromFrame means there is none on
    // that side, and that side sets no limit.
    if (prev != fromFrame && toFrame <= prev)
        return false;
    if (next != fromFrame && toFrame >= next)
        return false;
    if (refuseLockedLayerEdit(*this, layer))
        return false;
    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    // The content is copied out first because the erase destroys the entry it lives in.
    Frame moved = frames.at(fromFrame);
    frames.erase(fromFrame);
    frames.emplace(toFrame, std::move(moved));
    if (layer == activeLayer)
        thumbnails.erase(fromFrame);
    recordDiamondLayerEdit(layer, before, captureLayerMapSnapshot(layer));
    invalidateFinalFrameCache();
    if (layer == activeLayer)
        syncKeyframeFromPlayhead();
    setSceneDirty();
    if (advancedTimeline)
        advancedTimeline->refresh();
    updateViews(false);
    return true;
}

// Drops the changes naming the deleted figures from the diamonds that follow the drawing key at
// `frame`. It records no undo step and doesn't mark the scene dirty; the result tells the caller
// whether the layer changed.
bool Director::purgeDeletedFigureClipDiamonds(int layer, int frame,
                                              const std::vector<int>& figureIds)
{
    if (figureIds.empty() || !diamondLayerValid(layers, layer))
        return false;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto key = frames.find(frame);
    if (key == frames.end() || key->second.clipOnlyChange)
        return false;
    const int end = nextContentKeyframeAbs(layer, frame);
    bool changed = false;
    std::vector<int> emptied;
    // Only diamonds up to the next drawing key are searched. With drawing keys at 10 and 20 and
    // diamonds at 13, 17 and 24, a call for 10 looks at 13 and 17. When `end` equals `frame` no
    // drawing key follows, and the walk runs to the layer's end.
    for (auto it = std::next(key); it != frames.end() && (end == frame || it->first < end); ++it) {
        Frame& diamond = it->second;
        if (!diamond.clipOnlyChange)
            continue;
        const std::size_t had = diamond.clipChanges.size();
        std::erase_if(diamond.clipChanges, [&](const ClipChange& change) {
            return std::find(figureIds.begin(), figureIds.end(), change.figureId) !=
                   figureIds.end();
        });
        if (diamond.clipChanges.size() == had)
            continue;
        if (diamond.clipChanges.empty()) {
            // Erased after the loop, since erasing here would invalidate the iterator the loop
            // advances.
            emptied.push_back(it->first);
        } else {
            invalidateFinalFrameCacheForFrame(it->first);
            changed = true;
        }
    }
    for (int gone : emptied) {
        frames.erase(gone);
        if (layer == activeLayer)
            thumbnails.erase(gone);
        invalidateFinalFrameCacheForFrame(gone);
        changed = true;
    }
    return changed;
}

bool Director::pruneOrphanedClipOnlyDiamonds(int layer)
{
    if (!diamondLayerValid(layers, layer))
        return false;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return false;
    bool removedRecord = false;
    std::vector<int> emptied;
    for (auto& [at, diamond] : frames) {
        if (!diamond.clipOnlyChange)
            continue;
        const int base = prevContentKeyframeAbs(layer, at);
        // No drawing key before the diamond leaves this null. Every change is then dropped, and
        // the diamond goes with them.
        const Frame* baseKey = base == at ? nullptr : &frames.at(base);
        const std::size_t had = diamond.clipChanges.size();
        std::erase_if(diamond.clipChanges, [&](const ClipChange& change) {
            if (!baseKey)
                return true;
            const Figure* figure = baseKey->findFigure(change.figureId);
            // The figure's survival is not enough: a change also goes when its segment is no
            // longer in that figure on the base key.
            return !figure || figure->getSegmentPosition(change.segmentId) < 0;
        });
        removedRecord = removedRecord || diamond.clipChanges.size() != had;
        // Tested even when nothing was removed just now, so a diamond that was already empty goes
        // too, unlike in purgeDeletedFigureClipDiamonds.
        if (diamond.clipChanges.empty())
            emptied.push_back(at);
    }
    // Diamonds that lost some changes but kept others still alter the rendered frames, so the
    // cache is dropped and true returned even with no key to erase.
    if (emptied.empty()) {
        if (removedRecord)
            invalidateFinalFrameCache();
        return removedRecord;
    }
    for (int gone : emptied) {
        frames.erase(gone);
        if (layer == activeLayer)
            thumbnails.erase(gone);
    }
    invalidateFinalFrameCache();
    return true;
}
