/*
 * Cuts painter paths into polygons and sends each one to the triangulator, which adds to the mesh
 * it is given, so several polygons or paths can share one mesh. A separate helper finds where two
 * straight segments cross.
 */
#include "drawing/path_meshes.h"

#include "geometry/polygon_triangulation.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

void appendOutlinePathMesh(const QPainterPath& path, DrawingStrokeMesh& mesh)
{
    if (path.isEmpty())
        return;
    for (const QPolygonF& polygon : path.toFillPolygons(QTransform()))
        appendPolygonMesh(polygon, mesh);
}

DrawingStrokeMesh buildMeshFromOutlinePath(const QPainterPath& path)
{
    DrawingStrokeMesh mesh;
    appendOutlinePathMesh(path, mesh);
    return mesh;
}

DrawingStrokeMesh buildClipMaskMeshFromPath(const QPainterPath& path)
{
    DrawingStrokeMesh mesh;
    if (path.isEmpty())
        return mesh;
    // Subpaths stay separate here, so an inner one is filled too instead of leaving a hole.
    for (const QPolygonF& polygon : path.toSubpathPolygons(QTransform()))
        appendPolygonMesh(polygon, mesh);
    return mesh;
}

void appendPolygonMesh(const QPolygonF& polygon, DrawingStrokeMesh& mesh)
{
    if (polygon.size() < 3)
        return;
    const ClipperUtil::Ring ring(polygon.begin(), polygon.end());
    triangulatePolygonIntoMesh(ring, mesh);
}

bool segmentInteriorIntersection(const QPointF& a0, const QPointF& a1, const QPointF& b0,
                                 const QPointF& b1, QPointF& point, double& t, double& u)
{
    const QPointF d = a1 - a0;
    const QPointF e = b1 - b0;
    // The cross product is zero for parallel segments and also when either has no length.
    const double denom = d.x() * e.y() - d.y() * e.x();
    if (std::abs(denom) <= 1e-12)
        return false;
    const QPointF w = b0 - a0;
    // For (0,0)–(10,0) against (5,-5)–(5,5), denom is 100 and both t and u come out as 0.5.
    t = (e.y() * w.x() - e.x() * w.y()) / denom;
    u = (w.x() * d.y() - w.y() * d.x()) / denom;
    if (t <= 1e-9 || t >= 0.999999999 || u <= 1e-9 || u >= 0.999999999)
        return false;
    point = a0 + d * t;
    return true;
}
