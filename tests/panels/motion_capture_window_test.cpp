// The action capture window: its stage and trim bar drawn offscreen, and the window driven with a
// simulated webcam, the stand-in tracking library and the manual clock.
#include "panels/motion_capture_window.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "director/core/director.h"
#include "motion/action_pack.h"
#include "motion/library_thumbnails.h"
#include "motion/motion_binding.h"
#include "motion/motion_library.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// ---- the trim bar ------------------------------------------------------------------------------

// 216 pixels wide: a bar of 200 pixels, frame i of 101 at x = 8 + 2 i.
struct TrimBar
{
    // The bar is used on its own, without a capture window around it. Its state lies in plain
    // fields and it reports through two callbacks, so a test can set up a position directly and
    // count what comes back.
    MotionCaptureWindow::Timeline bar;
    int rebuilds = 0;
    std::vector<int> seeks;

    // The size is what makes the pixel arithmetic hold: with 101 frames there are 100 steps over
    // 200 pixels. The frame under x is (x - 8) / 2, so x = 108 is frame 50. Another count or width
    // changes the x values used in these tests.
    TrimBar(int count, int in, int out, int playhead)
    {
        bar.resize(216, 36);
        bar.count = count;
        bar.inFrame = in;
        bar.outFrame = out;
        bar.playhead = playhead;
        // Both callbacks capture this object by address, so they are valid as long as the TrimBar
        // stays where it was built. The two counters keep range changes apart from seeks, which
        // lets a test show that one happened without the other.
        bar.onRangeChanged = [this] { ++rebuilds; };
        bar.onSeek = [this](int frame) { seeks.push_back(frame); };
    }
    // A full press, move and release at y = 18, the middle of the 36-pixel height. The press
    // already acts on the bar, so a scrub reports a frame for fromX as well as one for toX.
    void drag(int fromX, int toX)
    {
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(fromX, 18));
        QTest::mouseMove(&bar, QPoint(toX, 18));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(toX, 18));
    }
};

TEST(CaptureTrimBar, FewerThanTwoFramesDrawOnlyTheTrackAndIgnoreTheMouse)
{
    TrimBar trim(1, 0, 0, 0);
    const QImage shot = trim.bar.grab().toImage();
    // The track's middle, and where a handle and the playhead of frame 0 would stand.
    EXPECT_EQ(shot.pixelColor(100, 18), QColor(50, 50, 50));
    EXPECT_NE(shot.pixelColor(8, 8), QColor(243, 243, 243));
    EXPECT_NE(shot.pixelColor(8, 28), QColor(255, 210, 80));
    trim.drag(100, 150);
    // A drag mode of 0 means that nothing is held. The press at x = 100 would start a scrub on a
    // longer take, so this shows that the frame count is checked before the mouse is taken up.
    EXPECT_EQ(trim.bar.dragMode, 0);
    EXPECT_EQ(trim.bar.playhead, 0);
    EXPECT_TRUE(trim.seeks.empty());
    EXPECT_EQ(trim.rebuilds, 0);

    // With two frames the handles and the range show.
    TrimBar two(101, 10, 90, 50);
    const QImage drawn = two.bar.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(28, 8), QColor(243, 243, 243));   // In handle above the bar
    // The range runs from x = 28 (frame 10) to x = 188 (frame 90). The playhead stands at frame
    // 50, x = 108, so x = 100 reads the range colour and not the playhead.
    EXPECT_EQ(drawn.pixelColor(100, 18), QColor(168, 106, 221)); // inside the range
}

// A handle may come no closer than one frame to the other, so the range keeps at least two frames.
// With Out at 60, In pulled to x = 200 asks for frame 96 and gets 59. With In at 20, Out pulled to
// x = 10 asks for frame 1 and gets 21.
TEST(CaptureTrimBar, HandleDragsStopShortOfTheOtherHandle)
{
    struct Case
    {
        const char* what;
        int in;
        int out;
        int pressX;
        int releaseX;
        // The value 1 stands for the In handle and 2 for the Out handle; after the release the bar
        // must be back at 0.
        int mode; // while pressed
        int wantIn;
        int wantOut;
    };
    const std::vector<Case> cases = {
        // Handles 10 px apart at 108 and 118: the press at 113 is near both and takes In.
        {"between close handles grabs In", 50, 55, 113, 113, 1, 53, 55},
        {"In dragged past Out", 20, 60, 48, 200, 1, 59, 60},
        {"Out dragged before In", 20, 60, 128, 10, 2, 20, 21},
        {"Out dragged to the end", 20, 60, 128, 300, 2, 20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrimBar trim(101, c.in, c.out, 5);
        // Press, move and release are sent singly here because the mode has to be read while the
        // button is down. In the first case x = 113 falls between frames 52 and 53, and the bar
        // rounds up to 53.
        QTest::mousePress(&trim.bar, Qt::LeftButton, {}, QPoint(c.pressX, 18));
        EXPECT_EQ(trim.bar.dragMode, c.mode);
        QTest::mouseMove(&trim.bar, QPoint(c.releaseX, 18));
        QTest::mouseRelease(&trim.bar, Qt::LeftButton, {}, QPoint(c.releaseX, 18));
        EXPECT_EQ(trim.bar.dragMode, 0);
        EXPECT_EQ(trim.bar.inFrame, c.wantIn);
        EXPECT_EQ(trim.bar.outFrame, c.wantOut);
        // A handle drag never moves the playhead, and rebuilds.
        EXPECT_EQ(trim.bar.playhead, 5);
        EXPECT_TRUE(trim.seeks.empty());
        // The exact number of reports is left open, since the press as well as the move may report
        // a range change.
        EXPECT_GT(trim.rebuilds, 0);
    }
}

// A drag whose release never reached the bar, the window hidden while the button was held or the
// button let go elsewhere, ends: the bare pointer moving over the bar later moves nothing.
TEST(CaptureTrimBar, ADragWithoutItsReleaseEndsWhenTheBarHidesOrTheButtonIsUp)
{
    // The event is built by hand so that its button state is surely empty, although the simulated
    // press has not been released yet. That is what the bar sees when the button was let go
    // somewhere else.
    const auto bareMove = [](QWidget& bar, int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 18), bar.mapToGlobal(QPointF(x, 18)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &move);
    };
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden mid-drag" : "button up elsewhere");
        TrimBar trim(101, 20, 60, 5);
        trim.bar.show();
        QTest::mousePress(&trim.bar, Qt::LeftButton, {}, QPoint(48, 18)); // the In handle
        ASSERT_EQ(trim.bar.dragMode, 1);
        if (hide) {
            trim.bar.hide();
            EXPECT_EQ(trim.bar.dragMode, 0);
            trim.bar.show();
        }
        // If the drag were still alive, x = 150 would ask for frame 71 and In would stop at 59,
        // next to Out. In staying at 20 therefore proves that the drag has ended.
        bareMove(trim.bar, 150);
        EXPECT_EQ(trim.bar.dragMode, 0);
        EXPECT_EQ(trim.bar.inFrame, 20);
        EXPECT_EQ(trim.bar.outFrame, 60);
        EXPECT_EQ(trim.rebuilds, 1) << "only the press itself";
        // The release that the bar missed is sent at last, so the simulated mouse does not carry a
        // held button into the next pass of the loop.
        QTest::mouseRelease(&trim.bar, Qt::LeftButton, {}, QPoint(150, 18));
    }
}

