// Pointer routing of the canvas: who gets each press, move and release, in a fixed order.
#include "director/core/director.h"
#include "director/edit/layer_lock.h"
#include "director/undo/undo.h"
#include "drawing/drawing.h"
#include "geometry/utilities.h"
#include "stopmotion/motion_path_viewport.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "viewer/viewer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr Qt::KeyboardModifiers kRoutingModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// The exact and combined modifier flags the Director's handlers take.
struct InputModifierFlags
{
    bool controlOnly = false;
    bool altOnly = false;
    bool shiftOnly = false;
    bool shiftControl = false;
    bool altControl = false;
    bool shiftAlt = false;
    bool shiftAltControl = false;
};

InputModifierFlags inputModifierFlags(Qt::KeyboardModifiers mods)
{
    const Qt::KeyboardModifiers held = mods & kRoutingModifiers;
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool control = held.testFlag(Qt::ControlModifier);
    const bool alt = held.testFlag(Qt::AltModifier);
    InputModifierFlags flags;
    flags.controlOnly = held == Qt::ControlModifier;
    flags.altOnly = held == Qt::AltModifier;
    flags.shiftOnly = held == Qt::ShiftModifier;
    flags.shiftControl = shift && control;
    flags.altControl = alt && control;
    flags.shiftAlt = shift && alt;
    flags.shiftAltControl = shift && alt && control;
    return flags;
}

QPoint integerWidgetPos(const QMouseEvent* event)
{
    return event->position().toPoint();
}

// A real mouse (not a pen whose events the toolkit turned into mouse events).
bool comesFromMouse(const QMouseEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::Mouse;
}

} // namespace

bool Viewer::isFreehandTool(int tool)
{
    return tool == kDrawTool || tool == kEraserTool || tool == kBlobTool || tool == kSculptTool ||
           tool == kPencilTool || tool == kWidthTool;
}

Qt::KeyboardModifiers Viewer::mergedModifiers(Qt::KeyboardModifiers eventModifiers) const
{
    Qt::KeyboardModifiers mods = eventModifiers;
    if (director) {
        const ToolModifiers held = director->currentToolModifiers();
        if (held.control)
            mods |= Qt::ControlModifier;
        if (held.alt)
            mods |= Qt::AltModifier;
        if (held.shift)
            mods |= Qt::ShiftModifier;
    }
    return mods;
}

bool Viewer::canvasGatePasses() const
{
    if (!director)
        return false;
    const int layer = director->activeLayer;
    if (layer < 0 || layer >= static_cast<int>(director->layers.size()))
        return false;
    if (director->getBaseFrameAndOffset(director->playhead, layer, false).first < 0)
        return false;
    if (director->layers[static_cast<std::size_t>(layer)].locked)
        return false;
    return !director->isActiveCharacterPartLocked();
}

QPointF Viewer::eventScenePoint(const QPointF& widgetPos) const
{
    return translateClickPos(widgetPos - panOffset);
}

