#include "brushes/stroke_wobble.h"

#include <algorithm>
#include <cmath>

namespace {

// Wrapping 32-bit arithmetic without signed-overflow undefined behaviour.
int32_t wrapMul(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) * uint32_t(b));
}
int32_t wrapAdd(int32_t a, int32_t b)
{
    return int32_t(uint32_t(a) + uint32_t(b));
}

// Unit hash of a signed 32-bit value; the right shifts copy the sign bit.
double unitHash(int32_t x)
{
    x = x ^ (x >> 16);
    x = wrapMul(x, 73244475);
    x = x ^ (x >> 16);
    x = wrapMul(x, 73244475);
    x = x ^ (x >> 16);
    return double(uint32_t(x)) / 4294967295.0;
}

} // namespace

bool strokeWobbleIsActive(const StrokeWobbleParams& params)
{
    return params.amount > 0.0;
}

double strokeWobbleDisplacementAt(double t, const StrokeWobbleParams& params, double arcLength)
{
    if (arcLength <= 0.0 || params.amount <= 0.0)
        return 0.0;
    const int32_t k = wrapMul(params.phaseKey, 31337) ^ params.seed;
    const double l = arcLength / 200.0;
    const double twoPi = 2.0 * M_PI;
    const double f1 = 1.5 + 2.0 * unitHash(wrapAdd(k, 3));
    const double f2 = 4.0 + 4.0 * unitHash(wrapAdd(k, 4));
    const double f3 = 10.0 + 8.0 * unitHash(wrapAdd(k, 5));
    const double w1 = std::sin(twoPi * f1 * l * t + twoPi * unitHash(k));
    const double w2 = std::sin(twoPi * f2 * l * t + twoPi * unitHash(wrapAdd(k, 1)));
    const double w3 = std::sin(twoPi * f3 * l * t + twoPi * unitHash(wrapAdd(k, 2)));
    const double fade = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.08);
    return params.amount * 0.5 * fade * (0.5 * w1 + 0.3 * w2 + 0.2 * w3);
}

QPointF strokeWobblePerpendicularFromTangent(const QPointF& tangent)
{
    const double len = std::hypot(tangent.x(), tangent.y());
    if (len <= 0.0)
        return QPointF(0.0, 1.0);
    return QPointF(-tangent.y(), tangent.x()) / len;
}

StrokeWobbleParams strokeWobbleParamsForFill(const StrokeWobbleParams& params)
{
    StrokeWobbleParams fill = params;
    fill.seed = wrapAdd(params.seed, 1337);
    return fill;
}

std::uint64_t strokeWobbleCacheSignature(const StrokeWobbleParams& params)
{
    if (!(params.amount > 0.0))
        return 0;
    const std::uint64_t prime = 1099511628211ULL;
    std::uint64_t h = 14695981039346656037ULL;
    h = (h ^ std::uint64_t(std::llround(params.amount * 1000.0))) * prime;
    h = (h ^ std::uint64_t(int64_t(params.seed))) * prime;
    h = (h ^ std::uint64_t(int64_t(params.phaseKey))) * prime;
    return h;
}
