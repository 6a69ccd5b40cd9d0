#pragma once

#include "skin/skin_pose.h"

#include <cstdint>
#include <vector>

// The mesh services of skinning that pictures and clip content are drawn through: grid and
// silhouette meshes, the solve of a mesh for the live pose, draw order and signatures.

// A regular grid of at least one column and row over the rectangle (sides of at least 0.001):
// every vertex, two triangles per cell (only the cells set in the cell mask, when it has one byte
// per cell) and an edge along every grid line segment and cell diagonal (only between vertices
// set in the vertex mask, when it has one byte per vertex).
void skinMakeGridMesh(double x, double y, double width, double height, int columns, int rows,
                      const std::vector<std::uint8_t>* vertexMask,
                      const std::vector<std::uint8_t>* cellMask, SkinMesh& out);
// The silhouette of the picture's alpha (skin/skin_silhouette_mesh.h) with edges about cellSize
// long; false, so callers use the masked grid, when it has none.
bool skinBuildSilhouetteMesh(const std::vector<std::uint8_t>& alpha, int width, int height,
                             double cellSize, SkinMesh& out);
// The outlines of the picture's alpha (skin/skin_contour_mesh.h), unless a SkinServiceOverride
// answers.
bool skinTraceAlphaOutline(const std::vector<std::uint8_t>& alpha, int width, int height,
                           std::vector<std::vector<QPointF>>& outlines);
// A mesh over the closed contours grown by 5 units, with edges about cellSize long, in the
// contours' coordinates; the rectangle (x, y, width, height) is recorded as the mesh's art
// rectangle. False when no usable contour or triangle comes out. A SkinServiceOverride may answer
// in its place.
bool skinBuildContourMesh(const std::vector<std::vector<QPointF>>& contours, double cellSize,
                          double x, double y, double width, double height, SkinMesh& out);
// Completes the derived rest and live frames of a pose from its joints: lengths, directions
// ((1, 0) at rest, the rest direction live, for a frame of no length) and normals.
void skinFinalizePose(SkinBonePose& pose);
// Cache-key hashes: the binding at rest (with the picture's flips), the live pose with its guide
// handles, the painted rigidity cells (the seed when none are painted).
std::uint64_t skinRestSignature(const std::vector<SkinBonePose>& poses, bool flipH, bool flipV);
std::uint64_t skinLiveSignature(const std::vector<SkinBonePose>& poses);
std::uint64_t skinRigiditySignature(const std::vector<std::uint8_t>& rigidity);
// One scene position per mesh vertex for the live pose. Pending (skin solvers): every vertex
// follows skinDeformMeshPoint, unless a SkinServiceOverride answers.
void skinSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                   const SkinBonePose* flipPose, bool flipH, bool flipV, std::vector<QPointF>& out,
                   const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                   std::uint64_t key);
// Reorders the triangle index list (three indices per triangle of the mesh) for drawing: grouped
// by the figure order of the nearest bone at rest, later bones on top, and along each bone towards
// its end; triangles near no bone come first.
void skinOrderTrianglesForOverlap(const SkinMesh& mesh, const std::vector<SkinBonePose>& poses,
                                  std::vector<std::uint32_t>& triangles);

struct SkinMeshSolveJob
{
    std::vector<SkinBonePose> poses;
    const SkinMesh* mesh = nullptr;
    bool hasFlipPose = false;
    SkinBonePose flipPose;
    bool flipH = false;
    bool flipV = false;
    std::vector<std::uint8_t> rigidity; // none when empty
    bool hasSpace = false;
    SkinArtSpace space;
    std::uint64_t key = 0;
    std::vector<QPointF> output;
};
// Solves every job; returns when all are done. Each job writes only its own output.
void skinSolveMeshJobs(std::vector<SkinMeshSolveJob>& jobs);

// The solution cache of clip meshes (32 entries, least recently used out first).
bool skinHasMeshSolution(std::uint64_t key, std::uint64_t signature,
                         std::uint64_t rigiditySignature, bool flipH, bool flipV,
                         const SkinMesh* mesh, std::uint64_t meshStamp, int vertexCount);
void skinRememberMeshSolution(std::uint64_t key, std::uint64_t signature,
                              std::uint64_t rigiditySignature, bool flipH, bool flipV,
                              const SkinMesh* mesh, std::uint64_t meshStamp,
                              const std::vector<QPointF>& vertices);