TEST(CaptureTrimBar, ScrubbingMovesOnlyThePlayheadAndNeverRebuilds)
{
    TrimBar trim(101, 10, 90, 0);
    // The press at x = 100 is far from the handles at x = 28 and x = 188, so it lands on the track
    // and scrubs. Pressed near a handle, the same movement would change the range.
    trim.drag(100, 160); // frames 46, then 76
    EXPECT_EQ(trim.bar.playhead, 76);
    // Two entries and no third: the release at the same x as the last move does not report the
    // frame again.
    EXPECT_EQ(trim.seeks, (std::vector<int>{46, 76}));
    EXPECT_EQ(trim.bar.inFrame, 10);
    EXPECT_EQ(trim.bar.outFrame, 90);
    EXPECT_EQ(trim.rebuilds, 0);
}

// ---- the stage ---------------------------------------------------------------------------------

struct StageRig
{
    // The stage is painted from its public fields alone, so a test sets them and grabs a picture
    // without a camera, a tracker or a visible window. Its 360 x 240 size is the basis of the
    // pixel positions below.
    MotionCaptureWindow::Stage stage;
    StageRig() { stage.resize(360, 240); }
    QImage shot() { return stage.grab().toImage(); }
};

QImage filled(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(CaptureStage, ReviewWithoutAPictureFallsBackToTheCamera)
{
    StageRig rig;
    // The picture has the same size as the stage, so no scaling or border can affect the pixel in
    // the middle.
    rig.stage.cameraImage = filled(360, 240, QColor(0, 200, 0));
    rig.stage.reviewing = true;
    EXPECT_EQ(rig.shot().pixelColor(180, 120), QColor(0, 200, 0));

    // A review picture is drawn instead, at 80 % of the stage and centred.
    rig.stage.reviewImage = filled(100, 100, QColor(0, 0, 200));
    const QImage review = rig.shot();
    EXPECT_EQ(review.pixelColor(180, 120), QColor(0, 0, 200));
    // Eighty percent of 360 is 288, which leaves a margin of 36 pixels on either side. The point
    // at x = 5 lies in that margin and shows the dark background, so the green camera picture is
    // not drawn behind the review.
    EXPECT_EQ(review.pixelColor(5, 120), QColor(20, 20, 20));
}

TEST(CaptureStage, RingAndCountdownDrawWithoutACameraPicture)
{
    StageRig rig;
    // The plain stage is read first to show that points near the later ring and countdown are
    // background. Without this baseline, a dark pixel in the countdown check could be mistaken for
    // the disc.
    const QImage empty = rig.shot();
    EXPECT_EQ(empty.pixelColor(180, 30), QColor(20, 20, 20));
    EXPECT_EQ(empty.pixelColor(130, 120), QColor(20, 20, 20));

    // A stage of 360 x 240: a 72-pixel disc at (144, 21.6) whose ring (pen 7) starts at twelve
    // o'clock, just right of (180, 29).
    rig.stage.holdProgress = 0.5f;
    const QImage ring = rig.shot();
    // The disc's centre is at (180, 57.6). Progress runs clockwise, so at one half the arc covers
    // the right side from twelve to six o'clock, and a point three pixels right of the top is
    // already red.
    const QColor arc = ring.pixelColor(183, 29);
    EXPECT_GT(arc.red(), 180);
    EXPECT_LT(arc.green(), 110);
    // The left half of the ring has not been reached: faint white over the dark disc.
    const QColor rest = ring.pixelColor(151 + 2, 58);
    EXPECT_LT(rest.red(), 120);

    // A 120-pixel disc in the middle, nearly black, and the number in white.
    rig.stage.holdProgress = 0.0f;
    rig.stage.countdown = 3;
    const QImage count = rig.shot();
    // The disc spans x = 120 to 240 at this height. The point at x = 130 is inside it but left of
    // the number, and must be darker than the background's 20.
    EXPECT_LT(count.pixelColor(130, 120).red(), 12);
    // Bright pixels are counted over a 60 x 80 box because the shape of the digit depends on the
    // font of the machine. A check of one fixed pixel could miss the stroke.
    int white = 0;
    for (int y = 80; y < 160; ++y)
        for (int x = 150; x < 210; ++x)
            white += count.pixelColor(x, y).red() > 230 ? 1 : 0;
    EXPECT_GT(white, 50);
}

TEST(CaptureStage, ABoneOfARegionThatIsOffStaysThinAndFaint)
{
    StageRig rig;
    rig.stage.cameraImage = filled(360, 240, Qt::black);
    TakeFrame pose;
    pose.valid = true;
    // The left upper arm across the middle: (72, 120) to (288, 120).
    pose.joints[TakeLeftShoulder][0] = 0.2;
    pose.joints[TakeLeftShoulder][1] = 0.5;
    pose.joints[TakeLeftElbow][0] = 0.8;
    pose.joints[TakeLeftElbow][1] = 0.5;
    pose.visible[TakeLeftShoulder] = true;
    pose.visible[TakeLeftElbow] = true;
    // The stage needs the flag as well as the frame. The end of this test clears the flag alone,
    // leaves the pose in place, and expects the bone to vanish.
    rig.stage.liveFrame = pose;
    rig.stage.hasLiveFrame = true;

    // Measures the bone where it crosses column 180. The number of rows brighter than 8 is its
    // thickness, and the strongest colour channel found is its brightness. The threshold works
    // because the camera picture is black.
    const auto lit = [](const QImage& image) {
        int rows = 0;
        int brightest = 0;
        for (int y = 110; y < 130; ++y) {
            const QColor c = image.pixelColor(180, y);
            const int level = std::max({c.red(), c.green(), c.blue()});
            rows += level > 8 ? 1 : 0;
            brightest = std::max(brightest, level);
        }
        return std::pair{rows, brightest};
    };
    const QColor colour = motionPartColor(MotionPartLeftUpperArm);
    // Comparing the strongest channel keeps the test independent of which colour the arm has. The
    // margin of 2 further down allows for rounding in the painting.
    const int full = std::max({colour.red(), colour.green(), colour.blue()});

    const auto [onRows, onLevel] = lit(rig.shot());
    EXPECT_GE(onRows, 3);
    EXPECT_GE(onLevel, full - 2);

    rig.stage.regions.leftArm = false;
    const auto [offRows, offLevel] = lit(rig.shot());
    EXPECT_GE(offRows, 1); // still visible
    EXPECT_LE(offRows, 2);
    // The bone of a region that is off is expected at an opacity of about 70 out of 255. For a
    // strongest channel of 200 that is 54, and with the allowance of 8 the level must stay below
    // 62.
    EXPECT_LT(offLevel, full * 70 / 255 + 8);

    // Without a live pose nothing is drawn over the picture.
    rig.stage.hasLiveFrame = false;
    EXPECT_EQ(lit(rig.shot()).first, 0);
}

// ---- the window --------------------------------------------------------------------------------

// What the stand-in tracking library sees: a standing performer facing the image's left, or the
// record gesture (left arm raised, right arm out level), read again before every detection.
QByteArray standingPose()
{
    return "reread\n"
           "landmark 0 0.45 0.2 0.9\n"
           "landmark 11 0.5 0.3 0.9\nlandmark 12 0.5 0.3 0.9\n"
           "landmark 13 0.55 0.45 0.9\nlandmark 14 0.45 0.45 0.9\n"
           "landmark 15 0.58 0.6 0.9\nlandmark 16 0.42 0.6 0.9\n"
           "landmark 19 0.6 0.65 0.9\nlandmark 20 0.4 0.65 0.9\n"
           "landmark 23 0.5 0.6 0.9\nlandmark 24 0.5 0.6 0.9\n"
           "landmark 25 0.48 0.75 0.9\nlandmark 26 0.52 0.75 0.9\n"
           "landmark 27 0.46 0.9 0.9\nlandmark 28 0.54 0.9 0.9\n"
           "landmark 31 0.42 0.92 0.9\nlandmark 32 0.5 0.92 0.9\n";
}

// Image y grows downwards. The left wrist (15) at y = 0.15 is above the nose at 0.3, so that arm
// is raised. The right elbow and wrist (14 and 16) stay near the shoulder's y of 0.45 while x runs
// out to 0.15, so that arm is level.
QByteArray gesturePose()
{
    return "reread\n"
           "landmark 0 0.5 0.3 0.9\n"
           "landmark 11 0.6 0.45 0.9\nlandmark 12 0.4 0.45 0.9\n"
           "landmark 13 0.62 0.3 0.9\nlandmark 15 0.62 0.15 0.9\n"
           "landmark 14 0.27 0.45 0.9\nlandmark 16 0.15 0.46 0.9\n";
}

SimulatedWebcamDevice simulatedCamera(const QString& id)
{
    SimulatedWebcamDevice device;
    device.name = QStringLiteral("Cam ") + id;
    device.uniqueId = id;
    device.formats = {{64, 48, 30.0, false}};
    device.firstFrame =
        SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
    return device;
}

// Waits up to five seconds of real time, so a hang ends in a failed check. The manual clock cannot
// be used for the limit because it stands still here. Events are processed in the loop since
// nothing else in the test runs the event loop. A condition that already holds returns at once.
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the whole window against replaceable surroundings: time moves when a test advances the
// clock, questions are answered from a prepared list, and poses come from a text file. The
// Director and the personal pack outlive a single test, so SetUp and TearDown both put them back.
struct CaptureWindowTest : ::testing::Test
{
    ManualClock clock{100000};
    RecordingUserMessages messages;
    UserMessages* previousMessages = nullptr;
    Director& d = Director::instance();
    QTemporaryDir home{vktest::testTempDir() + QStringLiteral("/capture-XXXXXX")};
    std::unique_ptr<MotionTracker> tracker;
    std::unique_ptr<Webcam> webcam;
    // Not owned: it points into the backend that the Webcam holds, and becomes invalid when the
    // webcam is replaced or reset.
    SimulatedWebcamCapture* sim = nullptr;
    MotionLibrary library;
    std::unique_ptr<MotionCaptureWindow> window;
    std::unique_ptr<QSignalSpy> samples;
    std::vector<std::pair<bool, int>> placed; // facing, sample count

    void SetUp() override
    {
        previousMessages = installUserMessages(&messages);
        Director::resetInstance();
        // The pack lies at a fixed personal path, so actions left by an earlier test would
        // otherwise show up in the counts of stored records.
        QFile::remove(MotionLibrary::personalPackPath());
        const QString source = QCoreApplication::applicationDirPath() +
                               QStringLiteral("/fake_tracking/full/libmediapipe.so");
        ASSERT_TRUE(QFile::copy(source, home.path() + QStringLiteral("/libmediapipe.so")));
        // The pose text stands in for the model file. It is written before the tracker is built on
        // this folder, so the tracker finds the library and both models in place.
        see(standingPose());
        writeModel(QStringLiteral("face_landmarker.task"), {});
        tracker = std::make_unique<MotionTracker>(home.path());
        d.motion.tracker = tracker.get();
        useCameras({simulatedCamera(QStringLiteral("a"))});
    }
    void TearDown() override
    {
        // The window goes first because it works with everything released after it. The session is
        // cleared before the tracker and the webcam, since it holds a bare pointer to the tracker
        // and a callback that reaches the webcam through this fixture.
        window.reset();
        samples.reset();
        d.motion = MotionSession();
        tracker.reset();
        webcam.reset();
        QFile::remove(MotionLibrary::personalPackPath());
        installUserMessages(previousMessages);
    }
    // A failed check in here leaves this helper alone, not the test that called it.
    void writeModel(const QString& name, const QByteArray& text)
    {
        // Written aside and renamed, so a detection never reads half a file.
        const QString path = home.path() + u'/' + name;
        QFile file(path + QStringLiteral(".new"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        // QFile::rename refuses to replace an existing file, so the old one has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".new"), path));
    }
    // Changes what the performer does, also in the middle of a test. Since step() waits for its
    // result before returning, a pose written between two steps is the one the next step sees.
    void see(const QByteArray& pose)
    {
        writeModel(QStringLiteral("pose_landmarker_lite.task"), pose);
    }
    void useCameras(std::vector<SimulatedWebcamDevice> devices)
    {
        auto backend = std::make_unique<SimulatedWebcamCapture>(std::move(devices));
        // The pointer is taken before the backend is moved into the Webcam, after which the local
        // variable is empty.
        sim = backend.get();
        sim->setFrameSource([] {
            return SimulatedWebcamFrame::bgra(64, 48, 64 * 4, [](int, int) { return 0xff808080u; });
        });
        webcam = std::make_unique<Webcam>(std::move(backend));
        // The callback looks up the fixture's webcam when it is called, so it gives the current
        // one even after the cameras were exchanged. An open window should be gone before that, as
        // the old Webcam is destroyed.
        d.motion.webcamSource = [this] { return webcam.get(); };
    }
    void open()
    {
        window = std::make_unique<MotionCaptureWindow>(d, nullptr, &library);
        window->setTimelinePlacement(
            [this](const MotionLibraryClip& clip, bool facesLeft, QString*) {
                placed.emplace_back(facesLeft, int(clip.samples.size()));
                return true;
            });
        // The spy has to exist before the first step(), which counts on it to notice a new result.
        samples = std::make_unique<QSignalSpy>(tracker.get(), &MotionTracker::sampleReady);
        window->show();
        QCoreApplication::processEvents();
    }
    // One camera tick and the tracker result it brings.
    void step()
    {
        // The count is read before the clock moves, so a result that arrives during the advance
        // itself is also noticed. If the camera is closed no result can come, and the wait fails
        // after five seconds; tests must not step during a review.
        const qsizetype before = samples->count();
        clock.advance(33);
        ASSERT_TRUE(waitUntil([&] { return samples->count() > before; }));
        QCoreApplication::processEvents();
    }
    void stepFor(int ms)
    {
        // Rounds up to whole camera ticks: 600 ms takes 19 steps, which is 627 ms, and 100 ms
        // takes 4 steps, which is 132 ms.
        for (int t = 0; t < ms; t += 33)
            step();
    }
    // Moves time on without new tracker results.
    void quietly(int ms)
    {
        // With the tracker paused, a long advance does not have to wait for a result on each
        // camera tick, and no sample enters a take. It runs again afterwards, ready for the next
        // step().
        tracker->setRunning(false);
        clock.advance(ms);
        tracker->setRunning(true);
    }
    // Record, the countdown passed without results, then `frames` results recorded and Stop.
    void recordTake(int frames)
    {
        window->recordButton()->click();
        // The three countdown numbers need 31 ticks each, 93 ticks or 3069 ms together, so 3100 ms
        // is just enough. Nothing is recorded during it, which makes the take exactly as long as
        // the number of steps that follow.
        quietly(3100);
        ASSERT_TRUE(window->isRecording());
        for (int i = 0; i < frames; ++i)
            step();
        window->recordButton()->click();
    }
    int trimX(int frame) const { return int(std::lround(window->timeline()->frameX(frame))); }
    // Scrubs the bar to `frame` as a person does: pressed on a frame clear of both handles (the
    // take is short, so one frame lies well beyond their reach), dragged there.
    void scrubTo(int frame)
    {
        MotionCaptureWindow::Timeline* bar = window->timeline();
        int clear = 0;
        // For In 0 and Out 5 this picks frame 1; for In 4 and Out 5 it stays at 0. Pressing on the
        // wanted frame directly would fail when a handle stands there: the press would take the
        // handle and change the range instead of moving the playhead.
        while (clear == bar->inFrame || clear == bar->outFrame)
            ++clear;
        const int start = trimX(clear);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(start, 18));
        QTest::mouseMove(bar, QPoint(trimX(frame), 18));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(trimX(frame), 18));
    }
};

TEST_F(CaptureWindowTest, LiveCountdownRecordingAndReviewFollowEachOther)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Capture action"));
    EXPECT_FALSE(window->isReviewing());
    EXPECT_TRUE(webcam->isOpen());
    EXPECT_TRUE(window->cameraCombo()->isVisible());
    EXPECT_FALSE(window->playButton()->isVisible());
    step();
    EXPECT_FALSE(window->stage()->cameraImage.isNull());
    EXPECT_TRUE(window->stage()->hasLiveFrame);
    EXPECT_EQ(window->statusText(), QString());

    window->recordButton()->click();
    EXPECT_EQ(window->countdownNumber(), 3);
    EXPECT_EQ(window->stage()->countdown, 3);
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("3"));
    EXPECT_EQ(window->recordButton()->toolTip(), QStringLiteral("Cancel the countdown."));
    EXPECT_EQ(window->statusText(), QStringLiteral("Get ready. Recording starts in 3."));
    // Ticks come every 33 ms, so after 999 ms the last one was at 990 ms and the number is still
    // 3. The next 33 ms bring the tick at 1023 ms, the first past a full second, and the number
    // changes.
    quietly(999);
    EXPECT_EQ(window->countdownNumber(), 3);
    quietly(33);
    EXPECT_EQ(window->countdownNumber(), 2);
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("2"));
    EXPECT_EQ(window->statusText(), QStringLiteral("Get ready. Recording starts in 2."));
    // Each step waits for the first tick a second after the last: 31 ticks of 33 ms.
    quietly(2100);
    EXPECT_EQ(window->countdownNumber(), 0);
    EXPECT_TRUE(window->isRecording());
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("Stop"));
    EXPECT_EQ(window->statusText(), QStringLiteral("Recording. Stop when the action is done."));

    for (int i = 0; i < 8; ++i)
        step();
    // Eight steps give eight frames, so the results seen before the recording began are not part
    // of the take.
    EXPECT_EQ(window->take().count(), 8);
    window->recordButton()->click();
    EXPECT_FALSE(window->isRecording());
    EXPECT_TRUE(window->isReviewing());
    EXPECT_TRUE(window->isUnsaved());
    EXPECT_TRUE(window->isPlaying());
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("Record again"));
    EXPECT_TRUE(window->playButton()->isVisible());
    EXPECT_TRUE(window->flipButton()->isVisible());
    EXPECT_FALSE(window->cameraCombo()->isVisible());
    EXPECT_EQ(window->timeline()->count, 8);
    EXPECT_EQ(window->timeline()->outFrame, 7);
    EXPECT_EQ(window->previewClip().samples.size(), 8u);
    EXPECT_FALSE(window->stage()->reviewImage.isNull());
    // The review closes the camera this window opened.
    EXPECT_FALSE(webcam->isOpen());

    // Record again, agreeing to discard the take, goes back to live.
    messages.yesNoAnswers = {true};
    window->recordButton()->click();
    EXPECT_FALSE(window->isReviewing());
    EXPECT_EQ(window->take().count(), 0);
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("Record"));
    EXPECT_TRUE(webcam->isOpen());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Discard take"));
}

