#pragma once

#include "skin/skin_flexi_linear.h"
#include "skin/skin_pose.h"
#include "skin/skin_setup_cache.h"

#include <QPointF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the flexi solver keeps per mesh between poses: the springs over the mesh edges, the bones
// that pull each vertex, how strongly each vertex is held at its bone target, and the factorised
// system matrix. All of it depends on rest data only; the live pose is applied per solve.

// One bone pulling a vertex: the bone's index in the pose list and its weight.
struct SkinFlexiBoneWeight
{
    std::int32_t pose = 0;
    double weight = 0.0;
};

struct SkinFlexiSetup
{
    std::int32_t vertexCount = 0;
    std::vector<QPointF> restPositions; // art space, mirrored when the picture is flipped
    std::vector<std::int32_t> adjacencyOffsets;
    std::vector<SkinFlexiSpring> adjacency; // springs, listed at both ends
    std::vector<std::int32_t> vertexToUnknown;
    std::vector<std::int32_t> unknownToVertex;
    std::vector<double> diag;         // per unknown
    std::vector<double> anchorWeight; // per unknown: pull towards the bone target
    std::vector<double> weightSum;    // per vertex
    std::vector<double> vertexArea;   // per vertex: a third of each of its triangles
    std::vector<std::int32_t> boneOffsets;
    std::vector<SkinFlexiBoneWeight> boneWeights;
    std::uint64_t liveHash = 0;      // live pose of the stored solution
    std::vector<QPointF> solution;   // art space; empty until solved
    SkinEnvelopeFactor factor;       // invalid: conjugate gradients stand in
    std::int32_t lastIterations = 0; // iterations of the last solve that iterated

    // Work arrays of a solve, sized by the build so that solving does not allocate.
    std::vector<QPointF> reference;
    std::vector<QPointF> current;
    std::vector<QPointF> target;
    std::vector<std::array<double, 4>> rotation; // row-major 2 x 2 per vertex
    std::vector<double> unknownX;
    std::vector<double> unknownY;
    std::vector<double> rhs; // right-hand sides per unknown, x and y
    std::vector<double> rhsY;
    SkinFlexiSolveWork work;

    SkinFlexiMatrix matrix() const
    {
        return {diag, adjacencyOffsets, adjacency, vertexToUnknown, unknownToVertex};
    }
    // A set-up left half-built, or built for another mesh, does not fit.
    bool fits(std::size_t meshVertexCount) const
    {
        return std::size_t(vertexCount) == meshVertexCount &&
               boneOffsets.size() == meshVertexCount + 1;
    }
    std::size_t byteSize() const;
};

// Builds the set-up of a mesh: rest positions (mirrored about flipPose when given), springs along
// the edges (36 times stiffer between painted rigid vertices, read at the unmirrored vertices),
// bone weights of every bone longer than 1e-4, lumped areas, anchoring and the factor.
void skinFlexiBuildSetup(SkinFlexiSetup& setup, const std::vector<SkinBonePose>& poses,
                         const SkinMesh& mesh, const SkinBonePose* flipPose, bool flipH, bool flipV,
                         const std::vector<std::uint8_t>* rigidity, const SkinArtSpace* space);

// Pushes triangles that the positions fold over, or squash below 2 % of their rest doubled area,
// back to that area, in up to 10 passes; only vertices with an unknown move, each by at most
// max(0.25, 0.5 * sqrt(|rest doubled area|)) per visit.
void skinFlexiUntangle(const SkinMesh& mesh, const std::vector<QPointF>& reference,
                       const std::vector<std::int32_t>& vertexToUnknown,
                       std::vector<QPointF>& positions);

// The process-wide cache of flexi set-ups: when full, only the first 16 entries are re-keyed.
using SkinFlexiSetupCache = SkinSetupCache<SkinFlexiSetup>;
SkinFlexiSetupCache& skinFlexiSetupCache();
