/*
 * Runs MotionTracker's worker thread against a fake tracking library and checks the statuses,
 * frames and samples it publishes. A typical case fills a TrackerFolder with a copied library and
 * model files whose text scripts the detections, then submits frames through a RunningTracker and
 * pumps the event loop until sampleReady has been counted. The test opens the same library file as
 * the tracker, so its controls hold detections and read counters in the state the tracker's calls
 * change. The library is started by a processed frame, so its files must be in place before that
 * frame. The last cases pass the resulting samples on to computeMotionDrive.
 */
#include "common/test_support.h"
#include "model/figure.h"
#include "motion/motion_drive.h"
#include "motion/motion_tracker.h"
#include "seams/manual_clock.h"

#include <gtest/gtest.h>

#include <new>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>
#include <functional>
#include <thread>

namespace {

const QString kNoLibraryText = QStringLiteral(
    "Put libmediapipe next to the app, with pose_landmarker_lite.task and face_landmarker.task.");

// Runs the event loop until `done` holds or five seconds have gone (the worker is a real thread).
bool waitUntil(const std::function<bool()>& done)
{
    // Events queued to this thread arrive only while its loop runs, so a plain blocking wait could
    // hold back the very result it waits for.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The condition is tested before the clock, so one that already holds returns at once.
        // Running out of time gives false instead of failing here, which lets the caller's
        // ASSERT_TRUE stop its test.
        if (timer.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The short sleep leaves processor time to the worker instead of spinning.
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for a while, to show that nothing more arrives.
void settle(int ms = 150)
{
    // This always takes the full time, as absence can't be waited for. The loop has to run
    // meanwhile, or an unwanted queued signal would stay undelivered and the check would pass
    // wrongly.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

// A plain one-colour picture. Several tests give successive frames different widths and then tell
// from the published width which frame came through.
QImage cameraFrame(int width, int height, QColor colour = Qt::darkGray)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The program's folder for one tracker: a copy of one variant of the fake tracking library and
// the model files, whose text tells the fake what the camera sees. The copy is loaded fresh, so
// its call counters start at zero.
class TrackerFolder
{
public:
    QString path() const { return m_dir.path(); }

    // Must come before control(), which opens the path remembered here. QFile::copy does not
    // overwrite, so a second call for the same folder would fail the expectation.
    QString putLibrary(const QString& variant = QStringLiteral("full"),
                       const QString& subfolder = QString())
    {
        const QString source = QCoreApplication::applicationDirPath() +
                               QStringLiteral("/fake_tracking/%1/libmediapipe.so").arg(variant);
        const QString folder = subfolder.isEmpty() ? path() : path() + u'/' + subfolder;
        QDir().mkpath(folder);
        m_library = folder + QStringLiteral("/libmediapipe.so");
        EXPECT_TRUE(QFile::copy(source, m_library)) << source.toStdString();
        return m_library;
    }

    void putModel(const QString& name, const QByteArray& text, const QString& subfolder = {})
    {
        const QString folder = subfolder.isEmpty() ? path() : path() + u'/' + subfolder;
        QDir().mkpath(folder);
        // Opening with WriteOnly empties an existing file, so a second call replaces the script.
        // The QFile closes at the end of the function, so the text is on disk before the next
        // frame is submitted.
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // With empty texts the fake finds a usable pose, so tests that don't care about the detection
    // pass nothing.
    void putModels(const QByteArray& pose = {}, const QByteArray& face = {})
    {
        putModel(QStringLiteral("pose_landmarker_lite.task"), pose);
        putModel(QStringLiteral("face_landmarker.task"), face);
    }

    // A control function of the loaded fake.
    template <typename Fn> Fn control(const char* name)
    {
        // Opened on first use and then kept. A second handle on a file already loaded by the
        // process reaches the same module, so counters and the hold switch are shared with the
        // tracker.
        if (!m_controls.isLoaded()) {
            m_controls.setFileName(m_library);
            EXPECT_TRUE(m_controls.load()) << m_controls.errorString().toStdString();
        }
        // The cast is unchecked: Fn must match the signature the fake exports under that name.
        auto fn = reinterpret_cast<Fn>(m_controls.resolve(name));
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    int count(const char* name) { return control<int (*)()>(name)(); }
    // While on, a detection starts but does not finish. A test must switch it off again before it
    // waits for that detection, and stop() waits for it too.
    void hold(bool on) { control<void (*)(int)>("fakeTrackingHold")(on ? 1 : 0); }

private:
    // The X's are replaced to make a unique name, and the folder is removed with this object.
    // Tests declare the folder before the tracker, so the tracker is destroyed first, while its
    // files still exist.
    QTemporaryDir m_dir{vktest::testTempDir() + QStringLiteral("/app-XXXXXX")};
    QString m_library;
    QLibrary m_controls;
};

// A tracker switched on, and a counter of its samples.
struct RunningTracker
{
    explicit RunningTracker(const QString& folder, bool mirror = false) : tracker(folder)
    {
        // The members below are initialised before this body runs, so the sample counter is
        // already connected. The mirror setting goes in before running, so it applies from the
        // first frame.
        tracker.setMirror(mirror);
        tracker.setRunning(true);
    }

    // Submits one frame and waits for its sample.
    bool process(const QImage& frame)
    {
        // The count is taken before submitting. Read afterwards, it could already include a fast
        // worker's sample, and the wait would then run into its time limit. This fits one frame at
        // a time: a sample still due from an earlier frame would end the wait early.
        const int before = samples;
        tracker.submitFrame(frame);
        return waitUntil([&] { return samples > before; });
    }

    MotionTracker tracker;
    int samples = 0;
    // The lambda keeps a pointer to this object, so a RunningTracker has to stay where it was
    // built.
    QMetaObject::Connection counting =
        QObject::connect(&tracker, &MotionTracker::sampleReady, [this] { ++samples; });
};

} // namespace

TEST(MotionTracker, BeforeAnyFrameNothingIsLoaded)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    MotionTracker tracker(folder.path());
    // Library and models are both in place, so the "not loaded" status below shows that loading
    // waits for a frame, not that a file was absent.
    const PoseSample sample = tracker.latestSample();
    EXPECT_FALSE(sample.poseValid);
    EXPECT_EQ(sample.imageWidth, 0);
    EXPECT_TRUE(tracker.latestFrame().isNull());
    EXPECT_EQ(tracker.status(), QStringLiteral("Motion tracking library is not loaded."));
    EXPECT_FALSE(tracker.libraryReady());
}

TEST(MotionTracker, FramesWhileStoppedOrNullChangeNothing)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    MotionTracker tracker(folder.path());
    QSignalSpy spy(&tracker, &MotionTracker::sampleReady);
    // Sent while stopped, this frame must be dropped and not kept for later: running is switched
    // on right after it, and a kept frame would show up as a sample during settle().
    tracker.submitFrame(cameraFrame(64, 48));
    tracker.setRunning(true);
    // A null image is ignored even while running. The unchanged status at the end shows that it
    // did not start the library either.
    tracker.submitFrame(QImage());
    settle();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(tracker.latestFrame().isNull());
    EXPECT_EQ(tracker.status(), QStringLiteral("Motion tracking library is not loaded."));
}

TEST(MotionTracker, WithoutTheLibraryFramesArePublishedAndTheSearchIsRepeated)
{
    TrackerFolder folder;
    RunningTracker run(folder.path());
    // The second round shows that an absent library is looked for again on a later frame, without
    // switching the tracker off and on.
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
        EXPECT_EQ(run.tracker.status(), kNoLibraryText);
        EXPECT_FALSE(run.tracker.libraryReady());
        EXPECT_EQ(run.tracker.latestFrame().size(), QSize(64, 48));
        // A width of 0 marks a sample without a detection, although the camera frame itself was
        // published.
        EXPECT_EQ(run.tracker.latestSample().imageWidth, 0);
    }
    // No frame is submitted between these two calls. A frame that met the library without its
    // models would be a failed start-up, which later frames do not retry.
    folder.putLibrary();
    folder.putModels();
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    EXPECT_EQ(run.tracker.status(), QStringLiteral("Tracking."));
    EXPECT_TRUE(run.tracker.libraryReady());
    EXPECT_TRUE(run.tracker.latestSample().poseValid);
    EXPECT_EQ(run.tracker.libraryFile(), folder.path() + QStringLiteral("/libmediapipe.so"));
}

TEST(MotionTracker, StartUpFailuresAreReportedInWords)
{
    struct Case
    {
        const char* name;
        const char* variant;
        QByteArray pose;
        QByteArray face;
        bool models;
        QString status;
    };
    // Where the fake refuses a model with "create-error", its message becomes the status. With
    // "create-fail" there is none, and the tracker's own text names the landmarker that failed.
    // The last row shows that the message also gets through when the optional entry points are
    // absent.
    const Case cases[]{
        {"a required entry point missing",
         "missing",
         {},
         {},
         true,
         QStringLiteral("The Motion library is missing pose or face symbols.")},
        {"no models",
         "full",
         {},
         {},
         false,
         QStringLiteral("A pose_landmarker .task (lite or full) and face_landmarker.task need to "
                        "sit next to libmediapipe.")},
        {"pose model refused with a message",
         "full",
         "create-error Pose model is damaged\n",
         {},
         true,
         QStringLiteral("Pose model is damaged")},
        {"pose model refused silently",
         "full",
         "create-fail\n",
         {},
         true,
         QStringLiteral("Could not start the pose landmarker.")},
        {"face model refused silently",
         "full",
         {},
         "create-fail\n",
         true,
         QStringLiteral("Could not start the face landmarker.")},
        {"face model refused, no optional entry points",
         "required",
         {},
         "create-error No face here\n",
         true,
         QStringLiteral("No face here")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerFolder folder;
        folder.putLibrary(QString::fromLatin1(c.variant));
        if (c.models)
            folder.putModels(c.pose, c.face);
        RunningTracker run(folder.path());
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
        EXPECT_EQ(run.tracker.status(), c.status);
        EXPECT_FALSE(run.tracker.libraryReady());
        EXPECT_EQ(run.tracker.latestFrame().size(), QSize(64, 48));
        EXPECT_FALSE(run.tracker.latestSample().poseValid);
        // The library file exists in each of these cases, yet its path is reported only after a
        // complete start-up.
        EXPECT_TRUE(run.tracker.libraryFile().isEmpty());
    }
}

TEST(MotionTracker, AStartUpThatFailedIsTriedAgainOnlyWhenTheTrackerIsSwitchedOnAgain)
{
    // The library is there, its models are not: the first frame says so.
    TrackerFolder folder;
    folder.putLibrary();
    RunningTracker run(folder.path());
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    const QString missing = run.tracker.status();
    EXPECT_TRUE(missing.contains(QStringLiteral("face_landmarker.task"))) << missing.toStdString();
    // The models arrive while the camera runs: frames go on without loading the library again.
    folder.putModels();
    // Several frames, so that a retry on a later frame would be noticed as well. Each is still
    // published, since process() waits for its sample.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    EXPECT_EQ(run.tracker.status(), missing);
    EXPECT_FALSE(run.tracker.libraryReady());
    // Switched off and on again (the camera turned on again), the next frame starts it.
    run.tracker.setRunning(false);
    // Switching on only allows another attempt; the start-up itself happens with the frame after
    // it.
    run.tracker.setRunning(true);
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    EXPECT_TRUE(run.tracker.libraryReady());
    EXPECT_EQ(run.tracker.status(), QStringLiteral("Tracking."));
}

TEST(MotionTracker, LoadsOnlyFromItsOwnFolders)
{
    {
        SCOPED_TRACE("the mediapipe folder, with the full pose model");
        TrackerFolder folder;
        folder.putLibrary(QStringLiteral("full"), QStringLiteral("mediapipe"));
        // The full pose model is accepted in place of the lite one, and the models are looked for
        // beside the library in the subfolder.
        folder.putModel(QStringLiteral("pose_landmarker_full.task"), {},
                        QStringLiteral("mediapipe"));
        folder.putModel(QStringLiteral("face_landmarker.task"), {}, QStringLiteral("mediapipe"));
        RunningTracker run(folder.path());
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
        EXPECT_EQ(run.tracker.status(), QStringLiteral("Tracking."));
        EXPECT_EQ(run.tracker.libraryFile(),
                  folder.path() + QStringLiteral("/mediapipe/libmediapipe.so"));
    }
    {
        SCOPED_TRACE("a library in the working folder is never loaded");
        TrackerFolder working;
        // This folder is complete, so a tracker that did look in the working folder would start up
        // and give itself away with the status "Tracking."
        working.putLibrary();
        working.putModels();
        TrackerFolder app;
        // The working folder belongs to the whole process, so it is remembered here and put back
        // for the tests that follow.
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(working.path()));
        // Nor through a relative folder, which would be read against the working folder.
        for (const QString& appFolder :
             {app.path(), QStringLiteral("."), QStringLiteral("mediapipe/..")}) {
            SCOPED_TRACE(appFolder.toStdString());
            RunningTracker run(appFolder);
            // Kept in a variable and checked with EXPECT: an ASSERT would leave the test here and
            // skip the line that restores the working folder.
            const bool processed = run.process(cameraFrame(64, 48));
            EXPECT_TRUE(processed);
            EXPECT_EQ(run.tracker.status(), kNoLibraryText);
            EXPECT_TRUE(run.tracker.libraryFile().isEmpty());
        }
        QDir::setCurrent(before);
    }
}

TEST(MotionTracker, ModelPathsGoToTheLibraryAsFileNameBytes)
{
    TrackerFolder folder;
    const QString sub = QString::fromUtf8("caf\u00e9");
    folder.putLibrary(QStringLiteral("full"), QStringLiteral("mediapipe"));
    folder.putModel(QStringLiteral("pose_landmarker_lite.task"), {}, QStringLiteral("mediapipe"));
    folder.putModel(QStringLiteral("face_landmarker.task"), {}, QStringLiteral("mediapipe"));
    // The program's folder has a name with a precomposed accent.
    const QString app = folder.path() + u'/' + sub;
    // QFile::rename does not create the target's parent folder, so it has to exist first.
    QDir().mkpath(app);
    ASSERT_TRUE(QFile::rename(folder.path() + QStringLiteral("/mediapipe"),
                              app + QStringLiteral("/mediapipe")));
    RunningTracker run(app);
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    ASSERT_EQ(run.tracker.status(), QStringLiteral("Tracking."));

    // The library was moved after putLibrary() noted its path, so folder.control() would look in
    // the old place. A separate handle opens it where it is now.
    QLibrary library(app + QStringLiteral("/mediapipe/libmediapipe.so"));
    ASSERT_TRUE(library.load());
    auto modelPath = reinterpret_cast<char* (*)(int)>(library.resolve("fakeTrackingModelPath"));
    ASSERT_NE(modelPath, nullptr);
    // Index 0 asks for the pose model's path and 1 for the face model's.
    for (int face = 0; face < 2; ++face) {
        char* path = modelPath(face);
        const QString name = face ? QStringLiteral("face_landmarker.task")
                                  : QStringLiteral("pose_landmarker_lite.task");
        // Compared as bytes, so an accent that reached the library in a decomposed form would fail
        // here even though it looks the same on screen.
        EXPECT_EQ(QByteArray(path), QFile::encodeName(app + QStringLiteral("/mediapipe/") + name));
        // The fake hands back a string from malloc, which the caller must release with free.
        std::free(path);
    }
}

TEST(MotionTracker, DetectsOnASmallFrameAndPublishesTheWholeOne)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    RunningTracker run(folder.path());
    QImage frame = cameraFrame(1920, 1080, QColor(10, 20, 30));
    // The frame is reduced four times each way, 1920 x 1080 to 480 x 270, so this 8 x 8 patch
    // becomes 2 x 2 detection pixels. Pixel (0, 0) then comes from patch pixels and keeps the pure
    // colour.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            frame.setPixelColor(x, y, QColor(200, 100, 50));
    }
    ASSERT_TRUE(run.process(frame));
    const PoseSample sample = run.tracker.latestSample();
    EXPECT_EQ(sample.imageWidth, 480);
    EXPECT_EQ(sample.imageHeight, 270);
    EXPECT_EQ(folder.count("fakeTrackingImageWidth"), 480);
    EXPECT_EQ(folder.count("fakeTrackingImageHeight"), 270);
    EXPECT_EQ(run.tracker.latestFrame().size(), QSize(1920, 1080));
    // The bytes are packed red, green, blue, row after row.
    auto pixel = folder.control<unsigned (*)(int, int)>("fakeTrackingPixel");
    // The colour (200, 100, 50) is c8, 64, 32 in hexadecimal, and the background (10, 20, 30) is
    // 0a, 14, 1e. Reading the last pixel as well shows that the rows stay aligned to the end.
    EXPECT_EQ(pixel(0, 0), 0xc86432u);
    EXPECT_EQ(pixel(479, 269), 0x0a141eu);
    // Zero means that each image made for the library has also been released.
    EXPECT_EQ(folder.count("fakeTrackingImagesAlive"), 0);
}

