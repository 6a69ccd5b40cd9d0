// Moving keys in time: dragging or stepping the selected keys (keys in the way step aside to the
// next free frame, so no key is ever lost), reordering drawings over fixed key frames, retiming
// one key with everything after it, and duplicating keys to another frame.
#include "director/core/director.h"

#include "director/undo/key_shift_undo.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"

#include <algorithm>
#include <set>

namespace {

// A press or drag on the canvas edits the key it started on, with its undo record open there: a
// key moved or retimed from the keyboard before the release would move that key under the
// gesture, and its record would close on another. The keyboard moves wait for the release.
bool keyMovesWaitForCanvasGesture(const Director& d)
{
    return d.canvasPressInProgress();
}

bool movesLayerValid(const Director& d)
{
    return d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size());
}

std::map<int, Frame>& movesActiveKeys(Director& d)
{
    return d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
}

// The selected frames that are keys of the active layer, ascending, each once.
std::vector<int> selectedKeysAscending(Director& d)
{
    const auto& frames = movesActiveKeys(d);
    std::set<int> keys;
    for (int f : d.selectedFrames)
        if (frames.count(f) > 0)
            keys.insert(f);
    return {keys.begin(), keys.end()};
}

// The first frame at or after `from` that neither the new map holds nor `reserved` names.
int firstFreeFrame(const std::map<int, Frame>& taken, const std::set<int>& reserved, int from)
{
    int f = from;
    while (taken.count(f) > 0 || reserved.count(f) > 0)
        ++f;
    return f;
}

// Replaces the thumbnails of the old key frames by the noted ones.
void placeThumbnails(Director& d, const std::vector<int>& oldKeys,
                     const std::map<int, QPixmap>& noted)
{
    for (int key : oldKeys)
        d.thumbnails.erase(key);
    for (const auto& [frame, pixmap] : noted)
        d.thumbnails[frame] = pixmap;
}

std::vector<int> keyFrames(const std::map<int, Frame>& frames)
{
    std::vector<int> keys;
    keys.reserve(frames.size());
    for (const auto& entry : frames)
        keys.push_back(entry.first);
    return keys;
}

// One replace-layer record with the scene keys, markers and thumbnails of before and now.
struct KeyMoveRecord
{
    Director::LayerMapSnapshot keys;
    PropKeyframeStore sceneKeys;
    std::map<int, TimelineMarker> markers;
    std::map<int, QPixmap> thumbnails;

    explicit KeyMoveRecord(const Director& d)
        : keys(d.captureLayerMapSnapshot(d.activeLayer)), sceneKeys(d.sceneKeys),
          markers(d.timelineMarkers), thumbnails(d.thumbnails)
    {}

    void commit(Director& d) const
    {
        Director::LayerMapSnapshot after = d.captureLayerMapSnapshot(d.activeLayer);
        Undo::instance().addReplaceLayerUndo(
            keys.keys, keys.frames, std::move(after.keys), std::move(after.frames), d.activeLayer,
            sceneKeys, d.sceneKeys, true, markers, d.timelineMarkers, thumbnails, d.thumbnails,
            SoundClipStore(), SoundClipStore(), false);
    }
};

} // namespace

void Director::moveFramesToTotalFrame(int, int target)
{
    if (selectedFrames.empty() || !movesLayerValid(*this) || movesActiveKeys(*this).empty() ||
        refuseLockedCharacterClipEdit())
        return;
    const int rememberedPlayhead = playhead;
    const std::vector<int> moved = selectedKeysAscending(*this);
    if (moved.empty())
        return;
    const int delta = std::max(target, 0) - moved.front();
    // A drag dropped where it started leaves every key as it was: no step, nothing to save.
    if (delta == 0)
        return;
    const KeyMoveRecord record(*this);
    auto& frames = movesActiveKeys(*this);
    const std::vector<int> oldKeys = keyFrames(frames);

    std::map<int, Frame> rebuilt;
    std::map<int, QPixmap> noted;
    std::set<int> destinations;
    auto noteThumbnail = [&](int from, int to) {
        auto it = thumbnails.find(from);
        if (it != thumbnails.end())
            noted[to] = it->second;
    };
    for (int k : moved) {
        destinations.insert(k + delta);
        rebuilt[k + delta] = frames.at(k);
        noteThumbnail(k, k + delta);
    }
    std::vector<int> displaced;
    for (const auto& [key, content] : frames) {
        if (std::binary_search(moved.begin(), moved.end(), key))
            continue;
        if (destinations.count(key) > 0) {
            displaced.push_back(key);
            continue;
        }
        rebuilt[key] = content;
        noteThumbnail(key, key);
    }
    for (int key : displaced) {
        const int to = firstFreeFrame(rebuilt, {}, key);
        rebuilt[to] = frames.at(key);
        noteThumbnail(key, to);
    }
    frames = std::move(rebuilt);
    placeThumbnails(*this, oldKeys, noted);
    ensureLayerOriginKeyframe(activeLayer);
    const std::vector<int> selection(destinations.begin(), destinations.end());
    selectedFrames = selection;
    currentFrame = selection.back();
    record.commit(*this);

    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    if (frameViewer)
        frameViewer->updateSize();
    setPlayheadAt(std::max(0, rememberedPlayhead + delta), true, false);
    selectedFrames = selection;
    currentFrame = selection.back();
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
    if (advancedTimeline) {
        advancedTimeline->refresh();
        advancedTimeline->scrollToTotalFrame(playhead);
    }
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
}

