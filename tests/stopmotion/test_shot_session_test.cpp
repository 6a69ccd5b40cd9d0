// A test shot through the program's own link between the device hub and the stop-motion
// session: it lands in the Tests folders of the session's capture root and leaves the captures,
// the document and the store's references as they were.
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace {

// Serialises the references to bytes, so that one comparison of two snapshots catches a change in
// their number, order or content.
QByteArray storeRefs(const CaptureStore& store)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    store.writeRefsXml(writer);
    return bytes;
}

TEST(TestShotSessionTest, ATestShotLeavesTheCapturesTheDocumentAndTheStoreAlone)
{
    StopMotionSession& session = StopMotionSession::instance();
    session.reset();
    SimulatedWebcamDevice device;
    device.name = "Session camera";
    device.uniqueId = "cam-session";
    device.formats = {{640, 480, 30.0, true}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(640, 480, 640 * 4, [](int, int) { return 0xFF205080u; });
    StopMotion hub(std::make_unique<Webcam>(
        std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
    // Declared after the hub it refers to, so it is destroyed first and does not outlive it.
    SessionCaptureLink link(hub);

    QTemporaryDir dir;
    const QString root = QDir(dir.path()).filePath("Dog_StopMotion");
    session.captureStore()->setRootPath(root);
    // The slot and the image number are set before the snapshot is taken. An image number of 4
    // would show up if the test shot advanced or cleared it.
    session.captureStore()->setCameraAtAbs(7);
    hub.imageNumber = 4;
    const QByteArray refsBefore = storeRefs(*session.captureStore());

    hub.changeCameras(1);
    // Steps the clock by one live-view interval by hand; the state is then asserted, since the
    // shot below is meant to be taken from a running live view.
    vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
    ASSERT_EQ(hub.liveViewState, 2);
    // Both spies are attached only now, so their counts cover the shot and not the connecting of
    // the camera.
    QSignalSpy added(&StopMotionHost::instance(), &StopMotionHost::captureAdded);
    QSignalSpy stored(&hub, &StopMotion::updateTestShots);
    ASSERT_TRUE(hub.takeTestShot());

    EXPECT_EQ(stored.count(), 1);
    // The number is 0000 although the hub stands at image 4: test shots are numbered apart from
    // captures.
    EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath("Tests/stopmo_0000.jpg")));
    EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath("TestsThumbs/stopmo_0000.jpg")));
    EXPECT_TRUE(QFileInfo::exists(QDir(root).filePath("Tests/stopmo_tests.xml")));
    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(hub.imageNumber, 4);
    EXPECT_EQ(storeRefs(*session.captureStore()), refsBefore);
    // An absent Images folder also gives an empty list, so this holds whether or not the folder
    // was made.
    EXPECT_TRUE(QDir(QDir(root).filePath("Images")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(vktest::userMessages().shown.empty());

    // The session is a process-wide singleton, so it is reset here as well as at the start, to
    // carry nothing into the next test.
    hub.disconnectAllCameras();
    session.reset();
}

} // namespace
