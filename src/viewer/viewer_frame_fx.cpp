// Scene filters over the whole frame: a chain of full-screen passes of one program, on screen
// (the widget's picture copied, filtered and written back inside the scene rectangle) and in
// image renders.
#include "viewer/frame_fx.h"
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/display_prop_keyframe.h"
#include "model/scene_fx.h"
#include "viewer/fx_pass_params.h"

#include <QLineF>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QVector2D>
#include <QVector3D>

#include <algorithm>
#include <cmath>

// Decides which scene effects need a full-screen pass, sorts particle emitters by where they are
// drawn, and runs the passes. sceneFxRunsAsFramePass is the shared test: the check for work to do,
// the emitter ordering and the chain all use it, so they agree on what counts as a filter.
// applyFrameFxToScreen ends the caller's painter, copies the widget's framebuffer into a texture,
// sends it through applyFrameFxShaderChain, writes the result back and begins the painter again.
// The chain alternates between two framebuffers, one pass per active effect in stack order.
bool colorAdjustIsNeutral(const SceneFx& fx)
{
    const double values[] = {fx.colorExposure,    fx.colorBrightness, fx.colorContrast,
                             fx.colorGamma,       fx.colorShadows,    fx.colorHighlights,
                             fx.colorTemperature, fx.colorTint,       fx.colorHue,
                             fx.colorSaturation,  fx.colorVibrance,   fx.colorFade,
                             fx.colorSplit};
    return std::all_of(std::begin(values), std::end(values),
                       [](double v) { return std::abs(v) <= 0.0005; });
}

// An effect whose settings would leave the picture unchanged gets no pass. Strengths must exceed
// 0.001, so 0.001 itself is still off. Types without a case here are not frame filters.
bool sceneFxRunsAsFramePass(const SceneFx& fx)
{
    switch (fx.type) {
    case SceneFxInvert:
        return true;
    case SceneFxGrain:
        return fx.grainStrength > 0.001;
    case SceneFxNoise:
        return fx.noiseStrength > 0.001;
    case SceneFxPixelate:
        // A block of one pixel changes nothing, but hard alpha does its work even at that size.
        return fx.pixelSize > 1.001 || fx.pixelateHardAlpha;
    case SceneFxOldTv:
        return fx.crtStrength > 0.001;
    case SceneFxChromaticAberration:
        return fx.chromaAmount > 0.001;
    case SceneFxVhs:
        return fx.vhsStrength > 0.001;
    case SceneFxColorAdjust:
        // Full strength with every adjustment at zero would still cost a pass, hence the second
        // test.
        return fx.colorStrength > 0.001 && !colorAdjustIsNeutral(fx);
    default:
        return false;
    }
}

// False for an empty stack, and also when the effects present are disabled, out of range or
// neutral.
bool hasPostProcessSceneFx(const DisplayPropKeyframe& keys)
{
    return std::any_of(keys.sceneFx.begin(), keys.sceneFx.end(), [](const SceneFx& fx) {
        return fx.enabled && fx.inRange && sceneFxRunsAsFramePass(fx);
    });
}

// Broader than hasPostProcessSceneFx: emitters and effects at neutral settings count here too.
bool stackHasActiveEffect(const std::vector<SceneFx>& stack)
{
    return std::any_of(stack.begin(), stack.end(),
                       [](const SceneFx& fx) { return fx.enabled && fx.inRange; });
}

// An emitter need not be in range itself, as long as something in the stack is. Enabled but out of
// range, it is returned beside an in-range grain effect and left out when it stands alone. Stack
// order is kept.
std::vector<SceneFx> sceneEmittersOfStack(const std::vector<SceneFx>& stack)
{
    std::vector<SceneFx> emitters;
    if (!stackHasActiveEffect(stack))
        return emitters;
    for (const SceneFx& fx : stack)
        if (fx.enabled && isSceneFxEmitterType(fx.type))
            emitters.push_back(fx);
    return emitters;
}

