#pragma once

// The rig the bind tool tests work on: bone entries, plain segments and one picture host with a
// chain of two bones.
#include "model/figure.h"
#include "model/segment.h"
#include "model/skin_bone.h"

#include <QPointF>

namespace skinrig {

inline SkinBone bone(int id, QPointF start, QPointF end, bool included = true)
{
    SkinBone b;
    b.id = id;
    b.start = start;
    b.end = end;
    b.included = included;
    return b;
}

inline Segment segment(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = location;
    s.setLengthAndAngle();
    return s;
}

// Figure 1 at the origin, scale 1. Host 10 shows a 40 x 200 picture whose centre line (20, 0) to
// (20, 200) lies on the host bone from (0, 0) to (0, 100): one picture pixel is half a unit. At
// rest bone 11 runs from (0, 100) to (100, 100) (UV (0.5, 1) to (5.5, 1)) and bone 12 on to
// (100, 200) (UV (5.5, 2)). Posed, bone 11 ends `lower` from its start and bone 12 `upper` from
// its own.
inline Figure riggedFigure(QPointF lower, QPointF upper)
{
    Figure figure;
    figure.id = 1;
    Segment host = segment(10, -1, {0, 100});
    host.imageGroupId = 0;
    host.hasPicture = true;
    host.picture = QPointF(0, 100);
    host.skinBones = {bone(10, {0.5, 0}, {0.5, 1}), bone(11, {0.5, 1}, {5.5, 1}),
                      bone(12, {5.5, 1}, {5.5, 2})};
    figure.addSegment(host);
    figure.addSegment(segment(11, 10, lower));
    figure.addSegment(segment(12, 11, upper));
    return figure;
}

} // namespace skinrig
