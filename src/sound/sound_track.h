#ifndef VK_SOUND_SOUND_TRACK_H
#define VK_SOUND_SOUND_TRACK_H

#include <QString>
#include <QtGlobal>

// Sound buffers in twelve sample types. A track is a block of interleaved frames (a frame is one
// time step with all its channels, left first) with a rate, a channel count and a sample type
// fixed by its class, TSoundTrackT<type>. Tracks travel as plain pointers owned by whoever
// received them; failure is a null track, never an exception.

// What a track holds, as callers ask for one and compare them.
struct TSoundTrackFormat
{
    quint32 sampleRate = 0;
    int bitsPerSample = 0;
    int channelCount = 0;
    bool signedSample = true;
    // 1 for integer samples; with 32 bits any other value means float samples.
    int sampleType = 1;

    TSoundTrackFormat() = default;
    TSoundTrackFormat(quint32 rate, int bits, int channels, bool isSigned, int type = 1)
        : sampleRate(rate), bitsPerSample(bits), channelCount(channels), signedSample(isSigned),
          sampleType(type)
    {}
    bool operator==(const TSoundTrackFormat& o) const
    {
        return sampleRate == o.sampleRate && bitsPerSample == o.bitsPerSample &&
               channelCount == o.channelCount && signedSample == o.signedSample &&
               sampleType == o.sampleType;
    }
    bool operator!=(const TSoundTrackFormat& o) const { return !(*this == o); }
};

enum class TSampleFamily { Signed8, Unsigned8, Int16, Int24, Int32, Float32 };

// The description of one sample type: the stored value of one channel, the channel count, the
// bits the track reports and the type's place in the visitor's order.
template <typename V, TSampleFamily F, int Channels, int Index, int Bits> struct TSampleTypeBase
{
    using Value = V;
    static constexpr TSampleFamily family = F;
    static constexpr int channels = Channels;
    static constexpr int index = Index;
    static constexpr int bitsReported = Bits;
    static constexpr int sampleSize = int(sizeof(V)) * Channels;
    static constexpr bool isSigned = F != TSampleFamily::Unsigned8;
    static constexpr bool isFloat = F == TSampleFamily::Float32;
};

// clang-format off
struct TMono8SignedSample     : TSampleTypeBase<qint8,   TSampleFamily::Signed8,   1, 0, 8>  {};
struct TMono8UnsignedSample   : TSampleTypeBase<quint8,  TSampleFamily::Unsigned8, 1, 1, 8>  {};
struct TStereo8SignedSample   : TSampleTypeBase<qint8,   TSampleFamily::Signed8,   2, 2, 8>  {};
struct TStereo8UnsignedSample : TSampleTypeBase<quint8,  TSampleFamily::Unsigned8, 2, 3, 8>  {};
struct TMono16Sample          : TSampleTypeBase<qint16,  TSampleFamily::Int16,     1, 4, 16> {};
struct TStereo16Sample        : TSampleTypeBase<qint16,  TSampleFamily::Int16,     2, 5, 16> {};
// 24-bit values sit in the low three bytes of a 32-bit container; the top byte is ignored.
struct TMono24Sample          : TSampleTypeBase<qint32,  TSampleFamily::Int24,     1, 6, 32> {};
struct TStereo24Sample        : TSampleTypeBase<qint32,  TSampleFamily::Int24,     2, 7, 32> {};
struct TMono32Sample          : TSampleTypeBase<qint32,  TSampleFamily::Int32,     1, 8, 32> {};
struct TStereo32Sample        : TSampleTypeBase<qint32,  TSampleFamily::Int32,     2, 9, 32> {};
struct TMono32floatSample     : TSampleTypeBase<float,   TSampleFamily::Float32,   1, 10, 32> {};
struct TStereo32floatSample   : TSampleTypeBase<float,   TSampleFamily::Float32,   2, 11, 32> {};
// clang-format on

template <class T> class TSoundTrackT;
class TSoundTrack;

// A per-type operation over a track: the track's accept() calls the transform of its own type.
// Every result is a new track owned by the caller, or null.
class TSoundTransform
{
public:
    virtual ~TSoundTransform() = default;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono8SignedSample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono8UnsignedSample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo8SignedSample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo8UnsignedSample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono16Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo16Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono24Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo24Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono32Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo32Sample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TMono32floatSample>& src) = 0;
    virtual TSoundTrack* transform(const TSoundTrackT<TStereo32floatSample>& src) = 0;
};

