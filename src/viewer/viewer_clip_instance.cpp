// Clips shown by segments of a figure: the frame of the clip, its placement on the segment (or
// the warp that bends it), and its content drawn directly or isolated and composited once.
#include "director/core/director.h"
#include "geometry/group_handle_warp.h"
#include "geometry/utilities.h"
#include "model/clip_cycles.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"
#include "morph/morph_apply.h"
#include "platform/content_signature.h"
#include "skin/skin_needs_deform.h"
#include "viewer/clip_layers_context.h"
#include "viewer/clip_skin_mesh.h"
#include "viewer/viewer.h"
#include "viewer/viewer_clip_content_state.h"
#include "viewer/viewer_clip_overlay_scope.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

constexpr double kClipInstanceDegreesPerRadian = 57.295779513;

// The group buffer is drawn into by one clip at a time; a translucent clip inside one takes the
// pixmap path.
bool clipGroupBufferBusy = false;

bool clipInstancePaintsWithOpenGl(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::OpenGL)
        return true;
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::OpenGL2;
}

// The placement of a clip on its segment: the clip's handle line laid onto the segment's line,
// or, when either is too short, the segment's angle and length.
// While the bind tool places bones on the clip, it stays where it was when the tool took it
// (`frozenLine`), however the rig is edited.
GroupInstanceTransform clipInstancePlacement(const Figure& figure, const Segment& segment,
                                             const Group& group, bool placing, bool thumbnail,
                                             const std::pair<QPointF, QPointF>* frozenLine)
{
    GroupInstanceTransform t;
    const RenderItem item = Utilities::instance().getRenderItem(figure, segment);
    const QPointF start = frozenLine ? frozenLine->first : item.startPoint;
    const QPointF end = frozenLine ? frozenLine->second : item.endPoint;
    const QPointF line = end - start;
    const double size = std::max(group.width, group.length);
    const QPointF h0 = (segment.imageStartPoint - QPointF(0.5, 0.5)) * size;
    const QPointF hv = (segment.imageEndPoint - QPointF(0.5, 0.5)) * size - h0;
    const double hvLength = std::hypot(hv.x(), hv.y());
    const double lineLength = std::hypot(line.x(), line.y());
    if (hvLength <= 0.001 || lineLength <= 0.001) {
        t.rotationDegrees = 90.0 - segment.angle * kClipInstanceDegreesPerRadian;
        t.axisDegrees = 90.0;
        const double scale = std::abs(figure.scale) <= 1e-9 ? 1.0 : figure.scale;
        t.scaleX = t.scaleY = size > 0.0 ? segment.length / (size / scale) : 1.0;
    } else {
        t.axisDegrees = std::atan2(hv.y(), hv.x()) * kClipInstanceDegreesPerRadian;
        t.rotationDegrees =
            t.axisDegrees - std::atan2(line.y(), line.x()) * kClipInstanceDegreesPerRadian;
        t.scaleX = t.scaleY = lineLength / hvLength;
    }
    double thickness = placing ? 1.0 : segment.thickness;
    if (segment.flippedH)
        thickness = -thickness;
    if (segment.flippedV)
        t.scaleX = -t.scaleX;
    if (thumbnail)
        thickness = segment.flippedH ? -1.0 : 1.0;
    t.thicknessScale = groupClipAcrossFactor(thickness);
    // The translation that puts the placed handle start onto the segment's start (its end when
    // flipped along).
    const QTransform linear = t.matrix(); // translation still (0, 0)
    t.translation = (segment.flippedV ? end : start) - linear.map(h0);
    return t;
}

} // namespace

void Viewer::applyActiveGroupTransform(QPainter& painter)
{
    // Bent content is mapped point by point through the warp instead.
    if (!inGroupContent || groupContentWarped)
        return;
    for (const GroupInstanceTransform& level : groupInstanceOuterStack)
        painter.setTransform(level.matrix(), true);
    painter.setTransform(groupInstanceTransform.matrix(), true);
}

