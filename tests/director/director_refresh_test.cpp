/*
 * Exercises how Director passes a change on to the parts that show it: window title, canvas
 * caches, physics preview, frame cache, timeline, thumbnails and top bar. The tests set fields on
 * the one shared Director::instance(), call a refresh method, then read either Director's own
 * fields or the call counts and values kept by the fakes in a DirectorRig. Several expectations
 * rest on the starting state rather than on test setup, such as a key at frame 0 of layer 0 and
 * the playhead at 0.
 */
#include "director/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "director_test_scene.h"
#include "seams/manual_clock.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(DirectorRefresh, TwoDirtyMarksUpdateTheTitleOnce)
{
    Director& d = Director::instance();
    QSignalSpy title(&d, &Director::updateTitle);
    d.setSceneDirty();
    d.setSceneDirty();
    EXPECT_TRUE(d.sceneModified);
    // The spy covers both calls, so the second mark must add no signal of its own.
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
    // While a drag runs, a dirty mark only records physicsDirtyDeferred; the runtime is not told
    // and the preview with key 4 stays valid.
    d.dragging = true;
    d.setSceneDirty();
    EXPECT_TRUE(d.physicsDirtyDeferred);
    EXPECT_EQ(d.runtimePhysics.dirtyCount, 0);
    EXPECT_TRUE(d.physicsPreview.valid);

    d.dragging = false;
    d.physicsDirtyDeferredFlag = true;
    // With the drag over, this mark delivers the held change once, reported as deferred, then
    // clears both deferral fields and resets the preview key to -1.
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
    // Half a second is fps / 2 whole frames counted from the playhead at 0: 12 fps gives 6 frames,
    // 0 to 5; 3 fps rounds down to 1 frame, 0 to 0; 24 fps gives 12, 0 to 11.
    for (const Case& c : {Case{12, 5}, Case{3, 0}, Case{24, 11}}) {
        vktest::DirectorRig rig;
        Director& d = Director::instance();
        // A key at 39 makes the scene long enough that its end does not cut the primed range
        // short.
        d.layers[0].frames[39] = Frame();
        d.fps = c.fps;
        // Director outlives each pass, so the range left by the previous case must be reset or it
        // could pass for this one's result.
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
    // Playback alone must stop the priming, even when the argument permits it.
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
    // Among keys 0, 5 and 9, the last at or before frame 6 is 5; the frame viewer is given its
    // position in that sequence, 1, not the frame number.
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
    // This brings the total to 219 ms: the first request would have fired at 120, but the second,
    // made at 100, moved the deadline to 220.
    clock.advance(119);
    EXPECT_TRUE(rig.viewer.renderedFrames.empty());
    clock.advance(1);
    ASSERT_EQ(rig.viewer.renderedFrames, std::vector<int>{7});
    EXPECT_EQ(d.pendingThumbnailFrame, -1);
    ASSERT_TRUE(d.thumbnails.count(7));
    EXPECT_EQ(d.thumbnails.at(7).height(), 72);
    EXPECT_FALSE(d.thumbnails.count(4));
}

TEST(DirectorRefresh, UpdateThumbnailTakesANonKeyAsASequenceIndex)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers[0].frames[5] = Frame();
    d.layers[0].frames[9] = Frame();
    // Frame 2 holds no key, so 2 is read as a zero-based position in the keys 0, 5, 9 and picks
    // frame 9.
    d.updateThumbnail(2);
    ASSERT_EQ(rig.viewer.renderedFrames, std::vector<int>{9});
    EXPECT_TRUE(d.thumbnails.count(9));
    // Rendering a thumbnail must not leave the canvas in its thumbnail state or in low quality.
    EXPECT_TRUE(d.highQuality);
    EXPECT_FALSE(rig.viewer.renderingThumbnail);
}

TEST(DirectorRefresh, CanvasSwitchesRefreshOnlyOnAChange)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    // The switch is already on, so setting it again must cost no repaint.
    d.setViewerFxVisible(true);
    EXPECT_EQ(rig.viewer.count("repaint"), 0);
    d.setViewerFxVisible(false);
    EXPECT_FALSE(d.viewerFxVisible);
    EXPECT_EQ(rig.viewer.count("repaint"), 1);
    d.setViewerCameraVisible(false);
    d.setViewerBackgroundVisible(false);
    // The count is cumulative: one repaint for each of the three real changes.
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
    // Scrubbing is cleared first to show that holdDisplayFrame is enough by itself.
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
    // Frame 4 lies before the key at 10, so the key at 0 is in effect again.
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
    // The panel shows y with its sign flipped: 40 on the canvas reads as -40.
    EXPECT_EQ(rig.properties.y, -40.0);

    StopMotionSession::instance().setWorkspaceActive(true);
    // The selection is unchanged, so only the active stop-motion workspace can account for the
    // move tool state going away.
    d.updateTopBar();
    EXPECT_FALSE(rig.topBar.moveModeShown);
    EXPECT_TRUE(rig.topBar.calls.contains(QStringLiteral("hideToolOptions")));
}

} // namespace
