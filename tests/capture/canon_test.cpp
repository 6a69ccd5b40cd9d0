// The DSLR over the simulated camera, with its event poll moved by the test clock: the camera
// list and session, settings by label, the offered values, battery and the live-view offset, the
// shot and its files, live view through the decoder, and the focus-check zoom point.
#include "capture/canon.h"
#include "capture/eds/eds_gphoto.h"
#include "capture/eds/eds_simulated.h"
#include "capture/jpg_converter.h"
#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <functional>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using Sent = std::pair<EdsPropertyID, EdsUInt32>;
using Command = std::pair<EdsCameraCommand, EdsInt32>;

// A file that cannot be opened reads as empty, so a comparison with real picture bytes fails for a
// missing file as well.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Joins a hub without webcams to a DSLR over the simulated camera, with captures going into a
// temporary folder. Tests set up the camera's answers through sim, move time with clock, and read
// the outcome from the simulated camera, the messages and the files on disk.
struct CanonFixture : ::testing::Test
{
    ManualClock& clock = vktest::clock();
    RecordingUserMessages& messages = vktest::userMessages();
    QTemporaryDir dir;
    // Not owned: the backend belongs to canon, so this pointer is valid only while canon lives.
    SimulatedEdsBackend* sim = nullptr;
    std::unique_ptr<StopMotion> hub;
    std::unique_ptr<Canon> canon;
    // Receiver of the lambda connections; they end when it is destroyed.
    QObject context;
    int imagesReady = 0;
    // Connected from the constructor on, so it records each name the DSLR announces during the
    // whole test.
    QStringList cameraChanges;

    CanonFixture()
    {
        // The empty device list leaves the hub without a webcam, and the DSLR is its only camera.
        hub = std::make_unique<StopMotion>(std::make_unique<Webcam>(
            std::make_unique<SimulatedWebcamCapture>(std::vector<SimulatedWebcamDevice>{})));
        auto backend = std::make_unique<SimulatedEdsBackend>();
        // Taken before the move below, after which backend is null.
        sim = backend.get();
        canon = std::make_unique<Canon>(std::move(backend));
        hub->setCanon(canon.get());
        hub->setFilePath(dir.path());
        // Where the hub's capture request puts them.
        hub->tempJpgPath = hub->filePath + "temp.jpg";
        // Ends in a dot because the raw file's own suffix, known only once the camera names the
        // file, is appended. Plain concatenation also relies on filePath ending with a separator.
        hub->tempRawPath = hub->filePath + "temp.";
        QObject::connect(canon.get(), &Canon::newCanonImageReady, &context,
                         [this] { ++imagesReady; });
        QObject::connect(canon.get(), &Canon::canonCameraChanged, &context,
                         [this](const QString& name) { cameraChanges << name; });
    }
    ~CanonFixture() override
    {
        // The DSLR goes first, while the hub, the context and the recording members are still
        // there for its signals. Left to member order, cameraChanges and context would be
        // destroyed before it.
        canon.reset();
        hub.reset();
    }

    void open()
    {
        ASSERT_EQ(canon->openCameraSession(), eds::kOk);
        ASSERT_TRUE(canon->isSessionOpen());
        // Opening writes properties of its own, such as where pictures are saved. Cleared here,
        // sets holds only what the test sends afterwards.
        sim->sets.clear();
    }

    // Chooses the DSLR in the hub and waits until its first decoded frame is live.
    void startLive()
    {
        // -1 stands for the DSLR; the hub opens the session itself and waits in state 1 for a
        // picture.
        hub->changeCameras(-1);
        ASSERT_TRUE(canon->isSessionOpen());
        ASSERT_EQ(hub->liveViewState, 1);
        // Two ticks are needed: the first fetches a frame and starts its decoding, the second
        // hands the decoded frame to the hub, which then goes to state 2. Without the wait between
        // them the second tick could find nothing ready.
        clock.advance(hub->dslrLiveViewIntervalMs);
        ASSERT_TRUE(waitForDecode());
        clock.advance(hub->dslrLiveViewIntervalMs);
        ASSERT_EQ(hub->liveViewState, 2);
        ASSERT_TRUE(hub->liveFrameValid);
    }

