// One segment drawn clipped to its clip parent: which segment that is, and which of the three
// isolation paths carries the clip (the group buffer for clip segments, soft isolation through a
// redirect buffer, or the stencil). The masks come from viewer_coverage_masks.cpp.
#include "viewer/segment_clip_parent.h"
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// Null for a negative or unknown id. The result points into figure.segments, so it holds only
// until that vector changes.
const Segment* segmentClipFind(const Figure& figure, int id)
{
    if (id < 0)
        return nullptr;
    const int position = figure.getSegmentPosition(id);
    if (position < 0 || position >= static_cast<int>(figure.segments.size()))
        return nullptr;
    return &figure.segments[static_cast<std::size_t>(position)];
}

// An id of -1 means the segment has no picture; segmentClipIsGroup reads its own id the same way.
bool segmentClipIsImage(const Segment& s)
{
    return s.imageGroupId != -1;
}
bool segmentClipIsGroup(const Segment& s)
{
    return s.segGroupId != -1;
}
bool segmentClipHasInk(const Segment& s)
{
    return !s.drawingStrokes.empty();
}

// The clip parent of a clipped segment: an explicit target naming another segment, else the
// nearest ancestor that clips its children, else the direct parent. A damaged file may hold a
// parent loop, so the walk takes no more steps than there are segments.
const Segment* segmentClipParent(const Figure& figure, const Segment& segment,
                                 const Segment** directParent)
{
    *directParent = segment.parent < 0 ? nullptr : segmentClipFind(figure, segment.parent);
    // A target that names the segment itself or no longer exists is ignored, and the search goes
    // on through the ancestors.
    if (segment.clipTargetId >= 0 && segment.clipTargetId != segment.id) {
        if (const Segment* target = segmentClipFind(figure, segment.clipTargetId))
            return target;
    }
    // If segment 5 hangs on 4, 4 hangs on 2, and only 2 clips its children, the result is 2. If
    // none of them clips, the direct parent 4 is returned below.
    const Segment* at = &segment;
    for (std::size_t steps = 0; steps < figure.segments.size(); ++steps) {
        const Segment* up = at->parent < 0 ? nullptr : segmentClipFind(figure, at->parent);
        if (!up)
            break;
        if (up->clipsChildren)
            return up;
        at = up;
    }
    return *directParent;
}

} // namespace

// Gives callers the same parent that beginSegmentClip starts from, or -1 when there is none.
// Inside a coverage pass beginSegmentClip may still switch to the direct parent.
int segmentClipParentId(const Figure& figure, const Segment& segment)
{
    const Segment* direct = nullptr;
    const Segment* parent = segmentClipParent(figure, segment, &direct);
    return parent ? parent->id : -1;
}

// The three fields describe one published mask and are set together, so that the active flag never
// goes with another mask's texture or generation.
void Viewer::restoreClipMask(const ClipMaskStackEntry& entry)
{
    clipMaskActive = entry.maskActive;
    clipMaskTexture = entry.maskTexture;
    clipMaskGeneration = entry.maskGeneration;
}

// Undoes one successful beginSegmentClip by publishing the mask that was current before it. With
// an empty stack a default entry is published instead.
void Viewer::teardownClipMask()
{
    if (clipMaskStack.empty()) {
        restoreClipMask({});
        return;
    }
    // Copied before the pop, because a reference to the last entry would not outlive it.
    const ClipMaskStackEntry entry = clipMaskStack.back();
    clipMaskStack.pop_back();
    restoreClipMask(entry);
}

// Sets the GL stencil state to suit the framebuffer about to be drawn to. The clip applies only in
// the framebuffer whose stencil was written; for another one the test is turned off.
void Viewer::applyClipStencilState(unsigned int framebuffer)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* f = context->functions();
    if (stencilClipActive && framebuffer == stencilClipFramebuffer) {
        f->glEnable(GL_STENCIL_TEST);
        // With the write mask at 0, drawing cannot change the stencil; the test then passes just
        // the pixels whose value is 1.
        f->glStencilMask(0);
        f->glStencilFunc(GL_EQUAL, 1, 0xFF);
        f->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    } else {
        // Writing is enabled again because glClear obeys the stencil mask: with 0 left in place, a
        // later stencil clear would do nothing.
        f->glStencilMask(0xFF);
        f->glDisable(GL_STENCIL_TEST);
    }
}

