#include "geometry/drawing_stroke_mesh.h"

void appendDrawingStrokeMesh(DrawingStrokeMesh& target, const DrawingStrokeMesh& part)
{
    if (part.indices.empty())
        return;
    const std::uint32_t base = std::uint32_t(target.vertices.size() / 2);
    target.vertices.insert(target.vertices.end(), part.vertices.begin(), part.vertices.end());
    target.indices.reserve(target.indices.size() + part.indices.size());
    for (const std::uint32_t index : part.indices)
        target.indices.push_back(index + base);
}
