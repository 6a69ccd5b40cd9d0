// The processed sound of the clips, made on a worker: what stands in until it arrives, what
// happens when it does, and the wait of the paths that need it whole.
#include "director/sound/sound_processing.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/sound/sound_state.h"
#include "seams/clock.h"
#include "sound/sound_clip_processor.h"
#include "sound/sound_fx.h"
#include "sound/sound_mix_format.h"
#include "sound/sound_track.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The one place where a clip's keyframe turns into processor settings. The same result is sent to
// the worker and identifies the kept pieces in the memory count, so an effect left out here is
// neither heard nor counted. Volume is absent because the preview applies it as the output's gain.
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

// Compares just what decides where each moment of the source lands in the track. Fades, pan, tone,
// delay and reverb are left out: a track made before such an edit still lines up and can stand in
// for the new one.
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
    // Returned before the division by the sample rate below.
    if (source->getSampleRate() == 0 || source->getSampleCount() <= 0)
        return source;
    const long long L =
        std::llround(double(source->getSampleCount()) * 1000.0 / source->getSampleRate());
    // The trim end is a position from the start of the source, not an amount cut off its end;
    // zero, or a value at or past the length, means the whole rest. With a source of 1500 ms, a
    // start of 200 and an end of 1000 keep 800 ms.
    const long long end = k.trimEndMs > 0 && k.trimEndMs < L ? k.trimEndMs : L;
    const long long start = std::max(0, k.trimStartMs);
    if (start >= end)
        return nullptr;
    if (k.trimStartMs <= 0 && end >= L)
        return source;
    TSoundTrack* view = source->extract(start / 1000.0, end / 1000.0);
    if (!view)
        return nullptr;
    // The deleter's captured copy of the source is what keeps it alive as long as the view.
    return std::shared_ptr<const TSoundTrack>(view, [source](const TSoundTrack* t) { delete t; });
}

// Frames of the source that the clip's trim keeps, as trimmedSource cuts them (one more for
// the rounding of its ends).
long long trimmedFrames(const TSoundTrack& source, const SoundKeyframe& k)
{
    if (source.getSampleRate() == 0 || source.getSampleCount() <= 0)
        return 0;
    const long long L =
        std::llround(double(source.getSampleCount()) * 1000.0 / source.getSampleRate());
    const long long end = k.trimEndMs > 0 && k.trimEndMs < L ? k.trimEndMs : L;
    const long long start = std::max(0, k.trimStartMs);
    if (start >= end)
        return 0;
    // At 44,100 Hz, a trim of 200 to 1000 ms gives 800 * 44100 / 1000 + 1 = 35,281 frames. The cap
    // stops the extra frame from exceeding the source: 66,150 frames untrimmed would otherwise
    // count as 66,151.
    return std::min<long long>(source.getSampleCount(),
                               (end - start) * source.getSampleRate() / 1000 + 1);
}

// What the processor keeps for the clip, with the bytes of each: its stretch (trim, pitch and
// speed) and its processed track, none when its sound is the source itself. The lengths are
// the chain's own: the stretch's, and the longest tails the delay and the reverb add.
std::vector<std::pair<DirectorSoundState::Piece, qint64>>
keptPiecesOf(const std::shared_ptr<const TSoundTrack>& source, const SoundKeyframe& k)
{
    std::vector<std::pair<DirectorSoundState::Piece, qint64>> pieces;
    const SoundFx::ClipSettings s = processingSettings(k);
    const bool stretches = s.pitchSemitones != 0 || s.speedPercent != 100;
    const long long frames = trimmedFrames(*source, k);
    const bool whole = frames >= source->getSampleCount();
    // A clip that plays its source unchanged costs nothing here, as the source's own bytes are
    // counted in sourceBytes.
    if (!stretches && SoundFx::finishChangesNothing(s) && whole)
        return pieces;
    if (frames <= 0)
        return pieces;
    const qint64 frameBytes = source->getSampleSize();
    const long long rate = source->getSampleRate();
    // Speed alone changes the length: 35,281 frames become 17,641 at 200 percent and 70,562 at 50.
    // The clamp also keeps the divisor above zero.
    const long long stretched =
        stretches ? std::llround(double(frames) * 100.0 / std::clamp(s.speedPercent, 50, 200))
                  : frames;
    if (stretches) {
        // Only the four settings that shape the stretch go into this piece, the rest keep their
        // defaults. Two clips that differ just in their fades therefore share one stretch, and its
        // bytes are counted once.
        DirectorSoundState::Piece piece{true, source.get(), {}};
        piece.settings.trimStartMs = s.trimStartMs;
        piece.settings.trimEndMs = s.trimEndMs;
        piece.settings.pitchSemitones = s.pitchSemitones;
        piece.settings.speedPercent = s.speedPercent;
        pieces.emplace_back(piece, stretched * frameBytes);
        // With nothing to finish, the stretch is itself the processed track, so no second piece is
        // counted.
        if (SoundFx::finishChangesNothing(s))
            return pieces;
    }
    // Counted in frames: five seconds for a delay, four for a reverb. At 44,100 Hz both together
    // add 396,900 frames, however short the clip is.
    const long long tails =
        (s.delayMs > 0 ? 5 * rate : 0) + (s.reverbMixPercent > 0 ? 4 * rate : 0);
    pieces.emplace_back(DirectorSoundState::Piece{false, source.get(), s},
                        (stretched + tails) * frameBytes);
    return pieces;
}

