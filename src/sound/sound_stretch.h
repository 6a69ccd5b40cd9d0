#pragma once

#include <vector>

// Time stretching and transposition of whole clips. Our own narrow layer over the stretching
// library, so that the effect chain fixes the length and alignment it relies on whatever the
// engine underneath does.
namespace SoundStretch {

// Clips shorter than this are never stretched: stretch() answers false and the caller keeps the
// clip as it is. Short enough for a click, long enough for the analysis windows of the engine.
constexpr int kMinFrames = 4096;

// Reads n frames from each channel buffer of `in` and writes exactly m frames to each buffer of
// `out` (as many buffers as `in`, m floats each): the duration scaled by m / n and the pitch by
// `semitones`, output frame 0 in step with input frame 0. Offline, whole clip, deterministic.
// False (out untouched) for n below kMinFrames, m below 1 or no channels.
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones);

// The two engines underneath, for measuring them against each other; stretch() uses the one
// chosen by those figures.
enum class Engine { Faster, Finer };
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Engine engine);

} // namespace SoundStretch