namespace {

// Whether an active filter stands before the emitter in the stack, so that it must be drawn
// after the frame effects and stay untouched by them.
bool activeEffectPrecedesEmitter(const std::vector<SceneFx>& stack, const SceneFx& emitter)
{
    // Walks up to the emitter, known by its type and id together, and ignores filters placed after
    // it. For the stack emitter 1, grain, emitter 2 the answer is false for emitter 1 and true for
    // emitter 2.
    for (const SceneFx& fx : stack) {
        if (isSceneFxEmitterType(fx.type)) {
            if (fx.type == emitter.type && fx.particleEmitterId == emitter.particleEmitterId)
                return false;
            continue;
        }
        if (fx.enabled && fx.inRange && sceneFxRunsAsFramePass(fx))
            return true;
    }
    return false;
}

} // namespace

// Picks the enabled emitters whose placement is above 1. Calling it once with late false and once
// with true splits them into two groups without overlap: those drawn before the frame filters and
// those drawn after.
std::vector<SceneFx> collectFrontEmitters(const std::vector<SceneFx>& stack,
                                          const std::vector<SceneFx>& emitters, bool late)
{
    std::vector<SceneFx> chosen;
    for (const SceneFx& emitter : emitters) {
        if (!emitter.enabled || emitter.particleRenderPlacement <= 1)
            continue;
        if (activeEffectPrecedesEmitter(stack, emitter) == late)
            chosen.push_back(emitter);
    }
    return chosen;
}

// Gives the layers that have emitters bound to them, sorted and without repeats. Out-of-range
// indices move to the nearest layer: 5, 1, 1 with three layers becomes 2, 1, 1 and ends as 1, 2. A
// layerCount of 0 still yields index 0 for a bound emitter.
std::vector<int> collectEmitterLayerIndices(const std::vector<SceneFx>& emitters, int layerCount)
{
    std::vector<int> bound;
    for (const SceneFx& fx : emitters)
        if (fx.particleRenderPlacement == 1)
            bound.push_back(std::clamp(fx.particleRenderLayer, 0, std::max(0, layerCount - 1)));
    std::sort(bound.begin(), bound.end());
    // unique only drops neighbouring repeats, so the sort has to come first.
    bound.erase(std::unique(bound.begin(), bound.end()), bound.end());
    return bound;
}

// Builds the mapping from texture coordinates to scene coordinates running from 0 to 1. The first
// four corners must come in the order top left, top right, bottom right, bottom left, to match the
// unit square. Leaves the identity when the size or the quad is unusable.
void frameFxUvToCanvasTransform(QTransform& out, const QPolygonF& sceneQuad, int width, int height)
{
    out = QTransform();
    if (width < 1 || height < 1 || sceneQuad.size() < 4)
        return;
    QPolygonF uv;
    // Widget y runs down and texture y runs up, hence the flip. In an 800 x 600 picture the corner
    // (200, 150) becomes (0.25, 0.75).
    for (int i = 0; i < 4; ++i)
        uv << QPointF(sceneQuad[i].x() / width, 1.0 - sceneQuad[i].y() / height);
    const QPolygonF unit({QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)});
    QTransform mapping;
    if (QTransform::quadToQuad(uv, unit, mapping))
        out = mapping;
}

namespace {

// A transform as the matrix that maps (x, y, 1) column vectors in GLSL.
QMatrix3x3 frameFxMatrix(const QTransform& t)
{
    // QTransform multiplies row vectors, so its elements are transposed here and the translation
    // ends up in the last column.
    QMatrix3x3 m;
    m(0, 0) = float(t.m11());
    m(0, 1) = float(t.m21());
    m(0, 2) = float(t.dx());
    m(1, 0) = float(t.m12());
    m(1, 1) = float(t.m22());
    m(1, 2) = float(t.dy());
    // The third row carries perspective, so a mapped point has to be divided by its third
    // component.
    m(2, 0) = float(t.m13());
    m(2, 1) = float(t.m23());
    m(2, 2) = float(t.m33());
    return m;
}

bool frameFxFboReady(const QOpenGLFramebufferObject* fbo)
{
    return fbo && fbo->isValid();
}

// Every uniform of the program at the value that leaves its effect out.
void setNeutralFrameFxUniforms(QOpenGLShaderProgram& p)
{
    // Uniforms keep their values in the program between draws. Without this reset, a grain pass
    // following an invert pass would invert the picture a second time.
    for (const char* name :
         {"uInvert",           "uGrainStrength", "uNoiseStrength", "uNoiseColor",
          "uNoisePhase",       "uPixelateSize",  "uHardAlpha",     "uChromaAmount",
          "uCrtStrength",      "uCrtScanlines",  "uCrtCurvature",  "uCrtRgbFringe",
          "uCrtPhase",         "uVhsStrength",   "uVhsTrackingPx", "uVhsStaggerPx",
          "uVhsChromaPx",      "uVhsNoise",      "uVhsDropouts",   "uVhsFade",
          "uVhsTime",          "uColorStrength", "uColorExposure", "uColorBrightness",
          "uColorContrast",    "uColorGamma",    "uColorShadows",  "uColorHighlights",
          "uColorTemperature", "uColorTint",     "uColorHue",      "uColorSaturation",
          "uColorVibrance",    "uColorFade",     "uColorSplit"})
        p.setUniformValue(name, GLfloat(0.0f));
    p.setUniformValue("uNoiseSize", GLfloat(1.0f));
    p.setUniformValue("uCrtLineSpacing", GLfloat(3.0f));
    p.setUniformValue("uCrtLineColor", QVector3D(0.0f, 0.0f, 0.0f));
    p.setUniformValue("uVhsBandPx", GLfloat(48.0f));
    p.setUniformValue("uVhsRoll", GLfloat(0.18f));
}

} // namespace

