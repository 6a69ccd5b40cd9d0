/*
 * Applies property changes to keyframes of the active layer and turns them into undo steps. The
 * edits reach a keyframe through keyframeOf, copy it, run the caller's callback on it and copy it
 * again once it has changed. One-shot edits gather these copies in a FrameRecord that
 * addFrameRecord hands to the history. Drags instead share state between calls: the pending record
 * in Undo and Director::propertyDragOwner, plus popupDragSerial for colour popups. The segment
 * functions decide which segments a callback sees in each keyframe.
 */
#include "director/properties/property_edit.h"

#include "director/core/director.h"
#include "director/undo/undo.h"

#include <algorithm>

namespace propedit {

Layer* activeLayerOf(Director& d)
{
    // The index is tested at both ends before the cast, since a negative value would turn into a
    // huge std::size_t.
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    return &d.layers[static_cast<std::size_t>(d.activeLayer)];
}

// Null covers two cases, no valid active layer and no key at n. Otherwise the pointer refers to
// the entry inside the layer's own map, so writing through it edits the scene; callers that need
// the old state must copy it first.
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
    // The three vectors are parallel: entry i of before and after belongs to frame number i. They
    // are moved out here, so a caller that still needs the frame numbers has to copy them before
    // the call.
    Undo::instance().addChangedFramesUndo(std::move(record.frames), std::move(record.before),
                                          std::move(record.after), d.activeLayer, -1, QPointF(),
                                          QPointF());
    record = FrameRecord();
}

namespace {

// The history's serial right after the open popup drag's last step; the drag's owner is
// Director::propertyDragOwner.
quint64 popupDragSerial = 0;

} // namespace

void addPopupDragRecord(Director& d, int owner, bool dragging, FrameRecord& record)
{
    Undo& undo = Undo::instance();
    // A step joins the earlier one only if the serial is still the one noted at that step; another
    // entry in the history, or a pending record, makes the next step start a new record.
    const bool continues = owner != NoDrag && d.propertyDragOwner == owner && !undo.isPending() &&
                           popupDragSerial == undo.historySerial();
    // A step that changed nothing leaves the drag as it is; the drag opens with its first record.
    bool recorded = continues;
    if (!record.frames.empty()) {
        // When the history declines to extend its last entry, the record is added as a separate
        // step, so the change is recorded either way.
        if (!(continues &&
              undo.extendLastChangedFrames(record.frames, d.activeLayer, record.after)))
            addFrameRecord(d, record);
        record = FrameRecord();
        recorded = true;
    }
    // The serial is read after the record went in, so the next step compares against the history
    // including this one. For example, three dragging steps and a release give one add and three
    // extensions.
    if (dragging && recorded) {
        d.propertyDragOwner = owner;
        popupDragSerial = undo.historySerial();
    } else if (d.propertyDragOwner == owner && !undo.isPending()) {
        // Ownership ends at the release, or at a step that neither continued a drag nor recorded
        // anything. While a record is pending the owner is left alone, because it may describe
        // that record.
        d.propertyDragOwner = NoDrag;
    }
}

bool ownsPendingDrag(Director& d, int owner)
{
    const Undo& undo = Undo::instance();
    // The layer is compared too, because the frame numbers in the record are looked up in the
    // active layer when it is closed.
    return owner != NoDrag && d.propertyDragOwner == owner && undo.isPending() &&
           undo.pendingItem().kind == UndoKind::ChangedFrames &&
           undo.pendingItem().layerIndex == d.activeLayer;
}

SliderOutcome sliderEdit(Director& d, int owner, bool dragging, const std::vector<int>& targets,
                         const std::function<bool(Frame&, int)>& apply, bool applyOnRelease,
                         bool thumbnails)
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
        std::vector<Frame> after;
        // The after-copies follow the frames held by the record, not `targets`, which may differ
        // by the time of the release. The list is copied before finalizing because it is still
        // needed for the outcome.
        const std::vector<int> held = undo.pendingItem().changedFrameIndices;
        for (int n : held) {
            if (thumbnails)
                d.updateThumbnail(n);
            const Frame* frame = keyframeOf(d, n);
            // A key that no longer exists gets a default Frame, which keeps `after` the same
            // length as the frame list.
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
            // Copied before `apply` runs, since `apply` edits the keyframe in place; the copy is
            // dropped if nothing was a target.
            Frame before(*frame);
            if (!apply(*frame, n))
                continue;
            outcome.changed = true;
            if (thumbnails)
                d.updateThumbnail(n);
            record.frames.push_back(n);
            record.before.push_back(std::move(before));
            record.after.push_back(Frame(*keyframeOf(d, n)));
        }
        outcome.closed = !record.frames.empty();
        // Must come before addFrameRecord, which empties the record.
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
    // If no target changed, nothing is opened, and a later step can still open the record with
    // untouched copies.
    if (open && !frames.empty()) {
        undo.startChangedFramesUndo(std::move(frames), std::move(before), d.activeLayer);
        d.propertyDragOwner = owner;
    }
    return outcome;
}

} // namespace propedit

