// Parts of the clip scenes the canvas tests draw: a bone of a vector, and a figure that is one
// bar 10 thick; and where a scene point lands on the 1280 x 800 canvas of CanvasDrawFixture.
#pragma once

#include "model/figure.h"
#include "model/segment.h"

#include <QColor>
#include <QPoint>
#include <QPointF>

#include <cmath>

namespace cliptest {

inline Segment bone(int id, int parent, const QPointF& vector, double thickness)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = vector;
    s.thickness = thickness;
    s.setLengthAndAngle();
    return s;
}

inline Figure bar(int id, const QPointF& at, const QPointF& vector,
                  const QColor& color = QColor(220, 20, 20))
{
    Figure f;
    f.id = id;
    f.location = at;
    f.color = color;
    f.thickness = 1.0;
    f.addSegment(bone(1, -1, vector, 10.0));
    return f;
}

// The fit zoom 2.6: scene point (x, y) is widget pixel (640 + 2.6 x, 400 + 2.6 y).
inline QPoint canvasPixel(double x, double y)
{
    return QPoint(int(std::lround(640 + 2.6 * x)), int(std::lround(400 + 2.6 * y)));
}

} // namespace cliptest
