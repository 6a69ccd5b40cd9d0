#pragma once

#include <cstdint>

class GradientData;

// The GPU side of gradient paints. So far only the cache key of a paint lives here.
namespace GradientGl {

// A 64-bit key of a paint: type, direction preset, angle (in thousandths of a degree), and every
// stop's position (in millionths) and colour.
std::uint64_t gradientDataSignature(const GradientData& gradient);

} // namespace GradientGl