// Memory runs out while a frame is prepared for detection: the frame is still shown, without a
// sample, the tracker's state says why, and the next frame is tracked. The exception used to end
// the program from the tracker's thread.
TEST(MotionTracker, AFrameThatRunsOutOfMemoryIsToldAndTheNextIsTracked)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    RunningTracker run(folder.path());
    // The first frame gets the start-up done, so the failure below falls on an ordinary frame.
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    ASSERT_EQ(run.tracker.status(), QStringLiteral("Tracking."));
    // The hook is a global. Its destructor clears it even when an ASSERT leaves the test early, or
    // later tests would throw as well.
    struct Reset
    {
        ~Reset() { motionTrackerFrameStarting = nullptr; }
    } reset;
    motionTrackerFrameStarting = [] { throw std::bad_alloc(); };
    // The size differs from the frame before, so the check on latestFrame can tell this picture
    // from the old one.
    ASSERT_TRUE(run.process(cameraFrame(80, 40)));
    EXPECT_EQ(run.tracker.status(), QStringLiteral("There was not enough memory."));
    EXPECT_EQ(run.tracker.latestFrame().size(), QSize(80, 40));
    EXPECT_FALSE(run.tracker.latestSample().poseValid);
    EXPECT_EQ(run.tracker.latestSample().imageWidth, 0);

    motionTrackerFrameStarting = nullptr;
    ASSERT_TRUE(run.process(cameraFrame(64, 48)));
    EXPECT_EQ(run.tracker.status(), QStringLiteral("Tracking."));
    EXPECT_TRUE(run.tracker.latestSample().poseValid);
    EXPECT_EQ(folder.count("fakeTrackingImagesAlive"), 0);
}

