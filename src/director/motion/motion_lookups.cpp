// The driven figure's segments as the Motion panel lists them, the morph channels a segment's clip
// offers, and the key frame a take or a placed library action writes into.
#include "director/core/director.h"
#include "director/motion/motion_queries.h"

#include "model/figure.h"
#include "model/group.h"

#include <algorithm>

std::vector<std::pair<int, QString>> motionSegmentChoices(const Director& d)
{
    std::vector<std::pair<int, QString>> choices;
    const Figure figure = authoredMotionFigure(d);
    for (const Segment& segment : figure.segments)
        if (!segment.polyfillMarker)
            choices.emplace_back(segment.id, segmentMotionName(d, segment));
    return choices;
}

QStringList motionMorphChannels(const Director& d, int segmentId)
{
    QStringList names;
    const Figure figure = authoredMotionFigure(d);
    const int at = figure.getSegmentPosition(segmentId);
    if (at < 0)
        return names;
    const int clipId = figure.segments[std::size_t(at)].segGroupId;
    if (clipId == -1)
        return names;
    const auto clip = std::find_if(d.groups.begin(), d.groups.end(),
                                   [clipId](const Group& g) { return g.id == clipId; });
    if (clip == d.groups.end())
        return names;
    for (const Layer& layer : clip->layers)
        for (const auto& [frame, key] : layer.frames)
            for (const MorphChannel& channel : key.morphChannels)
                if (!names.contains(channel.name))
                    names.append(channel.name);
    return names;
}

namespace {

Frame* exactContentKey(Director& d, int layer, int frame, int figureId)
{
    auto& frames = d.layers[std::size_t(layer)].frames;
    const auto at = frames.find(frame);
    if (at == frames.end() || at->second.clipOnlyChange || !at->second.findFigure(figureId))
        return nullptr;
    return &at->second;
}

} // namespace

namespace {

// The last content key at or before the frame; null when there is none.
const Frame* heldMotionContentKey(const Director& d, int layer, int frame)
{
    const auto& frames = d.layers[std::size_t(layer)].frames;
    for (auto it = frames.upper_bound(frame); it != frames.begin();) {
        --it;
        if (!it->second.clipOnlyChange)
            return &it->second;
    }
    return nullptr;
}

} // namespace

Frame* motionContentKey(Director& d, int layer, int frame, int figureId, const Frame* shownBefore)
{
    // No key can sit before the first frame.
    if (layer < 0 || layer >= int(d.layers.size()) || frame < 0)
        return nullptr;
    if (Frame* key = exactContentKey(d, layer, frame, figureId))
        return key;
    auto& frames = d.layers[std::size_t(layer)].frames;
    const auto at = frames.find(frame);
    if (shownBefore) {
        // A content key without the figure stays as it is.
        const Frame* base = heldMotionContentKey(d, layer, frame);
        if ((at != frames.end() && !at->second.clipOnlyChange) || !base ||
            !shownBefore->findFigure(figureId))
            return nullptr;
        Frame key = *shownBefore;
        key.clipOnlyChange = false;
        key.tweenType = base->tweenType;
        // A change-only key there is folded into the new key.
        if (at != frames.end())
            d.mergeClipOnlyDiamondIntoKeyframe(layer, frame, key);
        frames[frame] = std::move(key);
        d.invalidateFinalFrameCache();
        return exactContentKey(d, layer, frame, figureId);
    }
    if (d.getBaseFrameAndOffset(frame, layer, true).second > 0) {
        // The in-between becomes a key; the take or placement around it records the undo step.
        const int current = d.activeLayer;
        const bool held = d.keyInsertionUndoHeld;
        d.activeLayer = layer;
        d.keyInsertionUndoHeld = true;
        d.insertKeyframeAtTotalFrame(frame);
        d.keyInsertionUndoHeld = held;
        d.activeLayer = current;
        if (Frame* key = exactContentKey(d, layer, frame, figureId))
            return key;
    }
    const Frame heldFrame = motionHeldFrame(d, layer, frame, figureId);
    if (!heldFrame.findFigure(figureId))
        return nullptr;
    Frame& stored = d.layers[std::size_t(layer)].frames[frame];
    stored = heldFrame;
    stored.clipOnlyChange = false;
    d.invalidateFinalFrameCache();
    return exactContentKey(d, layer, frame, figureId);
}
