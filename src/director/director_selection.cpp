// Selection on the canvas. The selection gestures arrive with the selection subsystem.
#include "director/director.h"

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
    const auto missing = [key](int figureId) { return !key || !key->findFigure(figureId); };
    selectedFigures.erase(std::remove_if(selectedFigures.begin(), selectedFigures.end(), missing),
                          selectedFigures.end());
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
    updateProperties();
}

QString Director::activeDrawingStrokeIdForUndo(int* segmentId) const
{
    if (segmentId)
        *segmentId = -1;
    return QString();
}

void Director::retargetActiveDrawingStrokeById(int, const QString&)
{}

void Director::cancel(bool)
{
    // Placeholder: the gestures it ends arrive with selection and figure editing.
}

void Director::bringFront(bool)
{}

void Director::bringForward(bool)
{}

void Director::sendBack(bool)
{}

void Director::sendBackward(bool)
{}

// Placeholders: moving the selection arrives with selection and figure editing.

void Director::snapLeft(bool)
{}

void Director::snapRight(bool)
{}

void Director::snapUp(bool)
{}

void Director::snapDown(bool)
{}

void Director::slideSmallLeft(bool)
{}

void Director::slideSmallRight(bool)
{}

void Director::slideSmallUp(bool)
{}

void Director::slideSmallDown(bool)
{}

void Director::nudgeSmallLeft(bool)
{}

void Director::nudgeSmallRight(bool)
{}

void Director::nudgeSmallUp(bool)
{}

void Director::nudgeSmallDown(bool)
{}

void Director::nudgeLeft(bool)
{}

void Director::nudgeRight(bool)
{}

void Director::nudgeUp(bool)
{}

void Director::nudgeDown(bool)
{}

void Director::nudgeBigLeft(bool)
{}

void Director::nudgeBigRight(bool)
{}

void Director::nudgeBigUp(bool)
{}

void Director::nudgeBigDown(bool)
{}

// Figure and segment editing commands: they arrive with the figure-editing subsystem and leave
// the scene as it is until then.
void Director::newVrel(bool)
{}
void Director::dupAndMirrorBranch(bool)
{}
void Director::mirrorBranch(bool)
{}
void Director::duplicateBranch(bool)
{}
void Director::duplicateSegment(bool)
{}
void Director::linkSelectedTips()
{}
void Director::unlinkSelectedTips()
{}
void Director::flipSegV(bool)
{}
void Director::flipSegH(bool)
{}
void Director::flipH(bool)
{}
void Director::flipV(bool)
{}
void Director::changeCurveType(bool)
{}
void Director::changeSegmentType(bool)
{}
void Director::splitSegment(bool)
{}
void Director::makeRubberLimb(bool)
{}
