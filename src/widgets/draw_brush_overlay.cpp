/*
 * Paints brush feedback on a mouse-transparent widget from the state last given to setPreview,
 * which stores the values and requests no repaint itself. paintEvent has two separate paths: width
 * mode draws a path and a ring and stops, while the normal mode layers a line preview or an eraser
 * anchor, the brush circle and then the snap dots. Most shapes are drawn twice, a broad white
 * stroke under a narrower coloured one, to stand out on light and dark backgrounds.
 */
#include "widgets/draw_brush_overlay.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>

namespace {

QRectF circleRect(const QPointF& c, double r)
{
    return {c.x() - r, c.y() - r, 2.0 * r, 2.0 * r};
}

// A cosmetic pen keeps its width in device pixels whatever transform the painter has.
QPen cosmeticPen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCosmetic(true);
    return pen;
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

} // namespace

DrawBrushOverlay::DrawBrushOverlay(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets below, so the overlay can lie on top without
    // blocking drawing.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
}

void DrawBrushOverlay::setPreview(bool visible_, const QPointF& center_, double radius_,
                                  bool eraserStyle_, const QColor& color_, bool showEraserAnchor_,
                                  const QPointF& eraserAnchor_, bool showLinePreview_,
                                  const QPointF& lineStart_, bool widthMode_,
                                  const QList<QPointF>& widthPath_, bool showStrokeSnap_,
                                  const QPointF& strokeSnapPoint_, bool showCloseSnap_,
                                  const QPointF& closeSnapPoint_)
{
    visible = visible_;
    center = center_;
    // The lower bound keeps the circle at least 1 unit across, even for a radius of zero or less.
    radius = std::max(radius_, 0.5);
    eraserStyle = eraserStyle_;
    color = color_;
    showEraserAnchor = showEraserAnchor_;
    eraserAnchor = eraserAnchor_;
    showLinePreview = showLinePreview_;
    lineStart = lineStart_;
    widthMode = widthMode_;
    widthPath = widthPath_;
    showStrokeSnap = showStrokeSnap_;
    strokeSnapPoint = strokeSnapPoint_;
    showCloseSnap = showCloseSnap_;
    closeSnapPoint = closeSnapPoint_;
}

// The white ring is 3.0 wide and the coloured one 1.8 on the same circle, which leaves a halo of
// about 0.6 on either side.
void drawOverlaySnapDot(QPainter& painter, const QPointF& point, const QColor& color)
{
    const QRectF r = circleRect(point, 5.0);
    painter.setPen(cosmeticPen(QColor(255, 255, 255, 220), 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(r);
    painter.setPen(cosmeticPen(color, 1.8));
    painter.setBrush(withAlpha(color, 70));
    painter.drawEllipse(r);
}

void DrawBrushOverlay::paintEvent(QPaintEvent*)
{
    if (!visible)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor w200(255, 255, 255, 200);

    if (widthMode) {
        const QColor red(220, 40, 40, 220);
        // A single point makes no line; then only the ring at the centre is drawn.
        if (widthPath.size() >= 2) {
            const QPolygonF polyline(widthPath);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(w200, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(polyline);
            painter.setPen(QPen(red, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(polyline);
        }
        const QRectF r = circleRect(center, widthPath.isEmpty() ? 4.0 : 5.0);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(cosmeticPen(w200, 3.0));
        painter.drawEllipse(r);
        painter.setPen(cosmeticPen(red, 1.5));
        painter.drawEllipse(r);
        return;
    }

    // The colour's own alpha is replaced, so a translucent brush colour still gives a clearly
    // visible outline; the fill is the same colour, much fainter.
    const QColor base = withAlpha(eraserStyle ? QColor(70, 70, 70) : color, 180);
    const QColor fill = withAlpha(base, eraserStyle ? 40 : 24);

    if (showLinePreview) {
        const QLineF line(lineStart, center);
        painter.setBrush(Qt::NoBrush);
        // These two pens are not cosmetic because their width stands for the stroke itself: a
        // radius of 10 gives a band of 20 over a white one of 23, so 1.5 of white shows along each
        // side.
        painter.setPen(QPen(QColor(255, 255, 255, 160), 3.0 + 2.0 * radius, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(line);
        painter.setPen(
            QPen(withAlpha(base, 70), 2.0 * radius, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(line);
        painter.setPen(cosmeticPen(base, 1.5));
        painter.drawEllipse(circleRect(lineStart, radius));
    } else if (showEraserAnchor) {
        QPen dashed = cosmeticPen(QColor(70, 70, 70, 200), 1.5);
        dashed.setStyle(Qt::DashLine);
        dashed.setCapStyle(Qt::RoundCap);
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QLineF(eraserAnchor, center));
    }

    // Drawn after the line or anchor so that the brush outline stays on top where they meet at the
    // centre.
    const QRectF brushCircle = circleRect(center, radius);
    painter.setBrush(fill);
    painter.setPen(cosmeticPen(w200, 3.0));
    painter.drawEllipse(brushCircle);
    painter.setPen(cosmeticPen(base, 1.5));
    painter.drawEllipse(brushCircle);

    // The dots come last, so the brush circle cannot cover them; both can show at once, green for
    // the stroke snap and yellow for the closing one.
    if (showStrokeSnap)
        drawOverlaySnapDot(painter, strokeSnapPoint, QColor(40, 200, 80));
    if (showCloseSnap)
        drawOverlaySnapDot(painter, closeSnapPoint, QColor(240, 200, 40));
}