// Takes back one clip's claim on each of its pieces. The bytes leave the total with the last
// claim: of two clips sharing a stretch, the first release only lowers the count. The entry in
// state.admitted is left for the caller to erase.
void releaseAdmitted(DirectorSoundState& state, const DirectorSoundState::Admitted& admitted)
{
    for (const DirectorSoundState::Piece& piece : admitted.pieces) {
        const auto kept = state.keptPieces.find(piece);
        if (kept == state.keptPieces.end())
            continue;
        if (--kept->second.clips <= 0) {
            state.pieceBytes -= kept->second.bytes;
            state.keptPieces.erase(kept);
        }
    }
}

} // namespace

// These four are cleared together because they describe each other: pieceBytes sums the kept
// pieces, and each admission lists pieces counted there. The source bytes and the processed tracks
// are not touched.
void DirectorSoundState::clearAdmissions()
{
    keptPieces.clear();
    pieceBytes = 0;
    admitted.clear();
    refusedClips.clear();
}

// Decides whether the clip's processed sound fits in the memory limit, and books its pieces if it
// does. True also comes back, with nothing booked, when the clip or its source is not found, since
// there is nothing to measure.
bool admitSoundClip(const Director& d, int id)
{
    const SoundClip* clip = d.soundClips.find(id);
    if (!clip)
        return true;
    DirectorSoundState& state = *d.soundState;
    const quint64 key = d.soundClipWaveformCacheKey(id);
    const auto admitted = state.admitted.find(id);
    if (admitted != state.admitted.end() && admitted->second.key == key)
        return true;
    const auto refused = state.refusedClips.find(id);
    // A refusal is remembered by key, so a clip that does not fit is not measured at each call. It
    // stands until the key changes or the entry is dropped, as clearAdmissions does.
    if (refused != state.refusedClips.end() && refused->second == key)
        return false;
    const std::shared_ptr<const TSoundTrack> source = state.findShared(clip->keyframe.path);
    if (!source)
        return true;
    // The claims of the clip's former settings go before the new ones are measured; otherwise an
    // edit would have to fit beside the very sound it replaces.
    if (admitted != state.admitted.end()) {
        releaseAdmitted(state, admitted->second);
        state.admitted.erase(admitted);
    }
    if (refused != state.refusedClips.end())
        state.refusedClips.erase(refused);
    const auto pieces = keptPiecesOf(source, clip->keyframe);
    // Pieces another clip already holds add nothing: a duplicate with equal settings adds 0 bytes.
    qint64 added = 0;
    for (const auto& [piece, bytes] : pieces)
        if (!state.keptPieces.count(piece))
            added += bytes;
    // Sources and pieces share the limit. With a limit of 100, sources of 60 and pieces of 30, an
    // addition of 10 is admitted and 11 is refused. The check comes before any booking, so a
    // refusal leaves no piece half counted.
    if (added > kMaxKeptSoundBytes - state.sourceBytes - state.pieceBytes) {
        state.refusedClips[id] = key;
        return false;
    }
    DirectorSoundState::Admitted& entry = state.admitted[id];
    entry.key = key;
    for (const auto& [piece, bytes] : pieces) {
        DirectorSoundState::Kept& kept = state.keptPieces[piece];
        // Only the first claim adds the bytes, mirroring releaseAdmitted, which subtracts them
        // with the last.
        if (kept.clips++ == 0) {
            kept.bytes = bytes;
            state.pieceBytes += bytes;
        }
        entry.pieces.push_back(piece);
    }
    return true;
}

