// The capture camera and the commit of captures on a headless Director with a device hub of the
// test's own: the camera is the capture store's (saved with the project), where it parks after
// the content, a capture handed to the host becomes a key at the camera and moves the camera on,
// and the live view pauses of scrubbing and playback nest.
#include "stop_motion_scene.h"

#include "director_test_scene.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QFile>
#include <QSignalSpy>
#include <QTimer>

namespace {

using vktest::StopMotionScene;

struct CameraScene : StopMotionScene
{
    StopMotionHost& host = StopMotionHost::instance();

    // Keys with a drawing on a stop-motion layer.
    void contentKeys(const std::vector<int>& keys)
    {
        // Replaces the whole layer stack, so a test can call this repeatedly and each call starts
        // from one layer, with role 1, holding just the given keys.
        d.layers.assign(1, Layer());
        d.layers[0].role = 1;
        for (int key : keys)
            d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(key + 1, 1)}, 1);
        d.activeLayer = 0;
    }

    // A capture as the hub hands it on: its files written first, then given to the host.
    void handToHost(const QString& name, bool thumbnail = true)
    {
        // The host commits the capture inside addFrame, and the tests read the result right after
        // it, so the file has to be in place before the call.
        writeCapture(name, CaptureStore::Images, {40, 30});
        QImage thumb(4, 3, QImage::Format_RGB32);
        thumb.fill(Qt::yellow);
        host.addFrame(CaptureFrame{thumbnail ? thumb : QImage(), name});
    }
};

TEST_F(CameraScene, TheCameraIsTheStoresNeverBelowZeroAndSavedWithTheProject)
{
    QSignalSpy moved(&session, &StopMotionSession::cameraAtChanged);
    // A wrong value is planted in the mirror. The store is already at 0 and -5 is clamped to 0, so
    // no signal is sent, yet the mirror still has to go from 9 to 0.
    host.cameraFrame = 9;
    session.setCameraAtAbs(-5);
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(store.cameraAtAbs, 0);
    EXPECT_EQ(moved.count(), 0) << "0 already";
    EXPECT_EQ(host.cameraFrame, 0) << "the host's mirror is written all the same";

    session.setCameraAtAbs(6);
    EXPECT_EQ(store.cameraAtAbs, 6);
    EXPECT_EQ(host.cameraFrame, 6);
    ASSERT_EQ(moved.count(), 1);

    const QString path = QDir(vktest::testTempDir()).filePath("Camera.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    // Puts the camera back to 0, so the 6 expected after opening can only come from the saved
    // file.
    session.resetForNewProject();
    ASSERT_EQ(session.cameraAtAbs(), 0);
    // The open project's own path is not opened again: a copy is.
    const QString copy = QDir(vktest::testTempDir()).filePath("Copy.vkproj");
    ASSERT_TRUE(QFile::copy(path, copy));
    // Opening should not be held up by unsaved changes: the flag is cleared, and a Discard answer
    // is ready if the question comes up.
    d.sceneModified = false;
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    ASSERT_TRUE(d.openProject(copy));
    EXPECT_EQ(session.cameraAtAbs(), 6);
    EXPECT_EQ(host.cameraFrame, 6);
    // The file named the folder it was saved with; the project takes its own.
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()),
              QDir(vktest::testTempDir()).filePath("Copy_StopMotion"));
}

