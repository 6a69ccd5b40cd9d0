/*
 * Tells whether a segment has a rubber warp by trying to build its parameters.
 */
#include "geometry/utilities.h"

#include "geometry/rubber_centerline.h"
#include "model/figure.h"
#include "model/segment.h"

bool Utilities::drawingSegmentHasRubberWarp(const Figure& figure, const Segment& segment)
{
    // Discarded on return; only the build's success matters.
    DrawingRubberWarpParams scratch;
    return buildDrawingRubberWarpParams(figure, segment, scratch);
}
