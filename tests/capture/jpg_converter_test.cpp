// The capture JPEG codec: live-view frames decoded on one worker thread, capture files written
// at quality 95 with 4:1:1 chroma subsampling.
#include "capture/jpg_converter.h"
#include "common/test_support.h"
#include "platform/parallel_tasks.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <functional>
#include <system_error>
#include <thread>

namespace {

// A picture whose quadrants have clearly different colours.
QImage jpegQuadrants(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            QRgb rgb = qRgb(200, 40, 40);
            if (right && !bottom)
                rgb = qRgb(40, 200, 40);
            else if (!right && bottom)
                rgb = qRgb(40, 40, 200);
            else if (right && bottom)
                rgb = qRgb(230, 230, 230);
            image.setPixel(x, y, rgb);
        }
    }
    return image;
}

QByteArray qtEncodedJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Each channel within `tolerance` of the expected colour (JPEG is lossy).
::testing::AssertionResult nearColour(QRgb got, QRgb expected, int tolerance = 12)
{
    if (std::abs(qRed(got) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(got) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "got " << got << ", expected about " << expected;
}

// What the frame header (SOF) of a JPEG file says: size and each component's sampling factors.
struct JpegHeader
{
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, int>> sampling; // horizontal, vertical per component
    bool ok = false;
};

JpegHeader readHeader(const QByteArray& bytes)
{
    JpegHeader header;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 2; i + 4 < n;) {
        if (p[i] != 0xFF)
            return header;
        const int marker = p[i + 1];
        const int length = (p[i + 2] << 8) | p[i + 3];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            header.height = (p[i + 5] << 8) | p[i + 6];
            header.width = (p[i + 7] << 8) | p[i + 8];
            const int components = p[i + 9];
            for (int c = 0; c < components; ++c) {
                const int factors = p[i + 10 + c * 3 + 1];
                header.sampling.emplace_back(factors >> 4, factors & 0x0F);
            }
            header.ok = true;
            return header;
        }
        i += 2 + length;
    }
    return header;
}

// The luminance quantisation table (table 0) of a JPEG file, in the file's (zigzag) order.
std::vector<int> luminanceTable(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 2; i + 4 < n;) {
        if (p[i] != 0xFF)
            return {};
        const int marker = p[i + 1];
        const int length = (p[i + 2] << 8) | p[i + 3];
        if (marker == 0xDB) {
            qsizetype at = i + 4;
            const qsizetype end = i + 2 + length;
            while (at < end) {
                const int precision = p[at] >> 4;
                const int id = p[at] & 0x0F;
                ++at;
                std::vector<int> table;
                for (int k = 0; k < 64; ++k) {
                    table.push_back(precision ? (p[at] << 8 | p[at + 1]) : p[at]);
                    at += precision ? 2 : 1;
                }
                if (id == 0)
                    return table;
            }
        }
        if (marker == 0xDA)
            return {};
        i += 2 + length;
    }
    return {};
}

// The table a quality-95 JPEG carries: the standard luminance table scaled by (200 - 2 × 95) %,
// rounded, at least 1; written in zigzag order.
std::vector<int> expectedQuality95Table()
{
    static const int standard[64] = {16,  11,  10,  16,  24, 40, 51,  61,  12,  12,  14,  19,  26,
                                     58,  60,  55,  14,  13, 16, 24,  40,  57,  69,  56,  14,  17,
                                     22,  29,  51,  87,  80, 62, 18,  22,  37,  56,  68,  109, 103,
                                     77,  24,  35,  55,  64, 81, 104, 113, 92,  49,  64,  78,  87,
                                     103, 121, 120, 101, 72, 92, 95,  98,  112, 100, 103, 99};
    static const int zigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                   12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                   35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                   58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};
    std::vector<int> table;
    for (int k = 0; k < 64; ++k)
        table.push_back(std::max(1, (standard[zigzag[k]] * 10 + 50) / 100));
    return table;
}

// The threads of this process that carry the JPEG decoder's name.
int decoderThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "vk-jpeg-decode")
            ++count;
    }
    return count;
}

