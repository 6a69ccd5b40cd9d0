// The stamp renderer: a stamp entry (anchors and a parameter block, or finished placements) drawn
// as GPU-expanded anchors, instanced billboards or CPU-expanded quads, each stroke's records kept
// so that an unchanged stroke only re-uploads them; and its painter form.
#include "viewer/viewer.h"

#include "drawing/stamp_placement_entry.h"
#include "platform/content_signature.h"
#include "textures/brush_textures.h"
#include "viewer/group_warp_gl.h"

#include <QDebug>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>

#include <cmath>

namespace {

// Two triangles over the square -1..1, v = 0 on the side of negative y.
constexpr float kStampCorners[24] = {-1, -1, 0, 0, 1,  -1, 1, 0, 1, 1, 1, 1,
                                     -1, -1, 0, 0, -1, 1,  0, 1, 1, 1, 1, 1};

// A flip mirrors the tip inside its quad: only the texture coordinate turns (the corner stays),
// as the legacy corners and the painter do. The bodies are written once; stampShaderText gives
// their GLSL 1.50 and 1.20 forms, which differ only in the storage words, the texture call and
// the fragment output.
const char* const kStampInstancedVertexBody = R"GLSL(
ATTRIBUTE vec2 aCorner;
ATTRIBUTE vec2 aCornerUV;
ATTRIBUTE vec4 aInst0;
ATTRIBUTE vec4 aInst1;
ATTRIBUTE vec4 aInstColor;
uniform mat4 uSceneToNdc;
uniform int uShapeVariantCount;
VARYING_OUT vec2 vUV;
VARYING_OUT vec4 vColor;
void main() {
    float c = cos(aInst1.x);
    float s = sin(aInst1.x);
    vec2 corner = aCorner;
    vec2 uv = aCornerUV;
    if (aInst1.y > 0.5)
        uv.x = 1.0 - uv.x;
    if (aInst1.z > 0.5)
        uv.y = 1.0 - uv.y;
    if (uShapeVariantCount > 1)
        uv.x = (uv.x + aInst1.w) / float(uShapeVariantCount);
    vec2 h = aInst0.zw;
    vec2 world = aInst0.xy + vec2(corner.x * h.x * c - corner.y * h.y * s,
                                  corner.x * h.x * s + corner.y * h.y * c);
    gl_Position = uSceneToNdc * vec4(world, 0.0, 1.0);
    vUV = uv;
    vColor = aInstColor;
}
)GLSL";

// Draws vertices that uploadStampLegacyVertices has already finished: turn, flip and shape cell
// are all inside aPos and aUV, so this stage just projects scene coordinates. A change to the
// 8-float vertex layout must be made here, in the upload and in setupStampLegacyGlObjects
// together.
const char* const kStampLegacyVertexBody = R"GLSL(
ATTRIBUTE vec2 aPos;
ATTRIBUTE vec2 aUV;
ATTRIBUTE vec4 aColor;
uniform mat4 uSceneToNdc;
VARYING_OUT vec2 vUV;
VARYING_OUT vec4 vColor;
void main() {
    gl_Position = uSceneToNdc * vec4(aPos, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)GLSL";

// The tip texture gives coverage through its alpha alone; its own colour is ignored. The output is
// premultiplied, which the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blend in drawStampsGl relies on. With
// red 0.8, vertex alpha 0.5 and tip alpha 0.5, a is 0.25 and the written red is 0.2. Writing plain
// vColor.rgb would make soft edges far too bright.
const char* const kStampFragmentBody = R"GLSL(
VARYING_IN vec2 vUV;
VARYING_IN vec4 vColor;
uniform sampler2D uTipTex;
FRAGMENT_OUTPUT_DECLARATION
void main() {
    float a = vColor.a * SAMPLE(uTipTex, vUV).a;
    FRAGMENT_OUTPUT = vec4(vColor.rgb * a, a);
}
)GLSL";

// Fills in the placeholder words of a shader body by plain, case-sensitive text replacement. A
// body must therefore not use these capital words for anything else; the lower-case sampler2D is
// left alone. The version line goes in front last, because GLSL accepts nothing but blanks and
// comments before it.
QByteArray stampShaderText(const char* body, bool glsl150)
{
    QByteArray text(body);
    if (glsl150) {
        text.replace("ATTRIBUTE", "in");
        text.replace("VARYING_OUT", "out");
        text.replace("VARYING_IN", "in");
        // The longer word has to go first, since FRAGMENT_OUTPUT is its beginning. In the other
        // order the declaration would turn into fragColor_DECLARATION and the shader would not
        // compile.
        text.replace("FRAGMENT_OUTPUT_DECLARATION", "out vec4 fragColor;");
        text.replace("FRAGMENT_OUTPUT", "fragColor");
        text.replace("SAMPLE(", "texture(");
        return QByteArray("#version 150\n") + text;
    }
    text.replace("ATTRIBUTE", "attribute");
    text.replace("VARYING_OUT", "varying");
    text.replace("VARYING_IN", "varying");
    // GLSL 1.20 writes to the built-in gl_FragColor, which needs no declaration, so the
    // placeholder just disappears.
    text.replace("FRAGMENT_OUTPUT_DECLARATION", "");
    text.replace("FRAGMENT_OUTPUT", "gl_FragColor");
    text.replace("SAMPLE(", "texture2D(");
    return QByteArray("#version 120\n") + text;
}

// The anchor vertex stage: the same random draws and rules as StampBrushGpu's expansion.
const char* const kStampAnchorVertexBody150 = R"GLSL(
in vec2 aCorner;
in vec2 aCornerUV;
in vec4 aAnchor0;
in vec4 aAnchor1;
uniform mat4 uSceneToNdc;
uniform int uBrushIndex;
uniform int uFigId;
uniform int uStampRngSeed;
uniform int uLeafCount;
uniform int uCountPerStep;
uniform int uShapeVariantCount;
uniform int uPaletteSize;
uniform int uHueSteps;
uniform int uLitSteps;
uniform int uSatSteps;
uniform int uOrientMode;
uniform int uScatterSym;
uniform int uDoFlipX;
uniform int uDoFlipY;
uniform float uAngJitter;
uniform float uAngOffset;
uniform float uSclJitter;
uniform float uScatterAmt;
uniform float uAlphaJitter;
uniform float uAspectRatio;
uniform float uEndFade;
uniform float uSizeMul;
uniform vec4 uBaseColor;
uniform vec4 uPalette[64];
uniform float uLeafData[192];
out vec2 vUV;
out vec4 vColor;
out float vWarpFraction;

float stampRandArc(float index, uint stream) {
    int k = int(index + 0.5);
    uint v = (uint(k) * 374761393u) ^ (uint(uFigId) * 1274126177u) ^
             (uint(uBrushIndex) * 2246822519u) ^ stream ^ (uint(uStampRngSeed) * 85152471u);
    v ^= v >> 13u;
    v *= 1274126177u;
    v ^= v >> 16u;
    return float(v & 0xFFFFFFu) / 16777216.0;
}

