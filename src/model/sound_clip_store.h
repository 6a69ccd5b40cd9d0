#ifndef VK_MODEL_SOUND_CLIP_STORE_H
#define VK_MODEL_SOUND_CLIP_STORE_H

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

// One sound clip's source reference and settings.
struct SoundKeyframe
{
    QString path; // file path, legacy resource reference or "vrel-asset:" key; empty: no sound
    QString label;
    std::int32_t volume = 85;
    std::int32_t pitchSemitones = 0;
    std::int32_t speedPercent = 100;
    std::int32_t toneDb = 0;
    std::int32_t delayMs = 0;
    std::int32_t delayFeedbackPercent = 45;
    std::int32_t delayMixPercent = 35;
    std::int32_t reverbMixPercent = 0;
    std::int32_t reverbDecayPercent = 50;
    std::int32_t reverbSizePercent = 100;
    std::int32_t panStart = 0;
    std::int32_t panEnd = 0;
    std::int32_t fadeInMs = 0;
    std::int32_t fadeOutMs = 0;
    std::int32_t fadeInRampMs = 0;
    std::int32_t fadeOutRampMs = 0;
    std::int32_t trimStartMs = 0;
    std::int32_t trimEndMs = 0;

    bool operator==(const SoundKeyframe&) const = default;
};

struct SoundClip
{
    std::int32_t id = 0;
    std::int32_t start = 0;
    SoundKeyframe keyframe;

    bool operator==(const SoundClip&) const = default;
};

// The scene's sound clips in insertion order, with the counter that hands out ids.
class SoundClipStore
{
public:
    std::vector<SoundClip> clips;
    std::int32_t nextId = 1;

    bool empty() const { return clips.empty(); }
    void clear();
    SoundClip* find(int id);
    const SoundClip* find(int id) const;
    // The first clip that starts at the frame and has a sound.
    SoundClip* findFirstAt(int frame);
    const SoundClip* findFirstAt(int frame) const;
    int insert(int start, SoundKeyframe keyframe);
    bool erase(int id);
    void shift(int fromFrame, int delta);
    void promoteFromMap(const std::map<int, SoundKeyframe>& keys);

    bool operator==(const SoundClipStore& other) const = default;
};

#endif // VK_MODEL_SOUND_CLIP_STORE_H
