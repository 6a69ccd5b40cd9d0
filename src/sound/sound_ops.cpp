/*
 * Resamples, converts, mixes and cuts sound tracks whose sample type is known only at run time.
 * Conversions pick a route that says whether the sample type changes before or after the rate
 * does, then run a converter and a resampler over the track through accept. The resampler works
 * from a table of weights built once per run. Inserting and removing copy raw frames into silent
 * tracks of the input's own type. Inputs are left alone, except that the convert taking a track by
 * reference deletes and replaces it, and failure is reported as null.
 */
#include "sound/sound_ops.h"

#include "sound/sound_sample_ops.h"
#include "sound/sound_track_converter.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <typeinfo>
#include <vector>

using namespace soundsample;

// ---------------------------------------------------------------------------------------------
// Resampling

double TSoundTrackResample::kernel(double x)
{
    // The quotient below would be 0 / 0 here; 1 is its limit.
    if (x == 0.0)
        return 1.0;
    const double ax = std::abs(x);
    if (ax >= 3.0)
        return 0.0;
    const double px = M_PI * x;
    // A sinc under a Hamming window that falls from 1 at the centre to 0.08 at the edges. At x =
    // 1.5 the sinc is -0.212 and the window 0.54, so the weight is about -0.115.
    return (std::sin(px) / px) * (0.54 + 0.46 * std::cos(px / 3.0));
}

namespace {

// The weights of one resampling run: phase p's taps start at `offsets[p]` source frames from the
// cycle's base and take `counts[p]` weights from `weights`, starting at `starts[p]`.
struct ResamplePhases
{
    qint64 cycleOut = 1; // L: output frames per cycle
    qint64 cycleIn = 1;  // M: source frames per cycle
    std::vector<int> offsets;
    std::vector<int> counts;
    std::vector<std::size_t> starts;
    std::vector<double> weights;
};

// Runs that would need more phases or weights than this are refused: only absurd rates (from a
// damaged file) come near it.
constexpr qint64 kMaxPhaseWeights = qint64(1) << 24;

// Output frame n sits at source position n * rs / rd, and its fractional part repeats after
// cycleOut frames, so weights are needed for one cycle only. From 48000 to 44100 the gcd is 300:
// 147 output frames span 160 source frames. Both rates must be above zero.
bool buildResamplePhases(qint64 rs, qint64 rd, ResamplePhases& table)
{
    const qint64 g = std::gcd(rs, rd);
    table.cycleOut = rd / g;
    table.cycleIn = rs / g;
    const double step = double(rs) / double(rd);
    const bool down = rd < rs;
    // Going down, the kernel is widened by rs / rd so that it filters out what the lower rate
    // cannot carry; 48000 to 44100 gives a half width of about 3.27 source frames instead of 3.
    const double scale = down ? double(rd) / double(rs) : 1.0;
    const double halfWidth = down ? 3.0 * (double(rs) / double(rd)) : 3.0;
    const qint64 tapsPerPhase = qint64(2.0 * halfWidth) + 2;
    // The first test also keeps the product in the second from overflowing.
    if (table.cycleOut > kMaxPhaseWeights || table.cycleOut * tapsPerPhase > kMaxPhaseWeights)
        return false;
    const std::size_t phases = std::size_t(table.cycleOut);
    table.offsets.resize(phases);
    table.counts.resize(phases);
    table.starts.resize(phases);
    table.weights.reserve(phases * std::size_t(tapsPerPhase));
    for (std::size_t p = 0; p < phases; ++p) {
        table.starts[p] = table.weights.size();
        // Going up, phase 0 falls exactly on a source frame and copies it. The kernel would give
        // its neighbours tiny nonzero weights, as sin of a multiple of pi is not exactly 0 in
        // floating point.
        if (rd > rs && p == 0) {
            table.offsets[p] = 0;
            table.counts[p] = 1;
            table.weights.push_back(1.0);
            continue;
        }
        const double t = double(p) * step;
        // The taps are the whole frames strictly inside t - halfWidth .. t + halfWidth, as the
        // kernel is 0 at the edges. From 22050 to 44100, phase 1 has t = 0.5 and takes frames -2
        // to 3.
        const int first = int(std::floor(t - halfWidth)) + 1;
        const int last = int(std::ceil(t + halfWidth)) - 1;
        double sum = 0.0;
        for (int j = first; j <= last; ++j) {
            const double w = TSoundTrackResample::kernel((double(j) - t) * scale);
            table.weights.push_back(w);
            sum += w;
        }
        // Sampled at whole frames the weights do not sum to exactly 1; dividing by their sum keeps
        // a steady signal at its level in each phase.
        for (std::size_t k = table.starts[p]; k < table.weights.size(); ++k)
            table.weights[k] /= sum;
        table.offsets[p] = first;
        table.counts[p] = last - first + 1;
    }
    return true;
}

template <class T> TSoundTrack* resampleTrack(const TSoundTrackT<T>& src, int rate)
{
    const qint64 rs = src.getSampleRate();
    const qint64 rd = rate;
    if (rs < TSop::kLowestResampleRate || rd < TSop::kLowestResampleRate)
        return nullptr;
    const qint64 ns = src.getSampleCount();
    // A partial last frame is dropped: 1000 frames from 48000 to 44100 give 918.75, so 918.
    const double wanted = std::trunc((double(rd) / double(rs)) * double(ns));
    // Written as a negation so that NaN is refused too. The size is checked in double, before any
    // narrowing to int.
    if (!(wanted >= 0.0) || wanted * T::sampleSize > double(TSoundTrack::kMaxBufferBytes))
        return nullptr;
    const qint64 nd = qint64(wanted);
    ResamplePhases table;
    if (!buildResamplePhases(rs, rd, table))
        return nullptr;
    auto* dst = new TSoundTrackT<T>(quint32(rd), int(nd), src.getSampleType());
    if (nd > 0 && !dst->getBuffer()) {
        delete dst;
        return nullptr;
    }
    using V = typename T::Value;
    constexpr int C = T::channels;
    const V* in = src.values();
    V* out = dst->values();
    const qint64 L = table.cycleOut;
    // The source position is kept as a whole-frame base plus a phase index, so no rounding error
    // builds up over a long track.
    qint64 phase = 0;
    qint64 base = 0;
    for (qint64 n = 0; n < nd; ++n) {
        const qint64 first = base + table.offsets[std::size_t(phase)];
        const int taps = table.counts[std::size_t(phase)];
        const double* w = table.weights.data() + table.starts[std::size_t(phase)];
        // Only the taps inside the source count; the others are left out, not made up for.
        const int k0 = int(std::clamp<qint64>(-first, 0, taps));
        const int k1 = int(std::clamp<qint64>(ns - first, 0, taps));
        double acc[C] = {};
        for (int k = k0; k < k1; ++k) {
            const V* frame = in + (first + k) * C;
            for (int c = 0; c < C; ++c)
                acc[c] += w[k] * resampleRead<T>(frame[c]);
        }
        for (int c = 0; c < C; ++c)
            out[n * C + c] = resampleWrite<T>(acc[c]);
        if (++phase == L) {
            phase = 0;
            base += table.cycleIn;
        }
    }
    return dst;
}

} // namespace

