#include "model/image.h"
#include "model/image_pixels.h"
#include "model/image_pixels_hook.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace {

// A picture with colour under partial alpha, so that a premultiplied round trip that lost colour
// would show: each pixel's channels follow from its place.
QImage heldTestPattern(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgba((x * 7) & 255, (y * 5) & 255, (x + y) & 255,
                                 x % 3 == 0 ? 255 : 128 + (y % 100)));
    return image;
}

QByteArray heldTestPng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return png;
}

// An image record holding only the PNG of `picture`, as the layered-file import leaves its parts.
Image heldImage(const QImage& picture)
{
    Image image;
    image.ImageData = heldTestPng(picture).toBase64();
    image.deferDecodingToData(picture.size());
    return image;
}

bool sameHeldPixels(const QPixmap& shown, const QImage& picture)
{
    // Pixmaps keep premultiplied colour: compare in that form.
    return shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
           picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(ImagePixels, AHeldFileAnswersItsSizeAndDecodesOnlyWhenThePixelsAreWanted)
{
    const QImage picture = heldTestPattern(120, 70);
    Image image = heldImage(picture);
    EXPECT_TRUE(image.pixmap.holdsEncoded());
    EXPECT_FALSE(image.pixmap.isDecoded());
    EXPECT_FALSE(image.pixmap.isNull());
    EXPECT_EQ(image.pixmap.size(), QSize(120, 70));
    EXPECT_EQ(image.pixmap.width(), 120);
    EXPECT_EQ(image.pixmap.height(), 70);
    EXPECT_FALSE(image.pixmap.isDecoded()) << "asking the size decoded the file";

    const qint64 key = image.pixmap.cacheKey();
    const QPixmap shown = image.pixmap;
    EXPECT_TRUE(image.pixmap.isDecoded());
    EXPECT_TRUE(sameHeldPixels(shown, picture));
    EXPECT_EQ(image.pixmap.cacheKey(), key) << "decoding changed the picture's key";
    // The opaque-area queries work on the decoded pixels too.
    EXPECT_EQ(image.getOpaqueBounds(), QRectF(0, 0, 120, 70));

    // Let go and decoded again: the same pixels and key, and the file is untouched.
    const QByteArray file = image.ImageData;
    image.releaseDecodedPixels();
    EXPECT_FALSE(image.pixmap.isDecoded());
    EXPECT_TRUE(image.pixmap.holdsEncoded());
    EXPECT_EQ(image.ImageData, file);
    EXPECT_TRUE(sameHeldPixels(image.pixmap.get(), picture));
    EXPECT_EQ(image.pixmap.cacheKey(), key);

    // Pixels given directly replace the held file.
    image.pixmap = QPixmap::fromImage(heldTestPattern(4, 4));
    EXPECT_FALSE(image.pixmap.holdsEncoded());
    EXPECT_EQ(image.pixmap.size(), QSize(4, 4));
}

TEST(ImagePixels, CopiesShareOneDecodeAndEdgeCleaningFollowsTheCopy)
{
    // One pixel under partial alpha beside an opaque red one: cleaning gives it the red.
    QImage raw(9, 9, QImage::Format_ARGB32);
    raw.fill(qRgba(0, 0, 0, 0));
    raw.setPixel(4, 4, qRgba(0, 0, 255, 100));
    raw.setPixel(5, 4, qRgba(255, 0, 0, 255));
    Image original = heldImage(raw);
    Image copy(original);
    EXPECT_FALSE(copy.pixmap.isDecoded());
    (void)copy.pixmap.get();
    EXPECT_TRUE(original.pixmap.isDecoded()) << "the copy decoded the file a second time";

    copy.sanitizeAlphaEdgeColors();
    EXPECT_EQ(copy.alphaEdgeState, 2);
    EXPECT_EQ(copy.pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(4, 4),
              qRgba(255, 0, 0, 100));
    EXPECT_NE(copy.pixmap.cacheKey(), original.pixmap.cacheKey());
    // The original was not cleaned: it shows the file's own colour.
    const QImage plain = original.pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(plain.pixel(4, 4)), 100);
    EXPECT_EQ(qRed(plain.pixel(4, 4)), 0);
    EXPECT_GT(qBlue(plain.pixel(4, 4)), 200);
}