void Director::moveSelectedFramesBy(int delta)
{
    if (keyMovesWaitForCanvasGesture(*this))
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (delta == 0 || selectedFrames.empty() || !movesLayerValid(*this))
        return;
    const std::vector<int> moved = selectedKeysAscending(*this);
    if (moved.empty() || moved.front() + delta < 0)
        return;
    moveFramesToTotalFrame(0, moved.front() + delta);
    lastClicked = 1;
}

void Director::moveSelectedFramesLeft(bool)
{
    moveSelectedFramesBy(-1);
}

void Director::moveSelectedFramesRight(bool)
{
    moveSelectedFramesBy(1);
}

bool Director::isFrameTimelineKeyboardContext() const
{
    if (playing)
        return false;
    if (mainWindow && mainWindow->textEntryHasFocus())
        return false;
    return lastClicked == 1 ||
           (!selectedFrames.empty() && selectedFigures.empty() && selectedSegments.empty());
}

void Director::moveFrames(int targetPosition, bool recordUndo)
{
    const int n = static_cast<int>(selectedFrames.size());
    if (n == 0 || !movesLayerValid(*this) || movesActiveKeys(*this).empty())
        return;
    auto& frames = movesActiveKeys(*this);
    const std::vector<int> oldKeys = keyFrames(frames);
    std::vector<int> positions;
    for (int f : selectedFrames) {
        auto it = frames.find(f);
        if (it == frames.end())
            return;
        positions.push_back(static_cast<int>(std::distance(frames.begin(), it)));
    }
    std::sort(positions.begin(), positions.end());
    const int lo = positions.front();
    const int hi = positions.back();
    const int keyCount = static_cast<int>(oldKeys.size());
    int dest = targetPosition > hi ? targetPosition - n : targetPosition;
    dest = std::clamp(dest, 0, std::max(keyCount - n, 0));
    std::vector<int> order;
    for (int p = 0; p < keyCount; ++p)
        if (!std::binary_search(positions.begin(), positions.end(), p))
            order.push_back(p);
    const int insertAt = std::min(dest, static_cast<int>(order.size()));
    order.insert(order.begin() + insertAt, positions.begin(), positions.end());
    // A reorder onto itself changes nothing and records nothing. (Testing only whether the key
    // at the destination is selected would also refuse a block moved one place to the right.)
    bool unchanged = true;
    for (int i = 0; i < keyCount && unchanged; ++i)
        unchanged = order[static_cast<std::size_t>(i)] == i;
    if (unchanged)
        return;
    invalidateFinalFrameCache();

    std::vector<int> spans;
    for (int key : oldKeys)
        spans.push_back(getTweenFrames(key, activeLayer));
    std::map<int, Frame> rebuilt;
    std::map<int, QPixmap> noted;
    int p = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int source = oldKeys[static_cast<std::size_t>(order[i])];
        rebuilt[p] = frames.at(source);
        auto thumb = thumbnails.find(source);
        if (thumb != thumbnails.end() && !thumb->second.isNull())
            noted[p] = thumb->second;
        // The span of the frame now filled, as the layer was before: the timing stays.
        auto old = std::find(oldKeys.begin(), oldKeys.end(), p);
        const int span = old == oldKeys.end() ? 0 : spans[std::size_t(old - oldKeys.begin())];
        p += span + 1;
    }
    frames = std::move(rebuilt);
    placeThumbnails(*this, oldKeys, noted);
    // The history replays a move to the right by the position past the block's end.
    if (recordUndo)
        Undo::instance().addMoveFramesUndo(lo, dest > lo ? dest + n : dest, n, activeLayer);
    selectedFrames.clear();
    for (int i = dest; i < dest + n; ++i)
        selectedFrames.push_back(keyframeAbsFromSeqIndex(activeLayer, i));
    currentFrame = selectedFrames.back();
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
    invalidateSoundTrackCache();
}

