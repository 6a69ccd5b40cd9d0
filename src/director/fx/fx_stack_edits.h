#pragma once

#include "model/scene_fx.h"
#include "model/figure_fx.h"
#include "model/frame.h"
#include "model/layer.h"
#include "model/prop_keyframe_store.h"

#include <functional>
#include <vector>

class Director;
class Undo;

// What the effect-editing operations of Director share with the effect keys and trims: where a
// figure's shown stack comes from, the clearing of stacks that older projects kept in key frames
// and scene keys, and the frames and snapshots of a scene effect edit.

// ---- figure and layer effects ----------------------------------------------------------------

// The figure's effect stack as shown at the playhead on the current layer; empty without one.
std::vector<FigureFx> figureFxStackAtPlayhead(const Director& director, int figureId);

// Empties the figure's own effect stack in every key frame of the layer, ascending; each frame
// it changed is listed with a copy before and after.
void clearFigureFxFromLayerKeys(Layer& layer, int figureId, std::vector<int>& frames,
                                std::vector<Frame>& before, std::vector<Frame>& after);

// Records the frames and the layer's effect state as one user step: undoing it brings back the
// key frames' old stacks together with the clips they were moved into. Without frames only the
// layer record, without `withFx` only the frames record.
void recordFigureFxEdit(Undo& undo, int layer, std::vector<int> frames, std::vector<Frame> before,
                        std::vector<Frame> after, bool withFx,
                        std::map<int, LayerFxKeyframe> keysBefore, const Layer& now,
                        std::vector<FxClip> clipsBefore, int nextBefore);

// The opacity stored in a layer effect key: at most 1, at least 0, and 0 for NaN.
double clampLayerFxOpacity(double opacity);

// Writes into the clip only what the edit changed against the entry the user saw: the eye, and
// each parameter whose value differs (a static value, or a key at the frame when animated). An
// entry of another type than the shown one writes every parameter.
void writeChangedFigureFxValues(FxClip& clip, const FigureFx& shown, const FigureFx& edited,
                                int frame);
void writeChangedSceneFxValues(FxClip& clip, const SceneFx& shown, const SceneFx& edited,
                               int frame);

// ---- scene effects ---------------------------------------------------------------------------

// Calls `visit` once per frame a scene effect edit applies to: the selected key of the effects
// row, else the playhead without selected frames or while it rests between keys, else one per
// selected frame, repeats included.
void forEachSceneFxEditFrame(const Director& director, const std::function<void(int)>& visit);

// The scene effect key that owns the emitter at the frame, or else the first key that holds it at
// all (an emitter keyed only later is still shown, and edited, from its first key); -1 for none.
int sceneFxKeyHoldingEmitter(const Director& director, int emitterId, int frame);

// The given frames joined with every scene effect key's frame, ascending without repeats, and a
// snapshot of each.
void snapshotSceneFxKeyFrames(const PropKeyframeStore& keys, const std::vector<int>& given,
                              std::vector<int>& frames,
                              std::vector<PropKeyframeFrameSnapshot>& snapshots);
std::vector<PropKeyframeFrameSnapshot> snapshotPropKeyFrames(const PropKeyframeStore& keys,
                                                             const std::vector<int>& frames);

// Removes every entry that is not an emitter; the emitters keep their order.
void keepSceneEmitterEntries(std::vector<SceneFx>& stack);

// Pairs the stack's filters with scene clips (their ids written into the entries), drops scene
// filter clips no entry pairs with, and leaves only emitters in the scene effect keys; keys left
// empty are erased with their key record when nothing else is keyed there.
void moveSceneFiltersIntoClips(Director& director, std::vector<SceneFx>& stack);

// The stack's filters and the emitters the key at `frame` owns (plus `adoptEmitterId` when it is
// 0 or more), in the stack's order; owned emitters the stack lacks follow its last emitter.
std::vector<SceneFx> mergeSceneEmitterKey(const PropKeyframeStore& keys, int frame,
                                          const std::vector<SceneFx>& stack, int adoptEmitterId);
// Writes the emitters of that merge into the key at `frame`; an empty result erases the key.
void writeSceneEmitterKey(PropKeyframeStore& keys, int frame, const std::vector<SceneFx>& stack,
                          int adoptEmitterId);

// Per-frame scene-key edits list the frame they wrote once per edit frame; when two edit frames
// write one key, the record keeps that frame once, with the first state before and the last state
// after, so that undo ends on the state before the edit.
void noteSceneKeyWrite(std::vector<int>& frames, std::vector<PropKeyframeFrameSnapshot>& before,
                       std::vector<PropKeyframeFrameSnapshot>& after, int frame,
                       PropKeyframeFrameSnapshot stateBefore, PropKeyframeFrameSnapshot stateAfter);
