// The window's application-wide keyboard routing: keys that work wherever the focus is, keys
// that stay with the focused editing widget, the focus return after a click on a panel button or
// a committed number field, and the pan that lasts while its key is held.
#include "app/main_window.h"

#include "app/title_bar_widgets.h"
#include "capture/canon.h"
#include "capture/stop_motion.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "panels/toolbar.h"
#include "stopmotion/stop_motion_capture_options.h"
#include "stopmotion/stop_motion_session.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace {

// A held pan key becomes a temporary pan once it has been down this long.
constexpr qint64 kSpringPanHoldMs = 250;

constexpr Qt::KeyboardModifiers kCommandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The object itself or its nearest ancestor of type T.
template <typename T> T* selfOrAncestor(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (T* hit = qobject_cast<T*>(o))
            return hit;
    return nullptr;
}

// The combo box whose drop-down list holds the object and is open, if any. A key reaches the
// list's window before the list: there the focus widget tells whose keys they are.
QComboBox* comboWithOpenPopup(QObject* object)
{
    QObject* start = object && object->isWidgetType() ? object : QApplication::focusWidget();
    for (QObject* o = start; o; o = o->parent())
        if (auto* combo = qobject_cast<QComboBox*>(o))
            return combo->view() && combo->view()->isVisible() ? combo : nullptr;
    return nullptr;
}

bool consume(QEvent* event)
{
    event->accept();
    return true;
}

// Looks a command up and triggers it when it exists and is enabled.
bool triggerCommandIfEnabled(const char* id)
{
    QAction* action = registeredCommand(id);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace

bool MainWindow::isTextEditingFocus(QObject* object)
{
    QObject* start = object && object->isWidgetType() ? object : QApplication::focusWidget();
    for (QObject* o = start; o; o = o->parent()) {
        if (qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) ||
            qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o))
            return true;
        if (auto* combo = qobject_cast<QComboBox*>(o))
            if (combo->isEditable() || (combo->view() && combo->view()->isVisible()))
                return true;
    }
    return false;
}

bool MainWindow::isPanShortcutEvent(const QKeyEvent* event) const
{
    if (!event)
        return false;
    QAction* pan = registeredCommand("pan_tool");
    if (!pan)
        return false;
    const QKeyCombination pressed(event->modifiers() & kCommandModifiers, Qt::Key(event->key()));
    auto matches = [&](const QKeySequence& sequence) {
        return sequence.count() == 1 && sequence[0] == pressed;
    };
    if (matches(pan->shortcut()))
        return true;
    for (const QKeySequence& sequence : pan->shortcuts())
        if (matches(sequence))
            return true;
    return false;
}

bool MainWindow::tryHandleMotionKey(QKeyEvent* event)
{
    if (!event)
        return false;
    const bool release = event->type() == QEvent::KeyRelease;
    if (!release && (isTextEditingFocus(QApplication::focusWidget()) ||
                     (event->modifiers() & kCommandModifiers)))
        return false;
    Director& d = Director::instance();
    const int key = event->key();
    // A held key is always let go, also when the binding stopped claiming it meanwhile.
    if (!motionClaimsKey(d, key) && !(release && motionKeyHeld(d, key)))
        return false;
    if (event->type() != QEvent::ShortcutOverride && !event->isAutoRepeat())
        setMotionKeyHeld(d, key, !release);
    return true;
}

bool MainWindow::tryHandleStopMotionFocusNudge(QKeyEvent* event)
{
    // While the zoom point is picked or the live view is zoomed, the arrows move the zoom point;
    // otherwise, and in a text field, they keep their usual meaning.
    if (!event || m_workspaceMode != StopMotion ||
        isTextEditingFocus(QApplication::focusWidget()) || (event->modifiers() & kCommandModifiers))
        return false;
    Canon* camera = ::StopMotion::instance().canon();
    if (!camera || !camera->isSessionOpen() ||
        !(camera->isPickingZoomPoint() || camera->isZoomed()))
        return false;
    constexpr int kStep = 10;
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -kStep;
        break;
    case Qt::Key_Right:
        dx = kStep;
        break;
    case Qt::Key_Up:
        dy = -kStep;
        break;
    case Qt::Key_Down:
        dy = kStep;
        break;
    default:
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        camera->nudgeZoomPickPoint(dx, dy);
    return true;
}

