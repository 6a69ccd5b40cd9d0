/*
 * Converts a sound track to another sample format while keeping its sample count. Each transform
 * overload hands its typed source to convertTrack, which creates the destination and then tries
 * the twelve sample types until one matches what was created. That match fixes both types at
 * compile time, so convertFrames picks its loop without a test per sample. Nothing is kept between
 * calls but the target format.
 */
#include "sound/sound_track_converter.h"

#include "sound/sound_sample_ops.h"

#include <cstring>
#include <type_traits>

using namespace soundsample;

namespace {

// The level of a stereo frame: the floor of the mean, the sum formed without overflow (in the
// float domain for float samples).
template <class S> std::int32_t mergedLevel(typename S::Value left, typename S::Value right)
{
    if constexpr (S::isFloat) {
        const float sum = left + right;
        // Infinities of opposite sign sum to NaN, which the clamp would let through to an
        // undefined integer cast.
        if (std::isnan(sum))
            return 0;
        // The bounds are ±2^62, so even an infinite sum fits the 64-bit cast.
        const double scaled = std::clamp(std::trunc(double(sum) * kTwo31), -4611686018427387904.0,
                                         4611686018427387904.0);
        return saturate32(std::int64_t(scaled) >> 1);
    } else {
        // The shift rounds down where a division would round toward zero: levels 3 and -4 sum to
        // -1 and give -1, not 0.
        return std::int32_t((std::int64_t(levelOf<S>(left)) + levelOf<S>(right)) >> 1);
    }
}

// One of the 144 loops: n frames of type S into n frames of type D.
template <class S, class D>
void convertFrames(const typename S::Value* __restrict in, typename D::Value* __restrict out,
                   qint64 n)
{
    // This test must precede the stereo-to-stereo branch, which would also match equal stereo
    // types and send their values through levels.
    if constexpr (std::is_same_v<S, D>) {
        std::memcpy(out, in, std::size_t(n) * S::sampleSize);
    } else if constexpr (std::is_same_v<S, TMono24Sample> && std::is_same_v<D, TStereo24Sample>) {
        for (qint64 i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = in[i];
    } else if constexpr (std::is_same_v<S, TMono32floatSample> &&
                         std::is_same_v<D, TStereo32floatSample>) {
        for (qint64 i = 0; i < n; ++i)
            out[2 * i] = out[2 * i + 1] = clampUnit(in[i]);
    } else if constexpr (std::is_same_v<S, TStereo32floatSample> &&
                         std::is_same_v<D, TMono32floatSample>) {
        // The mean is clamped, not its inputs: 1.5 and -0.5 give 0.5, where clamping first would
        // give 0.25.
        for (qint64 i = 0; i < n; ++i)
            out[i] = clampUnit((in[2 * i] + in[2 * i + 1]) / 2.0f);
    } else if constexpr (S::channels == 2 && D::channels == 2) {
        // Stereo stays stereo: each channel keeps its own sound. Only a mono destination
        // takes the mean of the two.
        for (qint64 i = 0; i < 2 * n; ++i)
            out[i] = fromLevel<D>(levelOf<S>(in[i]));
    } else {
        for (qint64 i = 0; i < n; ++i) {
            std::int32_t level;
            if constexpr (S::channels == 1)
                level = levelOf<S>(in[i]);
            else
                level = mergedLevel<S>(in[2 * i], in[2 * i + 1]);
            const typename D::Value v = fromLevel<D>(level);
            if constexpr (D::channels == 1) {
                out[i] = v;
            } else {
                out[2 * i] = v;
                out[2 * i + 1] = v;
            }
        }
    }
}

template <class S, class D> bool convertInto(const TSoundTrackT<S>& src, TSoundTrack* dst)
{
    // The cast is the type test: null means dst holds another sample type, and the caller goes on
    // to the next.
    auto* typed = dynamic_cast<TSoundTrackT<D>*>(dst);
    if (!typed)
        return false;
    const qint64 n = std::min(src.getSampleCount(), dst->getSampleCount());
    // An empty track skips the loop but still counts as converted.
    if (n > 0)
        convertFrames<S, D>(src.values(), typed->values(), n);
    return true;
}

template <class S, class... D> bool convertIntoAny(const TSoundTrackT<S>& src, TSoundTrack* dst)
{
    // The fold stops at the first type that matches, so at most one conversion runs.
    return (convertInto<S, D>(src, dst) || ...);
}

// The caller owns the returned track; null means that creation failed or no listed type matched.
template <class S>
TSoundTrack* convertTrack(const TSoundTrackT<S>& src, const TSoundTrackFormat& format)
{
    TSoundTrack* dst = TSoundTrack::create(format, src.getSampleCount());
    if (!dst)
        return nullptr;
    const bool done =
        convertIntoAny<S, TMono8SignedSample, TMono8UnsignedSample, TStereo8SignedSample,
                       TStereo8UnsignedSample, TMono16Sample, TStereo16Sample, TMono24Sample,
                       TStereo24Sample, TMono32Sample, TStereo32Sample, TMono32floatSample,
                       TStereo32floatSample>(src, dst);
    if (!done) {
        delete dst;
        return nullptr;
    }
    return dst;
}

} // namespace

#define VK_SOUND_CONVERT(T)                                                                        \
    TSoundTrack* TSoundTrackConverterWithoutResampling::transform(const TSoundTrackT<T>& src)      \
    {                                                                                              \
        return convertTrack(src, m_format);                                                        \
    }
// Each override declared in the header needs its line here, or the link fails.
VK_SOUND_CONVERT(TMono8SignedSample)
VK_SOUND_CONVERT(TMono8UnsignedSample)
VK_SOUND_CONVERT(TStereo8SignedSample)
VK_SOUND_CONVERT(TStereo8UnsignedSample)
VK_SOUND_CONVERT(TMono16Sample)
VK_SOUND_CONVERT(TStereo16Sample)
VK_SOUND_CONVERT(TMono24Sample)
VK_SOUND_CONVERT(TStereo24Sample)
VK_SOUND_CONVERT(TMono32Sample)
VK_SOUND_CONVERT(TStereo32Sample)
VK_SOUND_CONVERT(TMono32floatSample)
VK_SOUND_CONVERT(TStereo32floatSample)
#undef VK_SOUND_CONVERT
