// The bind tool's side of skinning: which image or clip segment is the host being rigged, the
// pose set aside while the rig is edited at rest, the modes the tool arms, the gestures that make
// each rig edit one undo step over the rig scope, and the overlay the canvas draws of the rig.
// Bone editing, guide handles and rigidity painting are marked "Pending:" and change nothing yet.
#include "director/director.h"

#include "director/skin_rest.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"

#include "director/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// An entry counts as listed even when its included flag is off.
bool listsSkinBone(const Segment& host, int boneId)
{
    return std::any_of(host.skinBones.begin(), host.skinBones.end(),
                       [boneId](const SkinBone& bone) { return bone.id == boneId; });
}

// The pointer returned by this lookup and by its mutable twin leads into figure.segments, so it
// has to be fetched again after anything that may replace the figure or change that list.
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

// Makes a segment's host the one being rigged. The order matters: find the host, release a pose
// held for another one, move the selection, save the current pose, put the rig at rest, measure
// the frozen line, then update the top bar. Saving after the rest placement would lose the user's
// pose.
bool Director::skinArmHost(int figureId, int segmentId)
{
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return false;
    int hostId = -1;
    // A host segment arms itself; a bone arms the first host that lists it. Choosing bone 12 of
    // image 4 arms host 4 and keeps 12 as the selected bone.
    if (const Segment* own = findBindSegment(*figure, segmentId); own && isSkinHostSegment(*own)) {
        hostId = own->id;
    } else {
        for (const Segment& segment : std::as_const(figure->segments))
            if (isSkinHostSegment(segment) && listsSkinBone(segment, segmentId)) {
                hostId = segment.id;
                break;
            }
    }
    // Failure leaves the previous host, the selection and the held pose untouched.
    if (hostId < 0) {
        emit transientStatusMessage(tr("Select an image or clip to edit bones."), 4000);
        return false;
    }
    // Only one pose is held at a time, tied to a figure, host, frame and layer. If any of them
    // differs, the old pose is put back before the new host takes over, and the figure is looked
    // up again because the release may have modified it.
    if (skinHeldPose.active &&
        (skinHeldPose.figureId != figureId || skinHeldPose.segmentId != hostId ||
         skinHeldPose.frame != currentFrame || skinHeldPose.layer != activeLayer)) {
        skinReleaseHeldPose();
        figure = frame->findFigureMutable(figureId);
        if (!figure)
            return false;
    }
    // This must be worked out before the host fields below are overwritten. Arming the same host
    // again while frozen keeps the line already measured.
    const bool hostChanged =
        !skinBindFrozen || figureId != skinHostFigureId || hostId != skinHostSegmentId;
    skinHostFigureId = figureId;
    skinHostSegmentId = hostId;
    skinSelectedBoneId = segmentId;
    selectedFigures = {figureId};
    // The selection names the host even when a bone was chosen; the bone itself is remembered in
    // skinSelectedBoneId.
    selectedSegments = {{figureId, hostId}};
    selectedSegment = hostId;

    const Segment* host = findBindSegment(*figure, hostId);
    bool poseTakenNow = false;
    // If a pose is still held here it belongs to this same host, whose figure may already stand at
    // rest. Saving again would overwrite the real pose with the rest placement.
    if (host && !host->skinBones.empty() && !skinHeldPose.active) {
        SkinHeldPose pose;
        pose.active = true;
        pose.figureId = figureId;
        pose.segmentId = hostId;
        pose.frame = currentFrame;
        pose.layer = activeLayer;
        pose.figureLocation = figure->location;
        pose.hadPicture = host->hasPicture;
        // The picture origin is saved before skinCommitPictureFrame and skinPoseRigAtRest get to
        // work on the figure.
        pose.pictureOrigin = host->pictureOrigin;
        pose.boneIds = skinHeldBoneIds(*figure, *host);
        for (const Segment& segment : std::as_const(figure->segments))
            if (!segment.polyfillMarker)
                pose.segmentLocations.emplace_back(segment.id, segment.location);
        skinHeldPose = std::move(pose);
        poseTakenNow = true;
    }
    if (utilities) {
        skinCommitPictureFrame(*figure);
        // The rig is put at rest only by the call that saved the pose. The render items are
        // rebuilt and the cached final frame dropped afterwards, so both reflect the new
        // placement.
        if (poseTakenNow && findBindSegment(*figure, hostId)) {
            skinPoseRigAtRest(*this, *figure, hostId, utilities);
            buildRenderItems(*frame, activeLayer, figureId, false);
            invalidateFinalFrameCacheForFrame(currentFrame);
            figure = frame->findFigureMutable(figureId);
        }
        host = figure ? findBindSegment(*figure, hostId) : nullptr;
        // The line is measured after the rest placement. With an anchor of (100, 50), a picture
        // origin of (10, -5), a picture vector of (30, 0) and scale 2, it runs from (120, 40) to
        // (180, 40). A host without a picture uses its own two ends.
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
    host = figure ? findBindSegment(*figure, hostId) : nullptr;
    // The controls take the settings stored on this host, so they do not go on showing those of
    // the previous one.
    if (topBar && host) {
        topBar->syncBindChainCurved(host->curvedChain);
        topBar->syncBindSolver(host->flexiSolver);
        topBar->syncBindMeshEdge(host->meshEdge);
    }
    return true;
}

namespace {

// Writes the saved locations into whichever frame is passed, be it a keyframe of the layer or a
// copy meant for undo. Segments deleted since are skipped, and those added since keep their place.
// Render items are not rebuilt here; skinReleaseHeldPose does that itself.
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
        // Length and angle are refreshed after the location is restored, so they belong to the
        // restored position.
        segment.setLengthAndAngle();
    }
    const int hostAt = figure->getSegmentPosition(pose.segmentId);
    // The origin is restored only if the host had a picture when the pose was saved and has one
    // now.
    if (pose.hadPicture && hostAt >= 0) {
        Segment& host = figure->segments[static_cast<std::size_t>(hostAt)];
        if (host.hasPicture)
            host.pictureOrigin = pose.pictureOrigin;
    }
}

