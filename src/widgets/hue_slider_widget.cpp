/*
 * Paints a vertical hue spectrum with an arrow at each side and turns left-button presses and
 * drags into a hue from 0 to 359. Press and move both go through pickAt, which stores the hue,
 * schedules a repaint and reports the value; painting reads the same field back. Any of the
 * callbacks may be left empty.
 */
#include "widgets/hue_slider_widget.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

HueSliderWidget::HueSliderWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(22, 176);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize HueSliderWidget::sizeHint() const
{
    return QSize(22, 176);
}

void HueSliderWidget::paintEvent(QPaintEvent*)
{
    const QRect contents = contentsRect();
    const QRect bar(QPoint(contents.left() + 6, contents.top() + 1),
                    QPoint(contents.right() - 6, contents.bottom() - 2));
    if (bar.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient spectrum(QPointF(bar.left(), bar.top()), QPointF(bar.left(), bar.bottom()));
    // The last stop is 359 because fromHsv takes hues up to 359; 360 would give an invalid colour.
    const int hues[] = {0, 60, 120, 180, 240, 300, 359};
    for (int i = 0; i < 7; ++i)
        spectrum.setColorAt(i / 6.0, QColor::fromHsv(hues[i], 255, 255, 255));
    painter.fillRect(bar, spectrum);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);

    const int y = bar.top() + int(std::round((bar.bottom() - bar.top() + 1) * hue / 359.0));
    const int w = width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().brush(QPalette::Highlight));
    painter.drawPolygon(QPolygonF({QPointF(0, y), QPointF(5, y - 4), QPointF(5, y + 4)}));
    painter.drawPolygon(
        QPolygonF({QPointF(w - 1, y), QPointF(w - 6, y - 4), QPointF(w - 6, y + 4)}));
}

void HueSliderWidget::pickAt(const QPointF& point)
{
    const QRect contents = contentsRect();
    const int x1 = contents.left();
    const int y1 = contents.top();
    const int x2 = contents.right();
    const int y2 = contents.bottom();
    if (x1 + 6 > x2 - 6 || y1 >= y2 - 2)
        return;
    const int py = int(std::round(point.y()));
    const int e = y2 - 2;
    const int h = e - y1;
    double picked = 0.0;
    if (h > 0) {
        // The bar starts one pixel below the contents, hence the - 1, which mirrors the arrow
        // position in paintEvent. With contents 176 pixels high, h is 173: y 87 gives t 86, then
        // 178.46, so hue 178, which is drawn at 1 + 86 = 87 again. A pointer above or below the
        // bar is held to its range.
        const int t = py > y1 ? std::min(py, e) - y1 - 1 : 0;
        picked = double(t) / h * 359.0;
    }
    hue = std::clamp(int(std::round(picked)), 0, 359);
    update();
    if (onHueChanged)
        onHueChanged(hue);
}

void HueSliderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Runs before pickAt, so the owner hears of the drag before its first hue change.
    if (onDragStarted)
        onDragStarted();
    pickAt(event->position());
    event->accept();
}

void HueSliderWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    pickAt(event->position());
    event->accept();
}

void HueSliderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDragFinished)
        onDragFinished();
    QWidget::mouseReleaseEvent(event);
}
