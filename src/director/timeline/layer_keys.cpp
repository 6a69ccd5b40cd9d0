// The invariants of a layer's key map: the origin key every layer with keys keeps at frame 0,
// density and repacking, and two queries over a layer's keys.
#include "director/core/director.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kLayerOriginAbsFrame = 0;

// Rejects negative indexes too, so a method that takes a negative layer to mean the active one
// must swap it in before this test.
bool keyMapLayerValid(const std::vector<Layer>& layers, int layer)
{
    return layer >= 0 && layer < static_cast<int>(layers.size());
}

} // namespace

// Adds a key at frame 0 when the layer has keys but none there. A layer without keys stays empty,
// and an existing key at 0 is left untouched, so repeated calls are harmless.
void Director::ensureLayerOriginKeyframe(int layer)
{
    if (layer < 0)
        layer = activeLayer;
    if (!keyMapLayerValid(layers, layer))
        return;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty() || frames.count(kLayerOriginAbsFrame) > 0)
        return;
    // Read before the insertion below, after which begin() would be the new key itself. With a
    // first key at 5 the count passed on is 4, for frames 1 to 4; with one at 1 it is 0.
    const int first = frames.begin()->first;
    Frame origin;
    origin.tweenType = defaultEndFrameTweenType();
    frames[kLayerOriginAbsFrame] = origin;
    // The count equals the gap the new key already has, so nothing moves.
    setTweenFrames(kLayerOriginAbsFrame, layer, first < 2 ? 0 : first - 1, false, false);
    updateThumbnail(kLayerOriginAbsFrame);
    invalidateFinalFrameCache();
}

void Director::ensureAllContentLayersOriginKeyframe()
{
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        ensureLayerOriginKeyframe(i);
}

// Blanks the key at frame 0 but keeps it in the map, so the layer still has its origin. Does
// nothing when there is no key at 0.
void Director::clearLayerOriginKeyframeContent(int layer)
{
    if (layer < 0)
        layer = activeLayer;
    if (!keyMapLayerValid(layers, layer))
        return;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.find(kLayerOriginAbsFrame);
    if (it == frames.end())
        return;
    it->second = Frame();
    it->second.tweenType = 0;
    auto next = frames.upper_bound(kLayerOriginAbsFrame);
    // The blank frame gets back the count that leads up to the next key: 5 when that key is at 6,
    // and 0 when it is at 1 or there is none.
    const int count = next == frames.end() ? 0 : (next->first < 2 ? 0 : next->first - 1);
    setTweenFrames(kLayerOriginAbsFrame, layer, count, false, false);
    updateThumbnail(kLayerOriginAbsFrame);
}

// True also for an invalid layer or one without keys, the cases in which ensureLayerOriginKeyframe
// adds nothing.
bool Director::layerHasOriginKeyframe(int layer) const
{
    if (layer < 0)
        layer = activeLayer;
    if (!keyMapLayerValid(layers, layer))
        return true;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    return frames.empty() || frames.count(kLayerOriginAbsFrame) > 0;
}

bool Director::layerKeyframeMapIsDense(int layer) const
{
    if (!keyMapLayerValid(layers, layer))
        return true;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    // These start values make the first expected key -1 + 0 + 1 = 0, so a map that starts later is
    // not dense.
    int prev = -1;
    int prevCount = 0;
    for (const auto& entry : frames) {
        // Each key must follow the previous key's span directly: after a key at 0 with 2 tween
        // frames, only 3 passes.
        if (entry.first != prev + prevCount + 1)
            return false;
        prev = entry.first;
        prevCount = getTweenFrames(prev, layer);
    }
    return true;
}

// Renumbers the keys to 0, 1, 2 and so on in their old order; keys 0, 4, 9 become 0, 1, 2. An
// empty map counts as dense and returns here, so n is at least 1 below and the clamp to n - 1 is
// valid.
void Director::repackLayerKeyframeMapDense(int layer)
{
    if (!keyMapLayerValid(layers, layer) || layerKeyframeMapIsDense(layer))
        return;
    auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    std::vector<int> keys;
    for (const auto& entry : frames)
        keys.push_back(entry.first);
    const int n = static_cast<int>(keys.size());
    // Current and selected frames are remembered as positions, because their frame numbers lose
    // their meaning once the map is rebuilt. A frame that is no key falls back to position 0.
    auto positionOf = [&keys](int frame) {
        auto it = std::find(keys.begin(), keys.end(), frame);
        return it == keys.end() ? 0 : static_cast<int>(std::distance(keys.begin(), it));
    };
    const int currentPosition = positionOf(currentFrame);
    std::vector<int> selectedPositions;
    for (int frame : selectedFrames)
        selectedPositions.push_back(positionOf(frame));

    std::vector<Frame> contents;
    std::vector<QPixmap> pictures;
    for (int key : keys) {
        contents.push_back(frames.at(key));
        auto thumb = thumbnails.find(key);
        // A null picture holds the place of a missing thumbnail, so that both lists stay in step
        // with the keys.
        pictures.push_back(thumb == thumbnails.end() ? QPixmap() : thumb->second);
        if (thumb != thumbnails.end())
            thumbnails.erase(thumb);
    }
    // Put back one after the other: each follows the previous one directly, spans dropped.
    frames.clear();
    for (int i = 0; i < n; ++i) {
        frames[i] = std::move(contents[static_cast<std::size_t>(i)]);
        if (!pictures[static_cast<std::size_t>(i)].isNull())
            thumbnails[i] = pictures[static_cast<std::size_t>(i)];
    }

    currentFrame = keyframeAbsFromSeqIndex(layer, std::min(currentPosition, n - 1));
    selectedFrames.clear();
    for (int position : selectedPositions)
        selectedFrames.push_back(keyframeAbsFromSeqIndex(layer, std::clamp(position, 0, n - 1)));
    if (selectedFrames.empty())
        selectedFrames.push_back(currentFrame);
    invalidateFinalFrameCache();
}

// The last key strictly before the frame, or -1. With keys 0 and 5, frame 5 gives 0 and frame 7
// gives 5.
int Director::keyframeBeforeAbs(int layer, int frame) const
{
    if (!keyMapLayerValid(layers, layer))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    auto it = frames.lower_bound(frame);
    if (it == frames.begin())
        return -1;
    return std::prev(it)->first;
}

bool Director::isLayerAppendKeyframe(int layer, int frame) const
{
    if (!keyMapLayerValid(layers, layer))
        return true;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return true;
    // The last key's tween frames still belong to it: with that key at 8 and 3 tween frames, 11 is
    // inside and 12 is the first frame that appends.
    return frame > frames.rbegin()->first + getTweenFrames(frames.rbegin()->first, layer);
}
