// The reference window: what a picked file loads as, the video tool's range and rate, the frame
// cache on disk, the decode window, playback on the test clock and closing.
#include "panels/reference_window.h"

#include "director/core/director.h"
#include "platform/ffmpeg_cli.h"
#include "platform/held_file_lock.h"
#include "seams/clock.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"
#include "platform/media_test_support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Fake ffmpeg and ffprobe in the test's folder: the probe answers the duration written in
// "duration.txt" (none: "N/A"), the frame extraction writes "frames.txt" frames of one small JPEG,
// or fails with the text of "fail.txt"; every run's arguments are logged, one per line.
class ReferenceVideoFixture : public ::testing::Test
{
protected:
    // Sets up process-wide state: the tool paths, the scene rate and the range question. The
    // scripts carry the folder's path in their text, so the folder has to exist and its name be
    // fixed before they are written.
    void SetUp() override
    {
        dir = QDir(vktest::testTempDir()).filePath("reftools");
        QDir().mkpath(dir);
        QImage frame(16, 12, QImage::Format_RGB32);
        frame.fill(Qt::green);
        frame.save(dir + "/frame.jpg", "JPG");
        // The path is pasted between single quotes into shell text, so it is needed as file system
        // bytes, and it must not contain a single quote itself.
        const QByteArray d = QFile::encodeName(dir);
        // The probe ignores its arguments and exits 0 in either case, so an unknown length reaches
        // the caller as the text "N/A" and not as a failed run. Its runs are not logged.
        const QString ffprobe = mediatest::writeScript(
            dir + "/ffprobe", "if [ -f '" + d + "/duration.txt' ]; then cat '" + d +
                                  "/duration.txt'; else echo N/A; "
                                  "fi\nexit 0\n");
        // The empty loop leaves the final argument in "last", and only a name ending in the frame
        // pattern is served; other runs exit 1. For "file:/t/a/frame_%04d.jpg" the "file:" prefix
        // is cut off and the copies go to /t/a as frame_0001.jpg and so on, three of them when
        // "frames.txt" is missing. Arguments are logged before the failure check, so failed runs
        // appear in the log too.
        const QString ffmpeg = mediatest::writeScript(
            dir + "/ffmpeg",
            "echo '--run--' >> '" + d + "/args.txt'\nfor a; do printf '%s\\n' \"$a\" >> '" + d +
                "/args.txt'; done\nfor last; do :; done\ncase \"$last\" in\n"
                "  *frame_%04d.jpg)\n"
                "    if [ -f '" +
                d + "/fail.txt' ]; then cat '" + d +
                "/fail.txt' >&2; exit 1; fi\n"
                "    out=\"${last#file:}\"; folder=$(dirname \"$out\")\n"
                "    n=$(cat '" +
                d +
                "/frames.txt' 2>/dev/null || echo 3); i=1\n"
                "    while [ $i -le $n ]; do cp '" +
                d +
                "/frame.jpg\' \"$folder/$(printf "
                "'frame_%04d.jpg' $i)\"; i=$((i+1)); done\n    exit 0;;\nesac\nexit 1\n");
        FfmpegCli::setExecutableOverride(ffmpeg, ffprobe);
        video = dir + "/clip.mp4";
        // The content does not matter because the fake tools do not read it, but the file must
        // exist: loadVideo refuses a path that is not a regular file before any tool runs.
        mediatest::writeFile(video, "not really a video");
        Director::instance().fps = 24;
        // Answers the range question from a queue and records what was asked. An empty queue acts
        // as a cancel: it returns false and leaves start and end untouched.
        ReferenceWindow::setRangeQuestion(
            [this](QWidget*, double duration, double longest, double& start, double& end) {
                asked.push_back({duration, longest});
                if (rangeAnswers.empty())
                    return false;
                start = rangeAnswers.front().first;
                end = rangeAnswers.front().second;
                // Each answer serves one question, so a second, unexpected question in the same
                // load would be cancelled instead of repeating the first range.
                rangeAnswers.erase(rangeAnswers.begin());
                return true;
            });
    }

    void TearDown() override
    {
        // The installed question captures this fixture, and it is held by the class and not by a
        // window. Left in place it would point to a destroyed object when a later test loads a
        // long video.
        ReferenceWindow::setRangeQuestion({});
        FfmpegCli::setExecutableOverride(QString(), QString());
    }

    // Takes text and not a number, so a test decides the exact digits the probe prints. The file
    // stays until it is removed, which matters to tests that go through several lengths.
    void setDuration(const QString& text)
    {
        mediatest::writeFile(dir + "/duration.txt", text.toUtf8());
    }

    // The arguments of the frame extraction runs (the runs that name a frame pattern).
    std::vector<QStringList> extractionRuns() const
    {
        std::vector<QStringList> runs;
        const QString log = QString::fromUtf8(mediatest::readFile(dir + "/args.txt"));
        // The log is only ever appended to, so this sees the runs of the whole test unless
        // "args.txt" is removed in between. Arguments are split at line ends and empty ones are
        // dropped, so a flag given an empty value would appear to be followed by the next
        // argument.
        for (const QString& run : log.split("--run--\n", Qt::SkipEmptyParts)) {
            const QStringList args = run.split('\n', Qt::SkipEmptyParts);
            if (!args.isEmpty() && args.last().endsWith("frame_%04d.jpg"))
                runs.push_back(args);
        }
        return runs;
    }

