// The canvas's own side of OpenGL: the start-up check of the driver, bringing the context up,
// the quality rebuild and the interactive effect framebuffers.
#include "viewer/viewer.h"

#include "director/core/director.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>
#include <QOpenGLPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QOpenGLFramebufferObjectFormat interactiveFxFormat()
{
    QOpenGLFramebufferObjectFormat format;
    format.setTextureTarget(GL_TEXTURE_2D);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setSamples(0);
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return format;
}

} // namespace

bool Viewer::verifyOpenGlCapabilities(QString* error) const
{
    QOpenGLContext* ctx = context();
    if (!ctx) {
        if (error)
            *error = tr("No OpenGL context is available.");
        return false;
    }
    // Asking the driver needs the context current; nothing of the widget's state changes.
    auto* self = const_cast<Viewer*>(this);
    self->makeCurrent();
    self->initializeOpenGLFunctions();
    const auto* versionText = reinterpret_cast<const char*>(self->glGetString(GL_VERSION));
    const QSurfaceFormat granted = ctx->format();
    const GlVersion version =
        parseGlVersionString(versionText, {granted.majorVersion(), granted.minorVersion()});
    bool blitAsked = false;
    const bool ok = judgeOpenGlCapabilities(
        version,
        [&] {
            blitAsked = true;
            const bool blit = QOpenGLFramebufferObject::hasOpenGLFramebufferBlit();
            self->doneCurrent();
            return blit;
        },
        error);
    if (!blitAsked)
        self->doneCurrent();
    return ok;
}

void Viewer::initializeGL()
{
    initializeOpenGLFunctions();
    writeInkGlDiagnostic(initializeGlDiagnosticLine(inkGlDebugEnabled()));
    // The composite now; the size-dependent targets and the other programs on first use (the
    // widget may still be settling into its size, and an empty scene needs few of them).
    buildDrawingPrograms();
}

bool Viewer::interactiveHighQuality() const
{
    return director && director->highQuality;
}

