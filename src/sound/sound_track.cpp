/*
 * Creates, slices, copies, measures and mixes blocks of interleaved samples. The create()
 * overloads end in createTrack(), which turns a requested format into an index and the index into
 * one of the twelve TSoundTrackT classes. The base class holds the buffer with its ownership flag
 * and converts times to frame numbers, and its time-based methods then call the frame-based ones
 * that the template implements for its sample type. An allocating constructor signals lack of
 * memory only by a null buffer, so whoever constructs a track directly has to test getBuffer()
 * before writing to it.
 */
#include "sound/sound_track.h"

#include "platform/allocator_tuning.h"
#include "sound/sound_sample_ops.h"

#include <QCoreApplication>

#include <cstdlib>
#include <cstring>

using namespace soundsample;

// ---------------------------------------------------------------------------------------------
// TSoundTrack

TSoundTrack::TSoundTrack(quint32 sampleRate, int bitsPerSample, int channelCount, int sampleSize,
                         int sampleCount, bool signedSample, int sampleType)
    : m_sampleRate(sampleRate), m_sampleSize(sampleSize), m_bitsPerSample(bitsPerSample),
      m_sampleCount(std::max(0, sampleCount)), m_channelCount(channelCount),
      m_sampleType(sampleType), m_bufferOwner(true)
{
    // Multiplied in 64 bits, since count times frame size can pass the int range before any limit
    // is checked. An empty track keeps a null buffer.
    const qint64 bytes = qint64(m_sampleCount) * sampleSize;
    if (bytes <= 0)
        return;
    if (signedSample) {
        // The memory has to come from the malloc family, because the destructor releases it with
        // free().
        m_buffer = static_cast<uchar*>(std::calloc(std::size_t(bytes), 1));
        // Minutes of sound: the pages are still untouched, so huge ones can back them.
        constexpr qint64 kLargeBuffer = qint64(16) << 20;
        if (m_buffer && bytes >= kLargeBuffer)
            adviseHugePages(m_buffer, std::size_t(bytes));
    } else {
        m_buffer = static_cast<uchar*>(std::malloc(std::size_t(bytes)));
        if (m_buffer)
            std::memset(m_buffer, 127, std::size_t(bytes));
    }
}

// m_bufferOwner keeps its default of false here, so the destructor leaves the memory alone. The
// parent is only remembered: nothing here keeps it, or the buffer, alive.
TSoundTrack::TSoundTrack(quint32 sampleRate, int bitsPerSample, int channelCount, int sampleSize,
                         int sampleCount, void* buffer, const TSoundTrack* parent, int sampleType)
    : m_sampleRate(sampleRate), m_sampleSize(sampleSize), m_bitsPerSample(bitsPerSample),
      m_sampleCount(std::max(0, sampleCount)), m_channelCount(channelCount),
      m_sampleType(sampleType), m_parent(parent), m_buffer(static_cast<uchar*>(buffer))
{}

TSoundTrack::~TSoundTrack()
{
    if (m_bufferOwner && m_buffer)
        std::free(m_buffer);
}

