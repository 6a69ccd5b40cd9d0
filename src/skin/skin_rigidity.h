#pragma once

#include <cstdint>
#include <vector>

// The painted rigidity map of a skin mesh is a 48 by 48 grid of bytes, row-major, rows down the
// picture and columns across it; cell (c, r) covers the picture fractions [c/48, (c+1)/48) by
// [r/48, (r+1)/48). A cell is 1 when painted rigid, 0 when free.
constexpr std::size_t kSkinRigidityCellCount = 2304;
constexpr int kSkinRigiditySide = 48;

// True only when the map holds exactly 2304 bytes and at least one of them is not zero; any
// other content means no map is painted.
bool skinRigidityActive(const std::vector<std::uint8_t>& rigidity);

// How stiff the picture is at (u, v): 36 in a painted cell, 1 in a free one, and 1 everywhere
// when no map is painted or the point lies off the picture.
double skinRigidityWeight(const std::vector<std::uint8_t>& rigidity, double u, double v);

// Paints (rigid) or clears the cells whose centres lie within the ellipse of radii (ru, rv)
// around (u, v); radii below half a cell count as half a cell. A map of the wrong size is first
// replaced by a blank one, and clearing the last painted cell empties the map.
void skinRigidityStamp(std::vector<std::uint8_t>& rigidity, double u, double v, double ru,
                       double rv, bool rigid);
