#pragma once

#include <cstdint>

struct FillPaintData;

// A 64-bit hash of a fill paint (mode, texture settings and paint); two paints with equal
// signatures count as the same paint.
std::uint64_t fillPaintDataSignature(const FillPaintData& paint);
