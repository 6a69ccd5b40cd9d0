#include "color/color_swatch_icon.h"

#include "common/test_support.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

QImage iconImage(const QSize& size, const GradientData& paint, bool linked)
{
    return colorSwatchPreviewIcon(size, paint, linked)
        .pixmap(size)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// The box around every pixel where two pictures differ (or, against nothing, every inked pixel).
QRect differingBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (b.isNull() ? qAlpha(a.pixel(x, y)) > 0 : a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage overlayOn(const QSize& canvas, const QRect& rect)
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawColorLinkOverlay(painter, rect);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(ColorSwatchIcon, CheckerTileIsTwelvePixelsOfTwoGreys)
{
    const QBrush brush = colorSwatchCheckerBrush();
    const QImage tile = brush.texture().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(tile.size(), QSize(12, 12));
    const QColor light(245, 245, 245);
    const QColor dark(220, 220, 220);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool darkSquare = (x < 6) == (y < 6);
            EXPECT_EQ(tile.pixelColor(x, y), darkSquare ? dark : light) << x << "," << y;
        }
    EXPECT_EQ(makeCheckerBrush().texture().cacheKey(), brush.texture().cacheKey());
}

TEST(ColorSwatchIcon, TileSpansOneToTwentyTwoOfTwentyFour)
{
    const QColor red(200, 0, 0);
    const QImage image = iconImage(QSize(24, 24), GradientData::solid(red), false);
    ASSERT_EQ(image.size(), QSize(24, 24));
    // Inside, away from the rounded corners, the opaque paint covers the chequerboard.
    for (int x = 2; x <= 20; ++x)
        EXPECT_EQ(image.pixelColor(x, 12), red) << x;
    // The outline lies on x = 1 and x = 22: half over the outer pixels 0 and 22, nothing at 23.
    EXPECT_GT(qAlpha(image.pixel(0, 12)), 0);
    EXPECT_LT(qAlpha(image.pixel(0, 12)), 255);
    EXPECT_GT(qAlpha(image.pixel(22, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(23, 12)), 0);
    EXPECT_EQ(qAlpha(image.pixel(12, 23)), 0);
    EXPECT_EQ(differingBox(image, QImage()), QRect(QPoint(0, 0), QPoint(22, 22)));
}

TEST(ColorSwatchIcon, TransparentPaintShowsTheChequerboard)
{
    const QImage image = iconImage(QSize(24, 24), GradientData::solid(QColor(0, 0, 0, 0)), false);
    // The board is tiled from the pixmap's origin: pixel (8, 8) lies in the dark square at
    // (6, 6), pixel (4, 8) in a light one.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(220, 220, 220));
    EXPECT_EQ(image.pixelColor(4, 8), QColor(245, 245, 245));
}

TEST(ColorSwatchIcon, LinkedIconCarriesTheBadgeCentred)
{
    const GradientData paint = GradientData::solid(QColor(40, 120, 200));
    const QImage plain = iconImage(QSize(24, 24), paint, false);
    const QImage linked = iconImage(QSize(24, 24), paint, true);
    const QRect badge = differingBox(linked, plain);
    ASSERT_FALSE(badge.isEmpty());
    // The tile runs from 1 to 22 (21 pixels): the badge (12 by 8 plus its plate) sits in its
    // middle, its margins equal within the pixel that integer centring loses.
    EXPECT_NEAR(badge.left() - 1, 22 - (badge.right() + 1), 1);
    EXPECT_NEAR(badge.top() - 1, 22 - (badge.bottom() + 1), 1);
    EXPECT_GE(badge.width(), 14);
    EXPECT_GE(badge.height(), 10);
}

TEST(ColorSwatchIcon, LinkOverlayBadgeSizeAndPlace)
{
    EXPECT_TRUE(differingBox(overlayOn(QSize(20, 20), QRect(0, 0, 3, 20)), QImage()).isEmpty());
    EXPECT_TRUE(differingBox(overlayOn(QSize(20, 20), QRect(0, 0, 20, 3)), QImage()).isEmpty());
    // On 20 by 20 the badge is 12 by 8 at (4, 6); its plate reaches 1.5 pixels further round it,
    // so it inks pixels 2 to 17 across and 4 to 15 down.
    const QImage image = overlayOn(QSize(20, 20), QRect(0, 0, 20, 20));
    EXPECT_EQ(differingBox(image, QImage()), QRect(QPoint(2, 4), QPoint(17, 15)));
    // Moved with its rectangle.
    const QImage moved = overlayOn(QSize(40, 40), QRect(10, 5, 20, 20));
    EXPECT_EQ(differingBox(moved, QImage()), QRect(QPoint(12, 9), QPoint(27, 20)));
    // The links are drawn light over the dark plate.
    EXPECT_GT(qRed(image.pixel(10, 6)), 100);
}