namespace {

QOpenGLFramebufferObjectFormat canvasTargetFormat(int samples)
{
    QOpenGLFramebufferObjectFormat format = interactiveFxFormat();
    format.setSamples(samples);
    return format;
}

template <typename T> void deleteAndClear(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

void Viewer::initGL()
{
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    // Made anew: what a quality change or a lost resource asks for.
    releaseSizedCanvasTargets();
    // The onion targets first, so the figure targets' closing log line reports them too.
    rebuildOnionTargets(paintTargetSize());
    ensureFigureTargets();
    ensureViewTargets();
    buildGlPrograms();
}

void Viewer::buildGlPrograms()
{
    // The composite first; without it nothing else is built.
    buildCompositeProgram();
    if (!alphaBlendProgram)
        return;
    buildFigurePassPrograms();
}

void Viewer::buildDrawingPrograms()
{
    // The composite, which every frame drawn through a target uses. The ink and stamp programs
    // wait for the first stroke that needs them, the effect programs for the first effect.
    buildCompositeProgram();
}

void Viewer::ensureFigureTargets()
{
    if (mainFbo || !context() || !context()->isValid())
        return;
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();

    // Sizes and samples.
    const bool highQuality = interactiveHighQuality();
    const qreal ratio = highQuality ? devicePixelRatioF() : 1.0;
    const QSize core = paintTargetSize();
    const int margin = std::max(0, glOffscreenEffectMargin);
    const QSize padded = core + QSize(2 * margin, 2 * margin);
    int samples = highQuality ? 8 : 0;
    qDebug().noquote() << "Viewer::initGL requested" << samples << "samples at DPR" << ratio
                       << "hq=" << (highQuality ? "true" : "false") << "for figure pass"
                       << padded.width() << "x" << padded.height() << "device pixels (core"
                       << core.width() << "x" << core.height() << "+ pad" << margin << ")";

    // Painters end before their devices and targets go.
    deleteAndClear(mainPainter);
    deleteAndClear(groupPainter);
    deleteAndClear(mainPaintDevice);
    deleteAndClear(groupPaintDevice);

    // Main and group targets.
    deleteAndClear(groupFbo);
    mainFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(samples));
    groupFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(samples));
    if (!mainFbo->isValid() || !groupFbo->isValid()) {
        qWarning().noquote()
            << "Viewer::initGL multisampled main/group FBO invalid; falling back to 0 samples";
        samples = 0;
        deleteAndClear(mainFbo);
        deleteAndClear(groupFbo);
        mainFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(0));
        groupFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(0));
    }
    mainFboSamples = samples;

    // Single-sample copies and the layer composite; the effect targets come back on demand.
    deleteAndClear(mainResolvedFbo);
    deleteAndClear(groupResolvedFbo);
    deleteAndClear(layerCompositeFbo);
    releaseInteractiveFxFbos();
    deleteAndClear(frameFxScreenFboA);
    deleteAndClear(frameFxScreenFboB);
    mainResolvedFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(0));
    groupResolvedFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(0));
    layerCompositeFbo = new QOpenGLFramebufferObject(padded, canvasTargetFormat(0));

    // Painters aimed at the main and group targets.
    mainPaintDevice = new QOpenGLPaintDevice(padded);
    groupPaintDevice = new QOpenGLPaintDevice(padded);
    mainPaintDevice->setDevicePixelRatio(ratio);
    groupPaintDevice->setDevicePixelRatio(ratio);
    mainPainter = new QPainter(mainPaintDevice);
    groupPainter = new QPainter(groupPaintDevice);
    mainPainter->setRenderHint(QPainter::Antialiasing);
    groupPainter->setRenderHint(QPainter::Antialiasing);
    ++figureTargetBuildCount;

    auto yesNo = [](QOpenGLFramebufferObject* fbo) {
        return fbo && fbo->isValid() ? "true" : "false";
    };
    // The multisampled onion target is made on demand by the onion drawing (makeOnionTargets
    // drops it); none exists right after a rebuild, and the line says 0 then.
    const int onionSamples = onionScratchMsaaFbo && onionScratchMsaaFbo->isValid()
                                 ? onionScratchMsaaFbo->format().samples()
                                 : 0;
    qDebug().noquote() << "Viewer::initGL final samples main=" << samples
                       << "mainValid=" << yesNo(mainFbo) << "groupValid=" << yesNo(groupFbo)
                       << "onionValid=" << yesNo(onionScratchFbo) << "onionMsaa=" << onionSamples;
}

void Viewer::ensureViewTargets()
{
    // The whole-scene target of the interactive (low quality) canvas. The onion accumulator's
    // are made by the first frame it draws (makeOnionTargets).
    if (!context() || !context()->isValid() || previewSceneFbo || interactiveHighQuality())
        return;
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();
    previewScenePaintDevice = nullptr;
    previewSceneFbo = new QOpenGLFramebufferObject(paintTargetSize(), canvasTargetFormat(0));
}

