// A webcam capture from the request to the document: the device hub over the simulated webcam
// writes the capture files into the session's capture root and the capture becomes one key frame
// that one undo removes.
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
    QObject context;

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
        // The document's side of the hand-on: the capture's Images file as one key at the
        // playhead, in one undo step.
        QObject::connect(link.get(), &SessionCaptureLink::captureAdded, &context,
                         [this](const CaptureFrame& frame) {
                             const QString path = session.captureStore()->pathFor(
                                 frame.fileName, CaptureStore::Images);
                             d.importImageSequenceFromPaths({path}, QStringLiteral("Stop Motion"));
                         });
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

TEST_F(CaptureToDocumentFixture, ACaptureWithoutACaptureRootSaysSoAndWritesNothing)
{
    startLive();
    hub->captureImage();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Warning");
    EXPECT_TRUE(messages.shown[0].text.contains("capture folder"));
    EXPECT_TRUE(key(0).figures.empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(hub->imageNumber, 1);
}

} // namespace