TEST_F(CaptureWindowTest, RecordTwiceQuicklyCancelsTheCountdown)
{
    open();
    window->recordButton()->click();
    quietly(300);
    window->recordButton()->click();
    EXPECT_EQ(window->countdownNumber(), 0);
    EXPECT_EQ(window->stage()->countdown, 0);
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("Record"));
    // Longer than a whole countdown, so a countdown that was merely hidden and not cancelled would
    // have started a recording by now.
    quietly(4000);
    EXPECT_FALSE(window->isRecording());
    EXPECT_FALSE(window->isReviewing());
}

TEST_F(CaptureWindowTest, TheGestureHeldThroughTheCountdownFiresOnceAndLatches)
{
    open();
    see(gesturePose());
    stepFor(600);
    EXPECT_GT(window->stage()->holdProgress, 0.0f);
    EXPECT_EQ(window->statusText(), QStringLiteral("Hold to record."));
    // The two stretches make 627 + 726 = 1353 ms, which is past the hold of a little over 1200 ms
    // that the end of this test measures. The countdown has just begun.
    stepFor(700);
    ASSERT_EQ(window->countdownNumber() > 0, true);
    EXPECT_EQ(window->stage()->holdProgress, 0.0f);
    // Still held through the whole countdown: it runs out and recording starts.
    stepFor(3100);
    EXPECT_TRUE(window->isRecording());
    EXPECT_EQ(window->stage()->holdProgress, 0.0f); // latched
    stepFor(600);
    EXPECT_TRUE(window->isRecording());

    // Arms down releases the latch; a new hold stops the recording.
    see(standingPose());
    // The pose must actually be seen with the arms down before a new hold can begin, so a few
    // results are let through between the two gestures.
    stepFor(100);
    see(gesturePose());
    stepFor(300);
    EXPECT_GT(window->stage()->holdProgress, 0.0f);
    EXPECT_EQ(window->statusText(), QStringLiteral("Hold to stop."));
    EXPECT_TRUE(window->isRecording());
    // The review closes the camera, so step only until the hold completes.
    int held = 300;
    while (window->isRecording() && held < 3000) {
        step();
        held += 33;
    }
    EXPECT_GE(held, 1200);
    EXPECT_LE(held, 1300);
    EXPECT_FALSE(window->isRecording());
    EXPECT_TRUE(window->isReviewing());
}

