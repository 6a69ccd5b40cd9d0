#pragma once

#include "model/fx_clip.h"

// Moves a clip's range and keys by `delta` frames for everything at or after `fromFrame`, used
// when the keys after a frame move in time. Frames never go below 0.
void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta);

#include "model/figure_fx.h"

#include <vector>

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
