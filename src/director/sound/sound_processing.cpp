// The processed sound of the clips, made on a worker: what stands in until it arrives, what
// happens when it does, and the wait of the paths that need it whole.
#include "director/sound/sound_processing.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/sound/sound_state.h"
#include "seams/clock.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_fx.h"
#include "sound/sound_track.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>

namespace {

SoundFx::ClipSettings processingSettings(const SoundKeyframe& k)
{
    SoundFx::ClipSettings s;
    s.pitchSemitones = k.pitchSemitones;
    s.speedPercent = k.speedPercent;
    s.toneDb = k.toneDb;
    s.delayMs = k.delayMs;
    s.delayFeedbackPercent = k.delayFeedbackPercent;
    s.delayMixPercent = k.delayMixPercent;
    s.reverbMixPercent = k.reverbMixPercent;
    s.reverbDecayPercent = k.reverbDecayPercent;
    s.reverbSizePercent = k.reverbSizePercent;
    s.panStart = k.panStart;
    s.panEnd = k.panEnd;
    s.fadeInMs = k.fadeInMs;
    s.fadeOutMs = k.fadeOutMs;
    s.fadeInRampMs = k.fadeInRampMs;
    s.fadeOutRampMs = k.fadeOutRampMs;
    s.trimStartMs = k.trimStartMs;
    s.trimEndMs = k.trimEndMs;
    return s;
}

bool sameStretch(const DirectorSoundState::Processed& e, const SoundKeyframe& k)
{
    return e.path == k.path && e.trimStartMs == k.trimStartMs && e.trimEndMs == k.trimEndMs &&
           e.pitchSemitones == k.pitchSemitones && e.speedPercent == k.speedPercent;
}

// The trimmed source, unstretched, as the chain's trim cuts it: the source itself when the trim
// keeps all of it, a view that holds the source alive otherwise; null when nothing is left.
std::shared_ptr<const TSoundTrack> trimmedSource(const std::shared_ptr<const TSoundTrack>& source,
                                                 const SoundKeyframe& k)
{
    if (source->getSampleRate() == 0 || source->getSampleCount() <= 0)
        return source;
    const long long L =
        std::llround(double(source->getSampleCount()) * 1000.0 / source->getSampleRate());
    const long long end = k.trimEndMs > 0 && k.trimEndMs < L ? k.trimEndMs : L;
    const long long start = std::max(0, k.trimStartMs);
    if (start >= end)
        return nullptr;
    if (k.trimStartMs <= 0 && end >= L)
        return source;
    TSoundTrack* view = source->extract(start / 1000.0, end / 1000.0);
    if (!view)
        return nullptr;
    return std::shared_ptr<const TSoundTrack>(view, [source](const TSoundTrack* t) { delete t; });
}

} // namespace

void connectSoundProcessing(Director& d)
{
    d.soundState->processor = std::make_unique<SoundClipProcessor>();
    QObject::connect(d.soundState->processor.get(), &SoundClipProcessor::resultsReady, &d,
                     [&d] { takeProcessedSound(d); });
}

std::shared_ptr<const TSoundTrack> soundClipWaveform(const Director& d, int id, bool* current)
{
    if (current)
        *current = false;
    const SoundClip* clip = d.soundClips.find(id);
    if (!clip)
        return nullptr;
    const quint64 key = d.soundClipWaveformCacheKey(id);
    DirectorSoundState& state = *d.soundState;
    DirectorSoundState::Processed& entry = state.processed[id];
    if (entry.made && entry.key == key) {
        if (current)
            *current = true;
        return entry.track;
    }
    const std::shared_ptr<const TSoundTrack> source = state.findShared(clip->keyframe.path);
    if (!source)
        return nullptr;
    if (state.processor && state.processor->pendingKey(id) != key)
        state.processor->request(id, key, source, processingSettings(clip->keyframe));
    if (entry.made && entry.track && sameStretch(entry, clip->keyframe))
        return entry.track;
    if (!entry.standIn || entry.standInSource != source.get() ||
        entry.standInTrimStartMs != clip->keyframe.trimStartMs ||
        entry.standInTrimEndMs != clip->keyframe.trimEndMs) {
        entry.standIn = trimmedSource(source, clip->keyframe);
        entry.standInSource = source.get();
        entry.standInTrimStartMs = clip->keyframe.trimStartMs;
        entry.standInTrimEndMs = clip->keyframe.trimEndMs;
    }
    return entry.standIn;
}

