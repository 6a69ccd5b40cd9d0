// Keeping the rigs of one figure's copies on a layer's keyframes consistent: comparing two
// copies' rigs, merging the bones one copy lacks in at rest, and copying the rig of the selected
// host at the playhead to other keyframes.
#include "director/core/director.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_rest.h"

#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "skin/skin_geometry.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Compared with currentTool in skinApplyRigTo. skinSyncBindBar tests the same number as a literal,
// so the two have to change together.
constexpr int kRigBindTool = 20;

// Null when the figure has no such segment. The pointer leads into figure.segments, so it must not
// be used once segments have been added or removed.
const Segment* rigSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

// The writable twin of rigSegment, with the same limit: the code below looks a segment up again
// after addSegment or skinRemoveSegments instead of keeping the old pointer.
Segment* rigSegmentMutable(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

// Position of the first entry with this id, or -1. The index holds for the searched list alone,
// since two copies of a rig may order their bones differently.
int rigEntryIndex(const std::vector<SkinBone>& list, int id)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Places the segments the merge added at rest on the host's picture: the host's own tip first,
// then every added bone, a parent the merge also added before its children.
void placeMergedSegments(const Director& director, Figure& target, int hostId,
                         const std::set<int>& addedSegments, const Utilities* utilities)
{
    Segment* host = rigSegmentMutable(target, hostId);
    if (!utilities || !host || addedSegments.empty())
        return;
    const SkinArtSpace space = skinArtSpaceFor(director, *host);
    const SkinHostMap map = skinHostMapFor(target, *host, space, utilities);
    if (!map.valid)
        return;
    const std::vector<SkinBone> list = host->skinBones;
    // Canvas offsets are divided by this to become segment locations. The floor of 1e-6 keeps a
    // figure scaled to zero from dividing by zero.
    const double scale = std::max(1e-6, std::abs(target.scale));
    // A rest joint is stored relative to the picture; this takes it to art units and then onto the
    // canvas.
    auto world = [&](const QPointF& uv) { return skinHostToWorld(map, skinUvToArt(uv, space)); };
    // The host's tip goes first because child bones are anchored at it: moved later, it would
    // shift bones already placed. An existing rig keeps its posed tip, since skinMergeRig adds the
    // host's id to the set when the list was empty before.
    if (addedSegments.count(hostId))
        if (const int at = rigEntryIndex(list, hostId); at >= 0) {
            const QPointF w = world(list[static_cast<std::size_t>(at)].end);
            host->setLocation((w - skinAnchorOf(target, *host, utilities)) / scale);
            host->setLengthAndAngle();
        }

    // Each pass places the bones whose parents are ready, and the loop ends when a pass places
    // none. With the list [C, B], C a child of B and B a child of the host, the first pass skips C
    // and places B, and the second places C.
    std::set<int> placed;
    bool placedAny = true;
    while (placedAny) {
        placedAny = false;
        for (const SkinBone& entry : list) {
            const int id = entry.id;
            if (id == hostId || !addedSegments.count(id) || placed.count(id))
                continue;
            const Segment* bone = rigSegment(target, id);
            if (!bone)
                continue;
            const int parentId = bone->parent;
            const int k = rigEntryIndex(list, parentId);
            // The wait applies to a parent that this loop will itself place. Without the k test, a
            // bone whose added parent has no list entry would be put off in every pass and stay
            // unplaced.
            if (parentId != hostId && addedSegments.count(parentId) && !placed.count(parentId) &&
                k >= 0)
                continue; // its parent is placed first, in a later pass
            QPointF w = world(entry.end);
            const Segment* parent = parentId >= 0 ? rigSegment(target, parentId) : nullptr;
            if (parent && k >= 0) {
                // Carry the parent's bone on the picture onto the parent segment as it lies.
                const QPointF ps = world(list[static_cast<std::size_t>(k)].start);
                const QPointF pe = world(list[static_cast<std::size_t>(k)].end);
                const QPointF g = skinAnchorOf(target, *parent, utilities);
                const QPointF p = utilities->getOffset(target, *parent, false);
                const QPointF d = pe - ps;
                const QPointF e = p - g;
                const double dd = d.x() * d.x() + d.y() * d.y();
                // A parent bone with practically no rest length gives no direction to turn or
                // scale by, so the child is merely shifted by the distance between the parent's
                // rest start and its present start.
                if (dd < 1e-12) {
                    w += g - ps;
                } else {
                    // a and b are the turn and scale that take the parent's rest vector d onto its
                    // present vector e. For d = (10, 0) and e = (0, 10), a is 0 and b is 1, a
                    // quarter turn. A rest tip 20 along x from ps then lands 20 along y from g, so
                    // the new bone follows a parent that has been posed.
                    const double a = (e.x() * d.x() + e.y() * d.y()) / dd;
                    const double b = (e.y() * d.x() - e.x() * d.y()) / dd;
                    const QPointF v = w - ps;
                    w = g + QPointF(a * v.x() - b * v.y(), a * v.y() + b * v.x());
                }
            }
            Segment* movable = rigSegmentMutable(target, id);
            // The anchor is read here, after the parent has been placed, because a location is the
            // offset from the anchor in unscaled figure units.
            movable->setLocation((w - skinAnchorOf(target, *movable, utilities)) / scale);
            movable->setLengthAndAngle();
            placed.insert(id);
            placedAny = true;
        }
    }
}

} // namespace

