#pragma once

#include "model/fx_clip.h"

#include <vector>

// Moves a clip's range and keys by `delta` frames for everything at or after `fromFrame`, used
// when the keys after a frame move in time. Frames never go below 0.
void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta);

// Turns the eye back on of every clip whose eye is off while its range is trimmed (in above 0 or
// out set): clips muted for coverage show again. Returns whether any clip changed.
bool restoreCoverageMutedFxClipEyes(std::vector<FxClip>& clips);
