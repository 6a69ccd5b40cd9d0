// The settings of the edited sound clip as the properties panel sets them: each value held to its
// range, each change one undo step (none when nothing changes), and a running preview started
// again when the change alters what it plays. Also the undoable trim of a clip.
#include "director/core/director.h"

#include "director/core/links.h"
#include "director/sound/sound_processing.h"
#include "director/sound/sound_state.h"
#include "director/undo/undo.h"
#include "seams/user_messages.h"
#include "sound/sound_fx.h"
#include "sound/sound_track.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Says so when an edit leaves clip `id` too large to play with the project's other sounds
// (`wasRefused`: it already was before the edit, and was told).
void tellWhenSoundClipRefused(Director& d, int id, bool wasRefused)
{
    if (admitSoundClip(d, id) || wasRefused)
        return;
    installedUserMessages().showWarning(
        d.mainWindow ? d.mainWindow->dialogParent() : nullptr, Director::tr("Sound"),
        Director::tr("%1 is too large to play with the project's other sounds: it stays silent.")
            .arg(d.soundClipDisplayName(id)));
}

// Fades that fit in `lengthMs`, each ramp inside its fade; nothing for a length of 0 or less.
void fitFades(SoundKeyframe& k, int lengthMs)
{
    if (lengthMs <= 0)
        return;
    k.fadeInMs = std::min(k.fadeInMs, lengthMs);
    k.fadeOutMs = std::min(k.fadeOutMs, lengthMs);
    k.fadeInRampMs = std::min(k.fadeInRampMs, k.fadeInMs);
    k.fadeOutRampMs = std::min(k.fadeOutRampMs, k.fadeOutMs);
}

// One undo step for a change of the edited clip; nothing at all when the change leaves it as it
// was. A preview that plays is started again when `restartPreview`, so the change is heard.
void changeEditedSound(Director& d, const std::function<void(SoundKeyframe&)>& change,
                       bool restartPreview)
{
    const int id = d.soundEditClipId();
    SoundClip* clip = d.soundClips.find(id);
    if (!clip)
        return;
    SoundKeyframe changed = clip->keyframe;
    change(changed);
    if (changed == clip->keyframe)
        return;
    const SoundClipStore before = d.soundClips;
    const bool wasRefused = soundClipRefused(d, id);
    clip->keyframe = changed;
    Undo::instance().addChangedSoundClipsUndo(before, d.soundClips);
    d.invalidateSoundTrackCache();
    d.setSceneDirty();
    // A speed or a trim changes the clip's length: its bar and both waveforms follow at once,
    // wherever the playhead stands.
    d.updateViews(false);
    d.updateProperties();
    tellWhenSoundClipRefused(d, id, wasRefused);
    if (restartPreview && d.isFrameSoundPreviewPlaying())
        d.previewSoundAt(id);
}

} // namespace

// ---- the edited clip ------------------------------------------------------------------------
// Each getter reads the clip the sound panel edits; without one it answers what a new clip has.

namespace {

SoundKeyframe editedKeyframe(const Director& d)
{
    const SoundClip* clip = d.soundClipById(d.soundEditClipId());
    return clip ? clip->keyframe : SoundKeyframe();
}

} // namespace

QString Director::getCurrentSoundPath() const
{
    return editedKeyframe(*this).path;
}

QString Director::getCurrentSoundLabel() const
{
    return soundClipDisplayName(soundEditClipId());
}

int Director::getCurrentSoundPitchSemitones() const
{
    return editedKeyframe(*this).pitchSemitones;
}

int Director::getCurrentSoundSpeedPercent() const
{
    return editedKeyframe(*this).speedPercent;
}

int Director::getCurrentSoundToneDb() const
{
    return editedKeyframe(*this).toneDb;
}

int Director::getCurrentSoundDelayMs() const
{
    return editedKeyframe(*this).delayMs;
}

int Director::getCurrentSoundDelayFeedbackPercent() const
{
    return editedKeyframe(*this).delayFeedbackPercent;
}

int Director::getCurrentSoundDelayMixPercent() const
{
    return editedKeyframe(*this).delayMixPercent;
}