    // The value after `flag` in the arguments, empty when absent.
    static QString valueOf(const QStringList& args, const QString& flag)
    {
        // Looks at the first occurrence only. With "-ss", "10.000" in the list, "-ss" gives
        // "10.000"; a flag that is the last argument gives an empty string, the same as a missing
        // one.
        const qsizetype at = args.indexOf(flag);
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
    }

    QString dir;
    QString video;
    // One entry per range question: the video's length as passed in, then the longest range
    // allowed.
    std::vector<std::pair<double, double>> asked;
    // Start and end in seconds, consumed from the front.
    std::vector<std::pair<double, double>> rangeAnswers;
};

namespace {

// Writes `count` small numbered PNG files "name_0001.png"... into `folder`; their paths.
QList<QString> writeRefFrames(const QString& folder, int count, const QString& name = "shot")
{
    QDir().mkpath(folder);
    QList<QString> paths;
    // File numbers start at 1 while list indices start at 0, so paths[2] is "shot_0003.png". The
    // four-digit padding keeps the name order equal to the number order, and the red value differs
    // between neighbouring frames.
    for (int i = 1; i <= count; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(name).arg(i, 4, 10, QChar('0')));
        mediatest::writeFile(path, vktest::solidPng(QColor(i % 256, 0, 0), 4, 3));
        paths << path;
    }
    return paths;
}

// Joins into a failure message, so that a load that fails on a real tool shows what the user would
// have been told.
QStringList refTexts()
{
    QStringList texts;
    for (const QString& text : vktest::userMessages().texts())
        texts << text;
    return texts;
}

// The folders for frames this program made and has not removed yet.
QStringList refFrameFolders()
{
    // The session folder carries the process id, so only this program's frames are listed. A
    // session folder that does not exist lists as empty, which lets callers check for "nothing
    // left behind" without creating it first.
    const QString session = referenceCacheRoot() +
                            QStringLiteral("/session_%1").arg(QCoreApplication::applicationPid());
    return QDir(session).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

TEST(ReferenceCache, LivesInVrelReferenceUnderTheCacheLocationAndNeverAtARelativeRoot)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    EXPECT_EQ(referenceCacheRoot(), QDir::cleanPath(cache) + "/vrel_reference");
    EXPECT_EQ(referenceCacheRootFor("/home/someone/.cache/vk"),
              "/home/someone/.cache/vk/vrel_reference");
    // Without a location the naive root would be "/vrel_reference".
    EXPECT_EQ(referenceCacheRootFor(""), "");
    // A relative base is refused as well: it would place the cache, and later the purge, wherever
    // the program happens to be started.
    EXPECT_EQ(referenceCacheRootFor("relative/cache"), "");
}

TEST(ReferenceCache, FolderNamesAreCleanedAndStamped)
{
    // A run of unsuitable characters becomes one underscore, and another underscore separates the
    // stamp. In "my clip (1)" the space and bracket before the 1 collapse to one, and the closing
    // bracket plus the separator give the two before the digits. Dots and dashes stay, and an
    // empty name turns into "ref".
    const struct
    {
        const char* name;
        const char* pattern;
    } cases[] = {
        {"my clip (1)", "^my_clip_1__(\\d+)$"},
        {"###", "^__(\\d+)$"},
        {"", "^ref_(\\d+)$"},
        {"take-2.final", "^take-2\\.final_(\\d+)$"},
    };
    for (const auto& c : cases) {
        // Taken before the call, so the number in the folder name can be checked as a time in
        // milliseconds that is not earlier than the call.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QString folder = makeReferenceTempFolder(c.name);
        ASSERT_FALSE(folder.isEmpty()) << c.name;
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(folder.startsWith(referenceCacheRoot() + "/")) << folder.toStdString();
        const QRegularExpressionMatch match =
            QRegularExpression(c.pattern).match(QFileInfo(folder).fileName());
        ASSERT_TRUE(match.hasMatch()) << QFileInfo(folder).fileName().toStdString();
        EXPECT_GE(match.captured(1).toLongLong(), before);
    }
    // The same name twice within one millisecond still gets two folders.
    EXPECT_NE(makeReferenceTempFolder("twin"), makeReferenceTempFolder("twin"));
    // The folders made above are real directories in the shared cache root, so they are removed
    // before another test looks there.
    ReferenceWindow::purgeTempCache();
}

