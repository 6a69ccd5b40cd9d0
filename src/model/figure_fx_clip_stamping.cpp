/*
 * Keeps a list of effect clips in step with an effect stack whose entries refer to their clips by
 * id. The three stamping functions share one walk: it finds a clip through pairFxClip or makes one
 * if allowed, writes the entry's position and type into the clip and the clip's id into the entry,
 * then prunes the target's leftover clips. Stack and clip list are both changed, so they must
 * belong together. The functions that write the enabled flag search by id alone and so depend on
 * ids from an earlier stamping. Stacks, clips and the id counter all belong to the caller.
 */
#include "model/figure_fx_clip_stamping.h"

#include "model/fx_property_catalog.h"

#include <algorithm>
#include <set>

namespace {

bool isClipOf(const FxClip& clip, int figureId)
{
    return clip.scope == FxClipScope::Figure && clip.figure == figureId;
}

// Type and position are not checked here, so an entry keeps its clip after a reorder or a type
// change. The layer case does not compare layer numbers either: a clip still marked layer 2 is
// accepted for an entry now on layer 5, and stamping then writes 5 into it.
bool idMatchAccepted(const FxClip& clip, FxClipPairing pairing, int figure)
{
    switch (pairing) {
    case FxClipPairing::Figure:
        return clip.scope == FxClipScope::Figure && clip.figure == figure;
    case FxClipPairing::Layer:
    case FxClipPairing::LayerOverlay:
        return clip.scope == FxClipScope::Layer;
    case FxClipPairing::SceneFilter:
        return clip.scope == FxClipScope::Scene;
    case FxClipPairing::SceneOverlay:
        return true;
    }
    return false;
}

// Without an id to go by, type and position must both match, and the scope checks are tighter than
// for an id: the layer case wants the same layer or a negative one, and the scene filter case
// refuses emitter clips.
bool fallbackMatches(const FxClip& clip, FxClipPairing pairing, int type, int stackIndex, int layer,
                     int figure)
{
    if (clip.type != type || clip.stack != stackIndex)
        return false;
    switch (pairing) {
    case FxClipPairing::Figure:
        return clip.scope == FxClipScope::Figure && clip.figure == figure;
    case FxClipPairing::Layer:
        return clip.scope == FxClipScope::Layer && (clip.layer < 0 || clip.layer == layer);
    case FxClipPairing::SceneFilter:
        return clip.scope == FxClipScope::Scene && !clip.isSceneEmitter();
    case FxClipPairing::LayerOverlay:
        return clip.scope == FxClipScope::Layer;
    case FxClipPairing::SceneOverlay:
        return clip.scope == FxClipScope::Scene;
    }
    return false;
}

// An `out` of -1 means an open end. Callers pass -1 as layer or figure where the scope has none.
FxClip newClip(int id, FxClipScope scope, int type, bool enabled, int layer, int figure,
               int stackIndex)
{
    FxClip clip;
    clip.id = id;
    clip.scope = scope;
    clip.type = type;
    clip.enabled = enabled;
    clip.layer = layer;
    clip.figure = figure;
    clip.in = 0;
    clip.out = -1;
    clip.stack = stackIndex;
    return clip;
}

// The shared walk of the three stamping cases. `skip` leaves an entry out (scene emitters),
// `make` builds a missing clip, `retarget` points a paired clip at the target, `owned` tells
// which clips the prune may remove.
template <typename Entry, typename Skip, typename Make, typename Retarget, typename Owned>
void stampClipIds(std::vector<Entry>& stack, std::vector<FxClip>& clips, int& nextId,
                  bool createMissing, bool emptyStackPrunes, FxClipPairing pairing, int layer,
                  int figure, Skip skip, Make make, Retarget retarget, Owned owned)
{
    // With no clips and no permission to make them, nothing can pair or be pruned; the entries
    // keep the ids they hold.
    if (!createMissing && clips.empty())
        return;
    std::set<int> used;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        Entry& fx = stack[i];
        if (skip(fx))
            continue;
        // Skipped entries still use up a position: in a scene stack of an emitter followed by a
        // filter, the filter has index 1, not 0.
        const int index = static_cast<int>(i);
        int found = pairFxClip(clips, pairing, fx.clipId, fx.type, index, layer, figure);
        if (found < 0) {
            if (!createMissing)
                continue;
            clips.push_back(make(takeFxClipId(clips, nextId), index, fx));
            found = static_cast<int>(clips.size()) - 1;
        }
        // Take this reference only after the push_back above, which may reallocate the vector and
        // would leave an earlier reference dangling.
        FxClip& clip = clips[static_cast<std::size_t>(found)];
        // The clip is refreshed even when it was found by id, so that its stored position and type
        // stay usable for the fallback search later.
        clip.stack = index;
        clip.type = fx.type;
        retarget(clip);
        fx.clipId = clip.id;
        used.insert(clip.id);
    }
    // If a non-empty stack paired with nothing and nothing may be made, the clips stay, since no
    // entry has shown that the list belongs to this stack. Once an entry pairs with clip 4, an
    // owned clip 9 that no entry uses is removed.
    const bool prune = (emptyStackPrunes && stack.empty()) || createMissing || !used.empty();
    if (!prune)
        return;
    std::erase_if(clips, [&](const FxClip& c) { return owned(c) && used.count(c.id) == 0; });
}

} // namespace

