#include "widgets/draw_brush_overlay.h"

#include "common/test_support.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Preview
{
    bool visible = true;
    QPointF center{50, 50};
    double radius = 20;
    bool eraserStyle = false;
    QColor color = QColor(0, 0, 255);
    bool showEraserAnchor = false;
    QPointF eraserAnchor{5, 5};
    bool showLinePreview = false;
    QPointF lineStart{150, 50};
    bool widthMode = false;
    QList<QPointF> widthPath;
    bool showStrokeSnap = false;
    QPointF strokeSnapPoint{150, 150};
    bool showCloseSnap = false;
    QPointF closeSnapPoint{30, 150};
};

QImage paint(const Preview& p, DrawBrushOverlay* keep = nullptr)
{
    DrawBrushOverlay local;
    DrawBrushOverlay& overlay = keep ? *keep : local;
    overlay.resize(200, 200);
    overlay.setPreview(p.visible, p.center, p.radius, p.eraserStyle, p.color, p.showEraserAnchor,
                       p.eraserAnchor, p.showLinePreview, p.lineStart, p.widthMode, p.widthPath,
                       p.showStrokeSnap, p.strokeSnapPoint, p.showCloseSnap, p.closeSnapPoint);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    overlay.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

bool isBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(DrawBrushOverlay, SetupAndStoredRadius)
{
    DrawBrushOverlay overlay;
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_NoSystemBackground));
    EXPECT_TRUE(overlay.testAttribute(Qt::WA_AlwaysStackOnTop));
    EXPECT_FALSE(overlay.autoFillBackground());
    EXPECT_EQ(overlay.focusPolicy(), Qt::NoFocus);
    Preview p;
    p.radius = 0.1;
    const QImage tiny = paint(p, &overlay);
    EXPECT_EQ(overlay.radius, 0.5);
    // Still painted: a circle of radius 0.5 under its 3-pixel halo, nothing 5 away.
    EXPECT_GT(alphaAt(tiny, 50, 50), 0);
    EXPECT_EQ(alphaAt(tiny, 55, 50), 0);
}

// The line preview is as wide as the brush: a halo 3 + 2r wide under the brush colour 2r wide,
// with the brush circle drawn again at the line's start. At r = 20 the halo reaches 21.5 from the
// line from (150, 50) to (50, 50).
TEST(DrawBrushOverlay, LinePreviewHasTheBrushWidthAndACircleAtItsStart)
{
    Preview p;
    p.showLinePreview = true;
    const QImage image = paint(p);
    EXPECT_GT(alphaAt(image, 100, 70), 0);
    EXPECT_GT(alphaAt(image, 100, 30), 0);
    EXPECT_EQ(alphaAt(image, 100, 74), 0);
    EXPECT_EQ(alphaAt(image, 100, 26), 0);
    // Inside 20 the brush colour (blue) shows through the white halo; between 20 and 21.5 only
    // the halo.
    const QColor inner = QColor::fromRgba(qUnpremultiply(image.pixel(100, 60)));
    const QColor halo = QColor::fromRgba(qUnpremultiply(image.pixel(100, 70)));
    EXPECT_LT(inner.red(), halo.red() - 40);
    // On the circle round the start, 20 from it, the brush colour is strong; at the same
    // distance from the line away from the start it is not.
    const QColor rim = QColor::fromRgba(qUnpremultiply(image.pixel(150, 69)));
    const QColor beside = QColor::fromRgba(qUnpremultiply(image.pixel(110, 69)));
    EXPECT_LT(rim.red(), beside.red() - 40);
}

TEST(DrawBrushOverlay, InvisiblePaintsNothing)
{
    Preview p;
    p.visible = false;
    p.showLinePreview = p.showStrokeSnap = p.showCloseSnap = true;
    EXPECT_TRUE(isBlank(paint(p)));
}

TEST(DrawBrushOverlay, EraserFillIsStrongerAndGrey)
{
    Preview p;
    const QImage draw = paint(p);
    p.eraserStyle = true;
    const QImage erase = paint(p);
    // The circle is filled twice (once under each outline pass): alpha a over a.
    const auto twice = [](double a) { return a + a * (1.0 - a / 255.0); };
    EXPECT_NEAR(alphaAt(draw, 50, 50), twice(24), 1.0);
    EXPECT_NEAR(alphaAt(erase, 50, 50), twice(40), 1.0);
    // The outline is grey whatever the colour.
    const QColor rim = QColor::fromRgba(erase.pixel(70, 50)).toRgb();
    EXPECT_EQ(rim.red(), rim.blue());
}

TEST(DrawBrushOverlay, LinePreviewWinsOverEraserAnchor)
{
    Preview p;
    p.showEraserAnchor = true;
    p.eraserAnchor = {50, 190};
    const QImage anchorOnly = paint(p);
    EXPECT_GT(alphaAt(anchorOnly, 50, 120), 0); // the dashed anchor line (on a dash or near)
    p.showLinePreview = true;
    const QImage both = paint(p);
    EXPECT_EQ(alphaAt(both, 50, 120), 0);
    EXPECT_GT(alphaAt(both, 100, 50), 0); // the line preview between the circles
}

TEST(DrawBrushOverlay, WidthModeCircleAndPath)
{
    Preview p;
    p.widthMode = true;
    const QImage empty = paint(p);
    EXPECT_GT(alphaAt(empty, 54, 50), 0); // radius 4
    EXPECT_EQ(alphaAt(empty, 50, 50), 0); // hollow, no brush circle
    EXPECT_EQ(alphaAt(empty, 70, 50), 0); // the brush radius is not used
    p.widthPath = {{10, 100}};
    const QImage onePoint = paint(p);
    EXPECT_GT(alphaAt(onePoint, 55, 50), 0); // radius 5
    EXPECT_EQ(alphaAt(onePoint, 10, 100), 0);
    p.widthPath = {{10, 100}, {190, 100}};
    const QImage path = paint(p);
    const QColor mid = QColor::fromRgba(path.pixel(100, 100)).toRgb();
    EXPECT_GT(mid.red(), 150);
}

TEST(DrawBrushOverlay, SnapDots)
{
    Preview p;
    p.showStrokeSnap = true;
    p.showCloseSnap = true;
    const QImage image = paint(p);
    const QColor green = QColor::fromRgba(image.pixel(150, 150));
    const QColor yellow = QColor::fromRgba(image.pixel(30, 150));
    EXPECT_GT(green.alpha(), 0);
    EXPECT_GT(yellow.alpha(), 0);
    EXPECT_GT(green.green(), green.red());
    EXPECT_GT(yellow.red(), yellow.blue());
}
