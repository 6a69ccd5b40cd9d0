#pragma once

#include "model/frame.h"

#include <functional>
#include <vector>

class Layer;

// The clip-only frames (diamonds) that follow key `key` of a layer, up to its next content key
// `nextContent` (to the layer's end when that is `key` itself), name their segments by figure:
// when segments change figure or id, `repoint` moves each clip change that names one of them and
// says whether it did. The frames it changed, as they were and as they are now.
struct RepointedDiamonds
{
    std::vector<int> keys;
    std::vector<Frame> before;
    std::vector<Frame> after;
};
RepointedDiamonds
repointClipChangesOnFollowingDiamonds(Layer& layer, int key, int nextContent,
                                      const std::function<bool(ClipChange&)>& repoint);