TEST(MotionTracker, MirroringAppliesToDetectionAndTheFrame)
{
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror);
        TrackerFolder folder;
        folder.putLibrary();
        folder.putModels("red-marker\n");
        RunningTracker run(folder.path(), mirror);
        QImage frame = cameraFrame(100, 50);
        for (int y = 0; y < 50; ++y)
            frame.setPixelColor(10, y, Qt::red);
        ASSERT_TRUE(run.process(frame));
        const float x = run.tracker.latestSample().landmarks[0].x;
        // The fake puts landmark 0 at the middle of the red column. Column 10 of 100 gives 10.5 /
        // 100 = 0.105; mirrored it is column 99 - 10 = 89, giving 89.5 / 100 = 0.895.
        EXPECT_NEAR(x, mirror ? 0.895f : 0.105f, 1e-4);
        EXPECT_EQ(run.tracker.latestFrame().pixelColor(mirror ? 89 : 10, 0), QColor(Qt::red));
    }
}

TEST(MotionTracker, TimestampsRiseEvenForFramesAtOneInstant)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    RunningTracker run(folder.path());
    // The test clock stands still for the first three frames, so each takes the previous stamp
    // plus one: 0, 1, 2. After an advance of 100 the real elapsed time is ahead again and is used
    // as it is, giving 100 and not 102.
    const qint64 expected[]{0, 1, 2, 100};
    for (int frame = 0; frame < 4; ++frame) {
        if (frame == 3)
            vktest::clock().advance(100);
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
        EXPECT_EQ(run.tracker.latestSample().timestampMs, expected[frame]);
    }
    // The library must have been given the same rising stamps as the published samples carry.
    auto timestamp = folder.control<long long (*)(int)>("fakeTrackingTimestamp");
    ASSERT_EQ(folder.count("fakeTrackingTimestampCount"), 4);
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(timestamp(frame), expected[frame]);
}

