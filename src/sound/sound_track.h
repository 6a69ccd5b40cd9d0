#pragma once

// A buffer of sound samples; the sample formats and mixing arrive with the sound subsystem.
class TSoundTrack
{
public:
    virtual ~TSoundTrack() = default;
};
