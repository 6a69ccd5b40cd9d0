// The timeline's sound: which clip the sound controls edit, the lengths of clips, each clip's
// processed sound (shared by the mix and the waveform views) and the mixed timeline track.
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_fx.h"
#include "sound/sound_timeline_mix.h"
#include "sound/sound_track.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

namespace {

// Frames of a track of `rate` that `seconds` last, rounded up as the track's own positions are.
long long samplesFor(double seconds, int rate)
{
    const double x = seconds * rate;
    const long long n = (long long)x;
    return x - 1e-8 > double(n) ? n + 1 : n;
}

// Frames a body of `ms` covers at `fps`: at least 1 for a body that sounds at all.
int bodyFrames(int fps, int ms)
{
    if (fps <= 0 || ms <= 0)
        return 0;
    return std::max(1, int(std::lround(fps * double(ms) / 1000.0)));
}

} // namespace

void Director::invalidateSoundTrackCache()
{
    // The processed clips stay: each is checked against its clip's key when it is next used, so
    // an edit that changes no processed sound (a move, a volume) processes nothing again.
    soundState->trackDirty = true;
    soundState->trackFrameCount = -1;
    soundState->trackFps = -1;
}

void Director::invalidateSoundWaveformCache()
{
    soundState->processed.clear();
    soundState->clearAdmissions();
    // What the worker still makes is for sources that go.
    if (soundState->processor)
        soundState->processor->dropAll();
}

bool Director::needsSoundTrackRebuild() const
{
    const DirectorSoundState& s = *soundState;
    return s.trackDirty || s.trackFrameCount != getMaxTimelineFrameCount() || s.trackFps != fps;
}

TSoundTrack* Director::getTimelineSoundTrack()
{
    if (needsSoundTrackRebuild())
        buildSoundTrack();
    return hasSoundTrack ? soundTrack.get() : nullptr;
}

void Director::buildSoundTrack()
{
    DirectorSoundState& s = *soundState;
    const int frames = getMaxTimelineFrameCount();
    s.trackDirty = false;
    s.trackFrameCount = frames;
    s.trackFps = fps;
    // A track put in place some other way (a test's) is kept as it is.
    if (soundTrack && soundTrack.get() != s.built) {
        hasSoundTrack = true;
        return;
    }
    // The old track goes first, so a rebuild never holds two timeline-long tracks.
    soundTrack.reset();
    s.built = nullptr;
    hasSoundTrack = false;
    s.mixTooLong = false;

    // Processed clips of deleted clips are of no further use.
    std::set<int> ids;
    for (const SoundClip& clip : soundClips.clips)
        ids.insert(clip.id);
    std::erase_if(s.processed, [&](const auto& entry) { return !ids.count(entry.first); });
    releaseGoneSoundClips(*this);
    if (s.processor) {
        std::vector<const TSoundTrack*> sources;
        for (const auto& loaded : s.loadedSounds)
            sources.push_back(loaded.second.get());
        s.processor->keepStretchesOf(sources);
    }
    if (fps < 1 || frames <= 0)
        return;

    std::vector<std::pair<const SoundClip*, const TSoundTrack*>> parts;
    for (const SoundClip& clip : soundClips.clips) {
        if (clip.keyframe.path.isEmpty())
            continue;
        if (const TSoundTrack* processed = getSoundClipWaveformTrack(clip.id))
            parts.emplace_back(&clip, processed);
    }
    if (parts.empty())
        return;
    const long long length = samplesFor(double(frames) / fps, 44100);
    std::unique_ptr<TSoundTrack> mixed(
        TSoundTrack::create(44100, 32, 2, int(std::min<long long>(length, INT32_MAX)), true, 1));
    if (!mixed || length > INT32_MAX) {
        s.mixTooLong = length * 8 > TSoundTrack::kMaxBufferBytes;
        return;
    }
    for (const auto& [clip, processed] : parts) {
        const long long offset = samplesFor(double(clip->start) / fps, 44100);
        mixTrackIntoAt(*mixed, *processed, offset, SoundFx::volumeToGain(clip->keyframe.volume));
    }
    s.built = mixed.get();
    soundTrack = std::move(mixed);
    hasSoundTrack = true;
}

const TSoundTrack* Director::getSoundClipWaveformTrack(int id) const
{
    // Kept alive by the clip's entry until the next result or stand-in replaces it.
    return soundClipWaveform(*this, id).get();
}

quint64 Director::soundClipWaveformCacheKey(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip)
        return 0;
    const SoundKeyframe& k = clip->keyframe;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Neither the start frame nor the volume takes part: a clip moved along the timeline or
    // made louder sounds the same once processed (the mix places it and applies the volume),
    // so a drag of either keeps the drawn waveform and processes nothing again.
    out << k.path << k.pitchSemitones << k.speedPercent << k.toneDb << k.delayMs
        << k.delayFeedbackPercent << k.delayMixPercent << k.reverbMixPercent << k.reverbDecayPercent
        << k.reverbSizePercent << k.panStart << k.panEnd << k.fadeInMs << k.fadeOutMs
        << k.fadeInRampMs << k.fadeOutRampMs << k.trimStartMs << k.trimEndMs;
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    quint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest[i]);
    // 0 is kept for "no clip".
    return key == 0 ? 1 : key;
}

quint64 Director::currentSoundWaveformCacheKey() const
{
    return soundClipWaveformCacheKey(soundEditClipId());
}

// ---- the clip being edited and the clips' lengths ---------------------------------------------

