#pragma once

// Per-type value rules shared by the track, the converter, the resampler and the reader. Only
// the sound sources include this: it holds no instantiations of its own.

#include "sound/sound_track.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace soundsample {

constexpr double kTwo31 = 2147483648.0;

// A NaN (a damaged float file) counts as silence.
inline std::int32_t saturate32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v < -kTwo31)
        return INT32_MIN;
    if (v >= kTwo31 - 1.0)
        return INT32_MAX;
    return std::int32_t(v);
}

inline std::int32_t saturate32(std::int64_t v)
{
    return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The value of a 24-bit container: its low 24 bits, sign-extended.
inline std::int32_t value24(std::int32_t container)
{
    return std::int32_t(std::uint32_t(container) << 8) >> 8;
}

inline float clampUnit(float f)
{
    return std::clamp(f, -1.0f, 1.0f);
}

// A float channel as a full-scale 32-bit level, truncated toward zero and saturated.
inline std::int32_t floatLevel(float f)
{
    return saturate32(std::trunc(double(f) * kTwo31));
}

// The level of one stored channel value: signed 32-bit full scale.
template <class T> inline std::int32_t levelOf(typename T::Value v)
{
    if constexpr (T::family == TSampleFamily::Signed8)
        return std::int32_t(std::uint32_t(std::int32_t(v)) << 24);
    else if constexpr (T::family == TSampleFamily::Unsigned8)
        return std::int32_t(std::uint32_t(std::int32_t(v) - 128) << 24);
    else if constexpr (T::family == TSampleFamily::Int16)
        return std::int32_t(std::uint32_t(std::int32_t(v)) << 16);
    else if constexpr (T::family == TSampleFamily::Int24)
        return std::int32_t(std::uint32_t(v) << 8);
    else if constexpr (T::family == TSampleFamily::Int32)
        return v;
    else
        return floatLevel(v);
}

// The stored value written from a level (right shifts floor).
template <class T> inline typename T::Value fromLevel(std::int32_t level)
{
    using V = typename T::Value;
    if constexpr (T::family == TSampleFamily::Signed8)
        return V(level >> 24);
    else if constexpr (T::family == TSampleFamily::Unsigned8)
        return V(((level >> 24) + 128) & 0xff);
    else if constexpr (T::family == TSampleFamily::Int16)
        return V(level >> 16);
    else if constexpr (T::family == TSampleFamily::Int24)
        return V(level >> 8);
    else if constexpr (T::family == TSampleFamily::Int32)
        return V(level);
    else
        return clampUnit(float(level) * (1.0f / 2147483648.0f));
}

// The pressure of a stored value, on the type's own scale.
template <class T> inline double pressureOf(typename T::Value v)
{
    if constexpr (T::family == TSampleFamily::Unsigned8)
        return double(int(v) - 128);
    else if constexpr (T::family == TSampleFamily::Int24)
        return double(levelOf<T>(v));
    else
        return double(v);
}

template <class T> inline typename T::Value blankValue()
{
    if constexpr (T::family == TSampleFamily::Unsigned8)
        return typename T::Value(127);
    else
        return typename T::Value(0);
}

// Resampling reads each channel as a number on the stored scale (the unsigned types keep their
// offset; the 24-bit ones their sign-extended value) and writes the nearest value in range.
template <class T> inline double resampleRead(typename T::Value v)
{
    if constexpr (T::family == TSampleFamily::Int24)
        return double(value24(v));
    else
        return double(v);
}

template <class T> inline typename T::Value resampleWrite(double acc)
{
    using V = typename T::Value;
    if constexpr (T::isFloat) {
        return clampUnit(float(acc));
    } else {
        double lo, hi;
        if constexpr (T::family == TSampleFamily::Signed8) {
            lo = -128;
            hi = 127;
        } else if constexpr (T::family == TSampleFamily::Unsigned8) {
            lo = 0;
            hi = 255;
        } else if constexpr (T::family == TSampleFamily::Int16) {
            lo = -32768;
            hi = 32767;
        } else if constexpr (T::family == TSampleFamily::Int24) {
            lo = -8388608;
            hi = 8388607;
        } else {
            lo = -2147483648.0;
            hi = 2147483647.0;
        }
        const double rounded = std::trunc(acc >= 0 ? acc + 0.5 : acc - 0.5);
        return V(std::clamp(rounded, lo, hi));
    }
}

} // namespace soundsample
