/*
 * Settles the fate of a pen stroke at its press: phase 0 gives it to the eyedropper, the canvas or
 * the toolkit, and later samples follow that choice until phase 2, 3 or 4 ends it. onPointerSample
 * returns true when the sample was taken here. Moves of a captured stroke are merged through a
 * single-shot timer, and endChromePress sends a pending one before the release. The viewer and the
 * captured widget are QPointers, because handling an event may destroy them.
 */
#include "viewer/ink_router.h"

#include "panels/color_picker_popup.h"
#include "viewer/viewer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>

#include <cmath>

namespace {

// Widget lookups and points handed on take whole pixels, halves away from zero.
QPoint inkWholePixels(const QPointF& p)
{
    // A bare cast would cut towards zero: -10.6 must become -11, not -10, on screens left of or
    // above the primary one.
    return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// At most one synthesised move per this interval reaches a captured widget.
constexpr int kChromeMoveIntervalMs = 16;

} // namespace

InkRouter::InkRouter(Viewer* viewer, QObject* parent) : QObject(parent), m_viewer(viewer)
{
    m_chromeMoveTimer.setParent(this);
    m_chromeMoveTimer.setSingleShot(true);
    m_chromeMoveTimer.setInterval(kChromeMoveIntervalMs);
    connect(&m_chromeMoveTimer, &QTimer::timeout, this, &InkRouter::flushPendingChromeMove);
}

InkRouter::~InkRouter()
{
    if (m_backend)
        m_backend->uninstall();
}

void InkRouter::setBackend(std::unique_ptr<PenInputBackend> backend)
{
    // The old backend is uninstalled before the assignment destroys it. The new one is only
    // stored; nothing here installs it.
    if (m_backend && m_backend != backend)
        m_backend->uninstall();
    m_backend = std::move(backend);
}

Viewer* InkRouter::canvas() const
{
    return m_viewer.data();
}

bool InkRouter::isOverCanvas(const QPointF& globalPos) const
{
    if (!m_viewer || !m_viewer->isVisible())
        return false;
    // widgetAt gives null over another program's window, which counts as outside; a child widget
    // lying on the viewer counts as inside.
    QWidget* under = widgetAtGlobal ? widgetAtGlobal(inkWholePixels(globalPos))
                                    : QApplication::widgetAt(inkWholePixels(globalPos));
    return under && (under == m_viewer || m_viewer->isAncestorOf(under));
}

QWidget* InkRouter::chromeTargetAt(const QPointF& globalPos) const
{
    return widgetAtGlobal ? widgetAtGlobal(inkWholePixels(globalPos))
                          : QApplication::widgetAt(inkWholePixels(globalPos));
}

void InkRouter::deliver(const PointerSample& sample, Qt::KeyboardModifiers modifiers)
{
    if (m_viewer)
        m_viewer->deliverPenSample(sample, modifiers);
}

void InkRouter::endStroke()
{
    m_pressTarget = PenPressTarget::None;
    m_chromeTarget.clear();
    m_chromeMovePending = false;
}

bool InkRouter::onPointerSample(const PointerSample& sample)
{
    if ((sample.deviceKind != 1 && sample.deviceKind != 2) || !m_viewer)
        return false;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    const QPointF global(sample.globalX, sample.globalY);

    switch (sample.phase) {
    case 0: {
        // Comes before the eyedropper and canvas tests, so that both see the widgets left once a
        // popup has closed.
        dismissActivePopupUnlessPointerPressInside(global);
        m_pressButton = sample.tertiaryButton    ? Qt::MiddleButton
                        : sample.secondaryButton ? Qt::RightButton
                                                 : Qt::LeftButton;
        // Asked before the canvas, so picking a colour over the canvas leaves no ink. The stroke
        // is then captured with no target: its moves and release are consumed but reach no widget.
        if (ColorPickerPopup::tryConsumeEyeDropperPress(inkWholePixels(global), m_pressButton)) {
            m_pressTarget = PenPressTarget::Chrome;
            m_chromeTarget.clear();
            m_pressPos = global;
            m_chromeDragStarted = false;
            m_chromeMovePending = false;
            m_chromeMoveTimer.stop();
            return true;
        }
        if (isOverCanvas(global)) {
            m_pressTarget = PenPressTarget::Canvas;
            deliver(sample, modifiers);
            return true;
        }
        // Holds until the stroke ends, so dragging from outside onto the canvas does not start ink
        // midway.
        m_pressTarget = PenPressTarget::Ignored;
        return false;
    }
    case 1:
        switch (m_pressTarget) {
        case PenPressTarget::Ignored:
            return false;
        case PenPressTarget::Chrome:
            // Once set, the flag stays set even if the pen returns to its start. With a drag
            // distance of 10, an offset of (6, 8) is exactly 10 and not yet a drag.
            if (!m_chromeDragStarted) {
                const QPointF d = global - m_pressPos;
                m_chromeDragStarted = std::hypot(d.x(), d.y()) > QApplication::startDragDistance();
            }
            // Each sample overwrites the last: three within 10 ms become one move, carrying the
            // third position.
            m_pendingChromePos = global;
            m_pendingChromeButtons = m_pressButton;
            m_chromeMovePending = true;
            // A running timer is not restarted: the newest position goes out when it fires.
            if (!m_chromeMoveTimer.isActive())
                m_chromeMoveTimer.start();
            return true;
        case PenPressTarget::Canvas:
            deliver(sample, modifiers);
            return true;
        case PenPressTarget::None:
            if (isOverCanvas(global)) {
                deliver(sample, modifiers);
                return true;
            }
            m_viewer->clearPenHoverIndicator();
            return false;
        }
        return false;
    case 2:
    case 3:
    case 4: {
        // Copied because endStroke resets m_pressTarget before the return value is worked out.
        const PenPressTarget target = m_pressTarget;
        if (target == PenPressTarget::Chrome) {
            endChromePress(global, sample.phase == 2);
        } else if (target == PenPressTarget::Canvas) {
            if (sample.phase == 2) {
                deliver(sample, modifiers);
            } else {
                // A cancel ends the stroke as a release; a leave as a cancel.
                PointerSample ended = sample;
                // Phase 3 becomes 2 and phase 4 becomes 3, so the canvas never receives phase 4.
                ended.phase = sample.phase == 3 ? 2 : 3;
                ended.inContact = false;
                deliver(ended, modifiers);
            }
        }
        if (sample.phase == 4 && m_viewer)
            m_viewer->clearPenHoverIndicator();
        endStroke();
        return target == PenPressTarget::Canvas || target == PenPressTarget::Chrome;
    }
    default:
        return false;
    }
}

void InkRouter::endChromePress(const QPointF& globalPos, bool released)
{
    // Stopped first so that no move can follow the release. A pending move goes out ahead of it,
    // and the target is tested again before each event because the previous one may have destroyed
    // it.
    m_chromeMoveTimer.stop();
    if (m_chromeMovePending && m_pressTarget == PenPressTarget::Chrome && m_chromeTarget) {
        m_chromeMovePending = false;
        sendChromeMouse(QEvent::MouseMove, m_chromeTarget, m_pendingChromePos, Qt::NoButton,
                        m_pendingChromeButtons);
    }
    if (m_chromeTarget)
        sendChromeMouse(QEvent::MouseButtonRelease, m_chromeTarget, globalPos, m_pressButton,
                        Qt::NoButton);
    // A cancelled press still gets its button release above, but only a real release without a
    // drag opens a context menu.
    if (released && m_pressButton == Qt::RightButton && !m_chromeDragStarted && m_chromeTarget)
        sendChromeContextMenu(m_chromeTarget, globalPos);
    m_chromeMovePending = false;
}

void InkRouter::flushPendingChromeMove()
{
    if (!m_chromeMovePending || m_pressTarget != PenPressTarget::Chrome || !m_chromeTarget)
        return;
    // Cleared before sending, so a handler that re-enters the router cannot send the same move
    // twice.
    m_chromeMovePending = false;
    sendChromeMouse(QEvent::MouseMove, m_chromeTarget, m_pendingChromePos, Qt::NoButton,
                    m_pendingChromeButtons);
}

void InkRouter::sendChromeMouse(QEvent::Type type, QWidget* target, const QPointF& globalPos,
                                Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!target)
        return;
    const QPointF local = target->mapFromGlobal(globalPos);
    QMouseEvent event(type, local, local, globalPos, button, buttons,
                      QGuiApplication::keyboardModifiers(),
                      QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(target, &event);
}

void InkRouter::sendChromeContextMenu(QWidget* target, const QPointF& globalPos)
{
    if (!target)
        return;
    // An open popup would otherwise be the widget found under the point.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    const QPoint global = inkWholePixels(globalPos);
    QPointer<QWidget> w = QApplication::widgetAt(global);
    if (!w)
        w = target;
    while (w) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, w->mapFromGlobal(global), global,
                                QGuiApplication::keyboardModifiers());
        // Events start out accepted; clearing the flag lets the loop tell whether a widget really
        // took this one. If none did, the parent is tried next.
        event.setAccepted(false);
        QApplication::sendEvent(w, &event);
        if (event.isAccepted() || !w)
            break;
        w = w->parentWidget();
    }
}
