#pragma once

// The stages shared by the silhouette and the contour mesh of a picture: a coverage raster, its
// distance fields, the tracing of its cell-boundary loops, the cleaning of those loops and their
// constrained triangulation with an interior lattice.

#include "skin/skin_pose.h"

#include <QPointF>

#include <cstdint>
#include <unordered_map>
#include <vector>

using SkinLoop = std::vector<QPointF>;
using SkinLoops = std::vector<SkinLoop>;

// The working raster of one mesh build.
struct SkinMaskRaster
{
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // Output units per cell side.
    double cellSize = 1.0;
    // Output coordinates of the raster's top-left corner.
    double originX = 0.0;
    double originY = 0.0;
    // columns × rows, row-major: 1 inside, 0 outside.
    std::vector<std::uint8_t> mask;
    // Per cell, its distance in cells to the nearest outside cell, capped by its distance to the
    // raster border.
    std::vector<float> depth;
};

// A coverage picture sampled on a raster of at most about maxCells cells: every `factor` pixels
// in each direction share a cell, set when any of them is covered (non-zero).
struct SkinCoverageRaster
{
    int factor = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;
    bool any = false;
};

// ceil(√(width · height / maxCells)), or 1 when that is below 2.
int skinCoverageDownscale(int width, int height, double maxCells);
SkinCoverageRaster skinCoverageRaster(const std::uint8_t* coverage, int width, int height,
                                      double maxCells);

// Exact squared Euclidean distance, in cells, of every cell to the nearest source cell (byte not
// zero); 1e12 when there is none.
std::vector<float> skinSquaredDistanceField(const std::vector<std::uint8_t>& source, int columns,
                                            int rows);
// Lower envelope of the parabolas (q − p)² + in[p]. `vertices` holds n ints and `bounds` n + 1
// doubles of scratch.
void skinDistanceTransform1d(const double* in, int n, double* out, int* vertices, double* bounds);
// Fills the raster's depth from its mask, columns and rows.
void skinComputeInteriorDepth(SkinMaskRaster& raster);

// The closed boundary loops of the set cells, corners multiplied by scale: outer loops with
// positive signed area, holes with negative. Cells that touch only at a corner give loops of
// their own.
SkinLoops skinTraceMaskLoops(const std::vector<std::uint8_t>& mask, int columns, int rows,
                             double scale);
// Half the shoelace sum over the closed loop: positive when clockwise on screen (y down).
double skinLoopSignedArea(const SkinLoop& loop);
// United (non-zero), loops below 4 square units dropped, simplified within tolerance.
SkinLoops skinCleanOutlines(const SkinLoops& loops, double tolerance);
// The edge length that keeps the interior lattice of loops of this total area to a few thousand
// points, and never below edgeLength.
double skinEdgeLengthFromArea(const SkinLoops& loops, double edgeLength);

// Outline samples every edgeLength along the loops plus a triangular lattice at the depth of half
// an edge inside the raster, triangulated with the loops as constraints. Fills the mesh's
// vertices, triangles, edges and cell size; false without a usable triangle or when the
// triangulation fails (the mesh is then left as it was, unless it was filled without a triangle).
bool skinTriangulateOutlines(const SkinLoops& loops, const SkinMaskRaster& raster, SkinMesh& mesh,
                             double edgeLength);

// The index of the vertex within a quarter unit (on the quarter-unit grid) of (x, y), appending
// the point when there is none.
int skinFindOrAddVertex(std::unordered_map<std::uint64_t, int>& keys,
                        std::vector<QPointF>& vertices, double x, double y);

// The requested edge length held within [4, 64].
double skinClampMeshEdgeLength(double edgeLength);
