// The stop-motion layer and its captures on a headless Director: the layer and the capture group,
// slots opened at the capture camera, captures committed as one undo step, the last capture
// deleted, and the playhead stepping onto and off the capture camera.
#include "director/stop_motion_scene.h"

#include "director/director_test_scene.h"
#include "face/clip_change_edit.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/still_picture_files.h"

#include <QAction>
#include <QFile>
#include <QSignalSpy>
#include <QWidget>

namespace {

using vktest::StopMotionScene;

Frame keyWithDrawing(int figureId)
{
    return vktest::frameOf({vktest::inkFigure(figureId, 1)}, 1);
}

} // namespace

TEST_F(StopMotionScene, TheOneEmptyLayerOfANewDocumentBecomesTheStopMotionLayer)
{
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.ensureStopMotionLayer(), 0);
    ASSERT_EQ(d.layers.size(), 1u);
    EXPECT_EQ(d.layers[0].name, "Stop Motion");
    EXPECT_EQ(d.layers[0].role, 1);
    EXPECT_EQ(d.layers[0].color, QColor(220, 140, 60));
    EXPECT_EQ(keys(), (std::vector<int>{0}));
    EXPECT_EQ(d.ensureStopMotionLayer(), 0) << "found again, not made twice";
}

TEST_F(StopMotionScene, ALayerHoldingADrawingGetsASecondLayer)
{
    d.layers[0].frames[0] = keyWithDrawing(7);
    const QString name = d.layers[0].name;
    EXPECT_EQ(d.ensureStopMotionLayer(), 1);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].name, name);
    EXPECT_EQ(d.layers[0].role, 0);
    EXPECT_EQ(d.layers[1].name, "Stop Motion");
    EXPECT_EQ(d.layers[1].role, 1);
    EXPECT_EQ(keys(1), (std::vector<int>{0}));
}

// Slots opened at the camera over the keys of a stop-motion layer.
struct SlotCase
{
    const char* what;
    std::vector<int> keys; // keys with a drawing; 0 always exists
    int camera;
    int hold;
    std::vector<int> keysAfter;
    bool shifted;
};

TEST_F(StopMotionScene, ASlotOpensAtTheCameraAndMovesOnlyWhatLiesAfterIt)
{
    const SlotCase cases[] = {
        {"past the last key: nothing moves", {0, 3}, 5, 1, {0, 3, 5}, false},
        {"on a key: it and the later ones move by the hold", {0, 3, 6}, 3, 2, {0, 3, 5, 8}, true},
        {"in a hold: the next key starts right after the slot", {3, 6}, 4, 1, {0, 3, 4, 5}, true},
        {"a hold of 0 counts as 1", {0, 3, 6}, 3, 0, {0, 3, 4, 7}, true},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.what);
        d.layers.clear();
        d.layers.emplace_back();
        d.layers[0].role = 1;
        d.layers[0].frames[0] = Frame();
        for (int key : c.keys)
            d.layers[0].frames[key] = keyWithDrawing(100 + key);
        session.setCameraAtAbs(c.camera);
        EXPECT_EQ(d.ensureStopMotionCaptureSlot(c.hold), c.camera);
        EXPECT_EQ(keys(), c.keysAfter);
        EXPECT_TRUE(d.layers[0].frames.at(c.camera).figures.empty()) << "the slot is empty";
        EXPECT_EQ(d.stopMotion().captureSlot.shifted, c.shifted);
        EXPECT_EQ(d.stopMotion().captureSlot.sceneValid, c.shifted);
        EXPECT_EQ(d.activeLayer, 0);
        EXPECT_EQ(d.currentFrame, c.camera);
        EXPECT_EQ(d.playhead, c.camera);
        if (c.shifted) {
            EXPECT_EQ(d.stopMotion().captureSlot.keys.size(), c.keysAfter.size() - 1);
        }
    }
}

