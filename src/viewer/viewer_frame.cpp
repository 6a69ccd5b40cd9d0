// Drawing the layers of one frame with a painter the caller opened, the stop-motion live view
// tests, and the accumulator of the layers around the current one.
#include "viewer/viewer.h"

#include "director/director.h"
#include "model/layer_fx_blend.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <algorithm>

bool Viewer::shouldPaintStopMotionLiveView(int layer, bool onion) const
{
    if (onion || paintPlaying || renderingImageWithOpenGl || !stopMotionOverlay)
        return false;
    if (layer < 0 || layer >= static_cast<int>(director->layers.size()))
        return false;
    if (director->layers[static_cast<std::size_t>(layer)].role != 1)
        return false;
    return stopMotionOverlay->replacesStopMotionLayer(false);
}

int Viewer::firstOpaqueStopMotionLiveViewLayer(int frame, bool onion) const
{
    if (StopMotionSession::instance().chromaKeyEnabled() || director->layers.empty())
        return -1;
    if (onion)
        return -1;
    const int count = static_cast<int>(director->layers.size());
    for (int i = 0; i < count; ++i) {
        if (!director->getLayerVisible(i) || !shouldPaintStopMotionLiveView(i, false))
            continue;
        if (float(director->getResolvedLayerFxState(frame, i).opacity) >= 1.0f)
            return i;
    }
    return -1;
}

void Viewer::drawFrame(int frame, QPainter& painter, bool onionSkin, int layer)
{
    Director& d = *director;
    currentDrawFrame = frame;
    renderingToImage = false;
    if (!paintPlaying) {
        selectionSnapshot = d.selectedFigures;
    } else {
        selectionSnapshot.clear();
        onionSkin = false;
    }
    linePreviewPen.setColor(Qt::gray);
    circlePreviewPen.setColor(Qt::gray);
    painter.setRenderHint(QPainter::Antialiasing);
    setPainterTransform(painter, false);

    if (layer == -1 && !onionSkin)
        drawCharacterNeighborClips(painter, false);

    // Layers under an opaque live view are hidden by it: they are neither resolved nor drawn.
    const int firstShown = firstOpaqueStopMotionLiveViewLayer(frame, onionSkin);
    const int count = static_cast<int>(d.layers.size());
    auto takesPart = [&](int i) {
        return (firstShown < 0 || i >= firstShown) && d.getLayerVisible(i) &&
               (layer == -1 || layer == i);
    };
    auto liveViewReplaces = [&](int i) {
        return !onionSkin && !paintPlaying && !renderingImageWithOpenGl && stopMotionOverlay &&
               d.layers[static_cast<std::size_t>(i)].role == 1 &&
               stopMotionOverlay->replacesStopMotionLayer(false);
    };

    std::vector<SkinWarmLayer> warm;
    for (int i = 0; i < count; ++i) {
        if (!takesPart(i) || liveViewReplaces(i))
            continue;
        currentDrawLayer = i;
        SkinWarmLayer entry;
        entry.layer = i;
        if (displayFrameMode) {
            const Frame shown = d.getFinalFrame(frame, i, false);
            entry.figures.assign(shown.figures.begin(), shown.figures.end());
        } else {
            entry.figures = d.getFiguresAtFinalFrame(frame, i);
        }
        warm.push_back(std::move(entry));
    }
    warmSkinnedFigures(warm);

    for (int i = 0; i < count; ++i) {
        currentDrawLayer = i;
        if (!takesPart(i))
            continue;
        const auto callback = [this, frame, onionSkin, i](QPainter& layerPainter) {
            layerFxCallbackActive = true;
            drawFrame(frame, layerPainter, onionSkin, i);
            layerFxCallbackActive = false;
        };
        if (compositeLayerWithGlFx(painter, frame, i, onionSkin, callback, nullptr))
            continue;
        if (liveViewReplaces(i)) {
            setPainterTransform(painter, false);
            stopMotionOverlay->paintStopMotionLayer(painter, cameraRect());
            continue;
        }
        const auto entry = std::find_if(warm.begin(), warm.end(),
                                        [i](const SkinWarmLayer& w) { return w.layer == i; });
        if (entry == warm.end())
            continue;
        for (Figure& figure : entry->figures) {
            if (hiddenFigureId >= 0 && figure.id == hiddenFigureId)
                continue;
            prepareDrawFigure(painter, figure, onionSkin, i, false, false);
            painter.setOpacity(1.0);
            drawLineCirclePreviewOnFigure(painter, figure, onionSkin);
        }
    }
    endStampNativePainting(painter);
    painter.setOpacity(1.0);

    // What a tool being dragged would make, over the frame: the line, circle and shape (the pen
    // tool's path comes with that tool), then the stroke being drawn.
    if (!layerFxCallbackActive && !particleRedrawActive && !paintPlaying && !onionSkin &&
        !renderingThumbnail && (layer == -1 || layer == director->activeLayer)) {
        setPainterTransform(painter, false);
        drawToolPreviews(painter);
        drawFreehandStrokePreview(painter);
    }

    if (layer == -1 && !onionSkin) {
        drawCharacterNeighborClips(painter, true);
        drawCharacterClipHandleOverlays(painter);
    }
}

void Viewer::invalidateOnions()
{
    onionCacheComplete = false;
    onionFrontHasContent = false;
    onionCacheFrame = -1;
    onionCacheLayer = -1;
    onionCacheScrubbing = false;
    onionCacheDimmed = false;
}

bool Viewer::renderOnionFrameToScratch(int frame, int layer)
{
    if (!onionFbo || !onionFbo->isValid())
        return false;
    onionFbo->bind();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const qreal ratio = director->highQuality ? devicePixelRatioF() : 1.0;
    ViewerFboPaintDevice device(onionFbo, ratio);
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    drawFrame(frame, painter, false, layer);
    painter.end();
    return true;
}

bool Viewer::rebuildOnionAccumulator(QPainter& painter, int frame, int layer, bool scrubbing, int)
{
    if (!onionAccumFboA || !onionFbo)
        return true;
    Director& d = *director;
    const int count = static_cast<int>(d.layers.size());
    const float alpha = dimOtherLayers ? 0.3f : 0.99f;
    painter.beginNativePainting();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    for (QOpenGLFramebufferObject* fbo : {onionAccumFboA, onionAccumFboB}) {
        if (!fbo)
            continue;
        fbo->bind();
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    painter.endNativePainting();
    onionFrontHasContent = false;
    const int savedLayer = currentDrawLayer;
    for (int m = 0; m < count && count > 1; ++m) {
        if (m == layer || !d.getLayerVisible(m))
            continue;
        if (frame >= d.getTotalLayerFrameCount(m) && !d.motionDisplayingHold(m, frame))
            continue;
        if (!scrubbing && d.getFigureCountAtFinalFrame(frame, m) <= 0)
            continue;
        if (!renderOnionFrameToScratch(frame, m))
            continue;
        QOpenGLFramebufferObject* target = m < layer ? onionAccumFboA : onionAccumFboB;
        if (!target)
            continue;
        painter.beginNativePainting();
        compositeTextureInto(target->handle(), target->size(), onionFbo->texture(),
                             onionFbo->size(), alpha);
        painter.endNativePainting();
        if (target == onionAccumFboB)
            onionFrontHasContent = true;
    }
    currentDrawLayer = savedLayer;
    return true;
}