TEST_F(CameraScene, TheCameraParksAfterTheWholeHoldOfTheLastShot)
{
    // One row gives the keys, the hold for new captures and the starting camera, followed by the
    // expected end, the expected frame after the last hold, and where the camera stands after the
    // ensure call.
    struct Case
    {
        const char* what;
        std::vector<int> keys; // with a drawing; none: an empty stop-motion layer
        int exposeAs;
        int camera;
        int end;
        int after;
        int cameraAfterEnsure;
    };
    // The end is one past the last key and ignores the hold; the frame after the content adds the
    // hold to the last key. With keys 0, 3, 6 and a hold of 3 that is 6 + 1 = 7 and 6 + 3 = 9. The
    // ensure call moves a camera on the last key to the end, so 6 becomes 7, while cameras at 5
    // and 14 stay where they are.
    const Case cases[] = {
        {"keys 0-9, camera on the last", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 9, 10, 11, 10},
        {"keys 0-9, camera inside", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 5, 10, 11, 5},
        {"keys 0-9, camera beyond", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 2, 14, 10, 11, 14},
        {"held shots", {0, 3, 6}, 3, 6, 7, 9, 7},
        {"empty layer", {}, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        contentKeys(c.keys);
        // The layer gets a key at 0 without a drawing, which must not count as content: both
        // frames stay 0.
        if (c.keys.empty())
            d.layers[0].frames[0] = Frame();
        host.setCaptureNumberOfFrames(c.exposeAs);
        session.setCameraAtAbs(c.camera);
        EXPECT_EQ(session.captureCameraEndAbs(), c.end);
        EXPECT_EQ(session.captureCameraAfterLastContentAbs(), c.after);
        session.ensureCaptureCameraPastLastContent();
        EXPECT_EQ(session.cameraAtAbs(), c.cameraAfterEnsure);
    }
    // No stop-motion layer at all.
    d.layers.assign(1, Layer());
    // This drawing sits on a layer with the default role, so it does not count for the capture
    // camera either.
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(1, 1)}, 1);
    EXPECT_EQ(session.captureCameraEndAbs(), 0);
    EXPECT_EQ(session.captureCameraAfterLastContentAbs(), 0);
}

TEST_F(CameraScene, InTheWorkspaceTheCameraMovedPastTheContentTakesThePlayheadAlong)
{
    contentKeys({0, 1, 2});
    session.setWorkspaceActive(true);
    // Frame 2 is the last key, so the ensure call has to move the camera to 3. Outside these
    // conditions the playhead would have no move to follow.
    session.setCameraAtAbs(2);
    d.selectedFrames = {1};
    session.ensureCaptureCameraPastLastContent();
    EXPECT_EQ(session.cameraAtAbs(), 3);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(host.currentFrame, 3);
    EXPECT_TRUE(d.selectedFrames.empty());
}

TEST_F(CameraScene, MovingTheCameraToTheEndKeepsTheLastShotsHold)
{
    contentKeys({0, 2, 4, 6, 8});
    host.setCaptureNumberOfFrames(2);
    d.layers.emplace_back(); // another layer, current
    // The plain layer is made current and the live view turned off, so the move to the end has to
    // change both back.
    d.activeLayer = 1;
    d.selectedFrames = {2};
    host.setShowLiveView(false);
    // The last key is 8 and the hold is 2, so the camera goes to 8 + 2 = 10, not to the end at 9.
    // A capture at 9 would cut the shot at 8 to a single frame.
    session.moveCaptureCameraToEnd();
    EXPECT_EQ(session.cameraAtAbs(), 10);
    EXPECT_EQ(d.playhead, 10);
    EXPECT_EQ(d.activeLayer, 0) << "the stop-motion layer";
    EXPECT_TRUE(d.selectedFrames.empty());
    EXPECT_TRUE(host.showLiveView);

    handToHost(captureName(1));
    EXPECT_EQ(keys(), (std::vector<int>{0, 2, 4, 6, 8, 10}));
    // The one frame between the keys at 8 and 10 is frame 9, the second frame of the hold.
    EXPECT_EQ(d.getTweenFrames(8, 0), 1) << "the shot at 8 still lasts two frames";
}

TEST_F(CameraScene, ACaptureHandedToTheHostBecomesAKeyAtTheCameraAndMovesItOn)
{
    contentKeys({0, 1, 2, 3});
    host.setCaptureNumberOfFrames(3);
    session.setCameraAtAbs(4);
    QSignalSpy committed(&session, &StopMotionSession::captureCommitted);
    handToHost(captureName(1));
    // Captured at 4 with a hold of 3, so the next capture goes to 4 + 3 = 7.
    EXPECT_EQ(session.cameraAtAbs(), 7);
    EXPECT_EQ(d.playhead, 7);
    EXPECT_EQ(host.currentFrame, 7);
    ASSERT_EQ(committed.count(), 1);
    const auto record = committed.at(0).at(0).value<CaptureRecord>();
    EXPECT_EQ(record.fileName, captureName(1));
    EXPECT_EQ(record.holdFrames, 3);
    // The record names the frame the capture was placed on, not the one the camera moved on to.
    EXPECT_EQ(record.absFrame, 4);
    EXPECT_EQ(shownAt(4), 0);

    // A single undo step takes back both the key and the camera move.
    Undo::instance().undoIt();
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(session.cameraAtAbs(), 4);
}

