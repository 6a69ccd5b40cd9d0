#include "viewer/gradient_gl.h"

#include "model/gradient.h"

#include <cmath>

namespace GradientGl {

std::uint64_t gradientDataSignature(const GradientData& gradient)
{
    std::uint64_t h = std::uint64_t(std::int64_t(gradient.type)) * 131u;
    h = (h + std::uint64_t(std::int64_t(gradient.direction()))) * 131u;
    h = (h + std::uint64_t(std::lround(GradientData::wrapAngle(gradient.angle) * 1000.0))) * 131u;
    h += std::uint64_t(gradient.stops.size());
    for (const GradientStop& stop : gradient.stops) {
        h = (h * 131u + std::uint64_t(std::lround(stop.position * 1000000.0))) * 131u +
            std::uint64_t(std::uint32_t(stop.color.rgba()));
    }
    return h;
}

} // namespace GradientGl
