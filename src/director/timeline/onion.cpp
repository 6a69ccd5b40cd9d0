// The onion-skin slots and the drawings the canvas shows as onion skins.
#include "director/core/director.h"

#include <iterator>

bool Director::isOnionSlotEnabled(bool previous, int slot) const
{
    if (slot < 1 || slot > 5)
        return false;
    return (previous ? onionPrevSlotEnabled : onionNextSlotEnabled)[std::size_t(slot - 1)];
}

float Director::getOnionOpacity(bool previous, int slot) const
{
    if (slot < 1 || slot > 5)
        return 0.0f;
    return (previous ? onionPrevOpacity : onionNextOpacity)[std::size_t(slot - 1)];
}

int Director::getOnionDrawingFrame(int frame, int slot, bool previous, int layer) const
{
    if (layer < 0 || layer >= static_cast<int>(layers.size()))
        return -1;
    const auto& frames = layers[static_cast<std::size_t>(layer)].frames;
    if (frames.empty())
        return -1;
    auto [key, offset] = getBaseFrameAndOffset(frame, layer, true);
    if (key == -1) {
        // Past the layer's end: counted as on its last drawing.
        key = getBaseFrameAndOffset(std::prev(frames.end())->first, layer, true).first;
        if (key == -1)
            key = std::prev(frames.end())->first;
        offset = 0;
    }
    // Drawings are counted in content keys: a clip-change diamond only changes what a clip shows
    // on the drawing before it, so it is no drawing of its own. Inside a span the span's own key
    // is the first previous drawing; on a key, the key before it.
    int steps = previous && offset > 0 ? slot - 1 : slot;
    if (steps < 0)
        return -1;
    while (steps-- > 0) {
        const int next =
            previous ? prevContentKeyframeAbs(layer, key) : nextContentKeyframeAbs(layer, key);
        if (next == key)
            return -1;
        key = next;
    }
    return key;
}
