#pragma once

#include "model/figure_fx.h"
#include "model/fx_clip.h"
#include "model/scene_fx.h"

#include <vector>

// Effects that live as effect clips: finding the clip of a stack entry, making clips for stack
// entries, handing a figure's clips to another figure, pairing a stack with its clips so that the
// clip list follows the stack, and writing the entries' eyes back into their clips.

// How an entry at a stack position finds its clip: by the clip id it holds when that clip passes
// the scope check of the case, else by type and stack position.
enum class FxClipPairing {
    Figure,       // figure-scope clips of one figure
    Layer,        // layer-scope clips of one layer (or of every layer)
    SceneFilter,  // scene filter clips
    LayerOverlay, // resolution only: any layer-scope clip
    SceneOverlay, // resolution only: any clip by id, scene clips by type and position
};
// The index into `clips` of the entry's clip; -1 when there is none.
int pairFxClip(const std::vector<FxClip>& clips, FxClipPairing pairing, int clipId, int type,
               int stackIndex, int layer = -1, int figure = -1);

// True when the list holds a figure-scoped clip of that figure; false for a negative id.
bool hasFigureFxClips(const std::vector<FxClip>& clips, int figureId);

// Every figure-scoped clip of `fromId` becomes a clip of `toId`; nothing when either id is
// negative or both are equal.
void remountFigureFxClips(std::vector<FxClip>& clips, int fromId, int toId);

// New clips for the entry at `stackIndex`, open from frame 0 to the end, with the entry's type,
// eye and current values as their properties.
FxClip makeFigureFxClip(int id, int layer, int figure, int stackIndex, const FigureFx& fx);
FxClip makeLayerFxClip(int id, int layer, int stackIndex, const FigureFx& fx);
FxClip makeSceneFxClip(int id, int stackIndex, const SceneFx& fx);

// Pairs each effect of the stack with a clip of its target (the clip whose id it holds, else the
// clip of its type at its place in the stack), making missing clips when `createMissing` is set
// (ids from `nextId`, which then grows), and drops the target's clips that no effect pairs with.
// The figure case does nothing for a negative figure id; an empty figure or layer stack drops all
// of the target's clips, an empty scene stack without `createMissing` drops none. Scene emitters
// never get clips.
void stampFigureFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                          int layer, int figure, bool createMissing);
void stampLayerFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                         int layer, bool createMissing);
void stampSceneFxClipIds(std::vector<SceneFx>& stack, std::vector<FxClip>& clips, int& nextId,
                         bool createMissing);

// After the user switched entries on or off: each entry's clip (found by id, any scope) takes the
// entry's eye. Scene emitters are skipped.
void writeFigureFxClipEnabled(std::vector<FxClip>& clips, const std::vector<FigureFx>& stack);
void writeSceneFxClipEnabled(std::vector<FxClip>& clips, const std::vector<SceneFx>& stack);
