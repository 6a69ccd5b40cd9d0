// WAV bytes as an embedded project sound or a dropped file hands them over: whatever comes in,
// the reader ends in no track or a 32-bit integer track whose samples all lie in its buffer,
// never in a crash, an overrun or an allocation the header merely asked for.
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::unique_ptr<TSoundTrack> track(TSoundTrackReaderWav::loadFromBuffer(bytes));
    if (!track)
        return 0;
    if (track->getBitsPerSample() != 32 || track->getSampleType() != 1)
        std::abort();
    if (track->getChannelCount() != 1 && track->getChannelCount() != 2)
        std::abort();
    // No more frames than the input has bytes for: at least one byte a frame, plus one frame
    // completed with silence at a cut.
    if (qint64(track->getSampleCount()) > qint64(size) + 1)
        std::abort();
    if (track->getSampleCount() > 0 && !track->samples32())
        std::abort();
    // Every sample is read once.
    double min = 0, max = 0;
    track->getMinMaxPressure(0, min, max);
    if (track->getChannelCount() == 2)
        track->getMinMaxPressure(1, min, max);
    return 0;
}