int Director::getCurrentSoundReverbMixPercent() const
{
    return editedKeyframe(*this).reverbMixPercent;
}

int Director::getCurrentSoundReverbDecayPercent() const
{
    return editedKeyframe(*this).reverbDecayPercent;
}

int Director::getCurrentSoundReverbSizePercent() const
{
    return editedKeyframe(*this).reverbSizePercent;
}

int Director::getCurrentSoundPanStart() const
{
    return editedKeyframe(*this).panStart;
}

int Director::getCurrentSoundPanEnd() const
{
    return editedKeyframe(*this).panEnd;
}

int Director::getCurrentSoundFadeInMs() const
{
    return editedKeyframe(*this).fadeInMs;
}

int Director::getCurrentSoundFadeOutMs() const
{
    return editedKeyframe(*this).fadeOutMs;
}

int Director::getCurrentSoundFadeInRampMs() const
{
    return editedKeyframe(*this).fadeInRampMs;
}

int Director::getCurrentSoundFadeOutRampMs() const
{
    return editedKeyframe(*this).fadeOutRampMs;
}

int Director::getCurrentSoundClipDurationMs() const
{
    return soundClipTrimmedSourceMs(soundEditClipId());
}

int Director::getCurrentSoundClipBodyDurationMs() const
{
    return soundClipBodyDurationMs(soundEditClipId());
}

int Director::getCurrentSoundProcessedDurationMs() const
{
    // The processed length (delay and reverb tails included) once the processed sound for the
    // clip's current settings has arrived; before that, the body length, which needs no
    // processing.
    const int id = soundEditClipId();
    const auto entry = soundState->processed.find(id);
    if (entry != soundState->processed.end() && entry->second.made && entry->second.track &&
        entry->second.key != 0 && entry->second.key == currentSoundWaveformCacheKey()) {
        const TSoundTrack& t = *entry->second.track;
        if (t.getSampleRate() == 0 || t.getSampleCount() <= 0)
            return 0;
        return int(std::lround(t.getSampleCount() * 1000.0 / t.getSampleRate()));
    }
    return soundClipBodyDurationMs(id);
}

std::shared_ptr<const TSoundTrack> Director::getCurrentSoundWaveformTrack() const
{
    return soundClipWaveform(*this, soundEditClipId());
}

const TSoundTrack* Director::getCurrentSoundTrack() const
{
    const SoundClip* clip = soundClips.find(soundEditClipId());
    return clip && !clip->keyframe.path.isEmpty() ? retrieveSound(clip->keyframe.path) : nullptr;
}

// ---- setting the edited clip ----------------------------------------------------------------

void Director::setVolume(int volume)
{
    setSoundClipVolume(soundEditClipId(), volume, false);
}

void Director::setSoundPitch(int semitones)
{
    changeEditedSound(
        *this, [&](SoundKeyframe& k) { k.pitchSemitones = std::clamp(semitones, -12, 12); }, true);
}

void Director::setSoundSpeed(int percent)
{
    const int speed = std::clamp(percent, 50, 200);
    // The slider's release sends its value even when it did not move: the same speed changes
    // nothing, not even fades that reach into the delay or reverb tail.
    if (const SoundClip* clip = soundClips.find(soundEditClipId());
        clip && clip->keyframe.speedPercent == speed)
        return;
    // The body at the new speed: the fades are brought inside it in the same step.
    const int trimmed = getCurrentSoundClipDurationMs();
    const int length = trimmed > 0 ? SoundFx::effectiveClipDurationMs(trimmed, speed) : 0;
    changeEditedSound(
        *this,
        [&](SoundKeyframe& k) {
            k.speedPercent = speed;
            fitFades(k, length);
        },
        true);
}

void Director::setSoundTone(int db)
{
    changeEditedSound(
        *this, [&](SoundKeyframe& k) { k.toneDb = std::clamp(db, -12, 12); }, true);
}

