// Stand-ins for operations of the drawing and selection tools that the canvas calls before those
// tools are in; each is replaced by the real one when it arrives.
#include "director/director.h"

// Pending: the bucket fill. Until it is in, a bucket click fills nothing.
bool Director::bucketFillAt(const QPointF&)
{
    return false;
}