TEST_F(StopMotionScene, TheCaptureBeforeASlotPastTheEndHoldsUpToIt)
{
    d.layers[0].role = 1;
    d.layers[0].frames[3] = keyWithDrawing(103);
    session.setCameraAtAbs(5);
    d.ensureStopMotionCaptureSlot(1);
    EXPECT_EQ(d.getBaseFrameAndOffset(3, 0, true), std::make_pair(3, 0));
    EXPECT_EQ(d.getBaseFrameAndOffset(4, 0, true), std::make_pair(3, 1));
    EXPECT_EQ(d.getBaseFrameAndOffset(5, 0, true).first, 5);
}

TEST_F(StopMotionScene, ThreeCapturesBecomeKeysZeroToTwoOfTheCaptureGroup)
{
    captureMany(3);
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2}));
    for (int key = 0; key < 3; ++key)
        EXPECT_EQ(shownAt(key), key);
    EXPECT_EQ(d.stopMotionCaptureCount(), 3);
    EXPECT_EQ(session.cameraAtAbs(), 3);
    // One figure id serves every capture key; each picture spans the scene width.
    const Figure& first = d.layers[0].frames.at(0).figures[0];
    const Figure& last = d.layers[0].frames.at(2).figures[0];
    EXPECT_EQ(first.id, last.id);
    EXPECT_DOUBLE_EQ(first.segments[0].length, 1920.0 * 30 / 40);
    EXPECT_EQ(first.location, QPointF(0.0, -1920.0 * 30 / 40 / 2));
    // Each capture names its file and shows the preferred (live-view) copy.
    const Image& image = d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(2))];
    EXPECT_EQ(image.CaptureFileName, captureName(3));
    EXPECT_EQ(image.ImagePath, store.pathFor(captureName(3), CaptureStore::LiveView));
    EXPECT_TRUE(image.ImageData.isEmpty()) << "the project names the file instead of carrying it";
    EXPECT_EQ(d.stopMotionCaptureImagePosition(-1), -1);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(3), -1);
}

TEST_F(StopMotionScene, TheFirstCaptureReusesTheOriginKeyAndIsOneUndoStep)
{
    d.ensureStopMotionLayer();
    d.layers[0].frames[0].tweenType = 3; // a setting of the origin key that must come back
    const DirectorSnapshot before = StopMotionScene::undoComparable();
    writeCapture(captureName(1), CaptureStore::Images, {40, 30});
    ASSERT_TRUE(capture(captureName(1), 2));
    EXPECT_FALSE(d.stopMotion().captureSlot.reused) << "the commit used the slot up";
    EXPECT_EQ(keys(), (std::vector<int>{0}));
    EXPECT_EQ(shownAt(0), 0);
    EXPECT_EQ(session.cameraAtAbs(), 2);
    const DirectorSnapshot after = StopMotionScene::undoComparable();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, StopMotionScene::undoComparable()));
    EXPECT_EQ(session.cameraAtAbs(), 0);
    EXPECT_EQ(d.stopMotionCaptureCount(), 0);
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, StopMotionScene::undoComparable()));
    EXPECT_EQ(session.cameraAtAbs(), 2);
}

