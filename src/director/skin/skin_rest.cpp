// Rest placement of skin rigs: the host's picture frame and art space, and putting a rig's
// segments onto the joints drawn on the picture.
#include "director/skin/skin_rest.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Works out where a host's picture lies on the canvas and moves segments so that their tips land
// on the joints marked on it. Joints go from picture UV to art space and then through a host map
// to the canvas. The map rests on the host's picture frame, a stored copy of its vector that keeps
// the picture still while the host segment itself turns. That frame therefore has to exist before
// the host is moved. Posing a rig places the host first and then its bones, parents before
// children.
const Segment* restSegment(const Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &std::as_const(figure.segments)[static_cast<std::size_t>(at)];
}

Segment* restSegmentMutable(Figure& figure, int id)
{
    const int at = figure.getSegmentPosition(id);
    return at < 0 ? nullptr : &figure.segments[static_cast<std::size_t>(at)];
}

// The first entry wins when an id is listed twice; bone placement below follows the same rule.
const SkinBone* firstBoneWithId(const Segment& host, int id)
{
    for (const SkinBone& bone : host.skinBones)
        if (bone.id == id)
            return &bone;
    return nullptr;
}

// The floor keeps the division in placeTipAt finite when the figure's scale is 0.
double figureUnit(const Figure& figure)
{
    return std::max(std::abs(figure.scale), 1e-6);
}

// Puts the segment's tip on the canvas point, keeping its start where it is.
void placeTipAt(const Figure& figure, Segment& segment, const QPointF& tip, const QPointF& anchor)
{
    // The location is the start-to-tip vector before scaling: tip (150, 100), anchor (100, 100)
    // and scale 2 store (25, 0). Length and angle are refreshed after it, so they match the new
    // vector.
    segment.setLocation((tip - anchor) / figureUnit(figure));
    segment.setLengthAndAngle();
}

} // namespace

bool isSkinHostSegment(const Segment& segment)
{
    return !segment.polyfillMarker && (segment.imageGroupId >= 0 || segment.segGroupId >= 0);
}

// The canvas point a segment starts from: its parent's offset, or the figure's location for a
// root, a missing parent or null utilities. It follows the parent's present place, so a parent has
// to be placed before its children are measured.
QPointF skinAnchorOf(const Figure& figure, const Segment& segment, const Utilities* utilities)
{
    if (segment.parent >= 0 && utilities)
        if (const Segment* parent = restSegment(figure, segment.parent))
            return utilities->getOffset(figure, *parent, false);
    return figure.location;
}

// Sorted and free of duplicates, with the host present even when it has no bones. Host 4 with
// bones 7, 2, 7 gives 2, 4, 7, and bones whose segment is gone are dropped.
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

// A segment group takes precedence over an image group. Where a lookup fails, the space keeps its
// default measures instead of reporting an error.
SkinArtSpace skinArtSpaceFor(const Director& director, const Segment& host)
{
    SkinArtSpace space;
    if (host.segGroupId >= 0) {
        space.mode = 1;
        const int at = director.getGroupPosition(host.segGroupId);
        if (at >= 0 && at < static_cast<int>(director.groups.size())) {
            const Group& clip = director.groups[static_cast<std::size_t>(at)];
            space.side = std::max(clip.width, clip.length);
        }
        return space;
    }
    const int groupAt = director.getImageGroupPosition(host.imageGroupId);
    if (groupAt < 0 || groupAt >= static_cast<int>(director.imageGroups.size()))
        return space;
    const std::vector<int>& ids = director.imageGroups[static_cast<std::size_t>(groupAt)].ImageIds;
    if (ids.empty())
        return space;
    // An image index out of range falls back to the group's first image.
    const std::size_t entry = host.imageIndex >= 0 && host.imageIndex < static_cast<int>(ids.size())
                                  ? static_cast<std::size_t>(host.imageIndex)
                                  : 0;
    const int imageAt = director.getImagePosition(ids[entry]);
    if (imageAt < 0 || imageAt >= static_cast<int>(director.images.size()))
        return space;
    const QPixmap& pixmap = director.images[static_cast<std::size_t>(imageAt)].pixmap;
    // An empty pixmap counts as 1 x 1, so later divisions by the size do not meet zero.
    space.size = QPointF(pixmap.width() < 2 ? 1.0 : pixmap.width(),
                         pixmap.height() < 2 ? 1.0 : pixmap.height());
    return space;
}