TEST_F(CaptureWindowTest, AOneFrameTakeStaysLive)
{
    open();
    // A review needs a range of at least two frames, so a single frame is turned down and the
    // window stays with the camera, with nothing to save.
    recordTake(1);
    EXPECT_FALSE(window->isRecording());
    EXPECT_FALSE(window->isReviewing());
    EXPECT_EQ(window->statusText(),
              QStringLiteral("That take is too short. Record a little longer."));
    // The next camera frames, with the performer in view, leave the message standing.
    step();
    step();
    EXPECT_EQ(window->statusText(),
              QStringLiteral("That take is too short. Record a little longer."));
    EXPECT_EQ(window->recordButton()->text(), QStringLiteral("Record"));
    EXPECT_FALSE(window->isUnsaved());
}

TEST_F(CaptureWindowTest, InAndOutFromThePlayheadKeepARange)
{
    open();
    recordTake(6);
    ASSERT_TRUE(window->isReviewing());
    MotionCaptureWindow::Timeline* bar = window->timeline();
    // In on the last frame moves In to the second-to-last and Out to the last.
    scrubTo(5);
    ASSERT_EQ(bar->playhead, 5);
    window->inButton()->click();
    EXPECT_EQ(bar->inFrame, 4);
    EXPECT_EQ(bar->outFrame, 5);
    // Out on frame 0 moves Out to 1 and In to 0.
    scrubTo(0);
    ASSERT_EQ(bar->playhead, 0);
    window->outButton()->click();
    EXPECT_EQ(bar->outFrame, 1);
    EXPECT_EQ(bar->inFrame, 0);
    // Both ends belong to the range, so In 0 and Out 1 give two samples.
    EXPECT_EQ(window->previewClip().samples.size(), 2u);
}

