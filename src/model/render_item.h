#ifndef VK_MODEL_RENDER_ITEM_H
#define VK_MODEL_RENDER_ITEM_H

#include "model/stamp_centerline_sample.h"

#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QTransform>

#include <vector>

// The draw record of one segment: canvas positions of its joints and handles, the placement of
// its local paths, the stroked and filled paths and, for brush-stroke figures, a brush outline or
// stamp centre-line samples. Holds no references to the scene.
class RenderItem
{
public:
    RenderItem();
    RenderItem(const RenderItem& other);
    RenderItem& operator=(const RenderItem& other);
    ~RenderItem();

    // Local paths are placed by translating to `center` and rotating by `angle` degrees; an item
    // whose centre is (0, 0) and angle 0 holds canvas coordinates.
    QTransform localToCanvas() const;
    QPointF mapToCanvas(const QPointF& local) const;

    QPen pen;
    QPointF startPoint{-1.0, -1.0}; // start joint: the parent's tip, or the figure's location
    QPointF endPoint{0.0, 0.0};     // tip
    QPointF center{0.0, 0.0};
    QPointF midPoint{0.0, 0.0};
    QPointF handlePoint{0.0, 0.0};
    bool hasHandlePoint = false; // handlePoint is a real side handle (circles, round-cap curves)
    double angle = 0.0; // degrees
    double radius = 0.0;
    bool rubberChain = false;
    QPainterPath strokedPath;
    QPainterPath filledPath;
    QPainterPath brushOutline;
    bool hasBrushOutline = false;
    std::vector<StampCenterlineSample> stampCenterline;
    bool hasStampCenterline = false;
};

#endif // VK_MODEL_RENDER_ITEM_H
