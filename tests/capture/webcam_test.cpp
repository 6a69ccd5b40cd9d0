// The application's webcam: device choice, reopening, software adjustments and control answers.
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/warning_log.h"
#include "capture/webcam.h"
#include "capture/webcam_capture.h"
#include "common/test_support.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMediaDevices>
#include <QSignalSpy>

namespace {

// Builds a scripted device with one uncompressed and one MJPEG format, both at 30 fps, and a first
// frame filled with a single colour. The 4 × 2 frame matches neither format on purpose: a test can
// tell the size the camera was opened at (1280 × 720) from the size of the frame it delivered.
SimulatedWebcamDevice camera(const QString& name, const QString& id, quint32 argb = 0xFF808080u)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = {{640, 480, 30.0, false}, {1280, 720, 30.0, true}};
    device.firstFrame = SimulatedWebcamFrame::bgra(4, 2, 20, [argb](int, int) { return argb; });
    return device;
}

// A webcam over scripted devices; `sim` stays valid while the webcam lives.
struct SimWebcam
{
    // The raw pointer has to be taken before the second move, because the webcam owns the backend
    // afterwards. Resetting `webcam` leaves `sim` dangling.
    explicit SimWebcam(std::vector<SimulatedWebcamDevice> devices)
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(devices));
        sim = backend.get();
        webcam = std::make_unique<Webcam>(std::move(backend));
    }
    SimulatedWebcamCapture* sim = nullptr;
    std::unique_ptr<Webcam> webcam;
};

// One row of settings and the colour they must produce. For the three adjustments 128 is neutral;
// colour type 0 leaves the colours to them, 1 greys by luminance and 2 reduces the picture to
// black and white.
struct AdjustCase
{
    const char* what;
    int brightness;
    int contrast;
    int saturation;
    int colorType;
    quint32 input;    // 0xAARRGGBB
    quint32 expected; // 0xAARRGGBB
};

class WebcamAdjustments : public ::testing::TestWithParam<AdjustCase>
{};

// The expected values fix the order of the arithmetic: contrast scales first, then brightness is
// added as an offset from 128. With contrast 0 and brightness 200 a channel of 200 becomes 200 × 0
// + 72 = 72 (0x48); adding first would end in 0. With brightness 200 alone, 200, 100 and 10 become
// 272 clamped to 255, 172 (0xAC) and 82 (0x52).
TEST_P(WebcamAdjustments, ChangeTheDeliveredFrame)
{
    const AdjustCase& c = GetParam();
    SimWebcam cam({camera("Cam", "cam-a", c.input)});
    Webcam& webcam = *cam.webcam;
    // Only the position is chosen here; no open call is needed, since asking for the first image
    // opens the camera.
    webcam.index = 0;
    webcam.setWebcamBrightnessValue(c.brightness);
    webcam.setWebcamContrastValue(c.contrast);
    webcam.setWebcamSaturationValue(c.saturation);
    webcam.colorType = c.colorType;

    const QImage image = webcam.getWebcamQImage();
    ASSERT_FALSE(image.isNull()) << c.what;
    ASSERT_EQ(image.size(), QSize(4, 2));
    // The frame size follows the picture that arrived, not the 1280 × 720 the webcam asks for by
    // default.
    EXPECT_EQ(webcam.frameWidth, 4);
    EXPECT_EQ(webcam.frameHeight, 2);
    // The input is one flat colour and the adjustments treat each pixel alike, so a single
    // expected value holds for all eight pixels.
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.pixel(x, y), c.expected)
                << c.what << " at " << x << "," << y << ": got " << std::hex << image.pixel(x, y);
    }
}

