// The stop-motion device hub over a simulated webcam, with time moved by the test clock: live
// view, the capture request with its refusals, screen-light delay and time lapse, camera
// switching and resolutions, the remembered webcam, and the capture import into the folders.
#include "capture/canon.h"
#include "capture/eds/eds_simulated.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/stop_motion_light.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_capture_options.h"

#include <gtest/gtest.h>

#include <climits>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

const QString kNoLiveView = QStringLiteral("Cannot capture image unless live view is active.");
const QString kNoCamera = QStringLiteral("Please start live view before capturing an image.");
const QString kNoLiveViewForTimeLapse =
    QStringLiteral("Please start live view before using time lapse.");

SimulatedWebcamDevice hubCamera(const QString& name, const QString& id,
                                std::vector<WebcamFormatCandidate> formats, QSize frame)
{
    SimulatedWebcamDevice device;
    device.name = name;
    device.uniqueId = id;
    device.formats = std::move(formats);
    device.firstFrame = SimulatedWebcamFrame::bgra(
        frame.width(), frame.height(), qsizetype(frame.width()) * 4, [frame](int x, int y) {
            // Left half orange, right half blue: a scaled copy keeps the split.
            return x < frame.width() / 2 ? 0xFFE08020u : (y % 2 ? 0xFF2050C0u : 0xFF2050C2u);
        });
    return device;
}

const std::vector<WebcamFormatCandidate> kFullHdFormats = {
    {640, 480, 30.0, false}, {1280, 720, 30.0, true}, {1920, 1080, 30.0, true}};
const std::vector<WebcamFormatCandidate> kHdFormats = {{640, 480, 30.0, false},
                                                       {1280, 720, 30.0, true}};

// The session and host as the hub sees them: a capture root, a live-picture flag, and a record
// of what it was handed.
struct RecordingLink : StopMotionCaptureLink
{
    StopMotion* hub = nullptr;
    QString root;
    bool shows = true;
    int prepared = 0;
    std::vector<CaptureFrame> frames;
    std::vector<bool> liveStates;
    std::function<void(const CaptureFrame&)> onFrame;

    void prepareForCapture() override
    {
        ++prepared;
        hub->setFilePath(root);
    }
    void addFrame(const CaptureFrame& frame) override
    {
        frames.push_back(frame);
        if (onFrame)
            onFrame(frame);
    }
    bool showsLiveView() const override { return shows; }
    void setLiveViewActive(bool active) override { liveStates.push_back(active); }
    // As the document answers while the layer a capture goes to is locked.
    bool refuses = false;
    int refusals = 0;
    bool refuseCapture() override
    {
        refusals += refuses;
        return refuses;
    }
};

// A DSLR over the simulated camera; its shots transfer nothing, the tests leave the files.
class FakeCanon : public Canon
{
public:
    explicit FakeCanon(SimulatedEdsBackend* backend = new SimulatedEdsBackend)
        : Canon(std::unique_ptr<EdsBackend>(backend)), sim(backend)
    {
        sim->shotFiles.clear();
        QImage frame(96, 64, QImage::Format_RGB32);
        frame.fill(Qt::darkCyan);
        sim->setLiveViewImage(frame);
    }
    int sessionsOpened() const { return sim->openCount; }
    int pictures() const
    {
        int shots = 0;
        for (const auto& [command, parameter] : sim->commands)
            shots += command == eds::kCmdTakePicture ||
                     (command == eds::kCmdPressShutterButton &&
                      parameter == eds::kShutterButtonCompletelyNonAF);
        return shots;
    }
    // Ticks the hub until the camera's first decoded frame is live.
    void goLive(StopMotion& hub, ManualClock& clock)
    {
        clock.advance(hub.dslrLiveViewIntervalMs);
        QDeadlineTimer deadline(10000);
        while (frameDecodePending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        clock.advance(hub.dslrLiveViewIntervalMs);
    }

    // Moves time on by `ms` in steps shorter than a live-view tick, each frame decoded before the
    // next tick, as the event loop would between ticks.
    void runLive(ManualClock& clock, int ms)
    {
        for (int done = 0; done < ms; done += 20) {
            clock.advance(std::min(20, ms - done));
            QDeadlineTimer deadline(10000);
            while (frameDecodePending() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    SimulatedEdsBackend* sim;
};

struct HubFixture : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    RecordingUserMessages& messages = vktest::userMessages();
    QTemporaryDir dir;
    SimulatedWebcamCapture* sim = nullptr;
    std::unique_ptr<StopMotion> hub;
    RecordingLink link;
    QObject context;
    QStringList events;

    explicit HubFixture(std::vector<SimulatedWebcamDevice> devices = {
                            hubCamera("Desk camera", "cam-desk", kFullHdFormats, {1920, 1080}),
                            hubCamera("Side camera", "cam-side", kHdFormats, {1280, 720})})
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(devices));
        sim = backend.get();
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(std::move(backend)));
        link.hub = hub.get();
        link.root = dir.path();
        hub->setCaptureLink(&link);
        StopMotion* h = hub.get();
        auto note = [this](const QString& what) { events << what; };
        QObject::connect(h, &StopMotion::intervalToggled, &context,
                         [note](bool on) { note(QString("intervalToggled(%1)").arg(on)); });
        QObject::connect(h, &StopMotion::liveViewChanged, &context,
                         [note](bool on) { note(QString("liveViewChanged(%1)").arg(on)); });
        QObject::connect(h, &StopMotion::liveViewStopped, &context,
                         [note] { note("liveViewStopped"); });
        QObject::connect(h, &StopMotion::newCameraSelected, &context, [note](int i, bool webcam) {
            note(QString("newCameraSelected(%1,%2)").arg(i).arg(webcam));
        });
        QObject::connect(h, &StopMotion::webcamResolutionsChanged, &context,
                         [note] { note("webcamResolutionsChanged"); });
        QObject::connect(h, &StopMotion::newWebcamResolutionSelected, &context, [note](int p) {
            note(QString("newWebcamResolutionSelected(%1)").arg(p));
        });
        QObject::connect(h, &StopMotion::updateCameraList, &context, [note](const QString& name) {
            note(QString("updateCameraList(%1)").arg(name));
        });
        QObject::connect(h, &StopMotion::intervalStarted, &context,
                         [note] { note("intervalStarted"); });
        QObject::connect(h, &StopMotion::intervalStopped, &context,
                         [note] { note("intervalStopped"); });
        QObject::connect(h, &StopMotion::newImageReady, &context,
                         [note] { note("newImageReady"); });
    }
    ~HubFixture() override
    {
        hub->setCaptureLink(nullptr);
        hub->setCanon(nullptr);
    }

