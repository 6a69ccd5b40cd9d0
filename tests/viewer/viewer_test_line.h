#pragma once

#include "model/figure.h"
#include "model/segment.h"

#include <QColor>
#include <QPointF>

// A figure for canvas tests: one straight segment from `start`, `length` units to the right and
// `width` units thick, in the colour.
inline Figure viewerTestLine(int id, const QPointF& start, double length, double width,
                             const QColor& colour)
{
    Figure f;
    f.id = id;
    f.location = start;
    f.color = colour;
    f.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(length, 0);
    s.thickness = width;
    s.setLengthAndAngle();
    f.addSegment(s);
    return f;
}