TEST(MotionTracker, FramesWhileBusyKeepOnlyTheNewest)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    RunningTracker run(folder.path());
    ASSERT_TRUE(run.process(cameraFrame(50, 40))); // loads the library
    folder.hold(true);
    run.tracker.submitFrame(cameraFrame(100, 40));
    // Waiting for the second start makes sure the worker has taken the 100-wide frame. Otherwise
    // the next frame could replace it while it was still waiting, and the count would be one
    // short.
    ASSERT_TRUE(waitUntil([&] { return folder.count("fakeTrackingDetectionsStarted") == 2; }));
    run.tracker.submitFrame(cameraFrame(200, 40));
    // This replaces the 200-wide frame, which is still waiting. The three detections are therefore
    // those of the widths 50, 100 and 300.
    run.tracker.submitFrame(cameraFrame(300, 40));
    folder.hold(false);
    ASSERT_TRUE(waitUntil([&] { return run.samples == 3; }));
    settle();
    EXPECT_EQ(run.samples, 3);
    EXPECT_EQ(folder.count("fakeTrackingDetectionsStarted"), 3);
    EXPECT_EQ(run.tracker.latestFrame().width(), 300);
}

TEST(MotionTracker, SwitchingOffDropsAFrameNotYetTaken)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    RunningTracker run(folder.path());
    ASSERT_TRUE(run.process(cameraFrame(50, 40)));
    folder.hold(true);
    run.tracker.submitFrame(cameraFrame(100, 40));
    ASSERT_TRUE(waitUntil([&] { return folder.count("fakeTrackingDetectionsStarted") == 2; }));
    run.tracker.submitFrame(cameraFrame(200, 40));
    // The 200-wide frame is still waiting and is dropped here. The detection already running is
    // not cancelled: its sample is the second one awaited below.
    run.tracker.setRunning(false);
    folder.hold(false);
    ASSERT_TRUE(waitUntil([&] { return run.samples == 2; }));
    // Running again gives a frame that was merely set aside the chance to appear; the counts below
    // show that it is gone.
    run.tracker.setRunning(true);
    settle();
    EXPECT_EQ(run.samples, 2);
    EXPECT_EQ(folder.count("fakeTrackingDetectionsStarted"), 2);
    EXPECT_EQ(run.tracker.latestFrame().width(), 100);
}

