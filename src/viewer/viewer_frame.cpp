// Drawing the layers of one frame with a painter the caller opened, the stop-motion live view
// tests, and the accumulator of the layers around the current one.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "model/layer_fx_blend.h"
#include "stopmotion/stop_motion_session.h"
#include "stopmotion/stop_motion_viewport_overlay.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>

#include <algorithm>
#include <cmath>

// Draws visible layers in index order, so a higher index lands on top, and builds the onion-skin
// picture with the same routine. drawFrame first resolves the figures of the layers taking part,
// hands them over together for warming, then draws layer by layer, and calls itself for a single
// layer when an effect composite asks for one. rebuildOnionAccumulator works in steps: a layer or
// slot goes through drawFrame into a scratch framebuffer, which is then blended into the back or
// front accumulator. The current frame and layer are members that drawFrame overwrites, so the
// onion code saves and restores them.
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

// Returns the lowest layer whose live view covers what lies beneath it, or -1 when nothing may be
// skipped. With the live view on layer 2 at full opacity the result is 2, and drawFrame then
// leaves out layers 0 and 1.
int Viewer::firstOpaqueStopMotionLiveViewLayer(int frame, bool onion) const
{
    // A keyed picture has see-through areas, so the layers below it still have to be drawn.
    if (StopMotionSession::instance().chromaKeyEnabled() || director->layers.empty())
        return -1;
    if (onion)
        return -1;
    const int count = static_cast<int>(director->layers.size());
    for (int i = 0; i < count; ++i) {
        if (!director->getLayerVisible(i) || !shouldPaintStopMotionLiveView(i, false))
            continue;
        // An opacity under 1 lets lower layers show through, so such a layer does not count and
        // the search goes on.
        if (float(director->getResolvedLayerFxState(frame, i).opacity) >= 1.0f)
            return i;
    }
    return -1;
}