TEST_F(StopMotionScene, ACaptureIntoAShiftedSlotIsOneStepThatPutsEverythingLaterBack)
{
    captureMany(3);
    // Scene keys, a sound clip and a marker at the second capture, and its thumbnail.
    d.sceneKeys.cameraKeys[1].scale = 2.0;
    SoundClip clip;
    clip.id = 1;
    clip.start = 2;
    d.soundClips.clips.push_back(clip);
    d.timelineMarkers[2] = TimelineMarker{Qt::red};
    QPixmap marked(4, 4);
    marked.fill(Qt::blue);
    d.thumbnails[1] = marked;
    d.stopMotion().placeCaptureCameraAt(1);
    const DirectorSnapshot before = StopMotionScene::undoComparable();
    const std::size_t records = Undo::instance().undos().size();

    writeCapture(captureName(9), CaptureStore::Images, {40, 30});
    ASSERT_TRUE(capture(captureName(9)));
    EXPECT_EQ(Undo::instance().undos().size(), records + 1) << "one record for the capture";
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::ReplaceLayer);
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(shownAt(1), 3) << "the new capture";
    EXPECT_EQ(shownAt(2), 1);
    EXPECT_EQ(shownAt(3), 2);
    EXPECT_EQ(d.sceneKeys.cameraKeys.count(2), 1u);
    EXPECT_EQ(d.soundClips.clips[0].start, 3);
    EXPECT_EQ(d.timelineMarkers.count(3), 1u);
    EXPECT_EQ(d.thumbnails.at(2).cacheKey(), marked.cacheKey());
    const DirectorSnapshot after = StopMotionScene::undoComparable();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, StopMotionScene::undoComparable()));
    EXPECT_EQ(d.thumbnails.at(1).cacheKey(), marked.cacheKey());
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, StopMotionScene::undoComparable()));
}

// A capture into the hold of an earlier capture closes the rest of that hold. Markers and scene
// keys that lay in that rest keep their place in order after the slot instead of being landed on
// by the ones that follow; with nothing in the rest, the later ones stay with their capture key.
// Sound clips, which may overlap, always stay with the capture they started on.
struct GapCloseCase
{
    const char* what;
    std::vector<int> markedFrames;      // before; each also holds a camera key
    std::map<int, QColor> markersAfter; // frame -> the colour that came from markedFrames
    std::vector<int> soundStartsAfter;  // a sound clip starts at each marked frame before
};

TEST_F(StopMotionScene, ACaptureInAnEarlierHoldKeepsEveryMarkerAndSceneKey)
{
    const QColor colours[] = {Qt::red, Qt::blue};
    const GapCloseCase cases[] = {
        // A sound clip closes the whole gap: the one from 3 starts with its capture at 2, and the
        // one from 1 moves on by the slot's frame to 2 as well (clips may overlap).
        {"at the camera and at the next capture", {1, 3}, {{2, Qt::red}, {3, Qt::blue}}, {2, 2}},
        {"only at the next capture: it follows that capture", {3}, {{2, Qt::red}}, {2}},
    };
    for (const GapCloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        d.layers.clear();
        d.layers.emplace_back();
        d.timelineMarkers.clear();
        d.sceneKeys.cameraKeys.clear();
        d.soundClips = SoundClipStore();
        session.setCameraAtAbs(0);
        captureMany(2, 3); // captures at 0 and 3, each held 3 frames
        ASSERT_EQ(keys(), (std::vector<int>{0, 3}));
        for (std::size_t i = 0; i < c.markedFrames.size(); ++i) {
            d.timelineMarkers[c.markedFrames[i]] = TimelineMarker{colours[i]};
            d.sceneKeys.cameraKeys[c.markedFrames[i]].scale = 2.0 + static_cast<double>(i);
            SoundClip clip;
            clip.id = static_cast<int>(i) + 1;
            clip.start = c.markedFrames[i];
            d.soundClips.clips.push_back(clip);
        }
        d.stopMotion().placeCaptureCameraAt(1);
        writeCapture(captureName(9), CaptureStore::Images, {40, 30});
        ASSERT_TRUE(capture(captureName(9)));

        // The new capture at 1 for one frame; the one from 3 starts right after it.
        EXPECT_EQ(keys(), (std::vector<int>{0, 1, 2}));
        ASSERT_EQ(d.timelineMarkers.size(), c.markersAfter.size()) << "no marker was lost";
        ASSERT_EQ(d.sceneKeys.cameraKeys.size(), c.markersAfter.size()) << "no key was lost";
        int i = 0;
        for (const auto& [frame, colour] : c.markersAfter) {
            ASSERT_EQ(d.timelineMarkers.count(frame), 1u) << frame;
            EXPECT_EQ(d.timelineMarkers.at(frame).color, colour) << frame;
            EXPECT_DOUBLE_EQ(d.sceneKeys.cameraKeys.at(frame).scale, 2.0 + i++) << frame;
        }
        std::vector<int> starts;
        for (const SoundClip& clip : d.soundClips.clips)
            starts.push_back(clip.start);
        EXPECT_EQ(starts, c.soundStartsAfter);
    }
}

