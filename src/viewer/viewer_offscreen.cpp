// Frames rendered into the canvas's image for thumbnails and export: background and layers drawn
// through a GL painter into export framebuffers and read back. A render that loses a layer on
// the way reports a failure with the text of what went wrong.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/display_prop_keyframe.h"
#include "model/drawing_stroke.h"
#include "model/figure.h"
#include "model/segment.h"
#include "viewer/frame_fx.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QVector2D>

#include <algorithm>
#include <cmath>

DisplayPropKeyframe Viewer::prepareFrameForImageRender(int frame, bool finalFrame, bool applyCamera)
{
    Director& d = *director;
    const int n = finalFrame ? frame : d.getFinalFrameNumber(frame, d.activeLayer);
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
    if (index >= 0 && index < static_cast<int>(director->images.size()))
        drawSceneBackgroundPixmap(painter, director->images[static_cast<std::size_t>(index)].pixmap,
                                  m_sceneWidth, m_sceneHeight);
}

std::vector<Figure> Viewer::figuresForImagePass(int frame, int layer) const
{
    const Director& d = *director;
    if (displayFrameMode) {
        const Frame shown = d.getFinalFrame(frame, layer, false);
        return {shown.figures.begin(), shown.figures.end()};
    }
    const auto& frames = d.layers[static_cast<std::size_t>(layer)].frames;
    const auto key = frames.find(frame);
    if (key == frames.end())
        return {};
    return {key->second.figures.begin(), key->second.figures.end()};
}

