// Editing the drawing strokes of the selected figure with the edit tool: presses on anchors,
// handles and curves, deleting anchors and strokes, and moving a stroke within its segment's
// drawing order.
#include "director/core/director.h"

#include "brushes/stroke_wobble.h"
#include "director/drawing/bucket.h"
#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/figure_drawing_strokes.h"
#include "drawing/fill_stroke_pick.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"

#include <cmath>
#include <optional>

namespace {

// Sum of the horizontal and vertical distances, so a limit on it cuts out a diamond and not a
// circle: a point 3 across and 4 down is 7 away here, against 5 in a straight line.
double strokeEditManhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

bool strokeEditHitUsable(const DrawingStrokeEditHit& hit)
{
    return hit.target.isValid();
}

// Null when the segment is unknown or the index is outside its strokes, so a target left over from
// an earlier shape is caught here. The pointer leads into the segment's own list; callers that
// edit the figure copy the stroke first and look it up again afterwards.
const DrawingStroke* strokeEditStrokeOf(const Figure& figure, const DrawingStrokeEditTarget& target)
{
    const Segment* segment = figureDrawingSegment(figure, target.segmentId);
    if (!segment || target.strokeIndex < 0 ||
        target.strokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return nullptr;
    return &segment->drawingStrokes[static_cast<std::size_t>(target.strokeIndex)];
}

// Compares the outline curves and hole contours alone. Differences in other fields of the stroke
// do not count, which is what the press code needs to decide whether a corner edit deserves an
// undo step.
bool strokeEditSameShape(const DrawingStroke& a, const DrawingStroke& b)
{
    return a.curves == b.curves && a.holeContours == b.holeContours;
}

} // namespace

// Drawing edit state resets used by the selection and the stroke builders.
void clearDrawingStrokeEditState(Director& director)
{
    // Target, snapshots and the two drag flags describe one gesture and are reset together. The
    // active stroke index and active ink segment are left alone, so code that gives up the stroke
    // itself has to reset those separately.
    director.drawingStrokeEditTarget = DrawingStrokeEditTarget();
    director.drawingEditStrokeSnapshots.clear();
    director.handleCornerBroken = false;
    director.strokeEditDragStarted = false;
}

void clearStrokeReplaceTarget(Director& director)
{
    director.strokeReplaceTarget = Director::StrokeReplaceTarget();
}

// Part selection belongs to the first selected figure. With 5 in front before, a selection of 5, 8
// keeps the parts, while 8, 5 or an empty selection drops them. A `firstBefore` of -1 means there
// was no front figure, and the parts are dropped in every case.
void forgetFirstFigurePartsIfReplaced(Director& director, int firstBefore)
{
    const std::vector<int>& selected = director.selectedFigures;
    if (firstBefore != -1 && !selected.empty() && selected.front() == firstBefore)
        return;
    director.selectedSegment = -1;
    director.selectedPolyfill = -1;
    director.activeDrawingStrokeIndex = -1;
    director.activeInkSegmentId = -1;
    clearDrawingStrokeEditState(director);
}

// A fill under the point wins over an outline, however near the outline is. Only when no fill is
// hit does the search fall back to the nearest stroke, whose result may itself be invalid.
DrawingStrokePick pickDrawingStrokeAtPoint(const Figure& figure, const QPointF& point, int frame,
                                           Utilities* utilities)
{
    // The fill test gets the wobble shown for this frame, or null when the figure shows none. The
    // nearest-stroke search below works without it.
    const std::optional<StrokeWobbleParams> wobble =
        shownInkWobble(Director::instance(), figure, frame);
    const DrawingStrokeFillPick fill =
        findTopmostDrawingFillStrokePick(figure, point, wobble ? &*wobble : nullptr, utilities);
    if (!fill.isEmpty())
        return {fill.segmentId, fill.strokeIndex};
    return findNearestDrawingStrokePick(figure, point);
}

// Makes the picked stroke active, or the caller's fallback when nothing is picked at the point.
// The fallback goes through the same update, so a press that has already resolved a target still
// ends with that target's stroke being handed over.
void pickDrawingStrokeAndActivate(const Figure& figure, const QPointF& point, Utilities* utilities,
                                  Director& director, int fallbackStrokeIndex,
                                  int fallbackSegmentId)
{
    const DrawingStrokePick pick = pickDrawingStrokeAtPoint(
        figure, point, director.getFinalFrameNumber(director.currentFrame, director.activeLayer),
        utilities);
    if (pick.isValid())
        director.updateActiveDrawingStrokeFromClick(&figure, point, pick.strokeIndex,
                                                    pick.segmentId);
    else
        director.updateActiveDrawingStrokeFromClick(&figure, point, fallbackStrokeIndex,
                                                    fallbackSegmentId);
}

// ---- presses of the edit tool on drawing strokes ----------------------------------------------

int Director::pressDrawingStrokeEditAtPoint(const QPointF& point, bool altOnly, bool shiftAlt,
                                            bool altControl, bool doubleClick)
{
    // The steps below run in order of priority and the first that claims the press wins. 0 means
    // nothing was claimed, 1 that a target was picked, and 2 that this method has also settled the
    // drag flags itself: on for a transform box drag, off after a finished anchor edit.
    constexpr int kNotPicked = 0;
    constexpr int kPicked = 1;
    constexpr int kFinished = 2;
    Utilities& u = Utilities::instance();
    Frame* frame = currentKeyframeFrame();
    // Stroke editing needs exactly one selected figure; with none or several the press is turned
    // down before any state is touched.
    if (!frame || selectedFigures.size() != 1)
        return kNotPicked;
    const int figureId = selectedFigures.front();

    // 1. The transform box, unless an anchor or handle of the boxed drawing is under the point.
    if (strokeTransformShown) {
        const Figure* f = frame->findFigure(figureId);
        bool strokePointHit = false;
        if (f && drawingStrokeEditTarget.isValid()) {
            const DrawingStrokeEditHit h =
                resolveDrawingStrokeEditHit(*f, point, &drawingStrokeEditTarget, true);
            // Kinds 0 and 3 are anchors, 1 and 2 are handles, and 4 is a piece of curve. Only the
            // point kinds keep the press from the transform box; a curve piece inside the box
            // still lets the box be dragged.
            strokePointHit = h.isValid() && h.target.kind >= 0 && h.target.kind <= 3;
        }
        // The order of the two tests matters: the second call starts a drag when it succeeds, so
        // it must not run once an anchor or handle has claimed the point.
        if (!strokePointHit && beginStrokeTransformDrag(point, false)) {
            dragEnabled = true;
            pressOnSelection = true;
            lastClicked = 2;
            activeFigureId = figureId;
            // The press is on the stroke now: a polyfill still selected would hold back every
            // move of the drag.
            selectedPolyfill = -1;
            // Every path of this method that grabs something other than the figure's origin stores
            // this fixed pair; the origin drag in step 7 is the one that stores a measured offset.
            grabOffset = QPointF(-1.0, -1.0);
            activeDrawingStrokeIndex = strokeTransformStrokeIndex;
            activeInkSegmentId = strokeTransformSegmentId;
            updateProperties();
            updateTopBar();
            return kFinished;
        }
    }

    // An outline under the point takes precedence, and the fill is searched only when no outline
    // was found. The result is used later to hold back anchor insertion and box switching when
    // another figure's drawing lies there.
    const int underOutline = findDrawingFigureAtPoint(point);
    const int underFill = underOutline == -1 ? findDrawingFigureFillAtPoint(point, nullptr) : -1;
    const int under = underOutline != -1 ? underOutline : underFill;
    const bool otherDrawing = under != -1 && under != figureId;
    frame = currentKeyframeFrame();
    const Figure* f = frame->findFigure(figureId);
    const bool hasStrokes = f && figureHasDrawingStrokes(*f);
    const bool targetValid = drawingStrokeEditTarget.isValid();
    // Selection mode 2 switches off the two steps that act on more than a stroke: the spine handle
    // in step 4 and the origin drag in step 7.
    const bool segmentsAllowed = editSelectionMode != 2;

    const auto selectForStrokeEditing = [&] {
        selectedSegment = -1;
        activeFigureId = figureId;
        selectedPolyfill = -1;
        lastClicked = 2;
    };
    // Common ending of the edits that are complete on the press. It closes the undo record opened
    // before the edit, so it has to come after the figure is changed and its render items are
    // rebuilt, and it leaves no drag running.
    const auto finishAnchorEdit = [&] {
        if (Frame* current = currentKeyframeFrame())
            Undo::instance().finalizeFrameChangeUndo(*current);
        updateThumbnail(currentFrame);
        updateProperties();
        updateViews(false);
        setSceneDirty();
        pressOnSelection = false;
        dragEnabled = false;
        grabOffset = QPointF(-1.0, -1.0);
    };
    // Makes the hit the edited target and prepares for a drag without starting one. The corner is
    // broken only for a handle pressed with Alt alone; Shift+Alt, Alt+Control, an anchor or a
    // curve piece leave it as it is.
    const auto grab = [&](const DrawingStrokeEditHit& h) {
        selectForStrokeEditing();
        drawingStrokeEditTarget = h.target;
        strokeEditDragStarted = false;
        handleCornerBroken =
            (h.target.kind == 1 || h.target.kind == 2) && altOnly && !shiftAlt && !altControl;
        if (handleCornerBroken) {
            // Broken inside the gesture's record, so that undoing the drag makes the anchor
            // smooth again, and a click that drags nothing is still a step of its own.
            openFrameChangeUndo();
            if (Figure* live = currentKeyframeFrame()->findFigureMutable(figureId)) {
                const DrawingStroke* stroke = strokeEditStrokeOf(*live, h.target);
                // A copy and not the pointer, because the break changes the stroke in place and
                // the comparison below would otherwise see the new shape on both sides.
                const std::optional<DrawingStroke> before =
                    stroke ? std::optional<DrawingStroke>(*stroke) : std::nullopt;
                breakDrawingStrokeCornerForHandle(*live, h.target);
                stroke = strokeEditStrokeOf(*live, h.target);
                // An anchor that already was a corner leaves no empty step behind.
                if (!before || !stroke || !strokeEditSameShape(*before, *stroke))
                    gestureEditedFrame = true;
            }
        }
        // The stroke found under the pointer becomes the active one, with the stroke of the hit as
        // fallback. The figure is looked up again because breaking the corner may just have edited
        // it.
        if (const Figure* live = currentKeyframeFrame()->findFigure(figureId))
            pickDrawingStrokeAndActivate(*live, point, &u, *this, h.target.strokeIndex,
                                         h.target.segmentId);
        grabOffset = QPointF(-1.0, -1.0);
    };
    // Double-click on an anchor or a handle: a handle is first traced to its anchor, which is then
    // switched between smooth and corner. If the figure is not in the key frame the press is
    // treated as a plain grab.
    const auto smoothToggle = [&](const DrawingStrokeEditHit& h) {
        Frame* current = currentKeyframeFrame();
        if (!current->findFigure(figureId)) {
            grab(h);
            return kPicked;
        }
        // The record is opened before the mutable figure is taken, so the state it keeps is the
        // one from before the toggle. The unchanged case below has to drop it again.
        openFrameChangeUndo();
        Figure* live = current->findFigureMutable(figureId);
        const DrawingStrokeEditTarget anchor = drawingStrokeEditAnchorForTarget(h.target);
        const DrawingStroke* toggled = strokeEditStrokeOf(*live, anchor);
        const std::optional<DrawingStroke> before =
            toggled ? std::optional<DrawingStroke>(*toggled) : std::nullopt;
        toggleDrawingStrokeAnchorSmoothCorner(*live, anchor);
        // From here on the anchor is the edited target, even if one of its handles was pressed.
        // Snapshots of the earlier shape are discarded with it.
        drawingStrokeEditTarget = anchor;
        drawingEditStrokeSnapshots.clear();
        handleCornerBroken = false;
        toggled = strokeEditStrokeOf(*live, anchor);
        if (before && toggled && strokeEditSameShape(*before, *toggled)) {
            // The end of an open chain has no smooth form: nothing changed, nothing is recorded.
            dropPendingUndo();
            pressOnSelection = false;
            dragEnabled = false;
            grabOffset = QPointF(-1.0, -1.0);
            updateViews(false);
            return kFinished;
        }
        // The spine follows the new shape first, then the viewer's cached stroke is dropped and
        // the render items are rebuilt, all before the undo record is closed.
        syncDrawingFigureSpineSegment(*live, &u);
        if (viewer)
            viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
        buildRenderItems(*current, activeLayer, figureId, false);
        finishAnchorEdit();
        return kFinished;
    };

    int outcome = kNotPicked;
    // 3. The point already being edited, or one of its handles.
    if (f && hasStrokes && targetValid) {
        // Looks near the target already being edited before anything else, so a handle lying over
        // another stroke or over the spine handle can still be caught.
        const DrawingStrokeEditHit h =
            resolveDrawingStrokeEditHit(*f, point, &drawingStrokeEditTarget, true);
        if (h.isValid() && h.target.kind >= 0 && h.target.kind <= 3) {
            if (doubleClick)
                return smoothToggle(h);
            grab(h);
            // Snapshots serve the dragging of a curve piece, and step 10 takes them for kind 4
            // alone. A point grabbed here must not keep those of an earlier press.
            drawingEditStrokeSnapshots.clear();
            outcome = kPicked;
        }
    }
    // 4. The drawing's spine handle.
    bool otherPoint = false;
    if (outcome == kNotPicked && segmentsAllowed) {
        const FigureHit joint = u.findClosestPoint(point, false);
        // Cleared whether or not the spine handle turns out to be hit. Step 6 inserts an anchor
        // only while no segment is selected, so a segment left from an earlier press would block
        // it.
        selectedSegment = -1;
        // When the closest joint belongs to another figure, the check after this step ends the
        // press as not picked, and the selected figure does not take it.
        otherPoint = joint.figureId != -1 && joint.figureId != figureId;
        f = currentKeyframeFrame()->findFigure(figureId);
        if (f && !otherPoint && hasStrokes && !f->segments.empty()) {
            const Segment& spine = f->segments[0];
            // Only the first segment can be the spine handle. The reach is 12 screen pixels turned
            // into scene length, so it looks the same at any zoom. With one scene unit per pixel,
            // an offset of 7 and 4 gives 11 and hits, while 6 and 6 gives 12 and misses.
            if (isDrawingFigureSpineSegment(*f, spine) &&
                strokeEditManhattan(u.getOffset(*f, spine, false), point) <
                    u.sceneLengthFromScreenPixels(12.0)) {
                selectedSegment = spine.id;
                activeInkSegmentId = spine.id;
                activeFigureId = figureId;
                selectedPolyfill = -1;
                lastClicked = 2;
                clearDrawingStrokeEditState(*this);
                grabOffset = QPointF(-1.0, -1.0);
                outcome = kPicked;
            }
        }
    }
    f = currentKeyframeFrame()->findFigure(figureId);
    if (!f || otherPoint || outcome != kNotPicked || !hasStrokes)
        return outcome;

    // 6. Alt-click on a curve inserts an anchor.
    if (altOnly && !shiftAlt && !altControl && !doubleClick && !otherDrawing &&
        selectedSegment == -1) {
        bool handleUnder = false;
        if (targetValid) {
            const DrawingStrokeEditHit h =
                resolveDrawingStrokeEditHit(*f, point, &drawingStrokeEditTarget, true);
            handleUnder = h.isValid() && (h.target.kind == 1 || h.target.kind == 2);
        }
        if (!handleUnder) {
            const DrawingStrokeEditHit c = findNearestDrawingStrokeSegmentHit(*f, point);
            if (strokeEditHitUsable(c)) {
                // The insertion needs a mutable figure, so the record is opened before it is known
                // whether an anchor can be placed. On failure the record is dropped and the press
                // goes on to the later steps.
                openFrameChangeUndo();
                Frame* current = currentKeyframeFrame();
                Figure* live = current->findFigureMutable(figureId);
                DrawingStrokeEditTarget inserted;
                if (insertDrawingStrokeAnchorOnSegment(*live, c.target, point, &inserted)) {
                    selectForStrokeEditing();
                    // The new anchor becomes the edited target at once, and its stroke the active
                    // one, so the next press near it is caught by step 3.
                    drawingStrokeEditTarget = inserted;
                    drawingEditStrokeSnapshots.clear();
                    handleCornerBroken = false;
                    updateActiveDrawingStrokeFromClick(live, point, inserted.strokeIndex,
                                                       inserted.segmentId);
                    if (Segment* segment = figureDrawingSegment(*live, inserted.segmentId))
                        if (segmentUsesLocalInk(*segment))
                            ensureDrawingSegmentHandles(*live, *segment, &u);
                    syncDrawingFigureSpineSegment(*live, &u);
                    // Cached rendering still shows the stroke without the new anchor, so the
                    // caches go before the render items are built anew.
                    clearFigureRenderCaches(*live);
                    if (viewer)
                        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
                    buildRenderItems(*current, activeLayer, figureId, false);
                    finishAnchorEdit();
                    return kFinished;
                }
                dropPendingUndo();
            }
        }
        // An attempted insertion may have taken the mutable figure and dropped its record, so the
        // pointer is fetched again before the steps below read it.
        f = currentKeyframeFrame()->findFigure(figureId);
    }

    // 7. The figure's origin drags the whole figure.
    if (segmentsAllowed && strokeEditManhattan(f->location, point) < 10.0) {
        selectForStrokeEditing();
        clearDrawingStrokeEditState(*this);
        // Keeps the distance between pointer and origin, so the figure need not jump to the
        // pointer: a press at 105, 52 on an origin at 100, 50 stores 5, 2.
        grabOffset = point - f->location;
        return kPicked;
    }

    // 8. The stroke under the pointer.
    const DrawingStrokePick p =
        pickDrawingStrokeAtPoint(*f, point, getFinalFrameNumber(currentFrame, activeLayer), &u);
    // True only when a box is shown and the pick names a different stroke than the boxed one. With
    // the box on stroke 1 of a segment and stroke 3 of it picked, the press should move to stroke
    // 3.
    const bool switchBox =
        strokeTransformShown && p.isValid() &&
        !(strokeTransformFigureId == figureId && strokeTransformSegmentId == p.segmentId &&
          strokeTransformStrokeIndex == p.strokeIndex);
    const bool valid = drawingStrokeEditTarget.isValid();
    // Without a valid target the search runs on the figure alone, with null in place of the
    // current target.
    const DrawingStrokeEditHit h =
        resolveDrawingStrokeEditHit(*f, point, valid ? &drawingStrokeEditTarget : nullptr, valid);
    const auto switchStrokes = [&] {
        selectForStrokeEditing();
        clearDrawingStrokeEditState(*this);
        pickDrawingStrokeAndActivate(*f, point, &u, *this, p.strokeIndex, p.segmentId);
        grabOffset = QPointF(-1.0, -1.0);
        return kPicked;
    };
    // 9. and 10.
    if (strokeEditHitUsable(h)) {
        // A curve piece can be hit on one stroke while the pick finds another, for example a fill
        // lying over it. While the box is being switched the pick decides; an anchor or handle
        // that was hit keeps the press.
        if (switchBox && h.target.kind == 4 &&
            (h.target.segmentId != p.segmentId || h.target.strokeIndex != p.strokeIndex))
            return switchStrokes();
        if (doubleClick && h.target.kind >= 0 && h.target.kind <= 3)
            return smoothToggle(h);
        grab(h);
        if (h.target.kind == 4) {
            // Taken after the grab, since an Alt-press may edit the figure and the snapshot should
            // hold the strokes as the drag will find them.
            if (const Figure* live = currentKeyframeFrame()->findFigure(figureId))
                snapshotDrawingEditStrokes(*live, h.target);
        } else {
            drawingEditStrokeSnapshots.clear();
        }
        return kPicked;
    }
    // Nothing editable was hit, but another stroke of this figure was picked while the box was up.
    // The box gives way unless the point is on another figure's drawing.
    if (switchBox && !otherDrawing)
        return switchStrokes();
    return kNotPicked;
}

// ---- deleting anchors and strokes ---------------------------------------------------------------

bool Director::deleteDrawingStrokeEditAnchor()
{
    // True means the request has been dealt with, which includes being refused with a warning on a
    // tween frame or during a morph session. False means there was no anchor to delete.
    if (onTweenFrame) {
        warnTweenAction();
        return true;
    }
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return true;
    }
    const DrawingStrokeEditTarget target = drawingStrokeEditTarget;
    // Only an anchor, kind 0 or 3, can be deleted here. A pressed handle or curve piece returns
    // false and is left to the deletion of the whole stroke.
    if (target.segmentId < 0 || target.strokeIndex < 0 || target.cubicIndex < 0 ||
        (target.kind != 0 && target.kind != 3))
        return false;
    if (selectedFigures.empty())
        return false;
    Frame* frame = currentKeyframeFrame();
    if (!frame || !frame->findFigure(selectedFigures.front()))
        return false;
    const int figureId = selectedFigures.front();
    // The checks read the figure through a const frame; the mutable figure is taken only after the
    // undo record is open.
    const Segment* constSegment =
        figureDrawingSegment(*std::as_const(*frame).findFigure(figureId), target.segmentId);
    if (!constSegment || constSegment->drawingStrokes.empty())
        return false;
    Utilities& u = Utilities::instance();
    Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure* figure = frame->findFigureMutable(figureId);
    // The leading colons call the free function. Without them the member function of the same name
    // would hide it and the call would not compile.
    const DrawingStrokeAnchorDeletion result =
        ::deleteDrawingStrokeEditAnchor(*figure, drawingStrokeEditAnchorForTarget(target));
    if (!result.deleted) {
        dropPendingUndo();
        return false;
    }
    // The rest box is measured on the ink that stays, inside the step that removed the rest.
    if (Segment* segment = figureDrawingSegment(*figure, target.segmentId);
        segment && segmentUsesLocalInk(*segment))
        ensureDrawingSegmentHandles(*figure, *segment, &u);
    syncDrawingFigureSpineSegment(*figure, &u);
    clearFigureRenderCaches(*figure);
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
    const auto clearTarget = [this] {
        drawingStrokeEditTarget = DrawingStrokeEditTarget();
        strokeEditDragStarted = false;
    };
    // A removed stroke leaves nothing to be active or edited. Otherwise the target moves to the
    // anchor proposed by the deletion, and the active index follows it only if a stroke was active
    // before.
    if (result.strokeRemoved) {
        activeDrawingStrokeIndex = -1;
        clearTarget();
    } else if (result.nextTarget.isValid()) {
        drawingStrokeEditTarget = result.nextTarget;
        strokeEditDragStarted = false;
        if (activeDrawingStrokeIndex >= 0)
            activeDrawingStrokeIndex = result.nextTarget.strokeIndex;
    } else {
        clearTarget();
    }
    buildRenderItems(*frame, activeLayer, figureId, false);
    Undo::instance().finalizeFrameChangeUndo(*frame);
    updateThumbnail(currentFrame);
    updateProperties();
    updateViews(false);
    setSceneDirty();
    return true;
}

