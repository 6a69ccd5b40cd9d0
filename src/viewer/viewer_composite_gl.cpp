// Compositing framebuffer textures onto the canvas targets: the alpha-blend program with its
// full-screen quad, and finding the framebuffer a painter draws into.
#include "viewer/viewer.h"

#include "viewer/fx_shader_sources.h"
#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <algorithm>

namespace {

// The texture holds premultiplied colour; the result is premultiplied again at the new alpha,
// optionally masked by a coverage texture at the fragment's window position or, in the 1.50 form,
// by the covered samples of a multisample mask.
const char* kCompositeFragment150 =
    "#version 150\n"
    "uniform sampler2D uTexture;\n"
    "uniform float uAlpha;\n"
    "uniform vec2 uTexCropOrigin;\n"
    "uniform vec2 uTexCropScale;\n"
    "uniform sampler2D uMaskTexture;\n"
    "uniform int uUseMask;\n"
    "uniform vec2 uViewport;\n"
    "uniform sampler2DMS uSampleMask;\n"
    "uniform int uSampleCount;\n"
    "in vec2 vTexCoord;\n"
    "out vec4 fragColor;\n"
    "void main() {\n"
    "    vec4 c = texture(uTexture, uTexCropOrigin + vTexCoord * uTexCropScale);\n"
    "    vec3 straight = c.a > 1e-5 ? c.rgb / c.a : c.rgb;\n"
    "    float a = c.a * uAlpha;\n"
    "    if (uUseMask == 1) {\n"
    "        a *= texture(uMaskTexture, gl_FragCoord.xy / uViewport).a;\n"
    "    } else if (uUseMask == 2 && a > 0.0) {\n"
    "        ivec2 texel = ivec2(gl_FragCoord.xy);\n"
    "        float sum = 0.0;\n"
    "        int covered = 0;\n"
    "        for (int i = 0; i < uSampleCount; ++i) {\n"
    "            float m = texelFetch(uSampleMask, texel, i).a;\n"
    "            if (m >= 1.0 / 255.0) {\n"
    "                sum += m;\n"
    "                covered += 1;\n"
    "            }\n"
    "        }\n"
    "        a *= covered > 0 ? sum / float(covered) : 0.0;\n"
    "    }\n"
    "    fragColor = vec4(straight * a, a);\n"
    "}\n";
// GLSL 1.20 has no sampler2DMS, so this form knows mask mode 1 only and would draw unmasked in
// mode 2. The shared uniforms keep the names of the 1.50 form, so callers set them without asking
// which one linked. Worked example for both: a texel (0.25, 0, 0, 0.5) drawn at uAlpha 0.5 has
// straight red 0.5 and new alpha 0.25, and is written as (0.125, 0, 0, 0.25).
const char* kCompositeFragment120 =
    "#version 120\n"
    "uniform sampler2D uTexture;\n"
    "uniform float uAlpha;\n"
    "uniform vec2 uTexCropOrigin;\n"
    "uniform vec2 uTexCropScale;\n"
    "uniform sampler2D uMaskTexture;\n"
    "uniform int uUseMask;\n"
    "uniform vec2 uViewport;\n"
    "varying vec2 vTexCoord;\n"
    "void main() {\n"
    "    vec4 c = texture2D(uTexture, uTexCropOrigin + vTexCoord * uTexCropScale);\n"
    "    vec3 straight = c.a > 1e-5 ? c.rgb / c.a : c.rgb;\n"
    "    float a = c.a * uAlpha;\n"
    "    if (uUseMask == 1)\n"
    "        a *= texture2D(uMaskTexture, gl_FragCoord.xy / uViewport).a;\n"
    "    gl_FragColor = vec4(straight * a, a);\n"
    "}\n";

// Two triangles over the whole viewport: clip-space x, y, then texture u, v.
const float kQuad[24] = {-1.f, -1.f, 0.f, 0.f, 1.f, -1.f, 1.f, 0.f, 1.f,  1.f, 1.f, 1.f,
                         -1.f, -1.f, 0.f, 0.f, 1.f, 1.f,  1.f, 1.f, -1.f, 1.f, 0.f, 1.f};

} // namespace

// The array object is left out on purpose of this test: buildCompositeProgram can finish without
// one, and both draw paths then set the attributes on the bare buffer.
bool Viewer::compositeProgramLinked() const
{
    return alphaBlendProgram && alphaBlendProgram->isLinked() && quadVbo && quadVbo->isCreated();
}