// Where the capture's picture comes from when files are missing.
struct SourceCase
{
    const char* what;
    bool images;
    bool liveView;
    bool hubPicture;
    bool thumbnail;
    QSize shown; // the picture's size; empty: no capture
    CaptureStore::Variant path;
};

TEST_F(StopMotionScene, ThePictureFallsBackFromImagesToLiveViewToTheDeviceToTheThumbnail)
{
    const SourceCase cases[] = {
        {"Images", true, false, true, true, {40, 30}, CaptureStore::Images},
        {"LiveView", false, true, true, true, {20, 15}, CaptureStore::LiveView},
        {"the device's picture", false, false, true, true, {8, 6}, CaptureStore::Images},
        {"the thumbnail", false, false, false, true, {4, 3}, CaptureStore::Images},
        {"nothing", false, false, false, false, {}, CaptureStore::Images},
    };
    int n = 0;
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = captureName(++n);
        if (c.images)
            writeCapture(name, CaptureStore::Images, {40, 30});
        if (c.liveView)
            writeCapture(name, CaptureStore::LiveView, {20, 15});
        QImage review(8, 6, QImage::Format_RGB32);
        review.fill(Qt::green);
        this->hub->capturedImage = c.hubPicture ? review : QImage();
        QImage thumb(4, 3, QImage::Format_RGB32);
        thumb.fill(Qt::yellow);
        const std::vector<int> keysBefore = keys();
        const int camera = session.cameraAtAbs();
        const bool made = capture(name, 1, c.thumbnail ? thumb : QImage());
        ASSERT_EQ(made, !c.shown.isEmpty());
        if (!made) {
            EXPECT_EQ(keys(), keysBefore) << "the slot was rolled back";
            EXPECT_EQ(session.cameraAtAbs(), camera);
            continue;
        }
        const Image& image =
            d.images[static_cast<std::size_t>(d.stopMotionCaptureImagePosition(n - 1))];
        EXPECT_EQ(image.pixmap.size(), c.shown);
        EXPECT_EQ(image.ImagePath, store.pathFor(name, c.path));
        EXPECT_EQ(shownAt(camera), n - 1);
    }
}

// A photo in Images that cannot be read is named, with its reason, over the main window (not a
// box of its own the window can hide); the capture shows the live-view copy it could read.
TEST_F(StopMotionScene, APhotoThatCannotBeShownIsToldOverTheMainWindow)
{
    QWidget window;
    rig.mainWindow.dialogOwner = &window;
    d.setMainWindow(&rig.mainWindow);
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    const QString name = captureName(1);
    QFile damaged(store.pathFor(name, CaptureStore::Images));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a photo at all");
    damaged.close();
    writeCapture(name, CaptureStore::LiveView, {20, 15});

    const bool made = capture(name);
    d.setMainWindow(nullptr);
    ASSERT_TRUE(made);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Stop Motion"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        QStringLiteral("The photo \"%1\" cannot be shown: ")
            .arg(QDir::toNativeSeparators(store.pathFor(name, CaptureStore::Images)))))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].parent, &window);
}

