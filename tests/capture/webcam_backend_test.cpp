// The camera backend's frames, controls and failures, through the simulated camera system.
#include "capture/simulated_webcam.h"
#include "capture/warning_log.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Gives both devices and tests a common base: two formats, 640x480 and 1280x720, with the mode
// fields left at their defaults. Tests that depend on particular focus, exposure or white balance
// modes overwrite those fields before handing the device to the capture.
SimulatedWebcamDevice simDevice(const QString& name, const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, false}};
    return device;
}

// A pixel value from its position that differs on every row and column of a small frame.
quint32 patternPixel(int x, int y)
{
    // Packs alpha, red, green and blue from the top byte down. Pixel (4, 2) gives 204, 21, 5 and
    // 106, that is 0xCC15056A. Each term has to stay within 255 or it spills into the next
    // channel, which limits x to 55 and y to 25.
    return (quint32(200 + x) << 24) | (quint32(10 * y + 1) << 16) | (quint32(x + 1) << 8) |
           quint32(100 + x + y);
}

TEST(WebcamBackendFrames, BgraRowsHonourThePaddedStride)
{
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    // The requested size differs from the 5 by 3 frame delivered next, so the width and height
    // checks after the grab can tell the frame's size from the requested one.
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // 5 pixels of 4 bytes are 20 bytes; each row is 32, the rest padding.
    sim.deliver(SimulatedWebcamFrame::bgra(5, 3, 32, patternPixel));

    cv::Mat bgra;
    ASSERT_TRUE(sim.grabBgra(bgra));
    ASSERT_EQ(bgra.type(), CV_8UC4);
    ASSERT_EQ(bgra.rows, 3);
    ASSERT_EQ(bgra.cols, 5);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const cv::Vec4b px = bgra.at<cv::Vec4b>(y, x);
            // The matrix stores blue first, so the bytes are compared from the low end of the ARGB
            // value upwards. Note that at() takes row then column, while patternPixel takes x then
            // y.
            const quint32 argb = patternPixel(x, y);
            EXPECT_EQ(px[0], argb & 0xFF) << x << "," << y;
            EXPECT_EQ(px[1], (argb >> 8) & 0xFF) << x << "," << y;
            EXPECT_EQ(px[2], (argb >> 16) & 0xFF) << x << "," << y;
            EXPECT_EQ(px[3], (argb >> 24) & 0xFF) << x << "," << y;
        }
    }
    // The grab tells the frame's own size.
    EXPECT_EQ(sim.width(), 5);
    EXPECT_EQ(sim.height(), 3);

    cv::Mat bgr;
    ASSERT_TRUE(sim.grabBgr(bgr));
    ASSERT_EQ(bgr.type(), CV_8UC3);
    // The bottom right pixel lies behind the padding of two rows, so a conversion that ignored the
    // stride would read other bytes here. The expected blue, green and red are 106, 5 and 21.
    const cv::Vec3b last = bgr.at<cv::Vec3b>(2, 4);
    const quint32 argb = patternPixel(4, 2);
    EXPECT_EQ(last, cv::Vec3b(argb & 0xFF, (argb >> 8) & 0xFF, (argb >> 16) & 0xFF));
}

// Video-range BT.601: grey U = V = 128 gives every channel 255 / 219 × (Y − 16).
int expectedGreyFromLuma(int y)
{
    // Y = 16 gives 0, Y = 116 gives 116 and Y = 235 gives 255. The clamp matters for luma outside
    // 16 to 235: Y = 0 would otherwise come out as -19.
    return std::clamp(int(std::lround(255.0 / 219.0 * (y - 16))), 0, 255);
}

uchar lumaOfRow(int row)
{
    // Cycles through the video range of 16 to 235, so the expected grey is never clipped. Row 219
    // gives 235, row 220 starts again at 16, and row 719 gives 16 + 59 = 75.
    return uchar(16 + row % 220);
}

