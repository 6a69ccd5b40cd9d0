#include "platform/video_writer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

QImage frame(int i, int w, int h)
{
    QImage image(w, h, QImage::Format_RGBA8888);
    image.fill(QColor::fromHsv((i * 40) % 360, 200, 220));
    QPainter painter(&image);
    painter.fillRect(i * 4, 10, 20, 20, Qt::white);
    return image;
}

} // namespace

TEST(VideoWriter, PipesRawFramesIntoOneMp4)
{
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("clip %d 100%.mp4"));
    VideoWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(path, {160, 90, 12.0, {}}, &error)) << error.toStdString();
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(writer.writeFrame(frame(i, 160, 90), &error)) << error.toStdString();
    ASSERT_TRUE(writer.finish(&error)) << error.toStdString();
    EXPECT_EQ(writer.framesWritten(), 7);

    const VideoProbe probe = probeVideo(path);
    ASSERT_TRUE(probe.ok) << probe.error.toStdString();
    EXPECT_EQ(probe.width, 160);
    EXPECT_EQ(probe.height, 90);
    EXPECT_EQ(probe.frameCount, 7);
    // Only the finished file is left behind.
    EXPECT_EQ(QDir(vktest::testTempDir()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Fitted to the video size by edge fill (checked pixel by pixel with the MP4 session's tests).
TEST(VideoWriter, FramesOfAnotherSizeKeepTheVideoSize)
{
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("scaled.mp4"));
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, {64, 32, 24.0, {}}));
    ASSERT_TRUE(writer.writeFrame(frame(0, 300, 100)));
    ASSERT_TRUE(writer.finish());
    const VideoProbe probe = probeVideo(path);
    EXPECT_EQ(probe.width, 64);
    EXPECT_EQ(probe.height, 32);
    EXPECT_EQ(probe.frameCount, 1);
}

// A frame that cannot be fitted to the video sends nothing to the tool: the video stays open,
// and the frames after it still come into the file.
TEST(VideoWriter, AFrameThatCannotBeFittedLeavesTheVideoOpen)
{
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("gap.mp4"));
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, {64, 32, 24.0, {}}));
    QString error;
    EXPECT_FALSE(writer.writeFrame(QImage(), &error));
    EXPECT_EQ(error, QStringLiteral("The video frame is empty."));
    ASSERT_TRUE(writer.writeFrame(frame(0, 64, 32), &error)) << error.toStdString();
    ASSERT_TRUE(writer.finish(&error)) << error.toStdString();
    EXPECT_EQ(writer.framesWritten(), 1);
    EXPECT_EQ(probeVideo(path).frameCount, 1);
}

TEST(VideoWriter, RefusesBadSettingsAndMissingTool)
{
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("bad.mp4"));
    struct Case
    {
        const char* what;
        VideoWriter::Options options;
    } cases[] = {
        {"odd width", {161, 90, 12.0, {}}},
        {"zero height", {160, 0, 12.0, {}}},
        {"no frame rate", {160, 90, 0.0, {}}},
        {"not a number", {160, 90, std::nan(""), {}}},
    };
    for (const Case& c : cases) {
        VideoWriter writer;
        QString error;
        EXPECT_FALSE(writer.open(path, c.options, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }

    // A configured path that isn't a program falls back to PATH; with PATH emptied, nothing runs.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", "");
    VideoWriter writer;
    QString error;
    EXPECT_FALSE(writer.open(path, {160, 90, 12.0, QStringLiteral("/nonexistent/ffmpeg")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not found")));
    qputenv("PATH", oldPath);
    EXPECT_FALSE(QFile::exists(path));
}

// A tool that fails mid-way leaves no file and no half-written target.
TEST(VideoWriter, FailingToolLeavesTheOldFileAlone)
{
    const QString dir = vktest::testTempDir();
    const QString path = QDir(dir).filePath(QStringLiteral("keep.mp4"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    const QString fake = QDir(dir).filePath(QStringLiteral("fake-ffmpeg"));
    {
        QFile script(fake);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho 'encoder exploded' >&2\nexit 3\n");
    }
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    VideoWriter writer;
    QString error;
    ASSERT_TRUE(writer.open(path, {32, 32, 12.0, fake}, &error)) << error.toStdString();
    writer.writeFrame(frame(0, 32, 32), &error);
    EXPECT_FALSE(writer.finish(&error));
    EXPECT_FALSE(error.isEmpty());

    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old contents"));
}

TEST(VideoProbe, ReportsANonVideoFileClearly)
{
    const QString path = QDir(vktest::testTempDir()).filePath(QStringLiteral("not-a-video.mp4"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is text, not a video");
    file.close();
    const VideoProbe probe = probeVideo(path);
    EXPECT_FALSE(probe.ok);
    EXPECT_FALSE(probe.error.isEmpty());
}