// Colours as 0xAARRGGBB; a frame through the adjustments comes out opaque.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebcamAdjustments,
    ::testing::Values(
        AdjustCase{"all at 128 delivers the frame unchanged, alpha included", 128, 128, 128, 0,
                   0x4DC8640Au, 0x4DC8640Au},
        AdjustCase{"brightness 200 adds 72, clamped at 255", 200, 128, 128, 0, 0xFFC8640Au,
                   0xFFFFAC52u},
        AdjustCase{"contrast 0 gives black at the default brightness", 128, 0, 128, 0, 0xFFC8640Au,
                   0xFF000000u},
        AdjustCase{"contrast 0 gives brightness - 128", 200, 0, 128, 0, 0xFFC8640Au, 0xFF484848u},
        AdjustCase{"contrast 64 halves every channel", 128, 64, 128, 0, 0xFFC8640Au, 0xFF643205u},
        // Without saturation every channel takes the value (the largest channel, 200).
        AdjustCase{"saturation 0 greys the picture with colour type 0", 128, 128, 0, 0, 0xFFC8640Au,
                   0xFFC8C8C8u},
        // 0.299 × 200 + 0.587 × 100 + 0.114 × 10 = 119.64.
        AdjustCase{"colour type 1 greys by luminance", 128, 128, 128, 1, 0xFFC8640Au, 0xFF787878u},
        AdjustCase{"colour type 2 turns grey 128 into black", 128, 128, 128, 2, 0xFF808080u,
                   0xFF000000u},
        AdjustCase{"colour type 2 turns grey 129 into white", 128, 128, 128, 2, 0xFF818181u,
                   0xFFFFFFFFu}));

