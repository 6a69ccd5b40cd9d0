// Particles on the canvas: batches of sprite instances drawn with one instanced draw call each
// (combined by maximum or merged into an outlined, shaded shape offscreen first), or with the
// painter where GL cannot be used; and the scene emitters of one layer slot.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/scene_fx.h"
#include "model/display_prop_keyframe.h"
#include "particles/particle_batch.h"
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <QDebug>
#include <QMatrix3x3>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLPixelTransferOptions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPaintEngine>
#include <QPainter>
#include <QVector2D>
#include <QVector3D>
#include <QVector4D>

#include <algorithm>
#include <cmath>

#ifndef GL_MAX
// Some GL headers leave this enum out. drawParticleBatchGl hands it to glBlendEquation to keep the
// larger value per channel.
#define GL_MAX 0x8008
#endif

namespace {

// The instance vertex body; ATTRIBUTE and VARYING differ between the two GLSL versions
// (particleVertexSource).
const char* kParticleVertexBody = R"(
ATTRIBUTE vec2 aCorner;
ATTRIBUTE vec2 aCornerUV;
ATTRIBUTE vec4 aInst0;
ATTRIBUTE vec4 aInst1;
ATTRIBUTE vec4 aInstColor;
uniform mat3 uSceneToNdc;
uniform vec2 uGrid;
uniform float uFrameCount;
uniform vec3 uClipRow0;
uniform vec3 uClipRow1;
VARYING vec2 vUV;
VARYING vec4 vColor;
VARYING vec2 vClip;
void main() {
    float c = cos(aInst1.x);
    float s = sin(aInst1.x);
    vec2 l = vec2(aCorner.x * aInst0.z, aCorner.y * aInst0.w);
    vec2 p = aInst0.xy + vec2(l.x * c - l.y * s, l.x * s + l.y * c);
    vec3 ndc = uSceneToNdc * vec3(p, 1.0);
    gl_Position = vec4(ndc.xy, 0.0, 1.0);
    float f = clamp(floor(aInst1.y + 0.5), 0.0, uFrameCount - 1.0);
    float column = f - uGrid.x * floor(f / uGrid.x);
    float row = floor(f / uGrid.x);
    vUV = (vec2(column, row) + aCornerUV) / uGrid;
    vColor = aInstColor;
    vClip = vec2(dot(uClipRow0, vec3(p, 1.0)), dot(uClipRow1, vec3(p, 1.0)));
}
)";
// The sheet texture is premultiplied, so its colour is divided by alpha before tinting and
// multiplied by the final alpha at the end. Tint mode 0 takes the instance colour and uses the
// texture only as a mask, 1 multiplies the two, and 2 keeps the texture's own colour. Texels with
// almost no alpha get black instead of a division by zero. vClip is the position in camera units,
// so anything outside 0 to 1 is discarded.
const char* kParticleFragmentBody = R"(
uniform sampler2D uTex;
uniform float uTintMode;
uniform float uClipEnabled;
void main() {
    if (uClipEnabled > 0.5 && (vClip.x < 0.0 || vClip.x > 1.0 || vClip.y < 0.0 || vClip.y > 1.0))
        discard;
    vec4 t = TEX(uTex, vUV);
    float a = t.a * vColor.a;
    vec3 base = t.a > 0.0001 ? t.rgb / t.a : vec3(0.0);
    vec3 color = uTintMode < 0.5 ? vColor.rgb : (uTintMode < 1.5 ? vColor.rgb * base : base);
    OUT = vec4(color * a, a);
}
)";
// The varying names here must match those in kParticleVertexBody, and TEX and OUT are the only
// words in the body that differ between the GLSL versions.
const char* kParticleFragmentHeader150 = "#version 150\nin vec2 vUV;\nin vec4 vColor;\nin vec2 "
                                         "vClip;\nout vec4 fragColor;\n#define TEX texture\n"
                                         "#define OUT fragColor\n";
const char* kParticleFragmentHeader120 = "#version 120\nvarying vec2 vUV;\nvarying vec4 vColor;\n"
                                         "varying vec2 vClip;\n#define TEX texture2D\n"
                                         "#define OUT gl_FragColor\n";

// The corners already run from -1 to 1, so they serve as clip coordinates without a matrix and the
// quad fills the whole viewport. Corner -1 becomes texture coordinate 0 and corner 1 becomes 1.
const char* kMergeVertexBody = R"(
ATTRIBUTE vec2 aCorner;
VARYING vec2 vUV;
void main() {
    vUV = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";
const char* kMergeHeader150 =
    "#version 150\nin vec2 vUV;\nout vec4 fragColor;\n#define TEX texture\n";
const char* kMergeHeader120 = "#version 120\nvarying vec2 vUV;\n#define TEX texture2D\n";
// cover() turns the summed alpha into a shape edge: with threshold 0.5 and softness 0.1 it rises
// from 0 at alpha 0.4 to 1 at about 0.6. The extra 0.0001 keeps the two edges apart when softness
// is 0, where smoothstep would be undefined. The outline is the largest coverage found on 12
// points at full radius and 8 at half radius, and it shows only where the fill leaves room.
// drawParticleBatchCpu repeats this arithmetic, so a change here needs the same change there.
const char* kMergeBody = R"(
uniform sampler2D uTex;
uniform float uPassthrough;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uSoftness;
uniform float uOutline;
uniform float uShade;
uniform vec2 uShadeOffset;
uniform vec4 uOutlineColor;
float cover(vec2 uv) {
    return smoothstep(uThreshold - uSoftness, uThreshold + uSoftness + 0.0001, TEX(uTex, uv).a);
}
vec4 mergeResult() {
    vec4 t = TEX(uTex, vUV);
    if (uPassthrough > 0.5)
        return t;
    float fill = cover(vUV);
    vec3 color = t.a > 0.0001 ? t.rgb / t.a : vec3(0.0);
    if (uShade > 0.0) {
        float lit = cover(vUV + uShadeOffset * uTexel);
        color *= 1.0 - uShade * (1.0 - lit);
    }
    float outline = 0.0;
    if (uOutline > 0.0) {
        float m = fill;
        for (int i = 0; i < 12; ++i) {
            float a = 6.2831853 * float(i) / 12.0;
            m = max(m, cover(vUV + vec2(cos(a), sin(a)) * uOutline * uTexel));
        }
        for (int i = 0; i < 8; ++i) {
            float a = 6.2831853 * (float(i) + 0.5) / 8.0;
            m = max(m, cover(vUV + vec2(cos(a), sin(a)) * uOutline * 0.5 * uTexel));
        }
        outline = m;
    }
    return vec4(color, 1.0) * fill +
           vec4(uOutlineColor.rgb * uOutlineColor.a, uOutlineColor.a) * outline * (1.0 - fill);
}
)";
const char* kMergeMain150 = "void main() { fragColor = mergeResult(); }\n";
const char* kMergeMain120 = "void main() { gl_FragColor = mergeResult(); }\n";

