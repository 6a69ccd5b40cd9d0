#pragma once

#include <QRectF>

#include <cstdint>

class GradientData;
class QOpenGLShaderProgram;

// The GPU side of gradient paints: a shader library that evaluates a paint, the mapping of a
// paint onto a rectangle, the packing of that mapping and of up to 16 stops into uniforms, and
// the cache key of a paint. Stateless.
namespace GradientGl {

// The most stops a shader holds; later stops are dropped.
constexpr int kMaxStops = 16;

struct Uniforms
{
    int active = 0; // 1 when the stops differ in colour; 0 makes the shader use the plain colour
    int stopCount = 0;
    float stopPositions[kMaxStops] = {};
    float stopColors[kMaxStops][4] = {}; // straight RGBA
    int type = 0;                        // 0 linear, any other value radial
    int radialFlipped = 0;               // 1: the radial paint runs from the rim to the centre
    float linearStart[2] = {0.0f, 0.0f};
    float linearEnd[2] = {1.0f, 0.0f};
    float radialCenter[2] = {0.0f, 0.0f};
    float radialRadius = 1.0f;
};

// Where the library's uniforms sit in a linked program (-1 for one it optimised away).
struct Locations
{
    int active = -1;
    int type = -1;
    int radialFlipped = -1;
    int stopCount = -1;
    int stopPositions = -1; // the first element; the array's elements follow it
    int stopColors = -1;
    int linearStart = -1;
    int linearEnd = -1;
    int radialCenter = -1;
    int radialRadius = -1;
};

struct Mapping
{
    int type = 0;
    bool radialFlipped = false;
    float linearStart[2] = {0.0f, 0.0f};
    float linearEnd[2] = {1.0f, 0.0f};
    float radialCenter[2] = {0.0f, 0.0f};
    float radialRadius = 1.0f;
};

// The library text (uniforms, gradSampleParam, gradSampleColor, gradSampleAt). One text serves
// both GLSL versions; it starts with a newline, to follow a version line.
const char* glslLibrary150();
const char* glslLibrary120();

// Where a paint lies over a rectangle in the coordinates the shader samples in: a radial paint is
// centred with the radius the painter's radial brush uses (0.65 x the larger side); a linear one
// runs through the centre along its angle over the rectangle's diagonal.
Mapping computeMapping(const GradientData& gradient, const QRectF& rect);

// At most one stop, or every stop the colour of the first.
bool gradientIsSolid(const GradientData& gradient);

// The cache key of a paint: its own signature (GradientData::signature).
std::uint64_t gradientDataSignature(const GradientData& gradient);

// Resets `out`, then fills it and answers true for a rectangle of positive size and a paint with
// stops; false with the defaults otherwise.
bool buildUniforms(const GradientData& gradient, const QRectF& rect, Uniforms& out);

// Looks the uniforms up in a linked program (all -1 for a null program).
Locations resolveLocations(QOpenGLShaderProgram* program);

// Sets the uniforms on the bound program (nothing for a null program); stop elements at or past
// the stop count are not written. The first form looks the names up on each call; a renderer
// that draws often resolves the locations once per link and uses the second.
void applyUniforms(QOpenGLShaderProgram* program, const Uniforms& uniforms);
void applyUniforms(QOpenGLShaderProgram* program, const Locations& locations,
                   const Uniforms& uniforms);
// Applies the defaults, which switch the gradient off; offered to callers, nothing in the
// program calls it.
void clearUniforms(QOpenGLShaderProgram* program);

} // namespace GradientGl
