#pragma once

#include "model/morph_channel.h"

#include <cstdint>

// A fingerprint of a weight map for in-memory cache keys: weights that round to the same
// thousandths give equal values; 0 for a map without an effective (non-zero) weight.
std::uint64_t morphWeightMapSignature(const MorphWeightMap& weights);
