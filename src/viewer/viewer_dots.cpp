// The grab points of the last painted frame, drawn in one pass above every figure with sizes
// that stay the same on screen at any zoom: the stroke transform box, segment and stroke dots,
// the look pad, figure pivots and polyfill markers.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Sets only the brush: the outline comes from whatever pen the caller has set, so drawDots has to
// choose the pen before each group of dots. The radius is in scene units, already divided by the
// zoom.
void drawDotCircles(QPainter& painter, const std::vector<QPointF>& points, const QColor& fill,
                    double radius)
{
    if (points.empty())
        return;
    painter.setBrush(fill);
    for (const QPointF& p : points)
        painter.drawEllipse(p, radius, radius);
}

// The value d runs from the centre to a corner, so a diamond given the same number as a circle's
// radius is as wide as that circle but covers less area.
QPainterPath dotDiamondPath(const QPointF& p, double d)
{
    QPainterPath path;
    path.moveTo(p.x() - d, p.y());
    path.lineTo(p.x(), p.y() - d);
    path.lineTo(p.x() + d, p.y());
    path.lineTo(p.x(), p.y() + d);
    path.closeSubpath();
    return path;
}

void drawDotDiamonds(QPainter& painter, const std::vector<QPointF>& points, const QColor& fill,
                     double halfDiagonal)
{
    if (points.empty())
        return;
    painter.setBrush(fill);
    for (const QPointF& p : points)
        painter.drawPath(dotDiamondPath(p, halfDiagonal));
}

} // namespace

// The pointers lead to the viewer's own members, so clearing through them empties the real lists.
// A new list of points must be added here, or clearOverlayPointLists leaves its dots from earlier
// frames in place.
std::vector<std::vector<QPointF>*> Viewer::guardedOverlayPointLists()
{
    return {&orangeDots,
            &cyanDots,
            &redDots,
            &selectedSegmentDots,
            &smallBlueDots,
            &blueDots,
            &selectedClipDiamonds,
            &blueDiamonds,
            &middleDotsGreen,
            &middleDotsMagenta,
            &greyDots,
            &strokeAnchorDotsPurple,
            &strokeAnchorDotsLilac,
            &polyfillCyanDots,
            &polyfillMagentaDiamonds,
            &polyfillPinkDots,
            &polyfillOrangeDiamonds};
}

void Viewer::clearOverlayPointLists()
{
    for (std::vector<QPointF>* list : guardedOverlayPointLists())
        list->clear();
    // Holds lines rather than points, so it cannot be in the list of point vectors and is cleared
    // by itself.
    strokeHandleLines.clear();
    // The markers and counters describe the last painted frame too: a paint that left them in
    // place would show (and hit-test) the picture segments of every frame painted before.
    clipSwapDots.clear();
    imageCountLabels.clear();
}

// Turns 7 screen pixels into scene units and shrinks them for the display mode. At zoom 2 the
// radius is 3.5; mode 1 makes it 1.75 and mode 2 makes it 0.875.
double Viewer::dotRadiusScene() const
{
    // The floor keeps a zoom of zero from dividing by zero below.
    const double s = std::max(effectiveZoom(), 0.000001);
    double r = 7.0 / s;
    if (director->dotDisplayMode == 2)
        r *= 0.25;
    else if (director->dotDisplayMode == 1)
        r *= 0.5;
    return r;
}

