#include "sound/sound_track_writer_wav.h"

#include "platform/partial_file.h"
#include "sound/sound_track.h"

#include <QFile>
#include <QFileInfo>

#include <sndfile.h>

#include <algorithm>

bool TSoundTrackWriterWav::save(const TSoundTrack* track)
{
    if (!track || !track->samples32() || track->sampleCount() <= 0)
        return false;
    const QString target = QFileInfo(m_path).absoluteFilePath();
    const QString partial = partialPathBeside(target, QStringLiteral("wav"), QStringLiteral("wav"));
    SF_INFO info{};
    info.samplerate = track->sampleRate();
    info.channels = track->getChannelCount();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_32;
    SNDFILE* file = sf_open(QFile::encodeName(partial).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // Written in blocks so that a long track needs no second buffer.
    constexpr sf_count_t kBlockFrames = 65536;
    const qint32* samples = track->samples32();
    const sf_count_t frames = track->sampleCount();
    bool ok = true;
    for (sf_count_t done = 0; ok && done < frames;) {
        const sf_count_t block = std::min(kBlockFrames, frames - done);
        ok = sf_writef_int(file, samples + done * info.channels, block) == block;
        done += block;
    }
    ok = sf_close(file) == 0 && ok;
    if (!ok || !moveOver(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}
