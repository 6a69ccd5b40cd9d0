// The view transform of the canvas on a widget that is never shown (this platform has no
// OpenGL): the mapping, fitting, zoom, wheel, pan and rotation.
#include "viewer/viewer.h"

#include "capture/simulated_webcam.h"
#include "capture/stop_motion.h"
#include "capture/webcam.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "stopmotion/capture_document.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// wheelEvent is re-exported by the using declaration so that a test can hand an event straight to
// the handler, with no event queue in between. Tests also write the view fields directly and then
// call setOriginAndScale themselves where the derived origin matters.
class TestViewer : public Viewer
{
public:
    using Viewer::wheelEvent;

    // A 1000 x 600 canvas whose size is recorded, at zoom 1 without pan.
    TestViewer()
    {
        // The order counts. getScale records the widget size and overwrites zoom with the fitted
        // value, so zoom is put back to 1.0 after it, and setOriginAndScale comes last because it
        // derives the origin and the quantized zoom from what stands by then. The origin ends up
        // at (500, 300), the middle of the canvas, which most of the numbers below rest on.
        resize(1000, 600);
        getScale();
        zoom = 1.0;
        setOriginAndScale();
    }

    // The defaults describe a plain mouse wheel: no pixel delta and no scroll phase. One notch is
    // an angle of 120. Passing Qt::ScrollUpdate turns the same event into trackpad scrolling,
    // which pans instead of zooming.
    void wheel(const QPointF& at, QPoint angleDelta, QPoint pixelDelta = QPoint(),
               Qt::ScrollPhase phase = Qt::NoScrollPhase)
    {
        QWheelEvent event(at, at, pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier, phase,
                          false);
        wheelEvent(&event);
    }

