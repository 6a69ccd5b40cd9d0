/*
 * Assembles the GLSL text of the warp from shared pieces and feeds it from the host side. Spine
 * data goes through packSpineSamples and uploadSpineTexture into a float texture, while
 * applyUniforms packs the layer settings into vec4 arrays that the shader unpacks by component. In
 * the shader, mapGroupWarpFrame sends a point through the layers in order, each starting from the
 * previous one's result. The packing here and the unpacking in the GLSL text must change together.
 */
#include "viewer/group_warp_gl.h"

#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QVector2D>
#include <QVector4D>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

const char* const kWarpUniforms = R"GLSL(
uniform int uWarpActive;
uniform int uWarpLayerCount;
uniform vec4 uWarpLayerA[3];
uniform vec4 uWarpLayerB[3];
uniform vec4 uWarpLayerC[3];
uniform vec4 uWarpLayerD[3];
uniform vec4 uWarpLayerE[3];
uniform vec4 uWarpPlaceA[3];
uniform vec4 uWarpPlaceB[3];
uniform sampler2D uWarpSpineTex;
)GLSL";

// Sample i takes texels 2i and 2i + 1 of a single row, so sample 3 is read from texels 6 and 7.
const char* const kWarpFetch150 = R"GLSL(
vec4 groupWarpFetchSpineA(int i) { return texelFetch(uWarpSpineTex, ivec2(2 * i, 0), 0); }
vec4 groupWarpFetchSpineB(int i) { return texelFetch(uWarpSpineTex, ivec2(2 * i + 1, 0), 0); }
)GLSL";

// Here a texel is addressed by its centre in normalised coordinates, hence the 0.5 and 1.5. Four
// samples make a row of 8 texels, and sample 1 is read at 2.5 / 8 = 0.3125 and 3.5 / 8 = 0.4375.
const char* const kWarpFetch120 = R"GLSL(
uniform vec2 uWarpSpineTexSize;
vec4 groupWarpFetchSpineA(int i) {
    return texture2D(uWarpSpineTex, vec2((2.0 * float(i) + 0.5) / uWarpSpineTexSize.x,
                                         0.5 / uWarpSpineTexSize.y));
}
vec4 groupWarpFetchSpineB(int i) {
    return texture2D(uWarpSpineTex, vec2((2.0 * float(i) + 1.5) / uWarpSpineTexSize.x,
                                         0.5 / uWarpSpineTexSize.y));
}
)GLSL";

// A bending layer measures the point along and across the source axis, turns the along part into a
// spine fraction and rebuilds the point as spine position plus scaled normal. The bisection
// narrows to the two samples around the fraction, so fractions must not decrease within a layer;
// its 12 steps suffice for 1024 samples, which need 10. Beyond either end the spine continues
// straight along the end tangent. The frame's tangent and fraction come from layer 0 alone, and
// keep their defaults when that layer is affine or has too few samples or no length.
const char* const kWarpBody = R"GLSL(
struct GroupWarpFrame {
    vec2 pos;
    vec2 tangent;
    float taper;
    float fraction;
};

float groupWarpTaperFactor(float s, float m, float e, float t) {
    if (s == 1.0 && m == 1.0 && e == 1.0)
        return 1.0;
    t = clamp(t, 0.0, 1.0);
    float c = 16.0 * m - 11.0 * s - 5.0 * e;
    float b = 14.0 * e + 18.0 * s - 32.0 * m;
    float a = (e - s) - b - c;
    return (((a * t + b) * t + c) * t) * t + s;
}

vec2 groupWarpNormalizeTangent(vec2 t) {
    float l2 = dot(t, t);
    if (l2 <= 0.000001)
        return vec2(1.0, 0.0);
    return t * inversesqrt(l2);
}