// Purging removes this program's frames and what no running program owns, but not the frames of
// another running program, and nothing outside the cache folder.
TEST(ReferenceCache, PurgeKeepsTheFramesOfAnotherRunningProgram)
{
    const QString root = referenceCacheRoot();
    const QString ours = makeReferenceTempFolder("ours");
    ASSERT_FALSE(ours.isEmpty());
    mediatest::writeFile(ours + "/frame_0001.jpg", "x");

    // Another program: its folder and the lock it holds while it runs.
    const QString theirs = root + "/session_4242";
    QDir().mkpath(theirs + "/clip_1");
    mediatest::writeFile(theirs + "/clip_1/frame_0001.jpg", "x");
    // Held through a pointer so the test can choose when the other program "ends". The lock file
    // sits beside the session folder, named after it with ".lock" added.
    auto otherProgram = std::make_unique<HeldFileLock>();
    ASSERT_TRUE(otherProgram->acquire(theirs + ".lock"));
    // A program that ended without cleaning up: its lock is no longer held.
    const QString ended = root + "/session_4343";
    QDir().mkpath(ended + "/clip_2");
    // The lock file exists but nobody holds it. What protects a session is the held lock, not the
    // presence of the file, so both the folder and the file have to go.
    mediatest::writeFile(ended + ".lock", "");
    // Left by an older version: a folder straight under the root.
    QDir().mkpath(root + "/clip_123");
    // Beside the cache folder: never touched.
    const QString beside = QFileInfo(root).path() + "/reference_keep";
    QDir().mkpath(beside);

    ReferenceWindow::purgeTempCache();
    EXPECT_FALSE(QFileInfo::exists(ours));
    EXPECT_TRUE(QFileInfo::exists(theirs + "/clip_1/frame_0001.jpg"));
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_FALSE(QFileInfo::exists(ended + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(root + "/clip_123"));
    EXPECT_TRUE(QFileInfo::exists(beside));

    // Once that program has ended, its frames go too; and this program can make folders again.
    otherProgram.reset();
    // Nothing on disk changed except that the lock was released, so this second purge shows that
    // the lock alone kept the folder.
    ReferenceWindow::purgeTempCache();
    EXPECT_FALSE(QFileInfo::exists(theirs));
    // The purges removed this program's own session too, so making a folder now has to set the
    // session up again.
    EXPECT_FALSE(makeReferenceTempFolder("again").isEmpty());
    ReferenceWindow::purgeTempCache();
}

TEST(ReferenceWindow, OnePictureLoadsAsAStillAndUpdatesTheBrowseFolder)
{
    const QList<QString> frames = writeRefFrames(vktest::testTempDir() + "/pics", 1);
    // The recorder hands out one queued entry per file question, so the answer must be queued
    // before the load is started.
    vktest::userMessages().fileListAnswers.push_back({frames.first()});
    ReferenceWindow window;
    ASSERT_TRUE(window.loadReferenceInteractive());
    EXPECT_EQ(window.kind(), ReferenceMediaKind::SingleImage);
    EXPECT_EQ(window.paths(), frames);
    EXPECT_TRUE(window.isVisible());
    // A still has nothing to play or scrub, so the playback controls stay hidden although the
    // window is shown.
    EXPECT_FALSE(window.controls()->isVisible());
    EXPECT_EQ(window.windowTitle(), "Reference — shot_0001.png");
    EXPECT_FALSE(window.imageLabel()->pixmap().isNull());
    EXPECT_EQ(Director::instance().lastBrowseFolder, QFileInfo(frames.first()).absolutePath());
    // The question: its title and filter.
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, "Load Reference");
    EXPECT_TRUE(vktest::userMessages().shown[0].filter.startsWith("Media Files (*.png *.jpg"));
}

TEST(ReferenceWindow, OneNumberedPictureGrowsToItsSequence)
{
    const QList<QString> frames = writeRefFrames(vktest::testTempDir() + "/seq", 5);
    // The third of five files is picked on purpose: the sequence must reach back to files before
    // the picked one, and the title then names the first frame, not the picked one.
    vktest::userMessages().fileListAnswers.push_back({frames[2]});
    ReferenceWindow window;
    ASSERT_TRUE(window.loadReferenceInteractive());
    EXPECT_EQ(window.kind(), ReferenceMediaKind::FrameSequence);
    EXPECT_EQ(window.paths(), frames);
    EXPECT_TRUE(window.controls()->isVisible());
    EXPECT_EQ(window.windowTitle(), "Reference — shot_0001.png (5 frames)");
    // The label counts from 1 and the slider from 0, so five frames read "1 / 5" at the start
    // while the slider ends at 4.
    EXPECT_EQ(window.frameLabel()->text(), "1 / 5");
    EXPECT_EQ(window.slider()->maximum(), 4);
    // The picked media is not the window's: clearing it leaves the files.
    window.clearMedia();
    EXPECT_TRUE(QFileInfo::exists(frames[0]));
    EXPECT_EQ(window.windowTitle(), "Reference");
    EXPECT_FALSE(window.hasMedia());
}

TEST(ReferenceWindow, RefusalsExplainThemselvesAndKeepTheMediaShown)
{
    const QList<QString> frames = writeRefFrames(vktest::testTempDir() + "/keep", 1);
    const QString videoA = vktest::testTempDir() + "/a.mp4";
    // The capital suffix checks that a mixed selection is recognised as video regardless of letter
    // case.
    const QString videoB = vktest::testTempDir() + "/b.MOV";
    const QString broken = vktest::testTempDir() + "/broken.png";
    mediatest::writeFile(videoA, "x");
    mediatest::writeFile(videoB, "x");
    mediatest::writeFile(broken, "not a picture");
    const struct
    {
        QStringList picked;
        const char* message;
    } cases[] = {
        {{videoA, videoB}, "Select either a single video or image file(s)."},
        {{frames[0], videoA}, "Select either a single video or image file(s)."},
        {{broken}, "No readable image files were found."},
        {{}, nullptr}, // cancelled: nothing said
    };
    ReferenceWindow window;
    // Loads directly, without a file question, so there is shown media that the refusals below
    // must leave alone.
    ASSERT_TRUE(window.loadImagePaths(frames));
    for (const auto& c : cases) {
        // The counts below are per case, so messages from the previous case have to be dropped
        // first.
        vktest::userMessages().clear();
        vktest::userMessages().fileListAnswers.push_back(c.picked);
        EXPECT_FALSE(window.loadReferenceInteractive());
        const auto& shown = vktest::userMessages().shown;
        if (c.message) {
            // Entry 0 is the file question itself and entry 1 the explanation. A cancelled pick
            // leaves only the question.
            ASSERT_EQ(shown.size(), 2u);
            EXPECT_EQ(shown[1].kind, RecordingUserMessages::Kind::Information);
            EXPECT_EQ(shown[1].title, "Load Reference");
            EXPECT_EQ(shown[1].text, c.message);
        } else {
            EXPECT_EQ(shown.size(), 1u);
        }
        EXPECT_EQ(window.paths(), frames);
    }
}

