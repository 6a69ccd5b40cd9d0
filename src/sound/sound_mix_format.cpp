#include "sound/sound_mix_format.h"

#include "sound/sound_ops.h"

TSoundTrack* toMixFormat(TSoundTrack* decoded, TSoundTrackReaderWav::Problem* problem)
{
    if (!decoded || decoded->getFormat() == kMixFormat)
        return decoded;
    TSoundTrack* converted = TSop::convert(decoded, kMixFormat);
    if (!converted && problem && decoded->getSampleRate() > 0) {
        const double frames =
            double(kMixFormat.sampleRate) / decoded->getSampleRate() * decoded->getSampleCount();
        if (frames * kMixFormat.channelCount * 4 > double(TSoundTrack::kMaxBufferBytes))
            *problem = TSoundTrackReaderWav::Problem::TooLong;
    }
    delete decoded;
    return converted;
}
