#include "platform/ffmpeg_cli.h"
#include "platform/media_export.h"
#include "platform/parallel_tasks.h"

#include "common/one_pixel_animations.h"
#include "platform/media_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <system_error>
#include <thread>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>

using namespace mediatest;
using MediaExport::exportGifFromSequence;
using MediaExport::extractGifFramesToPng;
using MediaExport::sequenceFramePath;

namespace {

// Writes frames 1.. of a sequence into the work folder; returns the pattern.
QString writeSequence(const QList<QImage>& frames, const QString& name = "frame_%04d.png")
{
    const QString pattern = QDir(workDir()).filePath(name);
    for (int n = 0; n < frames.size(); ++n)
        frames[n].save(sequenceFramePath(pattern, n + 1));
    return pattern;
}

struct GifRead
{
    int count = 0;
    int loopCount = 0;
    QList<int> delaysMs;
    QList<QImage> frames;
};

// Qt's GIF reader is the oracle for what a viewer shows.
GifRead readGif(const QString& path)
{
    GifRead gif;
    QImageReader reader(path, "gif");
    gif.count = reader.imageCount();
    gif.loopCount = reader.loopCount();
    for (int i = 0; i < gif.count; ++i) {
        gif.frames << reader.read().convertToFormat(QImage::Format_ARGB32);
        gif.delaysMs << reader.nextImageDelay();
    }
    return gif;
}

QString gifPath(const QString& name = "out.gif")
{
    return QDir(workDir()).filePath(name);
}

} // namespace

