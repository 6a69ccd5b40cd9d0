/*
 * Brings a decoded track into the mix format, and works out from frames and rate alone how many
 * bytes that format takes.
 */
#include "sound/sound_mix_format.h"

#include "sound/sound_ops.h"

#include <cmath>
#include <limits>

TSoundTrack* toMixFormat(TSoundTrack* decoded, TSoundTrackReaderWav::Problem* problem)
{
    if (!decoded || decoded->getFormat() == kMixFormat)
        return decoded;
    TSoundTrack* converted = TSop::convert(decoded, kMixFormat);
    // The null result gives no cause, so the size is worked out again to tell excess length from
    // other failures.
    if (!converted && problem && decoded->getSampleRate() > 0) {
        const double frames =
            double(kMixFormat.sampleRate) / decoded->getSampleRate() * decoded->getSampleCount();
        if (frames * kMixFormat.channelCount * 4 > double(TSoundTrack::kMaxBufferBytes))
            *problem = TSoundTrackReaderWav::Problem::TooLong;
    }
    delete decoded;
    return converted;
}

qint64 mixFormatBytes(qint64 frames, quint32 sampleRate)
{
    if (frames <= 0 || sampleRate == 0)
        return 0;
    const double mixFrames = std::ceil(double(frames) * kMixFormat.sampleRate / sampleRate);
    const double bytes = mixFrames * kMixFormat.channelCount * (kMixFormat.bitsPerSample / 8);
    // Converting a double beyond the range of qint64 is undefined, so huge sizes saturate instead.
    return bytes >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(bytes);
}
