#pragma once

#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

// What the output devices play and the timeline mixes, whatever a file's own sample type: 44100
// Hz, stereo, 32-bit integer. Every source is decoded into it once.
inline const TSoundTrackFormat kMixFormat = TSoundOutputDevice::getPreferredFormat(44100, 2, 32, 1);

// The track in the mix format: itself when it is already, else a converted copy (the decoded
// track deleted either way when it is not the answer). A sound that fits the reader's track may
// still be too long for the mix, as a low rate in mono grows up to 88 times: `problem` then says
// TooLong.
TSoundTrack* toMixFormat(TSoundTrack* decoded, TSoundTrackReaderWav::Problem* problem = nullptr);
