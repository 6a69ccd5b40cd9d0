#pragma once

#include <atomic>
#include <vector>

// Time stretching and transposition of whole clips. Our own narrow layer over the stretching
// library, so that the effect chain fixes the length and alignment it relies on whatever the
// engine underneath does.
namespace SoundStretch {

// Clips shorter than this are never stretched: stretch() answers false and the caller keeps the
// clip as it is. Short enough for a click, long enough for the analysis windows of the engine.
constexpr int kMinFrames = 4096;

// What a caller on another thread sees of a running stretch, and how it gives one up: `done`
// rises from 0 to 1000 as the clip goes through; a stretch that finds `cancel` set stops at its
// next block and answers false.
struct Progress
{
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false};
};

// Reads n frames from each channel buffer of `in` and writes exactly m frames to each buffer of
// `out` (as many buffers as `in`, m floats each): the duration scaled by m / n and the pitch by
// `semitones`, output frame 0 in step with input frame 0. Offline and deterministic: the same
// clip gives the same output on every machine. A long clip is stretched in pieces on threads
// of its own (pieceCount), joined where they match and crossfaded so that neither the level
// nor the phase of a steady sound steps; the calling thread waits for them, so it must not be
// the GUI thread.
// Two channels are stretched as one stereo pair, so what sounds on one side stays there and
// both sides keep their timing together. False for n below kMinFrames, m below 1 or no channels
// (out untouched), and for a cancelled run (out partly written).
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Progress* progress = nullptr);

// How many pieces a clip of n frames is stretched in, side by side: each piece at least 4 s
// long and 8 in all, whatever the machine; 1 for clips under 8 s.
int pieceCount(int n, int sampleRate);

// The engines underneath, for measuring them against each other; stretch() uses the one chosen
// by those figures. `Finer` is the finer engine with its full set of window sizes, `FinerShort`
// the same engine restricted to its single short window, `Faster` the older, cheaper engine.
enum class Engine { Faster, Finer, FinerShort };
constexpr Engine kEngine = Engine::Finer;
bool stretch(const std::vector<const float*>& in, int n, const std::vector<float*>& out, int m,
             int sampleRate, int semitones, Engine engine, Progress* progress = nullptr);

} // namespace SoundStretch