// Neutral settings would change no matrix at all, so brightness and saturation are moved off 128
// first: that leaves the empty input as the thing under test.
TEST(WebcamAdjust, AnEmptyMatrixIsLeftAlone)
{
    Webcam webcam(std::make_unique<SimulatedWebcamCapture>());
    webcam.setWebcamBrightnessValue(10);
    webcam.setWebcamSaturationValue(0);
    cv::Mat empty;
    webcam.applySoftwareImageAdjust(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(WebcamResolutions, NoUsableSizesFallBackToThreeCommonOnes)
{
    SimulatedWebcamDevice slow = camera("Slow", "cam-s");
    // Both rates are below the 15 fps a size needs to be offered, so the device's own list comes
    // out empty and the fallback takes its place.
    slow.formats = {{640, 480, 10.0, false}, {1280, 720, 12.0, false}};
    SimWebcam cam({slow});
    Webcam& webcam = *cam.webcam;
    webcam.deviceId = "cam-s";
    webcam.refreshWebcamResolutions();
    const QList<QSize> fallback = {QSize(640, 480), QSize(1280, 720), QSize(1920, 1080)};
    EXPECT_EQ(webcam.resolutions, fallback);
    // A size that is not in the list gives -1 instead of the nearest entry; 1920 × 1080 is the
    // third entry and gives 2.
    webcam.width = 1024;
    webcam.height = 768;
    EXPECT_EQ(webcam.getIndexOfResolution(), -1);
    webcam.width = 1920;
    webcam.height = 1080;
    EXPECT_EQ(webcam.getIndexOfResolution(), 2);

    // Nothing chosen at all: the same three.
    webcam.deviceId.clear();
    // With the id cleared as well, neither way of naming a device is left, so this reaches the
    // fallback without any device being asked.
    webcam.index = -1;
    webcam.refreshWebcamResolutions();
    EXPECT_EQ(webcam.resolutions, fallback);
}

// The id decides while it is set; the position counts only once the id is empty. The two cameras
// have different size lists, so the result shows which one was asked.
TEST(WebcamResolutions, ComeFromTheChosenDeviceByIdElseByPosition)
{
    SimulatedWebcamDevice wide = camera("Wide", "cam-w");
    // Listed largest first, while the expected list is smallest first: the order comes from the
    // webcam's sorting and not from the device.
    wide.formats = {{1920, 1080, 30.0, true}, {320, 240, 30.0, false}};
    SimWebcam cam({camera("Cam", "cam-a"), wide});
    Webcam& webcam = *cam.webcam;
    webcam.deviceId = "cam-w";
    webcam.refreshWebcamResolutions();
    EXPECT_EQ(webcam.resolutions, (QList<QSize>{QSize(320, 240), QSize(1920, 1080)}));

    // Without this the id would still win over position 0 and the sizes of the second camera would
    // come back.
    webcam.deviceId.clear();
    webcam.index = 0;
    webcam.refreshWebcamResolutions();
    EXPECT_EQ(webcam.resolutions, (QList<QSize>{QSize(640, 480), QSize(1280, 720)}));
    EXPECT_EQ(webcam.getIndexOfResolution(), 1); // the default 1280 × 720
}

// Neither the remembered id nor the remembered name matches a listed device, so the position is
// the last resort. After the open, id and name are overwritten with those of the device really in
// use, so that the next open looks for Alpha and no longer for Gamma.
TEST(WebcamDeviceChoice, AnUnpluggedRememberedCameraOpensTheDeviceAtItsPosition)
{
    SimWebcam cam({camera("Alpha", "id-a"), camera("Beta", "id-b")});
    Webcam& webcam = *cam.webcam;
    webcam.deviceId = "id-gone";
    webcam.deviceName = "Gamma";
    webcam.index = 0;
    ASSERT_TRUE(webcam.initWebcam(webcam.index));
    EXPECT_EQ(cam.sim->openedIndex(), 0);
    EXPECT_EQ(webcam.deviceId, "id-a");
    EXPECT_EQ(webcam.deviceName, "Alpha");
    EXPECT_EQ(webcam.index, 0);
    // No frame has been read yet, so these are the dimensions the camera was opened with; the
    // first grab replaces them with the frame's own.
    EXPECT_EQ(webcam.frameWidth, 1280);
    EXPECT_EQ(webcam.frameHeight, 720);
}

TEST(WebcamDeviceChoice, ARememberedIdOpensThatDeviceWhereverItIsListed)
{
    SimWebcam cam({camera("Beta", "id-b"), camera("Alpha", "id-a")});
    Webcam& webcam = *cam.webcam;
    webcam.deviceId = "id-a";
    // Position 0 is Beta, a deliberate contradiction of the id: the id must win, and the stale
    // position must be corrected to 1.
    webcam.index = 0;
    ASSERT_TRUE(webcam.initWebcam(webcam.index));
    EXPECT_EQ(cam.sim->openedIndex(), 1);
    EXPECT_EQ(webcam.index, 1);
    EXPECT_EQ(webcam.deviceName, "Alpha");
}

// The name also beats the position passed in, which would be Alpha. Two devices share the name, so
// the first in list order is taken and its id is stored, which makes the choice unambiguous from
// then on.
TEST(WebcamDeviceChoice, ANameWithoutAnIdOpensTheFirstDeviceOfThatName)
{
    SimWebcam cam({camera("Alpha", "id-a"), camera("Beta", "id-b1"), camera("Beta", "id-b2")});
    Webcam& webcam = *cam.webcam;
    webcam.deviceName = "Beta";
    ASSERT_TRUE(webcam.initWebcam(0));
    EXPECT_EQ(cam.sim->openedIndex(), 1);
    EXPECT_EQ(webcam.deviceId, "id-b1");
    EXPECT_EQ(webcam.index, 1);
}

// With one device only position 0 is valid; 1 is just past the end and -1 is the value for nothing
// chosen. Neither counts as a device failure, so no warning is expected, unlike a listed device
// that refuses to open.
TEST(WebcamDeviceChoice, APositionOutsideTheListOpensNothingAndLogsNothing)
{
    SimWebcam cam({camera("Alpha", "id-a")});
    WarningLog log;
    EXPECT_FALSE(cam.webcam->initWebcam(1));
    EXPECT_FALSE(cam.webcam->initWebcam(-1));
    EXPECT_FALSE(cam.webcam->isOpen());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST(WebcamDeviceChoice, ARefusingDeviceIsLoggedNeverShownAndKeepsTheLastFrameSize)
{
    SimulatedWebcamDevice stubborn = camera("Stubborn", "id-s");
    stubborn.refusesOpen = true;
    SimWebcam cam({camera("Alpha", "id-a"), stubborn});
    Webcam& webcam = *cam.webcam;
    webcam.index = 0;
    // Alpha is opened and read first so that there is a last frame size, 4 × 2, for the failing
    // open to leave untouched.
    ASSERT_FALSE(webcam.getWebcamQImage().isNull());
    ASSERT_EQ(webcam.frameWidth, 4);

    WarningLog log;
    // Releasing keeps the id and name that opening Alpha stored. Both have to be cleared, or they
    // would outrank position 1 and Alpha would simply open again.
    webcam.releaseWebcam();
    webcam.deviceId.clear();
    webcam.deviceName.clear();
    webcam.index = 1;
    EXPECT_TRUE(webcam.getWebcamQImage().isNull());
    EXPECT_FALSE(webcam.isOpen());
    // The failure is logged at two levels: the backend gives the reason, and the webcam adds which
    // device it was trying, by id and position.
    EXPECT_TRUE(log.contains("WebcamCapture: device input failed: device refused to open"));
    EXPECT_TRUE(log.contains("Webcam: sim open failed (id=id-s index=1)"))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(webcam.frameWidth, 4);
    EXPECT_EQ(webcam.frameHeight, 2);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(WebcamDeviceChoice, AnOpenCameraWithoutAFrameLogsTheFailedRead)
{
    SimulatedWebcamDevice silent = camera("Silent", "id-q");
    // An empty first frame makes a camera that opens normally but has no picture to hand over.
    silent.firstFrame = {};
    SimWebcam cam({silent});
    cam.webcam->index = 0;
    WarningLog log;
    EXPECT_TRUE(cam.webcam->getWebcamQImage().isNull());
    // A failed read does not close the camera; a frame that arrives later can still be read
    // without opening it again.
    EXPECT_TRUE(cam.webcam->isOpen());
    EXPECT_TRUE(log.contains("Webcam: failed to read sim frame"));
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

// Releasing closes the camera but keeps the choice of device, so the next read opens the same one
// again with whatever size is set by then. Clearing also drops the choice, and nothing is opened
// after that. The open count tells the two apart.
TEST(WebcamLifecycle, AReleasedCameraReopensOnTheNextFrameWithTheNewSize)
{
    SimWebcam cam({camera("Alpha", "id-a"), camera("Beta", "id-b")});
    Webcam& webcam = *cam.webcam;
    webcam.index = 1;
    ASSERT_FALSE(webcam.getWebcamQImage().isNull());
    EXPECT_EQ(cam.sim->openCount(), 1);
    EXPECT_EQ(webcam.deviceId, "id-b");

    webcam.releaseWebcam();
    EXPECT_FALSE(webcam.isOpen());
    EXPECT_EQ(webcam.deviceId, "id-b");
    EXPECT_EQ(webcam.index, 1);
    // The size is changed while the camera is closed, so it takes effect with the open that the
    // next read causes.
    webcam.width = 640;
    webcam.height = 480;
    ASSERT_FALSE(webcam.getWebcamQImage().isNull());
    EXPECT_EQ(cam.sim->openCount(), 2);
    EXPECT_EQ(cam.sim->openedIndex(), 1);
    EXPECT_EQ(cam.sim->width(), 4); // the delivered frame's size, after the grab

    // A control change reopens too.
    webcam.releaseWebcam();
    EXPECT_TRUE(webcam.setWebcamExposureAuto(false));
    EXPECT_TRUE(webcam.isOpen());
    EXPECT_EQ(cam.sim->openCount(), 3);

    webcam.clearWebcam();
    EXPECT_EQ(webcam.index, -1);
    EXPECT_TRUE(webcam.deviceId.isEmpty());
    EXPECT_TRUE(webcam.deviceName.isEmpty());
    EXPECT_TRUE(webcam.getWebcamQImage().isNull());
    // Still 3: with no id, name or position left, the read returns a null image without opening
    // anything.
    EXPECT_EQ(cam.sim->openCount(), 3);
}

// The answers every operation gives when no camera can be opened.
void expectNoCameraFallbacks(Webcam& webcam)
{
    // The order of the calls matters: autofocus is read before it is set, because a setter that
    // reports failure still changes what the getter answers afterwards. The webcam must therefore
    // come in with its initial settings.
    EXPECT_TRUE(webcam.getWebcamQImage().isNull());
    EXPECT_TRUE(webcam.getWebcamExposureAuto());
    EXPECT_TRUE(webcam.getWebcamWhiteBalanceAuto());
    EXPECT_FALSE(webcam.getWebcamBacklight());
    EXPECT_TRUE(webcam.getWebcamAutofocusStatus()); // true at start
    EXPECT_FALSE(webcam.setWebcamAutofocusStatus(false));
    EXPECT_FALSE(webcam.getWebcamAutofocusStatus()); // the last value asked for
    // False means that no camera took the value, yet 42 is kept and read back.
    EXPECT_FALSE(webcam.setWebcamFocusValue(42));
    EXPECT_EQ(webcam.getWebcamFocusValue(), 42);
    EXPECT_FALSE(webcam.setWebcamExposureAuto(true));
    EXPECT_FALSE(webcam.setWebcamWhiteBalanceAuto(true));
    EXPECT_FALSE(webcam.setWebcamExposureValue(3));
    EXPECT_FALSE(webcam.setWebcamWhiteBalanceValue(3));
    EXPECT_FALSE(webcam.setWebcamGainValue(3));
    EXPECT_FALSE(webcam.setWebcamSharpnessValue(3));
    EXPECT_FALSE(webcam.setWebcamBacklight(true));
    // Exposure and gain differ from focus: the refused 3 was not kept, and both read as 0.
    EXPECT_EQ(webcam.getWebcamExposureValue(), 0);
    EXPECT_EQ(webcam.getWebcamGainValue(), 0);

    // These three are computed on the picture in software, so they are supported with no camera at
    // all, always from 0 to 255 with 128 as the neutral default. They have no automatic mode.
    for (WebcamProp prop : {WebcamProp::Brightness, WebcamProp::Contrast, WebcamProp::Saturation}) {
        const WebcamPropRange range = webcam.getPropRange(prop);
        EXPECT_TRUE(range.supported) << int(prop);
        EXPECT_FALSE(range.autoSupported) << int(prop);
        EXPECT_EQ(range.min, 0);
        EXPECT_EQ(range.max, 255);
        EXPECT_EQ(range.step, 1);
        EXPECT_EQ(range.defaultValue, 128);
    }
    // These belong to the camera, so without one they are unsupported and the range collapses to
    // 0. The step is still 1, not 0.
    for (WebcamProp prop : {WebcamProp::Focus, WebcamProp::Exposure, WebcamProp::WhiteBalance}) {
        const WebcamPropRange range = webcam.getPropRange(prop);
        EXPECT_FALSE(range.supported) << int(prop);
        EXPECT_FALSE(range.autoSupported) << int(prop);
        EXPECT_EQ(range.min, 0);
        EXPECT_EQ(range.max, 0);
        EXPECT_EQ(range.step, 1);
        EXPECT_EQ(range.defaultValue, 0);
    }
    const WebcamControlSupport flags = webcam.queryControlSupport();
    EXPECT_TRUE(flags.brightness && flags.contrast && flags.saturation);
    EXPECT_FALSE(flags.autofocus || flags.focus || flags.exposure || flags.exposureAuto ||
                 flags.gain || flags.whiteBalanceAuto || flags.whiteBalance || flags.sharpness ||
                 flags.backlight);
}

TEST(WebcamWithoutCamera, EveryOperationTakesItsFallback)
{
    SimWebcam cam({});
    expectNoCameraFallbacks(*cam.webcam);
    // None of the calls above, setters included, got as far as opening a device.
    EXPECT_EQ(cam.sim->openCount(), 0);
}

TEST(WebcamWithoutCamera, TheSystemCamerasFindNoDeviceAndFallBackAtOnce)
{
    // The expectations below hold only on a machine without a camera, so the test is skipped
    // elsewhere.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    WarningLog log;
    WebcamCapture capture;
    EXPECT_TRUE(capture.enumerateDevices().isEmpty());
    EXPECT_TRUE(capture.queryResolutions(0).isEmpty());
    EXPECT_TRUE(capture.queryResolutionsById("/dev/video0").isEmpty());
    EXPECT_FALSE(capture.open(0, 1280, 720, true));
    EXPECT_TRUE(log.contains("WebcamCapture: no device at index 0"));
    EXPECT_FALSE(capture.openById("/dev/video0", 1280, 720, true));
    EXPECT_FALSE(capture.applyFormat(1280, 720, true));
    EXPECT_FALSE(capture.isOpen());
    cv::Mat frame;
    EXPECT_FALSE(capture.grabBgra(frame));
    // Nothing was ever opened here, and closing must be accepted all the same, twice in a row.
    capture.close();
    capture.close();
    EXPECT_FALSE(WebcamCapture::isCameraAccessPromptPending());

    Webcam webcam(std::make_unique<WebcamCapture>());
    EXPECT_TRUE(webcam.getWebcamDevices().isEmpty());
    // Both a position and an id are given, so the failure comes from the missing device and not
    // from a missing choice. The shared fallbacks must then hold for the system backend just as
    // for the simulated one.
    webcam.index = 0;
    webcam.deviceId = "/dev/video0";
    EXPECT_FALSE(webcam.initWebcam(0));
    expectNoCameraFallbacks(webcam);
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(WebcamControls, AutofocusIsReadFromAnOpenCamera)
{
    SimulatedWebcamDevice fixed = camera("Fixed", "id-f");
    // Leaves the device with a locked focus and nothing else, while exposure and white balance
    // keep what the simulated device has by default.
    fixed.focusModes = {true, false, false};
    SimWebcam cam({fixed});
    Webcam& webcam = *cam.webcam;
    webcam.index = 0;
    // This read opens the camera and takes the answer from it. The remembered value starts as
    // true, so the false in `autofocus` proves that the device's state replaced it.
    EXPECT_FALSE(webcam.getWebcamAutofocusStatus());
    EXPECT_FALSE(webcam.autofocus);
    // The device keeps its locked focus, but the switch answers.
    EXPECT_TRUE(webcam.setWebcamAutofocusStatus(true));
    EXPECT_EQ(cam.sim->mode(WebcamModeControl::Focus), WebcamControlMode::Locked);
    EXPECT_FALSE(webcam.setWebcamFocusValue(5)); // no manual focus

    EXPECT_TRUE(webcam.setWebcamExposureAuto(false));
    EXPECT_FALSE(webcam.getWebcamExposureAuto());
    EXPECT_TRUE(webcam.setWebcamWhiteBalanceAuto(false));
    EXPECT_FALSE(webcam.getWebcamWhiteBalanceAuto());
    EXPECT_TRUE(webcam.setWebcamWhiteBalanceAuto(true));
    EXPECT_TRUE(webcam.getWebcamWhiteBalanceAuto());

    const WebcamControlSupport flags = webcam.queryControlSupport();
    EXPECT_FALSE(flags.autofocus);
    EXPECT_TRUE(flags.exposureAuto);
    EXPECT_TRUE(flags.whiteBalanceAuto);
    EXPECT_TRUE(flags.brightness && flags.contrast && flags.saturation);
    EXPECT_TRUE(webcam.getPropRange(WebcamProp::Saturation).supported);
    // Being able to switch automatic exposure does not bring a value range: the flag above is true
    // while the exposure value itself stays unsupported.
    EXPECT_FALSE(webcam.getPropRange(WebcamProp::Exposure).supported);
}

TEST(WebcamPermission, TheAccessAnswerArrivesAsAQueuedSignal)
{
    // Held by pointer so that the webcam can be destroyed halfway through the test.
    auto webcam = std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>());
    QSignalSpy spy(webcam.get(), &Webcam::cameraPermissionChanged);
    WebcamBackend::resolveCameraAccess(false);
    // The signal must not be emitted inside the call that brings the answer; it goes through the
    // event loop, so the count is 0 until events are processed.
    EXPECT_EQ(spy.count(), 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());

    // The second answer comes after the webcam is gone. Neither the call nor the event processing
    // that follows may reach the destroyed object.
    webcam.reset();
    WebcamBackend::resolveCameraAccess(true); // nobody listens any more
    QCoreApplication::processEvents();
}

// The hub is one instance for the whole process, so the flag is set back before the test ends. The
// starting values checked below also rely on no earlier test in the same process having changed
// that webcam.
TEST(WebcamHub, OwnsOneWebcamAndTheFlagThatStopMotionUsesIt)
{
    StopMotion& hub = StopMotion::instance();
    ASSERT_NE(hub.webcam(), nullptr);
    EXPECT_EQ(hub.webcam(), StopMotion::instance().webcam());
    EXPECT_FALSE(hub.usingWebcam());
    hub.setUsingWebcam(true);
    EXPECT_TRUE(hub.usingWebcam());
    hub.setUsingWebcam(false);
    // Its webcam starts with nothing chosen, at 1280 × 720 and with the adjustments neutral.
    const Webcam& webcam = *hub.webcam();
    EXPECT_EQ(webcam.index, -1);
    EXPECT_EQ(webcam.width, 1280);
    EXPECT_EQ(webcam.height, 720);
    EXPECT_EQ(webcam.colorType, 0);
    EXPECT_EQ(webcam.threshold, 128);
    EXPECT_TRUE(webcam.useMjpg);
    EXPECT_EQ(webcam.getWebcamBrightnessValue(), 128);
}

TEST(WebcamScriptedRuns, TheEnvironmentSelectsTheSimulatedCamera)
{
    // The variable is read while the webcam is constructed. It is removed straight afterwards so
    // that webcams made later in the process are not affected, and the device list asked for after
    // the removal still comes from the simulation.
    qputenv("VREL_CAMERA_BACKEND", "sim");
    Webcam webcam;
    qunsetenv("VREL_CAMERA_BACKEND");
    const QList<WebcamDevice> devices = webcam.getWebcamDevices();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices[0].name, "Simulated camera");
    webcam.index = 0;
    const QImage first = webcam.getWebcamQImage();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), QSize(1280, 720));
    const QImage second = webcam.getWebcamQImage();
    EXPECT_NE(first, second); // the picture moves from frame to frame
    EXPECT_EQ(webcam.deviceId, "sim:0");
}

} // namespace

namespace {

// A Qt message handler is a plain function and cannot capture anything, so the lines are gathered
// in a global. Each test clears it before installing the handler.
QStringList g_webcamWarnings;

// The prefix includes the colon, so the backend's "WebcamCapture:" lines are not counted. While
// this handler is installed, other messages are dropped, not passed on to the previous one.
void collectWebcamWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("Webcam:")))
        g_webcamWarnings << text;
}

} // namespace