TEST(ReferenceWindow, ACapitalVideoSuffixTakesTheVideoPath)
{
    const QString video = vktest::testTempDir() + "/CLIP.MP4";
    mediatest::writeFile(video, "x");
    // No video tool: the video path says so.
    FfmpegCli::setExecutableOverride(vktest::testTempDir() + "/missing", "");
    vktest::userMessages().fileListAnswers.push_back({video});
    ReferenceWindow window;
    EXPECT_FALSE(window.loadReferenceInteractive());
    // Restored before the checks, because a failing ASSERT leaves the test at once and the missing
    // tool would then affect later tests.
    FfmpegCli::setExecutableOverride(QString(), QString());
    ASSERT_EQ(vktest::userMessages().shown.size(), 2u);
    const auto& warning = vktest::userMessages().shown[1];
    EXPECT_EQ(warning.kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(warning.title, "Load Reference");
    EXPECT_TRUE(warning.text.startsWith("FFmpeg was not found.\n\n"));
    // The fix is the system's package, not a bundled binary.
    EXPECT_TRUE(warning.text.contains("ffmpeg package"));
    EXPECT_FALSE(warning.text.contains("thirdparty"));
    EXPECT_FALSE(window.hasMedia());
}

TEST(ReferenceWindow, GifsLoadAsAStillOrAsTheirFramesInAFolderOfTheirOwn)
{
    VK_REQUIRE_TOOL("ffmpeg");
    const QString still = vktest::testTempDir() + "/still.gif";
    const QString moving = vktest::testTempDir() + "/wave clip.gif";
    ASSERT_TRUE(mediatest::makeFromLavfi("testsrc=size=32x24:rate=10", {"-frames:v", "1"}, still));
    ASSERT_TRUE(
        mediatest::makeFromLavfi("testsrc=size=32x24:rate=10", {"-frames:v", "40"}, moving));

    ReferenceWindow window;
    vktest::userMessages().fileListAnswers.push_back({still});
    ASSERT_TRUE(window.loadReferenceInteractive());
    EXPECT_EQ(window.kind(), ReferenceMediaKind::SingleImage);
    // A GIF with one frame is shown from its own file, so no frames are written and there is no
    // temporary folder to own.
    EXPECT_EQ(window.paths(), QList<QString>{QFileInfo(still).absoluteFilePath()});
    EXPECT_TRUE(window.temporaryFolder().isEmpty());

    vktest::userMessages().fileListAnswers.push_back({moving});
    ASSERT_TRUE(window.loadReferenceInteractive());
    EXPECT_EQ(window.kind(), ReferenceMediaKind::FrameSequence);
    ASSERT_EQ(window.frameCount(), 40);
    const QString folder = window.temporaryFolder();
    EXPECT_TRUE(
        QRegularExpression("^wave_clip_\\d+$").match(QFileInfo(folder).fileName()).hasMatch());
    // Only the folder name is cleaned. The frame files keep the space of "wave clip" and get four
    // digits straight after the name, without an underscore.
    EXPECT_EQ(QFileInfo(window.paths().first()).fileName(), "wave clip0001.png");
    EXPECT_EQ(QFileInfo(window.paths().last()).fileName(), "wave clip0040.png");
    EXPECT_EQ(QFileInfo(window.paths().first()).path(), folder);

    // A refused pick keeps the shown frames and their folder.
    const QString broken = vktest::testTempDir() + "/broken.png";
    mediatest::writeFile(broken, "not a picture");
    vktest::userMessages().fileListAnswers.push_back({broken});
    EXPECT_FALSE(window.loadReferenceInteractive());
    EXPECT_EQ(window.temporaryFolder(), folder);
    EXPECT_EQ(window.frameCount(), 40);
    // The jump to the last frame shows that the kept files can still be read from the folder, and
    // not just that the paths are still listed.
    window.lastButton()->click();
    EXPECT_FALSE(window.imageLabel()->pixmap().isNull());

    // The next load replaces the frames and removes their folder; clearing removes the rest.
    vktest::userMessages().fileListAnswers.push_back({moving});
    ASSERT_TRUE(window.loadReferenceInteractive());
    // The same GIF is loaded again, so the new folder has to differ from the old one; otherwise
    // removing the old frames would take the new ones with them.
    EXPECT_FALSE(QFileInfo::exists(folder));
    const QString second = window.temporaryFolder();
    window.clearMedia();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(window.temporaryFolder().isEmpty());
}

// A GIF of several frames whose frames cannot all be read (it was cut off mid-frame) is refused
// with the reason, leaves no frame folder behind and keeps what the window showed.
TEST(ReferenceWindow, AGifCutOffMidFrameIsRefusedAndLeavesNoFolder)
{
    VK_REQUIRE_TOOL("ffmpeg");
    const QString moving = vktest::testTempDir() + "/whole.gif";
    ASSERT_TRUE(
        mediatest::makeFromLavfi("testsrc=size=32x24:rate=10", {"-frames:v", "40"}, moving));
    QFile whole(moving);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = vktest::testTempDir() + "/cut.gif";
    // Two thirds of the bytes keep the header and a number of whole frames but end before the
    // fortieth, so reading starts well and fails part of the way through.
    mediatest::writeFile(cut, bytes.left(bytes.size() * 2 / 3));
    // Guards the test's premise: with a count of 1 the file would go down the still picture path
    // and the failure under test would not be reached.
    ASSERT_GT(QImageReader(cut).imageCount(), 1) << "read as several frames";

    ReferenceWindow window;
    vktest::userMessages().fileListAnswers.push_back({moving});
    ASSERT_TRUE(window.loadReferenceInteractive());
    const QString folder = window.temporaryFolder();
    const QDir session = QFileInfo(folder).dir();
    // The session already holds the folder of the shown GIF, so the check compares the listing
    // before and after instead of expecting an empty one.
    const QStringList foldersBefore = session.entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    vktest::userMessages().clear();
    vktest::userMessages().fileListAnswers.push_back({cut});
    EXPECT_FALSE(window.loadReferenceInteractive());
    // The file question, then the reason.
    ASSERT_EQ(vktest::userMessages().shown.size(), 2u);
    EXPECT_EQ(vktest::userMessages().shown.back().text,
              QStringLiteral("Could not read frames from the GIF."));
    EXPECT_EQ(session.entryList(QDir::Dirs | QDir::NoDotAndDotDot), foldersBefore)
        << "the cut GIF's folder is gone";
    EXPECT_EQ(window.temporaryFolder(), folder);
    EXPECT_EQ(window.frameCount(), 40);
    window.clearMedia();
}

// Up to 30.05 s a video is taken whole; longer or unknown lengths ask for a range, cut to 30 s.
TEST_F(ReferenceVideoFixture, LongOrUnknownVideosAskForARange)
{
    // The limit is inclusive: 30.05 is still taken whole, 31.0 asks. An answer of 10 to 55 is 45 s
    // long, so it keeps its start and is cut to "-t 30.000". For 2.0 to 4.5 the length is 2.500. A
    // start of 0 leaves out "-ss" altogether.
    const struct
    {
        const char* duration; // null: the tool can't tell
        std::pair<double, double> answer;
        bool asks;
        const char* start;  // "-ss", empty when none
        const char* length; // "-t"
    } cases[] = {
        {"12.0", {}, false, "", "12.000"},
        {"30.04", {}, false, "", "30.040"},
        {"30.05", {}, false, "", "30.050"},
        {"31.0", {0.0, 20.0}, true, "", "20.000"},
        {"31.0", {10.0, 55.0}, true, "10.000", "30.000"},
        {nullptr, {2.0, 4.5}, true, "2.000", "2.500"},
    };
    for (const auto& c : cases) {
        // Both files outlive a case: an old log would add runs to the count below, and an old
        // duration would hide the unknown length of the last case.
        QFile::remove(dir + "/args.txt");
        QFile::remove(dir + "/duration.txt");
        if (c.duration)
            setDuration(c.duration);
        asked.clear();
        // Queued for the short videos as well. There it must go unused, which the count of
        // questions confirms; the assignment then discards it for the next case.
        rangeAnswers = {c.answer};
        ReferenceWindow window;
        ASSERT_TRUE(window.loadVideo(video)) << c.duration;
        EXPECT_EQ(asked.size(), c.asks ? 1u : 0u) << c.duration;
        if (c.asks && !asked.empty()) {
            EXPECT_EQ(asked[0].second, 30.0);
            if (!c.duration) {
                // An unknown length reaches the question as zero or less, so a question has to
                // treat such a value as "not known" and not as a length.
                EXPECT_LE(asked[0].first, 0.0);
            }
        }
        const auto runs = extractionRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(valueOf(runs[0], "-ss"), c.start) << c.duration;
        EXPECT_EQ(valueOf(runs[0], "-t"), c.length) << c.duration;
        // Sampled at the scene rate, played at the scene rate.
        EXPECT_EQ(valueOf(runs[0], "-vf"), "fps=24");
        EXPECT_EQ(window.kind(), ReferenceMediaKind::FrameSequence);
        // Three is what the fake extraction writes without "frames.txt"; the count comes from the
        // files found and not from length times rate.
        EXPECT_EQ(window.frameCount(), 3);
        EXPECT_EQ(window.windowTitle(), "Reference — frame_0001.jpg (3 frames)");
        window.playButton()->click();
        // 1000 / 24 is 41.67, cut down to 41 whole milliseconds.
        EXPECT_EQ(window.playbackTimer()->interval(), 41);
        // The video is opened only as a local file through the video demuxers.
        EXPECT_TRUE(runs[0].contains("file:" + QFileInfo(video).absoluteFilePath()));
        EXPECT_TRUE(runs[0].contains("-protocol_whitelist"));
    }
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(ReferenceVideoFixture, TooShortARangeIsRefusedAndACancelSaysNothing)
{
    // Well over the limit, so each load below has to ask for a range.
    setDuration("120");
    // The second range has the same nominal length as the first, but in doubles 1.05 - 1.0 comes
    // out slightly above 0.05. It must be refused as well, so a plain comparison with 0.05 would
    // not be enough.
    for (const auto& range : {std::pair(0.0, 0.05), std::pair(1.0, 1.05), std::pair(3.0, 3.0)}) {
        vktest::userMessages().clear();
        rangeAnswers = {range};
        ReferenceWindow window;
        EXPECT_FALSE(window.loadVideo(video));
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u) << range.second;
        EXPECT_EQ(vktest::userMessages().shown[0].text,
                  "Choose a range longer than a fraction of a second.");
        EXPECT_EQ(vktest::userMessages().shown[0].kind, RecordingUserMessages::Kind::Information);
    }
    vktest::userMessages().clear();
    rangeAnswers.clear();
    ReferenceWindow window;
    EXPECT_FALSE(window.loadVideo(video));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    // The log was not cleared in this test, so this covers the refused ranges and the cancel
    // together: none of them started an extraction or left a folder.
    EXPECT_TRUE(extractionRuns().empty());
    EXPECT_TRUE(refFrameFolders().isEmpty());
    // Not a regular file: false, silently.
    EXPECT_FALSE(window.loadVideo(dir));
    EXPECT_FALSE(window.loadVideo(dir + "/nothing.mp4"));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST_F(ReferenceVideoFixture, FailedExtractionsRemoveTheirFolderAndKeepTheShownMedia)
{
    // Short enough to be taken whole, so no range question gets between the load and the
    // extraction.
    setDuration("5");
    const QList<QString> kept = writeRefFrames(vktest::testTempDir() + "/kept", 2);
    ReferenceWindow window;
    ASSERT_TRUE(window.loadImagePaths(kept));

    // The fake tool prints this text to its error output and exits 1; the user must see it after
    // the heading, as the actual reason.
    mediatest::writeFile(dir + "/fail.txt", "boom: no decoder");
    EXPECT_FALSE(window.loadVideo(video));
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(vktest::userMessages().shown[0].text, "Frame extract failed:\nboom: no decoder");
    EXPECT_TRUE(refFrameFolders().isEmpty());

    // The script looks at "fail.txt" first, so it must be gone before the second kind of failure
    // can be reached.
    QFile::remove(dir + "/fail.txt");
    // With 0 the copy loop does not run and the tool still exits 0. A successful run without files
    // needs its own message, and its folder has to be removed too.
    mediatest::writeFile(dir + "/frames.txt", "0");
    vktest::userMessages().clear();
    EXPECT_FALSE(window.loadVideo(video));
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].text, "No frames were extracted from the video.");
    EXPECT_TRUE(refFrameFolders().isEmpty());
    EXPECT_EQ(window.paths(), kept);
}

