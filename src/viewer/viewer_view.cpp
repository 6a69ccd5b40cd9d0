// The view transform of the canvas and everything that moves it: fitting, zoom steps, actual
// size, wheel and trackpad, panning (also with a pen), rotation, resizes and the preview
// switches.
#include "viewer/viewer.h"

#include "capture/stop_motion.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "widgets/draw_brush_overlay.h"

#include <QCursor>
#include <QResizeEvent>
#include <QTimer>
#include <QTransform>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDegreesPerRadian = 57.295779513;
constexpr double kZoomStep = 0.1;
constexpr double kRotationStep = 15.0;

// The angle in (-180, 180], with angles within 0.05 of 0 taken as 0.
double normalizedViewRotation(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a > 180.0)
        a -= 360.0;
    if (a <= -180.0)
        a += 360.0;
    if (std::abs(a) < 0.05)
        a = 0.0;
    return a;
}

// A zoom step lowers the zoom to the floor at most; a zoom already below it stays.
double flooredZoom(double requested, double current)
{
    return std::max(requested, std::min(current, Viewer::kMinimumZoom));
}

} // namespace

double Viewer::effectiveZoom() const
{
    return cameraViewActive() ? zoom * cameraZoom : zoom;
}

double Viewer::appliedViewRotation() const
{
    if (cameraViewActive() || paintPlaying || previewFrameShown || renderingToImage ||
        renderingThumbnail)
        return 0.0;
    return viewRotation;
}

bool Viewer::stopMotionFlipApplies() const
{
    return StopMotionSession::instance().isWorkspaceActive() &&
           StopMotionHost::instance().flipHoriz();
}

namespace {

// The camera's turn, scale and offset as the view applies them: the identity unless the view
// looks through the camera.
struct ViewCamera
{
    double rotation = 0.0;
    double scale = 1.0;
    QPointF offset;
};

ViewCamera viewCameraOf(bool active, double rotation, double scale, QPointF offset)
{
    return active ? ViewCamera{rotation, scale, offset} : ViewCamera{};
}

} // namespace

QPointF Viewer::translateClickPos(const QPointF& p) const
{
    const ViewCamera cam =
        viewCameraOf(cameraViewActive(), cameraRotation, cameraZoom, cameraOffset);
    const double a = cam.rotation - appliedViewRotation();
    QPointF v = p - QPointF(widgetWidth / 2, widgetHeight / 2);
    if (a != 0.0)
        v = Utilities::rotatePoint(a / kDegreesPerRadian, v);
    const double d = cam.scale * zoom;
    if (d != 0.0)
        v /= d;
    QPointF result = cam.offset + v;
    if (stopMotionFlipApplies())
        result.setX(-result.x());
    return result;
}

QPointF Viewer::canvasPointToWidget(const QPointF& scenePoint) const
{
    const ViewCamera cam =
        viewCameraOf(cameraViewActive(), cameraRotation, cameraZoom, cameraOffset);
    QPointF v = scenePoint;
    if (stopMotionFlipApplies())
        v.setX(-v.x());
    v = (v - cam.offset) * (cam.scale * zoom);
    const double a = appliedViewRotation() - cam.rotation;
    if (a != 0.0)
        v = Utilities::rotatePoint(a / kDegreesPerRadian, v);
    return origin + v;
}

double Viewer::canvasLengthToWidget(double sceneLength) const
{
    return sceneLength * effectiveZoom();
}

double Viewer::sceneLengthFromScreenPixels(double px) const
{
    return px / std::max(effectiveZoom(), 0.000001);
}

double Viewer::currentPointerSceneScale() const
{
    return std::max(effectiveZoom(), 0.001);
}

void Viewer::setOriginAndScale()
{
    origin = QPointF(widgetWidth / 2, widgetHeight / 2) + panOffset;
    quantizedZoom = double(int(zoom * m_sceneWidth)) / m_sceneWidth;
    refreshDrawBrushOverlay();
}

