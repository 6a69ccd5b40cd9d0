// The pen tool's finished paths and the pen commands of the keyboard and the command layer.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/figure_drawing_strokes.h"
#include "geometry/drawing_spine.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "tools/tool.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kPenToolId = 17;

} // namespace

// Null when the tool map has no entry for the pen's id, so each caller tests the pointer before
// using it.
Tool* Director::penToolObject() const
{
    auto it = tools.find(kPenToolId);
    return it == tools.end() ? nullptr : it->second.get();
}

PenTool* Director::penTool() const
{
    Tool* tool = penToolObject();
    return tool ? tool->asPenTool() : nullptr;
}

// True only when the pen had an open path to cancel; the views are refreshed in that case alone.
bool Director::cancelPenStroke()
{
    Tool* pen = penToolObject();
    if (!pen || !pen->cancelOpenPath())
        return false;
    updateViews(false);
    return true;
}

bool Director::finishPenStroke()
{
    Tool* pen = penToolObject();
    return pen && pen->finishOpenPath();
}

bool Director::removeLastPenAnchor()
{
    Tool* pen = penToolObject();
    return pen && pen->removeLastPathAnchor();
}

// Stores one finished stroke, either as a figure of its own or inside the figure of the running
// multi-stroke session.
void Director::createPenFigure(DrawingStroke stroke)
{
    const ToolSettingsProfile& p = profile(PenGroup);
    Utilities& u = Utilities::instance();
    // The pen shows no smoothing or "Draw behind" of its own: it draws with the Draw tool's.
    const double smoothing = getDrawStrokeSmoothing();
    const bool behind = getDrawBehind();
    // With no session (-1) the stroke gets a new figure. If Draw Connected is on, that figure
    // opens the session: a first stroke that creates figure 7 makes the second stroke skip this
    // branch and join figure 7.
    if (multiStrokeFigureId == -1) {
        Figure figure;
        figure.id = u.getNextFigureId();
        figure.thickness = drawingStrokeResolvedThickness(stroke, p.brush.thickness);
        applyToolStrokeColorToFigure(figure, PenGroup);
        figure.drawingStrokeSmoothing = smoothing;
        figure.figureBrush = p.ink.brush;
        addDrawingStrokeToFigure(figure, stroke, &u, -1, false, -1);
        const int newId = addFigure(figure, false, -1, true, behind, false, false, -1);
        if (drawTogether)
            activateMultiStrokeBuildFigure(newId, true);
        return;
    }

    // Strokes cannot be added while a morph is being recorded, as with freehand strokes.
    if (morphSessionActive) {
        warnMorphTopologyAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    // Opened before the mutable lookup and the edits, so the record holds the frame as it was.
    // From here on, every way out must finalize or drop the step.
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure* figure = frame->findFigureMutable(multiStrokeFigureId);
    if (!figure) {
        // The session's figure is not in this key frame, so nothing was changed and no undo step
        // may remain.
        dropPendingUndo();
        return;
    }
    // Smoothing belongs to the figure, not the stroke, so strokes already in it take the new value
    // too.
    figure->drawingStrokeSmoothing = smoothing;
    const int figureId = figure->id;
    const int targetId = multiStrokeTargetInkSegmentId();
    int segmentId = targetId;
    if (figureDrawingSegment(std::as_const(*figure), targetId)) {
        Segment* segment = figureDrawingSegment(*figure, targetId);
        prepareSegmentForCombinedDrawingInk(*figure, *segment, &u);
        segmentId = segment->id;
    }
    if (behind)
        invalidateStampPlacementCacheForFigure(activeLayer, figureId);
    addDrawingStrokeToFigure(*figure, stroke, &u, segmentId, behind, -1);
    clearFigureRenderCaches(*figure);
    buildRenderItems(*frame, activeLayer, figureId, false);
    activateMultiStrokeBuildFigure(figureId, true);
    updateProperties();
    updateThumbnail(currentFrame);
    // The step keeps the frame as it is at this call, so the stroke and the rebuilt render items
    // must already be in place.
    undo.finalizeFrameChangeUndo(*frame);
    updateViews(false);
    setSceneDirty();
}