vec4 pickPalette(float rh, float rl, float rs) {
    int h = clamp(int(rh * float(uHueSteps)), 0, max(uHueSteps - 1, 0));
    int l = clamp(int(rl * float(uLitSteps)), 0, max(uLitSteps - 1, 0));
    int s = clamp(int(rs * float(uSatSteps)), 0, max(uSatSteps - 1, 0));
    int idx = clamp(h * uLitSteps * uSatSteps + l * uSatSteps + s, 0, max(uPaletteSize - 1, 0));
    return uPalette[idx];
}

void main() {
    int leafCount = max(uLeafCount, 1);
    int leafIndex = gl_InstanceID - (gl_InstanceID / leafCount) * leafCount;
    vec2 p = aAnchor0.xy;
    float D = aAnchor0.z;
    float T = aAnchor0.w;
    float n = aAnchor1.x;
    float q = aAnchor1.y;
    float f = aAnchor1.z;
    if (uScatterAmt > 0.0) {
        float r = stampRandArc(n, 0x5CA77E41u);
        float offset = uScatterSym > 0 ? (2.0 * r - 1.0) * uScatterAmt * D : r * uScatterAmt * D;
        float phi = radians(T + 90.0);
        p += vec2(cos(phi), -sin(phi)) * offset;
    }
    float rAngle = stampRandArc(n, 0xA1B2C3u);
    float rScale = stampRandArc(n, 0xD4E5F6u);
    float rAlpha = stampRandArc(n, 0x2B3C4D5Eu);
    float rFlipX = stampRandArc(n, 0x6A09E667u);
    float rFlipY = stampRandArc(n, 0x9E3779B9u);
    float extra = (2.0 * rAngle - 1.0) * uAngJitter;
    float scale = (1.0 - uSclJitter * 0.5) + rScale * uSclJitter;
    float S = D * scale * uSizeMul;
    float A = extra + uAngOffset;
    if (uOrientMode == 1)
        A = T + extra + uAngOffset;
    else if (uOrientMode == 2)
        A = T + uAngOffset;
    float alphaScale = max(0.0, 1.0 - uAlphaJitter * rAlpha);
    bool flipX = uDoFlipX > 0 && rFlipX < 0.5;
    bool flipY = uDoFlipY > 0 && rFlipY < 0.5;
    float fade = 1.0;
    if (uEndFade > 0.0) {
        float t = min(min(1.0, f / uEndFade), min(1.0, (1.0 - f) / uEndFade));
        fade = t * t * (3.0 - 2.0 * t);
    }
    vec2 pp = p;
    if (uCountPerStep > 1)
        pp += vec2((2.0 * stampRandArc(q, 0xAA11BB22u) - 1.0) * 0.15 * D,
                   (2.0 * stampRandArc(q, 0xCC33DD44u) - 1.0) * 0.15 * D);
    vec2 centre;
    float hx;
    float hy;
    float finalAngle;
    vec4 colour;
    if (leafCount > 1) {
        uint b = 0xBEEF0000u + uint(leafIndex) * 0x9E37u;
        float m = float(int(q + 0.5) * leafCount + leafIndex);
        vec4 lc = pickPalette(stampRandArc(m, b), stampRandArc(m, b ^ 0xFF13u),
                              stampRandArc(m, b ^ 0x44A2u));
        int at = leafIndex * 6;
        float ar = radians(A);
        vec2 o = vec2(uLeafData[at], uLeafData[at + 1]) * S;
        centre = pp + vec2(o.x * cos(ar) - o.y * sin(ar), o.x * sin(ar) + o.y * cos(ar));
        hx = 0.5 * (S * 0.36 * uLeafData[at + 4]);
        hy = hx;
        finalAngle = A + uLeafData[at + 2];
        colour = vec4(lc.rgb, lc.a * uLeafData[at + 5] * fade);
    } else {
        vec4 pc = pickPalette(stampRandArc(q, 0xC7D8E9u), stampRandArc(q, 0xF0E1D2u),
                              stampRandArc(q, 0x1A2B3C4Du));
        centre = pp;
        hx = 0.5 * S * uAspectRatio;
        hy = 0.5 * S;
        finalAngle = A;
        colour = vec4(pc.rgb, pc.a * alphaScale * fade);
    }
    vWarpFraction = 0.0;
    if (uWarpActive != 0)
        vWarpFraction = mapGroupWarpFrame(centre).fraction;
    warpStampBillboard(centre, finalAngle, hx, hy, S);
    float th = radians(-finalAngle);
    float c = cos(th);
    float s = sin(th);
    vec2 corner = aCorner;
    vec2 uv = aCornerUV;
    if (flipX)
        uv.x = 1.0 - uv.x;
    if (flipY)
        uv.y = 1.0 - uv.y;
    if (uShapeVariantCount > 1) {
        int vi = int(stampRandArc(q, 0x5CA7E701u) * float(uShapeVariantCount));
        vi = vi - (vi / uShapeVariantCount) * uShapeVariantCount;
        uv.x = (uv.x + float(vi)) / float(uShapeVariantCount);
    }
    vec2 world = centre + vec2(corner.x * hx * c - corner.y * hy * s,
                               corner.x * hx * s + corner.y * hy * c);
    gl_Position = uSceneToNdc * vec4(world, 0.0, 1.0);
    vUV = uv;
    vColor = colour;
}
)GLSL";

// Unlike the shared fragment body this one also carries the warp fraction for the slab test. The
// vertex stage takes that fraction from the stamp's centre before bending, so all six vertices
// hand over the same value and it stays constant across the stamp instead of varying from edge to
// edge.
const char* const kStampAnchorFragmentBody150 = R"GLSL(
in vec2 vUV;
in vec4 vColor;
in float vWarpFraction;
uniform sampler2D uTipTex;
out vec4 fragColor;
void main() {
    groupWarpSlabDiscard(vWarpFraction);
    float a = vColor.a * texture(uTipTex, vUV).a;
    fragColor = vec4(vColor.rgb * a, a);
}
)GLSL";

// Stops at the first step that fails, so link is reached only after both sources were accepted.
// The cacheable form lets Qt take a program binary from its disk cache and put off compiling until
// link, so a compile error may first show in the result of link.
bool linkStampPair(QOpenGLShaderProgram& program, const QByteArray& vertex,
                   const QByteArray& fragment)
{
    return program.addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, vertex) &&
           program.addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, fragment) &&
           program.link();
}

// Per-thread scratch, reused by every call.
thread_local std::vector<StampPlacement> stampExpandedScratch;
// This has to be a second vector: the stamps to be bent may themselves lie in
// stampExpandedScratch, and drawStampsGl clears this one while it still reads from the other.
// Pointers into either vector hold only until the next call that refills it on the same thread.
thread_local std::vector<StampPlacement> stampWarpedScratch;

