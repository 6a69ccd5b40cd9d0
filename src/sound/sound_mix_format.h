#pragma once

#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

// What the output devices play and the timeline mixes, whatever a file's own sample type: 44100
// Hz, stereo, 32-bit integer. Every source is decoded into it once.
inline const TSoundTrackFormat kMixFormat = TSoundOutputDevice::getPreferredFormat(44100, 2, 32, 1);

// All the decoded sound one project keeps at once, its sources in the mix format and the
// processed copies of its clips together: twice what one track holds, so the longest sound the
// program reads fits with one processed copy of it. A sound or a clip past it is refused by name.
inline constexpr qint64 kMaxKeptSoundBytes = 2 * TSoundTrack::kMaxBufferBytes;

// The bytes a decode of a sound of `frames` frames at `sampleRate` takes in the mix format.
qint64 mixFormatBytes(qint64 frames, quint32 sampleRate);

// The track in the mix format: itself when it is already, else a converted copy (the decoded
// track deleted either way when it is not the answer). A sound that fits the reader's track may
// still be too long for the mix, as a low rate in mono grows up to 88 times: `problem` then says
// TooLong.
TSoundTrack* toMixFormat(TSoundTrack* decoded, TSoundTrackReaderWav::Problem* problem = nullptr);