    // The scene point under a widget position.
    QPointF sceneAt(const QPointF& widgetPos) const
    {
        // translateClickPos expects a position with the pan already taken off, while
        // canvasPointToWidget returns one that includes it. Without the subtraction the two would
        // disagree by the pan whenever it is not zero.
        return translateClickPos(widgetPos - panOffset);
    }
};

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// The margin is 10 pixels on each side, so 20 come off the width and the height before dividing by
// the 1920 x 1080 scene, and the smaller ratio wins. At 1000 x 600 the width decides (980 / 1920 =
// 0.510 against 580 / 1080 = 0.537); at 2000 x 1000 the height does (0.907 against 1.031). At 3860
// x 2180 both ratios are exactly 2.
TEST(ViewerView, FitZoomLeavesATenPixelMarginOnTheTighterSide)
{
    const struct
    {
        int w;
        int h;
        double expected;
    } cases[] = {
        {1000, 600, std::min(980.0 / 1920, 580.0 / 1080)},
        {2000, 1000, std::min(1980.0 / 1920, 980.0 / 1080)},
        {601, 1101, std::min(581.0 / 1920, 1081.0 / 1080)},
        {3860, 2180, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // A new viewer for each size starts with scaleKnown false, so each row sees the first fit
        // and not what an earlier row left.
        Viewer viewer;
        viewer.resize(c.w, c.h);
        viewer.getScale();
        EXPECT_DOUBLE_EQ(viewer.zoom, c.expected);
        EXPECT_DOUBLE_EQ(viewer.fitZoom, c.expected);
        EXPECT_TRUE(viewer.scaleKnown);
        EXPECT_EQ(viewer.widgetWidth, c.w);
        EXPECT_EQ(viewer.widgetHeight, c.h);
    }
}

// 1940 x 1100 less the margins is exactly 1920 x 1080, a ratio of 1 both ways. In this one case
// getScale does not write 1.0: it leaves the zoom as it was and takes that value over as fitZoom.
// The comparisons are exact because no arithmetic touches the 1.7.
TEST(ViewerView, AWidgetExactlyTheSceneAndMarginKeepsTheZoom)
{
    Viewer viewer;
    viewer.resize(1940, 1100);
    viewer.zoom = 1.7;
    viewer.getScale();
    EXPECT_EQ(viewer.zoom, 1.7);
    EXPECT_EQ(viewer.fitZoom, 1.7);
}

// The origin is half the widget size plus the pan, here 500 + 13.5 and 300 - 7.25. The quantized
// zoom is the zoom cut down so that the scene width comes to a whole number of pixels, 639 / 1920
// = 0.3328125 here; zoom itself is not rounded.
TEST(ViewerView, OriginAndQuantizedZoomFollowTheInvariant)
{
    TestViewer viewer;
    viewer.panOffset = QPointF(13.5, -7.25);
    viewer.zoom = 0.3333; // 0.3333 x 1920 = 639.936, truncated to 639
    viewer.setOriginAndScale();
    EXPECT_EQ(viewer.origin, QPointF(513.5, 292.75));
    EXPECT_DOUBLE_EQ(viewer.quantizedZoom, 639.0 / 1920.0);

    viewer.resize(1001, 601); // odd sizes: integer halves
    // getScale has to run before setOriginAndScale so that the new size is recorded. It may also
    // change the zoom, which does not matter here since the origin does not depend on it. 1001 / 2
    // gives 500 and not 500.5.
    viewer.getScale();
    viewer.setOriginAndScale();
    EXPECT_EQ(viewer.origin, QPointF(500 + 13.5, 300 - 7.25));
}

// sceneAt and canvasPointToWidget must be exact inverses, so each state is checked in both orders.
// If one of them gains a new step, the other needs its inverse at the opposite end of the chain,
// or the rows using that step fail.
TEST(ViewerView, WidgetAndSceneMapBothWaysUnderEveryViewState)
{
    struct State
    {
        const char* name;
        double zoom;
        QPointF pan;
        double rotation;
        bool cameraPreview;
        bool framePreview;
        QPointF cameraOffset;
        double cameraScale;
        double cameraRotation;
        bool flip;
    };
    // Rows that turn a preview on also carry camera values, and two of them a view rotation that
    // the camera view leaves out. The last row combines both previews, the camera, the pan and the
    // flip, which catches steps that are right alone but applied in the wrong order.
    const State states[] = {
        {"identity", 1.0, {}, 0, false, false, {}, 1.0, 0, false},
        {"zoom and pan", 2.75, {-120.5, 33.25}, 0, false, false, {}, 1.0, 0, false},
        {"rotated", 0.6, {40, -15}, 37.5, false, false, {}, 1.0, 0, false},
        {"rotated backwards", 1.3, {0, 0}, -170, false, false, {}, 1.0, 0, false},
        {"camera preview", 0.8, {10, 20}, 25, true, false, {300, -140}, 150, 33, false},
        {"frame preview", 0.45, {-5, 5}, 0, false, true, {-60, 75}, 40, -80, false},
        {"stop-motion flip", 1.5, {7, -3}, 12, false, false, {}, 1.0, 0, true},
        {"everything", 0.37, {-77, 41}, 90, true, true, {512, 288}, 300, 145, true},
    };
    // Besides the corners and the centre there is a point outside the widget, (-40, 800), as the
    // mapping has no bounds.
    const QPointF points[] = {{0, 0}, {500, 300}, {999, 599}, {123.25, 456.75}, {-40, 800}};
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        TestViewer viewer;
        viewer.zoom = s.zoom;
        viewer.panOffset = s.pan;
        viewer.viewRotation = s.rotation;
        viewer.cameraPreviewShown = s.cameraPreview;
        viewer.previewFrameShown = s.framePreview;
        viewer.cameraOffset = s.cameraOffset;
        // The camera scale goes through its setter because the mapping uses cameraZoom, which the
        // setter computes. A value of 150 becomes 1.0064 to the power 150, about 2.6.
        viewer.setCameraScale(s.cameraScale);
        viewer.cameraRotation = s.cameraRotation;
        // The flip lives in two process-wide singletons and needs both switches on. Each row
        // writes them, false included, so that no flip carries over from the row before.
        StopMotionSession::instance().setWorkspaceActive(s.flip);
        StopMotionHost::instance().setFlipHoriz(s.flip);
        // This follows the field writes because the origin is derived from the pan just set.
        viewer.setOriginAndScale();
        for (const QPointF& p : points) {
            const QPointF scene = viewer.sceneAt(p);
            EXPECT_LT(distance(viewer.canvasPointToWidget(scene), p), 1e-9)
                << p.x() << "," << p.y();
        }
        const QPointF scene(-333.5, 777.125);
        EXPECT_LT(distance(viewer.sceneAt(viewer.canvasPointToWidget(scene)), scene), 1e-9);
    }
}

