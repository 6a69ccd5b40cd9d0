/*
 * Paints small icons in code: each maker starts from a cleared pixmap, draws its picture with
 * antialiasing, adds the corner mark last so that it lies on top, and wraps the result in a QIcon.
 */
#include "app/command_icons.h"

#include "director/core/director.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

constexpr int kIconSize = 20;
const QColor kIconInk(225, 225, 225);

QPixmap transparentIconPixmap()
{
    QPixmap pixmap(kIconSize, kIconSize);
    // A new QPixmap holds undefined pixels, so it must be cleared before anything is drawn over
    // it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawVariantCorner(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kIconInk);
    painter.drawPolygon(QPolygonF{QPointF(15.5, 20.0), QPointF(20.0, 20.0), QPointF(20.0, 15.5)});
}

} // namespace

QIcon makeShapeToolIcon(MainWindow*, int shapeType, bool corner)
{
    // The window's Director is the process-wide one. Icons show sharp corners whatever the
    // tool's rounding option.
    const std::vector<ThickCubic> outline =
        Director::instance().buildShapeOutline(shapeType, QRectF(2.5, 2.5, 15.0, 15.0), 0.0);
    // Only the first cubic's p0 is used, so each cubic has to start where the one before it ended.
    // An empty outline leaves the path empty and the icon without a shape.
    QPainterPath path;
    if (!outline.empty()) {
        path.moveTo(outline.front().p0);
        for (const ThickCubic& cubic : outline)
            path.cubicTo(cubic.cp1, cubic.cp2, cubic.p3);
        path.closeSubpath();
    }

    QPixmap pixmap = transparentIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(kIconInk, 1.6);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    if (corner)
        drawVariantCorner(painter);
    painter.end();
    return QIcon(pixmap);
}

QIcon makeDotHandlesIcon(int mode, bool corner)
{
    // Mode 1 gives 1.5, mode 2 gives 0.9, and 0 or an unknown mode gives 3.0. Neighbouring centres
    // are about 5.66 apart, so dots of radius 3 overlap slightly and the later one covers the
    // edge.
    const double radius = mode == 1 ? 1.5 : mode == 2 ? 0.9 : 3.0;
    struct Dot
    {
        QPointF centre;
        QColor color;
    };
    const Dot dots[] = {
        {QPointF(6, 10), QColor(45, 140, 255)},
        {QPointF(10, 6), QColor(210, 0, 0)},
        {QPointF(14, 10), QColor(0, 255, 255)},
        {QPointF(10, 14), QColor(0, 128, 0)},
    };

    QPixmap pixmap = transparentIconPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Dot& dot : dots) {
        painter.setBrush(dot.color);
        painter.drawEllipse(dot.centre, radius, radius);
    }
    if (corner)
        drawVariantCorner(painter);
    painter.end();
    return QIcon(pixmap);
}
