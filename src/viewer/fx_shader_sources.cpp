/*
 * Supplies the GLSL text of the effect passes in two dialects, 1.50 and 1.20. Each filter body is
 * written once against the macros TEX and OUT; fxFragmentSource joins the dialect's header, the
 * common helpers and the body picked by fxBody and keeps the result, while fxVertexSource returns
 * one of two finished texts. Bodies work on premultiplied colour, and several divide by alpha
 * first to get the plain colour. The uniform names in the texts are the contract with the code
 * that sets them.
 */
#include "viewer/fx_shader_sources.h"

#include <map>
#include <string>
#include <utility>

namespace {

// Passes positions on without a matrix, so vertices must already be in clip space: (-1, -1) to (1,
// 1) covers the target.
const char* kFxVertex150 = "#version 150\n"
                           "in vec2 aPosition;\n"
                           "in vec2 aTexCoord;\n"
                           "out vec2 vTexCoord;\n"
                           "void main() {\n"
                           "    vTexCoord = aTexCoord;\n"
                           "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                           "}\n";
// The same stage for GLSL 1.20. Attribute and varying names match the 1.50 text, so one set of
// names serves both.
const char* kFxVertex120 = "#version 120\n"
                           "attribute vec2 aPosition;\n"
                           "attribute vec2 aTexCoord;\n"
                           "varying vec2 vTexCoord;\n"
                           "void main() {\n"
                           "    vTexCoord = aTexCoord;\n"
                           "    gl_Position = vec4(aPosition, 0.0, 1.0);\n"
                           "}\n";

// GLSL demands #version ahead of other code, hence the header leads the joined text. The 1.50 core
// profile has no gl_FragColor, so an output is declared and reached through OUT.
const char* kFxHeader150 = "#version 150\n"
                           "in vec2 vTexCoord;\n"
                           "out vec4 fragColor;\n"
                           "#define TEX texture\n"
                           "#define OUT fragColor\n";
// Here texture2D and the built-in gl_FragColor stand behind the same two macros; a body that wrote
// to fragColor directly would not compile in this dialect.
const char* kFxHeader120 = "#version 120\n"
                           "varying vec2 vTexCoord;\n"
                           "#define TEX texture2D\n"
                           "#define OUT gl_FragColor\n";

// Helpers every body may use. Samplers read premultiplied colour; "over" is premultiplied over.
const char* kFxCommon = R"(
uniform sampler2D uTexture;
bool fxInside(vec2 p) { return p.x >= 0.0 && p.x <= 1.0 && p.y >= 0.0 && p.y <= 1.0; }
vec4 fxOver(vec4 a, vec4 b) { return vec4(a.rgb + b.rgb * (1.0 - a.a), a.a + b.a * (1.0 - a.a)); }
vec4 fxSampleOrClear(vec2 p) { return fxInside(p) ? TEX(uTexture, p) : vec4(0.0); }
float fxAlphaAt(vec2 p) { return fxInside(p) ? TEX(uTexture, p).a : 0.0; }
float fxDither() { return fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453); }
float fxHash3(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.yzx + 33.33);
    return fract((p.x + p.y) * p.z);
}
// Hashed values at the eight corners of lattice cell i, blended by the eased fractions u.
float fxLatticeNoise(vec3 i, vec3 u) {
    float n000 = fxHash3(i);
    float n100 = fxHash3(i + vec3(1.0, 0.0, 0.0));
    float n010 = fxHash3(i + vec3(0.0, 1.0, 0.0));
    float n110 = fxHash3(i + vec3(1.0, 1.0, 0.0));
    float n001 = fxHash3(i + vec3(0.0, 0.0, 1.0));
    float n101 = fxHash3(i + vec3(1.0, 0.0, 1.0));
    float n011 = fxHash3(i + vec3(0.0, 1.0, 1.0));
    float n111 = fxHash3(i + vec3(1.0, 1.0, 1.0));
    return mix(mix(mix(n000, n100, u.x), mix(n010, n110, u.x), u.y),
               mix(mix(n001, n101, u.x), mix(n011, n111, u.x), u.y), u.z);
}
)";

// Copies the texture bound to uBlurTexture, not uTexture. The common uTexture goes unused here, so
// the linker may drop it and its location may be -1.
const char* kBlurCopyBody = R"(
uniform sampler2D uBlurTexture;
void main() { OUT = TEX(uBlurTexture, clamp(vTexCoord, 0.0, 1.0)); }
)";

// Only the alpha of uGlowTexture counts; the colour comes from uGlowColor. The glow goes under the
// picture, so it shows in full where the picture is clear and not at all where it is opaque.
// Blurred alpha 0.5 with strength 1 and colour alpha 0.8 gives a glow alpha of 0.4.
const char* kGlowBody = R"(
uniform sampler2D uGlowTexture;
uniform vec4 uGlowColor;
uniform float uGlowStrength;
void main() {
    vec2 uv = clamp(vTexCoord, 0.0, 1.0);
    vec4 base = TEX(uTexture, uv);
    float g = TEX(uGlowTexture, uv).a * max(uGlowStrength, 0.0);
    vec4 glow = vec4(uGlowColor.rgb * g * uGlowColor.a, g * uGlowColor.a);
    OUT = fxOver(base, glow);
}
)";

