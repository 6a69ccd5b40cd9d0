// Which framebuffer a painter draws into, for the renderers that leave the painter and issue GL
// calls themselves; and the lifetime of the GL textures the canvas caches.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "platform/content_signature.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLTexture>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Resolves a painter to a framebuffer handle and a size of at least one pixel, which
// bindNativePaintTarget then makes current for raw GL calls. The choice follows pointers and flags
// that other parts of the viewer set while they redirect drawing, so it holds only as long as
// those stay unchanged. NativeTargetOverride lets a scope name its own device during an image
// render. The rest keys, trims and destroys cached textures.
Viewer::NativePaintTarget targetOf(const QOpenGLFramebufferObject* fbo)
{
    return {fbo->handle(), std::max(1, fbo->width()), std::max(1, fbo->height())};
}

} // namespace

// The order of the tests is the rule: the first special target that matches returns at once, and
// only then is a base target chosen and possibly redirected.
Viewer::NativePaintTarget Viewer::nativePaintTargetForPainter(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (fxPaintTargetFbo && fxPaintTargetDevice && device == fxPaintTargetDevice)
        return targetOf(fxPaintTargetFbo);
    if (previewScenePaintDevice && device == previewScenePaintDevice && previewSceneFbo)
        return targetOf(previewSceneFbo);
    // Recognised by painter, not by device. Without a coverage buffer the search simply goes on.
    if (clipCoveragePainter && &painter == clipCoveragePainter) {
        QOpenGLFramebufferObject* coverage =
            paintingNestedCoverage ? nestedClipCoverageFbo : clipCoverageFbo;
        if (coverage)
            return targetOf(coverage);
    }
    if (clipChildRedirectPainter && &painter == clipChildRedirectPainter && clipChildRedirectFbo)
        return targetOf(clipChildRedirectFbo);
    // The device a tracking scope named (clip content isolated during export) wins over the
    // export and layer targets.
    if (nativeTargetTrackingDepth > 1 && nativeTargetOverrideDevice &&
        device == nativeTargetOverrideDevice) {
        // A depth above 1 means that a scope is open. The device must also be bound to a
        // framebuffer, or the later choices apply.
        if (const auto* bound = dynamic_cast<const ViewerFboPaintDevice*>(device);
            bound && bound->framebuffer())
            return targetOf(bound->framebuffer());
    }
    // A painter on a device bound to one framebuffer (a clip's group buffer) draws there.
    if (const auto* bound = dynamic_cast<const ViewerFboPaintDevice*>(device);
        bound && bound->framebuffer() && !renderingImageWithOpenGl)
        return targetOf(bound->framebuffer());

    // The base choice.
    const double ratio = devicePixelRatioF();
    NativePaintTarget target;
    target.framebuffer = defaultFramebufferObject();
    // Widget sizes are logical, framebuffers count physical pixels: 801 at a ratio of 1.25 gives
    // 1001.
    target.width = std::max(1, int(std::lround(width() * ratio)));
    target.height = std::max(1, int(std::lround(height() * ratio)));
    const QOpenGLFramebufferObject* chosen = nullptr;
    bool mainOrGroup = false;
    if (renderingImageWithOpenGl) {
        chosen = exportGlDrawDestination();
        if (!chosen)
            chosen = exportSceneFbo;
    } else if (groupPainter && &painter == groupPainter) {
        if (groupFbo)
            chosen = groupFbo;
        else if (&painter == mainPainter)
            chosen = mainFbo;
        // Remembered because a painter on the main or group buffer is exempt from the onion
        // redirect and from the device size further down.
        mainOrGroup = chosen != nullptr;
    } else if (mainPainter && &painter == mainPainter) {
        chosen = mainFbo;
        mainOrGroup = chosen != nullptr;
    }
    if (chosen)
        target = targetOf(chosen);

    // Whole-layer and frame renders redirect everything.
    if (currentLayerFxTarget) {
        // At most one redirect applies, and the layer effect target comes first, overriding even
        // the main and group buffers.
        target = targetOf(currentLayerFxTarget);
    } else if (onionFrameTarget && !mainOrGroup) {
        target = targetOf(onionFrameTarget);
    } else if (offscreenRenderInUse && offscreenRenderFbo && offscreenRenderFbo->isValid()) {
        target = targetOf(offscreenRenderFbo);
    }
    if (device && device->devType() == QInternal::OpenGL && !currentLayerFxTarget &&
        !renderingImageWithOpenGl && !mainOrGroup) {
        // The framebuffer stays as chosen; only the size is taken from the device. The devType
        // test is what permits the static cast.
        const auto* glDevice = static_cast<const QOpenGLPaintDevice*>(device);
        target.width = std::max(1, glDevice->size().width());
        target.height = std::max(1, glDevice->size().height());
    }
    return target;
}

