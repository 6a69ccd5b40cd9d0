#pragma once

#include <cstdint>
#include <vector>

// The painted rigidity map of a skin mesh is a 48 by 48 grid of bytes.
constexpr std::size_t kSkinRigidityCellCount = 2304;

// True only when the map holds exactly 2304 bytes and at least one of them is not zero; any
// other content means no map is painted.
bool skinRigidityActive(const std::vector<std::uint8_t>& rigidity);