// Later calls paint over earlier ones, so the order of the groups decides which dot is seen where
// several share a point.
void Viewer::drawDots(QPainter& painter)
{
    Director& d = *director;
    endStampNativePainting(painter);
    const double s = std::max(effectiveZoom(), 0.000001);

    // The stroke transform box of the edit tool: its outline, the spin arm and nine handles.
    if (d.currentTool == kEditTool && d.editSelectionMode != 1 && d.strokeTransformShown) {
        const std::vector<QPointF> corners = d.strokeTransformBoxCorners();
        const std::vector<QPointF> handles = d.strokeTransformHandlePoints();
        // The code below reads handles 4 and 8 by index and the first corner, so any other count
        // draws no box at all.
        if (corners.size() == 4 && handles.size() == 9) {
            painter.setPen(QPen(QColor(0, 160, 255), 1.4 / s));
            painter.setBrush(Qt::NoBrush);
            QPolygonF outline(QList<QPointF>(corners.begin(), corners.end()));
            // drawPolyline does not join the last point to the first; repeating the first corner
            // closes the box.
            outline << corners.front();
            painter.drawPolyline(outline);
            // Drawn before the handles so that their white shapes cover both ends of the arm.
            painter.drawLine(handles[4], handles[8]);
            painter.setBrush(Qt::white);
            const double side = 9.0 / s;
            // Handles 0 to 7 are squares centred on their points: at zoom 2 the side is 4.5 and
            // the corner lies 2.25 up and left of the point.
            for (int i = 0; i < 8; ++i)
                painter.drawRect(QRectF(handles[std::size_t(i)].x() - side / 2.0,
                                        handles[std::size_t(i)].y() - side / 2.0, side, side));
            painter.drawEllipse(handles[8], side / 2.0, side / 2.0);
        }
    }

    // Tested only after the transform box, which therefore stays visible with the dots switched
    // off.
    if (!d.showDots)
        return;
    const double r = dotRadiusScene();

    // The point (-1, -1) stands for no hover point.
    if (d.currentTool == 5 && fillHoverPoint != QPointF(-1.0, -1.0)) {
        painter.setPen(Qt::NoPen);
        drawDotDiamonds(painter, {fillHoverPoint}, Qt::yellow, 5.0 / s + r);
    }

    QPen outline(Qt::black, 1.0);
    // A cosmetic pen keeps its width of one pixel under any transform, so it needs no division by
    // the zoom.
    outline.setCosmetic(true);
    painter.setPen(outline);
    drawDotCircles(painter, blueDots, Qt::blue, r);
    drawDotDiamonds(painter, blueDiamonds, Qt::blue, r);
    drawDotDiamonds(painter, selectedClipDiamonds, QColor(255, 20, 20), r);
    drawDotCircles(painter, selectedSegmentDots, QColor(210, 0, 0), r);
    drawDotCircles(painter, redDots, QColor(255, 20, 20), r);
    painter.setPen(outline);
    drawDotCircles(painter, strokeAnchorDotsPurple, QColor(168, 106, 221), r);
    drawDotCircles(painter, strokeAnchorDotsLilac, QColor(210, 160, 255), r);
    drawDotCircles(painter, orangeDots, QColor(255, 127, 0), r);

    if (!strokeHandleLines.empty()) {
        painter.setPen(QPen(QColor(140, 140, 140), 1.0 / s));
        painter.setBrush(Qt::NoBrush);
        // The lines go first and their end dots in a second loop, so that no handle line crosses a
        // dot.
        for (const QLineF& line : strokeHandleLines)
            painter.drawLine(line);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::darkGreen);
        for (const QLineF& line : strokeHandleLines)
            painter.drawEllipse(line.p2(), 0.8 * r, 0.8 * r);
    }

    const bool dragging = pointerPressed && d.dragging;
    drawDotCircles(painter, cyanDots, dragging ? QColor(210, 0, 0) : QColor(Qt::cyan), r);
    drawDotCircles(painter, greyDots, QColor(200, 200, 200), r);
    painter.setPen(Qt::NoPen);
    drawDotCircles(painter, smallBlueDots, QColor(45, 140, 255), 0.45 * r);
    painter.setPen(outline);

    // The look pad of generated eyes: its knob stays inside the pad.
    if (lookPadShown && lookPadRadii.x() > 0.0 && lookPadRadii.y() > 0.0) {
        QPen padPen(QColor(40, 40, 40), 1.0);
        padPen.setCosmetic(true);
        painter.setPen(padPen);
        painter.setBrush(QColor(255, 255, 255, 190));
        painter.drawEllipse(lookPadCenter, lookPadRadii.x(), lookPadRadii.y());
        QPointF o = d.getLookOffsetAt(d.playhead, d.activeLayer, lookPadFigureId, lookPadSegmentId);
        // Brings the offset to a share of its range on each axis; an axis with no range stays
        // centred instead of dividing by zero.
        o = QPointF(lookPadRange.x() != 0.0 ? o.x() / lookPadRange.x() : 0.0,
                    lookPadRange.y() != 0.0 ? o.y() / lookPadRange.y() : 0.0);
        const double length = std::hypot(o.x(), o.y());
        // Pulls the knob's centre back to the pad's edge in the same direction. With a range of 10
        // on both axes, an offset of (15, 20) becomes (1.5, 2), of length 2.5, and then (0.6,
        // 0.8).
        if (length > 1.0)
            o /= length;
        painter.setBrush(QColor(30, 120, 220));
        // Sized by the smaller radius, so that a flat or narrow pad gets a knob in proportion.
        const double knob = 0.18 * std::min(lookPadRadii.x(), lookPadRadii.y());
        painter.drawEllipse(lookPadCenter +
                                QPointF(o.x() * lookPadRadii.x(), o.y() * lookPadRadii.y()),
                            knob, knob);
        painter.setPen(outline);
    }

    if (d.drawMiddleDots) {
        drawDotCircles(painter, middleDotsGreen, Qt::darkGreen, 0.8 * r);
        drawDotCircles(painter, middleDotsMagenta, Qt::magenta, 0.8 * r);
    }

    // Figure pivots of the current key; a layer without a frame there has none to show.
    if ((d.currentTool == kMoveTool || d.currentTool == kIkTool) && d.activeLayer >= 0 &&
        d.activeLayer < int(d.layers.size())) {
        const auto& frames = d.layers[std::size_t(d.activeLayer)].frames;
        // Looks the frame up without creating it: painting must not add keys to the layer.
        const auto key = frames.find(d.currentFrame);
        if (key != frames.end()) {
            QPen pivotPen(Qt::white, 1.0);
            pivotPen.setCosmetic(true);
            Utilities& u = Utilities::instance();
            // Read in place: a copy of the key's figures, every stroke of every drawing with
            // them, was made on each paint only to look for pivots.
            for (const Figure& figure : std::as_const(key->second.figures)) {
                const int pivot = figurePivotSegmentId(figure);
                // Skips a figure without a pivot, and one whose pivot id matches no segment,
                // before getSegment is asked for it.
                if (pivot == -1 || figure.getSegmentPosition(pivot) < 0)
                    continue;
                painter.setPen(pivotPen);
                drawDotDiamonds(painter, {u.getOffset(figure, figure.getSegment(pivot), false)},
                                QColor(0, 120, 255), 3.0 / s + r);
            }
            painter.setPen(outline);
        }
    }

    // The polyfill markers come after the other dots and so lie above them. They still use the
    // black outline pen set earlier.
    drawDotDiamonds(painter, polyfillMagentaDiamonds, Qt::magenta, 1.3 * r);
    drawDotCircles(painter, polyfillCyanDots, Qt::cyan, 0.8 * r);
    drawDotDiamonds(painter, polyfillOrangeDiamonds, QColor(255, 127, 0), 1.3 * r);
    drawDotCircles(painter, polyfillPinkDots, QColor(255, 129, 208), 0.4 * r);
    drawImageCounts(painter);
    painter.setPen(Qt::NoPen);
}