TEST_F(CaptureWindowTest, ScrubbingStopsPlaybackAndShowsThatFrame)
{
    open();
    recordTake(10);
    ASSERT_TRUE(window->isPlaying());
    // The size is kept for comparison: scrubbing shows another frame, but the preview clip must
    // stay as it was built for the range.
    const std::size_t previewSamples = window->previewClip().samples.size();
    // Frame 6 of 10 lies well away from both handles.
    const int x = trimX(6);
    QTest::mouseClick(window->timeline(), Qt::LeftButton, {}, QPoint(x, 18));
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->timeline()->playhead, 6);
    EXPECT_EQ(window->timeline()->inFrame, 0);
    EXPECT_EQ(window->timeline()->outFrame, 9);
    EXPECT_EQ(window->previewClip().samples.size(), previewSamples);
}

TEST_F(CaptureWindowTest, UncheckingAllSixRegionsKeepsTheLastChecked)
{
    open();
    // The boxes are cleared in order, so the sixth click meets the last region still checked. It
    // has to stay checked, because a capture without a region would hold nothing.
    for (int i = 0; i < 6; ++i)
        window->regionBox(i)->click();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(window->regionBox(i)->isChecked()) << i;
    EXPECT_TRUE(window->regionBox(5)->isChecked());
    EXPECT_TRUE(window->regions().rightLeg);
    EXPECT_FALSE(window->regions().head);
    EXPECT_EQ(window->stage()->regions, window->regions());

    // Upper body checks the top four and clears the legs; with one leg back, Full body shows.
    window->upperBodyButton()->click();
    EXPECT_TRUE(window->upperBodyButton()->isChecked());
    EXPECT_FALSE(window->fullBodyButton()->isChecked());
    EXPECT_FALSE(window->regions().leftLeg);
    EXPECT_FALSE(window->regions().rightLeg);
    // Box 4 is one of the legs. A single leg is enough to leave the upper body choice, even though
    // the other leg is still off.
    window->regionBox(4)->click();
    EXPECT_TRUE(window->fullBodyButton()->isChecked());
    EXPECT_FALSE(window->upperBodyButton()->isChecked());
}