// The version line has to come before any other statement, so it is put in front of the body. The
// search words include their trailing space, which leaves just the plain keyword before the type.
QByteArray particleVertexSource(const char* body, bool glsl150)
{
    QByteArray source = QByteArray(glsl150 ? "#version 150\n" : "#version 120\n") + body;
    source.replace("ATTRIBUTE ", glsl150 ? "in " : "attribute ");
    source.replace("VARYING ", glsl150 ? "out " : "varying ");
    return source;
}

// The quad of every instance: corner x, y and texture u, v.
const float kParticleQuad[24] = {-1, -1, 0, 0, 1,  -1, 1, 0, 1, 1, 1, 1,
                                 -1, -1, 0, 0, -1, 1,  0, 1, 1, 1, 1, 1};

// All modes expect premultiplied source colour. Mode 1 adds, mode 2 screens (source times one
// minus destination, plus destination, so 0.5 on 0.5 gives 0.75), and any other value is normal
// source-over. Alpha accumulates as source-over in each mode.
void particleBlendFunctions(QOpenGLFunctions* f, int blendMode)
{
    switch (blendMode) {
    case 1:
        f->glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case 2:
        f->glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// Painter counterpart of particleBlendFunctions. The mode numbers must stay in step, because a
// batch may be drawn by either path.
QPainter::CompositionMode particleCompositionMode(int blendMode)
{
    switch (blendMode) {
    case 1:
        return QPainter::CompositionMode_Plus;
    case 2:
        return QPainter::CompositionMode_Screen;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// A NaN alpha or size fails these comparisons and counts as invisible. The maximum step uses the
// same test when it builds its boxes, so an instance without a box is also one that would not be
// drawn.
bool particleInstanceVisible(const ParticleInstance& p)
{
    return p.alpha > 0.002f && p.halfWidth > 0.0f && p.halfHeight > 0.0f;
}

// Draws a range of a batch's instances with the painter in a blend mode.
void drawParticleInstancesCpu(QPainter& painter, const ParticleBatch& batch, int blendMode,
                              std::size_t first, std::size_t last)
{
    // From here on the ref of the set that was found is used, not the one in the batch, since the
    // lookup may have fallen back to a default set.
    const ParticleSpriteSet& set = ParticleSprites::findOrDefault(batch.spriteRef);
    // With tint mode 0 only the instance colour matters, so these four sprites can be drawn as
    // vector shapes. Any other sprite or tint mode goes through a tinted image of the frame.
    const bool shapes =
        batch.tintMode == 0 &&
        (set.ref == ParticleSprites::kCircle || set.ref == ParticleSprites::kSquare ||
         set.ref == ParticleSprites::kDiamond || set.ref == ParticleSprites::kLine);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(particleCompositionMode(blendMode));
    painter.setPen(Qt::NoPen);
    const QTransform base = painter.transform();
    const qreal baseOpacity = painter.opacity();
    // The range allows the maximum step to draw a single instance by passing i and i + 1. The
    // second condition keeps an oversized range inside the list.
    for (std::size_t i = first; i < last && i < batch.instances.size(); ++i) {
        const ParticleInstance& p = batch.instances[i];
        if (!particleInstanceVisible(p))
            continue;
        // Each instance starts again from the caller's transform, otherwise the moves would add
        // up. Translating before rotating makes the sprite turn about its own centre.
        QTransform t = base;
        t.translate(p.x, p.y);
        if (p.rotation != 0.0f)
            t.rotateRadians(p.rotation);
        painter.setTransform(t);
        const QRectF rect(-p.halfWidth, -p.halfHeight, 2.0 * p.halfWidth, 2.0 * p.halfHeight);
        const QColor color =
            QColor::fromRgbF(std::clamp(p.red, 0.0f, 1.0f), std::clamp(p.green, 0.0f, 1.0f),
                             std::clamp(p.blue, 0.0f, 1.0f), 1.0f);
        // Setting the opacity replaces the old value, so the caller's opacity is multiplied in: an
        // alpha of 0.5 under a painter at 0.4 draws at 0.2.
        painter.setOpacity(std::clamp(double(p.alpha), 0.0, 1.0) * baseOpacity);
        if (shapes) {
            painter.setBrush(color);
            if (set.ref == ParticleSprites::kCircle) {
                painter.drawEllipse(rect);
            } else if (set.ref == ParticleSprites::kSquare) {
                painter.drawRect(rect);
            } else if (set.ref == ParticleSprites::kDiamond) {
                painter.drawPolygon(
                    QPolygonF({QPointF(0, -p.halfHeight), QPointF(p.halfWidth, 0),
                               QPointF(0, p.halfHeight), QPointF(-p.halfWidth, 0)}));
            } else {
                // The remaining shape is the line. A corner radius of half the height gives it
                // fully round ends.
                painter.drawRoundedRect(rect, p.halfHeight, p.halfHeight, Qt::AbsoluteSize);
            }
        } else {
            // Rounds to the nearest frame as the vertex shader does: 2.4 shows frame 2 and 2.5
            // shows frame 3.
            const QImage& frame = ParticleSprites::tintedFrame(
                set.ref, int(std::floor(p.frame + 0.5f)), color, batch.tintMode);
            if (!frame.isNull())
                painter.drawImage(rect, frame);
        }
    }
    painter.restore();
}

// The result image of the max and merge steps onto the painter at its device rectangle.
void particleCompositeDeviceImage(QPainter& painter, QImage image, const QRect& deviceRect,
                                  double ratio, int blendMode)
{
    // The image is already in device pixels. Giving it the device ratio and dividing the position
    // by the same ratio makes one image pixel land on one device pixel: at ratio 2, a left edge of
    // 200 is drawn at 100. The transform must be reset first, or scale and rotation would be
    // applied a second time.
    image.setDevicePixelRatio(ratio);
    painter.save();
    painter.resetTransform();
    painter.setCompositionMode(particleCompositionMode(blendMode));
    painter.drawImage(QPointF(deviceRect.left() / ratio, deviceRect.top() / ratio), image);
    painter.restore();
}

// Smallest pixel box around the rectangle. This QRect constructor takes an inclusive bottom right
// corner, hence the -1: a span from 1.2 to 4.0 covers pixels 1, 2 and 3.
QRect particleAlignedBox(const QRectF& r)
{
    return QRect(QPoint(int(std::floor(r.left())), int(std::floor(r.top()))),
                 QPoint(int(std::ceil(r.right())) - 1, int(std::ceil(r.bottom())) - 1));
}

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so opposite offsets of the outline ring stay
// mirror images.
int particleRoundHalfAway(double v)
{
    return int(std::lround(v));
}

double particleSmoothCoverage(int alpha, double lower, double upper)
{
    const double k = std::clamp((alpha / 255.0 - lower) / (upper - lower), 0.0, 1.0);
    return k * k * (3.0 - 2.0 * k);
}

} // namespace

// Builds the transform that takes a scene point to the unit square of the camera, where the
// fragment shader can test it against 0 and 1. With a scene width of 1920, zoom 2 and camera
// centre x at 960, the camera spans 480 to 1440, so 480 maps to 0 and 1440 to 1.
Viewer::ParticleClip Viewer::particleCameraClip(bool enabled) const
{
    ParticleClip clip;
    if (!enabled)
        return clip;
    const double W = m_sceneWidth;
    const double H = m_sceneHeight;
    const double z = cameraZoom;
    const QRectF camera(cameraOffset.x() - W / (2.0 * z), cameraOffset.y() - H / (2.0 * z), W / z,
                        H / z);
    // Written as negated comparisons so that a NaN size is rejected too. The clip then goes back
    // in its default state.
    if (!(camera.width() > 0.0) || !(camera.height() > 0.0))
        return clip;
    // QTransform puts each new step in front of the earlier ones, so a point is first moved to the
    // origin, then rotated in degrees, then moved back. The result is a turn about the camera
    // centre.
    QTransform rotation;
    if (cameraRotation != 0.0) {
        rotation.translate(cameraOffset.x(), cameraOffset.y());
        rotation.rotate(cameraRotation);
        rotation.translate(-cameraOffset.x(), -cameraOffset.y());
    }
    // Here too the last call acts first: the camera's corner moves to the origin before the scale
    // divides by the camera size.
    QTransform toUnit;
    toUnit.scale(z / W, z / H);
    toUnit.translate(-camera.left(), -camera.top());
    // Row-vector convention: the inverse rotation first, then the unit mapping.
    clip.sceneToCamera = rotation.inverted() * toUnit;
    clip.enabled = true;
    return clip;
}

// True only if the painter draws through the OpenGL 2 engine and this viewer's own context is the
// current one. The particle buffers and vertex arrays are created in that context, and vertex
// arrays are not shared between contexts. A painter on an image therefore ends up on the painter
// path.
bool Viewer::particleGlSupportedForPainter(const QPainter& painter) const
{
    auto* self = const_cast<Viewer*>(this);
    if (!self->stampGlSupportedForPainter(const_cast<QPainter&>(painter)))
        return false;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::OpenGL2)
        return false;
    QOpenGLContext* current = QOpenGLContext::currentContext();
    return current && current == context();
}

// Draws the batches in order, so later ones lie on top. The choice between GL and painter is made
// per batch: if the GL path returns false, the same batch is drawn on the CPU. Only the GL path
// receives the clip, so a caller that wants the painter path cut to the camera must also set a
// clip on the painter, as drawSceneParticlesWith does.
void Viewer::drawParticleBatches(QPainter& painter, const std::vector<ParticleBatch>& batches,
                                 const ParticleClip& clip)
{
    if (batches.empty())
        return;
    endStampNativePainting(painter);
    const bool gl = particleGlSupportedForPainter(painter) && ensureParticleGl();
    for (const ParticleBatch& batch : batches) {
        if (batch.instances.empty())
            continue;
        if (gl && drawParticleBatchGl(painter, batch, clip))
            continue;
        drawParticleBatchCpu(painter, batch);
    }
}

// Sets up the GL objects on first use and remembers the outcome. After a failure it keeps
// returning false without compiling again until destroyParticleGlResources clears the flags. The
// viewer's context must be current.
bool Viewer::ensureParticleGl()
{
    if (particleGlReady)
        return true;
    if (particleGlAttempted)
        return false;
    particleGlAttempted = true;
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->extraFunctions())
        return false;

    // Stops at the first step that fails. Cacheable shaders let Qt reuse a stored program binary,
    // so a compile error may not show until link().
    auto link = [](QOpenGLShaderProgram& program, const QByteArray& vertex,
                   const QByteArray& fragment) {
        return program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
               program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment) && program.link();
    };
    particleProgram = new QOpenGLShaderProgram();
    bool glsl150 = true;
    if (!link(*particleProgram, particleVertexSource(kParticleVertexBody, true),
              QByteArray(kParticleFragmentHeader150) + kParticleFragmentBody)) {
        // The shaders of the failed attempt must come off the program, or the GLSL 1.20 pair would
        // be linked together with them.
        particleProgram->removeAllShaders();
        glsl150 = false;
        if (!link(*particleProgram, particleVertexSource(kParticleVertexBody, false),
                  QByteArray(kParticleFragmentHeader120) + kParticleFragmentBody)) {
            qWarning().noquote()
                << "Viewer particle renderer: shader init failed, using CPU fallback";
            // The cleanup also clears particleGlAttempted, so it has to be set again afterwards.
            // Otherwise each repaint would try to compile the shaders once more.
            destroyParticleGlResources();
            particleGlAttempted = true;
            return false;
        }
    }

    particleQuadBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    particleQuadBuffer->create();
    particleQuadBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
    particleQuadBuffer->bind();
    particleQuadBuffer->allocate(kParticleQuad, int(sizeof(kParticleQuad)));
    particleQuadBuffer->release();
    // Gets no storage yet. drawParticleBatchGl fills it anew for each batch.
    particleInstanceBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    particleInstanceBuffer->create();
    particleInstanceBuffer->setUsagePattern(QOpenGLBuffer::StreamDraw);

    particleVao = new QOpenGLVertexArrayObject();
    const int corner = particleProgram->attributeLocation("aCorner");
    const int cornerUv = particleProgram->attributeLocation("aCornerUV");
    const int inst0 = particleProgram->attributeLocation("aInst0");
    const int inst1 = particleProgram->attributeLocation("aInst1");
    const int instColor = particleProgram->attributeLocation("aInstColor");
    // A location of -1 means the linked program has no such attribute. The sprite pass cannot work
    // without all five, so everything is torn down and the CPU path takes over.
    if (!particleVao->create() || corner < 0 || cornerUv < 0 || inst0 < 0 || inst1 < 0 ||
        instColor < 0) {
        destroyParticleGlResources();
        particleGlAttempted = true;
        return false;
    }
    QOpenGLExtraFunctions* ef = ctx->extraFunctions();
    // The vertex array records, for each attribute, the buffer that is bound when its pointer is
    // set. The quad buffer must therefore be bound for the corner attributes and the instance
    // buffer for the other three.
    particleVao->bind();
    particleQuadBuffer->bind();
    particleProgram->enableAttributeArray(corner);
    particleProgram->enableAttributeArray(cornerUv);
    // A quad vertex is four floats, 16 bytes: position at byte 0 and texture coordinate at byte 8.
    particleProgram->setAttributeBuffer(corner, GL_FLOAT, 0, 2, 16);
    particleProgram->setAttributeBuffer(cornerUv, GL_FLOAT, 8, 2, 16);
    ef->glVertexAttribDivisor(GLuint(corner), 0);
    ef->glVertexAttribDivisor(GLuint(cornerUv), 0);
    particleInstanceBuffer->bind();
    particleProgram->enableAttributeArray(inst0);
    particleProgram->enableAttributeArray(inst1);
    particleProgram->enableAttributeArray(instColor);
    // An instance is read as twelve floats, 48 bytes: centre and half size at 0, rotation and
    // frame at the start of the group at 16, and colour with alpha at 32. ParticleInstance is
    // uploaded as raw memory, so its field order and size must match these offsets.
    particleProgram->setAttributeBuffer(inst0, GL_FLOAT, 0, 4, 48);
    particleProgram->setAttributeBuffer(inst1, GL_FLOAT, 16, 4, 48);
    particleProgram->setAttributeBuffer(instColor, GL_FLOAT, 32, 4, 48);
    // Divisor 1 moves these attributes on once per instance, while the corner attributes with
    // divisor 0 move on with each vertex.
    ef->glVertexAttribDivisor(GLuint(inst0), 1);
    ef->glVertexAttribDivisor(GLuint(inst1), 1);
    ef->glVertexAttribDivisor(GLuint(instColor), 1);
    particleVao->release();
    particleQuadBuffer->release();
    particleInstanceBuffer->release();

    // The merge pass, in the same GLSL version.
    particleMergeProgram = new QOpenGLShaderProgram();
    // glsl150 tells which version the sprite program linked with, so this pass does not have to
    // probe again.
    const QByteArray mergeFragment = glsl150
                                         ? QByteArray(kMergeHeader150) + kMergeBody + kMergeMain150
                                         : QByteArray(kMergeHeader120) + kMergeBody + kMergeMain120;
    bool mergeOk =
        link(*particleMergeProgram, particleVertexSource(kMergeVertexBody, glsl150), mergeFragment);
    if (mergeOk) {
        particleMergeVao = new QOpenGLVertexArrayObject();
        const int mergeCorner = particleMergeProgram->attributeLocation("aCorner");
        mergeOk = particleMergeVao->create() && mergeCorner >= 0;
        if (mergeOk) {
            particleMergeVao->bind();
            particleQuadBuffer->bind();
            particleMergeProgram->enableAttributeArray(mergeCorner);
            // Uses the same quad buffer, reading just the corner and stepping over the texture
            // coordinates with the 16 byte stride.
            particleMergeProgram->setAttributeBuffer(mergeCorner, GL_FLOAT, 0, 2, 16);
            particleMergeVao->release();
            particleQuadBuffer->release();
        }
    }
    // Losing this pass is not fatal. Both pointers go back to null, which drawParticleBatchGl
    // checks, and batches that ask for merging or maximum are then drawn straight onto the target
    // with their blend mode.
    if (!mergeOk) {
        qWarning().noquote() << "Viewer particle renderer: merge pass unavailable";
        delete particleMergeVao;
        particleMergeVao = nullptr;
        delete particleMergeProgram;
        particleMergeProgram = nullptr;
    }
    particleGlReady = true;
    return true;
}