// Defines the resampler's transform for one sample type. A sample type needs its own line below,
// and a filter other than kHammingSinc3 yields null.
#define VK_SOUND_RESAMPLE(T)                                                                       \
    TSoundTrack* TSoundTrackResample::transform(const TSoundTrackT<T>& src)                        \
    {                                                                                              \
        return m_filterType == kHammingSinc3 ? resampleTrack(src, m_sampleRate) : nullptr;         \
    }
VK_SOUND_RESAMPLE(TMono8SignedSample)
VK_SOUND_RESAMPLE(TMono8UnsignedSample)
VK_SOUND_RESAMPLE(TStereo8SignedSample)
VK_SOUND_RESAMPLE(TStereo8UnsignedSample)
VK_SOUND_RESAMPLE(TMono16Sample)
VK_SOUND_RESAMPLE(TStereo16Sample)
VK_SOUND_RESAMPLE(TMono24Sample)
VK_SOUND_RESAMPLE(TStereo24Sample)
VK_SOUND_RESAMPLE(TMono32Sample)
VK_SOUND_RESAMPLE(TStereo32Sample)
VK_SOUND_RESAMPLE(TMono32floatSample)
VK_SOUND_RESAMPLE(TStereo32floatSample)
#undef VK_SOUND_RESAMPLE

// ---------------------------------------------------------------------------------------------
// Mixing

#define VK_SOUND_MIX(T)                                                                            \
    TSoundTrack* TSoundTrackMixer::transform(const TSoundTrackT<T>& src)                           \
    {                                                                                              \
        const auto* second = dynamic_cast<const TSoundTrackT<T>*>(m_second);                       \
        return second ? mixTracks(src, *second, m_gain1, m_gain2) : nullptr;                       \
    }
