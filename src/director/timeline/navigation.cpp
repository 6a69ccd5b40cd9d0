// Moving the playhead by frame and key, scrubbing, and the selection of timeline frames.
#include "director/core/director.h"
#include "director/core/top_bar_sync.h"

#include "director/skin/skin_settings.h"
#include "director/timeline/scrubbing.h"
#include "stopmotion/stop_motion_host.h"

#include <algorithm>

namespace {

// abs(i): the active layer's key at a position (its last key past the end).
int keyAt(const Director& d, int position)
{
    return d.keyframeAbsFromSeqIndex(d.activeLayer, position);
}

// seq(f): the position of a key of the active layer (0 for a frame that is not a key).
int positionOf(const Director& d, int frame)
{
    return d.keyframeSeqIndexFromAbs(d.activeLayer, frame);
}

// The keys at positions min(x, y) .. max(x, y), in ascending order.
std::vector<int> keyRange(const Director& d, int x, int y)
{
    // Both ends are included and may come in either order: (5, 3) gives the keys at 3, 4 and 5.
    // Positions past the active layer's end give its last key again, so the list can hold that key
    // more than once.
    std::vector<int> keys;
    for (int i = std::min(x, y); i <= std::max(x, y); ++i)
        keys.push_back(keyAt(d, i));
    return keys;
}

// A press or drag on the canvas edits the key it started on, with an undo record opened there:
// stepping to another key before the release would close that record on the other key.
bool canvasGestureHeld(const Director& d)
{
    return d.canvasPressInProgress();
}

} // namespace

// Counts keys, not frames of time: layers with 3 and 5 keys give 5, and no layers give 0. The
// classic timeline takes its positions from 0 to this count minus 1, whichever layer is active.
int Director::longestLayerKeyCount() const
{
    std::size_t longest = 0;
    for (const Layer& layer : layers)
        longest = std::max(longest, layer.frames.size());
    return static_cast<int>(longest);
}

void Director::previousFrame(bool)
{
    // The order of the tests matters: the stop motion call may act on the step itself, so it is
    // reached only when nothing plays and no canvas gesture is held. When it returns true the step
    // is done.
    if (playing || canvasGestureHeld(*this) || tryStopMotionCaptureCameraPreviousFrame())
        return;
    if (advancedTimelineMode()) {
        // In the advanced timeline a step is one frame of time, not one key. The max keeps frame 0
        // in place: 5 gives 4, while 1 and 0 both give 0.
        setPlayheadAt(std::max(playhead, 1) - 1, true, true);
        return;
    }
    const int i = positionOf(*this, currentFrame);
    if (i > 0) {
        // The selection is cut to one key before the move because setCurrentFrame puts back a
        // selection of two or more keys. Left as it was, a wider selection would survive the step.
        selectedFrames = {keyAt(*this, i - 1)};
        setCurrentFrame(i - 1, true);
    }
}

void Director::nextFrame(bool)
{
    if (playing || canvasGestureHeld(*this) || tryStopMotionCaptureCameraNextFrame())
        return;
    if (advancedTimelineMode()) {
        setPlayheadAt(playhead + 1, true, true);
        return;
    }
    const int i = positionOf(*this, currentFrame);
    // The limit is the longest layer's, not the active one's. With 3 keys here and 5 in the
    // longest layer, a step from position 2 still runs, and keyAt answers with the last key.
    if (i < longestLayerKeyCount() - 1) {
        selectedFrames = {keyAt(*this, i + 1)};
        setCurrentFrame(i + 1, true);
    }
}

void Director::previousKeyframe(bool)
{
    // The index and emptiness tests guard the key search below. The range tests must stay ahead of
    // the layers[] access, which checks nothing itself.
    if (playing || canvasGestureHeld(*this) || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()) ||
        layers[static_cast<std::size_t>(activeLayer)].frames.empty())
        return;
    // The search starts from the playhead and gives an absolute frame, so this works alike in both
    // timelines. A result equal to the playhead means there is nowhere to go, and the selection is
    // left alone.
    const int target = prevContentKeyframeAbs(activeLayer, playhead);
    if (target != playhead)
        setPlayheadAt(target, true, true);
}

