// Deleting what the user selected last: keys of the active layer (with a ripple that closes the
// gap, or in place so the key before covers the frames), or the segments, polyfill or figures of
// the canvas selection.
#include "director/core/director.h"
#include "director/core/top_bar_sync.h"

#include "director/stopmotion/stop_motion_document.h"
#include "director/undo/key_shift_undo.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "stopmotion/stop_motion_session.h"

#include <algorithm>
#include <set>

namespace {

bool deleteLayerValid(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

std::map<int, Frame>& activeKeys(Director& d)
{
    return d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
}

// Removes frame f and its span from the active layer; everything after moves back to close the
// gap. A frame that is no key counts as a span of length zero.
void rippleRemoveFrame(Director& d, int f)
{
    const int layer = d.activeLayer;
    const int t = d.getTweenFrames(f, layer);
    // The span starts at the key itself; a frame that is no key is its own one-frame span.
    const int s = f;
    activeKeys(d).erase(f);
    d.thumbnails.erase(f);
    // Markers inside the span go with it, as its scene keys do: moved ones would land on them,
    // and one left standing would mark the next key's content.
    for (int frame = s; frame <= s + t; ++frame) {
        d.sceneKeys.eraseAllAt(frame);
        d.timelineMarkers.erase(frame);
    }
    d.shiftSingleLayerFrameKeys(layer, f + t + 1, -(t + 1));
    d.shiftThumbnailKeys(f + t + 1, -(t + 1));
    d.shiftPropKeyframeKeys(s + t + 1, -(t + 1));
}

void closingRefresh(Director& d, bool withSound)
{
    d.selectedFrames = {d.currentFrame};
    d.invalidateFinalFrameCache();
    if (d.frameViewer) {
        d.frameViewer->updateSize();
        d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, d.currentFrame));
    }
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    if (withSound)
        d.invalidateSoundTrackCache();
    d.setSceneDirty();
}

// Whether an origin key already is what emptying it leaves. Emptying also settles the origin's
// span, which marks the scene modified even when nothing moves, so an empty origin is left alone.
bool originKeyAlreadyCleared(const Frame& origin)
{
    const Frame cleared;
    return origin.figures.size() == 0 && origin.tweenType == 0 &&
           origin.tweenStepAmount == cleared.tweenStepAmount &&
           origin.clipOnlyChange == cleared.clipOnlyChange &&
           origin.clipChanges == cleared.clipChanges &&
           origin.morphChannels == cleared.morphChannels;
}

// Distinct selected frames, latest first: removing a later frame never moves an earlier one, so
// every entry still names the key the user picked, whatever order the picks were made in.
std::vector<int> selectedLatestFirst(const std::vector<int>& selected)
{
    std::vector<int> frames(selected.begin(), selected.end());
    std::sort(frames.begin(), frames.end(), std::greater<int>());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    return frames;
}

int greatestKey(const std::map<int, Frame>& frames)
{
    return frames.empty() ? 0 : frames.rbegin()->first;
}

// The layers whose keys the active layer's edit may move: the active one.
std::vector<int> activeOnly(const Director& d)
{
    return {d.activeLayer};
}

void detachFrom(Director& d, Frame& frame, int figureId, int segmentId)
{
    for (std::size_t i = 0; i < frame.figures.size(); ++i) {
        const Figure& other = std::as_const(frame.figures)[i];
        if (other.id == figureId || other.attachedFigure != figureId)
            continue;
        if (segmentId >= 0 && other.attachedSegment != segmentId)
            continue;
        if (d.utilities)
            d.utilities->clearAttachedFigure(frame.figures[i]);
    }
}

int countBones(const Figure& figure)
{
    int count = 0;
    for (const Segment& segment : figure.segments)
        if (!segment.polyfillMarker)
            ++count;
    return count;
}

