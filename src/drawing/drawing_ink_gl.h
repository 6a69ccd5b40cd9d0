#pragma once

class QOpenGLShaderProgram;
struct DrawingInkPlacement;
struct Segment;

// The GPU twin of the rest-to-world ink placement: vertex-shader code that moves rest-space ink
// meshes onto their segment's spine, and the uniforms it reads. Stateless.
class DrawingInkGl
{
public:
    struct Uniforms
    {
        int placementActive = 0;
        float sourceRoot[2] = {0.0f, 0.0f};
        float sourceTangent[2] = {1.0f, 0.0f};
        float sourceNormal[2] = {0.0f, 1.0f};
        float sourceLength = 1.0f;
        float targetRoot[2] = {0.0f, 0.0f};
        float targetTangent[2] = {1.0f, 0.0f};
        float targetNormal[2] = {0.0f, 1.0f};
        float uniformScale = 1.0f;
        float crossFactor = 1.0f;
        int flipH = 0;
        int flipV = 0;
        int taperActive = 0;
        float taperStart = 1.0f;
        float taperMiddle = 1.0f;
        float taperEnd = 1.0f;
    };

    // The library text (uniforms, `drawingInkTaperFactor` and `mapDrawingInkPlacement`), without
    // a version line; valid as GLSL 1.50 and 1.20, so both return the same text.
    static const char* glslLibrary150();
    static const char* glslLibrary120();

    // Sets the sixteen uniforms by name; nothing for a null program.
    static void applyUniforms(QOpenGLShaderProgram* program, const Uniforms& uniforms);

    // The record for a segment's placement: the defaults unless mapping is enabled for the draw
    // call and the placement is active; the taper only for a segment with an explicit taper.
    static Uniforms uniformsFromPlacement(const DrawingInkPlacement& placement,
                                          const Segment* segment, bool mappingEnabled = true);
};
