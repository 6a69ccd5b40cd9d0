#include "viewer/group_warp_gl.h"

namespace GroupWarpGl {

const char* glslLibrary150()
{
    return "\n";
}

const char* glslLibrary120()
{
    return "\n";
}

const char* glslSlabFragment150()
{
    return "\n";
}

const char* glslSlabFragment120()
{
    return "\n";
}

} // namespace GroupWarpGl
