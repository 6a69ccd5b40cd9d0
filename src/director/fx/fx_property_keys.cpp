// Per-property animation of effect entries: switching a property's animation on and off, its key
// at the playhead, stepping to its keys, and the queries the effect cards' key bars read. The
// three families (scene filters, the current layer's effects, the primary figure's effects) share
// every step; they differ in where the stack and the clips come from.
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/edit/layer_lock.h"
#include "director/fx/fx_stack_edits.h"
#include "director/undo/undo.h"
#include "fx/fx_clips.h"
#include "fx/scene_fx_clip_stack.h"
#include "model/figure_fx_clip_stamping.h"
#include "model/fx_property_catalog.h"

#include <algorithm>

namespace {

// Picks the stack and the clip list an operation works on. Scene uses the clips in sceneKeys;
// Layer and Figure share the active layer's fxClips, which is why searches there must also test a
// clip's scope.
enum class FxFamily { Scene, Layer, Figure };

// True while a clip is being edited or the character workspace is active. Scene and layer switches
// stop on it in toggleAnimated; the Figure family does not ask it.
bool familyGuard(const Director& d)
{
    return d.editingClip || d.characterWorkspaceActive;
}

// familyClips and keepBefore index the layers without a check of their own, so the active layer
// must have passed here first.
bool fxKeyLayerValid(const Director& d)
{
    return d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size());
}

// The first selected figure stands for the selection: with figures 7 and 3 selected in that order,
// only 7's effects are read and keyed. Returns -1 for an empty selection.
int primaryFigure(const Director& d)
{
    return d.selectedFigures.empty() ? -1 : d.selectedFigures.front();
}

// The preconditions that hold for every operation of a family (the guard is checked by each
// operation that respects it).
bool familyReady(const Director& d, FxFamily family)
{
    switch (family) {
    case FxFamily::Scene:
        return true;
    case FxFamily::Layer:
        return fxKeyLayerValid(d);
    case FxFamily::Figure:
        return primaryFigure(d) >= 0 && fxKeyLayerValid(d);
    }
    // Reached only for a value outside the enum.
    return false;
}

// The entry at an index of the family's stack as shown at the playhead, as the fields the clip
// lookup needs and the value reader of its kind.
struct ShownEntry
{
    bool valid = false;
    int type = -1;
    int clipId = -1;
    // Only one of these two is filled, depending on the family; the other keeps its defaults.
    SceneFx scene;
    FigureFx figure;

    FxValue read(FxFamily family, const QString& id) const
    {
        return family == FxFamily::Scene ? readSceneFxProperty(scene, id)
                                         : readFigureFxProperty(figure, id);
    }
};

std::vector<SceneFx> shownSceneStack(const Director& d)
{
    return d.getDisplayPropKeyframe(d.playhead).sceneFx;
}

std::vector<FigureFx> shownFigureStack(const Director& d, FxFamily family)
{
    // Sharing figureFxStackAtPlayhead with applyFigureFxPropertyEdit makes an index mean the same
    // entry in both.
    return family == FxFamily::Layer ? d.getResolvedLayerFxStack(d.playhead, d.activeLayer)
                                     : figureFxStackAtPlayhead(d, primaryFigure(d));
}

// Returns a copy rather than a reference into the Director, so the entry stays usable after keys
// or clips change. It stays invalid for a negative index, an index past the stack (2 in a stack of
// two) or a family that is not ready, and callers test valid before using the rest.
ShownEntry shownEntry(const Director& d, FxFamily family, int index)
{
    ShownEntry entry;
    if (index < 0 || !familyReady(d, family))
        return entry;
    if (family == FxFamily::Scene) {
        const std::vector<SceneFx> stack = shownSceneStack(d);
        if (index >= static_cast<int>(stack.size()))
            return entry;
        entry.scene = stack[static_cast<std::size_t>(index)];
        entry.type = entry.scene.type;
        entry.clipId = entry.scene.clipId;
    } else {
        const std::vector<FigureFx> stack = shownFigureStack(d, family);
        if (index >= static_cast<int>(stack.size()))
            return entry;
        entry.figure = stack[static_cast<std::size_t>(index)];
        entry.type = entry.figure.type;
        entry.clipId = entry.figure.clipId;
    }
    entry.valid = true;
    return entry;
}