namespace {

// Which of the twelve types a (bits, channels, signed, sample type) request names: its index
// in the visitor's order, or -1.
int sampleTypeIndex(int bits, int channels, bool signedSample, int sampleType)
{
    if (channels != 1 && channels != 2)
        return -1;
    const int stereo = channels == 2 ? 1 : 0;
    switch (bits) {
    case 8:
        // Signed is 0 and unsigned 1, with 2 added for stereo: unsigned stereo gives 1 + 2 = 3.
        // The wider formats ignore signedSample.
        return (signedSample ? 0 : 1) + 2 * stereo;
    case 16:
        return 4 + stereo;
    case 24:
        return 6 + stereo;
    case 32:
        // Sample type 1 picks the integer pair 8 and 9, any other value the float pair: stereo
        // float gives 10 + 1 = 11.
        return (sampleType == 1 ? 8 : 10) + stereo;
    default:
        return -1;
    }
}

QString unsupportedText(quint32 rate, int bits, int channels)
{
    // One sentence for each channel layout, so a translation words it whole.
    const QString text =
        channels == 1
            ? QCoreApplication::translate("SoundTrack", "Type %1 Hz %2 bits mono: Unsupported\n")
            : QCoreApplication::translate("SoundTrack", "Type %1 Hz %2 bits stereo: Unsupported\n");
    return text.arg(rate).arg(bits);
}

// Builds the track of one concrete type. With a caller's buffer nothing is allocated, so the size
// limit and the memory check are skipped and the caller vouches for count frames behind the
// pointer.
template <class T>
TSoundTrack* makeTrack(quint32 rate, int count, int sampleType, void* buffer, QString* error)
{
    if (buffer)
        return new TSoundTrackT<T>(rate, count, buffer, nullptr, sampleType);
    // A 32-bit stereo frame takes 8 bytes, so at most 268435455 such frames pass.
    if (qint64(count) * T::sampleSize > TSoundTrack::kMaxBufferBytes) {
        if (error)
            *error =
                QCoreApplication::translate("SoundTrack", "Sound too long: %1 samples").arg(count);
        return nullptr;
    }
    auto* track = new TSoundTrackT<T>(rate, count, sampleType);
    // A track of 0 frames rightly has no buffer; only a positive count without one means that the
    // allocation failed.
    if (count > 0 && !track->getBuffer()) {
        delete track;
        if (error)
            *error = QCoreApplication::translate("SoundTrack", "Out of memory for %1 samples")
                         .arg(count);
        return nullptr;
    }
    return track;
}

// Shared end of all create() overloads: a null buffer asks for an owning track, any other pointer
// is wrapped. The format is checked before the count, so a request wrong in both reports the
// format.
TSoundTrack* createTrack(quint32 rate, int bits, int channels, int count, void* buffer,
                         bool signedSample, int sampleType, QString* error)
{
    const int index = sampleTypeIndex(bits, channels, signedSample, sampleType);
    if (index < 0) {
        if (error)
            *error = unsupportedText(rate, bits, channels);
        return nullptr;
    }
    // Refused here because the constructors turn a negative count into 0, which would pass for a
    // valid empty track.
    if (count < 0) {
        if (error)
            *error =
                QCoreApplication::translate("SoundTrack", "Negative sample count %1").arg(count);
        return nullptr;
    }
    // 8 and 16 bits carry the requested type field along; 32 bits keep 1 or the float value.
    switch (index) {
    case 0:
        return makeTrack<TMono8SignedSample>(rate, count, sampleType, buffer, error);
    case 1:
        return makeTrack<TMono8UnsignedSample>(rate, count, sampleType, buffer, error);
    case 2:
        return makeTrack<TStereo8SignedSample>(rate, count, sampleType, buffer, error);
    case 3:
        return makeTrack<TStereo8UnsignedSample>(rate, count, sampleType, buffer, error);
    case 4:
        return makeTrack<TMono16Sample>(rate, count, sampleType, buffer, error);
    case 5:
        return makeTrack<TStereo16Sample>(rate, count, sampleType, buffer, error);
    case 6:
        return makeTrack<TMono24Sample>(rate, count, sampleType, buffer, error);
    case 7:
        return makeTrack<TStereo24Sample>(rate, count, sampleType, buffer, error);
    case 8:
        return makeTrack<TMono32Sample>(rate, count, 1, buffer, error);
    case 9:
        return makeTrack<TStereo32Sample>(rate, count, 1, buffer, error);
    case 10:
        return makeTrack<TMono32floatSample>(rate, count, sampleType, buffer, error);
    // Stands for index 11, the only value left once negative ones have been turned away.
    default:
        return makeTrack<TStereo32floatSample>(rate, count, sampleType, buffer, error);
    }
}

} // namespace

TSoundTrack* TSoundTrack::create(quint32 sampleRate, int bitsPerSample, int channelCount,
                                 int sampleCount, bool signedSample, int sampleType, QString* error)
{
    return createTrack(sampleRate, bitsPerSample, channelCount, sampleCount, nullptr, signedSample,
                       sampleType, error);
}

TSoundTrack* TSoundTrack::create(const TSoundTrackFormat& f, int sampleCount, QString* error)
{
    return createTrack(f.sampleRate, f.bitsPerSample, f.channelCount, sampleCount, nullptr,
                       f.signedSample, f.sampleType, error);
}

TSoundTrack* TSoundTrack::create(quint32 sampleRate, int bitsPerSample, int channelCount,
                                 int sampleCount, void* buffer, bool signedSample, int sampleType,
                                 QString* error)
{
    // createTrack() reads a null buffer as a request to allocate, so without this test the caller
    // would get a silent track of its own instead of a failure. `error` is not written in this
    // case.
    if (!buffer)
        return nullptr;
    return createTrack(sampleRate, bitsPerSample, channelCount, sampleCount, buffer, signedSample,
                       sampleType, error);
}