// Removes one bone: its single child keeps its end in place and takes over the removed start;
// several children keep their vectors and hang from the removed bone's parent.
void removeSegmentFromFigure(Director& d, Frame& frame, int figureId, int segmentId)
{
    Figure* figure = frame.findFigureMutable(figureId);
    if (!figure)
        return;
    const int at = figure->getSegmentPosition(segmentId);
    if (at < 0)
        return;
    const Segment removed = std::as_const(figure->segments)[static_cast<std::size_t>(at)];
    int children = 0;
    for (const Segment& segment : std::as_const(figure->segments))
        if (!segment.polyfillMarker && segment.parent == segmentId)
            ++children;
    for (std::size_t i = 0; i < figure->segments.size(); ++i) {
        const Segment& look = std::as_const(figure->segments)[i];
        if (look.polyfillMarker || look.parent != segmentId)
            continue;
        Segment& child = figure->segments[i];
        if (children <= 1)
            child.setLocation(child.location + removed.location);
        child.parent = removed.parent;
        child.setLengthAndAngle();
    }
    figure->segments.erase(figure->segments.cbegin() + at);
    detachFrom(d, frame, figureId, segmentId);
    d.buildRenderItems(frame, d.activeLayer, figureId, false);
}

void removeFigureFromFrame(Director& d, Frame& frame, int figureId, std::vector<int>& removed)
{
    const int at = frame.getFigurePosition(figureId);
    if (at < 0)
        return;
    frame.figures.erase(frame.figures.cbegin() + at);
    detachFrom(d, frame, figureId, -1);
    removed.push_back(figureId);
}

void resetCanvasSelectionAfterDelete(Director& d)
{
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    d.selectedPolyfill = -1;
    d.lastClicked = 1;
}

// The greatest key of the layer holding figures; -1 when none or for a bad layer.
int lastStopMotionContentAbs(const Director& d, int layer)
{
    if (!deleteLayerValid(d, layer))
        return -1;
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->second.figures.size() > 0)
            return it->first;
    return -1;
}

// Moves the stop-motion capture camera after keys were deleted: right after the remaining content
// when the last content before it went, else back by the frames removed before it.
void syncStopMotionCaptureCameraAfterKeyframeDelete(Director& d, int cameraBefore, int lastContent,
                                                    bool removedBeforeCamera, int removedCount,
                                                    bool recordUndo)
{
    d.stopMotion().syncCameraAfterKeyframeDelete(cameraBefore, lastContent, removedBeforeCamera,
                                                 removedCount, recordUndo);
}

} // namespace

namespace {

// The steps of deleteSomething: keys with a ripple, the selected-segments list, and the segment,
// polyfill or figures of the selection.
void deleteSelectionPass(Director& d);
void deleteSelectedSegmentsPass(Director& d);
void rippleDeleteSelectedFrames(Director& d, bool replay);

} // namespace

void Director::deleteSomething(bool replay)
{
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (!replay) {
        if (currentTool == 20) {
            skinBindDeleteSelected(false);
            return;
        }
        if (morphSliderOffRest && (lastClicked == 2 || lastClicked == 3)) {
            warnMorphTopologyAction();
            return;
        }
    }
    if (!deleteLayerValid(*this, activeLayer) || activeKeys(*this).count(currentFrame) == 0)
        return;
    if (lastClicked == 2 || lastClicked == 3) {
        if (!selectedSegments.empty())
            deleteSelectedSegmentsPass(*this);
        deleteSelectionPass(*this);
        // The pass lets go of the deleted figures after its refresh.
        followSelectionInTopBar(*this);
        return;
    }
    if (lastClicked == 1) {
        rippleDeleteSelectedFrames(*this, replay);
        // The keys after the deleted ones moved up under the selection, which may name the same
        // key and figures.
        syncTopBarWithSelection(*this);
        return;
    }
    // Nothing selected to delete: nothing changed, nothing to save.
}

