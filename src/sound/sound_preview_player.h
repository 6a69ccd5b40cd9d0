#pragma once

// Plays the sound of one frame while the user previews; implemented by the sound subsystem.
class SoundPreviewPlayer
{
public:
    virtual ~SoundPreviewPlayer() = default;
};
