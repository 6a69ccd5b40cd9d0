/*
 * Sizes and paints the pill button, repainting on enter and leave because the fill depends on the
 * hover state.
 */
#include "app/title_bar_widgets.h"

#include <QPainter>

TitleBarPillButton::TitleBarPillButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent)
{
    setText(text);
}

QSize TitleBarPillButton::sizeHint() const
{
    // Leaves 14 pixels on either side of the text: a 60 pixel text gives 88 x 22.
    return {fontMetrics().horizontalAdvance(text()) + 28, 22};
}

void TitleBarPillButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void TitleBarPillButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

void TitleBarPillButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    QColor fill(0x7B, 0x2C, 0xBF);
    if (isDown())
        fill = QColor(0x6a, 0x24, 0xa8);
    else if (underMouse())
        fill = QColor(0x8f, 0x41, 0xd3);
    painter.setBrush(fill);
    // Half a pixel of inset keeps the antialiased edge inside the widget.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = height() / 2.0;
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, text());
}