// Deletes the stroke named by the edited target or, without one, the active stroke. The return
// value works as for the anchor: true also covers the refusals with a warning and the case of a
// segment's last stroke.
bool Director::deleteActiveDrawingStroke()
{
    if (onTweenFrame) {
        warnTweenAction();
        return true;
    }
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return true;
    }
    // An anchor target is the anchor delete's; a handle or a curve piece pressed names the stroke
    // it lies on.
    const DrawingStrokeEditTarget target = drawingStrokeEditTarget;
    if (target.isValid() && (target.kind == 0 || target.kind == 3))
        return false;
    const int strokeIndex = target.isValid() ? target.strokeIndex : activeDrawingStrokeIndex;
    if (currentTool != 1 || selectedFigures.empty() || strokeIndex < 0)
        return false;
    // The index and the segment must come from the same source, so a valid target supplies both.
    // Without one the active ink segment is preferred to the selected segment: with -1 and 4 in
    // those two, segment 4 is used.
    const int segmentId = target.isValid()          ? target.segmentId
                          : activeInkSegmentId >= 0 ? activeInkSegmentId
                                                    : selectedSegment;
    if (segmentId < 0)
        return false;
    Frame* frame = currentKeyframeFrame();
    const int figureId = selectedFigures.front();
    const Figure* constFigure = frame ? std::as_const(*frame).findFigure(figureId) : nullptr;
    if (!constFigure)
        return false;
    const Segment* constSegment = figureDrawingSegment(*constFigure, segmentId);
    if (!constSegment || constSegment->drawingStrokes.empty() ||
        strokeIndex >= static_cast<int>(constSegment->drawingStrokes.size()))
        return false;
    // A segment's last stroke is not erased on its own. If the figure has at most one segment that
    // is not a polyfill marker, the general delete takes over; with two or more nothing is
    // removed, yet the request still counts as handled.
    if (constSegment->drawingStrokes.size() == 1) {
        int bones = 0;
        for (const Segment& s : constFigure->segments)
            bones += s.polyfillMarker ? 0 : 1;
        if (bones <= 1) {
            // The edit state, the box and the active stroke are let go before the general delete,
            // because the stroke they name may be gone after it.
            clearDrawingStrokeEditState(*this);
            clearStrokeTransform();
            activeDrawingStrokeIndex = -1;
            activeInkSegmentId = -1;
            deleteSomething(false);
        }
        return true;
    }
    Utilities& u = Utilities::instance();
    Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure* figure = frame->findFigureMutable(figureId);
    // Looked up anew in the mutable figure; the const segment served for the checks only.
    Segment* segment = figureDrawingSegment(*figure, segmentId);
    segment->drawingStrokes.erase(segment->drawingStrokes.begin() + strokeIndex);
    if (segmentUsesLocalInk(*segment))
        ensureDrawingSegmentHandles(*figure, *segment, &u);
    // The stroke that moves into the gap becomes active, or the new last one when the end was
    // deleted. Of four strokes, deleting index 1 keeps 1, and deleting index 3 gives 2. At least
    // one stroke remains here, so the result is not negative.
    activeDrawingStrokeIndex =
        std::min(strokeIndex, static_cast<int>(segment->drawingStrokes.size()) - 1);
    clearDrawingStrokeEditState(*this);
    clearStrokeTransform();
    syncDrawingFigureSpineSegment(*figure, &u);
    clearFigureRenderCaches(*figure);
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
    buildRenderItems(*frame, activeLayer, figureId, false);
    Undo::instance().finalizeFrameChangeUndo(*frame);
    updateThumbnail(currentFrame);
    updateProperties();
    updateViews(false);
    setSceneDirty();
    // The old box was cleared along with the deleted stroke, so it is set up again for the stroke
    // that is active now.
    if (activeDrawingStrokeIndex >= 0)
        refreshStrokeTransformBox(true);
    return true;
}