// Brightness is judged on the plain colour, so a faint blurred edge counts as much as a solid one.
// The contribution eases in over a knee: threshold 0.4 starts at 0.4 and is full at 0.5. At
// threshold 1 both edges meet, where smoothstep is undefined, so step takes over. Inside the
// picture the tint is screened on and alpha is kept; the halo lies under it and fills the clear
// surroundings. uLimitOverflow above 0.5 leaves the halo out, so nothing appears beyond the
// silhouette.
const char* kBloomBody = R"(
uniform sampler2D uBloomTexture;
uniform vec4 uBloomColor;
uniform float uBloomStrength;
uniform float uBloomThreshold;
uniform float uLimitOverflow;
void main() {
    vec2 uv = clamp(vTexCoord, 0.0, 1.0);
    vec4 src = TEX(uTexture, uv);
    vec4 b = TEX(uBloomTexture, uv);
    vec3 bloomStraight = b.rgb / max(b.a, 1e-5);
    float lum = dot(bloomStraight, vec3(0.2126, 0.7152, 0.0722));
    float threshold = clamp(uBloomThreshold, 0.0, 1.0);
    float knee = max(0.08, threshold * 0.25);
    float upper = min(1.0, threshold + knee);
    float contribution = upper > threshold ? smoothstep(threshold, upper, lum)
                                           : step(threshold, lum);
    float amount = contribution * max(uBloomStrength, 0.0) * uBloomColor.a;
    vec3 tinted = bloomStraight * uBloomColor.rgb;
    float haloAlpha = clamp(b.a * amount, 0.0, 1.0);
    vec4 halo = vec4(tinted * haloAlpha, haloAlpha);
    vec3 srcStraight = clamp(src.rgb / max(src.a, 1e-5), 0.0, 1.0);
    vec3 wash = clamp(tinted * amount * b.a, 0.0, 1.0);
    vec3 screened = 1.0 - (1.0 - srcStraight) * (1.0 - wash);
    vec4 interior = vec4(screened * src.a, src.a);
    OUT = uLimitOverflow > 0.5 ? interior : fxOver(interior, halo);
}
)";

// Compares a pixel's alpha with the highest and lowest found on two rings, at the full step and at
// half of it. A clear pixel beside an opaque shape has hi 1 and base 0, so it gets the full
// outline; an opaque pixel gets none outside. Modes are 0 outside, 1 inside, 2 both. Lookups clamp
// to the border, so a shape cut by the texture edge gets no inside line there. The loop and the
// clamp end at 512, as fxRingSampleCount does; raise these limits together.
const char* kOutlineBody = R"(
uniform vec2 uOutlineStep;
uniform vec4 uOutlineColor;
uniform float uSampleCount;
uniform float uOutlineMode;
void main() {
    vec4 base = TEX(uTexture, clamp(vTexCoord, 0.0, 1.0));
    int n = int(clamp(uSampleCount, 1.0, 512.0));
    float hi = base.a;
    float lo = base.a;
    for (int i = 0; i < 512; ++i) {
        if (i >= n)
            break;
        float angle = 6.28318530718 * float(i) / float(n);
        vec2 dir = vec2(cos(angle), sin(angle));
        float a1 = TEX(uTexture, clamp(vTexCoord + dir * uOutlineStep, 0.0, 1.0)).a;
        float a2 = TEX(uTexture, clamp(vTexCoord + dir * uOutlineStep * 0.5, 0.0, 1.0)).a;
        hi = max(hi, max(a1, a2));
        lo = min(lo, min(a1, a2));
    }
    float outside = 0.0;
    float inside = 0.0;
    if (uOutlineMode < 0.5) {
        outside = clamp(hi - base.a, 0.0, 1.0);
    } else if (uOutlineMode < 1.5) {
        inside = clamp(base.a - lo, 0.0, 1.0);
    } else {
        outside = clamp(hi - base.a, 0.0, 1.0);
        inside = clamp(base.a - lo, 0.0, 1.0);
    }
    outside *= uOutlineColor.a;
    inside *= uOutlineColor.a;
    vec4 interior = vec4(base.rgb * (1.0 - inside) + uOutlineColor.rgb * inside * base.a, base.a);
    vec4 outline = vec4(uOutlineColor.rgb * outside, outside);
    OUT = fxOver(interior, outline);
}
)";

// Computes a drop and an inner shadow from the same shifted coverage and lets uInner choose. The
// drop goes under the picture; the inner one darkens where the shifted shape leaves a gap and
// keeps the picture's alpha. For the inner shadow, a lookup beyond the texture counts as
// uncovered, so the shade also forms along the border. Choke widens the gap: coverage 0.75 leaves
// 0.25 without it, but 0.5 with a choke of 0.5.
const char* kShadowBody = R"(
uniform sampler2D uShadowTexture;
uniform vec2 uShadowOffset;
uniform vec4 uShadowColor;
uniform float uInner;
uniform float uInnerChoke;
void main() {
    vec4 base = TEX(uTexture, clamp(vTexCoord, 0.0, 1.0));
    vec2 s = vTexCoord - uShadowOffset;
    float cover = TEX(uShadowTexture, clamp(s, 0.0, 1.0)).a;
    vec4 drop = fxOver(base, vec4(uShadowColor.rgb * cover * uShadowColor.a, cover * uShadowColor.a));
    float innerCover = fxInside(s) ? cover : 0.0;
    float gap = 1.0 - innerCover;
    if (uInnerChoke >= 0.001)
        gap = 1.0 - smoothstep(uInnerChoke, 1.0, innerCover);
    float innerAlpha = base.a * gap * uShadowColor.a;
    vec4 inner = vec4(base.rgb * (1.0 - innerAlpha) + uShadowColor.rgb * innerAlpha, base.a);
    OUT = uInner >= 0.5 ? inner : drop;
}
)";