int Director::rippleRetimeMinDestAbs(int key) const
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return 0;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(key);
    if (it == frames.end())
        return key;
    if (it == frames.begin())
        return 0;
    return std::prev(it)->first + 1;
}

void Director::rippleRetimeFrameToTotalFrame(int target)
{
    if (playing || selectedFrames.size() != 1 || !movesLayerValid(*this) ||
        refuseLockedCharacterClipEdit())
        return;
    const auto& frames = movesActiveKeys(*this);
    const int k = selectedFrames.front();
    if (frames.count(k) == 0)
        return;
    const int dest = std::max({target, rippleRetimeMinDestAbs(k), 0});
    const int delta = dest - k;
    if (delta == 0)
        return;
    const int rememberedPlayhead = playhead;
    // Everything the shift moves is in the record, sound clip starts and effect clips included,
    // so one Undo puts all of it back.
    const KeyShiftUndo record(*this, {activeLayer});
    shiftSingleLayerFrameKeys(activeLayer, k, delta);
    shiftThumbnailKeys(k, delta);
    shiftPropKeyframeKeys(k, delta);
    ensureLayerOriginKeyframe(activeLayer);
    selectedFrames = {dest};
    currentFrame = dest;
    record.commit(*this);

    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    if (frameViewer)
        frameViewer->updateSize();
    setPlayheadAt(std::max(0, rememberedPlayhead + delta), true, false);
    // The playhead selects the key it lands on, which is another key whenever it did not stand
    // on the retimed one: the retimed key stays selected and current, so the next arrow key
    // retimes it again and Delete removes it, not its neighbour.
    selectedFrames = {dest};
    currentFrame = dest;
    if (frameViewer)
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
    if (advancedTimeline)
        advancedTimeline->refresh();
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
}

void Director::rippleRetimeSelectedFrameBy(int delta)
{
    if (keyMovesWaitForCanvasGesture(*this))
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (delta == 0 || selectedFrames.size() != 1 || !movesLayerValid(*this))
        return;
    const int k = selectedFrames.front();
    if (movesActiveKeys(*this).count(k) == 0)
        return;
    rippleRetimeFrameToTotalFrame(k + delta);
    lastClicked = 1;
}

void Director::rippleRetimeSelectedFrameLeft(bool)
{
    rippleRetimeSelectedFrameBy(-1);
}

void Director::rippleRetimeSelectedFrameRight(bool)
{
    rippleRetimeSelectedFrameBy(1);
}

void Director::duplicateFramesToTotalFrame(int target)
{
    if (selectedFrames.empty() || !movesLayerValid(*this) || movesActiveKeys(*this).empty() ||
        refuseLockedCharacterClipEdit())
        return;
    const std::vector<int> sources = selectedKeysAscending(*this);
    if (sources.empty())
        return;
    const int delta = std::max(target, 0) - sources.front();
    if (delta == 0)
        return;
    std::set<int> copies;
    for (int k : sources)
        copies.insert(k + delta);
    const KeyMoveRecord record(*this);
    auto& frames = movesActiveKeys(*this);
    const std::vector<int> oldKeys = keyFrames(frames);
    std::map<int, Frame> rebuilt;
    std::map<int, QPixmap> noted;
    auto noteThumbnail = [&](int from, int to) {
        auto it = thumbnails.find(from);
        if (it != thumbnails.end())
            noted[to] = it->second;
    };
    std::vector<int> displaced;
    for (const auto& [key, content] : frames) {
        if (copies.count(key) > 0) {
            displaced.push_back(key);
            continue;
        }
        rebuilt[key] = content;
        noteThumbnail(key, key);
    }
    for (int key : displaced) {
        const int to = firstFreeFrame(rebuilt, copies, key);
        rebuilt[to] = frames.at(key);
        noteThumbnail(key, to);
    }
    for (int k : sources) {
        rebuilt[k + delta] = frames.at(k);
        noteThumbnail(k, k + delta);
    }
    frames = std::move(rebuilt);
    placeThumbnails(*this, oldKeys, noted);
    ensureLayerOriginKeyframe(activeLayer);
    selectedFrames.assign(copies.begin(), copies.end());
    currentFrame = selectedFrames.back();
    record.commit(*this);

    invalidateFinalFrameCache();
    invalidateSoundTrackCache();
    if (frameViewer) {
        frameViewer->updateSize();
        frameViewer->showFrame(keyframeSeqIndexFromAbs(activeLayer, currentFrame));
    }
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    setSceneDirty();
}
