/*
 * Turns a gradient and a rectangle into the uniform values that the GLSL text in kLibrary reads,
 * and uploads them to a shader program. buildUniforms copies the stops and takes the geometry from
 * computeMapping; resolveLocations finds the uniform names, and applyUniforms writes the values to
 * them. The shader then reduces a point to a parameter t and blends the two stops around it.
 * Points passed to gradSampleAt must be in the same coordinates as the rectangle, since the
 * geometry is stored unnormalised.
 */
#include "viewer/gradient_gl.h"

#include "model/gradient.h"

#include <QOpenGLShaderProgram>

#include <algorithm>
#include <cmath>

namespace GradientGl {

namespace {

// Plain GLSL that reads the same under 1.20 and 1.50: no in/out, no texture calls.
const char* const kLibrary = R"(
uniform int uGradActive;
uniform int uGradType;
uniform int uGradStopCount;
uniform float uGradStopPos[16];
uniform vec4 uGradStopColor[16];
uniform int uGradRadialFlipped;
uniform vec2 uGradLinearStart;
uniform vec2 uGradLinearEnd;
uniform vec2 uGradRadialCenter;
uniform float uGradRadialRadius;

float gradSampleParam(vec2 p) {
    if (uGradType == 0) {
        vec2 seg = uGradLinearEnd - uGradLinearStart;
        float len2 = dot(seg, seg);
        if (len2 <= 0.000001)
            return 0.0;
        return dot(p - uGradLinearStart, seg) / len2;
    }
    if (uGradRadialRadius <= 0.000001)
        return 0.0;
    float t = distance(p, uGradRadialCenter) / uGradRadialRadius;
    if (uGradRadialFlipped != 0)
        t = 1.0 - t;
    return t;
}

vec4 gradSampleColor(float t) {
    int n = uGradStopCount;
    if (n <= 0)
        return vec4(1.0, 1.0, 1.0, 1.0);
    if (n == 1)
        return uGradStopColor[0];
    if (t <= uGradStopPos[0])
        return uGradStopColor[0];
    if (t >= uGradStopPos[n - 1])
        return uGradStopColor[n - 1];
    for (int i = 1; i < 16; ++i) {
        if (i >= n)
            break;
        if (t <= uGradStopPos[i]) {
            float span = uGradStopPos[i] - uGradStopPos[i - 1];
            if (span <= 0.000001)
                return uGradStopColor[i];
            return mix(uGradStopColor[i - 1], uGradStopColor[i],
                       (t - uGradStopPos[i - 1]) / span);
        }
    }
    return uGradStopColor[n - 1];
}

vec4 gradSampleAt(vec2 p) {
    return gradSampleColor(gradSampleParam(p));
}
)";

// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: 450 gives 90,
// and -90 gives 270.
double wrappedDegrees(double angle)
{
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    return a;
}

} // namespace

// The text has no version line and no main, so it has to be placed inside a shader after that
// shader's own header.
const char* glslLibrary150()
{
    return kLibrary;
}

const char* glslLibrary120()
{
    return kLibrary;
}

Mapping computeMapping(const GradientData& gradient, const QRectF& rect)
{
    Mapping m;
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones; the caller then gets a default Mapping.
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0))
        return m;
    m.type = gradient.type;
    // The flipped radial preset survives only until the paint is normalised.
    m.radialFlipped = gradient.directionPreset == GradientData::RadialAlt;
    const QPointF c = rect.center();
    if (gradient.type == 1) {
        m.radialCenter[0] = float(c.x());
        m.radialCenter[1] = float(c.y());
        // The radius follows the longer side. A 100 by 100 rectangle gets 65, while its corners
        // lie about 70.7 from the centre, so t passes 1 there and the shader holds the last stop's
        // colour, or the first when flipped.
        m.radialRadius = float(0.65 * std::max(rect.width(), rect.height()));
        return m;
    }
    const double theta = wrappedDegrees(gradient.angle) * M_PI / 180.0;
    // Half the diagonal is used at every angle, so the ends can lie outside the rectangle. For 300
    // by 400 at the origin, half is 250: at angle 0 the line runs from x = -100 to x = 400, and
    // the left and right edges get t = 0.2 and 0.8.
    const double half = 0.5 * std::hypot(rect.width(), rect.height());
    const double dx = std::cos(theta) * half;
    const double dy = std::sin(theta) * half;
    m.linearStart[0] = float(c.x() - dx);
    m.linearStart[1] = float(c.y() - dy);
    m.linearEnd[0] = float(c.x() + dx);
    m.linearEnd[1] = float(c.y() + dy);
    return m;
}