TEST(MotionTracker, ReadsPosesAndFaces)
{
    struct Case
    {
        const char* name;
        QByteArray pose;
        QByteArray face;
        std::function<void(const PoseSample&, const QString&)> check;
    };
    const Case cases[]{
        {"25 pose landmarks",
         "landmarks 25\n",
         {},
         [](const PoseSample& s, const QString& status) {
             EXPECT_EQ(status, QStringLiteral("Tracking."));
             // The 25 landmarks are too few for a valid pose, while the next case passes with 29.
             // The ones that came are still copied: index 24 is filled and index 25 keeps
             // visibility 0.
             EXPECT_FALSE(s.poseValid);
             EXPECT_FLOAT_EQ(s.landmarks[24].visibility, 0.9f);
             EXPECT_EQ(s.landmarks[25].visibility, 0.0f);
         }},
        {"29 landmarks, presence below visibility, a world pose",
         "landmarks 29\npresence 0.3\nworld 33\nlandmark 5 0.25 0.75 0.8\n",
         {},
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.poseValid);
             EXPECT_TRUE(s.worldValid);
             EXPECT_FLOAT_EQ(s.landmarks[5].x, 0.25f);
             EXPECT_FLOAT_EQ(s.landmarks[5].y, 0.75f);
             // The lower of the two scores counts: visibility 0.8 with presence 0.3 gives 0.3.
             EXPECT_FLOAT_EQ(s.landmarks[5].visibility, 0.3f);
         }},
        {"no pose",
         "no-pose\n",
         {},
         [](const PoseSample& s, const QString& status) {
             EXPECT_EQ(status, QStringLiteral("Step into frame."));
             EXPECT_FALSE(s.poseValid);
             // The face script is empty here, as in cases that do find a face, so it is the lack
             // of a pose that leaves the face invalid.
             EXPECT_FALSE(s.faceValid);
         }},
        {"467 face landmarks",
         {},
         "face-landmarks 467\n",
         [](const PoseSample& s, const QString&) {
             EXPECT_FALSE(s.lipsValid);
             EXPECT_TRUE(s.outerLips.empty());
             // One landmark short of 468 rejects the whole face, not just the lips.
             EXPECT_FALSE(s.faceValid);
         }},
        {"468 face landmarks",
         {},
         "face-landmarks 468\n",
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.lipsValid);
             EXPECT_TRUE(s.faceValid);
             ASSERT_EQ(s.outerLips.size(), 20u);
             ASSERT_EQ(s.innerLips.size(), 20u);
             // Landmark k sits at x k / 1000: corners 61 and 291, lip middles 0 and 17.
             EXPECT_NEAR(s.outerLips[0].x(), 0.061, 1e-6);
             EXPECT_NEAR(s.outerLips[10].x(), 0.291, 1e-6);
             EXPECT_NEAR(s.outerLips[5].x(), 0.0, 1e-6);
             EXPECT_NEAR(s.outerLips[15].x(), 0.017, 1e-6);
             EXPECT_NEAR(s.innerLips[0].x(), 0.078, 1e-6);
             EXPECT_NEAR(s.innerLips[19].x(), 0.095, 1e-6);
         }},
        {"a repeated blendshape keeps its first score",
         {},
         "blend jawOpen 0.25\nblend mouthSmileLeft 0.5\nblend jawOpen 0.75\n",
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.faceValid);
             ASSERT_EQ(s.blendshapes.size(), 2u);
             EXPECT_FLOAT_EQ(s.blendshapes.at(QStringLiteral("jawOpen")), 0.25f);
             EXPECT_FLOAT_EQ(s.blendshapes.at(QStringLiteral("mouthSmileLeft")), 0.5f);
         }},
        {"a head matrix",
         {},
         // Column-major rotation: d[r + 2] = 0.5, d[2r + 2] = 0.8 give the pitch; d[0], d[1],
         // d[2] = 0.6, 0.0, -0.8 the yaw.
         "matrix 0.6 0 -0.8 0  0 1 0.5 0  0 0 0.8 0  0 0 0 1\n",
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.faceValid);
             EXPECT_TRUE(s.hasPitch);
             // The pitch is atan2(0.5, 0.8), about 0.559. The yaw below takes d[2] with its sign
             // turned, atan2(0.8, 0.6), about 0.927.
             EXPECT_NEAR(s.pitch, std::atan2(0.5, 0.8), 1e-6);
             EXPECT_TRUE(s.hasYaw);
             EXPECT_NEAR(s.yaw, std::atan2(0.8, 0.6), 1e-6);
         }},
        {"a landmark position that is not a number is not seen",
         "landmark 13 nan 0.45 0.9\nlandmark 14 0.3 inf 0.9\nlandmark 15 0.4 0.6 0.9\n",
         {},
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.poseValid);
             // A single bad coordinate, x here and y in the next landmark, is enough to set
             // visibility to 0. The stored positions are finite all the same, so later arithmetic
             // meets no NaN.
             EXPECT_EQ(s.landmarks[13].visibility, 0.0f);
             EXPECT_EQ(s.landmarks[14].visibility, 0.0f);
             EXPECT_TRUE(std::isfinite(s.landmarks[13].x));
             EXPECT_TRUE(std::isfinite(s.landmarks[14].y));
             EXPECT_FLOAT_EQ(s.landmarks[15].visibility, 0.9f);
         }},
        {"scores, lips and a head matrix that are not numbers are left out",
         {},
         "face-landmarks 468\nface-landmark 40 nan 0.5\n"
         "blend jawOpen nan\nblend mouthSmileLeft 0.5\nblend jawOpen 0.25\n"
         "matrix 0.6 0 -0.8 0  0 1 nan 0  0 0 0.8 0  0 0 0 1\n",
         [](const PoseSample& s, const QString&) {
             EXPECT_TRUE(s.faceValid);
             // One outer lip point without a position empties the lips but leaves the face valid.
             EXPECT_FALSE(s.lipsValid);
             EXPECT_TRUE(s.outerLips.empty());
             ASSERT_EQ(s.blendshapes.size(), 2u);
             // The NaN score is skipped and does not count as the first one, so the later 0.25 is
             // kept.
             EXPECT_FLOAT_EQ(s.blendshapes.at(QStringLiteral("jawOpen")), 0.25f);
             EXPECT_FALSE(s.hasPitch);
             // The NaN sits in an entry used for the pitch, while the yaw's own entries are
             // finite. Both are left out, so one bad number discards the whole matrix.
             EXPECT_FALSE(s.hasYaw);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerFolder folder;
        folder.putLibrary();
        folder.putModels(c.pose, c.face);
        RunningTracker run(folder.path());
        ASSERT_TRUE(run.process(cameraFrame(64, 48)));
        c.check(run.tracker.latestSample(), run.tracker.status());
        EXPECT_EQ(folder.count("fakeTrackingImagesAlive"), 0);
    }
}

