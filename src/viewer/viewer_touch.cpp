// Touch and pinch on the canvas: two fingers zoom and turn the view, and while they rest on the
// surface the mouse moves the system makes from them are thrown away, so that a touch never
// draws or drags by accident.
#include "viewer/viewer.h"

#include "drawing/drawing.h"

#include <QCursor>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QPinchGesture>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>

namespace {

// The number of touch points still down.
int touchPointsDown(const QTouchEvent& event)
{
    int down = 0;
    for (const QEventPoint& point : event.points())
        if (point.state() != QEventPoint::Released)
            ++down;
    return down;
}

} // namespace

bool Viewer::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return touchEvent(static_cast<QTouchEvent*>(e));
    case QEvent::Gesture:
        gestureEvent(static_cast<QGestureEvent*>(e));
        return true;
    case QEvent::ShortcutOverride: {
        // Escape ends a segment pick or lets go of the selected emitter here, before the window's
        // Cancel command (which holds the key) would take it.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            canvasTakesEscape()) {
            e->accept();
            return true;
        }
        return QOpenGLWidget::event(e);
    }
    default:
        return QOpenGLWidget::event(e);
    }
}

bool Viewer::touchEvent(QTouchEvent* event)
{
    if (!event)
        return false;
    const bool beginOrUpdate =
        event->type() == QEvent::TouchBegin || event->type() == QEvent::TouchUpdate;
    if (beginOrUpdate && !paintPlaying) {
        if (penStrokeActive) {
            event->accept();
            return true;
        }
        if (!event->points().isEmpty()) {
            twoFingerTouch = touchPointsDown(*event) == 2;
            event->accept();
            return true;
        }
    }
    twoFingerTouch = false;
    event->accept();
    return true;
}

void Viewer::cancelMouseInteractionForTouchGesture()
{
    // An eraser or sculpt stroke under way ends as its release would end it: its undo step is
    // kept, where dropping the gesture here left the step open to be thrown away by the next edit.
    if (director && director->eraserGestureActive)
        director->finishEraserGesture(director->eraserLastDabPoint, 1.0);
    if (director && director->sculptActive)
        director->finishSculptGesture();
    prevPenSecondaryButton = false;
    prevPenTertiaryButton = false;
    cameraMoveDrag = false;
    cameraRotateDrag = false;
    cameraScaleDrag = false;
    ctrlLasso = false;
    shiftLasso = false;
    pointerPressed = false;
    penStrokeActive = false;
    tabletPanActive = false;
    if (drawing)
        drawing->clearPoints();
    invalidateLiveInkPreviewGlCache();
}

bool Viewer::suppressMouseEventForTouchGesture(QMouseEvent* event)
{
    if (!event || event->type() != QEvent::MouseMove || event->buttons() != Qt::NoButton ||
        !twoFingerTouch)
        return false;
    cancelMouseInteractionForTouchGesture();
    event->accept();
    return true;
}

void Viewer::resetPointerGestureState()
{
    twoFingerTouch = false;
    ignoreNextRelease = false;
}

bool Viewer::gestureEvent(QGestureEvent* event)
{
    if (!event)
        return true;
    auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
    if (!pinch)
        return true;
    PinchStep step;
    step.scaleChanged = pinch->changeFlags().testFlag(QPinchGesture::ScaleFactorChanged);
    step.scaleFactor = pinch->scaleFactor();
    step.rotationChanged = pinch->changeFlags().testFlag(QPinchGesture::RotationAngleChanged);
    step.rotationAngle = pinch->rotationAngle();
    step.lastRotationAngle = pinch->lastRotationAngle();
    step.centre = pinch->centerPoint();
    step.cursor = QCursor::pos();
    step.ended = pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled;
    applyPinchStep(step);
    event->accept(pinch);
    event->accept();
    return true;
}

void Viewer::applyPinchStep(const PinchStep& step)
{
    twoFingerTouch = !step.ended;
    cancelMouseInteractionForTouchGesture();

    double ratio = 1.0;
    // The pinch keeps to the floor the zoom commands keep: at zoom 0 the scene and the pan
    // would be lost. A factor that is not a positive number changes nothing.
    if (step.scaleChanged && std::isfinite(step.scaleFactor) && step.scaleFactor > 0.0) {
        const double before = zoom;
        double next = zoom * step.scaleFactor;
        if (next < kMinimumZoom)
            next = std::min(before, kMinimumZoom);
        zoom = next;
        ratio = before != 0.0 ? zoom / before : 1.0;
    }
    const QPointF centre = QPointF(width(), height()) * 0.5;
    const QPoint cursor = mapFromGlobal(step.cursor);
    const QPointF anchor = rect().contains(cursor) ? QPointF(cursor) : centre;
    panOffset = (anchor - centre) - ratio * ((anchor - centre) - panOffset);
    setOriginAndScale();

    const QPoint pivotPoint = mapFromGlobal(step.centre.toPoint());
    const QPointF pivot = rect().contains(pivotPoint) ? QPointF(pivotPoint) : origin;
    if (step.rotationChanged)
        applyViewRotation(step.rotationAngle - step.lastRotationAngle + viewRotation, pivot,
                          step.ended);

    if (step.ended) {
        twoFingerTouch = false;
        // A view left a hair off upright was meant to be upright.
        if (viewRotation != 0.0 && std::abs(viewRotation) < 3.0)
            applyViewRotation(0.0, pivot, true);
        invalidateOnions();
        clearEffectCache();
    } else {
        onionSettled = false;
        startSettleTimer();
    }
    repaintCanvas();
    refreshDrawBrushOverlay();
}
