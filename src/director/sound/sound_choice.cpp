// The sound chosen for the frame (the Sound tab, the audio library, a video's sound): a readable
// sound file becomes a clip at the playhead, its bytes kept with the project; embedded audio and
// legacy resource references become clips as they stand; an empty choice deletes the edited
// clip.
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "platform/regular_file.h"
#include "platform/sound_file_probe.h"
#include "project/sound_clips_xml.h"
#include "seams/user_messages.h"
#include "sound/sound_track.h"
#include "sound/sound_track_reader.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <map>
#include <memory>
#include <optional>

void Director::setSound(const QString& ref)
{
    if (ref.isEmpty()) {
        // An empty sound deletes the clip being edited: the selected one, else the one that
        // starts at the playhead.
        int id = selectedSoundClipId();
        if (id < 0)
            if (const SoundClip* clip = soundClips.findFirstAt(playhead))
                id = clip->id;
        if (id >= 0)
            deleteSoundClip(id);
        return;
    }
    // A choice that cannot become a clip is named to the user: the frame keeps the sound it had
    // and the strip and the panel show it again.
    const auto refuse = [&](const QString& text) {
        installedUserMessages().showWarning(mainWindow ? mainWindow->dialogParent() : nullptr,
                                            tr("Sound"), text.arg(QFileInfo(ref).fileName()));
        if (frameViewer)
            frameViewer->repaintStrip();
        invalidateSoundTrackCache();
        updateProperties();
    };
    const auto refuseProblem = [&](TSoundTrackReaderWav::Problem problem,
                                   const TSoundTrackReaderWav::Format& format) {
        const QString reason = soundReadRefusalReason(problem, format);
        if (!reason.isEmpty()) {
            // The reason now, the file's name by refuse() as in every refusal.
            refuse(tr("\"%1\" is not a sound file that can be read: %2. It was not added.")
                       .arg(QStringLiteral("%1"), reason));
            return true;
        }
        switch (problem) {
        case TSoundTrackReaderWav::Problem::RateOutOfRange:
            refuse(tr("\"%1\" has a sample rate outside 1,000 to 384,000 Hz. It was not added."));
            return true;
        case TSoundTrackReaderWav::Problem::LongerThanFile:
            refuse(tr("\"%1\" is damaged: its header promises more sound than the file holds. "
                      "It was not added."));
            return true;
        case TSoundTrackReaderWav::Problem::NoSamples:
            refuse(tr("\"%1\" holds no sound. It was not added."));
            return true;
        case TSoundTrackReaderWav::Problem::TooLong:
            refuse(tr("\"%1\" is too long: the program holds at most 2 GB of one sound, about "
                      "100 minutes of stereo at 44,100 Hz. It was not added."));
            return true;
        default:
            break;
        }
        return false;
    };
    SoundKeyframe keyframe;
    keyframe.path = ref;
    std::optional<std::map<QString, QByteArray>> audioBefore;
    // Embedded audio and the legacy resource references are used as they stand; anything else
    // names a file, which is embedded so that the clip and its audio are kept with the project.
    const bool asGiven = ref.startsWith(QLatin1String("qrc")) ||
                         ref.startsWith(QLatin1String("CUSTOM")) || isEmbeddedSoundRef(ref);
    if (!asGiven) {
        if (!QFileInfo(ref).isFile()) {
            refuse(tr("\"%1\" was not found. It was not added."));
            return;
        }
        keyframe.label = QFileInfo(ref).fileName();
        QByteArray bytes;
        const bool read = readRegularFileBounded(ref, kMaxEmbeddedSoundBytes, &bytes);
        // A file too large to keep in the project is linked by its path instead.
        const bool linked = !read && QFileInfo(ref).size() > kMaxEmbeddedSoundBytes;
        // What the reader refuses is named from the header before anything is kept; a file
        // too large to embed is judged by its header and size, not read whole for that.
        TSoundTrackReaderWav::Format format;
        if (read && refuseProblem(TSoundTrackReaderWav::inspect(bytes, &format), format))
            return;
        if (linked && refuseProblem(TSoundTrackReaderWav::inspectFile(ref, &format), format))
            return;
        if (!linked && (!read || !bytesDecodeAsSound(bytes))) {
            refuse(read ? tr("\"%1\" is not a sound file that can be read. It was not added.")
                        : tr("\"%1\" could not be read. It was not added."));
            return;
        }
        // The source is decoded once, for the mix, the waveforms and the previews; audio that
        // does not decode is not kept with the project.
        if (read) {
            const QString key = QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
            audioBefore = embeddedAudio;
            registerProjectAudioBytes(key, bytes);
            keyframe.path = QStringLiteral("vrel-asset:") + key;
        }
    } else if (!isEmbeddedSoundRef(ref)) {
        keyframe.label = QFileInfo(stripLegacySoundPrefix(ref)).fileName();
    }
    if (!checkSoundIsLoaded(keyframe.path)) {
        TSoundTrackReaderWav::Problem problem = TSoundTrackReaderWav::Problem::None;
        std::unique_ptr<TSoundTrack> track(decodeSoundRef(*this, keyframe.path, &problem));
        const bool silent = track && track->getSampleCount() <= 0;
        if (!track || silent) {
            if (audioBefore)
                embeddedAudio = std::move(*audioBefore);
            // A sound too long for one track shows only once decoded (in the mix format, a low
            // rate grows): named too, rather than called unreadable.
            if (problem == TSoundTrackReaderWav::Problem::TooLong && refuseProblem(problem, {}))
                return;
            refuse(silent ? tr("\"%1\" holds no sound. It was not added.")
                          : tr("\"%1\" is not a sound file that can be read. It was not added."));
            return;
        }
        addLoadedSound(keyframe.path, track.release());
    }
    const SoundClipStore before = soundClips;
    const int id = soundClips.insert(playhead, keyframe);
    Undo::instance().addChangedSoundClipsUndo(before, soundClips);
    selectSoundClip(id);
    if (frameViewer)
        frameViewer->repaintStrip();
    updateProperties();
    setSceneDirty();
    invalidateSoundTrackCache();
}