TEST(JpgConverter, DecodesALiveViewFrameOnItsWorkerIntoRgb32)
{
    const QImage source = jpegQuadrants(1024, 680, QImage::Format_RGB32);
    JpgConverter converter;
    QSignalSpy ready(&converter, &JpgConverter::imageReady);
    converter.convert(qtEncodedJpeg(source));
    ASSERT_TRUE(ready.wait(5000));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_TRUE(ready.at(0).at(0).toBool());
    EXPECT_EQ(converter.image.size(), QSize(1024, 680));
    EXPECT_EQ(converter.image.format(), QImage::Format_RGB32);
    EXPECT_TRUE(nearColour(converter.image.pixel(100, 100), qRgb(200, 40, 40)));
    EXPECT_TRUE(nearColour(converter.image.pixel(900, 100), qRgb(40, 200, 40)));
    EXPECT_TRUE(nearColour(converter.image.pixel(100, 600), qRgb(40, 40, 200)));
    EXPECT_TRUE(nearColour(converter.image.pixel(900, 600), qRgb(230, 230, 230)));
}

TEST(JpgConverter, BytesThatAreNoJpegGiveFalseAndANullImage)
{
    JpgConverter converter;
    QSignalSpy ready(&converter, &JpgConverter::imageReady);
    // A good frame first, so that a failed one is seen to clear it.
    converter.convert(qtEncodedJpeg(jpegQuadrants(64, 48, QImage::Format_RGB32)));
    ASSERT_TRUE(ready.wait(5000));
    ASSERT_FALSE(converter.image.isNull());

    for (const QByteArray& bad :
         {QByteArray("not a jpeg at all"), QByteArray(), QByteArray("\xFF\xD8\xFF", 3)}) {
        ready.clear();
        converter.convert(bad);
        ASSERT_TRUE(ready.wait(5000));
        ASSERT_EQ(ready.count(), 1);
        EXPECT_FALSE(ready.at(0).at(0).toBool());
        EXPECT_TRUE(converter.image.isNull());
    }
    EXPECT_TRUE(JpgConverter::decodeJpg(QByteArray("GIF89a")).isNull());
}

TEST(JpgConverter, AHeaderClaimingMoreThanSixteenThousandPixelsASideIsRefused)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QByteArray real = JpgConverter::encodeJpg(picture);
    // The frame header: marker, length, precision, then height and width, big-endian.
    const qsizetype frame = real.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    const auto withSize = [&](int width, int height) {
        QByteArray bytes = real;
        bytes[frame + 5] = char(height >> 8);
        bytes[frame + 6] = char(height & 0xFF);
        bytes[frame + 7] = char(width >> 8);
        bytes[frame + 8] = char(width & 0xFF);
        return bytes;
    };
    EXPECT_EQ(JpgConverter::decodeJpg(withSize(16, 8)).size(), QSize(16, 8));
    EXPECT_TRUE(JpgConverter::decodeJpg(withSize(65535, 65535)).isNull());
    EXPECT_TRUE(JpgConverter::decodeJpg(withSize(16385, 8)).isNull());
    EXPECT_TRUE(JpgConverter::decodeJpg(withSize(16, 16385)).isNull());
}

TEST(JpgConverter, AllFramesGoThroughOneWorkerThreadJoinedWithTheConverter)
{
    const QByteArray frame = qtEncodedJpeg(jpegQuadrants(320, 240, QImage::Format_RGB32));
    ASSERT_EQ(decoderThreadCount(), 0);
    {
        JpgConverter converter;
        QSignalSpy ready(&converter, &JpgConverter::imageReady);
        for (int i = 0; i < 5; ++i) {
            converter.convert(frame);
            ASSERT_TRUE(ready.wait(5000));
            EXPECT_EQ(decoderThreadCount(), 1) << "frame " << i;
        }
    }
    // The join returns once the thread has ended; the system may list its task for a moment
    // after that, until it is reaped.
    QDeadlineTimer reaped(2000);
    while (decoderThreadCount() != 0 && !reaped.hasExpired())
        QThread::msleep(1);
    EXPECT_EQ(decoderThreadCount(), 0);
}

