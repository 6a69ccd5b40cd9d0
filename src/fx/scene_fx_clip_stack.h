#pragma once

#include "model/scene_fx.h"
#include "model/fx_clip.h"

#include <vector>

// The scene has at least one scene-scoped filter clip (a clip that is not an emitter).
bool hasSceneFilterClips(const std::vector<FxClip>& clips);

// Whether a stored scene entry is live at a frame by its emitter span: from its start frame to
// its end frame (for ever when the end lies before the start), and a perpetual emitter only for
// its duration. A filter with the default span is live from frame 0 on.
bool storedSceneFxInRange(const SceneFx& fx, double frame);

// The scene effect stack at a frame once filter clips drive the filters: one filter per stack
// index (the clip with the highest id where several share one) built from its clip's values, the
// stored entries (normally the emitters) filling the free places in order, and what is left of
// them appended.
std::vector<SceneFx> sceneFxStackFromFilterClips(const std::vector<FxClip>& clips,
                                                 const std::vector<SceneFx>& stored, double frame);

// Lays the keyed values of the scene's clips at the frame over the filter entries that pair with
// a clip, and marks every paired entry, emitters included, live inside its clip's range.
void overlaySceneFxClipProperties(std::vector<SceneFx>& stack, const std::vector<FxClip>& clips,
                                  double frame);