class TSoundTrack
{
public:
    virtual ~TSoundTrack();
    TSoundTrack(const TSoundTrack&) = delete;
    TSoundTrack& operator=(const TSoundTrack&) = delete;

    // The largest buffer a track holds, in bytes: positions and sizes stay 32-bit numbers.
    static constexpr qint64 kMaxBufferBytes = 0x7fffffff;

    // A new owning track of the type chosen by (bits, channels): 8, 16, 24 or 32 bits, 1 or 2
    // channels; 8 bits asks `signedSample`, 32 bits asks `sampleType` (1 integer, else float).
    // Filled with silence. Null, with the reason in `error`, for another pair, a negative count,
    // a buffer past kMaxBufferBytes or no memory.
    static TSoundTrack* create(quint32 sampleRate, int bitsPerSample, int channelCount,
                               int sampleCount, bool signedSample, int sampleType,
                               QString* error = nullptr);
    static TSoundTrack* create(const TSoundTrackFormat& format, int sampleCount,
                               QString* error = nullptr);
    // A track over the caller's buffer (not owned, no parent, left as it is).
    static TSoundTrack* create(quint32 sampleRate, int bitsPerSample, int channelCount,
                               int sampleCount, void* buffer, bool signedSample, int sampleType,
                               QString* error = nullptr);
    static TSoundTrack* create(const TSoundTrackFormat& format, int sampleCount, void* buffer,
                               QString* error = nullptr);

    quint32 getSampleRate() const { return m_sampleRate; }
    int getSampleSize() const { return m_sampleSize; }
    int getBitsPerSample() const { return m_bitsPerSample; }
    int getSampleCount() const { return m_sampleCount; }
    int getChannelCount() const { return m_channelCount; }
    int getSampleType() const { return m_sampleType; }
    const TSoundTrack* getParent() const { return m_parent; }
    uchar* getBuffer() const { return m_buffer; }
    // Shorter names the timeline and the playback read.
    int sampleRate() const { return int(m_sampleRate); }
    int sampleCount() const { return m_sampleCount; }
    // The interleaved values of a 32-bit integer track; null for every other type and when
    // there are no samples.
    const qint32* samples32() const;

    virtual bool hasSignedSamples() const = 0;
    virtual TSoundTrack* duplicate() const = 0;
    virtual TSoundTrack* duplicateChannel(uchar channel) const = 0;
    // A view of frames s0 .. s1 (both included, clamped into the track): at least one frame of
    // a track that has any. The view points into this buffer, which must outlive it.
    virtual TSoundTrack* extract(int s0, int s1) const = 0;
    // Raw frames of a track of the same type, written from position s on.
    virtual void copy(const TSoundTrack* src, int s) = 0;
    // Silences frames s0 .. s1 (both included).
    virtual void blank(int s0, int s1) = 0;
    virtual TSoundTrack* accept(TSoundTransform& transform) const = 0;
    virtual double getPressure(int s, uchar channel) const = 0;
    // Over frames s0 .. s1; min 0 and max -1 for a track without samples.
    virtual void getMinMaxPressure(int s0, int s1, uchar channel, double& min,
                                   double& max) const = 0;
    virtual double getMaxPressure(int s0, int s1, uchar channel) const = 0;
    virtual double getMinPressure(int s0, int s1, uchar channel) const = 0;

    // The position of time t: the ceiling of rate * t, where 1e-8 above an integer still counts
    // as that integer; negative times truncate toward zero.
    int secondsToSamples(double t) const;
    double samplesToSeconds(int s) const;
    double getDuration() const;
    TSoundTrackFormat getFormat() const;

