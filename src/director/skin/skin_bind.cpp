// The bind tool's side of skinning: which image or clip segment is the host being rigged, the
// pose set aside while the rig is edited at rest, the modes the tool arms, the gestures that make
// each rig edit one undo step over the rig scope, and the overlay the canvas draws of the rig.
#include "director/core/director.h"
#include "director/skin/skin_settings.h"

#include "director/skin/skin_bone_edit.h"
#include "director/skin/skin_rest.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"

#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Excluded bones count as listed too, since the included flag is not looked at.
bool listsSkinBone(const Segment& host, int boneId)
{
    return std::any_of(host.skinBones.begin(), host.skinBones.end(),
                       [boneId](const SkinBone& bone) { return bone.id == boneId; });
}

// Gives null for an id the figure does not hold. The result points into the figure's own segment
// list, so callers look the segment up again after steps that may change that list.
const Segment* findBindSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

Segment* findBindSegmentMutable(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

} // namespace

// Accepts the id of a host or of a bone that a host lists, and keeps the id it was given as the
// selected bone. The order matters: another host's held pose goes back first, then this host's
// pose is copied, and only then is the rig put at rest. An id that leads to no host returns false
// before any bind state changes.
bool Director::skinArmHost(int figureId, int segmentId)
{
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return false;
    int hostId = -1;
    // A segment that can be a host itself wins over a host that merely lists it; otherwise the
    // first host in segment order that lists it is taken. With segment 7 listed by host 3, hostId
    // becomes 3 while the selected bone stays 7.
    if (const Segment* own = findBindSegment(*figure, segmentId); own && isSkinHostSegment(*own)) {
        hostId = own->id;
    } else {
        for (const Segment& segment : std::as_const(figure->segments))
            if (isSkinHostSegment(segment) && listsSkinBone(segment, segmentId)) {
                hostId = segment.id;
                break;
            }
    }
    if (hostId < 0) {
        emit transientStatusMessage(tr("Select an image or clip to edit bones."), 4000);
        return false;
    }
    // Only one pose can be held, so a pose of another figure, host, frame or layer is given back
    // before it could be replaced. For the same host on the same key it is kept, because the
    // figure already lies at rest and a new copy would record the rest placement as the pose.
    if (skinHeldPose.active &&
        (skinHeldPose.figureId != figureId || skinHeldPose.segmentId != hostId ||
         skinHeldPose.frame != currentFrame || skinHeldPose.layer != activeLayer)) {
        skinReleaseHeldPose();
        // Releasing may have stamped and rebuilt this very figure, so the pointer is fetched
        // again.
        figure = frame->findFigureMutable(figureId);
        if (!figure)
            return false;
    }
    // Worked out before the ids below are overwritten, as afterwards the old and new host would
    // compare equal.
    const bool hostChanged =
        !skinBindFrozen || figureId != skinHostFigureId || hostId != skinHostSegmentId;
    skinHostFigureId = figureId;
    skinHostSegmentId = hostId;
    skinSelectedBoneId = segmentId;
    selectedFigures = {figureId};
    selectedSegments = {{figureId, hostId}};
    selectedSegment = hostId;

    const Segment* host = findBindSegment(*figure, hostId);
    bool poseTakenNow = false;
    // A host without bones has no pose to set aside, and a pose already held is the one to go back
    // to later.
    if (host && !host->skinBones.empty() && !skinHeldPose.active) {
        SkinHeldPose pose;
        pose.active = true;
        pose.figureId = figureId;
        pose.segmentId = hostId;
        pose.frame = currentFrame;
        pose.layer = activeLayer;
        pose.figureLocation = figure->location;
        pose.hadPicture = host->hasPicture;
        pose.pictureOrigin = host->pictureOrigin;
        // The bone ids are kept with the pose so that a later release or save can tell whether the
        // set of bones has changed since.
        pose.boneIds = skinHeldBoneIds(*figure, *host);
        for (const Segment& segment : std::as_const(figure->segments))
            if (!segment.polyfillMarker)
                pose.segmentLocations.emplace_back(segment.id, segment.location);
        skinHeldPose = std::move(pose);
        poseTakenNow = true;
    }
    if (utilities) {
        // The pose was copied before this call. A host that had no picture frame then has
        // hadPicture false, so stamping the pose later leaves a frame gained here alone.
        skinCommitPictureFrame(*figure);
        if (poseTakenNow && findBindSegment(*figure, hostId)) {
            skinPoseRigAtRest(*this, *figure, hostId, utilities);
            buildRenderItems(*frame, activeLayer, figureId, false);
            invalidateFinalFrameCacheForFrame(currentFrame);
            figure = frame->findFigureMutable(figureId);
        }
        host = figure ? findBindSegment(*figure, hostId) : nullptr;
        // The line is measured only for a new host or after the freeze was cleared, so picking
        // another bone of the same host keeps it. With anchor (100, 50), picture origin (0, -10),
        // picture (80, 0) and scale 2, it runs from (100, 30) to (260, 30).
        if (hostChanged && host) {
            const QPointF anchor = skinAnchorOf(*figure, *host, utilities);
            if (host->hasPicture) {
                skinFreezeStart = anchor + host->pictureOrigin * figure->scale;
                skinFreezeEnd = skinFreezeStart + host->picture * figure->scale;
            } else {
                skinFreezeStart = anchor;
                skinFreezeEnd = utilities->getOffset(*figure, *host, false);
            }
            skinBindFrozen = true;
        }
    }
    // Notes the key the host was armed on. skinFollowBindKey compares the playhead and the active
    // layer with it and does nothing while both still match.
    skinArmedLayer = activeLayer;
    skinArmedFrame = currentFrame;
    host = figure ? findBindSegment(*figure, hostId) : nullptr;
    if (topBar && host) {
        topBar->syncBindChainCurved(host->curvedChain);
        topBar->syncBindSolver(host->flexiSolver);
        topBar->syncBindMeshEdge(host->meshEdge);
    }
    return true;
}

