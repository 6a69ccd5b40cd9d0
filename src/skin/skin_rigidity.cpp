/*
 * Reads and edits the painted rigidity grid, a byte vector the caller owns, so no state is kept
 * between calls. Weight lookups and stamps share the row-major index row * 48 + column, and the
 * same painted-or-not test decides when a clearing stamp empties the vector.
 */
#include "skin/skin_rigidity.h"

#include <algorithm>
#include <cmath>

bool skinRigidityActive(const std::vector<std::uint8_t>& rigidity)
{
    return rigidity.size() == kSkinRigidityCellCount &&
           std::any_of(rigidity.begin(), rigidity.end(), [](std::uint8_t b) { return b != 0; });
}

double skinRigidityWeight(const std::vector<std::uint8_t>& rigidity, double u, double v)
{
    // NaN fails both comparisons and so counts as off the picture.
    if (!skinRigidityActive(rigidity) || !(u >= 0.0 && u <= 1.0) || !(v >= 0.0 && v <= 1.0))
        return 1.0;
    // At u = 1.0 the product is 48, so the minimum keeps the picture's edge in column 47.
    const int column = std::min(int(u * kSkinRigiditySide), kSkinRigiditySide - 1);
    const int row = std::min(int(v * kSkinRigiditySide), kSkinRigiditySide - 1);
    return rigidity[std::size_t(row) * kSkinRigiditySide + std::size_t(column)] != 0 ? 36.0 : 1.0;
}

namespace {

// The clamped cell range a stamp reaches along one axis.
void skinStampCellRange(double centre, double radius, int& first, int& last)
{
    auto cell = [](double t) {
        const double c = std::floor(t * kSkinRigiditySide);
        // Clamping before the cast keeps huge values within int range; a stamp wholly off the
        // picture still yields an edge cell, which the ellipse test then rejects.
        return int(std::clamp(c, 0.0, double(kSkinRigiditySide - 1)));
    };
    first = cell(centre - radius);
    last = cell(centre + radius);
}

} // namespace

void skinRigidityStamp(std::vector<std::uint8_t>& rigidity, double u, double v, double ru,
                       double rv, bool rigid)
{
    if (rigidity.size() != kSkinRigidityCellCount)
        rigidity.assign(kSkinRigidityCellCount, 0);
    const double halfCell = 1.0 / (2.0 * kSkinRigiditySide);
    // A NaN radius also becomes half a cell, since max returns its first argument when the
    // comparison fails.
    ru = std::max(halfCell, ru);
    rv = std::max(halfCell, rv);
    // These ranges start empty, so a non-finite centre or radius paints nothing.
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    if (std::isfinite(u) && std::isfinite(v) && std::isfinite(ru) && std::isfinite(rv)) {
        skinStampCellRange(u, ru, c0, c1);
        skinStampCellRange(v, rv, r0, r1);
    }
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const double du = ((c + 0.5) / kSkinRigiditySide - u) / ru;
            const double dv = ((r + 0.5) / kSkinRigiditySide - v) / rv;
            if (du * du + dv * dv <= 1.0)
                rigidity[std::size_t(r) * kSkinRigiditySide + std::size_t(c)] = rigid ? 1 : 0;
        }
    if (!rigid && !skinRigidityActive(rigidity))
        rigidity.clear();
}
