#pragma once

#include "skin/skin_pose.h"

#include <QPointF>

#include <cstdint>
#include <vector>

// The two mesh solvers. Both take the bone poses with the host last, the rest mesh in art space,
// the host pose the art is mirrored about (may be null) with the host's flips, the painted
// rigidity and the art space to read it in (either may be null), and the caller's key for their
// set-up caches. `out` is resized to the vertex count and receives canvas-space positions.

// As-rigid-as-possible springs over the mesh edges, with untangling of folded triangles.
void skinFlexiSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                        const SkinBonePose* flipPose, bool flipH, bool flipV,
                        std::vector<QPointF>& out, const std::vector<std::uint8_t>* rigidity,
                        const SkinArtSpace* space, std::uint64_t solveKey);

// Anchored regions solved as two factorised systems each; the default solver.
void skinPlasticSolveMesh(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                          const SkinBonePose* flipPose, bool flipH, bool flipV,
                          std::vector<QPointF>& out, const std::vector<std::uint8_t>* rigidity,
                          const SkinArtSpace* space, std::uint64_t solveKey);
