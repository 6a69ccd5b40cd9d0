#pragma once

#include <QPointF>
#include <QRectF>

// What a figure covers, and the offset that moves the box's top-left corner to the origin.
struct FigureBoundingBox
{
    QRectF rect;
    QPointF originOffset{0.0, 0.0}; // the negated top-left of rect
};
