#pragma once

#include <QPointF>

class Figure;
class Utilities;
struct Segment;

// A bone segment's own frame on the canvas: the segment-local coordinates its Bezier control
// points are stored in, x along the bone from its start joint.
struct SkinBoneFrame
{
    bool valid = false;
    QPointF origin;
    QPointF tip;
    QPointF axis;
    QPointF normal;
    double worldLength = 0.0;
    double localLength = 0.0;

    // A canvas point in segment-local coordinates.
    QPointF toLocal(const QPointF& canvas) const;
};

// Valid only with a geometry service and a bone of some length both on the canvas and stored.
SkinBoneFrame skinBoneFrame(const Figure& figure, const Segment& bone, const Utilities* utilities);
// The one child of the segment that some host includes as a bone; -1 for none or several.
int skinOnlyIncludedChild(const Figure& figure, int segmentId);
// Stores both inner handles of the bone's guide and marks its curve authored.
void skinSetBoneHandles(Segment& segment, const QPointF& cp1, const QPointF& cp2);
