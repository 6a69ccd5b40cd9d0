// Small pictures that are not frames of the scene (figure and clip thumbnails, brush previews,
// the bucket mask) painted with the canvas's own GL drawing into one reusable target, and the
// eyedropper's read of the colour the canvas shows at a pixel.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFramebufferObjectFormat>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The caller owns the returned object and must have a GL context current, since the framebuffer is
// created at once. Creation can fail without an exception, so isValid has to be asked before use;
// zero samples gives a plain, single-sampled target.
QOpenGLFramebufferObject* makeOffscreenPreviewTarget(const QSize& size, int samples)
{
    QOpenGLFramebufferObjectFormat format;
    format.setSamples(samples);
    format.setTextureTarget(GL_TEXTURE_2D);
    format.setInternalTextureFormat(GL_RGBA8);
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return new QOpenGLFramebufferObject(size, format);
}

} // namespace

// Undoes premultiplication and gives an opaque colour: red 64 at alpha 128 becomes 0.251 / 0.502,
// about 0.5.
QColor displayedColorFromPremultiplied(int red, int green, int blue, int alpha)
{
    // Below alpha 9 the 8-bit channels hold too few steps to divide back into a colour, so the
    // answer is an invalid QColor, which callers can tell from black by isValid.
    if (alpha < 9)
        return QColor();
    double r = red / 255.0;
    double g = green / 255.0;
    double b = blue / 255.0;
    const double a = alpha / 255.0;
    // Full alpha needs no division. The cap at 1.0 covers a channel larger than its alpha, which
    // fromRgbF would not accept as a normal colour.
    if (alpha < 255 && a > 0.00001) {
        r = std::min(1.0, r / a);
        g = std::min(1.0, g / a);
        b = std::min(1.0, b / a);
    }
    return QColor::fromRgbF(float(r), float(g), float(b), 1.0f);
}

// True means that framebuffer blits are supported and the composite program is linked. The context
// is released again on return, so a caller that goes on to draw must make it current itself.
bool Viewer::ensureOffscreenGlReady()
{
    // Before the window is shown there is no context yet: nothing to prepare, and no failure.
    if (!context())
        return false;
    makeCurrent();
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current) {
        doneCurrent();
        return false;
    }
    if (!isValid())
        initializeOpenGLFunctions();
    bool ready = QOpenGLFramebufferObject::hasOpenGLFramebufferBlit();
    // initGL runs only while the program is not linked, so repeated calls cost little; asking
    // again afterwards turns a failed link into false.
    if (ready && !compositeProgramLinked()) {
        initGL();
        ready = compositeProgramLinked();
    }
    doneCurrent();
    return ready;
}

// Needs the context current, both for creating and for deleting the target. The outcome is left in
// offscreenRenderFbo, which is null if no valid target could be made.
void Viewer::ensureOffscreenPreviewFbo(int width, int height)
{
    const QSize size(std::max(1, width), std::max(1, height));
    const int wanted = director && director->highQuality ? 8 : 0;
    // The comparison uses the sample count that was asked for, not the one obtained. If 8 samples
    // were refused and 0 used, the next request for 8 still matches and keeps the target instead
    // of failing and rebuilding on every call.
    if (offscreenRenderFbo && offscreenRenderFbo->isValid() && offscreenRenderFbo->size() == size &&
        offscreenPreviewAskedSamples == wanted)
        return;
    delete offscreenRenderFbo;
    offscreenRenderFbo = nullptr;
    // The bookkeeping is cleared before the attempt, so a failure below leaves no size or sample
    // count describing a deleted target.
    offscreenPreviewWidth = offscreenPreviewHeight = offscreenPreviewSamples = -1;
    offscreenPreviewAskedSamples = -1;

    // A maker set on the viewer takes the place of the default one; either way the result is owned
    // here.
    const auto make = [this, &size](int samples) {
        return offscreenPreviewTargetMaker ? offscreenPreviewTargetMaker(size, samples)
                                           : makeOffscreenPreviewTarget(size, samples);
    };
    int samples = wanted;
    QOpenGLFramebufferObject* fbo = make(samples);
    // A refused multisampled target is tried once more without samples: a picture with rougher
    // edges is preferred to none.
    if ((!fbo || !fbo->isValid()) && samples > 0) {
        delete fbo;
        samples = 0;
        fbo = make(samples);
    }
    if (!fbo || !fbo->isValid()) {
        delete fbo;
        return;
    }
    offscreenRenderFbo = fbo;
    offscreenPreviewWidth = size.width();
    offscreenPreviewHeight = size.height();
    offscreenPreviewSamples = samples;
    offscreenPreviewAskedSamples = wanted;
}

