/*
 * Looks up what is in effect on a timeline row at a frame and copies the row as a value. The frame
 * and effect-key queries share one ordered-map search and turn its end iterator into null. Both
 * copy operations go through copyContent.
 */
#include "model/layer.h"

namespace {
// The entry of an ordered map in effect at `frame`: the last key at or before it.
template <typename Map> auto keyAtOrBefore(Map& map, int frame) -> decltype(map.begin())
{
    // upper_bound gives the first key after the frame, so the entry before it is wanted: with keys
    // 0 and 10, frame 9 finds 10 and steps back to 0.
    auto it = map.upper_bound(frame);
    // Must precede the decrement: with no key at or before the frame there is nothing to step back
    // to.
    if (it == map.begin())
        return map.end();
    return --it;
}

} // namespace

Layer::Layer() = default;

// QObject cannot be copied, so the copy gets a fresh base without the source's parent or
// connections.
Layer::Layer(const Layer& other) : QObject()
{
    copyContent(other);
}

Layer& Layer::operator=(const Layer& other)
{
    if (this != &other)
        copyContent(other);
    return *this;
}

Layer::~Layer() = default;

// A data member added to the class must be added here too, or copies silently keep their old or
// default value.
void Layer::copyContent(const Layer& other)
{
    frames = other.frames;
    layerFxKeyframes = other.layerFxKeyframes;
    fxClips = other.fxClips;
    nextFxClipId = other.nextFxClipId;
    name = other.name;
    visible = other.visible;
    color = other.color;
    locked = other.locked;
    role = other.role;
}

const Frame* Layer::getActiveFrame(int frame) const
{
    const auto it = keyAtOrBefore(frames, frame);
    return it == frames.end() ? nullptr : &it->second;
}

Frame* Layer::getActiveFrame(int frame)
{
    const auto it = keyAtOrBefore(frames, frame);
    return it == frames.end() ? nullptr : &it->second;
}

std::vector<int> Layer::getKeyframePositions() const
{
    std::vector<int> positions;
    positions.reserve(frames.size());
    for (const auto& entry : frames)
        positions.push_back(entry.first);
    return positions;
}

const LayerFxKeyframe* Layer::layerFxKeyframeAtOrBefore(int frame) const
{
    const auto it = keyAtOrBefore(layerFxKeyframes, frame);
    return it == layerFxKeyframes.end() ? nullptr : &it->second;
}

const std::vector<FigureFx>* Layer::layerFxStackAtAbsFrame(int frame) const
{
    const LayerFxKeyframe* key = layerFxKeyframeAtOrBefore(frame);
    // A key with an empty stack ends the effects of earlier keys; the search does not fall back to
    // them.
    if (!key || key->fxStack.empty())
        return nullptr;
    return &key->fxStack;
}