    // The decoder runs on its own thread; its answer comes through the event queue.
    bool waitForDecode()
    {
        // Real time, not the test clock, since the decoder is a real thread. After ten seconds the
        // wait gives up and returns false instead of hanging the run.
        QDeadlineTimer deadline(10000);
        while (canon->frameDecodePending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !canon->frameDecodePending();
    }

    QString captured(const QString& folder, const QString& name) const
    {
        return QDir(dir.path()).filePath(folder + "/" + name);
    }

    // Releases the shutter directly on the DSLR, past the hub's capture request. The picture
    // arrives as a camera event, so nothing is downloaded until the clock reaches the next poll.
    void shoot()
    {
        ASSERT_EQ(canon->takePicture(), eds::kOk);
        clock.advance(Canon::eventPollMs);
    }

    // A capture asked of the hub, as the capture command does, and the camera's answer.
    void capture()
    {
        // The shutter's release is seen only in the camera's command log, so growth of that log is
        // the proof. Without the check, a hub that declined to capture would show up later as a
        // puzzling missing file.
        const std::size_t before = sim->commands.size();
        hub->captureImage();
        ASSERT_GT(sim->commands.size(), before) << "the shutter was not released";
        clock.advance(Canon::eventPollMs);
    }
};

// ---- camera list and session -------------------------------------------------------------------

TEST_F(CanonFixture, WithoutASessionListsAreEmptyAndWithoutCamerasTheCountIsZero)
{
    // A value left from an earlier camera must not survive a failed query, so the list is emptied
    // along with the error.
    canon->availableApertures << "stale";
    EXPECT_EQ(canon->getAvailableApertures(), eds::kErrSessionNotOpen);
    EXPECT_TRUE(canon->availableApertures.isEmpty());
    EXPECT_EQ(canon->getAvailableShutterSpeeds(), eds::kErrSessionNotOpen);
    EXPECT_EQ(canon->getAvailableImageQualities(), eds::kErrSessionNotOpen);
    EXPECT_TRUE(canon->availableShutterSpeeds.isEmpty());
    EXPECT_EQ(canon->getMode(), QString());
    EXPECT_EQ(canon->getCurrentBatteryLevel(), QString());

    sim->cameras.clear();
    EXPECT_EQ(canon->getCameraCount(), 0);
    // The count alone cannot tell an empty list from a failure; lastError holds the reason.
    EXPECT_EQ(canon->lastError, eds::kErrDeviceNotFound);
    EXPECT_EQ(canon->getCamera(0), eds::kErrDeviceNotFound);
    EXPECT_NE(canon->openCameraSession(), eds::kOk);
    EXPECT_FALSE(canon->isSessionOpen());
}

TEST_F(CanonFixture, TheLibraryStartsOnceAndAFreshListReleasesTheCameraBeforeClaimingIt)
{
    EXPECT_EQ(canon->initializeCanonSDK(), eds::kOk);
    EXPECT_EQ(canon->initializeCanonSDK(), eds::kOk);
    // The second call succeeds without starting the library again.
    EXPECT_EQ(sim->initializeCount, 1);

    ASSERT_EQ(canon->getCameraCount(), 1);
    ASSERT_EQ(canon->getCamera(0), eds::kOk);
    ASSERT_EQ(canon->openCameraSession(), eds::kOk);
    // The model name is known once the session is open; the shutter command depends on it.
    EXPECT_EQ(canon->cameraName, "Canon EOS 90D");
    // Pictures go to the computer.
    EXPECT_EQ(sim->properties.value(eds::kPropSaveTo), eds::kSaveToHost);
    // The camera is told the host has room: 2^31 - 1 free clusters of 4096 bytes, counted anew.
    EXPECT_EQ(sim->capacity.numberOfFreeClusters, 2147483647);
    EXPECT_EQ(sim->capacity.bytesPerSector, 4096);
    EXPECT_TRUE(sim->capacity.reset);

    // Refreshing and choosing again: the held camera is let go first, so the claim succeeds.
    ASSERT_EQ(canon->getCameraCount(), 1);
    ASSERT_EQ(canon->getCamera(0), eds::kOk);
    // Only the second choice found a camera to release, hence one release for two claims.
    EXPECT_EQ(sim->releaseCount, 1);
    EXPECT_EQ(canon->openCameraSession(), eds::kOk);
    EXPECT_TRUE(canon->isSessionOpen());
    EXPECT_EQ(sim->openCount, 2);
}

TEST_F(CanonFixture, AClaimRefusedByAnotherProgramSaysSo)
{
    sim->openResult = eds::kErrDeviceBusy;
    // The backend's own explanation is shown to the user word for word, here in place of a general
    // text.
    sim->claimProblem = "The camera \"Canon EOS 90D\" is in use by another program.";
    EXPECT_EQ(canon->openCameraSession(), eds::kErrDeviceBusy);
    EXPECT_FALSE(canon->isSessionOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, sim->claimProblem);
}

TEST_F(CanonFixture, AShutdownWhileLiveViewRunsClosesTheSessionAndStopsTheHub)
{
    startLive();
    QStringList hubChanges;
    // Connected only after live view runs, so the switch to the DSLR is not among the recorded
    // changes.
    QObject::connect(hub.get(), &StopMotion::cameraChanged, &context,
                     [&](const QString& name) { hubChanges << name; });
    EdsEvent off;
    off.kind = EdsEvent::State;
    off.event = eds::kStateEventShutdown;
    // Queued events wait in the simulated camera until the next poll reads them.
    sim->pendingEvents << off;
    clock.advance(Canon::eventPollMs);

    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_FALSE(sim->claimed);
    EXPECT_EQ(hub->liveViewState, 0);
    EXPECT_FALSE(hub->liveViewTimer.isActive());
    // One empty name means the camera is gone. This list has recorded since the constructor, so it
    // also shows that opening the session announced nothing here.
    EXPECT_EQ(cameraChanges, QStringList{QString()});
    EXPECT_EQ(hubChanges, QStringList{QString()});
}

TEST_F(CanonFixture, AWarningOfShutdownKeepsTheCameraAwake)
{
    open();
    EdsEvent soon;
    soon.kind = EdsEvent::State;
    soon.event = eds::kStateEventWillSoonShutDown;
    sim->pendingEvents << soon;
    clock.advance(Canon::eventPollMs);
    ASSERT_FALSE(sim->commands.empty());
    // The answer to the warning is a command that restarts the camera's own shutdown timer; the
    // session is left as it was.
    EXPECT_EQ(sim->commands.back(), (Command{eds::kCmdExtendShutDownTimer, 0}));
    EXPECT_TRUE(canon->isSessionOpen());
}

// ---- settings ----------------------------------------------------------------------------------

TEST_F(CanonFixture, LabelsSendTheirCodes)
{
    open();
    struct Case
    {
        const char* label;
        // A pointer to the setter lets one loop drive setters that differ only in property and
        // table.
        EdsError (Canon::*set)(const QString&);
        Sent sent;
    };
    // Exposure "0" has code 0x00, so zero must be sent like any other code and not be taken for a
    // failed lookup.
    const Case cases[] = {
        {"1.8", &Canon::setAperture, {eds::kPropAv, 0x14}},
        {"-1/3", &Canon::setExposureCompensation, {eds::kPropExposureCompensation, 0xFD}},
        {"0", &Canon::setExposureCompensation, {eds::kPropExposureCompensation, 0x00}},
        {"400", &Canon::setIso, {eds::kPropISOSpeed, 0x58}},
        {"Shade", &Canon::setWhiteBalance, {eds::kPropWhiteBalance, 0x08}},
        {"RAW", &Canon::setImageQuality, {eds::kPropImageQuality, 0x0064FF0F}},
        {"Monochrome", &Canon::setPictureStyle, {eds::kPropPictureStyle, 0x86}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        sim->sets.clear();
        EXPECT_EQ((canon.get()->*c.set)(QString::fromUtf8(c.label)), eds::kOk);
        EXPECT_EQ(sim->sets, std::vector<Sent>{c.sent});
    }
    // These two labels begin like "1/6" and "1/8"; each must send the code of its full label.
    for (const char* label : {"1/6000", "1/8000"}) {
        sim->sets.clear();
        EXPECT_EQ(canon->setShutterSpeed(label, true), eds::kOk);
        ASSERT_EQ(sim->sets.size(), 1u);
        EXPECT_EQ(sim->sets[0].second, QByteArray(label) == "1/6000" ? 0x9Cu : 0xA0u);
    }
    // "Unknown" names nothing: 8 and nothing sent; only the value the camera keeps is
    // announced.
    QStringList announced;
    // Only the aperture signal is watched, so of the seven refused calls below just one adds an
    // entry.
    QObject::connect(canon.get(), &Canon::apertureChangedSignal, &context,
                     [&](const QString& label) { announced << label; });
    sim->sets.clear();
    for (auto set : {&Canon::setAperture, &Canon::setIso, &Canon::setExposureCompensation,
                     &Canon::setWhiteBalance, &Canon::setImageQuality, &Canon::setPictureStyle})
        EXPECT_EQ((canon.get()->*set)(QStringLiteral("Unknown")), eds::kErrLabelNotFound);
    // The shutter speed has its own line because its setter takes a second argument and does not
    // fit the loop's pointer type.
    EXPECT_EQ(canon->setShutterSpeed(QStringLiteral("Unknown"), true), eds::kErrLabelNotFound);
    EXPECT_TRUE(sim->sets.empty());
    EXPECT_EQ(announced, QStringList{canon->getCurrentAperture()});
}

TEST_F(CanonFixture, ARefusedValueRetriesOnlyItsTwinAndARefusalAnnouncesTheValueKept)
{
    open();
    QStringList announced;
    QObject::connect(canon.get(), &Canon::apertureChangedSignal, &context,
                     [&](const QString& label) { announced << label; });
    // The simulated camera refuses exact pairs of property and value; other values of the same
    // property still go through.
    sim->refusedValues = {{eds::kPropAv, 0x14}};
    EXPECT_EQ(canon->setAperture("1.8"), eds::kOk);
    // Both codes carry the label "1.8", so the retry gives the user the same aperture that was
    // asked for.
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropAv, 0x14}, {eds::kPropAv, 0x15}}));
    EXPECT_EQ(announced, QStringList{"1.8"});

    // "5.6" has no twin: a refusal never becomes "6.3", and announces the "1.8" the camera kept.
    sim->sets.clear();
    announced.clear();
    sim->refusedValues = {{eds::kPropAv, 0x30}};
    EXPECT_NE(canon->setAperture("5.6"), eds::kOk);
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropAv, 0x30}}));
    EXPECT_EQ(announced, QStringList{"1.8"});

    // Both twins refused: two tries, no more; the user's speed stays the one before.
    QStringList speeds;
    QObject::connect(canon.get(), &Canon::shutterSpeedChangedSignal, &context,
                     [&](const QString& label) { speeds << label; });
    // The refusals are lifted to set a baseline speed, which the refused change below must leave
    // in place.
    sim->refusedValues.clear();
    ASSERT_EQ(canon->setShutterSpeed("1/125", true), eds::kOk);
    sim->sets.clear();
    speeds.clear();
    sim->refusedValues = {{eds::kPropTv, 0x4C}, {eds::kPropTv, 0x4D}};
    EXPECT_NE(canon->setShutterSpeed("1/6", true), eds::kOk);
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropTv, 0x4C}, {eds::kPropTv, 0x4D}}));
    EXPECT_EQ(speeds, QStringList{"1/125"});
    EXPECT_EQ(canon->shutterSpeed, "1/125");

    // A colour temperature the camera refuses is announced as the one it kept, and live view is
    // not given a balance the pictures will not have.
    QStringList temperatures;
    QObject::connect(canon.get(), &Canon::colorTemperatureChangedSignal, &context,
                     [&](const QString& kelvin) { temperatures << kelvin; });
    sim->refusedValues.clear();
    ASSERT_EQ(canon->setColorTemperature("5000"), eds::kOk);
    EXPECT_EQ(temperatures, QStringList{"5000"});
    sim->sets.clear();
    temperatures.clear();
    sim->refusedValues = {{eds::kPropColorTemperature, 6500}};
    EXPECT_NE(canon->setColorTemperature("6500"), eds::kOk);
    // Temperatures are sent as plain numbers and have no twin, so a refusal ends after one try.
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropColorTemperature, 6500}}));
    EXPECT_EQ(temperatures, QStringList{"5000"});
    EXPECT_EQ(canon->getCurrentColorTemperature(), "5000");
}

