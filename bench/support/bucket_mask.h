#pragma once

// The full-HD layer mask the bucket benches fill: a rounded frame with six ellipses inside it
// and a zigzag, so the region inside the frame has a long outline and several islands.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace benchscene {

inline QImage bucketBarrierMask()
{
    QImage mask(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(60, 40, 1800, 1000), 80, 80);
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(300 + i * 250, 300 + (i % 2) * 400), 90, 60);
    QPainterPath wave;
    wave.moveTo(200, 900);
    for (int x = 200; x <= 1700; x += 50)
        wave.lineTo(x, 900 + ((x / 50) % 2 ? 40 : -40));
    p.drawPath(wave);
    return mask;
}

} // namespace benchscene