const char* kSpreadBody = R"(
uniform vec2 uSpreadStep;
uniform float uSampleCount;
uniform float uErode;
void main() {
    float a = TEX(uTexture, clamp(vTexCoord, 0.0, 1.0)).a;
    int n = int(clamp(uSampleCount, 1.0, 512.0));
    for (int i = 0; i < 512; ++i) {
        if (i >= n)
            break;
        float angle = 6.28318530718 * float(i) / float(n);
        vec2 dir = vec2(cos(angle), sin(angle));
        float s0 = fxAlphaAt(vTexCoord + dir * uSpreadStep);
        float s1 = fxAlphaAt(vTexCoord + dir * uSpreadStep * 0.66);
        float s2 = fxAlphaAt(vTexCoord + dir * uSpreadStep * 0.33);
        float ring = max(s0, max(s1, s2));
        float hole = min(s0, min(s1, s2));
        a = uErode < 0.5 ? max(a, ring) : min(a, hole);
    }
    OUT = vec4(a, a, a, a);
}
)";

// Screens the colour over the pixel's luma: black becomes the colour itself, white stays white,
// and luma 0.5 with a channel of 0.4 gives 1 - 0.5 * 0.6 = 0.7. The mix is weighted by the pixel's
// alpha, so clear pixels stay empty.
const char* kColorizeBody = R"(
uniform float uColorizeStrength;
uniform vec4 uColorizeColor;
void main() {
    vec4 c = TEX(uTexture, clamp(vTexCoord, 0.0, 1.0));
    float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 colorized = 1.0 - (1.0 - vec3(luma)) * (1.0 - uColorizeColor.rgb);
    float amount = clamp(uColorizeStrength * uColorizeColor.a, 0.0, 1.0);
    OUT = vec4(mix(c.rgb, colorized, amount * c.a), c.a);
}
)";

// Removes luma from both pixel and key and compares what is left, so shading on a coloured
// backdrop matters little. The distance is relative to the key's own chroma length, which puts a
// grey pixel at exactly 1 from a coloured key. A nearly grey key has no usable chroma: luma is
// compared instead, and clearly coloured pixels are pushed to 1 so that they stay. Up to the
// tolerance a pixel vanishes, and past tolerance plus softness it is whole. Scaling all four
// channels by keep leaves the colour premultiplied.
const char* kChromaKeyBody = R"(
uniform vec4 uKeyColor;
uniform float uTolerance;
uniform float uSoftness;
void main() {
    vec4 c = TEX(uTexture, clamp(vTexCoord, 0.0, 1.0));
    vec3 col = c.a > 1e-5 ? c.rgb / c.a : vec3(0.0);
    vec3 w = vec3(0.299, 0.587, 0.114);
    float y = dot(col, w);
    float keyY = dot(uKeyColor.rgb, w);
    vec3 chroma = col - vec3(y);
    vec3 keyChroma = uKeyColor.rgb - vec3(keyY);
    float keyLength = length(keyChroma);
    float dist;
    if (keyLength < 0.04) {
        dist = abs(y - keyY);
        dist = mix(dist, 1.0, smoothstep(0.04, 0.20, length(chroma)));
    } else {
        dist = length(chroma - keyChroma) / keyLength;
    }
    float keep = smoothstep(uTolerance, uTolerance + max(uSoftness, 1e-5), dist);
    OUT = c * keep;
}
)";

// The trail runs to one side only, along uMotionStep, and lies under the picture. Weights fall
// evenly to 0: five samples get 1, 0.75, 0.5, 0.25 and 0, so the last one adds nothing, while a
// single sample gets 1 because the divisor is held at 1 or more. A count of 0 leaves the picture
// as it is. The loop ends at 64, the cap of fxDirectionalBlurSampleCount, and a longer trail needs
// both raised.
const char* kMotionBlurBody = R"(
uniform vec2 uMotionStep;
uniform float uMotionNumSamples;
void main() {
    vec4 base = fxSampleOrClear(vTexCoord);
    vec4 trail = vec4(0.0);
    if (uMotionNumSamples > 0.5) {
        int n = int(uMotionNumSamples);
        vec4 sum = vec4(0.0);
        float weights = 0.0;
        for (int i = 0; i < 64; ++i) {
            if (i >= n)
                break;
            float t = float(i) / max(float(n - 1), 1.0);
            float w = 1.0 - t;
            vec4 s = fxSampleOrClear(vTexCoord + uMotionStep * float(i + 1));
            sum += vec4(s.rgb * s.a, s.a) * w;
            weights += w;
        }
        trail = weights > 0.0001 ? sum / weights : vec4(0.0);
    }
    OUT = fxOver(base, trail);
}
)";

// Averages 32 samples on the line from the pixel towards uCenter; strength is the share of that
// line covered, so 1 reaches the centre. The weight 4(p - p * p) peaks at 1 halfway and is 0.75 at
// p = 0.25, which softens both ends. The per-pixel dither shifts all samples together and turns
// banding into fine noise; it depends on the pixel position alone, so it stands still between
// frames. Samples beyond the texture are clear but still weigh, so borders fade.
const char* kZoomBlurBody = R"(
uniform vec2 uCenter;
uniform float uStrength;
void main() {
    if (uStrength <= 0.0001) {
        OUT = fxSampleOrClear(vTexCoord);
        return;
    }
    float d = fxDither();
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i < 32; ++i) {
        float p = (float(i) + d) / 32.0;
        float w = 4.0 * (p - p * p);
        sum += fxSampleOrClear(vTexCoord + (uCenter - vTexCoord) * p * uStrength) * w;
        weights += w;
    }
    OUT = sum / max(weights, 1e-5);
}
)";