// One whole-centisecond delay for every frame: 1/12 s when the rate is 0, 0.04 s at 25 fps.
TEST(GifExport, EveryFrameHasTheSameDelay)
{
    const QString pattern = writeSequence({solid(20, 10, Qt::red), solid(20, 10, Qt::green),
                                           solid(20, 10, Qt::blue), solid(20, 10, Qt::white)});
    const struct
    {
        double fps;
        int delayMs;
    } cases[] = {{0.0, 80}, {25.0, 40}, {10.0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        QString error;
        ASSERT_TRUE(exportGifFromSequence(pattern, 4, 100, c.fps, true, false, gifPath(), &error))
            << error.toStdString();
        const GifRead gif = readGif(gifPath());
        ASSERT_EQ(gif.count, 4);
        EXPECT_EQ(gif.delaysMs, QList<int>(4, c.delayMs));
        EXPECT_EQ(gif.frames[1].size(), QSize(20, 10));
        EXPECT_LE(colourDistance(gif.frames[1].pixel(5, 5), qRgb(0, 255, 0)), 2);
    }
}

// Each axis scaled on its own with truncation; 0 or below means no scaling.
TEST(GifExport, ScalesEachAxisByThePercentage)
{
    const struct
    {
        int percent;
        QSize in;
        QSize out;
    } cases[] = {
        {0, {101, 51}, {101, 51}}, {-20, {101, 51}, {101, 51}}, {50, {101, 51}, {50, 25}},
        {1, {150, 80}, {1, 1}},    {200, {15, 8}, {30, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const QString pattern = writeSequence({solid(c.in.width(), c.in.height(), Qt::darkCyan)},
                                              QStringLiteral("s%1_%04d.png").arg(c.in.width()));
        QString error;
        ASSERT_TRUE(
            exportGifFromSequence(pattern, 1, c.percent, 12.0, true, false, gifPath(), &error))
            << error.toStdString();
        const GifRead gif = readGif(gifPath());
        ASSERT_EQ(gif.count, 1);
        EXPECT_EQ(gif.frames[0].size(), c.out);
    }
}

// Endless looping writes the loop block; without it there is no loop block at all.
TEST(GifExport, LoopBlockOnlyWhenLoopingForever)
{
    const QString pattern = writeSequence({solid(8, 8, Qt::red), solid(8, 8, Qt::blue)});
    ASSERT_TRUE(exportGifFromSequence(pattern, 2, 100, 12.0, true, false, gifPath()));
    EXPECT_TRUE(readFile(gifPath()).contains("NETSCAPE2.0"));
    EXPECT_EQ(readGif(gifPath()).loopCount, -1); // Qt: for ever
    ASSERT_TRUE(exportGifFromSequence(pattern, 2, 100, 12.0, false, false, gifPath()));
    EXPECT_FALSE(readFile(gifPath()).contains("NETSCAPE2.0"));
    EXPECT_EQ(readGif(gifPath()).count, 2);
}

// (255, 0, 0) at alpha 128 is handed over straight with transparency (opaque red, the alpha at
// the GIF's threshold), premultiplied without (dark red); alpha 0 stays clear only with it.
TEST(GifExport, TransparencyDecidesStraightOrPremultiplied)
{
    QImage frame(16, 8, QImage::Format_ARGB32);
    frame.fill(qRgba(255, 0, 0, 128));
    for (int y = 0; y < 8; ++y) {
        for (int x = 8; x < 16; ++x)
            frame.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    const QString pattern = writeSequence({frame});

    ASSERT_TRUE(exportGifFromSequence(pattern, 1, 100, 12.0, true, true, gifPath()));
    GifRead gif = readGif(gifPath());
    ASSERT_EQ(gif.count, 1);
    EXPECT_EQ(qAlpha(gif.frames[0].pixel(2, 2)), 255);
    EXPECT_LE(colourDistance(gif.frames[0].pixel(2, 2), qRgb(255, 0, 0)), 2);
    EXPECT_EQ(qAlpha(gif.frames[0].pixel(12, 2)), 0);

    ASSERT_TRUE(exportGifFromSequence(pattern, 1, 100, 12.0, true, false, gifPath()));
    gif = readGif(gifPath());
    EXPECT_EQ(qAlpha(gif.frames[0].pixel(2, 2)), 255);
    EXPECT_LE(colourDistance(gif.frames[0].pixel(2, 2), qRgb(128, 0, 0)), 2);
    EXPECT_EQ(qAlpha(gif.frames[0].pixel(12, 2)), 255);
    EXPECT_LE(colourDistance(gif.frames[0].pixel(12, 2), qRgb(0, 0, 0)), 2);
}

// A transparent frame after an opaque one is clear, not the earlier frame showing through.
TEST(GifExport, TransparentFrameDoesNotShowTheFrameBefore)
{
    const QString pattern = writeSequence(
        {solid(12, 12, Qt::red), solid(12, 12, QColor(0, 0, 0, 0)), solid(12, 12, Qt::blue)});
    ASSERT_TRUE(exportGifFromSequence(pattern, 3, 100, 12.0, true, true, gifPath()));
    const GifRead gif = readGif(gifPath());
    ASSERT_EQ(gif.count, 3);
    EXPECT_EQ(qAlpha(gif.frames[0].pixel(6, 6)), 255);
    EXPECT_EQ(qAlpha(gif.frames[1].pixel(6, 6)), 0);
    EXPECT_LE(colourDistance(gif.frames[2].pixel(6, 6), qRgb(0, 0, 255)), 2);
}

// Failures: the message, no output and the file that was there kept; "%" in names is no pattern.
TEST(GifExport, FailuresLeaveThePreviousFile)
{
    const QString dir = QDir(workDir()).filePath("50% off %d");
    QDir().mkpath(dir);
    const QString pattern = QDir(dir).filePath("f%1_%04d.png");
    for (int n = 1; n <= 2; ++n)
        ASSERT_TRUE(solid(10, 10, Qt::yellow).save(sequenceFramePath(pattern, n)));
    const QString output = QDir(dir).filePath("100%.gif");
    QString error;
    ASSERT_TRUE(exportGifFromSequence(pattern, 2, 100, 12.0, true, false, output, &error))
        << error.toStdString();
    EXPECT_EQ(readGif(output).count, 2);

    writeFile(output, "the previous export");
    EXPECT_FALSE(exportGifFromSequence(pattern, 0, 100, 12.0, true, false, output, &error));
    EXPECT_EQ(error, "There are no frames to export.");
    EXPECT_FALSE(exportGifFromSequence(pattern, 3, 100, 12.0, true, false, output, &error));
    EXPECT_EQ(error, "Unable to load frame image: " + sequenceFramePath(pattern, 3));

    FfmpegCli::setExecutableOverride(
        writeScript(QDir(workDir()).filePath("fake-ffmpeg"),
                    "for a; do last=$a; done\nprintf partial > \"${last#file:}\"\n"
                    "cat >/dev/null\necho 'palette trouble' >&2\nexit 1\n"),
        QString());
    EXPECT_FALSE(exportGifFromSequence(pattern, 2, 100, 12.0, true, false, output, &error));
    EXPECT_EQ(error, "The GIF exporter failed to finalize the file.\n\npalette trouble");

    EXPECT_EQ(readFile(output), "the previous export");
    EXPECT_EQ(entries(dir), QStringList({"100%.gif", "f%1_0001.png", "f%1_0002.png"}));
}

// The next frame is read while the tool takes the one before, on a thread of its own. Without a
// thread for it (the system refuses one) the frames are read on the export's own thread and the
// GIF comes out whole; a frame that cannot be read for want of memory fails the export with that
// reason and leaves the file that was there. Either used to end the program.
TEST(GifExport, TheFrameReaderWithoutAThreadOrMemoryLeavesNoHalfExport)
{
    const QString pattern =
        writeSequence({solid(8, 8, Qt::red), solid(8, 8, Qt::green), solid(8, 8, Qt::blue)});
    const QString output = gifPath("reader.gif");
    QString error;
    {
        int refused = 0;
        const ScopedParallelThreadStarter noThreads([&](std::function<void()>) -> std::thread {
            ++refused;
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        ASSERT_TRUE(exportGifFromSequence(pattern, 3, 100, 12.0, true, false, output, &error))
            << error.toStdString();
        EXPECT_GT(refused, 0);
    }
    const GifRead gif = readGif(output);
    ASSERT_EQ(gif.count, 3);
    EXPECT_LE(colourDistance(gif.frames[1].pixel(4, 4), qRgb(0, 255, 0)), 2);
    EXPECT_LE(colourDistance(gif.frames[2].pixel(4, 4), qRgb(0, 0, 255)), 2);

    writeFile(output, "the previous export");
    struct Reset
    {
        ~Reset() { MediaExport::gifFrameLoadStarting = nullptr; }
    } reset;
    MediaExport::gifFrameLoadStarting = [](int n) {
        if (n == 2)
            throw std::bad_alloc();
    };
    EXPECT_FALSE(exportGifFromSequence(pattern, 3, 100, 12.0, true, false, output, &error));
    EXPECT_EQ(error, "There was not enough memory.");
    EXPECT_EQ(readFile(output), "the previous export");
    EXPECT_EQ(entries(workDir()).filter(QStringLiteral("reader")), QStringList({"reader.gif"}))
        << "no partial file left beside it";
}

TEST(GifExport, ReportsProgressOverBothPasses)
{
    const QString pattern = writeSequence({solid(8, 8, Qt::red), solid(8, 8, Qt::blue)});
    QList<int> done;
    ASSERT_TRUE(exportGifFromSequence(pattern, 2, 100, 12.0, true, false, gifPath(), nullptr,
                                      [&](int step, int total) {
                                          EXPECT_EQ(total, 4);
                                          done << step;
                                      }));
    EXPECT_EQ(done, QList<int>({1, 2, 3, 4}));
}

// Frames come out as the GIF shows them, numbered from 0001; existing files are replaced.
TEST(GifExtract, WritesNumberedPngFrames)
{
    const QString pattern =
        writeSequence({solid(10, 6, Qt::red), solid(10, 6, Qt::green), solid(10, 6, Qt::blue)});
    ASSERT_TRUE(exportGifFromSequence(pattern, 3, 100, 12.0, true, false, gifPath()));
    const QString outDir = QDir(workDir()).filePath("out 100%");
    QDir().mkpath(outDir);
    const QString outPattern = QDir(outDir).filePath("anim%04d.png");
    writeFile(sequenceFramePath(outPattern, 2), "stale");
    QString error;
    ASSERT_TRUE(extractGifFramesToPng(gifPath(), outPattern, &error)) << error.toStdString();
    EXPECT_EQ(entries(outDir), QStringList({"anim0001.png", "anim0002.png", "anim0003.png"}));
    const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int n = 1; n <= 3; ++n) {
        const QImage frame(sequenceFramePath(outPattern, n), "PNG");
        ASSERT_EQ(frame.size(), QSize(10, 6)) << n;
        EXPECT_LE(colourDistance(frame.pixel(4, 3), expected[n - 1]), 2) << n;
    }

    const QString single = writeSequence({solid(4, 4, Qt::white)}, "one_%04d.png");
    ASSERT_TRUE(exportGifFromSequence(single, 1, 100, 12.0, false, false, gifPath("one.gif")));
    const QString onePattern = QDir(workDir()).filePath("single/x_%04d.png");
    QDir().mkpath(QDir(workDir()).filePath("single"));
    ASSERT_TRUE(extractGifFramesToPng(gifPath("one.gif"), onePattern, &error));
    EXPECT_EQ(entries(QDir(workDir()).filePath("single")), QStringList{"x_0001.png"});
}

TEST(GifExtract, ReportsWhatIsWrongWithTheFile)
{
    const QString pattern = QDir(workDir()).filePath("f_%04d.png");
    QString error;
    EXPECT_FALSE(extractGifFramesToPng(gifPath("missing.gif"), pattern, &error));
    EXPECT_EQ(error, "The GIF file does not exist.");
    writeFile(gifPath("text.gif"), "this is not a picture");
    EXPECT_FALSE(extractGifFramesToPng(gifPath("text.gif"), pattern, &error));
    EXPECT_EQ(error, "Unable to open the GIF file.");

    // A GIF cut off inside its first frame's data.
    const QString whole =
        writeSequence({solid(64, 64, Qt::red), solid(64, 64, Qt::blue)}, "w%04d.png");
    ASSERT_TRUE(exportGifFromSequence(whole, 2, 100, 12.0, true, false, gifPath()));
    writeFile(gifPath("cut.gif"), readFile(gifPath()).left(40));
    EXPECT_FALSE(extractGifFramesToPng(gifPath("cut.gif"), pattern, &error));
    EXPECT_FALSE(error.isEmpty());
    // Cut one byte before the last frame's closing 0: its data runs past the end.
    const QByteArray bytes = readFile(gifPath());
    ASSERT_EQ(bytes.back(), char(0x3B));
    writeFile(gifPath("cut late.gif"), bytes.left(bytes.size() - 2));
    EXPECT_FALSE(extractGifFramesToPng(gifPath("cut late.gif"), pattern, &error));
    EXPECT_EQ(error, "Unable to decode GIF frame 2.");

    // A header and a logical screen of 1 x 1 without a colour table, then the trailer.
    writeFile(gifPath("empty.gif"), QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00\x3B", 14));
    EXPECT_FALSE(extractGifFramesToPng(gifPath("empty.gif"), pattern, &error));
    EXPECT_EQ(error, "The GIF does not contain any frames.");

    // A frame that cannot be written says why: here its folder is missing.
    EXPECT_FALSE(
        extractGifFramesToPng(gifPath(), QDir(workDir()).filePath("gone/f_%04d.png"), &error));
    EXPECT_EQ(error,
              "Unable to write PNG frame 1.\n\n" + QString::fromLocal8Bit(std::strerror(ENOENT)));
}

// Some writers leave out the trailer byte: every frame is still whole, and each is read.
TEST(GifExtract, AWholeGifWithoutItsTrailerIsRead)
{
    const QString pattern =
        writeSequence({solid(10, 6, Qt::red), solid(10, 6, Qt::green), solid(10, 6, Qt::blue)});
    ASSERT_TRUE(exportGifFromSequence(pattern, 3, 100, 12.0, true, false, gifPath()));
    QByteArray bytes = readFile(gifPath());
    ASSERT_EQ(bytes.back(), char(0x3B));
    bytes.chop(1);
    for (const QByteArray& tail : {QByteArray(), QByteArray(3, '\0')}) {
        SCOPED_TRACE(tail.isEmpty() ? "ends after the last frame" : "padded after it");
        writeFile(gifPath("no trailer.gif"), bytes + tail);
        const QString outDir = QDir(workDir()).filePath(tail.isEmpty() ? "bare" : "padded");
        QDir().mkpath(outDir);
        const QString outPattern = QDir(outDir).filePath("f%04d.png");
        QString error;
        ASSERT_TRUE(extractGifFramesToPng(gifPath("no trailer.gif"), outPattern, &error))
            << error.toStdString();
        EXPECT_EQ(entries(outDir), QStringList({"f0001.png", "f0002.png", "f0003.png"}));
        const QRgb expected[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
        for (int n = 1; n <= 3; ++n) {
            const QImage frame(sequenceFramePath(outPattern, n), "PNG");
            ASSERT_EQ(frame.size(), QSize(10, 6)) << n;
            EXPECT_LE(colourDistance(frame.pixel(4, 3), expected[n - 1]), 2) << n;
        }
    }
}

namespace {

// Frames with more colours than a GIF palette holds, so that the palette and the dithering
// decide what is shown; with alpha, some pixels clear, some half, some opaque (straight alpha,
// which a PNG stores exactly).
QList<QImage> richFrames(bool withAlpha)
{
    QList<QImage> frames;
    for (int n = 0; n < 5; ++n) {
        QImage image(n == 3 ? 40 : 48, n == 3 ? 20 : 32,
                     withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = !withAlpha ? 255 : (x + n) % 7 == 0 ? 0 : y < 8 ? 128 : 255;
                image.setPixel(x, y,
                               qRgba((x * 5 + n * 40) % 256, (y * 8 + x) % 256,
                                     (x * y + n * 17) % 256, alpha));
            }
        }
        frames << image;
    }
    return frames;
}

} // namespace

// The streamed writer gives the same GIF, as a viewer shows it, as the writer of numbered files
// given the same frames: frames, delays and looping, with and without transparency, a smaller
// frame fitted to the first's size.
TEST(GifSession, ShowsWhatTheSequenceWriterShows)
{
    for (const bool transparent : {false, true}) {
        for (const bool loop : {true, false}) {
            SCOPED_TRACE(testing::Message() << "transparent " << transparent << " loop " << loop);
            const QList<QImage> frames = richFrames(transparent);
            const QString pattern = writeSequence(frames, "rich_%04d.png");
            QString error;
            ASSERT_TRUE(exportGifFromSequence(pattern, int(frames.size()), 100, 25.0, loop,
                                              transparent, gifPath("files.gif"), &error))
                << error.toStdString();
            MediaExport::GifSession session;
            ASSERT_TRUE(
                session.start(25.0, loop, transparent, gifPath("stream.gif"), workDir(), &error))
                << error.toStdString();
            for (const QImage& frame : frames)
                ASSERT_TRUE(session.addFrame(frame, &error)) << error.toStdString();
            ASSERT_TRUE(session.finish(&error)) << error.toStdString();

            const GifRead files = readGif(gifPath("files.gif"));
            const GifRead stream = readGif(gifPath("stream.gif"));
            ASSERT_EQ(files.count, 5);
            EXPECT_EQ(stream.count, files.count);
            EXPECT_EQ(stream.loopCount, files.loopCount);
            EXPECT_EQ(stream.delaysMs, QList<int>(5, 40));
            ASSERT_EQ(stream.frames.size(), files.frames.size());
            for (int n = 0; n < files.count; ++n) {
                EXPECT_EQ(stream.frames[n].size(), QSize(48, 32)) << n;
                EXPECT_TRUE(stream.frames[n] == files.frames[n]) << "frame " << n + 1;
            }
        }
    }
}

// The streamed writer leaves nothing of its own behind, whether it finishes or is abandoned, and
// an abandoned run leaves the file that was at the output as it was.
TEST(GifSession, LeavesNoTemporariesAndKeepsTheOldFileWhenAbandoned)
{
    const QString work = QDir(workDir()).filePath("session work");
    QDir().mkpath(work);
    writeFile(gifPath("kept.gif"), "the old file");
    {
        MediaExport::GifSession session;
        ASSERT_TRUE(session.start(12.0, true, false, gifPath("kept.gif"), work));
        ASSERT_TRUE(session.addFrame(solid(16, 16, Qt::red)));
        ASSERT_TRUE(session.addFrame(solid(16, 16, Qt::blue)));
    }
    EXPECT_EQ(readFile(gifPath("kept.gif")), QByteArray("the old file"));
    EXPECT_EQ(entries(work), QStringList());

    MediaExport::GifSession session;
    QString error;
    ASSERT_TRUE(session.start(12.0, true, false, gifPath("kept.gif"), work));
    EXPECT_FALSE(session.finish(&error));
    EXPECT_EQ(error, "There are no frames to export.");
    EXPECT_EQ(readFile(gifPath("kept.gif")), QByteArray("the old file"));

    // A work folder that is not there: the first frame says why the exporter cannot start.
    ASSERT_TRUE(session.start(12.0, true, false, gifPath("kept.gif"), work + "/gone"));
    EXPECT_FALSE(session.addFrame(solid(16, 16, Qt::green), &error));
    EXPECT_EQ(error, "Unable to create the GIF exporter.\n\n" +
                         QString::fromLocal8Bit(std::strerror(ENOENT)));
    session.abort();
    EXPECT_EQ(readFile(gifPath("kept.gif")), QByteArray("the old file"));

    ASSERT_TRUE(session.start(12.0, true, false, gifPath("kept.gif"), work));
    ASSERT_TRUE(session.addFrame(solid(16, 16, Qt::green)));
    ASSERT_TRUE(session.finish(&error)) << error.toStdString();
    EXPECT_EQ(readGif(gifPath("kept.gif")).count, 1);
    EXPECT_EQ(entries(work), QStringList());
    EXPECT_EQ(entries(workDir()).filter("partial"), QStringList());
}

// Frames are whole screens however few bytes they take in the file: the frame count and the
// screen decide, before the first frame is decoded, whether the GIF is read at all.
TEST(GifRead, FramesTimesTheScreenAreBoundedBeforeAnyIsDecoded)
{
    const qint64 screenFrames = MediaExport::kMaxAnimationPixelBytes / (2048 * 2048 * 4);
    const struct
    {
        int width, height;
        qint64 frames;
        bool read;
    } cases[] = {
        {2048, 2048, screenFrames, true},
        {2048, 2048, screenFrames + 1, false},
        {1, 1, MediaExport::kMaxAnimationFrames, true},
        {1, 1, MediaExport::kMaxAnimationFrames + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 frames of %2 x %3")
                         .arg(c.frames)
                         .arg(c.width)
                         .arg(c.height)
                         .toStdString());
        int decoded = 0;
        QSize first;
        QString error;
        // Stopping at the first frame keeps the cases that are read cheap.
        const bool whole = MediaExport::readGifFrames(
            vktest::onePixelFramesGif(c.width, c.height, int(c.frames)),
            [&](int, const QImage& image) {
                ++decoded;
                first = image.size();
                return false;
            },
            &error);
        EXPECT_FALSE(whole);
        if (c.read) {
            EXPECT_EQ(decoded, 1);
            EXPECT_EQ(first, QSize(c.width, c.height));
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        } else {
            EXPECT_EQ(decoded, 0);
            EXPECT_EQ(error, QStringLiteral("The GIF is too large to read: %1 frames of %2 x %3.")
                                 .arg(c.frames)
                                 .arg(c.width)
                                 .arg(c.height));
        }
    }
}
