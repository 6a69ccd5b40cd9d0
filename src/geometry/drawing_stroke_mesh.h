#pragma once

#include <QRectF>

#include <cstdint>
#include <vector>

// Triangles of ink as the GPU takes them: two floats (x, y) per vertex and a triangle list of
// 32-bit vertex numbers. Coordinates are in the space the stroke was sampled in (scene space, or
// the segment's rest ink space when the placement is left to the renderer). No winding is
// promised, and separately built pieces never share vertices.
struct DrawingStrokeMesh
{
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    bool operator==(const DrawingStrokeMesh& other) const = default;
};

// The bounding box of the mesh's vertices; empty without vertices.
QRectF drawingStrokeMeshBounds(const DrawingStrokeMesh& mesh);

// Appends the part's vertices and its indices raised by the target's old vertex count. A part
// without indices adds nothing, not even its vertices.
void appendDrawingStrokeMesh(DrawingStrokeMesh& target, const DrawingStrokeMesh& part);