namespace {

void rippleDeleteSelectedFrames(Director& d, bool replay)
{
    const int longest = d.longestLayerKeyCount();
    if (longest < 1 || d.selectedFrames.empty())
        return;
    auto& frames = activeKeys(d);
    StopMotionSession& stopMotion = StopMotionSession::instance();
    if (longest == 1) {
        if (frames.count(0) == 0 || d.selectedFrames != std::vector<int>{0})
            return;
        // An origin key with nothing on it is already what clearing would leave; the same test
        // as Delete's in place, so a figure-less key's own settings are reset by both.
        if (originKeyAlreadyCleared(frames.at(0)))
            return;
        const int camera = stopMotion.cameraAtAbs();
        Undo::instance().startUndoChangeFrame(frames.at(0), 0, d.activeLayer, 1);
        d.clearLayerOriginKeyframeContent(d.activeLayer);
        Undo::instance().finalizeFrameChangeUndo(frames.at(0));
        syncStopMotionCaptureCameraAfterKeyframeDelete(d, camera, 0, true, 0, true);
        d.currentFrame = 0;
        d.selectedFrames = {0};
        if (d.frameViewer) {
            d.frameViewer->updateSize();
            d.frameViewer->showFrame(d.keyframeSeqIndexFromAbs(d.activeLayer, 0));
        }
        if (d.viewer)
            d.viewer->invalidateOnions();
        d.updateViews(false);
        d.setSceneDirty();
        return;
    }
    const int n = static_cast<int>(frames.size());
    const int c = d.uniqueSelectedExistingKeyframeCount(d.activeLayer);
    std::vector<int> selection = d.selectedFrames;
    if (c >= n)
        selection.erase(selection.begin());
    // Everything a ripple moves goes into the record: keys, effect clips, scene keys, markers,
    // thumbnails and sound clip starts, so one Undo puts all of it back.
    std::optional<KeyShiftUndo> record;
    if (!replay)
        record.emplace(d, activeOnly(d));

    const int camera = stopMotion.cameraAtAbs();
    const int last = lastStopMotionContentAbs(d, d.activeLayer);
    bool lastDeleted = last >= 0 && c >= n;
    for (int f : selection)
        if (f == last)
            lastDeleted = true;
    // The frames taken out before the camera are counted as each removal takes them: a diamond
    // erased, or a frame removed inside a selected key's span, changes that key's span before
    // its turn comes. Removals go latest first, so what went before lay after this frame, and the
    // camera has already come back by the part of it that lay before the camera.
    int removedBefore = 0;
    for (int f : selectedLatestFirst(selection)) {
        auto it = frames.find(f);
        if (it != frames.end() && it->second.clipOnlyChange) {
            frames.erase(it);
            d.thumbnails.erase(f);
            continue;
        }
        // A frame that is no key takes one frame out.
        const int t = it == frames.end() ? 0 : d.getTweenFrames(f, d.activeLayer);
        if (f + t < camera - removedBefore)
            removedBefore += t + 1;
        rippleRemoveFrame(d, f);
    }
    if (d.advancedTimeline)
        d.ensureLayerOriginKeyframe(d.activeLayer);
    if (c >= n)
        d.clearLayerOriginKeyframeContent(d.activeLayer);
    d.pruneOrphanedClipOnlyDiamonds(d.activeLayer);
    // A diamond the ripple brought to frame 0 has no key before it and goes with the prune: the
    // layer gets its origin key again, or it would show nothing at any frame.
    if (d.advancedTimeline)
        d.ensureLayerOriginKeyframe(d.activeLayer);
    if (record) {
        record->commit(d);
        d.setSceneDirty();
    }
    syncStopMotionCaptureCameraAfterKeyframeDelete(d, camera, lastDeleted ? last : -1, true,
                                                   removedBefore, !replay);
    if (c < n) {
        if (frames.count(d.currentFrame) == 0)
            d.currentFrame = greatestKey(frames);
    } else {
        d.currentFrame = 0;
    }
    closingRefresh(d, true);
}

} // namespace