// An OpenGL paint device states its own ratio. Otherwise the widget's ratio applies on screen, for
// the default framebuffer or in high quality, and 1.0 for the rest: an image render on a screen of
// ratio 2 still gets 1.0.
double Viewer::isolationPaintDevicePixelRatio(QPainter& painter,
                                              unsigned int targetFramebuffer) const
{
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::OpenGL)
        return device->devicePixelRatioF();
    const bool onScreen = !renderingImageWithOpenGl && !renderingToImage;
    if (onScreen &&
        (targetFramebuffer == defaultFramebufferObject() || (director && director->highQuality)))
        return devicePixelRatioF();
    return 1.0;
}

// A true result must be matched by one endSegmentClip, which takes back the pushed mask and the
// painter's saved state. After false there is nothing to end: the stack and the painter's save
// level are as before.
bool Viewer::beginSegmentClip(QPainter& painter, Figure& figure, const Segment& segment, double,
                              bool fromSnapshot)
{
    // 1. Only a segment that clips and has somewhere to clip to.
    if (!segment.clipToParent || (segment.parent < 0 && segment.clipTargetId < 0))
        return false;
    // 2. Refusals that change nothing (not even the recorded outcome).
    if (inClipChildContentPass || buildingNestedCoverageMask ||
        (clipCoveragePass && !clipAllowNested))
        return false;
    // 3. What is published now comes back on every failure below.
    const ClipMaskStackEntry saved = currentClipMask();
    // The mask builders may already have published a new mask, so a failure puts the saved one
    // back before it records its outcome.
    auto fail = [&](SegmentClipOutcome outcome) {
        restoreClipMask(saved);
        lastSegmentClipOutcome = outcome;
        return false;
    };

    // 4. The clip parent.
    const Segment* direct = nullptr;
    const Segment* parent = segmentClipParent(figure, segment, &direct);
    if (!parent)
        return fail(SegmentClipOutcome::NoClipParent);
    // 5. Inside a coverage pass a segment never cuts the region being painted.
    if (clipCoveragePass && clipAllowNested && clipCoverageRegionId >= 0 &&
        parent->id == clipCoverageRegionId) {
        // With region 4 being painted, a segment whose clip parent is 4 is clipped to its direct
        // parent 6 if it has one. If the direct parent is 4 itself or missing, no clip is left.
        if (!direct || direct->id == clipCoverageRegionId)
            return fail(SegmentClipOutcome::ParentIsPaintedRegion);
        parent = direct;
    }
    // Copies: building the mask draws the figure again.
    const Segment parentCopy = *parent;
    const bool parentIsImage = segmentClipIsImage(parentCopy);

    // 6. Soft isolation suits content without ink, or any content over a picture.
    bool softAllowed = true;
    // Ink over a parent that is not a picture may use soft isolation only inside a coverage pass
    // that allows nesting; a group over such a parent may not use it at all.
    if ((segmentClipHasInk(segment) || segmentClipIsGroup(segment)) && !parentIsImage)
        softAllowed = clipCoveragePass && !segmentClipIsGroup(segment) && clipAllowNested;

    // 7. The mask of the parent and of every clipping ancestor.
    bool built = false;
    // With no mask published, or already inside a coverage pass, the mask is built as things
    // stand. The other branch has to raise the pass flag itself.
    if (!saved.maskActive || clipCoveragePass) {
        built = buildParentCoverageMask(painter, figure, parentCopy, 0.0, fromSnapshot,
                                        segment.ignoreFillOnly);
        // A picture parent without ordinary coverage gets a second chance: a mask made from its
        // render item.
        if (!built && parentIsImage) {
            const RenderItem item = Utilities::instance().getRenderItem(figure, parentCopy);
            built = buildImageParentClipMask(painter, figure, parentCopy, item);
        }
    } else {
        // A clip inside a clip: the inner mask is built as a nested one.
        clipCoveragePass = true;
        built = buildParentCoverageMask(painter, figure, parentCopy, 0.0, fromSnapshot,
                                        segment.ignoreFillOnly);
        // This branch is entered only with the flag off, so clearing it restores the earlier
        // value. It happens before the picture fallback, which runs outside the pass.
        clipCoveragePass = false;
        if (!built) {
            // The failed attempt may have replaced the published mask, so the picture fallback
            // starts again from the outer one.
            restoreClipMask(saved);
            if (parentIsImage) {
                const RenderItem item = Utilities::instance().getRenderItem(figure, parentCopy);
                built = buildImageParentClipMask(painter, figure, parentCopy, item);
            }
        }
    }
    // A build that reports success but leaves no active mask also counts as no coverage.
    if (!built || !clipMaskActive)
        return fail(SegmentClipOutcome::NoCoverage);

    // 8. The path.
    if (segmentClipIsGroup(segment)) {
        // The saved mask is pushed only once a path is certain, so the stack gets one entry for
        // each true result and none for a failure.
        clipMaskStack.push_back(saved);
        painter.save();
        lastSegmentClipOutcome = SegmentClipOutcome::GroupPath;
        return true;
    }
    // When the redirect cannot start, the segment is not given up yet: content with ink still goes
    // on to the stencil.
    if (softAllowed && beginClipChildRedirect(painter)) {
        clipMaskStack.push_back(saved);
        painter.save();
        lastSegmentClipOutcome = SegmentClipOutcome::SoftIsolation;
        return true;
    }
    if (!segmentClipHasInk(segment))
        return fail(SegmentClipOutcome::NoIsolationWithoutInk);
    // Saved before the stencil is written, so that the restore below can bring the painter's state
    // back if writing fails.
    painter.save();
    if (writeStencilFromCoverageMask(painter, QRectF(), true)) {
        clipMaskStack.push_back(saved);
        lastSegmentClipOutcome = SegmentClipOutcome::StencilPath;
        return true;
    }
    painter.restore();
    return fail(SegmentClipOutcome::StencilFailed);
}