int Viewer::clipSwapDotHitTest(const QPointF& point) const
{
    const double radius = 12.0 / std::max(effectiveZoom(), 0.000001);
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < static_cast<int>(clipSwapDots.size()); ++i) {
        const double d =
            Utilities::getDistance(clipSwapDots[static_cast<std::size_t>(i)].position, point);
        if (d <= radius && (best < 0 || d <= bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void Viewer::startPickLocationMode()
{
    refreshDrawBrushOverlay();
    pickLocationMode = true;
    savedCursor = cursor();
    setCursor(Qt::CrossCursor);
    setFocus(Qt::OtherFocusReason);
}

void Viewer::cancelPickLocationMode()
{
    if (!pickLocationMode)
        return;
    pickLocationMode = false;
    setCursor(savedCursor);
    refreshDrawBrushOverlay();
}

// Pen samples drive the freehand tools while the pen is in use. Nothing on this platform
// reports the pen leaving, so the first event of a real mouse hands the tools back to it;
// otherwise the mouse would keep drawing at the pen's last point.
void Viewer::releasePenToMouse(const QMouseEvent* event)
{
    if (penDrivesFreehand && !penStrokeActive && comesFromMouse(event))
        penDrivesFreehand = false;
}

// The look offset of the generated eyes for a scene point on the look pad: the point's place in
// the pad's ellipse (at most on its rim) times the range.
QPointF Viewer::lookOffsetAt(const QPointF& point) const
{
    const double rx = lookPadRadii.x();
    const double ry = lookPadRadii.y();
    if (rx <= 1e-6 || ry <= 1e-6)
        return QPointF(0.0, 0.0);
    QPointF n((point.x() - lookPadCenter.x()) / rx, (point.y() - lookPadCenter.y()) / ry);
    const double length = std::hypot(n.x(), n.y());
    if (length > 1.0)
        n /= length;
    return QPointF(lookPadRange.x() * n.x(), lookPadRange.y() * n.y());
}

// Presses on an in-between frame never edit it: they select the background row there, pick a
// clip swap dot, or (tween bridge) make the frame a key first. True when the press goes on.
bool Viewer::routeInBetweenPress(const QPointF& p, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return false;
    const int tool = director->currentTool;
    const int frame = director->playhead;
    constexpr int kBackgroundRow = 3;
    constexpr int kTweenTool = 10;
    auto selectBackground = [&]() {
        director->selectPropKeyframe(kBackgroundRow, frame);
        repaintCanvas();
        return false;
    };
    // A figure pressed on a locked layer's in-between is not made a key: the press does nothing,
    // as every press on a locked layer.
    const bool locked = layerLocked(*director, director->activeLayer);
    if (director->scrubbing || director->tweenBridgeMode) {
        const bool hit = director->tweenBridgeHitTest(p);
        if (hit && locked && (tool == kTweenTool || director->tweenBridgeMode))
            return false;
        if (tool == kTweenTool && hit) {
            director->insertKeyframeAtTotalFrame(frame);
            director->setPlayheadAt(frame, false, false);
            return true;
        }
        if (director->tweenBridgeMode && hit) {
            director->newFrameAtPlayhead(false, false);
            return true;
        }
        return selectBackground();
    }
    if (tool == kMoveTool || tool == kEditTool || tool == kIkTool) {
        const int hit = clipSwapDotHitTest(p);
        if (hit >= 0) {
            const ClipSwapDot& dot = clipSwapDots[static_cast<std::size_t>(hit)];
            director->selectClipSwapSegment(dot.figureId, dot.segmentId);
            repaintCanvas();
            return false;
        }
        return selectBackground();
    }
    if (tool == kTweenTool && director->tweenBridgeHitTest(p)) {
        if (locked)
            return false;
        Undo& undo = Undo::instance();
        const quint64 before = undo.historySerial();
        director->insertKeyframeAtTotalFrame(frame);
        // A drag that follows blends the new key within the same step.
        if (undo.historySerial() != before)
            director->tweenBridgeKeySerial = undo.historySerial();
        director->setPlayheadAt(frame, false, false);
        return true;
    }
    return selectBackground();
}

bool Viewer::pressPassesCanvasGate(const QPointF& p, Qt::MouseButton button)
{
    director->tweenBridgeKeySerial = 0;
    if (director->onTweenFrame && !routeInBetweenPress(p, button))
        return false;
    const int layer = director->activeLayer;
    const bool layerOk =
        layer >= 0 && layer < static_cast<int>(director->layers.size()) &&
        director->getBaseFrameAndOffset(director->playhead, layer, false).first >= 0 &&
        !director->layers[static_cast<std::size_t>(layer)].locked;
    if (!layerOk)
        return false;
    if (!director->isActiveCharacterPartLocked())
        return true;
    // The move and clip handles tools may leave a locked part for a neighbour pressed on;
    // every other press, theirs on no neighbour included, is told why nothing happens.
    const int tool = director->currentTool;
    const int part = button == Qt::LeftButton && (tool == kMoveTool || tool == kClipHandlesTool)
                         ? director->hitTestCharacterNeighbor(p)
                         : -1;
    if (part >= 0) {
        director->activateCharacterPart(part);
        repaintCanvas();
    } else {
        emit director->transientStatusMessage(tr("This clip is locked."), 4000);
    }
    return false;
}

void Viewer::mousePressEvent(QMouseEvent* event)
{
    releasePenToMouse(event);
    const Qt::MouseButton button = event->button();
    if (swallowNextLeftPress && button == Qt::LeftButton) {
        swallowNextLeftPress = false;
        event->accept();
        return;
    }
    if (pickLocationMode && button == Qt::LeftButton) {
        pickLocationMode = false;
        setCursor(savedCursor);
        emit pickSignals().locationPicked(eventScenePoint(event->position()));
        event->accept();
        return;
    }
    if (penStrokeActive || tabletPanActive) {
        event->ignore();
        return;
    }
    ignoreNextRelease = false;
    if (paintPlaying || !director)
        return;
    if (auraHandleMousePress(event) || fxHandleMousePress(event))
        return;

    const QPointF p = eventScenePoint(event->position());
    if (button == Qt::LeftButton) {
        // What the person armed or pointed at on purpose comes first: a motion assignment, the
        // look pad, a test shot to dismiss or a focus point to pick. The timing-path tools, which
        // take any press while one of them is chosen, come after them. A press they do not take
        // makes Delete act on the canvas again.
        const auto leftByTimingPaths = [] {
            StopMotionHost::instance().deleteTarget = StopMotionHost::DeleteNothing;
        };
        if (director->tryMotionAssignAt(p)) {
            leftByTimingPaths();
            event->accept();
            return;
        }
        if (lookPadShown && lookPadRadii.x() > 0.0 && lookPadRadii.y() > 0.0 &&
            std::hypot((p.x() - lookPadCenter.x()) / lookPadRadii.x(),
                       (p.y() - lookPadCenter.y()) / lookPadRadii.y()) <= 1.0) {
            lookDragActive = true;
            director->previewLookOffset(director->activeLayer, lookPadFigureId, lookPadSegmentId,
                                        lookOffsetAt(p));
            leftByTimingPaths();
            event->accept();
            return;
        }
        if (stopMotionOverlay &&
            (stopMotionOverlay->handleTestShotDismissClick(event->position(), size()) ||
             stopMotionOverlay->handleFocusPickClick(p, cameraRect()))) {
            leftByTimingPaths();
            repaintCanvas();
            event->accept();
            return;
        }
        if (motionPathViewport && motionPathViewport->handleMousePress(event)) {
            event->accept();
            return;
        }
        leftByTimingPaths();
        if (tryBeginToolEyedropper(integerWidgetPos(event), mergedModifiers(event->modifiers()))) {
            event->accept();
            return;
        }
    }

    const int tool = director->currentTool;
    if (tool != kCameraTool && tool != kPanTool && button != Qt::MiddleButton &&
        !pressPassesCanvasGate(p, button)) {
        // A refused right press starts no drag: an earlier drag's flag would keep the menu's
        // point where that drag ended.
        if (button == Qt::RightButton)
            rightDragActive = false;
        return;
    }

    const Qt::KeyboardModifiers mods = mergedModifiers(event->modifiers());
    currentModifiers = static_cast<int>(mods);
    const InputModifierFlags flags = inputModifierFlags(mods);

    lastWidgetPos = integerWidgetPos(event);
    scenePoint = pressScenePoint = p;
    pressGlobalPos = event->globalPosition();
    rightDragDistance = 0.0;
    rightDragActive = false;

    const Qt::MouseButtons held = event->buttons();
    if (held == Qt::RightButton) {
        director->handleRightClick(scenePoint);
        repaintCanvas();
        pointerPressed = true;
        return;
    }
    if (held != Qt::LeftButton)
        return;

    if (isFreehandTool(tool)) {
        if (penStrokeActive)
            return;
        if (!director->canBeginFreehandStroke(tool, flags.controlOnly))
            return;
        pointerPressed = true;
        const double pressure = director->getDrawPressure() ? pointerPressure : 1.0;
        beginFreehandStroke(scenePoint, pressure, 0);
        if (tool == kEraserTool || tool == kSculptTool || tool == kWidthTool)
            repaintCanvas();
        return;
    }

    if (tool == kCameraTool) {
        // A hidden camera is painted at the centre, not where its keys put it: a drag from there
        // would write the distance from the centre over the key's offset.
        if (!director->viewerCameraVisible) {
            emit director->transientStatusMessage(tr("The camera is hidden."), 4000);
            return;
        }
        const QPointF pos = event->position();
        const QPoint ipos = pos.toPoint();
        if (cameraScaleHandleRect.contains(pos)) {
            cameraScaleDrag = true;
        } else if (cameraRotateHandleRect.contains(pos)) {
            cameraRotateDrag = true;
        } else if (resetCameraRect.contains(ipos)) {
            director->resetCameraPosition();
            cameraOffset = QPointF(0.0, 0.0);
            cameraScaleValue = 1.0;
            cameraRotation = 0.0;
            cameraZoom = 1.0;
            repaintCanvas();
        } else if (resetCameraScaleRect.contains(ipos)) {
            director->setCameraScale(1.0);
            cameraZoom = cameraScaleValue = 1.0;
            repaintCanvas();
        } else if (resetCameraRotationRect.contains(ipos)) {
            director->setCameraRotation(0.0);
            cameraRotation = 0.0;
            repaintCanvas();
        } else if (cameraControlsRect.contains(pos)) {
            // The control strip itself does nothing.
        } else if (flags.altControl) {
            director->clearCameraFrame(director->currentFrame != 0);
            repaintCanvas();
        } else if (flags.controlOnly) {
            cameraOffset = QPointF(0.0, 0.0);
            director->setCameraOffset(cameraOffset);
        } else {
            cameraMoveDrag = true;
        }
        cameraDragAnchor = scenePoint - cameraOffset;
        cameraPressOffset = cameraOffset;
        cameraPressScale = cameraScaleValue;
        cameraPressRotation = cameraRotation;
        return;
    }
    if (tool == kPanTool)
        return;

    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    const bool taken = director->handleMouseClick(
        scenePoint, flags.controlOnly, flags.altOnly, flags.shiftOnly, flags.shiftControl,
        flags.altControl, flags.shiftAlt, flags.shiftAltControl, false, doubleClick);
    const bool skinGuide = director->takeSkinGuideDoubleClick();
    // A double-click that reset a guide curve is done: selecting the segment's branch as well
    // would take the selection the guides are shown for.
    if (doubleClick && taken &&
        (skinGuide || director->resetBendIfMiddleHandleDoubleClick() ||
         director->selectActiveSegmentBranch())) {
        director->finishMouseRelease();
        repaintCanvas();
        pointerPressed = false;
        ignoreNextRelease = true;
        return;
    }
    if (!taken && (flags.controlOnly || flags.shiftOnly)) {
        // Nothing took the press: Shift or Control alone draws a lasso through the recorder.
        ctrlLasso = flags.controlOnly;
        shiftLasso = flags.shiftOnly;
        pointerPressed = true;
        drawing->liveFilterEnabled = false;
        drawing->setLiveStabilization(0, 0.0);
        drawing->leftButtonDown(scenePoint, 1.0, 0);
    }
    repaintCanvas();
    pointerPressed = true;
}

void Viewer::mouseMoveEvent(QMouseEvent* event)
{
    if (suppressMouseEventForTouchGesture(event))
        return;
    releasePenToMouse(event);
    if (QApplication::activePopupWidget())
        return;
    if (penStrokeActive || tabletPanActive) {
        event->ignore();
        return;
    }
    if (paintPlaying || !director)
        return;
    // The gestures pressed before the timing paths are offered the press keep its moves.
    if (lookDragActive && event->buttons().testFlag(Qt::LeftButton)) {
        director->previewLookOffset(director->activeLayer, lookPadFigureId, lookPadSegmentId,
                                    lookOffsetAt(eventScenePoint(event->position())));
        event->accept();
        return;
    }
    if (toolEyedropperActive && event->buttons().testFlag(Qt::LeftButton)) {
        event->accept();
        return;
    }
    if (motionPathViewport && motionPathViewport->handleMouseMove(event))
        return;
    if (fxHandleMouseMove(event) || auraHandleMouseMove(event))
        return;

    const Qt::KeyboardModifiers mods = mergedModifiers(event->modifiers());
    currentModifiers = static_cast<int>(mods);
    syncToolEyedropperCursor();

    const int tool = director->currentTool;
    const Qt::MouseButtons held = event->buttons();
    if (tool != kCameraTool && tool != kPanTool && held != Qt::MiddleButton &&
        (director->onTweenFrame || !canvasGatePasses()))
        return;

    const InputModifierFlags flags = inputModifierFlags(mods);
    const QPoint pos = integerWidgetPos(event);
    const QPoint delta = pos - lastWidgetPos;
    const bool freehand = isFreehandTool(tool);

    const bool pointerFollowed = !(penDrivesFreehand && freehand);
    if (pointerFollowed) {
        scenePoint = eventScenePoint(event->position());
        pointerPressure = 1.0;
        freehandHover = freehand;
    }

    if (!pointerPressed &&
        ((held == Qt::LeftButton && tool == kPanTool) || held == Qt::MiddleButton)) {
        applyCanvasPanDelta(QPointF(delta));
        lastWidgetPos = pos;
        return;
    }

    if (held == Qt::LeftButton) {
        if (freehand) {
            if (pointerPressed) {
                continueFreehandStroke(scenePoint, pointerPressure, 0);
                repaintCanvas();
            } else if (delta != QPoint(0, 0)) {
                director->handleMouseMove(scenePoint, flags.shiftOnly, flags.controlOnly,
                                          flags.shiftAlt, flags.shiftAltControl, false);
                repaintCanvas();
            }
        } else if (tool == kCameraTool) {
            const double x = event->position().x();
            if (cameraScaleDrag) {
                cameraScaleValue = std::clamp(x - (width() * 0.5 - 180.0), 1.0, 360.0);
                cameraZoom = cameraScaleValue < 1.00001
                                 ? 1.0
                                 : std::pow(std::min(1.0064, 1.0 + 0.001 * cameraScaleValue),
                                            cameraScaleValue);
                repaintCanvas();
            } else if (cameraRotateDrag) {
                const double r = std::clamp(x - width() * 0.5, -180.0, 180.0);
                cameraRotation = std::abs(r) < 2.0 ? 0.0 : r;
                repaintCanvas();
            } else if (cameraControlsRect.contains(event->position())) {
                // Over the control strip nothing moves.
            } else if (cameraMoveDrag && !cameraViewActive()) {
                cameraOffset = eventScenePoint(event->position()) - cameraDragAnchor;
                repaintCanvas();
            }
        } else {
            if ((ctrlLasso || shiftLasso) && pointerPressed) {
                continueFreehandStroke(scenePoint, pointerPressure, 0);
            } else if (delta != QPoint(0, 0)) {
                director->handleMouseMove(scenePoint, flags.shiftOnly, flags.controlOnly,
                                          flags.shiftAlt, flags.shiftAltControl, false);
            }
            repaintCanvas();
        }
    } else if (held == Qt::RightButton) {
        rightDragDistance = Utilities::getDistance(pressScenePoint, scenePoint);
        if (!rightDragActive && rightDragDistance * effectiveZoom() > 8.0)
            rightDragActive = true;
        if (rightDragActive && delta != QPoint(0, 0)) {
            if (director->selectedFigures.empty()) {
                applyCanvasPanDelta(QPointF(delta));
            } else {
                director->handleRightMove(scenePoint, flags.shiftOnly);
                repaintCanvas();
            }
        }
    } else {
        if (freehand && pointerFollowed)
            refreshDrawBrushOverlay();
        if (tool == kCameraTool)
            setCameraResetHovered(resetCameraRect.contains(pos));
        if (tool == kPenTool) {
            director->handleMouseMove(scenePoint, flags.shiftOnly, flags.controlOnly,
                                      flags.shiftAlt, flags.shiftAltControl, false);
            repaintCanvas();
        }
    }
    lastWidgetPos = pos;
}

void Viewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (penStrokeActive || tabletPanActive) {
        event->ignore();
        return;
    }
    if (ignoreNextRelease) {
        ignoreNextRelease = false;
        event->ignore();
        return;
    }
    const Qt::MouseButton button = event->button();
    if (toolEyedropperActive && button == Qt::LeftButton) {
        endToolEyedropper();
        event->accept();
        return;
    }
    if (auraHandleMouseRelease(event) || fxHandleMouseRelease(event))
        return;
    if (!director)
        return;
    if (paintPlaying) {
        // Playback started during the gesture: it ends here without acting, so that nothing
        // stays armed for the next press.
        if (lookDragActive) {
            lookDragActive = false;
            director->clearLookPreview();
        }
        // The Director's press and the tool's drag end too: a press left open would take the
        // next click for a second press, and the pen's handles would follow the bare pointer.
        if (button == Qt::LeftButton)
            director->handleMouseRelease(eventScenePoint(event->position()), false, false, false,
                                         false);
        if (motionPathViewport)
            motionPathViewport->endDrag();
        endPointerGesture();
        return;
    }
    if (lookDragActive && button == Qt::LeftButton) {
        lookDragActive = false;
        director->setLookOffsetAtPlayhead(director->activeLayer, lookPadFigureId, lookPadSegmentId,
                                          lookOffsetAt(eventScenePoint(event->position())));
        event->accept();
        return;
    }
    if (motionPathViewport && motionPathViewport->handleMouseRelease(event)) {
        event->accept();
        return;
    }

    const int tool = director->currentTool;
    if (tool != kCameraTool && tool != kPanTool && button != Qt::MiddleButton &&
        (director->onTweenFrame || !canvasGatePasses())) {
        // The canvas stopped taking input during the drag (the playhead stepped onto an
        // in-between frame, say): the release commits nothing, but the gesture still ends, or the
        // next press would be swallowed as a second one and a right drag would keep playback
        // refused.
        if (button == Qt::LeftButton && (director->mousePressed || director->pressConsumed))
            director->finishMouseRelease();
        if (button == Qt::RightButton && pointerPressed) {
            rightDragActive = false;
            director->rightDragging = false;
            director->slidePointDrag = false;
            director->dragEnabled = true;
            director->dropPendingUndo();
        }
        endPointerGesture();
        return;
    }

    const Qt::KeyboardModifiers mods = mergedModifiers(Qt::NoModifier);
    currentModifiers = static_cast<int>(mods);
    const InputModifierFlags flags = inputModifierFlags(mods);

    const bool panRelease = !pointerPressed && ((button == Qt::LeftButton && tool == kPanTool) ||
                                                event->buttons().testFlag(Qt::MiddleButton));
    if (!panRelease) {
        if (button == Qt::RightButton) {
            scenePoint = eventScenePoint(event->position());
            rightDragDistance = Utilities::getDistance(pressScenePoint, scenePoint);
            if (rightDragActive) {
                director->handleRightRelease(scenePoint);
            } else {
                pointerPressed = false;
                rightDragActive = false;
                director->rightDragging = false;
                director->handleContextClick(pressScenePoint, pressGlobalPos);
            }
            twoFingerTouch = false;
            ignoreNextRelease = false;
        }
        if (button == Qt::LeftButton && tool == kCameraTool) {
            // A click that moved nothing records nothing.
            if (cameraScaleDrag && cameraScaleValue != cameraPressScale)
                director->setCameraScale(cameraScaleValue);
            else if (cameraRotateDrag && cameraRotation != cameraPressRotation)
                director->setCameraRotation(cameraRotation);
            else if (cameraMoveDrag && cameraOffset != cameraPressOffset)
                director->setCameraOffset(cameraOffset);
        }
    }
    // A pan release skips the right button and the camera but still ends the gesture below.
    {
        const bool lasso = ctrlLasso || shiftLasso;
        if ((isFreehandTool(tool) || lasso) && pointerPressed && button == Qt::LeftButton) {
            scenePoint = eventScenePoint(event->position());
            if (lasso) {
                drawing->leftButtonUp(scenePoint, pointerPressure, director->getDrawPressure(), 0);
                drawing->simplifyPoints(20.0);
                director->freehandSelect(drawing->points, shiftLasso);
            } else {
                finalizeFreehandStroke(scenePoint, pointerPressure, 0);
            }
            if (lasso || (tool != kEraserTool && tool != kSculptTool && tool != kWidthTool)) {
                drawing->clearPoints();
                invalidateLiveInkPreviewGlCache();
            }
            repaintCanvas();
        } else if (button == Qt::LeftButton) {
            scenePoint = eventScenePoint(event->position());
            director->handleMouseRelease(scenePoint, flags.controlOnly, flags.altControl,
                                         flags.shiftControl, false);
            repaintCanvas();
        }
    }

    endPointerGesture();
}

void Viewer::endPointerGesture()
{
    pointerPressed = false;
    cameraMoveDrag = cameraRotateDrag = cameraScaleDrag = false;
    drawing->clearPoints();
    invalidateLiveInkPreviewGlCache();
    ctrlLasso = shiftLasso = false;
    if (!onionSettled) {
        onionSettled = true;
        invalidateOnions();
        repaintCanvas();
    }
}

void Viewer::contextMenuEvent(QContextMenuEvent* event)
{
    lastWidgetPos = event->pos();
    if (!rightDragActive)
        scenePoint = eventScenePoint(QPointF(event->pos()));
}

void Viewer::enterEvent(QEnterEvent* event)
{
    currentModifiers = static_cast<int>(mergedModifiers(Qt::NoModifier));
    syncToolEyedropperCursor();
    if (director && isFreehandTool(director->currentTool)) {
        freehandHover = true;
        refreshDrawBrushOverlay();
    }
    QOpenGLWidget::enterEvent(event);
}

void Viewer::setCameraResetHovered(bool hovered)
{
    if (hovered == cameraResetHovered)
        return;
    cameraResetHovered = hovered;
    repaintCanvas();
}

void Viewer::leaveEvent(QEvent* event)
{
    setCameraResetHovered(false);
    if (eyedropperCursorShown && !toolEyedropperActive) {
        eyedropperCursorShown = false;
        unsetCursor();
    }
    if (!penDrivesFreehand) {
        freehandHover = false;
        refreshDrawBrushOverlay();
    }
    // A handle drag goes on outside the canvas (the widget keeps the mouse): it keeps its cursor
    // and its hover until the release.
    if (!fxHandleDrag.active && !auraHandleDrag.active) {
        if (hoveredFxHandle.emitterId >= 0) {
            hoveredFxHandle = HoveredFxHandle{};
            repaintCanvas();
        }
        clearFxHandleCursor();
    }
    QOpenGLWidget::leaveEvent(event);
}

void Viewer::focusInEvent(QFocusEvent* event)
{
    QOpenGLWidget::focusInEvent(event);
    repaintCanvas();
}

void Viewer::focusOutEvent(QFocusEvent* event)
{
    QOpenGLWidget::focusOutEvent(event);
    repaintCanvas();
}
