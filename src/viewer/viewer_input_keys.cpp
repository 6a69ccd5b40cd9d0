// Canvas keys, the tool eyedropper (Control with Alt samples the canvas colour into the active
// tool) and the brush overlay that replaces the cursor for the freehand tools.
#include "director/core/director.h"
#include "viewer/viewer.h"

#include "tools/pen_tool.h"
#include "widgets/draw_brush_overlay.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

// The eyedropper needs both of these held, and neither alone is enough.
constexpr Qt::KeyboardModifiers kEyedropperKeys = Qt::ControlModifier | Qt::AltModifier;
// Shift and Meta are in the mask so that holding either one as well rules the eyedropper out. Bits
// outside it, such as the keypad flag, are ignored.
constexpr Qt::KeyboardModifiers kEyedropperCheckedKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The width tool's overlay waits this long after a refresh before the next one.
constexpr qint64 kOverlayRefreshIntervalMs = 15;
// One more than the interval, because the throttle test uses <=. A refresh asked for 5 ms after
// the last one runs at about 21 ms, which passes the 15 ms test instead of being put off again.
constexpr int kOverlayRefreshDelayMs = 16;

// Raw tool numbers, compared with director->currentTool; the list has to be changed together with
// that numbering.
bool isEyedropperTool(int tool)
{
    return tool == 4 || tool == 5 || tool == 11 || tool == 13 || tool == 15 || tool == 17;
}

// Gives NoModifier for every other key, which the key handlers use as their test for "not a
// modifier key".
Qt::KeyboardModifier modifierOfKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

Qt::KeyboardModifiers Viewer::currentStrokeModifiers() const
{
    return mergedModifiers(Qt::KeyboardModifiers(currentModifiers));
}

// Control+Alt+Shift keeps three bits after masking and fails the comparison, while Control+Alt
// with the keypad flag still passes. False without a director.
bool Viewer::toolEyedropperModifierActive(Qt::KeyboardModifiers mods) const
{
    return director && isEyedropperTool(director->currentTool) &&
           (mods & kEyedropperCheckedKeys) == kEyedropperKeys;
}

// Returns true when the press has been used up as a colour sample. A press is refused while any
// other gesture, playback or location pick is running, so sampling never starts in the middle of a
// stroke.
bool Viewer::tryBeginToolEyedropper(const QPoint& widgetPos, Qt::KeyboardModifiers mods)
{
    if (paintPlaying || pickLocationMode || pointerPressed || penStrokeActive || ctrlLasso ||
        shiftLasso || toolEyedropperActive)
        return false;
    if (!toolEyedropperModifierActive(mods))
        return false;
    // Stored so that the cursor check made when sampling ends judges by the same keys.
    currentModifiers = static_cast<int>(mods);
    toolEyedropperActive = true;
    applyToolEyedropperAt(widgetPos);
    syncToolEyedropperCursor();
    return true;
}

// Uses director unchecked. The paths that start a sampling have passed
// toolEyedropperModifierActive, which is false without a director.
void Viewer::applyToolEyedropperAt(const QPoint& widgetPos)
{
    const QColor color =
        sampleColorOverride ? sampleColorOverride(widgetPos) : sampleDisplayedColorAt(widgetPos);
    // Recorded even when invalid, though only a valid colour reaches the tool.
    lastEyedropperColor = color;
    if (color.isValid())
        director->applyToolEyedropperColor(color);
}

void Viewer::endToolEyedropper()
{
    if (!toolEyedropperActive)
        return;
    // Cleared before the cursor sync, which then decides by the keys alone: with Control and Alt
    // still held and no button down, the crosshair stays.
    toolEyedropperActive = false;
    swallowNextLeftPress = false;
    syncToolEyedropperCursor();
}

// Decides from the current state whether the crosshair belongs on the canvas and acts only on a
// change, so it can be called on every move or key event. Playback and location picking rule it
// out, an active sampling forces it, and otherwise the held keys decide while nothing is pressed.
void Viewer::syncToolEyedropperCursor()
{
    bool wanted = false;
    if (paintPlaying || pickLocationMode)
        wanted = false;
    else if (toolEyedropperActive)
        wanted = true;
    else if (!pointerPressed && !penStrokeActive)
        wanted = toolEyedropperModifierActive(currentStrokeModifiers());
    if (wanted == eyedropperCursorShown)
        return;
    // Set before the refresh below, because shouldShowDrawBrushOverlay reads it and hides the
    // brush circle while it is true.
    eyedropperCursorShown = wanted;
    if (wanted) {
        // The overlay goes first: hiding it puts back the cursor it had saved, which would
        // overwrite a crosshair set earlier.
        refreshDrawBrushOverlay();
        setCursor(Qt::CrossCursor);
    } else {
        // The reverse order here, so that an overlay coming back saves the default cursor and not
        // the crosshair.
        unsetCursor();
        refreshDrawBrushOverlay();
    }
}

