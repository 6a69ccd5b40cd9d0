#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// A buffer of sound samples. Until the sound subsystem brings its sample formats and mixing, a
// track holds interleaved 32-bit signed samples (the mixed track's format) or none at all.
class TSoundTrack
{
public:
    virtual ~TSoundTrack() = default;

    virtual int sampleRate() const { return 44100; }
    virtual long long sampleCount() const { return 0; }
    virtual int getChannelCount() const { return 2; }
    // sampleCount() frames of getChannelCount() values each; null for a track without samples.
    virtual const qint32* samples32() const { return nullptr; }
    long long secondsToSamples(double seconds) const
    {
        return std::llround(seconds * static_cast<double>(sampleRate()));
    }
    // A new track with the samples between the two times (owned by the caller), or null when
    // that range holds none.
    virtual TSoundTrack* extract(double fromSeconds, double toSeconds) const;
    // The smallest and largest sample of a channel between two times in seconds, and over the
    // whole track; both 0 for a track without samples.
    virtual void getMinMaxPressure(double, double, unsigned char, double& min, double& max) const
    {
        min = max = 0.0;
    }
    virtual void getMinMaxPressure(unsigned char, double& min, double& max) const
    {
        min = max = 0.0;
    }
};

// A track that owns its 32-bit samples.
class TSoundTrackInt32 : public TSoundTrack
{
public:
    TSoundTrackInt32(int sampleRate, int channels, std::vector<qint32> interleaved)
        : m_rate(std::max(1, sampleRate)), m_channels(std::max(1, channels)),
          m_samples(std::move(interleaved))
    {
        m_samples.resize(m_samples.size() - m_samples.size() % std::size_t(m_channels));
    }
    int sampleRate() const override { return m_rate; }
    long long sampleCount() const override
    {
        return static_cast<long long>(m_samples.size()) / m_channels;
    }
    int getChannelCount() const override { return m_channels; }
    const qint32* samples32() const override
    {
        return m_samples.empty() ? nullptr : m_samples.data();
    }

private:
    int m_rate;
    int m_channels;
    std::vector<qint32> m_samples;
};

inline TSoundTrack* TSoundTrack::extract(double fromSeconds, double toSeconds) const
{
    const qint32* samples = samples32();
    if (!samples)
        return nullptr;
    const long long first = std::clamp(secondsToSamples(fromSeconds), 0LL, sampleCount());
    const long long end = std::clamp(secondsToSamples(toSeconds), first, sampleCount());
    if (end <= first)
        return nullptr;
    const int channels = getChannelCount();
    return new TSoundTrackInt32(
        sampleRate(), channels,
        std::vector<qint32>(samples + first * channels, samples + end * channels));
}