    // Chooses the webcam at list index `index` and polls until its first frame is live.
    void startLive(int index = 1)
    {
        hub->changeCameras(index);
        clock.advance(StopMotion::webcamLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
        ASSERT_TRUE(hub->liveFrameValid);
        events.clear();
    }

    QString capturePath(const QString& folder, const QString& name) const
    {
        return QDir(dir.path()).filePath(folder + "/" + name);
    }
};

QSize capturedFileSize(const QString& path)
{
    return QImageReader(path).size();
}

// ---- live view -------------------------------------------------------------------------------

TEST_F(HubFixture, TheWebcamPollRunsEvery40MsAndTellsTheSessionLiveViewRuns)
{
    hub->changeCameras(1);
    EXPECT_TRUE(hub->usingWebcam());
    EXPECT_EQ(hub->liveViewState, 1);
    EXPECT_EQ(link.liveStates, std::vector<bool>{true});
    clock.advance(39);
    EXPECT_EQ(hub->liveViewState, 1);
    EXPECT_FALSE(hub->liveFrameValid);
    clock.advance(1);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_EQ(hub->liveFrame.size(), QSize(1920, 1080));
    EXPECT_TRUE(hub->lineUpOverlayAllowed);

    // A host that does not show the live picture holds the state at 3 and fetches nothing.
    link.shows = false;
    hub->liveFrame = QImage();
    clock.advance(40);
    EXPECT_EQ(hub->liveViewState, 3);
    EXPECT_TRUE(hub->liveFrame.isNull());
    link.shows = true;
    clock.advance(40);
    EXPECT_EQ(hub->liveViewState, 2);

    EXPECT_FALSE(hub->toggleLiveView());
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    EXPECT_FALSE(hub->webcam()->isOpen());
    EXPECT_EQ(link.liveStates, (std::vector<bool>{true, false}));
}

TEST_F(HubFixture, AnUnpluggedWebcamEndsLiveViewWithAMessageAndAFreshList)
{
    startLive(1);
    sim->unplug();
    clock.advance(StopMotion::webcamLiveViewIntervalMs);
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->liveFrameValid);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The webcam \"Desk camera\" is no longer available: live view stopped. Connect it "
              "again and choose it in the camera list.");
    EXPECT_TRUE(events.contains("liveViewChanged(0)"));
    EXPECT_TRUE(events.contains("updateCameraList()"));
    // Said once: the poll has stopped.
    clock.advance(StopMotion::webcamLiveViewIntervalMs * 5);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(HubFixture, SuspensionsNestAndAResumeWithNothingSuspendedIsIgnored)
{
    startLive();
    hub->setLiveViewSuspended(false);
    EXPECT_EQ(hub->liveViewSuspendCount, 0);
    EXPECT_TRUE(hub->liveViewTimer.isActive());

    hub->setLiveViewSuspended(true);
    hub->setLiveViewSuspended(true);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    hub->setLiveViewSuspended(false);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    hub->setLiveViewSuspended(false);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_EQ(hub->liveViewTimer.interval(), 40);
    EXPECT_EQ(hub->liveViewSuspendCount, 0);
}

// ---- cameras ---------------------------------------------------------------------------------

TEST_F(HubFixture, AWebcamIsSetToFullHdWhenOfferedElseToItsLargestSize)
{
    hub->changeCameras(1);
    EXPECT_EQ(hub->webcam()->width, 1920);
    EXPECT_EQ(hub->webcam()->height, 1080);
    EXPECT_TRUE(events.contains("newCameraSelected(1,1)"));
    EXPECT_EQ(events.filter("newWebcamResolutionSelected").last(),
              "newWebcamResolutionSelected(2)");

    events.clear();
    hub->changeCameras(2);
    EXPECT_EQ(hub->webcam()->deviceId, "cam-side");
    EXPECT_EQ(hub->webcam()->width, 1280);
    EXPECT_EQ(hub->webcam()->height, 720);
    EXPECT_EQ(events.filter("newWebcamResolutionSelected").last(),
              "newWebcamResolutionSelected(1)");
    // The old camera's live view went off, the new one's came on.
    EXPECT_EQ(events.first(), "liveViewStopped");
    EXPECT_EQ(events.last(), "liveViewChanged(1)");
    EXPECT_EQ(hub->liveViewState, 1);
}

TEST_F(HubFixture, ChoosingTheCameraInUseChangesNothingAndSaysNothing)
{
    startLive(1);
    const int opens = sim->openCount();
    hub->changeCameras(1);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_EQ(sim->openCount(), opens);

    // The DSLR (index N + 1 = 3) while its session is open.
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(3);
    EXPECT_TRUE(canon.isSessionOpen());
    EXPECT_EQ(canon.sessionsOpened(), 1);
    EXPECT_FALSE(hub->usingWebcam());
    events.clear();
    hub->changeCameras(3);
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    EXPECT_EQ(canon.sessionsOpened(), 1);
    hub->setCanon(nullptr);
}

TEST_F(HubFixture, ALabelWithoutThreePartsOnlyReleasesTheWebcam)
{
    startLive();
    ASSERT_TRUE(hub->webcam()->isOpen());
    hub->setWebcamResolution("1280x720");
    EXPECT_FALSE(hub->webcam()->isOpen());
    EXPECT_EQ(hub->webcam()->width, 1920);
    EXPECT_EQ(hub->webcam()->height, 1080);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
    // The next poll reopens it.
    clock.advance(40);
    EXPECT_TRUE(hub->webcam()->isOpen());
}

TEST_F(HubFixture, ARefreshWithNoCameraDropsEverythingThenListsNoName)
{
    hub->refreshCameraList();
    EXPECT_EQ(events, QStringList({"intervalToggled(0)", "liveViewChanged(0)", "liveViewStopped",
                                   "newCameraSelected(0,0)", "updateCameraList()"}));

    startLive(2);
    hub->refreshCameraList();
    EXPECT_EQ(events, QStringList({"updateCameraList(Side camera)"}));
}