TEST(MotionTracker, StoppingWaitsForARunningDetection)
{
    TrackerFolder folder;
    folder.putLibrary();
    folder.putModels();
    auto run = std::make_unique<RunningTracker>(folder.path());
    ASSERT_TRUE(run->process(cameraFrame(50, 40)));
    folder.hold(true);
    run->tracker.submitFrame(cameraFrame(100, 40));
    ASSERT_TRUE(waitUntil([&] { return folder.count("fakeTrackingDetectionsStarted") == 2; }));
    // Looked up here, on the test's thread, so the helper thread only has to call a plain function
    // pointer.
    auto release = folder.control<void (*)(int)>("fakeTrackingHold");
    // stop() blocks this thread until the detection ends, so the hold has to be released from
    // another one. The delay gives stop() time to be waiting by then.
    std::thread releaser([release] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release(0);
    });
    run->tracker.stop();
    // Checked straight after stop() with no further waiting: the detection must have finished
    // before stop() returned.
    EXPECT_EQ(folder.count("fakeTrackingDetectionsFinished"), 2);
    releaser.join();
    // A stopped tracker takes no more frames.
    run->tracker.setRunning(true);
    run->tracker.submitFrame(cameraFrame(100, 40));
    settle();
    EXPECT_EQ(folder.count("fakeTrackingDetectionsStarted"), 2);
    run.reset();
}

