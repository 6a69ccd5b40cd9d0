// Selection checks after undo, Esc, and the z-order and arrow-key commands (their work lives in
// edit/zorder.cpp and edit/nudge.cpp).
#include "director/core/director.h"

#include "director/drawing/stroke_edit.h"
#include "geometry/drawing_spine.h"
#include "model/figure.h"

#include <algorithm>

void Director::verifyFigureSelection()
{
    const Frame* key = nullptr;
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size())) {
        const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
        auto it = frames.find(currentFrame);
        if (it != frames.end())
            key = &it->second;
    }
    // Figures the frame still holds stay selected: an undo that takes away one of several
    // selected figures leaves the others to go on with.
    const int firstBefore = selectedFigures.empty() ? -1 : selectedFigures.front();
    const auto missing = [key](int figureId) { return !key || !key->findFigure(figureId); };
    selectedFigures.erase(std::remove_if(selectedFigures.begin(), selectedFigures.end(), missing),
                          selectedFigures.end());
    if (firstBefore != -1)
        forgetFirstFigurePartsIfReplaced(*this, firstBefore);
    selectedSegments.erase(
        std::remove_if(selectedSegments.begin(), selectedSegments.end(),
                       [&](const std::pair<int, int>& s) {
                           const Figure* figure = key ? key->findFigure(s.first) : nullptr;
                           return !figure || figure->getSegmentPosition(s.second) < 0;
                       }),
        selectedSegments.end());
    if (selectedFigures.empty()) {
        selectedSegment = -1;
        selectedPolyfill = -1;
    } else if (selectedSegment >= 0) {
        const Figure* primary = key->findFigure(selectedFigures.front());
        if (primary->getSegmentPosition(selectedSegment) < 0)
            selectedSegment = -1;
    }
    // The frame written back may hold the boxed stroke where it was before a drag of the box, or
    // not at all: the box is measured again around the stroke as it now lies.
    if (strokeTransformShown)
        refreshStrokeTransformBox(true);
    updateProperties();
}

QString Director::activeDrawingStrokeIdForUndo(int* segmentId) const
{
    if (segmentId)
        *segmentId = -1;
    int s = -1;
    int index = -1;
    if (selectedFigures.empty() || !resolveActiveDrawingStrokeReorderTarget(s, index))
        return QString();
    if (segmentId)
        *segmentId = s;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return QString();
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto it = frames.find(displayedKeyframeForStrokes());
    if (it == frames.end())
        return QString();
    const Figure* figure = it->second.findFigure(selectedFigures.front());
    const Segment* segment = figure ? figureDrawingSegment(*figure, s) : nullptr;
    if (!segment || index >= static_cast<int>(segment->drawingStrokes.size()))
        return QString();
    return segment->drawingStrokes[static_cast<std::size_t>(index)].id;
}