// Takes the pointer by reference so that the member itself becomes null. The setup methods create
// an object only where its member is null, and drawStampsGl tests the same members when it picks a
// path. A null pointer may be passed.
template <typename T> void deleteStampObject(T*& object)
{
    delete object;
    object = nullptr;
}

} // namespace

// Names the slot of stampGlCache that holds one stroke's records. The high half is exactly the
// figure id, so two figures can never share a slot; a coincidence is possible only among the
// segments, flags and brushes of one figure, and the comparisons in drawStampsGl then see
// different content.
quint64 Viewer::stampGlCacheKey(int figureId, int segmentId, int warpFlag, int brushIndex)
{
    // Figure in the high half, then the segment, the warp flag and the brush folded into the
    // low half; a coincidence only costs a rebuild.
    const quint64 low = (quint64(quint32(segmentId)) * 0x9E3779B1ull) ^
                        (quint64(quint32(warpFlag) & 0xFFFFu) << 16) ^
                        (quint64(quint32(brushIndex)) * 0x85EBCA6Bull);
    // The casts through quint32 stop a negative id from spreading its sign into the other half: -1
    // becomes 0xFFFFFFFF. The mask drops whatever the multiplications carried beyond 32 bits,
    // which would otherwise disturb the figure's half.
    return (quint64(quint32(figureId)) << 32) ^ (low & 0xFFFFFFFFull);
}

// drawStampsGl opens native painting for the first stroke and returns with it still open, so that
// a run of strokes pays for it once. QPainter must not draw in between, so the run has to be
// closed before ordinary painting goes on.
void Viewer::closeStampNativePainting(QPainter& painter)
{
    endStampNativePainting(painter);
    stampNativePaintingBrush = -1;
}

// Drops the GL objects together with the two flags that announce them, so no path can be picked
// whose objects are gone. The records in stampGlCache are plain floats and stay usable with newly
// built buffers. stampProgramsTried is not touched, and while it is set ensureStampPrograms does
// not build again.
void Viewer::destroyStampGlObjects()
{
    deleteStampObject(stampProgram);
    deleteStampObject(stampAnchorProgram);
    deleteStampObject(stampVao);
    deleteStampObject(stampAnchorVao);
    deleteStampObject(stampCornerBuffer);
    deleteStampObject(stampInstanceBuffer);
    deleteStampObject(stampAnchorBuffer);
    deleteStampObject(stampLegacyBuffer);
    stampInstancedSupported = false;
    stampGpuAnchorsSupported = false;
}

// Builds from the best form down: instanced with GLSL 1.50, instanced with 1.20, then the
// CPU-expanded quads in the same two versions. The first pair that links and whose buffers can be
// set up wins. GPU anchors come on top of the instanced form, never beside the quads. Passing
// false for instancedAllowed goes straight to the quads. With no current context everything is
// left destroyed.
void Viewer::buildStampPrograms(bool instancedAllowed)
{
    destroyStampGlObjects();
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return;
    const struct
    {
        const char* vertex;
        bool glsl150;
        const char* version;
    } instanced[] = {{kStampInstancedVertexBody, true, "150"},
                     {kStampInstancedVertexBody, false, "120"}},
      legacy[] = {{kStampLegacyVertexBody, true, "150"}, {kStampLegacyVertexBody, false, "120"}};
    // Tries one pair and leaves stampProgram null on each failure, so the next candidate starts
    // clean and the check after the loops can tell whether any succeeded. A vertex array made by
    // an earlier attempt is kept and used again.
    const auto tryPair = [&](const auto& pair, bool isInstanced) {
        auto* program = new QOpenGLShaderProgram();
        if (!linkStampPair(*program, stampShaderText(pair.vertex, pair.glsl150),
                           stampShaderText(kStampFragmentBody, pair.glsl150))) {
            delete program;
            return false;
        }
        // The member must be set before the setup call, because the setup methods read
        // stampProgram to find the attribute locations.
        stampProgram = program;
        if (!stampVao) {
            stampVao = new QOpenGLVertexArrayObject();
            // If the vertex array cannot be created the candidate fails even though its shaders
            // linked, since both setup methods record their attributes in it.
            if (!stampVao->create()) {
                deleteStampObject(stampVao);
                deleteStampObject(stampProgram);
                return false;
            }
        }
        const bool ok = isInstanced ? setupStampInstancedGlObjects() : setupStampLegacyGlObjects();
        if (!ok) {
            deleteStampObject(stampProgram);
            return false;
        }
        return true;
    };
    if (instancedAllowed) {
        for (const auto& pair : instanced) {
            if (tryPair(pair, true)) {
                stampInstancedSupported = true;
                qDebug().noquote()
                    << QStringLiteral("Viewer stamp renderer: instanced billboards (GLSL %1)")
                           .arg(QLatin1String(pair.version));
                break;
            }
        }
    }
    if (!stampInstancedSupported) {
        for (const auto& pair : legacy) {
            if (tryPair(pair, false)) {
                qDebug().noquote()
                    << QStringLiteral("Viewer stamp renderer: legacy CPU-expanded quads (GLSL %1)")
                           .arg(QLatin1String(pair.version));
                break;
            }
        }
    }
    // Without a program drawStampsGl finds no path and returns false, so this warning does not
    // stop the rest of the viewer.
    if (!stampProgram) {
        qWarning().noquote() << "Viewer stamp renderer: init failed";
        return;
    }
    // The anchor stage draws the same corner buffer that the instanced setup filled, so it cannot
    // exist without the instanced form.
    if (!stampInstancedSupported || !stampCornerBuffer)
        return;
    // The anchor stage needs unsigned integer arithmetic, which GLSL 1.20 lacks: without 1.50
    // the anchors are expanded on the CPU and drawn as instances.
    stampAnchorProgram = new QOpenGLShaderProgram();
    // The warp library must come before the body, which calls mapGroupWarpFrame and
    // warpStampBillboard and reads uWarpActive: GLSL needs a name declared above its first use.
    // The bodies carry no version line of their own, so there is just the one at the top.
    const QByteArray vertex =
        QByteArray("#version 150\n") + GroupWarpGl::glslLibrary150() + kStampAnchorVertexBody150;
    const QByteArray fragment = QByteArray("#version 150\n") + GroupWarpGl::glslSlabFragment150() +
                                kStampAnchorFragmentBody150;
    // The order matters: the setup asks the program for its attribute locations, and those exist
    // only after a successful link.
    if (linkStampPair(*stampAnchorProgram, vertex, fragment) && setupStampGpuAnchorGlObjects()) {
        stampGpuAnchorsSupported = true;
        qDebug().noquote() << "Viewer stamp renderer: GPU anchor placement (GLSL 150)";
    } else {
        // A failure here costs only the anchor path. The instanced program stays in place, and
        // drawStampsGl then expands the anchors on the CPU for it.
        deleteStampObject(stampAnchorProgram);
        deleteStampObject(stampAnchorVao);
        stampGpuAnchorsSupported = false;
    }
}