TSoundTrack* TSoundTrack::create(const TSoundTrackFormat& f, int sampleCount, void* buffer,
                                 QString* error)
{
    // Goes through the overload above rather than straight to createTrack(), so that its null test
    // applies here too.
    return create(f.sampleRate, f.bitsPerSample, f.channelCount, sampleCount, buffer,
                  f.signedSample, f.sampleType, error);
}

const qint32* TSoundTrack::samples32() const
{
    if (m_sampleCount <= 0 || !m_buffer)
        return nullptr;
    // The class is tested, not the reported bits: 24-bit and float tracks report 32 bits as well,
    // but their values must not be read as full-range integers.
    if (!dynamic_cast<const TSoundTrackT<TStereo32Sample>*>(this) &&
        !dynamic_cast<const TSoundTrackT<TMono32Sample>*>(this))
        return nullptr;
    return reinterpret_cast<const qint32*>(m_buffer);
}

// Works on the product of rate and time: 100.25 gives 101, 100.000000001 gives 100 and -2.5 gives
// -2. Products beyond the int range end at its limits.
int TSoundTrack::secondsToSamples(double t) const
{
    const double x = double(m_sampleRate) * t;
    // Converting a NaN to int is undefined, and clamp would let it through.
    if (std::isnan(x))
        return 0;
    // The upper bound stays one below the largest int, so that the n + 1 below cannot overflow.
    const double clamped = std::clamp(x, double(INT32_MIN), double(INT32_MAX) - 1.0);
    const int n = int(clamped);
    // Compares the unclamped product, so a huge time still rounds up to the largest int.
    return x - 1e-8 > double(n) ? n + 1 : n;
}

// A rate of 0 gives 0 seconds instead of a division by zero, and getDuration() inherits that.
double TSoundTrack::samplesToSeconds(int s) const
{
    return m_sampleRate ? double(s) / m_sampleRate : 0.0;
}

double TSoundTrack::getDuration() const
{
    return samplesToSeconds(m_sampleCount);
}

// A 24-bit track gives 32 bits here, the width of its container, so a track created from this
// format is of a 32-bit type.
TSoundTrackFormat TSoundTrack::getFormat() const
{
    return TSoundTrackFormat(m_sampleRate, m_bitsPerSample, m_channelCount, hasSignedSamples(),
                             m_sampleType);
}

// Turns the half-open time range into the inclusive frame range of the other extract(). At 1000
// Hz, 0.5 to 1.0 becomes frames 500 to 999, and a range starting at 1.0 goes on with frame 1000.
TSoundTrack* TSoundTrack::extract(double t0, double t1) const
{
    if (m_sampleCount <= 0)
        return nullptr;
    const int first = std::clamp(secondsToSamples(t0), 0, m_sampleCount);
    // The lower limit is `first`, so a reversed range becomes empty. It has to be caught here,
    // since the frame version would read end - 1 as a real last frame.
    const int end = std::clamp(secondsToSamples(t1), first, m_sampleCount);
    if (end <= first)
        return nullptr;
    return extract(first, end - 1);
}

void TSoundTrack::copy(const TSoundTrack* src, double t)
{
    copy(src, secondsToSamples(t));
}

// Both times become inclusive frame numbers, so the frame at t1 is silenced too, unlike in
// extract() over times.
void TSoundTrack::blank(double t0, double t1)
{
    blank(secondsToSamples(t0), secondsToSamples(t1));
}

double TSoundTrack::getPressure(double t, uchar channel) const
{
    return getPressure(secondsToSamples(t), channel);
}

// The frame at t1 is measured as well, because the frame version includes both ends.
void TSoundTrack::getMinMaxPressure(double t0, double t1, uchar channel, double& min,
                                    double& max) const
{
    getMinMaxPressure(secondsToSamples(t0), secondsToSamples(t1), channel, min, max);
}

double TSoundTrack::getMaxPressure(double t0, double t1, uchar channel) const
{
    return getMaxPressure(secondsToSamples(t0), secondsToSamples(t1), channel);
}

double TSoundTrack::getMinPressure(double t0, double t1, uchar channel) const
{
    return getMinPressure(secondsToSamples(t0), secondsToSamples(t1), channel);
}