// Needs the context that owns the objects to be current. It copes with a half-built state, since
// ensureParticleGl calls it after failing midway, and every pointer is null afterwards. Clearing
// both flags lets the next ensureParticleGl start from the beginning.
void Viewer::destroyParticleGlResources()
{
    for (auto it = particleAtlas.begin(); it != particleAtlas.end(); ++it) {
        if (it->texture && it->texture->isCreated())
            it->texture->destroy();
    }
    particleAtlas.clear();
    delete particleMergeFbo;
    particleMergeFbo = nullptr;
    // The loop goes over the addresses of the members so that the members themselves, not copies,
    // are set to null.
    for (QOpenGLVertexArrayObject** vao : {&particleVao, &particleMergeVao}) {
        if (*vao && (*vao)->isCreated())
            (*vao)->destroy();
        delete *vao;
        *vao = nullptr;
    }
    for (QOpenGLBuffer** buffer : {&particleQuadBuffer, &particleInstanceBuffer}) {
        if (*buffer)
            (*buffer)->destroy();
        delete *buffer;
        *buffer = nullptr;
    }
    delete particleProgram;
    particleProgram = nullptr;
    delete particleMergeProgram;
    particleMergeProgram = nullptr;
    particleGlAttempted = false;
    particleGlReady = false;
}