TEST_F(CanonFixture, OfferedValuesFollowTheModeAndAnUnknownCodeKeepsItsPlace)
{
    open();
    // Offered values are kept by mode and property; 0x03 is the mode that reads "M". The aperture
    // table has no entry for 0x0E.
    sim->offered[0x03][eds::kPropAv] = {0x14, 0x0E, 0x30};
    EXPECT_EQ(canon->getAvailableApertures(), eds::kOk);
    // The unnamed code stays in the middle as an empty label. Dropped, it would shift the labels
    // after it away from the positions of the camera's own values.
    EXPECT_EQ(canon->availableApertures, (QStringList{"1.8", "", "5.6"}));
    EXPECT_EQ(canon->avMap.size(), 57u);
    EXPECT_EQ(canon->getMode(), "M");

    // In this mode the simulated camera offers no shutter speeds. That is a successful answer with
    // an empty list, unlike the error given without a session.
    sim->properties[eds::kPropAEMode] = 0x00;
    EXPECT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    EXPECT_TRUE(canon->availableShutterSpeeds.isEmpty());
    EXPECT_EQ(canon->getMode(), "P");
    EXPECT_EQ(canon->getAvailableIso(), eds::kOk);
    EXPECT_EQ(canon->availableIso, (QStringList{"Auto", "100", "200", "400", "800"}));
}

TEST_F(CanonFixture, TheBatteryReadsAsTheCameraShowsIt)
{
    open();
    // The rows sit on the edges of the labels: 80 and above reads "Full", 79 reads "80%", and 49
    // still reads "50%". The largest 32-bit value means mains power and must be recognised before
    // the number is compared as a level.
    const std::pair<EdsUInt32, const char*> cases[] = {{0xFFFFFFFFu, "AC Power"},
                                                       {80, "Full"},
                                                       {100, "Full"},
                                                       {79, "80%"},
                                                       {50, "50%"},
                                                       {49, "50%"},
                                                       {0, "0%"}};
    for (const auto& [level, label] : cases) {
        SCOPED_TRACE(label);
        sim->properties[eds::kPropBatteryLevel] = level;
        EXPECT_EQ(canon->getCurrentBatteryLevel(), label);
    }
}

TEST_F(CanonFixture, TheLiveViewOffsetMovesTheSpeedSentButNotTheUsersChoice)
{
    open();
    // 1/30, 1/60, 1/125, 1/250, 1/500, 1/6000, 1/8000.
    ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    // Indices run from 0 to 6. The offset counts steps along this list, so the list is fetched
    // before an offset is used.
    ASSERT_EQ(canon->availableShutterSpeeds.size(), 7);
    QStringList announced;
    QObject::connect(canon.get(), &Canon::shutterSpeedChangedSignal, &context,
                     [&](const QString& label) { announced << label; });
    // The speed sent is the one at userIndex - offset, held within the list. In the third row 3 -
    // 1 = 2 is 1/125, code 0x70, while the announcement still names the user's 1/250.
    struct Case
    {
        int offset;
        int userIndex;
        EdsUInt32 sent;
    };
    // Offset 2 from index 1 runs at index 0 (clamped); -3 from the second-to-last at the last.
    const Case cases[] = {{2, 1, 0x60}, {-3, 5, 0xA0}, {1, 3, 0x70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        canon->setLiveViewOffset(c.offset);
        const QString user = canon->availableShutterSpeeds[c.userIndex];
        sim->sets.clear();
        announced.clear();
        EXPECT_EQ(canon->setShutterSpeed(user, true), eds::kOk);
        EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropTv, c.sent}}));
        EXPECT_EQ(announced, QStringList{user});
        // The getter answers the user's label, without asking the camera.
        EXPECT_EQ(canon->getCurrentShutterSpeed(), user);
    }
}

// Without a live-view speed on the camera the session closes at once; with one, the user's speed
// goes back, the session counts as closed and the camera's ends after the pause, during which the
// camera is busy and a second close adds nothing.
TEST_F(CanonFixture, ASessionClosesAfterThePauseOnlyWhenTheUsersSpeedWentBack)
{
    QSignalSpy closed(canon.get(), &Canon::cameraSessionClosed);
    open();
    // No offset is set, so the camera already runs at the user's speed and there is nothing to
    // restore or wait for.
    EXPECT_EQ(canon->closeCameraSession(), eds::kOk);
    EXPECT_FALSE(sim->sessionOpen);
    EXPECT_FALSE(canon->isSessionClosing());
    EXPECT_EQ(closed.count(), 1);

    open();
    ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    canon->setLiveViewOffset(2);
    // 1/500 is index 4; two steps back is index 2, so the camera now differs from the user's
    // choice and closing has something to undo.
    ASSERT_EQ(canon->setShutterSpeed("1/500", true), eds::kOk); // live view at 1/125
    sim->sets.clear();
    closed.clear();
    const int opened = sim->openCount;
    EXPECT_EQ(canon->closeCameraSession(), eds::kOk);
    // 0x80 is the code of 1/500, the user's own speed.
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropTv, 0x80}}));
    EXPECT_FALSE(canon->isSessionOpen());
    EXPECT_TRUE(canon->isSessionClosing());
    EXPECT_TRUE(sim->sessionOpen);
    // For its owner the session is closed, yet the camera still holds it. A new open is refused as
    // busy until the pause is over, and openCount below confirms that no attempt reached the
    // camera.
    EXPECT_EQ(canon->openCameraSession(), eds::kErrDeviceBusy);
    EXPECT_EQ(canon->closeCameraSession(), eds::kOk);
    EXPECT_EQ(sim->openCount, opened);
    EXPECT_EQ(sim->sets.size(), 1u);
    // The camera's events are still read while it closes.
    EXPECT_TRUE(canon->eventTimer.isActive());
    // One millisecond short of the pause nothing has ended; the last millisecond closes the
    // session and announces it.
    clock.advance(Canon::sessionClosePauseMs - 1);
    EXPECT_TRUE(sim->sessionOpen);
    EXPECT_EQ(closed.count(), 0);
    clock.advance(1);
    EXPECT_FALSE(sim->sessionOpen);
    EXPECT_FALSE(canon->isSessionClosing());
    ASSERT_EQ(closed.count(), 1);
    // The signal carries the result of the delayed close, since closeCameraSession returned before
    // that result was known.
    EXPECT_EQ(closed.at(0).at(0).value<EdsError>(), eds::kOk);
    open();
    EXPECT_EQ(sim->openCount, opened + 1);
}

