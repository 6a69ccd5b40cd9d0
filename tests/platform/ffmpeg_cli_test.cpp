/*
 * Exercises the ffmpeg wrapper from finding the tools and building arguments to running them and
 * reading back durations, containers, frames and sound. Small real media files are generated in a
 * work folder for the outcomes that depend on ffmpeg itself, while short shell scripts take the
 * tool's place where a certain output or exit code is needed. The scripts are put in through an
 * override held by FfmpegCli, which stays in force for later calls until another replaces it.
 * Failures show as -1, an empty result, or false with a message.
 */
#include "platform/external_tool.h"
#include "platform/ffmpeg_cli.h"
#include "platform/video_bitrate.h"

#include "platform/media_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <optional>

using namespace mediatest;

namespace {

QString inWork(const QString& name)
{
    return QDir(workDir()).filePath(name);
}

} // namespace

// lround(w * h / 2073600 * 35e6 * fps / 30), fps 0 counting as 12, within 12 to 150 Mbit/s.
TEST(VideoBitrate, ScalesWithPixelsAndRateWithinBounds)
{
    // At 1920 x 1080 and 24 fps the result is 35e6 * 24 / 30 = 28000000. 2560 x 1440 at 25 gives
    // 51851851.85, which shows the rounding. 640 x 360 at 12 gives about 1.6 million and is raised
    // to the lower bound. 100000 x 100000 is 1e10 pixels, more than a 32-bit int holds, so the
    // product must not be formed in int.
    const struct
    {
        int width;
        int height;
        double fps;
        int bps;
    } cases[] = {
        {640, 360, 12.0, 12000000},   {3840, 2160, 60.0, 150000000},
        {1920, 1080, 30.0, 35000000}, {1920, 1080, 24.0, 28000000},
        {1920, 1080, 0.0, 14000000},  {1920, 1080, -1.0, 14000000},
        {0, -5, 30.0, 12000000},      {100000, 100000, 1e9, 150000000},
        {2560, 1440, 25.0, 51851852},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recommendedVideoBitrateBps(c.width, c.height, c.fps), c.bps)
            << c.width << " x " << c.height << " at " << c.fps;
}

// Beside the program first, then the PATH; a folder named "ffmpeg" is not the tool.
TEST(FfmpegCli, FindsTheToolBesideTheProgramOrOnThePath)
{
    const QString app = inWork("app");
    // This makes the tool's folder but leaves it empty, so the first search has to pass over it
    // and go on to the PATH.
    QDir().mkpath(app + "/ffmpeg");
    const QString onPath = QStandardPaths::findExecutable("ffmpeg");
    ASSERT_FALSE(onPath.isEmpty());
    EXPECT_EQ(FfmpegCli::findToolExecutable("ffmpeg", app), onPath);
    const QString bundled = writeScript(app + "/ffmpeg/ffmpeg", "exit 0\n");
    EXPECT_EQ(FfmpegCli::findToolExecutable("ffmpeg", app), bundled);
    // Each tool is looked up by itself: a bundled ffmpeg does not keep ffprobe from coming from
    // the PATH.
    EXPECT_EQ(FfmpegCli::findToolExecutable("ffprobe", app),
              QStandardPaths::findExecutable("ffprobe"));
}

TEST(FfmpegCli, TrimArgumentsOnlyForPositiveTimes)
{
    QStringList none;
    // A time of 0 means no trimming, and each option is left out together with its value.
    FfmpegCli::appendTrimArgs(none, 0.0, 0.0);
    EXPECT_TRUE(none.isEmpty());
    QStringList both{"-y"};
    // The options are added after what the list already holds, with three decimals.
    FfmpegCli::appendTrimArgs(both, 1.25, 2.0);
    EXPECT_EQ(both, QStringList({"-y", "-ss", "1.250", "-t", "2.000"}));
    QStringList length;
    // A negative start is dropped without taking the valid length with it.
    FfmpegCli::appendTrimArgs(length, -1.0, 0.5);
    EXPECT_EQ(length, QStringList({"-t", "0.500"}));
}

TEST(FfmpegCli, MeasuresDurations)
{
    const QString sound = inWork("tone.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=2.5", {}, sound));
    // Sound is stored in whole samples and read back as text, so the length is compared with a
    // small tolerance.
    EXPECT_NEAR(FfmpegCli::probeDurationSeconds(sound), 2.5, 0.01);
    EXPECT_EQ(FfmpegCli::probeDurationSeconds(QString()), -1.0);
    EXPECT_EQ(FfmpegCli::probeDurationSeconds(inWork("missing.mp4")), -1.0);

    // A playlist renamed .mp4 is not followed to its segment.
    const QString playlist = inWork("movie.mp4");
    ASSERT_TRUE(makePlaylistPosingAsMedia(playlist, 2));
    EXPECT_EQ(FfmpegCli::probeDurationSeconds(playlist), -1.0);
}

