// The mixed sound track and sound previews arrive with the sound subsystem.
#include "director/director.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

void Director::invalidateSoundTrackCache()
{}
void Director::playTimelineSoundAtAbs(int)
{}
void Director::stopAllSounds()
{
    // The frame-sound preview, the panel's preview playhead and the audio library's own player.
    stopFrameSoundPreview();
    if (properties)
        properties->stopAllSounds();
}
void Director::updateSoundPreviewPlayhead()
{}

void Director::splitSoundAtPlayhead()
{
    // Sound clips are split once the sound subsystem keeps them.
}

QString Director::soundClipDisplayName(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip)
        return {};
    if (!clip->keyframe.label.isEmpty())
        return clip->keyframe.label;
    const QString& path = clip->keyframe.path;
    if (path.startsWith(QLatin1String("vrel-asset:")))
        return QStringLiteral("audio.wav");
    return QFileInfo(path).fileName();
}

int Director::soundClipBodyDurationFrames(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip || fps <= 0)
        return 0;
    const SoundKeyframe& k = clip->keyframe;
    // Both trims are positions in the source: the clip plays from trim start to trim end (0, or
    // anything outside the source, meaning the source's end).
    const int sourceMs = soundSourceDurationMs(id);
    const int startMs = std::clamp(k.trimStartMs, 0, std::max(sourceMs, 0));
    const int endMs = (k.trimEndMs > 0 && k.trimEndMs <= sourceMs) ? k.trimEndMs : sourceMs;
    const int trimmedMs = endMs - startMs;
    if (trimmedMs <= 0)
        return 0;
    const int speed = std::clamp(std::max(k.speedPercent, 1), 50, 200);
    const double audibleMs =
        speed == 100 ? double(trimmedMs) : double(std::lround(trimmedMs * 100.0 / speed));
    if (audibleMs <= 0.0)
        return 0;
    return std::max(1, int(std::lround(fps * audibleMs / 1000.0)));
}

const TSoundTrack* Director::getSoundClipWaveformTrack(int) const
{
    // Processed clip tracks arrive with the sound subsystem.
    return nullptr;
}

quint64 Director::soundClipWaveformCacheKey(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip)
        return 0;
    const SoundKeyframe& k = clip->keyframe;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The start frame takes no part: moving a clip leaves its processed sound as it was, so a drag
    // along the timeline keeps the drawn waveform.
    out << k.path << k.volume << k.pitchSemitones << k.speedPercent << k.toneDb
        << k.delayMs << k.delayFeedbackPercent << k.delayMixPercent << k.reverbMixPercent
        << k.reverbDecayPercent << k.reverbSizePercent << k.panStart << k.panEnd << k.fadeInMs
        << k.fadeOutMs << k.fadeInRampMs << k.fadeOutRampMs << k.trimStartMs << k.trimEndMs;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    quint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest[i]);
    // 0 is kept for "no clip".
    return key == 0 ? 1 : key;
}

void Director::selectSoundClip(int id)
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip)
        return;
    const int start = clip->start;
    clearCanvasSelectionForProps();
    selectedPropRow = 2;
    propSelectionKind = 7;
    propSelection.fill(-1);
    propSelectionText.clear();
    propSelection[SelRow] = 2;
    propSelection[SelFrame] = start;
    propSelection[SelSoundClipId] = id;
    lastClicked = 0;
    movePlayheadForPropEdit(start);
    syncKeyframeFromPlayhead();
    updateProperties();
    updateViews(false);
}

// Pending: mixing the sound clips into one track arrives with the sound subsystem. Until then
// the track stays as it is (none, unless a test gave the Director one), so `hasSoundTrack`
// keeps telling whether there is one.
void Director::buildSoundTrack()
{
    hasSoundTrack = hasSoundTrack && soundTrack != nullptr;
}