// For an empty track the last frame becomes -1, which is harmless because the frame versions test
// for emptiness before they clamp.
void TSoundTrack::getMinMaxPressure(uchar channel, double& min, double& max) const
{
    getMinMaxPressure(0, m_sampleCount - 1, channel, min, max);
}

double TSoundTrack::getMaxPressure(uchar channel) const
{
    return getMaxPressure(0, m_sampleCount - 1, channel);
}

double TSoundTrack::getMinPressure(uchar channel) const
{
    return getMinPressure(0, m_sampleCount - 1, channel);
}

// ---------------------------------------------------------------------------------------------
// TSoundTrackT

template <class T>
TSoundTrackT<T>::TSoundTrackT(quint32 sampleRate, int sampleCount, int sampleType)
    : TSoundTrack(sampleRate, T::bitsReported, T::channels, T::sampleSize, sampleCount, T::isSigned,
                  sampleType)
{}

template <class T>
TSoundTrackT<T>::TSoundTrackT(quint32 sampleRate, int sampleCount, void* buffer,
                              const TSoundTrack* parent, int sampleType)
    : TSoundTrack(sampleRate, T::bitsReported, T::channels, T::sampleSize, sampleCount, buffer,
                  parent, sampleType)
{}

// The copy owns its memory and has no parent even when this track is a view, so it may outlive the
// original buffer. Null when memory runs out.
template <class T> TSoundTrack* TSoundTrackT<T>::duplicate() const
{
    auto* track = new TSoundTrackT<T>(m_sampleRate, m_sampleCount, m_sampleType);
    if (m_sampleCount > 0 && !track->getBuffer()) {
        delete track;
        return nullptr;
    }
    track->copy(this, 0);
    return track;
}

namespace {

// Maps a stereo type to the mono type with the same stored value. Mono types have no entry, so
// using one here fails to compile.
template <class T> struct MonoOf;
template <> struct MonoOf<TStereo8SignedSample>
{
    using type = TMono8SignedSample;
};
template <> struct MonoOf<TStereo8UnsignedSample>
{
    using type = TMono8UnsignedSample;
};
template <> struct MonoOf<TStereo16Sample>
{
    using type = TMono16Sample;
};
template <> struct MonoOf<TStereo24Sample>
{
    using type = TMono24Sample;
};
template <> struct MonoOf<TStereo32Sample>
{
    using type = TMono32Sample;
};
template <> struct MonoOf<TStereo32floatSample>
{
    using type = TMono32floatSample;
};

} // namespace

// Any channel number other than 0 means the right side; a mono track ignores the number and is
// copied whole. The result owns its memory, or is null when there is none to be had.
template <class T> TSoundTrack* TSoundTrackT<T>::duplicateChannel(uchar channel) const
{
    // Has to be decided at compile time, because MonoOf has no type for the mono classes.
    if constexpr (T::channels == 1) {
        (void)channel;
        return duplicate();
    } else {
        using M = typename MonoOf<T>::type;
        auto* track = new TSoundTrackT<M>(m_sampleRate, m_sampleCount, m_sampleType);
        if (m_sampleCount > 0 && !track->getBuffer()) {
            delete track;
            return nullptr;
        }
        const int c = channel ? 1 : 0;
        const Value* src = values();
        Value* dst = track->values();
        for (int i = 0; i < m_sampleCount; ++i) {
            // Float values are limited on the way, whereas the mono branch above copies them raw.
            if constexpr (T::isFloat)
                dst[i] = clampUnit(src[2 * i + c]);
            else
                dst[i] = src[2 * i + c];
        }
        return track;
    }
}

// Returns a view, so writing to the result changes this track's samples. Out of 100 frames, 150 to
// 200 clamps to the last frame alone, while a range still reversed after clamping gives a view of
// no frames rather than null.
template <class T> TSoundTrack* TSoundTrackT<T>::extract(int s0, int s1) const
{
    if (m_sampleCount <= 0)
        return new TSoundTrackT<T>(m_sampleRate, 0, nullptr, this, m_sampleType);
    const int last = m_sampleCount - 1;
    const int a = std::clamp(s0, 0, last);
    const int b = std::clamp(s1, 0, last);
    const int count = b >= a ? b - a + 1 : 0;
    // A view of a view names the nearer track as its parent but points straight into the original
    // memory, so it is the owner of that memory that must stay alive.
    return new TSoundTrackT<T>(m_sampleRate, count, m_buffer + qint64(a) * T::sampleSize, this,
                               m_sampleType);
}