TEST(ImagePixels, ManyThreadsAskingAtOnceAllGetTheSamePixels)
{
    const QImage picture = heldTestPattern(300, 200);
    const Image image = heldImage(picture);
    const std::vector<Image> copies(4, image);
    constexpr int kThreads = 8;
    std::vector<QPixmap> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Half read the record itself, half its copies; some only peek for drawing.
            const ImagePixels& pixels = t % 2 ? image.pixmap : copies[t % 4].pixmap;
            for (int i = 0; i < 20 && seen[t].isNull(); ++i)
                (void)pixels.forDrawing();
            seen[t] = pixels.get();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(sameHeldPixels(seen[t], picture));
        // One decode for all: the copies hand out the very same pixels.
        EXPECT_EQ(seen[t].cacheKey(), seen[0].cacheKey());
    }
}

TEST(ImagePixels, TheCanvasDoesNotWaitButIsToldWhenThePixelsAreReady)
{
    // Large enough to be decoded in the background; a small one is decoded at once.
    const QImage picture = heldTestPattern(1024, 600);
    const Image image = heldImage(picture);
    const Image small = heldImage(heldTestPattern(64, 48));
    EXPECT_TRUE(sameHeldPixels(small.pixmap.forDrawing(), heldTestPattern(64, 48)));
    QSignalSpy ready(&ImageDecodeNotifier::instance(), &ImageDecodeNotifier::pixelsDecoded);
    QPixmap shown = image.pixmap.forDrawing();
    EXPECT_TRUE(shown.isNull()) << "the first look decoded on the asking thread";
    // Word of other pictures decoded earlier may come first: look again after each.
    for (int word = 0; word < 50 && shown.isNull(); ++word) {
        ASSERT_TRUE(ready.wait(20000)) << "no word that the pixels were decoded";
        shown = image.pixmap.forDrawing();
    }
    EXPECT_TRUE(sameHeldPixels(shown, picture));
    EXPECT_TRUE(image.pixmap.isDecoded());
}