void Viewer::drawClipInstance(QPainter& painter, Figure& figure, const Segment& segment,
                              bool onionSkin, bool onActiveLayer, bool fromSnapshot,
                              bool wholeFigure)
{
    Director* d = director;
    const bool clipped =
        !clipCoveragePass && beginSegmentClip(painter, figure, segment, 0, fromSnapshot);
    auto closeClip = [&] {
        if (clipped)
            endSegmentClip(painter);
    };
    const int position = d ? d->getGroupPosition(segment.segGroupId) : -1;
    if (position < 0) {
        closeClip();
        return;
    }
    const Group& group = d->groups[static_cast<std::size_t>(position)];
    // A clip drawn inside itself (directly or through the clips it holds) would never end.
    // Nor would a chain of clips deeper than any real work nests leave the call stack standing.
    if (std::find(clipDrawWalk.begin(), clipDrawWalk.end(), group.id) != clipDrawWalk.end() ||
        clipDrawWalk.size() >= static_cast<std::size_t>(kMaxClipNesting)) {
        closeClip();
        return;
    }

    // The clip frame and its content.
    int clipFrame = std::max(0, segment.segGroupFrame);
    if (clipFrame >= group.duration())
        clipFrame = 0;
    Frame content;
    MorphWeightMap contentWeights;
    ClipLayersContext::Instance instance;
    if (fromSnapshot || !group.hasPoses()) {
        content = morphHeldPose(group, clipFrame, segment.morphWeights);
    } else if (inGroupContent && clipContentGroup) {
        // A clip inside a clip follows the frame the enclosing clip shows.
        clipFrame =
            clipContentGroup->nestedClipFrame(heldClipFrame, figure.id, segment.id,
                                              group.duration(), std::max(0, segment.segGroupFrame));
        contentWeights = segment.morphWeights;
        content = d->resolveGroupFrame(group.id, clipFrame, contentWeights);
    } else {
        int baseFrame = 0;
        int offset = 0;
        int motionFrame = -1;
        if (d->motionPaintQuery(currentDrawLayer, currentDrawFrame, baseFrame, offset,
                                motionFrame) &&
            d->resolveClipInstanceDisplay(currentDrawLayer, baseFrame, offset, figure.id,
                                          segment.id, group.id, content, clipFrame, motionFrame)) {
            // Shown as resolved for the instance; a layer drawn on its own is resolved alike.
            instance.active = true;
            instance.layer = currentDrawLayer;
            instance.keyFrame = baseFrame;
            instance.offset = offset;
            instance.figureId = figure.id;
            instance.segmentId = segment.id;
            instance.recordingFrame = motionFrame;
        } else {
            if (segment.segGroupFrame == -1 && group.duration() >= 2)
                clipFrame = std::max(0, currentDrawFrame) % group.duration();
            contentWeights =
                d->getMorphWeightsAt(currentDrawFrame, currentDrawLayer, figure.id, segment.id);
            content = d->resolveGroupFrame(group.id, clipFrame, contentWeights);
        }
    }

    ClipInstanceState saved = ClipInstanceState::save(*this);
    if (saved.inGroupContent && !saved.groupContentWarped)
        groupInstanceOuterStack.push_back(saved.instance);

    // A skin or rubber warp bends the content; otherwise it is placed rigidly.
    const bool placing = d->skinPlacingOn(figure.id, segment.id);
    bool warped = false;
    if (!placing) {
        if (skinNeedsDeform(segment)) {
            warped = beginSkinWarpForGroupSegment(figure, segment, group);
            if (warped) {
                // The skin bends the content through a mesh of what the clip frame shows.
                // The cache's own mesh, shared: the solutions the warm-up stored for it are
                // found by the mesh they were solved for.
                const quint64 key = (quint64(quint32(figure.id)) << 32) | quint32(segment.id);
                std::shared_ptr<const SkinMesh> mesh;
                const ClipContentFrameScope measured(*this, group, clipFrame);
                if (getOrBuildSegmentSkinMesh(*this, d, content, key,
                                              std::max(group.width, group.length), segment.meshEdge,
                                              &mesh))
                    groupWarp.skinMesh = std::move(mesh);
            }
        }
        if (!warped && !Utilities::instance().getRubberCenterlinePath(figure, segment).isEmpty())
            warped = beginRubberWarpForGroupSegment(figure, segment, group);
    }
    if (warped) {
        if (saved.warp.active) {
            groupWarp.outer = std::make_shared<const GroupWarpData>(saved.warp);
            groupWarp.chainId = GroupWarp::nextChainId();
        } else if (!groupInstanceOuterStack.empty()) {
            auto affine = std::make_shared<GroupWarpData>();
            affine->active = true;
            affine->affine = true;
            affine->hasLocalTransform = true;
            affine->localTransform = outerGroupMatrix();
            groupWarp.outer = affine;
            groupWarp.chainId = GroupWarp::nextChainId();
        }
    } else {
        const std::pair<QPointF, QPointF> frozen(d->skinFreezeStart, d->skinFreezeEnd);
        groupInstanceTransform =
            clipInstancePlacement(figure, segment, group, placing, renderingThumbnail,
                                  placing && d->skinBindFrozen ? &frozen : nullptr);
        if (saved.warp.active) {
            // Unbent clip inside bent content: its placement goes into the warp's input.
            groupWarp = saved.warp;
            warpedRenderItemCache.clear();
            warpedPolyfillPathCache.clear();
            groupWarp.localTransform =
                groupInstanceTransform.matrix() *
                (groupWarp.hasLocalTransform ? groupWarp.localTransform : QTransform());
            groupWarp.hasLocalTransform = true;
            // A new placement is a new chain: what was mapped through the old one (the stamps
            // kept as mapped, the bent ink copies) must not pass for this one's, even where the
            // placement leaves their first point in place. The same placement keeps its chain,
            // so a repaint maps and uploads nothing again.
            const QTransform& t = groupWarp.localTransform;
            std::uint64_t chain = signatureFold(0xC1A1C4A1ULL, saved.warp.chainId);
            for (const double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
                chain = signatureFold(chain, signatureBits(v));
            groupWarp.chainId = chain == 0 ? 1 : chain;
        }
    }
    // The overlays of the content: painted by the content itself when this host's clip scope
    // ends with it, else queued under its id for the outer host's scope end.
    // The content's figures keep their own lists of finished hosts and painted segments; this
    // figure's come back afterwards.
    ClipOverlayState overlaySaved = ClipOverlayState::setAside(*this);
    overlaySegmentId = -1;
    const int hostPosition = figure.getSegmentPosition(segment.id);
    // A segment drawn alone (an overlay painted after the figure's others) never paints its
    // content's overlays inside the content: they are queued and replayed after it.
    const bool local = wholeFigure && !clipCoveragePass && !overlaySaved.defer &&
                       hostPosition >= 0 &&
                       clipSubtreeEndPosition(figure, segment.id) <= hostPosition &&
                       lastTargetClippedPosition(figure, segment.id) <= hostPosition;
    groupOverlaysLocal = local;
    if (!local && !saved.inGroupContent) {
        deferGroupOverlays = true;
        deferredOverlayKey = segment.id;
        groupOverlayOpacity = segment.getColor().alpha() * figure.getColor().alpha() / 255.0;
        groupHostFillOnly = segment.clipsChildren && segment.clipMaskMode == 1;
    }

    inGroupContent = true;
    groupContentWarped = warped || saved.warp.active;
    heldClipFrame = clipFrame;
    clipContentGroup = &group;

    ClipLayersContext layersContext;
    layersContext.group = &group;
    layersContext.frame = &content;
    layersContext.clipFrame = clipFrame;
    layersContext.weights = std::move(contentWeights);
    layersContext.simple = fromSnapshot;
    layersContext.instance = instance;
    auto drawContent = [&](QPainter& target) {
        clipDrawWalk.push_back(group.id);
        drawClipLayers(layersContext, target, onionSkin, fromSnapshot);
        clipDrawWalk.pop_back();
    };

    // Translucent or masked content is isolated and composited once, so that its overlaps do
    // not blend twice. The composite is a plain alpha one even when the host figure has effects:
    // the figure pass runs the host's effect stack over the whole figure, this content included,
    // and running it here as well would apply every effect twice to the clip.
    int alpha = segment.getColor().alpha() * figure.getColor().alpha() / 255;
    alpha = std::clamp(alpha, 0, 255);
    const bool isolate = (stencilClipActive || clipMaskActive) && &painter != groupPainter;
    bool direct = clipCoveragePass || renderingThumbnail || (alpha >= 255 && !isolate);
    // A GL image render isolates in a free export buffer of the target's size; without one the
    // content goes straight onto the painter.
    QOpenGLFramebufferObject* exportTarget = nullptr;
    QOpenGLFramebufferObject* exportScratch = nullptr;
    const bool glExport = !direct && renderingImageWithOpenGl && exportFigureResolvedFbo &&
                          exportSceneResolvedFbo && QOpenGLContext::currentContext();
    if (glExport) {
        exportTarget = currentExportTarget();
        exportScratch = sameSizeExportScratch(exportTarget);
        // Masked content without a free buffer still meets its mask, through a pixmap; only
        // unmasked content is drawn straight on.
        direct = exportScratch == nullptr && !isolate;
    }
    const bool glGroup = !direct && QOpenGLFramebufferObject::hasOpenGLFramebufferBlit() &&
                         alphaBlendProgram && clipInstancePaintsWithOpenGl(painter) &&
                         !renderingToImage && !clipChildRedirectActive;
    // The content and the overlays it deferred go into the isolation buffer together.
    auto drawIsolatedContent = [&](QPainter& target) {
        drawContent(target);
        const bool savedFlushing = flushingIntoGroupBuffer;
        const int savedBufferHost = groupBufferHostId;
        flushingIntoGroupBuffer = true;
        groupBufferHostId = segment.id;
        flushDeferredGroupOverlays(target, onionSkin, onActiveLayer, segment.id);
        flushingIntoGroupBuffer = savedFlushing;
        groupBufferHostId = savedBufferHost;
        if (target.isActive()) {
            endStampNativePainting(target);
            target.end();
        }
    };
    if (direct) {
        drawContent(painter);
        setPainterTransform(painter, false);
        painter.setRenderHint(QPainter::Antialiasing);
    } else if (glExport && exportScratch) {
        drawClipContentInExportScratch(painter, figure.id, alpha, exportTarget, exportScratch,
                                       clipped, drawIsolatedContent);
    } else if (glGroup && !clipGroupBufferBusy && QOpenGLContext::currentContext() &&
               (ensureFigureTargets(), groupFbo != nullptr) && groupFbo->isValid() &&
               groupResolvedFbo) {
        // The group buffer: drawn at the canvas's own geometry, then composited at the
        // content's alpha (and through the clip mask, when one is in force).
        endStampNativePainting(painter);
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        painter.beginNativePainting();
        clipGroupBufferBusy = true;
        const unsigned int outerMask = maskAppliedToGroupContent;
        const unsigned int outerMaskedFramebuffer = maskedGroupContentFramebuffer;
        maskAppliedToGroupContent = clipMaskActive ? clipMaskTexture : 0;
        maskedGroupContentFramebuffer = groupFbo->handle();
        groupFbo->bind();
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        {
            // The group buffer keeps the effect margin on every side like the figure buffers,
            // so the content is drawn inside it.
            ViewerFboPaintDevice device(groupFbo, painter.device()->devicePixelRatioF());
            NativeTargetOverride scope(*this, &device);
            QPaintDevice* const outerPassDevice = enterGlFigurePassWithEffectMargin(&device);
            QPainter groupContent(&device);
            groupContent.setRenderHint(QPainter::Antialiasing);
            setPainterTransform(groupContent, false);
            drawIsolatedContent(groupContent);
            leaveGlFigurePassWithEffectMargin(outerPassDevice);
        }
        groupFbo->release();
        QOpenGLFramebufferObject::blitFramebuffer(groupResolvedFbo, groupFbo, GL_COLOR_BUFFER_BIT,
                                                  GL_LINEAR);
        clipGroupBufferBusy = false;
        // The buffer itself lands in the outer target, which may be an enclosing clip's buffer.
        maskAppliedToGroupContent = outerMask;
        maskedGroupContentFramebuffer = outerMaskedFramebuffer;
        painter.endNativePainting();
        const QSize savedSource = compositeSourceSize;
        compositeSourceSize = groupResolvedFbo->size();
        blitFboWithAlpha(painter, groupResolvedFbo->texture(), static_cast<float>(alpha / 255.0));
        compositeSourceSize = savedSource;
        ++clipGroupBufferComposites;
        setPainterTransform(painter, false);
        painter.setRenderHint(QPainter::Antialiasing);
    } else {
        // Without a group buffer: a transparent pixmap of the widget's size (the export size
        // when rendering an image), drawn over it at the content's alpha.
        const QPaintDevice* device = painter.device();
        const qreal ratio = renderingToImage ? 1.0 : device ? device->devicePixelRatioF() : 1.0;
        const QSize logical = renderingToImage ? QSize(exportOutputWidth(), exportOutputHeight())
                                               : QSize(width(), height());
        const QSize size(std::max(1, int(std::lround(logical.width() * ratio))),
                         std::max(1, int(std::lround(logical.height() * ratio))));
        QPixmap isolated(size);
        isolated.setDevicePixelRatio(ratio);
        isolated.fill(Qt::transparent);
        {
            QPainter own(&isolated);
            own.setRenderHint(QPainter::Antialiasing);
            setPainterTransform(own, false);
            drawContent(own);
        }
        // A clip mask or stencil in force (this clip's own, or an enclosing one's) must cut the
        // content; a pixmap drawn by the painter would pass both by.
        const bool throughClip = (clipMaskActive || stencilClipActive) && !renderingThumbnail &&
                                 clipInstancePaintsWithOpenGl(painter) &&
                                 compositeClipPixmapThroughClip(painter, isolated, logical, alpha);
        if (!throughClip) {
            painter.save();
            // The outer painter may draw into a buffer with an effect margin (a layer's effect
            // target, the group buffer of an enclosing clip); the pixmap stands for the widget
            // area inside that margin.
            painter.resetTransform();
            applyGlOffscreenEffectMarginTranslate(painter);
            painter.setOpacity(alpha / 255.0);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(QRectF(0.0, 0.0, logical.width(), logical.height()), isolated,
                               QRectF(isolated.rect()));
            painter.restore();
        }
        ++clipGroupBufferComposites;
        setPainterTransform(painter, false);
    }

    saved.restore(*this);
    overlaySaved.restore(*this);
    setPainterTransform(painter, false);
    closeClip();
}

bool Viewer::compositeClipPixmapThroughClip(QPainter& painter, const QPixmap& isolated,
                                            const QSizeF& logical, int alpha)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    unsigned int targetFramebuffer = 0;
    QSize targetSize;
    if (!context || !alphaBlendProgram ||
        !framebufferOfPainter(painter, &targetFramebuffer, &targetSize))
        return false;
    if (!clipPixmapCompositeFbo || clipPixmapCompositeFbo->size() != targetSize) {
        delete clipPixmapCompositeFbo;
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        format.setInternalTextureFormat(GL_RGBA8);
        format.setTextureTarget(GL_TEXTURE_2D);
        format.setSamples(0);
        clipPixmapCompositeFbo = new QOpenGLFramebufferObject(targetSize, format);
    }
    if (!clipPixmapCompositeFbo->isValid()) {
        delete clipPixmapCompositeFbo;
        clipPixmapCompositeFbo = nullptr;
        return false;
    }
    // The pixmap goes into a buffer of the target's own size, where the painter would have put
    // it (inside the target's effect margin), and that buffer meets the clip as the group buffer
    // does.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double shift = glEffectMarginShift(painter.device());
    endStampNativePainting(painter);
    QOpenGLFunctions* f = context->functions();
    painter.beginNativePainting();
    clipPixmapCompositeFbo->bind();
    f->glViewport(0, 0, targetSize.width(), targetSize.height());
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    bool copied = false;
    {
        ViewerFboPaintDevice device(clipPixmapCompositeFbo, ratio);
        QPainter copy;
        if (copy.begin(&device)) {
            copy.setRenderHint(QPainter::SmoothPixmapTransform);
            copy.translate(shift, shift);
            copy.drawPixmap(QRectF(QPointF(0.0, 0.0), logical), isolated, QRectF(isolated.rect()));
            copy.end();
            copied = true;
        }
    }
    clipPixmapCompositeFbo->release();
    f->glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
    f->glViewport(0, 0, targetSize.width(), targetSize.height());
    painter.endNativePainting();
    if (!copied)
        return false;
    const QSize savedSource = compositeSourceSize;
    compositeSourceSize = clipPixmapCompositeFbo->size();
    blitFboWithAlpha(painter, clipPixmapCompositeFbo->texture(), static_cast<float>(alpha / 255.0));
    compositeSourceSize = savedSource;
    return true;
}

