#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "project/scene_snapshot.h"
#include "seams/manual_clock.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <array>

namespace {

TEST(DirectorRefresh, TwoDirtyMarksUpdateTheTitleOnce)
{
    Director& d = Director::instance();
    QSignalSpy title(&d, &Director::updateTitle);
    d.setSceneDirty();
    d.setSceneDirty();
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(title.count(), 1);
}

TEST(DirectorRefresh, DirtyMarkDropsTheCanvasCachesAndMarksAMorphSession)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.morphSessionActive = true;
    d.setSceneDirty();
    EXPECT_TRUE(d.morphSessionDirty);
    EXPECT_EQ(rig.viewer.count("invalidateChroma"), 1);
    EXPECT_EQ(rig.viewer.count("invalidateHitCache"), 1);
}

TEST(DirectorRefresh, PhysicsChangeDuringADragIsDeferredToTheNextMark)
{
    Director& d = Director::instance();
    d.livePhysicsEnabled = true;
    d.physicsPreview.valid = true;
    d.physicsPreview.key = 4;
    d.dragging = true;
    d.setSceneDirty();
    EXPECT_TRUE(d.physicsDirtyDeferred);
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 0);
    EXPECT_TRUE(d.physicsPreview.valid);

    d.dragging = false;
    d.physicsDirtyDeferredFlag = true;
    d.setSceneDirty();
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 1);
    EXPECT_TRUE(d.runtimePhysics.lastDirtyDeferred);
    EXPECT_FALSE(d.physicsDirtyDeferred);
    EXPECT_FALSE(d.physicsDirtyDeferredFlag);
    EXPECT_FALSE(d.physicsPreview.valid);
    EXPECT_EQ(d.physicsPreview.key, -1);
}

TEST(DirectorRefresh, UpdateViewsPrimesHalfASecondAhead)
{
    struct Case
    {
        int fps;
        int last;
    };
    for (const Case& c : {Case{12, 5}, Case{3, 0}, Case{24, 11}}) {
        vktest::DirectorRig rig;
        Director& d = Director::instance();
        d.layers[0].frames[39] = Frame();
        d.fps = c.fps;
        d.finalFrameCachePrimedFirst = d.finalFrameCachePrimedLast = -1;
        d.updateViews(false);
        EXPECT_EQ(d.finalFrameCachePrimedFirst, 0) << c.fps;
        EXPECT_EQ(d.finalFrameCachePrimedLast, c.last) << c.fps;
        EXPECT_EQ(rig.timeline.refreshCount, 1);
        d.layers[0].frames.erase(39);
    }
}

TEST(DirectorRefresh, UpdateViewsNeitherPrimesNorRefreshesTheTimelineWhenAskedNotTo)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.updateViews(true);
    EXPECT_EQ(d.finalFrameCachePrimedLast, -1);
    EXPECT_EQ(rig.timeline.refreshCount, 0);
    EXPECT_EQ(rig.viewer.count("repaint"), 1);
    d.playing = true;
    d.updateViews(false);
    EXPECT_EQ(d.finalFrameCachePrimedLast, -1);
}

TEST(DirectorRefresh, UpdateViewsMovesCurrentFrameToTheKeyUnderThePlayhead)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers[0].frames[5] = Frame();
    d.layers[0].frames[9] = Frame();
    d.currentFrame = 7; // not a key
    d.playhead = 6;
    d.updateViews(false);
    EXPECT_EQ(d.currentFrame, 5);
    ASSERT_FALSE(rig.frameViewer.shownFrames.empty());
    EXPECT_EQ(rig.frameViewer.shownFrames.back(), 1);
}

TEST(DirectorRefresh, ThumbnailRequestsWithinTheDebounceRenderOnlyTheLast)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    for (int key : {4, 7})
        d.layers[0].frames[key] = Frame();
    ManualClock& clock = vktest::clock();
    d.scheduleThumbnailUpdate(4);
    clock.advance(100);
    // A later request restarts the wait of 120 ms.
    d.scheduleThumbnailUpdate(7);
    clock.advance(119);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    clock.advance(1);
    ASSERT_EQ(rig.viewer.renderedFrames, std::vector<int>{7});
    EXPECT_EQ(d.pendingThumbnailFrame, -1);
    ASSERT_TRUE(d.thumbnails.count(7));
    EXPECT_EQ(d.thumbnails.at(7).height(), 72);
    EXPECT_FALSE(d.thumbnails.count(4));
}