// With a preview on, the camera's rotation, zoom and offset take the place of the view rotation.
// The 30 degrees are set so that a mapping that still used them would miss the expected point.
TEST(ViewerView, TheCameraViewIgnoresTheViewRotationAndAppliesTheCamera)
{
    TestViewer viewer;
    viewer.zoom = 0.5;
    viewer.viewRotation = 30;
    viewer.cameraPreviewShown = true;
    viewer.cameraOffset = QPointF(100, 50);
    // cameraZoom is written directly, past setCameraScale, to get a round 2.0; the effective zoom
    // is then 2 x 0.5 = 1.
    viewer.cameraZoom = 2.0;
    viewer.cameraRotation = 90;
    viewer.setOriginAndScale();
    // 100 px right of the centre, turned by 90 degrees to (0, 100), divided by 2 x 0.5, plus the
    // camera offset.
    const QPointF scene = viewer.sceneAt(QPointF(600, 300));
    EXPECT_NEAR(scene.x(), 100, 1e-9);
    EXPECT_NEAR(scene.y(), 150, 1e-9);

    viewer.cameraPreviewShown = false; // the plain view: rotated by -30 degrees, halved
    const QPointF plain = viewer.sceneAt(QPointF(600, 300));
    // The inverse mapping turns the other way, hence the minus sign. The cosine is 0.866 and the
    // sine -0.5, so the expected point is about (173.2, -100).
    const double a = -30.0 * M_PI / 180.0;
    EXPECT_NEAR(plain.x(), 100 * std::cos(a) / 0.5, 1e-9);
    EXPECT_NEAR(plain.y(), 100 * std::sin(a) / 0.5, 1e-9);
}

// The order of the last two steps shows in x. The point lies 100 right of the centre; adding the
// offset gives 200 and mirroring then gives -200, whereas mirroring first would give -100 + 100 =
// 0. The y stays at the camera offset of 50.
TEST(ViewerView, TheStopMotionFlipMirrorsSceneXAfterTheCameraOffset)
{
    TestViewer viewer;
    viewer.cameraPreviewShown = true;
    viewer.cameraOffset = QPointF(100, 50);
    StopMotionSession::instance().setWorkspaceActive(true);
    StopMotionHost::instance().setFlipHoriz(true);
    const QPointF scene = viewer.sceneAt(QPointF(600, 300));
    EXPECT_DOUBLE_EQ(scene.x(), -200);
    EXPECT_DOUBLE_EQ(scene.y(), 50);

    // The flip belongs to the stop-motion workspace only.
    StopMotionSession::instance().setWorkspaceActive(false);
    // flipHoriz is still true at this point, so the change of sign comes from the workspace switch
    // alone.
    EXPECT_DOUBLE_EQ(viewer.sceneAt(QPointF(600, 300)).x(), 200);
}

// Screen to scene divides by the effective zoom and scene to screen multiplies by it: 10 / 0.5 =
// 20 and 10 x 0.5 = 5. The camera zoom of 2 is already set but counts only once a preview is
// shown, when 2 x 0.5 = 1 leaves lengths as they are.
TEST(ViewerView, LengthsConvertByTheEffectiveZoom)
{
    TestViewer viewer;
    viewer.zoom = 0.5;
    viewer.cameraZoom = 2.0;
    EXPECT_DOUBLE_EQ(viewer.sceneLengthFromScreenPixels(10), 20);
    EXPECT_DOUBLE_EQ(viewer.canvasLengthToWidget(10), 5);
    viewer.cameraPreviewShown = true; // now the camera zoom counts
    EXPECT_DOUBLE_EQ(viewer.sceneLengthFromScreenPixels(10), 10);
    EXPECT_DOUBLE_EQ(viewer.currentPointerSceneScale(), 1.0);

    // The effective zoom is now 2e-9. The length conversion does not let its divisor fall below
    // 0.000001, so 3 pixels become 3000000 units instead of growing without bound.
    // currentPointerSceneScale has a floor of its own, 0.001, far above that one.
    viewer.zoom = 1e-9;
    EXPECT_DOUBLE_EQ(viewer.sceneLengthFromScreenPixels(3), 3 / 0.000001);
    EXPECT_DOUBLE_EQ(viewer.currentPointerSceneScale(), 0.001);

    // Through the link the Director and the geometry code use.
    const ViewerLink& link = viewer;
    viewer.zoom = 4.0;
    viewer.cameraPreviewShown = false;
    // The camera zoom of 2 is still stored, but with the preview off it is ignored: 8 / 4 = 2 and
    // not 1.
    EXPECT_DOUBLE_EQ(link.sceneLengthFromScreenPixels(8), 2);
}

