#pragma once

// What the advanced timeline's track area and layer column edit in the scene: effect-clip and
// emitter trims with their undo, effect timeline keys moved in time, sound clips edited live
// during a drag, and the sound-clip volume. They work on the Director's scene like its own
// operations; they sit outside director.h so that adding them did not rebuild every file that
// includes it (they are to move into Director when that header is next opened).

#include "director/director.h"

#include <QString>

#include <vector>

struct FxClip;
struct FxProperty;
struct PropKeyframeFrameSnapshot;
struct SoundKeyframe;

// ---- effect clip trims ----------------------------------------------------------------------

// The id of the clip a trim of the occurrence-th effect of that type acts on; -1 when there is
// none (and for the scene while a movie clip or the character workspace is edited).
int ensureSceneFxClipForTrim(Director& d, int fxType, int occurrence);
int ensureLayerFxClipForTrim(Director& d, int layer, int fxType, int occurrence);
int ensureFigureFxClipForTrim(Director& d, int layer, int figure, int fxType, int occurrence);

// A clip's in and out frames: in at least 0, an out of -1 stays open, an out not after in becomes
// in. Live: no canvas refresh (the timeline repaints itself during a drag).
void setSceneFxClipTrim(Director& d, int clipId, int start, int end, bool live);
void setLayerFxClipTrim(Director& d, int layer, int clipId, int start, int end, bool live);
// An emitter's start and end in the scene-effect key that owns it (found from the playhead, then
// from start, when keyFrame is negative).
void setSceneEmitterTrim(Director& d, int emitterId, int keyFrame, int start, int end, bool live);

// One undo step for a finished trim, against the state taken at the press; none when nothing
// changed.
void commitSceneFxClipTrimUndo(Director& d, const std::vector<FxClip>& before, int counterBefore);
void commitLayerFxClipTrimUndo(Director& d, int layer, const std::vector<FxClip>& before,
                               int counterBefore);
void commitSceneEmitterTrimUndo(Director& d, int keyFrame, const PropKeyframeFrameSnapshot& before);

// Puts the clip list and counter of a trim back as they were at the press (a cancelled trim).
void restoreSceneFxClips(Director& d, const std::vector<FxClip>& before, int counterBefore);
void restoreLayerFxClips(Director& d, int layer, const std::vector<FxClip>& before,
                         int counterBefore);
void restoreSceneEmitterKey(Director& d, int keyFrame, const PropKeyframeFrameSnapshot& before);

// ---- effect timeline keys -------------------------------------------------------------------

// Moves a property's key from one frame to another, replacing a key already there; false when
// a frame is negative, both are equal or no key lies at from.
bool retimeFxPropertyKey(FxProperty& property, int from, int to);
// Moves the keys of a timeline row (one property of a clip, all its keyed properties for an
// empty key, or an emitter's location, size and area keys) from one frame to another, as one
// undo step.
void retimeFxTimelineKeys(Director& d, int clipId, int layer, int emitterId,
                          const QString& propertyKey, int from, int to);

// ---- sound clips ----------------------------------------------------------------------------

// Overwrites a clip's start and settings without undo or refresh (a drag's live step); false with
// nothing changed for an unknown id, a negative start or a keyframe without sound.
bool replaceSoundClipLive(Director& d, int id, int start, const SoundKeyframe& clip);
// Source milliseconds that so many timeline frames play at a speed, and back.
int timelineFramesToSourceMs(const Director& d, int frames, int speed);
int sourceMsToTimelineFrames(const Director& d, int ms, int speed);
// The selected sound clip (a SoundClip selection, or a sound key selection's clip) and its start.
int selectedSoundClipId(const Director& d);
int selectedSoundAbsFrame(const Director& d);
// The volume of the clip the sound panel edits; -1 when there is none.
int getCurrentVolume(const Director& d);
// A clip's volume (0..120). A live series ended by one non-live call is one undo step.
void setSoundClipVolume(Director& d, int id, int volume, bool live);

// The lengths of loaded sounds by their reference, which soundSourceDurationMs reads. The sound
// loader fills it once sounds are decoded; until then tests give lengths here.
void setLoadedSoundDurationMs(const QString& soundRef, int ms);
void clearLoadedSoundDurations();
