#pragma once

// The frame the property setters share: finding the selected keyframes of the active layer,
// copying them before and after a change, and the one pending record of a slider drag.

#include "model/frame.h"

#include <functional>
#include <vector>

class Director;
class Figure;
class Layer;
struct Segment;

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
    ScaleDrag,
    ThicknessDrag,
    OpacityDrag,
    RubberBendDrag,
    DynamicsWeightDrag,
    DynamicsTensionDrag,
    DynamicsDampingDrag,
    WobbleAmplitudeDrag,
    WobbleHoldFramesDrag,
    PolyfillColorDrag, // the options bar's colour under the fill tool
    TextStrokeWidthDrag,
    // The colour popups' drags, one per setter they reach.
    FigureColorDrag,
    TextFillDrag,
    CircleFillColorDrag,
    SegmentPaintDrag,
    PolyfillFillDrag,
    PolyfillOutlineDrag,
    TextOutlineDrag,
    FigureBrushDrag,
    StrokeColorDrag,
    StrokeBrushDrag,
    // The figure physics sliders: this value and the twelve after it, one per slider.
    PhysicsSettingDrag,
};

Layer* activeLayerOf(Director& d);
// The active layer's keys a background key at `frame` shows on: from that frame up to the next
// background key, in order.
std::vector<int> backgroundAffectedKeys(Director& d, int frame);
// Keyframe n of the active layer, or null when n is not one.
Frame* keyframeOf(Director& d, int n);
// The frames whose background key a background edit writes, each once: the playhead when a key
// or span of the background row is selected on the timeline; else, with keys selected, the
// playhead while it rests between keys (the frame the canvas shows) or each selected key; none
// when no key is selected.
std::vector<int> backgroundEditFrames(const Director& d);
// What a background edit with no frame to write says.
QString noBackgroundFrameText();
// Says it, once for a gesture: not at the steps of a drag, which the release ends.
void tellNoBackgroundFrame(bool dragging);

// The keyframes one call recorded, with whole copies before and after.
struct FrameRecord
{
    std::vector<int> frames;
    std::vector<Frame> before;
    std::vector<Frame> after;
};

// Adds the finished record as one changed-frames step of the active layer; nothing when empty.
void addFrameRecord(Director& d, FrameRecord& record);

// Adds a one-shot record as a step of a colour popup's drag: the record of the drag's first step
// stays the newest, and every later step and the release fold their after-frames into it, as long
// as nothing else entered the history since. One drag is one undo step that puts back the frames
// from before the drag. A record with `dragging` false and no drag of `owner` open is added as is.
void addPopupDragRecord(Director& d, int owner, bool dragging, FrameRecord& record);

// Whether the pending undo record is the changed-frames record this setter's drag opened.
bool ownsPendingDrag(Director& d, int owner);

// One slider value applied to `targets` (keyframe numbers). `apply` changes keyframe n and says
// whether anything there was a target. The first dragging step opens the record with the
// keyframes as they were; the release closes it with thumbnails; a lone final value opens and
// closes its own record. `applyOnRelease` false keeps the last dragged value at the release.
// `thumbnails` false leaves the thumbnails alone (a value the picture does not show).
// Returns the frame numbers of the closed record when the call closed one, else empty.
struct SliderOutcome
{
    bool changed = false;
    bool closed = false;
    std::vector<int> closedFrames;
};
SliderOutcome sliderEdit(Director& d, int owner, bool dragging, const std::vector<int>& targets,
                         const std::function<bool(Frame&, int)>& apply, bool applyOnRelease,
                         bool thumbnails = true);

// Which segments of a keyframe a segment setter edits when no segment list is selected (with a
// list, every listed pair that resolves in the keyframe, whatever the mode).
enum class SegmentTarget {
    Selected,        // the primary figure's selected segment; a keyframe without it is skipped
    Behaviour,       // the clip and mask rows' segment (`Director::activeBehaviorSegmentId`)
    SelectedOrFirst, // the selected segment, else the primary figure's first segment
    FigureWide,      // the selected segment, else every segment of every selected figure
};

// Changes one target segment; returns whether it counts as changed (a setter that tests the
// segment's kind or value says no for the ones it leaves alone).
using SegmentChange = std::function<bool(Figure&, Segment&)>;

// Runs `change` on every target segment of `frame`. Returns whether the keyframe is to be
// recorded: always in list mode, else when a target was changed. `changedFigures`, when given,
// receives the ids of the figures with a changed segment, ascending and once each.
bool applyToSegmentTargets(Director& d, Frame& frame, SegmentTarget target,
                           const SegmentChange& change, std::vector<int>* changedFigures = nullptr);

// The one-shot walk over the selected keyframes: copies before and after every recorded keyframe,
// with its thumbnail. `afterFrame` runs on a recorded keyframe with its changed figures, before
// the thumbnail (render items, ink follow-ups). Nothing is recorded or refreshed here.
FrameRecord
collectSegmentEdit(Director& d, SegmentTarget target, const SegmentChange& change,
                   const std::function<void(Frame&, const std::vector<int>&)>& afterFrame = {});

// The usual one-shot setter: early exit with nothing selected, the walk, then updateViews(false),
// setSceneDirty and the undo step.
void oneShotSegmentEdit(
    Director& d, SegmentTarget target, const SegmentChange& change,
    const std::function<void(Frame&, const std::vector<int>&)>& afterFrame = {});

// An edit of the current keyframe alone, held open across a drag: the frame-change record opens
// when nothing is pending and closes (with the thumbnail) at the first call not dragging.
// Returns false, changing nothing, when there is no current keyframe.
bool currentKeyEdit(Director& d, bool dragging, const std::function<void(Frame&)>& apply);

// Gives the segment `color` as its own stroke colour. A stroke paint linked to a swatch shows the
// swatch's colour over the segment's own, so the link is taken off first, the paint starting from
// the swatch as it is now; else the new colour would be stored and never shown.
void setOwnStrokeColor(Segment& segment, const QColor& color);

} // namespace propedit
