// When clip overlays fall due, and when they are held back: the clip-target chain followed at
// most eight hosts deep, a content figure queued once per host however often it asks, and
// nothing painted while a clip's coverage or a host's outline is being drawn.
#include "viewer/viewer.h"
#include "viewer/viewer_clip_overlay_scope.h"

#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

Segment overlayRuleBone(int id, int parent, const QPointF& vector)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = vector;
    s.thickness = 10.0;
    s.setLengthAndAngle();
    return s;
}

// Hosts 1 .. depth, each clipping its children and hanging from the one before, then segment 20
// (a root of its own) clipped to the innermost host through its clip target.
Figure overlayRuleChain(int depth)
{
    Figure f;
    f.id = 5;
    for (int k = 1; k <= depth; ++k) {
        Segment host = overlayRuleBone(k, k - 1 > 0 ? k - 1 : -1, {10.0, 0.0});
        host.clipsChildren = true;
        f.addSegment(host);
    }
    Segment clipped = overlayRuleBone(20, -1, {0.0, 10.0});
    clipped.clipToParent = true;
    clipped.clipTargetId = depth;
    f.addSegment(clipped);
    return f;
}

} // namespace

// The chain from the clipped segment's own host up to host H counts one comparison per host: H
// at most 8 hosts up (itself the first) is reached, the ninth is not.
TEST(ClipOverlayRules, TheClipTargetChainIsFollowedThroughAtMostEightHosts)
{
    const struct
    {
        int depth;
        int host;
        bool reached;
    } cases[] = {
        {9, 9, true},   // the segment's own host: the first comparison
        {9, 2, true},   // 8 hosts: 9, 8, ..., 2
        {9, 1, false},  // the ninth host up
        {8, 1, true},   // the same host 8 deep
        {9, 20, false}, // the segment itself is no host of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << ", host " << c.host);
        const Figure figure = overlayRuleChain(c.depth);
        const int clippedAt = c.depth; // stored after the hosts
        EXPECT_EQ(lastTargetClippedPosition(figure, c.host), c.reached ? clippedAt : -1);
    }
}

class ClipOverlayPainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.origin = QPointF(100, 100);
        viewer.quantizedZoom = 1.0;
        viewer.zoom = 1.0;
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
    }

    Director& d = Director::instance();
    Viewer viewer;
};

// A content figure asks to be queued at the end of each of its drawings: under one host it is
// replayed once, under another host again.
TEST_F(ClipOverlayPainting, AFigureQueuedTwiceUnderOneHostIsKeptOnce)
{
    Figure content = overlayRuleChain(1);
    viewer.deferredGroupOverlays.clear();
    viewer.deferredOverlayKey = 3;
    viewer.queueDeferredGroupOverlay(content, false, true);
    viewer.queueDeferredGroupOverlay(content, false, true);
    ASSERT_EQ(viewer.deferredGroupOverlays.size(), 1u);
    EXPECT_EQ(viewer.deferredGroupOverlays[0].key, 3);
    viewer.deferredOverlayKey = 4;
    viewer.queueDeferredGroupOverlay(content, false, true);
    Figure other = content;
    other.id = 6;
    viewer.queueDeferredGroupOverlay(other, false, true);
    viewer.queueDeferredGroupOverlay(other, false, true);
    EXPECT_EQ(viewer.deferredGroupOverlays.size(), 3u);
    viewer.deferredGroupOverlays.clear();
}

// A draw-over bone, held back in the ordinary pass, is painted by the figure's overlay step; while
// a clip's coverage, a fill-only region's coverage or a host's outline is being drawn, that step
// paints nothing and no content is held back.
TEST_F(ClipOverlayPainting, NothingIsPaintedOrHeldBackDuringCoverageAndOutlinePasses)
{
    Figure figure;
    figure.id = 8;
    figure.location = QPointF(-50, 0);
    figure.thickness = 1.0;
    figure.color = QColor(20, 180, 20);
    Segment host = overlayRuleBone(1, -1, {100.0, 0.0});
    host.clipsChildren = true;
    host.clipMaskMode = 1;
    host.thickness = 0.0;
    figure.addSegment(host);
    Segment over = overlayRuleBone(2, 1, {0.0, 40.0});
    over.drawOver = true;
    figure.addSegment(over);
    Segment ignoring = overlayRuleBone(3, 1, {0.0, -40.0});
    ignoring.clipToParent = true;
    ignoring.ignoreFillOnly = true;
    figure.addSegment(ignoring);
    const auto drawnOverlay = [&](bool* deferred) {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawPostChildrenOverlay(painter, figure, false, true, false);
        painter.end();
        *deferred = viewer.segmentContentDeferredToClipOverlay(figure, figure.segments[2]);
        // The draw-over runs from scene (50, 0) down to (50, 40): image pixel (150, 120).
        return qAlpha(image.pixel(150, 120)) > 0;
    };
    bool deferred = false;
    EXPECT_TRUE(drawnOverlay(&deferred)) << "the overlay step paints the draw-over";
    EXPECT_TRUE(deferred) << "the ignore-fill-only child waits for the host's outline";
    for (bool Viewer::*pass : {&Viewer::clipCoveragePass, &Viewer::fillOnlyCoveragePass,
                               &Viewer::postChildrenOverlayPass}) {
        viewer.*pass = true;
        EXPECT_FALSE(drawnOverlay(&deferred));
        EXPECT_FALSE(deferred);
        viewer.*pass = false;
    }
}
