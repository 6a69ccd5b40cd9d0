// Selection on the canvas. The selection gestures arrive with the selection subsystem.
#include "director/director.h"

#include "drawing/drawing_spine.h"
#include "model/figure.h"

#include <algorithm>

// Drops from the selection whatever the active layer's keyframe at currentFrame no longer holds.
// Figures are pruned first, then segment pairs, then the single segment, which is checked against
// the first figure that survived.
void Director::verifyFigureSelection()
{
    const Frame* key = nullptr;
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size())) {
        const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
        auto it = frames.find(currentFrame);
        if (it != frames.end())
            key = &it->second;
    }
    // Without a keyframe exactly at currentFrame every figure counts as missing, which empties the
    // whole selection.
    const auto missing = [key](int figureId) { return !key || !key->findFigure(figureId); };
    // The order of the survivors is kept, so if the first figure is gone the next one becomes the
    // primary figure.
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
        // No null check is needed: a figure still in the list was found through key just above, so
        // both key and the figure exist.
        const Figure* primary = key->findFigure(selectedFigures.front());
        // If figure 3 was dropped and 5 is now first, a selectedSegment of 2 survives only if
        // figure 5 also has a segment 2.
        if (primary->getSegmentPosition(selectedSegment) < 0)
            selectedSegment = -1;
    }
    updateProperties();
}

// Identifies the active stroke by segment and stroke id, because an index can point at another
// stroke once the order changes. The pair can later be given to retargetActiveDrawingStrokeById.
// An empty string means no stroke was found.
QString Director::activeDrawingStrokeIdForUndo(int* segmentId) const
{
    if (segmentId)
        *segmentId = -1;
    int s = -1;
    int index = -1;
    if (selectedFigures.empty() || !resolveActiveDrawingStrokeReorderTarget(s, index))
        return QString();
    // This is set before the remaining lookups, so the segment may be filled in although the
    // returned id is empty; callers should judge by the id.
    if (segmentId)
        *segmentId = s;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return QString();
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    // Strokes are read from the keyframe named by displayedKeyframeForStrokes(), which need not be
    // currentFrame.
    const auto it = frames.find(displayedKeyframeForStrokes());
    if (it == frames.end())
        return QString();
    const Figure* figure = it->second.findFigure(selectedFigures.front());
    const Segment* segment = figure ? figureDrawingSegment(*figure, s) : nullptr;
    if (!segment || index >= static_cast<int>(segment->drawingStrokes.size()))
        return QString();
    return segment->drawingStrokes[static_cast<std::size_t>(index)].id;
}

// Finds the stroke with the given id and points the active index, the edit target and the
// transform box at its present position. If stroke "a" was at index 2 and now sits at 0, all that
// referred to it move to 0. When the stroke or its segment is not found, nothing changes.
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
    // The edit target follows only if it already lies on this segment.
    const bool targetHere =
        drawingStrokeEditTarget.isValid() && drawingStrokeEditTarget.segmentId == segmentId;
    // The box is matched by figure alone, so its segment is rewritten below along with its stroke
    // index.
    const bool boxHere = strokeTransformShown && strokeTransformFigureId == figureId;
    // When each index in use already agrees, returning here spares the box refresh and the cache
    // invalidation.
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
        // The box is refreshed only after its segment and stroke index are both set.
        refreshStrokeTransformBox(true);
    }
    if (viewer)
        viewer->invalidateDrawingStrokeGlCacheForFigure(figureId);
}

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
