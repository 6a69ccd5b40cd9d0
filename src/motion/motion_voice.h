#pragma once

#include <QByteArray>

// Where the voice of a take lands on the timeline, and the rewrite of its WAV that puts it there
// to the sample.

// The voice starts `offsetSeconds` after the take's first frame. Whole frames move the clip;
// the part of a frame left over becomes silence in front (lead) or, before frame 0, audio cut
// from the front (trim).
struct MotionVoicePlacement
{
    int frame = 0;
    double leadSeconds = 0.0;
    double trimSeconds = 0.0;
};
MotionVoicePlacement placeMotionVoice(int startFrame, int fps, double offsetSeconds);

// The clip's own trim, for a voice whose bytes cannot be rewritten: the start frame and the
// milliseconds cut from the front.
struct MotionVoiceClipTrim
{
    int frame = 0;
    int trimInMs = 0;
};
MotionVoiceClipTrim motionVoiceClipTrim(int startFrame, int fps, double offsetSeconds);

enum class MotionVoiceRewrite {
    Unchanged,    // both amounts round to no sample frame
    Rewritten,    // `wav` holds the new file
    NotCanonical, // not a plain 44-byte-header WAV, or a lead of more than 3 s: trim the clip
    NothingLeft   // the trim cuts away every sample
};
// Drops `trimSeconds` of samples from the front of a canonical WAV and puts `leadSeconds` of
// silence there instead; the header's two size fields follow.
MotionVoiceRewrite rewriteMotionVoice(QByteArray& wav, double leadSeconds, double trimSeconds);