void Viewer::bindNativePaintTarget(const NativePaintTarget& target, QPainter& painter)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    QOpenGLFunctions* f = context->functions();
    // Handle 0 is replaced by the context's own default, which under Qt need not be framebuffer 0.
    f->glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer ? target.framebuffer
                                                            : context->defaultFramebufferObject());
    const QPaintDevice* device = painter.device();
    // For a painter on a non-GL device outside image rendering, the viewport is left as it was.
    if (renderingImageWithOpenGl || (device && device->devType() == QInternal::OpenGL))
        f->glViewport(0, 0, target.width, target.height);
    // Applied after the bind, so that the stencil state meets the framebuffer it is meant for.
    applyClipStencilState(target.framebuffer);
}

QOpenGLFramebufferObject* Viewer::exportGlDrawDestination() const
{
    if (!renderingImageWithOpenGl)
        return nullptr;
    if (exportDrawDestination)
        return exportDrawDestination;
    // Null tells the caller to use the export scene buffer, as outside a figure pass.
    return exportFigurePassDepth > 0 ? exportFigureFbo : nullptr;
}

Viewer::NativeTargetOverride::NativeTargetOverride(Viewer& v, QPaintDevice* device) : viewer(v)
{
    // Does nothing unless tracking is on, and `entered` makes the destructor undo only what was
    // done here.
    if (viewer.nativeTargetTrackingDepth <= 0)
        return;
    entered = true;
    ++viewer.nativeTargetTrackingDepth;
    previous = viewer.nativeTargetOverrideDevice;
    viewer.nativeTargetOverrideDevice = device;
}

Viewer::NativeTargetOverride::~NativeTargetOverride()
{
    if (!entered)
        return;
    // Scopes must close in reverse order: from depth 3 to 2 the outer scope's device returns, from
    // 2 to 1 it becomes null.
    viewer.nativeTargetTrackingDepth = std::max(0, viewer.nativeTargetTrackingDepth - 1);
    // Depth 1 is tracking itself: no scope is left to name a device.
    viewer.nativeTargetOverrideDevice = viewer.nativeTargetTrackingDepth < 2 ? nullptr : previous;
}

double Viewer::interactiveDevicePixelRatio() const
{
    return director && director->highQuality ? devicePixelRatioF() : 1.0;
}

// Folds exact bits, so the slightest change of transform, size or viewport yields another
// signature. The viewport counts only while a context is current.
quint64 Viewer::rubberImageViewSignature(QPainter& painter)
{
    quint64 h = 0x5eed5eed12345678ULL;
    const QTransform t = painter.deviceTransform();
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        h = signatureFold(h, signatureBits(v));
    const double r = interactiveDevicePixelRatio();
    h = signatureFold(h, signatureBits(width() * r));
    h = signatureFold(h, signatureBits(height() * r));
    if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
        int viewport[4] = {0, 0, 0, 0};
        context->functions()->glGetIntegerv(GL_VIEWPORT, viewport);
        for (int v : viewport)
            h = signatureFold(h, quint64(qint64(v)));
    }
    return h;
}

void Viewer::trimRubberImageTextureCache()
{
    // Oldest entries leave first. Each pass removes one key from the list even if its text is no
    // number, so the loop ends. Keys are read as signed decimals: "-1" names entry 2^64 - 1.
    while (rubberImageTextureOrder.size() > kRubberImageTextureLimit) {
        const QString key = rubberImageTextureOrder.takeFirst();
        bool ok = false;
        const qint64 value = key.toLongLong(&ok);
        if (ok)
            rubberImageTextures.remove(quint64(value));
    }
}

// Needs a current context, since the textures are released through GL.
void Viewer::destroyCachedOpenGlTextures()
{
    auto destroyAll = [](auto& cache, auto textureOf) {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            QOpenGLTexture* texture = textureOf(it.value());
            // Destroyed explicitly, because another shared pointer could keep the object alive
            // after the cache is cleared.
            if (texture && texture->isCreated())
                texture->destroy();
        }
        cache.clear();
    };
    auto plain = [](const std::shared_ptr<QOpenGLTexture>& t) { return t.get(); };
    destroyAll(stampTipTextures, plain);
    auto tileEntry = [](const TileTextureEntry& e) { return e.texture.get(); };
    destroyAll(tileBrushTextures, tileEntry);
    destroyAll(rubberImageTextures,
               [](const RubberImageTextureEntry& e) { return e.texture.get(); });
    // The order list must empty together with its cache, or trimming would count keys without
    // textures.
    rubberImageTextureOrder.clear();
    destroyAll(imageMaskTextures, [](const ImageMaskTextureEntry& e) { return e.texture.get(); });
    destroyAll(fillTextures, tileEntry);
    if (groupWarpSpineTexture && groupWarpSpineTexture->isCreated())
        groupWarpSpineTexture->destroy();
    groupWarpSpineTexture.reset();
    // The stored key and counts describe the texture just dropped; left behind, they would vouch
    // for data that is gone.
    groupWarpSpineStoredKey = 0;
    groupWarpSpineSampleTotal = 0;
    groupWarpSpineTexelPairs = 0;
    groupWarpSpineLayers.clear();
    clipMaskActive = false;
    clipMaskTexture = 0;
    clipMaskGeneration = 0;
    clipSampleCoverageValid = false;
    clipSampleCoverageGeneration = 0;
}