// The system will start no further thread when a camera's live view begins: the converter
// decodes each frame as it is handed over, and live view goes on. The refused thread used to end
// the program from the converter's constructor.
TEST(JpgConverter, WithoutAThreadOfItsOwnEachFrameIsDecodedAsItComes)
{
    int refused = 0;
    const ScopedParallelThreadStarter noThreads([&](std::function<void()>) -> std::thread {
        ++refused;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    JpgConverter converter;
    EXPECT_EQ(refused, 1);
    QSignalSpy ready(&converter, &JpgConverter::imageReady);
    converter.convert(qtEncodedJpeg(jpegQuadrants(64, 48, QImage::Format_RGB32)));
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_TRUE(ready.at(0).at(0).toBool());
    EXPECT_EQ(converter.image.size(), QSize(64, 48));
    EXPECT_TRUE(nearColour(converter.image.pixel(10, 10), qRgb(200, 40, 40)));
    ready.clear();
    converter.convert(QByteArray("not a jpeg at all"));
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_FALSE(ready.at(0).at(0).toBool());
}

TEST(JpgConverter, SaveJpgWritesQuality95With411SubsamplingAndIgnoresAlpha)
{
    // Transparent red on the left: an encoder that honoured alpha would darken or drop it.
    QImage source = jpegQuadrants(1920, 1280, QImage::Format_ARGB32);
    for (int y = 0; y < 1280; ++y) {
        for (int x = 0; x < 960; ++x)
            source.setPixel(x, y, qRgba(200, 40, 40, 0));
    }
    const QString path = QDir(vktest::testTempDir()).filePath("capture.jpg");
    ASSERT_TRUE(JpgConverter::saveJpg(source, path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const JpegHeader header = readHeader(bytes);
    ASSERT_TRUE(header.ok);
    EXPECT_EQ(header.width, 1920);
    EXPECT_EQ(header.height, 1280);
    // 4:1:1: the luma of four pixels in a row shares one sample of each chroma channel.
    EXPECT_EQ(header.sampling, (std::vector<std::pair<int, int>>{{4, 1}, {1, 1}, {1, 1}}));
    EXPECT_EQ(luminanceTable(bytes), expectedQuality95Table());

    const QImage decoded = JpgConverter::decodeJpg(bytes);
    ASSERT_EQ(decoded.size(), QSize(1920, 1280));
    EXPECT_TRUE(nearColour(decoded.pixel(300, 300), qRgb(200, 40, 40)));
    EXPECT_TRUE(nearColour(decoded.pixel(1500, 300), qRgb(40, 200, 40)));
}

TEST(JpgConverter, SaveJpgTakesPicturesThatAreNot32Bit)
{
    // A greyscale JPEG read from disk has one byte per pixel: read as four it would overrun.
    struct Case
    {
        const char* what;
        QImage image;
        QRgb expected;
    };
    QImage grey(640, 400, QImage::Format_Grayscale8);
    grey.fill(90);
    QImage rgb888(640, 400, QImage::Format_RGB888);
    rgb888.fill(QColor(30, 160, 220));
    QImage premultiplied(640, 400, QImage::Format_ARGB32_Premultiplied);
    premultiplied.fill(QColor(220, 120, 20));
    const Case cases[] = {{"grey", grey, qRgb(90, 90, 90)},
                          {"rgb888", rgb888, qRgb(30, 160, 220)},
                          {"premultiplied", premultiplied, qRgb(220, 120, 20)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(vktest::testTempDir()).filePath(QString("%1.jpg").arg(c.what));
        ASSERT_TRUE(JpgConverter::saveJpg(c.image, path));
        QImage back(path);
        ASSERT_EQ(back.size(), QSize(640, 400));
        EXPECT_TRUE(nearColour(back.pixel(320, 200), c.expected, 4));
    }
}

TEST(JpgConverter, SaveJpgAnswersFalseAndWritesNothingWhereItCannot)
{
    const QImage picture = jpegQuadrants(64, 48, QImage::Format_RGB32);
    const QString missingFolder = QDir(vktest::testTempDir()).filePath("no/such/folder/a.jpg");
    EXPECT_FALSE(JpgConverter::saveJpg(picture, missingFolder));
    EXPECT_FALSE(QFile::exists(missingFolder));

    const QString path = QDir(vktest::testTempDir()).filePath("null.jpg");
    EXPECT_FALSE(JpgConverter::saveJpg(QImage(), path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
