#pragma once

// The frame the property setters share: finding the selected keyframes of the active layer,
// copying them before and after a change, and the one pending record of a slider drag.

#include "model/frame.h"

#include <functional>
#include <vector>

class Director;
class Layer;

namespace propedit {

// Who opened the pending record of a slider drag.
enum DragOwner : int {
    NoDrag = 0,
    TaperStartDrag,
    TaperMiddleDrag,
    TaperEndDrag,
    FillPaintDrag,
    PolyfillWidthDrag,
    StrokeThicknessDrag,
    StrokeFillPaintDrag,
};

Layer* activeLayerOf(Director& d);
// Keyframe n of the active layer, or null when n is not one.
Frame* keyframeOf(Director& d, int n);

// The keyframes one call recorded, with whole copies before and after.
struct FrameRecord
{
    std::vector<int> frames;
    std::vector<Frame> before;
    std::vector<Frame> after;
};

// Adds the finished record as one changed-frames step of the active layer; nothing when empty.
void addFrameRecord(Director& d, FrameRecord& record);

// Whether the pending undo record is the changed-frames record this setter's drag opened.
bool ownsPendingDrag(Director& d, int owner);
// Whether some other edit holds the pending record.
bool pendingForeign(Director& d, int owner);

// One slider value applied to `targets` (keyframe numbers). `apply` changes keyframe n and says
// whether anything there was a target. The first dragging step opens the record with the
// keyframes as they were; the release closes it with thumbnails; a lone final value opens and
// closes its own record. `applyOnRelease` false keeps the last dragged value at the release.
// Returns the frame numbers of the closed record when the call closed one, else empty.
struct SliderOutcome
{
    bool changed = false;
    bool closed = false;
    std::vector<int> closedFrames;
};
SliderOutcome sliderEdit(Director& d, int owner, bool dragging, const std::vector<int>& targets,
                         const std::function<bool(Frame&, int)>& apply, bool applyOnRelease);

} // namespace propedit
