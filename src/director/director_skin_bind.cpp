// The bind tool's side of skinning: which image or clip segment is the host being rigged, the
// pose set aside while the rig is edited at rest, the modes the tool arms, and the gestures that
// make each rig edit one undo step over the rig scope. The rig geometry itself (bone joints in
// the picture's space, guide curves, rigidity maps) belongs to the skinning engine; the
// operations that need it are marked "Pending:" and change nothing yet.
#include "director/director.h"

#include "director/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool isSkinHostSegment(const Segment& segment)
{
    return !segment.polyfillMarker && (segment.imageGroupId >= 0 || segment.segGroupId >= 0);
}

bool listsSkinBone(const Segment& host, int boneId)
{
    return std::any_of(host.skinBones.begin(), host.skinBones.end(),
                       [boneId](const SkinBone& bone) { return bone.id == boneId; });
}

const Segment* findBindSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

// The host's own id and every listed bone naming a segment of the figure, sorted, once each.
std::vector<int> skinHeldBoneIds(const Figure& figure, const Segment& host)
{
    std::vector<int> ids{host.id};
    for (const SkinBone& bone : host.skinBones)
        if (bone.id != host.id && figure.getSegmentPosition(bone.id) >= 0)
            ids.push_back(bone.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Where a segment starts: its parent's tip, or the figure's location.
QPointF bindSegmentAnchor(Utilities& utilities, const Figure& figure, const Segment& segment)
{
    if (segment.parent >= 0)
        if (const Segment* parent = findBindSegment(figure, segment.parent))
            return utilities.getOffset(figure, *parent, false);
    return figure.location;
}

} // namespace

bool Director::skinArmHost(int figureId, int segmentId)
{
    Frame* frame = currentKeyframeFrame();
    Figure* figure = frame ? frame->findFigureMutable(figureId) : nullptr;
    if (!figure)
        return false;
    int hostId = -1;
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
    if (skinHeldPose.active &&
        (skinHeldPose.figureId != figureId || skinHeldPose.segmentId != hostId ||
         skinHeldPose.frame != currentFrame || skinHeldPose.layer != activeLayer)) {
        skinReleaseHeldPose();
        figure = frame->findFigureMutable(figureId);
        if (!figure)
            return false;
    }
    const bool hostChanged =
        !skinBindFrozen || figureId != skinHostFigureId || hostId != skinHostSegmentId;
    skinHostFigureId = figureId;
    skinHostSegmentId = hostId;
    skinSelectedBoneId = segmentId;
    selectedFigures = {figureId};
    selectedSegments = {{figureId, hostId}};
    selectedSegment = hostId;

    const Segment* host = findBindSegment(*figure, hostId);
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
        pose.boneIds = skinHeldBoneIds(*figure, *host);
        for (const Segment& segment : std::as_const(figure->segments))
            if (!segment.polyfillMarker)
                pose.segmentLocations.emplace_back(segment.id, segment.location);
        skinHeldPose = std::move(pose);
        // Pending: the skinning engine puts the rig at rest here.
    }
    {
        Utilities* utilities = &Utilities::instance();
        skinCommitPictureFrame(*figure);
        host = findBindSegment(*figure, hostId);
        if (hostChanged && host) {
            const QPointF anchor = bindSegmentAnchor(*utilities, *figure, *host);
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
    return true;
}

namespace {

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
        segment.setLengthAndAngle();
    }
    const int hostAt = figure->getSegmentPosition(pose.segmentId);
    if (pose.hadPicture && hostAt >= 0) {
        Segment& host = figure->segments[static_cast<std::size_t>(hostAt)];
        if (host.hasPicture)
            host.pictureOrigin = pose.pictureOrigin;
    }
}

bool skinHeldBonesMatch(const Director& d, const Figure& figure, const Segment& segment)
{
    return d.skinHeldPose.active && skinHeldBoneIds(figure, segment) == d.skinHeldPose.boneIds;
}

} // namespace

void Director::skinReleaseHeldPose()
{
    if (!skinHeldPose.active)
        return;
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
}

void Director::skinClearBindFreeze()
{
    skinBindFrozen = false;
}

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
        skinGestureKeys.push_back(key);
        skinGestureBefore.push_back(found->second);
    }
    skinGestureOpen = true;
    if (topBar)
        topBar->syncBindScope(static_cast<int>(keys.size()));
}

void Director::skinEndGesture()
{
    if (!skinGestureOpen)
        return;
    skinGestureOpen = false;
    // Pending: the skinning engine copies the host's rig over the rest of the scope here.
    const Layer& layer = layers[static_cast<std::size_t>(activeLayer)];
    std::vector<Frame> after;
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
    if (skinHeldPose.active && skinHeldPose.layer == activeLayer && heldHost &&
        skinHeldBonesMatch(*this, *heldFigure, *heldHost)) {
        for (std::size_t i = 0; i < skinGestureKeys.size(); ++i) {
            if (skinGestureKeys[i] != skinHeldPose.frame)
                continue;
            if (i < skinGestureBefore.size())
                skinStampHeldPose(skinGestureBefore[i], skinHeldPose);
            if (i < after.size())
                skinStampHeldPose(after[i], skinHeldPose);
        }
    }
    if (!skinGestureKeys.empty() && after.size() == skinGestureBefore.size())
        Undo::instance().addChangedFramesUndo(std::move(skinGestureKeys),
                                              std::move(skinGestureBefore), std::move(after),
                                              activeLayer, -1, QPointF(), QPointF());
    skinGestureBefore.clear();
    skinGestureKeys.clear();
    setSceneDirty();
    updateViews(false);
}

void Director::skinAbandonGesture()
{
    if (!skinGestureOpen)
        return;
    skinGestureOpen = false;
    skinGestureBefore.clear();
    skinGestureKeys.clear();
}

// Pending: removing a binding left without bone segments needs the skinning engine's rest
// placement; until then every binding stays.
void Director::skinFinalizeBindHost()
{
    if (skinHostSegmentId >= 0)
        skinSelectedBoneId = skinHostSegmentId;
}

void Director::skinBindPaintHover(const QPointF& point)
{
    skinPaintHoverPoint = point;
    skinPaintHoverValid = true;
    updateViews(false);
}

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

// The bones of the armed host in the current keyframe, with their joints on the canvas.
std::vector<SkinOverlayBone> Director::skinBindOverlay() const
{
    std::vector<SkinOverlayBone> bones;
    if (skinHostFigureId < 0 || skinHostSegmentId < 0)
        return bones;
    const Frame* frame = currentKeyframeFrame();
    const Figure* figure = frame ? frame->findFigure(skinHostFigureId) : nullptr;
    const Segment* host = figure ? findBindSegment(*figure, skinHostSegmentId) : nullptr;
    if (!host)
        return bones;
    Utilities& utilities = Utilities::instance();
    const auto append = [&](const Segment& segment, bool included) {
        SkinOverlayBone bone;
        bone.segmentId = segment.id;
        bone.included = included;
        bone.selected = segment.id == skinSelectedBoneId;
        bone.isRoot = segment.parent < 0;
        bone.start = bindSegmentAnchor(utilities, *figure, segment);
        bone.end = utilities.getOffset(*figure, segment, false);
        // Pending: influence handles and guide samples come from the skinning engine's poses.
        bones.push_back(bone);
    };
    if (host->skinBones.empty()) {
        append(*host, true);
        return bones;
    }
    for (const SkinBone& entry : host->skinBones)
        if (const Segment* segment = findBindSegment(*figure, entry.id))
            append(*segment, entry.included);
    return bones;
}
