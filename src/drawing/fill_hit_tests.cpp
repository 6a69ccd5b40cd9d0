/*
 * Turns a filled stroke into the rings it covers in the scene and tests a point against such
 * rings. The rings start out as the stroke's rest shape and get at most one mapping: the rubber
 * warp when the segment has one, otherwise the ink placement when that is active. The containment
 * test knows nothing of strokes, so its rings and its point must already share one space.
 */
#include "drawing/fill_hit_tests.h"

#include "drawing/drawing_ink_placement.h"
#include "drawing/stroke_fill_rings.h"
#include "drawing/stroke_overrides.h"
#include "geometry/rubber_centerline.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <QPainterPath>
#include <QPolygonF>

std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, Utilities* utilities)
{
    (void)unusedSmoothing;
    // The stroke's own rings stand in for the sampled fill ring builder (which adds the wobble)
    // until that builder exists.
    (void)wobble;
    if (!stroke.filled)
        return {};
    std::vector<std::vector<QPointF>> rings = restFillRingsFromDrawingStroke(
        stroke, drawingStrokeResolvedThickness(stroke, figure.thickness));
    // Ink that is not local needs no mapping. A null service takes the same exit, because the code
    // below dereferences it.
    if (!segmentUsesLocalInk(segment) || !utilities)
        return rings;
    if (utilities->drawingSegmentHasRubberWarp(figure, segment)) {
        DrawingRubberWarpParams params;
        if (utilities->buildDrawingRubberWarpParams(figure, segment, params)) {
            for (std::vector<QPointF>& ring : rings) {
                for (QPointF& p : ring)
                    p = Utilities::mapDrawingRubberWarpPoint(params, p);
            }
        }
        // A warped segment leaves here even when its parameters could not be built, with its rings
        // unmapped; it never goes on to the ink placement.
        return rings;
    }
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, segment, utilities);
    if (!placement.active)
        return rings;
    for (std::vector<QPointF>& ring : rings)
        ring = mapDrawingInkPlacementFillRing(placement, &segment, ring, 0.5);
    return rings;
}

std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, const Utilities* utilities)
{
    // The cast selects the other overload; without it this function would call itself without end.
    return worldFillRingsForStrokeHit(figure, segment, stroke, unusedSmoothing, wobble,
                                      const_cast<Utilities*>(utilities));
}

bool fillRingsContainScenePoint(const std::vector<std::vector<QPointF>>& rings,
                                const QPointF& point)
{
    if (rings.empty())
        return false;
    QPainterPath path;
    // The path's default odd-even rule would punch holes where rings overlap. Here an outer ring
    // counts +1 and a counter-wound hole -1, so the hole sums to 0 and is outside.
    path.setFillRule(Qt::WindingFill);
    for (const std::vector<QPointF>& ring : rings) {
        if (ring.size() < 3)
            continue;
        path.addPolygon(QPolygonF(ring.begin(), ring.end()));
        path.closeSubpath();
    }
    return !path.isEmpty() && path.contains(point);
}
