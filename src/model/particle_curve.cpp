#include "model/particle_curve.h"

#include <algorithm>
#include <cmath>

namespace {

// The toolkit's fuzzy coordinate test, spelled out so it does not depend on its version: an
// absolute test when either value is zero, a relative one otherwise.
bool fuzzyEqual(double a, double b)
{
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

bool ParticleCurve::operator==(const ParticleCurve& other) const
{
    if (points.size() != other.points.size())
        return false;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (!fuzzyEqual(points[i].x(), other.points[i].x()) ||
            !fuzzyEqual(points[i].y(), other.points[i].y()))
            return false;
    }
    return true;
}

ParticleCurve presetCurve(int row)
{
    switch (row) {
    case 1:
        return ParticleCurve{{{0.0, 0.0}, {0.35, 0.7}, {1.0, 1.0}}};
    case 2:
        return ParticleCurve{{{0.0, 0.0}, {0.65, 0.3}, {1.0, 1.0}}};
    case 3:
        return ParticleCurve{{{0.0, 1.0}, {0.15, 0.0}, {0.75, 0.0}, {1.0, 1.0}}};
    case 4:
        return ParticleCurve{{{0.0, 0.0}, {0.6, 0.0}, {1.0, 1.0}}};
    case 5:
        return ParticleCurve{{{0.0, 0.0}, {0.25, 1.0}, {0.5, 0.0}, {0.75, 1.0}, {1.0, 0.0}}};
    default:
        return ParticleCurve{};
    }
}

VK_DEFINE_METATYPE(ParticleCurve)
