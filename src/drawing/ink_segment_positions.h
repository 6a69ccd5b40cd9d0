#pragma once

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPointF>

// Where the ink code reads segment tips and new segment ids from the geometry service. Until the
// service offers its segment geometry, tips are the straight sums of the scaled locations up the
// parent chain and new ids are one above the largest id.
namespace InkSegmentPositions {

QPointF straightTipPosition(const Figure& figure, const Segment& segment);
int nextSegmentIdFallback(const Figure& figure);

template <class U> QPointF tip(U& utilities, const Figure& figure, const Segment& segment)
{
    if constexpr (requires { utilities.getOffset(figure, segment, false); })
        return utilities.getOffset(figure, segment, false);
    else
        return straightTipPosition(figure, segment);
}

template <class U> int nextSegmentId(U& utilities, const Figure& figure)
{
    if constexpr (requires { utilities.getNextSegmentId(figure); })
        return utilities.getNextSegmentId(figure);
    else
        return nextSegmentIdFallback(figure);
}

} // namespace InkSegmentPositions