// Compares colours only, alpha included; stop positions play no part.
bool gradientIsSolid(const GradientData& gradient)
{
    if (gradient.stops.size() <= 1)
        return true;
    const QColor& first = gradient.stops.front().color;
    return std::all_of(gradient.stops.begin(), gradient.stops.end(),
                       [&](const GradientStop& s) { return s.color == first; });
}

std::uint64_t gradientDataSignature(const GradientData& gradient)
{
    return gradient.signature();
}

// Returns false, with out reset to defaults, for an empty rectangle or no stops. Stops are copied
// in their given order, and the shader's search relies on ascending positions.
bool buildUniforms(const GradientData& gradient, const QRectF& rect, Uniforms& out)
{
    out = Uniforms();
    if (!(rect.width() > 0.0) || !(rect.height() > 0.0) || gradient.stops.empty())
        return false;
    // Stops beyond kMaxStops are dropped. That limit must not exceed the 16 elements declared for
    // the arrays in kLibrary.
    out.stopCount = std::min<int>(int(gradient.stops.size()), kMaxStops);
    for (int i = 0; i < out.stopCount; ++i) {
        const GradientStop& stop = gradient.stops[std::size_t(i)];
        out.stopPositions[i] = float(stop.position);
        out.stopColors[i][0] = float(stop.color.redF());
        out.stopColors[i][1] = float(stop.color.greenF());
        out.stopColors[i][2] = float(stop.color.blueF());
        out.stopColors[i][3] = float(stop.color.alphaF());
    }
    const Mapping m = computeMapping(gradient, rect);
    out.type = m.type;
    out.radialFlipped = m.radialFlipped ? 1 : 0;
    std::copy(m.linearStart, m.linearStart + 2, out.linearStart);
    std::copy(m.linearEnd, m.linearEnd + 2, out.linearEnd);
    std::copy(m.radialCenter, m.radialCenter + 2, out.radialCenter);
    out.radialRadius = m.radialRadius;
    // A solid gradient still returns true with its stops filled in. The sampling functions never
    // read uGradActive, so the shader using them has to test it.
    out.active = gradientIsSolid(gradient) ? 0 : 1;
    return true;
}

// Needs a linked program. A name the linker dropped yields -1, which setUniformValue ignores.
Locations resolveLocations(QOpenGLShaderProgram* program)
{
    Locations l;
    if (!program)
        return l;
    l.active = program->uniformLocation("uGradActive");
    l.type = program->uniformLocation("uGradType");
    l.radialFlipped = program->uniformLocation("uGradRadialFlipped");
    l.stopCount = program->uniformLocation("uGradStopCount");
    l.stopPositions = program->uniformLocation("uGradStopPos[0]");
    l.stopColors = program->uniformLocation("uGradStopColor[0]");
    l.linearStart = program->uniformLocation("uGradLinearStart");
    l.linearEnd = program->uniformLocation("uGradLinearEnd");
    l.radialCenter = program->uniformLocation("uGradRadialCenter");
    l.radialRadius = program->uniformLocation("uGradRadialRadius");
    return l;
}

void applyUniforms(QOpenGLShaderProgram* program, const Uniforms& u)
{
    if (program)
        applyUniforms(program, resolveLocations(program), u);
}

// The program must be bound, because Qt writes uniforms to the current one. Passing stored
// locations avoids the name lookups of the other overload.
void applyUniforms(QOpenGLShaderProgram* program, const Locations& l, const Uniforms& u)
{
    if (!program)
        return;
    program->setUniformValue(l.active, u.active);
    program->setUniformValue(l.type, u.type);
    program->setUniformValue(l.radialFlipped, u.radialFlipped);
    program->setUniformValue(l.stopCount, u.stopCount);
    program->setUniformValue(l.linearStart, u.linearStart[0], u.linearStart[1]);
    program->setUniformValue(l.linearEnd, u.linearEnd[0], u.linearEnd[1]);
    program->setUniformValue(l.radialCenter, u.radialCenter[0], u.radialCenter[1]);
    program->setUniformValue(l.radialRadius, u.radialRadius);
    const int count = std::clamp(u.stopCount, 0, kMaxStops);
    if (count > 0) {
        // A count fills the array from its first element on, in one call.
        program->setUniformValueArray(l.stopPositions, u.stopPositions, count, 1);
        // Colours are passed as one flat run of floats, four to a stop.
        program->setUniformValueArray(l.stopColors, &u.stopColors[0][0], count, 4);
    }
}

// Uploads the same default state that buildUniforms leaves behind when it fails.
void clearUniforms(QOpenGLShaderProgram* program)
{
    applyUniforms(program, Uniforms());
}

} // namespace GradientGl
