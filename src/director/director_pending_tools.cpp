// Stand-ins for operations of the drawing and selection tools that the canvas calls before those
// tools are in; each is replaced by the real one when it arrives.
#include "director/director.h"

// Pending: double-click actions of the selection tools.
bool Director::resetBendIfMiddleHandleDoubleClick()
{
    return false;
}

// Pending: double-click actions of the selection tools.
bool Director::selectActiveSegmentBranch()
{
    return false;
}

// Pending: multi-stroke build sessions (scaled drawing segments widen the live stroke).
double Director::liveDrawingStrokePreviewWidthScale() const
{
    return 1.0;
}

// Pending: multi-stroke build sessions and stroke replace.
bool Director::cancelDrawingInkGesture()
{
    return false;
}

// Pending: shape outlines (a thickness that grows with the shape's size).
double Director::shapeStrokeThicknessForRect(const QRectF&) const
{
    return profile(SegmentGroup).brush.thickness;
}
