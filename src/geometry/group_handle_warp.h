#pragma once

#include <QPointF>

class Figure;
class Group;
struct Segment;

// Lays a clip's handle axis onto a group segment: turned onto the bone, scaled by the ratio of
// the lengths, stretched across by the segment's thickness, with the segment's flips.
struct GroupHandleWarp
{
    QPointF origin{0.0, 0.0}; // applied last
    double rotation = 0.0;    // degrees, applied before the translation
    double axisAngle = 0.0;   // degrees: the handle axis in the clip's coordinates
    double scaleAlong = 1.0;  // negative when flipped vertically
    double scaleAcross = 1.0; // its magnitude is used
    double thickness = 1.0;   // the clip's across factor (see groupClipAcrossFactor)
    bool valid = false;
};

// The across factor a clip is drawn with, from its segment's thickness already negated for a
// horizontal flip: a thickness of 0, infinite or not a number draws at 1 of its sign.
double groupClipAcrossFactor(double signedThickness);

// `valid` stays false when the clip has no size.
GroupHandleWarp computeGroupSegmentHandleWarp(const Figure& figure, const Segment& segment,
                                              const Group& group);
// An invalid warp returns the point unchanged.
QPointF mapGroupClipLocalToWorld(const GroupHandleWarp& warp, const QPointF& local);