namespace {

// Writes the stored placement into the given keyframe and touches nothing else, so it serves live
// keyframes, undo copies and saved copies alike. Segments that have gone are passed over, and
// segments added since the pose was taken keep their place.
void skinStampHeldPose(Frame& frame, const SkinHeldPose& pose)
{
    Figure* figure = frame.findFigureMutable(pose.figureId);
    if (!figure)
        return;
    figure->setLocation(pose.figureLocation);
    for (const auto& [id, location] : pose.segmentLocations) {
        const int at = figure->getSegmentPosition(id);
        if (at < 0)
            continue;
        Segment& segment = figure->segments[static_cast<std::size_t>(at)];
        segment.setLocation(location);
        // Length and angle are derived from the location, so they are refreshed right after it is
        // set.
        segment.setLengthAndAngle();
    }
    const int hostAt = figure->getSegmentPosition(pose.segmentId);
    // The picture origin goes back only if the host had a picture when the pose was taken and
    // still has one now.
    if (pose.hadPicture && hostAt >= 0) {
        Segment& host = figure->segments[static_cast<std::size_t>(hostAt)];
        if (host.hasPicture)
            host.pictureOrigin = pose.pictureOrigin;
    }
}

} // namespace

void skinStampHeldPoseInto(Frame& frame, const SkinHeldPose& pose)
{
    skinStampHeldPose(frame, pose);
}

namespace {

// True only while a pose is held and the host's bone ids, gathered now, equal those noted when the
// pose was taken. Otherwise the stored locations belong to a different set of bones.
bool skinHeldBonesMatch(const Director& d, const Figure& figure, const Segment& segment)
{
    return d.skinHeldPose.active && skinHeldBoneIds(figure, segment) == d.skinHeldPose.boneIds;
}

} // namespace

void Director::skinReleaseHeldPose()
{
    if (!skinHeldPose.active)
        return;
    // The pose is copied and cleared before any check, so each early return below also ends with
    // no pose held. The clearing must not move after the stamp, or a failed lookup would leave a
    // pose behind for a host that no longer exists.
    const SkinHeldPose pose = skinHeldPose;
    skinHeldPose = SkinHeldPose{};
    if (pose.layer < 0 || pose.layer >= static_cast<int>(layers.size()))
        return;
    Layer& layer = layers[static_cast<std::size_t>(pose.layer)];
    const auto key = layer.frames.find(pose.frame);
    if (key == layer.frames.end())
        return;
    const Figure* figure = key->second.findFigure(pose.figureId);
    const Segment* host = figure ? findBindSegment(*figure, pose.segmentId) : nullptr;
    if (!host)
        return;
    // A bone set changed while the pose was held keeps the rest placement.
    if (skinHeldBoneIds(*figure, *host) != pose.boneIds)
        return;
    skinStampHeldPose(key->second, pose);
    buildRenderItems(key->second, pose.layer, pose.figureId, false);
    invalidateFinalFrameCacheForFrame(pose.frame);
}

// Puts the held pose into the copy that is to be saved, under the same conditions as
// skinReleaseHeldPose. The Director is const here, so the pose stays held, the figure on the
// canvas stays at rest and editing can go on after the save.
void skinStampHeldPoseForSave(const Director& d, std::vector<Layer>& saved)
{
    const SkinHeldPose& pose = d.skinHeldPose;
    if (!pose.active || pose.layer < 0 || pose.layer >= static_cast<int>(saved.size()))
        return;
    Layer& layer = saved[static_cast<std::size_t>(pose.layer)];
    const auto key = layer.frames.find(pose.frame);
    if (key == layer.frames.end())
        return;
    const Figure* figure = key->second.findFigure(pose.figureId);
    const Segment* host = figure ? findBindSegment(*figure, pose.segmentId) : nullptr;
    if (!host || skinHeldBoneIds(*figure, *host) != pose.boneIds)
        return;
    skinStampHeldPose(key->second, pose);
}

void skinCloseBindEdit(Director& d)
{
    // A guide drag is settled before its gesture. If skinEndGuideDrag reports true the gesture
    // becomes an undo step, otherwise its record is dropped; a gesture without a guide drag is
    // ended in the usual way.
    if (d.skinGuideDrag.active) {
        if (d.skinEndGuideDrag())
            d.skinEndGesture();
        else
            d.skinAbandonGesture();
    } else if (d.skinGestureOpen) {
        d.skinEndGesture();
    }
}

void skinFollowBindKey(Director& d)
{
    // Nothing is followed unless tool 20 is current and a host was armed on some key.
    if (d.currentTool != 20 || d.skinHostFigureId < 0 || d.skinArmedFrame < 0)
        return;
    if (d.skinArmedLayer == d.activeLayer && d.skinArmedFrame == d.currentFrame)
        return;
    // Taken first: a refresh on the way here finds the key already followed.
    d.skinArmedLayer = d.activeLayer;
    d.skinArmedFrame = d.currentFrame;
    // The held pose and the frozen picture line belong to the key the host was armed on: that
    // key gets its pose back, and the new key's figure is put at rest before any rig edit maps
    // the pointer through it.
    skinCloseBindEdit(d);
    // The pose is released only after the open edit is closed, because closing still reads it to
    // find the edited keyframe and to stamp the undo record.
    d.skinReleaseHeldPose();
    // The figure and host ids do not change on the way to the new key, so without this skinArmHost
    // would see the same host and keep the line measured on the old one.
    d.skinClearBindFreeze();
    const int figureId = d.skinHostFigureId;
    const int hostId = d.skinHostSegmentId;
    const int boneId = d.skinSelectedBoneId;
    Frame* frame = skinKeyframeAtPlayhead(d);
    const Figure* figure = frame ? frame->findFigure(figureId) : nullptr;
    const Segment* host = figure ? findBindSegment(*figure, hostId) : nullptr;
    // A key without the host keeps it chosen for the settings, and a key holding it again arms
    // it there.
    if (!host || !isSkinHostSegment(*host))
        return;
    // The selected bone is carried over only if the new key has that segment and its host is that
    // segment or lists it. With host 3 and bone 12 selected, a key without segment 12 is armed
    // through 3 instead.
    const bool boneHere = boneId >= 0 && figure->getSegmentPosition(boneId) >= 0 &&
                          (boneId == hostId || listsSkinBone(*host, boneId));
    d.skinArmHost(figureId, boneHere ? boneId : hostId);
}

// Drops the whole session without giving the pose back: the open gesture leaves no undo step, and
// the held pose is discarded rather than stamped. Use skinReleaseHeldPose where the figure has to
// return to its pose.
void skinForgetBindSession(Director& d)
{
    d.skinAbandonGesture();
    d.skinHeldPose = SkinHeldPose{};
    d.skinGuideDrag = SkinGuideDrag{};
    d.skinClearBindFreeze();
    d.skinArmedLayer = -1;
    d.skinArmedFrame = -1;
    d.skinHostFigureId = -1;
    d.skinHostSegmentId = -1;
    d.skinSelectedBoneId = -1;
    d.skinMeshEdgeGestureOwned = false;
    d.skinPaintHoverValid = false;
    d.skinPreviewShown = false;
}