VK_SOUND_MIX(TMono8SignedSample)
VK_SOUND_MIX(TMono8UnsignedSample)
VK_SOUND_MIX(TStereo8SignedSample)
VK_SOUND_MIX(TStereo8UnsignedSample)
VK_SOUND_MIX(TMono16Sample)
VK_SOUND_MIX(TStereo16Sample)
VK_SOUND_MIX(TMono24Sample)
VK_SOUND_MIX(TStereo24Sample)
VK_SOUND_MIX(TMono32Sample)
VK_SOUND_MIX(TStereo32Sample)
VK_SOUND_MIX(TMono32floatSample)
VK_SOUND_MIX(TStereo32floatSample)
#undef VK_SOUND_MIX

// ---------------------------------------------------------------------------------------------
// TSop

namespace {

// True for the two float types (whatever their sample type field says).
bool holdsFloats(const TSoundTrack& track)
{
    return dynamic_cast<const TSoundTrackT<TMono32floatSample>*>(&track) ||
           dynamic_cast<const TSoundTrackT<TStereo32floatSample>*>(&track);
}

// Changes sample type and channels only: callers pass a format whose rate equals the track's.
TSoundTrack* convertAtRate(const TSoundTrack& track, const TSoundTrackFormat& format)
{
    TSoundTrackConverterWithoutResampling converter(format);
    return track.accept(converter);
}

TSoundTrack* resampleTo(const TSoundTrack& track, int rate)
{
    TSoundTrackResample resampler(rate);
    return track.accept(resampler);
}

// The return value says whether the type matched, not whether a track was made. A failed
// allocation still returns true, with `made` null, which ends the search in silentTrackLike.
template <class T> bool makeSameType(const TSoundTrack& like, int count, TSoundTrack*& made)
{
    if (!dynamic_cast<const TSoundTrackT<T>*>(&like))
        return false;
    made = new TSoundTrackT<T>(like.getSampleRate(), count, like.getSampleType());
    if (count > 0 && !made->getBuffer()) {
        delete made;
        made = nullptr;
    }
    return true;
}

// A silent owning track of the very type of `like` (its format alone would not tell a 24-bit
// track from a 32-bit one), or null.
TSoundTrack* silentTrackLike(const TSoundTrack& like, int count)
{
    // Widened to 64 bits before multiplying, so a large count cannot wrap past the limit.
    if (count < 0 || qint64(count) * like.getSampleSize() > TSoundTrack::kMaxBufferBytes)
        return nullptr;
    TSoundTrack* made = nullptr;
    (void)(makeSameType<TMono8SignedSample>(like, count, made) ||
           makeSameType<TMono8UnsignedSample>(like, count, made) ||
           makeSameType<TStereo8SignedSample>(like, count, made) ||
           makeSameType<TStereo8UnsignedSample>(like, count, made) ||
           makeSameType<TMono16Sample>(like, count, made) ||
           makeSameType<TStereo16Sample>(like, count, made) ||
           makeSameType<TMono24Sample>(like, count, made) ||
           makeSameType<TStereo24Sample>(like, count, made) ||
           makeSameType<TMono32Sample>(like, count, made) ||
           makeSameType<TStereo32Sample>(like, count, made) ||
           makeSameType<TMono32floatSample>(like, count, made) ||
           makeSameType<TStereo32floatSample>(like, count, made));
    return made;
}

// The format that rebuilds a track of the very type of `track`: a 24-bit track reports 32 bits,
// which would make a 32-bit one.
TSoundTrackFormat rebuildFormat(const TSoundTrack& track)
{
    TSoundTrackFormat format = track.getFormat();
    if (dynamic_cast<const TSoundTrackT<TMono24Sample>*>(&track) ||
        dynamic_cast<const TSoundTrackT<TStereo24Sample>*>(&track))
        format.bitsPerSample = 24;
    return format;
}

} // namespace

// Picks the order of steps. Whenever the rates differ, the resampling runs on the smaller channel
// count and the larger bit count of the two tracks, which means less work without losing depth
// early. Mono 8-bit to stereo 16-bit is A: widen to mono 16-bit, resample, then make stereo.
// Stereo 16-bit to mono 16-bit is B: convert, then resample. Stereo 16-bit to stereo 8-bit is C:
// resample, then convert.
TSop::Route TSop::convertRoute(const TSoundTrack& src, const TSoundTrack& dst)
{
    if (src.getSampleRate() == dst.getSampleRate())
        return Route::Convert;
    const int cs = src.getChannelCount();
    const int cd = dst.getChannelCount();
    const int bs = src.getBitsPerSample();
    const int bd = dst.getBitsPerSample();
    if (cs == cd && bs == bd) {
        // The resampler keeps its source's type, so it alone serves only a destination of that
        // very type (a 24-bit track reports 32 bits like the 32-bit ones).
        const bool sameType = typeid(src) == typeid(dst);
        return sameType && src.hasSignedSamples() == dst.hasSignedSamples() &&
                       holdsFloats(src) == holdsFloats(dst)
                   ? Route::Resample
                   : Route::B;
    }
    if (cs < cd)
        return bs < bd ? Route::A : Route::C;
    if (cs == cd)
        return bs < bd ? Route::B : Route::C;
    return bs <= bd ? Route::B : Route::A;
}

