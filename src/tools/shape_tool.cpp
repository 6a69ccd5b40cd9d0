/*
 * Drags out a rectangle from Director's press point and, on release, turns it into a closed stroke
 * of the current shape kind. The press clears the selection and the drag flag, moves set that
 * flag, and the release creates a figure only if it is set.
 */
#include "tools/shape_tool.h"

#include "director/core/director.h"
#include "drawing/stroke_paint_edits.h"
#include "geometry/stroke_model.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <cmath>

QPointF ShapeTool::cornerFor(const QPointF& press, const QPointF& pointer, bool square)
{
    if (!square)
        return pointer;
    // The longer side sets the square and each sign is kept: a drag of (30, -50) becomes (50,
    // -50).
    const QPointF d = pointer - press;
    const double s = std::max(std::abs(d.x()), std::abs(d.y()));
    // A zero component counts as positive, so a level drag grows downward.
    return press + QPointF(d.x() < 0.0 ? -s : s, d.y() < 0.0 ? -s : s);
}

bool ShapeTool::onMousePress(const ToolInputEvent&)
{
    if (!director)
        return false;
    director->selectedFigures.clear();
    director->selectedSegment = -1;
    director->pressDragged = false;
    return true;
}

bool ShapeTool::onMouseMove(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    d.lastDragPoint = cornerFor(d.pressPoint, event.scenePos, event.modifiers.shift);
    // Once set, the flag stays set for this press, even if the pointer returns.
    if (QLineF(d.pressPoint, d.lastDragPoint).length() > 0.5)
        d.pressDragged = true;
    return true;
}

bool ShapeTool::onMouseRelease(const ToolInputEvent& event)
{
    if (!director)
        return false;
    Director& d = *director;
    if (!d.pressStarted || !d.pressDragged)
        return true;
    // Normalising allows drags in any direction, since the width and height tests below need
    // positive sizes.
    const QRectF rect =
        QRectF(d.pressPoint, cornerFor(d.pressPoint, event.scenePos, event.modifiers.shift))
            .normalized();
    // Thin drags create nothing, even if long.
    if (rect.width() < 2.0 || rect.height() < 2.0)
        return true;
    DrawingStroke stroke;
    stroke.curves = d.buildShapeOutline(d.shapeKind, rect, d.shapePointRounding);
    if (stroke.curves.empty())
        return true;
    const ToolSettingsProfile& p = d.profile(SegmentGroup);
    setDrawingStrokeClosed(stroke, true);
    setDrawingStrokeThickness(stroke, d.shapeStrokeThicknessForRect(rect));
    setDrawingStrokeBrushSettings(stroke, p.ink.brush);
    d.applyToolColorLinksToDrawingStroke(stroke, SegmentGroup, false);
    ensureDrawingStrokeId(stroke);
    d.createShapeFigure(stroke);
    d.lastClicked = 2;
    return true;
}
