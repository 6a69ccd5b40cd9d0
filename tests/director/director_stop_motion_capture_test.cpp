// A webcam capture from the request to the document: the device hub over the simulated webcam
// writes the capture files into the session's capture root, the host hands the capture to the
// session, and the session commits it as one key frame that one undo removes.
#include "frame_edit_fixture.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

struct CaptureToDocumentFixture : vktest::FrameEditFixture
{
    StopMotionSession& session = StopMotionSession::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    QTemporaryDir dir;
    std::unique_ptr<StopMotion> hub;
    std::unique_ptr<SessionCaptureLink> link;

    CaptureToDocumentFixture()
    {
        session.reset();
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].name = "Layer 1";
        d.layers[0].frames[0] = Frame();
        d.images.clear();
        d.imageGroups.clear();
        d.playhead = 0;

        SimulatedWebcamDevice device;
        device.name = "Desk camera";
        device.uniqueId = "cam-desk";
        device.formats = {{1280, 720, 30.0, true}};
        device.firstFrame =
            SimulatedWebcamFrame::bgra(1280, 720, 1280 * 4, [](int, int) { return 0xFFC06030u; });
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{device})));
        link = std::make_unique<SessionCaptureLink>(*hub);
    }
    ~CaptureToDocumentFixture() override
    {
        link.reset();
        hub.reset();
        session.reset();
    }

    void startLive()
    {
        hub->changeCameras(1);
        vktest::clock().advance(StopMotion::webcamLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
    }
};

TEST_F(CaptureToDocumentFixture, ACaptureWritesItsFilesAndAddsOneKeyThatOneUndoRemoves)
{
    const QString root = QDir(dir.path()).filePath("Scene_StopMotion");
    session.captureStore()->setRootPath(root);
    startLive();
    ASSERT_TRUE(key(0).figures.empty());

    hub->captureImage();
    EXPECT_TRUE(messages.shown.empty());
    for (const char* folder : {"Images", "Thumbs", "LiveView"})
        EXPECT_TRUE(QFileInfo::exists(root + "/" + folder + "/stopmo_0001.jpg")) << folder;
    EXPECT_EQ(keysOf(), (vktest::KeyList{0}));
    ASSERT_EQ(key(0).figures.size(), 1u);
    EXPECT_EQ(hub->imageNumber, 2);

    Undo::instance().undoIt();
    EXPECT_EQ(keysOf(), (vktest::KeyList{0}));
    EXPECT_TRUE(key(0).figures.empty());
}

TEST_F(CaptureToDocumentFixture, AnUntitledProjectCapturesIntoThePrivateTemporaryRoot)
{
    session.setTemporaryCaptureBase(QDir(dir.path()).filePath("untitled"));
    startLive();
    hub->captureImage();
    EXPECT_TRUE(messages.shown.empty());
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_FALSE(temporary.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(temporary + "/Images/stopmo_0001.jpg"));
    EXPECT_EQ(key(0).figures.size(), 1u);
    session.setTemporaryCaptureBase(QString());
}

TEST_F(CaptureToDocumentFixture, ACaptureWithoutASafeCaptureRootSaysSoAndWritesNothing)
{
    // The private folder of untitled projects is a link planted by somebody else.
    QTemporaryDir elsewhere;
    const QString planted = QDir(dir.path()).filePath("untitled");
    ASSERT_TRUE(QFile::link(elsewhere.path(), planted));
    session.setTemporaryCaptureBase(planted);
    startLive();
    hub->captureImage();
    ASSERT_GE(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.back().title, "Warning");
    EXPECT_TRUE(messages.shown.back().text.contains("capture folder"));
    EXPECT_TRUE(key(0).figures.empty());
    EXPECT_TRUE(
        QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(hub->imageNumber, 1);
    session.setTemporaryCaptureBase(QString());
}

} // namespace
