// The left button on the canvas: press, move and release, and the end of every left gesture.
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "director/undo/undo.h"
#include "geometry/figure_hit.h"
#include "geometry/utilities.h"
#include "tools/tool.h"

namespace {

bool isFreehandTool(int tool)
{
    return tool == 4 || tool == 12 || tool == 13 || tool == 14 || tool == 16 || tool == 19;
}

bool isGuideHandleTool(int tool)
{
    return tool == 0 || tool == 1 || tool == 9;
}

bool isSelectionToolForRelease(int tool)
{
    return tool == 0 || tool == 1 || tool == 9 || tool == 10;
}

} // namespace

Frame* Director::currentKeyframeFrame()
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return nullptr;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    auto it = frames.find(currentFrame);
    return it == frames.end() ? nullptr : &it->second;
}

const Frame* Director::currentKeyframeFrame() const
{
    return const_cast<Director*>(this)->currentKeyframeFrame();
}

bool Director::canvasPressInProgress() const
{
    return mousePressed || dragging || rightDragging || eraserGestureActive || sculptActive;
}

void Director::openFrameChangeUndo()
{
    Undo& undo = Undo::instance();
    if (undo.isPending())
        return;
    if (const Frame* frame = currentKeyframeFrame())
        undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
}

void Director::closeFrameChangeUndo()
{
    // The record closes on the key it was opened on, which a frame added during a drag leaves:
    // closed with the current key, its redo would write that key's figures into the other.
    Undo& undo = Undo::instance();
    if (!undo.isPending())
        return;
    const HeldStrokeKey held = heldStrokeKey(*this);
    if (held.frame)
        undo.finalizeFrameChangeUndo(*held.frame);
    else if (undo.pendingItem().kind == UndoKind::FrameChange)
        undo.discardPending();
}

void Director::dropPendingUndo()
{
    Undo& undo = Undo::instance();
    if (undo.isPending())
        undo.discardPending();
}

int Director::moveDragMode() const
{
    // The tool options keep one toggle per mode besides Move: Rotate, Solo Rotate and Free.
    if (moveDragModes[1])
        return 2;
    if (moveDragModes[0])
        return 1;
    if (moveDragModes[2])
        return 3;
    return 0;
}

bool Director::handleMouseClick(const QPointF& point, bool controlOnly, bool altOnly,
                                bool shiftOnly, bool shiftControl, bool altControl, bool shiftAlt,
                                bool shiftAltControl, bool contextRequest, bool doubleClick)
{
    if (playing)
        return true;
    if (isFreehandTool(currentTool))
        return false;
    // A second press while a gesture is open is swallowed; the fill tool gathers points with
    // every press.
    if (mousePressed && currentTool != 5)
        return true;
    if (morphSessionActive && morphBaseTopologyLocked() && morphToolChangesTopology(currentTool)) {
        warnMorphTopologyAction();
        pressConsumed = true;
        return true;
    }

    mousePressed = true;
    selectedSegments.clear();
    activeDrawingStrokeIndex = -1;
    activeInkSegmentId = -1;
    pressPoint = point;
    pressPointerPoint = point;
    lastDragPoint = point;
    lastMoveTimeMs = 0;
    lastMovePoint = QPointF(-1.0, -1.0);
    pressStarted = true;
    gestureEditedFrame = false;
    lastClicked = 0;
    if (propSelectionKind == 4) {
        propSelectionKind = 0;
        propSelection.fill(-1);
        propSelectionText.clear();
    }

    syncKeyframeFromPlayhead();
    if (!currentKeyframeFrame()) {
        pressConsumed = true;
        return true;
    }

    if (activeToolObject) {
        const ToolInputEvent event{point, currentToolModifiers(), contextRequest, doubleClick};
        if (activeToolObject->onMousePress(event))
            return true;
    }

    // The move, edit and IK tools bend a skinned picture's curved chain by its guide handles.
    if (currentTool == 0 || currentTool == 1 || currentTool == 9) {
        int guideFigure = -1;
        int guideBone = -1;
        bool guideSecond = false;
        if (skinGuideHandleAt(point, guideFigure, guideBone, guideSecond)) {
            if (doubleClick) {
                skinResetGuideCurve(guideFigure, guideBone);
                pressConsumed = true;
                return true;
            }
            if (skinBeginGuideDrag(guideFigure, guideBone, guideSecond))
                return true;
        }
    }

    const bool handled = selectAtPoint(point, controlOnly, altOnly, shiftOnly, shiftControl,
                                       altControl, shiftAlt, shiftAltControl, false, doubleClick);
    // The figure or segment just picked is what Delete and Copy act on now, not a scene, effect
    // or sound key picked on the timeline before it.
    if ((lastClicked == 2 || lastClicked == 3) && propSelectionKind >= 2 && propSelectionKind <= 7)
        deselectPropKeyframe();
    return handled;
}

