#include "drawing/drawing_ink_placement.h"

#include "model/segment.h"

bool segmentUsesLocalInk(const Segment& segment)
{
    return segment.inkLocalSpace && segment.inkRestBounds.width() > 1e-6 &&
           segment.inkRestBounds.height() > 1e-6;
}

double drawingInkSegmentThicknessFactor(const Segment& segment)
{
    if (!segment.drawingStrokes.empty() && segment.thickness > 1e-6)
        return segment.thickness;
    return 1.0;
}