// The pan has to change along with the zoom, or the scene would slide away from the cursor. Taking
// the sceneAt value before and after the event checks this independently of the pan formula.
TEST(ViewerView, AWheelNotchZoomsAboutTheCursor)
{
    TestViewer viewer;
    viewer.panOffset = QPointF(30, -20);
    viewer.setOriginAndScale();
    const QPointF cursor(700, 200);
    const QPointF before = viewer.sceneAt(cursor);

    viewer.wheel(cursor, QPoint(0, -120));
    EXPECT_DOUBLE_EQ(viewer.zoom, 0.9);
    // m = (200, -100) from the centre; pan = m - 0.9 (m - pan).
    EXPECT_NEAR(viewer.panOffset.x(), 47, 1e-9);
    // Traced through: 200 - 0.9 x (200 - 30) = 47 and -100 - 0.9 x (-100 + 20) = -28.
    EXPECT_NEAR(viewer.panOffset.y(), -28, 1e-9);
    EXPECT_LT(distance(viewer.sceneAt(cursor), before), 1e-9);
    // A wheel zoom leaves the onion state unsettled and starts the 150 ms timer. No event loop
    // runs in the test, so the timer stays active and can be inspected.
    EXPECT_FALSE(viewer.onionSettled);
    EXPECT_TRUE(viewer.settleTimer->isActive());
    EXPECT_EQ(viewer.settleTimer->interval(), 150);

    // Two notches in one event make a factor of 1 + 2 x 0.1 = 1.2, not 1.1 x 1.1 = 1.21: the step
    // is linear in the angle of the event, and the result multiplies the zoom.
    viewer.wheel(cursor, QPoint(0, 240));
    EXPECT_DOUBLE_EQ(viewer.zoom, 0.9 * 1.2);
}

