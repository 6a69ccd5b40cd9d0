/*
 * Turns drawing strokes into painter paths: one outline for a whole figure with line widths
 * applied, and the bounds of a filled stroke from its curves alone. Both rest on spanPath, which
 * chains cubics into subpaths.
 */
#include "drawing/drawing_ink_services.h"

#include "drawing/stroke_overrides.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPainterPathStroker>

namespace {

QPainterPath spanPath(const std::vector<ThickCubic>& chain)
{
    QPainterPath path;
    for (const ThickCubic& c : chain) {
        // A cubic that does not start where the last one ended opens a new subpath, so gaps in the
        // chain are not bridged.
        if (path.isEmpty() || path.currentPosition() != c.p0)
            path.moveTo(c.p0);
        path.cubicTo(c.cp1, c.cp2, c.p3);
    }
    return path;
}

QPainterPath strokeOutline(const Figure& figure, const DrawingStroke& stroke)
{
    QPainterPath centre = spanPath(stroke.curves);
    for (const auto& hole : stroke.holeContours)
        centre.addPath(spanPath(hole));
    if (centre.isEmpty())
        return centre;
    const double width = drawingStrokeResolvedThickness(stroke, figure.thickness) * figure.scale;
    QPainterPath outline = centre;
    if (width > 0.0) {
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        outline = stroker.createStroke(centre);
        // The stroker covers only a band along the edge, so the interior of a filled stroke has to
        // be added.
        if (stroke.filled)
            outline.addPath(centre);
    }
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

} // namespace

QPainterPath buildDrawingOutlineFromFigure(const Figure& figure, double)
{
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    for (const Segment& s : figure.segments) {
        for (const DrawingStroke& stroke : s.drawingStrokes)
            outline.addPath(strokeOutline(figure, stroke));
    }
    return outline;
}

// Neither line width nor hole contours enter these bounds.
QRectF filledDrawingStrokeWorldPaintBounds(const Figure&, const Segment&,
                                           const DrawingStroke& stroke, double, Utilities*)
{
    return spanPath(stroke.curves).boundingRect();
}
