// What the geometry service and the stroke code ask of Director: positions by id, the next
// content key, the canvas rectangle, ink cache invalidation, the stroke topology hooks of clip
// editing and the records of a rubber drag.
#include "director/director.h"

#include "director/director_links.h"
#include "drawing/stroke_model.h"

int Director::getImageGroupPosition(int imageGroupId) const
{
    for (size_t i = 0; i < imageGroups.size(); ++i) {
        if (imageGroups[i].GroupId == imageGroupId)
            return int(i);
    }
    return -1;
}

int Director::getImagePosition(int imageId) const
{
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].ImageId == imageId)
            return int(i);
    }
    return -1;
}

int Director::nextContentKeyframeAbs(int layerIndex, int frameKey) const
{
    if (layerIndex < 0 || size_t(layerIndex) >= layers.size())
        return frameKey;
    const auto& frames = layers[size_t(layerIndex)].frames;
    for (auto it = frames.upper_bound(frameKey); it != frames.end(); ++it) {
        if (!it->second.clipOnlyChange)
            return it->first;
    }
    return frameKey;
}

QRectF Director::getCanvasRect() const
{
    // The canvas keeps the scene size; without one the default scene is 1920 x 1080.
    const int w = viewer ? viewer->sceneWidth() : 1920;
    const int h = viewer ? viewer->sceneHeight() : 1080;
    return QRectF(-w / 2.0, -h / 2.0, w, h);
}

// Placeholders: the caches they drop arrive with the renderers.
void Director::invalidateStampPlacementCacheForFigure(int, int figureId)
{
    if (viewer)
        viewer->clearStampGlCacheForFigure(figureId);
}

void Director::beginEditMovieClipGroup(int groupId)
{
    // Placeholder: the clip's layers are not swapped in yet; only the stroke hooks are installed.
    editingClip = true;
    editedClipGroupId = groupId;
    setDrawingStrokeTopologyLock([this] { return morphBaseTopologyLocked(); });
    setDrawingStrokeSplitPropagator([this](int figureId, int segmentId, int strokeIndex,
                                           int contourIndex, int cubicIndex, double& t) {
        return propagateMorphStrokeSplit(figureId, segmentId, strokeIndex, contourIndex, cubicIndex,
                                         t);
    });
}

void Director::finalizeEditGroup()
{
    // Placeholder: only the clip-editing flags and the stroke hooks are reset.
    editingClip = false;
    editedClipGroupId = -1;
    setDrawingStrokeTopologyLock({});
    setDrawingStrokeSplitPropagator({});
}

bool Director::morphBaseTopologyLocked() const
{
    if (!editingClip || activeLayer < 0 || size_t(activeLayer) >= layers.size())
        return false;
    const auto& frames = layers[size_t(activeLayer)].frames;
    const auto it = frames.find(currentFrame);
    return it != frames.end() && !it->second.morphChannels.empty();
}

bool Director::propagateMorphStrokeSplit(int, int, int, int, int, double&)
{
    // Placeholder until morph channels can split their deltas: report that nothing was split.
    return false;
}

// Placeholders: rubber drags arrive with the editing tools; until then no drag is in progress.
const std::pair<QPointF, QPointF>* Director::rubberDragWarpAnchors(int, int) const
{
    return nullptr;
}

const double* Director::rubberDragChainAttachFraction(int, int) const
{
    return nullptr;
}

const QPointF* Director::rubberDragChainAttachPoint(int, int) const
{
    return nullptr;
}