int pairFxClip(const std::vector<FxClip>& clips, FxClipPairing pairing, int clipId, int type,
               int stackIndex, int layer, int figure)
{
    if (clipId >= 0) {
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].id == clipId) {
                if (idMatchAccepted(clips[i], pairing, figure))
                    return static_cast<int>(i);
                // The first clip with this id settles the id search. If its scope does not fit,
                // the entry goes on to the search by type and position.
                break;
            }
        }
    }
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (fallbackMatches(clips[i], pairing, type, stackIndex, layer, figure))
            return static_cast<int>(i);
    return -1;
}

bool hasFigureFxClips(const std::vector<FxClip>& clips, int figureId)
{
    if (figureId < 0)
        return false;
    return std::any_of(clips.begin(), clips.end(),
                       [figureId](const FxClip& c) { return isClipOf(c, figureId); });
}

// Only the figure number changes; ids, layers and positions stay. Entries holding these ids can
// then pair by id only when stamped for `toId`.
void remountFigureFxClips(std::vector<FxClip>& clips, int fromId, int toId)
{
    if (fromId < 0 || toId < 0 || fromId == toId)
        return;
    for (FxClip& clip : clips)
        if (isClipOf(clip, fromId))
            clip.figure = toId;
}

// Builds the clip only: the caller must add it to the list and store its id in the entry, as
// stampClipIds does.
FxClip makeFigureFxClip(int id, int layer, int figure, int stackIndex, const FigureFx& fx)
{
    FxClip clip = newClip(id, FxClipScope::Figure, fx.type, fx.enabled, layer, figure, stackIndex);
    seedFigureFxProperties(clip, fx);
    return clip;
}

FxClip makeLayerFxClip(int id, int layer, int stackIndex, const FigureFx& fx)
{
    FxClip clip = newClip(id, FxClipScope::Layer, fx.type, fx.enabled, layer, -1, stackIndex);
    seedFigureFxProperties(clip, fx);
    return clip;
}

FxClip makeSceneFxClip(int id, int stackIndex, const SceneFx& fx)
{
    FxClip clip = newClip(id, FxClipScope::Scene, fx.type, fx.enabled, -1, -1, stackIndex);
    seedSceneFxProperties(clip, fx);
    return clip;
}

void stampFigureFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                          int layer, int figure, bool createMissing)
{
    // Clips without a figure carry -1, so a negative number cannot name a target.
    if (figure < 0)
        return;
    stampClipIds(
        stack, clips, nextId, createMissing, true, FxClipPairing::Figure, layer, figure,
        [](const FigureFx&) { return false; },
        [&](int id, int index, const FigureFx& fx) {
            return makeFigureFxClip(id, layer, figure, index, fx);
        },
        [&](FxClip& clip) {
            clip.layer = layer;
            clip.figure = figure;
        },
        [&](const FxClip& clip) { return isClipOf(clip, figure); });
}

// A clip with a negative layer serves every layer until an entry pairs with it here; it then takes
// this layer's number and is tied to that layer.
void stampLayerFxClipIds(std::vector<FigureFx>& stack, std::vector<FxClip>& clips, int& nextId,
                         int layer, bool createMissing)
{
    stampClipIds(
        stack, clips, nextId, createMissing, true, FxClipPairing::Layer, layer, -1,
        [](const FigureFx&) { return false; },
        [&](int id, int index, const FigureFx& fx) {
            return makeLayerFxClip(id, layer, index, fx);
        },
        [&](FxClip& clip) { clip.layer = layer; },
        [&](const FxClip& clip) {
            return clip.scope == FxClipScope::Layer && (clip.layer < 0 || clip.layer == layer);
        });
}

// Emitters are skipped, and emitter clips are exempt from the prune. A stack of emitters alone
// pairs nothing, so without `createMissing` it removes no clips.
void stampSceneFxClipIds(std::vector<SceneFx>& stack, std::vector<FxClip>& clips, int& nextId,
                         bool createMissing)
{
    stampClipIds(
        stack, clips, nextId, createMissing, false, FxClipPairing::SceneFilter, -1, -1,
        [](const SceneFx& fx) { return isSceneFxEmitterType(fx.type); },
        [](int id, int index, const SceneFx& fx) { return makeSceneFxClip(id, index, fx); },
        [](FxClip&) {},
        [](const FxClip& clip) {
            return clip.scope == FxClipScope::Scene && !clip.isSceneEmitter();
        });
}

// Stamping copies the enabled flag only into clips it creates, so this is how a later switch
// reaches an existing clip. Entries whose id finds no clip are passed over.
void writeFigureFxClipEnabled(std::vector<FxClip>& clips, const std::vector<FigureFx>& stack)
{
    for (const FigureFx& fx : stack)
        if (FxClip* clip = findFxClip(clips, fx.clipId))
            clip->enabled = fx.enabled;
}

void writeSceneFxClipEnabled(std::vector<FxClip>& clips, const std::vector<SceneFx>& stack)
{
    for (const SceneFx& fx : stack) {
        if (isSceneFxEmitterType(fx.type))
            continue;
        if (FxClip* clip = findFxClip(clips, fx.clipId))
            clip->enabled = fx.enabled;
    }
}
