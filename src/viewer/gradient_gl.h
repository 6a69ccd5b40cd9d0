#pragma once

#include <cstdint>

class GradientData;

// The GPU side of gradient paints: the cache key of a paint and the shader library that
// evaluates paints.
namespace GradientGl {

// The shader library text for either GLSL version, to be appended after a version line. It holds
// nothing yet: shaders evaluate gradients once the gradient renderer lands.
const char* glslLibrary150();
const char* glslLibrary120();

// The cache key of a paint: the paint's own signature (GradientData::signature).
std::uint64_t gradientDataSignature(const GradientData& gradient);

} // namespace GradientGl