int Director::soundEditClipId() const
{
    const int selected = selectedSoundClipId();
    if (selected >= 0)
        return selected;
    // Only a clip that starts at the playhead: one that merely sounds there is not edited.
    const SoundClip* clip = soundClips.findFirstAt(playhead);
    return clip ? clip->id : -1;
}

int Director::soundEditAbsFrame() const
{
    const SoundClip* clip = soundClips.find(soundEditClipId());
    return clip ? clip->start : playhead;
}

bool Director::hasSoundClip(int id) const
{
    return soundClips.find(id) != nullptr;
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

int Director::soundSourceDurationMs(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    if (!clip || clip->keyframe.path.isEmpty())
        return 0;
    const TSoundTrack* source = soundState->find(clip->keyframe.path);
    if (!source || source->getSampleRate() == 0 || source->getSampleCount() <= 0)
        return 0;
    return int(std::lround(source->getSampleCount() * 1000.0 / source->getSampleRate()));
}

int Director::soundResolvedTrimStartMs(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    const int sourceMs = soundSourceDurationMs(id);
    if (!clip || sourceMs <= 0 || clip->keyframe.trimStartMs < 0)
        return 0;
    return std::min(clip->keyframe.trimStartMs, sourceMs);
}

int Director::soundResolvedTrimEndMs(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    const int sourceMs = soundSourceDurationMs(id);
    if (!clip || sourceMs <= 0)
        return 0;
    // Both trims are positions in the source; an end of 0, or past the source, is its end.
    const int end = clip->keyframe.trimEndMs;
    return end <= 0 || end > sourceMs ? sourceMs : end;
}

int Director::soundClipTrimmedSourceMs(int id) const
{
    return std::max(0, soundResolvedTrimEndMs(id) - soundResolvedTrimStartMs(id));
}

int Director::soundClipBodyDurationMs(int id) const
{
    const SoundClip* clip = soundClips.find(id);
    const int trimmed = soundClipTrimmedSourceMs(id);
    if (!clip || trimmed <= 0)
        return 0;
    return SoundFx::effectiveClipDurationMs(trimmed, clip->keyframe.speedPercent);
}

int Director::soundClipBodyDurationFrames(int id) const
{
    return bodyFrames(fps, soundClipBodyDurationMs(id));
}

std::vector<int> Director::soundClipsCoveringAbs(int absFrame) const
{
    std::vector<int> ids;
    if (absFrame < 0 || fps <= 0)
        return ids;
    for (const SoundClip& clip : soundClips.clips) {
        if (clip.keyframe.path.isEmpty() || absFrame < clip.start)
            continue;
        const int frames = soundClipBodyDurationFrames(clip.id);
        if (frames > 0 && absFrame < clip.start + frames)
            ids.push_back(clip.id);
    }
    return ids;
}

bool Director::splitSoundClip(int id, int absFrame)
{
    SoundClip* clip = soundClips.find(id);
    if (!clip || clip->keyframe.path.isEmpty() || clip->start < 0 || clip->start >= absFrame ||
        fps <= 0)
        return false;
    const int body = soundClipBodyDurationMs(id);
    if (body < 1)
        return false;
    // A clip one frame long has no frame after its first to split at.
    const int frames = int(std::lround(fps * double(body) / 1000.0));
    if (frames < 2 || absFrame >= clip->start + frames)
        return false;
    const int sourceMs = soundSourceDurationMs(id);
    if (sourceMs <= 0)
        return false;
    // Where the frame falls in the source: the timeline time since the clip's start, at the
    // clip's speed, after its trimmed start; kept strictly inside the trimmed range so that both
    // parts keep some sound.
    const int speed = clip->keyframe.speedPercent < 2 ? 1 : clip->keyframe.speedPercent;
    const int intoSource =
        int(std::lround(speed * ((absFrame - clip->start) * 1000.0 / fps) / 100.0));
    const int trimStart = soundResolvedTrimStartMs(id);
    const int trimEnd = soundResolvedTrimEndMs(id);
    const int cut = intoSource <= 0 ? trimStart + 1 : std::min(trimStart + intoSource, trimEnd - 1);

    const SoundClipStore before = soundClips;
    SoundKeyframe second = clip->keyframe;
    // The first part ends at the cut and so loses its fade-out; the second starts there and
    // loses its fade-in. An end at the source's end is stored as 0, "to the end".
    SoundKeyframe& first = clip->keyframe;
    first.trimStartMs = trimStart;
    first.trimEndMs = cut < sourceMs ? cut : 0;
    first.fadeOutMs = 0;
    first.fadeOutRampMs = 0;
    second.trimStartMs = cut;
    second.trimEndMs = trimEnd < sourceMs ? trimEnd : 0;
    second.fadeInMs = 0;
    second.fadeInRampMs = 0;
    const int secondId = soundClips.insert(absFrame, second);
    Undo::instance().addChangedSoundClipsUndo(before, soundClips);
    invalidateSoundTrackCache();
    setSceneDirty();
    selectSoundClip(secondId);
    updateProperties();
    updateViews(false);
    return true;
}

void Director::splitSoundAtPlayhead()
{
    if (playing)
        return;
    const int frame = playhead;
    const std::vector<int> ids = soundClipsCoveringAbs(frame);
    if (ids.empty())
        return;
    if (ids.size() == 1) {
        splitSoundClip(ids.front(), frame);
        return;
    }
    const int chosen = mainWindow ? mainWindow->askSplitAudioClip(ids, frame) : -1;
    // Whatever was chosen, a clip heard from the chooser stops with it.
    stopFrameSoundPreview();
    if (properties)
        properties->clearSoundPreviewPlayhead();
    if (chosen >= 0)
        splitSoundClip(chosen, frame);
}
