/*
 * Adds one 32-bit stereo track into another in place: the source, shifted by the offset, is cut to
 * the accumulator's frames, and that overlap is summed value by value, in integers at full gain
 * and in doubles below it. An empty overlap or a zero gain counts as success.
 */
#include "sound/sound_timeline_mix.h"

#include "sound/sound_sample_ops.h"
#include "sound/sound_track.h"

#include <algorithm>

bool mixTrackIntoAt(TSoundTrack& accumulator, const TSoundTrack& source, long long offset,
                    double gain)
{
    auto* into = dynamic_cast<TSoundTrackT<TStereo32Sample>*>(&accumulator);
    const auto* from = dynamic_cast<const TSoundTrackT<TStereo32Sample>*>(&source);
    if (!into || !from || into->getSampleRate() != from->getSampleRate())
        return false;
    const double g = std::clamp(gain, 0.0, 1.0);
    const long long n = into->getSampleCount();
    const long long m = from->getSampleCount();
    const long long first = std::max(0LL, offset);
    // With n = 100, m = 50 and offset = -10, frames 0 to 39 are written, read from source frame 10
    // on.
    const long long last = std::min(n, offset + m); // one past the last frame written
    if (last <= first || g <= 0.0 || !into->getBuffer() || !from->getBuffer())
        return true;
    qint32* out = into->values() + first * 2;
    const qint32* in = from->values() + (first - offset) * 2;
    const long long values = (last - first) * 2;
    if (g == 1.0) {
        for (long long i = 0; i < values; ++i)
            out[i] = soundsample::saturate32(std::int64_t(out[i]) + in[i]);
        return true;
    }
    for (long long i = 0; i < values; ++i)
        out[i] = soundsample::saturate32(std::trunc(double(out[i]) + double(in[i]) * g));
    return true;
}