// Runs the active filters over source and returns the framebuffer that holds the result. The first
// pass writes work, the second writes source, the third work again, so one or three passes end in
// work and two in source. The contents of source are therefore lost from the second pass on.
QOpenGLFramebufferObject*
Viewer::applyFrameFxShaderChain(QOpenGLFramebufferObject* source, QOpenGLFramebufferObject* work,
                                QOpenGLFramebufferObject* spare, int width, int height,
                                const DisplayPropKeyframe& keys, int frame, double effectScale,
                                const QMatrix3x3& uvToCanvas, const QMatrix3x3& canvasToUv,
                                const QVector2D& canvasPixels)
{
    ensureEffectPrograms();
    // On any missing resource the untouched source comes back, so a caller can use the result
    // without a separate error check.
    if (!frameFxFboReady(source) || !frameFxFboReady(work) || !frameFxFboReady(spare) ||
        !frameFxProgram || !frameFxProgram->isLinked() || !quadVbo || !quadVbo->isCreated() ||
        width <= 0 || height <= 0 || !hasPostProcessSceneFx(keys) || keys.sceneFx.empty())
        return source;

    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    const double scale = effectScale;
    // Depends on the frame alone, so drawing a frame again repeats its grain: frame 2 gives 2469.
    const float grainSeed = float(frame * 1234.5);
    const QVector2D invTexSize(1.0f / width, 1.0f / height);
    // Canvas sizes below one pixel count as not given, and the whole picture stands in for the
    // canvas.
    const QVector2D pixels = canvasPixels.x() < 1.0f || canvasPixels.y() < 1.0f
                                 ? QVector2D(float(width), float(height))
                                 : canvasPixels;
    const int fps = director ? director->fps : 12;
    const double time = fxSecondsAtFrame(frame, fps);
    const double fringeWidth = canvasPixels.x() > 1.0f ? canvasPixels.x() : double(width);

    QOpenGLFramebufferObject* current = source;
    QOpenGLFramebufferObject* target = work;
    for (const SceneFx& fx : keys.sceneFx) {
        if (!fx.enabled || !fx.inRange || !sceneFxRunsAsFramePass(fx))
            continue;
        QOpenGLShaderProgram& p = *frameFxProgram;
        // Each pass must replace the target completely. Blending would mix in old pixels, and a
        // scissor or stencil test left on would cut off part of the clear or the quad.
        target->bind();
        f->glViewport(0, 0, width, height);
        f->glDisable(GL_BLEND);
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_SCISSOR_TEST);
        f->glDisable(GL_STENCIL_TEST);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, current->texture());
        const GLint filter = fx.type == SceneFxVhs ? GL_LINEAR : GL_NEAREST;
        // These settings belong to the texture, and both textures are reused, so each pass sets
        // them again rather than inherit those of the pass before.
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // A lookup shifted past the border repeats the edge pixel instead of fetching from the
        // opposite side.
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        p.bind();
        // Has to come before the switch, which sets only the uniforms of one effect.
        setNeutralFrameFxUniforms(p);
        p.setUniformValue("uTexture", 0);
        p.setUniformValue("uGrainSeed", grainSeed);
        p.setUniformValue("uInvTexSize", invTexSize);
        p.setUniformValue("uCrtUvToCanvas", uvToCanvas);
        p.setUniformValue("uCrtCanvasToUv", canvasToUv);
        p.setUniformValue("uCrtCanvasPixels", pixels);
        switch (fx.type) {
        case SceneFxInvert:
            p.setUniformValue("uInvert", GLfloat(1.0f));
            break;
        case SceneFxGrain:
            p.setUniformValue("uGrainStrength", GLfloat(fx.grainStrength));
            break;
        case SceneFxNoise:
            p.setUniformValue("uNoiseStrength", GLfloat(fx.noiseStrength));
            // Sizes are given in scene units and scaled to pixels, with one pixel as the floor:
            // size 2 at scale 0.25 would be 0.5 and becomes 1.
            p.setUniformValue("uNoiseSize", GLfloat(std::max(fx.noiseSize * scale, 1.0)));
            p.setUniformValue("uNoiseColor", GLfloat(fx.noiseColor));
            // Evolution is in degrees, a full turn adding 1. Two seconds at speed 0.5 with an
            // evolution of 180 give 1.0 + 0.5 = 1.5.
            p.setUniformValue("uNoisePhase",
                              GLfloat(time * fx.noiseEvolutionSpeed + fx.noiseEvolution / 360.0));
            break;
        case SceneFxPixelate:
            p.setUniformValue("uPixelateSize", GLfloat(fx.pixelSize * scale));
            p.setUniformValue("uHardAlpha", GLfloat(fx.pixelateHardAlpha ? 1.0f : 0.0f));
            break;
        case SceneFxOldTv:
            p.setUniformValue("uCrtStrength", GLfloat(fx.crtStrength));
            p.setUniformValue("uCrtScanlines", GLfloat(fx.crtScanlines));
            p.setUniformValue("uCrtLineSpacing", GLfloat(std::max(fx.crtLineSpacing * scale, 1.0)));
            p.setUniformValue("uCrtCurvature", GLfloat(fx.crtCurvature));
            // Turned from pixels into a fraction of the canvas width: a fringe of 4 at scale 2 on
            // a canvas 800 wide gives 0.01.
            p.setUniformValue("uCrtRgbFringe",
                              GLfloat(fx.crtRgbFringe * scale / std::max(fringeWidth, 1.0)));
            p.setUniformValue("uCrtPhase", GLfloat(fx.crtPhase * scale));
            p.setUniformValue("uCrtLineColor", QVector3D(float(fx.crtLineColor.redF()),
                                                         float(fx.crtLineColor.greenF()),
                                                         float(fx.crtLineColor.blueF())));
            break;
        case SceneFxChromaticAberration:
            // Here the fraction is of the texture width, not the canvas width: 8 at scale 1 in a
            // texture 1600 wide gives 0.005.
            p.setUniformValue("uChromaAmount", GLfloat(fx.chromaAmount * scale / width));
            break;
        case SceneFxVhs:
            p.setUniformValue("uVhsStrength", GLfloat(fx.vhsStrength));
            p.setUniformValue("uVhsTrackingPx", GLfloat(fx.vhsTracking * scale));
            p.setUniformValue("uVhsStaggerPx", GLfloat(fx.vhsStagger * scale));
            // The minimum applies before scaling, so a band of 2 at scale 2 becomes 8 pixels, not
            // 4.
            p.setUniformValue("uVhsBandPx", GLfloat(std::max(fx.vhsBand, 4.0) * scale));
            p.setUniformValue("uVhsChromaPx", GLfloat(fx.vhsChroma * scale));
            p.setUniformValue("uVhsNoise", GLfloat(fx.vhsNoise));
            p.setUniformValue("uVhsDropouts", GLfloat(fx.vhsDropouts));
            p.setUniformValue("uVhsFade", GLfloat(fx.vhsFade));
            p.setUniformValue("uVhsTime", GLfloat(time * fx.vhsSpeed));
            break;
        case SceneFxColorAdjust:
            p.setUniformValue("uColorStrength", GLfloat(fx.colorStrength));
            p.setUniformValue("uColorExposure", GLfloat(fx.colorExposure));
            p.setUniformValue("uColorBrightness", GLfloat(fx.colorBrightness));
            p.setUniformValue("uColorContrast", GLfloat(fx.colorContrast));
            p.setUniformValue("uColorGamma", GLfloat(fx.colorGamma));
            p.setUniformValue("uColorShadows", GLfloat(fx.colorShadows));
            p.setUniformValue("uColorHighlights", GLfloat(fx.colorHighlights));
            p.setUniformValue("uColorTemperature", GLfloat(fx.colorTemperature));
            p.setUniformValue("uColorTint", GLfloat(fx.colorTint));
            p.setUniformValue("uColorHue", GLfloat(fx.colorHue));
            p.setUniformValue("uColorSaturation", GLfloat(fx.colorSaturation));
            p.setUniformValue("uColorVibrance", GLfloat(fx.colorVibrance));
            p.setUniformValue("uColorFade", GLfloat(fx.colorFade));
            p.setUniformValue("uColorSplit", GLfloat(fx.colorSplit));
            break;
        default:
            break;
        }
        drawFullScreenQuad(frameFxProgram);
        p.release();
        // This texture's framebuffer may be the next render target, and a texture must not be read
        // while it is being drawn into.
        f->glBindTexture(GL_TEXTURE_2D, 0);
        target->release();
        ++frameFxPassCount;
        // The picture just written becomes the input of the next pass, and the old input becomes
        // its target.
        std::swap(current, target);
    }
    return current;
}

