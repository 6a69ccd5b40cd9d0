#ifndef VK_DIRECTOR_CORE_RESOLVE_CACHES_H
#define VK_DIRECTOR_CORE_RESOLVE_CACHES_H

// The records of the caches the frame resolution and the render-item building fill: resolved
// frames, the clip frames clip instances show and the clip frames built for them, and the brush
// outlines of brush figures.

#include "model/frame.h"

#include <QPainterPath>
#include <QtGlobal>

#include <cstdint>
#include <tuple>
#include <unordered_map>

// A resolved frame with what it is taken to cost.
struct CachedFinalFrame
{
    Frame frame;
    long long bytes = 0;
};

// The clip instance at a key and offset whose clip frame index is remembered.
struct ClipFrameIndexKey
{
    int keyFrame = 0;
    int offset = 0;
    int layer = 0;
    int figureId = 0;
    int segmentId = 0;
    bool operator<(const ClipFrameIndexKey& other) const
    {
        return std::tie(keyFrame, offset, layer, figureId, segmentId) <
               std::tie(other.keyFrame, other.offset, other.layer, other.figureId, other.segmentId);
    }
};

// A clip frame built with morph weights (signature) in a cache generation.
struct ResolvedClipFrameEntry
{
    int clipId = -1;
    int clipFrame = 0;
    quint64 signature = 0;
    quint64 generation = 0;
    quint64 lastUse = 0; // when it was last built or asked for: the least recent makes room
    Frame resolved;
};

// The brush outlines of one figure, with the key of everything they were built from.
struct BrushOutlineCacheEntry
{
    std::uint64_t key = 0;
    std::unordered_map<int, QPainterPath> outlines; // by segment id
};

#endif // VK_DIRECTOR_CORE_RESOLVE_CACHES_H
