#include "morph/morph_apply.h"

#include "model/frame.h"
#include "morph/morph_signature.h"

bool morphApplyWeightsToFrame(Frame&, const MorphWeightMap&)
{
    return false;
}

bool morphFrameIsAtRest(const Frame&, const MorphWeightMap&)
{
    return true;
}

std::uint64_t morphMatchedWeightSignature(const Frame&, const MorphWeightMap& weights)
{
    // Without channel matching every weight counts.
    return morphWeightMapSignature(weights);
}