TEST(DirectorRefresh, UpdateThumbnailOfAFrameBetweenKeysDrawsTheKeyBeforeIt)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers[0].frames[5] = Frame();
    d.layers[0].frames[9] = Frame();
    d.updateThumbnail(7);
    ASSERT_EQ(rig.viewer.renderedFrames, std::vector<int>{5});
    EXPECT_TRUE(d.thumbnails.count(5));
    EXPECT_FALSE(d.thumbnails.count(7));
    EXPECT_TRUE(d.highQuality);
    EXPECT_FALSE(rig.viewer.renderingThumbnail);
}

TEST(DirectorRefresh, CanvasSwitchesRefreshOnlyOnAChange)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.setViewerFxVisible(true);
    EXPECT_EQ(rig.viewer.count("repaint"), 0);
    d.setViewerFxVisible(false);
    EXPECT_FALSE(d.viewerFxVisible);
    EXPECT_EQ(rig.viewer.count("repaint"), 1);
    d.setViewerCameraVisible(false);
    d.setViewerBackgroundVisible(false);
    EXPECT_EQ(rig.viewer.count("repaint"), 3);
}

TEST(DirectorRefresh, TimelineFrameFollowsTheDisplayFrameWhileScrubbing)
{
    Director& d = Director::instance();
    d.playhead = 3;
    d.displayFrame = 8;
    EXPECT_EQ(d.timelineAbsForUi(), 3);
    d.scrubbing = true;
    EXPECT_EQ(d.timelineAbsForUi(), 8);
    d.scrubbing = false;
    d.holdDisplayFrame = true;
    EXPECT_EQ(d.timelineAbsForUi(), 8);
}

TEST(DirectorRefresh, SyncKeyframeFromPlayheadTakesTheKeyInEffect)
{
    Director& d = Director::instance();
    d.layers[0].frames[10] = Frame();
    d.playhead = 15;
    d.syncKeyframeFromPlayhead();
    EXPECT_EQ(d.currentFrame, 10);
    d.playhead = 4;
    d.syncKeyframeFromPlayhead();
    EXPECT_EQ(d.currentFrame, 0);
}

TEST(DirectorRefresh, TopBarGetsTheDrawProfileAndTheMoveToolState)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    EXPECT_EQ(rig.topBar.precision, 40.0);
    EXPECT_EQ(rig.topBar.stabilization, 20);
    EXPECT_EQ(rig.topBar.drawSnapRadius, 16);
    EXPECT_EQ(rig.topBar.eraserMode, 5);

    Figure figure = vktest::inkFigure(1, 1);
    figure.location = QPointF(30.0, 40.0);
    d.layers[0].frames[0].figures.push_back(figure);
    d.selectedFigures = {1};
    d.updateTopBar();
    EXPECT_TRUE(rig.topBar.moveModeShown);
    EXPECT_TRUE(rig.topBar.splitShown);
    EXPECT_EQ(rig.properties.calls.back(), QStringLiteral("figure"));
    EXPECT_EQ(rig.properties.x, 30.0);
    EXPECT_EQ(rig.properties.y, -40.0);

    StopMotionSession::instance().setWorkspaceActive(true);
    d.updateTopBar();
    EXPECT_FALSE(rig.topBar.moveModeShown);
    EXPECT_TRUE(rig.topBar.calls.contains(QStringLiteral("hideToolOptions")));
}

