// The edit marks the figure pass collects: the anchors of a selected drawing (the edit target's
// own highlighted), the handle lines of the target and its curve drawn at once; the joint dots,
// extra handles, picture markers and counters of segments; clip points and the look pad of a
// clip segment.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_space_map.h"
#include "geometry/stroke_model.h"
#include "geometry/utilities.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image_group.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "viewer/viewer_figure_pass_state.h"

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

// Tools under which a "Static" segment still shows its handles: edit, line, circle and fill.
bool editOverlayStaticHandlesTool(int tool)
{
    return tool == 1 || tool == 2 || tool == 3 || tool == 5;
}

// Whether a skin bone of the figure is bound to the segment.
bool editOverlaySkinBoneClaims(const Figure& figure, int segmentId)
{
    for (const Segment& s : figure.segments) {
        for (const SkinBone& bone : s.skinBones) {
            if (bone.id == segmentId)
                return true;
        }
    }
    return false;
}

// "n/count" for the frame or picture shown, counted from one; "Next" when none is set here.
QString editOverlayCounterText(int setting, int count)
{
    if (setting == -1)
        //: Beside a picture or clip segment with no picture or frame set at the playhead: it
        //: goes on to the next one.
        return Viewer::tr("Next");
    return QString::number(setting + 1) + QLatin1Char('/') + QString::number(count);
}

} // namespace