bool MainWindow::tryHandleStopMotionNumpadKey(QKeyEvent* event)
{
    if (!event || m_workspaceMode != StopMotion || event->isAutoRepeat() ||
        isTextEditingFocus(nullptr) || (event->modifiers() & kCommandModifiers))
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    auto command = [&](const char* id) { return press ? triggerCommandIfEnabled(id) : true; };
    switch (event->key()) {
    case Qt::Key_Period:
        // Only the keypad's period: the main keyboard's keeps its usual meaning.
        if (!(event->modifiers() & Qt::KeypadModifier))
            return false;
        if (!press)
            return true;
        if (QAction* hq = registeredCommand("stopmotion_high_quality"); hq && hq->isEnabled()) {
            hq->toggle();
            return true;
        }
        return false;
    case Qt::Key_Slash:
        return command("mute");
    case Qt::Key_0:
        return command("play");
    case Qt::Key_1:
        return command("prev_frame");
    case Qt::Key_2:
        return command("next_frame");
    case Qt::Key_3:
        return command("stopmotion_go_live");
    case Qt::Key_6:
        return command("short_play");
    case Qt::Key_7:
        return command("stopmotion_delete_last_capture");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button keeps Return.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
            return false;
        return command("stopmotion_capture");
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus: {
        // From the keypad and the main keyboard alike (a laptop has no keypad); a shifted "+" was
        // refused above with the other command modifiers.
        if (press)
            StopMotionSession::instance().captureOptions().nudgeLineUpOpacity(
                event->key() == Qt::Key_Minus ? -0.05 : 0.05);
        return true;
    }
    default:
        return false;
    }
}

void MainWindow::beginSpringLoadedPan()
{
    if (springPan.active || !director)
        return;
    springPan.active = true;
    springPan.used = false;
    springPan.releasePending = false;
    springPan.previousTool = director->currentTool;
    springPanTimer.start();
    springPan.entering = true;
    panToolPressed(false);
    springPan.entering = false;
}

void MainWindow::endSpringLoadedPan()
{
    if (!springPan.active && !springPan.releasePending)
        return;
    const bool tabletPanning = viewer && viewer->tabletPanActive;
    if (QApplication::mouseButtons() != Qt::NoButton || tabletPanning) {
        // The pan goes on until the button or the pen lets go.
        springPan.releasePending = true;
        return;
    }
    const bool restore = springPan.releasePending || springPan.used ||
                         (springPanTimer.isValid() && springPanTimer.elapsed() >= kSpringPanHoldMs);
    const int previous = springPan.previousTool;
    cancelSpringLoadedPan();
    // A short tap without any use keeps the pan tool, as a click on its button would.
    if (restore && previous != 8)
        restoreTool(previous);
}

void MainWindow::noteSpringPanUsed()
{
    if (springPan.active)
        springPan.used = true;
}

void MainWindow::tryFinishSpringLoadedPan()
{
    if (springPan.releasePending)
        endSpringLoadedPan();
}

void MainWindow::cancelSpringLoadedPan()
{
    springPan = SpringPanState{};
    springPanTimer.invalidate();
}

