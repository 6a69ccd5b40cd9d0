#include "fx/fx_clips.h"

#include <algorithm>
#include <cmath>

void shiftFxClipFrames(FxClip& clip, int fromFrame, int delta)
{
    if (delta == 0)
        return;
    if (clip.in >= fromFrame)
        clip.in = std::max(clip.in + delta, 0);
    if (clip.out >= 0 && clip.out >= fromFrame)
        clip.out = std::max(clip.out + delta, 0);

    for (FxProperty& property : clip.properties) {
        if (property.keys.empty())
            continue;
        std::vector<FxValueKey> rebuilt;
        rebuilt.reserve(property.keys.size());
        for (FxValueKey key : property.keys) {
            if (key.f >= fromFrame)
                key.f = std::max(key.f + delta, 0);
            auto it = std::lower_bound(rebuilt.begin(), rebuilt.end(), key.f,
                                       [](const FxValueKey& k, int f) { return k.f < f; });
            if (it != rebuilt.end() && it->f == key.f) {
                it->value = key.value;
                it->tween = key.tween;
            } else {
                rebuilt.insert(it, key);
            }
        }
        property.keys = std::move(rebuilt);
        property.animated = true;
    }
}

namespace {

bool targetsLayer(const FxClip& clip, int layerIndex)
{
    return clip.scope == FxClipScope::Layer &&
           (layerIndex < 0 || clip.layer < 0 || clip.layer == layerIndex);
}

// An out frame before the in frame leaves the clip open to the end.
bool clipCovers(const FxClip& clip, double frame)
{
    return frame >= clip.in && (clip.out < clip.in || frame <= clip.out);
}

const FxClip* clipOfEntry(const FigureFx& fx, const std::vector<FxClip>& clips, int figureId,
                          int stackIndex)
{
    const FxClipScope scope = figureId < 0 ? FxClipScope::Layer : FxClipScope::Figure;
    for (const FxClip& clip : clips) {
        if (fx.clipId >= 0 && clip.id == fx.clipId)
            return &clip;
    }
    for (const FxClip& clip : clips) {
        if (clip.scope == scope && clip.type == fx.type && clip.stack == stackIndex &&
            (figureId < 0 || clip.figure == figureId))
            return &clip;
    }
    return nullptr;
}

} // namespace

bool hasLayerFxClips(const std::vector<FxClip>& clips, int layerIndex)
{
    return std::any_of(clips.begin(), clips.end(),
                       [layerIndex](const FxClip& clip) { return targetsLayer(clip, layerIndex); });
}

std::vector<FigureFx> layerFxStackFromClips(const std::vector<FxClip>& clips, int layerIndex,
                                            double frame)
{
    std::vector<const FxClip*> ordered;
    for (const FxClip& clip : clips) {
        if (targetsLayer(clip, layerIndex))
            ordered.push_back(&clip);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FxClip* a, const FxClip* b) { return a->stack < b->stack; });
    std::vector<FigureFx> stack;
    stack.reserve(ordered.size());
    for (const FxClip* clip : ordered) {
        FigureFx fx;
        fx.type = clip->type;
        fx.enabled = clip->enabled;
        fx.clipId = clip->id;
        stack.push_back(fx);
    }
    overlayFigureFxClipProperties(stack, clips, -1, frame);
    return stack;
}

void overlayFigureFxClipProperties(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                                   int figureId, double frame)
{
    // The keyed property values arrive with the effect clip editor; until then a clip switches
    // its entry on and off by its range.
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const FxClip* clip = clipOfEntry(stack[i], clips, figureId, static_cast<int>(i));
        if (clip)
            stack[i].enabled = clip->enabled && clipCovers(*clip, frame);
    }
}

bool restoreCoverageMutedFxClipEyes(std::vector<FxClip>& clips)
{
    bool changed = false;
    for (FxClip& clip : clips)
        if (!clip.enabled && (clip.in > 0 || clip.out >= 0)) {
            clip.enabled = true;
            changed = true;
        }
    return changed;
}

void cloneFigureFxClips(std::vector<FxClip>& clips, int& nextId, int fromFigure, int toFigure)
{
    const std::size_t count = clips.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (clips[i].scope != FxClipScope::Figure || clips[i].figure != fromFigure)
            continue;
        FxClip copy = clips[i];
        copy.figure = toFigure;
        copy.id = nextId++;
        clips.push_back(std::move(copy));
    }
}

void eraseOrphanFigureFxClips(std::vector<FxClip>& clips, const std::set<int>& figureIds)
{
    std::erase_if(clips, [&](const FxClip& clip) {
        return clip.scope == FxClipScope::Figure && figureIds.count(clip.figure) == 0;
    });
}

FxClip* findFxClip(std::vector<FxClip>& clips, int id)
{
    for (FxClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

const FxClip* findFxClip(const std::vector<FxClip>& clips, int id)
{
    for (const FxClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

const FxClip* findFxClipByTypeOccurrence(const std::vector<FxClip>& clips, int fxType,
                                         int occurrence,
                                         const std::function<bool(const FxClip&)>& pass)
{
    if (fxType < 0 || occurrence < 0)
        return nullptr;
    std::vector<const FxClip*> ordered;
    for (const FxClip& clip : clips)
        if (clip.type == fxType && (!pass || pass(clip)))
            ordered.push_back(&clip);
    std::stable_sort(ordered.begin(), ordered.end(), [](const FxClip* a, const FxClip* b) {
        return a->stack != b->stack ? a->stack < b->stack : a->id < b->id;
    });
    return occurrence < static_cast<int>(ordered.size())
               ? ordered[static_cast<std::size_t>(occurrence)]
               : nullptr;
}

bool removeFxPropertyKey(FxProperty& property, int frame)
{
    auto it = std::find_if(property.keys.begin(), property.keys.end(),
                           [frame](const FxValueKey& k) { return k.f == frame; });
    if (it == property.keys.end())
        return false;
    property.keys.erase(it);
    if (property.keys.empty())
        property.animated = false;
    return true;
}

bool retimeFxPropertyKey(FxProperty& property, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return false;
    auto it = std::find_if(property.keys.begin(), property.keys.end(),
                           [from](const FxValueKey& k) { return k.f == from; });
    if (it == property.keys.end())
        return false;
    FxValueKey moved = *it;
    property.keys.erase(it);
    moved.f = to;
    auto there = std::find_if(property.keys.begin(), property.keys.end(),
                              [to](const FxValueKey& k) { return k.f >= to; });
    if (there != property.keys.end() && there->f == to)
        *there = moved;
    else
        property.keys.insert(there, moved);
    property.animated = true;
    return true;
}
