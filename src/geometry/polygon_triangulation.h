#pragma once

// Closed rings of points made into triangles of a stroke mesh, and the ring work that prepares
// them: cleaning, the adaptive flattening of one span, and the splitting of a ring that crosses
// itself. Rings are closed implicitly (no repeated closing point). Everything only appends to the
// mesh, keeps no state and reports nothing.

#include "geometry/clipper_util.h"
#include "geometry/drawing_stroke_mesh.h"
#include "model/thick_cubic.h"

#include <QPointF>

#include <cstdint>
#include <vector>

// Drops every point within 0.25 of the previous kept point, then a last point within 0.25 of the
// first.
ClipperUtil::Ring cleanRingPoints(const ClipperUtil::Ring& ring);

// Appends one vertex (narrowed to float) and returns its number.
std::uint32_t appendMeshVertex(DrawingStrokeMesh& mesh, const QPointF& point);
// Appends one triangle as given, degenerate or not.
void appendMeshTriangle(DrawingStrokeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c);

// Ear clipping of one ring; true when it produced a full triangulation (n − 2 triangles). Cubic
// in the ring size at worst, bounded by n² passes.
bool earClipPolygonIntoMesh(const ClipperUtil::Ring& points, DrawingStrokeMesh& mesh);
// One ring: ear clipping, again on the reversed ring, and a fan as the last resort. A failed
// attempt leaves nothing behind in the mesh.
void triangulatePolygonIntoMesh(const ClipperUtil::Ring& ring, DrawingStrokeMesh& mesh);
// The first ring is the outer boundary, the others holes. An outer ring that crosses itself is
// first resolved into simple regions, each triangulated with its holes.
void triangulatePolygonWithHoles(const ClipperUtil::FillRings& rings, DrawingStrokeMesh& mesh);
// One outer ring and its holes, oriented and cleaned; false (nothing appended) when the outer
// ring is degenerate or nothing came out.
bool earcutRingsIntoMesh(const ClipperUtil::FillRings& rings, DrawingStrokeMesh& mesh);

// Appends the point unless it lies closer than 0.001 to the last point.
void appendRingPointIfDistinct(ClipperUtil::Ring& points, const QPointF& point);
// Appends the end points of the span's pieces (not p0), halving while the chord is longer than 8
// or the curve bows more than 1.5 from it, at most eight levels deep.
void flattenThickCubicAdaptive(ClipperUtil::Ring& points, const ThickCubic& cubic, int depth);

// Simple loops of a ring that crosses itself, each starting at a crossing point; at most 32
// splits are made. The closing edge is never tested.
ClipperUtil::FillRings splitSelfIntersectingRing(const ClipperUtil::Ring& ring);
// Puts the usable loops (more than 2 points after cleaning) in the place of the first ring; false
// and no change with fewer than two of them.
bool replaceOuterRingWithLoops(ClipperUtil::FillRings& rings, const ClipperUtil::FillRings& loops);