// Live view asks for an image over and over, so a silent camera would otherwise fill the log. 25
// failed reads give one line; a successful read arms the warning again, and the 25 failures after
// the unplugging add exactly one more.
TEST(WebcamFrames, AFailedReadIsLoggedOnceUntilAFrameComesAgain)
{
    // A device that opens but delivers nothing.
    SimulatedWebcamDevice device = camera("Quiet", "q");
    device.firstFrame = {};
    SimWebcam cam({device});
    cam.webcam->index = 0;
    g_webcamWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWebcamWarnings);
    for (int tick = 0; tick < 25; ++tick)
        EXPECT_TRUE(cam.webcam->getWebcamQImage().isNull());
    EXPECT_EQ(g_webcamWarnings.size(), 1) << g_webcamWarnings.join("\n").toStdString();
    // A frame again, then a failure again: one more line.
    cam.sim->deliver(SimulatedWebcamFrame::bgra(4, 2, 16, [](int, int) { return 0xFF000000u; }));
    EXPECT_FALSE(cam.webcam->getWebcamQImage().isNull());
    cam.sim->unplug();
    for (int tick = 0; tick < 25; ++tick)
        cam.webcam->getWebcamQImage();
    // Put back before the last checks. The checks in between are of the kind that lets the test
    // run on, so this line is reached even when one of them fails.
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_webcamWarnings.size(), 2);
    EXPECT_TRUE(cam.webcam->cameraLost());
}