// What ends the session another way during the pause ends the pause too, announced once.
TEST_F(CanonFixture, ThePauseEndsWithTheCameraOrTheProgram)
{
    struct Row
    {
        const char* what;
        // Given both the DSLR and the simulated camera, because one row acts through a queued
        // event and the others through a direct call.
        std::function<void(Canon&, SimulatedEdsBackend&)> end;
    };
    const Row rows[] = {
        {"switched off",
         [](Canon& c, SimulatedEdsBackend& s) {
             EdsEvent off;
             off.kind = EdsEvent::State;
             off.event = eds::kStateEventShutdown;
             s.pendingEvents << off;
             // Polled by hand, so no time passes and the pause's own timer cannot be what ended
             // the session.
             c.pollEvents();
         }},
        {"closed with the program", [](Canon& c, SimulatedEdsBackend&) { c.closeAll(); }},
        {"another camera chosen", [](Canon& c, SimulatedEdsBackend&) { c.getCamera(0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // closeAll in the second row also ends the library, so the row after it has to start it
        // again before listing cameras.
        if (!canon->sdkInitialized)
            canon->initializeCanonSDK();
        canon->getCameraCount();
        open();
        ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
        canon->setLiveViewOffset(2);
        canon->setShutterSpeed("1/500", true);
        canon->closeCameraSession();
        ASSERT_TRUE(canon->isSessionClosing());
        QSignalSpy closed(canon.get(), &Canon::cameraSessionClosed);
        row.end(*canon, *sim);
        EXPECT_FALSE(canon->isSessionClosing());
        EXPECT_FALSE(sim->sessionOpen);
        // Watched only from the middle of the pause, so this is the announcement of the row's own
        // action.
        EXPECT_EQ(closed.count(), 1);
        // Runs past the moment the pause would have ended. A timer left behind would announce the
        // close a second time.
        clock.advance(Canon::sessionClosePauseMs);
        EXPECT_EQ(closed.count(), 1);
        canon->setLiveViewOffset(0);
    }
}

// ---- pictures ----------------------------------------------------------------------------------

TEST_F(CanonFixture, TheShutterCommandFollowsTheModel)
{
    const Command take{eds::kCmdTakePicture, 0};
    // Pressed fully without autofocus and then let go; a press without its release would leave the
    // button held down.
    const Command press{eds::kCmdPressShutterButton, eds::kShutterButtonCompletelyNonAF};
    const Command release{eds::kCmdPressShutterButton, eds::kShutterButtonOff};
    // "40D" and "400D" share their first characters but need different commands, so the model must
    // be compared by more than its beginning.
    const std::pair<const char*, std::vector<Command>> cases[] = {
        {"Canon EOS 40D", {take}},
        {"Canon EOS 400D", {press, release}},
        {"Canon EOS 90D", {press, release}}};
    for (const auto& [model, commands] : cases) {
        SCOPED_TRACE(model);
        sim->productName = model;
        // The model is read when a session opens, so each row closes the old session before the
        // new name can count. In the first row there is none to close.
        canon->closeCameraSession();
        open();
        sim->commands.clear();
        // The simulated shot delivers no files, which keeps the check to the commands alone.
        sim->shotFiles.clear();
        EXPECT_EQ(canon->takePicture(), eds::kOk);
        EXPECT_EQ(sim->commands, commands);
    }
}

TEST_F(CanonFixture, ADslrThatCannotBeOpenedOrRefusesLiveViewSaysSo)
{
    QSignalSpy liveChanges(hub.get(), &StopMotion::liveViewChanged);
    // The session fails for a reason of its own: the user is told, once.
    sim->openResult = eds::kErrCommunication;
    hub->changeCameras(-1);
    EXPECT_FALSE(canon->isSessionOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("The camera could not be opened."));
    EXPECT_EQ(hub->liveViewState, 0);

    // Another program holds the camera: its own message, not a second one.
    messages.clear();
    sim->claimProblem = "The camera is in use by another program.";
    hub->changeCameras(-1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The camera is in use by another program.");

    // Opened, but live view refused: live view stays off and the user knows why.
    messages.clear();
    sim->openResult = eds::kOk;
    sim->claimProblem.clear();
    // The refusal matches the exact value sent, the computer bit together with 0x01. The session
    // itself still opens, so this row tells a refused live view from a failed connection.
    sim->refusedValues = {{eds::kPropEvfOutputDevice, 0x01 | eds::kEvfOutputDevicePC}};
    liveChanges.clear();
    hub->changeCameras(-1);
    ASSERT_TRUE(canon->isSessionOpen());
    EXPECT_EQ(hub->liveViewState, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("The camera refused to start live view."));
    // Changes may be announced while starting fails, but each must say off; otherwise the window
    // would show live view as running.
    for (const QList<QVariant>& change : liveChanges)
        EXPECT_FALSE(change.at(0).toBool()) << "live view never reported as running";
}

// Taken at the live-view speed the picture would be wrongly exposed: the capture ends, and the
// person hears why, once.
TEST_F(CanonFixture, AShotWhoseShutterSpeedCannotBeRestoredIsNotTakenAndSaysWhy)
{
    startLive();
    ASSERT_EQ(canon->getAvailableShutterSpeeds(), eds::kOk);
    // One step back from 1/125 is 1/60, so the camera is at 1/60 and must return to 1/125, code
    // 0x70, before a picture.
    canon->setLiveViewOffset(1);
    ASSERT_EQ(canon->setShutterSpeed("1/125", true), eds::kOk);
    // Set only after the speed was chosen, so the refusal meets the restoring before the shot and
    // not the choice.
    sim->refusedValues = {{eds::kPropTv, 0x70}};
    sim->commands.clear();
    hub->captureImage();
    EXPECT_TRUE(sim->commands.empty());
    // The failed shot must also end the hub's waiting; no picture will come that could end it.
    EXPECT_FALSE(hub->dslrCaptureUnderWay());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Camera");
    EXPECT_EQ(messages.shown[0].text,
              "The camera refused to take the picture: it did not take back the shutter speed "
              "for the picture (it is busy). Check that it can focus and that no menu is open on "
              "it, then try again.");

    // Restored, the shutter is pressed at the user's speed once the camera had 100 ms to take
    // it; the window is not held up meanwhile.
    sim->refusedValues.clear();
    sim->sets.clear();
    // Success here means the shot is under way, not taken: the command log is still empty on
    // return.
    EXPECT_EQ(canon->takePicture(), eds::kOk);
    EXPECT_EQ(sim->sets, (std::vector<Sent>{{eds::kPropTv, 0x70}}));
    EXPECT_TRUE(sim->commands.empty());
    clock.advance(Canon::shutterRestoreSettleMs);
    // The two commands are the press and the release of the shutter button.
    EXPECT_EQ(sim->commands.size(), 2u);
}

TEST_F(CanonFixture, AJpegShotBecomesA1920WideCaptureAndOneImport)
{
    startLive();
    // Kept for comparison with the imported file, which must hold exactly what the camera sent.
    const QByteArray jpeg = sim->shotFiles.at(0).second;
    capture();
    EXPECT_EQ(imagesReady, 1);
    // The working picture is scaled to a width of 1920, and the camera's 3:2 shape makes the
    // height 1280.
    EXPECT_EQ(hub->capturedImage.size(), QSize(1920, 1280));
    EXPECT_EQ(canon->downloadSize, QSize(1920, 1280));
    // The hub imported it: the camera's bytes unchanged in FullRes.
    EXPECT_EQ(readAll(captured("FullRes", "stopmo_0001.jpg")), jpeg);
    EXPECT_TRUE(QFileInfo::exists(captured("Images", "stopmo_0001.jpg")));
}

TEST_F(CanonFixture, RawAndJpegAnnounceOnceInEitherOrder)
{
    // The JPEG and the preview inside the raw differ in size and colour, so the bytes on disk tell
    // which of them became the full-size picture.
    const QByteArray jpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue);
    const QByteArray raw =
        SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({300, 200}, Qt::green));
    struct Case
    {
        const char* what;
        std::vector<std::pair<QString, QByteArray>> files;
    };
    const Case cases[] = {{"raw first", {{"IMG_1.CR2", raw}, {"IMG_1.JPG", jpeg}}},
                          {"jpeg first", {{"IMG_1.JPG", jpeg}, {"IMG_1.CR2", raw}}}};
    startLive();
    sim->properties[eds::kPropImageQuality] = 0x00640013; // RAW + Large Fine Jpeg
    ASSERT_EQ(canon->getCurrentImageQuality(), "RAW + Large Fine Jpeg");
    ASSERT_TRUE(canon->isRawPlusJpeg());
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The hub goes on numbering across the rows: the first shot is stopmo_0001, the second
        // stopmo_0002.
        ++number;
        imagesReady = 0;
        sim->shotFiles = c.files;
        capture();
        // Two files arrive from one press. Announcing at the first would import before the second
        // was there, and announcing at both would make two captures.
        EXPECT_EQ(imagesReady, 1);
        const QString name = QString("stopmo_%1").arg(number, 4, 10, QChar('0'));
        // The camera's JPEG wins over one made from the raw preview.
        EXPECT_EQ(readAll(captured("FullRes", name + ".jpg")), jpeg);
        EXPECT_EQ(readAll(captured("FullRes", name + ".cr2")), raw);
    }
}

TEST_F(CanonFixture, OnePressIsOneCaptureWhateverTheQualityIsCalled)
{
    const QByteArray jpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue);
    const QByteArray raw =
        SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({300, 200}, Qt::green));
    struct Case
    {
        const char* what;
        EdsUInt32 code;
        std::vector<std::pair<QString, QByteArray>> files;
    };
    // A code of the raw-and-JPEG kind that no table names, and a code that tells nothing of its
    // kinds, each with the raw or the JPEG first.
    const Case cases[] = {
        {"unnamed pair code, raw first", 0x00641713, {{"IMG_1.CR2", raw}, {"IMG_1.JPG", jpeg}}},
        {"unnamed pair code, jpeg first", 0x00641713, {{"IMG_1.JPG", jpeg}, {"IMG_1.CR2", raw}}},
        {"code of no known kind, raw first", 0x12345678, {{"IMG_1.CR2", raw}, {"IMG_1.JPG", jpeg}}},
        {"code of no known kind, jpeg first",
         0x12345678,
         {{"IMG_1.JPG", jpeg}, {"IMG_1.CR2", raw}}}};
    startLive();
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim->properties[eds::kPropImageQuality] = c.code;
        // Neither code is in the table, so the quality has no label and a decision based on its
        // name would find nothing.
        EXPECT_TRUE(canon->getCurrentImageQuality().isEmpty());
        messages.clear();
        // Live view comes back after each shot.
        for (int i = 0; i < 2 && !(hub->liveViewState == 2 && hub->liveFrameValid); ++i) {
            // One round is a tick and a finished decoding. Two are enough, as the first fetches a
            // frame and the second hands it over.
            clock.advance(hub->dslrLiveViewIntervalMs);
            ASSERT_TRUE(waitForDecode());
        }
        ++number;
        imagesReady = 0;
        sim->shotFiles = c.files;
        capture();
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.shown.empty()) << messages.texts().front().toStdString();
        EXPECT_EQ(imagesReady, 1);
        // imageNumber is the number the next capture will get, one more than the captures so far.
        EXPECT_EQ(hub->imageNumber, number + 1) << "one capture";
        const QString name = QString("stopmo_%1").arg(number, 4, 10, QChar('0'));
        EXPECT_EQ(readAll(captured("FullRes", name + ".cr2")), raw);
        EXPECT_EQ(readAll(captured("FullRes", name + ".jpg")), jpeg);
    }
    // Four presses delivered eight files. A file imported as a capture of its own would have
    // pushed the numbering to five or beyond.
    EXPECT_FALSE(QFileInfo::exists(captured("Images", "stopmo_0005.jpg")));
}

