// Turning in-betweens into keys: one frame made a key holding what it showed, whole ranges and
// spans baked into keys, tweened frames added after the current key at a chosen progress or
// several at once, and the tween-bridge hit test of the canvas.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"
#include "director/edit/layer_lock.h"

#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"

#include <algorithm>
#include <set>

namespace {

bool insertLayerValid(const Director& d, int layer)
{
    return layer >= 0 && layer < static_cast<int>(d.layers.size());
}

// The next content key after the current key of the active layer; -1 when there is none.
int nextContentAfterCurrent(const Director& d)
{
    if (!insertLayerValid(d, d.activeLayer))
        return -1;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    if (frames.empty() || frames.count(d.currentFrame) == 0)
        return -1;
    const int next = d.nextContentKeyframeAbs(d.activeLayer, d.currentFrame);
    return next == d.currentFrame ? -1 : next;
}

// Stores new keys from `dest` on, one undo step; a key already on one of their frames is
// written over (the undo brings it back). Nothing after them moves, so the other layers, the
// scene keys, the sounds and the markers stay in step with this layer.
void storeTweenedKeys(Director& d, const std::vector<Frame>& frames, int dest)
{
    if (frames.empty() || !insertLayerValid(d, d.activeLayer))
        return;
    std::vector<int> relative;
    for (int i = 0; i < static_cast<int>(frames.size()); ++i)
        relative.push_back(i);
    d.pasteFramesAtTotalFrame(frames, relative, dest);
}

// A press or drag on the canvas edits the key it started on, with its undo record open there:
// tweened keys written before the release would replace the keys after it under the gesture, and
// its record would close on another key. The tweened-frame commands wait for the release, as the
// pastes do. (The tween bridge's own click makes its key through Add Frame, which knows the press.)
bool tweenedKeysWaitForCanvasGesture(const Director& d)
{
    return d.canvasPressInProgress();
}

int keyTweenType(const Director& d, int key)
{
    return d.getTweenType(key, d.activeLayer);
}

} // namespace

void Director::insertKeyframeAtTotalFrame(int a)
{
    if (a < 0 || layers.empty() || !insertLayerValid(*this, activeLayer))
        return;
    // Motion content, takes and bakes choose their layers themselves; a key asked for alone is
    // an edit, which a locked layer refuses.
    if (!applyingMotionClip && !keyInsertionUndoHeld && layerLocked(*this, activeLayer))
        return;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (frames.empty())
        return;
    ensureLayerOriginKeyframe(activeLayer);
    int base = -1;
    int offset = 0;
    if (a < getTotalLayerFrameCount(activeLayer)) {
        std::tie(base, offset) = getBaseFrameAndOffset(a, activeLayer, true);
    } else {
        base = frames.rbegin()->first;
        offset = a - base;
    }
    if (base < 0 || offset == 0)
        return;
    if (nextContentKeyframeAbs(activeLayer, base) == base)
        return;
    invalidateFinalFrameCache();
    Frame f = getFinalFrame(a, activeLayer, true);
    f.tweenType = frames.at(base).tweenType;
    const bool atDiamond = isClipOnlyDiamondAt(activeLayer, a);
    keepWhatTheFrameShows(*this, activeLayer, a, f);
    mergeClipOnlyDiamondIntoKeyframe(activeLayer, a, f);
    const bool record = !applyingMotionClip && !keyInsertionUndoHeld;
    Undo& undo = Undo::instance();
    if (record && atDiamond) {
        // The diamond is replaced, not added to: a record of the layer brings it back on Undo.
        const LayerMapSnapshot before = captureLayerMapSnapshot(activeLayer);
        frames[a] = f;
        commitLayerMapReplaceUndo(activeLayer, before);
    } else {
        if (record) {
            undo.startUndoChangeFrame(frames.at(base), base, activeLayer, 1);
            undo.finalizeFrameChangeUndo(frames.at(base));
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::First));
        }
        frames[a] = f;
        if (record) {
            undo.addNewFrameUndo(f, a, activeLayer);
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
        }
    }
    currentFrame = a;
    selectedFrames = {a};
    updateThumbnail(a);
    if (frameViewer)
        frameViewer->updateSize();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, a));
    invalidateSoundTrackCache();
    setSceneDirty();
}