void Viewer::ensureOnionScratchMsaa(const QSize& size)
{
    if (onionScratchMsaaTried)
        return;
    onionScratchMsaaTried = true;
    deleteAndClear(onionScratchMsaaFbo);
    if (!QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        return;
    onionScratchMsaaFbo = new QOpenGLFramebufferObject(size, canvasTargetFormat(8));
    if (!onionScratchMsaaFbo->isValid()) {
        qWarning().noquote() << "Viewer::initGL onion MSAA FBO invalid at" << 8
                             << "samples; onion frames will be aliased";
        deleteAndClear(onionScratchMsaaFbo);
    }
}

void Viewer::releaseSizedCanvasTargets()
{
    if (!context() || !context()->isValid())
        return;
    if (QOpenGLContext::currentContext() != context())
        makeCurrent();
    freeSizedCanvasTargets();
    invalidateOnions();
}

void Viewer::freeSizedCanvasTargets()
{
    releaseInteractiveFxFbos();
    deleteAndClear(mainPainter);
    deleteAndClear(groupPainter);
    deleteAndClear(mainPaintDevice);
    deleteAndClear(groupPaintDevice);
    previewScenePaintDevice = nullptr;
    for (QOpenGLFramebufferObject** fbo :
         {&mainFbo, &groupFbo, &mainResolvedFbo, &groupResolvedFbo, &layerCompositeFbo,
          &previewSceneFbo, &onionBackFbo, &onionFrontFbo, &onionScratchFbo, &onionScratchMsaaFbo,
          &frameFxScreenFboA, &frameFxScreenFboB})
        deleteAndClear(*fbo);
    onionScratchMsaaTried = false;
}

void Viewer::releaseClipTargets()
{
    // The coverage painter and the redirect painter end before their targets go.
    releaseClipCoverageResources();
    releaseClipSampleTargets();
    deleteAndClear(clipChildRedirectPainter);
    deleteAndClear(clipChildRedirectDevice);
    deleteAndClear(clipChildRedirectFbo);
    clipChildRedirectActive = false;
    deleteAndClear(clipPixmapCompositeFbo);
}

void Viewer::releaseOffscreenPreviewTarget()
{
    deleteAndClear(offscreenRenderFbo);
    offscreenPreviewWidth = offscreenPreviewHeight = offscreenPreviewSamples = -1;
    offscreenPreviewAskedSamples = -1;
}

void Viewer::deleteCanvasTargets()
{
    releaseInteractiveFxFbos();
    releaseClipTargets();
    freeSizedCanvasTargets();
}

QSize Viewer::paintTargetSize() const
{
    const qreal ratio = interactiveHighQuality() ? devicePixelRatioF() : 1.0;
    return QSize(std::max(1, int(std::lround(width() * ratio))),
                 std::max(1, int(std::lround(height() * ratio))));
}

void Viewer::makeOnionTargets(const QSize& targetSize)
{
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    for (QOpenGLFramebufferObject** fbo : {&onionBackFbo, &onionFrontFbo, &onionScratchFbo}) {
        delete *fbo;
        *fbo = new QOpenGLFramebufferObject(targetSize, interactiveFxFormat());
        // Made in the middle of a rebuild, they start empty as its first step leaves them.
        (*fbo)->bind();
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        (*fbo)->release();
    }
    QOpenGLFramebufferObject::bindDefault();
    deleteAndClear(onionScratchMsaaFbo);
    onionScratchMsaaTried = false;
    ++onionTargetBuildCount;
}

void Viewer::rebuildOnionTargets(const QSize& targetSize)
{
    makeOnionTargets(targetSize);
    invalidateOnions();
}

void Viewer::rebuildInteractiveGlResources()
{
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    // The clip and preview targets carry the old sample count and are made again when next
    // needed; kept, they would hold multisampled memory the new quality does not use.
    releaseClipTargets();
    clearEffectCache();
    releaseOffscreenPreviewTarget();
    initGL();
    repaintCanvas();
}

void Viewer::ensureInteractiveFxFbos()
{
    if (renderingToImage)
        return;
    ensureFigureTargets();
    if (!mainFbo || !mainFbo->isValid())
        return;
    const QSize mainSize = mainFbo->size();
    const bool allThere = std::all_of(interactiveFxFbos.begin(), interactiveFxFbos.end(),
                                      [](QOpenGLFramebufferObject* fbo) { return fbo; });
    if (allThere && interactiveFxSize == mainSize && interactiveFxFbos[0]->isValid())
        return;
    makeCurrent();
    releaseInteractiveFxFbos();
    const auto sizes = interactiveFxFboSizes(mainSize);
    const QOpenGLFramebufferObjectFormat format = interactiveFxFormat();
    for (int i = 0; i < kInteractiveFxFboCount; ++i)
        interactiveFxFbos[i] = new QOpenGLFramebufferObject(sizes[i], format);
    interactiveFxSize = mainSize;
    ++interactiveFxBuildCount;
}

void Viewer::releaseInteractiveFxFbos()
{
    for (QOpenGLFramebufferObject*& fbo : interactiveFxFbos) {
        delete fbo;
        fbo = nullptr;
    }
    interactiveFxSize = QSize(-1, -1);
}
