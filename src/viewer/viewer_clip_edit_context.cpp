// The stage behind a clip being edited: drawn once per clip edit and widget size, fitted to the
// widget, without the instance being edited; the paint lays it under the clip, faded. Also the
// scene background picture the canvas, the stage and image renders share.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "director/core/render_caches_aside.h"
#include "model/display_prop_keyframe.h"
#include "model/layer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

void drawSceneBackgroundPixmap(QPainter& painter, const QPixmap& pixmap, int sceneWidth,
                               int sceneHeight)
{
    if (pixmap.isNull())
        return;
    const double w = sceneWidth;
    const double h = sceneHeight;
    QRectF target(-w / 2.0, -h / 2.0, w, h);
    if (sceneWidth > 0 && sceneHeight > 0 && pixmap.width() > 0 && pixmap.height() > 0) {
        const double width = h / pixmap.height() * pixmap.width();
        target = QRectF(-width / 2.0, -h / 2.0, width, h);
    }
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

Viewer::ClipEditOverlayDotGuard::ClipEditOverlayDotGuard(Viewer& v) : viewer(v)
{
    for (std::vector<QPointF>* list : viewer.guardedOverlayPointLists())
        points.push_back(std::exchange(*list, {}));
    labels = std::exchange(viewer.imageCountLabels, {});
    swapDots = std::exchange(viewer.clipSwapDots, {});
}

Viewer::ClipEditOverlayDotGuard::~ClipEditOverlayDotGuard()
{
    const std::vector<std::vector<QPointF>*> lists = viewer.guardedOverlayPointLists();
    for (std::size_t i = 0; i < lists.size() && i < points.size(); ++i)
        *lists[i] = std::move(points[i]);
    viewer.imageCountLabels = std::move(labels);
    viewer.clipSwapDots = std::move(swapDots);
}

void Viewer::ensureClipEditSceneContextCache()
{
    const QSize pixels(width(), height());
    if (clipEditContextValid && pixels == clipEditContextSize)
        return;
    QPixmap pixmap(pixels.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        drawClipEditSceneContextContent(painter);
    }
    clipEditContextPixmap = pixmap;
    clipEditContextValid = true;
    clipEditContextSize = pixels;
}

void Viewer::drawClipEditSceneContextContent(QPainter& painter)
{
    if (!director)
        return;
    Director& d = *director;
    // Nothing the stage's figures collect may reach the overlays of the clip's own paint.
    ClipEditOverlayDotGuard dotGuard(*this);

    // The stage fitted to the widget, whatever the user's pan and zoom.
    const QPointF keptPan = panOffset;
    const double keptZoom = zoom;
    const QPointF keptOrigin = origin;
    const double keptQuantizedZoom = quantizedZoom;
    const QPointF keptRenderShift = renderShift;
    panOffset = QPointF();
    renderShift = QPointF();
    if (fitZoom > 0.0)
        zoom = fitZoom;
    origin = QPointF(widgetWidth / 2, widgetHeight / 2);
    if (m_sceneWidth > 0)
        quantizedZoom = double(int(zoom * m_sceneWidth)) / m_sceneWidth;
    refreshDrawBrushOverlay();

    // The stage's layers take the place of the clip's for the drawing, and always come back.
    // The caches keyed by layer index are put aside too: the stage must not be drawn from the
    // clip's cached frames and spring states, nor the clip afterwards from the stage's.
    const RenderCachesAside caches(d);
    struct StageLayers
    {
        Director& director;
        std::vector<Layer> layers;
        int activeLayer;
        ~StageLayers()
        {
            director.layers = std::move(layers);
            director.activeLayer = activeLayer;
        }
    } stageLayersSwap{d, std::exchange(d.layers, d.clipEditContextLayers), d.activeLayer};
    const int stageLayers = static_cast<int>(d.layers.size());
    d.activeLayer = d.clipEditContextLayer >= 0
                        ? std::max(0, std::min(d.clipEditContextLayer, stageLayers - 1))
                        : 0;

    const int frame = d.clipEditContextFrame;
    const DisplayPropKeyframe keys = d.getDisplayPropKeyframe(frame);
    const QPointF keptCameraOffset = cameraOffset;
    const double keptCameraRotation = cameraRotation;
    const double keptCameraScale = cameraScaleValue;
    const double keptCameraZoom = cameraZoom;
    cameraOffset = d.getCameraOffset(frame, true);
    cameraRotation = d.getCameraRotation(frame, true);
    setCameraScale(d.getCameraScale(frame, true));
    setPainterTransform(painter, false);

    const QRect scene(-(m_sceneWidth / 2), -(m_sceneHeight / 2), m_sceneWidth, m_sceneHeight);
    if (d.viewerBackgroundVisible) {
        painter.fillRect(scene, keys.backgroundPaint.toBrush(QRectF(scene)));
        const int image = keys.backgroundId != -1 ? d.getImagePosition(keys.backgroundId) : -1;
        if (image >= 0 && image < static_cast<int>(d.images.size()))
            drawSceneBackgroundPixmap(
                painter, imagePixelsForPaint(d.images[static_cast<std::size_t>(image)].pixmap),
                m_sceneWidth, m_sceneHeight);
    } else {
        painter.fillRect(scene, keys.backgroundPaint.primaryColor());
    }

    const bool keptCallback = layerFxCallbackActive;
    const int keptHidden = hiddenFigureId;
    const int keptDrawFrame = currentDrawFrame;
    layerFxCallbackActive = true;
    hiddenFigureId = d.clipEditContextFigureId;
    for (int i = 0; i < stageLayers; ++i) {
        if (d.getLayerVisible(i))
            drawFrame(frame, painter, false, i);
    }
    hiddenFigureId = keptHidden;
    layerFxCallbackActive = keptCallback;
    currentDrawFrame = keptDrawFrame;

    cameraOffset = keptCameraOffset;
    cameraRotation = keptCameraRotation;
    cameraScaleValue = keptCameraScale;
    cameraZoom = keptCameraZoom;
    panOffset = keptPan;
    zoom = keptZoom;
    origin = keptOrigin;
    quantizedZoom = keptQuantizedZoom;
    renderShift = keptRenderShift;
    refreshDrawBrushOverlay();
}
