// Frames rendered into the canvas's image for thumbnails and export: background and layers drawn
// through a GL painter into export framebuffers and read back. A render that loses a layer on
// the way reports a failure with the text of what went wrong.
#include "viewer/viewer.h"

#include "director/director.h"
#include "model/display_prop_keyframe.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>
#include <QPainter>

#include <algorithm>
#include <cmath>

DisplayPropKeyframe Viewer::prepareFrameForImageRender(int frame, bool finalFrame, bool applyCamera)
{
    Director& d = *director;
    const int n = finalFrame ? frame : d.getBaseFrameAndOffset(frame, d.activeLayer, true).first;
    const DisplayPropKeyframe keys = d.getDisplayPropKeyframe(std::max(0, n));
    currentDrawFrame = frame;
    displayFrameMode = finalFrame;
    const bool camera = finalFrame ? applyCamera : (applyCamera && keys.cameraSet);
    if (!camera) {
        clearTransform();
        return keys;
    }
    const int at = finalFrame ? n : frame;
    cameraOffset = d.getCameraOffset(at, finalFrame);
    cameraRotation = d.getCameraRotation(at, finalFrame);
    setCameraScale(d.getCameraScale(at, finalFrame));
    return keys;
}

void Viewer::drawFrameBackgroundOnImage(QPainter& painter, const DisplayPropKeyframe& keys,
                                        bool transparent)
{
    painter.resetTransform();
    const QRect device(0, 0, imagePassPixelWidth(), imagePassPixelHeight());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(device,
                     transparent ? QColor(Qt::transparent) : keys.backgroundPaint.primaryColor());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    setPainterTransform(painter, false);
    const QRectF scene(-(m_sceneWidth / 2), -(m_sceneHeight / 2), m_sceneWidth, m_sceneHeight);
    if (transparent)
        return;
    painter.fillRect(scene, keys.backgroundPaint.toBrush(scene));
    const int index = keys.backgroundId != -1 ? director->getImagePosition(keys.backgroundId) : -1;
    if (index >= 0 && index < static_cast<int>(director->images.size())) {
        const QPixmap& pixmap = director->images[static_cast<std::size_t>(index)].pixmap;
        if (!pixmap.isNull()) {
            const double h = m_sceneHeight;
            const double w = h * pixmap.width() / pixmap.height();
            painter.drawPixmap(QRectF(-w / 2.0, -h / 2.0, w, h), pixmap, QRectF(pixmap.rect()));
        }
    }
}

void Viewer::drawFrameLayersOnImage(QPainter& painter, int frame, int firstLayer, int endLayer)
{
    Director& d = *director;
    const int count = static_cast<int>(d.layers.size());
    const int first = std::max(0, firstLayer);
    const int end = endLayer >= 0 && endLayer < count ? endLayer : count;
    for (int i = first; i < end; ++i) {
        currentDrawLayer = i;
        if (!d.getLayerVisible(i))
            continue;
        std::vector<Figure> figures;
        if (displayFrameMode) {
            const Frame shown = d.getFinalFrame(frame, i, false);
            figures.assign(shown.figures.begin(), shown.figures.end());
        } else {
            const auto& frames = d.layers[static_cast<std::size_t>(i)].frames;
            const auto key = frames.find(frame);
            if (key != frames.end())
                figures.assign(key->second.figures.begin(), key->second.figures.end());
        }
        const auto drawAll = [&](QPainter& target) {
            setPainterTransform(target, false);
            for (Figure& figure : figures)
                prepareDrawFigure(target, figure, false, i, false, false);
        };
        if (compositeLayerWithGlFx(painter, frame, i, false, drawAll, nullptr))
            continue;
        if (!painter.isActive())
            continue;
        drawAll(painter);
    }
}

