/*
 * Filters tablet moves and releases for the whole application, sending them on as mouse events
 * while a widget outside the canvas holds the grab. Forwarded and ordinary moves share one
 * stopwatch, so the limit covers both together. Once the canvas is destroyed its pointer turns
 * null, and any grabber counts as foreign.
 */
#include "app/tablet_throttle_filter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabletEvent>
#include <QWidget>

TabletThrottleFilter::TabletThrottleFilter(QWidget* canvas, QObject* parent)
    : QObject(parent), m_canvas(canvas)
{}

bool TabletThrottleFilter::takeMoveSlot()
{
    // The interval runs from the last move that passed, not the last that arrived: of moves at 0,
    // 5, 11 and 14 ms, those at 0 and 14 pass.
    if (m_lastMove.isValid() && m_lastMove.elapsed() < kMoveIntervalMs)
        return false;
    m_lastMove.start();
    return true;
}

bool TabletThrottleFilter::isOnCanvas(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return m_canvas && widget && (widget == m_canvas || m_canvas->isAncestorOf(widget));
}

void TabletThrottleFilter::forwardAsMouse(QWidget* grabber, QTabletEvent* event)
{
    // On whole pixels, as the mouse reports them, and from the pen that moved.
    const QPoint global = event->globalPosition().toPoint();
    const QPointF local = grabber->mapFromGlobal(global);
    const QPointingDevice* device = event->pointingDevice();
    if (event->type() == QEvent::TabletRelease) {
        const Qt::MouseButton button =
            event->button() == Qt::NoButton ? Qt::LeftButton : event->button();
        // A release lists only the buttons still held, so the released one is masked out of the
        // button state.
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, button,
                            event->buttons() & ~button, event->modifiers(), device);
        QApplication::sendEvent(grabber, &release);
    } else {
        QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, event->buttons(),
                         event->modifiers(), device);
        QApplication::sendEvent(grabber, &move);
    }
}

bool TabletThrottleFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::TabletMove && type != QEvent::TabletRelease)
        return false;

    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && grabber != m_canvas && !(m_canvas && m_canvas->isAncestorOf(grabber))) {
        // The grabbing widget (a slider, a splitter handle) only understands the mouse.
        if (type == QEvent::TabletRelease || takeMoveSlot())
            forwardAsMouse(grabber, static_cast<QTabletEvent*>(event));
        return true;
    }
    // Releases are exempt from the limit, because a dropped one would leave a widget believing the
    // pen is still down.
    if (type == QEvent::TabletRelease || isOnCanvas(watched))
        return false;
    return !takeMoveSlot();
}
