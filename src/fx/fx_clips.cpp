/*
 * Resolves effect clips into the effect stack for a given frame, and edits clip lists and the keys
 * of their properties. Resolution gathers the clips of a layer or figure, sorts them by stack
 * index and id, and turns each into one entry marked as in or out of range. A figure without clips
 * keeps its stored stack and only has clip values laid over it. Several functions return pointers
 * into the caller's list, which hold only until that list is changed.
 */
#include "fx/fx_clips.h"

#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"
#include "model/layer.h"
#include "model/prop_keyframe_store.h"

#include <QLatin1String>

#include <algorithm>
#include <cmath>

namespace {

bool targetsLayer(const FxClip& clip, int layerIndex)
{
    return clip.scope == FxClipScope::Layer &&
           (layerIndex < 0 || clip.layer < 0 || clip.layer == layerIndex);
}

// The id settles ties, so the result does not hang on list position: stack/id pairs 1/5, 0/9 and
// 1/2 sort as 0/9, 1/2, 1/5.
bool sortedClipOrder(const FxClip* a, const FxClip* b)
{
    return a->stack != b->stack ? a->stack < b->stack : a->id < b->id;
}

// One entry of a stack built from clips: a default record of the clip's type with the clip's
// values at the frame.
FigureFx figureFxEntryFromClip(const FxClip& clip, double frame)
{
    FigureFx fx;
    fx.type = clip.type;
    applyFigureFxClipProperties(fx, clip, frame);
    if (fx.type == FigureFxEnergy) {
        const auto find = [&clip](const char* id) -> const FxProperty* {
            for (const FxProperty& property : clip.properties)
                if (property.id == QLatin1String(id))
                    return &property;
            return nullptr;
        };
        // Clips made before the lightning had a colour of its own strike in the charge colour.
        if (!find("auraLightningColor")) {
            // Has to follow the property pass above, because it copies the charge colour already
            // resolved for this frame.
            fx.auraLightningColor = fx.auraColor;
            fx.auraLightningGradient = fx.auraGradient;
        }
        // Older clips key the shot target as two reals.
        if (!find("auraTarget")) {
            // Each axis is looked up by itself, so a clip with just one of the two leaves the
            // other coordinate as it was.
            if (const FxProperty* x = find("auraTargetX"))
                fx.auraTarget.setX(fxPropertyValueAt(*x, frame).v);
            if (const FxProperty* y = find("auraTargetY"))
                fx.auraTarget.setY(fxPropertyValueAt(*y, frame).v);
        }
    }
    // A clip outside its range still yields an entry, so the stack keeps its length and order from
    // frame to frame.
    fx.inRange = fxClipCovers(clip, frame);
    return fx;
}

// Takes the pointer list by value so it can sort it without touching the order of the clips
// themselves.
std::vector<FigureFx> figureFxStackFromClips(std::vector<const FxClip*> ordered, double frame)
{
    std::stable_sort(ordered.begin(), ordered.end(), sortedClipOrder);
    std::vector<FigureFx> stack;
    stack.reserve(ordered.size());
    for (const FxClip* clip : ordered)
        stack.push_back(figureFxEntryFromClip(*clip, frame));
    return stack;
}

// One body serves the const and the mutable overload; Clip is named by the caller because it
// appears only in the result type and cannot be deduced.
template <typename Clip, typename List>
std::vector<Clip*> collectActiveFxClips(List& clips, FxClipScope scope, int frame, int layer,
                                        int figure)
{
    std::vector<Clip*> active;
    for (Clip& clip : clips) {
        if (clip.scope != scope || !clip.enabled || !fxClipCovers(clip, frame))
            continue;
        // A negative figure or layer switches that test off: figure 3 with layer -1 accepts the
        // clips of figure 3 on every layer.
        if (scope == FxClipScope::Figure &&
            ((figure >= 0 && clip.figure != figure) || (layer >= 0 && clip.layer != layer)))
            continue;
        if (scope == FxClipScope::Layer && layer >= 0 && clip.layer != layer)
            continue;
        active.push_back(&clip);
    }
    std::stable_sort(active.begin(), active.end(), sortedClipOrder);
    return active;
}

} // namespace

bool fxClipCovers(const FxClip& clip, double frame)
{
    // With in 5 and out 9, frame 9.6 floors to 9 and is covered, while 4.9 floors to 4 and is not.
    // In 0 with out -1 never ends.
    const double f = std::floor(frame);
    return clip.in <= f && (clip.out < clip.in || clip.out >= f);
}

std::vector<const FxClip*> activeFxClips(const std::vector<FxClip>& clips, FxClipScope scope,
                                         int frame, int layer, int figure)
{
    return collectActiveFxClips<const FxClip>(clips, scope, frame, layer, figure);
}

std::vector<FxClip*> activeFxClips(std::vector<FxClip>& clips, FxClipScope scope, int frame,
                                   int layer, int figure)
{
    return collectActiveFxClips<FxClip>(clips, scope, frame, layer, figure);
}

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
    return figureFxStackFromClips(std::move(ordered), frame);
}

void resolveFigureFxStack(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                          double frame, int figureId)
{
    // Muted clips and clips out of range count too, so a single one is enough to replace the
    // stored stack. A negative id has no figure clips and so takes the overlay path.
    if (!hasFigureFxClips(clips, figureId)) {
        overlayFigureFxClipProperties(stack, clips, figureId, frame);
        return;
    }
    std::vector<const FxClip*> ordered;
    for (const FxClip& clip : clips)
        if (clip.scope == FxClipScope::Figure && clip.figure == figureId)
            ordered.push_back(&clip);
    stack = figureFxStackFromClips(std::move(ordered), frame);
}

