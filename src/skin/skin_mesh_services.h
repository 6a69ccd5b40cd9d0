#pragma once

#include "platform/parallel_tasks.h"
#include "skin/skin_pose.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <thread>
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
// One canvas position per mesh vertex for the live pose, from the flexi solver when any pose
// (the host included) asks for it, else from the plastic one; the arguments pass through
// unchanged (`key` is the caller's owner key, or 0). A SkinServiceOverride may answer instead.
// Every solve of skinning goes through here, on whatever thread calls it.
void skinSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                   const SkinBonePose* flipPose, bool flipH, bool flipV, std::vector<QPointF>& out,
                   const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space,
                   std::uint64_t key);
// Whether skinSolveMesh with these arguments would first have to build its solver's set-up (the
// slow part of a solve, after the rest pose or the painted rigidity changed). False while a
// SkinServiceOverride answers the solves.
bool skinSolveBuildsSetup(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh, bool flipH,
                          bool flipV, const std::vector<std::uint8_t>* rigidity, std::uint64_t key);
// Reorders the triangle index list (three indices per triangle of the mesh) for drawing: grouped
// by the figure order of the nearest bone at rest, later bones on top, and along each bone towards
// its end; triangles near no bone come first.
void skinOrderTrianglesForOverlap(const SkinMesh& mesh, const std::vector<SkinBonePose>& poses,
                                  std::vector<std::uint32_t>& triangles);

// One solve of a batch.
struct SkinMeshSolveJob
{
    std::vector<SkinBonePose> poses;
    const SkinMesh* mesh = nullptr; // a job without a mesh is skipped, its result left as it was
    bool hasFlipPose = false;
    SkinBonePose flipPose; // the host pose the art is mirrored about
    bool flipH = false;
    bool flipV = false;
    std::vector<std::uint8_t> rigidity; // none when empty
    bool hasSpace = false;
    SkinArtSpace space;
    std::uint64_t solveKey = 0;
    std::vector<QPointF> result;
};

// How a batch meets the machine: the hardware thread count it plans with and how it starts a
// worker. The defaults are the platform's; tests plan with other counts and count, or refuse, the
// workers started.
struct SkinJobThreads
{
    // 0: what the platform reports (at least 1).
    unsigned hardwareThreads = 0;
    // Starts one worker running the given loop; empty: a std::thread. It may throw, as starting a
    // std::thread does when the platform cannot.
    ParallelThreadStarter start;
};

// Solves every job, as skinSolveMesh would, each by exactly one thread; jobs are claimed in list
// order through one shared index and finish in any order. With more than one job and more than
// one hardware thread, min(hardware threads, jobs) threads work, the caller being one of them;
// otherwise the caller solves the jobs in list order and starts no thread. Besides the distance
// field of the mask stages (whose passes join their workers before they return), this is the only
// place in skinning that starts threads, and every thread it started has been joined when it
// returns, on every path:
// - a worker that cannot be started leaves its share to the threads already working (the caller
//   at least), so every job is still solved and nothing is reported;
// - a solve that throws clears that job's result; the other jobs are still solved, and once every
//   worker has been joined the first exception is rethrown to the caller.
void skinSolveMeshJobs(std::vector<SkinMeshSolveJob>& jobs, const SkinJobThreads& threads = {});

// The solution cache of skinned meshes: 32 entries, one per owner key, the least recently stored
// or hit one replaced first. GUI thread only: worker threads never touch it. `signature` is the
// rest signature XOR the live signature of the poses, `meshStamp` the mesh's own stamp.
// Whether a solution of exactly `vertexCount` positions is held for all of these keys.
bool skinHasMeshSolution(std::uint64_t key, std::uint64_t signature,
                         std::uint64_t rigiditySignature, bool flipH, bool flipV,
                         const SkinMesh* mesh, std::uint64_t meshStamp, std::size_t vertexCount);
// The held solution for these keys and the mesh's vertex count, copied into `out`; false (and
// `out` untouched) on a miss. A null mesh always misses. While the owner's solution stands in
// (below) it answers for any pose of its mesh.
bool skinCopyMeshSolution(std::uint64_t key, std::uint64_t signature,
                          std::uint64_t rigiditySignature, bool flipH, bool flipV,
                          const SkinMesh* mesh, std::uint64_t meshStamp, std::vector<QPointF>& out);
// While a worker solves an owner's new pose, the solution it holds for this mesh stands in for
// every pose of the mesh, so that drawing shows it instead of solving on the spot. True when the
// owner holds one for the mesh (and stamp); false, and no stand-in, otherwise. A solution
// remembered for the owner ends the stand-in, as does the stop.
bool skinShowLastMeshSolution(std::uint64_t key, const SkinMesh* mesh, std::uint64_t meshStamp);
bool skinMeshSolutionStandsIn(std::uint64_t key, const SkinMesh* mesh, std::uint64_t meshStamp);
void skinStopMeshSolutionStandIn(std::uint64_t key);
// Keeps a solution (moved in), replacing the owner's entry when it has one. Ignored for a null
// mesh or a solution that is not one position per mesh vertex.
void skinRememberMeshSolution(std::uint64_t key, std::uint64_t signature,
                              std::uint64_t rigiditySignature, bool flipH, bool flipV,
                              const SkinMesh* mesh, std::uint64_t meshStamp,
                              std::vector<QPointF> solution);
