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
        key = std::prev(frames.end())->first;
        offset = 0;
    }
    const int sequence = keyframeSeqIndexFromAbs(layer, key);
    int target = previous ? sequence - slot : sequence + slot;
    if (previous && offset > 0)
        target += 1;
    if (target < 0 || target >= static_cast<int>(frames.size()))
        return -1;
    return keyframeAbsFromSeqIndex(layer, target);
}