void Viewer::drawFigureDrawingEditOverlays(QPainter& painter, const Figure& figure)
{
    if (!director)
        return;
    // The target names parts of the first selected figure by ids every drawing numbers alike:
    // another selected drawing shows its anchors, but none of them is the target.
    const bool firstSelected =
        !director->selectedFigures.empty() && director->selectedFigures.front() == figure.id;
    const DrawingStrokeEditTarget target =
        firstSelected ? director->drawingStrokeEditTarget : DrawingStrokeEditTarget();
    // 1. Anchors.
    for (const DrawingStrokeEditAnchor& anchor : collectDrawingStrokeEditAnchors(figure)) {
        if (editOverlayAnchorSelected(target, anchor.target))
            selectedStrokeAnchorDots.push_back(anchor.point);
        else if (anchor.inHoleContour)
            handleDots.push_back(anchor.point);
        else
            strokeAnchorDots.push_back(anchor.point);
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
    QPainterPath curve;
    const DrawingStrokeSpaceMap map = buildDrawingStrokeSpaceMap(figure, target.segmentId);
    if (map.rubberActive) {
        // Ink bent along a rubber limb lies where the bend takes it, as the anchors and the
        // canvas show it; a bent cubic is no cubic, so its centre line is bent point by point.
        constexpr int kBentCurveSpans = 32;
        for (int i = 0; i <= kBentCurveSpans; ++i) {
            const QPointF p = drawingStrokeStorageToScene(
                map, evalThickCubic(cubic, double(i) / kBentCurveSpans));
            if (i == 0)
                curve.moveTo(p);
            else
                curve.lineTo(p);
        }
    } else {
        if (segmentUsesLocalInk(*segment)) {
            const DrawingInkPlacement placement =
                computeDrawingInkPlacement(figure, *segment, &Utilities::instance());
            cubic = drawingInkCubicLocalToWorld(placement, cubic, segment);
        }
        curve = cubicCenterlinePath(cubic);
    }
    const QColor colour = target.kind == 4 ? QColor(Qt::green)
                          : contour < 0    ? QColor(Qt::yellow)
                                           : QColor(Qt::cyan);
    endStampNativePainting(painter);
    painter.save();
    painter.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(curve);
    painter.restore();
}

void Viewer::collectSegmentEditOverlays(QPainter& painter, const Figure& figure,
                                        const Segment& segment, const RenderItem& item,
                                        const FigurePass& pass)
{
    Director* d = director;
    // A coverage pass only paints a clip's mask; the segment's visible pass collects its points.
    if (!d || paintPlaying || pass.onionSkin || pass.outlinePass || !pass.onActiveLayer ||
        clipCoveragePass)
        return;
    // Under "Drawings" segments cannot be picked: only a "Static" segment keeps its marks.
    if (!pass.editSubModeShowsA && !segment.isStatic)
        return;
    const bool handlesShown = !segment.isStatic || editOverlayStaticHandlesTool(pass.tool);
    const bool selectedSegment = pass.selectedFigure && segment.id == d->selectedSegment;
    const QPointF p = item.endPoint;

    // Joint dots.
    if (handlesShown) {
        if (!pass.selectedFigure) {
            unselectedJointDots.push_back(p);
        } else {
            if (segment.smart)
                smartJointDots.push_back(p);
            else if (selectedSegment)
                selectedJointDots.push_back(p);
            else
                handleDots.push_back(p);
            if (segment.anchor)
                anchorJointDots.push_back(p);
        }
    }

    // The extra handles of the selected segment.
    Utilities& utilities = Utilities::instance();
    if (selectedSegment && !utilities.segmentIsRubberChainMember(figure, segment)) {
        if (segment.bendy) {
            bendHandleDots.push_back(item.midPoint);
        } else if (!editOverlaySkinBoneClaims(figure, segment.id) && !item.rubberChain &&
                   !item.strokedPath.isEmpty()) {
            // A straight line has only its middle handle; the second side point exists for
            // circles and round-capped curves.
            ratioHandleDots.push_back(item.midPoint);
            if (item.hasHandlePoint)
                ratioHandleDots.push_back(item.handlePoint);
        }
    }

    // The selected segment in yellow over its shape.
    const bool brushDrawsIt = !figureHasDrawingStrokes(figure) &&
                              d->figureUsesBrushStroke(figure) &&
                              d->segmentContributesToFigureBrush(figure, segment);
    if (selectedSegment && pass.tool == kEditTool && !renderingToImage && !fillsShownDimmed() &&
        segment.drawingStrokes.empty() && !brushDrawsIt) {
        endStampNativePainting(painter);
        painter.save();
        QPen pen = figurePen;
        pen.setColor(Qt::yellow);
        painter.setBrush(Qt::NoBrush);
        if (segment.type == 1) {
            pen.setWidthF(figurePen.widthF() + 2.0);
            painter.translate(item.center);
            painter.rotate(item.angle);
        } else {
            pen.setWidthF(item.filledPath.isEmpty() ? figurePen.widthF() + 2.0 : 2.0);
        }
        painter.strokePath(item.strokedPath, pen);
        painter.restore();
    }

    // Picture markers and the picture counter.
    if (segment.imageGroupId == -1)
        return;
    if (clipSwapSelectMode())
        pictureMarkers.push_back({p, figure.id, segment.id, false});
    if (!selectedSegment)
        return;
    const int group = d->getImageGroupPosition(segment.imageGroupId);
    if (group < 0 || group >= static_cast<int>(d->imageGroups.size()))
        return;
    const int count =
        static_cast<int>(d->imageGroups[static_cast<std::size_t>(group)].ImageIds.size());
    if (count <= 1)
        return;
    const int setting =
        d->currentSegmentClipSettingAtPlayhead(currentDrawLayer, figure.id, segment.id, true);
    overlayLabels.push_back({p, editOverlayCounterText(setting, count)});
}

void Viewer::collectClipSegmentEditOverlays(Figure& figure, const Segment& segment,
                                            const FigurePass& pass, bool withLookPad)
{
    Director* d = director;
    if (!d || paintPlaying || pass.onionSkin || pass.outlinePass || !pass.onActiveLayer)
        return;
    if (!pass.editSubModeShowsA && !segment.isStatic)
        return;
    const QPointF p = Utilities::instance().getRenderItem(figure, segment).endPoint;
    if (!segment.isStatic || editOverlayStaticHandlesTool(pass.tool)) {
        if (pass.selectedFigure)
            clipPoints.push_back(p);
        else
            anchorJointDots.push_back(p);
    }
    const int position = d->getGroupPosition(segment.segGroupId);
    if (position < 0 || position >= static_cast<int>(d->groups.size()))
        return;
    const Group& group = d->groups[static_cast<std::size_t>(position)];
    if (pass.selectedFigure && segment.id == d->selectedSegment && group.duration() > 1) {
        const int setting =
            d->currentSegmentClipSettingAtPlayhead(currentDrawLayer, figure.id, segment.id, false);
        overlayLabels.push_back({p, editOverlayCounterText(setting, group.duration())});
    }
    if (withLookPad && !inGroupContent && !pass.fromSnapshot && !group.lookTargets.empty())
        placeLookPad(figure, segment, p);
}

void Viewer::placeLookPad(const Figure& figure, const Segment& segment, const QPointF& point)
{
    lookPadShown = true;
    lookPadFigureId = figure.id;
    lookPadSegmentId = segment.id;
    QPointF range(120.0, 120.0);
    if (director && segment.segGroupId >= 0)
        range = director->lookOffsetHalfRange(segment.segGroupId);
    range = QPointF(std::max(range.x(), 1.0), std::max(range.y(), 1.0));
    lookPadRange = range;
    // 3. Sizes that stay the same on screen, with the camera's scale in camera views.
    const double s = effectiveZoom(); // the view scale, times the camera's in camera views
    const double size = std::max(8.0, 28.0 / std::max(s, 1e-6));
    const double minSide = 6.0 / std::max(s, 1e-6);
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
