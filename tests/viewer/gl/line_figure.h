// The figure several canvas tests draw: one segment 20 units thick from scene (-80, 0) to
// (80, 0), figure id 7.
#pragma once

#include "model/figure.h"
#include "model/segment.h"

#include <QColor>

inline Figure horizontalLineFigure(const QColor& color)
{
    Figure line;
    line.id = 7;
    line.location = QPointF(-80, 0);
    line.color = color;
    line.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(160, 0);
    s.thickness = 20;
    s.setLengthAndAngle();
    line.addSegment(s);
    return line;
}