// Particles and Light Effects entries keep their values in the scene effect keys, never per
// property.
bool keyedPerProperty(FxFamily family, int type)
{
    return family != FxFamily::Scene || !isSceneFxEmitterType(type);
}

const std::vector<FxClip>& familyClips(const Director& d, FxFamily family)
{
    if (family == FxFamily::Scene)
        return d.sceneKeys.sceneFxClips;
    return d.layers[static_cast<std::size_t>(d.activeLayer)].fxClips;
}

std::vector<FxClip>& familyClips(Director& d, FxFamily family)
{
    // The cast is legal because d came in as non-const; going through the const overload keeps the
    // choice of list in one place.
    return const_cast<std::vector<FxClip>&>(familyClips(static_cast<const Director&>(d), family));
}

FxClipScope familyScope(FxFamily family)
{
    switch (family) {
    case FxFamily::Scene:
        return FxClipScope::Scene;
    case FxFamily::Layer:
        return FxClipScope::Layer;
    // Figure leaves the switch for the shared return at the end.
    case FxFamily::Figure:
        break;
    }
    return FxClipScope::Figure;
}

// The entry's clip: the clip its id names when the family accepts it (figure clips only of the
// primary figure), else the first clip of the family's scope, stack place and type.
const FxClip* entryClip(const Director& d, FxFamily family, int index, const ShownEntry& entry)
{
    const std::vector<FxClip>& clips = familyClips(d, family);
    const int figure = primaryFigure(d);
    // Layer and scene entries accept any clip here. A figure entry must not pick up a clip of
    // another figure, since all figures of the layer keep theirs in the same list.
    auto figureMatches = [&](const FxClip& clip) {
        return family != FxFamily::Figure ||
               (clip.scope == FxClipScope::Figure && clip.figure == figure);
    };
    // An id that names another figure's clip is not an error: the search below then looks for the
    // primary figure's own clip.
    if (const FxClip* byId = findFxClip(clips, entry.clipId); byId && figureMatches(*byId))
        return byId;
    // For an entry at index 1 of type 4, this takes the first clip of the family's scope with
    // stack 1 and type 4. Without the scope test a layer effect could match a figure's clip at the
    // same place.
    for (const FxClip& clip : clips)
        if (clip.scope == familyScope(family) && clip.stack == index && clip.type == entry.type &&
            figureMatches(clip))
            return &clip;
    return nullptr;
}

FxClip* entryClip(Director& d, FxFamily family, int index, const ShownEntry& entry)
{
    return const_cast<FxClip*>(entryClip(static_cast<const Director&>(d), family, index, entry));
}

// Goes from the index to the shown entry, from there to its clip, and last to the property in that
// clip. The result points into the clip list; null covers a bad index, an entry not keyed per
// property, a missing clip and an unknown id alike.
const FxProperty* propertyAt(const Director& d, FxFamily family, int index, const QString& id)
{
    const ShownEntry entry = shownEntry(d, family, index);
    if (!entry.valid || !keyedPerProperty(family, entry.type))
        return nullptr;
    const FxClip* clip = entryClip(d, family, index, entry);
    return clip ? findFxProperty(*clip, id) : nullptr;
}

// Follows the same path as propertyAt but stops at the clip, so it can be true while a given id
// still finds no property.
bool entryUsesPropertyKeys(const Director& d, FxFamily family, int index)
{
    const ShownEntry entry = shownEntry(d, family, index);
    return entry.valid && keyedPerProperty(family, entry.type) &&
           entryClip(d, family, index, entry) != nullptr;
}

// The state an undo record of the family needs from before a change.
struct FamilyBefore
{
    std::vector<FxClip> clips;
    // Kept with the clips because a move can hand out new ids; undo has to bring back both
    // together.
    int nextId = 0;
    std::map<int, LayerFxKeyframe> layerKeys;
    // The scene frames to compare and their state before the change; both stay empty for layers
    // and figures, and when only clip keys change.
    std::vector<int> sceneFrames;
    std::vector<PropKeyframeFrameSnapshot> sceneSnapshots;
    // Three lists in step, one place per key frame whose figure stack was emptied. keepBefore
    // leaves them empty; moveStackIntoClips fills them for the Figure family.
    std::vector<int> frames;
    std::vector<Frame> framesBefore;
    std::vector<Frame> framesAfter;
};

