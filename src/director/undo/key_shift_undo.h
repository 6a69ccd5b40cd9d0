#pragma once

#include "director/core/director.h"
#include "director/undo/layer_map_snapshot.h"

#include <vector>

// Everything a shift of keys can move, taken before the edit: the keys and effect clips of the
// layers that may move, the scene-property keys (camera, background, sound, effect clips),
// timeline markers, thumbnails and sound clips. `commit` turns it, with the state after the edit,
// into one undo step, so that one Undo puts every moved item back.
class KeyShiftUndo
{
public:
    KeyShiftUndo(const Director& d, std::vector<int> layers);
    // The same from copies of the scene taken earlier: every layer of `layers`, by its index.
    KeyShiftUndo(const std::vector<Layer>& layers, const PropKeyframeStore& sceneKeys,
                 const std::map<int, TimelineMarker>& markers,
                 const std::map<int, QPixmap>& thumbnails, const SoundClipStore& sound);
    void commit(Director& d) const;
    // The keys `layer` had before the edit, or null when the record does not hold that layer.
    const Director::LayerMapSnapshot* layerMapBefore(int layer) const
    {
        for (const LayerBefore& before : layersBefore) {
            if (before.index == layer)
                return &before.map;
        }
        return nullptr;
    }

private:
    struct LayerBefore
    {
        int index = -1;
        Director::LayerMapSnapshot map;
        std::map<int, LayerFxKeyframe> fxKeys;
        std::vector<FxClip> fxClips;
        int nextFxClipId = 1;
    };
    std::vector<LayerBefore> layersBefore;
    PropKeyframeStore sceneKeysBefore;
    std::map<int, TimelineMarker> markersBefore;
    std::map<int, QPixmap> thumbnailsBefore;
    SoundClipStore soundBefore;
};
