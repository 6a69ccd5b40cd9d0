#pragma once

#include "model/figure_fx.h"
#include "model/fx_clip.h"

#include <vector>

// Figure effects that live as effect clips of a layer: finding a figure's clips, handing them
// to another figure, and pairing a figure's effect stack with its clips.

// True when the list holds a figure-scoped clip of that figure; false for a negative id.
bool hasFigureFxClips(const std::vector<FxClip>& clips, int figureId);

// Every figure-scoped clip of `fromId` becomes a clip of `toId`; nothing when either id is
// negative or both are equal.
void remountFigureFxClips(std::vector<FxClip>& clips, int fromId, int toId);

// A new figure-scoped clip for the effect at `stackIndex`, open from frame 0 to the end.
FxClip makeFigureFxClip(int id, int layer, int figure, int stackIndex, const FigureFx& fx);

// Pairs each effect of the stack with a figure-scoped clip of the figure (the clip whose id it
// holds, else the clip of its type at its place in the stack), making missing clips when
// `createMissing` is set (ids from `nextId`, which then grows), and drops the figure's clips that
// no effect pairs with. Nothing for a negative figure id.
void stampFigureFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                          int layer, int figure, bool createMissing);
