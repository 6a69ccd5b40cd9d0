/*
 * Paints a gradient bar with a triangle and a remove handle under it for each stop, and turns
 * mouse input into callbacks. The same geometry helpers serve painting and hit testing, so what is
 * drawn is what can be clicked. The widget never edits its gradient: the owner applies a request,
 * writes gradient and selectedStop back and repaints. A press on a triangle sets dragStop, moves
 * report positions for it, and the release clears it.
 */
#include "widgets/gradient_stop_ramp_widget.h"

#include "color/color_swatch_icon.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// Side margin that leaves room for the triangles, which reach 6.5 pixels to each side of their
// stop. The width() - 7 used below is this inset plus one, the bar's last pixel column, so the two
// change together.
constexpr int kBarInset = 6;

QPen rampPen(const QColor& colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

QPointF roundedPoint(const QPointF& point)
{
    return QPointF(std::round(point.x()), std::round(point.y()));
}

} // namespace

GradientStopRampWidget::GradientStopRampWidget(QWidget* parent) : QWidget(parent)
{
    // The vertical layout counts on 52 pixels: the bar takes y 4 to 32, the triangles 32 to 40 and
    // the remove handles 43 to 51, so the three click zones do not overlap.
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, moves arrive only while a button is held, and the hover cursor and tooltip
    // would not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

QSize GradientStopRampWidget::sizeHint() const
{
    return QSize(236, 52);
}

QRect GradientStopRampWidget::barRect() const
{
    return QRect(kBarInset, 4, width() - 2 * kBarInset, height() - 24);
}

double GradientStopRampWidget::positionAt(double x) const
{
    // At a width of 236 the span is 224: x 118 gives 112 / 224 = 0.5, and x 300 is held at 229 and
    // gives 223 / 224. A span below 2 returns 0 rather than dividing by zero or a negative number.
    const int span = width() - 2 * kBarInset;
    if (span < 2)
        return 0.0;
    const int d = static_cast<int>(x);
    if (d < kBarInset)
        return 0.0;
    return double(std::min(d, width() - 7) - kBarInset) / double(span);
}

double GradientStopRampWidget::stopX(int index) const
{
    // The index must be a valid stop; it is not checked here. Position 0.5 at a width of 236 gives
    // x 118, the reverse of positionAt.
    const double p = std::clamp(gradient.stops[size_t(index)].position, 0.0, 1.0);
    return kBarInset + p * (width() - 2 * kBarInset);
}

QPolygonF GradientStopRampWidget::stopTriangle(int index) const
{
    const double x = stopX(index);
    const double h = height();
    return QPolygonF({QPointF(x, h - 20), QPointF(x - 6.5, h - 12), QPointF(x + 6.5, h - 12)});
}

QRectF GradientStopRampWidget::removeRect(int index) const
{
    return QRectF(stopX(index) - 5.5, height() - 9, 11, 8);
}

int GradientStopRampWidget::stopHandleAt(const QPointF& point) const
{
    const QPointF p = roundedPoint(point);
    // Later stops are painted over earlier ones, so the search runs backwards to find the one on
    // top.
    for (int i = int(gradient.stops.size()) - 1; i >= 0; --i) {
        if (stopTriangle(i).containsPoint(p, Qt::OddEvenFill))
            return i;
    }
    return -1;
}

int GradientStopRampWidget::removeHandleAt(const QPointF& point) const
{
    // A lone stop has no remove handle, which matches paintEvent drawing none below two stops.
    if (gradient.stops.size() < 2)
        return -1;
    const QPointF p = roundedPoint(point);
    for (int i = int(gradient.stops.size()) - 1; i >= 0; --i) {
        if (removeRect(i).contains(p))
            return i;
    }
    return -1;
}

void GradientStopRampWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bar = barRect();
    painter.setPen(Qt::NoPen);
    // The checker goes under the ramp so that translucent stop colours show as such.
    painter.setBrush(makeCheckerBrush());
    painter.drawRoundedRect(bar, 5, 5);

    QBrush rampBrush(Qt::white);
    if (gradient.stops.size() == 1) {
        rampBrush = QBrush(gradient.stops.front().color);
    } else if (gradient.stops.size() > 1) {
        // The ramp spans the same pixels as positionAt, so a colour appears where its stop's
        // handle stands.
        QLinearGradient linear(QPointF(kBarInset, bar.top()), QPointF(width() - 7, bar.top()));
        for (const GradientStop& stop : gradient.stops)
            linear.setColorAt(std::clamp(stop.position, 0.0, 1.0), stop.color);
        rampBrush = QBrush(linear);
    }
    painter.setBrush(rampBrush);
    painter.drawRoundedRect(bar, 5, 5);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(rampPen(QColor(48, 48, 48, 160), 1));
    painter.drawRoundedRect(bar, 5, 5);

    const int count = int(gradient.stops.size());
    for (int i = 0; i < count; ++i) {
        painter.setBrush(gradient.stops[size_t(i)].color);
        painter.setPen(i == selectedStop ? rampPen(QColor(159, 218, 255), 2)
                                         : rampPen(QColor(56, 56, 56), 1));
        painter.drawPolygon(stopTriangle(i));
    }
    if (count < 2)
        return;
    for (int i = 0; i < count; ++i) {
        const QRectF handle = removeRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i == selectedStop ? QColor(96, 96, 96) : QColor(64, 64, 64));
        painter.drawRoundedRect(handle, 2, 2);
        painter.setPen(rampPen(QColor(228, 228, 228), 1.2));
        const double y = handle.center().y();
        painter.drawLine(QPointF(handle.left() + 2, y), QPointF(handle.right() - 2, y));
    }
}

void GradientStopRampWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF pos = event->position();
    if (const int remove = removeHandleAt(pos); remove >= 0) {
        if (onRemoveStopRequested)
            onRemoveStopRequested(remove);
        event->accept();
        return;
    }
    if (const int stop = stopHandleAt(pos); stop >= 0) {
        // Set before the callbacks run, so they can already read it. A press without a move still
        // gives a started and finished pair.
        dragStop = stop;
        if (onDragStarted)
            onDragStarted();
        if (onStopSelected)
            onStopSelected(stop);
        event->accept();
        return;
    }
    if (barRect().contains(roundedPoint(pos).toPoint())) {
        if (onAddStopRequested)
            onAddStopRequested(positionAt(pos.x()));
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
    event->ignore();
}

void GradientStopRampWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    if ((event->buttons() & Qt::LeftButton) && dragStop >= 0) {
        // dragStop is an index: an owner that reorders the stops during a drag must rewrite it
        // too, or the next move drags a different stop.
        if (onStopDragged)
            onStopDragged(dragStop, positionAt(pos.x()));
        event->accept();
        return;
    }
    if (removeHandleAt(pos) >= 0) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(tr("Remove color stop"));
    } else if (stopHandleAt(pos) >= 0 || barRect().contains(roundedPoint(pos).toPoint())) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(QString());
    } else {
        unsetCursor();
        setToolTip(QString());
    }
    QWidget::mouseMoveEvent(event);
}

void GradientStopRampWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (dragStop >= 0 && onDragFinished)
            onDragFinished();
        // Cleared after onDragFinished, which can therefore still read which stop was dragged.
        dragStop = -1;
    }
    QWidget::mouseReleaseEvent(event);
}

void GradientStopRampWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const int stop = stopHandleAt(event->position()); stop >= 0) {
            if (onRemoveStopRequested)
                onRemoveStopRequested(stop);
            event->accept();
            return;
        }
        // The double-click stands for the second press of a pair whose first press already
        // acted: it would add the same stop again on the bar, or on a remove handle remove
        // whichever stop moved under the pointer.
        const QPointF pos = event->position();
        if (removeHandleAt(pos) >= 0 || barRect().contains(roundedPoint(pos).toPoint())) {
            event->accept();
            return;
        }
    }
    // QWidget's default handler calls mousePressEvent, so the cases above must return first or the
    // press would act a second time.
    QWidget::mouseDoubleClickEvent(event);
}