// Must run before the first write, as it copies the state undo returns to. For layers and figures
// it indexes the active layer unchecked, so the entry must have been found valid first.
FamilyBefore keepBefore(const Director& d, FxFamily family, bool withSceneKeys)
{
    FamilyBefore before;
    if (family == FxFamily::Scene) {
        before.clips = d.sceneKeys.sceneFxClips;
        before.nextId = d.sceneKeys.nextSceneFxClipId;
        // Needed only when effects may move out of the scene keys. toggleKey leaves it out, since
        // it changes nothing but keys inside a clip.
        if (withSceneKeys)
            snapshotSceneFxKeyFrames(d.sceneKeys, {}, before.sceneFrames, before.sceneSnapshots);
        return before;
    }
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    before.clips = layer.fxClips;
    before.nextId = layer.nextFxClipId;
    before.layerKeys = layer.layerFxKeyframes;
    return before;
}

void recordFamilyUndo(Director& d, FxFamily family, FamilyBefore before)
{
    Undo& undo = Undo::instance();
    if (family == FxFamily::Scene) {
        PropKeyframeStore& keys = d.sceneKeys;
        // Taken as a step of its own because sceneFrames is moved from in the call below, where
        // the order in which arguments are evaluated is not fixed.
        std::vector<PropKeyframeFrameSnapshot> after =
            snapshotPropKeyFrames(keys, before.sceneFrames);
        undo.addChangedPropKeyframesUndo(
            std::move(before.sceneFrames), std::move(before.sceneSnapshots), std::move(after),
            std::move(before.clips), before.nextId, keys.sceneFxClips, keys.nextSceneFxClipId);
        return;
    }
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    // The figure's stacks moved out of its key frames and the clips they moved into form one
    // step: undoing it must never leave the effects in neither place.
    recordFigureFxEdit(undo, d.activeLayer, std::move(before.frames),
                       std::move(before.framesBefore), std::move(before.framesAfter), true,
                       std::move(before.layerKeys), layer, std::move(before.clips), before.nextId);
}

bool familyChanged(const Director& d, FxFamily family, const FamilyBefore& before)
{
    if (family == FxFamily::Scene)
        return before.clips != d.sceneKeys.sceneFxClips ||
               before.nextId != d.sceneKeys.nextSceneFxClipId ||
               before.sceneSnapshots != snapshotPropKeyFrames(d.sceneKeys, before.sceneFrames);
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    // A non-empty frames list is proof enough of a change, because a frame is listed only when a
    // stack in it was really cleared.
    return !before.frames.empty() || before.clips != layer.fxClips ||
           before.nextId != layer.nextFxClipId || before.layerKeys != layer.layerFxKeyframes;
}

// Runs after the model is changed and the undo record written. The viewer and the properties panel
// are optional, so each is tested before use.
void refreshAfterPropertyKeys(Director& d)
{
    d.invalidateFinalFrameCache();
    d.setSceneDirty();
    if (d.viewer)
        d.viewer->invalidateOnions();
    if (d.properties)
        d.properties->refreshFxPropertyKeyBars();
    d.updateViews(false);
}