// Needs the context current. When neither shader form links, the pointer goes back to null, so the
// next call compiles again; a program that linked is kept and later calls return at once.
void Viewer::buildCompositeProgram()
{
    if (alphaBlendProgram)
        return;
    // The && chain stops at the first failure, so a vertex shader that does not compile skips the
    // rest. Shaders already added stay on the program, which matters to the 1.20 attempt below.
    auto linkPair = [](QOpenGLShaderProgram& program, const char* vertex, const char* fragment) {
        return program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
               program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
               program.link();
    };
    alphaBlendProgram = new QOpenGLShaderProgram();
    alphaBlendSampleMaskCapable = false;
    if (linkPair(*alphaBlendProgram, fxVertexSource(true), kCompositeFragment150)) {
        alphaBlendSampleMaskCapable = true;
        // Sampler uniforms belong to the program object and keep their value between binds, so the
        // units are set once here. GL refuses a draw in which samplers of different types share a
        // unit; left at 0, uSampleMask would collide with uTexture even when the mask mode never
        // reads it.
        alphaBlendProgram->bind();
        alphaBlendProgram->setUniformValue("uSampleMask", 2);
        alphaBlendProgram->setUniformValue("uMaskTexture", 1);
        alphaBlendProgram->release();
    } else {
        // Without this the 1.20 sources would be linked together with whatever the 1.50 attempt
        // had already added.
        alphaBlendProgram->removeAllShaders();
        if (!linkPair(*alphaBlendProgram, fxVertexSource(false), kCompositeFragment120)) {
            delete alphaBlendProgram;
            alphaBlendProgram = nullptr;
            return;
        }
        alphaBlendProgram->bind();
        alphaBlendProgram->setUniformValue("uMaskTexture", 1);
        alphaBlendProgram->release();
    }
    quadVbo = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    quadVbo->create();
    quadVbo->bind();
    quadVbo->allocate(kQuad, int(sizeof(kQuad)));
    quadVbo->release();
    quadVao = new QOpenGLVertexArrayObject();
    // Where array objects are not available the program and the buffer stay usable, and quadVao is
    // null from here on. That null is what compositeTextureInto tests to choose its path.
    if (!quadVao->create()) {
        delete quadVao;
        quadVao = nullptr;
        return;
    }
    // The array object remembers where the two attributes come from.
    quadVao->bind();
    // The buffer must be bound before the attribute pointers are set, because each pointer takes
    // the buffer bound at that moment. A vertex is four floats, 16 bytes: the position starts at
    // byte 0, the texture coordinate at byte 8.
    quadVbo->bind();
    const int position = alphaBlendProgram->attributeLocation("aPosition");
    const int texCoord = alphaBlendProgram->attributeLocation("aTexCoord");
    alphaBlendProgram->enableAttributeArray(position);
    alphaBlendProgram->enableAttributeArray(texCoord);
    alphaBlendProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
    alphaBlendProgram->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                          4 * sizeof(float));
    quadVao->release();
    quadVbo->release();
}

// The caller binds the program and sets its uniforms first. Attribute locations are asked for on
// every draw because they belong to the program given. With the array object bound, the pointers
// are written into that shared object, so they remain there for the next draw that uses it.
void Viewer::drawFullScreenQuad(QOpenGLShaderProgram* program)
{
    if (!program || !quadVbo || !quadVbo->isCreated())
        return;
    const bool vao = quadVao && quadVao->isCreated();
    if (vao)
        quadVao->bind();
    quadVbo->bind();
    const int position = program->attributeLocation("aPosition");
    const int texCoord = program->attributeLocation("aTexCoord");
    // A location is -1 when the linked program has no such active attribute. The quad is then
    // skipped, with the bindings made so far undone.
    if (position < 0 || texCoord < 0) {
        quadVbo->release();
        if (vao)
            quadVao->release();
        return;
    }
    program->enableAttributeArray(position);
    program->enableAttributeArray(texCoord);
    program->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
    program->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2, 4 * sizeof(float));
    QOpenGLContext::currentContext()->functions()->glDrawArrays(GL_TRIANGLES, 0, 6);
    if (vao)
        quadVao->release();
    quadVbo->release();
}