void Director::nextKeyframe(bool)
{
    if (playing || canvasGestureHeld(*this) || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()) ||
        layers[static_cast<std::size_t>(activeLayer)].frames.empty())
        return;
    const int target = nextContentKeyframeAbs(activeLayer, playhead);
    if (target != playhead)
        setPlayheadAt(target, true, true);
}

void Director::firstFrame(bool)
{
    if (playing || canvasGestureHeld(*this))
        return;
    if (advancedTimelineMode()) {
        setPlayheadAt(0, true, false);
        return;
    }
    selectedFrames = {keyAt(*this, 0)};
    setCurrentFrame(0, false);
}

void Director::lastFrame(bool)
{
    if (playing || canvasGestureHeld(*this))
        return;
    if (advancedTimelineMode()) {
        // The total is a length, so the last frame is one less: 12 gives 11. The max turns an
        // empty timeline's -1 into 0.
        setPlayheadAt(std::max(getTotalLayerFrameCount() - 1, 0), true, false);
        return;
    }
    const int longest = longestLayerKeyCount();
    selectedFrames = {keyAt(*this, longest - 1)};
    setCurrentFrame(longest - 1, false);
}

// The click arrives as a key position, not an absolute frame. Without extend, or with nothing
// selected, it selects that one key; otherwise it grows or trims the selected range.
void Director::frameClicked(int a, bool extend)
{
    if (playing || a >= longestLayerKeyCount())
        return;
    if (!extend || selectedFrames.empty()) {
        selectedFrames = {keyAt(*this, a)};
    } else {
        // The list need not be ascending, since setFrameSelectionAbsKeys stores keys in the order
        // given. The inside test therefore uses the lower and higher end.
        const int first = positionOf(*this, selectedFrames.front());
        const int last = positionOf(*this, selectedFrames.back());
        const int current = positionOf(*this, currentFrame);
        const int lo = std::min(first, last);
        const int hi = std::max(first, last);
        if (lo <= a && a <= hi) {
            if (a == current)
                return;
            // A click inside the range trims it on the side away from the current key. With 2 to 6
            // selected and a click on 4, current 6 leaves 4 to 6, and current 2 leaves 2 to 4.
            selectedFrames = a < current ? keyRange(*this, a, hi) : keyRange(*this, lo, a);
        } else if (a < first) {
            selectedFrames = keyRange(*this, a, last);
        } else {
            selectedFrames = keyRange(*this, first, a);
        }
    }
    setCurrentFrame(a, false);
}

void Director::selectAllFrames(bool)
{
    if (playing)
        return;
    selectedFigures.clear();
    selectedSegments.clear();
    selectedSegment = -1;
    const int longest = longestLayerKeyCount();
    if (longest > 0) {
        // The current key is written directly here, without setCurrentFrame, so this method does
        // not move the playhead itself. With no keys at all, both the key selection and the
        // current key stay as they were.
        selectedFrames = keyRange(*this, 0, longest - 1);
        currentFrame = selectedFrames.back();
    }
    lastClicked = 1;
    if (frameViewer)
        frameViewer->showFrame(positionOf(*this, currentFrame));
    updateViews(false);
    updateProperties();
}

void Director::selectFramesToBeginning(bool)
{
    if (playing)
        return;
    const int c = positionOf(*this, currentFrame);
    if (c == 0)
        return;
    // A range keeps its higher end and grows down to 0: 3 to 6 becomes 0 to 6. With a single key
    // selected the current position is the end instead: 4 gives 0 to 4.
    if (selectedFrames.size() >= 2)
        selectedFrames = keyRange(*this, 0,
                                  std::max(positionOf(*this, selectedFrames.front()),
                                           positionOf(*this, selectedFrames.back())));
    else
        selectedFrames = keyRange(*this, 0, c);
    setCurrentFrame(0, false);
}