void Director::retargetActiveDrawingStrokeById(int segmentId, const QString& strokeId)
{
    if (segmentId < 0 || strokeId.isEmpty() || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto it = frames.find(displayedKeyframeForStrokes());
    if (it == frames.end())
        return;
    const int figureId = selectedFigures.front();
    const Figure* figure = it->second.findFigure(figureId);
    const Segment* segment = figure ? figureDrawingSegment(*figure, segmentId) : nullptr;
    if (!segment)
        return;
    int i = -1;
    for (std::size_t k = 0; k < segment->drawingStrokes.size(); ++k) {
        if (segment->drawingStrokes[k].id == strokeId) {
            i = static_cast<int>(k);
            break;
        }
    }
    if (i < 0)
        return;
    const bool targetHere =
        drawingStrokeEditTarget.isValid() && drawingStrokeEditTarget.segmentId == segmentId;
    const bool boxHere = strokeTransformShown && strokeTransformFigureId == figureId;
    if (activeDrawingStrokeIndex == i && activeInkSegmentId == segmentId &&
        (!targetHere || drawingStrokeEditTarget.strokeIndex == i) &&
        (!boxHere || strokeTransformStrokeIndex == i))
        return;
    activeDrawingStrokeIndex = i;
    activeInkSegmentId = segmentId;
    if (targetHere)
        drawingStrokeEditTarget.strokeIndex = i;
    if (boxHere) {
        strokeTransformSegmentId = segmentId;
        strokeTransformStrokeIndex = i;
        refreshStrokeTransformBox(true);
    }
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
}

void Director::cancel(bool)
{
    // Every step whose condition holds runs, in this order.
    const int tool = currentTool;
    if (tool == 4 || tool == 11 || tool == 13 || tool == 16)
        cancelDrawingInkGesture();
    if (tool == 17 && !cancelPenStroke())
        cancelDrawingInkGesture();
    // The two modes end the way their bar buttons end them.
    if (attachFigureMode)
        topBarAttachFigureModeChanged(false);
    if (joinFiguresMode)
        topBarJoinFiguresModeChanged(false);
    if (tool == 5 && pendingFillActive) {
        pendingFillActive = false;
        fillPoints.clear();
        updateViews(false);
    }
    if (clearActiveFigureCoMoveSegments()) {
        emit transientStatusMessage(tr("Segments unlinked."), 4000);
        updateViews(false);
    }
    if (librarySearch)
        librarySearch->clearSearch();
    if (properties)
        properties->cancelTransformEdits();
    if (liveDynamicsActive) {
        setLiveDynamicsEnabled(false);
        emit transientStatusMessage(tr("Live dynamics preview off."), 4000);
    }
}

// A new stacking order is its own step on the keys it changes, so it waits for a press held on
// the canvas to be released.
void Director::bringFront(bool)
{
    if (canvasPressInProgress())
        return;
    reorderSelection(2);
}

void Director::bringForward(bool)
{
    if (canvasPressInProgress())
        return;
    reorderSelection(0);
}

void Director::sendBack(bool)
{
    if (canvasPressInProgress())
        return;
    reorderSelection(3);
}

void Director::sendBackward(bool)
{
    if (canvasPressInProgress())
        return;
    reorderSelection(1);
}

// The left and right keys belong to the timeline when the frames were clicked last (or only
// frames are selected), nothing plays and no text field has the keyboard.
void Director::snapLeft(bool)
{
    snap(-1.0, 0.0);
}

void Director::snapRight(bool)
{
    snap(1.0, 0.0);
}

void Director::snapUp(bool)
{
    snap(0.0, -1.0);
}

void Director::snapDown(bool)
{
    snap(0.0, 1.0);
}

void Director::slideSmallLeft(bool)
{
    if (isFrameTimelineKeyboardContext())
        moveSelectedFramesLeft(false);
    else
        nudge(-1.0, 0.0, false);
}

void Director::slideSmallRight(bool)
{
    if (isFrameTimelineKeyboardContext())
        moveSelectedFramesRight(false);
    else
        nudge(1.0, 0.0, false);
}

void Director::slideSmallUp(bool)
{
    nudge(0.0, -1.0, false);
}

void Director::slideSmallDown(bool)
{
    nudge(0.0, 1.0, false);
}

void Director::nudgeSmallLeft(bool)
{
    if (isFrameTimelineKeyboardContext())
        previousFrame(false);
    else
        nudge(-1.0, 0.0, true);
}

void Director::nudgeSmallRight(bool)
{
    if (isFrameTimelineKeyboardContext())
        nextFrame(false);
    else
        nudge(1.0, 0.0, true);
}

void Director::nudgeSmallUp(bool)
{
    nudge(0.0, -1.0, true);
}

void Director::nudgeSmallDown(bool)
{
    nudge(0.0, 1.0, true);
}

void Director::nudgeLeft(bool)
{
    nudge(-0.2, 0.0, true);
}

void Director::nudgeRight(bool)
{
    nudge(0.2, 0.0, true);
}

void Director::nudgeUp(bool)
{
    nudge(0.0, -0.2, true);
}

void Director::nudgeDown(bool)
{
    nudge(0.0, 0.2, true);
}

void Director::nudgeBigLeft(bool)
{
    // The one-frame ripple retime of the selected key (it warns on a tween frame itself).
    if (isFrameTimelineKeyboardContext())
        rippleRetimeSelectedFrameLeft(false);
    else
        nudge(-10.0, 0.0, true);
}

void Director::nudgeBigRight(bool)
{
    if (isFrameTimelineKeyboardContext())
        rippleRetimeSelectedFrameRight(false);
    else
        nudge(10.0, 0.0, true);
}

void Director::nudgeBigUp(bool)
{
    nudge(0.0, -10.0, true);
}

void Director::nudgeBigDown(bool)
{
    nudge(0.0, 10.0, true);
}