// The figure buttons follow the selection: Detach only for a child hung on the selected joint,
// Temp Root never for a figure that hangs on another, Set only while a temporary root is set;
// nothing to split off or re-root at a figure's sole root, though a hung figure's joint splits.
TEST(DirectorRefresh, TheFigureButtonsFollowTheSelectedFigureAndJoint)
{
    struct Case
    {
        const char* name;
        int tool;
        int selected;       // figure selected (1 the arm, 2 the figure hung on it)
        int segment;        // joint selected
        int childOnSegment; // the joint of figure 1 that figure 2 hangs on
        bool attachMode;
        int tempRoot; // the selected figure's temporary root, -1 for none
        std::array<bool, 4> attach;
        std::array<bool, 3> tempRootState;
        bool split;
        bool changeRoot;
    };
    const std::vector<Case> cases{
        {"child on the selected joint",
         0,
         1,
         2,
         2,
         false,
         -1,
         {true, false, true, true},
         {true, false, true},
         true,
         true},
        {"attach mode on",
         0,
         1,
         2,
         2,
         true,
         -1,
         {true, true, false, true},
         {true, false, true},
         true,
         true},
        {"child on another joint",
         0,
         1,
         2,
         3,
         false,
         -1,
         {true, false, false, true},
         {true, false, true},
         true,
         true},
        {"the selected figure hangs on another",
         0,
         2,
         2,
         2,
         false,
         -1,
         {true, false, false, true},
         {true, false, false},
         true,
         false},
        {"a temporary root set on the sole root",
         0,
         1,
         1,
         3,
         false,
         1,
         {true, false, false, true},
         {true, true, true},
         false,
         false},
        {"a hung figure with a temporary root",
         0,
         2,
         2,
         2,
         false,
         1,
         {true, false, false, true},
         {true, true, false},
         true,
         false},
        {"the edit tool",
         1,
         1,
         2,
         2,
         false,
         -1,
         {false, false, true, true},
         {false, false, true},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vktest::DirectorRig rig;
        Director& d = Director::instance();
        Figure arm = vktest::armFigure(1, QPointF(0.0, 0.0));
        Figure child = vktest::armFigure(2, QPointF(200.0, 0.0));
        child.attachedFigure = 1;
        child.attachedSegment = c.childOnSegment;
        (c.selected == 1 ? arm : child).tempRootSegment = c.tempRoot;
        d.layers[0].frames[0].figures = {arm, child};
        d.currentTool = c.tool;
        d.attachFigureMode = c.attachMode;
        d.selectedFigures = {c.selected};
        d.selectedSegment = c.segment;
        d.updateTopBar();
        EXPECT_EQ(rig.topBar.attach, c.attach);
        EXPECT_EQ(rig.topBar.tempRoot, c.tempRootState);
        EXPECT_EQ(rig.topBar.splitEnabled, c.split);
        EXPECT_EQ(rig.topBar.changeRootEnabled, c.changeRoot);
    }
}

} // namespace

// Keys 0, 2, ..., 2 (n - 1) of one layer, each with figure 1 (one line), all selected, each with
// a thumbnail rendered before the edit; the move tool with figure 1 selected.
class DeferredThumbnails : public ::testing::Test
{
protected:
    void makeKeys(int n, bool withThumbnails = true)
    {
        d.layers.assign(1, Layer());
        d.selectedFrames.clear();
        for (int i = 0; i < n; ++i) {
            Figure figure;
            figure.id = 1;
            Segment segment;
            segment.id = 1;
            segment.location = QPointF(20.0, 0.0);
            segment.length = 20.0;
            figure.segments.push_back(segment);
            d.layers[0].frames[2 * i] = vktest::frameOf({figure});
            d.selectedFrames.push_back(2 * i);
        }
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures = {1};
        d.selectedSegment = -1;
        d.setActiveTool(0);
        if (withThumbnails)
            for (const auto& entry : d.layers[0].frames)
                d.updateThumbnail(entry.first);
        rig.viewer.renderedFrames.clear();
        swatch =
            d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    }

    std::map<int, qint64> pictureIds() const
    {
        std::map<int, qint64> ids;
        for (const auto& [key, pixmap] : d.thumbnails)
            ids[key] = pixmap.cacheKey();
        return ids;
    }

    int pendingCount() const
    {
        int count = 0;
        for (const auto& entry : d.layers[0].frames)
            count += d.thumbnailPending(entry.first) ? 1 : 0;
        return count;
    }

    int rendersOf(int key) const
    {
        return static_cast<int>(
            std::count(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.end(), key));
    }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
    ManualClock& clock = vktest::clock();
    QString swatch;
};

TEST_F(DeferredThumbnails, ALinkOnManyKeysRendersTheirThumbnailsFromTheEventLoop)
{
    makeKeys(6);
    d.currentFrame = 6;
    const std::map<int, qint64> before = pictureIds();

    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);

    // The edit itself renders none; the old pictures stay on show meanwhile.
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    EXPECT_EQ(pendingCount(), 6);
    EXPECT_EQ(pictureIds(), before);
    for (const auto& entry : d.layers[0].frames)
        ASSERT_TRUE(entry.second.findFigure(1)->colorLink.linked);

    clock.advance(0);
    // Every key once, the current key first.
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{6, 0, 2, 4, 8, 10}));
    EXPECT_EQ(pendingCount(), 0);
    for (const auto& [key, id] : pictureIds())
        EXPECT_NE(id, before.at(key)) << "key " << key;

    // Nothing left: a later refresh renders nothing again.
    d.updateViews(false);
    clock.advance(0);
    EXPECT_EQ(rig.viewer.renderedFrames.size(), 6u);
}

