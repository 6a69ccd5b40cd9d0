#include "model/image.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>

namespace {

// SHA-1 of tests/fixtures/model/square.png, computed with the system's sha1sum.
const char* const kSquareSha1 = "84a9535a33494f07edc2b2cf54b50f7832123b63";

QPixmap pixmapOf(const QImage& image)
{
    return QPixmap::fromImage(image);
}

QImage transparentImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    return image;
}

quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return bigEndian32(quint32(data.size())) + type + data + bigEndian32(pngCrc(type + data));
}

// A PNG written by hand, every row alike: white pixels from `whiteFrom` on (0 for an all-white
// picture), black before; grey samples, or indexes into a black-and-white palette. A file of a
// few bits a pixel and many millions of pixels stays a few kilobytes.
QByteArray bilevelPng(int w, int h, int bitDepth, bool palette, int whiteFrom = 0)
{
    const int rowBytes = (w * bitDepth + 7) / 8;
    QByteArray row(1 + rowBytes, '\0'); // filter type 0, then black samples
    const int perByte = 8 / bitDepth;
    const int white = palette ? 1 : (1 << bitDepth) - 1;
    for (int x = whiteFrom; x < w; ++x) {
        const int shift = 8 - bitDepth * (x % perByte + 1);
        row[1 + x / perByte] = char(quint8(row[1 + x / perByte]) | (white << shift));
    }
    QByteArray raw;
    raw.reserve(qsizetype(row.size()) * h);
    for (int y = 0; y < h; ++y)
        raw += row;
    QByteArray header = bigEndian32(quint32(w)) + bigEndian32(quint32(h));
    header += char(bitDepth);
    header += char(palette ? 3 : 0);
    header += QByteArray(3, '\0'); // deflate, adaptive filters, not interlaced
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    if (palette)
        png += pngChunk("PLTE", QByteArray("\0\0\0\xff\xff\xff", 6));
    return png + pngChunk("IDAT", qCompress(raw, 9).mid(4)) + pngChunk("IEND", QByteArray());
}

Image embeddedSquare()
{
    Image image;
    EXPECT_TRUE(image.loadImage(vktest::fixturePath("model/square.png")));
    return image;
}

} // namespace

TEST(Image, DefaultsAndCopyDropsTheCaches)
{
    Image image;
    EXPECT_EQ(image.ImageId, -1);
    EXPECT_FALSE(image.ClearImage);
    EXPECT_FALSE(image.LinkedExternal);
    EXPECT_TRUE(image.ImageData.isEmpty());
    EXPECT_EQ(image.alphaEdgeState, 0);

    Image source = embeddedSquare();
    source.ImageId = 7;
    source.CaptureFileName = "cap.jpg";
    source.getOpaqueBounds();
    source.getOpaqueOutline();
    source.setParent(&image);
    Image copy(source);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.ImageId, 7);
    EXPECT_EQ(copy.CaptureFileName, "cap.jpg");
    EXPECT_EQ(copy.ImageData, source.ImageData);
    EXPECT_FALSE(copy.opaqueBoundsValid);
    EXPECT_FALSE(copy.opaqueOutlineValid);
    source.setParent(nullptr);

    Image assigned;
    assigned.getOpaqueBounds();
    assigned = source;
    EXPECT_EQ(assigned.ImageHash, source.ImageHash);
    EXPECT_FALSE(assigned.opaqueBoundsValid);
}

