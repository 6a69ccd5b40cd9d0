#include "tools/tween_tool.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director/undo/undo_item.h"

#include <algorithm>
#include <cmath>

namespace {

// Writes the blend of the drag's starting figure toward the key pose into the edited key.
// `finish` closes the undo record and refreshes the thumbnail (the release); moves leave the
// record open.
void applyTweenDragBlend(Director& d, double amount, bool towardPrevious, bool finish)
{
    if (d.tweenDragKeyframe == -1 || d.activeLayer < 0 ||
        d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    auto key = frames.find(d.tweenDragKeyframe);
    if (key == frames.end())
        return;
    d.currentFrame = d.tweenDragKeyframe;
    Frame& frame = key->second;
    if (!frame.findFigure(d.tweenDragFigureId))
        return;
    Undo& undo = Undo::instance();
    if (!undo.isPending())
        undo.startUndoChangeFrame(frame, d.tweenDragKeyframe, d.activeLayer, 1);
    Figure* figure = frame.findFigureMutable(d.tweenDragFigureId);
    const Figure& target = towardPrevious ? d.tweenDragPrevFigure : d.tweenDragNextFigure;
    *figure = d.blendTweenDragFigure(d.tweenDragFromFigure, target, amount);
    d.tweenDragFigureLocation = figure->location;
    const int figureId = figure->id;
    d.buildRenderItems(frame, d.activeLayer, figureId, false);
    if (finish) {
        d.updateThumbnail(d.currentFrame);
        undo.finalizeFrameChangeUndo(frame);
    }
    d.updateViews(false);
    d.setSceneDirty();
}

// A drag brought back to where it was pressed ends with the key as it was: the poses the moves
// wrote are put back from the open record, which is dropped, so no step and no change remain.
void revertTweenDragBlend(Director& d)
{
    Undo& undo = Undo::instance();
    if (!undo.isPending() || d.tweenDragKeyframe == -1 || d.activeLayer < 0 ||
        d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    const UndoItem& record = undo.pendingItem();
    if (record.kind != UndoKind::FrameChange || record.frameIndex != d.tweenDragKeyframe ||
        record.layerIndex != d.activeLayer)
        return;
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    auto key = frames.find(d.tweenDragKeyframe);
    const Figure* before = record.frameBefore.findFigure(d.tweenDragFigureId);
    Figure* figure =
        key == frames.end() ? nullptr : key->second.findFigureMutable(d.tweenDragFigureId);
    if (!before || !figure)
        return;
    *figure = *before;
    undo.discardPending();
    d.buildRenderItems(key->second, d.activeLayer, d.tweenDragFigureId, false);
    d.invalidateFinalFrameCache();
    d.updateViews(false);
    if (!d.tweenDragSceneWasModified && d.sceneModified) {
        d.sceneModified = false;
        emit d.updateTitle();
    }
}

void restoreTweenDragOnions(Director& d)
{
    if (!d.tweenDragOnionsChanged)
        return;
    // Through the setters, so the stored counts and the onion controls follow; only where a count
    // differs, so an ordinary drag writes no setting.
    if (d.previousOnionSkins != d.tweenDragSavedPrevOnions)
        d.setPreviousOnionSkins(d.tweenDragSavedPrevOnions);
    if (d.nextOnionSkins != d.tweenDragSavedNextOnions)
        d.setNextOnionSkins(d.tweenDragSavedNextOnions);
}

// Opens a step of several records with the newest one, the key just made, so the blend written
// next joins it; returns the position that record had, to put back when no blend is written.
UndoStepPosition chainBlendToLastStep(Undo& undo)
{
    const UndoStepPosition had = undo.undos().back().stepPosition;
    undo.setUndoPosition(static_cast<int>(
        had == UndoStepPosition::Alone ? UndoStepPosition::First : UndoStepPosition::Middle));
    return had;
}

} // namespace

bool TweenTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director || !director->tweenDragActive || director->tweenDragFigureId == -1)
        return false;
    Director& d = *director;
    d.ensureDrawingRubberDragSnapshots();
    const QPointF c = event.scenePos - d.tweenDragPressPos;
    if (std::abs(c.x()) > 2.0 || std::abs(c.y()) > 2.0)
        d.tweenDragMoved = true;
    if (!d.tweenDragMoved) {
        d.tweenDragBlend = 0.0;
        d.tweenDragFigureLocation = d.tweenDragFromFigure.location;
        d.lastDragPoint = event.scenePos;
        return true;
    }
    const double e = std::min(std::abs(c.x()) / kFullBlendTravel, 1.0);
    d.tweenDragBlend = c.x() < 0.0 ? -e : e;
    if (e > 1e-4)
        applyTweenDragBlend(d, e, c.x() < 0.0, false);
    d.lastDragPoint = event.scenePos;
    return true;
}

bool TweenTool::onMouseRelease(const ToolInputEvent& event)
{
    if (!director || !director->tweenDragActive)
        return false;
    Director& d = *director;
    const double dx = event.scenePos.x() - d.tweenDragPressPos.x();
    const double b = std::min(std::abs(dx) / kFullBlendTravel, 1.0);
    d.tweenDragBlend = dx < 0.0 ? -b : b;
    if (d.tweenDragMoved && b > 1e-4) {
        Undo& undo = Undo::instance();
        bool chained = false;
        UndoStepPosition insertedPosition = UndoStepPosition::Alone;
        if (d.tweenDragOnTweenedFrame && d.isTweenedFrame(d.tweenDragFrame, d.activeLayer) &&
            !d.tweenDragKeyInserted) {
            const quint64 before = undo.historySerial();
            d.insertKeyframeAtTotalFrame(d.tweenDragFrame);
            d.tweenDragKeyInserted = true;
            const auto [base, offset] =
                d.getBaseFrameAndOffset(d.tweenDragFrame, d.activeLayer, true);
            d.tweenDragKeyframe = (base != -1 && offset == 0) ? base : d.currentFrame;
            // The new key and the blend written into it make one step of the history.
            if (undo.historySerial() != before && !undo.undos().empty()) {
                insertedPosition = chainBlendToLastStep(undo);
                chained = true;
            }
        } else if (d.tweenBridgeKeySerial != 0 && undo.historySerial() == d.tweenBridgeKeySerial &&
                   !undo.undos().empty()) {
            // The press made this in-between a key: the key and its blend are one gesture, so
            // one step of the history.
            insertedPosition = chainBlendToLastStep(undo);
            chained = true;
        }
        const quint64 beforeBlend = undo.historySerial();
        applyTweenDragBlend(d, b, dx < 0.0, true);
        if (chained) {
            undo.setUndoPosition(static_cast<int>(
                undo.historySerial() != beforeBlend ? UndoStepPosition::Last : insertedPosition));
        }
    } else if (d.tweenDragMoved) {
        revertTweenDragBlend(d);
    }
    restoreTweenDragOnions(d);
    d.clearTweenDrag();
    return true;
}

void TweenTool::onDeactivate()
{
    // Another tool chosen with the button still held: the release will go to that tool, so the
    // drag ends here, leaving the key as it was pressed.
    abandonDrag();
}

void TweenTool::abandonDrag()
{
    if (!director || !director->tweenDragActive)
        return;
    Director& d = *director;
    if (d.tweenDragMoved)
        revertTweenDragBlend(d);
    restoreTweenDragOnions(d);
    d.clearTweenDrag();
}