TEST_F(CaptureWindowTest, AOneShotPlaysToOutAndPlayRestartsAtIn)
{
    open();
    recordTake(10);
    ASSERT_TRUE(window->isPlaying());
    // The field is set directly, so the bar does not report a seek and playback keeps running. The
    // In button then takes frame 2 from it, and the first click on Play means stop.
    window->timeline()->playhead = 2;
    window->inButton()->click();
    ASSERT_EQ(window->timeline()->inFrame, 2);
    window->playButton()->click(); // stop
    window->playButton()->click(); // play from In
    ASSERT_TRUE(window->isPlaying());
    EXPECT_EQ(window->timeline()->playhead, 2);
    // Frames 2 to 9 are 7 intervals of 33 ms, about 231 ms. After 2000 ms a looping clip would
    // still be playing, while this one must rest on Out.
    quietly(2000);
    EXPECT_FALSE(window->isPlaying());
    EXPECT_EQ(window->timeline()->playhead, window->timeline()->outFrame);
    EXPECT_EQ(window->playButton()->toolTip(), QStringLiteral("Play"));

    window->playButton()->click();
    EXPECT_TRUE(window->isPlaying());
    EXPECT_EQ(window->timeline()->playhead, 2);
    EXPECT_EQ(window->playButton()->toolTip(), QStringLiteral("Stop"));
}

TEST_F(CaptureWindowTest, ClosingDuringARecordingStopsItAndAsksToDiscard)
{
    open();
    window->recordButton()->click();
    quietly(3100);
    for (int i = 0; i < 4; ++i)
        step();
    ASSERT_TRUE(window->isRecording());
    // A refused discard has to refuse the close as well. The recording has still been stopped by
    // then, and its frames remain as a take in review.
    messages.yesNoAnswers = {false}; // Cancel
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isReviewing());
    EXPECT_FALSE(window->isRecording());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::YesNoQuestion);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Discard take"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("This take is not saved. Discard it?"));
    EXPECT_FALSE(messages.shown[0].yesIsDefault);
    EXPECT_EQ(messages.unanswered, 0);

    // Discard closes it; shown again it starts live with an empty take.
    messages.yesNoAnswers = {true};
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    // The same window object is shown again, so the discarded take must have been cleared from it
    // and not just hidden.
    window->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isReviewing());
    EXPECT_EQ(window->take().count(), 0);
}

TEST_F(CaptureWindowTest, FlipChangesTheViewAndThePlacementNotTheSavedClip)
{
    open();
    recordTake(6);
    ASSERT_TRUE(window->isReviewing());
    ASSERT_TRUE(window->facesLeft());
    EXPECT_EQ(window->reviewView(), 0);
    const MotionLibraryClip unflipped = window->previewClip();
    // Makes sure that there is a real angle to compare. If the arm had none, the checks on the
    // saved clip would agree without showing anything.
    ASSERT_TRUE(unflipped.samples[0].angleValid[0][MotionPartLeftUpperArm]);
    const QImage before = window->stage()->reviewImage;

    // Placed once before and once after the flip, so the two entries can be compared: the first
    // faces left, the second does not.
    window->timelineButton()->click();
    window->flipButton()->click();
    EXPECT_EQ(window->reviewView(), 4);
    EXPECT_NE(window->stage()->reviewImage, before);
    window->timelineButton()->click();
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(placed[0].first);
    EXPECT_FALSE(placed[1].first);
    EXPECT_EQ(window->statusText(), QStringLiteral("Placed on the timeline."));
    EXPECT_TRUE(window->isUnsaved()); // placing does not save

    window->nameField()->setText(QStringLiteral("  Wave  "));
    window->saveButton()->click();
    const std::vector<CapturedActionRecord> stored =
        readActionPack(MotionLibrary::personalPackPath());
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].clip.samples.size(), unflipped.samples.size());
    for (std::size_t i = 0; i < unflipped.samples.size(); ++i) {
        // Views 0 and 4 are the two that the flip switches between. Comparing both with the clip
        // taken before the flip shows that their angles were not exchanged in the saved file.
        for (int view : {0, 4}) {
            EXPECT_EQ(stored[0].clip.samples[i].angleValid[view][MotionPartLeftUpperArm],
                      unflipped.samples[i].angleValid[view][MotionPartLeftUpperArm]);
            EXPECT_FLOAT_EQ(stored[0].clip.samples[i].angle[view][MotionPartLeftUpperArm],
                            unflipped.samples[i].angle[view][MotionPartLeftUpperArm]);
        }
    }
}

