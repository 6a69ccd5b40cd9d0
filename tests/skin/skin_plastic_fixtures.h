#pragma once

// Bones, hosts and meshes for the tests of the plastic solver and its set-up.

#include "skin/skin_mesh_services.h"
#include "skin/skin_pose.h"

#include <QPointF>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace plastictest {

inline SkinBonePose bone(int id, QPointF restStart, QPointF restEnd, QPointF liveStart,
                         QPointF liveEnd, bool curved = false)
{
    SkinBonePose pose;
    pose.segmentId = id;
    pose.restStart = restStart;
    pose.restEnd = restEnd;
    pose.liveStart = liveStart;
    pose.liveEnd = liveEnd;
    pose.curvedChain = curved;
    skinFinalizePose(pose);
    return pose;
}

// A bone that has not moved.
inline SkinBonePose restingBone(int id, QPointF start, QPointF end, bool curved = false)
{
    return bone(id, start, end, start, end, curved);
}

inline SkinBonePose host(QPointF restStart, QPointF restEnd, QPointF liveStart, QPointF liveEnd)
{
    SkinBonePose pose = bone(99, restStart, restEnd, liveStart, liveEnd);
    pose.isHost = true;
    return pose;
}

// A host whose live frame is its rest frame: art and canvas coincide.
inline SkinBonePose stillHost()
{
    return host({0.0, 0.0}, {100.0, 0.0}, {0.0, 0.0}, {100.0, 0.0});
}

inline SkinMesh grid(double x, double y, double width, double height, int columns, int rows)
{
    SkinMesh mesh;
    skinMakeGridMesh(x, y, width, height, columns, rows, nullptr, nullptr, mesh);
    return mesh;
}

// Appends the vertices and triangles of another mesh (its indices shifted).
inline void append(SkinMesh& mesh, const SkinMesh& more)
{
    const auto offset = std::uint32_t(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), more.vertices.begin(), more.vertices.end());
    for (std::uint32_t i : more.triangles)
        mesh.triangles.push_back(i + offset);
}

// The turn by `degrees` about a centre followed by a shift: a rigid motion of the plane.
inline std::function<QPointF(QPointF)> rigidMotion(double degrees, QPointF centre, QPointF shift)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    return [=](QPointF p) {
        const QPointF d = p - centre;
        return centre + QPointF(c * d.x() - s * d.y(), s * d.x() + c * d.y()) + shift;
    };
}

inline double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace plastictest
