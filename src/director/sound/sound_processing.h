#pragma once

#include <memory>

class Director;
class TSoundTrack;

// The processed sound of the clips is made on a worker (sound/sound_clip_processor.h). These are
// the Director's side of it: asking, taking what arrives, and waiting where a whole, current
// sound is needed (playback, export).

// Makes the worker of `d` and routes its results to takeProcessedSound.
void connectSoundProcessing(Director& d);

// The clip's processed sound as the waveform views draw it: the current one when it has
// arrived (`current` true), else a stand-in while the current one is made (the last one with
// the same trim, pitch and speed, or the unstretched trimmed source). Asks the worker for the
// current one when it is neither there nor on its way. Null for no clip, no source loaded or a
// trim that leaves nothing.
std::shared_ptr<const TSoundTrack> soundClipWaveform(const Director& d, int id,
                                                     bool* current = nullptr);

// Counts what clip `id`'s processed sound will keep against kMaxKeptSoundBytes, before it is made:
// true when it fits (or was counted already for these settings), false when the clip is refused
// for them. True for no clip or no source loaded: nothing is made for those.
bool admitSoundClip(const Director& d, int id);
// Whether clip `id` is refused for the settings it has now.
bool soundClipRefused(const Director& d, int id);
// Lets go of the counts of clips that are no longer in the scene.
void releaseGoneSoundClips(const Director& d);

// Takes the results that arrived: each one still current replaces its clip's stand-in, the mix
// goes stale, and the timeline and the sound tab draw what came.
void takeProcessedSound(Director& d);

// Whether the processed sound of every clip with a loaded source is current.
bool soundProcessingDone(const Director& d);

// Asks for every clip's processed sound and waits for it, events going on meanwhile; after a
// second a progress dialog shows "Preparing the sound…" with a Cancel button. False when the
// person cancels.
bool finishSoundProcessing(Director& d);