void Director::materializeTweenSlotsInAbsRange(int from, int to)
{
    std::vector<int> listed;
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        const Layer& layer = layers[static_cast<std::size_t>(i)];
        if (layer.visible && !layer.locked)
            listed.push_back(i);
    }
    materializeTweenSlotsInAbsRangeForLayers(from, to, listed);
}

void Director::materializeTweenSlotsInAbsRangeForLayers(int from, int to,
                                                        const std::vector<int>& listed)
{
    if (to < from || layers.empty() || listed.empty())
        return;
    const int savedLayer = activeLayer;
    const int savedCurrent = currentFrame;
    const std::vector<int> savedSelection = selectedFrames;
    auto eligible = [&](int index) {
        if (!insertLayerValid(*this, index))
            return false;
        const Layer& layer = layers[static_cast<std::size_t>(index)];
        return layer.visible && !layer.locked && !layer.frames.empty();
    };
    // The first in-between of the range that can become a key: one whose base has a content key
    // after it (an in-between that cannot be made a key would be found again forever).
    auto firstSlot = [&](int index) {
        const int last = std::min(to, getTotalLayerFrameCount(index) - 1);
        for (int e = std::max(from, 0); e <= last; ++e) {
            const auto [base, offset] = getBaseFrameAndOffset(e, index, true);
            if (base >= 0 && offset > 0 && nextContentKeyframeAbs(index, base) != base)
                return e;
        }
        return -1;
    };
    // One step for the whole bake: each listed layer's keys before, one record per changed layer
    // after.
    const bool record = !applyingMotionClip && !keyInsertionUndoHeld;
    std::vector<std::pair<int, LayerMapSnapshot>> before;
    if (record) {
        for (int index : listed)
            if (eligible(index))
                before.emplace_back(index, captureLayerMapSnapshot(index));
        keyInsertionUndoHeld = true;
    }
    for (int turn = 0; turn < 100000; ++turn) {
        int layer = -1;
        int slot = -1;
        for (int index : listed) {
            if (!eligible(index))
                continue;
            slot = firstSlot(index);
            if (slot >= 0) {
                layer = index;
                break;
            }
        }
        if (layer < 0)
            break;
        activeLayer = layer;
        insertKeyframeAtTotalFrame(slot);
        activeLayer = savedLayer;
        currentFrame = savedCurrent;
        selectedFrames = savedSelection;
        invalidateFinalFrameCache();
    }
    if (applyingMotionClip) {
        for (int index : listed) {
            if (!eligible(index))
                continue;
            auto& frames = layers[static_cast<std::size_t>(index)].frames;
            const int last = std::min(to, getTotalLayerFrameCount(index) - 1);
            for (auto& [key, frame] : frames)
                if (key >= from && key <= last && frames.count(key + 1) > 0)
                    frame.tweenType = 0;
        }
    }
    if (record) {
        keyInsertionUndoHeld = false;
        Undo& undo = Undo::instance();
        int records = 0;
        for (const auto& [index, snapshot] : before) {
            if (captureLayerMapSnapshot(index).keys == snapshot.keys)
                continue;
            commitLayerMapReplaceUndo(index, snapshot);
            undo.setUndoPosition(static_cast<int>(records == 0 ? UndoStepPosition::First
                                                               : UndoStepPosition::Middle));
            ++records;
        }
        if (records == 1)
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Alone));
        else if (records > 1)
            undo.setUndoPosition(static_cast<int>(UndoStepPosition::Last));
    }
    activeLayer = savedLayer;
    currentFrame = savedCurrent;
    selectedFrames = savedSelection;
}