bool Viewer::shouldShowDrawBrushOverlay() const
{
    if (paintPlaying || pickLocationMode || toolEyedropperActive || eyedropperCursorShown)
        return false;
    // A hovering pen counts through freehandHover even when Qt does not report the mouse over the
    // widget.
    if (!underMouse() && !freehandHover)
        return false;
    return director && isFreehandTool(director->currentTool);
}

// Keeps two independent cursor changes in balance: the widget's own blank cursor, and an
// application-wide override pushed only while a pen drives the tool. Each has a flag, so repeated
// calls with the same argument change nothing.
void Viewer::syncDrawBrushOverlayCursor(bool show)
{
    if (show) {
        if (!overlayCursorActive) {
            // Saved only on the first call of a run; a later save would store the blank cursor and
            // lose the real one.
            cursorBeforeOverlay = cursor();
            overlayCursorActive = true;
            setCursor(Qt::BlankCursor);
        }
        if (penDrivesFreehand) {
            // Override cursors form a stack in QApplication, so each push needs exactly one
            // restore. This flag guarantees that.
            if (!overrideCursorPushed) {
                QApplication::setOverrideCursor(Qt::BlankCursor);
                overrideCursorPushed = true;
            }
        } else if (overrideCursorPushed) {
            QApplication::restoreOverrideCursor();
            overrideCursorPushed = false;
        }
        return;
    }
    if (overlayCursorActive) {
        overlayCursorActive = false;
        // During a location pick the current cursor is left alone, not replaced with the saved
        // one.
        if (!pickLocationMode)
            setCursor(cursorBeforeOverlay);
    }
    if (overrideCursorPushed) {
        QApplication::restoreOverrideCursor();
        overrideCursorPushed = false;
    }
}