// A linked background given to frames 0 and 6 shows on every key up to the next background key:
// all six keys' thumbnails are drawn again, not only those of the two frames.
TEST_F(DeferredThumbnails, ALinkedBackgroundOnSeveralFramesRedrawsEveryKeyItShowsOn)
{
    makeKeys(6);
    d.selectedFigures.clear();
    d.selectedFrames = {0, 6};
    d.lastClicked = 1;
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::Background);
    ASSERT_TRUE(d.sceneKeys.backgroundKeys.count(0) && d.sceneKeys.backgroundKeys.count(6));
    EXPECT_EQ(pendingCount(), 6);
    clock.advance(0);
    std::vector<int> rendered = rig.viewer.renderedFrames;
    std::sort(rendered.begin(), rendered.end());
    EXPECT_EQ(rendered, (std::vector<int>{0, 2, 4, 6, 8, 10}));
}

// A swatch edit recolours whatever is linked to it: every key's thumbnail is drawn again from the
// event loop, since any key may show it. A swatch nothing is linked to redraws none. The pictures
// kept for another layer's keys (its strip, shown once that layer is picked) show the swatch as
// well: they are drawn again when that layer's keys come into view.
TEST_F(DeferredThumbnails, AnEditOfALinkedSwatchRedrawsTheThumbnails)
{
    makeKeys(3);
    d.selectedFrames = {2};
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    const QString unused = d.addProjectLinkedSwatch(GradientData(QColor(1, 2, 3)), QString());
    // A second layer with keys 1 and 3, between the first layer's, whose figure on key 3 uses
    // the swatch too; its thumbnails drawn while it was the active layer.
    d.layers.emplace_back();
    for (int key : {1, 3}) {
        Figure figure;
        figure.id = 2;
        Segment segment;
        segment.id = 1;
        segment.location = QPointF(0.0, 20.0);
        segment.length = 20.0;
        figure.segments.push_back(segment);
        d.layers[1].frames[key] = vktest::frameOf({figure});
    }
    d.switchLayer(1);
    d.setPlayheadAt(3, true, false);
    d.selectedFigures = {2};
    d.selectedFrames = {3};
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    ASSERT_TRUE(d.layers[1].frames.at(3).findFigure(2)->colorLink.linked);
    d.updateThumbnail(1);
    d.updateThumbnail(3);
    clock.advance(0);
    ASSERT_EQ(d.thumbnails.count(1), 1u);
    ASSERT_EQ(d.thumbnails.count(3), 1u);
    const qint64 secondLayerBefore[] = {d.thumbnails.at(1).cacheKey(),
                                        d.thumbnails.at(3).cacheKey()};
    d.switchLayer(0);
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {1};
    clock.advance(0);
    rig.viewer.renderedFrames.clear();

    ASSERT_TRUE(d.updateProjectLinkedSwatch(unused, GradientData(QColor(4, 5, 6)), QString()));
    clock.advance(0);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());

    const std::map<int, qint64> before = pictureIds();
    ASSERT_TRUE(d.updateProjectLinkedSwatch(swatch, GradientData(QColor(20, 200, 40)), QString()));
    EXPECT_EQ(pendingCount(), 3);
    clock.advance(0);
    std::vector<int> rendered = rig.viewer.renderedFrames;
    std::sort(rendered.begin(), rendered.end());
    EXPECT_EQ(rendered, (std::vector<int>{0, 2, 4}));
    for (int key : {0, 2, 4})
        EXPECT_NE(pictureIds().at(key), before.at(key)) << "key " << key;

    // The second layer picked: its keys' pictures are owed, and drawn (as for the strip, or a
    // save that writes the thumbnails).
    rig.viewer.renderedFrames.clear();
    d.switchLayer(1);
    EXPECT_TRUE(d.thumbnailPending(1));
    EXPECT_TRUE(d.thumbnailPending(3));
    d.flushPendingThumbnails();
    rendered = rig.viewer.renderedFrames;
    std::sort(rendered.begin(), rendered.end());
    EXPECT_EQ(rendered, (std::vector<int>{1, 3}));
    EXPECT_NE(d.thumbnails.at(1).cacheKey(), secondLayerBefore[0]);
    EXPECT_NE(d.thumbnails.at(3).cacheKey(), secondLayerBefore[1]);
}

TEST_F(DeferredThumbnails, AnEditOfOneKeyStillRendersItsThumbnailAtOnce)
{
    makeKeys(3);
    d.selectedFrames = {2};
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    EXPECT_EQ(rig.viewer.renderedFrames, std::vector<int>{2});
    EXPECT_EQ(pendingCount(), 0);
}

