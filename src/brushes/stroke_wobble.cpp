/*
 * Computes a repeatable sideways offset for points along a path and applies it to closed rings. A
 * seed and a phase key are mixed into one integer, which is hashed into the frequencies and phases
 * of three sine waves; their weighted sum is scaled by the amount and faded at both ends. Nothing
 * is stored between calls, so equal parameters and length give equal offsets. The figure functions
 * derive the seeds and the phase key, which is how a boiling figure changes shape between frame
 * buckets.
 */
#include "brushes/stroke_wobble.h"

#include "model/figure.h"
#include "platform/content_signature.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    // For a negative x the shifted-in ones take part in the mix, so an unsigned shift here would
    // change the wobble of existing seeds.
    x = x ^ (x >> 16);
    x = wrapMul(x, 73244475);
    x = x ^ (x >> 16);
    x = wrapMul(x, 73244475);
    x = x ^ (x >> 16);
    // Both ends are reachable: 0 hashes to 0.0, and all bits set gives 1.0.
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
    // Wave counts grow with length: the slowest wave makes 1.5 to 3.5 cycles per 200 units, so 3
    // to 7 on a path of 400.
    const double l = arcLength / 200.0;
    const double twoPi = 2.0 * M_PI;
    const double f1 = 1.5 + 2.0 * unitHash(wrapAdd(k, 3));
    const double f2 = 4.0 + 4.0 * unitHash(wrapAdd(k, 4));
    const double f3 = 10.0 + 8.0 * unitHash(wrapAdd(k, 5));
    const double w1 = std::sin(twoPi * f1 * l * t + twoPi * unitHash(k));
    const double w2 = std::sin(twoPi * f2 * l * t + twoPi * unitHash(wrapAdd(k, 1)));
    const double w3 = std::sin(twoPi * f3 * l * t + twoPi * unitHash(wrapAdd(k, 2)));
    const double fade = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.08);
    // The weights add up to 1, so the offset stays within half the amount on either side; at t =
    // 0.04 the fade halves it again.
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
    std::uint64_t h = kFnvSignatureStart;
    // Amounts that round to the same thousandth share a signature: 1.0001 and 1.0004 both fold in
    // 1000.
    h = fnvSignatureFold(h, std::uint64_t(std::llround(params.amount * 1000.0)));
    h = fnvSignatureFold(h, std::uint64_t(int64_t(params.seed)));
    h = fnvSignatureFold(h, std::uint64_t(int64_t(params.phaseKey)));
    return h;
}

void applyWobbleToClosedPointRing(std::vector<QPointF>& ring, const StrokeWobbleParams& params,
                                  int ringIndex)
{
    if (params.amount <= 0.0 || ring.size() < 3)
        return;
    const auto dist = [](const QPointF& a, const QPointF& b) {
        return std::hypot(a.x() - b.x(), a.y() - b.y());
    };
    if (dist(ring.front(), ring.back()) <= 0.001)
        ring.pop_back();
    const std::size_t n = ring.size();
    if (n < 3)
        return;
    StrokeWobbleParams p = params;
    p.seed = wrapAdd(params.seed, ringIndex);
    const auto nearZero = [](const QPointF& v) {
        return std::abs(v.x()) <= 1e-12 && std::abs(v.y()) <= 1e-12;
    };
    std::vector<QPointF> edges(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF d = ring[(i + 1) % n] - ring[i];
        const double len = std::hypot(d.x(), d.y());
        QPointF dir = len >= 1e-9 ? d / len : QPointF(0.0, 0.0);
        // A zero-length edge borrows the direction before it; the first edge has none to borrow
        // and stays zero.
        if (nearZero(dir) && i > 0)
            dir = edges[i - 1];
        edges[i] = dir;
    }
    std::vector<QPointF> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF& prev = edges[(i + n - 1) % n];
        const QPointF& cur = edges[i];
        const QPointF sum(-(prev.y() + cur.y()), prev.x() + cur.x());
        const double len = std::hypot(sum.x(), sum.y());
        normals[i] = len <= 1e-9 || nearZero(sum) ? QPointF(-cur.y(), cur.x()) : sum / len;
    }
    std::vector<double> arc(n, 0.0);
    for (std::size_t i = 1; i < n; ++i)
        arc[i] = arc[i - 1] + dist(ring[i - 1], ring[i]);
    const double perimeter = arc[n - 1] + dist(ring[n - 1], ring[0]);
    if (perimeter < 1.0)
        return;
    double table[129];
    for (int j = 0; j <= 128; ++j)
        table[j] = strokeWobbleDisplacementAt(j / 128.0, p, perimeter);
    for (std::size_t i = 0; i < n; ++i) {
        const double u = std::clamp(arc[i] / perimeter, 0.0, 1.0);
        const double x = 128.0 * u;
        // At u = 1 the index would be 128 and k + 1 would pass the table's end; the cap gives k =
        // 127 and f = 1, so the last entry is used.
        const int k = std::min(int(x), 127);
        const double f = x - k;
        const double d = (1.0 - f) * table[k] + f * table[k + 1];
        ring[i] += d * normals[i];
    }
}

StrokeWobbleParams strokeWobbleParamsForFigureBrush(const Figure& figure, int frame, int index)
{
    StrokeWobbleParams params;
    if (!figure.wobble)
        return params;
    params.amount = figure.wobbleAmplitude;
    // Figure 3, part 2 gives 3002; indices below 1000 keep neighbouring figures apart.
    params.seed = static_cast<int>(static_cast<std::uint32_t>(figure.id) * 1000u +
                                   static_cast<std::uint32_t>(index));
    // With a hold of 3, frames 0 to 2 share key 0 and frames 3 to 5 key 1; a hold of 0 counts as
    // 1.
    params.phaseKey = figure.wobbleBoil ? frame / std::max(1, figure.wobbleBoilHoldFrames) : 0;
    return params;
}

int stampRngSeedForFigure(const Figure& figure, int frame)
{
    if (!figure.wobble)
        return 0;
    const std::uint32_t base = static_cast<std::uint32_t>(figure.id) * 1000u + 911u;
    const std::uint32_t phase =
        figure.wobbleBoil
            ? static_cast<std::uint32_t>(frame / std::max(1, figure.wobbleBoilHoldFrames)) * 31337u
            : 0u;
    return static_cast<int>(base ^ phase);
}
