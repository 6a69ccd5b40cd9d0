/*
 * Folds channel names and weights, rounded to thousandths, into one running 64-bit value. The map
 * function and the single-pair function share one mixing step, so mixing a map's non-zero pairs by
 * hand, in key order from the same start, gives the map's value.
 */
#include "morph/morph_signature.h"

#include "platform/content_signature.h"

#include <QHash>
#include <QStringView>

#include <cmath>

namespace {

std::int64_t morphThousandths(double value)
{
    // The bound keeps value * 1000 within 1e18, inside int64, where llround has a defined result.
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return 0; // no usable weight
    return static_cast<std::int64_t>(std::llround(value * 1000.0));
}

std::uint64_t mixMorphPair(std::uint64_t h, const QString& name, std::int64_t q)
{
    const std::uint64_t k = qHash(QStringView(name), 0);
    return fnvSignatureFold(fnvSignatureFold(h, k), q);
}

static_assert(kMorphSignatureStart == kSignatureStart);

} // namespace

std::uint64_t morphSignatureMix(std::uint64_t h, const QString& name, double weight)
{
    return mixMorphPair(h, name, morphThousandths(weight));
}

std::uint64_t morphWeightMapSignature(const MorphWeightMap& weights)
{
    std::uint64_t h = kSignatureStart;
    bool mixed = false;
    for (const auto& [name, value] : weights) {
        const std::int64_t q = morphThousandths(value);
        if (q == 0)
            continue;
        h = mixMorphPair(h, name, q);
        mixed = true;
    }
    return mixed ? h : 0;
}
