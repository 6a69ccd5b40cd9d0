#include "skin/skin_solvers.h"

// Pending: every vertex follows the host bone rigidly.
void skinPlasticSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                       const SkinBonePose* flipPose, bool flipH, bool flipV,
                       std::vector<QPointF>& out, const std::vector<std::uint8_t>* rigidity,
                       const SkinArtSpace* space, std::uint64_t solveKey)
{
    out.clear();
    out.reserve(mesh.vertices.size());
    for (const QPointF& v : mesh.vertices)
        out.push_back(skinDeformMeshPoint(v, poses, flipPose, flipH, flipV, rigidity, space, false,
                                          solveKey, &mesh, mesh.stamp));
}
