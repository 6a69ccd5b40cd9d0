/*
 * Holds the value semantics of a draw record and the mapping from its local paths to the canvas,
 * which depends only on `center` and `angle`.
 */
#include "model/render_item.h"

RenderItem::RenderItem() = default;

RenderItem::RenderItem(const RenderItem& other) = default;

RenderItem& RenderItem::operator=(const RenderItem& other)
{
    if (this == &other)
        return *this;
    // The assignment is written by hand while the copy constructor is defaulted: a new field must
    // be added here too, or assigned items keep their old value.
    pen = other.pen;
    startPoint = other.startPoint;
    endPoint = other.endPoint;
    center = other.center;
    midPoint = other.midPoint;
    handlePoint = other.handlePoint;
    hasHandlePoint = other.hasHandlePoint;
    angle = other.angle;
    radius = other.radius;
    rubberChain = other.rubberChain;
    strokedPath = other.strokedPath;
    filledPath = other.filledPath;
    brushOutline = other.brushOutline;
    hasBrushOutline = other.hasBrushOutline;
    stampCenterline = other.stampCenterline;
    hasStampCenterline = other.hasStampCenterline;
    return *this;
}

RenderItem::~RenderItem() = default;

QTransform RenderItem::localToCanvas() const
{
    QTransform t;
    // Qt applies the later call to the point first, so it is rotated, then moved: centre (100,
    // 50), angle 90, local (10, 0) gives (100, 60).
    t.translate(center.x(), center.y());
    t.rotate(angle);
    return t;
}

QPointF RenderItem::mapToCanvas(const QPointF& local) const
{
    return localToCanvas().map(local);
}