void groupWarpSampleSpineAtFraction(int first, int count, float targetLength, float f,
                                    out vec2 point, out vec2 tangent, out vec2 normal) {
    if (f <= 0.0) {
        vec4 a = groupWarpFetchSpineA(first);
        vec4 b = groupWarpFetchSpineB(first);
        point = a.xy + a.zw * (f * targetLength);
        tangent = groupWarpNormalizeTangent(a.zw);
        normal = groupWarpNormalizeTangent(b.xy);
        return;
    }
    if (f >= 1.0) {
        vec4 a = groupWarpFetchSpineA(first + count - 1);
        vec4 b = groupWarpFetchSpineB(first + count - 1);
        point = a.xy + a.zw * ((f - 1.0) * targetLength);
        tangent = groupWarpNormalizeTangent(a.zw);
        normal = groupWarpNormalizeTangent(b.xy);
        return;
    }
    int lo = 0;
    int hi = count - 1;
    for (int step = 0; step < 12; ++step) {
        if (hi - lo <= 1)
            break;
        int mid = (lo + hi) / 2;
        if (groupWarpFetchSpineB(first + mid).z < f)
            lo = mid;
        else
            hi = mid;
    }
    int i = hi;
    if (i <= 0)
        i = count - 1;
    vec4 a0 = groupWarpFetchSpineA(first + i - 1);
    vec4 b0 = groupWarpFetchSpineB(first + i - 1);
    vec4 a1 = groupWarpFetchSpineA(first + i);
    vec4 b1 = groupWarpFetchSpineB(first + i);
    float span = b1.z - b0.z;
    float s = span <= 0.000001 ? 1.0 : (f - b0.z) / span;
    point = mix(a0.xy, a1.xy, s);
    tangent = groupWarpNormalizeTangent(mix(a0.zw, a1.zw, s));
    normal = groupWarpNormalizeTangent(mix(b0.xy, b1.xy, s));
}

GroupWarpFrame mapGroupWarpFrame(vec2 point) {
    GroupWarpFrame frame;
    frame.pos = point;
    frame.tangent = vec2(1.0, 0.0);
    frame.taper = 1.0;
    frame.fraction = 0.0;
    if (uWarpActive == 0)
        return frame;
    float scale = 1.0;
    for (int layer = 0; layer < 3; ++layer) {
        if (layer >= uWarpLayerCount)
            break;
        vec4 e = uWarpLayerE[layer];
        vec4 pa = uWarpPlaceA[layer];
        vec4 pb = uWarpPlaceB[layer];
        vec2 p = frame.pos;
        if (e.w > 0.5)
            p = vec2(pa.x * p.x + pa.y * p.y + pa.z, pb.x * p.x + pb.y * p.y + pb.z);
        if (e.z > 0.5) {
            frame.pos = p;
            scale *= sqrt(abs(pa.x * pb.y - pa.y * pb.x));
            continue;
        }
        vec4 la = uWarpLayerA[layer];
        vec4 lb = uWarpLayerB[layer];
        vec4 lc = uWarpLayerC[layer];
        vec4 ld = uWarpLayerD[layer];
        int first = int(e.x + 0.5);
        int count = int(e.y + 0.5);
        if (count < 2 || lb.z <= 0.000001) {
            frame.pos = p;
            continue;
        }
        vec2 d = p - la.xy;
        float along = dot(d, la.zw);
        float across = dot(d, lb.xy);
        if (ld.w > 0.5)
            along = lb.z - along;
        if (ld.z > 0.5)
            across = -across;
        float f = ld.y + (along / lb.z) * (1.0 - ld.y);
        vec2 sp;
        vec2 st;
        vec2 sn;
        groupWarpSampleSpineAtFraction(first, count, lb.w, f, sp, st, sn);
        float taper = groupWarpTaperFactor(lc.z, lc.w, ld.x, f);
        frame.pos = sp + sn * (across * lc.x * taper);
        scale *= taper * lc.y;
        if (layer == 0) {
            frame.fraction = f;
            frame.tangent = st;
        }
    }
    frame.taper = scale;
    return frame;
}
)GLSL";

// Finds the stamp's new angle by probing: the centre and a point one arm away in the stamp's
// direction are both mapped, and the angle is that of their difference. The arm is 5 percent of
// the stamp size but at least 4, so size 200 gives 10 and size 40 gives 4. dirPoint must be
// computed before worldPos is overwritten, since both mappings start from unwarped points.
const char* const kWarpBillboard150 = R"GLSL(
void warpStampBillboard(inout vec2 worldPos, inout float finalAngle, inout float halfX,
                        inout float halfY, float stampSize) {
    if (uWarpActive == 0)
        return;
    float arm = max(4.0, 0.05 * stampSize);
    float a = radians(finalAngle);
    vec2 dirPoint = worldPos + vec2(cos(a), -sin(a)) * arm;
    GroupWarpFrame f0 = mapGroupWarpFrame(worldPos);
    GroupWarpFrame f1 = mapGroupWarpFrame(dirPoint);
    worldPos = f0.pos;
    vec2 dd = f1.pos - f0.pos;
    finalAngle = degrees(atan(-dd.y, dd.x));
    halfX *= f0.taper;
    halfY *= f0.taper;
}
)GLSL";

