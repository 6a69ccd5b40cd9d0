// The mode switches and one-shot commands of the options bar: connected drawing, the move
// tool's drag modes, the edit tool's selection mode and anchor commands, attach and join. None
// of them is kept in the settings; each program start begins with all of them off.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/utilities.h"
#include "model/figure.h"

namespace {

constexpr int kModeEditTool = 1;

} // namespace

void Director::topBarDrawTogetherClicked()
{
    if (drawTogether || multiStrokeFigureId != -1) {
        endMultiStrokeFigureBuild();
        return;
    }
    drawTogether = true;
    // A segment kept from a session that a stroke replace ended belongs to that session's figure,
    // not to the one this session's first stroke makes.
    multiStrokeSegmentId = -1;
    emit multiStrokeBuildSessionChanged();
}

void Director::topBarMoveDragModeChanged(int index)
{
    moveDragModes = {index == 1, index == 2, index == 3};
    updateTopBar();
}

void Director::topBarEditSelectionModeChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    editSelectionMode = index;
    if (topBar)
        topBar->setEditSelectionModeState(index);
    updateViews(false);
}

void Director::topBarEditAnchorCommand(int command)
{
    const DrawingStrokeEditTarget& target = drawingStrokeEditTarget;
    if (command < 0 || command > 2 || currentTool != kModeEditTool || target.segmentId < 0 ||
        target.strokeIndex < 0 || target.cubicIndex < 0 || target.kind < 0 || target.kind > 3 ||
        selectedFigures.size() != 1)
        return;
    const Frame* frame = currentKeyframeFrame();
    if (!frame || !frame->findFigure(selectedFigures.front()))
        return;
    if (!applyDrawingStrokeAnchorCommandToTarget(command))
        return;
    // The handle's anchor stays selected: a broken or rebuilt handle may sit elsewhere now.
    drawingStrokeEditTarget = drawingStrokeEditAnchorForTarget(drawingStrokeEditTarget);
    drawingEditStrokeSnapshots.clear();
    strokeEditDragStarted = false;
    updateProperties();
}

void Director::topBarAttachFigureModeChanged(bool on)
{
    if (!on) {
        attachFigureMode = false;
        attachSourceFigureId = -1;
        updateTopBar();
        return;
    }
    joinFiguresMode = false;
    joinSourceFigureId = -1;
    const int attached = getAttachedFigureForSelection();
    if (attached == -1) {
        attachFigureMode = true;
        updateTopBar();
        return;
    }
    // The button reads "Detach Figure" here: it frees the figure hanging from the selection.
    if (Frame* frame = currentKeyframeFrame()) {
        Undo& undo = Undo::instance();
        const bool opened = !undo.isPending();
        if (opened)
            undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
        if (Figure* figure = frame->findFigureMutable(attached)) {
            Utilities::instance().clearAttachedFigure(*figure);
            buildRenderItems(*frame, activeLayer, attached, false);
            updateThumbnail(currentFrame);
            undo.finalizeFrameChangeUndo(*frame);
            updateViews(false);
            updateProperties();
            setSceneDirty();
        } else if (opened) {
            undo.discardPending();
        }
    }
    attachFigureMode = false;
    attachSourceFigureId = -1;
    updateTopBar();
}

void Director::topBarJoinFiguresModeChanged(bool on)
{
    if (on) {
        attachFigureMode = false;
        attachSourceFigureId = -1;
    } else {
        joinSourceFigureId = -1;
    }
    joinFiguresMode = on;
    updateTopBar();
}
