// The sound chosen for the frame in the properties panel: a readable sound file becomes a clip at
// the playhead, its bytes kept with the project; an empty choice deletes the edited clip.
#include "director/director.h"

#include "director/director_links.h"
#include "director/undo.h"
#include "platform/regular_file.h"
#include "platform/sound_file_probe.h"
#include "project/sound_clips_xml.h"
#include "seams/user_messages.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <map>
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
    // A readable sound file is embedded and its clip added, so the clip and its audio are kept
    // with the project.
    if (ref.startsWith(QLatin1String("qrc")) || ref.startsWith(QLatin1String("CUSTOM")) ||
        isEmbeddedSoundRef(ref))
        return;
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
    if (!QFileInfo(ref).isFile()) {
        refuse(tr("\"%1\" was not found. It was not added."));
        return;
    }
    SoundKeyframe keyframe;
    keyframe.path = ref;
    keyframe.label = QFileInfo(ref).fileName();
    QByteArray bytes;
    const bool read = readRegularFileBounded(ref, kMaxEmbeddedSoundBytes, &bytes);
    // A file too large to keep in the project is linked by its path instead.
    const bool linked = !read && QFileInfo(ref).size() > kMaxEmbeddedSoundBytes;
    if (!linked && (!read || !bytesDecodeAsSound(bytes))) {
        refuse(read ? tr("\"%1\" is not a sound file that can be read. It was not added.")
                    : tr("\"%1\" could not be read. It was not added."));
        return;
    }
    // The source is decoded once, for the mix, the waveforms and the previews; audio that does
    // not decode is not kept with the project.
    std::optional<std::map<QString, QByteArray>> audioBefore;
    if (read) {
        const QString key =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        audioBefore = embeddedAudio;
        registerProjectAudioBytes(key, bytes);
        keyframe.path = QStringLiteral("vrel-asset:") + key;
    }
    if (!checkSoundIsLoaded(keyframe.path)) {
        TSoundTrack* track = loadSoundFromRef(keyframe.path);
        if (!track) {
            if (audioBefore)
                embeddedAudio = std::move(*audioBefore);
            refuse(tr("\"%1\" is not a sound file that can be read. It was not added."));
            return;
        }
        addLoadedSound(keyframe.path, track);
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
