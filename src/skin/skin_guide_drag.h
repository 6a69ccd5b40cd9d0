#ifndef VK_SKIN_SKIN_GUIDE_DRAG_H
#define VK_SKIN_SKIN_GUIDE_DRAG_H

#include <QPointF>

// A drag of one guide-curve handle of a curved bone chain, with the linked handle of the
// neighbouring bone that follows it.
struct SkinGuideDrag
{
    bool active = false;
    bool moved = false;
    bool undoStarted = false;
    bool secondHandle = false;
    bool linkedCubic = false;
    bool linkedAtEnd = false;
    int figureId = -1;
    int boneId = -1;
    int linkedBoneId = -1;
    QPointF handle1{0.0, 0.0};
    QPointF handle2{0.0, 0.0};
    QPointF linkedHandle1{0.0, 0.0};
    QPointF linkedHandle2{0.0, 0.0};
    double linkedHandleDistance = 0.0;
};

#endif // VK_SKIN_SKIN_GUIDE_DRAG_H
