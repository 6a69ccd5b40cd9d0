// The figure draw pass: one figure onto a painter, stage by stage (stamp hand-over, text, location
// dot, outline pass, fill, polyfill preview, brush strokes, ink edit marks, the segments in their
// stored order, and the closing overlays of clips).
#include "textures/fill_paint_drawing.h"
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/fill_paint_data.h"
#include "model/segment.h"
#include "textures/brush_textures.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/viewer_figure_bounds.h"
#include "viewer/viewer_figure_pass_state.h"

#include <QFont>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

bool figureHasStampBrush(const Figure& figure, const StrokeBrushSettings& brush)
{
    if (isStampBrushIndex(brush.index))
        return true;
    for (const Segment& s : figure.segments) {
        for (const DrawingStroke& stroke : s.drawingStrokes) {
            if (isStampBrushIndex(drawingStrokeResolvedBrushTexture(stroke, brush)))
                return true;
        }
    }
    return false;
}

// The segment with that id, or null.
const Segment* figurePassSegment(const Figure& figure, int id)
{
    const int position = figure.getSegmentPosition(id);
    return position < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(position)];
}

// The clip host of a segment that clips to its parent: the explicit target when it names another
// existing segment, else the nearest ancestor that clips its children, else the first ancestor.
const Segment* figurePassClipHost(const Figure& figure, const Segment& segment)
{
    if (segment.clipTargetId >= 0 && segment.clipTargetId != segment.id) {
        if (const Segment* target = figurePassSegment(figure, segment.clipTargetId))
            return target;
    }
    const Segment* first = nullptr;
    const Segment* at = &segment;
    // A damaged file may hold a parent loop: never walk more links than there are segments.
    for (std::size_t steps = 0; steps < figure.segments.size(); ++steps) {
        const Segment* parent = at->parent < 0 ? nullptr : figurePassSegment(figure, at->parent);
        if (!parent)
            break;
        if (!first)
            first = parent;
        if (parent->clipsChildren)
            return parent;
        at = parent;
    }
    return first;
}

void paintText(QPainter& painter, const Figure& figure, const Viewer::FigurePass& pass,
               const QPen& pen, bool keepColours, const QColor& onionColour)
{
    const QFont font = textFigureCanvasFont(figure, pass.scale);
    painter.setPen(pen);
    painter.setFont(font);
    painter.translate(pass.location);
    painter.rotate(figure.rotation);
    if (pass.onionSkin) {
        QPen onionPen = pen;
        onionPen.setColor(keepColours ? figure.getColor() : onionColour);
        painter.setPen(onionPen);
        painter.drawText(QPointF(0.0, 0.0), figureShownText(figure));
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addText(QPointF(0.0, 0.0), font, figureShownText(figure));
    const QRectF bounds = path.boundingRect();
    if (figure.strokeText) {
        GradientData strokePaint = figure.getTextStrokeGradient();
        if (strokePaint.stops.empty())
            strokePaint = GradientData::solid(strokePaint.primaryColor());
        const int width = wholePenWidth(figure.textStrokeWidth * figure.scale);
        painter.strokePath(path, QPen(strokePaint.toBrush(bounds), width, Qt::SolidLine,
                                      Qt::RoundCap, Qt::RoundJoin));
    }
    GradientData fillPaint = figure.getTextGradient();
    if (fillPaint.stops.empty())
        fillPaint = GradientData::solid(figure.getColor());
    painter.fillPath(path, fillPaint.toBrush(bounds));
}

} // namespace

bool Viewer::shouldApplyWobble() const
{
    if (renderingToImage || fxPreviewShown)
        return true;
    return previewFrameShown;
}

void Viewer::endStampNativePainting(QPainter& painter)
{
    if (!stampNativePaintingOpen)
        return;
    painter.endNativePainting();
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        QOpenGLFunctions* f = context->functions();
        f->glEnable(GL_BLEND);
        f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    stampNativePaintingOpen = false;
}