// Works like the zoom blur, but along an arc centred on the pixel: an angle of 0.4 radians samples
// from -0.2 to 0.2. The offset is turned into pixels first, otherwise the arc would be an ellipse
// on a texture that is not square. Within half a pixel of the centre the picture is copied,
// because atan has no defined angle at (0, 0).
const char* kSpinBlurBody = R"(
uniform vec2 uCenter;
uniform vec2 uTexelSize;
uniform float uAngle;
void main() {
    if (uAngle <= 0.0001) {
        OUT = fxSampleOrClear(vTexCoord);
        return;
    }
    vec2 offset = (vTexCoord - uCenter) / max(uTexelSize, vec2(1e-6));
    float len = length(offset);
    if (len < 0.5) {
        OUT = fxSampleOrClear(vTexCoord);
        return;
    }
    float baseAngle = atan(offset.y, offset.x);
    float d = fxDither();
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i < 32; ++i) {
        float p = (float(i) + d) / 32.0;
        float w = 4.0 * (p - p * p);
        float a = baseAngle + (p - 0.5) * uAngle;
        sum += fxSampleOrClear(uCenter + vec2(cos(a), sin(a)) * len * uTexelSize) * w;
        weights += w;
    }
    OUT = sum / max(weights, 1e-5);
}
)";

const char* kLightBody = R"(
uniform vec2 uTexelSize;
uniform vec2 uLightPos;
uniform float uLightHeight;
uniform vec3 uLightColor;
uniform float uLightIntensity;
uniform float uAmbient;
uniform float uSpecular;
uniform float uBevelRadius;
uniform float uCoverage;
uniform float uLightColorInfluence;
void main() {
    vec2 uv = vTexCoord;
    vec4 src = TEX(uTexture, uv);
    if (src.a < 0.001) {
        OUT = src;
        return;
    }
    vec3 base = src.rgb / max(src.a, 0.0001);
    vec2 t = uTexelSize;
    float TL = fxAlphaAt(uv + vec2(-t.x, t.y));
    float T = fxAlphaAt(uv + vec2(0.0, t.y));
    float TR = fxAlphaAt(uv + vec2(t.x, t.y));
    float L = fxAlphaAt(uv + vec2(-t.x, 0.0));
    float R = fxAlphaAt(uv + vec2(t.x, 0.0));
    float BL = fxAlphaAt(uv + vec2(-t.x, -t.y));
    float B = fxAlphaAt(uv + vec2(0.0, -t.y));
    float BR = fxAlphaAt(uv + vec2(t.x, -t.y));
    float dx = ((TR + 2.0 * R + BR) - (TL + 2.0 * L + BL)) * 0.175;
    float dy = ((TL + 2.0 * T + TR) - (BL + 2.0 * B + BR)) * 0.175;
    vec2 grad = vec2(dx, dy);
    float g = length(grad);
    vec2 outward = g > 0.0001 ? -grad / g : vec2(0.0);
    vec3 N = normalize(vec3(outward * smoothstep(0.001, 0.35, g), 1.0));
    vec2 toLight = uLightPos - vec2(0.5);
    vec2 L2 = length(toLight) > 1e-5 ? normalize(toLight) : vec2(-1.0, 0.0);
    vec3 Ldir = normalize(vec3(L2, uLightHeight));
    vec2 toPoint = uLightPos - uv;
    vec2 L2Point = length(toPoint) > 1e-5 ? normalize(toPoint) : L2;
    vec3 LPoint = normalize(vec3(toPoint, uLightHeight));
    vec3 V = vec3(0.0, 0.0, 1.0);
    vec3 H = normalize(Ldir + V);
    vec3 HPoint = normalize(LPoint + V);
    float diff = max(dot(N, LPoint), 0.0);
    float spec = pow(max(dot(N, H), 0.0), 12.0);
    float specPoint = pow(max(dot(N, HPoint), 0.0), 12.0);
    float width = clamp((uBevelRadius - 0.5) / 15.5, 0.0, 1.0);
    float thinMask = smoothstep(mix(0.006, 0.0015, width), mix(0.06, 0.018, width), g);
    vec2 probe = uTexelSize * max(uBevelRadius, 0.5) * 2.2;
    float p1 = fxAlphaAt(uv + L2Point * probe);
    float p2 = fxAlphaAt(uv + L2Point * probe * 0.5);
    float p3 = fxAlphaAt(uv + L2Point * probe * 1.5);
    float towardOutside = 1.0 - min(p1, min(p2, p3));
    float wideMask = smoothstep(0.02, 0.85, towardOutside);
    float wideFacing = smoothstep(0.02, 0.85, wideMask);
    float directional = max(dot(outward, L2Point), 0.0);
    float rimFacing = smoothstep(0.1, 1.0, directional);
    float rim = max(thinMask * rimFacing, wideMask * wideFacing);
    float edgeMask = max(thinMask, wideMask);
    float coverage = clamp(uCoverage, 0.0, 1.0);
    float centreMask = pow(clamp(1.0 - edgeMask, 0.0, 1.0), mix(2.4, 0.55, coverage));
    float r = max(uLightHeight, 0.2);
    float dist = distance(uv, uLightPos);
    float falloff = 1.0 / (1.0 + 2.0 * dist * dist / (r * r));
    float centreFill = diff * falloff * centreMask;
    float heightT = clamp((uLightHeight - 0.1) / 4.9, 0.0, 1.0);
    float ambientGain = mix(0.45, 1.55, heightT);
    float rimBoost = mix(6.0, 2.1, coverage);
    float centreBoost = mix(0.18, 1.35, coverage);
    float influence = clamp(uLightColorInfluence, 0.0, 1.0);
    vec3 tint = mix(base * uLightColor, uLightColor, influence);
    vec3 ambient = base * uAmbient * ambientGain;
    vec3 centre = tint * centreFill * centreBoost * uLightIntensity;
    vec3 rimLit = tint * rim * rimBoost * uLightIntensity;
    float shine = mix(spec * rim, max(spec * rim, specPoint * centreMask * falloff), coverage * 0.85);
    vec3 rimShine = uSpecular * shine * uLightIntensity * uLightColor;
    float rimStrength = clamp((rim * rimBoost + uSpecular * shine) * uLightIntensity, 0.0, 1.0);
    vec3 rimFinal = mix(rimLit + rimShine, tint * rimStrength, influence);
    OUT = vec4(clamp(base + ambient + centre + rimFinal, 0.0, 1.0) * src.a, src.a);
}
)";

