#ifndef VK_DIRECTOR_UNDO_LAYER_MAP_SNAPSHOT_H
#define VK_DIRECTOR_UNDO_LAYER_MAP_SNAPSHOT_H

#include "model/frame.h"

#include <vector>

// A layer's keys in frame order, taken before an edit of several keys and turned after it into
// one replace-layer undo record.
struct LayerMapSnapshot
{
    std::vector<int> keys;
    std::vector<Frame> frames;
};

#endif // VK_DIRECTOR_UNDO_LAYER_MAP_SNAPSHOT_H
