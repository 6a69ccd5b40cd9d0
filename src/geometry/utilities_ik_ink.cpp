// Keeping world-space ink with its bones while inverse kinematics rewrites segment angles and the
// figure's location directly. Local ink follows its spine by itself and is only invalidated.

#include "geometry/utilities.h"
#include "geometry/utilities_edit_internal.h"
#include "geometry/utilities_internal.h"

#include "geometry/drawing_ink_placement.h"
#include "model/figure.h"
#include "model/segment.h"

#include <cmath>

using namespace geometry_edit;

QHash<int, QPointF> Utilities::snapshotDrawingSpineEnds(const Figure& figure)
{
    QHash<int, QPointF> ends;
    for (const Segment& s : figure.segments)
        if (!s.polyfillMarker && !s.drawingStrokes.empty())
            ends.insert(s.id, segmentEndHandleWorldPoint(*this, figure, s));
    return ends;
}

void Utilities::syncDrawingInkAfterIk(Figure& figure, const QPointF& previousLocation,
                                      const QHash<int, QPointF>& spineEnds)
{
    if (spineEnds.isEmpty())
        return;
    bool changed = false;
    const QPointF delta = figure.location - previousLocation;
    if (delta.x() != 0.0 || delta.y() != 0.0) {
        translateWorldInk(*this, figure, delta, false);
        changed = true;
    }
    for (auto it = spineEnds.constBegin(); it != spineEnds.constEnd(); ++it) {
        const int at = figure.getSegmentPosition(it.key());
        if (at < 0)
            continue;
        Segment& s = figure.segments[static_cast<size_t>(at)];
        if (s.drawingStrokes.empty())
            continue;
        const QPointF expected = it.value() + delta;
        const QPointF tip = getOffset(figure, s, false);
        const double diff = std::abs(tip.x() - expected.x()) + std::abs(tip.y() - expected.y());
        if (diff <= 1e-6)
            continue;
        if (segmentUsesLocalInk(s)) {
            changed = true;
            continue;
        }
        // Ink bent by a rubber limb is placed by the rubber warp, not here.
        if (segmentHasRubberWarp(*this, figure, s))
            continue;
        const QPointF root = geometry_detail::segmentBase(*this, figure, s);
        mapSegmentInkForSpineMapping(*this, figure, s, root, expected, root, tip);
        changed = true;
    }
    if (changed)
        invalidateInk(*this, figure);
}
