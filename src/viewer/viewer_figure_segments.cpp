// One ordinary segment of the figure pass: its clip, its ink, then its picture placed on the bone
// or its bone shape (line or circle) in the pass's colours.
#include "viewer/segment_clip_parent.h"
#include "viewer/viewer.h"

#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "geometry/drawing_stroke_outlines.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/stroke_overrides.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "skin/skin_needs_deform.h"
#include "viewer/figure_paint_paths.h"
#include "viewer/viewer_clip_content_state.h"
#include "viewer/viewer_figure_bounds.h"
#include "viewer/viewer_figure_pass_state.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// std::atan2 returns radians, while the two angles built with this factor are kept in degrees.
constexpr double kSegmentDegreesPerRadian = 57.295779513;

// Any value other than 0 and 1, negative ones included, gives a flat cap.
Qt::PenCapStyle segmentCapStyle(int capStyle)
{
    return capStyle == 0 ? Qt::RoundCap : capStyle == 1 ? Qt::SquareCap : Qt::FlatCap;
}

// The segment's render item as the scene controller built it; a segment whose item was never
// built (a figure put together by hand) gets one made now.
RenderItem segmentPassRenderItem(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    // One non-empty path is enough to count as built. When both are empty the item is rebuilt on
    // each call, because the result is returned by value and not stored in the segment.
    const RenderItem& own = segment.renderItem;
    if (!own.strokedPath.isEmpty() || !own.filledPath.isEmpty())
        return own;
    return segment.type == 1 ? utilities.buildEllipsePath(figure, segment)
                             : utilities.buildSegmentPath(figure, segment);
}

// Whether some segment is clipped by this one, as the clip itself resolves its parent: an
// explicit target, a clipping ancestor, or the direct parent a clipped child falls back to.
bool segmentIsClipTargetOf(const Figure& figure, const Segment& target)
{
    // The segment's own flag settles the answer before any child is looked for, so this can be
    // true for a segment that no other one is clipped by.
    if (target.clipsChildren)
        return true;
    for (const Segment& s : figure.segments) {
        // Polyfill markers and the segment itself never count as clipped children here.
        if (!s.clipToParent || s.polyfillMarker || s.id == target.id)
            continue;
        if (segmentClipParentId(figure, s) == target.id)
            return true;
    }
    return false;
}

bool paintsWithOpenGl(const QPainter& painter)
{
    // Either sign is enough: the device type is asked first, then the engine in use. paintEngine()
    // is null on a painter that is not active, hence the check before type().
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::OpenGL)
        return true;
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::OpenGL2;
}

} // namespace

// Picks the picture in three steps: the segment's own index, then the nearest earlier key in the
// clip that sets one, then the drawn frame number wrapped to the count. Returns -1 only for an
// empty image group or when a caller's own index cannot be produced otherwise.
int clipContentImageIndex(const Group& clip, int heldFrame, int drawnFrame, int figureId,
                          const Segment& segment, int count)
{
    if (count <= 0)
        return -1;
    // An explicit index is returned without being compared with count, so the caller must check
    // the range before using it.
    if (segment.imageIndex != -1)
        return segment.imageIndex;
    for (int slot = heldFrame; slot >= 0; --slot) {
        const Frame* pose = clip.poseSlot(slot);
        // A slot counts only if the pose found there is the very object keyed in that slot. Slots
        // that merely hold an earlier key are skipped, so the distance used below is measured from
        // the key itself.
        if (!pose || pose != clip.keyAt(0, slot))
            continue;
        const Figure* posed = pose->findFigure(figureId);
        if (!posed)
            continue;
        const int at = posed->getSegmentPosition(segment.id);
        // A key that lacks the figure or the segment does not end the search; the walk goes on to
        // earlier slots, as it does when the keyed index is outside the group.
        if (at < 0 || at >= static_cast<int>(posed->segments.size()))
            continue;
        const int set = posed->segments[static_cast<std::size_t>(at)].imageIndex;
        // The picture advances by one for each slot since the key and wraps. With 4 pictures, a
        // key in slot 2 showing picture 3 and a held frame of 5, the result is (3 + 5 - 2) % 4 =
        // 2.
        if (set >= 0 && set < count)
            return (set + heldFrame - slot) % count;
    }
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. Frame -1 with 4 pictures gives -1, then 3, and 3 is returned.
    return ((drawnFrame % count) + count) % count;
}

