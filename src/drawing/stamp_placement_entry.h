#ifndef VK_DRAWING_STAMP_PLACEMENT_ENTRY_H
#define VK_DRAWING_STAMP_PLACEMENT_ENTRY_H

#include "brushes/stamp_brush_gpu.h"

#include <cstdint>
#include <vector>

// One cached result of placing a stamp brush along a figure, a brush segment or a drawing
// stroke, with the content signatures it was built for.
struct StampPlacementEntry
{
    std::vector<StampPlacement> placements; // expanded by the renderer when it needs them
    std::vector<StampAnchorGpu> anchors;
    StampBrushParamsGpu gpuParams;
    bool paramsPacked = false;
    bool hasAnchors = false; // only an entry with anchors is used
    std::uint64_t useTick = 0;
    std::uint64_t generation = 0;
    std::uint64_t geometrySignature = 0;
    std::uint64_t wobbleSignature = 0;
    std::uint32_t rgba = 0;
    // Changes whenever the stamps change (anchors, placements or the parameter block).
    std::uint64_t contentSignature = 0;
};

// The content signature of an entry as it stands now.
std::uint64_t stampPlacementContentSignature(const StampPlacementEntry& entry);

#endif // VK_DRAWING_STAMP_PLACEMENT_ENTRY_H
