#pragma once

#include "skin/skin_pose.h"
#include "skin/skin_setup_cache.h"

#include <QPointF>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What the plastic solver keeps per rest mesh: anchor points at the bone joints (and along curved
// bones), the connected pieces of the mesh, where each anchor sits on each piece, and per piece
// the two factorised systems of the as-rigid-as-possible solve (shape up to rotation and scale
// first, then size). Built once per set-up key; a solve only substitutes right-hand sides.

// Factorisations of a region's size and shape systems (defined where they are built and used,
// so that the linear algebra stays out of this header).
struct SkinPlasticFactor;
struct SkinPlasticShapeFactor;

// A point the live bones pin the mesh at.
struct SkinPlasticAnchor
{
    std::int32_t poseIndex = -1;
    double t = 0.0;       // fraction along the bone: 0 its start, 1 its end
    QPointF restPosition; // art space
    bool isJoint = false; // a bone end, else a sample along a curved bone
};

// An anchor attached to a region: the triangle it lies on (or nearest to) in local vertex
// numbers, with the barycentric weights of the point it is held at (they sum to 1).
struct SkinRegionAnchor
{
    std::int32_t anchorIndex = -1;
    std::int32_t corner0 = 0;
    std::int32_t corner1 = 0;
    std::int32_t corner2 = 0;
    double bary0 = 0.0;
    double bary1 = 0.0;
    double bary2 = 0.0;
};

// One connected piece of the mesh; local vertex i is global vertex vertices[i].
struct SkinPlasticRegion
{
    SkinPlasticRegion();
    ~SkinPlasticRegion();
    SkinPlasticRegion(SkinPlasticRegion&&) noexcept;
    SkinPlasticRegion& operator=(SkinPlasticRegion&&) noexcept;

    std::vector<std::int32_t> vertices;
    std::vector<std::array<std::int32_t, 3>> triangles;
    std::vector<QPointF> restPositions;
    std::vector<double> stiffness; // 1, or 10000 on painted rigid vertices
    std::vector<SkinRegionAnchor> boundAnchors;
    std::unique_ptr<SkinPlasticShapeFactor> similaritySolver;
    // Per triangle: its third corner in the frame of its first edge (x01, y01).
    std::vector<std::array<double, 2>> triangleCoords;
    // Per triangle: the inverse of the 4x4 normal matrix of the fitting step, column by column.
    std::vector<std::array<double, 16>> fitInverse;
    std::unique_ptr<SkinPlasticFactor> scaleSolver;
    bool ready = false;
    std::int32_t boneIndex = -1; // pose nearest the region at rest, -1 for none
};

struct SkinPlasticSetup
{
    std::int32_t vertexCount = 0;
    std::vector<QPointF> restPositions;     // art space, mirrored when a flip pose was passed
    std::vector<SkinPlasticAnchor> anchors; // joints first, then samples
    std::vector<SkinPlasticRegion> regions;
    std::uint64_t liveHash = 0;
    std::vector<QPointF> solution; // art space, last solved

    bool fits(std::size_t meshVertexCount) const
    {
        return std::size_t(vertexCount) == meshVertexCount;
    }
    // Memory held by the vectors and, roughly, by the factorisations.
    std::size_t byteSize() const;
};

// Fills the set-up for the rest mesh and bones (the arguments of skinPlasticSolveMesh). A region
// whose systems cannot be built is left not ready; nothing is reported.
void skinPlasticBuildSetup(SkinPlasticSetup& setup, const std::vector<SkinBonePose>& poses,
                           const SkinMesh& mesh, const SkinBonePose* flipPose, bool flipH,
                           bool flipV, const std::vector<std::uint8_t>* rigidity,
                           const SkinArtSpace* space);

// The fill-reducing orderings the region systems' factorisations were given: computed for a
// pattern not seen before, or handed back for a known one (for tests and diagnostics).
struct SkinPlasticOrderingCounters
{
    std::uint64_t computed = 0;
    std::uint64_t reused = 0;
};
SkinPlasticOrderingCounters skinPlasticOrderingCounters();
// Forgets every known pattern, so that the next set-ups compute their orderings as the first
// set-up of a mesh does (tests and benches; the results are the same either way).
void skinPlasticForgetOrderings();

// The process-wide cache of plastic set-ups, shared by every thread that solves. When full, every
// entry is a candidate for re-keying; an entry's last use is stamped before its build.
class SkinPlasticSetupCache : public SkinSetupCache<SkinPlasticSetup>
{
public:
    static SkinPlasticSetupCache& instance();

private:
    SkinPlasticSetupCache();
};
