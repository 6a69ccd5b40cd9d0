// What the audio library and the scene do with a sound file from outside: an MP3 (or any file the
// sound library decodes) converted into a WAV for the audio library, and a decoded sound brought
// into the mixing format (44100 Hz, stereo, 32-bit) as a clip's source. Whatever comes in, the
// conversion ends in a WAV that reads again or a reason with nothing left behind, and the mixing
// conversion in no track or a track of exactly that format, never in a crash, an overrun or an
// allocation the header merely asked for.
#include "platform/media_export.h"
#include "sound/sound_ops.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include "fuzz_scratch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

const TSoundTrackFormat kFuzzMixFormat(44100, 32, 2, true, 1);

void checkMixConversion(const TSoundTrack* decoded)
{
    if (!decoded)
        return;
    const std::unique_ptr<TSoundTrack> mixed(TSop::convert(decoded, kFuzzMixFormat));
    if (!mixed)
        return;
    if (!(mixed->getFormat() == kFuzzMixFormat))
        std::abort();
    // The length follows the rate change: no more than one frame of rounding a side.
    const double expected = double(decoded->getSampleCount()) * 44100.0 /
                            double(std::max<quint32>(decoded->getSampleRate(), 1));
    if (double(mixed->getSampleCount()) > expected + 2.0)
        std::abort();
    double min = 0, max = 0;
    if (mixed->getSampleCount() > 0) {
        mixed->getMinMaxPressure(0, min, max);
        mixed->getMinMaxPressure(1, min, max);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "mp3_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = fuzzScratchFolder("mp3");
    const QString source = folder + QStringLiteral("/song.mp3");
    const QString wav = folder + QStringLiteral("/song.wav");
    fuzzWriteFile(source, bytes);
    QFile::remove(wav);

    QString error;
    if (MediaExport::convertAudioFileToWav(source, wav, &error)) {
        if (!MediaExport::wavFileHasAudio(wav))
            std::abort(); // a success means the file holds audio
        const std::unique_ptr<TSoundTrack> track(TSoundTrackReaderWav(wav).load());
        if (!track)
            std::abort();
        checkMixConversion(track.get());
    } else {
        if (error.isEmpty() || QFileInfo::exists(wav))
            std::abort();
    }
    // Nothing but the two files stays in the folder: no partial WAV.
    if (QDir(folder).entryList(QDir::Files | QDir::Hidden).size() > 2)
        std::abort();

    // The same bytes as a clip's source file, and as embedded WAV bytes.
    {
        const std::unique_ptr<TSoundTrack> track(TSoundTrackReaderWav(source).load());
        checkMixConversion(track.get());
    }
    const std::unique_ptr<TSoundTrack> embedded(TSoundTrackReaderWav::loadFromBuffer(bytes));
    checkMixConversion(embedded.get());
    return 0;
}