TEST(ViewerView, FractionsOfANotchZoomBySmallSteps)
{
    // The factor is 1 + 0.1 x angle / 120 without rounding to whole notches, so an angle of 15
    // gives 1.0125 and even an angle of 1 has an effect. An angle of 0 leaves the zoom alone.
    const struct
    {
        int angle;
        double zoom;
    } cases[] = {
        {15, 1.0125}, // an eighth of a notch
        {-60, 0.95},  // half a notch
        {1, 1.0 + 0.1 / 120},
        {0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        TestViewer viewer;
        viewer.wheel(QPointF(500, 300), QPoint(0, c.angle));
        EXPECT_DOUBLE_EQ(viewer.zoom, c.zoom);
    }
}

// Each zoomOut takes 0.1 off the zoom. From 0.05 the next step would give -0.05 and mirror the
// view, so it stops at kMinimumZoom, and another call stays there. Each step scales the pan by new
// zoom over old, 40 to 24 to 8 to 1.6, and the last step, with a ratio of 1, leaves it.
TEST(ViewerView, ZoomingOutStopsAtAFloorAndKeepsThePan)
{
    TestViewer viewer;
    viewer.zoom = 0.25;
    viewer.panOffset = QPointF(40, 40);
    viewer.setOriginAndScale();
    const double expected[] = {0.15, 0.05, Viewer::kMinimumZoom, Viewer::kMinimumZoom};
    for (double z : expected) {
        viewer.zoomOut();
        EXPECT_NEAR(viewer.zoom, z, 1e-12);
    }
    // The pan shrank with the zoom (40 x 0.01 / 0.25) but was not lost.
    EXPECT_NEAR(viewer.panOffset.x(), 1.6, 1e-9);
    // At 0.01 the scene is 19.2 pixels wide, cut to 19, so the quantized zoom is still above zero.
    // Below 1 / 1920 it would be cut to 0.
    EXPECT_GT(viewer.quantizedZoom, 0.0);
    const QPointF scene = viewer.sceneAt(QPointF(600, 300));
    EXPECT_TRUE(std::isfinite(scene.x()) && std::isfinite(scene.y()));
    EXPECT_LT(distance(viewer.canvasPointToWidget(scene), QPointF(600, 300)), 1e-9);

    // A fast wheel spin stops at the same floor.
    TestViewer spun;
    // An angle of -1199 gives a tiny positive factor, about 0.0008, and -1200 gives exactly 0.
    // Both have to end at the floor, since a zoom of 0 could not be inverted and later factors
    // could never bring it back up.
    spun.wheel(QPointF(500, 300), QPoint(0, -1199));
    EXPECT_DOUBLE_EQ(spun.zoom, Viewer::kMinimumZoom);
    spun.wheel(QPointF(500, 300), QPoint(0, -1200));
    EXPECT_DOUBLE_EQ(spun.zoom, Viewer::kMinimumZoom);

    // A zoom already below the floor (a huge scene's fit) is not raised by zooming out.
    TestViewer huge;
    // Simply taking the larger of the zoom and the floor would make the picture jump from 0.004 up
    // to 0.01 on a request to zoom out.
    huge.zoom = 0.004;
    huge.zoomOut();
    EXPECT_DOUBLE_EQ(huge.zoom, 0.004);
}

TEST(ViewerView, ZoomStepsScaleThePanAboutTheCentre)
{
    TestViewer viewer;
    viewer.panOffset = QPointF(20, -10);
    // The flag is lowered first so that the check after zoomIn means something: a zoom step
    // settles at once, unlike the wheel, which leaves that for later.
    viewer.onionSettled = false;
    viewer.zoomIn();
    EXPECT_DOUBLE_EQ(viewer.zoom, 1.1);
    EXPECT_NEAR(viewer.panOffset.x(), 22, 1e-12);
    EXPECT_NEAR(viewer.panOffset.y(), -11, 1e-12);
    EXPECT_TRUE(viewer.onionSettled);
    // zoomIn refreshes the origin itself, 500 + 22 and 300 - 11; the caller does not need to call
    // setOriginAndScale.
    EXPECT_EQ(viewer.origin, QPointF(522, 289));
}

TEST(ViewerView, ActualSizeShowsOneSceneUnitPerScreenPixel)
{
    TestViewer viewer;
    viewer.zoom = 2.5;
    viewer.panOffset = QPointF(9, 9);
    viewer.viewRotation = 45;
    viewer.actualSize();
    // Widget coordinates are in logical pixels, so on a screen with a ratio of 2 the zoom has to
    // be 0.5 for one scene unit to cover one physical pixel. The pan is cleared, but the rotation
    // stays.
    EXPECT_DOUBLE_EQ(viewer.zoom, 1.0 / viewer.devicePixelRatioF());
    EXPECT_EQ(viewer.panOffset, QPointF());
    EXPECT_EQ(viewer.viewRotation, 45);
}

TEST(ViewerView, FitViewerResetsRotationPanAndZoom)
{
    TestViewer viewer;
    // 0.5 is deliberately not the computed fit of this canvas, 0.510417, so the result shows that
    // fitViewer takes the stored fitZoom when no camera picture is involved.
    viewer.fitZoom = 0.5;
    viewer.zoom = 3;
    viewer.panOffset = QPointF(10, 10);
    viewer.viewRotation = 40;
    viewer.fitViewer();
    EXPECT_EQ(viewer.viewRotation, 0);
    EXPECT_EQ(viewer.panOffset, QPointF());
    EXPECT_EQ(viewer.zoom, 0.5);
    EXPECT_EQ(viewer.origin, QPointF(500, 300));
}

// A document whose playhead stands where it is put; a fresh session's camera waits at frame 0.
class PlayheadDocument : public CaptureDocument
{
public:
    int playhead = 0;
    // Apart from the playhead the document is inert: it has no path, content or captures, and
    // commitCapture refuses every record.
    QString projectPath() const override { return QString(); }
    int stopMotionContentEnd() const override { return 0; }
    int playheadFrame() const override { return playhead; }
    void movePlayheadTo(int) override {}
    void clearFrameSelection() override {}
    void selectStopMotionLayer() override {}
    int openCaptureSlot(int) override { return 0; }
    bool commitCapture(const CaptureRecord&) override { return false; }
    int captureCount() override { return 0; }
    void refreshTimeline() override {}
};

// On the 1000 x 600 canvas (980 x 580 inside the margin) with the 1920 x 1080 scene, the fitted
// zoom is min(980 / 1920, 580 / 1080) = 0.510417. A camera picture the canvas shows is laid over
// the scene 1920 wide and as high as its shape makes it: 640 x 480 gives 1440, so the fit is
// min(580 / 1440, 980 / 1920) = 0.402778; a square capture under review gives 1920 and
// 580 / 1920 = 0.302083. A camera wider than the scene is laid over it as high as the scene and
// wider: 1920 x 540 covers 3840 x 1080, so the fit is min(580 / 1080, 980 / 3840) = 0.255208.
TEST(ViewerView, FitViewerTakesInTheStopMotionCameraPictureTheCanvasShows)
{
    const double sceneFit = std::min(980.0 / 1920, 580.0 / 1080);
    // In state 3 the captured picture counts before the live one, and the live one is used if
    // there is no capture. The last four rows each withhold one condition (live view, a picture,
    // the playhead on the camera's frame, the workspace) and must fall back to the fit of the
    // scene alone.
    const struct
    {
        const char* name;
        bool workspace;
        int liveViewState;
        QSize live;
        QSize captured;
        int playhead;
        double expected;
    } cases[] = {
        {"live 640 x 480", true, 2, {640, 480}, {}, 0, 580.0 / 1440},
        {"live as wide as the scene", true, 2, {1920, 1080}, {}, 0, sceneFit},
        {"live wider than the scene", true, 2, {1920, 540}, {}, 0, 980.0 / 3840},
        {"a square capture under review", true, 3, {640, 480}, {800, 800}, 0, 580.0 / 1920},
        {"held without a capture", true, 3, {640, 480}, {}, 0, 580.0 / 1440},
        {"live view off", true, 0, {640, 480}, {}, 0, sceneFit},
        {"no picture yet", true, 1, {}, {}, 0, sceneFit},
        {"the playhead off the camera", true, 2, {640, 480}, {}, 3, sceneFit},
        {"another workspace", false, 2, {640, 480}, {}, 0, sceneFit},
    };
    StopMotionSession& session = StopMotionSession::instance();
    StopMotion hub(std::make_unique<Webcam>(std::make_unique<SimulatedWebcamCapture>()));
    PlayheadDocument document;
    session.reset();
    // setHub hands back the hub it replaces, which is kept together with the old document so that
    // both can be put back at the end.
    StopMotion* previousHub = session.setHub(&hub);
    CaptureDocument* previousDocument = session.document();
    session.setDocument(&document);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.setWorkspaceActive(c.workspace);
        hub.liveViewState = c.liveViewState;
        // An empty size stands for no picture and becomes a null image. The pixels of the others
        // are never filled in, as the expected fit depends on their size alone.
        hub.liveFrame = c.live.isEmpty() ? QImage() : QImage(c.live, QImage::Format_RGB32);
        hub.capturedImage =
            c.captured.isEmpty() ? QImage() : QImage(c.captured, QImage::Format_RGB32);
        document.playhead = c.playhead;
        TestViewer viewer;
        // No row expects 2.0, so a fitViewer that did nothing would fail in every row.
        viewer.zoom = 2.0;
        viewer.fitViewer();
        EXPECT_NEAR(viewer.zoom, c.expected, 1e-12);
    }
    // The hub and the document are locals while the session outlives the test, so the session must
    // be given its former pointers before they go out of scope.
    hub.liveViewState = 0;
    session.setWorkspaceActive(false);
    session.setDocument(previousDocument);
    session.setHub(previousHub);
    session.reset();
}

