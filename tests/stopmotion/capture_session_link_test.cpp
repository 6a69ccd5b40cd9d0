// The link between the device hub and the stop-motion session and host: the capture root comes
// from the session's store, the session reads live view running from the hub the link serves,
// imported captures go to the host, and the hub shows live frames while the host does.
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

std::unique_ptr<StopMotion> linkTestHub()
{
    SimulatedWebcamDevice device;
    device.name = "Link camera";
    device.uniqueId = "cam-link";
    device.formats = {{640, 480, 30.0, true}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xFF406080u; });
    return std::make_unique<StopMotion>(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
}

struct SessionLinkFixture : ::testing::Test
{
    StopMotionSession& session = StopMotionSession::instance();
    std::unique_ptr<StopMotion> hub = linkTestHub();
    SessionCaptureLink link{*hub};

    SessionLinkFixture() { session.reset(); }
    ~SessionLinkFixture() override { session.reset(); }
};

TEST_F(SessionLinkFixture, LiveViewStartingAndStoppingSetsTheSessionFlag)
{
    EXPECT_EQ(hub->captureLink(), &link);
    // The views that follow the hub's signals find the flag already set.
    QObject context;
    std::vector<bool> seenAtSignal;
    QObject::connect(hub.get(), &StopMotion::liveViewChanged, &context,
                     [&](bool) { seenAtSignal.push_back(session.isLiveViewActive()); });
    QObject::connect(hub.get(), &StopMotion::liveViewStopped, &context,
                     [&] { seenAtSignal.push_back(session.isLiveViewActive()); });
    hub->changeCameras(1);
    EXPECT_TRUE(session.isLiveViewActive());
    vktest::clock().advance(40);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(session.isLiveViewActive());
    seenAtSignal.clear();
    hub->toggleLiveView();
    EXPECT_FALSE(session.isLiveViewActive());
    EXPECT_EQ(seenAtSignal, (std::vector<bool>{false, false}));

    seenAtSignal.clear();
    hub->toggleLiveView();
    EXPECT_EQ(seenAtSignal, std::vector<bool>{true});
    EXPECT_TRUE(session.isLiveViewActive());
    hub->disconnectAllCameras();
    EXPECT_FALSE(session.isLiveViewActive());
}

TEST_F(SessionLinkFixture, TheCaptureRootComesFromTheSessionsStore)
{
    QTemporaryDir dir;
    const QString root = QDir(dir.path()).filePath("Dog_StopMotion");
    session.captureStore()->setRootPath(root);
    link.prepareForCapture();
    EXPECT_EQ(hub->filePath, root + "/");
    for (const char* folder : {"Images", "LiveView", "Thumbs", "FullRes"})
        EXPECT_TRUE(QDir(root).exists(folder)) << folder;

    // With no root and no saved project the captures go to this run's private folder.
    session.captureStore()->setRootPath(QString());
    session.setTemporaryCaptureBase(QDir(dir.path()).filePath("untitled"));
    link.prepareForCapture();
    ASSERT_FALSE(session.temporaryCaptureRoot().isEmpty());
    EXPECT_EQ(hub->filePath, session.temporaryCaptureRoot() + "/");
    session.setTemporaryCaptureBase(QString());
}

TEST_F(SessionLinkFixture, AnImportedCaptureGoesToTheHost)
{
    QSignalSpy added(&StopMotionHost::instance(), &StopMotionHost::captureAdded);
    QImage thumbnail(128, 72, QImage::Format_RGB32);
    thumbnail.fill(Qt::darkRed);
    link.addFrame(CaptureFrame{thumbnail, "stopmo_0003.jpg"});
    ASSERT_EQ(added.count(), 1);
    // The capture as the hub handed it on: its file name and its thumbnail.
    const CaptureFrame frame = added.at(0).at(0).value<CaptureFrame>();
    EXPECT_EQ(frame.fileName, "stopmo_0003.jpg");
    EXPECT_EQ(frame.image.size(), QSize(128, 72));
    EXPECT_EQ(frame.image.pixel(5, 5), QColor(Qt::darkRed).rgb());
}

TEST_F(SessionLinkFixture, AHubGoingFirstOrALinkGoingFirstLeavesNothingDangling)
{
    {
        SessionCaptureLink second(*hub);
        EXPECT_EQ(hub->captureLink(), &second);
    }
    EXPECT_EQ(hub->captureLink(), nullptr);
}

} // namespace