void takeProcessedSound(Director& d)
{
    DirectorSoundState& state = *d.soundState;
    if (!state.processor)
        return;
    bool arrived = false;
    bool editedArrived = false;
    const int edited = d.soundEditClipId();
    for (SoundClipProcessor::Result& result : state.processor->takeResults()) {
        const SoundClip* clip = d.soundClips.find(result.clipId);
        // A result for settings the clip no longer has is of no use.
        if (!clip || result.key != d.soundClipWaveformCacheKey(result.clipId))
            continue;
        DirectorSoundState::Processed& entry = state.processed[result.clipId];
        entry.track = std::move(result.track);
        entry.key = result.key;
        entry.made = true;
        entry.path = clip->keyframe.path;
        entry.trimStartMs = clip->keyframe.trimStartMs;
        entry.trimEndMs = clip->keyframe.trimEndMs;
        entry.pitchSemitones = clip->keyframe.pitchSemitones;
        entry.speedPercent = clip->keyframe.speedPercent;
        entry.standIn.reset();
        entry.standInSource = nullptr;
        entry.standInTrimStartMs = entry.standInTrimEndMs = -1;
        arrived = true;
        editedArrived = editedArrived || result.clipId == edited;
    }
    if (!arrived && !state.propertiesOwed)
        return;
    if (arrived) {
        // The mix was made with stand-ins: it is made again when next needed.
        d.invalidateSoundTrackCache();
        if (d.advancedTimeline)
            d.advancedTimeline->repaintTracks();
    }
    if (!editedArrived && !state.propertiesOwed)
        return;
    // A refresh of the panel while a button is held would put a control being dragged (a fade
    // handle, a slider) back to the stored value: it waits for the release.
    if (d.playing || QGuiApplication::mouseButtons() != Qt::NoButton) {
        state.propertiesOwed = true;
        if (!state.propertiesRetry) {
            state.propertiesRetry = std::make_unique<ClockTimer>();
            state.propertiesRetry->setSingleShot(true);
            QObject::connect(state.propertiesRetry.get(), &ClockTimer::timeout, &d,
                             [&d] { takeProcessedSound(d); });
        }
        state.propertiesRetry->start(100);
        return;
    }
    state.propertiesOwed = false;
    d.updateProperties();
}

bool soundProcessingDone(const Director& d)
{
    for (const SoundClip& clip : d.soundClips.clips) {
        if (clip.keyframe.path.isEmpty() || !d.soundState->find(clip.keyframe.path))
            continue;
        const auto entry = d.soundState->processed.find(clip.id);
        if (entry == d.soundState->processed.end() || !entry->second.made ||
            entry->second.key != d.soundClipWaveformCacheKey(clip.id))
            return false;
    }
    return true;
}

bool finishSoundProcessing(Director& d)
{
    const auto askAll = [&d] {
        for (const SoundClip& clip : d.soundClips.clips)
            if (!clip.keyframe.path.isEmpty())
                soundClipWaveform(d, clip.id);
    };
    askAll();
    takeProcessedSound(d);
    if (soundProcessingDone(d))
        return true;
    SoundClipProcessor& processor = *d.soundState->processor;
    Stopwatch waited;
    waited.start();
    std::unique_ptr<ExportProgressLink> progress;
    for (;;) {
        takeProcessedSound(d);
        if (soundProcessingDone(d))
            return true;
        // A clip changed while it waited: its new settings go to the worker too.
        if (!processor.anyPending()) {
            askAll();
            if (!processor.anyPending())
                return true;
        }
        if (!progress && waited.elapsed() >= 1000 && d.openExportProgress)
            progress = d.openExportProgress(Director::tr("Preparing the sound…"));
        if (progress) {
            progress->setValue(int(std::lround(100.0 * processor.progress())));
            if (progress->wasCanceled())
                return false;
        }
        // Until the dialog shows, the window takes no input: nothing starts a second wait.
        QCoreApplication::processEvents(progress ? QEventLoop::AllEvents
                                                 : QEventLoop::ExcludeUserInputEvents);
        processor.waitForResult(20);
    }
}