TEST_F(CanonFixture, ARawThatCannotGoIntoFullResIsReportedAndKept)
{
    const QByteArray raw =
        SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({300, 200}, Qt::green));
    startLive();
    sim->properties[eds::kPropImageQuality] = 0x0064FF0F; // RAW
    ASSERT_EQ(canon->getCurrentImageQuality(), "RAW");
    // A folder stands where the raw would go.
    ASSERT_TRUE(QDir().mkpath(captured("FullRes", "stopmo_0001.cr2")));
    sim->shotFiles = {{"IMG_1.CR2", raw}};
    messages.clear();
    capture();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().kind, RecordingUserMessages::Kind::Warning);
    // The raw is kept in the capture root under the capture's own name. Under the temporary name,
    // the next shot would clear it away.
    const QString kept = QDir(dir.path()).filePath("stopmo_0001.cr2");
    EXPECT_TRUE(messages.shown.front().text.contains(QDir::toNativeSeparators(kept)));
    EXPECT_EQ(readAll(kept), raw);
    // The next shot clears the temporary files, not the kept one.
    sim->shotFiles = {{"IMG_2.CR2", raw}};
    capture();
    EXPECT_EQ(readAll(kept), raw);
    // Numbered 2: the first capture used up its number although its raw could not be filed.
    EXPECT_EQ(readAll(captured("FullRes", "stopmo_0002.cr2")), raw);
}

TEST_F(CanonFixture, ARawOnlyShotWritesItsPreviewUprightAsJpeg)
{
    startLive();
    sim->properties[eds::kPropImageQuality] = 0x0064FF0F; // RAW
    ASSERT_EQ(canon->getCurrentImageQuality(), "RAW");
    int number = 0;
    for (const char* suffix : {"CR3", "CR2"}) {
        SCOPED_TRACE(suffix);
        ++number;
        imagesReady = 0;
        // Red along the top: a flipped preview would show it at the bottom.
        const QByteArray raw =
            SimulatedEdsBackend::makeRaw(SimulatedEdsBackend::makeJpeg({960, 640}, Qt::blue));
        // No JPEG comes with the raw here, so the picture for the project has to be made from the
        // preview inside it.
        sim->shotFiles = {{QString("IMG_2.") + suffix, raw}};
        capture();
        EXPECT_EQ(imagesReady, 1);
        // The suffix is taken from the camera's file name in lower case, and the stored raw is
        // named with it.
        EXPECT_EQ(canon->rawExtension, QString(suffix).toLower());
        const QString name = QString("stopmo_%1").arg(number, 4, 10, QChar('0'));
        EXPECT_EQ(readAll(captured("FullRes", name + "." + QString(suffix).toLower())), raw);
        const QImage preview(captured("FullRes", name + ".jpg"));
        // The 960 x 640 preview is doubled to the working width of 1920.
        ASSERT_EQ(preview.size(), QSize(1920, 1280));
        // Sampled 20 rows below the top and 20 above the bottom. Thresholds stand in for exact
        // colours because JPEG compression shifts them a little.
        EXPECT_GT(qRed(preview.pixel(960, 20)), 200);
        EXPECT_LT(qBlue(preview.pixel(960, 20)), 60);
        EXPECT_GT(qBlue(preview.pixel(960, 1260)), 200);
    }
}