// ---- anchor buttons of the tool options
// -----------------------------------------------------------

bool Director::applyDrawingStrokeAnchorCommandToTarget(int command)
{
    if (!drawingStrokeEditTarget.isValid() || selectedFigures.empty())
        return false;
    Frame* frame = currentKeyframeFrame();
    if (!frame || !frame->findFigure(selectedFigures.front()))
        return false;
    const int figureId = selectedFigures.front();
    // The command is tried on a copy of the figure first. If it is refused, the frame is untouched
    // and no undo record has been opened; if it works, it is run again on the real figure.
    Figure probe = *std::as_const(*frame).findFigure(figureId);
    if (!applyDrawingStrokeAnchorCommand(probe, drawingStrokeEditTarget, command))
        return false;
    // A record another gesture opened takes this edit in.
    if (!Undo::instance().isPending())
        Undo::instance().startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure* figure = frame->findFigureMutable(figureId);
    applyDrawingStrokeAnchorCommand(*figure, drawingStrokeEditTarget, command);
    syncDrawingFigureSpineSegment(*figure, &Utilities::instance());
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
    buildRenderItems(*frame, activeLayer, figureId, false);
    Undo::instance().finalizeFrameChangeUndo(*frame);
    updateThumbnail(currentFrame);
    updateViews(false);
    setSceneDirty();
    return true;
}

