#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

// Reads mouth shapes out of recorded speech without knowing its language: what the lip-sync
// window's tool does when no other tool is installed. The sound is cut into 10 ms frames; each
// frame is told silent or spoken from an adaptive noise floor, then voiced, fricative or closed
// from its energy, zero crossings and spectral balance, and a voiced frame's vowel class comes
// from its first two formants (linear prediction on the band below 5 kHz), read on the
// speaker's own scale: the recording's vowels tell how much higher than a man's its formants
// lie. The frames are then gathered into cues at the frame rate the caller animates at.

// The Preston Blair mouth set.
enum class MouthShape { Rest, Ai, E, O, U, Fv, L, Mbp, Wq, Etc };

// The name the cue files use: "rest", "ai", "e", "o", "u", "fv", "l", "mbp", "wq", "etc".
QString mouthShapeName(MouthShape shape);

// What one 10 ms frame measured, kept for tests and for tuning.
struct MouthShapeFrame
{
    float energyDb = -120.0f;   // level of the frame, dB relative to full scale
    float floorDb = -120.0f;    // the noise floor the frame was held against
    float voicing = 0.0f;       // peak of the normalised autocorrelation over pitch lags, 0..1
    float zeroCrossings = 0.0f; // per second
    float highShare = 0.0f;     // share of the energy above 3 kHz, 0..1
    float upperShare = 0.0f;    // share of the energy above 1 kHz, 0..1
    float f1 = 0.0f;            // first and second formant in Hz, 0 when none was found
    float f2 = 0.0f;
    float f3 = 0.0f;
    bool speech = false;
    MouthShape shape = MouthShape::Rest;
};

// One mouth change: the 1-based frame at the cue rate and the shape from that frame on.
using MouthShapeCue = std::pair<int, MouthShape>;

struct MouthShapeAnalysis
{
    std::vector<MouthShapeFrame> frames; // 10 ms apart, the first centred at 5 ms
    std::vector<MouthShapeCue> cues;     // in time order, each a change, the last a "rest"
    int cueFrameRate = 24;
};

// Frames of the analysis per second.
inline constexpr int kMouthShapeFramesPerSecond = 100;

// Analyses mono samples in [-1, 1] at sampleRate (8 kHz or more). progress, when given, is
// called with the share done (0..1) now and then. cueFrameRate is clamped to 1..1000.
MouthShapeAnalysis analyzeMouthShapes(const std::vector<float>& samples, int sampleRate,
                                      int cueFrameRate,
                                      const std::function<void(double)>& progress = {});

// The level and the balance of one 10 ms frame over its own samples alone.
struct MouthShapeFrameBands
{
    float levelDb = -80.0f;  // the quiet clamped
    float upperShare = 0.0f; // of the energy above 1 kHz
    float highShare = 0.0f;  // of the energy above 3 kHz
};

// The first `count` 10 ms frames of mono samples at sampleRate, each measured over its own
// samples, with no window shared with its neighbours: a change between two frames lies on the
// edge between them (the analysis's 20 ms windows show a rise a frame early, a fall a frame late).
std::vector<MouthShapeFrameBands> mouthShapeFrameBands(const std::vector<float>& samples,
                                                       int sampleRate, std::size_t count);

// Gathers 10 ms shapes into cues at cueFrameRate (clamped to 1..1000) over `seconds` of sound:
// each cue frame shows what most of its time showed, a closure of the lips too short to win a
// frame shuts the frame it covers most, and the last cue is a rest after the sound.
std::vector<MouthShapeCue> mouthShapeCues(const std::vector<MouthShape>& frames, int cueFrameRate,
                                          double seconds);

// The shape shown during each cue-rate frame (0-based), from the cue list, for frameCount frames.
std::vector<MouthShape> mouthShapesPerFrame(const std::vector<MouthShapeCue>& cues, int frameCount);

// The cue file: a header line, then "<frame> <shape>" per cue.
QByteArray mouthShapeDatText(const std::vector<MouthShapeCue>& cues);
