#pragma once

#include "skin/skin_pose.h"

#include <cstdint>

// A triangle mesh over the covered pixels of a picture (one byte per pixel, row-major, non-zero =
// covered) grown by a margin of 5 pixels, in picture pixel coordinates: outline samples about
// edgeLength apart (held within [4, 64], and longer for large covers) and a triangular lattice
// inside. Pictures above about 4,000,000 pixels are sampled every few pixels. False, with the mesh
// reset, for a null picture, a side below 2 pixels or nothing covered; false also when no
// triangle comes out.
bool skinBuildSilhouetteMesh(const std::uint8_t* coverage, int width, int height, double edgeLength,
                             SkinMesh& mesh);
