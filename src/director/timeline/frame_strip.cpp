/*
 * Answers what the timeline strip shows for the active layer (thumbnail, sound, marker) and plays
 * or moves the sound clip found there. Apart from getThumbnailAtAbs, the methods take a strip
 * index and turn it into a timeline frame, the key under which thumbnails and markers are stored
 * and sound clips are looked up. The getters change nothing and answer an index without a key with
 * an empty value. Playback shares one player and output kept on the Director; moving a clip edits
 * the shared clip store and records an undo step.
 */
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "project/sound_clips_xml.h"
#include "sound/sound_fx.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace {

bool stripIndexInRange(const Director& d, int index)
{
    return index >= 0 && index < d.longestLayerKeyCount();
}

bool frameStripActiveLayerValid(const Director& d)
{
    return d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size());
}

} // namespace

QPixmap Director::getThumbnailAtAbs(int frame) const
{
    const auto it = thumbnails.find(frame);
    return it == thumbnails.end() ? QPixmap() : it->second;
}

QPixmap Director::getThumbnail(int index) const
{
    if (!stripIndexInRange(*this, index) || !frameStripActiveLayerValid(*this))
        return {};
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    // The longest layer may have more keys than this one: with three keys here and five elsewhere,
    // index 4 passes the first test and is turned away by this one.
    if (index >= static_cast<int>(frames.size()))
        return {};
    return getThumbnailAtAbs(keyframeAbsFromSeqIndex(activeLayer, index));
}

QString Director::getSoundFile(int index) const
{
    if (!stripIndexInRange(*this, index))
        return {};
    return getFrameSoundPath(index);
}

bool Director::getMarkerSet(int index) const
{
    if (!stripIndexInRange(*this, index) || !frameStripActiveLayerValid(*this))
        return false;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (index >= static_cast<int>(frames.size()))
        return false;
    return timelineMarkers.count(keyframeAbsFromSeqIndex(activeLayer, index)) > 0;
}

QColor Director::getMarkerColor(int index) const
{
    // Keeps the at() below from throwing on a frame without a marker. Black can also be a marker's
    // own colour, so only getMarkerSet tells whether one exists.
    if (!getMarkerSet(index))
        return Qt::black;
    return timelineMarkers.at(keyframeAbsFromSeqIndex(activeLayer, index)).color;
}

QString Director::getFrameSoundPath(int index) const
{
    if (!frameStripActiveLayerValid(*this) || index < 0 ||
        index >= static_cast<int>(layers[static_cast<std::size_t>(activeLayer)].frames.size()))
        return {};
    const SoundClip* clip = soundClips.findFirstAt(keyframeAbsFromSeqIndex(activeLayer, index));
    return clip ? clip->keyframe.path : QString();
}

bool Director::hasSound(int index) const
{
    return !getFrameSoundPath(index).isEmpty();
}

void Director::playSound(int index)
{
    // The icon plays the timeline's sound: nothing with the sound switched off, and alone.
    if (!soundOn || !sceneSoundHeard(*this))
        return;
    // Comes before the lookup, so asking for a frame without a clip still silences what was
    // playing.
    stopAllSounds();
    const SoundClip* clip = soundClips.findFirstAt(getFinalFrameNumber(index, activeLayer));
    if (!clip)
        return;
    // The player needs a file: embedded audio is written to one of the cache folder.
    const QString path = resolveSoundMediaPath(clip->keyframe.path);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Created on first use and owned by the Director as parent, so the player is watched once.
    if (!mediaPlayer) {
        mediaPlayer = new QMediaPlayer(this);
        audioOutput = new QAudioOutput(this);
        mediaPlayer->setAudioOutput(audioOutput);
        watchSoundPlayer(*this, mediaPlayer);
    }
    mediaPlayer->setAudioOutput(audioOutput);
    // Setting the same source twice does nothing in Qt; clearing it first makes a repeated path
    // load again.
    mediaPlayer->setSource(QUrl());
    mediaPlayer->setSource(QUrl::fromLocalFile(path));
    if (audioOutput)
        audioOutput->setVolume(static_cast<float>(SoundFx::volumeToGain(clip->keyframe.volume)));
    // Without an output device there is nothing to hear, and the media backend's render thread
    // writes into a sink that does not exist: the clip is loaded but not started, and the person
    // told, as the Sound tab's Play does.
    if (!soundOutput || !soundOutput->installed() || QMediaDevices::audioOutputs().isEmpty()) {
        reportNoSoundOutput(*this);
        return;
    }
    mediaPlayer->play();
}

void Director::moveSound(int fromIndex, int toIndex)
{
    const int from = getFinalFrameNumber(fromIndex, activeLayer);
    const int to = getFinalFrameNumber(toIndex, activeLayer);
    SoundClip* clip = soundClips.findFirstAt(from);
    if (!clip)
        return;
    // Undo needs the whole store as it was, so this copy must precede the change of start through
    // the pointer.
    const SoundClipStore before = soundClips;
    // A target before the timeline's beginning lands on frame 0.
    clip->start = std::max(to, 0);
    const int id = clip->id;
    Undo::instance().addChangedSoundClipsUndo(before, soundClips);
    selectSoundClip(id);
    setSceneDirty();
    invalidateSoundTrackCache();
    stopAllSounds();
    updateViews(false);
    updateProperties();
}

void Director::playTimelineSound(int index)
{
    if (!frameStripActiveLayerValid(*this))
        return;
    playTimelineSoundAtAbs(keyframeAbsFromSeqIndex(activeLayer, index));
}