// Recomputes the whole brush preview from the current tool, pointer and modifier state and hands
// it to the overlay. It does nothing during a paint, and for the width tool it may put the work
// off to a timer.
void Viewer::refreshDrawBrushOverlay()
{
    if (!brushOverlay || paintInProgress || !director)
        return;
    const int tool = director->currentTool;
    if (tool == kWidthTool) {
        if (overlayThrottle.isValid() && overlayThrottle.elapsed() <= kOverlayRefreshIntervalMs) {
            // Requests arriving inside the interval collapse into one delayed refresh, so the last
            // pointer position is still shown once the pointer stops.
            if (!overlayRefreshScheduled) {
                overlayRefreshScheduled = true;
                if (!overlayRefreshTimer) {
                    overlayRefreshTimer = new ClockTimer(this);
                    overlayRefreshTimer->setSingleShot(true);
                    connect(overlayRefreshTimer, &ClockTimer::timeout, this, [this]() {
                        // Cleared before the call, so that a refresh that is throttled again can
                        // schedule another.
                        overlayRefreshScheduled = false;
                        refreshDrawBrushOverlay();
                    });
                }
                overlayRefreshTimer->start(kOverlayRefreshDelayMs);
            }
            return;
        }
        overlayThrottle.start();
    }
    const bool visible = shouldShowDrawBrushOverlay();
    // Must come before the cursor sync, which then removes the application-wide override after a
    // switch away from a freehand tool.
    if (!isFreehandTool(tool))
        penDrivesFreehand = false;
    syncDrawBrushOverlayCursor(visible);
    if (!visible) {
        brushOverlay->hide();
        return;
    }
    if (brushOverlay->geometry() != rect())
        brushOverlay->setGeometry(rect());
    brushOverlay->raise();
    brushOverlay->show();

    const bool pressed = penStrokeActive || pointerPressed;
    const double widthScale = director->liveDrawingStrokePreviewWidthScale();
    double radius = 0.5;
    double guideSize = 0.5;
    if (tool == kWidthTool) {
        double size = director->widthThickness;
        // Written as a negated test so that NaN takes the default too, as well as zero and
        // negative sizes.
        if (!(size > 0.0))
            size = 2.0;
        // The circle takes half the size, the guide all of it: a thickness of 20 at scale 1.5
        // gives radius 15 and guide size 30.
        radius = std::max(0.5, 0.5 * size * widthScale);
        guideSize = std::max(0.5, std::max(size, 1.0) * widthScale);
    } else {
        double thickness = tool == kEraserTool   ? director->eraserThickness
                           : tool == kSculptTool ? director->sculptThickness
                                                 : director->getThickness();
        if (!(thickness > 0.0))
            thickness = 2.0;
        double factor = 1.0;
        // Pressure shrinks the circle only during a stroke; a hovering pointer shows the full
        // size. Thickness 10 at scale 1 and pressure 0.4 gives radius 2, and the radius never
        // drops below 0.5 scene units.
        if (director->getDrawPressure() &&
            (penStrokeActive || (pointerPressed && isFreehandTool(tool))))
            factor = std::clamp(pointerPressure, 0.0, 1.0);
        radius = std::max(0.5, thickness * widthScale * factor * 0.5);
    }

    Qt::KeyboardModifiers held = currentStrokeModifiers();
    bool straight = false;
    // Only the eraser shows its straight line: the drawing tools' own preview shows their ink,
    // and a guide to the raw pointer would leave it where the angle-snapped ink does not go.
    if (tool == kEraserTool && pointerPressed)
        straight = eraserStraightLine ||
                   (held.testFlag(Qt::ShiftModifier) && !held.testFlag(Qt::AltModifier));
    // The eraser's key handling returns before currentModifiers is updated, so these flags stand
    // in for Shift and Control in the snap test below.
    if (eraserStraightLine) {
        held |= Qt::ShiftModifier;
        if (eraserAngleSnap)
            held |= Qt::ControlModifier;
    }
    QPointF centre = scenePoint;
    if (tool == kEraserTool && straight && held.testFlag(Qt::ShiftModifier) &&
        held.testFlag(Qt::ControlModifier))
        centre = snapTo15Degrees(pressScenePoint, centre);

    bool snapShown = false;
    QPointF snapPoint;
    bool selfShown = false;
    if (tool == kDrawTool && drawSnapEnabled()) {
        // During a stroke the hit already stored for its end is shown. Only a hovering pointer
        // searches the scene, and a hit there also moves the circle onto the snap point.
        if (pressed) {
            snapShown = endSnapHit;
            snapPoint = endSnapPoint;
            selfShown = selfSnapHit;
        } else {
            const double r = drawSnapRadiusScene();
            // The search takes the squared radius: 6 scene units are passed as 36.
            const DrawingStrokeSnapHit hit = director->findSceneDrawingStrokeSnap(centre, r * r);
            if (hit.found) {
                centre = hit.point;
                snapShown = true;
                snapPoint = hit.point;
            }
        }
    }
    // The colour the tool draws with: the pencil, the pen and the draw tool each keep their own.
    QColor color = director->activeProfile().brush.color;
    if (tool == kBlobTool)
        color = director->profile(ToolSettingsGroup::BlobGroup).brush.fillGradient.primaryColor();

    // The eraser's string stabiliser trails the pointer; its point shows where the dabs land.
    bool trailShown = false;
    QPointF trailPoint;
    // The point is left out when it coincides with the pointer, and for a straight line, which has
    // its own guide.
    if (tool == kEraserTool && !straight && director->eraserGestureActive &&
        director->eraserStabilization > 0 && director->eraserStabilizer.active &&
        !(director->eraserStabilizer.position == scenePoint)) {
        trailShown = true;
        trailPoint = director->eraserStabilizer.position;
    }
    QList<QPointF> widthOutline;
    if (tool == kWidthTool) {
        std::vector<QPointF> polyline;
        QPointF anchor;
        // The outline alone is the guide's path; the anchor on the stroke is where the circle
        // shows (appended to the path it drew a chord from the section's end back to its middle).
        if (director->sculptWidthOverlayGeometry(centre, guideSize, polyline, anchor)) {
            // The geometry comes back in scene coordinates, while the overlay draws in widget
            // coordinates. If the call fails, the outline stays empty and the circle stays at the
            // pointer.
            for (const QPointF& point : polyline)
                widthOutline.append(canvasPointToWidget(point));
            centre = anchor;
        }
    }
    // The radius is scaled by the zoom to widget pixels: 0.5 at zoom 4 becomes 2. Points whose
    // flag is false are passed all the same and carry no meaning.
    brushOverlay->setPreview(
        true, canvasPointToWidget(centre), radius * effectiveZoom(), tool == kEraserTool, color,
        trailShown, canvasPointToWidget(trailPoint), straight, canvasPointToWidget(pressScenePoint),
        tool == kWidthTool, widthOutline, snapShown, canvasPointToWidget(snapPoint), selfShown,
        canvasPointToWidget(selfSnapPoint));
    // Paints at once; update() would wait for the event loop and let the circle lag behind the
    // pointer.
    brushOverlay->repaint();
}

