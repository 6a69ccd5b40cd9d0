/*
 * Applies morph weights to a frame and assembles the figures a clip shows at one frame.
 * morphHeldPose picks each visible layer's active key and, if a weight is active on it, morphs a
 * copy through morphApplyWeightsToFrame.
 */
#include "morph/morph_apply.h"

#include "model/frame.h"
#include "model/group.h"
#include "morph/morph_evaluate.h"
#include "morph/morph_signature.h"
#include "morph/morph_target_apply.h"

#include <algorithm>

bool morphFrameIsAtRest(const Frame& frame, const MorphWeightMap& weights)
{
    return !morphFrameHasActiveChannel(frame, weights);
}

bool morphApplyWeightsToFrame(Frame& frame, const MorphWeightMap& weights)
{
    if (morphFrameIsAtRest(frame, weights))
        return false;
    const MorphTarget target = morphResolveFrameTarget(frame, weights);
    // A target can resolve to neither figures nor a figure order; false then tells the caller that
    // the frame was not changed.
    if (target.figures.empty() && !target.figureOrder.value)
        return false;
    morphApplyTarget(frame, target);
    return true;
}

std::uint64_t morphMatchedWeightSignature(const Frame& frame, const MorphWeightMap& weights)
{
    std::uint64_t h = kMorphSignatureStart;
    if (frame.morphChannels.empty() || weights.empty())
        return h;
    // Only weights whose names match a channel of this frame count, so changing an unrelated
    // weight keeps the signature.
    for (const MorphChannel& channel : frame.morphChannels) {
        const auto found = weights.find(channel.name);
        if (found != weights.end())
            h = morphSignatureMix(h, channel.name, found->second);
    }
    return h;
}

Frame morphHeldPose(const Group& clip, int clipFrame, const MorphWeightMap& weights)
{
    Frame held;
    const int at = std::max(clipFrame, 0);
    // Figures are appended layer by layer, so their order follows the clip's layer order.
    for (const Layer& layer : clip.layers) {
        if (!layer.visible)
            continue;
        const Frame* key = layer.getActiveFrame(at);
        if (!key)
            continue;
        // A key at rest gives its figures directly, which avoids copying the whole frame.
        if (weights.empty() || morphFrameIsAtRest(*key, weights)) {
            held.figures.insert(held.figures.end(), key->figures.begin(), key->figures.end());
            continue;
        }
        // The key belongs to the clip, so the weights go onto a copy and the clip's own pose stays
        // as it was.
        Frame morphed(*key);
        morphApplyWeightsToFrame(morphed, weights);
        held.figures.insert(held.figures.end(), morphed.figures.cbegin(), morphed.figures.cend());
    }
    return held;
}
