// The small sound previews: one clip heard with its effects while the panel's fade editors show
// its playhead, the slice of the mixed track under a scrubbed playhead, and stopping them all.
// Also what the frame "Sound" box and the sound tab ask: whether the box may show, and the file
// a player needs for a sound.
#include "director/core/director.h"
#include "director/sound/sound_processing.h"

#include "director/core/links.h"
#include "director/sound/sound_state.h"
#include "project/sound_clips_xml.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "sound/sound_fx.h"
#include "sound/sound_track.h"
#include "stopmotion/stop_motion_host.h"

#include <QFileInfo>
#include <QMediaPlayer>

#include <algorithm>
#include <cmath>

void reportNoSoundOutput(Director& d)
{
    installedUserMessages().showWarning(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Sound"),
        Director::tr("The sound cannot be played: no sound output device was found."));
}

bool sceneSoundHeard(const Director& d)
{
    return !d.editingClip && !d.characterWorkspaceActive;
}

void watchSoundPlayer(Director& d, QMediaPlayer* player)
{
    // The player decodes on its own: a file it cannot read would otherwise just play nothing.
    QObject::connect(
        player, &QMediaPlayer::errorOccurred, &d,
        [&d, player](QMediaPlayer::Error error, const QString& text) {
            if (error == QMediaPlayer::NoError)
                return;
            const QString name = QFileInfo(player->source().toLocalFile()).fileName();
            installedUserMessages().showWarning(
                d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Sound"),
                Director::tr("%1 cannot be played: %2")
                    .arg(name,
                         text.isEmpty() ? Director::tr("the media player cannot read it.") : text));
        });
}

void reportSoundOutputLost(Director& d)
{
    installedUserMessages().showWarning(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Sound"),
        Director::tr("The sound stopped: the sound output device failed or stopped responding. "
                     "Playback goes on without sound."));
}

void reportSoundTooLongToMix(Director& d)
{
    if (d.soundState->mixTooLongReported)
        return;
    d.soundState->mixTooLongReported = true;
    installedUserMessages().showWarning(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Sound"),
        Director::tr("The timeline is too long for its sound to be mixed (more than about 1 "
                     "hour 40 minutes): it plays without sound."));
}

bool Director::isFrameSoundPreviewPlaying() const
{
    return soundState->previewPlaying && soundOutput && soundOutput->isPlaying();
}

void Director::previewCurrentFrameSound()
{
    previewSoundAt(soundEditClipId());
}

void Director::previewSoundAt(int clipId)
{
    const SoundClip* clip = soundClips.find(clipId);
    if (!clip || clip->keyframe.path.isEmpty() || !soundOutput)
        return;
    // Told before the clip is loaded and processed: with nowhere to play it, that work is lost.
    if (!soundOutput->installed()) {
        reportNoSoundOutput(*this);
        return;
    }
    const QString ref = clip->keyframe.path;
    if (!checkSoundIsLoaded(ref)) {
        TSoundTrack* loaded = loadSoundFromRef(ref);
        if (!loaded)
            return;
        addLoadedSound(ref, loaded);
    }
    // The processed clip is the one the waveform shows: the preview processes nothing again,
    // and waits for it while the worker makes it.
    if (!finishSoundProcessing(*this))
        return;
    // The wait runs the event loop: an edit meanwhile (an undo, a voice attached) may have
    // deleted the clip or moved the store's clips, so it is looked up again.
    clip = soundClips.find(clipId);
    if (!clip)
        return;
    const TSoundTrack* processed = getSoundClipWaveformTrack(clipId);
    if (!processed || processed->getSampleRate() == 0 || processed->getSampleCount() <= 0)
        return;
    const double gain = SoundFx::volumeToGain(clip->keyframe.volume);
    stopAllSounds();
    const int n = processed->getSampleCount();
    const int r = int(processed->getSampleRate());
    const int lengthMs = int(std::lround(1000.0 * n / r));
    const double seconds = lengthMs >= 1 ? lengthMs / 1000.0 : double(n) / r;
    // The volume is the device's: the samples stay those the waveform shows.
    soundOutput->setVolume(gain);
    if (!soundOutput->open(processed) ||
        !soundOutput->play(*processed, processed->secondsToSamples(0.0),
                           processed->secondsToSamples(seconds), false, false)) {
        reportNoSoundOutput(*this);
        return;
    }
    soundState->previewPlaying = true;
    soundState->previewLengthMs = lengthMs;
    if (properties)
        properties->updateSoundPreviewPlayheadMs(0);
    soundPreviewTimer->start(20);
}