TEST(WebcamBackendFrames, Nv12FrameBecomesAPackedMatrixThenBgr)
{
    // 1280 bytes of luma per row, stored 1344 apart, padding bright so that a misread shows.
    const SimulatedWebcamFrame frame = SimulatedWebcamFrame::nv12(
        1280, 720, 1344, [](int, int y) { return lumaOfRow(y); }, 128, 128, 0xFF);

    // The view only points into the frame's plane buffers, so the frame has to stay alive and
    // unchanged while the view is in use.
    WebcamFrameView view;
    view.format = WebcamPixelFormat::Nv12;
    view.width = frame.width;
    view.height = frame.height;
    for (int p = 0; p < 2; ++p) {
        view.planes[p] = reinterpret_cast<const uchar*>(frame.planes[p].constData());
        view.strides[p] = frame.strides[p];
    }
    cv::Mat packed;
    ASSERT_TRUE(packNv12(view, packed));
    // 720 luma rows are followed by 360 rows of interleaved U and V, since chroma has half the
    // height but the same 1280 bytes per row.
    EXPECT_EQ(packed.rows, 1080);
    EXPECT_EQ(packed.cols, 1280);
    EXPECT_EQ(packed.type(), CV_8UC1);
    // Continuous means that the 64 padding bytes of each source row are gone and every row
    // directly follows the one before.
    EXPECT_TRUE(packed.isContinuous());
    EXPECT_EQ(packed.at<uchar>(719, 1279), lumaOfRow(719));
    EXPECT_EQ(packed.at<uchar>(720, 0), 128);     // first chroma row, U
    EXPECT_EQ(packed.at<uchar>(1079, 1279), 128); // last chroma row, V

    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    ASSERT_TRUE(sim.open(0, 1280, 720, false));
    sim.deliver(frame);
    cv::Mat bgr;
    ASSERT_TRUE(sim.grabBgr(bgr));
    EXPECT_EQ(bgr.rows, 720);
    EXPECT_EQ(bgr.cols, 1280);
    EXPECT_EQ(bgr.channels(), 3);
    // Rows 219 and 220 are the sharpest check: their luma jumps from 235 to 16, so an offset of a
    // single row turns white into black. Column 1279 borders the bright padding. The tolerance of
    // 1 absorbs rounding in the colour conversion.
    for (int row : {0, 1, 100, 219, 220, 500, 719}) {
        for (int col : {0, 640, 1279}) {
            const cv::Vec3b px = bgr.at<cv::Vec3b>(row, col);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(px[c], expectedGreyFromLuma(lumaOfRow(row)), 1)
                    << "row " << row << " col " << col;
        }
    }
    cv::Mat bgra;
    // Nothing was delivered since the BGR grab, so this also shows that a grab does not use up the
    // frame. NV12 carries no alpha, and the result has to be opaque.
    ASSERT_TRUE(sim.grabBgra(bgra));
    EXPECT_EQ(bgra.type(), CV_8UC4);
    EXPECT_EQ(bgra.at<cv::Vec4b>(360, 10)[3], 255);
}

TEST(WebcamBackendFrames, PackedYuyvRowsHonourThePaddedStride)
{
    // 6 pixels of 2 bytes are 12 bytes; each row is 16, the padding bright.
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // Multiplying the row by 40 gives lumas 16, 56, 96 and 136, hence greys of about 0, 47, 93 and
    // 140. With lumas one apart, neighbouring rows would differ by little more than the tolerance
    // and a mixed-up row could pass.
    sim.deliver(SimulatedWebcamFrame::yuyv(
        6, 4, 16, [](int, int y) { return lumaOfRow(40 * y); }, 128, 128, 0xFF));
    cv::Mat bgr;
    ASSERT_TRUE(sim.grabBgr(bgr));
    ASSERT_EQ(bgr.rows, 4);
    ASSERT_EQ(bgr.cols, 6);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            const cv::Vec3b px = bgr.at<cv::Vec3b>(row, col);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(px[c], expectedGreyFromLuma(lumaOfRow(40 * row)), 1)
                    << "row " << row << " col " << col;
        }
    }
    cv::Mat bgra;
    ASSERT_TRUE(sim.grabBgra(bgra));
    EXPECT_EQ(bgra.type(), CV_8UC4);
}

