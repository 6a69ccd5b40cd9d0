// Pen input on the canvas: tablet events draw freehand strokes directly with their pressures and
// timestamps, pan the view, and reach the other tools as mouse events.
#include "director/core/director.h"
#include "drawing/drawing.h"
#include "panels/color_picker_popup.h"
#include "viewer/viewer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>

namespace {

// Pen strokes repaint, and pen moves for the other tools pass, at most once per this interval.
constexpr qint64 kPenRepaintIntervalMs = 12;

// A plain cast would cut towards zero: -0.5 becomes -1 here, not 0, and 2.5 becomes 3.
QPoint penIntegerPoint(const QPointF& p)
{
    // Halves go away from zero.
    return QPoint(static_cast<int>(std::round(p.x())), static_cast<int>(std::round(p.y())));
}

} // namespace

void dismissActivePopupUnlessPointerPressInside(const QPointF& globalPos)
{
    const QPoint global = penIntegerPoint(globalPos);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        // The press counts as inside if the widget under it is the popup or any descendant, found
        // by walking up the parents. With no widget there the loop never runs and the popup
        // closes.
        bool inside = false;
        for (QWidget* w = QApplication::widgetAt(global); w && !inside; w = w->parentWidget())
            inside = w == popup;
        if (!inside)
            popup->close();
    }
    ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(global);
}

// A true answer also restarts the interval, so call it only when the work will follow. After one
// at 0 ms, a call at 8 ms is refused and one at 12 ms passes. The first call always passes.
bool Viewer::penThrottleAllows()
{
    if (repaintThrottle.isValid() && repaintThrottle.elapsed() < kPenRepaintIntervalMs)
        return false;
    repaintThrottle.start();
    return true;
}

void Viewer::tabletEvent(QTabletEvent* event)
{
    // Qt gives the timestamp in milliseconds and strokes take microseconds, so 1500 becomes
    // 1500000.
    const bool accepted = processPointer(
        event->type(), event->position(), event->globalPosition(), event->pressure(),
        event->button(), event->buttons(), event->modifiers(), event->pointingDevice(),
        static_cast<unsigned long long>(event->timestamp()) * 1000ULL);
    // Qt turns a tablet event left unaccepted into a mouse event, so the result decides whether
    // the canvas sees this input a second time.
    event->setAccepted(accepted);
}

// Forgets that a pen was driving the tool. The refresh then takes down the application-wide blank
// cursor, and the circle too unless the mouse is over the canvas.
void Viewer::clearPenHoverIndicator()
{
    if (penDrivesFreehand || freehandHover) {
        penDrivesFreehand = false;
        freehandHover = false;
        refreshDrawBrushOverlay();
    }
}

// Calls the mouse handlers directly instead of posting the event, so the handler has finished when
// this returns. Any type other than press or move is handled as a release.
void Viewer::sendSynthesizedMouse(QEvent::Type type, const QPointF& widgetPos,
                                  const QPointF& globalPos, Qt::MouseButton button,
                                  Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers,
                                  const QPointingDevice* device)
{
    QMouseEvent mouse(type, widgetPos, widgetPos, globalPos, button, buttons, modifiers,
                      device ? device : QPointingDevice::primaryPointingDevice());
    if (type == QEvent::MouseButtonPress)
        mousePressEvent(&mouse);
    else if (type == QEvent::MouseMove)
        mouseMoveEvent(&mouse);
    else
        mouseReleaseEvent(&mouse);
}