TEST(ReferenceWindowRealVideo, APlaylistPosingAsAVideoReadsNoOtherFile)
{
    VK_REQUIRE_TOOL("ffmpeg");
    const QString fake = vktest::testTempDir() + "/trailer.mp4";
    ASSERT_TRUE(mediatest::makePlaylistPosingAsMedia(fake, 2));
    // Supplies a range in case the length can't be told, so that an unanswered question does not
    // end the load before ffmpeg has seen the file.
    ReferenceWindow::setRangeQuestion([](QWidget*, double, double, double& start, double& end) {
        start = 0.0;
        end = 2.0;
        return true;
    });
    ReferenceWindow window;
    EXPECT_FALSE(window.loadVideo(fake));
    // Cleared before the checks: the ASSERT below can leave the test early, and the question would
    // otherwise stay installed for other tests.
    ReferenceWindow::setRangeQuestion({});
    EXPECT_FALSE(window.hasMedia());
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    EXPECT_TRUE(vktest::userMessages().shown.back().text.startsWith("Frame extract failed:"));
    EXPECT_TRUE(refFrameFolders().isEmpty());
}

// A "%" in the cache path must reach ffmpeg's frame pattern as a plain character.
TEST(ReferenceWindowRealVideo, APercentSignInThePathIsNoNumberField)
{
    VK_REQUIRE_TOOL("ffmpeg");
    const QString video = vktest::testTempDir() + "/one second.mp4";
    ASSERT_TRUE(mediatest::makeFromLavfi("testsrc=size=64x48:rate=24:duration=1",
                                         {"-pix_fmt", "yuv420p"}, video));
    // Kept so it can be put back at the end; the cache location is derived from HOME, and later
    // tests rely on the normal one.
    const QByteArray home = qgetenv("HOME");
    const QString oddHome = vktest::testTempDir() + "/100%d home";
    QDir().mkpath(oddHome);
    qputenv("HOME", QFile::encodeName(oddHome));
    Director::instance().fps = 12;
    {
        ReferenceWindow window;
        // Stored and checked with EXPECT, so a failed load still runs on to the line that restores
        // HOME.
        const bool loaded = window.loadVideo(video);
        EXPECT_TRUE(loaded) << refTexts().join("|").toStdString();
        EXPECT_TRUE(window.temporaryFolder().contains("100%d home"))
            << window.temporaryFolder().toStdString();
        // One second sampled at 12 frames per second gives about 12 files; one either way is
        // allowed for how ffmpeg rounds at the ends.
        EXPECT_GE(window.frameCount(), 11);
        EXPECT_LE(window.frameCount(), 13);
        window.clearMedia();
        // Has to run while HOME still points to the odd folder, because the purge works out the
        // cache root anew and would otherwise clean the usual one.
        ReferenceWindow::purgeTempCache();
    }
    qputenv("HOME", home);
}