// ---- drawing-stroke order ---------------------------------------------------------------------

bool Director::resolveActiveDrawingStrokeReorderTarget(int& segmentId, int& strokeIndex) const
{
    // Three sources are asked in turn: the edited target, the transform box, then the active
    // stroke. Both outputs are -1 when none applies. That the stroke exists in a given key is not
    // checked here; the reordering does that for each key.
    segmentId = -1;
    strokeIndex = -1;
    if (selectedFigures.empty())
        return false;
    if (drawingStrokeEditTarget.isValid()) {
        segmentId = drawingStrokeEditTarget.segmentId;
        strokeIndex = drawingStrokeEditTarget.strokeIndex;
        return true;
    }
    // The box counts only while it belongs to the first selected figure, since that is the figure
    // whose strokes are reordered.
    if (strokeTransformShown && strokeTransformFigureId == selectedFigures.front() &&
        strokeTransformSegmentId >= 0 && strokeTransformStrokeIndex >= 0) {
        segmentId = strokeTransformSegmentId;
        strokeIndex = strokeTransformStrokeIndex;
        return true;
    }
    if (activeDrawingStrokeIndex >= 0 && activeInkSegmentId >= 0) {
        segmentId = activeInkSegmentId;
        strokeIndex = activeDrawingStrokeIndex;
        return true;
    }
    return false;
}