TEST(WebcamBackendFrames, ADeliveryWithoutAnImageKeepsThePreviousFrame)
{
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    sim.deliver(SimulatedWebcamFrame::bgra(2, 2, 8, [](int, int) { return 0xFF102030u; }));
    sim.deliverWithoutImage();
    cv::Mat bgra;
    ASSERT_TRUE(sim.grabBgra(bgra));
    EXPECT_EQ(bgra.at<cv::Vec4b>(1, 1), cv::Vec4b(0x30, 0x20, 0x10, 0xFF));

    // A later frame replaces it: only the newest is kept.
    sim.deliver(SimulatedWebcamFrame::bgra(2, 2, 8, [](int, int) { return 0xFF405060u; }));
    ASSERT_TRUE(sim.grabBgra(bgra));
    EXPECT_EQ(bgra.at<cv::Vec4b>(0, 0), cv::Vec4b(0x60, 0x50, 0x40, 0xFF));
}

TEST(WebcamBackendFrames, NoFrameBeforeTheFirstDeliveryNorWhileClosed)
{
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    cv::Mat out;
    EXPECT_FALSE(sim.grabBgra(out));
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // Being open is not enough: until a frame has arrived, both grabs answer false.
    EXPECT_FALSE(sim.grabBgra(out));
    EXPECT_FALSE(sim.grabBgr(out));
    sim.deliver(SimulatedWebcamFrame::bgra(2, 2, 8, [](int, int) { return 0xFFFFFFFFu; }));
    // A frame was delivered but never grabbed; closing has to make it unavailable too.
    sim.close();
    EXPECT_FALSE(sim.grabBgra(out));
}

TEST(WebcamBackendFrames, FramesFromAnotherThreadAreNeverSeenHalfWritten)
{
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // This frame is delivered before the thread starts, so the loop below has something to grab
    // from its first pass and a failed grab is a real error.
    sim.deliver(SimulatedWebcamFrame::bgra(64, 64, 256, [](int, int) { return 0xFF000000u; }));
    std::atomic<bool> done{false};
    std::thread camera([&sim, &done]() {
        for (int i = 0; i < 300; ++i) {
            // The modulo keeps grey within one byte, so the shifted copy stays in the green
            // channel. Every frame is a single colour, such as 0xFF000505 for i = 5, and
            // successive frames differ, so a mixture of two is visible.
            const quint32 grey = quint32(i % 256);
            sim.deliver(SimulatedWebcamFrame::bgra(
                64, 64, 256, [grey](int, int) { return 0xFF000000u | grey | grey << 8; }));
        }
        done = true;
    });
    int grabs = 0;
    // Keeps grabbing while the camera thread delivers, and makes at least ten grabs even if that
    // thread finishes first.
    while (!done || grabs < 10) {
        cv::Mat bgra;
        if (!sim.grabBgra(bgra)) {
            // An ASSERT would return from the test with the thread still joinable, and destroying
            // such a std::thread ends the process. Recording the failure and leaving the loop lets
            // join() run.
            ADD_FAILURE() << "no frame";
            break;
        }
        const cv::Vec4b first = bgra.at<cv::Vec4b>(0, 0);
        // Fills a matrix with the first pixel; a largest difference of 0 then means that all
        // pixels share one colour and come from one delivery.
        const cv::Mat whole(bgra.size(), bgra.type(),
                            cv::Scalar(first[0], first[1], first[2], first[3]));
        EXPECT_EQ(cv::norm(bgra, whole, cv::NORM_INF), 0.0);
        ++grabs;
    }
    // The thread uses sim and done by reference, so it must end before they are destroyed.
    camera.join();
}