void Director::updateSoundPreviewPlayhead()
{
    DirectorSoundState& s = *soundState;
    if (!s.previewPlaying || !soundOutput)
        return;
    // The device may report more than the clip while its buffer drains: the playhead stays on
    // the clip.
    long long ms = soundOutput->processedUSecs() / 1000;
    if (s.previewLengthMs > 0)
        ms = std::clamp<long long>(ms, 0, s.previewLengthMs);
    if (properties)
        properties->updateSoundPreviewPlayheadMs(int(ms));
    if (soundOutput->isPlaying())
        return;
    stopFrameSoundPreview();
}

void Director::stopFrameSoundPreview()
{
    DirectorSoundState& s = *soundState;
    soundPreviewTimer->stop();
    if (s.previewPlaying && soundOutput)
        soundOutput->stopPlayback();
    s.previewPlaying = false;
    s.previewLengthMs = 0;
    if (properties)
        properties->clearSoundPreviewPlayhead();
}

void Director::stopAllSounds()
{
    // The scene playing is a sound too: one started while it plays ends the run, whose device
    // and stop-motion sound stop here with the rest.
    if (playing) {
        soundState->runGaveWay = true;
        stopPlaying();
    }
    stopFrameSoundPreview();
    if (mediaPlayer)
        mediaPlayer->stop();
    // What the device already holds may still sound out: a scrub slice ends without a click.
    if (soundOutput && soundOutput->isPlaying())
        soundOutput->stop();
    // The panel's own player and the audio library's, and the stop-motion panel's sound with
    // that panel's library.
    if (properties)
        properties->stopAllSounds();
    StopMotionHost::instance().stopAllSounds();
}

void Director::playTimelineSoundAtAbs(int absFrame)
{
    if (absFrame < 0 || !soundOn || !sceneSoundHeard(*this) || fps < 1 || !soundOutput ||
        !soundOutput->installed())
        return;
    TSoundTrack* track = getTimelineSoundTrack();
    if (!track)
        return;
    stopAllSounds();
    soundOutput->setVolume(1.0);
    const double q = 1.0 / fps;
    const double t0 = absFrame * q;
    const double t1 = q + t0;
    if (soundOutput->open(track))
        soundOutput->play(*track, track->secondsToSamples(t0), track->secondsToSamples(t1), false,
                          true);
}

bool Director::shouldShowFrameSoundPanel() const
{
    if (editingClip || pendingFillActive || selectedPolyfill != -1 || !selectedFigures.empty() ||
        selectedSegment != -1 || !selectedSegments.empty())
        return false;
    // A camera key (row 1), a scene-effects key (row 4) or a wind key selected on the
    // scene-property rows has its own page. The selection as it stands decides, not the row
    // picked last: once that key is no longer selected (a click on the canvas, another row),
    // the box is back.
    if (propSelectionKind == 6)
        return false;
    if (propSelectionKind == 2 && (propSelection[SelRow] == 1 || propSelection[SelRow] == 4))
        return false;
    return true;
}

QString Director::resolveSoundMediaPath(const QString& ref) const
{
    if (ref.isEmpty())
        return QString();
    if (!isEmbeddedSoundRef(ref))
        return stripLegacySoundPrefix(ref);
    const QString key = embeddedSoundHash(ref);
    // A file written earlier for this key is used as long as it is there whole: the second
    // request neither hashes the bytes nor writes anything.
    DirectorSoundState& s = *soundState;
    const auto known = s.mediaFiles.find(key);
    if (known != s.mediaFiles.end() &&
        QFileInfo(known->second.first).size() == known->second.second)
        return known->second.first;
    const QByteArray bytes = projectAudioBytes(key);
    QString error;
    const QString file = embeddedSoundCacheFile(bytes, &error);
    if (!file.isEmpty())
        s.mediaFiles[key] = {file, bytes.size()};
    // Only a player asks for the file of embedded audio, when the user plays it: told here why
    // there is nothing to hear.
    else if (!error.isEmpty())
        installedUserMessages().showWarning(
            mainWindow ? mainWindow->dialogParent() : nullptr, tr("Sound"),
            tr("The sound cannot be played: its file for the player could not be written.\n%1")
                .arg(error));
    return file;
}
