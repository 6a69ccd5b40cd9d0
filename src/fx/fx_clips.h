#pragma once

#include "model/fx_clip.h"

// Moves a clip's range and keys by `delta` frames for everything at or after `fromFrame`, used
// when the keys after a frame move in time. Frames never go below 0.
void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta);