// Tells whether a stroke is chosen, not whether it can move: the topmost stroke or the only one of
// its segment also gives true. Tool 9 is excluded before the sources are asked.
bool Director::hasActiveDrawingStrokeReorderSelection() const
{
    if (currentTool == 9 || selectedFigures.empty())
        return false;
    int segmentId = -1;
    int strokeIndex = -1;
    return resolveActiveDrawingStrokeReorderTarget(segmentId, strokeIndex);
}

// The key frame that supplies the picture at the playhead on the active layer, or the current
// frame when there is none.
int Director::displayedKeyframeForStrokes() const
{
    const int base = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    return base >= 0 ? base : currentFrame;
}

// Moves the stroke within its segment in each selected key, or in the key on show when no frames
// are selected. Mode 0 is one place towards the end of the list, 1 one place towards the start, 2
// to the end and 3 to the start. False when no key changed.
bool Director::tryReorderActiveDrawingStroke(int mode)
{
    int s = -1;
    int index = -1;
    if (!resolveActiveDrawingStrokeReorderTarget(s, index))
        return false;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return false;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const int base = getBaseFrameAndOffset(playhead, activeLayer, true).first;
    std::vector<int> touch = selectedFrames;
    if (touch.empty()) {
        if (base >= 0 && frames.count(base))
            touch = {base};
        else if (frames.count(currentFrame))
            touch = {currentFrame};
        else
            return false;
    }
    const int figureId = selectedFigures.front();
    // The selected index counts in the key on show, so the stroke's id is read there first; the
    // other keys may hold the same stroke at another place, or another stroke at this one.
    std::vector<int> idSources{base >= 0 ? base : currentFrame};
    idSources.insert(idSources.end(), touch.begin(), touch.end());
    QString strokeId;
    for (int f : idSources) {
        const auto it = frames.find(f);
        if (it == frames.end())
            continue;
        const Figure* figure = std::as_const(it->second).findFigure(figureId);
        const Segment* segment = figure ? figureDrawingSegment(*figure, s) : nullptr;
        if (segment && static_cast<int>(segment->drawingStrokes.size()) > index) {
            strokeId = segment->drawingStrokes[static_cast<std::size_t>(index)].id;
            break;
        }
    }
    Utilities& u = Utilities::instance();
    // Stays at the old index unless the key on show is itself changed, so the selection keeps
    // matching what is displayed.
    int newIndex = index;
    std::vector<int> numbers;
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int f : touch) {
        const auto it = frames.find(f);
        if (it == frames.end())
            continue;
        Frame& frame = it->second;
        const Figure* constFigure = std::as_const(frame).findFigure(figureId);
        const Segment* constSegment = constFigure ? figureDrawingSegment(*constFigure, s) : nullptr;
        if (!constSegment || constSegment->drawingStrokes.empty())
            continue;
        const int n = static_cast<int>(constSegment->drawingStrokes.size());
        // Each key finds the stroke by id at its own place. If it is at index 2 in one key and 0
        // in another, mode 0 moves it to 3 in the first and to 1 in the second.
        int i = -1;
        if (!strokeId.isEmpty())
            for (int k = 0; k < n; ++k)
                if (constSegment->drawingStrokes[static_cast<std::size_t>(k)].id == strokeId) {
                    i = k;
                    break;
                }
        // With no id, or none matching in this key, the selected index is used as it is, provided
        // the key has that many strokes.
        if (i < 0)
            i = index;
        if (i < 0 || i >= n || n < 2)
            continue;
        // Stays -1 when the stroke is already where the mode would take it, and the key is then
        // skipped. With four strokes and i at 1, modes 0 to 3 give 2, 0, 3 and 0; with i at 3,
        // modes 0 and 2 change nothing.
        int j = -1;
        if (mode == 0 && i < n - 1)
            j = i + 1;
        else if (mode == 1 && i > 0)
            j = i - 1;
        else if (mode == 2 && i < n - 1)
            j = n - 1;
        else if (mode == 3 && i > 0)
            j = 0;
        if (j < 0)
            continue;
        // Copied before the mutable figure is taken, so it holds the key as undo must restore it.
        const Frame copy = frame;
        Figure* figure = frame.findFigureMutable(figureId);
        Segment* segment = figureDrawingSegment(*figure, s);
        std::vector<DrawingStroke> list = segment->drawingStrokes.toStdVector();
        if (mode == 0 || mode == 1) {
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        } else {
            // Taken out and put in again so the other strokes keep their order. Sending B of A, B,
            // C, D to the end gives A, C, D, B, where a swap would give A, D, C, B.
            DrawingStroke moved = list[static_cast<std::size_t>(i)];
            list.erase(list.begin() + i);
            list.insert(mode == 2 ? list.end() : list.begin(), std::move(moved));
        }
        segment->drawingStrokes = std::move(list);
        if (segmentUsesLocalInk(*segment))
            ensureDrawingSegmentHandles(*figure, *segment, &u);
        syncDrawingFigureSpineSegment(*figure, &u);
        // All cached forms of the figure's strokes still have the old order, so they are dropped
        // before the items are rebuilt.
        clearFigureRenderCaches(*figure);
        invalidateDrawingStrokePathCacheForFigure(activeLayer, figureId);
        if (viewer)
            viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
        // A fresh set for each key, so that figures visited while building one key are not taken
        // as done in the next.
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(frame, activeLayer, figureId, false, visited);
        if (f == base || (base < 0 && f == currentFrame))
            newIndex = j;
        // The three lists grow together and only for keys that changed, so equal positions in them
        // belong to the same key. The later copy is taken after the rebuild.
        before.push_back(copy);
        after.push_back(frame);
        numbers.push_back(f);
        updateThumbnail(f);
    }
    // No key could be changed, so selection, views and undo history are left as they were.
    if (numbers.empty())
        return false;
    activeDrawingStrokeIndex = newIndex;
    activeInkSegmentId = s;
    // The edited target follows its stroke to the new index. Its kind and its place along the
    // curve stay valid, because reordering does not alter the curves.
    if (drawingStrokeEditTarget.isValid() && drawingStrokeEditTarget.segmentId == s)
        drawingStrokeEditTarget.strokeIndex = newIndex;
    if (strokeTransformShown && strokeTransformFigureId == figureId) {
        strokeTransformSegmentId = s;
        strokeTransformStrokeIndex = newIndex;
    }
    if (!selectedFrames.empty() && viewer)
        viewer->invalidateOnions();
    setSceneDirty();
    updateViews(false);
    updateProperties();
    if (activeDrawingStrokeIndex >= 0)
        refreshStrokeTransformBox(true);
    // One undo step covers all the changed keys, built from the copies gathered in the loop. The
    // single-frame record used by the other edits here could not hold several keys.
    Undo::instance().addChangedFramesUndo(numbers, before, after, activeLayer, -1, QPointF(),
                                          QPointF());
    recordMorphEditAfterGesture();
    return true;
}
