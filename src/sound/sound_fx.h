#pragma once

// Left out of moc's reading, which cannot parse the standard library's concepts.
#ifndef Q_MOC_RUN
#include <compare>
#endif

class TSoundTrack;

namespace SoundStretch {
struct Progress;
}

// Stateless sound clip effects. Every effect works on 32-bit integer stereo tracks, in floats
// where v / 2^31 is full scale; a track of another sample type passes through unchanged. A clip's
// volume is not part of the effect chain: callers scale what they mix or play by volumeToGain of
// it.
namespace SoundFx {

// A clip's effect settings. Each effect clamps what it reads to its own range; neutral values
// leave the clip as it is.
struct ClipSettings
{
    int pitchSemitones = 0;       // -12 .. 12
    int speedPercent = 100;       // 50 .. 200; 200 halves the duration
    int toneDb = 0;               // -12 .. 12; positive lifts the treble, lowers the bass
    int delayMs = 0;              // 0 (off) .. 1500
    int delayFeedbackPercent = 0; // 0 .. 90
    int delayMixPercent = 0;      // 0 .. 100
    int reverbMixPercent = 0;     // 0 (off) .. 100
    int reverbDecayPercent = 0;   // 0 .. 100
    int reverbSizePercent = 100;  // 50 .. 150
    int panStart = 0;             // -100 full left .. 100 full right
    int panEnd = 0;
    int fadeInMs = 0;
    int fadeOutMs = 0;
    int fadeInRampMs = 0;  // 0: the whole fade-in region rises
    int fadeOutRampMs = 0; // 0: the whole fade-out region falls
    int trimStartMs = 0;   // into the source
    int trimEndMs = 0;     // 0, negative or past the source: the source's end

    auto operator<=>(const ClipSettings&) const = default;
};

// The whole chain in its fixed order: trim, pitch and speed, tone, delay, reverb, pan, fades.
// A new track owned by the caller, or null for a null source or a trim that leaves nothing.
TSoundTrack* processClip(const TSoundTrack* source, const ClipSettings& s);

// The chain in two halves, for callers that keep the costly first half: trimAndStretch is trim,
// pitch and speed (it reads only trimStartMs, trimEndMs, pitchSemitones and speedPercent), a new
// track or null as processClip; finishClip applies the rest (tone, delay, reverb, pan, fades) to
// a copy of what trimAndStretch made: a new track, or null for null. Together they give exactly
// what processClip gives. `progress`, when given, follows the stretch and can cancel it (null).
TSoundTrack* trimAndStretch(const TSoundTrack* source, const ClipSettings& s,
                            SoundStretch::Progress* progress = nullptr);
TSoundTrack* finishClip(const TSoundTrack* stretched, const ClipSettings& s);
// True when finishClip would hand back an unchanged copy: every effect after the stretch is off.
bool finishChangesNothing(const ClipSettings& s);

// A new track: the input transposed and stretched to lround(n * 100 / speed) samples, or a
// duplicate when there is nothing to do or the clip is too short to stretch. Null for null.
// A cancelled `progress` gives null.
TSoundTrack* applyPitchAndSpeed(const TSoundTrack* track, int pitchSemitones, int speedPercent,
                                SoundStretch::Progress* progress = nullptr);
// A tilt: low shelf at 250 Hz by -toneDb, high shelf at 4 kHz by +toneDb.
void applyToneInPlace(TSoundTrack* track, int toneDb);
// An echo line. Returns the input pointer itself when the effect is off (delay 0 or less) or
// cannot run; otherwise a new, longer track (the input followed by the dying echoes).
TSoundTrack* applyDelay(const TSoundTrack* track, int delayMs, int feedbackPercent, int mixPercent);
// A reverberation, as applyDelay: the input pointer itself when mix is 0 or less.
TSoundTrack* applyReverb(const TSoundTrack* track, int mixPercent, int decayPercent,
                         int sizePercent);
// Equal-power pan moving from panStart to panEnd; with fades it holds through the fade regions.
// A durationSeconds of 0 or less means the track's own duration.
void applyPanInPlace(TSoundTrack* track, int panStart, int panEnd, int fadeInMs, int fadeOutMs,
                     double durationSeconds);
void applyFadesInPlace(TSoundTrack* track, int fadeInMs, int fadeOutMs, int fadeInRampMs,
                       int fadeOutRampMs, double durationSeconds);
// A faded duplicate; null for null.
TSoundTrack* applyFades(const TSoundTrack* track, int fadeInMs, int fadeOutMs);

// The fade curves over a ramp, x in 0 .. 1: linear in decibels along a smoothstep, between
// -60 dB and 0 dB.
double fadeInGain(double x);
double fadeOutGain(double x);

// The linear gain of a clip volume in per cent: silence below 1, -40 dB at 1 rising to 0 dB at
// 100, and above 100 up to +6 dB at 120 (higher volumes count as 120).
double volumeToGain(int volumePercent);

// A clip's length after a speed change, the same rule as the stretched sample count.
int effectiveClipDurationMs(int sourceMs, int speedPercent);

} // namespace SoundFx