// Builds on first use, and only while the widget's own context is current, because vertex arrays
// belong to one context and are not shared with others. A call under another context leaves
// stampProgramsTried unset, so a later call under the right one can still build.
void Viewer::ensureStampPrograms()
{
    if (stampProgram || stampProgramsTried || !context() ||
        QOpenGLContext::currentContext() != context())
        return;
    // Set before the build, so that a failed build is not repeated, with all its shader linking
    // and its warning, at every stroke drawn.
    stampProgramsTried = true;
    buildStampPrograms();
}

// Creates the buffers once and records in stampVao how the shader reads them, so a draw needs only
// to bind the vertex array. Two rates are mixed: the corner buffer advances per vertex, the
// instance buffer per stamp. Returns false if any of the five attributes is missing, and then
// enables none of them.
bool Viewer::setupStampInstancedGlObjects()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!stampVao || !stampVao->isCreated() || !stampProgram || !context ||
        !context->extraFunctions())
        return false;
    QOpenGLExtraFunctions* f = context->extraFunctions();
    if (!stampCornerBuffer) {
        stampCornerBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        if (!stampCornerBuffer->create()) {
            deleteStampObject(stampCornerBuffer);
            return false;
        }
        stampCornerBuffer->setUsagePattern(QOpenGLBuffer::StaticDraw);
        stampCornerBuffer->bind();
        // The six corners never change, so they are uploaded once here and shared with the anchor
        // path.
        stampCornerBuffer->allocate(kStampCorners, int(sizeof(kStampCorners)));
        stampCornerBuffer->release();
    }
    if (!stampInstanceBuffer) {
        stampInstanceBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        if (!stampInstanceBuffer->create()) {
            deleteStampObject(stampInstanceBuffer);
            return false;
        }
        stampInstanceBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    }
    // The vertex array has to be bound before any attribute call, since it is what stores the
    // enabled arrays, pointers and divisors.
    stampVao->bind();
    stampProgram->bind();
    const int corner = stampProgram->attributeLocation("aCorner");
    const int cornerUv = stampProgram->attributeLocation("aCornerUV");
    const int inst0 = stampProgram->attributeLocation("aInst0");
    const int inst1 = stampProgram->attributeLocation("aInst1");
    const int colour = stampProgram->attributeLocation("aInstColor");
    const bool ok = corner >= 0 && cornerUv >= 0 && inst0 >= 0 && inst1 >= 0 && colour >= 0;
    if (ok) {
        // setAttributeBuffer ties an attribute to the buffer bound at that moment, so each bind
        // must stand before its attributes. A corner takes 16 bytes: x and y at 0, u and v at 8.
        stampCornerBuffer->bind();
        stampProgram->enableAttributeArray(corner);
        stampProgram->setAttributeBuffer(corner, GL_FLOAT, 0, 2, 16);
        stampProgram->enableAttributeArray(cornerUv);
        stampProgram->setAttributeBuffer(cornerUv, GL_FLOAT, 8, 2, 16);
        f->glVertexAttribDivisor(GLuint(corner), 0);
        f->glVertexAttribDivisor(GLuint(cornerUv), 0);
        stampInstanceBuffer->bind();
        // One stamp is 12 floats, 48 bytes: centre and half sizes at 0, angle, flips and cell at
        // 16, colour at 32. The divisor 1 moves on by one record per instance, so all six corners
        // read the same stamp. uploadStampInstances must write in this order.
        for (const auto& [location, offset] :
             {std::pair{inst0, 0}, std::pair{inst1, 16}, std::pair{colour, 32}}) {
            stampProgram->enableAttributeArray(location);
            stampProgram->setAttributeBuffer(location, GL_FLOAT, offset, 4, 48);
            f->glVertexAttribDivisor(GLuint(location), 1);
        }
        // Unbinding the buffer does not undo the pointers, which the vertex array keeps. Later
        // allocate calls refill the same buffer object, so they stay valid for every upload.
        stampInstanceBuffer->release();
    }
    stampProgram->release();
    stampVao->release();
    return ok;
}

// The anchor counterpart of the instanced setup, with its own vertex array because the locations
// and strides differ. It needs the corner buffer to exist already, hence its place after the
// instanced setup in buildStampPrograms.
bool Viewer::setupStampGpuAnchorGlObjects()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!stampAnchorProgram || !stampAnchorProgram->isLinked() || !context ||
        !context->extraFunctions() || !stampCornerBuffer || !stampCornerBuffer->isCreated())
        return false;
    QOpenGLExtraFunctions* f = context->extraFunctions();
    if (!stampAnchorVao) {
        stampAnchorVao = new QOpenGLVertexArrayObject();
        if (!stampAnchorVao->create()) {
            deleteStampObject(stampAnchorVao);
            return false;
        }
    }
    if (!stampAnchorBuffer) {
        stampAnchorBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        if (!stampAnchorBuffer->create()) {
            deleteStampObject(stampAnchorBuffer);
            return false;
        }
        stampAnchorBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    }
    stampAnchorVao->bind();
    stampAnchorProgram->bind();
    const int corner = stampAnchorProgram->attributeLocation("aCorner");
    const int cornerUv = stampAnchorProgram->attributeLocation("aCornerUV");
    const int anchor0 = stampAnchorProgram->attributeLocation("aAnchor0");
    const int anchor1 = stampAnchorProgram->attributeLocation("aAnchor1");
    const bool ok = corner >= 0 && cornerUv >= 0 && anchor0 >= 0 && anchor1 >= 0;
    if (ok) {
        stampCornerBuffer->bind();
        stampAnchorProgram->enableAttributeArray(corner);
        stampAnchorProgram->setAttributeBuffer(corner, GL_FLOAT, 0, 2, 16);
        stampAnchorProgram->enableAttributeArray(cornerUv);
        stampAnchorProgram->setAttributeBuffer(cornerUv, GL_FLOAT, 8, 2, 16);
        f->glVertexAttribDivisor(GLuint(corner), 0);
        f->glVertexAttribDivisor(GLuint(cornerUv), 0);
        stampAnchorBuffer->bind();
        // An anchor record is 8 floats, 32 bytes: position, tip diameter and tangent at 0, then
        // stamp index, sub-index, arc fraction and a reserved value at 16.
        stampAnchorProgram->enableAttributeArray(anchor0);
        stampAnchorProgram->setAttributeBuffer(anchor0, GL_FLOAT, 0, 4, 32);
        stampAnchorProgram->enableAttributeArray(anchor1);
        stampAnchorProgram->setAttributeBuffer(anchor1, GL_FLOAT, 16, 4, 32);
        // The divisor 1 is a starting value that suits brushes without leaves. drawStampsGl sets
        // it again for every stroke, as the leaf count belongs to the brush.
        f->glVertexAttribDivisor(GLuint(anchor0), 1);
        f->glVertexAttribDivisor(GLuint(anchor1), 1);
        stampAnchorBuffer->release();
    }
    stampAnchorProgram->release();
    stampAnchorVao->release();
    return ok;
}