// Moves each lookup by a noise field measured in texture pixels, so uSize keeps its scale at any
// resolution. Octaves round to the nearest: 2.4 runs two and 2.6 three. Dividing by the summed
// amplitudes keeps the noise in 0..1, which is then spread to -1..1. An evolution of 360 advances
// the noise by one lattice cell. Types 0 to 4 push both ways, sideways, up and down, around the
// centre, and along the radius. Pinning eases the push to 0 over the outer 8 percent, so borders
// stay put.
const char* kTurbulenceBody = R"(
uniform vec2 uTexelSize;
uniform float uAmountPx;
uniform float uSize;
uniform vec2 uOffsetPx;
uniform vec2 uSpeedPx;
uniform float uOctaves;
uniform float uEvolution;
uniform float uEvolutionSpeed;
uniform float uTimeSec;
uniform float uType;
uniform float uPinEdges;
uniform float uSeed;
float fxNoise3(vec3 p) {
    vec3 f = fract(p);
    return fxLatticeNoise(floor(p), f * f * f * (f * (f * 6.0 - 15.0) + 10.0));
}
float fxFbm(vec3 p) {
    float octaves = clamp(uOctaves, 1.0, 6.0);
    float amplitude = 0.5;
    float frequency = 1.0;
    float sum = 0.0;
    float norm = 0.0;
    for (int k = 1; k <= 6; ++k) {
        if (k > 1 && !(octaves > float(k) - 0.5))
            break;
        sum += amplitude * fxNoise3(p * frequency);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2.0;
    }
    return sum / norm;
}
void main() {
    vec2 texSize = 1.0 / max(uTexelSize, vec2(1e-6));
    float size = max(uSize, 1.0);
    vec3 p = vec3((vTexCoord * texSize - uOffsetPx - uSpeedPx * uTimeSec) / size,
                  uEvolution / 360.0 + uEvolutionSpeed * uTimeSec) +
             vec3(uSeed * 17.13, uSeed * 31.7, uSeed * 13.11);
    vec2 field = vec2(fxFbm(p), fxFbm(p + vec3(19.19, 47.53, 7.7))) * 2.0 - 1.0;
    vec2 c = vTexCoord - 0.5;
    // The centre pixel of an odd-sized texture is the centre, although the interpolated
    // coordinate lands a rounding error away from 0.5: within a millionth it counts as there.
    float cl = length(c);
    cl = cl > 1e-6 ? cl : 0.0;
    vec2 disp;
    if (uType < 0.5)
        disp = field;
    else if (uType < 1.5)
        disp = vec2(field.x, 0.0);
    else if (uType < 2.5)
        disp = vec2(0.0, field.y);
    else if (uType < 3.5)
        disp = cl > 0.0 ? vec2(-c.y, c.x) / cl * field.x : vec2(0.0);
    else
        disp = cl > 0.0 ? c / cl * field.x : vec2(0.0);
    float pin = 1.0;
    if (uPinEdges > 0.5) {
        vec2 e = smoothstep(0.0, 0.08, vTexCoord) * smoothstep(0.0, 0.08, 1.0 - vTexCoord);
        pin = e.x * e.y;
    }
    vec2 coord = vTexCoord + disp * uAmountPx * pin * uTexelSize;
    OUT = fxInside(coord) ? TEX(uTexture, coord) : vec4(0.0);
}
)";

// Shifts each pixel along uPerp by a sine of its position along uAlong; both should be unit
// vectors for the sizes to be in pixels. With width 100, height 10 and phase 0, a pixel at 25
// along reads 10 pixels back, so the picture there appears moved by 10 towards uPerp. A wavelength
// below 1 counts as 1.
const char* kWaveBody = R"(
uniform vec2 uTexelSize;
uniform float uHeightPx;
uniform float uWidthPx;
uniform float uPhaseRad;
uniform vec2 uAlong;
uniform vec2 uPerp;
void main() {
    vec2 pixel = vTexCoord / max(uTexelSize, vec2(1e-6));
    float along = dot(pixel, uAlong);
    float disp = sin(along * 6.2831853 / max(uWidthPx, 1.0) + uPhaseRad) * uHeightPx;
    vec2 coord = (pixel - uPerp * disp) * uTexelSize;
    OUT = fxInside(coord) ? TEX(uTexture, coord) : vec4(0.0);
}
)";

// Reads the centre of the cell a pixel falls in: with size 8, position 13 lies in cell 1 and reads
// position 12. Sizes up to 1.001 skip the snapping. Hard alpha runs after it, so a cell is cleared
// or made opaque as a whole; its division only happens at alpha 0.5 or more.
const char* kPixelateBody = R"(
uniform vec2 uTexelSize;
uniform float uPixelateSize;
uniform float uHardAlpha;
void main() {
    vec2 uv = vTexCoord;
    if (uPixelateSize > 1.001) {
        vec2 cell = max(uPixelateSize, 1.0) * uTexelSize;
        uv = clamp((floor(uv / cell) + 0.5) * cell, 0.0, 1.0);
    }
    vec4 c = TEX(uTexture, clamp(uv, 0.0, 1.0));
    if (uHardAlpha > 0.5)
        c = c.a < 0.5 ? vec4(0.0) : vec4(c.rgb / c.a, 1.0);
    OUT = c;
}
)";

