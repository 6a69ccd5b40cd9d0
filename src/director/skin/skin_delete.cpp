// Deleting the bind host's selected bone, alone (its children hang from its parent) or with the
// bones below it, over the rig scope in one gesture.
#include "director/core/director.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_rest.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace {

// Null when the figure has no segment of that id, which `getSegmentPosition` reports as a negative
// position.
const Segment* deleteSegmentOf(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

// The pointer leads into the figure's own segment list, so it must not be kept across
// `skinRemoveSegments`, which erases from that list; look the segment up again afterwards.
Segment* deleteSegmentOfMutable(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

// Touches only the bone list. The bone segments themselves go through `skinRemoveSegments`, and a
// deletion needs both.
void dropListedBones(Segment& segment, const std::set<int>& ids)
{
    auto& list = segment.skinBones;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&ids](const SkinBone& bone) { return ids.count(bone.id) > 0; }),
               list.end());
}

} // namespace

// The starting segment is not added itself, unless a loop of parents leads back to it.
void skinCollectDescendants(const Figure& figure, int segmentId, std::set<int>& ids)
{
    for (const Segment& segment : figure.segments) {
        if (segment.parent != segmentId || ids.count(segment.id))
            continue;
        ids.insert(segment.id);
        skinCollectDescendants(figure, segment.id, ids);
    }
}

void skinRemoveSegments(Figure& figure, const std::set<int>& ids, const Utilities* utilities)
{
    if (!utilities || ids.empty())
        return;
    // Parents and canvas tips are recorded before any segment changes, because a new location
    // moves the tip of everything that hangs below it.
    std::map<int, int> parents;
    std::map<int, QPointF> tips;
    for (const Segment& segment : std::as_const(figure.segments)) {
        parents[segment.id] = segment.parent;
        tips[segment.id] = utilities->getOffset(figure, segment, false);
    }
    // Locations are stored unscaled, so canvas distances are divided by the figure's scale: a tip
    // 30 units from its new anchor at scale 2 is stored as 15. The floor keeps a zero scale from
    // dividing by zero.
    const double scale = std::max(1e-6, std::abs(figure.scale));
    for (Segment& segment : figure.segments) {
        if (ids.count(segment.id) || segment.parent < 0)
            continue;
        int parent = segment.parent;
        // Climbs past every doomed ancestor. With the chain 1-2-3-4 and ids {2, 3}, segment 4 goes
        // from 3 to 2 to 1. A doomed id that the figure does not hold ends the climb at -1.
        while (parent >= 0 && ids.count(parent)) {
            const auto found = parents.find(parent);
            parent = found == parents.end() ? -1 : found->second;
        }
        // A segment whose parent survives needs no new location, since that parent's tip stays
        // where it was.
        if (parent == segment.parent)
            continue;
        segment.parent = parent;
        const QPointF anchor =
            parent >= 0 && tips.count(parent) ? tips[parent] : QPointF(figure.location);
        segment.setLocation((tips[segment.id] - anchor) / scale);
        segment.setLengthAndAngle();
    }
    erase_if(figure.segments, [&ids](const Segment& segment) { return ids.count(segment.id) > 0; });
}