// Only looks up an earlier decision and measures nothing. A refusal made for other settings does
// not count.
bool soundClipRefused(const Director& d, int id)
{
    const auto refused = d.soundState->refusedClips.find(id);
    return refused != d.soundState->refusedClips.end() &&
           refused->second == d.soundClipWaveformCacheKey(id);
}

// Without this, a deleted clip would go on holding its share of the limit and could keep others
// from being admitted.
void releaseGoneSoundClips(const Director& d)
{
    DirectorSoundState& state = *d.soundState;
    std::set<int> ids;
    for (const SoundClip& clip : d.soundClips.clips)
        ids.insert(clip.id);
    std::erase_if(state.refusedClips, [&](const auto& entry) { return !ids.count(entry.first); });
    for (auto it = state.admitted.begin(); it != state.admitted.end();) {
        if (ids.count(it->first)) {
            ++it;
            continue;
        }
        releaseAdmitted(state, it->second);
        it = state.admitted.erase(it);
    }
}

// The wait in finishSoundProcessing uses the processor made here, so this has to run first. With
// the Director as the connection's context, the handler is not called after it is destroyed.
void connectSoundProcessing(Director& d)
{
    d.soundState->processor = std::make_unique<SoundClipProcessor>();
    QObject::connect(d.soundState->processor.get(), &SoundClipProcessor::resultsReady, &d,
                     [&d] { takeProcessedSound(d); });
}

// Gives the best track available at once, without waiting: the one made for the current settings,
// else an older one with the same stretch, else the trimmed source. Only the first sets current to
// true, and that track may itself be null. Asking also starts the missing work.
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
    // Too large to keep with the rest: nothing is made, nothing stands in, the mix skips it.
    if (!admitSoundClip(d, id)) {
        state.processed.erase(id);
        return nullptr;
    }
    // Repaints ask again and again; the same work is not requested twice while it is pending.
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

// Runs on the worker's signal, from the wait loop and from the retry timer, so it must also cope
// with having no results.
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
        // This flag, not the track, marks the clip as done, so a null result also ends the wait
        // instead of being requested again.
        entry.made = true;
        // The key check above ties the result to the clip's present settings, so they can be
        // recorded as the track's own for later calls to sameStretch.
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
    // A run of the retry timer may bring no result and still owe the panel its refresh.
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
        // While a button is held or the scene plays, each run ends here and sets the timer again.
        state.propertiesRetry->start(100);
        return;
    }
    state.propertiesOwed = false;
    d.updateProperties();
}

// Clips with no sound, with a source that is not loaded or with a refusal are passed over: no
// result will come for them, and waiting would not end.
bool soundProcessingDone(const Director& d)
{
    for (const SoundClip& clip : d.soundClips.clips) {
        if (clip.keyframe.path.isEmpty() || !d.soundState->find(clip.keyframe.path) ||
            soundClipRefused(d, clip.id))
            continue;
        const auto entry = d.soundState->processed.find(clip.id);
        if (entry == d.soundState->processed.end() || !entry->second.made ||
            entry->second.key != d.soundClipWaveformCacheKey(clip.id))
            return false;
    }
    return true;
}

// Returns false only when the user cancels. Events run during the wait, so callers must look up
// their clips again afterwards, as previewSoundAt does.
bool finishSoundProcessing(Director& d)
{
    loadReturnedSoundSources(d);
    // Called for the requests it causes; the tracks returned are ignored.
    const auto askAll = [&d] {
        for (const SoundClip& clip : d.soundClips.clips)
            if (!clip.keyframe.path.isEmpty())
                soundClipWaveform(d, clip.id);
    };
    askAll();
    // Collects what is already finished, so that ready sound returns without running the event
    // loop.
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
            // If asking again starts nothing, no result can arrive, and the loop would otherwise
            // never end.
            if (!processor.anyPending())
                return true;
        }
        // Opened late, so a short wait shows no dialog. Without the callback there is also no way
        // to cancel.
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
        // Pauses for the worker between rounds instead of spinning, yet briefly enough to keep
        // events served.
        processor.waitForResult(20);
    }
}