bool Viewer::fillPlainFrameImage(const DisplayPropKeyframe& keys, bool transparent)
{
    // What the GL render would draw over its clear: the background paint and picture, the
    // scene filters, and each visible layer's figures or effects.
    const GradientData& paint = keys.backgroundPaint;
    if (transparent || paint.stops.size() != 1)
        return false;
    const QColor colour = paint.stops.front().color;
    if (colour.spec() != QColor::Rgb || colour.alpha() != 255 || paint.primaryColor() != colour)
        return false;
    Director& d = *director;
    const int backgroundIndex =
        keys.backgroundId != -1 ? d.getImagePosition(keys.backgroundId) : -1;
    if (backgroundIndex >= 0 && backgroundIndex < static_cast<int>(d.images.size()))
        return false;
    if (hasPostProcessSceneFx(keys))
        return false;
    const int frame = currentDrawFrame;
    for (int i = 0; i < static_cast<int>(d.layers.size()); ++i) {
        if (!d.getLayerVisible(i))
            continue;
        const LayerFxResolved layerFx = d.getResolvedLayerFxState(frame, i);
        if (std::any_of(layerFx.stack.begin(), layerFx.stack.end(),
                        [](const FigureFx& fx) { return fx.enabled && fx.inRange; }))
            return false;
        if (!figuresForImagePass(frame, i).empty())
            return false;
    }
    // The image the GL path reads back: the export size, premultiplied 32-bit ARGB.
    QImage image(exportOutputWidth(), exportOutputHeight(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return false;
    image.fill(colour);
    setSceneImage(image);
    return true;
}

void Viewer::drawFrameLayersOnImage(QPainter& painter, int frame, int firstLayer, int endLayer,
                                    bool bucketMask)
{
    Director& d = *director;
    const int count = static_cast<int>(d.layers.size());
    const int first = std::max(0, firstLayer);
    const int end = endLayer >= 0 && endLayer < count ? endLayer : count;
    for (int i = first; i < end; ++i) {
        currentDrawLayer = i;
        if (!d.getLayerVisible(i))
            continue;
        std::vector<Figure> figures = figuresForImagePass(frame, i);
        // Strokes a unit thinner in the mask: the region found reaches a little under the real
        // strokes, so no seam shows between a fill and its outline.
        // Drawn strokes carry a thickness of their own, which their drawing takes instead of the
        // figure's: those are thinned as well.
        if (bucketMask) {
            for (Figure& figure : figures) {
                if (figure.thickness > 2.0)
                    figure.thickness -= 1.0;
                // Read first, written only where a stroke is thinned: a segment or stroke list
                // touched for writing is copied.
                const Figure& seen = figure;
                for (std::size_t i = 0; i < seen.segments.size(); ++i) {
                    const auto& strokes = seen.segments[i].drawingStrokes;
                    for (std::size_t j = 0; j < strokes.size(); ++j) {
                        if (strokes[j].hasThickness && strokes[j].thickness > 2.0)
                            figure.segments[i].drawingStrokes[j].thickness -= 1.0;
                    }
                }
            }
        }
        const auto drawAll = [&](QPainter& target) {
            setPainterTransform(target, false);
            for (Figure& figure : figures)
                prepareDrawFigure(target, figure, false, i, false, false);
        };
        if (!bucketMask && compositeLayerWithGlFx(painter, frame, i, false, drawAll, nullptr))
            continue;
        if (!painter.isActive())
            continue;
        drawAll(painter);
    }
}

void Viewer::drawOrderedFrameOnImage(QPainter& painter, const DisplayPropKeyframe& keys, int frame,
                                     bool transparent, const std::vector<SceneFx>* emitters)
{
    drawFrameBackgroundOnImage(painter, keys, transparent);
    if (!emitters || emitters->empty()) {
        drawFrameLayersOnImage(painter, frame, 0, -1);
        return;
    }
    drawSceneParticlesOnImage(painter, keys, frame, 0, -1, emitters);
    const int layerCount = static_cast<int>(director->layers.size());
    const std::vector<int> bound = collectEmitterLayerIndices(*emitters, layerCount);
    for (int i = 0; i < layerCount; ++i) {
        // An emitter bound to layer i lies under it and over the layers below.
        if (std::binary_search(bound.begin(), bound.end(), i))
            drawSceneParticlesOnImage(painter, keys, frame, 1, i, emitters);
        drawFrameLayersOnImage(painter, frame, i, i + 1);
    }
    const std::vector<SceneFx> early = collectFrontEmitters(keys.sceneFx, *emitters, false);
    if (!early.empty())
        drawSceneParticlesOnImage(painter, keys, frame, 2, -1, &early);
}

bool Viewer::renderCurrentFrameToImageWithOpenGl(const DisplayPropKeyframe& keys, bool transparent,
                                                 const std::vector<SceneFx>* emitters)
{
    lastExportError.clear();
    exportRenderLostContent = false;
    const QSize exportSize(exportOutputWidth(), exportOutputHeight());
    const QString noContext =
        tr("No current OpenGL context after makeCurrent() (export size %1x%2).")
            .arg(exportSize.width())
            .arg(exportSize.height());
    if (!context() || !context()->isValid()) {
        setOpenGlImageExportError(noContext);
        return false;
    }
    makeCurrent();
    if (!QOpenGLContext::currentContext()) {
        setOpenGlImageExportError(noContext);
        doneCurrent();
        return false;
    }
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        setOpenGlImageExportError(
            tr("Framebuffer blit is not available in this OpenGL context (after makeCurrent)."));
        doneCurrent();
        return false;
    }
    if (!alphaBlendProgram || !quadVbo || !quadVbo->isCreated())
        initGL();
    if (!alphaBlendProgram || !quadVbo || !quadVbo->isCreated()) {
        const auto okOrNull = [](bool ok) {
            return ok ? QStringLiteral("ok") : QStringLiteral("null");
        };
        setOpenGlImageExportError(
            tr("GL resources missing after initGL (alphaBlendShader=%1, quadVbo=%2, "
               "vboCreated=%3).")
                .arg(okOrNull(alphaBlendProgram != nullptr), okOrNull(quadVbo != nullptr),
                     quadVbo && quadVbo->isCreated() ? QStringLiteral("true")
                                                     : QStringLiteral("false")));
        doneCurrent();
        return false;
    }
    ensureExportGlResources(exportSize);
    const std::pair<const char*, QOpenGLFramebufferObject*> checked[] = {
        {"exportSceneFbo", exportSceneFbo},
        {"exportSceneResolvedFbo", exportSceneResolvedFbo},
        {"exportFigureFbo", exportFigureFbo},
        {"exportFigureResolvedFbo", exportFigureResolvedFbo},
        {"exportFxPingFbo", exportFxPingFbo},
        {"exportFxChainAFbo", exportFxChainAFbo},
        {"exportFxChainBFbo", exportFxChainBFbo},
        {"exportFxBlurFbo", exportFxBlurFbo},
        {"exportFxGlowFbo", exportFxGlowFbo},
        {"exportFxAlphaFbo", exportFxAlphaFbo},
        {"exportLayerCompositeFbo", exportLayerCompositeFbo},
        {"exportSceneFxWorkFbo", exportSceneFxWorkFbo},
    };
    QStringList broken;
    for (const auto& [label, fbo] : checked) {
        if (!fbo)
            broken << QStringLiteral("%1=null").arg(QLatin1String(label));
        else if (!fbo->isValid())
            broken << QStringLiteral("%1=invalid").arg(QLatin1String(label));
    }
    if (!broken.isEmpty()) {
        setOpenGlImageExportError(
            tr("Export framebuffer check failed: %1").arg(broken.join(QStringLiteral("; "))));
        doneCurrent();
        return false;
    }
    qDebug().noquote() << "Export GL render start"
                       << "size=" << exportSize << "scene=" << QSize(m_sceneWidth, m_sceneHeight)
                       << "exportScale=" << exportPixelScale
                       << "sceneSamples=" << exportSceneSamples
                       << "figureSamples=" << exportFigureSamples
                       << "particlesActive=" << (emitters && !emitters->empty());

    renderingImageWithOpenGl = true;
    exportDrawDestination = nullptr;
    exportCompositeDestination = nullptr;
    exportFigurePassDepth = 0;
    exportScratchesInUse.clear();
    // Native targets are tracked for the whole render, so that isolation buffers can name theirs.
    nativeTargetTrackingDepth = 1;
    nativeTargetOverrideDevice = nullptr;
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
            drawOrderedFrameOnImage(painter, keys, currentDrawFrame, transparent, emitters);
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
    // The scene filters over the whole resolved frame.
    if (hasPostProcessSceneFx(keys)) {
        const double cameraScale = fxCameraFramed() ? cameraZoom : 1.0;
        // The painter put the picture's top at texture v = 1; the canvas runs from the top, as
        // on screen, so that scan lines fall on the rows the canvas shows them on. The flip
        // (u, v) -> (u, 1 - v) is its own inverse.
        QMatrix3x3 topDown;
        topDown(1, 1) = -1.0f;
        topDown(1, 2) = 1.0f;
        QOpenGLFramebufferObject* filtered = applyFrameFxShaderChain(
            exportSceneResolvedFbo, exportSceneFxWorkFbo, exportSceneResolvedFbo,
            exportSceneResolvedFbo->width(), exportSceneResolvedFbo->height(), keys,
            currentDrawFrame, exportPixelScale * cameraScale, topDown, topDown, QVector2D(0, 0));
        if (filtered != exportSceneResolvedFbo)
            QOpenGLFramebufferObject::blitFramebuffer(exportSceneResolvedFbo, filtered,
                                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const QImage image = exportSceneResolvedFbo->toImage(true);
    const GLenum readError = image.isNull() ? f->glGetError() : GLenum(GL_NO_ERROR);
    renderingImageWithOpenGl = false;
    exportDrawDestination = nullptr;
    exportCompositeDestination = nullptr;
    nativeTargetTrackingDepth = 0;
    nativeTargetOverrideDevice = nullptr;
    doneCurrent();
    if (image.isNull()) {
        setOpenGlImageExportError(
            tr("exportSceneResolvedFbo->toImage() returned null (size %1x%2, glError=0x%3).")
                .arg(exportSceneResolvedFbo->width())
                .arg(exportSceneResolvedFbo->height())
                .arg(uint(readError), 0, 16));
        return false;
    }
    // A layer or figure that could not be composited is missing from the picture: the frame is
    // not what the scene shows, so it must not pass as rendered.
    if (exportRenderLostContent)
        return false;
    // Emitters that a frame filter precedes stay untouched by it: they go over the result.
    if (emitters && !emitters->empty()) {
        const std::vector<SceneFx> late = collectFrontEmitters(keys.sceneFx, *emitters, true);
        if (!late.empty()) {
            QImage withLate = image;
            QPainter painter(&withLate);
            painter.setRenderHint(QPainter::Antialiasing);
            drawSceneParticlesOnImage(painter, keys, currentDrawFrame, 2, -1, &late);
            painter.end();
            setSceneImage(withLate);
            return true;
        }
    }
    setSceneImage(image);
    return true;
}

void Viewer::drawFrameOnImage(int frame, bool finalFrame, bool transparent, bool applyCamera)
{
    lastExportError.clear();
    // Captures and linked pictures are decoded only near the playhead; the frame rendered here
    // may be far.
    if (director) {
        director->ensureStopMotionImageResidentForFrame(frame);
        director->ensureLinkedImageResidentForFrame(frame);
    }
    renderingToImage = true;
    paintPlaying = false;
    selectionSnapshot.clear();
    // An image render happens between two paints of the canvas, for instance while the camera
    // is dragged or a stamp stroke is drawn: what it sets for itself must not leak into the
    // canvas's own state, so the camera and the frame being drawn are put back afterwards.
    const QPointF keptOffset = cameraOffset;
    const double keptRotation = cameraRotation;
    const double keptScale = cameraScaleValue;
    const double keptZoom = cameraZoom;
    const int keptDrawFrame = currentDrawFrame;
    const bool keptDisplayFrameMode = displayFrameMode;
    const int keptDrawLayer = currentDrawLayer;
    const DisplayPropKeyframe keys = prepareFrameForImageRender(frame, finalFrame, applyCamera);
    // Thumbnails leave effects out while the canvas hides them.
    std::vector<SceneFx> emitterList;
    const bool withEmitters = !(renderingThumbnail && director && !director->viewerFxVisible);
    if (withEmitters)
        emitterList = sceneEmittersOfStack(keys.sceneFx);
    const std::vector<SceneFx>* emitters = withEmitters ? &emitterList : nullptr;
    bool rendered = emitterList.empty() && fillPlainFrameImage(keys, transparent);
    // A thumbnail renders into the small targets it keeps, leaving the full-size ones alone,
    // with an effect margin as much smaller as the picture (effects reach as far in the scene).
    const bool ownTargets = !rendered && renderingThumbnail;
    const int keptMargin = glOffscreenEffectMargin;
    if (ownTargets) {
        swapExportGlTargets(thumbnailGlTargets);
        glOffscreenEffectMargin = int(std::ceil(std::max(0, keptMargin) * exportPixelScale));
    }
    if (!rendered)
        rendered = renderCurrentFrameToImageWithOpenGl(keys, transparent, emitters);
    if (!rendered && isValid()) {
        // Resources lost with the context (a reparented window) are made again once.
        makeCurrent();
        if (!alphaBlendProgram)
            initGL();
        doneCurrent();
        rendered = renderCurrentFrameToImageWithOpenGl(keys, transparent, emitters);
    }
    if (ownTargets) {
        swapExportGlTargets(thumbnailGlTargets);
        glOffscreenEffectMargin = keptMargin;
    }
    if (!rendered) {
        const QString text =
            renderingThumbnail
                ? tr("OpenGL rendering failed while creating a thumbnail.")
                : tr("OpenGL export path returned false or produced no image (no earlier "
                     "detail recorded).");
        if (lastExportError.isEmpty())
            setOpenGlImageExportError(text);
        setSceneImage(QImage());
    }
    renderingToImage = false;
    cameraOffset = keptOffset;
    cameraRotation = keptRotation;
    cameraScaleValue = keptScale;
    cameraZoom = keptZoom;
    currentDrawFrame = keptDrawFrame;
    displayFrameMode = keptDisplayFrameMode;
    currentDrawLayer = keptDrawLayer;
}