// Sorting makes two lists comparable whatever their order. Repeated ids are kept, so a list naming
// a bone twice differs from one naming it once.
std::vector<int> skinSortedBoneIds(const Segment& segment)
{
    std::vector<int> ids;
    ids.reserve(segment.skinBones.size());
    for (const SkinBone& bone : segment.skinBones)
        ids.push_back(bone.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Compares which bones are bound, not their rest joints or the solver settings. A host that b
// lacks is passed over and does not count as a difference.
bool Director::skinRigsDiffer(const Figure& a, const Figure& b) const
{
    for (const Segment& own : a.segments) {
        if (!isSkinHostSegment(own))
            continue;
        const Segment* other = rigSegment(b, own.id);
        if (!other || (own.skinBones.empty() && other->skinBones.empty()))
            continue;
        if (skinSortedBoneIds(own) != skinSortedBoneIds(*other))
            return true;
    }
    return false;
}

// Every host of the target gains the source's bones it lacks, placed at rest on its picture.
bool Director::skinMergeRigAtRest(Figure& target, const Figure& source) const
{
    // The host id of -1 lifts the filter, so each bound host of the source is merged.
    return skinMergeRig(*this, target, source, -1, utilities);
}

// Purely additive: entries the target already has keep their own rest joints, and its extra bones
// stay. Returns true when at least one host gained an entry.
bool skinMergeRig(const Director& director, Figure& target, const Figure& source, int hostId,
                  const Utilities* utilities)
{
    bool changed = false;
    for (const Segment& from : source.segments) {
        if (!isSkinHostSegment(from) || from.skinBones.empty() ||
            (hostId >= 0 && from.id != hostId))
            continue;
        const Segment* existing = rigSegment(target, from.id);
        if (!existing)
            continue;
        // The merge works on a copy because addSegment may move the target's segments, after which
        // existing can no longer be read.
        std::vector<SkinBone> merged = existing->skinBones;
        const bool wasEmpty = merged.empty();
        std::set<int> seen;
        std::set<int> addedEntries;
        std::set<int> addedSegments;
        bool added = true;
        // Repeated because the list may name a child before its parent. A pass that adds nothing
        // ends the loop, so a bone whose parent never reaches the target is left out.
        while (added) {
            added = false;
            for (const SkinBone& entry : from.skinBones) {
                if (seen.count(entry.id) || rigEntryIndex(merged, entry.id) >= 0)
                    continue;
                // A segment the target already holds just gains a list entry. It is not put in
                // addedSegments, so its pose on this keyframe is left alone.
                if (!rigSegment(target, entry.id)) {
                    const Segment* copy = rigSegment(source, entry.id);
                    if (!copy) {
                        seen.insert(entry.id);
                        continue;
                    }
                    if (copy->parent >= 0 && !rigSegment(target, copy->parent))
                        continue; // a later pass may bring the parent first
                    target.addSegment(*copy);
                    addedSegments.insert(entry.id);
                }
                merged.push_back(entry);
                addedEntries.insert(entry.id);
                seen.insert(entry.id);
                added = true;
            }
        }
        if (addedEntries.empty())
            continue;
        // Looked up afresh, as the segments added above may have moved the host.
        Segment* host = rigSegmentMutable(target, from.id);
        // First binding on this copy. The picture frame is taken from the location now, before
        // placeMergedSegments moves the tip to its rest joint; taken afterwards, it would record
        // the moved tip instead of where the picture lay.
        if (wasEmpty) {
            if (!host->hasPicture) {
                host->picture = host->location;
                host->pictureOrigin = QPointF(0.0, 0.0);
                host->hasPicture = true;
            }
            host->curvedChain = from.curvedChain;
            host->flexiSolver = from.flexiSolver;
            host->meshEdge = std::clamp(from.meshEdge, 10.0, 32.0);
            host->rigidity = from.rigidity;
            addedSegments.insert(host->id);
        }
        // The list has to be stored before the placement, which reads the rest joints from the
        // host.
        host->skinBones = std::move(merged);
        changed = true;
        placeMergedSegments(director, target, from.id, addedSegments, utilities);
    }
    return changed;
}

void Director::skinApplyRigTo(SkinRigScope scope)
{
    if (layers.empty() || !utilities || skinGestureOpen || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    const Frame* current = skinKeyframeAtPlayhead(*this);
    if (!current)
        return;
    int figureId = -1;
    int hostId = -1;
    // The bind tool's own host takes precedence over the selection.
    if (currentTool == kRigBindTool && skinHostFigureId >= 0 && skinHostSegmentId >= 0) {
        figureId = skinHostFigureId;
        hostId = skinHostSegmentId;
    } else if (!selectedFigures.empty()) {
        figureId = selectedFigures.front();
        if (const Figure* figure = current->findFigure(figureId)) {
            const int chosen = selectedSegment;
            if (const Segment* own = rigSegment(*figure, chosen); own && isSkinHostSegment(*own)) {
                hostId = chosen;
            } else {
                for (const Segment& segment : figure->segments) {
                    if (!isSkinHostSegment(segment))
                        continue;
                    // With a segment chosen, the host that lists it as a bone is meant; with none
                    // chosen, the first host that has any bones.
                    const bool binds = chosen >= 0 ? rigEntryIndex(segment.skinBones, chosen) >= 0
                                                   : !segment.skinBones.empty();
                    if (binds) {
                        hostId = segment.id;
                        break;
                    }
                }
            }
        }
    }
    const Figure* found = figureId >= 0 ? current->findFigure(figureId) : nullptr;
    if (figureId < 0 || hostId < 0 || !found || !rigSegment(*found, hostId)) {
        emit transientStatusMessage(tr("Select an image or clip to apply its rig."), 4000);
        return;
    }
    // Held by value, so sourceHost, which points into it, stays valid while the layer's frames are
    // edited.
    const Figure source = *found;
    const Segment& sourceHost = *rigSegment(source, hostId);

    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<int> keys;
    for (const auto& [key, frame] : layer.frames) {
        // The playhead's key is the source and is not rewritten. Skipping frames without the
        // figure is what lets the loop below use findFigureMutable without a null test.
        if (key == currentFrame || !frame.findFigure(figureId))
            continue;
        const bool chosen =
            scope == SkinRigScope::Layer ||
            (scope == SkinRigScope::Following && key > currentFrame) ||
            (scope == SkinRigScope::Selection &&
             std::find(selectedFrames.begin(), selectedFrames.end(), key) != selectedFrames.end());
        if (chosen)
            keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    if (keys.empty()) {
        emit transientStatusMessage(scope == SkinRigScope::Selection
                                        ? tr("Select other frames to apply the rig to.")
                                        : tr("No other frames have this image or clip."),
                                    4000);
        return;
    }

    std::set<int> sourceSegmentIds;
    for (const Segment& segment : source.segments)
        sourceSegmentIds.insert(segment.id);
    // Both lists run parallel to keys: before[i] and after[i] are the two states of the frame at
    // keys[i].
    std::vector<Frame> before;
    std::vector<Frame> after;
    for (int key : keys) {
        Frame& frame = layer.frames.at(key);
        before.push_back(frame);
        Figure* figure = frame.findFigureMutable(figureId);
        if (Segment* target = rigSegmentMutable(*figure, hostId)) {
            // Bones both rigs share are taken from the source's entries, so their rest joints and
            // order become the source's.
            std::vector<SkinBone> kept;
            for (const SkinBone& entry : sourceHost.skinBones)
                if (rigEntryIndex(target->skinBones, entry.id) >= 0)
                    kept.push_back(entry);
            // A bone is deleted when the source figure has no such segment at all. If the target
            // lists 5, 6 and 7, the source rig lists 5 and its figure also holds 6, then 5 is
            // kept, 6 is unbound but stays as a segment, and 7 is removed.
            std::set<int> doomed;
            for (const SkinBone& entry : target->skinBones)
                if (entry.id != hostId && rigEntryIndex(sourceHost.skinBones, entry.id) < 0 &&
                    !sourceSegmentIds.count(entry.id))
                    doomed.insert(entry.id);
            target->skinBones = std::move(kept);
            skinRemoveSegments(*figure, doomed, utilities);
            target = rigSegmentMutable(*figure, hostId);
            if (target) {
                if (sourceHost.skinBones.empty()) {
                    skinClearBinding(*target);
                } else {
                    // With no shared bone the old binding is dropped first, so that the merge
                    // starts from an empty list and treats this as a first binding, resting the
                    // host's tip as well.
                    if (target->skinBones.empty())
                        skinClearBinding(*target);
                    skinMergeRig(*this, *figure, source, hostId, utilities);
                    // The merge may have added segments, so the host is looked up again. Its
                    // settings are copied here because the merge copies them just for a rig that
                    // was empty.
                    target = rigSegmentMutable(*figure, hostId);
                    target->curvedChain = sourceHost.curvedChain;
                    target->flexiSolver = sourceHost.flexiSolver;
                    target->meshEdge = std::clamp(sourceHost.meshEdge, 10.0, 32.0);
                    target->rigidity = sourceHost.rigidity;
                }
            }
        }
        // Rebuilt before the frame is copied into after, so that the recorded state includes the
        // rebuilt items.
        buildRenderItems(frame, activeLayer, figureId, false);
        after.push_back(frame);
        updateThumbnail(key);
    }
    // Counted before keys is moved into the undo record.
    const int count = static_cast<int>(keys.size());
    Undo::instance().addChangedFramesUndo(std::move(keys), std::move(before), std::move(after),
                                          activeLayer, -1, QPointF(), QPointF());
    emit transientStatusMessage(tr("Applied the rig to %n frame(s).", nullptr, count), 4000);
    setSceneDirty();
    updateViews(false);
}