TEST(ViewerView, TrackpadScrollingPans)
{
    TestViewer viewer;
    // The event carries both deltas. The pixel delta wins and moves the pan one to one; if the
    // angle of -120 were used as well, the zoom would drop to 0.9.
    viewer.wheel(QPointF(500, 300), QPoint(0, -120), QPoint(12, -7), Qt::ScrollUpdate);
    EXPECT_EQ(viewer.zoom, 1.0);
    EXPECT_EQ(viewer.panOffset, QPointF(12, -7));
    EXPECT_EQ(viewer.origin, QPointF(512, 293));
    EXPECT_FALSE(viewer.onionSettled);

    // A touchpad that reports only angles pans by them, eight units to the pixel.
    viewer.wheel(QPointF(500, 300), QPoint(16, -40), QPoint(), Qt::ScrollUpdate);
    // The angles divided by eight are (2, -5), added to the pan of (12, -7) that the first event
    // left.
    EXPECT_EQ(viewer.panOffset, QPointF(14, -12));
    EXPECT_EQ(viewer.zoom, 1.0);
}

TEST(ViewerView, PanningMovesTheOriginAndSettlesAfterTheTimer)
{
    TestViewer viewer;
    // A zero delta returns early: it neither starts the timer nor unsettles the onion state, so a
    // pointer that rests costs nothing.
    viewer.applyCanvasPanDelta(QPointF(0, 0));
    EXPECT_FALSE(viewer.settleTimer->isActive());
    EXPECT_TRUE(viewer.onionSettled);

    viewer.applyCanvasPanDelta(QPointF(-5, 8));
    EXPECT_EQ(viewer.origin, QPointF(495, 308));
    EXPECT_FALSE(viewer.onionSettled);
    EXPECT_TRUE(viewer.settleTimer->isActive());
    EXPECT_TRUE(viewer.settleTimer->isSingleShot());

    // Called directly because no event loop runs to let the timer expire. It settles the onion
    // state and also stops the timer, so no second settling follows.
    viewer.scrollFinished();
    EXPECT_TRUE(viewer.onionSettled);
    EXPECT_FALSE(viewer.settleTimer->isActive());
}

