// The canvas paint: one call draws the whole canvas in a fixed order of steps, from the surround
// to the final blit of the interactive framebuffer.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/display_prop_keyframe.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "tools/pen_tool.h"
#include "viewer/canvas_fills.h"
#include "viewer/frame_fx.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Tool ids whose previews need the current layer drawn even while it is empty.
bool toolDrawsFreehand(int tool)
{
    return tool == 4 || tool == 12 || tool == 13 || tool == 14 || tool == 16 || tool == 19;
}
constexpr int kPenTool = 17;
constexpr int kShapePaintTool = 15;

// The scene rectangle in widget pixels.
QRectF sceneRectInWidget(const QPointF& origin, double quantizedZoom, int w, int h)
{
    return QRectF(origin - QPointF(w / 2, h / 2) * quantizedZoom,
                  QSizeF(w * quantizedZoom, h * quantizedZoom));
}

QRectF scaledRect(const QRectF& r, qreal ratio)
{
    return QRectF(r.topLeft() * ratio, r.size() * ratio);
}

} // namespace

QColor Viewer::surroundColor() const
{
    if (director->characterWorkspaceActive)
        return QColor(236, 236, 236);
    if (director->editingClip)
        return QColor(200, 200, 200);
    return QColor(35, 35, 35);
}

QRect Viewer::sceneRect() const
{
    const int w = m_sceneWidth;
    const int h = m_sceneHeight;
    return QRect(QPoint(-(w / 2), -(h / 2)), QPoint(w - w / 2 - 1, h - h / 2 - 1));
}

QRectF Viewer::cameraRect() const
{
    const double w = m_sceneWidth;
    const double h = m_sceneHeight;
    const double z = cameraZoom;
    if (z == 1.0) {
        return QRectF(cameraOffset.x() - m_sceneWidth / 2, cameraOffset.y() - m_sceneHeight / 2, w,
                      h);
    }
    return QRectF(cameraOffset.x() - w / (2 * z), cameraOffset.y() - h / (2 * z), w / z, h / z);
}

