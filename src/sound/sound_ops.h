#pragma once

#include "sound/sound_track.h"

// Resamples a track of any type to another rate with a Hamming-windowed sinc of radius 3 over a
// table of L phases (L = target rate / gcd of the rates), the result in the source's type.
class TSoundTrackResample : public TSoundTransform
{
public:
    static constexpr int kHammingSinc3 = 9;

    explicit TSoundTrackResample(int sampleRate, int filterType = kHammingSinc3)
        : m_sampleRate(sampleRate), m_filterType(filterType)
    {}

    TSoundTrack* transform(const TSoundTrackT<TMono8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32floatSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32floatSample>& src) override;

    // The kernel: 1 at 0, sinc(x) times the Hamming window 0.54 + 0.46 cos(pi x / 3) inside
    // |x| < 3, 0 outside.
    static double kernel(double x);

private:
    int m_sampleRate;
    int m_filterType;
};

// Mixes the visited track with a second one of the same type (null for another type).
class TSoundTrackMixer : public TSoundTransform
{
public:
    TSoundTrackMixer(double gain1, double gain2, const TSoundTrack* second)
        : m_gain1(gain1), m_gain2(gain2), m_second(second)
    {}

    TSoundTrack* transform(const TSoundTrackT<TMono8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8SignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo8UnsignedSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo16Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo24Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32Sample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TMono32floatSample>& src) override;
    TSoundTrack* transform(const TSoundTrackT<TStereo32floatSample>& src) override;

private:
    double m_gain1;
    double m_gain2;
    const TSoundTrack* m_second;
};

// Whole-track operations. Inputs are never changed; results are new owning tracks, except that
// insertBlank and remove hand back their input when they change nothing (so a caller deletes
// the input only when the result differs from it).
class TSop
{
public:
    // How convert(destination, source) gets from one rate and type to the other: the resampler
    // always runs on the smaller channel count, at the larger width when the widths differ.
    enum class Route {
        Convert,  // same rate: the converter alone
        Resample, // same type: the resampler alone
        A,        // to the smaller channel count at the larger width, resample, convert
        B,        // convert to the destination's type, then resample
        C         // resample in the source's type, then convert
    };
    static Route convertRoute(const TSoundTrack& source, const TSoundTrack& destination);

    // The lowest rate a track is resampled from or to. No sound is recorded below it; a header
    // that claims less (1 Hz) would have a file of a few kilobytes stretched into gigabytes and
    // minutes of work: such a track is not resampled at all.
    static constexpr int kLowestResampleRate = 1000;
    static TSoundTrack* resample(const TSoundTrack* track, int sampleRate);
    // A new track in `format` at its rate holding the source's sound; null when none can be
    // made (also when it would be resampled from or to a rate below kLowestResampleRate).
    static TSoundTrack* convert(const TSoundTrack* source, const TSoundTrackFormat& format);
    // Replaces `destination` by the source brought to its format and rate. A destination
    // without frames stays as it is; a source without frames silences the destination.
    static void convert(TSoundTrack*& destination, const TSoundTrack* source);

    static TSoundTrack* insertBlank(TSoundTrack* track, int s, int count);
    static TSoundTrack* insertBlank(TSoundTrack* track, double t, double duration);
    // The track without frames s0 .. s1 (both included); `removed` receives them.
    static TSoundTrack* remove(TSoundTrack* track, int s0, int s1, TSoundTrack*& removed);
    static TSoundTrack* remove(TSoundTrack* track, double t0, double t1, TSoundTrack*& removed);
    // first * gain1 + second * gain2, each gain limited to 0 .. 1; null for tracks of two types.
    static TSoundTrack* mix(const TSoundTrack* first, const TSoundTrack* second, double gain1,
                            double gain2);
};
