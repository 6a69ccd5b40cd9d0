// Two-finger touch and pinch on the canvas: zoom about the cursor, rotation about the pinch
// centre with the snap back to upright, and the hover moves a touch makes thrown away.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/drawing_test_helpers.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include <limits>

namespace {

QList<QEventPoint> touchPoints(int down, int released)
{
    QList<QEventPoint> points;
    int id = 0;
    for (int i = 0; i < down; ++i, ++id)
        points << QEventPoint(id, QEventPoint::Pressed, QPointF(10 * id, 10), QPointF(10 * id, 10));
    for (int i = 0; i < released; ++i, ++id)
        points << QEventPoint(id, QEventPoint::Released, QPointF(10 * id, 10),
                              QPointF(10 * id, 10));
    return points;
}

} // namespace

class CanvasTouch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        viewer.setSceneSize(200, 100);
        viewer.resize(400, 300);
        viewer.widgetWidth = 400;
        viewer.widgetHeight = 300;
        viewer.zoom = 1.0;
        viewer.panOffset = QPointF();
        viewer.setOriginAndScale();
    }

    // A pinch step whose cursor lies far outside the canvas. Qt makes no pinch gesture a test
    // could send, so the pinch tests hand the canvas the steps its gesture handler reads from one.
    Viewer::PinchStep step() const
    {
        Viewer::PinchStep s;
        s.cursor = QPoint(-100000, -100000);
        s.centre = QPointF(viewer.mapToGlobal(QPoint(200, 150)));
        return s;
    }

    // Sent to the canvas as the window system delivers it.
    bool touch(QEvent::Type type, int down, int released)
    {
        QTouchEvent event(type, QPointingDevice::primaryPointingDevice(), Qt::NoModifier,
                          touchPoints(down, released));
        QApplication::sendEvent(&viewer, &event);
        return event.isAccepted();
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CanvasTouch, APinchEndingNearUprightSnapsBack)
{
    const struct
    {
        double angle;
        double after;
    } cases[] = {{2.0, 0.0}, {-2.5, 0.0}, {3.0, 3.0}, {-4.0, -4.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        viewer.setViewRotation(0.0);
        Viewer::PinchStep turn = step();
        turn.rotationChanged = true;
        turn.rotationAngle = c.angle;
        viewer.applyPinchStep(turn);
        EXPECT_NEAR(viewer.viewRotation, c.angle, 1e-9);
        EXPECT_TRUE(viewer.twoFingerTouch);

        Viewer::PinchStep end = step();
        end.ended = true;
        viewer.applyPinchStep(end);
        EXPECT_NEAR(viewer.viewRotation, c.after, 1e-9) << c.angle;
        EXPECT_FALSE(viewer.twoFingerTouch);
    }
}

TEST_F(CanvasTouch, APinchZoomsAboutTheCursorOrElseTheCentre)
{
    viewer.panOffset = QPointF(10, 0);
    viewer.setOriginAndScale();
    Viewer::PinchStep outside = step();
    outside.scaleChanged = true;
    outside.scaleFactor = 2.0;
    viewer.applyPinchStep(outside);
    EXPECT_DOUBLE_EQ(viewer.zoom, 2.0);
    // About the centre, the pan doubles with the zoom.
    EXPECT_EQ(viewer.panOffset, QPointF(20, 0));

    viewer.zoom = 1.0;
    viewer.panOffset = QPointF();
    viewer.setOriginAndScale();
    // 100 pixels right of the widget's centre (the widget may be larger than asked for).
    Viewer::PinchStep inside = outside;
    const QPoint cursor(viewer.width() / 2 + 100, viewer.height() / 2);
    inside.cursor = viewer.mapToGlobal(cursor);
    viewer.widgetWidth = viewer.width();
    viewer.widgetHeight = viewer.height();
    viewer.setOriginAndScale();
    const QPointF underCursor = viewer.translateClickPos(QPointF(cursor) - viewer.panOffset);
    viewer.applyPinchStep(inside);
    EXPECT_EQ(viewer.panOffset, QPointF(-100, 0));
    // The scene point under the cursor stays under it.
    const QPointF after = viewer.translateClickPos(QPointF(cursor) - viewer.panOffset);
    EXPECT_NEAR(after.x(), underCursor.x(), 1.0);
    EXPECT_NEAR(after.y(), underCursor.y(), 1.0);
}

TEST_F(CanvasTouch, APinchKeepsTheZoomAboveItsFloor)
{
    Viewer::PinchStep shrink = step();
    shrink.scaleChanged = true;
    shrink.scaleFactor = 1e-6;
    viewer.applyPinchStep(shrink);
    EXPECT_DOUBLE_EQ(viewer.zoom, Viewer::kMinimumZoom);

    viewer.zoom = 0.5;
    for (double factor : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        shrink.scaleFactor = factor;
        viewer.applyPinchStep(shrink);
        EXPECT_DOUBLE_EQ(viewer.zoom, 0.5) << factor;
    }
}

TEST_F(CanvasTouch, TwoFingersDownMarkATouchGesture)
{
    EXPECT_TRUE(touch(QEvent::TouchBegin, 2, 0));
    EXPECT_TRUE(viewer.twoFingerTouch);
    touch(QEvent::TouchUpdate, 2, 1);
    EXPECT_TRUE(viewer.twoFingerTouch);
    touch(QEvent::TouchUpdate, 3, 0);
    EXPECT_FALSE(viewer.twoFingerTouch);
    touch(QEvent::TouchUpdate, 2, 0);
    touch(QEvent::TouchEnd, 0, 2);
    EXPECT_FALSE(viewer.twoFingerTouch);

    // During playback a touch counts as ended; during a pen stroke it is left alone.
    viewer.paintPlaying = true;
    touch(QEvent::TouchBegin, 2, 0);
    EXPECT_FALSE(viewer.twoFingerTouch);
    viewer.paintPlaying = false;
    viewer.penStrokeActive = true;
    touch(QEvent::TouchBegin, 2, 0);
    EXPECT_FALSE(viewer.twoFingerTouch);
    viewer.twoFingerTouch = true;
    touch(QEvent::TouchUpdate, 1, 0);
    EXPECT_TRUE(viewer.twoFingerTouch);
    EXPECT_FALSE(viewer.touchEvent(nullptr));
}

TEST_F(CanvasTouch, HoverMovesDuringATwoFingerTouchAreThrownAway)
{
    viewer.twoFingerTouch = true;
    viewer.ctrlLasso = true;
    viewer.pointerPressed = true;
    viewer.cameraMoveDrag = true;
    const QPointF at(100, 100);
    QMouseEvent hover(QEvent::MouseMove, at, viewer.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    EXPECT_TRUE(viewer.suppressMouseEventForTouchGesture(&hover));
    EXPECT_FALSE(viewer.ctrlLasso);
    EXPECT_FALSE(viewer.pointerPressed);
    EXPECT_FALSE(viewer.cameraMoveDrag);

    QMouseEvent drag(QEvent::MouseMove, at, viewer.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    EXPECT_FALSE(viewer.suppressMouseEventForTouchGesture(&drag));
    QMouseEvent press(QEvent::MouseButtonPress, at, viewer.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(viewer.suppressMouseEventForTouchGesture(&press));
    viewer.resetPointerGestureState();
    EXPECT_FALSE(viewer.suppressMouseEventForTouchGesture(&hover));
}

// A draw drag that a second finger joins becomes a touch gesture: the hover move the window
// system makes of it ends the drag without building anything, and the release that follows
// draws no stroke either.
TEST_F(CanvasTouch, AHoverMoveDuringATwoFingerTouchEndsADrawDragWithoutAStroke)
{
    d.currentTool = Viewer::kDrawTool;
    d.toolModifiersOverride = ToolModifiers{};
    d.activeLayer = 0;
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, at, viewer.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &e);
    };
    struct Case
    {
        const char* name;
        bool secondFinger;
        std::size_t figures;
    };
    const Case cases[] = {{"one finger", false, 1u}, {"two fingers", true, 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[0].frames[0] = Frame();
        mouse(QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
        for (int x = 160; x <= 220; x += 10)
            mouse(QEvent::MouseMove, QPointF(x, 150), Qt::NoButton, Qt::LeftButton);
        if (c.secondFinger) {
            touch(QEvent::TouchBegin, 2, 0);
            mouse(QEvent::MouseMove, {230, 150}, Qt::NoButton, Qt::NoButton);
        }
        mouse(QEvent::MouseButtonRelease, {240, 150}, Qt::LeftButton, Qt::NoButton);
        if (c.secondFinger)
            touch(QEvent::TouchEnd, 0, 2);
        EXPECT_EQ(d.layers[0].frames[0].figures.size(), c.figures);
        EXPECT_FALSE(viewer.pointerPressed);
    }
}

// A pinch that comes during an eraser stroke ends the stroke as its release would: what was
// erased before the pinch is one undo step, and Undo brings it back.
TEST_F(CanvasTouch, APinchDuringAnEraserStrokeKeepsItsUndoStep)
{
    Utilities::instance().setUsedFigureId(1);
    d.layers[0].frames[0].figures.push_back(drawingtest::inkSegmentFigure(
        1, 1.0, {drawingtest::lineStroke(QPointF(20, -10), QPointF(20, 10), "v")}));
    d.activeLayer = 0;
    d.currentFrame = 0;
    d.playhead = 0;
    d.currentTool = Viewer::kEraserTool;
    d.toolModifiersOverride = ToolModifiers{};
    d.eraserStabilization = 0;
    d.eraserPressure = false;
    d.eraserThickness = 1.0;
    Undo::instance().clearAll();
    const auto send = [this](QEvent::Type type, QPointF scene, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
        const QPointF widget = viewer.canvasPointToWidget(scene);
        QMouseEvent event(type, widget, viewer.mapToGlobal(widget), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&viewer, &event);
    };
    send(QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton);
    for (int x = 2; x <= 40; x += 2)
        send(QEvent::MouseMove, {double(x), 0}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(d.layers[0].frames[0].figures[0].segments[0].drawingStrokes.size(), 2u);

    Viewer::PinchStep pinch = step();
    pinch.scaleChanged = true;
    pinch.scaleFactor = 1.1;
    viewer.applyPinchStep(pinch);
    send(QEvent::MouseButtonRelease, {40, 0}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(d.eraserGestureActive);
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].frames[0].figures[0].segments[0].drawingStrokes.size(), 1u);
}