// The painter must be active on this widget. Past the early returns it is ended and begun again,
// so pen, clip, transform and saved states are gone and the caller has to set up what it still
// needs. extraRect is in device pixels and widens the area written back.
void Viewer::applyFrameFxToScreen(const DisplayPropKeyframe& keys, QPainter& painter,
                                  const QRectF& extraRect)
{
    ensureEffectPrograms();
    if (!frameFxProgram || !frameFxProgram->isLinked() || !quadVbo || !quadVbo->isCreated() ||
        !hasPostProcessSceneFx(keys))
        return;
    painter.resetTransform();
    const qreal ratio = devicePixelRatioF();
    const int W = std::max(1, int(std::lround(width() * ratio)));
    const int H = std::max(1, int(std::lround(height() * ratio)));

    // The scene rectangle in device pixels and the box that is written back.
    const double w = m_sceneWidth;
    const double h = m_sceneHeight;
    QPolygonF quad;
    // The scene is centred on the origin. The corners follow the order frameFxUvToCanvasTransform
    // expects, and the pixel ratio takes them from widget units to device pixels.
    for (const QPointF& corner : {QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2),
                                  QPointF(w / 2, h / 2), QPointF(-w / 2, h / 2)})
        quad << canvasPointToWidget(corner) * ratio;
    const QRectF box = quad.boundingRect().united(extraRect);
    const int x0 = std::max(0, int(std::floor(box.left())));
    const int y0 = std::max(0, int(std::floor(box.top())));
    // A box lying beyond the right or bottom edge gives a negative size here, which skips the
    // write-back below.
    const int boxWidth = std::min(W - x0, int(std::ceil(box.width())));
    const int boxHeight = std::min(H - y0, int(std::ceil(box.height())));

    makeCurrent();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
    format.setSamples(0);
    format.setInternalTextureFormat(GL_RGBA8);
    // Kept between calls and made anew only when missing, invalid or of another size, for example
    // after the widget was resized.
    for (QOpenGLFramebufferObject** fbo : {&frameFxScreenFboA, &frameFxScreenFboB}) {
        if (!*fbo || !(*fbo)->isValid() || (*fbo)->size() != QSize(W, H)) {
            delete *fbo;
            *fbo = new QOpenGLFramebufferObject(QSize(W, H), format);
        }
    }
    if (!frameFxScreenFboA->isValid() || !frameFxScreenFboB->isValid())
        return;

    // The picture drawn so far into the first screen framebuffer.
    painter.end();
    // Ending the painter sends out the drawing it had queued, so the copy below sees the complete
    // picture. The raw calls that follow need the widget's context to be current.
    makeCurrent();
    QOpenGLExtraFunctions* ef = context()->extraFunctions();
    QOpenGLFunctions* f = context()->functions();
    // The copy changes the read and draw bindings separately, so each is remembered and put back.
    GLint readFbo = 0;
    GLint drawFbo = 0;
    GLint readBuffer = 0;
    f->glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
    f->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    f->glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // QOpenGLWidget draws into a framebuffer object of its own, not the window's, so its id has to
    // be asked for and its picture sits in a colour attachment.
    ef->glBindFramebuffer(GL_READ_FRAMEBUFFER, defaultFramebufferObject());
    ef->glReadBuffer(GL_COLOR_ATTACHMENT0);
    ef->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFxScreenFboA->handle());
    // Equal rectangles on both sides also let a multisampled widget framebuffer be resolved by
    // this one copy.
    ef->glBlitFramebuffer(0, 0, W, H, 0, 0, W, H, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ef->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFbo));
    ef->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawFbo));
    // The read buffer is part of the framebuffer bound for reading, so it is restored only after
    // that binding is back.
    ef->glReadBuffer(GLenum(readBuffer));
    f->glFlush();

    // The chain over it, in device pixels: a scene unit spans zoom x pixel ratio of them.
    double scale = zoom * ratio;
    // When the effects follow the camera's framing, the camera zoom enlarges them too. Zoom 1.5 at
    // pixel ratio 2 gives 3, so a shift of 4 scene units spans 12 pixels, or 24 at camera zoom 2.
    if (fxCameraFramed())
        scale *= cameraZoom;
    QTransform uvToCanvas;
    frameFxUvToCanvasTransform(uvToCanvas, quad, W, H);
    bool invertible = false;
    QTransform canvasToUv = uvToCanvas.inverted(&invertible);
    // With no inverse, the identity keeps the shader's input defined.
    if (!invertible)
        canvasToUv = QTransform();
    // Measured along the edges of the quad, which stays right for a rotated view, where the
    // bounding box would be larger than the scene.
    const QVector2D canvasPixels(float(QLineF(quad[0], quad[1]).length()),
                                 float(QLineF(quad[1], quad[2]).length()));
    // Uses the frame number drawFrame last stored, so the frame has to be drawn before this runs.
    QOpenGLFramebufferObject* result = applyFrameFxShaderChain(
        frameFxScreenFboA, frameFxScreenFboB, frameFxScreenFboA, W, H, keys, currentDrawFrame,
        scale, frameFxMatrix(uvToCanvas), frameFxMatrix(canvasToUv), canvasPixels);

    // Written back inside the box only.
    if (boxWidth > 0 && boxHeight > 0 && compositeProgramLinked()) {
        // Drawn with blending off, so filtered pixels replace the ones on screen, transparent
        // areas included.
        f->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
        f->glViewport(0, 0, W, H);
        f->glDisable(GL_BLEND);
        f->glDisable(GL_DEPTH_TEST);
        f->glDisable(GL_STENCIL_TEST);
        f->glEnable(GL_SCISSOR_TEST);
        // GL counts the scissor from the bottom: with H 600, y0 100 and a box height of 300 the
        // lower edge is at 200.
        f->glScissor(x0, H - boxHeight - y0, boxWidth, boxHeight);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, result->texture());
        // The picture goes back pixel for pixel, so no smoothing is wanted; an earlier pass may
        // have left linear filtering on this texture.
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        alphaBlendProgram->bind();
        alphaBlendProgram->setUniformValue("uTexture", 0);
        // Full alpha and no mask turn the shared blend program into a plain copy. They are set
        // here because other composites use the same program with their own values.
        alphaBlendProgram->setUniformValue("uAlpha", GLfloat(1.0f));
        alphaBlendProgram->setUniformValue("uUseMask", 0);
        setAlphaBlendTexCropForComposite(W, H, W, H);
        drawFullScreenQuad(alphaBlendProgram);
        alphaBlendProgram->release();
        f->glBindTexture(GL_TEXTURE_2D, 0);
        // Left on, the scissor would confine later drawing to the box.
        f->glDisable(GL_SCISSOR_TEST);
    }
    // Reached even when the write-back was skipped, so the caller gets an active painter in either
    // case.
    painter.begin(this);
    painter.setRenderHint(QPainter::Antialiasing);
}