void Director::selectFramesToEnd(bool)
{
    if (playing)
        return;
    const int longest = longestLayerKeyCount();
    const int i = positionOf(*this, currentFrame);
    if (i >= longest - 1)
        return;
    // The mirror case keeps the lower end: with 10 keys, 3 to 6 becomes 3 to 9.
    if (selectedFrames.size() >= 2)
        selectedFrames = keyRange(*this,
                                  std::min(positionOf(*this, selectedFrames.front()),
                                           positionOf(*this, selectedFrames.back())),
                                  longest - 1);
    else
        selectedFrames = keyRange(*this, i, longest - 1);
    setCurrentFrame(longest - 1, false);
}

void Director::selectNextFrame(bool)
{
    if (playing)
        return;
    const int s = positionOf(*this, currentFrame);
    if (s >= longestLayerKeyCount() - 1)
        return;
    if (selectedFrames.size() < 2) {
        selectedFrames = {currentFrame, keyAt(*this, s + 1)};
    } else {
        const int first = positionOf(*this, selectedFrames.front());
        const int last = positionOf(*this, selectedFrames.back());
        const int lo = std::min(first, last);
        const int hi = std::max(first, last);
        // A current key below the top shrinks the range from below: 2 to 6 with current 2 becomes
        // 3 to 6. At the top it grows: current 6 gives 2 to 7. The last case is left for a list
        // whose two ends share the current position.
        if (s < hi)
            selectedFrames = keyRange(*this, s + 1, hi);
        else if (lo < s)
            selectedFrames = keyRange(*this, lo, s + 1);
        else
            selectedFrames = {currentFrame, keyAt(*this, s + 1)};
    }
    setCurrentFrame(s + 1, false);
}

void Director::selectPreviousFrame(bool)
{
    if (playing)
        return;
    const int s = positionOf(*this, currentFrame);
    if (s == 0)
        return;
    // An empty selection stays empty and only the current key moves. Otherwise, 2 to 6 with
    // current 6 shrinks to 2 to 5, with current 2 it grows to 1 to 6, and key 4 alone becomes 3
    // and 4.
    if (!selectedFrames.empty()) {
        const int first = positionOf(*this, selectedFrames.front());
        const int last = positionOf(*this, selectedFrames.back());
        const int lo = std::min(first, last);
        const int hi = std::max(first, last);
        if (lo < s)
            selectedFrames = keyRange(*this, lo, s - 1);
        else if (s < hi)
            selectedFrames = keyRange(*this, s - 1, hi);
        else
            selectedFrames = {keyAt(*this, s - 1), currentFrame};
    }
    setCurrentFrame(s - 1, false);
}

void Director::setFrameSelectionAbsKeys(const std::vector<int>& keys, bool refresh)
{
    if (playing)
        return;
    selectedFrames = keys;
    // The last key given becomes current, whatever the order of the list. An empty list clears the
    // selection but keeps the current key.
    if (!keys.empty())
        currentFrame = keys.back();
    lastClicked = 1;
    followSelectionInTopBar(*this);
    // The top bar has already followed the selection by now; a caller passing false takes on the
    // redrawing of the views.
    if (!refresh)
        return;
    if (keys.size() >= 2 && viewer)
        viewer->invalidateOnions();
    updateViews(false);
    if (advancedTimeline)
        advancedTimeline->refresh();
}

void Director::updateSelection(int a, int b)
{
    const int longest = longestLayerKeyCount();
    // The zero count must be ruled out before the clamps, which would otherwise get an upper bound
    // of -1 below their lower bound of 0.
    if (layers.empty() || longest == 0 || selectedFrames.empty())
        return;
    // Positions outside the timeline are pulled in: with 5 keys, -2 and 9 select 0 to 4. The
    // current key is not changed.
    const int lo = std::clamp(std::min(a, b), 0, longest - 1);
    const int hi = std::clamp(std::max(a, b), 0, longest - 1);
    selectedFrames = keyRange(*this, lo, hi);
    skinSyncBindBar(*this);
    if (frameViewer)
        frameViewer->repaintStrip();
}

void Director::setLastClicked(int what)
{
    lastClicked = what;
    if (what >= 0 && what <= 3)
        StopMotionHost::instance().deleteTarget = StopMotionHost::DeleteNothing;
}