void Director::skinClearBindFreeze()
{
    // Only the flag falls. The two frozen points keep their last values until skinArmHost measures
    // them again, so they mean nothing while the flag is false.
    skinBindFrozen = false;
}

void Director::setSkinBindAddBoneArmed(bool armed)
{
    skinAddBoneArmed = armed;
    // Adding bones and painting rigidity exclude each other, so arming one disarms the other
    // together with what it shows on the canvas. The top bar is then told of the painting state
    // that results.
    if (armed && skinPaintRigidArmed) {
        skinPaintRigidArmed = false;
        skinPaintHoverValid = false;
    }
    if (!armed)
        skinPreviewShown = false;
    if (topBar)
        topBar->syncBindPaintControls(skinPaintRigidArmed, skinPaintFlex, skinPaintRadius);
    updateViews(false);
}

void Director::setSkinBindPaintRigidArmed(bool armed)
{
    skinPaintRigidArmed = armed;
    // The same exclusion from the other side: the bone preview goes with the add mode, as it would
    // otherwise stay drawn with no mode to update it.
    if (armed && skinAddBoneArmed) {
        skinAddBoneArmed = false;
        skinPreviewShown = false;
    }
    if (!armed)
        skinPaintHoverValid = false;
    if (topBar) {
        topBar->syncBindAddBone(skinAddBoneArmed);
        topBar->syncBindPaintControls(armed, skinPaintFlex, skinPaintRadius);
    }
    updateViews(false);
}

void Director::setSkinBindPaintFlex(bool flex)
{
    skinPaintFlex = flex;
}

void Director::setSkinBindPaintRadius(double radius)
{
    // NaN and infinity leave the former radius as it is. Finite values are held within 8 to 160,
    // so 3 becomes 8 and 500 becomes 160, and the views are refreshed only while a hover point is
    // valid.
    if (!std::isfinite(radius))
        return;
    skinPaintRadius = std::clamp(radius, 8.0, 160.0);
    if (skinPaintHoverValid)
        updateViews(false);
}

void Director::skinSetPreview(bool shown, const QPointF& start, const QPointF& end)
{
    skinPreviewShown = shown;
    skinPreviewStart = start;
    skinPreviewEnd = end;
}