TEST_F(CanonFixture, TheCamerasFileNamesNeverChooseWhereAFileGoes)
{
    open();
    // Left where the camera wrote them: the hub does not import here.
    QObject::disconnect(canon.get(), &Canon::newCanonImageReady, hub.get(), nullptr);
    const QByteArray jpeg = SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue);
    QTemporaryDir outside;
    // Accepted: only the base name counts, and it lands in the capture folder as temp.jpg.
    sim->shotFiles = {{outside.path() + "/../escape.JPG", jpeg}};
    shoot();
    EXPECT_EQ(imagesReady, 1);
    EXPECT_EQ(readAll(QDir(dir.path()).filePath("temp.jpg")), jpeg);
    EXPECT_TRUE(QDir(outside.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // These names have separators or odd characters in the suffix, a suffix too long, none at all,
    // or are only a step upwards. The suffix is the one part of the camera's name that reaches the
    // disk, so it must be plain.
    const char* refused[] = {
        "IMG_3.c..r2", "IMG_3.CR2/..", "IMG_3.cr2%2f", "IMG_3.longsuffix", "IMG_3", "IMG_3.c r2",
        ".."};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        imagesReady = 0;
        messages.shown.clear();
        // Clears what the accepted shot left, so the empty folder checked below speaks for this
        // name alone.
        QFile::remove(QDir(dir.path()).filePath("temp.jpg"));
        sim->shotFiles = {{name, jpeg}};
        shoot();
        EXPECT_EQ(imagesReady, 0);
        // No picture comes of the shot, and the person hears why.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QString("The file \"%1\" from the camera was not taken: its name is not that "
                          "of a picture. Please try again.")
                      .arg(name));
        // A refused name must not leave its suffix behind for the next raw.
        EXPECT_EQ(canon->rawExtension, "cr2");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }
}

