/*
 * Paints the small pictures that stand for a colour or gradient. The preview icon is built in
 * layers: chequerboard, paint, optional link badge, outline. Their order decides what shows
 * through and what stays on top. The badge can also be drawn alone with a caller's painter, whose
 * state it puts back.
 */
#include "color/color_swatch_icon.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <algorithm>

QBrush colorSwatchCheckerBrush()
{
    // Built once: every swatch button and grid cell paints with it.
    static const QBrush brush = [] {
        QPixmap tile(12, 12);
        tile.fill(QColor(245, 245, 245));
        QPainter painter(&tile);
        // The two darker squares sit on opposite corners, so the 12 pixel tile repeats as an
        // unbroken board of 6 pixel squares.
        painter.fillRect(QRect(0, 0, 6, 6), QColor(220, 220, 220));
        painter.fillRect(QRect(6, 6, 6, 6), QColor(220, 220, 220));
        // Painting has to be finished before the brush takes the pixmap.
        painter.end();
        return QBrush(tile);
    }();
    return brush;
}

void drawColorLinkOverlay(QPainter& painter, const QRect& rect)
{
    const int w = rect.width();
    const int h = rect.height();
    if (w < 4 || h < 4)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Multiplying before dividing keeps the integer rounding small. A 20 by 20 rectangle gives a
    // badge of 12 by 8, placed 4 pixels in and 6 down. The minimums win in small rectangles: at
    // width 8 the badge is 10 wide and starts one pixel to the left.
    const int bw = std::max(3 * w / 5, 10);
    const int bh = std::max(2 * h / 5, 5);
    const int bx = rect.left() + (w - bw) / 2;
    const int by = rect.top() + (h - bh) / 2;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 100));
    painter.drawRoundedRect(QRectF(bx - 1.5, by - 1.5, bw + 3, bh + 3), 3, 3);

    QPen pen(QColor(208, 208, 208), std::max(1.5 * bh / 6.0, 1.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // For a badge 12 wide, t is 7.125. The second link starts two thirds of t after the first, so
    // they overlap by a third and together span 11.875, which `left` centres.
    const double t = bw * 9.5 / 16.0; // the width of one link
    const QPoint centre = QRect(bx, by, bw, bh).center();
    const double left = centre.x() - (2 * t - t / 3) / 2;
    const double top = centre.y() - bh / 2.0;
    const double radius = bh / 2.0;
    painter.drawRoundedRect(QRectF(left, top, t, bh), radius, radius);
    painter.drawRoundedRect(QRectF(left + 2 * t / 3, top, t, bh), radius, radius);
    painter.restore();
}

QIcon colorSwatchPreviewIcon(const QSize& size, const GradientData& paint, bool linked)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Leaves room for the outline, whose pen reaches half a pixel beyond the tile. At width 24 the
    // tile runs from 1 to 22 and the outline to 22.5.
    const QRect tile(1, 1, size.width() - 3, size.height() - 3);
    const QRectF tileF(tile);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colorSwatchCheckerBrush());
    painter.drawRoundedRect(tileF, 5, 5);
    // The brush is made for the tile's rectangle, so a gradient is laid out over the tile and not
    // the whole pixmap.
    painter.setBrush(paint.toBrush(tileF));
    painter.drawRoundedRect(tileF, 5, 5);
    if (linked)
        drawColorLinkOverlay(painter, tile);
    // Drawn last so that neither the paint nor the badge covers the outline.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(140, 140, 140, 220), 1));
    painter.drawRoundedRect(tileF, 5, 5);
    painter.end();
    return QIcon(pixmap);
}