// Tells which keyframes a rig edit reaches. With keyframes at 1, 5 and 9 and frames 9, 1 and 4
// selected, a playhead on 9 gives 1 and 9, as 4 has no keyframe. A playhead on 5 lies outside the
// selection and gives 5 alone.
std::vector<int> Director::skinScopeKeys() const
{
    if (layers.empty() || activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return {};
    // Between keys there is no keyframe at the playhead to edit.
    if (!skinKeyframeAtPlayhead(*this))
        return {};
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<int> keys;
    if (std::find(selectedFrames.begin(), selectedFrames.end(), currentFrame) !=
        selectedFrames.end()) {
        for (int key : selectedFrames)
            if (layer.frames.count(key))
                keys.push_back(key);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    } else if (layer.frames.count(currentFrame)) {
        keys.push_back(currentFrame);
    }
    return keys;
}

// Pairs each scope key with its live keyframe in the active layer. The pointers lead into the
// layer, so they hold only while those keyframes stay in it.
std::vector<std::pair<int, Frame*>> skinScopeFrames(Director& d)
{
    std::vector<std::pair<int, Frame*>> frames;
    if (d.layers.empty() || d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return frames;
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    for (int key : d.skinScopeKeys())
        if (const auto found = layer.frames.find(key); found != layer.frames.end())
            frames.emplace_back(key, &found->second);
    return frames;
}

// Leaves out keyframes without the host figure, so the gesture does not copy keyframes whose rig
// it cannot change. Only the figure is checked; a keyframe that lacks just the host segment stays
// in.
std::vector<std::pair<int, Frame*>> skinGestureScopeFrames(Director& d)
{
    std::vector<std::pair<int, Frame*>> frames = skinScopeFrames(d);
    std::erase_if(frames, [&d](const std::pair<int, Frame*>& keyed) {
        return !keyed.second->findFigure(d.skinHostFigureId);
    });
    return frames;
}

namespace {

// Copies the rig of the host on `from` (bones, rigidity, picture frame and settings) onto the
// same host on each of the keyframes.
void skinSpreadRig(Director& d, const Frame* from, int figureId, int hostId,
                   std::vector<SkinBone> bones, const std::vector<std::pair<int, Frame*>>& onto)
{
    const Figure* sourceFigure = from ? from->findFigure(figureId) : nullptr;
    const Segment* sourceHost = sourceFigure ? findBindSegment(*sourceFigure, hostId) : nullptr;
    // Copies: the source's own keyframe is one of the targets.
    const std::vector<std::uint8_t> rigidity =
        sourceHost ? sourceHost->rigidity : std::vector<std::uint8_t>();
    const std::optional<Segment> source =
        sourceHost ? std::optional<Segment>(*sourceHost) : std::nullopt;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    for (const auto& [key, frame] : onto) {
        Figure* figure = frame->findFigureMutable(figureId);
        Segment* target = figure ? findBindSegmentMutable(*figure, hostId) : nullptr;
        if (!target)
            continue;
        // The bones and rigidity of the target are replaced whole, not merged. If the source host
        // was not found, the given bones still arrive and the rigidity becomes empty.
        target->skinBones = bones;
        target->rigidity = rigidity;
        if (source) {
            // A source without a picture frame does not take away the one the target has.
            if (source->hasPicture) {
                target->picture = source->picture;
                target->pictureOrigin = source->pictureOrigin;
                target->hasPicture = true;
            }
            target->curvedChain = source->curvedChain;
            target->flexiSolver = source->flexiSolver;
            // The mesh edge is held within 10 to 32 on its way over, so a source value of 40
            // arrives as 32, on the source's own keyframe as well when it is among the targets.
            target->meshEdge = std::clamp(source->meshEdge, 10.0, 32.0);
        }
        d.buildRenderItems(*frame, d.activeLayer, figureId, false);
    }
}

// Copies the rig of the host at the playhead onto the same host on every keyframe of the rig
// scope.
void skinSpreadRigToScope(Director& d, int figureId, int hostId, std::vector<SkinBone> bones)
{
    // Reads from the keyframe at the playhead, so an edit has to be written to that keyframe's
    // host before this is called.
    skinSpreadRig(d, d.currentKeyframeFrame(), figureId, hostId, std::move(bones),
                  skinScopeFrames(d));
}

// The keyframe the open gesture edits: the playhead's while it is on one of the gesture's keys,
// else the held pose's, else the gesture's only key. Null when none of them tells: the playhead
// moved off a gesture over several keys.
Frame* skinGestureSourceFrame(Director& d)
{
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return nullptr;
    const std::vector<int>& keys = d.skinGestureKeys;
    const auto recorded = [&keys](int key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // With gesture keys 1, 5 and 9, a playhead on 5 gives 5. A playhead on 7 with a pose held on 9
    // in the active layer gives 9. A playhead on 7 with no pose held leaves -1, because three keys
    // give no single answer.
    int key = -1;
    if (recorded(d.currentFrame))
        key = d.currentFrame;
    else if (d.skinHeldPose.active && d.skinHeldPose.layer == d.activeLayer &&
             recorded(d.skinHeldPose.frame))
        key = d.skinHeldPose.frame;
    else if (keys.size() == 1)
        key = keys.front();
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto found = frames.find(key);
    return found == frames.end() ? nullptr : &found->second;
}

// The gesture's keyframes as they are now, in the order it recorded them.
std::vector<std::pair<int, Frame*>> skinGestureFrames(Director& d)
{
    std::vector<std::pair<int, Frame*>> frames;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return frames;
    auto& layer = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    // A recorded key whose keyframe has gone is passed over, so the result can be shorter than the
    // list of keys.
    for (int key : d.skinGestureKeys)
        if (const auto found = layer.find(key); found != layer.end())
            frames.emplace_back(key, &found->second);
    return frames;
}

} // namespace

// Copies the keyframes as they are now, so it has to run before the first change of an edit. A
// call while a gesture is open does nothing, which keeps the earlier before state.
void Director::skinBeginGesture()
{
    if (skinGestureOpen || layers.empty() || skinHostFigureId < 0)
        return;
    skinGestureBefore.clear();
    skinGestureKeys.clear();
    for (const auto& [key, frame] : skinGestureScopeFrames(*this)) {
        skinGestureKeys.push_back(key);
        skinGestureBefore.push_back(*frame);
    }
    // The gesture opens even when no keyframe qualified. Ending it then adds no undo step, since
    // its list of keys is empty.
    skinGestureOpen = true;
    if (topBar)
        topBar->syncBindScope(static_cast<int>(skinScopeKeys().size()));
}

// Closes the gesture in a fixed order: the picture frame is committed, the rig is spread over the
// recorded keys, the after copies are taken, the held pose is stamped into the copies, and the
// undo step is added. Copies taken any earlier would miss the spread rig on redo.
void skinEndGestureStamping(Director& d, const SkinHeldPose* beforePose)
{
    if (!d.skinGestureOpen)
        return;
    // Cleared before the work starts, so a call that comes back here from one of the steps below
    // returns at once.
    d.skinGestureOpen = false;
    // From the gesture's own key onto the keys it recorded only: the playhead may have moved on
    // to keys this record does not hold.
    if (Frame* source = skinGestureSourceFrame(d)) {
        if (Figure* figure = source->findFigureMutable(d.skinHostFigureId)) {
            // A bone bound during the gesture gives its picture its frame inside the record.
            d.skinCommitPictureFrame(*figure);
            const Segment* host = findBindSegment(*figure, d.skinHostSegmentId);
            if (host && !host->skinBones.empty())
                skinSpreadRig(d, source, d.skinHostFigureId, d.skinHostSegmentId, host->skinBones,
                              skinGestureFrames(d));
        }
    }
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    // These are copies, so stamping the pose into them below leaves the live keyframes at rest for
    // further editing.
    std::vector<Frame> after;
    for (int key : d.skinGestureKeys) {
        const auto found = layer.frames.find(key);
        if (found != layer.frames.end())
            after.push_back(found->second);
    }
    // The record keeps the figure posed on the held keyframe, not at the rest shown while editing.
    // The before side takes the pose as it was before the gesture when it is given apart (a
    // deletion changes which bones the pose holds).
    const Frame* current = d.currentKeyframeFrame();
    const Figure* heldFigure = current ? current->findFigure(d.skinHeldPose.figureId) : nullptr;
    const Segment* heldHost =
        heldFigure ? findBindSegment(*heldFigure, d.skinHeldPose.segmentId) : nullptr;
    if (d.skinHeldPose.active && d.skinHeldPose.layer == d.activeLayer && heldHost &&
        skinHeldBonesMatch(d, *heldFigure, *heldHost)) {
        // The keys, the before copies and the after copies share one index, so the place of the
        // held frame among the keys finds both copies. Both get the same pose, unless a separate
        // before pose was handed in.
        for (std::size_t i = 0; i < d.skinGestureKeys.size(); ++i) {
            if (d.skinGestureKeys[i] != d.skinHeldPose.frame)
                continue;
            if (i < d.skinGestureBefore.size() && !beforePose)
                skinStampHeldPose(d.skinGestureBefore[i], d.skinHeldPose);
            if (i < after.size())
                skinStampHeldPose(after[i], d.skinHeldPose);
        }
    }
    // The pose given apart goes only into the before copy of its own frame. The bone ids are not
    // compared here, as that pose may well name bones the gesture has since removed.
    if (beforePose && beforePose->active)
        for (std::size_t i = 0; i < d.skinGestureKeys.size() && i < d.skinGestureBefore.size(); ++i)
            if (d.skinGestureKeys[i] == beforePose->frame)
                skinStampHeldPose(d.skinGestureBefore[i], *beforePose);
    // Before and after are paired by position. If a recorded keyframe has gone, the counts differ
    // and no undo step is added, as the pairs would no longer match.
    if (!d.skinGestureKeys.empty() && after.size() == d.skinGestureBefore.size())
        Undo::instance().addChangedFramesUndo(std::move(d.skinGestureKeys),
                                              std::move(d.skinGestureBefore), std::move(after),
                                              d.activeLayer, -1, QPointF(), QPointF());
    // The lists may have been moved from or left unused, and clearing them gives the next gesture
    // an empty start in both cases.
    d.skinGestureBefore.clear();
    d.skinGestureKeys.clear();
    d.setSceneDirty();
    d.updateViews(false);
}

void Director::skinEndGesture()
{
    skinEndGestureStamping(*this, nullptr);
}

// Drops the record only. Changes already made to the keyframes stay in place and no undo step is
// added for them.
void Director::skinAbandonGesture()
{
    if (!skinGestureOpen)
        return;
    skinGestureOpen = false;
    skinGestureBefore.clear();
    skinGestureKeys.clear();
}

void Director::skinFinalizeBindHost()
{
    Frame* current = skinKeyframeAtPlayhead(*this);
    const Figure* figure = current ? current->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? findBindSegment(*figure, skinHostSegmentId) : nullptr;
    // A host that still has bone segments keeps its binding. One that has neither bones listed nor
    // a picture frame has nothing to clear, so both cases return before a gesture opens and no
    // needless undo step arises.
    if (!host || skinHostHasBoneSegments(*figure, *host))
        return;
    if (host->skinBones.empty() && !host->hasPicture)
        return;
    skinBeginGesture();
    for (const auto& [key, frame] : skinScopeFrames(*this)) {
        Figure* target = frame->findFigureMutable(skinHostFigureId);
        Segment* segment = target ? findBindSegmentMutable(*target, skinHostSegmentId) : nullptr;
        // The test is repeated on each keyframe, because the same host may still have bone
        // segments on another key of the scope.
        if (!segment || skinHostHasBoneSegments(*target, *segment))
            continue;
        skinClearBinding(*segment);
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
    }
    // The selection falls back to the host itself, whose bones are no longer listed.
    skinSelectedBoneId = skinHostSegmentId;
    skinEndGesture();
}

void Director::skinBindPaintHover(const QPointF& point)
{
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    updateViews(false);
}

namespace {

// A canvas point on the host's picture at rest, in UV.
QPointF skinCanvasToUv(const SkinHostMap& map, const SkinArtSpace& space, const QPointF& p)
{
    // Goes from the canvas to the art and from there to UV. The map has to be valid, which callers
    // test before they come here.
    return skinArtToUv(skinHostToArt(map, p), space);
}

int firstEntryOf(const std::vector<SkinBone>& list, int id)
{
    // If an id were listed twice, the first entry would stand for it. An id that is not listed
    // gives -1.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            return static_cast<int>(i);
    return -1;
}

bool uvOnPicture(const QPointF& uv)
{
    // The borders belong to the picture: (1.0, 0.5) is on it and (1.01, 0.5) is not.
    return uv.x() >= 0.0 && uv.x() <= 1.0 && uv.y() >= 0.0 && uv.y() <= 1.0;
}

// The first bone a person draws on a picture takes over from the picture's own full-length bone:
// left bound, that bone would pin the picture's ends where they are while the new bones turn, and
// fold the picture between them. It stays listed (excluded), so a click includes it again. Only a
// host bone still lying on its own picture line gives way, only to a bone on the picture, and only
// while no other bone is bound.
void skinRetireHostBoneFor(const Segment& host, std::vector<SkinBone>& list, const SkinBone& added)
{
    if (!uvOnPicture(added.start) || !uvOnPicture(added.end))
        return;
    const int own = firstEntryOf(list, host.id);
    if (own < 0)
        return;
    // The bone just added is already in the list, so it is left out of this check along with the
    // host's own bone.
    for (const SkinBone& entry : list)
        if (entry.included && entry.id != host.id && entry.id != added.id)
            return;
    SkinBone& hostBone = list[static_cast<std::size_t>(own)];
    // The gap is the sum of both distances in UV, with 0.001 allowed for rounding. A start off by
    // (0.0004, 0.0005) sums to 0.0009 and still counts as lying on the line, while (0.0008,
    // 0.0004) sums to 0.0012 and keeps the host bone bound.
    const QPointF startGap = hostBone.start - host.imageStartPoint;
    const QPointF endGap = hostBone.end - host.imageEndPoint;
    if (std::abs(startGap.x()) + std::abs(startGap.y()) > 0.001 ||
        std::abs(endGap.x()) + std::abs(endGap.y()) > 0.001)
        return;
    hostBone.included = false;
}

} // namespace

// A segment's location is its tip counted from its anchor, before the figure's scale. With the
// anchor at (100, 100), scale 2 and the point at (140, 100), the location becomes (20, 0). The
// anchor is the parent's tip, or the figure's location without a parent, and the lower bound on
// the scale avoids a division by zero.
void skinPlaceSegmentTip(Figure& figure, Segment& segment, const QPointF& point,
                         const Utilities* utilities)
{
    QPointF anchor = figure.location;
    if (utilities && segment.parent >= 0)
        if (const Segment* parent = findBindSegment(figure, segment.parent))
            anchor = utilities->getOffset(figure, *parent, false);
    segment.setLocation((point - anchor) / std::max(std::abs(figure.scale), 1e-6));
    segment.setLengthAndAngle();
}

// One click has three outcomes: another host is armed, a bone already included is just selected,
// and anything else is included or newly bound as one undo step. False means that the clicked
// segment or the host is not on this keyframe, or that arming the other host failed.
bool Director::skinSelectOrInclude(int segmentId)
{
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(skinHostFigureId) : nullptr;
    const Segment* segment = figure ? findBindSegment(*figure, segmentId) : nullptr;
    const Segment* hostNow = figure ? findBindSegment(*figure, skinHostSegmentId) : nullptr;
    if (!segment || !hostNow)
        return false;
    if (isSkinHostSegment(*segment) && segmentId != skinHostSegmentId)
        return skinArmHost(skinHostFigureId, segmentId);
    skinSelectedBoneId = segmentId;
    selectedSegment = segmentId;
    const int listed = firstEntryOf(hostNow->skinBones, segmentId);
    if (listed >= 0 && hostNow->skinBones[static_cast<std::size_t>(listed)].included) {
        updateViews(false);
        return true;
    }
    // The anchor and tip of the clicked segment as it lies now, before the gesture moves anything.
    const QPointF anchor = skinAnchorOf(*figure, *segment, utilities);
    const QPointF tip = utilities ? utilities->getOffset(*figure, *segment, false) : anchor;
    const int parentId = segment->parent;

    // Opened before the first change to the rig, so the before copies hold the bone still excluded
    // or not listed.
    skinBeginGesture();
    frame = currentKeyframeFrame();
    figure = frame->findFigureMutable(skinHostFigureId);
    Segment* host = findBindSegmentMutable(*figure, skinHostSegmentId);
    const SkinArtSpace space = skinArtSpaceFor(*this, *host);
    if (listed >= 0) {
        host->skinBones[static_cast<std::size_t>(listed)].included = true;
    } else {
        // The list is copied after this call, so that writing the copy back further down does not
        // undo what the call did to the bones.
        skinEnsureHostBone(*host);
        std::vector<SkinBone> list = host->skinBones;
        const SkinHostMap map = skinHostMapFor(*figure, *host, space, utilities);
        SkinBone bone;
        bone.id = segmentId;
        // Without a valid map the canvas points cannot be placed on the picture, so the bone takes
        // the host's whole image line instead.
        if (map.valid) {
            bone.start = skinCanvasToUv(map, space, anchor);
            bone.end = skinCanvasToUv(map, space, tip);
        } else {
            bone.start = host->imageStartPoint;
            bone.end = host->imageEndPoint;
        }
        // The new bone starts exactly where its listed parent ends. skinDragJoint moves a child's
        // start along with its parent's tip only while the two lie within 0.001 of each other, so
        // a small gap left here would break the joint.
        if (parentId >= 0)
            if (const int parentEntry = firstEntryOf(list, parentId); parentEntry >= 0)
                bone.start = list[static_cast<std::size_t>(parentEntry)].end;
        bone.included = true;
        bone.strength = 0.0;
        list.push_back(bone);
        skinRetireHostBoneFor(*host, list, bone);
        host->skinBones = std::move(list);
    }
    const std::vector<SkinBone> bones = host->skinBones;
    // The rig is spread from the playhead's keyframe, after which the segments are laid out there
    // from the finished bone list and the render items are rebuilt. Only then does the gesture
    // end, so its after copies contain all of it.
    skinSpreadRigToScope(*this, skinHostFigureId, skinHostSegmentId, bones);
    frame = currentKeyframeFrame();
    figure = frame->findFigureMutable(skinHostFigureId);
    skinPlaceBoneSegments(*figure, skinHostSegmentId, space, utilities);
    buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
    skinEndGesture();
    updateViews(false);
    return true;
}

// Moves one joint and records no undo step itself, so the gesture around the drag has to be opened
// and ended by the caller. The root joint moves the figure's origin; any other drag moves the tip
// of the bone and the starts joined to it.
void Director::skinDragJoint(int boneId, const QPointF& point, bool rootJoint)
{
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(skinHostFigureId) : nullptr;
    Segment* host = figure ? findBindSegmentMutable(*figure, skinHostSegmentId) : nullptr;
    if (!host || !utilities || !findBindSegment(*figure, boneId))
        return;
    skinEnsureHostBone(*host);
    const Segment& bone = *findBindSegment(*figure, boneId);

    // The figure's location moves to the point, and segments without a parent shift back by the
    // same amount so that their tips stay put. With location (100, 100), scale 2 and the point at
    // (120, 100), the offset is (10, 0). A root tip stored as (30, 0) becomes (20, 0) and stays at
    // x = 160 on the canvas.
    if (rootJoint && bone.parent < 0) {
        const QPointF offset = (point - figure->location) / std::max(std::abs(figure->scale), 1e-6);
        figure->setLocation(point);
        for (Segment& segment : figure->segments) {
            if (segment.parent < 0 && !segment.polyfillMarker) {
                segment.setLocation(segment.location - offset);
                segment.setLengthAndAngle();
            }
            if (segment.hasPicture)
                segment.pictureOrigin -= offset;
        }
        host = findBindSegmentMutable(*figure, skinHostSegmentId);
        if (!host)
            return;
        const SkinArtSpace space = skinArtSpaceFor(*this, *host);
        const SkinHostMap map = skinHostMapFor(*figure, *host, space, utilities);
        // All listed bones without a parent share the joint at the figure's location, so their
        // starts on the picture follow it together. With an invalid map the list stays as it was.
        if (map.valid) {
            std::vector<SkinBone> list = host->skinBones;
            const QPointF uv = skinCanvasToUv(map, space, point);
            for (SkinBone& entry : list)
                if (const Segment* s = findBindSegment(*figure, entry.id); s && s->parent < 0)
                    entry.start = uv;
            host->skinBones = std::move(list);
        }
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
        updateViews(true);
        return;
    }

    std::vector<SkinBone> list = host->skinBones;
    const int at = firstEntryOf(list, boneId);
    if (at < 0)
        return;
    const SkinArtSpace space = skinArtSpaceFor(*this, *host);
    const SkinHostMap map = skinHostMapFor(*figure, *host, space, utilities);
    if (!map.valid)
        return;
    // The old end is kept because it decides which bones hang on this joint. With the tip going
    // from (0.5, 0.5) to (0.6, 0.5), a child that starts at (0.5, 0.5) follows, while a child that
    // starts at (0.7, 0.5) was detached and stays.
    const QPointF old = list[static_cast<std::size_t>(at)].end;
    const QPointF moved = skinCanvasToUv(map, space, point);
    list[static_cast<std::size_t>(at)].end = moved;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (static_cast<int>(i) == at)
            continue;
        const Segment* child = findBindSegment(*figure, list[i].id);
        const QPointF gap = list[i].start - old;
        if (child && child->parent == boneId && std::abs(gap.x()) + std::abs(gap.y()) < 0.001)
            list[i].start = moved;
    }
    // The bone list is written before the segments are placed, since skinPlaceBoneSegments is
    // handed the figure and finds the bones there. Before that, the dragged segment's own tip is
    // put under the pointer.
    host->skinBones = std::move(list);
    skinPlaceSegmentTip(*figure, *findBindSegmentMutable(*figure, boneId), point, utilities);
    if (findBindSegment(*figure, skinHostSegmentId)) {
        skinPlaceBoneSegments(*figure, skinHostSegmentId, space, utilities);
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
        updateViews(true);
    }
}

// Sets how far a bone reaches from the pointer's distance to it. For a bone from (0, 0) to (100,
// 0), the point (50, 30) and a map scale of 2, the foot lies at half length, the gap is 30 and the
// strength becomes 15.
void skinDragInfluence(Director& d, int boneId, const QPointF& point)
{
    const Utilities* utilities = d.utilities;
    Frame* frame = skinKeyframeAtPlayhead(d);
    Figure* figure = frame ? frame->findFigureMutable(d.skinHostFigureId) : nullptr;
    Segment* host = figure ? findBindSegmentMutable(*figure, d.skinHostSegmentId) : nullptr;
    const Segment* bone = figure ? findBindSegment(*figure, boneId) : nullptr;
    if (!host || !bone || !utilities)
        return;
    skinEnsureHostBone(*host);
    std::vector<SkinBone> list = host->skinBones;
    const int at = firstEntryOf(list, boneId);
    if (at < 0)
        return;
    const SkinArtSpace space = skinArtSpaceFor(d, *host);
    const SkinHostMap map = skinHostMapFor(*figure, *host, space, utilities);
    // The distance is divided by the map's scale further down, so a scale near zero ends the drag
    // without a change.
    if (!map.valid || map.scale <= 1e-8)
        return;
    const QPointF a = skinAnchorOf(*figure, *bone, utilities);
    const QPointF e = utilities->getOffset(*figure, *bone, false);
    const QPointF along = e - a;
    const double lengthSquared = QPointF::dotProduct(along, along);
    // Holding t within 0 to 1 measures past the ends from the nearer joint: for the bone above,
    // the point (150, 0) is 50 away and not 0. A bone of no length measures from its anchor.
    const double t =
        lengthSquared > 1e-12
            ? std::clamp(QPointF::dotProduct(point - a, along) / lengthSquared, 0.0, 1.0)
            : 0.0;
    const QPointF gap = point - (a + t * along);
    const double distance = std::hypot(gap.x(), gap.y()) / map.scale;
    // The strength is at least 4 and at most twice the art's extent, with that upper limit never
    // below 32. An extent of 10 would give 20, so 32 applies, which also keeps the limits in order
    // for the clamp.
    const double extent = space.mode == 1 ? space.side : std::max(space.size.x(), space.size.y());
    list[static_cast<std::size_t>(at)].strength =
        std::clamp(distance, 4.0, std::max(2.0 * extent, 32.0));
    host->skinBones = std::move(list);
    d.buildRenderItems(*frame, d.activeLayer, d.skinHostFigureId, false);
    d.updateViews(true);
}

// Adds a segment and the bone entry that binds it. From the end of a bone the new one becomes its
// child; from the start it becomes a sibling with the same parent and the same first joint. It
// opens no gesture, so the caller has to frame it with one for undo.
bool Director::skinCommitAddBone(int boneId, const QPointF& end, bool fromStart)
{
    if (!utilities || layers.empty())
        return false;
    Frame* frame = skinKeyframeAtPlayhead(*this);
    Figure* figure = frame ? frame->findFigureMutable(skinHostFigureId) : nullptr;
    Segment* host = figure ? findBindSegmentMutable(*figure, skinHostSegmentId) : nullptr;
    const Segment* from = figure ? findBindSegment(*figure, boneId) : nullptr;
    if (!host || !from)
        return false;
    const SkinArtSpace space = skinArtSpaceFor(*this, *host);
    const SkinHostMap map = skinHostMapFor(*figure, *host, space, utilities);
    if (!map.valid)
        return false;
    const int parentId = fromStart ? from->parent : boneId;

    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    // The id must be free in every keyframe of the layer, not only in the scope, so that it cannot
    // meet another bone on a key edited later. If the keyframes offer 4, 9 and 6 as their next
    // ids, the new bone gets 9.
    int newId = 1;
    for (const auto& [key, keyFrame] : layer.frames)
        if (const Figure* f = keyFrame.findFigure(skinHostFigureId))
            newId = std::max(newId, utilities->getNextSegmentId(*f));

    skinEnsureHostBone(*host);
    std::vector<SkinBone> list = host->skinBones;
    // The shared joint is needed twice: here in UV for the bone entry, and below on the canvas as
    // the base of the segment. A bone that is not listed lends the matching end of the host's
    // image line.
    QPointF startJoint = fromStart ? host->imageStartPoint : host->imageEndPoint;
    if (const int at = firstEntryOf(list, boneId); at >= 0)
        startJoint = fromStart ? list[static_cast<std::size_t>(at)].start
                               : list[static_cast<std::size_t>(at)].end;
    QPointF base = figure->location;
    if (!fromStart)
        base = utilities->getOffset(*figure, *from, false);
    else if (from->parent >= 0 && findBindSegment(*figure, from->parent))
        base = skinAnchorOf(*figure, *from, utilities);

    Segment added;
    added.id = newId;
    added.parent = parentId;
    added.type = 0;
    added.thickness = 0.0;
    added.setColor(from->getColor());
    // Stored relative to the base and without the figure's scale: a base of (50, 0), an end of
    // (90, 0) and scale 2 give (20, 0).
    added.setLocation((end - base) / std::max(std::abs(figure->scale), 1e-6));
    added.setLengthAndAngle();

    for (const auto& [key, frame] : skinScopeFrames(*this)) {
        Figure* target = frame->findFigureMutable(skinHostFigureId);
        // A keyframe that has the id already is not given it twice, and one without the parent is
        // passed over, as the segment would refer to a parent that does not exist there.
        if (!target || findBindSegment(*target, newId))
            continue;
        if (parentId >= 0 && !findBindSegment(*target, parentId))
            continue;
        target->addSegment(added);
        buildRenderItems(*frame, activeLayer, skinHostFigureId, false);
    }

    // Segments were added to this figure in the loop, so the pointers taken before it are fetched
    // again before use.
    frame = currentKeyframeFrame();
    figure = frame ? frame->findFigureMutable(skinHostFigureId) : nullptr;
    host = figure ? findBindSegmentMutable(*figure, skinHostSegmentId) : nullptr;
    if (!host)
        return false;
    SkinBone bone;
    bone.id = newId;
    bone.start = startJoint;
    bone.end = skinCanvasToUv(map, space, end);
    bone.included = true;
    bone.strength = 0.0;
    list.push_back(bone);
    // Runs on the list with the new bone in it and before the list is written to the host, so all
    // keyframes of the scope receive the host bone's new state too.
    skinRetireHostBoneFor(*host, list, bone);
    host->skinBones = list;
    // The list goes out to the scope first, then the segments on the playhead's keyframe are laid
    // out from it and the render items are built again for the new layout.
    skinSpreadRigToScope(*this, skinHostFigureId, skinHostSegmentId, list);
    figure = currentKeyframeFrame()->findFigureMutable(skinHostFigureId);
    skinPlaceBoneSegments(*figure, skinHostSegmentId, space, utilities);
    buildRenderItems(*currentKeyframeFrame(), activeLayer, skinHostFigureId, false);
    skinSelectedBoneId = newId;
    selectedSegment = newId;
    skinPreviewShown = false;
    updateViews(false);
    return true;
}

namespace {

// What building the bind overlay shares between its steps.
struct SkinOverlayContext
{
    // The pointers are borrowed from the Director for the length of one skinBindOverlay call. The
    // rest poses and live poses must both be complete before the first bone is appended, because
    // skinAppendOverlayBone reads them.
    const Figure* figure = nullptr;
    const Segment* host = nullptr;
    const Utilities* utilities = nullptr;
    SkinArtSpace space;
    double artScale = 1.0;
    int selectedBoneId = -1;
    std::vector<SkinBonePose> restPoses;
    std::vector<SkinBonePose> livePoses;
    std::vector<SkinOverlayBone> out;
};

// The bone at rest on the picture, as the automatic influence sees it; bones of no length on
// the picture have none.
void skinOverlayRestPose(SkinOverlayContext& c, const Segment& bone, double strength)
{
    SkinBonePose pose;
    pose.segmentId = bone.id;
    // The segment's own image line is the fallback for a host with no bones listed; a list entry
    // with the same id takes its place.
    QPointF start = bone.imageStartPoint;
    QPointF end = bone.imageEndPoint;
    for (const SkinBone& entry : c.host->skinBones)
        if (entry.id == bone.id) {
            start = entry.start;
            end = entry.end;
            break;
        }
    // The live ends are set equal to the rest ends, so the influence is worked out for the picture
    // at rest and not for the current pose.
    pose.restStart = pose.liveStart = skinUvToArt(start, c.space);
    pose.restEnd = pose.liveEnd = skinUvToArt(end, c.space);
    skinFinalizePose(pose);
    pose.influence = strength;
    // Turns the drawn thickness into art units, counting anything thinner than 1 as 1. With figure
    // scale 2, thickness 3 and art scale 4 the result is 1.5.
    pose.thickness =
        std::abs(c.figure->scale) * std::max(1.0, bone.thickness) / std::max(1e-6, c.artScale);
    if (pose.restLength > 1e-4)
        c.restPoses.push_back(pose);
}

void skinAppendOverlayBone(SkinOverlayContext& c, const Segment& bone, bool included)
{
    SkinOverlayBone entry;
    entry.segmentId = bone.id;
    entry.included = included;
    entry.selected = bone.id == c.selectedBoneId;
    entry.isRoot = bone.parent < 0;
    entry.start = skinAnchorOf(*c.figure, bone, c.utilities);
    entry.end = c.utilities->getOffset(*c.figure, bone, false);
    // The guide data comes from the live pose of the bone, passing over the host's own pose.
    // Without a matching pose curvedChain is not set from the host, and skinGuideEnds skips
    // entries on which it is false.
    for (const SkinBonePose& live : c.livePoses) {
        if (live.isHost || live.segmentId != bone.id)
            continue;
        entry.guideHandle1 = live.guideHandle1;
        entry.guideHandle2 = live.guideHandle2;
        entry.curvedChain = c.host->curvedChain;
        if (live.guideActive)
            entry.guidePoints.assign(live.guideSamples.begin(), live.guideSamples.end());
        break;
    }
    if (included) {
        for (const SkinBonePose& rest : c.restPoses) {
            if (rest.segmentId != bone.id)
                continue;
            // The influence is scaled back to the canvas and drawn as a circle that touches the
            // middle of the bone. For a bone from (0, 0) to (100, 0), an influence of 15 and art
            // scale 2, the radius is 30 and the centre lies at (50, 30).
            const double r = rest.influence * c.artScale;
            const QPointF d = entry.end - entry.start;
            const double length = std::hypot(d.x(), d.y());
            // A bone of almost no length has no direction to turn, so a fixed normal stands in and
            // avoids a division by zero.
            const QPointF normal =
                length > 1e-6 ? QPointF(-d.y(), d.x()) / length : QPointF(0.0, 1.0);
            entry.influenceCentre = (entry.start + entry.end) / 2.0 + r * normal;
            entry.influenceRadius = r;
            entry.influenceShown = r > 1e-4;
            break;
        }
    }
    c.out.push_back(std::move(entry));
}

} // namespace

// The bones of the armed host in the current keyframe, with their joints, influence handles and
// bent guides on the canvas.
std::vector<SkinOverlayBone> Director::skinBindOverlay() const
{
    if (skinHostFigureId < 0 || skinHostSegmentId < 0 || !utilities)
        return {};
    const Frame* frame = skinKeyframeAtPlayhead(*this);
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? findBindSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host)
        return {};
    SkinOverlayContext c;
    c.figure = figure;
    c.host = host;
    c.utilities = utilities;
    c.selectedBoneId = skinSelectedBoneId;
    c.space = skinArtSpaceFor(*this, *host);
    c.artScale = skinArtScale(*figure, skinHostMapFor(*figure, *host, c.space, utilities));
    // A host with no bones yet is shown as a single included bone of strength 0, so there is
    // something on the canvas to begin the rig from.
    if (host->skinBones.empty()) {
        skinOverlayRestPose(c, *host, 0.0);
    } else {
        for (const SkinBone& entry : host->skinBones)
            if (entry.included)
                if (const Segment* bone = findBindSegment(*figure, entry.id))
                    skinOverlayRestPose(c, *bone, entry.strength);
    }
    // Called once with all the rest poses gathered, since it takes the whole set. Moved below the
    // appending, it would leave the circles drawn from unresolved strengths.
    skinResolveInfluences(c.restPoses);
    skinBuildPoses(*figure, *host, c.space, *utilities, c.livePoses);
    if (host->skinBones.empty()) {
        skinAppendOverlayBone(c, *host, true);
    } else {
        // Excluded bones are drawn as well, which is what lets a click include them again, but
        // they get no influence circle. Entries whose segment is not on this keyframe are passed
        // over.
        for (const SkinBone& entry : host->skinBones)
            if (const Segment* bone = findBindSegment(*figure, entry.id))
                skinAppendOverlayBone(c, *bone, entry.included);
    }
    return std::move(c.out);
}