// ffprobe printing "N/A" falls back to the "Duration:" line of ffmpeg's description.
TEST(FfmpegCli, DurationFallsBackToFfmpegsBanner)
{
    const QString video = inWork("any.mp4");
    // The file only has to exist, since the scripts below never open it.
    writeFile(video, "x");
    // The fake ffmpeg writes to stderr and exits with 1, so the duration must be read despite the
    // failed exit: 1 * 60 + 2.5 = 62.5. Later steps hand resolveExecutable() back in, which keeps
    // this script in place while ffprobe alone changes.
    FfmpegCli::setExecutableOverride(
        writeScript(
            inWork("fake-ffmpeg"),
            "echo '  Duration: 00:01:02.50, start: 0.000000, bitrate: 5 kb/s' >&2\nexit 1\n"),
        writeScript(inWork("fake-ffprobe"), "echo N/A\n"));
    EXPECT_DOUBLE_EQ(FfmpegCli::probeDurationSeconds(video), 62.5);
    // A length of 0 is no length either.
    FfmpegCli::setExecutableOverride(FfmpegCli::resolveExecutable(),
                                     writeScript(inWork("zero-ffprobe"), "echo 0\n"));
    EXPECT_DOUBLE_EQ(FfmpegCli::probeDurationSeconds(video), 62.5);
    // Without ffprobe at all, ffmpeg's banner is read alone.
    FfmpegCli::setExecutableOverride(FfmpegCli::resolveExecutable(), inWork("no-ffprobe"));
    EXPECT_DOUBLE_EQ(FfmpegCli::probeDurationSeconds(video), 62.5);
    // With neither tool there is nothing left to ask, and the result is the failure value.
    FfmpegCli::setExecutableOverride(inWork("no-ffmpeg"), inWork("no-ffprobe"));
    EXPECT_EQ(FfmpegCli::probeDurationSeconds(video), -1.0);
}

// Frames land as frame_0001.jpg, ... in a folder whose name holds "%" (escaped in the pattern)
// and are listed by name.
TEST(FfmpegCli, ExtractsAndListsFrames)
{
    const QString video = inWork("clip.mp4");
    ASSERT_TRUE(makeFromLavfi("testsrc=d=1:r=10:s=32x24", {"-pix_fmt", "yuv420p"}, video));
    // Left unescaped, the %d in this name would be read as part of ffmpeg's numbering pattern, and
    // the frames would not land in this folder.
    const QString folder = inWork("100% frames %d");
    QString error;
    // One second of video at 5 frames a second gives the five files.
    ASSERT_TRUE(FfmpegCli::extractFrames(video, folder, 5, &error)) << error.toStdString();
    EXPECT_EQ(entries(folder), QStringList({"frame_0001.jpg", "frame_0002.jpg", "frame_0003.jpg",
                                            "frame_0004.jpg", "frame_0005.jpg"}));
    const QStringList listed = FfmpegCli::listExtractedFrames(folder);
    ASSERT_EQ(listed.size(), 5);
    EXPECT_EQ(listed.first(), QDir(folder).absoluteFilePath("frame_0001.jpg"));

    for (int fps : {0, 1}) {
        // Each rate gets its own folder, so frames from one pass can't be counted in the next.
        const QString slow = inWork(QStringLiteral("slow%1").arg(fps));
        ASSERT_TRUE(FfmpegCli::extractFrames(video, slow, fps, &error, 0.0, 0.0));
        EXPECT_EQ(entries(slow).size(), 1) << fps; // one frame a second
    }
    const QString trimmed = inWork("trimmed");
    // Starting at 0.5 s, 0.2 s at 10 frames a second is 2 frames.
    ASSERT_TRUE(FfmpegCli::extractFrames(video, trimmed, 10, &error, 0.5, 0.2));
    EXPECT_EQ(entries(trimmed).size(), 2);

    EXPECT_FALSE(FfmpegCli::extractFrames(QString(), folder, 5, &error));
    EXPECT_EQ(error, "Invalid extract path.");
    // An empty path gets a fixed message, whereas for a file that can't be opened the message has
    // to name it.
    EXPECT_FALSE(FfmpegCli::extractFrames(inWork("missing.mp4"), inWork("none"), 5, &error));
    EXPECT_TRUE(error.contains("missing.mp4")) << error.toStdString();
}