// Ends the clip begun last. The order matters: redirected content is composited while its mask is
// still published, and only then does the outer mask return.
void Viewer::endSegmentClip(QPainter& painter)
{
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    // 1. Redirected content goes through this clip's mask, which is still published.
    if (clipChildRedirectActive)
        finishClipChildRedirect(painter);
    // 2. The stencil clip does not nest: it ends here.
    const bool stencilWasActive = stencilClipActive;
    // The framebuffer and rectangle are copied before the fields are reset, because the clearing
    // below still needs them.
    const unsigned int stencilFramebuffer = stencilClipFramebuffer;
    const std::array<int, 4> rect = stencilClipRect;
    stencilClipActive = false;
    stencilClipFramebuffer = 0;
    // 3. The mask saved at the begin comes back.
    teardownClipMask();
    endStampNativePainting(painter);
    // 5. The stencil is cleared where the clip wrote it.
    if (stencilWasActive) {
        if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
            QOpenGLFunctions* f = context->functions();
            painter.beginNativePainting();
            // An id of 0 stands for the context's default framebuffer, which need not be GL's
            // framebuffer 0.
            f->glBindFramebuffer(GL_FRAMEBUFFER, stencilFramebuffer
                                                     ? stencilFramebuffer
                                                     : context->defaultFramebufferObject());
            GLint viewport[4] = {0, 0, 0, 0};
            f->glGetIntegerv(GL_VIEWPORT, viewport);
            // The corners are inclusive, so a rectangle of a single pixel, with equal corners, is
            // valid.
            const bool validRect = rect[2] >= rect[0] && rect[3] >= rect[1];
            if (validRect) {
                f->glEnable(GL_SCISSOR_TEST);
                // The rectangle counts rows from the top and GL from the bottom. In a viewport 600
                // high at y 0, rows 20 to 29 start at 600 - 1 - 29 = 570 and are 29 - 20 + 1 = 10
                // high.
                f->glScissor(rect[0], viewport[1] + viewport[3] - 1 - rect[3],
                             rect[2] - rect[0] + 1, rect[3] - rect[1] + 1);
            }
            // applyClipStencilState may have left the write mask at 0, under which the clear would
            // have no effect.
            f->glStencilMask(0xFF);
            f->glClearStencil(0);
            f->glClear(GL_STENCIL_BUFFER_BIT);
            f->glDisable(GL_SCISSOR_TEST);
            f->glDisable(GL_STENCIL_TEST);
            painter.endNativePainting();
        }
    }
    // Matches the save that each successful path of beginSegmentClip leaves open.
    painter.restore();
}

