#include "stopmotion/image_worker.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QSignalSpy>

#include <new>

namespace {

QString savedPicture(const QString& name, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = QDir(vktest::testTempDir()).filePath(name);
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
}

} // namespace

TEST(CaptureDecodePool, DeliversTheFirstFileThatDecodesOnTheGuiThread)
{
    const QString second = savedPicture("second.jpg", {5, 3});
    CaptureDecodePool pool;
    QSignalSpy ready(&pool, &CaptureDecodePool::imageReady);
    const quint64 ticket =
        pool.start(4, {QString(), QDir(vktest::testTempDir()).filePath("gone.jpg"), second});
    ASSERT_TRUE(ready.wait(5000));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready[0][0].toInt(), 4);
    EXPECT_EQ(ready[0][1].value<quint64>(), ticket);
    EXPECT_EQ(ready[0][2].value<QImage>().size(), QSize(5, 3));
    EXPECT_EQ(ready[0][3].toString(), second);
}

TEST(CaptureDecodePool, AJobWithoutAFileReportsANullPicture)
{
    CaptureDecodePool pool;
    QSignalSpy ready(&pool, &CaptureDecodePool::imageReady);
    pool.start(1, {QDir(vktest::testTempDir()).filePath("gone.jpg")});
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_TRUE(ready[0][2].value<QImage>().isNull());
    EXPECT_TRUE(ready[0][3].toString().isEmpty());
}

// Memory runs out while a capture is read on the pool: the capture arrives as one that does not
// load, and the next job of the pool is read as usual. The exception used to end the program
// from the pool's thread.
TEST(CaptureDecodePool, ACaptureThatRunsOutOfMemoryArrivesAsNotLoadedAndThePoolGoesOn)
{
    const QString still = savedPicture("still.jpg", {6, 4});
    struct Reset
    {
        ~Reset() { captureStillDecodeStarting = nullptr; }
    } reset;
    captureStillDecodeStarting = [](const QString& path) {
        if (path.endsWith(QStringLiteral("still.jpg")))
            throw std::bad_alloc();
    };
    CaptureDecodePool pool;
    QSignalSpy ready(&pool, &CaptureDecodePool::imageReady);
    const quint64 ticket = pool.start(2, {still});
    ASSERT_TRUE(ready.wait(5000));
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready[0][1].value<quint64>(), ticket);
    EXPECT_TRUE(ready[0][2].value<QImage>().isNull());

    captureStillDecodeStarting = nullptr;
    ready.clear();
    pool.start(3, {still});
    ASSERT_TRUE(ready.wait(5000));
    EXPECT_EQ(ready[0][2].value<QImage>().size(), QSize(6, 4));
    EXPECT_EQ(ready[0][3].toString(), still);
}

TEST(CaptureDecodePool, AResultOfACancelledJobNeverArrives)
{
    const QString path = savedPicture("late.jpg", {4, 4});
    CaptureDecodePool pool;
    QSignalSpy ready(&pool, &CaptureDecodePool::imageReady);
    pool.start(2, {path});
    // The decode finishes and its result is queued, but the GUI thread has not taken it yet.
    ASSERT_TRUE(pool.waitForDone(5000));
    pool.cancelAll();
    const quint64 later = pool.start(3, {path});
    ASSERT_TRUE(ready.wait(5000));
    QCoreApplication::processEvents();
    ASSERT_EQ(ready.count(), 1) << "only the job started after the cancel reports";
    EXPECT_EQ(ready[0][0].toInt(), 3);
    EXPECT_EQ(ready[0][1].value<quint64>(), later);
}

TEST(CaptureDecodePool, RunsAtMostTwoDecodesAtOnceAndWaitsForThemWhenItGoes)
{
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << savedPicture(QStringLiteral("p%1.jpg").arg(i), {64, 48});
    {
        CaptureDecodePool pool;
        for (int i = 0; i < 40; ++i)
            pool.start(i, {paths[i % paths.size()]});
        ASSERT_TRUE(pool.waitForDone(10000));
        EXPECT_GE(pool.peakRunning(), 1);
        EXPECT_LE(pool.peakRunning(), CaptureDecodePool::kMaxThreads);
        for (int i = 0; i < 40; ++i)
            pool.start(i, {paths[i % paths.size()]});
        // Destroyed with jobs queued and running: it returns only once none runs.
    }
    SUCCEED();
}
