#include "viewer/gradient_gl.h"

#include "model/gradient.h"

namespace GradientGl {

const char* glslLibrary150()
{
    return "\n";
}

const char* glslLibrary120()
{
    return glslLibrary150();
}

std::uint64_t gradientDataSignature(const GradientData& gradient)
{
    return gradient.signature();
}

} // namespace GradientGl