// Sets up the quads with one buffer and no divisors, so it needs no extra functions and can serve
// a context without instancing. A vertex is 32 bytes: position at 0, texture coordinate at 8,
// colour at 16.
bool Viewer::setupStampLegacyGlObjects()
{
    if (!stampVao || !stampVao->isCreated() || !stampProgram)
        return false;
    if (!stampLegacyBuffer) {
        stampLegacyBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
        if (!stampLegacyBuffer->create()) {
            deleteStampObject(stampLegacyBuffer);
            return false;
        }
        stampLegacyBuffer->setUsagePattern(QOpenGLBuffer::DynamicDraw);
    }
    stampVao->bind();
    stampProgram->bind();
    stampLegacyBuffer->bind();
    const int pos = stampProgram->attributeLocation("aPos");
    const int uv = stampProgram->attributeLocation("aUV");
    const int colour = stampProgram->attributeLocation("aColor");
    if (pos >= 0) {
        stampProgram->enableAttributeArray(pos);
        stampProgram->setAttributeBuffer(pos, GL_FLOAT, 0, 2, 32);
    }
    if (uv >= 0) {
        stampProgram->enableAttributeArray(uv);
        stampProgram->setAttributeBuffer(uv, GL_FLOAT, 8, 2, 32);
    }
    if (colour >= 0) {
        stampProgram->enableAttributeArray(colour);
        stampProgram->setAttributeBuffer(colour, GL_FLOAT, 16, 4, 32);
    }
    stampLegacyBuffer->release();
    stampProgram->release();
    stampVao->release();
    return true;
}

// Packs stamps into 12-float records and sends them to the one instance buffer. That buffer is
// shared by all strokes and holds whichever was drawn last, so the upload happens even without a
// rebuild; the placements are then not read at all and the kept floats are sent again.
void Viewer::uploadStampInstances(const std::vector<StampPlacement>& placements,
                                  StampGlCacheEntry& cacheEntry, bool rebuild)
{
    if (rebuild) {
        cacheEntry.instances.clear();
        cacheEntry.instances.reserve(placements.size() * 12);
        for (const StampPlacement& p : placements) {
            // The corners run from -1 to 1, so the shader wants half sizes: size 20 with scaleX
            // 0.5 gives 5, a stamp 10 wide. The angle is negated and turned into radians, so 90
            // becomes about -1.571; the anchor shader, the quads and the painter negate it too,
            // and all four must agree or a stroke would turn when its path changes.
            const float values[12] = {float(p.position.x()),
                                      float(p.position.y()),
                                      p.size * 0.5f * p.scaleX,
                                      p.size * 0.5f * p.scaleY,
                                      float(-double(p.angle) * M_PI / 180.0),
                                      p.flipX ? 1.0f : 0.0f,
                                      p.flipY ? 1.0f : 0.0f,
                                      float(p.shapeVariant),
                                      p.red,
                                      p.green,
                                      p.blue,
                                      p.alpha};
            cacheEntry.instances.insert(cacheEntry.instances.end(), values, values + 12);
        }
    }
    // A record is 48 bytes, a multiple of 16, so the rounding leaves whole records as they are:
    // three stamps give 144 bytes and an instance count of 3.
    const int bytes = int(cacheEntry.instances.size() * sizeof(float)) / 16 * 16;
    stampInstanceBuffer->bind();
    stampInstanceBuffer->allocate(cacheEntry.instances.data(), bytes);
    stampInstanceBuffer->release();
    cacheEntry.instanceCount = bytes / 48;
}

// Does on the CPU what the instanced vertex shader does per corner, and writes six full vertices
// per stamp, 48 floats. The two must be changed together. As with the instances, a stroke that is
// not rebuilt sends its kept vertices again, because the buffer is shared.
void Viewer::uploadStampLegacyVertices(const StampPlacementEntry& entry, int brushIndex,
                                       const std::vector<StampPlacement>& placements,
                                       StampGlCacheEntry& cacheEntry, bool rebuild)
{
    if (rebuild) {
        cacheEntry.legacyVertices.clear();
        cacheEntry.legacyVertices.reserve(placements.size() * 48);
        // The brush's shape cells, whether or not the entry packed its parameters: each stamp
        // shows its own cell of the strip, as on the instanced path.
        const int variants = entry.paramsPacked ? std::max(1, entry.gpuParams.shapeVariantCount)
                                                : BrushTextures::stampShapeVariantCount(brushIndex);
        for (const StampPlacement& p : placements) {
            const double h = p.size * 0.5;
            const double theta = -double(p.angle) * M_PI / 180.0;
            const double c = std::cos(theta);
            const double s = std::sin(theta);
            for (int k = 0; k < 6; ++k) {
                const double cx = kStampCorners[k * 4];
                const double cy = kStampCorners[k * 4 + 1];
                double u = kStampCorners[k * 4 + 2];
                double v = kStampCorners[k * 4 + 3];
                // The flip has to come before the cell is chosen, so that the tip is mirrored
                // inside its own cell. With 4 cells and cell 2, u = 0 becomes (0 + 2) / 4 = 0.5,
                // and flipped (1 + 2) / 4 = 0.75. Flipping afterwards would land in another cell
                // of the strip.
                if (p.flipX)
                    u = 1.0 - u;
                if (p.flipY)
                    v = 1.0 - v;
                if (variants > 1)
                    u = (u + p.shapeVariant) / variants;
                // Scales the corner first, then rotates it, then moves it to the stamp's centre.
                // Rotating before an uneven scale would skew the stamp.
                const double x = p.position.x() + h * p.scaleX * cx * c - h * p.scaleY * cy * s;
                const double y = p.position.y() + h * p.scaleX * cx * s + h * p.scaleY * cy * c;
                const float vertex[8] = {float(x), float(y), float(u), float(v),
                                         p.red,    p.green,  p.blue,   p.alpha};
                cacheEntry.legacyVertices.insert(cacheEntry.legacyVertices.end(), vertex,
                                                 vertex + 8);
            }
        }
    }
    const int bytes = int(cacheEntry.legacyVertices.size() * sizeof(float)) / 4 * 4;
    stampLegacyBuffer->bind();
    stampLegacyBuffer->allocate(cacheEntry.legacyVertices.data(), bytes);
    stampLegacyBuffer->release();
    // Counts vertices, not stamps: two stamps give 12 vertices, 384 bytes, and 384 / 32 is 12
    // again.
    cacheEntry.legacyVertexCount = bytes / 32;
}