// Blurs along uDirection only, so a full blur takes two passes at right angles. Sigma is half the
// radius, at least 0.75: radius 2 weighs five taps 0.135, 0.607, 1, 0.607 and 0.135, and dividing
// by their sum keeps flat areas unchanged. Below radius 1 only the middle tap counts, which is a
// plain copy. The limit of 64 is the same one fxGaussianTier puts on passRadius. The alpha-only
// mode writes black with the blurred alpha.
const char* kGaussianBody = R"(
uniform vec2 uDirection;
uniform float uRadius;
uniform float uAlphaOnly;
void main() {
    float radius = clamp(uRadius, 0.0, 64.0);
    if (radius <= 0.001) {
        vec4 s = TEX(uTexture, vTexCoord);
        OUT = uAlphaOnly > 0.5 ? vec4(0.0, 0.0, 0.0, s.a) : s;
        return;
    }
    float sigma = max(radius * 0.5, 0.75);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = -64; i <= 64; ++i) {
        float fi = float(i);
        if (abs(fi) > radius)
            continue;
        float w = exp(-fi * fi / (2.0 * sigma * sigma));
        sum += TEX(uTexture, clamp(vTexCoord + uDirection * fi, 0.0, 1.0)) * w;
        weights += w;
    }
    weights = max(weights, 0.0001);
    OUT = uAlphaOnly > 0.5 ? vec4(0.0, 0.0, 0.0, sum.a / weights) : sum / weights;
}
)";

// Every scene filter in one program; the neutral values of the other filters leave a pass to its
// own effect, and exactly one branch runs per fragment.
const char* kFrameFxBody = R"(
uniform float uInvert;
uniform float uGrainStrength;
uniform float uGrainSeed;
uniform float uNoiseStrength;
uniform float uNoiseSize;
uniform float uNoiseColor;
uniform float uNoisePhase;
uniform float uPixelateSize;
uniform float uHardAlpha;
uniform float uChromaAmount;
uniform vec2 uInvTexSize;
uniform float uCrtStrength;
uniform float uCrtScanlines;
uniform float uCrtLineSpacing;
uniform float uCrtCurvature;
uniform float uCrtRgbFringe;
uniform float uCrtPhase;
uniform vec3 uCrtLineColor;
uniform mat3 uCrtUvToCanvas;
uniform mat3 uCrtCanvasToUv;
uniform vec2 uCrtCanvasPixels;
uniform float uVhsStrength;
uniform float uVhsTrackingPx;
uniform float uVhsStaggerPx;
uniform float uVhsBandPx;
uniform float uVhsChromaPx;
uniform float uVhsNoise;
uniform float uVhsDropouts;
uniform float uVhsFade;
uniform float uVhsTime;
uniform float uVhsRoll;
uniform float uColorStrength;
uniform float uColorExposure;
uniform float uColorBrightness;
uniform float uColorContrast;
uniform float uColorGamma;
uniform float uColorShadows;
uniform float uColorHighlights;
uniform float uColorTemperature;
uniform float uColorTint;
uniform float uColorHue;
uniform float uColorSaturation;
uniform float uColorVibrance;
uniform float uColorFade;
uniform float uColorSplit;

float fxHash1(float n) { return fxHash3(vec3(n, n * 1.37, 4.17)); }
vec2 fxProject(mat3 m, vec2 p) {
    vec3 h = m * vec3(p, 1.0);
    return abs(h.z) > 1e-8 ? h.xy / h.z : h.xy;
}
float fxValueNoise(vec3 p) {
    vec3 f = fract(p);
    return fxLatticeNoise(floor(p), f * f * (3.0 - 2.0 * f));
}

vec4 fxVhs(vec2 uv) {
    float y = uv.y / uInvTexSize.y;
    float x = uv.x / uInvTexSize.x;
    float H = 1.0 / uInvTexSize.y;
    float section = max(uVhsBandPx, 8.0);
    float bandId = floor((y + uVhsTime * 36.0) / section);
    float h1 = fxHash1(bandId);
    float h2 = fxHash1(bandId + 19.7);
    float shift = (h1 - 0.5) * 2.0 * uVhsStaggerPx;
    if (h2 >= 0.84)
        shift += (h2 - 0.5) * uVhsStaggerPx * 2.2;
    vec2 suv = vec2(clamp(uv.x + shift * uInvTexSize.x, 0.0, 1.0), uv.y);
    vec4 centre = TEX(uTexture, suv);
    vec4 left = TEX(uTexture, clamp(suv - vec2(uVhsChromaPx * uInvTexSize.x, 0.0), 0.0, 1.0));
    vec4 right = TEX(uTexture, clamp(suv + vec2(uVhsChromaPx * uInvTexSize.x, 0.0), 0.0, 1.0));
    vec3 col = vec3(right.r, centre.g, left.b);
    col = mix(col, (left.rgb + centre.rgb + right.rgb) / 3.0, 0.4);
    col += (fxHash3(vec3(floor(x), floor(y), floor(uVhsTime * 24.0))) - 0.5) * uVhsNoise;

    float barCentre = fract(uVhsTime * uVhsRoll) * H;
    float toBar = y - barCentre;
    toBar -= H * floor(toBar / H + 0.5);
    float band = max(uVhsBandPx, 8.0);
    float edge = max(band * 0.16, 2.0);
    float bar = 1.0 - smoothstep(band * 0.5 - edge, band * 0.5, abs(toBar));
    float track = clamp(uVhsTrackingPx / 18.0, 0.0, 1.0);
    float s1 = fxHash3(vec3(x * 0.45, y, uVhsTime * 28.0));
    float s2 = fxHash3(vec3(x * 0.2 + 4.0, y * 0.5, uVhsTime * 13.0 + 3.0));
    float grey = s1 * 0.75 + 0.12;
    vec3 snow = vec3(grey + (s2 - 0.5) * 0.9, grey, grey - (s2 - 0.5) * 0.7);
    float tornShift = (fxHash1(floor(barCentre * 0.01) + floor(uVhsTime * 8.0)) - 0.5) * uVhsTrackingPx;
    vec4 torn = TEX(uTexture, vec2(clamp(suv.x + tornShift * uInvTexSize.x, 0.0, 1.0), uv.y));
    col = mix(col, mix(torn.rgb, snow, 0.82), bar * track);

    float tick = floor(uVhsTime * 7.0);
    float lineHeight = max(H, 1.0) / 480.0;
    float lineIndex = floor(y / lineHeight);
    if (fxHash1(lineIndex * 1.13 + tick * 19.0) >= mix(1.0, 0.975, clamp(uVhsDropouts, 0.0, 1.0))) {
        vec3 lineColor = fxHash1(lineIndex + tick + 6.0) >= 0.85 ? vec3(0.03) : vec3(0.97, 0.97, 0.95);
        float fromMiddle = abs(y - (lineIndex + 0.5) * lineHeight) / (0.5 * lineHeight);
        col = mix(col, lineColor, 1.0 - smoothstep(0.5, 1.0, fromMiddle));
    }

    float luma = dot(col, vec3(0.299, 0.587, 0.114));
    vec3 washed = mix(vec3(0.46, 0.26, 0.36), vec3(luma * 0.85 + 0.08), 0.62);
    washed = mix(washed, col, 0.28);
    col = mix(col, washed, clamp(uVhsFade, 0.0, 1.0));
    vec4 unshifted = TEX(uTexture, uv);
    return mix(unshifted, vec4(clamp(col, 0.0, 1.0), centre.a), clamp(uVhsStrength, 0.0, 1.0));
}

