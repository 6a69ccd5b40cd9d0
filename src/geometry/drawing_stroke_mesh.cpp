/*
 * Joins triangle meshes by renumbering indices and measures their extent, both on the basis that
 * vertices are flat x, y pairs.
 */
#include "geometry/drawing_stroke_mesh.h"

#include <algorithm>

void appendDrawingStrokeMesh(DrawingStrokeMesh& target, const DrawingStrokeMesh& part)
{
    if (part.indices.empty())
        return;
    // Must be read before the insert below: with 8 floats in the target the base is 4, so the
    // part's index 0 becomes 4.
    const std::uint32_t base = std::uint32_t(target.vertices.size() / 2);
    target.vertices.insert(target.vertices.end(), part.vertices.begin(), part.vertices.end());
    target.indices.reserve(target.indices.size() + part.indices.size());
    for (const std::uint32_t index : part.indices)
        target.indices.push_back(index + base);
}

QRectF drawingStrokeMeshBounds(const DrawingStrokeMesh& mesh)
{
    if (mesh.vertices.size() < 2)
        return QRectF();
    double x0 = mesh.vertices[0], x1 = x0, y0 = mesh.vertices[1], y1 = y0;
    // The k + 1 bound leaves out a trailing x without its y.
    for (std::size_t k = 0; k + 1 < mesh.vertices.size(); k += 2) {
        x0 = std::min<double>(x0, mesh.vertices[k]);
        x1 = std::max<double>(x1, mesh.vertices[k]);
        y0 = std::min<double>(y0, mesh.vertices[k + 1]);
        y1 = std::max<double>(y1, mesh.vertices[k + 1]);
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}