// A pose fits only the bone set it was saved with.
bool skinHeldBonesMatch(const Director& d, const Figure& figure, const Segment& segment)
{
    return d.skinHeldPose.active && skinHeldBoneIds(figure, segment) == d.skinHeldPose.boneIds;
}

} // namespace

// Ends the hold and puts the figure back into its saved pose, on the layer and frame where the
// pose was taken, even if the user has since moved elsewhere.
void Director::skinReleaseHeldPose()
{
    if (!skinHeldPose.active)
        return;
    const SkinHeldPose pose = skinHeldPose;
    // The member is cleared before the checks, so each early return below also leaves no pose
    // held. The work goes on with the local copy.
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

// With the freeze off, the next skinArmHost treats even the same host as changed and measures its
// line again.
void Director::skinClearBindFreeze()
{
    skinBindFrozen = false;
}

// Adding bones and painting rigidity are exclusive modes: arming one disarms the other. Leaving a
// mode also hides its canvas hint, the preview line here and the brush position for painting.
void Director::setSkinBindAddBoneArmed(bool armed)
{
    skinAddBoneArmed = armed;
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
    if (armed && skinAddBoneArmed) {
        skinAddBoneArmed = false;
        skinPreviewShown = false;
    }
    if (!armed)
        skinPaintHoverValid = false;
    // Both controls are updated, because arming the brush may just have switched off the add-bone
    // mode.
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
    // A NaN would pass through the clamp unchanged, so values that are not finite are refused and
    // the old radius stays. Finite ones are limited: 3 becomes 8 and 500 becomes 160.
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

// Returns the keyframes a rig edit applies to, sorted and without duplicates. With frames 12, 4, 4
// and 9 selected, the playhead at 4 and keyframes at 4 and 12, the result is 4, 12. With the
// playhead at 20, outside the selection, it is 20 alone, or nothing if 20 is no keyframe.
std::vector<int> Director::skinScopeKeys() const
{
    if (layers.empty() || activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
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

namespace {

// Copies the rig of the host at the playhead (bones, rigidity, picture frame and settings) onto
// the same host on every keyframe of the rig scope.
void skinSpreadRigToScope(Director& d, int figureId, int hostId, std::vector<SkinBone> bones)
{
    const Frame* current = d.currentKeyframeFrame();
    const Figure* playheadFigure = current ? current->findFigure(figureId) : nullptr;
    const Segment* playheadHost =
        playheadFigure ? findBindSegment(*playheadFigure, hostId) : nullptr;
    // Copies: the playhead's own keyframe is one of the targets.
    const std::vector<std::uint8_t> rigidity =
        playheadHost ? playheadHost->rigidity : std::vector<std::uint8_t>();
    const std::optional<Segment> source =
        playheadHost ? std::optional<Segment>(*playheadHost) : std::nullopt;
    if (d.activeLayer < 0 || d.activeLayer >= static_cast<int>(d.layers.size()))
        return;
    Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    for (int key : d.skinScopeKeys()) {
        const auto found = layer.frames.find(key);
        if (found == layer.frames.end())
            continue;
        Figure* figure = found->second.findFigureMutable(figureId);
        Segment* target = figure ? findBindSegmentMutable(*figure, hostId) : nullptr;
        if (!target)
            continue;
        // Bones and rigidity are replaced outright, even by an empty rigidity map.
        target->skinBones = bones;
        target->rigidity = rigidity;
        if (source) {
            // A source without a picture leaves the target's picture fields as they are.
            if (source->hasPicture) {
                target->picture = source->picture;
                target->pictureOrigin = source->pictureOrigin;
                target->hasPicture = true;
            }
            target->curvedChain = source->curvedChain;
            target->flexiSolver = source->flexiSolver;
            // The mesh edge is held between 10 and 32, so 5 becomes 10 and 50 becomes 32. This
            // also applies to the playhead's keyframe when it is in the scope.
            target->meshEdge = std::clamp(source->meshEdge, 10.0, 32.0);
        }
        d.buildRenderItems(found->second, d.activeLayer, figureId, false);
    }
}

} // namespace

// Opens an undo step by copying each keyframe of the scope that holds the host figure. A call
// while a gesture is open does nothing, so nested edits join the outer step and its first copies
// stand.
void Director::skinBeginGesture()
{
    if (skinGestureOpen || layers.empty() || skinHostFigureId < 0)
        return;
    skinGestureBefore.clear();
    skinGestureKeys.clear();
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    const std::vector<int> keys = skinScopeKeys();
    for (int key : keys) {
        const auto found = layer.frames.find(key);
        if (found == layer.frames.end() || !found->second.findFigure(skinHostFigureId))
            continue;
        // Keys and copies are added in pairs, and skinEndGesture relies on their matching indices.
        skinGestureKeys.push_back(key);
        skinGestureBefore.push_back(found->second);
    }
    skinGestureOpen = true;
    if (topBar)
        topBar->syncBindScope(static_cast<int>(keys.size()));
}

// Closes the undo step: the playhead's rig is spread over the scope, the keyframes are copied
// again, the held pose is written into the copies, and the before and after lists are recorded.
void Director::skinEndGesture()
{
    if (!skinGestureOpen)
        return;
    skinGestureOpen = false;
    if (Frame* current = currentKeyframeFrame()) {
        if (Figure* figure = current->findFigureMutable(skinHostFigureId)) {
            // A bone bound during the gesture gives its picture its frame inside the record.
            skinCommitPictureFrame(*figure);
            const Segment* host = findBindSegment(*figure, skinHostSegmentId);
            // A host without bones spreads nothing, so an edit that removes a rig has to reach
            // each keyframe itself, as skinFinalizeBindHost does.
            if (host && !host->skinBones.empty())
                skinSpreadRigToScope(*this, skinHostFigureId, skinHostSegmentId, host->skinBones);
        }
    }
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<Frame> after;
    // The keys saved at the start are used, not the current scope, so the after copies match the
    // before copies even if the selection changed meanwhile.
    for (int key : skinGestureKeys) {
        const auto found = layer.frames.find(key);
        if (found != layer.frames.end())
            after.push_back(found->second);
    }
    // The record keeps the figure posed on the held keyframe, not at the rest shown while editing.
    const Frame* current = currentKeyframeFrame();
    const Figure* heldFigure = current ? current->findFigure(skinHeldPose.figureId) : nullptr;
    const Segment* heldHost =
        heldFigure ? findBindSegment(*heldFigure, skinHeldPose.segmentId) : nullptr;
    // Only the copies are posed; the layer's own keyframe stays at rest, so editing can go on. A
    // bone set that changed since the pose was saved is left at rest in the record too.
    if (skinHeldPose.active && skinHeldPose.layer == activeLayer && heldHost &&
        skinHeldBonesMatch(*this, *heldFigure, *heldHost)) {
        // With keys 4 and 9 and the pose held on 9, only index 1 of each list is posed. Both sides
        // need it, or undo and redo would bring back the rest placement.
        for (std::size_t i = 0; i < skinGestureKeys.size(); ++i) {
            if (skinGestureKeys[i] != skinHeldPose.frame)
                continue;
            if (i < skinGestureBefore.size())
                skinStampHeldPose(skinGestureBefore[i], skinHeldPose);
            if (i < after.size())
                skinStampHeldPose(after[i], skinHeldPose);
        }
    }
    // If a keyframe disappeared during the gesture the list sizes differ, and no undo step is
    // recorded.
    if (!skinGestureKeys.empty() && after.size() == skinGestureBefore.size())
        Undo::instance().addChangedFramesUndo(std::move(skinGestureKeys),
                                              std::move(skinGestureBefore), std::move(after),
                                              activeLayer, -1, QPointF(), QPointF());
    // The lists may have been moved from, so clearing them puts them in a known empty state for
    // the next gesture.
    skinGestureBefore.clear();
    skinGestureKeys.clear();
    setSceneDirty();
    updateViews(false);
}

// Only the copies are dropped: the keyframes keep whatever the gesture changed, and no undo step
// is added.
void Director::skinAbandonGesture()
{
    if (!skinGestureOpen)
        return;
    skinGestureOpen = false;
    skinGestureBefore.clear();
    skinGestureKeys.clear();
}

// Clears the binding of a host that has no bone segments left, on each keyframe of the scope and
// as one undo step. A host that has neither bone entries nor a picture is left alone and adds no
// step.
void Director::skinFinalizeBindHost()
{
    Frame* current = currentKeyframeFrame();
    const Figure* figure = current ? current->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? findBindSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host || skinHostHasBoneSegments(*figure, *host))
        return;
    if (host->skinBones.empty() && !host->hasPicture)
        return;
    // The gesture opens before anything is cleared, so that the before copies still contain the
    // binding.
    skinBeginGesture();
    Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    for (int key : skinScopeKeys()) {
        const auto found = layer.frames.find(key);
        if (found == layer.frames.end())
            continue;
        Figure* target = found->second.findFigureMutable(skinHostFigureId);
        Segment* segment = target ? findBindSegmentMutable(*target, skinHostSegmentId) : nullptr;
        // The test is repeated for each keyframe, because the host may still have bone segments on
        // some of them; there the binding stays.
        if (!segment || skinHostHasBoneSegments(*target, *segment))
            continue;
        skinClearBinding(*segment);
        buildRenderItems(found->second, activeLayer, skinHostFigureId, false);
    }
    // The selected bone falls back to the host itself once the binding is gone.
    skinSelectedBoneId = skinHostSegmentId;
    skinEndGesture();
}

void Director::skinBindPaintHover(const QPointF& point)
{
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    updateViews(false);
}

// The gesture opened here stays open whatever is returned, until skinEndGesture or
// skinAbandonGesture closes it.
bool Director::skinPaintRigidityBegin(const QPointF& point)
{
    if (skinHostFigureId < 0)
        return false;
    skinBeginGesture();
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    return skinPaintRigidityStamp(point);
}

// Pending: the rigidity map is stamped by the skinning engine; nothing changes yet.
bool Director::skinPaintRigidityStamp(const QPointF&)
{
    return false;
}

// Pending: guide curves of curved chains come with the skinning engine's poses; until then no
// chain shows a guide handle.
bool Director::skinGuideHandleAt(const QPointF&, int&, int&, bool&) const
{
    return false;
}

void Director::skinResetGuideCurve(int, int)
{}

bool Director::skinBeginGuideDrag(int, int, bool)
{
    return false;
}

void Director::skinDragGuideHandle(const QPointF&)
{}

bool Director::skinEndGuideDrag()
{
    skinGuideDrag = SkinGuideDrag{};
    pressOnSelection = false;
    return false;
}

// Choosing a different host in the same figure arms it, with all that skinArmHost does to the held
// pose. Any other segment, the current host included, just becomes the selected one, without a new
// rest placement.
bool Director::skinSelectOrInclude(int segmentId)
{
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* segment = figure ? findBindSegment(*figure, segmentId) : nullptr;
    if (!segment)
        return false;
    if (isSkinHostSegment(*segment) && segmentId != skinHostSegmentId)
        return skinArmHost(skinHostFigureId, segmentId);
    skinSelectedBoneId = segmentId;
    selectedSegment = segmentId;
    // Pending: including the segment as a bone places its joints in the picture's space, which
    // the skinning engine provides.
    updateViews(false);
    return true;
}

// Pending: a joint moves in the host picture's space, which the skinning engine provides.
void Director::skinDragJoint(int, const QPointF&, bool)
{}

// Pending: a new bone's joints are placed in the host picture's space by the skinning engine.
bool Director::skinCommitAddBone(int, const QPointF&, bool)
{
    return false;
}

namespace {

// What building the bind overlay shares between its steps.
struct SkinOverlayContext
{
    // These pointers are borrowed from the current keyframe and the Director, so the context must
    // not outlive the skinBindOverlay call that fills it.
    const Figure* figure = nullptr;
    const Segment* host = nullptr;
    const Utilities* utilities = nullptr;
    SkinArtSpace space;
    double artScale = 1.0;
    int selectedBoneId = -1;
    // Rest poses supply the influence radii and live poses the guide curves; both are matched to a
    // bone by segment id.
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
    // The segment's own image points are the fallback, used when the host has no entry for it, as
    // when a host without bones stands in as its own bone.
    QPointF start = bone.imageStartPoint;
    QPointF end = bone.imageEndPoint;
    for (const SkinBone& entry : c.host->skinBones)
        if (entry.id == bone.id) {
            start = entry.start;
            end = entry.end;
            break;
        }
    // Live and rest ends are set alike, so this pose describes the bone at rest however the figure
    // is posed now.
    pose.restStart = pose.liveStart = skinUvToArt(start, c.space);
    pose.restEnd = pose.liveEnd = skinUvToArt(end, c.space);
    skinFinalizePose(pose);
    pose.influence = strength;
    // Thickness is converted from figure to picture units: scale 2, thickness 3 and art scale 4
    // give 1.5. The magnitude of the scale is used, a thickness below 1 counts as 1, and the lower
    // limit on the divisor prevents division by zero.
    pose.thickness =
        std::abs(c.figure->scale) * std::max(1.0, bone.thickness) / std::max(1e-6, c.artScale);
    // A bone left out here finds no rest pose in skinAppendOverlayBone, so it is still listed but
    // shows no influence.
    if (pose.restLength > 1e-4)
        c.restPoses.push_back(pose);
}

// Adds one bone to the result. Its joints come from the figure as it stands, its guides from the
// live poses and its influence circle from the rest poses, so both pose lists must be complete
// before the first call.
void skinAppendOverlayBone(SkinOverlayContext& c, const Segment& bone, bool included)
{
    SkinOverlayBone entry;
    entry.segmentId = bone.id;
    entry.included = included;
    entry.selected = bone.id == c.selectedBoneId;
    entry.isRoot = bone.parent < 0;
    entry.start = skinAnchorOf(*c.figure, bone, c.utilities);
    entry.end = c.utilities->getOffset(*c.figure, bone, false);
    for (const SkinBonePose& live : c.livePoses) {
        // Poses marked as the host are passed over, so they supply no guide handles.
        if (live.isHost || live.segmentId != bone.id)
            continue;
        entry.guideHandle1 = live.guideHandle1;
        entry.guideHandle2 = live.guideHandle2;
        entry.curvedChain = c.host->curvedChain;
        if (live.guideActive)
            entry.guidePoints.assign(live.guideSamples.begin(), live.guideSamples.end());
        break;
    }
    // An excluded bone keeps its joints and guides but gets no influence circle.
    if (included) {
        for (const SkinBonePose& rest : c.restPoses) {
            if (rest.segmentId != bone.id)
                continue;
            // The influence is in picture units and the art scale brings it to the canvas. An
            // influence of 20 at scale 1.5 gives a radius of 30; for a bone from (0, 0) to (10, 0)
            // the centre is (5, 30), so the circle touches the bone's midpoint.
            const double r = rest.influence * c.artScale;
            const QPointF d = entry.end - entry.start;
            const double length = std::hypot(d.x(), d.y());
            // A bone with almost no length on the canvas has no usable direction, so a fixed
            // normal avoids dividing by zero.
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
    const Frame* frame = currentKeyframeFrame();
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
    // The art scale depends on the picture space found just above, and the rest poses need both,
    // so this order must hold.
    c.artScale = skinArtScale(*figure, skinHostMapFor(*figure, *host, c.space, utilities));
    // A host without bones is treated as a single bone of strength 0, so the overlay still has
    // something to show.
    if (host->skinBones.empty()) {
        skinOverlayRestPose(c, *host, 0.0);
    } else {
        // Only included bones that exist in this keyframe enter the rest poses and thus take part
        // in the influence calculation.
        for (const SkinBone& entry : host->skinBones)
            if (entry.included)
                if (const Segment* bone = findBindSegment(*figure, entry.id))
                    skinOverlayRestPose(c, *bone, entry.strength);
    }
    // This takes the complete list of rest poses, so it runs after the last is collected and
    // before skinAppendOverlayBone reads the influences.
    skinResolveInfluences(c.restPoses);
    skinBuildPoses(*figure, *host, c.space, *utilities, c.livePoses);
    if (host->skinBones.empty()) {
        skinAppendOverlayBone(c, *host, true);
    } else {
        // Excluded bones are listed too, flagged as such, while entries whose segment is absent
        // from this keyframe are skipped.
        for (const SkinBone& entry : host->skinBones)
            if (const Segment* bone = findBindSegment(*figure, entry.id))
                skinAppendOverlayBone(c, *bone, entry.included);
    }
    // The explicit move is needed because a member of a local object is not moved automatically on
    // return; without it the list would be copied.
    return std::move(c.out);
}
