// A translucent rectangle outline drawn as four convex pieces must look as one drawRect with
// the same pen does, on a multisampled target like the canvas's.
#include "viewer/rect_outline.h"

#include "multisampled_target_fixture.h"

#include <QPen>
#include <QTransform>

#include <cmath>

class RectOutline : public MultisampledTarget
{
protected:
    // A blue-grey canvas, then `outline` with the painter set up as the case says.
    QImage paint(const QTransform& transform, const QPen& pen, double opacity,
                 const std::function<void(QPainter&)>& outline)
    {
        return MultisampledTarget::paint(QColor(0, 0, 0, 0), [&](QPainter& painter) {
            painter.fillRect(QRect(0, 0, 400, 300), QColor(90, 120, 150));
            painter.setWorldTransform(transform);
            painter.setOpacity(opacity);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            outline(painter);
            // What the painter is left with is what it had.
            EXPECT_EQ(painter.pen(), pen);
            EXPECT_EQ(painter.brush().style(), Qt::NoBrush);
        });
    }
};

TEST_F(RectOutline, LooksAsOneDrawRect)
{
    QPen miter(QColor(200, 0, 200), 6.0);
    miter.setJoinStyle(Qt::MiterJoin);
    const struct
    {
        const char* name;
        QRectF rect;
        QTransform transform;
        QPen pen;
        double opacity;
    } cases[] = {
        // The camera frame's own case: a red 2-unit pen at a fifth under a fit of about 2/3.
        {"camera frame", QRectF(-280.5, -190.25, 560.0, 380.5),
         QTransform::fromTranslate(200.0, 150.0).scale(0.6667, 0.6667), QPen(Qt::red, 2.0), 0.2},
        {"fractional corners, scaled up", QRectF(10.3, 12.7, 150.4, 90.9),
         QTransform::fromScale(2.3, 2.1), QPen(QColor(20, 40, 250), 3.0), 0.5},
        {"translucent colour", QRectF(40.0, 30.0, 250.0, 200.0),
         QTransform::fromTranslate(3.5, 1.25), QPen(QColor(200, 0, 200, 160), 7.0), 1.0},
        // Drawn as they are: miter joins, a turned transform, no middle left.
        {"miter joins", QRectF(40.0, 30.0, 250.0, 200.0), QTransform(), miter, 0.4},
        {"turned", QRectF(-100.0, -60.0, 200.0, 120.0),
         QTransform::fromTranslate(200.0, 150.0).rotate(20.0), QPen(Qt::red, 3.0), 0.3},
        {"too small for a middle", QRectF(100.0, 100.0, 6.0, 5.0), QTransform(), QPen(Qt::red, 8.0),
         0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage none = paint(c.transform, c.pen, c.opacity, [](QPainter&) {});
        const QImage plain =
            paint(c.transform, c.pen, c.opacity, [&](QPainter& p) { p.drawRect(c.rect); });
        const QImage pieces =
            paint(c.transform, c.pen, c.opacity, [&](QPainter& p) { drawRectOutline(p, c.rect); });
        // The pieces share their edges and the stroke's outer and inner edges lie where theirs
        // do: every sample falls the same way, so every pixel matches.
        ASSERT_GT(differingPixels(plain, none), 0);
        EXPECT_EQ(differingPixels(plain, pieces), 0);
    }
}

TEST(RectOutlinePieces, CoverTheOutlineOnce)
{
    // Four convex pieces whose areas add up to the outline's: the octagon of the offset edges
    // and their bevels, (W + 2h)(H + 2h) less four corner triangles of h^2 / 2, less the inner
    // rectangle (W - 2h)(H - 2h): 4h(W + H) - 2h^2.
    const double w = 300.0, hgt = 120.0, h = 1.5;
    const auto pieces = rectOutlinePieces(QRectF(-20.0, 10.0, w, hgt), h);
    ASSERT_EQ(pieces.size(), 4u);
    double total = 0.0;
    for (const auto& piece : pieces) {
        double twice = 0.0;
        double turn = 0.0;
        const std::size_t n = piece.size();
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF a = piece[i], b = piece[(i + 1) % n], c = piece[(i + 2) % n];
            twice += a.x() * b.y() - b.x() * a.y();
            const double cross =
                (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
            // Convex: every corner turns the same way.
            if (turn == 0.0)
                turn = cross;
            EXPECT_GT(cross * turn, 0.0);
        }
        total += std::abs(twice) / 2.0;
    }
    EXPECT_NEAR(total, 4.0 * h * (w + hgt) - 2.0 * h * h, 1e-9);
    // A pen as wide as the rectangle leaves no middle: no pieces.
    EXPECT_TRUE(rectOutlinePieces(QRectF(0.0, 0.0, 10.0, 3.0), 1.5).empty());
}
