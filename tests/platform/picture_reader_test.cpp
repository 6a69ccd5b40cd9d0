#include "platform/picture_reader.h"

#include "common/sixteen_bit_pictures.h"
#include "common/test_support.h"

#include <QFile>
#include <QImageReader>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using vktest::Rgb16;

QString writePictureFile(const QString& name, const QByteArray& bytes)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// A 16-bit sample brought to 8 bits, to the nearest level.
int eightBit(std::uint16_t sample)
{
    return int(std::lround(sample / 257.0));
}

QImage readByPath(const QString& path, const QRect& clip = QRect())
{
    QImageReader reader(path);
    if (clip.isValid())
        reader.setClipRect(clip);
    QImage image;
    EXPECT_TRUE(readPicture(reader, &image)) << reader.errorString().toStdString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(PictureReader, SixteenBitRgbPngKeysOutItsTransparentColourOnTheFullSamples)
{
    const Rgb16 key{0x1234, 0x5678, 0x9ABC};
    // The second pixel differs from the key only below the eighth bit: it stays opaque.
    const std::vector<std::vector<Rgb16>> rows{
        {key, {0x1235, 0x5678, 0x9ABC}, {0xFFFF, 0x0000, 0x0000}, {0x12FF, 0x5600, 0x9A00}},
        {{0x8080, 0x8080, 0x8080}, key, {0x0000, 0x0000, 0x0000}, {0x1234, 0x5678, 0x9ABD}},
    };
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "with a transparent colour" : "opaque");
        const QImage image = readByPath(writePictureFile(
            keyed ? "keyed16.png" : "plain16.png", vktest::sixteenBitRgbPng(rows, keyed, key)));
        ASSERT_EQ(image.size(), QSize(4, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
                const Rgb16& p = rows[y][x];
                const QRgb got = image.pixel(x, y);
                const bool clear = keyed && p == key;
                EXPECT_EQ(qAlpha(got), clear ? 0 : 255);
                if (clear)
                    continue;
                EXPECT_EQ(qRed(got), eightBit(p[0]));
                EXPECT_EQ(qGreen(got), eightBit(p[1]));
                EXPECT_EQ(qBlue(got), eightBit(p[2]));
            }
        }
    }

    // The reader's clip applies to the keyed picture as to any other.
    const QImage clipped =
        readByPath(writePictureFile("keyed16.png", vktest::sixteenBitRgbPng(rows, true, key)),
                   QRect(1, 1, 2, 1));
    ASSERT_EQ(clipped.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(clipped.pixel(0, 0)), 0);
    EXPECT_EQ(clipped.pixel(1, 0), qRgba(0, 0, 0, 255));
}

TEST(PictureReader, SixteenBitBmpChannelsSpanTheWholeRange)
{
    // Expected levels by hand, v * 255 / max to the nearest: 5 bits 16 -> 131.6 -> 132, 1 -> 8.2
    // -> 8, 15 -> 123.4 -> 123; 6 bits 32 -> 129.5 -> 130, 2 -> 8.1 -> 8, 31 -> 125.5 -> 125; 4
    // bits 8 -> 136.
    struct Case
    {
        const char* name;
        std::uint32_t compression;
        int headerSize;
        std::array<std::uint32_t, 4> masks;
        bool topDown;
        std::vector<std::uint16_t> pixels;
        std::vector<QRgb> expected;
    };
    const std::array<std::uint32_t, 4> rgb565{0xF800, 0x07E0, 0x001F, 0};
    const std::vector<std::uint16_t> pixels565{0xFFFF, 0x0000, 0x8410, 0x0841, 0x7BEF, 0x07E0};
    const std::vector<QRgb> expected565{qRgb(255, 255, 255), qRgb(0, 0, 0),
                                        qRgb(132, 130, 132), qRgb(8, 8, 8),
                                        qRgb(123, 125, 123), qRgb(0, 255, 0)};
    const Case cases[] = {
        {"565 masks after the header", 3, 40, rgb565, false, pixels565, expected565},
        {"565 masks in a long header, top row first", 3, 124, rgb565, true, pixels565, expected565},
        {"plain 555",
         0,
         40,
         {},
         false,
         {0x7FFF, 0x4210, 0x0421, 0x7C00},
         {qRgb(255, 255, 255), qRgb(132, 132, 132), qRgb(8, 8, 8), qRgb(255, 0, 0)}},
        {"4444 with alpha",
         3,
         108,
         {0x0F00, 0x00F0, 0x000F, 0xF000},
         false,
         {0x8F00, 0xF0F0},
         {qRgba(255, 0, 0, 136), qRgba(0, 255, 0, 255)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows, the second the first reversed, so a picture read upside down shows.
        std::vector<std::uint16_t> second(c.pixels.rbegin(), c.pixels.rend());
        const QImage image = readByPath(writePictureFile(
            "sixteen.bmp", vktest::sixteenBitBmp({c.pixels, second}, c.compression, c.headerSize,
                                                 c.masks, c.topDown)));
        ASSERT_EQ(image.size(), QSize(int(c.pixels.size()), 2));
        for (int x = 0; x < image.width(); ++x) {
            EXPECT_EQ(image.pixel(x, 0), c.expected[x]) << "top, x " << x;
            EXPECT_EQ(image.pixel(x, 1), c.expected[c.expected.size() - 1 - x])
                << "bottom, x " << x;
        }
    }
}

TEST(PictureReader, OtherFilesAndFailuresAreQtsOwn)
{
    // An ordinary picture reads as Qt reads it.
    QImage red(3, 2, QImage::Format_ARGB32);
    red.fill(qRgba(200, 10, 20, 255));
    const QString png = vktest::testTempDir() + "/red.png";
    ASSERT_TRUE(red.save(png));
    EXPECT_EQ(readByPath(png).pixel(2, 1), qRgba(200, 10, 20, 255));

    // A 16-bit BMP cut inside its pixels is not made up here: Qt's reader answers for it.
    QByteArray cut = vktest::sixteenBitBmp({{0xFFFF, 0xFFFF}}, 0, 40, {});
    cut.chop(2);
    EXPECT_TRUE(decodeSixteenBitBmp(cut, 0).isNull());
    // So is a missing file, with Qt's own words.
    QImageReader missing(vktest::testTempDir() + "/none.png");
    QImage image;
    EXPECT_FALSE(readPicture(missing, &image));
    EXPECT_FALSE(missing.errorString().isEmpty());
}