// Sends the parameter block to the anchor program, which must be bound. Uniforms stay in the
// program from draw to draw, so the whole block is set for each stroke. Brush, figure and seed
// enter the hash behind each random draw, so the same anchors give the same stamps at every
// redraw.
void Viewer::applyStampBrushParamsUniforms(const StampBrushParamsGpu& g)
{
    QOpenGLShaderProgram* p = stampAnchorProgram;
    if (!p)
        return;
    p->setUniformValue("uBrushIndex", g.brushIndex);
    p->setUniformValue("uFigId", g.figureId);
    p->setUniformValue("uStampRngSeed", g.rngSeed);
    p->setUniformValue("uLeafCount", g.leafCount);
    // Above 1, the shader also shifts each stamp by up to 0.15 of the tip diameter along x and y,
    // drawn from its sub-index, so the stamps of one step do not lie on top of each other.
    p->setUniformValue("uCountPerStep", g.countPerStep);
    p->setUniformValue("uShapeVariantCount", g.shapeVariantCount);
    p->setUniformValue("uPaletteSize", g.paletteSize);
    p->setUniformValue("uHueSteps", g.hueSteps);
    p->setUniformValue("uLitSteps", g.lightnessSteps);
    p->setUniformValue("uSatSteps", g.saturationSteps);
    // Mode 1 turns a stamp by tangent, jitter and offset, mode 2 by tangent and offset without
    // jitter, and any other value by jitter and offset, ignoring the stroke's direction.
    p->setUniformValue("uOrientMode", g.orientationMode);
    // Above 0, scatter goes to both sides of the stroke, from minus to plus the amount times the
    // tip diameter; otherwise it goes to one side, from 0 to that distance.
    p->setUniformValue("uScatterSym", g.scatterSymmetric);
    p->setUniformValue("uDoFlipX", g.randomFlipX);
    p->setUniformValue("uDoFlipY", g.randomFlipY);
    p->setUniformValue("uAngJitter", g.angleJitter);
    p->setUniformValue("uAngOffset", g.angleOffset);
    // The jitter is centred on 1: with 0.4 the scale runs from 0.8 up to just under 1.2.
    p->setUniformValue("uSclJitter", g.scaleJitter);
    p->setUniformValue("uScatterAmt", g.scatterAmount);
    p->setUniformValue("uAlphaJitter", g.alphaJitter);
    p->setUniformValue("uAspectRatio", g.aspectRatio);
    // The share of the stroke's length over which each end fades in. With 0.2, a stamp at arc
    // fraction 0.05 has t = 0.25 and a fade of 0.0625 * 2.5, about 0.16. Zero turns the fade off
    // and avoids the division.
    p->setUniformValue("uEndFade", g.endFade);
    p->setUniformValue("uSizeMul", g.sizeMultiplier);
    p->setUniformValue("uBaseColor", g.baseColor[0], g.baseColor[1], g.baseColor[2],
                       g.baseColor[3]);
    // 64 colours of 4 floats, ordered by hue, then lightness, then saturation. With 4, 3 and 2
    // steps, hue 2, lightness 1 and saturation 1 give 2 * 6 + 1 * 2 + 1 = 15. The shader clamps
    // the index to paletteSize - 1 and not to 64, so the size must not exceed the array.
    const int palette = p->uniformLocation("uPalette");
    if (palette >= 0)
        p->setUniformValueArray(palette, g.palette.data(), 64, 4);
    // 192 single floats make room for 32 leaves of 6. The shader reads a leaf's offset from 0 and
    // 1, its angle from 2, its size from 4 and its alpha from 5. leafCount must stay within 32.
    const int leaves = p->uniformLocation("uLeafData");
    if (leaves >= 0)
        p->setUniformValueArray(leaves, g.leafData.data(), 192, 1);
}