// A capture with no picture to show leaves the empty key it would have reused as it was, its
// thumbnail too: the capture's thumbnail file (written by the import before the picture was
// found unreadable) does not stand on a key that shows nothing.
TEST_F(StopMotionScene, ARolledBackSlotKeepsTheEmptyKeyItReused)
{
    struct Case
    {
        const char* what;
        bool thumbnailFile;
        bool unreadableImages;
    };
    const Case cases[] = {
        {"no picture anywhere", false, false},
        {"only the thumbnail file", true, false},
        {"an Images file that cannot be read, and the thumbnail file", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = captureName(++n);
        if (c.thumbnailFile)
            writeCapture(name, CaptureStore::Thumbs, {96, 72}, Qt::blue);
        if (c.unreadableImages) {
            QFile images(store.pathFor(name, CaptureStore::Images));
            ASSERT_TRUE(images.open(QIODevice::WriteOnly));
            images.write("not a picture");
        }
        d.ensureStopMotionLayer();
        d.layers[0].frames[0].tweenType = 3;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const auto thumbnail = [this] {
            return d.thumbnails.count(0) ? d.thumbnails.at(0).toImage() : QImage();
        };
        const QImage thumbnailBefore = thumbnail();
        EXPECT_FALSE(capture(name));
        ASSERT_EQ(keys(0), (std::vector<int>{0}));
        EXPECT_EQ(d.layers[0].frames.at(0).tweenType, 3);
        EXPECT_EQ(thumbnail(), thumbnailBefore);
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    }
}

TEST_F(StopMotionScene, ARolledBackShiftedSlotPutsTheLaterKeysBack)
{
    captureMany(2);
    d.stopMotion().placeCaptureCameraAt(0);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    EXPECT_FALSE(capture(captureName(7)));
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(d.stopMotion().captureSlot.holdFrames, 0) << "the slot was cleared";
}

TEST_F(StopMotionScene, DeletingTheLastCaptureBringsItAndTheCameraBackInOneUndo)
{
    captureMany(1);
    session.setCameraAtAbs(7);
    writeCapture(captureName(2), CaptureStore::Images, {40, 30});
    ASSERT_TRUE(capture(captureName(2), 1));
    ASSERT_EQ(keys(), (std::vector<int>{0, 7}));
    d.stopMotion().placeCaptureCameraAt(9);
    const DirectorSnapshot before = StopMotionScene::undoComparable();

    EXPECT_TRUE(d.deleteLastStopMotionCapture());
    EXPECT_EQ(keys(), (std::vector<int>{0}));
    // Right after the remaining content (frame 0, one frame per capture).
    EXPECT_EQ(session.cameraAtAbs(), 1);
    EXPECT_EQ(d.playhead, 1);
    EXPECT_EQ(d.stopMotionCaptureCount(), 2) << "the picture stays in the capture group";

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, StopMotionScene::undoComparable()));
    EXPECT_EQ(keys(), (std::vector<int>{0, 7}));
    EXPECT_EQ(session.cameraAtAbs(), 9);
}

TEST_F(StopMotionScene, DeleteLastCaptureLeavesALockedLayerAsItWas)
{
    captureMany(2);
    const std::vector<int> before = keys();
    ASSERT_FALSE(d.layers[0].frames.at(before.back()).figures.empty());
    d.layers[0].locked = true;
    QSignalSpy status(&d, &Director::transientStatusMessage);
    EXPECT_FALSE(d.deleteLastStopMotionCapture());
    EXPECT_EQ(keys(), before);
    EXPECT_FALSE(d.layers[0].frames.at(before.back()).figures.empty());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.back().at(0).toString(), QStringLiteral("This layer is locked."));
}

TEST_F(StopMotionScene, DeletingTheOnlyCaptureEmptiesTheOriginKey)
{
    captureMany(1);
    EXPECT_TRUE(d.deleteLastStopMotionCapture());
    EXPECT_EQ(keys(), (std::vector<int>{0}));
    EXPECT_TRUE(d.layers[0].frames.at(0).figures.empty());
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
    EXPECT_FALSE(d.deleteLastStopMotionCapture()) << "nothing left to delete";
    d.playing = true;
    captureMany(1);
    EXPECT_FALSE(d.deleteLastStopMotionCapture()) << "not while playing";
    d.playing = false;
}

