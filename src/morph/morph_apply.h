#pragma once

#include "model/morph_channel.h"

#include <cstdint>

class Frame;
class Group;

// Applying a clip instance's morph weights to the drawings its clip shows.

// Resolves the weights against the frame's channels and applies the result in place; false, with
// the frame untouched, when nothing resolved.
bool morphApplyWeightsToFrame(Frame& frame, const MorphWeightMap& weights);
// True when the weights change nothing in the frame: no channel of it would contribute. Costs
// no copy.
bool morphFrameIsAtRest(const Frame& frame, const MorphWeightMap& weights);
// A fingerprint of the weights of the frame's own channels, in channel order; weights of names
// the frame has no channel for take no part.
std::uint64_t morphMatchedWeightSignature(const Frame& frame, const MorphWeightMap& weights);

// What the clip holds at a clip frame (each visible layer's key at or before it, layers in
// order), each key morphed by the weights on its own channels.
Frame morphHeldPose(const Group& clip, int clipFrame, const MorphWeightMap& weights);
