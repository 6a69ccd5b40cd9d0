// The one way figures reach a painter: straight, from the playback cache, through a figure
// framebuffer (one even opacity, and the figure's effects) or through a pixmap.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "fx/figure_aura_batches.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/polyfill.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "particles/particle_batch.h"
#include "skin/skin_needs_deform.h"
#include "textures/brush_textures.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The interactive effect set's seventh buffer: main size, single-sampled, no effect role of its
// own; a figure pass nested in clip content draws there.
constexpr int kFigurePassNestedFxFbo = 6;

bool figureFxActive(const Figure& figure)
{
    // An entry counts while it is on and its clip covers the frame.
    for (const FigureFx& fx : figure.fxStack) {
        if (fx.enabled && fx.inRange)
            return true;
    }
    return false;
}

bool isClipSegment(const Segment& s)
{
    return s.clipToParent || s.clipsChildren || s.clipMaskOnly || s.drawOver;
}

bool figureColorOpaque(const Figure& figure)
{
    if (figure.getColor().alpha() < 255)
        return false;
    return figure.text.isEmpty() || figure.getTextStrokeGradient().primaryColor().alpha() >= 255;
}

bool figureUsesBrushStroke(const Figure& figure)
{
    return !figureHasDrawingStrokes(figure) && figure.figureBrush.index != 0;
}

// A plain bone whose parent is a rubber limb: its picture is bent along the limb's centre line.
bool hangsOnRubberParent(const Figure& figure, const Segment& s)
{
    if (s.isStatic || s.rubber || s.type != 0 || s.parent == -1 || s.curve != 0.0)
        return false;
    const int parent = figure.getSegmentPosition(s.parent);
    return parent >= 0 && figure.segments[static_cast<std::size_t>(parent)].rubber;
}

} // namespace

void Viewer::setOpenGlImageExportError(const QString& text)
{
    lastExportError = text;
    // The message quoted, as the debug stream writes strings.
    qWarning() << "OpenGL image export:" << text;
}

