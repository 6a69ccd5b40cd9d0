#pragma once

#include <cstdint>

class GradientData;

// The GPU side of gradient paints. So far only the cache key of a paint lives here.
namespace GradientGl {

// The cache key of a paint: the paint's own signature (GradientData::signature).
std::uint64_t gradientDataSignature(const GradientData& gradient);

} // namespace GradientGl