namespace {

struct RecordingMainWindow : MainWindowLink
{
    SettingsAccess* settingsAccess() override { return nullptr; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
    void noteSpringPanUsed() override { ++noted; }
    void tryFinishSpringLoadedPan() override { ++finished; }
    int noted = 0;
    int finished = 0;
};

} // namespace

TEST(ViewerView, APenPanFollowsThePenFromWhereItBegan)
{
    RecordingMainWindow window;
    Director::instance().mainWindow = &window;
    TestViewer viewer;
    viewer.panOffset = QPointF(4, 4);
    viewer.setOriginAndScale();

    viewer.endTabletViewPan(); // not panning: nothing happens
    EXPECT_FALSE(viewer.ignoreNextRelease);
    EXPECT_EQ(window.finished, 0);

    // Beginning the pan remembers the pen position and the pan of (4, 4), raises
    // swallowNextLeftPress and notes the use with the window once, however many updates follow.
    viewer.beginTabletViewPan(QPointF(100, 100));
    EXPECT_TRUE(viewer.tabletPanActive);
    EXPECT_TRUE(viewer.swallowNextLeftPress);
    EXPECT_EQ(window.noted, 1);
    viewer.updateTabletViewPan(QPointF(130, 90));
    viewer.updateTabletViewPan(QPointF(150, 70));
    // The pen has gone from (100, 100) to (150, 70), a move of (50, -30), which is added to the
    // starting pan of (4, 4).
    EXPECT_EQ(viewer.panOffset, QPointF(54, -26));
    EXPECT_EQ(viewer.origin, QPointF(554, 274));
    EXPECT_FALSE(viewer.onionSettled);

    viewer.endTabletViewPan();
    EXPECT_FALSE(viewer.tabletPanActive);
    EXPECT_TRUE(viewer.ignoreNextRelease);
    EXPECT_TRUE(viewer.onionSettled);
    // The timer started by the updates keeps running although ending the pan has already settled
    // the onion state, so an active timer does not imply an unsettled state.
    EXPECT_TRUE(viewer.settleTimer->isActive());
    EXPECT_EQ(window.finished, 1);
    // The Director outlives the window declared in this test, so its pointer has to be cleared
    // before returning.
    Director::instance().mainWindow = nullptr;
}

TEST(ViewerView, RotationIsKeptWithinPlusMinus180)
{
    const struct
    {
        double requested;
        double stored;
    } cases[] = {
        {190, -170}, {-180, 180}, {180, 180},  {0.04, 0},    {-0.04, 0},
        {370, 10},   {540, 180},  {-190, 170}, {0.05, 0.05}, {-725, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        TestViewer viewer;
        viewer.applyViewRotation(c.requested, viewer.origin, false);
        EXPECT_NEAR(viewer.viewRotation, c.stored, 1e-12);
    }
}

// Turning from -20 to 37 degrees about a point away from the origin has to move the pan as well,
// otherwise the scene would swing away from under the pivot. The check runs in both mapping
// directions.
TEST(ViewerView, RotatingAboutAPivotKeepsTheSceneUnderIt)
{
    TestViewer viewer;
    viewer.zoom = 0.8;
    viewer.panOffset = QPointF(15, 25);
    viewer.viewRotation = -20;
    viewer.setOriginAndScale();
    const QPointF pivot(700, 150);
    const QPointF under = viewer.sceneAt(pivot);

    viewer.applyViewRotation(37, pivot, true);
    EXPECT_EQ(viewer.viewRotation, 37);
    EXPECT_LT(distance(viewer.canvasPointToWidget(under), pivot), 1e-9);
    EXPECT_LT(distance(viewer.sceneAt(pivot), under), 1e-9);

    // An unchanged angle changes nothing.
    const QPointF pan = viewer.panOffset;
    // 397 degrees normalizes to the current 37. The pivot is a different one on purpose: if the
    // call went on to adjust the pan, the change would show.
    viewer.applyViewRotation(37 + 360, QPointF(0, 0), true);
    EXPECT_EQ(viewer.panOffset, pan);
}

TEST(ViewerView, RotationStepsAndResetActOnTheView)
{
    TestViewer viewer;
    viewer.rotateViewRight();
    EXPECT_NEAR(viewer.viewRotation, 15, 1e-12);
    viewer.rotateViewLeft();
    viewer.rotateViewLeft();
    EXPECT_NEAR(viewer.viewRotation, -15, 1e-12);
    // The steps also go through the normalization: -15 - 170 = -185, stored as 175.
    viewer.rotateViewBy(-170);
    EXPECT_NEAR(viewer.viewRotation, 175, 1e-12);

    // The reset turns about the scene origin, which therefore stays put.
    const QPointF origin = viewer.canvasPointToWidget(QPointF(0, 0));
    viewer.resetViewRotation();
    EXPECT_EQ(viewer.viewRotation, 0);
    EXPECT_LT(distance(viewer.canvasPointToWidget(QPointF(0, 0)), origin), 1e-9);
}

// The rows fit a base of 1 + value / 1000, capped at 1.0064, raised to the magnitude of the value:
// 2 gives 1.002 squared and -3 gives 0.997 cubed. Magnitudes up to 1 give a zoom of 1. Only the
// magnitude is stored, so cameraScaleValue alone does not tell enlarging from shrinking.
TEST(ViewerView, TheCameraScaleValueGivesTheCameraZoom)
{
    const struct
    {
        double value;
        double zoom;
    } cases[] = {
        {1.0, 1.0},
        {0.5, 1.0},
        {-1.0, 1.0},
        {2.0, 1.002 * 1.002},
        {100.0, std::pow(1.0064, 100.0)}, // the base is capped at 1.0064
        {-3.0, 0.997 * 0.997 * 0.997},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TestViewer viewer;
        viewer.setCameraScale(c.value);
        EXPECT_NEAR(viewer.cameraZoom, c.zoom, 1e-12);
        EXPECT_EQ(viewer.cameraScaleValue, std::abs(c.value));
    }

    TestViewer viewer;
    viewer.setCameraScale(50);
    viewer.cameraRotation = 20;
    viewer.cameraOffset = QPointF(3, 4);
    // The scale value and the zoom derived from it must go back together, or the mapping would
    // keep the old magnification.
    viewer.clearTransform();
    EXPECT_EQ(viewer.cameraScaleValue, 1.0);
    EXPECT_EQ(viewer.cameraZoom, 1.0);
    EXPECT_EQ(viewer.cameraRotation, 0.0);
    EXPECT_EQ(viewer.cameraOffset, QPointF());
}

TEST(ViewerView, PreviewSwitchesSetTheirFlags)
{
    TestViewer viewer;
    viewer.showPreviewFrame(true);
    viewer.showCameraPreview(true);
    // This flag starts out true on a new canvas, so switching it off is the change that can be
    // seen.
    viewer.showFxPreview(false);
    EXPECT_TRUE(viewer.previewFrameShown);
    EXPECT_TRUE(viewer.cameraPreviewShown);
    EXPECT_FALSE(viewer.fxPreviewShown);
    // Either of the two previews is enough for the camera view; it ends only when both are off, as
    // the next steps show one at a time.
    EXPECT_TRUE(viewer.cameraViewActive());
    viewer.showCameraPreview(false);
    EXPECT_TRUE(viewer.cameraViewActive()); // the frame preview still shows through the camera
    viewer.showPreviewFrame(false);
    EXPECT_FALSE(viewer.cameraViewActive());
}