TEST_F(CaptureWindowTest, SaveWritesThePersonalPackAndTellsTheLibraryPage)
{
    open();
    recordTake(6);
    QSignalSpy changed(window.get(), &MotionCaptureWindow::capturesChanged);

    window->saveButton()->click();
    EXPECT_EQ(window->statusText(), QStringLiteral("Name the action before saving it."));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(QFile::exists(MotionLibrary::personalPackPath()));

    // A pack that cannot be written: the error stays in the status while the take plays on.
    ASSERT_TRUE(QDir().mkpath(MotionLibrary::personalPackPath()));
    window->nameField()->setText(QStringLiteral("  Big Wave "));
    window->saveButton()->click();
    // Playback goes on for a few ticks here. The window must not replace the message with another
    // status while the frames advance.
    quietly(100);
    EXPECT_EQ(window->statusText(), QStringLiteral("The captured actions could not be saved."));
    EXPECT_TRUE(window->isUnsaved());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_TRUE(QDir(MotionLibrary::personalPackPath()).removeRecursively());

    // The same take is saved again without a new recording, so the failed attempt must have kept
    // both the take and the name. The name is stored without its outer spaces, and the field shows
    // the stored form.
    window->saveButton()->click();
    quietly(100);
    EXPECT_EQ(window->statusText(), QStringLiteral("Saved to your library."));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(window->isUnsaved());
    EXPECT_EQ(window->nameField()->text(), QStringLiteral("Big Wave"));
    const std::vector<CapturedActionRecord> stored =
        readActionPack(MotionLibrary::personalPackPath());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].label, QStringLiteral("Big Wave"));
    EXPECT_FALSE(stored[0].loop);
    EXPECT_EQ(stored[0].clip.samples.size(), 6u);

    // Saved, the window closes without asking.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CaptureWindowTest, ALandmarkWithoutAPositionDoesNotDamageTheSavedActions)
{
    // The tracker gives the left elbow and a knee no position on every frame of the first take.
    see(standingPose() + "landmark 13 nan 0.45 0.9\nlandmark 25 0.48 inf 0.9\n");
    open();
    recordTake(6);
    window->nameField()->setText(QStringLiteral("Wave"));
    window->saveButton()->click();
    quietly(100);
    ASSERT_EQ(window->statusText(), QStringLiteral("Saved to your library."));

    see(standingPose());
    // The first take is saved and in review, so this click just returns to live. The click inside
    // recordTake() then starts the countdown.
    window->recordButton()->click(); // back to the camera
    recordTake(6);
    window->nameField()->setText(QStringLiteral("Stand"));
    window->saveButton()->click();
    quietly(100);
    ASSERT_EQ(window->statusText(), QStringLiteral("Saved to your library."));

    bool whole = false;
    const std::vector<CapturedActionRecord> stored =
        readActionPack(MotionLibrary::personalPackPath(), &whole);
    EXPECT_TRUE(whole);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].label, QStringLiteral("Wave"));
    EXPECT_EQ(stored[1].label, QStringLiteral("Stand"));

    // A library opened afresh lists both without a word.
    messages.shown.clear();
    // The fixture's own library could know the actions from memory. A new one has to read them
    // from disk, and a damaged pack would show as a missing action or a message.
    MotionLibrary fresh;
    ASSERT_TRUE(fresh.load());
    int personal = 0;
    for (const MotionLibraryExtra& extra : fresh.extras())
        personal += extra.personal ? 1 : 0;
    EXPECT_EQ(personal, 2);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CaptureWindowTest, ARangeWithoutPosesIsTooShortForPlaySaveAndPlacing)
{
    open();
    window->recordButton()->click();
    quietly(3100);
    for (int i = 0; i < 3; ++i)
        step();
    // Frames without a pose still count in the take, so the bar shows 6. The clip leaves them out
    // and has 3 samples.
    see("reread\nno-pose\n");
    for (int i = 0; i < 3; ++i)
        step();
    window->recordButton()->click();
    ASSERT_TRUE(window->isReviewing());
    ASSERT_EQ(window->take().count(), 6);
    EXPECT_EQ(window->previewClip().samples.size(), 3u);

    // Frames 3 to 5 hold no pose.
    scrubTo(3);
    ASSERT_EQ(window->timeline()->playhead, 3);
    // In moves to 3 and Out stays at 5. The range is three frames long on the bar but holds no
    // pose, so its length alone does not decide whether it can be used.
    window->inButton()->click();
    ASSERT_EQ(window->timeline()->inFrame, 3);
    ASSERT_EQ(window->timeline()->outFrame, 5);
    EXPECT_TRUE(window->previewClip().samples.empty());
    EXPECT_EQ(window->statusText(), QStringLiteral("The trimmed range is too short."));
    EXPECT_FALSE(window->playButton()->isEnabled());
    EXPECT_FALSE(window->isPlaying());
    window->nameField()->setText(QStringLiteral("Nothing"));
    window->saveButton()->click();
    EXPECT_EQ(window->statusText(), QStringLiteral("Record an action before saving it."));
    EXPECT_FALSE(QFile::exists(MotionLibrary::personalPackPath()));
    window->timelineButton()->click();
    EXPECT_EQ(window->statusText(), QStringLiteral("Trim a take before sending it."));
    EXPECT_TRUE(placed.empty());
}

