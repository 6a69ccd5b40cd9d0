// The system camera's frames as the video sink hands them over, built here by hand: each layout
// the live view reads in place (YUYV, NV12, BGRA), a JPEG frame, and one Qt converts; and the
// camera's JPEG frames decoded off the calling thread.
#include "capture/webcam_capture.h"

#include "capture/jpg_converter.h"
#include "capture/webcam_first_frame.h"
#include "capture/webcam_frames.h"
#include "common/test_support.h"
#include "platform/parallel_tasks.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <opencv2/core.hpp>

#include <cstring>
#include <functional>
#include <system_error>
#include <thread>

namespace {

// A frame of `format` whose planes the writer fills (plane index, bytes, stride, rows).
QVideoFrame handMadeFrame(QSize size, QVideoFrameFormat::PixelFormat format,
                          const std::function<void(int, uchar*, int, int)>& fill)
{
    QVideoFrame frame(QVideoFrameFormat(size, format));
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int p = 0; p < frame.planeCount(); ++p) {
        const int rows = frame.mappedBytes(p) / std::max(1, frame.bytesPerLine(p));
        fill(p, frame.bits(p), frame.bytesPerLine(p), rows);
    }
    frame.unmap();
    return frame;
}

// The BGRA bytes of pixel (x, y) of what the slot makes of the held frame.
cv::Vec4b pixelOf(const std::shared_ptr<WebcamHeldFrame>& held, int x, int y, QSize* size = nullptr)
{
    WebcamFrameSlot slot;
    slot.offer(held);
    cv::Mat bgra;
    EXPECT_TRUE(slot.copyBgra(bgra));
    if (size)
        *size = QSize(bgra.cols, bgra.rows);
    if (bgra.empty())
        return {};
    return bgra.at<cv::Vec4b>(y, x);
}

// Near enough to a colour for video-range YUV's rounding.
void expectNear(const cv::Vec4b& bgra, int r, int g, int b)
{
    EXPECT_NEAR(bgra[2], r, 6);
    EXPECT_NEAR(bgra[1], g, 6);
    EXPECT_NEAR(bgra[0], b, 6);
    EXPECT_EQ(bgra[3], 255);
}

TEST(WebcamVideoFrames, YuyvAndNv12AreReadInPlaceAsTheirColours)
{
    // Left half white (Y 235), right half black (Y 16), chroma neutral (128): video range.
    const QSize size(4, 2);
    const QVideoFrame yuyv = handMadeFrame(
        size, QVideoFrameFormat::Format_YUYV, [](int, uchar* bits, int stride, int rows) {
            for (int y = 0; y < rows; ++y) {
                uchar* row = bits + y * stride;
                const uchar values[8] = {235, 128, 235, 128, 16, 128, 16, 128};
                std::memcpy(row, values, 8);
            }
        });
    QSize read;
    expectNear(pixelOf(makeHeldVideoFrame(yuyv), 0, 0, &read), 255, 255, 255);
    EXPECT_EQ(read, size);
    expectNear(pixelOf(makeHeldVideoFrame(yuyv), 3, 1), 0, 0, 0);

    const QVideoFrame nv12 = handMadeFrame(size, QVideoFrameFormat::Format_NV12,
                                           [](int plane, uchar* bits, int stride, int rows) {
                                               for (int y = 0; y < rows; ++y) {
                                                   uchar* row = bits + y * stride;
                                                   if (plane == 0) {
                                                       const uchar luma[4] = {235, 235, 16, 16};
                                                       std::memcpy(row, luma, 4);
                                                   } else {
                                                       std::memset(row, 128, std::size_t(stride));
                                                   }
                                               }
                                           });
    expectNear(pixelOf(makeHeldVideoFrame(nv12), 1, 0, &read), 255, 255, 255);
    EXPECT_EQ(read, size);
    expectNear(pixelOf(makeHeldVideoFrame(nv12), 2, 1), 0, 0, 0);
}

TEST(WebcamVideoFrames, JpegFramesAreDecodedAndOtherLayoutsGoThroughQt)
{
    // Large enough for the frame's buffer (four bytes a pixel) to hold the whole JPEG.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 30));
    const QByteArray jpeg = JpgConverter::encodeJpg(picture);
    ASSERT_FALSE(jpeg.isEmpty());
    const QVideoFrame compressed =
        handMadeFrame(QSize(64, 32), QVideoFrameFormat::Format_Jpeg,
                      [&jpeg](int plane, uchar* bits, int stride, int rows) {
                          if (plane == 0 && qsizetype(stride) * rows >= jpeg.size())
                              std::memcpy(bits, jpeg.constData(), std::size_t(jpeg.size()));
                      });
    EXPECT_EQ(jpegBytesOf(compressed).left(jpeg.size()), jpeg);
    QSize read;
    expectNear(pixelOf(makeHeldVideoFrame(compressed), 32, 16, &read), 200, 40, 30);
    EXPECT_EQ(read, QSize(64, 32));

    // RGBX (no layout of the live view's own): Qt's conversion, the same colour.
    const QVideoFrame rgbx = handMadeFrame(QSize(4, 2), QVideoFrameFormat::Format_RGBX8888,
                                           [](int, uchar* bits, int stride, int rows) {
                                               for (int y = 0; y < rows; ++y)
                                                   for (int x = 0; x < 4; ++x) {
                                                       uchar* p = bits + y * stride + x * 4;
                                                       p[0] = 10;
                                                       p[1] = 120;
                                                       p[2] = 230;
                                                       p[3] = 0; // not opacity
                                                   }
                                           });
    expectNear(pixelOf(makeHeldVideoFrame(rgbx), 2, 1), 10, 120, 230);
}