void Director::focusAbsoluteFrame(int frame, bool select)
{
    if (playing || layers.empty() || longestLayerKeyCount() == 0)
        return;
    frame = std::clamp(frame, 0, std::max(getTotalLayerFrameCount() - 1, 0));
    // The playhead must be set before syncKeyframeFromPlayhead, which brings the current key in
    // line with it; the selection and the strip below then use that key.
    playhead = frame;
    displayFrame = frame;
    // Ends the hold that endScrub sets when a scrub is released between two keys.
    holdDisplayFrame = false;
    syncKeyframeFromPlayhead();
    if (select) {
        selectedFrames = {currentFrame};
        // The key under the playhead is picked as a step onto it picks it: a key of a scene or
        // effect row picked before stays behind, or Delete would take it at its old frame.
        selectedPropRow = -1;
        clearTimelineSelection();
        propSelectionKind = 1;
        propSelection[SelRow] = 0;
        // Key and frame can differ: with the playhead at 14 inside the span of key 10, these two
        // entries hold 10 and 14.
        propSelection[SelContentKey] = currentFrame;
        propSelection[SelFrame] = playhead;
    }
    if (frameViewer)
        frameViewer->showFrame(positionOf(*this, currentFrame));
    if (viewer)
        viewer->invalidateOnions();
    if (advancedTimeline)
        advancedTimeline->updatePlayhead();
    updateFrameText();
}

void Director::scrubToTotalFrame(int frame)
{
    setScrubbing(*this, true);
    // Passing false leaves the selected keys alone while the playhead is dragged; endScrub selects
    // a key if the release lands on one.
    focusAbsoluteFrame(frame, false);
    if (viewer)
        viewer->repaintCanvasNow();
}

void Director::endScrub()
{
    auto settle = [this] { setScrubbing(*this, false); };
    if (!scrubbing) {
        updateProperties();
        if (viewer)
            viewer->repaintCanvas();
        return;
    }
    const int length = getTotalLayerFrameCount();
    const int d = displayFrame;
    if (d >= length) {
        settle();
        syncKeyframeFromPlayhead();
        if (viewer)
            viewer->invalidateOnions();
        updateViews(false);
        updateProperties();
    } else {
        // Splits the frame into its key and the distance from it: 14 after a key at 10 gives 10
        // and 4. An offset of 0 means the release is on a key, which is then selected; a larger
        // one keeps the playhead in between.
        const auto [key, offset] = getBaseFrameAndOffset(d, activeLayer, true);
        if (offset <= 0) {
            const int f = getRealFrameNumber(d);
            selectedFrames = {f};
            setPlayheadAt(f, true, false);
            displayFrame = f;
        } else {
            settle();
            syncKeyframeFromPlayhead();
            // The release leaves the playhead between keys: the timeline and canvas keep showing
            // that in-between frame until the playhead moves again.
            holdDisplayFrame = true;
            if (viewer)
                viewer->invalidateOnions();
            updateViews(false);
            updateProperties();
            emit propTweenStateUpdated(false, 0);
            // The lookup uses the base key, not the displayed frame: at() throws for a number that
            // is not a key of the layer.
            const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
            emit tweenStateUpdated(getTweenFrames(key, activeLayer), getTweenType(key, activeLayer),
                                   frames.at(key).tweenStepAmount);
        }
    }
    if (viewer)
        viewer->repaintCanvas();
}

// A query offered to callers that want the playhead as key and offset in one value; the
// program itself works with getBaseFrameAndOffset.
long long Director::playheadToKeyframeOffset() const
{
    const int total = getTotalFrameCount();
    // -1 stands for no answer: an empty timeline, or a playhead at or past its end.
    if (total <= 0 || playhead >= total)
        return -1;
    const auto [key, offset] = getBaseFrameAndOffset(playhead, activeLayer, true);
    // The key fills the low 32 bits and the offset the high ones: key 10 with offset 4 gives
    // 17179869194. The unsigned cast keeps a negative key from spreading its sign over the offset.
    return static_cast<long long>(static_cast<unsigned int>(key)) |
           (static_cast<long long>(offset) << 32);
}