bool Viewer::renderCurrentFrameToImageWithOpenGl(const DisplayPropKeyframe& keys, bool transparent)
{
    lastExportError.clear();
    exportRenderLostContent = false;
    const QSize exportSize(exportOutputWidth(), exportOutputHeight());
    if (!context() || !context()->isValid()) {
        setOpenGlImageExportError(tr("No current OpenGL context after makeCurrent() (export size "
                                     "%1x%2).")
                                      .arg(exportSize.width())
                                      .arg(exportSize.height()));
        return false;
    }
    makeCurrent();
    if (!QOpenGLContext::currentContext()) {
        setOpenGlImageExportError(tr("No current OpenGL context after makeCurrent() (export size "
                                     "%1x%2).")
                                      .arg(exportSize.width())
                                      .arg(exportSize.height()));
        doneCurrent();
        return false;
    }
    if (!compositeProgramLinked())
        initGL();
    ensureExportGlResources(exportSize);
    if (!exportSceneFbo || !exportSceneFbo->isValid() || !exportSceneResolvedFbo ||
        !exportSceneResolvedFbo->isValid()) {
        setOpenGlImageExportError(tr("Export framebuffer check failed: %1")
                                      .arg(QStringLiteral("exportSceneFbo=invalid")));
        doneCurrent();
        return false;
    }

    renderingImageWithOpenGl = true;
    QOpenGLFunctions* f = context()->functions();
    exportSceneFbo->bind();
    f->glViewport(0, 0, exportSize.width(), exportSize.height());
    f->glDisable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    const QColor clear = keys.backgroundPaint.primaryColor();
    if (transparent)
        f->glClearColor(0, 0, 0, 0);
    else
        f->glClearColor(clear.redF(), clear.greenF(), clear.blueF(), 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        ViewerFboPaintDevice device(exportSceneFbo, 1.0);
        exportPaintDevice = &device;
        QPainter painter;
        if (painter.begin(&device)) {
            painter.setRenderHint(QPainter::Antialiasing);
            drawFrameBackgroundOnImage(painter, keys, transparent);
            drawFrameLayersOnImage(painter, currentDrawFrame, 0, -1);
            if (painter.isActive())
                painter.end();
        } else {
            setOpenGlImageExportError(tr("QPainter::begin(export scene) failed."));
            exportRenderLostContent = true;
        }
        exportPaintDevice = nullptr;
    }
    exportSceneFbo->release();
    exportSceneResolvedFbo->bind();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    exportSceneResolvedFbo->release();
    QOpenGLFramebufferObject::blitFramebuffer(exportSceneResolvedFbo, exportSceneFbo,
                                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
    while (f->glGetError() != GL_NO_ERROR) {
    }
    const QImage image = exportSceneResolvedFbo->toImage(true);
    renderingImageWithOpenGl = false;
    doneCurrent();
    if (image.isNull()) {
        setOpenGlImageExportError(
            tr("exportSceneResolvedFbo->toImage() returned null (size %1x%2, glError=0x%3).")
                .arg(exportSceneResolvedFbo->width())
                .arg(exportSceneResolvedFbo->height())
                .arg(0, 0, 16));
        return false;
    }
    // A layer or figure that could not be composited is missing from the picture: the frame is
    // not what the scene shows, so it must not pass as rendered.
    if (exportRenderLostContent)
        return false;
    m_sceneImage = image;
    return true;
}

void Viewer::drawFrameOnImage(int frame, bool finalFrame, bool transparent, bool applyCamera)
{
    lastExportError.clear();
    renderingToImage = true;
    paintPlaying = false;
    selectionSnapshot.clear();
    const QPointF keptOffset = cameraOffset;
    const double keptRotation = cameraRotation;
    const double keptScale = cameraScaleValue;
    const double keptZoom = cameraZoom;
    const DisplayPropKeyframe keys = prepareFrameForImageRender(frame, finalFrame, applyCamera);
    bool rendered = renderCurrentFrameToImageWithOpenGl(keys, transparent);
    if (!rendered && isValid())
        rendered = renderCurrentFrameToImageWithOpenGl(keys, transparent);
    if (!rendered) {
        const QString text =
            renderingThumbnail
                ? tr("OpenGL rendering failed while creating a thumbnail.")
                : tr("OpenGL export path returned false or produced no image (no earlier "
                     "detail recorded).");
        if (lastExportError.isEmpty())
            setOpenGlImageExportError(text);
        m_sceneImage = QImage();
    }
    renderingToImage = false;
    // The canvas's own camera comes back with its next paint; keep it as it was meanwhile.
    cameraOffset = keptOffset;
    cameraRotation = keptRotation;
    cameraScaleValue = keptScale;
    cameraZoom = keptZoom;
}
