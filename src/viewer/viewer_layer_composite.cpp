// A layer with effects or a translucent opacity is drawn whole into its own framebuffer and
// composited at once, so its figures blend with each other before they blend with what lies
// below.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/layer_fx_blend.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

bool Viewer::layerGlFxStackSupported(const std::vector<FigureFx>& stack) const
{
    // The effect programs are built with the first effect asked about.
    if (std::any_of(stack.begin(), stack.end(), [](const FigureFx& fx) { return fx.enabled && fx.inRange; }))
        const_cast<Viewer*>(this)->ensureEffectPrograms();
    auto ready = [](const QOpenGLShaderProgram* program) { return program && program->isLinked(); };
    for (const FigureFx& fx : stack) {
        if (!fx.enabled || !fx.inRange)
            continue;
        bool ok = true;
        switch (fx.type) {
        case FigureFxBlur:
            ok = ready(fx.blurSpin ? spinBlurProgram
                                   : (fx.blurZoom ? zoomBlurProgram : blurCopyProgram));
            break;
        case FigureFxGlow:
            ok = ready(glowProgram);
            break;
        case FigureFxOutline:
            ok = ready(outlineProgram);
            break;
        case FigureFxDropShadow:
            ok = ready(shadowProgram) && (fx.dropSpread <= 0.001 || ready(spreadProgram));
            break;
        case FigureFxColorize:
            ok = ready(colorizeProgram);
            break;
        case FigureFxDirectionalBlur:
            ok = ready(motionBlurProgram);
            break;
        case FigureFxLightHighlight:
            ok = ready(lightProgram);
            break;
        case FigureFxChromaKey:
            ok = ready(chromaKeyProgram);
            break;
        case FigureFxTurbulentDisplace:
            ok = ready(turbulenceProgram);
            break;
        case FigureFxPixelate:
            ok = ready(pixelateProgram);
            break;
        case FigureFxBloom:
            ok = ready(bloomProgram);
            break;
        case FigureFxWave:
            ok = ready(waveProgram);
            break;
        default: // Energy draws its aura through the painter and needs no program.
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool Viewer::compositeLayerWithGlFx(QPainter& painter, int frame, int layer, bool plain,
                                    const std::function<void(QPainter&)>& draw,
                                    const LayerFxResolved* resolved)
{
    // No nesting, no raster targets.
    if (plain || particleRedrawActive || currentLayerFxTarget || !director)
        return false;
    if (!resolved && (layer < 0 || layer >= static_cast<int>(director->layers.size())))
        return false;
    QPaintDevice* device = painter.device();
    if (!device || device->devType() == QInternal::Pixmap || device->devType() == QInternal::Image)
        return false;

    // What the layer needs.
    const LayerFxResolved state =
        resolved ? *resolved : director->getResolvedLayerFxState(frame, layer);
    const bool hasEffects = std::any_of(state.stack.begin(), state.stack.end(),
                                        [](const FigureFx& fx) { return fx.enabled && fx.inRange; });
    const bool translucent = state.opacity < 0.999999999;
    // The viewer's effects eye hides them on the canvas and in thumbnails only: an export keeps
    // the layer's effects, as it keeps its figures' effects, auras, scene filters and particles.
    bool effectsUsed = false;
    if (renderingToImage && !(renderingThumbnail && !director->viewerFxVisible))
        effectsUsed = director->highQuality && hasEffects;
    else if (director->viewerFxVisible)
        effectsUsed = (previewFrameShown || fxPreviewShown) && hasEffects;
    const bool goAhead =
        (effectsUsed && layerGlFxStackSupported(state.stack)) || (!effectsUsed && translucent);
    if (!goAhead)
        return false;
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferBlit() || !compositeProgramLinked())
        return false;

    // The target.
    QOpenGLFramebufferObject* target = nullptr;
    if (renderingImageWithOpenGl) {
        target = exportLayerCompositeFbo;
    } else if (renderingToImage) {
        return false;
    } else {
        // Follows the paint's pixel ratio, which can change without a resize; like the figure
        // buffers it keeps the effect margin on every side.
        const int margin = std::max(0, glOffscreenEffectMargin);
        const QSize padded = paintTargetSize() + QSize(2 * margin, 2 * margin);
        ensureFigureTargets();
        if (layerCompositeFbo && layerCompositeFbo->size() != padded) {
            makeCurrent();
            const QOpenGLFramebufferObjectFormat format = layerCompositeFbo->format();
            delete layerCompositeFbo;
            layerCompositeFbo = new QOpenGLFramebufferObject(padded, format);
        }
        target = layerCompositeFbo;
    }
    if (!target || !target->isValid())
        return false;

    // Export hand-off.
    bool exportPainterEnded = false;
    if (renderingImageWithOpenGl && painter.isActive() && exportPaintDevice &&
        device == exportPaintDevice) {
        endStampNativePainting(painter);
        painter.end();
        exportPainterEnded = true;
    }

    // The context.
    if (!renderingImageWithOpenGl && context() && context()->isValid() &&
        QOpenGLContext::currentContext() != context())
        makeCurrent();
    if (!QOpenGLContext::currentContext()) {
        if (!exportPainterEnded)
            return false;
        if (exportSceneFbo && exportSceneFbo->isValid() && exportSceneFbo->bind() &&
            exportPainterBegin(painter, exportPaintDevice)) {
            painter.setRenderHint(QPainter::Antialiasing);
            setPainterTransform(painter, false);
            return false;
        }
        setOpenGlImageExportError(
            tr("OpenGL context was lost during layer FX composite (layer %1).").arg(layer));
        exportRenderLostContent = true;
        return true;
    }

    // Draw the layer into the target.
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    const bool nativeOnCaller = !exportPainterEnded && painter.isActive();
    if (nativeOnCaller)
        painter.beginNativePainting();
    currentLayerFxTarget = target;
    target->bind();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const qreal ratio = renderingImageWithOpenGl ? 1.0
                        : director->highQuality  ? devicePixelRatioF()
                                                 : 1.0;
    // The layer is drawn inside the target's effect margin; the pass is left once the composite
    // is done, so that nothing drawn meanwhile on this device lands unshifted.
    ViewerFboPaintDevice layerDevice(target, ratio);
    QPaintDevice* const outerPassDevice = enterGlFigurePassWithEffectMargin(&layerDevice);
    struct LeaveLayerMarginPass
    {
        Viewer& viewer;
        QPaintDevice* previous;
        ~LeaveLayerMarginPass() { viewer.leaveGlFigurePassWithEffectMargin(previous); }
    } leaveLayerMarginPass{*this, outerPassDevice};
    {
        layerFxPaintDevice = &layerDevice;
        QPainter layerPainter(&layerDevice);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        draw(layerPainter);
        if (layerPainter.isActive()) {
            endStampNativePainting(layerPainter);
            layerPainter.end();
        }
        layerFxPaintDevice = nullptr;
    }
    target->release();
    currentLayerFxTarget = nullptr;
    if (nativeOnCaller)
        painter.endNativePainting();

    // The export painter comes back for the composite.
    if (exportPainterEnded) {
        if (!exportSceneFbo || !exportSceneFbo->isValid()) {
            setOpenGlImageExportError(
                tr("Layer FX composite lost the export scene framebuffer (layer %1).").arg(layer));
            exportRenderLostContent = true;
            return true;
        }
        if (!exportSceneFbo->bind() || !exportPainterBegin(painter, exportPaintDevice)) {
            setOpenGlImageExportError(
                tr("QPainter::begin(export scene) failed after layer FX composite (layer %1).")
                    .arg(layer));
            exportRenderLostContent = true;
            return true;
        }
        painter.setRenderHint(QPainter::Antialiasing);
    }

    // Composite at the layer's opacity, through its effects when they are used.
    setPainterTransform(painter, false);
    const float opacity = float(std::clamp(state.opacity, 0.0, 1.0));
    if (effectsUsed) {
        const double base = renderingToImage ? exportPixelScale : zoom;
        const double cameraScale = fxCameraFramed() ? cameraZoom : 1.0;
        const double pixelRatio =
            !renderingImageWithOpenGl && director->highQuality ? devicePixelRatioF() : 1.0;
        blitTextureWithFxStack(painter, target->texture(), opacity, state.stack, target->width(),
                               target->height(), pixelRatio * base * cameraScale);
    } else {
        const QSize savedSource = compositeSourceSize;
        compositeSourceSize = target->size();
        blitFboWithAlpha(painter, target->texture(), opacity);
        compositeSourceSize = savedSource;
    }
    setPainterTransform(painter, false);
    return true;
}
