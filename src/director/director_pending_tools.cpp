// Stand-ins for operations of the drawing and selection tools that the canvas calls before those
// tools are in; each is replaced by the real one when it arrives.
#include "director/director.h"

// Pending: shape outlines (a thickness that grows with the shape's size).
double Director::shapeStrokeThicknessForRect(const QRectF&) const
{
    return profile(SegmentGroup).brush.thickness;
}

