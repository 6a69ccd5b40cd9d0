#include "geometry/utilities.h"

#include "model/figure.h"
#include "model/segment.h"

// Whether the rubber warp parameters of the segment can be built. Rubber limb centre lines are
// not available yet, so no segment's ink is rubber-warped.
bool Utilities::drawingSegmentHasRubberWarp(const Figure& /*figure*/, const Segment& /*segment*/)
{
    return false;
}
