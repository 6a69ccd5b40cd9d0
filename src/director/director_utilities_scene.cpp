#include "director/director_utilities_scene.h"

#include "director/director.h"
#include "director/director_links.h"
#include "director/undo.h"
#include "model/figure.h"
#include "seams/user_messages.h"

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

void DirectorUtilitiesScene::setSceneSelectedFigureIds(const std::vector<int>& ids)
{
    director->selectedFigures = ids;
}

int DirectorUtilitiesScene::sceneGrabbedFigureId() const
{
    // The Director does not record the figure grabbed by the press yet (the selection editing
    // brings it); until then the first selected figure stands for it.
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

// The press handling that measures the grab offset comes with the selection editing; until then
// no offset is active.
bool DirectorUtilitiesScene::grabAngleOffsetActive() const
{
    return false;
}

double DirectorUtilitiesScene::grabAngleOffset() const
{
    return 0.0;
}

bool DirectorUtilitiesScene::soloRotateDragMode() const
{
    // The move tool's drag modes 1 "Rotate", 2 "Solo Rotate" and 3 "Free", one flag each.
    return director->moveDragModes[1];
}

std::vector<int> DirectorUtilitiesScene::resolveCoMoveSegmentIds(const Figure& figure,
                                                                 int segmentId, bool ignore)
{
    if (ignore || segmentId < 0)
        return {};
    return figure.findCoMoveGroup(segmentId).value_or(std::vector<int>{});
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
