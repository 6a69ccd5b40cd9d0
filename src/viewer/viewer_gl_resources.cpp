// The canvas's own side of OpenGL: the start-up check of the driver, bringing the context up,
// the quality rebuild and the interactive effect framebuffers.
#include "viewer/viewer.h"

#include "director/director.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>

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
    initGL();
}

bool Viewer::interactiveHighQuality() const
{
    return director && director->highQuality;
}

void Viewer::initGL()
{
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    deleteCanvasTargets();

    const QSize pixels = size() * devicePixelRatioF();
    if (pixels.isEmpty())
        return;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(interactiveHighQuality() ? 8 : 0);
    mainFbo = new QOpenGLFramebufferObject(pixels, format);
    if (!mainFbo->isValid() && format.samples() > 0) {
        delete mainFbo;
        format.setSamples(0);
        mainFbo = new QOpenGLFramebufferObject(pixels, format);
    }
    mainFboSamples = mainFbo->format().samples();

    // Single-sample targets: the figure pass resolves into one, translucent layers are drawn
    // into another, and with high quality off the canvas paints at ratio 1 into its own.
    const QOpenGLFramebufferObjectFormat single = interactiveFxFormat();
    mainResolvedFbo = new QOpenGLFramebufferObject(pixels, single);
    layerCompositeFbo = new QOpenGLFramebufferObject(paintTargetSize(), single);
    if (!interactiveHighQuality())
        interactiveCanvasFbo = new QOpenGLFramebufferObject(size().expandedTo(QSize(1, 1)), single);
    rebuildOnionTargets(paintTargetSize());
    buildCompositeProgram();
}

void Viewer::deleteCanvasTargets()
{
    releaseInteractiveFxFbos();
    for (QOpenGLFramebufferObject** fbo :
         {&mainFbo, &mainResolvedFbo, &layerCompositeFbo, &interactiveCanvasFbo, &onionBackFbo,
          &onionFrontFbo, &onionScratchFbo}) {
        delete *fbo;
        *fbo = nullptr;
    }
}

QSize Viewer::paintTargetSize() const
{
    const qreal ratio = interactiveHighQuality() ? devicePixelRatioF() : 1.0;
    return QSize(std::max(1, int(std::lround(width() * ratio))),
                 std::max(1, int(std::lround(height() * ratio))));
}

void Viewer::rebuildOnionTargets(const QSize& targetSize)
{
    for (QOpenGLFramebufferObject** fbo : {&onionBackFbo, &onionFrontFbo, &onionScratchFbo}) {
        delete *fbo;
        *fbo = new QOpenGLFramebufferObject(targetSize, interactiveFxFormat());
    }
    ++onionTargetBuildCount;
    invalidateOnions();
}

void Viewer::rebuildInteractiveGlResources()
{
    if (!context() || !context()->isValid())
        return;
    makeCurrent();
    clearEffectCache();
    initGL();
    repaintCanvas();
}

void Viewer::ensureInteractiveFxFbos()
{
    if (renderingToImage)
        return;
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