namespace {

// A window holding a sequence of 100 frames.
std::unique_ptr<ReferenceWindow> hundredFrameWindow()
{
    auto window = std::make_unique<ReferenceWindow>();
    const QList<QString> frames = writeRefFrames(vktest::testTempDir() + "/hundred", 100);
    window->loadImagePaths(frames);
    return window;
}

// The middle of the slider's handle, where a person presses it.
QPoint sliderHandleCentre(QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

// Scrubs as a person does: press the slider, drag to `frame`, release.
void scrubTo(ReferenceWindow& window, int frame)
{
    // The order matters: the window ignores a value change while the slider is not held down, so
    // setting the value before the press would leave the frame where it was.
    window.slider()->setSliderDown(true);
    window.slider()->setValue(frame);
    window.slider()->setSliderDown(false);
}

// Both ends are included; a last value below the first gives an empty list.
QList<int> refRange(int first, int last)
{
    QList<int> values;
    for (int i = first; i <= last; ++i)
        values << i;
    return values;
}

} // namespace

TEST(ReferencePlayback, OnlyTheFramesAroundTheCurrentOneAndAtTheEndsStayDecoded)
{
    Director::instance().fps = 24;
    auto window = hundredFrameWindow();
    // Loading decodes just the frame it shows; the neighbours and the ends follow with the first
    // move.
    EXPECT_EQ(window->decodedFrameIndices(), QList<int>{0});
    scrubTo(*window, 50);
    EXPECT_EQ(window->currentFrameIndex(), 50);
    EXPECT_EQ(window->frameLabel()->text(), "51 / 100");
    // Paused at 50, five frames are kept on either side (45 to 55) plus ten at each end, 31 of 100
    // in total.
    EXPECT_EQ(window->decodedFrameIndices(), refRange(0, 9) + refRange(45, 55) + refRange(90, 99));

    window->playButton()->click();
    EXPECT_TRUE(window->isPlaying());
    // During playback only the current frame and the five after it are kept; those behind and at
    // the ends are dropped.
    EXPECT_EQ(window->decodedFrameIndices(), refRange(50, 55));
    EXPECT_EQ(window->playButton()->toolTip(), "Pause");

    // Near the start, the window is cut at frame 0.
    window->firstButton()->click();
    EXPECT_FALSE(window->isPlaying());
    // Around frame 0 the window would be 0 to 5, which lies inside the first ten, so 20 frames
    // remain and none is listed twice.
    EXPECT_EQ(window->decodedFrameIndices(), refRange(0, 9) + refRange(90, 99));
}

TEST(ReferencePlayback, PlaysOnceAtTheSceneRateFromTheStartWhenAtTheEnd)
{
    Director::instance().fps = 24;
    auto window = hundredFrameWindow();
    window->lastButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 99);
    window->playButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 0);
    ASSERT_TRUE(window->isPlaying());
    // One millisecond short of the 41 ms interval, so the frame must not change yet; the next
    // millisecond completes it.
    vktest::clock().advance(40);
    EXPECT_EQ(window->currentFrameIndex(), 0);
    vktest::clock().advance(1);
    EXPECT_EQ(window->currentFrameIndex(), 1);
    EXPECT_EQ(window->slider()->value(), 1);
    EXPECT_EQ(window->frameLabel()->text(), "2 / 100");
    // 98 intervals take the frame from 1 to 99. Playback is still on then, because the last frame
    // is shown for its full interval; the tick after that stops it instead of starting over.
    vktest::clock().advance(41 * 98);
    EXPECT_EQ(window->currentFrameIndex(), 99);
    EXPECT_TRUE(window->isPlaying());
    vktest::clock().advance(41);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->currentFrameIndex(), 99);
    EXPECT_EQ(window->playButton()->toolTip(), "Play");
    vktest::clock().advance(1000);
    EXPECT_EQ(window->currentFrameIndex(), 99);
}

