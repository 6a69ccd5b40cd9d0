#pragma once
// The falling bodies the physics benches drop: a bone of a figure, a physics-enabled dynamic
// figure, and such a figure with two bones (60 across, then 40 down).
#include "model/figure.h"
#include "model/segment.h"

#include <QPointF>

inline Segment physicsBenchBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    return s;
}

inline Figure physicsBenchFigure(int id, QPointF at)
{
    Figure f;
    f.id = id;
    f.location = at;
    f.physicsEnabled = true;
    f.physicsBodyType = 1;
    return f;
}

inline Figure physicsBenchBody(int id, QPointF at)
{
    Figure f = physicsBenchFigure(id, at);
    f.addSegment(physicsBenchBone(1, -1, QPointF(60, 0)));
    f.addSegment(physicsBenchBone(2, 1, QPointF(0, 40)));
    return f;
}
