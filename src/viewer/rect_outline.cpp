/*
 * Chooses between filling four precomputed convex pieces and a plain drawRect; an empty piece list
 * is the signal for the plain path.
 */
#include "viewer/rect_outline.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

std::vector<std::vector<QPointF>> rectOutlinePieces(const QRectF& rect, double half)
{
    const QRectF r = rect.normalized();
    // Written as a negation so that NaN is rejected too. A rectangle 10 wide with half 5 has no
    // inner part left and returns empty.
    if (!(half > 0.0) || r.width() <= 2.0 * half || r.height() <= 2.0 * half)
        return {};
    const double l = r.left();
    const double t = r.top();
    const double rt = r.right();
    const double b = r.bottom();
    const double h = half;
    // For a rectangle from (0, 0) to (100, 50) and half 2, the top piece runs (0, -2), (100, -2),
    // (102, 0), (98, 2), (2, 2), (-2, 0).
    return {
        {{l, t - h}, {rt, t - h}, {rt + h, t}, {rt - h, t + h}, {l + h, t + h}, {l - h, t}},
        {{l - h, b}, {l + h, b - h}, {rt - h, b - h}, {rt + h, b}, {rt, b + h}, {l, b + h}},
        {{l - h, t}, {l + h, t + h}, {l + h, b - h}, {l - h, b}},
        {{rt + h, t}, {rt + h, b}, {rt - h, b - h}, {rt - h, t + h}},
    };
}

void drawRectOutline(QPainter& painter, const QRectF& rect)
{
    const QPen pen = painter.pen();
    const bool translucent = painter.opacity() < 1.0 || !pen.brush().isOpaque();
    // A cosmetic pen's width is not in the rectangle's units, so half of it could not be used as
    // an offset.
    const bool piecesFit = translucent && pen.style() == Qt::SolidLine &&
                           pen.brush().style() == Qt::SolidPattern && !pen.isCosmetic() &&
                           pen.joinStyle() == Qt::BevelJoin && pen.widthF() > 0.0 &&
                           painter.brush().style() == Qt::NoBrush &&
                           painter.worldTransform().type() <= QTransform::TxScale;
    const auto pieces = piecesFit ? rectOutlinePieces(rect, 0.5 * pen.widthF())
                                  : std::vector<std::vector<QPointF>>();
    if (pieces.empty()) {
        painter.drawRect(rect);
        return;
    }
    painter.save();
    // With a pen, each piece would get its own outline and overlap its neighbours.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen.brush());
    for (const std::vector<QPointF>& piece : pieces)
        painter.drawConvexPolygon(piece.data(), int(piece.size()));
    painter.restore();
}