TEST_F(CaptureWindowTest, OpeningWhileTheTimelineRecordsHidesAgain)
{
    // The flag is set before the window opens because opening is the moment at which it is
    // checked. The camera must not have been taken from the recording that is running.
    d.motion.recording = true;
    open();
    EXPECT_EQ(window->statusText(),
              QStringLiteral("Stop the timeline recording before capturing an action."));
    // Events are processed once more because the hiding may come after the show event has been
    // handled.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(webcam->isOpen());
}

TEST_F(CaptureWindowTest, CameraProblemsAreToldAndTheWindowStaysUsable)
{
    SimulatedWebcamDevice refusing = simulatedCamera(QStringLiteral("r"));
    refusing.refusesOpen = true;
    struct Case
    {
        const char* what;
        std::function<void()> arrange;
        QString status;
    };
    const std::vector<Case> cases = {
        {"no webcam object",
         [&] { d.motion.webcamSource = [] { return static_cast<Webcam*>(nullptr); }; },
         QStringLiteral("No camera is available.")},
        {"no device", [&] { useCameras({}); }, QStringLiteral("No camera found.")},
        {"a device that refuses", [&] { useCameras({refusing}); },
         QStringLiteral("The camera did not open.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cameras are arranged before the window opens, since opening is when it asks for one.
        c.arrange();
        open();
        EXPECT_EQ(window->statusText(), c.status);
        // A few ticks pass to show that the message stays and is not cleared by the ordinary
        // camera updates.
        clock.advance(100);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->statusText(), c.status);
        // Recording can be started and cancelled even without a picture, so the countdown does not
        // depend on the camera.
        window->recordButton()->click();
        EXPECT_EQ(window->countdownNumber(), 3);
        window->recordButton()->click();
        // The window is destroyed before the next case exchanges the webcam, so it cannot be left
        // with one that no longer exists.
        window.reset();
    }
}

// Ship asks for the name, group and shipped action to replace in its own form, and writes the
// shipped library of the development checkout.
TEST_F(CaptureWindowTest, ShipAsksForTheDetailsAndWritesTheShippedLibrary)
{
    QTemporaryDir checkout;
    ASSERT_TRUE(checkout.isValid());
    // The library is pointed at a temporary folder, so shipping writes there and not into a real
    // checkout.
    library.setDevelopmentRoot(checkout.path());
    const QString shipped = checkout.path() + QStringLiteral("/Resources/motion/shipped.actions");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(shipped).absolutePath()));
    open();
    recordTake(6);
    window->nameField()->setText(QStringLiteral("Wave"));
    QSignalSpy changed(window.get(), &MotionCaptureWindow::capturesChanged);

    // Answers the form the next Ship click opens.
    const auto answer = [this](const std::function<void(QDialog&)>& fill) {
        // The timer is set before the click because the click does not return until the form is
        // closed. It fires inside the form's own event loop, finds the dialog and fills it in. The
        // function is copied into the timer, so it does not depend on the caller's object.
        QTimer::singleShot(0, window.get(), [this, fill] {
            QDialog* dialog = window->findChild<QDialog*>();
            ASSERT_NE(dialog, nullptr);
            fill(*dialog);
        });
        window->shipButton()->click();
    };
    const auto combos = [](QDialog& dialog) { return dialog.findChildren<QComboBox*>(); };

    const QString before = window->statusText();
    answer([&](QDialog& dialog) { dialog.reject(); });
    // The status is compared with the text from before, as a cancelled form must leave no trace:
    // no message and no file.
    EXPECT_EQ(window->statusText(), before); // cancelled: no word
    EXPECT_FALSE(QFile::exists(shipped));

    answer([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ship with the app"));
        // The boxes are told apart by their order, the group first and the action to replace
        // second. A further combo box in the form would need this lookup to change.
        const QList<QComboBox*> found = combos(dialog);
        ASSERT_EQ(found.size(), 2);
        QComboBox* group = found[0];
        QComboBox* replace = found[1];
        ASSERT_EQ(group->count(), 6);
        EXPECT_EQ(group->currentText(), QStringLiteral("Move"));
        EXPECT_EQ(group->itemData(5).toString(), QStringLiteral("Other"));
        // Nothing has been shipped yet, so the list offers just the entry for a new action. Its
        // data is empty, while the entry of a shipped action carries that action's name.
        ASSERT_EQ(replace->count(), 1);
        EXPECT_EQ(replace->itemText(0), QStringLiteral("New action"));
        EXPECT_TRUE(replace->itemData(0).toString().isEmpty());
        EXPECT_EQ(dialog.findChild<QLineEdit*>()->text(), QStringLiteral("Wave"));
        // The group is chosen by its data, the value that is stored, so the test does not depend
        // on the wording shown.
        group->setCurrentIndex(group->findData(QStringLiteral("Jump")));
        dialog.accept();
    });
    EXPECT_EQ(window->statusText(), QStringLiteral("Shipped. It is in the action library."));
    EXPECT_EQ(changed.count(), 1);
    // Shipping counts as saving: the take can be left afterwards without a question.
    EXPECT_FALSE(window->isUnsaved());
    const std::vector<CapturedActionRecord> stored = readActionPack(shipped);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].label, QStringLiteral("Wave"));
    EXPECT_EQ(stored[0].group, QStringLiteral("Jump"));
    const QStringList names = library.shippedActionNames();
    ASSERT_EQ(names.size(), 1);

    // "Remove selected" takes the chosen shipped action out of the library and the list.
    answer([&](QDialog& dialog) {
        QComboBox* replace = combos(dialog).at(1);
        ASSERT_EQ(replace->count(), 2);
        EXPECT_EQ(replace->itemData(1).toString(), names[0]);
        replace->setCurrentIndex(1);
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Remove selected"))
                button->click();
        // The removal takes effect at the click, while the form is still open. Rejecting the form
        // afterwards does not bring the action back.
        EXPECT_EQ(replace->count(), 1);
        dialog.reject();
    });
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(library.shippedActionNames().isEmpty());
    EXPECT_TRUE(readActionPack(shipped).empty());
    // The temporary checkout is deleted at the end of this test, while the library belongs to the
    // fixture and lives on until after TearDown. It must not keep pointing at the deleted folder.
    library.setDevelopmentRoot(QString());
}

} // namespace