// A layer of -1 means the whole frame; any other value limits drawing to that index. Overwrites
// currentDrawFrame, currentDrawLayer and selectionSnapshot, so a caller that still needs the old
// values has to keep them.
void Viewer::drawFrame(int frame, QPainter& painter, bool onionSkin, int layer)
{
    Director& d = *director;
    currentDrawFrame = frame;
    renderingToImage = false;
    if (!paintPlaying) {
        selectionSnapshot = d.selectedFigures;
    } else {
        selectionSnapshot.clear();
        // Playback never draws as onion skin, whatever the caller passed; the tests further down
        // rely on this.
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
    // Same conditions as shouldPaintStopMotionLiveView, without the visibility and range checks:
    // takesPart covers the first and the loops below the second.
    auto liveViewReplaces = [&](int i) {
        return !onionSkin && !paintPlaying && !renderingImageWithOpenGl && stopMotionOverlay &&
               d.layers[static_cast<std::size_t>(i)].role == 1 &&
               stopMotionOverlay->replacesStopMotionLayer(false);
    };

    // The skinned pictures the warm-up solves keep their slots while the frame is drawn.
    const SkinImageMeshFrameHold skinSlotsHeld;
    std::vector<SkinWarmLayer> warm;
    for (int i = 0; i < count; ++i) {
        // A replaced layer shows the live picture instead of its figures, so resolving them would
        // be wasted work.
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
    // Runs once over the whole list, before any drawing, so the figures drawn below are the ones
    // that were warmed.
    warmSkinnedFigures(warm);

    for (int i = 0; i < count; ++i) {
        currentDrawLayer = i;
        if (!takesPart(i))
            continue;
        // Lets the effect code have this one layer drawn into a painter of its own. The flag keeps
        // the tool previews out of that nested call, since they belong over the finished frame and
        // not inside a layer's effect.
        const auto callback = [this, frame, onionSkin, i](QPainter& layerPainter) {
            layerFxCallbackActive = true;
            drawFrame(frame, layerPainter, onionSkin, i);
            layerFxCallbackActive = false;
        };
        // A true result means the layer is already on the painter, so drawing it again below would
        // double it. This comes before the live view test, so a replaced layer can take this path
        // too.
        if (compositeLayerWithGlFx(painter, frame, i, onionSkin, callback, nullptr))
            continue;
        if (liveViewReplaces(i)) {
            // Figures drawn for earlier layers may have left their own transform on the painter.
            setPainterTransform(painter, false);
            stopMotionOverlay->paintStopMotionLayer(painter, cameraRect());
            continue;
        }
        // Looked up by layer number because skipped layers have no entry: with layer 0 hidden, the
        // first entry belongs to layer 1.
        const auto entry = std::find_if(warm.begin(), warm.end(),
                                        [i](const SkinWarmLayer& w) { return w.layer == i; });
        if (entry == warm.end())
            continue;
        for (Figure& figure : entry->figures) {
            // A negative hiddenFigureId means no figure is hidden.
            if (hiddenFigureId >= 0 && figure.id == hiddenFigureId)
                continue;
            prepareDrawFigure(painter, figure, onionSkin, i, false, false);
            // The preview must not inherit the opacity the figure was drawn with.
            painter.setOpacity(1.0);
            drawLineCirclePreviewOnFigure(painter, figure, onionSkin);
        }
    }
    endStampNativePainting(painter);
    painter.setOpacity(1.0);

    if (layer == -1 && !onionSkin && d.motionRecording())
        drawMotionCameraInset(painter);

    // What a tool being used would make, over the frame: the line, circle, shape and pen path,
    // then the stroke being drawn.
    if (!layerFxCallbackActive && !particleRedrawActive && !paintPlaying && !onionSkin &&
        !renderingThumbnail && (layer == -1 || layer == director->activeLayer)) {
        setPainterTransform(painter, false);
        drawToolPreviews(painter);
        drawFreehandStrokePreview(painter);
    }

    // Second pass for the neighbour clips, now with true, so that these land above the layers
    // while the pass at the top of the method lies beneath them.
    if (layer == -1 && !onionSkin) {
        drawCharacterNeighborClips(painter, true);
        drawCharacterClipHandleOverlays(painter);
    }
}

// Scales the picture to a fixed width of 168 and keeps its proportions: 640 x 480 gives a height
// of 480 * 168 / 640 = 126, on a backdrop of 172 x 130 that leaves a border of 2 on each side.
// Draws nothing when neither source has a picture.
void Viewer::drawMotionCameraInset(QPainter& painter)
{
    // The performer sees the camera in a small inset at the top left while a take records:
    // the camera's own frame (mirrored as the capture shows it), else the tracker's latest.
    QImage image = motionCameraFrame(*director);
    if (image.isNull())
        image = motionPreviewFrame(*director);
    else if (motionMirror(*director))
        image = image.mirrored(true, false);
    if (image.isNull())
        return;
    painter.save();
    // Without the reset the inset would move and scale with the scene's pan and zoom.
    painter.resetTransform();
    const int w = std::max(image.width(), 1);
    const int h = std::max(image.height() * 168 / w, 1);
    painter.setOpacity(0.92);
    painter.fillRect(QRect(10, 10, 172, h + 4), QColor(0, 0, 0, 160));
    painter.drawImage(QRectF(12, 12, 168, h), image);
    painter.restore();
}

// Marks the accumulated picture as out of date without touching the framebuffers; their old pixels
// stay until a rebuild clears them in its phase 0. The key becomes -1 for frame and layer, which
// matches no real pair.
void Viewer::invalidateOnions()
{
    onionTintActive = false;
    onionCacheComplete = false;
    onionBackHasContent = false;
    onionFrontHasContent = false;
    onionCacheFrame = -1;
    onionCacheLayer = -1;
    onionCacheScrubbing = false;
    onionCacheDimmed = false;
    resetOnionRebuildProgress();
}

// Renders one layer of one frame into onionScratchFbo, replacing what was there. Returns false,
// with nothing drawn, when the context, the composite program or a scratch target of the right
// size is lacking. The ghost flag is passed on as drawFrame's onionSkin: true for onion slots,
// false for neighbouring layers.
bool Viewer::renderOnionFrameToScratch(int frame, int layer, bool ghost)
{
    if (!context() || !context()->isValid() || !compositeProgramLinked())
        return false;
    // High quality renders in device pixels: a widget 800 wide at ratio 2 gives a target 1600
    // wide, otherwise 800.
    const qreal ratio = director->highQuality ? devicePixelRatioF() : 1.0;
    const QSize size(std::max(1, int(std::lround(widgetWidth * ratio))),
                     std::max(1, int(std::lround(widgetHeight * ratio))));
    if (!onionScratchFbo) {
        // The accumulator's targets come with the first frame it draws.
        if (QOpenGLContext::currentContext() != context())
            makeCurrent();
        makeOnionTargets(size);
    }
    if (!onionScratchFbo->isValid() || onionScratchFbo->size() != size)
        return false;
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();
    ensureOnionScratchMsaa(size);
    // When no multisampled target of this exact size is available, the drawing goes straight into
    // the scratch target.
    const bool multisampled = onionScratchMsaaFbo && onionScratchMsaaFbo->isValid() &&
                              onionScratchMsaaFbo->size() == size;
    QOpenGLFramebufferObject* target = multisampled ? onionScratchMsaaFbo : onionScratchFbo;
    target->bind();
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glViewport(0, 0, size.width(), size.height());
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    QOpenGLFramebufferObject* previousTarget = onionFrameTarget;
    // Publishes the target being drawn into for the length of this call; the previous value is put
    // back afterwards so that calls can nest.
    onionFrameTarget = target;
    {
        ViewerFboPaintDevice device(target, ratio);
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source mode makes the transparent fill replace the pixels; under SourceOver a
        // transparent fill would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(0, 0, size.width(), size.height()), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawFrame(frame, painter, ghost, layer);
        painter.end();
    }
    onionFrameTarget = previousTarget;
    // compositeOnionScratch samples the scratch as a plain texture, so the multisampled picture is
    // resolved into it first. The painter has ended by now, so all its drawing is included.
    if (multisampled)
        QOpenGLFramebufferObject::blitFramebuffer(onionScratchFbo, onionScratchMsaaFbo,
                                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
    target->release();
    QOpenGLFramebufferObject::bindDefault();
    return true;
}

void Viewer::compositeOnionScratch(QOpenGLFramebufferObject* target, float alpha)
{
    if (!target || !onionScratchFbo)
        return;
    // Cleared first so that a size left by some other composite does not carry over into this one.
    compositeSourceSize = QSize(0, 0);
    compositeTextureInto(target->handle(), target->size(), onionScratchFbo->texture(),
                         onionScratchFbo->size(), alpha);
}

// Adds one onion slot to the back accumulator. The result says whether the slot counts against the
// caller's budget: false for a slot that is switched off, fully transparent, out of range or
// empty, true once a render was attempted, even if it failed.
bool Viewer::accumulateOnionSlot(bool previous, int slot)
{
    Director& d = *director;
    if (slot > 5 || !d.isOnionSlotEnabled(previous, slot))
        return false;
    const float opacity = d.getOnionOpacity(previous, slot);
    if (opacity <= 0.0f)
        return false;
    const int frame = onionCacheFrame;
    const int layer = onionCacheLayer;
    const int total = d.getTotalLayerFrameCount(layer);
    int g = -1;
    // In this mode a slot counts drawings and the director finds the frame. Otherwise it counts
    // frames: at frame 10, slot 2 means frame 8 before or 12 after.
    if (d.onionSkinSourceMode == Director::OnionDrawings) {
        g = d.getOnionDrawingFrame(frame, slot, previous, layer);
        if (g < 0)
            return false;
    } else {
        g = previous ? frame - slot : frame + slot;
        if (g < 0 || g >= total)
            return false;
    }
    if (d.getFigureCountAtFinalFrame(g, layer) <= 0)
        return false;

    onionTintColor = previous ? d.onionPrevTintColor : d.onionNextTintColor;
    // drawFrame sets currentDrawFrame to the ghost's frame, so the real one is kept here.
    const int keptDrawFrame = currentDrawFrame;
    const bool tinted = d.onionSkinColorMode == Director::OnionTinted;
    onionTintActive = tinted;
    const bool keptOwnColours = onionKeepsOwnColors;
    onionKeepsOwnColors = !tinted;
    const bool rendered = renderOnionFrameToScratch(g, layer, true);
    onionKeepsOwnColors = keptOwnColours;
    currentDrawFrame = keptDrawFrame;
    onionTintActive = false;
    if (rendered) {
        double factor = 1.0;
        // A clip or a character being edited shows its onion skins at their slot's opacity,
        // with or without a part chosen.
        if (!d.editingClip && !d.characterWorkspaceActive && d.activeCharacterPart < 0)
            factor = std::clamp(d.getResolvedLayerFxState(frame, layer).opacity, 0.0, 1.0);
        // Previous and next slots both go to the back target; the front one holds only the layers
        // above.
        compositeOnionScratch(onionBackFbo, float(opacity * factor));
        onionBackHasContent = true;
    }
    return true;
}

// Resumable: returns false when the budget is spent, with phase and cursor kept for the next call,
// and true when the picture is complete. Phase 1 adds the other layers, 2 the previous slots, 3
// the next slots. Frame and layer must stay the same between the calls of one rebuild, because an
// unfinished phase carries on over whatever is already accumulated.
bool Viewer::rebuildOnionAccumulator(QPainter& painter, int frame, int layer, bool scrubbing,
                                     int budget)
{
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    Director& d = *director;
    // The slots read the key of this rebuild.
    onionCacheFrame = frame;
    onionCacheLayer = layer;
    if (onionRebuildPhase == 0) {
        onionBackHasContent = false;
        onionFrontHasContent = false;
        // The caller's painter is still open, so raw GL calls are bracketed to let it restore its
        // own state.
        painter.beginNativePainting();
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        for (QOpenGLFramebufferObject* fbo : {onionBackFbo, onionFrontFbo}) {
            if (!fbo)
                continue;
            fbo->bind();
            f->glClearColor(0, 0, 0, 0);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            fbo->release();
        }
        QOpenGLFramebufferObject::bindDefault();
        painter.endNativePainting();
        onionRebuildPhase = 1;
        onionRebuildCursor = 0;
    }
    // At least one item per call, so repeated calls always get to the end.
    budget = std::max(budget, 1);
    const float layerAlpha = dimLayers ? 0.3f : 0.99f;
    const int count = static_cast<int>(d.layers.size());
    const int total = d.getTotalLayerFrameCount(layer);
    int items = 0;
    const int savedLayer = currentDrawLayer;
    const auto composite = [&](QOpenGLFramebufferObject* target, float alpha) {
        painter.beginNativePainting();
        compositeOnionScratch(target, alpha);
        painter.endNativePainting();
    };

    if (onionRebuildPhase == 1) {
        while (count > 1 && onionRebuildCursor < count) {
            // Advanced before the tests, so a skipped or finished layer is not visited again on
            // resuming. With five drawable layers, layer 2 current and a budget of 2, the first
            // call adds 0 and 1, the second adds 3 and 4, and the third moves on to phase 2.
            const int m = onionRebuildCursor++;
            if (m == layer || !d.getLayerVisible(m))
                continue;
            // A layer that has run out of frames is left out unless it is showing a motion hold.
            if (frame >= d.getTotalLayerFrameCount(m) && !d.motionDisplayingHold(m, frame))
                continue;
            if (!scrubbing && d.getFigureCountAtFinalFrame(frame, m) <= 0)
                continue;
            if (!renderOnionFrameToScratch(frame, m, false))
                continue;
            // Lower layers go behind the current one, higher ones in front, each side in ascending
            // order.
            if (m < layer) {
                composite(onionBackFbo, layerAlpha);
                onionBackHasContent = true;
            } else if (onionFrontFbo) {
                composite(onionFrontFbo, layerAlpha);
                onionFrontHasContent = true;
            }
            if (++items >= budget) {
                currentDrawLayer = savedLayer;
                return false;
            }
        }
        onionRebuildPhase = 2;
        // Each side draws by its own check: the Onion Skin switch turns both sides on and off,
        // and a side turned on by itself shows too.
        onionRebuildCursor = d.previousOnionSkins;
    }
    const bool layerVisible = d.getLayerVisible(layer);
    if (onionRebuildPhase == 2) {
        if (frame > 0 && layerVisible && d.previousOnionSkin) {
            while (onionRebuildCursor > 0) {
                // Counts down, so the farthest slot is blended first and the nearest ends on top:
                // 3, 2, 1.
                const int slot = onionRebuildCursor--;
                painter.beginNativePainting();
                const bool counted = accumulateOnionSlot(true, slot);
                painter.endNativePainting();
                // Slots that contributed nothing are passed over without using up the budget.
                if (counted && ++items >= budget) {
                    currentDrawLayer = savedLayer;
                    return false;
                }
            }
        }
        onionRebuildPhase = 3;
        onionRebuildCursor = d.nextOnionSkins;
    }
    if (onionRebuildPhase == 3) {
        // The last frame has no later ones to show.
        if (layerVisible && d.nextOnionSkin && frame < total - 1) {
            while (onionRebuildCursor > 0) {
                const int slot = onionRebuildCursor--;
                painter.beginNativePainting();
                const bool counted = accumulateOnionSlot(false, slot);
                painter.endNativePainting();
                if (counted && ++items >= budget) {
                    currentDrawLayer = savedLayer;
                    return false;
                }
            }
        }
    }
    currentDrawLayer = savedLayer;
    // Phase 0 makes the next call begin a new rebuild by clearing both accumulators.
    onionRebuildPhase = 0;
    onionRebuildCursor = 0;
    return true;
}