// The composite program must be bound already, since uniforms are written to the bound program;
// both callers do that first. The shader samples at origin + uv * scale: origin 0 and scale 1 show
// the whole texture, while origin 0.1 and scale 0.8 show the part from 0.1 to 0.9.
void Viewer::setAlphaBlendTexCropForComposite(int targetWidth, int targetHeight, int textureWidth,
                                              int textureHeight)
{
    if (!alphaBlendProgram || !alphaBlendProgram->isLinked())
        return;
    const TexCrop crop =
        alphaBlendTexCrop(QSize(targetWidth, targetHeight), QSize(textureWidth, textureHeight),
                          glOffscreenEffectMargin);
    alphaBlendProgram->setUniformValue("uTexCropOrigin", crop.originX, crop.originY);
    alphaBlendProgram->setUniformValue("uTexCropScale", crop.scaleX, crop.scaleY);
}

// Draws unmasked and does not set uUseMask itself: it relies on the uniform being 0, which is its
// value after linking and the value blitFboWithAlpha puts back. On return targetFbo is still
// bound, the viewport is the target's and blending is off, so the caller wraps the call in a
// native painting block.
void Viewer::compositeTextureInto(unsigned int targetFbo, const QSize& targetSize,
                                  unsigned int texture, const QSize& textureSize, float alpha)
{
    if (!compositeProgramLinked() || texture == 0)
        return;
    const QSize target(std::max(1, targetSize.width()), std::max(1, targetSize.height()));
    const QSize source(std::max(1, textureSize.width()), std::max(1, textureSize.height()));
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    f->glViewport(0, 0, target.width(), target.height());
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glEnable(GL_BLEND);
    // The shader's colour is premultiplied, so the source factor is one. Red 0.25 at alpha 0.5
    // over an opaque white target gives red 0.25 + 1 * 0.5 = 0.75.
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, texture);
    // Filters are stored in the texture, not in the program. The masked path in blitFboWithAlpha
    // may have left nearest filtering on this same texture, so they are set for each draw.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    alphaBlendProgram->bind();
    alphaBlendProgram->setUniformValue("uTexture", 0);
    alphaBlendProgram->setUniformValue("uAlpha", std::clamp(alpha, 0.0f, 1.0f));
    setAlphaBlendTexCropForComposite(target.width(), target.height(), source.width(),
                                     source.height());
    // A non-null array object was created successfully, since the build deletes one that was not,
    // and it already holds both pointers. Without it they are set again for this draw.
    if (quadVao) {
        quadVao->bind();
    } else {
        quadVbo->bind();
        const int position = alphaBlendProgram->attributeLocation("aPosition");
        const int texCoord = alphaBlendProgram->attributeLocation("aTexCoord");
        alphaBlendProgram->enableAttributeArray(position);
        alphaBlendProgram->enableAttributeArray(texCoord);
        alphaBlendProgram->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
        alphaBlendProgram->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                              4 * sizeof(float));
    }
    f->glDrawArrays(GL_TRIANGLES, 0, 6);
    if (quadVao)
        quadVao->release();
    else
        quadVbo->release();
    alphaBlendProgram->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glDisable(GL_BLEND);
}

// Known painters are tried before the device, because their devices do not tell which framebuffer
// object they draw into. On false, fbo and size are left as they came, and blitFboWithAlpha then
// draws nothing.
bool Viewer::framebufferOfPainter(const QPainter& painter, unsigned int* fbo, QSize* size) const
{
    // One coverage painter serves two buffers. The flag picks between them exactly as
    // ClipCoveragePaintDevice::ensureActiveTarget does; if the two choices differed, a composite
    // would land in the buffer the painter is not drawing into.
    if (clipCoveragePainter && &painter == clipCoveragePainter) {
        QOpenGLFramebufferObject* coverage =
            paintingNestedCoverage ? nestedClipCoverageFbo : clipCoverageFbo;
        if (!coverage)
            return false;
        *fbo = coverage->handle();
        *size = coverage->size();
        return true;
    }
    // The canvas's own painters of the figure and clip buffers paint on plain GL devices.
    for (const auto& [own, target] : {std::pair{groupPainter, groupFbo}, {mainPainter, mainFbo}}) {
        if (own && &painter == own && target) {
            *fbo = target->handle();
            *size = target->size();
            return true;
        }
    }
    QPaintDevice* device = painter.device();
    if (device == this) {
        *fbo = defaultFramebufferObject();
        // Widget sizes are in logical units and the framebuffer is in device pixels: a width of
        // 101 at ratio 1.5 is 151.5, rounded to 152. The lower bound of 1 covers a widget that has
        // no size yet.
        const qreal ratio = devicePixelRatioF();
        *size = QSize(std::max(1, int(std::lround(width() * ratio))),
                      std::max(1, int(std::lround(height() * ratio))));
        return true;
    }
    if (auto* target = dynamic_cast<ViewerFboPaintDevice*>(device)) {
        if (!target->framebuffer())
            return false;
        *fbo = target->framebuffer()->handle();
        *size = target->framebuffer()->size();
        return true;
    }
    return false;
}