// Takes the same steps as the 150 text, with the degree conversions as factors; a change to one
// belongs in both.
const char* const kWarpBillboard120 = R"GLSL(
void warpStampBillboard(inout vec2 worldPos, inout float finalAngle, inout float halfX,
                        inout float halfY, float stampSize) {
    if (uWarpActive == 0)
        return;
    float arm = max(4.0, 0.05 * stampSize);
    float a = finalAngle * 0.017453292519943295;
    vec2 dirPoint = worldPos + vec2(cos(a), -sin(a)) * arm;
    GroupWarpFrame f0 = mapGroupWarpFrame(worldPos);
    GroupWarpFrame f1 = mapGroupWarpFrame(dirPoint);
    worldPos = f0.pos;
    vec2 dd = f1.pos - f0.pos;
    finalAngle = atan(-dd.y, dd.x) * 57.29577951308232;
    halfX *= f0.taper;
    halfY *= f0.taper;
}
)GLSL";

const char* const kWarpSlabFragment = R"GLSL(
uniform int uWarpSlabActive;
uniform float uWarpSlabMin;
uniform float uWarpSlabMax;
void groupWarpSlabDiscard(float fraction) {
    if (uWarpSlabActive != 0 && (fraction < uWarpSlabMin || fraction > uWarpSlabMax))
        discard;
}
)GLSL";

// The order of the pieces matters because GLSL needs a function declared before its use: the body
// calls the fetch functions, and the billboard calls mapGroupWarpFrame.
std::string joinWarpPieces(std::initializer_list<const char*> pieces)
{
    std::string text;
    for (const char* piece : pieces)
        text.append(piece);
    return text;
}

} // namespace

namespace GroupWarpGl {

const char* glslLibrary150()
{
    // Static, so the text is joined once and the returned pointer stays valid after the call.
    static const std::string text =
        joinWarpPieces({kWarpUniforms, kWarpFetch150, kWarpBody, kWarpBillboard150});
    return text.c_str();
}

const char* glslLibrary120()
{
    static const std::string text =
        joinWarpPieces({kWarpUniforms, kWarpFetch120, kWarpBody, kWarpBillboard120});
    return text.c_str();
}

const char* glslSlabFragment150()
{
    return kWarpSlabFragment;
}

const char* glslSlabFragment120()
{
    return kWarpSlabFragment;
}

// With 10 entries in each vector and a capacity of 8, the first 8 are written and 8 is returned;
// elements of `out` past the returned count are left untouched.
int packSpineSamples(const std::vector<QPointF>& points, const std::vector<QPointF>& tangents,
                     const std::vector<QPointF>& normals, const std::vector<double>& fractions,
                     SpineTexel* out, int capacity)
{
    if (!out || capacity < 1)
        return 0;
    const std::size_t n = std::min({static_cast<std::size_t>(capacity), points.size(),
                                    tangents.size(), normals.size(), fractions.size()});
    for (std::size_t i = 0; i < n; ++i) {
        SpineTexel& t = out[i];
        t.pointX = static_cast<float>(points[i].x());
        t.pointY = static_cast<float>(points[i].y());
        t.tangentX = static_cast<float>(tangents[i].x());
        t.tangentY = static_cast<float>(tangents[i].y());
        t.normalX = static_cast<float>(normals[i].x());
        t.normalY = static_cast<float>(normals[i].y());
        t.fraction = static_cast<float>(fractions[i]);
        t.unused = 0.0f;
    }
    return static_cast<int>(n);
}

bool uploadSpineTexture(QOpenGLTexture* texture, const SpineTexel* texels, int count)
{
    if (!texture || !texels || count < 1)
        return false;
    std::vector<float> staging(static_cast<std::size_t>(count) * 8, 0.0f);
    for (int i = 0; i < count; ++i) {
        const SpineTexel& t = texels[i];
        float* f = staging.data() + static_cast<std::size_t>(i) * 8;
        f[0] = t.pointX;
        f[1] = t.pointY;
        f[2] = t.tangentX;
        f[3] = t.tangentY;
        f[4] = t.normalX;
        f[5] = t.normalY;
        f[6] = t.fraction;
        f[7] = 0.0f;
    }
    if (!texture->isCreated() && !texture->create())
        return false;
    // A QOpenGLTexture can't be resized once its storage is allocated, so a different sample count
    // means destroying and recreating it, while an equal count only replaces the data. A texture
    // created just above has no storage yet and takes this path too.
    if (texture->width() != 2 * count || texture->height() != 1 || !texture->isStorageAllocated()) {
        texture->destroy();
        if (!texture->create())
            return false;
        texture->setSize(2 * count, 1, 1);
        texture->setFormat(QOpenGLTexture::RGBA32F);
        texture->setMipLevels(1);
        // Neighbouring texels hold different quantities, so linear filtering would mix tangents
        // with normals; the shader interpolates between samples itself.
        texture->setMinMagFilters(QOpenGLTexture::Nearest, QOpenGLTexture::Nearest);
        texture->setWrapMode(QOpenGLTexture::ClampToEdge);
        texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::Float32);
        if (!texture->isStorageAllocated())
            return false;
    }
    texture->setData(QOpenGLTexture::RGBA, QOpenGLTexture::Float32, staging.data());
    return true;
}