// Returns the sprite sheet as a texture, uploading it on first use or when the set's serial has
// changed. The cache owns the texture, so the pointer holds only until the entry is replaced or
// the GL resources are destroyed. Null means the sheet has no image.
QOpenGLTexture* Viewer::particleAtlasTexture(const QString& ref)
{
    const ParticleSpriteSet& set = ParticleSprites::findOrDefault(ref);
    // Keyed by the ref of the set that was found, so different refs that resolve to the same set
    // share one texture.
    auto it = particleAtlas.find(set.ref);
    if (it != particleAtlas.end()) {
        if (it->serial == set.serial && it->texture && it->texture->isCreated())
            return it->texture.get();
        if (it->texture && it->texture->isCreated())
            it->texture->destroy();
        particleAtlas.erase(it);
    }
    // This format has its bytes in the order R, G, B, A on every platform, which is what the
    // upload below declares. Premultiplied colour also filters without dark or coloured fringes at
    // transparent edges.
    const QImage image = set.sheet.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return nullptr;
    auto texture = std::make_shared<QOpenGLTexture>(QOpenGLTexture::Target2D);
    texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
    texture->setSize(image.width(), image.height());
    // The number of mip levels follows from the size, so the size is set first. Format, size and
    // levels must all be settled before allocateStorage fixes them.
    texture->setMipLevels(texture->maximumMipLevels());
    texture->setMinMagFilters(QOpenGLTexture::LinearMipMapLinear, QOpenGLTexture::Linear);
    texture->setWrapMode(QOpenGLTexture::ClampToEdge);
    texture->allocateStorage();
    QOpenGLPixelTransferOptions options;
    options.setAlignment(1);
    texture->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, image.constBits(), &options);
    // The mip levels are computed from level 0, so this has to follow the upload. They are what
    // the minifying filter reads for small particles.
    texture->generateMipMaps();
    particleAtlas.insert(set.ref, ParticleAtlasEntry{texture, set.serial});
    return texture.get();
}

