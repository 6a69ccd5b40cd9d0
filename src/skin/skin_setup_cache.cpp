#include "skin/skin_setup_cache.h"

#include "skin/skin_geometry.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_rigidity.h"

#include <algorithm>

std::atomic<std::size_t>& skinSolverSetupBytes()
{
    static std::atomic<std::size_t> bytes{0};
    return bytes;
}

std::uint64_t skinSetupKey(SkinSetupKind kind, std::uint64_t solveKey,
                           const std::vector<SkinBonePose>& poses, bool flipH, bool flipV,
                           const std::vector<std::uint8_t>* rigidity, const SkinMesh& mesh)
{
    using skin_detail::skinHashDouble;
    using skin_detail::skinHashMix;
    const bool plastic = kind == SkinSetupKind::Plastic;
    std::uint64_t h = plastic ? 0x6a09e667f3bcc909ull : 0x14650fb0739d0383ull;
    skinHashMix(h, solveKey);
    skinHashMix(h, skinRestSignature(poses, flipH, flipV));
    // Both solvers ignore a map with nothing painted, so no map, an empty one and an unpainted one
    // key the one set-up.
    skinHashMix(h,
                rigidity && skinRigidityActive(*rigidity) ? skinRigiditySignature(*rigidity) : 0);
    const std::size_t vertexCount = mesh.vertices.size();
    skinHashMix(h, std::uint64_t(vertexCount));
    const std::size_t indexCount = plastic ? mesh.triangles.size() : mesh.edges.size();
    skinHashMix(h, std::uint64_t(indexCount));
    if (plastic)
        skinHashMix(h, mesh.stamp);
    skinHashMix(h, skinHashDouble(mesh.cellSize));
    skinHashMix(h, skinHashDouble(mesh.originX));
    skinHashMix(h, skinHashDouble(mesh.originY));
    skinHashMix(h, skinHashDouble(mesh.width));
    skinHashMix(h, skinHashDouble(mesh.height));
    const std::size_t vertexStride = std::max<std::size_t>(1, vertexCount / 24);
    for (std::size_t i = 0; i < vertexCount; i += vertexStride) {
        skinHashMix(h, skinHashDouble(mesh.vertices[i].x()));
        skinHashMix(h, skinHashDouble(mesh.vertices[i].y()));
    }
    auto index = [&](std::size_t i) {
        return plastic ? std::uint64_t(mesh.triangles[i])
                       : std::uint64_t(std::uint32_t(mesh.edges[i]));
    };
    const std::size_t indexStride = std::max<std::size_t>(1, indexCount / 32);
    for (std::size_t i = 0; i < indexCount; i += indexStride)
        skinHashMix(h, index(i));
    // Every vertex and index, not only the samples: meshes that differ between the samples must
    // not share a set-up.
    if (!plastic)
        skinHashMix(h, mesh.stamp);
    for (const QPointF& v : mesh.vertices) {
        skinHashMix(h, skinHashDouble(v.x()));
        skinHashMix(h, skinHashDouble(v.y()));
    }
    for (std::size_t i = 0; i < indexCount; ++i)
        skinHashMix(h, index(i));
    // The flexi set-up also reads the triangles (the lumped areas that anchor each vertex).
    if (!plastic) {
        skinHashMix(h, std::uint64_t(mesh.triangles.size()));
        for (std::uint32_t t : mesh.triangles)
            skinHashMix(h, t);
    }
    return h;
}
