/*
 * Changes properties on keyframes of the active layer and turns each change into one undo step. A
 * slider value takes one of three paths in sliderEdit: a drag step, the release of that drag, or a
 * lone value that records itself at once. The steps of a drag are tied together by the pending
 * record in Undo and by propertyDragOwner on the Director. The first step that changes a keyframe
 * sets both, and the release finalizes the record and clears the owner.
 */
#include "director/director_property_edit.h"

#include "director/director.h"
#include "director/undo.h"

namespace propedit {

Layer* activeLayerOf(Director& d)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    return &d.layers[static_cast<std::size_t>(d.activeLayer)];
}

Frame* keyframeOf(Director& d, int n)
{
    Layer* layer = activeLayerOf(d);
    if (!layer)
        return nullptr;
    auto it = layer->frames.find(n);
    return it == layer->frames.end() ? nullptr : &it->second;
}

void addFrameRecord(Director& d, FrameRecord& record)
{
    if (record.frames.empty())
        return;
    Undo::instance().addChangedFramesUndo(std::move(record.frames), std::move(record.before),
                                          std::move(record.after), d.activeLayer, -1, QPointF(),
                                          QPointF());
    record = FrameRecord();
}

// The pending item is read only after isPending has passed. A change of active layer in mid-drag
// ends the ownership, so the release is then handled as a lone value.
bool ownsPendingDrag(Director& d, int owner)
{
    const Undo& undo = Undo::instance();
    return owner != NoDrag && d.propertyDragOwner == owner && undo.isPending() &&
           undo.pendingItem().kind == UndoKind::ChangedFrames &&
           undo.pendingItem().layerIndex == d.activeLayer;
}

bool pendingForeign(Director& d, int owner)
{
    return Undo::instance().isPending() && !ownsPendingDrag(d, owner);
}

SliderOutcome sliderEdit(Director& d, int owner, bool dragging, const std::vector<int>& targets,
                         const std::function<bool(Frame&, int)>& apply, bool applyOnRelease)
{
    SliderOutcome outcome;
    Undo& undo = Undo::instance();
    const bool mine = ownsPendingDrag(d, owner);

    if (!dragging && mine) {
        // The release of this setter's own drag.
        if (applyOnRelease)
            for (int n : targets)
                if (Frame* frame = keyframeOf(d, n))
                    outcome.changed = apply(*frame, n) || outcome.changed;
        // The after copies follow the frames held in the record, not the targets, so they pair up
        // by index with the before copies. A keyframe that is gone gets an empty Frame to keep the
        // pairing.
        std::vector<Frame> after;
        const std::vector<int> held = undo.pendingItem().changedFrameIndices;
        for (int n : held) {
            d.updateThumbnail(n);
            const Frame* frame = keyframeOf(d, n);
            after.push_back(frame ? Frame(*frame) : Frame());
        }
        undo.finalizeChangedFramesUndo(std::move(after));
        d.propertyDragOwner = NoDrag;
        outcome.closed = true;
        outcome.closedFrames = held;
        return outcome;
    }

    if (!dragging) {
        // A final value with no drag of this setter open (typed in, or arriving while another
        // edit holds the pending record): a complete step of its own.
        FrameRecord record;
        for (int n : targets) {
            Frame* frame = keyframeOf(d, n);
            if (!frame)
                continue;
            Frame before(*frame);
            if (!apply(*frame, n))
                continue;
            outcome.changed = true;
            d.updateThumbnail(n);
            record.frames.push_back(n);
            record.before.push_back(std::move(before));
            record.after.push_back(Frame(*keyframeOf(d, n)));
        }
        // The outcome is filled in first because addFrameRecord moves the vectors out and empties
        // the record.
        outcome.closed = !record.frames.empty();
        outcome.closedFrames = record.frames;
        addFrameRecord(d, record);
        return outcome;
    }

    // A step of a drag. Only the first step, with nothing pending, copies the keyframes.
    const bool open = !undo.isPending();
    std::vector<int> frames;
    std::vector<Frame> before;
    for (int n : targets) {
        Frame* frame = keyframeOf(d, n);
        if (!frame)
            continue;
        Frame copy;
        if (open)
            copy = *frame;
        if (!apply(*frame, n))
            continue;
        outcome.changed = true;
        if (open) {
            frames.push_back(n);
            before.push_back(std::move(copy));
        }
    }
    // The record opens only once a keyframe has really changed. If apply refused every target,
    // nothing is pending and the next step tries again.
    if (open && !frames.empty()) {
        undo.startChangedFramesUndo(std::move(frames), std::move(before), d.activeLayer);
        d.propertyDragOwner = owner;
    }
    return outcome;
}

} // namespace propedit
