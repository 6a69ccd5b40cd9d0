// Stand-ins for operations of the drawing and selection tools that the canvas calls before those
// tools are in; each is replaced by the real one when it arrives.
#include "director/director.h"

// Pending: multi-stroke build sessions (scaled drawing segments widen the live stroke).
double Director::liveDrawingStrokePreviewWidthScale() const
{
    return 1.0;
}

// Pending: shape outlines (a thickness that grows with the shape's size).
double Director::shapeStrokeThicknessForRect(const QRectF&) const
{
    return profile(SegmentGroup).brush.thickness;
}
