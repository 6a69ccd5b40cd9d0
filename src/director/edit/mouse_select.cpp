// What a left press on the canvas picks, and the press actions that arm the gesture.
#include "director/core/director.h"

#include "brushes/stroke_wobble.h"
#include "director/drawing/stroke_edit.h"
#include "director/edit/reroot_diamonds.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/fill_stroke_pick.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "seams/user_messages.h"
#include "tools/tool.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Stands for "nothing grabbed" in pressPoint and grabOffset. Zero could not serve as the mark,
// because a press exactly on a tip or a location gives a real offset of (0, 0).
const QPointF kUnsetPressPoint(-1.0, -1.0);

bool pressPointIsSet(const QPointF& p)
{
    return p != kUnsetPressPoint;
}

// The tools whose press may pick text, segment bodies, filled ink, clips and things on other
// layers. Other tools still go through the joint and polyfill stages, which do not ask this.
bool isSelectionToolForPress(int tool)
{
    return tool == 0 || tool == 1 || tool == 9 || tool == 10;
}

// The tip comes in the same coordinates as the press point, so callers subtract one from the other
// directly. The id must belong to the figure; callers that can't be sure of it check
// getSegmentPosition() first.
QPointF pressSegmentTip(const Figure& figure, int segmentId)
{
    return Utilities::instance().getOffset(figure, figure.getSegment(segmentId), false);
}

// Sums the two axis distances, so a limit of 10 is a diamond and not a circle: a point 6 across
// and 5 down measures 11 and falls outside, though it is only about 7.8 away in a straight line.
double pressManhattan(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// What a press on a clip's body grabs: a figure of one segment whole, by its location; otherwise
// the segment, by its tip, so that the drag carries the point under the pointer without a jump.
void setGrabTargetSegment(int& segmentOut, QPointF& grabOffset, const Figure* figure, int segmentId,
                          const QPointF& point)
{
    // With one segment there is nothing to turn it against, so -1 goes out as the segment and the
    // later steps treat the press as a grab of the whole figure.
    if (figure && figure->segments.size() == 1) {
        segmentOut = -1;
        grabOffset = point - figure->location;
        return;
    }
    // With no figure or a negative id the segment is still written but grabOffset keeps its former
    // value, so the caller must not read it as measured by this press.
    segmentOut = segmentId;
    if (figure && segmentId >= 0)
        grabOffset = point - pressSegmentTip(*figure, segmentId);
}

// A grab offset taken from the figure's location becomes one from the tip of the segment that a
// click on the figure's ink selected, so that the drag turns that segment as if its body had
// been grabbed.
void rebaseGrabOffsetOnSegment(QPointF& grabOffset, int segmentId, const Figure& figure,
                               const QPointF& point)
{
    // An unset offset must stay unset: the press actions later read it as a press on a joint, and
    // a set one as a press on a body, and search for the segment again in different ways.
    if (!pressPointIsSet(grabOffset) || segmentId < 0 || figure.getSegmentPosition(segmentId) < 0)
        return;
    grabOffset = point - pressSegmentTip(figure, segmentId);
}

// The angle between a grabbed segment and the pointer at the press, kept when the pointer is
// at least 16 units from the segment's base.
double measureSegmentGrabAngle(const Figure& figure, int segmentId, const QPointF& point,
                               bool* valid)
{
    *valid = false;
    // Checked before getSegment() is asked, since a re-root or an edit earlier in the press can
    // leave an id the figure no longer has. The caller then sees *valid false and must ignore the
    // returned 0.
    if (segmentId < 0 || figure.getSegmentPosition(segmentId) < 0)
        return 0.0;
    Utilities& u = Utilities::instance();
    const Segment segment = figure.getSegment(segmentId);
    // A segment starts where its parent ends; one without a parent starts at the figure's
    // location.
    const QPointF base = segment.parent == -1
                             ? figure.location
                             : u.getOffset(figure, figure.getSegment(segment.parent), false);
    QPointF d = point - base;
    // 256 is 16 squared, which spares the square root. Closer to the base, a small pointer
    // movement swings the angle widely. A pointer at (12, 10) from the base gives 244 and is
    // refused; (12, 11) gives 265 and is measured.
    if (d.x() * d.x() + d.y() * d.y() < 256.0)
        return 0.0;
    const double a = std::atan2(segment.location.y(), segment.location.x());
    // A bent segment's end does not lie in the direction its location gives, so the pointer vector
    // is first turned by the difference between that direction and the chord of the bend. Without
    // this the bend itself would be counted as part of the grab angle.
    if (segment.bendy && segment.curve != 0.0) {
        const QPointF chord = u.getBendyPoints(figure, segment).first;
        d = Utilities::rotatePoint(a - std::atan2(chord.y(), chord.x()), d);
    }
    *valid = true;
    // In radians and not wrapped: a segment at 3.0 with the pointer at -3.0 gives 6.0, so users of
    // the value should treat it as a rotation and not compare it with a range of plus or minus pi.
    return a - std::atan2(d.y(), d.x());
}

// An attach or join that changed the current key: its step closed and everything shown refreshed.
void landCurrentKeyEdit(Director& d)
{
    // Expects the caller to have opened the step with openFrameChangeUndo() and the edit to have
    // succeeded. A failed edit takes dropPendingUndo() instead and must not come here, or an
    // unchanged scene would be marked dirty.
    d.updateThumbnail(d.currentFrame);
    d.closeFrameChangeUndo();
    d.updateViews(false);
    d.updateProperties();
    d.updateTopBar();
    d.setSceneDirty();
}

} // namespace

// The id -1 never counts as selected, so the figure id of a hit can be passed in without first
// testing whether anything was hit.
bool Director::isFigureSelected(int id) const
{
    return id != -1 &&
           std::find(selectedFigures.begin(), selectedFigures.end(), id) != selectedFigures.end();
}