void Viewer::getScale()
{
    const QRect r = rect();
    widgetWidth = r.right() - r.left() + 1;
    widgetHeight = r.bottom() - r.top() + 1;
    const double availW = widgetWidth - 20;
    const double availH = widgetHeight - 20;
    if (availW != m_sceneWidth || availH != m_sceneHeight)
        zoom = std::min(availW / m_sceneWidth, availH / m_sceneHeight);
    fitZoom = zoom;
    scaleKnown = true;
}

void Viewer::fitViewer(bool)
{
    viewRotation = 0.0;
    panOffset = QPointF();
    zoom = fitZoom;
    // The live camera picture is laid over the scene keeping its own shape and covering the
    // scene, so a camera taller than the scene shows above and below it and a wider one left and
    // right: the fit takes in the whole picture.
    if (const QSizeF live = stopMotionLiveViewFitSize(); !live.isEmpty()) {
        const double availW = widgetWidth - 20;
        const double availH = widgetHeight - 20;
        if (availW > 0 && availH > 0)
            zoom = std::min(availH / live.height(), availW / live.width());
    }
    setOriginAndScale();
    invalidateOnions();
    clearEffectCache();
    repaintCanvas();
}

QSizeF Viewer::stopMotionLiveViewFitSize() const
{
    const StopMotionSession& session = StopMotionSession::instance();
    if (!session.isWorkspaceActive() || !session.isLiveViewActive() ||
        !session.isPlayheadAtCamera() || !(m_sceneWidth > 0))
        return QSizeF();
    // While a capture is under review the canvas shows the capture, else the live frame.
    const StopMotion& hub = session.stopMotion();
    const QImage& picture =
        hub.liveViewState == 3 && !hub.capturedImage.isNull() ? hub.capturedImage : hub.liveFrame;
    if (picture.width() <= 0 || picture.height() <= 0 || !(m_sceneHeight > 0))
        return QSizeF();
    // The rectangle the overlay draws the picture into, so that the fit and the picture agree.
    return StopMotionViewportOverlay::liveViewDisplayRect(
               QRectF(0.0, 0.0, m_sceneWidth, m_sceneHeight), picture.size())
        .size();
}

void Viewer::stepZoomTo(double newZoom)
{
    const double oldZoom = zoom;
    zoom = newZoom;
    if (oldZoom != 0.0)
        panOffset *= zoom / oldZoom;
    setOriginAndScale();
    onionSettled = true;
    invalidateOnions();
    repaintCanvas();
}

void Viewer::zoomIn(bool)
{
    stepZoomTo(zoom + kZoomStep);
}

void Viewer::zoomOut(bool)
{
    stepZoomTo(flooredZoom(zoom - kZoomStep, zoom));
}

void Viewer::actualSize(bool)
{
    zoom = 1.0 / devicePixelRatioF();
    panOffset = QPointF();
    setOriginAndScale();
    invalidateOnions();
    repaintCanvas();
}

bool currentScrollIsTrackpad(const QWheelEvent& event)
{
    if (event.phase() != Qt::NoScrollPhase)
        return true;
    const QPointingDevice* device = event.pointingDevice();
    return device && device->type() == QInputDevice::DeviceType::TouchPad;
}

void Viewer::wheelEvent(QWheelEvent* event)
{
    if (currentScrollIsTrackpad(*event)) {
        // Some touchpad drivers report no pixel delta; their angle delta then stands in, one
        // pixel per degree of turn (the delta counts eighths of a degree).
        const QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                            : QPointF(event->angleDelta()) / 8.0;
        applyCanvasPanDelta(delta);
        event->accept();
        return;
    }
    // Fractions of a notch count: high-resolution wheels send many small steps.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) {
        event->accept();
        return;
    }
    const double oldZoom = zoom;
    const double newZoom = flooredZoom(zoom + steps * kZoomStep * zoom, zoom);
    if (newZoom > 0.0 && newZoom != oldZoom) {
        zoom = newZoom;
        const double r = newZoom / oldZoom;
        const QPointF m = event->position() - QPointF(width() * 0.5, height() * 0.5);
        panOffset = m - r * (m - panOffset);
    }
    setOriginAndScale();
    onionSettled = false;
    startSettleTimer();
    event->accept();
    repaintCanvas();
}