bool Director::tweenBridgeHitTest(const QPointF& point) const
{
    if (layers.empty() || !insertLayerValid(*this, activeLayer) || !utilities)
        return false;
    const Frame shown = getFinalFrame(playhead, activeLayer, false);
    for (const Figure& figure : shown.figures) {
        if (utilities->findClosestPointInFigure(point, figure).distance < 20000.0)
            return true;
        if (utilities->findClosestSegmentInFigure(point, figure) != -1)
            return true;
    }
    return false;
}

void Director::addTweenedFrame(double t)
{
    if (tweenedKeysWaitForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    int start = 0;
    int end = 0;
    int p = 0;
    int offset = 0;
    if (tweenSpanAtPlayhead(start, end, p, offset)) {
        Frame shown = getFinalFrame(p, activeLayer, true);
        keepWhatTheFrameShows(*this, activeLayer, p, shown);
        shown.tweenType = keyTweenType(*this, start);
        storeTweenedKeys(*this, {shown}, p);
        return;
    }
    const int next = nextContentAfterCurrent(*this);
    if (next < 0)
        return;
    Frame tweened = tweenFrame(currentFrame, next, t, activeLayer, false, true);
    // The pose is the one asked for; the clips go on showing what the keys and diamonds set there.
    keepWhatTheFrameShows(*this, activeLayer, currentFrame + 1, tweened);
    tweened.tweenType = keyTweenType(*this, currentFrame);
    storeTweenedKeys(*this, {tweened}, currentFrame + 1);
}

void Director::addCustomTweenedFrame(bool)
{
    if (tweenedKeysWaitForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    int start = 0;
    int end = 0;
    int p = 0;
    int offset = 0;
    if (tweenSpanAtPlayhead(start, end, p, offset)) {
        double t = 0.5;
        if (!askCustomTweenAmount || !askCustomTweenAmount(t))
            return;
        Frame tweened = tweenFrame(start, end, t, activeLayer, false, true);
        // The slider picks the pose; the clips go on showing what the keys and diamonds set.
        keepWhatTheFrameShows(*this, activeLayer, p, tweened);
        tweened.tweenType = keyTweenType(*this, start);
        storeTweenedKeys(*this, {tweened}, p);
        return;
    }
    if (nextContentAfterCurrent(*this) < 0)
        return;
    double t = 0.5;
    if (!askCustomTweenAmount || !askCustomTweenAmount(t))
        return;
    addTweenedFrame(t);
}

void Director::insertTweenedFrames(bool)
{
    if (tweenedKeysWaitForCanvasGesture(*this) || refuseLockedCharacterClipEdit())
        return;
    int start = 0;
    int end = 0;
    int p = 0;
    int offset = 0;
    const bool inSpan = tweenSpanAtPlayhead(start, end, p, offset);
    const int next = inSpan ? end : nextContentAfterCurrent(*this);
    if (!inSpan && next < 0)
        return;
    int count = 0;
    int type = 0;
    if (!askInsertTweenedFrames || !askInsertTweenedFrames(count, type) || count <= 0)
        return;
    std::vector<Frame> frames;
    if (inSpan) {
        const int spanType = keyTweenType(*this, start);
        for (int i = 0; i < count; ++i) {
            Frame shown = getFinalFrame(p + i, activeLayer, true);
            keepWhatTheFrameShows(*this, activeLayer, p + i, shown);
            shown.tweenType = spanType;
            frames.push_back(std::move(shown));
        }
        storeTweenedKeys(*this, frames, p);
        return;
    }
    const auto& keys = layers[static_cast<std::size_t>(activeLayer)].frames;
    const int step = keys.at(currentFrame).tweenStepAmount;
    for (int i = 1; i <= count; ++i) {
        const double t = getTweenStepPercentage(count + 1, i, type, step);
        Frame tweened = tweenFrame(currentFrame, next, t, activeLayer, false, false);
        keepWhatTheFrameShows(*this, activeLayer, currentFrame + i, tweened);
        frames.push_back(std::move(tweened));
    }
    storeTweenedKeys(*this, frames, currentFrame + 1);
}

QImage Director::getTweenPreviewImage(double t)
{
    const int next = nextContentAfterCurrent(*this);
    if (next < 0)
        return QImage();
    Frame tweened = tweenFrame(currentFrame, next, t, activeLayer, false, false);
    const std::vector<Layer> savedLayers = layers;
    const PropKeyframeStore savedSceneKeys = sceneKeys;
    const SoundClipStore savedSound = soundClips;
    const std::map<int, QPixmap> savedThumbnails = thumbnails;
    // The keys still owed a thumbnail shift with the keys; they are put back with them.
    const std::set<int> savedOwedThumbnails = owedThumbnailFrames;
    const std::map<int, TimelineMarker> savedMarkers = timelineMarkers;
    const int e = currentFrame + 1;
    shiftLayerFrameKeys(e, 1);
    shiftThumbnailKeys(e, 1);
    sceneKeys.shiftKeys(e, 1);
    soundClips.shift(e, 1);
    shiftTimelineMarkerKeys(e, 1);
    layers[static_cast<std::size_t>(activeLayer)].frames[e] = std::move(tweened);
    // What the caches hold belongs to the timeline as it is; the shifted one must not mix in.
    invalidateFinalFrameCache();
    QImage image;
    if (viewer) {
        const bool quality = highQuality;
        highQuality = false;
        viewer->drawFrameOnImage(e, false, false, true);
        highQuality = quality;
        image = viewer->sceneImage().copy();
    }
    layers = savedLayers;
    sceneKeys = savedSceneKeys;
    soundClips = savedSound;
    thumbnails = savedThumbnails;
    owedThumbnailFrames = savedOwedThumbnails;
    timelineMarkers = savedMarkers;
    // Whatever was resolved and cached for the shifted timeline goes with it.
    invalidateFinalFrameCache();
    if (viewer)
        viewer->repaintCanvas();
    return image;
}

bool Director::materializeTweenSpansAtKeys(const std::vector<int>& keysIn, int layer)
{
    if (playing || keysIn.empty() || !insertLayerValid(*this, layer) ||
        refuseLockedLayerEdit(*this, layer))
        return false;
    std::vector<int> keys = keysIn;
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    std::vector<std::pair<int, Frame>> collected;
    for (int k : keys) {
        auto it = frames.find(k);
        if (it == frames.end() || it->second.clipOnlyChange)
            continue;
        if (nextContentKeyframeAbs(layer, k) == k)
            continue;
        auto following = std::next(it);
        if (following == frames.end())
            continue;
        const int n = following->first - k - 1;
        for (int v = k + 1; v <= k + n; ++v) {
            if (frames.count(v) > 0)
                continue;
            Frame shown = getFinalFrame(v, layer, true);
            keepWhatTheFrameShows(*this, layer, v, shown);
            shown.tweenType = it->second.tweenType;
            collected.emplace_back(v, std::move(shown));
        }
    }
    if (collected.empty())
        return false;
    const LayerMapSnapshot before = captureLayerMapSnapshot(layer);
    for (auto& [v, frame] : collected) {
        frames[v] = std::move(frame);
        updateThumbnail(v);
    }
    commitLayerMapReplaceUndo(layer, before);
    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    if (frameViewer)
        frameViewer->updateSize();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateFrameText();
    setSceneDirty();
    return true;
}

// The current key alone; the command explodes the selected keys (explodeSelectedTweens) and
// this slot stays for a caller that wants only the span after the current key.
void Director::explodeTweens(bool)
{
    materializeTweenSpansAtKeys({currentFrame}, activeLayer);
}

void Director::explodeSelectedTweens(bool)
{
    if (tweenedKeysWaitForCanvasGesture(*this) || selectedFrames.empty())
        return;
    if (selectedFrames.size() == 1 && nextContentAfterCurrent(*this) < 0)
        return;
    materializeTweenSpansAtKeys(selectedFrames, activeLayer);
}