void Director::skinBindDeleteSelected(bool withDescendants)
{
    if (skinSelectedBoneId < 0 || layers.empty())
        return;
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(skinHostFigureId) : nullptr;
    Segment* host = figure ? deleteSegmentOfMutable(*figure, skinHostSegmentId) : nullptr;
    if (!host)
        return;
    skinEnsureHostBone(*host);
    const Segment* bone = deleteSegmentOf(*figure, skinSelectedBoneId);
    if (!bone)
        return;
    std::set<int> boneIds;
    for (const SkinBone& entry : host->skinBones)
        boneIds.insert(entry.id);

    std::set<int> doomed;
    // The host and a root segment are never doomed themselves, but with `withDescendants` the
    // bones below them still are.
    if (bone->id != skinHostSegmentId && bone->parent >= 0)
        doomed.insert(bone->id);
    if (withDescendants) {
        std::set<int> below;
        skinCollectDescendants(*figure, bone->id, below);
        // Segments below the bone that the host does not list stay in the figure;
        // `skinRemoveSegments` hangs them from the nearest survivor.
        for (int id : below)
            if (boneIds.count(id) && id != skinHostSegmentId)
                doomed.insert(id);
    }
    if (doomed.empty()) {
        emit transientStatusMessage(tr("The image or clip host and root bone cannot be deleted."),
                                    4000);
        return;
    }

    // The selection moves to the nearest surviving ancestor, worked out while the parent chain is
    // still whole. When that ancestor is not one of the host's bones, the host segment is
    // selected.
    int nextSelected = bone->parent;
    while (nextSelected >= 0 && doomed.count(nextSelected)) {
        const Segment* up = deleteSegmentOf(*figure, nextSelected);
        nextSelected = up ? up->parent : -1;
    }
    if (!boneIds.count(nextSelected))
        nextSelected = skinHostSegmentId;

    std::optional<Figure> held;
    const SkinHeldPose heldBefore = skinHeldPose;
    // The held pose counts only if it was taken for this very host, key and layer. It is stamped
    // into a copy, so the layer keeps its rest placement while the removal can also be worked out
    // on the posed tips.
    if (skinHeldPose.active && skinHeldPose.figureId == skinHostFigureId &&
        skinHeldPose.segmentId == skinHostSegmentId && skinHeldPose.frame == currentFrame &&
        skinHeldPose.layer == activeLayer) {
        Frame copy = *frame;
        skinStampHeldPoseInto(copy, skinHeldPose);
        if (const Figure* posed = copy.findFigure(skinHostFigureId))
            held = *posed;
    }

    // Opened before the first edit so that the before side still has the bones. The pointers found
    // above are not used from here on; each key's figure is looked up afresh.
    skinBeginGesture();
    for (const auto& [key, frame] : skinScopeFrames(*this)) {
        Figure* target = frame->findFigureMutable(skinHostFigureId);
        if (!target)
            continue;
        skinRemoveSegments(*target, doomed, utilities);
        // Every segment's list is cleaned, not just the host's, so no other host of the figure
        // keeps an entry for a removed bone.
        for (Segment& segment : target->segments)
            dropListedBones(segment, doomed);
        if (Segment* targetHost = deleteSegmentOfMutable(*target, skinHostSegmentId);
            targetHost && !skinHostHasBoneSegments(*target, *targetHost))
            skinClearBinding(*targetHost);
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
    }
    if (held) {
        // Repeats the removal on the posed copy, so that children given a new parent get locations
        // that keep their posed tips, not their rest tips.
        skinRemoveSegments(*held, doomed, utilities);
        skinHeldPose.segmentLocations.clear();
        for (const Segment& segment : std::as_const(held->segments))
            skinHeldPose.segmentLocations.emplace_back(segment.id, segment.location);
        if (Segment* heldHost = deleteSegmentOfMutable(*held, skinHostSegmentId)) {
            dropListedBones(*heldHost, doomed);
            if (!skinHostHasBoneSegments(*held, *heldHost))
                skinClearBinding(*heldHost);
            // The id list has to match the reduced bone set, or the pose would count as held for a
            // different set and would not be put back.
            skinHeldPose.boneIds = skinHeldBoneIds(*held, *heldHost);
        }
    }
    skinSelectedBoneId = nextSelected;
    selectedSegment = skinHostSegmentId;
    if (!held) {
        skinEndGesture();
        return;
    }
    // The step's before side is the posed figure as it was, bone and all; its after side the
    // updated pose without the bone, which leaving the tool stamps back too. Stamping the updated
    // pose on both sides would hang the old children of the deleted bone from the wrong parents
    // when the step is undone; leaving the after side at rest would make a redo show the rig at
    // rest.
    skinEndGestureStamping(*this, &heldBefore);
}