TSoundTrack* TSop::resample(const TSoundTrack* track, int sampleRate)
{
    return track ? resampleTo(*track, sampleRate) : nullptr;
}

// `dst` goes in as a model of the wanted type and rate and comes out as a new track, the old one
// deleted, so other pointers to it dangle. It must be a heap track the caller owns. A missing
// source or an empty `dst` changes nothing, an empty source silences `dst` in place, and a failure
// leaves it null.
void TSop::convert(TSoundTrack*& dst, const TSoundTrack* src)
{
    if (!dst || !src || dst->getSampleCount() <= 0)
        return;
    const qint64 nd = dst->getSampleCount();
    const qint64 ns = src->getSampleCount();
    if (ns <= 0) {
        dst->blank(0, int(nd - 1));
        return;
    }
    const double rs = src->getSampleRate();
    const double rd = dst->getSampleRate();
    // Equal rates pass whatever they are, as nothing is resampled then. The upper limit is there
    // because the rate is narrowed to int below.
    if (rs != rd && (rs < kLowestResampleRate || rd < kLowestResampleRate || rd > INT32_MAX)) {
        // No rate to resample from or to.
        delete dst;
        dst = nullptr;
        return;
    }
    const TSoundTrackFormat format = rebuildFormat(*dst);
    qint64 keep;
    std::unique_ptr<TSoundTrack> result;
    const Route route = convertRoute(*src, *dst);
    if (route == Route::Convert) {
        // `keep` counts the leading frames of the result that stay; the rest are blanked at the
        // end.
        keep = std::min(nd, ns);
        result.reset(convertAtRate(*src, format));
    } else {
        // The source frames that nd output frames call for. For 441 frames at 44100 from a 48000
        // source that is 480; with only 240 there, keep becomes 221.
        const double needed = std::trunc((double(nd) * rs + (rd - 1)) / rd);
        keep = double(ns) < needed ? qint64(std::trunc((double(ns) * rd + (rs - 1)) / rs)) : nd;
        const int rate = int(dst->getSampleRate());
        switch (route) {
        case Route::Resample:
            result.reset(resampleTo(*src, rate));
            break;
        case Route::A: {
            // The in-between format: source rate, the larger bit count and the smaller channel
            // count.
            const TSoundTrackFormat narrow(
                src->getSampleRate(), std::max(src->getBitsPerSample(), dst->getBitsPerSample()),
                std::min(src->getChannelCount(), dst->getChannelCount()), true, 1);
            std::unique_ptr<TSoundTrack> step(convertAtRate(*src, narrow));
            std::unique_ptr<TSoundTrack> resampled(step ? resampleTo(*step, rate) : nullptr);
            if (resampled)
                result.reset(convertAtRate(*resampled, format));
            break;
        }
        case Route::B: {
            // The resampler keeps its input's type, so converting to the final type at the source
            // rate first leaves only the rate to change.
            TSoundTrackFormat atSource = format;
            atSource.sampleRate = src->getSampleRate();
            std::unique_ptr<TSoundTrack> step(convertAtRate(*src, atSource));
            if (step)
                result.reset(resampleTo(*step, rate));
            break;
        }
        default: { // C
            std::unique_ptr<TSoundTrack> resampled(resampleTo(*src, rate));
            if (resampled)
                result.reset(convertAtRate(*resampled, format));
            break;
        }
        }
    }
    // The old track goes even when no result was made, so the caller sees null rather than
    // unconverted sound.
    delete dst;
    dst = result.release();
    if (dst && keep < dst->getSampleCount())
        dst->blank(int(keep), dst->getSampleCount() - 1);
}

