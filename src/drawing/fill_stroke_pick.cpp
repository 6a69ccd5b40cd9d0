/*
 * Finds the filled stroke under a point by walking segments and their strokes from last to first,
 * so the first hit is the topmost one and ends the search. Rings are built one stroke at a time,
 * and only until that hit.
 */
#include "drawing/fill_stroke_pick.h"

#include "geometry/fill_hit_tests.h"
#include "model/figure.h"

DrawingStrokeFillPick findTopmostDrawingFillStrokePick(const Figure& figure, const QPointF& point,
                                                       const StrokeWobbleParams* wobble,
                                                       Utilities* utilities)
{
    for (auto seg = figure.segments.rbegin(); seg != figure.segments.rend(); ++seg) {
        // The index is signed so that an empty stroke list starts at -1 and is skipped.
        for (int i = int(seg->drawingStrokes.size()) - 1; i >= 0; --i) {
            const DrawingStroke& stroke = seg->drawingStrokes[std::size_t(i)];
            if (!stroke.filled)
                continue;
            const auto rings = worldFillRingsForStrokeHit(
                figure, *seg, stroke, figure.drawingStrokeSmoothing, wobble, utilities);
            if (fillRingsContainScenePoint(rings, point))
                return {seg->id, i};
        }
    }
    return {};
}