// The playhead steps onto the capture camera from the last capture and back off it.
TEST_F(StopMotionScene, NextFrameFromTheLastCaptureStepsOntoTheCameraAndPreviousFrameBack)
{
    captureMany(3);
    session.setWorkspaceActive(true);
    hub->liveViewState = 2;
    d.activeLayer = layer();
    d.setPlayheadAt(2, true, false);
    ASSERT_EQ(d.currentFrame, 2);
    d.nextFrame(false);
    EXPECT_EQ(d.playhead, 3);
    EXPECT_EQ(StopMotionHost::instance().currentFrame, 3);
    EXPECT_TRUE(d.selectedFrames.empty());
    d.previousFrame(false);
    EXPECT_EQ(d.playhead, 2);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{2}));

    // From an earlier capture the ordinary step is taken.
    d.setPlayheadAt(0, true, false);
    d.nextFrame(false);
    EXPECT_EQ(d.playhead, 1);

    // Without live view the camera is no stop.
    hub->liveViewState = 0;
    d.setPlayheadAt(2, true, false);
    d.nextFrame(false);
    EXPECT_NE(d.playhead, 3);
}

TEST_F(StopMotionScene, PreviousFrameOnTheCameraWithNothingBeforeItStaysThere)
{
    d.ensureStopMotionLayer();
    d.layers[0].frames.clear();
    session.setWorkspaceActive(true);
    hub->liveViewState = 2;
    session.setCameraAtAbs(0);
    d.setPlayheadAt(0, true, false);
    EXPECT_TRUE(d.tryStopMotionCaptureCameraPreviousFrame());
    EXPECT_EQ(d.playhead, 0);
}

TEST_F(StopMotionScene, ImageGroupEditsAreRefusedWhileTheStopMotionLayerIsCurrent)
{
    captureMany(2);
    d.activeLayer = layer();
    d.currentFrame = 0;
    d.selectedFigures = {d.layers[0].frames.at(0).figures[0].id};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    EXPECT_TRUE(d.stopMotionBlocksImageGroupEdits());
    d.clearImages(false);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    d.layers.emplace_back();
    d.activeLayer = 1;
    EXPECT_FALSE(d.stopMotionBlocksImageGroupEdits());
}

TEST_F(StopMotionScene, DeletingTheLastContentKeyParksTheCameraAfterWhatRemains)
{
    captureMany(3);
    session.setWorkspaceActive(true);
    d.activeLayer = layer();
    d.lastClicked = 1;
    d.selectedFrames = {2};
    d.currentFrame = 2;
    const DirectorSnapshot before = StopMotionScene::undoComparable();
    d.deleteSomething(false);
    EXPECT_EQ(keys(), (std::vector<int>{0, 1}));
    EXPECT_EQ(session.cameraAtAbs(), 2);
    Undo::instance().undoIt();
    EXPECT_EQ(session.cameraAtAbs(), 3);
    EXPECT_TRUE(sameDirectorState(before, StopMotionScene::undoComparable()));
}