void Director::handleMouseMove(const QPointF& point, bool shiftOnly, bool controlOnly,
                               bool shiftAlt, bool shiftAltControl, bool spare)
{
    if (playing || isFreehandTool(currentTool) || currentTool == 5 || selectedPolyfill >= 0 ||
        pressConsumed)
        return;
    // A frame added during the drag made another key the current one: what the drag changed on
    // the key it started on lands there as a step, and the rest of the drag is recorded on the
    // new key. (A drag of the stroke box ends on its own key instead.)
    if (strokeTransformDragHandle == -1 && Undo::instance().isPending() &&
        heldStrokeKey(*this).frame != currentKeyframeFrame() &&
        Undo::instance().pendingItem().kind == UndoKind::FrameChange) {
        const UndoItem& open = Undo::instance().pendingItem();
        const int startKey = open.layerIndex == activeLayer ? open.frameIndex : -1;
        closeFrameChangeUndo();
        if (startKey >= 0)
            updateThumbnail(startKey);
        setSceneDirty();
        openFrameChangeUndo();
    }
    if (activeToolObject) {
        const ToolInputEvent event{point, currentToolModifiers(), spare, false};
        if (activeToolObject->onMouseMove(event))
            return;
    }
    if (skinGuideDrag.active && currentTool != 20) {
        skinDragGuideHandle(point);
        return;
    }
    // A drag of the stroke transform box takes every move until its release.
    if (strokeTransformDragHandle != -1) {
        updateStrokeTransformDrag(point, shiftOnly);
        return;
    }
    dragSelection(point, shiftOnly, controlOnly, shiftAlt, shiftAltControl, false);
}

void Director::handleMouseRelease(const QPointF& point, bool controlOnly, bool controlAlt,
                                  bool shiftControl, bool spare)
{
    if (!isSelectionToolForRelease(currentTool))
        controlAlt = controlOnly;
    if (playing) {
        // Playback started during the gesture: the release commits nothing, but the gesture
        // must end, or every later press would be taken for a second press.
        if (mousePressed || pressConsumed)
            finishMouseRelease();
        return;
    }
    if (isFreehandTool(currentTool))
        return;
    if (currentTool == 5 || selectedPolyfill >= 0 || pressConsumed) {
        finishMouseRelease();
        return;
    }
    if (activeToolObject) {
        const ToolInputEvent event{point, currentToolModifiers(), spare, false};
        if (activeToolObject->onMouseRelease(event)) {
            finishMouseRelease();
            return;
        }
    }
    if (skinGuideDrag.active && currentTool != 20) {
        skinEndGuideDrag();
        finishMouseRelease();
        return;
    }
    if (strokeTransformDragHandle != -1) {
        commitStrokeTransformDrag();
        finishMouseRelease();
        return;
    }
    commitDrag(point, controlOnly, controlAlt, shiftControl, spare, controlAlt);
    finishMouseRelease();
}