// Resolves the pixmap, lays it along the segment, then tries the GL meshes before falling back to
// plain QPainter drawing. It returns true once something has drawn the picture and false when it
// is hidden, cannot be resolved or has no usable length.
bool Viewer::drawSegmentPicture(QPainter& painter, Figure& figure, const Segment& segment,
                                const RenderItem& item, const FigurePass& pass)
{
    Director* d = director;
    Utilities& utilities = Utilities::instance();
    if (utilities.shouldHideRubberSegment(figure, segment))
        return false;

    // Which picture.
    QPixmap pixmap;
    // A snapshot pass looks pictures up in the viewer's preview lists and needs no director; the
    // other route reads the director's groups and images.
    if (!pass.fromSnapshot) {
        if (!d)
            return false;
        const int group = d->getImageGroupPosition(segment.imageGroupId);
        if (group < 0 || group >= static_cast<int>(d->imageGroups.size()))
            return false;
        const std::vector<int>& ids = d->imageGroups[static_cast<std::size_t>(group)].ImageIds;
        // Stays -1 when motionPaintQuery finds nothing to paint, and the range check below then
        // ends the call.
        int index = -1;
        if (inGroupContent && clipContentGroup) {
            // Clip content is keyed in the clip, not in the scene layer.
            index = clipContentImageIndex(*clipContentGroup, heldClipFrame, currentDrawFrame,
                                          figure.id, segment, static_cast<int>(ids.size()));
        } else {
            int baseFrame = 0;
            int offset = 0;
            int motionFrame = -1;
            if (d->motionPaintQuery(currentDrawLayer, currentDrawFrame, baseFrame, offset,
                                    motionFrame))
                index = d->getImageIndex(baseFrame, offset, currentDrawLayer, figure.id, segment.id,
                                         motionFrame);
        }
        // This check covers both ways of choosing the index, including an explicit one that
        // clipContentImageIndex passed through unchecked.
        if (index < 0 || index >= static_cast<int>(ids.size()))
            return false;
        const int position = d->getImagePosition(ids[static_cast<std::size_t>(index)]);
        if (position < 0 || position >= static_cast<int>(d->images.size()))
            return false;
        Image& image = d->images[static_cast<std::size_t>(position)];
        // Cleaned once: the walk over the figure's clip parents is not made again every frame.
        if (image.alphaEdgeState <= 1 && segmentIsClipTargetOf(figure, segment))
            image.sanitizeAlphaEdgeColors();
        // Pixels still being decoded are not waited for: the canvas repaints when they are ready.
        pixmap = image.ClearImage && image.checkTransparentImage()
                     ? image.transparentPixmap
                     : imagePixelsForPaint(image.pixmap);
    } else {
        // In a snapshot an unset index means the first picture; no keys are searched. Other
        // negative values are refused by the range check below.
        const int index = segment.imageIndex == -1 ? 0 : segment.imageIndex;
        const auto group =
            std::find_if(previewImageGroups.begin(), previewImageGroups.end(),
                         [&](const ImageGroup& g) { return g.GroupId == segment.imageGroupId; });
        if (group == previewImageGroups.end() || index < 0 ||
            index >= static_cast<int>(group->ImageIds.size()))
            return false;
        const int imageId = group->ImageIds[static_cast<std::size_t>(index)];
        const auto image = std::find_if(previewImages.begin(), previewImages.end(),
                                        [&](const Image& i) { return i.ImageId == imageId; });
        if (image == previewImages.end())
            return false;
        pixmap = image->pixmap;
    }
    if (pixmap.isNull())
        return false;

    // Where: the picture's reference line laid along the segment.
    // While the bind tool places bones on this picture it stays where it was when the tool took
    // it: dragging the host's own joints edits the rig, not the picture's placement.
    const bool placing = d && d->skinPlacingOn(figure.id, segment.id);
    const bool frozen = placing && d->skinBindFrozen;
    const QPointF start = frozen ? d->skinFreezeStart : item.startPoint;
    const QPointF end = frozen ? d->skinFreezeEnd : item.endPoint;
    const double w = pixmap.width();
    const double h = pixmap.height();
    // The reference points are stored as fractions of the picture's size, so they survive a change
    // of resolution. In a 200 by 100 picture, (0.5, 0.25) becomes pixel (100, 25).
    const QPointF p0(segment.imageStartPoint.x() * w, segment.imageStartPoint.y() * h);
    const QPointF p1(segment.imageEndPoint.x() * w, segment.imageEndPoint.y() * h);
    const double referenceLength = std::hypot(p1.x() - p0.x(), p1.y() - p0.y());
    const double segmentLength = std::hypot(end.x() - start.x(), end.y() - start.y());
    // The reference length is a divisor below, and a line without length has no direction, so both
    // must be longer than a tiny threshold before the scale and angles are worked out.
    if (referenceLength <= 1e-6 || segmentLength <= 1e-6)
        return false;
    const double pictureDeg =
        std::atan2(p1.y() - p0.y(), p1.x() - p0.x()) * kSegmentDegreesPerRadian;
    const double segmentDeg =
        std::atan2(end.y() - start.y(), end.x() - start.x()) * kSegmentDegreesPerRadian;
    // Picture pixels to segment units: a reference line of 100 pixels on a segment 150 long gives
    // 1.5.
    const double s = segmentLength / referenceLength;
    const bool taperFree = std::abs(segment.taperStart - 1.0) <= 1e-9 &&
                           std::abs(segment.taperMiddle - 1.0) <= 1e-9 &&
                           std::abs(segment.taperEnd - 1.0) <= 1e-9;
    // Plain means that a single transform can place the picture: no skin deformation, no rubber or
    // rubber chain, no bend, no curve and a taper of 1 throughout.
    const bool plain = !skinNeedsDeform(segment) && !segment.rubber &&
                       !utilities.segmentIsRubberChainMember(figure, segment) && !segment.bendy &&
                       std::abs(segment.curve) <= 1e-9 && taperFree;

    // The GL mesh renderers first; each refuses what it cannot bend.
    const bool glReady = !placing && !pass.outlinePass && paintsWithOpenGl(painter) &&
                         alphaBlendProgram && alphaBlendProgram->isLinked() &&
                         QOpenGLContext::currentContext();
    // The order matters, since the first renderer that returns true ends the call. If all of them
    // refuse, or the painter is not a GL one, the QPainter route below draws the picture unbent.
    if (glReady) {
        // Bent clip content: the grid is bent by the warp itself, so the picture is placed on
        // the segment's own line in the clip, not on the line the warp already bent.
        if (clipGroupInkWarpActive() && plain) {
            // The item passed in has already been mapped through the warp when one is active, so
            // the unwarped one is fetched again here. Using the mapped line would apply the warp
            // twice.
            const RenderItem own = segmentPassRenderItem(utilities, figure, segment);
            QTransform transform;
            if (segmentImageTransform(segment, w, h, transform, own.startPoint.x(),
                                      own.startPoint.y(), own.endPoint.x(), own.endPoint.y()) &&
                drawGroupWarpedImageGl(painter, pixmap, transform, pass.penColour))
                return true;
        }
        // Skinning is tried before rubber, so a segment that both could handle is drawn by the
        // skin mesh.
        if (drawSkinnedImageMeshGl(painter, figure, segment, pixmap, pass.penColour))
            return true;
        if (drawRubberImageMeshGl(painter, figure, segment, pixmap, p0, p1, p1 - p0, start, end,
                                  segmentDeg - pictureDeg, s, pictureDeg, referenceLength,
                                  pass.penColour))
            return true;
    }

    // The painter.
    QTransform placement;
    segmentImageTransformWithThickness(segment, w, h, placement, start.x(), start.y(), end.x(),
                                       end.y(), placing ? 1.0 : segment.thickness);
    // The placement is combined with the transform already on the painter, which keeps the picture
    // inside the view, camera and clip transforms.
    painter.setTransform(placement, true);
    const bool translucent = pass.penColour.alpha() < 255;
    // drawPixmap takes no account of the pen's colour, so its alpha has to be passed on as painter
    // opacity: an alpha of 51 gives 0.2. The opacity is put back to 1.0 after drawing.
    if (translucent)
        painter.setOpacity(pass.penColour.alpha() / 255.0);
    painter.drawPixmap(QRectF(0.0, 0.0, w, h), pixmap, QRectF(pixmap.rect()));
    painter.setOpacity(1.0);
    // There is no save and restore here; the scene transform is rebuilt from scratch to remove the
    // placement, so the next drawing starts from scene coordinates.
    setPainterTransform(painter, false);
    return true;
}

