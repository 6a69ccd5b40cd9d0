#pragma once

#include "fx/scene_fx.h"
#include "model/fx_clip.h"

#include <vector>

// The scene has at least one scene-scoped filter clip (a clip that is not an emitter).
bool hasSceneFilterClips(const std::vector<FxClip>& clips);

// The scene effect stack that the filter clips give at a frame, with the emitter entries.
std::vector<SceneFx> sceneFxStackFromFilterClips(const std::vector<FxClip>& clips,
                                                 const std::vector<SceneFx>& emitters, int frame);

// Lays the keyed properties of the scene's effect clips at the frame over the stack.
void overlaySceneFxClipProperties(const std::vector<FxClip>& clips, int frame,
                                  std::vector<SceneFx>& stack);