void Director::finishMouseRelease()
{
    // A release that skipped the tool's own (playback started, the canvas stopped taking input)
    // ends its drag here, as the tool chooses; after an ordinary release there is none left.
    if (activeToolObject)
        activeToolObject->abandonDrag();
    if (skinGuideDrag.active)
        skinEndGuideDrag();
    clearDrawingRubberDragSnapshots();
    if (lastClicked == 0 && !selectedFigures.empty())
        lastClicked = selectedSegment != -1 ? 3 : 2;

    endPress();
    dragging = false;
    clearTweenDrag();

    putBackTemporaryRoots();
    endUnfinishedStrokeTransformDrag(*this);

    // A gesture that changed the frame outside the release's commit lands as its one step; any
    // other record it opened and never closed leaves no entry.
    if (gestureEditedFrame && Undo::instance().isPending()) {
        updateThumbnail(currentFrame);
        closeFrameChangeUndo();
        updateViews(false);
        setSceneDirty();
    }
    gestureEditedFrame = false;
    dropPendingUndo();
    // The next rotation of several figures turns about the centre of its own selection.
    Utilities::instance().selectionBoundsValid = false;

    if (viewer && isGuideHandleTool(currentTool) && onionSkinSourceMode == OnionFrames)
        viewer->invalidateOnions();
    // Edits made during the drag waited for the release to re-arm live physics, once.
    if (physicsDirtyDeferred)
        markRuntimePhysicsDirty(false);
    // The drag's own record is closed above: a reshape made with a morph slider armed becomes
    // its stop now, not at the next slider change.
    recordMorphEditAfterGesture();
    updateTopBar();
}

void CanvasPressState::endPress()
{
    const QPointF unset(-1.0, -1.0);
    pressPoint = unset;
    pressPointerPoint = unset;
    lastDragPoint = unset;
    grabOffset = unset;
    lastMovePoint = unset;
    grabAngleValid = false;
    // Shift with Alt turned this drag's segment alone; later nudges and right drags carry its
    // linked segments again.
    dragSoloRotate = false;
    grabAngleOffset = 0.0;
    lastMoveTimeMs = 0;
    mousePressed = false;
    pressOnSelection = false;
    pressStarted = false;
    pressDragged = false;
    middlePointDrag = false;
    slidePointDrag = false;
    pressConsumed = false;
    ellipseHandle = 0;
    dragEnabled = true;
    ikDragActive = false;
}

void Director::putBackTemporaryRoots()
{
    if (tempRootLinkSegments.empty())
        return;
    // A press re-roots a figure at its temporary root for the drag, with the gesture's record
    // already open. When the gesture edited nothing (a click), the frame goes back exactly as the
    // record holds it: re-rooting back would round the bones and restyle them.
    const Undo& undo = Undo::instance();
    const UndoItem& open = undo.pendingItem();
    Frame* frame = currentKeyframeFrame();
    if (!gestureEditedFrame && frame && undo.isPending() && open.kind == UndoKind::FrameChange &&
        open.frameIndex == currentFrame && open.layerIndex == activeLayer) {
        *frame = open.frameBefore;
        for (const auto& [figureId, link] : tempRootLinkSegments)
            if (frame->findFigure(figureId))
                buildRenderItems(*frame, activeLayer, figureId, false);
        tempRootLinkSegments.clear();
        tempRootSavedFlags.clear();
        invalidateFinalFrameCacheForFrame(currentFrame);
        return;
    }
    std::vector<int> reRooted;
    for (const auto& [figureId, link] : tempRootLinkSegments)
        reRooted.push_back(figureId);
    for (int figureId : reRooted)
        restoreTempRoot(figureId);
}

void Director::pickPencilStrokeAnchor(const QPointF& point)
{
    syncKeyframeFromPlayhead();
    selectedFigures.clear();
    activeFigureId = -1;
    selectedSegment = -1;
    if (!currentKeyframeFrame())
        return;
    const FigureHit hit = Utilities::instance().findClosestPoint(point, false);
    if (hit.figureId == -1)
        return;
    selectedFigures = {hit.figureId};
    activeFigureId = hit.figureId;
    selectedSegment = hit.segmentId;
}