TEST_F(HubFixture, AGrantedCameraAccessRestoresTheRememberedWebcamByIdThenByName)
{
    struct Case
    {
        const char* what;
        QString id;
        QString name;
        QString expectedId;
    };
    const Case cases[] = {
        {"by id", "cam-side", "Desk camera", "cam-side"},
        {"by name", "cam-unplugged", "Side camera", "cam-side"},
        {"by name without id", "", "Desk camera", "cam-desk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->disconnectAllCameras();
        events.clear();
        hub->queuePendingWebcamRestore(c.id, c.name, 640, 480);
        EXPECT_TRUE(hub->pendingWebcamRestore);
        WebcamBackend::resolveCameraAccess(true);
        QCoreApplication::processEvents();
        EXPECT_FALSE(hub->pendingWebcamRestore);
        EXPECT_TRUE(hub->usingWebcam());
        EXPECT_EQ(hub->webcam()->deviceId, c.expectedId);
        EXPECT_EQ(hub->webcam()->width, 640);
        EXPECT_EQ(hub->webcam()->height, 480);
        EXPECT_EQ(events.last(), QString("updateCameraList(%1)").arg(hub->webcam()->deviceName));
    }

    // A webcam that is not listed is forgotten silently; nothing is chosen.
    hub->disconnectAllCameras();
    hub->queuePendingWebcamRestore("gone", "Gone camera", 640, 480);
    WebcamBackend::resolveCameraAccess(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(hub->pendingWebcamRestore);
    EXPECT_FALSE(hub->usingWebcam());
    EXPECT_TRUE(messages.shown.empty());

    // Refused: the list is refreshed and the user is told how to allow it.
    WebcamBackend::resolveCameraAccess(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Camera Access");
}

// ---- capture requests ------------------------------------------------------------------------

TEST_F(HubFixture, TheThreeRefusalsAreShownThroughUserMessages)
{
    // No live view at all.
    hub->captureImage();
    hub->startInterval();
    // Live view on a camera that is then dropped: a valid frame and state 2 but no camera.
    startLive();
    hub->setUsingWebcam(false);
    hub->captureImage();
    hub->setUsingWebcam(true);

    ASSERT_EQ(messages.shown.size(), 3u);
    for (const auto& shown : messages.shown) {
        EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(shown.title, "Warning");
        EXPECT_EQ(shown.parent, nullptr);
    }
    EXPECT_EQ(messages.shown[0].text, kNoLiveView);
    EXPECT_EQ(messages.shown[1].text, kNoLiveViewForTimeLapse);
    EXPECT_EQ(messages.shown[2].text, kNoCamera);
    EXPECT_TRUE(link.frames.empty());
    EXPECT_FALSE(QFileInfo::exists(capturePath("Images", "stopmo_0001.jpg")));
}

TEST_F(HubFixture, ACaptureWithLightsWaits500MsAndTheLightsGoOffAtTheImport)
{
    startLive();
    hub->light()->setBlackCapture(true);
    hub->captureImage();
    EXPECT_TRUE(hub->light()->overlaysShown());
    clock.advance(499);
    EXPECT_TRUE(link.frames.empty());
    clock.advance(1);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_FALSE(hub->light()->overlaysShown());
}

TEST_F(HubFixture, ADslrCaptureRefusedForTheFocusCheckLeavesNoLightsUp)
{
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    EXPECT_TRUE(events.contains("newCameraSelected(3,0)"));
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    hub->light()->setScreenUseOverlay(0, true);
    canon.zoomLiveView();

    hub->captureImage();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Can't capture an image with focus check on.\nPlease "
                                      "click the Check button in the Settings tab.");
    EXPECT_FALSE(hub->light()->overlaysShown());
    EXPECT_EQ(canon.pictures(), 0);

    // With the focus check off the shutter is released once the lights are up.
    canon.zoomLiveView();
    hub->captureImage();
    EXPECT_EQ(canon.pictures(), 0);
    EXPECT_TRUE(hub->light()->overlaysShown());
    clock.advance(StopMotion::lightDelayMs);
    EXPECT_EQ(canon.pictures(), 1);
    EXPECT_TRUE(hub->light()->overlaysShown());
    EXPECT_EQ(hub->tempJpgPath, QDir(dir.path()).filePath("temp.jpg"));
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

// A refused shutter release brings no picture: the capture ends at once with the camera's
// reason, whether the shutter goes at once or after the live-view speed went back, and a time
// lapse it belonged to stops and says so instead of stalling unattended. The press is refused
// and the release taken, as the camera library answers a camera that cannot take the shot.
TEST_F(HubFixture, AShotTheDslrRefusesIsToldWithItsReasonAndStopsATimeLapse)
{
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    ASSERT_EQ(canon.getAvailableShutterSpeeds(), eds::kOk);
    ASSERT_EQ(canon.setShutterSpeed("1/125", true), eds::kOk);
    canon.sim->refusedCommands = {
        {{eds::kCmdPressShutterButton, eds::kShutterButtonCompletelyNonAF}, eds::kErrDeviceBusy}};
    const QString refusal = "The camera refused to take the picture: it is busy. Check that it "
                            "can focus and that no menu is open on it, then try again.";

    struct Case
    {
        const char* what;
        int liveViewOffset;
        bool timeLapse;
    };
    const Case cases[] = {
        {"a capture", 0, false},
        {"a capture released after the user's speed went back", 1, false},
        {"a time lapse", 0, true},
    };
    int pictures = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canon.goLive(*hub, clock);
        ASSERT_TRUE(hub->liveFrameValid);
        messages.shown.clear();
        canon.setLiveViewOffset(c.liveViewOffset);
        if (c.timeLapse) {
            hub->toggleInterval(true);
            hub->captureImage();
            ASSERT_TRUE(hub->intervalRunning);
            events.clear();
            canon.runLive(clock, hub->intervalSeconds * 1000);
        } else {
            events.clear();
            hub->captureImage();
        }
        clock.advance(Canon::shutterRestoreSettleMs);
        EXPECT_EQ(canon.pictures(), ++pictures);
        EXPECT_FALSE(hub->dslrCaptureUnderWay());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "Camera");
        EXPECT_EQ(messages.shown[0].text,
                  c.timeLapse ? refusal + " The time lapse was stopped." : refusal);
        EXPECT_TRUE(link.frames.empty());
        // Live view goes on for the next try.
        EXPECT_EQ(hub->liveViewState, 2);
        EXPECT_TRUE(hub->liveViewTimer.isActive());
        if (c.timeLapse) {
            // The controls hear of the end, though the interval had already fired.
            EXPECT_FALSE(hub->intervalRunning);
            EXPECT_EQ(events.filter("interval"), QStringList{"intervalStopped"});
            clock.advance(hub->intervalSeconds * 1000 * 3);
            EXPECT_EQ(canon.pictures(), pictures);
            EXPECT_EQ(messages.shown.size(), 1u);
            hub->toggleInterval(false);
        }
    }

    // Once the camera takes shots again, the next capture comes in.
    canon.sim->refusedCommands.clear();
    canon.setLiveViewOffset(0);
    canon.goLive(*hub, clock);
    messages.shown.clear();
    hub->captureImage();
    EXPECT_TRUE(hub->dslrCaptureUnderWay());
    EXPECT_TRUE(messages.shown.empty());
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

// The DSLR's live frames are decoded away from the window, and a frame can take longer than a
// tick: the tick that comes meanwhile has nothing new, yet live view is as live as before.
TEST_F(HubFixture, ADslrTickWhileItsFrameIsStillDecodingLeavesLiveViewLive)
{
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    // The last tick asked for the next frame, still decoding: no event has run since.
    ASSERT_TRUE(canon.frameDecodePending());
    clock.advance(hub->dslrLiveViewIntervalMs * 3);
    EXPECT_TRUE(hub->liveFrameValid);
    EXPECT_EQ(hub->liveViewState, 2);

    messages.shown.clear();
    hub->captureImage();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(canon.pictures(), 1);
    EXPECT_TRUE(hub->dslrCaptureUnderWay());
    hub->disconnectAllCameras();
    hub->setCanon(nullptr);
}

// A time lapse whose shot falls due while live view has no frame to take (the live picture
// hidden, a frame the camera could not send, one still decoding) goes on: the shot is taken
// with the next live frame, without a box that an unattended run would pile up. Live view
// switched off meanwhile ends the series, as a tick after it went off does.
TEST_F(HubFixture, ATimeLapseShotDueWithoutALiveFrameIsTakenWithTheNext)
{
    enum class Gap { Hidden, NotSent, Decoding, LiveViewOff };
    struct Case
    {
        const char* what;
        Gap gap;
    };
    const Case cases[] = {
        {"the live picture hidden", Gap::Hidden},
        {"a frame the camera could not send", Gap::NotSent},
        {"a frame still decoding at the interval", Gap::Decoding},
        {"live view switched off while the shot waits", Gap::LiveViewOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCanon canon;
        hub->setCanon(&canon);
        hub->changeCameras(-1);
        canon.goLive(*hub, clock);
        canon.runLive(clock, hub->dslrLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
        hub->toggleInterval(true);
        hub->captureImage();
        ASSERT_TRUE(hub->intervalRunning);
        messages.shown.clear();
        events.clear();
        const int interval = hub->intervalSeconds * 1000;

        switch (c.gap) {
        case Gap::Hidden:
        case Gap::LiveViewOff:
            link.shows = false;
            canon.runLive(clock, interval);
            break;
        case Gap::NotSent:
            canon.sim->evfResult = eds::kErrDeviceBusy;
            canon.runLive(clock, interval);
            break;
        case Gap::Decoding:
            // No event runs for the whole interval: every tick finds the frame still decoding.
            clock.advance(interval);
            break;
        }
        if (c.gap == Gap::Decoding) {
            EXPECT_EQ(canon.pictures(), 1);
        } else {
            EXPECT_EQ(canon.pictures(), 0);
            EXPECT_TRUE(hub->intervalRunning);
            EXPECT_TRUE(events.filter("interval").isEmpty());
            if (c.gap == Gap::LiveViewOff) {
                hub->toggleLiveView();
                EXPECT_FALSE(hub->intervalRunning);
                EXPECT_EQ(events.filter("interval"), QStringList{"intervalStopped"});
                link.shows = true;
                canon.runLive(clock, interval * 2);
                EXPECT_EQ(canon.pictures(), 0);
            } else {
                link.shows = true;
                canon.sim->evfResult = eds::kOk;
                canon.runLive(clock, hub->dslrLiveViewIntervalMs * 3);
                EXPECT_EQ(canon.pictures(), 1);
                EXPECT_TRUE(hub->intervalRunning);
            }
        }
        EXPECT_TRUE(messages.shown.empty());
        hub->disconnectAllCameras();
        hub->toggleInterval(false);
        hub->setCanon(nullptr);
        link.shows = true;
    }
}

// A DSLR that goes away under live view, a time lapse or a shot is said to be gone, as a
// webcam is, however the loss is learned; one set aside while nothing ran on it needs no word.
TEST_F(HubFixture, ADslrThatGoesAwayOrPowersDownIsToldAndEndsItsTimeLapse)
{
    const QString gone = "The camera \"Canon EOS 90D\" is no longer available: live view stopped. "
                         "Switch it on or connect it again, then choose it in the camera list.";
    const QString asleep =
        "The camera \"Canon EOS 90D\" is about to switch itself off: live view stopped.";
    const QString stopped = " The time lapse was stopped.";
    enum class Loss { SwitchedOff, Unplugged, PoweringDown };
    struct Case
    {
        const char* what;
        Loss loss;
        bool liveView;
        bool timeLapse;
        QString expected; // empty: no message
    };
    const Case cases[] = {
        {"switched off in live view", Loss::SwitchedOff, true, false, gone},
        {"switched off during a time lapse", Loss::SwitchedOff, true, true, gone + stopped},
        {"unplugged, found at a refresh", Loss::Unplugged, true, false, gone},
        {"unplugged during a time lapse", Loss::Unplugged, true, true, gone + stopped},
        {"powering down in live view", Loss::PoweringDown, true, false, asleep},
        {"powering down during a time lapse", Loss::PoweringDown, true, true, asleep + stopped},
        {"switched off while idle", Loss::SwitchedOff, false, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCanon canon;
        hub->setCanon(&canon);
        hub->changeCameras(-1);
        canon.goLive(*hub, clock);
        ASSERT_EQ(hub->liveViewState, 2);
        if (!c.liveView)
            hub->toggleLiveView();
        if (c.timeLapse) {
            hub->toggleInterval(true);
            hub->captureImage();
            ASSERT_TRUE(hub->intervalRunning);
        }
        messages.shown.clear();
        events.clear();

        switch (c.loss) {
        case Loss::SwitchedOff:
        case Loss::PoweringDown: {
            EdsEvent event;
            event.kind = EdsEvent::State;
            event.event = c.loss == Loss::SwitchedOff ? eds::kStateEventShutdown
                                                      : eds::kStateEventWillSoonShutDown;
            canon.sim->pendingEvents << event;
            clock.advance(Canon::eventPollMs);
            break;
        }
        case Loss::Unplugged:
            canon.sim->cameras.clear();
            hub->refreshCameraList();
            break;
        }

        EXPECT_EQ(hub->liveViewState, 0);
        EXPECT_FALSE(hub->liveViewTimer.isActive());
        EXPECT_FALSE(hub->intervalRunning);
        EXPECT_FALSE(hub->intervalTimer.isActive());
        if (c.timeLapse) {
            EXPECT_TRUE(events.contains("intervalStopped"));
        }
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].title, "Camera");
            EXPECT_EQ(messages.shown[0].text, c.expected);
        }
        // Said once: nothing is left running to say it again.
        clock.advance(hub->intervalSeconds * 1000 * 2);
        EXPECT_EQ(messages.shown.size(), c.expected.isEmpty() ? 0u : 1u);
        hub->disconnectAllCameras();
        hub->setCanon(nullptr);
    }
}

// A webcam that cannot be opened leaves live view off, with the reason, said once; it is not
// built again at every tick of a poll that shows nothing.
TEST(HubWebcamOpen, AWebcamThatCannotBeOpenedEndsLiveViewWithItsReasonOnce)
{
    SimulatedWebcamDevice stubborn =
        hubCamera("Stubborn camera", "cam-stubborn", kHdFormats, {1280, 720});
    stubborn.refusesOpen = true;
    SimulatedWebcamDevice formatless =
        hubCamera("Odd camera", "cam-odd", {{0, 0, 30.0, false}}, {1280, 720});
    // Opens, then fails before its first frame, as a camera held by another program does.
    SimulatedWebcamDevice held = hubCamera("Held camera", "cam-held", kHdFormats, {0, 0});
    struct Case
    {
        const char* what;
        SimulatedWebcamDevice device;
        QString failsAfterOpening; // the system's words; empty: fails at the open
        QString expected;
    };
    const Case cases[] = {
        {"refuses to open", stubborn, "",
         "The webcam \"Stubborn camera\" could not be started: device refused to open. Live view "
         "stopped."},
        {"no usable format", formatless, "",
         "The webcam \"Odd camera\" could not be started: it offers no picture format that can be "
         "used. Live view stopped."},
        {"fails before its first frame", held, "Device or resource busy.",
         "The webcam \"Held camera\" could not be started: Device or resource busy. Live view "
         "stopped."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        struct Fixture : HubFixture
        {
            explicit Fixture(SimulatedWebcamDevice device) : HubFixture({std::move(device)}) {}
            void TestBody() override {}
        } f(c.device);
        f.hub->changeCameras(1);
        ASSERT_EQ(f.hub->liveViewState, 1);
        f.events.clear();
        f.clock.advance(StopMotion::webcamLiveViewIntervalMs);
        if (!c.failsAfterOpening.isEmpty()) {
            ASSERT_EQ(f.hub->liveViewState, 1);
            ASSERT_TRUE(f.messages.shown.empty());
            f.sim->fail(c.failsAfterOpening);
            f.clock.advance(StopMotion::webcamLiveViewIntervalMs);
        }
        EXPECT_EQ(f.hub->liveViewState, 0);
        EXPECT_FALSE(f.hub->liveViewTimer.isActive());
        EXPECT_FALSE(f.hub->webcam()->isOpen());
        EXPECT_EQ(f.events.filter("liveView"),
                  QStringList({"liveViewStopped", "liveViewChanged(0)"}));
        EXPECT_EQ(f.link.liveStates, (std::vector<bool>{true, false}));
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].title, "Camera");
        EXPECT_EQ(f.messages.shown[0].text, c.expected);
        f.clock.advance(StopMotion::webcamLiveViewIntervalMs * 10);
        EXPECT_EQ(f.messages.shown.size(), 1u);
        f.messages.shown.clear();
    }
}

// A webcam that opens and never sends a picture (held elsewhere, or hung) does not leave a
// blank live view reading as on for ever.
TEST(HubWebcamOpen, AWebcamThatSendsNoPictureEndsLiveViewAfterItsStartTimeout)
{
    struct Fixture : HubFixture
    {
        Fixture() : HubFixture({hubCamera("Silent camera", "cam-silent", kHdFormats, {0, 0})}) {}
        void TestBody() override {}
    } f;
    f.hub->changeCameras(1);
    f.clock.advance(StopMotion::webcamStartTimeoutMs - StopMotion::webcamLiveViewIntervalMs);
    ASSERT_TRUE(f.hub->webcam()->isOpen());
    EXPECT_EQ(f.hub->liveViewState, 1);
    EXPECT_TRUE(f.messages.shown.empty());
    f.clock.advance(StopMotion::webcamLiveViewIntervalMs);
    EXPECT_EQ(f.hub->liveViewState, 0);
    EXPECT_FALSE(f.hub->liveViewTimer.isActive());
    EXPECT_FALSE(f.hub->webcam()->isOpen());
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text,
              "The webcam \"Silent camera\" sent no picture: live view stopped. Check that no "
              "other program is using it, then start live view again.");

    // A camera that is merely slow to start is left to start.
    f.messages.shown.clear();
    f.hub->toggleLiveView();
    f.clock.advance(StopMotion::webcamStartTimeoutMs / 2);
    f.sim->deliver(
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xFF102030u; }));
    f.clock.advance(StopMotion::webcamStartTimeoutMs);
    EXPECT_EQ(f.hub->liveViewState, 2);
    EXPECT_TRUE(f.messages.shown.empty());
}

