#pragma once

#include "model/morph_channel.h"

#include <cstdint>

// Fingerprints of morph weights for in-memory cache keys: weights that round to the same
// thousandths give equal values.

// Where a fingerprint starts.
inline constexpr std::uint64_t kMorphSignatureStart = 0x14650fb0739d0383ULL;

// Mixes one (channel name, weight) pair into a running fingerprint; the weight counts in
// thousandths (a weight that is no finite number counts as 0).
std::uint64_t morphSignatureMix(std::uint64_t h, const QString& name, double weight);

// The whole map in key order, pairs that round to 0 left out; 0 for a map without an effective
// (non-zero) weight.
std::uint64_t morphWeightMapSignature(const MorphWeightMap& weights);