TEST(WebcamBackendLifecycle, CloseIsHarmlessTwiceAndOnANeverOpenedCamera)
{
    SimulatedWebcamCapture never({simDevice("Cam", "cam-a")});
    never.close();
    never.close();
    EXPECT_FALSE(never.isOpen());

    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a")});
    ASSERT_TRUE(sim.open(0, 1280, 720, false));
    EXPECT_EQ(sim.width(), 1280);
    EXPECT_EQ(sim.height(), 720);
    sim.close();
    sim.close();
    EXPECT_FALSE(sim.isOpen());
    // Closing resets the size to zero, unlike the id and name checked next.
    EXPECT_EQ(sim.width(), 0);
    EXPECT_EQ(sim.height(), 0);
    // The device opened last is remembered.
    EXPECT_EQ(sim.uniqueId(), "cam-a");
    EXPECT_EQ(sim.name(), "Cam");
    // And it opens again.
    EXPECT_TRUE(sim.open(0, 640, 480, false));
    EXPECT_EQ(sim.width(), 640);
}

TEST(WebcamBackendLifecycle, OpenFailuresAreLoggedAndLeaveTheCameraClosed)
{
    SimulatedWebcamDevice refusing = simDevice("Stubborn", "cam-b");
    refusing.refusesOpen = true;
    SimulatedWebcamCapture sim({simDevice("Cam", "cam-a"), refusing});
    WarningLog log;

    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // Device 0 is still open at this point, so a failed switch to another device must also leave
    // the earlier one closed.
    EXPECT_FALSE(sim.open(1, 640, 480, false));
    EXPECT_FALSE(sim.isOpen());
    // The log compares whole lines, not parts of them, so any change to the wording of the message
    // fails here; the collected lines are then printed.
    EXPECT_TRUE(log.contains("WebcamCapture: device input failed: device refused to open"))
        << log.lines().join('\n').toStdString();

    EXPECT_FALSE(sim.open(5, 640, 480, false));
    EXPECT_TRUE(log.contains("WebcamCapture: no device at index 5"));
    EXPECT_FALSE(sim.open(-1, 640, 480, false));
    EXPECT_FALSE(sim.openById("nobody", 640, 480, false));
    EXPECT_FALSE(sim.isOpen());
}

TEST(WebcamBackendLifecycle, OpenByIdMatchesTheIdOrTheName)
{
    SimulatedWebcamCapture sim({simDevice("Front", "cam-a"), simDevice("Back", "cam-b")});
    ASSERT_TRUE(sim.openById("cam-b", 640, 480, false));
    EXPECT_EQ(sim.openedIndex(), 1);
    // No close() comes before this: opening while another device is open switches over. "Front"
    // equals no id, so the name decides.
    ASSERT_TRUE(sim.openById("Front", 640, 480, false));
    EXPECT_EQ(sim.openedIndex(), 0);
    EXPECT_EQ(sim.uniqueId(), "cam-a");
}

TEST(WebcamBackendControls, SwitchingAutofocusOnWithOnlyLockedFocusAnswersTrueAndChangesNothing)
{
    SimulatedWebcamDevice locked = simDevice("Fixed", "cam-f");
    // The three flags stand for locked, auto and continuous, in that order.
    locked.focusModes = {true, false, false};
    SimulatedWebcamCapture sim({locked});
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    ASSERT_EQ(sim.mode(WebcamModeControl::Focus), WebcamControlMode::Locked);

    // A true answer does not mean that autofocus is on; a caller has to read the state back to
    // know.
    EXPECT_TRUE(sim.setAutofocus(true));
    EXPECT_EQ(sim.mode(WebcamModeControl::Focus), WebcamControlMode::Locked);
    // Starts as true so that the false expected below can only have been written by getAutofocus.
    bool on = true;
    ASSERT_TRUE(sim.getAutofocus(&on));
    EXPECT_FALSE(on);
}