QString Viewer::buildEffectCacheKey(const Figure& figure, const QRect& bounds, bool onImage,
                                    bool relative, double scale)
{
    QByteArray bytes;
    bytes.reserve(2048);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    auto rgba = [](const QColor& c) { return quint32(c.rgba()); };

    // The view.
    out << qint32(currentDrawLayer);
    out << paintPlaying << previewFrameShown << fxPreviewShown << renderingToImage
        << cameraPreviewShown << onImage;
    out << zoom << fitZoom << cameraZoom << cameraRotation;
    const bool viewTurns = !(paintPlaying || cameraPreviewShown || previewFrameShown ||
                             renderingToImage || renderingThumbnail);
    out << (viewTurns ? viewRotation : 0.0);
    out << scale;
    if (!relative)
        out << qint32(bounds.x()) << qint32(bounds.y());
    out << qint32(bounds.right() - bounds.left() + 1) << qint32(bounds.bottom() - bounds.top() + 1);

    // The figure.
    out << qint32(figure.id) << qint32(figure.attachedFigure);
    if (!relative)
        out << figure.location.x() << figure.location.y();
    out << figure.scale << figure.rotation;
    out << qint32(figure.figureBrush.index)
        << quint64(strokeBrushSettingsSignature(figure.figureBrush));
    out << rgba(figure.getColor()) << rgba(figure.getFillColor());
    streamGradientForCacheKey(out, figure.getTextGradient());
    out << figure.strokeText << qint32(figure.textStrokeWidth)
        << rgba(figure.getTextStrokeGradient().primaryColor());
    streamGradientForCacheKey(out, figure.getTextStrokeGradient());
    out << figureShownText(figure) << figure.font << qint32(figure.fontStyle);
    // The rest of how it is drawn: the entries are never dropped when the figure is edited, so
    // everything its picture depends on is in the key (its width, its fill, its wobble).
    out << figure.thickness << figure.filled;
    streamGradientForCacheKey(out, figure.getFillGradient());
    out << figure.wobble << figure.wobbleAmplitude << figure.wobbleBoil
        << qint32(figure.wobbleBoilHoldFrames);

    // Its effects.
    out << qint32(figure.fxStack.size());
    for (const FigureFx& fx : figure.fxStack) {
        out << fx.enabled << qint32(fx.type) << fx.blurRadius << fx.blurDirectional << fx.blurZoom
            << fx.blurAngle << fx.blurCenterX << fx.blurCenterY << fx.blurSpin << fx.glowBlurRadius
            << fx.glowStrength << rgba(fx.glowColor) << fx.outlineWidth << rgba(fx.outlineColor)
            << fx.dropBlurRadius << fx.dropSpread << fx.dropXOffset << fx.dropYOffset
            << rgba(fx.dropColor) << fx.dropInner << fx.colorizeStrength << rgba(fx.colorizeColor)
            << fx.motionBlurLength << fx.motionBlurAngle << fx.lightPosX << fx.lightPosY
            << fx.lightHeight << rgba(fx.lightColor) << fx.lightIntensity << fx.ambientStrength
            << fx.specularStrength << fx.lightBevelRadius << fx.lightCoverage
            << fx.lightColorInfluence << fx.inRange;
    }

    // The edit state that shows on the figure.
    const bool selected = std::find(selectionSnapshot.begin(), selectionSnapshot.end(),
                                    figure.id) != selectionSnapshot.end();
    out << qint32(director ? director->currentTool : 0)
        << qint32(director ? director->selectedSegment : -1) << selected;

    // Its segments.
    out << qint32(figure.segments.size());
    for (const Segment& s : figure.segments) {
        out << qint32(s.id) << qint32(s.type) << s.thickness << s.length << s.angle << s.isStatic
            << s.smart << s.bendy << s.filled << s.useSegmentColor << rgba(s.getColor())
            << rgba(s.getGradientColor()) << s.rubber << s.rubberBend << qint32(s.imageGroupId)
            << qint32(s.imageIndex) << qint32(s.segGroupId) << qint32(s.segGroupFrame);
        const QPointF shift = relative ? figure.location : QPointF();
        // The image handles are fractions of the picture, not scene points: they stay unshifted,
        // so a figure moved by its location alone keeps its key.
        for (const QPointF& p : {s.imageStartPoint, s.imageEndPoint})
            out << p.x() << p.y();
        for (const QPointF& p : {s.renderItem.startPoint, s.renderItem.endPoint,
                                 s.renderItem.center, s.renderItem.midPoint})
            out << (p - shift).x() << (p - shift).y();
        // The shape between those points and its paints.
        out << s.taperStart << s.taperMiddle << s.taperEnd << s.curve << qint32(s.curveGeometry)
            << s.bezierCp1.x() << s.bezierCp1.y() << s.bezierCp2.x() << s.bezierCp2.y() << s.ratio
            << qint32(s.capStyle) << s.flippedH << s.flippedV << rgba(s.getFillColor())
            << s.polyfillMarker << qint32(s.markerPolyfillId);
        streamGradientForCacheKey(out, s.getGradient());
    }

    // Its polyfills: the regions follow the segments above, their paints are their own.
    out << qint32(figure.polyfills.size());
    for (const Polyfill& p : figure.polyfills) {
        out << qint32(p.id) << qint32(p.drawOrder) << qint32(p.segmentIds.size());
        for (int id : p.segmentIds)
            out << qint32(id);
        out << rgba(p.getColor()) << p.getUseGradient() << p.strokePath << qint32(p.strokeWidth);
        streamGradientForCacheKey(out, p.getGradient());
        streamGradientForCacheKey(out, p.getStrokeGradient());
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void Viewer::drawFigureAura(QPainter& painter, const Figure& figure, bool skip)
{
    if (skip || figure.fxStack.empty())
        return;
    const bool energy =
        std::any_of(figure.fxStack.begin(), figure.fxStack.end(), [](const FigureFx& fx) {
            return fx.enabled && fx.inRange && fx.type == FigureFxEnergy;
        });
    if (!energy)
        return;
    if (sceneParticlePass || clipCoveragePass || postChildrenOverlayPass || inClipChildContentPass)
        return;
    const bool highQuality = director && director->highQuality;
    const bool fxVisible = director && director->viewerFxVisible;
    const bool shown =
        renderingToImage ? highQuality : ((previewFrameShown || fxPreviewShown) && fxVisible);
    if (!shown)
        return;
    std::vector<ParticleBatch> batches;
    appendFigureAuraBatches(figure, currentDrawFrame, figure.fxStack, batches);
    if (batches.empty())
        return;
    painter.save();
    endStampNativePainting(painter);
    setPainterTransform(painter, false);
    const bool cameraClip =
        (paintPlaying || cameraPreviewShown || previewFrameShown) || renderingToImage;
    drawParticleBatches(painter, batches, particleCameraClip(cameraClip));
    painter.restore();
}

QPixmap Viewer::renderFigurePixmap(const QRect& bounds, const std::function<void(QPainter&)>& draw)
{
    const QPointF savedShift = renderShift;
    renderShift = bounds.topLeft();
    ++figurePixmapDepth;
    const qreal ratio = director->highQuality ? devicePixelRatioF() : 1.0;
    QPixmap pixmap(std::max(1, int(std::lround(bounds.width() * ratio))),
                   std::max(1, int(std::lround(bounds.height() * ratio))));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        QPainter pixmapPainter(&pixmap);
        pixmapPainter.setCompositionMode(QPainter::CompositionMode_Source);
        pixmapPainter.setRenderHint(QPainter::Antialiasing);
        pixmapPainter.resetTransform();
        pixmapPainter.fillRect(QRectF(QPointF(), pixmap.deviceIndependentSize()), Qt::transparent);
        pixmapPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        draw(pixmapPainter);
    }
    --figurePixmapDepth;
    renderShift = savedShift;
    return pixmap;
}

void Viewer::prepareDrawFigure(QPainter& painter, Figure& figure, bool plain, int layer,
                               bool clipChild, bool previewLists)
{
    Director& d = *director;
    const bool activeLayer = layer == d.activeLayer;

    // Whether the figure's effects are used.
    const bool hasEffects = figureFxActive(figure);
    bool effectsUsed = false;
    if (renderingToImage)
        effectsUsed = hasEffects && d.highQuality;
    else if (d.viewerFxVisible)
        effectsUsed = hasEffects && (previewFrameShown || fxPreviewShown);

    // Facts about the figure.
    const bool inked = figureHasDrawingStrokes(figure);
    const bool brushFigure = figureUsesBrushStroke(figure);
    const int brushIndex = figure.figureBrush.index;
    const bool nonStampBrush =
        brushFigure &&
        (brushIndex < 100 || BrushTextures::isBundledTile(brushIndex) ||
         BrushTextures::isUserTile(brushIndex) || BrushTextures::isProjectEmbeddedTile(brushIndex));
    bool multiImage = false;
    bool clipGroupSegment = false;
    bool deformedImage = false;
    bool clipSegment = false;
    for (const Segment& s : figure.segments) {
        clipSegment = clipSegment || isClipSegment(s);
        if (brushFigure || inked)
            continue;
        if (s.imageGroupId != -1) {
            const int group = d.getImageGroupPosition(s.imageGroupId);
            if (group >= 0 && group < static_cast<int>(d.imageGroups.size()) &&
                d.imageGroups[static_cast<std::size_t>(group)].ImageIds.size() > 1)
                multiImage = true;
            if (skinNeedsDeform(s) || s.bendy || s.curve != 0.0 ||
                std::abs(s.taperStart - 1.0) > 1e-9 || std::abs(s.taperMiddle - 1.0) > 1e-9 ||
                std::abs(s.taperEnd - 1.0) > 1e-9 || hangsOnRubberParent(figure, s))
                deformedImage = true;
        }
        clipGroupSegment = clipGroupSegment || s.segGroupId != -1;
    }

    // Whether the playback cache may hold it.
    const bool opaque = figureColorOpaque(figure);
    const bool cacheable =
        !plain && !clipChild && !clipSegment && !nonStampBrush && !clipGroupSegment && !inked &&
        paintPlaying && !previewFrameShown && !hasEffects && !previewLists && !deformedImage &&
        !multiImage && !renderingToImage &&
        !(fxPreviewShown && figure.wobble && figure.wobbleBoil) && opaque && !currentLayerFxTarget;

    // A translucent figure is drawn opaque offscreen and composited once, so that its
    // overlapping parts do not blend twice (high quality on the canvas only). Ink that carries
    // its own translucency or stamps is drawn as it is: an opaque pass would flatten it.
    const bool isolation = !renderingToImage && d.highQuality && !opaque &&
                           (!inked || (!figureDrawingStrokesHavePartialAlpha(figure) &&
                                       !figureHasStampBrushDrawingStroke(figure)));

    // The way.
    if (plain || (!effectsUsed && !isolation)) {
        if (!cacheable) {
            drawFigure(painter, figure, plain, !clipChild && activeLayer, false, previewLists, -1);
            drawFigureAura(painter, figure, plain);
            return;
        }
        QPointF cutCorner;
        const QRect bounds = getFigurePixmapBounds(painter, figure, previewLists, &cutCorner);
        if (bounds.isEmpty()) {
            drawFigure(painter, figure, plain, !clipChild && activeLayer, false, previewLists, -1);
            drawFigureAura(painter, figure, plain);
            return;
        }
        // A picture cut at the device's edge holds only the part shown there: the key names
        // which part.
        QString key = buildEffectCacheKey(figure, bounds, previewLists, true, 1.0);
        if (!cutCorner.isNull())
            key += QStringLiteral("@%1,%2").arg(cutCorner.x()).arg(cutCorner.y());
        const auto hit = effectCache.pixmaps.constFind(key);
        if (hit != effectCache.pixmaps.constEnd()) {
            painter.save();
            painter.resetTransform();
            painter.drawPixmap(bounds.topLeft(), *hit);
            painter.restore();
            drawFigureAura(painter, figure, plain);
            return;
        }
        const QPixmap pixmap = renderFigurePixmap(bounds, [&](QPainter& pixmapPainter) {
            drawFigure(pixmapPainter, figure, plain, activeLayer, false, previewLists, -1);
        });
        effectCache.insert(key, pixmap);
        painter.save();
        painter.resetTransform();
        painter.drawPixmap(bounds.topLeft(), pixmap);
        painter.restore();
        drawFigureAura(painter, figure, plain);
        return;
    }

    // Framebuffer or raster way: the figure is drawn at full alpha and composited at its own.
    // The colour as drawn, a linked swatch's included: the pass draws it opaque through the
    // figure's own colour with the link off, or the swatch's alpha would apply twice.
    const QColor color = figure.getColor();
    const int alpha = color.alpha();
    const QColor storedColor = figure.color;
    const bool wasLinked = figure.colorLink.linked;
    // A text fill's first stop follows the colour, its alpha with it: opaque too, for the pass.
    // Kept aside only when it is changed.
    std::optional<GradientData> storedTextPaint;
    const bool textWasLinked = figure.textGradientLink.linked;
    if (alpha < 255) {
        storedTextPaint = figure.textGradient;
        QColor solid = color;
        solid.setAlpha(255);
        figure.color = solid;
        figure.colorLink.linked = false;
        GradientData textPaint = figure.getTextGradient();
        if (!textPaint.stops.empty()) {
            QColor first = textPaint.stops.front().color;
            first.setAlpha(255);
            textPaint.stops.front().color = first;
        }
        figure.textGradient = textPaint;
        figure.textGradientLink.linked = false;
    }
    auto restoreColor = [&] {
        figure.color = storedColor;
        figure.colorLink.linked = wasLinked;
        if (storedTextPaint) {
            figure.textGradient = std::move(*storedTextPaint);
            storedTextPaint.reset();
        }
        figure.textGradientLink.linked = textWasLinked;
    };

    // Effects need their programs; a figure whose effects cannot run takes the raster way.
    const bool effectsSupported = !effectsUsed || layerGlFxStackSupported(figure.fxStack);
    QPaintDevice* device = painter.device();
    const bool rasterTarget =
        device && (device->devType() == QInternal::Pixmap || device->devType() == QInternal::Image);
    const bool blits =
        QOpenGLContext::currentContext() && QOpenGLFramebufferObject::hasOpenGLFramebufferBlit();
    const bool rasterWay = !blits || rasterTarget || !effectsSupported ||
                           !compositeProgramLinked() ||
                           (renderingToImage && !renderingImageWithOpenGl);

    if (!rasterWay) {
        QOpenGLFramebufferObject* drawTarget = nullptr;
        QOpenGLFramebufferObject* resolveTarget = nullptr;
        if (renderingImageWithOpenGl && exportCompositeDestination && exportFigureSpareFbo &&
            exportFigureSpareFbo->isValid()) {
            // Inside isolated clip content: the outer figure may be drawing in the figure
            // buffers, so this one draws and resolves in the spare.
            drawTarget = exportFigureSpareFbo;
            resolveTarget = exportFigureSpareFbo;
        } else if (renderingImageWithOpenGl) {
            drawTarget = exportFigureFbo;
            resolveTarget = exportFigureResolvedFbo;
        } else {
            ensureFigureTargets();
            ensureInteractiveFxFbos();
            // Clip content being drawn into the group buffer belongs to a figure that may itself
            // be drawing in the main figure buffer: this pass takes the nested buffer instead.
            const auto* bound = dynamic_cast<const ViewerFboPaintDevice*>(device);
            QOpenGLFramebufferObject* nested = interactiveFxFbos[kFigurePassNestedFxFbo];
            if (groupFbo && bound && bound->framebuffer() == groupFbo && nested &&
                nested->isValid()) {
                drawTarget = nested;
                resolveTarget = nested;
            } else {
                drawTarget = mainFbo;
                resolveTarget = mainResolvedFbo;
            }
        }
        if (!drawTarget || !resolveTarget) {
            restoreColor();
            drawFigureAura(painter, figure, plain);
            return;
        }
        // Hand-off: a painter on the export or layer target is ended while the figure target is
        // in use and begun again for the composite.
        bool exportPainterEnded = false;
        bool layerPainterEnded = false;
        if (painter.isActive() && exportPaintDevice && device == exportPaintDevice) {
            painter.end();
            exportPainterEnded = true;
        } else if (renderingImageWithOpenGl && painter.isActive() && layerFxPaintDevice &&
                   device == layerFxPaintDevice) {
            painter.end();
            layerPainterEnded = true;
        }
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        if (!exportPainterEnded && !layerPainterEnded)
            painter.beginNativePainting();
        drawTarget->bind();
        // In an export the drawing code finds the figure's buffer as the draw destination;
        // nested passes (a clip's figures) put the outer one back.
        QOpenGLFramebufferObject* const outerDrawDestination = exportDrawDestination;
        if (renderingImageWithOpenGl) {
            exportDrawDestination = drawTarget;
            ++exportFigurePassDepth;
        }
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        {
            // The buffer holds the drawing area plus the effect margin on every side; the
            // pixel ratio is that of the area alone.
            const int padding = 2 * std::max(0, glOffscreenEffectMargin);
            const qreal ratio =
                renderingImageWithOpenGl
                    ? 1.0
                    : double(std::max(1, drawTarget->width() - padding)) / std::max(1, width());
            ViewerFboPaintDevice figureDevice(drawTarget, ratio);
            QPainter figurePainter(&figureDevice);
            figurePainter.setRenderHint(QPainter::Antialiasing);
            QPaintDevice* const outerPassDevice = enterGlFigurePassWithEffectMargin(&figureDevice);
            drawFigure(figurePainter, figure, false, !clipChild && activeLayer, false, false, -1);
            leaveGlFigurePassWithEffectMargin(outerPassDevice);
        }
        if (renderingImageWithOpenGl) {
            exportDrawDestination = outerDrawDestination;
            exportFigurePassDepth = std::max(0, exportFigurePassDepth - 1);
        }
        drawTarget->release();
        if (resolveTarget != drawTarget) {
            resolveTarget->bind();
            f->glClearColor(0, 0, 0, 0);
            f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            resolveTarget->release();
            QOpenGLFramebufferObject::blitFramebuffer(resolveTarget, drawTarget,
                                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        if (exportPainterEnded) {
            if (!exportSceneFbo || !exportSceneFbo->bind() ||
                !exportPainterBegin(painter, exportPaintDevice)) {
                setOpenGlImageExportError(
                    tr("prepareDrawFigure: QPainter::begin(export scene) failed after figure FBO "
                       "composite (figure id %1).")
                        .arg(figure.id));
                exportRenderLostContent = true;
                restoreColor();
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing);
        } else if (layerPainterEnded && currentLayerFxTarget) {
            if (!currentLayerFxTarget->bind() || !exportPainterBegin(painter, layerFxPaintDevice)) {
                setOpenGlImageExportError(
                    tr("prepareDrawFigure: QPainter::begin(layer FX) failed after figure FBO "
                       "composite (figure id %1).")
                        .arg(figure.id));
                exportRenderLostContent = true;
                restoreColor();
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing);
        } else {
            painter.endNativePainting();
        }
        compositeSourceSize = resolveTarget->size();
        if (effectsUsed)
            blitFboWithFx(painter, resolveTarget->texture(), alpha / 255.0f, figure);
        else
            blitFboWithAlpha(painter, resolveTarget->texture(), alpha / 255.0f);
        compositeSourceSize = QSize(0, 0);
        painter.setRenderHint(QPainter::Antialiasing);
        restoreColor();
        return;
    }

    // Raster way: the same through a pixmap, without effects. A picture that is bent, tapered or
    // skinned is bent only by the GL mesh renderers, which a pixmap's painter cannot reach: it
    // is drawn straight onto the caller's painter instead, at its own colour.
    if (deformedImage) {
        restoreColor();
        drawFigure(painter, figure, false, !clipChild && activeLayer, false, previewLists, -1);
        drawFigureAura(painter, figure, false);
        return;
    }
    const QRect bounds = getFigurePixmapBounds(painter, figure, previewLists);
    if (bounds.isEmpty()) {
        restoreColor();
        return;
    }
    const QPixmap pixmap = renderFigurePixmap(bounds, [&](QPainter& pixmapPainter) {
        drawFigure(pixmapPainter, figure, false, !clipChild && activeLayer, false, previewLists,
                   -1);
    });
    painter.save();
    painter.setOpacity(alpha / 255.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.resetTransform();
    painter.drawPixmap(bounds.topLeft(), pixmap);
    painter.restore();
    painter.setOpacity(1.0);
    restoreColor();
    drawFigureAura(painter, figure, plain);
}