TEST_F(DeferredThumbnails, ATurnRendersAFewAndSaysHowManyAreLeft)
{
    makeKeys(5);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    EXPECT_EQ(d.renderPendingThumbnails(2), 3);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 2}));
    EXPECT_EQ(d.renderPendingThumbnails(2), 1);
    EXPECT_EQ(d.renderPendingThumbnails(2), 0);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(d.renderPendingThumbnails(2), 0);
    EXPECT_EQ(rig.viewer.renderedFrames.size(), 5u);
}

TEST_F(DeferredThumbnails, UndoAndRedoBeforeOrAfterTheRendersLeaveNoneStale)
{
    makeKeys(4);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    // Undone before the event loop came round: each key is rendered once, of its state now.
    Undo::instance().undoIt();
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    EXPECT_EQ(pendingCount(), 4);
    clock.advance(0);
    for (int key : {0, 2, 4, 6})
        EXPECT_EQ(rendersOf(key), 1) << "key " << key;
    EXPECT_EQ(pendingCount(), 0);
    for (const auto& entry : d.layers[0].frames)
        EXPECT_FALSE(entry.second.findFigure(1)->colorLink.linked);

    // Redone and left to render, then undone: stale again, fresh after the next turns.
    Undo::instance().redo();
    EXPECT_EQ(pendingCount(), 4);
    clock.advance(0);
    EXPECT_EQ(pendingCount(), 0);
    Undo::instance().undoIt();
    EXPECT_EQ(pendingCount(), 4);
    clock.advance(0);
    EXPECT_EQ(pendingCount(), 0);
    for (int key : {0, 2, 4, 6})
        EXPECT_EQ(rendersOf(key), 3) << "key " << key;
}

TEST_F(DeferredThumbnails, AnExportInBetweenPostponesThemWithoutDroppingAny)
{
    makeKeys(3);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    d.exportRunning = true;
    clock.advance(0);
    clock.advance(500);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    // A thumbnail asked for while the export renders waits as well instead of being lost.
    d.updateThumbnail(4);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    EXPECT_EQ(pendingCount(), 3);
    d.exportRunning = false;
    clock.advance(120);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(pendingCount(), 0);
}

TEST_F(DeferredThumbnails, OwedThumbnailsFollowShiftedKeysAndForgetDeletedOnes)
{
    // No pictures yet: the keys are owed by number.
    makeKeys(4, false);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    // Three frames inserted before key 4 (as the insert commands shift keys and thumbnails),
    // then key 0 deleted.
    d.shiftSingleLayerFrameKeys(0, 4, 3);
    d.shiftThumbnailKeys(4, 3);
    d.layers[0].frames.erase(0);
    clock.advance(0);
    EXPECT_EQ(rig.viewer.renderedFrames, (std::vector<int>{2, 7, 9}));
    for (int key : {2, 7, 9})
        EXPECT_TRUE(d.thumbnails.count(key)) << "key " << key;
    EXPECT_FALSE(d.thumbnails.count(0));
}

TEST_F(DeferredThumbnails, AStalePictureThatComesBackIsRenderedAgain)
{
    makeKeys(2);
    const std::map<int, QPixmap> shown = d.thumbnails;
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    clock.advance(0);
    ASSERT_EQ(pendingCount(), 0);
    // A history record that kept the pictures puts them back (the frames stay as they are).
    d.thumbnails = shown;
    d.updateViews(false);
    EXPECT_EQ(pendingCount(), 2);
    clock.advance(0);
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(rendersOf(0), 2);
    EXPECT_EQ(rendersOf(2), 2);
}

TEST_F(DeferredThumbnails, SavingRendersTheStaleThumbnailsFirst)
{
    makeKeys(3);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    const SceneSnapshot snapshot = d.buildSceneSnapshot(d.layers, true, QString(), false, nullptr);
    // The keys' thumbnails first; the preview reel renders frames of its own after them.
    ASSERT_GE(rig.viewer.renderedFrames.size(), 3u);
    EXPECT_EQ(
        std::vector<int>(rig.viewer.renderedFrames.begin(), rig.viewer.renderedFrames.begin() + 3),
        (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(snapshot.thumbnails.size(), 3u);
}

TEST_F(DeferredThumbnails, WithoutACanvasNothingIsOwed)
{
    makeKeys(3, false);
    d.setViewer(nullptr);
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    EXPECT_TRUE(d.owedThumbnailFrames.empty());
    EXPECT_TRUE(d.staleThumbnailPictures.empty());
    d.setViewer(&rig.viewer);
}