TEST(ReferencePlayback, TheIntervalFollowsTheSceneRate)
{
    // The interval is 1000 / rate without its fraction: 24 gives 41, 30 gives 33. Rates of zero or
    // below are played like 12, which gives 83. At 2000 the division gives 0, which is raised to 1
    // ms.
    const std::pair<int, int> cases[] = {{24, 41}, {12, 83}, {0, 83},
                                         {-3, 83}, {30, 33}, {2000, 1}};
    auto window = hundredFrameWindow();
    for (const auto& [fps, interval] : cases) {
        // Set while paused, since the rate is taken up when playback starts; the second click in
        // the loop stops it again for the next case.
        Director::instance().fps = fps;
        window->playButton()->click();
        ASSERT_TRUE(window->isPlaying());
        EXPECT_EQ(window->playbackTimer()->interval(), interval) << fps;
        window->playButton()->click();
        EXPECT_FALSE(window->isPlaying());
    }
}

// On the real clock playback runs on a precise Qt timer.
TEST(ReferencePlayback, TheRealClockPlaysOnAPreciseTimer)
{
    auto window = hundredFrameWindow();
    // Takes the test clock out and keeps the pointer, so that it can be installed again at the end
    // of the test.
    Clock* test = installClock(nullptr);
    window->playButton()->click();
    ASSERT_TRUE(window->isPlaying());
    // On the real clock the playback timer drives a QTimer that is its direct child, which is the
    // only way to see the timer type from outside.
    const QList<QTimer*> backing =
        window->playbackTimer()->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(backing.size(), 1);
    EXPECT_EQ(backing[0]->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(backing[0]->isActive());
    // Stopped before the test clock returns, so the timer ends on the same clock it was started
    // on.
    window->playButton()->click();
    installClock(test);
}

TEST(ReferencePlayback, StepButtonsAndTheSliderStopPlaybackAndClampAtTheEnds)
{
    Director::instance().fps = 24;
    auto window = hundredFrameWindow();
    // Already at frame 0, so the step back stays there and does not wrap round to the end.
    window->previousButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 0);
    window->nextButton()->click();
    window->nextButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 2);
    EXPECT_EQ(window->slider()->value(), 2);
    window->playButton()->click();
    ASSERT_TRUE(window->isPlaying());
    // A press on the handle stops playback; dragging it to the right end shows the last frame.
    window->show();
    QSlider* slider = window->slider();
    const QPoint handle = sliderHandleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    EXPECT_FALSE(window->isPlaying());
    // The last pixel column of the slider: dragging there has to reach the maximum, index 99.
    QTest::mouseMove(slider, QPoint(slider->width() - 1, handle.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 1, handle.y()));
    EXPECT_EQ(window->currentFrameIndex(), 99);
    window->firstButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 0);
    // A value change without a press (keyboard, wheel) moves neither the frame nor the handle.
    window->slider()->setValue(70);
    EXPECT_EQ(window->currentFrameIndex(), 0);
    // The handle is put back as well as the frame; otherwise slider and picture would disagree
    // about the position.
    EXPECT_EQ(window->slider()->value(), 0);
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End}) {
        QTest::keyClick(slider, key);
        EXPECT_EQ(window->currentFrameIndex(), 0) << key;
        EXPECT_EQ(window->slider()->value(), 0) << key;
    }
    window->lastButton()->click();
    window->nextButton()->click();
    EXPECT_EQ(window->currentFrameIndex(), 99);
}

