#pragma once

// The audio output of the timeline sound. Playback arrives with the sound subsystem; the scene
// controller only holds one for its whole life.
class TSoundOutputDevice
{
public:
    TSoundOutputDevice() = default;
    TSoundOutputDevice(const TSoundOutputDevice&) = delete;
    TSoundOutputDevice& operator=(const TSoundOutputDevice&) = delete;
};
