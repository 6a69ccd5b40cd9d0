#pragma once

#include <QPointF>
#include <QTransform>

#include <array>
#include <vector>

class QOpenGLShaderProgram;
class QOpenGLTexture;

// The shader side of the group warp that bends clip content on the GPU: a vertex library that
// maps scene points through up to three warp layers (spine samples read from a float texture),
// a fragment piece that discards what lies outside the warp's slab, and the host side that packs
// the samples and sets the uniforms. The vertex library reproduces the CPU mapping of GroupWarp.
namespace GroupWarpGl {

// One spine sample as two RGBA texels: (point, tangent) and (normal, fraction, 0).
struct SpineTexel
{
    float pointX = 0.0f, pointY = 0.0f, tangentX = 0.0f, tangentY = 0.0f;
    float normalX = 0.0f, normalY = 0.0f, fraction = 0.0f, unused = 0.0f;
};

struct LayerUniforms
{
    bool affine = false;
    bool hasLocalTransform = false;
    QTransform localTransform;
    int sampleOffset = 0;
    int sampleCount = 0;
    int flipAcross = 0;
    int reverseAlong = 0;
    float sourceOriginX = 0.0f, sourceOriginY = 0.0f;
    float sourceTangentX = 0.0f, sourceTangentY = 0.0f;
    float sourceNormalX = 0.0f, sourceNormalY = 0.0f;
    float sourceLength = 1.0f;
    float targetLength = 0.0f;
    float widthScale = 1.0f;
    float stampScale = 1.0f;
    float taperStart = 1.0f, taperMiddle = 1.0f, taperEnd = 1.0f;
    float startFraction = 0.0f;
};

struct Uniforms
{
    int active = 0;
    int layerCount = 0;
    std::array<LayerUniforms, 3> layers{};
    int spineSampleCount = 0;
    int slabActive = 0;
    float slabMin = 0.0f;
    float slabMax = 1.0f;
};

// The samples a layer may hold in the texture.
constexpr int kMaxLayerSamples = 1024;

const char* glslLibrary150();
const char* glslLibrary120();
const char* glslSlabFragment150();
const char* glslSlabFragment120();

// Packs min(capacity, sizes) samples; 0 for a null output or a capacity below 1.
int packSpineSamples(const std::vector<QPointF>& points, const std::vector<QPointF>& tangents,
                     const std::vector<QPointF>& normals, const std::vector<double>& fractions,
                     SpineTexel* out, int capacity);
// (Re)sizes the texture to 2 * count by 1 RGBA32F texels and fills it; needs a current context.
bool uploadSpineTexture(QOpenGLTexture* texture, const SpineTexel* texels, int count);
// Sets every warp uniform on a bound program; nothing for a null program.
void applyUniforms(QOpenGLShaderProgram* program, const Uniforms& uniforms, int textureUnit);

} // namespace GroupWarpGl