// Takes one pen event through a fixed order of claims: canvas buttons, playback, eyedropper, open
// popup, barrel buttons, panning, freehand stroke, then mouse events for the other tools. The
// first claim that applies ends it. True means the event is used up.
bool Viewer::processPointer(QEvent::Type type, const QPointF& widgetPos, const QPointF& globalPos,
                            double pressure, Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers, const QPointingDevice* device,
                            unsigned long long timestamp)
{
    if (!director)
        return false;
    const int tool = director->currentTool;
    penDrivesFreehand = isFreehandTool(tool);
    const QPoint q = penIntegerPoint(widgetPos);

    // The buttons are hit-tested by hand. Every pen event over a visible one is used up, so no
    // stroke starts beneath it, but only a press clicks it.
    for (QPushButton* canvasButton : {addStrokesButton, finishButton, endLiveDynamicsButton}) {
        if (!canvasButton || !canvasButton->isVisible() || !canvasButton->geometry().contains(q))
            continue;
        if (type == QEvent::TabletPress) {
            canvasButton->click();
            // Set wherever a pen press is used up without starting a stroke or reaching a mouse
            // handler through the barrel or tool paths.
            swallowNextLeftPress = true;
        }
        return true;
    }
    if (paintPlaying)
        return false;

    currentModifiers = static_cast<int>(mergedModifiers(modifiers));
    const bool isPress = type == QEvent::TabletPress;
    const bool isMove = type == QEvent::TabletMove;
    const bool isRelease = type == QEvent::TabletRelease;
    if (isPress) {
        // Runs before the popup test further down: a press outside closes the popup and carries on
        // as a normal press, while one inside leaves it open and stops there.
        dismissActivePopupUnlessPointerPressInside(globalPos);
        // The pen's counterpart of tryBeginToolEyedropper, with the same guards. Only the tip
        // samples; a press of a barrel button goes on to its mouse button.
        if ((button == Qt::NoButton || button == Qt::LeftButton) && !pickLocationMode &&
            !pointerPressed && !penStrokeActive && !ctrlLasso && !shiftLasso &&
            !toolEyedropperActive && toolEyedropperModifierActive(currentStrokeModifiers())) {
            toolEyedropperActive = true;
            applyToolEyedropperAt(q);
            syncToolEyedropperCursor();
            swallowNextLeftPress = true;
            return true;
        }
    } else if (isRelease) {
        if (toolEyedropperActive) {
            toolEyedropperActive = false;
            swallowNextLeftPress = false;
            syncToolEyedropperCursor();
            ignoreNextRelease = true;
            return true;
        }
    } else if (isMove) {
        // Moves during a sampling are used up without sampling again, so the pen keeps the colour
        // under its press.
        if (toolEyedropperActive)
            return true;
        syncToolEyedropperCursor();
    }
    // While a popup is still open, the canvas takes no pen input and scenePoint and the pressure
    // stay unchanged.
    if (QApplication::activePopupWidget())
        return true;

    scenePoint = eventScenePoint(widgetPos);
    // Stored even for hovering and for moves dropped later by the throttle, since the brush
    // overlay reads both values.
    pointerPressure = std::clamp(pressure, 0.0, 1.0);
    if (penDrivesFreehand)
        freehandHover = true;

    // Barrel buttons act as the right and middle mouse buttons.
    for (const Qt::MouseButton barrel : {Qt::RightButton, Qt::MiddleButton}) {
        // Matches the button that changed or one still held, with right tried before middle.
        if (button != barrel && !buttons.testFlag(barrel))
            continue;
        if (isPress)
            sendSynthesizedMouse(QEvent::MouseButtonPress, widgetPos, globalPos, barrel,
                                 buttons | barrel, modifiers, device);
        else if (isMove)
            sendSynthesizedMouse(QEvent::MouseMove, widgetPos, globalPos, Qt::NoButton, buttons,
                                 modifiers, device);
        else if (isRelease)
            sendSynthesizedMouse(QEvent::MouseButtonRelease, widgetPos, globalPos, barrel,
                                 Qt::NoButton, modifiers, device);
        if (isPress || isMove || isRelease)
            return true;
        break;
    }

    // Follows the running pan rather than the tool, so a pan still ends properly if the tool
    // changes during it.
    if (tabletPanActive && (isMove || isRelease)) {
        if (isMove)
            updateTabletViewPan(widgetPos);
        else
            endTabletViewPan();
        return true;
    }
    if (isPress && tool == kPanTool) {
        beginTabletViewPan(widgetPos);
        return true;
    }

    if (penDrivesFreehand) {
        if (isPress) {
            // The pen meets what a mouse press meets: no stroke into a locked layer, a frame
            // without a key, a locked character part, or through an in-between frame into the
            // key before it.
            if (!pressPassesCanvasGate(scenePoint, Qt::LeftButton)) {
                swallowNextLeftPress = true;
                return true;
            }
            // Reduced to the four real modifiers so that the keypad flag cannot spoil the equality
            // test below. Control+Shift does not count as Control.
            const Qt::KeyboardModifiers held =
                Qt::KeyboardModifiers(currentModifiers) &
                (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!director->canBeginFreehandStroke(tool, held == Qt::ControlModifier)) {
                swallowNextLeftPress = true;
                return true;
            }
            // Both flags are set before the stroke begins: this one routes the following moves and
            // the release to it, and pointerPressed keeps the eyedropper and its crosshair out.
            penStrokeActive = true;
            // The fixed start point, used by the overlay for the eraser's straight line and its
            // angle snap.
            pressScenePoint = scenePoint;
            lastWidgetPos = q;
            rightDragDistance = 0.0;
            rightDragActive = false;
            pointerPressed = true;
            // The press repaints by itself, so the interval starts here and moves in the next 12
            // ms do not repaint again.
            repaintThrottle.start();
            beginFreehandStroke(scenePoint, pointerPressure, timestamp);
            repaintCanvas();
            return true;
        }
        if (isMove) {
            lastWidgetPos = q;
            if (penStrokeActive) {
                // Every sample goes into the stroke; only the repaint is throttled, so a fast pen
                // loses no points.
                continueFreehandStroke(scenePoint, pointerPressure, timestamp);
                if (penThrottleAllows())
                    repaintCanvas();
                return true;
            }
            // A hovering pen has no stroke to repaint, but its circle has to follow.
            refreshDrawBrushOverlay();
            return true;
        }
        if (isRelease) {
            // Without a stroke, for instance after a refused press, the release is left unhandled.
            if (!penStrokeActive)
                return false;
            // Finishing comes before the points are cleared below, and the flags drop only after
            // both.
            finalizeFreehandStroke(scenePoint, pointerPressure, timestamp);
            if (tool == kDrawTool || tool == kBlobTool || tool == kPencilTool) {
                drawing->clearPoints();
                invalidateLiveInkPreviewGlCache();
            }
            pointerPressed = penStrokeActive = false;
            ignoreNextRelease = true;
            repaintCanvas();
            return true;
        }
        return false;
    }

    if (isPress) {
        repaintThrottle.start();
        // Some pen events name no button; the handlers then get the left one, as for an ordinary
        // click.
        const Qt::MouseButton pressed = button == Qt::NoButton ? Qt::LeftButton : button;
        sendSynthesizedMouse(QEvent::MouseButtonPress, widgetPos, globalPos, pressed,
                             buttons | pressed, modifiers, device);
        return true;
    }
    if (isMove) {
        // A throttled move is dropped but still reported as used, so that Qt does not send a mouse
        // event in its place.
        if (!penThrottleAllows())
            return true;
        Qt::MouseButtons held = buttons;
        // A move that reports no buttons during a press is passed on as a left drag; otherwise the
        // tool would take it for hovering.
        if (held == Qt::NoButton && pointerPressed && !QApplication::activePopupWidget())
            held = Qt::LeftButton;
        sendSynthesizedMouse(QEvent::MouseMove, widgetPos, globalPos, Qt::NoButton, held, modifiers,
                             device);
        return true;
    }
    if (isRelease) {
        const Qt::MouseButton released = button == Qt::NoButton ? Qt::LeftButton : button;
        // By Qt's convention the button being released is no longer among the held ones.
        sendSynthesizedMouse(QEvent::MouseButtonRelease, widgetPos, globalPos, released,
                             buttons & ~Qt::MouseButtons(released), modifiers, device);
        ignoreNextRelease = true;
        return true;
    }
    return false;
}