void Director::deleteFrameInPlace(bool)
{
    if (!advancedTimeline || playing || lastClicked != 1 || selectedFrames.empty() ||
        layers.empty() || !deleteLayerValid(*this, activeLayer))
        return;
    const int longest = longestLayerKeyCount();
    if (longest < 1)
        return;
    auto& frames = activeKeys(*this);
    StopMotionSession& stopMotion = StopMotionSession::instance();
    const int camera = stopMotion.cameraAtAbs();
    if (longest == 1) {
        if (frames.count(0) == 0 || selectedFrames != std::vector<int>{0})
            return;
        const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
        clearLayerOriginKeyframeContent(activeLayer);
        // An origin key with nothing on it is already what clearing leaves: nothing to save.
        if (!commitLayerMapReplaceUndo(activeLayer, before))
            return;
        syncStopMotionCaptureCameraAfterKeyframeDelete(*this, camera, 0, false, 0, true);
        currentFrame = 0;
        closingRefresh(*this, false);
        return;
    }
    const int n = static_cast<int>(frames.size());
    const int c = uniqueSelectedExistingKeyframeCount(activeLayer);
    const int last = lastStopMotionContentAbs(*this, activeLayer);
    if (c >= n) {
        const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
        ensureLayerOriginKeyframe(activeLayer);
        for (auto it = frames.begin(); it != frames.end();) {
            if (it->first == 0) {
                ++it;
                continue;
            }
            thumbnails.erase(it->first);
            it = frames.erase(it);
        }
        clearLayerOriginKeyframeContent(activeLayer);
        if (!commitLayerMapReplaceUndo(activeLayer, before))
            return;
        syncStopMotionCaptureCameraAfterKeyframeDelete(*this, camera, last >= 1 ? last : 0, false,
                                                       0, true);
        currentFrame = 0;
        setPlayheadAt(0, true, false);
        currentFrame = 0;
        closingRefresh(*this, true);
        return;
    }
    // A key deleted in place may be the layer's first one, which then ripples: the record keeps
    // what that moves as well.
    const KeyShiftUndo record(*this, activeOnly(*this));
    // The active layer is valid here, so the record holds its keys.
    const LayerMapSnapshot& before = *record.layerMapBefore(activeLayer);
    int lastHit = -1;
    bool moved = false;
    int removedBefore = 0;
    for (int f : selectedLatestFirst(selectedFrames)) {
        if (frames.count(f) == 0)
            continue;
        if (f == last)
            lastHit = last;
        if (f == 0) {
            if (!originKeyAlreadyCleared(frames.at(0)))
                clearLayerOriginKeyframeContent(activeLayer);
        } else if (frames.begin()->first < f) {
            frames.erase(f);
        } else {
            const int t = getTweenFrames(f, activeLayer);
            rippleRemoveFrame(*this, f);
            moved = true;
            if (f + t < camera)
                removedBefore += t + 1;
        }
    }
    pruneOrphanedClipOnlyDiamonds(activeLayer);
    // Every key removed (erased, rippled or pruned) leaves one key fewer. With as many keys as
    // before, at most the origin key was emptied: that alone is a step only when it held
    // something, and then it touched nothing but the layer's keys. An origin key already empty,
    // or frames that are no keys, change nothing and record nothing.
    if (frames.size() == before.keys.size()) {
        if (!commitLayerMapReplaceUndo(activeLayer, before))
            return;
    } else {
        record.commit(*this);
    }
    syncStopMotionCaptureCameraAfterKeyframeDelete(*this, camera, lastHit, moved, removedBefore,
                                                   true);
    if (!frames.empty() && frames.count(currentFrame) == 0) {
        currentFrame = greatestKey(frames);
        setPlayheadAt(getFinalFrameNumber(currentFrame, activeLayer), true, false);
        currentFrame = greatestKey(frames);
    }
    closingRefresh(*this, true);
}