// Builds a pose whose rest ends are the picture's start and end in art space and whose live ends
// are on the canvas, then derives the map from it. Callers must check that the map is valid.
SkinHostMap skinHostMapFor(const Figure& figure, const Segment& host, const SkinArtSpace& space,
                           const Utilities* utilities)
{
    SkinBonePose pose;
    pose.segmentId = -1;
    pose.restStart = skinUvToArt(host.imageStartPoint, space);
    pose.restEnd = skinUvToArt(host.imageEndPoint, space);
    pose.liveStart = skinAnchorOf(figure, host, utilities);
    // With a frame the host's own location plays no part: anchor (100, 100), zero origin, picture
    // (30, 0) and scale 2 put the live end at (160, 100). Without one, the picture follows the
    // segment's tip.
    if (host.hasPicture) {
        pose.liveStart += host.pictureOrigin * figure.scale;
        pose.liveEnd = pose.liveStart + host.picture * figure.scale;
    } else {
        pose.liveEnd = utilities ? utilities->getOffset(figure, host, false) : QPointF(0.0, 0.0);
    }
    skinFinalizePose(pose);
    return skinHostMapFromPose(pose);
}

double skinArtScale(const Figure& figure, const SkinHostMap& map)
{
    if (map.valid && map.scale > 1e-8)
        return map.scale;
    return figureUnit(figure);
}

// Copies the location once; later calls keep the first copy, however far the host has turned
// since.
void skinEnsurePictureFrame(Segment& host)
{
    if (host.hasPicture)
        return;
    host.picture = host.location;
    host.hasPicture = true;
}

namespace {

bool segmentLacksPictureFrame(const Segment& segment)
{
    return !segment.skinBones.empty() && !segment.hasPicture;
}

} // namespace

bool skinGiveFigurePictureFrames(Figure& figure)
{
    bool changed = false;
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        // Tested through const access, so a segment is opened for writing only when it will
        // change.
        if (!segmentLacksPictureFrame(std::as_const(figure.segments)[i]))
            continue;
        skinEnsurePictureFrame(figure.segments[i]);
        changed = true;
    }
    return changed;
}

bool skinGiveLayerPictureFrames(std::vector<Layer>& layers)
{
    bool changed = false;
    for (Layer& layer : layers)
        for (auto& [key, frame] : layer.frames)
            for (std::size_t f = 0; f < frame.figures.size(); ++f) {
                const Figure& figure = std::as_const(frame.figures)[f];
                if (std::any_of(figure.segments.begin(), figure.segments.end(),
                                segmentLacksPictureFrame))
                    changed = skinGiveFigurePictureFrames(frame.figures[f]) || changed;
            }
    return changed;
}

void skinPoseRigAtRest(const Director& director, Figure& figure, int hostId,
                       const Utilities* utilities)
{
    Segment* host = restSegmentMutable(figure, hostId);
    if (!host)
        return;
    // Must precede the move of the host's tip below. Without the frame, the map built again for
    // the bones would follow the new tip and put them elsewhere.
    skinEnsurePictureFrame(*host);
    const SkinArtSpace space = skinArtSpaceFor(director, *host);
    const SkinHostMap map = skinHostMapFor(figure, *host, space, utilities);
    if (!map.valid)
        return;
    // A host whose own entry is absent or not included stays put, while its bones are still
    // placed.
    if (const SkinBone* own = firstBoneWithId(*host, hostId); own && own->included) {
        const QPointF tip = skinHostToWorld(map, skinUvToArt(own->end, space));
        placeTipAt(figure, *host, tip, skinAnchorOf(figure, *host, utilities));
    }
    skinPlaceBoneSegments(figure, hostId, space, utilities);
}