// Gives every entry of the family's stack its clip (older projects keep effects in keys), and
// empties the places the effects leave. Returns the entry at the index with its clip id.
ShownEntry moveStackIntoClips(Director& d, FxFamily family, int index, FamilyBefore& before)
{
    ShownEntry entry;
    if (family == FxFamily::Scene) {
        // The shown stack is copied before the move, because emptying the old places would
        // otherwise take away the values still to be moved. The index is not checked again: the
        // caller found it valid in the same stack just before.
        std::vector<SceneFx> stack = shownSceneStack(d);
        moveSceneFiltersIntoClips(d, stack);
        entry.scene = stack[static_cast<std::size_t>(index)];
        entry.type = entry.scene.type;
        entry.clipId = entry.scene.clipId;
    } else {
        std::vector<FigureFx> stack = shownFigureStack(d, family);
        Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
        if (family == FxFamily::Layer) {
            // Stamping writes the clip ids into the copied stack and updates the layer's clip list
            // and id counter through the references. Only then may the layer keys lose their
            // stacks.
            stampLayerFxClipIds(stack, layer.fxClips, layer.nextFxClipId, d.activeLayer, true);
            for (auto& [frame, key] : layer.layerFxKeyframes)
                key.fxStack.clear();
        } else {
            const int figure = primaryFigure(d);
            stampFigureFxClipIds(stack, layer.fxClips, layer.nextFxClipId, d.activeLayer, figure,
                                 true);
            // Fills the three frame lists of before, so the emptied key frames end up in the same
            // undo step as the new clips.
            clearFigureFxFromLayerKeys(layer, figure, before.frames, before.framesBefore,
                                       before.framesAfter);
        }
        entry.figure = stack[static_cast<std::size_t>(index)];
        entry.type = entry.figure.type;
        entry.clipId = entry.figure.clipId;
    }
    entry.valid = true;
    return entry;
}

// Switches a property between one fixed value and keys. The entry is checked first, then the old
// state is kept, the stack moved into clips, the clip seeded and the property switched; record and
// refresh come last.
void toggleAnimated(Director& d, FxFamily family, int index, const QString& id)
{
    if (family != FxFamily::Figure && familyGuard(d))
        return;
    const ShownEntry shown = shownEntry(d, family, index);
    // The lock is asked last, so only an otherwise valid edit gets as far as being refused. Scene
    // filters belong to no layer and skip it.
    if (!shown.valid || !keyedPerProperty(family, shown.type) ||
        (family != FxFamily::Scene && refuseLockedLayerEdit(d, d.activeLayer)))
        return;
    FamilyBefore before = keepBefore(d, family, true);
    const ShownEntry entry = moveStackIntoClips(d, family, index, before);
    // Looked up by id only after the move, since adding clips can reallocate the list and leave an
    // earlier pointer dangling.
    FxClip* clip = findFxClip(familyClips(d, family), entry.clipId);
    auto recordMoveOnly = [&] {
        // The move into clips (and the seeding) stays even when there is nothing to key; it still
        // gets its record, or undo could never bring back the keys the effects left.
        if (familyChanged(d, family, before))
            recordFamilyUndo(d, family, std::move(before));
    };
    if (!clip) {
        recordMoveOnly();
        return;
    }
    // Fills the clip's properties from the shown values before the id is looked up, as a clip that
    // has just been made may not hold them yet.
    if (family == FxFamily::Scene)
        seedSceneFxProperties(*clip, entry.scene);
    else
        seedFigureFxProperties(*clip, entry.figure);
    FxProperty* property = findFxProperty(*clip, id);
    if (!property) {
        recordMoveOnly();
        return;
    }
    if (property->animated) {
        // The value has to be read while the keys still exist. The property then keeps the
        // playhead's value on every frame, so the picture at the playhead does not jump.
        property->staticValue = fxPropertyValueAt(*property, d.playhead);
        property->keys.clear();
        property->animated = false;
    } else {
        // The first key takes the value shown at the playhead, so switching animation on does not
        // change what that frame shows.
        setFxPropertyKey(*property, d.playhead, entry.read(family, id), 1);
    }
    recordFamilyUndo(d, family, std::move(before));
    refreshAfterPropertyKeys(d);
}

// Adds or removes the key at the playhead of a property that is already animated; anything else
// goes to toggleAnimated.
void toggleKey(Director& d, FxFamily family, int index, const QString& id)
{
    if (family == FxFamily::Scene && familyGuard(d))
        return;
    const ShownEntry shown = shownEntry(d, family, index);
    if (!shown.valid || (family != FxFamily::Scene && refuseLockedLayerEdit(d, d.activeLayer)))
        return;
    FxClip* clip =
        keyedPerProperty(family, shown.type) ? entryClip(d, family, index, shown) : nullptr;
    FxProperty* property = clip ? findFxProperty(*clip, id) : nullptr;
    // This also covers an entry that has no clip yet. toggleAnimated makes the clip and sets the
    // first key, so one click on the key button is enough to start animating.
    if (!property || !property->animated) {
        toggleAnimated(d, family, index, id);
        return;
    }
    // Copies only, so the property pointer found above still holds for the change below.
    FamilyBefore before = keepBefore(d, family, false);
    // With a key at frame 12, a playhead on 12 removes it, while a playhead on 13 adds a second
    // key with the value shown there.
    if (!removeFxPropertyKey(*property, d.playhead))
        setFxPropertyKey(*property, d.playhead, shown.read(family, id), 1);
    recordFamilyUndo(d, family, std::move(before));
    refreshAfterPropertyKeys(d);
}