TEST(FfmpegCli, ListingFallsBackAndSkipsUnreadableFrames)
{
    const QString pngs = inWork("pngs");
    QDir().mkpath(pngs);
    // b.png is written before a.png, so a listing in order of creation would fail.
    solid(4, 4, Qt::red).save(QDir(pngs).filePath("b.png"));
    solid(4, 4, Qt::red).save(QDir(pngs).filePath("a.png"));
    EXPECT_EQ(FfmpegCli::listExtractedFrames(pngs),
              QStringList({QDir(pngs).filePath("a.png"), QDir(pngs).filePath("b.png")}));

    const QString jpgs = inWork("jpgs");
    QDir().mkpath(jpgs);
    // An empty file has the right name but holds no picture, so it is skipped. The readable
    // frame_0002.jpg is enough to keep other.png out of the list, as PNG files count only when no
    // such frame is found.
    writeFile(QDir(jpgs).filePath("frame_0001.jpg"), QByteArray());
    solid(4, 4, Qt::red).save(QDir(jpgs).filePath("frame_0002.jpg"));
    solid(4, 4, Qt::red).save(QDir(jpgs).filePath("other.png"));
    EXPECT_EQ(FfmpegCli::listExtractedFrames(jpgs),
              QStringList{QDir(jpgs).filePath("frame_0002.jpg")});
    EXPECT_TRUE(FfmpegCli::listExtractedFrames(inWork("nowhere")).isEmpty());
}

