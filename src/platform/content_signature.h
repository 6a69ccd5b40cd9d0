#pragma once

#include <QPointF>

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

// Content signatures: 64-bit values that change when what they were computed from changes. They
// key caches, tell edits apart and are compared with values computed earlier, so the arithmetic
// of each fold below is fixed: changing one would make every signature built with it stale.
// Two folds are in use and they give different values; a signature keeps the one it was made
// with.

// Where many running signatures start.
inline constexpr std::uint64_t kSignatureStart = 0x14650fb0739d0383ULL;

// What folds in as one word: integers, bools and enumerations, widened to 64 bits as by a plain
// conversion (a negative value sign-extends). Floating-point values fold by their bits through
// the *Double functions and never by conversion, which would drop their fractions.
template <typename V>
concept SignatureWord = std::is_integral_v<V> || std::is_enum_v<V>;

// The running value of an in-place fold, whichever of the two 64-bit unsigned spellings it has.
template <typename H>
concept SignatureValue = std::unsigned_integral<H> && sizeof(H) == sizeof(std::uint64_t);

// A double's bits: 0.0 and -0.0 differ, and a NaN equals itself.
[[nodiscard]] constexpr std::uint64_t signatureBits(double v) noexcept
{
    return std::bit_cast<std::uint64_t>(v);
}

// The shift-and-add fold: the word, the 64-bit golden ratio and two shifted copies of `h`, added
// and xor'ed into `h`.
template <SignatureWord V>
[[nodiscard]] constexpr std::uint64_t signatureFold(std::uint64_t h, V v) noexcept
{
    return h ^ (static_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

[[nodiscard]] constexpr std::uint64_t signatureFoldDouble(std::uint64_t h, double v) noexcept
{
    return signatureFold(h, signatureBits(v));
}

// x, then y.
[[nodiscard]] constexpr std::uint64_t signatureFoldPoint(std::uint64_t h, const QPointF& p) noexcept
{
    return signatureFoldDouble(signatureFoldDouble(h, p.x()), p.y());
}

template <SignatureValue H, SignatureWord V> constexpr void foldSignature(H& h, V v) noexcept
{
    h = signatureFold(h, v);
}

template <SignatureValue H> constexpr void foldSignatureDouble(H& h, double v) noexcept
{
    h = signatureFoldDouble(h, v);
}

template <SignatureValue H> constexpr void foldSignaturePoint(H& h, const QPointF& p) noexcept
{
    h = signatureFoldPoint(h, p);
}

// The FNV-1a fold, for signatures made with it: xor the word in, then multiply by the 64-bit FNV
// prime. Its usual start is kFnvSignatureStart.
inline constexpr std::uint64_t kFnvSignatureStart = 14695981039346656037ULL;
inline constexpr std::uint64_t kFnvSignaturePrime = 1099511628211ULL;

template <SignatureWord V>
[[nodiscard]] constexpr std::uint64_t fnvSignatureFold(std::uint64_t h, V v) noexcept
{
    return (h ^ static_cast<std::uint64_t>(v)) * kFnvSignaturePrime;
}