TEST_F(CameraScene, WhatACaptureNeedsToBeCommitted)
{
    // A capture needs a name and a picture from somewhere. An empty photo file gives no picture,
    // but a thumbnail or the image held by the hub is enough, even with no file on disk.
    struct Case
    {
        const char* what;
        bool emptyPhoto; // else no photo at all
        bool thumbnail;
        bool review;
        bool committed;
    };
    const Case cases[] = {
        {"0-byte photo, a thumbnail", true, true, false, true},
        {"no photo, the hub's picture", false, false, true, true},
        {"0-byte photo, nothing else", true, false, false, false},
        {"nothing at all", false, false, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each row keeps the file made for one case from being found by the next.
        const QString name = captureName(++n);
        if (c.emptyPhoto) {
            QFile empty(store.pathFor(name, CaptureStore::Images));
            // Opening for writing creates the file, and leaving the block closes it with 0 bytes.
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        QImage review(8, 6, QImage::Format_RGB32);
        review.fill(Qt::green);
        // Set on every pass, to a null image where the row has none, so the picture from the
        // second row cannot help the later ones.
        hub->capturedImage = c.review ? review : QImage();
        QImage thumb(4, 3, QImage::Format_RGB32);
        thumb.fill(Qt::yellow);
        const int camera = session.cameraAtAbs();
        const std::vector<int> keysBefore = keys();
        // A new spy per row starts counting at 0, so the expected count is that of this capture
        // alone.
        QSignalSpy committed(&session, &StopMotionSession::captureCommitted);
        host.addFrame(CaptureFrame{c.thumbnail ? thumb : QImage(), name});
        EXPECT_EQ(committed.count(), c.committed ? 1 : 0);
        EXPECT_EQ(session.cameraAtAbs(), c.committed ? camera + 1 : camera);
        if (!c.committed) {
            EXPECT_EQ(keys(), keysBefore);
        }
    }
    // A capture with no name is no capture.
    const int camera = session.cameraAtAbs();
    // The picture is valid here and only the name is missing, so the name alone decides the
    // refusal.
    host.addFrame(CaptureFrame{QImage(4, 3, QImage::Format_RGB32), QString()});
    EXPECT_EQ(session.cameraAtAbs(), camera);
}

TEST_F(CameraScene, EachCaptureMovesTheImageCacheToItsIndex)
{
    CaptureImageCache& cache = *session.captureImageCache();
    std::vector<int> indices;
    for (int i = 1; i <= 5; ++i) {
        // No capture has index -7, so a capture that failed to move the cache would leave -7 in
        // the list instead of its own index.
        cache.setPlayheadIndex(-7);
        handToHost(captureName(i));
        indices.push_back(cache.playheadIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(CameraScene, DeleteLastCaptureWaitsForATimeLapse)
{
    captureMany(2);
    // The flag stands in for a running time-lapse. While it is set the deletion returns false and
    // leaves both keys; once it is cleared the same call removes the key at 1.
    hub->intervalRunning = true;
    EXPECT_FALSE(d.deleteLastStopMotionCapture());
    EXPECT_EQ(keys(), (std::vector<int>{0, 1}));
    hub->intervalRunning = false;
    EXPECT_TRUE(d.deleteLastStopMotionCapture());
    EXPECT_EQ(keys(), (std::vector<int>{0}));
}

TEST_F(CameraScene, PlaybackInsideAScrubKeepsTheLiveViewPausedUntilBothEnd)
{
    contentKeys({0, 1, 2, 3});
    d.fps = 12;
    // The live view is set up by hand, with state and timer, so no camera has to be connected for
    // the pause to show.
    hub->liveViewState = 2;
    hub->liveViewTimer.start(StopMotion::webcamLiveViewIntervalMs);
    d.scrubToTotalFrame(1);
    ASSERT_TRUE(d.scrubbing);
    EXPECT_FALSE(hub->liveViewTimer.isActive());

    std::vector<bool> pollDuringRun;
    QTimer turn;
    // With an interval of 0 the timer fires on each turn of the event loop. togglePlay runs that
    // loop until playback ends, so this is how the test looks in during the run.
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.playing)
            return;
        pollDuringRun.push_back(hub->liveViewTimer.isActive());
        // Playback follows the manual clock, which stands still unless advanced. 1000 / 12 is 83
        // in whole numbers, and one more makes 84 ms, just over the 83.3 ms of a frame at 12 fps.
        vktest::clock().advance(1000 / 12 + 1);
    });
    turn.start();
    d.togglePlay();
    turn.stop();
    // An empty list would make the count of active polls 0 without anything having been checked.
    ASSERT_FALSE(pollDuringRun.empty());
    EXPECT_EQ(std::count(pollDuringRun.begin(), pollDuringRun.end(), true), 0);
    // The scrub may or may not still be on after playback. If it is, it must keep the timer
    // stopped by itself until endScrub.
    if (d.scrubbing) {
        EXPECT_FALSE(hub->liveViewTimer.isActive()) << "the scrub still holds it";
        d.endScrub();
    }
    EXPECT_FALSE(d.scrubbing);
    EXPECT_TRUE(hub->liveViewTimer.isActive());
    // Each pause has to be matched by one resume; a count left above 0 would mean that one of them
    // was not given back.
    EXPECT_EQ(hub->liveViewSuspendCount, 0);
    hub->liveViewState = 0;
}

TEST_F(CameraScene, ANewProjectIsOfferedTheCapturesACrashedRunLeft)
{
    const QString base = QDir(vktest::testTempDir()).filePath("private");
    const QString left = base + "/untitled-9";
    ASSERT_TRUE(QDir().mkpath(left + "/Images"));
    {
        QFile photo(left + "/Images/stopmo_0003.jpg");
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write("jpeg");
    }
    QFile::setPermissions(left,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    session.setTemporaryCaptureBase(base);
    // Earlier messages are dropped, so the size of 1 below counts only the question asked by this
    // clearing.
    vktest::userMessages().clear();
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Save};
    d.clearProject(1920, 1080);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].kind, RecordingUserMessages::Kind::SaveQuestion);
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), left);
    // The highest capture in the folder is number 3, so numbering goes on at 4 and the recovered
    // photo is not overwritten.
    EXPECT_EQ(hub->imageNumber, 4);
    d.clearProject(1920, 1080);
    EXPECT_EQ(vktest::userMessages().shown.size(), 1u) << "offered once";
    session.setTemporaryCaptureBase(QString());
}

