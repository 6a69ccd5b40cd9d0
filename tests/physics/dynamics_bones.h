#pragma once

#include "model/segment.h"

#include <QPointF>

namespace dynbones {

// A bone from its parent's tip (or the figure's location) to `location` past it.
inline Segment bone(int id, int parent, QPointF location, bool dynamic, double weight = 8.0)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    s.dynamics = dynamic;
    s.dynamicsWeight = weight;
    return s;
}

} // namespace dynbones