vec4 fxOldTv(vec2 uv) {
    vec4 unfiltered = TEX(uTexture, uv);
    vec2 c = fxProject(uCrtUvToCanvas, uv);
    if (c.x < -0.0001 || c.x > 1.0001 || c.y < -0.0001 || c.y > 1.0001)
        return unfiltered;
    float strength = clamp(uCrtStrength, 0.0, 1.0);
    vec2 p = 2.0 * c - 1.0;
    p *= 1.0 + uCrtCurvature * dot(p, p);
    vec2 warped = p * 0.5 + 0.5;
    if (warped.x < 0.0 || warped.x > 1.0 || warped.y < 0.0 || warped.y > 1.0)
        return mix(unfiltered, vec4(0.0, 0.0, 0.0, unfiltered.a), strength);
    vec2 fringe = vec2(uCrtRgbFringe, 0.0);
    vec4 g = TEX(uTexture, clamp(fxProject(uCrtCanvasToUv, warped), 0.0, 1.0));
    float red = TEX(uTexture, clamp(fxProject(uCrtCanvasToUv, warped + fringe), 0.0, 1.0)).r;
    float blue = TEX(uTexture, clamp(fxProject(uCrtCanvasToUv, warped - fringe), 0.0, 1.0)).b;
    vec3 col = vec3(red, g.g, blue);
    float yy = warped.y * max(uCrtCanvasPixels.y, 1.0) + uCrtPhase;
    float scan = 0.5 + 0.5 * cos((yy + 0.5) * 6.28318530718 / max(uCrtLineSpacing, 1.0));
    col = mix(col, uCrtLineColor, (1.0 - scan) * uCrtScanlines);
    col *= mix(1.0, 0.93, clamp(uCrtScanlines, 0.0, 1.0));
    return mix(unfiltered, vec4(col, g.a), strength);
}

vec4 fxColorAdjust(vec2 uv) {
    vec4 src = TEX(uTexture, uv);
    vec3 c = src.rgb;
    c *= exp2(uColorExposure);
    c += uColorBrightness;
    c = (c - 0.5) * (1.0 + uColorContrast) + 0.5;
    c = pow(max(c, vec3(0.0)), vec3(exp2(-uColorGamma)));
    float luma = dot(c, vec3(0.299, 0.587, 0.114));
    c += uColorShadows * 0.45 * (1.0 - smoothstep(0.0, 0.6, luma));
    c += uColorHighlights * 0.35 * smoothstep(0.4, 1.0, luma);
    float f = clamp(uColorFade, 0.0, 1.0);
    c = mix(c, c * (1.0 - 0.35 * f) + 0.42 * f, f);
    float spread = max(c.r, max(c.g, c.b)) - min(c.r, min(c.g, c.b));
    float saturation = max(0.0, 1.0 + uColorSaturation + uColorVibrance * (1.0 - clamp(spread, 0.0, 1.0)));
    float Y = dot(c, vec3(0.299, 0.587, 0.114));
    float I = 0.595716 * c.r - 0.274453 * c.g - 0.321263 * c.b;
    float Q = 0.211456 * c.r - 0.522591 * c.g + 0.311135 * c.b;
    float hue = radians(uColorHue);
    float I2 = I * cos(hue) - Q * sin(hue);
    float Q2 = I * sin(hue) + Q * cos(hue);
    vec3 rotated = vec3(Y + 0.9563 * I2 + 0.6210 * Q2, Y - 0.2721 * I2 - 0.6474 * Q2,
                        Y - 1.1070 * I2 + 1.7046 * Q2);
    c = mix(vec3(Y), rotated, saturation);
    c.r *= 1.0 + 0.30 * uColorTemperature;
    c.g *= 1.0 + 0.05 * uColorTemperature;
    c.b *= 1.0 - 0.30 * uColorTemperature;
    c.g *= 1.0 - 0.24 * uColorTint;
    c.r *= 1.0 + 0.08 * uColorTint;
    c.b *= 1.0 + 0.10 * uColorTint;
    float sh = 1.0 - smoothstep(0.0, 0.55, luma);
    float hi = smoothstep(0.45, 1.0, luma);
    c.r += uColorSplit * (0.10 * hi - 0.07 * sh);
    c.b += uColorSplit * (0.10 * sh - 0.08 * hi);
    c.g += uColorSplit * (0.03 * hi - 0.02 * sh);
    c = clamp(c, 0.0, 1.0);
    return vec4(mix(src.rgb, c, clamp(uColorStrength, 0.0, 1.0)), src.a);
}