TEST(Image, LoadKeepsTheFileBytesAndHashesThem)
{
    const QString path = vktest::fixturePath("model/square.png");
    Image image;
    ASSERT_TRUE(image.loadImage(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(image.ImageData), file.readAll());
    EXPECT_EQ(image.ImageHash, kSquareSha1);
    EXPECT_EQ(image.contentHash(), kSquareSha1);
    EXPECT_EQ(image.ImagePath, path);
    EXPECT_EQ(image.pixmap.size(), QSize(8, 6));

    // After new text the hash follows the text, computed on demand.
    Image other = embeddedSquare();
    other.setData(QString::fromLatin1(QByteArray("abc").toBase64()));
    EXPECT_TRUE(other.ImageHash.isEmpty());
    EXPECT_EQ(other.contentHash(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

// A drop reads every picture before storing any: the record takes the read's decoded pixels
// instead of copying them, and the read is left empty, so each picture is held decoded once.
TEST(Image, TakingAReadPictureMovesItsPixelsInsteadOfCopyingThem)
{
    const QString path = vktest::fixturePath("model/square.png");
    PictureFileRead read;
    ASSERT_TRUE(readPictureFile(path, &read));
    ASSERT_EQ(read.pixels.size(), QSize(8, 6));
    const QImage expected = read.pixels.copy();
    const uchar* decoded = read.pixels.constBits();
    Image image;
    image.takePictureFile(path, std::move(read));

    EXPECT_TRUE(read.pixels.isNull());
    EXPECT_TRUE(read.bytes.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(image.ImageData), file.readAll());
    EXPECT_EQ(image.ImageHash, kSquareSha1);
    const QImage shown = image.pixmap.toImage();
    // The pixmap holds the very buffer the read decoded into.
    EXPECT_EQ(shown.constBits(), decoded);
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              expected.convertToFormat(QImage::Format_ARGB32));
}

// A photo taken on its side is stored with an orientation tag: embedded or linked, the picture
// shows upright, the tag applied (orientation 6: a quarter turn clockwise, so a wide picture
// stands tall and its left column becomes its top row).
TEST(Image, APicturesOrientationTagIsAppliedWhenEmbeddedOrLinked)
{
    QImage wide(16, 8, QImage::Format_RGB32);
    wide.fill(QColor(0, 0, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(wide.save(&buffer, "JPG", 95));
    }
    // An APP1 Exif segment right after the start marker: a little-endian TIFF header and one
    // entry, Orientation (0x0112), a SHORT of value 6.
    const QByteArray exif = QByteArray::fromHex("FFE10022"
                                                "457869660000"
                                                "49492A0008000000"
                                                "0100"
                                                "120103000100000006000000"
                                                "00000000");
    ASSERT_EQ(exif.size(), 2 + 0x22);
    jpeg.insert(2, exif);
    const QString path = QDir(vktest::testTempDir()).filePath("sideways.jpg");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(jpeg), jpeg.size());
    }
    Image embedded;
    ASSERT_TRUE(embedded.loadImage(path));
    Image linked;
    ASSERT_TRUE(linked.linkToFile(path, false));
    ASSERT_TRUE(linked.reloadFromLinkedPath()); // decoded when first shown
    for (const Image* image : {&embedded, &linked}) {
        const QImage shown = image->pixmap.toImage();
        ASSERT_EQ(shown.size(), QSize(8, 16));
        const QColor top = shown.pixelColor(4, 2);
        const QColor bottom = shown.pixelColor(4, 13);
        EXPECT_GT(top.red(), 200);
        EXPECT_LT(top.blue(), 60);
        EXPECT_GT(bottom.blue(), 200);
        EXPECT_LT(bottom.red(), 60);
    }
}

TEST(Image, DamagedOrUnsafeFilesFailAndChangeNothing)
{
    const QString dir = vktest::testTempDir();
    const QString fifo = dir + "/pipe.png";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString cases[] = {
        vktest::fixturePath("model/square_truncated.png"),
        vktest::fixturePath("model/not_an_image.png"),
        dir + "/missing.png",
        dir,
        fifo,
        "/dev/zero",
    };
    for (const QString& path : cases) {
        Image image = embeddedSquare();
        const QByteArray before = image.ImageData;
        QString error;
        EXPECT_FALSE(image.loadImage(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
        EXPECT_EQ(image.ImageData, before);
        EXPECT_EQ(image.pixmap.size(), QSize(8, 6));
        EXPECT_EQ(image.ImagePath, vktest::fixturePath("model/square.png"));

        for (bool reload : {true, false}) {
            Image linked = embeddedSquare();
            EXPECT_FALSE(linked.linkToFile(path, reload)) << path.toStdString();
            // The embedded bytes are the only copy of the picture: a failed link keeps them.
            EXPECT_FALSE(linked.LinkedExternal);
            EXPECT_EQ(linked.ImageData, before);
            EXPECT_EQ(linked.contentHash(), kSquareSha1);
            EXPECT_FALSE(linked.pixmap.isNull());
        }
    }
}

TEST(Image, TruncatedJpegFails)
{
    QImage source(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QString whole = vktest::testTempDir() + "/whole.jpg";
    ASSERT_TRUE(source.save(whole, "JPEG"));
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString cut = vktest::testTempDir() + "/cut.jpg";
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes.left(bytes.size() / 2));
    out.close();

    Image image;
    EXPECT_TRUE(image.loadImage(whole));
    Image damaged;
    QString error;
    EXPECT_FALSE(damaged.loadImage(cut, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(damaged.ImageData.isEmpty());
}

// Pictures are kept at four bytes a pixel whatever the file's depth: a black-and-white file of a
// few kilobytes that states more pixels than the decoded-size limit allows at that depth is
// refused by name, wherever it enters, before it is decoded and widened.
TEST(Image, PicturesOverTheLimitAtFourBytesAPixelAreRefused)
{
    // Just over the limit at four bytes a pixel; at a few bits or one byte a pixel the decoded
    // picture is well within the limit counted in the file's own depth.
    const qint64 limitPixels = qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024 / 4;
    const int side = 8193;
    ASSERT_GT(qint64(side) * side, limitPixels);
    const struct
    {
        int bitDepth;
        bool palette;
    } cases[] = {{1, true}, {2, true}, {8, true}, {1, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 bits, palette %2").arg(c.bitDepth).arg(c.palette).toStdString());
        const QByteArray png = bilevelPng(side, side, c.bitDepth, c.palette);
        ASSERT_LT(png.size(), 1024 * 1024);
        const QString path =
            vktest::testTempDir() + QString("/wide_%1_%2.png").arg(c.bitDepth).arg(c.palette);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();

        // Imported from its file: refused and nothing changed.
        Image imported = embeddedSquare();
        const QByteArray before = imported.ImageData;
        QString error;
        EXPECT_FALSE(imported.loadImage(path, &error));
        EXPECT_TRUE(error.contains("too large")) << error.toStdString();
        EXPECT_TRUE(error.contains("8193")) << error.toStdString();
        EXPECT_EQ(imported.ImageData, before);
        EXPECT_EQ(imported.pixmap.size(), QSize(8, 6));

        // Relinked to it: the embedded copy stays.
        Image linked = embeddedSquare();
        EXPECT_FALSE(linked.linkToFile(path, true, &error));
        EXPECT_FALSE(linked.LinkedExternal);
        EXPECT_EQ(linked.ImageData, before);

        // Embedded in a project: not held for later (too large) and not decoded now.
        Image embedded;
        embedded.setData(QString::fromLatin1(png.toBase64()));
        EXPECT_FALSE(embedded.deferDecodingOfPngData());
        embedded.buildFromData();
        EXPECT_TRUE(embedded.pixmap.isNull());
        EXPECT_TRUE(decodeImageBytes(png, &error).isNull());
        EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    }

    // A black-and-white picture of a usual size reads as before, black and white.
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 bits, palette %2").arg(c.bitDepth).arg(c.palette).toStdString());
        Image image;
        image.setData(QString::fromLatin1(bilevelPng(20, 3, c.bitDepth, c.palette, 12).toBase64()));
        image.buildFromData();
        ASSERT_EQ(image.pixmap.size(), QSize(20, 3));
        const QImage pixels = image.pixmap.toImage();
        EXPECT_EQ(QColor(pixels.pixel(11, 1)), QColor(Qt::black));
        EXPECT_EQ(QColor(pixels.pixel(12, 1)), QColor(Qt::white));
    }
}

TEST(Image, LinkedImageReleasesAndReloads)
{
    const QString path = vktest::fixturePath("model/square.png");
    Image image;
    ASSERT_TRUE(image.linkToFile(path, false));
    EXPECT_TRUE(image.LinkedExternal);
    EXPECT_TRUE(image.ImageData.isEmpty());
    EXPECT_TRUE(image.pixmap.isNull());
    EXPECT_EQ(image.ImagePath, QFileInfo(path).absoluteFilePath());
    EXPECT_TRUE(image.canReloadLinked());
    ASSERT_TRUE(image.reloadFromLinkedPath());
    EXPECT_EQ(image.pixmap.size(), QSize(8, 6));
    image.releaseDecodedPixels();
    EXPECT_TRUE(image.pixmap.isNull());

    Image reloaded;
    ASSERT_TRUE(reloaded.linkToFile(path, true));
    EXPECT_EQ(reloaded.pixmap.size(), QSize(8, 6));

    // A fresh picture linked without decoding is refused when its file holds no picture.
    Image fresh;
    QString reason;
    EXPECT_FALSE(fresh.linkToFile(vktest::fixturePath("model/not_an_image.png"), false, &reason));
    EXPECT_FALSE(fresh.LinkedExternal);
    EXPECT_FALSE(reason.isEmpty());

    // A linked path from a project that now names a pipe is not opened.
    const QString fifo = vktest::testTempDir() + "/later.png";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    reloaded.ImagePath = fifo;
    QString error;
    EXPECT_FALSE(reloaded.reloadFromLinkedPath(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(reloaded.pixmap.size(), QSize(8, 6));
}

TEST(Image, BuildFromPixmapAndFromData)
{
    QImage source(3, 2, QImage::Format_ARGB32);
    source.fill(qRgba(10, 20, 30, 255));
    Image image;
    ASSERT_TRUE(image.buildFromPixmap(pixmapOf(source)));
    EXPECT_EQ(image.contentHash().size(), 40);
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(image.ImageData), "PNG");
    EXPECT_EQ(decoded.pixel(2, 1), qRgba(10, 20, 30, 255));

    Image copy;
    copy.setData(QString::fromLatin1(image.getData()));
    copy.buildFromData();
    EXPECT_EQ(copy.pixmap.size(), QSize(3, 2));
    EXPECT_EQ(copy.contentHash(), image.contentHash());

    copy.setData("bm90IGFuIGltYWdl"); // "not an image"
    copy.buildFromData();
    EXPECT_EQ(copy.pixmap.size(), QSize(3, 2));
}

TEST(Image, OpaqueBoundsAndOutline)
{
    struct Case
    {
        int alpha;
        QRectF bounds;
        bool inOutline;
    };
    const Case cases[] = {
        {0, QRectF(0, 0, 10, 10), false}, {10, QRectF(0, 0, 10, 10), false},
        {11, QRectF(4, 6, 1, 1), false},  {95, QRectF(4, 6, 1, 1), false},
        {96, QRectF(4, 6, 1, 1), true},
    };
    for (const Case& c : cases) {
        QImage raw = transparentImage(10, 10);
        raw.setPixel(4, 6, qRgba(0, 0, 0, c.alpha));
        Image image;
        image.pixmap = pixmapOf(raw);
        EXPECT_EQ(image.getOpaqueBounds(), c.bounds) << c.alpha;
        const QPainterPath outline = image.getOpaqueOutline();
        EXPECT_EQ(outline.contains(QPointF(4.5, 6.5)), c.inOutline) << c.alpha;
        EXPECT_EQ(outline.isEmpty(), !c.inOutline) << c.alpha;
    }
}

TEST(Image, LargeImagesAreOutlinedOnACoarseGrid)
{
    QImage raw = transparentImage(1024, 512);
    for (int y = 100; y < 108; ++y)
        for (int x = 200; x < 208; ++x)
            raw.setPixel(x, y, qRgba(0, 0, 0, 255));
    Image image;
    image.pixmap = pixmapOf(raw);
    const QPainterPath outline = image.getOpaqueOutline();
    EXPECT_EQ(outline.boundingRect(), QRectF(200, 100, 8, 8));
    EXPECT_EQ(outline.elementCount() / 5, 2); // two rows of the 256 by 128 grid, 4 by 4 each
}

TEST(Image, CachesFollowTheClearFlag)
{
    Image image = embeddedSquare();
    EXPECT_EQ(image.getOpaqueBounds(), QRectF(0, 0, 8, 6));
    ASSERT_TRUE(image.checkTransparentImage());
    image.ClearImage = true;
    EXPECT_EQ(image.getOpaqueBounds(), QRectF(3, 2, 2, 2));
    EXPECT_EQ(image.getOpaqueOutline().boundingRect(), QRectF(3, 2, 2, 2));
    image.ClearImage = false;
    EXPECT_EQ(image.getOpaqueBounds(), QRectF(0, 0, 8, 6));
    EXPECT_EQ(image.getOpaqueOutline().boundingRect(), QRectF(0, 0, 8, 6));

    // Asked for before anything drew the clear variant (the background just removed), the shape
    // is the knocked-out picture's: not none, and not the whole picture cached before.
    Image early = embeddedSquare();
    EXPECT_EQ(early.getOpaqueBounds(), QRectF(0, 0, 8, 6));
    early.ClearImage = true;
    EXPECT_EQ(early.getOpaqueBounds(), QRectF(3, 2, 2, 2));
    EXPECT_EQ(early.getOpaqueBounds(), QRectF(3, 2, 2, 2));
    EXPECT_EQ(early.getOpaqueOutline().boundingRect(), QRectF(3, 2, 2, 2));

    // With no pixels to look at, the empty rectangle, and nothing kept: the rectangle of the other
    // flag is not served as this one's at the next call.
    Image gone = embeddedSquare();
    EXPECT_EQ(gone.getOpaqueBounds(), QRectF(0, 0, 8, 6));
    gone.pixmap = QPixmap();
    gone.ClearImage = true;
    EXPECT_EQ(gone.getOpaqueBounds(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(gone.getOpaqueBounds(), QRectF(0, 0, 0, 0));

    image.notePixmapReplaced();
    EXPECT_FALSE(image.opaqueBoundsValid);
    EXPECT_TRUE(image.transparentPixmap.isNull());
}

TEST(Image, ClearVariantKnocksOutTheBackground)
{
    Image empty;
    EXPECT_FALSE(empty.createTransparentImage());

    Image image = embeddedSquare();
    ASSERT_TRUE(image.createTransparentImage());
    EXPECT_EQ(image.alphaEdgeState, 2);
    const QImage clear = image.transparentPixmap.toImage();
    EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(clear.pixel(7, 5)), 0);
    EXPECT_EQ(clear.pixel(3, 2), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixmap.toImage().pixel(0, 0), qRgba(255, 255, 255, 255));
}

TEST(Image, EdgeColoursTakeTheirOpaqueNeighbours)
{
    QImage raw = transparentImage(9, 9);
    raw.setPixel(4, 4, qRgba(0, 0, 255, 100));
    Image alone;
    alone.pixmap = pixmapOf(raw);
    alone.sanitizeAlphaEdgeColors();
    EXPECT_EQ(alone.alphaEdgeState, 2);
    EXPECT_EQ(alone.pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(4, 4),
              qRgba(0, 0, 255, 100));

    raw.setPixel(5, 4, qRgba(255, 0, 0, 255));
    Image beside;
    beside.pixmap = pixmapOf(raw);
    beside.sanitizeAlphaEdgeColors();
    EXPECT_EQ(beside.pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(4, 4),
              qRgba(255, 0, 0, 100));
}