// A frame file that can't be decoded shows an empty picture; the window keeps working.
TEST(ReferencePlayback, AnUnreadableFrameShowsNothingAndTheNextOneShows)
{
    QList<QString> frames = writeRefFrames(vktest::testTempDir() + "/damaged", 3);
    // Damaged after the list was made. The load still accepts the list, so the broken file is met
    // only when its frame is to be shown.
    mediatest::writeFile(frames[1], "broken");
    ReferenceWindow window;
    ASSERT_TRUE(window.loadImagePaths(frames));
    window.nextButton()->click();
    // The position moves on although nothing could be decoded, so one bad file does not block the
    // way to the frames after it.
    EXPECT_EQ(window.currentFrameIndex(), 1);
    EXPECT_TRUE(window.imageLabel()->pixmap().isNull());
    window.nextButton()->click();
    EXPECT_FALSE(window.imageLabel()->pixmap().isNull());
}

TEST(ReferencePlayback, PicturesAreScaledToTheLabelUnlessItIsTinierThanTwoPixels)
{
    const QString path = vktest::testTempDir() + "/wide.png";
    mediatest::writeFile(path, vktest::solidPng(Qt::blue, 40, 30));
    ReferenceWindow window;
    ASSERT_TRUE(window.loadImagePaths({path}));
    const struct
    {
        QSize label;
        // Scaling keeps the proportions: a 40x30 picture in 200x100 is limited by the height,
        // factor 3.33, and becomes 133x100. With a side of 1 pixel the picture is shown at its own
        // 40x30.
        QSize shown;
    } cases[] = {{{200, 100}, {133, 100}}, {{1, 50}, {40, 30}}, {{50, 1}, {40, 30}}};
    for (const auto& c : cases) {
        window.imageLabel()->setMinimumSize(0, 0);
        window.imageLabel()->setFixedSize(c.label);
        window.imageLabel()->resize(c.label);
        // Called directly so that the check does not depend on when a resize event arrives.
        window.refreshDisplayedImage();
        EXPECT_EQ(window.imageLabel()->pixmap().size(), c.shown) << c.label.width();
    }
}

// Closing hides the window and tells its owner; the media stays until the owner clears it.
TEST(ReferencePlayback, ClosingHidesAndAsksTheOwnerWhileTheFramesStay)
{
    // A GIF is used because its frames live in a temporary folder owned by the window, which makes
    // it visible whether closing removes them.
    VK_REQUIRE_TOOL("ffmpeg");
    const QString gif = vktest::testTempDir() + "/loop.gif";
    ASSERT_TRUE(mediatest::makeFromLavfi("testsrc=size=16x16:rate=10", {"-frames:v", "5"}, gif));
    ReferenceWindow window;
    vktest::userMessages().fileListAnswers.push_back({gif});
    ASSERT_TRUE(window.loadReferenceInteractive());
    const QString folder = window.temporaryFolder();
    ASSERT_TRUE(QFileInfo(folder).isDir());
    window.playButton()->click();
    QSignalSpy requests(&window, &ReferenceWindow::closeRequested);
    window.close();
    EXPECT_EQ(requests.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isPlaying());
    EXPECT_TRUE(window.hasMedia());
    // Closing gives up the decoded pictures, but the paths and the files on disk remain, so the
    // frames can be decoded again later.
    EXPECT_TRUE(window.decodedFrameIndices().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    window.clearMedia();
    EXPECT_FALSE(QFileInfo::exists(folder));
    // The window is hidden here, so isVisible would be false in any case. Asking relative to the
    // window shows that clearing really hid the controls.
    EXPECT_FALSE(window.controls()->isVisibleTo(&window));
}
