/*
 * Keeps a figure's effect stack and its clips in step through two links: the clip id held by each
 * effect and the stack index held by each clip. Stamping repairs both links, and it scans the clip
 * list afresh for each effect.
 */
#include "fx/figure_fx_clip_stamping.h"

#include <algorithm>
#include <set>

namespace {

bool isClipOf(const FxClip& clip, int figureId)
{
    return clip.scope == FxClipScope::Figure && clip.figure == figureId;
}

} // namespace

bool hasFigureFxClips(const std::vector<FxClip>& clips, int figureId)
{
    if (figureId < 0)
        return false;
    return std::any_of(clips.begin(), clips.end(),
                       [figureId](const FxClip& c) { return isClipOf(c, figureId); });
}

void remountFigureFxClips(std::vector<FxClip>& clips, int fromId, int toId)
{
    if (fromId < 0 || toId < 0 || fromId == toId)
        return;
    for (FxClip& clip : clips)
        if (isClipOf(clip, fromId))
            clip.figure = toId;
}

FxClip makeFigureFxClip(int id, int layer, int figure, int stackIndex, const FigureFx& fx)
{
    FxClip clip;
    clip.id = id;
    clip.scope = FxClipScope::Figure;
    clip.type = fx.type;
    clip.enabled = fx.enabled;
    clip.layer = layer;
    clip.figure = figure;
    clip.in = 0;
    clip.out = -1;
    clip.stack = stackIndex;
    // The keyed properties are seeded from the effect by the effect property catalogue, which
    // does not exist yet: until then a new clip starts without properties.
    return clip;
}

void stampFigureFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                          int layer, int figure, bool createMissing)
{
    if (figure < 0)
        return;
    if (!createMissing && clips.empty())
        return;
    std::set<int> used;
    for (size_t i = 0; i < stack.size(); ++i) {
        FigureFx& fx = stack[i];
        const int index = static_cast<int>(i);
        auto it = std::find_if(clips.begin(), clips.end(), [&](const FxClip& c) {
            return c.id == fx.clipId && isClipOf(c, figure);
        });
        // A clip id that finds no clip of this figure falls back to type plus position, so an
        // effect at index 1 takes the figure's clip of its type with stack 1.
        if (it == clips.end())
            it = std::find_if(clips.begin(), clips.end(), [&](const FxClip& c) {
                return isClipOf(c, figure) && c.type == fx.type && c.stack == index;
            });
        if (it == clips.end()) {
            if (!createMissing)
                continue;
            clips.push_back(makeFigureFxClip(nextId++, layer, figure, index, fx));
            // The push may reallocate the list, so the iterator is taken anew.
            it = clips.end() - 1;
        }
        // After a reorder the clips follow their effects: if the effects now hold ids 7 and 4,
        // clip 7 gets stack 0 and clip 4 stack 1. Range, eye and properties stay the clip's own.
        it->stack = index;
        it->type = fx.type;
        it->layer = layer;
        it->figure = figure;
        fx.clipId = it->id;
        used.insert(it->id);
    }
    // A non-empty stack that paired with nothing, with creation off, leaves the clips alone; an
    // empty stack drops all of the figure's clips.
    const bool prune = stack.empty() || createMissing || !used.empty();
    if (!prune)
        return;
    clips.erase(
        std::remove_if(clips.begin(), clips.end(),
                       [&](const FxClip& c) { return isClipOf(c, figure) && !used.count(c.id); }),
        clips.end());
}
