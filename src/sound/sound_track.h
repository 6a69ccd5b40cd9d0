#pragma once

#include <cmath>

// A buffer of sound samples; the sample formats and mixing arrive with the sound subsystem.
class TSoundTrack
{
public:
    virtual ~TSoundTrack() = default;

    virtual int sampleRate() const { return 44100; }
    long long secondsToSamples(double seconds) const
    {
        return std::llround(seconds * static_cast<double>(sampleRate()));
    }
};