// Runs the press through a chain of stages, each tried only while `handled` is false, so their
// order decides who wins where things overlap. The press actions after them then arm the drag for
// what was picked. Some stages return early; those that set pressConsumed leave no gesture to
// follow. The closing return tells whether any figure is selected, but early returns may give true
// with nothing selected.
bool Director::selectAtPoint(const QPointF& point, bool controlOnly, bool altOnly, bool shiftOnly,
                             bool shiftControl, bool altControl, bool shiftAlt,
                             bool shiftAltControl, bool, bool doubleClick)
{
    Utilities& u = Utilities::instance();
    const int tool = currentTool;
    const bool moveLike = tool == 0 || tool == 9 || tool == 10;
    const int dragMode = moveDragMode();
    // Cleared for every press, because only a move-like grab of a segment measures the angle anew;
    // otherwise a later drag could turn by the angle of an earlier press.
    grabAngleValid = false;
    grabAngleOffset = 0.0;
    // The three drag modes exclude one another: turning one segment alone beats turning, and both
    // beat the free mode. With drag mode 2 and Shift held, for instance, only soloRotate is true.
    const bool soloRotate = moveLike && (shiftAlt || dragMode == 2);
    const bool rotate = moveLike && !soloRotate && (shiftOnly || dragMode == 1);
    const bool freeMode = dragMode == 3 && (tool == 0 || tool == 9) && !soloRotate && !rotate;
    // Only the edit tool is restricted by editSelectionMode: 0 admits everything, 1 leaves out
    // drawings and 2 leaves out segments. For any other tool all three flags are true.
    const bool segmentsAllowed = tool != 1 || editSelectionMode != 2;
    const bool drawingsAllowed = tool != 1 || editSelectionMode != 1;
    const bool allMode = tool != 1 || editSelectionMode == 0;
    const bool selectionTool = isSelectionToolForPress(tool);

    Frame* frame = currentKeyframeFrame();
    // Without a key there is nothing to pick, yet the press is reported as taken. The selection is
    // left as it was.
    if (!frame) {
        pressConsumed = true;
        return true;
    }

    // The hit tests of the press's own frame each run once: the character workspace asks them
    // all before the stages that ask them again, and the joints are searched by two stages.
    // Their answers hang only on the frame, the tool and the zoom, which no stage changes before
    // a later one asks.
    std::optional<FigureHit> pressJoint;
    std::optional<FigureHit> pressBody;
    std::optional<FigureHit> pressText;
    std::optional<FigureHit> pressPolyfill;
    std::optional<FigureHit> pressClip;
    std::optional<int> pressFillFigure;
    DrawingStrokeFillPick pressFillPick;
    auto closestJoint = [&] {
        // Either way selectedSegment is -1 afterwards, so a stage must assign its segment after
        // asking for the joint and never before.
        if (pressJoint)
            selectedSegment = -1; // as the search itself does
        else
            pressJoint = u.findClosestPoint(point, false);
        return *pressJoint;
    };
    auto closestBody = [&] {
        if (!pressBody)
            pressBody = u.findClosestSegment(point, false);
        return *pressBody;
    };
    auto textUnder = [&] {
        if (!pressText)
            pressText = u.checkTextClicked(point, false);
        return *pressText;
    };
    auto polyfillUnder = [&] {
        if (!pressPolyfill)
            pressPolyfill = u.polyfillClicked(point);
        return *pressPolyfill;
    };
    auto clipBodyUnder = [&] {
        if (!pressClip)
            pressClip = u.findClipBody(point);
        return *pressClip;
    };
    // The first call stores the stroke as well as the figure, even when it passes nullptr, so that
    // the later filled-ink stage can still read it from the cache. On a miss the caller's pick is
    // left untouched.
    auto drawingFillUnder = [&](DrawingStrokeFillPick* pick) {
        if (!pressFillFigure)
            pressFillFigure = findDrawingFigureFillAtPoint(point, &pressFillPick);
        if (pick && *pressFillFigure != -1)
            *pick = pressFillPick;
        return *pressFillFigure;
    };

    // The move tool in the character workspace: a press on a neighbouring part's art, where
    // nothing of the part on the stage lies, makes that part the one edited.
    if (tool == 0 && characterWorkspaceActive && closestJoint().figureId == -1 &&
        closestBody().figureId == -1 && textUnder().figureId == -1 &&
        polyfillUnder().figureId == -1 && drawingFillUnder(nullptr) == -1 &&
        clipBodyUnder().figureId == -1) {
        // A negative part means no neighbour lies here either; the press then goes on through the
        // ordinary stages, which reuse the answers cached by the tests above.
        const int part = hitTestCharacterNeighbor(point);
        if (part >= 0) {
            activateCharacterPart(part);
            return true;
        }
    }

    // Replaces the list only. The active figure, the selected segment and the selected polyfill
    // are separate state that each stage has to set along with it.
    auto selectOnly = [this](int id) { selectedFigures = {id}; };
    // Looks the figure up again and returns its location by value, so it stays right after a
    // re-root has changed the figure, when a pointer or a location taken earlier would not.
    auto locationOf = [this](int id) -> std::optional<QPointF> {
        const Frame* f = currentKeyframeFrame();
        const Figure* figure = f ? f->findFigure(id) : nullptr;
        return figure ? std::optional<QPointF>(figure->location) : std::nullopt;
    };

    // Attach and join: two clicks, a figure root and then the target.
    if ((tool == 0 || tool == 9) && (attachFigureMode || joinFiguresMode)) {
        // A reference to the member of the mode in use, so one branch serves the first click of
        // both. Attach wins if both modes are on. The value -1 means the first click is still due.
        int& source = attachFigureMode ? attachSourceFigureId : joinSourceFigureId;
        if (source == -1) {
            // A first click that finds no root is still consumed and changes nothing, so the mode
            // keeps waiting for a source.
            const int root = u.findClosestFigureRoot(point).figureId;
            if (root != -1) {
                selectedSegment = -1;
                selectedPolyfill = -1;
                activeFigureId = root;
                selectOnly(root);
                source = root;
                lastClicked = 2;
                updateProperties();
                updateTopBar();
            }
            pressConsumed = true;
            return true;
        }
        if (attachFigureMode) {
            const auto [targetFigure, targetSegment] =
                u.findClosestFigureSegment(point, attachSourceFigureId);
            // If no target is found, the mode and its source both stay as they are and the next
            // click can try again. The same holds when the attach itself is refused below.
            if (targetFigure != -1) {
                const int sourceId = attachSourceFigureId;
                const auto endAttach = [&] {
                    selectOnly(sourceId);
                    activeFigureId = sourceId;
                    selectedSegment = -1;
                    selectedPolyfill = -1;
                    lastClicked = 2;
                    attachFigureMode = false;
                    attachSourceFigureId = -1;
                };
                const Frame* shown = currentKeyframeFrame();
                const Figure* hanging = shown ? shown->findFigure(sourceId) : nullptr;
                if (hanging && hanging->attachedFigure == targetFigure &&
                    hanging->attachedSegment == targetSegment) {
                    // Already hanging there: the attach is done and nothing changed, so no step
                    // is recorded and the scene stays unmodified.
                    endAttach();
                    updateViews(false);
                    updateProperties();
                    updateTopBar();
                } else {
                    // Opened before the attach, so the step records the figure as it was. A
                    // refused attach drops the step again and no empty undo is left behind.
                    openFrameChangeUndo();
                    if (attachSelectedFigureToTarget(sourceId, targetFigure, targetSegment)) {
                        endAttach();
                        landCurrentKeyEdit(*this);
                    } else {
                        dropPendingUndo();
                    }
                }
            }
            pressConsumed = true;
            return true;
        }
        // The target is tested before the question is put, so a click on empty canvas raises no
        // dialog.
        if (u.hasFigureMergeTarget(joinSourceFigureId, point)) {
            const QString text =
                QObject::tr("Joining permanently merges these two figures into one and renumbers "
                            "segment IDs. Figure effects on the merged figure move onto the "
                            "surviving figure. If either figure is tweened on other keyframes, "
                            "the tween may no longer line up afterward.") +
                QStringLiteral("\n\n") + QObject::tr("Continue?");
            // Asked before the undo step is opened, so that Cancel has nothing to roll back.
            // Cancelling leaves the join mode and its source in place.
            if (installedUserMessages().askYesCancelWithoutIcon(
                    mainWindow ? mainWindow->dialogParent() : nullptr, QObject::tr("Join Figures"),
                    text)) {
                // This must come first: the effect clips are then added to the pending step that
                // it opens, and both have to be recorded before addFigure() changes them.
                openFrameChangeUndo();
                // The merge remounts the effect clips of the joined figure on the survivor.
                Undo::instance().addLayerFxClipsToPending();
                if (u.addFigure(joinSourceFigureId, point)) {
                    selectedPolyfill = -1;
                    lastClicked = 2;
                    joinFiguresMode = false;
                    joinSourceFigureId = -1;
                    // The joined figure's id is taken from the selection, since joinSourceFigureId
                    // has just been cleared.
                    if (!selectedFigures.empty()) {
                        if (Frame* f = currentKeyframeFrame())
                            buildRenderItems(*f, activeLayer, selectedFigures.front(), false);
                        activeFigureId = selectedFigures.front();
                    }
                    landCurrentKeyEdit(*this);
                } else {
                    dropPendingUndo();
                }
            }
        }
        pressConsumed = true;
        return true;
    }

    // Selects a drawing figure picked by its ink (`picked` the stroke under the point, if
    // known). With the edit tool a press away from the figure's location grabs the anchor,
    // handle or curve piece under it; with the move and IK tools it makes the stroke the active
    // one, and on a figure of several segments selects the segment that carries it.
    auto pickDrawingFigureAtPoint = [&](const Figure& figure, const QPointF& at,
                                        DrawingStrokePick picked, bool fromFill) {
        const int id = figure.id;
        // A fixed distance in canvas units, unlike the limits further down that are converted from
        // screen pixels. An offset of (4, 5) adds up to 9 and is near; (5, 5) makes 10 and is not.
        const bool nearLocation = pressManhattan(figure.location, at) < 10.0;
        // Must be read before selectOnly() below, after which the figure would always count as
        // selected. The former target is kept as a refinement only when this figure was already
        // being edited, so a press on another drawing starts afresh.
        const DrawingStrokeEditTarget refine =
            tool == 1 && !fromFill && isFigureSelected(id) && drawingStrokeEditTarget.isValid()
                ? drawingStrokeEditTarget
                : DrawingStrokeEditTarget();
        selectedSegment = -1;
        activeFigureId = id;
        selectedPolyfill = -1;
        lastClicked = 2;
        selectOnly(id);
        if (tool == 1) {
            if (segmentsAllowed && nearLocation) {
                clearDrawingStrokeEditState(*this);
                grabOffset = at - figure.location;
            } else {
                // Leaves the figure's location out of the grab, so that the press is about the
                // stroke part found next and not about moving the whole figure.
                grabOffset = kUnsetPressPoint;
                const DrawingStrokeEditHit hit = resolveDrawingStrokeEditHit(
                    figure, at, refine.isValid() ? &refine : nullptr, refine.isValid());
                drawingStrokeEditTarget = hit.target;
                strokeEditDragStarted = false;
                // Only a target of kind 4 needs the strokes as they stood at the press. For the
                // others the old snapshots are cleared, so that none from an earlier gesture can
                // be used for this one.
                if (hit.target.isValid() && hit.target.kind == 4)
                    snapshotDrawingEditStrokes(figure, hit.target);
                else
                    drawingEditStrokeSnapshots.clear();
                // Makes the activated stroke the one whose point was grabbed, even where the
                // caller's pick named another. A press on filled ink keeps the stroke that owns
                // the fill.
                if (hit.target.isValid() && !fromFill)
                    picked = {hit.target.segmentId, hit.target.strokeIndex};
            }
            // Near the location the press grabs the figure, so the active stroke is left alone;
            // only a press on filled ink activates its stroke even there.
            if (fromFill || !nearLocation)
                pickDrawingStrokeAndActivate(figure, at, &u, *this, picked.strokeIndex,
                                             picked.segmentId);
        } else {
            clearDrawingStrokeEditState(*this);
            grabOffset = at - figure.location;
            if ((tool == 0 || tool == 9) && !nearLocation) {
                // May set selectedSegment to the segment that carries the stroke, so the offset
                // can only be rebased after it. Until then the offset counts from the figure's
                // location, which also stays right when no segment is chosen.
                updateActiveDrawingStrokeFromClick(&figure, at, picked.strokeIndex,
                                                   picked.segmentId);
                rebaseGrabOffsetOnSegment(grabOffset, selectedSegment, figure, at);
            }
        }
    };

    bool handled = false;
    // Becomes true even when no root is found, which keeps the joint and ink stages out of a Shift
    // and Control press. The stages after them still run on a miss, since they ask only `handled`.
    bool rootPicked = false;
    // Root pick with Shift and Control: the figure under the point by its root.
    if (shiftControl && !shiftAltControl) {
        rootPicked = true;
        const int root = u.findClosestFigureRoot(point).figureId;
        selectedSegment = -1;
        selectedFigures.clear();
        if (root == -1) {
            activeFigureId = -1;
        } else {
            selectOnly(root);
            activeFigureId = root;
            pressOnSelection = true;
            if (Figure* figure = frame->findFigureMutable(root)) {
                pressPoint = figure->location;
                if (figure->attachedFigure != -1) {
                    // The detach is an edit of the frame: the gesture's step holds it, so that
                    // an undo hangs the figure back where it was.
                    openFrameChangeUndo();
                    // The record shares the figures until one is written: write through a
                    // fresh look-up, which parts the frame from the record.
                    if (Figure* live = currentKeyframeFrame()->findFigureMutable(root)) {
                        u.clearAttachedFigure(*live);
                        // Set only once the figure has really been detached: a root pick of a
                        // figure that hangs on nothing is a selection and not an edit.
                        gestureEditedFrame = true;
                    }
                }
            }
            handled = true;
        }
        selectedPolyfill = -1;
    }

    // The edit tool's presses on the strokes of the one selected figure come first.
    if (!rootPicked && !handled && tool == 1 && drawingsAllowed && selectedFigures.size() == 1) {
        // An outcome of 2 ends the press here. With 1 the press counts as handled and goes on to
        // the press actions, and with any other value the ordinary stages below look at it.
        const int outcome =
            pressDrawingStrokeEditAtPoint(point, altOnly, shiftAlt, altControl, doubleClick);
        if (outcome == 2) {
            // The press is used up only if no drag may follow. While dragEnabled holds, the
            // gesture stays open for the moves to come.
            pressConsumed = !dragEnabled;
            return true;
        }
        handled = outcome == 1;
    }

    // Holds the figure of the closest joint, or -1. The drawing stage uses it to avoid taking a
    // press that belongs to another figure's joint, and the edit tool's choice below checks itself
    // against it.
    int pointFigure = -1;
    bool jointWins = false;
    double jointLength = 20000.0;
    if (!rootPicked) {
        // Joint pass: does the closest joint beat a drawing under the point?
        if (!handled && segmentsAllowed && selectionTool) {
            const FigureHit joint = closestJoint();
            pointFigure = joint.figureId;
            jointLength = joint.distance;
            if (joint.figureId != -1) {
                // The joint wins over another figure's ink, over a figure without strokes, and
                // where no stroke of its own figure lies under the point. On its own figure's ink
                // it must be within 6 screen pixels: at 5 it wins, at 8 the stroke does. A hit on
                // the root or on a spine segment yields to its own figure's ink.
                const int drawing = findDrawingFigureAtPoint(point);
                frame = currentKeyframeFrame();
                const Figure* figure = frame->findFigure(joint.figureId);
                if (drawing != -1 && drawing != joint.figureId)
                    jointWins = true;
                else if (joint.segmentId == -1 || !figure ||
                         isDrawingFigureSpineSegment(*figure, figure->getSegment(joint.segmentId)))
                    jointWins = false;
                else if (!figureHasDrawingStrokes(*figure))
                    jointWins = true;
                else if (!pickDrawingStrokeAtPoint(
                              *figure, point, getFinalFrameNumber(currentFrame, activeLayer), &u)
                              .isValid())
                    jointWins = true;
                else
                    jointWins = jointLength <= u.sceneLengthFromScreenPixels(6.0);
            }
        }

        // The bend handle of a drawing figure's segment comes before the ink around it; a joint
        // nearer to the press than the handle keeps the press, as among plain figures' handles.
        if (!handled && segmentsAllowed && !controlOnly && drawMiddleDots &&
            (tool == 0 || tool == 1 || tool == 9)) {
            const FigureHit middle = u.middlePointClicked(point);
            const Figure* figure =
                middle.figureId != -1 ? frame->findFigure(middle.figureId) : nullptr;
            // Only figures with strokes are served here; the handles of plain figures wait for the
            // general stage below. While something is selected, only handles of selected figures
            // count.
            if (figure && middle.segmentId != -1 && middle.onMiddleHandle &&
                middle.distance < jointLength && figureHasDrawingStrokes(*figure) &&
                (selectedFigures.empty() || isFigureSelected(middle.figureId))) {
                clearDrawingStrokeEditState(*this);
                selectedSegment = middle.segmentId;
                activeInkSegmentId = middle.segmentId;
                activeFigureId = middle.figureId;
                selectedPolyfill = -1;
                lastClicked = 2;
                middlePointDrag = true;
                ellipseHandle = 0;
                // A bend drag is driven by middlePointDrag, which also makes the arming step below
                // skip this press, so no press point is needed.
                pressPoint = kUnsetPressPoint;
                if (!isFigureSelected(middle.figureId))
                    selectOnly(middle.figureId);
                handled = true;
            }
        }

        // A drawing figure under the point: its spine handle, or the figure with the stroke
        // under the point.
        if (drawingsAllowed && !handled && !jointWins && selectionTool) {
            const int drawing = findDrawingFigureAtPoint(point);
            frame = currentKeyframeFrame();
            const Figure* figure = drawing != -1 ? frame->findFigure(drawing) : nullptr;
            if (figure && (pointFigure == -1 || pointFigure == drawing)) {
                const Segment* spine = nullptr;
                // Only the first segment can be the spine that is grabbed by its handle here.
                if (segmentsAllowed && !figure->segments.empty() &&
                    isDrawingFigureSpineSegment(*figure, figure->segments.front()))
                    spine = &figure->segments.front();
                if (spine && pressManhattan(pressSegmentTip(*figure, spine->id), point) <
                                 u.sceneLengthFromScreenPixels(12.0)) {
                    selectedSegment = spine->id;
                    activeInkSegmentId = spine->id;
                    // The handle itself was pressed, so the segment's tip is grabbed with no
                    // offset from a body.
                    grabOffset = kUnsetPressPoint;
                    activeFigureId = drawing;
                    selectedPolyfill = -1;
                    lastClicked = 2;
                    selectOnly(drawing);
                    clearDrawingStrokeEditState(*this);
                    handled = true;
                } else {
                    DrawingStrokePick picked;
                    if (figure->segments.size() >= 2)
                        picked = findNearestDrawingStrokePick(*figure, point);
                    // A figure of several segments with no stroke near the point is left for the
                    // joint and body stages when moving. The edit tool, or a figure of fewer than
                    // two segments, picks the drawing even without a known stroke.
                    if (picked.isValid() || tool == 1 || figure->segments.size() < 2) {
                        pickDrawingFigureAtPoint(*figure, point, picked, false);
                        handled = true;
                    }
                }
            }
        }

        // Joints, middle points and ellipse handles.
        if (!handled && segmentsAllowed) {
            const bool handles = !controlOnly && drawMiddleDots;
            FigureHit chosen;
            double best = 2000000.0;
            bool haveChoice = false;
            // The edit tool first tries the figures already selected, so that a point being worked
            // on is not lost to an overlapping figure. The nearest point within 12 screen pixels
            // is taken, and at equal distance the earlier one stays.
            if (tool == 1 && !selectedFigures.empty()) {
                for (int id : selectedFigures) {
                    const Figure* figure = frame->findFigure(id);
                    if (!figure)
                        continue;
                    const FigureHit hit = u.findClosestPointInFigure(point, *figure);
                    if (hit.distance < u.sceneLengthFromScreenPixels(12.0) && hit.distance < best) {
                        chosen = hit;
                        best = hit.distance;
                        haveChoice = true;
                    }
                }
                if (handles) {
                    const FigureHit middle = u.middlePointClicked(point);
                    if (middle.figureId != -1 && isFigureSelected(middle.figureId) &&
                        middle.distance < best) {
                        chosen = middle;
                        best = middle.distance;
                        haveChoice = true;
                    }
                    const FigureHit ellipse = u.perpendicularCirclePointClicked(point);
                    if (ellipse.figureId != -1 && isFigureSelected(ellipse.figureId) &&
                        ellipse.distance < best) {
                        chosen = ellipse;
                        best = ellipse.distance;
                        haveChoice = true;
                    }
                }
                // A joint of another figure that won over the ink above keeps the press unless the
                // choice is strictly nearer. With the choice at 9 and that joint at 7, the choice
                // is dropped and the general search below runs.
                if (haveChoice && jointWins && pointFigure != -1 &&
                    pointFigure != chosen.figureId && !(best < jointLength))
                    haveChoice = false;
            }
            if (!haveChoice) {
                best = 2000000.0;
                // The general search covers all figures. Handles are compared with a strict
                // less-than, so a joint at the same distance as a bend or ellipse handle keeps the
                // press.
                const FigureHit joint = closestJoint();
                if (joint.figureId != -1) {
                    chosen = joint;
                    best = joint.distance;
                    haveChoice = true;
                }
                if (handles) {
                    const FigureHit middle = u.middlePointClicked(point);
                    if (middle.figureId != -1 && middle.distance < best) {
                        chosen = middle;
                        best = middle.distance;
                        haveChoice = true;
                    }
                    const FigureHit ellipse = u.perpendicularCirclePointClicked(point);
                    if (ellipse.figureId != -1 && ellipse.distance < best) {
                        chosen = ellipse;
                        best = ellipse.distance;
                        haveChoice = true;
                    }
                }
            }
            if (!haveChoice) {
                // Emptying the selection is what lets the next stages run: text, segment bodies
                // and clip bodies are tried only when nothing is selected.
                selectedFigures.clear();
                selectedPolyfill = -1;
                activeFigureId = -1;
                selectedSegment = -1;
                lastClicked = 0;
            } else {
                clearDrawingStrokeEditState(*this);
                selectedSegment = chosen.segmentId;
                activeFigureId = chosen.figureId;
                selectedPolyfill = -1;
                lastClicked = 2;
                const Figure* figure = frame->findFigure(chosen.figureId);
                const bool plainJoint = !chosen.onMiddleHandle && chosen.perpendicularHandle == 0;
                // A drawing's root pressed with the edit tool drags the whole figure. Setting the
                // offset marks that, and the press actions then let a drag start even without a
                // stroke target.
                if (figure && chosen.segmentId == -1 && tool == 1 &&
                    figureHasDrawingStrokes(*figure))
                    grabOffset = point - figure->location;
                // The temporary root is the point the figure turns about, so dragging it moves the
                // whole figure instead of turning a segment.
                if (figure && plainJoint && moveLike && chosen.segmentId != -1 &&
                    chosen.segmentId == figure->tempRootSegment) {
                    selectedSegment = -1;
                    grabOffset = point - figure->location;
                }
                if (drawMiddleDots) {
                    ellipseHandle = chosen.perpendicularHandle;
                    middlePointDrag = chosen.onMiddleHandle;
                }
                // Pressing the root of a figure within a group selection keeps the group, so that
                // it can be moved together. Picking a segment always narrows the selection to its
                // figure.
                if (selectedSegment != -1 || !isFigureSelected(chosen.figureId))
                    selectOnly(chosen.figureId);
                if (altControl && !shiftAltControl && chosen.onMiddleHandle) {
                    // The flag marks the change as made by the press and must surround this call
                    // alone; left on, it would also cover edits made later.
                    editOfThePressItself = true;
                    changeCurveType(true);
                    editOfThePressItself = false;
                    pressConsumed = true;
                    return true;
                }
                if (chosen.onMiddleHandle || chosen.perpendicularHandle > 0)
                    pressPoint = kUnsetPressPoint;
                else
                    pressOnSelection = true;
                handled = true;
            }
        }
    }

    // Text and polyfills set this to skip the remaining pick stages; the press actions below run
    // all the same.
    bool toPressActions = false;
    // Text figures.
    if (!handled && allMode && selectionTool && selectedFigures.empty()) {
        const FigureHit text = textUnder();
        if (text.figureId != -1) {
            activeFigureId = text.figureId;
            selectedSegment = text.segmentId;
            selectOnly(text.figureId);
            // Measured from the location, so the text keeps its place under the pointer when
            // dragged.
            if (const auto location = locationOf(text.figureId))
                grabOffset = point - *location;
            handled = true;
            toPressActions = true;
        } else {
            selectedFigures.clear();
            activeFigureId = -1;
            selectedSegment = -1;
        }
    }
    // Segment bodies.
    if (!toPressActions && !controlOnly && !handled && allMode && selectionTool &&
        selectedFigures.empty()) {
        const FigureHit body = closestBody();
        const Figure* figure = body.figureId != -1 ? frame->findFigure(body.figureId) : nullptr;
        // A figure that is one clip segment is passed over here, so that polyfills and filled ink
        // lying over it get their turn before the clip body stage takes it whole.
        const bool clipOnly =
            figure && figure->segments.size() == 1 && figure->segments[0].segGroupId != -1;
        if (body.figureId != -1 && !clipOnly) {
            selectedSegment = body.segmentId;
            activeFigureId = body.figureId;
            selectOnly(body.figureId);
            if (figure && body.segmentId >= 0)
                grabOffset = point - pressSegmentTip(*figure, body.segmentId);
            handled = true;
        } else {
            selectedFigures.clear();
            activeFigureId = -1;
            selectedSegment = -1;
        }
    }
    // Polyfills.
    if (!toPressActions && !handled && drawingsAllowed) {
        // Unlike the stages around it, this one is open to every tool, and it also runs while
        // figures are still selected.
        const FigureHit fill = polyfillUnder();
        if (fill.figureId != -1 && fill.polyfillId != -1) {
            selectedPolyfill = fill.polyfillId;
            selectOnly(fill.figureId);
            selectedSegment = -1;
            activeFigureId = fill.figureId;
            lastClicked = 2;
            handled = true;
            toPressActions = true;
        }
    }
    // The filled ink of a drawing figure.
    if (!toPressActions && !handled && drawingsAllowed && selectionTool) {
        DrawingStrokeFillPick fill;
        const int drawing = drawingFillUnder(&fill);
        if (drawing != -1) {
            // The last argument marks the press as one on a fill: the stroke that owns the fill
            // becomes active, and the former edit target is not used to refine the hit.
            if (const Figure* figure = currentKeyframeFrame()->findFigure(drawing))
                pickDrawingFigureAtPoint(*figure, point, {fill.segmentId, fill.strokeIndex}, true);
            handled = true;
        }
    }
    // Clip bodies: a one-segment clip figure is grabbed whole.
    if (!toPressActions && !controlOnly && !handled && allMode && selectionTool &&
        selectedFigures.empty()) {
        const FigureHit clip = clipBodyUnder();
        if (clip.figureId != -1) {
            clearDrawingStrokeEditState(*this);
            activeFigureId = clip.figureId;
            selectedPolyfill = -1;
            lastClicked = 2;
            selectOnly(clip.figureId);
            // Sets both the segment and the offset: a figure of one segment gives -1 and an offset
            // from its location, a larger one the clip's segment and an offset from its tip.
            setGrabTargetSegment(selectedSegment, grabOffset, frame->findFigure(clip.figureId),
                                 clip.segmentId, point);
            handled = true;
        }
    }
    // Other visible layers, when picking across layers is on.
    if (!handled && !toPressActions && pickAcrossLayers && selectionTool) {
        const int homeLayer = activeLayer;
        const int homeKeyframe = currentFrame;
        // Each searched layer's key is made current, and with it whether the playhead lies
        // between its keys: a search that finds nothing gives the active layer all three back,
        // or its next press would be taken for one on an in-between.
        const bool homeOnTweenFrame = onTweenFrame;
        // Layers are searched in rising index order and the first one with a hit ends the loop,
        // however close a hit on a later layer might be.
        for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer) {
            // A locked layer gives nothing to pick: what is picked is what the keys then edit.
            if (layer == homeLayer || !layers[static_cast<std::size_t>(layer)].visible ||
                layers[static_cast<std::size_t>(layer)].locked)
                continue;
            activeLayer = layer;
            syncKeyframeFromPlayhead();
            const Frame* other = currentKeyframeFrame();
            if (!other)
                continue;
            FigureHit hit;
            bool drawingHit = false;
            bool clipHit = false;
            if (segmentsAllowed)
                hit = u.findClosestPoint(point, false);
            // Keeps the order of the home layer's stages in short form: text, then segment bodies,
            // with figures of a single clip segment put back for the clip test at the end.
            if (allMode && hit.figureId == -1) {
                hit = u.checkTextClicked(point, false);
                if (hit.figureId == -1) {
                    hit = u.findClosestSegment(point, false);
                    const Figure* f =
                        hit.figureId != -1 ? other->findFigure(hit.figureId) : nullptr;
                    if (f && f->segments.size() == 1 && f->segments[0].segGroupId != -1)
                        hit = FigureHit();
                }
            }
            if (hit.figureId == -1 && drawingsAllowed) {
                hit.figureId = findDrawingFigureAtPoint(point);
                if (hit.figureId == -1)
                    hit.figureId = findDrawingFigureFillAtPoint(point, nullptr);
                // Drawings are picked whole on another layer. The segment that carries the stroke
                // may still be selected below, from the click itself.
                hit.segmentId = -1;
                drawingHit = hit.figureId != -1;
            }
            if (hit.figureId == -1 && !controlOnly && allMode) {
                hit = u.findClipBody(point);
                clipHit = hit.figureId != -1;
            }
            if (hit.figureId == -1)
                continue;
            // The real layer and key are put back first, so that switchLayer() leaves from the
            // layer the user was on and not from the one borrowed for the search.
            activeLayer = homeLayer;
            currentFrame = homeKeyframe;
            switchLayer(layer);
            syncKeyframeFromPlayhead();
            selectedSegment = drawingHit ? -1 : hit.segmentId;
            activeFigureId = hit.figureId;
            selectOnly(hit.figureId);
            selectedPolyfill = -1;
            lastClicked = 2;
            if (const Frame* now = currentKeyframeFrame()) {
                const Figure* f = now->findFigure(hit.figureId);
                if (clipHit) {
                    setGrabTargetSegment(selectedSegment, grabOffset, f, hit.segmentId, point);
                } else if (drawingHit && f) {
                    grabOffset = point - f->location;
                    if (currentTool == 1 || ((currentTool == 0 || currentTool == 9) &&
                                             pressManhattan(f->location, point) >= 10.0)) {
                        // No stroke is known from the search, which -1 for both stroke and segment
                        // says. The offset is rebased afterwards because this call may select a
                        // segment.
                        updateActiveDrawingStrokeFromClick(f, point, -1, -1);
                        rebaseGrabOffsetOnSegment(grabOffset, selectedSegment, *f, point);
                    }
                }
            }
            // The press ends here without the press actions, so picking on another layer opens no
            // undo step and applies no modifier commands such as re-rooting or ripping off.
            updateProperties();
            updateTopBar();
            return true;
        }
        activeLayer = homeLayer;
        currentFrame = homeKeyframe;
        onTweenFrame = homeOnTweenFrame;
    }

    // Nothing hit with the edit tool in a restricted mode.
    if (!handled && tool == 1 && editSelectionMode != 0) {
        // In a restricted mode the joint stage may have been skipped, and with it the clearing it
        // does on a miss, so the old selection is dropped here.
        selectedFigures.clear();
        selectedPolyfill = -1;
        activeFigureId = -1;
        selectedSegment = -1;
        lastClicked = 0;
    }

    // ---- press actions ----
    frame = currentKeyframeFrame();
    if (!frame)
        return !selectedFigures.empty();
    // Looks the figure up afresh on each call. Opening the undo step and applying a temporary root
    // can both change what the frame holds, so call this again after either one and don't keep the
    // earlier pointer.
    auto firstFigure = [this]() -> Figure* {
        Frame* f = currentKeyframeFrame();
        return f && !selectedFigures.empty() ? f->findFigureMutable(selectedFigures.front())
                                             : nullptr;
    };

    if (handled && selectedSegment != -1) {
        if (altControl && !shiftAltControl && (tool == 0 || tool == 1)) {
            // Control+Alt re-roots the figure at the pressed segment.
            const Frame* key = currentKeyframeFrame();
            // Looked up for reading only: whether the figure hangs on another must be known before
            // an undo step is opened.
            const Figure* pressed = key && !selectedFigures.empty()
                                        ? key->findFigure(selectedFigures.front())
                                        : nullptr;
            if (pressed && pressed->attachedFigure != -1) {
                // A hung figure keeps its root: the re-root only says so, and the gesture
                // records nothing.
                u.reparent(*pressed, selectedSegment, false);
            } else {
                openFrameChangeUndo();
                if (Figure* figure = firstFigure()) {
                    // A copy, because the next line overwrites the figure while both the re-root
                    // and the diamond update need it as it was.
                    const Figure old = *figure;
                    *figure = u.reparent(old, selectedSegment, false);
                    // Needs the pressed segment, so it must run before selectedSegment is cleared
                    // below.
                    followRootChangeOnDiamonds(*this, currentFrame, old, *figure, selectedSegment);
                    const int id = figure->id;
                    buildRenderItems(*currentKeyframeFrame(), activeLayer, id, false);
                    selectedSegment = -1;
                    selectOnly(id);
                    gestureEditedFrame = true;
                }
            }
        } else if (altOnly && (tool == 0 || tool == 1)) {
            openFrameChangeUndo();
            // The gesture counts as an edit only if a segment really came off.
            if (ripOffSelectedSegmentInternal(point, true))
                gestureEditedFrame = true;
        }
    }
    if (handled)
        lastClicked = 2;

    bool toClosing = false;
    if (handled && controlOnly && (tool == 0 || tool == 9)) {
        // Control-click toggles the temporary root; it is a setting, not an edit.
        if (Figure* figure = firstFigure()) {
            // An attached figure, or one that may not have a temporary root, loses any it had.
            // Otherwise the click toggles: with 3 set, clicking 3 gives -1 and clicking 5 gives 5.
            if (figure->attachedFigure != -1 || !canSetFigureTempRoot()) {
                figure->tempRootSegment = -1;
            } else {
                // The joint stage may already have turned a press on the current temporary root
                // into selectedSegment -1, so the segment is asked for here and not read from that
                // member.
                const int s = selectedSegmentForRootCommands();
                figure->tempRootSegment = figure->tempRootSegment == s ? -1 : s;
            }
        }
        pressOnSelection = false;
        // The click only changes the setting. Without this, a small movement before the release
        // would also drag the figure.
        dragEnabled = false;
        grabOffset = kUnsetPressPoint;
        updateProperties();
        updateTopBar();
        return !selectedFigures.empty();
    }

    // Bend handles, ellipse handles and root picks have set up their own drag state in the stages
    // above, which the general arming would overwrite.
    const bool armingSkipped = middlePointDrag || shiftControl || ellipseHandle != 0;
    bool grab = false;
    if (!armingSkipped) {
        if (!handled) {
            // These tools arm even a press that hit nothing. The joint stage has emptied the
            // selection by then, so the step for a single figure below does not run.
            if (tool == 2 || tool == 3) {
                pressOnSelection = true;
                grab = true;
            }
        } else {
            pressOnSelection = true;
            // On a drawing the edit tool drags only a point of its ink, a grab or a segment: a
            // press that only switched strokes has nothing to drag.
            if (tool == 1 && selectedFigures.size() == 1) {
                const Figure* figure = firstFigure();
                if (figure && figureHasDrawingStrokes(*figure))
                    pressOnSelection = drawingStrokeEditTarget.isValid() ||
                                       pressPointIsSet(grabOffset) || selectedSegment >= 0;
            }
            grab = true;
        }
    }
    // The press point and grab angle are worked out for one figure only; with several selected
    // there is no single segment to measure from.
    if (grab && selectedFigures.size() == 1) {
        Figure* figure = firstFigure();
        // SegmentMove is a passing state of tool 0: it applies the temporary root, finds the
        // segment again and then goes on as Segment. Whole measures from the figure's location.
        enum class Grab {
            Segment,
            SegmentMove,
            Whole
        } step =
            selectedSegment != -1 ? (tool == 0 ? Grab::SegmentMove : Grab::Segment) : Grab::Whole;
        // A figure pressed without a body offset that still has a temporary root is re-rooted now,
        // and the press moves on to the segment linked to that re-root.
        if (figure && selectedSegment == -1 && (tool == 0 || tool == 9) &&
            !pressPointIsSet(grabOffset) && figure->tempRootSegment != -1) {
            openFrameChangeUndo();
            const int id = figure->id;
            applyTempRoot(id);
            // Read only after applyTempRoot() has run for this figure, and with find(), so that a
            // figure without an entry does not gain one.
            auto link = tempRootLinkSegments.find(id);
            if (link != tempRootLinkSegments.end() && link->second != -1) {
                selectedSegment = link->second;
                step = tool == 0 ? Grab::SegmentMove : Grab::Segment;
            }
        }
        if (step == Grab::SegmentMove) {
            openFrameChangeUndo();
            const bool applied = firstFigure() && applyTempRoot(firstFigure()->id);
            if (Figure* live = firstFigure(); live && selectedSegment >= 0) {
                // The segment picked before the re-root may no longer be the one under the
                // pointer. An unset offset means a joint was pressed, so the nearest point is
                // searched for; otherwise the nearest body is, and a miss keeps the old id.
                if (applied && !pressPointIsSet(grabOffset)) {
                    selectedSegment = u.findClosestPointInFigure(point, *live).segmentId;
                } else if (applied) {
                    const int s = u.findClosestSegmentInFigure(point, *live);
                    if (s != -1)
                        selectedSegment = s;
                }
                // The tip may have moved or belong to another segment now, so the offset is taken
                // again. With the press at (50, 40), a tip at (60, 40) gives (-10, 0) and one at
                // (30, 40) gives (20, 0); the old value would make the segment jump.
                if (pressPointIsSet(grabOffset) && selectedSegment >= 0 &&
                    live->getSegmentPosition(selectedSegment) >= 0)
                    grabOffset = point - pressSegmentTip(*live, selectedSegment);
            }
            step = Grab::Segment;
        }
        if (Figure* live = firstFigure()) {
            if (step == Grab::Segment && selectedSegment >= 0 &&
                live->getSegmentPosition(selectedSegment) >= 0) {
                // The drag starts from the segment's tip and not from the pointer; the distance
                // between them is held in grabOffset.
                pressPoint = pressSegmentTip(*live, selectedSegment);
                if (moveLike)
                    grabAngleOffset =
                        measureSegmentGrabAngle(*live, selectedSegment, point, &grabAngleValid);
            } else if (step == Grab::Whole || selectedSegment == -1) {
                // An edit-tool press on a point of the drawing's ink is measured from the pointer.
                if (!(tool == 1 && figureHasDrawingStrokes(*live) &&
                      drawingStrokeEditTarget.isValid()))
                    pressPoint = live->location;
            }
        }
    }

    // The edit tool may still change a static segment, so it skips both the lock and the IK step.
    // With other tools the segment stays selected but can't be dragged.
    if (handled && selectedSegment >= 0) {
        if (tool == 1)
            toClosing = true;
        else if (Figure* figure = firstFigure(); figure &&
                                                 figure->getSegmentPosition(selectedSegment) >= 0 &&
                                                 figure->getSegment(selectedSegment).isStatic)
            dragEnabled = false;
    }

    // An IK drag starts only for a plain press: rotation, the free mode, handles, polyfills,
    // Control with Alt and locked segments each have a gesture of their own or none.
    if (!toClosing && tool == 9 && selectedPolyfill == -1 && !selectedFigures.empty() &&
        dragEnabled && !altControl && !rotate && !soloRotate && !freeMode && !middlePointDrag &&
        ellipseHandle == 0) {
        Figure* figure = firstFigure();
        // The temporary root is the fixed end of the figure, so it can't be pulled as the end of a
        // chain; the figure as a whole is taken instead.
        if (figure && selectedSegment >= 0 && selectedSegment == figure->tempRootSegment)
            selectedSegment = -1;
        if (figure && selectedSegment >= 0) {
            openFrameChangeUndo();
            if (applyTempRoot(figure->id)) {
                if (Figure* live = firstFigure()) {
                    if (!pressPointIsSet(grabOffset)) {
                        // As for the move tool, the re-root can change which segment lies under
                        // the pointer, so it is found again before the IK drag begins.
                        selectedSegment = u.findClosestPointInFigure(point, *live).segmentId;
                    } else {
                        const int s = u.findClosestSegmentInFigure(point, *live);
                        if (s != -1)
                            selectedSegment = s;
                    }
                }
            }
            // Must follow the undo step, the re-root and the new search, so that the drag begins
            // on the figure as it now stands. Alt passes 0 in place of the chosen chain length.
            ikToolObject->leftButtonDown(point, altOnly ? 0 : ikChainLength, shiftControl);
            ikDragActive = true;
        } else if (figure && !shiftControl) {
            openFrameChangeUndo();
            const int id = figure->id;
            // A re-root changes the figure's location, so an offset measured from the old one is
            // taken again, or the figure would jump at the first move.
            if (applyTempRoot(id) && pressPointIsSet(grabOffset))
                if (const auto location = locationOf(id))
                    grabOffset = point - *location;
            const Figure* live = firstFigure();
            // One anchored segment is enough to hand the drag of a whole figure to the IK tool.
            // Without an anchor ikDragActive is not set here, and the press keeps the whole-figure
            // grab armed above.
            const bool anchored =
                live && std::any_of(live->segments.cbegin(), live->segments.cend(),
                                    [](const Segment& s) { return s.anchor; });
            if (anchored) {
                ikToolObject->leftButtonDown(point, 2, false);
                ikDragActive = true;
            }
        }
    }

    // A refused tween drag returns false even if a figure is selected, and skips the refreshes
    // below.
    if (tool == 10 && !setupTweenDrag(point, controlOnly))
        return false;

    // A press that picked nothing drops the stroke target, so that no later step works on a point
    // of a drawing that was not pressed.
    if (!handled)
        clearDrawingStrokeEditState(*this);
    if (tool == 1)
        refreshStrokeTransformBoxAfterPress(*this);
    else
        clearStrokeTransform();
    updateProperties();
    updateTopBar();
    // Judged by the selection and not by `handled`, so it also covers figures that were selected
    // before and that no stage cleared.
    return !selectedFigures.empty();
}