void Viewer::applyCanvasPanDelta(const QPointF& delta)
{
    if (delta.x() == 0.0 && delta.y() == 0.0)
        return;
    panOffset += delta;
    setOriginAndScale();
    onionSettled = false;
    startSettleTimer();
    repaintCanvas();
}

void Viewer::beginTabletViewPan(const QPointF& widgetPos)
{
    tabletPanActive = true;
    tabletPanStartPos = widgetPos;
    tabletPanStartOffset = panOffset;
    swallowNextLeftPress = true;
    if (director->mainWindow)
        director->mainWindow->noteSpringPanUsed();
}

void Viewer::updateTabletViewPan(const QPointF& widgetPos)
{
    panOffset = tabletPanStartOffset + (widgetPos - tabletPanStartPos);
    setOriginAndScale();
    // Every layer is drawn directly until the view has been still for a moment.
    onionSettled = false;
    startSettleTimer();
    if (!repaintThrottle.isValid() || repaintThrottle.elapsed() >= 12) {
        repaintThrottle.start();
        repaintCanvas();
    }
}

void Viewer::endTabletViewPan()
{
    if (!tabletPanActive)
        return;
    tabletPanActive = false;
    ignoreNextRelease = true;
    onionSettled = true;
    startSettleTimer();
    repaintCanvas();
    if (director->mainWindow)
        director->mainWindow->tryFinishSpringLoadedPan();
}

void Viewer::applyViewRotation(double degrees, const QPointF& pivot, bool settle)
{
    const double a = normalizedViewRotation(degrees);
    const double delta = a - viewRotation;
    if (delta == 0.0)
        return;
    const QPointF v = pivot - origin;
    const QPointF w = QTransform().rotate(delta).map(v);
    panOffset += v - w;
    viewRotation = a;
    setOriginAndScale();
    if (settle) {
        invalidateOnions();
        clearEffectCache();
        repaintCanvas();
    }
}

void Viewer::setViewRotation(double degrees)
{
    applyViewRotation(degrees, origin, true);
}

void Viewer::rotateViewBy(double degrees)
{
    applyViewRotation(viewRotation + degrees, currentViewRotationPivot(), true);
}

void Viewer::rotateViewLeft(bool)
{
    rotateViewBy(-kRotationStep);
}

void Viewer::rotateViewRight(bool)
{
    rotateViewBy(kRotationStep);
}

void Viewer::resetViewRotation(bool)
{
    setViewRotation(0.0);
}

QPointF Viewer::currentViewRotationPivot() const
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    if (cursor.x() >= 0 && cursor.x() < width() && cursor.y() >= 0 && cursor.y() < height())
        return QPointF(cursor);
    return origin;
}

void Viewer::setCameraScale(double value, bool)
{
    cameraScaleValue = std::abs(value);
    cameraZoom = cameraZoomForScale(value);
}

void Viewer::clearTransform()
{
    cameraScaleValue = 1.0;
    cameraRotation = 0.0;
    cameraZoom = 1.0;
    cameraOffset = QPointF();
}

void Viewer::showPreviewFrame(bool show)
{
    previewFrameShown = show;
    invalidateOnions();
    repaintCanvas();
}

void Viewer::showFxPreview(bool show)
{
    fxPreviewShown = show;
    invalidateOnions();
    repaintCanvas();
}

void Viewer::showCameraPreview(bool show)
{
    cameraPreviewShown = show;
    invalidateOnions();
    repaintCanvas();
}

void Viewer::resizeEvent(QResizeEvent* event)
{
    scaleKnown = false;
    // The size-dependent targets go before the widget's own handling paints at the new size:
    // that paint, and any later one, makes again those it needs, at the new size. A window
    // settling through several sizes no longer builds them for each.
    releaseSizedCanvasTargets();
    QOpenGLWidget::resizeEvent(event);
    if (brushOverlay)
        brushOverlay->setGeometry(rect());
    syncViewerDrawingSessionButtons();
    clearEffectCache();
    invalidateOnions();
    clipEditContextValid = false;
    refreshDrawBrushOverlay();
}