// The steps run in a fixed order: clip, ink, pen and flags, then a picture or a bone shape. Many
// of them return early, so closing the clip and collecting grab points are left to destructors.
void Viewer::drawFigureSegment(QPainter& painter, Figure& figure, const Segment& segment,
                               const FigurePass& pass)
{
    Director* d = director;
    Utilities& utilities = Utilities::instance();
    const bool maskOnly =
        segment.clipsChildren && segment.clipMaskOnly && !pass.outlinePass && !clipCoveragePass;
    // A copy, because the warp below may replace it while the segment's own item must stay
    // unwarped.
    RenderItem item = segmentPassRenderItem(utilities, figure, segment);
    if (clipGroupInkWarpActive()) {
        // Bent clip content: the item mapped through the warp, once while the warp holds.
        const quint64 key = (static_cast<quint64>(static_cast<quint32>(figure.id)) << 32) |
                            static_cast<quint32>(segment.id);
        // The figure id fills the upper 32 bits of the key and the segment id the lower. Going
        // through quint32 keeps a negative segment id from spreading its sign into the figure's
        // half. Figure 3 with segment 5 gives 3 * 2^32 + 5.
        const auto cached = warpedRenderItemCache.constFind(key);
        if (cached != warpedRenderItemCache.constEnd()) {
            item = *cached;
        } else {
            item = mapGroupWarpRenderItem(item);
            warpedRenderItemCache.insert(key, item);
        }
    }
    // A segment thickness of 2, a figure thickness of 3, a scale of 1.5 and a divisor of 2 give a
    // pen 4.5 wide.
    const double penWidth =
        segment.thickness * figure.thickness * pass.scale / pass.groupThicknessDivisor;

    // 1. The segment's clip.
    const bool clipped =
        !clipCoveragePass && beginSegmentClip(painter, figure, segment, 0, pass.fromSnapshot);
    // Ends the clip on every return path, and only if it was begun. Locals are destroyed in
    // reverse order, so this must stay declared before the overlay collector for grab points to be
    // collected while the clip is still open.
    struct ClipCloser
    {
        Viewer* viewer;
        QPainter& painter;
        bool clipped;
        ~ClipCloser()
        {
            if (clipped)
                viewer->endSegmentClip(painter);
        }
    } closer{this, painter, clipped};
    if (clipped && clipChildRedirectActive && clipChildRedirectFbo && clipChildRedirectPainter) {
        // Soft isolation: the segment alone goes into the redirect buffer, which the clip's end
        // composites through the mask.
        inClipChildContentPass = true;
        // The mask is switched off while the segment is drawn into the buffer, since it is applied
        // when the buffer is composited. The earlier value is put back afterwards.
        const bool maskWasActive = clipMaskActive;
        clipMaskActive = false;
        endStampNativePainting(painter);
        QPainter& redirect = *clipChildRedirectPainter;
        painter.beginNativePainting();
        // The outer framebuffer and its size must be read before the bind below, which replaces
        // the current target; they are needed to return to it.
        const NativePaintTarget outer = nativePaintTargetForPainter(painter);
        clipChildRedirectFbo->bind();
        QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
        f->glViewport(0, 0, clipChildRedirectFbo->width(), clipChildRedirectFbo->height());
        redirect.resetTransform();
        // Draws the same figure again, restricted to this segment's id, with
        // inClipChildContentPass set for the duration of the nested call.
        drawFigure(redirect, figure, pass.onionSkin, false, pass.outlinePass, pass.fromSnapshot,
                   segment.id);
        endStampNativePainting(redirect);
        redirect.resetTransform();
        // release() binds the context's default framebuffer, which need not be the one the outer
        // painter draws to. The recorded one is therefore bound explicitly, with the default used
        // when the recorded id is 0.
        clipChildRedirectFbo->release();
        f->glBindFramebuffer(GL_FRAMEBUFFER,
                             outer.framebuffer
                                 ? outer.framebuffer
                                 : QOpenGLContext::currentContext()->defaultFramebufferObject());
        // Binding a framebuffer does not change the viewport, so it is still the redirect buffer's
        // size until this call.
        f->glViewport(0, 0, outer.width, outer.height);
        painter.endNativePainting();
        clipMaskActive = maskWasActive;
        inClipChildContentPass = false;
        // The inner pass draws off the active layer and collects nothing: the segment's grab
        // points are collected here, on the canvas's painter.
        collectSegmentEditOverlays(painter, figure, segment, item, pass);
        // The overlay collector is not yet declared at this point, which is why the collection was
        // called by hand. The clip closer still runs and ends the clip.
        return;
    }

    // 6. Its grab points, whichever of the steps below ends the segment (before its clip closes).
    struct OverlayCollector
    {
        Viewer* viewer;
        QPainter& painter;
        const Figure& figure;
        const Segment& segment;
        const RenderItem& item;
        const FigurePass& pass;
        ~OverlayCollector()
        {
            viewer->collectSegmentEditOverlays(painter, figure, segment, item, pass);
        }
    } collector{this, painter, figure, segment, item, pass};

    // 2. Its ink.
    drawSegmentDrawingStrokes(painter, figure, segment, pass);

    // 3. Pen and flags.
    figurePen.setWidthF(penWidth);
    // Recorded before the early returns below, so the polyfill gets its start even when this
    // segment itself paints nothing. The point is the warped one while a warp is active.
    if (pass.polyfillStartSegmentId == segment.id)
        polyfillStartPoint = item.endPoint;
    const bool isCircle = segment.type == 1;
    const bool anyFilled = segment.filled || figure.filled;
    // Clips to its fill only and belongs to no segment group. In the ordinary pass such a region
    // loses its stroke, which the overlay pass after the children draws instead.
    const bool fillOnlyRegion =
        segment.clipsChildren && segment.clipMaskMode == 1 && segment.segGroupId == -1;
    bool noStroke = false;
    bool noFill = false;
    if (isCircle) {
        // A circle without thickness can only show its fill. As the overlay pass after the
        // children omits fills, nothing is left to draw there.
        if (segment.thickness == 0.0) {
            noStroke = true;
            noFill = postChildrenOverlayPass;
            if (noFill || !anyFilled)
                return;
        } else if (segment.drawOver) {
            // Draw-over keeps the outline in every pass, fill-only coverage included; only the
            // fill is dropped in the overlay pass.
            noFill = postChildrenOverlayPass;
        } else if (fillOnlyCoveragePass) {
            noStroke = true;
            noFill = postChildrenOverlayPass;
            if (!anyFilled)
                return;
        } else if (postChildrenOverlayPass) {
            // The fill was for the earlier pass; repeating it here would cover the children drawn
            // in between.
            noFill = true;
        } else if (!clipCoveragePass && fillOnlyRegion) {
            noStroke = true;
            if (!anyFilled)
                return;
        }
    } else {
        // For a line, draw-over again keeps the stroke in every pass. Otherwise it is dropped for
        // fill-only coverage, and for a fill-only region outside the coverage and overlay passes.
        noStroke = !segment.drawOver &&
                   (fillOnlyCoveragePass ||
                    (!postChildrenOverlayPass && !clipCoveragePass && fillOnlyRegion));
        // A ribbon is a filled shape, so a line that has one can still paint without a stroke. A
        // line with neither has nothing to show.
        const bool hasRibbon = !item.filledPath.isEmpty();
        if (noStroke && !hasRibbon)
            return;
        if (!noStroke && segment.thickness == 0.0)
            return;
    }

    // 4. A picture, or the bone shape. A picture has no outline of its own: drawn in the
    // outline pass as well, it would show a second, unbent copy under a bent one, and a
    // translucent one would be laid down twice.
    if (segment.imageGroupId != -1) {
        // The result is not used: a segment with an image group ends here even if its picture
        // could not be drawn, and never falls back to its bone shape.
        if (!maskOnly && !pass.outlinePass && !segmentContentDeferredToClipOverlay(figure, segment))
            drawSegmentPicture(painter, figure, segment, item, pass);
        return;
    }
    if (!isCircle && d && d->skinBindCanvas(figure.id) && !inGroupContent)
        return;
    // A line that carries drawing strokes is shown by its ink alone, already drawn in step 2.
    // Circles are exempt from that test and keep their shape beside the ink.
    if (maskOnly || (!isCircle && !segment.drawingStrokes.empty()) ||
        segmentContentDeferredToClipOverlay(figure, segment))
        return;
    // Lines that feed the figure's brush stroke are skipped here, so that they do not also appear
    // as plain bones.
    if (!figureHasDrawingStrokes(figure) && d && d->figureUsesBrushStroke(figure) &&
        d->segmentContributesToFigureBrush(figure, segment))
        return;

    // Colours.
    const QColor c = segment.getColor();
    QBrush brush(Qt::NoBrush);
    QPen pen = figurePen;
    if (!isCircle)
        pen.setCapStyle(segmentCapStyle(segment.capStyle));
    // A segment's own colours count only in the ordinary pass. Outline and onion passes must look
    // uniform across the figure, so they take the branches below.
    if (!pass.onionSkin && !pass.outlinePass && segment.useSegmentColor) {
        if (segment.filled)
            brush = QBrush(segment.getFillColor());
        else if (figure.filled)
            brush = QBrush(figure.getFillColor());
        pen.setColor(c);
        pen.setWidthF(penWidth);
    } else if (!pass.onionSkin) {
        if (segment.filled) {
            QColor fill = segment.getFillColor();
            const int figureAlpha = figure.getColor().alpha();
            // A translucent figure's alpha replaces the fill's alpha and is not multiplied with
            // it: a fill at 200 in a figure at 100 is painted at 100. An opaque figure leaves the
            // fill's own alpha alone.
            if (figureAlpha < 255)
                fill.setAlpha(figureAlpha);
            brush = QBrush(fill);
        } else if (figure.filled) {
            brush = QBrush(figure.getFillColor());
        } else {
            brush = QBrush(Qt::transparent);
        }
        pen.setColor(pass.penColour);
        // The outline width is added to the full pen width, so half of it shows on each side: a 10
        // wide line with 4 added reaches 2 further out.
        pen.setWidthF(penWidth + pass.outlineWidth);
    } else {
        if (anyFilled) {
            const QColor own = segment.filled ? segment.getFillColor() : figure.getColor();
            brush = QBrush(onionKeepsOwnColors ? own : onionTintColor);
        }
        pen.setColor(onionKeepsOwnColors ? pass.penColour : onionTintColor);
        pen.setWidthF(penWidth);
    }
    // Applied after the colours are chosen, so that no branch above can bring back a stroke or
    // fill the pass has ruled out.
    if (noStroke)
        pen.setStyle(Qt::NoPen);
    if (noFill)
        brush = QBrush(Qt::NoBrush);

    const bool wobbleOn =
        !pass.onionSkin && !pass.outlinePass && shouldApplyWobble() && figure.wobble;
    const StrokeWobbleParams figureWobble =
        strokeWobbleParamsForFigureBrush(figure, currentDrawFrame, segment.id);
    const int wobbleSeed = figureWobble.seed;
    const int wobblePhase = figureWobble.phaseKey;
    const double wobbleAmount = figure.wobbleAmplitude;
    const bool gradient = !pass.onionSkin && !pass.outlinePass && segment.useSegmentColor &&
                          segment.getGradient().hasGradient();

    if (isCircle) {
        if (gradient) {
            QRectF rect = item.strokedPath.boundingRect();
            // A gradient needs an area to span. If the path's bounds have no width or height, a
            // square as wide as the circle's diameter is used.
            if (rect.width() <= 0.0 || rect.height() <= 0.0)
                rect = QRectF(rect.topLeft(), QSizeF(2.0 * item.radius, 2.0 * item.radius));
            const QBrush gradientBrush = segment.getGradient().toBrush(rect);
            const Qt::PenStyle style = pen.style();
            // Building a new pen discards the old style, so NoPen is saved before and set again
            // after; otherwise a suppressed outline would reappear with the gradient.
            pen = QPen(gradientBrush, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            if (style == Qt::NoPen)
                pen.setStyle(Qt::NoPen);
            if (segment.filled && !noFill)
                brush = gradientBrush;
        }
        // The circle's path is laid out around its own centre, so the painter is moved and turned
        // to it. The scene transform is rebuilt after drawing.
        painter.translate(item.center);
        painter.rotate(item.angle);
        painter.setPen(pen);
        painter.setBrush(brush);
        if (wobbleOn)
            painter.drawPath(
                wobbleBrushPath(item.strokedPath, wobbleSeed, wobblePhase, wobbleAmount));
        else
            painter.drawPath(item.strokedPath);
        setPainterTransform(painter, false);
        return;
    }

    // Lines, in scene coordinates.
    const QPainterPath& path = item.strokedPath;
    const QPainterPath& ribbon = item.filledPath;
    QBrush gradientBrush;
    if (gradient) {
        // Takes in the stroke's width and caps as well as the ribbon, so the gradient spans all
        // the ink and not just the centre line.
        QRectF rect = getStrokedBounds(path, penWidth, segment.capStyle) | ribbon.boundingRect();
        if (rect.width() <= 0.0 || rect.height() <= 0.0)
            rect = QRectF(item.startPoint, item.endPoint).normalized();
        // A level or upright line gives a rectangle with no height or width even from its end
        // points, so the last resort is a 2 by 2 square centred on the start.
        if (rect.width() <= 0.0 || rect.height() <= 0.0)
            rect = QRectF(item.startPoint - QPointF(1.0, 1.0), QSizeF(2.0, 2.0));
        gradientBrush = segment.getGradient().toBrush(rect);
        const Qt::PenStyle style = pen.style();
        pen = QPen(gradientBrush, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        if (style == Qt::NoPen)
            pen.setStyle(Qt::NoPen);
    }
    // The overlay pass takes this route even for a bone with a ribbon, so it strokes the centre
    // line and leaves the ribbon out.
    if (ribbon.isEmpty() || postChildrenOverlayPass) {
        if (noStroke)
            return;
        if (gradient && anyFilled && !noFill)
            painter.fillPath(path, gradientBrush);
        // A curved bendy line with round caps gets a disc at its start. It overlaps the stroke, so
        // it is drawn only for an opaque figure, where the overlap cannot show as a darker patch.
        // A pen of 10 with an outline of 2 gives a radius of 6 - 0.15 = 5.85.
        if (segment.bendy && segment.curve != 0.0 && segment.capStyle == 0 &&
            figure.getColor().alpha() == 255) {
            // The line's own width: inside clip content it is divided by the clip's thickness,
            // which the clip's placement multiplies back across.
            const double radius = (penWidth + pass.outlineWidth) * 0.5 - 0.15;
            QPen discPen = pen;
            // In Qt a width of 0 is a cosmetic pen, one pixel wide at any zoom, so it adds almost
            // nothing to the radius.
            discPen.setWidthF(0.0);
            painter.setPen(discPen);
            painter.setBrush(gradient ? gradientBrush : QBrush(pen.color()));
            painter.drawEllipse(item.startPoint, radius, radius);
        }
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (wobbleOn)
            painter.strokePath(wobbleBrushPath(path, wobbleSeed, wobblePhase, wobbleAmount), pen);
        else
            painter.strokePath(path, pen);
        return;
    }
    // A tapered or curved bone is its filled ribbon.
    const QBrush ribbonBrush = gradient ? gradientBrush : QBrush(pen.color());
    // The ribbon's shape already carries the bone's thickness; keeping the full pen width would
    // thicken it a second time along its edge.
    pen.setWidthF(0.0);
    if (pass.outlinePass) {
        // Half the scaled outline width: a textStrokeWidth of 4 at a scale of 1.5 gives discs of
        // radius 3 at both ends, matching the stroke laid along the centre line below.
        const double discRadius = figure.textStrokeWidth * pass.scale * 0.5;
        QPen outlinePen = pen;
        painter.setPen(outlinePen);
        painter.setBrush(ribbonBrush);
        painter.drawEllipse(item.startPoint, discRadius, discRadius);
        painter.drawEllipse(item.endPoint, discRadius, discRadius);
        outlinePen.setWidthF(wholePenWidth(figure.textStrokeWidth * pass.scale));
        painter.strokePath(path, outlinePen);
    }
    painter.setPen(pen);
    painter.setBrush(ribbonBrush);
    // Bendy ribbons, and ribbons of one element or none, are painted without wobble even when it
    // is on.
    if (wobbleOn && !segment.bendy && ribbon.elementCount() > 1) {
        QPainterPath wobbled;
        wobbleRibbonPath(wobbled, ribbon, path, wobbleSeed, wobblePhase, wobbleAmount);
        painter.drawPath(wobbled);
    } else {
        painter.drawPath(ribbon);
    }
}
