// The edit marks the figure pass collects for a selected drawing: its anchors (the edit target's
// own highlighted), the handle lines of the target and its curve drawn at once; and the look pad
// of a clip segment.
#include "viewer/viewer.h"

#include "director/director.h"
#include "director/director_clip_display.h"
#include "drawing/drawing_ink_placement.h"
#include "drawing/drawing_spine.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Whether an anchor is the one the target selects: the same cubic, and the anchor kind itself,
// the start anchor of an out-handle, the end anchor of an in-handle, or either end of a curve.
bool editOverlayAnchorSelected(const DrawingStrokeEditTarget& t, const DrawingStrokeEditTarget& a)
{
    if (!t.isValid() || a.segmentId != t.segmentId || a.strokeIndex != t.strokeIndex ||
        a.contourIndex != t.contourIndex || a.cubicIndex != t.cubicIndex)
        return false;
    return a.kind == t.kind || (t.kind == 1 && a.kind == 0) || (t.kind == 2 && a.kind == 3) ||
           (t.kind == 4 && (a.kind == 0 || a.kind == 3));
}

} // namespace

void Viewer::drawFigureDrawingEditOverlays(QPainter& painter, const Figure& figure)
{
    if (!director)
        return;
    const DrawingStrokeEditTarget target = director->drawingStrokeEditTarget;
    // 1. Anchors.
    for (const DrawingStrokeEditAnchor& anchor : collectDrawingStrokeEditAnchors(figure)) {
        if (editOverlayAnchorSelected(target, anchor.target))
            strokeAnchorDotsLilac.push_back(anchor.point);
        else if (anchor.inHoleContour)
            cyanDots.push_back(anchor.point);
        else
            strokeAnchorDotsPurple.push_back(anchor.point);
    }
    if (!target.isValid())
        return;
    // 2. Handle lines: of the curve between its anchors, or of the anchor a handle belongs to.
    DrawingStrokeEditTarget anchorTarget = target;
    if (anchorTarget.kind == 1)
        anchorTarget.kind = 0;
    else if (anchorTarget.kind == 2)
        anchorTarget.kind = 3;
    const std::vector<QLineF> lines =
        target.kind == 4 ? collectDrawingStrokeEditSegmentHandleLines(figure, target)
                         : collectDrawingStrokeEditHandleLines(figure, anchorTarget);
    strokeHandleLines.insert(strokeHandleLines.end(), lines.begin(), lines.end());
    // 3. The target's curve, drawn now.
    const Segment* segment = figureDrawingSegment(figure, target.segmentId);
    if (!segment || target.strokeIndex >= static_cast<int>(segment->drawingStrokes.size()))
        return;
    const DrawingStroke& stroke =
        segment->drawingStrokes[static_cast<std::size_t>(target.strokeIndex)];
    const int contour = target.kind == 4 ? -1 : target.contourIndex;
    const std::vector<ThickCubic>* chain = nullptr;
    if (contour < 0)
        chain = &stroke.curves;
    else if (contour < static_cast<int>(stroke.holeContours.size()))
        chain = &stroke.holeContours[static_cast<std::size_t>(contour)];
    if (!chain || target.cubicIndex >= static_cast<int>(chain->size()))
        return;
    ThickCubic cubic = (*chain)[static_cast<std::size_t>(target.cubicIndex)];
    if (segmentUsesLocalInk(*segment)) {
        const DrawingInkPlacement placement =
            computeDrawingInkPlacement(figure, *segment, &Utilities::instance());
        cubic = drawingInkCubicLocalToWorld(placement, cubic, segment);
    }
    const QColor colour = target.kind == 4 ? QColor(Qt::green)
                          : contour < 0    ? QColor(Qt::yellow)
                                           : QColor(Qt::cyan);
    endStampNativePainting(painter);
    painter.save();
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cubicCenterlinePath(cubic));
    painter.restore();
}

void Viewer::placeLookPad(const Figure& figure, const Segment& segment, const QPointF& point)
{
    // 1.
    lookPadShown = true;
    lookPadFigureId = figure.id;
    lookPadSegmentId = segment.id;
    // 2.
    QPointF range(120.0, 120.0);
    if (director && segment.segGroupId >= 0)
        range = lookOffsetHalfRange(*director, segment.segGroupId);
    range = QPointF(std::max(range.x(), 1.0), std::max(range.y(), 1.0));
    lookPadRange = range;
    // 3. Sizes that stay the same on screen, with the camera's scale in camera views.
    const double s = effectiveZoom(); // the view scale, times the camera's in camera views
    const double size = std::max(8.0, 28.0 / std::max(s, 1e-6));
    const double minSide = 6.0 / std::max(s, 1e-6);
    // 4.
    const double ratio = range.x() / range.y();
    double halfWidth = size;
    double halfHeight = size;
    if (ratio >= 1.0)
        halfHeight = std::max(size / ratio, minSide);
    else
        halfWidth = std::max(ratio * size, minSide);
    lookPadRadii = QPointF(halfWidth, halfHeight);
    // 5. To the right of the point, at its height.
    lookPadCenter = point + QPointF(2.2 * std::max(halfWidth, halfHeight), 0.0);
}