void skinPlaceBoneSegments(Figure& figure, int hostId, const SkinArtSpace& space,
                           const Utilities* utilities)
{
    const Segment* hostSegment = restSegment(figure, hostId);
    if (!hostSegment)
        return;
    const SkinHostMap map = skinHostMapFor(figure, *hostSegment, space, utilities);
    if (!map.valid || hostSegment->skinBones.empty())
        return;
    // The list is read from a copy: placing bones writes into the same segment vector.
    const std::vector<SkinBone> bones = hostSegment->skinBones;
    std::vector<int> placed{hostId};
    const auto isPlaced = [&placed](int id) {
        return std::find(placed.begin(), placed.end(), id) != placed.end();
    };
    const auto firstEntry = [&bones](int id) -> const SkinBone* {
        for (const SkinBone& bone : bones)
            if (bone.id == id)
                return &bone;
        return nullptr;
    };
    bool placedAny = true;
    // Passes repeat until one places nothing, so list order does not matter. With host 1 and the
    // list 3 (child of 2), 2 (child of 1), the first pass skips 3 and places 2, and the second
    // places 3. Bones whose parents form a ring never become ready and stay where they are.
    while (placedAny) {
        placedAny = false;
        for (const SkinBone& entry : bones) {
            if (!entry.included || entry.id == hostId || isPlaced(entry.id))
                continue;
            Segment* bone = restSegmentMutable(figure, entry.id);
            if (!bone)
                continue;
            const int parent = bone->parent;
            const SkinBone* parentEntry = parent >= 0 ? firstEntry(parent) : nullptr;
            // A bone waits only for a parent that this loop is still due to move; a parent that is
            // unlisted or not included already stands where it will stay.
            const bool ready =
                parent < 0 || isPlaced(parent) || !parentEntry || !parentEntry->included;
            if (!ready)
                continue;
            const QPointF tip = skinHostToWorld(map, skinUvToArt(entry.end, space));
            placeTipAt(figure, *bone, tip, skinAnchorOf(figure, *bone, utilities));
            placed.push_back(entry.id);
            placedAny = true;
        }
    }
}

// Gives the host a frame and an entry for itself along the picture's axis, with strength 0. Does
// not add a second entry. The insert at the front shifts the others, so pointers into skinBones do
// not survive it.
void skinEnsureHostBone(Segment& host)
{
    skinEnsurePictureFrame(host);
    if (firstBoneWithId(host, host.id))
        return;
    SkinBone bone;
    bone.id = host.id;
    bone.start = host.imageStartPoint;
    bone.end = host.imageEndPoint;
    bone.included = true;
    bone.strength = 0.0;
    host.skinBones.insert(host.skinBones.begin(), bone);
}

void skinClearBinding(Segment& segment)
{
    // Puts the segment back on its stored picture vector, which has to happen before the frame is
    // cleared below.
    if (segment.hasPicture) {
        segment.setLocation(segment.picture);
        segment.setLengthAndAngle();
    }
    segment.skinBones.clear();
    segment.rigidity.clear();
    segment.hasPicture = false;
    segment.picture = QPointF(0.0, 0.0);
    segment.pictureOrigin = QPointF(0.0, 0.0);
    segment.curvedChain = false;
    segment.flexiSolver = false;
}

// True when some bone other than the host and the host's parent still has a segment in the figure.
bool skinHostHasBoneSegments(const Figure& figure, const Segment& host)
{
    return std::any_of(host.skinBones.begin(), host.skinBones.end(), [&](const SkinBone& bone) {
        return bone.id != host.id && bone.id != host.parent &&
               figure.getSegmentPosition(bone.id) >= 0;
    });
}