TEST(WebcamVideoFrames, TheJpegDecoderOffersItsPicturesFromAThreadOfItsOwn)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 200, 90));
    const QByteArray jpeg = JpgConverter::encodeJpg(picture);
    WebcamFrameSlot slot;
    {
        WebcamJpegDecoder decoder(slot);
        decoder.submit(QByteArray("no jpeg"));
        decoder.submit(jpeg);
        const QDeadlineTimer deadline(5000);
        while (!slot.hasFrame() && !deadline.hasExpired())
            QThread::msleep(2);
        ASSERT_TRUE(slot.hasFrame());
        cv::Mat bgra;
        ASSERT_TRUE(slot.copyBgra(bgra));
        EXPECT_EQ(bgra.cols, 64);
        EXPECT_EQ(bgra.rows, 32);
        expectNear(bgra.at<cv::Vec4b>(16, 32), 20, 200, 90);
        // Damaged bytes give no picture: the one before stays.
        const int before = decoder.finished();
        decoder.submit(QByteArray("\xFF\xD8\xFF", 3));
        while (decoder.finished() == before && !deadline.hasExpired())
            QThread::msleep(2);
        ASSERT_TRUE(slot.copyBgra(bgra));
        EXPECT_EQ(bgra.cols, 64);
    }
}

// The system will start no further thread when the webcam opens: its JPEG frames are decoded as
// they are submitted, and live view shows them. The refused thread used to end the program.
TEST(WebcamVideoFrames, WithoutAThreadTheJpegDecoderDecodesEachFrameAsItComes)
{
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(QColor(20, 200, 90));
    const QByteArray jpeg = JpgConverter::encodeJpg(picture);
    WebcamFrameSlot slot;
    int refused = 0;
    const ScopedParallelThreadStarter noThreads([&](std::function<void()>) -> std::thread {
        ++refused;
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    WebcamJpegDecoder decoder(slot);
    EXPECT_EQ(refused, 1);
    decoder.submit(QByteArray("no jpeg"));
    decoder.submit(jpeg);
    EXPECT_EQ(decoder.finished(), 2);
    ASSERT_TRUE(slot.hasFrame());
    cv::Mat bgra;
    ASSERT_TRUE(slot.copyBgra(bgra));
    EXPECT_EQ(bgra.cols, 64);
    expectNear(bgra.at<cv::Vec4b>(16, 32), 20, 200, 90);
}

// The wait for a camera's first frame, fed as the camera feeds it: frames offered to the slot
// from another thread, time moved by the test clock.
struct WebcamFirstFrameWaitTest : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    WebcamFrameSlot slot;
    WebcamFirstFrameWait wait;
    QSignalSpy arrived{&wait, &WebcamFirstFrameWait::firstFrameArrived};
    QSignalSpy timedOut{&wait, &WebcamFirstFrameWait::timedOut};

    WebcamFirstFrameWaitTest()
    {
        slot.setOfferListener([this] { wait.frameOffered(); });
    }
    ~WebcamFirstFrameWaitTest() override { slot.setOfferListener({}); }

    static std::shared_ptr<WebcamHeldFrame> frame()
    {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        return std::make_shared<WebcamImageFrame>(picture);
    }
    // A frame delivered from a thread of its own, as the camera's are.
    void deliverFromAnotherThread(std::shared_ptr<WebcamHeldFrame> held)
    {
        std::thread camera([this, held] { slot.offer(held); });
        camera.join();
    }
};

TEST_F(WebcamFirstFrameWaitTest, TheFirstFrameFromTheCamerasThreadEndsTheWait)
{
    wait.start();
    ASSERT_TRUE(wait.isWaiting());
    deliverFromAnotherThread(frame());
    // The report reaches the wait through the event loop, not on the camera's thread.
    EXPECT_TRUE(wait.isWaiting());
    QCoreApplication::processEvents();
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_EQ(arrived.count(), 1);
    deliverFromAnotherThread(frame());
    QCoreApplication::processEvents();
    clock.advance(WebcamFirstFrameWait::waitMs);
    EXPECT_EQ(arrived.count(), 1);
    EXPECT_EQ(timedOut.count(), 0);
}

TEST_F(WebcamFirstFrameWaitTest, WithoutAFrameTheWaitEndsAfterASecond)
{
    wait.start();
    // A delivery without a picture is no frame.
    slot.offer(nullptr);
    QCoreApplication::processEvents();
    clock.advance(WebcamFirstFrameWait::waitMs - 1);
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_EQ(timedOut.count(), 0);
    clock.advance(1);
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_EQ(timedOut.count(), 1);
    // A frame after the wait ended says nothing.
    deliverFromAnotherThread(frame());
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived.count(), 0);
}

TEST_F(WebcamFirstFrameWaitTest, AFrameOfAnEarlierStartDoesNotEndTheNextWait)
{
    wait.start();
    deliverFromAnotherThread(frame());
    // The camera closed and opened again before the report came through.
    wait.stop();
    wait.start();
    QCoreApplication::processEvents();
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_EQ(arrived.count(), 0);
    deliverFromAnotherThread(frame());
    QCoreApplication::processEvents();
    EXPECT_FALSE(wait.isWaiting());
    EXPECT_EQ(arrived.count(), 1);
    // Stopped, a wait neither times out nor reports.
    wait.start();
    wait.stop();
    clock.advance(WebcamFirstFrameWait::waitMs);
    EXPECT_EQ(timedOut.count(), 0);
}

} // namespace
