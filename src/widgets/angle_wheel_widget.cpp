/*
 * Paints a dial and turns pointer positions into an angle in degrees. A press and the moves after
 * it go through updateFromPoint and applyAngle and emit angleChanged with the dragging flag set;
 * the release emits it once more with the flag cleared. setAngle stores and repaints without a
 * signal, so a caller can push a value in without hearing it back. Angles are wrapped before they
 * are stored, and a double click returns to the default.
 */
#include "widgets/angle_wheel_widget.h"

#include "widgets/pad_surface_colors.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

AngleWheelWidget::AngleWheelWidget(QWidget* parent) : QWidget(parent)
{
    setFixedSize(74, 74);
    setCursor(Qt::PointingHandCursor);
}

// Examples: 725 gives 5, 360 gives 0, and -90 stays -90 after fmod and becomes 270. Infinite or
// nan input gives 0.
double AngleWheelWidget::wrapAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0)
        wrapped += 360.0;
    return wrapped;
}

// Rounds without wrapping again, so 359.6 is shown as 360.
QString AngleWheelWidget::angleLabel(double degrees)
{
    return QString::number(static_cast<long long>(std::round(degrees))) + QChar(0x00B0);
}

void AngleWheelWidget::setAngle(double degrees)
{
    m_angle = wrapAngle(degrees);
    update();
}

// Leaves the current angle alone; the value takes effect at the next resetToDefault.
void AngleWheelWidget::setDefaultValue(double degrees)
{
    m_defaultAngle = wrapAngle(degrees);
}

void AngleWheelWidget::resetToDefault()
{
    // The button is still down when a double click resets the dial. With the drag ended here, the
    // release that follows is ignored and does not replace the default with the pointer's angle.
    m_dragging = false;
    m_angle = m_defaultAngle;
    update();
    emit angleChanged(m_angle, false);
}

void AngleWheelWidget::applyAngle(double degrees, bool dragging)
{
    m_angle = wrapAngle(degrees);
    update();
    emit angleChanged(m_angle, dragging);
}

void AngleWheelWidget::updateFromPoint(const QPointF& point, bool dragging)
{
    const QPoint rounded = point.toPoint();
    // For the fixed 74 by 74 size the centre pixel is (36, 36).
    const QPoint d = rounded - rect().center();
    if (d.isNull())
        return;
    // Screen y grows downwards, which makes atan2 run clockwise: 20 pixels below the centre gives
    // 90, 20 above gives -90, stored as 270.
    applyAngle(std::atan2(double(d.y()), double(d.x())) * 180.0 / std::numbers::pi, dragging);
}

void AngleWheelWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    updateFromPoint(event->position(), true);
    event->accept();
}

void AngleWheelWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !isEnabled()) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    updateFromPoint(event->position(), true);
    event->accept();
}

void AngleWheelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the closing signal, so a receiver that asks isDragging() already gets false.
    m_dragging = false;
    // The centre gives no direction, but the drag still ends there: the angle it left is sent
    // as the closing change, which a receiver holding a record open for the drag waits for.
    if ((event->position().toPoint() - rect().center()).isNull())
        emit angleChanged(m_angle, false);
    else
        updateFromPoint(event->position(), false);
    event->accept();
}

void AngleWheelWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    resetToDefault();
    event->accept();
}

void AngleWheelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PadSurfaceColors colors = padSurfaceColors(this);
    const bool enabled = isEnabled();

    // A margin of 6 on each side leaves a dial 62 wide, and the needle, at 0.35 of that, is 21.7
    // long and stays inside the radius of 31.
    const QRectF dial(6.0, 6.0, width() - 12.0, height() - 12.0);
    painter.setPen(QPen(colors.outline, 2.0));
    painter.setBrush(colors.fill);
    painter.drawEllipse(dial);

    const QPointF c = dial.center();
    const double radians = m_angle * std::numbers::pi / 180.0;
    const double length = 0.35 * dial.width();
    QPen needle(enabled ? QColor(255, 105, 180) : palette().color(QPalette::Mid), 2.5);
    needle.setCapStyle(Qt::RoundCap);
    painter.setPen(needle);
    painter.drawLine(c, c + QPointF(length * std::cos(radians), length * std::sin(radians)));

    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? palette().color(QPalette::Highlight)
                             : palette().color(QPalette::Mid));
    painter.drawEllipse(c, 3.0, 3.0);

    painter.setPen(palette().color(QPalette::Text));
    // Drawn last, so the text lies over the needle and the hub.
    painter.drawText(rect(), Qt::AlignCenter, angleLabel(m_angle));
}
