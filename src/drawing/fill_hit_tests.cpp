#include "drawing/fill_hit_tests.h"

#include "drawing/stroke_fill_rings.h"
#include "drawing/stroke_overrides.h"
#include "model/figure.h"

#include <QPainterPath>
#include <QPolygonF>

std::vector<std::vector<QPointF>>
worldFillRingsForStrokeHit(const Figure& figure, const Segment& segment,
                           const DrawingStroke& stroke, double unusedSmoothing,
                           const StrokeWobbleParams* wobble, const Utilities* utilities)
{
    // Interim: the stroke's own rings without wobble, rubber warp or placement. World ink is in
    // scene coordinates already; local ink comes back in its rest space until the sampled fill
    // ring builder and the segment spine are available to place it.
    (void)segment;
    (void)unusedSmoothing;
    (void)wobble;
    (void)utilities;
    if (!stroke.filled)
        return {};
    return restFillRingsFromDrawingStroke(stroke,
                                          drawingStrokeResolvedThickness(stroke, figure.thickness));
}

bool fillRingsContainScenePoint(const std::vector<std::vector<QPointF>>& rings,
                                const QPointF& point)
{
    if (rings.empty())
        return false;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const std::vector<QPointF>& ring : rings) {
        if (ring.size() < 3)
            continue;
        path.addPolygon(QPolygonF(ring.begin(), ring.end()));
        path.closeSubpath();
    }
    return !path.isEmpty() && path.contains(point);
}
