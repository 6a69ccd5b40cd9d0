#pragma once

// The shader side of the group warp that bends clip content on the GPU: a vertex library that
// maps scene points through the active warp, and a fragment piece that discards what lies outside
// the warp's slab. No warp is carried to the GPU yet: the texts declare nothing, so the programs
// that include them draw unwarped.
namespace GroupWarpGl {

const char* glslLibrary150();
const char* glslLibrary120();
const char* glslSlabFragment150();
const char* glslSlabFragment120();

} // namespace GroupWarpGl