void Viewer::paintEvent(QPaintEvent*)
{
    auto trace = [this](PaintStep step) {
        if (paintTraceEnabled)
            paintTrace.push_back(step);
    };
    Director& d = *director;

    // Per-paint state.
    paintInProgress = true;
    paintPlaying = d.playing;
    // The stage behind an edited clip, when it must be drawn again, is drawn before this paint's
    // own painters open: it runs the whole frame drawing on a raster pixmap, and what that leaves
    // in the per-paint state is reset just below.
    // After a resize the stage is fitted to the new size: the widget's size and fit are read
    // first (the view's own fit below then runs as it would).
    const bool fitDue = !scaleKnown;
    if (d.editingClip && d.showClipEditSceneContext) {
        if (fitDue)
            getScale();
        ensureClipEditSceneContextCache();
    }
    // The onion accumulator's targets, and the whole-scene one in low quality, before any
    // painter opens.
    ensureViewTargets();
    fillHoverPoint = QPointF(-1.0, -1.0);
    clearOverlayPointLists();
    polyfillStartPoint = QPointF(-1.0, -1.0);
    lookPadShown = false;

    // The surround, on the widget.
    QPainter widgetPainter(this);
    const QColor surround = surroundColor();
    fillWholeDevice(widgetPainter, rect(), surround);
    trace(PaintStep::Surround);

    // The target: the interactive framebuffer at ratio 1 with high quality off.
    std::unique_ptr<ViewerFboPaintDevice> interactiveDevice;
    std::unique_ptr<QPainter> interactivePainter;
    const bool useInteractive =
        !d.highQuality && previewSceneFbo && previewSceneFbo->isValid() && compositeProgramLinked();
    if (useInteractive) {
        makeCurrent();
        previewSceneFbo->bind();
        QOpenGLFunctions* f = context()->functions();
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        interactiveDevice = std::make_unique<ViewerFboPaintDevice>(previewSceneFbo, 1.0);
        previewScenePaintDevice = interactiveDevice.get();
        interactivePainter = std::make_unique<QPainter>(interactiveDevice.get());
        interactivePainter->setRenderHint(QPainter::Antialiasing);
        fillWholeDevice(*interactivePainter, rect(), surround);
        trace(PaintStep::InteractiveTarget);
    } else {
        previewScenePaintDevice = nullptr;
        widgetPainter.setRenderHint(QPainter::Antialiasing);
        trace(PaintStep::WidgetTarget);
    }
    QPainter& p = interactivePainter ? *interactivePainter : widgetPainter;

    // The accumulator may be used again once the view has settled.
    if (!onionSettled && !settleTimer->isActive()) {
        onionSettled = true;
        invalidateOnions();
    }

    // The fit, once the widget size is known.
    if (fitDue) {
        getScale();
        fitViewer();
        origin = panOffset + QPointF(widgetWidth / 2, widgetHeight / 2);
        quantizedZoom = std::trunc(zoom * m_sceneWidth) / m_sceneWidth;
        refreshDrawBrushOverlay();
        trace(PaintStep::Fit);
    }

    // The frame: the displayed one while playing, scrubbing or between keys.
    const int layerIndex = d.activeLayer;
    const bool displayed = paintPlaying || d.scrubbing || d.inBetweenFrameSelected();
    const int frame = displayed ? d.displayFrame : d.playhead;
    currentDrawFrame = frame;
    displayFrameMode = displayed;
    const DisplayPropKeyframe keys = d.getDisplayPropKeyframe(frame);
    const QRect scene = sceneRect();
    const bool character = d.characterWorkspaceActive;
    const bool clipEdit = d.editingClip;
    const bool sceneContext = clipEdit && d.showClipEditSceneContext;

    // The canvas transform; a hidden background leaves the scene white.
    setPainterTransform(p, true);
    if (!d.viewerBackgroundVisible && !character && !sceneContext) {
        p.fillRect(scene, Qt::white);
        trace(PaintStep::BlankBackground);
    }

    // The camera of this frame. Components held by a camera drag keep their live values. The
    // camera and its keys are the scene's: a clip or a character part on the stage has none, and
    // is played and previewed as with the camera hidden.
    if (d.viewerCameraVisible && !clipEdit && !character) {
        const bool live = paintPlaying || d.scrubbing;
        if (live || !(cameraMoveDrag || cameraScaleDrag))
            cameraOffset = d.getCameraOffset(frame, true);
        if (live || !cameraRotateDrag)
            cameraRotation = d.getCameraRotation(frame, true);
        if (live || !cameraScaleDrag)
            setCameraScale(d.getCameraScale(frame, true));
    } else {
        cameraOffset = QPointF();
        cameraRotation = 0.0;
        cameraScaleValue = 1.0;
        cameraZoom = 1.0;
    }
    setPainterTransform(p, false);
    const QRectF camera = cameraRect();

    auto finishTarget = [&] {
        if (!interactivePainter || !previewScenePaintDevice)
            return;
        if (interactivePainter->isActive())
            interactivePainter->end();
        previewScenePaintDevice = nullptr;
        previewSceneFbo->release();
        compositeSourceSize = QSize(0, 0);
        blitFboWithAlpha(widgetPainter, previewSceneFbo->texture(), 1.0f);
        trace(PaintStep::FinishTarget);
    };
    auto endPaint = [&] {
        drawMotionCountdown(widgetPainter);
        drawMotionPoseFeedback(widgetPainter);
        trace(PaintStep::MotionOverlays);
        if (widgetPainter.isActive())
            widgetPainter.end();
        interactivePainter.reset();
        interactiveDevice.reset();
        previewScenePaintDevice = nullptr;
        if (paintFinishedHook)
            paintFinishedHook();
        paintInProgress = false;
    };

    // A captured still of the stop-motion workspace fills the canvas and ends the paint.
    bool liveViewReplacesLayer = false;
    if (stopMotionOverlay) {
        liveViewReplacesLayer = stopMotionOverlay->replacesStopMotionLayer(paintPlaying);
        if (stopMotionOverlay->paintCapture(p, camera, size(), paintPlaying)) {
            trace(PaintStep::CaptureFillsCanvas);
            p.setClipping(false);
            // The paths stay in sight over the still: presses still go to them first.
            paintMotionPaths(p);
            finishTarget();
            endPaint();
            return;
        }
    }

    // The camera previews show only what the camera sees.
    if (paintPlaying || cameraPreviewShown || previewFrameShown) {
        if (cameraRotation != 0.0) {
            const QPointF centre = camera.center();
            p.translate(centre);
            p.rotate(cameraRotation);
            p.translate(-centre);
            p.setClipRect(camera);
            setPainterTransform(p, false);
        } else {
            p.setClipRect(camera);
        }
        trace(PaintStep::CameraClip);
    }

    // The backdrop.
    if (sceneContext) {
        ensureClipEditSceneContextCache();
        p.save();
        p.resetTransform();
        p.setClipRect(rect());
        p.setOpacity(std::clamp(d.clipEditSceneContextOpacity, 0, 100) / 100.0);
        if (!clipEditContextPixmap.isNull())
            p.drawPixmap(rect(), clipEditContextPixmap);
        p.setOpacity(1.0);
        p.restore();
        trace(PaintStep::SceneContext);
    }
    if (d.viewerBackgroundVisible && !clipEdit && !character) {
        const QBrush background = keys.backgroundPaint.toBrush(QRectF(scene));
        // Where nothing but the surround can be on the target yet (no stop-motion layer drew),
        // the background may clear it.
        if (!stopMotionOverlay)
            fillSceneOverSurround(p, rect(), scene, background, surround);
        else
            p.fillRect(scene, background);
        const int imageIndex = keys.backgroundId != -1 ? d.getImagePosition(keys.backgroundId) : -1;
        if (imageIndex >= 0 && imageIndex < static_cast<int>(d.images.size()))
            drawSceneBackgroundPixmap(
                p, imagePixelsForPaint(d.images[static_cast<std::size_t>(imageIndex)].pixmap),
                m_sceneWidth, m_sceneHeight);
        trace(PaintStep::Background);
    }
    p.resetTransform();
    p.setClipRect(rect());
    p.setClipping(false);

    // Scene effects and the emitters behind all layers.
    const bool fxVisible = d.viewerFxVisible;
    // The scene's effects are keyed at the scene's frames and edited with the scene: a clip or
    // a character part on the stage is shown without them.
    const bool sceneEffectsApply = !character && !clipEdit;
    const bool effectsOn = fxVisible && sceneEffectsApply && (fxPreviewShown || previewFrameShown);
    const std::vector<SceneFx> emitters =
        effectsOn ? sceneEmittersOfStack(keys.sceneFx) : std::vector<SceneFx>();
    if (!emitters.empty()) {
        drawSceneParticles(p, keys, frame, 0, -1, &emitters);
        trace(PaintStep::ParticlesBehind);
    }

    // The frame.
    const bool layerShownAtPlayhead = d.scrubbing || d.inBetweenFrameSelected() ||
                                      d.playhead < d.getTotalLayerFrameCount() ||
                                      d.motionDisplayingHold(layerIndex, frame);
    if (paintPlaying || liveViewReplacesLayer) {
        drawFrame(frame, p, false, -1);
        trace(PaintStep::AllLayers);
    } else if (!onionSettled || previewFrameShown || d.scrubbing || d.motionRecording()) {
        if (layerShownAtPlayhead) {
            drawFrame(frame, p, false, -1);
            trace(PaintStep::AllLayers);
        } else {
            trace(PaintStep::NoLayers);
        }
    } else {
        const qreal ratio = d.highQuality ? devicePixelRatioF() : 1.0;
        const QSize target(std::max(1, int(std::lround(widgetWidth * ratio))),
                           std::max(1, int(std::lround(widgetHeight * ratio))));
        // The targets follow the widget through resizes; a new pixel ratio (the window moved to
        // another screen) changes the size without a resize, so they are made again here rather
        // than leaving the other layers out of every later paint.
        if (onionBackFbo && onionScratchFbo && compositeProgramLinked() &&
            (onionBackFbo->size() != target || onionScratchFbo->size() != target)) {
            makeCurrent();
            rebuildOnionTargets(target);
        }
        // Without targets yet, the accumulator makes them with the first frame it draws.
        bool behindBlitted = false;
        const bool accumulatorTargetsFit =
            !onionBackFbo || (onionScratchFbo && onionBackFbo->size() == target &&
                              onionScratchFbo->size() == target);
        if (accumulatorTargetsFit && compositeProgramLinked()) {
            // The camera the layers are drawn through, which only the camera view applies.
            const bool cameraApplied = cameraViewActive();
            const QPointF appliedOffset = cameraApplied ? cameraOffset : QPointF();
            const double appliedRotation = cameraApplied ? cameraRotation : 0.0;
            const double appliedZoom = cameraApplied ? cameraZoom : 1.0;
            const bool keyMatches =
                onionCacheFrame == frame && onionCacheLayer == layerIndex &&
                onionCacheScrubbing == d.scrubbing && onionCacheDimmed == dimLayers &&
                onionCacheFxVisible == d.viewerFxVisible &&
                onionCacheCameraOffset == appliedOffset &&
                onionCacheCameraRotation == appliedRotation && onionCacheCameraZoom == appliedZoom;
            if (!keyMatches) {
                resetOnionRebuildProgress();
                onionCacheComplete = false;
            }
            if (!onionCacheComplete) {
                // A fresh rebuild draws one item in this paint; one that goes on draws up to
                // three while its steps stay quick, so that editing stays responsive.
                const int budget = onionRebuildPhase == 0 ? 1 : (onionLastRebuildMs < 8.0 ? 3 : 1);
                Stopwatch stepTime;
                stepTime.start();
                const bool complete =
                    rebuildOnionAccumulator(p, frame, layerIndex, d.scrubbing, budget);
                onionLastRebuildMs = double(stepTime.elapsed());
                onionCacheFrame = frame;
                onionCacheLayer = layerIndex;
                onionCacheScrubbing = d.scrubbing;
                onionCacheDimmed = dimLayers;
                onionCacheFxVisible = d.viewerFxVisible;
                onionCacheCameraOffset = appliedOffset;
                onionCacheCameraRotation = appliedRotation;
                onionCacheCameraZoom = appliedZoom;
                onionCacheComplete = complete;
                if (!complete)
                    queueOnionRebuildContinue();
            }
            // Nothing behind the current layer (it is the lowest, say): blending the cleared
            // framebuffer would change no pixel and still cost a pass over the whole canvas.
            if (onionBackHasContent) {
                compositeSourceSize = QSize(0, 0);
                blitFboWithAlpha(p, onionBackFbo->texture(), 1.0f);
            }
            behindBlitted = true;
            trace(PaintStep::AccumulatorBehind);
        }
        currentDrawLayer = layerIndex;
        if (character)
            drawCharacterNeighborClips(p, false);
        const bool layerShown = layerShownAtPlayhead || character;
        if (layerShown && d.getLayerVisible(layerIndex)) {
            const bool dragTool =
                d.currentTool == 2 || d.currentTool == 3 || d.currentTool == kShapePaintTool;
            const bool toolPreview =
                (dragTool && d.pressPoint != QPointF(-1.0, -1.0)) ||
                toolDrawsFreehand(d.currentTool) ||
                (d.currentTool == kPenTool && d.penTool() && !d.penTool()->anchors.empty());
            const bool skip =
                !character && d.getFigureCountAtFinalFrame(frame, layerIndex) < 1 && !toolPreview;
            if (!skip) {
                setPainterTransform(p, false);
                drawFrame(frame, p, false, layerIndex);
                trace(PaintStep::CurrentLayer);
            }
        }
        if (character) {
            drawCharacterNeighborClips(p, true);
            drawCharacterClipHandleOverlays(p);
        }
        if (behindBlitted && onionFrontHasContent && onionFrontFbo) {
            compositeSourceSize = QSize(0, 0);
            blitFboWithAlpha(p, onionFrontFbo->texture(), 1.0f);
            trace(PaintStep::AccumulatorFront);
        }
    }

    // Emitters placed at a layer: the layers from there up are drawn again over them.
    if (effectsOn && !emitters.empty()) {
        const int layerCount = static_cast<int>(d.layers.size());
        for (int slot : collectEmitterLayerIndices(emitters, layerCount)) {
            if (!drawSceneParticles(p, keys, frame, 1, slot, &emitters))
                continue;
            particleRedrawActive = true;
            for (int j = slot; j < layerCount; ++j)
                drawFrame(frame, p, false, j);
            particleRedrawActive = false;
            trace(PaintStep::LayerParticles);
        }
    }

    // Emitters in front of all layers that no active effect precedes.
    const std::vector<SceneFx> early = collectFrontEmitters(keys.sceneFx, emitters, false);
    if (!early.empty()) {
        drawSceneParticles(p, keys, frame, 2, -1, &early);
        trace(PaintStep::FrontParticles);
    }

    // Frame effects: within the paint with high quality, after the blit without it (and so
    // over everything the paint drew by then).
    bool deferFrameFx = false;
    if (!character && fxVisible) {
        const bool frameEffects = sceneEffectsApply && (fxPreviewShown || previewFrameShown) &&
                                  stackHasActiveEffect(keys.sceneFx);
        if (frameEffects)
            ensureEffectPrograms();
        if (frameFxProgram && frameEffects) {
            if (interactivePainter) {
                deferFrameFx = true;
            } else {
                const QRectF area = scaledRect(
                    sceneRectInWidget(origin, quantizedZoom, m_sceneWidth, m_sceneHeight),
                    devicePixelRatioF());
                applyFrameFxToScreen(keys, p, area);
                if (effectsOn) {
                    const std::vector<SceneFx> late =
                        collectFrontEmitters(keys.sceneFx, emitters, true);
                    if (!late.empty())
                        drawSceneParticles(p, keys, frame, 2, -1, &late);
                }
                trace(PaintStep::FrameFx);
            }
        }
        if ((fxPreviewShown || previewFrameShown) && !paintPlaying) {
            drawEmitterGizmos(p, emitters);
            drawFxHandles(p);
            trace(PaintStep::FxGizmos);
        }
    }

    // Energy handles and the overlay pass.
    drawAuraHandles(p);
    trace(PaintStep::AuraHandles);
    drawOverlayPass(p);
    trace(PaintStep::Overlays);

    // The interactive framebuffer onto the widget.
    finishTarget();

    // The frame effects held back until now.
    if (deferFrameFx) {
        const QRectF area =
            scaledRect(sceneRectInWidget(origin, quantizedZoom, m_sceneWidth, m_sceneHeight),
                       devicePixelRatioF());
        applyFrameFxToScreen(keys, widgetPainter, area);
        if (effectsOn) {
            const std::vector<SceneFx> late = collectFrontEmitters(keys.sceneFx, emitters, true);
            if (!late.empty())
                drawSceneParticles(widgetPainter, keys, frame, 2, -1, &late);
        }
        trace(PaintStep::DeferredFrameFx);
    }

    // Motion capture feedback, then the paint's own objects go.
    endPaint();
}