// Captures held two frames each stand at 0, 2 and 4, the camera at 6. Frame 1 is no key: ripple
// deleting it takes one frame out, so keys 2 and 4 come to 1 and 3, and the camera to 5, right
// after the last capture's hold.
TEST_F(StopMotionScene, RippleDeletingAFrameThatIsNoKeyBringsTheCameraBackByIt)
{
    captureMany(3, 2);
    ASSERT_EQ(keys(), (std::vector<int>{0, 2, 4}));
    ASSERT_EQ(session.cameraAtAbs(), 6);
    session.setWorkspaceActive(true);
    d.activeLayer = layer();
    d.setPlayheadAt(0, true, false);
    d.lastClicked = 1;
    d.selectedFrames = {1};
    d.deleteSomething(false);
    EXPECT_EQ(keys(), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(session.cameraAtAbs(), 5);
    Undo::instance().undoIt();
    EXPECT_EQ(keys(), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(session.cameraAtAbs(), 6);
}

// Captures held two frames each stand at 0, 2 and 4, the camera at 6. Ripple Delete over the
// capture at 2 and frame 3 takes out the two frames 2 and 3 whatever stands on 3: the capture
// from 4 comes to 2, and the camera to 4, right after its hold. One Undo puts the keys and the
// camera back.
struct RippleOverACaptureSpan : StopMotionScene, ::testing::WithParamInterface<bool>
{};

TEST_P(RippleOverACaptureSpan, BringsTheCameraBackByWhatWent)
{
    captureMany(3, 2);
    ASSERT_EQ(keys(), (std::vector<int>{0, 2, 4}));
    ASSERT_EQ(session.cameraAtAbs(), 6);
    auto& frames = d.layers[std::size_t(layer())].frames;
    if (GetParam()) {
        // A clip-change diamond goes first, and the capture at 2 then spans 2 and 3.
        Frame diamond;
        diamond.clipOnlyChange = true;
        setClipChange(diamond, frames.at(2).figures[0].id, 1, 2, -2);
        frames[3] = diamond;
    }
    // Otherwise frame 3 is no key: it goes first, one frame, and the capture at 2 then spans
    // itself alone.
    session.setWorkspaceActive(true);
    d.activeLayer = layer();
    d.setPlayheadAt(2, true, false);
    d.lastClicked = 1;
    d.selectedFrames = {2, 3};
    const std::vector<int> before = keys();

    d.rippleDeleteDispatch(false);
    EXPECT_EQ(keys(), (std::vector<int>{0, 2}));
    EXPECT_EQ(session.cameraAtAbs(), 4);

    Undo::instance().undoIt();
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(session.cameraAtAbs(), 6);
}

INSTANTIATE_TEST_SUITE_P(StopMotionScene, RippleOverACaptureSpan, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ADiamondOnThree" : "NoKeyOnThree");
                         });

// Delete in place with the advanced timeline, captures held two frames each at 0, 2 and 4 and the
// camera at 6. One Undo puts the keys and the camera back.
struct InPlaceCaptureDelete
{
    const char* name;
    bool withoutOrigin;
    int deleted;
    std::vector<int> keysAfter;
};

struct DeleteACaptureInPlace : StopMotionScene, ::testing::WithParamInterface<InPlaceCaptureDelete>
{};

TEST_P(DeleteACaptureInPlace, MovesTheCameraAfterWhatRemains)
{
    const InPlaceCaptureDelete& row = GetParam();
    captureMany(3, 2);
    ASSERT_EQ(session.cameraAtAbs(), 6);
    if (row.withoutOrigin)
        d.layers[std::size_t(layer())].frames.erase(0);
    session.setWorkspaceActive(true);
    d.activeLayer = layer();
    d.setPlayheadAt(row.deleted, true, false);
    d.lastClicked = 1;
    d.selectedFrames = {row.deleted};
    const std::vector<int> before = keys();

    d.deleteDispatch(false);
    EXPECT_EQ(keys(), row.keysAfter);
    EXPECT_EQ(session.cameraAtAbs(), 4);

    Undo::instance().undoIt();
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(session.cameraAtAbs(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    StopMotionScene, DeleteACaptureInPlace,
    ::testing::Values(
        // The capture at 2 is the last left: the camera stands right after its hold.
        InPlaceCaptureDelete{"TheLastCapture", false, 4, {0, 2}},
        // The layer's first capture, with no origin key before it: the later capture ripples
        // back by the two frames to 2, and the camera with it.
        InPlaceCaptureDelete{"TheFirstCaptureWithNoOriginKey", true, 2, {2}}),
    [](const ::testing::TestParamInfo<InPlaceCaptureDelete>& info) {
        return std::string(info.param.name);
    });

namespace {

// Photos as a camera writes them: one turned to portrait (tagged to show a quarter turned), one
// past Qt's default allocation limit, and one that cannot be shown at all. Each capture's key is
// sized as its photo shows upright and shows the photo; the one that cannot be shown says why
// and shows the copy that can be read.
TEST_F(StopMotionScene, CapturesAreSizedAsTheirPhotosShowAndAPhotoThatCannotShowSaysWhy)
{
    RecordingUserMessages& messages = vktest::userMessages();
    const struct
    {
        const char* what;
        std::function<bool(const QString& path)> writePhoto;
        QSize shown; // the key's picture, from the Images file (or, refused, the LiveView copy)
        bool refused;
    } cases[] = {
        {"turned to portrait",
         [](const QString& path) {
             return QFile::copy(vktest::fixturePath("images/exif_rotated.jpg"), path);
         },
         {8, 16},
         false},
        {"36 megapixels", stilltest::writeLargePhoto, {6000, 6000}, false},
        {"announcing 65535 x 65535 pixels",
         [](const QString& path) {
             return QFile::copy(vktest::fixturePath("images/huge.png"), path);
         },
         {20, 15},
         true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString name = captureName(++n);
        ASSERT_TRUE(c.writePhoto(store.pathFor(name, CaptureStore::Images)));
        writeCapture(name, CaptureStore::LiveView, {20, 15});
        const int camera = session.cameraAtAbs();
        ASSERT_TRUE(capture(name));
        const Figure& figure = d.layers[0].frames.at(camera).figures[0];
        // The picture spans the scene's width; its height follows the aspect it shows.
        const QSize aspect = c.refused ? QSize(20, 15) : c.shown;
        EXPECT_DOUBLE_EQ(figure.segments[0].length, 1920.0 * aspect.height() / aspect.width());
        if (c.refused) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
            EXPECT_TRUE(messages.shown[0].text.contains(name))
                << messages.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(messages.shown.empty());
            // The decoders that bring the captures back from their files show the photo itself.
            session.setPreferLiveView(false);
            QString loaded;
            const QPixmap shown = session.captureImageCache()->loadPixmapFor(name, &loaded);
            EXPECT_EQ(shown.size(), c.shown);
            EXPECT_EQ(loaded, store.pathFor(name, CaptureStore::Images));
            session.setPreferLiveView(true);
        }
    }
}

} // namespace

// The capture group is remembered by id only: when that group is gone, the next use finds the
// group holding the captures again, and with none left it says so and a new one is made.
TEST_F(StopMotionScene, AGoneCaptureGroupIsFoundAgainByItsCapturesOrReportedMissing)
{
    captureMany(2);
    ASSERT_EQ(d.stopMotionCaptureCount(), 2);
    const int first = d.stopMotionCaptureGroupId;
    ASSERT_GE(first, 0);
    // The captures move to a group of another id, put first; the remembered group goes.
    ImageGroup moved = d.imageGroups[static_cast<std::size_t>(d.getImageGroupPosition(first))];
    moved.GroupId = d.getNextImageGroupId();
    d.imageGroups.erase(d.imageGroups.begin() + d.getImageGroupPosition(first));
    ImageGroup plain;
    plain.GroupId = moved.GroupId + 1;
    d.imageGroups.insert(d.imageGroups.begin(), plain);
    d.imageGroups.push_back(moved);
    EXPECT_EQ(d.stopMotionCaptureCount(), 2);
    EXPECT_EQ(d.stopMotionCaptureGroupId, moved.GroupId);
    EXPECT_EQ(d.stopMotionCaptureImagePosition(1), d.getImagePosition(moved.ImageIds[1]));

    // No group names a capture any more: none is found, and the next capture makes its own.
    d.imageGroups.pop_back();
    EXPECT_EQ(d.stopMotionCaptureCount(), 0);
    EXPECT_EQ(d.stopMotionCaptureGroupId, -1);
    const int made = d.ensureStopMotionCaptureGroup();
    ASSERT_GE(made, 0);
    EXPECT_NE(d.imageGroups[static_cast<std::size_t>(made)].GroupId, plain.GroupId);
    EXPECT_EQ(d.stopMotionCaptureGroupId, d.imageGroups[static_cast<std::size_t>(made)].GroupId);
}
