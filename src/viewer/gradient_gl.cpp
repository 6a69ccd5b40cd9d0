#include "viewer/gradient_gl.h"

#include "model/gradient.h"

namespace GradientGl {

std::uint64_t gradientDataSignature(const GradientData& gradient)
{
    return gradient.signature();
}

} // namespace GradientGl