// Succeeds only with a non-null image in out, which is emptied first so that a failure never
// leaves an earlier picture there. The paint callback runs synchronously, with the target bound
// and the painter active.
bool Viewer::renderOffscreenToImage(int width, int height, const QColor& clear,
                                    const std::function<void(QPainter&)>& paint, QImage& out)
{
    out = QImage();
    if (width <= 0 || height <= 0 || !paint || !ensureOffscreenGlReady())
        return false;
    // ensureOffscreenGlReady released the context, so it is taken again here.
    makeCurrent();
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current) {
        doneCurrent();
        return false;
    }
    ensureOffscreenPreviewFbo(width, height);
    if (!offscreenRenderFbo || !offscreenRenderFbo->isValid()) {
        doneCurrent();
        return false;
    }
    QOpenGLFunctions* f = current->functions();
    offscreenRenderFbo->bind();
    f->glViewport(0, 0, width, height);
    f->glDisable(GL_DEPTH_TEST);
    f->glClearColor(clear.redF(), clear.greenF(), clear.blueF(), clear.alphaF());
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        // The inner scope ends the painter and destroys the device before the pixels are read
        // back, so drawing the painter still holds is flushed into the target first.
        ViewerFboPaintDevice device(offscreenRenderFbo, 1.0);
        QPainter painter;
        if (painter.begin(&device)) {
            painter.setRenderHint(QPainter::Antialiasing);
            offscreenRenderInUse = true;
            paint(painter);
            endStampNativePainting(painter);
            offscreenRenderInUse = false;
            // The callback may have ended the painter itself, and ending it twice would only raise
            // a warning.
            if (painter.isActive())
                painter.end();
        }
    }
    offscreenRenderFbo->release();
    QOpenGLFramebufferObject::bindDefault();
    // The flag flips the rows, because GL counts them from the bottom and QImage from the top.
    out = offscreenRenderFbo->toImage(true);
    // Empties the GL error queue, so errors raised here are not reported to whichever code asks
    // next; they do not affect the return value.
    while (f->glGetError() != GL_NO_ERROR) {
    }
    doneCurrent();
    return !out.isNull();
}

QColor Viewer::sampleDisplayedColorAt(const QPoint& widgetPos)
{
    if (width() < 0 || height() < 0 || !context() || !context()->isValid())
        return QColor();
    makeCurrent();
    QOpenGLContext* current = QOpenGLContext::currentContext();
    // The blit check asks the current context, so it comes after makeCurrent.
    if (!current || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit()) {
        doneCurrent();
        return QColor();
    }
    const GLuint shown = defaultFramebufferObject();
    // A zero handle means the widget has no framebuffer of its own to read yet.
    if (shown == 0) {
        doneCurrent();
        return QColor();
    }
    // Positions outside the widget are pulled to the nearest edge pixel rather than rejected.
    const int x = std::clamp(widgetPos.x(), 0, std::max(0, width() - 1));
    const int y = std::clamp(widgetPos.y(), 0, std::max(0, height() - 1));
    const double ratio = devicePixelRatioF();
    const int deviceWidth = int(std::lround(width() * ratio));
    const int deviceHeight = int(std::lround(height() * ratio));
    // A multisampled source can only be blitted to the same rectangle, so the copy has the
    // widget's size and only the one pixel is copied into it. Freed while the context is still
    // current.
    auto pixel = std::make_unique<QOpenGLFramebufferObject>(
        QSize(std::max(1, deviceWidth), std::max(1, deviceHeight)),
        QOpenGLFramebufferObject::NoAttachment, GL_TEXTURE_2D, GL_RGBA8);
    if (!pixel->isValid()) {
        pixel.reset();
        doneCurrent();
        return QColor();
    }
    // Converts to device pixels. With a ratio of 2 and a height of 100, y = 10 becomes 20, and
    // counted from the bottom of 200 rows that is row 199 - 20 = 179.
    const int deviceX = std::clamp(int(std::lround(x * ratio)), 0, std::max(0, deviceWidth - 1));
    // Framebuffer rows count from the bottom.
    const int deviceRow = (deviceHeight - 1) -
                          std::clamp(int(std::lround(y * ratio)), 0, std::max(0, deviceHeight - 1));

    QOpenGLExtraFunctions* e = current->extraFunctions();
    // The read buffer is state of the bound read framebuffer, so it is queried before anything is
    // rebound and put back only after the old framebuffer is bound again.
    GLint savedRead = 0;
    GLint savedDraw = 0;
    GLint savedReadBuffer = 0;
    e->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &savedRead);
    e->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &savedDraw);
    e->glGetIntegerv(GL_READ_BUFFER, &savedReadBuffer);
    e->glBindFramebuffer(GL_READ_FRAMEBUFFER, shown);
    e->glReadBuffer(GL_COLOR_ATTACHMENT0);
    e->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, pixel->handle());
    e->glBlitFramebuffer(deviceX, deviceRow, deviceX + 1, deviceRow + 1, deviceX, deviceRow,
                         deviceX + 1, deviceRow + 1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // glReadPixels cannot read a multisampled framebuffer, so it reads the resolved copy instead.
    e->glBindFramebuffer(GL_READ_FRAMEBUFFER, pixel->handle());
    e->glReadBuffer(GL_COLOR_ATTACHMENT0);
    unsigned char rgba[4] = {0, 0, 0, 0};
    e->glReadPixels(deviceX, deviceRow, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    e->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(savedRead));
    e->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(savedDraw));
    e->glReadBuffer(GLenum(savedReadBuffer));
    pixel.reset();
    doneCurrent();
    return displayedColorFromPremultiplied(rgba[0], rgba[1], rgba[2], rgba[3]);
}
