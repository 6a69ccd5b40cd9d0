#pragma once

#include "model/figure_fx.h"
#include "model/fx_clip.h"

#include <functional>
#include <set>
#include <vector>

// Moves a clip's range and keys by `delta` frames for everything at or after `fromFrame`, used
// when the keys after a frame move in time. Frames never go below 0.
void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta);

// Whether a layer-scope clip targets the layer (a clip whose layer is negative targets every
// layer); for a negative index, whether any layer-scope clip exists.
bool hasLayerFxClips(const std::vector<FxClip>& clips, int layerIndex);
// The layer's effect stack at the frame from its layer-scope clips, in stack order.
std::vector<FigureFx> layerFxStackFromClips(const std::vector<FxClip>& clips, int layerIndex,
                                            double frame);
// Lays the clips' values at the frame over the matching entries of the stack (figure id -1 for
// layer-scope clips); an entry is on only while the frame lies within its clip.
void overlayFigureFxClipProperties(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                                   int figureId, double frame);
// Turns the eye back on of every clip whose eye is off while its range is trimmed (in above 0 or
// out set): clips muted for coverage show again. Returns whether any clip changed.
bool restoreCoverageMutedFxClipEyes(std::vector<FxClip>& clips);

// Appends copies of every figure-scope clip of `fromFigure`, retargeted to `toFigure`, with new
// ids taken from `nextId`.
void cloneFigureFxClips(std::vector<FxClip>& clips, int& nextId, int fromFigure, int toFigure);
// Removes every figure-scope clip whose figure is not among `figureIds`.
void eraseOrphanFigureFxClips(std::vector<FxClip>& clips, const std::set<int>& figureIds);

// The clip with that id; null when there is none.
FxClip* findFxClip(std::vector<FxClip>& clips, int id);
const FxClip* findFxClip(const std::vector<FxClip>& clips, int id);
// The `occurrence`-th (from 0) clip of effect type `fxType` among those `pass` accepts (all when
// it is empty), counting in stack order and then by id; null for a negative type or occurrence
// or when there are fewer such clips.
const FxClip* findFxClipByTypeOccurrence(const std::vector<FxClip>& clips, int fxType,
                                         int occurrence,
                                         const std::function<bool(const FxClip&)>& pass = {});

// Moves a property's key from one frame to another, replacing a key already there; false when
// a frame is negative, both are equal or no key lies at from.
bool retimeFxPropertyKey(FxProperty& property, int from, int to);
// Removes a property's key at a frame; false when there is none. Removing the last key leaves the
// property unanimated at its static value.
bool removeFxPropertyKey(FxProperty& property, int frame);
