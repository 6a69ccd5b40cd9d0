/*
 * Supplies the shader side of the ink placement as one GLSL text and fills the uniforms that text
 * reads. For a draw call, uniformsFromPlacement turns a placement and its segment into a plain
 * record, and applyUniforms writes that record into a program built with the library text. The
 * shader repeats the steps of drawingInkLocalToWorld: project onto the source axes, flip, scale,
 * taper, and rebuild on the target axes. The two have to change together, in formula and in order,
 * or ink drawn by the GPU moves away from ink placed by the CPU.
 */
#include "drawing/drawing_ink_gl.h"

#include "brushes/stroke_geometry.h"
#include "geometry/drawing_ink_placement.h"
#include "model/segment.h"

#include <QOpenGLShaderProgram>

namespace {

// The taper factor takes the middle value with its sign, as on the CPU: a negative middle makes the
// ink cross over the spine near the middle.
const char kLibrary[] = R"(
uniform int uInkPlacementActive;
uniform vec2 uInkSourceRoot;
uniform vec2 uInkSourceTangent;
uniform vec2 uInkSourceNormal;
uniform float uInkSourceLength;
uniform vec2 uInkTargetRoot;
uniform vec2 uInkTargetTangent;
uniform vec2 uInkTargetNormal;
uniform float uInkUniformScale;
uniform float uInkCrossFactor;
uniform int uInkFlipH;
uniform int uInkFlipV;
uniform int uInkTaperActive;
uniform float uInkTaperStart;
uniform float uInkTaperMiddle;
uniform float uInkTaperEnd;

float drawingInkTaperFactor(float t)
{
    if (uInkTaperActive == 0)
        return 1.0;
    float ct = clamp(t, 0.0, 1.0);
    float S = uInkTaperStart;
    float M = uInkTaperMiddle;
    float E = uInkTaperEnd;
    float c = 16.0 * M - 11.0 * S - 5.0 * E;
    float b = 14.0 * E + 18.0 * S - 32.0 * M;
    float a = (E - S) - b - c;
    float t2 = ct * ct;
    return a * t2 * t2 + b * t2 * ct + c * t2 + S;
}

vec2 mapDrawingInkPlacement(vec2 localPoint)
{
    if (uInkPlacementActive == 0 || uInkSourceLength <= 0.000001)
        return localPoint;
    vec2 rel = localPoint - uInkSourceRoot;
    float along = dot(rel, uInkSourceTangent);
    float across = dot(rel, uInkSourceNormal);
    if (uInkFlipV != 0)
        along = uInkSourceLength - along;
    if (uInkFlipH != 0)
        across = -across;
    float spineT = clamp(along / uInkSourceLength, 0.0, 1.0);
    float taper = drawingInkTaperFactor(spineT);
    float scaledAlong = along * uInkUniformScale;
    float scaledAcross = across * uInkUniformScale * uInkCrossFactor * taper;
    return uInkTargetRoot + uInkTargetTangent * scaledAlong + uInkTargetNormal * scaledAcross;
}
)";

} // namespace

// The pointer leads to static storage, so it stays valid for the life of the program and is not
// the caller's to free.
const char* DrawingInkGl::glslLibrary150()
{
    return kLibrary;
}

const char* DrawingInkGl::glslLibrary120()
{
    return kLibrary;
}

// The program has to be bound in the current context first, because Qt writes to the bound
// program. A uniform the linked shader lacks is skipped by Qt, so a shader using only part of the
// library can still be passed.
void DrawingInkGl::applyUniforms(QOpenGLShaderProgram* program, const Uniforms& u)
{
    if (!program)
        return;
    // The flags are int in the record so that the integer overload is chosen; OpenGL rejects a
    // float written to an int uniform.
    program->setUniformValue("uInkPlacementActive", u.placementActive);
    program->setUniformValue("uInkSourceRoot", u.sourceRoot[0], u.sourceRoot[1]);
    program->setUniformValue("uInkSourceTangent", u.sourceTangent[0], u.sourceTangent[1]);
    program->setUniformValue("uInkSourceNormal", u.sourceNormal[0], u.sourceNormal[1]);
    program->setUniformValue("uInkSourceLength", u.sourceLength);
    program->setUniformValue("uInkTargetRoot", u.targetRoot[0], u.targetRoot[1]);
    program->setUniformValue("uInkTargetTangent", u.targetTangent[0], u.targetTangent[1]);
    program->setUniformValue("uInkTargetNormal", u.targetNormal[0], u.targetNormal[1]);
    program->setUniformValue("uInkUniformScale", u.uniformScale);
    program->setUniformValue("uInkCrossFactor", u.crossFactor);
    program->setUniformValue("uInkFlipH", u.flipH);
    program->setUniformValue("uInkFlipV", u.flipV);
    program->setUniformValue("uInkTaperActive", u.taperActive);
    program->setUniformValue("uInkTaperStart", u.taperStart);
    program->setUniformValue("uInkTaperMiddle", u.taperMiddle);
    program->setUniformValue("uInkTaperEnd", u.taperEnd);
}

DrawingInkGl::Uniforms DrawingInkGl::uniformsFromPlacement(const DrawingInkPlacement& placement,
                                                           const Segment* segment,
                                                           bool mappingEnabled)
{
    Uniforms u;
    // The default record has placementActive 0, which makes the shader return its input point
    // unchanged.
    if (!mappingEnabled || !placement.active)
        return u;
    QPointF ts, ns, tt, nt;
    double ls = 0.0;
    // For a source spine of 1e-6 or shorter this gives plain x and y axes with the tiny length,
    // and the shader's own length test then leaves the points where they are.
    drawingInkPlacementAxes(placement, ts, ns, tt, nt, ls);
    auto set = [](float* out, const QPointF& p) {
        out[0] = float(p.x());
        out[1] = float(p.y());
    };
    u.placementActive = 1;
    set(u.sourceRoot, placement.sourceRoot);
    set(u.sourceTangent, ts);
    set(u.sourceNormal, ns);
    u.sourceLength = float(ls);
    set(u.targetRoot, placement.targetRoot);
    set(u.targetTangent, tt);
    set(u.targetNormal, nt);
    u.uniformScale = float(placement.uniformScale);
    u.flipH = placement.flipH ? 1 : 0;
    u.flipV = placement.flipV ? 1 : 0;
    u.crossFactor = segment ? float(drawingInkSegmentThicknessFactor(*segment)) : 1.0f;
    if (segment && StrokeGeometry::segmentHasExplicitTaper(*segment)) {
        // The three values go over as they are, since the shader fits its quartic itself. With 1,
        // 0.5 and 1 it finds c = -8, b = 16 and a = -8, so the factor at t = 0.5 is -0.5 + 2 - 2 +
        // 1 = 0.5, the middle value.
        u.taperActive = 1;
        u.taperStart = float(segment->taperStart);
        u.taperMiddle = float(segment->taperMiddle);
        u.taperEnd = float(segment->taperEnd);
    }
    return u;
}