// Uploads the instances and draws them in one call, either straight onto the target or into an
// offscreen buffer that a second pass composites. It returns false only before native painting
// begins, so the caller can still draw the batch with the painter without getting it twice.
bool Viewer::drawParticleBatchGl(QPainter& painter, const ParticleBatch& batch,
                                 const ParticleClip& clip)
{
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->extraFunctions() || !particleGlReady)
        return false;
    QOpenGLTexture* atlas = particleAtlasTexture(batch.spriteRef);
    if (!atlas)
        return false;
    QOpenGLFunctions* f = ctx->functions();
    QOpenGLExtraFunctions* ef = ctx->extraFunctions();

    // From here to endNativePainting the GL state belongs to this code, and painter drawing calls
    // must not be mixed in.
    painter.beginNativePainting();
    const NativePaintTarget target = nativePaintTargetForPainter(painter);
    bindNativePaintTarget(target, painter);
    f->glDisable(GL_DEPTH_TEST);
    f->glEnable(GL_BLEND);
    // Read after the target is bound, because it also sets the size of the offscreen buffer and is
    // put back before compositing. The lower limit of 1 avoids an empty framebuffer and a division
    // by zero in uTexel.
    GLint viewport[4] = {0, 0, 1, 1};
    f->glGetIntegerv(GL_VIEWPORT, viewport);
    const int vw = std::max(viewport[2], 1);
    const int vh = std::max(viewport[3], 1);
    // The scene-to-NDC matrix every GL renderer uses, in the 3 x 3 form the sprite program takes.
    const QMatrix4x4 sceneToNdc4 = stampSceneToNdcMatrix(painter);
    QMatrix3x3 sceneToNdc;
    // Drops the z row and column of the 4 x 4 matrix. The translation in column 3 thus lands in
    // column 2, where the shader's vec3(p, 1.0) picks it up.
    const int picks[3] = {0, 1, 3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            sceneToNdc(r, c) = sceneToNdc4(picks[r], picks[c]);

    particleInstanceBuffer->bind();
    // Allocating again for each batch gives the buffer new contents while the vertex array keeps
    // pointing at the same buffer object. The draw call below takes its instance count from the
    // same list.
    particleInstanceBuffer->allocate(batch.instances.data(),
                                     int(batch.instances.size() * sizeof(ParticleInstance)));
    particleInstanceBuffer->release();

    // Both ways of combining need the second pass. If a batch sets both flags, merging wins, as it
    // does on the CPU path.
    const bool offscreenWanted =
        particleMergeProgram && particleMergeVao && (batch.mergeEnabled || batch.maxOverlap);
    bool offscreen = false;
    const bool merge = batch.mergeEnabled;
    if (offscreenWanted) {
        const QSize size(vw, vh);
        // The buffer is kept between batches and frames and rebuilt only when the viewport changes
        // size.
        if (particleMergeFbo && particleMergeFbo->size() != size) {
            delete particleMergeFbo;
            particleMergeFbo = nullptr;
        }
        if (!particleMergeFbo) {
            QOpenGLFramebufferObjectFormat format;
            format.setAttachment(QOpenGLFramebufferObject::NoAttachment);
            format.setSamples(0);
            format.setInternalTextureFormat(GL_RGBA8);
            particleMergeFbo = new QOpenGLFramebufferObject(size, format);
            f->glBindTexture(GL_TEXTURE_2D, particleMergeFbo->texture());
            // The merge pass samples between texels for outline and shade, hence linear filtering.
            // Clamping stops samples past one edge from wrapping round to the opposite one.
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            f->glBindTexture(GL_TEXTURE_2D, 0);
        }
        if (!particleMergeFbo->isValid()) {
            // Without a complete framebuffer the batch is still drawn, directly and with its own
            // blend mode. The next batch that needs the buffer tries to create it again.
            delete particleMergeFbo;
            particleMergeFbo = nullptr;
        } else {
            offscreen = true;
        }
    }
    if (offscreen) {
        particleMergeFbo->bind();
        f->glViewport(0, 0, vw, vh);
        f->glDisable(GL_STENCIL_TEST);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        // Merging lets alpha build up under source-over, so two soft edges of 0.3 reach 0.51 and
        // can pass a threshold of 0.5 together. Maximum keeps the larger value of each channel, so
        // two sprites at 0.6 stay at 0.6, and GL ignores the blend factors for it.
        if (merge) {
            f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            f->glBlendEquation(GL_MAX);
        }
    } else {
        particleBlendFunctions(f, batch.blendMode);
    }

    const ParticleSpriteSet& set = ParticleSprites::findOrDefault(batch.spriteRef);
    const QTransform& m = clip.sceneToCamera;
    f->glActiveTexture(GL_TEXTURE0);
    atlas->bind();
    particleProgram->bind();
    particleProgram->setUniformValue("uTex", 0);
    particleProgram->setUniformValue("uSceneToNdc", sceneToNdc);
    // The shader divides by the grid size, so neither side may be 0.
    particleProgram->setUniformValue(
        "uGrid", QVector2D(float(std::max(set.columns, 1)), float(std::max(set.rows, 1))));
    // At least 1, so that the upper limit of the frame clamp, count minus 1, does not fall below
    // 0.
    particleProgram->setUniformValue("uFrameCount",
                                     GLfloat(set.frameCount < 2 ? 1 : set.frameCount));
    particleProgram->setUniformValue("uTintMode", GLfloat(batch.tintMode));
    // Qt computes x' as m11 * x + m21 * y + dx, so these three values form the row that the shader
    // multiplies with (x, y, 1) in a dot product.
    particleProgram->setUniformValue("uClipRow0",
                                     QVector3D(float(m.m11()), float(m.m21()), float(m.dx())));
    particleProgram->setUniformValue("uClipRow1",
                                     QVector3D(float(m.m12()), float(m.m22()), float(m.dy())));
    particleProgram->setUniformValue("uClipEnabled", GLfloat(clip.enabled ? 1.0f : 0.0f));
    particleVao->bind();
    // Six vertices make the two triangles of a sprite. Instances are blended in list order, so
    // under source-over later ones cover earlier ones.
    ef->glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(batch.instances.size()));
    particleVao->release();
    particleProgram->release();
    atlas->release();

    if (offscreen) {
        // GL_MAX would otherwise stay in force for the composite below and for whatever the
        // painter draws next.
        if (!merge)
            f->glBlendEquation(GL_FUNC_ADD);
        // Back to the painter's target and its viewport. The batch's blend mode comes in only now,
        // so it acts once on the finished shape and not between the single sprites.
        bindNativePaintTarget(target, painter);
        f->glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        particleBlendFunctions(f, batch.blendMode);
        f->glActiveTexture(GL_TEXTURE0);
        f->glBindTexture(GL_TEXTURE_2D, particleMergeFbo->texture());
        particleMergeProgram->bind();
        particleMergeProgram->setUniformValue("uTex", 0);
        if (!merge) {
            // The maximum result needs no threshold or outline and is copied as it is.
            particleMergeProgram->setUniformValue("uPassthrough", GLfloat(1.0f));
        } else {
            const QTransform d = painter.deviceTransform();
            // The square root of the determinant is the mean scale from scene to device pixels. At
            // a uniform scale of 2 the determinant is 4, so an outline of width 3 becomes 6
            // pixels.
            const double scale = std::sqrt(std::abs(d.m11() * d.m22() - d.m12() * d.m21()));
            const double sx = batch.shadeOffsetX;
            const double sy = batch.shadeOffsetY;
            const QColor oc = batch.outlineColor.isValid() ? batch.outlineColor : QColor(Qt::black);
            particleMergeProgram->setUniformValue("uPassthrough", GLfloat(0.0f));
            // Turns the pixel distances of outline and shade into texture coordinates.
            particleMergeProgram->setUniformValue("uTexel", QVector2D(1.0f / vw, 1.0f / vh));
            particleMergeProgram->setUniformValue("uThreshold", GLfloat(batch.mergeThreshold));
            particleMergeProgram->setUniformValue("uSoftness", GLfloat(batch.mergeSoftness));
            particleMergeProgram->setUniformValue("uOutline", GLfloat(batch.outlineWidth * scale));
            particleMergeProgram->setUniformValue("uShade", GLfloat(batch.shadeAmount));
            // Only the linear part of the transform applies, since this is a direction and not a
            // point. y is negated because device y grows downwards and the texture's v grows
            // upwards.
            particleMergeProgram->setUniformValue("uShadeOffset",
                                                  QVector2D(float(d.m11() * sx + d.m21() * sy),
                                                            float(-(d.m12() * sx + d.m22() * sy))));
            particleMergeProgram->setUniformValue("uOutlineColor",
                                                  QVector4D(float(oc.redF()), float(oc.greenF()),
                                                            float(oc.blueF()), float(oc.alphaF())));
        }
        particleMergeVao->bind();
        f->glDrawArrays(GL_TRIANGLES, 0, 6);
        particleMergeVao->release();
        particleMergeProgram->release();
        f->glBindTexture(GL_TEXTURE_2D, 0);
    }

    painter.endNativePainting();
    // Leaves blending on with premultiplied source-over, so the batch's mode does not leak into
    // later GL drawing.
    f->glEnable(GL_BLEND);
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