// ---- time lapse ------------------------------------------------------------------------------

TEST_F(HubFixture, TheFirstRequestStartsTheTimeLapseAndOneDuringTheWaitStopsIt)
{
    startLive();
    hub->toggleInterval(true);
    events.clear();
    hub->captureImage();
    EXPECT_TRUE(hub->intervalRunning);
    EXPECT_TRUE(hub->intervalTimer.isActive());
    EXPECT_TRUE(hub->countdownTimer.isActive());
    EXPECT_EQ(hub->countdownTimer.interval(), 100);
    EXPECT_EQ(events, QStringList({"intervalStarted"}));
    EXPECT_TRUE(link.frames.empty());
    clock.advance(4000);
    EXPECT_EQ(hub->intervalRemainingMs(), 6000);

    hub->captureImage();
    EXPECT_FALSE(hub->intervalRunning);
    EXPECT_FALSE(hub->intervalTimer.isActive());
    EXPECT_FALSE(hub->countdownTimer.isActive());
    EXPECT_EQ(events, QStringList({"intervalStarted", "intervalStopped"}));
    clock.advance(20000);
    EXPECT_TRUE(link.frames.empty());
}

TEST_F(HubFixture, EachIntervalCapturesAndRestartsWithoutReview)
{
    startLive();
    hub->setReviewTime(3);
    hub->toggleInterval(true);
    hub->captureImage();
    clock.advance(10000);
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_FALSE(hub->reviewTimer.isActive());
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    EXPECT_TRUE(hub->intervalTimer.isActive());
    clock.advance(10000);
    EXPECT_EQ(link.frames.size(), 2u);
    EXPECT_EQ(link.frames[1].fileName, "stopmo_0002.jpg");
}

