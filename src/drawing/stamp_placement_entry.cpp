/*
 * Computes a 64-bit signature over what an entry holds to draw: its anchors, its placements and,
 * when packed, its brush parameters. Cache keys and bookkeeping such as geometrySignature, rgba
 * and useTick stay out of it. The result is returned, and storing it in contentSignature is left
 * to the caller.
 */
#include "drawing/stamp_placement_entry.h"

#include "platform/content_signature.h"

#include <algorithm>
#include <bit>

namespace {

std::uint64_t foldStampFloats(std::uint64_t h, const float* values, std::size_t count)
{
    // Bit patterns are folded, not values, so 0.0 and -0.0 count as different.
    for (std::size_t i = 0; i < count; ++i)
        h = signatureFold(h, std::bit_cast<std::uint32_t>(values[i]));
    return h;
}

} // namespace

std::uint64_t stampPlacementContentSignature(const StampPlacementEntry& entry)
{
    std::uint64_t h = 1469598103934665603ULL;
    // The count goes in before the elements, which makes the boundary between anchors and
    // placements part of the signature.
    h = signatureFold(h, entry.anchors.size());
    for (const StampAnchorGpu& a : entry.anchors) {
        const float v[8] = {a.anchorPosX, a.anchorPosY, a.tipDiameter, a.tangentDeg,
                            a.stampIndex, a.subIdx,     a.arcFrac,     a.reserved};
        h = foldStampFloats(h, v, 8);
    }
    h = signatureFold(h, entry.placements.size());
    for (const StampPlacement& p : entry.placements) {
        h = signatureFold(h, std::bit_cast<std::uint64_t>(p.position.x()));
        h = signatureFold(h, std::bit_cast<std::uint64_t>(p.position.y()));
        const float v[9] = {p.size,  p.scaleX, p.scaleY, p.angle, p.red,
                            p.green, p.blue,   p.alpha,  0.0f};
        h = foldStampFloats(h, v, 8);
        // The flips take bits 0 and 1 and the variant starts at bit 8: flipY alone with variant 3
        // gives 2 + 768 = 770.
        h = signatureFold(h, (p.flipX ? 1u : 0u) | (p.flipY ? 2u : 0u) |
                                 (std::uint64_t(p.shapeVariant) << 8));
    }
    h = signatureFold(h, entry.paramsPacked ? 1u : 0u);
    if (entry.paramsPacked) {
        const StampBrushParamsGpu& g = entry.gpuParams;
        const int ints[14] = {g.brushIndex,      g.figureId,        g.rngSeed,
                              g.leafCount,       g.countPerStep,    g.shapeVariantCount,
                              g.paletteSize,     g.hueSteps,        g.lightnessSteps,
                              g.saturationSteps, g.orientationMode, g.scatterSymmetric,
                              g.randomFlipX,     g.randomFlipY};
        for (int v : ints)
            h = signatureFold(h, std::uint32_t(v));
        const float floats[12] = {g.spacing,          g.angleJitter,   g.angleOffset,
                                  g.scaleJitter,      g.hueJitter,     g.lightnessJitter,
                                  g.saturationJitter, g.scatterAmount, g.alphaJitter,
                                  g.aspectRatio,      g.endFade,       g.sizeMultiplier};
        h = foldStampFloats(h, floats, 12);
        h = foldStampFloats(h, g.baseColor.data(), 4);
        // Entries past the used size do not count: a paletteSize of 3 folds 12 floats. The clamps
        // bound the read to 64 palette entries and 32 leaves when a size is out of range.
        h = foldStampFloats(h, g.palette.data(), std::size_t(std::clamp(g.paletteSize, 0, 64)) * 4);
        h = foldStampFloats(h, g.leafData.data(), std::size_t(std::clamp(g.leafCount, 0, 32)) * 6);
    }
    return h;
}