TEST(ImagePixels, AFileThatDoesNotDecodeGivesNoPixelsAndSaysWhy)
{
    const QByteArray png = heldTestPng(heldTestPattern(40, 30));
    struct Case
    {
        const char* name;
        QByteArray file;
        QSize size;
    };
    const Case cases[] = {
        {"cut short", png.left(png.size() / 2), QSize(40, 30)},
        {"not an image", QByteArray("this is no picture at all"), QSize(40, 30)},
        {"empty", QByteArray(), QSize(40, 30)},
        {"another size than its record says", png, QSize(400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.ImageData = c.file.toBase64();
        image.deferDecodingToData(c.size);
        EXPECT_FALSE(image.pixmap.isNull()) << "the record is trusted until it is decoded";
        EXPECT_TRUE(image.pixmap.get().isNull());
        EXPECT_FALSE(image.pixmap.decodeError().isEmpty());
        // Afterwards it counts as no picture, and asking again neither decodes nor crashes.
        EXPECT_TRUE(image.pixmap.isNull());
        EXPECT_EQ(image.pixmap.size(), QSize());
        EXPECT_TRUE(image.pixmap.forDrawing().isNull());
        EXPECT_EQ(image.getOpaqueBounds(), QRectF(0, 0, 0, 0));
        EXPECT_FALSE(image.createTransparentImage());
        EXPECT_EQ(image.ImageData, c.file.toBase64()) << "the stored file was changed";
    }
}

// Memory runs out while a large picture is decoded in the background for the canvas: the
// picture fails as one that does not decode, with the reason, and its stored file is kept. The
// exception used to end the program from the decoding pool.
TEST(ImagePixels, APictureThatRunsOutOfMemoryInTheBackgroundFailsWithTheReason)
{
    const QImage picture = heldTestPattern(1024, 600);
    const Image image = heldImage(picture);
    const QByteArray stored = image.ImageData;
    struct Reset
    {
        ~Reset() { embeddedPictureDecodeStarting = nullptr; }
    } reset;
    std::atomic<int> tried{0};
    embeddedPictureDecodeStarting = [&] {
        ++tried;
        throw std::bad_alloc();
    };
    EXPECT_TRUE(image.pixmap.forDrawing().isNull());
    QDeadlineTimer deadline(20000);
    while (!image.pixmap.isNull() && !deadline.hasExpired())
        QThread::msleep(2);
    ASSERT_TRUE(image.pixmap.isNull()) << "the background decode never ended";
    EXPECT_EQ(tried.load(), 1);
    embeddedPictureDecodeStarting = nullptr;
    EXPECT_EQ(image.pixmap.decodeError(), QStringLiteral("There was not enough memory."));
    EXPECT_TRUE(image.pixmap.get().isNull());
    EXPECT_TRUE(image.pixmap.forDrawing().isNull());
    EXPECT_EQ(image.ImageData, stored) << "the stored file was changed";
}

TEST(ImagePixels, AnEmbeddedPngIsHeldWithTheSizeItsHeaderGivesAndOtherFilesAreNot)
{
    const QImage picture = heldTestPattern(33, 17);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, "JPG"));
    }
    // A PNG header announcing 100,000 x 100,000 pixels: far over the decoded-size limit.
    QByteArray huge = heldTestPng(picture);
    huge.replace(16, 8, QByteArray("\x00\x01\x86\xa0\x00\x01\x86\xa0", 8));
    struct Case
    {
        const char* name;
        QByteArray file;
        bool held;
    };
    // An orientation chunk before the pixel data.
    QByteArray oriented = heldTestPng(picture);
    oriented.insert(33, QByteArray("\x00\x00\x00\x00eXIf\x00\x00\x00\x00", 12));
    const Case cases[] = {
        {"a PNG", heldTestPng(picture), true},
        {"a PNG with an orientation", oriented, false},
        {"a JPEG", jpeg, false},
        {"not an image", QByteArray("not an image, though long enough to hold a header"), false},
        {"a PNG cut inside its header", heldTestPng(picture).left(20), false},
        {"a PNG too large to decode", huge, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image;
        image.ImageData = c.file.toBase64();
        image.pixmap = QPixmap::fromImage(picture);
        EXPECT_EQ(image.deferDecodingOfPngData(), c.held);
        EXPECT_EQ(image.pixmap.holdsEncoded(), c.held);
        EXPECT_EQ(image.ImageData, c.file.toBase64());
        if (c.held) {
            EXPECT_EQ(image.pixmap.size(), QSize(33, 17));
            EXPECT_FALSE(image.pixmap.isDecoded());
            EXPECT_TRUE(sameHeldPixels(image.pixmap.get(), picture));
        } else {
            EXPECT_TRUE(image.pixmap.isDecoded()) << "the pixels it had were dropped";
        }
    }
}

// A held picture whose record is linked to a file instead shows that file, not the embedded one
// it held: the link drops what stood on the embedded file.
TEST(ImagePixels, AHeldPictureLinkedToAFileShowsTheFile)
{
    const QImage embedded = heldTestPattern(40, 30);
    QImage other(25, 15, QImage::Format_ARGB32);
    other.fill(qRgba(10, 200, 30, 255));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("linked.png"));
    ASSERT_TRUE(other.save(path));
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(reload ? "reloaded at once" : "decoded when shown");
        Image image = heldImage(embedded);
        ASSERT_TRUE(image.pixmap.holdsEncoded());
        QString error;
        ASSERT_TRUE(image.linkToFile(path, reload, &error)) << error.toStdString();
        EXPECT_TRUE(image.ImageData.isEmpty());
        EXPECT_FALSE(image.pixmap.holdsEncoded());
        if (!reload) {
            EXPECT_TRUE(image.pixmap.isNull()) << "the embedded picture is still shown";
            ASSERT_TRUE(image.reloadFromLinkedPath(&error)) << error.toStdString();
        }
        EXPECT_EQ(image.pixmap.size(), QSize(25, 15));
        EXPECT_TRUE(sameHeldPixels(image.pixmap.get(), other));
    }
}
