/*
 * Computes segment tips and new segment ids from the figure's own data, without the geometry
 * service.
 */
#include "drawing/ink_segment_positions.h"

#include <algorithm>

namespace InkSegmentPositions {

QPointF straightTipPosition(const Figure& figure, const Segment& segment)
{
    QPointF sum = figure.location + figure.scale * segment.location;
    int parent = segment.parent;
    // Bounded walk: a broken parent cycle must not hang the caller.
    for (size_t guard = 0; parent >= 0 && guard <= figure.segments.size(); ++guard) {
        const int index = figure.getSegmentPosition(parent);
        // A parent id that the figure does not hold ends the walk with the sum so far.
        if (index < 0)
            break;
        const Segment& p = figure.segments[size_t(index)];
        sum += figure.scale * p.location;
        parent = p.parent;
    }
    return sum;
}

int nextSegmentIdFallback(const Figure& figure)
{
    // An empty figure yields 1; ids 1, 4 and 2 yield 5, so gaps are not reused.
    int next = 1;
    for (const Segment& s : figure.segments)
        next = std::max(next, s.id + 1);
    return next;
}

} // namespace InkSegmentPositions
