// What the line, circle, shape and pen tools would make while they are used, drawn over the frame
// with the profile's thickness and colours, with their end points as handle dots.
#include "director/core/director.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "platform/content_signature.h"
#include "textures/fill_paint_signature.h"
#include "tools/pen_tool.h"
#include "viewer/viewer.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineTool = 2;
constexpr int kCircleTool = 3;
constexpr int kShapeTool = 15;
constexpr int kPenPreviewTool = 17;
constexpr quint64 kShapeKeyMark = 0x5041504500000000ULL;

bool previewPointSet(const QPointF& p)
{
    // The point (-1, -1) stands for "not set". A point with just one coordinate at -1 still counts
    // as set.
    return p != QPointF(-1.0, -1.0);
}

// Counts whole steps, rounded to the nearest, so that tiny changes give the same number: with a
// step of 0.25, 10.1 becomes 40 and 10.2 becomes 41. Negative values pass through a signed integer
// first, because converting a negative double straight to an unsigned type is undefined.
quint64 previewQuantized(double value, double step)
{
    return static_cast<quint64>(static_cast<qint64>(std::llround(value / step)));
}

} // namespace

void Viewer::drawLineCirclePreview(QPainter& painter, double width, double figureScale,
                                   bool integerWidth, const QColor& strokeColor)
{
    Director& d = *director;
    const QPointF start = d.pressPoint;
    const QPointF end = d.lastDragPoint;
    if (!previewPointSet(start) || !previewPointSet(end))
        return;
    // An invalid colour means that no style was inherited, and the tool's own stroke colour is
    // used.
    const QColor stroke = strokeColor.isValid()
                              ? strokeColor
                              : d.resolvedToolStrokeGradient(SegmentGroup).primaryColor();
    const QColor fill = d.resolvedToolFillPaint(SegmentGroup).gradient.primaryColor();
    const double scaled = width * figureScale;
    painter.save();
    if (d.currentTool == kLineTool) {
        linePreviewPen.setColor(stroke);
        linePreviewPen.setCapStyle(Qt::RoundCap);
        // With integerWidth the fraction is cut off, not rounded: a width of 3.5 at scale 1.5 is
        // 5.25 and draws as 5. A result below 1 becomes 0, which Qt draws as a one pixel line at
        // any zoom. The circle below keeps its fraction.
        linePreviewPen.setWidthF(integerWidth ? double(int(scaled)) : scaled);
        painter.setPen(linePreviewPen);
        painter.drawLine(start, end);
    } else {
        painter.setBrush(d.profile(SegmentGroup).brush.filled ? QBrush(fill)
                                                              : QBrush(Qt::transparent));
        circlePreviewPen.setColor(stroke);
        circlePreviewPen.setWidthF(scaled);
        painter.setPen(circlePreviewPen);
        // The drag is the circle's diameter, not its radius. From (0, 0) to (6, 8) the distance is
        // 10, so the circle is centred on (3, 4) with radius 5 and passes through both points.
        const double diameter = Utilities::getDistance(start, end);
        painter.drawEllipse(Utilities::getHalfway(start, end), diameter / 2.0, diameter / 2.0);
    }
    painter.restore();
}

void Viewer::drawLineCirclePreviewOnFigure(QPainter& painter, const Figure& figure, bool onionSkin)
{
    Director& d = *director;
    // The preview belongs to selected figures on the active layer, and is left out during playback
    // and particle redraws. With no figure selected, drawToolPreviews draws it instead.
    if (currentDrawLayer != d.activeLayer || paintPlaying || particleRedrawActive ||
        (d.currentTool != kLineTool && d.currentTool != kCircleTool) || d.selectedFigures.empty() ||
        std::find(selectionSnapshot.begin(), selectionSnapshot.end(), figure.id) ==
            selectionSnapshot.end())
        return;
    // With the inherit option the preview takes the style the new bone will take: from the
    // selected segment, or with none selected from the figure's first one.
    double width = d.profile(SegmentGroup).brush.thickness;
    QColor stroke;
    if (d.segmentInherit) {
        // This stays null when the selected segment is not in this figure, or when the figure has
        // nothing but polyfill markers. The profile's thickness and colour then remain in force.
        const Segment* from = nullptr;
        for (const Segment& s : figure.segments) {
            if (s.polyfillMarker)
                continue;
            if (d.selectedSegment < 0 || s.id == d.selectedSegment) {
                from = &s;
                break;
            }
        }
        if (from) {
            const bool inheritable = segmentThicknessIsInheritable(*from);
            // The figure's scale is not multiplied in here, because drawLineCirclePreview applies
            // it to whatever width it is given.
            if (inheritable)
                width = from->thickness * figure.thickness;
            // A segment the user picked passes on its colour even if its thickness cannot be
            // inherited. One found merely as the figure's first passes on both or neither.
            if (inheritable || d.selectedSegment >= 0)
                stroke = from->useSegmentColor ? from->getColor() : figure.getColor();
        }
    }
    drawLineCirclePreview(painter, width, figure.scale, true, stroke);
    // Onion skins add no handle dot. The dot is only queued here, not painted.
    if (!onionSkin && previewPointSet(d.lastDragPoint))
        selectedSegmentDots.push_back(d.lastDragPoint);
}

