// What a library insertion and a scene import share: keys appended for content that runs past
// the current layer's last key, and images merged by their data.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "model/scene_defaults.h"

#include <algorithm>

bool Director::appendKeysForInsertion(int startKey, int count)
{
    if (activeLayer < 0 || activeLayer >= int(layers.size()))
        return false;
    const auto& current = layers[size_t(activeLayer)].frames;
    int last = current.empty() ? -1 : current.rbegin()->first;
    const int tween = SceneDefaults::defaultInterpolation(settings());
    // Per layer, the keys added, in ascending runs: each run becomes one record.
    std::vector<std::vector<std::pair<int, Frame>>> added(layers.size());
    for (int i = 0; i < count; ++i) {
        const int key = startKey + i;
        if (key <= last)
            continue;
        for (std::size_t l = 0; l < layers.size(); ++l) {
            auto& frames = layers[l].frames;
            // Only a layer that ends before the key gets it: a copy of the last key put inside a
            // longer layer's span would jump that layer to its end pose there, and a copy must
            // never overwrite a key.
            if (frames.empty() || key <= frames.rbegin()->first)
                continue;
            Frame copy = frames.rbegin()->second;
            copy.tweenType = tween;
            frames[key] = copy;
            added[l].emplace_back(key, copy);
        }
        last = key;
    }
    std::vector<std::tuple<int, std::vector<Frame>, int>> records;
    for (std::size_t l = 0; l < added.size(); ++l) {
        const auto& keys = added[l];
        for (std::size_t i = 0; i < keys.size();) {
            std::size_t j = i + 1;
            while (j < keys.size() && keys[j].first == keys[j - 1].first + 1)
                ++j;
            std::vector<Frame> run;
            for (std::size_t k = i; k < j; ++k)
                run.push_back(keys[k].second);
            records.emplace_back(keys[i].first, std::move(run), int(l));
            i = j;
        }
    }
    if (records.empty())
        return false;
    Undo& undo = Undo::instance();
    for (std::size_t r = 0; r < records.size(); ++r) {
        auto& [start, frames, layer] = records[r];
        undo.insertFramesUndo(start, std::move(frames), layer, 0);
        undo.setUndoPosition(r == 0 ? 3 : 2);
    }
    invalidateSoundTrackCache();
    return true;
}

std::map<int, int> Director::mergeImagesByData(const std::vector<Image>& added)
{
    std::map<int, int> ids;
    for (const Image& image : added) {
        const auto same = std::find_if(images.begin(), images.end(), [&](const Image& scene) {
            return scene.ImageData == image.ImageData;
        });
        if (same != images.end()) {
            ids.emplace(image.ImageId, same->ImageId);
            continue;
        }
        const int id = getNextImageId();
        ids.emplace(image.ImageId, id);
        images.push_back(image);
        images.back().ImageId = id;
    }
    return ids;
}
