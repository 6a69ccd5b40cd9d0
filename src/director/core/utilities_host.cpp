// The Director as the host of the geometry service: the scene state, canvas, pictures, clips and
// rubber drag records the hit tests, bounds and ink code of Utilities read.
#include "director/core/director.h"

#include "director/core/links.h"

#include <algorithm>

namespace {

void appendFigureIdsOfLayers(const std::vector<Layer>& layers, std::vector<int>& ids)
{
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            for (const Figure& figure : frame.figures)
                ids.push_back(figure.id);
}

} // namespace

int Director::hostCurrentFrame() const
{
    return currentFrame;
}

const Frame* Director::hostCurrentKeyframe() const
{
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return nullptr;
    const auto& frames = layers[static_cast<size_t>(activeLayer)].frames;
    const auto found = frames.find(currentFrame);
    return found == frames.end() ? nullptr : &found->second;
}

int Director::hostCurrentTool() const
{
    return currentTool;
}

bool Director::hostShowsMiddleHandles() const
{
    return drawMiddleDots;
}

bool Director::hostIsFigureSelected(int figureId) const
{
    return std::find(selectedFigures.begin(), selectedFigures.end(), figureId) !=
           selectedFigures.end();
}

void Director::hostClearSelectedSegment()
{
    selectedSegment = -1;
}

bool Director::hostHasCanvas() const
{
    return viewer != nullptr;
}

double Director::hostSceneLengthFromScreenPixels(double px) const
{
    return viewer ? viewer->sceneLengthFromScreenPixels(px) : px;
}

QRectF Director::hostCanvasRect() const
{
    return getCanvasRect();
}

bool Director::hostClipInkContains(const Figure& figure, const Segment& segment,
                                   const QPointF& point) const
{
    return viewer && viewer->clipSegmentInkContains(figure, segment, point);
}

QSize Director::hostImageGroupPictureSize(int imageGroupId, int imageIndex) const
{
    const int groupIndex = getImageGroupPosition(imageGroupId);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(imageGroups.size()))
        return QSize();
    const auto& ids = imageGroups[static_cast<size_t>(groupIndex)].ImageIds;
    if (imageIndex < 0 || imageIndex >= static_cast<int>(ids.size()))
        return QSize();
    const int position = getImagePosition(ids[static_cast<size_t>(imageIndex)]);
    if (position < 0 || position >= static_cast<int>(images.size()))
        return QSize();
    const QPixmap& picture = images[static_cast<size_t>(position)].pixmap;
    return picture.isNull() ? QSize() : picture.size();
}

const Group* Director::hostClipGroup(int clipId) const
{
    const int index = getGroupPosition(clipId);
    if (index < 0 || index >= static_cast<int>(groups.size()))
        return nullptr;
    return &groups[static_cast<size_t>(index)];
}

const std::pair<QPointF, QPointF>* Director::hostRubberDragWarpAnchors(int figureId,
                                                                       int segmentId) const
{
    return rubberDragWarpAnchors(figureId, segmentId);
}

const QPointF* Director::hostRubberDragChainAttachPoint(int figureId, int segmentId) const
{
    return rubberDragChainAttachPoint(figureId, segmentId);
}

const double* Director::hostRubberDragChainAttachFraction(int figureId, int segmentId) const
{
    return rubberDragChainAttachFraction(figureId, segmentId);
}

void Director::hostInvalidateFigureInk(int figureId)
{
    // The figure's bones moved: its world outlines go, and with them the canvas's GL stroke
    // meshes that the pose shapes.
    invalidateDrawingStrokePathCacheForFigure(activeLayer, figureId, true);
    invalidateDrawingStampCacheForFigure(activeLayer, figureId);
    invalidateStampPlacementCacheForFigure(activeLayer, figureId);
}

std::vector<int> Director::hostFigureIdsInUse() const
{
    std::vector<int> ids;
    appendFigureIdsOfLayers(layers, ids);
    // The scene's own layers while a clip or a character part is on the stage, and the levels of
    // the clip edits open around the current one, with what each clip held when its edit began.
    if (editingClip || characterWorkspaceActive)
        appendFigureIdsOfLayers(mainLayers(), ids);
    appendFigureIdsOfLayers(clipEditLayersBackup, ids);
    for (const ClipEditStackEntry& entry : clipEditStack) {
        appendFigureIdsOfLayers(entry.layers, ids);
        appendFigureIdsOfLayers(entry.layersBackup, ids);
    }
    for (const Group& clip : groups)
        appendFigureIdsOfLayers(clip.layers, ids);
    return ids;
}