namespace propedit {

namespace {

// The primary figure's target segment id in a frame under the mode, -1 when the frame is skipped.
int primaryTargetId(const Director& d, const Figure& figure, SegmentTarget target)
{
    const int chosen =
        target == SegmentTarget::Behaviour ? d.activeBehaviorSegmentId() : d.selectedSegment;
    // A chosen segment that this figure lacks gives -1, even under SelectedOrFirst: the first
    // segment stands in only when nothing is chosen.
    if (chosen >= 0)
        return figure.getSegmentPosition(chosen) >= 0 ? chosen : -1;
    if (target == SegmentTarget::SelectedOrFirst && !figure.segments.empty())
        return figure.segments.front().id;
    return -1;
}

void noteFigure(std::vector<int>* ids, int id)
{
    if (!ids)
        return;
    // Keeps the list sorted and free of duplicates: with 2 and 5 present, 5 is ignored and 3 goes
    // in between them.
    const auto at = std::lower_bound(ids->begin(), ids->end(), id);
    if (at == ids->end() || *at != id)
        ids->insert(at, id);
}

bool changeSegmentOf(Figure& figure, int segmentId, const SegmentChange& change,
                     std::vector<int>* changedFigures)
{
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0)
        return false;
    if (!change(figure, figure.segments[static_cast<std::size_t>(at)]))
        return false;
    noteFigure(changedFigures, figure.id);
    return true;
}

} // namespace

bool applyToSegmentTargets(Director& d, Frame& frame, SegmentTarget target,
                           const SegmentChange& change, std::vector<int>* changedFigures)
{
    // The segment list wins over the figure selection and the mode. The result is true even if no
    // pair resolved or every change was declined, so callers that care must track real changes
    // themselves.
    if (!d.selectedSegments.empty()) {
        for (const auto& [figureId, segmentId] : d.selectedSegments)
            if (Figure* figure = frame.findFigureMutable(figureId))
                changeSegmentOf(*figure, segmentId, change, changedFigures);
        return true;
    }
    if (d.selectedFigures.empty())
        return false;
    // Here the result says whether a selected figure exists in the keyframe, not whether a segment
    // changed. Segments marked polyfillMarker are passed over in this walk.
    if (target == SegmentTarget::FigureWide && d.selectedSegment < 0) {
        bool present = false;
        for (int id : d.selectedFigures) {
            Figure* figure = frame.findFigureMutable(id);
            if (!figure)
                continue;
            present = true;
            for (Segment& segment : figure->segments)
                if (!segment.polyfillMarker && change(*figure, segment))
                    noteFigure(changedFigures, figure->id);
        }
        return present;
    }
    // From here on only the first selected figure counts, and the result is whether its one
    // segment changed.
    Figure* figure = frame.findFigureMutable(d.selectedFigures.front());
    if (!figure)
        return false;
    const int segmentId = primaryTargetId(d, *figure, target);
    return segmentId >= 0 && changeSegmentOf(*figure, segmentId, change, changedFigures);
}

FrameRecord
collectSegmentEdit(Director& d, SegmentTarget target, const SegmentChange& change,
                   const std::function<void(Frame&, const std::vector<int>&)>& afterFrame)
{
    FrameRecord record;
    for (int n : d.selectedFrames) {
        Frame* frame = keyframeOf(d, n);
        if (!frame)
            continue;
        Frame before(*frame);
        std::vector<int> figures;
        if (!applyToSegmentTargets(d, *frame, target, change, &figures))
            continue;
        // Runs before the thumbnail and the after-copy, so whatever it alters in the keyframe is
        // part of both.
        if (afterFrame)
            afterFrame(*frame, figures);
        d.updateThumbnail(n);
        record.frames.push_back(n);
        record.before.push_back(std::move(before));
        record.after.push_back(Frame(*keyframeOf(d, n)));
    }
    return record;
}

void oneShotSegmentEdit(Director& d, SegmentTarget target, const SegmentChange& change,
                        const std::function<void(Frame&, const std::vector<int>&)>& afterFrame)
{
    if (d.selectedFigures.empty() && d.selectedSegments.empty())
        return;
    FrameRecord record = collectSegmentEdit(d, target, change, afterFrame);
    // The views are refreshed and the scene marked dirty even when the record came out empty;
    // addFrameRecord then adds nothing.
    d.updateViews(false);
    d.setSceneDirty();
    addFrameRecord(d, record);
}

bool currentKeyEdit(Director& d, bool dragging, const std::function<void(Frame&)>& apply)
{
    Frame* frame = keyframeOf(d, d.currentFrame);
    if (!frame)
        return false;
    Undo& undo = Undo::instance();
    // Opened before `apply`, so the record holds the keyframe as it was. A call that is not
    // dragging, with nothing pending, opens and closes its record in one go.
    if (!undo.isPending())
        undo.startUndoChangeFrame(Frame(*frame), d.currentFrame, d.activeLayer,
                                  static_cast<int>(UndoKind::FrameChange));
    apply(*frame);
    // The kind is tested so that a pending record of another kind stays open for its own edit to
    // close.
    if (!dragging && undo.isPending() && undo.pendingItem().kind == UndoKind::FrameChange) {
        d.updateThumbnail(d.currentFrame);
        undo.finalizeFrameChangeUndo(Frame(*keyframeOf(d, d.currentFrame)));
    }
    return true;
}

void setOwnStrokeColor(Segment& segment, const QColor& color)
{
    if (segment.gradientLink.linked)
        segment.materializeStrokeGradient(segment.getGradient());
    segment.setColor(color);
}

} // namespace propedit