void Viewer::drawToolPreviews(QPainter& painter)
{
    Director& d = *director;
    const int tool = d.currentTool;
    const QPointF start = d.pressPoint;
    const QPointF end = d.lastDragPoint;
    const bool bothSet = previewPointSet(start) && previewPointSet(end);
    // Only the case without selected figures is handled here; otherwise
    // drawLineCirclePreviewOnFigure draws the preview with each figure's scale and style, and
    // doing both would draw it twice.
    if ((tool == kLineTool || tool == kCircleTool) && d.selectedFigures.empty() && bothSet) {
        drawLineCirclePreview(painter, d.profile(SegmentGroup).brush.thickness, 1.0, false);
        selectedSegmentDots.push_back(end);
        orangeDots.push_back(start);
    }
    if (tool == kShapeTool && bothSet)
        drawShapePreview(painter, start, end);
    if (tool == kPenPreviewTool)
        drawPenPreview(painter);
}

void Viewer::drawPenPreview(QPainter& painter)
{
    Director& d = *director;
    const PenTool* pen = d.penTool();
    if (!pen || pen->anchors.empty())
        return;
    const ToolSettingsProfile& profile = d.profile(PenGroup);
    const bool closing = pen->closeHover;

    painter.save();
    std::vector<ThickCubic> curves = pen->committedCubics();
    // The rubber band has to come last. The path below takes only the first curve's start point
    // and lets every later curve begin where the one before it ended, so order matters.
    if (pen->hasRubberBand())
        curves.push_back(pen->rubberBandCubic());
    if (!curves.empty()) {
        QPainterPath path(curves.front().p0);
        for (const ThickCubic& c : curves)
            path.cubicTo(c.cp1, c.cp2, c.p3);
        // The fill shows only while the pointer hovers over the closing point, and it is painted
        // before the stroke so that the outline lies on top. Closing the path here also gives the
        // stroke its closing edge.
        if (closing && profile.brush.filled) {
            path.closeSubpath();
            painter.fillPath(path, d.resolvedToolFillPaint(PenGroup).gradient.primaryColor());
        }
        QPainterPathStroker stroker;
        // Strokes thinner than one unit are widened to one so that the preview stays visible.
        stroker.setWidth(std::max(profile.brush.thickness, 1.0));
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter.fillPath(stroker.createStroke(path),
                         d.resolvedToolStrokeGradient(PenGroup).primaryColor());
    }

    // Anchors and handles keep their size on screen.
    const double s = std::max(effectiveZoom(), 0.001);
    // Dividing by the zoom cancels the canvas scaling until the lower bound takes over. For
    // handles that happens at zoom 1.75, where 3.5 / 1.75 is 2; beyond it the dots grow with the
    // zoom.
    const double handleRadius = std::max(3.5 / s, 2.0);
    const double anchorRadius = std::max(5.0 / s, 3.0);
    auto circle = [&painter](const QPointF& centre, double radius) {
        painter.drawEllipse(centre, radius, radius);
    };
    const QColor orange(255, 160, 40);
    QPen anchorPen(orange, std::max(1.25 / s, 1.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(anchorPen);
    painter.setBrush(orange);
    for (const QPointF& anchor : pen->anchorPositions)
        circle(anchor, anchorRadius);

    const QColor blue(80, 180, 255);
    // Draws the two arms first and the dots over their ends. It leaves its own pen and brush set
    // on the painter, so what follows has to choose its own.
    auto handles = [&](const QPointF& anchor, const QPointF& in, const QPointF& out) {
        painter.setPen(QPen(blue, std::max(1.0 / s, 1.0)));
        painter.drawLine(anchor, in);
        painter.drawLine(anchor, out);
        painter.setBrush(blue);
        circle(in, handleRadius);
        circle(out, handleRadius);
    };
    if (pen->showLastHandles())
        handles(pen->lastAnchorPos(), pen->lastInHandle(), pen->lastOutHandle());
    if (pen->showCloseHandles())
        handles(pen->firstAnchorPos(), pen->firstInHandle(), pen->firstOutHandle());

    if (closing) {
        painter.setPen(QPen(QColor(80, 220, 120), std::max(1.75 / s, 1.5)));
        // The brush is still filled from the anchors or handles, and would turn this ring into a
        // disc covering the first anchor.
        painter.setBrush(Qt::NoBrush);
        circle(pen->firstAnchorPos(), 2.0 * anchorRadius);
    }
    painter.restore();
}

void Viewer::drawShapePreview(QPainter& painter, const QPointF& start, const QPointF& end)
{
    Director& d = *director;
    // Normalizing lets the drag run in any direction; without it, dragging left or up would give a
    // negative size and fail the next test.
    const QRectF rect = QRectF(start, end).normalized();
    // A drag under one unit in either direction shows nothing, not even the two end dots queued at
    // the bottom.
    if (rect.width() < 1.0 || rect.height() < 1.0)
        return;
    const ToolSettingsProfile& profile = d.profile(SegmentGroup);
    const FillPaintData fillPaint = d.resolvedToolFillPaint(SegmentGroup);
    const QColor strokeColor = d.resolvedToolStrokeGradient(SegmentGroup).primaryColor();
    const QColor fillColor = fillPaint.gradient.primaryColor();
    const bool filled = profile.brush.filled;
    const std::vector<ThickCubic> outline = d.buildShapeOutline(d.shapeKind, rect);
    if (!outline.empty()) {
        QPainterPath path(outline.front().p0);
        for (const ThickCubic& c : outline)
            path.cubicTo(c.cp1, c.cp2, c.p3);
        path.closeSubpath();
        const double thickness = d.shapeStrokeThicknessForRect(rect);
        // The smoothing the finished shape takes: the Draw tool's, as the shape tool shows none.
        const double smoothing = d.getDrawStrokeSmoothing();

        // The key gathers what the meshes and fill depend on, so they are rebuilt only when one of
        // these changes. Edges count in quarter units, so smaller movements can reuse the meshes.
        // Rounding is folded in for kinds 1 to 3 and the indent for kind 3 alone, with 0
        // otherwise. The stroke colour is missing because it is handed over at each draw. Any new
        // setting that alters the outline has to be added here.
        quint64 key = 0;
        for (const quint64 v :
             {previewQuantized(rect.left(), 0.25), previewQuantized(rect.top(), 0.25),
              previewQuantized(rect.right(), 0.25), previewQuantized(rect.bottom(), 0.25),
              previewQuantized(thickness, 1.0 / 16.0), previewQuantized(smoothing, 1e-3),
              quint64(outline.size()), quint64(d.shapeKind),
              d.shapeKind >= 1 && d.shapeKind <= 3 ? previewQuantized(d.shapePointRounding, 1e-3)
                                                   : 0ULL,
              d.shapeKind == 3 ? previewQuantized(d.shapeStarIndent, 1e-3) : 0ULL,
              quint64(d.shapeStarPoints), quint64(fillPaintDataSignature(fillPaint)),
              quint64(filled)})
            key = signatureFold(key, v);
        key ^= kShapeKeyMark;

        bool drawn = false;
        const int brushIndex = profile.ink.brush.index;
        if (canUseLiveInkGlPreview(brushIndex, false, clipStrokesBentOnCpu())) {
            LiveInkPreviewCache& cache = liveInkPreviewCache;
            // Matching keys are not enough for a filled shape: if the cache holds no fill mesh,
            // both meshes are built again.
            if (cache.strokeKey != key || (filled && cache.fillMeshes.empty())) {
                LiveShapePreviewMeshes meshes =
                    buildLiveShapePreviewMeshes(outline, thickness, smoothing, filled);
                cache.strokeMeshValue = std::move(meshes.stroke);
                cache.fillMeshes.clear();
                // An empty fill is not stored, so the draw below can take front() after testing
                // only that the list has an entry.
                if (filled && !meshes.fill.indices.empty())
                    cache.fillMeshes.push_back(std::move(meshes.fill));
                cache.strokeKey = key;
            }
            if (!cache.strokeMeshValue.indices.empty()) {
                // The fill goes first so that the ink covers its edge.
                if (filled && !cache.fillMeshes.empty())
                    drawLiveFillMesh(painter, cache.fillMeshes.front(), fillPaint, fillColor,
                                     path.boundingRect(), thickness, key);
                drawn =
                    drawInkMeshGl(painter, cache.strokeMeshValue, strokeColor, kLiveInkGlOwner, -1,
                                  key, 0, nullptr, nullptr, nullptr, brushIndex, &profile.ink.brush,
                                  false, nullptr, nullptr, nullptr, nullptr, nullptr, false);
                endStampNativePainting(painter);
            }
        }
        // Reached when the brush cannot be previewed through GL, the stroke mesh is empty or the
        // GL draw reports failure. The shape then appears as a plain fill and an even,
        // round-joined outline, without the brush's texture.
        if (!drawn) {
            painter.save();
            painter.setPen(Qt::NoPen);
            if (filled)
                painter.fillPath(path, fillColor);
            QPainterPathStroker stroker;
            stroker.setWidth(thickness);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            stroker.setMiterLimit(10.0);
            painter.fillPath(stroker.createStroke(path), strokeColor);
            painter.restore();
        }
    }
    // The dots are queued even when the outline came back empty, so the drag's two ends still
    // show.
    orangeDots.push_back(start);
    selectedSegmentDots.push_back(end);
}
