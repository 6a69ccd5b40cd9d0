#include "platform/ffmpeg_cli.h"
#include "platform/media_export.h"
#include "platform/video_writer.h"

#include "platform/media_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <optional>

using namespace mediatest;
using MediaExport::Mp4Session;

namespace {

const QColor kGreen(30, 200, 40);

QString tempPath(const QString& name)
{
    return QDir(workDir()).filePath(name);
}

// Writes `count` frames of one colour through a fresh session.
bool writeClip(const QString& output, int count, double fps, const QString& soundtrack,
               QString* error, int width = 64, int height = 48)
{
    Mp4Session session;
    if (!session.start(width, height, fps, soundtrack, output, error))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!session.addFrame(solid(width, height, kGreen), error))
            return false;
    }
    return session.finish(error);
}

} // namespace

// The whole road: frames and a longer soundtrack become H.264 High with BT.709 tags and AAC cut
// at the video's end; the colour survives the trip through Y'CbCr.
TEST(Mp4Session, WritesH264WithTheSoundtrackCutAtTheVideosEnd)
{
    const QString sound = tempPath("sound.wav");
    ASSERT_TRUE(makeFromLavfi("sine=f=440:d=3", {"-ar", "44100"}, sound));
    const QString output = tempPath("clip.mp4");
    QString error;
    ASSERT_TRUE(writeClip(output, 10, 12.0, sound, &error)) << error.toStdString();

    const QJsonObject probe = probeJson(output);
    const QJsonObject video = streamOf(probe, "video");
    EXPECT_EQ(video.value("codec_name").toString(), "h264");
    EXPECT_EQ(video.value("profile").toString(), "High");
    EXPECT_EQ(video.value("color_space").toString(), "bt709");
    EXPECT_EQ(video.value("color_primaries").toString(), "bt709");
    EXPECT_EQ(video.value("color_transfer").toString(), "bt709");
    EXPECT_EQ(video.value("nb_frames").toString(), "10");
    const double videoSeconds = number(video, "duration");
    EXPECT_NEAR(videoSeconds, 10.0 / 12.0, 0.002);

    const QJsonObject audio = streamOf(probe, "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "aac");
    const double aacFrame = 1024.0 / number(audio, "sample_rate");
    EXPECT_GT(number(audio, "duration"), videoSeconds - aacFrame);
    EXPECT_LE(number(audio, "duration"), videoSeconds + aacFrame);

    const QList<double> pts = framePtsSeconds(output);
    ASSERT_EQ(pts.size(), 10);
    for (int n = 0; n < pts.size(); ++n)
        EXPECT_NEAR(pts[n], n * 50.0 / 600.0, 1e-4) << "frame " << n;

    const QImage decoded = decodeFrame(output, 3);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_LE(colourDistance(decoded.pixel(32, 24), kGreen.rgb()), 3)
        << "got " << qRed(decoded.pixel(32, 24)) << ", " << qGreen(decoded.pixel(32, 24)) << ", "
        << qBlue(decoded.pixel(32, 24));

    // Only the output and the soundtrack are left: no temporary video, no partial file.
    EXPECT_EQ(entries(workDir()), QStringList({"clip.mp4", "sound.wav"}));
}

// Frame times count in 1/600 s: a rate of 0 or below is 12 fps, 7 fps is 86/600 s a frame.
TEST(Mp4Session, FrameTimesFollowTheRate)
{
    const struct
    {
        double fps;
        int ticks;
    } cases[] = {{0.0, 50}, {-5.0, 50}, {24.0, 25}, {7.0, 86}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        const QString output = tempPath(QStringLiteral("rate %1.mp4").arg(c.fps));
        QString error;
        ASSERT_TRUE(writeClip(output, 3, c.fps, QString(), &error)) << error.toStdString();
        const QList<double> pts = framePtsSeconds(output);
        ASSERT_EQ(pts.size(), 3);
        for (int n = 0; n < 3; ++n)
            EXPECT_NEAR(pts[n], n * c.ticks / 600.0, 1e-4);
    }
}

// Frames of another size are fitted, never scaled: one edge column and row repeated, black
// beyond, a larger frame cropped. The oracle: output (x, y) is the frame's pixel at
// (min(x, w - 1), min(y, h - 1)) when x <= w and y <= h, else black.
TEST(Mp4Session, FramesOfAnotherSizeAreEdgeFilled)
{
    const QSize video(1920, 1080);
    for (const QSize frameSize : {QSize(1919, 1079), QSize(1918, 1080), QSize(2000, 1100)}) {
        SCOPED_TRACE(frameSize.width());
        QImage frame(frameSize, QImage::Format_ARGB32);
        for (int y = 0; y < frame.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                row[x] = qRgb(x % 251, y % 241, (x * 7 + y) % 256);
        }
        const QImage fitted = fitFrameToSize(frame, video);
        ASSERT_EQ(fitted.size(), video);
        ASSERT_EQ(fitted.format(), QImage::Format_ARGB32_Premultiplied);
        int wrong = 0;
        for (int y = 0; y < video.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(fitted.constScanLine(y));
            for (int x = 0; x < video.width(); ++x) {
                const QRgb expected = x <= frame.width() && y <= frame.height()
                                          ? frame.pixel(std::min(x, frame.width() - 1),
                                                        std::min(y, frame.height() - 1))
                                          : qRgb(0, 0, 0);
                wrong += row[x] != expected;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The same through the encoder: a 30-wide frame in a 32-wide video has its bright last column
// repeated into column 30 and black in column 31 (a scaled frame would be bright in both).
TEST(Mp4Session, EdgeFillReachesTheEncodedVideo)
{
    QImage frame(30, 32, QImage::Format_ARGB32);
    frame.fill(QColor(60, 60, 60));
    QPainter(&frame).fillRect(28, 0, 2, 32, Qt::white);
    const QString output = tempPath("edge.mp4");
    Mp4Session session;
    QString error;
    ASSERT_TRUE(session.start(32, 32, 12.0, QString(), output, &error)) << error.toStdString();
    ASSERT_TRUE(session.addFrame(frame, &error));
    ASSERT_TRUE(session.finish(&error)) << error.toStdString();
    const QImage decoded = decodeFrame(output, 0);
    ASSERT_EQ(decoded.size(), QSize(32, 32));
    EXPECT_GT(qGray(decoded.pixel(30, 16)), 200);
    EXPECT_LT(qGray(decoded.pixel(31, 16)), 50);
    EXPECT_LT(qGray(decoded.pixel(10, 16)), 90);
}

// H.264 in 4:2:0 needs even sides: an odd size is rounded up and the frame edge-filled into it.
TEST(Mp4Session, OddSizesRoundUpToEven)
{
    const QString output = tempPath("odd.mp4");
    QString error;
    ASSERT_TRUE(writeClip(output, 1, 12.0, QString(), &error, 33, 21)) << error.toStdString();
    const QJsonObject video = streamOf(probeJson(output), "video");
    EXPECT_EQ(video.value("width").toInt(), 34);
    EXPECT_EQ(video.value("height").toInt(), 22);
    const QImage decoded = decodeFrame(output, 0);
    EXPECT_LE(colourDistance(decoded.pixel(33, 21), kGreen.rgb()), 3);

    Mp4Session session;
    EXPECT_FALSE(session.start(16385, 16, 12.0, QString(), output, &error));
    EXPECT_EQ(error, "Invalid video size.");
}

TEST(Mp4Session, FollowsItsCallingOrder)
{
    const QString output = tempPath("order.mp4");
    Mp4Session session;
    QString error;
    EXPECT_FALSE(session.start(0, 48, 12.0, QString(), output, &error));
    EXPECT_EQ(error, "Invalid video size.");
    EXPECT_FALSE(session.isStarted());

    // finish without frames: the message, and nothing on disk.
    ASSERT_TRUE(session.start(64, 48, 12.0, QString(), output, &error));
    EXPECT_TRUE(session.isStarted());
    EXPECT_FALSE(session.finish(&error));
    EXPECT_EQ(error, "There are no frames to export.");
    EXPECT_FALSE(session.isStarted());
    EXPECT_TRUE(entries(workDir()).isEmpty());

    ASSERT_TRUE(session.start(64, 48, 12.0, QString(), output, &error));
    EXPECT_FALSE(session.addFrame(QImage(), &error));
    EXPECT_EQ(error, "Unable to encode an empty video frame.");
    ASSERT_TRUE(session.addFrame(solid(64, 48, kGreen), &error));
    ASSERT_TRUE(session.finish(&error)) << error.toStdString();
    EXPECT_FALSE(session.isStarted());
    error.clear();
    EXPECT_FALSE(session.addFrame(solid(64, 48, kGreen), &error));
    EXPECT_EQ(error, "The video exporter is not started.");
    error.clear();
    EXPECT_FALSE(session.finish(&error));
    EXPECT_EQ(error, "The video exporter is not started.");
    EXPECT_EQ(entries(workDir()), QStringList{"order.mp4"});
}

// A session destroyed while writing leaves nothing of its own, and the file that was at the
// output path stays as it was (with or without a soundtrack to join); a finished one keeps its
// file.
TEST(Mp4Session, CancellingKeepsThePreviousFile)
{
    const QString sound = tempPath("sound.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=1", {}, sound));
    const QString output = tempPath("keep.mp4");
    for (const QString& soundtrack : {QString(), sound}) {
        SCOPED_TRACE(soundtrack.toStdString());
        writeFile(output, "the previous export");
        {
            Mp4Session session;
            QString error;
            ASSERT_TRUE(session.start(64, 48, 12.0, soundtrack, output, &error));
            ASSERT_TRUE(session.addFrame(solid(64, 48, kGreen), &error));
            EXPECT_EQ(readFile(output), "the previous export");
        }
        EXPECT_EQ(readFile(output), "the previous export");
        EXPECT_EQ(entries(workDir()), QStringList({"keep.mp4", "sound.wav"}));
    }
    {
        Mp4Session session;
        ASSERT_TRUE(session.start(64, 48, 12.0, sound, output));
        ASSERT_TRUE(session.addFrame(solid(64, 48, kGreen)));
        ASSERT_TRUE(session.finish());
    }
    EXPECT_FALSE(streamOf(probeJson(output), "audio").isEmpty());
    EXPECT_EQ(entries(workDir()), QStringList({"keep.mp4", "sound.wav"}));
}

// What is joined as sound: nothing for an empty or missing path or a file without sound (no
// error), the sound cut by a length so that a short one never shortens the video, and a
// playlist renamed as a sound file reads no other file.
TEST(Mp4Session, JoinsOnlyARealSoundtrack)
{
    const QString dir = workDir();
    const QString shortSound = tempPath("short.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=0.3", {}, shortSound));
    const QString videoOnly = tempPath("picture only.mp4");
    ASSERT_TRUE(makeFromLavfi("testsrc=d=0.5:s=32x32", {"-pix_fmt", "yuv420p"}, videoOnly));
    const QString text = tempPath("notes.wav");
    writeFile(text, "not a sound at all");
    const QString playlist = tempPath("playlist.m4a");
    ASSERT_TRUE(makePlaylistPosingAsMedia(playlist, 1));
    // A soundtrack that does not read as a media file at all is a failure with the reader's
    // words, not a silent video: the file the caller handed over was meant to be heard.
    const struct
    {
        const char* what;
        QString soundtrack;
        bool written;
        bool hasAudio;
    } cases[] = {
        {"empty path", QString(), true, false},
        {"missing file", tempPath("gone.wav"), true, false},
        {"a video without sound", videoOnly, true, false},
        {"a text file", text, false, false},
        {"a playlist", playlist, false, false},
        {"a short sound", shortSound, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString output = tempPath("joined.mp4");
        QString error;
        ASSERT_EQ(writeClip(output, 10, 12.0, c.soundtrack, &error), c.written)
            << error.toStdString();
        if (!c.written) {
            EXPECT_TRUE(error.startsWith("Unable to read the soundtrack.\n\n"))
                << error.toStdString();
            EXPECT_GT(error.size(), QString("Unable to read the soundtrack.\n\n").size());
            EXPECT_FALSE(QFileInfo::exists(output));
            continue;
        }
        const QJsonObject probe = probeJson(output);
        EXPECT_NEAR(number(streamOf(probe, "video"), "duration"), 10.0 / 12.0, 0.002);
        const QJsonObject audio = streamOf(probe, "audio");
        EXPECT_EQ(!audio.isEmpty(), c.hasAudio);
        if (c.hasAudio) {
            EXPECT_NEAR(number(audio, "duration"), 0.3, 0.05);
        }
        QFile::remove(output);
    }
    EXPECT_EQ(entries(dir).size(), 5); // the inputs, nothing else
}

// A probe of the soundtrack that fails or hangs is a failed export with its reason: the video is
// not placed without its sound, and the file that was there stays.
TEST(Mp4Session, AProbeThatFailsFailsTheExport)
{
    const QString dir = workDir();
    const QString sound = tempPath("sound.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=1", {}, sound));
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    ASSERT_FALSE(ffmpeg.isEmpty());
    FfmpegCli::setLimits({2000, 2000, 1500});
    const struct
    {
        const char* what;
        QByteArray probe;
        QString message;
    } cases[] = {
        {"fails", "echo 'libavformat.so: cannot open shared object file' >&2\nexit 127\n",
         "Unable to read the soundtrack.\n\nlibavformat.so: cannot open shared object file"},
        {"hangs", "exec sleep 30\n", "Unable to read the soundtrack.\n\nFFmpeg timed out."},
    };
    const QString output = tempPath("voiced.mp4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FfmpegCli::setExecutableOverride(ffmpeg, writeScript(tempPath("fake-ffprobe"), c.probe));
        writeFile(output, "the previous export");
        QString error;
        EXPECT_FALSE(writeClip(output, 4, 12.0, sound, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(readFile(output), "the previous export");
        EXPECT_EQ(entries(dir), QStringList({"fake-ffprobe", "sound.wav", "voiced.mp4"}));
    }
    FfmpegCli::setExecutableOverride(QString(), QString());
    FfmpegCli::setLimits(FfmpegCli::Limits());
}

// A soundtrack deleted between start and finish: the video alone is moved into place.
TEST(Mp4Session, SoundtrackGoneBeforeFinishGivesTheVideo)
{
    const QString sound = tempPath("sound.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=1", {}, sound));
    const QString output = tempPath("late.mp4");
    Mp4Session session;
    ASSERT_TRUE(session.start(64, 48, 12.0, sound, output));
    ASSERT_TRUE(session.addFrame(solid(64, 48, kGreen)));
    QFile::remove(sound);
    QString error;
    ASSERT_TRUE(session.finish(&error)) << error.toStdString();
    EXPECT_TRUE(streamOf(probeJson(output), "audio").isEmpty());
    EXPECT_EQ(entries(workDir()), QStringList{"late.mp4"});
}

// A dead or hung encoder is reported within the wait bounds and leaves no files; the file that
// was there stays.
TEST(Mp4Session, BrokenEncoderIsReportedInBoundedTime)
{
    const QString dir = workDir();
    FfmpegCli::setLimits({2000, 500, 1500});
    // The fakes write a partial file where ffmpeg would, so leftovers would show.
    const QByteArray touchOutput = "for a; do last=$a; done\nprintf partial > \"${last#file:}\"\n";
    // What is reported: the frame that could not go, or at the end the tool's last words.
    const struct
    {
        const char* what;
        QByteArray script;
        QString message;
    } cases[] = {
        {"exits mid-stream", touchOutput + "head -c 100000 >/dev/null\necho 'broken' >&2\nexit 1\n",
         "Unable to append video frame.\n\nbroken"},
        {"fails at once", touchOutput + "echo 'Unknown encoder' >&2\nexit 8\n",
         "Unable to append video frame.\n\nUnknown encoder"},
        {"sleeps without reading", touchOutput + "exec sleep 30\n",
         "Unable to append video frame."},
        {"hangs at the end", touchOutput + "cat >/dev/null\nexec sleep 30\n", "FFmpeg timed out."},
        {"fails at the end",
         touchOutput + "cat >/dev/null\necho 'one' >&2\necho 'muxer failed' >&2\nexit 1\n",
         "one\nmuxer failed"},
    };
    const QString output = QDir(dir).filePath("out.mp4");
    // The tool's words are the same when no log file can be made for them.
    for (const bool withoutLog : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (withoutLog ? " without a log" : ""));
            std::optional<NoTemporaryFolder> noTemporary;
            if (withoutLog)
                noTemporary.emplace();
            FfmpegCli::setExecutableOverride(
                writeScript(QDir(dir).filePath("fake-ffmpeg"), c.script), QString());
            writeFile(output, "the previous export");
            QElapsedTimer timer;
            timer.start();
            QString error;
            {
                Mp4Session session;
                ASSERT_TRUE(session.start(256, 256, 12.0, QString(), output, &error));
                bool appended = true;
                for (int i = 0; i < 8 && appended; ++i)
                    appended = session.addFrame(solid(256, 256, kGreen), &error);
                if (appended) {
                    EXPECT_FALSE(session.finish(&error));
                    EXPECT_FALSE(session.isStarted());
                }
                EXPECT_EQ(error, c.message);
            }
            EXPECT_LT(timer.elapsed(), 10000);
            EXPECT_EQ(readFile(output), "the previous export");
            EXPECT_EQ(entries(dir), QStringList({"fake-ffmpeg", "out.mp4"}));
        }
}

TEST(Mp4Session, WithoutFfmpegStartSaysSo)
{
    FfmpegCli::setExecutableOverride(tempPath("no-such-ffmpeg"), QString());
    Mp4Session session;
    QString error;
    EXPECT_FALSE(session.start(64, 48, 12.0, QString(), tempPath("x.mp4"), &error));
    EXPECT_EQ(error, FfmpegCli::notFoundMessage());
    EXPECT_FALSE(session.isStarted());
}

// Numbered frames on disk, in a folder whose name holds "%" (not a pattern to ffmpeg here).
TEST(Mp4Session, ExportsANumberedSequence)
{
    const QString dir = tempPath("100% frames %d");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString pattern = QDir(dir).filePath("shot_%04d.png");
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(solid(40, 30, kGreen).save(MediaExport::sequenceFramePath(pattern, n)));
    const QString output = QDir(dir).filePath("out %d.mp4");
    QString error;
    ASSERT_TRUE(
        MediaExport::exportMp4FromSequence(pattern, 3, 40, 30, 12.0, QString(), output, &error))
        << error.toStdString();
    EXPECT_EQ(streamOf(probeJson(output), "video").value("nb_frames").toString(), "3");

    // A missing frame stops the export and leaves no output.
    const QString other = QDir(dir).filePath("other.mp4");
    EXPECT_FALSE(
        MediaExport::exportMp4FromSequence(pattern, 4, 40, 30, 12.0, QString(), other, &error));
    EXPECT_EQ(error, "Unable to load frame image: " + MediaExport::sequenceFramePath(pattern, 4));
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_FALSE(
        MediaExport::exportMp4FromSequence(pattern, 0, 40, 30, 12.0, QString(), other, &error));
    EXPECT_EQ(error, "There are no frames to export.");
    EXPECT_EQ(entries(dir).size(), 4);
}

TEST(Mp4Session, SequenceFramePathFillsEveryField)
{
    EXPECT_EQ(MediaExport::sequenceFramePath("/a/f_%04d/x_%04d.png", 7), "/a/f_0007/x_0007.png");
    EXPECT_EQ(MediaExport::sequenceFramePath("x_%04d.png", 10000), "x_10000.png");
    EXPECT_EQ(MediaExport::sequenceFramePath("x_%04D_%4d.png", 3), "x_%04D_%4d.png");
}