bool MainWindow::qualifiesForFocusReturn(QAbstractButton* button) const
{
    if (!button->isEnabled())
        return false;
    for (QObject* o = button; o; o = o->parent())
        if (qobject_cast<Toolbar*>(o))
            return false;
    if (button == workspaceToggle || button == exportButton)
        return true;
    return button->window() == this && isAncestorOf(button);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();

    // 1. A click or pen press while the pan key is held counts as using the pan.
    if (type == QEvent::MouseButtonPress || type == QEvent::TabletPress) {
        if (springPan.active)
            springPan.used = true;
    } else if (type == QEvent::MouseButtonRelease) {
        if (springPan.releasePending && QApplication::mouseButtons() == Qt::NoButton)
            endSpringLoadedPan();
    }

    // 2. Leaving the application ends the pan at once.
    if (type == QEvent::ApplicationStateChange && springPan.active &&
        QApplication::applicationState() != Qt::ApplicationActive) {
        if (springPan.used || springPanTimer.elapsed() >= kSpringPanHoldMs)
            springPan.used = true;
        endSpringLoadedPan();
    }

    // 2b. The releases of keys held for the motion drive go to whichever application takes the
    // keyboard: leaving lets go of them, or a turned head would stay turned.
    if (type == QEvent::ApplicationStateChange &&
        static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
            Qt::ApplicationActive)
        clearMotionKeys(Director::instance());

    // 3. After a click on a panel button of this window, the keys go back to the canvas.
    if (type == QEvent::MouseButtonRelease) {
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button && qualifiesForFocusReturn(button)) {
            QPointer<QAbstractButton> guarded(button);
            QTimer::singleShot(0, this, [this, guarded] {
                if (!guarded || guarded->isDown() || QApplication::activePopupWidget())
                    return;
                focusEditorSurface(Qt::MouseFocusReason);
            });
        }
    }

    // 3b. A number field of this window that lets go of the keys without handing them to another
    // widget (Return committed it, a scrub of it ended) gives them to the canvas: the next key,
    // Ctrl+Z say, then acts on the scene rather than on the field's text. Tab, a click elsewhere
    // or another window taking the keys leave them where they went.
    if (type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (auto* field = qobject_cast<NumericLineEdit*>(watched);
            field && field->window() == this && !QApplication::focusWidget() &&
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // After the field's own focus-out, which commits its value.
            QTimer::singleShot(0, this, [this] {
                if (QApplication::focusWidget() || QApplication::activeWindow() != this ||
                    QApplication::activePopupWidget())
                    return;
                focusEditorSurface(Qt::OtherFocusReason);
            });
        }
    }

    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);

    // 4. Keys that work wherever the focus is, and the pan key.
    if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
        if (tryHandleMotionKey(key) || tryHandleStopMotionFocusNudge(key) ||
            tryHandleStopMotionNumpadKey(key))
            return consume(event);
        // The window sees each key before the focused widget: the key-sequence editor is looked
        // for at the focus too, or Z pressed into a shortcut cell would start a pan.
        QObject* focused =
            watched && watched->isWidgetType() ? watched : QApplication::focusWidget();
        if (!QApplication::activePopupWidget() && !isTextEditingFocus(watched) &&
            !selfOrAncestor<QKeySequenceEdit>(focused) && isPanShortcutEvent(key)) {
            if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
                springPan.key = key->key();
                beginSpringLoadedPan();
            }
            return consume(event);
        }
    }

    // 5. Releasing the pan key ends the pan, also when the modifiers changed meanwhile, and also
    // when a click during the hold moved the focus into a field: the press was the pan's.
    if (type == QEvent::KeyRelease) {
        if (tryHandleMotionKey(key))
            return consume(event);
        const bool heldPanKey = springPan.active && key->key() == springPan.key;
        if (!key->isAutoRepeat() &&
            (heldPanKey || (!isTextEditingFocus(watched) && isPanShortcutEvent(key)))) {
            endSpringLoadedPan();
            return consume(event);
        }
    }

    // 6. Keys that stay with the focused editing widget rather than firing a shortcut.
    if (type == QEvent::ShortcutOverride) {
        // An open drop-down list takes its keys as overrides (Return chooses, Escape, F4 and
        // Alt+Down close it), and no window shortcut fires while it is open anyway.
        if (comboWithOpenPopup(watched))
            return QMainWindow::eventFilter(watched, event);
        if (isReturnKey(key->key()) && isTextEditingFocus(watched))
            return consume(event);
        if (isNavigationKey(key->key()) && watched) {
            if (QComboBox* combo = selfOrAncestor<QComboBox>(watched)) {
                if (combo->isEnabled() &&
                    (combo->hasFocus() || (combo->view() && combo->view()->isVisible())))
                    return consume(event);
            } else if (QAbstractItemView* view = selfOrAncestor<QAbstractItemView>(watched)) {
                if (view->isVisible() && view->isEnabled())
                    return consume(event);
            }
        }
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button && button->isEnabled() && button->hasFocus() &&
            (isReturnKey(key->key()) || key->key() == Qt::Key_Space))
            return consume(event);
        if (auto* slider = qobject_cast<QAbstractSlider*>(watched);
            slider && slider->isEnabled() && slider->hasFocus() && isNavigationKey(key->key()))
            return consume(event);
    }

    // 7. Ripple delete from anywhere but a text field, and Return on a focused button.
    if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
        const bool deleteKey = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace;
        // The window itself sees the key first: the field is the focus then.
        const bool textField = isTextEditingFocus(watched);
        if (deleteKey && (key->modifiers() & kCommandModifiers) == Qt::ShiftModifier &&
            !textField) {
            if (QAction* ripple = registeredCommand("ripple_delete")) {
                ripple->trigger();
                return consume(event);
            }
        }
        if (isReturnKey(key->key())) {
            // A segmented toggle moves on to its next segment by itself; a click would only
            // flip a checked state it does not use.
            if (auto* button = qobject_cast<QAbstractButton*>(watched);
                button && !qobject_cast<SegmentedToggle*>(button) && button->isEnabled() &&
                button->hasFocus()) {
                button->click();
                return consume(event);
            }
        }
    }

    return QMainWindow::eventFilter(watched, event);
}