TEST(FfmpegCli, ExtractsSoundAsPcmWav)
{
    const QString video = inWork("talk.mkv");
    // The extra arguments bring in a second input, so the file has a picture beside mono sound at
    // 32000 Hz, which must be both resampled and widened to stereo.
    ASSERT_TRUE(mediatest::makeFromLavfi(
        "sine=d=1:sample_rate=32000",
        {"-f", "lavfi", "-i", "testsrc=d=1:s=32x24", "-ac", "1", "-c:v", "mpeg4"}, video));
    // The test does not create this folder, so the extraction has to, and the space in its name
    // must reach ffmpeg as part of one argument.
    const QString wav = inWork("sub dir/talk.wav");
    QString error;
    ASSERT_TRUE(FfmpegCli::extractAudioWav(video, wav, &error)) << error.toStdString();
    // Whatever the source's rate and layout, the sound comes out as sound clips take it.
    const QJsonObject audio = streamOf(probeJson(wav), "audio");
    EXPECT_EQ(audio.value("codec_name").toString(), "pcm_s16le");
    EXPECT_EQ(audio.value("sample_rate").toString(), "44100");
    EXPECT_EQ(audio.value("channels").toInt(), 2);
    EXPECT_NEAR(number(streamOf(probeJson(wav), "audio"), "duration"), 1.0, 0.05);

    const QString silent = inWork("silent.mp4");
    ASSERT_TRUE(makeFromLavfi("testsrc=d=0.5:s=32x24", {"-pix_fmt", "yuv420p"}, silent));
    // A video without a sound stream is a failure with a reason, not an empty WAV.
    EXPECT_FALSE(FfmpegCli::extractAudioWav(silent, inWork("none.wav"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(FfmpegCli::extractAudioWav(silent, QString(), &error));
    EXPECT_EQ(error, "Invalid audio extract path.");
}

// How a run ends: the tool's words, its exit code when it says nothing, a time-out, no tool.
TEST(FfmpegCli, RunReportsHowTheToolEnded)
{
    // The limits must end a hanging script before its 30 seconds of sleep are over, as it would
    // then exit with 0 and count as a success.
    FfmpegCli::setLimits({2000, 500, 700});
    const struct
    {
        const char* what;
        // The exec in the sleeping scripts replaces the shell with sleep, so ending the process
        // ends the sleep too and leaves no child running.
        QByteArray script;
        bool cancel;
        bool ok;
        QString text;
    } cases[] = {
        {"success", "echo fine\nexit 0\n", false, true, "fine"},
        {"says why", "echo 'Invalid data found' >&2\nexit 1\n", false, false, "Invalid data found"},
        {"says nothing", "exit 4\n", false, false, "FFmpeg failed (exit code 4)."},
        {"hangs", "exec sleep 30\n", false, false, "FFmpeg timed out."},
        {"stopped by its caller", "exec sleep 30\n", true, false, "FFmpeg was stopped."},
    };
    // The same words when no log file can be made for the tool's output.
    for (const bool withoutLog : {false, true}) {
        // The optional lets the guard live through one whole pass over the cases, or not be made
        // at all.
        std::optional<NoTemporaryFolder> noTemporary;
        if (withoutLog)
            noTemporary.emplace();
        // Confirms that the guard took effect; otherwise the second pass would only repeat the
        // first.
        ASSERT_EQ(ExternalTool::LogFile().path().isEmpty(), withoutLog);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (withoutLog ? " without a log" : ""));
            FfmpegCli::setExecutableOverride(writeScript(inWork("fake-ffmpeg"), c.script),
                                             QString());
            QString text;
            // The flag is already set when the run starts, so stopping needs no second thread.
            const std::atomic<bool> cancel{c.cancel};
            EXPECT_EQ(FfmpegCli::run({"-version"}, &text, -1, &cancel), c.ok);
            EXPECT_EQ(text, c.text);
        }
    }
    // An override that points to no file counts as no tool, and the search does not go on to an
    // ffmpeg on the PATH.
    FfmpegCli::setExecutableOverride(inWork("no-such-tool"), QString());
    QString text;
    EXPECT_FALSE(FfmpegCli::run({"-version"}, &text, -1));
    EXPECT_EQ(text, FfmpegCli::notFoundMessage());
    EXPECT_TRUE(FfmpegCli::resolveExecutable().isEmpty());
}

TEST(FfmpegCli, ReadsTheDurationLine)
{
    // The space after the colon is optional and the first of two lines wins, but all three fields
    // are needed: "1:2" is no duration.
    const struct
    {
        const char* text;
        double seconds;
    } cases[] = {
        {"  Duration: 00:01:02.50, start: 0.000000", 62.5},
        {"Duration:01:00:00", 3600.0},
        {"Duration: 00:00:07.04\nDuration: 00:00:09.00", 7.04},
        {"Duration: N/A, bitrate: N/A", -1.0},
        {"Duration: 1:2", -1.0},
        {"", -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(FfmpegCli::parseDurationText(QString::fromUtf8(c.text)), c.seconds);
    }
    // 400 nines are beyond the range of a double, about 1.8e308, so the hours must be refused
    // rather than give an infinite length.
    const QString huge = QStringLiteral("Duration: ") + QString(400, QLatin1Char('9')) + ":00:00";
    EXPECT_EQ(FfmpegCli::parseDurationText(huge), -1.0);
}

// Only plain video containers are imported: a playlist or a sound file is no video.
TEST(FfmpegCli, NamesContainersAndKnowsWhichAreVideos)
{
    const QString mp4 = inWork("box.mp4");
    ASSERT_TRUE(makeFromLavfi("testsrc=d=0.2:s=32x24", {"-pix_fmt", "yuv420p"}, mp4));
    const QString mkv = inWork("box.mkv");
    ASSERT_TRUE(makeFromLavfi("testsrc=d=0.2:s=32x24", {"-c:v", "mpeg4"}, mkv));
    const QString playlist = inWork("clip.mp4");
    ASSERT_TRUE(makePlaylistPosingAsMedia(playlist, 1));
    const QString wav = inWork("tone.wav");
    ASSERT_TRUE(makeFromLavfi("sine=d=0.2", {}, wav));

    // ffprobe reports the names of the whole family its reader handles, so this list is compared
    // as one string.
    EXPECT_EQ(FfmpegCli::probeContainerFormat(mp4), "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_EQ(FfmpegCli::probeContainerFormat(mkv), "matroska,webm");
    EXPECT_EQ(FfmpegCli::probeContainerFormat(playlist), QString());
    // A readable sound file also gives no name, so an empty result does not mean that the file is
    // damaged.
    EXPECT_EQ(FfmpegCli::probeContainerFormat(wav), QString());
    EXPECT_EQ(FfmpegCli::probeContainerFormat(QString()), QString());
    // Without ffprobe, ffmpeg's description names the container.
    FfmpegCli::setExecutableOverride(FfmpegCli::resolveExecutable(), inWork("no-ffprobe"));
    EXPECT_EQ(FfmpegCli::probeContainerFormat(mp4), "mov,mp4,m4a,3gp,3g2,mj2");
    EXPECT_EQ(FfmpegCli::probeContainerFormat(playlist), QString());
    FfmpegCli::setExecutableOverride(QString(), QString());

    const struct
    {
        const char* format;
        bool video;
    } cases[] = {
        {"mov,mp4,m4a,3gp,3g2,mj2", true},
        {"matroska,webm", true},
        {"avi", true},
        {"hls", false},
        {"concat", false},
        {"mov,hls", false},
        {"", false},
        {"wav", false},
        {"image2", false},
    };
    // One refused name refuses the whole list: "mov,hls" fails although mov stands in an accepted
    // one.
    for (const auto& c : cases)
        EXPECT_EQ(FfmpegCli::isImportableVideoFormat(QString::fromUtf8(c.format)), c.video)
            << c.format;
}