TEST(MotionTracker, TheProgramsTrackerShutsDown)
{
    MotionTracker::shutDownInstance(); // never made: nothing happens
    MotionTracker& tracker = MotionTracker::instance();
    MotionTracker::shutDownInstance();
    // The reference is used after the shutdown, so shutDownInstance() must stop the tracker
    // without destroying it.
    QSignalSpy spy(&tracker, &MotionTracker::sampleReady);
    tracker.setRunning(true);
    tracker.submitFrame(cameraFrame(64, 48));
    settle();
    EXPECT_EQ(spy.count(), 0);
}

TEST(MotionTracker, ASampleDrivesABoundSegment)
{
    TrackerFolder folder;
    folder.putLibrary();
    // The left shoulder (11) above the left elbow (13); both wrists (15, 16) low and hidden.
    folder.putModels("landmark 11 0.60 0.35 0.9\nlandmark 13 0.70 0.55 0.9\n"
                     "landmark 15 0.7 0.9 0.1\nlandmark 16 0.3 0.9 0.1\n");
    RunningTracker run(folder.path());
    ASSERT_TRUE(run.process(cameraFrame(640, 480)));
    const PoseSample sample = run.tracker.latestSample();
    ASSERT_TRUE(sample.poseValid);

    Figure figure;
    Segment arm;
    arm.id = 4;
    arm.length = 30.0;
    figure.addSegment(arm);
    MotionBinding binding;
    // Both arm parts drive the same segment. The hidden wrist leaves the lower arm untracked, so
    // the angle below comes from the upper arm alone.
    binding.partSegment[MotionPartLeftUpperArm] = 4;
    binding.partSegment[MotionPartLeftLowerArm] = 4;
    MotionFilter filter;
    const MotionDrive drive = computeMotionDrive(sample, binding, figure, false, 1.0, 0.0, filter,
                                                 false, QPointF(0.0, 0.0));
    EXPECT_TRUE(drive.tracked);
    // Measured in the 480 x 360 detection frame: 0.1 across, 0.2 down.
    ASSERT_EQ(drive.angles.count(4), 1u);
    // In pixels that is 48 across and 72 down, an angle of about 0.983. The bare fractions 0.1 and
    // 0.2 would give about 1.107, so the frame's proportions have to be applied first.
    EXPECT_NEAR(drive.angles.at(4), std::atan2(0.2 * 360.0, 0.1 * 480.0), 1e-5);
    EXPECT_EQ(drive.partTracked[MotionPartLeftUpperArm], 1.0f);
    EXPECT_EQ(drive.partTracked[MotionPartLeftLowerArm], 0.0f);
}