void Viewer::drawClipContentInExportScratch(QPainter& painter, int figureId, int alpha,
                                            QOpenGLFramebufferObject* target,
                                            QOpenGLFramebufferObject* scratch, bool clipped,
                                            const std::function<void(QPainter&)>& drawContent)
{
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    // The outer painter is handed over while the scratch is drawn, and begun again on its own
    // device for the composite. A segment clip's saved state is put back before and saved again
    // after, so that the clip's end still finds it.
    QPaintDevice* outerDevice = painter.device();
    GroupCompositeReopen reopen;
    reopen.painter = &painter;
    reopen.figureId = figureId;
    const auto* bound = dynamic_cast<const ViewerFboPaintDevice*>(outerDevice);
    reopen.framebuffer = bound && bound->framebuffer() ? bound->framebuffer() : target;
    const bool ended = painter.isActive();
    if (ended) {
        endStampNativePainting(painter);
        if (clipped)
            painter.restore();
        painter.end();
    }

    exportScratchesInUse.push_back(scratch);
    QOpenGLFramebufferObject* const savedDraw = exportDrawDestination;
    QOpenGLFramebufferObject* const savedComposite = exportCompositeDestination;
    scratch->bind();
    f->glViewport(0, 0, scratch->width(), scratch->height());
    f->glClearColor(0, 0, 0, 0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const unsigned int outerMask = maskAppliedToGroupContent;
    const unsigned int outerMaskedFramebuffer = maskedGroupContentFramebuffer;
    maskAppliedToGroupContent = clipMaskActive ? clipMaskTexture : 0;
    maskedGroupContentFramebuffer = scratch->handle();
    {
        ViewerFboPaintDevice device(scratch, 1.0);
        NativeTargetOverride scope(*this, &device);
        exportDrawDestination = scratch;
        exportCompositeDestination = scratch;
        // A scratch of the figure buffers' size has their effect margin: the content is drawn
        // inside it, as in the buffer it is composited into.
        const bool padded = !(exportSceneFbo && scratch->size() == exportSceneFbo->size());
        QPaintDevice* const outerPassDevice =
            padded ? enterGlFigurePassWithEffectMargin(&device) : nullptr;
        QPainter own;
        if (own.begin(&device)) {
            own.setRenderHint(QPainter::Antialiasing);
            setPainterTransform(own, false);
            drawContent(own);
        } else {
            setOpenGlImageExportError(
                tr("Group GL export: QPainter::begin failed on the clip buffer (figure id %1).")
                    .arg(figureId));
            exportRenderLostContent = true;
        }
        if (own.isActive())
            own.end();
        if (padded)
            leaveGlFigurePassWithEffectMargin(outerPassDevice);
    }
    scratch->release();
    // The scratch lands in the target, which may be an enclosing clip's scratch.
    maskAppliedToGroupContent = outerMask;
    maskedGroupContentFramebuffer = outerMaskedFramebuffer;
    QOpenGLFramebufferObject* source = scratch;
    if (scratch->format().samples() > 0 && exportFigureResolvedFbo &&
        exportFigureResolvedFbo->size() == scratch->size()) {
        QOpenGLFramebufferObject::blitFramebuffer(exportFigureResolvedFbo, scratch,
                                                  GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = exportFigureResolvedFbo;
    }

    if (ended && reopenPainterAfterGroupComposite(reopen, outerDevice) && clipped)
        painter.save();
    exportDrawDestination = savedDraw;
    exportCompositeDestination = target;
    if (painter.isActive()) {
        const QSize savedSource = compositeSourceSize;
        compositeSourceSize = source->size();
        blitFboWithAlpha(painter, source->texture(), static_cast<float>(alpha / 255.0));
        compositeSourceSize = savedSource;
        ++clipGroupBufferComposites;
        ++clipExportScratchComposites;
        setPainterTransform(painter, false);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    exportCompositeDestination = savedComposite;
    exportScratchesInUse.pop_back();
}
