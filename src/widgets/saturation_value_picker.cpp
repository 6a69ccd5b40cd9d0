/*
 * Draws saturation against value for one hue and turns left-button presses and drags into new
 * numbers. The press and move handlers both go through pickAt(), which stores the pair, repaints
 * and calls the owner back. paintEvent() places its marker from the same fields, so a pick shows
 * at the next repaint.
 */
#include "widgets/saturation_value_picker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

SaturationValuePicker::SaturationValuePicker(QWidget* parent) : QWidget(parent)
{
    setFixedSize(176, 176);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
}

QSize SaturationValuePicker::sizeHint() const
{
    return QSize(176, 176);
}

void SaturationValuePicker::paintEvent(QPaintEvent*)
{
    const QRect contents = contentsRect();
    const QRect inner(QPoint(contents.left() + 1, contents.top() + 1),
                      QPoint(contents.right() - 2, contents.bottom() - 2));
    if (inner.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double l = contents.left();
    const double t = contents.top();
    QLinearGradient across(QPointF(l, t), QPointF(contents.right(), t));
    across.setColorAt(0.0, Qt::white);
    // fromHsv() rejects a hue of 360 and takes -1 as no hue at all, hence the clamp.
    across.setColorAt(1.0, QColor::fromHsv(std::clamp(hue, 0, 359), 255, 255, 255));
    painter.fillRect(inner, across);
    QLinearGradient down(QPointF(l, t), QPointF(l, contents.bottom()));
    down.setColorAt(0.0, QColor(0, 0, 0, 0));
    down.setColorAt(1.0, QColor(0, 0, 0, 255));
    // Black fading in from the top over the white-to-hue gradient gives the darkening by value.
    painter.fillRect(inner, down);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inner);

    // Saturation 51 is a fifth of 255, so on contents 176 wide the marker lies 35.2 from the left.
    // Value runs the other way, with 255 at the top.
    const QPointF centre(saturation / 255.0 * (contents.right() - l + 1) + l,
                         (255 - value) / 255.0 * (contents.bottom() - t + 1) + t);
    // A wide black ring under a thin white one stays visible on light and dark colours.
    painter.setPen(QPen(Qt::black, 3));
    painter.drawEllipse(centre, 6, 6);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawEllipse(centre, 6, 6);
}

// Points outside the square are pulled to its edge, so a drag may leave the widget and still pick.
void SaturationValuePicker::pickAt(const QPointF& point)
{
    const QRect contents = contentsRect();
    const int x1 = contents.left();
    const int y1 = contents.top();
    const int x2 = contents.right();
    const int y2 = contents.bottom();
    if (x1 + 1 > x2 - 2 || y2 - 2 <= y1)
        return;
    const int px = int(std::round(point.x()));
    const int py = int(std::round(point.y()));
    const int w = x2 - x1 - 2;
    double s = 0.0;
    // With contents from 0 to 175, w is 173 and a point at x = 100 gives 99 / 173 * 255, rounded
    // to 146.
    if (w > 0 && px >= x1 + 1)
        s = double(std::min(px, x2 - 2) - (x1 + 1)) / w * 255.0;
    const int h = y2 - y1 - 2;
    double v = 255.0;
    if (h > 0) {
        const int t = py > y1 ? std::min(py, y2 - 2) - (y1 + 1) : 0;
        v = 255.0 * (1.0 - double(t) / h);
    }
    // std::round rounds halves away from zero.
    saturation = std::clamp(int(std::round(s)), 0, 255);
    value = std::clamp(int(std::round(v)), 0, 255);
    update();
    if (onSaturationValueChanged)
        onSaturationValueChanged(saturation, value);
}

void SaturationValuePicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Called before the first pick, while the fields still hold the old pair for the owner to
    // read.
    if (onDragStarted)
        onDragStarted();
    pickAt(event->position());
    event->accept();
}

void SaturationValuePicker::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    pickAt(event->position());
    event->accept();
}

void SaturationValuePicker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && onDragFinished)
        onDragFinished();
    QWidget::mouseReleaseEvent(event);
}
