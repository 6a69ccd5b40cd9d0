/*
 * Checks the bucket fill, the region listing and the flood clear, along with the tolerance
 * helpers. Small images filled with one colour get a few altered pixels, and the tests then read
 * back which ones the fill reached. Colour similarity is judged on red, green and blue, without
 * alpha. The exact limit differs between functions, so the cases sit right on it.
 */
#include "model/paint_bucket.h"

#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QRgb c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

} // namespace

TEST(PaintBucket, ToleranceHelpers)
{
    // The number test is strict, so a difference of 2 fails a tolerance of 2. The colour test is
    // inclusive: 15 passes a tolerance of 15 and 16 does not. Alpha may differ by 255 without
    // effect.
    EXPECT_FALSE(areAlmostEqual(3, 5, 2));
    EXPECT_TRUE(areAlmostEqual(3, 5, 3));
    EXPECT_TRUE(areColorsAlmostEqual(qRgba(10, 10, 10, 0), qRgba(25, 25, 25, 255), 15));
    EXPECT_FALSE(areColorsAlmostEqual(qRgba(10, 10, 10, 255), qRgba(26, 10, 10, 255), 15));
}

TEST(PaintBucket, UniformImageIsFilledFromAnySeed)
{
    // The seeds are the four corners, so the fill has to spread left, right, up and down to cover
    // the image.
    for (const QPoint seed : {QPoint(0, 0), QPoint(4, 0), QPoint(0, 3), QPoint(4, 3)}) {
        QImage image = filled(5, 4, qRgba(200, 100, 50, 255));
        usePaintBucket(image, seed.x(), seed.y(), 1, 2, 3, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgba(1, 2, 3, 4)) << x << "," << y;
    }
}

TEST(PaintBucket, TransparentBlackOnTransparentBlackEnds)
{
    QImage image = filled(6, 6, qRgba(0, 0, 0, 0));
    // The fill colour equals the region's colour, so a painted pixel looks the same as an
    // unpainted one. A fill that tracked its progress by colour alone would never finish here.
    usePaintBucket(image, 2, 2, 0, 0, 0, 0);
    EXPECT_EQ(image.pixel(5, 5), qRgba(0, 0, 0, 0));
}

TEST(PaintBucket, ChannelDifferencesAtTheThreshold)
{
    struct Case
    {
        QRgb neighbour;
        bool filled;
    };
    const Case cases[] = {
        {qRgba(114, 100, 100, 255), true},  // 14 off in red
        {qRgba(100, 100, 115, 255), false}, // 15 off in blue stops the fill
        {qRgba(100, 100, 100, 0), true},    // alpha alone never stops it
    };
    for (const Case& c : cases) {
        QImage image = filled(3, 1, qRgba(100, 100, 100, 255));
        image.setPixel(1, 0, c.neighbour);
        image.setPixel(2, 0, c.neighbour);
        usePaintBucket(image, 0, 0, 0, 0, 0, 0);
        // Pixel 1 turns transparent only if the fill entered it, so comparing it with the fill
        // colour tells whether the neighbour was accepted.
        EXPECT_EQ(image.pixel(1, 0) == qRgba(0, 0, 0, 0), c.filled) << std::hex << c.neighbour;
    }
}

TEST(PaintBucket, OnlyTheConnectedRegionIsFilled)
{
    // A wall in column 2 separates the seed from the rest, on the first row too: an exact match
    // of the reference colour beyond the wall keeps its colour.
    QImage image = filled(5, 3, qRgba(255, 255, 255, 255));
    for (int y = 0; y < 3; ++y)
        image.setPixel(2, y, qRgba(0, 0, 0, 255));
    usePaintBucket(image, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(image.pixel(1, 2), qRgba(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixel(4, 1), qRgba(255, 255, 255, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(0, 0, 0, 255));
}

TEST(PaintBucket, FillsAroundObstaclesAndBadInputIsIgnored)
{
    // A U-shaped region: the fill has to go down, across and up again.
    QImage image = filled(5, 5, qRgba(10, 10, 10, 255));
    // The wall covers rows 0 to 3, which leaves row 4 as the only passage from the left side to
    // the right.
    for (int y = 0; y < 4; ++y)
        image.setPixel(2, y, qRgba(250, 0, 0, 255));
    usePaintBucket(image, 0, 0, 9, 9, 9, 9);
    EXPECT_EQ(image.pixel(4, 0), qRgba(9, 9, 9, 9));
    EXPECT_EQ(image.pixel(2, 0), qRgba(250, 0, 0, 255));

    QImage premultiplied =
        filled(2, 2, qRgba(1, 1, 1, 255)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The premultiplied format, a seed outside the image and a null image each leave the pixels as
    // they were, without a crash.
    usePaintBucket(premultiplied, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(premultiplied.pixel(0, 0), qRgba(1, 1, 1, 255));
    QImage image2 = filled(2, 2, qRgba(1, 1, 1, 255));
    usePaintBucket(image2, 5, 0, 0, 0, 0, 0);
    QImage empty;
    usePaintBucket(empty, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(image2.pixel(0, 0), qRgba(1, 1, 1, 255));
}

TEST(PaintBucket, GetPointsListsTheSimilarRegion)
{
    QImage image = filled(3, 1, qRgba(100, 100, 100, 255));
    image.setPixel(1, 0, qRgba(115, 115, 115, 255)); // exactly 15: similar
    image.setPixel(2, 0, qRgba(116, 100, 100, 255)); // 16: not similar
    bool ok = false;
    // Here a difference of exactly 15 still belongs to the region, while usePaintBucket stops at
    // 15. The two limits are not interchangeable.
    const auto points = GetPoints(image, QPoint(0, 0), &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], QPoint(0, 0));
    EXPECT_EQ(points[1], QPoint(1, 0));

    QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The list is empty on an unsupported format, and the flag tells that the call failed.
    EXPECT_TRUE(GetPoints(premultiplied, QPoint(0, 0), &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(PaintBucket, FloodFillConvertsAndClears)
{
    QImage image = filled(2, 2, qRgba(50, 60, 70, 255)).convertToFormat(QImage::Format_RGB32);
    // RGB32 has no alpha channel to clear, so the caller's image is itself converted to ARGB32
    // before its pixels become transparent.
    FloodFill(image, QPoint(1, 1));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgba(0, 0, 0, 0));
}
