#pragma once

#include "model/morph_channel.h"

#include <cstdint>

class Frame;

// Applying morph weights to a frame's figures. Pending: the morph delta engine; until it lands a
// frame has no channels that resolve, so weights change nothing.
// Resolves and applies the weights in place; false when nothing changed.
bool morphApplyWeightsToFrame(Frame& frame, const MorphWeightMap& weights);
// True when the weights change nothing in the frame.
bool morphFrameIsAtRest(const Frame& frame, const MorphWeightMap& weights);
// A fingerprint of the weights of the frame's own channels.
std::uint64_t morphMatchedWeightSignature(const Frame& frame, const MorphWeightMap& weights);
