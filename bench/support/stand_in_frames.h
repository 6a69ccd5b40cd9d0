#pragma once

// The frames the export benchmarks encode: shapes that move every frame, so the encoder has real
// work, painted into an image of any size.

#include <QColor>
#include <QImage>
#include <QPainter>

namespace benchframes {

inline void renderStandIn(QImage& canvas, int frame)
{
    canvas.fill(QColor(245, 240, 230));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        const int x = (frame * (7 + i) + i * 160) % canvas.width();
        const int y = 100 + (i * 83 + frame * 3) % (canvas.height() - 300);
        painter.setBrush(QColor::fromHsv((i * 30 + frame) % 360, 180, 220));
        painter.drawEllipse(QPoint(x, y), 90, 60);
    }
}

} // namespace benchframes