    // The frames whose times lie in [t0, t1): the end is left out, so consecutive ranges share
    // no frame. Null when the range holds no frame of the track.
    TSoundTrack* extract(double t0, double t1) const;
    void copy(const TSoundTrack* src, double t);
    void blank(double t0, double t1);
    double getPressure(double t, uchar channel) const;
    void getMinMaxPressure(double t0, double t1, uchar channel, double& min, double& max) const;
    double getMaxPressure(double t0, double t1, uchar channel) const;
    double getMinPressure(double t0, double t1, uchar channel) const;
    void getMinMaxPressure(uchar channel, double& min, double& max) const;
    double getMaxPressure(uchar channel) const;
    double getMinPressure(uchar channel) const;

protected:
    TSoundTrack() = default;
    // Allocating: count frames of sampleSize bytes, zero-filled, or 127 in every byte for the
    // unsigned types; the buffer stays null when memory runs out.
    TSoundTrack(quint32 sampleRate, int bitsPerSample, int channelCount, int sampleSize,
                int sampleCount, bool signedSample, int sampleType);
    // Wrapping: the buffer is the caller's (or the parent's).
    TSoundTrack(quint32 sampleRate, int bitsPerSample, int channelCount, int sampleSize,
                int sampleCount, void* buffer, const TSoundTrack* parent, int sampleType);

    quint32 m_sampleRate = 0;
    int m_sampleSize = 0;
    int m_bitsPerSample = 0;
    int m_sampleCount = 0;
    int m_channelCount = 0;
    int m_sampleType = 1;
    const TSoundTrack* m_parent = nullptr;
    uchar* m_buffer = nullptr;
    bool m_bufferOwner = false;
};

template <class T> class TSoundTrackT final : public TSoundTrack
{
public:
    using Sample = T;
    using Value = typename T::Value;

    // An owning track of count frames, silent.
    TSoundTrackT(quint32 sampleRate, int sampleCount, int sampleType = 1);
    // A track over a buffer it does not own.
    TSoundTrackT(quint32 sampleRate, int sampleCount, void* buffer, const TSoundTrack* parent,
                 int sampleType = 1);

    // The interleaved channel values: getSampleCount() * T::channels of them.
    Value* values() { return reinterpret_cast<Value*>(m_buffer); }
    const Value* values() const { return reinterpret_cast<const Value*>(m_buffer); }

    using TSoundTrack::blank;
    using TSoundTrack::copy;
    using TSoundTrack::extract;
    using TSoundTrack::getMaxPressure;
    using TSoundTrack::getMinMaxPressure;
    using TSoundTrack::getMinPressure;
    using TSoundTrack::getPressure;

    bool hasSignedSamples() const override { return T::isSigned; }
    TSoundTrack* duplicate() const override;
    TSoundTrack* duplicateChannel(uchar channel) const override;
    TSoundTrack* extract(int s0, int s1) const override;
    void copy(const TSoundTrack* src, int s) override;
    void blank(int s0, int s1) override;
    TSoundTrack* accept(TSoundTransform& transform) const override;
    double getPressure(int s, uchar channel) const override;
    void getMinMaxPressure(int s0, int s1, uchar channel, double& min, double& max) const override;
    double getMaxPressure(int s0, int s1, uchar channel) const override;
    double getMinPressure(int s0, int s1, uchar channel) const override;
};

// Two tracks of one type summed frame by frame with their gains, as long as the longer; the
// frames past the shorter are copied from the longer without its gain. Stored by the type's
// rule: 8 and 16 bits clamp; 24 bits sum the two sign-extended 24-bit values and keep the sum in
// the 32-bit container unclamped, so the 24-bit value read back (the low 24 bits) wraps on a sum
// past -2^23 .. 2^23 - 1 (the container saturates at the 32-bit limits only where huge gains
// would overflow the conversion); 32 bits saturate at the 32-bit limits; float clamps to
// -1 .. 1. The result's sample type field is 1.
template <class T>
TSoundTrackT<T>* mixTracks(const TSoundTrackT<T>& first, const TSoundTrackT<T>& second,
                           double gain1, double gain2);

// The members are compiled once, in sound_track.cpp.
extern template class TSoundTrackT<TMono8SignedSample>;
extern template class TSoundTrackT<TMono8UnsignedSample>;
extern template class TSoundTrackT<TStereo8SignedSample>;
extern template class TSoundTrackT<TStereo8UnsignedSample>;
extern template class TSoundTrackT<TMono16Sample>;
extern template class TSoundTrackT<TStereo16Sample>;
extern template class TSoundTrackT<TMono24Sample>;
extern template class TSoundTrackT<TStereo24Sample>;
extern template class TSoundTrackT<TMono32Sample>;
extern template class TSoundTrackT<TStereo32Sample>;
extern template class TSoundTrackT<TMono32floatSample>;
extern template class TSoundTrackT<TStereo32floatSample>;

#endif // VK_SOUND_SOUND_TRACK_H
