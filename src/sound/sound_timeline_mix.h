#pragma once

class TSoundTrack;

// Adds `source` scaled by `gain` (limited to 0 .. 1) into `accumulator` from frame `offset` on,
// as far as the accumulator reaches: what lies past its end is cut off, and a negative offset
// skips the source's beginning. Both tracks hold 32-bit integer stereo samples at one rate; the
// sums saturate at the 32-bit limits and truncate toward zero, as a mix of two whole tracks does.
// False, leaving the accumulator as it was, for tracks of another type or rate.
//
// The timeline sound is built with this: every clip's processed track is added in place into one
// track as long as the timeline, so a rebuild holds one timeline-long buffer, never one per clip.
bool mixTrackIntoAt(TSoundTrack& accumulator, const TSoundTrack& source, long long offset,
                    double gain);