// A camera closed and opened again (a new resolution, live view off and on) is a new camera: its
// failed reads are told once, even when the one before it had failed and was never read again.
TEST(WebcamFrames, AReopenedCameraTellsItsOwnFailedReadOnce)
{
    SimulatedWebcamDevice device = camera("Quiet", "q");
    device.firstFrame = {};
    SimWebcam cam({device});
    cam.webcam->index = 0;
    g_webcamWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWebcamWarnings);
    // Round 1 runs at the default 1280 × 720, and rounds 2 and 3 both at 640 × 480. The third
    // warning therefore shows that reopening alone arms the message again, without any change of
    // size.
    for (int round = 1; round <= 3; ++round) {
        for (int tick = 0; tick < 25; ++tick)
            EXPECT_TRUE(cam.webcam->getWebcamQImage().isNull());
        EXPECT_EQ(g_webcamWarnings.size(), round) << g_webcamWarnings.join("\n").toStdString();
        // Only closes the camera; the first read of the next round opens it again. Nothing reads
        // after the last round, so there are three opens for 75 reads.
        cam.webcam->releaseWebcam();
        cam.webcam->width = 640;
        cam.webcam->height = 480;
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(cam.sim->openCount(), 3);
    EXPECT_EQ(g_webcamWarnings, QStringList(3, QStringLiteral("Webcam: failed to read sim frame")));
}
