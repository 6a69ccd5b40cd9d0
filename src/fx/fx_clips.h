#pragma once

#include "model/figure_fx.h"
#include "model/fx_clip.h"

#include <functional>
#include <set>
#include <vector>

class Layer;
class PropKeyframeStore;

// Whether the clip covers a frame: from its in frame to its out frame, or on for ever when the out
// frame lies before the in frame. A fractional frame counts as the whole frame at or below it.
bool fxClipCovers(const FxClip& clip, double frame);

// Part of the clip-list operations offered to callers; the drawing and editing paths pair clips
// through the stack resolution instead, so nothing in the program calls it.
// The enabled clips of a scope that cover the frame, sorted by stack index, then id. Figure clips
// are filtered by figure and by layer where those are not negative, layer clips by layer; scene
// clips are not filtered.
std::vector<const FxClip*> activeFxClips(const std::vector<FxClip>& clips, FxClipScope scope,
                                         int frame, int layer, int figure);
std::vector<FxClip*> activeFxClips(std::vector<FxClip>& clips, FxClipScope scope, int frame,
                                   int layer, int figure);

// Whether a layer-scope clip targets the layer (a clip whose layer is negative targets every
// layer); for a negative index, whether any layer-scope clip exists.
bool hasLayerFxClips(const std::vector<FxClip>& clips, int layerIndex);
// The layer's effect stack at the frame built from its layer-scope clips (every layer clip for a
// negative index), one entry per clip in stack order, each live only inside its clip's range.
std::vector<FigureFx> layerFxStackFromClips(const std::vector<FxClip>& clips, int layerIndex,
                                            double frame);
// The figure's effect stack at the frame: once the figure has clips, one entry per clip of the
// figure in stack order (whatever the stored stack holds), each live only inside its clip's
// range; otherwise the stored stack with any clip values laid over it.
void resolveFigureFxStack(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                          double frame, int figureId);
// Lays the clips' keyed values at the frame over the entries of the stack that pair with a clip
// (a negative figure id pairs layer-scope clips) and marks them live inside the clip's range;
// entries without a clip stay as they are.
void overlayFigureFxClipProperties(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                                   int figureId, double frame);
// Turns the eye back on of every clip whose eye is off while its range is trimmed (in above 0 or
// out set): clips muted for coverage show again. Returns whether any clip changed.
bool restoreCoverageMutedFxClipEyes(std::vector<FxClip>& clips);
// The same for a scene: the effect clips of every layer and the scene's own.
void restoreSceneCoverageMutedFxClipEyes(std::vector<Layer>& layers, PropKeyframeStore& keys);

// Appends copies of every figure-scope clip of `fromFigure`, retargeted to `toFigure`, with new
// ids taken from `nextId`. Nothing when either id is negative or both are equal.
void cloneFigureFxClips(std::vector<FxClip>& clips, int& nextId, int fromFigure, int toFigure);
// Removes every figure-scope clip of the figure; nothing for a negative id. Offered to callers
// (figure deletion goes through eraseOrphanFigureFxClips), not called by the program.
void eraseFigureFxClips(std::vector<FxClip>& clips, int figureId);
// Removes every figure-scope clip whose figure is not among `figureIds`.
void eraseOrphanFigureFxClips(std::vector<FxClip>& clips, const std::set<int>& figureIds);
// Replaces the target with copies of the source's figure-scope clips (ids kept); the next id
// becomes the source's, at least 1. Offered to callers, not called by the program.
void assignFigureScopedClips(std::vector<FxClip>& target, int& nextId,
                             const std::vector<FxClip>& source, int sourceNextId);

// The `occurrence`-th (from 0) clip of effect type `fxType` among those `pass` accepts (all when
// it is empty), counting in stack order and then by id; null for a negative type or occurrence
// or when there are fewer such clips.
const FxClip* findFxClipByTypeOccurrence(const std::vector<FxClip>& clips, int fxType,
                                         int occurrence,
                                         const std::function<bool(const FxClip&)>& pass = {});

// The clip's first property with exactly that id; null when it has none.
FxProperty* findFxProperty(FxClip& clip, const QString& id);
const FxProperty* findFxProperty(const FxClip& clip, const QString& id);

// Moves a property's key from one frame to another, replacing a key already there; false when
// a frame is negative, both are equal or no key lies at from.
bool retimeFxPropertyKey(FxProperty& property, int from, int to);
// Removes a property's key at a frame; false when there is none. Removing the last key leaves the
// property unanimated at its static value.
bool removeFxPropertyKey(FxProperty& property, int frame);