TEST(WebcamBackendControls, ModeSwitchesPreferContinuousAndLockWhenOff)
{
    SimulatedWebcamDevice device = simDevice("Cam", "cam-a");
    device.exposureModes = {true, true, false};
    SimulatedWebcamCapture sim({device});
    // Closed: nothing to switch or read.
    bool on = false;
    EXPECT_FALSE(sim.setExposureAuto(true));
    EXPECT_FALSE(sim.getExposureAuto(&on));
    ASSERT_TRUE(sim.open(0, 640, 480, false));
    // The camera is open now, so it is the null pointer alone that makes this answer false.
    EXPECT_FALSE(sim.getExposureAuto(nullptr));

    // Locking first makes the Continuous mode seen afterwards the result of the switch and not a
    // leftover starting state.
    EXPECT_TRUE(sim.setWhiteBalanceAuto(false));
    EXPECT_EQ(sim.mode(WebcamModeControl::WhiteBalance), WebcamControlMode::Locked);
    EXPECT_TRUE(sim.setWhiteBalanceAuto(true));
    EXPECT_EQ(sim.mode(WebcamModeControl::WhiteBalance), WebcamControlMode::Continuous);
    EXPECT_TRUE(sim.setExposureAuto(false));
    EXPECT_TRUE(sim.setExposureAuto(true));
    // This device has no continuous exposure, so switching on falls back to Auto, which still
    // reads as on.
    EXPECT_EQ(sim.mode(WebcamModeControl::Exposure), WebcamControlMode::Auto);
    ASSERT_TRUE(sim.getExposureAuto(&on));
    EXPECT_TRUE(on);
}

TEST(WebcamBackendControls, SupportAndRangesFollowTheDeviceModes)
{
    SimulatedWebcamDevice device = simDevice("Cam", "cam-a");
    device.focusModes = {true, false, false};        // locked only: no autofocus
    device.exposureModes = {true, false, true};      // locked and continuous
    device.whiteBalanceModes = {false, true, false}; // auto but never locked
    SimulatedWebcamCapture sim({device});

    const WebcamControlSupport closed = sim.queryControlSupport();
    EXPECT_FALSE(closed.autofocus || closed.exposureAuto || closed.whiteBalanceAuto);
    EXPECT_FALSE(sim.propRange(WebcamProp::Exposure).autoSupported);

    ASSERT_TRUE(sim.open(0, 640, 480, false));
    const WebcamControlSupport flags = sim.queryControlSupport();
    EXPECT_FALSE(flags.autofocus);
    EXPECT_TRUE(flags.exposureAuto);
    // The support flag needs a locked mode beside an automatic one, because a control that cannot
    // be locked cannot be switched off. The range's autoSupported asks only for an automatic mode,
    // so white balance is false here and true below.
    EXPECT_FALSE(flags.whiteBalanceAuto);
    EXPECT_FALSE(flags.whiteBalance);
    EXPECT_FALSE(flags.focus || flags.exposure || flags.brightness || flags.contrast ||
                 flags.gain || flags.saturation || flags.sharpness || flags.backlight);

    EXPECT_FALSE(sim.propRange(WebcamProp::Focus).autoSupported);
    EXPECT_TRUE(sim.propRange(WebcamProp::Exposure).autoSupported);
    EXPECT_TRUE(sim.propRange(WebcamProp::WhiteBalance).autoSupported);
    for (WebcamProp prop : {WebcamProp::Focus, WebcamProp::Exposure, WebcamProp::Gain,
                            WebcamProp::Brightness, WebcamProp::Backlight}) {
        // Even exposure, which can run automatically, has no manual range: unsupported properties
        // report 0 to 0 with step 1 and default 0.
        const WebcamCaptureRange range = sim.propRange(prop);
        EXPECT_FALSE(range.supported) << int(prop);
        EXPECT_EQ(range.min, 0);
        EXPECT_EQ(range.max, 0);
        EXPECT_EQ(range.step, 1);
        EXPECT_EQ(range.defaultValue, 0);
    }
    EXPECT_FALSE(sim.propRange(WebcamProp::Gain).autoSupported);
    EXPECT_FALSE(sim.setFocus(10));
}

} // namespace