// Draws one stroke by the best path available, reusing its kept records where nothing has changed.
// True means the stroke is dealt with, including the cases with nothing to draw; false means no
// stamp was drawn. The refusals up to the choice of path come before the painter's state is
// touched, so the caller can still draw the stroke another way.
bool Viewer::drawStampsGl(QPainter& painter, const StampPlacementEntry& entry, int brushIndex,
                          int figureId, int segmentId, int warpFlag)
{
    // 1-2. The painter must reach GL; an empty entry counts as drawn.
    if (!renderingImageWithOpenGl && !offscreenRenderInUse) {
        // A pixmap or an image is painted by the raster engine, where native GL calls would not
        // reach the picture. The two flags in the condition above skip this test for renders that
        // go through GL anyway.
        const QPaintDevice* device = painter.device();
        if (!device || device->devType() == QInternal::Pixmap ||
            device->devType() == QInternal::Image)
            return false;
    }
    if (entry.anchors.empty() && entry.placements.empty())
        return true;
    // The painter's context is current while it paints. Making the widget current here would
    // bind the widget's framebuffer under the painter, and a refusal below would then leave the
    // painter's own drawing going there.
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    // Has to run before the path is chosen, because it fills the members and support flags that
    // the choice reads.
    ensureStampPrograms();
    // 3. The tip.
    const std::shared_ptr<QOpenGLTexture> tip =
        getOrUploadStampTipTexture(BrushTextures::stampGlTipIndex(brushIndex));
    if (!tip)
        return false;
    // 4. The warp: the anchor path bends each stamp in its vertex stage along the spine texture;
    // a chain the shader cannot bend is mapped here, stamp by stamp.
    const bool warp = warpFlag != 0 && groupWarp.active;
    const bool spineReady = !warp || ensureGroupWarpSpineTexture();
    const bool warpOnGpu = !warp || (groupWarpChainGpuEligible() && spineReady);
    // 5. The path.
    StampGlPath path;
    // Points at the entry's own stamps until a step below replaces them with a scratch vector, so
    // the entry itself is never altered.
    const std::vector<StampPlacement>* placements = &entry.placements;
    QPointF first;
    if (warpOnGpu && stampGpuAnchorsSupported && stampAnchorProgram &&
        stampAnchorProgram->isLinked() && stampAnchorVao && stampAnchorBuffer &&
        stampCornerBuffer && entry.paramsPacked && !entry.anchors.empty()) {
        // The GPU path prefers the anchors even if the entry also holds finished placements; the
        // other paths do the opposite and expand anchors only when there are no placements.
        path = StampGlPath::GpuAnchors;
        first = QPointF(entry.anchors.front().anchorPosX, entry.anchors.front().anchorPosY);
    } else {
        if (stampInstancedSupported && stampProgram && stampCornerBuffer && stampInstanceBuffer &&
            stampVao)
            path = StampGlPath::Instanced;
        else if (stampProgram && stampLegacyBuffer && stampVao)
            path = StampGlPath::Legacy;
        else
            return false;
        if (entry.placements.empty() && entry.paramsPacked && !entry.anchors.empty()) {
            StampBrushGpu::expandAnchorsToPlacements(entry.anchors, entry.gpuParams,
                                                     stampExpandedScratch);
            if (stampExpandedScratch.empty())
                return true;
            placements = &stampExpandedScratch;
        }
        // Stamps mapped here are not cut to a slab of a rubber chain: the first slab pass draws
        // them all.
        if (warp && groupWarp.slabActive && groupWarp.slabRepeatPass)
            return true;
        // The bending happens before the records are built, so the cache and both upload methods
        // see finished positions and need to know nothing of the warp.
        if (warp) {
            stampWarpedScratch.clear();
            for (const StampPlacement& p : *placements)
                stampWarpedScratch.push_back(mapGroupWarpStampPlacement(p));
            placements = &stampWarpedScratch;
        }
        if (placements->empty())
            return true;
        first = placements->front().position;
    }
    const bool gpu = path == StampGlPath::GpuAnchors;

    // 6. The cache entry.
    StampGlCacheEntry& cached =
        stampGlCache[stampGlCacheKey(figureId, segmentId, warpFlag, brushIndex)];
    cached.figureId = figureId;
    // Gives 1 for a leaf count of 0 or 1 and for unpacked parameters, in step with max(uLeafCount,
    // 1) in the shader. The two must agree, or the instances would be matched to the wrong leaves.
    const int leaves =
        entry.paramsPacked && entry.gpuParams.leafCount >= 2 ? entry.gpuParams.leafCount : 1;
    // Stamps mapped here are kept as mapped: a new bend must rebuild them even where it leaves
    // the first stamp in place, so the key also carries the spine and the source axis.
    const bool warpLayers = warp && !gpu;
    // Stays 0 on the anchor path: the records there are unbent anchors and the bend arrives
    // through uniforms and the spine texture, so a moving bend needs no rebuild.
    quint64 warpKey = 0;
    if (warpLayers) {
        warpKey = (groupWarp.skinSerial * 0x100000001b3ull) ^ groupWarp.chainId;
        warpKey = signatureFold(warpKey, groupWarpSpineUploadKey());
        for (double v : {groupWarp.sourceOrigin.x(), groupWarp.sourceOrigin.y(),
                         groupWarp.sourceTangent.x(), groupWarp.sourceTangent.y(),
                         groupWarp.sourceLength, groupWarp.startFraction, groupWarp.targetLength})
            warpKey = signatureFold(warpKey, signatureBits(v));
    }

    // 7. Rebuild or reuse.
    bool changed = cached.contentSignature != entry.contentSignature || cached.path != int(path) ||
                   cached.brushIndex != brushIndex;
    // The signature covers the content; these cheap comparisons add a second check on counts and
    // identity. The remaining parameters need none here, since applyStampBrushParamsUniforms takes
    // them from the entry at each draw and not from the cache.
    if (!changed && gpu) {
        const StampBrushParamsGpu& a = cached.gpuParams;
        const StampBrushParamsGpu& b = entry.gpuParams;
        changed = cached.anchorCount != entry.anchors.size() || cached.leafCount != leaves ||
                  cached.gpuParamsValid != entry.paramsPacked || a.brushIndex != b.brushIndex ||
                  a.figureId != b.figureId || a.rngSeed != b.rngSeed;
    } else if (!changed) {
        changed = cached.placementCount != placements->size();
    }
    // Catches a stroke that was moved as a whole. The two distances are added, so a shift of
    // 0.0004 and 0.0005 makes 0.0009 and keeps the records, while 0.0006 and 0.0006 makes 0.0012
    // and rebuilds them.
    if (!changed)
        changed = std::abs(cached.firstX - first.x()) + std::abs(cached.firstY - first.y()) > 0.001;
    if (!changed && !gpu && warpLayers)
        changed = cached.warpKey != warpKey;

    // 8. Upload.
    int drawCount = 0;
    // Sends the anchors untouched, 8 floats each, and leaves all expansion to the vertex stage.
    // The anchor buffer is shared between strokes too, so the kept floats are uploaded at every
    // draw.
    if (gpu) {
        if (changed) {
            cached.anchors.clear();
            cached.anchors.reserve(entry.anchors.size() * 8);
            for (const StampAnchorGpu& a : entry.anchors) {
                const float v[8] = {a.anchorPosX, a.anchorPosY, a.tipDiameter, a.tangentDeg,
                                    a.stampIndex, a.subIdx,     a.arcFrac,     a.reserved};
                cached.anchors.insert(cached.anchors.end(), v, v + 8);
            }
            cached.gpuParams = entry.gpuParams;
            cached.gpuParamsValid = entry.paramsPacked;
        }
        const int bytes = int(cached.anchors.size() * sizeof(float)) / 32 * 32;
        if (bytes >= 32) {
            stampAnchorBuffer->bind();
            stampAnchorBuffer->allocate(cached.anchors.data(), bytes);
            stampAnchorBuffer->release();
        }
        // Each anchor is drawn once per leaf: 5 anchors with 3 leaves make 160 bytes and 15
        // instances.
        drawCount = bytes / 32 * leaves;
    } else if (path == StampGlPath::Instanced) {
        uploadStampInstances(*placements, cached, changed);
        drawCount = cached.instanceCount;
    } else {
        uploadStampLegacyVertices(entry, brushIndex, *placements, cached, changed);
        drawCount = cached.legacyVertexCount;
    }
    // Stores exactly what the comparisons of step 7 look at. A new condition there needs its value
    // saved here, or the stroke would be rebuilt at every draw.
    if (changed) {
        cached.path = int(path);
        cached.gpuAnchorPath = gpu;
        cached.anchorCount = entry.anchors.size();
        cached.leafCount = leaves;
        cached.brushIndex = brushIndex;
        cached.placementCount = gpu ? 0 : placements->size();
        cached.firstX = first.x();
        cached.firstY = first.y();
        cached.contentSignature = entry.contentSignature;
        cached.warpKey = warpKey;
        ++stampGlRebuilds;
    }
    stampLastPath = path;
    // 9. Nothing to draw.
    if (drawCount < 1)
        return true;

    // 10. GL state.
    makeCurrent();
    context = QOpenGLContext::currentContext();
    QOpenGLFunctions* f = context->functions();
    // Opened by the first stroke of a run and left open on return; later strokes find the flag set
    // and go straight to their GL state.
    if (!stampNativePaintingOpen) {
        painter.beginNativePainting();
        stampNativePaintingOpen = true;
    }
    bindNativePaintTarget(nativePaintTargetForPainter(painter), painter);
    // Set for every stroke and after beginNativePainting, which may itself change GL state; in an
    // open run other drawing may have changed it as well.
    f->glEnable(GL_BLEND);
    f->glDisable(GL_DEPTH_TEST);
    // The records are in scene coordinates and the view enters only through this matrix, so it is
    // taken from the painter at each draw and panning or zooming needs no rebuild.
    const QMatrix4x4 sceneToNdc = stampSceneToNdcMatrix(painter);
    tip->bind(0, QOpenGLTexture::ResetTextureUnit);
    f->glActiveTexture(GL_TEXTURE0);
    // Matches the premultiplied output of the fragment stage. Half-transparent red, written as
    // (0.5, 0, 0, 0.5), over opaque white gives (1, 0.5, 0.5) with alpha 1.
    f->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // 11. Draw.
    QOpenGLShaderProgram* program = gpu ? stampAnchorProgram : stampProgram;
    QOpenGLExtraFunctions* extra = context->extraFunctions();
    program->bind();
    program->setUniformValue("uTipTex", 0);
    program->setUniformValue("uSceneToNdc", sceneToNdc);
    const bool spineBound = gpu && warp && groupWarpSpineTexture;
    // Shared by the normal end and the early returns, so each way out unbinds the same things. The
    // spine goes from unit 1 and only if it was bound; the tip goes from unit 0, which must still
    // be the active unit.
    const auto release = [&]() {
        if (spineBound)
            groupWarpSpineTexture->release(1, QOpenGLTexture::ResetTextureUnit);
        program->release();
        tip->release();
    };
    if (gpu) {
        // Called without a warp as well, with false: the program keeps its uniforms, and a
        // straight stroke could otherwise inherit the bend of the one before.
        applyGroupWarpGlUniforms(program, warp);
        if (spineBound)
            groupWarpSpineTexture->bind(1, QOpenGLTexture::ResetTextureUnit);
        applyStampBrushParamsUniforms(entry.gpuParams);
        if (!extra) {
            release();
            return false;
        }
        // The divisors are part of the vertex array's state, so it must be bound before they are
        // set.
        stampAnchorVao->bind();
        const int a0 = program->attributeLocation("aAnchor0");
        const int a1 = program->attributeLocation("aAnchor1");
        // An anchor now lasts for as many instances as there are leaves, and the shader takes the
        // leaf from the remainder. With 3 leaves, instance 7 reads anchor 2 and draws leaf 1.
        extra->glVertexAttribDivisor(GLuint(a0), GLuint(leaves));
        extra->glVertexAttribDivisor(GLuint(a1), GLuint(leaves));
        extra->glDrawArraysInstanced(GL_TRIANGLES, 0, 6, drawCount);
        stampAnchorVao->release();
    } else if (path == StampGlPath::Instanced) {
        const int variants = entry.paramsPacked ? std::max(1, entry.gpuParams.shapeVariantCount)
                                                : BrushTextures::stampShapeVariantCount(brushIndex);
        // The cell number travels with each stamp, but the number of cells is the same for the
        // whole stroke, so it is a uniform. At 1 the shader leaves u as it is.
        program->setUniformValue("uShapeVariantCount", variants);
        stampVao->bind();
        if (!extra) {
            stampVao->release();
            release();
            return false;
        }
        extra->glDrawArraysInstanced(GL_TRIANGLES, 0, 6, drawCount);
        stampVao->release();
    } else {
        stampVao->bind();
        stampLegacyBuffer->bind();
        // The quads are already spread out, so drawCount is the number of vertices here, where the
        // instanced calls take a number of stamps.
        f->glDrawArrays(GL_TRIANGLES, 0, drawCount);
        stampLegacyBuffer->release();
        stampVao->release();
    }
    // 12. Release.
    release();
    f->glBindTexture(GL_TEXTURE_2D, 0);
    ++stampGlDraws;
    return true;
}

