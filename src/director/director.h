#pragma once

#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <utility>
#include <vector>

class Utilities;
class ViewerInterface;

// The one controller of the running application. Only the state and the calls the geometry and
// drawing code rely on exist so far; the rest of the controller joins it with its own features.
class Director : public QObject
{
    Q_OBJECT

public:
    static Director& instance();
    ~Director() override;

    // Index positions by id, -1 when absent.
    int getGroupPosition(int groupId) const;
    int getImageGroupPosition(int imageGroupId) const;
    int getImagePosition(int imageId) const;

    // The key of the first frame after `frameKey` on that layer that is not a clip-only change;
    // `frameKey` itself when there is none or the layer index is out of range.
    int nextContentKeyframeAbs(int layerIndex, int frameKey) const;
    // The canvas rectangle in scene coordinates, centred on the scene origin.
    QRectF getCanvasRect() const;

    // Drop the cached drawing-stroke paths, stamps and stamp placements of a figure.
    void invalidateDrawingStrokePathCacheForFigure(int layerIndex, int figureId);
    void invalidateDrawingStampCacheForFigure(int layerIndex, int figureId);
    void invalidateStampPlacementCacheForFigure(int layerIndex, int figureId);

    // Clip editing: entering installs the stroke topology hooks, leaving clears them.
    void beginEditMovieClipGroup(int groupId);
    void finalizeEditGroup();
    bool morphBaseTopologyLocked() const;
    bool propagateMorphStrokeSplit(int figureId, int segmentId, int strokeIndex, int contourIndex,
                                   int cubicIndex, double& t);

    // What the current rubber drag recorded for a drawing segment when it began; null when no
    // drag is in progress or nothing was recorded for the segment.
    const std::pair<QPointF, QPointF>* rubberDragWarpAnchors(int figureId, int segmentId) const;
    const double* rubberDragChainAttachFraction(int figureId, int segmentId) const;
    const QPointF* rubberDragChainAttachPoint(int figureId, int segmentId) const;

    // Brings the scene state back to a fresh start in place (tests only).
    void resetState();

    std::vector<Layer> layers;
    int activeLayer = 0;
    int currentFrame = 0;
    int currentTool = 0;
    std::vector<int> selectedFigures;
    int selectedSegment = -1;
    std::vector<Group> groups;
    std::vector<Image> images;
    std::vector<ImageGroup> imageGroups;
    bool editingClip = false;
    int editedClipGroupId = -1;
    bool drawMiddleDots = true;
    bool soloRotateDragMode = false;
    bool grabAngleOffsetActive = false;
    double grabAngleOffset = 0.0;
    int sceneWidth = 1920;
    int sceneHeight = 1080;

    Utilities* utilities = nullptr;
    ViewerInterface* viewer = nullptr;

private:
    Director();
    void buildFirstLayer();
};