// Readies an empty off-screen buffer the size of the paint target and raises the redirect flag. On
// false the flag has not been raised here, and the caller picks another path.
bool Viewer::beginClipChildRedirect(QPainter& painter)
{
    // 1. A pixmap has no framebuffer to composite into.
    const QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Pixmap && !renderingImageWithOpenGl)
        return false;
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    if (!alphaBlendProgram)
        initGL();
    if (!alphaBlendProgram)
        return false;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    endStampNativePainting(painter);
    const NativePaintTarget target = nativePaintTargetForPainter(painter);
    // At least one pixel each way, so an empty target does not ask for a buffer without area.
    const QSize size(std::max(1, target.width), std::max(1, target.height));
    const double ratio = isolationPaintDevicePixelRatio(painter, target.framebuffer);
    // 5. The buffer, device and painter persist; a new size makes them again.
    if (!clipChildRedirectFbo || clipChildRedirectFbo->size() != size ||
        !clipChildRedirectPainter || clipChildRedirectDevice->devicePixelRatioF() != ratio) {
        // Taken down in order of use: the painter ends before its device is deleted, and the
        // device goes before the framebuffer it draws to.
        if (clipChildRedirectPainter) {
            if (clipChildRedirectPainter->isActive())
                clipChildRedirectPainter->end();
            delete clipChildRedirectPainter;
            clipChildRedirectPainter = nullptr;
        }
        delete clipChildRedirectDevice;
        clipChildRedirectDevice = nullptr;
        // If only the pixel ratio changed, the framebuffer is kept and just the device and painter
        // are made again.
        if (!clipChildRedirectFbo || clipChildRedirectFbo->size() != size) {
            delete clipChildRedirectFbo;
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
            format.setInternalTextureFormat(GL_RGBA8);
            format.setTextureTarget(GL_TEXTURE_2D);
            format.setSamples(0);
            clipChildRedirectFbo = new QOpenGLFramebufferObject(size, format);
        }
        if (!clipChildRedirectFbo->isValid())
            return false;
        clipChildRedirectDevice = new ViewerFboPaintDevice(clipChildRedirectFbo, ratio);
        clipChildRedirectPainter = new QPainter(clipChildRedirectDevice);
        clipChildRedirectPainter->setRenderHint(QPainter::Antialiasing);
        clipChildRedirectSize = size;
    }
    // The painter stays active between clips, so one that could not begin, or has since ended, is
    // caught here.
    if (!clipChildRedirectFbo->isValid() || !clipChildRedirectPainter->isActive())
        return false;
    // 6. An empty buffer for the content.
    QOpenGLFunctions* f = context->functions();
    painter.beginNativePainting();
    clipChildRedirectFbo->bind();
    f->glViewport(0, 0, size.width(), size.height());
    // Scissor, colour mask and stencil mask all limit glClear. Left as the last drawing set them,
    // they could keep old content in the reused buffer.
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glClearColor(0, 0, 0, 0);
    f->glStencilMask(0xFF);
    f->glClearStencil(0);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    clipChildRedirectFbo->release();
    // Releasing the buffer binds the context's default framebuffer, which may not be the one the
    // painter was drawing to, so the target is bound explicitly.
    f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer ? target.framebuffer
                                                            : context->defaultFramebufferObject());
    if (renderingImageWithOpenGl || (device && device->devType() == QInternal::OpenGL))
        f->glViewport(0, 0, target.width, target.height);
    painter.endNativePainting();
    // The painter is reused, so a transform from the previous clip would otherwise shift this
    // content.
    clipChildRedirectPainter->resetTransform();
    // Raised last, so that none of the failures above leaves the flag on with no content to
    // composite.
    clipChildRedirectActive = true;
    return true;
}

// Composites the redirected content into the painter at full opacity. It must run before
// teardownClipMask, while this clip's mask is still the published one.
void Viewer::finishClipChildRedirect(QPainter& painter)
{
    if (clipChildRedirectActive && clipChildRedirectFbo && clipChildRedirectPainter) {
        if (context() && QOpenGLContext::currentContext() != context())
            makeCurrent();
        // Strokes still open on the redirect painter are closed before its texture is read.
        endStampNativePainting(*clipChildRedirectPainter);
        clipChildRedirectPainter->resetTransform();
        // The source size is swapped for this one blit and put back, so an enclosing composite
        // keeps its own.
        const QSize savedSource = compositeSourceSize;
        compositeSourceSize = clipChildRedirectFbo->size();
        blitFboWithAlpha(painter, clipChildRedirectFbo->texture(), 1.0f);
        compositeSourceSize = savedSource;
    }
    // Lowered even when the buffer or painter is missing, so the redirect cannot carry over into
    // the next segment.
    clipChildRedirectActive = false;
}