// Only the frame size is compared, not the type: integer and float frames of equal size would pass
// and be copied bit for bit, so the caller must bring matching types.
template <class T> void TSoundTrackT<T>::copy(const TSoundTrack* src, int s)
{
    if (!src || src->getSampleCount() <= 0 || m_sampleCount <= 0 || !src->getBuffer())
        return;
    // Raw frames: a source of another frame size would be read past its end.
    if (src->getSampleSize() != T::sampleSize)
        return;
    // In a track of 100 frames, position 90 takes at most 10 source frames. A position past the
    // end is moved to the last frame.
    const int d = std::clamp(s, 0, m_sampleCount - 1);
    const int n = std::min(src->getSampleCount(), m_sampleCount - d);
    // The source may be a view into this same buffer, so the two areas can overlap, which memcpy
    // does not allow.
    std::memmove(m_buffer + qint64(d) * T::sampleSize, src->getBuffer(),
                 std::size_t(n) * T::sampleSize);
}

template <class T> void TSoundTrackT<T>::blank(int s0, int s1)
{
    if (m_sampleCount <= 0)
        return;
    const int last = m_sampleCount - 1;
    int a, b;
    // A single frame is recognised before clamping, because afterwards it looks the same as a
    // range that lay wholly outside the track and collapsed onto an edge frame, which must not be
    // silenced.
    if (s0 == s1 && s0 >= 0 && s0 <= last) {
        a = b = s0;
    } else {
        a = std::clamp(s0, 0, last);
        b = std::clamp(s1, 0, last);
        if (a == b || b < a)
            return;
    }
    const Value silence = blankValue<T>();
    Value* v = values();
    // std::fill stops before its end pointer, hence b + 1 for an inclusive b.
    std::fill(v + qint64(a) * T::channels, v + (qint64(b) + 1) * T::channels, silence);
}

// Here *this has its concrete type, so the compiler picks the matching transform() overload; a
// caller holding only a TSoundTrack reaches it through this virtual call.
template <class T> TSoundTrack* TSoundTrackT<T>::accept(TSoundTransform& transform) const
{
    return transform.transform(*this);
}

// A position outside the track reads as 0.0, whereas the range methods below clamp to the nearest
// frame.
template <class T> double TSoundTrackT<T>::getPressure(int s, uchar channel) const
{
    if (s < 0 || s >= m_sampleCount)
        return 0.0;
    const int c = T::channels == 2 && channel ? 1 : 0;
    return pressureOf<T>(values()[qint64(s) * T::channels + c]);
}

// Both results start from the first frame of the clamped range, so they are real sample levels. A
// range past the end measures the last frame, and a reversed one just its starting frame.
template <class T>
void TSoundTrackT<T>::getMinMaxPressure(int s0, int s1, uchar channel, double& min,
                                        double& max) const
{
    // A maximum below the minimum cannot come from real samples, so callers can tell an empty
    // track by it.
    if (m_sampleCount <= 0) {
        min = 0.0;
        max = -1.0;
        return;
    }
    const int last = m_sampleCount - 1;
    const int lo = std::clamp(s0, 0, last);
    const int hi = std::clamp(s1, 0, last);
    const int c = T::channels == 2 && channel ? 1 : 0;
    // Starting at the channel's offset lets the loop step by whole frames and stay on that
    // channel.
    const Value* v = values() + c;
    min = max = pressureOf<T>(v[qint64(lo) * T::channels]);
    for (qint64 i = lo + 1; i <= hi; ++i) {
        const double p = pressureOf<T>(v[i * T::channels]);
        if (p > max)
            max = p;
        if (p < min)
            min = p;
    }
}

// Scans for both extremes and drops one, so a caller that needs both does half the work by calling
// getMinMaxPressure().
template <class T> double TSoundTrackT<T>::getMaxPressure(int s0, int s1, uchar channel) const
{
    if (m_sampleCount <= 0)
        return -1.0;
    double min, max;
    getMinMaxPressure(s0, s1, channel, min, max);
    return max;
}

template <class T> double TSoundTrackT<T>::getMinPressure(int s0, int s1, uchar channel) const
{
    if (m_sampleCount <= 0)
        return 0.0;
    double min, max;
    getMinMaxPressure(s0, s1, channel, min, max);
    return min;
}