// Relies on the keys being in ascending frame order. With keys at 0, 10 and 20 and the playhead on
// 10, direction -1 goes to 0 and 1 goes to 20; a key under the playhead is skipped both ways.
void gotoKey(Director& d, const FxProperty* property, int direction)
{
    if (!property)
        return;
    // Stays -1 when there is no key on that side, and the playhead then does not move. Frame 0 is
    // a valid target.
    int target = -1;
    if (direction < 0) {
        // Runs through to the end on purpose: each earlier key replaces the last, which leaves the
        // nearest one before the playhead.
        for (const FxValueKey& key : property->keys)
            if (key.f < d.playhead)
                target = key.f;
    } else {
        for (const FxValueKey& key : property->keys)
            if (key.f > d.playhead) {
                target = key.f;
                // The first key past the playhead is the nearest, so going on would overshoot it.
                break;
            }
    }
    if (target >= 0)
        d.setPlayheadAt(target, true, false);
}

} // namespace

void Director::toggleSceneFxPropertyAnimated(int index, const QString& propertyId)
{
    toggleAnimated(*this, FxFamily::Scene, index, propertyId);
}

// Works on the active layer, whichever layer the card was built for.
void Director::toggleLayerFxPropertyAnimated(int index, const QString& propertyId)
{
    toggleAnimated(*this, FxFamily::Layer, index, propertyId);
}

void Director::toggleFigureFxPropertyAnimated(int index, const QString& propertyId)
{
    toggleAnimated(*this, FxFamily::Figure, index, propertyId);
}

void Director::toggleSceneFxPropertyKey(int index, const QString& propertyId)
{
    toggleKey(*this, FxFamily::Scene, index, propertyId);
}

void Director::toggleLayerFxPropertyKey(int index, const QString& propertyId)
{
    toggleKey(*this, FxFamily::Layer, index, propertyId);
}

void Director::toggleFigureFxPropertyKey(int index, const QString& propertyId)
{
    toggleKey(*this, FxFamily::Figure, index, propertyId);
}

// The property is looked up just before use, and gotoKey has finished reading it by the time the
// playhead moves.
void Director::gotoSceneFxPropertyKey(int index, const QString& propertyId, int direction)
{
    gotoKey(*this, sceneFxPropertyAt(index, propertyId), direction);
}

void Director::gotoLayerFxPropertyKey(int index, const QString& propertyId, int direction)
{
    gotoKey(*this, layerFxPropertyAt(index, propertyId), direction);
}

void Director::gotoFigureFxPropertyKey(int index, const QString& propertyId, int direction)
{
    gotoKey(*this, figureFxPropertyAt(index, propertyId), direction);
}

const FxProperty* Director::sceneFxPropertyAt(int index, const QString& propertyId) const
{
    return propertyAt(*this, FxFamily::Scene, index, propertyId);
}

const FxProperty* Director::layerFxPropertyAt(int index, const QString& propertyId) const
{
    return propertyAt(*this, FxFamily::Layer, index, propertyId);
}

const FxProperty* Director::figureFxPropertyAt(int index, const QString& propertyId) const
{
    return propertyAt(*this, FxFamily::Figure, index, propertyId);
}

// False for Particles and Light Effects entries even if a clip could be found for them.
bool Director::sceneFxEntryUsesPropertyKeys(int index) const
{
    return entryUsesPropertyKeys(*this, FxFamily::Scene, index);
}

bool Director::layerFxEntryUsesPropertyKeys(int index) const
{
    return entryUsesPropertyKeys(*this, FxFamily::Layer, index);
}

bool Director::figureFxEntryUsesPropertyKeys(int index) const
{
    return entryUsesPropertyKeys(*this, FxFamily::Figure, index);
}