void overlayFigureFxClipProperties(std::vector<FigureFx>& stack, const std::vector<FxClip>& clips,
                                   int figureId, double frame)
{
    if (clips.empty() || stack.empty())
        return;
    const FxClipPairing pairing =
        figureId < 0 ? FxClipPairing::LayerOverlay : FxClipPairing::Figure;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        FigureFx& fx = stack[i];
        const int found =
            pairFxClip(clips, pairing, fx.clipId, fx.type, static_cast<int>(i), -1, figureId);
        // An unpaired entry also keeps the inRange flag it came with.
        if (found < 0)
            continue;
        const FxClip& clip = clips[static_cast<std::size_t>(found)];
        applyFigureFxClipProperties(fx, clip, frame);
        fx.inRange = fxClipCovers(clip, frame);
    }
}

bool restoreCoverageMutedFxClipEyes(std::vector<FxClip>& clips)
{
    bool changed = false;
    // A muted clip with in 0 and a negative out is untrimmed and stays muted; in 12 with out -1,
    // or in 0 with out 0, is switched on.
    for (FxClip& clip : clips)
        if (!clip.enabled && (clip.in > 0 || clip.out >= 0)) {
            clip.enabled = true;
            changed = true;
        }
    return changed;
}

void restoreSceneCoverageMutedFxClipEyes(std::vector<Layer>& layers, PropKeyframeStore& keys)
{
    for (Layer& layer : layers)
        restoreCoverageMutedFxClipEyes(layer.fxClips);
    restoreCoverageMutedFxClipEyes(keys.sceneFxClips);
}

void cloneFigureFxClips(std::vector<FxClip>& clips, int& nextId, int fromFigure, int toFigure)
{
    if (fromFigure < 0 || toFigure < 0 || fromFigure == toFigure)
        return;
    // The count is fixed up front so the loop ends before the copies it appends. Access goes by
    // index because a push may reallocate the list.
    const std::size_t count = clips.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (clips[i].scope != FxClipScope::Figure || clips[i].figure != fromFigure)
            continue;
        FxClip copy = clips[i];
        copy.figure = toFigure;
        // The list passed here already holds the earlier copies, so their ids are in view when the
        // next one is taken.
        copy.id = takeFxClipId(clips, nextId);
        clips.push_back(std::move(copy));
    }
}

void eraseOrphanFigureFxClips(std::vector<FxClip>& clips, const std::set<int>& figureIds)
{
    // An empty id set removes every figure clip; layer and scene clips stay in any case.
    std::erase_if(clips, [&](const FxClip& clip) {
        return clip.scope == FxClipScope::Figure && figureIds.count(clip.figure) == 0;
    });
}

void eraseFigureFxClips(std::vector<FxClip>& clips, int figureId)
{
    if (figureId < 0)
        return;
    std::erase_if(clips, [figureId](const FxClip& clip) {
        return clip.scope == FxClipScope::Figure && clip.figure == figureId;
    });
}

void assignFigureScopedClips(std::vector<FxClip>& target, int& nextId,
                             const std::vector<FxClip>& source, int sourceNextId)
{
    // The source must be a different list from the target, as it would be emptied here before
    // being read.
    target.clear();
    for (const FxClip& clip : source)
        if (clip.scope == FxClipScope::Figure)
            target.push_back(clip);
    // The copies keep their ids, so the counter has to come from the source with them; 0 becomes 1
    // and 8 stays 8.
    nextId = std::max(sourceNextId, 1);
}

const FxClip* findFxClipByTypeOccurrence(const std::vector<FxClip>& clips, int fxType,
                                         int occurrence,
                                         const std::function<bool(const FxClip&)>& pass)
{
    if (fxType < 0 || occurrence < 0)
        return nullptr;
    std::vector<const FxClip*> ordered;
    // An empty std::function throws when called, hence the test before it. Muted clips count
    // unless the predicate turns them down.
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

const FxProperty* findFxProperty(const FxClip& clip, const QString& id)
{
    for (const FxProperty& property : clip.properties)
        if (property.id == id)
            return &property;
    return nullptr;
}

FxProperty* findFxProperty(FxClip& clip, const QString& id)
{
    // Casting const away is sound here because the clip came in as non-const.
    return const_cast<FxProperty*>(findFxProperty(static_cast<const FxClip&>(clip), id));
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

// Relies on the keys being in ascending frame order and keeps them so.
bool retimeFxPropertyKey(FxProperty& property, int from, int to)
{
    if (from < 0 || to < 0 || from == to)
        return false;
    auto it = std::find_if(property.keys.begin(), property.keys.end(),
                           [from](const FxValueKey& k) { return k.f == from; });
    if (it == property.keys.end())
        return false;
    // Copied out first, since the erase destroys the key and invalidates the iterator; the target
    // is therefore searched for afterwards.
    FxValueKey moved = *it;
    property.keys.erase(it);
    moved.f = to;
    // With keys at 0, 10 and 20, moving 20 to 5 stops at 10 and inserts before it, giving 0, 5,
    // 10. Moving 10 to 20 finds a key on that very frame and overwrites it, giving 0, 20.
    auto there = std::find_if(property.keys.begin(), property.keys.end(),
                              [to](const FxValueKey& k) { return k.f >= to; });
    if (there != property.keys.end() && there->f == to)
        *there = moved;
    else
        property.keys.insert(there, moved);
    property.animated = true;
    return true;
}