namespace {

void deleteSelectedSegmentsPass(Director& d)
{
    auto& frames = activeKeys(d);
    const int key = d.currentFrame;
    Undo& undo = Undo::instance();
    bool wholeLayer = false;
    for (const auto& [figureId, segmentId] : d.selectedSegments) {
        const Figure* figure = frames.at(key).findFigure(figureId);
        if (figure && countBones(*figure) < 2)
            wholeLayer = true;
    }
    LayerMapSnapshot before;
    if (wholeLayer)
        before = d.captureLayerMapSnapshot(d.activeLayer);
    else
        undo.startUndoChangeFrame(frames.at(key), key, d.activeLayer, 1);
    std::vector<int> removedFigures;
    for (const auto& [figureId, segmentId] : d.selectedSegments) {
        Frame& frame = frames.at(key);
        const Figure* figure = frame.findFigure(figureId);
        // An entry whose figure or bone has gone ends the pass; what it did so far is kept and
        // the record is closed below, never left open.
        if (!figure || figure->getSegmentPosition(segmentId) < 0)
            break;
        if (countBones(*figure) <= 1)
            removeFigureFromFrame(d, frame, figureId, removedFigures);
        else
            removeSegmentFromFigure(d, frame, figureId, segmentId);
    }
    if (wholeLayer) {
        if (!removedFigures.empty())
            d.purgeDeletedFigureClipDiamonds(d.activeLayer, key, removedFigures);
        d.commitLayerMapReplaceUndo(d.activeLayer, before);
    } else {
        undo.finalizeFrameChangeUndo(frames.at(key));
    }
    d.setSceneDirty();
    d.updateThumbnail(key);
    d.updateViews(false);
    d.selectedSegments.clear();
    const Frame& frame = frames.at(key);
    std::erase_if(d.selectedFigures, [&](int id) { return frame.getFigurePosition(id) < 0; });
    if (d.selectedFigures.empty()) {
        d.selectedSegment = -1;
        d.lastClicked = 1;
    } else if (d.selectedSegment >= 0) {
        const Figure* primary = frame.findFigure(d.selectedFigures.front());
        if (!primary || primary->getSegmentPosition(d.selectedSegment) < 0)
            d.selectedSegment = -1;
    }
    if (frame.figures.size() > 0)
        d.updateProperties();
}

void deleteSelectionPass(Director& d)
{
    auto& frames = activeKeys(d);
    const int key = d.currentFrame;
    if (frames.at(key).figures.size() == 0) {
        resetCanvasSelectionAfterDelete(d);
        d.updateProperties();
        return;
    }
    if (d.selectedFigures.empty())
        return;
    const int primaryId = d.selectedFigures.front();
    Undo& undo = Undo::instance();
    const Figure* primary = frames.at(key).findFigure(primaryId);
    if (d.currentTool == 1 && primary && countBones(*primary) >= 2) {
        if (d.selectedSegment == -1 || primary->getSegmentPosition(d.selectedSegment) < 0)
            return;
        undo.startUndoChangeFrame(frames.at(key), key, d.activeLayer, 1);
        removeSegmentFromFigure(d, frames.at(key), primaryId, d.selectedSegment);
        undo.finalizeFrameChangeUndo(frames.at(key));
        d.setSceneDirty();
        d.selectedSegment = -1;
        d.updateThumbnail(key);
        d.updateViews(false);
        d.updateProperties();
        return;
    }
    if (d.selectedPolyfill != -1) {
        std::vector<int> changed;
        std::vector<Frame> before;
        std::vector<Frame> after;
        for (int f : d.selectedFrames) {
            auto it = frames.find(f);
            if (it == frames.end())
                continue;
            const Figure* holder = it->second.findFigure(primaryId);
            if (!holder || holder->getPolyfillPosition(d.selectedPolyfill) < 0)
                continue;
            before.push_back(it->second);
            Figure* figure = it->second.findFigureMutable(primaryId);
            figure->removePolyfillMarker(d.selectedPolyfill);
            figure->polyfills.erase(figure->polyfills.cbegin() +
                                    figure->getPolyfillPosition(d.selectedPolyfill));
            d.buildPainterPaths(it->second, d.activeLayer, primaryId);
            d.updateThumbnail(f);
            after.push_back(it->second);
            changed.push_back(f);
        }
        if (d.selectedFrames.size() >= 2 && d.viewer)
            d.viewer->invalidateOnions();
        d.updateViews(false);
        d.setSceneDirty();
        if (!changed.empty())
            undo.addChangedFramesUndo(changed, before, after, d.activeLayer, -1, QPointF(),
                                      QPointF());
        d.selectedPolyfill = -1;
        d.updateProperties();
        return;
    }
    const LayerMapSnapshot before = d.captureLayerMapSnapshot(d.activeLayer);
    std::vector<int> removed;
    std::vector<int> touched;
    const std::vector<int> selection = d.selectedFrames;
    for (int f : selection) {
        auto it = frames.find(f);
        if (it == frames.end() || it->second.clipOnlyChange)
            continue;
        for (int id : d.selectedFigures)
            removeFigureFromFrame(d, it->second, id, removed);
        d.updateThumbnail(f);
        touched.push_back(f);
    }
    for (int f : touched)
        d.purgeDeletedFigureClipDiamonds(d.activeLayer, f, d.selectedFigures);
    if (!removed.empty())
        d.commitLayerMapReplaceUndo(d.activeLayer, before);
    if (d.selectedFrames.size() >= 2 && d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    d.setSceneDirty();
    resetCanvasSelectionAfterDelete(d);
    d.updateProperties();
}

} // namespace
