#pragma once

#include <cmath>

// A buffer of sound samples; the sample formats and mixing arrive with the sound subsystem.
class TSoundTrack
{
public:
    virtual ~TSoundTrack() = default;

    virtual int sampleRate() const { return 44100; }
    virtual long long sampleCount() const { return 0; }
    long long secondsToSamples(double seconds) const
    {
        return std::llround(seconds * static_cast<double>(sampleRate()));
    }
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