namespace {

// Weighs and adds two stored values of one channel, then fits the sum to the type. Integer results
// lose their fraction toward zero.
template <class T>
typename T::Value mixValue(typename T::Value a, typename T::Value b, double g1, double g2)
{
    using V = typename T::Value;
    if constexpr (T::family == TSampleFamily::Signed8) {
        return V(std::trunc(std::clamp(a * g1 + b * g2, -128.0, 127.0)));
    } else if constexpr (T::family == TSampleFamily::Unsigned8) {
        // Unsigned levels lie around 128, which must come off before the gains apply and go back
        // on after. At gains of 1, 200 and 100 give 72 - 28 + 128 = 172, and 250 twice gives 372,
        // stored as 255.
        const double v = (int(a) - 128) * g1 + (int(b) - 128) * g2 + 128;
        return V(std::clamp(std::trunc(v), 0.0, 255.0));
    } else if constexpr (T::family == TSampleFamily::Int16) {
        return V(std::trunc(std::clamp(a * g1 + b * g2, -32768.0, 32767.0)));
    } else if constexpr (T::family == TSampleFamily::Int24) {
        // 8000000 + 1000000 is stored as 9000000 and reads back as 9000000 - 16777216 = -7777216.
        return V(saturate32(std::trunc(value24(a) * g1 + value24(b) * g2)));
    } else if constexpr (T::family == TSampleFamily::Int32) {
        // Doubles hold 32-bit integers exactly and leave room for the sum, so 2000000000 twice
        // ends at 2147483647 instead of wrapping.
        return V(saturate32(std::trunc(double(a) * g1 + double(b) * g2)));
    } else {
        return clampUnit(float(double(a) * g1 + double(b) * g2));
    }
}

} // namespace

// The caller owns the result, which is null when memory runs out. The rate is taken from the first
// track and not compared with the second, so the caller has to match them.
template <class T>
TSoundTrackT<T>* mixTracks(const TSoundTrackT<T>& first, const TSoundTrackT<T>& second,
                           double gain1, double gain2)
{
    const int n1 = first.getSampleCount();
    const int n2 = second.getSampleCount();
    const int count = std::max(n1, n2);
    auto* result = new TSoundTrackT<T>(first.getSampleRate(), count, 1);
    if (count > 0 && !result->getBuffer()) {
        delete result;
        return nullptr;
    }
    using V = typename T::Value;
    // Counts channel values, not frames: stereo tracks of 100 and 60 frames mix 120 values, and
    // the remaining 80 come from the longer.
    const qint64 common = qint64(std::min(n1, n2)) * T::channels;
    const V* a = first.values();
    const V* b = second.values();
    V* out = result->values();
    for (qint64 i = 0; i < common; ++i)
        out[i] = mixValue<T>(a[i], b[i], gain1, gain2);
    const TSoundTrackT<T>& longer = n1 >= n2 ? first : second;
    const qint64 total = qint64(count) * T::channels;
    // Also keeps memcpy away from the null buffers of two empty tracks.
    if (total > common)
        std::memcpy(out + common, longer.values() + common,
                    std::size_t(total - common) * sizeof(V));
    return result;
}

// The template bodies live in this file and the header declares the classes extern, so a sample
// type without a line here would fail to link. A new type also needs its extern line, a
// transform() overload and a case in createTrack().
#define VK_SOUND_TRACK_INSTANCE(T)                                                                 \
    template class TSoundTrackT<T>;                                                                \
    template TSoundTrackT<T>* mixTracks<T>(const TSoundTrackT<T>&, const TSoundTrackT<T>&, double, \
                                           double);
VK_SOUND_TRACK_INSTANCE(TMono8SignedSample)
VK_SOUND_TRACK_INSTANCE(TMono8UnsignedSample)
VK_SOUND_TRACK_INSTANCE(TStereo8SignedSample)
VK_SOUND_TRACK_INSTANCE(TStereo8UnsignedSample)
VK_SOUND_TRACK_INSTANCE(TMono16Sample)
VK_SOUND_TRACK_INSTANCE(TStereo16Sample)
VK_SOUND_TRACK_INSTANCE(TMono24Sample)
VK_SOUND_TRACK_INSTANCE(TStereo24Sample)
VK_SOUND_TRACK_INSTANCE(TMono32Sample)
VK_SOUND_TRACK_INSTANCE(TStereo32Sample)
VK_SOUND_TRACK_INSTANCE(TMono32floatSample)
VK_SOUND_TRACK_INSTANCE(TStereo32floatSample)
#undef VK_SOUND_TRACK_INSTANCE