// Painter version of the combining steps. A plain batch is drawn directly. Merge and maximum are
// worked out in device pixels on temporary images, which are then composited once with the batch's
// blend mode.
void Viewer::drawParticleBatchCpu(QPainter& painter, const ParticleBatch& batch)
{
    if (!batch.mergeEnabled && !batch.maxOverlap) {
        drawParticleInstancesCpu(painter, batch, batch.blendMode, 0, batch.instances.size());
        return;
    }
    QPaintDevice* device = painter.device();
    if (!device)
        return;
    const double ratio = device->devicePixelRatio() > 0.0 ? device->devicePixelRatio() : 1.0;
    const QRect deviceRect(0, 0, int(std::lround(device->width() * ratio)),
                           int(std::lround(device->height() * ratio)));
    const QTransform T = painter.deviceTransform();
    const double scale = std::sqrt(std::abs(T.m11() * T.m22() - T.m12() * T.m21()));

    if (batch.mergeEnabled) {
        // Outline radius and shade offset are given in scene units and converted here to device
        // pixels. The shade needs no sign change as in the GL path, because image rows also run
        // downwards.
        const double outlineRadius = std::max(0.0, double(batch.outlineWidth) * scale);
        const double shadeX = T.m11() * batch.shadeOffsetX + T.m21() * batch.shadeOffsetY;
        const double shadeY = T.m12() * batch.shadeOffsetX + T.m22() * batch.shadeOffsetY;
        QRectF boundsF;
        for (const ParticleInstance& p : batch.instances) {
            if (!(p.alpha > 0.002f))
                continue;
            // 1.42 is just over the square root of 2, so the box still holds a square sprite
            // turned by 45 degrees: a half size of 10 reaches 14.14 and gets 14.2.
            const double half = std::max(p.halfWidth, p.halfHeight) * scale * 1.42;
            const QPointF c = T.map(QPointF(p.x, p.y));
            boundsF |= QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half);
        }
        if (boundsF.isEmpty())
            return;
        // Outline and shade look beyond the sprites, so the layer grows by their reach plus two
        // spare pixels. With a shade of 3 and an outline of 4 that is 9 pixels on each side.
        const double grow = std::max(std::abs(shadeX), std::abs(shadeY)) + outlineRadius + 2.0;
        const QRect bounds =
            particleAlignedBox(boundsF.adjusted(-grow, -grow, grow, grow)).intersected(deviceRect);
        if (bounds.isEmpty())
            return;
        QImage layer(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            // The block ends the painter before the layer's pixels are read below.
            QPainter lp(&layer);
            // The shift comes after the device transform, so the top left corner of the bounds
            // falls on pixel (0, 0) of the layer.
            QTransform shifted = T * QTransform::fromTranslate(-bounds.left(), -bounds.top());
            lp.setTransform(shifted);
            // Blend mode 0 inside the layer, since the batch's own mode belongs to the final
            // composite.
            drawParticleInstancesCpu(lp, batch, 0, 0, batch.instances.size());
        }
        // The same edges as cover() in the merge shader, including the small addition that keeps
        // them apart at softness 0.
        const double lower = batch.mergeThreshold - batch.mergeSoftness;
        const double upper = batch.mergeThreshold + batch.mergeSoftness + 0.0001;
        const int w = layer.width();
        const int h = layer.height();
        std::vector<double> coverage(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            for (int x = 0; x < w; ++x)
                coverage[std::size_t(y) * w + x] =
                    particleSmoothCoverage(qAlpha(line[x]), lower, upper);
        }
        // Pixels outside the layer count as empty, so outline and shade lookups may step over the
        // border.
        auto coverAt = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h)
                return 0.0;
            return coverage[std::size_t(y) * w + x];
        };
        // The shader's two rings of sample points, rounded to whole pixels. At radius 4 the first
        // two points of the outer ring are (4, 0) and (3, 2). Without an outline the list stays
        // empty and the search below is skipped.
        std::vector<QPoint> offsets;
        if (outlineRadius > 0.0) {
            for (int i = 0; i < 12; ++i) {
                const double a = 2.0 * M_PI * i / 12.0;
                offsets.emplace_back(particleRoundHalfAway(std::cos(a) * outlineRadius),
                                     particleRoundHalfAway(std::sin(a) * outlineRadius));
            }
            for (int i = 0; i < 8; ++i) {
                const double a = 2.0 * M_PI * (i + 0.5) / 8.0;
                offsets.emplace_back(particleRoundHalfAway(std::cos(a) * outlineRadius * 0.5),
                                     particleRoundHalfAway(std::sin(a) * outlineRadius * 0.5));
            }
        }
        const QPoint shade(particleRoundHalfAway(shadeX), particleRoundHalfAway(shadeY));
        const QColor oc = batch.outlineColor.isValid() ? batch.outlineColor : QColor(Qt::black);
        const double oa = oc.alphaF();
        const double orr = oc.redF() * oa;
        const double og = oc.greenF() * oa;
        const double ob = oc.blueF() * oa;
        QImage out(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const double fill = coverage[std::size_t(y) * w + x];
                double outline = 0.0;
                // Under a full fill the outline has weight 0, so the search is needed only for
                // partly covered pixels. It can stop as soon as coverage reaches 1.
                if (fill < 1.0 && !offsets.empty()) {
                    outline = fill;
                    for (const QPoint& o : offsets) {
                        outline = std::max(outline, coverAt(x + o.x(), y + o.y()));
                        if (outline >= 1.0)
                            break;
                    }
                }
                const int a = qAlpha(src[x]);
                double r = 0.0, g = 0.0, b = 0.0;
                if (a > 0 && fill > 0.0) {
                    // Dividing a premultiplied channel by alpha gives the plain colour from 0 to
                    // 1, which the fill then weights again. A pixel without alpha stays black.
                    r = qRed(src[x]) / double(a);
                    g = qGreen(src[x]) / double(a);
                    b = qBlue(src[x]) / double(a);
                }
                if (batch.shadeAmount > 0.0f) {
                    // Looks up the shape at the shade offset. Where that point lies outside the
                    // shape, lit is 0 and the colour is darkened by the full amount: a shade of
                    // 0.3 leaves 0.7 of it.
                    const double lit = coverAt(x + shade.x(), y + shade.y());
                    const double k = 1.0 - batch.shadeAmount * (1.0 - lit);
                    r *= k;
                    g *= k;
                    b *= k;
                }
                // The outline takes what the fill leaves. With a fill of 0.25, an outline of 1 and
                // an opaque outline colour, the weight is 0.75 and the alpha comes to 1.
                const double wgt = (1.0 - fill) * outline;
                auto byte = [](double v) { return std::clamp(int(v * 255.0 + 0.5), 0, 255); };
                dst[x] = qRgba(byte(r * fill + orr * wgt), byte(g * fill + og * wgt),
                               byte(b * fill + ob * wgt), byte(fill + oa * wgt));
            }
        }
        particleCompositeDeviceImage(painter, out, bounds, ratio, batch.blendMode);
        return;
    }

    // Maximum combining: each instance alone in a scratch box, then per channel the larger.
    std::vector<QRect> boxes(batch.instances.size());
    // Boxes start empty, and invisible or off-device instances keep or get an empty one, which the
    // drawing loop skips.
    QRect united;
    for (std::size_t i = 0; i < batch.instances.size(); ++i) {
        const ParticleInstance& p = batch.instances[i];
        if (!particleInstanceVisible(p))
            continue;
        // Half the diagonal holds the sprite at any rotation, and the extra pixel leaves room for
        // the smoothed edge. Half sizes of 3 and 4 at scale 2 give 5 * 2 + 1 = 11.
        const double half = std::hypot(p.halfWidth, p.halfHeight) * scale + 1.0;
        const QPointF c = T.map(QPointF(p.x, p.y));
        boxes[i] = particleAlignedBox(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half))
                       .intersected(deviceRect);
        united |= boxes[i];
    }
    if (united.isEmpty())
        return;
    QImage accumulation(united.size(), QImage::Format_ARGB32_Premultiplied);
    accumulation.fill(Qt::transparent);
    QImage scratch;
    for (std::size_t i = 0; i < batch.instances.size(); ++i) {
        const QRect box = boxes[i];
        if (box.isEmpty())
            continue;
        // The scratch image only grows, so it is reused for most sizes of box without a new
        // allocation. Its contents are undefined when new and left over when reused, which is why
        // the box is cleared below.
        if (scratch.width() < box.width() || scratch.height() < box.height())
            scratch = QImage(std::max(scratch.width(), box.width()),
                             std::max(scratch.height(), box.height()),
                             QImage::Format_ARGB32_Premultiplied);
        {
            QPainter sp(&scratch);
            // Source mode writes the transparent pixels. Under source-over a transparent fill
            // would change nothing and the previous sprite would remain.
            sp.setCompositionMode(QPainter::CompositionMode_Source);
            sp.fillRect(QRect(QPoint(0, 0), box.size()), Qt::transparent);
            sp.setCompositionMode(QPainter::CompositionMode_SourceOver);
            // Set before the transform, so the clip is in scratch pixels. Nothing is drawn outside
            // the part that is cleared and read.
            sp.setClipRect(QRect(QPoint(0, 0), box.size()));
            sp.setTransform(T * QTransform::fromTranslate(-box.left(), -box.top()));
            drawParticleInstancesCpu(sp, batch, 0, i, i + 1);
        }
        for (int y = 0; y < box.height(); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            auto* acc =
                reinterpret_cast<QRgb*>(accumulation.scanLine(box.top() - united.top() + y));
            const int dx = box.left() - united.left();
            for (int x = 0; x < box.width(); ++x) {
                const QRgb v = s[x];
                // A fully transparent pixel cannot raise any maximum.
                if (v == 0)
                    continue;
                const QRgb a = acc[dx + x];
                // Taking the maximum of premultiplied channels keeps the result valid: each colour
                // value is no larger than its own alpha, and so no larger than the greater of the
                // two alphas.
                acc[dx + x] = qRgba(std::max(qRed(v), qRed(a)), std::max(qGreen(v), qGreen(a)),
                                    std::max(qBlue(v), qBlue(a)), std::max(qAlpha(v), qAlpha(a)));
            }
        }
    }
    particleCompositeDeviceImage(painter, accumulation, united, ratio, batch.blendMode);
}