TEST_F(CanonFixture, AFileThatCannotBeWrittenIsSaidAndNotAnnounced)
{
    open();
    // The capture root lies under a file: no folder can be made there.
    QFile blocker(QDir(dir.path()).filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder cannot be created beneath a regular file, so writing fails whatever rights the test
    // runs with.
    hub->setFilePath(QDir(dir.path()).filePath("blocker/folder"));
    sim->shotFiles = {{"IMG_4.JPG", SimulatedEdsBackend::makeJpeg({600, 400}, Qt::blue)}};
    shoot();
    EXPECT_EQ(imagesReady, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message names the full target path, so the user can see which folder is at fault.
    EXPECT_TRUE(messages.shown[0].text.contains("blocker/folder/temp.jpg"));
}

// A picture of the camera's own shutter button is a capture like one the program asked for, also
// before the program's first capture and after the project's capture root changed.
TEST_F(CanonFixture, ACameraButtonShotLandsInTheCurrentCaptureRoot)
{
    startLive();
    const QByteArray jpeg = sim->shotFiles.at(0).second;
    // A fresh hub: no capture has set the temporary paths yet.
    hub->tempJpgPath.clear();
    hub->tempRawPath.clear();
    // Goes past the hub's capture request, so nothing has told the DSLR where the temporary files
    // belong; the paths must be worked out when the picture arrives.
    shoot();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(imagesReady, 1);
    EXPECT_EQ(readAll(captured("FullRes", "stopmo_0001.jpg")), jpeg);
    EXPECT_TRUE(QFileInfo::exists(captured("Images", "stopmo_0001.jpg")));

    // Another project: its root is not made yet.
    const QString other = QDir(dir.path()).filePath("other");
    hub->setFilePath(other);
    shoot();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(imagesReady, 2);
    // The numbering belongs to the hub and goes on in the new root, so the first picture there is
    // number 2.
    EXPECT_EQ(readAll(QDir(other).filePath("FullRes/stopmo_0002.jpg")), jpeg);
    // Importing removes the temporary file, in the old root and in the new one.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("temp.jpg")));
    EXPECT_FALSE(QFileInfo::exists(QDir(other).filePath("temp.jpg")));
}

// ---- live view and the zoom point --------------------------------------------------------------

TEST_F(CanonFixture, LiveViewFramesAreDecodedOffTheGuiThreadOneAtATime)
{
    startLive();
    EXPECT_EQ(hub->liveFrame.size(), QSize(1024, 680));
    // A tick while a frame is being decoded asks the camera for nothing.
    const int downloads = sim->evfDownloads;
    QImage frame;
    canon->downloadEVFData(frame);
    EXPECT_EQ(sim->evfDownloads, downloads);

    // A frame that does not decode is no frame.
    ASSERT_TRUE(waitForDecode());
    sim->liveViewJpeg = "not a jpeg";
    clock.advance(hub->dslrLiveViewIntervalMs); // hands out the good frame, fetches the bad one
    EXPECT_TRUE(hub->liveFrameValid);
    ASSERT_TRUE(waitForDecode());
    EXPECT_FALSE(canon->evfImageReady);
    // With no decoded frame to hand out, the hub marks its live frame invalid instead of showing
    // the last good one as current.
    clock.advance(hub->dslrLiveViewIntervalMs);
    EXPECT_FALSE(hub->liveFrameValid);
}

TEST_F(CanonFixture, PicksBecomeZoomPointsClampedToTheFrame)
{
    // Before the first frame there are no camera coordinates: a pick is ignored.
    open();
    // A pick needs the camera's coordinate size to be converted, and that size arrives with the
    // first live frame.
    canon->makeZoomPoint(QPointF(960, 640));
    EXPECT_TRUE(sim->zoomPositions.empty());
    EXPECT_EQ(canon->pickPoint, QPointF());
    canon->closeCameraSession();

    startLive();
    ASSERT_EQ(canon->evfCoordinates, QSize(6000, 4000));
    ASSERT_EQ(canon->zoomRectSize, QSize(1200, 800));
    // The first frame centred the zoom point.
    EXPECT_EQ(canon->zoomPoint, QPoint(2400, 1600));

    // Picks are in a 1920 x 1280 picture, so one unit is 3.125 camera units. 960 becomes 3000,
    // less half the box of 1200 is 2400; the zoom point is the box's top left corner, not its
    // centre.
    canon->makeZoomPoint(QPointF(960, 640));
    EXPECT_EQ(canon->zoomPoint, QPoint(2400, 1600));
    // The second corner of a QRect belongs to it, so a width of 1200 from 2400 ends at 3599.
    EXPECT_EQ(canon->zoomBox, QRect(QPoint(2400, 1600), QPoint(3599, 2399)));
    EXPECT_EQ(canon->pickPoint, QPointF(960, 640));

    canon->makeZoomPoint(QPointF(1900, 10));
    // 1900 becomes 5937.5, less 600 is 5337.5, held to 6000 - 1200 = 4800. The height would be
    // negative and is held to 0.
    EXPECT_EQ(canon->zoomPoint, QPoint(4800, 0));
    // After clamping, the pick point moves to the centre of the box really used: 5400 / 3.125 =
    // 1728 and 400 / 3.125 = 128. The marker and the zoomed area therefore agree at the edges.
    EXPECT_EQ(canon->pickPoint, QPointF(1728, 128));
    ASSERT_FALSE(sim->zoomPositions.empty());
    EXPECT_EQ(sim->zoomPositions.back().x, 4800);
    EXPECT_EQ(sim->zoomPositions.back().y, 0);
}

TEST_F(CanonFixture, TheFocusCheckNeedsLiveViewAndNudgesMoveThePickPoint)
{
    open();
    // An open session is not enough. The refusal also leaves the factor at 1, so a failed call
    // cannot look zoomed.
    EXPECT_EQ(canon->zoomLiveView(), eds::kErrDeviceInvalid);
    EXPECT_EQ(canon->zoomFactor, 1u);
    EXPECT_FALSE(canon->isZoomed());
    canon->closeCameraSession();

    startLive();
    std::vector<bool> toggled;
    QObject::connect(canon.get(), &Canon::focusCheckToggled, &context,
                     [&](bool on) { toggled.push_back(on); });
    canon->toggleZoomPicking();
    ASSERT_TRUE(canon->isPickingZoomPoint());
    // Picking starts from the centre of the frame, the point that matches the zoom point set by
    // the first frame.
    ASSERT_EQ(canon->pickPoint, QPointF(960, 640));
    // 970 of 1920 is x 3031.25 of 6000, less half the box: 2431.
    canon->nudgeZoomPickPoint(10, 0);
    EXPECT_EQ(canon->zoomPoint, QPoint(2431, 1600));
    // Zooming in ends picking.
    EXPECT_EQ(canon->zoomLiveView(), eds::kOk);
    EXPECT_FALSE(canon->isPickingZoomPoint());
    EXPECT_TRUE(canon->isZoomed());
    EXPECT_EQ(sim->properties.value(eds::kPropEvfZoom), 5u);
    // 630 of 1280 is y 1968.75 of 4000, less half the box: 1568.
    canon->nudgeZoomPickPoint(0, -10);
    EXPECT_EQ(canon->zoomPoint.y(), 1568);
    // The same call switches both ways: called while zoomed, it sets the camera back to factor 1.
    EXPECT_EQ(canon->zoomLiveView(), eds::kOk);
    EXPECT_EQ(sim->properties.value(eds::kPropEvfZoom), 1u);
    // One announcement for each change. Starting and ending the picking announces nothing.
    EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
    // Neither picking nor zoomed: nudges do nothing.
    const QPoint before = canon->zoomPoint;
    canon->nudgeZoomPickPoint(10, 10);
    EXPECT_EQ(canon->zoomPoint, before);
}

TEST_F(CanonFixture, TheFocusDriveSendsItsSteps)
{
    open();
    sim->commands.clear();
    canon->focusNear();
    canon->focusNear3();
    canon->focusFar2();
    // Nearer steps are sent as 1 to 3; the way to far sets the bit 0x8000 as well, so far step 2
    // is 0x8002.
    EXPECT_EQ(sim->commands, (std::vector<Command>{{eds::kCmdDriveLensEvf, 1},
                                                   {eds::kCmdDriveLensEvf, 3},
                                                   {eds::kCmdDriveLensEvf, 0x8002}}));
}

// ---- libgphoto2 --------------------------------------------------------------------------------

TEST(EdsBackendChoice, TheEnvironmentChoosesTheSimulatedCamera)
{
    // Kept so that the variable can be put back for later tests. A null array means it was not
    // set, which differs from set but empty.
    const QByteArray saved = qgetenv("VREL_CAMERA_BACKEND");
    qputenv("VREL_CAMERA_BACKEND", "sim");
    // The temporary backend lives until the end of this statement. The cast pointer is only
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<SimulatedEdsBackend*>(makeEdsBackend().get()), nullptr);
    // An empty value counts as no choice and gives the real backend.
    qputenv("VREL_CAMERA_BACKEND", "");
    EXPECT_NE(dynamic_cast<GphotoEdsBackend*>(makeEdsBackend().get()), nullptr);
    if (saved.isNull())
        qunsetenv("VREL_CAMERA_BACKEND");
    else
        qputenv("VREL_CAMERA_BACKEND", saved);
}

// Runs the DSLR over the real library without a hub. It expects that no camera is attached to the
// machine, and the errors must be the ones the simulated empty list gives.
TEST(GphotoEdsBackend, WithoutACameraTheListIsEmptyAndTheCountSaysSo)
{
    Canon camera(std::make_unique<GphotoEdsBackend>());
    EXPECT_EQ(camera.getCameraCount(), 0);
    EXPECT_EQ(camera.lastError, eds::kErrDeviceNotFound);
    EXPECT_EQ(camera.getCamera(0), eds::kErrDeviceNotFound);
    EXPECT_NE(camera.openCameraSession(), eds::kOk);
    EXPECT_EQ(camera.getAvailableApertures(), eds::kErrSessionNotOpen);
    camera.closeAll();
}

// The image formats, white balances and picture styles the library's Canon EOS driver offers,
// as its own texts are (the message ids of its translation catalogue), each read as the table
// entry it stands for; and apertures and shutter speeds as the driver prints them.
TEST(GphotoEdsBackend, TheLibrarysOwnCanonTextsEachReadAsATableCode)
{
    struct Case
    {
        EdsPropertyID property;
        const char* text;
        EdsUInt32 code;
    };
    // In the quality rows a pair's code joins the upper halves of its two parts: RAW 0x0064FF0F
    // and Large Fine JPEG 0x0013FF0F make 0x00640013. The same text can mean different codes, as
    // "Auto" does for white balance and picture style, so the property is passed along.
    const Case cases[] = {
        {eds::kPropImageQuality, "Large Fine JPEG", 0x0013FF0F},
        {eds::kPropImageQuality, "Large Normal JPEG", 0x0012FF0F},
        {eds::kPropImageQuality, "Medium Fine JPEG", 0x0113FF0F},
        {eds::kPropImageQuality, "Medium Normal JPEG", 0x0112FF0F},
        {eds::kPropImageQuality, "Small Fine JPEG", 0x0213FF0F},
        {eds::kPropImageQuality, "Small Normal JPEG", 0x0212FF0F},
        {eds::kPropImageQuality, "Smaller JPEG", 0x0F13FF0F},
        {eds::kPropImageQuality, "Tiny JPEG", 0x1013FF0F},
        {eds::kPropImageQuality, "RAW", 0x0064FF0F},
        {eds::kPropImageQuality, "RAW + Large Fine JPEG", 0x00640013},
        {eds::kPropImageQuality, "RAW + Large Normal JPEG", 0x00640012},
        {eds::kPropImageQuality, "RAW + Medium Fine JPEG", 0x00640113},
        {eds::kPropImageQuality, "RAW + Medium Normal JPEG", 0x00640112},
        {eds::kPropImageQuality, "RAW + Small Fine JPEG", 0x00640213},
        {eds::kPropImageQuality, "RAW + Small Normal JPEG", 0x00640212},
        {eds::kPropImageQuality, "RAW + Smaller JPEG", 0x00640F13},
        {eds::kPropImageQuality, "RAW + Tiny JPEG", 0x00641013},
        {eds::kPropImageQuality, "mRAW", 0x0164FF0F},
        {eds::kPropImageQuality, "mRAW + Large Fine JPEG", 0x01640013},
        {eds::kPropImageQuality, "mRAW + Large Normal JPEG", 0x01640012},
        {eds::kPropImageQuality, "mRAW + Medium Fine JPEG", 0x01640113},
        {eds::kPropImageQuality, "mRAW + Medium Normal JPEG", 0x01640112},
        {eds::kPropImageQuality, "mRAW + Small Fine JPEG", 0x01640213},
        {eds::kPropImageQuality, "mRAW + Small Normal JPEG", 0x01640212},
        {eds::kPropImageQuality, "mRAW + Smaller JPEG", 0x01640F13},
        {eds::kPropImageQuality, "mRAW + Tiny JPEG", 0x01641013},
        {eds::kPropImageQuality, "sRAW", 0x0264FF0F},
        {eds::kPropImageQuality, "sRAW + Large Fine JPEG", 0x02640013},
        {eds::kPropImageQuality, "sRAW + Large Normal JPEG", 0x02640012},
        {eds::kPropImageQuality, "sRAW + Medium Fine JPEG", 0x02640113},
        {eds::kPropImageQuality, "sRAW + Medium Normal JPEG", 0x02640112},
        {eds::kPropImageQuality, "sRAW + Small Fine JPEG", 0x02640213},
        {eds::kPropImageQuality, "sRAW + Small Normal JPEG", 0x02640212},
        {eds::kPropImageQuality, "sRAW + Smaller JPEG", 0x02640F13},
        {eds::kPropImageQuality, "sRAW + Tiny JPEG", 0x02641013},
        {eds::kPropImageQuality, "cRAW", 0x0063FF0F},
        {eds::kPropImageQuality, "cRAW + Large Fine JPEG", 0x00630013},
        {eds::kPropImageQuality, "cRAW + Large Normal JPEG", 0x00630012},
        {eds::kPropImageQuality, "cRAW + Medium Fine JPEG", 0x00630113},
        {eds::kPropImageQuality, "cRAW + Medium Normal JPEG", 0x00630112},
        {eds::kPropImageQuality, "cRAW + Small Fine JPEG", 0x00630213},
        {eds::kPropImageQuality, "cRAW + Small Normal JPEG", 0x00630212},
        {eds::kPropImageQuality, "cRAW + Smaller JPEG", 0x00630F13},
        {eds::kPropWhiteBalance, "Auto", 0x00},
        {eds::kPropWhiteBalance, "Daylight", 0x01},
        {eds::kPropWhiteBalance, "Shadow", 0x08},
        {eds::kPropWhiteBalance, "Cloudy", 0x02},
        {eds::kPropWhiteBalance, "Tungsten", 0x03},
        {eds::kPropWhiteBalance, "Fluorescent", 0x04},
        {eds::kPropWhiteBalance, "Flash", 0x05},
        {eds::kPropWhiteBalance, "Manual", 0x06},
        {eds::kPropWhiteBalance, "Color Temperature", 0x09},
        {eds::kPropWhiteBalance, "AWB White", 0x17},
        {eds::kPropPictureStyle, "Standard", 0x81},
        {eds::kPropPictureStyle, "Portrait", 0x82},
        {eds::kPropPictureStyle, "Landscape", 0x83},
        {eds::kPropPictureStyle, "Neutral", 0x84},
        {eds::kPropPictureStyle, "Faithful", 0x85},
        {eds::kPropPictureStyle, "Monochrome", 0x86},
        {eds::kPropPictureStyle, "Auto", 0x87},
        {eds::kPropPictureStyle, "Fine detail", 0x88},
        {eds::kPropPictureStyle, "User defined 1", 0x21},
        {eds::kPropPictureStyle, "User defined 2", 0x22},
        {eds::kPropPictureStyle, "User defined 3", 0x23},
        {eds::kPropAv, "f/5", 0x2D},
        {eds::kPropAv, "f/5.6", 0x30},
        {eds::kPropAv, "f/22", 0x50},
        {eds::kPropTv, "20.3", 0x14},
        {eds::kPropTv, "0.3", 0x44},
        {eds::kPropTv, "1/8000", 0xA0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A starting value that no row expects, so a lookup that reports success without writing a
        // code still fails.
        EdsUInt32 code = 0xDEAD;
        ASSERT_TRUE(GphotoEdsBackend::codeOfText(c.property, c.text, code));
        EXPECT_EQ(code, c.code);
    }
}

// On a French desktop the library translates its choices ("Daylight" is "Lumière naturelle"):
// a backend made reads them untranslated.
TEST(GphotoEdsBackend, TheLibrarysTextsStayUntranslatedOnAnotherLanguagesDesktop)
{
    // ./vk setup installs the library's catalogues (libgphoto2-l10n), so this runs everywhere.
    ASSERT_TRUE(QFileInfo::exists("/usr/share/locale/fr/LC_MESSAGES/libgphoto2-6.mo"))
        << "the library's French catalogue is not installed (libgphoto2-l10n)";
    const QByteArray saved = qgetenv("LANGUAGE");
    qputenv("LANGUAGE", "fr");
    // gettext ignores LANGUAGE while the locale is plain "C", so another one is set. Without it
    // the texts would stay English whatever the backend did.
    setlocale(LC_MESSAGES, "C.UTF-8");
    // Made after the language is set: its construction is what has to keep the library's texts
    // untranslated.
    GphotoEdsBackend backend;
    // dgettext returns the message id itself when it translates nothing, so equal text means
    // untranslated.
    EXPECT_STREQ(dgettext("libgphoto2-6", "Daylight"), "Daylight");
    EXPECT_STREQ(dgettext("libgphoto2-6", "Medium Fine JPEG"), "Medium Fine JPEG");
    if (saved.isNull())
        qunsetenv("LANGUAGE");
    else
        qputenv("LANGUAGE", saved);
}

TEST(GphotoEdsBackend, WidgetTextsReadAsTheTablesCodes)
{
    struct Case
    {
        EdsPropertyID property;
        const char* text;
        EdsUInt32 code;
    };
    // The driver writes fractions as decimals where the tables have other labels: "-0.3" is the
    // code of "-1/3", and "0.5" is a time in seconds. "f/1.8" and a bare "5.6" are both accepted
    // as apertures.
    const Case cases[] = {{eds::kPropAv, "5.6", 0x30},
                          {eds::kPropAv, "f/1.8", 0x14},
                          {eds::kPropTv, "1/60", 0x68},
                          {eds::kPropTv, "0.5", 0x40},
                          {eds::kPropTv, "30", 0x10},
                          {eds::kPropTv, "bulb", 0x0C},
                          {eds::kPropISOSpeed, "Auto", 0x00},
                          {eds::kPropISOSpeed, "400", 0x58},
                          {eds::kPropExposureCompensation, "0", 0x00},
                          {eds::kPropExposureCompensation, "-0.3", 0xFD},
                          {eds::kPropExposureCompensation, "1.6", 0x0D},
                          {eds::kPropWhiteBalance, "Auto", 0x00},
                          {eds::kPropWhiteBalance, "Shadow", 0x08},
                          {eds::kPropImageQuality, "RAW + Large Fine JPEG", 0x00640013},
                          {eds::kPropAEMode, "Manual", 0x03},
                          {eds::kPropPictureStyle, "Fine detail", 0x88}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EdsUInt32 code = 0xDEAD;
        ASSERT_TRUE(GphotoEdsBackend::codeOfText(c.property, c.text, code));
        EXPECT_EQ(code, c.code);
    }
    // The library reports failures as negative numbers; they are turned into the error codes the
    // DSLR class compares against.
    EXPECT_EQ(GphotoEdsBackend::resultOf(-105), eds::kErrDeviceNotFound); // model not found
    EXPECT_EQ(GphotoEdsBackend::resultOf(-110), eds::kErrDeviceBusy);     // camera busy
    EXPECT_EQ(GphotoEdsBackend::sensorSizeOf("Canon EOS 90D").width, 6960);
}
