#include "skin/skin_pose.h"

#include "skin/skin_service_override.h"

#include <algorithm>

QPointF skinUvToArt(const QPointF& uv, const SkinArtSpace& space)
{
    if (space.mode == 1)
        return (uv - QPointF(0.5, 0.5)) * space.side;
    return QPointF(uv.x() * space.size.x(), uv.y() * space.size.y());
}

SkinHostMap skinHostMap(const std::vector<SkinBonePose>& poses)
{
    SkinHostMap map;
    if (poses.empty() || !poses.back().isHost)
        return map;
    const SkinBonePose& host = poses.back();
    map.valid = host.restLength > 1e-4 && host.liveLength > 1e-4;
    map.restOrigin = host.restStart;
    map.restDir = host.restDir;
    map.restNormal = host.restNormal;
    map.restLength = std::max(1e-6, host.restLength);
    map.liveOrigin = host.liveStart;
    map.liveDir = host.liveDir;
    map.liveNormal = host.liveNormal;
    map.liveLength = std::max(1e-6, host.liveLength);
    map.scale = map.liveLength / map.restLength;
    return map;
}

// Pending: the bone poses and guide curves of the skinning subsystem. Until they are built no
// segment has a usable rig, so no clip is skin-warped; a SkinServiceOverride may answer instead.
bool skinBuildPoses(const Figure& figure, const Segment& segment, const SkinArtSpace& space,
                    Utilities&, std::vector<SkinBonePose>& poses)
{
    poses.clear();
    if (const SkinServiceOverride* o = skinServiceOverride(); o && o->buildPoses)
        return o->buildPoses(figure, segment, space, poses);
    return false;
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