TEST_F(CameraScene, SavingAnUntitledProjectTakesItsCapturesAlong)
{
    const QString folder = vktest::testTempDir();
    session.setTemporaryCaptureBase(QDir(folder).filePath("private"));
    session.setProjectPath("Untitled");
    const QString temporary = session.temporaryCaptureRoot();
    ASSERT_FALSE(temporary.isEmpty());

    // Saved with nothing captured: no folder beside it, and the file names no root.
    ASSERT_TRUE(d.saveProjectTo(QDir(folder).filePath("Empty.vkproj")));
    // The root stays the temporary one after this save, because there was nothing to take along.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Empty_StopMotion")));
    EXPECT_TRUE(session.isTemporaryCaptureRoot(session.captureRootPath()));

    // The first save gave the project a path. Setting it back makes the next save that of an
    // untitled project again, now with a capture in the temporary folder.
    d.filePath = QStringLiteral("Untitled");
    handToHost(captureName(1));
    ASSERT_TRUE(QFileInfo::exists(temporary + "/Images/" + captureName(1)));
    const QString path = QDir(folder).filePath("Saved.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    const QString root = QDir(folder).filePath("Saved_StopMotion");
    EXPECT_EQ(StopMotionSession::normalizedCaptureRoot(session.captureRootPath()), root);
    EXPECT_TRUE(QFileInfo::exists(root + "/Images/" + captureName(1)));
    // The capture is moved rather than copied: it is in the new root and gone from the temporary
    // one.
    EXPECT_FALSE(QFileInfo::exists(temporary + "/Images/" + captureName(1)));
    session.setTemporaryCaptureBase(QString());
}

} // namespace
