// Compositing framebuffer textures onto the canvas targets: the alpha-blend program with its
// full-screen quad, and finding the framebuffer a painter draws into.
#include "viewer/viewer.h"

#include "viewer/viewer_fbo_paint_device.h"

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <algorithm>

namespace {

const char* kCompositeVertex150 = "#version 150\n"
                                  "in vec2 aPosition;\n"
                                  "in vec2 aTexCoord;\n"
                                  "out vec2 vTexCoord;\n"
                                  "void main() {\n"
                                  "    vTexCoord = aTexCoord;\n"
                                  "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                                  "}\n";
const char* kCompositeVertex120 = "#version 120\n"
                                  "attribute vec2 aPosition;\n"
                                  "attribute vec2 aTexCoord;\n"
                                  "varying vec2 vTexCoord;\n"
                                  "void main() {\n"
                                  "    vTexCoord = aTexCoord;\n"
                                  "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                                  "}\n";
// The texture holds premultiplied colour; the result is premultiplied again at the new alpha.
const char* kCompositeFragment150 = "#version 150\n"
                                    "uniform sampler2D uTexture;\n"
                                    "uniform float uAlpha;\n"
                                    "uniform vec2 uTexCropOrigin;\n"
                                    "uniform vec2 uTexCropScale;\n"
                                    "in vec2 vTexCoord;\n"
                                    "out vec4 fragColor;\n"
                                    "void main() {\n"
                                    "    vec4 c = texture(uTexture, uTexCropOrigin + vTexCoord * "
                                    "uTexCropScale);\n"
                                    "    vec3 straight = c.a > 1e-5 ? c.rgb / c.a : c.rgb;\n"
                                    "    float a = c.a * uAlpha;\n"
                                    "    fragColor = vec4(straight * a, a);\n"
                                    "}\n";
const char* kCompositeFragment120 = "#version 120\n"
                                    "uniform sampler2D uTexture;\n"
                                    "uniform float uAlpha;\n"
                                    "uniform vec2 uTexCropOrigin;\n"
                                    "uniform vec2 uTexCropScale;\n"
                                    "varying vec2 vTexCoord;\n"
                                    "void main() {\n"
                                    "    vec4 c = texture2D(uTexture, uTexCropOrigin + vTexCoord * "
                                    "uTexCropScale);\n"
                                    "    vec3 straight = c.a > 1e-5 ? c.rgb / c.a : c.rgb;\n"
                                    "    float a = c.a * uAlpha;\n"
                                    "    gl_FragColor = vec4(straight * a, a);\n"
                                    "}\n";

// Two triangles over the whole viewport: clip-space x, y, then texture u, v.
const float kQuad[24] = {-1.f, -1.f, 0.f, 0.f, 1.f, -1.f, 1.f, 0.f, 1.f,  1.f, 1.f, 1.f,
                         -1.f, -1.f, 0.f, 0.f, 1.f, 1.f,  1.f, 1.f, -1.f, 1.f, 0.f, 1.f};

} // namespace

bool Viewer::compositeProgramLinked() const
{
    return alphaBlendShader && alphaBlendShader->isLinked() && quadVbo && quadVbo->isCreated();
}

void Viewer::buildCompositeProgram()
{
    if (alphaBlendShader)
        return;
    const char* vertexPrimary = kCompositeVertex150;
    const char* vertexFallback = kCompositeVertex120;
    buildShaderProgramWithFallback(vertexPrimary, vertexFallback, alphaBlendShader,
                                   kCompositeFragment150, kCompositeFragment120);
    if (!alphaBlendShader)
        return;
    quadVbo = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    quadVbo->create();
    quadVbo->bind();
    quadVbo->allocate(kQuad, int(sizeof(kQuad)));
    quadVbo->release();
    quadVao = new QOpenGLVertexArrayObject();
    if (!quadVao->create()) {
        delete quadVao;
        quadVao = nullptr;
        return;
    }
    // The array object remembers where the two attributes come from.
    quadVao->bind();
    quadVbo->bind();
    const int position = alphaBlendShader->attributeLocation("aPosition");
    const int texCoord = alphaBlendShader->attributeLocation("aTexCoord");
    alphaBlendShader->enableAttributeArray(position);
    alphaBlendShader->enableAttributeArray(texCoord);
    alphaBlendShader->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
    alphaBlendShader->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                         4 * sizeof(float));
    quadVao->release();
    quadVbo->release();
}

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
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, texture);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    alphaBlendShader->bind();
    alphaBlendShader->setUniformValue("uTexture", 0);
    alphaBlendShader->setUniformValue("uAlpha", std::clamp(alpha, 0.0f, 1.0f));
    // A larger texture is cropped about its centre; a smaller one is stretched over the target.
    const float ox = std::max(0.0f, (source.width() - target.width()) * 0.5f) / source.width();
    const float oy = std::max(0.0f, (source.height() - target.height()) * 0.5f) / source.height();
    const float sx = std::min(1.0f, float(target.width()) / source.width());
    const float sy = std::min(1.0f, float(target.height()) / source.height());
    alphaBlendShader->setUniformValue("uTexCropOrigin", ox, oy);
    alphaBlendShader->setUniformValue("uTexCropScale", sx, sy);
    if (quadVao) {
        quadVao->bind();
    } else {
        quadVbo->bind();
        const int position = alphaBlendShader->attributeLocation("aPosition");
        const int texCoord = alphaBlendShader->attributeLocation("aTexCoord");
        alphaBlendShader->enableAttributeArray(position);
        alphaBlendShader->enableAttributeArray(texCoord);
        alphaBlendShader->setAttributeBuffer(position, GL_FLOAT, 0, 2, 4 * sizeof(float));
        alphaBlendShader->setAttributeBuffer(texCoord, GL_FLOAT, 2 * sizeof(float), 2,
                                             4 * sizeof(float));
    }
    f->glDrawArrays(GL_TRIANGLES, 0, 6);
    if (quadVao)
        quadVao->release();
    else
        quadVbo->release();
    alphaBlendShader->release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glDisable(GL_BLEND);
}

bool Viewer::framebufferOfPainter(const QPainter& painter, unsigned int* fbo, QSize* size) const
{
    QPaintDevice* device = painter.device();
    if (device == this) {
        *fbo = defaultFramebufferObject();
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

void Viewer::blitFboWithAlpha(QPainter& painter, unsigned int texture, float alpha)
{
    unsigned int fbo = 0;
    QSize targetSize;
    if (!compositeProgramLinked() || !framebufferOfPainter(painter, &fbo, &targetSize))
        return;
    const QSize source = compositeSourceSize.width() > 0 && compositeSourceSize.height() > 0
                             ? compositeSourceSize
                             : targetSize;
    painter.beginNativePainting();
    compositeTextureInto(fbo, targetSize, texture, source, alpha);
    painter.endNativePainting();
}

void Viewer::blitFboWithFx(QPainter& painter, unsigned int texture, float alpha, const Figure&)
{
    blitFboWithAlpha(painter, texture, alpha);
}
