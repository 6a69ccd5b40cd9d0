/*
 * Answers the figure editing operations by forwarding each question to a Director and keeping no
 * scene state of its own, so a read always reflects the Director's present state. Layer edits go
 * through a live reference, while the selection is handed out as a copy and changed through
 * setters. Undo additions and messages bypass the Director and go to their own global services.
 */
#include "director/core/utilities_scene.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "seams/user_messages.h"

// The pointer may start null and be assigned later, but it must be set before any call that reads
// or writes the scene.
DirectorUtilitiesScene::DirectorUtilitiesScene(Director* director) : director(director)
{}

std::vector<Layer>& DirectorUtilitiesScene::sceneLayers()
{
    return director->layers;
}

int DirectorUtilitiesScene::sceneCurrentLayer() const
{
    return director->activeLayer;
}

int DirectorUtilitiesScene::sceneCurrentFrame() const
{
    return director->currentFrame;
}

std::vector<int> DirectorUtilitiesScene::sceneSelectedFigureIds() const
{
    return director->selectedFigures;
}

// Replaces the list alone: the active figure id stays as it was and may now lie outside the
// selection, which sceneGrabbedFigureId allows for.
void DirectorUtilitiesScene::setSceneSelectedFigureIds(const std::vector<int>& ids)
{
    director->selectedFigures = ids;
}

int DirectorUtilitiesScene::sceneGrabbedFigureId() const
{
    // The figure the press picked; a selection made elsewhere (a command, the timeline) has
    // none, and its first figure leads.
    if (director->isFigureSelected(director->activeFigureId))
        return director->activeFigureId;
    // With figures 3 and 5 selected and 7 still active, this gives 3; an empty selection gives -1.
    return director->selectedFigures.empty() ? -1 : director->selectedFigures.front();
}

int DirectorUtilitiesScene::sceneSelectedSegmentId() const
{
    return director->selectedSegment;
}

void DirectorUtilitiesScene::setSceneSelectedSegmentId(int id)
{
    director->selectedSegment = id;
}

bool DirectorUtilitiesScene::grabAngleOffsetActive() const
{
    return director->grabAngleValid;
}

// Returned whether or not it is valid, so ask grabAngleOffsetActive first.
double DirectorUtilitiesScene::grabAngleOffset() const
{
    return director->grabAngleOffset;
}

bool DirectorUtilitiesScene::soloRotateDragMode() const
{
    // The move tool's Solo Rotate option, or Shift with Alt held for the drag under way.
    return director->moveDragMode() == 2 || director->dragSoloRotate;
}

std::vector<int> DirectorUtilitiesScene::resolveCoMoveSegmentIds(const Figure& figure,
                                                                 int segmentId, bool ignore)
{
    return director->resolveCoMoveSegmentIds(figure, segmentId, ignore);
}

int DirectorUtilitiesScene::nextContentKeyframeAbs(int layerIndex, int frameKey)
{
    return director->nextContentKeyframeAbs(layerIndex, frameKey);
}

void DirectorUtilitiesScene::invalidateFigureInkCaches(int, int)
{
    // invalidateFigureDrawingCaches already reaches the Director and the canvas.
}

double DirectorUtilitiesScene::sceneLengthFromScreenPixels(double px) const
{
    // Without a canvas there is no zoom to apply, so 8 pixels count as 8 scene units.
    return director->viewer ? director->viewer->sceneLengthFromScreenPixels(px) : px;
}

void DirectorUtilitiesScene::appendExtraChangedFramesToPending(const std::vector<int>& keys,
                                                               const std::vector<Frame>& before,
                                                               const std::vector<Frame>& after)
{
    Undo::instance().appendExtraChangedFramesToPending(keys, before, after);
}

void DirectorUtilitiesScene::showMessage(const QString& text)
{
    installedUserMessages().showMessage(text);
}