vec4 fxBase(vec2 uv) {
    vec2 coord = uv;
    if (uPixelateSize > 1.001) {
        vec2 cell = max(uPixelateSize, 1.0) * uInvTexSize;
        coord = clamp((floor(coord / cell) + 0.5) * cell, 0.0, 1.0);
    }
    vec4 c = TEX(uTexture, coord);
    c.r = TEX(uTexture, clamp(coord + vec2(uChromaAmount, 0.0), 0.0, 1.0)).r;
    c.b = TEX(uTexture, clamp(coord - vec2(uChromaAmount, 0.0), 0.0, 1.0)).b;
    if (uInvert > 0.5)
        c.rgb = 1.0 - c.rgb;
    if (uGrainStrength > 0.001) {
        float n = fract(sin(dot(coord + uGrainSeed * 0.001, vec2(12.9898, 78.233))) * 43758.5453);
        c.rgb = clamp(c.rgb + (n - 0.5) * uGrainStrength, 0.0, 1.0);
    }
    if (uNoiseStrength > 0.001) {
        vec3 p = vec3(coord / uInvTexSize / max(uNoiseSize, 1.0), uNoisePhase);
        float nr = fxValueNoise(p);
        float ng = fxValueNoise(p + vec3(17.3, 9.1, 0.0));
        float nb = fxValueNoise(p + vec3(3.7, 21.4, 0.0));
        vec3 n = mix(vec3(nr), vec3(nr, ng, nb), clamp(uNoiseColor, 0.0, 1.0));
        c.rgb = clamp(c.rgb + (n - 0.5) * uNoiseStrength, 0.0, 1.0);
    }
    if (uHardAlpha > 0.5)
        c = c.a < 0.5 ? vec4(0.0) : vec4(c.rgb / c.a, 1.0);
    return c;
}

void main() {
    if (uVhsStrength > 0.001)
        OUT = fxVhs(vTexCoord);
    else if (uCrtStrength > 0.001)
        OUT = fxOldTv(vTexCoord);
    else if (uColorStrength > 0.001)
        OUT = fxColorAdjust(vTexCoord);
    else
        OUT = fxBase(vTexCoord);
}
)";

// The switch has no default, so a compiler with switch warnings can point out a kind that has no
// body yet.
const char* fxBody(FxProgramKind kind)
{
    switch (kind) {
    case FxProgramKind::BlurCopy:
        return kBlurCopyBody;
    case FxProgramKind::Glow:
        return kGlowBody;
    case FxProgramKind::Bloom:
        return kBloomBody;
    case FxProgramKind::Outline:
        return kOutlineBody;
    case FxProgramKind::Shadow:
        return kShadowBody;
    case FxProgramKind::Spread:
        return kSpreadBody;
    case FxProgramKind::Colorize:
        return kColorizeBody;
    case FxProgramKind::ChromaKey:
        return kChromaKeyBody;
    case FxProgramKind::MotionBlur:
        return kMotionBlurBody;
    case FxProgramKind::ZoomBlur:
        return kZoomBlurBody;
    case FxProgramKind::SpinBlur:
        return kSpinBlurBody;
    case FxProgramKind::Light:
        return kLightBody;
    case FxProgramKind::Turbulence:
        return kTurbulenceBody;
    case FxProgramKind::Wave:
        return kWaveBody;
    case FxProgramKind::Pixelate:
        return kPixelateBody;
    case FxProgramKind::GaussianBlur:
        return kGaussianBody;
    // One program serves several filters, and its main tests strengths in a fixed order: VHS, old
    // TV, colour adjustment, each above 0.001, and otherwise fxBase. A leftover uVhsStrength would
    // therefore hide the rest. fxBase stacks its steps in order: cell snapping, red and blue read
    // from either side by uChromaAmount, inversion, grain, noise and hard alpha. Grain and noise
    // are centred by n - 0.5, so strength 0.2 moves a channel by at most 0.1 either way.
    case FxProgramKind::FrameFx:
        // fxOldTv works in canvas coordinates through two matrices that must be each other's
        // inverse; pixels outside the canvas stay unfiltered. Curvature pushes lookups outwards:
        // with 0.1, a corner at 1 goes to 1.2 and turns black at full strength, alpha kept. fxVhs
        // hashes a band number, so the rows of a band shift together. fxColorAdjust takes luma
        // once after gamma and uses it again for the split toning, so its steps cannot be
        // reordered freely.
        return kFrameFxBody;
    }
    // Reached only by a value outside the cases; the copy body still gives a complete program.
    return kBlurCopyBody;
}

} // namespace

// Use the same flag for the fragment text: vTexCoord travels as out and in in one dialect and as
// varying in the other.
const char* fxVertexSource(bool glsl150)
{
    return glsl150 ? kFxVertex150 : kFxVertex120;
}

const char* fxFragmentSource(FxProgramKind kind, bool glsl150)
{
    // Joined once per process; the text lives as long as the process.
    static std::map<std::pair<int, bool>, std::string> joined;
    // The dialect is part of the key because the header differs, so a kind can have two entries.
    const auto key = std::make_pair(static_cast<int>(kind), glsl150);
    auto it = joined.find(key);
    if (it == joined.end()) {
        std::string text = glsl150 ? kFxHeader150 : kFxHeader120;
        // The helpers go before the body, since GLSL needs a function declared before it is
        // called.
        text += kFxCommon;
        text += fxBody(kind);
        it = joined.emplace(key, std::move(text)).first;
    }
    // Map nodes stay put when others are inserted, and no entry is changed or erased, so pointers
    // handed out earlier remain valid.
    return it->second.c_str();
}