// Has two routes. With neither a mask nor a stencil clip it hands over to compositeTextureInto;
// otherwise it draws here with one of the two applied. An unlinked program or a painter whose
// framebuffer is unknown means nothing is drawn.
void Viewer::blitFboWithAlpha(QPainter& painter, unsigned int texture, float alpha)
{
    unsigned int fbo = 0;
    QSize targetSize;
    if (!compositeProgramLinked() || !framebufferOfPainter(painter, &fbo, &targetSize))
        return;
    const QSize source = compositeSourceSize.width() > 0 && compositeSourceSize.height() > 0
                             ? compositeSourceSize
                             : targetSize;
    // The clip mask applies unless the content was drawn for the mask already: clipped content
    // being redirected, the redirect buffer itself, or a clip's content in the buffer that is
    // composited through this very mask later. That buffer is known by its framebuffer: the
    // content is drawn into it by painters of its own, not by one known painter.
    const bool intoMaskedContent =
        maskedGroupContentFramebuffer != 0 && fbo == maskedGroupContentFramebuffer &&
        maskAppliedToGroupContent != 0 && maskAppliedToGroupContent == clipMaskTexture;
    const bool useMask = clipMaskActive && clipMaskTexture != 0 && !inClipChildContentPass &&
                         !(clipChildRedirectFbo && clipChildRedirectPainter &&
                           &painter == clipChildRedirectPainter) &&
                         !intoMaskedContent;
    if (!useMask && !stencilClipActive) {
        painter.beginNativePainting();
        compositeTextureInto(fbo, targetSize, texture, source, alpha);
        painter.endNativePainting();
        return;
    }
    // The painter comes back from this route with an identity transform, while the unmasked route
    // above leaves its transform alone.
    painter.resetTransform();
    painter.beginNativePainting();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    QOpenGLFunctions* f = context->functions();
    const QSize target(std::max(1, targetSize.width()), std::max(1, targetSize.height()));
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    f->glEnable(GL_BLEND);
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glDisable(GL_DEPTH_TEST);
    f->glViewport(0, 0, target.width(), target.height());
    alphaBlendProgram->bind();
    // The mask texture weights every pixel. (The per-sample form of the mask is used for the
    // stencil only: composited per sample it failed on Mesa with an invalid operation.)
    int maskMode = 0;
    // The mask takes precedence when a stencil clip is active as well: the stencil test is turned
    // off, so that edge pixels are weighted by coverage alone and not also cut.
    if (!useMask) {
        applyClipStencilState(fbo);
    } else {
        f->glStencilMask(0xFF);
        f->glDisable(GL_STENCIL_TEST);
        f->glDisable(GL_SCISSOR_TEST);
        maskMode = 1;
        f->glActiveTexture(GL_TEXTURE1);
        f->glBindTexture(GL_TEXTURE_2D, clipMaskTexture);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        alphaBlendProgram->setUniformValue("uMaskTexture", 1);
        // The shader divides the window position by this size to find the mask texel. The mask is
        // therefore addressed by place in the target and is not affected by the crop applied to
        // the content texture.
        alphaBlendProgram->setUniformValue("uViewport", float(target.width()),
                                           float(target.height()));
    }
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, texture);
    const GLint filter = maskMode == 0 ? GL_LINEAR : GL_NEAREST;
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    alphaBlendProgram->setUniformValue("uUseMask", maskMode);
    alphaBlendProgram->setUniformValue("uTexture", 0);
    alphaBlendProgram->setUniformValue("uAlpha", std::clamp(alpha, 0.0f, 1.0f));
    setAlphaBlendTexCropForComposite(target.width(), target.height(), source.width(),
                                     source.height());
    drawFullScreenQuad(alphaBlendProgram);
    // The value stays in the program, and compositeTextureInto counts on 0. Left at 1, its next
    // draw would be weighted by whatever texture is bound to unit 1.
    alphaBlendProgram->setUniformValue("uUseMask", 0);
    alphaBlendProgram->release();
    f->glActiveTexture(GL_TEXTURE1);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glDisable(GL_BLEND);
    painter.endNativePainting();
}