void Viewer::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Tab moves the focus forward and Backtab moves it back, before any tool sees the key.
    if ((key == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier)) ||
        key == Qt::Key_Backtab) {
        focusNextPrevChild(key == Qt::Key_Tab);
        event->accept();
        return;
    }
    // The canvas claims Escape from the window (ShortcutOverride) only for a segment pick or a
    // selected emitter, so those come before the tools: otherwise the pen, which takes every
    // Escape, would keep the pick running and the emitter selected however often it is pressed.
    if (key == Qt::Key_Escape) {
        if (auraSegmentPickActive || clipWindowPickActive) {
            cancelAuraSegmentPick();
            cancelClipWindowPick();
            event->accept();
            return;
        }
        if (deselectEmitterOnEscape()) {
            event->accept();
            return;
        }
    }
    const int tool = director ? director->currentTool : -1;
    // When there is no ink gesture to cancel, Escape goes on to the handling below.
    if (key == Qt::Key_Escape && (tool == kDrawTool || tool == kBlobTool || tool == kPencilTool) &&
        director->cancelDrawingInkGesture()) {
        repaintCanvas();
        event->accept();
        return;
    }
    // Shift and Alt come back as false even when the pen has used them, so they still reach the
    // modifier tracking below.
    if (tool == kPenTool && handlePenToolKey(event, true))
        return;
    // Only during an eraser drag; auto-repeat is skipped because a held key has already made its
    // change.
    if (tool == kEraserTool && pointerPressed && !event->isAutoRepeat()) {
        if (key == Qt::Key_Control) {
            eraserKeyBits |= kEraserControlBit;
            // Control snaps the angle only if a straight line is already on.
            eraserAngleSnap = eraserStraightLine;
            refreshDrawBrushOverlay();
            event->accept();
            return;
        }
        if (key == Qt::Key_Shift) {
            eraserKeyBits |= kEraserShiftBit;
            eraserStraightLine = true;
            refreshDrawBrushOverlay();
            event->accept();
            return;
        }
    }
    const Qt::KeyboardModifier own = modifierOfKey(key);
    if (own != Qt::NoModifier && !event->isAutoRepeat()) {
        // event->modifiers() may not yet include the key being pressed, so its own bit is added.
        // Pressing Alt with Control held gives both at once, and the crosshair appears without a
        // pointer move.
        currentModifiers = static_cast<int>(mergedModifiers(event->modifiers()) | own);
        syncToolEyedropperCursor();
    }
    QOpenGLWidget::keyPressEvent(event);
}

void Viewer::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    const int tool = director ? director->currentTool : -1;
    // The result can be ignored, since a release is never consumed there.
    if (tool == kPenTool)
        handlePenToolKey(event, false);
    if (tool == kEraserTool && pointerPressed && !event->isAutoRepeat()) {
        if (key == Qt::Key_Control) {
            eraserKeyBits &= static_cast<quint8>(~kEraserControlBit);
            eraserAngleSnap = false;
            refreshDrawBrushOverlay();
            event->accept();
            return;
        }
        if (key == Qt::Key_Shift) {
            // Letting Shift go erases the straight line drawn so far.
            commitEraserStraightStroke(scenePoint, std::max(pointerPressure, strokePeakPressure));
            eraserKeyBits &= static_cast<quint8>(~kEraserShiftBit);
            refreshDrawBrushOverlay();
            event->accept();
            return;
        }
    }
    const Qt::KeyboardModifier own = modifierOfKey(key);
    if (own != Qt::NoModifier && !event->isAutoRepeat()) {
        // The mirror of the press: the event may still report the key being let go, so its bit is
        // removed.
        currentModifiers = static_cast<int>(mergedModifiers(event->modifiers()) & ~own);
        syncToolEyedropperCursor();
    }
    QOpenGLWidget::keyReleaseEvent(event);
}

// Returns true only when the pen tool has used the key up and accepted the event; false lets the
// caller carry on with it.
bool Viewer::handlePenToolKey(QKeyEvent* event, bool pressed)
{
    PenTool* pen = director ? director->penTool() : nullptr;
    if (!pen)
        return false;
    const int key = event->key();
    const bool repeat = event->isAutoRepeat();
    // Shift and Alt change the preview at once, without waiting for the pointer to move.
    if ((key == Qt::Key_Shift || key == Qt::Key_Alt) && !repeat && !pen->anchors.empty()) {
        // Only the key of this event is overwritten; the other modifiers keep the director's
        // current state.
        ToolModifiers mods = director->currentToolModifiers();
        (key == Qt::Key_Shift ? mods.shift : mods.alt) = pressed;
        pen->syncModifierPreview(mods);
        repaintCanvas();
        return false; // the modifier is still tracked by the canvas
    }
    if (!pressed)
        return false;
    if (key == Qt::Key_Escape) {
        director->cancelPenStroke();
        repaintCanvas();
        event->accept();
        return true;
    }
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !repeat) {
        // With no anchor to remove, the key is left for the canvas's usual handling.
        if (!pen->removeLastAnchor())
            return false;
        repaintCanvas();
        event->accept();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !repeat) {
        director->finishPenStroke();
        repaintCanvas();
        event->accept();
        return true;
    }
    return false;
}