TEST_F(HubFixture, AnIntervalOfZeroFiresAtOnceWithoutTheCountdown)
{
    startLive();
    hub->setIntervalAmount(0);
    hub->toggleInterval(true);
    // Time lapse switched off after the first capture, so that it does not go on for ever.
    link.onFrame = [this](const CaptureFrame&) { hub->toggleInterval(false); };
    hub->captureImage();
    EXPECT_TRUE(hub->intervalTimer.isActive());
    EXPECT_FALSE(hub->countdownTimer.isActive());
    EXPECT_TRUE(link.frames.empty());
    clock.advance(0);
    EXPECT_EQ(link.frames.size(), 1u);
}

TEST_F(HubFixture, ATickAfterLiveViewWentOffStopsTheTimeLapseAndALaterStopSaysNothing)
{
    startLive();
    hub->toggleInterval(true);
    hub->captureImage();
    hub->toggleLiveView();
    events.clear();
    clock.advance(10000);
    EXPECT_FALSE(hub->intervalRunning);
    EXPECT_EQ(events, QStringList({"intervalStopped"}));
    EXPECT_TRUE(link.frames.empty());

    hub->stopInterval();
    EXPECT_EQ(events, QStringList({"intervalStopped"}));
}

// A capture the document refuses (the layer it would go to is locked) is refused before the
// shutter: whichever way it is asked for, no light stays up, the camera never fires, nothing is
// written in the capture folders, a time lapse ends, and only the document speaks (it names the
// lock); live view goes on.
TEST(HubRefusedCapture, ALockedLayerTakesNoPhotoAndFilesNothing)
{
    struct Fixture : HubFixture
    {
        void TestBody() override {}
        // Everything in the capture root, folders and files.
        QStringList filed() const
        {
            QStringList entries;
            QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                entries << it.next();
            entries.sort();
            return entries;
        }
        // What had been captured when the document began to refuse.
        std::size_t framesAtLock = 0;
        QStringList filedAtLock;
        int preparedAtLock = 0;
        int numberAtLock = 0;
        void lock()
        {
            link.refuses = true;
            framesAtLock = link.frames.size();
            filedAtLock = filed();
            preparedAtLock = link.prepared;
            numberAtLock = hub->imageNumber;
        }
    };
    struct Row
    {
        const char* name;
        bool dslr;
        // Asks for the capture; the document refuses from `Fixture::lock` on.
        std::function<void(Fixture&)> shoot;
    };
    const Row rows[] = {
        {"the capture button", false,
         [](Fixture& f) {
             f.lock();
             f.hub->captureImage();
         }},
        {"locked while the lights come up", false,
         [](Fixture& f) {
             f.hub->light()->setBlackCapture(true);
             f.hub->captureImage();
             f.lock();
             f.clock.advance(StopMotion::lightDelayMs);
         }},
        {"starting a time lapse", false,
         [](Fixture& f) {
             f.hub->toggleInterval(true);
             f.lock();
             f.hub->startInterval();
             f.clock.advance(f.hub->intervalSeconds * 1000);
             EXPECT_TRUE(f.events.contains("intervalStopped"));
         }},
        {"locked during a time lapse", false,
         [](Fixture& f) {
             f.hub->toggleInterval(true);
             f.hub->captureImage();
             ASSERT_TRUE(f.hub->intervalRunning);
             f.lock();
             f.clock.advance(f.hub->intervalSeconds * 1000);
             f.clock.advance(f.hub->intervalSeconds * 1000);
             EXPECT_EQ(f.events.filter("interval"),
                       QStringList({"intervalToggled(1)", "intervalStarted", "intervalStopped"}));
         }},
        {"the DSLR", true,
         [](Fixture& f) {
             f.lock();
             f.hub->captureImage();
         }},
        {"the DSLR, locked while the lights come up", true,
         [](Fixture& f) {
             f.hub->light()->setBlackCapture(true);
             f.hub->captureImage();
             f.lock();
             f.clock.advance(StopMotion::lightDelayMs);
         }},
        {"the DSLR's own shutter button", true,
         [](Fixture& f) {
             f.lock();
             f.hub->capturedImage = QImage(600, 400, QImage::Format_RGB32);
             f.hub->capturedImage.fill(Qt::darkRed);
             f.hub->directDslrImage();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        std::unique_ptr<FakeCanon> canon;
        if (row.dslr) {
            canon = std::make_unique<FakeCanon>();
            f.hub->setCanon(canon.get());
            f.hub->changeCameras(-1);
            canon->goLive(*f.hub, f.clock);
            ASSERT_EQ(f.hub->liveViewState, 2);
            f.events.clear();
        } else {
            f.startLive();
        }
        row.shoot(f);

        EXPECT_GT(f.link.refusals, 0);
        EXPECT_EQ(f.link.frames.size(), f.framesAtLock);
        EXPECT_EQ(f.filed(), f.filedAtLock);
        EXPECT_EQ(f.link.prepared, f.preparedAtLock)
            << "the capture folders are not even brought up to date";
        EXPECT_EQ(f.hub->imageNumber, f.numberAtLock) << "no number is used up";
        if (canon) {
            EXPECT_EQ(canon->pictures(), 0) << "the shutter is never released";
        }
        EXPECT_FALSE(f.hub->light()->overlaysShown());
        EXPECT_FALSE(f.hub->intervalRunning);
        EXPECT_FALSE(f.hub->dslrCaptureUnderWay());
        EXPECT_FALSE(f.hub->overlayCaptureTimer.isActive());
        EXPECT_TRUE(f.messages.shown.empty());
        EXPECT_EQ(f.hub->liveViewState, 2);
        EXPECT_TRUE(f.hub->liveViewTimer.isActive());
        if (canon) {
            f.hub->disconnectAllCameras();
            f.hub->setCanon(nullptr);
        }
    }
}

// ---- the import ------------------------------------------------------------------------------

TEST_F(HubFixture, ImageNumbersNameTheFilesInEveryFolder)
{
    startLive();
    struct Case
    {
        int number;
        const char* name;
    };
    for (const Case c : {Case{7, "stopmo_0007.jpg"}, Case{12345, "stopmo_12345.jpg"}}) {
        SCOPED_TRACE(c.name);
        hub->imageNumber = c.number;
        hub->captureImage();
        ASSERT_FALSE(link.frames.empty());
        EXPECT_EQ(link.frames.back().fileName, c.name);
        for (const char* folder : {"Images", "Thumbs", "LiveView"})
            EXPECT_TRUE(QFileInfo::exists(capturePath(folder, c.name))) << folder;
        EXPECT_FALSE(QFileInfo::exists(capturePath("FullRes", c.name)));
        EXPECT_EQ(hub->imageNumber, c.number + 1);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(HubFixture, AFullHdFrameGivesThreeSizesAndAThumbnail72High)
{
    startLive();
    QStringList order;
    QObject::connect(hub.get(), &StopMotion::newImageReady, &context, [&] { order << "ready"; });
    link.onFrame = [&](const CaptureFrame&) { order << "handed on"; };
    hub->captureImage();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(order, QStringList({"handed on", "ready"}));
    const QString name = "stopmo_0001.jpg";
    EXPECT_EQ(capturedFileSize(capturePath("Images", name)), QSize(1920, 1080));
    EXPECT_EQ(capturedFileSize(capturePath("Thumbs", name)), QSize(128, 72));
    EXPECT_EQ(capturedFileSize(capturePath("LiveView", name)), QSize(1280, 720));
    EXPECT_EQ(hub->capturedImage.size(), QSize(1280, 720));
    EXPECT_EQ(link.frames[0].image.size(), QSize(128, 72));
    EXPECT_TRUE(hub->lineUpFrameValid);
    EXPECT_EQ(hub->lineUpFrame.size(), QSize(1920, 1080));
    // The picture itself was written, not a blank: orange on the left, blue on the right.
    const QImage written(capturePath("Images", name));
    EXPECT_GT(qRed(written.pixel(100, 500)), 180);
    EXPECT_GT(qBlue(written.pixel(1800, 500)), 150);
}

TEST_F(HubFixture, AnHdFrameIsStoredUnscaledInLiveView)
{
    startLive(2);
    hub->captureImage();
    ASSERT_EQ(link.frames.size(), 1u);
    const QString name = "stopmo_0001.jpg";
    EXPECT_EQ(capturedFileSize(capturePath("Images", name)), QSize(1280, 720));
    EXPECT_EQ(capturedFileSize(capturePath("LiveView", name)), QSize(1280, 720));
    EXPECT_EQ(capturedFileSize(capturePath("Thumbs", name)), QSize(128, 72));
    EXPECT_EQ(link.frames[0].image.height(), 72);
    EXPECT_EQ(hub->capturedImage.size(), QSize(1280, 720));
}

TEST_F(HubFixture, AReviewHoldsTheCaptureForItsSecondsThenLiveViewResumes)
{
    startLive();
    hub->setReviewTime(3);
    hub->captureImage();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(hub->liveViewState, 3);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    clock.advance(2999);
    EXPECT_EQ(hub->liveViewState, 3);
    clock.advance(1);
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
}

TEST_F(HubFixture, ACaptureWithoutACaptureRootSaysSoAndWritesNothing)
{
    startLive();
    link.root.clear();
    hub->captureImage();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(hub->imageNumber, 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(hub->liveViewState, 2);
}

TEST_F(HubFixture, ACaptureNeverReplacesAnEarlierCapturesPicture)
{
    // The count is at a number whose picture is there (another run's, or a count that wrapped
    // from the largest int): the capture takes the next free number and leaves the file alone.
    startLive();
    QDir(dir.path()).mkpath("Images");
    QDir(dir.path()).mkpath("Thumbs");
    for (const char* name : {"Images/stopmo_0001.jpg", "Thumbs/stopmo_0002.png"}) {
        QFile earlier(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier capture");
    }
    hub->imageNumber = INT_MAX;
    hub->captureImage();
    hub->captureImage();
    ASSERT_EQ(link.frames.size(), 2u);
    QFile earlier(capturePath("Images", "stopmo_0001.jpg"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier capture"));
    EXPECT_TRUE(QFileInfo::exists(capturePath("Images", "stopmo_2147483647.jpg")));
    EXPECT_TRUE(QFileInfo::exists(capturePath("Images", "stopmo_0003.jpg")));
    EXPECT_EQ(hub->imageNumber, 4);
}

TEST_F(HubFixture, AnImagesFileThatCannotBeWrittenEndsTheImportWithAMessage)
{
    startLive();
    hub->setReviewTime(3);
    // "Images" is a file, so no capture can be written into it.
    QFile blocker(QDir(dir.path()).filePath("Images"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    hub->captureImage();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains("stopmo_0001.jpg"));
    EXPECT_TRUE(link.frames.empty());
    EXPECT_EQ(hub->imageNumber, 1);
    EXPECT_FALSE(hub->capturedImage.isNull());
    EXPECT_FALSE(QFileInfo::exists(capturePath("Thumbs", "stopmo_0001.jpg")));
    // No review follows: live view goes on.
    EXPECT_EQ(hub->liveViewState, 2);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
}

// The thumbnail and the LiveView copy only spare decoding later: a capture whose copies cannot
// be written is still made and handed on, and the person hears of it once until the copies
// can be written again, not once per capture of a time lapse.
TEST_F(HubFixture, AThumbnailOrLiveViewCopyThatCannotBeWrittenIsToldOnceAndTheCaptureKept)
{
    startLive();
    for (const char* folder : {"Thumbs", "LiveView"}) {
        SCOPED_TRACE(folder);
        messages.shown.clear();
        link.frames.clear();
        const QString blockerPath = QDir(dir.path()).filePath(folder);
        QDir(blockerPath).removeRecursively();
        QFile blocker(blockerPath);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        const int first = hub->imageNumber;
        const QString firstName = QString("stopmo_%1.jpg").arg(first, 4, 10, QChar('0'));
        hub->captureImage();
        hub->captureImage();
        ASSERT_EQ(link.frames.size(), 2u);
        EXPECT_TRUE(QFileInfo::exists(capturePath("Images", firstName)));
        EXPECT_EQ(hub->imageNumber, first + 2);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QString("Part of the capture could not be written to \"%1\". Check that the "
                          "disk has room and the folder can be written to.")
                      .arg(QDir::toNativeSeparators(capturePath(folder, firstName))));

        // Writable again, then blocked again: said again.
        ASSERT_TRUE(QFile::remove(blockerPath));
        hub->captureImage();
        EXPECT_EQ(messages.shown.size(), 1u);
        ASSERT_TRUE(QDir(blockerPath).removeRecursively());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        hub->captureImage();
        EXPECT_EQ(messages.shown.size(), 2u);
        ASSERT_TRUE(QFile::remove(blockerPath));
        hub->captureImage();
        EXPECT_EQ(messages.shown.size(), 2u);
    }
}

TEST_F(HubFixture, ADslrShotMovesTheCamerasOwnFilesIntoFullRes)
{
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);

    struct Case
    {
        const char* what;
        QString rawExtension; // empty: a JPEG-only shot
        bool liveFrameValid;
    };
    // A shot with no live frame to go with it is the camera's own button's (next test).
    const Case cases[] = {{"jpeg and raw", "cr2", true}, {"jpeg only", "", true}};
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->captureImage();
        ASSERT_EQ(canon.pictures(), number);
        // What the camera layer leaves behind before it says the shot is there.
        canon.rawExtension = c.rawExtension;
        auto writeTemp = [&](const QString& name, const QByteArray& bytes) {
            QFile file(QDir(dir.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        writeTemp("temp.jpg", "camera jpeg");
        if (!c.rawExtension.isEmpty())
            writeTemp("temp." + c.rawExtension, "camera raw");
        hub->capturedImage = QImage(600, 400, QImage::Format_RGB32);
        hub->capturedImage.fill(Qt::darkRed);
        hub->directDslrImage();

        const QString name = QString("stopmo_%1").arg(number, 4, 10, QChar('0'));
        ASSERT_EQ(link.frames.size(), std::size_t(number));
        EXPECT_EQ(link.frames.back().fileName, name + ".jpg");
        EXPECT_EQ(capturedFileSize(capturePath("Images", name + ".jpg")), QSize(600, 400));
        EXPECT_EQ(capturedFileSize(capturePath("Thumbs", name + ".jpg")), QSize(108, 72));
        // The camera's own files, byte for byte, and the temporary ones gone.
        QFile fullJpeg(capturePath("FullRes", name + ".jpg"));
        ASSERT_TRUE(fullJpeg.open(QIODevice::ReadOnly));
        EXPECT_EQ(fullJpeg.readAll(), "camera jpeg");
        EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("temp.jpg")));
        if (!c.rawExtension.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(capturePath("FullRes", name + "." + c.rawExtension)));
            EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("temp." + c.rawExtension)));
        }
        // The live frame at the shot (96 × 64 from the camera's live view) goes to LiveView.
        EXPECT_EQ(QFileInfo::exists(capturePath("LiveView", name + ".jpg")), c.liveFrameValid);
        if (c.liveFrameValid) {
            EXPECT_EQ(capturedFileSize(capturePath("LiveView", name + ".jpg")), QSize(96, 64));
        }
        // The picture stays as the camera layer decoded it.
        EXPECT_EQ(hub->capturedImage.size(), QSize(600, 400));
        ++number;
    }
    EXPECT_EQ(QDir(QDir(dir.path()).filePath("FullRes")).entryList(QDir::Files).size(), 3);
    // The live-view timeout starts again after an import that found live view running.
    EXPECT_TRUE(hub->dslrLiveViewTimeoutTimer.isActive());
    EXPECT_TRUE(messages.shown.empty());
    hub->disconnectAllCameras();
}

// A shot taken with the camera's own shutter button, after a capture made in the program: its
// LiveView file is the live frame of that moment, or none without one, never the previous
// capture's picture (which the line-up shows after a capture).
TEST_F(HubFixture, ACameraButtonShotGetsTheLiveFrameOfItsMomentOrNoLiveViewFile)
{
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    auto shoot = [&] {
        QFile file(QDir(dir.path()).filePath("temp.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("camera jpeg");
        file.close();
        hub->capturedImage = QImage(600, 400, QImage::Format_RGB32);
        hub->capturedImage.fill(Qt::darkRed);
        hub->directDslrImage();
    };
    hub->captureImage();
    ASSERT_EQ(canon.pictures(), 1);
    shoot();
    ASSERT_EQ(link.frames.size(), 1u);
    // The session's line-up now shows the capture just made.
    hub->lineUpFrame = QImage(320, 200, QImage::Format_RGB32);
    hub->lineUpFrameValid = true;

    struct Case
    {
        const char* what;
        bool liveFrameValid;
    };
    const Case cases[] = {{"no live frame", false}, {"a new live frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->liveFrame = QImage(48, 32, QImage::Format_RGB32);
        hub->liveFrame.fill(Qt::darkGreen);
        hub->liveFrameValid = c.liveFrameValid;
        const std::size_t before = link.frames.size();
        shoot();
        ASSERT_EQ(link.frames.size(), before + 1);
        const QString liveView = capturePath("LiveView", link.frames.back().fileName);
        EXPECT_EQ(QFileInfo::exists(liveView), c.liveFrameValid);
        if (c.liveFrameValid) {
            EXPECT_EQ(capturedFileSize(liveView), QSize(48, 32));
        }
    }
    hub->disconnectAllCameras();
}

// With chroma key on, the keyed line-up follows the picture a capture put in place, while the
// DSLR's picture is still on its way (the document moves the camera on only once it is in).
TEST_F(HubFixture, TheKeyedLineUpShowsThePictureACaptureJustTook)
{
    StopMotionCaptureOptions options{nullptr};
    options.setHub(hub.get());
    options.setChromaKeyEnabled(true);
    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    // The line-up of an earlier capture, keyed once.
    hub->lineUpFrame = QImage(200, 100, QImage::Format_RGB32);
    hub->lineUpFrame.fill(Qt::red);
    hub->lineUpFrameValid = true;
    ASSERT_EQ(options.lineUpDisplayImage().size(), QSize(200, 100));

    hub->captureImage();
    ASSERT_EQ(canon.pictures(), 1);
    // The live frame at the shot: 96 × 64 and dark cyan, far from the green key, so whole.
    const QImage& shown = options.lineUpDisplayImage();
    EXPECT_EQ(shown.size(), QSize(96, 64));
    EXPECT_EQ(shown.pixel(10, 10), hub->liveFrame.pixel(10, 10) | 0xFF000000u);
    options.setHub(nullptr);
    hub->disconnectAllCameras();
}

// While the lights come up for a capture, a second request (a double press of Enter) takes no
// second picture, and time lapse puts no light up at all.
TEST_F(HubFixture, NoSecondCaptureWhileTheLightsComeUp)
{
    startLive();
    hub->light()->setBlackCapture(true);
    hub->captureImage();
    clock.advance(200);
    hub->captureImage();
    clock.advance(300);
    ASSERT_EQ(link.frames.size(), 1u);
    clock.advance(1000);
    EXPECT_EQ(link.frames.size(), 1u);
    // Once the first capture is in, the next one is taken again.
    hub->captureImage();
    clock.advance(500);
    EXPECT_EQ(link.frames.size(), 2u);

    hub->toggleInterval(true);
    hub->light()->showOverlays();
    EXPECT_FALSE(hub->light()->overlaysShown());
    hub->toggleInterval(false);
}

// A webcam capture whose lights are still coming up belongs to the live view it was asked of:
// leaving that camera, or stopping live view, calls it off.
TEST_F(HubFixture, AWebcamCaptureWaitingForItsLightsEndsWithItsLiveView)
{
    struct Case
    {
        const char* what;
        std::function<void(StopMotion&)> leave;
    };
    const Case cases[] = {
        {"no camera chosen", [](StopMotion& h) { h.changeCameras(0); }},
        {"another webcam chosen", [](StopMotion& h) { h.changeCameras(2); }},
        {"live view stopped", [](StopMotion& h) { h.toggleLiveView(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startLive();
        // A capture already made: the hub holds its picture.
        hub->light()->setBlackCapture(false);
        hub->captureImage();
        ASSERT_EQ(link.frames.size(), 1u);
        hub->light()->setBlackCapture(true);
        hub->captureImage();
        ASSERT_TRUE(hub->light()->overlaysShown());
        clock.advance(200);
        c.leave(*hub);
        EXPECT_FALSE(hub->light()->overlaysShown());
        clock.advance(StopMotion::lightDelayMs);
        EXPECT_EQ(link.frames.size(), 1u);
        EXPECT_FALSE(QFileInfo::exists(capturePath("Images", "stopmo_0002.jpg")));
        EXPECT_TRUE(messages.shown.empty());
        // The next camera's capture is taken again.
        hub->changeCameras(0);
        link.frames.clear();
        hub->imageNumber = 1;
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
    }
}

// A review holds the capture on screen for live view to resume after it: with live view stopped
// while the capture's lights came up, or a DSLR picture arriving with live view off, live view
// stays off.
TEST_F(HubFixture, NoReviewTurnsLiveViewBackOnOnceItWasStopped)
{
    startLive();
    hub->setReviewTime(3);
    hub->light()->setBlackCapture(true);
    hub->captureImage();
    clock.advance(200);
    hub->toggleLiveView();
    clock.advance(4000);
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    EXPECT_FALSE(hub->reviewTimer.isActive());
    hub->light()->setBlackCapture(false);

    FakeCanon canon;
    hub->setCanon(&canon);
    hub->changeCameras(-1);
    canon.goLive(*hub, clock);
    ASSERT_EQ(hub->liveViewState, 2);
    hub->toggleLiveView();
    ASSERT_EQ(hub->liveViewState, 0);
    // The camera's own shutter button.
    hub->capturedImage = QImage(600, 400, QImage::Format_RGB32);
    hub->capturedImage.fill(Qt::darkRed);
    hub->directDslrImage();
    ASSERT_EQ(link.frames.size(), 1u);
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->reviewTimer.isActive());
    clock.advance(4000);
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    hub->disconnectAllCameras();
}

// Dropping the cameras ends a time lapse, and with it the lights' time-lapse mode: choosing the
// camera again brings the lights up for a capture.
TEST_F(HubFixture, DroppingTheCamerasDuringATimeLapseLeavesTheLightsWorking)
{
    startLive();
    hub->toggleInterval(true);
    hub->changeCameras(0);
    EXPECT_FALSE(hub->intervalEnabled);
    startLive();
    hub->light()->setBlackCapture(true);
    hub->captureImage();
    EXPECT_TRUE(hub->light()->overlaysShown());
    clock.advance(StopMotion::lightDelayMs);
    EXPECT_EQ(link.frames.size(), 1u);
}

} // namespace