void Viewer::drawFigure(QPainter& painter, Figure& figure, bool onionSkin, bool onActiveLayer,
                        bool outlinePass, bool fromSnapshot, int onlySegmentId)
{
    Director* d = director;
    Utilities& utilities = Utilities::instance();
    const bool wholeFigure = onlySegmentId < 0;

    // Stage 1: a stamp brush may keep native painting open across figures of the same brush.
    FigurePass pass;
    pass.onionSkin = onionSkin;
    pass.onActiveLayer = onActiveLayer;
    pass.outlinePass = outlinePass;
    pass.fromSnapshot = fromSnapshot;
    pass.onlySegmentId = onlySegmentId;
    if (!onionSkin)
        pass.brush = figure.figureBrush;
    pass.usesStampBrush = !onionSkin && figureHasStampBrush(figure, pass.brush);
    pass.perStrokeStamps = !onionSkin && figureHasDrawingStrokes(figure) && d &&
                           d->figureDrawingUsesPerStrokeStampStyle(figure);
    if (!pass.usesStampBrush) {
        endStampNativePainting(painter);
        stampNativePaintingBrush = -1;
    } else {
        if (stampNativePaintingBrush >= 0 && stampNativePaintingBrush != figure.figureBrush.index &&
            !pass.perStrokeStamps && stampNativePaintingOpen) {
            endStampNativePainting(painter);
            stampNativePaintingBrush = -1;
        }
        if (!pass.perStrokeStamps)
            stampNativePaintingBrush = figure.figureBrush.index;
    }
    setPainterTransform(painter, false);

    // Stage 2: the values every stage reads.
    // The edit tool shows only the marks its selection mode can pick: "Drawings" hides the
    // segment marks (location dots, joints), "Segments" the drawing anchors and handles.
    const bool editTool = d && d->currentTool == kEditTool;
    pass.editSubModeShowsA = !editTool || d->editSelectionMode != 2;
    pass.editSubModeShowsB = !editTool || d->editSelectionMode != 1;
    pass.scale = figure.scale * groupWarpPenScale();
    pass.penColour =
        outlinePass ? figure.getTextStrokeGradient().primaryColor() : figure.getColor();
    if (inGroupContent && !groupWarpBendsGeometry())
        pass.groupThicknessDivisor = std::max(std::abs(groupInstanceThicknessScale()), 0.0001);
    if (outlinePass)
        pass.outlineWidth = figure.textStrokeWidth * pass.scale / pass.groupThicknessDivisor;
    pass.location = figure.location;
    pass.selectedFigure = std::find(selectionSnapshot.begin(), selectionSnapshot.end(),
                                    figure.id) != selectionSnapshot.end();
    pass.tool = paintPlaying ? -1 : (d ? d->currentTool : -1);
    pass.hasRealSegment = std::any_of(figure.segments.begin(), figure.segments.end(),
                                      [](const Segment& s) { return !s.polyfillMarker; });
    tempRootShown = figure.tempRootSegment != -1;
    painter.setPen(figurePen);
    if (!onionSkin)
        figurePen.setColor(pass.penColour);

    // Stage 3: a text figure.
    if (!clipCoveragePass && !pass.hasRealSegment && !outlinePass && !inClipChildContentPass &&
        !figure.text.isEmpty()) {
        paintText(painter, figure, pass, figurePen, onionKeepsOwnColors, onionTintColor);
        setPainterTransform(painter, false);
    }

    // Stage 4: the location dot.
    if (!paintPlaying && !onionSkin && onActiveLayer && pass.editSubModeShowsA) {
        if (figure.attachedFigure == -1)
            locationDots.push_back(pass.location);
        else
            attachedLocationDots.push_back(pass.location);
    }

    // Stage 5: the outline pass lies under everything the main pass draws.
    if (!clipCoveragePass && !inClipChildContentPass && !onionSkin && !outlinePass &&
        figure.strokeText && !figure.segments.empty()) {
        drawFigure(painter, figure, false, false, true, false, -1);
        figurePen.setCapStyle(Qt::RoundCap);
    }

    // Stage 6: the figure fill.
    // The bucket's mask holds what bounds a region: fills are left out, so a click inside one
    // can still find the smaller region its ink encloses.
    const bool bucketRegionRender = director && director->bucketMaskPass;
    if (!inClipChildContentPass && wholeFigure && !postChildrenOverlayPass && !onionSkin &&
        !outlinePass && !bucketRegionRender && !rubberSlabRepeatPass && figure.filled) {
        const bool inked = figureHasDrawingStrokes(figure);
        const bool skip = inked ? figure.fillPath.isEmpty() : utilities.isAllCircles(figure);
        if (!skip) {
            FillPaintData paint = figure.fillPaintData();
            if (paint.gradient.stops.empty())
                paint.gradient = GradientData::solid(figure.getFillColor());
            if (fillsShownDimmed())
                capGradientStopAlpha(paint.gradient);
            figurePen.setWidthF(0.0);
            figurePen.setColor(Qt::transparent);
            painter.setPen(figurePen);
            QPainterPath path = figure.fillPath;
            // Bent content bends its fill with its outline. The fill of a drawing follows its
            // ink, which is bent as finely; any other fill is bent finely when nothing moves and
            // edged with a hairline so that it meets its bent outline without a seam.
            const bool warped = groupWarp.active;
            if (warped) {
                if (inked) {
                    path = mapGroupWarpFilledPath(path, true, 0.0);
                } else {
                    const bool coarse = groupWarpMoment().coarse();
                    path = mapGroupWarpFilledPath(path, coarse, 0.0);
                    if (!coarse)
                        path = unitePathWithHairline(path);
                }
            }
            const bool warpedFromInk = warped && inked;
            QRectF bounds = path.boundingRect();
            if (bounds.width() <= 0.0 || bounds.height() <= 0.0)
                bounds = path.controlPointRect();
            // The mapped path is in its final place: the ink renderer must not bend it again.
            const bool drawnOnGpu = !figure.fillPathNotUnified && !warpedFromInk &&
                                    stampGlSupportedForPainter(painter) &&
                                    drawFigureFillGl(painter, figure, path, paint, bounds, warped);
            if (drawnOnGpu) {
                endStampNativePainting(painter);
            } else {
                // The GL fill anchors a texture at the middle of the fill; so does the painter.
                const QPointF pivot = paint.texture.index >= 1 && !path.boundingRect().isEmpty()
                                          ? path.boundingRect().center()
                                          : QPointF();
                painter.save();
                painter.translate(pivot);
                bounds.translate(-pivot);
                QPainterPath winding = path.translated(-pivot);
                winding.setFillRule(Qt::WindingFill);
                if (figure.fillPathNotUnified) {
                    // Pieces never united are filled one fill polygon at a time. (Qt joins
                    // subpaths whose bounds meet into one polygon, so the winding rule above
                    // is what keeps same-wound overlaps covered.)
                    for (const QPolygonF& polygon : winding.toFillPolygons(QTransform())) {
                        QPainterPath piece;
                        piece.setFillRule(Qt::WindingFill);
                        piece.addPolygon(polygon);
                        fillPathWithPaint(paint, painter, piece, bounds);
                    }
                } else {
                    fillPathWithPaint(paint, painter, winding, bounds);
                }
                painter.restore();
            }
        }
    }

    // Stage 7: the polyfill under construction, on the first selected figure while the fill
    // tool builds one; and where the current polyfill's boundary starts.
    pass.polyfillStartSegmentId = -2;
    constexpr int kFillTool = 5;
    const bool fillToolOnFirstSelected =
        d && d->currentTool == kFillTool && !paintPlaying && !onionSkin && !outlinePass &&
        !inGroupContent && currentDrawLayer == d->activeLayer && !d->selectedFigures.empty() &&
        d->selectedFigures.front() == figure.id;
    if (fillToolOnFirstSelected) {
        if (d->pendingFillActive && !postChildrenOverlayPass && !d->fillPoints.empty())
            drawPolyfill(painter, figure, onionSkin, -1, true);
        const int current = figure.getPolyfillPosition(d->selectedPolyfill);
        if (current >= 0 && !figure.polyfills[std::size_t(current)].segmentIds.isEmpty()) {
            const int first = figure.polyfills[std::size_t(current)].segmentIds.front();
            if (first == -1)
                polyfillStartPoint = figure.location;
            pass.polyfillStartSegmentId = first;
        }
    }

    // Stage 8: the figure brush.
    if (!figureHasDrawingStrokes(figure) && d && d->figureUsesBrushStroke(figure) && !onionSkin &&
        !postChildrenOverlayPass) {
        const int only = onlySegmentId >= 0 && !clipCoveragePass ? onlySegmentId : -1;
        drawFigureBrushStrokes(painter, figure, pass.penColour, outlinePass, only);
    }

    // Stage 9: the anchors and handles of the selected drawing.
    if (figureHasDrawingStrokes(figure) && !onionSkin && !outlinePass && onActiveLayer &&
        pass.editSubModeShowsB && pass.selectedFigure && pass.tool == kEditTool)
        drawFigureDrawingEditOverlays(painter, figure);

    // Stage 10: the segments in their stored (draw) order.
    const int count = static_cast<int>(figure.segments.size());
    for (int i = 0; i < count; ++i) {
        // The entry is copied: drawing a clip or a nested figure may change the list.
        const Segment s = figure.segments[static_cast<std::size_t>(i)];
        const bool maskOnly =
            s.clipsChildren && s.clipMaskOnly && !outlinePass && !clipCoveragePass;
        const bool guarded = wholeFigure && !outlinePass && !clipCoveragePass &&
                             !postChildrenOverlayPass && !deferGroupOverlays &&
                             !inClipChildContentPass;
        struct SubtreeGuard
        {
            Viewer* viewer;
            QPainter& painter;
            Figure& figure;
            int index;
            const FigurePass& pass;
            bool armed;
            ~SubtreeGuard()
            {
                if (!armed)
                    return;
                viewer->finishDueClipSubtreeOverlays(painter, figure, index, pass.onionSkin,
                                                     pass.onActiveLayer, pass.fromSnapshot);
                viewer->setPainterTransform(painter, false);
            }
        } guard{this, painter, figure, i, pass, guarded};

        if (!wholeFigure && s.id != onlySegmentId)
            continue;
        if (wholeFigure && s.drawOver && !postChildrenOverlayPass)
            continue;
        if (s.ignoreFillOnly && s.clipToParent && wholeFigure && !postChildrenOverlayPass) {
            const Segment* host = figurePassClipHost(figure, s);
            if (host && host->clipsChildren && host->clipMaskMode == 1)
                continue;
        }
        if (s.segGroupId != -1) {
            // The clip's content has no outline: drawn in the outline pass too, it would be
            // composited twice. Its marks are never collected there.
            if (outlinePass)
                continue;
            // The clip's point and counter are collected with the edit overlays; its content is
            // drawn as a clip instance.
            if (maskOnly || utilities.shouldHideRubberSegment(figure, s)) {
                collectClipSegmentEditOverlays(figure, s, pass, false);
                continue;
            }
            if (segmentContentDeferredToClipOverlay(figure, s)) {
                collectClipSegmentEditOverlays(figure, s, pass, true);
                continue;
            }
            // The look pad goes on once the content is drawn, through the same gate as the
            // clip's point.
            drawClipInstance(painter, figure, s, onionSkin, onActiveLayer, fromSnapshot,
                             wholeFigure);
            collectClipSegmentEditOverlays(figure, s, pass, true);
            continue;
        }
        if (s.polyfillMarker) {
            if (maskOnly || segmentContentDeferredToClipOverlay(figure, s) || outlinePass ||
                postChildrenOverlayPass || bucketRegionRender)
                continue;
            const int polyfill = figure.getPolyfillPosition(s.markerPolyfillId);
            if (polyfill >= 0)
                drawPolyfill(painter, figure, onionSkin, polyfill, false);
            continue;
        }
        drawFigureSegment(painter, figure, s, pass);
    }

    // Stage 11: the overlays that close clips.
    if (wholeFigure && !outlinePass) {
        if (deferGroupOverlays) {
            drawPostChildrenOverlay(painter, figure, onionSkin, onActiveLayer, fromSnapshot);
        } else if (inGroupContent) {
            if (groupOverlaysLocal)
                paintOrphanDrawOvers(painter, figure, onionSkin, onActiveLayer, fromSnapshot);
            else
                drawPostChildrenOverlay(painter, figure, onionSkin, onActiveLayer, fromSnapshot);
        } else {
            paintOrphanDrawOvers(painter, figure, onionSkin, onActiveLayer, fromSnapshot);
            if (!deferredGroupOverlays.empty())
                flushDeferredGroupOverlays(painter, onionSkin, onActiveLayer, -1);
        }
        // The lists are this figure's: a clip instance gives its content fresh ones and puts the
        // outer figure's back afterwards, and the next figure of the same content starts empty.
        finishedOverlayHosts.clear();
        paintedOverlaySegments.clear();
    }
}