void Director::setSoundDelay(int ms, int feedbackPercent, int mixPercent)
{
    changeEditedSound(
        *this,
        [&](SoundKeyframe& k) {
            k.delayMs = std::clamp(ms, 0, 1500);
            k.delayFeedbackPercent = std::clamp(feedbackPercent, 0, 90);
            k.delayMixPercent = std::clamp(mixPercent, 0, 100);
        },
        true);
}

void Director::setSoundReverb(int mixPercent, int decayPercent, int sizePercent)
{
    changeEditedSound(
        *this,
        [&](SoundKeyframe& k) {
            k.reverbMixPercent = std::clamp(mixPercent, 0, 100);
            k.reverbDecayPercent = std::clamp(decayPercent, 0, 100);
            k.reverbSizePercent = std::clamp(sizePercent, 50, 150);
        },
        true);
}

void Director::setSoundPan(int start, int end)
{
    changeEditedSound(
        *this,
        [&](SoundKeyframe& k) {
            k.panStart = std::clamp(start, -100, 100);
            k.panEnd = std::clamp(end, -100, 100);
        },
        true);
}

void Director::setSoundFades(int fadeIn, int fadeOut, int fadeInRamp, int fadeOutRamp)
{
    const int id = soundEditClipId();
    if (!hasSoundClip(id))
        return;
    int length = getCurrentSoundProcessedDurationMs();
    if (length <= 0)
        length = getCurrentSoundClipBodyDurationMs();
    int out = std::max(fadeOut, 0);
    int in = fadeIn <= 0 ? 0 : fadeIn;
    if (length > 0) {
        out = std::min(out, length);
        in = std::min(in, length);
    }
    const int inRamp = in == 0 ? 0 : std::min(in, std::max(fadeInRamp, 0));
    const int outRamp = std::min(std::max(fadeOutRamp, 0), out);
    // The fades change no sound a preview already plays from its start: it runs on.
    changeEditedSound(
        *this,
        [&](SoundKeyframe& k) {
            k.fadeInMs = in;
            k.fadeOutMs = out;
            k.fadeInRampMs = inRamp;
            k.fadeOutRampMs = outRamp;
        },
        false);
}

void Director::setSoundTrim(int id, int trimStartMs, int trimEndMs, bool dragging)
{
    SoundClip* clip = soundClips.find(id);
    const int source = soundSourceDurationMs(id);
    if (!clip || source <= 0)
        return;
    // At least one timeline frame at the clip's speed.
    const int least = fps <= 0
                          ? 1
                          : std::max(1, int(std::lround(std::max(clip->keyframe.speedPercent, 1) *
                                                        1000.0 / (fps * 100.0))));
    int end = trimEndMs <= 0 || trimEndMs > source ? source : trimEndMs;
    int start = trimStartMs < 0 ? 0 : std::min(trimStartMs, source);
    if (end - start < least) {
        end = start + least;
        if (end > source) {
            end = source;
            start = std::max(0, end - least);
        }
    }
    const int storedEnd = end == source ? 0 : end;
    const auto write = [&] {
        SoundClip* c = soundClips.find(id);
        c->keyframe.trimStartMs = start;
        c->keyframe.trimEndMs = storedEnd;
        fitFades(c->keyframe, soundClipBodyDurationMs(id));
    };
    Undo& undo = Undo::instance();
    const bool pending = undo.isPending() && undo.pendingItem().kind == UndoKind::SoundClips;
    if (dragging) {
        if (!pending)
            undo.startChangedSoundClipsUndo(soundClips);
        write();
        invalidateSoundTrackCache();
        setSceneDirty();
        updateViews(true);
        updateProperties();
        return;
    }
    const bool wasRefused = soundClipRefused(*this, id);
    if (pending) {
        write();
        undo.finalizeChangedSoundClipsUndo(soundClips);
    } else {
        if (clip->keyframe.trimStartMs == start && clip->keyframe.trimEndMs == storedEnd)
            return;
        const SoundClipStore before = soundClips;
        write();
        if (soundClips == before)
            return;
        undo.addChangedSoundClipsUndo(before, soundClips);
    }
    invalidateSoundTrackCache();
    setSceneDirty();
    updateViews(false);
    updateProperties();
    tellWhenSoundClipRefused(*this, id, wasRefused);
}