void applyUniforms(QOpenGLShaderProgram* program, const Uniforms& u, int textureUnit)
{
    if (!program)
        return;
    const int layerCount = std::clamp(u.layerCount, 0, 3);
    QVector4D a[3], b[3], c[3], d[3], e[3], placeA[3], placeB[3];
    for (int i = 0; i < layerCount; ++i) {
        const LayerUniforms& l = u.layers[static_cast<std::size_t>(i)];
        const QTransform& t = l.localTransform;
        a[i] = QVector4D(l.sourceOriginX, l.sourceOriginY, l.sourceTangentX, l.sourceTangentY);
        b[i] = QVector4D(l.sourceNormalX, l.sourceNormalY, l.sourceLength, l.targetLength);
        // The taper values define a quartic that passes through start at 0, middle at 0.5 and end
        // at 1, and is flat at both ends. For 1, 2, 1 the shader gets a = 16, b = -32, c = 16,
        // which halfway gives 1 - 4 + 4 + 1 = 2.
        c[i] = QVector4D(l.widthScale, l.stampScale, l.taperStart, l.taperMiddle);
        // startFraction fits the source into the remainder of the spine: with 0.25, a point
        // halfway along the source lands at 0.25 + 0.5 * 0.75 = 0.625.
        d[i] = QVector4D(l.taperEnd, l.startFraction, l.flipAcross ? 1.0f : 0.0f,
                         l.reverseAlong ? 1.0f : 0.0f);
        e[i] = QVector4D(static_cast<float>(l.sampleOffset), static_cast<float>(l.sampleCount),
                         l.affine ? 1.0f : 0.0f, l.hasLocalTransform ? 1.0f : 0.0f);
        // QTransform computes x as m11 * x + m21 * y + dx, which fixes the order here. The values
        // are sent even without a local transform, because an affine layer takes its scale from
        // their determinant; identity gives 1.
        placeA[i] = QVector4D(static_cast<float>(t.m11()), static_cast<float>(t.m21()),
                              static_cast<float>(t.dx()), 0.0f);
        placeB[i] = QVector4D(static_cast<float>(t.m12()), static_cast<float>(t.m22()),
                              static_cast<float>(t.dy()), 0.0f);
    }
    program->setUniformValue("uWarpActive", u.active);
    program->setUniformValue("uWarpLayerCount", layerCount);
    program->setUniformValueArray("uWarpLayerA", a, 3);
    program->setUniformValueArray("uWarpLayerB", b, 3);
    program->setUniformValueArray("uWarpLayerC", c, 3);
    program->setUniformValueArray("uWarpLayerD", d, 3);
    program->setUniformValueArray("uWarpLayerE", e, 3);
    program->setUniformValueArray("uWarpPlaceA", placeA, 3);
    program->setUniformValueArray("uWarpPlaceB", placeB, 3);
    program->setUniformValue("uWarpSlabActive", u.slabActive);
    program->setUniformValue("uWarpSlabMin", u.slabMin);
    program->setUniformValue("uWarpSlabMax", u.slabMax);
    program->setUniformValue("uWarpSpineTex", textureUnit);
    // Only the 120 library declares this uniform, and Qt ignores a name the program lacks. The
    // width must equal the one uploadSpineTexture allocated, so the count is that of the whole
    // texture, not of one layer.
    if (u.spineSampleCount > 0)
        program->setUniformValue("uWarpSpineTexSize",
                                 QVector2D(2.0f * static_cast<float>(u.spineSampleCount), 1.0f));
}

} // namespace GroupWarpGl