// Turns a raw pen sample into the tablet events processPointer expects, comparing it with the
// previous sample to find barrel button changes. The timestamp is passed on unchanged, so it must
// already be in the microseconds that tabletEvent produces.
void Viewer::deliverPenSample(const PointerSample& sample, Qt::KeyboardModifiers modifiers)
{
    if (!director)
        return;
    penDrivesFreehand = isFreehandTool(director->currentTool);
    const QPointF global(sample.globalX, sample.globalY);
    const QPointF w = mapFromGlobal(global);
    // Read before the new state is stored; both the change tests and the release below need the
    // old one.
    const bool wasSecondary = prevPenSecondaryButton;
    const bool wasTertiary = prevPenTertiaryButton;
    prevPenSecondaryButton = sample.secondaryButton;
    prevPenTertiaryButton = sample.tertiaryButton;
    const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        processPointer(type, w, global, sample.pressure, button, buttons, modifiers, device,
                       sample.timestamp);
    };
    // With both barrel buttons down the tertiary one wins; with neither, the tip counts as the
    // left button.
    auto barrelButton = [](bool secondary, bool tertiary) {
        return tertiary ? Qt::MiddleButton : secondary ? Qt::RightButton : Qt::LeftButton;
    };

    constexpr int kPressPhase = 0;
    constexpr int kMovePhase = 1;
    if (sample.phase == kMovePhase) {
        // At most one barrel change goes first, as a press or release of its mouse button.
        if (sample.secondaryButton && !wasSecondary)
            send(QEvent::TabletPress, Qt::RightButton, Qt::RightButton);
        else if (sample.tertiaryButton && !wasTertiary)
            send(QEvent::TabletPress, Qt::MiddleButton, Qt::MiddleButton);
        else if (!sample.secondaryButton && wasSecondary)
            send(QEvent::TabletRelease, Qt::RightButton, Qt::NoButton);
        else if (!sample.tertiaryButton && wasTertiary)
            send(QEvent::TabletRelease, Qt::MiddleButton, Qt::NoButton);
    }
    if (sample.phase == 2 || sample.phase == 3) {
        // Uses the previous state, because the sample that ends the contact may already show the
        // barrel button up, and the release must name the button that was down.
        send(QEvent::TabletRelease, barrelButton(wasSecondary, wasTertiary), Qt::NoButton);
    } else if (sample.phase == kPressPhase) {
        const Qt::MouseButton button = barrelButton(sample.secondaryButton, sample.tertiaryButton);
        send(QEvent::TabletPress, button, button);
    } else {
        // Contact alone gives the left button, a barrel button counts even while hovering, and a
        // plain hover sends no button.
        const bool held = sample.inContact || sample.secondaryButton || sample.tertiaryButton;
        const Qt::MouseButtons buttons =
            held ? Qt::MouseButtons(barrelButton(sample.secondaryButton, sample.tertiaryButton))
                 : Qt::MouseButtons(Qt::NoButton);
        send(QEvent::TabletMove, Qt::NoButton, buttons);
    }
}
