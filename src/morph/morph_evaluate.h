#pragma once

#include "model/morph_channel.h"

class Frame;

// Turning slider values into shape changes: one channel evaluated at a value (its stops blended,
// the rest position standing in as an empty stop where no stop sits there), targets blended and
// summed, and a whole weight map resolved against the channels of one drawing.

// The channel's change at a slider value: the empty target without stops; the first or last stop
// at or beyond the ends; a stop's own target within 1e-4 of it; between two stops their blend.
// No extrapolation.
MorphTarget morphEvaluateChannel(const MorphChannel& channel, double value);

// a blended towards b by t (0 gives a, 1 gives b). Records are paired by id, a's first in its
// order, then those only b has; a missing partner counts as zero. Numbers blend linearly, colour
// channels round to whole steps (halves away from zero); the handle mode and the stroke flags
// switch to b's at t >= 0.5, the orders, clip frame and image index at t >= 0.9999.
MorphTarget morphTargetLerp(const MorphTarget& a, const MorphTarget& b, double t);
MorphFigureDelta morphFigureDeltaLerp(const MorphFigureDelta& a, const MorphFigureDelta& b,
                                      double t);
MorphSegmentDelta morphSegmentDeltaLerp(const MorphSegmentDelta& a, const MorphSegmentDelta& b,
                                        double t);
MorphStrokeDelta morphStrokeDeltaLerp(const MorphStrokeDelta& a, const MorphStrokeDelta& b,
                                      double t);
// As long as the longer list, a missing entry counting as zero.
std::vector<MorphCubicDelta> morphCubicDeltasLerp(const std::vector<MorphCubicDelta>& a,
                                                  const std::vector<MorphCubicDelta>& b, double t);
MorphGradientDelta morphGradientDeltaLerp(const MorphGradientDelta& a, const MorphGradientDelta& b,
                                          double t);

// Adds the addend into the running sum at full strength. The weight only arbitrates the discrete
// choices: a choice is taken from the addend when its weight is strictly above the one the sum's
// choice was taken with (the handle mode and the stroke flags also only above 0.5). Kept for
// callers that sum targets of their own; the frame resolution moves its evaluated targets in.
void morphTargetAccumulate(MorphTarget& sum, const MorphTarget& addend, double weight);
// Angles added; the sum grows to the addend's stop count and entries add by index.
void morphGradientDeltaAccumulate(MorphGradientDelta& sum, const MorphGradientDelta& addend);

// The target the weights produce on the frame's channels: each channel whose name the map holds
// and whose value lies off its rest position adds its evaluated change, in channel order.
MorphTarget morphResolveFrameTarget(const Frame& frame, const MorphWeightMap& weights);

// Whether one of the frame's channels would contribute under the weights; no copy is made.
bool morphFrameHasActiveChannel(const Frame& frame, const MorphWeightMap& weights);