TEST(MotionTracker, ALandmarkThatIsNotANumberLeavesTheDriveAbleToFollowAgain)
{
    TrackerFolder folder;
    folder.putLibrary();
    // The left elbow (13) comes back with no position, and then in its place below the shoulder.
    const QByteArray shoulder = "reread\nlandmark 11 0.60 0.35 0.9\n"
                                "landmark 15 0.7 0.9 0.1\nlandmark 16 0.3 0.9 0.1\n";
    // The "reread" line in the shared text lets the file written later change what the running
    // fake reports, without starting the tracker again.
    folder.putModels(shoulder + "landmark 13 nan 0.55 0.9\n");
    RunningTracker run(folder.path());
    ASSERT_TRUE(run.process(cameraFrame(640, 480)));

    Figure figure;
    Segment arm;
    arm.id = 4;
    arm.length = 30.0;
    figure.addSegment(arm);
    MotionBinding binding;
    binding.partSegment[MotionPartLeftUpperArm] = 4;
    // One filter serves both drive() calls. A NaN that got into its state on the first call would
    // spoil the second, which is what this test guards against.
    MotionFilter filter;
    const auto drive = [&] {
        return computeMotionDrive(run.tracker.latestSample(), binding, figure, false, 1.0, 0.0,
                                  filter, false, QPointF(0.0, 0.0));
    };
    const MotionDrive lost = drive();
    EXPECT_EQ(lost.partTracked[MotionPartLeftUpperArm], 0.0f);
    // The lost arm may or may not have an entry here; the rule is only that an angle handed out is
    // finite.
    for (const auto& [id, angle] : lost.angles)
        EXPECT_TRUE(std::isfinite(angle)) << id;

    folder.putModels(shoulder + "landmark 13 0.70 0.55 0.9\n");
    ASSERT_TRUE(run.process(cameraFrame(640, 480)));
    const MotionDrive found = drive();
    // The elbow is back, so the segment must have an angle again at once, on the first good
    // sample.
    ASSERT_EQ(found.angles.count(4), 1u);
    EXPECT_TRUE(std::isfinite(found.angles.at(4)));
    EXPECT_EQ(found.partTracked[MotionPartLeftUpperArm], 1.0f);
}