// The form for painters that cannot reach GL. It takes one colour for the whole stroke and tints
// the tip once; of a stamp's own colour only the alpha is used. Nothing is cached between calls.
void Viewer::drawStampPlacementsCpu(QPainter& painter, const StampPlacementEntry& entry,
                                    int brushIndex, const QColor& colour)
{
    const std::vector<StampPlacement>* placements = &entry.placements;
    if (entry.placements.empty() && entry.paramsPacked && !entry.anchors.empty()) {
        StampBrushGpu::expandAnchorsToPlacements(entry.anchors, entry.gpuParams,
                                                 stampExpandedScratch);
        placements = &stampExpandedScratch;
    }
    if (placements->empty())
        return;
    const QPixmap tip = textureSourcePixmap(TextureSourceKind::StampTip, brushIndex);
    if (tip.isNull())
        return;
    QPixmap tinted(tip.size());
    // The copy takes the tip's pixel ratio so that drawing the tip at 0, 0 covers it one to one;
    // with a different ratio the tip would be scaled.
    tinted.setDevicePixelRatio(tip.devicePixelRatio());
    tinted.fill(Qt::transparent);
    {
        QPainter tint(&tinted);
        tint.drawPixmap(0, 0, tip);
        // SourceIn keeps the alpha already painted and replaces the colour, so the fill takes on
        // the shape of the tip. A colour with alpha 0.5 also halves the coverage.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), colour);
    }
    // The tip's height is the side of one square cell, also for a strip with several shapes side
    // by side.
    const double a = tip.height() > 0 ? tip.height() : 64;
    const int variants = BrushTextures::stampShapeVariantCount(brushIndex);
    // Cuts cells only if the pixmap is wide enough to hold them: 4 shapes at height 64 need 256
    // pixels. A narrower tip is drawn whole, whatever the brush's count says.
    const bool cells = variants >= 2 && tinted.width() >= variants * a;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
    // Takes a copy on purpose, because the warp replaces the stamp while the entry or the scratch
    // vector must keep the unbent one.
    for (StampPlacement p : *placements) {
        if (groupWarp.active)
            p = mapGroupWarpStampPlacement(p);
        // Saved and restored for each stamp, or the moves, turns and scales would pile up from one
        // stamp to the next.
        painter.save();
        // QPainter applies these to the tip in reverse: it is scaled about its centre, then
        // turned, then moved into place. In another order the position would be turned or scaled
        // too.
        painter.translate(p.position);
        painter.rotate(-p.angle);
        // Brings the tip from its pixel height to the stamp's size: size 32 with a 64-pixel tip
        // gives 0.5. A negative factor mirrors about the centre, which works because the tip is
        // drawn from -a / 2.
        painter.scale(p.size * p.scaleX / a * (p.flipX ? -1.0 : 1.0),
                      p.size * p.scaleY / a * (p.flipY ? -1.0 : 1.0));
        painter.setOpacity(p.alpha);
        if (cells)
            painter.drawPixmap(QRectF(-a / 2, -a / 2, a, a), tinted,
                               QRectF(p.shapeVariant * a, 0, a, a));
        else
            painter.drawPixmap(QPointF(-a / 2, -a / 2), tinted);
        painter.restore();
    }
    painter.setOpacity(1.0);
}