TSoundTrack* TSop::convert(const TSoundTrack* src, const TSoundTrackFormat& format)
{
    if (!src || src->getSampleRate() == 0)
        return nullptr;
    // Refused before the destination is made: it would be as large as the claimed rate asks.
    if (src->getSampleRate() != format.sampleRate &&
        (src->getSampleRate() < quint32(kLowestResampleRate) ||
         format.sampleRate < quint32(kLowestResampleRate)))
        return nullptr;
    // The same truncated count as resampleTrack works out, so the model track and the resampled
    // one agree in length.
    const double count =
        std::trunc((double(format.sampleRate) / src->getSampleRate()) * src->getSampleCount());
    if (!(count >= 0.0) || count > double(INT32_MAX))
        return nullptr;
    TSoundTrack* dst = TSoundTrack::create(format, int(count));
    if (!dst)
        return nullptr;
    // May set dst to null, having deleted the track, so a failure reaches the caller as null and
    // nothing leaks.
    convert(dst, src);
    return dst;
}

// Returns the input pointer itself when count is 0, otherwise a new track or null. The input is
// not deleted, so a caller must compare the pointers before freeing either.
TSoundTrack* TSop::insertBlank(TSoundTrack* track, int s, int count)
{
    if (!track || count == 0)
        return track;
    if (count < 0)
        return nullptr;
    const qint64 ns = track->getSampleCount();
    if (ns + count > INT32_MAX)
        return nullptr;
    // A position before the start puts the silence first, one past the end puts it last.
    const qint64 at = std::clamp<qint64>(s, 0, ns);
    TSoundTrack* result = silentTrackLike(*track, int(ns + count));
    if (!result)
        return nullptr;
    // The new track is born silent: only the two runs of the input move.
    const qint64 size = track->getSampleSize();
    uchar* out = result->getBuffer();
    const uchar* in = track->getBuffer();
    if (at > 0)
        std::memcpy(out, in, std::size_t(at * size));
    // With 10 frames, at = 4 and count = 3, frames 0 to 3 stay in place and 4 to 9 move to 7 to
    // 12.
    if (ns > at)
        std::memcpy(out + (at + count) * size, in + at * size, std::size_t((ns - at) * size));
    return result;
}

TSoundTrack* TSop::insertBlank(TSoundTrack* track, double t, double duration)
{
    if (!track)
        return nullptr;
    return insertBlank(track, track->secondsToSamples(t), track->secondsToSamples(duration));
}

// Cuts out frames s0 to s1, both included. The result is the input pointer itself, with `removed`
// null, when the range misses the track; otherwise both tracks are new and belong to the caller.
// Null with `removed` null means failure, and the input survives in every case.
TSoundTrack* TSop::remove(TSoundTrack* track, int s0, int s1, TSoundTrack*& removed)
{
    removed = nullptr;
    if (!track)
        return nullptr;
    const int ns = track->getSampleCount();
    const int a = std::max(s0, 0);
    const int b = std::min(s1, ns - 1);
    // Also taken for an empty track, where b is -1.
    if (a > b)
        return track;
    const qint64 size = track->getSampleSize();
    const uchar* in = track->getBuffer();
    // Both tracks are made before anything is handed out, so if either fails the other is freed.
    // With 10 frames, s0 = -2 and s1 = 3, the cut has 4 frames and the rest 6.
    std::unique_ptr<TSoundTrack> cut(silentTrackLike(*track, b - a + 1));
    std::unique_ptr<TSoundTrack> rest(silentTrackLike(*track, ns - (b - a + 1)));
    if (!cut || !rest)
        return nullptr;
    std::memcpy(cut->getBuffer(), in + a * size, std::size_t((b - a + 1) * size));
    if (a > 0)
        std::memcpy(rest->getBuffer(), in, std::size_t(a * size));
    if (b + 1 < ns)
        std::memcpy(rest->getBuffer() + a * size, in + (b + 1) * size,
                    std::size_t((ns - b - 1) * size));
    removed = cut.release();
    return rest.release();
}

TSoundTrack* TSop::remove(TSoundTrack* track, double t0, double t1, TSoundTrack*& removed)
{
    removed = nullptr;
    if (!track)
        return nullptr;
    // The sample at t1 is removed too, as the end is inclusive.
    return remove(track, track->secondsToSamples(t0), track->secondsToSamples(t1), removed);
}

TSoundTrack* TSop::mix(const TSoundTrack* first, const TSoundTrack* second, double gain1,
                       double gain2)
{
    if (!first || !second)
        return nullptr;
    // The gains can only lower a track, not boost it. Both tracks must be of the same sample type,
    // as the mixer's transform returns null otherwise.
    TSoundTrackMixer mixer(std::clamp(gain1, 0.0, 1.0), std::clamp(gain2, 0.0, 1.0), second);
    return first->accept(mixer);
}