namespace {

// The emitters of one layer slot, in stack order.
std::vector<SceneFx> particleSlotEmitters(const std::vector<SceneFx>& emitters, int placement,
                                          int layerIndex, int layerCount)
{
    std::vector<SceneFx> chosen;
    for (const SceneFx& fx : emitters) {
        // Out of range placements fall to the nearest valid one, so an emitter always belongs to
        // exactly one placement.
        const int place = std::clamp(fx.particleRenderPlacement, 0, 2);
        if (place != placement)
            continue;
        // A negative index stands for a call without a layer, and placement 1 is tied to a layer,
        // so it yields nothing here.
        if (layerIndex < 0) {
            if (place == 1)
                continue;
        } else if (place == 1) {
            // A layer number past the end is moved to the last layer: with three layers, 7 becomes
            // 2. The emitter thus stays visible when its layer number no longer exists.
            const int layer = std::clamp(fx.particleRenderLayer, 0, std::max(0, layerCount - 1));
            if (layer != layerIndex)
                continue;
        }
        chosen.push_back(fx);
    }
    return chosen;
}

} // namespace

static bool drawSceneParticlesWith(Viewer& viewer, QPainter& painter,
                                   const DisplayPropKeyframe& keys, int frame, int placement,
                                   int layerIndex, const std::vector<SceneFx>* stack,
                                   bool clipToCamera)
{
    // Without a director the rate falls back to 12 and the layer count to 0. A rate below 1 is
    // raised to 1 before it reaches the simulation.
    Director* d = viewer.director;
    const int fps = d ? std::max(1, d->fps) : 12;
    std::vector<SceneFx> emitters;
    // A given stack replaces the keyframe's list and skips its enabled and type checks. Only the
    // choice by slot still applies to it.
    if (stack) {
        emitters = *stack;
    } else {
        // One enabled effect in range, of whatever type, is enough to open the list. The loop then
        // takes every enabled emitter, including those not in range themselves, and leaves the
        // rest to the simulation.
        const bool anyActive =
            std::any_of(keys.sceneFx.begin(), keys.sceneFx.end(),
                        [](const SceneFx& fx) { return fx.enabled && fx.inRange; });
        if (anyActive) {
            for (const SceneFx& fx : keys.sceneFx)
                if (fx.enabled && isSceneFxEmitterType(fx.type))
                    emitters.push_back(fx);
        }
    }
    const int layerCount = d ? static_cast<int>(d->layers.size()) : 0;
    std::vector<ParticleBatch> batches;
    for (const SceneFx& fx : particleSlotEmitters(emitters, placement, layerIndex, layerCount))
        ParticleSim::appendEmitterBatches(fx, frame, viewer.sceneWidth(), viewer.sceneHeight(),
                                          double(fps), batches);
    // Leaves before the painter is touched. The return value tells the caller whether this slot
    // had batches to draw.
    if (batches.empty())
        return false;
    painter.save();
    viewer.setPainterTransform(painter, false);
    if (clipToCamera) {
        const QRectF camera = viewer.cameraRect();
        // The clip rectangle is set while the painter is rotated about the camera's centre, and Qt
        // keeps it in those coordinates. The scene transform is then set again so that the
        // particles themselves are not rotated.
        if (viewer.cameraRotation != 0.0) {
            const QPointF centre = camera.center();
            painter.translate(centre);
            painter.rotate(viewer.cameraRotation);
            painter.translate(-centre);
            painter.setClipRect(camera);
            viewer.setPainterTransform(painter, false);
        } else {
            painter.setClipRect(camera);
        }
    }
    // The flag is up only during the draw, and its earlier value comes back afterwards instead of
    // a plain false, so an enclosing pass is not cut short.
    const bool savedPass = viewer.sceneParticlePass;
    viewer.sceneParticlePass = true;
    // The GL path clips in its shader from this value and the painter path uses the clip rectangle
    // set above. Both come from the same flag, so they cut to the same camera.
    viewer.drawParticleBatches(painter, batches, viewer.particleCameraClip(clipToCamera));
    viewer.sceneParticlePass = savedPass;
    painter.restore();
    return true;
}

bool Viewer::drawSceneParticles(QPainter& painter, const DisplayPropKeyframe& keys, int frame,
                                int placement, int layerIndex, const std::vector<SceneFx>* stack)
{
    // While editing, particles outside the camera stay visible. Playback and the two previews cut
    // them at the camera's edge.
    const bool clip = paintPlaying || cameraPreviewShown || previewFrameShown;
    return drawSceneParticlesWith(*this, painter, keys, frame, placement, layerIndex, stack, clip);
}

// Same drawing as drawSceneParticles, but the camera clip is always on, whatever the viewer is
// showing at the moment.
bool Viewer::drawSceneParticlesOnImage(QPainter& painter, const DisplayPropKeyframe& keys,
                                       int frame, int placement, int layerIndex,
                                       const std::vector<SceneFx>* stack)
{
    return drawSceneParticlesWith(*this, painter, keys, frame, placement, layerIndex, stack, true);
}
