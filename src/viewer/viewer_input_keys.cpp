// Canvas keys, the tool eyedropper (Control with Alt samples the canvas colour into the active
// tool) and the brush overlay that replaces the cursor for the freehand tools.
#include "director/director.h"
#include "viewer/viewer.h"
#include "widgets/draw_brush_overlay.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace {

constexpr Qt::KeyboardModifiers kEyedropperKeys = Qt::ControlModifier | Qt::AltModifier;
constexpr Qt::KeyboardModifiers kEyedropperCheckedKeys =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isEyedropperTool(int tool)
{
    return tool == 4 || tool == 5 || tool == 11 || tool == 13 || tool == 15 || tool == 17;
}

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

bool Viewer::toolEyedropperModifierActive(Qt::KeyboardModifiers mods) const
{
    return director && isEyedropperTool(director->currentTool) &&
           (mods & kEyedropperCheckedKeys) == kEyedropperKeys;
}

bool Viewer::tryBeginToolEyedropper(const QPoint& widgetPos, Qt::KeyboardModifiers mods)
{
    if (paintPlaying || pickLocationMode || pointerPressed || penStrokeActive || ctrlLasso ||
        shiftLasso || toolEyedropperActive)
        return false;
    if (!toolEyedropperModifierActive(mods))
        return false;
    currentModifiers = static_cast<int>(mods);
    toolEyedropperActive = true;
    applyToolEyedropperAt(widgetPos);
    syncToolEyedropperCursor();
    return true;
}

void Viewer::applyToolEyedropperAt(const QPoint& widgetPos)
{
    const QColor color =
        sampleColorOverride ? sampleColorOverride(widgetPos) : sampleDisplayedColorAt(widgetPos);
    lastEyedropperColor = color;
    if (color.isValid())
        director->applyToolEyedropperColor(color);
}

void Viewer::endToolEyedropper()
{
    if (!toolEyedropperActive)
        return;
    toolEyedropperActive = false;
    swallowNextLeftPress = false;
    syncToolEyedropperCursor();
}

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
    eyedropperCursorShown = wanted;
    if (wanted) {
        refreshDrawBrushOverlay();
        setCursor(Qt::CrossCursor);
    } else {
        unsetCursor();
        refreshDrawBrushOverlay();
    }
}

bool Viewer::shouldShowDrawBrushOverlay() const
{
    if (paintPlaying || pickLocationMode || toolEyedropperActive || eyedropperCursorShown)
        return false;
    if (!underMouse() && !freehandHover)
        return false;
    return director && isFreehandTool(director->currentTool);
}

void Viewer::syncDrawBrushOverlayCursor(bool show)
{
    if (show) {
        if (!overlayCursorActive) {
            cursorBeforeOverlay = cursor();
            overlayCursorActive = true;
            setCursor(Qt::BlankCursor);
        }
        if (penDrivesFreehand) {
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
        if (!pickLocationMode)
            setCursor(cursorBeforeOverlay);
    }
    if (overrideCursorPushed) {
        QApplication::restoreOverrideCursor();
        overrideCursorPushed = false;
    }
}

void Viewer::refreshDrawBrushOverlay()
{
    if (!brushOverlay || paintInProgress || !director)
        return;
    const int tool = director->currentTool;
    const bool visible = shouldShowDrawBrushOverlay();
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

    double thickness = director->getThickness();
    if (!(thickness > 0.0))
        thickness = 2.0;
    double factor = 1.0;
    if (director->getDrawPressure() && (penStrokeActive || pointerPressed))
        factor = std::clamp(pointerPressure, 0.0, 1.0);
    const double radius = std::max(0.5, thickness * factor * 0.5);

    QPointF centre = scenePoint;
    bool snapShown = false;
    QPointF snapPoint;
    bool selfShown = false;
    if (tool == kDrawTool && drawSnapEnabled()) {
        if (penStrokeActive || pointerPressed) {
            snapShown = endSnapHit;
            snapPoint = endSnapPoint;
            selfShown = selfSnapHit;
        } else {
            const double r = drawSnapRadiusScene();
            const DrawingStrokeSnapHit hit = director->findSceneDrawingStrokeSnap(centre, r * r);
            if (hit.found) {
                centre = hit.point;
                snapShown = true;
                snapPoint = hit.point;
            }
        }
    }
    const bool straight = (tool == kDrawTool || tool == kBlobTool || tool == kPencilTool) &&
                          pointerPressed && straightLineMode();
    QColor color = director->profile(ToolSettingsGroup::DrawGroup).brush.color;
    if (tool == kBlobTool)
        color = director->profile(ToolSettingsGroup::BlobGroup).brush.fillGradient.primaryColor();
    brushOverlay->setPreview(true, canvasPointToWidget(centre), radius * effectiveZoom(),
                             tool == kEraserTool, color, false, QPointF(), straight,
                             canvasPointToWidget(drawGestureStartPoint()), tool == kWidthTool, {},
                             snapShown, canvasPointToWidget(snapPoint), selfShown,
                             canvasPointToWidget(selfSnapPoint));
    brushOverlay->repaint();
}

void Viewer::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier)) ||
        key == Qt::Key_Backtab) {
        focusNextPrevChild(key == Qt::Key_Tab);
        event->accept();
        return;
    }
    const Qt::KeyboardModifier own = modifierOfKey(key);
    if (own != Qt::NoModifier && !event->isAutoRepeat()) {
        currentModifiers = static_cast<int>(mergedModifiers(event->modifiers()) | own);
        syncToolEyedropperCursor();
    }
    QOpenGLWidget::keyPressEvent(event);
}

void Viewer::keyReleaseEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifier own = modifierOfKey(event->key());
    if (own != Qt::NoModifier && !event->isAutoRepeat()) {
        currentModifiers = static_cast<int>(mergedModifiers(event->modifiers()) & ~own);
        syncToolEyedropperCursor();
    }
    QOpenGLWidget::keyReleaseEvent(event);
}
