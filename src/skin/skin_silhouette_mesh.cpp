/*
 * Turns a coverage picture into a triangle mesh in stages: sample the coverage into cells, grow
 * the covered area by a margin through a distance field, trace and clean the outlines of the grown
 * mask, then triangulate them. Each stage consumes the previous one's result, and an empty result
 * ends the build with false.
 */
#include "skin/skin_silhouette_mesh.h"

#include "skin/skin_mask_raster.h"
#include "skin/skin_mesh_services.h"

#include <cstddef>

namespace {

// The margin, in pixels, by which the mesh reaches past the covered pixels: soft edges and
// antialiasing stay inside it.
constexpr double kSilhouetteMarginPixels = 5.0;
constexpr double kSilhouetteMaxCells = 4000000.0;

} // namespace

bool skinBuildSilhouetteMesh(const std::uint8_t* coverage, int width, int height, double edgeLength,
                             SkinMesh& mesh)
{
    mesh = SkinMesh();
    if (!coverage || width < 2 || height < 2)
        return false;
    const double edge = skinClampMeshEdgeLength(edgeLength);
    SkinCoverageRaster cover = skinCoverageRaster(coverage, width, height, kSilhouetteMaxCells);
    if (!cover.any)
        return false;
    // Copied out because the coverage raster is emptied before the outlines are traced at this
    // scale.
    const int f = cover.factor;
    SkinMaskRaster raster;
    raster.columns = cover.columns;
    raster.rows = cover.rows;
    raster.cellSize = f;
    {
        const std::vector<float> distance =
            skinSquaredDistanceField(cover.cells, cover.columns, cover.rows);
        // The margin is converted to cells and squared to match the field: a factor of 1 gives a
        // reach of 25, a factor of 2 gives 2.5 squared, 6.25.
        const double r = kSilhouetteMarginPixels / f;
        const float reach = float(r * r);
        raster.mask.resize(distance.size());
        for (std::size_t i = 0; i < distance.size(); ++i)
            raster.mask[i] = reach >= distance[i] ? 1 : 0;
    }
    cover = SkinCoverageRaster();
    skinComputeInteriorDepth(raster);
    SkinLoops loops = skinTraceMaskLoops(raster.mask, raster.columns, raster.rows, f);
    loops = skinCleanOutlines(loops, 2.0);
    if (loops.empty())
        return false;
    const double meshEdge = skinEdgeLengthFromArea(loops, edge);
    if (!skinTriangulateOutlines(loops, raster, mesh, meshEdge))
        return false;
    mesh.originX = 0.0;
    mesh.originY = 0.0;
    mesh.width = width;
    mesh.height = height;
    return true;
}

bool skinBuildSilhouetteMesh(const std::vector<std::uint8_t>& alpha, int width, int height,
                             double cellSize, SkinMesh& out)
{
    // A buffer shorter than the picture it claims to be is not read at all.
    if (width < 2 || height < 2 || alpha.size() < std::size_t(width) * std::size_t(height)) {
        // This return bypasses the other overload, so the old mesh has to be cleared here.
        out = SkinMesh();
        return false;
    }
    return skinBuildSilhouetteMesh(alpha.data(), width, height, cellSize, out);
}
