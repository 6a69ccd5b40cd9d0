#include "skin/skin_pose.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/segment.h"
#include "skin/skin_geometry.h"
#include "skin/skin_needs_deform.h"
#include "skin/skin_service_override.h"

#include <algorithm>
#include <cmath>
#include <limits>

QPointF skinUvToArt(const QPointF& uv, const SkinArtSpace& space)
{
    if (space.mode == 1)
        return (uv - QPointF(0.5, 0.5)) * std::max(1e-6, space.side);
    return QPointF(uv.x() * space.size.x(), uv.y() * space.size.y());
}

SkinHostMap skinHostMap(const std::vector<SkinBonePose>& poses)
{
    if (poses.empty() || !poses.back().isHost)
        return SkinHostMap();
    return skinHostMapFromPose(poses.back());
}

namespace {

// Where a segment starts on the canvas: its parent's tip, or the figure's location for a root or
// a segment whose parent is gone.
QPointF skinPoseLiveStart(const Figure& figure, const Segment& segment, const Utilities& utilities)
{
    const int parent = segment.parent >= 0 ? figure.getSegmentPosition(segment.parent) : -1;
    if (parent < 0)
        return figure.location;
    return utilities.getOffset(figure, figure.segments[std::size_t(parent)], false);
}

// Direction, normal and length of the frame from a to b; the direction falls back when the frame
// has no length.
void skinPoseFrame(const QPointF& a, const QPointF& b, const QPointF& fallback, QPointF& dir,
                   QPointF& normal, double& length)
{
    length = skin_detail::skinLen(b - a);
    dir = length > 1e-8 ? (b - a) / length : fallback;
    normal = QPointF(-dir.y(), dir.x());
}

} // namespace

bool skinBuildPoses(const Figure& figure, const Segment& segment, const SkinArtSpace& space,
                    Utilities& utilities, std::vector<SkinBonePose>& poses)
{
    poses.clear();
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->buildPoses)
        return o->buildPoses(figure, segment, space, poses);
    if (segment.skinBones.empty() || !skinNeedsDeform(segment))
        return false;

    // The host's frame: its picture line at rest, its segment (or stored picture frame) live.
    SkinBonePose host;
    host.segmentId = segment.id;
    host.restStart = skinUvToArt(segment.imageStartPoint, space);
    host.restEnd = skinUvToArt(segment.imageEndPoint, space);
    host.liveStart = skinPoseLiveStart(figure, segment, utilities);
    if (segment.hasPicture) {
        host.liveStart += segment.pictureOrigin * figure.scale;
        host.liveEnd = host.liveStart + segment.picture * figure.scale;
    } else {
        host.liveEnd = utilities.getOffset(figure, segment, false);
    }
    skinPoseFrame(host.restStart, host.restEnd, QPointF(1.0, 0.0), host.restDir, host.restNormal,
                  host.restLength);
    skinPoseFrame(host.liveStart, host.liveEnd, host.restDir, host.liveDir, host.liveNormal,
                  host.liveLength);
    const bool hostValid = host.restLength > 1e-4 && host.liveLength > 1e-4;
    const double lengthScale =
        hostValid ? std::max(1e-6, host.liveLength) / std::max(1e-6, host.restLength) : 1.0;

    for (const SkinBone& bone : segment.skinBones) {
        if (!bone.included || bone.id < 0)
            continue;
        const int index = figure.getSegmentPosition(bone.id);
        if (index < 0)
            continue;
        const Segment& g = figure.segments[std::size_t(index)];
        SkinBonePose pose;
        pose.segmentId = bone.id;
        pose.restStart = skinUvToArt(bone.start, space);
        pose.restEnd = skinUvToArt(bone.end, space);
        pose.liveStart = skinPoseLiveStart(figure, g, utilities);
        pose.liveEnd = utilities.getOffset(figure, g, false);
        skinPoseFrame(pose.restStart, pose.restEnd, QPointF(1.0, 0.0), pose.restDir,
                      pose.restNormal, pose.restLength);
        skinPoseFrame(pose.liveStart, pose.liveEnd, pose.restDir, pose.liveDir, pose.liveNormal,
                      pose.liveLength);
        if (pose.restLength <= 1e-4 || pose.liveLength <= 1e-4)
            continue;
        pose.influence = bone.strength;
        pose.thickness =
            std::abs(figure.scale) * std::max(1.0, g.thickness) / std::max(1e-6, lengthScale);
        pose.parentId = g.parent;
        pose.segmentIndex = index;
        pose.curvedChain = segment.curvedChain;
        pose.flexi = segment.flexiSolver;
        pose.cubic = g.curveGeometry == 2;
        pose.smoothJoint = g.bezierHandleMode == 2;
        pose.localCp1 = g.bezierCp1;
        pose.localCp2 = g.bezierCp2;
        pose.localVector = g.location;
        poses.push_back(pose);
    }
    if (poses.empty())
        return false;
    for (SkinBonePose& pose : poses)
        pose.lengthScale = lengthScale;
    skinResolveInfluences(poses);
    skin_detail::skinApplyGuideCurves(poses);

    if (hostValid) {
        host.lengthScale = lengthScale;
        host.isHost = true;
        host.flexi = segment.flexiSolver;
        poses.push_back(host);
    }
    return true;
}

void skinResolveInfluences(std::vector<SkinBonePose>& poses)
{
    // The host pulls nothing: it keeps its influence of 0.
    for (SkinBonePose& pose : poses)
        if (!pose.isHost && pose.influence <= 0.0)
            pose.influence = skin_detail::skinAutoInfluence(pose, poses);
}

double skin_detail::skinAutoInfluence(const SkinBonePose& pose,
                                      const std::vector<SkinBonePose>& poses)
{
    double gap = std::numeric_limits<double>::infinity();
    for (const SkinBonePose& other : poses) {
        if (other.isHost || other.segmentId == pose.segmentId || skinSharesJoint(pose, other))
            continue;
        gap = std::min(gap, skinSegmentGap(pose, other));
    }
    const double cap = std::max({12.0, 0.18 * pose.restLength, 2.5 * pose.thickness});
    const double radius = std::isfinite(gap) ? std::min(cap, std::max(12.0, 0.85 * gap)) : cap;
    return std::max(12.0, radius);
}

// Pending: the mesh solvers of the skinning subsystem. Until they are in, a point follows the
// host bone rigidly (its rest-to-live similarity), which is what an unbent skin gives; a
// SkinServiceOverride may answer instead.
QPointF skinDeformMeshPoint(const QPointF& point, const std::vector<SkinBonePose>& poses,
                            const SkinBonePose*, bool, bool, const std::vector<std::uint8_t>*,
                            const SkinArtSpace*, bool, std::uint64_t key, const SkinMesh* mesh,
                            std::uint64_t)
{
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->deformMeshPoint)
        return o->deformMeshPoint(point, poses, key, mesh);
    const SkinHostMap map = skinHostMap(poses);
    if (!map.valid)
        return point;
    const QPointF d = point - map.restOrigin;
    const double along = (d.x() * map.restDir.x() + d.y() * map.restDir.y()) * map.scale;
    const double across = (d.x() * map.restNormal.x() + d.y() * map.restNormal.y()) * map.scale;
    return map.liveOrigin + map.liveDir * along + map.liveNormal * across;
}
