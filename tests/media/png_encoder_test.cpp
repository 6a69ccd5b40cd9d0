// The program's own PNG writer: every picture it writes must decode, through the ordinary PNG
// reader, to exactly the pixels it was given, whatever the format, the size and the number of
// threads, and the file must be the same file whichever thread count wrote it.
#include "media/png_encoder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A pattern where every filter matters: gradients in two directions, a fine pseudo-random
// texture, every alpha value, and colour kept under transparent pixels.
QRgb patternPixel(int x, int y)
{
    quint32 h = quint32(x) * 73856093u ^ quint32(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    const int noise = int(h >> 28); // 0..15
    return qRgba((x * 3 + noise) & 255, (y * 5) & 255, (x ^ y) & 255, (x + 2 * y + noise) & 255);
}

QImage patternImage(int w, int h, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, patternPixel(x, y));
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

QImage decodedPng(const QByteArray& png)
{
    QImage image;
    if (!image.loadFromData(png, "PNG"))
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The first mismatching pixel, for a readable failure.
QString firstDifference(const QImage& expected, const QImage& actual)
{
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != actual.pixel(x, y))
                return QStringLiteral("(%1, %2): %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

} // namespace

TEST(PngEncoder, PicturesDecodeToTheirOwnPixels)
{
    struct Case
    {
        const char* name;
        std::function<QImage()> make;
        int threads;
    };
    const Case cases[] = {
        {"one pixel, nearly transparent, its colour kept",
         [] {
             QImage image(1, 1, QImage::Format_ARGB32);
             image.setPixel(0, 0, qRgba(200, 100, 50, 3));
             return image;
         },
         1},
        {"an odd width, one row", [] { return patternImage(37, 1); }, 1},
        {"one column, tall", [] { return patternImage(1, 700); }, 4},
        {"fully transparent with colour under it",
         [] {
             QImage image = patternImage(64, 48);
             for (int y = 0; y < image.height(); ++y)
                 for (int x = 0; x < image.width(); ++x)
                     image.setPixel(x, y, image.pixel(x, y) & 0x00FFFFFFu);
             return image;
         },
         2},
        // 2,000 pixels make rows of 8,001 filtered bytes, 524 to a band: the 1,200 rows span three
        // bands, whose seams must decode like any other row.
        {"several bands on several threads", [] { return patternImage(2000, 1200); }, 3},
        {"several bands on one thread", [] { return patternImage(2000, 1200); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = c.make();
        const QByteArray png = encodePngFast(source, c.threads);
        ASSERT_FALSE(png.isEmpty());
        const QImage back = decodedPng(png);
        ASSERT_FALSE(back.isNull()) << "the PNG reader refused the file";
        EXPECT_EQ(firstDifference(source, back), QString());
    }
}

TEST(PngEncoder, OtherFormatsAreWrittenAsTheirUnpremultipliedColours)
{
    struct Case
    {
        const char* name;
        QImage::Format format;
    };
    const Case cases[] = {
        {"premultiplied", QImage::Format_ARGB32_Premultiplied},
        {"opaque 32-bit", QImage::Format_RGB32},
        {"RGBA bytes", QImage::Format_RGBA8888},
        {"grey", QImage::Format_Grayscale8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage source = patternImage(50, 30, c.format);
        const QByteArray png = encodePngFast(source, 2);
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(firstDifference(source.convertToFormat(QImage::Format_ARGB32), decodedPng(png)),
                  QString());
    }
}

TEST(PngEncoder, TheFileIsEightBitRgbaAndTheSameOnAnyNumberOfThreads)
{
    const QImage source = patternImage(1500, 1400);
    const QByteArray one = encodePngFast(source, 1);
    ASSERT_GE(one.size(), 8 + 8 + 13 + 4);
    EXPECT_EQ(one.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(one.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(qFromBigEndian<quint32>(one.constData() + 16), 1500u);
    EXPECT_EQ(qFromBigEndian<quint32>(one.constData() + 20), 1400u);
    EXPECT_EQ(int(one[24]), 8) << "bits per sample";
    EXPECT_EQ(int(one[25]), 6) << "colour type: RGBA";
    EXPECT_EQ(int(one[28]), 0) << "no interlace";
    EXPECT_TRUE(one.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    for (int threads : {2, 5, 16})
        EXPECT_EQ(encodePngFast(source, threads), one) << threads << " threads";
}

TEST(PngEncoder, FilteredRowsPackAboutAsTightlyAsTheUsualWriter)
{
    // Smooth gradients with a little texture: with no filter, or a wrong one, the file would be
    // several times larger than what Qt's writer makes at the same zlib level.
    QImage source(1024, 768, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y,
                            qRgba(x / 4, y / 3, (x + y) / 8, 255 - ((x * y) >> 12 & 3) - y / 4));
    QByteArray usual;
    QBuffer buffer(&usual);
    buffer.open(QIODevice::WriteOnly);
    // Quality 89 asks Qt's PNG writer for zlib's fastest level, the one the encoder uses.
    ASSERT_TRUE(source.save(&buffer, "PNG", 89));
    const QByteArray fast = encodePngFast(source, 4);
    ASSERT_FALSE(fast.isEmpty());
    EXPECT_LE(fast.size(), usual.size() + usual.size() / 4)
        << fast.size() << " bytes against " << usual.size();
}

TEST(PngEncoder, ANullPictureGivesNoFile)
{
    EXPECT_TRUE(encodePngFast(QImage()).isEmpty());
    EXPECT_TRUE(encodePngFast(QImage(0, 5, QImage::Format_ARGB32)).isEmpty());
}
